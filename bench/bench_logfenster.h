#pragma once
// The frame of the benchmarks that drive the log window: a data folder of
// their own with the databases open, every library's global objects up to
// the log window, the font substitutes, and message windows that answer
// every question Yes (an error message means the step measured failed, so
// the benchmark stops and says so).
#include "bench_pruefe.h"
#include "bench_start.h"
#include "bench_umgebung.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "services/screen/screenoop.h"
#include "storage/table/dbfkt.h"

#include <QApplication>
#include <QString>

#include <cstdio>
#include <functional>

namespace melvok {

struct BenchJaDialoge : UserDialogs {
    bool hpJaNeinFrage(const QString&, const QString&, const QString&, bool) override { return true; }
    void hpFehler(const QString& t) override
    {
        std::fprintf(stderr, "%s\n", t.toLocal8Bit().constData());
        benchPruefe(false, "no error message");
    }
};

inline BenchJaDialoge& benchJaDialoge()
{
    static BenchJaDialoge d;
    return d;
}

// Runs the benchmarks that registriere names inside that frame; vorEnde
// lets go of what they hold before the databases close.
inline int logfensterBenchmarksAusfuehren(int argc, char** argv, const std::function<void()>& registriere,
                                          const std::function<void()>& vorEnde = {})
{
    benchOffscreen();
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication app(argc, argv);
    const BenchDatenOrdner dir;
    dir.alsArbeitsordner();
    benchLogfensterGlobale();
    installiereSchriftErsatz();
    dir.datenbankenOeffnen();
    installUserDialogs(&benchJaDialoge());
    registriere();
    benchLaufen(argc, argv);
    if (vorEnde)
        vorEnde();
    installUserDialogs(nullptr);
    QString offen;
    oDBFkt->Schliesse_Datenbanken(offen);
    freeGlobals();
    return 0;
}

} // namespace melvok
