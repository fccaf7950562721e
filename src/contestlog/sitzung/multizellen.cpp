/*
 * Creates the grid's cells, derives their text colours and places them in rows; a cell's
 * background must be set before its text colour, which blends with it.
 */
#include "contestlog/sitzung/multizellen.h"

namespace melvok {

void TMultiZellen::erzeuge(int b, int h, int p, bool fett, std::int32_t hintergrund)
{
    breite = b;
    hoehe = h;
    punkte = p;
    m_zellen.assign(size_t(kAnzahl), TMultiZelle{});
    for (int i = 0; i < kAnzahl; ++i) {
        TMultiZelle& z = m_zellen[size_t(i)];
        z.tag = kErsterTag + i;
        z.fett = fett;
        z.platz = QRect(0, 0, b, h);
        setzeHintergrund(z, hintergrund);
        setzeSchriftfarbe(z, 0x808080);
    }
}

void TMultiZellen::setzeSchriftfarbe(TMultiZelle& z, std::int32_t farbe)
{
    // Each channel is averaged alone, rounding down, so none spills into its neighbour: 0x80 over
    // 0xFF gives 0xBF.
    auto mitte = [&](int shift) { return ((((farbe >> shift) & 0xFF) + ((z.hintergrund >> shift) & 0xFF)) / 2) << shift; };
    z.schriftfarbe = farbe;
    z.schriftfarbeGesperrt = mitte(0) | mitte(8) | mitte(16);
}

int TMultiZellen::ordneAn(int schritt, int b, int h, int grenze)
{
    int x = schritt;
    int y = 0;
    int gesamt = 0;
    for (TMultiZelle& z : m_zellen) {
        // With schritt 2, b 30 and grenze 70, the third cell would end at 96 and wraps.
        if (x + b > grenze) {
            y += h;
            x = schritt;
        }
        z.platz = QRect(x, y, b, h);
        gesamt = y + h;
        x += b + schritt;
    }
    return gesamt;
}

} // namespace melvok
