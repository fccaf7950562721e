/*
 * Converts a row number into a scroll bar position and a moved bar back into a jump or a row
 * count, the second built on the first so that both share one rounding, and maps two display
 * settings to a row height factor and a font name.
 */
#include "ui/browser/browrechnen.h"

#include <QtGlobal>

namespace melvok {

int browScrollPosition(int recNo, int max, int filterCount)
{
    if (filterCount <= 0)
        return -1;
    return qRound(double(recNo - 1) * max / filterCount);
}

TBrowScrollZiel browScrollZiel(int scrollPos, int recNo, int max, int filterCount)
{
    TBrowScrollZiel r;
    if (filterCount <= 0 || max <= 0)
        return r;
    // With 200 rows, max 100 and row 101 the bar belongs at 50: a bar moved to 60 gives 200 * 10 /
    // 100 = 20 rows down, 97 the last row, 3 the first.
    const int a = browScrollPosition(recNo, max, filterCount);
    const int p = scrollPos;
    if (p == 0) {
        r.ziel = eBrowScrollZiel::Erste;
    } else if (a <= 10 || p > 4) {
        if (p == max || (a < max - 10 && p > max - 5)) {
            r.ziel = eBrowScrollZiel::Letzte;
        } else if (a != p) {
            r.ziel = eBrowScrollZiel::Schritt;
            r.schritt = qRound(double(filterCount) * (p - a) / max);
        }
    } else {
        r.ziel = eBrowScrollZiel::Erste; // near the top while the list is well below it
    }
    return r;
}

double browRowHeightFaktor(int zeilenabstand)
{
    switch (zeilenabstand) {
    case 0: return 1.25;
    case 1: return 1.4;
    case 2: return 1.7;
    case 3: return 2.2;
    default: return 1.0;
    }
}

QString browFontName(const QString& fname, const QString& einstellung, const QString& aktuell)
{
    if (fname.isEmpty())
        return einstellung;
    if (fname == QLatin1String("-"))
        return aktuell;
    if (fname.toUpper() == QLatin1String("COURIER"))
        return QStringLiteral("Courier New");
    return fname;
}

} // namespace melvok
