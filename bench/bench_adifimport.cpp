// Speed of the ADIF import: the reader alone on a file of 100k records, and
// the full import through the log window's entry row, checks and save. Two
// kinds of log: a hand-made contest record with no exchange field and no
// multiplier (the generic record), into an empty log and into a log of 10k
// QSOs; and the edition's own contest, the Bayern-Ost-Contest, as the set-up
// window makes it: an 80 m CW log of category A whose records carry DOKs
// (calls new to an empty call database, calls it already holds, and calls
// new to a call database that holds 100,000 others) and a 2 m log
// whose records carry DOK and locator, each at 20k and 100k records, with
// the dialog's two checks off and on. The import is one run, as the
// operator's; the time per record at its start and at its end shows whether
// work grows with the log; no window opens. Beside them, the floors: the
// writes alone that any import of the records makes, for the generic
// records and for the BOC 80 m records, timed at start and end the same
// way. Last, the 20k BOC import run by the dialog itself (file handed
// over, tags dropped, Start clicked): offscreen by default, on a real
// display with QT_QPA_PLATFORM=xcb and DISPLAY set.
#include "bench_start.h"
#include "bench_boc_werte.h"
#include "bench_pruefe.h"
#include "bench_umgebung.h"

#include "contest/contest_globals.h"
#include "contest/definitions/contestfkt.h"
#include "contest/tables/dbcontest.h"
#include "contestlog/adifimport/adifimportregeln.h"
#include "contestlog/adifimport/contadifimport.h"
#include "contestlog/contestlog_globals.h"
#include "contestlog/window/contlogstd.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "services/screen/screenoop.h"
#include "ui/controls/kleinectrls.h"
#include "ui/controls/hpbitbtn.h"
#include "core/text/adifleser.h"
#include "logbook/logbook_globals.h"
#include "refdata/dbcall.h"
#include "refdata/dbprefix.h"
#include "refdata/prefix.h"
#include "refdata/refdata_globals.h"
#include "refdata/refimport.h"
#include "settings/settings_globals.h"
#include "settings/setups.h"
#include "shell/modulcontest.h"
#include "shell/shell_globals.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/sqlite/walsicherung.h"
#include "storage/storage_globals.h"
#include "storage/table/dbfkt.h"
#include "ui/browser/hpbrow.h"
#include "ui/controls/controls_globals.h"
#include "ui/forms/forms_globals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTimer>
#include <QTemporaryDir>
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace melvok {

const char kAdifBaender[][4] = {"80M", "40M", "20M", "15M", "10M"};

// A distinct call for each n: four suffix letters (a suffix that ends in a
// digit is no call, and the check would refuse the record).
QString benchAdifCall(const char* vorsatz, int n)
{
    QString s;
    for (int k = n / 9, i = 0; i < 4; ++i, k /= 26)
        s.prepend(QChar(u'A' + k % 26));
    return QString::fromLatin1(vorsatz) + QString::number(n % 9) + QLatin1Char('X') + s;
}

// n records as another logbook writes them, on 5 bands, two modes.
QByteArray benchAdifText(int n, int start)
{
    QByteArray b = "Bench export\n<ADIF_VER:5>3.1.4 <EOH>\n";
    b.reserve(n * 150);
    for (int i = start; i < start + n; ++i) {
        const QByteArray call = benchAdifCall("QA", i).toLatin1();
        // HHMMSS, six digits also from 10:00 on.
        const QByteArray zeit = QByteArray::number(1000000 + (i % 86400) / 3600 * 10000 + (i % 3600) / 60 * 100 + i % 60).mid(1);
        const QByteArray nr = QByteArray::number(i % 999 + 1);
        b += "<CALL:" + QByteArray::number(call.size()) + ">" + call + " <QSO_DATE:8>20261213 <TIME_ON:6>" + zeit
             + " <BAND:3>" + kAdifBaender[i % 5] + (i % 3 ? " <MODE:2>CW" : " <MODE:3>SSB") + " <RST_SENT:3>599 <RST_RCVD:3>599"
             + " <SRX:" + QByteArray::number(nr.size()) + ">" + nr + " <EOR>\n";
    }
    return b;
}

TContestRec benchAdifRec()
{
    TContestRec rec;
    ContestRecLeeren(rec);
    rec.Callbegrenzung = CallBandMode;
    for (int i = 0; i < 5; ++i)
        rec.BandArray[i + 1] = char16_t(u"bcegi"[i]);
    rec.ModeArray[1] = QStringLiteral("CW");
    rec.ModeArray[2] = QStringLiteral("SSB");
    return rec;
}

// A log of a size (type 'U'), its QSOs on other calls than the file's.
int benchAdifLog(int anzahl)
{
    TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
    kopf.Clear();
    TContestKopf k{};
    kopf.getRecKopf(k);
    k.typ = 'U';
    kopf.setRec(k);
    benchPruefe(kopf.Add(eDBAddStd), "Add header");
    const int nr = kopf.neuRecContestKopf.Nummer;
    TdbContest log(eContestQSOVar, nr, eTreiberSQLite);
    benchPruefe(log.StartCache(true, true), "StartCache");
    for (int i = 0; i < anzahl; ++i) {
        log.Clear();
        log.setclCALL(benchAdifCall("QB", i));
        log.setclBandcode("bcegi"[i % 5]);
        log.setclMode(QStringLiteral("CW"));
        log.setclDatum(154000);
        log.setclZeit(i % 86400);
        log.setcllfdNummer(i + 1);
        benchPruefe(log.Add(eDBAddStd), "Add");
    }
    benchPruefe(log.EndCache(true), "EndCache");
    return nr;
}

void BM_AdifLeser(benchmark::State& state)
{
    const QByteArray text = benchAdifText(int(state.range(0)), 0);
    for (auto _ : state) {
        const AdifDatei d = leseAdif(text);
        benchmark::DoNotOptimize(d.saetze.size());
    }
    state.counters["records"] = double(state.range(0));
}

// The time per record at a run's start and at its end from the clock after
// each record (uhr[i]: after i records): the first and the last 5,000
// records (a twentieth of a small run), each timed in slices of 500; the
// time at an end is the median slice's, so a moment of the machine's other
// work in one slice does not decide the ratio.
void benchAnfangUndEnde(benchmark::State& state, const std::vector<qint64>& uhr)
{
    const int n = int(uhr.size()) - 1;
    const int rand = std::min(5000, n / 20), scheibe = std::max(1, rand / 10);
    auto medianProSatz = [&](int von, int bis) {
        std::vector<qint64> s;
        for (int i = von; i + scheibe <= bis; i += scheibe)
            s.push_back(uhr[std::size_t(i + scheibe)] - uhr[std::size_t(i)]);
        std::nth_element(s.begin(), s.begin() + std::ptrdiff_t(s.size() / 2), s.end());
        return double(s[s.size() / 2]) / 1e3 / scheibe;
    };
    const double anfang = medianProSatz(0, rand), ende = medianProSatz(n - rand, n);
    state.counters["us_per_record_start"] = anfang;
    state.counters["us_per_record_end"] = ende;
    state.counters["end_over_start"] = ende / anfang;
}

// The timed run of a floor: one batch on the log and one on the call
// database, and for each of the n records a savepoint, the QSO that
// satz(i) puts into the log's emptied record inserted, the call
// database's row for the call and values satz answers, the release.
void benchFloorLauf(benchmark::State& state, TdbContest& log, TdbCall& calls, int n,
                    const std::function<std::pair<QString, TCallLernen>(int)>& satz)
{
    std::vector<qint64> uhr(std::size_t(n) + 1, 0);
    state.ResumeTiming();
    QElapsedTimer t;
    t.start();
    {
        TdbTransaktion callLauf(calls);
        TdbTransaktion lauf(log);
        benchPruefe(callLauf.gestartet() && lauf.gestartet(), "batches");
        for (int i = 0; i < n; ++i) {
            TdbTransaktion sicherung(log);
            log.Clear();
            const auto [call, lernen] = satz(i);
            benchPruefe(log.Add(eDBAddStd), "Add");
            benchPruefe(calls.LerneCall(call, lernen), "LerneCall");
            benchPruefe(sicherung.commit(), "savepoint");
            uhr[std::size_t(i) + 1] = t.nsecsElapsed();
        }
        benchPruefe(lauf.commit() && callLauf.commit(), "commit");
    }
    state.counters["us_per_record"] = double(t.nsecsElapsed()) / 1e3 / n;
    benchAnfangUndEnde(state, uhr);
}

// The open contest's log window as the operator has it on screen, the
// frequency hint already answered.
std::unique_ptr<TContestLogStd> benchLogFenster()
{
    std::unique_ptr<TContestLogStd> f = TContestLogStd::initDirekt(nullptr, 1);
    f->resize(1100, 700);
    f->show();
    QApplication::processEvents();
    f->freqokhinweis = true;
    return f;
}

// One run of the records through the window f, as the benchmark's timed
// part, with its counters: the time per record over the run, at its start
// and at its end, and what the run stored and refused.
void benchAdifLauf(benchmark::State& state, TContestLogStd& f, const std::vector<AdifSatz>& saetze, bool modeband,
                   bool datumzeit, const QStringList* felder = nullptr)
{
    const int n = int(saetze.size());
    // The clock after each record (index: records read).
    std::vector<qint64> uhr(std::size_t(n) + 1, 0);
    // Waits for the checkpoints the log's set-up started: not the import's.
    benchPruefe(WalSicherung::instanz().warteBisLeer(60000), "checkpoints");
    QElapsedTimer t;
    f.adifFortschritt = [&](int gelesen) { uhr[std::size_t(gelesen)] = t.nsecsElapsed(); };
    state.ResumeTiming();
    rusage ru0{};
    getrusage(RUSAGE_SELF, &ru0);
    t.start();
    const TAdifImportZaehler z = f.ImportiereAdifSaetze(saetze, modeband, datumzeit, felder);
    const qint64 gesamt = t.nsecsElapsed();
    // After the last record: the commit, the protocol, the list and the
    // row handed back.
    state.counters["after_last_ms"] = double(gesamt - uhr[std::size_t(n)]) / 1e6;
    rusage ru1{};
    getrusage(RUSAGE_SELF, &ru1);
    state.PauseTiming();
    f.adifFortschritt = {};
    benchPruefe(z.gelesen == n, "records read");
    state.counters["faults"] = double(ru1.ru_minflt - ru0.ru_minflt);
    state.counters["sys_ms"] = double((ru1.ru_stime.tv_sec - ru0.ru_stime.tv_sec) * 1000 + (ru1.ru_stime.tv_usec - ru0.ru_stime.tv_usec) / 1000);
    state.counters["stored"] = double(z.gespeichert);
    state.counters["refused_call"] = double(z.callfalsch);
    state.counters["refused_band_mode"] = double(z.bandfalsch + z.modefalsch);
    state.counters["refused_time"] = double(z.zeitfalsch);
    state.counters["notices"] = double(z.meldungen);
    state.counters["us_per_record"] = double(gesamt) / 1e3 / n;
    benchAnfangUndEnde(state, uhr);
}

// The full import of range(1) records (100k; 5k for a quick look) into a
// log of range(0) QSOs, as one run: one batch, one commit at its end.
void BM_AdifImport(benchmark::State& state)
{
    const int n = int(state.range(1));
    // Each case its own calls: the call database keeps what an earlier case
    // taught it, and a known call costs the run less than a new one.
    const AdifDatei d = leseAdif(benchAdifText(n, int(state.range(0)) * 100 + n));
    benchPruefe(int(d.saetze.size()) == n, "records");
    for (auto _ : state) {
        state.PauseTiming();
        const int nr = benchAdifLog(int(state.range(0)));
        oModulContestFkt->SetAktContest(nr, benchAdifRec());
        std::unique_ptr<TContestLogStd> f = benchLogFenster();
        benchAdifLauf(state, *f, d.saetze, true, false);
        f.reset();
        state.ResumeTiming();
    }
}

// --- The Bayern-Ost-Contest -------------------------------------------------------

// The logs of the edition's contest the benchmark imports, and what the
// call database holds when the run begins.
enum BenchBocArt {
    eBoc80Neu = 0,     // 80 m CW, category A; an empty call database (the program's first contest)
    eBoc80Bekannt = 1, // the same, the call database holding every call with its DOK
    eBoc2m = 2,        // 2 m (category C), DOK and locator; an empty call database
    eBoc80Andere = 3,  // 80 m as 0, the call database holding 100,000 other calls (after a few contests)
    eBoc80Feindlich = 4, // 80 m as 0, every record's exchange texts made to cost the split most (eight parts each)
};

// n records of a BOC log from call number start on, as another logbook
// writes them: inside the category's time slots (80 m: Saturday 06:00 to
// 08:00; 2 m: Sunday 07:00 to 08:30), the DOK in DARC_DOK, on 2 m the
// locator in GRIDSQUARE and three modes; mitSerial adds the received
// serial in SRX_STRING, as a contest logger writes it; eBoc80Feindlich
// writes each exchange text (SRX_STRING, STX_STRING and behind both
// reports) as eight short parts of many shapes beside SRX and STX.
QByteArray benchBocText(BenchBocArt art, int n, int start, bool mitSerial = false)
{
    const bool ukw = art == eBoc2m;
    QByteArray b = "Bench export\n<ADIF_VER:5>3.1.4 <EOH>\n";
    b.reserve(n * 180);
    auto feld = [&b](const char* name, const QByteArray& wert) {
        b += '<';
        b += name;
        b += ':' + QByteArray::number(wert.size()) + '>' + wert + ' ';
    };
    for (int i = 0; i < n; ++i) {
        const int c = start + i;
        const QString call = benchBocCall(c);
        // Minutes spread over the slot, seconds from the record number.
        const int sek = (ukw ? 7 * 3600 : 6 * 3600) + int(qint64(i) * (ukw ? 5400 : 7200) / n);
        const QByteArray zeit = QByteArray::number(1000000 + sek / 3600 * 10000 + sek % 3600 / 60 * 100 + sek % 60).mid(1);
        feld("CALL", call.toLatin1());
        feld("QSO_DATE", ukw ? "20251019" : "20251018");
        feld("TIME_ON", zeit);
        feld("BAND", ukw ? "2M" : "80M");
        feld("FREQ", ukw ? QByteArray::number(144.050 + (i % 200) * 0.001, 'f', 3) : QByteArray::number(3.520 + (i % 40) * 0.001, 'f', 3));
        const char* mode = ukw ? (i % 3 == 0 ? "SSB" : i % 3 == 1 ? "CW" : "FM") : "CW";
        feld("MODE", mode);
        const QByteArray rst = QByteArray(mode) == "CW" ? "599" : "59";
        const bool feindlich = art == eBoc80Feindlich;
        feld("RST_SENT", feindlich ? rst + " X01/9 JO40 Z 33 EVA D07/OH" : rst);
        feld("RST_RCVD", feindlich ? rst + " U12 3/JN58TD X 45 OTTO K01 TX" : rst);
        if (!call.startsWith(QLatin1String("OE")))
            feld("DARC_DOK", benchBocDok(c).toLatin1());
        if (ukw)
            feld("GRIDSQUARE", benchBocLoc(c).toLatin1());
        if (mitSerial)
            feld("SRX_STRING", QByteArray::number(1000 + i % 999 + 1).mid(1));
        if (feindlich) {
            feld("SRX", "12");
            feld("STX", "7");
            feld("SRX_STRING", "A01/12 JO31 B 01 HANS C22/NY");
            feld("STX_STRING", "007 U12/JO62 K 05 ANNA A22 CA");
        }
        b += "<EOR>\n";
    }
    return b;
}

// The station of the set-up window's BOC logs: DL1ABC in JN68AB, DOK U12.
void benchBocStation()
{
    ToSetupEigDaten eig = *oSetups->getEigDaten();
    eig.EigLoc = "JN68AB";
    eig.VDOK = "U12";
    eig.Name_ = QStringLiteral("Otto");
    oSetups->setEigDaten(eig);
    oSetups->GlobCall_ = "DL1ABC";
}

// A new, empty BOC log of the category (1: A 80 m CW; 5: C 2 m), its header
// as the set-up window writes it for that station, made the open contest;
// answers its number.
std::int32_t benchBocLog(std::uint8_t kategorie)
{
    TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
    kopf.Clear();
    kopf.neuRecContestKopf.typ = 'U';
    kopf.neuRecContestKopf.Name = QStringLiteral("BOC 2025");
    kopf.neuRecContestKopf.Call = "DL1ABC";
    kopf.neuRecContestKopf.DOK = "U12";
    kopf.neuRecContestKopf.Teilnahmeart = kategorie;
    kopf.neuRecContestKopf.DatumAuto = true;
    kopf.neuRecContestKopf.ZeitAuto = true;
    kopf.neuRecContestKopf.RSTs_vorgeben = 1;
    kopf.neuRecContestKopf.stdeigenbau_ukwrstsnichtsperren = 255; // from district U
    benchPruefe(kopf.Add(eDBAddStd), "Add BOC header");
    const std::int32_t nr = kopf.neuRecContestKopf.Nummer;
    TdbContest zus(eContestKopfZus, 0, eTreiberSQLite);
    zus.Clear();
    zus.neuRecContestKopfZus.Nummer = nr;
    benchPruefe(zus.Add(eDBAddStd), "Add BOC header supplement");
    benchPruefe(kopf.FindeNr(nr), "BOC header");
    TContestRec rec{};
    oContestFkt->InitContestRec(rec, kopf, u'U', true, 1);
    oModulContestFkt->SetAktContest(nr, rec);
    return nr;
}

// The dialog's right list after the operator dropped the file's tags on
// the log's fields: the default fields on their own tags, DARC_DOK on DOK
// and (2 m) GRIDSQUARE on LOC; SRX, SRX_STRING, STX and STX_STRING stay
// unassigned.
QStringList benchBocFelder(BenchBocArt art)
{
    QStringList l;
    for (const QString& f : adifImportLogFelder())
        l << f + QStringLiteral(" (") + f + QLatin1Char(')');
    l << QStringLiteral("DOK (DARC_DOK)");
    if (art == eBoc2m)
        l << QStringLiteral("LOC (GRIDSQUARE)");
    l << QStringLiteral("SRX") << QStringLiteral("SRX_STRING") << QStringLiteral("STX") << QStringLiteral("STX_STRING");
    return l;
}

// What a first import of the records taught the call database: each call
// with the DOK it sent.
void benchBocCallsLernen(const std::vector<AdifSatz>& saetze)
{
    TdbCall calls(eCallCB, eTreiberSQLite, eDBFlushNein);
    TdbTransaktion lauf(calls);
    benchPruefe(lauf.gestartet(), "call database batch");
    for (const AdifSatz& s : saetze) {
        TCallLernen w;
        w.DOK = s.wert(QStringLiteral("DARC_DOK"));
        benchPruefe(calls.LerneCall(oPrefix->CallAusCall(s.wert(QStringLiteral("CALL"))), w), "LerneCall");
    }
    benchPruefe(lauf.commit(), "call database commit");
}

// The call database emptied; for eBoc80Andere then filled with 100,000
// German calls and their DOKs, none of them among the records (prefixes DG
// and DH, which the records' calls do not use).
void benchBocCallDatenbank(BenchBocArt art)
{
    TdbCall calls(eCallCB, eTreiberSQLite, eDBFlushNein);
    benchPruefe(calls.LeereTabelle(false), "call database emptied");
    if (art != eBoc80Andere)
        return;
    TdbTransaktion lauf(calls);
    benchPruefe(lauf.gestartet(), "call database batch");
    for (int i = 0; i < 100000; ++i) {
        QString s;
        for (int k = i / 20, j = 0; j < 3; ++j, k /= 26)
            s.prepend(QChar(u'A' + k % 26));
        TCallLernen w;
        w.DOK = benchBocDok(i);
        const QString call = (i % 2 ? QStringLiteral("DG") : QStringLiteral("DH")) + QString::number(i / 2 % 10) + s;
        benchPruefe(calls.LerneCall(call, w), "LerneCall");
    }
    benchPruefe(lauf.commit(), "call database commit");
}

// The calls of a case: its own, so that what an earlier case taught the
// call database does not make a new call a known one.
int benchBocErsterCall(const benchmark::State& state)
{
    static std::map<std::vector<std::int64_t>, int> erste;
    static int naechster = 0;
    const std::vector<std::int64_t> fall{state.range(0), state.range(1), state.range(2)};
    auto it = erste.find(fall);
    if (it == erste.end()) {
        it = erste.emplace(fall, naechster).first;
        naechster += int(state.range(1));
    }
    return it->second;
}

// The BOC import of range(1) records of the log range(0) (BenchBocArt)
// into the empty log, range(2) ticks both checks of the dialog.
void BM_AdifImportBOC(benchmark::State& state)
{
    const auto art = BenchBocArt(state.range(0));
    const int n = int(state.range(1));
    const bool pruefen = state.range(2) != 0;
    const AdifDatei d = leseAdif(benchBocText(art, n, benchBocErsterCall(state)));
    benchPruefe(int(d.saetze.size()) == n, "records");
    for (auto _ : state) {
        state.PauseTiming();
        benchBocLog(art == eBoc2m ? 5 : 1);
        if (art == eBoc80Bekannt)
            benchBocCallsLernen(d.saetze);
        else
            benchBocCallDatenbank(art);
        std::unique_ptr<TContestLogStd> f = benchLogFenster();
        const QStringList felder = benchBocFelder(art);
        benchAdifLauf(state, *f, d.saetze, pruefen, pruefen, &felder);
        benchPruefe(state.counters["stored"] == n, "every record stored");
        f.reset();
        state.ResumeTiming();
    }
}

// The floor of the BOC import: the writes of range(0) records of the 80 m
// log with calls new to the call database, as the import stores them. The
// record images come from an import of the same records run first (not
// timed), so every column and key holds what the import writes; then a
// new log and an emptied call database take them, each record as the
// import's save writes it (a savepoint, the QSO's insert, the call
// database's row with its DOK, the release), all in one batch. Its
// end/start is what the growth of the stored keys alone costs; the
// import's own growth is what exceeds it.
void BM_ImportFloorBOC(benchmark::State& state)
{
    const int n = int(state.range(0));
    const AdifDatei d = leseAdif(benchBocText(eBoc80Neu, n, 3000000 + n));
    benchPruefe(int(d.saetze.size()) == n, "records");
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<QByteArray> bilder;
        bilder.reserve(std::size_t(n));
        {
            const std::int32_t nr = benchBocLog(1);
            std::unique_ptr<TContestLogStd> f = benchLogFenster();
            const QStringList felder = benchBocFelder(eBoc80Neu);
            benchPruefe(f->ImportiereAdifSaetze(d.saetze, false, false, &felder).gespeichert == n, "import stored");
            TdbContest log(eContestQSOVar, nr, eTreiberSQLite);
            log.NurRecordLesen(true, {QStringLiteral("Nummer")});
            for (bool da = log.Erste(4, eDBLimitCache); da; da = log.Naechste(false, true))
                bilder.push_back(log.qsoBild());
            log.NurRecordLesen(false);
            benchPruefe(int(bilder.size()) == n, "images read");
        }
        TdbContest log(eContestQSOVar, benchBocLog(1), eTreiberSQLite);
        TdbCall calls(eCallCB, eTreiberSQLite, eDBFlushNein);
        benchPruefe(calls.LeereTabelle(false), "call database emptied");
        benchPruefe(WalSicherung::instanz().warteBisLeer(60000), "checkpoints");
        benchFloorLauf(state, log, calls, n, [&](int i) {
            log.setzeQsoBild(bilder[std::size_t(i)]);
            TCallLernen w;
            w.DOK = log.clDOK();
            return std::pair{oPrefix->CallAusCall(log.clCALL()), w};
        });
    }
}

