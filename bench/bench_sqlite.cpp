// Speed of the table layer on SQLite with a QSO-like table at 1k, 10k and
// 100k rows: saving one QSO (add + commit), finding by key, and walking the
// whole key order forwards and backwards. Run: build/bench/bench_sqlite
#include "core/text/cp1252.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/table/datbase.h"
#include "storage/table/dbbase.h"

#include <QDir>
#include <QTemporaryDir>
#include "bench_pruefe.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>

using namespace melvok;

namespace {

#pragma pack(push, 1)
struct BenchQso {
    std::int32_t Nummer;
    std::uint8_t CallLen;
    char Call[12];
    std::int32_t Datum;
    std::int32_t Zeit;
    char Rest[150];
};
#pragma pack(pop)

QString benchCall(int i) { return QStringLiteral("DL%1X").arg(i, 6, 10, QLatin1Char('0')); }

BenchQso benchQso(int i)
{
    BenchQso r{};
    const QByteArray b = toCp1252(benchCall(i));
    r.CallLen = std::uint8_t(b.size());
    std::memcpy(r.Call, b.constData(), size_t(b.size()));
    r.Datum = 20240101 + i / 86400;
    r.Zeit = i % 86400;
    return r;
}

void benchZuordnen(char* buf, TSqliteFelder& f, bool inBuffer, TSqLiteDriver&)
{
    auto* r = reinterpret_cast<BenchQso*>(buf);
    if (inBuffer) {
        r->Nummer = f.getWert(QStringLiteral("Nummer")).toInt();
        return;
    }
    f.SetWert(QStringLiteral("Nummer"), QString::number(r->Nummer));
    f.SetWert(QStringLiteral("Call"), fromCp1252(r->Call, r->CallLen));
    f.SetWert(QStringLiteral("Datum"), QString::number(r->Datum));
    f.SetWert(QStringLiteral("Zeit"), QString::number(r->Zeit));
}

class BenchTab : public TdbBase {
public:
    BenchTab() : TdbBase(eTreiberSQLite) {}
    TdbTreiber* getDB() override { return TreiberLocal; }
    bool add(const BenchQso& r)
    {
        std::memcpy(TreiberLocal->SqLiteTreiber->getPRec(false), &r, sizeof r);
        return AddPrim(eDBAddStd, 0);
    }
};

struct BenchDb {
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/bench_sqlite_XXXXXX")};
    ToDatBase def;
    std::unique_ptr<BenchTab> tab;
    int zeilen = 0;

    explicit BenchDb(int n) : zeilen(n)
    {
        if (!oSQLiteDriverListe)
            oSQLiteDriverListe = new ToSQLiteDriverListe;
        tab = std::make_unique<BenchTab>();
        ToKeys keys;
        keys.add(20, true, QStringLiteral("Call,Datum,Zeit"));
        keys.add(6, false, QStringLiteral("Nummer AUTOKEY"));
        TdbTreiber* geteilt = nullptr;
        const QString name = QStringLiteral("XVLK%1").arg(n);
        def.initTreiber(eTreiberSQLite, geteilt, int(sizeof(BenchQso)), int(sizeof(BenchQso)), name,
                        dir.path() + QLatin1Char('/') + name, 2, nullptr, false, eTreiberTabUserContest,
                        eTreiberKonvertNo,
                        {QStringLiteral("Nummer:longint:KEY"), QStringLiteral("Call:string[12]:KEY"),
                         QStringLiteral("Datum:longint:KEY"), QStringLiteral("Zeit:longint:KEY"),
                         QStringLiteral("Rec:BLOB:")},
                        benchZuordnen, tab->TreiberLocal, nullptr, &keys, nullptr);
        tab->StartCache(true, true);
        for (int i = 0; i < n; ++i)
            tab->add(benchQso(i));
        tab->EndCache(true);
    }
    ~BenchDb()
    {
        tab.reset();
        oSQLiteDriverListe->SchliesseConnections(false, false);
    }
};

BenchDb& benchDb(int n)
{
    static std::unique_ptr<BenchDb> aktuell;
    if (!aktuell || aktuell->zeilen != n) {
        aktuell.reset();
        aktuell = std::make_unique<BenchDb>(n);
    }
    return *aktuell;
}

// One QSO saved as the log window does: add, change once more, commit.
void BM_SaveQso(benchmark::State& state)
{
    BenchDb& db = benchDb(int(state.range(0)));
    int i = db.zeilen + 1000000;
    for (auto _ : state) {
        db.tab->StartCache(true, true);
        BenchQso r = benchQso(i++);
        db.tab->add(r);
        r.Nummer = int(db.tab->getWorkRefNr());
        std::memcpy(db.tab->TreiberLocal->SqLiteTreiber->getPRec(false), &r, sizeof r);
        benchPruefe(db.tab->ChangePrim(eDBChangeFastChecked, 0), "ChangePrim");
        if (!db.tab->EndCache(true))
            state.SkipWithError("commit failed");
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FindByKey(benchmark::State& state)
{
    BenchDb& db = benchDb(int(state.range(0)));
    std::mt19937 rnd(7);
    std::uniform_int_distribution<int> vert(0, db.zeilen - 1);
    for (auto _ : state) {
        if (!db.tab->Finde(benchCall(vert(rnd)), 1, true, eDBLimit1))
            state.SkipWithError("not found");
        benchmark::DoNotOptimize(db.tab->getPRec(false));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_WalkForward(benchmark::State& state)
{
    BenchDb& db = benchDb(int(state.range(0)));
    std::int64_t rows = 0;
    for (auto _ : state) {
        int n = 0;
        for (bool ok = db.tab->Erste(1, eDBLimitCache); ok && n < 100000; ok = db.tab->Naechste(false, true)) {
            benchmark::DoNotOptimize(db.tab->getPRec(false));
            ++n;
        }
        rows += n;
    }
    state.SetItemsProcessed(rows);
}

void BM_WalkBackward(benchmark::State& state)
{
    BenchDb& db = benchDb(int(state.range(0)));
    std::int64_t rows = 0;
    for (auto _ : state) {
        int n = 0;
        for (bool ok = db.tab->Letzte(1, eDBLimit1); ok && n < 100000; ok = db.tab->Vorige()) {
            benchmark::DoNotOptimize(db.tab->getPRec(false));
            ++n;
        }
        rows += n;
    }
    state.SetItemsProcessed(rows);
}

} // namespace

BENCHMARK(BM_FindByKey)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_WalkForward)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkBackward)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveQso)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
