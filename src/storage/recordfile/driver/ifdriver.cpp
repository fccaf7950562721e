#include "storage/recordfile/driver/ifdriver.h"
#include "storage/recordfile/driver/ifdriver_p.h"

#include "core/hooks.h"
#include "core/text/keystr.h"
#include "storage/recordfile/engine/btree_p.h"
#include "storage/sqlite/sqlitedriverliste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>

namespace melvok {

namespace {

struct IsamRingSlot {
    IFDriverPtr drv = nullptr;
    uint16_t used = 0;
};

// Process-wide state of the driver layer.
struct IsamLayerState {
    std::vector<IFDriverPtr> drivers; // in order of initialisation
    bool started = false;
    bool functionActive = false;
    bool forceStop = false;
    FuncUserYesNo defaultYesNo;
    // The open-file ring: ringSlots, and their order from least to most
    // recently used.
    std::vector<IsamRingSlot> ringSlots;
    std::vector<int> order;
    int inUse = 0;
    int retryDelayBase = 30;
    std::mt19937 rng{std::random_device{}()};
    IsamProgrammEndeHook endeHook;
    ifdintern::LinkZustand link;
};

IsamLayerState& isamLayer()
{
    static IsamLayerState s;
    return s;
}

void isamRingMakeMRU(int slot)
{
    auto& o = isamLayer().order;
    o.erase(std::find(o.begin(), o.end(), slot));
    o.push_back(slot);
}

int isamRingFind(IFDriverPtr d)
{
    auto& L = isamLayer();
    for (size_t i = 0; i < L.ringSlots.size(); ++i)
        if (L.ringSlots[i].drv == d)
            return int(i);
    return -1;
}

void isamRingFree(IFDriverPtr d)
{
    auto& L = isamLayer();
    const int i = isamRingFind(d);
    if (i < 0)
        return;
    L.inUse -= L.ringSlots[size_t(i)].used;
    L.ringSlots[size_t(i)] = IsamRingSlot{};
}

// Whether this station holds any lock of the driver's open block; the
// engine status stays as it was.
bool isamHaeltSperre(IFDriverPtr d)
{
    if (!d->Net || !d->FileBlockPtr)
        return false;
    const IsamStatus saved = BTStatusRec();
    const bool r = BTFileBlockIsLocked(d->FileBlockPtr) || BTFileBlockIsReadLocked(d->FileBlockPtr)
                   || BTAnyRecIsLocked(d->FileBlockPtr);
    BTRestoreStatus(saved);
    return r;
}

bool ThisStationHoldsNoLock()
{
    for (const auto& s : isamLayer().ringSlots)
        if (s.drv && isamHaeltSperre(s.drv))
            return false;
    return true;
}

void isamDefaultEnde(int code) { std::exit(code); }

// A process-wide operation that ended above class 2: report, close, end.
void isamProgrammBeenden()
{
    IFDExitProc();
    if (oSQLiteDriverListe)
        oSQLiteDriverListe->SchliesseConnections(false, false);
    auto& L = isamLayer();
    if (L.endeHook)
        L.endeHook(IsamFatalExitCode);
    else
        isamDefaultEnde(IsamFatalExitCode);
}

// The simpler frame of the process-wide operations.
bool isamPwEntry(uint16_t code, bool mussGestartet, bool& setActive)
{
    auto& L = isamLayer();
    DebugStack& st = ifdStack();
    st.SetActiveFunction(code);
    st.SetSubFunction(0);
    st.InitErrorEnv();
    setActive = false;
    if (mussGestartet && !L.started)
        st.PushError(nullptr, -1, IFDErrNotStarted, 0, 0, 1);
    else if (L.functionActive)
        st.PushError(nullptr, -1, IFDErrReentered, 0, 0, 2);
    else {
        L.functionActive = true;
        setActive = true;
    }
    return MaxErrorClass == IFDKlasseOk;
}

void isamPwExit(bool setActive, bool beendenBeiFehler)
{
    auto& L = isamLayer();
    DebugStack& st = ifdStack();
    if (setActive)
        L.functionActive = false;
    st.SetActiveFunction(0);
    st.SetSubFunction(0);
    if (beendenBeiFehler && MaxErrorClass > IFDKlasseSperre)
        isamProgrammBeenden();
}

std::string isamCut50(const std::string& s) { return s.size() > size_t(IFDMaxKeyLen) ? s.substr(0, IFDMaxKeyLen) : s; }

QString isamDir(const QString& path)
{
    const int p = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return p >= 0 ? path.left(p + 1) : QString();
}

QString isamStem(const QString& path)
{
    const int p = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return p >= 0 ? path.mid(p + 1) : path;
}

// Gives the legacy files of a block the names the engine opens (the stem as
// given, upper-case extensions) when they exist only in another letter case.
void isamNormalisiereNamen(const QString& base)
{
    const QString folder = isamDir(base);
    const QString stem = isamStem(base);
    if (stem.isEmpty())
        return;
    for (const char* ext : {"DAT", "IX", "DIA", "SAV", "MSG", "ALT"}) {
        const QString soll = base + QLatin1Char('.') + QLatin1String(ext);
        if (QFileInfo::exists(soll))
            continue;
        const QString ist = findeDateiOhneGross(folder, stem, QLatin1String(ext));
        if (!ist.isEmpty())
            QFile::rename(ist, soll);
    }
}

// An empty ".DAT" is the trace of an interrupted rewrite: its ".ALT" takes
// its place and the index is rebuilt at the next open.
void isamRecoverEmptyDat(const QString& name)
{
    const int p = name.indexOf(QLatin1String(".DAT"), 0, Qt::CaseInsensitive);
    const QString base = p >= 0 ? name.left(p) : name;
    const QString dat = base + QStringLiteral(".DAT");
    QFileInfo fi(dat);
    if (!fi.exists() || fi.size() != 0)
        return;
    QFile::remove(dat);
    const QString alt = base + QStringLiteral(".ALT");
    if (QFileInfo::exists(alt) && QFile::rename(alt, dat))
        QFile::remove(base + QStringLiteral(".IX"));
}

} // namespace

// --- Process-wide -------------------------------------------------------------

std::vector<IFDriverPtr>& ifdintern::treiberListe() { return isamLayer().drivers; }
ifdintern::LinkZustand& ifdintern::linkZustand() { return isamLayer().link; }

QByteArray IFDVersionTag() { return QByteArray(ifdintern::kEngineVersion); }
void IFDSetAutomaticLinkRead(bool an) { isamLayer().link.autoLink = an; }
bool IFDGetAutomaticLinkRead() { return isamLayer().link.autoLink; }
LastLinkResult IFDWorstLinkResult() { return isamLayer().link.worst; }

QString findeDateiOhneGross(const QString& folder, const QString& stem, const QString& ext)
{
    const QString want = stem + QLatin1Char('.') + ext;
    const QString exact = folder + want;
    if (QFileInfo::exists(exact))
        return exact;
    QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& f : files)
        if (f.compare(want, Qt::CaseInsensitive) == 0)
            return folder + f;
    return QString();
}

QByteArray UpperDriverName(const QByteArray& name)
{
    QByteArray r = name.left(40);
    for (char& c : r) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 'a' && b <= 'z')
            c = char(b - 32);
        else if (b == 132)
            c = char(142);
        else if (b == 148)
            c = char(153);
    }
    return r;
}

bool DefaultYesNoRequest(const QString& DrName, IFDUserMsgType Msg)
{
    (void)DrName;
    (void)Msg;
    return false;
}

void SetDefaultYesNoRequest(FuncUserYesNo f) { isamLayer().defaultYesNo = std::move(f); }
bool IFDEngineStarted() { return isamLayer().started; }
bool IFDFunctionActive() { return isamLayer().functionActive; }
void IFDSetForceStop(bool f) { isamLayer().forceStop = f; }
void IFDSetRetryDelayBase(int ms) { isamLayer().retryDelayBase = std::max(1, ms); }
int IFDGetRetryDelayBase() { return isamLayer().retryDelayBase; }
void setIsamProgrammEndeHook(IsamProgrammEndeHook hook) { isamLayer().endeHook = std::move(hook); }

int IFDRingHandlesInUse() { return isamLayer().inUse; }
bool IFDRingHasDriver(IFDriverPtr d) { return d && isamRingFind(d) >= 0; }

void IFDRandomWait(int n)
{
    auto& L = isamLayer();
    const int span = n >= 0 ? 3 * L.retryDelayBase : L.retryDelayBase;
    std::uniform_int_distribution<int> dist(0, span - 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(span - dist(L.rng)));
}

int IFDUserErrorKind()
{
    if (MaxErrorClass == IFDKlasseOk)
        return 0;
    if (MaxErrorClass != IFDKlasseNichtGefunden)
        return 1;
    switch (ifdStack().GetErrorEntry(1).Error) {
    case BTDuplicateKey: return 3;
    case IFDErrRecDeleted: return 5;
    case IFDErrRecChanged: return 4;
    case IFDErrFileMissing: case IFDErrCreateDeclined: return 8;
    case IFDErrDependentExists: return 9;
    case IFDErrMasterMissing: return 6;
    case IFDErrMasterLocked: return 7;
    default: return 2;
    }
}

bool IFDEngineStart(uint8_t mode, int32_t pages, uint16_t handles)
{
    auto& L = isamLayer();
    bool act = false;
    if (isamPwEntry(IFDFnEngineStart, false, act)) {
        DebugStack& st = ifdStack();
        st.SetSubFunction(191);
        if (L.started)
            st.PushError(nullptr, -1, IFDErrAlreadyStarted, 0, 0, 1);
        else if (IFDVersionTag() != ifdintern::kDriverVersion)
            st.PushError(nullptr, -1, IFDErrVersionDiffers, 0, 0, 2);
        else if (handles <= 6)
            st.PushError(nullptr, -1, IFDErrTooFewHandles, 0, 0, 3);
        else {
            BTInitIsam(mode, pages);
            if (!BTStatusOK()) {
                const bool modus = BTStatusCode() == BTLockModeNotSupported;
                st.PushError(nullptr, -1, modus ? IFDErrLockModeRefused : IFDErrEngineStartFailed, 0, 0, modus ? 5 : 6);
            } else {
                L.ringSlots.assign(handles, IsamRingSlot{});
                L.order.clear();
                for (int i = 0; i < int(handles); ++i)
                    L.order.push_back(i);
                L.inUse = 0;
                st.MakeErrorFileName();
                L.started = true;
            }
        }
    }
    // A failed start goes back to the caller, which reports it and stops
    // the program in an orderly way.
    isamPwExit(act, false);
    return MaxErrorClass == IFDKlasseOk && L.started;
}

