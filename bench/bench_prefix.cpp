// Speed of resolving a call to its entity, as the log window does on every
// keystroke: 10,000 mixed calls against a main prefix table of about 8,000
// rows (made here by a generator), with the own and special tables asked
// first. Reports the median and the worst time of one look-up.
#include "bench_start.h"
#include "core/dates/hpdates.h"
#include "core/globals.h"
#include "services/services_globals.h"
#include "core/hooks.h"
#include "refdata/dbprefix.h"
#include "refdata/prefix.h"
#include "refdata/refdata_globals.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/storage_globals.h"

#include "bench_pruefe.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <random>
#include <time.h>
#include <vector>

using namespace melvok;

namespace {

// Stands in for the program's settings: each directory in dirs gets the same temporary folder from
// main, so the tables built here stay out of a user's data.
class BenchSetups : public SetupsView {
public:
    SetupDirsView dirs{};
    bool exists() const override { return true; }
    SetupDirsView getDirs() const override { return dirs; }
};

// Maps 0 to A and 25 to Z, and wraps after that (26 is A again). The index must not be negative,
// because % would then give a character below A.
QString bpBuchstabe(int i) { return QString(QChar(u'A' + i % 26)); }

// Fills the fields that the generated rows have in common. The one object t is reused for row
// after row, so a caller sets its special fields after this call and before Add; set earlier, they
// would meet the Clear here.
void bpZeile(TdbPrefix& t, const QString& prefix, const QString& dxcc)
{
    t.Clear();
    t.SetPrefix(prefix);
    t.SetDXCC(dxcc);
    t.SetCountry(QStringLiteral("Entity ") + dxcc);
    t.SetWAZ(QStringLiteral("14"));
    t.SetITU(QStringLiteral("28"));
    t.SetContinent(QStringLiteral("EU"));
    t.SetIstPref(QLatin1Char('J'));
}

// About 8,000 rows: every two-letter prefix, every letter-letter-digit
// prefix, digit-letter and letter-digit prefixes, ranges, wildcards, choice groups, dated
// rows, earlier entities and aliases.
int bpFuelleTabellen()
{
    // Counts the rows of the main table only: 7436 from the two-letter loop, 288 starting with a
    // digit, 260 of letter and digit, and 3 single ones make 7987.
    int n = 0;
    {
        TdbPrefix t(ePrefix);
        benchPruefe(t.StartCache(true, true), "StartCache");
        for (int a = 0; a < 26; ++a)
            for (int b = 0; b < 26; ++b) {
                const QString zwei = bpBuchstabe(a) + bpBuchstabe(b);
                bpZeile(t, zwei, zwei);
                // benchPruefe aborts when Add fails, so the ++n behind the comma counts only rows
                // that went in.
                benchPruefe(t.Add(eDBAddFast), "Add"), ++n;
                for (int d = 0; d < 10; ++d) {
                    const QString drei = zwei + QString::number(d);
                    // Every seventh letter pair gives each of its digit rows an entity of its own,
                    // the others share that of the pair: AA3 (0 % 7 is 0) belongs to AA3, but AB3
                    // belongs to AB.
                    bpZeile(t, drei, (a * 26 + b) % 7 == 0 ? drei : zwei);
                    // The range overlaps rows that exist on their own: AA9 starts at 7 here, while
                    // AA7 and AA8 were added just before.
                    if (d == 9 && b % 4 == 0)
                        t.SetVonChar(QLatin1Char('7')); // range 7..9
                    // Pairs ending in A, L or W get a second entity with an end date in their 5
                    // row. That date lies before the day bpMiss asks for, so the dated field is
                    // present but already over.
                    if (d == 5 && b % 11 == 0) {
                        t.SetDXCC2(zwei);
                        t.SetDXCC2Bis(ToDates::DMYtoDate(31, 12, 1990));
                    }
                    if (d == 6 && b % 13 == 0)
                        t.SetSeit(ToDates::DMYtoDate(1, 1, 2000));
                    benchPruefe(t.Add(eDBAddFast), "Add"), ++n;
                }
            }
        // Starts at 1, so no main row begins with 0. BM_FindePrefixGast relies on this for its
        // designator 0Q, which must stay unknown.
        for (int d = 1; d <= 9; ++d)
            for (int a = 0; a < 26; ++a) {
                const QString p = QString::number(d) + bpBuchstabe(a);
                bpZeile(t, p, p);
                benchPruefe(t.Add(eDBAddFast), "Add"), ++n;
                // For A, F, K, P, U and Z a wildcard row joins the plain one under a different
                // entity: 1A belongs to 1A, 1A~ to 1AW.
                if (a % 5 == 0) {
                    bpZeile(t, p + QStringLiteral("~"), p + QStringLiteral("W"));
                    benchPruefe(t.Add(eDBAddFast), "Add"), ++n;
                }
            }
        for (int a = 0; a < 26; ++a)
            for (int d = 0; d < 10; ++d) {
                const QString p = bpBuchstabe(a) + QString::number(d);
                bpZeile(t, p, p);
                benchPruefe(t.Add(eDBAddFast), "Add"), ++n;
            }
        // Two more rows with the prefix QM, which the letter loop has already added once. They
        // differ in entity and menu number, and the calls of shape 5 in bpCalls start with QM to
        // reach this neighbourhood.
        for (int g = 1; g <= 2; ++g) {
            bpZeile(t, QStringLiteral("QM"), QStringLiteral("QM%1").arg(g));
            t.SetMenue(QString::number(g));
            benchPruefe(t.Add(eDBAddFast), "Add"), ++n;
        }
        bpZeile(t, QStringLiteral("QW"), QStringLiteral("QW"));
        t.SetwiePref(QStringLiteral("QV"));
        benchPruefe(t.Add(eDBAddFast), "Add"), ++n;
        benchPruefe(t.EndCache(true), "EndCache");
    }
    {
        // The own and special tables are filled after the main one and are left out of n, since
        // main prints n as the size of the main table.
        TdbPrefix t(ePrefixEig);
        benchPruefe(t.StartCache(true, true), "StartCache");
        for (const char* p : {"DL0ABC", "ZY9XYZ", "KH6", "QZ1"}) {
            bpZeile(t, QString::fromLatin1(p), QStringLiteral("EIG"));
            benchPruefe(t.Add(eDBAddFast), "Add");
        }
        benchPruefe(t.EndCache(true), "EndCache");
    }
    {
        TdbPrefix t(ePrefixSpecial);
        benchPruefe(t.StartCache(true, true), "StartCache");
        // The digit after S repeats the last digit of the running number, so the 300 prefixes are
        // all different: S0X000, S1X001, up to S9X299.
        for (int i = 0; i < 300; ++i) {
            bpZeile(t, QStringLiteral("S%1X%2").arg(i % 10).arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("SP"));
            // Has to follow bpZeile, which sets J for every row.
            t.SetIstPref(QLatin1Char('N'));
            benchPruefe(t.Add(eDBAddFast), "Add");
        }
        benchPruefe(t.EndCache(true), "EndCache");
    }
    return n;
}

std::vector<QString> bpCalls(int anzahl)
{
    // A fixed seed gives the same calls on each run, so the times of two runs can be compared.
    std::mt19937 rnd(4711);
    auto b = [&] { return bpBuchstabe(int(rnd() % 26)); };
    auto z = [&] { return QString::number(rnd() % 10); };
    std::vector<QString> v;
    v.reserve(size_t(anzahl));
    for (int i = 0; i < anzahl; ++i) {
        // Eight equally likely shapes, from a full call such as AB1CDE to one with a prefix in
        // front such as AB/C1DE.
        switch (rnd() % 8) {
        case 0: v.push_back(b() + b() + z() + b() + b() + b()); break;
        case 1: v.push_back(b() + z() + b() + b() + b()); break;
        case 2: v.push_back(z() + b() + z() + b() + b()); break;
        case 3: v.push_back(b() + b() + z() + b() + b() + QStringLiteral("/P")); break;
        case 4: v.push_back(b() + b() + QStringLiteral("/") + b() + z() + b() + b()); break;
        case 5: v.push_back(QStringLiteral("QM") + z() + b() + b()); break;
        case 6: v.push_back(b() + b() + z() + z() + b()); break;
        default: v.push_back(b() + b() + z()); break; // half typed
        }
    }
    return v;
}

// Times each look-up of calls and reports median, 99th percentile and worst.
void bpMiss(benchmark::State& state, const std::vector<QString>& calls)
{
    TdbPrefix t(ePrefix);
    oPrefix->GlobPrefixMenue = false; // the dialog would wait for a person
    // A fixed day keeps the result independent of the date of the run. It is later than both dates
    // in the table rows.
    const std::int32_t datum = ToDates::DMYtoDate(1, 6, 2024);
    std::vector<double> us, cpu;
    us.reserve(calls.size());
    cpu.reserve(calls.size());
    // Thread CPU time beside the wall time: on a busy machine the worst wall
    // time is often the scheduler's, not the look-up's.
    auto cpuNs = [] {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) * 1e9 + double(ts.tv_nsec);
    };
    int gefunden = 0;
    for (auto _ : state) {
        // Each pass drops the samples of the one before, so the counters describe the last pass.
        // clear keeps the reserved memory, so no push_back has to allocate between the look-ups.
        us.clear();
        cpu.clear();
        gefunden = 0;
        QElapsedTimer uhr;
        for (const QString& c : calls) {
            bool mm = false;
            // The CPU clock is read outside the wall clock: the wall time holds the look-up alone,
            // while the CPU time also includes the timer calls and one push_back.
            const double c0 = cpuNs();
            uhr.start();
            const auto r = t.FindePrefix(c, datum, nullptr, mm, nullptr, nullptr, nullptr, 1);
            us.push_back(double(uhr.nsecsElapsed()) / 1000.0);
            cpu.push_back((cpuNs() - c0) / 1000.0);
            gefunden += r == 0;
        }
    }
    // Sorting turns positions into ranks: with 10,000 samples the median is at index 5000, the
    // 99th percentile at 9900 and the worst at the end. This needs at least one call, as back() on
    // an empty vector is undefined.
    std::sort(us.begin(), us.end());
    state.counters["calls"] = double(calls.size());
    state.counters["found"] = gefunden;
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
    state.counters["worst_us"] = us.back();
    std::sort(cpu.begin(), cpu.end());
    state.counters["cpu_median_us"] = cpu[cpu.size() / 2];
    state.counters["cpu_worst_us"] = cpu.back();
}

