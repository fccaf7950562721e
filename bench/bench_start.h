#pragma once
// The start every benchmark program shares: Qt offscreen, a temporary data
// folder that takes everything a run writes, and the run itself.

#include "bench_pruefe.h"
#include "core/hooks.h"
#include "settings/setups.h"
#include "storage/table/dbfkt.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace melvok {

// Qt without a screen, unless the caller chose a platform.
inline void benchOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
}

// The data folder of one run: a fresh temporary folder, removed at the end.
// The record files go there from the start; a run that opens the data layer
// puts the settings' folders there too (datenbankenOeffnen).
class BenchDatenOrdner {
public:
    BenchDatenOrdner()
    {
        benchPruefe(m_dir.isValid(), "temporary data folder");
        setIsamPathPrefix(mitStrich());
    }
    QString pfad() const { return m_dir.path(); }
    QString mitStrich() const { return m_dir.path() + QLatin1Char('/'); }
    // The working folder too, for the files a run writes by a bare name.
    void alsArbeitsordner() const { QDir::setCurrent(m_dir.path()); }
    // The data layer opened here and every folder of the settings set to
    // here (needs the global objects made).
    void datenbankenOeffnen() const
    {
        benchPruefe(oDBFkt->Initialisiere_Datenbanken(), "data layer");
        ToSetupDirs ordner;
        for (auto& s : ordner.Dir)
            s = m_dir.path();
        oSetups->setDirs(ordner);
    }

private:
    QTemporaryDir m_dir;
};

// The registered benchmarks, run as the command line selects them.
inline void benchLaufen(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

} // namespace melvok