// The closing notice of a dialog run, taken instead of shown.
class BenchAdifNotiz : public TAntwortGeber {
public:
    BenchAdifNotiz() { installAntwortGeber(this); }
    ~BenchAdifNotiz() override { installAntwortGeber(nullptr); }
    BenchAdifNotiz(const BenchAdifNotiz&) = delete;
    BenchAdifNotiz& operator=(const BenchAdifNotiz&) = delete;
    std::optional<int> Antwort(const TDialogAnfrage& a) override
    {
        texte << a.text;
        return mrOk;
    }
    QStringList texte;
};

// One run of the dialog on the window f over the file at pfad of n BOC
// records of art: the file handed to the dialog (as the set-up window's
// header import does), the file's tags dropped on the log's fields, both
// checks ticked when pruefen, Start clicked; timed from the click to the
// window's return from the run (its closing notice taken). Offscreen
// unless QT_QPA_PLATFORM says xcb.
void benchDialogLauf(benchmark::State& state, TContestLogStd& f, const QString& pfad, BenchBocArt art, int n, bool pruefen)
{
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    f.freqokhinweis = true;
    benchPruefe(WalSicherung::instanz().warteBisLeer(60000), "checkpoints");
    oModulContestFkt->ImportDateiname = pfad;
    QElapsedTimer t;
    // The clock after each record, from the click on (index: records read).
    std::vector<qint64> uhr(std::size_t(n) + 1, 0);
    f.adifFortschritt = [&](int gelesen) { uhr[std::size_t(gelesen)] = t.nsecsElapsed(); };
    bool gestartet = false;
    // The operator's part of the dialog, once it is up.
    QTimer treiber;
    treiber.setInterval(5);
    QObject::connect(&treiber, &QTimer::timeout, [&] {
        auto* d = dynamic_cast<TContestAdifimportForm*>(QApplication::activeModalWidget());
        if (!d || gestartet)
            return;
        auto lege = [d](const QString& tag, const QString& feld) {
            QListWidget* r = d->ListeRechtsLB;
            for (int i = 0; i < r->count(); ++i)
                if (r->item(i)->text() == feld)
                    d->ListeRechtsLBDragDrop(r->visualItemRect(r->item(i)).center(), tag);
        };
        for (const QString& feld : adifImportLogFelder())
            lege(feld, feld);
        lege(QStringLiteral("DARC_DOK"), QStringLiteral("DOK"));
        if (art == eBoc2m)
            lege(QStringLiteral("GRIDSQUARE"), QStringLiteral("LOC"));
        d->checkkeincheckModeBand->setChecked(pruefen);
        d->checkkeincheckDatumZeit->setChecked(pruefen);
        benchPruefe(d->btnimportstart->isEnabled(), "Start enabled");
        gestartet = true;
        treiber.stop();
        state.ResumeTiming();
        t.start();
        d->btnimportstart->click();
    });
    treiber.start();
    BenchAdifNotiz notiz;
    f.btnadifimportClick();
    const qint64 dauer = t.nsecsElapsed();
    benchPruefe(gestartet, "dialog started");
    state.PauseTiming();
    benchPruefe(!notiz.texte.isEmpty() && notiz.texte.back().startsWith(QString::number(n) + QStringLiteral(" Datens")),
                "every record imported");
    f.adifFortschritt = {};
    state.counters["us_per_record"] = double(dauer) / 1e3 / n;
    benchAnfangUndEnde(state, uhr);
    state.counters["xcb"] = QGuiApplication::platformName() == QLatin1String("xcb") ? 1 : 0;
    oModulContestFkt->ImportDateiname.clear();
}

