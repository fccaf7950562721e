// Speed of the ADIF import's exchange split on the records a file may hold,
// from a typical one to the ones that cost most: each case is one record
// (read once) and one layout of the contest's exchange fields 2 to 4, and
// one iteration is what the import does for that record's exchange: the
// record's values looked up anew (TAdifSatzWerte), the received side split
// (adifEmpfangsWerte, with the layout's captions) and then the sent side
// (adifSendeWerte), the notices of both collected in one list.
//
// The records: a typical one (a serial in SRX, serial and DOK in SRX_STRING,
// the report alone in RST_RCVD, the same on the sent side); eight short
// parts in each text of each side (SRX_STRING and the exchange behind the
// report in RST_RCVD, STX_STRING and the exchange behind RST_SENT), mixed
// from numbers, DOKs, locators, names, letters and states so that many
// fields fit many parts; eight parts of 400 characters in each of those
// texts; sixty parts of one letter each. Every record carries SRX and STX.
// The layouts are the ones that give the search most to try: serial, class
// and name/age (two free fields), serial and DOK, name, serial and DOK, and
// three free fields. The ratio of a hostile case's time to the typical
// one's on the same layout is what says whether a bad file can stall the
// import.
#include "bench_pruefe.h"
#include "bench_start.h"

#include "contest/contest_globals.h"
#include "contest/definitions/contesttype.h"
#include "contestlog/adifimport/adifimportregeln.h"
#include "core/globals.h"
#include "core/text/adifleser.h"
#include "refdata/refdata_globals.h"
#include "services/services_globals.h"
#include "storage/storage_globals.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace melvok {

// One item of a record: "<NAME:length>value ".
QString benchItem(const char* name, const QString& wert)
{
    return QLatin1Char('<') + QLatin1String(name) + QLatin1Char(':') + QString::number(wert.size()) + QLatin1Char('>')
           + wert + QLatin1Char(' ');
}

// A record of the four texts (the reports put in front of the two behind
// which an exchange stands) beside SRX 12 and STX 7.
QString benchSatz(const QString& srxString, const QString& rcvd, const QString& stxString, const QString& sent)
{
    return benchItem("CALL", QStringLiteral("DL2ABC")) + benchItem("SRX", QStringLiteral("12"))
           + benchItem("SRX_STRING", srxString) + benchItem("RST_RCVD", QStringLiteral("599 ") + rcvd)
           + benchItem("STX", QStringLiteral("7")) + benchItem("STX_STRING", stxString)
           + benchItem("RST_SENT", QStringLiteral("599 ") + sent) + QStringLiteral("<EOR>");
}

// anzahl parts of laenge characters each, parted by blanks: part k of the
// k-th letter (A, B, ...), every other part longer than one character with
// digits inside ("B1B1...": letters and digits, no name), so that free
// text, names and runs of parts all find something.
QString benchTeile(int anzahl, int laenge)
{
    QStringList teile;
    for (int k = 0; k < anzahl; ++k) {
        const QChar buchstabe(u'A' + k % 26);
        QString t;
        for (int i = 0; i < laenge; ++i)
            t += laenge > 1 && k % 2 == 1 && i % 2 == 1 ? QChar(u'0' + k % 10) : buchstabe;
        teile << t;
    }
    return teile.join(QLatin1Char(' '));
}

struct BenchAustauschSatz {
    const char* name;
    QString text;
};

// The records of the cases, made once.
const std::array<BenchAustauschSatz, 4>& benchAustauschSaetze()
{
    static const std::array<BenchAustauschSatz, 4> saetze{{
        {"typical",
         QStringLiteral("<SRX:2>12 <SRX_STRING:7>012 B01 <RST_RCVD:3>599 <STX:1>7 <STX_STRING:7>007 U12 "
                        "<RST_SENT:3>599 <EOR>")},
        // A DOK, a number, a locator, a word and its number (a DOK written
        // with a blank, "B 01"), a name, another DOK, a state; parted by
        // blanks and "/".
        {"eight_short",
         benchSatz(QStringLiteral("A01/12 JO31 B 01 HANS C22/NY"), QStringLiteral("U12 3/JN58TD X 45 OTTO K01 TX"),
                   QStringLiteral("007 U12/JO62 K 05 ANNA A22 CA"), QStringLiteral("X01/9 JO40 Z 33 EVA D07/OH"))},
        {"eight_400", benchSatz(benchTeile(8, 400), benchTeile(8, 400), benchTeile(8, 400), benchTeile(8, 400))},
        {"sixty_single", benchSatz(benchTeile(60, 1), benchTeile(60, 1), benchTeile(60, 1), benchTeile(60, 1))},
    }};
    return saetze;
}

