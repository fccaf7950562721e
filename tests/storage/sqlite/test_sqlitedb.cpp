// The connection's transactions: nested batches, an inner batch undone on
// its own, a transaction the database dropped by itself, and the seam that
// makes a write throw.
#include "storage/sqlite/sqlitedb.h"
#include "storage/sqlite/sicherungsjournal.h"
#include "schreibfehler_vfs.h"

#include <QTemporaryDir>
#include <sqlite3.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <iterator>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>
#include <gtest/gtest.h>

using namespace melvok;

namespace {

class SqlDbBatches : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(db.open(dir.filePath(QStringLiteral("t.db"))));
        ASSERT_GE(db.exec(QStringLiteral("CREATE TABLE q (call TEXT)")), 0);
    }
    int anzahl(const QString& call)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM q WHERE call=?"), {call}).toInt();
    }
    bool schreibe(const QString& call) { return db.exec(QStringLiteral("INSERT INTO q VALUES (?)"), {call}) == 1; }

    QTemporaryDir dir;
    SqlDb db;
};

} // namespace

TEST_F(SqlDbBatches, InnerRollbackKeepsTheOuterBatch)
{
    ASSERT_TRUE(db.begin());
    ASSERT_TRUE(schreibe(QStringLiteral("DL1AAA")));
    ASSERT_TRUE(db.begin());
    ASSERT_TRUE(schreibe(QStringLiteral("DL1BBB")));
    db.rollback();
    EXPECT_TRUE(db.inTransaction()) << "the outer batch is still open";
    EXPECT_EQ(db.transactionDepth(), 1);
    ASSERT_TRUE(schreibe(QStringLiteral("DL1CCC")));
    ASSERT_TRUE(db.commit());
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(anzahl(QStringLiteral("DL1AAA")), 1) << "written before the inner batch";
    EXPECT_EQ(anzahl(QStringLiteral("DL1BBB")), 0) << "the inner batch was undone";
    EXPECT_EQ(anzahl(QStringLiteral("DL1CCC")), 1);

    // Nested levels that all end well commit once, at the outermost end.
    ASSERT_TRUE(db.begin());
    ASSERT_TRUE(db.begin());
    ASSERT_TRUE(schreibe(QStringLiteral("DL1DDD")));
    ASSERT_TRUE(db.commit());
    EXPECT_TRUE(db.inTransaction());
    ASSERT_TRUE(db.commit());
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(anzahl(QStringLiteral("DL1DDD")), 1);

    // The outer rollback undoes everything of the batch.
    ASSERT_TRUE(db.begin());
    ASSERT_TRUE(schreibe(QStringLiteral("DL1EEE")));
    ASSERT_TRUE(db.begin());
    ASSERT_TRUE(db.commit());
    db.rollback();
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("DL1EEE")), 0);
}

TEST_F(SqlDbBatches, TransactionDroppedByTheDatabaseIsNoSuccess)
{
    // The engine rolls a transaction back by itself on a full disk or an
    // I/O error; the plain ROLLBACK below leaves the connection in that state.
    ASSERT_TRUE(db.begin());
    ASSERT_TRUE(schreibe(QStringLiteral("DL1AAA")));
    ASSERT_GE(db.exec(QStringLiteral("ROLLBACK")), 0);
    EXPECT_FALSE(db.begin()) << "no new part of a batch that is gone";
    EXPECT_FALSE(db.commit()) << "the batch's writes are not stored";
    EXPECT_FALSE(db.lastError().isEmpty());
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("DL1AAA")), 0);

    // The same two levels deep: every level that ends learns it.
    ASSERT_TRUE(db.begin());
    ASSERT_TRUE(db.begin());
    ASSERT_TRUE(schreibe(QStringLiteral("DL1BBB")));
    ASSERT_GE(db.exec(QStringLiteral("ROLLBACK")), 0);
    EXPECT_FALSE(db.commit());
    EXPECT_FALSE(db.commit());
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_TRUE(db.commit()) << "without a batch there is nothing to fail";

    // Afterwards batches work as before.
    ASSERT_TRUE(db.begin());
    ASSERT_TRUE(schreibe(QStringLiteral("DL1CCC")));
    ASSERT_TRUE(db.commit());
    EXPECT_EQ(anzahl(QStringLiteral("DL1CCC")), 1);
}

