/*
 * Pins down how ToStrings reads numbers: strict integers, decimals with comma or point,
 * millionths, and locale-dependent floats. Failures are reported through zero values and ok flags,
 * not exceptions. The StrToFloat tests change the process-wide default locale, compare the results
 * with Qt's own parser and then with readings from a fresh thread, because an answer kept from the
 * previous locale would be wrong after a switch.
 */
#include "core/text/hpstrings.h"

#include "hptestprint.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <thread>
#include <vector>

using namespace melvok;

namespace {
class HpNumParse : public ::testing::Test {
protected:
    // The default locale belongs to the whole process, so a test that changed it must not pass its
    // choice on to the next one.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    ToStrings s;
};
} // namespace

TEST_F(HpNumParse, WholeNumbersReadStrictlyAndGiveZeroOtherwise)
{
    // A leading blank is accepted, a trailing one is not. Hex takes $, x or 0x and fills 32 bits,
    // so "$FFFFFFFF" is -1 while a ninth digit overflows to 0. Leading zeros do not count as
    // overflow. Since 0 is also the answer for bad input, callers cannot tell "0" from "abc" here.
    const struct { const char* in; std::int32_t want; } cases[] = {
        {"42", 42}, {" 42", 42}, {"42 ", 0}, {"-7", -7}, {"+7", 7}, {"$1F", 31},
        {"x1f", 31}, {"0X10", 16}, {"-$10", -16}, {"$FFFFFFFF", -1}, {"$100000000", 0},
        {"1,5", 0}, {"abc", 0}, {"", 0}, {"-", 0}, {"$", 0}, {"2147483647", 2147483647},
        {"2147483648", 0}, {"-2147483648", INT32_MIN}, {"-2147483649", 0},
        {"99999999999999999999999", 0}, {"0000000000000000000042", 42}, {"4 2", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s.StrToInt_(c.in), c.want) << c.in;

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(s.StrToIntPunkt("1.234.567"), 1234567);
    EXPECT_EQ(s.StrToIntPunkt("1 234"), 1234);
    EXPECT_EQ(s.StrToIntPunkt("1,5"), 0);
}

TEST_F(HpNumParse, DecimalNumbersWithCommaOrPoint)
{
    // The value can be filled even when the flag is false: ",5" gives 0.5 and "1,2,3" gives 1.0. A
    // point before a comma is no thousands mark, so "1.234,5" becomes 1.234 + 0.5 = 1.734.
    const struct { const char* in; bool ok; double want; } cases[] = {
        {"14,070", true, 14.07}, {"14.070", true, 14.07}, {"7,", true, 7}, {",5", false, 0.5},
        {"1.234,5", true, 1.734}, {"abc", false, 0}, {"-5", false, 0}, {"", false, 0},
        {" 3,5 ", true, 3.5}, {"12", true, 12}, {",", false, 0}, {"1,2,3", false, 1.0},
    };
    for (const auto& c : cases) {
        // Starting from -99 shows that r is written on failure too.
        double r = -99;
        EXPECT_EQ(s.vals(c.in, r), c.ok) << c.in;
        EXPECT_DOUBLE_EQ(r, c.want) << c.in;
        EXPECT_DOUBLE_EQ(s.Str2Double(c.in), c.want) << c.in;
    }
    double r = 0;
    EXPECT_TRUE(s.vals(QString(300, u'9'), r)); // long texts are cut, never overflow
    EXPECT_TRUE(std::isfinite(r));
}

TEST_F(HpNumParse, MillionthsForFrequencies)
{
    long double r = -1;
    EXPECT_TRUE(s.vals1000000e("14,0705", r));
    EXPECT_EQ(r, 14070500.0L);
    EXPECT_TRUE(s.vals1000000e("7", r));
    EXPECT_EQ(r, 7000000.0L);
    EXPECT_TRUE(s.vals1000000e(" 3.5 ", r));
    EXPECT_EQ(r, 3500000.0L);
    // 0.0000015 times a million is 1.5, of which 1 remains.
    EXPECT_TRUE(s.vals1000000e("0,0000015", r));
    EXPECT_EQ(r, 1.0L); // truncated toward zero
    EXPECT_FALSE(s.vals1000000e("14 MHz", r));
    EXPECT_EQ(r, 0.0L);
    EXPECT_FALSE(s.vals1000000e("-1", r));
    EXPECT_EQ(s.Str2Double1000000("144,3"), 144300000.0L);
}

TEST_F(HpNumParse, LooksLikeANumber)
{
    EXPECT_TRUE(s.IstZahl("12", true));
    // With true only digits count; with false blanks, hard spaces, $, point and comma may stand
    // between them, but a minus sign or an empty text still fails.
    EXPECT_FALSE(s.IstZahl("1 2", true));
    EXPECT_TRUE(s.IstZahl("1 2,5", false));
    EXPECT_TRUE(s.IstZahl(QString("$1") + QChar(0xA0) + "000.5", false));
    EXPECT_FALSE(s.IstZahl("-5", false));
    EXPECT_FALSE(s.IstZahl("", false));
    EXPECT_FALSE(s.IstZahl("", true));
}

TEST_F(HpNumParse, StrToFloatAdaptsSeparatorsToTheLocale)
{
    bool ok = false;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_DOUBLE_EQ(s.StrToFloat("3.5", &ok), 3.5);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(s.StrToFloat("1.234,5"), 1234.5);
    EXPECT_DOUBLE_EQ(s.StrToFloat(" 2,5E3 "), 2500.0);
    // A blank text counts as a successful zero, unlike "abc", which gives the same value with ok
    // false.
    EXPECT_DOUBLE_EQ(s.StrToFloat("  ", &ok), 0.0);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(s.StrToFloat("abc", &ok), 0.0);
    EXPECT_FALSE(ok);

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_DOUBLE_EQ(s.StrToFloat("3,5", &ok), 3.5);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(s.StrToFloat("1,234.5"), 1234.5);
}

// Plain decimal texts give exactly what the locale's own parser gives for
// them (after the separator is turned into the locale's), in every locale.
TEST_F(HpNumParse, StrToFloatPlainDecimalsMatchTheLocaleParser)
{
    // The 19-digit number exceeds 2^53 and the last text has more digits than a double holds, so a
    // shortcut that rounds twice would differ from the locale's parser.
    const char* const texte[] = {"14.025", "14,025", "3", " 21.03 ", "007.5", "0,1", "28.0400",
                                 "1234567890123456789", "0.1000000000000000055511151231257827"};
    for (const QLocale& l : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany),
                             QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(l);
        for (const char* t : texte) {
            QString w = QString::fromLatin1(t).trimmed();
            // Both separators first become a point and then the locale's own sign, so "14,025" and
            // "14.025" lead to one reference text.
            w.replace(QLatin1Char(','), QLatin1Char('.'));
            w.replace(QLatin1Char('.'), l.decimalPoint());
            QLocale strikt = l;
            strikt.setNumberOptions(l.numberOptions() | QLocale::RejectGroupSeparator);
            bool refOk = false;
            const double ref = strikt.toDouble(w, &refOk);
            ASSERT_TRUE(refOk) << t << " " << l.name().toStdString();
            bool ok = false;
            EXPECT_EQ(s.StrToFloat(QString::fromLatin1(t), &ok), ref) << t << " " << l.name().toStdString();
            EXPECT_TRUE(ok) << t;
        }
        // Texts outside the plain form still take the locale's way.
        bool ok = true;
        EXPECT_EQ(s.StrToFloat("1.5.", &ok), 0.0);
        EXPECT_FALSE(ok);
        EXPECT_EQ(s.StrToFloat("-2.5", &ok), -2.5);
        EXPECT_TRUE(ok);
    }
}

