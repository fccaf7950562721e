// The scaling object over an injected environment.
#include "forms_fixture.h"

#include <QLabel>

namespace melvok {
namespace {

using WinskalFixture = FormsFixture;

// Values scale by dpi / 96, checked through oWinskal directly and then through the window's own
// methods.
TEST_F(WinskalFixture, ConversionsByModeAndResolution)
{
    ThpForm f;
    f.Form_warscaled = true;
    struct Fall {
        enumSkalMode modus;
        int dpi;
        int wert;
        bool schrift;
        int erwartet;
    };
    // The two ties at 120 dpi fix the rounding rule together: 2 * 120 / 96 = 2.5 must give 2,
    // which rounding half up would miss, and 6 * 120 / 96 = 7.5 must give 8, which truncation
    // would miss.
    const Fall faelle[] = {
        {eSkalModeWin7, 144, 10, false, 15},
        {eSkalModeWin7, 144, 10, true, 15},
        {eSkalModeNone, 120, 2, false, 2},   // 2.5 to even
        {eSkalModeNone, 120, 6, false, 8},   // 7.5 to even
        {eSkalModeWin10, 96, 37, false, 37}, // identity at 96
        {eSkalModeWin7, 96, 37, true, 37},
    };
    for (const Fall& c : faelle) {
        umgebung->modus = c.modus;
        umgebung->dpi = c.dpi;
        // Each change to umgebung is followed by this call before the next conversion is checked.
        setzeUmgebung();
        EXPECT_EQ(oWinskal->Wert2ScreenX(c.wert, &f, c.schrift, eFontFaktorUndef, nullptr), c.erwartet)
            << int(c.modus) << " " << c.dpi << " " << c.wert;
    }
    // The window's own wrapper: a font size marked by the selector.
    umgebung->modus = eSkalModeWin7;
    umgebung->dpi = 144;
    setzeUmgebung();
    EXPECT_EQ(f.Wert2ScreenX(10, eFontfaktorSchrift), 15);
    EXPECT_EQ(f.Wert2ScreenX(10, eFontFaktorHeight), 15);
    // The way back inverts the factor: 15 * 96 / 144 = 10.
    EXPECT_EQ(f.Screen2WertX(15, eFontFaktorHeight), 10);

    // A window not marked scaled is not converted.
    ThpForm frei(nullptr, false);
    // The environment is still at 144 dpi, where the scaled window above turned 10 into 15, so the
    // unchanged 10 comes from the window's mark alone. A null window below is likewise left
    // unconverted.
    EXPECT_EQ(oWinskal->Wert2ScreenX(10, &frei, false, eFontFaktorUndef, nullptr), 10);
    EXPECT_EQ(frei.Wert2ScreenX(10, eFontFaktorNo), 10);
    EXPECT_EQ(oWinskal->Wert2ScreenX(10, nullptr, false, eFontFaktorUndef, nullptr), 10);
}

TEST_F(WinskalFixture, FontSizesOfToolkitScaledWindowsInPerMonitorMode)
{
    umgebung->modus = eSkalModeWin10;
    umgebung->dpi = 120;
    umgebung->fensterPPI = 120;
    umgebung->schriftPPI = 96;
    setzeUmgebung();
    ThpForm f(nullptr, false);
    // Set by hand here; Skal10 leaves the same mark on a window that asks for scaling in
    // per-monitor mode.
    f.Form_origscaled = true;
    QLabel leinwand;
    // A font size without a canvas stays as it is in both directions. With a canvas it grows by
    // 120 / 96, and so does a plain measure: 8 becomes 10 and 10 goes back to 8.
    EXPECT_EQ(oWinskal->Wert2ScreenX(9, &f, true, eFontFaktorUndef, nullptr), 9);
    EXPECT_EQ(oWinskal->Wert2ScreenX(9, &f, true, eFontFaktorUndef, &leinwand), 11); // Round(11.25)
    EXPECT_EQ(oWinskal->Wert2ScreenX(8, &f, false, eFontFaktorUndef, nullptr), 10);
    EXPECT_EQ(oWinskal->Screen2WertX(9, &f, true, eFontFaktorUndef, nullptr), 9);
    EXPECT_EQ(oWinskal->Screen2WertX(10, &f, false, eFontFaktorUndef, nullptr), 8);
}

TEST_F(WinskalFixture, Skal10KeepsWhatTheResourceAsked)
{
    ThpForm f; // its resource asks for scaling
    EXPECT_TRUE(f.Form_warscaled);
    // The result goes into Scaled, so the wish for scaling survives only in the two Form_ marks
    // checked below.
    f.Scaled = oWinskal->Skal10(&f, false);
    EXPECT_FALSE(f.Scaled); // per-monitor mode
    EXPECT_TRUE(f.Form_origscaled);
    EXPECT_TRUE(f.Form_warscaled);
    umgebung->modus = eSkalModeWin7;
    setzeUmgebung();
    ThpForm g;
    EXPECT_TRUE(oWinskal->Skal10(&g, false));
}

TEST_F(WinskalFixture, RescaleFitsFixedWindowsToTheScreen)
{
    lay().Layoutxv5_intern = 1;
    ThpForm f(nullptr, false);
    f.BorderStyle = bsDialog;
    f.resize(400, 500);
    oWinskal->RescaleForm(&f);
    // The factor is a percentage: 500 * 115 / 100 = 575.
    EXPECT_EQ(f.Form_SkalFaktorRescale, 115);
    EXPECT_EQ(f.height(), 575);

    // Never enlarged when marked so, but shrunk when too tall.
    ThpForm hoch(nullptr, false);
    hoch.BorderStyle = bsDialog;
    hoch.Form_norescale = true;
    hoch.resize(400, 1100);
    oWinskal->RescaleForm(&hoch);
    // 1100 * 93 / 100 = 1023. ReRescaleForm then puts the factor back to 0.
    EXPECT_EQ(hoch.Form_SkalFaktorRescale, 93);
    EXPECT_EQ(hoch.height(), 1023);
    oWinskal->ReRescaleForm(&hoch);
    EXPECT_EQ(hoch.Form_SkalFaktorRescale, 0);

    // A sizeable window is never rescaled.
    ThpForm sizeable(nullptr, false);
    sizeable.BorderStyle = bsSizeable;
    sizeable.resize(400, 500);
    oWinskal->RescaleForm(&sizeable);
    // Both heights are tried, the one that made a dialog grow and the one that made it shrink.
    sizeable.resize(400, 1100);
    oWinskal->RescaleForm(&sizeable);
    EXPECT_EQ(sizeable.height(), 1100);
    EXPECT_EQ(sizeable.Form_SkalFaktorRescale, 0);

    // Without the layout switch nothing grows at 96 dpi.
    lay().Layoutxv5_intern = 0;
    // Same size and border as the first dialog, so only the layout switch accounts for the
    // different result.
    ThpForm normal(nullptr, false);
    normal.BorderStyle = bsDialog;
    normal.resize(400, 500);
    oWinskal->RescaleForm(&normal);
    EXPECT_EQ(normal.height(), 500);
}

TEST_F(WinskalFixture, ScaleFormByHandWithATestPanel)
{
    umgebung->modus = eSkalModeNone;
    umgebung->dpi = 120;
    setzeUmgebung();
    ThpForm f(nullptr, false);
    f.BorderStyle = bsDialog;
    f.resize(200, 100);
    auto* panel = new QWidget(&f);
    f.addComponent(panel);
    panel->setGeometry(0, 0, 100, 20);
    // The panel will be 25 high after p = 125: not above Round(27.5): no second step.
    EXPECT_TRUE(oWinskal->ScaleForm(&f, panel));
    // p is 120 * 100 / 96 = 125, so the panel goes from 20 to 25 and the window's width from 200
    // to 250.
    EXPECT_EQ(panel->height(), 25);
    EXPECT_EQ(f.width(), 250);
    EXPECT_TRUE(f.Form_neuscaled);
    // At 96 dpi an unscaled window counts as not scaled.
    umgebung->dpi = 96;
    setzeUmgebung();
    ThpForm g(nullptr, false);
    EXPECT_FALSE(oWinskal->ScaleForm(&g, nullptr));
}

TEST_F(WinskalFixture, FontFactor)
{
    ThpForm f;
    QFont fnt = f.font();
    fnt.setPointSize(11);
    f.setFont(fnt);
    EXPECT_TRUE(f.BerechneFontFaktor(false));
    // The factor is the current point size over a base of 9.
    EXPECT_DOUBLE_EQ(f.Form_SkalFaktorFontFont, 11.0 / 9);
    EXPECT_DOUBLE_EQ(f.Form_SkalFaktorFontWidth, 11.0 / 9);
    fnt.setPointSize(9);
    f.setFont(fnt);
    // The font is back at 9 points, yet the stored 11 / 9 stays until the method is called with
    // true. After that the factor is 9 / 9 = 1, the result is false, and MultFontFaktor returns
    // its value unchanged.
    EXPECT_TRUE(f.BerechneFontFaktor(false)); // kept: True at once
    EXPECT_DOUBLE_EQ(f.Form_SkalFaktorFontFont, 11.0 / 9);
    EXPECT_FALSE(f.BerechneFontFaktor(true));
    EXPECT_FALSE(f.BerechneFontFaktor(false));
    EXPECT_DOUBLE_EQ(f.Form_SkalFaktorFontFont, 1.0);
    EXPECT_EQ(f.MultFontFaktor(10, eFontFaktorWidth), 10);
}

} // namespace
} // namespace melvok
