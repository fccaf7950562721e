// Speed of Enter to the prepared row of the log window on logs of 1k, 10k
// and 100k QSOs, split into its parts: the one transaction of the store
// (add, points, padded serials, change, durable commit), the protocol line
// appended to the rolling protocol (its sync runs on a thread of its own;
// the append synced before its answer is measured beside it), the
// multiplier count of the current
// band, the serial look-up for the next row and the move of the log list to
// its last row; beside the floor it is measured against: a bare durable
// INSERT commit into a table of the same shape in the same database file,
// with bare sqlite3 calls. The store is measured in a WPX log too, whose
// points rule looks each call up in the prefix table the log window keeps
// open for the log (beside it: a table opened for each QSO). The protocol
// rewrite of a session's first save is measured with 1k, 10k and 100k kept
// lines, as its cost grows with the file; the append of every later save
// beside it.
#include "bench_start.h"
#include "bench_contestlog_log.h"
#include "bench_fenstermain.h"
#include "bench_pruefe.h"
#include "bench_umgebung.h"

#include "contest/contest_globals.h"
#include "contest/definitions/contestfkt.h"
#include "contest/definitions/contestpunkte.h"
#include "contest/rules/contlogalle.h"
#include "contest/tables/dbcontest.h"
#include "contestlog/helfer/contlogfenster.h"
#include "contestlog/liste/contlogbrowctrl.h"
#include "contestlog/sitzung/logsitzung.h"
#include "contestlog/speichern/qsospeichern.h"
#include "core/dates/hpdates.h"
#include "core/hooks.h"
#include "core/services/files/anhangdatei.h"
#include "core/services/files/textdatei.h"
#include "refdata/dbprefix.h"
#include "refdata/prefix.h"
#include "refdata/refdata_globals.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/storage_globals.h"
#include "ui/browser/hpbrow.h"
#include "ui/controls/controls_globals.h"
#include "ui/forms/hpform.h"
#include "services/services_globals.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <map>
#include <memory>
#include <utility>

