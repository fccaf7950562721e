// Speed of opening a log in the log window on logs of 1k, 10k and 100k
// QSOs: from the command (the window made for the module's current log, as
// the program makes it) to the window shown with its totals. The closing of
// the window is not measured. The log is the generated log of the
// log-window benchmarks, opened once before (as a stored log has been).
#include "bench_logfenster.h"
#include "bench_start.h"
#include "bench_contestlog_log.h"
#include "bench_umgebung.h"

#include "contest/contest_globals.h"
#include "contest/definitions/contestfkt.h"
#include "contestlog/window/contlogstd.h"
#include "core/hooks.h"
#include "services/screen/screenoop.h"
#include "settings/setups.h"
#include "shell/modulcontest.h"
#include "storage/table/dbfkt.h"

#include <QApplication>
#include <QLabel>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

namespace melvok {

namespace {

// The window for the module's current log, shown with its totals.
std::unique_ptr<TContestLogStd> oeffne(int anzahl)
{
    std::unique_ptr<TContestLogStd> fenster = TContestLogStd::initDirekt(nullptr, 1);
    benchPruefe(fenster != nullptr, "log window");
    fenster->resize(1100, 700);
    fenster->show();
    while (!fenster->isVisible() || !fenster->aktiv)
        QApplication::processEvents();
    QApplication::processEvents();
    // The totals shown are the log's.
    benchPruefe(fenster->ltotalqso->text() == QStringLiteral("%1 QSO").arg(anzahl), "totals shown");
    return fenster;
}

void oeffneUndSchliesse(int anzahl)
{
    std::unique_ptr<TContestLogStd> fenster = oeffne(anzahl);
    fenster.reset();
    QApplication::processEvents();
}

// One log per size and contest, built once.
BenchFensterLog& oeffnenLog(int anzahl, bool boc)
{
    static std::map<std::pair<int, bool>, BenchFensterLog> logs;
    if (auto it = logs.find({anzahl, boc}); it != logs.end())
        return it->second;
    BenchFensterLog& l = logs[{anzahl, boc}];
    benchNeuerLog(l, anzahl, boc);
    // Opened and closed once, as every stored log was: the first opening
    // renumbers the generated QSOs, the closing stores the header's totals.
    oModulContestFkt->SetAktContest(l.nr, l.rec);
    oeffneUndSchliesse(anzahl);
    return l;
}

// The generated log; with boc the edition's "C-SWL: VHF" log, whose
// opening also asks whether every counted DOK and square has its mark.
void BM_OpenLog(benchmark::State& state, bool boc)
{
    const int anzahl = int(state.range(0));
    BenchFensterLog& l = oeffnenLog(anzahl, boc);
    for (auto _ : state) {
        oModulContestFkt->SetAktContest(l.nr, l.rec);
        std::unique_ptr<TContestLogStd> fenster = oeffne(anzahl);
        state.PauseTiming();
        fenster.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace

} // namespace melvok

int main(int argc, char** argv)
{
    return melvok::logfensterBenchmarksAusfuehren(argc, argv, [] {
        for (bool boc : {false, true})
            for (int n : {1000, 10000, 100000})
                benchmark::RegisterBenchmark(boc ? "BM_OpenLogBOC" : "BM_OpenLog", melvok::BM_OpenLog, boc)
                    ->Arg(n)
                    ->Unit(benchmark::kMillisecond);
    });
}
