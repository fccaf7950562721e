// Checkpoints of the write-ahead log on the worker thread: a large commit
// hands its file over and returns, the worker moves the pages into the
// database file, and closing a database waits for a checkpoint of it.
#include "storage/sqlite/sqlitedb.h"
#include "storage/sqlite/walsicherung.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <gtest/gtest.h>

using namespace melvok;

namespace {

constexpr int kZeilen = 6000; // about 1500 pages of 4 KiB: past the threshold

class SqlDbWal : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pfad = dir.filePath(QStringLiteral("t.db"));
        ASSERT_TRUE(db.open(pfad));
        ASSERT_GE(db.exec(QStringLiteral("CREATE TABLE q (call TEXT, daten BLOB)")), 0);
    }
    void TearDown() override { WalSicherung::instanz().setzeNachOeffnen(nullptr); }

    // Rows whose contents can be checked after reading them back.
    bool schreibeViele(SqlDb& d, int anzahl)
    {
        const qint64 schon = d.scalar(QStringLiteral("SELECT COUNT(*) FROM q")).toLongLong();
        if (!d.begin())
            return false;
        const int n = d.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<?) "
                                            "INSERT INTO q SELECT printf('DL%06d', i + ?), zeroblob(1000) FROM n"),
                             {anzahl, schon});
        return n == anzahl && d.commit();
    }
    static qint64 zeilenIn(SqlDb& d)
    {
        return d.scalar(QStringLiteral("SELECT COUNT(*) FROM q WHERE call = printf('DL%06d', rowid)"
                                       " AND length(daten) = 1000"))
            .toLongLong();
    }
    // The rows the database file holds by itself, without its log: read
    // from a copy of the file alone.
    qint64 zeilenInDerDatei()
    {
        const QString kopie = dir.filePath(QStringLiteral("kopie.db"));
        QFile::remove(kopie);
        if (!QFile::copy(pfad, kopie))
            return -1;
        SqlDb k;
        if (!k.open(kopie))
            return -1;
        bool ok = false;
        const qint64 n = k.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name='q'"), {}, &ok)
                             .toLongLong();
        return !ok ? -1 : n == 0 ? 0 : zeilenIn(k);
    }
    QString wal() const { return pfad + QStringLiteral("-wal"); }

    QTemporaryDir dir;
    QString pfad;
    SqlDb db;
};

} // namespace

TEST_F(SqlDbWal, LargeCommitIsCheckpointedByTheWorkerSmallOneIsNotHandedOver)
{
    WalSicherung& w = WalSicherung::instanz();
    ASSERT_TRUE(w.warteBisLeer(10000));

    // A commit of a few pages leaves its pages in the log.
    std::uint64_t vorher = w.uebergeben();
    ASSERT_TRUE(schreibeViele(db, 10));
    EXPECT_EQ(w.uebergeben(), vorher) << "a small commit hands nothing over";
    EXPECT_EQ(zeilenInDerDatei(), 0) << "the table is still only in the log";

    vorher = w.uebergeben();
    ASSERT_TRUE(schreibeViele(db, kZeilen - 10));
    EXPECT_GT(QFileInfo(wal()).size(), qint64(WalSicherung::kSeitenSchwelle) * 4096) << "the log passed the threshold";
    EXPECT_EQ(w.uebergeben(), vorher + 1);
    ASSERT_TRUE(w.warteBisLeer(30000));
    EXPECT_FALSE(w.hatFehler());
    EXPECT_EQ(zeilenInDerDatei(), kZeilen) << "every page of the log is in the database file";
    EXPECT_EQ(zeilenIn(db), kZeilen);

    // The log starts over with the next commit, as after SQLite's own
    // checkpoint, instead of growing with every batch.
    ASSERT_GE(db.exec(QStringLiteral("UPDATE q SET call=call WHERE rowid=1")), 0);
    EXPECT_EQ(w.uebergeben(), vorher + 1);
    db.close();
    EXPECT_FALSE(QFileInfo::exists(wal())) << "the last close removes the log";
}

