// The log window's geometry: the layout pass of the content panel, the
// operator's font scale of the entry area and the log list, the font
// buttons, the widening of the entry row in a wide window, and the handlers
// of the inner panels and splitters (whose side panels stay hidden).
#include "contestlog/window/contlogstd.h"

#include "contest/tables/dbcontest.h"
#include "contestlog/helfer/contlogfenster.h"
#include "contestlog/window/fontscalectrl.h"
#include "contestlog/window/zeichensperre.h"
#include "core/services/programmfkt.h"
#include "settings/setups.h"
#include "ui/browser/hpbrow.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/hppanel.h"
#include "ui/controls/splitview.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/grafik.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>

#include <array>
#include <cmath>

namespace melvok {

namespace {

// Without oProgrammFkt the message is dropped, so the passes can trace at any time.
void skalierungTrace(const QString& s, int level)
{
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(s, level);
}

// The frame colour of a font button that marks the zoom (pure green).
constexpr TColor kSchriftRahmenGruen = 65280;

// Sets a flag for the lifetime of a pass and clears it on every way out.
struct SkalierungFlag {
    // Held by reference, so the flag must outlive this object. The destructor writes false and not
    // the earlier value: two nested objects on one flag would clear it as soon as the inner one
    // ends.
    bool& flag;
    explicit SkalierungFlag(bool& f) : flag(f) { flag = true; }
    ~SkalierungFlag() { flag = false; }
    // A copy would clear the flag in its own destructor while the pass is still running.
    SkalierungFlag(const SkalierungFlag&) = delete;
    SkalierungFlag& operator=(const SkalierungFlag&) = delete;
};

// Resize events of the panels this file serves.
class SkalierungFilter : public QObject {
public:
    // As a child of the window the filter is deleted with it, so m_f stays valid for as long as
    // the filter lives.
    SkalierungFilter(TContestLogStd* f) : QObject(f), m_f(f) { setObjectName(TContestLogStd::kFilterName); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Resize)
            return false;
        // A local copy of the pointer, so that the lambdas capture the window itself and not the
        // filter.
        TContestLogStd* f = m_f;
        if (o == f->pFormContlogStd)
            guarded(f, [f] { f->pFormContlogStdResize(); });
        else if (o == f->panelGlobCalla || o == f->panelglobcallb)
            guarded(f, [f, o] { f->panelGlobCallaResize(o); });
        else if (o == f->panelpunktemultiqso)
            guarded(f, [f] { f->panelpunktemultiqsoResize(); });
        else if (o == f->panelrechtsmulties)
            guarded(f, [f] { f->panelrechtsmultiesResize(); });
        else if (o == f->paneluntenrechtsKarte)
            guarded(f, [f] { f->paneluntenrechtsKarteResize(); });
        else if (o == f->paneluntenrechtsStat)
            guarded(f, [f] { f->paneluntenrechtsStatResize(); });
        // False lets the panel go on to process its own resize event. The handlers run before
        // that, but the widget already has its new size.
        return false;
    }

private:
    TContestLogStd* m_f;
};

} // namespace

