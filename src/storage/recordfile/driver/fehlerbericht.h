#pragma once
// The program's error stack for the record driver: its report appends the
// pending severe errors to the error file in the suite's data folder, tells
// the user what happened and what may help, deletes a damaged index so it
// is rebuilt at the next start, and closes every record file.

#include "storage/recordfile/driver/isamerror.h"

#include <functional>

namespace melvok {

using TSpecialExitProc = std::function<void()>;

class SpecialDebugStack : public DebugStack {
public:
    SpecialDebugStack() = default;

    void SetUserSpecialExitProc(TSpecialExitProc ESP) { UserSpecialExitProc = std::move(ESP); }
    void ErrorDump(bool ScreenOut, bool FileOut) override;

    // The message shown for a reduced error code (lines joined by CR).
    static QString meldungText(int32_t code);
    // The lines appended to the error file (empty line and date first).
    QStringList dateiZeilen() const;

    TSpecialExitProc UserSpecialExitProc;
    int32_t StationNummer = 0;
};

// Installs the error reporter, the engine start and stop, the error file
// name and the question callback into the database starter.
class ToDBFkt;
void installIsamDatenbankFkt(ToDBFkt& f);
// Drops the error reporter again (program end): reports what is pending
// first and goes back to the plain stack.
void entferneIsamFehlerbericht();

} // namespace melvok
