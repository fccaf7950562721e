// Shared access: station numbers, the block's write and read locks through
// the station file, change sets that tell other stations which headers to
// read again, and record locks in the data file.

#include "storage/recordfile/engine/btree_p.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace melvok {
namespace isam_internal {

namespace {

// Byte 0 and the 2-byte tag come first, then one change set of SetLen bytes per station number.
// With SetLen 2, station 4 has its slot at 3 + 4 * 2 = 11.
int64_t isamSlotOffset(const IsamNetSupport& n, int s) { return 3 + int64_t(s) * n.SetLen; }

// For a key, another station may have moved or split pages, so the current position, the search
// path and the key's buffered pages are all given up along with the old header. MaxPages only
// grows here, because it covers all keys.
bool isamReloadHeader(IsamFileBlock* fb, int i)
{
    if (i == 0)
        return readDataHeader(fb);
    if (!readKeyHeader(fb, i))
        return false;
    IsamIndexDescr& d = fb->DID[size_t(i)];
    d.PositionValid = false;
    d.PathDepth = 0;
    fb->MaxPages = std::max(fb->MaxPages, d.NrOfSlots);
    dropBlockBuffers(fb, i);
    return true;
}

bool isamReloadAll(IsamFileBlock* fb)
{
    for (int i = 0; i <= fb->NrOfKeys; ++i)
        if (!isamReloadHeader(fb, i))
            return false;
    return true;
}

// Reads again what other stations changed since this one last looked.
bool isamReload(IsamFileBlock* fb, bool forReadLock)
{
    // Called with a lock held: the whole slot area for writing, or just this station's slot for
    // reading. The usual case is cheap: if the station's own change set says nothing has changed,
    // no header is read.
    IsamNetSupport& n = *fb->NSP;
    uint8_t head[3] = {};
    const int64_t got = isamFileReadSome(fb->DiaF, 0, head, 3);
    if (got < 0)
        return false;
    int16_t tag = 0;
    std::memcpy(&tag, head + 1, 2);
    // Tag 2000 marks the file as intact. In save mode BTLockFileBlock cuts it away and
    // publishChanges puts it back at unlock, so a station that stops in between leaves a file
    // without the tag, and the next one to lock takes the repair path below.
    if (got == 3 && tag == 2000) {
        // Starts as zeros, so a slot beyond the end of the file counts as unchanged.
        std::vector<uint8_t> slot(n.SetLen, 0);
        if (isamFileReadSome(fb->DiaF, isamSlotOffset(n, n.LocalWSNr), slot.data(), slot.size()) < 0)
            return false;
        // An earlier reload broke off after its slot had been cleared, so the bits are lost and
        // everything counts as changed.
        if (n.ReloadAll) {
            std::fill(slot.begin(), slot.end(), 0xff);
            n.ReloadAll = false;
        }
        // Bits 0 to NrOfKeys stand for the headers, and bit NrOfKeys + 1 says that anything
        // changed at all. With 3 keys these are bits 0 to 3 and bit 4.
        auto bit = [&](int i) { return (slot[size_t(i / 8)] >> (i % 8)) & 1; };
        if (!bit(fb->NrOfKeys + 1))
            return true;
        // The slot is cleared before the headers are read, so a failure after this point must set
        // ReloadAll. A read-only block cannot clear its slot and reads the marked headers again at
        // each lock.
        if (!fb->ReadOnlyFB) {
            const std::vector<uint8_t> zeros(n.SetLen, 0);
            if (!isamFileWriteAt(fb->DiaF, isamSlotOffset(n, n.LocalWSNr), zeros.data(), zeros.size()))
                return false;
        }
        for (int i = 0; i <= fb->NrOfKeys; ++i) {
            if (bit(i) && !isamReloadHeader(fb, i)) {
                n.ReloadAll = true;
                return false;
            }
        }
        return true;
    }
    // Not intact: a station left a journal behind or the file is new.
    const int64_t mine = isamSlotOffset(n, n.LocalWSNr);
    // The parts of the slot area on either side of this station's own slot. With SetLen 2,
    // DiaLenM3 10 and station 2, mine is 7, before is 4 and after is 4; with the slot itself that
    // makes 10.
    const int64_t before = mine - 3;
    const int64_t after = int64_t(n.DiaLenM3) - (mine - 3) - n.SetLen;
    bool lockedBefore = false, lockedAfter = false;
    auto release = [&] {
        if (lockedBefore)
            isamUnlockRange(fb->DiaF, 3, before);
        if (lockedAfter)
            isamUnlockRange(fb->DiaF, mine + n.SetLen, after);
    };
    // Replay writes to the files, but a reader has locked only its own slot. It therefore needs
    // the rest of the area too, and fails with BTBlockLockNotObtained if another station holds any
    // part of it. A writer already has the whole area.
    if (forReadLock) {
        lockedBefore = before <= 0 || isamLockRangeOnce(fb->DiaF, 3, before);
        lockedAfter = lockedBefore && (after <= 0 || isamLockRangeOnce(fb->DiaF, mine + n.SetLen, after));
        // Until here the flags also count an empty range as locked. From now on they are true only
        // for ranges really locked, which is what release relies on.
        lockedBefore = lockedBefore && before > 0;
        lockedAfter = lockedAfter && after > 0;
        if ((before > 0 && !lockedBefore) || (after > 0 && !lockedAfter)) {
            release();
            isamSetStatus(BTBlockLockNotObtained);
            return false;
        }
    }
    bool good = journalReplay(fb, fb->DiaF) && isamReloadAll(fb);
    if (good) {
        // In save mode the write lock is about to cut the file to one byte, so change sets written
        // now would be lost. The flag makes publishChanges mark everything at unlock instead. In
        // the other cases all stations are told right away.
        if (fb->SaveFB && !forReadLock)
            n.SaveFileBlockRepaired = true;
        else
            good = publishChanges(fb, true);
    }
    release();
    return good;
}

// Publishes before unlocking, so that the next station to get the lock finds both the data and its
// change set. If publishing fails, the lock stays held and Locked stays true.
bool isamUnlockWrite(IsamFileBlock* fb)
{
    IsamNetSupport& n = *fb->NSP;
    if (!fb->ReadOnlyFB && !publishChanges(fb, false))
        return false;
    if (!isamUnlockRange(fb->DiaF, 3, n.DiaLenM3)) {
        isamSetStatus(BTBlockUnlockFailed);
        return false;
    }
    n.Locked = false;
    fb->DataBuffered = false;
    return true;
}

bool isamUnlockRead(IsamFileBlock* fb)
{
    IsamNetSupport& n = *fb->NSP;
    if (!isamUnlockRange(fb->DiaF, isamSlotOffset(n, n.LocalWSNr), n.SetLen)) {
        isamSetStatus(BTBlockUnlockFailed);
        return false;
    }
    n.ReadLocked = false;
    return true;
}

// Locks this station's slot and then catches up with the others' changes. It does not set
// ReadLocked: BTReadLockFileBlock does that for a lasting lock, while oneCallReadLock leaves the
// flag alone.
bool isamTakeReadLock(IsamFileBlock* fb)
{
    IsamNetSupport& n = *fb->NSP;
    if (!isamLockRange(fb->DiaF, isamSlotOffset(n, n.LocalWSNr), n.SetLen, 1)) {
        isamSetStatus(BTReadLockFailed);
        return false;
    }
    if (!isamReload(fb, true)) {
        // Unlocking may change the status, but the caller should see why the reload failed.
        const IsamStatus keep = isamStatus();
        isamUnlockRange(fb->DiaF, isamSlotOffset(n, n.LocalWSNr), n.SetLen);
        isamStatus() = keep;
        return false;
    }
    return true;
}

} // namespace

// Claims a free station number by locking one byte for it near kStationByteTop; the number is
// taken for as long as that byte stays locked. Without locking, or when all stations only read, no
// number is claimed.
bool netOpen(IsamFileBlock* fb, bool allReadOnly)
{
    IsamNetSupport& n = *fb->NSP;
    if (allReadOnly || isamEngine().lockMode == 0)
        return true;
    const int sup = n.SupNrOfWS;
    static std::minstd_rand rng{std::random_device{}()};
    const int r = int(rng() % unsigned(sup)) + 1;
    // Tries each number once, counting down from a random start and wrapping at 1. With sup 4 and
    // r 2 the order is 2, 1, 4, 3.
    for (int i = 0; i < sup; ++i) {
        int s = r - i;
        if (s < 1)
            s += sup;
        if (isamLockRangeOnce(fb->DiaF, kStationByteTop - s, 1)) {
            n.LocalWSNr = uint16_t(s);
            return true;
        }
    }
    isamSetStatus(BTNoFreeStation);
    return false;
}

bool anyStationPresent(IsamFile& dia)
{
    if (isamEngine().lockMode == 0)
        return false;
    constexpr int64_t start = 2147418113;
    // The range ends at byte 2147483647. Getting all of it at once shows that no one else holds a
    // byte in it, and it is given back straight away.
    if (isamLockRangeOnce(dia, start, 65535)) {
        isamUnlockRange(dia, start, 65535);
        return false;
    }
    return true;
}

// Writes out what is buffered and then adds this station's changes to the other stations' sets. In
// save mode journalEnd has already written the data, so only the sets are left to do. A failed
// data write returns before any set is touched.
bool publishChanges(IsamFileBlock* fb, bool allBits)
{
    if (fb->ReadOnlyFB)
        return true;
    IsamNetSupport& n = *fb->NSP;
    std::vector<uint8_t> set(n.SetLen, 0);
    bool all = allBits || fb->SaveFB || n.SaveFileBlockRepaired;
    n.SaveFileBlockRepaired = false;
    if (!all) {
        // Nothing was changed under this lock, so the station file needs no write.
        if (!fb->DataBuffered)
            return true;
        auto setBit = [&](int i) { set[size_t(i / 8)] |= uint8_t(1u << (i % 8)); };
        setBit(fb->NrOfKeys + 1);
        // HeaderWritten covers headers that already went to disk under this lock and are no longer
        // dirty; the other stations still have to read those.
        for (int i = 0; i <= fb->NrOfKeys; ++i)
            if (fb->DID[size_t(i)].HeaderDirty || fb->DID[size_t(i)].HeaderWritten)
                setBit(i);
    }
    if (!fb->SaveFB && fb->DataBuffered) {
        if (!writeBlockPages(fb))
            return false;
        for (int k = 1; k <= fb->NrOfKeys; ++k)
            if (fb->DID[size_t(k)].HeaderDirty && !writeKeyHeader(fb, k))
                return false;
        const IsamIndexDescr& d0 = fb->DID[0];
        if (!d0.HeaderDirty && !d0.HeaderWritten) {
            const uint8_t zero = 0;
            if (!isamFileWriteAt(fb->DatF, 20, &zero, 1))
                return false;
        } else if (!writeDataHeader(fb)) {
            return false;
        }
    }
    fb->DID[0].HeaderDirty = false;
    if (all)
        std::fill(set.begin(), set.end(), 0xff);
    const int stationen = n.SupNrOfWS + 1;
    // As many whole slots per write as fit in 513 bytes, but at least one. With SetLen 2 that is
    // 256 slots.
    const int chunk = std::max(1, 513 / int(n.SetLen));
    std::vector<uint8_t> buf;
    for (int first = 0; first < stationen; first += chunk) {
        const int count = std::min(chunk, stationen - first);
        buf.assign(size_t(count) * n.SetLen, 0);
        const int64_t off = isamSlotOffset(n, first);
        // The old sets are needed only for merging. When all bits are set, the other stations'
        // slots become 0xff whatever they held.
        if (!all && isamFileReadSome(fb->DiaF, off, buf.data(), buf.size()) < 0)
            return false;
        for (int s = first; s < first + count; ++s) {
            uint8_t* slot = buf.data() + size_t(s - first) * n.SetLen;
            if (s == 0)
                continue;
            // This station knows its own changes, so its slot is cleared. The others are merged
            // with OR, since they may still hold bits from earlier writers that their station has
            // not read yet.
            if (s == n.LocalWSNr)
                std::memset(slot, 0, n.SetLen);
            else
                for (size_t b = 0; b < n.SetLen; ++b)
                    slot[b] |= set[b];
        }
        // The first chunk also carries byte 0 and the tag, which marks the file as intact again
        // after a repair or a save-mode lock.
        if (first == 0) {
            std::vector<uint8_t> withHead(3 + buf.size());
            const int16_t tag = 2000;
            std::memcpy(withHead.data() + 1, &tag, 2);
            std::memcpy(withHead.data() + 3, buf.data(), buf.size());
            if (!isamFileWriteAt(fb->DiaF, 0, withHead.data(), withHead.size()))
                return false;
        } else if (!isamFileWriteAt(fb->DiaF, off, buf.data(), buf.size())) {
            return false;
        }
    }
    return true;
}

// A read lock for the length of one call, paired with oneCallReadUnlock. Neither touches
// ReadLocked, and the unlock reports failure only through its result.
bool oneCallReadLock(IsamFileBlock* fb) { return isamTakeReadLock(fb); }

bool oneCallReadUnlock(IsamFileBlock* fb)
{
    IsamNetSupport& n = *fb->NSP;
    return isamUnlockRange(fb->DiaF, isamSlotOffset(n, n.LocalWSNr), n.SetLen);
}

// Takes each entry off the list before unlocking it, so on failure the failing record is no longer
// listed while those not yet reached still are. A record lock covers four bytes at the record's
// offset.
bool releaseAllRecLocks(IsamFileBlock* fb)
{
    IsamNetSupport& n = *fb->NSP;
    const int64_t len = fb->DID[0].SlotLen;
    while (!n.LockedRecs.empty()) {
        const int32_t ref = n.LockedRecs.front();
        n.LockedRecs.front() = n.LockedRecs.back();
        n.LockedRecs.pop_back();
        if (!isamUnlockRange(fb->DatF, int64_t(ref) * len, 4))
            return false;
    }
    return true;
}

// At most one of the two flags is set, because each lock function gives up the other kind of lock
// first.
bool releaseBlockLock(IsamFileBlock* fb)
{
    IsamNetSupport& n = *fb->NSP;
    if (n.Locked)
        return isamUnlockWrite(fb);
    if (n.ReadLocked)
        return isamUnlockRead(fb);
    return true;
}

} // namespace isam_internal