// Needs the window's panels, buttons and splitters to exist. Meant to run once per window: a
// second call would install a second filter, and each resize would then run its handler twice.
void TContestLogStd::verbindeSkalierung()
{
    // ScaleCont returns at once as long as this pointer is null.
    FontScaleCtrl = new TFontScaleCtrl(this);
    // The left column and the content panel are placed by the layout pass.
    for (QWidget* w : std::initializer_list<QWidget*>{MenueBeenden, panelauswertung, btnLDKDiplom, btnadifimport,
                                                      lCopyright, btnweitere, panelContLog})
        setAlign(w, alNone);
    auto* filter = new SkalierungFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{pFormContlogStd, panelGlobCalla, panelglobcallb,
                                                      panelpunktemultiqso, panelrechtsmulties,
                                                      paneluntenrechtsKarte, paneluntenrechtsStat})
        w->installEventFilter(filter);
    // The button is captured by value, since the loop variable is gone when the click comes; the
    // handler thus receives the button that was pressed.
    for (ThpBitBtn* b : {btnSchriftgrossa, btnSchriftgrossb})
        b->OnClick = [this, b] { guarded(this, [this, b] { btnSchriftgrossClick(b); }); };
    for (ThpBitBtn* b : {btnSchriftkleina, btnSchriftkleinb})
        b->OnClick = [this, b] { guarded(this, [this, b] { btnSchriftkleinClick(b); }); };
    for (ThpBitBtn* b : {btnSchrifteinstellunga, btnSchrifteinstellungb})
        b->OnClick = [this, b] { guarded(this, [this, b] { btnSchrifteinstellungClick(b); }); };
    // The OnCanResize handlers answer yes or no for a proposed size. They take it by reference but
    // leave it unchanged, so a size beyond the limit is refused and not clamped.
    SplitterDXAlarm->OnCanResize = [this](int& n) { return SplitterDXAlarmCanResize(n); };
    SplitterKarte->OnCanResize = [this](int& n) { return SplitterKarteCanResize(n); };
    // Shares the limits of the map splitter.
    splitterrechts->OnCanResize = [this](int& n) { return SplitterKarteCanResize(n); };
    SplitterStatistik->OnCanResize = [this](int& n) { return SplitterStatistikCanResize(n); };
    SplitterKarte->OnMoved = [this] { guarded(this, [this] { SplitterKarteMoved(); }); };
}

// --- The layout pass ----------------------------------------------------------------------

void TContestLogStd::pFormContlogStdResize()
{
    if (keinresize)
        return;
    // A window without a scaling form carries on with the layout; only a form in the middle of its
    // zoom adjustment stops it.
    if (ThpForm* s = GetSkalForm(); s && s->Form_inAnpassungNachZoomVorab)
        return;
    // Stays set through the ScaleCont call at the end as well, and is cleared even when an
    // exception leaves the pass.
    SkalierungFlag imPass(inpform_resize);
    skalierungTrace(QStringLiteral("TContestLogStd.pFormContlogStdResize in"), 1);
    // Uses the height factor, because the values scaled with it in this pass are vertical
    // distances and heights.
    auto S = [this](int v) { return Wert2ScreenX(v, eFontFaktorHeight); };
    {
        // The lock covers this block only; ScaleCont further down takes a lock of its own.
        TContLogZeichenSperre sperre(*this, pFormContlogStd, QStringLiteral("pformcontestlogStd"));
        const int H = pFormContlogStd->contentsRect().height();
        const int links = panellinks->width();

        // The foot of the left column.
        for (QWidget* w : std::initializer_list<QWidget*>{MenueBeenden, panelauswertung, btnLDKDiplom, btnadifimport,
                                                          lCopyright, btnweitere})
            w->resize(links, w->height());
        // The foot is stacked from the bottom up, each widget placed from the one below it, so the
        // order matters. At scale 1 with H = 900, a 30 high btnweitere lands at 865, a 40 high
        // lCopyright at 815 and a 30 high btnadifimport at 775. isHidden asks for an explicit
        // hide, so the result is also right before the window is first shown.
        if (!btnweitere->isHidden()) {
            btnweitere->move(0, H - btnweitere->height() - S(5));
            lCopyright->move(0, btnweitere->y() - lCopyright->height() - S(10));
        } else {
            lCopyright->move(0, H - lCopyright->height() - S(10));
        }
        lCopyright->show();
        btnadifimport->move(0, lCopyright->y() - btnadifimport->height() - S(10));
        // 10 pixels, whatever the scale.
        btnLDKDiplom->move(0, btnadifimport->y() - btnLDKDiplom->height() - 10);

        // The menu label and the margins of the content.
        MenueBeenden->resize(MenueBeenden->width(), S(20));
        int inhaltOben = 0;
        int inhaltHoehe = 0;
        // The outer height decides between wide and tight margins, while the positions use the
        // contents height H. At scale 1 a height of 800 is still tight and 801 is wide. The
        // content height gives up twice the top margin, which leaves the same gap below.
        if (pFormContlogStd->height() > S(800)) {
            MenueBeenden->move(0, S(24));
            panelauswertung->move(0, MenueBeenden->y() + MenueBeenden->height() + S(20));
            inhaltOben = S(20);
            inhaltHoehe = H - S(40);
        } else {
            MenueBeenden->move(0, S(5));
            panelauswertung->move(0, MenueBeenden->y() + MenueBeenden->height() + S(5));
            inhaltOben = S(5);
            inhaltHoehe = H - S(10);
        }

        // The content panel fills the width between the columns.
        const int rechts = panelrechts->isHidden() ? 0 : panelrechts->width() + splitterrechts->width();
        // A hidden column takes no room. With 1200 pixels of contents, a left column of 150 and a
        // right one of 250 plus a 5 pixel splitter, the content panel starts at 150 and is 795
        // wide.
        const int inhaltLinks = panellinks->isHidden() ? 0 : links;
        panelContLog->setGeometry(inhaltLinks, inhaltOben,
                                  std::max(0, pFormContlogStd->contentsRect().width() - inhaltLinks - rechts),
                                  std::max(0, inhaltHoehe));

        if (BrowCtrlLog)
            verbreitereEingabe();
        checkboxmulti->move(imgLegende_deu->x(), checkboxmulti->y());
    }
    // Takes back the lock that pFormContlogStdResizeMin put on the list.
    if (BrowLogbuch)
        BrowLogbuch->SetKeinResizeBeiCreate(false);
    // Comes after the geometry, so the scaling works on the widths of this pass.
    ScaleCont();
    skalierungTrace(QStringLiteral("TContestLogStd.pFormContlogStdResize out"), 2);
}

