// "QSO ändern" driven from the log list: every way of closing stores, the
// serial padding, the name in the exchange, DOK and locator checks, the
// duplicate mark, the kept seconds, and a refused write reported.
#include "../checks/contlogfenster_fixture.h"
#include "../log_helfer.h"

#include "contestlog/korrektur/contesteingabestd2.h"
#include "core/dates/hpdates.h"
#include "refdata/baender.h"
#include "storage/sqlite/sqlitedb.h"
#include "storage/sqlite/sqlitedriver.h"
#include "ui/browser/hpbrow.h"

#include <QComboBox>
#include <QLabel>

namespace melvok::contestlogtest {

namespace {

// Changes stored QSOs through the change dialog with key strokes and clicks, then checks what the
// store holds afterwards. A test sets what it needs in rec, creates the log, logs its QSOs and
// opens the window, in that order. aendere() then puts the log list on a QSO, fires the list's
// Enter handler and drives the modal dialog while that handler blocks. Results are read back with
// qso(), which loads the record anew, or with kopf() for the saved header. Two tests of refused
// input run the same steps by hand, because they also collect the message windows.
class QSOAendern : public ContLogFensterTest {
protected:
    void SetUp() override { ContLogFensterTest::SetUp(); }

    // Needs the window from oeffne(). The QSO number is first turned into the record's reference,
    // because the list is positioned by reference, and the pending events are run so that the list
    // has settled before its Enter handler is called.
    void stelleListeAuf(std::int32_t nummer)
    {
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        // A failed assertion leaves just this helper. Callers that must not go on with the list on
        // another QSO wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(findeQSONr(q, nummer));
        fenster->BrowLogbuch->SetAndUpdateBrowser(q.getWorkRefNr(), eBrowRefExakt, true, QString());
        QApplication::processEvents();
    }

    // Opens QSO nr in the dialog through the list's Enter; drive runs in it.
    void aendere(std::int32_t nr, const std::function<void(TContestEingabeStd2Form&)>& drive)
    {
        stelleListeAuf(nr);
        // The driver has to exist before the Enter handler is called, since that call does not
        // return until the dialog is closed. The name is checked before the cast, as a reference
        // cast to the wrong form type would throw.
        ModalTreiber t([&](ThpForm& f) {
            ASSERT_EQ(f.objectName(), QStringLiteral("ContestEingabeStd2Form"));
            drive(dynamic_cast<TContestEingabeStd2Form&>(f));
        });
        ASSERT_TRUE(fenster->BrowLogbuch->FOnBrowEnter);
        fenster->BrowLogbuch->FOnBrowEnter();
        // Without this count a dialog that did not open would go unnoticed, because the checks
        // inside drive would simply not run.
        EXPECT_EQ(t.laeufe, 1);
    }

    // Each call replaces the object of the call before, so a reference kept from an earlier call
    // dangles after the next one. The lookup uses EXPECT because a fatal assertion needs a
    // function that returns void.
    TdbContest& qso(std::int32_t nr)
    {
        gelesen = std::make_unique<TdbContest>(qsoTyp, logNr, eTreiberSQLite);
        EXPECT_TRUE(findeQSONr(*gelesen, nr));
        return *gelesen;
    }

    // Selecting the old text first makes the keys replace it. With an empty s no key is sent and
    // the old text stays, merely selected; a caller who wants the field empty has to press Delete
    // afterwards.
    static void tippe(ThpEdit* e, const QString& s)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, s);
    }

    // Returns a copy of the saved header, so a value taken from it does not follow later writes;
    // call it again after the dialog has closed.
    TContestKopf kopf() const { return gespeicherterKopf(logNr); }
    void aendereKopf(const std::function<void(TContestKopf&)>& f) { aendereGespeichertenKopf(logNr, f); }

    // Owns the record that qso() hands out by reference, and keeps it alive until the next qso()
    // call or the end of the test.
    std::unique_ptr<TdbContest> gelesen;
};

