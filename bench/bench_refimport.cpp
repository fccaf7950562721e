// Reference-data imports: the full default prefix data (main and special
// file, made from the country file at build time) into empty tables, and a
// call file of 50,000 lines into the background data (first run adds every
// call, second run changes every record), each as one transaction with its
// prepared statements reused.
#include "bench_start.h"
#include "core/globals.h"
#include "services/services_globals.h"
#include "core/hooks.h"
#include "refdata/datprefix.h"
#include "refdata/dbcalldat.h"
#include "refdata/prefix.h"
#include "refdata/refimport.h"
#include "storage/sqlite/sqlitedriverliste.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

using namespace melvok;

namespace {

// Times imports against throwaway databases. Each benchmark iteration builds a BenchImportOrt with
// the clock stopped; it points the setups view and three global pointers at its own objects, so
// only one may exist at a time. The import then runs with the clock on, its result is checked, and
// the Ort is torn down off the clock before the next iteration.
class BenchImportSetups : public SetupsView {
public:
    SetupDirsView dirs{};
    bool exists() const override { return true; }
    SetupDirsView getDirs() const override { return dirs; }
};

// A fresh data folder with its own table definitions for each run.
struct BenchImportOrt {
    QTemporaryDir dir;
    BenchImportSetups setups;
    std::unique_ptr<ToSQLiteDriverListe> liste = std::make_unique<ToSQLiteDriverListe>();
    std::unique_ptr<ToDatPrefix> dp = std::make_unique<ToDatPrefix>();
    std::unique_ptr<ToDatCall> dc = std::make_unique<ToDatCall>();
    BenchImportOrt()
    {
        for (auto& d : setups.dirs)
            d = dir.path() + QLatin1Char('/');
        // Installed by raw address, so the directories are filled first and the destructor
        // withdraws the view before setups dies.
        installSetupsView(&setups);
        oSQLiteDriverListe = liste.get();
        oDatPrefix = dp.get();
        oDatCall = dc.get();
    }
    ~BenchImportOrt()
    {
        // Connections close while the folder still exists: members are destroyed in reverse order
        // after this body, dir last, which removes the files.
        liste->SchliesseConnections(false, false);
        oDatCall = nullptr;
        oDatPrefix = nullptr;
        oSQLiteDriverListe = nullptr;
        installSetupsView(nullptr);
    }
};

void BM_PrefixDefaultImport(benchmark::State& state)
{
    const QString quelle = QStringLiteral(MELVOK_BENCH_DATA_DIR "/");
    int zeilen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto ort = std::make_unique<BenchImportOrt>();
        state.ResumeTiming();
        TUpdateFktImport imp;
        const TImportErgebnis e = imp.ImportierePrefixDateien(quelle);
        if (e.fehler || !e.vorhanden) {
            state.SkipWithError("default prefix data missing or refused (build target melvok_prefixdaten)");
            break;
        }
        // Overwritten on each iteration, so the counter shows the rows of one import, not a sum
        // over three.
        zeilen = e.uebernommen;
        state.PauseTiming();
        // Reset explicitly while paused; left to the end of the scope, the teardown would be
        // timed.
        ort.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = zeilen;
}
BENCHMARK(BM_PrefixDefaultImport)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CallImport50k(benchmark::State& state)
{
    const bool zweimal = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto ort = std::make_unique<BenchImportOrt>();
        const QString ordner = ort->dir.path() + QStringLiteral("/upd/");
        QDir().mkpath(ordner);
        {
            // The inner block closes the file, so all lines are flushed before the import reads
            // it.
            QFile f(ordner + TUpdateFktImport::kCallDatei);
            f.open(QIODevice::WriteOnly);
            // The counter in five base-36 digits keeps each call unique: i = 49999 gives DL9X012kv
            // with Name 9 and A99.
            for (int i = 0; i < 50000; ++i)
                f.write(QStringLiteral("DL%1X%2;Name %1;A%3;JO40AB;0101;;;;;;;;;DARC;Ort;2024-01-01 00:00:00\r\n")
                            .arg(i % 10)
                            .arg(i, 5, 36, QLatin1Char('0'))
                            .arg(i % 100, 2, 10, QLatin1Char('0'))
                            .toLatin1());
        }
        TUpdateFktImport imp;
        QString stempel;
        // With argument 1 an untimed import of the same file fills the table first, so the timed
        // one meets existing calls.
        if (zweimal)
            imp.ImportiereCallDatei(ordner, nullptr, stempel, 50000);
        state.ResumeTiming();
        const TImportErgebnis e = imp.ImportiereCallDatei(ordner, nullptr, stempel, 50000);
        if (e.fehler || e.uebernommen != 50000) {
            state.SkipWithError("call import failed");
            break;
        }
        state.PauseTiming();
        ort.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CallImport50k)->Arg(0)->Arg(1)->ArgNames({"change"})->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    installCoreGlobals();
    installServicesGlobals();
    createGlobals();
    // Created after the other globals and deleted before they are freed; it outlives every
    // benchmark run.
    oPrefix = new ToPrefix;
    melvok::benchLaufen(argc, argv);
    delete oPrefix;
    oPrefix = nullptr;
    freeGlobals();
    return 0;
}