// Sets the list's resize lock, which stays on until the next complete layout pass releases it.
void TContestLogStd::pFormContlogStdResizeMin()
{
    if (!BrowLogbuch)
        return;
    BrowLogbuch->updateGeometry();
    BrowLogbuch->SetKeinResizeBeiCreate(true);
}

// --- Widening the entry row ------------------------------------------------------------------

void TContestLogStd::verbreitereEingabe()
{
    if (!InitContLogPrimok)
        return;
    // Every widening starts from the places the layout gave, so a window
    // that grows and shrinks again never drifts.
    m_eingabeEntwurf.notiere(panelEingabe);
    for (const TEingabeEntwurf::Platz& p : m_eingabeEntwurf.plaetze()) {
        // Entries whose widget is null are skipped, and aligned widgets are left to their
        // alignment. Of the noted place only x and width are restored; y and height keep their
        // current values, which the font scale may have changed.
        if (!p.w || align(p.w) != alNone)
            continue;
        // Labels and buttons are only moved by the widening; their widths
        // follow their texts.
        if (qobject_cast<QLabel*>(p.w.data()) || dynamic_cast<ThpBitBtn*>(p.w.data()))
            p.w->move(p.x, p.w->y());
        else
            p.w->setGeometry(p.x, p.w->y(), p.breite, p.w->height());
    }
    // A window up to 800 scaled pixels keeps the laid-out entry row; a
    // narrower panel never squeezes it (the fields would overlap).
    if (Wert2ScreenX(800, eFontFaktorWidth) < width()) {
        // The right edge of panelmulties plus a margin of 20 is taken as the laid-out width of the
        // row. At scale 1 with that edge at 780 and a panel of 1200, the factor is 1200 / 800 =
        // 1.5. Factors of 1 or less are ignored, so the row is only ever widened.
        const int rechts = panelmulties->x() + panelmulties->width();
        const double faktor = double(panelEingabe->width()) / double(Wert2ScreenX(20, eFontFaktorWidth) + rechts);
        if (faktor > 1.0)
            TContLogFenster::setzeumaufgross(panelEingabe, faktor);
    }
    // The Enter hint stands at the row's right end, above the serial: where
    // a larger font makes it reach past the panel's edge, it moves left
    // until it is whole again (the captions to its left end well before).
    const int ueber = lenter->x() + lenter->width() - (panelEingabe->width() - Wert2ScreenX(5, eFontFaktorWidth));
    // With the label at 760, 60 wide, in a panel of 800 and a margin of 5, it reaches 25 too far
    // and moves to 735. The lower bound of 0 keeps the start of the text in view if the label is
    // wider than the panel.
    if (ueber > 0)
        lenter->move(std::max(0, lenter->x() - ueber), lenter->y());
}