// The file of a dialog case: n records of art from call number start on,
// written to the data folder; answers its path.
QString benchDialogDatei(BenchBocArt art, int n, int start, bool mitSerial)
{
    const QString pfad = benchOrdner().ordner + QStringLiteral("boc_dialog.adi");
    QFile datei(pfad);
    benchPruefe(datei.open(QIODevice::WriteOnly | QIODevice::Truncate), "ADIF file");
    const QByteArray text = benchBocText(art, n, start, mitSerial);
    benchPruefe(datei.write(text) == text.size(), "ADIF file written");
    return pfad;
}

// The 20k BOC import of range(0) (BenchBocArt) through the dialog, range(1)
// ticks both checks, into the log window as the other cases make it.
void BM_AdifImportDialog(benchmark::State& state)
{
    const auto art = BenchBocArt(state.range(0));
    const int n = 20000;
    const QString pfad = benchDialogDatei(art, n, 2000000 + benchBocErsterCall(state), false);
    for (auto _ : state) {
        state.PauseTiming();
        benchBocLog(art == eBoc2m ? 5 : 1);
        std::unique_ptr<TContestLogStd> f = TContestLogStd::initDirekt(nullptr, 1);
        f->resize(1100, 700);
        f->show();
        benchDialogLauf(state, *f, pfad, art, n, state.range(1) != 0);
        f.reset();
        state.ResumeTiming();
    }
}

