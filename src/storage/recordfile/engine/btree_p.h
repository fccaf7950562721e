/*
 * Holds the disk layouts, the state in memory and the inner calls on which the engine's public
 * operations are built. Opening a block copies its packed file headers into IsamIndexDescr entries
 * of an IsamFileBlock, entry 0 for the data file and entry k for key k; operations change those
 * entries and mark them dirty until the headers are written back. A public operation first
 * constructs an IsamCall and goes on only when ok() is true, then calls the inner functions, which
 * return false and leave the reason in the shared engine status. Open blocks, page buffers and
 * lock timing live in one IsamEngine.
 */
#pragma once
// Inner parts of the record-file engine, shared by its source files only.

#include "storage/recordfile/engine/btree.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace melvok::isam_internal {

// Headers go to disk byte for byte from these structs, so a big-endian host would store each
// number reversed.
static_assert(std::endian::native == std::endian::little,
              "the record files are little-endian and read in place");

// --- Disk layouts -----------------------------------------------------------
#pragma pack(push, 1)
struct DataHeaderDisk {
    // Head of the chain of deleted slots; -1 means the chain is empty, and each deleted slot holds
    // the number of the next in its first four bytes.
    int32_t FirstFree;
    int32_t NrOfFree;
    int32_t NrOfSlots;
    int32_t RecLen;
    int32_t NrOfKeys;
    // Sits at offset 20, behind five 4-byte fields. markChanged writes this byte alone at that
    // fixed offset, so the fields before it must keep their sizes.
    uint8_t ChangesPending;
};
static_assert(sizeof(DataHeaderDisk) == 21);

// Stands at the start of a key's page 0; the rest of that page is filled with zeros when the index
// is created.
struct KeyHeaderDisk {
    int32_t FirstFree;
    int32_t NrOfFree;
    int32_t NrOfSlots;   // highest page used
    int32_t PageSize;
    // 0 in a new index, which has no page besides the one holding this header.
    int32_t RootPage;
    uint8_t DupKeys;
    uint8_t Unused;
    int32_t KeysInIndex;
    int16_t ItemsPerPage;
};
static_assert(sizeof(KeyHeaderDisk) == 28);

struct PageHeadDisk {
    int16_t Count;
    int32_t Left;
};
static_assert(sizeof(PageHeadDisk) == 6);

// On disk a length byte and the key follow this head, so an item takes 9 + key length bytes.
struct ItemHeadDisk {
    int32_t Ref;
    int32_t Child;
};
static_assert(sizeof(ItemHeadDisk) == 8);
#pragma pack(pop)

constexpr int32_t kValidSign = 0x11195851;
constexpr int kMinItems = 31;          // every page but the root holds 31..62
// Enough for any tree: with at least 31 items per page below the root, level 8 alone has 2 * 32^6
// = 2^31 pages, more than an int32_t page number can count.
constexpr int kMaxPath = 8;
// Station n holds a lock on byte kStationByteTop - n of the station file, so station 3 locks byte
// 2147483644. The byte need not exist, because locks may lie past the end of a file.
constexpr int64_t kStationByteTop = 2147483647;
constexpr int kStationSlotsSystem = 5;

// Six bytes of page head plus 62 items of 9 + keyLen bytes: a 10-byte key gives 62 * 19 + 6 =
// 1184. isamDeriveKeyLen inverts this formula, so both must change together.
inline int32_t pageSizeFor(int keyLen) { return 62 * (keyLen + 9) + 6; }

// --- Files --------------------------------------------------------------------
struct IsamFile {
    int fd = -1;
    std::string name;
    bool writable = false;
    bool memMode = false;              // reads and writes go to mem
    std::vector<uint8_t> mem;
    // A read-only view of the file (memory mode): reads copy from it until
    // the first write in memory, which drops it.
    const uint8_t* MapPointer = nullptr;
    size_t MapFSize = 0;
    bool isOpen() const { return fd >= 0; }
};

// Status handling.
void isamResetStatus();
void isamSetStatus(int32_t code);          // StatusOK false, code kept
void isamOsFailure(int16_t function, int err);
IsamStatus& isamStatus();

enum class IsamErrKind { Existing, Create, DeleteRename, Io };
int32_t isamStatusForErrno(IsamErrKind kind, int err, const std::string& path);

