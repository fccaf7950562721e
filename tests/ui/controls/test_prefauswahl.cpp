// The DXCC choice over a real prefix table with choice groups: what it
// settles without asking, the dialog driven through the modal runner with
// clicks, double clicks and keys, the own prefix a choice keeps, the
// dialog's place in the current project, and pictures of the dialog.
#include "controls_fixture.h"
#include "bilder_ordner.h"

#include "core/dates/dateclock.h"
#include "core/dates/hpdates.h"
#include "formstest.h"
#include "globals_setzen.h"
#include "refdata/dbprefix.h"
#include "refdata/prefix.h"
#include "refdata/refdata_globals.h"
#include "settings/project.h"
#include "settings/projecte.h"
#include "setup_ordner.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/storage_globals.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hppanel.h"
#include "ui/controls/prefauswahl.h"
#include "ui/forms/formbauer.h"
#include "services/services_globals.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <cmath>

namespace melvok {
namespace {

// One row of the prefix table as schreibe stores it. The trailing members have defaults, so a row
// spells out just what its case needs; {"QA", "1", "QA1", "Alpha"} leaves both date limits at 0
// and counts as valid on the test day.
struct Zeile {
    const char* prefix;
    const char* menue;
    const char* dxcc;
    const char* land;
    // First valid day. QB2 starts on 1 January 2030, so for a QSO of June 2024 only QB1 is left
    // and no question is needed.
    std::int32_t seit = 0;
    // Last valid day. QA3 ended on 31 December 2020; it is still listed in the dialog, with
    // "(deleted)" after its remark.
    std::int32_t bis = 0;
    // A second entity the row counts for until dxcc2bis. QE2 carries QXX until the end of 2025, so
    // a QSO of June 2024 logged as QXX matches this candidate and the answer becomes the QXX row.
    const char* dxcc2 = "";
    std::int32_t dxcc2bis = 0;
    // Names another prefix to resolve this row by. QW1 points at QA, itself a group with several
    // valid rows, which makes a nested look-up happen while the dialog is being filled.
    const char* wiePref = "";
    const char* bem = nullptr; // default "Bem " and the DXCC
};

std::int32_t tag(int d, int m, int y) { return ToDates::DMYtoDate(d, m, y); }

// Gives each test its own temporary folder with a freshly written prefix table and one project,
// because tests change both: one deletes a candidate, others add own prefixes or move the dialog's
// place. A test puts a table object on a group with aufGruppe, calls waehle, and answers the
// dialog, if one comes, from the ModalTreiber callback it set up beforehand.
class PrefAuswahlFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Everything below writes into this folder. A fatal failure in SetUp makes the test
        // framework skip the test body, though TearDown still runs.
        ASSERT_TRUE(dir.isValid());
        // Comes before the rest because the following lines already go through oSetups, oDates,
        // oPrefix and oProjecte.
        testsupport::installiereGlobals({
            installCoreGlobals, installServicesGlobals, installStorageGlobals, installSettingsGlobals, installRefdataGlobals,
            installFormsGlobals, installControlsGlobals
        });
        installiereSchriftErsatz();
        // Points the setup folders at the temporary folder before schreibe opens the prefix table
        // further down.
        testsupport::alleSetupOrdner(dir.path() + QLatin1Char('/'));
        lay().FontSize = 9;
        // The same day that waehle passes as the QSO date, so the rows' validity does not depend
        // on when the tests run.
        uhr.setNowUtc(QDateTime(QDate(2024, 6, 1), QTime(12, 0), QTimeZone::utc()));
        oDates->setClock(&uhr);
        // With the switch off the choice does not ask at all, so the dialog tests need it on. The
        // one test of the other state turns it off itself.
        oPrefix->GlobPrefixMenue = true;
        installAuswahlDXCCDialog();

