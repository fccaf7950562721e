// The list controller's texts as a table of cases, and its data work at the
// start and at the end on real SQLite files.
#include "gepackt.h"
#include "shell_fixture.h"

#include <QRegularExpression>

#include "core/dates/hpdates.h"
#include "core/services/statistikentype.h"
#include "formstest.h"
#include "gepackt.h"
#include "refdata/dbprefix.h"
#include "settings/setupdefs.h"
#include "shell/contestbrowctrl.h"
#include "storage/sqlite/sqlitedb.h"
#include "storage/sqlite/sqlitedriver.h"

namespace melvok::shelltest {
namespace {

// The empty braces zero what is not passed here, so a test sees only the number, name and days it
// gives.
TContestKopf kopfMit(std::int32_t nr, const QString& name, std::int32_t von, std::int32_t bis)
{
    TContestKopf k{};
    k.Nummer = nr;
    k.Name = name;
    k.DatumVon = von;
    k.DatumBis = bis;
    return k;
}

TEST(ContestBrowTexte, RowTextsByKeyNumber)
{
    const std::int32_t von = ToDates::DMYtoDate(2, 3, 2024);
    const std::int32_t bis = ToDates::DMYtoDate(3, 3, 2024);
    const TContestKopf voll = kopfMit(17, QStringLiteral("Bayern-Ost 2024"), von, bis);
    // The second header sits at the limits: a six-digit number, a 25-character name, and the days
    // 0 and -5, which must both come out as blank columns.
    const TContestKopf lang = kopfMit(123456, QStringLiteral("A").repeated(25), 0, -5);
    // A date column is ten characters plus three blanks, the same 13 as the blank column below, so
    // rows with and without dates line up.
    const QString v = QStringLiteral("02.03.2024   ");
    const QString b = QStringLiteral("03.03.2024   ");
    const QString leer(13, QLatin1Char(' '));
    struct Fall {
        const TContestKopf* kopf;
        int key;
        QString zeile;
    };
    // The key decides which column comes first: 1 and 5 the name, 2 the start date, 3 the number.
    // The number is set right in six places between two blanks, so 17 becomes five blanks, 17 and
    // a blank, while 123456 has just one blank in front.
    const Fall faelle[] = {
        {&voll, 1, QStringLiteral(" Bayern-Ost 2024 ;") + v + QLatin1Char(';') + b},
        {&voll, 5, QStringLiteral(" Bayern-Ost 2024 ;") + v + QLatin1Char(';') + b},
        {&voll, 2, QLatin1Char(' ') + v + QStringLiteral(";Bayern-Ost 2024 ;") + b},
        {&voll, 3, QStringLiteral("     17 ;") + v + QStringLiteral(";Bayern-Ost 2024 ;") + b},
        // No dates: 13 blanks each; a full name keeps its blank (26).
        {&lang, 1, QLatin1Char(' ') + QStringLiteral("A").repeated(25) + QStringLiteral(" ;") + leer + QLatin1Char(';')
                        + leer},
        {&lang, 3, QStringLiteral(" 123456 ;") + leer + QLatin1Char(';') + QStringLiteral("A").repeated(25)
                        + QStringLiteral(" ;") + leer},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.key);
        // The row starts with a foreign text, so a call that answers true without writing the row
        // fails the comparison.
        QString zeile = QStringLiteral("alt");
        ASSERT_TRUE(ContestBrowZeilenText(*f.kopf, f.key, zeile));
        EXPECT_EQ(zeile, f.zeile);
    }
    QString zeile = QStringLiteral("alt");
    EXPECT_FALSE(ContestBrowZeilenText(voll, 4, zeile));
    EXPECT_EQ(zeile, QStringLiteral("alt")) << "any other key leaves the row as it was";
}

TEST(ContestBrowTexte, HeadingsKeysAndDateColumns)
{
    // The headings expected below are German, so the global language is set before the first call.
    GlobSprache = 1;
    QString kopf, fuss;
    ASSERT_TRUE(ContestBrowUeberschrift(2, kopf, fuss));
    // The heading has a fixed length of 255 characters, far more than its columns need, which is
    // why the texts are compared by their beginning.
    EXPECT_EQ(kopf.size(), 255);
    EXPECT_TRUE(kopf.startsWith(QStringLiteral(" Datum (von)  ; Name                     ;Datum (bis)   ")));
    EXPECT_EQ(fuss, QStringLiteral("Datum"));
    ASSERT_TRUE(ContestBrowUeberschrift(3, kopf, fuss));
    EXPECT_TRUE(kopf.startsWith(QStringLiteral(" Nr     ;Datum (von)  ; Name")));
    EXPECT_EQ(fuss, QStringLiteral("interne Nummer"));
    ASSERT_TRUE(ContestBrowUeberschrift(5, kopf, fuss));
    EXPECT_EQ(fuss, QStringLiteral("Name"));
    // Unlike the row text, the heading empties its outputs for an unknown key: both strings still
    // hold the texts of key 5 when key 4 is asked for.
    EXPECT_FALSE(ContestBrowUeberschrift(4, kopf, fuss));
    EXPECT_TRUE(kopf.isEmpty() && fuss.isEmpty());

    // "Name" and "Datum" give keys 1 and 2 with the same one-character range.
    EXPECT_EQ(ContestBrowSortListe(), (QStringList{QStringLiteral("Name"), QStringLiteral("Datum")}));
    QString l0, h0, l1, h1;
    // The key is the position in the sort list plus one, and the type character serves as both
    // lower and upper end of the range, so only logs of type U fall into it.
    EXPECT_EQ(ContestBrowSortList2Key(u'U', 0, l0, h0), 1);
    EXPECT_EQ(ContestBrowSortList2Key(u'U', 1, l1, h1), 2);
    EXPECT_EQ(l0, QStringLiteral("U"));
    EXPECT_TRUE(l0 == h0 && l1 == l0 && h1 == h0);
    // The start range: the type's logs by key 1; below #2 all logs by key 3.
    QString l, h;
    EXPECT_EQ(ContestBrowKeyBereich(u'U', l, h), 1);
    EXPECT_EQ(l, QStringLiteral("U"));
    EXPECT_EQ(ContestBrowKeyBereich(u'\x01', l, h), 3);
    EXPECT_TRUE(l.isEmpty() && h.isEmpty());
    // Type 2 is the first value that gets its own range again; together with the call for type 1
    // this pins the border from both sides.
    EXPECT_EQ(ContestBrowKeyBereich(u'\x02', l, h), 1);

    // The start day is real and the end day is 0, so one header covers both ways a date can be
    // shown.
    const TContestKopf k = kopfMit(1, QStringLiteral("X"), ToDates::DMYtoDate(24, 12, 2023), 0);
    EXPECT_EQ(ContestBrowCalcFeld(QStringLiteral("Datum (von)"), k), QStringLiteral("24.12.2023"));
    EXPECT_EQ(ContestBrowCalcFeld(QStringLiteral("Date (from)"), k), QStringLiteral("24.12.2023"));
    // The data grid shows day 0 as the date service writes it.
    EXPECT_EQ(ContestBrowCalcFeld(QStringLiteral("Datum (bis)"), k), ToDates::DateToDateString(0, "dd.mm.yyyy"));
    // The name is not a calculated column, and such a field gives an empty text instead of the
    // header's value.
    EXPECT_TRUE(ContestBrowCalcFeld(QStringLiteral("Name"), k).isEmpty());
}

class BrowCtrlTest : public ShellTest {};

// The controller does its data work in constructor and destructor, so the inner block sets the
// moment of the end: checks inside see the started state, checks after it what the end leaves.
TEST_F(BrowCtrlTest, StartFillsAnEmptyPrefixTableAndAddsTheSettingsRecord)
{
    // The scripted answers are installed before the controller exists, because its constructor may
    // already ask or report something.
    SkriptAntworten antworten;
    {
        TContestBrowCtrl ctrl(nullptr, u'U', nullptr, nullptr);
        ASSERT_NE(oModulContestFkt->aktdbContestKopf, nullptr);
        EXPECT_FALSE(oModulContestFkt->AktContestRec.imgtitelcaption.str().isEmpty())
            << "the contest definition of the type is filled";
        // The tables are opened again through objects of their own, so the checks read what was
        // stored and not what the controller holds in memory.
        TdbPrefix p(ePrefix);
        EXPECT_GT(p.UsedRecs(), 100) << "filled from the default data";
        TdbSetup s(eSetupXv, eTreiberSQLite);
        EXPECT_TRUE(s.Erste(1, eDBLimit1));
    }
    EXPECT_TRUE(antworten.anfragen.empty()) << "no error window when the default data filled the table";
    EXPECT_EQ(oModulContestFkt->aktdbContestKopf, nullptr) << "the end frees the module's tables";
}

TEST_F(BrowCtrlTest, PrefixTableThatStaysEmptyIsReportedAndStartGoesOn)
{
    {
        // The trigger is part of the database file and outlives this table object. The block
        // closes the object before the controller starts, and from then on each row the start
        // tries to insert is refused.
        TdbPrefix p(ePrefix);
        SqlDb* con = p.getDB()->SqLiteTreiber->connection();
        ASSERT_GE(con->exec(QStringLiteral("CREATE TRIGGER kein_praefix BEFORE INSERT ON ")
                            + p.getDB()->SqLiteTreiber->TabelleName
                            + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused'); END")),
                  0);
    }
    SkriptAntworten antworten;
    TContestBrowCtrl ctrl(nullptr, u'U', nullptr, nullptr);
    // One message, not one a refused row: it says how many were refused,
    // by the table of which database, and not that the file is missing.
    ASSERT_EQ(antworten.anfragen.size(), 1u);
    const TDialogAnfrage& a = antworten.anfragen[0];
    EXPECT_EQ(a.art, QStringLiteral("hpFehler"));
    EXPECT_TRUE(a.text.startsWith(QString::fromUtf8("Achtung: Die Präfixdaten konnten nicht eingelesen werden.")))
        << a.text.toStdString();
    EXPECT_TRUE(a.text.contains(QString::fromUtf8("Datei: \"%1\"")
                                    .arg(QDir::toNativeSeparators(ToSQLiteDriverListe::DateiVoll(eTreiberTabDaten)))))
        << a.text.toStdString();
    // At least three digits are asked for because the default data has more than 100 rows; an
    // exact number would break with each change of that data.
    static const QRegularExpression anzahl(
        QString::fromUtf8("\\d{3,} Zeilen der Präfixdaten wurden von der Tabelle nicht angenommen"));
    EXPECT_TRUE(anzahl.match(a.text).hasMatch()) << a.text.toStdString();
    EXPECT_NE(oModulContestFkt->aktdbContestKopf, nullptr) << "the start goes on";
}

TEST_F(BrowCtrlTest, FailedSettingsStoreAtTheEndIsReported)
{
    einPraefix();
    SkriptAntworten antworten;
    // The controller is held by pointer so that its end, where the settings are stored, can be set
    // off after the trigger is in place.
    auto ctrl = std::make_unique<TContestBrowCtrl>(nullptr, u'U', nullptr, nullptr);
    {
        TdbSetup s(eSetupXv, eTreiberSQLite);
        SqlDb* con = s.getDB()->SqLiteTreiber->connection();
        // The trigger refuses updates, not inserts: the settings record was already added at the
        // start, so storing at the end changes an existing row.
        ASSERT_GE(con->exec(QStringLiteral("CREATE TRIGGER setup_bleibt BEFORE UPDATE ON ")
                            + s.getDB()->SqLiteTreiber->TabelleName
                            + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused'); END")),
                  0);
    }
    // Messages from the start are dropped, so what is found after the reset comes from the end.
    antworten.anfragen.clear();
    ctrl.reset();
    ASSERT_FALSE(antworten.anfragen.empty());
    EXPECT_EQ(antworten.anfragen.back().art, QStringLiteral("hpFehler"));
    EXPECT_TRUE(antworten.anfragen.back().text.contains(QStringLiteral("Einstellungen")));
}

TEST_F(BrowCtrlTest, CommandsOnALog)
{
    einPraefix();
    const qint64 refA = neuerKopf(QStringLiteral("Alpha"), 'U', ToDates::DMYtoDate(1, 5, 2024));
    neuerKopf(QStringLiteral("Beta"), 'U', ToDates::DMYtoDate(1, 6, 2024));
    SkriptAntworten antworten;
    TContestBrowCtrl ctrl(nullptr, u'U', nullptr, nullptr);
    EXPECT_EQ(ctrl.GetCurrentDatRef(), 0) << "without a list no row is current";

    std::vector<int> wie;
    // The set-up run is replaced by one that notes its second argument and answers false, as if
    // the operator had left without a start. The commands can then be tested without a window.
    installEinrichtungsLauf([&](char16_t, std::uint8_t w, bool, std::int64_t&, std::uint8_t&) {
        wie.push_back(w);
        return false;
    });
    // "Neu" with and without the version notice; the notice comes once a
    // program run.
    antworten.anfragen.clear();
    EXPECT_EQ(ctrl.Neu(false), 0);
    EXPECT_TRUE(antworten.anfragen.empty());
    EXPECT_EQ(ctrl.Neu(true), 0);
    ASSERT_EQ(antworten.anfragen.size(), 1u);
    EXPECT_EQ(antworten.anfragen[0].ueberschrift, QString::fromUtf8("Versionsprüfung"));
    // The settings path is cut out of the text first, since a folder name could itself contain the
    // letters searched for.
    EXPECT_FALSE(ohneEinstellungsPfad(antworten.anfragen[0].text).contains(QStringLiteral("EXE"), Qt::CaseInsensitive))
        << antworten.anfragen[0].text.toStdString();
    EXPECT_EQ(ctrl.Neu(true), 0);
    EXPECT_EQ(antworten.anfragen.size(), 1u) << "no second notice in the same run";
    // Left without "start": False.
    EXPECT_FALSE(ctrl.Aendern(refA));
    // The three calls for a new log ran the set-up with 0, the change of Alpha with 1. A refused
    // set-up still counts as a run.
    EXPECT_EQ(wie, (std::vector<int>{0, 0, 0, 1}));

    // Start for a header deleted while its log window was open.
    int logs = 0;
    // The factory stands in for the log window: it deletes header and supplement through its own
    // table objects and returns no window. When it comes back, the module's tables still have the
    // deleted log loaded.
    installContestLogFabrik([&](std::uint8_t) {
        ++logs;
        TdbContest k(eContestKopf, 0, eTreiberSQLite);
        TdbContest z(eContestKopfZus, 0, eTreiberSQLite);
        EXPECT_TRUE(LoescheContestLog(k, z, refA));
        return std::unique_ptr<IContestLogStd>();
    });
    ctrl.Start(refA, false);
    EXPECT_EQ(logs, 1);
    // After the window is gone, neither the current header nor the supplement's record buffer may
    // keep the old number, or a later write could go to a log that no longer exists.
    EXPECT_EQ(oModulContestFkt->aktKopfNummer(), 0);
    EXPECT_EQ(wert(oModulContestFkt->aktdbContestKopfZus->neuRecContestKopfZus.Nummer), 0);
}

} // namespace
} // namespace melvok::shelltest
