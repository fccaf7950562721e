// Speed of the legacy conversion: a record file of 100,000 QSO-sized
// records (".DAT" + ".IX", two keys) copied into its new SQLite table on
// first open, the legacy files then moved to XVOLD. Reported as records per
// second. Run: build/bench/bench_isamconvert
#include "bench_start.h"
#include "core/hooks.h"
#include "core/text/keystr.h"
#include "storage/recordfile/driver/ifdriver.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/table/datbase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

using namespace melvok;

namespace {

#pragma pack(push, 1)
// The engine gets this struct as raw bytes and its size as the record length, so the layout must
// stay packed: 4 + 1 + 12 + 4 + 4 + 4 + 120 = 149 bytes. Without packing, Nummer would move from
// offset 17 to 20.
struct BenchAltRec {
    std::int32_t Loesch;
    std::uint8_t CallLen;
    char Call[12];
    std::int32_t Nummer;
    std::int32_t Datum;
    std::int32_t Zeit;
    char Rest[120];
};
#pragma pack(pop)

// Key 1 is the call padded to 12 places and then the number, key 2 the number alone. The engine
// and the conversion both use this function, so its keys must agree with the lengths 17 and 5
// defined in benchAltErzeuge and keysIsam.
QByteArray benchAltKey(const char* p, std::uint16_t k)
{
    BenchAltRec r;
    std::memcpy(&r, p, sizeof r);
    if (k == 1)
        return QByteArray(r.Call, r.CallLen).leftJustified(12, ' ') + LongIntToKey(r.Nummer);
    return LongIntToKey(r.Nummer);
}

// Fills the new table's columns from a legacy record. With inBuffer set it returns at once and
// leaves both sides untouched; the benchmark afterwards only counts rows.
void benchAltZuordnen(char* buf, TSqliteFelder& f, bool inBuffer, TSqLiteDriver&)
{
    if (inBuffer)
        return;
    BenchAltRec r;
    std::memcpy(&r, buf, sizeof r);
    f.SetWert(QStringLiteral("Call"), QString::fromLatin1(r.Call, r.CallLen));
    f.SetWert(QStringLiteral("Nummer"), QString::number(r.Nummer));
    f.SetWert(QStringLiteral("Datum"), QString::number(r.Datum));
    f.SetWert(QStringLiteral("Zeit"), QString::number(r.Zeit));
}

// Writes the legacy files once; each run copies them back into place.
void benchAltErzeuge(const QString& base, int n)
{
    IFDriver d;
    d.InitEMS(nullptr, QStringLiteral("BENCHGEN"), base, false, false, false, true, sizeof(BenchAltRec), 2, nullptr,
              sizeof(BenchAltRec), benchAltKey, 0);
    d.IFDDefineKey(1, 17, false);
    d.IFDDefineKey(2, 5, false);
    for (int i = 0; i < n; ++i) {
        BenchAltRec r{};
        // Gives nine characters such as DL000000X, which fit the 12 of Call. The calls repeat from
        // record 99,991 on, so in 100,000 records nine calls occur twice and only the number in
        // key 1 keeps them apart.
        const QByteArray c = QStringLiteral("DL%1X").arg(i % 99991, 6, 10, QLatin1Char('0')).toLatin1();
        r.CallLen = std::uint8_t(c.size());
        std::memcpy(r.Call, c.constData(), size_t(c.size()));
        r.Nummer = i + 1;
        r.Datum = 20240101;
        r.Zeit = i % 86400;
        std::memcpy(d.WorkBuffer, &r, sizeof r);
        d.IFDAddRec();
    }
    // The benchmark copies the files after this, so the driver has to be finished with them first.
    d.Destroy();
}

// Describes the same two keys twice: keys names the columns for the SQLite table, keysIsam gives
// the key lengths of the legacy files. Both lists must keep the order of the key numbers in
// benchAltKey.
class BenchAltDef : public ToDatBase {
public:
    QStringList spalten{QStringLiteral("Call:string[12]:KEY"), QStringLiteral("Nummer:longint:KEY"),
                        QStringLiteral("Datum:longint:KEY"), QStringLiteral("Zeit:longint:KEY"),
                        QStringLiteral("Rec:BLOB:")};
    ToKeys keys, keysIsam;
    BenchAltDef()
    {
        keys.add(20, false, QStringLiteral("Call,Nummer"));
        keys.add(6, false, QStringLiteral("Nummer"));
        keysIsam.add(17, false, QString());
        keysIsam.add(5, false, QString());
    }
};

void BM_KonvertiereAltdatei(benchmark::State& state)
{
    const int n = int(state.range(0));
    QTemporaryDir dir;
    const QString quelle = dir.path() + QStringLiteral("/quelle/");
    QDir().mkpath(quelle);
    setIsamPathPrefix(QString());
    if (!IFDEngineStarted())
        IFDEngineStart(2, 160, 32);
    // Questions are answered yes without a prompt, so no run waits for input.
    SetDefaultYesNoRequest([](const QString&, IFDUserMsgType) { return true; });
    benchAltErzeuge(quelle + QStringLiteral("XVBENCH"), n);
    if (!oSQLiteDriverListe)
        oSQLiteDriverListe = new ToSQLiteDriverListe;
    int lauf = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A conversion moves the legacy files away, so each run gets its own folder (lauf0, lauf1,
        // lauf2) with fresh copies.
        const QString ordner = dir.path() + QStringLiteral("/lauf%1/").arg(lauf++);
        QDir().mkpath(ordner);
        QFile::copy(quelle + QStringLiteral("XVBENCH.DAT"), ordner + QStringLiteral("XVBENCH.DAT"));
        QFile::copy(quelle + QStringLiteral("XVBENCH.IX"), ordner + QStringLiteral("XVBENCH.IX"));
        BenchAltDef def;
        TdbTreiber* local = nullptr;
        TdbTreiber* geteilt = nullptr;
        state.ResumeTiming();
        // The only timed call: it opens the SQLite table and converts the legacy files lying
        // beside it.
        def.initTreiber(eTreiberSQLite, geteilt, sizeof(BenchAltRec), sizeof(BenchAltRec), QStringLiteral("XVBENCH"),
                        ordner + QStringLiteral("XVBENCH"), 2, benchAltKey, false, eTreiberTabUserContest,
                        eTreiberKonvertAutokey, def.spalten, benchAltZuordnen, local, nullptr, &def.keys,
                        &def.keysIsam);
        state.PauseTiming();
        // A run counts only if it reports a conversion and the table holds all n rows, so a
        // partial copy cannot pass as a fast one. The null test must come first.
        if (!local || local->wurdekonvertiert != 1
            || local->SqLiteTreiber->zaehle({}, QStringLiteral("*")) != n)
            state.SkipWithError("conversion incomplete");
        // The order matters: the drivers are closed before they are deleted, and the connections
        // go last, so the next run opens its own.
        def.SchliesseTreiber(eTreiberSQLite, geteilt, local, true);
        delete local;
        delete geteilt;
        oSQLiteDriverListe->SchliesseConnections(false, false);
        state.ResumeTiming();
    }
    state.counters["records/s"] = benchmark::Counter(double(n) * double(state.iterations()), benchmark::Counter::kIsRate);
    delete oSQLiteDriverListe;
    // The null lets a repeated call of this benchmark build a new list, since the setup above
    // tests the pointer.
    oSQLiteDriverListe = nullptr;
    IFDSetForceStop(true);
    QString offen;
    IFDEngineStop(offen);
}
BENCHMARK(BM_KonvertiereAltdatei)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    melvok::benchLaufen(argc, argv);
    return 0;
}