bool IFDEngineStop(QString& name)
{
    auto& L = isamLayer();
    name.clear();
    bool act = false;
    if (isamPwEntry(IFDFnEngineStop, true, act)) {
        if (!L.drivers.empty() && !L.forceStop) {
            ifdStack().PushError(nullptr, -1, IFDErrStopWithDrivers, 0, 0, 1);
        } else {
            if (!L.drivers.empty())
                name = L.drivers.front()->getFileName();
            // Close what is still open, so no driver keeps a block the engine frees.
            for (IFDriverPtr d : L.drivers)
                if (d->FileBlockPtr) {
                    BTCloseFileBlock(d->FileBlockPtr);
                    d->FileBlockPtr = nullptr;
                    d->ActiveKeyNr = 0;
                }
            L.started = false;
            L.ringSlots.clear();
            L.order.clear();
            L.inUse = 0;
            BTReleaseVRecBuffer();
            BTExitIsam();
            BTRestoreStatus(IsamStatus{});
            L.forceStop = false;
        }
    }
    isamPwExit(act, true);
    return MaxErrorClass == IFDKlasseOk;
}

bool IFDCloseAllFiles()
{
    auto& L = isamLayer();
    bool act = false;
    if (isamPwEntry(IFDFnCloseAllFiles, true, act)) {
        ifdStack().SetSubFunction(211);
        for (auto& s : L.ringSlots) {
            if (!s.drv)
                continue;
            IFDriverPtr d = s.drv;
            if (!IFDriver::IstGueltig(d)) {
                ifdStack().PushError(d, -1, IFDErrDriverInvalid, 0, 0, 1);
                break;
            }
            if (d->FileBlockPtr) {
                BTCloseFileBlock(d->FileBlockPtr);
                if (!BTStatusOK() && BTStatusCode() != BTCloseFailed) {
                    ifdStack().PushError(d, -1, BTStatusCode(), 0, 0, 1);
                    break;
                }
                d->FileBlockPtr = nullptr;
            }
            d->ActiveKeyNr = 0;
            L.inUse -= s.used;
            s = IsamRingSlot{};
        }
    }
    isamPwExit(act, true);
    return MaxErrorClass == IFDKlasseOk;
}

IFDriverPtr IFDFindDriverByName(const QString& name)
{
    auto& L = isamLayer();
    bool act = false;
    IFDriverPtr r = nullptr;
    if (isamPwEntry(IFDFnFindDriverByName, true, act)) {
        const std::string want = UpperDriverName(name.toLatin1()).toStdString();
        for (IFDriverPtr d : L.drivers)
            if (d->DriverName == want) {
                r = d;
                break;
            }
        if (!r)
            ifdStack().PushError(nullptr, -1, IFDErrDriverNotRegistered, 0, 0, 1);
    }
    isamPwExit(act, true);
    return r;
}

void IFDExitProc()
{
    ifdStack().ErrorDump(true, true);
    for (IFDriverPtr d : isamLayer().drivers)
        if (d->FileBlockPtr) {
            BTCloseFileBlock(d->FileBlockPtr);
            d->FileBlockPtr = nullptr;
            isamRingFree(d);
        }
    BTRestoreStatus(IsamStatus{});
}

// --- IFbiDriver -------------------------------------------------------------

IFDKeyStr IFbiDriver::BuildKey(const char* rec, uint16_t keyNr)
{
    if (!UserBuildKey)
        return IFDKeyStr();
    const QByteArray k = UserBuildKey(rec, keyNr);
    return isamCut50(k.toStdString());
}

void IFbiDriver::mitRetries(const std::function<void()>& call, bool lockStart)
{
    m_lockRetryCount = lockStart ? uint16_t(Retries - Retries / 8) : 0;
    if (Retries == 0xFFFF)
        m_lockRetryCount = 0;
    do {
        call();
    } while (IsLockError());
}

void IFbiDriver::biGetRec(int32_t ref)
{
    TempRefNr = ref;
    const bool eigeneSperre = Net && FileBlockPtr
                              && BTKeepStatus([&] {
                                     return BTFileBlockIsLocked(FileBlockPtr) || BTFileBlockIsReadLocked(FileBlockPtr);
                                 });
    mitRetries(
        [&] {
            if (VarRec) {
                uint16_t len = std::min<uint16_t>(ReadWorkLen, BufferSize);
                if (eigeneSperre)
                    BTGetVariableRecInSpiteOfLock(FileBlockPtr, ref, TempBuffer.data(), len);
                else
                    BTGetVariableRec(FileBlockPtr, ref, TempBuffer.data(), len);
                TempLen = len;
            } else if (eigeneSperre) {
                BTGetRecInSpiteOfLock(FileBlockPtr, ref, TempBuffer.data());
            } else {
                BTGetRec(FileBlockPtr, ref, TempBuffer.data());
            }
        },
        false);
    if (BTStatusCode() == BTLockedRecordPartRead) {
        BTRestoreStatus(IsamStatus{});
        std::memset(TempBuffer.data(), 0, 4);
    }
}

void IFbiDriver::biRebuild()
{
    // Keys are built from a full-size copy of each record, so that a short
    // variable record never lets the key builder read past its end.
    std::vector<char> scratch(BufferSize, 0);
    const QString name = QString::fromLatin1(DriverName.c_str());
    if (ProcReXUser)
        ProcReXUser(name, ReXFirst, 0, 0, 0, WorkBuffer, 0);
    BTSetRebuildProgress([&](int k, int32_t read, int32_t done, uint16_t len, const uint8_t* rec) {
        if (ProcReXUser)
            ProcReXUser(name, ReXPerform, uint16_t(k), read, done, rec, len);
        return true;
    });
    const BTKeyBuilder builder = [&](const uint8_t* rec, uint16_t len, int k, std::string& key) {
        std::fill(scratch.begin(), scratch.end(), 0);
        std::memcpy(scratch.data(), rec, std::min<size_t>(len, scratch.size()));
        key = BuildKey(scratch.data(), uint16_t(k));
        return true;
    };
    std::vector<IsamKeyDescr> keys(NrOfKeys);
    for (int k = 1; k <= NrOfKeys; ++k) {
        keys[size_t(k - 1)].KeyLen = KeyDescr[size_t(k)].KeyLen;
        keys[size_t(k - 1)].AllowDupKey = KeyDescr[size_t(k)].AllowDupKey;
    }
    bool logWritten = false;
    if (VarRec)
        BTRebuildVFileBlock(FileName, DatSLen, int16_t(NrOfKeys), keys.data(), builder, logWritten);
    else
        BTRebuildFileBlock(FileName, DatSLen, int16_t(NrOfKeys), keys.data(), builder, logWritten);
    const IsamStatus st = BTStatusRec();
    BTSetRebuildProgress(nullptr);
    if (ProcReXUser)
        ProcReXUser(name, ReXFinal, 0, 0, 0, WorkBuffer, 0);
    BTRestoreStatus(st);
}

int IFbiDriver::biSearchKey(uint16_t keyNr, int32_t& ref, IFDKeyStr& key)
{
    if (!FileBlockPtr)
        return IFDKlasseFatal;
    mitRetries([&] { BTSearchKey(FileBlockPtr, keyNr, key, ref); }, false);
    return BTErrorClass();
}

int IFbiDriver::biNextKey(uint16_t keyNr, int32_t& ref, IFDKeyStr& key)
{
    if (!FileBlockPtr)
        return IFDKlasseFatal;
    mitRetries([&] { BTNextKey(FileBlockPtr, keyNr, ref, key); }, false);
    return BTErrorClass();
}

bool IFbiDriver::biFileBlockIsLocked(bool peek) const
{
    if (!Net || !FileBlockPtr)
        return false;
    return peek ? BTKeepStatus([&] { return BTFileBlockIsLocked(FileBlockPtr); }) : BTFileBlockIsLocked(FileBlockPtr);
}

bool IFbiDriver::biFileBlockIsReadLocked(bool peek) const
{
    if (!Net || !FileBlockPtr)
        return false;
    return peek ? BTKeepStatus([&] { return BTFileBlockIsReadLocked(FileBlockPtr); })
                : BTFileBlockIsReadLocked(FileBlockPtr);
}

// --- IFDriverLow --------------------------------------------------------------

bool IFDriverLow::IsLockError()
{
    if (BTStatusOK())
        return false;
    if (Retries != 0xFFFF)
        ++m_lockRetryCount;
    if (BTErrorClass() != IFDKlasseSperre)
        return false;
    const int32_t c = BTStatusCode();
    IFDUserMsgType subj = IULockViolation;
    if (c == IFDEngineDriveNotReady || c == BTPathNotFound) {
        subj = c == IFDEngineDriveNotReady ? IUDriveNotReady : IUNoPathOrDriveNotReady;
        m_lockRetryCount = Retries;
    } else if (c == BTBlockLockNotObtained || c == BTReadLockFailed) {
        subj = IULockFile;
    } else if (c == BTRecordLocked) {
        subj = IULockRec;
    }
    if (Retries != 0 && m_lockRetryCount < Retries)
        IFDRandomWait((int(Retries) - 2 * int(m_lockRetryCount)) * 100 / int(Retries));
    if (m_lockRetryCount < Retries)
        return true;
    const IsamStatus st = BTStatusRec();
    // Waiting for another station while holding a lock could wait for ever.
    const bool fragen = ThisStationHoldsNoLock() || subj == IUDriveNotReady || subj == IUNoPathOrDriveNotReady;
    BTRestoreStatus(st);
    if (!fragen)
        return false;
    const bool ja = FuncYesNoRequest && FuncYesNoRequest(QString::fromLatin1(DriverName.c_str()), subj);
    BTRestoreStatus(st);
    if (ja) {
        m_lockRetryCount = 0;
        return true;
    }
    return false;
}

void IFDriverLow::push(int32_t err, int32_t subNr, uint16_t keyNr, int32_t ref, int32_t cls)
{
    ifdStack().PushError(IFDAdresse, cls, err, keyNr, ref, subNr);
}

void IFDriverLow::pushStatus(int32_t subNr, uint16_t keyNr, int32_t ref, int32_t cls)
{
    push(BTStatusCode(), subNr, keyNr, ref, cls);
}

bool IFDriverLow::recLen(const char* a, uint16_t la, const char* b, uint16_t lb) const
{
    if (ProcCompBuffers)
        return VarRec ? ProcCompBuffers(a, la, b, lb) : ProcCompBuffers(a, DatSLen, b, DatSLen);
    if (VarRec)
        return la == lb && std::memcmp(a, b, la) == 0;
    return std::memcmp(a, b, DatSLen) == 0;
}

bool IFDriverLow::workGleichSave() const { return recLen(WorkBuffer, WorkLen, SaveBuffer.data(), SaveLen); }

