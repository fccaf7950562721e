// The file layer's journal for savepoints behaves as a file to SQLite:
// holes and reads past the end give zeros, a shorter size keeps the space,
// and every other file is the system's own.
#include "storage/sqlite/sicherungsjournal.h"
#include "storage/sqlite/sqlitedb.h"

#include <sqlite3.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <string>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

using namespace melvok;

namespace {

class Sicherungsjournal : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The layer is installed by the first connection, as in the program.
        SqlDb db;
        ASSERT_TRUE(db.open(QStringLiteral(":memory:")));
        vfs = sicherungsjournalVfs();
        ASSERT_NE(vfs, nullptr);
        ASSERT_EQ(sqlite3_vfs_find(nullptr), vfs) << "the default for every connection";
        speicher.assign(std::size_t(vfs->szOsFile), 0);
    }
    sqlite3_file* datei() { return reinterpret_cast<sqlite3_file*>(speicher.data()); }
    int oeffne(int flags, const char* name = nullptr)
    {
        int aus = 0;
        return vfs->xOpen(vfs, name, datei(), flags, &aus);
    }
    int schreibe(const std::string& text, sqlite3_int64 ab)
    {
        return datei()->pMethods->xWrite(datei(), text.data(), int(text.size()), ab);
    }
    std::string lies(int n, sqlite3_int64 ab, int* rc)
    {
        std::string s(std::size_t(n), '?');
        *rc = datei()->pMethods->xRead(datei(), s.data(), n, ab);
        return s;
    }
    sqlite3_int64 groesse()
    {
        sqlite3_int64 g = -1;
        EXPECT_EQ(datei()->pMethods->xFileSize(datei(), &g), SQLITE_OK);
        return g;
    }

    sqlite3_vfs* vfs = nullptr;
    std::vector<char> speicher;
};

} // namespace

TEST_F(Sicherungsjournal, ReadsWritesAndSizesAsAFile)
{
    const int offen = sicherungsjournaleOffen();
    const std::int64_t bytes = sicherungsjournalBytes();
    ASSERT_EQ(oeffne(SQLITE_OPEN_SUBJOURNAL | SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_DELETEONCLOSE),
              SQLITE_OK);
    EXPECT_EQ(sicherungsjournaleOffen(), offen + 1);
    EXPECT_EQ(groesse(), 0);

    int rc = 0;
    EXPECT_EQ(lies(4, 0, &rc), std::string(4, '\0')) << "an empty journal reads as zeros";
    EXPECT_EQ(rc, SQLITE_IOERR_SHORT_READ);

    ASSERT_EQ(schreibe("ABCD", 0), SQLITE_OK);
    ASSERT_EQ(schreibe("WXYZ", 10), SQLITE_OK) << "past the end";
    EXPECT_EQ(groesse(), 14);
    EXPECT_EQ(lies(14, 0, &rc), std::string("ABCD\0\0\0\0\0\0WXYZ", 14)) << "the hole reads as zeros";
    EXPECT_EQ(rc, SQLITE_OK);
    EXPECT_EQ(lies(6, 12, &rc), std::string("YZ\0\0\0\0", 6)) << "a read past the end is filled with zeros";
    EXPECT_EQ(rc, SQLITE_IOERR_SHORT_READ);

    ASSERT_EQ(schreibe("bc", 1), SQLITE_OK) << "over written bytes";
    EXPECT_EQ(lies(4, 0, &rc), "AbcD");

    // A page record as SQLite writes it, far past the first buffer.
    const std::string seite(70000, 'S');
    ASSERT_EQ(schreibe(seite, 100), SQLITE_OK);
    EXPECT_EQ(groesse(), 70100);
    EXPECT_EQ(lies(70000, 100, &rc), seite);
    EXPECT_EQ(lies(4, 0, &rc), "AbcD") << "growing keeps what stood";

    ASSERT_EQ(datei()->pMethods->xTruncate(datei(), 2), SQLITE_OK);
    EXPECT_EQ(groesse(), 2);
    EXPECT_EQ(lies(4, 0, &rc), std::string("Ab\0\0", 4)) << "cut off bytes are gone";
    EXPECT_EQ(rc, SQLITE_IOERR_SHORT_READ);
    ASSERT_EQ(datei()->pMethods->xTruncate(datei(), 8), SQLITE_OK);
    EXPECT_EQ(groesse(), 8);
    EXPECT_EQ(lies(8, 0, &rc), std::string("Ab\0\0\0\0\0\0", 8)) << "a longer size reads as zeros";
    EXPECT_EQ(rc, SQLITE_OK);

    EXPECT_EQ(datei()->pMethods->xSync(datei(), SQLITE_SYNC_NORMAL), SQLITE_OK);
    EXPECT_GT(sicherungsjournalBytes(), bytes);
    EXPECT_EQ(datei()->pMethods->xClose(datei()), SQLITE_OK);
    EXPECT_EQ(sicherungsjournaleOffen(), offen);
    EXPECT_EQ(sicherungsjournalBytes(), bytes) << "the buffer goes with the journal";
}

