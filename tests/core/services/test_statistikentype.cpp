#include "core/services/statistikentype.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace melvok;

TEST(Statistikentype, LanguageBytePicksTheText)
{
    const std::uint8_t saved = GlobSprache;
    EXPECT_EQ(GlobSprache, 1); // German from the start
    GlobSprache = 0;
    EXPECT_EQ(SprachText("Datei", "File"), "File");
    GlobSprache = 1;
    EXPECT_EQ(SprachText("Datei", "File"), "Datei");
    GlobSprache = 2;
    EXPECT_EQ(SprachText("Datei", "File"), "File");
    GlobSprache = saved;
    EXPECT_EQ(UebersetzeText("Ende"), "Ende");
    EXPECT_TRUE(IstWinNT());
    ProtokollKategorie("hpform", "Fenster"); // records nothing, must not fail
}

TEST(Statistikentype, ComparesNumbersAtTheGivenPrecision)
{
    EXPECT_TRUE(VergleicheFloatMaske(5, 3, u'=', 7.0001, 7.0004));
    EXPECT_FALSE(VergleicheFloatMaske(5, 3, u'!', 7.0001, 7.0004));
    EXPECT_TRUE(VergleicheFloatMaske(5, 3, u'<', 7.001, 7.002));
    EXPECT_FALSE(VergleicheFloatMaske(5, 3, u'>', 7.001, 7.002));
    EXPECT_TRUE(VergleicheFloatMaske(5, 3, u'=', 3.14159, 3.1416));
    EXPECT_TRUE(VergleicheFloatMaske(5, 0, u'=', 7.4, 6.6));
    EXPECT_TRUE(VergleicheFloatMaske(5, 2, u'=', 0.125, 0.13)); // half away from zero
    EXPECT_FALSE(VergleicheFloatMaske(5, 3, u'#', 1, 1));
    EXPECT_FALSE(VergleicheFloatMaske(5, 3, u'#', 1, 2));
    // Signs and numbers wider than the picture still compare by value.
    EXPECT_FALSE(VergleicheFloatMaske(5, 0, u'=', -7, 7));
    EXPECT_TRUE(VergleicheFloatMaske(5, 0, u'<', -7, 7));
    EXPECT_TRUE(VergleicheFloatMaske(5, 0, u'<', -8, -7));
    EXPECT_TRUE(VergleicheFloatMaske(5, 3, u'=', -0.0001, 0.0));
    EXPECT_TRUE(VergleicheFloatMaske(2, 0, u'<', 123, 456));
    EXPECT_TRUE(VergleicheFloatMaske(2, 0, u'!', 1e300, 1e299));
    EXPECT_TRUE(VergleicheFloatMaske(2, 0, u'!', std::nan(""), 1));
}
