// The before-image journal of save mode, kept in the station file: each
// operation that changes records or keys journals every page and header
// before its first change; on success the journal is forced to disk, the
// changes written and the journal cut back; on failure it is replayed.

#include "storage/recordfile/engine/btree_p.h"

#include <cstring>

namespace melvok::isam_internal {

namespace {

constexpr int16_t kJournalHeaderTag = 1000;
constexpr int16_t kJournalEndTag = 2000;

// Appends at the end of the station file, but not before offset 1: for an empty file the size 0
// becomes 1. Byte 0 thus stays outside the journal, and journalReplay starts reading at offset 1
// to match.
bool isamJournalAppend(IsamFileBlock* fb, const std::vector<uint8_t>& bytes)
{
    const int64_t size = isamFileSize(fb->DiaF);
    if (size < 0)
        return false;
    return isamFileWriteAt(fb->DiaF, size < 1 ? 1 : size, bytes.data(), bytes.size());
}

// Copies the object's raw bytes in memory order. An array argument such as raw[28] goes in whole,
// because T is deduced as the array type.
template <class T>
void isamPut(std::vector<uint8_t>& v, const T& x)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&x);
    v.insert(v.end(), p, p + sizeof x);
}

} // namespace

// Starts a journaled operation in save mode and does nothing otherwise. The flags are reset here,
// so each operation journals a header afresh: entry 0 is the data file, entries 1 to NrOfKeys the
// keys.
void journalBegin(IsamFileBlock* fb)
{
    if (!fb->SaveFB)
        return;
    fb->JournalActive = true;
    fb->HeaderJournaled.assign(size_t(fb->NrOfKeys) + 1, false);
}

// Must run before the descriptor changes, since the image is built from the values in DID and not
// read from disk. Later calls in the same operation return at once, so the oldest state is the one
// kept. A record takes 36 bytes: tag 2, descr 2, header 28, link 4.
void journalHeader(IsamFileBlock* fb, int descr)
{
    if (!fb->SaveFB || !fb->JournalActive || fb->HeaderJournaled[size_t(descr)])
        return;
    fb->HeaderJournaled[size_t(descr)] = true;
    const IsamIndexDescr& d = fb->DID[size_t(descr)];
    std::vector<uint8_t> v;
    isamPut(v, kJournalHeaderTag);
    isamPut(v, int16_t(descr));
    uint8_t raw[28] = {};
    // The link is the first four bytes of the slot at the head of the free chain, which are
    // overwritten when that slot is reused. The value -2 stands for "no link saved", and replay
    // then leaves the slot alone.
    int32_t link = -2;
    if (descr == 0) {
        const DataHeaderDisk h{d.FirstFree, d.NrOfFree, d.NrOfSlots, d.SlotLen, fb->NrOfKeys, 0};
        std::memcpy(raw, &h, sizeof h);
        if (d.FirstFree > 0)
            isamFileReadAt(fb->DatF, int64_t(d.FirstFree) * d.SlotLen, &link, 4);
    } else {
        const KeyHeaderDisk h{d.FirstFree, d.NrOfFree, d.NrOfSlots, d.SlotLen, d.RootPage,
                              d.DupKeys, 0, d.KeysInIndex, d.ItemsPerPage};
        std::memcpy(raw, &h, sizeof h);
        // Block 0 of the index file holds the key headers and block n the pages numbered n. Each
        // key has its own column at ColumnOffset within a block, hence the offset FirstFree *
        // BlockLen + ColumnOffset.
        if (d.FirstFree > 0)
            isamFileReadAt(fb->IndF, int64_t(d.FirstFree) * fb->BlockLen + d.ColumnOffset, &link, 4);
    }
    isamPut(v, raw);
    isamPut(v, link);
    isamJournalAppend(fb, v);
}

