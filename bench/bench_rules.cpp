// Speed of the rules engine on logs of 1k, 10k and 100k QSOs: the duplicate
// check of one typed call, the multiplier preview of one QSO, the score
// refresh after one save (count of one kind on one band) and the full
// recount, next to the floor it is measured against: the same log walked
// and every row's record image written back with bare sqlite3 calls (one
// prepared SELECT, one prepared UPDATE by row id, one transaction).
// The log window's path runs on the same logs beside them: one keystroke in
// the call field with and without a change of entity (with the repaint of
// the labels), leaving the call field, the count of the current band and
// the recount when the window closes.
#include "bench_start.h"
#include "contest/contest_globals.h"
#include "contest/rules/contlogalle.h"
#include "contest/tables/dbcontest.h"
#include "contestlog/contestlog_globals.h"
#include "contestlog/window/contlogstd.h"
#include "services/screen/screenoop.h"
#include "logbook/logbook_globals.h"
#include "refdata/dbprefix.h"
#include "shell/modulcontest.h"
#include "shell/shell_globals.h"
#include "storage/table/dbfkt.h"
#include "ui/controls/controls_globals.h"
#include "ui/controls/hpedit.h"
#include "ui/forms/forms_globals.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "refdata/modi.h"
#include "refdata/prefix.h"
#include "refdata/refdata_globals.h"
#include "settings/settings_globals.h"
#include "storage/sqlite/sqlitedriver.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/storage_globals.h"

#include <QApplication>
#include <QTemporaryDir>
#include "bench_pruefe.h"
#include "bench_umgebung.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace melvok {

struct BenchRulesLog {
    std::unique_ptr<TdbContest> kopf;
    std::unique_ptr<TdbContest> log;
    std::unique_ptr<TContLogAlle> engine;
};

std::map<int, BenchRulesLog>& benchRulesLogs()
{
    static std::map<int, BenchRulesLog> logs;
    return logs;
}

// One log per size, built once.
BenchRulesLog& benchRulesLog(int anzahl)
{
    auto& logs = benchRulesLogs();
    auto it = logs.find(anzahl);
    if (it != logs.end())
        return it->second;
    BenchRulesLog& l = logs[anzahl];
    l.kopf = std::make_unique<TdbContest>(eContestKopf, 0, eTreiberSQLite);
    l.kopf->Clear();
    TContestKopf k{};
    l.kopf->getRecKopf(k);
    k.typ = 'U';
    l.kopf->setRec(k);
    benchPruefe(l.kopf->Add(eDBAddStd), "Add");
    // The log's QSO table has the header's number, so a log window can open it.
    const int nr = l.kopf->neuRecContestKopf.Nummer;
    l.log = std::make_unique<TdbContest>(eContestQSOVar, nr, eTreiberSQLite);
    l.engine = std::make_unique<TContLogAlle>(eContestQSOVar, nr);
    const char baender[] = {'b', 'c', 'e', 'g', 'i'};
    l.log->StartCache(true, true);
    for (int i = 0; i < anzahl; ++i) {
        l.log->Clear();
        l.log->setclCALL(QStringLiteral("Q%1X%2").arg(i % 9).arg(i / 9, 4, 36, QChar('A')).toUpper());
        l.log->setclBandcode(baender[i % 5]);
        l.log->setclMode(i % 3 ? QStringLiteral("CW") : QStringLiteral("SSB"));
        l.log->setclDatum(154000 + i / 5000);
        l.log->setclZeit(i % 86400);
        l.log->setclDOK(QStringLiteral("%1%2").arg(QChar('A' + i % 26)).arg(i % 60, 2, 10, QChar('0')), '\x01');
        l.log->setclLOC(QStringLiteral("JO%1%2AA").arg(i % 10).arg(i / 10 % 10));
        l.log->setcllfdNummer(i + 1);
        benchPruefe(l.log->Add(eDBAddStd), "Add");
    }
    l.log->EndCache(true);
    return l;
}