TEST_F(SqlDbBatches, ReadRunSeesOneStateAndGivesWayToABatch)
{
    ASSERT_TRUE(schreibe(QStringLiteral("DL1AAA")));
    SqlDb andere;
    ASSERT_TRUE(andere.open(dir.filePath(QStringLiteral("t.db"))));

    // Within a read run the connection keeps the state of its first read:
    // another connection's commit shows only after the run.
    db.leseBeginn();
    db.leseBeginn(); // nested: the inner end keeps the run open
    EXPECT_EQ(anzahl(QStringLiteral("DL1AAA")), 1);
    ASSERT_EQ(andere.exec(QStringLiteral("INSERT INTO q VALUES ('DL1BBB')")), 1);
    db.leseEnde();
    EXPECT_EQ(anzahl(QStringLiteral("DL1BBB")), 0);
    db.leseEnde();
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(anzahl(QStringLiteral("DL1BBB")), 1);

    // A batch begun inside a run takes the writer lock as always, and its
    // commit stores it at once, before the run ends.
    db.leseBeginn();
    EXPECT_EQ(anzahl(QStringLiteral("DL1AAA")), 1);
    ASSERT_TRUE(db.begin());
    ASSERT_TRUE(schreibe(QStringLiteral("DL1CCC")));
    ASSERT_TRUE(db.commit());
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(andere.scalar(QStringLiteral("SELECT COUNT(*) FROM q WHERE call='DL1CCC'")).toInt(), 1);
    db.leseEnde();
    EXPECT_FALSE(db.inTransaction());

    // Inside a batch a run opens nothing and ends nothing: the batch stays
    // whole and is stored by its own commit.
    ASSERT_TRUE(db.begin());
    db.leseBeginn();
    ASSERT_TRUE(schreibe(QStringLiteral("DL1DDD")));
    db.leseEnde();
    EXPECT_TRUE(db.inTransaction());
    EXPECT_EQ(db.transactionDepth(), 1);
    ASSERT_TRUE(db.commit());
    EXPECT_EQ(andere.scalar(QStringLiteral("SELECT COUNT(*) FROM q WHERE call='DL1DDD'")).toInt(), 1);

    // An end without a beginning changes nothing.
    db.leseEnde();
    EXPECT_FALSE(db.inTransaction());
    ASSERT_TRUE(db.begin());
    EXPECT_TRUE(db.commit());
}

// A lone write issued inside a read run (a handler that runs while the run
// shows a message) is stored when its answer comes: another connection sees
// it before the run ends, and a run whose end fails does not take it along.
TEST_F(SqlDbBatches, LoneWriteInsideAReadRunIsStoredAtOnce)
{
    ASSERT_TRUE(schreibe(QStringLiteral("DL1AAA")));
    SqlDb andere;
    ASSERT_TRUE(andere.open(dir.filePath(QStringLiteral("t.db"))));
    auto beiAnderer = [&andere](const char* call) {
        return andere.scalar(QStringLiteral("SELECT COUNT(*) FROM q WHERE call=?"), {QString::fromLatin1(call)})
            .toInt();
    };

    db.leseBeginn();
    EXPECT_EQ(anzahl(QStringLiteral("DL1AAA")), 1);
    ASSERT_TRUE(schreibe(QStringLiteral("DL1BBB")));
    EXPECT_EQ(beiAnderer("DL1BBB"), 1) << "stored before the run ends";
    // The run's end fails: its commit is refused (a commit hook that says
    // no turns the COMMIT into a rollback).
    sqlite3_commit_hook(db.handle(), [](void*) { return 1; }, nullptr);
    EXPECT_EQ(anzahl(QStringLiteral("DL1CCC")), 0); // the run reads on
    db.leseEnde();
    sqlite3_commit_hook(db.handle(), nullptr, nullptr);
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(beiAnderer("DL1BBB"), 1) << "a failing end of the run keeps the write";
    EXPECT_EQ(anzahl(QStringLiteral("DL1BBB")), 1);

    // A write through a statement the caller steps itself goes the same way.
    db.leseBeginn();
    EXPECT_EQ(anzahl(QStringLiteral("DL1AAA")), 1);
    {
        SqlStmt st = db.prepare(QStringLiteral("INSERT INTO q VALUES (?)"));
        ASSERT_TRUE(st.valid());
        ASSERT_TRUE(st.bind({QStringLiteral("DL1CCC")}));
        ASSERT_EQ(st.step(), 0);
    }
    EXPECT_EQ(beiAnderer("DL1CCC"), 1);
    db.leseEnde();
    EXPECT_FALSE(db.inTransaction());

    // Reads alone keep their one state to the end of the run, as before.
    db.leseBeginn();
    EXPECT_EQ(anzahl(QStringLiteral("DL1AAA")), 1);
    EXPECT_TRUE(db.inTransaction());
    db.leseEnde();
}

