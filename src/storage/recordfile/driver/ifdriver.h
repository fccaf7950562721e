#pragma once
// The record driver over the B-tree engine: one driver object serves one
// file block (".DAT" data file, ".IX" index) and gives record-oriented
// operations with a work record, keys built by the table definition's key
// builder, auto values, opening on first use within a bounded ring of open
// files, lock retries with a yes/no question, and an error stack
// (isamerror.h) that records every failure. Callers test MaxErrorClass after
// each operation; an operation that ends above class 2 raises EDBError.
//
// Three layers: IFbiDriver (engine calls with retries, buffers),
// IFDriverLow (the primitive steps) and IFDriver (the public operations,
// each inside the operation frame). One thread uses the driver layer.

#include "storage/recordfile/engine/btree.h"
#include "storage/recordfile/driver/ifdtypes.h"
#include "storage/recordfile/driver/isamerror.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <optional>
#include <string>
#include <vector>

namespace melvok {

using IFDKeyStr = std::string; // key bytes, at most 50

constexpr int IFDMaxKeyLen = 50;
constexpr int IFDMaxKeys = 110;
constexpr uint32_t IFDSignatur = 0x11915158;

struct KeyDescriptorDef {
    bool Initialized = false;
    uint8_t KeyLen = 0;
    bool AllowDupKey = false;
    // The auto-value field in the work buffer: a field of a packed record,
    // so read and written byte-wise only.
    void* AutoKey = nullptr;
    int32_t Initial = 1;
    int32_t Increment = 1;
    uint16_t PCodeLen = 0;     // kept empty
    void* PCodePtr = nullptr;  // kept empty
    std::optional<QString> KeyName; // none until IFDSetKeyName
};

// Compares two records (true: equal); the lengths are the records' used
// lengths (DatSLen for fixed records).
using BufferCompareFunc = std::function<bool(const char* a, uint16_t la, const char* b, uint16_t lb)>;

// The outcome of reading a related record, from best to worst.
enum LastLinkResult : uint8_t {
    LinkUnDef, LinkOk, LinkNotReq, LinkSecondaryLockError, LinkSecondaryFailed, LinkLockError, LinkFailed,
    LinkSecondaryHardError, LinkHardError
};

// One relation of a dependent driver to a master: the 32-bit field
// DerivedKey of the dependent's work record holds the auto value that
// identifies a master record under the master's key RelationAutoKeyNr.
struct RelationDescRec {
    IFDriverPtr RelationDPtr = nullptr;
    uint16_t RelationAutoKeyNr = 0;
    int32_t* DerivedKey = nullptr;
    uint16_t DerivedKeyNr = 0;         // the dependent's key ending with the field; 0 none
    int32_t* SecondaryLink = nullptr;  // a second such field; nil none
    uint16_t SecDerivedKeyNr = 0;
    bool AutomaticLink = false;        // read the master with every read
    uint8_t LinkOptionByte = 0;        // free for the caller
};
using RelationDescr = RelationDescRec;

// A saved position.
struct DStat {
    uint16_t SaveSKeyNr = 0;
    int32_t SaveSRefNr = 0;
    IFDKeyStr SaveSKey;
    IFDriverPtr SaveSDriverPtr = nullptr;
};

enum IFDStatusRestoreOption : uint8_t { ISNoAlternativ, ISPreferForward, ISOnlyForward, ISPreferBackward, ISOnlyBackward };

enum IFDPositions : uint8_t { IPNone, IPEOF, IPBOF, IPNextRec, IPPrevRec };

class IFbiDriver {
public:
    virtual ~IFbiDriver() = default;

