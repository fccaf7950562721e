// File blocks: create, open, flush, close, erase; fixed records and the free
// list of record slots; the changes-pending byte.

#include "storage/recordfile/engine/btree_p.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace melvok {
namespace isam_internal {

namespace {

// Stops at the first failing write, which leaves that header and the later ones dirty.
bool isamBlockWriteAllHeaders(IsamFileBlock* fb)
{
    for (int k = 1; k <= fb->NrOfKeys; ++k)
        if (fb->DID[k].HeaderDirty && !writeKeyHeader(fb, k))
            return false;
    return true;
}

// Derives the key length from a stored key header (0 when it is invalid; the
// status then says why).
int isamDeriveKeyLen(const KeyHeaderDisk& h, int16_t& items)
{
    // A stored count of 0 is read as 62, the normal page capacity.
    items = h.ItemsPerPage == 0 ? int16_t(62) : h.ItemsPerPage;
    if (items > 62 || items < 1) {
        isamSetStatus(BTKeyHeaderItemsPerPage);
        return 0;
    }
    // Solves PageSize = items * (len + 9) + 6 for len, scaled by 10000 so that a fraction stays
    // visible in integers. For 1184 and 62 items: 11780000 / 62 - 90000 = 100000, a key length of
    // 10.
    const int64_t hv = (int64_t(h.PageSize) * 10000 - 60000) / items - 90000;
    // A page size of 1185 gives 100161 here; the remainder 161 shows that no whole key length
    // fits.
    if (hv % 10000 != 0) {
        isamSetStatus(BTKeyHeaderNoWholeLength);
        return 0;
    }
    // In scaled form these are the key lengths 1 to 50.
    if (hv > 500000 || hv < 10000) {
        isamSetStatus(BTKeyHeaderLengthRange);
        return 0;
    }
    return int(hv / 10000);
}

} // namespace

bool readDataHeader(IsamFileBlock* fb)
{
    DataHeaderDisk h{};
    if (!isamFileReadAt(fb->DatF, 0, &h, sizeof h))
        return false;
    // The key count and the pending byte are not taken over; BTOpenFileBlock looks at those
    // itself.
    IsamIndexDescr& d = fb->DID[0];
    d.FirstFree = h.FirstFree;
    d.NrOfFree = h.NrOfFree;
    d.NrOfSlots = h.NrOfSlots;
    d.SlotLen = h.RecLen;
    d.HeaderDirty = false;
    return true;
}

bool writeDataHeader(IsamFileBlock* fb)
{
    const IsamIndexDescr& d = fb->DID[0];
    // The last field writes ChangesPending as 0, which declares the block complete on disk. Pages
    // and key headers therefore have to be written before this.
    DataHeaderDisk h{d.FirstFree, d.NrOfFree, d.NrOfSlots, d.SlotLen, fb->NrOfKeys, 0};
    if (!isamFileWriteAt(fb->DatF, 0, &h, sizeof h))
        return false;
    fb->DID[0].HeaderDirty = false;
    fb->DID[0].HeaderWritten = true;
    return true;
}

bool readKeyHeader(IsamFileBlock* fb, int k)
{
    KeyHeaderDisk h{};
    IsamIndexDescr& d = fb->DID[k];
    // Reads at ColumnOffset, so the caller must have set that offset beforehand.
    if (!isamFileReadAt(fb->IndF, d.ColumnOffset, &h, sizeof h))
        return false;
    int16_t items = 62;
    const int keyLen = isamDeriveKeyLen(h, items);
    if (keyLen == 0)
        return false;
    if (d.KeyLen != 0 && keyLen != d.KeyLen) {
        // Another station cannot change a key's length under us.
        isamSetStatus(BTIndexMustBeRebuilt);
        return false;
    }
    // Page 0 is allowed as root for an empty index; a root beyond the highest page used, such as 6
    // with 5 pages, means the header cannot be relied on.
    if (h.NrOfSlots < 0 || h.RootPage < 0 || h.RootPage > h.NrOfSlots) {
        isamSetStatus(BTIndexMustBeRebuilt);
        return false;
    }
    // The descriptor is filled only after every check has passed, so a refused header leaves the
    // old values in place.
    d.FirstFree = h.FirstFree;
    d.NrOfFree = h.NrOfFree;
    d.NrOfSlots = h.NrOfSlots;
    d.SlotLen = h.PageSize;
    d.RootPage = h.RootPage;
    d.DupKeys = h.DupKeys ? 1 : 0;
    d.KeysInIndex = h.KeysInIndex;
    d.ItemsPerPage = items;
    d.KeyLen = uint8_t(keyLen);
    d.HeaderDirty = false;
    return true;
}

bool writeKeyHeader(IsamFileBlock* fb, int k)
{
    IsamIndexDescr& d = fb->DID[k];
    KeyHeaderDisk h{d.FirstFree, d.NrOfFree, d.NrOfSlots, d.SlotLen, d.RootPage,
                    d.DupKeys, 0, d.KeysInIndex, d.ItemsPerPage};
    if (!isamFileWriteAt(fb->IndF, d.ColumnOffset, &h, sizeof h))
        return false;
    d.HeaderDirty = false;
    d.HeaderWritten = true;
    return true;
}

// Has to run before the first change reaches the files. The 1 it writes at offset 20 makes a later
// open answer BTIndexMustBeRebuilt if the block was never flushed or closed properly. In Save mode
// the byte stays untouched, since the journal covers the change.
void markChanged(IsamFileBlock* fb)
{
    if (fb->DataBuffered)
        return;
    fb->DataBuffered = true;
    if (!fb->SaveFB) {
        const uint8_t one = 1;
        isamFileWriteAt(fb->DatF, 20, &one, 1);
    }
}

bool writeDirtyOfBlock(IsamFileBlock* fb, bool dropBuffers)
{
    // The result is kept rather than returned at once, because the buffers are to be dropped even
    // when writing them failed.
    const bool pagesOk = writeBlockPages(fb);
    if (dropBuffers)
        dropBlockBuffers(fb, 0);
    // The order matters: pages, then key headers, then the data header, which clears the pending
    // byte. A failure on the way skips the rest, so the byte stays set and the next open asks for
    // a rebuild.
    return pagesOk && isamBlockWriteAllHeaders(fb) && writeDataHeader(fb);
}

// Takes the slot deleted last, or appends one when the free list is empty. Say there are 5 slots,
// and 2 and then 4 were deleted: FirstFree is 4, slot 4 links to 2 and slot 2 to -1. The next
// record goes to slot 4, FirstFree becomes 2 and NrOfFree drops to 1.
bool addRecPrim(IsamFileBlock* fb, int32_t& ref, const void* rec)
{
    IsamIndexDescr& d = fb->DID[0];
    markChanged(fb);
    if (fb->SaveFB)
        journalHeader(fb, 0);
    int32_t slot;
    if (d.FirstFree != -1) {
        // Slot 0 holds the file header and can never be free, so 0 counts as damage just like a
        // number past the last slot.
        if (d.FirstFree <= 0 || d.FirstFree > d.NrOfSlots) {
            isamSetStatus(BTDamagedFreeList);
            return false;
        }
        int32_t link = 0;
        if (!isamFileReadAt(fb->DatF, int64_t(d.FirstFree) * d.SlotLen, &link, 4))
            return false;
        // A link is either -1 for the end or a slot from 1 to NrOfSlots. It is checked before the
        // descriptor changes, so a damaged list is reported without being moved on.
        if (link == 0 || link < -1 || link > d.NrOfSlots) {
            isamSetStatus(BTDamagedFreeList);
            return false;
        }
        slot = d.FirstFree;
        d.FirstFree = link;
        --d.NrOfFree;
        d.FromFreeList = true;
    } else {
        // Keeps the increment below from overflowing the slot number.
        if (d.NrOfSlots == INT32_MAX) {
            isamSetStatus(BTFileSystemFailure);
            return false;
        }
        slot = ++d.NrOfSlots;
        d.FromFreeList = false;
    }
    d.HeaderDirty = true;
    // The offset is computed in 64 bits, because slot 40000 with 65535-byte records already starts
    // beyond 2^31.
    if (!isamFileWriteAt(fb->DatF, int64_t(slot) * d.SlotLen, rec, size_t(d.SlotLen))) {
        // Undoes the change to the descriptor, so that a failed add neither loses a free slot nor
        // counts one that was never filled.
        if (d.FromFreeList) {
            d.FirstFree = slot;
            ++d.NrOfFree;
        } else {
            --d.NrOfSlots;
        }
        return false;
    }
    // Set only on success; after a failure the caller's ref keeps its old value.
    ref = slot;
    return true;
}

// Pushes the slot onto the free list; the file does not shrink. Deleting 2 from a full file stores
// -1 in slot 2 and sets FirstFree to 2; deleting 4 next stores 2 in slot 4 and sets FirstFree to
// 4.
bool deleteRecPrim(IsamFileBlock* fb, int32_t ref)
{
    IsamIndexDescr& d = fb->DID[0];
    // Slot 0 is refused because the link would overwrite the start of the file header.
    if (ref < 1 || ref > d.NrOfSlots) {
        isamSetStatus(BTDeleteOutsideSlots);
        return false;
    }
    markChanged(fb);
    if (fb->SaveFB)
        journalHeader(fb, 0);
    // The link is written before FirstFree moves, so a failed write leaves the list in memory as
    // it was.
    if (!isamFileWriteAt(fb->DatF, int64_t(ref) * d.SlotLen, &d.FirstFree, 4))
        return false;
    d.FirstFree = ref;
    ++d.NrOfFree;
    d.HeaderDirty = true;
    return true;
}

void isamNachLesen(IsamFileBlock* fb, void* buf, size_t len)
{
    // The hook takes a 16-bit length, so longer records are reported as 65535; a plain cast would
    // turn 65536 into 0.
    if (fb->CharConvProc)
        fb->CharConvProc(buf, uint16_t(std::min<size_t>(len, 0xFFFF)), true, fb->CCHookPtr);
}

// With a hook the result points into kopie, so the caller must keep kopie alive and unchanged
// until the write is done. Without one, kopie stays empty and rec itself comes back.
const void* isamVorSchreiben(IsamFileBlock* fb, const void* rec, size_t len, std::vector<uint8_t>& kopie)
{
    if (!fb->CharConvProc)
        return rec;
    const auto* p = static_cast<const uint8_t*>(rec);
    kopie.assign(p, p + len);
    fb->CharConvProc(kopie.data(), uint16_t(std::min<size_t>(len, 0xFFFF)), false, fb->CCHookPtr);
    return kopie.data();
}

bool getRecPrim(IsamFileBlock* fb, int32_t ref, void* buf)
{
    // Slot n starts at n * SlotLen; with 64-byte records, record 1 begins at byte 64, right after
    // the header slot. The reference is not checked against NrOfSlots here.
    const int32_t len = fb->DID[0].SlotLen;
    return isamFileReadAt(fb->DatF, int64_t(ref) * len, buf, size_t(len));
}

bool putRecPrim(IsamFileBlock* fb, int32_t ref, const void* rec)
{
    // Record 0 would overwrite the file header and with it the free list and the slot count.
    if (ref == 0) {
        isamSetStatus(BTWriteRecordZero);
        return false;
    }
    const int32_t len = fb->DID[0].SlotLen;
    return isamFileWriteAt(fb->DatF, int64_t(ref) * len, rec, size_t(len));
}

bool getRecInSpiteOfLockPrim(IsamFileBlock* fb, int32_t ref, void* buf)
{
    if (getRecPrim(fb, ref, buf))
        return true;
    // Only BTFileSystemFailure leads to the second, partial read; any other failure goes back to
    // the caller unchanged.
    if (isamStatus().StatusCode != BTFileSystemFailure)
        return false;
    // Another station's lock covers the first four bytes: read the rest.
    isamResetStatus();
    const int32_t len = fb->DID[0].SlotLen;
    if (!isamFileReadAt(fb->DatF, int64_t(ref) * len + 4, static_cast<uint8_t*>(buf) + 4,
                        size_t(len - 4))) {
        isamSetStatus(BTLockedRecordPartRead);
        return false;
    }
    // Even a good second read ends in false with this code, because it does not fill the first
    // four bytes of buf. BTGetRecInSpiteOfLock accepts the code alongside plain success.
    isamSetStatus(BTLockedRecordPartRead);
    return false;
}

bool createIndexFilePrim(const std::string& ixName, int nrOfKeys, const IsamKeyDescr* keys)
{
    IsamFile ix;
    if (!isamFileCreate(ix, ixName))
        return false;
    // Width of one row, which holds one page of each key side by side. Keys of 10 and 4 bytes take
    // 1184 + 812 = 1996 bytes, with their headers at offsets 0 and 1184.
    int64_t row = 0;
    for (int k = 0; k < nrOfKeys; ++k)
        row += pageSizeFor(keys[k].KeyLen);
    bool good = isamFileWriteZeros(ix, 0, row);
    int64_t col = 0;
    for (int k = 0; k < nrOfKeys && good; ++k) {
        const int32_t ps = pageSizeFor(keys[k].KeyLen);
        const KeyHeaderDisk kh{-1, 0, 0, ps, 0, uint8_t(keys[k].AllowDupKey ? 1 : 0), 0, 0, 62};
        good = isamFileWriteAt(ix, col, &kh, sizeof kh);
        col += ps;
    }
    // The close stands on the left of && so that it runs even after a failed write.
    good = isamFileClose(ix) && good;
    if (!good) {
        // Deleting the file sets the status itself, so the first failure is saved and put back.
        const IsamStatus keep = isamStatus();
        isamFileDelete(ixName);
        isamStatus() = keep;
    }
    return good;
}

// Failures do not stop the close: each step still runs, good remembers that one failed, and the
// block is gone at the end either way.
int32_t closeBlockPrim(IsamFileBlock* fb)
{
    IsamEngine& e = isamEngine();
    if (!isamBlockIsOpen(fb))
        return BTBlockNotOpen;
    bool good = true;
    IsamNetSupport* nsp = fb->NSP.get();
    if (nsp) {
        // Locks are released while the files are still open, since unlocking needs their
        // descriptors.
        if (!releaseAllRecLocks(fb))
            good = false;
        if ((nsp->Locked || nsp->ReadLocked) && !releaseBlockLock(fb))
            good = false;
    }
    // Applies only to a private, writable block without Save. It writes the remaining pages and
    // headers and so clears the pending byte; a private block that is never closed or flushed
    // keeps that byte set.
    if (!nsp && !fb->SaveFB && !fb->ReadOnlyFB)
        good = writeDirtyOfBlock(fb, true) && good;
    if (nsp) {
        // Gives the station number back; this has to happen before NSP, which holds the number, is
        // reset.
        if (nsp->LocalWSNr != 0 &&
            !isamUnlockRange(fb->DiaF, kStationByteTop - nsp->LocalWSNr, 1))
            good = false;
        isamFileClose(fb->DiaF);
        fb->NSP.reset();
    } else {
        isamFileClose(fb->DiaF);
    }
    // Also needed when nothing was written above: page buffers point to their block and must not
    // outlive it.
    dropBlockBuffers(fb, 0);
    if (fb->NrOfKeys > 0 && !isamFileClose(fb->IndF))
        good = false;
    if (!isamFileClose(fb->DatF))
        good = false;
    // Taken off the list before the delete, so that no dangling pointer stays in openBlocks.
    e.openBlocks.erase(std::find(e.openBlocks.begin(), e.openBlocks.end(), fb));
    fb->ValidSign = 0;
    delete fb;
    return good ? 0 : BTCloseFailed;
}

} // namespace isam_internal

