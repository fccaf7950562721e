// The station side of the log window: the evaluation buttons, the QSL-send
// flag of the QSO in entry, help, the default buttons that pass Enter on,
// the menu label, the maker's label and button, the hidden map, DX-spot,
// frequency-scan, MUF and propagation controls, and the handlers that the
// window carries for features this program does not offer (they do
// nothing).
#include "contestlog/window/contlogstd.h"

#include "contest/definitions/contestfkt.h"
#include "contest/rules/contlogalle.h"
#include "contest/tables/dbcontest.h"
#include "contestlog/ergebnishaken.h"
#include "contestlog/helfer/contlogfenster.h"
#include "services/network/weboop.h"
#include "core/services/programmfkt.h"
#include "settings/setups.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/hppanel.h"
#include "ui/controls/meldungen.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/menuebeenden.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>

namespace melvok {

namespace {

// Forwards to the monitor at the given level. Without the program object the text is dropped, so a
// trace can be written at any stage of start or shutdown.
void stationTrace(const QString& s, int level)
{
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(s, level);
}

// Mouse events of the labels the station side serves.
class StationFilter : public QObject {
public:
    // The window is the parent, and the name is what the window's destructor looks for among its
    // direct children. It deletes the filters it finds there before the base class hides the
    // children. A filter under another name or parent would still call handlers of a
    // half-destroyed window.
    StationFilter(TContestLogStd* f) : QObject(f), m_f(f) { setObjectName(TContestLogStd::kFilterName); }
    // Tells the labels apart by comparing object pointers and runs the matching handler inside
    // guarded. Objects and event types that match nothing fall through without effect.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        TContestLogStd* f = m_f;
        switch (e->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
            // The same handler serves entering and every move after it, so it runs many times
            // while the mouse stays over the label and has to be cheap to repeat.
            if (o == f->MenueBeenden)
                guarded(f, [f, o] { f->MenueBeendenMouseMove(o); });
            else if (o == f->lCopyright)
                guarded(f, [f] { f->lCopyrightMouseMove(); });
            break;
        case QEvent::Leave:
            // Leaving the menu or the maker's label is the mouse moving
            // over the window around them.
            if (o == f->MenueBeenden)
                guarded(f, [f] { f->MenueBeendenMouseMove(nullptr); });
            else if (o == f->lCopyright)
                guarded(f, [f] { f->Image2MouseMove(); });
            break;
        case QEvent::MouseButtonRelease:
            if (o == f->lQSLs)
                guarded(f, [f] { f->lQSLsClick(); });
            else if (o == f->lCopyright)
                guarded(f, [f] { f->lCopyrightClick(); });
            else if (o == f->lContestCaption)
                guarded(f, [f] { f->lContestCaptionClick(); });
            else if (o == f->imgfreqscan)
                guarded(f, [f] { f->imgfreqscanClick(); });
            break;
        default:
            break;
        }
        // The event is not consumed: the label still does its own handling after the window's
        // handler has run.
        return false;
    }

private:
    // Not owned. The window owns the filter, not the other way round.
    TContestLogStd* m_f;
};

// Adds a named menu entry, which the menu owns. Nothing is connected here; entries made this way
// get their handlers in verbindeStation, which is why the callers keep the returned pointers.
QAction* stationEintrag(QMenu* m, const char* name, const QString& text, bool pruefbar)
{
    QAction* a = m->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(pruefbar);
    return a;
}

} // namespace

