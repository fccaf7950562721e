// Look-up by call in the callbook: one FindeCall as the entry window runs
// it when a call is logged, on tables of 1,000 and 300,000 calls. The call
// column compares without case through its index, so the time per look-up
// should stay flat as the table grows.
#include "core/hooks.h"
#include "refdata/dbcall.h"
#include "refdata/dbcalldat.h"
#include "storage/sqlite/sqlitedriverliste.h"

#include "bench_pruefe.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>
#include <random>

using namespace melvok;

namespace {

class BenchCallSetups : public SetupsView {
public:
    SetupDirsView dirs{};
    bool exists() const override { return true; }
    SetupDirsView getDirs() const override { return dirs; }
};

QString benchCall(int i) { return QStringLiteral("Q%1X%2").arg(i % 10).arg(i, 6, 36, QLatin1Char('0')).toUpper(); }

// One callbook of n calls, built once per size and kept for the run.
struct BenchCallTabelle {
    QTemporaryDir dir;
    BenchCallSetups setups;
    std::unique_ptr<ToSQLiteDriverListe> liste;
    std::unique_ptr<ToDatCall> defs;
    int n = 0;

    explicit BenchCallTabelle(int anzahl) : n(anzahl)
    {
        for (auto& d : setups.dirs)
            d = dir.path() + QLatin1Char('/');
    }
    // Makes this table's objects the current globals.
    void aktiv()
    {
        installSetupsView(&setups);
        if (!liste)
            liste = std::make_unique<ToSQLiteDriverListe>();
        if (!defs)
            defs = std::make_unique<ToDatCall>();
        oSQLiteDriverListe = liste.get();
        oDatCall = defs.get();
    }
    void fuelle()
    {
        aktiv();
        QElapsedTimer uhr;
        uhr.start();
        TdbCall t(eCallCB, eTreiberSQLite, eDBFlushNein);
        benchPruefe(t.StartCache(true, true), "StartCache");
        for (int i = 0; i < n; ++i) {
            t.Clear();
            t.SetCall(benchCall(i));
            t.SetName(QStringLiteral("Name %1").arg(i));
            t.SetDOK(QStringLiteral("B%1").arg(i % 100, 2, 10, QLatin1Char('0')));
            t.SetQTH(QStringLiteral("Ort"));
            benchPruefe(t.Add(eDBAddFast), "Add");
            if (i % 20000 == 19999) {
                benchPruefe(t.EndCache(true), "EndCache");
                benchPruefe(t.StartCache(true, true), "StartCache");
            }
        }
        benchPruefe(t.EndCache(true), "EndCache");
        std::fprintf(stderr, "callbook of %d calls filled in %.1f s\n", n, double(uhr.elapsed()) / 1000.0);
    }
};

BenchCallTabelle& benchTabelle(int n)
{
    static std::map<int, std::unique_ptr<BenchCallTabelle>> tabellen;
    auto& t = tabellen[n];
    if (!t) {
        t = std::make_unique<BenchCallTabelle>(n);
        t->fuelle();
    }
    t->aktiv();
    return *t;
}

void BM_FindeCall(benchmark::State& state)
{
    const int n = int(state.range(0));
    benchTabelle(n);
    TdbCall t(eCallCB, eTreiberSQLite, eDBFlushNein);
    std::mt19937 zufall(7);
    std::uniform_int_distribution<int> welche(0, n - 1);
    int gefunden = 0;
    for (auto _ : state) {
        // Logged calls arrive in lower case as often as not.
        gefunden += t.FindeCall(benchCall(welche(zufall)).toLower()) ? 1 : 0;
    }
    if (gefunden != int(state.iterations()))
        state.SkipWithError("a stored call was not found");
    state.counters["rows"] = n;
}
BENCHMARK(BM_FindeCall)->Arg(1000)->Arg(300000)->Unit(benchmark::kMicrosecond);

void BM_FindeCallUnbekannt(benchmark::State& state)
{
    const int n = int(state.range(0));
    benchTabelle(n);
    TdbCall t(eCallCB, eTreiberSQLite, eDBFlushNein);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(t.FindeCall(QStringLiteral("ZZ%1NEU").arg(i++)));
    state.counters["rows"] = n;
}
BENCHMARK(BM_FindeCallUnbekannt)->Arg(1000)->Arg(300000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