// A batch inside a batch that empties and refills a large indexed table:
// the inner level's journal of old pages grows far past any in-memory
// threshold, and every step must still succeed and the outer rollback
// bring back every row.
TEST_F(SqlDbBatches, LargeInnerBatchEmptiesAndRefillsAnIndexedTable)
{
    ASSERT_GE(db.exec(QStringLiteral("CREATE TABLE g (nr INTEGER PRIMARY KEY AUTOINCREMENT, call TEXT, dxcc TEXT, "
                                     "band TEXT, rec BLOB)")),
              0);
    for (const char* idx : {"call", "dxcc", "band,dxcc", "band,call", "dxcc,call"})
        ASSERT_GE(db.exec(QStringLiteral("CREATE INDEX g_%1 ON g (%2)")
                              .arg(QString::fromLatin1(idx).replace(QLatin1Char(','), QLatin1Char('_')),
                                   QString::fromLatin1(idx))),
                  0);
    const int n = 20000;
    const QByteArray bild(300, 'x');
    ASSERT_TRUE(db.begin());
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(db.exec(QStringLiteral("INSERT INTO g (call, dxcc, band, rec) VALUES (?,?,?,?)"),
                          {QStringLiteral("Q%1X").arg(i), QStringLiteral("E%1").arg(i % 300),
                           QString(QChar(u'b' + i % 5)), bild}),
                  1);
    ASSERT_TRUE(db.commit());

    ASSERT_TRUE(db.begin());
    ASSERT_TRUE(db.begin()) << "the inner level, a savepoint";
    ASSERT_EQ(db.exec(QStringLiteral("DELETE FROM g")), n) << db.lastError().toStdString();
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(db.exec(QStringLiteral("INSERT INTO g (call, dxcc, band, rec) VALUES (?,?,?,?)"),
                          {QStringLiteral("R%1X").arg(i), QStringLiteral("E%1").arg(i % 300),
                           QString(QChar(u'b' + i % 5)), bild}),
                  1)
            << db.lastError().toStdString();
    ASSERT_TRUE(db.commit());
    db.rollback();
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM g WHERE call LIKE 'Q%'")).toInt(), n);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM g WHERE call LIKE 'R%'")).toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// A batch that set a table's indexes aside and did not make them again
// stores nothing: the table would be left without them. Set aside and made
// again, or undone by a rollback, the next batch commits as always.
TEST_F(SqlDbBatches, CommitWithIndexesSetAsideStoresNothing)
{
    ASSERT_TRUE(db.begin());
    db.setzeIndexeAusgesetzt(QStringLiteral("q"), true);
    EXPECT_TRUE(db.indexeAusgesetzt(QStringLiteral("q")));
    ASSERT_TRUE(schreibe(QStringLiteral("DL1AAA")));
    EXPECT_FALSE(db.commit());
    EXPECT_FALSE(db.inTransaction());
    EXPECT_FALSE(db.indexeAusgesetzt(QStringLiteral("q")));
    EXPECT_EQ(anzahl(QStringLiteral("DL1AAA")), 0);

    ASSERT_TRUE(db.begin());
    db.setzeIndexeAusgesetzt(QStringLiteral("q"), true);
    db.rollback();
    EXPECT_FALSE(db.indexeAusgesetzt(QStringLiteral("q"))) << "the rollback brought the indexes back";

    ASSERT_TRUE(db.begin());
    db.setzeIndexeAusgesetzt(QStringLiteral("q"), true);
    ASSERT_TRUE(schreibe(QStringLiteral("DL2BBB")));
    db.setzeIndexeAusgesetzt(QStringLiteral("q"), false);
    EXPECT_TRUE(db.commit());
    EXPECT_EQ(anzahl(QStringLiteral("DL2BBB")), 1);
}