using namespace isam_internal;

// Locks the slots of all stations at once, so it waits on any station's read lock, and that
// station's reads wait on it. A read lock of this block is released first. Another station may
// write in that gap, which the reload after locking picks up. Does nothing if the write lock is
// already held.
void BTLockFileBlock(IsamFileBlockPtr fb)
{
    IsamCall call(fb, 0);
    if (!call.ok() || !fb->NSP || fb->NSP->AllStationsReadOnly || fb->NSP->Locked)
        return;
    IsamNetSupport& n = *fb->NSP;
    if (n.ReadLocked && !isamUnlockRead(fb))
        return;
    if (!isamLockRange(fb->DiaF, 3, n.DiaLenM3, isamEngine().lockFactor)) {
        isamSetStatus(BTBlockLockNotObtained);
        return;
    }
    if (!isamReload(fb, false)) {
        const IsamStatus keep = isamStatus();
        isamUnlockRange(fb->DiaF, 3, n.DiaLenM3);
        isamStatus() = keep;
        return;
    }
    // Save mode uses the file from offset 1 as its journal, so tag and change sets are dropped.
    // This station's set has just been read, and at unlock publishChanges marks everything for the
    // others.
    if (fb->SaveFB && !journalCut(fb))
        return;
    n.Locked = true;
    // From here the flags record headers written under this lock only, which is how publishChanges
    // uses them.
    for (auto& d : fb->DID)
        d.HeaderWritten = false;
}

