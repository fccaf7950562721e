// Drawing primitives of ToGrafik on a QPainter.
#include "ui/forms/grafik.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace melvok {

// --- Canvas ----------------------------------------------------------------------

TGrafikCanvas::TGrafikCanvas(QPainter& p) : font(p.font()), m_p(p) {}

// Builds the pen anew from the public fields on each use, so a changed colour or width takes
// effect with the next drawing call.
QPen TGrafikCanvas::stift() const
{
    if (penClear)
        return QPen(Qt::NoPen);
    QPen pen(TColorToQColor(penColor));
    // Qt treats width 0 as a special cosmetic pen; at least 1 keeps it an ordinary pen that scales
    // with the painter.
    pen.setWidth(std::max(penWidth, 1));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void TGrafikCanvas::LineTo(int x, int y)
{
    const QPoint ziel(x, y);
    // A line to the current position draws nothing, not even one pixel.
    if (!penClear && ziel != m_pos) {
        // A flat cap leaves out the end point, as a canvas line does.
        m_p.save();
        m_p.setRenderHint(QPainter::Antialiasing, false);
        m_p.setPen(stift());
        m_p.drawLine(m_pos, ziel);
        m_p.restore();
    }
    // The position moves on even when nothing was drawn, so a chain of LineTo calls stays
    // connected.
    m_pos = ziel;
}

void TGrafikCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    // The corners may come in either order, and the right and bottom ones are exclusive: (10, 10,
    // 20, 15) covers columns 10 to 19 and rows 10 to 14. Equal coordinates give an empty
    // rectangle.
    const QRect r(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
    if (r.isEmpty())
        return;
    if (!brushClear)
        m_p.fillRect(r, TColorToQColor(brushColor));
    // The border is laid over the filling as four solid bars inside the rectangle, so it never
    // grows beyond it the way a stroked wide pen would. With width 2 and rows 10 to 14, the lower
    // bar takes rows 13 and 14.
    if (!penClear) {
        const QColor c = TColorToQColor(penColor);
        const int w = std::max(penWidth, 1);
        m_p.fillRect(QRect(r.left(), r.top(), r.width(), std::min(w, r.height())), c);
        m_p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), std::min(w, r.height())), c);
        m_p.fillRect(QRect(r.left(), r.top(), std::min(w, r.width()), r.height()), c);
        m_p.fillRect(QRect(r.right() - w + 1, r.top(), std::min(w, r.width()), r.height()), c);
    }
}

void TGrafikCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    m_p.save();
    m_p.setPen(stift());
    m_p.setBrush(brushClear ? QBrush(Qt::NoBrush) : QBrush(TColorToQColor(brushColor)));
    // x2 and y2 are exclusive as in Rectangle, but the corners are not sorted here. Edge smoothing
    // follows whatever hint the painter already has.
    m_p.drawEllipse(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
    m_p.restore();
}

void TGrafikCanvas::Polygon(const std::vector<QPoint>& punkte)
{
    m_p.save();
    m_p.setPen(stift());
    m_p.setBrush(brushClear ? QBrush(Qt::NoBrush) : QBrush(TColorToQColor(brushColor)));
    // Qt joins the last point to the first. With the winding rule, parts that the outline circles
    // twice in the same direction are filled as well.
    m_p.drawPolygon(punkte.data(), int(punkte.size()), Qt::WindingFill);
    m_p.restore();
}

// Leaves the points open and unfilled, so no brush has to be set.
void TGrafikCanvas::Polyline(const std::vector<QPoint>& punkte)
{
    m_p.save();
    m_p.setPen(stift());
    m_p.drawPolyline(punkte.data(), int(punkte.size()));
    m_p.restore();
}

// Takes r in Qt's way, with the right and bottom pixels included, and draws no border whatever
// penClear says.
void TGrafikCanvas::FillRect(const QRect& r)
{
    if (!brushClear)
        m_p.fillRect(r, TColorToQColor(brushColor));
}

