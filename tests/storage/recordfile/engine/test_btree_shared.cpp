// Shared access between real processes: station numbers, block locks,
// record locks and change sets, with a helper process as the other station.

#include "btree_test_util.h"
#include "station_prozess.h"

#include <csignal>
#include <memory>
#include <set>

namespace melvok::isamtest {
namespace {

using testsupport::Station;

// Plays the engine in this process against Station objects that act on the same file block "net".
// SetUp creates it afresh for each test, with records of 40 and one key of length 8, then leaves
// it closed, so a test decides who opens it and in which order. Station::run takes a command and
// hands back a status that is compared with the engine's own codes; some commands also fill in a
// number. The order of the steps matters, because a lock left held by one side decides what the
// other side gets.
class SharedTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // With the default action, writing to a pipe that has no reader ends the whole test
        // process; ignored, the write fails with an error instead.
        std::signal(SIGPIPE, SIG_IGN);
        IsamKeyDescr k{8, false};
        BTCreateFileBlock(path("net"), 40, 1, &k);
        ASSERT_EQ(BTStatusCode(), 0);
    }
    IsamFileBlockPtr openShared()
    {
        // Starts as null because a refused open must leave it null, which
        // SixthStationFindsNoNumber checks.
        IsamFileBlockPtr fb = nullptr;
        BTOpenFileBlock(fb, path("net"), false, false, true, false, false);
        return fb;
    }
};

TEST_F(SharedTest, TwoReadersBlockAWriter)
{
    Station a(path("net")), b(path("net"));
    ASSERT_EQ(a.run("open"), 0);
    ASSERT_EQ(b.run("open"), 0);
    ASSERT_EQ(a.run("readlock"), 0);
    ASSERT_EQ(b.run("readlock"), 0);
    IsamFileBlockPtr fb = openShared();
    ASSERT_EQ(BTStatusCode(), 0);
    EXPECT_GE(BTGetInternalDialogID(fb), 1);
    BTLockFileBlock(fb);
    EXPECT_EQ(BTStatusCode(), BTBlockLockNotObtained);
    EXPECT_EQ(BTErrorClass(), 2);
    EXPECT_FALSE(BTFileBlockIsLocked(fb));
    // Readers do not exclude each other.
    BTReadLockFileBlock(fb);
    EXPECT_EQ(BTStatusCode(), 0);
    BTUnLockFileBlock(fb);
    // Writing needs the block lock.
    BTAddKey(fb, 1, "K", 1);
    EXPECT_EQ(BTStatusCode(), BTNeedsBlockLock);
    ASSERT_EQ(a.run("unlock"), 0);
    // One remaining reader is enough to refuse the writer: a has unlocked, b has not.
    BTLockFileBlock(fb);
    EXPECT_EQ(BTStatusCode(), BTBlockLockNotObtained);
    ASSERT_EQ(b.run("unlock"), 0);
    BTLockFileBlock(fb);
    EXPECT_EQ(BTStatusCode(), 0);
    EXPECT_TRUE(BTFileBlockIsLocked(fb));
    // Now the others cannot read-lock.
    EXPECT_EQ(a.run("readlock"), BTReadLockFailed);
    BTUnLockFileBlock(fb);
    // Station a keeps this read lock to the end, so the record locks below are granted beside it.
    EXPECT_EQ(a.run("readlock"), 0);

    // Record locks: another station's lock on a record is refused here.
    ASSERT_EQ(b.run("lockrec 3"), 0);
    BTLockRec(fb, 3);
    EXPECT_EQ(BTStatusCode(), BTRecordLocked);
    // This asks about the station's own locks, so b's lock on record 3 does not count.
    EXPECT_FALSE(BTRecIsLocked(fb, 3));
    BTLockRec(fb, 4);
    // Locking a record twice from one station succeeds and is not counted: the single unlock below
    // frees record 4 for b.
    BTLockRec(fb, 4);
    EXPECT_EQ(BTStatusCode(), 0);
    EXPECT_TRUE(BTAnyRecIsLocked(fb));
    EXPECT_EQ(b.run("lockrec 4"), BTRecordLocked);
    BTUnLockRec(fb, 4);
    EXPECT_FALSE(BTAnyRecIsLocked(fb));
    EXPECT_EQ(b.run("lockrec 4"), 0);
    BTCloseFileBlock(fb);
}

TEST_F(SharedTest, SixthStationFindsNoNumber)
{
    std::vector<std::unique_ptr<Station>> stations;
    std::set<long> numbers;
    std::vector<long> ids;
    for (int i = 0; i < 5; ++i) {
        stations.push_back(std::make_unique<Station>(path("net")));
        long id = 0;
        ASSERT_EQ(stations.back()->run("open", &id), 0);
        numbers.insert(id);
        ids.push_back(id);
    }
    // The set drops repeats, so equality proves five different numbers without fixing which
    // station got which.
    EXPECT_EQ(numbers, (std::set<long>{1, 2, 3, 4, 5}));
    IsamFileBlockPtr fb = openShared();
    EXPECT_EQ(BTStatusCode(), BTNoFreeStation);
    EXPECT_EQ(fb, nullptr);
    ASSERT_EQ(stations[2]->run("close"), 0);
    fb = openShared();
    EXPECT_EQ(BTStatusCode(), 0);
    // With four stations still open, the number given up by the third is the one left to hand out.
    EXPECT_EQ(BTGetInternalDialogID(fb), ids[2]);
    BTCloseFileBlock(fb);
}

TEST_F(SharedTest, KeyAddedByOtherStationIsSeenAtNextReadLock)
{
    IsamFileBlockPtr fb = openShared();
    ASSERT_EQ(BTStatusCode(), 0);
    BTLockFileBlock(fb);
    // Even numbers only: K0100 comes from i = 50 and has reference 51, while K0101 stays free for
    // the other station.
    for (int i = 0; i < 100; ++i)
        BTAddKey(fb, 1, "K" + numKey(i * 2, 4), i + 1);
    BTUnLockFileBlock(fb);
    ASSERT_EQ(BTStatusCode(), 0);
    // The pages of the key are now cached here.
    int32_t ref = 0;
    BTFindKey(fb, 1, "K0100", ref);
    EXPECT_EQ(ref, 51);
    BTFindKey(fb, 1, "K0101", ref);
    EXPECT_EQ(BTStatusCode(), BTKeyNotFound);

    Station other(path("net"));
    ASSERT_EQ(other.run("open"), 0);
    long found = 0;
    EXPECT_EQ(other.run("find K0100", &found), 0);
    EXPECT_EQ(found, 51);
    ASSERT_EQ(other.run("lock"), 0);
    ASSERT_EQ(other.run("addkey K0101 777"), 0);
    ASSERT_EQ(other.run("unlock"), 0);

    // No lock call precedes this search, yet it must not answer from the pages cached before the
    // other station wrote.
    BTFindKey(fb, 1, "K0101", ref);
    EXPECT_EQ(BTStatusCode(), 0);
    EXPECT_EQ(ref, 777);
    EXPECT_EQ(BTUsedKeys(fb, 1), 101);

    // And the other way round.
    BTLockFileBlock(fb);
    BTAddKey(fb, 1, "K0103", 778);
    BTUnLockFileBlock(fb);
    EXPECT_EQ(other.run("find K0103", &found), 0);
    EXPECT_EQ(found, 778);
    BTCloseFileBlock(fb);
    EXPECT_EQ(isamfix::readFile(path("net.DAT"))[20], 0);
}

} // namespace
} // namespace melvok::isamtest