TEST_F(Sicherungsjournal, EveryOtherFileIsTheSystemLayers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray pfad = dir.filePath(QStringLiteral("x.db")).toUtf8();
    const int offen = sicherungsjournaleOffen();
    ASSERT_EQ(oeffne(SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, pfad.constData()), SQLITE_OK);
    EXPECT_EQ(sicherungsjournaleOffen(), offen);
    ASSERT_EQ(schreibe("DL1ABC", 0), SQLITE_OK);
    EXPECT_EQ(datei()->pMethods->xClose(datei()), SQLITE_OK);
    int da = 0;
    ASSERT_EQ(vfs->xAccess(vfs, pfad.constData(), SQLITE_ACCESS_EXISTS, &da), SQLITE_OK);
    EXPECT_EQ(da, 1) << "the database file is on disk";
    EXPECT_EQ(vfs->xDelete(vfs, pfad.constData(), 0), SQLITE_OK);
    ASSERT_EQ(vfs->xAccess(vfs, pfad.constData(), SQLITE_ACCESS_EXISTS, &da), SQLITE_OK);
    EXPECT_EQ(da, 0);
}

// SQLite's own statements that need a journal (a failing statement inside a
// batch, a savepoint undone) use the layer's and come out as before.
TEST_F(Sicherungsjournal, AFailingStatementInABatchIsUndoneAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SqlDb db;
    ASSERT_TRUE(db.open(dir.filePath(QStringLiteral("t.db"))));
    ASSERT_GE(db.exec(QStringLiteral("CREATE TABLE q (n INTEGER UNIQUE, call TEXT)")), 0);
    ASSERT_GE(db.exec(QStringLiteral("CREATE INDEX q_call ON q (call)")), 0);
    const int offen = sicherungsjournaleOffen();
    ASSERT_TRUE(db.begin());
    ASSERT_EQ(db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<2000) "
                                     "INSERT INTO q SELECT i, printf('DL%05d', i) FROM n")),
              2000);
    ASSERT_EQ(db.exec(QStringLiteral("INSERT INTO q VALUES (4000, 'TAKEN')")), 1);
    // The renumbering hits the taken 4000 halfway: SQLite undoes the half it
    // did from the journal, and the batch goes on.
    EXPECT_LT(db.exec(QStringLiteral("UPDATE q SET n = n + 3000, call = 'X' || call WHERE n <= 2000")), 0);
    EXPECT_EQ(sicherungsjournaleOffen(), offen + 1) << "the statement's journal is the layer's";
    ASSERT_TRUE(db.commit());
    EXPECT_EQ(sicherungsjournaleOffen(), offen);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM q WHERE call = printf('DL%05d', n)")).toInt(), 2000);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM q")).toInt(), 2001);
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

namespace {

// A table of a few thousand rows stored before the batch, so that every
// later savepoint journals pages the batch had before it.
class SicherungsjournalBatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(db.open(dir.filePath(QStringLiteral("t.db"))));
        ASSERT_GE(db.exec(QStringLiteral("CREATE TABLE q (call TEXT)")), 0);
        ASSERT_GE(db.exec(QStringLiteral("CREATE INDEX q_call ON q (call)")), 0);
        ASSERT_GE(db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<3000) "
                                         "INSERT INTO q SELECT printf('ALT%05d', i) || hex(zeroblob(20)) FROM n")),
                  3000);
    }
    // Every row in order: what a rollback must bring back exactly.
    QString stand()
    {
        return db.scalar(QStringLiteral("SELECT group_concat(call, ',') FROM (SELECT call FROM q ORDER BY rowid)"))
            .toString();
    }
    int zaehle(const QString& muster)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM q WHERE call LIKE ?"), {muster}).toInt();
    }
    QTemporaryDir dir;
    SqlDb db;
};

void* keinSpeicher(void*, std::size_t) { return nullptr; }

} // namespace