TContestRec benchRulesRec()
{
    TContestRec rec;
    ContestRecLeeren(rec);
    rec.Callbegrenzung = CallBandMode;
    rec.MultiSet.include(eMultiDOK);
    rec.MultiPro = 0;
    rec.cMultiName = "DOK";
    return rec;
}

void BM_DuplicateCheck(benchmark::State& state)
{
    BenchRulesLog& l = benchRulesLog(int(state.range(0)));
    const TContestRec rec = benchRulesRec();
    l.log->Clear();
    l.log->setclCALL(QStringLiteral("Q1XAAAB"));
    for (auto _ : state) {
        QString kurz;
        benchmark::DoNotOptimize(
            l.engine->_prim_Check_CallBandMode_nvorhanden(QStringLiteral("Q1XAAAB"), 'c', QStringLiteral("CW"), rec, *l.log, kurz));
    }
}

void BM_MultiplierPreview(benchmark::State& state)
{
    BenchRulesLog& l = benchRulesLog(int(state.range(0)));
    const TContestRec rec = benchRulesRec();
    for (auto _ : state) {
        std::uint16_t qso = 0;
        std::int16_t m1 = 0, m2 = 0, m3 = 0;
        benchmark::DoNotOptimize(l.engine->_prim_Zaehle_Multi_auf_Band(
            eMultiDOK, 'e', qso, m1, m2, m3, false, false, &rec, nullptr, QStringLiteral("C22"), QString(),
            *l.kopf, *l.log, nullptr));
    }
}

void BM_ScoreRefresh(benchmark::State& state)
{
    BenchRulesLog& l = benchRulesLog(int(state.range(0)));
    const TContestRec rec = benchRulesRec();
    for (auto _ : state) {
        std::uint16_t qso = 0;
        std::int16_t m1 = 0, m2 = 0, m3 = 0;
        benchmark::DoNotOptimize(l.engine->_prim_Zaehle_Multi_auf_Band(
            eMultiDOK, 'e', qso, m1, m2, m3, false, false, &rec, nullptr, QString(), QString(), *l.kopf, *l.log,
            nullptr));
    }
}

void BM_FullRecount(benchmark::State& state)
{
    BenchRulesLog& l = benchRulesLog(int(state.range(0)));
    const TContestRec rec = benchRulesRec();
    int runde = 0;
    for (auto _ : state) {
        ++runde;
        // Every QSO's points change, so every QSO is written back.
        const TBerechnePunkteFunc f = [runde](const TContestRec&, TdbContest&, TdbContest&, TdbPrefix*,
                                              TdbPrefix*, TdbPrefix*, TdbPrefix*) { return 1 + runde % 2; };
        TArrLongint255 punkte{}, qsos{};
        int wagqso = 0;
        char startband = 0;
        benchmark::DoNotOptimize(l.engine->_prim_Zaehle_und_Punkte_alle(startband, &rec, u'U', punkte, qsos,
                                                                        wagqso, *l.log, *l.kopf, f));
    }
}