TEST_F(SqlDbWal, CloseDuringACheckpointWaitsForItAndKeepsEverything)
{
    WalSicherung& w = WalSicherung::instanz();
    ASSERT_TRUE(w.warteBisLeer(10000));
    std::promise<void> begonnen;
    std::atomic<bool> einmal{false};
    w.setzeNachOeffnen([&](const std::string&) {
        if (einmal.exchange(true))
            return;
        begonnen.set_value();
        // The job keeps its connection open while the test closes the
        // database: a close that did not wait would find the file in use
        // and leave the log behind.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    });
    struct Zuruecksetzen {
        WalSicherung& w;
        ~Zuruecksetzen() { w.setzeNachOeffnen(nullptr); }
    } zuruecksetzen{w};
    ASSERT_TRUE(schreibeViele(db, kZeilen));
    ASSERT_EQ(begonnen.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    db.close();
    EXPECT_FALSE(QFileInfo::exists(wal())) << "the close waited for the job, then checkpointed as the last one";
    EXPECT_EQ(zeilenInDerDatei(), kZeilen);
    ASSERT_TRUE(db.open(pfad));
    EXPECT_EQ(zeilenIn(db), kZeilen);
}

TEST_F(SqlDbWal, CloseDropsAWaitingJobOfItsFile)
{
    // The worker is held in a job of another file while this one's waits.
    const QString anderer = dir.filePath(QStringLiteral("b.db"));
    {
        SqlDb b;
        ASSERT_TRUE(b.open(anderer));
        ASSERT_GE(b.exec(QStringLiteral("CREATE TABLE x (a)")), 0);
    }
    std::promise<void> begonnen;
    std::promise<void> weiter;
    std::shared_future<void> weiterF = weiter.get_future().share();
    std::atomic<int> geoeffnet{0};
    WalSicherung w;
    w.setzeNachOeffnen([&](const std::string&) {
        if (geoeffnet.fetch_add(1) > 0)
            return;
        begonnen.set_value();
        weiterF.wait_for(std::chrono::seconds(30));
    });
    w.uebergib(QFile::encodeName(anderer).toStdString());
    ASSERT_EQ(begonnen.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    const std::string hier = QFile::encodeName(pfad).toStdString();
    w.uebergib(hier);
    w.uebergib(hier);
    EXPECT_EQ(w.uebergeben(), 2u) << "a file already waiting is queued once";
    w.vorSchliessen(hier); // waits for nothing: the running job is another file's
    EXPECT_FALSE(w.warteBisLeer(50)) << "the other file's job still runs";
    weiter.set_value();
    EXPECT_TRUE(w.warteBisLeer(30000));
    EXPECT_EQ(geoeffnet.load(), 1) << "the dropped job never opened its file";
    EXPECT_EQ(w.uebergeben(), 2u);
}

TEST(WalSicherungOhneDatei, AJobForAFileThatIsGoneIsSkippedWithoutCreatingIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString weg = dir.filePath(QStringLiteral("weg.db"));
    {
        SqlDb d;
        ASSERT_TRUE(d.open(weg));
        ASSERT_GE(d.exec(QStringLiteral("CREATE TABLE x (a)")), 0);
    }
    ASSERT_TRUE(QFile::remove(weg));
    const QString nie = dir.filePath(QStringLiteral("nie.db"));

    WalSicherung w;
    for (const QString& p : {weg, nie})
        w.uebergib(QFile::encodeName(p).toStdString());
    ASSERT_TRUE(w.warteBisLeer(30000));
    EXPECT_FALSE(w.hatFehler()) << "a missing file is no failure";
    for (const QString& p : {weg, nie})
        for (const QString& endung : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            EXPECT_FALSE(QFileInfo::exists(p + endung)) << qPrintable(p + endung);
}

TEST(WalSicherungOhneDatei, AFailedCheckpointIsKeptForTheTraceAndAStoppedWorkerTakesNoJobs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A file that is there but no database.
    const QString kaputt = dir.filePath(QStringLiteral("kaputt.db"));
    {
        QFile f(kaputt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    }
    WalSicherung w;
    w.uebergib(QFile::encodeName(kaputt).toStdString());
    ASSERT_TRUE(w.warteBisLeer(30000));
    ASSERT_TRUE(w.hatFehler());
    const std::vector<std::string> fehler = w.nimmFehler();
    ASSERT_EQ(fehler.size(), 1u);
    EXPECT_NE(fehler.front().find("kaputt.db"), std::string::npos) << fehler.front();
    EXPECT_FALSE(w.hatFehler()) << "taken once";

    w.stoppe();
    w.uebergib(QFile::encodeName(kaputt).toStdString());
    EXPECT_EQ(w.uebergeben(), 1u);
    EXPECT_TRUE(w.warteBisLeer(0));
}
