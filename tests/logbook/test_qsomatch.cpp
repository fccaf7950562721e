// The field criteria as SQL conditions with bound values, and the same test
// in memory.

#include "logbook_fixture.h"

#include "logbook/qsomatch.h"

#include <QLocale>

#include <sqlite3.h>

namespace melvok::logbooktest {
namespace {

// Tests field criteria in two forms that share the operators and column numbers: ErstelleSQL()
// turns them into a condition text with separate bound values, and ExecuteVergleich() decides them
// directly on one value. The first tests compare condition texts and values literally, and a later
// one runs conditions on an in-memory SQLite table to see which rows they find. The conditions
// call UCASE, so RegistriereUCASE() has to run on a connection before any of them is executed
// there.
class QsoMatchTest : public LogbookFixture {
protected:
    ToMatchQSO m;
};

// Expected values are built as texts because the criteria bind texts even for dates and
// frequencies, for example "20240201".
QVariantList werte(std::initializer_list<const char*> w)
{
    QVariantList r;
    for (const char* s : w)
        r << QString::fromUtf8(s);
    return r;
}

TEST_F(QsoMatchTest, ConditionsByColumnNameBindEveryValue)
{
    struct Fall {
        const char* name;
        enumMatchOperator op;
        QString liste;
        QString sql;
        QVariantList werte;
    };
    // Values are bound in capitals because the column side goes through UCASE. An empty list still
    // gives one condition with an empty value. Unequal values are joined with AND, since with OR
    // every text would pass: none can equal both A and B. The range for "begins with" ends in
    // "zzzz" because small letters sort behind the capitals that UCASE produces, so "DL1ABC" lies
    // between "DL1" and "DL1zzzz".
    const Fall faelle[] = {
        {"list equal", eMatchGleich, QStringLiteral("QX1AB,QX2CD"), QStringLiteral("((UCASE(C) = ?) OR  (UCASE(C) = ?))"),
         werte({"QX1AB", "QX2CD"})},
        {"empty list empty", eMatchLeer, QString(), QStringLiteral("((ifnull (UCASE(C),?) = ?))"), werte({"", ""})},
        {"empty list equal", eMatchGleich, QString(), QStringLiteral("((UCASE(C) = ?))"), werte({""})},
        {"not contains", eMatchEnthaeltNicht, QStringLiteral("X"), QStringLiteral("(((instr(UCASE(C),?)=0)) OR (C = ?))"),
         werte({"X", ""})},
        {"not equal joins AND", eMatchUngleich, QStringLiteral("a;b"),
         QStringLiteral("((UCASE(C) <> ?) AND (UCASE(C) <> ?))"), werte({"A", "B"})},
        {"begins with, range", eMatchBeginntMit, QStringLiteral("dl1"),
         QStringLiteral("(((UCASE(C) >= ?) and (UCASE(C) <= ?)))"), werte({"DL1", "DL1zzzz"})},
        {"similar gives none", eMatchAehnlich, QStringLiteral("x"), QString(), QVariantList()},
        {"quote stays a value", eMatchGleich, QStringLiteral("O'Neil"), QStringLiteral("((UCASE(C) = ?))"),
         werte({"O'NEIL"})},
    };
    for (const Fall& f : faelle) {
        const TSqlBedingung b = m.ErstelleSQL(2, QStringLiteral("C"), f.op, f.liste, false);
        // An empty condition text, as for "similar", means the criterion has no SQL form; the
        // in-memory comparison handles that operator.
        EXPECT_EQ(b.sql, f.sql) << f.name;
        EXPECT_EQ(b.werte, f.werte) << f.name;
    }
    // Only a plain SQL name is taken as a column.
    EXPECT_TRUE(m.ErstelleSQL(2, QStringLiteral("C) OR (1=1"), eMatchGleich, QStringLiteral("x"), false).sql.isEmpty());
}

TEST_F(QsoMatchTest, ConditionsOfANativeProject)
{
    auto p = projekt();
    auto sql = [&](int col, enumMatchOperator op, const QString& l) { return m.ErstelleSQL(col, op, l, p.get(), true); };

    EXPECT_EQ(sql(20, eMatchGleich, QStringLiteral("Berlin")).sql, QStringLiteral("((UCASE(\"SEL\") = ?))"));
    // Column 59 is the row id, which stands in the condition without quotes.
    EXPECT_EQ(sql(59, eMatchGroesserAls, QStringLiteral("5")).sql, QStringLiteral("((UCASE(hrowID) > ?))"));

    const TSqlBedingung f = sql(18, eMatchGleich, QStringLiteral("14.2"));
    EXPECT_EQ(f.sql, QStringLiteral("((\"FREQ\" <= ? AND \"FREQ\" >= ?))"));
    // Equality on a frequency is a narrow range of 0.000001 to each side, upper limit first: 14.2
    // gives 14.200001 and 14.199999, written with a comma and ten decimals.
    EXPECT_EQ(f.werte, werte({"14,2000010000", "14,1999990000"}));

    const TSqlBedingung d = sql(1, eMatchBeginntMit, QStringLiteral("01.02."));
    EXPECT_EQ(d.sql, QStringLiteral("((UCASE(\"QSO_DATE\") like ? ESCAPE '\\'))"));
    // Dates are stored year first, so a typed beginning of day and month becomes the end of the
    // stored text: "01.02." turns into "%0201".
    EXPECT_EQ(d.werte, werte({"%0201"}));
    // A full date and a time are brought into their stored forms before binding, so that comparing
    // texts gives the right order.
    EXPECT_EQ(sql(1, eMatchGleich, QStringLiteral("01.02.2024")).werte, werte({"20240201"}));
    EXPECT_EQ(sql(44, eMatchKleinerAls, QStringLiteral("12:34")).werte, werte({"1234"}));

    const QString code20 = QString(oBaender->BandName2Code(QStringLiteral("20m")));
    // A band may be typed as a bare number or as its code: "20" is read as 20m and replaced by the
    // code, while "e" is already one and is only put in capitals.
    EXPECT_EQ(sql(15, eMatchGleich, QStringLiteral("20")).werte, QVariantList({code20.toUpper()}));
    EXPECT_EQ(sql(15, eMatchGleich, QStringLiteral("e")).werte, werte({"E"}));
    // The band of frequency 1 is searched in the band code column.
    EXPECT_EQ(sql(17, eMatchGleich, QStringLiteral("20m")).sql, QStringLiteral("((UCASE(\"BC\") = ?))"));
    // Bands are named by wavelength: above 20 m are the lower frequencies.
    const TSqlBedingung gr = sql(15, eMatchGroesserAls, QStringLiteral("20m"));
    ASSERT_EQ(gr.werte.size(), 1);
    // An ordered search on bands collects the codes of all fitting bands in one bound text and
    // asks whether the column's code occurs in it, because the order of the codes need not follow
    // the wavelength.
    EXPECT_EQ(gr.sql, QStringLiteral("((instr(?,\"BC\")>0))"));
    EXPECT_TRUE(gr.werte[0].toString().contains(oBaender->BandName2Code(QStringLiteral("40m"))));
    EXPECT_FALSE(gr.werte[0].toString().contains(oBaender->BandName2Code(QStringLiteral("10m"))));
    // "Greater" is strict, so the band named in the criterion is not in the set.
    EXPECT_FALSE(gr.werte[0].toString().contains(code20));

    // Lists: a trailing separator, runs of separators, line breaks.
    EXPECT_EQ(sql(2, eMatchGleich, QStringLiteral("A,")).werte, werte({"A"}));
    EXPECT_EQ(sql(2, eMatchGleich, QStringLiteral("A,,,B")).werte, werte({"A", "B"}));
    EXPECT_EQ(sql(2, eMatchGleich, QStringLiteral("A\nB")).werte, werte({"A", "B"}));
    // In column 12 each letter is a criterion of its own, so letters typed together are split.
    EXPECT_EQ(ToMatchQSO::NormBedingungen(QStringLiteral("jJY"), 12), QStringLiteral("j,J,Y"));
    // In the frequency column a comma is the decimal sign. Treated as a list separator it would
    // give the two values 14 and 2.
    EXPECT_EQ(ToMatchQSO::NormBedingungen(QStringLiteral("14,2"), 18), QStringLiteral("14.2"));
}

// A typed "%" or "_" is a character of the search, never a wildcard: the
// conditions run on SQLite find exactly the texts that hold it.
TEST_F(QsoMatchTest, TypedPercentAndUnderscoreAreLiteral)
{
    // Under a Turkish locale too (its own capital of "i" is dotted).
    struct LocaleZurueck {
        // The old default locale is saved before the change and restored by the destructor, also
        // when an ASSERT leaves the test early. Later tests would otherwise run under the Turkish
        // one.
        QLocale alt;
        ~LocaleZurueck() { QLocale::setDefault(alt); }
    } zurueck{QLocale()};
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    SqlDb db;
    ASSERT_TRUE(db.open(QStringLiteral(":memory:")));
    // SQLite keeps functions per connection, so UCASE has to be registered on this handle; without
    // it the conditions could not be prepared.
    ASSERT_TRUE(RegistriereUCASE(db.handle()));
    ASSERT_GE(db.exec(QStringLiteral("CREATE TABLE T (hrowID INTEGER PRIMARY KEY, C TEXT)")), 0);
    // The texts come in pairs that only a literal search tells apart: "5%" and "50", "A_B" and
    // "AXB", "X\Y" and "XZY".
    for (const char* c : {"50", "5%", "5%X", "500", "A_B", "AXB", "X\\Y", "XZY", "ICOM"})
        ASSERT_EQ(db.exec(QStringLiteral("INSERT INTO T (C) VALUES (?)"), {QString::fromLatin1(c)}), 1);
    struct Fall {
        enumMatchOperator op;
        const char* liste;
        QStringList treffer;
    };
    const Fall faelle[] = {
        {eMatchBeginntMit, "5%", {"5%", "5%X"}},
        {eMatchBeginntNichtMit, "5%", {"50", "500", "A_B", "AXB", "X\\Y", "XZY", "ICOM"}},
        {eMatchEndetMit, "_B", {"A_B"}},
        {eMatchEndetNichtMit, "%", {"50", "5%X", "500", "A_B", "AXB", "X\\Y", "XZY", "ICOM"}},
        {eMatchEndetMit, "\\Y", {"X\\Y"}},
        {eMatchEnthaeltNicht, "5%", {"50", "500", "A_B", "AXB", "X\\Y", "XZY", "ICOM"}},
        {eMatchBeginntMit, "ic", {"ICOM"}},
    };
    for (const Fall& f : faelle) {
        const TSqlBedingung b = m.ErstelleSQL(2, QStringLiteral("C"), f.op, QString::fromLatin1(f.liste), false);
        ASSERT_FALSE(b.sql.isEmpty()) << f.liste;
        QVector<SqlZeile> zeilen;
        // Sorting by row id returns the rows in the order of insertion, which the expected lists
        // follow.
        ASSERT_TRUE(db.rows(QStringLiteral("SELECT C FROM T WHERE ") + b.sql + QStringLiteral(" ORDER BY hrowID"),
                            b.werte, zeilen))
            << db.lastError().toStdString();
        QStringList gefunden;
        for (const auto& z : zeilen)
            gefunden << z.value(0).toString();
        EXPECT_EQ(gefunden, f.treffer) << f.op << " " << f.liste;
    }
}

TEST_F(QsoMatchTest, UcaseFoldsAsciiLettersOnly)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    ASSERT_TRUE(RegistriereUCASE(db));
    sqlite3_stmt* st = nullptr;
    // The two escaped bytes are the UTF-8 form of a small a-umlaut. The letter behind them is no
    // hex digit and so ends the escape.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT UCASE('dl1\xc3\xa4x'), UCASE(NULL) IS NULL", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The text belongs to the statement and is gone after finalize, so it is copied into a QString
    // first.
    EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
              QStringLiteral("DL1\u00e4X"));
    EXPECT_EQ(sqlite3_column_int(st, 1), 1);
    // The statement must be finalized before the close, because sqlite3_close refuses a connection
    // that still has open statements.
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(QsoMatchTest, InMemoryComparison)
{
    auto p = projekt();
    struct Fall {
        const char* name;
        QString wert;
        QString liste;
        int spalte;
        enumMatchOperator op;
        bool erwartet;
    };
    // Several rows fail under a plain text comparison: "02.01.2024" sorts before "31.12.2023" as
    // text but is the later date, "14,0740" and "14.074" are the same number, and "1,5 KW" is 1500
    // against 1000. With "not equal" a single hit in the list is enough to reject the value.
    const Fall faelle[] = {
        {"one of a list", QStringLiteral("dl1abc"), QStringLiteral("K1A,DL1ABC"), 2, eMatchGleich, true},
        {"none of a list", QStringLiteral("DL1ABC"), QStringLiteral("K1A;W1AW"), 2, eMatchGleich, false},
        {"not equal all", QStringLiteral("DL1ABC"), QStringLiteral("K1A,DL1ABC"), 2, eMatchUngleich, false},
        {"not equal all pass", QStringLiteral("DL1ABC"), QStringLiteral("K1A,W1AW"), 2, eMatchUngleich, true},
        {"date order", QStringLiteral("02.01.2024"), QStringLiteral("31.12.2023"), 1, eMatchGroesserAls, true},
        {"frequency equal", QStringLiteral("14,0740"), QStringLiteral("14.074"), 18, eMatchGleich, true},
        {"frequency empty", QStringLiteral("0"), QString(), 18, eMatchLeer, true},
        {"time", QStringLiteral("12:30"), QStringLiteral("12:31"), 44, eMatchKleinerAls, true},
        {"band by name", QStringLiteral("20m"), QStringLiteral("e"), 15, eMatchGleich, true},
        {"power in kilowatt", QStringLiteral("1,5 KW"), QStringLiteral("1000"), 32, eMatchGroesserAls, true},
        {"contains", QStringLiteral("Hamburg"), QStringLiteral("BUR"), 19, eMatchEnthaelt, true},
        {"not contains", QStringLiteral("Hamburg"), QStringLiteral("BUR"), 19, eMatchEnthaeltNicht, false},
        {"empty", QStringLiteral(" "), QString(), 19, eMatchLeer, true},
        {"ends with", QStringLiteral("DL1ABC/P"), QStringLiteral("/P"), 2, eMatchEndetMit, true},
        {"undefined passes", QStringLiteral("x"), QStringLiteral("y"), 2, eMatchUndef, true},
        {"similar", QStringLiteral("Mueller"), QStringLiteral("Muller"), 19, eMatchAehnlich, true},
        {"not similar", QStringLiteral("Xaver"), QStringLiteral("Mueller"), 19, eMatchAehnlich, false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(m.ExecuteVergleich(f.wert, f.liste, f.spalte, f.op, p.get()), f.erwartet) << f.name;
}

TEST_F(QsoMatchTest, ZeroValuesAndSimilarity)
{
    // Zeros, decimal signs and the empty text count as no value. A trailing blank is enough to
    // make it one, as "0 " shows.
    for (const char* s : {"", "0", "0,00", "."})
        EXPECT_TRUE(ToMatchQSO::IstNullWert(QString::fromLatin1(s))) << s;
    for (const char* s : {"0 ", "1"})
        EXPECT_FALSE(ToMatchQSO::IstNullWert(QString::fromLatin1(s))) << s;

    std::uint8_t score = 0;
    QString text;
    EXPECT_TRUE(ToMatchQSO::Aehnlichkeit(QStringLiteral("SCHMIDT"), QStringLiteral("Schmitt"), score, text));
    EXPECT_GE(score, 14);
    EXPECT_EQ(text.size(), 3);
    EXPECT_FALSE(ToMatchQSO::Aehnlichkeit(QStringLiteral("SCHMIDT"), QString(252, QLatin1Char('S')), score, text));
    // Score and text still held the result of the first call, so these lines show that a refused
    // comparison resets both.
    EXPECT_EQ(score, 0);
    EXPECT_TRUE(text.isEmpty());

    // Gram lengths: 2 for six characters, 5 for seven.
    int w = 0;
    // With full agreement the number of counted grams is the length minus the gram length, and
    // each adds its own length: 6 - 2 = 4 grams of 2 give 8, and 7 - 5 = 2 grams of 5 give 10.
    EXPECT_EQ(ToMatchQSO::NGrammTreffer(QStringLiteral(" ABCDEF"), QStringLiteral("ABCDEF"), 6, 2, w), 2 * 4);
    EXPECT_EQ(w, 2 * 4);
    EXPECT_EQ(ToMatchQSO::NGrammTreffer(QStringLiteral(" ABCDEFG"), QStringLiteral("ABCDEFG"), 7, 5, w), 5 * 2);
    // The colon becomes a blank and ASCII letters become capitals, while the capital umlaut turns
    // into the small one.
    EXPECT_EQ(ToMatchQSO::NormVergleichstext(QStringLiteral("ab:c\u00c4")), QStringLiteral("AB C\u00e4"));
}

} // namespace
} // namespace melvok::logbooktest