// --- The scale pass ----------------------------------------------------------------------------

void TContestLogStd::ScaleCont()
{
    // Resizes can arrive while the window is still being set up; the pass waits for both the
    // initialised entry area and the scale controller.
    if (!InitContLogPrimok || !FontScaleCtrl)
        return;
    TContLogZeichenSperre sperre(*this, pFormContlogStd, QStringLiteral("pformcontestlogStd"));
    skalierungTrace(QStringLiteral("TContestLogStd.ScaleCont in"), 1);
    ScaleContFelder();
    // Works on a copy of the layout, or on a default one when there are no settings.
    const ToSetupLayout lay = oSetups ? *oSetups->getLayout() : ToSetupLayout{};
    // A stored 0 means no scale was chosen and counts as 100 percent.
    const int prozent = lay.ContScalei == 0 ? 100 : lay.ContScalei;
    // The list is scaled even when its option is off, then with 1.0, so that switching the option
    // off brings it back to normal size.
    if (BrowLogbuch)
        BrowLogbuch->ScaleBrow(lay.ContScaleListe ? prozent / 100.0 : 1.0);
    // Must be set before panelpunktemultiqsoResize below, which computes its gap from it.
    LEScaleAlle = lay.ContScaleAndere && lay.ContScalei != 0 ? lay.ContScalei / 100.0 : 1.0;
    // At 120 the two enlarging buttons get the green frame, at 80 the two reducing ones; at
    // exactly 100 both pairs get colour 0.
    for (ThpBitBtn* b : {btnSchriftgrossa, btnSchriftgrossb})
        b->SethpnichtTransparentRahmenColor(lay.ContScalei > 100 ? kSchriftRahmenGruen : 0);
    for (ThpBitBtn* b : {btnSchriftkleina, btnSchriftkleinb})
        b->SethpnichtTransparentRahmenColor(lay.ContScalei < 100 ? kSchriftRahmenGruen : 0);
    // The arranging is left to the timer; starting it again while it runs only restarts the wait,
    // so a burst of resizes does not arrange each time.
    timeranordnen->start();
    panelpunktemultiqsoResize();
    // Released by hand, ahead of the closing trace and not at the end of the scope.
    sperre.freigeben();
    skalierungTrace(QStringLiteral("TContestLogStd.ScaleCont out"), 2);
}

void TContestLogStd::ScaleContFelder()
{
    TFontScaleCtrl& fs = *FontScaleCtrl;
    // The multiplier box does not scroll to its labels while they move.
    struct Scrollstopp {
        // The destructor turns painting on again on every way out, including the early return for
        // an unscaled font.
        QScrollArea* sa;
        ~Scrollstopp() { sa->setUpdatesEnabled(true); }
    } scrollstopp{ScrollBoxMulties};
    ScrollBoxMulties->setUpdatesEnabled(false);
    fs.setzeZellen(ScrollBoxMultiesInhalt, &sitzung().multiZellen);
    // The starting sizes are noted once, before the first scaling; noting them again later would
    // take enlarged sizes as the base.
    if (!fs.notiert())
        fs.NotiereEinWC(panelObenUntergrund);
    const int groesse = TFontScaleCtrl::getFSize(0, 10, nullptr, true);
    // At size 10 or below the fields are left as they are, unless the controller reports eCall as
    // changed: then the pass must go on, so that an earlier enlargement is taken back.
    if (groesse <= 10 && !fs.getGeaendert(eCall))
        return;
    TFontScaleAuswahl wie;
    wie.schrift = true;
    wie.ausgelassen = {lenter, panelButtonsC, panelButtonsb, panelButtonsa, nullptr};
    // Resetting first makes each scaling start from the noted state; otherwise repeated passes
    // would multiply up. Both calls share one selection, so the same widgets are left out of each.
    fs.ResetEinWC(panelObenUntergrund, wie);
    fs.SetEinWC(panelObenUntergrund, wie, 0.0, TFontScaleCtrl::getAfaktor(groesse));
    // The surrounding panel gets its height from the scaled parts, so this has to follow SetEinWC.
    // panelButtonsC counts only while it is not hidden.
    int hoehe = panelEingabe->height() + panelButtonsa->height();
    if (!panelButtonsC->isHidden())
        hoehe += panelButtonsC->height();
    panelObenUntergrund->resize(panelObenUntergrund->width(), hoehe);
}

