#pragma once
// The partner label takes the call field's caption colour at every call
// test, and nearly always has it already: setzeSchriftfarbe then only
// compares a dozen brushes and changes nothing. What it does depends on
// nothing but the widget's palette (whose cache key names its contents and
// changes with every change of them, also one that comes from the parent
// or the style), whether that palette was set on the widget itself, and
// the colour. So once it has left a palette as it was, the same colour on
// a palette of the same key is left alone again without the comparison;
// any other palette or colour goes through setzeSchriftfarbe.
#include "ui/forms/formbauer.h"

#include <QPalette>
#include <QWidget>

namespace melvok {

struct TSchriftfarbeMerk {
    const QWidget* widget = nullptr;
    qint64 paletteKey = 0;
    TColor farbe = 0;
    bool steht = false;
};

inline void setzeSchriftfarbeGemerkt(TSchriftfarbeMerk& m, QWidget* w, TColor c)
{
    const bool eigene = w->testAttribute(Qt::WA_SetPalette);
    const qint64 vorher = w->palette().cacheKey();
    if (m.steht && m.widget == w && m.paletteKey == vorher && m.farbe == c && eigene)
        return;
    setzeSchriftfarbe(w, c);
    // Kept only when the palette was the widget's own and stayed as it was:
    // then the call took the branch that compares and returns.
    const bool unveraendert = eigene && w->testAttribute(Qt::WA_SetPalette) && w->palette().cacheKey() == vorher;
    m = {w, vorher, c, unveraendert};
}

} // namespace melvok
