// The table layer end to end on SQLite with a QSO-like table: add, find,
// walk both ways, change, delete, count, batches, emptying, rebuilds; the
// windows of loaded rows; safe SQL and durable commits.
#include "qsotesttable.h"
#include "gepackt.h"

#include <QDir>
#include <QProcess>
#include <QVector>
#include <csignal>
#include <functional>
#include <string>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

using namespace melvok;
using namespace melvok::testqso;

namespace {

// The row ids of a table in the order of key 1, as SQLite sorts them.
QVector<qint64> erwarteteFolge(SqlDb* db, const QString& order)
{
    QVector<SqlZeile> z;
    db->rows(QStringLiteral("SELECT hrowID FROM XVLK0001 ORDER BY ") + order, {}, z);
    QVector<qint64> r;
    for (const auto& row : z)
        r << row[0].toLongLong();
    return r;
}

} // namespace

TEST_F(SqliteFixture, AddFindChangeDeleteOneQso)
{
    auto& t = oeffne();
    ASSERT_TRUE(t.add(qso(QStringLiteral("DL1ABC"), 20240101, 120000, QStringLiteral("erste"))));
    EXPECT_EQ(t.getWorkRefNr(), 1);
    ASSERT_TRUE(t.add(qso(QStringLiteral("DL1ABC"), 20240101, 120000))) << "equal keys may repeat";
    EXPECT_EQ(t.getWorkRefNr(), 2);
    ASSERT_TRUE(t.add(qso(QStringLiteral("G4XYZ"), 20240102, 130500)));

    // The autokey comes back into the record from the row id.
    ASSERT_TRUE(t.Finde(QStringLiteral("g4xyz"), 1, true, eDBLimit1)) << "calls compare without case";
    EXPECT_EQ(wert(t.IRec.Nummer), 3);
    EXPECT_EQ(t.call(), "G4XYZ");
    EXPECT_EQ(t.getCurrentKeyStr(1), "G4XYZ||20240102||130500");

    ASSERT_TRUE(t.Finde(QStringLiteral("DL1ABC||20240101||120000"), 1, true, eDBLimitCache));
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(liesText(t.IRec.BemLen, t.IRec.Bem), "erste");
    EXPECT_FALSE(t.Finde(QStringLiteral("DL1ABC||20240101||120001"), 1, true, eDBLimit1));
    EXPECT_EQ(t.getWorkRefNr(), -1);

    // Change the current record; the row and its key columns follow.
    ASSERT_TRUE(t.Finde(QStringLiteral("G4XYZ"), 1, true, eDBLimit1));
    TQsoTestRec r = t.IRec;
    setzeText(r.CallLen, r.Call, 12, QStringLiteral("G4XYZ/P"));
    ASSERT_TRUE(t.change(r));
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT Call FROM XVLK0001 WHERE hrowID=3")).toString(), "G4XYZ/P");
    t.reload_(true, true, true);
    EXPECT_EQ(t.call(), "G4XYZ/P");

    // Fast change by the record's row id.
    r.Zeit = 130600;
    ASSERT_TRUE(t.change(r, eDBChangeFastChecked));
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT Zeit FROM XVLK0001 WHERE hrowID=3")).toInt(), 130600);

    EXPECT_EQ(t.UsedRecs(), 3);
    ASSERT_TRUE(t.FindeLoesche(QStringLiteral("G4XYZ/P")));
    EXPECT_EQ(t.UsedRecs(), 2);
    EXPECT_FALSE(t.Finde(QStringLiteral("G4XYZ/P"), 1, true, eDBLimit1));
    EXPECT_TRUE(t.LoescheSQL(TSqlBedingung(QStringLiteral("Call = ?"), {QStringLiteral("DL1ABC")})));
    EXPECT_EQ(t.UsedRecs(), 0);
    EXPECT_FALSE(t.LoescheSQL(TSqlBedingung())) << "an empty condition deletes nothing";
    EXPECT_TRUE(sammler.texte.isEmpty()) << sammler.texte.join('\n').toStdString();
}

TEST_F(SqliteFixture, WindowsOfFiftyAtHundredTwentyRows)
{
    auto& t = oeffne();
    fuelle(t, 120);
    ASSERT_TRUE(t.Erste(1, eDBLimitCache));
    EXPECT_EQ(t.drv().getAktQRef(), 50);
    EXPECT_EQ(t.call(), "C0000");
    QStringList calls{t.call()};
    QVector<int> qref;
    while (t.Naechste(false, true)) {
        calls << t.call();
        if (calls.size() == 51 || calls.size() == 101)
            qref << t.drv().getAktQRef();
    }
    EXPECT_EQ(calls.size(), 120);
    EXPECT_EQ(qref, (QVector<int>{100, 120}));
    EXPECT_EQ(calls.last(), "C0119");
    // Walking past the end finds nothing and leaves no current row.
    EXPECT_EQ(t.getWorkRefNr(), -1);
    EXPECT_EQ(t.drv().getAktQRef(), 0);
    QStringList sortiert = calls;
    sortiert.sort();
    EXPECT_EQ(calls, sortiert);
}

TEST_F(SqliteFixture, WalksBothWaysAcrossWindowsWithTies)
{
    auto& t = oeffne();
    // Many equal keys, so only the row id orders them.
    ASSERT_TRUE(t.StartCache(true, true));
    for (int i = 0; i < 237; ++i)
        ASSERT_TRUE(t.add(qso(QStringLiteral("K%1").arg(i % 7), 20240101 + i % 3, i % 5)));
    ASSERT_TRUE(t.EndCache(true));
    const auto erwartet = erwarteteFolge(db(), QStringLiteral("Call,Datum,Zeit,hrowID"));

    QVector<qint64> vor;
    for (bool ok = t.Erste(1, eDBLimitCache); ok; ok = t.Naechste(false, true))
        vor << t.getWorkRefNr();
    EXPECT_EQ(vor, erwartet);

    // From the last row backwards: every earlier window is loaded in turn.
    QVector<qint64> rueck;
    for (bool ok = t.Letzte(1, eDBLimit1); ok; ok = t.Vorige())
        rueck << t.getWorkRefNr();
    std::reverse(rueck.begin(), rueck.end());
    EXPECT_EQ(rueck, erwartet);

    // Back and forth across a window border.
    ASSERT_TRUE(t.Erste(3, eDBLimitCache));
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(t.Naechste(false, true));
    const qint64 bei60 = t.getWorkRefNr();
    for (int i = 0; i < 15; ++i)
        ASSERT_TRUE(t.Vorige());
    for (int i = 0; i < 15; ++i)
        ASSERT_TRUE(t.Naechste(false, true));
    EXPECT_EQ(t.getWorkRefNr(), bei60);
    const auto erwartet3 = erwarteteFolge(db(), QStringLiteral("Datum,Zeit,hrowID"));
    EXPECT_EQ(bei60, erwartet3[60]);

    // Letzte with one window stands on the true last row, whatever the key.
    ASSERT_TRUE(t.Letzte(1, eDBLimitCache));
    EXPECT_EQ(t.getWorkRefNr(), erwartet.last());
    ASSERT_TRUE(t.Letzte(2, eDBLimitAll));
    EXPECT_EQ(t.getWorkRefNr(), 237);
    ASSERT_TRUE(t.Letzte(3, eDBLimitCache));
    EXPECT_EQ(t.getWorkRefNr(), erwartet3.last());
}

TEST_F(SqliteFixture, WalksKeysWithDescendingColumnsAndNulls)
{
    auto& t = oeffne();
    t.drv().sortkeys[2] = QStringLiteral("Datum DESC,Zeit");
    ASSERT_TRUE(t.drv().InitKeys());
    ASSERT_TRUE(t.StartCache(true, true));
    for (int i = 0; i < 130; ++i)
        ASSERT_TRUE(t.add(qso(QStringLiteral("N%1").arg(i), 20240100 + i % 4, i % 6)));
    ASSERT_TRUE(t.EndCache(true));
    const auto ohneNull = erwarteteFolge(db(), QStringLiteral("Datum DESC,Zeit,hrowID"));
    QVector<qint64> vor, rueck;
    for (bool ok = t.Erste(3, eDBLimitCache); ok; ok = t.Naechste(false, false))
        vor << t.getWorkRefNr();
    EXPECT_EQ(vor, ohneNull);
    vor.clear();
    db()->exec(QStringLiteral("UPDATE XVLK0001 SET Zeit=NULL WHERE hrowID % 9 = 0"));
    db()->exec(QStringLiteral("UPDATE XVLK0001 SET Datum=NULL WHERE hrowID % 31 = 0"));
    const auto erwartet = erwarteteFolge(db(), QStringLiteral("Datum DESC,Zeit,hrowID"));
    for (bool ok = t.Erste(3, eDBLimitCache); ok; ok = t.Naechste(false, false))
        vor << t.getWorkRefNr();
    EXPECT_EQ(vor, erwartet);
    for (bool ok = t.Letzte(3, eDBLimitCache); ok; ok = t.Vorige())
        rueck << t.getWorkRefNr();
    std::reverse(rueck.begin(), rueck.end());
    EXPECT_EQ(rueck, erwartet);
}

TEST_F(SqliteFixture, WalksInsideARangeBothWaysInKeyOrder)
{
    // A walk inside a caller's range (one date, one call) loads its later
    // windows from the boundary row on: every row of the range once, in the
    // key's order, also across ties, descending columns and NULLs.
    struct Fall {
        const char* key3;
        const char* where;
        QVariantList werte;
        const char* order;
    };
    const Fall faelle[] = {
        {"Datum,Zeit", "Datum = ?", {20240102}, "Datum,Zeit,hrowID"},
        {"Datum,Zeit", "Datum >= ? AND Zeit <> ?", {20240101, 3}, "Datum,Zeit,hrowID"},
        {"Datum DESC,Zeit", "Datum IS NULL OR Datum = ?", {20240103}, "Datum DESC,Zeit,hrowID"},
        {"Call,Zeit DESC", "Call = ?", {QStringLiteral("N1")}, "Call,Zeit DESC,hrowID"},
    };
    auto& t = oeffne();
    ASSERT_TRUE(t.StartCache(true, true));
    for (int i = 0; i < 400; ++i)
        ASSERT_TRUE(t.add(qso(QStringLiteral("N%1").arg(i % 3), 20240100 + i % 4, i % 7)));
    ASSERT_TRUE(t.EndCache(true));
    db()->exec(QStringLiteral("UPDATE XVLK0001 SET Zeit=NULL WHERE hrowID % 9 = 0"));
    db()->exec(QStringLiteral("UPDATE XVLK0001 SET Datum=NULL WHERE hrowID % 31 = 0"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.key3 + std::string(" / ") + f.where);
        t.drv().sortkeys[2] = QString::fromLatin1(f.key3);
        ASSERT_TRUE(t.drv().InitKeys());
        const TSqlBedingung bereich(QString::fromLatin1(f.where), f.werte);
        QVector<SqlZeile> z;
        ASSERT_TRUE(db()->rows(QStringLiteral("SELECT hrowID FROM XVLK0001 WHERE ") + bereich.sql
                                   + QStringLiteral(" ORDER BY ") + QString::fromLatin1(f.order),
                               bereich.werte, z));
        QVector<qint64> erwartet;
        for (const auto& row : z)
            erwartet << row[0].toLongLong();
        ASSERT_GT(erwartet.size(), 60); // more than one window

        QVector<qint64> vor;
        for (bool ok = t.Erste(3, eDBLimitCache, bereich); ok; ok = t.Naechste(false, false))
            vor << t.getWorkRefNr();
        EXPECT_EQ(vor, erwartet);

        // Back from the range's last row to its first.
        ASSERT_TRUE(t.Erste(3, eDBLimitCache, bereich));
        for (int i = 1; i < erwartet.size(); ++i)
            ASSERT_TRUE(t.Naechste(false, false));
        QVector<qint64> rueck{t.getWorkRefNr()};
        while (t.Vorige())
            rueck << t.getWorkRefNr();
        std::reverse(rueck.begin(), rueck.end());
        EXPECT_EQ(rueck, erwartet);
    }
}

