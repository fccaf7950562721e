/*
 * Covers the way ToStrings turns numbers into text: picture masks, fixed-width integers, floats
 * with a chosen decimal sign, and the platform-style conversions including FormatBuf. The general
 * mask merge serves as the yardstick: one test compares the directly written shortcuts with it
 * over a grid of widths, masks and values. The fixture sets a German default locale, which the
 * conversions without a separator argument depend on for comma and point.
 */
#include "core/text/hpstrings.h"

#include "hptestprint.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <climits>
#include <cmath>
#include <limits>

using namespace melvok;

namespace {
class HpPicture : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    ToStrings s;
};
} // namespace

TEST_F(HpPicture, FormMergesTheNumberIntoItsMask)
{
    // A # place without a digit turns blank, @ turns 0 and drops the sign, * fills with stars. A
    // sign without its own place in the mask uses up a digit place: -5 fits "##" as "-5" but turns
    // "#" into "*". In "$####" the sign and the $ move up to the number, giving " -$12". A number
    // that does not fit stars the digit places but keeps the rest, so 123456 in "##,###.##" gives
    // "**,***.**".
    const struct { const char* mask; double r; const char* want; } cases[] = {
        {"##,###.##", 1234.5, " 1,234.50"},
        {"##,###.##", 12.5, "    12.50"},
        {"##,###.##", -12.5, "   -12.50"},
        {"##,###.##", 123456.0, "**,***.**"}, // does not fit: every digit place '*'
        {"@@@@", 12, "0012"},
        {"@@@@", -12, "0012"},
        {"*****", 12, "***12"},
        {"$####", 12, "  $12"},
        {"$####", -12, " -$12"},
        {"+####", -12, "-  12"},
        {"+####", 12, "+  12"},
        {"####-", 12, "  12 "},
        {"####-", -12, "  12-"},
        {"Total: ####", 12, "Total:   12"},
        {"### kg", 5, "  5 kg"},
        {"no field", 5, "no field"},
        {"", 5, ""},
        {"###", 0.4, "  0"},
        {"###", 2.5, "  3"},
        {"#.##", 0.125, "0.13"},  // halves round away from zero
        {"#.##", 1.005, "1.00"},  // 1.005 is just below the half as a double
        {"##", -123, "**"},
        {"-##", -123, "-**"},
        {"###", -5, " -5"},
        {"##", -5, "-5"},
        {"#", -5, "*"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s.__Form(c.mask, c.r), QString(c.want)) << c.mask << " " << c.r;
}

TEST_F(HpPicture, FormGivesStarsForNumbersBeyondAnyPicture)
{
    // Forty places are more than these numbers need, so stars here come from the size limit and
    // not from a narrow mask.
    const QString mask(40, u'#');
    EXPECT_EQ(s.__Form(mask, 1e36), QString(40, u'*'));
    EXPECT_EQ(s.__Form(mask, std::numeric_limits<double>::infinity()), QString(40, u'*'));
    EXPECT_EQ(s.__Form(mask, std::nan("")), QString(40, u'*'));
    // As a double 1e35 is 99999999999999996863..., which rounds at 18 digits to 999999999999999969
    // followed by 17 zeros.
    EXPECT_EQ(s.__Form(mask, 1e35).trimmed(), "99999999999999996900000000000000000"); // 18 digits
    EXPECT_EQ(s.__Form(mask, 6.6e35).trimmed().size(), 36); // below 2^119: still written out
    EXPECT_EQ(s.__Form(mask, 6.7e35), QString(40, u'*'));
    // __Form stops at 255 characters, while _Formansi keeps the full length.
    EXPECT_EQ(s.__Form(QString(300, u'#'), 1).size(), 255);
    EXPECT_EQ(s._Formansi(QString(300, u'#'), 1).size(), 300);
}

TEST_F(HpPicture, IntegerTextsOfAFixedWidth)
{
    // The width is exact, and a number that is too long becomes stars instead of being cut. Width
    // 0 means the natural length, a negative width gives an empty text, and 255 is the ceiling.
    // INT_MIN is included because its magnitude does not fit an int.
    EXPECT_EQ(s.Str(42, 5), "   42");
    EXPECT_EQ(s.Str(-5, 3), " -5");
    EXPECT_EQ(s.Str(-123, 3), "***");
    EXPECT_EQ(s.Str(12345, 3), "***");
    EXPECT_EQ(s.Str(7, 0), "7");
    EXPECT_EQ(s.Str(7, -1), "");
    EXPECT_EQ(s.Str(INT_MIN, 11), "-2147483648");
    EXPECT_EQ(s.Str(INT_MIN, 0), "-2147483648");
    EXPECT_EQ(s.Str(std::int64_t(5000000000), 12), "  5000000000");
    EXPECT_EQ(s.Str(std::numeric_limits<std::int64_t>::min(), 20), "-9223372036854775808");
    EXPECT_EQ(s.Str(std::numeric_limits<std::uint64_t>::max(), 20), "18446744073709551615");
    EXPECT_EQ(s.Str(std::uint8_t(255), 4), " 255");
    EXPECT_EQ(s.Str(qsizetype(12), 3), " 12");
    EXPECT_EQ(s.Str(1, INT_MAX).size(), 255);
    EXPECT_EQ(s.__LongIntForm("#,###", 1234), "1,234");
    // The comma place turns blank too when no digit stands before it, so the width stays five.
    EXPECT_EQ(s.__LongIntForm("#,###", 12), "   12");

    EXPECT_EQ(s.NullStr(5, 3), "005");
    // The zero-filled form loses the sign; only width 0, the natural length, keeps it.
    EXPECT_EQ(s.NullStr(-5, 3), "005");
    EXPECT_EQ(s.NullStr(1234, 3), "***");
    EXPECT_EQ(s.NullStr(-5, 0), "-5");
    EXPECT_EQ(s.NullStr(5, -2), "");
}

TEST_F(HpPicture, FloatTextsWithTheirDecimalSign)
{
    // Width 0 does not mean natural length here: the result fills eleven places.
    EXPECT_EQ(s.NullStr(123.4, 0, 0, u','), "00000000123");
    EXPECT_EQ(s.Str(3.14159, 6, 2, u','), "     3,14");
    EXPECT_EQ(s.Str(2.5, 3, 0, u','), "  3");
    EXPECT_EQ(s.Str(-2.5, 3, 0, u','), " -3");
    // Decimals of -1 drop trailing zeros and then a bare comma, so 12.0 becomes "12". A number
    // beyond eleven whole places shows as stars on both sides of the comma.
    EXPECT_EQ(s.Str(12.5, 0, -1, u','), "12,5");
    EXPECT_EQ(s.Str(12.0, 0, -1, u','), "12");
    EXPECT_EQ(s.Str(0.0, 0, -1, u','), "0");
    EXPECT_EQ(s.Str(1234.5678, 0, 2, u'.'), "1234.57");
    EXPECT_EQ(s.Str(1e20, 0, -1, u','), "***********,****");
    EXPECT_EQ(s.Double2Str(1.5), "1,5000000");
    EXPECT_EQ(s.NullStr(3.5, 4, 2, u','), "0003,50");
    EXPECT_EQ(s.Str(true, "ja", "nein"), "ja");
    EXPECT_EQ(s.Str(false, "ja", "nein"), "nein");
}

// The whole-number pictures and Double2Str are written directly; they must
// give what the general merge of their masks gives.
TEST_F(HpPicture, DirectPicturesAgreeWithTheMerge)
{
    // The numbers sit on both sides of a width limit: 999 fits three places, 1000 and -999 do not.
    const std::int32_t zahlen[] = {0, 1, -1, 7, -7, 99, 100, -100, 999, 1000, -999, 12345, INT_MAX, INT_MIN};
    for (const int breite : {1, 2, 3, 4, 10, 11, 12}) {
        for (const std::int32_t z : zahlen) {
            EXPECT_EQ(s.NullStr(z, breite), s.__LongIntForm(QString(breite, u'@'), z)) << z << " " << breite;
            EXPECT_EQ(s.Str(z, breite), s.__LongIntForm(QString(breite, u'#'), z)) << z << " " << breite;
        }
    }
    // Chosen around the limits of eleven whole and seven decimal places: 99999999999.9 still fits,
    // 1e11 needs a twelfth digit, -99999999999 has no place left for its sign, and 3.5e-8 rounds
    // to zero.
    const double werte[] = {0.0,          -0.0,        14.025,        -14.025,        3.5e-8,     -3.5e-8,
                            4.9e-8,       0.12345675,  7.1234567890,  99999999999.9,  1e11,       -9999999999.5,
                            -99999999999, 123456.5e-7, 1e20,          1e300,          -1e-300,    144.30000000001,
                            std::numeric_limits<double>::infinity()};
    for (const double d : werte)
        EXPECT_EQ(s.Double2Str(d), s.trim(s.__Form(QStringLiteral("###########,#######"), d))) << d;
    // A plain '#' mask is written directly; behind a text character the
    // same mask takes the general merge.
    const QString masken[] = {QStringLiteral("#####.####"), QStringLiteral("########.##"), QStringLiteral("###"),
                              QStringLiteral("#,#"), QStringLiteral("#"), QStringLiteral("###."),
                              QStringLiteral(".##"), QStringLiteral("##.#.#")};
    for (const QString& maske : masken)
        for (const double d : werte)
            EXPECT_EQ(s.__Form(maske, d), s.__Form(u'X' + maske, d).mid(1)) << maske.toStdString() << " " << d;
    EXPECT_EQ(s.__Form(QStringLiteral("#####.####"), -14.02504), "  -14.0250");
    // The sign survives although the digits round to zero.
    EXPECT_EQ(s.Double2Str(-3.5e-8), "-0,0000000");
    EXPECT_EQ(s.Double2Str(14.025), "14,0250000");
}

TEST_F(HpPicture, PlatformConversions)
{
    EXPECT_EQ(s.IntToStr(-42), "-42");
    EXPECT_EQ(s.IntToStr(std::int64_t(5000000000)), "5000000000");
    EXPECT_EQ(s.IntToHex(255, 4), "00FF");
    // The digit count is a minimum, so a negative number shows its full 32 or 64 bits.
    EXPECT_EQ(s.IntToHex(-1, 2), "FFFFFFFF");
    EXPECT_EQ(s.IntToHex(std::int64_t(-1), 2), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(s.IntToHex(1, INT_MAX).size(), 255);

    EXPECT_EQ(s.FloatToStr(1.5), "1,5");
    EXPECT_EQ(s.FloatToStr(-0.25), "-0,25");
    EXPECT_EQ(s.FloatToStr(100), "100");
    EXPECT_EQ(s.FloatToStr(1.0 / 3.0), "0,333333333333333");
    EXPECT_EQ(s.FloatToStr(1e20), "1E20");
    // Small numbers stay plain at 0.00001 and have switched to an exponent by 1.5e-7; at most 15
    // significant digits appear.
    EXPECT_EQ(s.FloatToStr(0.00001), "0,00001");
    EXPECT_EQ(s.FloatToStr(1.5e-7), "1,5E-7");
    EXPECT_EQ(s.FloatToStrF(3.14159, ToStrings::ffFixed, 15, 2), "3,14");
    EXPECT_EQ(s.FloatToStrF(1234567.891, ToStrings::ffNumber, 15, 2), "1.234.567,89");
    EXPECT_EQ(s.FloatToStrF(1234.5, ToStrings::ffExponent, 4, 2), "1,235E+03");
    EXPECT_EQ(s.GetStringPreis(1234.5), "1.234,50");
    EXPECT_EQ(s.PunktStr(1234567), "1.234.567");
    EXPECT_EQ(s.PunktStrXV7(1234567, 9), "  1234567"); // the newer look is off

    QChar buf[32];
    // The returned count is what makes the buffer readable, because no terminator is relied on.
    const int n = s.FormatBuf(buf, 32, "%d-%5s|%-3x|%.2f", 100, {42, "ab", 255, 2.5});
    EXPECT_EQ(QString(buf, n), "42-   ab|FF |2,50");
    EXPECT_EQ(s.FormatBuf(buf, 3, "abcdef", 6, {}), 3);
    EXPECT_EQ(QString(buf, 3), "abc");
    // Output ends at the placeholder that finds no argument, so the " y" behind it is lost as
    // well.
    EXPECT_EQ(QString(buf, s.FormatBuf(buf, 32, "x%d y", 5, {})), "x"); // missing argument
    // Width and precision from the arguments, zero-padded whole numbers, a
    // point without digits as precision 0, and a missing '*' argument.
    const auto format = [this, &buf](const QString& f, const QVariantList& args) {
        return QString(buf, s.FormatBuf(buf, 32, f, int(f.size()), args));
    };
    EXPECT_EQ(format("%*d|%.*f", {5, 42, 3, 2.5}), "   42|2,500");
    // Precision on whole numbers counts digits without the sign, so -5 gives "-005". For %e it
    // counts significant digits: two of them leave 1,2.
    EXPECT_EQ(format("%.3d|%.4u|%.2e", {-5, 42, 1234.5}), "-005|0042|1,2E+003");
    EXPECT_EQ(format("[%.s]", {"abc"}), "[]");
    EXPECT_EQ(format("a%*d", {}), "a");
}
