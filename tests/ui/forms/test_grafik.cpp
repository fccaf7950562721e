// Colour arithmetic and drawing primitives, painted into images.
#include "ui/forms/grafik.h"

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QPainter>
#include <gtest/gtest.h>

namespace melvok {
namespace {

std::string hex(TColor c) { return QStringLiteral("%1").arg(std::uint32_t(c), 6, 16, QLatin1Char('0')).toUpper().toStdString(); }

TEST(GrafikFarben, LightenAndDarken)
{
    ToGrafik g;
    struct Fall { TColor col; float prozent; TColor erwartet; };
    const Fall faelle[] = {
        {clBlack, 30, 0x4C4C4C},
        {clWhite, -30, 0xB3B3B3},
        {clBlack, 100, clWhite},
        {clWhite, -100, clBlack},
        {0x123456, 0, 0x123456},
        // A channel already at the target stays; the others move.
        {0x00FF00, 30, 0x4CFF4C},
        // The palette-relative top byte is dropped from the result.
        {0x02123456, 0, 0x123456},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(hex(g.GetColorProzent_gc(f.col, f.prozent)), hex(f.erwartet)) << hex(f.col) << " " << f.prozent;

    // A system colour is resolved first: 0 percent gives its red, green, blue.
    const TColor knopf = ColorToRGB(clBtnFace);
    EXPECT_EQ(std::uint32_t(knopf) >> 24, 0u);
    EXPECT_EQ(g.GetColorProzent_gc(clBtnFace, 0), knopf);
    EXPECT_EQ(QColorToTColor(QApplication::style()->standardPalette().color(QPalette::Button)), knopf);
}

TEST(GrafikFarben, CachedLightenKeepsOneEntry)
{
    ToGrafik g;
    // 0 percent returns the value itself, not even a system colour resolved.
    EXPECT_EQ(g.GetColorProzent_tc(clBtnFace, 0), clBtnFace);
    EXPECT_EQ(g.GetColorProzent_tc(clBlack, 30), 0x4C4C4C);
    EXPECT_EQ(g.LastGetColorProzent_tcCol, clBlack);
    EXPECT_EQ(g.LastGetColorProzent_tcResult, 0x4C4C4C);
    EXPECT_EQ(g.GetColorProzent_tc(clBlack, 30), 0x4C4C4C);
    EXPECT_EQ(g.GetColorProzent_tc(clWhite, -30), 0xB3B3B3);
    EXPECT_EQ(g.LastGetColorProzent_tcCol, clWhite);
}

TEST(GrafikFarben, BlackOrWhiteText)
{
    ToGrafik g;
    struct Fall { TColor col; int modus; TColor erwartet; };
    const Fall faelle[] = {
        {0xFE7B43, 0, clWhite},  // fixed answer
        {0x007EF2, 0, clWhite},  // fixed, though the sum says black
        {0x2007EF2, 0, clWhite},
        {0x78F354, 3, clBlack},
        {0x7F7F7F, 0, clWhite},  // sum 381
        {0x808080, 0, clBlack},  // sum 384
        {0x808080, 3, clBlack},  // contrast 3.95 to white, 5.32 to black
        {0x404040, 3, clWhite},
        {0x0094F2, 0, clWhite},  // final override
        {0x0094F2, 3, clWhite},
        {0x00FF00, 0, clBlack},  // final override
        {clBlack, 0, clWhite},
        {clWindow, 0, clBlack},  // system colour resolved (white base)
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(hex(g.GetColorSchwarzWeiss_gc(f.col, std::uint8_t(f.modus))), hex(f.erwartet))
            << hex(f.col) << " modus " << f.modus;
}

TEST(GrafikFarben, HslLightnessAndMixes)
{
    ToGrafik g;
    // Lightness 0.6 (0x999999) times 2 is capped at 1: white.
    EXPECT_EQ(hex(g.GetSchattenHSL(0x999999, 2)), hex(clWhite));
    EXPECT_EQ(hex(g.GetSchattenHSL(0x3366CC, 1)), hex(0x3366CC)); // round trip
    EXPECT_EQ(hex(g.GetSchattenHSL(0x808080, 0.5f)), hex(0x404040));
    EXPECT_EQ(hex(g.GetSchattenHSL2(0x000000, 2)), hex(0x808080)); // 1 - 1/2
    float h, s, l;
    ToGrafik::RGBtoHSL(0xFF0000FF, h, s, l); // pure blue
    EXPECT_FLOAT_EQ(h, 2.0f / 3);
    EXPECT_FLOAT_EQ(s, 1);
    EXPECT_FLOAT_EQ(l, 0.5f);

    EXPECT_EQ(hex(g.Mixcolor_gc(clBlack, clWhite, 0.5f)), hex(0x808080));
    EXPECT_EQ(hex(g.Mixcolor_gc(0x0000FF, 0xFF0000, 1)), hex(0xFF0000));
    EXPECT_EQ(g.Color2AlphaColor(0x123456), 0x123456);
    EXPECT_NEAR(g.KontrastAbstand(clBlack, clWhite), 21.0, 1e-9);
    EXPECT_EQ(hex(g.GetSchatten_tc(0x99D8ED, 0.5f)), hex(0x2208CB4));
    EXPECT_EQ(hex(g.GetSchatten_tc(0x808080, 0.5f)), hex(0x404040));
    EXPECT_EQ(ToGrafik::RGBQuad2Color(ToGrafik::Color2RGBQuad(0x123456)), 0x123456);

    // The 32-bit shade keeps one cached entry and counts its hits.
    EXPECT_EQ(g.GetSchatten32(0x80404040, 0.5f), 0x80202020u);
    EXPECT_EQ(g.GetSchatten32(0x80404040, 0.5f), 0x80202020u);
    EXPECT_EQ(g.cachezaehler, 1);
    EXPECT_EQ(g.GetSchatten32(0x80404040, 1), 0x80404040u);
}

// --- Drawing ----------------------------------------------------------------------

QImage leeresBild(int w, int h, TColor c = clWhite)
{
    QImage b(w, h, QImage::Format_RGB32);
    b.fill(TColorToQColor(c));
    return b;
}

TColor pixel(const QImage& b, int x, int y) { return QColorToTColor(b.pixelColor(x, y)); }

TEST(GrafikZeichnen, GradientTableAndBands)
{
    const auto t = ToGrafik::VerlaufTabelle(clBlack, clWhite, gdDownRight);
    EXPECT_EQ(t[0], t[1]);
    EXPECT_EQ(t[0], clBlack);
    EXPECT_EQ(hex(t[255]), hex(0xFEFEFE)); // start + Round(255 * 254/255), not the end
    const auto rueck = ToGrafik::VerlaufTabelle(clBlack, clWhite, gdUpLeft);
    EXPECT_EQ(rueck[255], clBlack);
    EXPECT_EQ(rueck[0], t[255]);

    // 30 px: bands one pixel high, drawn as lines.
    for (const auto& b : ToGrafik::VerlaufBaender(t, 0, 0, 9, 29, gsVertical)) {
        EXPECT_TRUE(b.linie);
        EXPECT_EQ(b.rect.height(), 1);
    }
    // 600 px: filled bands 3 px high that overlap, the last reaching the bottom.
    const auto gross = ToGrafik::VerlaufBaender(t, 0, 0, 9, 599, gsVertical);
    ASSERT_EQ(gross.size(), 255u); // entries 0 and 1 repeat each other
    for (const auto& b : gross) {
        EXPECT_FALSE(b.linie);
        EXPECT_EQ(b.rect.height(), 3);
    }
    EXPECT_EQ(gross[2].rect.top(), 4);   // band of entry 3: Trunc(2 * 600/255)
    EXPECT_LT(gross[2].rect.top(), gross[1].rect.bottom() + 1);
    EXPECT_EQ(gross.back().rect.bottom(), 599);

    // Equal start and end colours: one band per distinct rectangle.
    const auto gleich = ToGrafik::VerlaufTabelle(0x336699, 0x336699, gdDownRight);
    const auto eben = ToGrafik::VerlaufBaender(gleich, 0, 0, 9, 29, gsVertical);
    EXPECT_EQ(eben.size(), 30u);
}

TEST(GrafikZeichnen, GradientPaintsItsRowsAndRestoresTheCanvas)
{
    ToGrafik g;
    QImage b = leeresBild(20, 600);
    {
        QPainter p(&b);
        TGrafikCanvas c(p);
        c.penColor = 0x0000FF;
        c.brushColor = 0x00FF00;
        c.fontColor = 0xFF0000;
        g.ZeichneVerlauf(c, clBlack, clWhite, 0, 0, 19, 599, gsVertical, gdDownRight, 1);
        EXPECT_EQ(c.penColor, 0x0000FF);
        EXPECT_EQ(c.brushColor, 0x00FF00);
        EXPECT_EQ(c.fontColor, 0xFF0000);
        EXPECT_FALSE(c.penClear);
    }
    EXPECT_EQ(pixel(b, 0, 0), clBlack);
    EXPECT_EQ(hex(pixel(b, 19, 599)), hex(0xFEFEFE));
    const auto t = ToGrafik::VerlaufTabelle(clBlack, clWhite, gdDownRight);
    EXPECT_EQ(pixel(b, 10, 300), t[128]); // the later band paints over the overlap

    QImage klein = leeresBild(10, 30, 0x0000FF);
    {
        QPainter p(&klein);
        TGrafikCanvas c(p);
        g.ZeichneVerlauf(c, clBlack, clWhite, 0, 0, 9, 29, gsVertical, gdDownRight, 1);
    }
    for (int y = 0; y < 30; ++y)
        for (int x : {0, 9})
            EXPECT_NE(pixel(klein, x, y), 0x0000FF) << x << "," << y; // every row, full width
}

TEST(GrafikZeichnen, TransparentRectangle)
{
    ToGrafik g;
    QImage b = leeresBild(20, 20);
    const QImage vorher = b;
    {
        QPainter p(&b);
        TGrafikCanvas c(p);
        g.RectTransparent(c, QRect(2, 2, 10, 10), clBlack, 0);
    }
    EXPECT_EQ(b, vorher);
    {
        QPainter p(&b);
        TGrafikCanvas c(p);
        g.RectTransparent(c, QRect(2, 2, 10, 10), 0x0000FF, 255);
        g.RectTransparent(c, QRect(14, 2, 4, 4), clBlack, 128);
    }
    EXPECT_EQ(pixel(b, 2, 2), 0x0000FF);
    EXPECT_EQ(pixel(b, 11, 11), 0x0000FF);
    // No dark edge below or right of the marked rectangle.
    EXPECT_EQ(pixel(b, 12, 11), clWhite);
    EXPECT_EQ(pixel(b, 11, 12), clWhite);
    const TColor halb = pixel(b, 15, 3);
    EXPECT_NEAR(GetRValue(halb), 127, 1);
}

TEST(GrafikZeichnen, ShapesLinesAndPolygon)
{
    ToGrafik g;
    QImage b = leeresBild(40, 40);
    {
        QPainter p(&b);
        TGrafikCanvas c(p);
        g.Rectangle_gc(c, 2, 2, 10, 10, 0x0000FF, 0x00FF00, true, true);
        g.Line_gc(c, 0, 20, 10, 20, 0xFF0000);
        g.Rectangle_gc(c, 20, 2, 30, 10, 0x0000FF, 0x00FF00, false, true);
    }
    EXPECT_EQ(pixel(b, 2, 2), 0x0000FF);  // outline
    EXPECT_EQ(pixel(b, 9, 9), 0x0000FF);  // the outline's far corner
    EXPECT_EQ(pixel(b, 10, 10), clWhite); // right and bottom edges left out
    EXPECT_EQ(pixel(b, 5, 5), 0x00FF00);  // fill
    EXPECT_EQ(pixel(b, 0, 20), 0xFF0000);
    EXPECT_EQ(pixel(b, 9, 20), 0xFF0000);
    EXPECT_EQ(pixel(b, 10, 20), clWhite); // a line leaves out its end point
    EXPECT_EQ(pixel(b, 20, 2), 0x00FF00); // no outline: fill only

    // Without a bitmap and not closed: lines only, the inside untouched.
    QImage frei = leeresBild(40, 40);
    {
        QPainter p(&frei);
        TGrafikCanvas c(p);
        c.brushColor = clBlack;
        c.penColor = 0xFF0000;
        g.polygon(c, nullptr, {{5, 5}, {35, 5}, {35, 35}, {5, 35}}, 4, 0, 0, true, false, 0);
    }
    EXPECT_EQ(pixel(frei, 20, 20), clWhite);
    EXPECT_EQ(pixel(frei, 20, 5), 0xFF0000);

    // On a bitmap: anti-aliased with winding fill (a doubly wound square is filled).
    TBitmap32 bm{leeresBild(40, 40).convertToFormat(QImage::Format_ARGB32), 1};
    std::vector<QPointF> zweimal{{5, 5}, {35, 5}, {35, 35}, {5, 35}, {5, 5}, {35, 5}, {35, 35}, {5, 35}};
    {
        QPainter p(&b);
        TGrafikCanvas c(p);
        g.polygon(c, &bm, zweimal, 8, 0xFF00FF00, 0xFF00FF00, true, false, 1);
    }
    EXPECT_EQ(QColorToTColor(bm.bild.pixelColor(20, 20)), 0x00FF00);
    // The slanted edge of a triangle gets in-between shades.
    TBitmap32 dreieck{leeresBild(40, 40).convertToFormat(QImage::Format_ARGB32), 1};
    {
        QPainter p(&b);
        TGrafikCanvas c(p);
        g.polygon(c, &dreieck, {{0, 0}, {39, 13}, {0, 39}}, 3, 0xFF00FF00, 0xFF00FF00, true, true, 1);
    }
    bool zwischenton = false;
    for (int x = 0; x < 40; ++x) {
        const int gruen = dreieck.bild.pixelColor(x, 20).green();
        const int rot = dreieck.bild.pixelColor(x, 20).red();
        zwischenton |= rot > 0 && rot < 255 && gruen == 255;
    }
    EXPECT_TRUE(zwischenton);
}

TEST(GrafikZeichnen, BlurSpreadsAnEdge)
{
    ToGrafik g;
    QImage b = leeresBild(20, 5, clBlack);
    for (int y = 0; y < 5; ++y)
        for (int x = 10; x < 20; ++x)
            b.setPixelColor(x, y, Qt::white);
    g.BmpGBlur(b, 2);
    EXPECT_EQ(b.pixelColor(0, 2).red(), 0);
    EXPECT_EQ(b.pixelColor(19, 2).red(), 255);
    EXPECT_GT(b.pixelColor(9, 2).red(), 0);
    EXPECT_LT(b.pixelColor(10, 2).red(), 255);
    EXPECT_LT(b.pixelColor(9, 2).red(), b.pixelColor(10, 2).red());
}

} // namespace
} // namespace melvok
