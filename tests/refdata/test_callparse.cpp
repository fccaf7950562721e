/*
 * Pins how ToPrefix takes a call sign apart and what is derived from the parts. The split
 * separates the call from a designator and from known suffixes; CallAusCall and PrefAusCall return
 * its two results, and ZerlegeCall also hands out the byte stored with the suffix. SpecialCall
 * describes suffixes that stay joined to the call, HolePrefixAusCall forms the short prefix, and a
 * table maps entity codes to ADIF numbers and back. The suffix table can be changed at run time
 * and influences every later split, so the test that alters it resets it before its last checks.
 */
#include "refdata/prefix.h"

#include "refdata_fixture.h"

#include <gtest/gtest.h>

namespace melvok {
namespace {

class CallParseTest : public RefdataGlobalsTest {
protected:
    ToPrefix p;
};

TEST_F(CallParseTest, CallAndPrefixParts)
{
    struct Fall { const char* ein; const char* call; const char* pref; };
    // Each row gives the input, the expected call and the expected prefix part. When nothing else
    // names an entity, the prefix part is the call itself. Known suffixes are dropped first, even
    // several in a row, and what remains decides: "KH6/Q1ABC/QRP/MM" loses two suffixes and then
    // splits into KH6 and Q1ABC. Empty parts between separators are skipped, yet a single leading
    // "/" stays with the call.
    const Fall faelle[] = {
        {"Q1ABC", "Q1ABC", "Q1ABC"},
        {"Q1ABC/P", "Q1ABC", "Q1ABC"},
        {"Q1ABC//P/", "Q1ABC", "Q1ABC"},
        {"q1abc/p", "Q1ABC", "Q1ABC"},
        {"Q1AB\u00D8", "Q1AB0", "Q1AB0"},
        {"q1ab\u00D8", "Q1AB0", "Q1AB0"},
        {"Q1-AB#C", "Q1-AB#C", "Q1-AB#C"},      // '-' and '#' belong to the call
        {"KH6/Q1ABC", "Q1ABC", "KH6"},
        {"Q1ABC/KH6", "Q1ABC", "KH6"},
        {"Q1ABC/7", "Q1ABC/7", "Q1ABC/7"},      // a number stays joined
        {"FR5XY/T", "FR5XY/T", "FR5XY/T"},
        {"3D2AB/C", "3D2AB/C", "3D2AB/C"},
        {"Q1ABC/Q2XYZ", "Q1ABC/Q2XYZ", "Q1ABC/Q2XYZ"}, // both parts look like calls
        {"VP2E/AB", "AB", "VP2E"},              // the longer part is an entity prefix
        {"Q1ABC/M", "Q1ABC/M", "Q1ABC/M"},      // a single letter other than A and P stays
        {"Q1ABC/MM", "Q1ABC", "Q1ABC"},
        {"Q1ABC/QRP", "Q1ABC", "Q1ABC"},
        {"Q1ABC/A", "Q1ABC", "Q1ABC"},
        {"KH6/Q1ABC/P", "Q1ABC", "KH6"},
        {"Q1ABC/P/QRP", "Q1ABC", "Q1ABC"},
        {"KH6/Q1ABC/QRP/MM", "Q1ABC", "KH6"},
        {"Q1ABC/7/P/QRP/MM", "Q1ABC/7", "Q1ABC/7"}, // joined parts also give the prefix part
        {"/Q1ABC", "/Q1ABC", "/Q1ABC"},
        {"Q1ABC KH6", "Q1ABC", "KH6"},          // a blank separates like "/"
        {"", "", ""},
        {"/", "", ""},
        {"///", "", ""},
        {"  ", "", ""},
        {"A/B/C/D/E/F/G", "B", "A"}};
    for (const Fall& f : faelle) {
        const QString ein = QString::fromUtf8(f.ein);
        EXPECT_EQ(p.CallAusCall(ein), QString::fromUtf8(f.call)) << f.ein;
        EXPECT_EQ(p.PrefAusCall(ein), QString::fromUtf8(f.pref)) << f.ein;
    }
}

TEST_F(CallParseTest, SuffixByteOfTheSplit)
{
    // The start value 7 is neither of the possible results, so a split that forgets to write d is
    // noticed.
    std::uint8_t d = 7;
    p.ZerlegeCall(QStringLiteral("Q1ABC/MM"), true, d);
    EXPECT_EQ(d, 0);
    p.ZerlegeCall(QStringLiteral("Q1ABC/P"), true, d);
    // 255 is the neutral value: it comes back for "P" and "QRP" and also for a call without a
    // suffix, while "MM" and "AM" give 0.
    EXPECT_EQ(d, 255);
    p.ZerlegeCall(QStringLiteral("Q1ABC/QRP"), true, d);
    EXPECT_EQ(d, 255);
    EXPECT_EQ(p.GetCallSuffixNoStat(QStringLiteral("Q1ABC/AM")), 0);
    EXPECT_EQ(p.GetCallSuffixNoStat(QStringLiteral("Q1ABC")), 255);
}

TEST_F(CallParseTest, CallSuffixTable)
{
    // Slots are numbered from 1.
    EXPECT_EQ(p.getCallSuffix(1).C.str(), QStringLiteral("A"));
    EXPECT_EQ(p.getCallSuffix(4).C.str(), QStringLiteral("MM"));
    EXPECT_EQ(p.getCallSuffix(4).D, 0);
    EXPECT_EQ(p.getCallSuffix(7).C.str(), QStringLiteral("LGT"));
    EXPECT_EQ(p.getCallSuffix(9).D, 255);
    EXPECT_TRUE(p.getCallSuffix(10).C.isEmpty());

    TCallSuffix cs;
    cs.C = "XX";
    cs.D = 0;
    // Slot 18 is the last one. Reading with 0 or 19 also ends there, as the next two checks show,
    // whereas writing with these numbers is ignored.
    p.setCallSuffix(18, cs);
    EXPECT_EQ(p.getCallSuffix(0).C.str(), QStringLiteral("XX"));
    EXPECT_EQ(p.getCallSuffix(19).C.str(), QStringLiteral("XX"));
    std::uint8_t d = 9;
    // The new entry takes effect at once: "XX" is now dropped like a built-in suffix, and its byte
    // reaches the caller through ZerlegeCall.
    EXPECT_EQ(p.CallAusCall(QStringLiteral("Q1ABC/XX")), QStringLiteral("Q1ABC"));
    p.ZerlegeCall(QStringLiteral("Q1ABC/XX"), true, d);
    EXPECT_EQ(d, 0);

    TCallSuffix anders;
    anders.C = "YY";
    p.setCallSuffix(19, anders); // outside the table: nothing changes
    p.setCallSuffix(0, anders);
    EXPECT_EQ(p.getCallSuffix(18).C.str(), QStringLiteral("XX"));
    EXPECT_EQ(p.getCallSuffix(1).C.str(), QStringLiteral("A"));

    EXPECT_EQ(p.PrefAusCall(QStringLiteral("Q1ABC/XX")), QStringLiteral("Q1ABC"));
    p.resetCallSuffix();
    EXPECT_TRUE(p.getCallSuffix(18).C.isEmpty());
    // The same input gave "Q1ABC" two steps earlier. Once the entry is gone, "XX" counts as a
    // designator again and becomes the prefix part.
    EXPECT_EQ(p.PrefAusCall(QStringLiteral("Q1ABC/XX")), QStringLiteral("XX"));
}

TEST_F(CallParseTest, SpecialCallKeyLength)
{
    // The start value 99 shows that l is set in each case, including the failing one, where it
    // becomes 0.
    std::uint8_t l = 99;
    EXPECT_TRUE(ToPrefix::SpecialCall(QStringLiteral("3D2AB"), QStringLiteral("C"), l, false));
    // l is how many leading characters of the call form the key: 3 for "3D2", 2 for "FR" and "GM".
    // For an ordinary call it is the full length, so "Q1ABC" gives 5.
    EXPECT_EQ(l, 3);
    EXPECT_TRUE(ToPrefix::SpecialCall(QStringLiteral("FR5XY"), QStringLiteral("T"), l, false));
    EXPECT_EQ(l, 2);
    EXPECT_TRUE(ToPrefix::SpecialCall(QStringLiteral("GM3AB"), QStringLiteral("SH"), l, false));
    EXPECT_EQ(l, 2);
    EXPECT_TRUE(ToPrefix::SpecialCall(QStringLiteral("Q1ABC"), QStringLiteral("M"), l, false));
    EXPECT_EQ(l, 5);
    // With the last argument set, a single letter like "M" no longer counts as special.
    EXPECT_FALSE(ToPrefix::SpecialCall(QStringLiteral("Q1ABC"), QStringLiteral("M"), l, true));
    EXPECT_EQ(l, 0);
    EXPECT_TRUE(ToPrefix::SpecialCall(QStringLiteral("Q1ABC"), QStringLiteral("LS"), l, false));
    EXPECT_TRUE(ToPrefix::SpecialCall(QStringLiteral("Q1ABC"), QStringLiteral("59XX"), l, false));
    EXPECT_FALSE(ToPrefix::SpecialCall(QStringLiteral("Q1ABC"), QStringLiteral("P"), l, false));
    // An empty part on either side is never special.
    EXPECT_FALSE(ToPrefix::SpecialCall(QStringLiteral("Q1ABC"), QString(), l, false));
    EXPECT_FALSE(ToPrefix::SpecialCall(QString(), QStringLiteral("KH6"), l, false));
}

TEST_F(CallParseTest, CallhatPrefix)
{
    // A suffix does not count as a prefix, so the answer depends on the split and not on the mere
    // presence of "/".
    EXPECT_FALSE(p.CallhatPrefix(QStringLiteral("Q1ABC/P")));
    EXPECT_TRUE(p.CallhatPrefix(QStringLiteral("KH6/Q1ABC")));
    EXPECT_FALSE(p.CallhatPrefix(QStringLiteral("Q1ABC")));
    EXPECT_FALSE(p.CallhatPrefix(QString()));
}

TEST_F(CallParseTest, WpxPrefix)
{
    struct Fall { const char* call; bool wpx; const char* pref; };
    // With true all digits up to the last one are kept, so "QA12BC" gives "QA12"; with false these
    // rows never exceed three characters, which cuts it to "QA1". A text without a digit is
    // returned whole, and no 0 is added to it.
    const Fall faelle[] = {
        {"Q1ABC", true, "Q1"}, {"QA12BC", true, "QA12"}, {"QA12BC", false, "QA1"},
        {"Q12AB", true, "Q12"}, {"Q12AB", false, "Q12"}, {"3D2AB", true, "3D2"},
        {"3D2AB", false, "3D2"}, {"", true, ""}, {"ABC", true, "ABC"}, {"Q", false, "Q"}};
    for (const Fall& f : faelle)
        EXPECT_EQ(ToPrefix::HolePrefixAusCall(QString::fromLatin1(f.call), f.wpx),
                  QString::fromLatin1(f.pref)) << f.call << f.wpx;
}

// A call with '/' counts by its designator: in front of the call or behind
// it, with 0 appended when it holds no digit; a single digit behind the call
// replaces the area digit; suffixes that stay with the call leave its prefix.
TEST_F(CallParseTest, WpxPrefixOfPortableAndGuestCalls)
{
    struct Fall { const char* call; bool wpx; const char* pref; };
    // "DM100X/3" shows that the whole number is replaced and not just one digit: "DM100" becomes
    // "DM3". In "3D2AB/5" the leading 3 belongs to the letters and stays, giving "3D5". Two digits
    // as in "N1ABC/33" are no area and leave "N1". An input of separators only comes back
    // unchanged.
    const Fall faelle[] = {
        // Designator in front.
        {"OU/DL7FOT", true, "OU0"}, {"HF/DL1JHV", true, "HF0"}, {"W8/N1ABC", true, "W8"},
        {"I/DL1ABC", true, "I0"},   {"KH6/Q1ABC", true, "KH6"}, {"KH6/Q1ABC/P", true, "KH6"},
        {"QA12/Q1ABC", true, "QA12"}, {"QA12/Q1ABC", false, "QA1"},
        // Designator behind the call.
        {"K1ABC/KH6", true, "KH6"}, {"DL1ABC/OH0", true, "OH0"}, {"DL1ABC/OH0/P", true, "OH0"},
        {"K1ABC/VE", true, "VE0"},
        // A single digit behind the call: the call's area digit replaced.
        {"N1ABC/3", true, "N3"},    {"DM100X/3", true, "DM3"},  {"N1ABC/3/P", true, "N3"},
        {"3D2AB/5", true, "3D5"},
        // Suffixes and joined letters leave the call's own prefix.
        {"DL1ABC/P", true, "DL1"},  {"DL1ABC/M", true, "DL1"},  {"DL1ABC/MM", true, "DL1"},
        {"DL1ABC/AM", true, "DL1"}, {"DL1ABC/QRP", true, "DL1"}, {"QA12BC/P", false, "QA1"},
        {"FR5AB/T", true, "FR5"},   {"Q1ABC//P/", true, "Q1"},  {"N1ABC/33", true, "N1"},
        {"/", true, "/"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ToPrefix::HolePrefixAusCall(QString::fromLatin1(f.call), f.wpx), QString::fromLatin1(f.pref))
            << f.call << " " << f.wpx;
}

TEST_F(CallParseTest, ItuBlocksAndOlderSplitter)
{
    EXPECT_TRUE(ToPrefix::IstITUBlock(QStringLiteral("C6"), QStringLiteral("6")));
    EXPECT_TRUE(ToPrefix::IstITUBlock(QStringLiteral("CX"), QStringLiteral("X")));
    EXPECT_TRUE(ToPrefix::IstITUBlock(QStringLiteral("D5"), QStringLiteral("5")));
    EXPECT_TRUE(ToPrefix::IstITUBlock(QStringLiteral("3D"), QStringLiteral("D")));
    // A lone "M" needs a following character to count as a block; without one it is refused, and
    // so is the two-letter "MM".
    EXPECT_TRUE(ToPrefix::IstITUBlock(QStringLiteral("M"), QStringLiteral("X")));
    EXPECT_FALSE(ToPrefix::IstITUBlock(QStringLiteral("M"), QString()));
    EXPECT_FALSE(ToPrefix::IstITUBlock(QStringLiteral("MM"), QStringLiteral("M")));
    EXPECT_FALSE(ToPrefix::IstITUBlock(QStringLiteral("E5"), QStringLiteral("5")));
    EXPECT_FALSE(ToPrefix::IstITUBlock(QString(), QString()));

    // The flag selects the part: true returns the call, false the prefix part, which is the call
    // itself when no designator is present.
    EXPECT_EQ(ToPrefix::GetCallA98(QStringLiteral("Q1ABC"), true), QStringLiteral("Q1ABC"));
    EXPECT_EQ(ToPrefix::GetCallA98(QStringLiteral("KH6/Q1ABC"), true), QStringLiteral("Q1ABC"));
    EXPECT_EQ(ToPrefix::GetCallA98(QStringLiteral("KH6/Q1ABC"), false), QStringLiteral("KH6"));
    EXPECT_EQ(ToPrefix::GetCallA98(QStringLiteral("Q1ABC/P"), false), QStringLiteral("Q1ABC"));
    // "/A" stays joined to this call, while "/P" is dropped from "Q1ABC".
    EXPECT_EQ(ToPrefix::GetCallA98(QStringLiteral("SV2AB/A"), true), QStringLiteral("SV2AB/A"));
    // Leading separators are removed here, unlike in CallAusCall, which keeps the "/" of "/Q1ABC".
    EXPECT_EQ(ToPrefix::GetCallA98(QStringLiteral("//Q1ABC"), true), QStringLiteral("Q1ABC"));
    EXPECT_EQ(ToPrefix::GetCallA98(QString(), true), QString());
}

TEST_F(CallParseTest, AdifEntityNumbers)
{
    EXPECT_EQ(p.DXCC2ADIFNr(QStringLiteral("Z6")), 522);
    // Trailing blanks are ignored, so the padded codes returned by ADIFNr2DXCC can be passed
    // straight back.
    EXPECT_EQ(p.DXCC2ADIFNr(QStringLiteral("Z6   ")), 522);
    EXPECT_EQ(p.DXCC2ADIFNr(QStringLiteral("VE")), 1);
    EXPECT_EQ(p.DXCC2ADIFNr(QStringLiteral("3D2/C")), 489);
    EXPECT_EQ(p.DXCC2ADIFNr(QStringLiteral("P5")), 344);
    EXPECT_EQ(p.DXCC2ADIFNr(QStringLiteral("R1FJ")), 61);
    // 0 means that no entity was found, which is why the table starts at number 1.
    EXPECT_EQ(p.DXCC2ADIFNr(QStringLiteral("Q1")), 0);
    EXPECT_EQ(p.DXCC2ADIFNr(QString()), 0);     // an empty text names no entity
    EXPECT_EQ(p.DXCC2ADIFNr(QStringLiteral("     ")), 0);

    EXPECT_EQ(p.ADIFNr2DXCC(QStringLiteral("522")), QStringLiteral("Z6   "));
    EXPECT_EQ(p.ADIFNr2DXCC(QStringLiteral("1")), QStringLiteral("VE   "));
    EXPECT_EQ(p.ADIFNr2DXCC(QStringLiteral("344")), QStringLiteral("P5     "));
    EXPECT_EQ(p.ADIFNr2DXCC(QStringLiteral("85")), QStringLiteral("PJ2- "));
    // 73 lies inside the table but has no code and gives blanks, not an empty text. Callers have
    // to trim before they test for "no entity".
    EXPECT_EQ(p.ADIFNr2DXCC(QStringLiteral("73")), QStringLiteral("     "));
    // Numbers outside 1 to 522, text with other characters, and a value too large for a 32-bit
    // integer all give an empty text.
    for (const char* schlecht : {"0", "523", "12a", "", "-5", "99999999999999", " "})
        EXPECT_EQ(p.ADIFNr2DXCC(QString::fromLatin1(schlecht)), QString()) << schlecht;
    EXPECT_EQ(p.ADIFNrInt2DXCC(15), QStringLiteral("RA-AS"));
    EXPECT_EQ(p.ADIFNrInt2DXCC(0), QString());
    EXPECT_EQ(p.ADIFNrInt2DXCC(523), QString());

    EXPECT_TRUE(ToPrefix::HatStateCounty(QStringLiteral("KH6  ")));
    EXPECT_FALSE(ToPrefix::HatStateCounty(QStringLiteral("KH7")));

    // Every named entity finds its own code back.
    for (int nr = 1; nr <= 522; ++nr) {
        const QString dx = p.ADIFNrInt2DXCC(nr);
        // Numbers without a code are skipped, because blanks convert to 0 and could not lead back
        // to nr.
        if (dx.trimmed().isEmpty()) continue;
        // The round trip also guards against duplicates: if two numbers shared a code, at least
        // one of them would not find itself again.
        EXPECT_EQ(p.DXCC2ADIFNr(dx), nr) << nr;
    }
}

} // namespace
} // namespace melvok

namespace melvok {
namespace {

// Whatever lands in the call field, the split answers without failing.
TEST_F(CallParseTest, MalformedInputNeverFails)
{
    // The lengths lie far beyond any real call, and the number behind the "/" makes the split join
    // both parts again.
    const QString lang = QString(5000, QLatin1Char('A')) + QStringLiteral("/") + QString(300, QLatin1Char('7'));
    EXPECT_EQ(p.CallAusCall(lang), lang); // the number stays joined
    const QString trenner = QString(2000, QLatin1Char('/'));
    EXPECT_EQ(p.CallAusCall(trenner), QString());
    QString viele;
    for (int i = 0; i < 500; ++i) viele += QStringLiteral("AB/");
    // 500 equal parts still give a single "AB", so surplus parts are discarded and not stored
    // without limit.
    EXPECT_EQ(p.CallAusCall(viele), QStringLiteral("AB"));
    std::uint8_t l = 0;
    EXPECT_TRUE(ToPrefix::SpecialCall(lang, QStringLiteral("7"), l, false));
    // The key length is held at the largest value of its byte. A plain conversion of 5000 would
    // wrap round to 136.
    EXPECT_EQ(l, 255);
    // For these inputs only the absence of a fatal failure is checked; the returned texts are left
    // open.
    for (const char* s : {"12345", "\xC3\xA4\xC3\xB6\xC3\xBC", "#-#", "Q1ABC\t/P", "\\\\Q1ABC"}) {
        const QString t = QString::fromUtf8(s);
        EXPECT_NO_FATAL_FAILURE(p.CallAusCall(t));
        EXPECT_NO_FATAL_FAILURE(p.PrefAusCall(t));
    }
    // The tab before the "/" does not become part of the call.
    EXPECT_EQ(p.CallAusCall(QStringLiteral("Q1ABC\t/P")), QStringLiteral("Q1ABC"));
    EXPECT_EQ(ToPrefix::HolePrefixAusCall(QStringLiteral("12345"), true), QStringLiteral("12345"));
}

} // namespace
} // namespace melvok
