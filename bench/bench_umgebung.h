#pragma once
// What the benchmarks of the log window and the results share: a settings
// view that puts every folder into the benchmark's temporary folder, and the
// global objects the log window needs, installed in the program's own order.

#include "contest/contest_globals.h"
#include "contestlog/contestlog_globals.h"
#include "core/globals.h"
#include "services/services_globals.h"
#include "logbook/logbook_globals.h"
#include "refdata/refdata_globals.h"
#include "results/results_globals.h"
#include "settings/settings_globals.h"
#include "core/hooks.h"
#include "shell/shell_globals.h"
#include "storage/storage_globals.h"
#include "ui/controls/controls_globals.h"
#include "ui/forms/forms_globals.h"

#include <QString>

namespace melvok {

// Every folder in the temporary one: the benchmark writes nothing elsewhere.
struct BenchOrdner : SetupsView {
    QString ordner;
    bool exists() const override { return true; }
    SetupDirsView getDirs() const override
    {
        SetupDirsView d;
        d.fill(ordner);
        return d;
    }
};

inline BenchOrdner& benchOrdner()
{
    static BenchOrdner o;
    return o;
}

// The globals from the core up to the log window, made; mitErgebnissen
// adds the results above it, as the program has them (the log window's
// protocol line is theirs).
inline void benchLogfensterGlobale(bool mitErgebnissen = false)
{
    installCoreGlobals();
    installServicesGlobals();
    installStorageGlobals();
    installSettingsGlobals();
    installRefdataGlobals();
    installLogbookGlobals();
    installContestGlobals();
    installFormsGlobals();
    installControlsGlobals();
    installShellGlobals();
    installContestlogGlobals();
    if (mitErgebnissen)
        installResultsGlobals();
    createGlobals();
}

} // namespace melvok
