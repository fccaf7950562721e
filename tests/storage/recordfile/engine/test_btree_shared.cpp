// Shared access between real processes: station numbers, block locks,
// record locks and change sets, with a helper process as the other station.

#include "btree_test_util.h"

#include <csignal>
#include <memory>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace melvok::isamtest {
namespace {

// The other station: a child process that runs engine calls line by line.
class Station {
public:
    explicit Station(const std::string& block)
    {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(toChild[0], 0);
            ::dup2(fromChild[1], 1);
            ::close(toChild[1]);
            ::close(fromChild[0]);
            ::execl(MELVOK_BTREE_STATION, MELVOK_BTREE_STATION, block.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_in = ::fdopen(toChild[1], "w");
        m_out = ::fdopen(fromChild[0], "r");
    }
    ~Station()
    {
        if (m_in) {
            std::fputs("quit\n", m_in);
            std::fclose(m_in);
        }
        if (m_out)
            std::fclose(m_out);
        if (m_pid > 0) {
            int st = 0;
            ::waitpid(m_pid, &st, 0);
        }
    }
    // Sends one command; answers the status code and puts the value in value.
    int32_t run(const std::string& cmd, long* value = nullptr)
    {
        if (!m_in || !m_out)
            return -2;
        std::fputs((cmd + "\n").c_str(), m_in);
        std::fflush(m_in);
        char line[256];
        if (!std::fgets(line, sizeof line, m_out))
            return -3;
        std::istringstream in(line);
        long code = -4, v = 0;
        in >> code >> v;
        if (value)
            *value = v;
        return int32_t(code);
    }

private:
    pid_t m_pid = -1;
    std::FILE* m_in = nullptr;
    std::FILE* m_out = nullptr;
};

class SharedTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        std::signal(SIGPIPE, SIG_IGN);
        IsamKeyDescr k{8, false};
        BTCreateFileBlock(path("net"), 40, 1, &k);
        ASSERT_EQ(BTStatusCode(), 0);
    }
    IsamFileBlockPtr openShared()
    {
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
    BTLockFileBlock(fb);
    EXPECT_EQ(BTStatusCode(), BTBlockLockNotObtained);
    ASSERT_EQ(b.run("unlock"), 0);
    BTLockFileBlock(fb);
    EXPECT_EQ(BTStatusCode(), 0);
    EXPECT_TRUE(BTFileBlockIsLocked(fb));
    // Now the others cannot read-lock.
    EXPECT_EQ(a.run("readlock"), BTReadLockFailed);
    BTUnLockFileBlock(fb);
    EXPECT_EQ(a.run("readlock"), 0);

    // Record locks: another station's lock on a record is refused here.
    ASSERT_EQ(b.run("lockrec 3"), 0);
    BTLockRec(fb, 3);
    EXPECT_EQ(BTStatusCode(), BTRecordLocked);
    EXPECT_FALSE(BTRecIsLocked(fb, 3));
    BTLockRec(fb, 4);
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
    EXPECT_EQ(numbers, (std::set<long>{1, 2, 3, 4, 5}));
    IsamFileBlockPtr fb = openShared();
    EXPECT_EQ(BTStatusCode(), BTNoFreeStation);
    EXPECT_EQ(fb, nullptr);
    ASSERT_EQ(stations[2]->run("close"), 0);
    fb = openShared();
    EXPECT_EQ(BTStatusCode(), 0);
    EXPECT_EQ(BTGetInternalDialogID(fb), ids[2]);
    BTCloseFileBlock(fb);
}

TEST_F(SharedTest, KeyAddedByOtherStationIsSeenAtNextReadLock)
{
    IsamFileBlockPtr fb = openShared();
    ASSERT_EQ(BTStatusCode(), 0);
    BTLockFileBlock(fb);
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