// The prefix table a case runs with: the whole default prefix data (as the
// program's first start imports it) or the eight prefixes of the calls the
// records use.
void benchPrefixTabelle(bool standard)
{
    static int geladen = -1;
    if (geladen == int(standard))
        return;
    TdbPrefix t(ePrefix, eTreiberSQLite);
    benchPruefe(t.LeereTabelle(false), "prefix table emptied");
    TdbPrefix s(ePrefixSpecial, eTreiberSQLite);
    benchPruefe(s.LeereTabelle(false), "special prefix table emptied");
    if (standard) {
        TImportErgebnis e;
        benchPruefe(FuelleLeerePrefixTabellen(QStringLiteral(MELVOK_BENCH_DATA_DIR "/"), &e) && e.vorhanden,
                    "default prefix data (build target melvok_prefixdaten)");
    } else {
        // The generic record's calls (Q) and the BOC log's (German and
        // Austrian).
        const char* const praefixe[][2] = {{"Q", "Q"},   {"DL", "DL"}, {"DK", "DL"}, {"DJ", "DL"},
                                           {"DF", "DL"}, {"DO", "DL"}, {"DB", "DL"}, {"OE", "OE"}};
        for (const auto& p : praefixe) {
            t.Clear();
            t.SetPrefix(QString::fromLatin1(p[0]));
            t.SetDXCC(QString::fromLatin1(p[1]));
            t.SetContinent(QStringLiteral("EU"));
            t.SetIstPref(QLatin1Char('J'));
            benchPruefe(t.Add(eDBAddStd), "prefix");
        }
    }
    // What the look-ups remembered of the table before.
    delete oPrefix;
    oPrefix = new ToPrefix;
    geladen = int(standard);
}