void TContestLogStd::baueStation()
{
    // Building comes before wiring: verbindeStation uses the pointers set here without testing
    // them. The parent panels named below must exist already.
    auto* f = this;
    // 1-by-1-pixel default buttons of the rows: Enter that reaches them goes
    // on to the focused field.
    auto standard = [&](QWidget* p, const char* name) {
        auto* b = erzeugeKomponente<ThpBitBtn>(f, p, QString::fromLatin1(name), QRect(0, 0, 1, 1));
        b->setText(QStringLiteral("default"));
        // Neither Tab nor a click moves the focus here, so the entry field still has it when
        // btndefaultClick passes the key on.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    btndefault = standard(panelButtonsa, "btndefault");
    btndefaultb = standard(panelButtonsb, "btndefaultb");
    Button2 = standard(panelButtonsC, "Button2");
    // One default button is set at the start, the one in the first button row. OeffneLog hides the
    // panels of the other two.
    btndefault->SetDefault(true);

    // The frequency-scan symbol beside the frequency field (newer look).
    imgfreqscan = erzeugeKomponente<QLabel>(f, panelEingabe, QStringLiteral("imgfreqscan"), QRect(0, 0, 16, 16));
    setTag(imgfreqscan, 9999);
    imgfreqscan->hide();

    // The map menu of the (hidden) map panel.
    PopupContestKarte = new QMenu(this);
    PopupContestKarte->setObjectName(QStringLiteral("PopupContestKarte"));
    // The number goes into the action's data and does not follow the menu order: "Welt" is listed
    // first with 4, "Umkreis 6000 km" third with 0.
    const std::pair<const char*, int> kreise[] = {{"Welt", 4},           {"Umkreis 10000 km", 5}, {"Umkreis 6000 km", 0},
                                                  {"Umkreis 3000 km", 1}, {"Umkreis 1000 km", 2}, {"Umkreis 500 km", 3}};
    for (auto [text, t] : kreise) {
        QAction* a = PopupContestKarte->addAction(QString::fromUtf8(text));
        a->setData(t);
        // All six entries share one handler without a parameter, so the stored number does not
        // reach it.
        connect(a, &QAction::triggered, this, [this] { guarded(this, [this] { menContestKarte500Click(); }); });
    }
    PopupContestKarte->addSeparator();
    // These three entries are kept as members because their click handlers set or depend on the
    // map settings and two of them carry check marks. The entries after the separator are
    // connected at once and not kept.
    menContestKarteSpots15min =
        stationEintrag(PopupContestKarte, "menContestKarteSpots15min", QStringLiteral("Spots für 15min stehenlassen"), true);
    menContestKarteSpotsImmer =
        stationEintrag(PopupContestKarte, "menContestKarteSpotsImmer", QStringLiteral("Spots dauerhaft stehenlassen"), true);
    menContestKarteSpotsloeschen =
        stationEintrag(PopupContestKarte, "menContestKarteSpotsloeschen", QStringLiteral("Spots löschen"), false);
    PopupContestKarte->addSeparator();
    connect(PopupContestKarte->addAction(QStringLiteral("Einstellungen")), &QAction::triggered, this,
            [this] { guarded(this, [this] { menContestKarteEinstellungenClick(); }); });
    connect(PopupContestKarte->addAction(QStringLiteral("Locator anzeigen")), &QAction::triggered, this,
            [this] { guarded(this, [this] { menContestKarteLocatorClick(); }); });
    connect(PopupContestKarte->addAction(QStringLiteral("Zoom in der Karte mit Mausrad")), &QAction::triggered, this,
            [this] { guarded(this, [this] { menContestKarteMausradClick(); }); });

    // The DX-spot panel's switches, its menu and its text row.
    auto schalter = [&](const char* name, const char* text, int x) {
        // The switches are 48 wide and placed 50 apart, at x = 2, 52, 102 and 152, which leaves a
        // gap of 2 between neighbours.
        auto* b = erzeugeKomponente<ThpBitBtn>(f, panelCluster, QString::fromLatin1(name), QRect(x, 2, 48, 22));
        b->setText(QString::fromUtf8(text));
        // Checkable but not grouped: the click handlers set the state of all four buttons
        // themselves, so that one is down at a time.
        b->setCheckable(true);
        return b;
    };
    btnDXSpot = schalter("btnDXSpot", "DX-Spot", 2);
    btnMonitor = schalter("btnMonitor", "Monitor", 52);
    btndxalarm = schalter("btndxalarm", "Alarm-Spot", 102);
    btnTX = schalter("btnTX", "TX", 152);
    PopupClusterschalter = new QMenu(this);
    PopupClusterschalter->setObjectName(QStringLiteral("PopupClusterschalter"));
    // Menu twins of the first three switches; TX has no entry. Both ways call the same handler,
    // which sets the marks on both sides.
    menClusterDXSpots = stationEintrag(PopupClusterschalter, "menClusterDXSpots", QStringLiteral("DX-Spots"), true);
    menClusterMonitor = stationEintrag(PopupClusterschalter, "menClusterMonitor", QStringLiteral("Monitor"), true);
    menClusterAlarm = stationEintrag(PopupClusterschalter, "menClusterAlarm", QStringLiteral("Alarm-Spots"), true);
    PopupClusterschalter->addSeparator();
    connect(PopupClusterschalter->addAction(QStringLiteral("Spot-Fenster leeren")), &QAction::triggered, this,
            [this] { guarded(this, [this] { MenuItemClusterDXLeerenClick(); }); });
    connect(PopupClusterschalter->addAction(QStringLiteral("Einstellungen")), &QAction::triggered, this,
            [this] { guarded(this, [this] { MenuItemClusterEinstellungenClick(); }); });
    // A child of PanelUnten, hidden until btnTXClick shows it, moves it below radioDXAlarm and
    // makes PanelUnten higher to fit.
    panelclustertext = erzeugeKomponente<ThpPanel>(f, PanelUnten, QStringLiteral("panelclustertext"), QRect(0, 0, 400, 24));
    panelclustertext->BevelOuter = bvNone;
    panelclustertext->hide();
    eclustertext = erzeugeKomponente<ThpEdit>(f, panelclustertext, QStringLiteral("eclustertext"), QRect(2, 2, 300, 20));
    panelHintClustershape = erzeugeKomponente<ThpPanel>(f, panelLog, QStringLiteral("panelHintClustershape"), QRect(0, 0, 10, 10));
    panelHintClustershape->hide();

    // The CW keyer's text buttons: the panel stays hidden (no keyer here).
    panelkeyer = erzeugeKomponente<ThpPanel>(f, panelObenUntergrund, QStringLiteral("panelkeyer"),
                                             QRect(0, 0, 1228, 28), alBottom);
    panelkeyer->BevelOuter = bvNone;
    panelkeyer->hide();
    // The bound must match the size of btnkeyerf in the header. The index counts from 0, names and
    // tags from 1: i = 0 gives btnkeyerf1 at x = 2, i = 10 gives btnkeyerf11 at x = 522.
    for (int i = 0; i < 11; ++i) {
        btnkeyerf[i] = erzeugeKomponente<ThpBitBtn>(f, panelkeyer, QStringLiteral("btnkeyerf%1").arg(i + 1),
                                                    QRect(2 + i * 52, 2, 50, 24));
        btnkeyerf[i]->setText(QStringLiteral("abc"));
        setTag(btnkeyerf[i], i + 1);
    }
}

void TContestLogStd::verbindeStation()
{
    // One filter object serves all five labels. The constructor runs this wiring before
    // FormCreate, so the handlers are in place when the log is opened.
    auto* filter = new StationFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{MenueBeenden, lCopyright, lQSLs, lContestCaption, imgfreqscan}) {
        // Without tracking, Qt reports mouse moves only while a button is held, and the hover
        // handlers would miss plain moves.
        w->setMouseTracking(true);
        w->installEventFilter(filter);
    }
    // The menu label shows this background while the mouse is over it.
    setzeFarbe(MenueBeenden, kMenueLabelHoverFarbe);
    // Switched off after the colour is set, so the label starts without its hover background.
    MenueBeenden->setAutoFillBackground(false);

    // The handler's type is left open on purpose: btnkeyerf1Click is declared in
    // TContLogStationsteil, so its member pointer has that class's type, while the others belong
    // to the window.
    auto klick = [this](ThpBitBtn* b, auto handler) {
        // The button is captured by value and handed over as Sender, so one handler can serve
        // several buttons. The loop variable itself is gone by the time of the click.
        b->OnClick = [this, b, handler] { guarded(this, [this, b, handler] { (this->*handler)(b); }); };
    };
    for (ThpBitBtn* b : {btnauswertunga, btnauswertungb})
        klick(b, &TContestLogStd::btnauswertungaClick);
    for (ThpBitBtn* b : {btnkartea1, btnkartea2, btnkarteb1, btnkarteb2})
        klick(b, &TContestLogStd::btnkartea1Click);
    for (ThpBitBtn* b : {btndefault, btndefaultb, Button2})
        klick(b, &TContestLogStd::btndefaultClick);
    for (ThpBitBtn* b : {btnmufa, btnMUFb})
        b->OnClick = [this] { guarded(this, [this] { lBtnMUFClick(); }); };
    for (ThpBitBtn* b : {btnPropagation1a, btnPropagation1b})
        b->OnClick = [this] { guarded(this, [this] { lbtnvocapClick(); }); };
    for (ThpBitBtn* b : {btnPropagation2a, btnPropagation2b})
        b->OnClick = [this] { guarded(this, [this] { btnPropagation2aClick(); }); };
    btnweitere->OnClick = [this] { guarded(this, [this] { btnweitereClick(); }); };
    btnCAT->OnClick = [this] { guarded(this, [this] { btnCATanClick(); }); };
    btnkeyinga->OnClick = [this] { guarded(this, [this] { btnkeyingaClick(); }); };
    btnkeyingb->OnClick = [this] { guarded(this, [this] { btnkeyingbClick(); }); };
    for (ThpBitBtn* b : btnkeyerf)
        klick(b, &TContestLogStd::btnkeyerf1Click);

    // Connected to triggered, which setChecked does not emit. The handlers can therefore set the
    // check marks without calling themselves again.
    connect(menContestKarteSpots15min, &QAction::triggered, this,
            [this] { guarded(this, [this] { menContestKarteSpots15minClick(); }); });
    connect(menContestKarteSpotsImmer, &QAction::triggered, this,
            [this] { guarded(this, [this] { menContestKarteSpotsImmerClick(); }); });
    connect(menContestKarteSpotsloeschen, &QAction::triggered, this,
            [this] { guarded(this, [this] { menContestKarteSpotsloeschenClick(); }); });
    btnDXSpot->OnClick = [this] { guarded(this, [this] { btnDXSpotClick(); }); };
    btnMonitor->OnClick = [this] { guarded(this, [this] { btnMonitorClick(); }); };
    btndxalarm->OnClick = [this] { guarded(this, [this] { btndxalarmClick(); }); };
    btnTX->OnClick = [this] { guarded(this, [this] { btnTXClick(); }); };
    connect(menClusterDXSpots, &QAction::triggered, this, [this] { guarded(this, [this] { btnDXSpotClick(); }); });
    connect(menClusterMonitor, &QAction::triggered, this, [this] { guarded(this, [this] { btnMonitorClick(); }); });
    connect(menClusterAlarm, &QAction::triggered, this, [this] { guarded(this, [this] { btndxalarmClick(); }); });
    // The key is passed by reference through both calls, so a handler that sets it to 0 changes
    // the caller's key.
    eclustertext->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) {
        guarded(this, [&] { eclustertextKeyDown(s, k, m); });
    };
    // Wired only if the control really is a check box. The clicked signal answers the user's
    // click, not a state set by the program.
    if (auto* r = qobject_cast<QCheckBox*>(radioDXAlarm))
        connect(r, &QCheckBox::clicked, this, [this] { guarded(this, [this] { radioDXAlarmClick(); }); });
    connect(TimerHintClustershape, &QTimer::timeout, this,
            [this] { guarded(this, [this] { TimerHintClustershapeTimer(); }); });
}

