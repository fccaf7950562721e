// Speed of the rules engine on logs of 1k, 10k and 50k QSOs: the duplicate
// check of one typed call, the multiplier preview of one QSO, the score
// refresh after one save (count of one kind on one band) and the full
// recount.
#include "contest/contest_globals.h"
#include "contest/rules/contlogalle.h"
#include "contest/tables/dbcontest.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "refdata/modi.h"
#include "refdata/prefix.h"
#include "refdata/refdata_globals.h"
#include "settings/settings_globals.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/storage_globals.h"

#include <QApplication>
#include <QTemporaryDir>
#include "bench_pruefe.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace melvok {

struct BenchRulesOrdner : SetupsView {
    QString ordner;
    bool exists() const override { return true; }
    // Every folder in the temporary one: the benchmark writes nothing elsewhere.
    SetupDirsView getDirs() const override
    {
        SetupDirsView d;
        d.fill(ordner);
        return d;
    }
};

struct BenchRulesLog {
    std::unique_ptr<TdbContest> kopf;
    std::unique_ptr<TdbContest> log;
    std::unique_ptr<TContLogAlle> engine;
};

BenchRulesOrdner& benchRulesOrdner()
{
    static BenchRulesOrdner o;
    return o;
}

std::map<int, BenchRulesLog>& benchRulesLogs()
{
    static std::map<int, BenchRulesLog> logs;
    return logs;
}

// One log per size, built once.
BenchRulesLog& benchRulesLog(int anzahl)
{
    auto& logs = benchRulesLogs();
    auto it = logs.find(anzahl);
    if (it != logs.end())
        return it->second;
    BenchRulesLog& l = logs[anzahl];
    l.kopf = std::make_unique<TdbContest>(eContestKopf, 0, eTreiberSQLite);
    l.kopf->Clear();
    TContestKopf k{};
    l.kopf->getRecKopf(k);
    k.typ = 'U';
    l.kopf->setRec(k);
    benchPruefe(l.kopf->Add(eDBAddStd), "Add");
    const int nr = 100 + int(logs.size());
    l.log = std::make_unique<TdbContest>(eContestQSOVar, nr, eTreiberSQLite);
    l.engine = std::make_unique<TContLogAlle>(eContestQSOVar, nr);
    const char baender[] = {'b', 'c', 'e', 'g', 'i'};
    l.log->StartCache(true, true);
    for (int i = 0; i < anzahl; ++i) {
        l.log->Clear();
        l.log->setclCALL(QStringLiteral("Q%1X%2").arg(i % 9).arg(i / 9, 4, 36, QChar('A')).toUpper());
        l.log->setclBandcode(baender[i % 5]);
        l.log->setclMode(i % 3 ? QStringLiteral("CW") : QStringLiteral("SSB"));
        l.log->setclDatum(154000 + i / 5000);
        l.log->setclZeit(i % 86400);
        l.log->setclDOK(QStringLiteral("%1%2").arg(QChar('A' + i % 26)).arg(i % 60, 2, 10, QChar('0')), '\x01');
        l.log->setclLOC(QStringLiteral("JO%1%2AA").arg(i % 10).arg(i / 10 % 10));
        l.log->setcllfdNummer(i + 1);
        benchPruefe(l.log->Add(eDBAddStd), "Add");
    }
    l.log->EndCache(true);
    return l;
}

TContestRec benchRulesRec()
{
    TContestRec rec;
    ContestRecLeeren(rec);
    rec.Callbegrenzung = CallBandMode;
    rec.MultiSet.include(eMultiDOK);
    rec.MultiPro = 0;
    rec.cMultiName = "DOK";
    return rec;
}

void BM_DuplicateCheck(benchmark::State& state)
{
    BenchRulesLog& l = benchRulesLog(int(state.range(0)));
    const TContestRec rec = benchRulesRec();
    l.log->Clear();
    l.log->setclCALL(QStringLiteral("Q1XAAAB"));
    for (auto _ : state) {
        QString kurz;
        benchmark::DoNotOptimize(
            l.engine->_prim_Check_CallBandMode_nvorhanden(QStringLiteral("Q1XAAAB"), 'c', QStringLiteral("CW"), rec, *l.log, kurz));
    }
}

