// Damaged and hostile files give an error status, never a crash, a hang or
// a write outside the file.

#include "btree_test_util.h"

#include <filesystem>
#include <random>

namespace melvok::isamtest {
namespace {

using isamfix::Bytes;

class CorruptTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        isamfix::FixKey k{4, false, {}, {}};
        std::vector<Bytes> recs;
        for (int i = 0; i < 100; ++i) {
            const std::string key = "K" + numKey(i, 3);
            k.entries.push_back({key, i + 1});
            recs.push_back(Bytes(32, 0));
        }
        dat = isamfix::makeDataFile(32, 1, recs);
        ix = isamfix::makeIndexFile({k});
    }
    // Opens and walks; answers the first failing status (0 when none).
    int32_t openAndWalk(const Bytes& d, const Bytes& i)
    {
        isamfix::writeFile(path("c.DAT"), d);
        isamfix::writeFile(path("c.IX"), i);
        IsamFileBlockPtr fb = nullptr;
        BTOpenFileBlock(fb, path("c"), false, false, false, false, false);
        if (!fb)
            return BTStatusCode();
        int32_t first = 0;
        std::string key;
        int32_t ref = 0;
        for (int n = 0; n < 1000; ++n) {
            BTNextKey(fb, 1, ref, key);
            if (!BTStatusOK()) {
                if (BTStatusCode() != BTNoNextKey)
                    first = BTStatusCode();
                break;
            }
        }
        BTAddKey(fb, 1, "NEW", 5);
        if (!first && !BTStatusOK())
            first = BTStatusCode();
        BTCloseFileBlock(fb);
        return first;
    }
    Bytes dat, ix;
};

TEST_F(CorruptTest, DamagedFilesGiveStatus)
{
    const size_t row = 62 * 13 + 6;
    const size_t root = row * 3;                 // two leaves, then the root
    struct Case { const char* what; Bytes d; Bytes i; int32_t code; };
    std::vector<Case> cases;
    cases.push_back({"intact", dat, ix, 0});
    cases.push_back({"data cut short", Bytes(dat.begin(), dat.begin() + 200), ix, BTIndexMustBeRebuilt});
    cases.push_back({"data header only", Bytes(dat.begin(), dat.begin() + 10), ix, BTShortRead});
    cases.push_back({"index cut short", dat, Bytes(ix.begin(), ix.begin() + long(row) + 10), BTIndexMustBeRebuilt});
    Bytes i2 = ix;
    isamfix::put16(i2, root, 300);               // root claims 300 items
    cases.push_back({"page count", dat, i2, BTIndexMustBeRebuilt});
    Bytes i3 = ix;
    isamfix::put32(i3, root + 2, 3);             // root is its own child
    cases.push_back({"cycle", dat, i3, BTIndexMustBeRebuilt});
    Bytes i4 = ix;
    isamfix::put32(i4, root + 2, 99999);         // child outside the key's pages
    cases.push_back({"child out of range", dat, i4, BTIndexMustBeRebuilt});
    Bytes i5 = ix;
    isamfix::put32(i5, 16, 77);                  // root beyond the highest page
    cases.push_back({"root out of range", dat, i5, BTIndexMustBeRebuilt});
    Bytes d2 = dat;
    isamfix::put32(d2, 12, 5);                   // record length below 21
    cases.push_back({"record length", d2, ix, BTRecordLengthTooSmall});
    Bytes d3 = dat;
    isamfix::put32(d3, 8, 0x7fffffff);           // slots far beyond the file
    cases.push_back({"slot count", d3, ix, BTIndexMustBeRebuilt});
    for (const auto& c : cases) {
        const int32_t code = openAndWalk(c.d, c.i);
        EXPECT_EQ(code, c.code) << c.what;
        // Nothing grows beyond what one new index row needs.
        EXPECT_LE(std::filesystem::file_size(path("c.IX")), c.i.size() + 2 * row) << c.what;
        EXPECT_LE(std::filesystem::file_size(path("c.DAT")), c.d.size() + 32) << c.what;
    }
}

TEST_F(CorruptTest, RandomDamageNeverCrashes)
{
    std::mt19937 rng(11);
    for (int round = 0; round < 300; ++round) {
        Bytes d = dat, i = ix;
        Bytes& target = (round % 3 == 0) ? d : i;
        const int flips = 1 + int(rng() % 8);
        for (int f = 0; f < flips; ++f)
            target[rng() % target.size()] = uint8_t(rng());
        if (round % 7 == 0)
            target.resize(rng() % target.size());
        openAndWalk(d, i);
        // A status, whatever it is, and the engine still works afterwards.
        IsamFileBlockPtr fb = createOpen("fresh", 30, {{4, false}});
        BTAddKey(fb, 1, "OK", 1);
        ASSERT_EQ(BTStatusCode(), 0) << round;
        BTCloseFileBlock(fb);
    }
}

} // namespace
} // namespace melvok::isamtest
