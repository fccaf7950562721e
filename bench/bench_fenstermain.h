#pragma once
// The start of the window benchmarks: Qt offscreen with the pinned style,
// the global objects of the window foundation and the installed font
// substitutes, as the tests have them.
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
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication app(argc, argv);
    melvok::installCoreGlobals();
    melvok::installServicesGlobals();
    melvok::installSettingsGlobals();
    melvok::installFormsGlobals();
    melvok::GlobalsScope globals;
    melvok::installiereSchriftErsatz();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