// --- Evaluation ----------------------------------------------------------------------------

void TContestLogStd::btnauswertungaClick(QObject* Sender)
{
    (void)Sender;
    // The contest type picks the evaluation: P and 5 take the party one, W the WAG one. For other
    // types the button does nothing.
    const char16_t typ = GetTyp();
    if (typ == u'P' || typ == u'5') {
        TdbContest* kopfTab = KopfTabelle();
        if (!kopfTab || !sitzung().dbContestTempIntern())
            return;
        // The hook may be unset. Then a trace line is written and the click ends without a message
        // to the user.
        const PartyAuswertungHaken& haken = partyAuswertung();
        if (!haken) {
            stationTrace(QStringLiteral("TContestLogStd.btnauswertungaClick: keine Party-Auswertung"), 0);
            return;
        }
        // The header is read into a local copy, of which the hook gets just the start date,
        // together with the session's internal table.
        TContestKopf kopf{};
        kopfTab->getRecKopf(kopf);
        haken(kopf.DatumVon, *sitzung().dbContestTempIntern());
    } else if (typ == u'W') {
        // This evaluation works on the header and its supplement, so both tables must be there
        // before the hook is looked up.
        TdbContest* kopfTab = KopfTabelle();
        TdbContest* zusTab = KopfZusTabelle();
        if (!kopfTab || !zusTab)
            return;
        const WagAuswertungHaken& haken = wagAuswertung();
        if (!haken) {
            stationTrace(QStringLiteral("TContestLogStd.btnauswertungaClick: keine WAG-Auswertung"), 0);
            return;
        }
        haken(*kopfTab, *zusTab);
        // Reached only after the hook has run; a missing table or hook has already left the
        // method.
        btnCleara1Click(nullptr);
    }
}

