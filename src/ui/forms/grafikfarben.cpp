// Colour arithmetic of ToGrafik and the TColor <-> QColor conversion.
#include "ui/forms/grafik.h"

#include "settings/setuplade.h"

#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>

namespace melvok {

// Computes derived colours: lighter and darker shades, mixes, contrast ratios and a readable black
// or white text colour. Many methods first pass their input through ColorToRGB, which turns a
// system colour index into plain RGB from a table built once, then work per channel or on the
// lightness through RGBtoHSL and HSLtoRGB. TColor and TColor32 hold red and blue at opposite ends,
// so alsColor32 and ausColor32 reorder the bytes around the HSL steps. GetColorProzent_tc and
// GetSchatten32 remember their last input and result in members, so calling them changes the
// object.
ToGrafik* oGrafik = nullptr;

namespace {

// The system colour indices and the palette role of the pinned style that
// stands for each (disabled text for the grey text).
struct SystemFarbe {
    QPalette::ColorGroup gruppe;
    QPalette::ColorRole rolle;
};

constexpr int kSystemFarben = 31;

// The position in this array is the system colour index, so rows must not be moved. A dropped row
// would still compile: the last element would be zero-filled and every later index would shift by
// one.
constexpr std::array<SystemFarbe, kSystemFarben> kSystemRollen{{
    {QPalette::Active, QPalette::Midlight},        // 0 scroll bar
    {QPalette::Active, QPalette::Dark},            // 1 desktop
    {QPalette::Active, QPalette::Highlight},       // 2 active caption
    {QPalette::Active, QPalette::Mid},             // 3 inactive caption
    {QPalette::Active, QPalette::Window},          // 4 menu
    {QPalette::Active, QPalette::Base},            // 5 window
    {QPalette::Active, QPalette::Shadow},          // 6 window frame
    {QPalette::Active, QPalette::WindowText},      // 7 menu text
    {QPalette::Active, QPalette::Text},            // 8 window text
    {QPalette::Active, QPalette::HighlightedText}, // 9 caption text
    {QPalette::Active, QPalette::Button},          // 10 active border
    {QPalette::Active, QPalette::Button},          // 11 inactive border
    {QPalette::Active, QPalette::Mid},             // 12 application workspace
    {QPalette::Active, QPalette::Highlight},       // 13 highlight
    {QPalette::Active, QPalette::HighlightedText}, // 14 highlighted text
    {QPalette::Active, QPalette::Button},          // 15 button face
    {QPalette::Active, QPalette::Dark},            // 16 button shadow
    {QPalette::Disabled, QPalette::Text},          // 17 grey text
    {QPalette::Active, QPalette::ButtonText},      // 18 button text
    {QPalette::Disabled, QPalette::WindowText},    // 19 inactive caption text
    {QPalette::Active, QPalette::Light},           // 20 button highlight
    {QPalette::Active, QPalette::Shadow},          // 21 3-D dark shadow
    {QPalette::Active, QPalette::Midlight},        // 22 3-D light
    {QPalette::Active, QPalette::ToolTipText},     // 23 info text
    {QPalette::Active, QPalette::ToolTipBase},     // 24 info background
    {QPalette::Active, QPalette::Button},          // 25 (unused index)
    {QPalette::Active, QPalette::Link},            // 26 hot light
    {QPalette::Active, QPalette::Highlight},       // 27 active caption gradient
    {QPalette::Active, QPalette::Mid},             // 28 inactive caption gradient
    {QPalette::Active, QPalette::Highlight},       // 29 menu highlight
    {QPalette::Active, QPalette::Window},          // 30 menu bar
}};

// Resolved once: the painters ask per cell.
const std::array<TColor, kSystemFarben>& systemFarbTabelle()
{
    // A function-local static: the palette is read on the first call and a later change of style
    // or palette is not picked up.
    static const std::array<TColor, kSystemFarben> tabelle = [] {
        std::array<TColor, kSystemFarben> t{};
        // create() hands over ownership and may return null when the style is unavailable; the
        // palette is then Qt's default one.
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const QPalette pal = fusion ? fusion->standardPalette() : QPalette();
        for (int i = 0; i < kSystemFarben; ++i) {
            const QColor q = pal.color(kSystemRollen[size_t(i)].gruppe, kSystemRollen[size_t(i)].rolle);
            t[size_t(i)] = RGBColor(q.red(), q.green(), q.blue());
        }
        return t;
    }();
    return tabelle;
}

// The unsigned cast keeps the shift from dragging a sign bit along. 0xFF00000F gives 0xFF and is a
// system colour; a value with 02 in the top byte is not.
bool istSystemFarbe(TColor c) { return (std::uint32_t(c) >> 24) == 0xFF; }

int kanalBegrenzt(double v) { return std::clamp(RoundGerade(v), 0, 255); }

} // namespace

// Under the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
// 4. Using std::round instead would shift some shades by one step.
int RoundGerade(double v) { return int(std::nearbyint(v)); }

TColor ColorToRGB(TColor c)
{
    // A plain colour is returned with its top byte untouched; it is not masked to 24 bits.
    if (!istSystemFarbe(c))
        return c;
    // Just the low byte selects the table row, e.g. 0xFF00000F gives row 15. An index past the
    // table ends as black instead of reading out of bounds.
    const int index = int(std::uint32_t(c) & 0xFF);
    return index < kSystemFarben ? systemFarbTabelle()[size_t(index)] : clBlack;
}

QColor TColorToQColor(TColor c)
{
    const TColor r = ColorToRGB(c);
    return QColor(GetRValue(r), GetGValue(r), GetBValue(r));
}

TColor QColorToTColor(const QColor& c) { return RGBColor(c.red(), c.green(), c.blue()); }

// --- Lighter and darker ---------------------------------------------------------

TColor ToGrafik::GetColorProzent_gc(TColor col, float Prozent) const
{
    // The settings' step is the one calculation of lightening and darkening.
    return SetupFarbeProzent(ColorToRGB(col), double(Prozent));
}

// A one-entry cache in front of GetColorProzent_gc, useful when the same shade is asked for many
// times in a row. A call with another colour or percentage replaces the entry.
TColor ToGrafik::GetColorProzent_tc(TColor col, float Prozent)
{
    // Zero percent hands col back unresolved, so a system colour stays an index here, and the
    // cache keeps its entry.
    if (Prozent == 0)
        return col;
    if (col == LastGetColorProzent_tcCol && Prozent == LastGetColorProzent_tcProzent)
        return LastGetColorProzent_tcResult;
    LastGetColorProzent_tcCol = col;
    LastGetColorProzent_tcProzent = Prozent;
    LastGetColorProzent_tcResult = GetColorProzent_gc(col, Prozent);
    return LastGetColorProzent_tcResult;
}

// Moves col1 towards col2 by the size of Prozent; a negative value then also multiplies the mix by
// the first colour. For channels 200 and 100, 50 gives 150 and -50 gives 150 * 200 / 255 = 117.
TColor ToGrafik::GetColor2C(TColor col1, TColor col2, float Prozent) const
{
    const TColor c1 = ColorToRGB(col1);
    // The weight is a whole number of 255ths: 50 percent is 127.5 and becomes 127.
    const double k = std::trunc(std::fabs(double(Prozent)) / 100.0 * 255.0);
    const int a[3] = {GetRValue(c1), GetGValue(c1), GetBValue(c1)};
    const int b[3] = {GetRValue(col2), GetGValue(col2), GetBValue(col2)};
    int r[3];
    for (int i = 0; i < 3; ++i) {
        double v = a[i] + RoundGerade((b[i] - a[i]) / 255.0 * k);
        if (Prozent < 0)
            v = std::trunc(v * a[i] / 255.0);
        // A size above 100 percent runs past the second colour, so the channel can leave 0..255
        // before this.
        r[i] = std::clamp(int(v), 0, 255);
    }
    return RGBColor(r[0], r[1], r[2]);
}

// --- Black or white text ----------------------------------------------------------

double ToGrafik::RelativeLuminanz(TColor c)
{
    // The relative luminance of WCAG: 0 for black, 1 for white. The channels must be made linear
    // first, as sRGB values are not proportional to light.
    const TColor r = ColorToRGB(c);
    auto lin = [](int kanal) {
        const double v = kanal / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(GetRValue(r)) + 0.7152 * lin(GetGValue(r)) + 0.0722 * lin(GetBValue(r));
}

// Decides in three layers: fixed colours that return at once, then a brightness or contrast rule,
// then fixed colours that override the rule. Both lists compare the raw col, before system colours
// are resolved.
TColor ToGrafik::GetColorSchwarzWeiss_gc(TColor col, std::uint8_t modus) const
{
    // The top byte takes part in the comparison, which is why 0x2007EF2 and 0x007EF2 are separate
    // cases.
    switch (std::uint32_t(col)) {
    case 0xFE7B43: case 0x2007EF2: case 0x007EF2: case 0x3CB3FF:
        return clWhite;
    case 0x78F354: case 0x73B775:
        return clBlack;
    default:
        break;
    }
    // The sum of the channels runs to 765 and white text is chosen up to 382. Grey 127 sums to 381
    // and gets white, grey 128 sums to 384 and gets black.
    const TColor r = ColorToRGB(col);
    TColor ergebnis = GetRValue(r) + GetGValue(r) + GetBValue(r) <= 382 ? clWhite : clBlack;
    // Mode 3 replaces the sum by the better contrast ratio. Pure red sums to 255, so white, but
    // its luminance of 0.2126 gives 4.0 against white and 5.25 against black, so black.
    if (modus == 3) {
        const double l = RelativeLuminanz(r);
        const double cw = 1.05 / (l + 0.05);
        const double cb = (l + 0.05) / 0.05;
        ergebnis = cw > cb ? clWhite : clBlack;
    }
    switch (std::uint32_t(col)) {
    case 0xA97313: case 0x40AE53: case 0x0094F2:
        return clWhite;
    case 0x00FF00:
        return clBlack;
    default:
        return ergebnis;
    }
}

// Judges the widget by its own background role, with the brightness sum and not the contrast rule.
TColor ToGrafik::GetColorSchwarzWeiss_gc(const QWidget* tp) const
{
    if (!tp)
        return GetColorSchwarzWeiss_gc(clBtnFace, 0);
    return GetColorSchwarzWeiss_gc(QColorToTColor(tp->palette().color(tp->backgroundRole())), 0);
}

double ToGrafik::KontrastAbstand(TColor col1, TColor col2) const
{
    // The order of the two colours does not matter. The result runs from 1 for equal colours to 21
    // for black and white, and the 0.05 keeps the divisor above zero.
    const double l1 = RelativeLuminanz(col1);
    const double l2 = RelativeLuminanz(col2);
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

// --- HSL ---------------------------------------------------------------------------

void ToGrafik::RGBtoHSL(TColor32 c, float& h, float& s, float& l)
{
    // Yields h, s and l in 0..1 and ignores the alpha byte.
    const float r = float((c >> 16) & 0xFF) / 255.0f;
    const float g = float((c >> 8) & 0xFF) / 255.0f;
    const float b = float(c & 0xFF) / 255.0f;
    const float k = std::max({r, g, b});
    const float m = std::min({r, g, b});
    l = (k + m) / 2;
    // Grey has no hue, and d would be zero in the divisions below.
    if (k == m) {
        h = 0;
        s = 0;
        return;
    }
    const float d = k - m;
    s = l <= 0.5f ? d / (k + m) : d / (2 - k - m);
    if (r == k)
        h = (g - b) / d;
    else if (g == k)
        h = 2 + (b - r) / d;
    else
        h = 4 + (r - g) / d;
    // The hue was counted in sixths of the circle. Reds leaning to blue come out negative, e.g. r
    // 1, g 0, b 0.5 gives -0.083, which wraps to 0.917.
    h /= 6;
    if (h < 0)
        h += 1;
}

TColor32 ToGrafik::HSLtoRGB(float h, float s, float l, std::uint8_t alpha)
{
    auto kanal = [](float v) { return std::uint32_t(std::clamp(RoundGerade(255.0 * double(v)), 0, 255)); };
    std::uint32_t r, g, b;
    if (s == 0) {
        r = g = b = kanal(l);
    } else {
        // m2 is the highest and m1 the lowest channel value; ton() places each channel between
        // them according to its distance from the hue.
        const float m2 = l <= 0.5f ? l * (1 + s) : l + s - l * s;
        const float m1 = 2 * l - m2;
        auto ton = [&](float hue) {
            // The offsets of a third can leave 0..1, so the hue is wrapped before the range tests,
            // which rely on their ascending order.
            hue -= std::floor(hue);
            if (6 * hue < 1)
                return m1 + (m2 - m1) * hue * 6;
            if (2 * hue < 1)
                return m2;
            if (3 * hue < 2)
                return m1 + (m2 - m1) * (2.0f / 3 - hue) * 6;
            return m1;
        };
        r = kanal(ton(h + 1.0f / 3));
        g = kanal(ton(h));
        b = kanal(ton(h - 1.0f / 3));
    }
    return (std::uint32_t(alpha) << 24) | (r << 16) | (g << 8) | b;
}

namespace {

TColor32 alsColor32(TColor c)
{
    const TColor r = ColorToRGB(c);
    return 0xFF000000u | (std::uint32_t(GetRValue(r)) << 16) | (std::uint32_t(GetGValue(r)) << 8)
           | std::uint32_t(GetBValue(r));
}

TColor ausColor32(TColor32 c)
{
    return RGBColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF));
}

} // namespace

// Scales the lightness and keeps hue and saturation; the cap at 1 stops at white. Black stays
// black at any factor, as its lightness is 0.
TColor ToGrafik::GetSchattenHSL(TColor col, float faktor) const
{
    float h, s, l;
    RGBtoHSL(alsColor32(col), h, s, l);
    return ausColor32(HSLtoRGB(h, s, std::min(l * faktor, 1.0f)));
}

// Divides the distance to white instead: lightness 0.4 with factor 2 gives 1 - 0.6 / 2 = 0.7,
// where GetSchattenHSL gives 0.8. Black can be lightened this way.
TColor ToGrafik::GetSchattenHSL2(TColor col, float faktor) const
{
    float h, s, l;
    RGBtoHSL(alsColor32(col), h, s, l);
    return ausColor32(HSLtoRGB(h, s, std::max(1 - (1 - l) / faktor, 0.0f)));
}

TColor ToGrafik::GetSchatten_tc(TColor col, float faktor) const
{
    // These fixed pairs apply at exactly 0.5 only. The mask lets an input with a marked top byte
    // match too.
    if (faktor == 0.5f) {
        switch (std::uint32_t(col) & 0xFFFFFF) {
        case 0x99D8ED: return 0x2208CB4;
        case 0x99ED99: return 0x21B971B;
        case 0x99EDBD: return 0x2188E52;
        case 0x99EDEC: return 0x2178180;
        case 0xA2D002: return 0x26C8A02;
        case 0xB4B9FE: return 0x25457CC;
        case 0xC9ABBD: return 0x28A5A75;
        case 0xE6CCB7: return 0x2AD723D;
        default: break;
        }
    }
    auto k = [&](int c) { return std::min(RoundGerade(double(faktor) * c), 255); };
    const TColor r = RGBColor(k(GetRValue(col)), k(GetGValue(col)), k(GetBValue(col)));
    // RGBColor fills just the three channels, so the low half of the top byte is carried over from
    // the input.
    return TColor(std::uint32_t(r) | (std::uint32_t(col) & 0x0F000000u));
}

// --- Mixes ---------------------------------------------------------------------------

TColor ToGrafik::Mixcolor_gc(TColor StartColor, TColor EndColor, float step) const
{
    const TColor s = ColorToRGB(StartColor);
    const TColor e = ColorToRGB(EndColor);
    // step is meant to lie in 0..1, as the mask wraps instead of limiting: 200 towards 250 with
    // step 2 gives 300, which becomes 44.
    auto k = [&](int a, int b) { return (a + RoundGerade((b - a) * double(step))) & 0xFF; };
    return RGBColor(k(GetRValue(s), GetRValue(e)), k(GetGValue(s), GetGValue(e)), k(GetBValue(s), GetBValue(e)));
}

// Blends the RGB channels in a straight line, without any hue conversion. Unlike Mixcolor_gc it
// limits the result, so a 300 becomes 255.
TColor ToGrafik::MixColorHSL(TColor c1, TColor c2, float blend) const
{
    const TColor a = ColorToRGB(c1);
    const TColor b = ColorToRGB(c2);
    auto k = [&](int x, int y) { return kanalBegrenzt(x + (y - x) * double(blend)); };
    return RGBColor(k(GetRValue(a), GetRValue(b)), k(GetGValue(a), GetGValue(b)), k(GetBValue(a), GetBValue(b)));
}

// --- 32-bit shades -----------------------------------------------------------------

namespace {

TColor32 kanaeleMal(TColor32 c, float faktor)
{
    // Shifts a channel down, scales it, cuts off the fraction and puts it back in place: 255 at
    // 0.5 gives 127. The cap keeps a channel from spilling into its neighbour.
    auto k = [&](int s) { return std::uint32_t(std::min(int(std::trunc(float((c >> s) & 0xFF) * faktor)), 255)) << s; };
    return (c & 0xFF000000u) | k(16) | k(8) | k(0);
}

} // namespace

TColor32 ToGrafik::GetSchatten32(TColor32 col32, float faktor)
{
    if (faktor == 1)
        return col32;
    // Both key parts must match exactly; factor 1 has already returned and never occupies the
    // entry.
    if (faktor == LastGetSchatten32Faktor && TColor(col32) == lastGetSchattencol32) {
        ++cachezaehler;
        return TColor32(LastGetSchatten32Result);
    }
    TColor32 r;
    // Lightening goes through the lightness because scaled channels would hit 255 one by one and
    // shift the hue. Darkening has no such limit and scales them directly. Alpha is kept in both
    // branches.
    if (faktor > 1) {
        float h, s, l;
        RGBtoHSL(col32, h, s, l);
        r = HSLtoRGB(h, s, std::min(l * faktor, 1.0f), std::uint8_t(col32 >> 24));
    } else {
        r = kanaeleMal(col32, faktor);
    }
    LastGetSchatten32Faktor = faktor;
    lastGetSchattencol32 = TColor(col32);
    LastGetSchatten32Result = TColor(r);
    return r;
}

// Has no cache and lightens by dividing the distance to white, as GetSchattenHSL2 does; darkening
// matches GetSchatten32.
TColor32 ToGrafik::GetSchatten322(TColor32 col32, float faktor) const
{
    if (faktor > 1) {
        float h, s, l;
        RGBtoHSL(col32, h, s, l);
        return HSLtoRGB(h, s, std::max(0.0f, 1 - (1 - l) / faktor), std::uint8_t(col32 >> 24));
    }
    if (faktor < 1)
        return kanaeleMal(col32, faktor);
    return col32;
}

TColor ToGrafik::RGBQuad2Color(std::uint32_t quad)
{
    return RGBColor(int((quad >> 16) & 0xFF), int((quad >> 8) & 0xFF), int(quad & 0xFF));
}

// The inverse of RGBQuad2Color, with the top byte left at 0. The channel bytes are read as they
// stand, so a system colour has to go through ColorToRGB first.
std::uint32_t ToGrafik::Color2RGBQuad(TColor c)
{
    return (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | std::uint32_t(GetBValue(c));
}

} // namespace melvok
