// The appended text file whose syncs run on a thread of their own: order and
// encoding of the lines, coalesced syncs, waiting, failed syncs and writes,
// and a file replaced behind its open descriptor.
#include "core/services/files/anhangdatei.h"
#include "core/services/files/textdatei.h"
#include "core/text/cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <fcntl.h>

using namespace melvok;

namespace {

QByteArray anhangLies(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A sync the test holds: each call waits until the test opens the gate,
// and counts itself once it started.
struct GehalteneSyncs {
    std::mutex m;
    std::condition_variable cv;
    int begonnen = 0;
    int beendet = 0;
    bool offen = false;
    bool antwort = true;

    TAnhangDatei::SyncFkt fkt()
    {
        return [this](int fd) {
            std::unique_lock<std::mutex> l(m);
            ++begonnen;
            cv.notify_all();
            cv.wait(l, [this] { return offen; });
            ++beendet;
            // The descriptor handed over is the open file.
            return antwort && ::fcntl(fd, F_GETFD) != -1;
        };
    }
    void warteAufBeginn(int n)
    {
        std::unique_lock<std::mutex> l(m);
        cv.wait(l, [&] { return begonnen >= n; });
    }
    void oeffne()
    {
        std::lock_guard<std::mutex> l(m);
        offen = true;
        cv.notify_all();
    }
};

class AnhangDateiTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }
    QTemporaryDir tmp;
    QString pfad() const { return tmp.filePath(QStringLiteral("Prot.adi")); }
};

TEST_F(AnhangDateiTest, LinesFollowInOrderInWindows1252AndAreSyncedOnWait)
{
    ASSERT_TRUE(ersetzeTextDatei(pfad(), {QStringLiteral("alt")}));
    TAnhangDatei d;
    const QString umlaut = QString::fromUtf8("<NAME:6>Müller");
    ASSERT_TRUE(d.haengeAn(pfad(), {QStringLiteral("eins")}));
    ASSERT_TRUE(d.haengeAn(pfad(), {umlaut, QStringLiteral("drei")}));
    // Written at once: readable before any sync ran.
    EXPECT_EQ(anhangLies(pfad()), QByteArray("alt\r\neins\r\n") + toCp1252(umlaut) + "\r\ndrei\r\n");
    EXPECT_TRUE(d.warte());
    EXPECT_FALSE(d.syncFehlschlagAbholen());
    EXPECT_TRUE(anhangLies(pfad()).contains("M\xFCller"));
}

// While one sync runs, the lines written meanwhile wait for one more sync,
// not one each; waiting returns only after that sync ended.
TEST_F(AnhangDateiTest, SyncsAreCoalescedAndWaitWaitsForThem)
{
    GehalteneSyncs s;
    TAnhangDatei d(s.fkt());
    ASSERT_TRUE(d.haengeAn(pfad(), {QStringLiteral("1")}));
    s.warteAufBeginn(1);
    ASSERT_TRUE(d.haengeAn(pfad(), {QStringLiteral("2")}));
    ASSERT_TRUE(d.haengeAn(pfad(), {QStringLiteral("3")}));
    EXPECT_EQ(anhangLies(pfad()), QByteArray("1\r\n2\r\n3\r\n"));
    std::thread oeffner([&] { s.oeffne(); });
    EXPECT_TRUE(d.warte());
    oeffner.join();
    std::lock_guard<std::mutex> l(s.m);
    EXPECT_EQ(s.begonnen, 2);
    EXPECT_EQ(s.beendet, 2);
}

// The end of the object (the window closing) waits for the pending sync.
TEST_F(AnhangDateiTest, DestructionWaitsForThePendingSync)
{
    std::atomic<bool> synced{false};
    {
        TAnhangDatei d([&](int) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            synced = true;
            return true;
        });
        ASSERT_TRUE(d.haengeAn(pfad(), {QStringLiteral("x")}));
    }
    EXPECT_TRUE(synced);
}

// A failed sync is remembered until it is fetched, once; the lines written
// stay in the file.
TEST_F(AnhangDateiTest, FailedSyncIsRememberedUntilFetched)
{
    GehalteneSyncs s;
    s.antwort = false;
    s.oeffne();
    TAnhangDatei d(s.fkt());
    ASSERT_TRUE(d.haengeAn(pfad(), {QStringLiteral("a")}));
    EXPECT_FALSE(d.warte());
    EXPECT_FALSE(d.warte());
    EXPECT_TRUE(d.syncFehlschlagAbholen());
    EXPECT_FALSE(d.syncFehlschlagAbholen());
    EXPECT_TRUE(d.warte());
    EXPECT_EQ(anhangLies(pfad()), QByteArray("a\r\n"));
}

// Lines after the file was replaced (temporary file and rename) or after a
// switch to another path land in the file now at the path, and a path that
// cannot be opened answers false at once.
TEST_F(AnhangDateiTest, ReplacedFileAndOtherPathsAreOpenedAgain)
{
    TAnhangDatei d;
    ASSERT_TRUE(d.haengeAn(pfad(), {QStringLiteral("a")}));
    ASSERT_TRUE(ersetzeTextDatei(pfad(), {QStringLiteral("a"), QStringLiteral("b")}));
    ASSERT_TRUE(d.haengeAn(pfad(), {QStringLiteral("c")}));
    EXPECT_EQ(anhangLies(pfad()), QByteArray("a\r\nb\r\nc\r\n"));

    const QString zweiter = tmp.filePath(QStringLiteral("zwei.adi"));
    ASSERT_TRUE(d.haengeAn(zweiter, {QStringLiteral("z")}));
    EXPECT_EQ(anhangLies(zweiter), QByteArray("z\r\n"));
    EXPECT_FALSE(d.haengeAn(tmp.filePath(QStringLiteral("fehlt/Prot.adi")), {QStringLiteral("y")}));
    EXPECT_FALSE(d.haengeAn(QString(), {QStringLiteral("y")}));
    ASSERT_TRUE(d.haengeAn(pfad(), {QStringLiteral("d")}));
    EXPECT_TRUE(d.warte());
    EXPECT_EQ(anhangLies(pfad()), QByteArray("a\r\nb\r\nc\r\nd\r\n"));
    EXPECT_EQ(anhangLies(zweiter), QByteArray("z\r\n"));
}

// A write that fails names the file system's reason, with both appenders:
// on a path in a folder that is not there, and on the system's device
// without room (every write to /dev/full finds no space left).
TEST_F(AnhangDateiTest, AFailedAppendNamesTheFileSystemsReason)
{
    const auto pruefe = [](const QString& ziel, const QString& erwartet) {
        QString grundAnhang;
        TAnhangDatei d;
        EXPECT_FALSE(d.haengeAn(ziel, {QStringLiteral("x")}, &grundAnhang));
        EXPECT_EQ(grundAnhang, erwartet);
        QString grundDauerhaft;
        EXPECT_FALSE(haengeTextZeilenDauerhaftAn(ziel, {QStringLiteral("x")}, &grundDauerhaft));
        EXPECT_EQ(grundDauerhaft, erwartet);
    };
    {
        SCOPED_TRACE("no folder");
        pruefe(tmp.filePath(QStringLiteral("fehlt/Prot.adi")), qt_error_string(ENOENT));
    }
    if (!QFileInfo(QStringLiteral("/dev/full")).isWritable())
        GTEST_SKIP() << "/dev/full cannot be written here: the full disk's reason is not tried";
    SCOPED_TRACE("no room");
    pruefe(QStringLiteral("/dev/full"), qt_error_string(ENOSPC));
}

} // namespace
