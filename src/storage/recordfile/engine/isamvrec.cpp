// Variable-length records: a head section and continuation sections chained
// through record slots, written through one engine-wide work buffer.

#include "storage/recordfile/engine/btree_p.h"

#include <algorithm>
#include <cstring>

namespace melvok {
namespace isam_internal {

namespace {

// Writes the tail as continuation sections, last chunk first; start is the
// slot of the first section, 0 for an empty tail.
bool isamWriteTail(IsamFileBlock* fb, const uint8_t* tail, uint32_t t, int32_t& start)
{
    // Every section ends with a 2-byte used length at L - 6 and a 4-byte link at L - 4. A
    // continuation also gives its first byte to the value 1, so it carries L - 7 data bytes where
    // a head carries L - 6.
    const int32_t L = fb->DID[0].SlotLen;
    const uint32_t c = uint32_t(L - 7);
    start = 0;
    if (t == 0)
        return true;
    // Rounds up: with L = 64, c is 57, and a tail of 120 bytes gives (120 + 56) / 57 = 3 sections
    // of 57, 57 and 6 bytes.
    const uint32_t s = (t + c - 1) / c;
    uint8_t* w = isamEngine().vrecBuf.data();
    int32_t next = 0;
    // Going backwards means the slot of the following section is already known when a section is
    // filled, so no section has to be rewritten to set its link.
    for (uint32_t i = s; i-- > 0;) {
        const uint32_t from = c * i;
        const uint16_t len = uint16_t(std::min(c, t - from));
        std::memset(w, 0, size_t(L));
        w[0] = 1;
        std::memcpy(w + 1, tail + from, len);
        std::memcpy(w + L - 6, &len, 2);
        // The link must be copied before addRecPrim, which takes next by reference and leaves the
        // new slot in it for the following round.
        std::memcpy(w + L - 4, &next, 4);
        if (!addRecPrim(fb, next, w))
            return false;
    }
    start = next;
    return true;
}

// Leaves the finished head in the work buffer without writing it to the file; the caller must
// store it before anything else uses that buffer. The buffer must already hold SlotLen bytes.
bool isamWriteHead(IsamFileBlock* fb, const uint8_t* rec, uint32_t n, int32_t& chain)
{
    const int32_t L = fb->DID[0].SlotLen;
    const uint32_t headCap = uint32_t(L - 6);
    chain = 0;
    // The tail goes first, both because the head needs its start slot and because isamWriteTail
    // fills the same buffer. With L = 64, a record of 178 bytes keeps 58 in the head and passes on
    // 120.
    if (n > headCap && !isamWriteTail(fb, rec + headCap, n - headCap, chain))
        return false;
    uint8_t* w = isamEngine().vrecBuf.data();
    const uint16_t used = uint16_t(std::min(n, headCap));
    std::memset(w, 0, size_t(L));
    std::memcpy(w, rec, used);
    std::memcpy(w + L - 6, &used, 2);
    std::memcpy(w + L - 4, &chain, 4);
    return true;
}

int32_t isamNextLink(const uint8_t* section, int32_t L)
{
    int32_t next = 0;
    std::memcpy(&next, section + L - 4, 4);
    return next;
}

// Reads a chain into buf; the most sections a chain may have keeps a damaged
// chain from looping.
bool isamGetVarPrim(IsamFileBlock* fb, int32_t ref, uint8_t* buf, uint16_t& len, bool inSpite)
{
    const int32_t L = fb->DID[0].SlotLen;
    if (!ensureVrecBuffer(size_t(L)))
        return false;
    uint8_t* w = isamEngine().vrecBuf.data();
    // On entry len is the room in buf, on success the number of bytes delivered; the early error
    // returns leave it unchanged.
    uint32_t remaining = len, delivered = 0;
    int32_t section = ref;
    bool partial = false;
    const int64_t maxSections = std::min<int64_t>(int64_t(fb->DID[0].NrOfSlots),
                                                  (65525 - L) / std::max(1, L - 6) + 2);
    for (int64_t count = 0;; ++count) {
        if (count >= maxSections || section < 1 || section > fb->DID[0].NrOfSlots) {
            isamSetStatus(BTVarChainBad);
            return false;
        }
        const bool head = section == ref;
        // Only the head is read past a lock. Its status is cleared so the remaining sections can
        // be read, and set again after the loop: the result is then false although buf and len are
        // filled.
        if (head && inSpite) {
            if (!getRecInSpiteOfLockPrim(fb, section, w)) {
                if (isamStatus().StatusCode != BTLockedRecordPartRead)
                    return false;
                partial = true;
                isamResetStatus();
            }
        } else if (!getRecPrim(fb, section, w)) {
            return false;
        }
        uint16_t used = 0;
        std::memcpy(&used, w + L - 6, 2);
        const uint32_t cap = uint32_t(head ? L - 6 : L - 7);
        // The stored length is not relied on alone: cap keeps the copy inside the section,
        // remaining keeps it inside the caller's buffer.
        const uint32_t take = std::min<uint32_t>({used, cap, remaining});
        std::memcpy(buf + delivered, w + (head ? 0 : 1), take);
        delivered += take;
        const int32_t next = isamNextLink(w, L);
        // A full buffer ends the read as well as the end of the chain. With L = 64 and len = 100,
        // the head gives 58 bytes, the next section 42, and later sections are not read.
        if (next == 0 || take == remaining)
            break;
        remaining -= take;
        section = next;
    }
    len = uint16_t(delivered);
    if (partial)
        isamSetStatus(BTLockedRecordPartRead);
    return !partial;
}

} // namespace

// Only ever grows the buffer. Growing replaces the contents and can move them, so pointers from
// data() must be fetched afterwards.
bool ensureVrecBuffer(size_t n)
{
    auto& b = isamEngine().vrecBuf;
    if (b.size() >= n)
        return true;
    try {
        b.assign(n, 0);
    } catch (const std::bad_alloc&) {
        b.clear();
        isamSetStatus(BTNoMemoryVRecBuffer);
        return false;
    }
    return true;
}

bool addVarRecPrim(IsamFileBlock* fb, int32_t& ref, const uint8_t* rec, uint32_t n)
{
    if (!ensureVrecBuffer(size_t(fb->DID[0].SlotLen)))
        return false;
    int32_t chain = 0;
    if (!isamWriteHead(fb, rec, n, chain))
        return false;
    // The head is added last, so ref names the slot by which the whole record is later read,
    // replaced or deleted.
    return addRecPrim(fb, ref, isamEngine().vrecBuf.data());
}

// Also used by BTPutVariableRec to free just the continuations, starting from the head's old link.
// A ref of 0 is an empty chain and succeeds.
bool deleteVarRecPrim(IsamFileBlock* fb, int32_t ref)
{
    const int32_t L = fb->DID[0].SlotLen;
    int32_t section = ref;
    for (int64_t count = 0; section != 0; ++count) {
        if (count > fb->DID[0].NrOfSlots) {
            isamSetStatus(BTVarChainBad);
            return false;
        }
        int32_t next = 0;
        if (section < 1 || section > fb->DID[0].NrOfSlots) {
            isamSetStatus(BTDeleteOutsideSlots);
            return false;
        }
        // The link is fetched before its slot is deleted, as it is the only way to the next
        // section. For section 3 with L = 64 it lies at 192 + 60 = 252.
        if (!isamFileReadAt(fb->DatF, int64_t(section) * L + L - 4, &next, 4))
            return false;
        if (!deleteRecPrim(fb, section))
            return false;
        section = next;
    }
    return true;
}

} // namespace isam_internal

using namespace isam_internal;

// Sets exactly this size, even a smaller one; the record calls enlarge the buffer again through
// ensureVrecBuffer when a slot needs more. Failure is told only by the result, with no status set
// here.
bool BTSetVRecBufferSize(uint16_t size)
{
    auto& b = isamEngine().vrecBuf;
    try {
        b.assign(size, 0);
    } catch (const std::bad_alloc&) {
        b.clear();
        return false;
    }
    return true;
}

void BTReleaseVRecBuffer()
{
    auto& b = isamEngine().vrecBuf;
    b.clear();
    // clear() alone would keep the capacity allocated.
    b.shrink_to_fit();
}

void BTAddVariableRec(IsamFileBlockPtr fb, int32_t& ref, const void* rec, uint16_t len)
{
    IsamCall call(fb, FlagNeedLock | FlagWrites);
    if (!call.ok())
        return;
    // Must live until the write is done, since rec may point into it after isamVorSchreiben.
    std::vector<uint8_t> kopie;
    rec = isamVorSchreiben(fb, rec, len, kopie);
    journalBegin(fb);
    const bool good = addVarRecPrim(fb, ref, static_cast<const uint8_t*>(rec), len);
    journalEnd(fb, good, BTJournalAddRec);
}

void BTGetVariableRec(IsamFileBlockPtr fb, int32_t ref, void* buf, uint16_t& len)
{
    // Evaluated before the call is opened, so fb is tested for null and for being open before NSP
    // is touched. A ref found in LockedRecs is read without FlagReadLock.
    const bool mine = fb && isamBlockIsOpen(fb) && fb->NSP &&
                      std::find(fb->NSP->LockedRecs.begin(), fb->NSP->LockedRecs.end(), ref) !=
                          fb->NSP->LockedRecs.end();
    IsamCall call(fb, mine ? 0 : FlagReadLock);
    if (call.ok()) {
        isamGetVarPrim(fb, ref, static_cast<uint8_t*>(buf), len, false);
        if (isamStatus().StatusOK)
            isamNachLesen(fb, buf, len);
    }
}

void BTGetVariableRecInSpiteOfLock(IsamFileBlockPtr fb, int32_t ref, void* buf, uint16_t& len)
{
    IsamCall call(fb, 0);
    if (call.ok()) {
        isamGetVarPrim(fb, ref, static_cast<uint8_t*>(buf), len, true);
        // A head read past a lock counts as delivered data here, so it gets the same treatment
        // after reading as a full success.
        if (isamStatus().StatusOK || isamStatus().StatusCode == BTLockedRecordPartRead)
            isamNachLesen(fb, buf, len);
    }
}

void BTPutVariableRec(IsamFileBlockPtr fb, int32_t ref, const void* rec, uint16_t len)
{
    IsamCall call(fb, FlagNeedLock | FlagWrites);
    if (!call.ok())
        return;
    const int32_t L = fb->DID[0].SlotLen;
    if (ref < 1 || ref > fb->DID[0].NrOfSlots) {
        isamSetStatus(ref == 0 ? BTWriteRecordZero : BTDeleteOutsideSlots);
        return;
    }
    // Done before journalBegin, so a failed allocation can return without a journalEnd.
    if (!ensureVrecBuffer(size_t(L)))
        return;
    std::vector<uint8_t> kopie;
    rec = isamVorSchreiben(fb, rec, len, kopie);
    journalBegin(fb);
    bool good = false;
    int32_t chain = 0, oldNext = 0;
    // The new chain is complete before the old one is freed.
    if (isamWriteHead(fb, static_cast<const uint8_t*>(rec), len, chain) &&
        isamFileReadAt(fb->DatF, int64_t(ref) * L + L - 4, &oldNext, 4)) {
        // The head gets a copy of its own, so that it does not depend on the shared buffer staying
        // untouched while the old chain is deleted.
        std::vector<uint8_t> head(isamEngine().vrecBuf.begin(),
                                  isamEngine().vrecBuf.begin() + L);
        // Deletion starts at the old link, not at ref: the head slot is overwritten in place and
        // ref stays valid for the caller. If deleting fails, the head is not written.
        good = (oldNext == 0 || deleteVarRecPrim(fb, oldNext)) && putRecPrim(fb, ref, head.data());
    }
    journalEnd(fb, good, BTJournalAddRec);
}

void BTDeleteVariableRec(IsamFileBlockPtr fb, int32_t ref)
{
    IsamCall call(fb, FlagNeedLock | FlagWrites);
    if (!call.ok())
        return;
    journalBegin(fb);
    // Needs no work buffer, because only the links are read from the file.
    const bool good = deleteVarRecPrim(fb, ref);
    journalEnd(fb, good, BTJournalDeleteRec);
}

} // namespace melvok
