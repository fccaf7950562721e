// The layout object's switches, colour switch and derived colours, and the
// forms library's part of the start-up list.
#include "core/globals.h"
#include "services/services_globals.h"
#include "globals_setzen.h"
#include "settings/settings_globals.h"
#include "settings/setups.h"
#include "ui/forms/forms_globals.h"
#include "ui/forms/hpform.h"
#include "ui/forms/layoutbasis.h"
#include "ui/forms/winskal.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace melvok {
namespace {

// SetUp installs the core, services, settings and forms globals before each test and TearDown
// frees them, so a colour that one test writes through lay() is meant for that test alone.
class LayoutFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::installiereGlobals({installCoreGlobals, installServicesGlobals, installSettingsGlobals, installFormsGlobals});
    }
    void TearDown() override { freeGlobals(); }
    // The const_cast is there because the tests write the layout's fields directly. ToLayout works
    // from the same object, so no refresh step is needed between a write here and the check that
    // follows it.
    ToSetupLayout& lay() { return *const_cast<ToSetupLayout*>(oSetups->getLayout()); }
};

TEST_F(LayoutFixture, StartUpListOrderAndObjects)
{
    ASSERT_NE(ToLayout, nullptr);
    ASSERT_NE(oGrafik, nullptr);
    ASSERT_NE(oBildressourcenFkt, nullptr);
    ASSERT_NE(oPaintFkt, nullptr);
    ASSERT_NE(oWinskal, nullptr);
    // Production: per-monitor mode on the offscreen screen's 96 dpi, so a
    // design pixel is a logical pixel.
    EXPECT_EQ(oWinskal->SkalMode, eSkalModeWin10);
    EXPECT_EQ(oWinskal->getBildschirmAufloesung(), 96);
    ThpForm f;
    EXPECT_EQ(f.Wert2ScreenX(37, eFontFaktorHeight), 37);
    EXPECT_EQ(f.Wert2ScreenX(11, eFontfaktorSchrift), 11);
    const auto& order = lastCreationOrder();
    // Turns an id into its index in the creation order; an id that is not in the list yields
    // order.size(), one past the last index.
    auto pos = [&](GlobalId id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
    // Colors must follow LayoutBasis directly, while Pictures and Paint only have to come later,
    // in that order.
    EXPECT_EQ(pos(GlobalId::LayoutBasis) + 1, pos(GlobalId::Colors));
    EXPECT_LT(pos(GlobalId::Colors), pos(GlobalId::Pictures));
    EXPECT_LT(pos(GlobalId::Pictures), pos(GlobalId::Paint));
}

TEST_F(LayoutFixture, NoStyleEverTakesOverTheColours)
{
    EXPECT_FALSE(ToLayout->UseThemes());
    EXPECT_FALSE(ToLayout->layoutXv5());
    EXPECT_FALSE(ToLayout->layoutQY5());
    EXPECT_EQ(ToLayout->Farbschema(), eFarbschemaNo);
    const TColor c = 0x123456;
    for (const auto& [e, t] : {std::pair{"Grid", "Zelle"}, std::pair{"Menu", "Highlight"}, std::pair{"grid", "zelle"},
                               std::pair{"Menu", "ItemHighlight"}})
        EXPECT_EQ(ToLayout->ColorSwitch_gc(c, QString::fromLatin1(e), QString::fromLatin1(t)), c) << e << t;
    EXPECT_EQ(ToLayout->ColorSwitch_gc(c, scButtonFocused), c);
    EXPECT_EQ(ToLayout->ColorSwitch_gc(c, sfGridItemSelected), c);

    // The element vocabulary is matched exactly.
    EXPECT_EQ(ToLayoutBasis::ColorSwitchElementZeile(QStringLiteral("Grid"), QStringLiteral("Zelle")), 1);
    EXPECT_EQ(ToLayoutBasis::ColorSwitchElementZeile(QStringLiteral("Menu"), QStringLiteral("ItemHighlight")), 10);
    EXPECT_EQ(ToLayoutBasis::ColorSwitchElementZeile(QStringLiteral("All"), QStringLiteral("clHighlight")), 26);
    // Row 0 means no match: here a known element with an unknown part, then a known pair in the
    // wrong case.
    EXPECT_EQ(ToLayoutBasis::ColorSwitchElementZeile(QStringLiteral("Menu"), QStringLiteral("Highlight")), 0);
    EXPECT_EQ(ToLayoutBasis::ColorSwitchElementZeile(QStringLiteral("grid"), QStringLiteral("zelle")), 0);
}

TEST_F(LayoutFixture, EditThemesFollowAWhiteBodyPanel)
{
    lay().EingPanelColor_gc = 0xFFFFFF;
    EXPECT_TRUE(ToLayout->UseEditThemes());
    // One step off white in a single channel (0xFE instead of 0xFF) is enough to switch the edit
    // themes off.
    lay().EingPanelColor_gc = 0xFEFFFF;
    EXPECT_FALSE(ToLayout->UseEditThemes());
}

TEST_F(LayoutFixture, DerivedListColours)
{
    lay().Hintergrund_gc = clBlack;
    EXPECT_EQ(ToLayout->XV7GridFooterpanelColor(false), 0x808080);
    EXPECT_EQ(ToLayout->XV7GridFooterpanelColor(true), oGrafik->GetColorProzent_gc(clBlack, 20));
    EXPECT_EQ(ToLayout->XV7GridFooterpanelMuster(), ePaintPNone);
    // Without a style the caption colour is the button face, darkened when light.
    const TColor knopf = ColorToRGB(clBtnFace);
    // A result of 0 is black as the contrast colour, so the button face counts as light and is
    // darkened by 15 percent. Otherwise the symbolic clBtnFace is expected, not the resolved value
    // in knopf.
    const TColor erwartet = oGrafik->GetColorSchwarzWeiss_gc(knopf, 2) == 0
                                ? oGrafik->GetColorProzent_gc(knopf, -15)
                                : clBtnFace;
    EXPECT_EQ(ToLayout->XV7GridCaptionpanelColor(true), erwartet);
    EXPECT_EQ(ToLayout->XV7GridCaptionpanelColor(false), erwartet);

    lay().ColorQSL = {0x010101, 0x020202, 0x030303};
    lay().HintergrundStd_gc = 0x808080;
    // Hell picks the last of the three ColorQSL entries; the entries differ so that a wrong index
    // shows.
    EXPECT_EQ(ToLayout->eFarbNrFarbe(eFarbNrQSL, eFarbNrBereichHell), 0x030303);
    EXPECT_EQ(ToLayout->eFarbNrFarbe(eFarbNrAllg, eFarbNrBereichMittel), 0x808080);
    // For eFarbNrAllg there is no array to pick from: Mittel is HintergrundStd_gc itself and
    // Dunkel is worked out from it with the factor 0.9.
    EXPECT_EQ(ToLayout->eFarbNrFarbe(eFarbNrAllg, eFarbNrBereichDunkel), oGrafik->GetSchattenHSL(0x808080, 0.9f));
    EXPECT_EQ(ToLayout->eFarbNrFarbe(eFarbNrKeine, eFarbNrBereichHell), 0);
}

} // namespace
} // namespace melvok