    IsamFileBlockPtr FileBlockPtr = nullptr;
    std::string FileName;   // block name as the engine takes it
    std::string DriverName; // upper case, at most 40 bytes
    bool Save = false;
    bool Net = false;
    bool ReadOnly = false;
    bool AllReadOnly = false;
    bool VarRec = false;
    uint16_t DatSLen = 0;
    uint16_t NrOfKeys = 0;
    std::vector<KeyDescriptorDef> KeyDescr; // index 1..NrOfKeys (0 unused)
    char* WorkBuffer = nullptr;
    std::vector<char> TempBuffer;
    std::vector<char> SaveBuffer;
    uint16_t BufferSize = 0;
    int32_t WorkRefNr = -1;
    int32_t TempRefNr = -1;
    int32_t SaveRefNr = -1;
    uint16_t ReadWorkLen = 65520;
    uint16_t WriteWorkLen = 0;
    uint16_t WorkLen = 0, TempLen = 0, SaveLen = 0;
    FuncUserYesNo FuncYesNoRequest;
    FuncBuildKey UserBuildKey;
    ReXUserProc ProcReXUser;
    uint16_t Retries = 0;
    bool MitMem = false; // the block is held in memory (memory mode)

    // The retry policy after an engine call: true asks for another try.
    virtual bool IsLockError() = 0;
    // Key keyNr of a record, cut to 50 bytes.
    virtual IFDKeyStr BuildKey(const char* rec, uint16_t keyNr);
    virtual void biRebuild();

    // Key walks without the frame; they answer the error class.
    int biSearchKey(uint16_t keyNr, int32_t& ref, IFDKeyStr& key);
    int biNextKey(uint16_t keyNr, int32_t& ref, IFDKeyStr& key);
    bool biFileBlockIsLocked(bool peek) const;
    bool biFileBlockIsReadLocked(bool peek) const;

protected:
    // The key lengths and duplicate flags as the engine takes them.
    std::vector<IsamKeyDescr> keyTable() const;
    // Runs an engine call and repeats it while the retry policy asks for it;
    // lockStart: block and record locks and the open spend only the last
    // eighth of the retries.
    void mitRetries(const std::function<void()>& call, bool lockStart);
    uint16_t m_lockRetryCount = 0;
    void biGetRec(int32_t ref);
};

class IFDriverLow : public IFbiDriver {
public:
    bool IsLockError() override;
    bool IsNet() const { return Net; }

    uint32_t Signature = 0;
    bool ExternLock = false;
    bool ExternReadLock = false;
    bool CreateOnFail = false;
    uint16_t ActiveKeyNr = 0;
    IFDKeyStr LastUserKey;
    int32_t LastKeyRef = 0;
    bool WorkBufferAllocated = false;
    bool ActBuffersOnDataChange = true;
    bool FlushAfterWrite = false;
    IFDriverPtr IFDAdresse = nullptr;
    // Relations (this driver as the dependent), in order of definition.
    bool CheckRelations = false;
    bool CheckDepExOnDelete = false;
    char* SecondaryLinkBuffer = nullptr; // nullptr: the temp buffer
    uint16_t SecondaryLinkLen = 0;       // its size; 0: the temp buffer's
    std::vector<RelationDescr> RelationList;
    bool LinkFlag = false;
    LastLinkResult LastLinkOp = LinkUnDef;
    BufferCompareFunc ProcCompBuffers; // empty: byte-wise

    // Memory mode: loads the block into memory and reads it through a
    // read-only view of its files; answers the former Net (the block is not
    // shared while in memory). WechselZuFile goes back to the files, with
    // Net := altnet; writes made in memory are not kept (mitspeichern asks
    // for a flush first, which in memory mode writes nothing).
    bool WechselZuMem();
    void WechselZuFile(bool altnet, bool mitspeichern);

protected:
    void push(int32_t err, int32_t subNr, uint16_t keyNr = 0, int32_t ref = 0, int32_t cls = -1);
    void pushStatus(int32_t subNr, uint16_t keyNr = 0, int32_t ref = 0, int32_t cls = -1);
    bool recLen(const char* a, uint16_t la, const char* b, uint16_t lb) const;
    bool workGleichSave() const;
    void copyTempBuffer();
    void saveWorkBuffer();
    void resetWorkLens();
    // After biGetRec: the record read goes into the work and save buffers;
    // else the read's failure, or `geloescht` for a deleted record, is
    // recorded (sub-number 1).
    bool TempUebernehmen(uint16_t keyNr, int32_t ref, int32_t geloescht);
    // The end of every write: the engine status cleared, the block flushed
    // when FlushAfterWrite asks for it.
    void FlushNachSchreiben();
    // Whether keyNr names a key of the block; else 28709 is recorded
    // (sub-number 1).
    bool SchluesselNrOk(uint16_t keyNr);
    // An engine call with retries (not a lock's start); a failure is
    // recorded under subNr with keyNr and ref.
    bool mitRetriesOderFehler(const std::function<void()>& call, int32_t subNr, uint16_t keyNr = 0, int32_t ref = 0);