void IFDriverLow::copyTempBuffer()
{
    const size_t n = VarRec ? TempLen : DatSLen;
    std::memcpy(WorkBuffer, TempBuffer.data(), n);
    std::memcpy(SaveBuffer.data(), TempBuffer.data(), n);
    if (VarRec) {
        // The rest of the buffers holds nothing of the record read.
        std::memset(WorkBuffer + n, 0, BufferSize - n);
        std::memset(SaveBuffer.data() + n, 0, BufferSize - n);
    }
    WorkLen = SaveLen = TempLen;
    WorkRefNr = SaveRefNr = TempRefNr;
}

void IFDriverLow::saveWorkBuffer()
{
    std::memcpy(SaveBuffer.data(), WorkBuffer, BufferSize);
    SaveLen = WorkLen;
    SaveRefNr = WorkRefNr;
}

void IFDriverLow::resetWorkLens()
{
    WriteWorkLen = 0;
    ReadWorkLen = 65520;
}

std::vector<IsamKeyDescr> IFDriverLow::keyTable() const
{
    std::vector<IsamKeyDescr> keys(NrOfKeys);
    for (int k = 1; k <= NrOfKeys; ++k) {
        keys[size_t(k - 1)].KeyLen = KeyDescr[size_t(k)].KeyLen;
        keys[size_t(k - 1)].AllowDupKey = KeyDescr[size_t(k)].AllowDupKey;
    }
    return keys;
}

bool IFDriverLow::CheckIFDriver(int32_t subNr)
{
    int32_t e = 0;
    if (FileName.empty())
        e = IFDErrNoFileName;
    else if (!WorkBuffer)
        e = IFDErrNoWorkBuffer;
    else if (TempBuffer.empty())
        e = IFDErrNoTempBuffer;
    else if (SaveBuffer.empty())
        e = IFDErrNoSaveBuffer;
    else if (DatSLen <= 21)
        e = IFDErrRecLenTooSmall;
    else if (NrOfKeys > IFDMaxKeys)
        e = IFDErrTooManyKeys;
    else if (NrOfKeys > 0 && KeyDescr.size() < size_t(NrOfKeys) + 1)
        e = IFDErrNoKeyDescr;
    else
        for (int k = 1; k <= NrOfKeys && !e; ++k) {
            const auto& d = KeyDescr[size_t(k)];
            if (!d.Initialized)
                e = IFDErrKeyNotDefined;
            else if (d.KeyLen == 0)
                e = IFDErrKeyLenZero;
            else if (d.KeyLen > IFDMaxKeyLen)
                e = IFDErrKeyTooLong;
        }
    if (e)
        push(e, subNr);
    return e == 0;
}

int IFDriverLow::handlesNeeded() const
{
    int h = 1;
    if (NrOfKeys > 0)
        ++h;
    if (Net ? !AllReadOnly : (Save && !ReadOnly))
        ++h;
    return h;
}

void IFDriverLow::OpenIFD()
{
    auto& L = isamLayer();
    DebugStack& st = ifdStack();
    const uint16_t altSub = st.SetSubFunction(192);
    auto* self = static_cast<IFDriverPtr>(this);
    const int vorhanden = isamRingFind(self);
    if (vorhanden >= 0 && FileBlockPtr) {
        isamRingMakeMRU(vorhanden);
        st.ResetSubFunction(altSub);
        return;
    }
    const int h = handlesNeeded();
    const int capacity = int(L.ringSlots.size());
    const int excess = L.inUse + h - capacity + 1;
    int take = -1;
    if (excess <= 0) {
        for (int idx : L.order)
            if (!L.ringSlots[size_t(idx)].drv) {
                take = idx;
                break;
            }
    } else {
        std::vector<int> coll;
        int sum = 0;
        for (int idx : L.order) {
            const IsamRingSlot& s = L.ringSlots[size_t(idx)];
            // The driver whose read started the reading of related records
            // keeps its file.
            if (!s.drv || isamHaeltSperre(s.drv) || s.drv == L.link.starter)
                continue;
            coll.push_back(idx);
            sum += s.used;
            if (sum >= excess)
                break;
        }
        if (sum < excess) {
            push(IFDErrNoHandleFree, 1);
            st.ResetSubFunction(altSub);
            return;
        }
        for (int idx : coll) {
            IFDriverPtr d = L.ringSlots[size_t(idx)].drv;
            d->CloseFilePrim();
            if (MaxErrorClass > IFDKlasseOk) {
                st.ResetSubFunction(altSub);
                return;
            }
        }
        take = coll.front();
    }
    if (take < 0) {
        push(IFDErrNoHandleFree, 1);
        st.ResetSubFunction(altSub);
        return;
    }
    OpenFilePrim();
    if (MaxErrorClass == IFDKlasseOk && FileBlockPtr) {
        // A rebuild during the open closed every file; the slot is still free.
        if (L.ringSlots[size_t(take)].drv) {
            for (int idx : L.order)
                if (!L.ringSlots[size_t(idx)].drv) {
                    take = idx;
                    break;
                }
        }
        L.ringSlots[size_t(take)] = IsamRingSlot{self, uint16_t(h)};
        L.inUse += h;
        isamRingMakeMRU(take);
    }
    st.ResetSubFunction(altSub);
}

void IFDriverLow::OpenFilePrim()
{
    DebugStack& st = ifdStack();
    const uint16_t altSub = st.SetSubFunction(189);
    for (int runde = 0; runde < 3 && MaxErrorClass == IFDKlasseOk; ++runde) {
        if (!CheckIFDriver(0))
            break;
        mitRetries([&] { BTOpenFileBlock(FileBlockPtr, FileName, ReadOnly, MitMem, Net, Save, AllReadOnly); }, true);
        int32_t code = BTStatusOK() ? 0 : BTStatusCode();
        if (code == 0) {
            // The block must be laid out as the driver expects.
            int32_t abweichung = 0;
            if (FileBlockPtr->DID.empty() || FileBlockPtr->DID[0].SlotLen != DatSLen)
                abweichung = IFDErrRecLenDiffers;
            else if (FileBlockPtr->NrOfKeys != NrOfKeys)
                abweichung = IFDErrKeysDifferFromFile;
            else
                for (int k = 1; k <= NrOfKeys; ++k) {
                    const auto& d = FileBlockPtr->DID[size_t(k)];
                    if (d.KeyLen != KeyDescr[size_t(k)].KeyLen
                        || (d.DupKeys != 0) != KeyDescr[size_t(k)].AllowDupKey)
                        abweichung = IFDErrKeysDifferFromFile;
                }
            if (abweichung) {
                BTCloseFileBlock(FileBlockPtr);
                if (!BTStatusOK()) {
                    pushStatus(6);
                    push(IFDErrCloseAfterMismatch, 6);
                }
                FileBlockPtr = nullptr;
                code = abweichung;
            }
        }
        if (code == 0)
            break;
        if (code == IFDErrRecLenDiffers) {
            push(IFDErrRecLenDiffers, 6);
            break;
        }
        if (IsamErrorClass(code) == IFDKlasseSperre) {
            push(code, 1);
            break;
        }
        const QString name = QString::fromLatin1(DriverName.c_str());
        if (code == BTIndexMustBeRebuilt || code == BTKeyHeaderNoWholeLength || code == IFDErrKeysDifferFromFile) {
            if (ReadOnly) {
                push(IFDErrIndexDefectReadOnly, 2);
                break;
            }
            if (FuncYesNoRequest && FuncYesNoRequest(name, IUIndexDefect)) {
                RebuildPrim();
                continue;
            }
            push(code, 3, 0, 0, 4);
            break;
        }
        if (code == BTFileNotFound) {
            if (!CreateOnFail) {
                push(IFDErrFileMissing, 4);
                break;
            }
            if (FuncYesNoRequest && FuncYesNoRequest(name, IUFileNotExist)) {
                CreateFilePrim();
                continue;
            }
            push(IFDErrCreateDeclined, 5);
            break;
        }
        push(code, 6);
        break;
    }
    st.ResetSubFunction(altSub);
}

void IFDriverLow::CreateFilePrim()
{
    DebugStack& st = ifdStack();
    const uint16_t altSub = st.SetSubFunction(187);
    CloseFilePrim();
    if (MaxErrorClass == IFDKlasseOk) {
        const auto keys = keyTable();
        BTCreateFileBlock(FileName, DatSLen, int16_t(NrOfKeys), keys.data());
        if (!BTStatusOK())
            pushStatus(1);
    }
    st.ResetSubFunction(altSub);
}

void IFDriverLow::RebuildPrim()
{
    DebugStack& st = ifdStack();
    const uint16_t altSub = st.SetSubFunction(188);
    if (CheckIFDriver(1)) {
        for (auto& s : isamLayer().ringSlots)
            if (s.drv) {
                s.drv->CloseFilePrim();
                if (MaxErrorClass > IFDKlasseOk)
                    break;
            }
        if (MaxErrorClass == IFDKlasseOk) {
            biRebuild();
            if (!BTStatusOK())
                pushStatus(2);
        }
    }
    st.ResetSubFunction(altSub);
}

void IFDriverLow::CloseFilePrim()
{
    DebugStack& st = ifdStack();
    const uint16_t altSub = st.SetSubFunction(190);
    if (FileBlockPtr) {
        BTCloseFileBlock(FileBlockPtr);
        if (!BTStatusOK()) {
            pushStatus(1);
            if (BTStatusCode() != BTCloseFailed) {
                st.ResetSubFunction(altSub);
                return;
            }
        }
        FileBlockPtr = nullptr;
    }
    isamRingFree(static_cast<IFDriverPtr>(this));
    ActiveKeyNr = 0;
    st.ResetSubFunction(altSub);
}

int IFDriverLow::LockFileBlockAndCheck()
{
    if (!Net || !FileBlockPtr || biFileBlockIsLocked(true))
        return -1;
    mitRetries([&] { BTLockFileBlock(FileBlockPtr); }, true);
    return BTErrorClass();
}

int IFDriverLow::ReadLockFileBlockAndCheck()
{
    if (!Net || !FileBlockPtr || biFileBlockIsLocked(true) || biFileBlockIsReadLocked(true))
        return -1;
    mitRetries([&] { BTReadLockFileBlock(FileBlockPtr); }, true);
    return BTErrorClass();
}

void IFDriverLow::ResetLockStatus(bool vorherLock, bool vorherRead)
{
    if (!Net || !FileBlockPtr)
        return;
    if (vorherLock)
        mitRetries([&] { BTLockFileBlock(FileBlockPtr); }, true);
    else if (vorherRead)
        mitRetries([&] { BTReadLockFileBlock(FileBlockPtr); }, true);
    else
        BTUnLockFileBlock(FileBlockPtr);
    if (!BTStatusOK())
        pushStatus(1, 0, 0, 4);
}

