/*
 * Checks ToStrings::strTest, which takes a field kind and a typed text, returns a result code and
 * writes a normalised text. The fixture installs FakeRefData through a global hook, so band, mode,
 * prefix and locator questions get fixed answers. Tables of Fall rows go through pruefeFaelle,
 * which compares code and text. Two tests work without the fake, and the last one swaps the global
 * oProgrammFkt to catch the trace lines.
 */
#include "core/refdatahooks.h"
#include "core/services/programmfkt.h"
#include "core/text/hpstrings.h"

#include <gtest/gtest.h>

using namespace melvok;

namespace h5_fieldtest_test {

// A small stand-in for the reference data: the locator shape, two bands,
// two modes and a prefix test that records what it was asked.
class FakeRefData : public RefDataTests {
public:
    std::uint8_t baenderStrTest(const QString& s, QString& sresult) override
    {
        sresult.clear();
        if (s == QLatin1String("20M")) { sresult = QStringLiteral("e"); return 2; }
        if (s == QLatin1String("VHF")) { sresult = QStringLiteral("ykuj"); return 2; }
        return 0;
    }
    std::uint8_t modiStrTest(bool mitBC, const QString& s, QString& sresult) override
    {
        sresult.clear();
        if (s == QLatin1String("SSB")) {
            sresult = QStringLiteral("SSB");
            return 2;
        }
        // CW is known only with mitBC set, so "cw" giving 0 for eStrMode and 4 for eStrModeCode
        // shows which flag strTest hands over for either kind.
        if (mitBC && s == QLatin1String("CW")) {
            sresult = QStringLiteral("a");
            return 4;
        }
        return 0;
    }
    std::uint8_t prefixStrTest(enumStrTest e, const QString& s, bool flag,
                               QString& sresult) override
    {
        lastKind = e;
        lastText = s;
        lastFlag = flag;
        sresult = s;
        return 1;
    }
    bool locatorCheckLocPrim(const QString& loc) override
    {
        // Bounds are checked place by place for up to six characters; a shorter text is judged as
        // a prefix and an empty one passes. "ST12CD" fails at the first place because S lies above
        // R, "AB12CY" at the last because Y lies above X.
        static const char* lo = "AA00AA";
        static const char* hi = "RR99XX";
        for (qsizetype i = 0; i < loc.size() && i < 6; ++i) {
            if (loc.at(i) < QLatin1Char(lo[i]) || loc.at(i) > QLatin1Char(hi[i]))
                return false;
        }
        return true;
    }
    // The start values differ from what the prefix test expects, so a call that never arrived
    // cannot look like a recorded one.
    enumStrTest lastKind = eStrNoTest;
    QString lastText;
    bool lastFlag = true;
};

class FieldTest : public ::testing::Test {
protected:
    void SetUp() override { installRefDataTests(&fake); }
    // The hook must not keep pointing at fake, which dies with the fixture, and FieldTestQuiet
    // relies on nothing being installed.
    void TearDown() override { installRefDataTests(nullptr); }
    ToStrings s;
    FakeRefData fake;
};

struct Fall {
    enumStrTest e;
    const char* ein;
    int result;
    const char* sresult;
};

void pruefeFaelle(const ToStrings& s, std::initializer_list<Fall> faelle)
{
    for (const Fall& f : faelle) {
        // If strTest left r alone, a row expecting an empty text would pass by accident, hence the
        // filled start value.
        QString r = QStringLiteral("stale");
        const int got = s.strTest(f.e, QString::fromUtf8(f.ein), r);
        EXPECT_EQ(got, f.result) << s.str(f.e).toStdString() << " '" << f.ein << "'";
        EXPECT_EQ(r.toStdString(), std::string(f.sresult))
            << s.str(f.e).toStdString() << " '" << f.ein << "'";
    }
}

} // namespace h5_fieldtest_test
using namespace h5_fieldtest_test;