using namespace isam_internal;

void BTCreateFileBlock(const std::string& name, int32_t recLen, int16_t nrOfKeys,
                       const IsamKeyDescr* keys)
{
    IsamCall call(isamNoBlock(), 0);
    if (!call.ok())
        return;
    // The header takes 21 bytes and has to fit into slot 0. The size and key count checks come
    // before the deletes below, so a call refused here leaves existing files alone.
    if (recLen < 21) { isamSetStatus(BTRecordLengthTooSmall); return; }
    if (nrOfKeys > BTMaxKeys || nrOfKeys < 0) { isamSetStatus(BTTooManyKeysCreate); return; }
    // Record lengths are passed on as 16-bit values, for instance to the conversion hook.
    if (recLen > 65535) { isamSetStatus(BTRebuildRecordTooLong); return; }
    const std::string datName = BTFileName(name, "DAT");
    const std::string ixName = BTFileName(name, "IX");
    const std::string diaName = BTFileName(name, "DIA");
    // From here on an older block of this name is gone, even if a key length is refused below.
    isamFileDelete(ixName);
    isamFileDelete(diaName);
    isamFileDelete(datName);
    // The files may not have existed, so the outcome of the deletes must not be reported as a
    // failure.
    isamResetStatus();
    for (int k = 0; k < nrOfKeys; ++k) {
        // Checked before any file exists, so a bad key leaves nothing behind.
        if (keys[k].KeyLen == 0 || keys[k].KeyLen > BTMaxKeyLen) {
            isamSetStatus(BTBadKeyLengthCreate);
            return;
        }
    }
    IsamFile dat;
    if (!isamFileCreate(dat, datName))
        return;
    const DataHeaderDisk h{-1, 0, 0, recLen, nrOfKeys, 0};
    // Fills all of slot 0, so that record 1 starts at recLen and the file has the size that
    // opening expects of a block with no records.
    bool good = isamFileWriteZeros(dat, 0, recLen) && isamFileWriteAt(dat, 0, &h, sizeof h);
    good = isamFileClose(dat) && good;
    if (!good) {
        const IsamStatus keep = isamStatus();
        isamFileDelete(datName);
        isamStatus() = keep;
        return;
    }
    if (nrOfKeys == 0)
        return;
    // Without its index the data file could not be opened, so it is removed as well and the index
    // failure is reported.
    if (!createIndexFilePrim(ixName, nrOfKeys, keys)) {
        const IsamStatus keep = isamStatus();
        isamFileDelete(datName);
        isamStatus() = keep;
    }
}