// Bound texts are stored as they were given, whichever way they are bound:
// short ASCII, non-ASCII characters, the boundary of the short form, long
// texts, the empty text (a text, not NULL) and a value bound as a number's
// text.
TEST_F(SqlDbBatches, BoundTextsAreStoredAsGiven)
{
    const QString lang = QString(256, QLatin1Char('A'));
    const struct {
        const char* name;
        QVariant wert;
        QString erwartet;
    } faelle[] = {
        {"ASCII", QStringLiteral("DL1AAA/P"), QStringLiteral("DL1AAA/P")},
        {"umlaut and euro", QStringLiteral("Müller €"), QStringLiteral("Müller €")},
        {"256 ASCII", lang, lang},
        {"257 ASCII", lang + QLatin1Char('B'), lang + QLatin1Char('B')},
        {"umlaut at the end of 256", lang.left(255) + QChar(0xE4), lang.left(255) + QChar(0xE4)},
        {"long with umlaut", lang + QStringLiteral("ö"), lang + QStringLiteral("ö")},
        {"empty", QString(QLatin1String("")), QString()},
        {"a character above the BMP", QString::fromUcs4(U"\U0001F600x"), QString::fromUcs4(U"\U0001F600x")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_GE(db.exec(QStringLiteral("DELETE FROM q")), 0);
        ASSERT_EQ(db.exec(QStringLiteral("INSERT INTO q VALUES (?)"), {f.wert}), 1);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT call FROM q")).toString(), f.erwartet);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT typeof(call) FROM q")).toString(), QStringLiteral("text"));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT length(CAST(call AS BLOB)) FROM q")).toInt(),
                  f.erwartet.toUtf8().size());
    }
}