TEST_F(SqliteFixture, FindSearchAndRanges)
{
    auto& t = oeffne();
    for (const char* c : {"DL1AAA", "DL1BBB", "DL2CCC", "G4AAA", "OK1XX"})
        ASSERT_TRUE(t.add(qso(QString::fromLatin1(c), 20240101, 100)));
    ASSERT_TRUE(t.Search(QStringLiteral("DL2"), 1, eDBLimitCache, false));
    EXPECT_EQ(t.call(), "DL2CCC");
    ASSERT_TRUE(t.Naechste(false, true));
    EXPECT_EQ(t.call(), "G4AAA");
    ASSERT_TRUE(t.Search(QStringLiteral("DL1%"), 1, eDBLimitCache, false));
    EXPECT_EQ(t.RecordCount(), 2);
    // The walk after a find stays inside the found range.
    ASSERT_TRUE(t.Finde(QStringLiteral("DL1AAA"), 1, true, eDBLimit1));
    EXPECT_FALSE(t.Naechste(false, true));

    // Extra condition with its own values.
    ASSERT_TRUE(t.Erste(1, eDBLimitCache, TSqlBedingung(QStringLiteral("Call >= ?"), {QStringLiteral("G")})));
    EXPECT_EQ(t.call(), "G4AAA");
    EXPECT_EQ(t.Zaehle(TSqlBedingung(QStringLiteral("Call LIKE ?"), {QStringLiteral("DL%")}), QStringLiteral("*")), 3);
    EXPECT_EQ(t.Zaehle({}, QStringLiteral("Datum")), 1);
    EXPECT_EQ(t.Zaehle({}, QStringLiteral("Datum); DROP TABLE XVLK0001; --")), 0);
    EXPECT_EQ(t.UsedRecs(), 5);

    // Query texts: the key Bandcode,Call,Mode example with values as parameters.
    auto& d = t.drv();
    d.sortkeys << QStringLiteral("Call,Datum,Zeit");
    ASSERT_TRUE(d.InitKeys());
    const TSqlBedingung w = d.AufbauWhere(1, QStringLiteral("e||Q1AAA"), true, QStringLiteral(">="));
    EXPECT_EQ(w.sql, " WHERE (Call = ?) AND (Datum >= ?)");
    EXPECT_EQ(w.werte, (QVariantList{QStringLiteral("e"), QStringLiteral("Q1AAA")}));
    EXPECT_EQ(d.AufbauWhere(1, QStringLiteral("[|| "), false, QStringLiteral("=")).werte,
              (QVariantList{QStringLiteral("ZZZZZZZZZZ"), QString()}));
    EXPECT_EQ(d.AufbauWhere(1, QStringLiteral("azzzzzzz||b"), false, QStringLiteral("like")).werte.value(0), "a%");
    EXPECT_EQ(d.AufbauOrder(2, QString(), true, true), " ORDER BY hrowID");
    EXPECT_EQ(d.AufbauOrder(2, QString(), true, false), "");
    EXPECT_EQ(d.AufbauOrder(3, QStringLiteral("<"), true, true), " ORDER BY Datum DESC,Zeit DESC");
    EXPECT_EQ(d.AufbauOrder(1, QString(), true, false), " INDEXED BY XVLK0001_index0");
    EXPECT_EQ(d.AufbauOrder(9, QString(), true, true), "");
    const TSqlBedingung bereich = d.AufbauWhereBereich(1, QStringLiteral("DL%"), QStringLiteral("DL%"), true);
    EXPECT_EQ(bereich.sql, " WHERE (Call like ?)");

    // A range applied to another column of the same kind: built from the
    // key's parts with the compared column renamed, and only where both
    // bounds compare that column itself.
    const QString call = QStringLiteral("Call");
    const QString wkd = QStringLiteral("WKD");
    const TSqlBedingung statt =
        d.AufbauWhereBereichStatt(1, QStringLiteral("DL1"), QStringLiteral("DL9zzzzzzz"), call, wkd);
    EXPECT_EQ(statt.sql, "((WKD >= ?)) AND ((WKD <= ?))");
    EXPECT_EQ(statt.werte, (QVariantList{QStringLiteral("DL1"), QStringLiteral("DL9zzzzzzz")}));
    // The call fixed, the date compared; one bound; a pattern; another column.
    EXPECT_TRUE(d.AufbauWhereBereichStatt(1, QStringLiteral("DL1||20240101"), QStringLiteral("DL1||20241231"), call,
                                          wkd)
                    .isEmpty());
    EXPECT_TRUE(d.AufbauWhereBereichStatt(1, QStringLiteral("DL1"), QString(), call, wkd).isEmpty());
    EXPECT_TRUE(d.AufbauWhereBereichStatt(1, QStringLiteral("DL%"), QStringLiteral("DL%"), call, wkd).isEmpty());
    EXPECT_TRUE(d.AufbauWhereBereichStatt(1, QStringLiteral("DL1"), QStringLiteral("DL9"), QStringLiteral("Datum"), wkd)
                    .isEmpty());
    // The key's own texts stay as they were.
    EXPECT_EQ(d.AufbauWhere(1, QStringLiteral("DL1"), false, QStringLiteral(">=")).sql, " (Call >= ?)");
}

// The WHERE text of each look-up follows its key and form, also when the
// look-ups alternate or repeat, and the keys' new columns once they change.
TEST_F(SqliteFixture, WhereTextFollowsKeyAndFormAcrossRepeats)
{
    auto& t = oeffne();
    auto& d = t.drv();
    d.sortkeys = {QStringLiteral("Call,Datum"), QStringLiteral("Datum")};
    ASSERT_TRUE(d.InitKeys());
    struct Fall {
        int index;
        QString was;
        QString gg;
        const char* sql;
        QVariantList werte;
    };
    const Fall faelle[] = {
        {1, QStringLiteral("DL1ABC"), QStringLiteral("="), " (Call = ?)", {QStringLiteral("DL1ABC")}},
        {1, QStringLiteral("DL1ABC"), QStringLiteral("="), " (Call = ?)", {QStringLiteral("DL1ABC")}},
        {1, QStringLiteral("DL1ABC"), QStringLiteral(">="), " (Call >= ?)", {QStringLiteral("DL1ABC")}},
        {1, QStringLiteral("G4AAA \t"), QStringLiteral("="), " (Call = ?)", {QStringLiteral("G4AAA")}},
        {2, QStringLiteral("20240101"), QStringLiteral("="), " (Datum = ?)", {QStringLiteral("20240101")}},
        {1, QStringLiteral("DL1ABC||20240101"), QStringLiteral("="), " (Call = ?) AND (Datum = ?)",
         {QStringLiteral("DL1ABC"), QStringLiteral("20240101")}},
        {1, QStringLiteral("DL1ABC"), QStringLiteral("="), " (Call = ?)", {QStringLiteral("DL1ABC")}},
    };
    for (const Fall& f : faelle) {
        const TSqlBedingung w = d.AufbauWhere(f.index, f.was, false, f.gg);
        EXPECT_EQ(w.sql, f.sql) << f.index << ' ' << f.was.toStdString() << ' ' << f.gg.toStdString();
        EXPECT_EQ(w.werte, f.werte) << f.was.toStdString();
    }
    d.sortkeys = {QStringLiteral("Datum,Call")};
    ASSERT_TRUE(d.InitKeys());
    EXPECT_EQ(d.AufbauWhere(1, QStringLiteral("DL1ABC"), false, QStringLiteral("=")).sql, " (Datum = ?)");
}