// The floor of the recount: every row of the log in entry order read with
// all its columns (as the table layer fills a record), and its record image
// written back by row id, all in one transaction.
void BM_RecountFloor(benchmark::State& state)
{
    BenchRulesLog& l = benchRulesLog(int(state.range(0)));
    TSqLiteDriver* d = l.log->getDB() ? l.log->getDB()->SqLiteTreiber : nullptr;
    benchPruefe(d && d->connection(), "SQLite table");
    sqlite3* db = d->connection()->handle();
    const QByteArray tabelle = d->TabelleName.toUtf8();
    const QByteArray lesen = "SELECT * FROM " + tabelle + " ORDER BY hrowID";
    const QByteArray schreiben = "UPDATE " + tabelle + " SET Rec=? WHERE hrowID=?";
    sqlite3_stmt* sel = nullptr;
    sqlite3_stmt* upd = nullptr;
    benchPruefe(sqlite3_prepare_v2(db, lesen.constData(), -1, &sel, nullptr) == SQLITE_OK, "prepare SELECT");
    benchPruefe(sqlite3_prepare_v2(db, schreiben.constData(), -1, &upd, nullptr) == SQLITE_OK, "prepare UPDATE");
    const int spalten = sqlite3_column_count(sel);
    int recSpalte = -1;
    for (int i = 0; i < spalten; ++i)
        if (std::strcmp(sqlite3_column_name(sel, i), "Rec") == 0)
            recSpalte = i;
    benchPruefe(recSpalte >= 0, "Rec column");
    std::vector<char> image;
    std::int64_t summe = 0;
    for (auto _ : state) {
        benchPruefe(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK, "BEGIN");
        while (sqlite3_step(sel) == SQLITE_ROW) {
            for (int i = 0; i < spalten; ++i) {
                if (i == recSpalte)
                    continue;
                if (sqlite3_column_type(sel, i) == SQLITE_INTEGER)
                    summe += sqlite3_column_int64(sel, i);
                else
                    summe += sqlite3_column_bytes(sel, i) + (sqlite3_column_text(sel, i) ? 1 : 0);
            }
            const auto* b = static_cast<const char*>(sqlite3_column_blob(sel, recSpalte));
            image.assign(b, b + sqlite3_column_bytes(sel, recSpalte));
            sqlite3_bind_blob(upd, 1, image.data(), int(image.size()), SQLITE_STATIC);
            sqlite3_bind_int64(upd, 2, sqlite3_column_int64(sel, 0));
            benchPruefe(sqlite3_step(upd) == SQLITE_DONE, "UPDATE");
            sqlite3_reset(upd);
        }
        sqlite3_reset(sel);
        benchPruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK, "COMMIT");
    }
    benchmark::DoNotOptimize(summe);
    sqlite3_finalize(sel);
    sqlite3_finalize(upd);
}

// The pre-fill after a typed call (DOK, locator, name from the call tables)
// and the name/QTH look-up: each runs once per entered call.
void BM_DOKEntry(benchmark::State& state)
{
    BenchRulesLog& l = benchRulesLog(int(state.range(0)));
    TContestRec rec = benchRulesRec();
    rec.ZweitRSTr = eRSTDOK;
    rec.DrittRSTr = eRSTName;
    for (auto _ : state) {
        l.log->Clear();
        l.log->setclCALL(QStringLiteral("DL1ABC"));
        l.log->setclRSTr(QStringLiteral("599"));
        QString loc;
        l.engine->TrageDOKEin(&rec, *l.kopf, *l.log, loc, QString(), false, false);
        benchmark::DoNotOptimize(loc);
    }
}

void BM_NameQTH(benchmark::State& state)
{
    BenchRulesLog& l = benchRulesLog(int(state.range(0)));
    for (auto _ : state) {
        QString name, qth;
        l.engine->GetNameQTH(QStringLiteral("DL1ABC"), name, qth);
        benchmark::DoNotOptimize(name);
    }
}

BENCHMARK(BM_DuplicateCheck)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MultiplierPreview)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScoreRefresh)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DOKEntry)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NameQTH)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRecount)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_RecountFloor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

// --- The log window's path ------------------------------------------------------------

TContestRec benchFensterRec()
{
    TContestRec rec = benchRulesRec();
    rec.MultiSet.include(eMultiDXCC);
    rec.MultiSet.include(3);
    for (int i = 0; i < 5; ++i)
        rec.BandArray[i + 1] = char16_t(u"bcegi"[i]);
    rec.ModeArray[1] = QStringLiteral("CW");
    rec.ModeArray[2] = QStringLiteral("SSB");
    return rec;
}

// The window on the log of a size, made current in the module object; one
// window at a time (the last one is freed when another size is asked for).
std::unique_ptr<TContestLogStd>& benchFensterOffen()
{
    static std::unique_ptr<TContestLogStd> fenster;
    return fenster;
}

