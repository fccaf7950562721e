// The record browser's data grid over a contest log of 1,000, 100,000 and
// 1,000,000 QSOs: opening on the first page, paging, jumping to a key and
// to a record after a save (forced refresh), the last page, a bar jump to
// the middle, a call range that also finds worked calls, and the full
// count. Run: build/bench/bench_browser
#include "bench_start.h"
#include "core/globals.h"
#include "services/services_globals.h"
#include "services/screen/screenoop.h"
#include "settings/settings_globals.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/storage_globals.h"
#include "storage/table/datbase.h"
#include "storage/table/dbbase.h"
#include "ui/browser/hpbrow.h"
#include "ui/browser/hpbrowdbgrid.h"
#include "ui/controls/controls_globals.h"
#include "ui/forms/forms_globals.h"

#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>

using namespace melvok;

namespace {

#pragma pack(push, 1)
struct BenchQso {
    std::int32_t Nr;
    char Rest[95];
};
#pragma pack(pop)

void benchZuordnen(char*, TSqliteFelder&, bool, TSqLiteDriver&) {}

class ToDatBenchQso : public ToDatBase {
public:
    std::uint8_t oeffne(TdbTreiber*& local, const QString& ordner, const QString& name)
    {
        ToKeys keys;
        keys.add(12, true, QStringLiteral("CALL"));
        keys.add(8, true, QStringLiteral("QSO_DATE,TIME_ON"));
        keys.add(12, true, QStringLiteral("WKD"));
        const QStringList spalten{QStringLiteral("CALL:string[12]:KEY"), QStringLiteral("WKD:string[12]:KEY"),
                                  QStringLiteral("QSO_DATE:longint:KEY"), QStringLiteral("TIME_ON:longint:KEY"),
                                  QStringLiteral("NAME:string[20]:KEY"), QStringLiteral("Rec:BLOB:")};
        TdbTreiber* geteilt = nullptr;
        return initTreiber(eTreiberSQLite, geteilt, int(sizeof(BenchQso)), int(sizeof(BenchQso)), name, ordner + name, 3,
                           nullptr, false, eTreiberTabUserContest, eTreiberKonvertNo, spalten, benchZuordnen, local,
                           nullptr, &keys, nullptr);
    }
};

class TdbBenchQso : public TdbBase {
public:
    TdbBenchQso() : TdbBase(eTreiberSQLite) {}
    TdbTreiber* getDB() override { return TreiberLocal; }
    void reload_(bool, bool, bool) override {}
};

QTemporaryDir* g_dir = nullptr;

// One log of n QSOs and a browser over it.
struct Log {
    ToDatBenchQso def;
    std::unique_ptr<TdbBenchQso> tab;
    std::unique_ptr<QWidget> host;
    ThpBrow* brow = nullptr;
    int n = 0;
    QVector<qint64> refs; // a spread of row ids

    QString call(int k) const { return QStringLiteral("DL%1").arg(k, 7, 10, QLatin1Char('0')); }