// A nested level's journal lives in the program's file layer for the whole
// batch: a level undone after earlier levels reused the journal's space
// brings back exactly the rows and index entries it changed, the outer batch
// stores the rest, and the journal is gone with the batch.
TEST_F(SqlDbBatches, JournalInTheFileLayerUndoesInnerLevelsExactly)
{
    ASSERT_NE(sicherungsjournalVfs(), nullptr);
    const int vorher = sicherungsjournaleOffen();
    ASSERT_GE(db.exec(QStringLiteral("CREATE INDEX q_call ON q (call)")), 0);
    ASSERT_TRUE(db.begin());
    // Enough pages that every later level changes pages the batch had
    // before it (only those go into a level's journal).
    for (int i = 0; i < 3000; ++i)
        ASSERT_TRUE(schreibe(QStringLiteral("ALT%1").arg(i, 5, 10, QLatin1Char('0')).repeated(8)));
    for (int runde = 0; runde < 6; ++runde) {
        SCOPED_TRACE(runde);
        ASSERT_TRUE(db.begin());
        ASSERT_GE(db.exec(QStringLiteral("UPDATE q SET call = 'X' || call WHERE rowid % 3 = ?"), {runde % 3}), 1000);
        ASSERT_TRUE(schreibe(QStringLiteral("NEU%1").arg(runde)));
        if (runde % 2 == 0)
            db.rollback();
        else
            ASSERT_TRUE(db.commit());
        EXPECT_EQ(sicherungsjournaleOffen(), vorher + 1) << "the level's journal stays for the batch";
    }
    // A level that empties the table (a journal far past SQLite's own
    // threshold for moving it to a file) is undone whole.
    ASSERT_TRUE(db.begin());
    ASSERT_GE(db.exec(QStringLiteral("DELETE FROM q")), 3000);
    db.rollback();
    ASSERT_TRUE(db.commit());
    EXPECT_EQ(sicherungsjournaleOffen(), vorher) << "closed with the batch";
    // Levels 1, 3 and 5 stored: rowid % 3 = 1, 0, 2 each prefixed once.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM q WHERE call LIKE 'XALT%'")).toInt(), 3000);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM q WHERE call LIKE 'XX%'")).toInt(), 0);
    // (A later stored level may have prefixed an earlier level's row.)
    auto neu = [&](int runde) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM q WHERE call LIKE ?"), {QStringLiteral("%NEU%1").arg(runde)})
            .toInt();
    };
    EXPECT_EQ(neu(1) + neu(3) + neu(5), 3);
    EXPECT_EQ(neu(0) + neu(2) + neu(4), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// Each connection has a journal of its own: levels run on another thread's
// connection while this batch holds its journal open are undone and stored
// as on this one, and neither journal disturbs the other.
TEST_F(SqlDbBatches, JournalsOfConnectionsOnTwoThreadsStaySeparate)
{
    auto ebene = [](SqlDb& d, int runde) {
        if (!d.begin())
            return false;
        const bool ok = d.exec(QStringLiteral("UPDATE q SET call = 'X' || call WHERE rowid % 2 = ?"), {runde % 2}) > 100;
        if (runde % 2 == 0) {
            d.rollback();
            return ok;
        }
        return d.commit() && ok;
    };
    ASSERT_GE(db.exec(QStringLiteral("CREATE INDEX q_call ON q (call)")), 0);
    ASSERT_TRUE(db.begin());
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(schreibe(QStringLiteral("HIER%1").arg(i, 5, 10, QLatin1Char('0')).repeated(8)));
    ASSERT_TRUE(ebene(db, 1));
    const int hier = sicherungsjournaleOffen();
    ASSERT_GT(hier, 0);

    int dort = 0;
    bool dortOk = false;
    QString dortPruefung, dortFehler;
    std::thread t([&] {
        SqlDb d;
        if (!d.open(dir.filePath(QStringLiteral("dort.db"))) || d.exec(QStringLiteral("CREATE TABLE q (call TEXT)")) < 0
            || d.exec(QStringLiteral("CREATE INDEX q_call ON q (call)")) < 0 || !d.begin()) {
            dortFehler = d.lastError();
            return;
        }
        bool ok = true;
        for (int i = 0; ok && i < 1000; ++i)
            ok = d.exec(QStringLiteral("INSERT INTO q VALUES (?)"), {QStringLiteral("DORT%1").arg(i, 5, 10, QLatin1Char('0')).repeated(8)})
                 == 1;
        for (int runde = 0; ok && runde < 4; ++runde)
            ok = ebene(d, runde);
        dort = sicherungsjournaleOffen();
        dortOk = ok && d.commit();
        // The odd rows prefixed by the stored rounds 1 and 3, the even rows
        // as written (rounds 0 and 2 undone).
        dortPruefung = QStringLiteral("%1/%2/%3")
                           .arg(d.scalar(QStringLiteral("SELECT COUNT(*) FROM q WHERE call LIKE 'XXDORT%'")).toInt())
                           .arg(d.scalar(QStringLiteral("SELECT COUNT(*) FROM q WHERE call LIKE 'DORT%'")).toInt())
                           .arg(d.scalar(QStringLiteral("PRAGMA integrity_check")).toString());
    });
    t.join();
    ASSERT_TRUE(dortFehler.isEmpty()) << dortFehler.toStdString();
    EXPECT_TRUE(dortOk);
    EXPECT_EQ(dort, hier + 1) << "the other connection had a journal of its own";
    EXPECT_EQ(dortPruefung, QStringLiteral("500/500/ok"));
    EXPECT_EQ(sicherungsjournaleOffen(), hier) << "the other journal closed with its batch";
    ASSERT_TRUE(db.commit());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM q WHERE call LIKE 'XHIER%'")).toInt(), 500);
}

// Statements come from the connection's cache, the ones taken lately by the
// text object alone: more texts than it keeps, texts of equal characters in
// other objects, and a text asked for again while its statement still runs
// each read their own rows.
TEST_F(SqlDbBatches, KeptStatementsAnswerTheirOwnText)
{
    for (const char* c : {"DL1AAA", "DL2BBB", "DL3CCC"})
        ASSERT_TRUE(schreibe(QString::fromLatin1(c)));
    QStringList texte;
    for (int i = 0; i < 12; ++i)
        texte << QStringLiteral("SELECT call FROM q WHERE call >= ? ORDER BY call LIMIT %1").arg(i % 3 + 1);
    for (int runde = 0; runde < 3; ++runde) {
        for (int i = 0; i < texte.size(); ++i) {
            // Every other round a copy of equal characters in a new object.
            const QString text = runde == 1 ? QString(texte[i].constData(), texte[i].size()) : texte[i];
            SqlStmt st = db.prepare(text);
            ASSERT_TRUE(st.valid());
            ASSERT_TRUE(st.bind(QVariantList{QStringLiteral("DL2")}));
            int n = 0;
            while (st.step() == 1)
                ++n;
            EXPECT_EQ(n, std::min(i % 3 + 1, 2)) << i << " in round " << runde;
        }
    }
    // The same text while its statement stands on a row: a second handle.
    SqlStmt aussen = db.prepare(texte[2]);
    ASSERT_TRUE(aussen.bind(QVariantList{QStringLiteral("DL1")}));
    ASSERT_EQ(aussen.step(), 1);
    SqlStmt innen = db.prepare(texte[2]);
    ASSERT_TRUE(innen.valid());
    EXPECT_NE(innen.handle(), aussen.handle());
    ASSERT_TRUE(innen.bind(QVariantList{QStringLiteral("DL3")}));
    ASSERT_EQ(innen.step(), 1);
    EXPECT_EQ(innen.column(0).toString(), "DL3CCC");
    EXPECT_EQ(aussen.column(0).toString(), "DL1AAA");
    ASSERT_EQ(aussen.step(), 1);
    EXPECT_EQ(aussen.column(0).toString(), "DL2BBB");
}

// A reader keeps rows under the connection's address and state; a
// connection made anew in the same place, or one reopened, must not come
// back to a state that was current before.
TEST_F(SqlDbBatches, StatesAreNeverRepeatedAcrossConnections)
{
    std::vector<quint64> gesehen{db.zustand()};
    ASSERT_TRUE(schreibe(QStringLiteral("DL1ABC")));
    gesehen.push_back(db.zustand());
    db.close();
    gesehen.push_back(db.zustand());
    ASSERT_TRUE(db.open(dir.filePath(QStringLiteral("t.db"))));
    EXPECT_EQ(anzahl(QStringLiteral("DL1ABC")), 1);
    gesehen.push_back(db.zustand());
    for (int i = 0; i < 3; ++i) {
        // Same storage each time, as a connection made again on the heap
        // may well get.
        alignas(SqlDb) unsigned char platz[sizeof(SqlDb)];
        SqlDb* neu = new (platz) SqlDb;
        gesehen.push_back(neu->zustand());
        ASSERT_TRUE(neu->open(dir.filePath(QStringLiteral("t.db"))));
        gesehen.push_back(neu->zustand());
        neu->~SqlDb();
    }
    std::vector<quint64> sortiert = gesehen;
    std::sort(sortiert.begin(), sortiert.end());
    EXPECT_EQ(std::adjacent_find(sortiert.begin(), sortiert.end()), sortiert.end());
}

// A statement assigned over another: the one assigned takes the other's
// place with its row, the one replaced goes back to the cache reset (its
// text, asked for again, starts from the first row), and a statement moved
// onto itself stays as it was.
TEST_F(SqlDbBatches, StatementAssignedOverAnother)
{
    for (const char* c : {"DL1AAA", "DL2BBB", "DL3CCC"})
        ASSERT_TRUE(schreibe(QString::fromLatin1(c)));
    const QString auf = QStringLiteral("SELECT call FROM q ORDER BY call");
    const QString ab = QStringLiteral("SELECT call FROM q ORDER BY call DESC");
    SqlStmt a = db.prepare(auf);
    ASSERT_EQ(a.step(), 1);
    ASSERT_EQ(a.step(), 1);
    EXPECT_EQ(a.column(0).toString(), "DL2BBB");
    sqlite3_stmt* alt = a.handle();
    SqlStmt b = db.prepare(ab);
    ASSERT_EQ(b.step(), 1);
    sqlite3_stmt* neu = b.handle();

    a = std::move(b);
    EXPECT_FALSE(b.valid());
    ASSERT_TRUE(a.valid());
    EXPECT_EQ(a.handle(), neu);
    EXPECT_EQ(a.column(0).toString(), "DL3CCC");
    ASSERT_EQ(a.step(), 1);
    EXPECT_EQ(a.column(0).toString(), "DL2BBB");

    SqlStmt wieder = db.prepare(auf);
    EXPECT_EQ(wieder.handle(), alt);
    ASSERT_EQ(wieder.step(), 1);
    EXPECT_EQ(wieder.column(0).toString(), "DL1AAA");

    SqlStmt& selbst = a;
    a = std::move(selbst);
    ASSERT_TRUE(a.valid());
    ASSERT_EQ(a.step(), 1);
    EXPECT_EQ(a.column(0).toString(), "DL1AAA");
}

// The database's answer that its disk is full is counted, whatever room
// the disk shows once the batch is undone: SQLite's own code (at the
// commit, where the log is written), and an I/O error of a statement whose
// system reason SQLite gives as no room or no quota left (a batch larger
// than the page cache writes to the log before its commit). Another I/O
// error, and a commit refused for another reason, are not counted. The
// batch is undone in each case, and with the fault gone the next one is
// stored.
TEST_F(SqlDbBatches, FullDiskAnswersAreCountedWhateverRoomFollows)
{
    std::atomic<bool> scharf{false};
    testsupport::SchreibFehlerVfs::Fehler fehler;
    testsupport::SchreibFehlerVfs vfs([&](const std::string& datei, sqlite3_int64, int) {
        const bool log = datei.size() > 4 && datei.compare(datei.size() - 4, 4, "-wal") == 0;
        return scharf && log ? fehler : testsupport::SchreibFehlerVfs::Fehler{};
    });
    ASSERT_TRUE(vfs.bereit());
    struct Fall {
        const char* name;
        bool beimCommit; // else while the batch writes more than its cache holds
        int code;
        int systemFehler;
        bool voll;
    };
    const Fall faelle[] = {
        {"disk is full at the commit", true, SQLITE_FULL, 0, true},
        {"disk is full in the batch", false, SQLITE_FULL, 0, true},
        {"I/O error, no room left", false, SQLITE_IOERR_WRITE, ENOSPC, true},
        {"I/O error, no quota left", false, SQLITE_IOERR_WRITE, EDQUOT, true},
        {"I/O error of the device", false, SQLITE_IOERR_WRITE, EIO, false},
        {"I/O error of the device at the commit", true, SQLITE_IOERR_WRITE, EIO, false},
    };
    int nr = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SqlDb con;
        ASSERT_TRUE(con.open(dir.filePath(QStringLiteral("fall%1.db").arg(++nr))));
        ASSERT_GE(con.exec(QStringLiteral("CREATE TABLE t (x BLOB)")), 0);
        ASSERT_GE(con.exec(QStringLiteral("PRAGMA cache_size=2")), 0);
        const quint64 vorher = con.platteVollAntworten();
        ASSERT_TRUE(con.begin());
        const QString viele = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE "
                                             "i<200) INSERT INTO t SELECT zeroblob(500) FROM n");
        fehler = {f.code, f.systemFehler};
        if (f.beimCommit) {
            ASSERT_GE(con.exec(QStringLiteral("INSERT INTO t VALUES (zeroblob(500))")), 0);
            scharf = true;
            EXPECT_FALSE(con.commit());
        } else {
            scharf = true;
            EXPECT_LT(con.exec(viele), 0);
            con.rollback();
        }
        scharf = false;
        EXPECT_EQ(con.platteVollAntworten() - vorher, f.voll ? 1u : 0u) << con.lastError().toStdString();
        EXPECT_FALSE(con.inTransaction());
        EXPECT_EQ(con.scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 0) << "the batch is undone";
        ASSERT_TRUE(con.begin());
        ASSERT_GE(con.exec(viele), 0) << con.lastError().toStdString();
        EXPECT_TRUE(con.commit()) << con.lastError().toStdString();
        EXPECT_EQ(con.scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 200);
        EXPECT_EQ(con.platteVollAntworten() - vorher, f.voll ? 1u : 0u);
    }
    EXPECT_GE(vfs.abgelehnt(), int(std::size(faelle)));

    // A commit the database refuses for another reason counts nothing.
    SqlDb con;
    ASSERT_TRUE(con.open(dir.filePath(QStringLiteral("haken.db"))));
    ASSERT_GE(con.exec(QStringLiteral("CREATE TABLE t (x TEXT)")), 0);
    ASSERT_TRUE(con.begin());
    ASSERT_GE(con.exec(QStringLiteral("INSERT INTO t VALUES ('a')")), 0);
    sqlite3_commit_hook(con.handle(), [](void*) { return 1; }, nullptr);
    EXPECT_FALSE(con.commit());
    sqlite3_commit_hook(con.handle(), nullptr, nullptr);
    EXPECT_EQ(con.platteVollAntworten(), 0u) << con.lastError().toStdString();
}