// Saves the page as it is in the buffer, so it has to be called before the first change. The
// journaled flag is set here but not tested; that is left to the caller. With KeyLen 10 and 3
// items the record has 6 + 3 * 19 + 8 = 71 bytes.
void journalPage(IsamFileBlock* fb, IsamPageBuf& b)
{
    b.journaled = true;
    if (b.pg.Count < 1)
        return;     // an empty page is only ever a new one
    const IsamIndexDescr& d = fb->DID[b.keyNr];
    std::vector<uint8_t> v;
    // The item count doubles as the record's tag: replay takes 1 to BTItemsPerPage as a page, and
    // the header and end tags lie outside that range.
    isamPut(v, int16_t(b.pg.Count));
    isamPut(v, int16_t(b.keyNr));
    isamPut(v, int16_t(0));
    for (int i = 0; i < b.pg.Count; ++i) {
        isamPut(v, b.pg.Items[i].Ref);
        isamPut(v, b.pg.Items[i].Child);
        v.insert(v.end(), b.pg.Items[i].Key, b.pg.Items[i].Key + d.KeyLen + 1);
    }
    isamPut(v, b.page);
    isamPut(v, b.pg.Left);
    isamJournalAppend(fb, v);
}

// Leaves only byte 0, which means an empty journal. With network support the flush is skipped.
bool journalCut(IsamFileBlock* fb)
{
    if (!isamFileTruncate(fb->DiaF, 1))
        return false;
    return fb->NSP ? true : isamFileFlush(fb->DiaF);
}

// Closes the operation that journalBegin opened. On success the changes go to disk; on failure the
// old pages and headers are written back and failCode becomes the status.
void journalEnd(IsamFileBlock* fb, bool success, int32_t failCode)
{
    if (!fb->SaveFB || !fb->JournalActive)
        return;
    fb->JournalActive = false;
    if (success) {
        // The order matters: the before-images must be on disk before any page is overwritten, and
        // the journal may be cut only after index and data are flushed. If a step fails, the rest
        // is skipped and the journal stays in place for a later replay.
        bool good = isamFileFlush(fb->DiaF) && writeBlockPages(fb);
        for (int k = 1; good && k <= fb->NrOfKeys; ++k)
            if (fb->DID[k].HeaderDirty)
                good = writeKeyHeader(fb, k);
        good = good && writeDataHeader(fb);
        if (good && fb->NrOfKeys > 0)
            good = isamFileFlush(fb->IndF);
        good = good && isamFileFlush(fb->DatF);
        if (good)
            journalCut(fb);
        // The next operation has to journal these pages again, so their flags must not outlive
        // this one.
        for (auto& b : isamEngine().bufs)
            if (b.fb == fb)
                b.journaled = false;
        return;
    }
    // Replay can change the status, so the original one is kept. It is put back when replay fails
    // without setting an error itself; an error raised by replay takes precedence.
    const IsamStatus failed = isamStatus();
    dropBlockBuffers(fb, 0);
    if (journalReplay(fb, fb->DiaF)) {
        isamSetStatus(failCode);
    } else if (isamStatus().StatusOK) {
        isamStatus() = failed;
    }
}

