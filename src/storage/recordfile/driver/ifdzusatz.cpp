// The record driver's further operations: key names, buffer access and
// comparison, read-only mode, single key changes, further key walks and
// reads by key, key counts, reads in reference order and the memory mode.
#include "storage/recordfile/driver/ifdriver.h"
#include "storage/recordfile/driver/ifdriver_p.h"

#include "core/text/keystr.h"
#include "storage/recordfile/engine/btree_p.h"

#include <algorithm>
#include <cstring>

namespace melvok {

namespace {

// Short-string order: byte-wise, a prefix before the longer text.
bool ifdzKleinerGleich(const std::string& a, const std::string& b)
{
    // The bytes are compared unsigned, since char may be signed: 0xC4 must sort after 'Z' (0x5A),
    // not before it. "AB" comes before "ABC".
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return uint8_t(x) < uint8_t(y); })
           || a == b;
}

} // namespace

// --- Reads in reference order -----------------------------------------------------

int32_t IFDriverLow::SequSuche(int32_t ref, int dir)
{
    // References run from 1 to len - 1. The walk starts at ref itself and returns 0 when it meets
    // no live record or the engine fails; the engine status tells the two apart. dir must be 1 or
    // -1, as 0 would stay on a record that is not live for ever.
    const int32_t len = BTFileLen(FileBlockPtr);
    if (!BTStatusOK())
        return 0;
    for (int32_t r = ref; r >= 1 && r < len; r += dir) {
        // Four zero bytes mark a live record, so the buffer starts with other bytes: a read that
        // fills nothing cannot pass for a live one.
        char mark[4] = {1, 1, 1, 1};
        mitRetries([&] { BTGetStartingLongInt(FileBlockPtr, r, mark); }, false);
        if (!BTStatusOK()) {
            // A short read at the end of the data file ends the search.
            if (BTStatusCode() == BTShortRead)
                BTRestoreStatus(IsamStatus{});
            return 0;
        }
        if (std::memcmp(mark, "\0\0\0\0", 4) == 0)
            return r;
    }
    return 0;
}

bool IFDriverLow::SequLesen(int32_t ref)
{
    biGetRec(ref);
    resetWorkLens();
    return TempUebernehmen(0, ref, IFDErrNoSequRec);
}

// Previous and next start from the work record's reference; without one the error is pushed here.
bool IFDriverLow::SequAktuell()
{
    if (WorkRefNr > 0)
        return true;
    push(IFDErrSequNoCurrent, 1);
    return false;
}

// Reads the record found, or reports why there is none: the engine's status if a call failed,
// otherwise IFDErrNoSequRec. Nothing is added when the driver already has an error, so the first
// cause stands.
void IFDriverLow::SequLesenOderFehler(int32_t ref, int32_t subNr, int32_t fehlerRef)
{
    if (ref > 0)
        SequLesen(ref);
    else if (MaxErrorClass == IFDKlasseOk)
        push(BTStatusOK() ? int32_t(IFDErrNoSequRec) : BTStatusCode(), subNr, 0, fehlerRef);
}

// --- Memory mode ------------------------------------------------------------------

bool IFDriverLow::WechselZuMem()
{
    // The switch is an operation of its own: it starts with an empty stack.
    ifdStack().InitErrorEnv();
    // The caller must keep the returned Net value and hand it to WechselZuFile, as memory mode
    // itself runs with Net false.
    const bool altnet = Net;
    if (MitMem)
        return altnet;
    // The block reopens loaded into memory and read through a view of its
    // files; a shared block cannot be held in memory.
    CloseFilePrim();
    // If closing fails, no flag has been changed yet and the driver stays in file mode.
    if (MaxErrorClass > IFDKlasseOk)
        return altnet;
    MitMem = true;
    Net = false;
    OpenIFD();
    if (MaxErrorClass == IFDKlasseOk && FileBlockPtr) {
        BTMapFileBlock(FileBlockPtr);
        if (!BTStatusOK())
            pushStatus(1);
    }
    // A failed opening or mapping is rolled back to file mode with the old Net value; the block is
    // left closed.
    if (MaxErrorClass > IFDKlasseOk) {
        CloseFilePrim();
        MitMem = false;
        Net = altnet;
    }
    return altnet;
}

