// The page statements of the grid back end run along the sort key's index:
// SQLite's plan for them has no scan of the whole table and no sort of its
// own (temporary B-tree), whatever the table's size.
#include "ui/browser/browdaten.h"
#include "ui/browser/browsql.h"

#include <gtest/gtest.h>

namespace melvok {
namespace {

class BrowSqlPlan : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.open(QStringLiteral(":memory:")));
        // A contest log's QSO table as the table layer lays it out: the row
        // id and one index per key.
        ASSERT_GE(db.exec(QStringLiteral("CREATE TABLE QSO (hrowID INTEGER PRIMARY KEY, CALL TEXT, WKD TEXT, "
                                         "QSO_DATE INTEGER, TIME_ON INTEGER, NAME TEXT)")),
                  0);
        ASSERT_GE(db.exec(QStringLiteral("CREATE INDEX QSO_index0 ON QSO (CALL)")), 0);
        ASSERT_GE(db.exec(QStringLiteral("CREATE INDEX QSO_index1 ON QSO (WKD)")), 0);
        ASSERT_GE(db.exec(QStringLiteral("CREATE INDEX QSO_index2 ON QSO (QSO_DATE,TIME_ON)")), 0);
        ASSERT_TRUE(db.begin());
        for (int i = 0; i < 3000; ++i) {
            const QString call = QStringLiteral("DL%1ABC").arg(i % 700);
            ASSERT_EQ(db.exec(QStringLiteral("INSERT INTO QSO (CALL,WKD,QSO_DATE,TIME_ON,NAME) VALUES (?,?,?,?,?)"),
                              {call, call, 20250101 + i / 1000, (i * 7) % 2400, QStringLiteral("OP")}),
                      1);
        }
        ASSERT_TRUE(db.commit());
        ASSERT_GE(db.exec(QStringLiteral("ANALYZE")), 0);
    }

    // The plan's lines of the statement built for a.
    QStringList plan(const TBrowAbfrage& a)
    {
        TSqlBedingung sql;
        QString fehler;
        EXPECT_TRUE(browSelectBauen(a, sql, &fehler)) << fehler.toStdString();
        QVector<SqlZeile> zeilen;
        EXPECT_TRUE(db.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + sql.sql, sql.werte, zeilen))
            << db.lastError().toStdString();
        QStringList r;
        for (const auto& z : zeilen)
            r << z.value(z.size() - 1).toString();
        return r;
    }

    // Every step seeks or walks an index; nothing sorts afterwards.
    static void amIndex(const QStringList& p, const char* index)
    {
        ASSERT_FALSE(p.isEmpty());
        for (const QString& zeile : p) {
            EXPECT_FALSE(zeile.contains(QLatin1String("TEMP B-TREE"))) << zeile.toStdString();
            if (zeile.startsWith(QLatin1String("SCAN")) || zeile.startsWith(QLatin1String("SEARCH"))) {
                EXPECT_TRUE(zeile.contains(QLatin1String(index))) << zeile.toStdString();
            }
        }
    }

    SqlDb db;
};

TEST_F(BrowSqlPlan, PagingACallOrderUsesItsIndex)
{
    const QString order = QStringLiteral("CALL,hrowID");
    // First page, last page (newest first), a jump to a key.
    amIndex(plan({QStringLiteral("QSO"), order, {}, {}, 60, true}), "QSO_index0");
    amIndex(plan({QStringLiteral("QSO"), order, {}, {}, -60, true}), "QSO_index0");
    const TSqlBedingung ab(QStringLiteral("(CALL >= ?)"), {QStringLiteral("DL35")});
    amIndex(plan({QStringLiteral("QSO"), order, browWhereBauen(ab, {}), {}, 60, true}), "QSO_index0");
    // The page after and before a boundary row.
    const QVariantList grenze{QStringLiteral("DL35ABC"), 1200};
    const TSqlBedingung danach(QStringLiteral("(CALL,hrowID) > (?,?)"), grenze);
    const TSqlBedingung davor(QStringLiteral("(CALL,hrowID) < (?,?)"), grenze);
    const auto p = plan({QStringLiteral("QSO"), order, browWhereBauen({}, danach), {}, 60, true});
    amIndex(p, "QSO_index0");
    EXPECT_TRUE(p.join(QLatin1Char('|')).contains(QLatin1String("SEARCH"))) << p.join(QLatin1Char('|')).toStdString();
    amIndex(plan({QStringLiteral("QSO"), order, browWhereBauen({}, davor), {}, -60, true}), "QSO_index0");

    // The check itself sees a sort: an order no index covers needs one.
    const auto ohne = plan({QStringLiteral("QSO"), QStringLiteral("NAME,hrowID"), {}, {}, 60, true});
    EXPECT_TRUE(ohne.join(QLatin1Char('|')).contains(QLatin1String("TEMP B-TREE")));
}

