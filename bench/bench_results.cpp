// Speed of the QSO-list exports on a generated log of 100k QSOs: the ADIF
// file, CSV, CSV for VHF logs and the E-Log QSO list, each written whole
// through the results object as the set-up window's job does it (file
// dialog and messages answered without windows), with the bytes written,
// next to the floor they are measured against: the same rows read in the
// same order with bare sqlite3 calls (every column, as the table layer
// reads a row) and their record images written with fwrite.
#include "bench_start.h"
#include "bench_pruefe.h"
#include "contest/contest_globals.h"
#include "contest/tables/dbcontest.h"
#include "contestlog/contestlog_globals.h"
#include "core/globals.h"
#include "services/services_globals.h"
#include "services/screen/screenoop.h"
#include "logbook/logbook_globals.h"
#include "refdata/dbprefix.h"
#include "refdata/refdata_globals.h"
#include "results/allerout.h"
#include "results/edi.h"
#include "results/results_globals.h"
#include "settings/settings_globals.h"
#include "settings/setups.h"
#include "shell/shell_globals.h"
#include "storage/sqlite/sqlitedriver.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/storage_globals.h"
#include "storage/table/dbfkt.h"
#include "ui/controls/controls_globals.h"
#include "ui/controls/sysdialogs.h"
#include "ui/forms/forms_globals.h"
#include "ui/forms/hpform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace melvok {

