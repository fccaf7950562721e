// Building and laying out a window of 300 components at 9 and 12 points,
// and one design-value conversion.
#include "bench_fenstermain.h"
#include "settings/setups.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/layoutbasis.h"
#include "ui/forms/winskal.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace melvok;

// Builds the whole window anew on each call and destroys it on return, so a timed pass covers
// construction, layout and teardown alike.
void baueFenster(int punkte)
{
    // This writes to the shared settings object, so the size outlasts the call; it is set before
    // the form exists so that everything built below comes after the change.
    const_cast<ToSetupLayout*>(oSetups->getLayout())->FontSize = punkte;
    ThpForm f;
    f.BorderStyle = bsDialog;
    setzeClientGroesse(&f, 900, 700);
    erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("panelCaption1"), QRect(0, 0, 900, 30), alTop);
    auto* body = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("panelAllgemein"), QRect(0, 30, 900, 620),
                                           alClient);
    auto* leiste = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("panelbuttonsxv4"),
                                             QRect(0, 650, 900, 50), alBottom);
    auto* ok = erzeugeKomponente<QPushButton>(&f, leiste, QStringLiteral("btnOK"), QRect(700, 10, 80, 25));
    setzeDefault(ok, true);
    // 99 rows of label, edit and (every third row) a button: 300 in all.
    for (int i = 0; i < 99; ++i) {
        // The rows fill three columns of 33, top to bottom: i = 40 is row 7 of column 1, so y = 6
        // + 7 * 18 = 132 and x = 10 + 290 = 300.
        const int y = 6 + (i % 33) * 18, x = 10 + (i / 33) * 290;
        erzeugeKomponente<QLabel>(&f, body, QStringLiteral("l%1").arg(i), QRect(x, y, 80, 15));
        erzeugeKomponente<QLineEdit>(&f, body, QStringLiteral("e%1").arg(i), QRect(x + 85, y, 120, 17));
        if (i % 3 == 0)
            erzeugeKomponente<QPushButton>(&f, body, QStringLiteral("b%1").arg(i), QRect(x + 210, y, 60, 17));
    }
    erzeugungsMuster(&f, true);
    verketteTabOrder(&f);
    benchmark::DoNotOptimize(f.components().size());
}

void BM_Fenster300(benchmark::State& state)
{
    for (auto _ : state)
        baueFenster(int(state.range(0)));
}
BENCHMARK(BM_Fenster300)->Arg(9)->Arg(12)->Unit(benchmark::kMillisecond);

void BM_Wert2ScreenX(benchmark::State& state)
{
    // One form serves the whole run, which keeps its construction out of the timed loop.
    ThpForm f;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(oWinskal->Wert2ScreenX(i, &f, false, eFontFaktorUndef, nullptr));
        // The mask wraps the value from 1023 back to 0, so the input varies but stays bounded
        // however many iterations run.
        i = (i + 1) & 1023;
    }
}
BENCHMARK(BM_Wert2ScreenX);

} // namespace

int main(int argc, char** argv) { return fensterBenchmarksAusfuehren(argc, argv); }
