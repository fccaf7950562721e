// The record driver's record reads and writes: reading a record into the
// buffers, reads by key and position, adding, changing and deleting the
// work record with every key kept consistent, the work lengths of
// variable records, and saving and restoring a position.
#include "storage/recordfile/driver/ifdriver.h"
#include "storage/recordfile/driver/ifdriver_p.h"

#include "storage/recordfile/engine/btree_p.h"

#include <algorithm>
#include <cstring>

namespace melvok {

namespace {

// Search direction and second try behind a restore option. The defaults, direction 0 and no second
// try, accept nothing but the saved position itself.
struct IfdsRichtung {
    int dir = 0;           // +1 forward, -1 backward, 0 the position itself
    bool fallback = false; // try the other direction when nothing is found
};

// Translates a restore option into search steps. ISPreferBackward gives {-1, true}: search
// backward first, and if nothing is found the caller negates dir and searches forward. An option
// not listed gives {0, false}, the exact position.
IfdsRichtung ifdsRichtung(IFDStatusRestoreOption SR)
{
    switch (SR) {
    case ISPreferForward: return {1, true};
    case ISOnlyForward: return {1, false};
    case ISPreferBackward: return {-1, true};
    case ISOnlyBackward: return {-1, false};
    default: return {};
    }
}

} // namespace

// Reads record ref into TempBuffer and leaves the outcome in the engine status for the caller to
// judge. WorkBuffer and SaveBuffer stay untouched, so a failed read does not cost the caller the
// current record. TempRefNr is set before the read and proves nothing about its success.
void IFbiDriver::biGetRec(int32_t ref)
{
    TempRefNr = ref;
    // A station that itself holds the block's lock or read lock reads through the "in spite of
    // lock" calls below. BTKeepStatus wraps the two queries because they run engine calls of their
    // own.
    const bool eigeneSperre = Net && FileBlockPtr
                              && BTKeepStatus([&] {
                                     return BTFileBlockIsLocked(FileBlockPtr) || BTFileBlockIsReadLocked(FileBlockPtr);
                                 });
    mitRetries(
        [&] {
            if (VarRec) {
                // Computed inside the lambda, so each retry starts again from the full limit. With
                // ReadWorkLen at its default 65520 and a BufferSize of 2000, 2000 bytes are asked
                // for, which keeps the read inside TempBuffer.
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
    // This status counts as a successful read. The first four bytes are the deletion mark, zero
    // for a live record, so they are zeroed here; otherwise the callers would take the record for
    // a deleted one.
    if (BTStatusCode() == BTLockedRecordPartRead) {
        BTRestoreStatus(IsamStatus{});
        std::memset(TempBuffer.data(), 0, 4);
    }
}

// Tells whether two record images are equal. A registered ProcCompBuffers replaces the byte
// comparison. Fixed records ignore la and lb and use DatSLen; variable records of different length
// are unequal without a look at their bytes.
bool IFDriverLow::recLen(const char* a, uint16_t la, const char* b, uint16_t lb) const
{
    if (ProcCompBuffers)
        return VarRec ? ProcCompBuffers(a, la, b, lb) : ProcCompBuffers(a, DatSLen, b, DatSLen);
    if (VarRec)
        return la == lb && std::memcmp(a, b, la) == 0;
    return std::memcmp(a, b, DatSLen) == 0;
}

// True while the work record is unedited. IFDSetWriteWorkLen also changes WorkLen, so without a
// comparison hook a variable record going from 100 to 120 bytes counts as changed even if no byte
// was touched.
bool IFDriverLow::workGleichSave() const { return recLen(WorkBuffer, WorkLen, SaveBuffer.data(), SaveLen); }

// Makes the record in TempBuffer the current one. Work and save copies end up identical, which is
// the state workGleichSave tests and DeletePrim demands.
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

// Judges the last biGetRec and takes its record over if it is live. The engine status is tested
// first, since after a failed read the mark in TempBuffer says nothing. On false an error has been
// pushed and the work record is unchanged; geloescht is the error number used for a deleted
// record.
bool IFDriverLow::TempUebernehmen(uint16_t keyNr, int32_t ref, int32_t geloescht)
{
    if (!BTStatusOK())
        pushStatus(1, keyNr, ref);
    else if (std::memcmp(TempBuffer.data(), "\0\0\0\0", 4) != 0)
        push(geloescht, 1, keyNr, ref);
    else {
        copyTempBuffer();
        return true;
    }
    return false;
}

// Called after a successful add or change: what was just written becomes the image against which
// later edits and other stations' changes are compared.
void IFDriverLow::saveWorkBuffer()
{
    std::memcpy(SaveBuffer.data(), WorkBuffer, BufferSize);
    SaveLen = WorkLen;
    SaveRefNr = WorkRefNr;
}

// Both lengths hold for one operation. WriteWorkLen 0 means "not set", which AddPrim and
// ChangePrim refuse for variable records; the large ReadWorkLen leaves BufferSize as the limit in
// biGetRec when that is smaller.
void IFDriverLow::resetWorkLens()
{
    WriteWorkLen = 0;
    ReadWorkLen = 65520;
}

// Loads the record a key search ended on and notes that key as the active one. The key position is
// stored before the read, so it has moved even when the record turns out to be deleted or
// unreadable.
bool IFDriverLow::GetRecAndSetKeyInfo(uint16_t keyNr, int32_t ref, const IFDKeyStr& key)
{
    DebugStack& st = ifdStack();
    const uint16_t altSub = st.SetSubFunction(166);
    LastUserKey = key;
    LastKeyRef = ref;
    ActiveKeyNr = keyNr;
    biGetRec(ref);
    // Must follow biGetRec, which still needs the caller's ReadWorkLen.
    resetWorkLens();
    const bool ok = TempUebernehmen(keyNr, ref, IFDErrRecDeleted);
    st.ResetSubFunction(altSub);
    return ok;
}

// Moves along key keyNr and loads the record found there. The key step and the record read run
// under one read lock of the block, so the key found and the record loaded belong together.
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
    // A step needs a record to step from; first and last do not.
    if ((was == 2 || was == 3) && WorkRefNr <= 0) {
        push(IFDErrStepNoCurrent, 1, keyNr);
        st.ResetSubFunction(altSub);
        return false;
    }
    // A result above 0 is a failure. 0 is the one case in which this method releases the lock at
    // its end; with another result the lock state is left as it was.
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
        // Last is reached by dropping the key's position and then stepping back once.
        BTClearKey(FileBlockPtr, keyNr);
        mitRetries([&] { BTPrevKey(FileBlockPtr, keyNr, ref, key); }, false);
    } else {
        // The engine's position in keyNr does not belong to the current record if another key was
        // used last. After reading along key 1, a next along key 2 first looks up the record's key
        // 2 entry, then steps. The key comes from SaveBuffer because the caller may have edited
        // WorkBuffer.
        if (ActiveKeyNr != keyNr) {
            key = BuildKey(SaveBuffer.data(), keyNr);
            ref = SaveRefNr;
            mitRetries([&] { BTFindKeyAndRef(FileBlockPtr, keyNr, key, ref, 0); }, false);
            // Errors from the lock class upward stop here. A weaker result, such as an entry not
            // found, still lets the step run.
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

// Ends a write operation. The engine status is cleared first, so an earlier step's failure is not
// taken for one of the flush; callers must therefore have pushed their errors before. The clearing
// happens even when flushing is off.
void IFDriverLow::FlushNachSchreiben()
{
    BTRestoreStatus(IsamStatus{});
    if (FlushAfterWrite && FileBlockPtr) {
        BTFlushFileBlock(FileBlockPtr);
        if (!BTStatusOK())
            pushStatus(1);
    }
}

// Adds the work record in a fixed order: block lock, auto values, master check, record, keys.
// Every step runs only while MaxErrorClass is still IFDKlasseOk, so the first error skips the
// later writes but still reaches the flush, the unlock and the length reset at the end.
bool IFDriverLow::AddPrim()
{
    DebugStack& st = ifdStack();
    const uint16_t altSub = st.SetSubFunction(164);
    // -1 stands for "no lock tried", so the release at the end, which asks for 0, is skipped.
    int lk = -1;
    if (std::memcmp(WorkBuffer, "\0\0\0\0", 4) != 0) {
        push(IFDErrAddDeletedRec, 1);
    } else {
        lk = LockFileBlockAndCheck();
        if (lk > 0)
            pushStatus(2);
    }
    // Auto values come before any BuildKey call, because the keys are built from the record as it
    // stands at that time.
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
    // The record had to be written first, since its new reference is part of every key entry.
    if (MaxErrorClass == IFDKlasseOk) {
        st.SetSubFunction(163);
        for (uint16_t k = 1; k <= NrOfKeys; ++k) {
            const IFDKeyStr key = BuildKey(WorkBuffer, k);
            mitRetries([&] { BTAddKey(FileBlockPtr, k, key, WorkRefNr); }, false);
            if (BTStatusOK())
                continue;
            // Pushed before the engine calls of the take-back overwrite the status. If key 3
            // fails, keys 1 and 2 are deleted again and then the record; key 3 itself was never
            // entered.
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
            // No reference may remain to a record that has just been taken back.
            WorkRefNr = -1;
            break;
        }
        st.SetSubFunction(164);
    }
    // After a failed add SaveBuffer keeps its earlier content, which IFDRestoreWorkBuffer can
    // still bring back.
    if (MaxErrorClass == IFDKlasseOk)
        saveWorkBuffer();
    st.SetSubFunction(161);
    // Flushed while the block lock is still held; the release comes after.
    FlushNachSchreiben();
    if (lk == 0)
        ResetLockStatus(false, false);
    resetWorkLens();
    st.ResetSubFunction(altSub);
    return MaxErrorClass == IFDKlasseOk;
}

// Common start of change and delete on a shared block: lock first, then read the record again and
// compare it with what this station last saw. Reading before locking would let another station
// write in between. NichtGelesen means the error is already pushed; the other outcomes are left
// for the caller to report.
IFDriverLow::SatzStand IFDriverLow::SperrenUndNachlesen(int32_t ref, bool blockLock, int32_t recSubNr, bool mapNoMem,
                                                      int& lk, bool& recLock)
{
    if (blockLock)
        lk = LockFileBlockAndCheck();
    if (lk > 0)
        pushStatus(1);
    if (MaxErrorClass == IFDKlasseOk)
        LockRecIfFree(ref, recSubNr, mapNoMem, recLock);
    if (MaxErrorClass != IFDKlasseOk)
        return SatzStand::NichtGelesen;
    biGetRec(ref);
    if (!BTStatusOK())
        return SatzStand::LeseFehler;
    if (std::memcmp(TempBuffer.data(), "\0\0\0\0", 4) != 0)
        return SatzStand::Geloescht; // by another station meanwhile
    // Compared with SaveBuffer, not WorkBuffer, which may hold this station's own edits.
    return recLen(TempBuffer.data(), TempLen, SaveBuffer.data(), SaveLen) ? SatzStand::Gleich
                                                                          : SatzStand::Geaendert;
}

// Writes the edited work record back: lock and re-read, master check, changed keys, then the
// record. Keys go first, so a failed record write has to undo them.
bool IFDriverLow::ChangePrim()
{
    DebugStack& st = ifdStack();
    const uint16_t altSub = st.SetSubFunction(170);
    // Way out that also drops the one-operation lengths; it touches no locks, which must be
    // released before.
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
    // An unedited record is a success without lock or write.
    if (workGleichSave())
        return ende();
    bool keysChanged = false;
    for (uint16_t k = 1; k <= NrOfKeys && !keysChanged; ++k)
        keysChanged = BuildKey(WorkBuffer, k) != BuildKey(SaveBuffer.data(), k);
    int lk = -1;
    bool recLock = false;
    // Lock state at entry. It decides whether the user may be asked below and is handed to
    // ResetLockStatus at the end.
    const bool vorherLock = ExternLock, vorherRead = ExternReadLock;
    if (Net && FileBlockPtr) {
        // The block lock is requested for changed keys, variable records or a relation check. A
        // fixed record with unchanged keys makes do with its record lock.
        const SatzStand stand =
            SperrenUndNachlesen(WorkRefNr, keysChanged || VarRec || CheckRelations, 1, true, lk, recLock);
        if (stand == SatzStand::Geloescht) {
            // Deleted by another station meanwhile.
            if (!vorherLock && !vorherRead && recLock) {
                // Locks are given up before the question, so other stations do not wait for the
                // user's answer. This is done only if the caller held no block lock of its own.
                BTUnLockRec(FileBlockPtr, WorkRefNr);
                recLock = false;
                if (lk == 0) {
                    ResetLockStatus(false, false);
                    lk = -1;
                }
                if (FuncYesNoRequest
                    && FuncYesNoRequest(QString::fromLatin1(DriverName.c_str()), IURecDeleted)) {
                    st.ResetSubFunction(altSub);
                    // A yes adds the work record as a new one with a new reference. The exit
                    // lambda is bypassed because AddPrim still needs WriteWorkLen and resets the
                    // lengths itself.
                    return AddPrim();
                }
            }
            push(IFDErrRecDeleted, 4, 0, WorkRefNr);
        } else if (stand == SatzStand::LeseFehler) {
            pushStatus(3, 0, WorkRefNr);
        } else if (stand == SatzStand::Geaendert) {
            // With this option the other station's version replaces the local edits, and a later
            // change starts from it. Without it SaveBuffer stays old, so trying again meets the
            // same difference.
            if (ActBuffersOnDataChange)
                copyTempBuffer();
            push(IFDErrRecChanged, 5, 0, WorkRefNr);
        }
    }
    if (MaxErrorClass == IFDKlasseOk && CheckRelations)
        MasterKeyCheck();
    // Counts changed keys, not key numbers: if keys 1 and 4 differ, it ends at 2.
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
                // The record on file still has its old content, so the key entries must go back to
                // match it.
                UndoKeyChanges(count);
            } else if (MaxErrorClass == IFDKlasseOk) {
                saveWorkBuffer();
            }
        }
    }
    st.SetSubFunction(167);
    FlushNachSchreiben();
    // Record lock first, then the block lock, both after the flush.
    if (recLock) {
        BTUnLockRec(FileBlockPtr, WorkRefNr);
        if (!BTStatusOK())
            pushStatus(2, 0, WorkRefNr, 4);
    }
    if (lk == 0)
        ResetLockStatus(vorherLock, vorherRead);
    return ende();
}

// Loads the neighbour of a deleted record along the active key. key0 and ref0 are the deleted
// entry: with entries A, B, C and B gone, IPNextRec finds C and IPPrevRec finds A.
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
    // IPEOF loads the last record and IPBOF the first; neither needs the deleted entry.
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

// Deletes the current record with its keys and may move to another. The work record must be
// unedited, because the keys to delete are built from it and have to match those on file.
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
    // Kept apart because WorkRefNr changes below, while the unlock at the end needs the deleted
    // record's number.
    const int32_t ref = WorkRefNr;
    int lk = -1;
    bool recLock = false;
    // Another station was faster: the delete counts as done, but nothing is removed and no move is
    // made.
    bool schonWeg = false;
    if (Net && FileBlockPtr) {
        const SatzStand stand = SperrenUndNachlesen(ref, true, 2, false, lk, recLock);
        if (stand == SatzStand::Geloescht)
            schonWeg = true;
        else if (stand == SatzStand::LeseFehler)
            pushStatus(3, 0, ref);
        else if (stand == SatzStand::Geaendert)
            push(IFDErrRecChanged, 4, 0, ref);
    }
    if (MaxErrorClass == IFDKlasseOk && !schonWeg && CheckDepExOnDelete && DependentPrim())
        push(IFDErrDependentExists, 5, 0, ref);
    const uint16_t k0 = ActiveKeyNr;
    // Built before the delete, since a move overwrites SaveBuffer. Without a valid active key it
    // stays empty.
    const IFDKeyStr posKey = (k0 >= 1 && k0 <= NrOfKeys) ? BuildKey(SaveBuffer.data(), k0) : IFDKeyStr();
    if (MaxErrorClass == IFDKlasseOk && !schonWeg) {
        st.SetSubFunction(184);
        for (uint16_t k = 1; k <= NrOfKeys && MaxErrorClass == IFDKlasseOk; ++k) {
            const IFDKeyStr key = BuildKey(WorkBuffer, k);
            mitRetries([&] { BTDeleteKey(FileBlockPtr, k, key, ref); }, false);
            if (!BTStatusOK()) {
                // A key entry already missing does not stop the delete; it is only noted in
                // PosErrorDelKey.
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
            // The old number is put back as a marker for the test below. Deleting 17 and moving to
            // 23 leaves WorkRefNr at 23; if the move loads nothing it is still 17 and becomes -1.
            WorkRefNr = SaveRefNr = ref;
            st.SetSubFunction(186);
            MoveAfterDelete(pos, posKey, ref);
        }
    }
    // Past the entry checks, a failed delete also leaves no current record, for instance when
    // dependents exist. The caller has to read the record again before another try.
    if (MaxErrorClass != IFDKlasseOk || pos == IPNone || schonWeg || WorkRefNr == ref)
        WorkRefNr = SaveRefNr = -1;
    st.SetSubFunction(183);
    FlushNachSchreiben();
    if (recLock)
        BTUnLockRec(FileBlockPtr, ref);
    if (lk == 0)
        ResetLockStatus(false, false);
    BTRestoreStatus(IsamStatus{});
    resetWorkLens();
    st.ResetSubFunction(altSub);
    return MaxErrorClass == IFDKlasseOk;
}

void IFDriver::IFDSetFlushAfterWrite_(bool f) { setzeImRahmen(IFDFnSetFlushAfterWrite, FlushAfterWrite, f); }

bool IFDriver::IFDGetFlushAfterWrite_() { return liesImRahmen<bool>(IFDFnGetFlushAfterWrite, FlushAfterWrite, false); }

// Sets the length for the next add or change of a variable record; 5 to BufferSize is accepted, as
// the first four bytes are the deletion mark. Call it directly before the write: a read in between
// resets the length to 0, and the write is then refused.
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

// At least the four bytes of the deletion mark must be read. There is no upper check here because
// biGetRec cuts the length to BufferSize.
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

// Hands out the driver's own buffer, not a copy: edits made through the pointer are what the next
// add or change writes. Null when the frame refuses the call.
char* IFDriver::IFDGetWorkBufferAddress()
{
    FrameState fs;
    char* r = nullptr;
    if (frameEntry(IFDFnGetWorkBufferAddress, fs))
        r = WorkBuffer;
    frameExit(fs);
    return r;
}

// Clears the bytes only. WorkRefNr still names the current record, so a change after this would
// write the cleared buffer over it. The zeroed first four bytes are the mark of a live record, as
// an add requires.
void IFDriver::IFDClearWorkBuffer()
{
    FrameState fs;
    if (frameEntry(IFDFnClearWorkBuffer, fs))
        std::memset(WorkBuffer, 0, BufferSize);
    frameExit(fs);
}

// Drops edits made since the last read or successful write. The record reference is left as it is.
void IFDriver::IFDRestoreWorkBuffer()
{
    FrameState fs;
    if (frameEntry(IFDFnRestoreWorkBuffer, fs)) {
        std::memcpy(WorkBuffer, SaveBuffer.data(), BufferSize);
        WorkLen = SaveLen;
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

// Reads by reference alone, without touching ActiveKeyNr or the stored key position.
void IFDriver::IFDGetRecByRefNr(int32_t RefNr)
{
    FrameState fs;
    if (frameEntry(IFDFnGetRecByRefNr, fs)) {
        biGetRec(RefNr);
        resetWorkLens();
        TempUebernehmen(0, RefNr, IFDErrRecDeleted);
    }
    frameExit(fs, true);
}

void IFDriver::NavRec(uint16_t code, uint16_t KeyNr, int was)
{
    FrameState fs;
    if (frameEntry(code, fs))
        NavPrim(KeyNr, was);
    frameExit(fs, true);
}

void IFDriver::IFDFirstRec(uint16_t KeyNr) { NavRec(IFDFnFirstRec, KeyNr, 0); }

void IFDriver::IFDLastRec(uint16_t KeyNr) { NavRec(IFDFnLastRec, KeyNr, 1); }

void IFDriver::IFDNextRec(uint16_t KeyNr) { NavRec(IFDFnNextRec, KeyNr, 2); }

void IFDriver::IFDPrevRec(uint16_t KeyNr) { NavRec(IFDFnPrevRec, KeyNr, 3); }

// Keys are cut to 50 bytes before the search, so a 60-byte key is looked up by its first 50.
void IFDriver::IFDSearchRec(uint16_t KeyNr, const IFDKeyStr& UserKey)
{
    IFDKeyStr key = ifdintern::cut50(UserKey);
    int32_t ref = 0;
    KeyRec(IFDFnSearchRec, 174, KeyNr, [&](IsamFileBlockPtr fb) { BTSearchKey(fb, KeyNr, key, ref); }, ref, key);
}

void IFDriver::IFDFindRec(uint16_t KeyNr, const IFDKeyStr& UserKey)
{
    IFDKeyStr key = ifdintern::cut50(UserKey);
    int32_t ref = 0;
    KeyRec(IFDFnFindRec, 175, KeyNr, [&](IsamFileBlockPtr fb) { BTFindKey(fb, KeyNr, key, ref); }, ref, key);
}

int32_t IFDriver::IFDUsedRecs() { return FrameZahl(IFDFnUsedRecs, 194, [&] { return BTUsedRecs(FileBlockPtr); }); }

int32_t IFDriver::IFDFileLen() { return FrameZahl(IFDFnFileLen, -1, [&] { return BTFileLen(FileBlockPtr); }); }

// Notes the position as last read or written, not as edited, since it uses SaveRefNr and
// SaveBuffer. KeyNr 0 saves the reference alone. Without a current record the saved reference is
// not positive, which the restore takes as "no record". A refused KeyNr leaves DS unchanged.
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

// Returns to a saved position by reference or by key, and loads the record. DS is updated to the
// record found, which may be a neighbour if the option allows a search.
void IFDriver::IFDRestoreDriverStatus(DStat& DS, IFDStatusRestoreOption SR)
{
    FrameState fs;
    if (frameEntry(IFDFnRestoreDriverStatus, fs)) {
        DebugStack& st = ifdStack();
        const uint16_t altSub = st.SetSubFunction(200);
        // Checked first, before anything else in DS is used.
        if (!IstGueltig(DS.SaveSDriverPtr)) {
            push(IFDErrPositionInvalidDriver, 1);
        } else if (DS.SaveSRefNr <= 0) {
            WorkRefNr = TempRefNr = SaveRefNr = -1;
        } else if (DS.SaveSKeyNr == 0) {
            // By reference: the record itself, or the nearest live record in
            // reference order in the direction the option gives.
            const IfdsRichtung rt = ifdsRichtung(SR);
            const int dir = rt.dir;
            const bool fallback = rt.fallback;
            int32_t ref = DS.SaveSRefNr;
            if (dir != 0) {
                const int32_t len = BTFileLen(FileBlockPtr);
                // The file may have become shorter since the save: with a length of 10 and a saved
                // reference of 15, the search starts at 9.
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
                const IfdsRichtung rt = ifdsRichtung(SR);
                const int dir = rt.dir;
                const bool fallback = rt.fallback;
                IFDKeyStr key = DS.SaveSKey;
                int32_t ref = DS.SaveSRefNr;
                mitRetries([&] { BTFindKeyAndRef(FileBlockPtr, DS.SaveSKeyNr, key, ref, dir); }, false);
                // The other direction is tried only when nothing was found, not after a lock or
                // harder error.
                if (BTErrorClass() == IFDKlasseNichtGefunden && fallback) {
                    // The first search may have altered key and ref, so the second starts again
                    // from the saved values.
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

} // namespace melvok