    bool init()
    {
        return brow->InitBrowser(1, tab.get(), 1, nullptr, false, {}, {}, true, nullptr, false, false, true, false);
    }
};

std::map<int, std::unique_ptr<Log>>* g_logs = nullptr;

Log& log(int n)
{
    auto& logs = *g_logs;
    auto& l = logs[n];
    if (l)
        return *l;
    l = std::make_unique<Log>();
    l->n = n;
    l->tab = std::make_unique<TdbBenchQso>();
    const QString name = QStringLiteral("XVLK%1").arg(int(logs.size()), 4, 10, QLatin1Char('0'));
    l->def.oeffne(l->tab->TreiberLocal, g_dir->path() + QLatin1Char('/'), name);
    SqlDb& db = *l->tab->TreiberLocal->SqLiteTreiber->connection();
    const QByteArray rec(int(sizeof(BenchQso)), '\0');
    if (!db.begin())
        std::abort();
    for (int i = 0; i < n; ++i) {
        const int k = int((qint64(i) * 7919) % n);
        const QString c = l->call(k);
        if (db.exec(QStringLiteral("INSERT INTO ") + name
                        + QStringLiteral(" (CALL,WKD,QSO_DATE,TIME_ON,NAME,Rec) VALUES (?,?,?,?,?,?)"),
                    {c, k % 10 == 0 ? QStringLiteral("ON") + c.mid(2) : c, 20250101 + i / 2000, (i * 13) % 86400,
                     QStringLiteral("OP"), rec})
            != 1)
            std::abort();
    }
    if (!db.commit())
        std::abort();
    (void)db.exec(QStringLiteral("ANALYZE"));
    for (int i = 0; i < 64; ++i)
        l->refs << 1 + qint64(i) * 104729 % n;
    l->host = std::make_unique<QWidget>();
    l->host->resize(600, 400);
    l->brow = new ThpBrow(l->host.get());
    l->brow->setGeometry(0, 0, 600, 400);
    l->brow->FOnSetHeaderFooter = [b = l->brow]() {
        TCol2key c2k{};
        c2k[0] = 1;
        b->SetHeaderFooter(QStringLiteral("Call;Datum;Zeit;Name"), QString(), c2k, TbrFormat{},
                           QStringLiteral("Call:CALL;Datum:QSO_DATE;Zeit:TIME_ON;Name:NAME"));
    };
    l->host->show();
    QCoreApplication::processEvents();
    if (!l->init())
        std::abort();
    l->brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    return *l;
}

void BM_OeffnenErsteSeite(benchmark::State& st)
{
    Log& l = log(int(st.range(0)));
    for (auto _ : st) {
        l.init();
        l.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    }
}

void BM_SeiteRunter(benchmark::State& st)
{
    Log& l = log(int(st.range(0)));
    l.brow->FirstPage();
    int seiten = 0;
    for (auto _ : st) {
        l.brow->PageDown();
        if (++seiten == 200) {
            st.PauseTiming();
            l.brow->FirstPage();
            seiten = 0;
            st.ResumeTiming();
        }
    }
}

void BM_SprungZuKey(benchmark::State& st)
{
    Log& l = log(int(st.range(0)));
    int i = 0;
    for (auto _ : st) {
        l.brow->SetAndUpdateBrowserEx(l.call(int((qint64(i++) * 7001) % l.n)), 0, eBrowRefExakt, false);
    }
}

void BM_SprungZuRefErzwungen(benchmark::State& st)
{
    Log& l = log(int(st.range(0)));
    int i = 0;
    for (auto _ : st)
        l.brow->SetAndUpdateBrowser(l.refs[i++ % l.refs.size()], eBrowRefExakt, true, QString());
}

// What the bar's timer does after a jump: the current row's number
// (counted along the index) and the row count (kept).
void BM_BalkenNachSprung(benchmark::State& st)
{
    Log& l = log(int(st.range(0)));
    int i = 0;
    for (auto _ : st) {
        st.PauseTiming();
        l.brow->SetAndUpdateBrowserEx(l.call(int((qint64(i++) * 7001) % l.n)), 0, eBrowRefExakt, false);
        st.ResumeTiming();
        l.brow->BrowDBGridCtrl->BalkenNachziehen();
    }
}

void BM_LetzteSeite(benchmark::State& st)
{
    Log& l = log(int(st.range(0)));
    for (auto _ : st) {
        st.PauseTiming();
        l.brow->FirstPage();
        st.ResumeTiming();
        l.brow->LastPage();
    }
}

void BM_BalkenMitte(benchmark::State& st)
{
    Log& l = log(int(st.range(0)));
    for (auto _ : st) {
        st.PauseTiming();
        l.brow->FirstPage();
        st.ResumeTiming();
        int pos = l.brow->VertScrollBar->maximum() / 2;
        l.brow->BrowDBGridCtrl->OnScroll(l.brow->VertScrollBar, scTrack, pos);
    }
}

void BM_CallWkdBereich(benchmark::State& st)
{
    Log& l = log(int(st.range(0)));
    int i = 0;
    for (auto _ : st) {
        // A quick search's range: calls starting DL00 plus a changing digit.
        const QString ab = QStringLiteral("DL00") + QString::number(i++ % 10);
        l.brow->SetLowHighKey(browKeyStr(ab), browKeyStr(ab + QStringLiteral("zzzzzzz")));
        l.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    }
    l.brow->SetLowHighKey({}, {});
    l.brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
}

// A key press near the end of the list with the bar's work after it (what
// its zero timer runs: the row count and the current row's number). The
// list stands on a call near the end of the order, reached by a key jump
// (not timed), so its row number is not known from the paging. With
// `jedesMal` every press is the first after a jump; else the jump comes
// again only when the presses near the last row.
void tasteAmEnde(benchmark::State& st, std::uint16_t taste, int schritt, bool jedesMal)
{
    Log& l = log(int(st.range(0)));
    const int strecke = qMin(l.n - 1, 4000);
    const int proSprung = jedesMal ? 1 : qMax(1, strecke / schritt - 1);
    int sprung = 0;
    auto springe = [&] {
        // A few calls near the end in turn, so a jump changes the row.
        l.brow->SetAndUpdateBrowserEx(l.call(l.n - 1 - strecke + (sprung++ % 8)), 0, eBrowRefExakt, false);
        if (!jedesMal)
            l.brow->BrowDBGridCtrl->BalkenNachziehen();
    };
    springe();
    l.brow->BrowDBGridCtrl->BalkenNachziehen(); // the count of the list, once
    int gedrueckt = 0;
    for (auto _ : st) {
        std::uint16_t k = taste;
        l.brow->KeyDown(k, 0);
        l.brow->BrowDBGridCtrl->BalkenNachziehen();
        if (++gedrueckt == proSprung) {
            st.PauseTiming();
            springe();
            gedrueckt = 0;
            st.ResumeTiming();
        }
    }
}

void BM_ZeileRunterNachSprung(benchmark::State& st)
{
    tasteAmEnde(st, 40, 1, true);
}

void BM_SeiteRunterNachSprung(benchmark::State& st)
{
    tasteAmEnde(st, 34, 20, true);
}

void BM_ZeileRunterAmEnde(benchmark::State& st)
{
    tasteAmEnde(st, 40, 1, false);
}

void BM_SeiteRunterAmEnde(benchmark::State& st)
{
    tasteAmEnde(st, 34, 20, false);
}

void BM_AnzahlGanz(benchmark::State& st)
{
    Log& l = log(int(st.range(0)));
    TBrowDBDaten d;
    for (auto _ : st) {
        d.setQuelle(l.tab->TreiberLocal->SqLiteTreiber->connection(), l.tab->TreiberLocal->SqLiteTreiber->TabelleName,
                    {{QStringLiteral("CALL"), false}}, {}, {}, 0);
        d.open(false);
        benchmark::DoNotOptimize(d.recordCount());
    }
}

#define MELVOK_BROW_BENCH(f) BENCHMARK(f)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond)
MELVOK_BROW_BENCH(BM_OeffnenErsteSeite);
MELVOK_BROW_BENCH(BM_SeiteRunter);
MELVOK_BROW_BENCH(BM_SprungZuKey);
MELVOK_BROW_BENCH(BM_SprungZuRefErzwungen);
MELVOK_BROW_BENCH(BM_BalkenNachSprung);
MELVOK_BROW_BENCH(BM_LetzteSeite);
MELVOK_BROW_BENCH(BM_BalkenMitte);
MELVOK_BROW_BENCH(BM_CallWkdBereich);
MELVOK_BROW_BENCH(BM_AnzahlGanz);
MELVOK_BROW_BENCH(BM_ZeileRunterNachSprung);
MELVOK_BROW_BENCH(BM_SeiteRunterNachSprung);
MELVOK_BROW_BENCH(BM_ZeileRunterAmEnde);
MELVOK_BROW_BENCH(BM_SeiteRunterAmEnde);

} // namespace

int main(int argc, char** argv)
{
    melvok::benchOffscreen();
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication app(argc, argv);
    installCoreGlobals();
    installServicesGlobals();
    installStorageGlobals();
    installSettingsGlobals();
    installFormsGlobals();
    installControlsGlobals();
    GlobalsScope globals;
    installiereSchriftErsatz();
    QTemporaryDir dir;
    g_dir = &dir;
    std::map<int, std::unique_ptr<Log>> logs;
    g_logs = &logs;
    melvok::benchLaufen(argc, argv);
    logs.clear(); // the lists go before the global objects
    return 0;
}
