// File blocks, fixed and variable records, the free list, status codes of
// the engine, and rebuild with its log.

#include "btree_test_util.h"

#include <filesystem>

namespace melvok::isamtest {
namespace {

using isamfix::Bytes;
using isamfix::get32;

// Runs the engine's BT functions on files in a fresh folder, with an engine the base class has
// already started. A call reports its outcome through BTStatusCode, which has to be read before
// the next call replaces it. Files come either from the engine or byte by byte from isamfix, and
// are checked both through the engine and as raw bytes, after a close where the final state
// matters. The later tests rebuild a block from its data file and look at the renumbered records,
// the keys, the log and the files left behind.
class BlockTest : public EngineTest {};

// The length must be at least 4, since the first four bytes are cleared. A free slot holds its
// link there, either -1 or a slot number, so zero marks a used one.
Bytes rec(int32_t len, uint8_t fill)
{
    Bytes r(size_t(len), fill);
    r[0] = r[1] = r[2] = r[3] = 0;   // a record in use
    return r;
}

TEST_F(BlockTest, EngineStartStopCodes)
{
    // SetUp has already started the engine, so a second start is refused and returns 0 buffers.
    EXPECT_EQ(BTInitIsam(2, 160), 0);
    EXPECT_EQ(BTStatusCode(), BTEngineStarted);
    BTExitIsam();
    // 7 buffers are one too few: the last start of this test shows that 8 are accepted.
    EXPECT_EQ(BTInitIsam(2, 7), 0);
    EXPECT_EQ(BTStatusCode(), BTTooFewBuffersAsked);
    EXPECT_EQ(BTInitIsam(1, 160), 0);
    EXPECT_EQ(BTStatusCode(), BTLockModeNotSupported);
    IsamFileBlockPtr fb = nullptr;
    // Both failed starts left the engine stopped, so even an open is turned away before it looks
    // for the file.
    BTOpenFileBlock(fb, path("x"), false, false, false, false, false);
    EXPECT_EQ(BTStatusCode(), BTEngineNotStarted);
    BTExitIsam();
    EXPECT_EQ(BTStatusCode(), BTEngineNotStarted);
    EXPECT_EQ(BTErrorClass(), 4);
    // A successful start returns the number of buffers. It also leaves a running engine for
    // TearDown to stop.
    EXPECT_EQ(BTInitIsam(0, 8), 8);
}

TEST_F(BlockTest, CreateChecksAndOpenFailures)
{
    const IsamKeyDescr keys[] = {{10, false}, {0, false}};
    // The header takes bytes 0 to 20, so 20 is one byte too short. The case with 111 keys passes
    // an array of just two, which means the count has to be refused before the descriptions are
    // read. In the last case the second key has length 0.
    const struct { int32_t len; int16_t nk; const IsamKeyDescr* k; int32_t code; } cases[] = {
        {20, 0, nullptr, BTRecordLengthTooSmall},
        {21, 111, keys, BTTooManyKeysCreate},
        {40, 2, keys, BTBadKeyLengthCreate},
    };
    for (const auto& c : cases) {
        BTCreateFileBlock(path("c"), c.len, c.nk, c.k);
        EXPECT_EQ(BTStatusCode(), c.code);
        EXPECT_FALSE(exists("c.DAT"));
        EXPECT_FALSE(exists("c.IX"));
    }
    IsamFileBlockPtr fb = nullptr;
    BTOpenFileBlock(fb, path("missing"), false, false, false, false, false);
    EXPECT_EQ(BTStatusCode(), BTFileNotFound);
    EXPECT_EQ(BTErrorClass(), 1);
    // A missing folder gives a different code from a missing file in an existing folder.
    BTOpenFileBlock(fb, path("nofolder/x"), false, false, false, false, false);
    EXPECT_EQ(BTStatusCode(), BTPathNotFound);
    EXPECT_EQ(fb, nullptr);

    // Record length 21: the header fills slot 0; no keys, no index file.
    BTCreateFileBlock(path("small"), 21, 0, nullptr);
    EXPECT_EQ(BTStatusCode(), 0);
    EXPECT_EQ(std::filesystem::file_size(path("small.DAT")), 21u);
    EXPECT_FALSE(exists("small.IX"));
    BTOpenFileBlock(fb, path("small"), false, false, false, false, false);
    ASSERT_EQ(BTStatusCode(), 0);
    EXPECT_EQ(BTUsedRecs(fb), 0);
    // The length counts slots including the header, so an empty file has length 1.
    EXPECT_EQ(BTFileLen(fb), 1);
    EXPECT_EQ(BTFreeRecs(fb), 0);
    EXPECT_EQ(BTMinimumDatKeys(fb, 20), 0);
    BTCloseFileBlock(fb);
    // The close sets the caller's pointer to null, and closing once more reports a block that is
    // not open.
    EXPECT_EQ(fb, nullptr);
    BTCloseFileBlock(fb);
    EXPECT_EQ(BTStatusCode(), BTBlockNotOpen);

    // A block without keys has no index file, and the delete succeeds without one.
    BTDeleteFileBlock(path("small"));
    EXPECT_EQ(BTStatusCode(), 0);
    BTDeleteFileBlock(path("small"));
    EXPECT_EQ(BTStatusCode(), BTFileNotFound);
}

TEST_F(BlockTest, StoredHeaderChecksAtOpen)
{
    const std::string base = path("h");
    // Writes the given files, opens them and returns the status of the open. An empty ix leaves an
    // index file from an earlier call in place.
    auto openCode = [&](const Bytes& dat, const Bytes& ix) {
        isamfix::writeFile(base + ".DAT", dat);
        if (!ix.empty())
            isamfix::writeFile(base + ".IX", ix);
        IsamFileBlockPtr fb = nullptr;
        BTOpenFileBlock(fb, base, false, false, false, false, false);
        // Taken before the close, which sets a status of its own.
        const int32_t code = BTStatusCode();
        if (fb)
            BTCloseFileBlock(fb);
        return code;
    };
    const Bytes ix = isamfix::makeIndexFile({{10, false, {}, {}}});
    // Changes one field in the header of the only key: offset 26 holds the items per page in 16
    // bits, offset 12 the page length in 32 bits.
    auto withIx = [&](int off, int32_t v, bool sixteen = false) {
        Bytes b = ix;
        if (sixteen) isamfix::put16(b, size_t(off), int16_t(v)); else isamfix::put32(b, size_t(off), v);
        return b;
    };
    EXPECT_EQ(openCode(isamfix::makeDataFile(40, 1, {}), ix), 0);
    // The data file's byte 20 says that changes were pending, so its index is not accepted.
    EXPECT_EQ(openCode(isamfix::makeDataFile(40, 1, {}, {}, true), ix), BTIndexMustBeRebuilt);
    EXPECT_EQ(openCode(isamfix::makeDataFile(40, 111, {}), ix), BTTooManyKeysOpen);
    EXPECT_EQ(openCode(isamfix::makeDataFile(40, 1, {}), withIx(26, 0, true)), 0);  // 0 reads as 62
    EXPECT_EQ(openCode(isamfix::makeDataFile(40, 1, {}), withIx(26, 63, true)), BTKeyHeaderItemsPerPage);
    // A key of length 10 has pages of 62 * (10 + 9) + 6 = 1184 bytes. With 1185, the 1179 bytes
    // left after the 6 do not divide by 62.
    EXPECT_EQ(openCode(isamfix::makeDataFile(40, 1, {}), withIx(12, 1185)), BTKeyHeaderNoWholeLength);
    // This divides evenly, but items of 60 bytes mean a key length of 60 - 9 = 51, which is out of
    // range.
    EXPECT_EQ(openCode(isamfix::makeDataFile(40, 1, {}), withIx(12, 62 * 60 + 6)), BTKeyHeaderLengthRange);
    // Without this the index from the calls above would still be found. The data file names one
    // key, so a missing index asks for a rebuild.
    std::filesystem::remove(base + ".IX");
    EXPECT_EQ(openCode(isamfix::makeDataFile(40, 1, {}), {}), BTIndexMustBeRebuilt);
}

TEST_F(BlockTest, FixedRecordsAndFreeList)
{
    IsamFileBlockPtr fb = createOpen("r", 32, {});
    int32_t a = 0, b = 0, c = 0;
    BTAddRec(fb, a, rec(32, 'a').data());
    BTAddRec(fb, b, rec(32, 'b').data());
    // Slot 0 is the header, so records are numbered from 1.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    BTDeleteRec(fb, a);
    EXPECT_EQ(BTFreeRecs(fb), 1);
    BTAddRec(fb, c, rec(32, 'c').data());
    EXPECT_EQ(c, 1);                            // the deleted slot is reused
    Bytes got(32);
    BTGetRec(fb, 1, got.data());
    EXPECT_EQ(got, rec(32, 'c'));
    // Slots 1 and 2 exist. 0 is the header and 3 lies just past the end, which tests both borders.
    BTDeleteRec(fb, 0);
    EXPECT_EQ(BTStatusCode(), BTDeleteOutsideSlots);
    BTDeleteRec(fb, 3);
    EXPECT_EQ(BTStatusCode(), BTDeleteOutsideSlots);
    BTPutRec(fb, 0, got.data());
    EXPECT_EQ(BTStatusCode(), BTWriteRecordZero);
    BTPutRec(fb, 2, rec(32, 'z').data());
    BTGetRec(fb, 2, got.data());
    EXPECT_EQ(got, rec(32, 'z'));
    EXPECT_EQ(BTUsedRecs(fb), 2);

    // The changes-pending byte is set from the first change until the close.
    EXPECT_EQ(isamfix::readFile(path("r.DAT"))[20], 1);
    BTCloseFileBlock(fb);
    const Bytes dat = isamfix::readFile(path("r.DAT"));
    EXPECT_EQ(dat[20], 0);
    // Offset 8 holds the highest slot. It is 2 after three adds because the third took the deleted
    // slot, so the file is the header and two slots.
    EXPECT_EQ(get32(dat, 8), 2);
    EXPECT_EQ(dat.size(), 3u * 32);
}

TEST_F(BlockTest, BrokenFreeListIsReported)
{
    // Slot 2 on the free list links to slot 7, beyond the highest slot.
    Bytes dat = isamfix::makeDataFile(32, 0, {rec(32, 1), rec(32, 2)}, {2});
    // Replaces the -1 that makeDataFile wrote as the end of the list.
    isamfix::put32(dat, 2 * 32, 7);
    isamfix::writeFile(path("f.DAT"), dat);
    IsamFileBlockPtr fb = nullptr;
    BTOpenFileBlock(fb, path("f"), false, false, false, false, false);
    ASSERT_EQ(BTStatusCode(), 0);
    int32_t ref = 0;
    // The open does not follow the list. The damage shows when the add wants slot 2 and meets its
    // link.
    BTAddRec(fb, ref, rec(32, 3).data());
    EXPECT_EQ(BTStatusCode(), BTDamagedFreeList);
    BTCloseFileBlock(fb);
}

TEST_F(BlockTest, VariableRecordsUseChainedSlots)
{
    IsamFileBlockPtr fb = createOpen("v", 100, {});
    // Of 100 bytes a slot gives 2 to a length and 4 to a link, which leaves 94 in the first slot.
    // A continuation spends one more on its mark and holds 93. So 94 + 2 * 93 = 280 bytes fill
    // three slots exactly, and 281 need a fourth.
    const struct { int len; int slotCount; } cases[] = {{94, 1}, {95, 2}, {280, 3}, {281, 4}, {5, 1}};
    std::vector<std::pair<int32_t, Bytes>> stored;
    for (const auto& c : cases) {
        Bytes r(size_t(c.len));
        // The pattern depends on position and length, so pieces in the wrong order or from another
        // record would show.
        for (int i = 0; i < c.len; ++i) r[size_t(i)] = uint8_t(i * 7 + c.len);
        r[0] = r[1] = r[2] = r[3] = 0;
        const int32_t before = BTFileLen(fb);
        int32_t ref = 0;
        BTAddVariableRec(fb, ref, r.data(), uint16_t(r.size()));
        ASSERT_EQ(BTStatusCode(), 0);
        // Nothing has been deleted yet, so new slots come from the end of the file and its growth
        // equals the slots used.
        EXPECT_EQ(BTFileLen(fb) - before, c.slotCount) << c.len;
        stored.push_back({ref, r});
    }
    for (const auto& [ref, r] : stored) {
        Bytes got(400);
        // Goes in as the size of the buffer and comes back as the number of bytes delivered, so it
        // is set again before a further read.
        uint16_t len = 400;
        BTGetVariableRec(fb, ref, got.data(), len);
        ASSERT_EQ(BTStatusCode(), 0);
        got.resize(len);
        EXPECT_EQ(got, r);
    }
    // A short buffer gets what fits.
    Bytes small(10);
    uint16_t len = 10;
    BTGetVariableRec(fb, stored[2].first, small.data(), len);
    EXPECT_EQ(len, 10);
    EXPECT_EQ(small, Bytes(stored[2].second.begin(), stored[2].second.begin() + 10));
    // A shorter record over a long one frees the old continuations.
    const int32_t freeBefore = BTFreeRecs(fb);
    // The 281-byte record held four slots. Five bytes need one, so three become free.
    BTPutVariableRec(fb, stored[3].first, stored[4].second.data(), 5);
    EXPECT_EQ(BTFreeRecs(fb) - freeBefore, 3);
    len = 400;
    Bytes got(400);
    BTGetVariableRec(fb, stored[3].first, got.data(), len);
    EXPECT_EQ(len, 5);
    // A longer one over a short one gets a new chain.
    BTPutVariableRec(fb, stored[0].first, stored[2].second.data(), 280);
    len = 400;
    BTGetVariableRec(fb, stored[0].first, got.data(), len);
    EXPECT_EQ(Bytes(got.begin(), got.begin() + len), stored[2].second);
    // Deleting a record with three continuations frees four slots.
    int32_t big = 0;
    Bytes r(370, 9);
    r[0] = r[1] = r[2] = r[3] = 0;
    BTAddVariableRec(fb, big, r.data(), 370);
    // Counted after the add, which may itself have used up free slots. 370 bytes need four, as 94
    // + 3 * 93 = 373.
    const int32_t f0 = BTFreeRecs(fb);
    BTDeleteVariableRec(fb, big);
    EXPECT_EQ(BTFreeRecs(fb) - f0, 4);
    BTCloseFileBlock(fb);

    // The bytes of a 95-byte record: head with 94 bytes and a link, then a
    // continuation holding one byte.
    const Bytes dat = isamfix::readFile(path("v.DAT"));
    // The 95-byte record was neither overwritten nor deleted above, so its slots still look as
    // they were first written.
    const int32_t head = stored[1].first;
    const size_t h = size_t(head) * 100;
    EXPECT_EQ(isamfix::get16(dat, h + 94), 94);
    const int32_t next = get32(dat, h + 96);
    ASSERT_GT(next, 0);
    // Byte 0 is 1 in a continuation, where the head of a record has 0. A link of 0 ends the chain.
    EXPECT_EQ(dat[size_t(next) * 100], 1);
    EXPECT_EQ(isamfix::get16(dat, size_t(next) * 100 + 94), 1);
    EXPECT_EQ(get32(dat, size_t(next) * 100 + 96), 0);
}

TEST_F(BlockTest, OldStationFileOfPlainBlockIsErased)
{
    IsamFileBlockPtr fb = createOpen("s", 40, {});
    BTCloseFileBlock(fb);
    isamfix::writeFile(path("s.DIA"), Bytes{0});
    BTOpenFileBlock(fb, path("s"), false, false, false, false, false);
    EXPECT_EQ(BTStatusCode(), 0);
    EXPECT_FALSE(exists("s.DIA"));
    BTCloseFileBlock(fb);
}

TEST_F(BlockTest, SaveModeJournalPutsFailedChangeBack)
{
    IsamFileBlockPtr fb = nullptr;
    IsamKeyDescr k{6, false};
    BTCreateFileBlock(path("j"), 40, 1, &k);
    // The fourth flag turns on save mode, and the open further down passes false there.
    BTOpenFileBlock(fb, path("j"), false, false, false, true, false);
    ASSERT_EQ(BTStatusCode(), 0);
    for (int i = 0; i < 100; ++i)
        BTAddKey(fb, 1, numKey(i), i + 1);
    ASSERT_EQ(BTStatusCode(), 0);
    // Every operation is on disk when it returns, the journal cut back.
    EXPECT_EQ(std::filesystem::file_size(path("j.DIA")), 1u);
    // Offset 22 of the index file is the number of entries of the first key. It is read while the
    // block is still open, which shows that nothing waits for the close.
    EXPECT_EQ(get32(isamfix::readFile(path("j.IX")), 22), 100);
    // A failed add is put back from the journal and says so.
    BTAddKey(fb, 1, numKey(5), 77);
    EXPECT_EQ(BTStatusCode(), BTJournalAddKey);
    EXPECT_EQ(BTErrorClass(), 3);
    BTCloseFileBlock(fb);
    BTOpenFileBlock(fb, path("j"), false, false, false, false, false);
    ASSERT_EQ(BTStatusCode(), 0);
    // The count after reopening shows that the failed add left nothing behind in the file.
    EXPECT_EQ(BTUsedKeys(fb, 1), 100);
    BTCloseFileBlock(fb);
}

// --- Rebuild ---------------------------------------------------------------

class RebuildTest : public EngineTest {
protected:
    // Records of 32 bytes: key 1 is bytes 4..7, key 2 bytes 8..11.
    static bool build(const uint8_t* r, uint16_t, int k, std::string& key)
    {
        // Keys are numbered from 1, so k = 1 reads from offset 4 and k = 2 from offset 8.
        key.assign(reinterpret_cast<const char*>(r) + 4 * k, 4);
        return true;
    }
    // Both texts must have at least four characters. Bytes 0 to 3 stay zero, which marks the
    // record as in use.
    static Bytes record(const char* k1, const char* k2)
    {
        Bytes r(32, 0);
        std::memcpy(r.data() + 4, k1, 4);
        std::memcpy(r.data() + 8, k2, 4);
        return r;
    }
    // Key 1 must be unique, while key 2 may repeat.
    const IsamKeyDescr keys[2] = {{4, false}, {4, true}};
};

TEST_F(RebuildTest, DropsFreeSlotsAndRebuildsKeys)
{
    // Slots 2 and 4 get filler bytes, over which makeDataFile writes the links: slot 4 is the head
    // and points to slot 2.
    const std::vector<Bytes> slotImages = {record("AAAA", "xxxx"), Bytes(32, 1), record("CCCC", "xxxx"),
                                      Bytes(32, 1), record("EEEE", "yyyy")};
    // Changes are marked as pending and there is no index file, a state in which an open would ask
    // for a rebuild.
    isamfix::writeFile(path("rb.DAT"), isamfix::makeDataFile(32, 2, slotImages, {2, 4}, true));
    // Starts as true so that the check below proves the rebuild sets it to false.
    bool logWritten = true;
    BTRebuildFileBlock(path("rb"), 32, 2, keys, build, logWritten);
    ASSERT_EQ(BTStatusCode(), 0);
    EXPECT_FALSE(logWritten);
    EXPECT_FALSE(exists("rb.SAV"));
    IsamFileBlockPtr fb = nullptr;
    BTOpenFileBlock(fb, path("rb"), false, false, false, false, false);
    ASSERT_EQ(BTStatusCode(), 0);
    // The three used records move together into slots 1 to 3 behind the header, so EEEE changes
    // its reference from 5 to 3.
    EXPECT_EQ(BTFileLen(fb), 4);
    EXPECT_EQ(BTFreeRecs(fb), 0);
    int32_t ref = 0;
    BTFindKey(fb, 1, "EEEE", ref);
    EXPECT_EQ(ref, 3);
    BTFindKey(fb, 2, "xxxx", ref);
    // Two records share "xxxx", and the find gives the one with the lower reference.
    EXPECT_EQ(ref, 1);
    EXPECT_EQ(BTUsedKeys(fb, 2), 3);
    BTCloseFileBlock(fb);
}

TEST_F(RebuildTest, DuplicateKeyIsLoggedAndRecordDeleted)
{
    // Both records have the same key 1, which must be unique, so the second one collides.
    isamfix::writeFile(path("d.DAT"),
                       isamfix::makeDataFile(32, 2, {record("SAME", "k2a_"), record("SAME", "k2b_")}));
    bool logWritten = false;
    BTRebuildFileBlock(path("d"), 32, 2, keys, build, logWritten);
    ASSERT_EQ(BTStatusCode(), 0);
    EXPECT_TRUE(logWritten);
    const Bytes log = isamfix::readFile(path("d.MSG"));
    std::string expect = "Key:<SAME> KeyNr: 1 Ref: 2 not added\r\nData record deleted - Dump follows\r\n";
    const Bytes dump = record("SAME", "k2b_");
    // The dump is the raw record including its zero bytes, so it is appended by range and not as a
    // C string.
    expect.append(dump.begin(), dump.end());
    expect += "\r\n\r\n";
    EXPECT_EQ(std::string(log.begin(), log.end()), expect);
    IsamFileBlockPtr fb = nullptr;
    BTOpenFileBlock(fb, path("d"), false, false, false, false, false);
    ASSERT_EQ(BTStatusCode(), 0);
    EXPECT_EQ(BTUsedRecs(fb), 1);
    EXPECT_EQ(BTUsedKeys(fb, 1), 1);
    EXPECT_EQ(BTUsedKeys(fb, 2), 1);
    int32_t ref = 0;
    // The deleted record must not leave an entry in its other key either.
    BTFindKey(fb, 2, "k2b_", ref);
    EXPECT_EQ(BTStatusCode(), BTKeyNotFound);
    BTCloseFileBlock(fb);
}

TEST_F(RebuildTest, StoppedRebuildLeavesFilesAsBefore)
{
    IsamFileBlockPtr fb = createOpen("st", 32, {keys[0], keys[1]});
    for (int i = 0; i < 20; ++i) {
        Bytes r = record(numKey(i, 4).c_str(), "zzzz");
        int32_t ref = 0;
        BTAddRec(fb, ref, r.data());
        BTAddKey(fb, 1, numKey(i, 4), ref);
        BTAddKey(fb, 2, "zzzz", ref);
    }
    // The close brings both files to their final state, so that the copies taken next can be
    // compared byte for byte.
    BTCloseFileBlock(fb);
    const Bytes datBefore = isamfix::readFile(path("st.DAT"));
    const Bytes ixBefore = isamfix::readFile(path("st.IX"));
    // A progress function that returns false stops the rebuild. The data file must then be back
    // under its name, with no SAV file left.
    BTSetRebuildProgress([](int, int32_t, int32_t, uint16_t, const uint8_t*) { return false; });
    bool logWritten = false;
    BTRebuildFileBlock(path("st"), 32, 2, keys, build, logWritten);
    EXPECT_EQ(BTStatusCode(), BTRebuildStopped);
    EXPECT_EQ(isamfix::readFile(path("st.DAT")), datBefore);
    EXPECT_EQ(isamfix::readFile(path("st.IX")), ixBefore);
    EXPECT_FALSE(exists("st.SAV"));
    // A builder that fails stops the key pass.
    BTSetRebuildProgress(nullptr);
    BTRebuildFileBlock(path("st"), 32, 2, keys,
                       [](const uint8_t*, uint16_t, int, std::string&) { return false; }, logWritten);
    EXPECT_EQ(BTStatusCode(), BTRebuildKeyBuilderFailed);
}

TEST_F(RebuildTest, ContinuesFromSavAndRefusesBoth)
{
    // A SAV file alone is taken as the source of the rebuild, which finishes from it and then
    // removes it.
    isamfix::writeFile(path("c.SAV"), isamfix::makeDataFile(32, 0, {record("AAAA", "bbbb")}));
    bool logWritten = false;
    BTRebuildFileBlock(path("c"), 32, 0, nullptr, build, logWritten);
    ASSERT_EQ(BTStatusCode(), 0);
    EXPECT_FALSE(exists("c.SAV"));
    EXPECT_FALSE(exists("c.IX"));
    EXPECT_EQ(isamfix::readFile(path("c.DAT")).size(), 64u);
    // Now a data file and a SAV file stand side by side, and the rebuild refuses to choose between
    // them.
    isamfix::writeFile(path("c.SAV"), isamfix::makeDataFile(32, 0, {}));
    BTRebuildFileBlock(path("c"), 32, 0, nullptr, build, logWritten);
    EXPECT_EQ(BTStatusCode(), BTRebuildDatAndSavExist);
}

TEST_F(RebuildTest, VariableRecordsSkipBrokenChains)
{
    IsamFileBlockPtr fb = createOpen("vr", 40, {});
    // With 40-byte slots a head holds 34 bytes and a continuation 33. So 100 bytes fill three
    // slots exactly and 30 fit in one: a takes slots 1 to 3, b slot 4 and the last record slots 5
    // to 7.
    Bytes a(100, 'a'), b(30, 'b');
    a[0] = a[1] = a[2] = a[3] = 0;
    b[0] = b[1] = b[2] = b[3] = 0;
    int32_t ra = 0, rb = 0, rc = 0;
    BTAddVariableRec(fb, ra, a.data(), 100);
    BTAddVariableRec(fb, rb, b.data(), 30);
    BTAddVariableRec(fb, rc, a.data(), 100);
    BTCloseFileBlock(fb);
    // Break the last chain: its head links outside the file.
    Bytes dat = isamfix::readFile(path("vr.DAT"));
    // The link is the last four bytes of a slot, at offset 36. Slot 999 does not exist.
    isamfix::put32(dat, size_t(rc) * 40 + 36, 999);
    isamfix::writeFile(path("vr.DAT"), dat);
    bool logWritten = false;
    BTRebuildVFileBlock(path("vr"), 40, 0, nullptr, nullptr, logWritten);
    ASSERT_EQ(BTStatusCode(), 0);
    BTOpenFileBlock(fb, path("vr"), false, false, false, false, false);
    ASSERT_EQ(BTStatusCode(), 0);
    Bytes got(200);
    uint16_t len = 200;
    BTGetVariableRec(fb, 1, got.data(), len);
    EXPECT_EQ(Bytes(got.begin(), got.begin() + len), a);
    // The read before set len to 100, so the buffer size is given again.
    len = 200;
    BTGetVariableRec(fb, 4, got.data(), len);     // head, 2 continuations, then b
    EXPECT_EQ(Bytes(got.begin(), got.begin() + len), b);
    // Header, three slots and one slot make 5. The record with the broken chain is left out as a
    // whole, including its head.
    EXPECT_EQ(BTFileLen(fb), 5);
    BTCloseFileBlock(fb);
}

} // namespace
} // namespace melvok::isamtest