// A layout of the exchange fields 2 to 4: the kinds (the same on both
// sides) and the received captions as the import hands them over (upper
// case), which the sent side reads too, as the log window hands them over.
struct BenchAustauschLayout {
    const char* name;
    std::array<std::int32_t, 3> arten;
    std::array<QString, 3> captions;
};

const std::array<BenchAustauschLayout, 4>& benchAustauschLayouts()
{
    static const std::array<BenchAustauschLayout, 4> layouts{{
        {"serial_class_name",
         {eRSTLfdNr, eRSTFrei, eRSTFrei},
         {QStringLiteral("NR"), QStringLiteral("KLASSE"), QStringLiteral("NAME, ALTER")}},
        {"serial_dok", {eRSTLfdNr, eRSTDOK, eRSTKeins}, {QStringLiteral("LFD.NR"), QStringLiteral("DOK"), QString()}},
        {"name_serial_dok",
         {eRSTName, eRSTLfdNr, eRSTDOK},
         {QStringLiteral("NAME"), QStringLiteral("NR"), QStringLiteral("DOK")}},
        {"three_free", {eRSTFrei, eRSTFrei, eRSTFrei}, {}},
    }};
    return layouts;
}

// The header code the DOK check judges by: the Bayern-Ost-Contest's, whose
// check is the common one.
constexpr QChar kBenchDokCode = u'U';

// Both sides' split of the record on the layout, once per iteration.
void BM_AdifAustausch(benchmark::State& state, const BenchAustauschSatz& satz, const BenchAustauschLayout& layout)
{
    const std::optional<AdifSatz> s = leseAdifSatz(satz.text);
    benchPruefe(s && s->hat(u"SRX") && s->hat(u"STX_STRING"), "record read");
    qsizetype hinweise = 0;
    int gefuellt = 0;
    for (auto _ : state) {
        TAdifSatzWerte werte(*s, nullptr);
        QStringList nichtZugeordnet;
        const std::array<TAdifEmpfWert, 3> empf
            = adifEmpfangsWerte(werte, layout.arten, layout.captions, kBenchDokCode, &nichtZugeordnet);
        const std::array<QString, 3> sende
            = adifSendeWerte(werte, layout.arten, kBenchDokCode, &nichtZugeordnet, &layout.captions);
        benchmark::DoNotOptimize(empf.data());
        benchmark::DoNotOptimize(sende.data());
        hinweise = nichtZugeordnet.size();
        gefuellt = 0;
        for (std::size_t i = 0; i < 3; ++i)
            gefuellt += (empf[i].wert.isEmpty() ? 0 : 1) + (sende[i].isEmpty() ? 0 : 1);
    }
    // What the split made of the record: the fields it filled on both sides
    // and the notice's lines for what no field took.
    state.counters["fields_filled"] = double(gefuellt);
    state.counters["notices"] = double(hinweise);
    if (std::string(satz.name) == "typical")
        benchPruefe(gefuellt > 0, "the typical record fills a field");
}

// Each layout with each record: BM_AdifAustausch/<layout>/<record>.
void benchAustauschFaelle()
{
    for (const BenchAustauschLayout& l : benchAustauschLayouts())
        for (const BenchAustauschSatz& s : benchAustauschSaetze()) {
            const std::string name = std::string("BM_AdifAustausch/") + l.name + '/' + s.name;
            benchmark::RegisterBenchmark(name.c_str(), [&s, &l](benchmark::State& st) { BM_AdifAustausch(st, s, l); })
                ->Unit(benchmark::kMicrosecond);
        }
}

} // namespace melvok

// The globals the split reads: the contest definitions and the text checks
// (the DOK and US-state checks), in the start-up list's order.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const melvok::BenchDatenOrdner dir;
    melvok::installCoreGlobals();
    melvok::installServicesGlobals();
    melvok::installStorageGlobals();
    melvok::installRefdataGlobals();
    melvok::installContestGlobals();
    {
        melvok::GlobalsScope globals;
        melvok::benchAustauschFaelle();
        melvok::benchLaufen(argc, argv);
    }
    return 0;
}