    // Files.
    bool CheckIFDriver(int32_t subNr);
    void OpenIFD();
    void OpenFilePrim();
    void CreateFilePrim();
    void RebuildPrim();
    void CloseFilePrim();
    int handlesNeeded() const;

    // Locks: -1 nothing taken, 0 taken, above 0 failed.
    int LockFileBlockAndCheck();
    int ReadLockFileBlockAndCheck();
    void ResetLockStatus(bool vorherLock, bool vorherRead);
    // Locks record ref unless this station holds its lock already (recLock
    // then says that this call took it); a failure is recorded under subNr,
    // an exhausted lock list as the driver's own code when mapNoMem.
    bool LockRecIfFree(int32_t ref, int32_t subNr, bool mapNoMem, bool& recLock);
    void pushRecLockError(int32_t subNr, int32_t ref, bool mapNoMem);
    // What a write on a shared block finds of the work record in the file.
    enum class SatzStand : uint8_t { NichtGelesen, Geloescht, LeseFehler, Geaendert, Gleich };
    // Before a change or delete on a shared block: the block's write lock
    // when blockLock (lk as LockFileBlockAndCheck answers it; a failure
    // recorded under sub-number 1), the record's lock (LockRecIfFree) and a
    // fresh read of record ref compared with the save buffer; NichtGelesen
    // when a lock failed.
    SatzStand SperrenUndNachlesen(int32_t ref, bool blockLock, int32_t recSubNr, bool mapNoMem, int& lk,
                                  bool& recLock);

    // Reads and keys.
    bool GetRecAndSetKeyInfo(uint16_t keyNr, int32_t ref, const IFDKeyStr& key);
    bool NextAutoValue(uint16_t k);
    bool ChangeOneKey(uint16_t k, const IFDKeyStr& alt, const IFDKeyStr& neu, int32_t ref);
    void UndoKeyChanges(int count);
    bool AddPrim();
    bool ChangePrim();
    bool DeletePrim(IFDPositions pos);
    void MoveAfterDelete(IFDPositions pos, const IFDKeyStr& key, int32_t ref);
    bool NavPrim(uint16_t keyNr, int was);
    // The next auto value of key k under prefix; none on failure (recorded).
    std::optional<int32_t> AutoValuePrim(uint16_t k, const IFDKeyStr& prefix, int32_t initial, int32_t increment);
    // Whether the field at f is the last five bytes of key k (checked on a
    // copy of the work buffer filled with ones).
    bool FeldIstSchluesselEnde(const void* f, uint16_t k);
    bool FeldImWorkBuffer(const void* f) const;
    // Live-record walk in reference order from ref in direction dir (+1/-1);
    // 0 none found.
    int32_t SequSuche(int32_t ref, int dir);
    bool SequLesen(int32_t ref);
    // Reads the record ref found by SequSuche; none found (0): "no such
    // record", or the search's failure, recorded under subNr.
    void SequLesenOderFehler(int32_t ref, int32_t subNr, int32_t fehlerRef = 0);
    // Whether there is a current record to step from; else that is
    // recorded (sub-number 1).
    bool SequAktuell();
    bool LockIsLeft() const;
    // Relations.
    const RelationDescr* findeRelation(IFDriverPtr master) const;
    RelationDescr* findeRelation(IFDriverPtr master);
    bool MasterKeyCheck();                      // on add and change
    IFDriverPtr DependentPrim();                // on delete; nullptr none
    LastLinkResult LiesMaster(const RelationDescr& r, bool sekundaer);
    void LiesRelationen(bool alle, int tiefe);
    bool AutoZyklus() const;
};

class IFDriver : public IFDriverLow {
public:
    IFDriver() = default;
    ~IFDriver() override;
    IFDriver(const IFDriver&) = delete;
    IFDriver& operator=(const IFDriver&) = delete;

