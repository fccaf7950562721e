// Speed of the table layer on SQLite with a QSO-like table at 1k, 10k and
// 100k rows: saving one QSO (add + commit), finding by key, walking the
// whole key order forwards and backwards and changing one row inside a
// batch; next to them the floors they are measured against, the same work
// done with bare sqlite3 calls on the same table and connection (a walk of
// the key order reading every column, an UPDATE of the record image by row
// id inside one transaction). Run: build/bench/bench_sqlite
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
#include <algorithm>
#include <random>
#include <sqlite3.h>
#include <vector>

using namespace melvok;

namespace {

#pragma pack(push, 1)
// Packed to 175 bytes (4 + 1 + 12 + 4 + 4 + 150) with no padding, because the whole struct is
// copied byte for byte as the record image and its size is handed to the driver as the record
// length. Call is not zero-terminated; CallLen says how much of it counts.
struct BenchQso {
    std::int32_t Nummer;
    std::uint8_t CallLen;
    char Call[12];
    std::int32_t Datum;
    std::int32_t Zeit;
    char Rest[150];
};
#pragma pack(pop)

// Six digits with leading zeros, so 42 gives DL000042X and text order equals number order below
// one million. Larger numbers simply get longer: 1001000 gives DL1001000X.
QString benchCall(int i) { return QStringLiteral("DL%1X").arg(i, 6, 10, QLatin1Char('0')); }

// Nummer stays 0 here, since the table assigns it on adding. The time runs in seconds and carries
// into the date: 100000 gives Datum 20240102 and Zeit 13600.
BenchQso benchQso(int i)
{
    BenchQso r{};
    const QByteArray b = toCp1252(benchCall(i));
    r.CallLen = std::uint8_t(b.size());
    // The copy has no bound of its own: Call holds 12 bytes, so i may have at most nine digits.
    std::memcpy(r.Call, b.constData(), size_t(b.size()));
    r.Datum = 20240101 + i / 86400;
    r.Zeit = i % 86400;
    return r;
}

// Carries values between the record image and the table's columns, one direction per call. Towards
// the record only Nummer is taken over; towards the columns the four key fields are written. Rest
// has no column and lives in the Rec image alone, so changing it leaves the columns as they were.
// The names must match the field list given to initTreiber.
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
    // Overwrites the whole work record before adding, so nothing of the previous row survives in
    // it, its Nummer included.
    bool add(const BenchQso& r)
    {
        std::memcpy(TreiberLocal->SqLiteTreiber->getPRec(false), &r, sizeof r);
        return AddPrim(eDBAddStd, 0);
    }
};

// Member order matters: dir is declared first and therefore destroyed last, after the table and
// the definition that use files in it.
struct BenchDb {
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/bench_sqlite_XXXXXX")};
    ToDatBase def;
    std::unique_ptr<BenchTab> tab;
    int zeilen = 0;

    explicit BenchDb(int n) : zeilen(n)
    {
        // The driver list is global and shared by successive databases, so it is made once and
        // outlives each BenchDb.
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
        // All rows go in as one batch; a commit for each row would make building the 100k table
        // far slower.
        tab->StartCache(true, true);
        for (int i = 0; i < n; ++i)
            tab->add(benchQso(i));
        tab->EndCache(true);
    }
    ~BenchDb()
    {
        // The table goes before the connections it works on, and both before the folder is
        // removed.
        tab.reset();
        oSQLiteDriverListe->SchliesseConnections(false, false);
    }
};

// Keeps one database at a time and rebuilds it when another size is asked for. Callers fetch it
// before their timed loop, so building is not measured. The comparison uses the built size: rows
// added later by BM_SaveQso do not trigger a rebuild.
BenchDb& benchDb(int n)
{
    static std::unique_ptr<BenchDb> aktuell;
    if (!aktuell || aktuell->zeilen != n) {
        // Without this reset the new database would be built first and the old one destroyed
        // during the assignment, whose destructor works on the connections of the shared driver
        // list.
        aktuell.reset();
        aktuell = std::make_unique<BenchDb>(n);
    }
    return *aktuell;
}

// One QSO saved as the log window does: add, change once more, commit.
void BM_SaveQso(benchmark::State& state)
{
    BenchDb& db = benchDb(int(state.range(0)));
    // Starts a million above the built rows, so the new calls cannot meet those of the initial
    // fill.
    int i = db.zeilen + 1000000;
    for (auto _ : state) {
        db.tab->StartCache(true, true);
        BenchQso r = benchQso(i++);
        db.tab->add(r);
        // The copy below replaces the complete record, so the number just assigned must be put
        // into r first; otherwise the change would carry Nummer 0.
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
    // A fixed seed gives each run the same sequence of look-ups, and the range holds only numbers
    // that were filled in.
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
        // The cap equals the largest table built, so it cuts no walk short but ends one that would
        // never stop.
        for (bool ok = db.tab->Erste(1, eDBLimitCache); ok && n < 100000; ok = db.tab->Naechste(false, true)) {
            benchmark::DoNotOptimize(db.tab->getPRec(false));
            ++n;
        }
        rows += n;
    }
    // Counts rows, not walks, so the rate is comparable across table sizes and with BM_BareWalk.
    state.SetItemsProcessed(rows);
}