TContestLogStd& benchFenster(int anzahl)
{
    std::unique_ptr<TContestLogStd>& fenster = benchFensterOffen();
    static int offen = -1;
    if (offen == anzahl && fenster)
        return *fenster;
    fenster.reset();
    BenchRulesLog& l = benchRulesLog(anzahl);
    oModulContestFkt->SetAktContest(l.kopf->neuRecContestKopf.Nummer, benchFensterRec());
    fenster = TContestLogStd::initDirekt(nullptr, 1);
    fenster->resize(1100, 700);
    fenster->show();
    QApplication::processEvents();
    // The band-plan notice is no part of the measured path.
    fenster->freqokhinweis = true;
    fenster->eCall->setFocus();
    offen = anzahl;
    return *fenster;
}

// One letter typed into the call field (its change handler, the preview and
// the repaint of what changed), alternating between two calls of one entity.
void BM_FensterTaste(benchmark::State& state)
{
    TContestLogStd& f = benchFenster(int(state.range(0)));
    f.eCall->setText(QStringLiteral("Q1XZZZ"));
    QApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        f.eCall->setText((++i % 2) ? QStringLiteral("Q1XZZZA") : QStringLiteral("Q1XZZZB"));
        QApplication::processEvents();
    }
}

// The same with a change of entity on every letter, so the multiplier check
// runs each time.
void BM_FensterTasteNeuesLand(benchmark::State& state)
{
    TContestLogStd& f = benchFenster(int(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        f.eCall->setText((++i % 2) ? QStringLiteral("Q1XZZZA") : QStringLiteral("F1XZZZA"));
        QApplication::processEvents();
    }
}

// Leaving the call field: the duplicate tests, the multiplier check, the
// exchange values and the beam (two calls in turn, so the tests run).
void BM_FensterCallVerlassen(benchmark::State& state)
{
    TContestLogStd& f = benchFenster(int(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        f.callchangegesperrt = true;
        f.eCall->setText((++i % 2) ? QStringLiteral("Q1XZZZZ") : QStringLiteral("Q2XZZZZ"));
        f.callchangegesperrt = false;
        f.eCallExit(f.eCall);
    }
}

void BM_FensterZaehleAktMulties(benchmark::State& state)
{
    TContestLogStd& f = benchFenster(int(state.range(0)));
    for (auto _ : state)
        f.ZaehleAktMulties();
}

void BM_FensterSchlusszaehlung(benchmark::State& state)
{
    TContestLogStd& f = benchFenster(int(state.range(0)));
    for (auto _ : state)
        f.BerechneAlleMultiesUndAnzQSO();
}

BENCHMARK(BM_FensterTaste)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FensterTasteNeuesLand)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FensterCallVerlassen)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FensterZaehleAktMulties)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FensterSchlusszaehlung)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace melvok

int main(int argc, char** argv)
{
    melvok::benchOffscreen();
    QApplication app(argc, argv);
    const melvok::BenchDatenOrdner dir;
    melvok::benchOrdner().ordner = dir.mitStrich();
    melvok::benchLogfensterGlobale();
    melvok::installiereSchriftErsatz();
    // After the start-up list: the settings object installs its own view.
    melvok::installSetupsView(&melvok::benchOrdner());
    // The two entities of the window's calls.
    {
        melvok::TdbPrefix t(melvok::ePrefix, melvok::eTreiberSQLite);
        for (const char* p : {"Q", "F"}) {
            t.Clear();
            t.SetPrefix(QString::fromLatin1(p));
            t.SetDXCC(QString::fromLatin1(p));
            t.SetContinent(QStringLiteral("EU"));
            t.SetIstPref(QLatin1Char('J'));
            benchPruefe(t.Add(melvok::eDBAddStd), "prefix");
        }
    }
    const bool eigenerPrefix = !melvok::oPrefix;
    if (eigenerPrefix)
        melvok::oPrefix = new melvok::ToPrefix;
    melvok::benchLaufen(argc, argv);
    melvok::benchFensterOffen().reset();
    melvok::benchRulesLogs().clear();
    if (eigenerPrefix) {
        delete melvok::oPrefix;
        melvok::oPrefix = nullptr;
    }
    melvok::oSQLiteDriverListe->SchliesseConnections(false, false);
    melvok::freeGlobals();
    return 0;
}