TEST_F(BrowSqlPlan, PagingTheDateOrderUsesItsIndex)
{
    const QString order = QStringLiteral("QSO_DATE,TIME_ON,hrowID");
    amIndex(plan({QStringLiteral("QSO"), order, {}, {}, 60, true}), "QSO_index2");
    amIndex(plan({QStringLiteral("QSO"), order, {}, {}, -60, true}), "QSO_index2");
    const TSqlBedingung davor(QStringLiteral("(QSO_DATE,TIME_ON,hrowID) < (?,?,?)"), {20250102, 700, 1500});
    amIndex(plan({QStringLiteral("QSO"), order, browWhereBauen({}, davor), {}, -60, true}), "QSO_index2");
}

// Every statement the grid's data set runs while it pages, jumps and
// counts: each walks or seeks an index and sorts nothing.
TEST_F(BrowSqlPlan, TheGridsPagesWalkTheKeysIndex)
{
    struct Fall {
        QVector<TBrowDBDaten::OrderSpalte> order;
        TSqlBedingung where;
        const char* index;
    };
    const Fall faelle[] = {
        {{{QStringLiteral("CALL"), false}}, {}, "QSO_index0"},
        {{{QStringLiteral("QSO_DATE"), false}, {QStringLiteral("TIME_ON"), false}}, {}, "QSO_index2"},
        {{{QStringLiteral("QSO_DATE"), false}, {QStringLiteral("TIME_ON"), false}},
         browWhereBauen(TSqlBedingung(QStringLiteral("(QSO_DATE >= ?) AND (QSO_DATE <= ?)"), {20250101, 20250102}), {}),
         "QSO_index2"},
    };
    for (const auto& fall : faelle) {
        QVector<QPair<QString, QVariantList>> statements;
        TBrowDBDaten d;
        d.OnSql = [&](const QString& sql, const QVariantList& werte) { statements.append({sql, werte}); };
        d.setQuelle(&db, QStringLiteral("QSO"), fall.order, fall.where, {}, 0);
        d.setSichtbar(20);
        d.setFensterGroesse(42);
        ASSERT_TRUE(d.open(false)) << d.lastError().toStdString();
        EXPECT_EQ(d.recordCount(), fall.where.isEmpty() ? 3000 : 2000); // counted before any page
        d.first();
        d.moveBy(100);  // past the window: the next pages after its last row
        d.moveBy(-60);  // before it: the pages before its first row
        (void)d.recNo();
        (void)d.recordCount();
        d.last();
        d.moveBy(-50);
        const qint64 ref = d.fieldValue(QStringLiteral("hrowID")).toLongLong();
        d.first();
        ASSERT_TRUE(d.locate(ref, 5));
        d.findNearest({d.fieldValue(fall.order.first().name)});
        // A jump far into the result (the bar) finds its row in the index.
        QStringList orderText;
        for (const auto& o : fall.order)
            orderText << o.name;
        QString where = fall.where.sql;
        for (const QVariant& v : fall.where.werte)
            where.replace(where.indexOf(QLatin1Char('?')), 1, v.typeId() == QMetaType::QString
                                                                  ? QLatin1Char('\'') + v.toString() + QLatin1Char('\'')
                                                                  : v.toString());
        const QVariant soll = db.scalar(QStringLiteral("select hrowID from QSO ")
                                        + (where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where)
                                        + QStringLiteral(" ORDER BY ") + orderText.join(QLatin1Char(','))
                                        + QStringLiteral(",hrowID LIMIT 1 OFFSET 1500"));
        d.gotoPosition(1500);
        EXPECT_EQ(d.fieldValue(QStringLiteral("hrowID")), soll);
        EXPECT_EQ(d.recNo(), 1501);
        ASSERT_GT(statements.size(), 8);
        for (const auto& [sql, werte] : statements) {
            if (sql.endsWith(QLatin1String("LIMIT 0")) || sql.contains(QLatin1String("hrowID = ?")))
                continue; // the columns; the one row by its id
            // Counting may take the smallest index that covers it.
            const char* index = sql.startsWith(QLatin1String("select count")) ? "INDEX" : fall.index;
            QVector<SqlZeile> zeilen;
            ASSERT_TRUE(db.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, werte, zeilen)) << sql.toStdString();
            for (const auto& z : zeilen) {
                const QString zeile = z.value(z.size() - 1).toString();
                EXPECT_FALSE(zeile.contains(QLatin1String("TEMP B-TREE"))) << sql.toStdString();
                if (zeile.startsWith(QLatin1String("SCAN")) || zeile.startsWith(QLatin1String("SEARCH"))) {
                    EXPECT_TRUE(zeile.contains(QLatin1String(index))) << sql.toStdString() << " | "
                                                                      << zeile.toStdString();
                }
            }
        }
    }
}