void BM_WalkBackward(benchmark::State& state)
{
    BenchDb& db = benchDb(int(state.range(0)));
    std::int64_t rows = 0;
    for (auto _ : state) {
        int n = 0;
        // This walk starts with eDBLimit1 where the forward one uses eDBLimitCache, so their times
        // differ by more than direction.
        for (bool ok = db.tab->Letzte(1, eDBLimit1); ok && n < 100000; ok = db.tab->Vorige()) {
            benchmark::DoNotOptimize(db.tab->getPRec(false));
            ++n;
        }
        rows += n;
    }
    state.SetItemsProcessed(rows);
}

// The handle stays the driver's; the benchmarks borrow it and must not close it.
sqlite3* benchHandle(BenchDb& db) { return db.tab->TreiberLocal->SqLiteTreiber->connection()->handle(); }

QByteArray benchTabelle(BenchDb& db) { return db.tab->TreiberLocal->SqLiteTreiber->TabelleName.toUtf8(); }

// The floor of BM_WalkForward: the key order read with one prepared SELECT,
// every column taken as a program fills its record from it.
void BM_BareWalk(benchmark::State& state)
{
    BenchDb& db = benchDb(int(state.range(0)));
    sqlite3* h = benchHandle(db);
    // The row id as last sort term gives rows with equal call, date and time a definite order.
    const QByteArray sql = "SELECT * FROM " + benchTabelle(db) + " ORDER BY Call,Datum,Zeit,hrowID";
    sqlite3_stmt* st = nullptr;
    benchPruefe(sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) == SQLITE_OK, "prepare");
    const int spalten = sqlite3_column_count(st);
    std::int64_t rows = 0;
    for (auto _ : state) {
        BenchQso r{};
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < spalten; ++i) {
                // Only the reading cost counts here: every integer column lands in Nummer and the
                // blob overwrites the whole struct, so r is no faithful record afterwards. Both
                // copies are limited to the size of their target.
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_INTEGER:
                    r.Nummer = int(sqlite3_column_int64(st, i));
                    break;
                case SQLITE_BLOB:
                    std::memcpy(&r, sqlite3_column_blob(st, i),
                                std::min(sizeof r, size_t(sqlite3_column_bytes(st, i))));
                    break;
                default:
                    r.CallLen = std::uint8_t(sqlite3_column_bytes(st, i));
                    std::memcpy(r.Call, sqlite3_column_text(st, i), std::min<size_t>(r.CallLen, sizeof r.Call));
                    break;
                }
            }
            benchmark::DoNotOptimize(r);
            ++rows;
        }
        // Rewinds the statement for the next pass and ends its read.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    state.SetItemsProcessed(rows);
}

// One row changed inside a batch: the record image differs, its columns
// do not (a QSO whose points or remarks changed).
void BM_ChangeInBatch(benchmark::State& state)
{
    BenchDb& db = benchDb(int(state.range(0)));
    benchPruefe(db.tab->Finde(benchCall(db.zeilen / 2), 1, true, eDBLimit1), "Finde");
    BenchQso r{};
    std::memcpy(&r, db.tab->getPRec(false), sizeof r);
    // Batch start and commit lie outside the timed loop, leaving only the change itself measured.
    benchPruefe(db.tab->StartCache(true, true), "StartCache");
    // The work record stays where it is: the caller fills it and stores it.
    char* work = db.tab->TreiberLocal->SqLiteTreiber->getPRec(false);
    int n = 0;
    for (auto _ : state) {
        // Varies one byte so that successive passes store different images; the value wraps after
        // 256 passes.
        r.Rest[0] = char(++n);
        std::memcpy(work, &r, sizeof r);
        benchPruefe(db.tab->ChangePrim(eDBChangeStd, 0), "ChangePrim");
    }
    benchPruefe(db.tab->EndCache(true), "EndCache");
    state.SetItemsProcessed(state.iterations());
}

// The floor of BM_ChangeInBatch: a prepared UPDATE of the record image by
// row id inside one transaction.
void BM_BareUpdate(benchmark::State& state)
{
    BenchDb& db = benchDb(int(state.range(0)));
    benchPruefe(db.tab->Finde(benchCall(db.zeilen / 2), 1, true, eDBLimit1), "Finde");
    const qint64 id = db.tab->getWorkRefNr();
    BenchQso r{};
    std::memcpy(&r, db.tab->getPRec(false), sizeof r);
    sqlite3* h = benchHandle(db);
    const QByteArray sql = "UPDATE " + benchTabelle(db) + " SET Rec=? WHERE hrowID=?";
    sqlite3_stmt* st = nullptr;
    benchPruefe(sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) == SQLITE_OK, "prepare");
    // Takes the write lock now rather than in the first timed UPDATE. It fails if a transaction is
    // already open on this connection.
    benchPruefe(sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK, "BEGIN");
    int n = 0;
    for (auto _ : state) {
        r.Rest[0] = char(++n);
        sqlite3_bind_blob(st, 1, &r, int(sizeof r), SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 2, id);
        // An UPDATE that matches no row also ends with SQLITE_DONE, so the change count is what
        // proves the row was hit.
        benchPruefe(sqlite3_step(st) == SQLITE_DONE && sqlite3_changes(h) == 1, "UPDATE");
        // Needed before the next binding, which SQLite refuses on a statement that has been
        // stepped and not reset.
        sqlite3_reset(st);
    }
    benchPruefe(sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK, "COMMIT");
    sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_FindByKey)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_WalkForward)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWalk)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkBackward)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// Registered after the walks because it enlarges its table. A benchmark of the same size placed
// directly behind it would run on the grown table; here 1000 follows 100000, which forces a
// rebuild.
BENCHMARK(BM_SaveQso)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChangeInBatch)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareUpdate)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
