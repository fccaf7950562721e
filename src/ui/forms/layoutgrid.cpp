// ToLayoutBasis: the cell painters of the list grids. Every list shares one
// look: a coloured header row, rows in two alternating colours with thin
// separator lines, the highlight colour for current and marked rows, and a
// text colour that always reads on its cell.
#include "ui/forms/layoutbasis.h"

#include <QFontMetrics>
#include <QRect>

namespace melvok {

namespace {

const ToGrafik& grafikObjekt()
{
    static const ToGrafik ersatz;
    return oGrafik ? *oGrafik : ersatz;
}

const ToSetupLayout& gridLayout()
{
    static const ToSetupLayout leer;
    return oSetups ? *oSetups->getLayout() : leer;
}

struct ZeilenFarben {
    TColor rectbrush = 0;
    TColor rectpen = 0;
    TColor sline = 0;
    TColor wline = 0;
    TColor font = 0;
    Qt::PenStyle linestyle = Qt::SolidLine;
};

// The row fill: the cell in its colour, the separator lines along the top
// (outside the cell, in the grid's line gap), the bottom and the left edge,
// and the list's mark picture. The string grid leaves out the top line of
// its first data row.
void zeilenFuellung(TGrafikCanvas& canvas, const QRect& r, const ZeilenFarben& fa, bool obereLinie, IhpBrow* brow)
{
    const int left = r.x(), top = r.y(), right = r.x() + r.width(), bottom = r.y() + r.height();
    canvas.brushColor = fa.rectbrush;
    canvas.brushClear = false;
    canvas.FillRect(r);
    if (ListeWechselfarbe != 0) {
        canvas.penColor = fa.wline;
        canvas.penClear = false;
        if (obereLinie) {
            canvas.MoveTo(left, top - 1);
            canvas.LineTo(right, top - 1);
        }
        canvas.MoveTo(left, bottom);
        canvas.LineTo(right, bottom);
        canvas.penColor = fa.sline;
        canvas.MoveTo(left - 1, top - 1);
        canvas.LineTo(left - 1, bottom);
    }
    if (brow)
        brow->internselect_ZeichneImg(canvas, r);
}

bool istNumerisch(const QString& s)
{
    for (QChar c : s)
        if (!c.isDigit() && c != QLatin1Char(',') && c != QLatin1Char('.'))
            return false;
    return true;
}

} // namespace

void ToLayoutBasis::GetColorsGridRowDB(bool current, bool mouseover, bool istmarkiert, int RowNr,
                                       TColor& rectbrushcolor, TColor& rectpencolor, TColor& slinepencolor,
                                       TColor& wlinepencolor, TColor& fontcolor, Qt::PenStyle& linepenstyle,
                                       bool LE, bool LEGridmuster, TColor LEColor, TColor LEColor2,
                                       TColor LEGridColor, bool MitStyles) const
{
    // The pen colour and style pass through; LEColor2 and MitStyles serve
    // the colour schemes, which stay classic.
    (void)rectpencolor; (void)linepenstyle; (void)LEColor2; (void)MitStyles;
    const ToGrafik& g = grafikObjekt();
    const bool gerade = RowNr % 2 == 0;
    rectbrushcolor = ListeMarkierfarbe;
    if (!current && !istmarkiert) {
        rectbrushcolor = gerade ? ListeWechselfarbe : ListeHintergrund;
        if (LE && LEGridmuster && gerade)
            rectbrushcolor = LEColor == LEGridColor ? clWhite : g.GetColorProzent_gc(LEColor, 40);
    }
    if (ListeWechselfarbe != 0) {
        slinepencolor = g.GetColorProzent_gc(ListeWechselfarbe, -10);
        wlinepencolor = slinepencolor;
    }
    fontcolor = g.GetColorSchwarzWeiss_gc(rectbrushcolor, 0);
    if (!current && !istmarkiert && !mouseover)
        fontcolor = ListeSchriftfarbe;
}

void ToLayoutBasis::ZeichneStringGridHeader(TGrafikCanvas& canvas, const IhpStringGrid& grid, const QRect& Rect,
                                            int acol, double FScale, bool down, const QImage* FBitmap,
                                            const QImage* VBitmap, bool HoeheAuto) const
{
    (void)FScale; (void)FBitmap; (void)VBitmap; (void)HoeheAuto;
    const ToGrafik& g = grafikObjekt();
    TColor kopf = gridLayout().HGColorEingFenster_gc;
    QString text = grid.Cells(acol, 0);
    if (IhpBrow* brow = grid.Brow())
        if ((brow->brLayout == ebrLayoutKurz || brow->brLayout == ebrLayoutIcons) && acol > grid.FixedCols())
            text = QStringLiteral(" ");
    if (down)
        kopf = g.GetColorProzent_gc(kopf, 50);
    canvas.brushColor = kopf;
    canvas.brushClear = false;
    canvas.FillRect(Rect);

    const TColor altSchrift = canvas.fontColor;
    const bool altKlar = canvas.brushClear;
    canvas.fontColor = g.GetColorSchwarzWeiss_gc(kopf, 0);
    canvas.brushClear = true;
    const QRect bereich(Rect.x(), Rect.y(), Rect.width() - 2, Rect.height());
    canvas.TextRect(bereich, Rect.x() + 3, Rect.y() + 2, text);
    canvas.brushClear = altKlar;
    canvas.fontColor = altSchrift;
}

void ToLayoutBasis::ZeichneStringGridRow(TGrafikCanvas& canvas, const IhpStringGrid& grid, const QRect& Rect,
                                         int arow, int acol, const QImage* FBitmap, const QImage* VBitmap,
                                         bool current, bool mouseover, bool mitrechtsbuendig) const
{
    (void)FBitmap; (void)VBitmap;
    const int punkte = grid.GridFont().pointSize();
    if (canvas.font.pointSize() != punkte)
        canvas.font.setPointSize(punkte);
    QString text = grid.Cells(acol, arow);
    const bool numerisch = mitrechtsbuendig && istNumerisch(text);

    ZeilenFarben fa;
    GetColorsGridRowDB(current, mouseover, grid.ZeileMarkiert(arow), arow, fa.rectbrush, fa.rectpen, fa.sline,
                       fa.wline, fa.font, fa.linestyle, false, false, 0, 0, 0, true);
    IhpBrow* brow = grid.Brow();
    zeilenFuellung(canvas, Rect, fa, arow != 1, brow);

    if (text.trimmed().isEmpty())
        return;
    const TColor altSchrift = canvas.fontColor;
    const bool altKlar = canvas.brushClear;
    canvas.fontColor = fa.font;
    if (text == QLatin1String("???"))
        text = QStringLiteral("60m");
    canvas.brushClear = true;

    const int right = Rect.x() + Rect.width() - 2;
    const int y = Rect.y() + 2;
    const QRect bereich(Rect.x(), Rect.y(), right - Rect.x(), Rect.height());
    const bool segmentiert = brow && (brow->brLayout == ebrLayoutKurz || brow->brLayout == ebrLayoutIcons);
    if (!segmentiert) {
        const int x = numerisch ? (Rect.x() + Rect.width() - 10) - QFontMetrics(canvas.font).horizontalAdvance(text)
                                : Rect.x() + 2;
        canvas.TextRect(bereich, x, y, text);
    } else {
        // Segments: caption "[" width "]", the width in digits "8"; a tail
        // without "]" ends the text.
        const QFontMetrics fm(canvas.font);
        int links = Rect.x();
        while (!text.isEmpty()) {
            const int zu = text.indexOf(QLatin1Char(']'));
            if (zu < 0) {
                const int x = numerisch ? right - 2 - fm.horizontalAdvance(text) : links + 2;
                canvas.TextRect(bereich, x, y, text);
                break;
            }
            const QString teil = text.left(zu);
            text = text.mid(zu + 1);
            const int auf = teil.indexOf(QLatin1Char('['));
            const QString caption = auf < 0 ? teil : teil.left(auf);
            const int n = auf < 0 ? 0 : teil.mid(auf + 1).toInt();
            const int segRechts = links + fm.horizontalAdvance(QString(n, QLatin1Char('8')));
            if (n != 0) {
                const int x = numerisch ? segRechts - 2 - fm.horizontalAdvance(caption) : links + 2;
                canvas.TextRect(bereich, x, y, caption);
            }
            links = segRechts + 1;
        }
    }
    // The font style is left as it came (nothing here changes it); a font
    // touched per cell would cost the painter a font look-up every time.
    canvas.brushClear = altKlar;
    canvas.fontColor = altSchrift;
}

void ToLayoutBasis::ZeichneDBGridRow(TGrafikCanvas& canvas, const IhpDBGrid& sender, const QRect& Rect,
                                     const QImage* FBitmap, const QImage* VBitmap, bool current, bool mouseover,
                                     TGridDrawState State, bool mitrechtsbuendig, bool fett, bool LE,
                                     bool LEGridmuster, TColor LEColor, TColor LEColor2, TColor LEGridColor,
                                     const QString& Suchmarkierung) const
{
    (void)FBitmap; (void)VBitmap; (void)mitrechtsbuendig; (void)Suchmarkierung;
    if (sender.IstCtrlGrid()) {
        canvas.FillRect(Rect);
        return;
    }
    bool markiert = (State & (gdSelected | gdRowSelected)) != 0;
    if (!markiert && !current) {
        try {
            if (sender.DatenAktiv() && sender.SelectedBookmarksCount() > 0 && sender.AktuellerDatensatzAusgewaehlt())
                markiert = true;
        } catch (...) {
            // A bookmark that cannot be tested counts as not marked.
        }
    }
    // The visible row counted from the grid's top; a title row of the same
    // height makes the first data row 1.
    const int RowNr = Rect.height() > 0 ? Rect.y() / Rect.height() : 0;
    ZeilenFarben fa;
    GetColorsGridRowDB(current, mouseover, markiert, RowNr, fa.rectbrush, fa.rectpen, fa.sline, fa.wline, fa.font,
                       fa.linestyle, LE, LEGridmuster, LEColor, LEColor2, LEGridColor, true);
    zeilenFuellung(canvas, Rect, fa, true, sender.Brow());
    canvas.fontColor = fa.font;
    if (fett || gridLayout().Kontrast)
        canvas.font.setBold(true);
}

} // namespace melvok
