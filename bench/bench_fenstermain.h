#pragma once
// The start of the window benchmarks: Qt offscreen with the pinned style,
// the global objects of the window foundation and the installed font
// substitutes, as the tests have them.
#include "bench_start.h"
#include "core/globals.h"
#include "services/services_globals.h"
#include "services/screen/screenoop.h"
#include "settings/settings_globals.h"
#include "ui/forms/forms_globals.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>

inline int fensterBenchmarksAusfuehren(int argc, char** argv)
{
    melvok::benchOffscreen();
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication app(argc, argv);
    melvok::installCoreGlobals();
    melvok::installServicesGlobals();
    melvok::installSettingsGlobals();
    melvok::installFormsGlobals();
    melvok::GlobalsScope globals;
    melvok::installiereSchriftErsatz();
    melvok::benchLaufen(argc, argv);
    return 0;
}
