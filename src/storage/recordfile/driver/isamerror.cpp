/*
 * Collects the failures of driver operations in a four-slot stack and keeps their highest class in
 * the global MaxErrorClass. PushError classifies a code through IsamErrorClass and adds the
 * operating-system error from the engine status; InitErrorEnv empties stack, class and engine
 * status together. Running utilities form a chain of caller-owned records, and PushUtilityError
 * marks an entry with the innermost one. ErrorDump writes what is pending, formatted by
 * dumpZeilen, and ifdStack yields the stack in force.
 */
#include "storage/recordfile/driver/isamerror.h"

#include "core/services/files/textdatei.h"
#include "storage/recordfile/engine/btree.h"
#include "storage/recordfile/driver/ifdriver.h"

#include <QDateTime>
#include <QStringList>
#include <cstdio>
#include <memory>

namespace melvok {

// One value shared by all DebugStack objects: installing another stack neither resets nor
// recomputes it.
int32_t MaxErrorClass = 0;
DebugStack* IFDErrorStack = nullptr;

namespace {
// The plain stack for use without the start-up list; created on first need.
std::unique_ptr<DebugStack>& isamErrReserveStack()
{
    static std::unique_ptr<DebugStack> s;
    return s;
}

QString isamErrRechts(int v, int breite) { return QString::number(v).rightJustified(breite, QLatin1Char(' ')); }

QString isamErrHex4(uint16_t v) { return QString::number(v, 16).toUpper().rightJustified(4, QLatin1Char('0')); }
} // namespace

DebugStack& ifdStack()
{
    if (IFDErrorStack)
        return *IFDErrorStack;
    auto& r = isamErrReserveStack();
    // Built only when needed while nothing is installed; it keeps its entries if another stack is
    // installed later.
    if (!r)
        r = std::make_unique<DebugStack>();
    return *r;
}

// Stores the bare pointer without taking ownership or moving entries, so s must outlive its
// installation.
void installIFDErrorStack(DebugStack* s) { IFDErrorStack = s; }

int32_t IsamErrorClass(int32_t s)
{
    if (s >= 0 && s < IFDErrErsterCode) {
        // The engine's own class rule, applied to s without disturbing the
        // engine status.
        const IsamStatus saved = BTStatusRec();
        IsamStatus probe;
        probe.StatusOK = s == 0;
        probe.StatusCode = s;
        BTRestoreStatus(probe);
        const int c = BTErrorClass();
        // BTErrorClass works on the engine status, so the real one must come back here: PushError
        // reads the operating-system error from it right after classifying.
        BTRestoreStatus(saved);
        return c;
    }
    // Tested before the range rule so that this code gets its fixed class whatever its top digit
    // would give.
    if (s == IFDErrReentered)
        return IFDKlasseNichtGefunden;
    // A code 0x4005 in this range gives 4 - 2 = class 2. Negative codes and those past the last
    // driver code fall through to the unknown class.
    if (s >= IFDErrErsterCode && s <= IFDErrLetzterCode)
        return (s >> 12) - 2;
    return IFDKlasseUnbekannt;
}

// 12293 (0x3005) becomes 5; engine codes and negative values pass unchanged.
int32_t IFDErrorNumber(int32_t s) { return s < IFDErrErsterCode ? s : (s & 0xFFF); }

DebugStack::DebugStack() { MakeErrorFileName(); }

void DebugStack::PushError(IFDriverPtr drv, int32_t errClass, int32_t err, uint16_t keyNr, int32_t refNr,
                           int32_t subNumber)
{
    // The first three failures stay; the fourth slot takes the latest one.
    int i = ErrorStackPointer;
    // The pointer stops at 4, so a fifth failure overwrites index 3. MaxErrorClass does not drop
    // with the lost entry and can then exceed every class still on the stack.
    if (i < kMaxEntries)
        ++ErrorStackPointer;
    else
        i = kMaxEntries - 1;
    ErrorEntry& e = ErrorStack[i];
    e = ErrorEntry{};
    // A negative errClass asks for the class to be derived from the code.
    e.ErrorClass = errClass < 0 ? IsamErrorClass(err) : errClass;
    e.Error = err;
    e.UsedKeyNr = keyNr;
    e.UsedRefNr = refNr;
    e.SubNr = subNumber;
    e.MainProc = ActiveFunction;
    e.SubProc = ActiveSubFunction;
    const IsamStatus& st = BTStatusRec();
    e.DOSError = uint16_t(st.FirstOsError);
    e.DOSFunc = uint16_t(st.FirstOsFunction);
    e.ErrorDriverPtr = drv;
    if (e.ErrorClass > MaxErrorClass)
        MaxErrorClass = e.ErrorClass;
}

void DebugStack::PushUtilityError(IFDriverPtr drv, int32_t errClass, int32_t err, uint16_t keyNr, int32_t refNr,
                                  int32_t subNumber)
{
    PushError(drv, errClass, err, keyNr, refNr, subNumber);
    // Pointer minus 1 is the entry just pushed, also when the stack was already full. Only the low
    // byte is kept: utility 300 would show as 44.
    if (ErListPtr && ErrorStackPointer > 0)
        ErrorStack[ErrorStackPointer - 1].UTNumber = uint8_t(ErListPtr->ulUtilityID & 0xFF);
}

void DebugStack::InitUtility(IFDriverPtr drv, UtErList& UTList, uint16_t UID, uint16_t UTSubID)
{
    UTList.ulUtilityID = UID;
    UTList.ulUtilitySubID = UTSubID;
    UTList.ulDriverPtr = drv;
    UTList.ulPrev = ErListPtr;
    ErListPtr = &UTList;
    // Emptied before the trace call, so that an error pushed while tracing is not wiped at once.
    InitErrorEnv();
    if (IFDGetTraceSwitch())
        CallTrace(InitU, drv);
}

void DebugStack::ExitUtility()
{
    if (!ErListPtr)
        return;
    // Traced before unlinking, so the tracer still finds the ending level at the head of the
    // chain. Pending errors stay on the stack.
    if (IFDGetTraceSwitch())
        CallTrace(ExitU, ErListPtr->ulDriverPtr);
    ErListPtr = ErListPtr->ulPrev;
}

bool UtilityIsActive() { return ifdStack().UtilityAktiv(); }

namespace {
bool& isamTraceSchalter()
{
    static bool an = false;
    return an;
}
} // namespace

void IFDSetTraceSwitch(bool an) { isamTraceSchalter() = an; }
bool IFDGetTraceSwitch() { return isamTraceSchalter(); }

// Leaves the utility chain, the active function numbers, the initial driver and PosErrorDelKey as
// they are.
void DebugStack::InitErrorEnv()
{
    ErrorStackPointer = 0;
    for (auto& e : ErrorStack)
        e = ErrorEntry{};
    MaxErrorClass = 0;
    BTRestoreStatus(IsamStatus{});
}

ErrorEntry DebugStack::GetErrorEntry(int n) const
{
    if (n < 1 || n > ErrorStackPointer)
        return ErrorEntry{};
    return ErrorStack[n - 1];
}

// Returns a position counted from 1, as GetErrorEntry expects, or 0 for an empty stack. The
// earliest entry wins a tie: classes 1, 3, 3 give 2.
int DebugStack::GetMaxErrorIndex() const
{
    int best = 0;
    for (int i = 0; i < ErrorStackPointer; ++i)
        if (best == 0 || ErrorStack[i].ErrorClass > ErrorStack[best - 1].ErrorClass)
            best = i + 1;
    return best;
}

uint16_t DebugStack::GetMaxError() const
{
    const int i = GetMaxErrorIndex();
    return i ? uint16_t(ErrorStack[i - 1].Error) : 0;
}

uint16_t DebugStack::GetFirstError() const { return ErrorStackPointer ? uint16_t(ErrorStack[0].Error) : 0; }

// Returns the previous number, which the caller hands to ResetSubFunction so that nested
// sub-functions unwind correctly. Setting 0 is not traced.
uint16_t DebugStack::SetSubFunction(uint16_t sf)
{
    const uint16_t alt = ActiveSubFunction;
    ActiveSubFunction = sf;
    if (IFDGetTraceSwitch() && sf != 0)
        CallTrace(InitSubF, InitialDriver);
    return alt;
}

void DebugStack::ResetSubFunction(uint16_t sf)
{
    // Traced before the number changes, so the tracer still sees the sub-function that is ending.
    if (IFDGetTraceSwitch())
        CallTrace(ExitSubF, InitialDriver);
    ActiveSubFunction = sf;
}

void DebugStack::SetInitialDriver(IFDriverPtr d)
{
    // The first driver stays until ResetInitialDriver; later calls have no effect, so drivers used
    // further in cannot replace it.
    if (!InitialDriver)
        InitialDriver = d;
}

QString DebugStack::GetInitialDriverName() const { return GetDriverName(InitialDriver); }

QString DebugStack::GetDriverName(IFDriverPtr d)
{
    // The pointer is checked before it is dereferenced; a rejected one gives an empty name.
    return IFDriver::IstGueltig(d) ? d->getDriverName() : QString();
}

void DebugStack::CallTrace(FunctionType ftype, IFDriverPtr drv)
{
    // Reached when the tracer itself causes another trace call. The error is recorded and the
    // tracer removed, which ends the recursion; tracing then stays silent until SetTracer is
    // called again.
    if (m_traceLaeuft) {
        PushError(drv, -1, IFDErrTraceReentered, 0, 0, 1);
        Tracer = nullptr;
        return;
    }
    if (!Tracer)
        return;
    m_traceLaeuft = true;
    Tracer(*this, ftype, drv);
    m_traceLaeuft = false;
}

QString DebugStack::kopfZeile()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    // Fields are padded with blanks, not zeros: five past nine appears as " 9: 5".
    return QStringLiteral("*->  ") + isamErrRechts(d.year(), 4) + QLatin1Char(':') + isamErrRechts(d.month(), 2)
           + QLatin1Char(':') + isamErrRechts(d.day(), 2) + QStringLiteral("  ") + isamErrRechts(t.hour(), 2)
           + QLatin1Char(':') + isamErrRechts(t.minute(), 2);
}