    // Registers the driver; false when it cannot be used (the reason is on
    // the error stack).
    bool Init(IFDriverPtr aIFDAdresse, const QString& IDDriverName, const QString& IDFileName, bool IDSave,
              bool IDNet, bool IDVarRec, bool IDCreateOnFail, uint16_t IDDatSLen, uint16_t IDNrOfKeys,
              char* IDWorkBuffer, uint16_t IDBufferSize, FuncBuildKey IDProcKeyBuild, uint16_t IDRetries);
    // Init after putting back an empty ".DAT" from its ".ALT", resolving the
    // file name in the working folder and matching the legacy files' names
    // whatever their letter case.
    bool InitEMS(IFDriverPtr aIFDAdresse, const QString& IDDriverName, const QString& IDFileName, bool IDSave,
                 bool IDNet, bool IDVarRec, bool IDCreateOnFail, uint16_t IDDatSLen, uint16_t IDNrOfKeys,
                 char* IDWorkBuffer, uint16_t IDBufferSize, FuncBuildKey IDProcKeyBuild, uint16_t IDRetries);
    // Closes the file and unregisters the driver.
    void Destroy();

    static bool IstGueltig(IFDriverPtr d);
    QString getDriverName() const { return QString::fromLatin1(DriverName.c_str()); }
    QString getFileName() const { return QString::fromLocal8Bit(FileName.c_str()); }
    bool istOffen() const { return FileBlockPtr != nullptr; }

    uint16_t ifdAnzahl = 0; // further table objects sharing this driver

    void IFDDefineKey(uint16_t PKeyNr, uint8_t PKeyLen, bool PAllowDupKey);
    // The auto-number field named by its address in the work buffer: fields
    // of packed records are named by address, a reference to them could be
    // misaligned.
    void IFDSetAutoKey(uint16_t AutoKeyNr, void* AutoKey);
    void IFDSetAutoValues(uint16_t AutoKeyNr, int32_t InitValue, int32_t IncValue);
    void IFDSetFlushAfterWrite_(bool f);
    bool IFDGetFlushAfterWrite_();
    void IFDSetWriteWorkLen(uint16_t len);
    void IFDSetReadWorkLen(uint16_t len);
    int32_t IFDGetWorkRefNr();
    char* IFDGetWorkBufferAddress();
    void IFDSetLockRetries(uint16_t n, FuncUserYesNo answer);
    uint16_t IFDGetLockRetries(FuncUserYesNo* answer = nullptr);
    IFDKeyStr IFDBuildKeyWithNumber(uint16_t KeyNr);
    void IFDClearWorkBuffer();
    void IFDRestoreWorkBuffer();

    void IFDClearKey(uint16_t KeyNr);
    void IFDNextKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    void IFDPrevKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    void IFDSearchKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    void IFDFindKey(uint16_t KeyNr, int32_t& UserDatRef, const IFDKeyStr& UserKey);
    void IFDFindKeyandRef(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey, int NotFoundSearchDirection);
    bool IFDKeyExists(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey);

    void IFDLockFileBlock();
    void IFDReadLockFileBlock();
    void IFDUnLockFileBlock();