        // The two limits lie on either side of the test day, 1 June 2024: a row ending at alt is
        // over, a row starting at spaeter has not begun.
        const std::int32_t alt = tag(31, 12, 2020);
        const std::int32_t spaeter = tag(1, 1, 2030);
        // Each group stands for one case. QA has a "-" row, two valid candidates and an ended one;
        // QC's rows agree in all but the menu number; QD has no valid row; QF lacks the "-" row,
        // and QG lacks row "1" as well. Changing a row here shifts the expected results of the
        // tests that use its group.
        schreibe({
            {"QA", "-", "QA", "Alpha Gruppe"},
            {"QA", "1", "QA1", "Alpha"},
            {"QA", "2", "QA2", "Beta"},
            {"QA", "3", "QA3", "Gamma", 0, alt},
            {"QB", "1", "QB1", "Bravo"},
            {"QB", "2", "QB2", "Bravo Neu", spaeter},
            {"QC", "1", "QC1", "Charlie"},
            {"QC", "2", "QC1", "Charlie"},
            {"QD", "1", "QD1", "Delta", 0, alt},
            {"QD", "2", "QD2", "Delta Zwei", 0, alt},
            {"QE", "1", "QE1", "Echo"},
            {"QE", "2", "QE2", "Echo Zwei", 0, 0, "QXX", tag(31, 12, 2025)},
            {"QF", "1", "QF1", "Foxtrot"},
            {"QF", "2", "QF2", "Foxtrot Zwei"},
            {"QG", "2", "QG2", "Golf"},
            {"QG", "3", "QG3", "Golf Drei"},
            {"QXX", "", "QXX", "Xray"},
            // Resolving this candidate looks up the group QA again.
            {"QW", "1", "QW1", "Whiskey", 0, 0, "", 0, "QA"},
            {"QW", "2", "QW2", "Whiskey Zwei"},
            {"QL", "1", "QL1", "Lima"},
            {"QL", "2", "QL2", "Lima mit einem recht langen Namen", 0, 0, "", 0, "",
             "Eine Bemerkung, die ihre fünfzig Zeichen ganz nutzt"},
        });
        // The current project, whose record keeps the dialog's place.
        TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        p.Clear();
        p.setName(QStringLiteral("Test"));
        ASSERT_TRUE(p.Add(QStringLiteral("test")));
        // Needs the record just added, whose number autore hands over. The dialog reads its place
        // from this project and writes it back there.
        ASSERT_TRUE(oProjecte->setAktProject(p.autore(), false));
    }
    // Takes things down from the outside in: first the hooks and the clock, then the database
    // connections, and the globals last, since the lines before still use them.
    void TearDown() override
    {
        installAuswahlDXCC({});
        installModalRunner({});
        // uhr is a member of the fixture and goes away with it, so oDates must not keep its
        // address.
        oDates->setClock(nullptr);
        oProjecte->EntferneTreiber();
        oProjecte->GlobAktProject = 0;
        // Closes the database files before dir's destructor removes the folder that holds them.
        oSQLiteDriverListe->SchliesseConnections(false, false);
        freeGlobals();
    }

    // getLayout hands out a const pointer; the cast lets a test change the font size on the very
    // object the program reads. Set it before the dialog is made, as the dialog takes its sizes
    // from it.
    ToSetupLayout& lay() { return *const_cast<ToSetupLayout*>(oSetups->getLayout()); }

    // Returns void because the ASSERT macros leave the function with a plain return.
    static void schreibe(const std::vector<Zeile>& zeilen)
    {
        TdbPrefix t(ePrefix);
        ASSERT_NE(t.getDB(), nullptr);
        for (const Zeile& z : zeilen) {
            // Empties the record so that no field of the previous row carries over.
            t.Clear();
            t.SetPrefix(QString::fromLatin1(z.prefix));
            t.SetMenue(QString::fromLatin1(z.menue));
            t.SetDXCC(QString::fromLatin1(z.dxcc));
            t.SetCountry(QString::fromLatin1(z.land));
            // Zones and continent are the same for all rows, so DXCC, country, remark and dates
            // are what tells candidates apart.
            t.SetWAZ(QStringLiteral("14"));
            t.SetITU(QStringLiteral("28"));
            t.SetContinent(QStringLiteral("EU"));
            t.SetSeit(z.seit);
            t.SetBis(z.bis);
            t.SetDXCC2(QString::fromLatin1(z.dxcc2));
            t.SetDXCC2Bis(z.dxcc2bis);
            t.SetwiePref(QString::fromLatin1(z.wiePref));
            t.SetIstPref(QLatin1Char('J'));
            // The remark is read as UTF-8 because QL's contains an umlaut; the other texts are
            // plain ASCII, for which Latin-1 is enough. Without a remark of its own, QA1 gets "Bem
            // QA1", the text the dialog tests look for.
            t.SetBemerk(z.bem ? QString::fromUtf8(z.bem) : QStringLiteral("Bem ") + QString::fromLatin1(z.dxcc));
            ASSERT_TRUE(t.Add(eDBAddStd)) << z.prefix << z.menue;
        }
    }

