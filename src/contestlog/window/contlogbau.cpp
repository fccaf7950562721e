// The log window's components as the window is designed: the content
// panel with the left column (menu label, score panel, buttons), the entry
// area (button bars, entry panel) and the log area (log list, lower button
// row, the side panels that stay hidden), the pick lists, the field-
// selection menu and the timers. The entry form's layout per contest then
// places and shows what the contest needs.
#include "contestlog/window/contlogstd.h"

#include "contestlog/window/kuerzellabel.h"
#include "ui/browser/hpbrow.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpdatum.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/hppanel.h"
#include "ui/controls/splitview.h"
#include "ui/forms/formbauer.h"

#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScrollArea>
#include <QTimer>

namespace melvok {

namespace {

// The 10 by 10 rectangle is only a starting size; adjustSize at the end fits the label to its
// caption. A label made with an empty caption therefore starts tiny, and whoever sets its text
// later has to size it again, because a QLabel outside a Qt layout does not grow by itself.
QLabel* contlogLabel(ThpForm* f, QWidget* p, const char* name, const QString& caption, int x, int y)
{
    auto* l = erzeugeKomponente<QLabel>(f, p, QString::fromLatin1(name), QRect(x, y, 10, 10));
    // Set before the caption, so that Qt does not guess the format: a text that happens to look
    // like HTML is shown literally.
    l->setTextFormat(Qt::PlainText);
    l->setText(caption);
    l->adjustSize();
    return l;
}

// The rectangle is the designed position; the alignment says which edge of the parent the panel
// belongs to, or alNone if it is placed by coordinates alone.
ThpPanel* contlogPanel(ThpForm* f, QWidget* p, const char* name, const QRect& r, TAlign a)
{
    auto* panel = erzeugeKomponente<ThpPanel>(f, p, QString::fromLatin1(name), r, a);
    panel->BevelOuter = bvNone;
    return panel;
}

// The owner becomes the Qt parent and deletes the timer with itself. With an set, the timer starts
// at once, but its timeout can arrive only when control gets back to an event loop, not in the
// middle of the building. The helper makes no connection to a handler.
QTimer* contlogTimer(QObject* owner, const char* name, int ms, bool an)
{
    auto* t = new QTimer(owner);
    t->setObjectName(QString::fromLatin1(name));
    t->setInterval(ms);
    if (an)
        t->start();
    return t;
}

} // namespace

// Parents are created before their children, and each helper runs only after the panel it fills
// exists: baueAuswertung needs panelauswertung, baueButtonleisten needs panelButtonsa and
// panelButtonsb, baueEingabe needs panelEingabe. Moving a helper call above its panel would hand
// an unset pointer to the components as parent.
void TContestLogStd::baueKomponenten()
{
    setObjectName(QStringLiteral("ContestLogStd"));
    setWindowTitle(QStringLiteral("Contest"));
    // setWindowFlags replaces the whole set of flags, so every wanted title-bar button has to be
    // listed. Qt also hides a visible window when its flags change, which is why this belongs
    // before the first show.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    // Arial 8 as designed; the layout engine's font pass gives the window
    // the configured size.
    setzeEigeneSchrift(this, QFont(QStringLiteral("Arial"), 8));
    // The designed coordinates below add up to this size: 190 for the left column and 1228 for the
    // content panel give 1418, and 303 for the entry area and 515 for the log area give 818. A
    // change here has to be carried through those rectangles.
    setzeClientGroesse(this, 1418, 818);
    setMinimumSize(640, 480);

    auto* f = this;
    pFormContlogStd = erzeugeKomponente<ThpPaintPanel>(f, nullptr, QStringLiteral("pFormContlogStd"),
                                                       QRect(0, 0, 1418, 818), alClient);
    pFormContlogStd->BevelOuter = bvNone;

    // Left column: menu label, score panel, buttons at the foot.
    panellinks = contlogPanel(f, pFormContlogStd, "panellinks", QRect(0, 0, 190, 818), alLeft);
    MenueBeenden = erzeugeKomponente<QLabel>(f, panellinks, QStringLiteral("MenueBeenden"), QRect(0, 0, 190, 28), alTop);
    MenueBeenden->setText(QStringLiteral("    Contest beenden  "));
    // 100 lies outside both tag classes used in baueEingabe, the captions below 97 and the value
    // labels at 97.
    setTag(MenueBeenden, 100);
    panelauswertung = contlogPanel(f, panellinks, "panelauswertung", QRect(0, 28, 190, 500), alTop);
    baueAuswertung();
    btnweitere = erzeugeKomponente<ThpBitBtn>(f, panellinks, QStringLiteral("btnweitere"), QRect(0, 790, 190, 28), alBottom);
    btnweitere->setText(QStringLiteral("weitere AFU-Programme"));
    btnweitere->hide();
    lCopyright = erzeugeKomponente<QLabel>(f, panellinks, QStringLiteral("lCopyright"), QRect(0, 756, 190, 34), alBottom);
    lCopyright->setAlignment(Qt::AlignCenter);
    // The column is only 190 wide, so a longer notice has to break into lines.
    lCopyright->setWordWrap(true);
    btnadifimport = erzeugeKomponente<ThpBitBtn>(f, panellinks, QStringLiteral("btnadifimport"), QRect(0, 742, 190, 28), alBottom);
    btnadifimport->setText(QStringLiteral("Import von ADIF-Dateien"));
    btnLDKDiplom = erzeugeKomponente<ThpBitBtn>(f, panellinks, QStringLiteral("btnLDKDiplom"), QRect(0, 714, 190, 28), alBottom);
    btnLDKDiplom->setText(QStringLiteral("LDK-Diplom"));
    btnLDKDiplom->hide();

    // The right evaluation column (hidden in the classic layout).
    panelrechts = contlogPanel(f, pFormContlogStd, "panelrechts", QRect(1218, 0, 200, 818), alRight);
    panelrechts->hide();
    splitterrechts = erzeugeKomponente<ThpSplitter>(f, pFormContlogStd, QStringLiteral("splitterrechts"),
                                                    QRect(1214, 0, 4, 818), alRight);
    // The splitter is hidden along with its panel; code that shows the right column has to show
    // both, or the column cannot be resized. By design the splitter sits directly left of the
    // panel: 1214 + 4 = 1218.
    splitterrechts->hide();
    panelrechtsauswertung = contlogPanel(f, panelrechts, "panelrechtsauswertung", QRect(0, 30, 200, 300), alTop);
    panelrechtsmulties = contlogPanel(f, panelrechts, "panelrechtsmulties", QRect(0, 330, 200, 300), alClient);

    // Content panel: entry area on top, log area below.
    panelContLog = contlogPanel(f, pFormContlogStd, "panelContLog", QRect(190, 0, 1228, 818), alClient);
    // The height of 303 covers one button bar of 48 and the entry panel of 255. The second bar
    // starts at 48 like the entry panel, and panelButtonsC starts at 303, so neither is counted; a
    // layout that shows them needs a taller panel.
    panelObenUntergrund = contlogPanel(f, panelContLog, "panelObenUntergrund", QRect(0, 0, 1228, 303), alTop);
    panelButtonsa = contlogPanel(f, panelObenUntergrund, "panelButtonsa", QRect(0, 0, 1228, 48), alTop);
    panelButtonsb = contlogPanel(f, panelObenUntergrund, "panelButtonsb", QRect(0, 48, 1228, 48), alTop);
    panelButtonsC = contlogPanel(f, panelObenUntergrund, "panelButtonsC", QRect(0, 303, 1228, 30), alBottom);
    panelEingabe = contlogPanel(f, panelObenUntergrund, "panelEingabe", QRect(0, 48, 1228, 255), alBottom);
    baueButtonleisten();
    baueEingabe();

    panelLog = contlogPanel(f, panelContLog, "panelLog", QRect(0, 303, 1228, 515), alClient);
    PanelUnten = contlogPanel(f, panelLog, "PanelUnten", QRect(0, 485, 1228, 30), alBottom);
    // The three buttons stand 118 apart, at 1, 119 and 237: a width of 110 and a gap of 8. The
    // keys in brackets are caption text only and set up no shortcut here.
    btnAendern = erzeugeKomponente<ThpBitBtn>(f, PanelUnten, QStringLiteral("btnAendern"), QRect(1, 3, 110, 24));
    btnAendern->setText(QStringLiteral("Ändern [ET]"));
    btnLoeschen = erzeugeKomponente<ThpBitBtn>(f, PanelUnten, QStringLiteral("btnLoeschen"), QRect(119, 3, 110, 24));
    btnLoeschen->setText(QStringLiteral("Löschen [Entf]"));
    btnBandliste = erzeugeKomponente<ThpBitBtn>(f, PanelUnten, QStringLiteral("btnBandliste"), QRect(237, 3, 110, 24));
    btnBandliste->setText(QStringLiteral("Bandlog [F3]"));
    // The side panels are laid out from the right edge inwards, each with a splitter of 4 on its
    // left: 1028 + 200 = 1228, then 824 + 200 = 1024, then 620 + 200 = 820. The last splitter
    // starts at 616, which is the designed width left for the log list.
    panelCluster = contlogPanel(f, panelLog, "panelCluster", QRect(1028, 0, 200, 485), alRight);
    SplitterDXAlarm = erzeugeKomponente<ThpSplitter>(f, panelLog, QStringLiteral("SplitterDXAlarm"), QRect(1024, 0, 4, 485), alRight);
    paneluntenrechtsKarte = contlogPanel(f, panelLog, "paneluntenrechtsKarte", QRect(824, 0, 200, 485), alRight);
    SplitterKarte = erzeugeKomponente<ThpSplitter>(f, panelLog, QStringLiteral("SplitterKarte"), QRect(820, 0, 4, 485), alRight);
    paneluntenrechtsStat = contlogPanel(f, panelLog, "paneluntenrechtsStat", QRect(620, 0, 200, 485), alRight);
    SplitterStatistik = erzeugeKomponente<ThpSplitter>(f, panelLog, QStringLiteral("SplitterStatistik"), QRect(616, 0, 4, 485), alRight);
    // The list type is spelled out because panels and splitters are different classes, and a bare
    // braced list could not find a common type. Each splitter is hidden with its panel, so no
    // loose drag bars remain.
    for (QWidget* w : std::initializer_list<QWidget*>{panelCluster, SplitterDXAlarm, paneluntenrechtsKarte, SplitterKarte,
                                                      paneluntenrechtsStat, SplitterStatistik})
        w->hide();
    panellogbuch = contlogPanel(f, panelLog, "panellogbuch", QRect(0, 0, 616, 485), alClient);
    BrowLogbuch = erzeugeKomponente<ThpBrow>(f, panellogbuch, QStringLiteral("BrowLogbuch"), QRect(0, 0, 616, 485), alClient);

    // Pick lists of band and mode (shown by the band and mode commands).
    listband = erzeugeKomponente<QListWidget>(f, panelEingabe, QStringLiteral("listband"), QRect(456, 40, 120, 150));
    listband->hide();
    listmode = erzeugeKomponente<QListWidget>(f, panelEingabe, QStringLiteral("listmode"), QRect(584, 40, 120, 150));
    listmode->hide();
    // This is a QCheckBox despite its name, so it toggles on its own and belongs to no exclusive
    // group.
    radioDXAlarm = erzeugeKomponente<QCheckBox>(f, panelLog, QStringLiteral("radioDXAlarm"), QRect(0, 0, 10, 10));
    radioDXAlarm->hide();

    // The field-selection menu: no control opens it.
    MenueFeldauswahl = new QMenu(this);
    MenueFeldauswahl->setObjectName(QStringLiteral("MenueFeldauswahl"));
    // Each action is owned by the menu, and the order of the calls is the order of the entries.
    // The object name is set in addition to the text, so an action can be found without relying on
    // its caption.
    auto eintrag = [&](const char* name, const QString& text) {
        QAction* a = MenueFeldauswahl->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    menueFeldauswahlLive = eintrag("menueFeldauswahlLive", QStringLiteral("Live-Eingabe"));
    menueFeldauswahlNachtrag = eintrag("menueFeldauswahlNachtrag", QStringLiteral("Nachtrag von QSOs"));
    menueFeldauswahlManuell = eintrag("menueFeldauswahlManuell", QStringLiteral("Meine Voreinstellungen"));
    N4 = MenueFeldauswahl->addSeparator();
    N4->setObjectName(QStringLiteral("N4"));
    menueFeldauswahlNeu = eintrag("menueFeldauswahlNeu", QStringLiteral("neue Ansicht"));
    menueFeldauswahlKlassisch = eintrag("menueFeldauswahlKlassisch", QStringLiteral("klassische Ansicht (XV6)"));
    // The two view entries are in no QActionGroup, so Qt does not clear one when the other is
    // checked. Both start unchecked, and code that switches the view has to set both marks.
    menueFeldauswahlNeu->setCheckable(true);
    menueFeldauswahlKlassisch->setCheckable(true);

    // Timers of the window.
    timerzeit = contlogTimer(this, "timerzeit", 1000, true);
    TimerCAT = contlogTimer(this, "TimerCAT", 1000, false);
    TimerCATUeberwachung = contlogTimer(this, "TimerCATUeberwachung", 200, true);
    timeranordnen = contlogTimer(this, "timeranordnen", 2000, false);
    // A single-shot timer fires once per start. Calling start again while it is pending begins the
    // 2000 ms anew, so a burst of requests ends in one timeout.
    timeranordnen->setSingleShot(true);
    TimerMultiInScrollboxsichtbar = contlogTimer(this, "TimerMultiInScrollboxsichtbar", 500, false);
    TimerMultiInScrollboxsichtbar->setSingleShot(true);
    // This timer and the four below are created stopped and stay repeating: once started, they
    // fire at their interval until something stops them. A handler meant to run once has to stop
    // its timer itself.
    TimerImportBeiShow = contlogTimer(this, "TimerImportBeiShow", 1000, false);
    TimerCallChange = contlogTimer(this, "TimerCallChange", 200, false);
    TimerUpdatealles = contlogTimer(this, "TimerUpdatealles", 250, false);
    TimerShowDXAlarm = contlogTimer(this, "TimerShowDXAlarm", 200, false);
    TimerHintClustershape = contlogTimer(this, "TimerHintClustershape", 10000, false);
    // Runs last, when the panels, fields, menu and timers above are already set.
    baueStation();
}

// Fills the two bars from one table, so that each button in bar a has a twin with the same caption
// in bar b, then adds the parts at the right edge. Only btnbeendena and lContestCaption exist in
// bar a alone.
void TContestLogStd::baueButtonleisten()
{
    auto* f = this;
    // The buttons of a bar stand left to right; their width follows the
    // caption (the layout gives them the configured font later).
    auto knopf = [&](ThpPanel* bar, const char* name, const QString& text) {
        // The 48 matches the height of the bar, while the 60 is only a starting width. All
        // rectangles begin at x 0, so the place of a button has to come from the order of
        // creation.
        auto* b = erzeugeKomponente<ThpBitBtn>(f, bar, QString::fromLatin1(name), QRect(0, 0, 60, 48), alLeft);
        b->setText(text);
        return b;
    };
    // Pointers to members, not to buttons, keep the table independent of one window: it can be
    // static and shared, and the loop applies it to the current object through this.
    struct Knopf {
        ThpBitBtn* TContestLogStd::*a;
        ThpBitBtn* TContestLogStd::*b;
        const char* nameA;
        const char* nameB;
        const char* text;
    };
    // The order of the rows is the order in the bar, and a new button pair needs one row here and
    // two members. The object names repeat the member names letter for letter, including uneven
    // pairs such as btnmufa and btnMUFb; Qt compares object names with regard to case.
    static const Knopf knoepfe[] = {
        {&TContestLogStd::btnCleara1, &TContestLogStd::btnClearb1, "btnCleara1", "btnClearb1", "Leer"},
        {&TContestLogStd::btnBanda1, &TContestLogStd::btnBandb1, "btnBanda1", "btnBandb1", "Band"},
        {&TContestLogStd::btnBanda2, &TContestLogStd::btnBandb2, "btnBanda2", "btnBandb2", "Band"},
        {&TContestLogStd::btnModea1, &TContestLogStd::btnModeb1, "btnModea1", "btnModeb1", "Mode"},
        {&TContestLogStd::btnCallsuchea1, &TContestLogStd::btnCallsucheb1, "btnCallsuchea1", "btnCallsucheb1", "Suche"},
        {&TContestLogStd::btnKorrektura, &TContestLogStd::btnKorrekturb, "btnKorrektura", "btnKorrekturb", "Korrektur"},
        {&TContestLogStd::btnNotiza1, &TContestLogStd::btnNotizb1, "btnNotiza1", "btnNotizb1", "Notiz"},
        {&TContestLogStd::btnNameqtha, &TContestLogStd::btnNameqthb, "btnNameqtha", "btnNameqthb", "Name/QTH"},
        {&TContestLogStd::btnListea1, &TContestLogStd::btnListeb1, "btnListea1", "btnListeb1", "Log"},
        {&TContestLogStd::btnListea2, &TContestLogStd::btnListeb2, "btnListea2", "btnListeb2", "Log"},
        {&TContestLogStd::btnkeyinga, &TContestLogStd::btnkeyingb, "btnkeyinga", "btnkeyingb", "CW"},
        {&TContestLogStd::btnkartea1, &TContestLogStd::btnkarteb1, "btnkartea1", "btnkarteb1", "Karte"},
        {&TContestLogStd::btnkartea2, &TContestLogStd::btnkarteb2, "btnkartea2", "btnkarteb2", "Karte"},
        {&TContestLogStd::btnauswertunga, &TContestLogStd::btnauswertungb, "btnauswertunga", "btnauswertungb", "Auswertung"},
        {&TContestLogStd::btnmufa, &TContestLogStd::btnMUFb, "btnmufa", "btnMUFb", "MUF"},
        {&TContestLogStd::btnPropagation1a, &TContestLogStd::btnPropagation1b, "btnPropagation1a", "btnPropagation1b", "Ausbreitung"},
        {&TContestLogStd::btnPropagation2a, &TContestLogStd::btnPropagation2b, "btnPropagation2a", "btnPropagation2b", "Ausbreitung"},
        {&TContestLogStd::btnHilfea, &TContestLogStd::btnHilfeb, "btnHilfea", "btnHilfeb", "Hilfe"},
    };
    // For the first row, btnCleara1 receives a new button in panelButtonsa and btnClearb1 one in
    // panelButtonsb, both with the caption "Leer".
    for (const Knopf& k : knoepfe) {
        this->*k.a = knopf(panelButtonsa, k.nameA, QString::fromUtf8(k.text));
        this->*k.b = knopf(panelButtonsb, k.nameB, QString::fromUtf8(k.text));
    }
    // Five of the 18 buttons of each bar start hidden, which leaves 13. Of Band and Log one button
    // per bar stays visible, while both Karte buttons and Auswertung disappear. They exist all the
    // same, so a layout can show them without creating anything.
    for (ThpBitBtn* b : {btnBanda2, btnBandb2, btnListea2, btnListeb2, btnkartea1, btnkartea2, btnkarteb1, btnkarteb2,
                         btnauswertunga, btnauswertungb})
        b->hide();
    btnbeendena = erzeugeKomponente<ThpBitBtn>(f, panelButtonsa, QStringLiteral("btnbeendena"), QRect(0, 0, 80, 48), alRight);
    btnbeendena->setText(QStringLiteral("Beenden"));

    // Font-size buttons and the own-call lettering at the right of each bar.
    auto schriftPanel = [&](ThpPanel* bar, const char* name) {
        auto* p = contlogPanel(f, bar, name, QRect(0, 0, 90, 48), alRight);
        p->hide();
        return p;
    };
    panelSchriftgroessea = schriftPanel(panelButtonsa, "panelSchriftgroessea");
    panelSchriftgroesseb = schriftPanel(panelButtonsb, "panelSchriftgroesseb");
    // Three buttons of 28 at x 0, 30 and 60 end at 88 and so fit the panel width of 90; y 10
    // centres them in the height of 48.
    auto schriftKnopf = [&](ThpPanel* p, const char* name, const char* text, int x) {
        auto* b = erzeugeKomponente<ThpBitBtn>(f, p, QString::fromLatin1(name), QRect(x, 10, 28, 28));
        b->setText(QString::fromUtf8(text));
        return b;
    };
    btnSchriftkleina = schriftKnopf(panelSchriftgroessea, "btnSchriftkleina", "A-", 0);
    btnSchriftgrossa = schriftKnopf(panelSchriftgroessea, "btnSchriftgrossa", "A+", 30);
    btnSchrifteinstellunga = schriftKnopf(panelSchriftgroessea, "btnSchrifteinstellunga", "...", 60);
    btnSchriftkleinb = schriftKnopf(panelSchriftgroesseb, "btnSchriftkleinb", "A-", 0);
    btnSchriftgrossb = schriftKnopf(panelSchriftgroesseb, "btnSchriftgrossb", "A+", 30);
    btnSchrifteinstellungb = schriftKnopf(panelSchriftgroesseb, "btnSchrifteinstellungb", "...", 60);

    panelGlobCalla = contlogPanel(f, panelButtonsa, "panelGlobCalla", QRect(0, 0, 150, 48), alRight);
    panelglobcallb = contlogPanel(f, panelButtonsb, "panelglobcallb", QRect(0, 0, 150, 48), alRight);
    // The three labels of a bar are shifted by one pixel each, right and down. Given the same
    // text, they read as one lettering with depth, with the third on top because it is created
    // last. All three therefore need the same text and size.
    lglobcall1a = contlogLabel(f, panelGlobCalla, "lglobcall1a", QString(), 4, 2);
    lglobcall2a = contlogLabel(f, panelGlobCalla, "lglobcall2a", QString(), 5, 3);
    lglobcall3a = contlogLabel(f, panelGlobCalla, "lglobcall3a", QString(), 6, 4);
    lglobcall1b = contlogLabel(f, panelglobcallb, "lglobcall1b", QString(), 4, 2);
    lglobcall2b = contlogLabel(f, panelglobcallb, "lglobcall2b", QString(), 5, 3);
    lglobcall3b = contlogLabel(f, panelglobcallb, "lglobcall3b", QString(), 6, 4);
    QFont gross(QStringLiteral("Arial"), 20);
    gross.setBold(true);
    for (QLabel* l : {lglobcall1a, lglobcall2a, lglobcall3a, lglobcall1b, lglobcall2b, lglobcall3b}) {
        // 9999 is neither a caption tag below 97 nor the value tag 97, so code that picks labels
        // by those tags passes over the lettering.
        setTag(l, 9999);
        setzeEigeneSchrift(l, gross);
    }
    lContestCaption = contlogLabel(f, panelGlobCalla, "lContestCaption", QStringLiteral("Contest-Logbuch"), 4, 34);
    setTag(lContestCaption, 9999);
}

// Creates the fields and labels of the entry panel, most of them at position 0,0, since the layout
// places them later. What is settled here is tag, length, letter case, tab order and starting
// visibility. The fields come before the captions, because cap takes a field as the target of its
// focus.
void TContestLogStd::baueEingabe()
{
    auto* f = this;
    ThpPanel* p = panelEingabe;
    auto edit = [&](const char* name, int t, int laenge, bool gross, int tab) {
        auto* e = erzeugeKomponente<ThpEdit>(f, p, QString::fromLatin1(name), QRect(0, 0, 80, 21));
        setTag(e, t);
        // A length of 0 means that the field gets no limit of its own; passed on to setMaxLength,
        // it would be a limit of zero characters.
        if (laenge > 0)
            e->setMaxLength(laenge);
        if (gross)
            e->SetCharCase(ecUpperCase);
        setzeTabOrder(e, tab);
        return e;
    };
    // The second argument is a tag, not a unique key: eRSTs2 to eRSTs4 share 3, while eRSTr2 to
    // eRSTr4, eCall2 and emode share 6, and eFreq and ezeitT share 8. Code that needs one
    // particular field has to use its pointer or name.
    eCall = edit("eCall", 1, 14, true, 0);
    eRSTs1 = edit("eRSTs1", 2, 3, true, 1);
    eRSTs2 = edit("eRSTs2", 3, 0, true, 2);
    eRSTs3 = edit("eRSTs3", 3, 0, true, 3);
    eRSTs4 = edit("eRSTs4", 3, 0, true, 4);
    eRSTr1 = edit("eRSTr1", 5, 3, true, 5);
    eRSTr2 = edit("eRSTr2", 6, 0, true, 6);
    eRSTr3 = edit("eRSTr3", 6, 0, true, 7);
    eRSTr4 = edit("eRSTr4", 6, 0, true, 8);
    eCall2 = edit("eCall2", 6, 14, true, 9);
    eFreq = edit("eFreq", 8, 10, true, 10);
    // Name and QTH are the two fields that keep the letter case as typed; the other fields made by
    // edit turn it into capitals.
    eName = edit("eName", 9, 0, false, 11);
    eQTH = edit("eQTH", 10, 0, false, 12);
    // The tab numbers have gaps from here on: 13, 15, 17 and 18 are not given out in this method.
    ezeitT = edit("ezeitT", 8, 14, true, 14);
    eDatumT = edit("eDatumT", 7, 10, true, 16);
    emode = edit("emode", 6, kModeLaenge, true, 19);
    // The frequency is a single-precision number in MHz, shown and written
    // back (by the call checks) to 100 Hz as in the correction dialog: the
    // precision a single-precision value holds on every band up to 1.3 GHz
    // without digits it does not have. (The default picture keeps two
    // decimals and would turn 3.535 into 3.54.)
    eFreq->SetDataType(dtSingle);
    // The mask has ten characters, five digits, the point and four decimals, which matches the
    // length of 10 given to eFreq above. Whoever widens one has to widen the other.
    eFreq->SetPictureMask(QStringLiteral("#####.####"));
    eDatumD = erzeugeKomponente<ThpDatum>(f, p, QStringLiteral("eDatumD"), QRect(0, 0, 80, 21));
    eZeitD = erzeugeKomponente<ThpDatum>(f, p, QStringLiteral("eZeitD"), QRect(0, 0, 80, 21));
    // The date and time exist in two forms. The text fields eDatumT and ezeitT start visible, and
    // these two start hidden.
    eDatumD->hide();
    eZeitD->hide();
    // Frequency, name and QTH show only when the contest or the Name/QTH
    // button asks for them.
    for (QWidget* w : std::initializer_list<QWidget*>{eFreq, eName, eQTH, eCall2})
        w->hide();

    // Captions (tag below 97) and value labels (tag 97).
    auto cap = [&](const char* name, const char* text, QWidget* fokus = nullptr) {
        QLabel* l = contlogLabel(f, p, name, QString::fromUtf8(text), 0, 0);
        if (fokus)
            l->setBuddy(fokus);
        return l;
    };
    // The label starts empty and sized for no text, so after a value is written it has to be sized
    // again or the text is cut off.
    auto wert = [&](const char* name) {
        QLabel* l = contlogLabel(f, p, name, QString(), 0, 0);
        setTag(l, 97);
        return l;
    };
    leCall = cap("leCall", "Call", eCall);
    leCall2 = cap("leCall2", "Call2", eCall2);
    lersts = cap("lersts", "RSTs", eRSTs1);
    lerstr = cap("lerstr", "RSTr", eRSTr1);
    leFreq = cap("leFreq", "Freq.", eFreq);
    leName = cap("leName", "Name", eName);
    leQTH = cap("leQTH", "QTH", eQTH);
    leMode1 = cap("leMode1", "Mode", emode);
    leMode2 = cap("leMode2", "F7");
    leBand1 = cap("leBand1", "Band");
    leBand2 = cap("leBand2", "F8");
    leDatum = cap("leDatum", "Datum", eDatumT);
    lezeit = cap("lezeit", "Zeit", ezeitT);
    leNummer = cap("leNummer", "QSO");
    // A buddy does not tie visibility, so the captions of the four hidden fields are hidden
    // separately. Code that shows one of these fields has to show its caption as well.
    for (QLabel* l : {leCall2, leFreq, leName, leQTH})
        l->hide();
    lRSTs1 = wert("lRSTs1");
    lRSTs2_ = wert("lRSTs2_");
    lrsts3_ = wert("lrsts3_");
    lrsts4_ = wert("lrsts4_");
    lRSTr1 = wert("lRSTr1");
    lRSTr2_ = wert("lRSTr2_");
    lrstr3 = wert("lrstr3");
    lrstr4 = wert("lrstr4");
    lMode = wert("lMode");
    lband = wert("lband");
    lDatum = wert("lDatum");
    lZeit = wert("lZeit");
    lNummer = wert("lNummer");
    // These six are empty but still made by cap, not wert: they head the exchange fields, so they
    // need the focus target and must not carry the value tag 97.
    lRSTr2Name = cap("lRSTr2Name", "", eRSTr2);
    lRSTr3Name = cap("lRSTr3Name", "", eRSTr3);
    lRSTr4Name = cap("lRSTr4Name", "", eRSTr4);
    lRSTs2Name_ = cap("lRSTs2Name_", "", eRSTs2);
    lrsts3Name_ = cap("lrsts3Name_", "", eRSTs3);
    lRSTs4Name_ = cap("lRSTs4Name_", "", eRSTs4);
    lRSTsName = cap("lRSTsName", "");
    lenter = cap("lenter", "");
    lebeam = cap("lebeam", "Beam");
    lbeam = wert("lbeam");
    leqrb = cap("leqrb", "km");
    lqrb = wert("lqrb");
    leDXCCland = cap("leDXCCland", "Land");
    lDXCCLand = wert("lDXCCLand");
    // Beam and distance show once a locator gives them.
    for (QLabel* l : {lebeam, leqrb, lqrb})
        l->hide();
    lqsopartner = cap("lqsopartner", "QSO-Partner");
    lcallname = wert("lcallname");
    // Its "&" marks Alt+Q, which the window handles.
    lQSLs = erzeugeKomponente<TKuerzelLabel>(f, p, QStringLiteral("lQSLs"), QRect(0, 0, 10, 10));
    lQSLs->setTextFormat(Qt::PlainText);
    lQSLs->setText(QStringLiteral("&QSL senden: nein"));
    lQSLs->adjustSize();
    lQSLs->setCursor(Qt::PointingHandCursor);
    shTrenner1 = erzeugeKomponente<QFrame>(f, p, QStringLiteral("shTrenner1"), QRect(0, 0, 600, 2));
    shTrenner1->setFrameShape(QFrame::HLine);
    shTrenner2 = erzeugeKomponente<QFrame>(f, p, QStringLiteral("shTrenner2"), QRect(0, 0, 600, 2));
    shTrenner2->setFrameShape(QFrame::HLine);
    // Both legends are text labels despite the prefix of their names. One exists per language and
    // neither is hidden here, so the choice between them falls to later code.
    imgLegende_deu = cap("imgLegende_deu", "neu / bereits vorhanden");
    imgLegende_eng = cap("imgLegende_eng", "new / worked");
    // Replaces the caption state left by cap, so that the legends do not count among the captions
    // below 97.
    setTag(imgLegende_deu, 9999);
    setTag(imgLegende_eng, 9999);
    checkboxmulti = erzeugeKomponente<QCheckBox>(f, p, QStringLiteral("checkboxmulti"), QRect(0, 0, 110, 18));
    checkboxmulti->setText(QStringLiteral("unterstrichen"));
    btnCAT = erzeugeKomponente<ThpBitBtn>(f, p, QStringLiteral("btnCAT"), QRect(0, 0, 78, 32));
    btnCAT->setText(QStringLiteral("CAT"));
    btnCAT->hide();

    // Multiplier area: the scroll box of the multiplier labels, the single
    // multiplier display, and the panel of QSOs, multipliers and points.
    panelmulties = contlogPanel(f, p, "panelmulties", QRect(152, 90, 456, 136), alNone);
    ScrollBoxMulties = erzeugeKomponente<QScrollArea>(f, panelmulties, QStringLiteral("ScrollBoxMulties"),
                                                      QRect(0, 0, 456, 136), alClient);
    ScrollBoxMulties->setFrameShape(QFrame::NoFrame);
    ScrollBoxMulties->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent, because setWidget below makes the scroll area its owner. The area
    // is not set to resize its content, so code that fills it has to give this widget its size;
    // otherwise the labels are cut off and there is nothing to scroll. With the horizontal bar
    // switched off, the labels also have to fit the visible width.
    ScrollBoxMultiesInhalt = new QWidget;
    ScrollBoxMultiesInhalt->setObjectName(QStringLiteral("ScrollBoxMultiesInhalt"));
    ScrollBoxMulties->setWidget(ScrollBoxMultiesInhalt);
    GridMulties = erzeugeKomponente<QFrame>(f, panelmulties, QStringLiteral("GridMulties"), QRect(0, 0, 10, 10));
    GridMulties->hide();
    peinmulti = contlogPanel(f, p, "peinmulti", QRect(0, 0, 150, 40), alNone);
    peinmulti->hide();
    leinmultiname = contlogLabel(f, peinmulti, "leinmultiname", QString(), 2, 2);
    leinmulti = contlogLabel(f, peinmulti, "leinmulti", QString(), 2, 20);
    imgeinmulti = contlogLabel(f, peinmulti, "imgeinmulti", QString(), 120, 4);
    setTag(imgeinmulti, 9999);
    // Three columns start at x 4, 110 and 220, each with its caption at y 2 and its value below at
    // y 20.
    panelpunktemultiqso = contlogPanel(f, p, "panelpunktemultiqso", QRect(0, 0, 330, 40), alNone);
    leqso_ = contlogLabel(f, panelpunktemultiqso, "leqso_", QStringLiteral("QSO "), 4, 2);
    lqso_ = contlogLabel(f, panelpunktemultiqso, "lqso_", QString(), 4, 20);
    lemulti_ = contlogLabel(f, panelpunktemultiqso, "lemulti_", QStringLiteral("Multi "), 110, 2);
    lmulti_ = contlogLabel(f, panelpunktemultiqso, "lmulti_", QString(), 110, 20);
    lePunkte_ = contlogLabel(f, panelpunktemultiqso, "lePunkte_", QStringLiteral("Punkte "), 220, 2);
    lPunkte_ = contlogLabel(f, panelpunktemultiqso, "lPunkte_", QString(), 220, 20);
    // These values are made by contlogLabel because wert would place them in the entry panel
    // itself, so the value tag is set afterwards.
    for (QLabel* l : {lqso_, lmulti_, lPunkte_})
        setTag(l, 97);
    panelMittePunkteStattMulti = contlogPanel(f, p, "panelMittePunkteStattMulti", QRect(0, 0, 512, 34), alNone);
    panelMittePunkteStattMulti->hide();
}

// Builds three blocks for QSOs, multipliers and points, each with one column of labels at x 8 and
// one at x 100, then the totals and the check box. The labels start empty apart from the headings.
void TContestLogStd::baueAuswertung()
{
    auto* f = this;
    ThpPanel* p = panelauswertung;
    // A second name for the same panel, not a second object: hiding, moving or clearing one does
    // it to the other.
    GridPanelBandauswertung = p;
    auto lab = [&](const char* name, const QString& text, int x, int y) {
        QLabel* l = contlogLabel(f, p, name, text, x, y);
        return l;
    };
    // Seven rows per block, 14 design pixels apart; the multiplier block is
    // 115 design pixels high (heading and rows), which the layout relies on
    // when it closes the gap of a missing block.
    constexpr int zeile = 14;
    // With 14 per row, the QSO rows run from y 8 to 92, the multiplier rows from 126 to 210 and
    // the point rows from 241 to 325. An eighth multiplier row would land at 224 and collide with
    // the heading at 225, so the row count cannot grow without moving the blocks.
    for (int n = 0; n < 7; ++n) {
        // The names count from 1 and the arrays from 0, so index 0 holds the label whose name ends
        // in 1_.
        const QByteArray z = QByteArray::number(n + 1);
        // The pointer from constData is valid only until the end of the statement. That is enough,
        // because contlogLabel copies the name into a QString.
        lQSOZeile[size_t(n)] = lab(QByteArray("lQSO" + z + "_").constData(), QString(), 8, 8 + n * zeile);
        leQSOZeile[size_t(n)] = lab(QByteArray("leQSO" + z + "_").constData(), QString(), 100, 8 + n * zeile);
        // The seventh label is named with a small m, unlike the six before it. Object names are
        // case-sensitive, so a search that assembles "lMulti7_" would not find it.
        lMultiZeile[size_t(n)] = lab(n == 6 ? "lmulti7_" : QByteArray("lMulti" + z + "_").constData(), QString(), 8,
                                     126 + n * zeile);
        leMultiZeile[size_t(n)] = lab(QByteArray("leMulti" + z + "_").constData(), QString(), 100, 126 + n * zeile);
        lPunkteZeile[size_t(n)] = lab(QByteArray("lPunkte" + z + "_").constData(), QString(), 8, 241 + n * zeile);
        lePunkteZeile[size_t(n)] = lab(QByteArray("lePunkte" + z + "_").constData(), QString(), 100, 241 + n * zeile);
    }
    // Each heading stands 16 above its first row, 110 to 126 and 225 to 241. Headings and rows
    // thus share the distance of 115 between the two blocks.
    Label11 = lab("Label11", QStringLiteral("Band"), 8, 110);
    Label24 = lab("Label24", QStringLiteral("Multi"), 100, 110);
    Label27 = lab("Label27", QStringLiteral("Band"), 8, 225);
    Label30_ = lab("Label30_", QStringLiteral("Punkte"), 100, 225);
    lMultiMulti = lab("lMultiMulti", QString(), 140, 110);
    Label22 = lab("Label22", QStringLiteral("Gesamt"), 8, 345);
    // The four totals follow 18 apart, from 363 to 417, below the heading at 345, which itself
    // clears the last point row at 325.
    ltotalqso = lab("ltotalqso", QString(), 8, 363);
    ltotalmulti = lab("ltotalmulti", QString(), 8, 381);
    ltotalpunkte = lab("ltotalpunkte", QString(), 8, 399);
    ltotal = lab("ltotal", QString(), 8, 417);
    CheckBoxStatistik = erzeugeKomponente<QCheckBox>(f, p, QStringLiteral("CheckBoxStatistik"), QRect(8, 450, 170, 18));
    CheckBoxStatistik->setText(QStringLiteral("Hauptlog-Statistik anzeigen"));
    CheckBoxStatistik->hide();
}

} // namespace melvok
