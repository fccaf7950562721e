// The two evaluation charts over small fixture logs, opened through the log
// window's hooks and driven with clicks and keys: the bars' rectangles, the
// axis labels, the warnings and the kept window bounds; pictures at 9 and
// 12 points.
#include "bilder_ordner.h"
#include "contestlog/ergebnishaken.h"
#include "results/auswertung.h"
#include "results_fixture.h"
#include "shell/modulcontest.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hppanel.h"
#include "ui/controls/meldungen.h"

#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <map>

namespace melvok::resultstest {
namespace {

constexpr int auswB = kAuswB;

// The helpers read a finished chart back from the child widgets of panelausw by object name:
// panels are the bars, labels are the titles and axis texts. A test first fills a log, then sets
// up a ModalTreiber, whose function is handed the open window, and only then calls the hook that
// opens the chart. Checks on widgets belong inside that function. After the hook's call a test
// looks at what the window left behind: the number of runs, the messages, the kept bounds and the
// opener's record.
class AuswertungTest : public ResultsTest {
protected:
    // Writes into the shared layout of oSetups, past its const access, so the size outlives the
    // call. Set it before the chart is opened, because the window takes its size from the font
    // when no bounds are kept.
    static void schrift(int groesse) { const_cast<ToSetupLayout*>(oSetups->getLayout())->FontSize = groesse; }
    static QString bild(const QString& name)
    {
        return testsupport::fensterBilderOrdner(QStringLiteral("results")) + u'/' + name;
    }
    static std::int32_t tag(int d, int m) { return ToDates::DMYtoDate(d, m, 2024); }

    // The bars on the drawing panel by name (their names start with
    // prefix), with their rectangles.
    static std::map<QString, QRect> balken(const TAuswertungForm& f, const QString& prefix)
    {
        // The map sorts by name, so the order in which the chart creates its bars does not matter.
        // Comparing whole maps also fails on a bar too many, not just on a missing or misplaced
        // one.
        std::map<QString, QRect> m;
        for (QWidget* w : f.panelausw->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (dynamic_cast<ThpPanel*>(w) && w->objectName().startsWith(prefix))
                m[w->objectName()] = w->geometry();
        return m;
    }
    static QString text(const TAuswertungForm& f, const QString& name)
    {
        auto* l = f.panelausw->findChild<QLabel*>(name, Qt::FindDirectChildrenOnly);
        // A missing label gives a text of its own instead of a null access, so a test can also
        // demand that a label is absent, as the ten-year step does with x5.
        return l ? l->text() : QStringLiteral("<none>");
    }
    // The y labels, top to bottom, checked at their places.
    static QStringList yWerte(const TAuswertungForm& f)
    {
        QStringList l;
        // Label i stands 20 pixels above label i - 1, so the ten labels span 200 pixels, and each
        // sits 5 pixels above its mark at auswB + 230 - 20 * i. Absent labels are skipped, so a
        // chart without an axis gives an empty list.
        for (int i = 10; i >= 1; --i)
            if (auto* y = f.panelausw->findChild<QLabel*>(QStringLiteral("y%1").arg(i))) {
                EXPECT_EQ(y->pos(), QPoint(0, auswB - 20 * i + 225)) << i;
                l << y->text().trimmed();
            }
        return l;
    }
    // Every label lies wholly on the drawing panel.
    static void allesSichtbar(const TAuswertungForm& f)
    {
        for (QLabel* l : f.panelausw->findChildren<QLabel*>())
            EXPECT_TRUE(f.panelausw->rect().contains(l->geometry())) << l->text().toStdString();
    }
    // Takes the bottom edge instead of a height, because all bars stand on the same line and
    // differ only in their top.
    static QRect rechteck(int left, int top, int breite, int unten) { return {left, top, breite, unten - top}; }
    // Qt lets a radio button react only on its indicator and text. The default click position is
    // the middle of the widget, which can lie beyond a short text, so the click goes to the left
    // end.
    static void klick(QRadioButton* r) { QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(8, r->height() / 2)); }

