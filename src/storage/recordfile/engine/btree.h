#pragma once
// The B-tree record-file engine: legacy file blocks of a data file (".DAT",
// fixed record slots with a free list), an index file (".IX", one B-tree per
// key) and a station file (".DIA", shared access between processes).
//
// Plain C++20 and POSIX. Every public operation resets the engine status on
// entry and leaves its outcome in it: BTStatusOK() / BTStatusCode() after
// each call, as the record driver above expects. Keys are byte strings of at
// most 50 bytes; character sets play no part in their order.
//
// One thread uses the engine. Other processes share blocks opened with Net
// through byte-range locks (open-file-description locks, so closing another
// descriptor of the same file never drops them).

#include <cstdint>
#include <functional>
#include <string>

namespace melvok {

// --- Status codes ---------------------------------------------------------
enum BTStatus : int32_t {
    BTOk = 0,
    BTRebuildLogIoBase = 9500,          // + I/O result of the failing log write
    BTPathNotFound = 9900,
    BTTooManyOpenFiles = 9901,
    BTFileNotFound = 9903,
    BTInvalidHandle = 9904,
    BTAccessCodeInvalid = 9908,
    BTTooFewPageBuffers = 10000,
    BTJournalAddRec = 10001,
    BTJournalDeleteRec = 10002,
    BTJournalAddKey = 10003,
    BTJournalDeleteKey = 10004,
    BTJournalDeleteAllKeys = 10005,
    BTIndexMustBeRebuilt = 10010,
    BTRecordLengthTooSmall = 10020,
    BTNoMemoryKeyDescr = 10030,
    BTNoMemoryVRecBuffer = 10040,
    BTTooManyKeysCreate = 10050,
    BTBadKeyLengthCreate = 10055,
    BTTooManyKeysOpen = 10060,
    BTWriteReadOnly = 10065,
    BTShortRead = 10070,
    BTShortWrite = 10075,
    BTBlockNotOpen = 10080,
    BTNoMemoryBlockCreate = 10090,
    BTNoMemoryBlockOpen = 10100,
    BTKeyHeaderNoWholeLength = 10120,
    BTKeyHeaderLengthRange = 10121,
    BTKeyHeaderItemsPerPage = 10122,
    BTKeyTooLong = 10125,
    BTWriteRecordZero = 10130,
    BTDeleteOutsideSlots = 10135,
    BTFileSystemFailure = 10140,
    BTFlushNoHandles = 10150,
    BTCloseFailed = 10160,
    BTBadKeyNumber = 10164,
    BTDamagedFreeList = 10170,
    BTDamagedJournal = 10180,
    BTKeyNotFound = 10200,
    BTLockedRecordPartRead = 10205,
    BTNoKeyAtOrAfter = 10210,
    BTDataFileInconsistent = 10215,
    BTDeleteKeyNotFound = 10220,
    BTDuplicateKey = 10230,
    BTNoGreaterKey = 10240,
    BTNoSmallerKey = 10245,
    BTNoNextKey = 10250,
    BTNoPrevKey = 10260,
    BTKeyAndRefNotFound = 10270,
    BTApprKeyEmptyIndex = 10280,
    BTApprPosEmptyIndex = 10285,
    BTNoFreeStation = 10306,
    BTLockModeNotSupported = 10310,
    BTLockModeEndRefused = 10315,
    BTCloseBlockUnlockFailed = 10322,
    BTCloseRecUnlockFailed = 10323,
    BTBlockLockNotObtained = 10330,
    BTReadLockFailed = 10332,
    BTRecordLocked = 10335,
    BTNoMemoryRecLockList = 10337,
    BTBlockUnlockFailed = 10340,
    BTOneCallUnlockFailed = 10341,
    BTOpenUnlockFailed = 10342,
    BTRecUnlockFailed = 10345,
    BTOpenLockNotObtained = 10355,
    BTNoMemoryNetState = 10356,
    BTStationFileNeedsRepair = 10360,
    BTSharedSystemFailure = 10397,
    BTNeedsBlockLock = 10398,
    BTOneCallReadLockFailed = 10399,
    BTRebuildNotRenamed = 10410,
    BTRebuildNoMemory = 10411,
    BTRebuildRecordTooLong = 10412,
    BTVarChainBad = 10415,
    BTApprKeyScale = 10420,
    BTApprPosScale = 10425,
    BTJournalReadOnly = 10430,
    BTReadOnlyStationFile = 10440,
    BTNoSuchBlock = 10445,
    BTEngineStarted = 10450,
    BTTooFewBuffersAsked = 10451,
    BTEngineNotStarted = 10455,
    BTRebuildStopped = 10460,
    BTRebuildDatAndSavExist = 10465,
    BTRebuildKeyBuilderFailed = 10470,
    BTRebuildFilterFailed = 10475,
};

// Function codes of the file-system calls, kept with a failure.
enum BTOsFunction : int16_t {
    BTOsClose = 0x3e00, BTOsRead = 0x3f00, BTOsWrite = 0x4000,
    BTOsDelete = 0x4100, BTOsSeek = 0x4200, BTOsGetPos = 0x4201,
    BTOsSize = 0x4202, BTOsExists = 0x4300, BTOsRename = 0x5600,
    BTOsLock = 0x5c00, BTOsUnlock = 0x5c01, BTOsFlush = 0x6800,
    BTOsOpen = 0x6c00,
};

struct IsamStatus {
    bool StatusOK = true;
    int32_t StatusCode = 0;
    int16_t OsFunction = 0;
    int32_t OsError = 0;          // errno of the failing call
    int16_t FirstOsFunction = 0;
    int32_t FirstOsError = 0;
};

const IsamStatus& BTStatusRec();
bool BTStatusOK();
int32_t BTStatusCode();
// 0 success; 1 not found or end; 2 lock or access conflict (retry);
// 3 failed and put back by the journal; 4 fatal.
int BTErrorClass();

void BTRestoreStatus(const IsamStatus& s);

// Runs a query and keeps the status of the operation before it, unless the
// query itself fails (the status-keeping forms of the queries).
template <class F>
auto BTKeepStatus(F&& query) -> decltype(query())
{
    const IsamStatus saved = BTStatusRec();
    auto result = query();
    if (BTStatusOK())
        BTRestoreStatus(saved);
    return result;
}

// --- Engine control -------------------------------------------------------
// Locking mode 0: no locks (no shared blocks); 2: system byte-range locks.
int32_t BTInitIsam(uint8_t lockMode, int32_t pageBuffers);
void BTExitIsam();
bool BTIsamStarted();
bool BTNoNetSupport();

// Lock timing: delay between attempts, total time of one attempt, and the
// factor for the open lock and the block write lock. 64 / 768 / 4 by default;
// tests shorten them.
void BTSetLockTiming(int delayMs, int totalMs, int writeFactor);

// --- File blocks and fixed records ----------------------------------------
struct IsamFileBlock;
using IsamFileBlockPtr = IsamFileBlock*;

struct IsamKeyDescr {
    uint8_t KeyLen = 0;      // 1..50
    bool AllowDupKey = false;
};

constexpr int BTMaxKeys = 110;
constexpr int BTMaxKeyLen = 50;
constexpr int BTItemsPerPage = 62;

void BTCreateFileBlock(const std::string& name, int32_t recLen, int16_t nrOfKeys,
                       const IsamKeyDescr* keys);
void BTOpenFileBlock(IsamFileBlockPtr& fb, const std::string& name, bool readOnly,
                     bool mitMem, bool net, bool save, bool allReadOnly);
void BTCloseFileBlock(IsamFileBlockPtr& fb);
void BTFlushFileBlock(IsamFileBlockPtr fb);
void BTDeleteFileBlock(const std::string& name);
// A block opened in memory is read through read-only views of its files
// from now on (until its first write in memory or its close).
void BTMapFileBlock(IsamFileBlockPtr fb);

// Record conversion hook: called with a record and its length after every
// record read (PostRead true) and before every record write (PostRead
// false). Opening a block installs one that does nothing.
using ProcBTCharConvert = void (*)(void* DataPtr, uint16_t DataLen, bool PostRead, void* HookPtr);
// Installs a hook on an open block (nullptr: the one that does nothing).
// CCDestrWrite: the written record may stay converted; writes here always
// convert a copy, so the caller's record is never changed by a write.
void BTSetCharConvert(IsamFileBlockPtr fb, ProcBTCharConvert proc, void* hookPtr, bool destrWrite);

void BTAddRec(IsamFileBlockPtr fb, int32_t& ref, const void* rec);
void BTGetRec(IsamFileBlockPtr fb, int32_t ref, void* buf, bool noLock = false);
void BTGetRecInSpiteOfLock(IsamFileBlockPtr fb, int32_t ref, void* buf);
void BTGetStartingLongInt(IsamFileBlockPtr fb, int32_t ref, void* buf4);
void BTPutRec(IsamFileBlockPtr fb, int32_t ref, const void* rec, bool noLock = false);
void BTDeleteRec(IsamFileBlockPtr fb, int32_t ref);

int32_t BTUsedRecs(IsamFileBlockPtr fb);
int32_t BTFreeRecs(IsamFileBlockPtr fb);
int32_t BTFileLen(IsamFileBlockPtr fb);
int32_t BTDatRecordSize(IsamFileBlockPtr fb);
int32_t BTKeyRecordSize(IsamFileBlockPtr fb);
int32_t BTMinimumDatKeys(IsamFileBlockPtr fb, int32_t space);
int BTNrOfKeys(IsamFileBlockPtr fb);

// --- Keys -----------------------------------------------------------------
void BTFindKey(IsamFileBlockPtr fb, int keyNr, const std::string& key, int32_t& ref);
void BTSearchKey(IsamFileBlockPtr fb, int keyNr, std::string& key, int32_t& ref);
void BTFindKeyAndRef(IsamFileBlockPtr fb, int keyNr, std::string& key, int32_t& ref,
                     int direction);
void BTSearchKeyAndRef(IsamFileBlockPtr fb, int keyNr, std::string& key, int32_t& ref);
bool BTKeyExists(IsamFileBlockPtr fb, int keyNr, const std::string& key, int32_t ref);
void BTNextKey(IsamFileBlockPtr fb, int keyNr, int32_t& ref, std::string& key);
void BTPrevKey(IsamFileBlockPtr fb, int keyNr, int32_t& ref, std::string& key);
void BTNextDiffKey(IsamFileBlockPtr fb, int keyNr, std::string& key, int32_t& ref);
void BTPrevDiffKey(IsamFileBlockPtr fb, int keyNr, std::string& key, int32_t& ref);
void BTClearKey(IsamFileBlockPtr fb, int keyNr);
void BTAddKey(IsamFileBlockPtr fb, int keyNr, const std::string& key, int32_t ref);
void BTDeleteKey(IsamFileBlockPtr fb, int keyNr, const std::string& key, int32_t ref);
void BTDeleteAllKeys(IsamFileBlockPtr fb, int keyNr);
int32_t BTUsedKeys(IsamFileBlockPtr fb, int keyNr);
void BTGetApprRelPos(IsamFileBlockPtr fb, int keyNr, const std::string& key, int32_t ref,
                     int32_t scale, int32_t& pos);
void BTGetApprKeyAndRef(IsamFileBlockPtr fb, int keyNr, int32_t pos, int32_t scale,
                        int32_t& ref, std::string& key);

// --- Variable-length records ----------------------------------------------
bool BTSetVRecBufferSize(uint16_t size);
void BTReleaseVRecBuffer();
void BTAddVariableRec(IsamFileBlockPtr fb, int32_t& ref, const void* rec, uint16_t len);
// len: in the buffer's capacity, out the bytes delivered.
void BTGetVariableRec(IsamFileBlockPtr fb, int32_t ref, void* buf, uint16_t& len);
void BTGetVariableRecInSpiteOfLock(IsamFileBlockPtr fb, int32_t ref, void* buf,
                                   uint16_t& len);
void BTPutVariableRec(IsamFileBlockPtr fb, int32_t ref, const void* rec, uint16_t len);
void BTDeleteVariableRec(IsamFileBlockPtr fb, int32_t ref);

// --- Rebuild and reindex --------------------------------------------------
// Builds key keyNr of a record; false stops the rebuild (10470).
using BTKeyBuilder = std::function<bool(const uint8_t* rec, uint16_t len, int keyNr,
                                        std::string& key)>;
// Called for every record handled (key 0 while the data file is reorganised);
// false stops the rebuild with 10460.
using BTRebuildProgressFunc = std::function<bool(int keyNr, int32_t read, int32_t done,
                                                 uint16_t len, const uint8_t* rec)>;
void BTSetRebuildProgress(BTRebuildProgressFunc progress);

void BTRebuildFileBlock(const std::string& name, int32_t recLen, int16_t nrOfKeys,
                        const IsamKeyDescr* keys, const BTKeyBuilder& builder,
                        bool& logWritten);
void BTRebuildVFileBlock(const std::string& name, int32_t recLen, int16_t nrOfKeys,
                         const IsamKeyDescr* keys, const BTKeyBuilder& builder,
                         bool& logWritten);

// --- Shared access --------------------------------------------------------
void BTLockFileBlock(IsamFileBlockPtr fb);
void BTReadLockFileBlock(IsamFileBlockPtr fb);
void BTUnLockFileBlock(IsamFileBlockPtr fb);
bool BTFileBlockIsLocked(IsamFileBlockPtr fb);
bool BTFileBlockIsReadLocked(IsamFileBlockPtr fb);
void BTLockRec(IsamFileBlockPtr fb, int32_t ref);
void BTUnLockRec(IsamFileBlockPtr fb, int32_t ref);
void BTUnLockAllRecs(IsamFileBlockPtr fb);
bool BTRecIsLocked(IsamFileBlockPtr fb, int32_t ref);
bool BTAnyRecIsLocked(IsamFileBlockPtr fb);
int BTGetInternalDialogID(IsamFileBlockPtr fb);

// --- File names -----------------------------------------------------------
// The file of a block name for an extension ("DAT", "IX", "DIA", "SAV",
// "MSG"): part 0 data, 1 index, 2 the rebuild's "SAV" base.
std::string BTFileName(const std::string& blockName, const char* ext);

} // namespace melvok