bool isamFileOpen(IsamFile& f, const std::string& name, bool readOnly, bool mitMem);
bool isamFileCreate(IsamFile& f, const std::string& name);
bool isamFileMap(IsamFile& f);
// The conversion hook after a read, and a converted copy for a write (the
// record itself when the block has no hook).
void isamNachLesen(IsamFileBlock* fb, void* buf, size_t len);
const void* isamVorSchreiben(IsamFileBlock* fb, const void* rec, size_t len, std::vector<uint8_t>& kopie);
void isamFileUnmap(IsamFile& f);
bool isamFileClose(IsamFile& f);
bool isamFileReadAt(IsamFile& f, int64_t off, void* buf, size_t n);     // exact, else 10070
int64_t isamFileReadSome(IsamFile& f, int64_t off, void* buf, size_t n); // -1 failure
bool isamFileWriteAt(IsamFile& f, int64_t off, const void* buf, size_t n);
bool isamFileWriteZeros(IsamFile& f, int64_t off, int64_t n);
int64_t isamFileSize(IsamFile& f);
bool isamFileTruncate(IsamFile& f, int64_t len);
bool isamFileFlush(IsamFile& f);
bool isamFileDelete(const std::string& name);
bool isamFileRename(const std::string& from, const std::string& to);
bool isamFileExists(const std::string& name);
bool isamFileCopy(const std::string& from, const std::string& to);

// Byte-range locks through the lock table. factor multiplies the total time.
bool isamLockRange(IsamFile& f, int64_t start, int64_t len, int factor);
bool isamLockRangeOnce(IsamFile& f, int64_t start, int64_t len);
bool isamUnlockRange(IsamFile& f, int64_t start, int64_t len);
void isamUnlockAllRanges(IsamFile& f);
void isamClearLockTable();

// --- Pages ------------------------------------------------------------------
struct IsamItem {
    int32_t Ref;
    int32_t Child;
    uint8_t Key[BTMaxKeyLen + 1];      // length byte, then the key
};

// A page in memory gives every key 51 bytes of room, whatever the key's real length. Disk pages
// are packed to that length, so the two forms cannot be copied onto each other as one block.
struct IsamPage {
    int16_t Count;
    int32_t Left;
    IsamItem Items[BTItemsPerPage];
};

struct IsamPathEntry {
    int32_t Page;
    uint8_t Index;
};

// Serves both the data file and the keys; the page, path and key fields have a use for keys only.
struct IsamIndexDescr {
    int32_t KeysInIndex = 0;
    int32_t FirstFree = -1;
    int32_t NrOfFree = 0;
    int32_t NrOfSlots = 0;
    int32_t SlotLen = 0;
    int32_t RootPage = 0;
    int16_t ItemsPerPage = 62;
    uint8_t DupKeys = 0;
    bool HeaderDirty = false;
    bool HeaderWritten = false;
    // Remembers where addRecPrim took its slot, so that a failed write can give it back to the
    // right place.
    bool FromFreeList = false;
    bool PositionValid = false;
    // 0 until the first readKeyHeader; after that, a header giving another length is refused.
    uint8_t KeyLen = 0;
    int32_t ColumnOffset = 0;
    IsamPathEntry Path[kMaxPath] = {};
    uint8_t PathDepth = 0;
};

struct IsamNetSupport {
    bool Locked = false;
    bool ReadLocked = false;
    bool FlagSetReadLocked = false;
    bool AllStationsReadOnly = false;
    bool ReloadAll = false;
    bool SaveFileBlockRepaired = false;
    // Length of the station file without its first 3 bytes: SetLen * (SupNrOfWS + 1). With SetLen
    // 2 and 5 stations it is 12, in a file of 15 bytes.
    int32_t DiaLenM3 = 0;
    // Computed as (NrOfKeys + 1) / 8 + 1, so 8 keys give 2 bytes.
    uint16_t SetLen = 1;
    // 0 means no station number is held, and then there is no station byte to unlock.
    uint16_t LocalWSNr = 0;
    uint16_t SupNrOfWS = 0;
    std::vector<int32_t> LockedRecs;     // records this station has locked
};



} // namespace melvok::isam_internal

namespace melvok {
struct IsamFileBlock {
    // Set to kValidSign as the last step of a successful open and cleared just before the block is
    // deleted.
    int32_t ValidSign = 0;
    isam_internal::IsamFile DatF, IndF, DiaF;
    uint8_t NrOfKeys = 0;
    int32_t BlockLen = 0;
    int32_t MaxPages = 0;
    std::vector<isam_internal::IsamIndexDescr> DID;   // 0 data file, k key k
    // True from the first change until a flush succeeds; markChanged does its work only while this
    // is false.
    bool DataBuffered = false;
    bool ReadOnlyFB = false;
    bool SaveFB = false;
    // Null for a block that is not shared; open and close choose their path by it.
    std::unique_ptr<isam_internal::IsamNetSupport> NSP;
    ProcBTCharConvert CharConvProc = nullptr; // nullptr: no conversion
    void* CCHookPtr = nullptr;
    bool CCDestrWrite = true;
    uint32_t Serial = 0;               // tells blocks apart in the page pool
    // Save mode: what the current operation has journalled.
    bool JournalActive = false;
    std::vector<bool> HeaderJournaled;
};
} // namespace melvok