    // The main table on the group's row "1", as the look-up hands it on.
    static std::unique_ptr<TdbPrefix> aufGruppe(const QString& pref)
    {
        // The second search runs only if the first fails, so the table stays on row "1" where
        // there is one; QG, which starts at "2", needs the fallback. EXPECT is used since ASSERT
        // cannot stand in a function that returns a value.
        auto t = std::make_unique<TdbPrefix>(ePrefix);
        EXPECT_TRUE(t->FindePrefixMenue(pref, QStringLiteral("1")) || t->FindePrefixMenue(pref, QStringLiteral("2")));
        return t;
    }

    // Calls the choice as a look-up would, with a fixed name, place and QSO date. True means that
    // t now stands on the settled or chosen row. An empty call stands for asking without a QSO, an
    // empty dxcc for a QSO whose entity is not known, and ohneDatum leaves validity out of the
    // decision.
    static bool waehle(TdbPrefix& t, const QString& call = QString(), const QString& dxcc = QString(),
                       bool ohneDatum = false)
    {
        return AuswahlDXCC(t, call, QStringLiteral("Hans"), QStringLiteral("Irgendwo"), dxcc, tag(1, 6, 2024),
                           ohneDatum);
    }

    // The cast to a reference throws std::bad_cast if some other form was opened, instead of
    // handing on a null pointer.
    static TPrefAuswahl& dialog(ThpForm& f) { return dynamic_cast<TPrefAuswahl&>(f); }
    // The label of column c (0 Nr ... 5 Bemerkung) in row panel k.
    static QLabel* zelle(TPrefAuswahl& d, int k, int c)
    {
        // Counts on the panel's direct child labels having been made in column order. A further
        // label put in front of them would shift each column number used in the tests.
        return d.panelUG.at(std::size_t(k))->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).at(c);
    }
    static void klick(QWidget* w, QPoint p = QPoint(2, 2)) { QTest::mouseClick(w, Qt::LeftButton, {}, p); }
    // Sends a plain click first, as a real mouse does, so the row's click handling has run by the
    // time the double click arrives.
    static void doppelklick(QWidget* w, QPoint p = QPoint(2, 2))
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, p);
        QTest::mouseDClick(w, Qt::LeftButton, {}, p);
    }
    // Sends the key where a user's key would go, to the widget with the focus.
    static void taste(TPrefAuswahl& d, Qt::Key k)
    {
        QWidget* ziel = QApplication::focusWidget();
        // isAncestorOf is false for the dialog itself and for widgets outside it, and there may be
        // no focus widget at all. In those cases the key goes to Edit1, which holds the focus when
        // the dialog opens.
        QTest::keyClick(ziel && d.isAncestorOf(ziel) ? ziel : d.Edit1, k);
    }
    static QString bilderOrdner() { return testsupport::fensterBilderOrdner(QStringLiteral("controls")); }
    // Walks the whole table of own prefixes and counts the rows for the call. dxcc receives the
    // entity of the last match and is left untouched when the result is 0, so check the count as
    // well.
    static int eigeneZeilen(const QString& call, QString* dxcc = nullptr)
    {
        TdbPrefix e(ePrefixEig);
        int n = 0;
        for (bool ok = e.Erste(1, eDBLimitAll); ok; ok = e.Naechste(false, true))
            if (e.Prefix() == call) {
                ++n;
                if (dxcc)
                    *dxcc = e.DXCC();
            }
        return n;
    }

    QTemporaryDir dir;
    // oDates keeps a pointer to this clock from SetUp until TearDown resets it.
    FixedDateClock uhr;
};

