#pragma once
// The error stack of the record driver: every failing step of one driver
// operation pushes an entry; callers read the highest class (MaxErrorClass):
// 0 success, 1 not found or end, 2 lock conflict, above 2 severe. A driver
// operation ending above 2 raises EDBError.

#include "storage/recordfile/driver/ifdcodes.h"

#include <QString>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace melvok {

class IFDriver;
using IFDriverPtr = IFDriver*;

struct ErrorEntry {
    int32_t ErrorClass = 0;
    int32_t Error = 0;
    uint16_t UsedKeyNr = 0;
    int32_t UsedRefNr = 0;
    uint16_t MainProc = 0;
    uint16_t SubProc = 0;
    int32_t SubNr = 0;
    uint8_t UTNumber = 0;
    uint16_t DOSError = 0;
    uint16_t DOSFunc = 0;
    IFDriverPtr ErrorDriverPtr = nullptr;
};

enum FunctionType : uint8_t { InitF, ExitF, InitSubF, ExitSubF, InitU, ExitU };

// One level of a utility in progress (a longer job that runs several driver
// operations and wants its failures marked with its number).
struct UtErList {
    uint16_t ulUtilityID = 0;
    uint16_t ulUtilitySubID = 0;
    void* ulretAddr = nullptr; // not used
    IFDriverPtr ulDriverPtr = nullptr;
    UtErList* ulPrev = nullptr; // the outer level
};

class DebugStack;
using TraceProc = void (*)(DebugStack& stack, FunctionType ftype, IFDriverPtr drv);

// The highest class pushed since the stack was last emptied.
extern int32_t MaxErrorClass;

// Class of a status code: engine codes keep the engine's class; driver codes
// from 12288 carry it in their top hexadecimal digit (minus 2).
int32_t IsamErrorClass(int32_t s);
// The number shown in messages: codes from 12288 lose their class digit.
int32_t IFDErrorNumber(int32_t s);

class DebugStack {
public:
    static constexpr int kMaxEntries = 4;

    DebugStack();
    virtual ~DebugStack() = default;
    DebugStack(const DebugStack&) = delete;
    DebugStack& operator=(const DebugStack&) = delete;

    void PushError(IFDriverPtr drv, int32_t errClass, int32_t err, uint16_t keyNr, int32_t refNr,
                   int32_t subNumber);
    // As PushError, with the innermost utility's number (its low byte) in
    // the entry.
    void PushUtilityError(IFDriverPtr drv, int32_t errClass, int32_t err, uint16_t keyNr, int32_t refNr,
                          int32_t subNumber);
    void InitErrorEnv();
    int NrOfErrorsPending() const { return ErrorStackPointer; }
    // A copy of entry n (from 1); all zero outside the entries in use.
    ErrorEntry GetErrorEntry(int n) const;
    int GetMaxErrorIndex() const;
    uint16_t GetMaxError() const;
    uint16_t GetFirstError() const;

    void SetActiveFunction(uint16_t f) { ActiveFunction = f; }
    uint16_t GetActiveFunction() const { return ActiveFunction; }
    uint16_t SetSubFunction(uint16_t sf);
    void ResetSubFunction(uint16_t sf);
    uint16_t GetActiveSubFunction() const { return ActiveSubFunction; }

    void SetInitialDriver(IFDriverPtr d);
    void ResetInitialDriver() { InitialDriver = nullptr; }
    IFDriverPtr GetInitialDriver() const { return InitialDriver; }
    QString GetInitialDriverName() const;
    static QString GetDriverName(IFDriverPtr d);

    void SetErrorFileName(const QString& name) { ErrorFileName = name; }
    const QString& GetErrorFileName() const { return ErrorFileName; }
    void MakeErrorFileName() { ErrorFileName = QStringLiteral("IFDErr.Dmp"); }

    // Utility levels: InitUtility links UTList in front of the chain (it
    // must live until ExitUtility) and empties the stack; ExitUtility unlinks
    // the innermost level.
    void InitUtility(IFDriverPtr drv, UtErList& UTList, uint16_t UID, uint16_t UTSubID);
    void ExitUtility();
    bool UtilityAktiv() const { return ErListPtr != nullptr; }

    void SetTracer(TraceProc t) { Tracer = t; }
    virtual void CallTrace(FunctionType ftype, IFDriverPtr drv);
    // Writes the pending severe errors (class above 2) to standard output
    // and/or the error file; the missing-key mark adds its own line.
    virtual void ErrorDump(bool ScreenOut, bool FileOut);

    // The entry lines as the dump writes them (without the header).
    QStringList dumpZeilen() const;
    // The first driver's file when errors of other drivers are on the stack
    // too (one line; empty otherwise).
    QStringList initialDateiZeile() const;
    static QString kopfZeile();

    uint8_t ErrorStackPointer = 0;
    ErrorEntry ErrorStack[kMaxEntries];
    bool PosErrorDelKey = false;
    IFDriverPtr InitialDriver = nullptr;
    QString ErrorFileName;
    uint16_t ActiveFunction = 0;
    uint16_t ActiveSubFunction = 0;
    UtErList* ErListPtr = nullptr; // innermost utility level first

private:
    TraceProc Tracer = nullptr;
    bool m_traceLaeuft = false;
};

// The installed error stack; the storage start-up list creates the plain one.
extern DebugStack* IFDErrorStack;
// The installed stack, or a plain one kept for libraries used without the
// start-up list (tests of single parts).
DebugStack& ifdStack();
// Makes s the installed stack (nullptr: back to the plain one).
void installIFDErrorStack(DebugStack* s);

// The trace switch (off at start): while on, the driver calls the installed
// stack's CallTrace at every frame entry and exit, sub-function set and
// reset, and utility start and end.
void IFDSetTraceSwitch(bool an);
bool IFDGetTraceSwitch();

// Whether the installed stack has a utility level.
bool UtilityIsActive();

// The database exception of the record driver.
class EDBError : public std::runtime_error {
public:
    EDBError(int32_t errorClass, const QString& err, const QString& dbName);
    int32_t ErrorClass;
    QString DBName;
    QString Meldung;
};

} // namespace melvok