bool IFDriverLow::GetRecAndSetKeyInfo(uint16_t keyNr, int32_t ref, const IFDKeyStr& key)
{
    DebugStack& st = ifdStack();
    const uint16_t altSub = st.SetSubFunction(166);
    LastUserKey = key;
    LastKeyRef = ref;
    ActiveKeyNr = keyNr;
    biGetRec(ref);
    resetWorkLens();
    bool ok = false;
    if (!BTStatusOK())
        pushStatus(1, keyNr, ref);
    else if (std::memcmp(TempBuffer.data(), "\0\0\0\0", 4) != 0)
        push(IFDErrRecDeleted, 1, keyNr, ref);
    else {
        copyTempBuffer();
        ok = true;
    }
    st.ResetSubFunction(altSub);
    return ok;
}

bool IFDriverLow::NavPrim(uint16_t keyNr, int was)
{
    // was: 0 first, 1 last, 2 next, 3 previous.
    static const uint16_t subs[] = {181, 182, 172, 173};
    DebugStack& st = ifdStack();
    const uint16_t altSub = st.SetSubFunction(subs[was]);
    if (keyNr == 0 || keyNr > NrOfKeys) {
        push(IFDErrKeyNrRange, 1, keyNr);
        st.ResetSubFunction(altSub);
        return false;
    }
    if ((was == 2 || was == 3) && WorkRefNr <= 0) {
        push(IFDErrStepNoCurrent, 1, keyNr);
        st.ResetSubFunction(altSub);
        return false;
    }
    const int rl = ReadLockFileBlockAndCheck();
    if (rl > 0) {
        pushStatus(1, keyNr);
        st.ResetSubFunction(altSub);
        return false;
    }
    IFDKeyStr key;
    int32_t ref = 0;
    bool schritt = true;
    if (was == 0) {
        mitRetries([&] { BTSearchKeyAndRef(FileBlockPtr, keyNr, key, ref); }, false);
    } else if (was == 1) {
        BTClearKey(FileBlockPtr, keyNr);
        mitRetries([&] { BTPrevKey(FileBlockPtr, keyNr, ref, key); }, false);
    } else {
        if (ActiveKeyNr != keyNr) {
            key = BuildKey(SaveBuffer.data(), keyNr);
            ref = SaveRefNr;
            mitRetries([&] { BTFindKeyAndRef(FileBlockPtr, keyNr, key, ref, 0); }, false);
            if (BTErrorClass() >= IFDKlasseSperre) {
                pushStatus(3, keyNr, ref);
                schritt = false;
            }
        }
        if (schritt)
            mitRetries(
                [&] {
                    if (was == 2)
                        BTNextKey(FileBlockPtr, keyNr, ref, key);
                    else
                        BTPrevKey(FileBlockPtr, keyNr, ref, key);
                },
                false);
    }
    bool ok = false;
    if (schritt) {
        if (!BTStatusOK())
            pushStatus(was >= 2 ? 4 : 2, keyNr);
        else
            ok = GetRecAndSetKeyInfo(keyNr, ref, key);
    }
    if (rl == 0)
        ResetLockStatus(false, false);
    st.ResetSubFunction(altSub);
    return ok;
}

bool IFDriverLow::NextAutoValue(uint16_t k)
{
    KeyDescriptorDef& d = KeyDescr[k];
    const IFDKeyStr voll = BuildKey(WorkBuffer, k);
    const IFDKeyStr prefix = voll.size() >= 5 ? voll.substr(0, voll.size() - 5) : IFDKeyStr();
    return AutoValuePrim(k, prefix, d.AutoKey, d.Initial, d.Increment);
}

bool IFDriverLow::AutoValuePrim(uint16_t k, const IFDKeyStr& prefix, void* ziel, int32_t initial, int32_t increment)
{
    DebugStack& st = ifdStack();
    const uint16_t altSub = st.SetSubFunction(160);
    IFDKeyStr such = prefix;
    such.resize(IFDMaxKeyLen, char(0xFF));
    int32_t ref = INT32_MAX;
    mitRetries([&] { BTFindKeyAndRef(FileBlockPtr, k, such, ref, -1); }, false);
    const int cls = BTErrorClass();
    bool ok = true;
    if (cls >= IFDKlasseSperre) {
        pushStatus(1, k, ref);
        ok = false;
    } else if (cls == IFDKlasseNichtGefunden || such.compare(0, prefix.size(), prefix) != 0 || such.size() < prefix.size()) {
        // The autokey field sits in a packed record: written byte-wise.
        std::memcpy(ziel, &initial, sizeof(int32_t));
    } else {
        const IFDKeyStr rest = such.substr(prefix.size());
        const int32_t v = rest.size() == 5 ? KeyToLongInt(QByteArray(rest.data(), 5)) : 0;
        if (rest.size() != 5 || int64_t(v) + increment > INT32_MAX) {
            push(IFDErrAutoValueOverflow, 2, k, ref);
            ok = false;
        } else {
            const int32_t neu = std::max(v + increment, initial);
            std::memcpy(ziel, &neu, sizeof neu);
        }
    }
    BTRestoreStatus(IsamStatus{});
    st.ResetSubFunction(altSub);
    return ok;
}

bool IFDriverLow::ChangeOneKey(uint16_t k, const IFDKeyStr& alt, const IFDKeyStr& neu, int32_t ref)
{
    if (alt == neu)
        return true;
    DebugStack& st = ifdStack();
    const uint16_t altSub = st.SetSubFunction(150);
    bool ok = true;
    st.SetSubFunction(216);
    mitRetries([&] { BTAddKey(FileBlockPtr, k, neu, ref); }, false);
    if (!BTStatusOK()) {
        pushStatus(1, k, ref);
        ok = false;
    } else {
        st.SetSubFunction(215);
        mitRetries([&] { BTDeleteKey(FileBlockPtr, k, alt, ref); }, false);
        if (!BTStatusOK()) {
            if (BTStatusCode() == BTDeleteKeyNotFound) {
                ifdStack().PosErrorDelKey = true;
            } else {
                pushStatus(1, k, ref);
                ok = false;
            }
        }
    }
    st.ResetSubFunction(altSub);
    return ok;
}

void IFDriverLow::UndoKeyChanges(int count)
{
    DebugStack& st = ifdStack();
    const uint16_t altSub = st.SetSubFunction(168);
    int erledigt = 0;
    for (uint16_t k = 1; k <= NrOfKeys && erledigt < count; ++k) {
        const IFDKeyStr w = BuildKey(WorkBuffer, k);
        const IFDKeyStr s = BuildKey(SaveBuffer.data(), k);
        if (w == s)
            continue;
        if (!ChangeOneKey(k, w, s, WorkRefNr)) {
            push(IFDErrUndoKeyChangeFailed, 1, k, WorkRefNr);
            st.ResetSubFunction(altSub);
            return;
        }
        ++erledigt;
    }
    if (erledigt < count)
        push(IFDErrUndoCountShort, 2);
    st.ResetSubFunction(altSub);
}

bool IFDriverLow::AddPrim()
{
    DebugStack& st = ifdStack();
    const uint16_t altSub = st.SetSubFunction(164);
    int lk = -1;
    if (std::memcmp(WorkBuffer, "\0\0\0\0", 4) != 0) {
        push(IFDErrAddDeletedRec, 1);
    } else {
        lk = LockFileBlockAndCheck();
        if (lk > 0)
            pushStatus(2);
    }
    for (uint16_t k = 1; k <= NrOfKeys && MaxErrorClass == IFDKlasseOk; ++k)
        if (KeyDescr[k].AutoKey)
            NextAutoValue(k);
    if (MaxErrorClass == IFDKlasseOk && CheckRelations)
        MasterKeyCheck();
    if (MaxErrorClass == IFDKlasseOk) {
        int32_t ref = 0;
        if (VarRec && WriteWorkLen == 0) {
            push(IFDErrNoWriteLen, 3);
        } else {
            mitRetries(
                [&] {
                    if (VarRec)
                        BTAddVariableRec(FileBlockPtr, ref, WorkBuffer, WriteWorkLen);
                    else
                        BTAddRec(FileBlockPtr, ref, WorkBuffer);
                },
                false);
            if (VarRec)
                WorkLen = WriteWorkLen;
            if (!BTStatusOK()) {
                WorkRefNr = -1;
                pushStatus(3, 0, ref);
            } else {
                WorkRefNr = ref;
            }
        }
    }
    if (MaxErrorClass == IFDKlasseOk) {
        st.SetSubFunction(163);
        for (uint16_t k = 1; k <= NrOfKeys; ++k) {
            const IFDKeyStr key = BuildKey(WorkBuffer, k);
            mitRetries([&] { BTAddKey(FileBlockPtr, k, key, WorkRefNr); }, false);
            if (BTStatusOK())
                continue;
            pushStatus(1, k, WorkRefNr);
            // Take back what this add wrote: the keys before k and the record.
            st.SetSubFunction(162);
            for (uint16_t j = 1; j < k; ++j) {
                const IFDKeyStr kj = BuildKey(WorkBuffer, j);
                BTDeleteKey(FileBlockPtr, j, kj, WorkRefNr);
                if (!BTStatusOK())
                    pushStatus(1, j, WorkRefNr, 4);
            }
            if (VarRec)
                BTDeleteVariableRec(FileBlockPtr, WorkRefNr);
            else
                BTDeleteRec(FileBlockPtr, WorkRefNr);
            if (!BTStatusOK())
                pushStatus(2, 0, WorkRefNr, 4);
            WorkRefNr = -1;
            break;
        }
        st.SetSubFunction(164);
    }
    if (MaxErrorClass == IFDKlasseOk)
        saveWorkBuffer();
    st.SetSubFunction(161);
    BTRestoreStatus(IsamStatus{});
    if (FlushAfterWrite && FileBlockPtr) {
        BTFlushFileBlock(FileBlockPtr);
        if (!BTStatusOK())
            pushStatus(1);
    }
    if (lk == 0)
        ResetLockStatus(false, false);
    resetWorkLens();
    st.ResetSubFunction(altSub);
    return MaxErrorClass == IFDKlasseOk;
}