// Works in a fixed order: station file and open lock, data header, index headers, station
// registration, repair, unlocking. The caller gets the block only after all of it succeeded; every
// failure goes through fail, which undoes what was done so far.
void BTOpenFileBlock(IsamFileBlockPtr& fbOut, const std::string& name, bool readOnly,
                     bool mitMem, bool net, bool save, bool allReadOnly)
{
    fbOut = nullptr;
    IsamCall call(isamNoBlock(), 0);
    if (!call.ok())
        return;
    IsamEngine& e = isamEngine();
    // The order of these two lines matters: allReadOnly forces readOnly, and readOnly in turn
    // switches Save off.
    if (allReadOnly) readOnly = true;
    if (readOnly) save = false;
    // A request for Net has effect only when the engine was started with network support;
    // otherwise the block opens as a private one.
    const bool shared = e.netSupport && net;
    const bool sharedWriter = shared && !allReadOnly;
    const bool needDia = (net && !allReadOnly) || save;

    auto fb = std::make_unique<IsamFileBlock>();
    const std::string diaName = BTFileName(name, "DIA");
    // These record how far the open has come, and fail undoes only those steps.
    bool diaExisted = false, diaCreated = false, openLocked = false, listed = false;

    auto fail = [&](int32_t code) {
        // The cleanup calls below change the status, so the details of the failing system call are
        // saved first.
        const IsamStatus keep = isamStatus();
        // The block is freed when fb goes out of scope, so it must leave openBlocks before that.
        if (listed)
            e.openBlocks.erase(std::find(e.openBlocks.begin(), e.openBlocks.end(), fb.get()));
        dropBlockBuffers(fb.get(), 0);
        // Must come before the reset of NSP, which holds the station number.
        if (fb->NSP && fb->NSP->LocalWSNr != 0)
            isamUnlockRange(fb->DiaF, kStationByteTop - fb->NSP->LocalWSNr, 1);
        fb->NSP.reset();
        if (openLocked)
            isamUnlockRange(fb->DiaF, 3, 1);
        isamFileClose(fb->IndF);
        isamFileClose(fb->DatF);
        isamFileClose(fb->DiaF);
        // Only a station file created by this call is removed; one that was there before may hold
        // a journal or belong to other stations.
        if (diaCreated)
            ::unlink(diaName.c_str());
        isamStatus() = keep;
        // For a Net open, a file-system failure is reported as a lock not obtained.
        if (code == BTFileSystemFailure && net)
            code = BTOpenLockNotObtained;
        isamSetStatus(code);
    };

    if (isamFileOpen(fb->DiaF, diaName, readOnly, false)) {
        diaExisted = true;
    } else if (isamStatus().StatusCode != BTFileNotFound) {
        return fail(isamStatus().StatusCode);
    } else {
        isamResetStatus();
        // A missing station file is fine for a private block without Save and for blocks all
        // stations only read.
        if (needDia) {
            if (readOnly)
                return fail(BTReadOnlyStationFile);
            const uint8_t zero = 0;
            if (!isamFileCreate(fb->DiaF, diaName))
                return fail(isamStatus().StatusCode);
            diaCreated = true;
            // Leaves one zero byte in the file, which a later open recognises as fresh by its
            // size, then reopens the file for normal use.
            if (!isamFileWriteAt(fb->DiaF, 0, &zero, 1) || !isamFileClose(fb->DiaF) ||
                !isamFileOpen(fb->DiaF, diaName, false, false))
                return fail(isamStatus().StatusCode);
        }
    }
    if (sharedWriter) {
        // Byte 3 is held until registration and repair are finished, so two stations cannot both
        // set up the same station file.
        if (!isamLockRange(fb->DiaF, 3, 1, e.lockFactor))
            return fail(BTOpenLockNotObtained);
        openLocked = true;
    }

    if (!isamFileOpen(fb->DatF, BTFileName(name, "DAT"), readOnly, mitMem))
        return fail(isamStatus().StatusCode);
    DataHeaderDisk h{};
    if (!isamFileReadAt(fb->DatF, 0, &h, sizeof h))
        return fail(isamStatus().StatusCode);
    if (h.NrOfKeys > BTMaxKeys || h.NrOfKeys < 0)
        return fail(BTTooManyKeysOpen);
    if (h.RecLen < 21)
        return fail(BTRecordLengthTooSmall);
    if (h.RecLen > 65535)
        return fail(BTRebuildRecordTooLong);
    const int64_t datSize = isamFileSize(fb->DatF);
    if (datSize < 0)
        return fail(isamStatus().StatusCode);
    // A header that promises more slots than the file holds: the block was
    // cut short; a rebuild recovers the slots that are there.
    if (h.NrOfSlots < 0 || (int64_t(h.NrOfSlots) + 1) * h.RecLen > datSize ||
        h.NrOfFree < 0 || h.NrOfFree > h.NrOfSlots)
        return fail(BTIndexMustBeRebuilt);
    fb->NrOfKeys = uint8_t(h.NrOfKeys);
    // One entry more than there are keys, because entry 0 describes the data file.
    fb->DID.assign(size_t(h.NrOfKeys) + 1, IsamIndexDescr{});
    fb->DID[0].FirstFree = h.FirstFree;
    fb->DID[0].NrOfFree = h.NrOfFree;
    fb->DID[0].NrOfSlots = h.NrOfSlots;
    fb->DID[0].SlotLen = h.RecLen;
    if (fb->NrOfKeys > 0) {
        if (!isamFileOpen(fb->IndF, BTFileName(name, "IX"), readOnly, mitMem)) {
            const int32_t c = isamStatus().StatusCode;
            // Having no file handles left says nothing about the index, so that code is passed on,
            // while a missing index file becomes a call for a rebuild.
            return fail(c == BTTooManyOpenFiles || c == 10110 ? c : BTIndexMustBeRebuilt);
        }
        fb->BlockLen = 0;
        fb->MaxPages = 0;
        for (int k = 1; k <= fb->NrOfKeys; ++k) {
            // Each key's column starts where the previous one ends, and readKeyHeader needs the
            // offset already set. Page sizes 1184 and 812 give offsets 0 and 1184 and a BlockLen
            // of 1996.
            fb->DID[k].ColumnOffset = fb->BlockLen;
            if (!readKeyHeader(fb.get(), k))
                return fail(isamStatus().StatusCode);
            fb->BlockLen += fb->DID[k].SlotLen;
            fb->MaxPages = std::max(fb->MaxPages, fb->DID[k].NrOfSlots);
        }
        const int64_t ixSize = isamFileSize(fb->IndF);
        if (ixSize < 0)
            return fail(isamStatus().StatusCode);
        // Rows are shared by all keys, so the key with the most pages sets the length. With 3
        // pages and a BlockLen of 1996 the file needs 4 * 1996 = 7984 bytes, row 0 included.
        if ((int64_t(fb->MaxPages) + 1) * fb->BlockLen > ixSize)
            return fail(BTIndexMustBeRebuilt);
    }
    // The byte is still set when changes were begun and never completed by a flush or close.
    if (h.ChangesPending != 0)
        return fail(BTIndexMustBeRebuilt);
    fb->DataBuffered = false;
    fb->Serial = e.nextSerial++;
    e.openBlocks.push_back(fb.get());
    listed = true;

    // The station file: fresh, valid or in need of repair.
    const uint16_t setLen = uint16_t((fb->NrOfKeys + 1) / 8 + 1);
    bool fresh = diaCreated, repair = false;
    int64_t diaSize = 0;
    if (diaExisted) {
        diaSize = isamFileSize(fb->DiaF);
        if (diaSize < 0)
            return fail(isamStatus().StatusCode);
        // Nothing beyond the single byte written at creation, so there is nothing to replay.
        if (diaSize <= 1) {
            fresh = true;
        } else {
            int16_t tag = 0;
            bool valid = diaSize >= 3 && isamFileReadAt(fb->DiaF, 1, &tag, 2) && tag == 2000;
            // A failed read only means the file is not valid; its status must not leak into the
            // result of the open.
            isamResetStatus();
            if (valid) {
                const int64_t rest = diaSize - 3;
                const int64_t m = rest / setLen;
                // A shared block needs several whole sets, a private one exactly one. With setLen
                // 2 and a size of 15, rest is 12 and m is 6: valid when shared, a repair when
                // private.
                valid = rest % setLen == 0 && (shared ? m > 1 : m == 1);
            }
            repair = !valid;
        }
        if (readOnly && needDia && (fresh || repair))
            return fail(BTReadOnlyStationFile);
    }
    // Setting up or repairing the file would pull it away from stations already working with it,
    // so the open is refused while one is present.
    if (sharedWriter && (fresh || repair) && anyStationPresent(fb->DiaF))
        return fail(BTStationFileNeedsRepair);
    fb->ReadOnlyFB = readOnly;
    fb->SaveFB = save;
    if (shared) {
        fb->NSP = std::make_unique<IsamNetSupport>();
        IsamNetSupport& n = *fb->NSP;
        n.AllStationsReadOnly = allReadOnly;
        n.SetLen = setLen;
        if (fresh || repair || !diaExisted) {
            // The new layout has room for at least one station, plus one extra set.
            n.SupNrOfWS = uint16_t(std::max(1, isamStationCount()));
            n.DiaLenM3 = int32_t(setLen) * (n.SupNrOfWS + 1);
        } else {
            n.DiaLenM3 = int32_t(diaSize - 3);
            // The reverse of the layout above: 12 bytes in sets of 2 make 6 sets, one of them
            // extra, so 5 stations.
            n.SupNrOfWS = uint16_t(std::min<int64_t>(n.DiaLenM3 / setLen - 1, 65535));
        }
        if (!allReadOnly && !netOpen(fb.get(), allReadOnly))
            return fail(isamStatus().StatusCode);
    }
    if (repair && fb->DiaF.isOpen()) {
        if (readOnly)
            return fail(BTJournalReadOnly);
        // Replays what the station file still holds before the block is handed out; afterwards the
        // file counts as fresh.
        if (!journalReplay(fb.get(), fb->DiaF))
            return fail(isamStatus().StatusCode);
        fresh = true;
    }
    if (net && fresh && fb->NSP && !allReadOnly) {
        if (!publishChanges(fb.get(), true))
            return fail(isamStatus().StatusCode);
    }
    if (openLocked) {
        // Cleared before the attempt, so that fail does not unlock the same byte a second time.
        openLocked = false;
        if (!isamUnlockRange(fb->DiaF, 3, 1))
            return fail(BTOpenUnlockFailed);
    }
    // A station file that this kind of open does not need is closed and, if the block is writable,
    // deleted. A repair has already used its contents by then.
    if (!needDia && fb->DiaF.isOpen() && !(shared && allReadOnly)) {
        isamFileClose(fb->DiaF);
        if (diaExisted && !readOnly)
            isamFileDelete(diaName);
        isamResetStatus();
    }
    // Save mode cannot work without the file that takes its journal.
    if (save && !fb->DiaF.isOpen())
        return fail(BTFileSystemFailure);
    fb->ValidSign = kValidSign;
    fbOut = fb.release();
}