void TGrafikCanvas::TextOut(int x, int y, const QString& s)
{
    m_p.save();
    m_p.setFont(font);
    m_p.setPen(TColorToQColor(fontColor));
    const QFontMetrics fm(font);
    // y is the top of the text line while drawText expects the baseline; with an ascent of 12, y
    // 30 draws at 42.
    m_p.drawText(QPoint(x, y + fm.ascent()), s);
    m_p.restore();
}

// Fills r as background unless brushClear is set, then writes the text cut off at r. x and y are
// canvas coordinates, not offsets into r.
void TGrafikCanvas::TextRect(const QRect& r, int x, int y, const QString& s)
{
    m_p.save();
    m_p.setClipRect(r);
    if (!brushClear)
        m_p.fillRect(r, TColorToQColor(brushColor));
    m_p.restore();
    m_p.save();
    // The restore above dropped the clip, so it is set again for the text. The nested save in
    // TextOut keeps it active.
    m_p.setClipRect(r);
    TextOut(x, y, s);
    m_p.restore();
}

void TGrafikCanvas::Draw(const QRect& dest, const QImage& bild)
{
    m_p.save();
    // Matters when dest and the image differ in size, as drawImage then scales.
    m_p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_p.drawImage(dest, bild);
    m_p.restore();
}

// --- Shape wrappers --------------------------------------------------------------

namespace {

// Translates the two switches into the clear flags. The colour of a switched-off part keeps its
// old value, and the flags remain on the canvas after the call.
void setzeStiftPinsel(TGrafikCanvas& c, TColor pencolor, TColor fillcolor, bool umriss, bool fill)
{
    c.brushClear = !fill;
    if (fill)
        c.brushColor = fillcolor;
    c.penClear = !umriss;
    if (umriss)
        c.penColor = pencolor;
}

} // namespace

void ToGrafik::Rectangle_gc(TGrafikCanvas& canvas, int x1, int y1, int x2, int y2, TColor pencolor, TColor fillcolor,
                            bool umriss, bool fill) const
{
    setzeStiftPinsel(canvas, pencolor, fillcolor, umriss, fill);
    // With both switches off nothing is drawn, yet the flags on the canvas have changed.
    if (fill || umriss)
        canvas.Rectangle(x1, y1, x2, y2);
}

void ToGrafik::Rectangle_gc(TGrafikCanvas& canvas, const QRect& arect, TColor pencolor, TColor fillcolor,
                            bool umriss, bool fill) const
{
    // A QRect's right and bottom are inclusive; the canvas rectangle's are not.
    Rectangle_gc(canvas, arect.left(), arect.top(), arect.right() + 1, arect.bottom() + 1, pencolor, fillcolor,
                 umriss, fill);
}

void ToGrafik::Ellipse_gc(TGrafikCanvas& canvas, int x1, int y1, int x2, int y2, TColor pencolor, TColor fillcolor,
                          bool umriss, bool fill) const
{
    setzeStiftPinsel(canvas, pencolor, fillcolor, umriss, fill);
    canvas.Ellipse(x1, y1, x2, y2);
}

void ToGrafik::Polygon_gc(TGrafikCanvas& canvas, const std::vector<QPoint>& Points, TColor pencolor,
                          TColor fillcolor, bool umriss, bool fill) const
{
    setzeStiftPinsel(canvas, pencolor, fillcolor, umriss, fill);
    if (umriss || fill)
        canvas.Polygon(Points);
}