// Ends memory mode with the Net value that WechselZuMem returned. The block is closed and not
// opened again here.
void IFDriverLow::WechselZuFile(bool altnet, bool mitspeichern)
{
    ifdStack().InitErrorEnv();
    if (!MitMem) {
        Net = altnet;
        return;
    }
    // Flushing has to come before the close, because the memory copies are gone afterwards. A
    // failed flush is pushed, yet the close still goes ahead.
    if (mitspeichern && FileBlockPtr) {
        BTFlushFileBlock(FileBlockPtr);
        if (!BTStatusOK())
            pushStatus(1);
    }
    // Closing frees the memory copies and the views.
    CloseFilePrim();
    MitMem = false;
    Net = altnet;
}

// --- Further operations -------------------------------------------------------------

void IFDriver::IFDSetKeyName(uint16_t KeyNr, const QString& name)
{
    FrameState fs;
    if (frameEntry(IFDFnSetKeyName, fs)) {
        // The key must have been set up by IFDDefineKey, and a later IFDDefineKey for the same
        // number drops the name. Names are cut to 255 characters.
        if (KeyNr == 0 || KeyNr > NrOfKeys || !KeyDescr[KeyNr].Initialized)
            push(IFDErrKeyNrRange, 1, KeyNr);
        else
            KeyDescr[KeyNr].KeyName = name.left(255);
    }
    frameExit(fs);
}

QString IFDriver::IFDGetKeyName(uint16_t KeyNr)
{
    FrameState fs;
    QString r;
    if (frameEntry(IFDFnGetKeyName, fs)) {
        if (KeyNr == 0 || KeyNr > NrOfKeys)
            push(IFDErrKeyNrRange, 1, KeyNr);
        else if (KeyDescr[KeyNr].KeyName)
            r = *KeyDescr[KeyNr].KeyName;
    }
    frameExit(fs);
    return r;
}

void IFDriver::IFDSetUserCompare(BufferCompareFunc f)
{
    setzeImRahmen(IFDFnSetUserCompare, ProcCompBuffers, std::move(f));
}

void IFDriver::IFDResetUserCompare() { setzeImRahmen(IFDFnResetUserCompare, ProcCompBuffers, nullptr); }

void IFDriver::IFDSetRetries(uint16_t n) { setzeImRahmen(IFDFnSetRetries, Retries, n); }

// Refused while a lock is held. The block is closed first and the flags change only if that
// worked, so an open block does not change its mode underneath. IDAllReadOnly alone also sets
// ReadOnly.
void IFDriver::IFDSetReadOnlyMode(bool IDReadOnly, bool IDAllReadOnly)
{
    FrameState fs;
    if (frameEntry(IFDFnSetReadOnlyMode, fs)) {
        if (LockIsLeft()) {
            push(IFDErrReadOnlyWhileLocked, 1);
        } else {
            CloseFilePrim();
            if (MaxErrorClass == IFDKlasseOk) {
                AllReadOnly = IDAllReadOnly;
                ReadOnly = IDReadOnly || IDAllReadOnly;
            }
        }
    }
    frameExit(fs);
}

void IFDriver::IFDSetActBuffersOnDataChange(bool f)
{
    setzeImRahmen(IFDFnSetActBuffersOnDataChange, ActBuffersOnDataChange, f);
}

bool IFDriver::IFDGetActBuffersOnDataChange()
{
    return liesImRahmen<bool>(IFDFnGetActBuffersOnDataChange, ActBuffersOnDataChange, false);
}

// Builds a getter that runs inside a frame: FEHLT is returned if frameEntry refuses, and WERT is
// evaluated only after it has agreed. frameExit runs in both cases.
#define MELVOK_IFD_GETTER(TYP, NAME, CODE, FEHLT, WERT) \
    TYP IFDriver::NAME()                                \
    {                                                   \
        FrameState fs;                                  \
        TYP r = FEHLT;                                  \
        if (frameEntry(CODE, fs))                       \
            r = WERT;                                   \
        frameExit(fs);                                  \
        return r;                                       \
    }