void BTCloseFileBlock(IsamFileBlockPtr& fb)
{
    IsamCall call(isamNoBlock(), 0);
    if (!call.ok())
        return;
    // Entered without a block above, because closeBlockPrim checks the pointer itself and deletes
    // the block.
    const int32_t rc = closeBlockPrim(fb);
    if (rc != 0)
        isamSetStatus(rc);
    // The pointer is cleared even when the close reported a failure, as the block no longer exists
    // then.
    if (rc != BTBlockNotOpen)
        fb = nullptr;
}

void BTFlushFileBlock(IsamFileBlockPtr fb)
{
    IsamCall call(fb, 0);
    if (!call.ok())
        return;
    // Returns with a good status, having written nothing.
    if (fb->SaveFB || fb->ReadOnlyFB)
        return;
    IsamNetSupport* nsp = fb->NSP.get();
    if (nsp) {
        // A shared block is flushed only by the station that holds the block lock.
        if (!nsp->Locked)
            return;
        // Remembered before publishChanges runs, because the flush of the station file below
        // depends on it.
        const bool buffered = fb->DataBuffered;
        if (buffered && !publishChanges(fb, false))
            return;
        if (!isamFileFlush(fb->DatF))
            return;
        if (buffered && !isamFileFlush(fb->DiaF))
            return;
    } else {
        // Pages and key headers go out before the data header, whose write clears the pending
        // byte.
        if (fb->DataBuffered && (!writeBlockPages(fb) || !isamBlockWriteAllHeaders(fb)))
            return;
        if (!writeDataHeader(fb) || !isamFileFlush(fb->DatF))
            return;
    }
    if (fb->NrOfKeys > 0 && fb->DataBuffered && !isamFileFlush(fb->IndF))
        return;
    // Reached only when all steps succeeded; the next change then sets the pending byte again
    // through markChanged.
    fb->DataBuffered = false;
}

