// The grid cell painters on a visible page of the log list (40 rows by 15
// columns), painted into an image as every scroll step does; the figure is
// the time per cell.
#include "bench_fenstermain.h"
#include "ui/forms/layoutbasis.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace melvok;

constexpr int kZeilen = 40, kSpalten = 15, kBreite = 80, kHoehe = 18;

// Answers the grid's virtual calls from constants, so the painters run without a window, a data
// source or a browser behind them.
class Seite : public IhpStringGrid {
public:
    QString Cells(int acol, int arow) const override
    {
        // The texts are built once and returned as shared copies, which keeps string building out
        // of the time per cell.
        static const QString texte[] = {QStringLiteral("12.12.2026"), QStringLiteral("DL1ABC"),
                                        QStringLiteral("14025.5"), QStringLiteral("CW"), QStringLiteral("599"),
                                        QStringLiteral("???"), QStringLiteral("JO62QM")};
        // Neighbours differ in both directions; column 2 of row 5 gives index 0, the date.
        return texte[(acol + arow) % 7];
    }
    // On the page's rows 1 to 40 this marks 9, 18, 27 and 36.
    bool ZeileMarkiert(int arow) const override { return arow % 9 == 0; }
    int FixedCols() const override { return 0; }
    QFont GridFont() const override { return m_font; }
    IhpBrow* Brow() const override { return nullptr; }

private:
    QFont m_font{QStringLiteral("Liberation Sans"), 9};
};

class DatenSeite : public IhpDBGrid {
public:
    bool IstCtrlGrid() const override { return false; }
    bool DatenAktiv() const override { return true; }
    int SelectedBookmarksCount() const override { return 0; }
    bool AktuellerDatensatzAusgewaehlt() const override { return false; }
    IhpBrow* Brow() const override { return nullptr; }
};

void BM_StringGridSeite(benchmark::State& state)
{
    Seite grid;
    // Each cell takes one pixel more than its size as a gap, and one row is added for the header:
    // 15 * 81 = 1215 by 41 * 19 = 779 pixels.
    QImage bild(kSpalten * (kBreite + 1), (kZeilen + 1) * (kHoehe + 1), QImage::Format_RGB32);
    for (auto _ : state) {
        // Painter and canvas are new for every page, so their setup is part of the measured time.
        QPainter p(&bild);
        TGrafikCanvas c(p);
        c.font = grid.GridFont();
        for (int col = 0; col < kSpalten; ++col)
            ToLayout->ZeichneStringGridHeader(c, grid, QRect(col * (kBreite + 1), 0, kBreite, kHoehe), col, 1.0,
                                              col == 1, nullptr, nullptr, false);
        // Row 0 is the header, so the data rows run from 1 to kZeilen inclusive. The last one
        // starts at y = 760 and ends inside the 779 pixels.
        for (int row = 1; row <= kZeilen; ++row)
            for (int col = 0; col < kSpalten; ++col)
                ToLayout->ZeichneStringGridRow(c, grid,
                                               QRect(col * (kBreite + 1), row * (kHoehe + 1), kBreite, kHoehe), row,
                                               col, nullptr, nullptr, row == 5 && col == 2, row == 8, false);
        benchmark::DoNotOptimize(bild.bits());
    }
    // The rate is cells per second, and kInvert turns it into seconds per cell: a page of 600
    // cells in 1.2 ms shows 2 us. The 15 headers are in the time but not in the divisor.
    state.counters["per_cell"] = benchmark::Counter(double(state.iterations()) * kZeilen * kSpalten,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StringGridSeite)->Unit(benchmark::kMicrosecond);

// The data grid's painter prepares each cell; the grid's own drawing then
// writes the text, which is part of the page as the user sees it.
void BM_DBGridSeite(benchmark::State& state)
{
    DatenSeite grid;
    // Lends only its font and cell texts, so both page benchmarks write the same strings.
    Seite texte;
    QImage bild(kSpalten * (kBreite + 1), (kZeilen + 1) * (kHoehe + 1), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&bild);
        TGrafikCanvas c(p);
        c.font = texte.GridFont();
        for (int row = 1; row <= kZeilen; ++row)
            for (int col = 0; col < kSpalten; ++col) {
                const QRect r(col * (kBreite + 1), row * (kHoehe + 1), kBreite, kHoehe);
                ToLayout->ZeichneDBGridRow(c, grid, r, nullptr, nullptr, row == 5, row == 8,
                                           row % 9 == 0 ? TGridDrawState(gdSelected) : 0u, false, false, false, false, 0, 0, 0,
                                           QString());
                // Set only around the text and put back at once, because the canvas is shared by
                // the whole page and the next cell's painter must find it as before.
                c.brushClear = true;
                // The text starts two pixels inside the cell and its rectangle ends two pixels
                // before the right edge.
                c.TextRect(r.adjusted(0, 0, -2, 0), r.x() + 2, r.y() + 2, texte.Cells(col, row));
                c.brushClear = false;
            }
        benchmark::DoNotOptimize(bild.bits());
    }
    state.counters["per_cell"] = benchmark::Counter(double(state.iterations()) * kZeilen * kSpalten,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DBGridSeite)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return fensterBenchmarksAusfuehren(argc, argv); }
