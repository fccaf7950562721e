// Speed of the reference-data routines that run on every keystroke of the
// log window: call parsing, band from frequency, mode word and locator
// distance.
#include "bench_start.h"
#include "core/globals.h"
#include "services/services_globals.h"
#include "refdata/baender.h"
#include "refdata/locator.h"
#include "refdata/modi.h"
#include "refdata/prefix.h"
#include "refdata/refdata_globals.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>
#include <array>
#include <cstdlib>

using namespace melvok;

namespace {

// One call for each form the parser meets: plain, with a suffix, with a prefix in front, behind or
// on both ends, and a lower-case one with doubled and trailing slashes. They are built before the
// loops, so making the strings is not timed.
const std::array<QString, 8> kCalls = {
    QStringLiteral("Q1ABC"), QStringLiteral("Q1ABC/P"), QStringLiteral("KH6/Q1ABC"),
    QStringLiteral("Q1ABC/KH6"), QStringLiteral("KH6/Q1ABC/P"), QStringLiteral("FR5XY/T"),
    QStringLiteral("VP2E/AB"), QStringLiteral("q1abc//p/")};

// Takes the calls in turn, so the time reported is an average over the eight forms. DoNotOptimize
// keeps the compiler from dropping a result nobody reads.
void BM_CallAusCall(benchmark::State& state)
{
    ToPrefix p;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.CallAusCall(kCalls[i++ % kCalls.size()]));
    }
}
BENCHMARK(BM_CallAusCall);

void BM_PrefAusCall(benchmark::State& state)
{
    ToPrefix p;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.PrefAusCall(kCalls[i++ % kCalls.size()]));
    }
}
BENCHMARK(BM_PrefAusCall);

// What one keystroke in the call field asks: both parts of the typed text.
void BM_CallUndPrefixJeTaste(benchmark::State& state)
{
    ToPrefix p;
    const QString call = QStringLiteral("KH6/Q1ABC/P");
    qsizetype n = 1;
    for (auto _ : state) {
        const QString getippt = call.left(n);
        benchmark::DoNotOptimize(p.CallAusCall(getippt));
        benchmark::DoNotOptimize(p.PrefAusCall(getippt));
        // Runs through the lengths 1 to 11 and starts again: after the full call 11 % 11 + 1 is 1.
        // The text is therefore never empty, and the time is the mean over the whole typing.
        n = n % call.size() + 1;
    }
}
BENCHMARK(BM_CallUndPrefixJeTaste);

void BM_LocLoc2Entf(benchmark::State& state)
{
    ToLocator loc;
    // One target has four characters and the others six, so both lengths are measured against the
    // same own locator.
    const std::array<QString, 4> ziele = {QStringLiteral("JO62QM"), QStringLiteral("IO91WM"),
                                          QStringLiteral("FN31"), QStringLiteral("QF56OD")};
    const QString eigen = QStringLiteral("JN48QM");
    std::size_t i = 0;
    for (auto _ : state) {
        double e, b;
        // The distance call also fills e and b, which go through DoNotOptimize too so that
        // computing them counts as used.
        benchmark::DoNotOptimize(loc.LocLoc2Entf(eigen, ziele[i++ % ziele.size()], e, b));
        benchmark::DoNotOptimize(e);
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK(BM_LocLoc2Entf);

void BM_Freq2Code(benchmark::State& state)
{
    ToBaender b;
    // Spread from low to high, so the average does not rest on a single place in the band table.
    const std::array<double, 4> f = {1.83, 14.2, 144.3, 10368.1};
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(b.Freq2Code(f[i++ % f.size()]));
}
BENCHMARK(BM_Freq2Code);

void BM_GetModeCode(benchmark::State& state)
{
    ToModi m;
    // Done once before the loop: the extra words are part of the set-up, and FT8 below is one of
    // them.
    m.AddModiZus(QStringLiteral("FT8, FT4, JS8"), 4);
    const std::array<QString, 4> w = {QStringLiteral("usb"), QStringLiteral("CW"), QStringLiteral("FT8"),
                                      QStringLiteral("PSK31")};
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(m.GetModeCode(w[i++ % w.size()]));
}
BENCHMARK(BM_GetModeCode);

} // namespace

// The tables read numbers and upper-case words through the string object,
// so the run starts the program's global objects first.
int main(int argc, char** argv)
{
    melvok::benchOffscreen();
    QApplication app(argc, argv);
    installCoreGlobals();
    installServicesGlobals();
    installRefdataGlobals();
    // Needs its name: an unnamed object would end at the semicolon, whereas this one lives until
    // main returns, after the benchmarks.
    GlobalsScope globals;
    melvok::benchLaufen(argc, argv);
    return 0;
}