void BM_MultiplierPreview(benchmark::State& state)
{
    BenchRulesLog& l = benchRulesLog(int(state.range(0)));
    const TContestRec rec = benchRulesRec();
    for (auto _ : state) {
        std::uint16_t qso = 0;
        std::int16_t m1 = 0, m2 = 0, m3 = 0;
        benchmark::DoNotOptimize(l.engine->_prim_Zaehle_Multi_auf_Band(
            eMultiDOK, 'e', qso, m1, m2, m3, false, false, &rec, nullptr, QStringLiteral("C22"), QString(),
            *l.kopf, *l.log, nullptr));
    }
}

void BM_ScoreRefresh(benchmark::State& state)
{
    BenchRulesLog& l = benchRulesLog(int(state.range(0)));
    const TContestRec rec = benchRulesRec();
    for (auto _ : state) {
        std::uint16_t qso = 0;
        std::int16_t m1 = 0, m2 = 0, m3 = 0;
        benchmark::DoNotOptimize(l.engine->_prim_Zaehle_Multi_auf_Band(
            eMultiDOK, 'e', qso, m1, m2, m3, false, false, &rec, nullptr, QString(), QString(), *l.kopf, *l.log,
            nullptr));
    }
}

void BM_FullRecount(benchmark::State& state)
{
    BenchRulesLog& l = benchRulesLog(int(state.range(0)));
    const TContestRec rec = benchRulesRec();
    int runde = 0;
    for (auto _ : state) {
        ++runde;
        // Every QSO's points change, so every QSO is written back.
        const TBerechnePunkteFunc f = [runde](TContestRec, TdbContest&, TdbContest&, TdbPrefix*, TdbPrefix*,
                                              TdbPrefix*, TdbPrefix*) { return 1 + runde % 2; };
        TArrLongint255 punkte{}, qsos{};
        int wagqso = 0;
        char startband = 0;
        benchmark::DoNotOptimize(l.engine->_prim_Zaehle_und_Punkte_alle(startband, &rec, u'U', punkte, qsos,
                                                                        wagqso, *l.log, *l.kopf, f));
    }
}

// The pre-fill after a typed call (DOK, locator, name from the call tables)
// and the name/QTH look-up: each runs once per entered call.
void BM_DOKEntry(benchmark::State& state)
{
    BenchRulesLog& l = benchRulesLog(int(state.range(0)));
    TContestRec rec = benchRulesRec();
    rec.ZweitRSTr = eRSTDOK;
    rec.DrittRSTr = eRSTName;
    for (auto _ : state) {
        l.log->Clear();
        l.log->setclCALL(QStringLiteral("DL1ABC"));
        l.log->setclRSTr(QStringLiteral("599"));
        QString loc;
        l.engine->TrageDOKEin(&rec, *l.kopf, *l.log, loc, QString(), false, false);
        benchmark::DoNotOptimize(loc);
    }
}

void BM_NameQTH(benchmark::State& state)
{
    BenchRulesLog& l = benchRulesLog(int(state.range(0)));
    for (auto _ : state) {
        QString name, qth;
        l.engine->GetNameQTH(QStringLiteral("DL1ABC"), name, qth);
        benchmark::DoNotOptimize(name);
    }
}

BENCHMARK(BM_DuplicateCheck)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MultiplierPreview)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScoreRefresh)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DOKEntry)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NameQTH)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRecount)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace melvok

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    melvok::benchRulesOrdner().ordner = dir.path() + QLatin1Char('/');
    melvok::setIsamPathPrefix(melvok::benchRulesOrdner().ordner);
    melvok::installSettingsGlobals();
    melvok::installCoreGlobals();
    melvok::installStorageGlobals();
    melvok::installRefdataGlobals();
    melvok::installContestGlobals();
    melvok::createGlobals();
    // After the start-up list: the settings object installs its own view.
    melvok::installSetupsView(&melvok::benchRulesOrdner());
    const bool eigenerPrefix = !melvok::oPrefix;
    if (eigenerPrefix)
        melvok::oPrefix = new melvok::ToPrefix;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    melvok::benchRulesLogs().clear();
    if (eigenerPrefix) {
        delete melvok::oPrefix;
        melvok::oPrefix = nullptr;
    }
    melvok::oSQLiteDriverListe->SchliesseConnections(false, false);
    melvok::freeGlobals();
    return 0;
}
