// The colour routines the grid painters call per cell, a 600-px gradient
// and a cached picture.
#include "bench_fenstermain.h"
#include "ui/forms/bildressourcen.h"
#include "ui/forms/grafik.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace melvok;

// Each call takes the colour the previous one returned, with bit 0 flipped and bit 4 set. The
// calls therefore depend on each other and cannot be moved out of the loop.
void BM_GetColorProzent_gc(benchmark::State& state)
{
    ToGrafik g;
    TColor c = 0x336699;
    for (auto _ : state) {
        c = g.GetColorProzent_gc(c ^ 1, -15) | 0x10;
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_GetColorProzent_gc);

void BM_GetColorProzent_gc_System(benchmark::State& state)
{
    ToGrafik g;
    for (auto _ : state)
        benchmark::DoNotOptimize(g.GetColorProzent_gc(clBtnFace, -15));
}
BENCHMARK(BM_GetColorProzent_gc_System);

void BM_GetColorSchwarzWeiss_gc(benchmark::State& state)
{
    ToGrafik g;
    TColor c = 0x336699;
    for (auto _ : state) {
        benchmark::DoNotOptimize(g.GetColorSchwarzWeiss_gc(c, 0));
        // Walks through many colours: 0x336699 becomes 0x34689C next. The mask keeps the sum
        // within 24 bits when it runs over.
        c = (c + 0x010203) & 0xFFFFFF;
    }
}
BENCHMARK(BM_GetColorSchwarzWeiss_gc);

void BM_Verlauf600(benchmark::State& state)
{
    ToGrafik g;
    QImage b(200, 600, QImage::Format_RGB32);
    // Painter and canvas are made once, so the loop times the gradient alone; 199 and 599 are the
    // last column and row of the image.
    QPainter p(&b);
    TGrafikCanvas c(p);
    for (auto _ : state)
        g.ZeichneVerlauf(c, 0xF0F0F0, 0x808080, 0, 0, 199, 599, gsVertical, gdDownRight, 1);
}
BENCHMARK(BM_Verlauf600);

void BM_BildAusCache(benchmark::State& state)
{
    TFormBildressourcen* s = TBildressourcenFkt::Allg();
    // The first request is made before the loop, so the timed ones repeat a picture already asked
    // for.
    s->Bild(QStringLiteral("imgbtnclose24"), 1.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(s->Bild(QStringLiteral("imgbtnclose24"), 1.0));
}
BENCHMARK(BM_BildAusCache);

} // namespace

int main(int argc, char** argv) { return fensterBenchmarksAusfuehren(argc, argv); }