bool IFDriverLow::ChangePrim()
{
    DebugStack& st = ifdStack();
    const uint16_t altSub = st.SetSubFunction(170);
    auto ende = [&] {
        resetWorkLens();
        st.ResetSubFunction(altSub);
        return MaxErrorClass == IFDKlasseOk;
    };
    if (WorkRefNr <= 0) {
        push(IFDErrChangeNoCurrent, 1);
        return ende();
    }
    if (std::memcmp(WorkBuffer, "\0\0\0\0", 4) != 0) {
        push(IFDErrChangeDeletedRec, 2);
        return ende();
    }
    if (workGleichSave())
        return ende();
    bool keysChanged = false;
    for (uint16_t k = 1; k <= NrOfKeys && !keysChanged; ++k)
        keysChanged = BuildKey(WorkBuffer, k) != BuildKey(SaveBuffer.data(), k);
    int lk = -1;
    bool recLock = false;
    const bool vorherLock = ExternLock, vorherRead = ExternReadLock;
    if (Net && FileBlockPtr) {
        if (keysChanged || VarRec || CheckRelations)
            lk = LockFileBlockAndCheck();
        if (lk > 0)
            pushStatus(1);
        if (MaxErrorClass == IFDKlasseOk && !BTKeepStatus([&] { return BTRecIsLocked(FileBlockPtr, WorkRefNr); })) {
            mitRetries([&] { BTLockRec(FileBlockPtr, WorkRefNr); }, true);
            if (!BTStatusOK())
                push(BTStatusCode() == BTNoMemoryRecLockList ? IFDErrNoMemRecLockList : BTStatusCode(), 1, 0, WorkRefNr);
            else
                recLock = true;
        }
        if (MaxErrorClass == IFDKlasseOk) {
            biGetRec(WorkRefNr);
            if (BTStatusOK() && std::memcmp(TempBuffer.data(), "\0\0\0\0", 4) != 0) {
                // Deleted by another station meanwhile.
                if (!vorherLock && !vorherRead && recLock) {
                    BTUnLockRec(FileBlockPtr, WorkRefNr);
                    recLock = false;
                    if (lk == 0) {
                        ResetLockStatus(false, false);
                        lk = -1;
                    }
                    if (FuncYesNoRequest
                        && FuncYesNoRequest(QString::fromLatin1(DriverName.c_str()), IURecDeleted)) {
                        st.ResetSubFunction(altSub);
                        return AddPrim();
                    }
                }
                push(IFDErrRecDeleted, 4, 0, WorkRefNr);
            } else if (!BTStatusOK()) {
                pushStatus(3, 0, WorkRefNr);
            } else if (!recLen(TempBuffer.data(), TempLen, SaveBuffer.data(), SaveLen)) {
                if (ActBuffersOnDataChange)
                    copyTempBuffer();
                push(IFDErrRecChanged, 5, 0, WorkRefNr);
            }
        }
    }
    if (MaxErrorClass == IFDKlasseOk && CheckRelations)
        MasterKeyCheck();
    int count = 0;
    if (MaxErrorClass == IFDKlasseOk && keysChanged) {
        st.SetSubFunction(169);
        for (uint16_t k = 1; k <= NrOfKeys; ++k) {
            const IFDKeyStr w = BuildKey(WorkBuffer, k);
            const IFDKeyStr s = BuildKey(SaveBuffer.data(), k);
            if (w == s)
                continue;
            if (!ChangeOneKey(k, s, w, WorkRefNr)) {
                if (MaxErrorClass == IFDKlasseNichtGefunden)
                    UndoKeyChanges(count);
                break;
            }
            ++count;
        }
        st.SetSubFunction(170);
    }
    if (MaxErrorClass == IFDKlasseOk) {
        if (VarRec && WriteWorkLen == 0) {
            push(IFDErrNoWriteLen, 6, 0, WorkRefNr);
        } else {
            mitRetries(
                [&] {
                    if (VarRec)
                        BTPutVariableRec(FileBlockPtr, WorkRefNr, WorkBuffer, WriteWorkLen);
                    else
                        // On a shared block this station holds the record's lock
                        // here, which is what rewriting a fixed record in place
                        // needs; the block lock is only taken when keys change.
                        BTPutRec(FileBlockPtr, WorkRefNr, WorkBuffer, Net);
                },
                false);
            if (VarRec)
                WorkLen = WriteWorkLen;
            if (!BTStatusOK()) {
                pushStatus(6, 0, WorkRefNr);
                UndoKeyChanges(count);
            } else if (MaxErrorClass == IFDKlasseOk) {
                saveWorkBuffer();
            }
        }
    }
    st.SetSubFunction(167);
    BTRestoreStatus(IsamStatus{});
    if (FlushAfterWrite && FileBlockPtr) {
        BTFlushFileBlock(FileBlockPtr);
        if (!BTStatusOK())
            pushStatus(1);
    }
    if (recLock) {
        BTUnLockRec(FileBlockPtr, WorkRefNr);
        if (!BTStatusOK())
            pushStatus(2, 0, WorkRefNr, 4);
    }
    if (lk == 0)
        ResetLockStatus(vorherLock, vorherRead);
    return ende();
}

void IFDriverLow::MoveAfterDelete(IFDPositions pos, const IFDKeyStr& key0, int32_t ref0)
{
    const uint16_t k = ActiveKeyNr;
    if (pos == IPNone)
        return;
    if (k > NrOfKeys) {
        static const int32_t subs[] = {0, 8, 9, 6, 7};
        push(IFDErrMoveKeyNrRange, subs[pos]);
        return;
    }
    if (k == 0)
        return; // no key position to move along
    IFDKeyStr key = key0;
    int32_t ref = ref0;
    switch (pos) {
    case IPEOF:
        NavPrim(k, 1);
        return;
    case IPBOF:
        NavPrim(k, 0);
        return;
    case IPNextRec:
    case IPPrevRec:
        mitRetries([&] { BTFindKeyAndRef(FileBlockPtr, k, key, ref, pos == IPNextRec ? 1 : -1); }, false);
        if (!BTStatusOK())
            pushStatus(1, k, ref);
        else
            GetRecAndSetKeyInfo(k, ref, key);
        return;
    default:
        return;
    }
}

bool IFDriverLow::DeletePrim(IFDPositions pos)
{
    DebugStack& st = ifdStack();
    const uint16_t altSub = st.SetSubFunction(186);
    if (!workGleichSave() || WorkRefNr != SaveRefNr) {
        push(IFDErrDeleteAlteredWork, 1);
        st.ResetSubFunction(altSub);
        return false;
    }
    if (WorkRefNr <= 0) {
        push(IFDErrDeleteNoCurrent, 2);
        st.ResetSubFunction(altSub);
        return false;
    }
    const int32_t ref = WorkRefNr;
    int lk = -1;
    bool recLock = false;
    bool schonWeg = false;
    if (Net && FileBlockPtr) {
        lk = LockFileBlockAndCheck();
        if (lk > 0)
            pushStatus(1);
        if (MaxErrorClass == IFDKlasseOk && !BTKeepStatus([&] { return BTRecIsLocked(FileBlockPtr, ref); })) {
            mitRetries([&] { BTLockRec(FileBlockPtr, ref); }, true);
            if (!BTStatusOK())
                pushStatus(2, 0, ref);
            else
                recLock = true;
        }
        if (MaxErrorClass == IFDKlasseOk) {
            biGetRec(ref);
            if (BTStatusOK() && std::memcmp(TempBuffer.data(), "\0\0\0\0", 4) != 0)
                schonWeg = true;
            else if (!BTStatusOK())
                pushStatus(3, 0, ref);
            else if (!recLen(TempBuffer.data(), TempLen, SaveBuffer.data(), SaveLen))
                push(IFDErrRecChanged, 4, 0, ref);
        }
    }
    if (MaxErrorClass == IFDKlasseOk && !schonWeg && CheckDepExOnDelete && DependentPrim())
        push(IFDErrDependentExists, 5, 0, ref);
    const uint16_t k0 = ActiveKeyNr;
    const IFDKeyStr posKey = (k0 >= 1 && k0 <= NrOfKeys) ? BuildKey(SaveBuffer.data(), k0) : IFDKeyStr();
    if (MaxErrorClass == IFDKlasseOk && !schonWeg) {
        st.SetSubFunction(184);
        for (uint16_t k = 1; k <= NrOfKeys && MaxErrorClass == IFDKlasseOk; ++k) {
            const IFDKeyStr key = BuildKey(WorkBuffer, k);
            mitRetries([&] { BTDeleteKey(FileBlockPtr, k, key, ref); }, false);
            if (!BTStatusOK()) {
                if (BTStatusCode() == BTDeleteKeyNotFound)
                    ifdStack().PosErrorDelKey = true;
                else
                    pushStatus(1, k, ref);
            }
        }
        if (MaxErrorClass == IFDKlasseOk) {
            st.SetSubFunction(185);
            mitRetries(
                [&] {
                    if (VarRec)
                        BTDeleteVariableRec(FileBlockPtr, ref);
                    else
                        BTDeleteRec(FileBlockPtr, ref);
                },
                false);
            if (!BTStatusOK())
                pushStatus(1, 0, ref);
            else
                WorkRefNr = SaveRefNr = TempRefNr = -1;
        }
        if (MaxErrorClass == IFDKlasseOk) {
            WorkRefNr = SaveRefNr = ref;
            st.SetSubFunction(186);
            MoveAfterDelete(pos, posKey, ref);
        }
    }
    if (MaxErrorClass != IFDKlasseOk || pos == IPNone || schonWeg || WorkRefNr == ref)
        WorkRefNr = SaveRefNr = -1;
    st.SetSubFunction(183);
    BTRestoreStatus(IsamStatus{});
    if (FlushAfterWrite && FileBlockPtr) {
        BTFlushFileBlock(FileBlockPtr);
        if (!BTStatusOK())
            pushStatus(1);
    }
    if (recLock)
        BTUnLockRec(FileBlockPtr, ref);
    if (lk == 0)
        ResetLockStatus(false, false);
    BTRestoreStatus(IsamStatus{});
    resetWorkLens();
    st.ResetSubFunction(altSub);
    return MaxErrorClass == IFDKlasseOk;
}

// --- IFDriver -----------------------------------------------------------------

IFDriver::~IFDriver()
{
    if (Signature == IFDSignatur) {
        try {
            Destroy();
        } catch (...) {
            // A destructor cannot report; the error stays on the stack.
        }
        if (Signature == IFDSignatur) {
            // Still registered (the close failed): unregister anyway, the
            // object is going.
            auto& d = isamLayer().drivers;
            d.erase(std::remove(d.begin(), d.end(), static_cast<IFDriverPtr>(this)), d.end());
            // No relation may go on naming a driver that is gone.
            for (IFDriverPtr x : d)
                x->RelationList.erase(std::remove_if(x->RelationList.begin(), x->RelationList.end(),
                                                     [&](const RelationDescr& r) { return r.RelationDPtr == this; }),
                                      x->RelationList.end());
            isamRingFree(this);
            freeAll();
        }
    }
}

bool IFDriver::IstGueltig(IFDriverPtr d)
{
    if (!d)
        return false;
    const auto& l = isamLayer().drivers;
    return std::find(l.begin(), l.end(), d) != l.end() && d->Signature == IFDSignatur;
}