namespace melvok::isam_internal {

struct IsamPageBuf {
    IsamFileBlock* fb = nullptr;
    int32_t page = 0;
    uint8_t keyNr = 0;
    bool dirty = false;
    bool journaled = false;
    uint64_t lastUse = 0;
    IsamPage pg;
};

struct IsamEngine {
    bool started = false;
    uint8_t lockMode = 0;
    bool netSupport = false;
    std::vector<IsamPageBuf> bufs;
    std::unordered_map<uint64_t, int> bufIndex;
    uint64_t useTick = 0;
    std::vector<IsamFileBlock*> openBlocks;
    uint32_t nextSerial = 1;
    std::vector<uint8_t> vrecBuf;
    BTRebuildProgressFunc progress;
    int lockDelayMs = 64;
    int lockTotalMs = 768;
    // Multiplies lockTotalMs for the open lock: 768 * 4 = 3072 ms with these defaults.
    int lockFactor = 4;
    ~IsamEngine();
};
IsamEngine& isamEngine();

bool isamBlockIsOpen(const IsamFileBlock* fb);
bool isamIsShared(const IsamFileBlock* fb);
int isamStationCount();

// Entry and exit of every public operation.
// The block value of operations that need no block.
inline IsamFileBlock* isamNoBlock() { return reinterpret_cast<IsamFileBlock*>(intptr_t(-1)); }
// Single bits, combined with | by the caller; BTPutRec, for example, drops FlagNeedLock but keeps
// FlagWrites when called with noLock.
enum : int {
    FlagNeedLock = 0x100,
    FlagReadLock = 0x200,
    FlagCheckKey = 0x400,
    FlagWrites = 0x800,
};
// Must live as a local until the operation ends, since its destructor is the exit step. It cannot
// be copied, because a copy would run that exit twice for one entry.
class IsamCall {
public:
    IsamCall(IsamFileBlock* fb, int flags);
    ~IsamCall();
    IsamCall(const IsamCall&) = delete;
    IsamCall& operator=(const IsamCall&) = delete;
    bool ok() const { return m_ok; }
private:
    IsamFileBlock* m_fb;
    bool m_ok;
};

// Block internals.
void markChanged(IsamFileBlock* fb);
bool writeDataHeader(IsamFileBlock* fb);
bool writeKeyHeader(IsamFileBlock* fb, int k);
bool readKeyHeader(IsamFileBlock* fb, int k);
bool readDataHeader(IsamFileBlock* fb);
bool addRecPrim(IsamFileBlock* fb, int32_t& ref, const void* rec);
bool deleteRecPrim(IsamFileBlock* fb, int32_t ref);
bool getRecPrim(IsamFileBlock* fb, int32_t ref, void* buf);
bool putRecPrim(IsamFileBlock* fb, int32_t ref, const void* rec);
bool getRecInSpiteOfLockPrim(IsamFileBlock* fb, int32_t ref, void* buf);
bool writeDirtyOfBlock(IsamFileBlock* fb, bool dropBuffers);
// Returns its code instead of setting the status. Unless that code is BTBlockNotOpen the block has
// been deleted, even when closing failed, so the pointer must not be used again.
int32_t closeBlockPrim(IsamFileBlock* fb);
bool createIndexFilePrim(const std::string& ixName, int nrOfKeys, const IsamKeyDescr* keys);

// IsamPage pool.
bool allocPageBuffers(int n);
void freePageBuffers();
void dropBlockBuffers(IsamFileBlock* fb, int keyNr);     // keyNr 0: every key
bool writeBlockPages(IsamFileBlock* fb);
bool addKeyPrim(IsamFileBlock* fb, int k, const std::string& key, int32_t ref);
bool deleteKeyPrim(IsamFileBlock* fb, int k, const std::string& key, int32_t ref);

// Save-mode journal.
void journalBegin(IsamFileBlock* fb);
// Called before the descriptor is altered, while its old values are still there.
void journalHeader(IsamFileBlock* fb, int descr);
void journalPage(IsamFileBlock* fb, IsamPageBuf& b);
void journalEnd(IsamFileBlock* fb, bool success, int32_t failCode);
bool journalReplay(IsamFileBlock* fb, IsamFile& dia);
bool journalCut(IsamFileBlock* fb);

// Shared access internals.
bool netOpen(IsamFileBlock* fb, bool allReadOnly);
bool netStationFree(IsamFileBlock* fb);
bool anyStationPresent(IsamFile& dia);
bool publishChanges(IsamFileBlock* fb, bool allBits);
bool oneCallReadLock(IsamFileBlock* fb);
bool oneCallReadUnlock(IsamFileBlock* fb);
bool releaseAllRecLocks(IsamFileBlock* fb);
bool releaseBlockLock(IsamFileBlock* fb);

// Variable records.
bool ensureVrecBuffer(size_t n);
bool addVarRecPrim(IsamFileBlock* fb, int32_t& ref, const uint8_t* rec, uint32_t n);
bool deleteVarRecPrim(IsamFileBlock* fb, int32_t ref);

} // namespace melvok::isam_internal