// --- QSL flag, map buttons, default buttons, help ---------------------------------------------

void TContestLogStd::lQSLsClick()
{
    QString caption;
    // The class name is required: inside this method the bare name would mean the window's own
    // lQSLsClick. The caption starts empty and is filled by the call.
    TContLogAlle::lQSLsClick(aktqsls, caption);
    lQSLs->setText(caption);
    // The label is fitted to the new text, so its clickable area follows the caption's length.
    lQSLs->adjustSize();
}

void TContestLogStd::btnkartea1Click(QObject* Sender)
{
    (void)Sender;
    // The focus can be nowhere or in another window. isAncestorOf accepts only a control inside
    // this window, so a foreign field is not handed to wagPost_Edit.
    if (QWidget* fokus = QApplication::focusWidget(); fokus && isAncestorOf(fokus))
        wagPost_Edit(fokus);
}

void TContestLogStd::btndefaultClick(QObject* Sender)
{
    (void)Sender;
    // Enter passed on may come back here when the focused field does not
    // take it; it is passed on once.
    static bool laeuft = false;
    // The flag is static and so shared by all default buttons. A nested call returns here, which
    // ends the circle of Enter coming back to the default button.
    if (laeuft)
        return;
    laeuft = true;
    // The destructor clears the flag on every way out, exceptions included. Otherwise one failure
    // would leave Enter without effect until the program is restarted.
    struct Ende {
        ~Ende() { laeuft = false; }
    } ende;
    TContLogFenster::btnDefaultClick_(this);
}