TEST_F(PrefAuswahlFixture, SettlesWithoutAskingWhereItCan)
{
    // done ends the modal run, so an unexpected dialog fails the test instead of leaving it
    // waiting for input.
    ModalTreiber t([](ThpForm& f) {
        ADD_FAILURE() << "no dialog expected";
        f.done(mrCancel);
    });
    struct Fall {
        const char* pref;
        const char* dxcc;
        bool antwort;
        const char* ergebnis;
    };
    const Fall faelle[] = {
        {"QA", "QA2", true, "QA2"}, // the QSO's DXCC is a candidate
        {"QE", "QXX", true, "QXX"}, // ... the entity a candidate is valid for at the date
        {"QB", "", true, "QB1"},    // one of two rows valid at the date
        {"QC", "", true, "QC1"},    // valid rows all alike
        {"QD", "", false, ""},      // none valid: cleared
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.pref);
        // A new table object per case, because waehle moves it to another row or clears it.
        auto tab = aufGruppe(QString::fromLatin1(f.pref));
        EXPECT_EQ(waehle(*tab, QStringLiteral("QZ1ABC"), QString::fromLatin1(f.dxcc)), f.antwort);
        EXPECT_EQ(tab->DXCC(), QString::fromLatin1(f.ergebnis));
        // A false answer here leaves no half-chosen row behind: prefix and DXCC are both empty.
        if (!f.antwort) {
            EXPECT_TRUE(tab->Prefix().isEmpty());
        }
        // The switch is global and shared with the look-up, so a call must leave it as it found
        // it.
        EXPECT_TRUE(oPrefix->GlobPrefixMenue);
    }
    EXPECT_EQ(t.laeufe, 0);
    EXPECT_EQ(eigeneZeilen(QStringLiteral("QZ1ABC")), 0) << "only a choice from the dialog is kept";
}

TEST_F(PrefAuswahlFixture, SwitchOffPositionsOnTheGroupWithoutDialog)
{
    ModalTreiber t([](ThpForm& f) {
        ADD_FAILURE() << "no dialog expected";
        f.done(mrCancel);
    });
    oPrefix->GlobPrefixMenue = false;
    // The second value shows which row the table lands on: QA has a "-" row and stops there, QF
    // falls back to row "1", and QG, having neither, to row "2".
    const std::pair<const char*, const char*> faelle[] = {{"QA", "QA"}, {"QF", "QF1"}, {"QG", "QG2"}};
    for (const auto& [pref, dxcc] : faelle) {
        SCOPED_TRACE(pref);
        auto tab = aufGruppe(QString::fromLatin1(pref));
        // The answer is false although the table stands on a usable row. A caller that needs this
        // row has to look at the table and not at the answer.
        EXPECT_FALSE(waehle(*tab, QStringLiteral("QZ1ABC")));
        EXPECT_EQ(tab->Prefix(), QString::fromLatin1(pref));
        EXPECT_EQ(tab->DXCC(), QString::fromLatin1(dxcc));
    }
    EXPECT_FALSE(oPrefix->GlobPrefixMenue);
    EXPECT_EQ(t.laeufe, 0);
}

TEST_F(PrefAuswahlFixture, NoDateFlagAsksAndEscCancels)
{
    bool schalterImDialog = false;
    QStringList zeilen;
    // Without the date QB2's start in 2030 no longer rules it out, so two candidates remain and
    // the dialog has to ask.
    ModalTreiber t([&](ThpForm& f) {
        auto& d = dialog(f);
        schalterImDialog = oPrefix->GlobPrefixMenue;
        // PA can also hold entries without a DXCC; they are no candidates and are skipped.
        for (const PrefArrayEl& el : d.PA)
            if (!el.dxcc.isEmpty())
                zeilen << el.dxcc + QLatin1Char('|') + el.Bemerk;
        taste(d, Qt::Key_Escape);
    });
    auto tab = aufGruppe(QStringLiteral("QB"));
    EXPECT_FALSE(waehle(*tab, QStringLiteral("QZ1ABC"), QString(), true));
    EXPECT_EQ(t.laeufe, 1);
    EXPECT_TRUE(schalterImDialog) << "the switch is on again once the dialog is made";
    // QB2 bears the same mark as an ended row although its start still lies ahead: the mark covers
    // rows that are not valid on the day, in either direction.
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("QB1|Bem QB1"), QStringLiteral("QB2|Bem QB2  (deleted)")}));
    // Esc empties the table, unlike the switched-off case above, which leaves it on a row of the
    // group.
    EXPECT_TRUE(tab->Prefix().isEmpty());
    EXPECT_TRUE(tab->DXCC().isEmpty());
    EXPECT_TRUE(oPrefix->GlobPrefixMenue);
}

