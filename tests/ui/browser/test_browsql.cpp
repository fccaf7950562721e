// The grid back end's SQL: the statement from order, range, filter,
// group-by and limit; bound values only; the header binding and the short
// view's header.
#include "ui/browser/browsql.h"

#include <gtest/gtest.h>

namespace melvok {
namespace {

// Checks the text builders behind the grid by comparing their results exactly, without opening a
// database. Conditions travel as a TSqlBedingung, which pairs SQL text holding ? marks with the
// values for them. browWhereBauen joins such pairs and browSelectBauen puts the result into a
// whole statement, so text and values have to stay in step all the way. The later tests feed plain
// strings to the header and name helpers. Cases of one kind sit in a local table that a loop
// walks, and the tests share no state.
struct SelectFall {
    const char* name;
    TBrowAbfrage abfrage;
    const char* sql;
    QVariantList werte;
};

TEST(BrowSql, SelectStatementTable)
{
    const TSqlBedingung bereich(QStringLiteral("(CALL >= ?) AND (CALL <= ?)"),
                                {QStringLiteral("DL1"), QStringLiteral("DL9")});
    const TSqlBedingung bereichWkd(QStringLiteral("(WKD >= ?) AND (WKD <= ?)"),
                                   {QStringLiteral("DL1"), QStringLiteral("DL9")});
    // The braces fill TBrowAbfrage by position: table, order, condition, group-by, limit, and the
    // flag that lets the logbook rows gain their hrowID column. The limit's sign picks the
    // direction and only its size reaches the text: with -20, DatumESC,TIME_ON first gains hrowID
    // DESC, then each column flips, which gives DatumESC DESC,TIME_ON DESC,hrowID and Limit 20.
    // With 0 a DESC stays as written.
    const SelectFall faelle[] = {
        {"negative limit turns every column round",
         {QStringLiteral("QSO"), QStringLiteral("CALL,Datum"), {}, {}, -50, true},
         "select * from QSO ORDER BY CALL DESC,Datum DESC Limit 50", {}},
        {"positive limit makes a descending order ascending",
         {QStringLiteral("QSO"), QStringLiteral("CALL DESC,Datum DESC"), {}, {}, 50, true},
         "select * from QSO ORDER BY CALL,Datum Limit 50", {}},
        {"no limit, group-by or where: no clause",
         {QStringLiteral("QSO"), QStringLiteral("CALL DESC,hrowID"), {}, {}, 0, true},
         "select * from QSO ORDER BY CALL DESC,hrowID", {}},
        {"no order either", {QStringLiteral("QSO"), {}, {}, {}, 0, true}, "select * from QSO", {}},
        {"group-by", {QStringLiteral("QSO"), QStringLiteral("CALL"), {}, QStringLiteral("CALL, BAND"), 0, true},
         "select * from QSO GROUP BY CALL, BAND ORDER BY CALL", {}},
        // The logbook's own order: ties on date and time newest first; a
        // negative limit turns that last column too, so the last rows come.
        {"logbook tie order", {QStringLiteral("LB60_1"), QStringLiteral("DatumESC,TIME_ON"), {}, {}, 0, true},
         "select * from LB60_1 ORDER BY DatumESC,TIME_ON,hrowID DESC", {}},
        {"logbook order, negative limit",
         {QStringLiteral("LB60_1"), QStringLiteral("DatumESC,TIME_ON"), {}, {}, -20, true},
         "select * from LB60_1 ORDER BY DatumESC DESC,TIME_ON DESC,hrowID Limit 20", {}},
        {"logbook order not the key's own",
         {QStringLiteral("LB70_1"), QStringLiteral("DatumESC,TIME_ON"), {}, {}, 0, false},
         "select * from LB70_1 ORDER BY DatumESC,TIME_ON", {}},
        {"mixed order, negative limit",
         {QStringLiteral("QSO"), QStringLiteral("QSO_DATE DESC,TIME_ON,hrowID DESC"), {}, {}, -5, true},
         "select * from QSO ORDER BY QSO_DATE,TIME_ON DESC,hrowID Limit 5", {}},
        {"range and values",
         {QStringLiteral("QSO"), QStringLiteral("CALL"), browWhereBauen(bereich, bereichWkd, {}), {}, 10, true},
         "select * from QSO WHERE ((CALL >= ?) AND (CALL <= ?)) OR ((WKD >= ?) AND (WKD <= ?))"
         " ORDER BY CALL Limit 10",
         {QStringLiteral("DL1"), QStringLiteral("DL9"), QStringLiteral("DL1"), QStringLiteral("DL9")}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TSqlBedingung sql;
        // Filled beforehand, so the emptiness check below proves that a successful build clears an
        // old message.
        QString fehler = QStringLiteral("x");
        // A failed build ends the whole test here, since the comparisons below would then look at
        // a statement that was never made.
        ASSERT_TRUE(browSelectBauen(f.abfrage, sql, &fehler));
        EXPECT_TRUE(fehler.isEmpty());
        EXPECT_EQ(sql.sql.toStdString(), std::string(f.sql));
        // The driver binds by position, so the order of the values counts as much as their number.
        EXPECT_EQ(sql.werte, f.werte);
    }
}

TEST(BrowSql, WhereFromRangeAndFilter)
{
    // This condition starts with the keyword while the others do not; the expected text below
    // shows that it is dropped before the parts are joined.
    const TSqlBedingung call(QStringLiteral(" WHERE (CALL >= ?) AND (CALL <= ?)"),
                             {QStringLiteral("A"), QStringLiteral("B")});
    const TSqlBedingung wkd(QStringLiteral("(WKD >= ?) AND (WKD <= ?)"), {QStringLiteral("A"), QStringLiteral("B")});
    const TSqlBedingung filter(QStringLiteral("BAND = ?"), {QStringLiteral("20m")});

    // Range on CALL, OR-ed with the same range on WKD, then the filter.
    TSqlBedingung w = browWhereBauen(call, wkd, filter);
    // AND binds tighter than OR in SQL. Without the outer brackets around the two ranges, the band
    // filter would restrict only the WKD half, and rows matched by CALL would come through from
    // other bands.
    EXPECT_EQ(w.sql, QStringLiteral("(((CALL >= ?) AND (CALL <= ?)) OR ((WKD >= ?) AND (WKD <= ?))) and (BAND = ?)"));
    // The values follow the ? marks from left to right: two for CALL, two for WKD, one for BAND.
    EXPECT_EQ(w.werte, (QVariantList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A"),
                                     QStringLiteral("B"), QStringLiteral("20m")}));

    // Filter alone, range alone, neither; a WKD half without a range of
    // its own adds nothing.
    w = browWhereBauen({}, filter);
    // A part that stands alone comes back unchanged, with no extra brackets around it.
    EXPECT_EQ(w, filter);
    EXPECT_EQ(browWhereBauen({}, wkd, filter), filter);
    const TSqlBedingung datum(QStringLiteral("(QSO_DATE >= ?) AND (QSO_DATE <= ?)"), {20250101, 20251231});
    EXPECT_EQ(browWhereBauen(datum, {}), datum);
    // A bare keyword with nothing after it counts as no condition, so no dangling WHERE can reach
    // the statement.
    EXPECT_TRUE(browWhereBauen(QStringLiteral(" WHERE "), {}).isEmpty());

    // The call range's text is never read for the call column: a range on
    // a column that merely ends in CALL stays alone.
    const TSqlBedingung myCall(QStringLiteral("(MY_CALL >= ?) AND (MY_CALL <= ?)"),
                               {QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(browWhereBauen(myCall, {}), myCall);
}

TEST(BrowSql, TypedValuesNeverEnterTheText)
{
    // A call typed into the quick search with SQL in it stays a value.
    const QString boese = QStringLiteral("DL1'); DROP TABLE QSO; --");
    const TSqlBedingung bereich(QStringLiteral("(CALL >= ?) AND (CALL <= ?)"), {boese, boese});
    const TSqlBedingung bereichWkd(QStringLiteral("(WKD >= ?) AND (WKD <= ?)"), {boese, boese});
    const TSqlBedingung filter(QStringLiteral("NAME like ?"), {QStringLiteral("%' OR 1=1 --")});
    TSqlBedingung sql;
    ASSERT_TRUE(browSelectBauen({QStringLiteral("QSO"), QStringLiteral("CALL"),
                                 browWhereBauen(bereich, bereichWkd, filter),
                                 {}, -50, true},
                                sql));
    EXPECT_FALSE(sql.sql.contains(QLatin1String("DROP")));
    // No quote at all may appear: values are not written as literals, not even escaped ones.
    EXPECT_FALSE(sql.sql.contains(QLatin1Char('\'')));
    // Two ranges with two values each and one filter value make five marks and five values; a
    // mismatch would shift or break the binding.
    EXPECT_EQ(sql.sql.count(QLatin1Char('?')), sql.werte.size());
    EXPECT_EQ(sql.werte.size(), 5);
}

TEST(BrowSql, NamesThatAreNotPlainSqlNamesBuildNothing)
{
    struct Fall {
        const char* name;
        TBrowAbfrage a;
    };
    // Each row spoils a single name and keeps the rest valid, so a refusal can be put down to that
    // name. The group-by and order rows show that the lists are checked item by item, where an
    // empty item is refused too.
    const Fall faelle[] = {
        {"table", {QStringLiteral("QSO; DROP TABLE X"), QStringLiteral("CALL"), {}, {}, 0, true}},
        {"empty table", {QString(), QStringLiteral("CALL"), {}, {}, 0, true}},
        {"group-by", {QStringLiteral("QSO"), QStringLiteral("CALL"), {}, QStringLiteral("CALL) --"), 0, true}},
        {"group-by empty item", {QStringLiteral("QSO"), QStringLiteral("CALL"), {}, QStringLiteral("CALL,,BAND"), 0, true}},
        {"order", {QStringLiteral("QSO"), QStringLiteral("CALL,(select 1)"), {}, {}, -5, true}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Starts with old text so that the check below proves a refused build empties the result;
        // a caller that ignores the return value is then left without a stale statement to run.
        TSqlBedingung sql(QStringLiteral("alt"));
        QString fehler;
        EXPECT_FALSE(browSelectBauen(f.a, sql, &fehler));
        EXPECT_TRUE(sql.isEmpty());
        EXPECT_FALSE(fehler.isEmpty());
    }
}

TEST(BrowSql, ShortViewHeader)
{
    // Bracketed parts drop out together with their brackets. A closing bracket with no opening one
    // before it is ordinary text, so Call]x[y]Name loses only [y].
    const std::pair<const char*, const char*> faelle[] = {
        {"Call[x]Name[y]", "CallName"},
        {"Call;Name", "Call;Name"},
        {"[a]", ""},
        {"Call[x][y]Name", "CallName"},
        {"Call]x[y]Name", "Call]xName"},
        {"Call[x;Name", "Call"}, // an open bracket runs to the end
        {"Call[x]Na[me", "CallNa"},
    };
    for (const auto& [ein, aus] : faelle)
        EXPECT_EQ(browKurzHeader(QString::fromUtf8(ein)), QString::fromUtf8(aus)) << ein;
}

TEST(BrowSql, HeaderBindsColumnsAndOwnerFilledFields)
{
    const QStringList tabelle = {QStringLiteral("hrowID"), QStringLiteral("CALL"), QStringLiteral("NAME"),
                                 QStringLiteral("_")};
    QStringList calc;
    // The second argument maps header titles to field names, and blanks around its colons and
    // semicolons do not matter.
    const auto spalten = browSpaltenAusHeader(QStringLiteral("Call;Name;Info; ;Call"),
                                              QStringLiteral("Call : CALL; Name:NAME"), tabelle, &calc);
    // The repeated Call keeps a column of its own, so positions in the result match positions in
    // the header.
    ASSERT_EQ(spalten.size(), 5);
    EXPECT_EQ(spalten[0].feldname, QStringLiteral("CALL"));
    EXPECT_FALSE(spalten[0].berechnet);
    EXPECT_EQ(spalten[1].feldname, QStringLiteral("NAME"));
    EXPECT_EQ(spalten[2].titel, QStringLiteral("Info"));
    EXPECT_EQ(spalten[2].feldname, QStringLiteral("Info"));
    EXPECT_TRUE(spalten[2].berechnet);
    // "_" is a table column here, so the empty item takes "__".
    EXPECT_EQ(spalten[3].feldname, QStringLiteral("__"));
    EXPECT_TRUE(spalten[3].berechnet);
    EXPECT_EQ(spalten[4].feldname, QStringLiteral("CALL"));
    // The calculated names come in header order, with the fixed invisible field closing the list.
    EXPECT_EQ(calc, (QStringList{QStringLiteral("Info"), QStringLiteral("__"), kBrowCalcFeldUnsichtbar}));

    // Without a "_" column the first empty item is "_", the second "__";
    // an item without a mapping names a table column itself (case ignored).
    const auto zwei = browSpaltenAusHeader(QStringLiteral(";call;"), QString(), {QStringLiteral("CALL")}, &calc);
    ASSERT_EQ(zwei.size(), 3);
    EXPECT_EQ(zwei[0].feldname, QStringLiteral("_"));
    // The name keeps the header's spelling rather than the table's.
    EXPECT_EQ(zwei[1].feldname, QStringLiteral("call"));
    EXPECT_FALSE(zwei[1].berechnet);
    EXPECT_EQ(zwei[2].feldname, QStringLiteral("__"));
    // The list still held Info from the first call; its absence shows that each call replaces the
    // contents.
    EXPECT_EQ(calc, (QStringList{QStringLiteral("_"), QStringLiteral("__"), kBrowCalcFeldUnsichtbar}));
}

TEST(BrowSql, ComponentNames)
{
    // Two rules meet here: the hyphen turns into an underscore, and a leading digit gets one put
    // before it, so 1-x ends as _1_x.
    EXPECT_EQ(browKomponentenName(QStringLiteral("1-x")), QStringLiteral("_1_x"));
    EXPECT_EQ(browKomponentenName(QStringLiteral("123")), QStringLiteral("_123"));
    EXPECT_EQ(browKomponentenName(QStringLiteral("mail@home")), QStringLiteral("mailahome"));
    EXPECT_EQ(browKomponentenName(QStringLiteral("Info")), QStringLiteral("Info"));
}

} // namespace
} // namespace melvok