// The locale's answer for plain decimals is kept between calls. Switching the
// default locale back and forth, each reading must be that locale's own: the
// same as in a thread that asks the locale for the first time, and for the
// Arabic locale (its own digits and decimal sign) not the direct reading.
TEST_F(HpNumParse, StrToFloatFollowsTheDefaultLocaleAfterEachSwitch)
{
    const QLocale arabisch(QLocale::Arabic, QLocale::Egypt);
    // With ordinary digits the Arabic locale would prove nothing, so the test stops here if the
    // premise fails.
    ASSERT_NE(arabisch.zeroDigit(), QLatin1String("0"));
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    // The order contains each of the six possible switches between the three locales once, for
    // example C to Arabic first and Arabic to C last.
    const QLocale orte[] = {QLocale::c(), arabisch, deutsch, QLocale::c(), deutsch, arabisch, QLocale::c()};
    const char* const texte[] = {"14.025", "14,025", "3", " 7,5 ", "0,1", "1.5.", "1.234,5", "-2.5", "", "abc"};
    struct Lesung {
        double wert;
        bool ok;
    };
    auto lies = [this](const char* t) {
        Lesung l{0.0, false};
        l.wert = s.StrToFloat(QString::fromLatin1(t), &l.ok);
        return l;
    };
    for (const QLocale& ort : orte) {
        QLocale::setDefault(ort);
        std::vector<Lesung> erstmals;
        // A new thread has no reading kept from earlier calls. It is joined at once, so erstmals
        // needs no lock and lies never runs in two threads together.
        std::thread([&] {
            for (const char* t : texte)
                erstmals.push_back(lies(t));
        }).join();
        for (std::size_t i = 0; i < std::size(texte); ++i) {
            const Lesung l = lies(texte[i]);
            EXPECT_EQ(l.wert, erstmals[i].wert) << texte[i] << " " << ort.name().toStdString();
            EXPECT_EQ(l.ok, erstmals[i].ok) << texte[i] << " " << ort.name().toStdString();
        }
        const Lesung f = lies("14,025");
        if (ort == arabisch) {
            EXPECT_EQ(f.wert, 0.0);
            EXPECT_FALSE(f.ok);
        } else {
            EXPECT_EQ(f.wert, 14.025) << ort.name().toStdString();
            EXPECT_TRUE(f.ok);
        }
    }
}