// Writes the saved images back in file order and cuts the journal last. Since that cut comes at
// the very end, an interrupted replay can simply be run again from the start. An incomplete or
// implausible record ends it with BTDamagedJournal, and the journal is then left uncut.
bool journalReplay(IsamFileBlock* fb, IsamFile& dia)
{
    if (fb->ReadOnlyFB) {
        isamSetStatus(BTJournalReadOnly);
        return false;
    }
    const int64_t size = isamFileSize(dia);
    if (size < 0)
        return false;
    std::vector<uint8_t> j(static_cast<size_t>(size));
    if (size > 0 && !isamFileReadAt(dia, 0, j.data(), j.size()))
        return false;
    auto damaged = [] { isamSetStatus(BTDamagedJournal); return false; };
    size_t off = 1;
    // Copies n bytes and moves on, or returns false without moving when fewer than n are left.
    auto take = [&](void* dst, size_t n) {
        if (off + n > j.size())
            return false;
        std::memcpy(dst, j.data() + off, n);
        off += n;
        return true;
    };
    while (off < j.size()) {
        int16_t tag = 0;
        if (!take(&tag, 2))
            return damaged();
        // publishChanges writes this same value at offset 1 ahead of the change sets, so a file
        // that holds those ends the loop at once and they are not read as journal records.
        if (tag == kJournalEndTag)
            break;
        if (tag == kJournalHeaderTag) {
            int16_t descr = 0;
            uint8_t raw[28];
            int32_t link = 0;
            if (!take(&descr, 2) || !take(raw, 28) || !take(&link, 4))
                return damaged();
            if (descr < 0 || descr > fb->NrOfKeys)
                return damaged();
            if (descr == 0) {
                raw[20] = 0;
                // The header goes to disk first and is then read back, so that DID agrees with the
                // file and d.FirstFree is the old chain head by the time the link is written. Only
                // 21 of the 28 bytes belong to the data header: five 4-byte fields and one byte.
                if (!isamFileWriteAt(fb->DatF, 0, raw, 21) || !readDataHeader(fb))
                    return false;
                const IsamIndexDescr& d = fb->DID[0];
                if (link != -2 && d.FirstFree > 0 && d.FirstFree <= d.NrOfSlots &&
                    !isamFileWriteAt(fb->DatF, int64_t(d.FirstFree) * d.SlotLen, &link, 4))
                    return false;
            } else {
                KeyHeaderDisk h{};
                std::memcpy(&h, raw, sizeof h);
                IsamIndexDescr& d = fb->DID[size_t(descr)];
                // A page size other than the open index uses, or a page count outside 0 to
                // MaxPages, cannot belong to this file block.
                if (h.PageSize != d.SlotLen || h.NrOfSlots < 0 || h.NrOfSlots > fb->MaxPages)
                    return damaged();
                if (!isamFileWriteAt(fb->IndF, d.ColumnOffset, raw, 28) || !readKeyHeader(fb, descr))
                    return false;
                if (link != -2 && d.FirstFree > 0 && d.FirstFree <= d.NrOfSlots &&
                    !isamFileWriteAt(fb->IndF, int64_t(d.FirstFree) * fb->BlockLen + d.ColumnOffset,
                                     &link, 4))
                    return false;
            }
            continue;
        }
        if (tag < 1 || tag > BTItemsPerPage)
            return damaged();
        int16_t keyNr = 0, unused = 0;
        if (!take(&keyNr, 2) || !take(&unused, 2) || keyNr < 1 || keyNr > fb->NrOfKeys)
            return damaged();
        const IsamIndexDescr& d = fb->DID[size_t(keyNr)];
        // Each item is a 4-byte Ref, a 4-byte Child and KeyLen + 1 key bytes, as journalPage wrote
        // them.
        const size_t itemLen = size_t(d.KeyLen) + 9;
        std::vector<uint8_t> page(6 + size_t(tag) * itemLen);
        if (!take(page.data() + 6, size_t(tag) * itemLen))
            return damaged();
        int32_t pageNr = 0, left = 0;
        if (!take(&pageNr, 4) || !take(&left, 4) || pageNr < 1 || pageNr > fb->MaxPages)
            return damaged();
        // On disk the count and the left link stand together in front of the items, while the
        // journal has the link at the end. The 6 bytes kept free in page are filled in now.
        const PageHeadDisk head{tag, left};
        std::memcpy(page.data(), &head, 6);
        if (!isamFileWriteAt(fb->IndF, int64_t(pageNr) * fb->BlockLen + d.ColumnOffset,
                             page.data(), page.size()))
            return false;
    }
    // Buffered pages may still hold the undone changes, so they must be dropped or they would hide
    // the restored ones.
    dropBlockBuffers(fb, 0);
    const uint8_t zero = 0;
    return isamFileWriteAt(dia, 0, &zero, 1) && isamFileTruncate(dia, 1) && isamFileFlush(dia);
}

} // namespace melvok::isam_internal