    // A party log: 23 QSOs of 7 years beside a few others (see the counts
    // in the test).
    void partyLog()
    {
        legeLogAn('P', [](TContestKopf& k, TContestKopfZus&) { k.DatumVon = ToDates::DMYtoDate(9, 3, 2024); });
        int minute = 0;
        // Each QSO gets the next minute, from 15:00 to 15:30 for the 31 QSOs here. More than 60
        // calls would run past the hour.
        const auto q = [&](const char* rstr, std::uint16_t pkt = 1) {
            neuesQSO({.tag = 9, .stunde = 15, .minute = minute++, .call = "QA2ABC", .rstr = rstr, .pkt = pkt});
        };
        // 23 is no multiple of ten, so the chart has to round its scale up to 30.
        for (int i = 0; i < 23; ++i)
            q("59 07");
        q("59 XX");
        q("59 05");
        q("59 05");
        q("59 12");
        q("59 95");
        q("59 -3");    // no bar for a negative value
        q("59 30", 0); // no points: not counted
        q("59 AB");    // no number: 0
    }
};

// --- Arithmetic ---------------------------------------------------------------------------------

TEST_F(AuswertungTest, ScaleBucketsAndExchangeValues)
{
    // The scale is the next multiple of ten, and an exact multiple stays: 10 gives 10, 11 gives
    // 20. Ten axis labels therefore always carry whole numbers, and 0 means that there is nothing
    // to scale.
    for (const auto& [groesster, skala] : std::vector<std::pair<int, int>>{
             {0, 0}, {1, 10}, {10, 10}, {11, 20}, {23, 30}, {30, 30}, {91, 100}})
        EXPECT_EQ(auswertungSkala(groesster), skala) << groesster;

    struct Fall {
        int v, schritt, fach;
    };
    // A value goes to the lower edge of its step, and everything from 90 on shares the last one:
    // 89 in steps of 5 gives 85, 95 gives 90. Negative values must give -1 in every step; plain
    // integer division would turn -3 / 10 into 0 and count the QSO in the first bar.
    for (const Fall& c : std::vector<Fall>{{7, 1, 7},   {7, 5, 5},    {5, 5, 5},   {4, 5, 0},   {10, 5, 10},
                                           {89, 5, 85}, {7, 10, 0},   {19, 10, 10}, {90, 1, 90}, {95, 5, 90},
                                           {120, 10, 90}, {-3, 1, -1}, {-3, 10, -1}, {0, 10, 0}})
        EXPECT_EQ(partyFach(c.v, c.schritt), c.fach) << c.v << " in steps of " << c.schritt;

    // The results fit two characters read from the fourth on: "59 07" gives 7, and "599012" gives
    // 1 from "01", not 12. XX counts as 1, while other letters give 0.
    for (const auto& [rstr, wert] : std::vector<std::pair<const char*, int>>{
             {"59 07", 7}, {"599012", 1}, {"59 XX", 1}, {"59 AB", 0}, {"59 -3", -3}, {"59 7", 7}, {"59", 0}, {"", 0}})
        EXPECT_EQ(partyWert(QString::fromLatin1(rstr)), wert) << rstr;
}

// --- "Übersicht" ----------------------------------------------------------------------------------

TEST_F(AuswertungTest, PartyChartInEachStepWithKeysAndClicks)
{
    // In the tables below a bar's left edge is 42 plus 5 pixels per year (year 7: 77), and its
    // width is 3 pixels per year of the step (3, 15, 30). The tops fit a base line at 250 with 200
    // pixels for the full scale: 23 of 30 is 153.3 pixels, which gives 96 with the fraction cut
    // off.
    partyLog();
    // r1: 0 → 1 (AB), 1 → 1 (XX), 5 → 2, 7 → 23, 12 → 1, 90 → 1; the largest
    // count 23 gives the scale 30 in all three steps.
    const std::map<QString, QRect> eins{
        {QStringLiteral("balken0"), rechteck(42, 243, 3, auswB + 230)},
        {QStringLiteral("balken1"), rechteck(47, 243, 3, auswB + 230)},
        {QStringLiteral("balken5"), rechteck(67, 236, 3, auswB + 230)},
        {QStringLiteral("balken7"), rechteck(77, 96, 3, auswB + 230)},
        {QStringLiteral("balken12"), rechteck(102, 243, 3, auswB + 230)},
        {QStringLiteral("balken90"), rechteck(492, 243, 3, auswB + 230)}};
    // r5: 0-4 → 2, 5-9 → 25, 10-14 → 1, 90 and more → 1.
    const std::map<QString, QRect> fuenf{
        {QStringLiteral("balken0"), rechteck(42, 236, 15, auswB + 230)},
        {QStringLiteral("balken5"), rechteck(67, 83, 15, auswB + 230)},
        {QStringLiteral("balken10"), rechteck(92, 243, 15, auswB + 230)},
        {QStringLiteral("balken90"), rechteck(492, 243, 15, auswB + 230)}};
    // r10: 0-9 → 27, 10-19 → 1, 90 and more → 1.
    const std::map<QString, QRect> zehn{
        {QStringLiteral("balken0"), rechteck(42, 70, 30, auswB + 230)},
        {QStringLiteral("balken10"), rechteck(92, 243, 30, auswB + 230)},
        {QStringLiteral("balken90"), rechteck(492, 243, 30, auswB + 230)}};
    // The largest bar grows with the step, from 23 to 25 to 27, but each of them rounds up to 30,
    // so one list serves all three charts.
    const QStringList skala{QStringLiteral("30"), QStringLiteral("27"), QStringLiteral("24"), QStringLiteral("21"),
                            QStringLiteral("18"), QStringLiteral("15"), QStringLiteral("12"), QStringLiteral("9"),
                            QStringLiteral("6"),  QStringLiteral("3")};
    const QString titel = QStringLiteral("Anzahl QSO pro Alter der DARC-Mitgliedschaft");

    // The expected rectangles are the same for both sizes: the drawing does not scale with the
    // font. Larger text can only outgrow its place, which allesSichtbar checks.
    for (const int groesse : {9, 12}) {
        SCOPED_TRACE(groesse);
        schrift(groesse);
        oModulContestFkt->posauswwidth = 0; // no bounds kept: the window takes its size from the font
        // Stays at -1 if the window never reports a result, so a missing signal cannot pass for
        // mrCancel.
        int ergebnis = -1;
        // The driver must exist before the hook is called further down, because that call returns
        // only after the modal window is closed. The function therefore has to close the window
        // itself on its last line.
        ModalTreiber treiber([&](ThpForm& tf) {
            auto& f = dynamic_cast<Tpartyauswertungform&>(tf);
            QObject::connect(&f, &QDialog::finished, [&](int r) { ergebnis = r; });
            EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Übersicht"));
            EXPECT_TRUE(f.r1->isChecked());
            EXPECT_EQ(f.btnOK->x() + f.btnOK->width(), f.Panel1->width());

            EXPECT_EQ(text(f, QStringLiteral("titel")), titel);
            EXPECT_EQ(balken(f, QStringLiteral("balken")), eins);
            EXPECT_EQ(yWerte(f), skala);
            EXPECT_EQ(text(f, QStringLiteral("x5")), QStringLiteral("5"));
            EXPECT_EQ(text(f, QStringLiteral("x90")), QStringLiteral("90 und mehr"));
            EXPECT_EQ(f.panelausw->findChild<QLabel*>(QStringLiteral("x5"))->pos(), QPoint(60, auswB + 245));
            // Five years further right is 25 pixels, and this label sits 10 pixels lower than x5,
            // so the two do not share a row.
            EXPECT_EQ(f.panelausw->findChild<QLabel*>(QStringLiteral("x10"))->pos(), QPoint(85, auswB + 255));
            allesSichtbar(f);
            EXPECT_TRUE(f.grab().save(bild(QStringLiteral("party_1_%1.png").arg(groesse))));

            klick(f.r5);
            EXPECT_EQ(text(f, QStringLiteral("titel")), titel + QStringLiteral(" (5-Jahres-Schritte)"));
            // There is no wait after the click: the chart has to be redrawn before the click
            // returns.
            EXPECT_EQ(balken(f, QStringLiteral("balken")), fuenf);
            EXPECT_EQ(yWerte(f), skala);
            EXPECT_EQ(text(f, QStringLiteral("x5")), QStringLiteral("5-9"));
            EXPECT_EQ(text(f, QStringLiteral("x10")), QStringLiteral("10-14"));
            allesSichtbar(f);
            EXPECT_TRUE(f.grab().save(bild(QStringLiteral("party_5_%1.png").arg(groesse))));

            klick(f.r10);
            EXPECT_EQ(text(f, QStringLiteral("titel")), titel + QStringLiteral(" (10-Jahresschritte)"));
            EXPECT_EQ(balken(f, QStringLiteral("balken")), zehn);
            EXPECT_EQ(yWerte(f), skala);
            EXPECT_EQ(text(f, QStringLiteral("x10")), QStringLiteral("10-19"));
            // The ten-year step has no label at 5, so this shows that the labels of the previous
            // step were removed and not just drawn over.
            EXPECT_EQ(text(f, QStringLiteral("x5")), QStringLiteral("<none>"));
            allesSichtbar(f);
            EXPECT_TRUE(f.grab().save(bild(QStringLiteral("party_10_%1.png").arg(groesse))));

            // The arrow key moves the step back; Esc on the radio button
            // closes the window.
            f.r10->setFocus();
            QTest::keyClick(f.r10, Qt::Key_Left);
            EXPECT_TRUE(f.r5->isChecked());
            EXPECT_EQ(balken(f, QStringLiteral("balken")), fuenf);
            // The arrow key has moved the focus along with the check mark, so Esc goes to the
            // widget that holds the focus now.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        partyAuswertung()(kopf->neuRecContestKopf.DatumVon, *qso);
        // Without this count the test would pass with no window opened, since the checks above run
        // only inside the driver's function.
        EXPECT_EQ(treiber.laeufe, 1);
        EXPECT_FALSE(treiber.zeitUeberschritten);
        EXPECT_EQ(ergebnis, mrCancel);
    }
}

TEST_F(AuswertungTest, PartyChartKeepsTheOpenersRecordAndShowsAnEmptyLog)
{
    legeLogAn('5', [](TContestKopf& k, TContestKopfZus&) { k.DatumVon = ToDates::DMYtoDate(9, 3, 2024); });
    // The log does hold a QSO, but one without points, so the chart has to treat it like an empty
    // log.
    neuesQSO({.tag = 9, .call = "QA2ABC", .rstr = "59 07", .pkt = 0});
    ModalTreiber treiber([&](ThpForm& tf) {
        auto& f = dynamic_cast<Tpartyauswertungform&>(tf);
        EXPECT_EQ(text(f, QStringLiteral("leer")), QString::fromUtf8("keine gültigen QSO im Log"));
        EXPECT_TRUE(balken(f, QStringLiteral("balken")).empty());
        EXPECT_TRUE(yWerte(f).isEmpty());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // OK is the default button
    });
    // Stands for a call typed but not yet saved. The chart gets this very record, so it must not
    // leave other contents in it.
    qso->setclCALL(QStringLiteral("QA9TYPED"));
    ZeigePartyAuswertung(kopf->neuRecContestKopf.DatumVon, *qso);
    EXPECT_EQ(treiber.laeufe, 1);
    EXPECT_EQ(qso->clCALL(), QStringLiteral("QA9TYPED"));
}

TEST_F(AuswertungTest, NoStartDateWarnsAndOpensNothing)
{
    legeLogAn('W');
    // Nothing should open here. If a window did, this would close it at once, so that the test
    // fails on the run count instead of hanging.
    ModalTreiber treiber([](ThpForm& f) { f.done(mrCancel); });
    partyAuswertung()(0, *qso);
    // An assertion that stops the test, because the next lines index into the list.
    ASSERT_EQ(antworten->anfragen.size(), 1u);
    EXPECT_EQ(antworten->anfragen[0].art, QStringLiteral("hpAchtung"));
    EXPECT_EQ(antworten->anfragen[0].ueberschrift, oMessages->caEingabe);
    EXPECT_EQ(antworten->anfragen[0].text, QStringLiteral("Der Beginn des Contestes wurde nicht angegeben."));
    wagAuswertung()(*kopf, *kopfZus);
    // The list still holds the first warning, so the second chart's message is at index 1.
    ASSERT_EQ(antworten->anfragen.size(), 2u);
    EXPECT_EQ(antworten->anfragen[1].text, QStringLiteral("Der Beginn des Contestes wurde nicht angegeben."));
    EXPECT_EQ(treiber.laeufe, 0);
}

// --- "Auswertung / Contest-Strategie" ---------------------------------------------------------------

TEST_F(AuswertungTest, WagChartCountsTheContestHoursAndWarns)
{
    // The chart covers 24 hours from 15:00 on the start day. Slot 1 is the hour from 15:00, so
    // 16:20 falls into slot 2 and 23:50 into slot 9; on the next day the slot is the hour plus 10,
    // so 3:10 falls into slot 13 and 14:59 into slot 24.
    legeLogAn('W', [](TContestKopf& k, TContestKopfZus&) { k.DatumVon = ToDates::DMYtoDate(9, 3, 2024); });
    neuesQSO({.tag = 8, .stunde = 20, .minute = 0, .call = "QA1EARLY"});
    neuesQSO({.tag = 9, .stunde = 14, .minute = 59, .call = "QA2EARLY"});
    neuesQSO({.tag = 9, .stunde = 16, .minute = 20, .call = "QA3A", .multi = "A01"}); // slot 2
    neuesQSO({.tag = 9, .stunde = 16, .minute = 40, .call = "QA3B"});                 // slot 2
    neuesQSO({.tag = 9, .stunde = 23, .minute = 50, .call = "QA3C"});                 // slot 9
    neuesQSO({.tag = 10, .stunde = 3, .minute = 10, .call = "QA3D", .multi = "B22"}); // slot 13
    neuesQSO({.tag = 10, .stunde = 14, .minute = 59, .call = "QA3E"});                // slot 24
    neuesQSO({.tag = 10, .stunde = 15, .minute = 0, .call = "QA4LATE"});              // ends the count
    neuesQSO({.tag = 10, .stunde = 16, .minute = 0, .call = "QA5LATE"});

    // The largest count 2 gives the scale 10.
    const std::map<QString, QRect> qsos{
        {QStringLiteral("qso2"), rechteck(78, 210, 6, auswB + 230)},
        {QStringLiteral("qso9"), rechteck(232, 230, 6, auswB + 230)},
        {QStringLiteral("qso13"), rechteck(320, 230, 6, auswB + 230)},
        {QStringLiteral("qso24"), rechteck(562, 230, 6, auswB + 230)}};
    // Slots are 22 pixels apart, from 34 + 22 * 2 = 78 for slot 2, and the multiplier bar stands
    // directly right of the QSO bar, 6 pixels on. Slots 9 and 24 have no entry because their QSOs
    // carry no multiplier.
    const std::map<QString, QRect> multis{
        {QStringLiteral("multi2"), rechteck(84, 230, 6, auswB + 230)},
        {QStringLiteral("multi13"), rechteck(326, 230, 6, auswB + 230)}};

    for (const int groesse : {9, 12}) {
        SCOPED_TRACE(groesse);
        schrift(groesse);
        oModulContestFkt->posauswwidth = 0;
        // Each round expects exactly two messages further down, so those of the first round must
        // not be left over in the second.
        skript({});
        ModalTreiber treiber([&](ThpForm& tf) {
            auto& f = dynamic_cast<Twagauswertungform&>(tf);
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Auswertung / Contest-Strategie"));
            EXPECT_EQ(f.frueh, 2);
            // Early QSOs are counted, late ones only flagged: the count ends at the first late
            // QSO, so the two late ones here are never told apart from one. The warnings are
            // worded accordingly.
            EXPECT_TRUE(f.spaet);
            EXPECT_EQ(balken(f, QStringLiteral("qso")), qsos);
            EXPECT_EQ(balken(f, QStringLiteral("multi")), multis);
            EXPECT_EQ(yWerte(f), QStringLiteral("10 9 8 7 6 5 4 3 2 1").split(u' '));
            EXPECT_EQ(text(f, QStringLiteral("x1")), QStringLiteral("15"));
            // The hour is padded to two places, and text() does not trim it as yWerte does.
            EXPECT_EQ(text(f, QStringLiteral("x10")), QStringLiteral(" 0"));
            EXPECT_EQ(text(f, QStringLiteral("x24")), QStringLiteral("14"));
            EXPECT_EQ(text(f, QStringLiteral("tag1")), QStringLiteral("09.03.2024"));
            EXPECT_EQ(text(f, QStringLiteral("tag2")), QStringLiteral("10.03.2024"));
            // Centred here, while the party chart keeps the button at the right edge of the same
            // panel.
            EXPECT_EQ(f.btnOK->x(), (f.Panel1->width() - f.btnOK->width()) / 2);
            allesSichtbar(f);
            EXPECT_TRUE(f.grab().save(bild(QStringLiteral("wag_%1.png").arg(groesse))));
            QTest::mouseClick(f.btnOK, Qt::LeftButton);
        });
        wagAuswertung()(*kopf, *kopfZus);
        EXPECT_EQ(treiber.laeufe, 1);
        ASSERT_EQ(antworten->anfragen.size(), 2u);
        EXPECT_EQ(antworten->anfragen[0].art, QStringLiteral("hpAchtung"));
        EXPECT_EQ(antworten->anfragen[0].ueberschrift, QString());
        EXPECT_EQ(antworten->anfragen[0].text,
                  QString::fromUtf8("2 QSO wurden vor Beginn des Contestes geführt und werden deshalb nicht angezeigt!"));
        EXPECT_EQ(antworten->anfragen[1].text, QString::fromUtf8("Ein oder mehrere QSO wurden nach Ende des Contestes "
                                                                 "geführt und werden deshalb nicht angezeigt!"));
    }
}

TEST_F(AuswertungTest, WagChartWithoutContestQsosAndTheKeptBounds)
{
    legeLogAn('W', [](TContestKopf& k, TContestKopfZus&) { k.DatumVon = ToDates::DMYtoDate(9, 3, 2024); });
    oModulContestFkt->posauswwidth = 0;
    // Four different numbers, so that mixed-up fields would show in the kept bounds.
    const QRect platz(40, 50, 700, 420);
    {
        // The block ends this driver's life before the second one is set up for the other chart.
        ModalTreiber treiber([&](ThpForm& tf) {
            auto& f = dynamic_cast<Twagauswertungform&>(tf);
            EXPECT_EQ(text(f, QStringLiteral("leer")), QStringLiteral("keine QSO im Contestzeitraum"));
            EXPECT_TRUE(balken(f, QStringLiteral("")).empty());
            f.setGeometry(platz);
            // Lets pending events run, so that the button has been moved to its new place before
            // it is checked.
            QTest::qWait(0);
            EXPECT_EQ(f.btnOK->x(), (f.Panel1->width() - f.btnOK->width()) / 2);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        wagAuswertung()(*kopf, *kopfZus);
        EXPECT_EQ(treiber.laeufe, 1);
        EXPECT_TRUE(antworten->anfragen.empty());
    }
    EXPECT_EQ(QRect(oModulContestFkt->posauswx, oModulContestFkt->posauswy, oModulContestFkt->posauswwidth,
                    oModulContestFkt->posauswheight),
              platz);
    // The party chart opens where the WAG chart was left.
    ModalTreiber treiber([&](ThpForm& tf) {
        auto& f = dynamic_cast<Tpartyauswertungform&>(tf);
        EXPECT_EQ(f.geometry(), platz);
        // The button is placed for the kept width too, not only for the size taken from the font.
        EXPECT_EQ(f.btnOK->x() + f.btnOK->width(), f.Panel1->width());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    partyAuswertung()(kopf->neuRecContestKopf.DatumVon, *qso);
    EXPECT_EQ(treiber.laeufe, 1);
}

} // namespace
} // namespace melvok::resultstest