// A range between two bounds of the key Call,Datum,Zeit runs in the key's
// order from the one to the other: each bound compares the columns it gives
// as one row value, by the columns' own comparison (numbers as numbers,
// calls as the column compares them). The old pad text "zzzzzzz" in a value
// is an ordinary value there. A lone bound keeps its leading parts fixed.
TEST_F(SqliteFixture, RangeBetweenCompoundKeysRunsInKeyOrder)
{
    auto& t = oeffne();
    const struct {
        const char* call;
        int datum;
    } zeilen[] = {{"DL1AAA", 20240101}, {"DL1AAA", 20240102}, {"DL1AAA", 20240103}, {"DL1BBB", 20240101},
                  {"DL1zzzzzzz", 20240101}, {"DL2CCC", 20240105}, {"DL9ZZZ", 20240101}, {"G4AAA", 20240101}};
    for (const auto& z : zeilen)
        ASSERT_TRUE(t.add(qso(QString::fromLatin1(z.call), z.datum, 100)));
    auto& d = t.drv();

    struct Fall {
        const char* name;
        const char* low;
        const char* high;
        const char* rows; // call/date of the rows in key order
    };
    const Fall faelle[] = {
        {"partial keys compare only their column", "DL1", "DL1zzzzzzz",
         "DL1AAA/20240101 DL1AAA/20240102 DL1AAA/20240103 DL1BBB/20240101 DL1zzzzzzz/20240101"},
        {"equal leading parts", "DL1AAA||20240102", "DL1AAA||20240103", "DL1AAA/20240102 DL1AAA/20240103"},
        {"equal leading parts, the high bound partial", "DL1AAA||20240102", "DL1AAA",
         "DL1AAA/20240102 DL1AAA/20240103"},
        {"other leading parts", "DL1AAA||20240103", "DL2CCC||20240105",
         "DL1AAA/20240103 DL1BBB/20240101 DL1zzzzzzz/20240101 DL2CCC/20240105"},
        {"the low bound partial, the high one not", "DL1BBB", "DL9ZZZ||20231231",
         "DL1BBB/20240101 DL1zzzzzzz/20240101 DL2CCC/20240105"},
        {"dates as numbers", "DL2CCC||9", "DL2CCC||20240105", "DL2CCC/20240105"},
        {"the pad text as a value", "DL1zzzzzzz||20240101", "DL1zzzzzzz||20240101", "DL1zzzzzzz/20240101"},
        {"the pad text ends a range as a value", "DL1BBB", "DL1zzzzzzz||20231231", "DL1BBB/20240101"},
        {"a lone low bound keeps its call", "DL1AAA||20240102", "", "DL1AAA/20240102 DL1AAA/20240103"},
        {"a lone high bound keeps its call", "", "DL1AAA||20240101", "DL1AAA/20240101"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TSqlBedingung w =
            d.AufbauWhereBereich(1, QString::fromLatin1(f.low), QString::fromLatin1(f.high), true);
        QVector<SqlZeile> z;
        ASSERT_TRUE(db()->rows(QStringLiteral("SELECT Call, Datum FROM XVLK0001") + w.sql
                                   + QStringLiteral(" ORDER BY Call,Datum,Zeit,hrowID"),
                               w.werte, z))
            << w.sql.toStdString();
        QStringList gefunden;
        for (const auto& row : z)
            gefunden << row[0].toString() + QLatin1Char('/') + row[1].toString();
        EXPECT_EQ(gefunden.join(QLatin1Char(' ')), QString::fromLatin1(f.rows)) << w.sql.toStdString();
    }

    // The texts: a row value for each of two bounds with more than one
    // part, the column alone for a one-part bound, and the values in order.
    const TSqlBedingung zwei =
        d.AufbauWhereBereich(1, QStringLiteral("DL1AAA||20240103"), QStringLiteral("DL2CCC"), false);
    EXPECT_EQ(zwei.sql.toStdString(), " (((Call,Datum) >= (?,?))) AND ((Call <= ?))");
    EXPECT_EQ(zwei.werte, (QVariantList{QStringLiteral("DL1AAA"), QStringLiteral("20240103"),
                                        QStringLiteral("DL2CCC")}));
    // The find keeps its form: the call fixed, the date compared.
    EXPECT_EQ(d.AufbauWhere(1, QStringLiteral("DL1AAA||20240103"), false, QStringLiteral(">=")).sql,
              " (Call = ?) AND (Datum >= ?)");
    // Renamed for the worked-call column only where both bounds end on the call.
    const TSqlBedingung statt = d.AufbauWhereBereichStatt(1, QStringLiteral("DL1AAA||20240103"),
                                                          QStringLiteral("DL2CCC"), QStringLiteral("Call"),
                                                          QStringLiteral("WKD"));
    EXPECT_TRUE(statt.isEmpty()) << statt.sql.toStdString();
}

// With rows enough for SQLite to weigh its choices, a range between two
// compound bounds seeks the key's index with the row values and needs no
// sort of its own.
TEST_F(SqliteFixture, RangeBetweenCompoundKeysSeeksTheKeysIndex)
{
    auto& t = oeffne();
    ASSERT_TRUE(t.StartCache(true, true));
    for (int i = 0; i < 2000; ++i)
        ASSERT_TRUE(t.add(qso(QStringLiteral("DL%1ABC").arg(i % 400), 20240101 + i % 7, i)));
    ASSERT_TRUE(t.EndCache(true));
    ASSERT_GE(db()->exec(QStringLiteral("ANALYZE")), 0);
    const TSqlBedingung w = t.drv().AufbauWhereBereich(1, QStringLiteral("DL10ABC||20240103"),
                                                       QStringLiteral("DL12ABC||20240102"), true);
    QVector<SqlZeile> plan;
    ASSERT_TRUE(db()->rows(QStringLiteral("EXPLAIN QUERY PLAN SELECT hrowID FROM XVLK0001") + w.sql
                               + QStringLiteral(" ORDER BY Call,Datum,Zeit,hrowID"),
                           w.werte, plan));
    QString text;
    for (const SqlZeile& z : plan)
        text += z.last().toString() + QLatin1Char('\n');
    EXPECT_TRUE(text.contains(QLatin1String("SEARCH XVLK0001 USING"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("XVLK0001_index0 ((Call,Datum)>"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("TEMP B-TREE"))) << text.toStdString();
}

TEST_F(SqliteFixture, RepeatedFindWithFewerPartsIsRebuilt)
{
    auto& t = oeffne();
    ASSERT_TRUE(t.add(qso(QStringLiteral("DL1ABC"), 20240101, 100)));
    ASSERT_TRUE(t.add(qso(QStringLiteral("DL1ABC"), 20240102, 100)));
    ASSERT_TRUE(t.Finde(QStringLiteral("DL1ABC||20240102"), 1, true, eDBLimitCache));
    EXPECT_EQ(t.RecordCount(), 1);
    // One part now: only the call is compared, not the date with "".
    ASSERT_TRUE(t.Finde(QStringLiteral("DL1ABC"), 1, true, eDBLimitCache));
    EXPECT_EQ(t.RecordCount(), 2);
}

TEST_F(SqliteFixture, CountCacheAndUsedKeys)
{
    auto& t = oeffne();
    fuelle(t, 5);
    SqlRecorder rec;
    rec.an(db()->handle());
    EXPECT_EQ(t.UsedRecs(), 5);
    EXPECT_EQ(t.UsedRecs(), 5);
    EXPECT_EQ(rec.zaehle(QStringLiteral("SELECT COUNT")), 1) << "the whole table's count is kept";
    t.Zaehle(TSqlBedingung(QStringLiteral("Zeit > ?"), {1}), QStringLiteral("*"));
    t.Zaehle(TSqlBedingung(QStringLiteral("Zeit > ?"), {1}), QStringLiteral("*"));
    EXPECT_EQ(rec.zaehle(QStringLiteral("SELECT COUNT")), 3) << "a count with a condition is always taken";
    // Another table object writing on the same connection makes the count stale.
    auto t2 = neueTabelle();
    ASSERT_TRUE(t2->add(qso(QStringLiteral("X"), 1, 1)));
    EXPECT_EQ(t.UsedRecs(), 6);
    EXPECT_EQ(t.getDB()->trUsedKeys(1), 6) << "one key entry per record";
    SqlRecorder::aus(db()->handle());

    // Counts through a view: the view's condition keeps its value bound.
    ASSERT_TRUE(t.drv().CreateView(QStringLiteral("V1"), QStringLiteral("Call,Zeit"),
                                   TSqlBedingung(QStringLiteral("WHERE Zeit < ?"), {3})));
    t.drv().SetView(QStringLiteral("V1"));
    EXPECT_EQ(t.Zaehle({}, QStringLiteral("*")), 4) << "Zeit 0, 1, 2 and the other object's 1";
    t.drv().SetView(QStringLiteral("V2"));
    EXPECT_EQ(t.Zaehle({}, QStringLiteral("*")), 6) << "a view never created turns views off";
    EXPECT_FALSE(t.drv().CreateView(QStringLiteral("V3"), QStringLiteral("Call,nope"), {}));
}

TEST_F(SqliteFixture, EmptyTableRestartsRowIds)
{
    auto& t = oeffne();
    fuelle(t, 3);
    ASSERT_TRUE(t.LeereTabelle(false));
    EXPECT_EQ(t.UsedRecs(), 0);
    ASSERT_TRUE(t.add(qso(QStringLiteral("A"), 1, 1)));
    EXPECT_EQ(t.getWorkRefNr(), 1);
    ASSERT_TRUE(t.LeereTabelle(true));
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name='XVLK0001'")).toInt(), 0);
}

TEST_F(SqliteFixture, BatchesCommitOnceAndFailedCommitRollsBack)
{
    auto& t = oeffne();
    SqlRecorder rec;
    rec.an(db()->handle());
    ASSERT_TRUE(t.StartCache(true, true));
    ASSERT_TRUE(t.StartCache(true, true));
    ASSERT_TRUE(t.add(qso(QStringLiteral("A"), 1, 1)));
    EXPECT_TRUE(t.drv().isCached());
    ASSERT_TRUE(t.EndCache(true));
    EXPECT_TRUE(t.EndCache(true)) << "a second EndCache does nothing";
    EXPECT_EQ(rec.zaehle(QStringLiteral("COMMIT")), 1);
    EXPECT_EQ(rec.zaehle(QStringLiteral("BEGIN")), 1);

    // Two table objects of one group: the inner batch does not end the outer.
    auto t2 = neueTabelle(QStringLiteral("XVKK"));
    ASSERT_TRUE(t.StartCache(true, true));
    ASSERT_TRUE(t2->StartCache(true, true));
    ASSERT_TRUE(t2->add(qso(QStringLiteral("B"), 1, 1)));
    ASSERT_TRUE(t2->EndCache(true));
    EXPECT_TRUE(db()->inTransaction());
    ASSERT_TRUE(t.EndCache(true));
    EXPECT_FALSE(db()->inTransaction());
    SqlRecorder::aus(db()->handle());

    // A commit that fails (a deferred constraint) is reported and undone.
    db()->exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    ASSERT_GE(db()->exec(QStringLiteral("CREATE TABLE eltern (id INTEGER PRIMARY KEY)")), 0);
    ASSERT_GE(db()->exec(QStringLiteral("CREATE TABLE kind (e INTEGER REFERENCES eltern(id) "
                                        "DEFERRABLE INITIALLY DEFERRED)")),
              0);
    const int vorher = t.UsedRecs();
    ASSERT_TRUE(t.StartCache(true, true));
    ASSERT_TRUE(t.add(qso(QStringLiteral("VERLOREN"), 1, 1)));
    EXPECT_EQ(t.getDB()->SqLiteTreiber->DoExecuteSQL(TSqlBedingung(QStringLiteral("INSERT INTO kind VALUES (?)"), {99})), 1);
    sammler.texte.clear();
    EXPECT_FALSE(t.EndCache(true));
    EXPECT_EQ(sammler.texte.size(), 1);
    EXPECT_FALSE(db()->inTransaction());
    EXPECT_EQ(t.UsedRecs(), vorher) << "nothing of the failed batch is stored";
    EXPECT_FALSE(t.Finde(QStringLiteral("VERLOREN"), 1, true, eDBLimit1));
}

TEST_F(SqliteFixture, RebuildWithoutAndWithKeysKeepsRowIds)
{
    auto& t = oeffne();
    fuelle(t, 30);
    ASSERT_TRUE(t.LoescheSQL(TSqlBedingung(QStringLiteral("hrowID % ? = 0"), {4})));
    ASSERT_TRUE(t.drv().LoescheIndexeVonTabelle());
    EXPECT_EQ(t.drv().Felder.FeldIndexrowID, -1);
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND sql IS NOT NULL "
                                          "AND tbl_name='XVLK0001'")).toInt(), 0);
    // Bare: the autokey value becomes the row id.
    TQsoTestRec r = qso(QStringLiteral("BARE"), 1, 1);
    r.Nummer = 1000;
    ASSERT_TRUE(t.add(r));
    ASSERT_TRUE(t.drv().ResetIndexeFuerTabelle());
    EXPECT_EQ(t.drv().Felder.FeldIndexrowID, 1);
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND sql IS NOT NULL "
                                          "AND tbl_name='XVLK0001'")).toInt(), 3);
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT Call FROM XVLK0001 WHERE hrowID=1000")).toString(), "BARE");
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM XVLK0001 WHERE hrowID % 4 = 0")).toInt(), 1);
    EXPECT_EQ(t.UsedRecs(), 30 - 7 + 1);
    ASSERT_TRUE(t.add(qso(QStringLiteral("NACH"), 1, 1)));
    EXPECT_EQ(t.getWorkRefNr(), 1001);

    // A rebuild that fails leaves the table as it was: no rows in T_old.
    ASSERT_TRUE(t.drv().LoescheIndexeVonTabelle());
    db()->exec(QStringLiteral("INSERT INTO XVLK0001 (hrowID, Call) VALUES (5, 'DOPPELT'), (5, 'DOPPELT')"));
    const int n = t.UsedRecs();
    sammler.texte.clear();
    EXPECT_FALSE(t.drv().ResetIndexeFuerTabelle());
    EXPECT_FALSE(sammler.texte.isEmpty());
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name='XVLK0001_old'")).toInt(), 0);
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM XVLK0001")).toInt(), n);
    EXPECT_EQ(t.drv().Felder.FeldIndexrowID, -1) << "still bare";
}

TEST_F(SqliteFixture, MendedEdges)
{
    auto& t = oeffne();
    fuelle(t, 10);
    // A vanished row id is not found, and no other row stands in for it.
    qint64 ref = 4;
    QString ks;
    ASSERT_TRUE(t.getDB()->trFindKeyAndRef(1, ref, ks, false));
    EXPECT_EQ(ref, 4);
    EXPECT_EQ(ks, "C0006||20240101||3");
    ASSERT_TRUE(t.getDB()->trNextKey(1, ref, ks));
    EXPECT_EQ(ks, "C0007||20240101||2") << "walking on follows the key";
    ASSERT_TRUE(t.LoescheSQL(TSqlBedingung(QStringLiteral("hrowID = ?"), {7})));
    ref = 7;
    EXPECT_FALSE(t.getDB()->trFindKeyAndRef(1, ref, ks, false));

    // A fast change of a record without a row id writes nothing.
    auto t2 = neueTabelle();
    t2->ClearPrim();
    const qint64 aenderungen = db()->totalChanges();
    TQsoTestRec r = qso(QStringLiteral("NIEMAND"), 1, 1);
    r.Nummer = 0;
    t2->drv().Felder.SetWert(QStringLiteral("hrowID"), QString());
    std::memcpy(t2->drv().getPRec(false), &r, sizeof r);
    t2->drv().FelderZuordnen = [](char* buf, TSqliteFelder& f, bool in, TSqLiteDriver& d) {
        qsoZuordnen(buf, f, in, d);
        if (!in)
            f.SetWert(QStringLiteral("Nummer"), QString());
    };
    EXPECT_FALSE(t2->ChangePrim(eDBChangeFastChecked, 0));
    EXPECT_EQ(db()->totalChanges(), aenderungen);

    // Deleting with "next" stands on the first row of the last read's range.
    ASSERT_TRUE(t.Erste(1, eDBLimitCache));
    ASSERT_TRUE(t.Naechste(false, true));
    ASSERT_TRUE(t.getDB()->SqLiteTreiber->Loesche(true, 1));
    t.reload_(true, true, false);
    EXPECT_EQ(t.call(), "C0000");

    // Caller's SQL: read-only statements only.
    sammler.texte.clear();
    EXPECT_FALSE(t.DoSQL(TSqlBedingung(QStringLiteral("DELETE FROM XVLK0001"))));
    EXPECT_EQ(t.UsedRecs(), 8);
    ASSERT_TRUE(t.DoSQL(TSqlBedingung(QStringLiteral("SELECT * FROM XVLK0001 WHERE Zeit >= ? ORDER BY Zeit"), {7})));
    EXPECT_EQ(t.IRec.Zeit, 7);
    ASSERT_TRUE(t.NaechsteSQL());
    EXPECT_EQ(t.IRec.Zeit, 9) << "Zeit 8 was deleted above";
    EXPECT_FALSE(t.NaechsteSQL());
    QStringList ts;
    ASSERT_TRUE(t.drv().DoSQLAlsTabelle(TSqlBedingung(QStringLiteral("SELECT Call, Zeit FROM XVLK0001 WHERE Zeit = ?"), {9}), ts));
    EXPECT_EQ(ts, QStringList{"C0000;9;"});
}