TEST_F(PrefAuswahlFixture, MakingTheDialogOpensNoSecondOne)
{
    QStringList gezeigt;
    // Filling the list resolves QW1 through the group QA, which has two valid rows and would ask
    // in turn. The choice keeps the switch off while the dialog is made, so that inner look-up
    // settles silently.
    ModalTreiber t([&](ThpForm& f) {
        auto& d = dialog(f);
        gezeigt << d.pref;
        taste(d, Qt::Key_Escape);
    });
    auto tab = aufGruppe(QStringLiteral("QW"));
    EXPECT_FALSE(waehle(*tab, QStringLiteral("QX1ABC")));
    // One entry proves both that the dialog ran once and that it belongs to QW, not to the nested
    // QA.
    EXPECT_EQ(gezeigt, QStringList{QStringLiteral("QW")});
    EXPECT_TRUE(oPrefix->GlobPrefixMenue);
}

TEST_F(PrefAuswahlFixture, DoubleClickTakesTheRowAndKeepsItForTheCall)
{
    int zeilenZahl = 0;
    QStringList kopfTexte;
    ModalTreiber t([&](ThpForm& f) {
        auto& d = dialog(f);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Auswahl DXCC"));
        // Which heading is visible depends on the call: with one it is ltext1, without one ltext1
        // is hidden.
        EXPECT_TRUE(d.ltext3->isHidden());
        EXPECT_FALSE(d.ltext1->isHidden());
        EXPECT_EQ(d.lQSO1->text(), QStringLiteral("QX1ABC  01.06.2024"));
        EXPECT_EQ(d.lQSO2->text(), QStringLiteral("Hans  Irgendwo"));
        // OK is locked until a row has been selected.
        EXPECT_FALSE(d.btnEndexv4->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), d.Edit1);
        // Counts the header as well: one header and three candidates make 4. QA's "-" row gets no
        // panel.
        zeilenZahl = int(d.panelUG.size());
        for (int c = 0; c < 6; ++c)
            kopfTexte << zelle(d, 0, c)->text();
        EXPECT_EQ(zelle(d, 3, 5)->text(), QStringLiteral("Bem QA3  (deleted)"));
        EXPECT_TRUE(d.grab().save(bilderOrdner() + QStringLiteral("/prefauswahl_mit_call.png")));
        // Aims at a label in the middle of the row, not at the panel, since a click on any cell
        // has to count for its row.
        doppelklick(zelle(d, 2, 4));
    });
    auto tab = aufGruppe(QStringLiteral("QA"));
    EXPECT_TRUE(waehle(*tab, QStringLiteral("QX1ABC")));
    EXPECT_EQ(t.laeufe, 1);
    EXPECT_EQ(zeilenZahl, 4);
    EXPECT_EQ(kopfTexte, (QStringList{"Nr", "DXCC", "CQ", "ITU", "Land", "Bemerkung"}));
    EXPECT_EQ(tab->DXCC(), QStringLiteral("QA2"));
    EXPECT_EQ(tab->Country(), QStringLiteral("Beta"));
    QString dxcc;
    // The choice is stored under the full call, so the own prefix row reads QX1ABC with the DXCC
    // QA2.
    EXPECT_EQ(eigeneZeilen(QStringLiteral("QX1ABC"), &dxcc), 1);
    EXPECT_EQ(dxcc, QStringLiteral("QA2"));
    // The global pointer to the dialog must be null again once the call is over.
    EXPECT_EQ(PrefAuswahl, nullptr);
}