// Draws with the canvas's current width and leaves penClear as it is, so the line is invisible
// while that flag is set. The pixel at (x2, y2) is left out, and the position ends there.
void ToGrafik::Line_gc(TGrafikCanvas& canvas, int x1, int y1, int x2, int y2, TColor col) const
{
    canvas.penColor = col;
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// Reads just the three colours. A caller that also changes the clear flags, as ZeichneVerlauf
// does, has to keep those itself.
void ToGrafik::GetColors_gc(const TGrafikCanvas& canvas, TColor& pencolor, TColor& fillcolor,
                            TColor& fontcolor) const
{
    pencolor = canvas.penColor;
    fillcolor = canvas.brushColor;
    fontcolor = canvas.fontColor;
}

void ToGrafik::SetColors_gc(TGrafikCanvas& canvas, TColor pencolor, TColor fillcolor, TColor fontcolor) const
{
    canvas.penColor = pencolor;
    canvas.brushColor = fillcolor;
    canvas.fontColor = fontcolor;
}

void ToGrafik::TextOut_gc(TGrafikCanvas& canvas, int x, int y, const QString& s, TColor acolor) const
{
    canvas.fontColor = acolor;
    canvas.TextOut(x, y, s);
}

void ToGrafik::TextRect_gc(TGrafikCanvas& canvas, const QRect& ARect, int x, int y, const QString& s,
                           TColor acolor) const
{
    // The text colour stays on the canvas afterwards; the background comes from the brush fields
    // already set there.
    canvas.fontColor = acolor;
    canvas.TextRect(ARect, x, y, s);
}

// Values below 1 may be stored; the drawing methods raise them to 1.
void ToGrafik::gallSetPenWidth(TGrafikCanvas& canvas, int x) const { canvas.penWidth = x; }

void ToGrafik::gallSetFontName(TGrafikCanvas& Canvas, const QString& s) const { Canvas.font.setFamily(s); }

void ToGrafik::gallStretchDraw(TGrafikCanvas& canvas, const QRect& dest, const QImage& Graphic) const
{
    canvas.Draw(dest, Graphic);
}

// --- Gradient ----------------------------------------------------------------------

std::array<TColor, 256> ToGrafik::VerlaufTabelle(TColor start, TColor ende, TGradDirection richtung)
{
    const TColor s = ColorToRGB(start);
    const TColor e = ColorToRGB(ende);
    const int a[3] = {GetRValue(s), GetGValue(s), GetBValue(s)};
    // The differences are signed, so a falling channel needs no special case.
    const int d[3] = {GetRValue(e) - a[0], GetGValue(e) - a[1], GetBValue(e) - a[2]};
    std::array<TColor, 256> folge{};
    folge[0] = RGBColor(a[0], a[1], a[2]);
    for (int i = 1; i < 256; ++i) {
        int k[3];
        // Entries 0 and 1 both hold the start colour, and the last one lies 254/255 of the way:
        // from black to white, entry 128 is 127 and entry 255 is 254.
        for (int j = 0; j < 3; ++j)
            k[j] = a[j] + RoundGerade(double(d[j]) * (i - 1) / 255.0);
        folge[size_t(i)] = RGBColor(k[0], k[1], k[2]);
    }
    // Reversing the finished table turns the gradient round without touching the band geometry.
    if (richtung == gdUpLeft)
        std::reverse(folge.begin(), folge.end());
    return folge;
}

// Turns the table into strips, listed in drawing order. They overlap, and a later one covers the
// earlier, so the list must be drawn from front to back.
std::vector<ToGrafik::VerlaufBand> ToGrafik::VerlaufBaender(const std::array<TColor, 256>& tabelle, int x1, int y1,
                                                            int x2, int y2, TGradStyle stil)
{
    std::vector<VerlaufBand> baender;
    // x2 and y2 are inclusive here, unlike in the canvas rectangle.
    const int w = x2 - x1 + 1;
    const int h = y2 - y1 + 1;
    const float sy = float(h) / 255.0f;
    const float sx = float(w) / 255.0f;
    // Rounding up past the exact step leaves no gaps between strips. A height of 100 gives a step
    // of 0.39 and strips one pixel high; 300 gives 1.18 and strips of two.
    const int bh = int(std::trunc(sy + 1));
    const int bw = int(std::trunc(sx + 1));
    const bool vertikal = stil != gsHorizontal;
    for (int i = 0; i < 256; ++i) {
        VerlaufBand b;
        b.farbe = tabelle[size_t(i)];
        if (vertikal) {
            // Entries 0 and 1 share the first offset, as i - 1 would be negative for entry 0. At
            // height 100, entry 4 lands on row 1 and entry 255 on row 99.
            const int oy = i < 2 ? 0 : int(std::trunc(float(i - 1) * sy));
            b.rect = QRect(x1, y1 + oy, w, bh);
            b.linie = bh == 1;
        } else {
            const int ox = i < 2 ? 0 : int(std::trunc(float(i - 1) * sx));
            b.rect = QRect(x1 + ox, y1, bw, h);
        }
        // Skips an exact repeat of the previous strip. One with the same place but another colour
        // stays, because it decides the final colour of that place.
        if (!baender.empty() && baender.back().rect == b.rect && baender.back().farbe == b.farbe)
            continue;
        baender.push_back(b);
    }
    return baender;
}

// Draws through the _gc helpers, which overwrite colours and clear flags of the canvas; both are
// saved first and put back at the end. The current position is not restored.
void ToGrafik::ZeichneVerlauf(TGrafikCanvas& canvas, TColor FStartColor, TColor FEndcolor, int x1, int y1, int x2,
                              int y2, TGradStyle FStyle, TGradDirection FDirection, TStepWidth Fstepwidth) const
{
    (void)Fstepwidth; // every caller draws single steps
    TColor pen, fill, font;
    GetColors_gc(canvas, pen, fill, font);
    const bool penClear = canvas.penClear;
    const bool brushClear = canvas.brushClear;

    const auto tabelle = VerlaufTabelle(FStartColor, FEndcolor, FDirection);
    if (FStyle == gsVertical || FStyle == gsHorizontal) {
        for (const VerlaufBand& b : VerlaufBaender(tabelle, x1, y1, x2, y2, FStyle)) {
            // The end is one past the last column because LineTo leaves out its end point.
            if (b.linie)
                Line_gc(canvas, b.rect.left(), b.rect.top(), b.rect.left() + b.rect.width(), b.rect.top(), b.farbe);
            else
                Rectangle_gc(canvas, b.rect, b.farbe, b.farbe, false, true);
        }
    } else {
        // The shaped styles draw the table as nested shapes from the outside
        // in; nothing in this program asks for them.
        const int w = x2 - x1 + 1;
        const int h = y2 - y1 + 1;
        for (int i = 0; i < 256; ++i) {
            // The factor falls from 1 to 1/256, so each shape covers the middle of the one before
            // and the first table entry remains at the outer rim. With w = 256, dw is 256 - i.
            const double f = 1.0 - i / 256.0;
            const int dw = int(std::trunc(w * f));
            const int dh = int(std::trunc(h * f));
            const TColor c = tabelle[size_t(i)];
            switch (FStyle) {
            case gsEllipse: {
                const int cx = x1 + w / 2, cy = y1 + h / 2;
                // The extra 1 makes up for the exclusive right and bottom of the canvas ellipse.
                Ellipse_gc(canvas, cx - dw / 2, cy - dh / 2, cx + dw / 2 + 1, cy + dh / 2 + 1, c, c, false, true);
                break;
            }
            // The corner styles keep one corner fixed and shrink towards it, so the last table
            // colours end up there. For the right and lower corners, x2 + 1 and y2 + 1 are the
            // fixed exclusive edges.
            case gsCornerTopLeft: Rectangle_gc(canvas, x1, y1, x1 + dw, y1 + dh, c, c, false, true); break;
            case gsCornerTopRight: Rectangle_gc(canvas, x2 + 1 - dw, y1, x2 + 1, y1 + dh, c, c, false, true); break;
            case gsCornerBottomRight:
                Rectangle_gc(canvas, x2 + 1 - dw, y2 + 1 - dh, x2 + 1, y2 + 1, c, c, false, true);
                break;
            case gsCornerBottomLeft: Rectangle_gc(canvas, x1, y2 + 1 - dh, x1 + dw, y2 + 1, c, c, false, true); break;
            // These styles share one shape with the default: a diamond around the centre whose
            // tips move inwards.
            case gsDiagonalRising:
            case gsDiagonalFalling:
            case gsPyramid:
            default: {
                const int cx = x1 + w / 2, cy = y1 + h / 2;
                const std::vector<QPoint> p{{cx, cy - dh / 2}, {cx + dw / 2, cy}, {cx, cy + dh / 2}, {cx - dw / 2, cy}};
                Polygon_gc(canvas, p, c, c, false, true);
                break;
            }
            }
        }
    }

    // SetColors_gc covers the colours alone, so the two flags follow separately.
    SetColors_gc(canvas, pen, fill, font);
    canvas.penClear = penClear;
    canvas.brushClear = brushClear;
}

// --- Marks, polygon, blur -------------------------------------------------------

void ToGrafik::RectTransparent(TGrafikCanvas& aCanvas, const QRect& aRect, TColor aColor,
                               std::uint8_t aIntensity) const
{
    // aRect is taken as the canvas rectangle (right and bottom exclusive).
    // Its area is blended; the temporary bitmap's unfilled last row and
    // column are left out, so a marked row gets no dark edge below it.
    if (aIntensity == 0 || aRect.isEmpty())
        return;
    QPainter& p = aCanvas.painter();
    p.save();
    // An intensity of 255 covers fully and 128 about half. setOpacity replaces the painter's
    // opacity, which makes the surrounding save and restore necessary.
    p.setOpacity(aIntensity / 255.0);
    p.fillRect(aRect, TColorToQColor(aColor));
    p.restore();
}

// Has two targets. Without tb32 it draws on the canvas with the pen and brush set there, and
// linecolor, fillcolor, filled and antialiased have no effect. With tb32 it paints into that
// bitmap's image using the colours passed in.
void ToGrafik::polygon(TGrafikCanvas& acanvas, TBitmap32* tb32, const std::vector<QPointF>& punkte, int anzpunkte,
                       TColor32 linecolor, TColor32 fillcolor, bool filled, bool closed,
                       std::uint8_t antialiased) const
{
    // Limits the count to the points really present, so neither path reads past the vector; after
    // the next test, punkte[0] exists.
    const int n = std::clamp(anzpunkte, 0, int(punkte.size()));
    if (n == 0)
        return;
    if (!tb32) {
        std::vector<QPoint> p;
        // toPoint rounds to whole pixels, since the canvas methods take integer points.
        for (int i = 0; i < n; ++i)
            p.push_back(punkte[size_t(i)].toPoint());
        if (closed)
            acanvas.Polygon(p);
        else
            acanvas.Polyline(p);
        return;
    }
    if (tb32->bild.isNull())
        return;
    QPainter p(&tb32->bild);
    p.setRenderHint(QPainter::Antialiasing, antialiased != 0);
    QPainterPath pfad;
    pfad.setFillRule(Qt::WindingFill);
    pfad.moveTo(punkte[0]);
    for (int i = 1; i < n; ++i)
        pfad.lineTo(punkte[size_t(i)]);
    // fromRgba keeps the alpha byte, so half-transparent lines blend with the image.
    const QColor linie = QColor::fromRgba(linecolor);
    if (!filled) {
        p.setPen(QPen(linie, 1));
        p.drawPath(pfad);
        return;
    }
    if (closed)
        pfad.closeSubpath();
    // A wide pen is imitated by enlarging the filled area: the stroke around the edge is merged
    // into the path, and the pen itself stays at width 1.
    if (tb32->penWidth >= 2) {
        QPainterPathStroker rand;
        rand.setWidth(1.0); // half a pixel on each side
        pfad = pfad.united(rand.createStroke(pfad));
        // united() returns a new path, so the fill rule is set once more.
        pfad.setFillRule(Qt::WindingFill);
    }
    p.setPen(QPen(linie, 1));
    p.setBrush(QColor::fromRgba(fillcolor));
    p.drawPath(pfad);
}

// Blurs with weights that fall off in a straight line from the centre, first along the rows and
// then along the columns. The split costs two short sums per channel instead of one over the whole
// square.
void ToGrafik::BmpGBlur(QImage& Bmp, float radius) const
{
    if (Bmp.isNull())
        return;
    // The loops count on three bytes per pixel. The caller's image keeps this format afterwards,
    // so an alpha channel is lost.
    Bmp = Bmp.convertToFormat(QImage::Format_RGB888);
    const float rad = std::clamp(radius <= 0 ? 1.0f : radius, 1.0f, 99.0f);
    const double r = double(rad) + 1;
    int n = int(std::trunc(r));
    // At a whole r the outermost weight would be 0, so one step less is enough. Radius 1 gives r =
    // 2, n = 1 and the weights 1, 2, 1; radius 1.5 gives r = 2.5 and n = 2.
    if (double(n) == r)
        --n;
    std::vector<double> gewicht;
    double summe = 0;
    for (int j = -n; j <= n; ++j) {
        gewicht.push_back(r - std::abs(j));
        summe += gewicht.back();
    }
    // With the weights summing to 1, an evenly coloured area keeps its colour.
    for (double& g : gewicht)
        g /= summe;

    const int w = Bmp.width(), h = Bmp.height();
    // Holds the row pass unrounded, so rounding happens just once at the end. It also lets the
    // second pass overwrite the image while still reading unchanged values.
    std::vector<double> puffer(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y) {
        const uchar* zeile = Bmp.constScanLine(y);
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k) {
                double v = 0;
                // Beyond the border the edge pixel is repeated, which keeps the edges from
                // darkening.
                for (int j = -n; j <= n; ++j)
                    v += gewicht[size_t(j + n)] * zeile[std::clamp(x + j, 0, w - 1) * 3 + k];
                puffer[(size_t(y) * size_t(w) + size_t(x)) * 3 + size_t(k)] = v;
            }
    }
    for (int y = 0; y < h; ++y) {
        uchar* zeile = Bmp.scanLine(y);
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k) {
                double v = 0;
                for (int j = -n; j <= n; ++j)
                    v += gewicht[size_t(j + n)]
                         * puffer[(size_t(std::clamp(y + j, 0, h - 1)) * size_t(w) + size_t(x)) * 3 + size_t(k)];
                zeile[x * 3 + k] = uchar(std::clamp(RoundGerade(v), 0, 255));
            }
    }
}