TEST_F(SqliteFixture, NoUserValueEverReachesSqlText)
{
    SqlRecorder rec;
    auto& t = oeffne();
    rec.an(db()->handle());
    const QString boese = QStringLiteral("X';DROP--");
    const QString rufe[] = {QStringLiteral("Q9ZZQ"), boese, QStringLiteral("O'HARA")};
    ASSERT_TRUE(t.StartCache(true, true));
    for (const auto& c : rufe)
        ASSERT_TRUE(t.add(qso(c, 20991231, 235959, QStringLiteral("Bemerkung77"))));
    ASSERT_TRUE(t.EndCache(true));
    fuelle(t, 60);
    EXPECT_TRUE(t.Finde(boese, 1, true, eDBLimit1));
    EXPECT_TRUE(t.Search(QStringLiteral("O'H%"), 1, eDBLimitCache, false));
    EXPECT_TRUE(t.Finde(QStringLiteral("Q9ZZQ||20991231||235959"), 1, true, eDBLimitCache));
    TQsoTestRec r = t.IRec;
    setzeText(r.CallLen, r.Call, 12, QStringLiteral("Q9ZZQ/QRP"));
    EXPECT_TRUE(t.change(r));
    EXPECT_TRUE(t.change(r, eDBChangeFastChecked));
    EXPECT_TRUE(t.drv().ChangeSQL(1, QStringLiteral("O'HARA"), {}));
    EXPECT_TRUE(t.Erste(1, eDBLimitCache, TSqlBedingung(QStringLiteral("Call <> ?"), {QStringLiteral("Z7ZZZ")})));
    while (t.Naechste(false, true)) {
    }
    for (bool ok = t.Letzte(1, eDBLimit1); ok; ok = t.Vorige()) {
    }
    t.Zaehle(TSqlBedingung(QStringLiteral("Call = ?"), {QStringLiteral("Q8YYQ")}), QStringLiteral("Call"));
    qint64 ref = 0;
    QString ks = QStringLiteral("Q9ZZQ");
    EXPECT_TRUE(t.getDB()->trFindKeyAndRef(1, ref, ks, false));
    EXPECT_TRUE(t.FindeLoesche(boese));
    EXPECT_TRUE(t.LoescheSQL(TSqlBedingung(QStringLiteral("Call = ?"), {QStringLiteral("Q9ZZQ/QRP")})));
    EXPECT_TRUE(t.LeereTabelle(false));
    SqlRecorder::aus(db()->handle());

    ASSERT_GT(rec.texte.size(), 20);
    for (const auto& sql : rec.texte) {
        for (const char* wert : {"Q9ZZQ", "DROP", "O'HARA", "O'H", "HARA", "20991231", "235959", "Bemerkung77",
                                 "Z7ZZZ", "Q8YYQ", "C00"})
            EXPECT_FALSE(sql.contains(QString::fromLatin1(wert))) << sql.toStdString();
    }
    EXPECT_TRUE(sammler.texte.isEmpty()) << sammler.texte.join('\n').toStdString();
}

TEST_F(SqliteFixture, BusyDatabaseNeverLosesAWriteSilently)
{
    auto& t = oeffne();
    db()->setBusyTimeout(50);
    SqlDb andere;
    ASSERT_TRUE(andere.open(ordner + "usercontest.db"));
    ASSERT_TRUE(andere.begin()) << "another program holds the writer lock";
    sammler.texte.clear();
    EXPECT_FALSE(t.add(qso(QStringLiteral("BUSY"), 1, 1)));
    EXPECT_EQ(sammler.texte.size(), 1);
    EXPECT_TRUE(sammler.texte.value(0).contains(QLatin1String("locked")));
    // Said in the program's words (what, which table, which file) in an
    // error window; SQLite's text only as the detail line.
    const QString datei = QDir::toNativeSeparators(ordner + "usercontest.db");
    EXPECT_EQ(sammler.fehler.value(0),
              QString::fromUtf8("Die Tabelle \"XVLK0001\" in der Datei \"%1\" konnte nicht geschrieben werden; die "
                                "Änderung ist nicht gespeichert.\r\n\r\nMeldung der Datenbank: database is locked")
                  .arg(datei));
    EXPECT_FALSE(t.StartCache(true, true)) << "a batch cannot start while the lock is held";
    ASSERT_TRUE(andere.commit());
    EXPECT_TRUE(t.add(qso(QStringLiteral("BUSY"), 1, 1)));
    EXPECT_EQ(t.UsedRecs(), 1);
}

TEST_F(SqliteFixture, OwnWriteAfterAnotherConnectionsCommitMidWalkIsStored)
{
    // Two programs on one log: this one walks the log (reads done), the
    // other stores a QSO, then this one stores one. A read left open would
    // pin this connection to the log as it was before the other's commit,
    // and its write would fail at once, whatever the busy timeout.
    auto& t = oeffne();
    fuelle(t, 60);
    ASSERT_TRUE(t.Erste(1, eDBLimitCache));
    ASSERT_TRUE(t.Naechste(false, true));
    db()->setBusyTimeout(0); // no wait may hide a lock
    SqlDb andere;
    ASSERT_TRUE(andere.open(ordner + "usercontest.db"));
    ASSERT_EQ(andere.exec(QStringLiteral("INSERT INTO XVLK0001(Call,Datum,Zeit) VALUES (?,?,?)"),
                          {QStringLiteral("Q1OTHER"), 20240102, 1}),
              1);
    sammler.texte.clear();
    EXPECT_TRUE(t.add(qso(QStringLiteral("Q2OWN"), 20240102, 2)));
    EXPECT_TRUE(sammler.texte.isEmpty()) << sammler.texte.join('\n').toStdString();
    EXPECT_EQ(t.UsedRecs(), 62) << "both new rows are counted";
    EXPECT_EQ(andere.scalar(QStringLiteral("SELECT count(*) FROM XVLK0001 WHERE Call=?"), {QStringLiteral("Q2OWN")})
                  .toInt(),
              1);
}

// A walk whose next window cannot be read (SQLite stops the statement, as
// it does on a busy or broken database) ends with the error reported and
// counted: the count tells the caller that the walk did not reach the end.
TEST_F(SqliteFixture, AWalkThatBreaksOffOnAnErrorSaysSo)
{
    auto& t = oeffne();
    fuelle(t, 120);
    int n = 0;
    for (bool da = t.Erste(1, eDBLimitCache); da; da = t.Naechste(false, true))
        ++n;
    EXPECT_EQ(n, 120);
    EXPECT_EQ(t.Lesefehler(), 0) << "the end of the rows is no error";

    bool abbrechen = false;
    sqlite3_progress_handler(
        db()->handle(), 1, [](void* ctx) { return *static_cast<bool*>(ctx) ? 1 : 0; }, &abbrechen);
    sammler.texte.clear();
    n = 0;
    for (bool da = t.Erste(1, eDBLimitCache); da; da = t.Naechste(false, true))
        abbrechen = ++n >= 30;
    sqlite3_progress_handler(db()->handle(), 0, nullptr, nullptr);
    EXPECT_EQ(n, 50) << "the walk ends where the next window could not be read";
    EXPECT_EQ(t.Lesefehler(), 1);
    ASSERT_EQ(sammler.texte.size(), 1);
    EXPECT_TRUE(sammler.texte.value(0).contains(QLatin1String("interrupted"))) << sammler.texte.value(0).toStdString();
    EXPECT_EQ(t.getWorkRefNr(), -1);
    // Reading again works and counts nothing more.
    n = 0;
    for (bool da = t.Erste(1, eDBLimitCache); da; da = t.Naechste(false, true))
        ++n;
    EXPECT_EQ(n, 120);
    EXPECT_EQ(t.Lesefehler(), 1);
}

// A caller that uses the record alone reads only the row id, the record
// and the key's columns, window by window, and gets the same records.
TEST_F(SqliteFixture, RecordOnlyWalksReadTheSameRecords)
{
    auto& t = oeffne();
    fuelle(t, 120);
    for (int key : {1, 3}) {
        SCOPED_TRACE(key);
        QStringList voll;
        for (bool da = t.Erste(key, eDBLimitCache); da; da = t.Naechste(false, true))
            voll << t.call() + QString::number(t.IRec.Datum) + QString::number(t.IRec.Zeit)
                        + QString::number(t.IRec.Nummer);
        t.NurRecordLesen(true);
        SqlRecorder rec;
        rec.an(db()->handle());
        QStringList nurRecord;
        for (bool da = t.Erste(key, eDBLimitCache); da; da = t.Naechste(false, true)) {
            nurRecord << t.call() + QString::number(t.IRec.Datum) + QString::number(t.IRec.Zeit)
                             + QString::number(t.IRec.Nummer);
            if (key == 3) {
                EXPECT_TRUE(t.drv().Felder.getWert(QStringLiteral("Call")).isEmpty()) << "a column not read";
            }
        }
        SqlRecorder::aus(db()->handle());
        t.NurRecordLesen(false);
        EXPECT_EQ(nurRecord, voll);
        EXPECT_EQ(voll.size(), 120);
        const QString spalten = key == 1 ? QStringLiteral("SELECT hrowID,Call,Datum,Zeit,Rec FROM")
                                         : QStringLiteral("SELECT hrowID,Datum,Zeit,Rec FROM");
        EXPECT_EQ(rec.zaehle(spalten), 4) << rec.texte.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(rec.zaehle(QStringLiteral("SELECT * FROM")), 0);
    }
}

TEST_F(SqliteFixture, ARowReadByTheCallerStandsInForItsRead)
{
    auto& t = oeffne();
    fuelle(t, 3);
    auto lies = [&](const QString& sql, QStringList& namen) {
        SqlStmt st = db()->prepare(sql);
        namen.clear();
        if (!st.valid()) {
            ADD_FAILURE() << db()->lastError().toStdString();
            return SqlZeile();
        }
        EXPECT_EQ(st.step(), 1) << sql.toStdString();
        for (int i = 0; i < st.columnCount(); ++i)
            namen << st.columnName(i);
        return st.zeile();
    };
    auto stand = [&] {
        return t.call() + QLatin1Char('/') + QString::number(wert(t.IRec.Nummer)) + QLatin1Char('/')
               + QString::number(wert(t.IRec.Zeit)) + QLatin1Char('/') + QString::number(t.getWorkRefNr());
    };
    ASSERT_TRUE(t.FindByRef(2));
    const QString zwei = stand();
    ASSERT_TRUE(t.FindByRef(1));
    const QString eins = stand();

    // A row that is not the whole row of the table leaves the record as it
    // stands; the caller reads by the row id instead.
    const struct {
        const char* sql;
        bool ganz;
    } faelle[] = {
        {"select * from XVLK0001 where hrowID=2", true},
        {"select Call, Datum, Zeit, Rec, hrowID from XVLK0001 where hrowID=2", true},
        {"select hrowID, Call, Datum, Zeit from XVLK0001 where hrowID=2", false},
        {"select Call, Datum, Zeit, Rec from XVLK0001 where hrowID=2", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.sql);
        ASSERT_TRUE(t.FindByRef(1));
        QStringList namen;
        const SqlZeile z = lies(QString::fromLatin1(f.sql), namen);
        SqlRecorder rec;
        rec.an(db()->handle());
        EXPECT_EQ(t.ausZeile(namen, z), f.ganz);
        SqlRecorder::aus(db()->handle());
        EXPECT_EQ(stand(), f.ganz ? zwei : eins);
        EXPECT_TRUE(rec.texte.isEmpty()) << rec.texte.join(QLatin1Char('\n')).toStdString();
    }
    QStringList namen;
    SqlZeile z = lies(QStringLiteral("select * from XVLK0001 where hrowID=2"), namen);
    z.removeLast();
    EXPECT_FALSE(t.ausZeile(namen, z)) << "names and values must pair up";

    // The record taken stands as a read one: a change writes its own row.
    ASSERT_TRUE(t.ausZeile(namen, lies(QStringLiteral("select * from XVLK0001 where hrowID=2"), namen)));
    TQsoTestRec r = t.IRec;
    setzeText(r.BemLen, r.Bem, 40, QStringLiteral("genommen"));
    ASSERT_TRUE(t.change(r));
    ASSERT_TRUE(t.FindByRef(2));
    EXPECT_EQ(liesText(t.IRec.BemLen, t.IRec.Bem), "genommen");
    EXPECT_EQ(stand(), zwei);
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT count(*) FROM XVLK0001")).toInt(), 3);
    EXPECT_TRUE(sammler.texte.isEmpty()) << sammler.texte.join('\n').toStdString();
}

TEST_F(SqliteFixture, CommittedQsoSurvivesACrash)
{
    oeffne();
    tab.reset();
    oSQLiteDriverListe->SchliesseConnections(false, false);
    // The child saves one QSO the way the log window does and dies at once.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ToDatQsoTest d;
        TdbQsoTest t;
        if (d.oeffne(t.TreiberLocal, ordner) != eOeffnenNeu)
            _exit(3);
        if (!t.StartCache(true, true))
            _exit(6);
        t.add(qso(QStringLiteral("CRASH1"), 20240101, 1));
        TQsoTestRec r = qso(QStringLiteral("CRASH1"), 20240101, 2);
        r.Nummer = int(t.getWorkRefNr());
        t.change(r, eDBChangeFastChecked);
        if (!t.EndCache(true))
            _exit(4);
        if (!t.StartCache(true, true))
            _exit(6);
        t.add(qso(QStringLiteral("OHNECOMMIT"), 20240101, 3));
        std::raise(SIGKILL);
        _exit(5);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    auto& t = oeffne();
    ASSERT_TRUE(t.Finde(QStringLiteral("CRASH1"), 1, true, eDBLimit1));
    EXPECT_EQ(t.IRec.Zeit, 2);
    EXPECT_FALSE(t.Finde(QStringLiteral("OHNECOMMIT"), 1, true, eDBLimit1));
}