    void IFDAddRec();
    void IFDChangeRec();
    void IFDDeleteRec(IFDPositions Position);
    void IFDGetRecByRefNr(int32_t RefNr);
    void IFDFirstRec(uint16_t KeyNr);
    void IFDLastRec(uint16_t KeyNr);
    void IFDNextRec(uint16_t KeyNr);
    void IFDPrevRec(uint16_t KeyNr);
    void IFDSearchRec(uint16_t KeyNr, const IFDKeyStr& UserKey);
    void IFDFindRec(uint16_t KeyNr, const IFDKeyStr& UserKey);

    int32_t IFDUsedRecs();
    int32_t IFDUsedKeys(uint16_t KeyNr);
    int32_t IFDFileLen();

    void IFDSaveDriverStatus(uint16_t KeyNr, DStat& DS);
    void IFDRestoreDriverStatus(DStat& DS, IFDStatusRestoreOption SR);

    // --- Further operations --------------------------------------------------
    void IFDSetKeyName(uint16_t KeyNr, const QString& name);
    QString IFDGetKeyName(uint16_t KeyNr);
    void IFDSetUserCompare(BufferCompareFunc f);
    void IFDResetUserCompare();
    void IFDSetRetries(uint16_t n);
    // Refused (28765) while this station holds a lock of the block; else the
    // block is closed and reopens in the new mode at the next use.
    void IFDSetReadOnlyMode(bool IDReadOnly, bool IDAllReadOnly);
    void IFDSetActBuffersOnDataChange(bool f);
    bool IFDGetActBuffersOnDataChange();
    uint16_t IFDGetWorkLen();
    char* IFDGetTempBufferAddress();
    uint16_t IFDGetTempLen();
    char* IFDGetSaveBufferAddress();
    uint16_t IFDGetSaveLen();
    QString IFDGetDriverName();
    IFDKeyStr IFDGetLastUserKey();
    int32_t IFDGetLastKeyRef();
    int IFDGetInternalDialogID();
    void IFDClearWorkBufferUnused();
    void IFDSetActiveKeyNr(uint16_t KeyNr);
    uint16_t IFDGetActiveKeyNr();
    // A key that begins with SubKey exists (12292 when none).
    bool IFDSubKeyExists(uint16_t KeyNr, const IFDKeyStr& SubKey);
    int32_t IFDMinimumDatKeys(int32_t Space);
    int32_t IFDKeyRecordSize();
    int32_t IFDDatRecordSize();
    int32_t IFDFreeRecs();
    void IFDGetApprRelPos(uint16_t KeyNr, int32_t& RelPos, int32_t Scale, const IFDKeyStr& UserKey, int32_t UserDatRef);
    void IFDGetApprKeyAndRef(uint16_t KeyNr, int32_t RelPos, int32_t Scale, IFDKeyStr& UserKey, int32_t& UserDatRef);
    void IFDSearchKeyandRef(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    void IFDNextDiffKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    void IFDPrevDiffKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    // The engine searches of the key-only walks, then the record read by key.
    void IFDFindKeyAndRefRec(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey, int NotFoundSearchDirection);
    void IFDSearchKeyAndRefRec(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    void IFDNextDiffRec(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    void IFDPrevDiffRec(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    // Keys from LowKey to HighKey, at most MaxCount; -1 on error or when
    // HighKey is below LowKey.
    int32_t IFDCountKeys(uint16_t KeyNr, const IFDKeyStr& LowKey, const IFDKeyStr& HighKey, int32_t MaxCount);
    // Reads in reference order.
    void IFDGetFirstSequRec();
    void IFDGetLastSequRec();
    void IFDGetPrevSequRec();
    void IFDGetNextSequRec();
    void IFDGetSequRec(int32_t RefNr, int NFSD);
    // Record locks (shared blocks; elsewhere nothing to do).
    void IFDLockRec(int32_t Rec);
    void IFDUnlockRec(int32_t Rec);
    void IFDUnLockAllRecs();
    // Single key changes under the block's write lock.
    void IFDAddKey(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey);
    void IFDDeleteKey(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey);
    void IFDDeleteAllKeys(uint16_t KeyNr);
    void IFDChangeKey(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& OldKey, const IFDKeyStr& NewKey);
    // The next auto value of key KeyNr under the prefix MainLink; none when
    // refused (the reason is on the error stack).
    std::optional<int32_t> IFDCreateAutoKey(uint16_t KeyNr, const IFDKeyStr& MainLink, int32_t InitValue,
                                            int32_t IncValue);

    // --- Relations (this driver as the dependent) -----------------------------
    void IFDSetRelationDriver(IFDriverPtr RelationDPtr, uint16_t RelationAutoKeyNr, int32_t& DerivedKey,
                              uint16_t DerivedKeyNr, bool AutomaticLink);
    // The same with the field's address, for a field of a packed record
    // (a reference to it may not be formed).
    void IFDSetRelationDriver(IFDriverPtr RelationDPtr, uint16_t RelationAutoKeyNr, void* DerivedKey,
                              uint16_t DerivedKeyNr, bool AutomaticLink);
    void IFDRemoveRelationDriver(IFDriverPtr RelationDPtr);
    IFDriverPtr IFDGetNextRelationDriver(IFDriverPtr RelationDPtr);
    IFDriverPtr IFDGetNextDependentDriver(IFDriverPtr DependentDPtr);
    void IFDGetRelationDescrRec(IFDriverPtr RelationDPtr, RelationDescRec& R);
    bool IFDIsRelated(IFDriverPtr RelationDPtr);
    bool IFDIsRootDriver();
    void IFDCutAutoRelation(IFDriverPtr RelationDPtr);
    uint16_t IFDGetRelationKeyNr(IFDriverPtr RelationDPtr);
    uint16_t IFDGetDerivedKeyNr(IFDriverPtr RelationDPtr);
    void IFDGetDerivedKeyAndNr(IFDriverPtr RelationDPtr, IFDKeyStr& Key, uint16_t& DerivedKeyNr);
    void IFDSetSecondaryRelation(IFDriverPtr RelationDPtr, int32_t& ISecondaryLink, uint16_t ISecDerivedKeyNr);
    void IFDSetSecondaryRelation(IFDriverPtr RelationDPtr, void* ISecondaryLink, uint16_t ISecDerivedKeyNr);
    char* IFDGetSecondaryLinkBuffer();
    void IFDSetSecondaryLinkBuffer(char* Buffer, uint16_t Len);
    void IFDResetSecondaryLinkBuffer();
    uint16_t IFDGetSecondaryLinkLen();
    void IFDSetRelationDriverLinkOption(IFDriverPtr RelationDPtr, bool DoLink);
    bool IFDGetRelationDriverLinkOption(IFDriverPtr RelationDPtr);
    void IFDSetLinkOptionByte(IFDriverPtr RelationDPtr, uint8_t B);
    uint8_t IFDGetLinkOptionByte(IFDriverPtr RelationDPtr);
    bool IFDCheckLinkOk(IFDriverPtr RelationDPtr, bool UseSecond);
    LastLinkResult IFDGetLastLinkOp();
    void IFDSetCheckRelations(bool f);
    bool IFDGetCheckRelations();
    void IFDSetCheckDepExOnDelete(bool f);
    bool IFDGetCheckDepExOnDelete();
    void IFDGetRelations();
    void IFDGetRelationTo(IFDriverPtr RelationDPtr, bool UseSecond);
    IFDriverPtr IFDDependentExist();

    void IFDSetReXUserProc(ReXUserProc p);
    void IFDNoReXUserProc();
    void IFDOpenFile();
    void IFDCloseFile();
    void IFDCreateFile();
    void IFDRebuildIndex();
    void IFDDeleteFile();

private:
    struct FrameState {
        bool setActive = false;
    };
    bool frameEntry(uint16_t code, FrameState& fs);
    // linkReq: a successful read goes on to read the related records.
    void frameExit(const FrameState& fs, bool linkReq = false);
    // The driver's switches are set and read inside an operation frame,
    // like every other operation, so a call during another one is refused.
    template <typename F, typename W>
    void setzeImRahmen(uint16_t code, F& feld, W wert)
    {
        FrameState fs;
        if (frameEntry(code, fs))
            feld = std::move(wert);
        frameExit(fs);
    }
    template <typename R, typename F>
    R liesImRahmen(uint16_t code, const F& feld, R sonst)
    {
        FrameState fs;
        R r = sonst;
        if (frameEntry(code, fs))
            r = feld;
        frameExit(fs);
        return r;
    }
    void KeyRec(uint16_t code, uint16_t sub, uint16_t KeyNr, const std::function<void(IsamFileBlockPtr)>& op,
                int32_t& ref, IFDKeyStr& key);
    void SequOp(uint16_t code, uint16_t sub, const std::function<void()>& op);
    void EinzelSchluessel(uint16_t code, uint16_t sub, uint16_t KeyNr, const std::function<void()>& op);
    void KeyOnly(uint16_t code, uint16_t sub, uint16_t KeyNr, const std::function<void(IsamFileBlockPtr)>& op);
    // An engine figure read in the frame under sub-function sub; -1 on error.
    // sub < 0: no sub-function of its own.
    int32_t FrameZahl(uint16_t code, int sub, const std::function<int32_t()>& zahl);
    // The reads by key position (NavPrim) in the frame.
    void NavRec(uint16_t code, uint16_t KeyNr, int was);
    // A block or record lock call on a shared block (elsewhere nothing to
    // do); retries: repeated while another station holds what it needs.
    void LockOp(uint16_t code, int32_t ref, bool retries, bool mapNoMem, const std::function<void()>& op);
    void freeAll();
};

// --- Process-wide operations -------------------------------------------------

// Starts the engine and the driver layer; false with the error on the stack.
bool IFDEngineStart(uint8_t mode, int32_t pages, uint16_t handles);
// Stops them; name receives the file of a driver still registered.
bool IFDEngineStop(QString& name);
bool IFDCloseAllFiles();
IFDriverPtr IFDFindDriverByName(const QString& name);
bool IFDEngineStarted();
bool IFDFunctionActive();
// The force-stop flag set by the database close.
void IFDSetForceStop(bool f);
void SetDefaultYesNoRequest(FuncUserYesNo f);
bool DefaultYesNoRequest(const QString& DrName, IFDUserMsgType Msg);
// Condenses the error stack: 0..9 (see the record browser).
int IFDUserErrorKind();
// The version tag of the engine and driver layer; the start refuses an
// engine of another version (28725).
QByteArray IFDVersionTag();
// Automatic reading of related records (on at start).
void IFDSetAutomaticLinkRead(bool an);
bool IFDGetAutomaticLinkRead();
// The worst link result of the current operation.
LastLinkResult IFDWorstLinkResult();
// Delay base of the random waits in milliseconds (30 at start).
void IFDSetRetryDelayBase(int ms);
int IFDGetRetryDelayBase();
// Sleeps 1..3 x the delay base (n >= 0) or 1..the delay base (n < 0).
void IFDRandomWait(int n);
QByteArray UpperDriverName(const QByteArray& name);
// The program end: reports the pending errors, closes every record file.
void IFDExitProc();

// Number of open-file ring slots and the handles in use (tests, reports).
int IFDRingHandlesInUse();
bool IFDRingHasDriver(IFDriverPtr d);

// A process-wide operation that ends above class 2 ends the program: the
// pending errors are reported, record files and database connections are
// closed, and then this hook runs with a non-zero exit code. The default
// hook leaves the process with std::exit(code); tests install their own.
using IsamProgrammEndeHook = std::function<void(int exitCode)>;
void setIsamProgrammEndeHook(IsamProgrammEndeHook hook);
constexpr int IsamFatalExitCode = 3;

// Legacy files come from a system that ignores letter case: finds
// folder + stem + "." + ext whatever the case of stem and extension; empty
// when none exists.
QString findeDateiOhneGross(const QString& folder, const QString& stem, const QString& ext);

} // namespace melvok