bool IFDriver::frameEntry(uint16_t code, FrameState& fs)
{
    auto& L = isamLayer();
    DebugStack& st = ifdStack();
    st.SetSubFunction(0);
    st.SetActiveFunction(code);
    st.InitErrorEnv();
    st.SetInitialDriver(this);
    if (IFDGetTraceSwitch())
        st.CallTrace(InitF, this);
    ExternLock = ExternReadLock = false;
    if (L.functionActive) {
        st.PushError(this, -1, IFDErrReentered, 0, 0, 1);
        return false;
    }
    L.functionActive = true;
    fs.setActive = true;
    const int level = code >> 12;
    if (level >= 1 && (Signature != IFDSignatur || !IFDAdresse)) {
        st.PushError(this, -1, IFDErrDriverInvalid, 0, 0, std::min(level, 4) + 1);
        return false;
    }
    if (level >= 2 && !L.started) {
        st.PushError(this, -1, IFDErrNotStarted, 0, 0, 1);
        return false;
    }
    if (level >= 2 && MaxErrorClass == IFDKlasseOk)
        OpenIFD();
    if (level >= 3 && MaxErrorClass == IFDKlasseOk && Net && FileBlockPtr) {
        ExternLock = biFileBlockIsLocked(true);
        ExternReadLock = biFileBlockIsReadLocked(true);
    }
    if (level >= 4 && MaxErrorClass == IFDKlasseOk) {
        for (IFDriverPtr d : L.drivers)
            d->LastLinkOp = LinkUnDef;
        L.link.worst = LinkUnDef;
    }
    return MaxErrorClass == IFDKlasseOk;
}

void IFDriver::frameExit(const FrameState& fs, bool linkReq)
{
    auto& L = isamLayer();
    DebugStack& st = ifdStack();
    if (Signature == IFDSignatur)
        ExternLock = ExternReadLock = false;
    if (fs.setActive && linkReq && L.link.autoLink && MaxErrorClass == IFDKlasseOk && !RelationList.empty()) {
        L.link.starter = this;
        LiesRelationen(false, 0);
        L.link.starter = nullptr;
    }
    if (IFDGetTraceSwitch())
        st.CallTrace(ExitF, this);
    if (fs.setActive) {
        st.ResetInitialDriver();
        st.SetActiveFunction(0);
        L.functionActive = false;
    }
    if (MaxErrorClass > IFDKlasseSperre) {
        const int i = st.GetMaxErrorIndex();
        const QString err = i ? QString::number(IFDErrorNumber(st.GetErrorEntry(i).Error)) : QString();
        throw EDBError(MaxErrorClass, err, getDriverName());
    }
}

void IFDriver::freeAll()
{
    if (WorkBufferAllocated)
        delete[] WorkBuffer;
    WorkBuffer = nullptr;
    WorkBufferAllocated = false;
    TempBuffer.clear();
    SaveBuffer.clear();
    KeyDescr.clear();
    RelationList.clear();
    Signature = 0;
}

bool IFDriver::Init(IFDriverPtr aIFDAdresse, const QString& IDDriverName, const QString& IDFileName, bool IDSave,
                    bool IDNet, bool IDVarRec, bool IDCreateOnFail, uint16_t IDDatSLen, uint16_t IDNrOfKeys,
                    char* IDWorkBuffer, uint16_t IDBufferSize, FuncBuildKey IDProcKeyBuild, uint16_t IDRetries)
{
    IFDAdresse = aIFDAdresse ? aIFDAdresse : this;
    ifdAnzahl = 0;
    const QByteArray name = IDDriverName.toLatin1().left(40);
    FrameState fs;
    if (!frameEntry(IFDFnInit, fs)) {
        frameExit(fs);
        return false;
    }
    DebugStack& st = ifdStack();
    const uint16_t altSub = st.SetSubFunction(197);
    auto& L = isamLayer();
    const QByteArray upper = UpperDriverName(name);
    bool ok = true;
    auto fehler = [&](int32_t code, int32_t sub) {
        push(code, sub);
        ok = false;
    };
    if (!L.started)
        fehler(IFDErrNotStarted, 1);
    else if (name.isEmpty())
        fehler(IFDErrEmptyName, 2);
    else if (std::any_of(L.drivers.begin(), L.drivers.end(),
                         [&](IFDriverPtr d) { return d->DriverName == upper.toStdString(); }))
        fehler(IFDErrNameTaken, 2);
    else if (IDFileName.isEmpty())
        fehler(IFDErrNoFileName, 2);
    else if (IDDatSLen < 21)
        fehler(IFDErrRecLenTooSmall, 2);
    else if (IDNrOfKeys > IFDMaxKeys)
        fehler(IFDErrTooManyKeys, 2);
    else if (IDNrOfKeys > 0 && !IDProcKeyBuild)
        fehler(IFDErrNoKeyBuilder, 2);
    else if (IDVarRec && IDDatSLen >= IDBufferSize)
        fehler(IFDErrVarLenNotBelowBuffer, 2);
    else if (!IDVarRec && IDDatSLen != IDBufferSize)
        fehler(IFDErrFixLenDiffers, 2);
    if (ok) {
        try {
            if (!IDWorkBuffer) {
                WorkBuffer = new char[IDBufferSize]();
                WorkBufferAllocated = true;
            } else {
                WorkBuffer = IDWorkBuffer;
                WorkBufferAllocated = false;
            }
            SaveBuffer.assign(IDBufferSize, 0);
            TempBuffer.assign(IDBufferSize, 0);
            KeyDescr.assign(size_t(IDNrOfKeys) + 1, KeyDescriptorDef{});
        } catch (const std::bad_alloc&) {
            freeAll();
            fehler(IFDErrNoMemBuffer, 3);
        }
    }
    if (ok && IDVarRec && !BTSetVRecBufferSize(IDDatSLen)) {
        freeAll();
        fehler(IFDErrNoMemVRecBuffer, 7);
    }
    if (ok) {
        L.drivers.push_back(this);
        Signature = IFDSignatur;
        FileBlockPtr = nullptr;
        FileName = QFile::encodeName(IDFileName).toStdString();
        ActiveKeyNr = 0;
        LastUserKey.clear();
        LastKeyRef = 0;
        DriverName = upper.toStdString();
        Save = IDSave;
        Net = IDNet;
        ReadOnly = AllReadOnly = false;
        VarRec = IDVarRec;
        CreateOnFail = IDCreateOnFail;
        BufferSize = IDBufferSize;
        DatSLen = IDDatSLen;
        NrOfKeys = IDNrOfKeys;
        WorkRefNr = TempRefNr = SaveRefNr = -1;
        WriteWorkLen = 0;
        ReadWorkLen = 65520;
        WorkLen = TempLen = SaveLen = IDVarRec ? 0 : IDBufferSize;
        UserBuildKey = std::move(IDProcKeyBuild);
        FuncYesNoRequest = L.defaultYesNo ? L.defaultYesNo : FuncUserYesNo(DefaultYesNoRequest);
        ActBuffersOnDataChange = true;
        FlushAfterWrite = false;
        Retries = IDRetries;
        ProcReXUser = nullptr;
        CheckRelations = CheckDepExOnDelete = false;
        SecondaryLinkBuffer = nullptr;
        SecondaryLinkLen = 0;
        RelationList.clear();
        ProcCompBuffers = nullptr;
        LastLinkOp = LinkUnDef;
        MitMem = false;
    }
    st.ResetSubFunction(altSub);
    frameExit(fs);
    return ok;
}

bool IFDriver::InitEMS(IFDriverPtr aIFDAdresse, const QString& IDDriverName, const QString& IDFileName, bool IDSave,
                       bool IDNet, bool IDVarRec, bool IDCreateOnFail, uint16_t IDDatSLen, uint16_t IDNrOfKeys,
                       char* IDWorkBuffer, uint16_t IDBufferSize, FuncBuildKey IDProcKeyBuild, uint16_t IDRetries)
{
    QString name = IDFileName;
    // Names with a drive, a share or a leading slash stand as they are;
    // others are relative to the working folder.
    if (!name.contains(QLatin1Char(':')) && !name.startsWith(QLatin1String("\\\\"))
        && !name.startsWith(QLatin1Char('/')))
        name = isamPathPrefix() + name;
    const int p = name.indexOf(QLatin1String(".DAT"), 0, Qt::CaseInsensitive);
    isamNormalisiereNamen(p >= 0 ? name.left(p) : name);
    isamRecoverEmptyDat(name);
    return Init(aIFDAdresse, IDDriverName, name, IDSave, IDNet, IDVarRec, IDCreateOnFail, IDDatSLen, IDNrOfKeys,
                IDWorkBuffer, IDBufferSize, std::move(IDProcKeyBuild), IDRetries);
}

void IFDriver::Destroy()
{
    FrameState fs;
    if (frameEntry(IFDFnDestroy, fs)) {
        DebugStack& st = ifdStack();
        const uint16_t altSub = st.SetSubFunction(198);
        CloseFilePrim();
        auto& L = isamLayer();
        // A master of another driver stays until that relation is removed.
        if (MaxErrorClass == IFDKlasseOk
            && std::any_of(L.drivers.begin(), L.drivers.end(), [&](IFDriverPtr d) {
                   return d != this && d->findeRelation(this) != nullptr;
               }))
            push(IFDErrMasterInUse, 1);
        if (MaxErrorClass == IFDKlasseOk) {
            L.drivers.erase(std::remove(L.drivers.begin(), L.drivers.end(), static_cast<IFDriverPtr>(this)),
                            L.drivers.end());
            uint16_t groesste = 0;
            for (IFDriverPtr d : L.drivers)
                if (d->VarRec)
                    groesste = std::max(groesste, d->DatSLen);
            const bool war = VarRec;
            freeAll();
            if (war) {
                if (groesste)
                    BTSetVRecBufferSize(groesste);
                else
                    BTReleaseVRecBuffer();
            }
            FileName.clear();
        }
        st.ResetSubFunction(altSub);
    }
    frameExit(fs);
}

void IFDriver::IFDDefineKey(uint16_t PKeyNr, uint8_t PKeyLen, bool PAllowDupKey)
{
    FrameState fs;
    if (frameEntry(IFDFnDefineKey, fs)) {
        if (PKeyNr == 0 || PKeyNr > NrOfKeys)
            push(IFDErrKeyNrRange, 1, PKeyNr);
        else if (PKeyLen > IFDMaxKeyLen)
            push(IFDErrKeyTooLong, 1, PKeyNr);
        else if (PKeyLen == 0)
            push(IFDErrKeyLenZero, 1, PKeyNr);
        else {
            KeyDescriptorDef& d = KeyDescr[PKeyNr];
            d = KeyDescriptorDef{};
            d.Initialized = true;
            d.KeyLen = PKeyLen;
            d.AllowDupKey = PAllowDupKey;
        }
    }
    frameExit(fs);
}

