#pragma once
// The cells of the multiplier area as data: each cell's text, colours, font
// style and place. One widget draws them all; nothing here is a widget, so
// opening a log makes no control per cell and the cells can move to
// whatever holds the log's state.

#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

namespace melvok {

struct TMultiZelle {
    // "." for a cell without a value.
    QString text = QStringLiteral(".");
    // Plain colours (0x00BBGGRR, no system colour).
    std::int32_t hintergrund = 0;
    std::int32_t schriftfarbe = 0x808080;
    // The text colour while the window is disabled: halfway from the text
    // colour to the background the cell had when the text colour was set,
    // as the window's disabled text looks.
    std::int32_t schriftfarbeGesperrt = 0x808080;
    // The background is painted; else the area shows through.
    bool gefuellt = true;
    bool fett = false;
    bool unterstrichen = false;
    // In the pixels of the area's content.
    QRect platz;
    // 1000 for the first cell, counting up.
    int tag = 0;
};

class TMultiZellen {
public:
    static constexpr int kAnzahl = 1000;
    static constexpr int kErsterTag = 1000;

    // kAnzahl empty cells of the given size at the origin, in grey on the
    // given background; the font's point size is the grid's.
    void erzeuge(int breite, int hoehe, int punkte, bool fett, std::int32_t hintergrund);
    bool leer() const { return m_zellen.empty(); }
    int size() const { return int(m_zellen.size()); }
    TMultiZelle& operator[](int i) { return m_zellen[size_t(i)]; }
    const TMultiZelle& operator[](int i) const { return m_zellen[size_t(i)]; }
    std::vector<TMultiZelle>::iterator begin() { return m_zellen.begin(); }
    std::vector<TMultiZelle>::iterator end() { return m_zellen.end(); }
    std::vector<TMultiZelle>::const_iterator begin() const { return m_zellen.begin(); }
    std::vector<TMultiZelle>::const_iterator end() const { return m_zellen.end(); }

    static void setzeHintergrund(TMultiZelle& z, std::int32_t farbe) { z.hintergrund = farbe; }
    static void setzeSchriftfarbe(TMultiZelle& z, std::int32_t farbe);

    // Lays the cells out in rows of cells as wide as breite and as high as
    // hoehe, schritt apart and schritt from the left, a row breaking where
    // a cell would pass grenze; answers the height of all rows.
    int ordneAn(int schritt, int breite, int hoehe, int grenze);

    // The size of every cell before the rows are laid out and the font's
    // point size, all in pixels (the font pass scales them).
    int breite = 0;
    int hoehe = 0;
    int punkte = 0;

private:
    std::vector<TMultiZelle> m_zellen;
};

} // namespace melvok
