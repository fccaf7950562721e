// Speed of correcting a stored QSO in the log window on logs of 1k, 10k and
// 100k QSOs: the delete of one QSO and the change of one QSO's received
// exchange, each with the renumbering and the recount it brings (the one
// transaction), beside the recount of the same log alone; and a change that
// needs no renumbering (the name); and the delete in the edition's listener
// log. The log is the generated log of the log-window benchmarks, in the log
// window as the program opens it; the questions are answered Yes and the
// change dialog is driven without a window.
#include "bench_logfenster.h"
#include "bench_start.h"
#include "bench_contestlog_log.h"
#include "bench_umgebung.h"

#include "contest/contest_globals.h"
#include "contest/definitions/contestfkt.h"
#include "contestlog/contestlog_globals.h"
#include "contestlog/korrektur/contesteingabestd2.h"
#include "contestlog/window/contlogstd.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "services/screen/screenoop.h"
#include "logbook/logbook_globals.h"
#include "refdata/refdata_globals.h"
#include "settings/settings_globals.h"
#include "settings/setups.h"
#include "shell/modulcontest.h"
#include "shell/shell_globals.h"
#include "storage/sqlite/sqlitedb.h"
#include "storage/sqlite/sqlitedriver.h"
#include "storage/storage_globals.h"
#include "storage/table/dbtreiber.h"
#include "storage/table/dbfkt.h"
#include "ui/browser/hpbrow.h"
#include "ui/controls/controls_globals.h"
#include "ui/controls/hpedit.h"
#include "ui/forms/forms_globals.h"
#include "ui/forms/hpform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace melvok {

namespace {

// The one log window of the current size (the program keeps at most one).
struct KorrLog : BenchFensterLog {
    int anzahl = 0;
    bool boc = false;
    std::unique_ptr<TContestLogStd> fenster;
    // The reference of the QSO the list was set on last.
    qint64 ref = 0;
};

KorrLog& korrSlot()
{
    static KorrLog l;
    return l;
}

// The generated log of anzahl QSOs; with boc the edition's "C-SWL: VHF" log.
KorrLog& korrLog(int anzahl, bool boc = false)
{
    KorrLog& l = korrSlot();
    if (l.anzahl == anzahl && l.boc == boc)
        return l;
    l.fenster.reset();
    l.anzahl = anzahl;
    l.boc = boc;
    l.ref = 0;
    benchNeuerLog(l, anzahl, boc);
    oModulContestFkt->SetAktContest(l.nr, l.rec);
    l.fenster = TContestLogStd::initDirekt(nullptr, 1);
    benchPruefe(l.fenster != nullptr, "log window");
    l.fenster->resize(1100, 700);
    l.fenster->show();
    QApplication::processEvents();
    return l;
}

// The QSOs of the log now.
int korrAnzahl(const KorrLog& l)
{
    TdbContest q(l.typ, l.nr, eTreiberSQLite);
    return q.Zaehle(TSqlBedingung(), QStringLiteral("*"));
}

// The log list on the QSO in the middle of the log (in number order); the
// reference found last is tried first.
void korrStelleAuf(KorrLog& l)
{
    qint64& ref = l.ref;
    ThpBrow* b = l.fenster->BrowLogbuch;
    if (ref > 0) {
        TdbContest q(l.typ, l.nr, eTreiberSQLite);
        if (q.reloadRef(ref)) {
            b->SetAndUpdateBrowser(ref, eBrowRefExakt, true, QString());
            if (b->GetCurrentDatRef() == ref)
                return;
        }
    }
    TdbContest q(l.typ, l.nr, eTreiberSQLite);
    const int mitte = l.anzahl / 2;
    bool da = q.Erste(4, eDBLimitCache);
    for (int i = 0; da && i < mitte; ++i)
        da = q.Naechste(false, true);
    benchPruefe(da, "middle QSO");
    ref = q.getWorkRefNr();
    b->SetAndUpdateBrowser(ref, eBrowRefExakt, true, QString());
    benchPruefe(b->GetCurrentDatRef() == ref, "list on the QSO");
}

// One QSO more at the end, so that the deletes keep the log's size.
void korrFuegeAn(KorrLog& l, int i)
{
    TdbContest q(l.typ, l.nr, eTreiberSQLite);
    q.Clear();
    q.setclCALL(QStringLiteral("QB%1ZZ").arg(i));
    q.setclBandcode('e');
    q.setclMode(QStringLiteral("CW"));
    q.setclDatum(154100);
    q.setclZeit(i % 86400);
    q.setclRSTs(QStringLiteral("599999"));
    q.setclRSTr(QStringLiteral("599001"));
    q.setclDXCC(QStringLiteral("E1"));
    benchPruefe(q.Add(eDBAddStd), "Add");
}

void BM_Recount(benchmark::State& state)
{
    KorrLog& l = korrLog(int(state.range(0)));
    for (auto _ : state)
        l.fenster->BerechneAlleMultiesUndAnzQSO();
}

// The delete's whole road from the list: asked, deleted, renumbered and
// recounted in one transaction, the counts of the band rebuilt; with boc
// in the edition's listener log, where every QSO is judged by its
// duplicate rule (call, band and mode) as the log is written again.
void BM_DeleteOne(benchmark::State& state, bool boc)
{
    KorrLog& l = korrLog(int(state.range(0)), boc);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        korrFuegeAn(l, ++i);
        korrStelleAuf(l);
        const int vorher = korrAnzahl(l);
        state.ResumeTiming();
        l.fenster->LoeschenPrim(l.fenster->BrowLogbuch);
        state.PauseTiming();
        benchPruefe(korrAnzahl(l) == vorher - 1, "deleted");
        state.ResumeTiming();
    }
}