QStringList DebugStack::initialDateiZeile() const
{
    bool andererTreiber = false;
    // An entry pushed without a driver also counts as another driver once an initial one is set.
    for (int i = 0; i < ErrorStackPointer; ++i)
        if (ErrorStack[i].ErrorDriverPtr != InitialDriver)
            andererTreiber = true;
    if (andererTreiber && IFDriver::IstGueltig(InitialDriver))
        return {QStringLiteral("     InitialFileblock  ") + InitialDriver->getFileName()};
    return {};
}

// Brackets mark a utility that runs inside another; the outermost stands plain. One list element
// can hold several text lines, joined by CR LF.
QStringList DebugStack::dumpZeilen() const
{
    QStringList z = initialDateiZeile();
    // The utilities in progress, innermost first.
    for (const UtErList* u = ErListPtr; u; u = u->ulPrev)
        z << (u->ulPrev ? QStringLiteral("     [Utility") + isamErrRechts(u->ulUtilityID, 3) + QLatin1Char(']')
                        : QStringLiteral("     Utility") + isamErrRechts(u->ulUtilityID, 3));
    for (int i = 0; i < ErrorStackPointer; ++i) {
        const ErrorEntry& e = ErrorStack[i];
        QString s;
        if (IFDriver::IstGueltig(e.ErrorDriverPtr))
            s = QStringLiteral("     Fileblock  ") + e.ErrorDriverPtr->getFileName() + QStringLiteral("\r\n");
        // DOSFunc is split into its two bytes, which relies on the four-digit padding of
        // isamErrHex4: 0x3D02 prints as DF $3D and DS $02. Of MainProc only the low 12 bits are
        // shown.
        s += QStringLiteral("     - Err: ") + QString::number(IFDErrorNumber(e.Error)) + QStringLiteral(" (")
             + QString::number(e.ErrorClass) + QStringLiteral(")  MP: ") + QString::number(e.UTNumber)
             + QLatin1Char('/') + QString::number(e.MainProc & 4095) + QStringLiteral("  [SP: ")
             + QString::number(e.SubProc) + QStringLiteral("  SN: ") + QString::number(e.SubNr)
             + QStringLiteral("]  KN: ") + QString::number(e.UsedKeyNr) + QStringLiteral("  RN: ")
             + QString::number(e.UsedRefNr) + QStringLiteral("\r\n     - DF: $") + isamErrHex4(e.DOSFunc).left(2)
             + QStringLiteral("  DS: $") + isamErrHex4(e.DOSFunc).right(2) + QStringLiteral("  DE: ")
             + QString::number(e.DOSError);
        z << s;
    }
    z << (ErListPtr ? QStringLiteral("     - [AA: $]") : QStringLiteral("     - AA: $"));
    return z;
}