// --- Font buttons -------------------------------------------------------------------------------

void TContestLogStd::schriftSchritt(bool groesser)
{
    // The column widths are saved while the list still has its old scale, before ScaleCont changes
    // it.
    if (BrowLogbuch && KopfTabelle())
        TContLogFenster::speicherLogSpalten(BrowLogbuch, 0, *KopfTabelle(), formskaliert);
    if (!oSetups)
        return;
    ToSetupLayout lay = *oSetups->getLayout();
    // With none of the three areas selected a step would change nothing visible. It then starts
    // afresh at 100 with the entry fields selected, so a stored 150 becomes 120 on the first
    // enlarging click.
    if (!lay.ContScaleFelder && !lay.ContScaleListe && !lay.ContScaleAndere) {
        lay.ContScalei = 100;
        lay.ContScaleFelder = true;
    }
    // Multiplying or dividing 0 would leave it at 0 for good.
    if (lay.ContScalei == 0)
        lay.ContScalei = 100;
    // Steps are factors and not fixed amounts: 100 goes to 120 and then 144, and back by the same
    // way. No upper or lower limit is applied here.
    lay.ContScalei = RoundGerade(groesser ? lay.ContScalei * 1.2 : lay.ContScalei / 1.2);
    // Must come before ScaleCont, which reads the layout from the settings again.
    oSetups->setLayout(lay);
    ScaleCont();
}

void TContestLogStd::btnSchriftgrossClick(QObject* Sender)
{
    (void)Sender;
    schriftSchritt(true);
}

void TContestLogStd::btnSchriftkleinClick(QObject* Sender)
{
    (void)Sender;
    schriftSchritt(false);
}

void TContestLogStd::btnSchrifteinstellungClick(QObject* Sender)
{
    (void)Sender;
    // As in schriftSchritt, the columns are stored before the scale can change. The rescaling
    // follows only if Einstellung returns true.
    if (BrowLogbuch && KopfTabelle())
        TContLogFenster::speicherLogSpalten(BrowLogbuch, 0, *KopfTabelle(), formskaliert);
    if (FontScaleCtrl && FontScaleCtrl->Einstellung(0, nullptr))
        ScaleCont();
}

// --- Panel handlers -------------------------------------------------------------------------------

void TContestLogStd::panelGlobCallaResize(QObject* Sender)
{
    // Any sender other than panelGlobCalla is treated as the b panel; the event filter passes only
    // these two.
    const bool a = Sender == panelGlobCalla;
    QWidget* p = a ? panelGlobCalla : panelglobcallb;
    const std::array<QLabel*, 3> labels = a ? std::array<QLabel*, 3>{lglobcall1a, lglobcall2a, lglobcall3a}
                                            : std::array<QLabel*, 3>{lglobcall1b, lglobcall2b, lglobcall3b};
    for (QLabel* l : labels)
        l->resize(p->width(), l->height());
}

void TContestLogStd::panelpunktemultiqsoResize()
{
    // The gap grows with both the operator's scale and the screen's font factor: at LEScaleAlle
    // 1.5 the base of 20 becomes 30 before the screen scaling.
    const int g = Wert2ScreenX(RoundGerade(LEScaleAlle * 20), eFontfaktorSchrift);
    // Each value follows the right edge of its caption, so this must run again whenever the
    // caption widths change; ScaleCont calls it for that reason.
    for (auto [wert, caption] : {std::pair<QLabel*, QLabel*>{lPunkte_, lePunkte_}, {lqso_, leqso_}, {lmulti_, lemulti_}})
        wert->move(caption->x() + caption->width() + g, caption->y());
}

void TContestLogStd::panelrechtsmultiesResize() { timeranordnen->start(); }

void TContestLogStd::paneluntenrechtsKarteResize() { SplitterKarteMoved(); }

