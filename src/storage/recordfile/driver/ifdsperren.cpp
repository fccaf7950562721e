// The record driver's locks: engine calls repeated while another station
// holds what they need (with a random wait and, at the end, a yes/no
// question), the block's read and write locks taken for one operation and
// put back as they were, and record locks.
#include "storage/recordfile/driver/ifdriver.h"
#include "storage/recordfile/driver/ifdriver_p.h"

#include "storage/recordfile/engine/btree_p.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>
#include <utility>

namespace melvok {

// --- Who holds locks ------------------------------------------------------------

bool ifdintern::haeltSperre(const IFbiDriver& d)
{
    if (!d.Net || !d.FileBlockPtr)
        return false;
    // The status before the query stays even when the query fails.
    const IsamStatus saved = BTStatusRec();
    // A write lock, a read lock or a single record lock is enough.
    const bool r = BTFileBlockIsLocked(d.FileBlockPtr) || BTFileBlockIsReadLocked(d.FileBlockPtr)
                   || BTAnyRecIsLocked(d.FileBlockPtr);
    BTRestoreStatus(saved);
    return r;
}

bool ifdintern::ThisStationHoldsNoLock()
{
    for (const auto& s : ifdintern::layer().ringSlots)
        if (s.drv && ifdintern::haeltSperre(*s.drv))
            return false;
    return true;
}

bool IFDriverLow::LockIsLeft() const { return ifdintern::haeltSperre(*this); }

// --- Retries ----------------------------------------------------------------------

void IFDSetRetryDelayBase(int ms) { ifdintern::layer().retryDelayBase = std::max(1, ms); }
int IFDGetRetryDelayBase() { return ifdintern::layer().retryDelayBase; }

// Sleeps 1 to span milliseconds; of n just the sign counts. With a base of 50, n = 0 waits up to
// 150 ms and n = -1 up to 50. A base below 1 would leave the distribution no valid range, hence
// the lower limit in IFDSetRetryDelayBase.
void IFDRandomWait(int n)
{
    auto& L = ifdintern::layer();
    const int span = n >= 0 ? 3 * L.retryDelayBase : L.retryDelayBase;
    std::uniform_int_distribution<int> dist(0, span - 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(span - dist(L.rng)));
}

// Runs call at least once and repeats it while IsLockError returns true, so call must stand
// repeating. lockStart begins the count near its end: with Retries 40 it starts at 35, and the
// fifth lock error exhausts it instead of the fortieth. With 0xFFFF the count starts at 0 and
// IsLockError does not raise it step by step, so ordinary lock errors are retried without limit.
void IFbiDriver::mitRetries(const std::function<void()>& call, bool lockStart)
{
    m_lockRetryCount = lockStart ? uint16_t(Retries - Retries / 8) : 0;
    if (Retries == 0xFFFF)
        m_lockRetryCount = 0;
    do {
        call();
    } while (IsLockError());
}

bool IFDriverLow::mitRetriesOderFehler(const std::function<void()>& call, int32_t subNr, uint16_t keyNr, int32_t ref)
{
    mitRetries(call, false);
    if (BTStatusOK())
        return true;
    pushStatus(subNr, keyNr, ref);
    return false;
}

// --- Block and record locks ---------------------------------------------------------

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

// Decides after an engine call whether to repeat it, and does more than test: it counts, waits and
// may ask the user. Success or an error of another class gives false at once.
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
        // Sets the count to its limit, which skips the waits and leads straight to the question.
        m_lockRetryCount = Retries;
    } else if (c == BTBlockLockNotObtained || c == BTReadLockFailed) {
        subj = IULockFile;
    } else if (c == BTRecordLocked) {
        subj = IULockRec;
    }
    // The argument falls from positive to negative over the retries: with Retries 40, count 1
    // gives 95 and a long wait, count 30 gives -50 and a short one.
    if (Retries != 0 && m_lockRetryCount < Retries)
        IFDRandomWait((int(Retries) - 2 * int(m_lockRetryCount)) * 100 / int(Retries));
    if (m_lockRetryCount < Retries)
        return true;
    const IsamStatus st = BTStatusRec();
    // Waiting for another station while holding a lock could wait for ever.
    const bool fragen =
        ifdintern::ThisStationHoldsNoLock() || subj == IUDriveNotReady || subj == IUNoPathOrDriveNotReady;
    BTRestoreStatus(st);
    if (!fragen)
        return false;
    const bool ja = FuncYesNoRequest && FuncYesNoRequest(QString::fromLatin1(DriverName.c_str()), subj);
    BTRestoreStatus(st);
    // A yes grants a full round, even to calls that began near the end of the count.
    if (ja) {
        m_lockRetryCount = 0;
        return true;
    }
    return false;
}