// The import's road for every record: a savepoint under one name, released,
// then the same name again and undone. The undo reads only the second
// savepoint's pages from the journal whose space the first one used (and
// left longer), so the released record stays.
TEST_F(SicherungsjournalBatch, ASavepointReusedAfterItsReleaseUndoesOnlyItsOwnPages)
{
    const int offen = sicherungsjournaleOffen();
    ASSERT_TRUE(db.begin());
    for (int satz = 0; satz < 6; ++satz) {
        SCOPED_TRACE(satz);
        ASSERT_GE(db.exec(QStringLiteral("SAVEPOINT satz")), 0);
        ASSERT_GE(db.exec(QStringLiteral("UPDATE q SET call = 'A' || call WHERE rowid % 3 = ?"), {satz % 3}), 1000);
        ASSERT_GE(db.exec(QStringLiteral("RELEASE satz")), 0);
        const QString gespeichert = stand();
        ASSERT_GE(db.exec(QStringLiteral("SAVEPOINT satz")), 0);
        ASSERT_GE(db.exec(QStringLiteral("UPDATE q SET call = 'B' || call WHERE rowid % 50 = ?"), {satz}), 50);
        ASSERT_EQ(db.exec(QStringLiteral("INSERT INTO q VALUES ('NEU')")), 1);
        ASSERT_GE(db.exec(QStringLiteral("ROLLBACK TO satz")), 0);
        ASSERT_GE(db.exec(QStringLiteral("RELEASE satz")), 0);
        EXPECT_EQ(stand(), gespeichert);
        EXPECT_EQ(sicherungsjournaleOffen(), offen + 1) << "one journal for the batch";
    }
    ASSERT_TRUE(db.commit());
    EXPECT_EQ(sicherungsjournaleOffen(), offen);
    // Each third of the rows was prefixed by two stored records.
    EXPECT_EQ(zaehle(QStringLiteral("AAALT%")), 3000);
    EXPECT_EQ(zaehle(QStringLiteral("%B%")), 0);
    EXPECT_EQ(zaehle(QStringLiteral("NEU")), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// The journal's buffer cannot grow: the step fails with SQLite's answer
// for it, the batch is rolled back whole with nothing of it stored, the
// journal and its memory are gone, and the connection stores the next batch.
TEST_F(SicherungsjournalBatch, AJournalWithoutMemoryFailsTheStepAndTheBatchRollsBackCleanly)
{
    const int offen = sicherungsjournaleOffen();
    const std::int64_t bytes = sicherungsjournalBytes();
    const QString vorher = stand();
    ASSERT_TRUE(db.begin());
    ASSERT_EQ(db.exec(QStringLiteral("INSERT INTO q VALUES ('DL1AAA')")), 1);
    ASSERT_TRUE(db.begin());
    setzeSicherungsjournalRealloc(keinSpeicher);
    const int rc = db.exec(QStringLiteral("UPDATE q SET call = 'X' || call"));
    setzeSicherungsjournalRealloc(nullptr);
    EXPECT_LT(rc, 0);
    EXPECT_FALSE(db.lastError().isEmpty());
    db.rollback();
    db.rollback();
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_EQ(stand(), vorher);
    EXPECT_EQ(zaehle(QStringLiteral("DL1AAA")), 0);
    EXPECT_EQ(sicherungsjournaleOffen(), offen);
    EXPECT_EQ(sicherungsjournalBytes(), bytes);
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));

    ASSERT_TRUE(db.begin());
    ASSERT_TRUE(db.begin());
    ASSERT_EQ(db.exec(QStringLiteral("UPDATE q SET call = 'X' || call")), 3000) << db.lastError().toStdString();
    ASSERT_TRUE(db.commit());
    ASSERT_TRUE(db.commit());
    EXPECT_EQ(zaehle(QStringLiteral("XALT%")), 3000);
}

namespace {

sqlite3_vfs* g_spionBasis = nullptr;
int g_unterjournale = 0;

int spionOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* aus)
{
    if (flags & SQLITE_OPEN_SUBJOURNAL)
        ++g_unterjournale;
    return g_spionBasis->xOpen(g_spionBasis, name, f, flags, aus);
}

int registrierungScheitert(sqlite3_vfs*, int) { return SQLITE_ERROR; }

// Runs in a process of its own, before SQLite has started there: the layer
// cannot be registered; a savepoint's small journal must then stay in
// SQLite's memory (its own threshold), not go to a temporary file. The exit
// code says what was seen.
void ohneSchicht(const std::string& pfad)
{
    setzeSicherungsjournalRegistrierung(registrierungScheitert);
    if (installiereSicherungsjournal())
        std::_Exit(2);
    setzeSicherungsjournalRegistrierung(nullptr);
    g_spionBasis = sqlite3_vfs_find(nullptr);
    if (!g_spionBasis)
        std::_Exit(4);
    // The system layer as it is, with opening counted.
    static sqlite3_vfs spion = *g_spionBasis;
    spion.zName = "melvok-test-spion";
    spion.xOpen = spionOpen;
    if (sqlite3_vfs_register(&spion, 1) != SQLITE_OK)
        std::_Exit(5);
    sqlite3* db = nullptr;
    if (sqlite3_open(pfad.c_str(), &db) != SQLITE_OK)
        std::_Exit(6);
    // In WAL mode, as the program runs, every page a savepoint changes goes
    // to its journal.
    const char* schritte[] = {
        "PRAGMA journal_mode=WAL", "CREATE TABLE t (x TEXT)",
        ("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<200) "
         "INSERT INTO t SELECT hex(zeroblob(40)) FROM n"),
        "BEGIN", "SAVEPOINT a", "UPDATE t SET x = 'y' || x", "ROLLBACK TO a", "RELEASE a", "COMMIT",
    };
    for (const char* s : schritte)
        if (sqlite3_exec(db, s, nullptr, nullptr, nullptr) != SQLITE_OK)
            std::_Exit(7);
    sqlite3_close(db);
    std::_Exit(g_unterjournale == 0 ? 0 : 3);
}

} // namespace

TEST(SicherungsjournalInstallation, AFailedInstallLeavesSQLitesOwnThreshold)
{
    // A fresh process: this process has started SQLite long ago.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string pfad = dir.filePath(QStringLiteral("s.db")).toStdString();
    EXPECT_EXIT(ohneSchicht(pfad), ::testing::ExitedWithCode(0), "");
}
