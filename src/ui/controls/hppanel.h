#pragma once
// ThpPanel, the program's panel and the base of its own panel controls:
// over the plain panel it draws a one-pixel border in a colour of its own
// and its bevels in its own light and shadow colours, and centres its
// caption on the height of "W". ThpMousePanel adds mouse-enter and
// mouse-leave events; ThpPaintPanel the data of a themed panel, whose
// pattern painting draws nothing in this program, so it paints like a
// ThpPanel.

#include "ui/forms/bildressourcen.h"
#include "ui/forms/controls.h"
#include "ui/forms/grafik.h"

#include <QPointer>
#include <QRect>
#include <QSize>

#include <functional>

class QPaintDevice;
class QPropertyAnimation;

namespace melvok {

// The system's button highlight colour (the light edge of a bevel).
inline constexpr TColor clBtnHighlight = TColor(0xFF000014u);

enum TBevelCut : std::uint8_t { bvNone, bvLowered, bvRaised, bvSpace };

// Slide direction of a panel that opens beside a dock control.
enum enumAnimRichtung : std::uint8_t {
    eAnimRichtungNachLinks, eAnimRichtungNachOben, eAnimRichtungNachRechts, eAnimRichtungNachUnten
};
// Side of a shadow strip.
enum TControlSide : std::uint8_t { csRight, csBottom };

using TNotifyEvent = std::function<void(QObject* Sender)>;

class ThpShadowWindow;

// Where a slide-in panel opens beside its dock control: the direction
// taken and the panel's new bounds, all in the panel's parent's client
// coordinates. A requested direction without room gives way to the first
// alternative that has room, else to a last one taken without a test.
// Up and down cut the height to the room; left and right never go below
// the minimum width (the panel may then overlap the dock control or reach
// past the parent's edge).
struct TAnimPlatz {
    enumAnimRichtung richtung = eAnimRichtungNachLinks;
    QRect bounds;
};
TAnimPlatz AnimPlatz(enumAnimRichtung gewuenscht, const QRect& dock, QSize panel, QSize parent, int minW, int minH);

class ThpPanel : public TPanel {
public:
    explicit ThpPanel(QWidget* owner);
    ~ThpPanel() override;

    // 0 (black) means no own border; any other colour draws a one-pixel
    // rectangle over the whole panel, inside which the contents lie.
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor c);
    TColor LightColor() const { return FLightColor; }
    void SetLightColor(TColor c);
    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor c);

    // The plain panel's look: bevels, their width, the border width between
    // them and the caption's alignment (Qt::AlignLeft, AlignRight or
    // AlignHCenter).
    TBevelCut BevelOuter = bvRaised;
    TBevelCut BevelInner = bvNone;
    int BevelWidth = 1;
    int BorderWidth = 0;
    Qt::Alignment Alignment = Qt::AlignHCenter;

    // Minimum size of the opened panel of a slide-in, in design pixels.
    void SetMinHoeheBreite(int hoehe, int breite);
    int MinHoehe = 250;
    int MinBreite = 300;
    // Runs the standard scaling by m / d (the panel, its children, fonts).
    void ChangeScale_(int m, int d);

    // Places the panel beside the dock control (a widget anywhere in the
    // same window) and slides it open; the direction used is kept in
    // animRichtung. Then the drop shadow is switched on.
    void AnimOpen(enumAnimRichtung richtung, QWidget* dock);
    // Slides the panel shut against its opening movement and hides it.
    void AnimClose();
    enumAnimRichtung animRichtung = eAnimRichtungNachLinks;
    // Slide durations in milliseconds; 0 places the panel at once.
    int AnimOpenDauer = 200;
    int AnimCloseDauer = 10;

    // The drop shadow: two strips at the right and bottom edges while the
    // panel is visible, when the system shows drop shadows.
    bool Shadow() const { return FShadow; }
    void SetShadow(bool an);
    virtual void ShowShadow();
    virtual void HideShadow();
    ThpShadowWindow* RShadow() const;
    ThpShadowWindow* BShadow() const;

    // Visible changes show and hide the drop shadow.
    void setVisible(bool visible) override;

    // Fired after every size change.
    TNotifyEvent OnResize;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // The bevels, the fill and the caption in the given edge colours.
    void ZeichnePanel(QPainter& p, TColor licht, TColor schatten);

private:
    // Whether the system shows drop shadows; takes the system's value when
    // it can be read.
    bool SystemShadow();
    void AnimOpenFertig(bool warSichtbar);

    TColor FBorderColor = 0;
    TColor FLightColor = clBtnHighlight;
    TColor FShadowColor = clBtnShadow;
    QPointer<ThpShadowWindow> FBShadow;
    QPointer<ThpShadowWindow> FRShadow;
    bool FShadow = false;
    QPointer<QPropertyAnimation> m_anim;
    bool m_animLaeuft = false;
};

class ThpMousePanel : public ThpPanel {
public:
    using ThpPanel::ThpPanel;
    // Fired with the panel as sender, only while the panel is enabled.
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
};

class ThpPaintPanel : public ThpMousePanel {
public:
    using ThpMousePanel::ThpMousePanel;

    // Values other controls set for the pattern painting; only
    // SpezialFuellfarbe is read (by child button panels).
    bool forcewechsel = false;
    bool ListItemAktivFarbNrKeinSchalter = false;
    bool RundungOhneRahmen = false;
    TColor SpezialUntergrundfarbe = 0;
    TColor SpezialFuellfarbe = 0;
    TColor SpezialRahmenfarbe = 0;
    int SpezialRahmenBreite = 0;
    bool SpezialLinksGlatt = false;
    bool SpezialRechtsGlatt = false;
    bool SpezialLinksUnsichtbar = false;
    bool SpezialRechtsUnsichtbar = false;
    bool SpezialRahmenfarbeNutzen = false;
    enumPaintPanelMuster Muster = ePaintPNone;
    TNotifyEvent OnZeichneNeu;
    bool OhneFontcolor = false;
    bool Rundunggross = false;
    bool parentparentistImage32 = false;
    bool parentparentparentistImage32 = false;

    // The surface the panel paints on.
    QPaintDevice* getCanvas();
    QPaintDevice* getCanvasHandle();
    // The panel keeps no theme id: no effect.
    void SetThemaMusterID(enumThemaMusterID id, bool MitPaint) { (void)id; (void)MitPaint; }
    // Repaints at once, then OnZeichneNeu.
    void ZeichneNeu();
    int RundungGezeichnet() const;
    int RahmenGezeichnet() const;
    void ForceOnResize();

protected:
    void paintEvent(QPaintEvent* e) override;
};

} // namespace melvok