// Returns -1 if no lock was attempted, 0 if the write lock was taken here, otherwise the error
// class. Callers put the lock back on 0 alone, so a lock held before the call survives.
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

// Brings the block back to the lock it had before an operation. The write lock takes precedence if
// both flags are set; with neither the block is unlocked.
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

// With n = 0 the first lock error already exhausts the retries. An empty answer makes IsLockError
// take the reply as no.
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

// recLock is set when the lock was taken here and otherwise left alone, so the caller must start
// it at false and can then tell its own lock from an earlier one.
bool IFDriverLow::LockRecIfFree(int32_t ref, int32_t subNr, bool mapNoMem, bool& recLock)
{
    if (BTKeepStatus([&] { return BTRecIsLocked(FileBlockPtr, ref); }))
        return true;
    mitRetries([&] { BTLockRec(FileBlockPtr, ref); }, true);
    if (BTStatusOK()) {
        recLock = true;
        return true;
    }
    pushRecLockError(subNr, ref, mapNoMem);
    return false;
}

void IFDriverLow::pushRecLockError(int32_t subNr, int32_t ref, bool mapNoMem)
{
    const bool keinPlatz = mapNoMem && BTStatusCode() == BTNoMemoryRecLockList;
    push(keinPlatz ? int32_t(IFDErrNoMemRecLockList) : BTStatusCode(), subNr, 0, ref);
}

// Without Net a lock operation does nothing and reports no error. mapNoMem has a full lock list
// reported under the driver's own error number.
void IFDriver::LockOp(uint16_t code, int32_t ref, bool retries, bool mapNoMem, const std::function<void()>& op)
{
    FrameState fs;
    if (frameEntry(code, fs) && Net) {
        if (retries)
            mitRetries(op, true);
        else
            op();
        if (!BTStatusOK())
            pushRecLockError(1, ref, mapNoMem);
    }
    frameExit(fs);
}

void IFDriver::IFDLockFileBlock()
{
    LockOp(IFDFnLockFileBlock, 0, true, false, [&] { BTLockFileBlock(FileBlockPtr); });
}

void IFDriver::IFDReadLockFileBlock()
{
    LockOp(IFDFnReadLockFileBlock, 0, true, false, [&] { BTReadLockFileBlock(FileBlockPtr); });
}

void IFDriver::IFDUnLockFileBlock()
{
    LockOp(IFDFnUnLockFileBlock, 0, false, false, [&] { BTUnLockFileBlock(FileBlockPtr); });
}

void IFDriver::IFDLockRec(int32_t Rec)
{
    LockOp(IFDFnLockRec, Rec, true, true, [&] { BTLockRec(FileBlockPtr, Rec); });
}

void IFDriver::IFDUnlockRec(int32_t Rec)
{
    LockOp(IFDFnUnlockRec, Rec, false, false, [&] { BTUnLockRec(FileBlockPtr, Rec); });
}

void IFDriver::IFDUnLockAllRecs()
{
    LockOp(IFDFnUnLockAllRecs, 0, false, false, [&] { BTUnLockAllRecs(FileBlockPtr); });
}

} // namespace melvok
