// Speed of the ADIF import: the reader alone on a file of 100k records, and
// the full import of 100k records through the log window's entry row,
// checks and save into an empty log and into a log of 10k QSOs. The import
// is one run, as the operator's; the time per record at its start and at its
// end shows whether work grows with the log; no window opens. Beside them,
// the floor: the writes alone that any import of the records makes.
#include "bench_start.h"
#include "bench_pruefe.h"
#include "bench_umgebung.h"

#include "contest/contest_globals.h"
#include "contest/tables/dbcontest.h"
#include "contestlog/adifimport/adifimportregeln.h"
#include "contestlog/contestlog_globals.h"
#include "contestlog/window/contlogstd.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "services/screen/screenoop.h"
#include "core/text/adifleser.h"
#include "logbook/logbook_globals.h"
#include "refdata/dbcall.h"
#include "refdata/dbprefix.h"
#include "refdata/prefix.h"
#include "refdata/refdata_globals.h"
#include "settings/settings_globals.h"
#include "shell/modulcontest.h"
#include "shell/shell_globals.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/sqlite/walsicherung.h"
#include "storage/storage_globals.h"
#include "storage/table/dbfkt.h"
#include "ui/controls/controls_globals.h"
#include "ui/forms/forms_globals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>

namespace melvok {

const char kAdifBaender[][4] = {"80M", "40M", "20M", "15M", "10M"};

// A distinct call for each n: four suffix letters (a suffix that ends in a
// digit is no call, and the check would refuse the record).
QString benchAdifCall(const char* vorsatz, int n)
{
    QString s;
    for (int k = n / 9, i = 0; i < 4; ++i, k /= 26)
        s.prepend(QChar(u'A' + k % 26));
    return QString::fromLatin1(vorsatz) + QString::number(n % 9) + QLatin1Char('X') + s;
}

// n records as another logbook writes them, on 5 bands, two modes.
QByteArray benchAdifText(int n, int start)
{
    QByteArray b = "Bench export\n<ADIF_VER:5>3.1.4 <EOH>\n";
    b.reserve(n * 150);
    for (int i = start; i < start + n; ++i) {
        const QByteArray call = benchAdifCall("QA", i).toLatin1();
        // HHMMSS, six digits also from 10:00 on.
        const QByteArray zeit = QByteArray::number(1000000 + (i % 86400) / 3600 * 10000 + (i % 3600) / 60 * 100 + i % 60).mid(1);
        const QByteArray nr = QByteArray::number(i % 999 + 1);
        b += "<CALL:" + QByteArray::number(call.size()) + ">" + call + " <QSO_DATE:8>20261213 <TIME_ON:6>" + zeit
             + " <BAND:3>" + kAdifBaender[i % 5] + (i % 3 ? " <MODE:2>CW" : " <MODE:3>SSB") + " <RST_SENT:3>599 <RST_RCVD:3>599"
             + " <SRX:" + QByteArray::number(nr.size()) + ">" + nr + " <EOR>\n";
    }
    return b;
}

TContestRec benchAdifRec()
{
    TContestRec rec;
    ContestRecLeeren(rec);
    rec.Callbegrenzung = CallBandMode;
    for (int i = 0; i < 5; ++i)
        rec.BandArray[i + 1] = char16_t(u"bcegi"[i]);
    rec.ModeArray[1] = QStringLiteral("CW");
    rec.ModeArray[2] = QStringLiteral("SSB");
    return rec;
}

// A log of a size (type 'U'), its QSOs on other calls than the file's.
int benchAdifLog(int anzahl)
{
    TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
    kopf.Clear();
    TContestKopf k{};
    kopf.getRecKopf(k);
    k.typ = 'U';
    kopf.setRec(k);
    benchPruefe(kopf.Add(eDBAddStd), "Add header");
    const int nr = kopf.neuRecContestKopf.Nummer;
    TdbContest log(eContestQSOVar, nr, eTreiberSQLite);
    benchPruefe(log.StartCache(true, true), "StartCache");
    for (int i = 0; i < anzahl; ++i) {
        log.Clear();
        log.setclCALL(benchAdifCall("QB", i));
        log.setclBandcode("bcegi"[i % 5]);
        log.setclMode(QStringLiteral("CW"));
        log.setclDatum(154000);
        log.setclZeit(i % 86400);
        log.setcllfdNummer(i + 1);
        benchPruefe(log.Add(eDBAddStd), "Add");
    }
    benchPruefe(log.EndCache(true), "EndCache");
    return nr;
}

void BM_AdifLeser(benchmark::State& state)
{
    const QByteArray text = benchAdifText(int(state.range(0)), 0);
    for (auto _ : state) {
        const AdifDatei d = leseAdif(text);
        benchmark::DoNotOptimize(d.saetze.size());
    }
    state.counters["records"] = double(state.range(0));
}

// The full import of range(1) records (100k; 5k for a quick look) into a
// log of range(0) QSOs, as one run: one batch, one commit at its end.
void BM_AdifImport(benchmark::State& state)
{
    // The first and the last 5,000 records (a twentieth of a small run),
    // each timed in slices of 500: the time per record at an end is the
    // median slice's, so a moment of the machine's other work in one slice
    // does not decide the ratio.
    const int n = int(state.range(1)), rand = std::min(5000, n / 20), scheibe = std::max(1, rand / 10);
    // Each case its own calls: the call database keeps what an earlier case
    // taught it, and a known call costs the run less than a new one.
    const AdifDatei d = leseAdif(benchAdifText(n, int(state.range(0)) * 100 + n));
    benchPruefe(int(d.saetze.size()) == n, "records");
    // The clock after each record (index: records read).
    std::vector<qint64> uhr(std::size_t(n) + 1, 0);
    auto medianProSatz = [&](int von, int bis) {
        std::vector<qint64> s;
        for (int i = von; i + scheibe <= bis; i += scheibe)
            s.push_back(uhr[std::size_t(i + scheibe)] - uhr[std::size_t(i)]);
        std::nth_element(s.begin(), s.begin() + std::ptrdiff_t(s.size() / 2), s.end());
        return double(s[s.size() / 2]) / 1e3 / scheibe;
    };
    for (auto _ : state) {
        state.PauseTiming();
        const int nr = benchAdifLog(int(state.range(0)));
        oModulContestFkt->SetAktContest(nr, benchAdifRec());
        std::unique_ptr<TContestLogStd> f = TContestLogStd::initDirekt(nullptr, 1);
        f->resize(1100, 700);
        f->show();
        QApplication::processEvents();
        f->freqokhinweis = true;
        // Waits for the checkpoints the log's set-up started: not the import's.
        benchPruefe(WalSicherung::instanz().warteBisLeer(60000), "checkpoints");
        QElapsedTimer t;
        f->adifFortschritt = [&](int gelesen) { uhr[std::size_t(gelesen)] = t.nsecsElapsed(); };
        state.ResumeTiming();
        rusage ru0{};
        getrusage(RUSAGE_SELF, &ru0);
        t.start();
        const TAdifImportZaehler z = f->ImportiereAdifSaetze(d.saetze, true, false, nullptr);
        // After the last record: the commit, the protocol, the list and the
        // row handed back.
        state.counters["after_last_ms"] = double(t.nsecsElapsed() - uhr[std::size_t(n)]) / 1e6;
        rusage ru1{};
        getrusage(RUSAGE_SELF, &ru1);
        benchPruefe(z.gelesen == n, "records read");
        state.counters["faults"] = double(ru1.ru_minflt - ru0.ru_minflt);
        state.counters["sys_ms"] = double((ru1.ru_stime.tv_sec - ru0.ru_stime.tv_sec) * 1000 + (ru1.ru_stime.tv_usec - ru0.ru_stime.tv_usec) / 1000);
        state.counters["stored"] = double(z.gespeichert);
        state.counters["refused_call"] = double(z.callfalsch);
        state.counters["refused_band_mode"] = double(z.bandfalsch + z.modefalsch);
        const double anfang = medianProSatz(0, rand), ende = medianProSatz(n - rand, n);
        state.counters["us_per_record_start"] = anfang;
        state.counters["us_per_record_end"] = ende;
        state.counters["end_over_start"] = ende / anfang;
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
    }
}

// What no import can skip, with no window and no check: one batch for the
// run, and for each record a savepoint, the QSO's insert into the log with
// the table's indexes, the call database's row for the call, the release.
// The time above this floor is the entry row's and the checks' share.
void BM_ImportFloor(benchmark::State& state)
{
    const int n = int(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        const int nr = benchAdifLog(int(state.range(0)));
        TdbContest log(eContestQSOVar, nr, eTreiberSQLite);
        TdbCall calls(eCallCB, eTreiberSQLite, eDBFlushNein);
        // Calls of its own: a known call costs less than a new one.
        const int erste = 5000000 + int(state.range(0)) * 100 + n;
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        TdbTransaktion callLauf(calls);
        TdbTransaktion lauf(log);
        benchPruefe(callLauf.gestartet() && lauf.gestartet(), "batches");
        for (int i = 0; i < n; ++i) {
            TdbTransaktion satz(log);
            const QString call = benchAdifCall("QF", erste + i);
            log.Clear();
            log.setclCALL(call);
            log.setclBandcode("bcegi"[i % 5]);
            log.setclMode(i % 3 ? QStringLiteral("CW") : QStringLiteral("SSB"));
            log.setclDatum(154000);
            log.setclZeit(i % 86400);
            log.setcllfdNummer(i + 1);
            log.setclRSTs(QStringLiteral("599"));
            log.setclRSTr(QStringLiteral("599") + QString::number(i % 999 + 1));
            benchPruefe(log.Add(eDBAddStd), "Add");
            benchPruefe(calls.LerneCall(call, TCallLernen{}), "LerneCall");
            benchPruefe(satz.commit(), "savepoint");
        }
        benchPruefe(lauf.commit() && callLauf.commit(), "commit");
        state.counters["us_per_record"] = double(t.nsecsElapsed()) / 1e3 / n;
    }
}

BENCHMARK(BM_AdifLeser)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportFloor)->Args({0, 100000})->Args({0, 5000})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AdifImport)
    ->Args({0, 100000})
    ->Args({10000, 100000})
    ->Args({0, 5000})
    ->Args({10000, 5000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace melvok

int main(int argc, char** argv)
{
    melvok::benchOffscreen();
    QApplication app(argc, argv);
    const melvok::BenchDatenOrdner dir;
    melvok::benchOrdner().ordner = dir.mitStrich();
    melvok::benchLogfensterGlobale();
    melvok::installiereSchriftErsatz();
    melvok::installSetupsView(&melvok::benchOrdner());
    {
        melvok::TdbPrefix t(melvok::ePrefix, melvok::eTreiberSQLite);
        t.Clear();
        t.SetPrefix(QStringLiteral("Q"));
        t.SetDXCC(QStringLiteral("Q"));
        t.SetContinent(QStringLiteral("EU"));
        t.SetIstPref(QLatin1Char('J'));
        benchPruefe(t.Add(melvok::eDBAddStd), "prefix");
    }
    const bool eigenerPrefix = !melvok::oPrefix;
    if (eigenerPrefix)
        melvok::oPrefix = new melvok::ToPrefix;
    melvok::benchLaufen(argc, argv);
    if (eigenerPrefix) {
        delete melvok::oPrefix;
        melvok::oPrefix = nullptr;
    }
    melvok::oSQLiteDriverListe->SchliesseConnections(false, false);
    melvok::freeGlobals();
    return 0;
}
