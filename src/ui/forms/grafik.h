#pragma once
// ToGrafik: the colour arithmetic and the drawing primitives of the windows.
//
// Colours are the settings' TColor (low byte red, then green, then blue); a
// top byte of 0xFF names a system colour by its index, which every operation
// first resolves through the pinned style's palette (ColorToRGB). One
// instance, oGrafik, lives in the start-up list; user-interface thread only.
//
// Drawing goes through TGrafikCanvas, a QPainter that keeps the pen, brush
// and font colours apart as the routines set and restore them.

#include "settings/setups.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QPainter;
class QWidget;

namespace melvok {

// A 32-bit bitmap colour: alpha in the top byte, then red, green, blue (the
// layout of QRgb).
using TColor32 = std::uint32_t;

// System colours the windows name.
inline constexpr TColor clScrollBar = TColor(0xFF000000u);
inline constexpr TColor clWindow = TColor(0xFF000005u);
inline constexpr TColor clWindowText = TColor(0xFF000008u);
inline constexpr TColor clHighlight = TColor(0xFF00000Du);
inline constexpr TColor clHighlightText = TColor(0xFF00000Eu);
inline constexpr TColor clBtnFace = TColor(0xFF00000Fu);
inline constexpr TColor clBtnShadow = TColor(0xFF000010u);
inline constexpr TColor clGrayText = TColor(0xFF000011u);
inline constexpr TColor clBtnText = TColor(0xFF000012u);
inline constexpr TColor clInfoText = TColor(0xFF000017u);
inline constexpr TColor clInfoBk = TColor(0xFF000018u);
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

// A system colour (top byte 0xFF) as red, green and blue from the Fusion
// palette; every other value unchanged.
TColor ColorToRGB(TColor c);
// The one conversion between TColor and QColor. A system colour is resolved;
// the top byte of any other value is ignored.
QColor TColorToQColor(TColor c);
TColor QColorToTColor(const QColor& c);

inline int GetRValue(TColor c) { return int(std::uint32_t(c) & 0xFF); }
inline int GetGValue(TColor c) { return int((std::uint32_t(c) >> 8) & 0xFF); }
inline int GetBValue(TColor c) { return int((std::uint32_t(c) >> 16) & 0xFF); }
inline TColor RGBColor(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }

// Half to even, as the colour and pixel arithmetic rounds.
int RoundGerade(double v);

// Gradient styles and directions of the band gradient.
enum TGradStyle : std::uint8_t {
    gsCornerTopLeft, gsCornerTopRight, gsCornerBottomRight, gsCornerBottomLeft,
    gsDiagonalRising, gsDiagonalFalling, gsEllipse, gsHorizontal, gsPyramid, gsVertical
};
enum TGradDirection : std::uint8_t { gdDownRight, gdUpLeft };
using TStepWidth = int; // 1 to 10

// A drawing surface with the canvas model the routines expect: pen, brush
// and font each keep their own colour, pen and brush can be clear. Shapes
// cover their rectangle without its right and bottom edge; a line leaves
// out its end point.
class TGrafikCanvas {
public:
    explicit TGrafikCanvas(QPainter& p);

    QPainter& painter() { return m_p; }

    TColor penColor = clBlack;
    TColor brushColor = clWhite;
    TColor fontColor = clBlack;
    bool penClear = false;
    bool brushClear = false;
    int penWidth = 1;
    QFont font;

    void MoveTo(int x, int y) { m_pos = QPoint(x, y); }
    void LineTo(int x, int y);
    // Filled with the brush, outlined with the pen (each unless clear).
    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Polygon(const std::vector<QPoint>& punkte);
    void Polyline(const std::vector<QPoint>& punkte);
    void FillRect(const QRect& r);
    void TextOut(int x, int y, const QString& s);
    void TextRect(const QRect& r, int x, int y, const QString& s);
    void Draw(const QRect& dest, const QImage& bild);

private:
    QPen stift() const;
    QPainter& m_p;
    QPoint m_pos;
};

// A 32-bit bitmap with the pen width of its own canvas (the polygon grows
// its outline for pens of 2 and more).
struct TBitmap32 {
    QImage bild;
    int penWidth = 1;
};

class ToGrafik {
public:
    // --- Colour arithmetic ---------------------------------------------------
    TColor GetColorProzent_gc(TColor col, float Prozent) const;
    TColor GetColorProzent_tc(TColor col, float Prozent);
    TColor GetColorSchwarzWeiss_gc(TColor col, std::uint8_t modus) const;
    // The panel's own colour with modus 0 (no style element recolours a
    // panel in this program).
    TColor GetColorSchwarzWeiss_gc(const QWidget* tp) const;
    TColor GetSchattenHSL(TColor col, float faktor) const;
    TColor GetSchattenHSL2(TColor col, float faktor) const;
    TColor Mixcolor_gc(TColor StartColor, TColor EndColor, float step) const;
    static TColor Color2AlphaColor(TColor c) { return c; }
    static TColor AlphaColor2Color(TColor c) { return c; }
    TColor GetColor2C(TColor col1, TColor col2, float Prozent) const;
    double KontrastAbstand(TColor col1, TColor col2) const;
    TColor GetSchatten_tc(TColor col, float faktor) const;
    TColor MixColorHSL(TColor c1, TColor c2, float blend) const;
    TColor32 GetSchatten32(TColor32 col32, float faktor);
    TColor32 GetSchatten322(TColor32 col32, float faktor) const;
    // Bitmap palette quad: blue, green, red, reserved from the low byte up.
    static TColor RGBQuad2Color(std::uint32_t quad);
    static std::uint32_t Color2RGBQuad(TColor c);