void BTDeleteFileBlock(const std::string& name)
{
    IsamCall call(isamNoBlock(), 0);
    if (!call.ok())
        return;
    isamFileDelete(BTFileName(name, "IX"));
    isamFileDelete(BTFileName(name, "DIA"));
    // A block without keys or station file lacks these two files, so only the outcome for the data
    // file is reported.
    isamResetStatus();
    isamFileDelete(BTFileName(name, "DAT"));
}

void BTSetCharConvert(IsamFileBlockPtr fb, ProcBTCharConvert proc, void* hookPtr, bool destrWrite)
{
    IsamCall call(fb, 0);
    if (!call.ok())
        return;
    fb->CharConvProc = proc;
    fb->CCHookPtr = hookPtr;
    fb->CCDestrWrite = destrWrite;
}

void BTAddRec(IsamFileBlockPtr fb, int32_t& ref, const void* rec)
{
    IsamCall call(fb, FlagNeedLock | FlagWrites);
    if (!call.ok())
        return;
    std::vector<uint8_t> kopie;
    // From here rec may point into kopie, which therefore has to live until the record is written.
    rec = isamVorSchreiben(fb, rec, size_t(fb->DID[0].SlotLen), kopie);
    journalBegin(fb);
    const bool good = addRecPrim(fb, ref, rec);
    // Gets the outcome together with the code to report for a failed add.
    journalEnd(fb, good, BTJournalAddRec);
}

