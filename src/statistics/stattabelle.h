#pragma once
// ThpStatTabelle, the statistics panel: a row of tabs, one per statistic
// kind, a name line, a picture area and, at the bottom, a bar that slides
// open and closed with the colour legends of worked and confirmed and the
// panel's buttons. It builds all of its controls itself and lays them out
// again whenever its picture area changes size; its owner plugs in through
// the events. It draws no statistics and never asks its owner for data:
// the picture stays empty, and the drawing metrics and colours below are
// kept for an owner that draws but unused by the panel.
//
// Every size and position is a design value in pixels at 96 dpi, turned
// into screen pixels by the scaling object for the owner window (when the
// owner is a ThpForm; else unchanged).

#include "statistics/statistiken.h"
#include "statistics/statseiten.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hppanel.h"
#include "ui/controls/splitview.h"
#include "ui/controls/sysdialogs.h"
#include "ui/forms/grafik.h"
#include "ui/forms/vcldocklayout.h"

#include <QPoint>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QLabel;

namespace melvok {

class ThpForm;

// Where the panel is used.
enum enumStatTab : std::uint8_t {
    eStatTabLE, eStatTabClusterHaupt, eStatTabStatistikQSO, eStatTabStatistikEine, eStatTabWAG,
    eStatTabClusterEine, eStatTabLECluster, eStatTabEule
};

// What the record reference of TaktStatRec points to.
enum enumAktStatDBRefTyp : std::uint8_t { eAktStatCluster, eAktStatLog, eAktStatNone };

// What an owner fills for one statistic kind.
struct TaktStatRec {
    QChar bandcode;
    QChar modecode;
    QString mode;
    QString statname;
    QString dxcc;
    QString caption;
    QString lecall, ledok, leldk, lewae, lecqz, leiota, lestate, leituz, lecountyn, lespecial;
    QString lel1, lel2, lel3, lel4, lel5, lel6, lel7, lel8, lel9, lel10;
    QString leloc4;
    QString lekontinent;
    std::int32_t dbref_ = 0;
    enumAktStatDBRefTyp dbRefTyp = eAktStatCluster;
    enumStatTyp stattyp = stDXCC;
};

using TonStatTabelleGetDaten = std::function<void(enumStatTyp e, TaktStatRec& akt, bool erzwingen)>;
using TonStatTabelleMousedown =
    std::function<void(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>;
using TonStatTabelleSimple = std::function<void(QObject* Sender)>;

class ThpStatTabelle : public ThpPanel {
public:
    // Builds the control tree with the owner as parent.
    explicit ThpStatTabelle(QWidget* aowner);
    ~ThpStatTabelle() override;

    // The panel's controls in creation order.
    const std::vector<QPointer<QWidget>>& components() const { return m_components; }

    // --- Settings and state -------------------------------------------------
    std::int32_t iFontSize = 9;  // buttons; the legend labels use one less
    std::int32_t iFontSize2 = 9; // the panel's own font
    std::uint8_t LEStatAktPanelNummer = 0;
    // Never raised by the panel: it asks for no data.
    TonStatTabelleGetDaten onGetDaten;
    statpanel::TTabSheet* LEWasAktPS = nullptr;
    // Mouse down on "Log Bnd/Mod", "Optionen" or the compact bar.
    TonStatTabelleMousedown onMousedown;
    TonStatTabelleSimple onbtnStatObenschliessenClick;
    TonStatTabelleSimple onbtnStatBtnMaxClick;
    TonStatTabelleSimple onbtnEndeXv4Click;
    // The picture is up to date; every layout pass and tab change clears it.
    bool statgezeichnet = false;
    bool statwinenabled = false;
    enumStatTab eTyp = eStatTabLE;
    TColor BlauColor_gc = 0;
    TColor GrauColor_gc = 0;
    bool Untenmin = false;
    // Drawing metrics of the picture.
    std::int32_t Zeilenhoehe = 0;
    std::int32_t AllRand = 0;
    std::int32_t Panelrand = 0;
    std::int32_t ZeilenRand = 0;
    std::int32_t Panelhoehe = 0;
    std::int32_t Zeichenwidth = 0;
    std::int32_t Anzzeichen = 3;
    std::int32_t Bandabstand = 0;
    std::int32_t Modeabstand = 0;
    std::int32_t hoeheBaenderOben = 0;
    std::int32_t BreiteModiLinks = 0;
    std::int32_t GesAnzZeilen = 0;
    std::int32_t GesAnzSpalten = 0;
    double FScale = 1.0;
    bool inresize = false;
    std::int32_t panelwidth_ = 0;
    std::int32_t panelheight_ = 0;
    // True: the layout pass does nothing.
    bool keinresize = false;
    bool InitVonMaxSize = false;
    // The mouse entering and leaving the picture.
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    QString Baender_erlaubt;
    QString Modi_erlaubt;

    // --- Controls -----------------------------------------------------------
    statpanel::TPageControl* pcStat = nullptr;
    ThpPanel* panelobensname = nullptr;
    QLabel* lStatsname = nullptr;
    QLabel* lLogname = nullptr;
    ThpPanel* paintpanel = nullptr;
    statpanel::ThpMouseImage* PaintImage = nullptr;
    statpanel::TTabSheet *ptabCall = nullptr, *ptabDXCC = nullptr, *pTabDOK = nullptr, *pTabWAE = nullptr,
                         *pTabCQ = nullptr, *ptabIOTA = nullptr, *pTabUSStaat = nullptr, *pTabLocator = nullptr,
                         *pTabSpecial = nullptr, *pTabCounty = nullptr, *pTabLDK = nullptr, *pTabITU = nullptr;
    statpanel::TTabSheet *pTabLog1 = nullptr, *pTabLog2 = nullptr, *pTabLog3 = nullptr, *pTabLog4 = nullptr,
                         *pTabLog5 = nullptr, *pTabLog6 = nullptr, *pTabLog7 = nullptr, *pTabLog8 = nullptr,
                         *pTabLog9 = nullptr, *pTabLog10 = nullptr;
    ThpHorizSplitView* panelStatUnten = nullptr;
    statpanel::TBevel* beveluntenstat = nullptr;
    TPanel* panelbuttonsStatXv4 = nullptr;
    statpanel::TBevel* panelstatuntenrandlinks = nullptr;
    ThpMousePanel* panellegendeP = nullptr;
    QLabel *llegendegearbeitet = nullptr, *llegendebestaetigt1 = nullptr, *llegendebestaetigt2 = nullptr,
           *llegendebestaetigt3 = nullptr, *llegendebestaetigt4 = nullptr, *llegendebestaetigt5 = nullptr;
    ThpPanel *plegendegearbeitet = nullptr, *plegendebestaetigt1 = nullptr, *plegendebestaetigt2 = nullptr,
             *plegendebestaetigt3 = nullptr, *plegendebestaetigt4 = nullptr, *plegendebestaetigt5 = nullptr;
    QLabel* llegendeeinstellungen = nullptr;
    TPanel* panelbuttonsStatrechtsXv4 = nullptr;
    ThpBitBtn* btnLogListeXv4 = nullptr;
    ThpBitBtn* btnstatlisteXv4 = nullptr;
    ThpBitBtn* btnStatSetupXv4 = nullptr;
    ThpBitBtn* btnStatObenschliessen = nullptr;
    TPanel* panelstatuntenmin = nullptr;
    QLabel *llegendegearbeitetk = nullptr, *llegendebestaetigt1k = nullptr, *llegendebestaetigt2k = nullptr,
           *llegendebestaetigt3k = nullptr, *llegendebestaetigt4k = nullptr, *llegendebestaetigt5k = nullptr;
    ThpPanel *plegendegearbeitetk = nullptr, *plegendebestaetigt1k = nullptr, *plegendebestaetigt2k = nullptr,
             *plegendebestaetigt3k = nullptr, *plegendebestaetigt4k = nullptr, *plegendebestaetigt5k = nullptr;
    ThpBitBtn* btnStatBtnMax = nullptr;
    ThpPanel* paneluntenstattrenner = nullptr;
    ThpBitBtn* btnEndexv4 = nullptr;
    ThpBitBtn* btnaktbandmode = nullptr; // component name "btnAktBandMode"

    // --- Operations ---------------------------------------------------------
    // i, i2 not 0: the button and the panel font sizes; the five buttons
    // take the font name, colour and styles in any case.
    void setifontsize(int i, int i2, const QString& btnfont, TColor btncolor, TFontStyles btnstyle);
    int getiFontsize() const { return iFontSize; }
    int getiFontsize2() const { return iFontSize2; }
    // Does nothing: the tabs are fixed.
    void ReinitTabs() {}
    // Clears statgezeichnet.
    void pcStatChange(QObject* Sender);
    // Does nothing: the record is left as it is.
    void setDatenManuell(TaktStatRec& akt) { (void)akt; }
    void panelStatUntenResize(QObject* Sender) { (void)Sender; }
    // The layout pass.
    void paintpanelresize(QObject* Sender);
    // The two list buttons do nothing.
    void btnstatlisteXv3Click(QObject* Sender) { (void)Sender; }
    void btnLogListeXv3Click(QObject* Sender) { (void)Sender; }
    // Component name of the active tab sheet (empty without one).
    QString getactivepagename() const;
    // Activates the tab sheet of that exact component name, when one has
    // it; clears statgezeichnet in any case.
    void setactivepagename(const QString& s);
    void SetColor(TColor Buttons, TColor BlauColor_gc, TColor GrauColor_gc);
    // eStatTabEule hides the tab row and the name line and leaves eTyp.
    void SeteTyp(enumStatTab eTyp);
    void HideSetup();
    void ScaleWin(double ascale);
    // Opens the bottom bar: at once with btnMax, else when the split
    // view's start timer fires.
    void AnimationEnter(bool btnMax);
    // Closes the bottom bar: at once with sofort, else when the start
    // timer fires.
    void AnimationLeave(bool sofort);
    void AnpassungNachZoom() { paintpanelresize(this); }

    // The bar's delay before a requested open or close and its animation
    // step interval in milliseconds; 0 and 0 open and close at once.
    void SetAnimationsZeiten(int startVerzoegerung, int schrittIntervall);
    // Where the mouse is on the screen (tests set it).
    std::function<QPoint()> MausPosition;

    // The window whose scaling the sizes follow (nullptr: none).
    ThpForm* SkalForm() const { return m_skalForm; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    template <class T, class... A>
    T* erzeuge(QWidget* parent, const QString& name, const QRect& design, TAlign a, A&&... extra);
    ThpBitBtn* erzeugeKnopf(QWidget* parent, const QString& name, const QRect& design, const QString& caption,
                            ThpBitBtnKind kind, ThpBitBtnKind kindXv5);
    int hoehe(int v) const;
    int breite(int v) const;
    int schrift(int v) const;
    void setzeGroesse(QWidget* w, int x, int y, int b, int h);
    void layoutPass();
    void rechteLeisteAnpassen();
    void PaintImageMouseEnter(QObject* Sender);
    void PaintImageMouseLeave(QObject* Sender);
    void panelStatUntenOpening(QObject* Sender);
    void panelStatUntenOpened(QObject* Sender);
    void panelStatUntenClosing(QObject* Sender);
    void panelStatUntenClosed(QObject* Sender);

    QPointer<ThpForm> m_skalForm;
    std::vector<QPointer<QWidget>> m_components;
    std::array<QLabel*, 6> m_legende{};
    std::array<ThpPanel*, 6> m_legendeBox{};
    std::array<QLabel*, 6> m_kompakt{};
    std::array<ThpPanel*, 6> m_kompaktBox{};
    bool m_imLayout = false;
};

} // namespace melvok