TEST_F(FieldTest, EmptyInputAndKindsWithoutATest)
{
    pruefeFaelle(s, {
        {eStrDOK, "", 0, ""}, {eStrLoc, "   ", 0, ""}, {eStrName, " \t ", 0, ""},
        {eStrZahl, "5", 0, ""}, {eStrRemarks, "x", 0, ""},
    });
}

TEST_F(FieldTest, ZonesStatesContinentsAndFreeText)
{
    // ITU zones run from 1 to 75 and come back with two digits, so "7" gives "07"; a number too
    // long for an integer is refused, not wrapped. A refused text need not be empty: "Meier 2"
    // gives code 0 yet "MEIER 2", while eStrDatenStreng clears "a;b".
    pruefeFaelle(s, {
        {eStrITU, "7", 1, "07"}, {eStrITU, "0", 0, ""}, {eStrITU, "76", 0, ""},
        {eStrITU, "75", 1, "75"}, {eStrITU, "7a", 0, ""}, {eStrITU, "99999999999", 0, ""},
        {eStrCQ, "40", 1, "40"}, {eStrCQ, "41", 0, ""}, {eStrCQ, " 05 ", 1, "05"},
        {eStrUSStaat, "Washington", 2, "DC"}, {eStrUSStaat, "wa", 2, "WA"},
        {eStrUSStaat, "pa", 2, "PA"}, {eStrUSStaat, "xx", 0, ""},
        {estrKontinent, "Europa", 2, "EU"}, {estrKontinent, "süDamerika", 2, "SA"},
        {estrKontinent, "EUR", 0, ""},
        {eStrName, "Meier 2", 0, "MEIER 2"}, {eStrName, "Müller", 1, "MÜLLER"},
        {eStrOrt, "a/b", 0, "A/B"},
        {eStrDatenStreng, "Köln-Süd_1.2", 1, "KÖLN-SÜD_1.2"}, {eStrDatenStreng, "a;b", 0, ""},
        {eStrLDK, "ab", 1, "AB"}, {eStrLDK, "a1", 0, ""}, {eStrLDK, "abcd", 0, ""},
        {eStrLDK, "a b", 0, ""},
    });
}

TEST_F(FieldTest, DokCodesAndDistricts)
{
    // The whole district name decides: "Bayern" gives #C but "Bayern-Ost" #U, so a match on the
    // beginning alone would be wrong.
    pruefeFaelle(s, {
        {eStrDOK, "b12", 2, "B12"}, {eStrDOK, "franken", 1, "#B"},
        {eStrDOK, "Bayern-Ost", 1, "#U"}, {eStrDOK, "Bayern", 1, "#C"},
        {eStrDOK, "SACHSEN", 1, "#S"}, {eStrDOK, "Nord", 1, "#R"},
        {eStrDOK, "Westfalen", 1, "#N"}, {eStrDOK, "westfalen-süd", 1, "#O"},
        {eStrDOK, "Sachsen-Anhalt", 1, "#W"}, {eStrDOK, "köln", 1, "#G"},
        {eStrDOK, "Baden", 1, "#A"}, {eStrDOK, "VFDB", 1, "#Z"},
        {eStrDOK, "SAKA", 1, "SAKA"}, {eStrDOK, "12", 0, ""}, {eStrDOK, "A B", 0, ""},
    });
}

TEST_F(FieldTest, QslWordsAndLetters)
{
    pruefeFaelle(s, {
        {eStrQSLS, "e", 2, "S"}, {eStrQSLS, "QSL-Karte", 2, "SELMY"},
        {eStrQSLS, "j", 0, ""}, {eStrQSLR, "e", 2, "E"}, {eStrQSLR, "bestätigt", 2, "YLEJ"},
        {eStrQSLR, "m", 0, ""},
    });
}