void BM_FindePrefix(benchmark::State& state)
{
    // Static, so the calls are made once even if the library enters this function again.
    static const std::vector<QString> calls = bpCalls(10000);
    bpMiss(state, calls);
}
BENCHMARK(BM_FindePrefix)->Iterations(3)->Unit(benchmark::kMillisecond);

// Calls worked from abroad with the designator behind the call: the
// designator is looked up first, and one that no row knows (about one in
// six here) sends the look-up on to the call itself.
void BM_FindePrefixGast(benchmark::State& state)
{
    static const std::vector<QString> calls = [] {
        std::mt19937 rnd(815);
        auto b = [&] { return bpBuchstabe(int(rnd() % 26)); };
        auto z = [&] { return QString::number(rnd() % 10); };
        std::vector<QString> v;
        for (int i = 0; i < 10000; ++i) {
            const QString call = b() + b() + z() + b() + b();
            switch (rnd() % 6) {
            case 0: v.push_back(call + QStringLiteral("/") + b() + b()); break;
            case 1: v.push_back(call + QStringLiteral("/") + b() + b() + QStringLiteral("/P")); break;
            case 2: v.push_back(call + QStringLiteral("/0Q")); break; // no row
            default: v.push_back(call + QStringLiteral("/") + b() + b() + z()); break;
            }
        }
        return v;
    }();
    bpMiss(state, calls);
}
BENCHMARK(BM_FindePrefixGast)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

// The order matters: the folders are filled in before the settings view is installed, and the
// tables before the benchmarks run. At the end the globals go first, while the view and the
// temporary folder still exist.
int main(int argc, char** argv)
{
    melvok::benchOffscreen();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    BenchSetups setups;
    for (auto& d : setups.dirs)
        d = dir.path() + QLatin1Char('/');
    installSetupsView(&setups);
    installCoreGlobals();
    installServicesGlobals();
    installStorageGlobals();
    installRefdataGlobals();
    createGlobals();
    const int zeilen = bpFuelleTabellen();
    std::printf("main prefix table: %d rows\n", zeilen);
    melvok::benchLaufen(argc, argv);
    freeGlobals();
    installSetupsView(nullptr);
    return 0;
}