// --- Menu label, maker's label and button ------------------------------------------------------

void TContestLogStd::MenueBeendenMouseMove(QObject* Sender)
{
    // The namespace is spelled out because this method hides the free function of the same name. A
    // null Sender stays null through the cast; the filter passes it when the mouse leaves the
    // label.
    melvok::MenueBeendenMouseMove(qobject_cast<QLabel*>(Sender), this);
}

void TContestLogStd::lCopyrightMouseMove()
{
    // Moves arrive in quick succession, so a font that is already underlined is left alone rather
    // than set again.
    QFont f = lCopyright->font();
    if (f.underline())
        return;
    f.setUnderline(true);
    setzeEigeneSchrift(lCopyright, f);
}

void TContestLogStd::Image2MouseMove()
{
    // Counterpart of lCopyrightMouseMove, called when the mouse leaves the label; it too changes
    // the font only when there is something to undo.
    QFont f = lCopyright->font();
    if (!f.underline())
        return;
    f.setUnderline(false);
    setzeEigeneSchrift(lCopyright, f);
}

void TContestLogStd::lCopyrightClick()
{
    if (oContestFkt)
        oContestFkt->AufrufInternet();
}

void TContestLogStd::btnweitereClick()
{
    if (oContestFkt)
        oContestFkt->InfoFensterProgramme();
}

// A click on the caption is treated as entering the log list, with the label as the sender.
void TContestLogStd::lContestCaptionClick() { BrowLogbuchEnter(lContestCaption); }