void BTGetRec(IsamFileBlockPtr fb, int32_t ref, void* buf, bool noLock)
{
    IsamCall call(fb, noLock ? 0 : FlagReadLock);
    // The hook runs only on a record that was read in full, and with the lock still held.
    if (call.ok() && getRecPrim(fb, ref, buf))
        isamNachLesen(fb, buf, size_t(fb->DID[0].SlotLen));
}

void BTGetRecInSpiteOfLock(IsamFileBlockPtr fb, int32_t ref, void* buf)
{
    IsamCall call(fb, 0);
    if (call.ok() && (getRecInSpiteOfLockPrim(fb, ref, buf) || isamStatus().StatusCode == BTLockedRecordPartRead))
        isamNachLesen(fb, buf, size_t(fb->DID[0].SlotLen));
}

void BTGetStartingLongInt(IsamFileBlockPtr fb, int32_t ref, void* buf4)
{
    IsamCall call(fb, 0);
    // Delivers the four bytes as stored; the conversion hook is not called for them.
    if (call.ok())
        isamFileReadAt(fb->DatF, int64_t(ref) * fb->DID[0].SlotLen, buf4, 4);
}

void BTPutRec(IsamFileBlockPtr fb, int32_t ref, const void* rec, bool noLock)
{
    // With noLock the caller may write without holding the block lock, but the call is still
    // marked as one that writes.
    IsamCall call(fb, noLock ? FlagWrites : (FlagNeedLock | FlagWrites));
    if (!call.ok())
        return;
    std::vector<uint8_t> kopie;
    putRecPrim(fb, ref, isamVorSchreiben(fb, rec, size_t(fb->DID[0].SlotLen), kopie));
}