// The two address getters hand out the driver's own buffers, not copies, so writing through them
// changes its state. The last user key is given out while LastKeyRef is above 0 and is otherwise
// empty.
MELVOK_IFD_GETTER(uint16_t, IFDGetWorkLen, IFDFnGetWorkLen, 0, WorkLen)
MELVOK_IFD_GETTER(char*, IFDGetTempBufferAddress, IFDFnGetTempBufferAddress, nullptr, TempBuffer.data())
MELVOK_IFD_GETTER(uint16_t, IFDGetTempLen, IFDFnGetTempLen, 0, TempLen)
MELVOK_IFD_GETTER(char*, IFDGetSaveBufferAddress, IFDFnGetSaveBufferAddress, nullptr, SaveBuffer.data())
MELVOK_IFD_GETTER(uint16_t, IFDGetSaveLen, IFDFnGetSaveLen, 0, SaveLen)
MELVOK_IFD_GETTER(QString, IFDGetDriverName, IFDFnGetDriverName, QString(), getDriverName())
MELVOK_IFD_GETTER(IFDKeyStr, IFDGetLastUserKey, IFDFnGetLastUserKey, IFDKeyStr(),
                  LastKeyRef > 0 ? LastUserKey : IFDKeyStr())
MELVOK_IFD_GETTER(int32_t, IFDGetLastKeyRef, IFDFnGetLastKeyRef, 0, LastKeyRef)
MELVOK_IFD_GETTER(uint16_t, IFDGetActiveKeyNr, IFDFnGetActiveKeyNr, 0, ActiveKeyNr)
#undef MELVOK_IFD_GETTER

int IFDriver::IFDGetInternalDialogID()
{
    return FrameZahl(IFDFnGetInternalDialogID, -1, [&] { return int32_t(BTGetInternalDialogID(FileBlockPtr)); });
}

void IFDriver::IFDClearWorkBufferUnused()
{
    FrameState fs;
    // Clears from WorkLen to the end: with BufferSize 200 and WorkLen 150, the 50 bytes from
    // offset 150. The comparison also keeps the size from going negative.
    if (frameEntry(IFDFnClearWorkBufferUnused, fs) && WorkLen < BufferSize)
        std::memset(WorkBuffer + WorkLen, 0, size_t(BufferSize - WorkLen));
    frameExit(fs);
}

// Key number 0 is accepted here, unlike in SchluesselNrOk. The last key and reference belong to
// the former position, so they are cleared, even if the same number is set again.
void IFDriver::IFDSetActiveKeyNr(uint16_t KeyNr)
{
    FrameState fs;
    if (frameEntry(IFDFnSetActiveKeyNr, fs)) {
        if (KeyNr > NrOfKeys) {
            push(IFDErrKeyNrRange, 1, KeyNr);
        } else {
            ActiveKeyNr = KeyNr;
            LastUserKey.clear();
            LastKeyRef = 0;
        }
    }
    frameExit(fs);
}

// Asks whether some key begins with SubKey. The engine finds the first key at or after it, and
// since keys are sorted, that one carries the prefix if one does at all: for "AB", finding "ABC"
// gives true and finding "AC" false. A miss is also pushed as IFDErrNoSubKey.
bool IFDriver::IFDSubKeyExists(uint16_t KeyNr, const IFDKeyStr& SubKey)
{
    FrameState fs;
    bool r = false;
    if (frameEntry(IFDFnSubKeyExists, fs)) {
        DebugStack& st = ifdStack();
        const uint16_t altSub = st.SetSubFunction(201);
        if (SchluesselNrOk(KeyNr)) {
            const IFDKeyStr sub = ifdintern::cut50(SubKey);
            IFDKeyStr key = sub;
            int32_t ref = 0;
            mitRetries([&] { BTSearchKey(FileBlockPtr, KeyNr, key, ref); }, false);
            const int cls = BTErrorClass();
            if (cls == IFDKlasseOk && key.compare(0, sub.size(), sub) == 0)
                r = true;
            else if (cls <= IFDKlasseNichtGefunden)
                push(IFDErrNoSubKey, 1, KeyNr);
            else
                pushStatus(1, KeyNr);
        }
        st.ResetSubFunction(altSub);
    }
    frameExit(fs);
    return r;
}