void TContestLogStd::rqslsClick()
{
    // The remembered control may be null, hidden or disabled; then the focus stays where it is.
    if (qslvorcontrol && qslvorcontrol->isEnabled() && qslvorcontrol->isVisible())
        qslvorcontrol->setFocus(Qt::OtherFocusReason);
}

// Goes through the normal close event and so through FormCloseQuery, which stores the log's
// totals. Hiding or deleting the window here would bypass that path.
void TContestLogStd::btnbeendenaClick() { close(); }

void TContestLogStd::TimerHintClustershapeTimer()
{
    // Stopped first, so the hint is hidden once per start even if the timer is a repeating one.
    TimerHintClustershape->stop();
    panelHintClustershape->hide();
}

// --- Frequency scan, MUF and propagation pages --------------------------------------------------

void TContestLogStd::imgfreqscanClick()
{
    // Switched before the text is chosen, so the message describes the new state.
    freqscan = !freqscan;
    const QString text =
        freqscan ? QStringLiteral("Die Frequenz-Scan-Funktion wurde eingeschaltet.\n"
                                  "Tasten Pfeil hoch/runter: Frequenzänderung um 100 Hz\n"
                                  "Tasten Ctrl + Pfeil hoch/runter: Frequenzänderung um 1 kHz\n"
                                  "Ausschalten über gleiches Symbol. Zurück zur Ursprungs-Freq. mit ESC.")
                 : QStringLiteral("Die Frequenz-Scan-Funktion wurde ausgeschaltet.");
    if (oMessages)
        (void)oMessages->hpWeiter(QStringLiteral("Frequenz-Scan"), QStringLiteral("TRX-Frequenz ändern"), text, false);
    // Runs after the message, which may have taken the focus, and for switching off as well as on.
    // A hidden or disabled field is skipped.
    if (eFreq->isVisible() && eFreq->isEnabled())
        eFreq->setFocus(Qt::OtherFocusReason);
}

namespace {

// An outside page in the default browser; an empty address opens nothing.
void stationSeite(const QString& adresse)
{
    // Blanks alone count as empty, and blanks around an address are cut before it is handed over.
    if (!adresse.trimmed().isEmpty() && oWebSS)
        oWebSS->Go2Internet(adresse.trimmed());
}

} // namespace

void TContestLogStd::lBtnMUFClick()
{
    // The address is read from the settings at the click, so a changed one counts without
    // rebuilding the window. The two propagation handlers below work alike.
    if (oSetups)
        stationSeite(oSetups->getContest()->MufAdresse);
}

void TContestLogStd::lbtnvocapClick()
{
    if (oSetups)
        stationSeite(oSetups->getContest()->Propagation1Adresse);
}

void TContestLogStd::btnPropagation2aClick()
{
    if (oSetups)
        stationSeite(oSetups->getContest()->Propagation2Adresse);
}

// --- Map spots ------------------------------------------------------------------------------------

void TContestLogStd::menContestKarteSpots15minClick()
{
    if (!oSetups)
        return;
    // Works on a copy and hands the whole record back, so the other contest settings are stored
    // unchanged.
    ToSetupContest c = *oSetups->getContest();
    c.KarteSpots15min = !c.KarteSpots15min;
    // The two choices exclude each other, but both may be off. With "dauerhaft" on, a click here
    // gives 15 min on and the other off; a second click leaves both off.
    if (c.KarteSpots15min)
        c.KarteSpotsImmer = false;
    oSetups->setContest(c);
    // Both marks are set from the stored values: Qt has toggled the clicked entry by itself, but
    // not the other one.
    menContestKarteSpots15min->setChecked(c.KarteSpots15min);
    menContestKarteSpotsImmer->setChecked(c.KarteSpotsImmer);
}

