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
    int32_t* AutoKey = nullptr;
    int32_t Initial = 1;
    int32_t Increment = 1;
};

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

protected:
    void push(int32_t err, int32_t subNr, uint16_t keyNr = 0, int32_t ref = 0, int32_t cls = -1);
    void pushStatus(int32_t subNr, uint16_t keyNr = 0, int32_t ref = 0, int32_t cls = -1);
    bool recLen(const char* a, uint16_t la, const char* b, uint16_t lb) const;
    bool workGleichSave() const;
    void copyTempBuffer();
    void saveWorkBuffer();
    void resetWorkLens();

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
    std::vector<IsamKeyDescr> keyTable() const;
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
    void IFDSetAutoKey(uint16_t AutoKeyNr, int32_t& AutoKey);
    // The same with the field's address: fields of packed records are
    // named by address, a reference to them would be misaligned.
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
    void frameExit(const FrameState& fs);
    void KeyOnly(uint16_t code, uint16_t sub, uint16_t KeyNr, const std::function<void(IsamFileBlockPtr)>& op);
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