// Frame for engine calls that return one number, made once without retries. Failure gives -1. A
// negative sub leaves the current sub function alone, while 0 is set like other values.
int32_t IFDriver::FrameZahl(uint16_t code, int sub, const std::function<int32_t()>& zahl)
{
    FrameState fs;
    int32_t r = -1;
    if (frameEntry(code, fs)) {
        DebugStack& st = ifdStack();
        const uint16_t altSub = sub >= 0 ? st.SetSubFunction(uint16_t(sub)) : 0;
        r = zahl();
        if (!BTStatusOK()) {
            pushStatus(1);
            r = -1;
        }
        if (sub >= 0)
            st.ResetSubFunction(altSub);
    }
    frameExit(fs);
    return r;
}

int32_t IFDriver::IFDMinimumDatKeys(int32_t Space)
{
    return FrameZahl(IFDFnMinimumDatKeys, 0, [&] { return BTMinimumDatKeys(FileBlockPtr, Space); });
}

int32_t IFDriver::IFDKeyRecordSize()
{
    return FrameZahl(IFDFnKeyRecordSize, 0, [&] { return BTKeyRecordSize(FileBlockPtr); });
}

int32_t IFDriver::IFDDatRecordSize()
{
    return FrameZahl(IFDFnDatRecordSize, 0, [&] { return BTDatRecordSize(FileBlockPtr); });
}

int32_t IFDriver::IFDFreeRecs() { return FrameZahl(IFDFnFreeRecs, 195, [&] { return BTFreeRecs(FileBlockPtr); }); }

void IFDriver::IFDGetApprRelPos(uint16_t KeyNr, int32_t& RelPos, int32_t Scale, const IFDKeyStr& UserKey,
                                int32_t UserDatRef)
{
    const IFDKeyStr k = ifdintern::cut50(UserKey);
    KeyOnly(IFDFnGetApprRelPos, 0, KeyNr,
            [&](IsamFileBlockPtr fb) { BTGetApprRelPos(fb, KeyNr, k, UserDatRef, Scale, RelPos); });
}

void IFDriver::IFDGetApprKeyAndRef(uint16_t KeyNr, int32_t RelPos, int32_t Scale, IFDKeyStr& UserKey,
                                   int32_t& UserDatRef)
{
    KeyOnly(IFDFnGetApprKeyAndRef, 0, KeyNr,
            [&](IsamFileBlockPtr fb) { BTGetApprKeyAndRef(fb, KeyNr, RelPos, Scale, UserDatRef, UserKey); });
}

void IFDriver::IFDSearchKeyandRef(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey)
{
    UserKey = ifdintern::cut50(UserKey);
    KeyOnly(IFDFnSearchKeyandRef, 157, KeyNr,
            [&](IsamFileBlockPtr fb) { BTSearchKeyAndRef(fb, KeyNr, UserKey, UserDatRef); });
}

void IFDriver::IFDNextDiffKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey)
{
    UserKey = ifdintern::cut50(UserKey);
    KeyOnly(IFDFnNextDiffKey, 158, KeyNr,
            [&](IsamFileBlockPtr fb) { BTNextDiffKey(fb, KeyNr, UserKey, UserDatRef); });
}

void IFDriver::IFDPrevDiffKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey)
{
    UserKey = ifdintern::cut50(UserKey);
    KeyOnly(IFDFnPrevDiffKey, 159, KeyNr,
            [&](IsamFileBlockPtr fb) { BTPrevDiffKey(fb, KeyNr, UserKey, UserDatRef); });
}