// The import on the operator's path: range(2) records of the 80 m BOC log
// as a contest logger writes them (FREQ, DARC_DOK, the received serial in
// SRX_STRING) through the dialog, both checks ticked, into the log window
// as the operator has it (its list and multiplier area; range(1) 0 hides
// both, for the comparison), with the prefix table of range(0): 1 the
// whole default prefix data, 0 the eight prefixes of the other cases.
void BM_AdifImportBetreiber(benchmark::State& state)
{
    const bool standard = state.range(0) != 0, mitListe = state.range(1) != 0;
    const int n = int(state.range(2));
    const QString pfad = benchDialogDatei(eBoc80Neu, n, 4000000 + benchBocErsterCall(state), true);
    for (auto _ : state) {
        state.PauseTiming();
        benchPrefixTabelle(standard);
        benchBocLog(1);
        benchBocCallDatenbank(eBoc80Neu);
        std::unique_ptr<TContestLogStd> f = TContestLogStd::initDirekt(nullptr, 1);
        f->resize(1100, 700);
        f->show();
        if (!mitListe) {
            f->BrowLogbuch->setVisible(false);
            f->ScrollBoxMulties->setVisible(false);
        }
        benchDialogLauf(state, *f, pfad, eBoc80Neu, n, true);
        f.reset();
        state.ResumeTiming();
    }
}