namespace melvok {

struct BenchLog {
    std::unique_ptr<TdbContest> kopf;
    std::unique_ptr<TdbContest> qso;
    std::unique_ptr<TdbContest> temp;
    // The count's own handle, as the log window keeps one: it reads the
    // QSO's record alone.
    std::unique_ptr<TdbContest> zaehl;
    TContestRec rec{};
    TContestPunkteFkt punkte;
    std::unique_ptr<ThpForm> form;
    ThpBrow* brow = nullptr;
    std::unique_ptr<TContestLogBrowCtrl> ctrl;
    // The prefix table the log window keeps open for its log.
    std::unique_ptr<TdbPrefix> prefix;
    char16_t typ = u's';
    int naechste = 0;
};

std::map<std::pair<char16_t, int>, BenchLog>& benchLogs()
{
    static std::map<std::pair<char16_t, int>, BenchLog> logs;
    return logs;
}

// The contests measured: the QRP party, and WPX, whose points rule
// resolves the call of each QSO on the own continent in the prefix table.
constexpr char16_t kBenchWPX = u'\x05';

// One log per contest and size, built once, with its list on a window.
BenchLog& benchLog(int anzahl, char16_t typ = u's')
{
    auto& logs = benchLogs();
    if (auto it = logs.find({typ, anzahl}); it != logs.end())
        return it->second;
    BenchLog& l = logs[{typ, anzahl}];
    l.typ = typ;
    l.kopf = std::make_unique<TdbContest>(eContestKopf, 0, eTreiberSQLite);
    l.kopf->Clear();
    l.kopf->neuRecContestKopf.typ = char(typ);
    l.kopf->neuRecContestKopf.Name = QStringLiteral("Bench");
    // The own station: its continent and entity, as WPX reads them.
    l.kopf->neuRecContestKopf.ANT = QStringLiteral("DL");
    l.kopf->neuRecContestKopf.ODXLoc = QStringLiteral("EU");
    benchPruefe(l.kopf->Add(eDBAddStd), "Add header");
    oContestFkt->InitContestRec(l.rec, *l.kopf, typ, false, 1);
    const int nr = l.kopf->neuRecContestKopf.Nummer;
    l.qso = std::make_unique<TdbContest>(l.kopf->GetQSOTyp(), nr, eTreiberSQLite);
    l.temp = std::make_unique<TdbContest>(l.kopf->GetQSOTyp(), nr, eTreiberSQLite);
    l.zaehl = std::make_unique<TdbContest>(l.kopf->GetQSOTyp(), nr, eTreiberSQLite);
    l.zaehl->NurRecordLesen(true, {QStringLiteral("Nummer"), QStringLiteral("DatumS")});
    benchFuelleLog(*l.qso, anzahl);
    l.naechste = anzahl + 1;
    l.form = std::make_unique<ThpForm>(nullptr);
    l.form->resize(900, 500);
    l.brow = new ThpBrow(l.form.get());
    l.brow->setGeometry(0, 0, 900, 500);
    l.ctrl = std::make_unique<TContestLogBrowCtrl>(l.brow, typ, l.form.get(), 'e', l.qso.get(), 0);
    l.punkte.GetTyp = [typ] { return typ; };
    l.punkte.dbContestTempIntern = l.temp.get();
    l.punkte.regelwerk = l.ctrl->contlogalle.get();
    l.prefix = std::make_unique<TdbPrefix>(ePrefix, eTreiberSQLite);
    l.punkte.prefixTabelle = l.prefix.get();
    // The entity of the calls worked, in the prefix table.
    static bool praefix = false;
    if (typ == kBenchWPX && !std::exchange(praefix, true)) {
        TdbPrefix t(ePrefix, eTreiberSQLite);
        t.Clear();
        t.SetPrefix(QStringLiteral("QA"));
        t.SetDXCC(QStringLiteral("QA"));
        t.SetContinent(QStringLiteral("EU"));
        t.SetIstPref(QLatin1Char('J'));
        benchPruefe(t.Add(eDBAddStd), "Add prefix");
    }
    l.brow->FOnSetHeaderFooter = [&l] { l.ctrl->DoBrowSetHeaderFooter(); };
    l.brow->FOnCalcFields = [&l](TBrowDBDaten& d) { l.ctrl->DoBrowCalcFieldsLog(d); };
    TContLogFenster::InitBrowLayout(l.brow, 47, *l.qso, l.form.get());
    l.form->show();
    QApplication::processEvents();
    return l;
}

// The entry row as typed, then the one transaction.
void benchSpeichere(BenchLog& l)
{
    TdbContest& q = *l.qso;
    const int n = l.naechste++;
    q.Clear();
    q.setclCALL(QStringLiteral("QA%1QRP").arg(n));
    q.setclBandcode('e');
    q.setclMode(QStringLiteral("CW"));
    q.setclDatum(154100);
    q.setclZeit(n % 86400);
    q.setclfreq(14.025);
    q.setclRSTs(QStringLiteral("599%1").arg(n));
    q.setclRSTr(QStringLiteral("59912"));
    if (l.typ == kBenchWPX) {
        // On the own continent: the rule looks the call up.
        q.setclCont(QStringLiteral("EU"));
        q.setclDXCC(QStringLiteral("QA"));
    }
    TQSOSpeichernAuftrag a;
    a.lfdNummer = n;
    a.nrAufBand = n;
    a.nrAufMode = n;
    a.sendArt2 = l.rec.ZweitRSTs;
    a.empfArt2 = l.rec.ZweitRSTr;
    a.punkte = [&l, &q] { return l.punkte.BerechnePunkte(l.rec, *l.kopf, q); };
    benchPruefe(speichereQSOTransaktion(q, a).ok, "save");
}

// The window's count of the current band after a save: every multiplier
// kind of the contest, with the lists of the counted kinds emptied first as
// the window empties them.
void benchZaehle(BenchLog& l)
{
    static auto multies = std::make_unique<TMultiesArray>();
    for (std::uint8_t art : {2, 4, 18, 5, 6, 10, 1, 22, 12, 15, 16, 19})
        TContLogAlle::leereMultiListe(*multies, art);
    int summe = 0;
    for (int art = 1; art <= 255; ++art) {
        if (!l.rec.MultiSet.contains(art))
            continue;
        std::uint16_t qso = 0;
        std::int16_t m1 = 0, m2 = 0, m3 = 0;
        summe += l.ctrl->contlogalle->_prim_Zaehle_Multi_auf_Band(std::uint8_t(art), 'e', qso, m1, m2, m3, false, true,
                                                                  &l.rec, multies.get(), QString(), QString(),
                                                                  *l.kopf, *l.zaehl, nullptr);
    }
    benchmark::DoNotOptimize(summe);
}

void benchSerie(BenchLog& l)
{
    int maxnr = 0, band = 0, mode = 0;
    l.ctrl->contlogalle->_prim_get_Maxnummern(true, 'e', QStringLiteral("CW"), maxnr, band, mode, *l.qso);
    benchmark::DoNotOptimize(maxnr);
}

void benchListe(BenchLog& l) { l.brow->SetAndUpdateBrowser(0, eBrowRefLetzte, true, QString()); }

QStringList benchProtokoll(int zeilen)
{
    QStringList p;
    p.reserve(zeilen);
    for (int i = 0; i < zeilen; ++i)
        p << QStringLiteral("<CALL:7>QA%1QRP <QSO_DATE:8>20261213 <TIME_ON:6>123400 <BAND:3>20m <MODE:2>CW "
                            "<FREQ:7>14.0250 <RST_SENT:3>599 <STX:3>001 <RST_RCVD:3>599 <SRX:3>012 <EOR>")
                 .arg(i % 10);
    return p;
}

void BM_EnterSaveTransaction(benchmark::State& state)
{
    BenchLog& l = benchLog(int(state.range(0)));
    for (auto _ : state)
        benchSpeichere(l);
}

// The same in a WPX log, the prefix table handed by the window (opened
// once for the log): no table is opened for a QSO.
void BM_EnterSaveTransactionWPX(benchmark::State& state)
{
    BenchLog& l = benchLog(int(state.range(0)), kBenchWPX);
    for (auto _ : state)
        benchSpeichere(l);
}

// Beside it, the road without the window's table: the rule opens a prefix
// table for each saved QSO.
void BM_EnterSaveTransactionWPXTableEachQSO(benchmark::State& state)
{
    BenchLog& l = benchLog(int(state.range(0)), kBenchWPX);
    TdbPrefix* fenster = std::exchange(l.punkte.prefixTabelle, nullptr);
    for (auto _ : state)
        benchSpeichere(l);
    l.punkte.prefixTabelle = fenster;
}

// The first save of a session: the kept lines and the new one written over
// the file.
void BM_EnterProtocolRewrite(benchmark::State& state)
{
    const QString pfad = benchOrdner().ordner + QStringLiteral("Prot.adi");
    QStringList p = benchProtokoll(int(state.range(0)));
    const QString zeile = p.first();
    for (auto _ : state) {
        bool aufPlatte = false;
        benchPruefe(schreibeProtokoll(p, aufPlatte, {zeile}, pfad), "Prot.adi");
        p.removeLast();
    }
}

// Every later save: the line appended, its sync handed to the sync thread.
void BM_EnterProtocolAppend(benchmark::State& state)
{
    const QString pfad = benchOrdner().ordner + QStringLiteral("Prot.adi");
    QStringList p = benchProtokoll(int(state.range(0)));
    const QString zeile = p.first();
    bool aufPlatte = false;
    TAnhangDatei anhang;
    benchPruefe(schreibeProtokoll(p, aufPlatte, {}, pfad, &anhang), "Prot.adi");
    for (auto _ : state) {
        benchPruefe(schreibeProtokoll(p, aufPlatte, {zeile}, pfad, &anhang), "Prot.adi");
        p.removeLast();
    }
    benchPruefe(anhang.warte(), "Prot.adi sync");
}

// The same append synced before its answer (an import run's write).
void BM_EnterProtocolAppendSynced(benchmark::State& state)
{
    const QString pfad = benchOrdner().ordner + QStringLiteral("Prot.adi");
    QStringList p = benchProtokoll(int(state.range(0)));
    const QString zeile = p.first();
    bool aufPlatte = false;
    benchPruefe(schreibeProtokoll(p, aufPlatte, {}, pfad), "Prot.adi");
    for (auto _ : state) {
        benchPruefe(schreibeProtokoll(p, aufPlatte, {zeile}, pfad), "Prot.adi");
        p.removeLast();
    }
}

void BM_EnterCountMultipliers(benchmark::State& state)
{
    BenchLog& l = benchLog(int(state.range(0)));
    for (auto _ : state)
        benchZaehle(l);
}

void BM_EnterSerialLookup(benchmark::State& state)
{
    BenchLog& l = benchLog(int(state.range(0)));
    for (auto _ : state)
        benchSerie(l);
}

void BM_EnterListMove(benchmark::State& state)
{
    BenchLog& l = benchLog(int(state.range(0)));
    for (auto _ : state)
        benchListe(l);
}

// The whole of Enter to the prepared row, with 10k kept protocol lines
// (the session's first save, which writes the cut file, before the run).
void BM_EnterAll(benchmark::State& state)
{
    BenchLog& l = benchLog(int(state.range(0)));
    const QString pfad = benchOrdner().ordner + QStringLiteral("Prot.adi");
    QStringList p = benchProtokoll(10000);
    const QString zeile = p.first();
    bool aufPlatte = false;
    TAnhangDatei anhang;
    benchPruefe(schreibeProtokoll(p, aufPlatte, {}, pfad, &anhang), "Prot.adi");
    for (auto _ : state) {
        benchSpeichere(l);
        benchPruefe(schreibeProtokoll(p, aufPlatte, {zeile}, pfad, &anhang), "Prot.adi");
        p.removeLast();
        benchZaehle(l);
        benchSerie(l);
        benchListe(l);
    }
    benchPruefe(anhang.warte(), "Prot.adi sync");
}

// What the save adds to BM_EnterAll's road: the judgement of the row's
// multipliers. A session on the bench log (the contest counts countries),
// its buffer holding a row of a country the log lacks.
std::unique_ptr<TLogSitzung> benchSitzung(BenchLog& l)
{
    auto s = std::make_unique<TLogSitzung>();
    s->oeffneTabellen(l.qso->GetTyp(), l.qso->GetLogNummer());
    TLogSitzung::Dienste& d = s->dienste;
    d.kopfTabelle = [&l] { return l.kopf.get(); };
    d.contestRec = [&l]() -> TContestRec& { return l.rec; };
    d.typ = [&l] { return l.typ; };
    d.regelwerk = [&l] { return l.ctrl->contlogalle.get(); };
    s->setzeBandUndMode('e', hpstring6("CW"));
    TdbContest& q = *s->dbcontestQSO();
    q.Clear();
    (void)q.setclCALL(QStringLiteral("QA1QRP"));
    (void)q.setclBandcode('e');
    (void)q.setclMode(QStringLiteral("CW"));
    (void)q.setclDatum(154100);
    (void)q.setclRSTr(QStringLiteral("59912"));
    (void)q.setclDXCC(QStringLiteral("QA"));
    return s;
}

// A row whose judgement stands (the checks judged it as its last field was
// left): the save only compares the buffer with it.
void BM_EnterJudgementStands(benchmark::State& state)
{
    BenchLog& l = benchLog(int(state.range(0)));
    const std::unique_ptr<TLogSitzung> s = benchSitzung(l);
    s->bewerteEingabe();
    for (auto _ : state)
        benchmark::DoNotOptimize(s->eingabeBewertet());
    benchPruefe(s->eingabeBewertet(), "judgement stands");
}

// A row changed since its last judgement (a listener's Return from the
// second report to the time field): the save judges it again.
void BM_EnterJudgeRow(benchmark::State& state)
{
    BenchLog& l = benchLog(int(state.range(0)));
    const std::unique_ptr<TLogSitzung> s = benchSitzung(l);
    for (auto _ : state)
        s->bewerteEingabe();
    benchPruefe(!s->NeuMulties()[2].isEmpty(), "a new country judged");
}

// The same on the edition's own road: a "C-SWL: VHF" log of the
// Bayern-Ost-Contest on 2 m, each heard QSO with its DOK and locator (some
// 700 DOKs, some 400 squares), and a heard station whose DOK and square
// the log lacks in the buffer, as Return from the second report leaves it.
struct BenchBocLog {
    BenchFensterLog log;
    std::unique_ptr<TdbContest> kopf;
    std::unique_ptr<TContLogAlle> regeln;
};

BenchBocLog& benchBocLog(int anzahl)
{
    static std::map<int, BenchBocLog> logs;
    if (auto it = logs.find(anzahl); it != logs.end())
        return it->second;
    BenchBocLog& l = logs[anzahl];
    benchNeuerLog(l.log, anzahl, true);
    l.kopf = std::make_unique<TdbContest>(eContestKopf, 0, eTreiberSQLite);
    benchPruefe(l.kopf->FindeNr(l.log.nr), "header");
    l.regeln = std::make_unique<TContLogAlle>(l.log.typ, l.log.nr);
    return l;
}

void BM_EnterJudgeRowBOC(benchmark::State& state)
{
    BenchBocLog& l = benchBocLog(int(state.range(0)));
    TLogSitzung s;
    s.oeffneTabellen(l.log.typ, l.log.nr);
    TLogSitzung::Dienste& d = s.dienste;
    d.kopfTabelle = [&l] { return l.kopf.get(); };
    d.contestRec = [&l]() -> TContestRec& { return l.log.rec; };
    d.typ = [] { return u'U'; };
    d.regelwerk = [&l] { return l.regeln.get(); };
    s.setzeBandUndMode('k', hpstring6("CW"));
    TdbContest& q = *s.dbcontestQSO();
    q.Clear();
    (void)q.setclCALL(QStringLiteral("OK1MN"));
    (void)q.setclCall2(QStringLiteral("DL9EE"));
    (void)q.setclBandcode('k');
    (void)q.setclMode(QStringLiteral("CW"));
    (void)q.setclDatum(ToDates::DMYtoDate(19, 10, 2025));
    (void)q.setclRSTr(QStringLiteral("599"));
    (void)q.setclDOK(QStringLiteral("Y77"), 'Y');
    (void)q.setclLOC(QStringLiteral("KN09"));
    for (auto _ : state)
        s.bewerteEingabe();
    benchPruefe(!q.clMulti().trimmed().isEmpty() && !q.clmulti2().trimmed().isEmpty(), "a new DOK and square judged");
}

// The floor: one row of the same shape inserted into a copy of the QSO
// table (same columns and indexes, same file, WAL, synchronous=FULL) and
// committed, with bare sqlite3 calls.
void BM_BareInsertCommit(benchmark::State& state)
{
    BenchLog& l = benchLog(int(state.range(0)));
    const QString tabelle = ToDatContest::TabellenName(l.qso->GetTyp(), l.qso->GetLogNummer());
    sqlite3* db = nullptr;
    // The contest database file of the storage layer.
    QString pfad;
    {
        SqlDb* c = oSQLiteDriverListe->connection(eTreiberTabUserContest);
        benchPruefe(c != nullptr, "connection");
        pfad = c->path();
    }
    benchPruefe(sqlite3_open(pfad.toUtf8().constData(), &db) == SQLITE_OK, "open");
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA busy_timeout=5000;", nullptr, nullptr,
                 nullptr);
    const QString bare = QStringLiteral("bare_") + QString::number(state.range(0));
    sqlite3_exec(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(bare).toUtf8().constData(), nullptr, nullptr, nullptr);
    // Columns, then the indexes of the QSO table on the copy.
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT type, sql FROM sqlite_master WHERE tbl_name=? AND sql IS NOT NULL", -1, &s, nullptr);
    const QByteArray t = tabelle.toUtf8();
    sqlite3_bind_text(s, 1, t.constData(), -1, SQLITE_TRANSIENT);
    QStringList ddl;
    while (sqlite3_step(s) == SQLITE_ROW) {
        QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
        sql.replace(tabelle, bare);
        ddl << sql;
    }
    sqlite3_finalize(s);
    for (const QString& d : ddl)
        benchPruefe(sqlite3_exec(db, d.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK, "DDL");
    sqlite3_stmt* ins = nullptr;
    benchPruefe(sqlite3_prepare_v2(db,
                                   QStringLiteral("INSERT INTO %1 SELECT * FROM %2 WHERE rowid=?")
                                       .arg(bare, tabelle)
                                       .toUtf8()
                                       .constData(),
                                   -1, &ins, nullptr)
                    == SQLITE_OK,
                "prepare");
    for (auto _ : state) {
        benchPruefe(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK, "BEGIN");
        sqlite3_bind_int64(ins, 1, 1);
        const int rc = sqlite3_step(ins);
        sqlite3_reset(ins);
        benchPruefe(rc == SQLITE_DONE, "INSERT");
        benchPruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK, "COMMIT");
        // The copy carries the row's key: the next insert must not collide.
        state.PauseTiming();
        sqlite3_exec(db, QStringLiteral("DELETE FROM %1").arg(bare).toUtf8().constData(), nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
    sqlite3_finalize(ins);
    sqlite3_close(db);
}

BENCHMARK(BM_BareInsertCommit)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterSaveTransaction)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterSaveTransactionWPX)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterSaveTransactionWPXTableEachQSO)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterProtocolRewrite)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterProtocolAppend)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterProtocolAppendSynced)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterCountMultipliers)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterSerialLookup)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterListMove)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterAll)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterJudgementStands)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterJudgeRow)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterJudgeRowBOC)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace melvok

// Started as the window benchmarks are (offscreen, pinned style, font
// substitutes), with the libraries of the log window's save road.
int main(int argc, char** argv)
{
    melvok::benchOffscreen();
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication app(argc, argv);
    const melvok::BenchDatenOrdner dir;
    melvok::benchOrdner().ordner = dir.mitStrich();
    melvok::installCoreGlobals();
    melvok::installServicesGlobals();
    melvok::installStorageGlobals();
    melvok::installSettingsGlobals();
    melvok::installRefdataGlobals();
    melvok::installContestGlobals();
    melvok::installFormsGlobals();
    melvok::installControlsGlobals();
    {
        melvok::GlobalsScope globals;
        melvok::installiereSchriftErsatz();
        // After the start-up list: the settings object installs its own view.
        melvok::installSetupsView(&melvok::benchOrdner());
        const bool eigenerPrefix = !melvok::oPrefix;
        if (eigenerPrefix)
            melvok::oPrefix = new melvok::ToPrefix;
        melvok::benchLaufen(argc, argv);
        melvok::benchLogs().clear();
        if (eigenerPrefix) {
            delete melvok::oPrefix;
            melvok::oPrefix = nullptr;
        }
    }
    return 0;
}
