// Speed of the ADIF reader: a generated file of 100,000 contest QSOs (about
// 17 MB, a header, one record per line, typed and untyped items, a few lower
// case tags) read from its bytes into records. Target: under 0.5 s.
#include "core/text/adifleser.h"

#include "bench_pruefe.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

using namespace melvok;

namespace {

// Builds an ADIF text in memory and times how fast the reader turns it into records. The text
// depends on the record number alone, so each run parses the same bytes. It is made once before
// the timed loop, and only parsing, the count check and freeing the result are measured.
QByteArray adifBenchDatei(int saetze)
{
    QByteArray out;
    out.reserve(qsizetype(saetze) * 180 + 200);
    out += "Generated for the reader benchmark\r\n<ADIF_VER:5>3.1.4\r\n<PROGRAMID:5>BENCH\r\n<EOH>\r\n";
    const char* const modes[] = {"CW", "SSB", "RTTY", "FT8"};
    const char* const baender[] = {"80M", "40M", "20M", "15M", "10M"};
    const char* const freqs[] = {"3.525", "7.025", "14.025", "21.025", "28.025"};
    for (int i = 0; i < saetze; ++i) {
        // Record 27 gives QQ7BBA. Digit and letters together repeat after 87,880 records, so the
        // last 12,120 of 100,000 reuse earlier calls.
        const QByteArray call = "QQ" + QByteArray::number(i % 10) + char('A' + i % 26)
                                + char('A' + (i / 26) % 26) + char('A' + (i / 676) % 26);
        // Pads but does not cut: 7 becomes 007, while 1000 keeps four digits, so the item's length
        // varies.
        const QByteArray nr = QByteArray::number(i + 1).rightJustified(3, '0');
        const QByteArray zeit = QByteArray::number(100000 + (i % 86400) / 3600 * 10000
                                                   + (i % 3600) / 60 * 100 + i % 60).mid(1);
        const char* mode = modes[i % 4];
        const int b = i % 5;
        // The length is taken from the value itself, so the tag matches its bytes, as in
        // <STX:3>007; without typ the second colon is left out.
        auto item = [&out](const char* name, const QByteArray& wert, const char* typ = nullptr) {
            out += '<';
            out += name;
            out += ':';
            out += QByteArray::number(wert.size());
            if (typ) {
                out += ':';
                out += typ;
            }
            out += '>';
            out += wert;
            out += ' ';
        };
        item(i % 7 == 0 ? "call" : "CALL", call, "S");
        item("QSO_DATE", "20240101", "D");
        item("TIME_ON", zeit, "T");
        item("BAND", baender[b]);
        item("FREQ", freqs[b], "N");
        item("MODE", mode);
        item("RST_SENT", "599");
        item("RST_RCVD", "599");
        item("STX", nr);
        item("SRX_STRING", QByteArray::number(i % 50) + "/A" + QByteArray::number(i % 97));
        item("NAME", "Hans");
        item("GRIDSQUARE", "JO40");
        out += "<EOR>\r\n";
    }
    return out;
}

void BM_AdifLesen100k(benchmark::State& state)
{
    const int n = 100000;
    const QByteArray datei = adifBenchDatei(n);
    for (auto _ : state) {
        const AdifDatei d = leseAdif(datei);
        // A pass that loses or rejects a record must not count as a fast one.
        benchPruefe(d.saetze.size() == std::size_t(n) && d.verworfeneSaetze == 0, "records read");
        benchmark::DoNotOptimize(d.saetze.data());
    }
    state.counters["MB"] = double(datei.size()) / 1e6;
    state.counters["records"] = n;
}

} // namespace

// Five fixed passes, instead of a count the library picks by run time.
BENCHMARK(BM_AdifLesen100k)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
