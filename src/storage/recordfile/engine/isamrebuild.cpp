// Rebuild and reindex: the live records are copied into a fresh data file
// (the old one waits as "SAV" until the copy is complete), then every key is
// built anew from the records. Keys that an index without duplicates already
// holds are logged to "MSG" and their records deleted.

#include "storage/recordfile/engine/btree_p.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace melvok {
namespace isam_internal {

namespace {

// The largest record length that still fits the uint16_t handed to the key builder and the
// progress callback.
constexpr int32_t kIsamMaxFixedLen = 65535;
constexpr int32_t kIsamMaxVarLen = 65520;

// Consecutive slots of a file, read forward in windows of about 32 KB.
class IsamSlotReader {
public:
    // The window holds as many whole slots as fit in 32768 bytes, but at least one: 327 slots for
    // length 100, a single one for length 65535. The length must be greater than zero.
    IsamSlotReader(IsamFile& f, int32_t len) : m_f(f), m_len(len)
    {
        m_slots = std::max<int64_t>(1, 32768 / len);
    }
    // Reads slot s; false with 10070 past the end of the file.
    bool read(int64_t s, uint8_t* out)
    {
        // Refills the window starting at s whenever s lies outside it, so reading forward costs
        // one file read per window.
        if (s < m_first || s >= m_first + m_count) {
            m_first = s;
            m_buf.resize(size_t(m_slots * m_len));
            const int64_t got = isamFileReadSome(m_f, s * m_len, m_buf.data(), m_buf.size());
            if (got < 0)
                return false;
            // A partial slot at the end of the file is not counted, so it reads as past the end.
            m_count = got / m_len;
            if (m_count == 0) {
                isamSetStatus(BTShortRead);
                return false;
            }
        }
        std::memcpy(out, m_buf.data() + (s - m_first) * m_len, size_t(m_len));
        return true;
    }
    // Keeps the buffered copy in step after a record was deleted in the file, as isamLive then
    // rejects the slot. Slots outside the window need nothing, since read fetches them anew.
    void markDeleted(int64_t s)
    {
        if (s >= m_first && s < m_first + m_count)
            m_buf[size_t((s - m_first) * m_len)] = 1;
    }

private:
    IsamFile& m_f;
    int32_t m_len;
    int64_t m_slots;
    int64_t m_first = 0;
    int64_t m_count = 0;
    std::vector<uint8_t> m_buf;
};

// A live record starts with four zero bytes. Free slots hold a nonzero link there and continuation
// sections start with 1, so this test skips both.
bool isamLive(const uint8_t* slot) { return slot[0] == 0 && slot[1] == 0 && slot[2] == 0 && slot[3] == 0; }

// Reads the chain whose head is slot `head` of a variable file. 1 read,
// 0 a broken chain (skipped), -1 failure.
int isamReadChain(IsamSlotReader& rd, IsamFile& f, int32_t L, int64_t head, int64_t nrSlots,
                  std::vector<uint8_t>& rec, std::vector<uint8_t>& section)
{
    rec.clear();
    // An upper limit that ends a chain running in a circle. The head section holds L - 6 bytes and
    // each later one L - 7; for L 100 the limit is 65425 / 94 + 2 = 698 sections.
    const int64_t maxSections = (65525 - L) / (L - 6) + 2;
    int64_t s = head;
    for (int64_t count = 0; s != 0; ++count) {
        if (count >= maxSections || s < 1 || s > nrSlots)
            return 0;
        bool ok;
        // Only the head goes through the window. Later sections can lie anywhere, and fetching
        // them through rd would move the window away from the caller's forward scan.
        if (count == 0) {
            ok = rd.read(s, section.data());
        } else {
            ok = isamFileReadAt(f, s * L, section.data(), size_t(L));
        }
        if (!ok) {
            // A later section that cannot be read in full means a broken chain, not a failed file,
            // so the status is cleared and the record skipped.
            if (isamStatus().StatusCode == BTShortRead && count > 0) {
                isamResetStatus();
                return 0;
            }
            return -1;
        }
        uint16_t used = 0;
        // The last six bytes of a section are its used length and the number of the next slot, 0
        // at the end. A continuation section has a 1 in front of its data, which costs it one byte
        // of room.
        std::memcpy(&used, section.data() + L - 6, 2);
        const bool first = count == 0;
        const uint32_t cap = uint32_t(first ? L - 6 : L - 7);
        if (!first && section[0] != 1)
            return 0;
        // A length larger than the section can hold is cut down, so the copy stays within the
        // buffer.
        used = uint16_t(std::min<uint32_t>(used, cap));
        if (rec.size() + used > size_t(kIsamMaxFixedLen))
            return 0;
        rec.insert(rec.end(), section.begin() + (first ? 0 : 1),
                   section.begin() + (first ? 0 : 1) + used);
        int32_t next = 0;
        std::memcpy(&next, section.data() + L - 4, 4);
        s = next;
    }
    return rec.empty() ? 0 : 1;
}

// Without a callback the work just goes on. A callback that returns false stops the rebuild with
// BTRebuildStopped.
bool isamProgress(int keyNr, int32_t read, int32_t done, const std::vector<uint8_t>& rec)
{
    const auto& p = isamEngine().progress;
    if (!p)
        return true;
    if (!p(keyNr, read, done, uint16_t(std::min<size_t>(rec.size(), 65535)), rec.data())) {
        isamSetStatus(BTRebuildStopped);
        return false;
    }
    return true;
}

// Renames DAT to SAV, copies the live records into a new DAT and deletes SAV at the end. Until
// that delete the old data stays on disk, and failures after the rename go through restore. Slot 0
// has to hold the 21-byte header, hence the lower limit for L.
bool isamReorganise(const std::string& name, int32_t L, bool variable)
{
    const int32_t limit = variable ? kIsamMaxVarLen : kIsamMaxFixedLen;
    if (L > limit || L < 21) {
        isamSetStatus(L < 21 ? BTRecordLengthTooSmall : BTRebuildRecordTooLong);
        return false;
    }
    const std::string dat = BTFileName(name, "DAT");
    const std::string sav = BTFileName(name, "SAV");
    const bool datExists = isamFileExists(dat);
    const bool savExists = isamFileExists(sav);
    // With both files present it is not clear which one holds the full data, and renaming could
    // overwrite one of them.
    if (datExists && savExists) {
        isamSetStatus(BTRebuildDatAndSavExist);
        return false;
    }
    bool fromOldSav = false;
    if (!isamFileRename(dat, sav)) {
        const int32_t code = isamStatus().StatusCode;
        if (code == BTFileSystemFailure) {
            isamSetStatus(BTOneCallReadLockFailed);
            return false;
        }
        // There is no DAT but a SAV from an earlier run that did not finish, so that file becomes
        // the source.
        if (savExists) {
            fromOldSav = true;
            isamResetStatus();
        } else if (name.find(';') != std::string::npos &&
                   name.find(';', name.find(';') + 1) != std::string::npos && datExists) {
            // For a name with two or more semicolons, a failed rename is replaced by copying and
            // deleting.
            isamResetStatus();
            if (!isamFileCopy(dat, sav) || !isamFileDelete(dat)) {
                isamSetStatus(BTRebuildNotRenamed);
                return false;
            }
        } else {
            isamSetStatus(BTRebuildNotRenamed);
            return false;
        }
    }
    IsamFile oldF, newF;
    // Undoes the attempt: the partial DAT is removed and SAV gets its old name back, by copying if
    // renaming fails. A SAV that was already there at the start stays as it is, so the next run
    // can pick it up. The status that led here is kept, and the result is false so callers can
    // return it directly.
    auto restore = [&](void) {
        const IsamStatus keep = isamStatus();
        isamFileClose(oldF);
        isamFileClose(newF);
        ::remove(dat.c_str());
        if (!fromOldSav && !isamFileRename(sav, dat))
            if (isamFileCopy(sav, dat))
                isamFileDelete(sav);
        isamStatus() = keep;
        return false;
    };
    if (!isamFileOpen(oldF, sav, false, false) || !isamFileCreate(newF, dat))
        return restore();
    DataHeaderDisk oldHead{};
    if (!isamFileReadAt(oldF, 0, &oldHead, sizeof oldHead))
        return restore();
    // The new file: header slot, then the kept records one after the other.
    std::vector<uint8_t> slot(size_t(L), 0), section(size_t(L), 0);
    int64_t written = 0;
    int32_t read = 0;
    std::vector<uint8_t> out;
    out.reserve(65536);
    // out holds the last slots counted in written, so its first slot has the number written + 1
    // less the slots in out. With L 100 the first flush comes at 656 slots and goes to (656 + 1 -
    // 656) * 100 = 100, right behind the header slot.
    auto flushOut = [&] {
        if (out.empty())
            return true;
        const bool good = isamFileWriteAt(newF, (written + 1 - int64_t(out.size() / size_t(L))) * L,
                                          out.data(), out.size());
        out.clear();
        return good;
    };
    auto appendSlot = [&](const uint8_t* data) {
        out.insert(out.end(), data, data + L);
        ++written;
        return out.size() < 65536 || flushOut();
    };
    // Reserves the header slot with zeros; the real header follows only when all records are
    // written and the count is known.
    if (!isamFileWriteZeros(newF, 0, L))
        return restore();
    IsamSlotReader rd(oldF, L);
    const int64_t oldSize = isamFileSize(oldF);
    if (oldSize < 0)
        return restore();
    // One less than the slots in the file, because slot 0 is the header. Chain links may go up to
    // this number.
    const int64_t nrSlots = oldSize / L - 1;
    std::vector<uint8_t> rec;
    for (int64_t s = 1;; ++s) {
        // The loop has no count of its own: the short read at the end of the file is its normal
        // exit, so that status is cleared.
        if (!rd.read(s, slot.data())) {
            if (isamStatus().StatusCode == BTShortRead) {
                isamResetStatus();
                break;
            }
            return restore();
        }
        if (!isamLive(slot.data()))
            continue;
        if (!variable) {
            ++read;
            rec.assign(slot.begin(), slot.end());
            if (!appendSlot(slot.data()))
                return restore();
        } else {
            const int rc = isamReadChain(rd, oldF, L, s, nrSlots, rec, section);
            if (rc < 0)
                return restore();
            // A broken chain is left out of the new file and not counted as read.
            if (rc == 0)
                continue;
            ++read;
            // Sections numbered consecutively, head first.
            const uint32_t n = uint32_t(rec.size());
            uint32_t done = 0;
            // Splits the record afresh. With L 100 and 200 bytes the sections hold 94, 93 and 13
            // bytes.
            for (bool head = true; head || done < n; head = false) {
                const uint32_t cap = uint32_t(head ? L - 6 : L - 7);
                const uint16_t used = uint16_t(std::min(cap, n - done));
                std::fill(section.begin(), section.end(), 0);
                if (!head)
                    section[0] = 1;
                std::memcpy(section.data() + (head ? 0 : 1), rec.data() + done, used);
                done += used;
                // This section becomes slot written + 1, so its successor will be written + 2. The
                // chain is thus in consecutive slots and ends with 0.
                const int32_t next = done < n ? int32_t(written + 2) : 0;
                std::memcpy(section.data() + L - 6, &used, 2);
                std::memcpy(section.data() + L - 4, &next, 4);
                if (!appendSlot(section.data()))
                    return restore();
            }
        }
        // Key number 0 stands for the copying phase, where the counts of read and done are the
        // same.
        if (!isamProgress(0, read, read, rec))
            return restore();
    }
    if (!flushOut())
        return restore();
    // The new file has no gaps, so the free chain is empty: head -1, count 0. The old number of
    // keys is carried over until isamReindex sets it. Header, flush and both closes have to
    // succeed before SAV may go.
    const DataHeaderDisk h{-1, 0, int32_t(written), L, oldHead.NrOfKeys, 0};
    if (!isamFileWriteAt(newF, 0, &h, sizeof h) || !isamFileFlush(newF) || !isamFileClose(newF) ||
        !isamFileClose(oldF))
        return restore();
    // The copy is complete by now, so failing to delete SAV does not fail the rebuild.
    isamFileDelete(sav);
    isamResetStatus();
    return true;
}

// Checks that the header matches the file: the size must be exactly (NrOfSlots + 1) * RecLen, and
// a free chain must start at an existing slot whose first four bytes are not zero, as in a live
// record. L receives the header's record length, which the caller still has to check.
bool isamCheckDataFile(const std::string& dat, int32_t& L)
{
    IsamFile f;
    if (!isamFileOpen(f, dat, true, false))
        return false;
    DataHeaderDisk h{};
    bool good = isamFileReadAt(f, 0, &h, sizeof h);
    const int64_t size = good ? isamFileSize(f) : -1;
    good = good && size >= 0;
    if (good) {
        good = h.RecLen > 0 && size % h.RecLen == 0 && size / h.RecLen == int64_t(h.NrOfSlots) + 1;
        if (good && h.FirstFree != -1) {
            int32_t first = 0;
            good = h.FirstFree >= 1 && h.FirstFree <= h.NrOfSlots &&
                   isamFileReadAt(f, int64_t(h.FirstFree) * h.RecLen, &first, 4) && first != 0;
        }
        if (!good)
            isamSetStatus(BTDataFileInconsistent);
    }
    const IsamStatus keep = isamStatus();
    isamFileClose(f);
    isamStatus() = keep;
    L = h.RecLen;
    return good;
}

// Creates the file on the first write, so a run without duplicates leaves no new log. opened()
// turns true only in close(), so it has to be asked after closing.
class IsamRebuildLog {
public:
    explicit IsamRebuildLog(std::string name) : m_name(std::move(name)) {}
    ~IsamRebuildLog() { close(); }
    bool write(const std::string& text)
    {
        if (!m_f) {
            m_f = std::fopen(m_name.c_str(), "wb");
            if (!m_f)
                return fail();
        }
        if (std::fwrite(text.data(), 1, text.size(), m_f) != text.size())
            return fail();
        return true;
    }
    bool opened() const { return m_opened; }
    void close()
    {
        if (m_f) {
            std::fclose(m_f);
            m_f = nullptr;
            m_opened = true;
        }
    }

private:
    bool fail()
    {
        // The system's error number is added to the base code; 1 stands in when errno is 0, so the
        // result always differs from the base.
        isamSetStatus(BTRebuildLogIoBase + (errno != 0 ? errno : 1));
        return false;
    }
    std::string m_name;
    std::FILE* m_f = nullptr;
    bool m_opened = false;
};

// Creates an empty index, opens the file block and then makes one pass over the data file per key.
// A record whose key is refused as a duplicate is logged and removed completely, from the keys
// already built and from the data file.
bool isamReindex(const std::string& name, int nrOfKeys, const IsamKeyDescr* keys,
                 const BTKeyBuilder& builder, bool variable, bool& logWritten)
{
    logWritten = false;
    int32_t L = 0;
    if (!isamCheckDataFile(BTFileName(name, "DAT"), L))
        return false;
    if (L > (variable ? kIsamMaxVarLen : kIsamMaxFixedLen) || L < 21) {
        isamSetStatus(L < 21 ? BTRecordLengthTooSmall : BTRebuildRecordTooLong);
        return false;
    }
    if (nrOfKeys > BTMaxKeys || nrOfKeys < 0) {
        isamSetStatus(BTTooManyKeysCreate);
        return false;
    }
    for (int k = 0; k < nrOfKeys; ++k)
        if (keys[k].KeyLen == 0 || keys[k].KeyLen > BTMaxKeyLen) {
            isamSetStatus(BTBadKeyLengthCreate);
            return false;
        }
    if (!createIndexFilePrim(BTFileName(name, "IX"), nrOfKeys, keys))
        return false;
    {
        IsamFile f;
        if (!isamFileOpen(f, BTFileName(name, "DAT"), false, false))
            return false;
        const int32_t nk = nrOfKeys;
        const uint8_t zero = 0;
        // Puts the new number of keys at offset 16 of the data header and clears the byte after
        // it. This comes before BTOpenFileBlock, so the block is opened with data and index
        // agreeing on the number of keys.
        const bool good = isamFileWriteAt(f, 16, &nk, 4) && isamFileWriteAt(f, 20, &zero, 1);
        const IsamStatus keep = isamStatus();
        isamFileClose(f);
        isamStatus() = keep;
        if (!good)
            return false;
    }
    IsamFileBlockPtr fb = nullptr;
    BTOpenFileBlock(fb, name, false, false, false, false, false);
    if (!fb)
        return false;
    IsamRebuildLog log(BTFileName(name, "MSG"));
    // Each exit after opening goes through here, so log and block are closed in every case. An
    // earlier error keeps its status; an error on closing counts only if all went well before. The
    // log is closed first because opened() depends on it.
    auto finish = [&](bool good) {
        const IsamStatus keep = isamStatus();
        log.close();
        logWritten = log.opened();
        const int32_t rc = closeBlockPrim(fb);
        isamStatus() = keep;
        if (good && rc != 0) {
            isamSetStatus(rc);
            return false;
        }
        return good;
    };
    std::vector<uint8_t> slot(static_cast<size_t>(L)), section(static_cast<size_t>(L)), rec;
    // Both counts run on over all keys: 100 records with 3 keys give up to 300 reads.
    int32_t read = 0, added = 0;
    const int64_t nrSlots = fb->DID[0].NrOfSlots;
    for (int k = 1; k <= nrOfKeys; ++k) {
        IsamSlotReader rd(fb->DatF, L);
        for (int64_t s = 1; s <= nrSlots; ++s) {
            if (!rd.read(s, slot.data())) {
                if (isamStatus().StatusCode == BTShortRead) {
                    isamResetStatus();
                    break;
                }
                return finish(false);
            }
            if (!isamLive(slot.data()))
                continue;
            if (variable) {
                const int rc = isamReadChain(rd, fb->DatF, L, s, nrSlots, rec, section);
                if (rc < 0)
                    return finish(false);
                if (rc == 0)
                    continue;
            } else {
                rec.assign(slot.begin(), slot.end());
            }
            ++read;
            std::string key;
            if (!builder || !builder(rec.data(), uint16_t(rec.size()), k, key)) {
                isamSetStatus(BTRebuildKeyBuilderFailed);
                return finish(false);
            }
            // Longer keys are cut to BTMaxKeyLen, and the removal of keys below cuts in the same
            // way so that it looks for the same text.
            if (key.size() > size_t(BTMaxKeyLen))
                key.resize(BTMaxKeyLen);
            const int32_t ref = int32_t(s);
            if (addKeyPrim(fb, k, key, ref)) {
                ++added;
            } else if (isamStatus().StatusCode == BTDuplicateKey) {
                isamResetStatus();
                if (!log.write("Key:<" + key + "> KeyNr: " + std::to_string(k) + " Ref: " +
                               std::to_string(ref) + " not added\r\n"))
                    return finish(false);
                // Keys 1 to k - 1 of this record are already in the index and would point to a
                // deleted record; for k 3 these are keys 1 and 2. They are built again from rec,
                // so the builder has to return the same key for the same record. Later passes no
                // longer find the slot live.
                for (int j = 1; j < k; ++j) {
                    std::string other;
                    if (!builder(rec.data(), uint16_t(rec.size()), j, other)) {
                        isamSetStatus(BTRebuildKeyBuilderFailed);
                        return finish(false);
                    }
                    if (other.size() > size_t(BTMaxKeyLen))
                        other.resize(BTMaxKeyLen);
                    if (!deleteKeyPrim(fb, j, other, ref))
                        return finish(false);
                }
                if (!(variable ? deleteVarRecPrim(fb, ref) : deleteRecPrim(fb, ref)))
                    return finish(false);
                // rec is a copy in memory, so the contents can still be logged after the record is
                // deleted.
                std::string dump = "Data record deleted - Dump follows\r\n";
                dump.append(reinterpret_cast<const char*>(rec.data()), rec.size());
                dump += "\r\n\r\n";
                if (!log.write(dump))
                    return finish(false);
                rd.markDeleted(s);
            } else {
                return finish(false);
            }
            if (!isamProgress(k, read, added, rec))
                return finish(false);
        }
    }
    return finish(true);
}

// Runs both phases under one IsamCall that is tied to no open block. If reindexing fails, the
// reorganised data file stays and the error is left in the status.
void isamRebuild(const std::string& name, int32_t L, int16_t nrOfKeys, const IsamKeyDescr* keys,
                 const BTKeyBuilder& builder, bool& logWritten, bool variable)
{
    logWritten = false;
    IsamCall call(isamNoBlock(), 0);
    if (!call.ok())
        return;
    // At least 21 bytes are requested, so a length that is too small or negative gets past this
    // point and is reported by isamReorganise with its own code.
    if (variable && !ensureVrecBuffer(size_t(std::max(L, 21)))) {
        isamSetStatus(BTRebuildNoMemory);
        return;
    }
    if (!isamReorganise(name, L, variable))
        return;
    // Without keys only the data file is reorganised, and no index is created.
    if (nrOfKeys > 0)
        isamReindex(name, nrOfKeys, keys, builder, variable, logWritten);
}

} // namespace
} // namespace isam_internal

// Fixed-length form: each live slot is one record, passed to the builder with all recLen bytes.
void BTRebuildFileBlock(const std::string& name, int32_t recLen, int16_t nrOfKeys,
                        const IsamKeyDescr* keys, const BTKeyBuilder& builder, bool& logWritten)
{
    isam_internal::isamRebuild(name, recLen, nrOfKeys, keys, builder, logWritten, false);
}

// Variable-length form: recLen is the length of a section, and the builder receives the record
// joined from its whole chain.
void BTRebuildVFileBlock(const std::string& name, int32_t recLen, int16_t nrOfKeys,
                         const IsamKeyDescr* keys, const BTKeyBuilder& builder, bool& logWritten)
{
    isam_internal::isamRebuild(name, recLen, nrOfKeys, keys, builder, logWritten, true);
}

} // namespace melvok
