// The record driver's errors: recording a failure on the error stack, the
// exception an operation raises above class 2, the condensed error kind of
// the record browser, and the orderly program end after a process-wide
// failure.
#include "storage/recordfile/driver/ifdriver.h"
#include "storage/recordfile/driver/ifdriver_p.h"

#include "storage/recordfile/engine/btree_p.h"
#include "storage/sqlite/sqlitedriverliste.h"

#include <cstdlib>
#include <utility>

namespace melvok {

namespace {

// Stands in as the last step of the program end when no hook is set; std::exit does not return.
void ifdfDefaultEnde(int code) { std::exit(code); }

} // namespace

// --- The program end ------------------------------------------------------------

void ifdintern::programmBeenden()
{
    // IFDExitProc comes first, so pending errors are reported and the record files closed before
    // the process goes. A hook replaces the exit, so if it returns, this function returns as well.
    IFDExitProc();
    if (oSQLiteDriverListe)
        oSQLiteDriverListe->SchliesseConnections(false, false);
    auto& L = ifdintern::layer();
    if (L.endeHook)
        L.endeHook(IsamFatalExitCode);
    else
        ifdfDefaultEnde(IsamFatalExitCode);
}

void setIsamProgrammEndeHook(IsamProgrammEndeHook hook) { ifdintern::layer().endeHook = std::move(hook); }

// --- Error mapping ----------------------------------------------------------------

void ifdintern::wirfBeiFehler(const QString& name)
{
    // Classes 0 to 2 are left for the caller to test; only 3 and above become an exception. The
    // code text stays empty when the stack has no entry to name.
    if (MaxErrorClass <= IFDKlasseSperre)
        return;
    DebugStack& st = ifdStack();
    const int i = st.GetMaxErrorIndex();
    const QString err = i ? QString::number(IFDErrorNumber(st.GetErrorEntry(i).Error)) : QString();
    throw EDBError(MaxErrorClass, err, name);
}

int IFDUserErrorKind()
{
    if (MaxErrorClass == IFDKlasseOk)
        return 0;
    if (MaxErrorClass != IFDKlasseNichtGefunden)
        return 1;
    // Only class 1 is split up, by the first entry of the stack and not the worst. Code 12309
    // (IFDErrRecChanged) gives 4, for example, and a code without its own case gives 2.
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

void IFDExitProc()
{
    // The dump runs while the files are still open. Setting FileBlockPtr to null afterwards keeps
    // a second call from closing the same block again.
    ifdStack().ErrorDump(true, true);
    for (IFDriverPtr d : ifdintern::layer().drivers)
        if (d->FileBlockPtr) {
            BTCloseFileBlock(d->FileBlockPtr);
            d->FileBlockPtr = nullptr;
            ifdintern::ringFree(d);
        }
    BTRestoreStatus(IsamStatus{});
}

void IFDriverLow::push(int32_t err, int32_t subNr, uint16_t keyNr, int32_t ref, int32_t cls)
{
    ifdStack().PushError(IFDAdresse, cls, err, keyNr, ref, subNr);
}

void IFDriverLow::pushStatus(int32_t subNr, uint16_t keyNr, int32_t ref, int32_t cls)
{
    // Reads the engine's current status, so it must run before BTRestoreStatus puts an empty one
    // in its place.
    push(BTStatusCode(), subNr, keyNr, ref, cls);
}

} // namespace melvok