// The change's whole road from the list: the dialog (driven without a
// window) writes the change; with renumbering the received report changes.
void benchAendere(benchmark::State& state, bool tausch)
{
    KorrLog& l = korrLog(int(state.range(0)));
    // Counted on over repetitions: each run changes the report again.
    static int zaehler = 0;
    int& i = zaehler;
    installModalRunner([&](ThpForm& f) {
        auto* d = dynamic_cast<TContestEingabeStd2Form*>(&f);
        benchPruefe(d != nullptr, "change dialog");
        if (tausch)
            d->eRSTr1->SetValue(i % 2 ? QStringLiteral("589") : QStringLiteral("579"));
        else
            d->eName->SetValue(QStringLiteral("Name%1").arg(i));
        return int(mrOk);
    });
    for (auto _ : state) {
        state.PauseTiming();
        ++i;
        korrStelleAuf(l);
        state.ResumeTiming();
        l.fenster->browAendernClick(l.fenster->BrowLogbuch);
    }
    installModalRunner({});
}

// What the rebuild of a delete or a change cannot do without, on the same
// log, phase by phase (counters in seconds per run): the log's records read
// in date order, the indexes the look-ups do not read set aside and the
// table emptied, the same rows written again with no judging (their column
// values, read beforehand, bound into one INSERT), the indexes made again,
// the commit. The rows written are the log's own, numbered 1, 2, 3 … in
// that order, so the log stays what a renumbering makes of it.
void BM_RebuildFloor(benchmark::State& state)
{
    KorrLog& l = korrLog(int(state.range(0)));
    double t[5] = {};
    QElapsedTimer uhr;
    for (auto _ : state) {
        state.PauseTiming();
        TdbContest log(l.typ, l.nr, eTreiberSQLite);
        TSqLiteDriver* treiber = log.getDB() ? log.getDB()->SqLiteTreiber : nullptr;
        benchPruefe(treiber && treiber->sharedConnection(), "driver");
        SqlDb& db = *treiber->sharedConnection();
        const QString tabelle = treiber->TabelleName;
        // The rows' stored values beforehand, in the walk's order, without
        // the row id (the refill gives the next one).
        QStringList namen;
        QVector<SqlZeile> zeilen;
        {
            SqlStmt st = db.prepare(QStringLiteral("SELECT * FROM ") + tabelle + QStringLiteral(" LIMIT 0"));
            for (int i = 0; i < st.columnCount(); ++i)
                if (st.columnName(i) != QLatin1String("hrowID"))
                    namen << st.columnName(i);
        }
        benchPruefe(db.rows(QStringLiteral("SELECT ") + namen.join(QLatin1Char(',')) + QStringLiteral(" FROM ")
                                + tabelle + QStringLiteral(" ORDER BY Datum, Zeit, hrowID"),
                            {}, zeilen),
                    "rows read");
        QString fragen;
        for (qsizetype k = 0; k < namen.size(); ++k)
            fragen += k == 0 ? QStringLiteral("?") : QStringLiteral(",?");
        const QString insert = QStringLiteral("INSERT INTO ") + tabelle + QLatin1Char('(') + namen.join(QLatin1Char(','))
                               + QStringLiteral(") VALUES (") + fragen + QLatin1Char(')');
        state.ResumeTiming();

        TdbTransaktion batch(log);
        benchPruefe(batch.gestartet(), "batch");
        uhr.start();
        std::vector<QByteArray> bilder;
        bilder.reserve(size_t(l.anzahl) + 16);
        log.NurRecordLesen(true, {QStringLiteral("Nummer"), QStringLiteral("DatumS")});
        for (bool da = log.Erste(1, eDBLimitCache); da; da = log.Naechste(false, true))
            bilder.push_back(log.qsoBild());
        log.NurRecordLesen(false);
        t[0] += double(uhr.nsecsElapsed()) * 1e-9;
        benchPruefe(bilder.size() == size_t(zeilen.size()), "every record read");

        uhr.start();
        benchPruefe(treiber->IndexeAussetzen(TLogSitzung::multiSuchSchluessel(l.rec)), "indexes aside");
        benchPruefe(db.exec(QStringLiteral("DELETE FROM ") + tabelle) >= 0, "emptied");
        benchPruefe(db.exec(QStringLiteral("UPDATE SQLITE_SEQUENCE SET SEQ=0 WHERE (NAME=?)"), {tabelle}) >= 0,
                    "numbers from 1");
        t[1] += double(uhr.nsecsElapsed()) * 1e-9;

        uhr.start();
        for (const SqlZeile& z : zeilen) {
            const int n = db.execGebunden(insert, [&](SqlStmt& st) {
                for (int k = 0; k < z.size(); ++k) {
                    const QVariant& v = z[k];
                    bool ok;
                    if (v.typeId() == QMetaType::LongLong)
                        ok = st.bindZahl(k + 1, v.toLongLong());
                    else if (v.typeId() == QMetaType::QByteArray) {
                        const QByteArray& b = *static_cast<const QByteArray*>(v.constData());
                        ok = st.bindBlobOhneKopie(k + 1, b.constData(), b.size());
                    } else
                        ok = st.bind(k + 1, v);
                    if (!ok)
                        return false;
                }
                return true;
            });
            benchPruefe(n == 1, "row written");
        }
        t[2] += double(uhr.nsecsElapsed()) * 1e-9;

        uhr.start();
        benchPruefe(treiber->IndexeZurueck(), "indexes made again");
        t[3] += double(uhr.nsecsElapsed()) * 1e-9;

        uhr.start();
        benchPruefe(batch.commit(), "commit");
        t[4] += double(uhr.nsecsElapsed()) * 1e-9;
    }
    const char* const phasen[5] = {"read", "empty", "refill", "indexes", "commit"};
    for (int i = 0; i < 5; ++i)
        state.counters[phasen[i]] = benchmark::Counter(t[i], benchmark::Counter::kAvgIterations);
}

void BM_ChangeOne(benchmark::State& state) { benchAendere(state, true); }
void BM_ChangeNameOnly(benchmark::State& state) { benchAendere(state, false); }

} // namespace

} // namespace melvok

int main(int argc, char** argv)
{
    return melvok::logfensterBenchmarksAusfuehren(
        argc, argv,
        [] {
            // Grouped by size: the log of one size is built once.
            for (int n : {1000, 10000, 100000}) {
                benchmark::RegisterBenchmark("BM_Recount", melvok::BM_Recount)->Arg(n)->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark("BM_DeleteOne", melvok::BM_DeleteOne, false)
                    ->Arg(n)
                    ->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark("BM_ChangeOne", melvok::BM_ChangeOne)->Arg(n)->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark("BM_ChangeNameOnly", melvok::BM_ChangeNameOnly)
                    ->Arg(n)
                    ->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark("BM_RebuildFloor", melvok::BM_RebuildFloor)->Arg(n)->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark("BM_DeleteOneBOC", melvok::BM_DeleteOne, true)
                    ->Arg(n)
                    ->Unit(benchmark::kMillisecond);
            }
        },
        [] { melvok::korrSlot().fenster.reset(); });
}