// A row's number and a jump to a place come from rows kept along the key
// (here every 50th), walked from the nearer end: exact in any order, with
// equal keys, descending and filtered, and no statement walks more than one
// step of the index.
TEST_F(BrowSqlPlan, RowNumbersAndJumpsComeFromKeptRowsAlongTheKey)
{
    struct Fall {
        QVector<TBrowDBDaten::OrderSpalte> order;
        TSqlBedingung where;
        QString orderSql, whereSql;
    };
    const Fall faelle[] = {
        {{{QStringLiteral("CALL"), false}}, {}, QStringLiteral("CALL,hrowID"), QString()},
        {{{QStringLiteral("CALL"), true}, {QStringLiteral("hrowID"), true}}, {},
         QStringLiteral("CALL DESC,hrowID DESC"), QString()},
        {{{QStringLiteral("QSO_DATE"), false}, {QStringLiteral("TIME_ON"), true}},
         TSqlBedingung(QStringLiteral("QSO_DATE <= ?"), {20250102}), QStringLiteral("QSO_DATE,TIME_ON DESC,hrowID"),
         QStringLiteral(" WHERE QSO_DATE <= 20250102")},
    };
    for (const auto& fall : faelle) {
        QVector<SqlZeile> alle;
        ASSERT_TRUE(db.rows(QStringLiteral("select hrowID from QSO") + fall.whereSql + QStringLiteral(" ORDER BY ")
                                + fall.orderSql,
                            {}, alle));
        const qint64 n = alle.size();
        ASSERT_GT(n, 1000);
        qint64 groessterSprung = 0;
        TBrowDBDaten d;
        d.setStuetzAbstand(50);
        d.OnSql = [&](const QString& sql, const QVariantList& werte) {
            if (sql.contains(QLatin1String("OFFSET")))
                groessterSprung = qMax(groessterSprung, werte.last().toLongLong());
        };
        d.setQuelle(&db, QStringLiteral("QSO"), fall.order, fall.where, {}, 0);
        d.setSichtbar(20);
        d.setFensterGroesse(42);
        ASSERT_TRUE(d.open()) << d.lastError().toStdString();
        for (const qint64 p : {qint64(0), qint64(49), qint64(50), qint64(777), n / 2, n - 130, n - 51, n - 50, n - 1}) {
            // A key jump leaves the number unknown; it is found again.
            ASSERT_TRUE(d.locate(alle[p].value(0).toLongLong(), 3));
            EXPECT_FALSE(d.recNoBekannt() && p > 3 && p < n - 42) << p;
            EXPECT_EQ(d.recNo(), p + 1) << p;
            // After a page move it is known from the paging.
            d.moveBy(25);
            EXPECT_TRUE(d.recNoBekannt());
            EXPECT_EQ(d.recNo(), qMin(p + 25, n - 1) + 1) << p;
            // The bar's jump to a place stands on that row.
            d.gotoPosition(n - 1 - p);
            EXPECT_EQ(d.fieldValue(QStringLiteral("hrowID")), alle[n - 1 - p].value(0)) << p;
            EXPECT_EQ(d.recNo(), n - p) << p;
        }
        EXPECT_LT(groessterSprung, 50);
        EXPECT_EQ(d.recordCount(), n);
    }
}

} // namespace
} // namespace melvok