// Going from a write lock to a read lock publishes the changes first; if that fails, the write
// lock is kept.
void BTReadLockFileBlock(IsamFileBlockPtr fb)
{
    IsamCall call(fb, 0);
    if (!call.ok() || !fb->NSP || fb->NSP->AllStationsReadOnly || fb->NSP->ReadLocked)
        return;
    IsamNetSupport& n = *fb->NSP;
    if (n.Locked && !isamUnlockWrite(fb))
        return;
    if (isamTakeReadLock(fb))
        n.ReadLocked = true;
}

void BTUnLockFileBlock(IsamFileBlockPtr fb)
{
    IsamCall call(fb, 0);
    if (call.ok() && fb->NSP)
        releaseBlockLock(fb);
}

// Tells only about a lock held through this block, not about locks of other stations.
bool BTFileBlockIsLocked(IsamFileBlockPtr fb)
{
    IsamCall call(fb, 0);
    return call.ok() && fb->NSP && fb->NSP->Locked;
}

bool BTFileBlockIsReadLocked(IsamFileBlockPtr fb)
{
    IsamCall call(fb, 0);
    return call.ok() && fb->NSP && fb->NSP->ReadLocked;
}

// Locking a listed record again succeeds without a second system lock, so one BTUnLockRec is
// enough to free it. The entry is taken back off the list if the lock fails.
void BTLockRec(IsamFileBlockPtr fb, int32_t ref)
{
    IsamCall call(fb, 0);
    if (!call.ok() || !fb->NSP || fb->NSP->AllStationsReadOnly)
        return;
    auto& list = fb->NSP->LockedRecs;
    if (std::find(list.begin(), list.end(), ref) != list.end())
        return;
    list.push_back(ref);
    if (!isamLockRange(fb->DatF, int64_t(ref) * fb->DID[0].SlotLen, 4, 1)) {
        list.pop_back();
        isamSetStatus(BTRecordLocked);
    }
}