TEST_F(FieldTest, LocatorsIotaAndLighthouses)
{
    // Five locator characters are completed with M, and eStrLoc4 cuts six down to four. "EUX" is
    // refused with code 0 but leaves "EU" behind, so callers have to look at the code. Lighthouse
    // numbers are filled to four digits; longer ones stay as they are.
    pruefeFaelle(s, {
        {eStrLoc, "ab12cd", 2, "AB12CD"}, {eStrLoc, "ab12", 4, "AB12"},
        {eStrLoc, "ab12c", 2, "AB12CM"}, {eStrLoc4, "ab12cd", 4, "AB12"},
        {eStrLoc4, "ab1", 0, ""}, {eStrLoc, "st12cd", 0, ""}, {eStrLoc6, "ab12cy", 0, ""},
        {eStrLoc, "ab12c d", 0, ""},
        {eStrIOTA, "eu-005", 2, "EU005"}, {eStrIOTA, "Europa", 3, "EU"},
        {eStrIOTA, "EUX", 0, "EU"}, {eStrIOTA, "XX-005", 0, ""},
        {estrLighthouse, "12", 1, "0012"}, {estrLighthouse, "LH-1234", 2, "LH1234"},
        {estrLighthouse, "12345", 1, "12345"}, {estrLighthouse, "LHX", 0, ""},
    });
}

TEST_F(FieldTest, ReferenceDataKindsGoThroughTheInstalledTests)
{
    // The fake compares with "20M" and "VHF" exactly, so these rows pass only if strTest trims and
    // upper-cases before asking.
    pruefeFaelle(s, {
        {eStrBand, " 20m ", 2, "e"}, {eStrBand, "vhf", 2, "ykuj"}, {eStrBand, "7mhz", 0, ""},
        {eStrMode, "ssb", 2, "SSB"}, {eStrMode, "cw", 0, ""}, {eStrModeCode, "cw", 4, "a"},
    });
    QString r;
    EXPECT_EQ(s.strTest(eStrDXCC3, QStringLiteral(" dl "), r), 1);
    EXPECT_EQ(fake.lastKind, eStrDXCC3);
    EXPECT_EQ(fake.lastText, QStringLiteral("DL"));
    EXPECT_FALSE(fake.lastFlag);
}

TEST(FieldTestQuiet, WithoutReferenceDataNothingValidates)
{
    ToStrings s;
    QString r;
    // "JO31" is well formed, so the 0 comes from the absent reference data and not from the text.
    EXPECT_EQ(s.strTest(eStrLoc, QStringLiteral("JO31"), r), 0);
    EXPECT_EQ(s.strTest(eStrCall, QStringLiteral("DL1ABC"), r), 0);
    EXPECT_TRUE(r.isEmpty());
    EXPECT_EQ(s.strTest(eStrBand, QStringLiteral("20m"), r), 0);
}

TEST(FieldTestNames, NamesOfTheKinds)
{
    ToStrings s;
    EXPECT_EQ(s.str(eStrNoTest), QStringLiteral("eStrNoTest"));
    EXPECT_EQ(s.str(estrM10), QStringLiteral("estrM10"));
    EXPECT_EQ(s.str(eStrTeil), QStringLiteral("eStrTeil"));
    EXPECT_EQ(s.str(static_cast<enumStrTest>(58)), QStringLiteral("strtest?"));
}

TEST_F(FieldTest, EachTestIsTracedWhenAMonitorLooks)
{
    TProgrammFkt p;
    TSQLMonitorSchreiber w;
    w.anzeige = w.sichtbar = true;
    p.setSQLMonitorSchreiber(&w);
    TProgrammFkt* alt = oProgrammFkt;
    oProgrammFkt = &p;
    QString r;
    s.strTest(eStrITU, QStringLiteral("7"), r);
    s.strTest(eStrITU, QStringLiteral("  "), r); // empty: no line
    // Put back before the ASSERT, which leaves the test at once on failure; the global would
    // otherwise go on pointing at the local p.
    oProgrammFkt = alt;
    ASSERT_EQ(w.zeilen.size(), 1);
    EXPECT_TRUE(w.zeilen[0].endsWith(
        QStringLiteral("ToStrings.strTest (e:eStrITU / result:1 / sresult:07)")));
}