namespace {

constexpr int kQSOs = 100000;

QString& benchResultsOrdner()
{
    static QString o;
    return o;
}

// The save dialog names the export file; no window opens.
class BenchResultsDialoge final : public ISysDialogAnbieter {
public:
    QString datei;
    bool Datei(const TDateiDialogAnfrage&, QString& name, int& index) override
    {
        name = datei;
        index = 0;
        return true;
    }
    bool Ordner(const QString&, const QString&, QString&) override { return false; }
    bool Schrift(QWidget*, QFont&, QColor&, bool) override { return false; }
    bool Farbe(QColor&) override { return false; }
    bool Drucker(QPrinter&) override { return false; }
};

// Every message answers Yes without a window.
class BenchResultsAntworten final : public TAntwortGeber {
public:
    std::optional<int> Antwort(const TDialogAnfrage&) override { return mrYes; }
};

struct BenchResultsLog {
    std::unique_ptr<TdbContest> kopf;
    std::unique_ptr<TdbContest> kopfZus;
    TContestRec rec{};
};

const char* const kBenchDXCC[] = {"DL", "OE", "HB", "F", "G", "I", "EA", "ON", "PA", "OZ", "SM", "LA", "OH",
                                  "SP", "OK", "OM", "HA", "YO", "LZ", "S5", "9A", "UR", "UA", "ES", "YL", "LY",
                                  "W", "VE", "JA", "VK", "ZL", "PY", "LU", "ZS", "4X", "EI", "GM", "GW", "CT",
                                  "SV"};

std::unique_ptr<BenchResultsLog>& benchResultsLogSlot()
{
    static std::unique_ptr<BenchResultsLog> l;
    return l;
}

BenchResultsLog& benchResultsLog()
{
    std::unique_ptr<BenchResultsLog>& slot = benchResultsLogSlot();
    if (slot)
        return *slot;
    slot = std::make_unique<BenchResultsLog>();
    BenchResultsLog& l = *slot;
    // The entities of the log, each with its ADIF number.
    TdbPrefix p(ePrefix, eTreiberSQLite);
    int nr = 200;
    for (const char* dxcc : kBenchDXCC) {
        p.Clear();
        p.SetPrefix(QString::fromLatin1(dxcc));
        p.SetDXCC(QString::fromLatin1(dxcc));
        p.SetADIFNr(++nr);
        benchPruefe(p.Add(eDBAddStd), "prefix");
    }
    l.kopf = std::make_unique<TdbContest>(eContestKopf, 0, eTreiberSQLite);
    l.kopf->Clear();
    l.kopf->neuRecContestKopf.typ = 'U';
    l.kopf->neuRecContestKopf.Call = QStringLiteral("QA1QRP");
    l.kopf->neuRecContestKopf.NutzeZus = 255;
    benchPruefe(l.kopf->Add(eDBAddStd), "header");
    const std::int32_t log = l.kopf->neuRecContestKopf.Nummer;
    l.kopfZus = std::make_unique<TdbContest>(eContestKopfZus, 0, eTreiberSQLite);
    l.kopfZus->Clear();
    TContestKopfZus z{};
    z.Nummer = log;
    z.datzusQSO[0] = kQSOs;
    z.datzusPunkte[0] = 2 * kQSOs;
    z.datzusMulti[0] = 500;
    z.datzuscmulti1[0] = 500;
    l.kopfZus->setRec(z);
    benchPruefe(l.kopfZus->Add(eDBAddStd), "supplement");

    TdbContest qso(l.kopf->GetQSOTyp(), log, eTreiberSQLite);
    const char baender[] = {'b', 'c', 'e', 'g', 'i'};
    const double freqs[] = {3.55, 7.02, 14.025, 21.03, 28.04};
    const char* const modi[] = {"CW", "SSB", "USB", "FT8"};
    benchPruefe(qso.StartCache(true, true), "batch");
    for (int i = 0; i < kQSOs; ++i) {
        qso.Clear();
        qso.setclDatum(154000 + i / 40000);
        qso.setclZeit((i * 2) % 86400);
        qso.setclCALL(QStringLiteral("Q%1X%2").arg(i % 9).arg(i / 9, 4, 36, QChar('A')).toUpper());
        qso.setclBandcode(baender[i % 5]);
        qso.setclfreq(freqs[i % 5]);
        qso.setclMode(QString::fromLatin1(modi[i % 4]));
        qso.setclRSTs(QStringLiteral("599%1").arg(i % 1000 + 1, 3, 10, QChar('0')));
        qso.setclRSTr(QStringLiteral("599%1").arg(i % 997 + 1, 3, 10, QChar('0')));
        qso.setclDOK(QStringLiteral("%1%2").arg(QChar('A' + i % 26)).arg(i % 60, 2, 10, QChar('0')), '\x01');
        qso.setclMulti(QStringLiteral("%1%2").arg(QChar('A' + i % 26)).arg(i % 60, 2, 10, QChar('0')));
        qso.setclLOC(QStringLiteral("JO%1%2AA").arg(i % 10).arg(i / 10 % 10));
        qso.setclDXCC(QString::fromLatin1(kBenchDXCC[i % std::size(kBenchDXCC)]));
        qso.setclPkt(std::uint16_t(1 + i % 3));
        qso.setclkm(i % 900);
        benchPruefe(qso.Add(eDBAddStd), "QSO");
    }
    benchPruefe(qso.EndCache(true), "commit");

    std::memset(static_cast<void*>(&l.rec), 0, sizeof l.rec);
    l.rec.Druckcaption = "Benchcontest";
    l.rec.Progname = "Melvok Bench";
    l.rec.cMultiName = "DOK";
    l.rec.MultiSet.set({eMultiDOK});
    l.rec.BandArray[1] = u'b';
    return l;
}

// One whole export of the job, up to its file put in place; the bytes of
// the file as a counter. With
// deckblatt the cover sheet comes first (the E-Log total file); an EDI
// export writes one file per band, whose bytes are summed.
void benchExport(benchmark::State& state, enumDruckContest job, const char* name, bool deckblatt = false)
{
    BenchResultsLog& l = benchResultsLog();
    BenchResultsDialoge dialoge;
    dialoge.datei = QDir(benchResultsOrdner()).filePath(QString::fromLatin1(name));
    installSysDialogAnbieter(&dialoge);
    BenchResultsAntworten antworten;
    installAntwortGeber(&antworten);
    // The written list opens in the notes editor at the end: closed at once.
    installModalRunner([](ThpForm&) { return int(mrCancel); });
    qint64 editorMs = 0;
    for (auto _ : state) {
        TAlleRout& ar = *oAlleRout;
        ar.englisch = true;
        benchPruefe(ar.InitDrucker(job), "InitDrucker");
        benchPruefe(ar.InitDatei(job, *l.kopf, l.rec, 0), "InitDatei");
        if (deckblatt)
            DruckeDeckblatt(l.rec, TZeitraumVonBis{}, *l.kopf, *l.kopfZus);
        const bool nichtGeschrieben = DruckeQSOListe(l.rec, TZeitraumVonBis{}, *l.kopf, *l.kopfZus, TUKWKopfWerte{},
                                                     false, 0);
        benchPruefe(!nichtGeschrieben, "list");
        ar.FertigMeldung();
        ar.Entferne_Drucker();
        // The file is in place; what follows is the notes editor that shows
        // the summary, list and contest files: it loads the whole file, and
        // its time is given apart (editor_ms), outside the export's.
        state.PauseTiming();
        QElapsedTimer uhr;
        uhr.start();
        ar.Entferne_Datei(l.rec);
        editorMs += uhr.elapsed();
        state.ResumeTiming();
    }
    installModalRunner({});
    installAntwortGeber(nullptr);
    installSysDialogAnbieter(nullptr);
    qint64 bytes = QFileInfo(dialoge.datei).size();
    if (job == eDruckContest_EDI) {
        const QFileInfo fi(dialoge.datei);
        for (const QFileInfo& f : QDir(fi.path()).entryInfoList({fi.completeBaseName() + QStringLiteral(" *")}))
            bytes += f.size();
    }
    state.counters["bytes"] = double(bytes);
    state.counters["editor_ms"] = state.iterations() ? double(editorMs) / double(state.iterations()) : 0.0;
}

void BM_ExportCabrillo(benchmark::State& state) { benchExport(state, eDruckContest_Cabrillo, "bench.cbr"); }
void BM_ExportSTF(benchmark::State& state) { benchExport(state, eDruckContest_STF, "bench.stf"); }
void BM_ExportEDI(benchmark::State& state)
{
    installUhfTeilnehmerDialog([](TUhfTeilnehmerWerte&) { return true; });
    benchExport(state, eDruckContest_EDI, "bench.edi");
    installUhfTeilnehmerDialog({});
}
void BM_ExportELogGesamt(benchmark::State& state) { benchExport(state, eDruckContest_EGesamt, "bench.txt", true); }

void BM_ExportADIF(benchmark::State& state) { benchExport(state, eDruckContest_ADIF, "bench.adi"); }
void BM_ExportCSV(benchmark::State& state) { benchExport(state, eDruckContest_CSV, "bench.csv"); }
void BM_ExportCSV_UKW(benchmark::State& state) { benchExport(state, eDruckContest_CSV_UKW, "bench_ukw.csv"); }
void BM_ExportELogListe(benchmark::State& state) { benchExport(state, eDruckContest_EListe, "bench.all"); }

// The floor: the same rows in the same order (the date and time key), all
// columns read, each record image written with fwrite and a line end.
void BM_BareReadWrite(benchmark::State& state)
{
    BenchResultsLog& l = benchResultsLog();
    TdbContest qso(l.kopf->GetQSOTyp(), l.kopf->neuRecContestKopf.Nummer, eTreiberSQLite);
    TSqLiteDriver* d = qso.getDB() ? qso.getDB()->SqLiteTreiber : nullptr;
    benchPruefe(d && d->connection(), "SQLite table");
    sqlite3* db = d->connection()->handle();
    const QByteArray lesen = "SELECT * FROM " + d->TabelleName.toUtf8() + " ORDER BY Datum, Zeit";
    sqlite3_stmt* sel = nullptr;
    benchPruefe(sqlite3_prepare_v2(db, lesen.constData(), -1, &sel, nullptr) == SQLITE_OK, "prepare SELECT");
    const int spalten = sqlite3_column_count(sel);
    const QByteArray pfad = QDir(benchResultsOrdner()).filePath(QStringLiteral("bench.bin")).toLocal8Bit();
    std::int64_t summe = 0;
    for (auto _ : state) {
        std::FILE* f = std::fopen(pfad.constData(), "wb");
        benchPruefe(f != nullptr, "fopen");
        benchPruefe(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK, "BEGIN");
        while (sqlite3_step(sel) == SQLITE_ROW) {
            for (int i = 0; i < spalten; ++i) {
                if (sqlite3_column_type(sel, i) == SQLITE_INTEGER)
                    summe += sqlite3_column_int64(sel, i);
                else if (sqlite3_column_type(sel, i) == SQLITE_BLOB)
                    std::fwrite(sqlite3_column_blob(sel, i), 1, std::size_t(sqlite3_column_bytes(sel, i)), f);
                else
                    summe += sqlite3_column_bytes(sel, i) + (sqlite3_column_text(sel, i) ? 1 : 0);
            }
            std::fwrite("\r\n", 1, 2, f);
        }
        sqlite3_reset(sel);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        std::fclose(f);
    }
    benchmark::DoNotOptimize(summe);
    sqlite3_finalize(sel);
    state.counters["bytes"] = double(QFileInfo(QString::fromLocal8Bit(pfad)).size());
}

// The export's two parts alone: the walk over the log through the table
// layer (every row read as a record), and the ADIF record of one QSO built
// 100k times.
void BM_WalkOnly(benchmark::State& state)
{
    BenchResultsLog& l = benchResultsLog();
    TdbContest qso(l.kopf->GetQSOTyp(), l.kopf->neuRecContestKopf.Nummer, eTreiberSQLite);
    for (auto _ : state) {
        int n = 0;
        for (bool da = qso.Erste(1, eDBLimitCache); da; da = qso.Naechste(false, true))
            n += qso.clPkt();
        benchmark::DoNotOptimize(n);
    }
}
void BM_RecordOnly(benchmark::State& state)
{
    BenchResultsLog& l = benchResultsLog();
    TdbContest qso(l.kopf->GetQSOTyp(), l.kopf->neuRecContestKopf.Nummer, eTreiberSQLite);
    qso.Erste(1, eDBLimitCache);
    for (auto _ : state) {
        qint64 n = 0;
        for (int i = 0; i < kQSOs; ++i)
            n += oAlleRout->Liste_GetZeile_ADIF(true, l.rec, *l.kopf, qso).size();
        benchmark::DoNotOptimize(n);
    }
}
// The line of one QSO of each contest format built 100k times, without the
// walk: what the format itself costs.
template <typename F>
void benchZeileOnly(benchmark::State& state, F zeile)
{
    BenchResultsLog& l = benchResultsLog();
    TdbContest qso(l.kopf->GetQSOTyp(), l.kopf->neuRecContestKopf.Nummer, eTreiberSQLite);
    qso.Erste(1, eDBLimitCache);
    oAlleRout->MaxCall = 10;
    for (auto _ : state) {
        qint64 n = 0;
        for (int i = 0; i < kQSOs; ++i)
            n += zeile(l, qso).size();
        benchmark::DoNotOptimize(n);
    }
}
void BM_CabrilloLineOnly(benchmark::State& state)
{
    benchZeileOnly(state, [](BenchResultsLog& l, TdbContest& q) {
        return oAlleRout->Liste_GetZeile_Cabrillo(l.rec, *l.kopf, q);
    });
}
void BM_STFLineOnly(benchmark::State& state)
{
    benchZeileOnly(state, [](BenchResultsLog& l, TdbContest& q) { return oAlleRout->Liste_GetZeile_STF(l.rec, *l.kopf, q); });
}
void BM_EDILineOnly(benchmark::State& state)
{
    benchZeileOnly(state, [](BenchResultsLog& l, TdbContest& q) {
        return oAlleRout->Liste_GetZeile_EDI(l.rec, *l.kopf, q, true);
    });
}
BENCHMARK(BM_CabrilloLineOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_STFLineOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EDILineOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WalkOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RecordOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

void benchResultsAufraeumen() { benchResultsLogSlot().reset(); }

BENCHMARK(BM_BareReadWrite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportADIF)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportCSV)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportCSV_UKW)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportELogListe)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportCabrillo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportSTF)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportEDI)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportELogGesamt)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace melvok

int main(int argc, char** argv)
{
    melvok::benchOffscreen();
    QApplication app(argc, argv);
    const melvok::BenchDatenOrdner dir;
    melvok::benchResultsOrdner() = dir.pfad();
    dir.alsArbeitsordner();
    melvok::installCoreGlobals();
    melvok::installServicesGlobals();
    melvok::installStorageGlobals();
    melvok::installSettingsGlobals();
    melvok::installRefdataGlobals();
    melvok::installLogbookGlobals();
    melvok::installContestGlobals();
    melvok::installFormsGlobals();
    melvok::installControlsGlobals();
    melvok::installShellGlobals();
    melvok::installContestlogGlobals();
    melvok::installResultsGlobals();
    melvok::createGlobals();
    dir.datenbankenOeffnen();
    melvok::oSetups->GlobCall_ = "QA1QRP";
    melvok::benchLaufen(argc, argv);
    melvok::benchResultsAufraeumen();
    QString offen;
    melvok::oDBFkt->Schliesse_Datenbanken(offen);
    melvok::freeGlobals();
    return 0;
}
