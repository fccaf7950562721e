/*
 * Pins how ToBaender translates between table index, one-letter band code, frequency in MHz,
 * wavelength in metres and the various band names. The code letter links most of the conversions:
 * a frequency or name is turned into a letter, and a letter into an index, name or frequency. The
 * tests also fix what comes back when nothing matches, which depends on the return type: a blank
 * letter, 0.0, an empty text, padding or question marks. The fixture sets up the global objects
 * once for the suite, while googletest builds a new b for each test, so region changes are made on
 * a fresh object.
 */
#include "refdata/baender.h"

#include "refdata_fixture.h"

#include <gtest/gtest.h>

namespace melvok {
namespace {

class BaenderTest : public RefdataGlobalsTest {
protected:
    ToBaender b;
};

TEST_F(BaenderTest, TableOrderAndIndexConversions)
{
    // The position of a letter in this string is its index, so 't' is 0, 'l' is 8, 'e' is 18, 'a'
    // is 23 and 'r' is 25. Inserting or moving a letter shifts the indexes used in the checks
    // below.
    EXPECT_EQ(b.alleBaender(), QStringLiteral("tsqponmxlykujzihgfedcvbawr"));
    EXPECT_EQ(b.BandC2Index(QLatin1Char('t')), 0);
    EXPECT_EQ(b.BandCode2Index(QLatin1Char('r')), 25);
    EXPECT_EQ(b.BandC2Index(QLatin1Char(' ')), -1);
    // Both neighbours of the valid range 0 to 25 give the blank code, which itself converts back
    // to -1.
    EXPECT_EQ(b.Index2BandCode(-1), QLatin1Char(' '));
    EXPECT_EQ(b.Index2BandCode(26), QLatin1Char(' '));
    // The shortest form fits three characters: "160" loses its unit entirely and 70 cm keeps only
    // the "c".
    EXPECT_EQ(b.Index2Bandname(23, eBandnameMin), QStringLiteral("160"));
    EXPECT_EQ(b.Index2Bandname(8, eBandnameMin), QStringLiteral("70c"));
    EXPECT_EQ(b.Index2Bandname(0, eBandnameOhneLZ), QStringLiteral("0.6cm"));
    EXPECT_EQ(b.Index2Bandname(18, eBandnameADIF), QStringLiteral("20m"));
    EXPECT_EQ(b.Index2Bandname(30, eBandnameNormal), QString());
}

TEST_F(BaenderTest, Freq2CodeEdges)
{
    struct Fall { double f; char code; };
    // Both ends of a band belong to it: 14.0 and 14.35 are still 'e', while 0.0001 MHz outside
    // either end finds nothing. For 60 m, anything from 5.25 to 5.45 is caught. Zero and negative
    // frequencies must fall through to the blank code.
    const Fall faelle[] = {
        {14.0, 'e'}, {14.35, 'e'}, {13.9999, ' '}, {14.3501, ' '},
        {1.81, 'a'}, {1.809, ' '},      // region 1 lower limit is exclusive
        {5.3, 'v'}, {5.25, 'v'}, {5.45, 'v'}, {5.46, ' '}, {5.24, ' '}, // 60 m catch range
        {5.36, 'v'}, {144.3, 'k'}, {146.5, ' '}, {432.1, 'l'}, {0.4755, 'w'}, {0.137, 'r'},
        {47088.0, 't'}, {0.0, ' '}, {-14.1, ' '}};
    for (const Fall& f : faelle)
        EXPECT_EQ(b.Freq2Code(f.f), QLatin1Char(f.code)) << f.f;
    // The text form accepts a decimal comma, and text that is not a number ends in the same blank
    // code as an unknown frequency.
    EXPECT_EQ(b.FreqS2Code(QStringLiteral("14,2")), QLatin1Char('e'));
    EXPECT_EQ(b.FreqS2Code(QStringLiteral("abc")), QLatin1Char(' '));
    EXPECT_EQ(b.FreqS2Code(QString()), QLatin1Char(' '));
}

TEST_F(BaenderTest, RegionSwitchMovesTheActiveLimits)
{
    // 7.25 MHz lies above the 40 m limit that applies at the start and inside the one for region
    // 2, so it shows which limits are active. 1.805 does the same at the lower end of 160 m.
    EXPECT_EQ(b.Freq2Code(7.25), QLatin1Char(' '));
    b.SetBandgrenzenIARU(2);
    EXPECT_EQ(b.Freq2Code(7.25), QLatin1Char('c'));
    EXPECT_EQ(b.Freq2Code(1.805), QLatin1Char('a'));
    b.SetBandgrenzenIARU(9); // ignored
    // An unknown region number keeps the last valid choice, here region 2, and does not fall back
    // to the starting limits.
    EXPECT_EQ(b.Freq2Code(7.25), QLatin1Char('c'));
    // Region 0 brings back the limits that applied before the first switch.
    b.SetBandgrenzenIARU(0);
    EXPECT_EQ(b.Freq2Code(7.25), QLatin1Char(' '));
}

TEST_F(BaenderTest, Freq2BandAndNames)
{
    EXPECT_DOUBLE_EQ(b.Freq2Band(14.0), 20.0);
    EXPECT_DOUBLE_EQ(b.Freq2Band(5.3), 60.0);
    // 0.0 serves as "no band", so callers have to test for it before using the result as a
    // wavelength.
    EXPECT_DOUBLE_EQ(b.Freq2Band(0), 0.0);
    EXPECT_DOUBLE_EQ(b.Freq2Band(100.0), 0.0);

    // The fixed-width forms are padded on the left so that columns line up: 20 m becomes " 20m" in
    // four characters and 10 m becomes " 10 m" in five.
    EXPECT_EQ(b.Freq2BandName(14.2, eBandName4Zeichen), QStringLiteral(" 20m"));
    EXPECT_EQ(b.Freq2BandName(1.9, eBandName4Zeichen), QStringLiteral("160m"));
    EXPECT_EQ(b.Freq2BandName(28.5, eBandname5Zeichen), QStringLiteral(" 10 m"));
    EXPECT_EQ(b.Freq2BandName(432.2, eBandnameOhneLZ), QStringLiteral("70cm"));
    EXPECT_EQ(b.Freq2BandName(432.2, eBandnameADIF), QStringLiteral("70cm"));
    EXPECT_EQ(b.Freq2BandName(5.3, eBandnameNormal), QStringLiteral("60 m"));
    // No band holds 2.5 MHz. The fixed-width forms still return their full width in blanks, one
    // form returns question marks, and the normal form is empty.
    EXPECT_EQ(b.Freq2BandName(2.5, eBandName4Zeichen), QStringLiteral("    "));
    EXPECT_EQ(b.Freq2BandName(2.5, eBandname5Zeichen), QStringLiteral("     "));
    EXPECT_EQ(b.Freq2BandName(2.5, eBandnameMitFrageZeichen), QStringLiteral("???"));
    EXPECT_EQ(b.Freq2BandName(2.5, eBandnameNormal), QString());
    EXPECT_EQ(b.Freq2BandName(QStringLiteral("3,7"), eBandnameADIF), QStringLiteral("80m"));
}

TEST_F(BaenderTest, CodeAndCabrilloTexts)
{
    // The digit '0' is no entry of the band table but stands for all bands, and has its own text
    // in both naming schemes.
    EXPECT_EQ(b.Code2BandName(QLatin1Char('0'), false), QStringLiteral("all"));
    EXPECT_EQ(b.Code2BandName(QLatin1Char('e'), true), QStringLiteral("20m"));
    EXPECT_EQ(b.Code2BandName(QLatin1Char('e'), false), QStringLiteral("20 m"));
    EXPECT_EQ(b.Code2BandName(QLatin1Char('#'), false), QStringLiteral("???"));
    EXPECT_EQ(b.Code2CabName(QLatin1Char('0'), false), QStringLiteral("ALL"));
    // With true the band is written as a frequency in kHz, with false as a name such as "2M".
    EXPECT_EQ(b.Code2CabName(QLatin1Char('e'), true), QStringLiteral("14000"));
    EXPECT_EQ(b.Code2CabName(QLatin1Char('k'), false), QStringLiteral("2M"));
    EXPECT_EQ(b.Code2CabName(QLatin1Char(' '), false), QStringLiteral("-"));
    EXPECT_EQ(b.CabName2Code(QStringLiteral("all")), QLatin1Char('0'));
    // The way back takes the kHz or MHz number as well as the name, and ignores case.
    EXPECT_EQ(b.CabName2Code(QStringLiteral("144")), QLatin1Char('k'));
    EXPECT_EQ(b.CabName2Code(QStringLiteral("2m")), QLatin1Char('k'));
    EXPECT_EQ(b.CabName2Code(QStringLiteral("5.7g")), QLatin1Char('p'));
    EXPECT_EQ(b.CabName2Code(QStringLiteral("nix")), QLatin1Char(' '));
    EXPECT_EQ(b.BandCode2Freqname(QLatin1Char('m')), QStringLiteral("1,3 GHz"));
    EXPECT_EQ(b.BandCode2Freqname(QLatin1Char('w')), QString());

    // The second letter selects one of several frequencies within the same band: for 80 m 'a'
    // gives 3.52 and 'b' gives 3.61.
    EXPECT_DOUBLE_EQ(b.Code2Freq(QLatin1Char('b'), QLatin1Char('a')), 3.52);
    EXPECT_DOUBLE_EQ(b.Code2Freq(QLatin1Char('b'), QLatin1Char('b')), 3.61);
    EXPECT_DOUBLE_EQ(b.Code2Freq(QLatin1Char('e'), QLatin1Char('b')), 14.126);
    EXPECT_DOUBLE_EQ(b.Code2Freq(QLatin1Char('e'), QLatin1Char('a')), 14.0);
    EXPECT_DOUBLE_EQ(b.Code2Freq(QLatin1Char('?'), QLatin1Char('a')), 0.0);
}

TEST_F(BaenderTest, BandValues)
{
    EXPECT_DOUBLE_EQ(b.Band2Freq(20), 14.0);
    EXPECT_DOUBLE_EQ(b.Band2Freq(23), 1240.0);  // through the alternative value
    EXPECT_DOUBLE_EQ(b.Band2Freq(2190), 0.137);
    EXPECT_DOUBLE_EQ(b.Band2Freq(2189), 0.137);
    // Values are metres, so 70 cm has to be passed as 0.7; 70 itself matches nothing and gives
    // 0.0.
    EXPECT_DOUBLE_EQ(b.Band2Freq(0.7), 430.0);
    EXPECT_DOUBLE_EQ(b.Band2Freq(70), 0.0);
    EXPECT_DOUBLE_EQ(b.Band2Freq(0), 0.0);
    EXPECT_EQ(b.Band2Code(0.7), QLatin1Char('l'));
    // Band2Freq(23) finds 1240 MHz while Band2Code(23) stays blank, so the two must not be swapped
    // for each other.
    EXPECT_EQ(b.Band2Code(23), QLatin1Char(' ')); // alternatives are not tried
    EXPECT_EQ(b.Band2Name(160, false), QStringLiteral("160 m"));
    EXPECT_EQ(b.Band2Name(160, true), QStringLiteral("160m"));
    EXPECT_EQ(b.Band2Name(7, true), QString());
}

TEST_F(BaenderTest, NameLookups)
{
    EXPECT_EQ(b.BandName2Code(QStringLiteral("20m")), QLatin1Char('e'));
    // Outer blanks, the blank before the unit and the case are ignored, and the unit may be
    // missing.
    EXPECT_EQ(b.BandName2Code(QStringLiteral("  20 M  ")), QLatin1Char('e'));
    EXPECT_EQ(b.BandName2Code(QStringLiteral("20")), QLatin1Char('e'));
    EXPECT_EQ(b.BandName2Code(QStringLiteral("1.25 m")), QLatin1Char(' '));
    EXPECT_EQ(b.BandName2Code(QStringLiteral("33 cm")), QLatin1Char(' '));
    // Without a unit "1.25" is found as 's', but "1.25 m" is not found at all, so the unit takes
    // part in the comparison.
    EXPECT_EQ(b.BandName2Code(QStringLiteral("1.25")), QLatin1Char('s'));
    EXPECT_EQ(b.BandName2Code(QStringLiteral("   ")), QLatin1Char(' '));
    EXPECT_EQ(b.BandName2Code(QStringLiteral("2190 m")), QLatin1Char('r'));

    EXPECT_DOUBLE_EQ(b.BandName2Freq(QStringLiteral("1.25m")), 222.0);
    EXPECT_DOUBLE_EQ(b.BandName2Freq(QStringLiteral("20 m")), 14.0);
    EXPECT_DOUBLE_EQ(b.BandName2Freq(QString()), 0.0);
    // The text form uses a decimal comma and drops trailing zeros: 1,815 but plain 144.
    EXPECT_EQ(b.BandName2FreqS(QStringLiteral("160m")), QStringLiteral("1,815"));
    EXPECT_EQ(b.BandName2FreqS(QStringLiteral("2m")), QStringLiteral("144"));
    EXPECT_EQ(b.BandName2FreqS(QStringLiteral("xyz")), QString());

    EXPECT_EQ(b.BandName2Gruppe(QStringLiteral("20m")), QStringLiteral("KW"));
    EXPECT_EQ(b.BandName2Gruppe(QStringLiteral("24g")), QStringLiteral("SHF"));
    EXPECT_EQ(b.BandName2Gruppe(QStringLiteral("33 cm")), QString());

    EXPECT_EQ(b.FreqName2BandName(QStringLiteral("145MHz")), QStringLiteral("2m"));
    EXPECT_EQ(b.FreqName2BandName(QStringLiteral("145 MHz")), QStringLiteral("2m"));
    EXPECT_EQ(b.FreqName2BandName(QStringLiteral("1,3 GHz")), QStringLiteral("23cm"));
    EXPECT_EQ(b.FreqName2BandName(QString()), QString());
    // The result is the frequency stored for the band, not the number in the name: 435 MHz leads
    // to 430.0.
    EXPECT_DOUBLE_EQ(b.FreqName2Freq(QStringLiteral("435 mhz")), 430.0);
    EXPECT_DOUBLE_EQ(b.FreqName2Freq(QStringLiteral("nix")), 0.0);

    // The list starts with an old entry to show that getListeFreqnamen replaces the content and
    // does not append to it.
    QStringList l{QStringLiteral("alt")};
    b.getListeFreqnamen(l);
    EXPECT_EQ(l.join(QLatin1Char('|')),
              QStringLiteral("50 MHz|70 MHz|145 MHz|222 MHz|435 MHz|920 MHz|1,3 GHz|2,3 GHz|"
                             "3,4 GHz|5,7 GHz|10 GHz|24 GHz|47 GHz"));
}

TEST_F(BaenderTest, FreqGrenzenReadsBandsAndKilohertz)
{
    struct Fall { double ein; bool band, zehn; double aus; };
    // The first flag decides how a small number is read: 10 is the 10 m band (28.0) when it is set
    // and 10 MHz (10.1) when it is not. Large values are taken as kHz if the result lies in a
    // band, so 3500 becomes 3.5 but 3499.9 stays as it is.
    const Fall faelle[] = {
        {14200, true, false, 14.2}, {20, true, false, 14.0}, {10, true, false, 28.0},
        {21289, true, false, 21.289}, {3.7, true, false, 3.7}, {10, false, true, 10.1},
        {144300, false, false, 144.3}, {432100, false, false, 432.1}, {0, true, true, 0},
        {18, false, false, 18.1}, {1.8, false, false, 1.815}, {10, false, false, 10.1},
        {24, false, false, 24.89}, {24.8, false, false, 24.89}, {3500, false, false, 3.5},
        {3499.9, false, false, 3499.9}, {7300, false, false, 7.3}, {2, true, false, 144.0},
        {70, true, false, 70.0}};
    for (const Fall& f : faelle)
        EXPECT_DOUBLE_EQ(b.FreqGrenzen(f.ein, f.band, f.zehn), f.aus) << f.ein;

    // A number comes back in MHz with a point and five decimals; text that is no number, or a
    // negative one, is returned unchanged.
    EXPECT_EQ(b.FreqGrenzenStr(QStringLiteral("14200"), true, false), QStringLiteral("14.20000"));
    EXPECT_EQ(b.FreqGrenzenStr(QStringLiteral("3,7"), true, false), QStringLiteral("3.70000"));
    EXPECT_EQ(b.FreqGrenzenStr(QStringLiteral("abc"), true, false), QStringLiteral("abc"));
    EXPECT_EQ(b.FreqGrenzenStr(QStringLiteral("-5"), true, false), QStringLiteral("-5"));
}

TEST_F(BaenderTest, StrTestReadsBandWords)
{
    struct Fall { const char* ein; int res; const char* codes; };
    // In these rows 1 means a bare whole number such as "20", 2 a decimal frequency, a number with
    // its unit or a group word, and 0 no match. A group yields several letters in a fixed order,
    // and "vhf/uhf" joins the two lists.
    const Fall faelle[] = {
        {"2,5", 0, ""},                // a frequency no band holds
        {"1.2.3", 0, ""},              // two decimal signs
        {"1,2.3", 0, ""},
        {"20 Meter", 2, "e"},
        {"20", 1, "e"},
        {"kw", 2, "ihgfedcvba"},
        {"HF", 2, "ihgfedcvba"},
        {"shf", 2, "sqponm"},
        {"UKW", 2, "lkujz"},
        {"uhf", 2, "mnxl"},
        {"VHF", 2, "ykuj"},
        {"vhf/uhf", 2, "ykujmnxl"},
        {"145 MHz", 2, "k"},
        {"10 GHz", 2, "q"},
        {"70 Zentimeter", 2, "l"},
        {"14.2", 2, "e"},
        {"3,5", 2, "b"},
        {"903.5", 2, "x"},            // the band of the frequency, also for 33 cm
        {"223", 1, "y"},
        {"", 0, ""},
        {"foo", 0, ""},
        {"14200", 0, ""}};
    for (const Fall& f : faelle) {
        // The preset text proves that r is overwritten even on failure, where it must end up
        // empty.
        QString r = QStringLiteral("vorher");
        EXPECT_EQ(b.strTest(QString::fromUtf8(f.ein), r), f.res) << f.ein;
        EXPECT_EQ(r, QString::fromLatin1(f.codes)) << f.ein;
    }
}

TEST_F(BaenderTest, VerkuerzeBandliste)
{
    // "alle" does not require 60 m to be in the list.
    EXPECT_EQ(b.VerkuerzeBandliste(QStringLiteral("160m,80m,40m,30m,20m,17m,15m,12m,10m,6m,4m,2m,70cm,"
                                                  "23cm,13cm,9cm,6cm,3cm"), true),
              QStringLiteral("alle"));
    EXPECT_EQ(b.VerkuerzeBandliste(QStringLiteral("160m,80m,60m,40m,30m,20m,17m,15m,12m,10m,2m"), true),
              QStringLiteral("KW, 2 m"));
    // Only a complete group is folded here: 6 m, 4 m, 2 m and 70 cm become "UKW", while 20 m on
    // its own keeps its name. The result follows the order of the input.
    EXPECT_EQ(b.VerkuerzeBandliste(QStringLiteral("630m,20m,6m,4m,2m,70cm,13cm"), true),
              QStringLiteral("630 m, 20 m, UKW, 13 cm"));
    // In this form each band carries a sign, and "70 cm-" drops out of the result.
    EXPECT_EQ(b.VerkuerzeBandliste(QStringLiteral("20 m+,40 m+,2 m+,70 cm-,630 m+"), false),
              QStringLiteral("KW, 2 m, 630 m"));
    EXPECT_EQ(b.VerkuerzeBandliste(QString(), false), QString());
}

TEST_F(BaenderTest, FT8AndFT4Channels)
{
    // Channels are in kHz and must match exactly; 1 kHz beside one is already a miss.
    EXPECT_TRUE(b.TestFT8Freq(14074));
    EXPECT_TRUE(b.TestFT8Freq(7074));
    EXPECT_FALSE(b.TestFT8Freq(14075));
    EXPECT_FALSE(b.TestFT8Freq(0)); // an empty slot is no channel
    EXPECT_TRUE(b.TestFT4Freq(14080));
    EXPECT_FALSE(b.TestFT4Freq(0));
    // Rounding snaps to a nearby channel, 0.4 kHz away here and 0.8 kHz in the next line. A
    // frequency far from all channels comes back unchanged.
    EXPECT_DOUBLE_EQ(b.RoundFT8Freq(14073.6), 14074.0);
    EXPECT_DOUBLE_EQ(b.RoundFT4Freq(7046.2), 7047.0);
    EXPECT_DOUBLE_EQ(b.RoundFT8Freq(900000), 900000);
    // Channel numbers start at 1, and numbers past the filled entries return a record with
    // frequency 0.0.
    EXPECT_EQ(b.FT8Freq(1).code, QLatin1Char('a'));
    EXPECT_EQ(b.FT8Freq(22).code, QLatin1Char('l'));
    EXPECT_DOUBLE_EQ(b.FT8Freq(23).freq, 0.0);
    EXPECT_EQ(b.FT4Freq(10).code, QLatin1Char('k'));
    EXPECT_DOUBLE_EQ(b.FT4Freq(31).freq, 0.0);
}

} // namespace
} // namespace melvok