void DebugStack::ErrorDump(bool ScreenOut, bool FileOut)
{
    // Not-found results and lock conflicts are not dumped; only classes above 2 are.
    if (MaxErrorClass > IFDKlasseSperre) {
        const QStringList zeilen = dumpZeilen();
        if (ScreenOut) {
            std::fputs("\n", stdout);
            for (const auto& l : zeilen)
                std::fprintf(stdout, "%s\n", l.toLocal8Bit().constData());
        }
        // The chain stops at the first line that cannot be appended, so no entries are written
        // without their header.
        if (FileOut && haengeTextZeileAn(ErrorFileName, QString()) && haengeTextZeileAn(ErrorFileName, kopfZeile())) {
            for (const auto& l : zeilen)
                if (!haengeTextZeileAn(ErrorFileName, l))
                    break;
        }
    }
    // Independent of the error class: the mark is written even when no severe error is pending.
    if (FileOut && PosErrorDelKey && haengeTextZeileAn(ErrorFileName, QString())
        && haengeTextZeileAn(ErrorFileName, kopfZeile()))
        haengeTextZeileAn(ErrorFileName, QStringLiteral("PosErrorDeleteKey"));
}

// The same text is built twice, as UTF-8 for what() and as a QString in Meldung.
EDBError::EDBError(int32_t errorClass, const QString& err, const QString& dbName)
    : std::runtime_error(
          (QStringLiteral("Datenbankfehler ") + QString::number(errorClass) + QLatin1Char('(') + err
           + QStringLiteral(") ") + dbName)
              .toStdString()),
      ErrorClass(errorClass), DBName(dbName),
      Meldung(QStringLiteral("Datenbankfehler ") + QString::number(errorClass) + QLatin1Char('(') + err
              + QStringLiteral(") ") + dbName)
{
}

} // namespace melvok