void TContestLogStd::paneluntenrechtsStatResize() { SplitterKarteMoved(); }

void TContestLogStd::SplitterKarteMoved()
{
    // Each splitter is set flush against the left edge of its panel: a panel at 700 with a 5 wide
    // splitter puts the splitter at 695. Only x changes.
    SplitterKarte->move(paneluntenrechtsKarte->x() - SplitterKarte->width(), SplitterKarte->y());
    SplitterStatistik->move(paneluntenrechtsStat->x() - SplitterStatistik->width(), SplitterStatistik->y());
}

// --- Splitter limits (the log list stands where the left part of the log
// area would be) -------------------------------------------------------------------------------------

bool TContestLogStd::SplitterDXAlarmCanResize(int& NewSize)
{
    const int L = Wert2ScreenX(200, eFontFaktorWidth);
    const QMargins m = SplitterDXAlarm->contentsMargins();
    const int splitter = SplitterDXAlarm->width() + m.left() + m.right();
    // Both sides must keep 200 scaled pixels. With 1000 pixels of contents and a splitter of 5 at
    // scale 1, sizes from 200 to 795 are accepted.
    return !(panellogbuch->contentsRect().width() - NewSize - splitter < L || NewSize < L);
}

bool TContestLogStd::SplitterKarteCanResize(int& NewSize)
{
    const int L = Wert2ScreenX(200, eFontFaktorWidth);
    // What the map gains, its neighbour loses. With a cluster panel of 300 and a map of 250, 350
    // leaves the cluster exactly 200 and passes, 351 is refused. The log list has to pass the same
    // test below.
    if (!panelCluster->isHidden() && panelCluster->width() + paneluntenrechtsKarte->width() - NewSize < L)
        return false;
    if (panellogbuch->width() + paneluntenrechtsKarte->width() - NewSize < L)
        return false;
    return NewSize >= L;
}

bool TContestLogStd::SplitterStatistikCanResize(int& NewSize)
{
    const int L = Wert2ScreenX(200, eFontFaktorWidth);
    // The map must keep its minimum when the statistics grow: a map of 300 beside statistics of
    // 250 allows up to 350. While the map is hidden, the cluster test is skipped along with it.
    if (!paneluntenrechtsKarte->isHidden()
        && (paneluntenrechtsKarte->width() + paneluntenrechtsStat->width() - NewSize < L
            || (!panelCluster->isHidden() && panelCluster->width() + paneluntenrechtsStat->width() - NewSize < L)))
        return false;
    if (panellogbuch->width() + paneluntenrechtsKarte->width() - NewSize < L)
        return false;
    return NewSize >= L;
}

void TContestLogStd::ResetPanelwidths(bool beimStart)
{
    // Each panel's standard share is a quarter of the log area including its splitter: 1000 pixels
    // and a 5 wide splitter without margins give 245.
    const int q = panelLog->width() / 4;
    auto standard = [q](const ThpSplitter* s) {
        const QMargins m = s->contentsMargins();
        return q - (s->width() + m.left() + m.right());
    };
    int logBreite = standard(SplitterDXAlarm);
    int karteBreite = standard(SplitterKarte);
    int statBreite = standard(SplitterStatistik);
    // Stored widths count only at the start, and only when above 0; a call with beimStart false
    // goes back to the quarters.
    if (beimStart && oSetups) {
        const ToSetupContest* c = oSetups->getContest();
        if (c->StatWidth > 0)
            statBreite = c->StatWidth;
        if (c->KarteWidth > 0)
            karteBreite = c->KarteWidth;
        if (c->LogWidth > 0)
            logBreite = c->LogWidth;
    }
    paneluntenrechtsStat->resize(statBreite, paneluntenrechtsStat->height());
    paneluntenrechtsKarte->resize(karteBreite, paneluntenrechtsKarte->height());
    // With the cluster panel hidden, the list keeps its present width and logBreite goes unused.
    if (!panelCluster->isHidden())
        panellogbuch->resize(logBreite, panellogbuch->height());
    // Comes last, because the splitters take their places from the panels resized above.
    SplitterKarteMoved();
}

} // namespace melvok
