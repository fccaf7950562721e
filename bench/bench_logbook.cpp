// Speed of the logbook field access: reading and writing the first and the
// last field of a 40-field QSO whose block is nearly full, the native
// mapping of one QSO of a layout-9 project with 36 keys, the record-file
// key builder on that QSO, the conversion of legacy and label logbooks of
// 100,000 records written by the record-file engine, the searches by
// call, date and time in logbooks of 1,000 to 100,000 QSOs, and the rewrite
// of every record of a logbook (records per second and the statements
// prepared for it, which must not grow with the table).

#include "core/globals.h"
#include "services/services_globals.h"
#include "core/dates/hpdates.h"
#include "logbook/datqso.h"
#include "logbook/dbqso.h"
#include "logbook/lbfeld.h"
#include "logbook/lbfeldalt.h"
#include "logbook/qsokeys.h"
#include "logbook/logbook_globals.h"
#include "logbook/qsokatalog.h"
#include "logbook/qsozuordnen.h"
#include "refdata/refdata_globals.h"
#include "settings/project.h"
#include "settings/projecte.h"
#include "settings/settings_globals.h"
#include "settings/setups.h"
#include "storage/recordfile/driver/ifdriver.h"
#include "storage/storage_globals.h"

#include <QDir>
#include <QFile>

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sqlite3.h>

#include <atomic>

#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <vector>

// Every statement the program prepares passes here on its way to SQLite,
// so the benchmark can count them.
std::atomic<long> gPrepares{0};

// A definition in the program itself is found before the one in the shared SQLite library, so the
// library's callers land here. RTLD_NEXT then finds the real function behind it. This needs SQLite
// to be linked dynamically, and the signature must stay that of sqlite3.h. Only calls of this
// variant are counted.
extern "C" int sqlite3_prepare_v3(sqlite3* db, const char* zSql, int nByte, unsigned int prepFlags,
                                  sqlite3_stmt** ppStmt, const char** pzTail)
{
    using Fn = int (*)(sqlite3*, const char*, int, unsigned int, sqlite3_stmt**, const char**);
    // Looked up once, on the first call. If nothing is found the pointer stays null and each
    // prepare returns SQLITE_ERROR instead of crashing.
    static const Fn echt = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "sqlite3_prepare_v3"));
    ++gPrepares;
    return echt ? echt(db, zSql, nByte, prepFlags, ppStmt, pzTail) : SQLITE_ERROR;
}

namespace {

using namespace melvok;

// The environment shared by all benchmarks here: the global objects, a temporary data folder, one
// stored project, a filled QSO record and the column list for the mapping. The constructor does it
// in that order because each step uses the one before.
struct BenchLogbuch {
    BenchLogbuch()
    {
        installCoreGlobals();
        installServicesGlobals();
        installStorageGlobals();
        installSettingsGlobals();
        installRefdataGlobals();
        installLogbookGlobals();
        // Comes after all the install calls; oSetups and oProjecte are used only below this line.
        createGlobals();
        ToSetupDirs d;
        // Every program directory points to the temporary folder, so the run leaves the user's own
        // data alone.
        for (auto& s : d.Dir)
            s = dir.path() + QLatin1Char('/');
        oSetups->setDirs(d);
        auto neu = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        neu->Clear();
        neu->setName(QStringLiteral("Bench"));
        TLLogbuch l = neu->getLL_();
        l.DateiTyp = 9;
        l.Logbuchprogramm = "ORVALIS6";
        neu->setLL(l);
        TLBFelderXV3_100 t = oProjecte->XV3LBFelder;
        // Fields in use without a key length get 4; a length already set stays.
        for (int i = 1; i <= 55; ++i)
            if (t[i].Wert != 0 && t[i].keylen == 0)
                t[i].keylen = 4;
        neu->setLBFelder(t);
        // Nothing here can run without the project, so a failure ends the program at once.
        if (!neu->Add(QStringLiteral("bench")))
            qFatal("the benchmark project could not be stored");
        p = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        // The project is read back by its number into a fresh object, so the benchmarks work on it
        // as stored and not on the object that was filled.
        p->FindeNr(neu->autore());

        // 40 fields of the project, 7,990 bytes in all.
        std::memset(&rec, 0, sizeof rec);
        // Collects the first 40 field numbers in use. 0 is an empty place, and 1, 2 and 44 are
        // left out, the numbers BenchQSOs fills with date, call and time.
        for (int i = 1; i <= 100 && int(spalten.size()) < 40; ++i) {
            const int g = (*p->getLBFelderP(true))[i].Wert;
            if (g != 0 && g != 1 && g != 44 && g != 2)
                spalten.push_back(g);
        }
        // Number 2 was left out above, so putting it in front cannot create a duplicate. It makes
        // the call the first field written to the block.
        spalten.front() = 2;
        // 39 values of 198 characters and a last one of 188 make 7,910 characters of text. The
        // letters run from a to z and start again, so neighbouring fields differ.
        for (size_t i = 0; i < spalten.size(); ++i)
            SetQSOStrPrim(p.get(), rec, spalten[i], nullptr, eLbLog,
                          QString(i + 1 == spalten.size() ? 188 : 198, QLatin1Char('a' + char(i % 26))));
        // The row id stands before the project's columns and the record size after them; the
        // columns between come from the project, each text split into name, type and key.
        felder.add(QStringLiteral("hrowID"), QStringLiteral("INTEGER"), QString());
        for (const QString& s : LogbuchSpalten(p.get(), eLbKindLog)) {
            QString n, typ, k;
            zerlegeSpaltenText(s, n, typ, k);
            felder.add(n, sqlSpaltenTyp(typ), k);
        }
        felder.add(QStringLiteral("RecSize"), QStringLiteral("INTEGER"), QString());
    }

