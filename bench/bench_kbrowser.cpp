// The page engine over a record-file table of 10,000 and 100,000 records:
// the first page, a page down, rebuilding the current page, repositioning
// on a key in the middle, and the approximate position of a record. The
// engine walks keys and never counts them: the figures should stay flat
// with the table's size. Run: build/bench/bench_kbrowser
#include "core/hooks.h"
#include "core/text/keystr.h"
#include "storage/recordfile/driver/isamerror.h"
#include "storage/recordfile/driver/isamtabelle.h"
#include "storage/table/datbase.h"
#include "storage/table/dbtreiber.h"
#include "ui/browser/kbrowser.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

using namespace melvok;

namespace {

#pragma pack(push, 1)
// Packed because the engine stores the raw bytes under sizeof(BenchRec): 4 + 1 + 12 + 4 + 40 = 61.
struct BenchRec {
    std::int32_t Loesch;
    std::uint8_t CallLen;
    char Call[12];
    std::int32_t Nummer;
    char Rest[40];
};
#pragma pack(pop)

// Key 1 is the call padded to 12 places. Key 2 is a constant part followed by the number. The
// lengths 12 and 10 given in tabelle() belong to these two, and the limit of 12 keeps a larger
// length byte from reading past Call.
QByteArray benchKey(const char* p, std::uint16_t k)
{
    BenchRec r;
    std::memcpy(&r, p, sizeof r);
    if (k == 1)
        return QByteArray(r.Call, std::min<int>(r.CallLen, 12)).leftJustified(12, ' ');
    return LongIntToKey(1) + LongIntToKey(r.Nummer);
}

// The zeros in front make text order equal to number order, so benchCall(n / 2) is the middle key:
// DL0005000 in a table of 10,000.
QString benchCall(int k)
{
    return QStringLiteral("DL%1").arg(k, 7, 10, QLatin1Char('0'));
}

// One table per size, built once per run.
struct Tabelle {
    TdbTreiber* tr = nullptr;
    ToDatBase def;
    ToKeys keys;
};

// One folder for all tables, kept until the program ends because the tables stay open that long.
QTemporaryDir& ordner()
{
    static QTemporaryDir d;
    return d;
}

Tabelle& tabelle(int n)
{
    static std::map<int, std::unique_ptr<Tabelle>> tabellen;
    // The reference is to the map's own slot, which is null on the first request for a size and is
    // filled below. Later benchmarks of that size get the finished table.
    auto& t = tabellen[n];
    if (t)
        return *t;
    t = std::make_unique<Tabelle>();
    // The engine serves all tables, so only the first one starts it.
    if (!IFDEngineStarted()) {
        setIsamPathPrefix(QString());
        // The new files are created without asking.
        SetDefaultYesNoRequest([](const QString&, IFDUserMsgType) { return true; });
        IFDEngineStart(2, 400, 32);
    }
    t->keys.add(12, true, QString());
    t->keys.add(10, false, QString());
    TTreiberOeffnung o;
    o.SizeRec = o.SizeVarRec = int(sizeof(BenchRec));
    o.DatName = QStringLiteral("XVBK%1").arg(n);
    o.DateiName = ordner().path() + QLatin1Char('/') + o.DatName;
    o.AnzKey = 2;
    o.KeyFunc = benchKey;
    o.arrKey = &t->keys;
    if (t->def.initTreiberIsam(t->tr, o) == eOeffnenFehler)
        std::fprintf(stderr, "table not opened: %d\n", int(MaxErrorClass));
    IFDriver& d = static_cast<TIsamTreiber*>(t->tr->IsamTreiber.get())->drv();
    // Flushing after each write is switched off for the filling, which adds up to 100,000 records
    // one by one.
    d.IFDSetFlushAfterWrite_(false);
    // Calls in a shuffled order of adding.
    for (int i = 0; i < n; ++i) {
        // 7919 is prime and divides neither 10,000 nor 100,000, so each k from 0 to n - 1 comes up
        // exactly once: with n = 10,000 the first are 0, 7919 and 5838. Other sizes must not be
        // multiples of 7919, or calls repeat and others are missing.
        const int k = int((qint64(i) * 7919) % n);
        BenchRec r{};
        const QByteArray c = benchCall(k).toLatin1();
        r.CallLen = std::uint8_t(c.size());
        std::memcpy(r.Call, c.constData(), size_t(c.size()));
        r.Nummer = i + 1;
        std::memcpy(d.WorkBuffer, &r, sizeof r);
        d.IFDAddRec();
        if (MaxErrorClass != 0) {
            std::fprintf(stderr, "add %d: class %d, error %d\n", i, int(MaxErrorClass), int(ifdStack().GetMaxError()));
            break;
        }
    }
    return *t;
}

// Makes a new browser for each benchmark call on the shared table, which it must not outlive. It
// shows 30 rows, the same 30 the page calls below pass. The table is built here on first use,
// before timing starts.
std::unique_ptr<TKBrowser> engine(int n)
{
    auto e = std::make_unique<TKBrowser>(tabelle(n).tr, 1, 250, 1, TKeyStr(), TKeyStr(), false, nullptr, false);
    e->SetNrOfDSRows(30);
    return e;
}

void BM_FirstPage(benchmark::State& state)
{
    auto e = engine(int(state.range(0)));
    bool ch = false;
    for (auto _ : state) {
        e->HBuildFirstPage(nullptr, ch);
        benchmark::DoNotOptimize(e->LastDSRow());
    }
    if (!e->StatusOK)
        state.SkipWithError("no first page");
}

void BM_PageDown(benchmark::State& state)
{
    auto e = engine(int(state.range(0)));
    bool ch = false;
    // Starts in the middle, so 10,000 records leave about 167 pages before the end is reached.
    e->HBuildNewPage(nullptr, 1, benchCall(int(state.range(0)) / 2), 0, 1, 30);
    std::uint16_t moved = 0;
    for (auto _ : state) {
        e->HBuildNextPage(nullptr, 30, moved, true, 1, ch, 0);
        // No movement means the end of the table. The loop then goes on from the first page, and
        // that rebuild is in the measured time, about once in 333 pages for 10,000 records.
        if (moved == 0)
            e->HBuildFirstPage(nullptr, ch);
    }
}

void BM_ThisPage(benchmark::State& state)
{
    auto e = engine(int(state.range(0)));
    bool ch = false;
    e->HBuildNewPage(nullptr, 1, benchCall(int(state.range(0)) / 2), 0, 15, 30);
    for (auto _ : state)
        e->HBuildThisPage(nullptr, ch);
    // Looks at the state after the last build only.
    if (!e->StatusOK)
        state.SkipWithError("no page");
}

void BM_NewPageInTheMiddle(benchmark::State& state)
{
    auto e = engine(int(state.range(0)));
    const QString mitte = benchCall(int(state.range(0)) / 2);
    for (auto _ : state)
        e->HBuildNewPage(nullptr, 1, mitte, 0, 15, 30);
    // The key comes back padded to 12 places while mitte has nine characters, hence the trim.
    if (!e->StatusOK || e->GetCurrentKeyStr().trimmed() != mitte)
        state.SkipWithError("not on the middle key");
}

void BM_ApprRelPos(benchmark::State& state)
{
    auto e = engine(int(state.range(0)));
    e->HBuildNewPage(nullptr, 1, benchCall(int(state.range(0)) / 2), 0, 1, 30);
    // Key and reference are read once beforehand, so the loop times the position alone.
    const QString key = e->GetCurrentKeyStr();
    const qint64 ref = e->GetCurrentDatRef_();
    std::uint16_t pos = 0;
    for (auto _ : state) {
        e->HGetApprRelPos(pos, 247, key, ref);
        benchmark::DoNotOptimize(pos);
    }
    // Shown beside the time so that a changed result is noticed along with a changed speed.
    state.counters["pos"] = pos;
}

BENCHMARK(BM_FirstPage)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageDown)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThisPage)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewPageInTheMiddle)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ApprRelPos)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