void TContestLogStd::menContestKarteSpotsImmerClick()
{
    if (!oSetups)
        return;
    ToSetupContest c = *oSetups->getContest();
    c.KarteSpotsImmer = !c.KarteSpotsImmer;
    // Mirror of the 15-minute handler: switching this on clears the other, switching it off leaves
    // the other as it is.
    if (c.KarteSpotsImmer)
        c.KarteSpots15min = false;
    oSetups->setContest(c);
    menContestKarteSpots15min->setChecked(c.KarteSpots15min);
    menContestKarteSpotsImmer->setChecked(c.KarteSpotsImmer);
}

void TContestLogStd::menContestKarteSpotsloeschenClick()
{
    if (!oSetups)
        return;
    // Stored once with both off, then as they were: a signal to clear the
    // spots, with no lasting change.
    const ToSetupContest alt = *oSetups->getContest();
    ToSetupContest c = alt;
    c.KarteSpots15min = false;
    c.KarteSpotsImmer = false;
    oSetups->setContest(c);
    // Must come last, since it brings the user's choice back. alt is a copy and is not touched by
    // the first storing. The menu's check marks need no update, as the settings end as they began.
    oSetups->setContest(alt);
}

// --- DX-spot panel -----------------------------------------------------------------------------------

void TContestLogStd::btnDXSpotClick()
{
    panelclustertext->hide();
    // Takes back the extra height btnTXClick gave for the text row; the 1 is added on top of the
    // check box's height in both places.
    PanelUnten->resize(PanelUnten->width(), radioDXAlarm->height() + 1);
    menClusterDXSpots->setChecked(true);
    menClusterMonitor->setChecked(false);
    menClusterAlarm->setChecked(false);
    // Sets all four, not just the clicked one, because the call may also come from the menu, where
    // no button has changed.
    for (ThpBitBtn* b : {btnDXSpot, btnMonitor, btndxalarm, btnTX})
        b->setChecked(b == btnDXSpot);
}

void TContestLogStd::btndxalarmClick()
{
    // Same steps as for the DX spots, with the alarm entry and button as the chosen ones.
    panelclustertext->hide();
    PanelUnten->resize(PanelUnten->width(), radioDXAlarm->height() + 1);
    menClusterAlarm->setChecked(true);
    menClusterDXSpots->setChecked(false);
    menClusterMonitor->setChecked(false);
    for (ThpBitBtn* b : {btnDXSpot, btnMonitor, btndxalarm, btnTX})
        b->setChecked(b == btndxalarm);
}

void TContestLogStd::btnMonitorClick()
{
    panelclustertext->hide();
    menClusterMonitor->setChecked(true);
    menClusterDXSpots->setChecked(false);
    menClusterAlarm->setChecked(false);
    for (ThpBitBtn* b : {btnDXSpot, btnMonitor, btndxalarm, btnTX})
        b->setChecked(b == btnMonitor);
}

void TContestLogStd::btnTXClick()
{
    panelclustertext->show();
    // Showing the row is not enough: isVisible is true only when all parents show too. In a hidden
    // panel the focus is left alone.
    if (eclustertext->isVisible())
        eclustertext->setFocus(Qt::OtherFocusReason);
    panelclustertext->move(panelclustertext->x(), radioDXAlarm->height());
    // Height of the check box plus the text row plus 1. With the row's built height of 24, a check
    // box of 20 gives 45, against 21 without the row.
    PanelUnten->resize(PanelUnten->width(), radioDXAlarm->height() + panelclustertext->height() + 1);
    for (ThpBitBtn* b : {btnDXSpot, btnMonitor, btndxalarm, btnTX})
        b->setChecked(b == btnTX);
}

void TContestLogStd::eclustertextKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    (void)Sender;
    // Takes Escape alone. The keypad flag is masked out first, so it does not count as a modifier,
    // while Shift, Ctrl or Alt with Escape leaves the key to others.
    if (Key != Qt::Key_Escape || (Shift & ~Qt::KeypadModifier) != Qt::NoModifier)
        return;
    // Marks the key as used for the caller, which sees the change through the reference.
    Key = 0;
    eclustertext->SetValue(QStringLiteral("ESC "));
    // Puts the cursor behind the text just set, at position 4 for "ESC ", so typing goes on after
    // the blank.
    eclustertext->setCursorPosition(int(eclustertext->text().size()));
}

} // namespace melvok