TEST_F(PrefAuswahlFixture, ClickAndOkTakeTheRowShortOrKnownCallsAddNothing)
{
    {
        // The block ends the life of this table object before the dialog opens. ZZ fits none of
        // the candidates, so an overwrite would show at the end.
        TdbPrefix e(ePrefixEig);
        e.Clear();
        e.SetPrefix(QStringLiteral("QX2ABC"));
        e.SetDXCC(QStringLiteral("ZZ"));
        ASSERT_TRUE(e.Add(eDBAddStd));
    }
    // Q1A is too short to be kept as an own prefix; QX2ABC already has its row. The choice itself
    // succeeds for both.
    for (const char* call : {"Q1A", "QX2ABC"}) {
        SCOPED_TRACE(call);
        ModalTreiber t([&](ThpForm& f) {
            auto& d = dialog(f);
            klick(zelle(d, 1, 1));
            EXPECT_EQ(d.gewaehlteZeile(), 1);
            // TColor holds blue in its high byte, so 0x800000 is a half-bright blue, not a red.
            EXPECT_EQ(farbe(d.panelUG[1]), TColor(0x800000)) << "navy";
            EXPECT_EQ(schriftfarbe(zelle(d, 1, 0)), clWhite);
            EXPECT_EQ(schriftfarbe(zelle(d, 2, 0)), clBlack);
            EXPECT_TRUE(d.btnEndexv4->isEnabled());
            // Being the default button, OK now also answers the Enter key.
            EXPECT_TRUE(d.btnEndexv4->Default());
            EXPECT_TRUE(d.grab().save(bilderOrdner() + QStringLiteral("/prefauswahl_gewaehlt.png")));
            klick(d.btnEndexv4, d.btnEndexv4->rect().center());
        });
        auto tab = aufGruppe(QStringLiteral("QA"));
        EXPECT_TRUE(waehle(*tab, QString::fromLatin1(call)));
        EXPECT_EQ(t.laeufe, 1);
        EXPECT_EQ(tab->DXCC(), QStringLiteral("QA1"));
    }
    EXPECT_EQ(eigeneZeilen(QStringLiteral("Q1A")), 0);
    QString dxcc;
    EXPECT_EQ(eigeneZeilen(QStringLiteral("QX2ABC"), &dxcc), 1);
    // The row written beforehand still says ZZ, although QA1 was chosen for this call.
    EXPECT_EQ(dxcc, QStringLiteral("ZZ"));
}

TEST_F(PrefAuswahlFixture, ArrowKeysWalkTheCandidatesAroundNeverTheHeader)
{
    QList<int> gesehen;
    ModalTreiber t([&](ThpForm& f) {
        auto& d = dialog(f);
        EXPECT_TRUE(d.ltext1->isHidden());
        EXPECT_EQ(d.lQSO1->text(), QStringLiteral("QA"));
        EXPECT_TRUE(d.grab().save(bilderOrdner() + QStringLiteral("/prefauswahl_ohne_call.png")));
        for (Qt::Key k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down,
                          Qt::Key_Down, Qt::Key_Up}) {
            // Starting with nothing selected, Up goes to the last row, 3. Down then wraps to 1,
            // and the rest of the keys give 2, 1, 3, 1, 2, 3, 2; row 0, the header, does not turn
            // up.
            taste(d, k);
            gesehen << d.gewaehlteZeile();
        }
        // Down with nothing selected picks the first candidate.
        d.ZeileClick(d.panelUG[0]);
        taste(d, Qt::Key_Down);
        gesehen << d.gewaehlteZeile();
        // Wraps from row 1 back to row 3, which Return then takes. That row is QA3, so an ended
        // entity can still be chosen by hand.
        taste(d, Qt::Key_Up);
        taste(d, Qt::Key_Return);
    });
    auto tab = aufGruppe(QStringLiteral("QA"));
    EXPECT_TRUE(waehle(*tab));
    EXPECT_EQ(gesehen, (QList<int>{3, 1, 2, 1, 3, 1, 2, 3, 2, 1}));
    EXPECT_EQ(tab->DXCC(), QStringLiteral("QA3"));
}

