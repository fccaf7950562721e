#pragma once
// The record browser's arithmetic that needs no window: the proportional
// scroll bar (where the bar stands for a row, where a moved bar sends the
// list), the row height factor of the line spacing setting and the grid's
// font name.

#include <QString>

namespace melvok {

// The bar position of row recNo (1-based) of filterCount rows on a bar of
// 0..max; -1 when there are no rows (the bar is then left alone).
int browScrollPosition(int recNo, int max, int filterCount);

// Where a moved bar sends the list.
enum class eBrowScrollZiel { Keins, Erste, Letzte, Schritt };
struct TBrowScrollZiel {
    eBrowScrollZiel ziel = eBrowScrollZiel::Keins;
    int schritt = 0; // rows to move for Schritt (negative: up)
};

// The bar was moved to scrollPos while the list stands on row recNo.
// The ends of the bar reach the first and last rows even when the rows do
// not divide evenly: a bar near the bottom while the list is well above it
// goes to the last row, one near the top while the list is below its first
// stretch goes to the first. In between the list moves by the rows the bar
// moved over.
TBrowScrollZiel browScrollZiel(int scrollPos, int recNo, int max, int filterCount);

// The row height factor of the line spacing setting (0..3); narrow rows
// for anything else.
double browRowHeightFaktor(int zeilenabstand);

// The grid's font name: "" the settings' font, "-" the grid's current one,
// any spelling of "COURIER" the fixed-pitch "Courier New".
QString browFontName(const QString& fname, const QString& einstellung, const QString& aktuell);

} // namespace melvok
