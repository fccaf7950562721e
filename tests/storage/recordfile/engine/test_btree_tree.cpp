// B-tree behaviour of the record-file engine: page splits, redistribution,
// merges, duplicates, searches and walks, checked against the bytes of the
// index file.

#include "btree_test_util.h"

#include <map>
#include <random>
#include <set>

namespace melvok::isamtest {
namespace {

using isamfix::Bytes;
using isamfix::get16;
using isamfix::get32;

// Drives the engine through its calls and then reads the index file's bytes, so that a tree which
// answers correctly but is laid out wrongly still fails. Tests either build the tree with BTAddKey
// or start from a generated index whose leaf sizes are chosen, which puts a page right at its
// limit. Both ways must use the file name "tree" if indexBytes is to find the file. The byte
// offsets rest on page 0 being the key's header, with tree pages counted from 1.
class BTreeTest : public EngineTest {
protected:
    // One key of length 6 over a record file of length 30; the index file
    // comes from the fixture generator.
    IsamFileBlockPtr openWithIndex(const isamfix::FixKey& key)
    {
        // The base name has no extension: the two fixture files add .DAT and .IX, and the open
        // call takes the bare name.
        const std::string base = path("tree");
        EXPECT_TRUE(isamfix::writeFile(base + ".DAT", isamfix::makeDataFile(30, 1, {})));
        EXPECT_TRUE(isamfix::writeFile(base + ".IX", isamfix::makeIndexFile({key})));
        IsamFileBlockPtr fb = nullptr;
        BTOpenFileBlock(fb, base, false, false, false, false, false);
        EXPECT_EQ(BTStatusCode(), 0);
        return fb;
    }
    Bytes indexBytes(IsamFileBlockPtr fb)
    {
        // The bytes come from the file, not from the engine's memory, so changes still held in
        // memory must be flushed first.
        BTFlushFileBlock(fb);
        EXPECT_EQ(BTStatusCode(), 0);
        return isamfix::readFile(path("tree.IX"));
    }
    static isamfix::FixKey keyOf(int n, std::vector<size_t> leaves = {}, int step = 2)
    {
        // Entry i gets key i * step and reference i + 1. Step 2 leaves odd numbers free for later
        // inserts. The leaf sizes leave out the items between leaves: 103 entries with leaves {62,
        // 40} put one item in the root.
        isamfix::FixKey k{6, false, {}, std::move(leaves)};
        for (int i = 0; i < n; ++i)
            k.entries.push_back({numKey(i * step), i + 1});
        return k;
    }
};

// A page starts with a 2-byte item count and the 4-byte leftmost child, then has room for 62
// items. An item takes 9 bytes plus the key length, here 15, which gives 936 bytes.
constexpr size_t kRow6 = 62 * 15 + 6;   // one key of length 6

TEST_F(BTreeTest, PageSizeFollowsKeyLength)
{
    // The sizes follow 62 * (length + 9) + 6, for example 62 * 19 + 6 = 1184 for length 10.
    const struct { int keyLen; int pageSize; } cases[] = {{1, 626}, {6, 936}, {10, 1184}, {50, 3664}};
    for (const auto& c : cases) {
        IsamKeyDescr d{uint8_t(c.keyLen), false};
        BTCreateFileBlock(path("p"), 40, 1, &d);
        const Bytes ix = isamfix::readFile(path("p.IX"));
        EXPECT_EQ(get32(ix, 12), c.pageSize) << c.keyLen;
        // A newly created index holds just the header page, so the file is one page long.
        EXPECT_EQ(ix.size(), size_t(c.pageSize)) << c.keyLen;
    }
    // Rows of two keys: 1184 + 3664; page 3 of key 2 starts at 3 * 4848 + 1184.
    IsamFileBlockPtr fb = createOpen("two", 40, {{10, false}, {50, true}});
    EXPECT_EQ(BTKeyRecordSize(fb), 4848);
    // Only key 2 is filled. Its pages still lie a whole row apart, because a row reserves room for
    // a page of both keys.
    for (int i = 0; i < 200; ++i)
        BTAddKey(fb, 2, numKey(i, 50), i + 1);
    BTCloseFileBlock(fb);
    const Bytes ix = isamfix::readFile(path("two.IX"));
    EXPECT_EQ(get32(ix, 1184 + 12), 3664);
    // Byte 20 of a key's header is 1 here for the key created with duplicates allowed.
    EXPECT_EQ(ix[1184 + 20], 1);
    const int count3 = get16(ix, 3 * 4848 + 1184);
    EXPECT_GE(count3, 1);
    EXPECT_LE(count3, 62);
    EXPECT_EQ(get32(ix, 3 * 4848 + 1184 + 6 + 8) & 0xff, 50);   // length byte of item 1
}

TEST_F(BTreeTest, SixtyThirdItemSplitsFullRoot)
{
    IsamFileBlockPtr fb = createOpen("tree", 30, {{6, false}});
    for (int i = 0; i < 62; ++i)
        BTAddKey(fb, 1, numKey(i), i + 1);
    Bytes ix = indexBytes(fb);
    // The leading 0 is the header page; page 1 is a root filled to its limit of 62.
    EXPECT_EQ(isamfix::pageCounts(ix, kRow6, 0), (std::vector<int>{0, 62}));
    BTAddKey(fb, 1, numKey(62), 63);
    ix = indexBytes(fb);
    // The 63 items divide into 31, one that moves up, and 31. The right half goes to page 2 and
    // the new root to page 3.
    EXPECT_EQ(isamfix::pageCounts(ix, kRow6, 0), (std::vector<int>{0, 31, 31, 1}));
    EXPECT_EQ(get32(ix, 16), 3);               // the new root
    EXPECT_EQ(get32(ix, 22), 63);              // keys in the index
    EXPECT_EQ(get32(ix, 3 * kRow6 + 2), 1);    // old root is the new root's leftmost child
    BTCloseFileBlock(fb);
}

TEST_F(BTreeTest, FullLeafRedistributesToRightSibling)
{
    // Leaves of 62 and 40 under a root of one item; keys 0, 2, 4, ...
    IsamFileBlockPtr fb = openWithIndex(keyOf(103, {62, 40}));
    // Key 1 belongs between 0 and 2. With the left leaf full and the right one at 40, items move
    // across instead of a page being split off.
    BTAddKey(fb, 1, numKey(1), 500);           // lands in the full left leaf
    ASSERT_EQ(BTStatusCode(), 0);
    const Bytes ix = indexBytes(fb);
    // 104 entries less the one in the root leave 103 for two leaves, so 52 and 51. The list still
    // ends at page 3, so no page was added.
    EXPECT_EQ(isamfix::pageCounts(ix, kRow6, 0), (std::vector<int>{0, 52, 51, 1}));
    EXPECT_EQ(BTUsedKeys(fb, 1), 104);
    // Every key is still found in order.
    std::string key;
    int32_t ref = 0;
    int seen = 0;
    std::string last;
    BTClearKey(fb, 1);
    for (BTNextKey(fb, 1, ref, key); BTStatusOK(); BTNextKey(fb, 1, ref, key)) {
        // Strict comparison also catches a key returned twice; the empty start value sorts before
        // any real key.
        EXPECT_LT(last, key);
        last = key;
        ++seen;
    }
    EXPECT_EQ(seen, 104);
    BTCloseFileBlock(fb);
}

TEST_F(BTreeTest, DeleteMergesAndShrinksTree)
{
    IsamFileBlockPtr fb = openWithIndex(keyOf(63, {31, 31}));
    // The left leaf drops to 30, below the minimum of 31, and its sibling has none to spare.
    // Merging gives 30 + 1 + 31 = 62, exactly a full page, and leaves the root without items.
    BTDeleteKey(fb, 1, numKey(0), 1);
    ASSERT_EQ(BTStatusCode(), 0);
    const Bytes ix = indexBytes(fb);
    EXPECT_EQ(get32(ix, 16), 1);               // the merged leaf is the root
    EXPECT_EQ(get16(ix, kRow6), 62);
    EXPECT_EQ(get32(ix, 4), 2);                // right leaf and old root are free
    EXPECT_EQ(BTUsedKeys(fb, 1), 62);
    // Freed pages are reused before the file grows.
    const size_t size = ix.size();
    // The first insert splits the full leaf and takes both freed pages, one for the new leaf and
    // one for the new root. The next 31 ascending keys fill the right leaf. From then on items
    // must move to the left leaf, since another split would need a new page and lengthen the file.
    for (int i = 0; i < 40; ++i)
        BTAddKey(fb, 1, numKey(1000 + i), 100 + i);
    EXPECT_EQ(indexBytes(fb).size(), size);
    BTCloseFileBlock(fb);
}

TEST_F(BTreeTest, DeletingOnlyEntryEmptiesTree)
{
    IsamFileBlockPtr fb = createOpen("tree", 30, {{6, false}});
    BTAddKey(fb, 1, "A", 1);
    BTDeleteKey(fb, 1, "A", 1);
    EXPECT_EQ(BTStatusCode(), 0);
    const Bytes ix = indexBytes(fb);
    // Page 0 is the header, so a root number of 0 can stand for an empty tree.
    EXPECT_EQ(get32(ix, 16), 0);
    EXPECT_EQ(get32(ix, 22), 0);
    BTDeleteKey(fb, 1, "A", 1);
    EXPECT_EQ(BTStatusCode(), BTDeleteKeyNotFound);
    BTCloseFileBlock(fb);
}

TEST_F(BTreeTest, OrderAndDuplicates)
{
    IsamFileBlockPtr fb = createOpen("tree", 30, {{6, false}, {6, true}});
    BTAddKey(fb, 1, "AB", 1);
    // The explicit length keeps the zero byte, making a three-byte key. It sorts after "AB", as
    // the shorter of two keys with the same beginning comes first.
    BTAddKey(fb, 1, std::string("AB\0", 3), 2);
    BTAddKey(fb, 1, "a", 3);
    BTAddKey(fb, 1, "B", 4);
    // A different reference does not help: key 1 allows no duplicates, so the key text alone
    // decides.
    BTAddKey(fb, 1, "AB", 9);
    EXPECT_EQ(BTStatusCode(), BTDuplicateKey);
    BTAddKey(fb, 1, "TOOLONG", 9);
    EXPECT_EQ(BTStatusCode(), BTKeyTooLong);
    std::vector<std::string> order;
    std::string key;
    int32_t ref = 0;
    for (BTNextKey(fb, 1, ref, key); BTStatusOK(); BTNextKey(fb, 1, ref, key))
        order.push_back(key);
    EXPECT_EQ(BTStatusCode(), BTNoNextKey);
    EXPECT_EQ(order, (std::vector<std::string>{"AB", std::string("AB\0", 3), "B", "a"}));
    // After the end the next call starts over.
    BTNextKey(fb, 1, ref, key);
    EXPECT_EQ(key, "AB");
    // Stepping back from the first entry fails once; the following call then starts from the last
    // entry.
    BTPrevKey(fb, 1, ref, key);
    EXPECT_EQ(BTStatusCode(), BTNoPrevKey);
    BTPrevKey(fb, 1, ref, key);
    EXPECT_EQ(key, "a");

    // References are added out of order to show that equal keys are kept sorted by reference. Even
    // with duplicates allowed, the same key and reference pair is refused a second time.
    BTAddKey(fb, 2, "X", 9);
    BTAddKey(fb, 2, "X", 4);
    BTAddKey(fb, 2, "X", 7);
    BTAddKey(fb, 2, "X", 7);
    EXPECT_EQ(BTStatusCode(), BTDuplicateKey);
    BTFindKey(fb, 2, "X", ref);
    EXPECT_EQ(ref, 4);
    std::vector<int32_t> refs;
    BTClearKey(fb, 2);
    for (BTNextKey(fb, 2, ref, key); BTStatusOK(); BTNextKey(fb, 2, ref, key))
        refs.push_back(ref);
    EXPECT_EQ(refs, (std::vector<int32_t>{4, 7, 9}));
    // Reference 0 matches any entry with this key; another value must match exactly.
    EXPECT_TRUE(BTKeyExists(fb, 2, "X", 0));
    EXPECT_TRUE(BTKeyExists(fb, 2, "X", 7));
    EXPECT_FALSE(BTKeyExists(fb, 2, "X", 5));
    EXPECT_FALSE(BTKeyExists(fb, 2, "Y", 0));
    BTDeleteKey(fb, 2, "X", 5);
    EXPECT_EQ(BTStatusCode(), BTDeleteKeyNotFound);
    BTDeleteKey(fb, 2, "X", 7);
    EXPECT_EQ(BTStatusCode(), 0);
    BTCloseFileBlock(fb);
}

TEST_F(BTreeTest, SearchesAndTheirNotFoundCodes)
{
    IsamFileBlockPtr fb = createOpen("tree", 30, {{4, false}});
    BTAddKey(fb, 1, "A", 1);
    std::string key = "M";
    int32_t ref = 0;
    // The key is both input and output: a successful search replaces "M" with the key it found, so
    // it is set again before the next search.
    BTSearchKey(fb, 1, key, ref);
    EXPECT_EQ(BTStatusCode(), BTNoKeyAtOrAfter);
    BTAddKey(fb, 1, "N", 2);
    key = "M";
    BTSearchKey(fb, 1, key, ref);
    EXPECT_EQ(BTStatusCode(), 0);
    EXPECT_EQ(key, "N");
    EXPECT_EQ(ref, 2);
    BTFindKey(fb, 1, "M", ref);
    EXPECT_EQ(BTStatusCode(), BTKeyNotFound);
    key = "A";
    BTNextDiffKey(fb, 1, key, ref);
    EXPECT_EQ(key, "N");
    BTNextDiffKey(fb, 1, key, ref);
    EXPECT_EQ(BTStatusCode(), BTNoGreaterKey);
    key = "N";
    BTPrevDiffKey(fb, 1, key, ref);
    EXPECT_EQ(key, "A");
    BTPrevDiffKey(fb, 1, key, ref);
    EXPECT_EQ(BTStatusCode(), BTNoSmallerKey);
    // Four 0xff bytes are the highest key that length 4 allows, so nothing can follow it.
    key = std::string(4, '\xff');
    BTNextDiffKey(fb, 1, key, ref);
    EXPECT_EQ(BTStatusCode(), BTNoGreaterKey);
    BTNextKey(fb, 1, ref, key);                 // the position was cleared
    EXPECT_EQ(key, "A");
    key = "B";
    ref = 0;
    // The last argument picks what happens without an exact match: 0 reports not found, 1 takes
    // the next entry and -1 the previous one.
    BTFindKeyAndRef(fb, 1, key, ref, 0);
    EXPECT_EQ(BTStatusCode(), BTKeyAndRefNotFound);
    BTFindKeyAndRef(fb, 1, key, ref, 1);
    EXPECT_EQ(key, "N");
    key = "B";
    BTFindKeyAndRef(fb, 1, key, ref, -1);
    EXPECT_EQ(key, "A");
    BTUsedKeys(fb, 2);
    EXPECT_EQ(BTStatusCode(), BTBadKeyNumber);
    BTCloseFileBlock(fb);
}

// Walks the tree in the index bytes: pages other than the root hold 31..62
// items, keys ascend; returns the entries in order.
void collect(const Bytes& ix, size_t row, int32_t page, bool root, int depth,
             std::vector<std::string>& out)
{
    // Stops a damaged tree whose pages point back to themselves from recursing without end. ASSERT
    // leaves only this call, and only from a void function, hence the output parameter.
    ASSERT_LT(depth, 8);
    const size_t off = row * size_t(page);
    const int n = get16(ix, off);
    if (!root) {
        EXPECT_GE(n, 31);
    }
    EXPECT_LE(n, 62);
    // n items have n + 1 children: child 0 stands in the page head, child i inside item i, counted
    // from 1. A child of 0 means there is no page below, as in leaves.
    auto child = [&](int i) { return i == 0 ? get32(ix, off + 2) : get32(ix, off + 6 + size_t(i - 1) * 15 + 4); };
    for (int i = 0; i <= n; ++i) {
        if (child(i) != 0)
            collect(ix, row, child(i), false, depth + 1, out);
        // An item sorts after the subtree to its left, so it is added between child i and child i
        // + 1.
        if (i < n) {
            const size_t io = off + 6 + size_t(i) * 15;
            out.emplace_back(reinterpret_cast<const char*>(ix.data() + io + 9), ix[io + 8]);
        }
    }
}

TEST_F(BTreeTest, RandomInsertsAndDeletesKeepTreeValid)
{
    IsamFileBlockPtr fb = createOpen("tree", 30, {{6, false}});
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937 rng(7);
    std::set<std::string> model;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 3000; ++i) {
            const std::string k = numKey(int(rng() % 20000));
            BTAddKey(fb, 1, k, 1 + int32_t(rng() % 1000));
            // The set foretells the status: insert reports false for a key already present, which
            // is when the engine must refuse it.
            EXPECT_EQ(BTStatusCode(), model.insert(k).second ? 0 : BTDuplicateKey);
        }
        for (int i = 0; i < 2500; ++i) {
            const std::string k = numKey(int(rng() % 20000));
            // Reference 0 deletes the key whatever its reference, so the model need not remember
            // the random references.
            BTDeleteKey(fb, 1, k, 0);
            EXPECT_EQ(BTStatusCode(), model.erase(k) ? 0 : BTDeleteKeyNotFound);
        }
        const Bytes ix = indexBytes(fb);
        std::vector<std::string> walked;
        if (get32(ix, 16) != 0)
            collect(ix, kRow6, get32(ix, 16), true, 0, walked);
        EXPECT_EQ(walked, std::vector<std::string>(model.begin(), model.end()));
        // The header's key count is kept apart from the pages, so it is checked on its own against
        // the model.
        EXPECT_EQ(get32(ix, 22), int32_t(model.size()));
    }
    // Backwards walk gives the same keys.
    std::vector<std::string> back;
    std::string key;
    int32_t ref = 0;
    BTClearKey(fb, 1);
    for (BTPrevKey(fb, 1, ref, key); BTStatusOK(); BTPrevKey(fb, 1, ref, key))
        back.push_back(key);
    EXPECT_EQ(back, std::vector<std::string>(model.rbegin(), model.rend()));
    BTCloseFileBlock(fb);
}