void ToGrafik::ScaleImage(const QImage& Src, QImage& Dest, int oldwidth, int oldheight, int newwidth,
                          int newheight) const
{
    if (Src.isNull() || Dest.isNull() || newwidth <= 0 || newheight <= 0)
        return;
    // Takes the top left oldwidth by oldheight part of the source and stretches it without keeping
    // the proportions.
    const QImage klein = Src.copy(0, 0, oldwidth, oldheight)
                             .scaled(newwidth, newheight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter p(&Dest);
    // Source mode replaces the target pixels together with their alpha instead of blending over
    // them. Dest keeps its size, and what lies outside the scaled picture stays as it was.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, klein);
}

// Draws a plain rectangle with the canvas settings and then lays a small square picture with a
// quarter circle over each rounded corner. A side marked glatt keeps its square corners; one
// marked unsichtbar is painted over at the end.
void ToGrafik::hpRoundrect(TGrafikCanvas& canvas, int l, int t, int w, int h, int rundung, TColor ugcoloraussen,
                           TColor ugcolorinnen, bool linksglatt, bool rechtsglatt, bool linksunsichtbar,
                           bool rechtsunsichtbar) const
{
    // Stands for "no colour" and is compared before any conversion: outside it takes over the
    // background, inside it leaves the circle unfilled.
    constexpr TColor keineFarbe = 0x123456;
    canvas.Rectangle(l, t, l + w, t + h);
    if (rundung <= 0 || w <= 0 || h <= 0)
        return;
    // Limited to half of each side so that the corners cannot overlap: width 30, height 12 and
    // rundung 10 give 6.
    const int r = std::min({rundung, w / 2, h / 2});
    QPainter& p = canvas.painter();
    // Each corner is drawn four times larger and reduced smoothly.
    auto ecke = [&](int ex, int ey, int kreisX, int kreisY) {
        QImage gross(4 * r, 4 * r, QImage::Format_ARGB32_Premultiplied);
        if (ugcoloraussen == keineFarbe) {
            // Pixels can be read back from a QImage only; on another device the square stays
            // transparent outside the circle.
            const QImage hinten = p.device() && p.device()->devType() == QInternal::Image
                                      ? static_cast<QImage*>(p.device())->copy(ex, ey, r, r)
                                      : QImage();
            gross.fill(Qt::transparent);
            if (!hinten.isNull()) {
                // This painter ends with the block, before the next one opens on the same image;
                // Qt allows one active painter per image.
                QPainter gp(&gross);
                gp.drawImage(QRect(0, 0, 4 * r, 4 * r), hinten);
            }
        } else {
            gross.fill(TColorToQColor(ugcoloraussen));
        }
        QPainter gp(&gross);
        gp.setRenderHint(QPainter::Antialiasing, false);
        // Four times the width, so that the line has its normal thickness after the reduction.
        gp.setPen(canvas.penClear ? QPen(Qt::NoPen) : QPen(TColorToQColor(canvas.penColor), 4 * canvas.penWidth));
        gp.setBrush(ugcolorinnen == keineFarbe ? QBrush(Qt::NoBrush) : QBrush(TColorToQColor(ugcolorinnen)));
        // The circle is 8r wide in a square of 4r, so one quarter shows. A shift of -4r puts the
        // centre on the left or upper edge of the square instead of the right or lower one.
        gp.drawEllipse(QRect(kreisX ? -4 * r : 0, kreisY ? -4 * r : 0, 8 * r, 8 * r));
        // The painter has to finish before ScaleImage reads the picture.
        gp.end();
        QImage klein(r, r, QImage::Format_ARGB32_Premultiplied);
        klein.fill(Qt::transparent);
        // Averaging on the way from 4r down to r gives the smooth edge, as the circle itself is
        // drawn without antialiasing.
        ScaleImage(gross, klein, 4 * r, 4 * r, r, r);
        p.drawImage(ex, ey, klein);
    };
    // The circle of a corner lies towards the rectangle's inside: for the
    // left corners its centre is right of the corner square, and so on.
    if (!linksglatt && !linksunsichtbar) {
        ecke(l, t, 0, 0);
        ecke(l, t + h - r, 0, 1);
    }
    if (!rechtsglatt && !rechtsunsichtbar) {
        ecke(l + w - r, t, 1, 0);
        ecke(l + w - r, t + h - r, 1, 1);
    }
    // Covers a strip r wide over the full height, the side border included, so the shape seems to
    // run on into its neighbour. It must come after the rectangle, and without an outside colour
    // there is nothing to cover with.
    if (linksunsichtbar && ugcoloraussen != keineFarbe)
        p.fillRect(QRect(l, t, r, h), TColorToQColor(ugcoloraussen));
    if (rechtsunsichtbar && ugcoloraussen != keineFarbe)
        p.fillRect(QRect(l + w - r, t, r, h), TColorToQColor(ugcoloraussen));
}

} // namespace melvok