// The seam into the writes: it sees each statement that changes the
// database once (not the reads, not the batch's own steps), a throw there
// stops that statement and the batch is undone on the way out; while the
// exception unwinds, the rollback's road is not asked again.
TEST_F(SqlDbBatches, WriteSeamThrowsInsideABatchAndTheBatchIsUndone)
{
    ASSERT_TRUE(schreibe(QStringLiteral("DL1AAA")));
    QStringList gesehen;
    int bisWurf = 2;
    setzeSchreibNaht([&](SqlDb& con, const char* sql) {
        EXPECT_EQ(&con, &db);
        gesehen << QString::fromUtf8(sql);
        if (--bisWurf == 0)
            throw std::runtime_error("Platte voll");
    });
    struct Ende {
        ~Ende() { setzeSchreibNaht({}); }
    } ende;
    struct Batch {
        SqlDb& db;
        bool offen = false;
        ~Batch()
        {
            if (offen)
                db.rollback();
        }
    };
    EXPECT_THROW(
        {
            Batch b{db};
            ASSERT_TRUE(db.begin());
            b.offen = true;
            EXPECT_EQ(anzahl(QStringLiteral("DL1AAA")), 1);
            ASSERT_TRUE(schreibe(QStringLiteral("DL2BBB")));
            (void)schreibe(QStringLiteral("DL3CCC"));
            ADD_FAILURE() << "the second write did not throw";
        },
        std::runtime_error);
    EXPECT_EQ(gesehen, (QStringList{QStringLiteral("INSERT INTO q VALUES (?)"), QStringLiteral("INSERT INTO q VALUES (?)")}));
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(anzahl(QStringLiteral("DL2BBB")), 0) << "the batch is undone";
    EXPECT_EQ(anzahl(QStringLiteral("DL3CCC")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("DL1AAA")), 1);

    // Disarmed, the same writes run.
    setzeSchreibNaht({});
    EXPECT_TRUE(schreibe(QStringLiteral("DL3CCC")));
    EXPECT_EQ(anzahl(QStringLiteral("DL3CCC")), 1);
}