    // WCAG 2 relative luminance of a resolved colour.
    static double RelativeLuminanz(TColor c);
    // The standard HSL model, each part 0..1, channels rounded.
    static void RGBtoHSL(TColor32 c, float& h, float& s, float& l);
    static TColor32 HSLtoRGB(float h, float s, float l, std::uint8_t alpha = 0xFF);

    // --- Drawing primitives -----------------------------------------------
    // One band of the gradient: its rectangle (right and bottom exclusive),
    // its colour and whether it is drawn as a line.
    struct VerlaufBand {
        QRect rect;
        TColor farbe = 0;
        bool linie = false;
    };
    // The 256 colours of the gradient table.
    static std::array<TColor, 256> VerlaufTabelle(TColor start, TColor ende, TGradDirection richtung);
    // The bands the vertical and horizontal styles draw, repeats skipped.
    static std::vector<VerlaufBand> VerlaufBaender(const std::array<TColor, 256>& tabelle, int x1, int y1,
                                                   int x2, int y2, TGradStyle stil);
    void ZeichneVerlauf(TGrafikCanvas& canvas, TColor FStartColor, TColor FEndcolor, int x1, int y1, int x2,
                        int y2, TGradStyle FStyle, TGradDirection FDirection, TStepWidth Fstepwidth) const;
    void RectTransparent(TGrafikCanvas& aCanvas, const QRect& aRect, TColor aColor, std::uint8_t aIntensity) const;
    void polygon(TGrafikCanvas& acanvas, TBitmap32* tb32, const std::vector<QPointF>& punkte, int anzpunkte,
                 TColor32 linecolor, TColor32 fillcolor, bool filled, bool closed, std::uint8_t antialiased) const;
    void Rectangle_gc(TGrafikCanvas& canvas, const QRect& arect, TColor pencolor, TColor fillcolor, bool umriss,
                      bool fill) const;
    void Rectangle_gc(TGrafikCanvas& canvas, int x1, int y1, int x2, int y2, TColor pencolor, TColor fillcolor,
                      bool umriss, bool fill) const;
    void Ellipse_gc(TGrafikCanvas& canvas, int x1, int y1, int x2, int y2, TColor pencolor, TColor fillcolor,
                    bool umriss, bool fill) const;
    // With fill but without outline it fills the polygon (nothing asks for
    // that combination; filling is what a caller would expect).
    void Polygon_gc(TGrafikCanvas& canvas, const std::vector<QPoint>& Points, TColor pencolor, TColor fillcolor,
                    bool umriss, bool fill) const;
    void Line_gc(TGrafikCanvas& canvas, int x1, int y1, int x2, int y2, TColor col) const;
    void GetColors_gc(const TGrafikCanvas& canvas, TColor& pencolor, TColor& fillcolor, TColor& fontcolor) const;
    void SetColors_gc(TGrafikCanvas& canvas, TColor pencolor, TColor fillcolor, TColor fontcolor) const;
    void TextOut_gc(TGrafikCanvas& canvas, int x, int y, const QString& s, TColor acolor) const;
    void TextRect_gc(TGrafikCanvas& canvas, const QRect& ARect, int x, int y, const QString& s, TColor acolor) const;
    void gallSetPenWidth(TGrafikCanvas& canvas, int x) const;
    void gallSetFontName(TGrafikCanvas& Canvas, const QString& s) const;
    void gallStretchDraw(TGrafikCanvas& canvas, const QRect& dest, const QImage& Graphic) const;
    void BmpGBlur(QImage& Bmp, float radius) const;
    void hpRoundrect(TGrafikCanvas& canvas, int l, int t, int w, int h, int rundung, TColor ugcoloraussen,
                     TColor ugcolorinnen, bool linksglatt, bool rechtsglatt, bool linksunsichtbar,
                     bool rechtsunsichtbar) const;
    // Half-tone reduction: Src (oldwidth x oldheight) smoothly into Dest at
    // its top left (newwidth x newheight).
    void ScaleImage(const QImage& Src, QImage& Dest, int oldwidth, int oldheight, int newwidth,
                    int newheight) const;

    // --- Fields -------------------------------------------------------------
    float LastGetSchatten32Faktor = 0;
    TColor lastGetSchattencol32 = 0;
    TColor LastGetSchatten32Result = 0;
    TColor LastGetColorProzent_tcCol = 0;
    TColor LastGetColorProzent_tcResult = 0;
    float LastGetColorProzent_tcProzent = 0;
    std::int32_t cachezaehler = 0;
    std::int32_t Schattenzaehler = 0;
};

extern ToGrafik* oGrafik;

} // namespace melvok