// What no import can skip, with no window and no check: one batch for the
// run, and for each record a savepoint, the QSO's insert into the log with
// the table's indexes, the call database's row for the call, the release.
// The time above this floor is the entry row's and the checks' share.
void BM_ImportFloor(benchmark::State& state)
{
    const int n = int(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        const int nr = benchAdifLog(int(state.range(0)));
        TdbContest log(eContestQSOVar, nr, eTreiberSQLite);
        TdbCall calls(eCallCB, eTreiberSQLite, eDBFlushNein);
        // Calls of its own: a known call costs less than a new one.
        const int erste = 5000000 + int(state.range(0)) * 100 + n;
        benchFloorLauf(state, log, calls, n, [&](int i) {
            const QString call = benchAdifCall("QF", erste + i);
            log.setclCALL(call);
            log.setclBandcode("bcegi"[i % 5]);
            log.setclMode(i % 3 ? QStringLiteral("CW") : QStringLiteral("SSB"));
            log.setclDatum(154000);
            log.setclZeit(i % 86400);
            log.setcllfdNummer(i + 1);
            log.setclRSTs(QStringLiteral("599"));
            log.setclRSTr(QStringLiteral("599") + QString::number(i % 999 + 1));
            return std::pair{call, TCallLernen{}};
        });
    }
}

