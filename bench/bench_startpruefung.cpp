// Cost of the start check on a data folder with a contest log of 100k QSOs:
// the check alone (each database of the operator's read whole by SQLite's
// quick check, read-only; the folders and files asked whether they can be
// written), and the whole program start it belongs to, from the global
// objects to the main window shown, as the executable runs it.
#include "bench_start.h"
#include "bench_contestlog_log.h"
#include "bench_pruefe.h"

#include "contest/tables/dbcontest.h"
#include "contestlog/contestlog_globals.h"
#include "core/hooks.h"
#include "refdata/dbprefix.h"
#include "results/results_globals.h"
#include "shell/contestbrow.h"
#include "shell/shell_globals.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/table/dbfkt.h"
#include "ui/forms/hpform.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace melvok {

namespace {

// Every message the start might show answered at once: nothing waits.
struct BenchAntworten : TAntwortGeber {
    std::optional<int> Antwort(const TDialogAnfrage&) override { return 1; }
};

void benchLibsOben()
{
    installContestlogGlobals();
    installResultsGlobals();
}

qint64 benchDateiGroesse()
{
    return QFileInfo(QDir::current().filePath(QStringLiteral("usercontest.db"))).size();
}

// The check alone on the closed data folder, as the start runs it first.
void BM_StartPruefung100k(benchmark::State& state)
{
    setIsamPathPrefix(QDir::currentPath() + QLatin1Char('/'));
    for (auto _ : state) {
        const QString fehler = ToDBFkt::pruefeEigeneDatenbanken();
        benchPruefe(fehler.isEmpty(), "the data folder passes the check");
        benchmark::DoNotOptimize(fehler);
    }
    setIsamPathPrefix(QString());
    state.counters["MiB"] = double(benchDateiGroesse()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_StartPruefung100k)->Unit(benchmark::kMillisecond)->Iterations(5);

// The program start with the check in it: global objects made, the data
// layer started, the main window made and shown, then ended.
void BM_StartBisHauptfenster100k(benchmark::State& state)
{
    for (auto _ : state) {
        const int code = MelvokProgramm(
            [](TContestBrow& f) {
                f.show();
                QApplication::processEvents();
                return 0;
            },
            benchLibsOben);
        benchPruefe(code == 0, "the program started");
    }
}
BENCHMARK(BM_StartBisHauptfenster100k)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

} // namespace melvok

// The data folder is made once by the program itself: a first run puts a
// prefix row (an empty prefix table is filled from the default data, which
// is the first start's work alone) and a contest log of 100k QSOs into it.
int main(int argc, char** argv)
{
    melvok::benchOffscreen();
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication app(argc, argv);
    const QString start = QDir::currentPath();
    const melvok::BenchDatenOrdner dir;
    dir.alsArbeitsordner();
    melvok::BenchAntworten antworten;
    melvok::installAntwortGeber(&antworten);
    const int code = melvok::MelvokProgramm(
        [](melvok::TContestBrow&) {
            melvok::TdbPrefix p(melvok::ePrefix);
            p.Clear();
            p.SetPrefix(QStringLiteral("DL"));
            p.SetDXCC(QStringLiteral("DL"));
            benchPruefe(p.Add(melvok::eDBAddStd), "prefix row");
            melvok::TdbContest kopf(melvok::eContestKopf, 0, melvok::eTreiberSQLite);
            kopf.Clear();
            kopf.neuRecContestKopf.typ = 'U';
            kopf.neuRecContestKopf.Name = QStringLiteral("Bench");
            benchPruefe(kopf.Add(melvok::eDBAddStd), "log header");
            melvok::TdbContest qso(kopf.GetQSOTyp(), kopf.neuRecContestKopf.Nummer, melvok::eTreiberSQLite);
            melvok::benchFuelleLog(qso, 100000);
            return 0;
        },
        melvok::benchLibsOben);
    benchPruefe(code == 0, "first start");
    melvok::benchLaufen(argc, argv);
    melvok::installAntwortGeber(nullptr);
    QDir::setCurrent(start);
    return 0;
}