void IFDriver::IFDSetAutoKey(uint16_t AutoKeyNr, int32_t& AutoKey)
{
    IFDSetAutoKey(AutoKeyNr, static_cast<void*>(&AutoKey));
}

void IFDriver::IFDSetAutoKey(uint16_t AutoKeyNr, void* AutoKey)
{
    FrameState fs;
    if (frameEntry(IFDFnSetAutoKey, fs)) {
        const char* f = static_cast<const char*>(AutoKey);
        if (AutoKeyNr == 0 || AutoKeyNr > NrOfKeys || !KeyDescr[AutoKeyNr].Initialized) {
            push(IFDErrAutoKeyUndefined, 1, AutoKeyNr);
        } else if (f < WorkBuffer || f + 4 > WorkBuffer + BufferSize) {
            push(IFDErrFieldOutsideWork, 2, AutoKeyNr);
        } else {
            // The field must make the key's last five bytes.
            auto endeLiest = [&](int32_t v) {
                std::memset(WorkBuffer, 1, BufferSize);
                std::memcpy(AutoKey, &v, 4);
                const IFDKeyStr k = BuildKey(WorkBuffer, AutoKeyNr);
                return k.size() >= 5 && KeyToLongInt(QByteArray(k.data() + k.size() - 5, 5)) == v;
            };
            const bool ok = endeLiest(0) && endeLiest(INT32_MAX);
            std::memcpy(WorkBuffer, SaveBuffer.data(), BufferSize);
            if (!ok)
                push(IFDErrAutoFieldNotAtEnd, 3, AutoKeyNr);
            else
                KeyDescr[AutoKeyNr].AutoKey = static_cast<int32_t*>(AutoKey); // read and written by memcpy only
        }
    }
    frameExit(fs);
}

void IFDriver::IFDSetAutoValues(uint16_t AutoKeyNr, int32_t InitValue, int32_t IncValue)
{
    FrameState fs;
    if (frameEntry(IFDFnSetAutoValues, fs)) {
        if (AutoKeyNr == 0 || AutoKeyNr > NrOfKeys || !KeyDescr[AutoKeyNr].Initialized)
            push(IFDErrKeyNrRange, 1, AutoKeyNr);
        else if (!KeyDescr[AutoKeyNr].AutoKey)
            push(IFDErrNoAutoField, 1, AutoKeyNr);
        else if (InitValue <= 0)
            push(IFDErrInitialValue, 1, AutoKeyNr);
        else if (IncValue <= 0)
            push(IFDErrIncrement, 1, AutoKeyNr);
        else {
            KeyDescr[AutoKeyNr].Initial = InitValue;
            KeyDescr[AutoKeyNr].Increment = IncValue;
        }
    }
    frameExit(fs);
}

void IFDriver::IFDSetFlushAfterWrite_(bool f) { setzeImRahmen(IFDFnSetFlushAfterWrite, FlushAfterWrite, f); }

bool IFDriver::IFDGetFlushAfterWrite_() { return liesImRahmen<bool>(IFDFnGetFlushAfterWrite, FlushAfterWrite, false); }

void IFDriver::IFDSetWriteWorkLen(uint16_t len)
{
    FrameState fs;
    if (frameEntry(IFDFnSetWriteWorkLen, fs) && VarRec) {
        if (len > BufferSize)
            push(IFDErrWriteLenTooLarge, 1);
        else if (len <= 4)
            push(IFDErrWriteLenTooSmall, 1);
        else
            WriteWorkLen = WorkLen = len;
    }
    frameExit(fs);
}

void IFDriver::IFDSetReadWorkLen(uint16_t len)
{
    FrameState fs;
    if (frameEntry(IFDFnSetReadWorkLen, fs) && VarRec) {
        if (len < 4)
            push(IFDErrReadLenTooSmall, 1);
        else
            ReadWorkLen = len;
    }
    frameExit(fs);
}

int32_t IFDriver::IFDGetWorkRefNr() { return liesImRahmen<int32_t>(IFDFnGetWorkRefNr, WorkRefNr, -1); }

char* IFDriver::IFDGetWorkBufferAddress()
{
    FrameState fs;
    char* r = nullptr;
    if (frameEntry(IFDFnGetWorkBufferAddress, fs))
        r = WorkBuffer;
    frameExit(fs);
    return r;
}

void IFDriver::IFDSetLockRetries(uint16_t n, FuncUserYesNo answer)
{
    FrameState fs;
    if (frameEntry(IFDFnSetLockRetries, fs)) {
        Retries = n;
        FuncYesNoRequest = std::move(answer);
    }
    frameExit(fs);
}

uint16_t IFDriver::IFDGetLockRetries(FuncUserYesNo* answer)
{
    FrameState fs;
    uint16_t r = 0;
    if (frameEntry(IFDFnGetLockRetries, fs)) {
        r = Retries;
        if (answer)
            *answer = FuncYesNoRequest;
    }
    frameExit(fs);
    return r;
}

IFDKeyStr IFDriver::IFDBuildKeyWithNumber(uint16_t KeyNr)
{
    FrameState fs;
    IFDKeyStr r;
    if (frameEntry(IFDFnBuildKeyWithNumber, fs)) {
        if (KeyNr == 0 || KeyNr > NrOfKeys)
            push(IFDErrKeyNrRange, 1, KeyNr);
        else
            r = BuildKey(WorkBuffer, KeyNr);
    }
    frameExit(fs);
    return r;
}

void IFDriver::IFDClearWorkBuffer()
{
    FrameState fs;
    if (frameEntry(IFDFnClearWorkBuffer, fs))
        std::memset(WorkBuffer, 0, BufferSize);
    frameExit(fs);
}

void IFDriver::IFDRestoreWorkBuffer()
{
    FrameState fs;
    if (frameEntry(IFDFnRestoreWorkBuffer, fs)) {
        std::memcpy(WorkBuffer, SaveBuffer.data(), BufferSize);
        WorkLen = SaveLen;
    }
    frameExit(fs);
}

void IFDriver::KeyOnly(uint16_t code, uint16_t sub, uint16_t KeyNr, const std::function<void(IsamFileBlockPtr)>& op)
{
    FrameState fs;
    if (frameEntry(code, fs)) {
        DebugStack& st = ifdStack();
        const uint16_t altSub = st.SetSubFunction(sub);
        if (KeyNr == 0 || KeyNr > NrOfKeys) {
            push(IFDErrKeyNrRange, 1, KeyNr);
        } else {
            mitRetries([&] { op(FileBlockPtr); }, false);
            if (!BTStatusOK())
                pushStatus(1, KeyNr);
        }
        st.ResetSubFunction(altSub);
    }
    frameExit(fs);
}

void IFDriver::IFDClearKey(uint16_t KeyNr)
{
    KeyOnly(IFDFnClearKey, 151, KeyNr, [&](IsamFileBlockPtr fb) { BTClearKey(fb, KeyNr); });
}

void IFDriver::IFDNextKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey)
{
    KeyOnly(IFDFnNextKey, 152, KeyNr, [&](IsamFileBlockPtr fb) { BTNextKey(fb, KeyNr, UserDatRef, UserKey); });
}

void IFDriver::IFDPrevKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey)
{
    KeyOnly(IFDFnPrevKey, 153, KeyNr, [&](IsamFileBlockPtr fb) { BTPrevKey(fb, KeyNr, UserDatRef, UserKey); });
}

void IFDriver::IFDSearchKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey)
{
    UserKey = isamCut50(UserKey);
    KeyOnly(IFDFnSearchKey, 154, KeyNr, [&](IsamFileBlockPtr fb) { BTSearchKey(fb, KeyNr, UserKey, UserDatRef); });
}

void IFDriver::IFDFindKey(uint16_t KeyNr, int32_t& UserDatRef, const IFDKeyStr& UserKey)
{
    const IFDKeyStr k = isamCut50(UserKey);
    KeyOnly(IFDFnFindKey, 155, KeyNr, [&](IsamFileBlockPtr fb) { BTFindKey(fb, KeyNr, k, UserDatRef); });
}

void IFDriver::IFDFindKeyandRef(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey, int NotFoundSearchDirection)
{
    UserKey = isamCut50(UserKey);
    KeyOnly(IFDFnFindKeyandRef, 156, KeyNr,
            [&](IsamFileBlockPtr fb) { BTFindKeyAndRef(fb, KeyNr, UserKey, UserDatRef, NotFoundSearchDirection); });
}

bool IFDriver::IFDKeyExists(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey)
{
    bool r = false;
    const IFDKeyStr k = isamCut50(UserKey);
    KeyOnly(IFDFnKeyExists, 180, KeyNr, [&](IsamFileBlockPtr fb) { r = BTKeyExists(fb, KeyNr, k, UserDatRef); });
    return r;
}

void IFDriver::IFDLockFileBlock()
{
    FrameState fs;
    if (frameEntry(IFDFnLockFileBlock, fs) && Net) {
        mitRetries([&] { BTLockFileBlock(FileBlockPtr); }, true);
        if (!BTStatusOK())
            pushStatus(1);
    }
    frameExit(fs);
}

void IFDriver::IFDReadLockFileBlock()
{
    FrameState fs;
    if (frameEntry(IFDFnReadLockFileBlock, fs) && Net) {
        mitRetries([&] { BTReadLockFileBlock(FileBlockPtr); }, true);
        if (!BTStatusOK())
            pushStatus(1);
    }
    frameExit(fs);
}

void IFDriver::IFDUnLockFileBlock()
{
    FrameState fs;
    if (frameEntry(IFDFnUnLockFileBlock, fs) && Net) {
        BTUnLockFileBlock(FileBlockPtr);
        if (!BTStatusOK())
            pushStatus(1);
    }
    frameExit(fs);
}

void IFDriver::IFDAddRec()
{
    FrameState fs;
    if (frameEntry(IFDFnAddRec, fs))
        AddPrim();
    frameExit(fs);
}

void IFDriver::IFDChangeRec()
{
    FrameState fs;
    if (frameEntry(IFDFnChangeRec, fs))
        ChangePrim();
    frameExit(fs);
}

void IFDriver::IFDDeleteRec(IFDPositions Position)
{
    FrameState fs;
    if (frameEntry(IFDFnDeleteRec, fs))
        DeletePrim(Position);
    frameExit(fs, Position != IPNone);
}