void BTDeleteRec(IsamFileBlockPtr fb, int32_t ref)
{
    IsamCall call(fb, FlagNeedLock | FlagWrites);
    if (!call.ok())
        return;
    journalBegin(fb);
    const bool good = deleteRecPrim(fb, ref);
    journalEnd(fb, good, BTJournalDeleteRec);
}

// Changes nothing for a block that was not opened in memory, and leaves out the index file when
// there are no keys. The first failed view ends the loop with its status.
void BTMapFileBlock(IsamFileBlockPtr fb)
{
    IsamCall call(fb, 0);
    if (!call.ok())
        return;
    // Only a block held in memory is read through a view of its files.
    for (IsamFile* f : {&fb->DatF, &fb->IndF})
        if (f->isOpen() && f->memMode && !isamFileMap(*f))
            return;
}

int32_t BTUsedRecs(IsamFileBlockPtr fb)
{
    IsamCall call(fb, FlagReadLock);
    // With 10 slots of which 3 are free the answer is 7. A failure gives 0 as well, so only the
    // status tells it from an empty block.
    return call.ok() ? fb->DID[0].NrOfSlots - fb->DID[0].NrOfFree : 0;
}

int32_t BTFreeRecs(IsamFileBlockPtr fb)
{
    IsamCall call(fb, FlagReadLock);
    return call.ok() ? fb->DID[0].NrOfFree : 0;
}