    // Declared before the project so that it is destroyed after it: the folder goes only when the
    // project object is gone.
    QTemporaryDir dir;
    std::unique_ptr<TdbProject> p;
    TLogbuchQy rec;
    std::vector<int> spalten;
    TSqliteFelder felder;
};

// Built by the first benchmark that needs it and then shared, so a benchmark that changes the
// record must work on a copy.
BenchLogbuch& bench()
{
    static BenchLogbuch b;
    return b;
}

void BM_GetQSOStrGlob(benchmark::State& state)
{
    BenchLogbuch& b = bench();
    // Argument 0 takes the first field of the block, 1 the last; comparing the two shows what the
    // position costs.
    const int spalte = state.range(0) == 0 ? b.spalten.front() : b.spalten.back();
    for (auto _ : state)
        benchmark::DoNotOptimize(GetQSOStrGlob(b.p.get(), nullptr, spalte, &b.rec, eLbLog));
    state.counters["used"] = b.rec.LBLaenge;
}
BENCHMARK(BM_GetQSOStrGlob)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SetQSOStrPrim(benchmark::State& state)
{
    BenchLogbuch& b = bench();
    const int spalte = state.range(0) == 0 ? b.spalten.front() : b.spalten.back();
    // Two texts of different length take turns, so no write finds its own value already stored.
    const QString v[2] = {QString(190, QLatin1Char('x')), QString(188, QLatin1Char('y'))};
    // A copy, because the other benchmarks read the shared record.
    TLogbuchQy r = b.rec;
    int i = 0;
    for (auto _ : state) {
        SetQSOStrPrim(b.p.get(), r, spalte, nullptr, eLbLog, v[i++ & 1]);
        benchmark::DoNotOptimize(r.LBLaenge);
    }
    state.counters["used"] = r.LBLaenge;
}
BENCHMARK(BM_SetQSOStrPrim)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_NativeMapping(benchmark::State& state)
{
    BenchLogbuch& b = bench();
    ToKeys k;
    // The keys are built once, only for the counter; the loop times the mapping of the columns.
    LogbuchSchluessel(b.p.get(), b.p->getLL_(), 36, k, eLbKindLog, true, false);
    for (auto _ : state)
        LogbuchFelderZuordnenPrim(b.p.get(), reinterpret_cast<char*>(&b.rec), b.felder, false, eLbLog);
    state.counters["keys"] = k.MaxIndex;
    state.counters["columns"] = b.felder.count();
}
BENCHMARK(BM_NativeMapping)->Unit(benchmark::kMicrosecond);

// A logbook of n QSOs: call i on day i / 200, 7 minutes apart.
struct BenchQSOs {
    // Needs bench() first for the global objects and folders. It stores a project of its own,
    // named after the size, and adds the QSOs between StartCache and EndCache. Failures only clear
    // ok, which the benchmarks test before they measure.
    explicit BenchQSOs(int anzahl) : n(anzahl)
    {
        bench();
        auto neu = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        neu->Clear();
        neu->setName(QStringLiteral("Suche%1").arg(n));
        TLLogbuch l = neu->getLL_();
        l.DateiTyp = 9;
        l.Logbuchprogramm = "ORVALIS6";
        neu->setLL(l);
        neu->setLBFelder(oProjecte->XV3LBFelder);
        if (!neu->Add(QStringLiteral("bench")))
            ok = false;
        p = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        p->FindeNr(neu->autore());
        t = std::make_unique<TdbQSO>(p.get(), eQSOLXV3, eDBFlushNein, QString(), eTreiberSQLite, false);
        if (!t->StartCache(false, true))
            ok = false;
        for (int i = 0; i < n; ++i) {
            // Emptied for each QSO, so nothing of the one before is carried over.
            t->Clear();
            SetQSOStrPrim(p.get(), t.get(), 1, nullptr, eLbLog, datum(i));
            SetQSOStrPrim(p.get(), t.get(), 2, nullptr, eLbLog, call(i));
            SetQSOStrPrim(p.get(), t.get(), 44, nullptr, eLbLog, zeit(i, 0));
            SetQSOStrPrim(p.get(), t.get(), 16, nullptr, eLbLog, QStringLiteral("SSB"));
            // This frequency lies in the 20m band, which the search by mode and band asks for
            // later.
            SetQSOStrPrim(p.get(), t.get(), 18, nullptr, eLbLog, QStringLiteral("14.200"));
            if (!t->Add(eDBAddFast))
                ok = false;
        }
        if (!t->EndCache(true))
            ok = false;
    }
    static QString call(int i) { return QStringLiteral("DL%1X").arg(i); }
    // 200 QSOs share a day: numbers 0 to 199 fall on 01.01.2020 and 200 to 399 on 02.01.2020.
    static QString datum(int i)
    {
        return ToDates::DateToDateString(ToDates::DateStringToDate(QStringLiteral("01.01.2020"),
                                                                   QStringLiteral("dd.mm.yyyy")) + i / 200,
                                         QStringLiteral("dd.mm.yyyy"));
    }
    static QString zeit(int i, int plus)
    {
        // The last QSO of a day is at 199 * 7 = 1393 minutes, 23:13, so stored times do not wrap.
        // The remainder matters only with plus: QSO 199 and 47 minutes give 00:00, still with the
        // old date.
        const int m = ((i % 200) * 7 + plus) % 1440;
        return QStringLiteral("%1:%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
    }
    int n;
    bool ok = true;
    std::unique_ptr<TdbProject> p;
    std::unique_ptr<TdbQSO> t;
};

// Each size is filled once, on first request. The searches and the rewrite of 100,000 QSOs
// therefore work on the same logbook.
BenchQSOs& qsos(int n)
{
    static std::map<int, std::unique_ptr<BenchQSOs>> alle;
    auto& b = alle[n];
    if (!b)
        b = std::make_unique<BenchQSOs>(n);
    return *b;
}

void BM_FindeCallDatumUTC(benchmark::State& state)
{
    BenchQSOs& b = qsos(int(state.range(0)));
    if (!b.ok)
        state.SkipWithError("the logbook could not be filled");
    // The fixed seed gives the same sequence of QSOs in each run, which keeps the figures
    // comparable.
    std::mt19937 zufall(7);
    int gefunden = 0;
    for (auto _ : state) {
        const int i = int(zufall() % unsigned(b.n));
        gefunden += b.t->FindeCallDatumUTC(BenchQSOs::call(i), BenchQSOs::datum(i), BenchQSOs::zeit(i, 0));
    }
    // Each search asks for a stored QSO and adds one when it finds it, so any miss shows as a
    // difference here.
    if (gefunden != state.iterations())
        state.SkipWithError("a stored QSO was not found");
    state.counters["qsos"] = b.n;
}
BENCHMARK(BM_FindeCallDatumUTC)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_SearchCallDatumUTCminuteModeBand(benchmark::State& state)
{
    BenchQSOs& b = qsos(int(state.range(0)));
    if (!b.ok)
        state.SkipWithError("the logbook could not be filled");
    std::mt19937 zufall(9);
    int gefunden = 0;
    for (auto _ : state) {
        // The following QSO is only four minutes from the time asked for, also within the five
        // allowed, so it is the call that tells the two apart.
        const int i = int(zufall() % unsigned(b.n));
        // Three minutes off: the exact pass misses, the pass of +-5 finds it.
        gefunden += b.t->SearchCallDatumUTCminuteModeBand(BenchQSOs::call(i), BenchQSOs::datum(i),
                                                          BenchQSOs::zeit(i, 3), QStringLiteral("SSB"),
                                                          QStringLiteral("20m"), eDBLimit1, 5);
    }
    if (gefunden != state.iterations())
        state.SkipWithError("a stored QSO was not found");
    state.counters["qsos"] = b.n;
}
BENCHMARK(BM_SearchCallDatumUTCminuteModeBand)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_PostNeueFelder(benchmark::State& state)
{
    BenchQSOs& b = qsos(int(state.range(0)));
    if (!b.ok)
        state.SkipWithError("the logbook could not be filled");
    long prepares = 0;
    // -1 means no run yet, since 0 is a possible number of statements.
    long ersterLauf = -1;
    for (auto _ : state) {
        // The difference of the counter before and after gives the statements of this run alone,
        // without those of the filling.
        const long vorher = gPrepares.load();
        if (!b.t->PostNeueFelder())
            state.SkipWithError("the rewrite failed");
        const long diese = gPrepares.load() - vorher;
        if (ersterLauf < 0)
            ersterLauf = diese;
        prepares += diese;
    }
    state.SetItemsProcessed(state.iterations() * b.n);
    state.counters["qsos"] = b.n;
    state.counters["records/s"] = benchmark::Counter(double(state.iterations()) * b.n, benchmark::Counter::kIsRate);
    state.counters["prepares_first_run"] = double(ersterLauf);
    // The mean over the runs. Beside the first run's count it shows whether later runs reuse
    // statements: 10 in the first of two runs and 0 in the second would give 5 here.
    state.counters["prepares/run"] = double(prepares) / double(state.iterations());
}
BENCHMARK(BM_PostNeueFelder)->Arg(20000)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);

// The record-file key builder as the engine calls it: every key of the
// layout-9 QSO (1 to 36), the project lent as during a conversion.
void BM_LogbuchKey(benchmark::State& state)
{
    BenchLogbuch& b = bench();
    const FuncBuildKey k = LogbuchKey(eLbLog);
    // The key function receives only the record and the key number, so it has to find the project
    // through this global. It is set back to null after the loop because the pointer is only lent.
    oProjecte->IsamProject = b.p.get();
    const char* rec = reinterpret_cast<const char*>(&b.rec);
    std::size_t bytes = 0;
    for (auto _ : state)
        for (std::uint16_t n = 1; n <= 36; ++n)
            bytes += std::size_t(k(rec, n).size());
    oProjecte->IsamProject = nullptr;
    // Using the sum of the lengths keeps the key calls from being optimised away.
    benchmark::DoNotOptimize(bytes);
    state.counters["keys/s"] = benchmark::Counter(double(state.iterations()) * 36, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LogbuchKey)->Unit(benchmark::kMicrosecond);

// Legacy files of n records, written once by the record-file engine and
// copied into place under a fresh name for every conversion.
struct BenchAltdateien {
    // Writes the template files through the record-file engine: label records with three texts, or
    // QSO records filled as a struct. Any early return leaves ok false, and BM_Konvertierung then
    // reports an error instead of measuring.
    explicit BenchAltdateien(int anzahl, bool label) : n(anzahl), etikett(label)
    {
        BenchLogbuch& b = bench();
        (void)b;
        setIsamPathPrefix(QString());
        if (!IFDEngineStarted() && !IFDEngineStart(2, 160, 32))
            return;
        SetDefaultYesNoRequest([](const QString&, IFDUserMsgType) { return true; });
        auto p = projekt(QStringLiteral("ALTVORLAGE"));
        {
            // The block ends the life of q before the files are closed below and later copied.
            TdbQSO q(p.get(), etikett ? eQSOLXV3 : eQSOLA2000, eDBFlushNein, QString(), eTreiberIsam, true);
            if (!q.getDB())
                return;
            for (int i = 0; i < n; ++i) {
                q.Clear();
                if (etikett) {
                    (void)q.Logbuch_SetQSOStr(1, QStringLiteral("Name %1").arg(i));
                    (void)q.Logbuch_SetQSOStr(2, QStringLiteral("Ort %1").arg(i));
                    (void)q.Logbuch_SetQSOStr(3, QStringLiteral("Strasse %1").arg(i));
                } else {
                    TLogBuchA2000 a{};
                    a.amCall = QStringLiteral("DL%1ABC").arg(i % 10);
                    // 50 QSOs share a day and are 60 units apart: record 149 gets day 700002 and
                    // time 2940. Only ten different calls occur, so the keys hold many equal ones.
                    a.amDatum = 700000 + i / 50;
                    a.amUTCf = (i % 50) * 60;
                    SchreibeReal48(a.amFreq1_r48, 14.074);
                    a.amMode = "CW";
                    a.amDXCC = "DL";
                    q.setRec(a);
                }
                if (!q.Add(eDBAddFast, false))
                    return;
            }
        }
        TdbTreiber* lokal = nullptr;
        // The files must be closed before legeAn copies them, or the copies could lack what is not
        // yet written.
        oDatQSO->Close(p.get(), qsoSet(etikett ? eQSOLXV3 : eQSOLA2000), true, lokal, eTreiberIsam, false);
        vorlage = basis(p.get());
        ok = QFile::exists(vorlage + QStringLiteral(".DAT"));
    }
    // Stores a project of the legacy kind and returns it as read back from the table. Each
    // conversion needs a new one, because the name or number of the project decides which files
    // belong to it.
    std::unique_ptr<TdbProject> projekt(const QString& importName)
    {
        auto neu = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        neu->Clear();
        neu->setName(importName);
        TLLogbuch l = neu->getLL_();
        l.DateiTyp = etikett ? 6 : 5;
        l.Logbuchprogramm = etikett ? "FREMD" : "ORVALIS";
        l.ImportDatei = importName;
        // Three fields of 20 characters; the longest text written, "Strasse 99999", has 13.
        for (int i = 0; i < 3; ++i) {
            l.DBBlock[i].s = QStringLiteral("F%1").arg(i + 1);
            l.DBBlock[i].anz = 20;
        }
        l.DatumNr = 1;
        l.RufZNr = 2;
        l.DXCCNr = 3;
        neu->setLL(l);
        auto p = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        if (!neu->Add(QStringLiteral("bench")) || !p->FindeNr(neu->autore()))
            return neu; // the caller's file copy or conversion then reports it
        return p;
    }
    // The legacy file's path without extension.
    QString basis(TdbProject* p) const
    {
        // QSO files carry the import name, such as ALT1. Label files carry the project number with
        // five digits: project 12 gives LB600012.
        const QString ordner = bench().dir.path() + QLatin1Char('/');
        if (!etikett)
            return ordner + p->getLL_().ImportDatei.str();
        return ordner + QStringLiteral("LB6") + QString::number(p->autore()).rightJustified(5, QLatin1Char('0'));
    }
    // Puts copies of the template where this project looks for its files. QFile::copy does not
    // overwrite, so an existing target makes it return false.
    bool legeAn(TdbProject* p) const
    {
        const QString ziel = basis(p);
        for (const char* ext : {".DAT", ".IX"})
            if (!QFile::copy(vorlage + QLatin1String(ext), ziel + QLatin1String(ext)))
                return false;
        return true;
    }

    int n;
    bool etikett;
    bool ok = false;
    QString vorlage;
};

void BM_Konvertierung(benchmark::State& state)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<BenchAltdateien>> vorlagen;
    const int n = int(state.range(0));
    const bool etikett = state.range(1) != 0;
    // One template for each pair of size and kind, kept for later calls; the reference fills the
    // map's slot directly.
    auto& v = vorlagen[{n, etikett}];
    if (!v)
        v = std::make_unique<BenchAltdateien>(n, etikett);
    if (!v->ok) {
        state.SkipWithError("the legacy file could not be written");
        return;
    }
    int lauf = 0;
    for (auto _ : state) {
        // Storing the project and copying the files stay out of the time. Timing resumes before
        // the test below, so the loop is not left while paused.
        state.PauseTiming();
        auto p = v->projekt(QStringLiteral("ALT%1").arg(++lauf));
        const bool bereit = v->legeAn(p.get());
        state.ResumeTiming();
        if (!bereit) {
            state.SkipWithError("the legacy file could not be copied");
            break;
        }
        // Opening the QSO table with the SQLite driver is what starts the conversion; no other
        // call is needed.
        TdbQSO q(p.get(), etikett ? eQSOLXV3 : eQSOLA2000, eDBFlushNein, QString(), eTreiberSQLite, false);
        // Both must hold: the table reports a conversion, and it has as many records as the
        // template.
        if (q.wurdeKonvertiert() != 1 || q.UsedRecs() != n)
            state.SkipWithError("the conversion did not copy every record");
    }
    state.counters["records"] = n;
    state.counters["records/s"] = benchmark::Counter(double(state.iterations()) * n, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Konvertierung)->Args({100000, 0})->Args({100000, 1})->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