void IFDriver::IFDGetRecByRefNr(int32_t RefNr)
{
    FrameState fs;
    if (frameEntry(IFDFnGetRecByRefNr, fs)) {
        biGetRec(RefNr);
        resetWorkLens();
        if (!BTStatusOK())
            pushStatus(1, 0, RefNr);
        else if (std::memcmp(TempBuffer.data(), "\0\0\0\0", 4) != 0)
            push(IFDErrRecDeleted, 1, 0, RefNr);
        else
            copyTempBuffer();
    }
    frameExit(fs, true);
}

void IFDriver::IFDFirstRec(uint16_t KeyNr)
{
    FrameState fs;
    if (frameEntry(IFDFnFirstRec, fs))
        NavPrim(KeyNr, 0);
    frameExit(fs, true);
}

void IFDriver::IFDLastRec(uint16_t KeyNr)
{
    FrameState fs;
    if (frameEntry(IFDFnLastRec, fs))
        NavPrim(KeyNr, 1);
    frameExit(fs, true);
}

void IFDriver::IFDNextRec(uint16_t KeyNr)
{
    FrameState fs;
    if (frameEntry(IFDFnNextRec, fs))
        NavPrim(KeyNr, 2);
    frameExit(fs, true);
}

void IFDriver::IFDPrevRec(uint16_t KeyNr)
{
    FrameState fs;
    if (frameEntry(IFDFnPrevRec, fs))
        NavPrim(KeyNr, 3);
    frameExit(fs, true);
}

void IFDriver::IFDSearchRec(uint16_t KeyNr, const IFDKeyStr& UserKey)
{
    FrameState fs;
    if (frameEntry(IFDFnSearchRec, fs)) {
        DebugStack& st = ifdStack();
        const uint16_t altSub = st.SetSubFunction(174);
        if (KeyNr == 0 || KeyNr > NrOfKeys) {
            push(IFDErrKeyNrRange, 1, KeyNr);
        } else {
            const int rl = ReadLockFileBlockAndCheck();
            if (rl > 0) {
                pushStatus(1, KeyNr);
            } else {
                IFDKeyStr key = isamCut50(UserKey);
                int32_t ref = 0;
                mitRetries([&] { BTSearchKey(FileBlockPtr, KeyNr, key, ref); }, false);
                if (!BTStatusOK())
                    pushStatus(2, KeyNr);
                else
                    GetRecAndSetKeyInfo(KeyNr, ref, key);
                if (rl == 0)
                    ResetLockStatus(false, false);
            }
        }
        st.ResetSubFunction(altSub);
    }
    frameExit(fs, true);
}

void IFDriver::IFDFindRec(uint16_t KeyNr, const IFDKeyStr& UserKey)
{
    FrameState fs;
    if (frameEntry(IFDFnFindRec, fs)) {
        DebugStack& st = ifdStack();
        const uint16_t altSub = st.SetSubFunction(175);
        if (KeyNr == 0 || KeyNr > NrOfKeys) {
            push(IFDErrKeyNrRange, 1, KeyNr);
        } else {
            const int rl = ReadLockFileBlockAndCheck();
            if (rl > 0) {
                pushStatus(1, KeyNr);
            } else {
                const IFDKeyStr key = isamCut50(UserKey);
                int32_t ref = 0;
                mitRetries([&] { BTFindKey(FileBlockPtr, KeyNr, key, ref); }, false);
                if (!BTStatusOK())
                    pushStatus(2, KeyNr);
                else
                    GetRecAndSetKeyInfo(KeyNr, ref, key);
                if (rl == 0)
                    ResetLockStatus(false, false);
            }
        }
        st.ResetSubFunction(altSub);
    }
    frameExit(fs, true);
}

int32_t IFDriver::IFDUsedRecs()
{
    FrameState fs;
    int32_t r = -1;
    if (frameEntry(IFDFnUsedRecs, fs)) {
        const uint16_t altSub = ifdStack().SetSubFunction(194);
        r = BTUsedRecs(FileBlockPtr);
        if (!BTStatusOK()) {
            pushStatus(1);
            r = -1;
        }
        ifdStack().ResetSubFunction(altSub);
    }
    frameExit(fs);
    return r;
}

int32_t IFDriver::IFDUsedKeys(uint16_t KeyNr)
{
    FrameState fs;
    int32_t r = -1;
    if (frameEntry(IFDFnUsedKeys, fs)) {
        const uint16_t altSub = ifdStack().SetSubFunction(219);
        if (KeyNr == 0 || KeyNr > NrOfKeys) {
            push(IFDErrKeyNrRange, 1, KeyNr);
        } else {
            r = BTUsedKeys(FileBlockPtr, KeyNr);
            if (!BTStatusOK()) {
                pushStatus(1, KeyNr);
                r = -1;
            }
        }
        ifdStack().ResetSubFunction(altSub);
    }
    frameExit(fs);
    return r;
}

int32_t IFDriver::IFDFileLen()
{
    FrameState fs;
    int32_t r = -1;
    if (frameEntry(IFDFnFileLen, fs)) {
        r = BTFileLen(FileBlockPtr);
        if (!BTStatusOK()) {
            pushStatus(1);
            r = -1;
        }
    }
    frameExit(fs);
    return r;
}

void IFDriver::IFDSaveDriverStatus(uint16_t KeyNr, DStat& DS)
{
    FrameState fs;
    if (frameEntry(IFDFnSaveDriverStatus, fs)) {
        if (KeyNr > NrOfKeys) {
            push(IFDErrKeyNrRange, 1, KeyNr);
        } else {
            DS.SaveSKeyNr = KeyNr;
            DS.SaveSRefNr = SaveRefNr;
            DS.SaveSKey = (KeyNr != 0 && SaveRefNr > 0) ? BuildKey(SaveBuffer.data(), KeyNr) : IFDKeyStr();
            DS.SaveSDriverPtr = IFDAdresse;
        }
    }
    frameExit(fs);
}

void IFDriver::IFDRestoreDriverStatus(DStat& DS, IFDStatusRestoreOption SR)
{
    FrameState fs;
    if (frameEntry(IFDFnRestoreDriverStatus, fs)) {
        DebugStack& st = ifdStack();
        const uint16_t altSub = st.SetSubFunction(200);
        if (!IstGueltig(DS.SaveSDriverPtr)) {
            push(IFDErrPositionInvalidDriver, 1);
        } else if (DS.SaveSRefNr <= 0) {
            WorkRefNr = TempRefNr = SaveRefNr = -1;
        } else if (DS.SaveSKeyNr == 0) {
            // By reference: the record itself, or the nearest live record in
            // reference order in the direction the option gives.
            int dir = 0;
            bool fallback = false;
            switch (SR) {
            case ISPreferForward: dir = 1; fallback = true; break;
            case ISOnlyForward: dir = 1; break;
            case ISPreferBackward: dir = -1; fallback = true; break;
            case ISOnlyBackward: dir = -1; break;
            default: break;
            }
            int32_t ref = DS.SaveSRefNr;
            if (dir != 0) {
                const int32_t len = BTFileLen(FileBlockPtr);
                const int32_t start = std::min(ref, len - 1);
                ref = BTStatusOK() ? SequSuche(start, dir) : 0;
                if (ref == 0 && fallback && MaxErrorClass == IFDKlasseOk)
                    ref = SequSuche(start, -dir);
            }
            if (ref > 0) {
                biGetRec(ref);
                resetWorkLens();
            }
            if (ref <= 0 || !BTStatusOK() || std::memcmp(TempBuffer.data(), "\0\0\0\0", 4) != 0) {
                push(IFDErrPositionNotFound, 4, 0, DS.SaveSRefNr);
            } else {
                copyTempBuffer();
                DS.SaveSRefNr = ref;
            }
        } else {
            const int rl = ReadLockFileBlockAndCheck();
            if (rl > 0) {
                pushStatus(2, DS.SaveSKeyNr);
            } else {
                int dir = 0;
                bool fallback = false;
                switch (SR) {
                case ISPreferForward: dir = 1; fallback = true; break;
                case ISOnlyForward: dir = 1; break;
                case ISPreferBackward: dir = -1; fallback = true; break;
                case ISOnlyBackward: dir = -1; break;
                default: break;
                }
                IFDKeyStr key = DS.SaveSKey;
                int32_t ref = DS.SaveSRefNr;
                mitRetries([&] { BTFindKeyAndRef(FileBlockPtr, DS.SaveSKeyNr, key, ref, dir); }, false);
                if (BTErrorClass() == IFDKlasseNichtGefunden && fallback) {
                    key = DS.SaveSKey;
                    ref = DS.SaveSRefNr;
                    mitRetries([&] { BTFindKeyAndRef(FileBlockPtr, DS.SaveSKeyNr, key, ref, -dir); }, false);
                }
                if (BTStatusOK()) {
                    DS.SaveSKey = key;
                    DS.SaveSRefNr = ref;
                    GetRecAndSetKeyInfo(DS.SaveSKeyNr, ref, key);
                } else {
                    push(IFDErrPositionNotFound, 3, DS.SaveSKeyNr, DS.SaveSRefNr);
                }
                if (rl == 0)
                    ResetLockStatus(false, false);
            }
        }
        st.ResetSubFunction(altSub);
    }
    frameExit(fs, true);
}

void IFDriver::IFDSetReXUserProc(ReXUserProc p) { setzeImRahmen(IFDFnSetReXUserProc, ProcReXUser, std::move(p)); }

void IFDriver::IFDNoReXUserProc() { setzeImRahmen(IFDFnNoReXUserProc, ProcReXUser, nullptr); }

void IFDriver::IFDOpenFile()
{
    FrameState fs;
    frameEntry(IFDFnOpenFile, fs);
    frameExit(fs);
}

void IFDriver::IFDCloseFile()
{
    FrameState fs;
    if (frameEntry(IFDFnCloseFile, fs))
        CloseFilePrim();
    frameExit(fs);
}

void IFDriver::IFDCreateFile()
{
    FrameState fs;
    if (frameEntry(IFDFnCreateFile, fs) && CheckIFDriver(1))
        CreateFilePrim();
    frameExit(fs);
}

void IFDriver::IFDRebuildIndex()
{
    FrameState fs;
    if (frameEntry(IFDFnRebuildIndex, fs)) {
        if (ReadOnly)
            push(IFDErrRebuildReadOnly, 1);
        else
            RebuildPrim();
    }
    frameExit(fs);
}

void IFDriver::IFDDeleteFile()
{
    FrameState fs;
    if (frameEntry(IFDFnDeleteFile, fs)) {
        DebugStack& st = ifdStack();
        const uint16_t altSub = st.SetSubFunction(203);
        if (CheckIFDriver(1)) {
            CloseFilePrim();
            if (MaxErrorClass == IFDKlasseOk) {
                BTDeleteFileBlock(FileName);
                if (!BTStatusOK())
                    pushStatus(2);
            }
        }
        st.ResetSubFunction(altSub);
    }
    frameExit(fs);
}

} // namespace melvok
