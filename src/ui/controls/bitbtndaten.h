#pragma once
// What a push button kind presets: caption, default and cancel role, modal
// result and built-in picture, one table for every kind that has any of
// them; and the layout of picture and caption on a button as a pure
// function.

#include "ui/forms/bitbtnkind.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <span>

class QFontMetrics;

namespace melvok {

// Modal results beyond OK, Cancel, Yes and No, and the program's own.
inline constexpr int mrAbort = 3;
inline constexpr int mrRetry = 4;
inline constexpr int mrIgnore = 5;
inline constexpr int mrAll = 12;
inline constexpr int mrWeiter = 15;
inline constexpr int mrZurueck = 16;
inline constexpr int mrEigenschaften = 17;

struct TBitBtnKindDaten {
    ThpBitBtnKind kind;
    // nullptr: the kind has no caption and leaves the button's; "" clears it.
    const char* caption;
    bool istDefault;
    bool istCancel;
    int modalResult;
    // The built-in picture ("HPBB" and the kind word).
    const char* bild;
};

// The kinds 1 to 61, 64, 65, 66 and 69, in kind order.
std::span<const TBitBtnKindDaten> BitBtnKindDatenTabelle();
// The row of a kind; nullptr for bkCustom and the kinds without a row.
const TBitBtnKindDaten* BitBtnKindDatenZeile(ThpBitBtnKind kind);
// Cell size of a kind's built-in picture: 32 for the bkG kinds, 15 for the
// bkK kinds, 24 for the others.
int BitBtnKindBildGroesse(ThpBitBtnKind kind);

// Where picture and caption go on a button.
struct TGlyphPlatz {
    QPoint bild;   // top left of the picture cell
    QRect text;    // the caption's box
    QString zeilen; // the caption with its "|" turned into line breaks
};

// The layout of a picture cell of size bild and a caption on a button's
// client rectangle: pfeilAbzug is 12 for a menu button's arrow, 17 for a
// split button's, else 0; margin and spacing -1 share the free space.
// The caption is measured word-wrapped (unless keinWordbreak) with fm.
TGlyphPlatz GlyphLayout(const QRect& client, QSize bild, const QString& caption, const QFontMetrics& fm,
                        TButtonLayout layout, int margin, int spacing, int pfeilAbzug, bool rechtsNachLinks,
                        bool keinWordbreak);

} // namespace melvok