BENCHMARK(BM_AdifLeser)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportFloor)->Args({0, 100000})->Args({0, 5000})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AdifImport)
    ->Args({0, 100000})
    ->Args({10000, 100000})
    ->Args({0, 20000})
    ->Args({0, 5000})
    ->Args({10000, 5000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// 80 m new calls, 80 m known calls, 2 m, 80 m calls new beside 100,000
// others; 20k and 100k; checks off and on. Then 20k records of exchange
// texts made to cost the split most, against the same records plain.
BENCHMARK(BM_AdifImportBOC)
    ->ArgNames({"log", "records", "checks"})
    ->ArgsProduct({{eBoc80Neu, eBoc80Bekannt, eBoc2m, eBoc80Andere}, {20000, 100000}, {0, 1}})
    ->Args({eBoc80Feindlich, 20000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ImportFloorBOC)->ArgNames({"records"})->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AdifImportDialog)
    ->ArgNames({"log", "checks"})
    ->Args({eBoc80Neu, 0})
    ->Args({eBoc80Neu, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// The operator's path (the whole prefix data, the window with its list and
// multiplier area), then each of the two taken away; 2,000 records for a
// profile.
BENCHMARK(BM_AdifImportBetreiber)
    ->ArgNames({"prefixdata", "list", "records"})
    ->Args({1, 1, 20000})
    ->Args({0, 1, 20000})
    ->Args({1, 0, 20000})
    ->Args({1, 1, 2000})
    ->Args({0, 1, 2000})
    ->Args({1, 0, 2000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace melvok

int main(int argc, char** argv)
{
    melvok::benchOffscreen();
    QApplication app(argc, argv);
    const melvok::BenchDatenOrdner dir;
    melvok::benchOrdner().ordner = dir.mitStrich();
    // The results too: each stored record's protocol line is theirs.
    melvok::benchLogfensterGlobale(true);
    melvok::installiereSchriftErsatz();
    melvok::installSetupsView(&melvok::benchOrdner());
    melvok::benchPrefixTabelle(false);
    melvok::benchBocStation();
    const bool eigenerPrefix = !melvok::oPrefix;
    if (eigenerPrefix)
        melvok::oPrefix = new melvok::ToPrefix;
    melvok::benchLaufen(argc, argv);
    if (eigenerPrefix) {
        delete melvok::oPrefix;
        melvok::oPrefix = nullptr;
    }
    melvok::oSQLiteDriverListe->SchliesseConnections(false, false);
    melvok::freeGlobals();
    return 0;
}