// A record that is not listed is ignored without an error. The last entry fills the gap, so the
// list keeps no order, and the entry is gone even when the unlock fails.
void BTUnLockRec(IsamFileBlockPtr fb, int32_t ref)
{
    IsamCall call(fb, 0);
    if (!call.ok() || !fb->NSP)
        return;
    auto& list = fb->NSP->LockedRecs;
    auto it = std::find(list.begin(), list.end(), ref);
    if (it == list.end())
        return;
    *it = list.back();
    list.pop_back();
    if (!isamUnlockRange(fb->DatF, int64_t(ref) * fb->DID[0].SlotLen, 4))
        isamSetStatus(BTRecUnlockFailed);
}

void BTUnLockAllRecs(IsamFileBlockPtr fb)
{
    IsamCall call(fb, 0);
    if (call.ok() && fb->NSP && !releaseAllRecLocks(fb))
        isamSetStatus(BTRecUnlockFailed);
}

// Looks in this block's own list only; a record locked by another station gives false.
bool BTRecIsLocked(IsamFileBlockPtr fb, int32_t ref)
{
    IsamCall call(fb, 0);
    if (!call.ok() || !fb->NSP)
        return false;
    const auto& list = fb->NSP->LockedRecs;
    return std::find(list.begin(), list.end(), ref) != list.end();
}

bool BTAnyRecIsLocked(IsamFileBlockPtr fb)
{
    IsamCall call(fb, 0);
    return call.ok() && fb->NSP && !fb->NSP->LockedRecs.empty();
}

// Returns 0 when the call is refused or the block has no network support.
int BTGetInternalDialogID(IsamFileBlockPtr fb)
{
    IsamCall call(fb, 0);
    return call.ok() && fb->NSP ? fb->NSP->LocalWSNr : 0;
}

} // namespace melvok