TEST_F(BTreeTest, WalkResumesAfterChangesFromCallersEntry)
{
    IsamFileBlockPtr fb = createOpen("tree", 30, {{6, true}});
    // i % 50 gives 50 keys with ten references each; key 0 gets 1, 51, 101 and so on up to 451.
    for (int i = 0; i < 500; ++i)
        BTAddKey(fb, 1, numKey(i % 50), i + 1);
    std::string key;
    int32_t ref = 0;
    BTNextKey(fb, 1, ref, key);
    // The first entry is read before the loop, so counting starts at 1.
    int seen = 1;
    for (;;) {
        // Deleting the entry just read invalidates the position; the next
        // step finds the way on from the caller's key and reference.
        BTDeleteKey(fb, 1, key, ref);
        ASSERT_EQ(BTStatusCode(), 0);
        BTNextKey(fb, 1, ref, key);
        if (!BTStatusOK())
            break;
        ++seen;
    }
    // A count of 500 means that no entry was skipped, not even between equal keys, where only the
    // reference tells the way on.
    EXPECT_EQ(seen, 500);
    EXPECT_EQ(BTUsedKeys(fb, 1), 0);
    BTCloseFileBlock(fb);
}

TEST_F(BTreeTest, ApproximatePositions)
{
    IsamFileBlockPtr fb = createOpen("tree", 30, {{6, false}});
    int32_t pos = 0, ref = 0;
    std::string key;
    BTGetApprRelPos(fb, 1, "x", 0, 100, pos);
    EXPECT_EQ(BTStatusCode(), BTApprPosEmptyIndex);
    BTGetApprKeyAndRef(fb, 1, 5, 100, ref, key);
    EXPECT_EQ(BTStatusCode(), BTApprKeyEmptyIndex);
    for (int i = 0; i < 2000; ++i)
        BTAddKey(fb, 1, numKey(i), i + 1);
    // A scale of 0 is refused here, and below so is a position of 101 on a scale of 100.
    BTGetApprRelPos(fb, 1, numKey(0), 1, 0, pos);
    EXPECT_EQ(BTStatusCode(), BTApprPosScale);
    BTGetApprKeyAndRef(fb, 1, 101, 100, ref, key);
    EXPECT_EQ(BTStatusCode(), BTApprKeyScale);
    int32_t lastPos = -1;
    for (int i = 0; i < 2000; i += 100) {
        BTGetApprRelPos(fb, 1, numKey(i), i + 1, 100, pos);
        EXPECT_GE(pos, lastPos);
        EXPECT_LE(pos, 100);
        lastPos = pos;
    }
    // The last sample, i = 1900, truly lies at 95 of 100. The positions are estimates, so the test
    // asks only for rising values and a loose lower bound.
    EXPECT_GT(lastPos, 80);
    BTGetApprKeyAndRef(fb, 1, 50, 100, ref, key);
    EXPECT_EQ(BTStatusCode(), 0);
    // Reference i + 1 follows key order, so the middle lies near 1000; the bounds allow about 400
    // either way.
    EXPECT_GT(ref, 600);
    EXPECT_LT(ref, 1400);
    BTCloseFileBlock(fb);
}

} // namespace
} // namespace melvok::isamtest