// One engine search under a read lock for the call, then the read by key.
void IFDriver::KeyRec(uint16_t code, uint16_t sub, uint16_t KeyNr, const std::function<void(IsamFileBlockPtr)>& op,
                      int32_t& ref, IFDKeyStr& key)
{
    FrameState fs;
    if (frameEntry(code, fs)) {
        DebugStack& st = ifdStack();
        const uint16_t altSub = st.SetSubFunction(sub);
        if (SchluesselNrOk(KeyNr)) {
            // The lock spans search and read, so that the key found still fits the record read. A
            // result of -1 means that a lock was already held or none applies, and the work goes
            // ahead.
            const int rl = ReadLockFileBlockAndCheck();
            if (rl > 0) {
                pushStatus(1, KeyNr);
            } else {
                mitRetries([&] { op(FileBlockPtr); }, false);
                if (!BTStatusOK())
                    pushStatus(2, KeyNr);
                else
                    GetRecAndSetKeyInfo(KeyNr, ref, key);
                // Unlocks just what was locked here; 0 implies that neither block lock was held
                // before, hence false for both.
                if (rl == 0)
                    ResetLockStatus(false, false);
            }
        }
        st.ResetSubFunction(altSub);
    }
    frameExit(fs, true);
}

// The search works on the very variables that KeyRec then passes to GetRecAndSetKeyInfo, so the
// lambda must capture them by reference.
void IFDriver::IFDFindKeyAndRefRec(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey,
                                   int NotFoundSearchDirection)
{
    UserKey = ifdintern::cut50(UserKey);
    KeyRec(IFDFnFindKeyAndRefRec, 176, KeyNr,
           [&](IsamFileBlockPtr fb) { BTFindKeyAndRef(fb, KeyNr, UserKey, UserDatRef, NotFoundSearchDirection); },
           UserDatRef, UserKey);
}

void IFDriver::IFDSearchKeyAndRefRec(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey)
{
    UserKey = ifdintern::cut50(UserKey);
    KeyRec(IFDFnSearchKeyAndRefRec, 177, KeyNr,
           [&](IsamFileBlockPtr fb) { BTSearchKeyAndRef(fb, KeyNr, UserKey, UserDatRef); }, UserDatRef, UserKey);
}

void IFDriver::IFDNextDiffRec(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey)
{
    UserKey = ifdintern::cut50(UserKey);
    KeyRec(IFDFnNextDiffRec, 178, KeyNr, [&](IsamFileBlockPtr fb) { BTNextDiffKey(fb, KeyNr, UserKey, UserDatRef); },
           UserDatRef, UserKey);
}

void IFDriver::IFDPrevDiffRec(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey)
{
    UserKey = ifdintern::cut50(UserKey);
    KeyRec(IFDFnPrevDiffRec, 179, KeyNr, [&](IsamFileBlockPtr fb) { BTPrevDiffKey(fb, KeyNr, UserKey, UserDatRef); },
           UserDatRef, UserKey);
}