TEST_F(PrefAuswahlFixture, HeaderAndVanishedRowsCloseNothing)
{
    // Recorded inside the callback, because the dialog is gone by the time waehle returns.
    bool offenNachKopf = false, offenNachOk = false, offenNachWeg = false;
    ModalTreiber t([&](ThpForm& f) {
        auto& d = dialog(f);
        ThpPanel* kopf = d.panelUG[0];
        doppelklick(kopf, QPoint(kopf->width() - 3, kopf->height() / 2));
        EXPECT_EQ(d.gewaehlteZeile(), 0);
        offenNachKopf = d.isVisible();
        // The header is still selected, so OK has no record to take and the dialog stays open.
        klick(d.btnEndexv4, d.btnEndexv4->rect().center());
        offenNachOk = d.isVisible();
        // The table changes under the open dialog: row 3 goes.
        {
            // Deletes through a second table object, behind the dialog's back; its panel for row 3
            // remains on the screen.
            TdbPrefix weg(ePrefix);
            ASSERT_TRUE(weg.FindePrefixMenue(QStringLiteral("QA"), QStringLiteral("3")));
            ASSERT_TRUE(weg.Loesche());
        }
        // The row can be clicked but its record is no longer found. No result may be set then, and
        // the user can still pick another row.
        doppelklick(zelle(d, 3, 1));
        offenNachWeg = d.isVisible();
        EXPECT_EQ(d.ErgebnisPref, nullptr);
        klick(d.btnabbruchxv4, d.btnabbruchxv4->rect().center());
    });
    auto tab = aufGruppe(QStringLiteral("QA"));
    EXPECT_FALSE(waehle(*tab, QStringLiteral("QX1ABC")));
    EXPECT_TRUE(offenNachKopf);
    EXPECT_TRUE(offenNachOk);
    EXPECT_TRUE(offenNachWeg);
    EXPECT_TRUE(tab->Prefix().isEmpty());
    EXPECT_EQ(eigeneZeilen(QStringLiteral("QX1ABC")), 0);
}