TEST_F(QSOAendern, EveryWayOfClosingStores)
{
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    // The time is 01:01:17. The 17 seconds cannot be seen in a field that shows hh:mm, so they
    // reveal whether the dialog rebuilds the time from its text.
    ASSERT_NO_FATAL_FAILURE(
        logQSO(QStringLiteral("DL1AAA"), 'e', QStringLiteral("CW"), QStringLiteral("DL"), 3600 + 60 + 17));
    oeffne();
    const struct {
        const char* wie;
        std::function<void(TContestEingabeStd2Form&)> schliesse;
    } faelle[] = {
        {"Esc", [](TContestEingabeStd2Form& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
        {"button", [](TContestEingabeStd2Form& f) { QTest::mouseClick(f.BitBtn1, Qt::LeftButton); }},
        {"close box", [](TContestEingabeStd2Form& f) { f.close(); }},
    };
    int i = 0;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.wie);
        // Each pass types a new name, Name1 to Name3, so that a way of closing that stores nothing
        // cannot pass on the name left by the pass before.
        const QString name = QStringLiteral("Name%1").arg(++i);
        aendere(1, [&](TContestEingabeStd2Form& f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("QSO ändern"));
            tippe(f.eName, name);
            fall.schliesse(f);
        });
        EXPECT_EQ(qso(1).clName(), name);
        // hh:mm unchanged: the stored seconds stay.
        EXPECT_EQ(qso(1).clZeit(), 3600 + 60 + 17);
    }
    // A changed time takes the typed minutes with 00 seconds.
    aendere(1, [&](TContestEingabeStd2Form& f) {
        // Expected is 2 * 3600 + 3 * 60 = 7380. Had the old 17 seconds been carried over, the
        // stored value would be 7397.
        tippe(f.ezeit, QStringLiteral("02:03"));
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    EXPECT_EQ(qso(1).clZeit(), 2 * 3600 + 3 * 60);
}

// The dialog shows the QSO's frequency and stores it back: a change of
// another field keeps it, a typed one is taken.
TEST_F(QSOAendern, FrequencyShownAndKept)
{
    neuerLog();
    logQSO(QStringLiteral("DL1AAA"), 'e', QStringLiteral("CW"), QStringLiteral("DL"), 3600);
    {
        // The frequency is written straight to the record before the window opens, so the dialog
        // meets it as an existing value. The setter changes just the object; Change() is what
        // writes it.
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        ASSERT_TRUE(findeQSONr(q, 1));
        (void)q.setclfreq(14.025);
        ASSERT_TRUE(q.Change(eDBChangeStd));
    }
    oeffne();
    aendere(1, [&](TContestEingabeStd2Form& f) {
        EXPECT_EQ(f.eFreq->text().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), 14.025);
        tippe(f.eName, QStringLiteral("Hans"));
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    // The tolerance of 0.0001 allows for rounding in storage and is still far below the 0.005
    // between the two frequencies used here.
    EXPECT_NEAR(qso(1).clfreq(), 14.025, 1e-4);
    aendere(1, [&](TContestEingabeStd2Form& f) {
        tippe(f.eFreq, QStringLiteral("14,030"));
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    EXPECT_NEAR(qso(1).clfreq(), 14.030, 1e-4);
}

// Field two carries the serial and field three the name. A typed 7 has to be stored as 007, while
// 1234, already longer than three digits, has to stay whole.
TEST_F(QSOAendern, SerialPaddedAndNameInTheExchange)
{
    rec.ZweitRSTr = eRSTLfdNr;
    rec.DrittRSTr = eRSTName;
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("DL1AAA"), 'e', QStringLiteral("CW"), QStringLiteral("DL"), 3600));
    oeffne();
    // The log window's own exchange fields are shown before aendere() in each test that types into
    // the dialog's second or third exchange field.
    fenster->eRSTr2->show();
    fenster->eRSTr3->show();
    aendere(1, [&](TContestEingabeStd2Form& f) {
        // With the name taken in exchange field three, the separate name field and its label would
        // ask for the same value twice, so both have to be hidden.
        EXPECT_TRUE(f.eName->isHidden());
        EXPECT_TRUE(f.Label4->isHidden());
        tippe(f.eRSTr2, QStringLiteral("7"));
        tippe(f.eRSTr3, QStringLiteral("OTTO"));
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    // This reference is good until the qso(1) calls further down, which replace the object behind
    // it. It is not used after them.
    TdbContest& q = qso(1);
    EXPECT_TRUE(q.clRSTr().contains(QStringLiteral("007"))) << q.clRSTr().toStdString();
    EXPECT_EQ(q.clName(), QStringLiteral("OTTO"));

    aendere(1, [&](TContestEingabeStd2Form& f) {
        tippe(f.eRSTr2, QStringLiteral("1234"));
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    EXPECT_TRUE(qso(1).clRSTr().contains(QStringLiteral("1234"))) << qso(1).clRSTr().toStdString();
}

// The counterpart of the test above for field two. The QTH field is checked as well, to show that
// hiding the name does not take its neighbour along.
TEST_F(QSOAendern, NameInFieldTwoHidesTheNameField)
{
    rec.ZweitRSTr = eRSTName;
    neuerLog();
    logQSO(QStringLiteral("DL1AAA"), 'e', QStringLiteral("CW"), QStringLiteral("DL"), 3600);
    oeffne();
    fenster->eRSTr2->show();
    aendere(1, [&](TContestEingabeStd2Form& f) {
        EXPECT_TRUE(f.eName->isHidden());
        EXPECT_TRUE(f.Label4->isHidden());
        EXPECT_FALSE(f.eQTH->isHidden());
        tippe(f.eRSTr2, QStringLiteral("ERNA"));
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    EXPECT_EQ(qso(1).clName(), QStringLiteral("ERNA"));
}

TEST_F(QSOAendern, LocatorPartsChecked)
{
    rec.ZweitRSTr = eRSTLoc6;
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("DL1AAA"), 'e', QStringLiteral("CW"), QStringLiteral("DL"), 3600));
    {
        // The locator and the distance of 123 are set by hand. A pass that leaves the locator
        // alone must also leave 123 in place, so a distance worked out anew would show.
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        ASSERT_TRUE(findeQSONr(q, 1));
        (void)q.setclLOC(QStringLiteral("JO40AA"));
        (void)q.setclkm(123);
        ASSERT_TRUE(q.Change(eDBChangeStd));
    }
    oeffne();
    fenster->eRSTr2->show();
    struct Fall {
        const char* teil;
        bool warnung;
        const char* loc;
        int km; // -1: unchanged 123
    };
    // A part of 1 to 3 characters is passed over; a wrong locator is named
    // and keeps the dialog open until the part is one the check takes (here
    // cut short again, so that the stored locator stays).
    const Fall faelle[] = {{"JO4", false, "JO40AA", 123}, {"ZZ99ZZ", true, "JO40AA", 123}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.teil);
        // The collected questions are emptied for each pass; otherwise anfragen[0] below could
        // still be the warning of an earlier part.
        antworten->anfragen.clear();
        aendere(1, [&](TContestEingabeStd2Form& f) {
            tippe(f.eRSTr2, QString::fromLatin1(fall.teil));
            QTest::keyClick(&f, Qt::Key_Escape);
            if (fall.warnung) {
                // The first Esc must not have closed the dialog. After "JO4", which is short
                // enough to be passed over, the second Esc closes it, and JO40AA with 123 is still
                // stored.
                ASSERT_TRUE(f.isVisible());
                EXPECT_EQ(f.eRSTr2->selectedText(), QString::fromLatin1(fall.teil));
                tippe(f.eRSTr2, QStringLiteral("JO4"));
                QTest::keyClick(&f, Qt::Key_Escape);
            }
        });
        // The test for an empty list comes first, because the part that is passed over leaves no
        // question and index 0 would then be out of range.
        const bool genannt = !antworten->anfragen.empty()
                             && antworten->anfragen[0].text.contains(QStringLiteral("Fehler bei Locator-Angabe"));
        EXPECT_EQ(genannt, fall.warnung);
        EXPECT_EQ(qso(1).clLOC(), QString::fromLatin1(fall.loc));
        EXPECT_EQ(qso(1).clkm(), fall.km);
    }
}

// Two QSOs with the same call, band and mode, the second one marked as a duplicate by hand.
// Changing its call must clear the mark, take the country from the new call and count the list
// again.
TEST_F(QSOAendern, DuplicateCallChangedLosesItsMarkAndRecounts)
{
    rec.MultiSet.include(2);
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("DL1AAA"), 'e', QStringLiteral("CW"), QStringLiteral("DL"), 3600));
    ASSERT_NO_FATAL_FAILURE(
        logQSO(QStringLiteral("DL1AAA"), 'e', QStringLiteral("CW"), QStringLiteral("DL"), 3700, QString(), 0));
    {
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        ASSERT_TRUE(findeQSONr(q, 2));
        (void)q.setclistdoppelt(true);
        ASSERT_TRUE(q.Change(eDBChangeStd));
    }
    oeffne();
    // 77 cannot be the count of a log with two QSOs, so finding it afterwards would mean that no
    // recount was written. It is set after oeffne(), right before the change.
    aendereKopf([](TContestKopf& k) { k.wagKopf1[2] = 77; });
    aendere(2, [&](TContestEingabeStd2Form& f) {
        tippe(f.eCall, QStringLiteral("OK1BBB"));
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    TdbContest& q = qso(2);
    EXPECT_EQ(q.clCALL(), QStringLiteral("OK1BBB"));
    EXPECT_FALSE(q.clistdoppelt());
    // The QSO was logged with DL. Nothing is typed for the country, so OK can come just from the
    // new call OK1BBB.
    EXPECT_EQ(q.clDXCC(), QStringLiteral("OK"));
    // The recount wrote the header over its marker: band 3 of the list
    // ('e') has two QSOs.
    const int qsos = kopf().wagKopf1[2];
    EXPECT_EQ(qsos, 2);
}

TEST_F(QSOAendern, RecountOnlyWhenTheChangeNeedsIt)
{
    // Each exchange is compared with its own loaded value; a name alone
    // needs no recount (the header keeps a marker the recount overwrites).
    rec.MultiSet.include(2);
    neuerLog();
    logQSO(QStringLiteral("DL1AAA"), 'e', QStringLiteral("CW"), QStringLiteral("DL"), 3600);
    oeffne();
    struct Fall {
        const char* name;
        // Not the fixture's aendere(): the loop calls that one to open the dialog, and this member
        // inside it to make the one change under test.
        std::function<void(TContestEingabeStd2Form&)> aendere;
        bool zaehlt;
    };
    const Fall faelle[] = {
        {"name only", [](TContestEingabeStd2Form& f) { tippe(f.eName, QStringLiteral("Otto")); }, false},
        {"sent report", [](TContestEingabeStd2Form& f) { tippe(f.eRSTs1, QStringLiteral("579")); }, true},
        {"received report", [](TContestEingabeStd2Form& f) { tippe(f.eRSTr1, QStringLiteral("559")); }, true},
        {"nothing", [](TContestEingabeStd2Form&) {}, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The marker is put back for each pass, since a pass that recounts leaves 1 there, and the
        // next one could then not tell a recount from none.
        aendereKopf([](TContestKopf& k) { k.wagKopf1[2] = 77; });
        aendere(1, [&](TContestEingabeStd2Form& f) {
            fall.aendere(f);
            QTest::keyClick(&f, Qt::Key_Escape);
        });
        const int qsos = kopf().wagKopf1[2];
        // The log holds one QSO, so a recount writes 1. If the header was left alone it still
        // reads 77.
        EXPECT_EQ(qsos, fall.zaehlt ? 1 : 77);
    }
}

TEST_F(QSOAendern, DOKPartsChecked)
{
    rec.ZweitRSTr = eRSTDOK;
    neuerLog();
    logQSO(QStringLiteral("DL1AAA"), 'e', QStringLiteral("CW"), QStringLiteral("DL"), 3600, QStringLiteral("B01"));
    oeffne();
    fenster->eRSTr2->show();
    struct Fall {
        const char* teil;
        bool warnung;
        const char* dok;
    };
    // J and a digit is named and keeps the dialog open until the DOK is one
    // the check takes (here the stored one typed again); a part without a
    // letter is refused by the rules and clears it.
    const Fall faelle[] = {{"J12", true, "B01"}, {"C05", false, "C05"}, {"12", false, ""}};
    // The passes build on each other. J12 ends with B01 typed again, C05 replaces it, and "12"
    // must then leave the field empty; a part that was merely ignored would leave C05.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.teil);
        antworten->anfragen.clear();
        aendere(1, [&](TContestEingabeStd2Form& f) {
            tippe(f.eRSTr2, QString::fromLatin1(fall.teil));
            QTest::keyClick(&f, Qt::Key_Escape);
            if (fall.warnung) {
                ASSERT_TRUE(f.isVisible());
                EXPECT_EQ(f.eRSTr2->selectedText(), QString::fromLatin1(fall.teil));
                tippe(f.eRSTr2, QStringLiteral("B01"));
                QTest::keyClick(&f, Qt::Key_Escape);
            }
        });
        const bool genannt = !antworten->anfragen.empty()
                             && antworten->anfragen[0].text.contains(QStringLiteral("Fehler bei DOK-Angabe"));
        EXPECT_EQ(genannt, fall.warnung);
        // Trimmed, so that a cleared field compares equal to "" whether it is stored empty or
        // filled with blanks.
        EXPECT_EQ(qso(1).clDOK().trimmed(), QString::fromLatin1(fall.dok));
    }
}

// A combo box can normally show just what its list holds. If the dialog fell back to another entry
// here, saving a mere name change would silently alter the band or the mode.
TEST_F(QSOAendern, BandAndModeOutsideTheListsStay)
{
    neuerLog();
    // Band 'k' and RTTY are not in the contest's lists.
    logQSO(QStringLiteral("DL1AAA"), 'k', QStringLiteral("RTTY"), QStringLiteral("DL"), 3600);
    oeffne();
    aendere(1, [&](TContestEingabeStd2Form& f) {
        EXPECT_EQ(f.combomode->currentText(), QStringLiteral("RTTY"));
        EXPECT_EQ(f.comboband->currentText(), oBaender->Code2BandName(QLatin1Char('k'), false));
        tippe(f.eName, QStringLiteral("Otto"));
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    EXPECT_EQ(qso(1).clName(), QStringLiteral("Otto"));
    EXPECT_EQ(qso(1).clBandcode(), 'k');
    EXPECT_EQ(qso(1).clMode(), QStringLiteral("RTTY"));
}

// A date or a time that does not read is never stored: whichever way the
// dialog is closed, the program's own message window names it, and the
// dialog stays open on that field with its text selected (the value typed
// next replaces it); the stored QSO stays as it was until the values read,
// and a change that reads then stores as it always did.
TEST_F(QSOAendern, UnreadableDateOrTimeIsNamedAndNotStored)
{
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    const std::int32_t tag = ToDates::DateStringToDate(QStringLiteral("17.02.2025"), QStringLiteral("dd.mm.yyyy"));
    // 12:34:05, that is 45245 seconds. The 5 seconds show whether a change of the date alone
    // leaves the time untouched.
    const std::int32_t zeit = 12 * 3600 + 34 * 60 + 5;
    ASSERT_NO_FATAL_FAILURE(
        logQSO(QStringLiteral("DL7AAA"), 'b', QStringLiteral("CW"), QStringLiteral("DL"), zeit, {}, 1, tag));
    oeffne();
    // No stand-in answers: the message windows open.
    antworten.reset();
    using Schliessen = std::function<void(TContestEingabeStd2Form&)>;
    // The key goes to the widget with the focus, as a real key stroke would; the form itself is
    // the fallback, because keyClick needs a widget.
    const Schliessen esc = [](TContestEingabeStd2Form& f) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f, Qt::Key_Escape);
    };
    const Schliessen knopf = [](TContestEingabeStd2Form& f) { QTest::mouseClick(f.BitBtn1, Qt::LeftButton); };
    const Schliessen kreuz = [](TContestEingabeStd2Form& f) { f.close(); };
    // The refused values lie just beyond a limit: 2025 is no leap year, April has 30 days, hours
    // end at 23 and minutes at 59. The date cases have to come before the time cases, since they
    // expect the seconds logged at the start.
    const struct {
        const char* name;
        bool datum; // the date field, else the time field
        const char* falsch;
        const char* meldung;
        Schliessen schliesse;
        const char* richtig;
    } faelle[] = {
        {"29.02.2025, Esc", true, "29.02.2025", "Datum „29.02.2025“ ist ungültig", esc, "28.02.2025"},
        {"31.04.2026, button", true, "31.04.2026", "Datum „31.04.2026“ ist ungültig", knopf, "30.04.2026"},
        {"date emptied, close box", true, "", "Datum fehlt", kreuz, "17.02.2025"},
        {"24:00, Esc", false, "24:00", "Zeit (UTC) „24:00“ ist ungültig", esc, "23:59"},
        {"12:60, close box", false, "12:60", "Zeit (UTC) „12:60“ ist ungültig", kreuz, "12:59"},
        {"time emptied, button", false, "", "Zeit (UTC) fehlt", knopf, "12:34"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Loaded anew in each pass, because the pass before has stored its corrected value. The
        // bytes taken from it are what the store must still hold while the dialog is refusing.
        TdbContest vorher(qsoTyp, logNr, eTreiberSQLite);
        ASSERT_TRUE(findeQSONr(vorher, 1));
        const QByteArray bildVorher = vorher.qsoBild();
        ASSERT_NO_FATAL_FAILURE(stelleListeAuf(1));
        int formLaeufe = 0;
        MeldungenMitReturn meldungen([&](ThpForm& form) {
            ++formLaeufe;
            auto& f = dynamic_cast<TContestEingabeStd2Form&>(form);
            ThpEdit* feld = fall.datum ? f.eDatum : f.ezeit;
            tippe(feld, QString::fromUtf8(fall.falsch));
            // tippe() with an empty text has just selected the old value, so Delete is what really
            // empties the field.
            if (!*fall.falsch)
                QTest::keyClick(feld, Qt::Key_Delete);
            fall.schliesse(f);
            // Still open, on the field named, once it is active again.
            ASSERT_TRUE(f.isVisible());
            // The message window took the activation. Until the dialog is active again,
            // focusWidget() need not name the dialog's field and the check below would fail for
            // the wrong reason.
            f.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
            EXPECT_EQ(QApplication::focusWidget(), feld);
            EXPECT_EQ(feld->selectedText(), feld->text());
            // Nothing stored meanwhile (the dialog holds no batch).
            TdbContest jetzt(qsoTyp, logNr, eTreiberSQLite);
            // A second object reads the store while the dialog is still open, so a write made
            // before the refusal would be seen in the byte comparison.
            ASSERT_TRUE(findeQSONr(jetzt, 1));
            EXPECT_EQ(jetzt.qsoBild(), bildVorher);
            // The value typed replaces the refused one.
            QTest::keyClicks(feld, QString::fromLatin1(fall.richtig));
            // The keys were sent without selecting first. The field can equal the new value just
            // because the dialog had selected the refused text; otherwise the two would stand side
            // by side.
            EXPECT_EQ(feld->text(), QString::fromLatin1(fall.richtig));
            QTest::keyClick(feld, Qt::Key_Escape);
        });
        fenster->BrowLogbuch->FOnBrowEnter();
        EXPECT_EQ(formLaeufe, 1);
        EXPECT_EQ(meldungen.texte.size(), 1) << meldungen.texte.join(QLatin1Char('\n')).toStdString();
        // value(0) yields an empty string when no message came, so this line still works after the
        // count above, which does not stop the test, has failed.
        EXPECT_TRUE(meldungen.texte.value(0).contains(QString::fromUtf8(fall.meldung)))
            << meldungen.texte.value(0).toStdString();
        TdbContest& q = qso(1);
        if (fall.datum) {
            EXPECT_EQ(q.clDatum(), ToDates::DateStringToDate(QString::fromLatin1(fall.richtig),
                                                             QStringLiteral("dd.mm.yyyy")));
            EXPECT_EQ(q.clZeit(), zeit);
        } else {
            // A time case must leave the date alone and store 00 seconds. In the last pass 12:59
            // is stored and 12:34 is typed, which has to give 45240 and not the 45245 of the
            // start.
            EXPECT_EQ(q.clDatum(), vorher.clDatum());
            EXPECT_EQ(q.clZeit(), ToDates::TimeStringToTime(QString::fromLatin1(fall.richtig), QStringLiteral("hh:mm")));
        }
        EXPECT_FALSE(meldungen.treiber.zeitUeberschritten);
    }
}

// A received locator or DOK the checks name is never stored either: on
// every way of closing the program's own message window names it, the
// dialog stays open on that field with its text selected, and the stored
// QSO stays byte for byte as it was; the value typed next is stored.
TEST_F(QSOAendern, RefusedLocatorOrDOKIsNamedAndNotStored)
{
    rec.ZweitRSTr = eRSTDOK;
    rec.DrittRSTr = eRSTLoc6;
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    ASSERT_NO_FATAL_FAILURE(
        logQSO(QStringLiteral("DL2ABE"), 'e', QStringLiteral("CW"), QStringLiteral("DL"), 3600, QStringLiteral("U15")));
    {
        // The received exchange, the locator and the distance are made to agree by hand: the text
        // ends in U15/JO64, with the DOK from field two before the slash and the locator from
        // field three after it.
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        ASSERT_TRUE(findeQSONr(q, 1));
        (void)q.setclRSTr(QStringLiteral("599U15/JO64"));
        (void)q.setclLOC(QStringLiteral("JO64"));
        (void)q.setclkm(321);
        ASSERT_TRUE(q.Change(eDBChangeStd));
    }
    oeffne();
    fenster->eRSTr2->show();
    fenster->eRSTr3->show();
    antworten.reset();
    using Schliessen = std::function<void(TContestEingabeStd2Form&)>;
    const Schliessen esc = [](TContestEingabeStd2Form& f) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f, Qt::Key_Escape);
    };
    const Schliessen knopf = [](TContestEingabeStd2Form& f) { QTest::mouseClick(f.BitBtn1, Qt::LeftButton); };
    const Schliessen kreuz = [](TContestEingabeStd2Form& f) { f.close(); };
    // The first pass stores JO65 and the second types JO64, so the stored locator really changes
    // twice. The third pass and the DOK pass type the stored value again.
    const struct {
        const char* name;
        bool loc; // the locator field, else the DOK field
        const char* falsch;
        const char* meldung;
        Schliessen schliesse;
        const char* richtig;
    } faelle[] = {
        {"ZZ99, Esc", true, "ZZ99", "Fehler bei Locator-Angabe", esc, "JO65"},
        {"ZZ99, button", true, "ZZ99", "Fehler bei Locator-Angabe", knopf, "JO64"},
        {"ZZ99, close box", true, "ZZ99", "Fehler bei Locator-Angabe", kreuz, "JO64"},
        {"J16, button", false, "J16", "Fehler bei DOK-Angabe", knopf, "U15"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TdbContest vorher(qsoTyp, logNr, eTreiberSQLite);
        ASSERT_TRUE(findeQSONr(vorher, 1));
        const QByteArray bildVorher = vorher.qsoBild();
        const QString rstVorher = vorher.clRSTr();
        ASSERT_NO_FATAL_FAILURE(stelleListeAuf(1));
        int formLaeufe = 0;
        MeldungenMitReturn meldungen([&](ThpForm& form) {
            ++formLaeufe;
            auto& f = dynamic_cast<TContestEingabeStd2Form&>(form);
            ThpEdit* feld = fall.loc ? f.eRSTr3 : f.eRSTr2;
            tippe(feld, QString::fromLatin1(fall.falsch));
            fall.schliesse(f);
            ASSERT_TRUE(f.isVisible());
            f.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
            EXPECT_EQ(QApplication::focusWidget(), feld);
            EXPECT_EQ(feld->selectedText(), QString::fromLatin1(fall.falsch));
            TdbContest jetzt(qsoTyp, logNr, eTreiberSQLite);
            ASSERT_TRUE(findeQSONr(jetzt, 1));
            EXPECT_EQ(jetzt.qsoBild(), bildVorher);
            QTest::keyClicks(feld, QString::fromLatin1(fall.richtig));
            // Closed the second time in the same way as the first, so each way is tried both with
            // a refused value and with a good one.
            fall.schliesse(f);
        });
        fenster->BrowLogbuch->FOnBrowEnter();
        EXPECT_EQ(formLaeufe, 1);
        // Fatal, because the lines below index the list. A count of one also shows that the
        // corrected value raised no second message.
        ASSERT_EQ(meldungen.texte.size(), 1) << meldungen.texte.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(meldungen.texte[0].contains(QString::fromUtf8(fall.meldung))) << meldungen.texte[0].toStdString();
        EXPECT_TRUE(meldungen.texte[0].contains(QString::fromLatin1(fall.falsch))) << meldungen.texte[0].toStdString();
        TdbContest& q = qso(1);
        const QString rst = q.clRSTr();
        EXPECT_FALSE(rst.contains(QString::fromLatin1(fall.falsch))) << rst.toStdString();
        if (fall.loc) {
            EXPECT_EQ(q.clLOC(), QString::fromLatin1(fall.richtig));
            // For JO65 the text has to end in U15/JO65: the locator is replaced and the DOK in
            // front of it is kept.
            EXPECT_TRUE(rst.endsWith(QStringLiteral("U15/") + QString::fromLatin1(fall.richtig))) << rst.toStdString();
        } else {
            EXPECT_EQ(q.clDOK().trimmed(), QStringLiteral("U15"));
            EXPECT_EQ(rst, rstVorher);
        }
        EXPECT_FALSE(meldungen.treiber.zeitUeberschritten);
    }
}

TEST_F(QSOAendern, RefusedWriteIsReported)
{
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("DL1AAA"), 'e', QStringLiteral("CW"), QStringLiteral("DL"), 3600));
    oeffne();
    TdbContest q(qsoTyp, logNr, eTreiberSQLite);
    TSqLiteDriver& t = *q.getDB()->SqLiteTreiber;
    // The trigger makes each UPDATE of this table fail inside SQLite. It is created after the log
    // is set up, so just the dialog's own write meets it; q serves to reach the shared connection
    // and the table name, and has to outlive t.
    ASSERT_GE(t.sharedConnection()->exec(QStringLiteral("CREATE TRIGGER nein BEFORE UPDATE ON ") + t.TabelleName
                                         + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'nein'); END")),
              0);
    aendere(1, [&](TContestEingabeStd2Form& f) {
        tippe(f.eName, QStringLiteral("Otto"));
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    EXPECT_TRUE(dialoge.fehler.join(QLatin1Char('\n')).contains(QString::fromUtf8("nicht geändert werden")))
        << dialoge.fehler.join(QLatin1Char('\n')).toStdString();
    // The QSO was logged without a name, so an empty one shows that nothing of the refused change
    // was kept.
    EXPECT_TRUE(qso(1).clName().isEmpty());
}

TEST_F(QSOAendern, ChangeWhoseRenumberingFailsIsUndone)
{
    rec.MultiSet.include(2);
    neuerLog();
    logQSO(QStringLiteral("DL1AAA"), 'e', QStringLiteral("CW"), QStringLiteral("DL"), 3600);
    logQSO(QStringLiteral("DL2BBB"), 'e', QStringLiteral("CW"), QStringLiteral("DL"), 3700);
    oeffne();
    // The refill refuses the changed QSO: change and renumbering go together.
    TdbContest q(qsoTyp, logNr, eTreiberSQLite);
    TSqLiteDriver& t = *q.getDB()->SqLiteTreiber;
    // This trigger lets the UPDATE of the changed QSO pass and fails when a row with the new call
    // is inserted again. The failure therefore comes after the change is written, which is the
    // state that has to be rolled back.
    ASSERT_GE(t.sharedConnection()->exec(QStringLiteral("CREATE TRIGGER nein BEFORE INSERT ON ") + t.TabelleName
                                         + QStringLiteral(" WHEN NEW.Call LIKE 'OK1BBB%' "
                                                          "BEGIN SELECT RAISE(ABORT, 'nein'); END")),
              0);
    aendere(1, [&](TContestEingabeStd2Form& f) {
        tippe(f.eCall, QStringLiteral("OK1BBB"));
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    // One window: the change undone, the renumbering's text and the
    // table's refusal below it.
    ASSERT_EQ(dialoge.fehler.size(), 1) << dialoge.fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(dialoge.fehler[0].startsWith(QString::fromUtf8("Das QSO konnte nicht geändert werden")));
    EXPECT_TRUE(dialoge.fehler[0].contains(QStringLiteral("Fehler beim Neuaufbau der Datenbank")));
    EXPECT_TRUE(dialoge.fehler[0].contains(QStringLiteral("nein")));
    // Both QSOs are looked up, since the refill touches the whole table: the first must have its
    // old call again, and the second must not have been lost.
    EXPECT_EQ(qso(1).clCALL(), QStringLiteral("DL1AAA"));
    EXPECT_EQ(qso(2).clCALL(), QStringLiteral("DL2BBB"));
}

TEST_F(QSOAendern, PicturesAtBothFontSizes)
{
    rec.ZweitRSTr = eRSTDOK;
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    ASSERT_NO_FATAL_FAILURE(
        logQSO(QStringLiteral("DL1AAA"), 'e', QStringLiteral("CW"), QStringLiteral("DL"), 3600, QStringLiteral("B01")));
    for (int groesse : {9, 12}) {
        // The old window is destroyed before the font is changed, so that the next one is built
        // and laid out with the new size.
        fenster.reset();
        schrift(groesse);
        oeffne();
        fenster->eRSTr2->show();
        aendere(1, [&](TContestEingabeStd2Form& f) {
            f.adjustSize();
            EXPECT_TRUE(f.grab().save(bild(QStringLiteral("qso_aendern_%1pt.png").arg(groesse))));
            QTest::keyClick(&f, Qt::Key_Escape);
        });
    }
}

} // namespace

} // namespace melvok::contestlogtest
