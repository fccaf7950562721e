#pragma once
// The painted button panel and the painted flow panel.
//
// ThpPaintBtnPanel is a painted panel that acts as a button: five visual
// states, each with its own pattern, frame, fill and colour settings. Its
// painting takes the settings of the state it shows (a disabled panel the
// disabled ones) into the painted panel's special values and chooses its
// colour from them.
//
// TFlowPanel lays its visible children out in rows, in creation order,
// left to right or right to left, wrapping at its width; with AutoSize its
// height follows the rows. ThpPaintFlowPanel adds a pattern, a paint event
// and the width and row measurements the page-switch bar works with.

#include "ui/controls/hppanel.h"
#include "ui/forms/controls.h"

#include <QMargins>

namespace melvok {

enum enumPaintBtnPanelMuster : std::uint8_t {
    ePaintBtnNone, ePaintBtnGruenAufSeite, ePaintBtnGruenAufHG, ePaintBtnHellGruenAufSeite,
    ePaintBtnHellGruenAufHG, ePaintBtnUebersichtGross, ePaintBtnUebersichtUeberschrift,
    ePaintBtnUebersichtBtns, ePaintBtnLabeldruck, ePaintBtnListeAufSeite, ePaintBtnGruppe0Rechts,
    ePaintBtnGruppeXRechts, ePaintBtnKapitelRechtsZu, ePaintBtnKapitelRechtsAuf,
    ePaintBtnVirtGruppe0Rechts, ePaintBtnVirtGruppeXRechts, ePaintBtnVirtKapitelRechtsZu,
    ePaintBtnVirtKapitelRechtsAuf, ePaintBtnGruppeText0Rechts, ePaintBtnGruppeTextXRechts,
    ePaintBtnVirtZeileRechts
};

enum enumPaintBtnPanelZustand : std::uint8_t {
    ePaintBtnNormal, ePaintBtnHot, ePaintBtnPressed, ePaintBtnAlternativ, ePaintBtnDisabled
};
inline constexpr int kPaintBtnZustaende = 5;

// The marker fill colour that means "no fill".
inline constexpr TColor kKeineFuellung = 0x123456;

// A control's margins as the flow and dock passes count them: only when it
// is aligned with margins (dynamic properties "AlignWithMargins" and
// "Margins"; the margins default to 3 on every side).
void setzeAlignWithMargins(QWidget* w, bool an);
bool alignWithMargins(const QWidget* w);
void setzeMargins(QWidget* w, const QMargins& m);
QMargins controlMargins(const QWidget* w);

using ThpPaintProc = std::function<void()>;

class ThpPaintBtnPanel : public ThpPaintPanel {
public:
    explicit ThpPaintBtnPanel(QWidget* owner);

    enumPaintBtnPanelMuster BtnMuster() const { return fBtnMuster; }
    void SetBtnMuster(enumPaintBtnPanelMuster m);
    enumPaintBtnPanelZustand Zustand() const { return fZustand; }

    // The state-change entry: the state stays as it is, so the visible
    // state follows only Enabled (a disabled panel paints as disabled).
    void ChangeZustand(enumPaintBtnPanelZustand z, bool nurchange, bool SperreAutoChange);
    // Children that are panels or labels press and release like the panel.
    void SetElementMouseFktGleichMouseFkt();

    // One setting per state, indexed by enumPaintBtnPanelZustand (the
    // fields MusterNormal .. MusterDisabled and their sisters).
    enumPaintPanelMuster MusterZ[kPaintBtnZustaende] = {};
    int RahmenbreiteZ[kPaintBtnZustaende] = {};
    TColor RahmenFarbeZ[kPaintBtnZustaende] = {};
    bool RahmenZ[kPaintBtnZustaende] = {};
    bool FuellungZ[kPaintBtnZustaende] = {};
    bool StyleZ[kPaintBtnZustaende] = {};
    bool RundungZ[kPaintBtnZustaende] = {};
    TColor FuellFarbeZ[kPaintBtnZustaende] = {};
    TColor FontZ[kPaintBtnZustaende] = {};
    TColor SelfFarbeZ[kPaintBtnZustaende] = {};

    bool Rundung = false;
    bool FontStyle = false;
    bool FontAuto = false;
    int aktrahmenbreite = 0;
    int iwmmsgtimer = 0;
    bool wmmsgtimerOn = false;
    int wmmsgtimerStep = 0;
    // Mouse enter and leave request no state change.
    bool sperreautochange = false;

    // The state the last painting showed (disabled for a disabled panel).
    enumPaintBtnPanelZustand GemalterZustand() const { return m_gemalt; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void PanelMouseEnter();
    void PanelMouseLeave();
    void PanelMouseDown();
    void PanelMouseUp(const QPoint& global);
    // Chooses the panel colour for the painted state's settings.
    void waehleFarbe(enumPaintBtnPanelZustand z);

    enumPaintBtnPanelMuster fBtnMuster = ePaintBtnNone;
    enumPaintBtnPanelZustand fZustand = ePaintBtnNormal;
    enumPaintBtnPanelZustand m_gemalt = ePaintBtnNormal;
};

enum TFlowStyle : std::uint8_t { fsLeftRightTopBottom, fsRightLeftTopBottom };

class TFlowPanel : public QFrame, public IFarbPanel {
public:
    explicit TFlowPanel(QWidget* owner);

    TFlowStyle FlowStyle() const { return m_flow; }
    void SetFlowStyle(TFlowStyle s);
    bool AutoWrap() const { return m_wrap; }
    void SetAutoWrap(bool b);
    // The height follows the rows after every placement.
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool b);

    // Places the visible children in rows (and sizes the panel when
    // AutoSize is on).
    void AlignControls();
    // The visible children in creation order.
    std::vector<QWidget*> sichtbareKinder() const;

    // Fired after every size change.
    TNotifyEvent OnResize;

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    TFlowStyle m_flow = fsLeftRightTopBottom;
    bool m_wrap = true;
    bool m_autoSize = false;
    bool m_inAlign = false;
};

class ThpPaintFlowPanel : public TFlowPanel, public IPaintPanel {
public:
    explicit ThpPaintFlowPanel(QWidget* owner);

    // Fired after the standard painting.
    ThpPaintProc OnPaint;
    enumPaintPanelMuster Muster() const override { return fMuster; }
    void SetMuster(enumPaintPanelMuster m) override;
    void SetThemaMusterID(enumThemaMusterID id) { ThemaMusterID = id; }
    enumThemaMusterID GetThemaMusterID() const { return ThemaMusterID; }

    // Height 0, so that automatic sizing computes it from the rows again.
    void SetAutoHeight();
    // The width needed on one row: the visible children's widths and
    // counted margins, plus sicherheitsabstand when that sum is above 0.
    int getMaxWidth() const;
    // The number of rows in use, 0 to 3.
    int AnzahlZeilen() const;
    // The width needed when the children share two rows.
    int getHalbeBreite() const;
    // A hook for button adjustment: no effect.
    void AnpassungBtns() {}
    // Width w; position 2 (the right-hand group) narrows the panel to its
    // buttons plus 10 and keeps its right edge.
    void SetWidthOrMargins(int w, int position);
    // Repaints at once, then OnZeichneNeu.
    void ZeichneNeu();

    enumThemaMusterID ThemaMusterID = eThemaMusterIDNone;
    // Safety margin added to the measured one-row width.
    int sicherheitsabstand = 0;
    TNotifyEvent OnZeichneNeu;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // A child's width with its counted margins.
    static int gezaehlteBreite(const QWidget* w);
    enumPaintPanelMuster fMuster = ePaintPNone;
};

} // namespace melvok