TEST_F(SqliteFixture, VariableRecordsGroupsAndCopies)
{
    // A variable record: its length travels in "RecSize".
    ToKeys keys;
    keys.add(10, true, QStringLiteral("Call"));
    TdbTreiber* g = nullptr;
    TdbTreiber* local = nullptr;
    auto zuordnen = [](char* buf, TSqliteFelder& f, bool in, TSqLiteDriver&) {
        if (!in) {
            f.SetWert(QStringLiteral("Call"), QString::fromLatin1(buf + 1, 4));
            f.SetWert(QStringLiteral("RecSize"), QString::number(std::uint8_t(buf[0])));
        }
    };
    ASSERT_EQ(def.initTreiber(eTreiberSQLite, g, 100, 60, QStringLiteral("VARREC"), ordner + "VARREC", 1, nullptr, false,
                              eTreiberTabUserContest, eTreiberKonvertNo,
                              {QStringLiteral("Call:string[10]:KEY"), QStringLiteral("Rec:BLOB:")}, zuordnen, local,
                              nullptr, &keys, nullptr),
              eOeffnenNeu);
    TSqLiteDriver& d = *local->SqLiteTreiber;
    char* p = d.getPRec(false);
    std::memset(p, 'x', 100);
    p[0] = char(200); // longer than the record: stored with the record's size
    std::memcpy(p + 1, "AAAA", 4);
    ASSERT_TRUE(d.Add(0, false));
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT RecSize FROM VARREC")).toInt(), 100);
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT length(Rec) FROM VARREC")).toInt(), 100);
    p[0] = char(10);
    std::memcpy(p + 1, "BBBB", 4);
    ASSERT_TRUE(d.Add(0, false));
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT length(Rec) FROM VARREC WHERE Call='BBBB'")).toInt(), 10);
    // A NULL length leaves the image bytes as they were.
    db()->exec(QStringLiteral("UPDATE VARREC SET RecSize=NULL WHERE Call='AAAA'"));
    d.Clear();
    std::memset(d.getPRec(false), 'q', 100);
    ASSERT_TRUE(d.Finde(1, QStringLiteral("AAAA"), true, false));
    EXPECT_EQ(d.getPRec(false)[50], 'q');
    ASSERT_TRUE(d.Finde(1, QStringLiteral("BBBB"), true, false));
    EXPECT_EQ(std::string(d.getPRec(false) + 1, 4), "BBBB");
    // Its stored length (10) bounds the image: the bytes past it stay.
    EXPECT_EQ(d.getPRec(false)[50], 'q');

    // Grouped first read: one row per key group.
    auto& t = oeffne();
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(t.add(qso(QStringLiteral("G%1").arg(i % 3), 20240101, i)));
    ASSERT_TRUE(t.DoGroupBy(1, {}, {}));
    int gruppen = 1;
    while (t.Naechste(false, true))
        ++gruppen;
    EXPECT_EQ(gruppen, 3);
    t.ResetGroupBy(false);
    EXPECT_FALSE(t.drv().istgroupby);

    // Copy of the current row of another table, with a fixed value.
    auto ziel = neueTabelle(QStringLiteral("XVLKTEMP"));
    ASSERT_TRUE(t.Finde(QStringLiteral("G1||20240101||4"), 1, true, eDBLimit1));
    ASSERT_TRUE(ziel->CopyAddSQLPrim(t, QStringLiteral("plain"), QStringLiteral("Zeit:77")));
    EXPECT_EQ(ziel->getWorkRefNr(), t.getWorkRefNr()) << "the copy keeps the row id";
    ziel->reload_(true, true, true);
    EXPECT_EQ(ziel->call(), "G1");
    EXPECT_EQ(ziel->IRec.Zeit, 4) << "the record image is copied as it is";
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT Zeit FROM XVLKTEMP")).toInt(), 77);
    delete local;
}

TEST_F(SqliteFixture, ShortStoredImageEndsInZerosNotInTheRecordReadBefore)
{
    auto& t = oeffne();
    ASSERT_TRUE(t.add(qso(QStringLiteral("DL1VOLL"), 20240101, 1, QStringLiteral("eine lange Bemerkung"))));
    ASSERT_TRUE(t.add(qso(QStringLiteral("DL2KURZ"), 20240101, 2)));
    // The second row's image as a shorter record stored it: only up to Zeit.
    const int kurz = int(offsetof(TQsoTestRec, BemLen));
    ASSERT_EQ(db()->exec(QStringLiteral("UPDATE XVLK0001 SET Rec = substr(Rec, 1, ?) WHERE hrowID = 2"), {kurz}), 1);

    ASSERT_TRUE(t.Finde(QStringLiteral("DL1VOLL"), 1, true, eDBLimit1));
    EXPECT_EQ(liesText(t.IRec.BemLen, t.IRec.Bem), "eine lange Bemerkung");
    ASSERT_TRUE(t.Finde(QStringLiteral("DL2KURZ"), 1, true, eDBLimit1));
    EXPECT_EQ(t.call(), "DL2KURZ");
    EXPECT_EQ(t.drv().BlobError, 2) << "the short image is reported";
    EXPECT_EQ(t.IRec.BemLen, 0) << "nothing of the record read before";
    EXPECT_EQ(QByteArray(t.IRec.Bem, 40), QByteArray(40, '\0'));
}