// Counts the keys from LowKey to HighKey, both included, up to MaxCount. With keys A, B, C and CA,
// the range B to C gives 2, because CA sorts after C. A failure gives -1, and so does a LowKey
// above HighKey, though that pushes no error.
int32_t IFDriver::IFDCountKeys(uint16_t KeyNr, const IFDKeyStr& LowKey, const IFDKeyStr& HighKey, int32_t MaxCount)
{
    FrameState fs;
    int32_t n = -1;
    if (frameEntry(IFDFnCountKeys, fs)) {
        DebugStack& st = ifdStack();
        const uint16_t altSub = st.SetSubFunction(202);
        const IFDKeyStr lo = ifdintern::cut50(LowKey), hi = ifdintern::cut50(HighKey);
        if (KeyNr == 0 || KeyNr > NrOfKeys) {
            push(IFDErrKeyNrRange, 1, KeyNr);
        } else if (ifdzKleinerGleich(lo, hi)) {
            const int rl = ReadLockFileBlockAndCheck();
            if (rl > 0) {
                pushStatus(1, KeyNr);
            } else {
                n = 0;
                IFDKeyStr key = lo;
                int32_t ref = 0;
                mitRetries([&] { BTSearchKey(FileBlockPtr, KeyNr, key, ref); }, false);
                bool weiter = true;
                if (!BTStatusOK()) {
                    weiter = false;
                    // Having no key at or after LowKey is a plain count of 0.
                    if (BTStatusCode() != BTNoKeyAtOrAfter) {
                        pushStatus(2, KeyNr);
                        n = -1;
                    }
                }
                while (weiter && n < MaxCount && ifdzKleinerGleich(key, hi)) {
                    ++n;
                    // Other stations get in every 16 keys.
                    if (rl == 0 && n % 16 == 0) {
                        // Done only with a lock taken here; a lock the caller held is not given
                        // up. Keys added or removed during the gap can change the count, so it is
                        // no snapshot.
                        BTUnLockFileBlock(FileBlockPtr);
                        if (!BTStatusOK()) {
                            pushStatus(3, KeyNr);
                            n = -1;
                            break;
                        }
                        IFDRandomWait(-100);
                        mitRetries([&] { BTReadLockFileBlock(FileBlockPtr); }, true);
                        if (!BTStatusOK()) {
                            pushStatus(4, KeyNr);
                            n = -1;
                            break;
                        }
                    }
                    if (n >= MaxCount)
                        break;
                    mitRetries([&] { BTNextKey(FileBlockPtr, KeyNr, ref, key); }, false);
                    if (!BTStatusOK()) {
                        if (BTStatusCode() != BTNoNextKey) {
                            pushStatus(5, KeyNr);
                            n = -1;
                        }
                        break;
                    }
                }
                // Errors are on the stack by now; a left-over end of the index must not look like
                // a failure to later status checks.
                BTRestoreStatus(IsamStatus{});
                if (rl == 0)
                    ResetLockStatus(false, false);
            }
        }
        st.ResetSubFunction(altSub);
    }
    frameExit(fs);
    // Also covers an error pushed while unlocking, after n was already final.
    return MaxErrorClass == IFDKlasseOk ? n : -1;
}

// Frame for the reads in reference order. An early return in op leaves just the lambda, so the sub
// function and the frame are still put back.
void IFDriver::SequOp(uint16_t code, uint16_t sub, const std::function<void()>& op)
{
    FrameState fs;
    if (frameEntry(code, fs)) {
        DebugStack& st = ifdStack();
        const uint16_t altSub = st.SetSubFunction(sub);
        op();
        st.ResetSubFunction(altSub);
    }
    frameExit(fs, true);
}

void IFDriver::IFDGetFirstSequRec()
{
    SequOp(IFDFnGetFirstSequRec, 205, [&] { SequLesenOderFehler(SequSuche(1, 1), 1); });
}

void IFDriver::IFDGetLastSequRec()
{
    SequOp(IFDFnGetLastSequRec, 206, [&] {
        // The highest valid reference is len - 1. If the length query fails, r is 0 and
        // SequLesenOderFehler pushes the engine's status.
        const int32_t len = BTFileLen(FileBlockPtr);
        const int32_t r = BTStatusOK() ? SequSuche(len - 1, -1) : 0;
        SequLesenOderFehler(r, 1);
    });
}

void IFDriver::IFDGetPrevSequRec()
{
    SequOp(IFDFnGetPrevSequRec, 207, [&] {
        if (!SequAktuell())
            return;
        const int32_t len = BTFileLen(FileBlockPtr);
        // The reference may lie beyond the file's present end: with WorkRefNr 50 and len 20 the
        // search starts at 19.
        const int32_t r = BTStatusOK() ? SequSuche(std::min(WorkRefNr, len) - 1, -1) : 0;
        SequLesenOderFehler(r, 2);
    });
}

void IFDriver::IFDGetNextSequRec()
{
    SequOp(IFDFnGetNextSequRec, 208, [&] {
        if (SequAktuell())
            SequLesenOderFehler(SequSuche(WorkRefNr + 1, 1), 2);
    });
}