int32_t BTFileLen(IsamFileBlockPtr fb)
{
    IsamCall call(fb, FlagReadLock);
    // Counted in slots, not bytes; the extra one is the header slot.
    return call.ok() ? fb->DID[0].NrOfSlots + 1 : 0;
}

int32_t BTDatRecordSize(IsamFileBlockPtr fb)
{
    IsamCall call(fb, 0);
    return call.ok() ? fb->DID[0].SlotLen : 0;
}

int32_t BTKeyRecordSize(IsamFileBlockPtr fb)
{
    IsamCall call(fb, 0);
    // Bytes in one index row, the page sizes of all keys added up.
    return call.ok() ? fb->BlockLen : 0;
}

int BTNrOfKeys(IsamFileBlockPtr fb)
{
    IsamCall call(fb, 0);
    return call.ok() ? fb->NrOfKeys : 0;
}

// Estimates how many records fit into space if index pages are only half full. With 64-byte
// records, a BlockLen of 1184 and 100000 bytes, each record costs 64 + 1184 / 31 = 102 bytes, and
// (100000 - 2368 - 64) / 102 gives 956.
int32_t BTMinimumDatKeys(IsamFileBlockPtr fb, int32_t space)
{
    IsamCall call(fb, 0);
    if (!call.ok())
        return 0;
    const int64_t items = fb->NrOfKeys > 0 ? fb->DID[1].ItemsPerPage : 62;
    const int64_t half = std::max<int64_t>(1, items / 2);
    const int64_t per = int64_t(fb->DID[0].SlotLen) + fb->BlockLen / half;
    const int64_t n = (int64_t(space) - 2 * int64_t(fb->BlockLen) - fb->DID[0].SlotLen) / per;
    // Too little space makes n negative, which is reported as 0.
    return int32_t(std::max<int64_t>(0, n));
}

} // namespace melvok