TEST_F(PrefAuswahlFixture, PlaceComesFromAndGoesToTheCurrentProject)
{
    QPoint offen;
    ModalTreiber t([&](ThpForm& f) {
        offen = f.pos();
        // The place is stored on closing, also when the dialog is cancelled, so moving it and
        // pressing Esc is enough.
        f.move(140, 90);
        taste(dialog(f), Qt::Key_Escape);
    });
    oProjecte->getAktProject()->setPrefposx(123);
    oProjecte->getAktProject()->setPrefPosy(77);
    auto tab = aufGruppe(QStringLiteral("QA"));
    EXPECT_FALSE(waehle(*tab));
    EXPECT_EQ(offen, QPoint(123, 77));
    // A separate object reads the record from the database, so 140 and 90 prove that the place was
    // written and not merely changed in memory. The first record will do, as SetUp adds just one
    // project.
    TdbProject gelesen(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(gelesen.Erste(1, eDBLimit1));
    EXPECT_EQ(gelesen.Prefposx(), 140);
    EXPECT_EQ(gelesen.PrefPosy(), 90);
}

TEST_F(PrefAuswahlFixture, TableSizesFollowTheFontAndNothingIsCutOff)
{
    // QL's long remark widens the window rather than being cut.
    for (const auto& [gruppe, groesse] : {std::pair{"QA", 9}, std::pair{"QA", 12}, std::pair{"QL", 9}}) {
        SCOPED_TRACE(groesse);
        SCOPED_TRACE(gruppe);
        lay().FontSize = groesse;
        // The loop variables are structured bindings, which a lambda cannot capture by reference
        // in C++17; the init captures copy them.
        ModalTreiber t([&, gruppe = gruppe, groesse = groesse](ThpForm& f) {
            auto& d = dialog(f);
            const QFontMetrics fm(d.font());
            // The columns are measured in widths of the digit 8 and the rows in font heights plus
            // a tenth: a font 20 pixels high gives rows of 22.
            const int u = fm.horizontalAdvance(QStringLiteral("8"));
            const int h = int(std::lround(fm.height() * 1.1));
            EXPECT_EQ(d.font().pointSize(), groesse);
            EXPECT_EQ(d.zeichenBreite, u);
            EXPECT_EQ(d.zeilenHoehe, h);
            // Column starts in characters, counted from 1. With a digit width of 7 the country
            // column at 21 begins at pixel (21 - 1) * 7 = 140.
            const int spalten[] = {2, 6, 14, 17, 21, 46};
            for (int k = 0; k < int(d.panelUG.size()); ++k) {
                ThpPanel* p = d.panelUG[std::size_t(k)];
                // Rows follow each other without a gap below a margin of 10: at a height of 20,
                // panel 2 starts at 50.
                EXPECT_EQ(p->geometry(), QRect(10, 10 + h * k, d.ptab->width() - 20, h));
                EXPECT_TRUE(d.ptab2->rect().contains(p->geometry()));
                for (int c = 0; c < 6; ++c) {
                    QLabel* l = zelle(d, k, c);
                    if (c < 5) {
                        EXPECT_EQ(l->x(), (spalten[c] - 1) * u);
                        // right() is the last pixel inside the label, so a smaller value than the
                        // next label's x means that the two do not overlap.
                        EXPECT_LT(l->geometry().right(), zelle(d, k, c + 1)->x()) << l->text().toStdString();
                    } else if (QLatin1String(gruppe) == QLatin1String("QA")) {
                        EXPECT_EQ(l->x(), (spalten[c] - 1) * u);
                    } else {
                        EXPECT_GT(l->x(), (spalten[c] - 1) * u) << "pushed right by the long name";
                    }
                    EXPECT_TRUE(p->rect().contains(l->geometry()))
                        << l->text().toStdString() << " " << l->geometry().x() << "," << l->geometry().y() << " "
                        << l->width() << "x" << l->height() << " in " << p->width() << "x" << p->height();
                    EXPECT_GE(l->width(), fm.horizontalAdvance(l->text()));
                }
            }
            // Leaves one row of space below the list: four panels of 20 end at 90 and the table is
            // 110 high.
            EXPECT_EQ(d.ptab->height(), 10 + h * (int(d.panelUG.size()) + 1));
            EXPECT_EQ(d.height(), 50 + d.ptab->y() + d.btnEndexv4->height() + 28 + h * int(d.panelUG.size()));
            // The header texts, the table and the bottom strip do not overlap.
            const QRect kopf(d.Panel1->geometry());
            EXPECT_LE(kopf.bottom(), d.ptab->y());
            for (QLabel* l : {d.ltext1, d.lQSO1, d.lQSO2}) {
                EXPECT_TRUE(d.Panel1->rect().contains(l->geometry()))
                    << l->objectName().toStdString() << " " << l->x() << "," << l->y() << " " << l->width() << "x"
                    << l->height() << " in " << d.Panel1->width() << "x" << d.Panel1->height();
                // Checks the wrapped height for the label's real width, so that no line of the
                // text is cut off.
                EXPECT_GE(l->height(), l->heightForWidth(l->width()));
            }
            const int unten = d.ptab->geometry().bottom();
            for (QWidget* w : std::initializer_list<QWidget*>{d.Label1, d.Label3, d.btnEndexv4, d.btnabbruchxv4}) {
                EXPECT_GT(w->y(), unten) << w->objectName().toStdString();
                EXPECT_TRUE(d.rect().contains(w->geometry())) << w->objectName().toStdString();
            }
            EXPECT_FALSE(d.btnEndexv4->geometry().intersects(d.btnabbruchxv4->geometry()));
            EXPECT_LT(std::max(d.Label1->geometry().right(), d.Label3->geometry().right()), d.btnEndexv4->x());
            for (ThpBitBtn* b : {d.btnEndexv4, d.btnabbruchxv4})
                EXPECT_LE(b->sizeHint().width(), b->width());
            EXPECT_TRUE(d.grab().save(bilderOrdner()
                                      + QStringLiteral("/prefauswahl_%1_%2pt.png").arg(QLatin1String(gruppe)).arg(groesse)));
            taste(d, Qt::Key_Escape);
        });
        auto tab = aufGruppe(QString::fromLatin1(gruppe));
        EXPECT_FALSE(waehle(*tab, QStringLiteral("QX1ABC")));
        EXPECT_EQ(t.laeufe, 1);
    }
}

TEST_F(PrefAuswahlFixture, TheLookUpAsksThroughTheInstalledDialog)
{
    ModalTreiber t([&](ThpForm& f) { doppelklick(zelle(dialog(f), 2, 1)); });
    TdbPrefix tab(ePrefix);
    bool mm = false;
    // Goes through the ordinary look-up instead of calling the choice directly: QA7XY leads to the
    // group QA, and the dialog installed in SetUp is asked. The double click on row 2 makes QA2
    // the result.
    EXPECT_EQ(tab.FindePrefix(QStringLiteral("QA7XY"), tag(1, 6, 2024), nullptr, mm, nullptr, nullptr, nullptr, 1), 0);
    EXPECT_EQ(t.laeufe, 1);
    EXPECT_TRUE(mm);
    EXPECT_EQ(tab.DXCC(), QStringLiteral("QA2"));
}

} // namespace
} // namespace melvok