TEST_F(SqliteFixture, BatchNotCommittedIsUndone)
{
    auto& t = oeffne();
    ASSERT_TRUE(t.add(qso(QStringLiteral("DA"), 1, 1)));

    // A driver destroyed inside its batch: the table is as before.
    {
        auto t2 = neueTabelle();
        ASSERT_TRUE(t2->StartCache(true, true));
        ASSERT_TRUE(t2->add(qso(QStringLiteral("WEG1"), 1, 2)));
    }
    EXPECT_FALSE(db()->inTransaction());
    EXPECT_EQ(t.UsedRecs(), 1);

    // The guard: stored by commit only; an exception half way undoes it.
    try {
        TdbTransaktion batch(t);
        ASSERT_TRUE(batch.gestartet());
        ASSERT_TRUE(t.add(qso(QStringLiteral("WEG2"), 1, 3)));
        throw std::runtime_error("half way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(db()->inTransaction());
    EXPECT_FALSE(t.cached);
    EXPECT_EQ(t.UsedRecs(), 1);
    {
        TdbTransaktion batch(t);
        ASSERT_TRUE(t.add(qso(QStringLiteral("BLEIBT"), 1, 4)));
        // An inner guard on a batch already open leaves it to its owner.
        TdbTransaktion innen(t);
        EXPECT_TRUE(innen.commit());
        EXPECT_TRUE(db()->inTransaction());
        EXPECT_TRUE(batch.commit());
    }
    EXPECT_EQ(t.UsedRecs(), 2);

    // Inner guards are savepoints: one undone (or left uncommitted) takes
    // only its own writes back; the kept ones are stored by the outer commit.
    {
        TdbTransaktion batch(t);
        {
            TdbTransaktion schritt(t);
            ASSERT_TRUE(schritt.gestartet());
            ASSERT_TRUE(t.add(qso(QStringLiteral("STEP1"), 1, 6)));
            EXPECT_TRUE(schritt.commit());
        }
        {
            TdbTransaktion schritt(t);
            ASSERT_TRUE(t.add(qso(QStringLiteral("STEP2"), 1, 7)));
            schritt.rollback();
            EXPECT_FALSE(schritt.commit());
        }
        try {
            TdbTransaktion schritt(t);
            ASSERT_TRUE(t.add(qso(QStringLiteral("STEP3"), 1, 8)));
            throw std::runtime_error("half way");
        } catch (const std::runtime_error&) {
        }
        EXPECT_TRUE(db()->inTransaction());
        EXPECT_EQ(t.drv().sicherungspunkte(), 0);
        EXPECT_TRUE(batch.commit());
    }
    EXPECT_FALSE(db()->inTransaction());
    EXPECT_EQ(t.UsedRecs(), 3);
    EXPECT_TRUE(t.Finde(QStringLiteral("STEP1"), 1, true, eDBLimit1));
    EXPECT_FALSE(t.Finde(QStringLiteral("STEP2"), 1, true, eDBLimit1));
    EXPECT_FALSE(t.Finde(QStringLiteral("STEP3"), 1, true, eDBLimit1));
    // An outer batch undone takes its kept steps with it.
    {
        TdbTransaktion batch(t);
        TdbTransaktion schritt(t);
        ASSERT_TRUE(t.add(qso(QStringLiteral("STEP4"), 1, 9)));
        EXPECT_TRUE(schritt.commit());
    }
    EXPECT_EQ(t.UsedRecs(), 3);

    // Closing the connection with a batch open undoes the batch.
    ASSERT_TRUE(t.StartCache(true, true));
    ASSERT_TRUE(t.add(qso(QStringLiteral("WEG3"), 1, 5)));
    db()->close();
    tab.reset();
    oSQLiteDriverListe->SchliesseConnections(false, false);
    auto t3 = neueTabelle();
    EXPECT_EQ(t3->UsedRecs(), 3);
    EXPECT_FALSE(t3->Finde(QStringLiteral("WEG3"), 1, true, eDBLimit1));
}

TEST_F(SqliteFixture, RecordThatCannotBeMappedIsNotWritten)
{
    auto& t = oeffne();
    ASSERT_TRUE(t.add(qso(QStringLiteral("ERSTER"), 1, 1)));
    const FelderZuordnenProc richtig = t.drv().FelderZuordnen;
    t.drv().FelderZuordnen = [](char*, TSqliteFelder&, bool, TSqLiteDriver&) { throw std::runtime_error("bad value"); };
    sammler.texte.clear();
    // The columns still hold the first record's values: nothing may be
    // written with them.
    EXPECT_FALSE(t.add(qso(QStringLiteral("ZWEITER"), 1, 2)));
    ASSERT_FALSE(sammler.texte.isEmpty());
    EXPECT_TRUE(sammler.texte.first().contains(QStringLiteral("bad value"))) << sammler.texte.join(" / ").toStdString();
    t.drv().FelderZuordnen = richtig;
    EXPECT_EQ(t.UsedRecs(), 1);
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM XVLK0001 WHERE Call = ?"), {QStringLiteral("ERSTER")}).toInt(), 1);
}

// A change inside a batch writes only the columns that differ from the row
// as loaded. The row must still end as the record says when something else
// changed it since it was loaded: another object on the connection, or an
// inner batch that was undone. A walk that changes rows goes on across the
// windows and reads what was written.
TEST_F(SqliteFixture, ChangesInsideABatchStoreTheWholeRecord)
{
    auto& t = oeffne();
    fuelle(t, 120);
    auto u = neueTabelle();
    auto gespeichert = [&](qint64 id) {
        return db()->scalar(QStringLiteral("SELECT Call FROM XVLK0001 WHERE hrowID=?"), {id}).toString();
    };

    // Walk in entry order, changing every third row's call and remark.
    ASSERT_TRUE(t.StartCache(true, true));
    int n = 0;
    for (bool ok = t.Erste(2, eDBLimitCache); ok; ok = t.Naechste(false, true)) {
        ++n;
        EXPECT_EQ(t.getWorkRefNr(), n);
        if (n % 3 == 0) {
            TQsoTestRec r = t.IRec;
            setzeText(r.CallLen, r.Call, 12, QStringLiteral("N%1").arg(n));
            setzeText(r.BemLen, r.Bem, 40, QStringLiteral("neu %1").arg(n));
            ASSERT_TRUE(t.change(r));
        }
    }
    ASSERT_TRUE(t.EndCache(true));
    EXPECT_EQ(n, 120);
    EXPECT_EQ(gespeichert(60), "N60");
    EXPECT_EQ(gespeichert(61), QStringLiteral("C%1").arg(120 - 61, 4, 10, QLatin1Char('0')));
    ASSERT_TRUE(u->Finde(QStringLiteral("N60"), 1, true, eDBLimit1)) << "the key's index holds the new call";
    EXPECT_EQ(u->getWorkRefNr(), 60);
    EXPECT_EQ(liesText(u->IRec.BemLen, u->IRec.Bem), "neu 60");

    struct Fall {
        const char* name;
        std::function<void(qint64 id)> dazwischen; // runs between the read and the change
    };
    const Fall faelle[] = {
        {"another object changed the row",
         [&](qint64 id) {
             ASSERT_TRUE(u->FindByRef(id));
             TQsoTestRec r = u->IRec;
             setzeText(r.CallLen, r.Call, 12, QStringLiteral("ANDERS"));
             ASSERT_TRUE(u->change(r));
         }},
        {"an inner batch changed it and was undone",
         [&](qint64 id) {
             (void)id;
             ASSERT_TRUE(db()->begin());
             TQsoTestRec r = t.IRec;
             setzeText(r.CallLen, r.Call, 12, QStringLiteral("ZURUECK"));
             ASSERT_TRUE(t.change(r));
             db()->rollback();
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(t.StartCache(true, true));
        ASSERT_TRUE(t.FindByRef(10));
        const TQsoTestRec gelesen = t.IRec;
        f.dazwischen(10);
        // The record read before: a call that differs from the stored one
        // (first case), or equals what the undone batch wrote (second).
        TQsoTestRec r = gelesen;
        if (std::string(f.name).find("undone") != std::string::npos)
            setzeText(r.CallLen, r.Call, 12, QStringLiteral("ZURUECK"));
        setzeText(r.BemLen, r.Bem, 40, QStringLiteral("geaendert"));
        ASSERT_TRUE(t.change(r));
        ASSERT_TRUE(t.EndCache(true));
        EXPECT_EQ(gespeichert(10).toStdString(), liesText(r.CallLen, r.Call).toStdString());
        t.reload_(true, true, true);
        EXPECT_EQ(t.call().toStdString(), liesText(r.CallLen, r.Call).toStdString());
    }
    EXPECT_TRUE(sammler.texte.isEmpty()) << sammler.texte.join('\n').toStdString();
}

// A table written by an older version may declare a column with another
// type than the definition does today. Values reach such a column as they
// always did: what SQLite stores follows the stored declaration, whether the
// row is added or changed inside a batch.
TEST_F(SqliteFixture, StoredColumnTypesDecideWhatAValueBecomes)
{
    auto t = neueTabelle();
    ASSERT_GE(db()->exec(QStringLiteral("DROP TABLE XVLK0001")), 0);
    ASSERT_GE(db()->exec(QStringLiteral("CREATE TABLE XVLK0001 (hrowID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL "
                                        "UNIQUE, Call VARCHAR(12) COLLATE NOCASE, Datum, Zeit TEXT, Rec BLOB)")),
              0);
    ASSERT_TRUE(t->drv().ErstelleIndexe());
    ASSERT_TRUE(t->add(qso(QStringLiteral("DL1ABC"), 20240101, 120000)));
    auto typ = [&](const char* spalte) {
        return db()->scalar(QStringLiteral("SELECT typeof(%1) FROM XVLK0001 WHERE hrowID=1").arg(QLatin1String(spalte)))
            .toString()
            .toStdString();
    };
    EXPECT_EQ(typ("Datum"), "text") << "a column without a type keeps the text it is given";
    EXPECT_EQ(typ("Zeit"), "text");

    ASSERT_TRUE(t->StartCache(true, true));
    ASSERT_TRUE(t->Finde(QStringLiteral("DL1ABC"), 1, true, eDBLimit1));
    TQsoTestRec r = t->IRec;
    r.Datum = 20240102;
    ASSERT_TRUE(t->change(r));
    ASSERT_TRUE(t->FindByRef(1));
    r = t->IRec;
    setzeText(r.BemLen, r.Bem, 40, QStringLiteral("nur das Bild"));
    ASSERT_TRUE(t->change(r));
    ASSERT_TRUE(t->EndCache(true));
    EXPECT_EQ(typ("Datum"), "text");
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT Datum FROM XVLK0001 WHERE hrowID=1")).toString(), "20240102");
    ASSERT_TRUE(t->FindByRef(1));
    EXPECT_EQ(wert(t->IRec.Datum), 20240102);
    EXPECT_EQ(liesText(t->IRec.BemLen, t->IRec.Bem).toStdString(), "nur das Bild");
}

// An add binds each column's value itself (a number into an integer column
// when the text is one as SQLite writes it, else the text, the record image
// as a BLOB): every stored column must be what binding the column's text
// gives, whatever the column's type makes of it.
TEST_F(SqliteFixture, AnAddStoresEachColumnAsItsTextWould)
{
    const char* tabellen[] = {
        "", // the definition's own declaration
        "CREATE TABLE XVLK0001 (hrowID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, Call INTEGER, "
        "Datum REAL, Zeit NUMERIC, Rec BLOB)",
        "CREATE TABLE XVLK0001 (hrowID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, Call, "
        "Datum TEXT, Zeit INTEGER, Rec BLOB)",
    };
    struct Wert {
        const char* call;
        int datum;
        int zeit;
    };
    const Wert werte[] = {
        {"DL1ABC", 20240101, 120000}, {"007", 0, -1},         {"-0", -2147483647 - 1, 2147483647},
        {"12345", 7, 10},              {"-12", 20240102, 0},  {"1e3", 1, 1},
        {"12.50", 2, 2},               {" 42", 3, 3},          {"", 4, 4},
        {"DL1\xc3\x84" "BC", 5, 5},   {"9999999999", 6, 6},
    };
    oeffne();
    const QString eigene =
        db()->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name='XVLK0001'")).toString();
    ASSERT_FALSE(eigene.isEmpty());
    for (const char* tabelle : tabellen) {
        SCOPED_TRACE(*tabelle ? tabelle : "own declaration");
        ASSERT_NO_FATAL_FAILURE(neuDeklariert(*tabelle ? QString::fromLatin1(tabelle) : eigene));
        auto& t = *tab;
        for (const auto& w : werte) {
            const QString call = QString::fromUtf8(w.call);
            SCOPED_TRACE(w.call);
            const TQsoTestRec r = qso(call, w.datum, w.zeit);
            ASSERT_TRUE(t.add(r));
            const qint64 id = t.getWorkRefNr();
            // The same row written plainly: every value as its text.
            const QByteArray bild(reinterpret_cast<const char*>(&r), sizeof r);
            ASSERT_NO_FATAL_FAILURE(
                wieSchlichtGeschrieben(id, call, QString::number(w.datum), QString::number(w.zeit), &bild));
        }
    }
    EXPECT_TRUE(sammler.texte.isEmpty()) << sammler.texte.join('\n').toStdString();
}

// A row the driver has just added is, inside the batch and with nothing
// written on the connection since, read back from what it wrote; whenever
// SQLite could answer otherwise, SQLite is asked. Either way the record and
// a change after it are as with a read of the stored row.
TEST_F(SqliteFixture, ARowJustAddedIsReadBackAsStored)
{
    struct Fall {
        const char* name;
        // The stored table's declaration ("" for the definition's own).
        const char* tabelle;
        bool imBatch;
        // Runs between the add and the read (may be empty).
        std::function<void(TdbQsoTest& t)> dazwischen;
        bool ohneSelect;
        // The columns the change sets (a batch's change compares).
        const char* gesetzt = "Rec=?";
    };
    const Fall faelle[] = {
        {"in a batch, nothing written since", "", true, {}, true},
        {"outside a batch", "", false, {}, false},
        {"another object added a row",
         "", true,
         [&](TdbQsoTest&) {
             auto u = neueTabelle();
             ASSERT_TRUE(u->add(qso(QStringLiteral("OTHER"), 20240101, 1)));
         },
         false},
        {"an inner level wrote and was undone",
         "", true,
         [&](TdbQsoTest& t) {
             ASSERT_TRUE(t.drv().StartSicherungspunkt());
             TQsoTestRec r = t.IRec;
             setzeText(r.CallLen, r.Call, 12, QStringLiteral("UNDONE"));
             ASSERT_TRUE(t.change(r));
             t.drv().AbbruchSicherungspunkt();
         },
         false},
        {"a column that keeps the text of a number",
         "CREATE TABLE XVLK0001 (hrowID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, Call VARCHAR(12), "
         "Datum INTEGER, Zeit TEXT, Rec BLOB)",
         true, {}, true},
        {"a column that turns the text of a number into a number",
         "CREATE TABLE XVLK0001 (hrowID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, Call VARCHAR(12), "
         "Datum INTEGER, Zeit NUMERIC, Rec BLOB)",
         true, {}, false, "Zeit=?,Rec=?"},
    };
    oeffne();
    const QString eigene =
        db()->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name='XVLK0001'")).toString();
    ASSERT_FALSE(eigene.isEmpty());
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case on a new table, read by drivers opened after it was made.
        tab.reset();
        oSQLiteDriverListe->SchliesseConnections(false, false);
        {
            auto alt = neueTabelle();
            ASSERT_GE(db()->exec(QStringLiteral("DROP TABLE XVLK0001")), 0);
            ASSERT_GE(db()->exec(*f.tabelle ? QString::fromLatin1(f.tabelle) : eigene), 0);
            ASSERT_TRUE(alt->drv().ErstelleIndexe());
            ASSERT_GE(db()->exec(QStringLiteral("DELETE FROM sqlite_sequence")), 0);
        }
        oSQLiteDriverListe->SchliesseConnections(false, false);
        tab = neueTabelle();
        auto& t = *tab;
        ASSERT_TRUE(t.add(qso(QStringLiteral("FIRST"), 20240101, 100)));
        if (f.imBatch) {
            ASSERT_TRUE(t.StartCache(true, true));
        }
        ASSERT_TRUE(t.add(qso(QString::fromUtf8("DL1ÄBC"), 20240102, 123456, QString::fromUtf8("Grüße"))));
        const qint64 id = t.getWorkRefNr();
        ASSERT_EQ(id, 2);
        if (f.dazwischen)
            f.dazwischen(t);

        SqlRecorder rec;
        rec.an(db()->handle());
        ASSERT_TRUE(t.FindByRef(id));
        SqlRecorder::aus(db()->handle());
        EXPECT_EQ(rec.zaehle(QStringLiteral("SELECT")) == 0, f.ohneSelect) << rec.texte.join('\n').toStdString();
        const TQsoTestRec gelesen = t.IRec;
        EXPECT_EQ(wert(gelesen.Nummer), 2);
        EXPECT_EQ(t.call().toStdString(), "DL1ÄBC");

        // The change that follows writes what differs from the stored row.
        TQsoTestRec r = gelesen;
        setzeText(r.BemLen, r.Bem, 40, QStringLiteral("scored"));
        rec.texte.clear();
        rec.an(db()->handle());
        ASSERT_TRUE(t.change(r));
        SqlRecorder::aus(db()->handle());
        if (f.imBatch) {
            EXPECT_EQ(rec.zaehle(QStringLiteral("UPDATE XVLK0001 SET %1 WHERE").arg(QLatin1String(f.gesetzt))), 1)
                << rec.texte.join('\n').toStdString();
            ASSERT_TRUE(t.EndCache(true));
        }
        QVector<SqlZeile> z;
        ASSERT_TRUE(db()->rows(QStringLiteral("SELECT Call, Datum, Zeit FROM XVLK0001 WHERE hrowID=2"), {}, z));
        ASSERT_EQ(z.size(), 1);
        EXPECT_EQ(z[0][0].toString().toStdString(), "DL1ÄBC");
        EXPECT_EQ(z[0][1].toLongLong(), 20240102);
        EXPECT_EQ(z[0][2].toLongLong(), 123456);
        // What a read of the stored row gives now is the record read, with
        // the new remark.
        auto u = neueTabelle();
        ASSERT_TRUE(u->FindByRef(id));
        std::memcpy(r.Bem, gelesen.Bem, sizeof r.Bem);
        r.BemLen = gelesen.BemLen;
        EXPECT_EQ(liesText(u->IRec.BemLen, u->IRec.Bem).toStdString(), "scored");
        setzeText(r.BemLen, r.Bem, 40, QStringLiteral("scored"));
        EXPECT_EQ(std::memcmp(&r, &u->IRec, sizeof r), 0);
        u.reset();
    }
    EXPECT_TRUE(sammler.texte.isEmpty()) << sammler.texte.join('\n').toStdString();
}

// Each insert keeps its row in the place the insert before kept its own:
// rows added one after another in a batch, each read back from what its
// insert kept and then changed to the values of the row before (which a
// stale kept value would take for stored already), read as written.
TEST_F(SqliteFixture, RowsAddedOneAfterAnotherReadBackAndChangeAsStored)
{
    auto& t = oeffne();
    const TQsoTestRec zeilen[] = {
        qso(QStringLiteral("DL1ABC"), 20240101, 100, QStringLiteral("first")),
        qso(QStringLiteral("G4A"), 20240102, 0),
        qso(QString::fromUtf8("OE1ÄÖÜ"), 20240103, 235959, QString::fromUtf8("Grüße")),
        qso(QStringLiteral("123"), 0, 7, QStringLiteral("a remark of forty characters, nearly....")),
        qso(QString(), 20240104, 1),
    };
    ASSERT_TRUE(t.StartCache(true, true));
    QVector<qint64> ids;
    QVector<TQsoTestRec> erwartet;
    for (qsizetype k = 0; k < qsizetype(std::size(zeilen)); ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(t.add(zeilen[k]));
        ids << t.getWorkRefNr();
        SqlRecorder rec;
        rec.an(db()->handle());
        ASSERT_TRUE(t.FindByRef(ids.last()));
        SqlRecorder::aus(db()->handle());
        EXPECT_EQ(rec.zaehle(QStringLiteral("SELECT")), 0) << "taken from the insert";
        TQsoTestRec r = t.IRec;
        if (k > 0) {
            r = zeilen[k - 1];
            r.Nummer = t.IRec.Nummer;
            ASSERT_TRUE(t.change(r));
        }
        erwartet << r;
    }
    ASSERT_TRUE(t.EndCache(true));
    auto u = neueTabelle();
    for (qsizetype k = 0; k < ids.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(u->FindByRef(ids[k]));
        EXPECT_EQ(std::memcmp(&erwartet[k], &u->IRec, sizeof(TQsoTestRec)), 0);
        QVector<SqlZeile> z;
        ASSERT_TRUE(db()->rows(QStringLiteral("SELECT Call, Datum, Zeit FROM XVLK0001 WHERE hrowID=?"), {ids[k]}, z));
        ASSERT_EQ(z.size(), 1);
        EXPECT_EQ(z[0][0].toString(), liesText(erwartet[k].CallLen, erwartet[k].Call));
        EXPECT_EQ(z[0][1].toLongLong(), wert(erwartet[k].Datum));
        EXPECT_EQ(z[0][2].toLongLong(), wert(erwartet[k].Zeit));
    }
}

// An insert fills the row the insert before kept in place, leaving a value
// that did not change as it was: rows added two at a time without a read
// between, each second one read back from what its insert kept and changed
// to the first one's values (which a stale kept value would take for stored
// already), must end as the first row written plainly, whatever kind of
// value (text, number, none, non-ASCII text) a column held in the row before
// and whatever type the stored table declares.
TEST_F(SqliteFixture, ARowKeptInPlaceOfTheRowBeforeReadsAndChangesAsStored)
{
    const char* tabellen[] = {
        "", // the definition's own declaration
        "CREATE TABLE XVLK0001 (hrowID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, Call INTEGER, "
        "Datum TEXT, Zeit, Rec BLOB)",
        "CREATE TABLE XVLK0001 (hrowID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, Call VARCHAR(12), "
        "Datum NUMERIC, Zeit INTEGER, Rec BLOB)",
    };
    // Pairs: the first row of each is added, the second added over it.
    const TQsoTestRec zeilen[] = {
        qso(QStringLiteral("DL1ABC"), 20240101, 100, QStringLiteral("first")),
        qso(QStringLiteral("DL2ABC"), 20240102, 101, QStringLiteral("first")),
        qso(QStringLiteral("12345"), 7, 100, QString()),
        qso(QStringLiteral("12346"), 8, 100, QString()),
        qso(QStringLiteral("12345"), 7, 0, QStringLiteral("x")),
        qso(QStringLiteral("DL1AB"), 7, 1, QString()),
        qso(QString(), 7, 0, QString()),
        qso(QStringLiteral("12"), 77, 0, QString()),
        qso(QString::fromUtf8("OE1ÄÖÜ"), 20240102, 5, QString::fromUtf8("Grüße")),
        qso(QStringLiteral("OE1AOU"), 20240102, 5, QStringLiteral("Gruse")),
        qso(QStringLiteral("007"), 20240102, 5, QString::fromUtf8("Grüße")),
        qso(QString::fromUtf8("OE1ÄÖÜ"), 20240102, 5, QString::fromUtf8("Grüße")),
        qso(QStringLiteral("-12"), -1, 2147483647, QStringLiteral("x")),
        qso(QStringLiteral("-12"), -1, 2147483647, QStringLiteral("x")),
        qso(QStringLiteral("9999999999"), 0, -2147483647 - 1, QStringLiteral("a remark of forty characters, nearly....")),
        qso(QStringLiteral("DL1ABC"), 1, 1, QStringLiteral("a")),
    };
    oeffne();
    const QString eigene =
        db()->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name='XVLK0001'")).toString();
    ASSERT_FALSE(eigene.isEmpty());
    for (const char* tabelle : tabellen) {
        SCOPED_TRACE(*tabelle ? tabelle : "own declaration");
        ASSERT_NO_FATAL_FAILURE(neuDeklariert(*tabelle ? QString::fromLatin1(tabelle) : eigene));
        auto& t = *tab;
        QVector<qint64> ids;
        ASSERT_TRUE(t.StartCache(true, true));
        for (qsizetype k = 0; k + 1 < qsizetype(std::size(zeilen)); k += 2) {
            SCOPED_TRACE(k + 1);
            ASSERT_TRUE(t.add(zeilen[k]));
            ASSERT_TRUE(t.add(zeilen[k + 1]));
            const qint64 id = t.getWorkRefNr();
            ids << id;
            SqlRecorder rec;
            rec.an(db()->handle());
            ASSERT_TRUE(t.FindByRef(id));
            SqlRecorder::aus(db()->handle());
            if (!*tabelle) {
                EXPECT_EQ(rec.zaehle(QStringLiteral("SELECT")), 0) << "taken from the insert";
            }
            TQsoTestRec r = zeilen[k];
            r.Nummer = t.IRec.Nummer;
            ASSERT_TRUE(t.change(r));
        }
        ASSERT_TRUE(t.EndCache(true));
        for (qsizetype j = 0; j < ids.size(); ++j) {
            SCOPED_TRACE(2 * j + 1);
            const TQsoTestRec& a = zeilen[2 * j];
            auto u = neueTabelle();
            ASSERT_TRUE(u->FindByRef(ids[j]));
            EXPECT_EQ(u->call().toStdString(), liesText(a.CallLen, a.Call).toStdString());
            // The same values written plainly, each as its text.
            ASSERT_NO_FATAL_FAILURE(wieSchlichtGeschrieben(ids[j], liesText(a.CallLen, a.Call),
                                                           QString::number(wert(a.Datum)),
                                                           QString::number(wert(a.Zeit))));
        }
    }
    EXPECT_TRUE(sammler.texte.isEmpty()) << sammler.texte.join('\n').toStdString();
}

// A change of the row just added empties the row its insert kept; the next
// insert fills that emptied row again, value after value. Each add after a
// read and a change must be read back from it as stored, and a change of it
// to other values (compared with the kept ones) must end as those values
// written plainly, whatever kind of value a column held before and whatever
// type the stored table declares.
TEST_F(SqliteFixture, ARowKeptAfterAChangeOfTheRowBeforeReadsAndChangesAsStored)
{
    const char* tabellen[] = {
        "", // the definition's own declaration
        "CREATE TABLE XVLK0001 (hrowID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, Call INTEGER, "
        "Datum TEXT, Zeit, Rec BLOB)",
    };
    // Each row is added, read, changed to the next row's values; the last
    // one is only added and read.
    const TQsoTestRec zeilen[] = {
        qso(QStringLiteral("DL1ABC"), 20240101, 100, QStringLiteral("first")),
        qso(QStringLiteral("12345"), 7, 0, QString()),
        qso(QString(), -1, 2147483647, QString::fromUtf8("Grüße")),
        qso(QString::fromUtf8("OE1ÄÖÜ"), 0, -2147483647 - 1, QStringLiteral("x")),
        qso(QStringLiteral("007"), 20240102, 5, QStringLiteral("a remark of forty characters, nearly....")),
        qso(QStringLiteral("DL1ABC"), 20240101, 100, QStringLiteral("first")),
    };
    constexpr qsizetype anzahl = qsizetype(std::size(zeilen));
    oeffne();
    const QString eigene =
        db()->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name='XVLK0001'")).toString();
    ASSERT_FALSE(eigene.isEmpty());
    for (const char* tabelle : tabellen) {
        SCOPED_TRACE(*tabelle ? tabelle : "own declaration");
        ASSERT_NO_FATAL_FAILURE(neuDeklariert(*tabelle ? QString::fromLatin1(tabelle) : eigene));
        auto& t = *tab;
        QVector<qint64> ids;
        QVector<TQsoTestRec> erwartet;
        ASSERT_TRUE(t.StartCache(true, true));
        for (qsizetype k = 0; k < anzahl; ++k) {
            SCOPED_TRACE(k);
            ASSERT_TRUE(t.add(zeilen[k]));
            ids << t.getWorkRefNr();
            SqlRecorder rec;
            rec.an(db()->handle());
            ASSERT_TRUE(t.FindByRef(ids.last()));
            SqlRecorder::aus(db()->handle());
            if (!*tabelle) {
                EXPECT_EQ(rec.zaehle(QStringLiteral("SELECT")), 0) << "taken from the insert";
            }
            TQsoTestRec r = zeilen[k];
            r.Nummer = t.IRec.Nummer;
            EXPECT_EQ(std::memcmp(&r, &t.IRec, sizeof r), 0) << "read back as added";
            {
                // The columns as a read of the stored row leaves them.
                auto u = neueTabelle();
                ASSERT_TRUE(u->FindByRef(ids.last()));
                for (const char* spalte : {"Call", "Datum", "Zeit"}) {
                    const QString a = t.drv().Felder.getWert(QString::fromLatin1(spalte));
                    const QString b = u->drv().Felder.getWert(QString::fromLatin1(spalte));
                    EXPECT_EQ(a.toStdString(), b.toStdString()) << spalte;
                    EXPECT_EQ(a.isNull(), b.isNull()) << spalte;
                }
            }
            if (k + 1 < anzahl) {
                r = zeilen[k + 1];
                r.Nummer = t.IRec.Nummer;
                ASSERT_TRUE(t.change(r));
            }
            erwartet << r;
        }
        ASSERT_TRUE(t.EndCache(true));
        for (qsizetype k = 0; k < anzahl; ++k) {
            SCOPED_TRACE(k);
            const TQsoTestRec& a = erwartet[k];
            auto u = neueTabelle();
            ASSERT_TRUE(u->FindByRef(ids[k]));
            EXPECT_EQ(std::memcmp(&a, &u->IRec, sizeof a), 0);
            // The same values written plainly, each as its text (the record
            // itself is compared above).
            ASSERT_NO_FATAL_FAILURE(wieSchlichtGeschrieben(ids[k], liesText(a.CallLen, a.Call),
                                                           QString::number(wert(a.Datum)),
                                                           QString::number(wert(a.Zeit))));
        }
    }
    EXPECT_TRUE(sammler.texte.isEmpty()) << sammler.texte.join('\n').toStdString();
}

// A find repeated inside a batch with nothing written on the connection
// since answers as the first did without asking SQLite; any write between
// (own, another object's, an undone inner level) or no batch at all lets it
// ask again. Either way the answer and the walk after it are the stored ones.
TEST_F(SqliteFixture, AFindRepeatedInsideABatchAnswersAsStored)
{
    auto& t = oeffne();
    ASSERT_TRUE(t.add(qso(QStringLiteral("DL1ABC"), 20240101, 100)));
    ASSERT_TRUE(t.add(qso(QStringLiteral("G4AAA"), 20240101, 200)));
    ASSERT_TRUE(t.add(qso(QStringLiteral("DL1ABC"), 20240102, 100)));
    auto u = neueTabelle();
    auto findeZweimal = [&](const QString& call, const std::function<void()>& dazwischen, int& selects) {
        (void)t.Finde(call, 1, true, eDBLimitCache);
        if (dazwischen)
            dazwischen();
        SqlRecorder rec;
        rec.an(db()->handle());
        const bool da = t.Finde(call, 1, true, eDBLimitCache);
        SqlRecorder::aus(db()->handle());
        selects = rec.zaehle(QStringLiteral("SELECT"));
        return da;
    };
    // The calls and row ids of a walk from the find on.
    auto weg = [&] {
        QString w;
        bool ok = true;
        while (ok) {
            w += t.call() + QLatin1Char('#') + QString::number(t.getWorkRefNr()) + QLatin1Char(' ');
            ok = t.Naechste(false, true);
        }
        return w.toStdString();
    };

    struct Fall {
        const char* name;
        bool imBatch;
        std::function<void()> dazwischen;
        bool fragtSQLite;
        const char* erwartet; // the walk after the second find, "" for none found
    };
    const Fall faelle[] = {
        {"nothing between", true, {}, false, "DL1ABC#1 DL1ABC#3 "},
        {"the slot walked on and read another row", true,
         [&] {
             ASSERT_TRUE(t.Naechste(false, true));
             ASSERT_TRUE(t.FindByRef(2));
         },
         false, "DL1ABC#1 DL1ABC#3 "},
        {"outside a batch", false, {}, true, "DL1ABC#1 DL1ABC#3 "},
        {"another object added one", true,
         [&] { ASSERT_TRUE(u->add(qso(QStringLiteral("DL1ABC"), 20240103, 100))); }, true,
         "DL1ABC#1 DL1ABC#3 DL1ABC#4 "},
        {"its own change of a row", true,
         [&] {
             ASSERT_TRUE(t.FindByRef(4));
             TQsoTestRec r = t.IRec;
             setzeText(r.CallLen, r.Call, 12, QStringLiteral("DL1ABD"));
             ASSERT_TRUE(t.change(r));
         },
         true, "DL1ABC#1 DL1ABC#3 "},
        {"an inner level wrote and was undone", true,
         [&] {
             ASSERT_TRUE(t.drv().StartSicherungspunkt());
             ASSERT_TRUE(u->add(qso(QStringLiteral("DL1ABC"), 20240104, 100)));
             t.drv().AbbruchSicherungspunkt();
         },
         true, "DL1ABC#1 DL1ABC#3 "},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.imBatch) {
            ASSERT_TRUE(t.StartCache(true, true));
        }
        int selects = 0;
        ASSERT_TRUE(findeZweimal(QStringLiteral("DL1ABC"), f.dazwischen, selects));
        EXPECT_EQ(selects > 0, f.fragtSQLite);
        EXPECT_EQ(weg(), f.erwartet);
        if (f.imBatch) {
            ASSERT_TRUE(t.EndCache(true));
        }
    }

    // A call not stored is not found again, until a row holds it.
    ASSERT_TRUE(t.StartCache(true, true));
    int selects = 0;
    EXPECT_FALSE(findeZweimal(QStringLiteral("PA0XYZ"), {}, selects));
    EXPECT_EQ(selects, 0);
    EXPECT_TRUE(findeZweimal(
        QStringLiteral("PA0XYZ"), [&] { ASSERT_TRUE(u->add(qso(QStringLiteral("PA0XYZ"), 20240101, 100))); },
        selects));
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(t.call(), "PA0XYZ");
    ASSERT_TRUE(t.EndCache(true));
    EXPECT_TRUE(sammler.texte.isEmpty()) << sammler.texte.join('\n').toStdString();
}

// A find of one cursor answers the same find of another cursor of the table
// on the connection while nothing was run through it since, inside a batch:
// the second reads nothing and stands on the row as the first found it.
TEST_F(SqliteFixture, AnotherCursorsSameFindIsAnsweredFromTheFirst)
{
    auto& t = oeffne();
    ASSERT_TRUE(t.add(qso(QStringLiteral("DL1ABC"), 20240101, 100)));
    ASSERT_TRUE(t.add(qso(QStringLiteral("G4AAA"), 20240101, 200)));
    auto u = neueTabelle();
    auto w = neueTabelle();
    struct Fall {
        const char* name;
        bool imBatch;
        const char* call;
        std::function<void()> dazwischen;
        bool fragtSQLite;
        bool gefunden;
    };
    const Fall faelle[] = {
        {"found", true, "G4AAA", {}, false, true},
        {"not found", true, "PA0XYZ", {}, false, false},
        {"outside a batch", false, "G4AAA", {}, true, true},
        {"a third cursor added it", true, "PA0XYZ",
         [&] { ASSERT_TRUE(w->add(qso(QStringLiteral("PA0XYZ"), 20240101, 300))); }, true, true},
        {"a savepoint set and released", true, "DL1ABC",
         [&] {
             ASSERT_TRUE(t.drv().StartSicherungspunkt());
             ASSERT_TRUE(t.drv().EndSicherungspunkt());
         },
         true, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.imBatch) {
            ASSERT_TRUE(t.StartCache(true, true));
        }
        const QString call = QString::fromLatin1(f.call);
        (void)t.Finde(call, 1, true, eDBLimit1);
        if (f.dazwischen)
            f.dazwischen();
        SqlRecorder rec;
        rec.an(db()->handle());
        const bool da = u->Finde(call, 1, true, eDBLimit1);
        SqlRecorder::aus(db()->handle());
        EXPECT_EQ(rec.zaehle(QStringLiteral("SELECT")) > 0, f.fragtSQLite);
        EXPECT_EQ(da, f.gefunden);
        // What a cursor that kept nothing reads.
        auto frisch = neueTabelle();
        ASSERT_EQ(frisch->Finde(call, 1, true, eDBLimit1), f.gefunden);
        if (f.gefunden) {
            EXPECT_EQ(u->call(), call);
            EXPECT_EQ(u->getWorkRefNr(), frisch->getWorkRefNr());
            EXPECT_EQ(std::memcmp(&u->IRec, &frisch->IRec, sizeof(TQsoTestRec)), 0);
        }
        if (f.imBatch) {
            ASSERT_TRUE(t.EndCache(true));
        }
    }
    EXPECT_TRUE(sammler.texte.isEmpty()) << sammler.texte.join('\n').toStdString();
}

// The row a batch just added is read back from what the add bound only when
// SQLite would give every value back as bound: a text that is not sound
// UTF-16 is stored otherwise, and its read asks SQLite. Either way the record
// and the column values read are those a fresh read of the stored row gives,
// before the change that follows and after it (the loaded row takes the
// values the change wrote).
TEST_F(SqliteFixture, ARowJustAddedIsTakenFromTheAddOnlyWhenItsTextsComeBackAsBound)
{
    struct Fall {
        const char* name;
        QString call;
        bool ohneSelect;
    };
    const Fall faelle[] = {
        {"ASCII only", QStringLiteral("DL1ABC"), true},
        {"letters beyond ASCII", QString::fromUtf8("DL1ÄBÇ"), true},
        {"an empty text", QString(), true},
        {"a lone surrogate", QStringLiteral("DL") + QChar(0xD800) + QStringLiteral("X"), false},
        {"a lone surrogate after other letters", QString::fromUtf8("Ä") + QChar(0xDC00), false},
    };
    auto& t = oeffne();
    fuelle(t, 3);
    // The call column gets the case's text as it is, not through the record.
    QString callText;
    const FelderZuordnenProc standard = t.drv().FelderZuordnen;
    t.drv().FelderZuordnen = [&](char* buf, TSqliteFelder& f, bool inBuffer, TSqLiteDriver& d) {
        standard(buf, f, inBuffer, d);
        if (!inBuffer)
            f.SetWert(QStringLiteral("Call"), callText);
    };
    auto wieGespeichert = [&](qint64 id, const QString& bem) {
        auto u = neueTabelle();
        ASSERT_TRUE(u->FindByRef(id));
        EXPECT_EQ(t.drv().Felder.getWert(QStringLiteral("Call")), u->drv().Felder.getWert(QStringLiteral("Call")));
        EXPECT_EQ(t.drv().Felder.getWert(QStringLiteral("Datum")), u->drv().Felder.getWert(QStringLiteral("Datum")));
        EXPECT_EQ(std::memcmp(&t.IRec, &u->IRec, sizeof t.IRec), 0);
        EXPECT_EQ(liesText(u->IRec.BemLen, u->IRec.Bem), bem);
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        callText = f.call;
        ASSERT_TRUE(t.StartCache(true, true));
        ASSERT_TRUE(t.add(qso(QStringLiteral("IGNORED"), 20240301, 4711, QStringLiteral("added"))));
        const qint64 id = t.getWorkRefNr();

        SqlRecorder rec;
        rec.an(db()->handle());
        ASSERT_TRUE(t.FindByRef(id));
        SqlRecorder::aus(db()->handle());
        EXPECT_EQ(rec.zaehle(QStringLiteral("SELECT")) == 0, f.ohneSelect) << rec.texte.join('\n').toStdString();
        wieGespeichert(id, QStringLiteral("added"));

        // Change the remark; the record mapped again from the loaded row is
        // the stored one.
        TQsoTestRec r = t.IRec;
        setzeText(r.BemLen, r.Bem, 40, QStringLiteral("changed"));
        callText = t.drv().Felder.getWert(QStringLiteral("Call"));
        ASSERT_TRUE(t.change(r));
        t.reload_(true, true, false);
        wieGespeichert(id, QStringLiteral("changed"));
        // The add's values no longer answer a read of the row.
        rec.texte.clear();
        rec.an(db()->handle());
        ASSERT_TRUE(t.FindByRef(id));
        SqlRecorder::aus(db()->handle());
        EXPECT_EQ(rec.zaehle(QStringLiteral("SELECT")), 1) << rec.texte.join('\n').toStdString();
        wieGespeichert(id, QStringLiteral("changed"));
        ASSERT_TRUE(t.EndCache(true));
    }
    EXPECT_TRUE(sammler.texte.isEmpty()) << sammler.texte.join('\n').toStdString();
}

// A cursor keeps the texts of the last statements it built and finds them
// again by their parts. Whatever forms came before (other keys, limits, an
// extra condition, one of blanks only, more forms than it keeps, a write in
// between), each find runs the statement a cursor that kept nothing builds,
// with the same values, and stands on the same row.
TEST_F(SqliteFixture, AFindRunsTheStatementAFreshCursorBuilds)
{
    auto& t = oeffne();
    ASSERT_TRUE(t.add(qso(QStringLiteral("DL1ABC"), 20240101, 100)));
    ASSERT_TRUE(t.add(qso(QStringLiteral("G4AAA"), 20240101, 200)));
    ASSERT_TRUE(t.add(qso(QStringLiteral("DL1ABC"), 20240102, 100)));
    auto u = neueTabelle();
    struct Fall {
        const char* was;
        int index;
        enumDBLimitTyp limit;
        const char* zusatz;
        bool schreibtVorher;
    };
    const Fall faelle[] = {
        {"DL1ABC", 1, eDBLimit1, "", false},
        {"G4AAA", 1, eDBLimit1, "", false},
        {"PA0XYZ", 1, eDBLimit1, "", false},
        {"DL1ABC", 1, eDBLimitCache, "", false},
        {"DL1ABC", 1, eDBLimit1, "   ", false},
        {"DL1ABC", 1, eDBLimit1, "Zeit > 100", false},
        {"DL1ABC", 1, eDBLimit1, "Zeit >= 100", false},
        {"20240101", 3, eDBLimit1, "", false},
        {"20240102||100", 3, eDBLimitCache, "", false},
        {"20240101", 3, eDBLimit1, "Call = 'G4AAA'", false},
        {"G4AAA", 1, eDBLimit1, "", false},
        {"DL1ABC||20240102", 1, eDBLimitCache, "", false},
        {"PA0XYZ", 1, eDBLimit1, "", true},
        {"DL1ABC", 1, eDBLimit1, "Zeit > 100", true},
        {"DL1ABC", 1, eDBLimit1, "", false},
    };
    auto select = [](const SqlRecorder& rec) {
        QStringList r;
        for (const QString& s : rec.texte)
            if (s.startsWith(QLatin1String("SELECT")) && s.contains(QLatin1String(" WHERE ")))
                r << s;
        return r;
    };
    int neu = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.was) + " / " + std::to_string(f.index) + " / " + f.zusatz);
        if (f.schreibtVorher) {
            ASSERT_TRUE(u->add(qso(QStringLiteral("PA0XYZ"), 20240103, 300 + neu++)));
        }
        const TSqlBedingung zusatz{QString::fromLatin1(f.zusatz)};
        SqlRecorder rt;
        rt.an(db()->handle());
        const bool da = t.Finde(QString::fromLatin1(f.was), f.index, true, f.limit, zusatz);
        SqlRecorder::aus(db()->handle());
        auto frisch = neueTabelle();
        SqlRecorder rf;
        rf.an(db()->handle());
        const bool daFrisch = frisch->Finde(QString::fromLatin1(f.was), f.index, true, f.limit, zusatz);
        SqlRecorder::aus(db()->handle());
        EXPECT_EQ(da, daFrisch);
        ASSERT_EQ(select(rf).size(), 1);
        EXPECT_EQ(select(rt), select(rf));
        if (da && daFrisch) {
            EXPECT_EQ(t.getWorkRefNr(), frisch->getWorkRefNr());
            EXPECT_EQ(std::memcmp(&t.IRec, &frisch->IRec, sizeof(TQsoTestRec)), 0);
        }
    }
    EXPECT_TRUE(sammler.texte.isEmpty()) << sammler.texte.join('\n').toStdString();
}