// NFSD 0 reads exactly RefNr; a positive value looks upwards and a negative one downwards for a
// live record, beginning with RefNr itself.
void IFDriver::IFDGetSequRec(int32_t RefNr, int NFSD)
{
    SequOp(IFDFnGetSequRec, 209, [&] {
        const int32_t len = BTFileLen(FileBlockPtr);
        if (!BTStatusOK()) {
            pushStatus(1);
            return;
        }
        int32_t r = 0;
        if (NFSD == 0) {
            // The record itself, live or not.
            if (RefNr >= 1 && RefNr < len)
                SequLesen(RefNr);
            else
                push(IFDErrNoSequRec, 1, 0, RefNr);
            return;
        }
        // RefNr is pulled into the file first: with len 20, 50 becomes 19. The inner max keeps the
        // upper bound at 1 or more, as std::clamp needs it not to lie below the lower one;
        // SequSuche then finds nothing in an empty file.
        r = SequSuche(std::clamp(RefNr, 1, std::max(1, len - 1)), NFSD > 0 ? 1 : -1);
        SequLesenOderFehler(r, 2, RefNr);
    });
}

// A single key change under the block's write lock for the call.
void IFDriver::EinzelSchluessel(uint16_t code, uint16_t sub, uint16_t KeyNr, const std::function<void()>& op)
{
    FrameState fs;
    if (frameEntry(code, fs)) {
        DebugStack& st = ifdStack();
        const uint16_t altSub = st.SetSubFunction(sub);
        if (KeyNr == 0 || KeyNr > NrOfKeys) {
            push(IFDErrKeyNrRange, 1, KeyNr);
        } else if (ReadOnly) {
            push(BTWriteReadOnly, 1, KeyNr);
        } else {
            // Noted before locking, since a read lock held until now has to be put back after the
            // write lock.
            const bool vorherLock = ExternLock, vorherRead = ExternReadLock;
            const int lk = LockFileBlockAndCheck();
            if (lk > 0) {
                pushStatus(1, KeyNr);
            } else {
                op();
                if (lk == 0)
                    ResetLockStatus(vorherLock, vorherRead);
            }
        }
        st.ResetSubFunction(altSub);
    }
    frameExit(fs);
}

// Adds an entry to the index alone; keeping it in step with the record is up to the caller.
void IFDriver::IFDAddKey(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey)
{
    const IFDKeyStr k = ifdintern::cut50(UserKey);
    EinzelSchluessel(IFDFnAddKey, 214, KeyNr, [&] {
        mitRetriesOderFehler([&] { BTAddKey(FileBlockPtr, KeyNr, k, UserDatRef); }, 1, KeyNr, UserDatRef);
    });
}

// A key that is not found is an error here, whereas ChangeOneKey lets it pass.
void IFDriver::IFDDeleteKey(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey)
{
    const IFDKeyStr k = ifdintern::cut50(UserKey);
    EinzelSchluessel(IFDFnDeleteKey, 213, KeyNr, [&] {
        mitRetriesOderFehler([&] { BTDeleteKey(FileBlockPtr, KeyNr, k, UserDatRef); }, 1, KeyNr, UserDatRef);
    });
}

void IFDriver::IFDDeleteAllKeys(uint16_t KeyNr)
{
    EinzelSchluessel(IFDFnDeleteAllKeys, 217, KeyNr, [&] {
        mitRetriesOderFehler([&] { BTDeleteAllKeys(FileBlockPtr, KeyNr); }, 1, KeyNr);
    });
}

// ChangeOneKey pushes its own errors, so its result is dropped. Keys that are equal after cutting
// change nothing.
void IFDriver::IFDChangeKey(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& OldKey, const IFDKeyStr& NewKey)
{
    const IFDKeyStr alt = ifdintern::cut50(OldKey), neu = ifdintern::cut50(NewKey);
    EinzelSchluessel(IFDFnChangeKey, 212, KeyNr, [&] { ChangeOneKey(KeyNr, alt, neu, UserDatRef); });
}

} // namespace melvok
