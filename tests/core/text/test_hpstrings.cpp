/*
 * Fixes the behaviour of the text helpers in ToStrings: substrings, deleting, trimming, case,
 * filling, key successors, splitting and loading files, plus the digit check in zeichen. Positions
 * count from 1, with 0 meaning not found, and out-of-range arguments have defined results instead
 * of failing. Many tables include INT_MIN or INT_MAX, since start plus count would overflow a
 * plain int there. The slashed-zero test installs a settings view and has to remove it again.
 */
#include "core/hooks.h"
#include "core/text/hpstrings.h"
#include "core/text/zeichen.h"

#include "hptestprint.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <climits>

using namespace melvok;

namespace {

class HpStrings : public ::testing::Test {
protected:
    ToStrings s;
};

struct SlashedZeroSettings : SetupsView {
    bool mitNull() const override { return true; }
};

} // namespace

TEST_F(HpStrings, SubstringsCountFromOneAndNeverFailOutsideTheText)
{
    EXPECT_EQ(s.strPos1("", "abc"), 0);
    EXPECT_EQ(s.strPos1("a", ""), 0);
    EXPECT_EQ(s.strPos1("B", "abc"), 0);
    EXPECT_EQ(s.strPos1("c", "abc"), 3);

    // A start below 1 is raised to 1 without shortening the count, so (-2, 3) still gives "abc".
    // In (6, INT_MAX) the end position would overflow if the two were simply added.
    const struct { int i1, i2; const char* want; } copies[] = {
        {0, 3, "abc"}, {-2, 3, "abc"}, {4, 1, "d"}, {7, 1, ""}, {2, -1, ""}, {2, 0, ""},
        {2, 99, "bcdef"}, {INT_MIN, INT_MAX, "abcdef"}, {INT_MAX, INT_MAX, ""}, {6, INT_MAX, "f"},
    };
    for (const auto& c : copies)
        EXPECT_EQ(s.strCopy1("abcdef", c.i1, c.i2), QString(c.want)) << c.i1 << ' ' << c.i2;

    EXPECT_EQ(s.strAb("key=value", "=", false), "value");
    EXPECT_EQ(s.strAb("key=value", "=", true), "=value");
    // A missing mark is treated differently by the pair: strAb returns the whole text, strBis an
    // empty one.
    EXPECT_EQ(s.strAb("abc", "x", false), "abc");
    EXPECT_EQ(s.strAb("abc", "", false), "abc");
    EXPECT_EQ(s.strAb("abc", 0), "abc");
    EXPECT_EQ(s.strAb("abc", 2), "bc");
    EXPECT_EQ(s.strAb("abc", 4), "");
    EXPECT_EQ(s.strBis("key=value", "=", false), "key");
    EXPECT_EQ(s.strBis("key=value", "=", true), "key=");
    EXPECT_EQ(s.strBis("abc", "x", true), "");
    EXPECT_EQ(s.strBis("abc", 2), "ab");
    EXPECT_EQ(s.strBis("abc", 9), "abc");
    EXPECT_EQ(s.strBis("abc", -1), "");

    EXPECT_EQ(s.strZwischen("a<b>c<d>", "<", ">", false), "b");
    EXPECT_EQ(s.strZwischen("a<b>c<d>", "<", ">", true), "<b>");
    // Without the opening mark the piece starts at the beginning; without the closing mark the
    // result is empty.
    EXPECT_EQ(s.strZwischen("abc>d", "<", ">", false), "abc");
    EXPECT_EQ(s.strZwischen("a<bc", "<", ">", false), "");
    EXPECT_EQ(s.strZwischen("ab>cd>e", 4, ">"), "cd");
    EXPECT_EQ(s.strZwischen("ab>cd", 4, ">"), "");

    // The search runs from the left without overlap: the first two letters become b and the last a
    // stays.
    EXPECT_EQ(s.strErsetze("aaa", "aa", "b"), "ba");
    EXPECT_EQ(s.strErsetze("abc", "", "x"), "abc");
    EXPECT_EQ(s.strErsetze("a.b.c", ".", ".."), "a..b..c"); // inserted text not searched again

    EXPECT_EQ(s.ansistrCopy1("abcdef", 0, 3), "abc");
    EXPECT_EQ(s.ansistrAb(QByteArray("k=v"), QByteArray("="), false), "v");
    EXPECT_EQ(s.ansistrBis(QByteArray("k=v"), QByteArray("="), true), "k=");
}

TEST_F(HpStrings, DeleteAndInsertKeepTheTextForPositionsOutsideIt)
{
    // Unlike strCopy1, a start of 0 is not raised to 1 but leaves the text alone. Only a count
    // running past the end is shortened, as in (5, 99). The byte version must agree row for row.
    const struct { int index, count; const char* want; } deletes[] = {
        {0, 2, "abcdef"}, {7, 1, "abcdef"}, {2, 0, "abcdef"}, {2, -3, "abcdef"},
        {2, 2, "adef"}, {5, 99, "abcd"}, {1, INT_MAX, ""}, {INT_MAX, INT_MAX, "abcdef"},
    };
    for (const auto& d : deletes) {
        QString t = "abcdef";
        s.strDelete1(t, d.index, d.count);
        EXPECT_EQ(t, QString(d.want)) << d.index << ' ' << d.count;
        QByteArray b = "abcdef";
        s.strDelete1(b, d.index, d.count);
        EXPECT_EQ(b, QByteArray(d.want));
    }

    // Insert positions are pulled to the nearest end, so nothing is lost: -5 puts the text in
    // front, INT_MAX appends it.
    const struct { int pos; const char* want; } inserts[] = {
        {-5, "XYabc"}, {1, "XYabc"}, {2, "aXYbc"}, {4, "abcXY"}, {INT_MAX, "abcXY"},
    };
    for (const auto& i : inserts) {
        QString t = "abc";
        s.strinsert1("XY", t, i.pos);
        EXPECT_EQ(t, QString(i.want)) << i.pos;
    }

    QString t = "a;b;c";
    s.strDeleteIf(t, ";", 4); // first ';' is at 2
    EXPECT_EQ(t, "a;b;c");
    s.strDeleteIf(t, ";", 2);
    EXPECT_EQ(t, "ab;c");
}

TEST_F(HpStrings, TrimmingAndCase)
{
    EXPECT_EQ(s.trim(QString("\t\r\n x y \x01")), "x y");
    EXPECT_EQ(s._TrimSpaces(QString(" \tab c\t ")), "ab c");
    EXPECT_EQ(s._TrimLastSpaces(QString(" ab\t ")), " ab");
    EXPECT_EQ(s.TrimSpacesmit0(QString(QChar(0)) + "  ab  "), "ab");
    EXPECT_EQ(s._TrimSpaces(hpstring20(" DL1ABC ")), "DL1ABC");

    // The ß stays as it is, so upper-casing keeps the length. The Fast versions and UpCase change
    // ASCII letters only, and StUpcase also cuts at 255.
    EXPECT_EQ(s.AnsiUpperCase("straße äöü"), "STRAßE ÄÖÜ");
    EXPECT_EQ(s.AnsiLowerCase("ÄÖÜ ABC"), "äöü abc");
    EXPECT_EQ(s.AnsiUpperCase(QString(300, u'a')).size(), 300);
    EXPECT_EQ(s.StUpcase(QString(300, u'a')).size(), 255);
    EXPECT_EQ(s.FastUpperCase("abc äöü"), "ABC äöü");
    EXPECT_EQ(s.FastLowerCase("ABC ÄÖÜ"), "abc ÄÖÜ");
    EXPECT_EQ(s.UpCase(u'q'), QChar(u'Q'));
    EXPECT_EQ(s.UpCase(u'ä'), QChar(u'ä'));
    EXPECT_EQ(s.CharReplace("a-b-c", u'-', u'/'), "a/b/c");
}

TEST_F(HpStrings, FillingNeverCutsAndIsamWidthIsExact)
{
    EXPECT_EQ(s.Pad("abcdef", 3), "abcdef");
    EXPECT_EQ(s.Pad("ab", 4), "ab  ");
    EXPECT_EQ(s.PadCh("ab", u'.', 4), "ab..");
    EXPECT_EQ(s.LeftPadCh("7", u'0', 3), "007");
    EXPECT_EQ(s.LeftPad("7", 3), "  7");
    EXPECT_EQ(s.Pad("", INT_MAX).size(), 255); // widths are bytes
    EXPECT_EQ(s.Pad("ab", -4), "ab");
    // With an odd number of fill characters the extra one goes to the right: three blanks split
    // into one and two.
    EXPECT_EQ(s.Center("ab", 5), " ab  ");
    EXPECT_EQ(s.CenterCh("abc", u'*', 6), "*abc**");
    EXPECT_EQ(s.Center("abcdef", 3), "abcdef");

    // With true the width is exact, cutting or filling as needed; with false a text that is too
    // long stays whole.
    EXPECT_EQ(s.PadCut("ABCDEFG", 5, true), "ABCDE");
    EXPECT_EQ(s.PadCut("AB", 5, true), "AB   ");
    EXPECT_EQ(s.PadCut("ABCDEFG", 5, false), "ABCDEFG");
    EXPECT_EQ(s.PadCutUpcase("dlä", 5, true), "DLÄ  ");
    EXPECT_EQ(s.PadCut(hpstring6("abc"), 4, true), "abc ");
}

TEST_F(HpStrings, IncStrStepsPastEveryKeyWithThePrefix)
{
    // The text is first cut or filled to b places, then its last character moves on in the order
    // 0-9, A-Z, a-z. After z the place restarts at 0 and the one before moves on: "Azz" becomes
    // "B00", and "zzz" has no successor and gives an empty text. A blank is followed by 0, so "DL"
    // at width 6 becomes "DL   0".
    const struct { const char* in; int b; char16_t leer; const char* want; } cases[] = {
        {"AB9", 3, u' ', "ABA"}, {"ABZ", 3, u' ', "ABa"}, {"Az", 3, u' ', "Az0"},
        {"Azz", 3, u' ', "B00"}, {"zzz", 3, u' ', ""}, {"Azzz", 3, u' ', "B00"},
        {"ABy", 3, u' ', "ABz"}, {"A", 3, u'A', "AAB"}, {"DL", 6, u' ', "DL   0"},
        {"", 0, u' ', ""}, {"a:", 2, u' ', "a;"}, {"a!", 2, u' ', "a0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s.IncStr(c.in, c.b, QChar(c.leer)), QString(c.want)) << c.in;
    // The successor sorts after the key itself.
    EXPECT_GT(s.strCmp(s.IncStr("DL1", 3, u' '), "DL1"), 0);
}

TEST_F(HpStrings, ComparingSplittingJoining)
{
    EXPECT_EQ(s.strCmp("ab", "abc"), -1);
    EXPECT_EQ(s.strCmp("b", "B"), 1);
    EXPECT_EQ(s.strCmp("x", "x"), 0);
    EXPECT_TRUE(s.strEqual("Abc", "aBC"));
    // Case is ignored for ASCII letters only, so umlauts have to match exactly.
    EXPECT_FALSE(s.strEqual("ä", "Ä"));
    EXPECT_FALSE(s.strEqual("ab", "abc"));
    EXPECT_TRUE(s.Empty(""));
    EXPECT_TRUE(s.Empty(QString(" ") + QChar(0) + " "));
    EXPECT_FALSE(s.Empty(" x"));

    // Leading separators are skipped, but inner and trailing ones produce empty entries, and an
    // empty text still gives one entry. The old entry shows that the list is cleared first.
    const struct { const char* in; QStringList want; } splits[] = {
        {";;a;;b", {"a", "", "b"}}, {"a;;b", {"a", "", "b"}}, {";a", {"a"}},
        {"a;", {"a", ""}}, {"", {""}}, {"abc", {"abc"}},
    };
    for (const auto& sp : splits) {
        QStringList ts{"old"};
        s.explode(";", sp.in, &ts);
        EXPECT_EQ(ts, sp.want) << sp.in;
    }
    QStringList ts;
    s.explode("", "a;b", ts);
    EXPECT_EQ(ts, QStringList{"a;b"});
    s.explode(";", "a;b", nullptr); // nothing to fill: nothing happens

    // Every entry gets a separator behind it, including the last, so splitting "a;b;" again yields
    // an extra empty entry.
    EXPECT_EQ(s.implode(";", {"a", "b"}), "a;b;");
    EXPECT_EQ(s.implode(";", {}), "");
    EXPECT_EQ(s.strCombine("AND", "x=1", ""), "x=1");
    EXPECT_EQ(s.strCombine("AND", "", "y=2"), "y=2");
    EXPECT_EQ(s.strCombine("AND", "x=1", "y=2"), "x=1 AND y=2");
    EXPECT_EQ(s.QuotedStr("O'Neil"), "'O''Neil'");
    EXPECT_EQ(s.Konvert2Filename("a/b\\c:d"), "a_b_c_d");
}

TEST_F(HpStrings, SmallConverters)
{
    const QString from = QString(QChar(225)) + QChar(251) + QChar(353) + QChar(381) + QChar(8221)
                         + QChar(8222) + QChar(8482) + "x";
    EXPECT_EQ(s.Konv2MW(from), "ßYÜÄöäÖx");

    EXPECT_EQ(s.DoStrichNull("100"), "100");
    SlashedZeroSettings slashed;
    installSetupsView(&slashed);
    EXPECT_EQ(s.DoStrichNull("100"), "1ØØ");
    // The installed view is a local object and has to be taken out before it goes out of scope;
    // later calls would otherwise reach a dead one.
    installSetupsView(nullptr);
    EXPECT_EQ(s.EntferneStrichNull("1ØØ"), "100");

    char16_t buf[4];
    s.StrPCopy(buf, 4, "abcdef");
    // Four units hold three characters and the terminator, which fromUtf16 needs to find the end.
    EXPECT_EQ(QString::fromUtf16(buf), "abc");
    EXPECT_EQ(s.StrPCopy(nullptr, 4, "x"), nullptr);
}

TEST_F(HpStrings, LoadsLinesOfAFileInItsEncoding)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Returns the full path. The file is closed when f goes out of scope, so the bytes are on disk
    // before the loader opens it.
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    QStringList lines{"stale"};
    // Without a byte order mark the byte DF is read as Windows-1252 ß. The empty line is kept, and
    // the final line break adds no further entry.
    EXPECT_TRUE(s.LoadIntoStringsReadOnly(write("a.txt", "Stra\xDF" "e\r\n\r\nx\n"), lines));
    EXPECT_EQ(lines, (QStringList{"Straße", "", "x"}));
    // The UTF-8 mark selects the encoding and is not part of the first line; a lone carriage
    // return ends a line too.
    EXPECT_TRUE(s.LoadIntoStringsReadOnly(write("u.txt", "\xEF\xBB\xBF\xC3\xA4\rb"), lines));
    EXPECT_EQ(lines, (QStringList{"ä", "b"}));
    // The length is given because the UTF-16 text contains zero bytes, at which a plain literal
    // would end.
    EXPECT_TRUE(s.LoadIntoStringsReadOnly(write("w.txt", QByteArray("\xFF\xFE" "a\0\n\0", 6)), lines));
    EXPECT_EQ(lines, QStringList{"a"});
    EXPECT_FALSE(s.LoadIntoStringsReadOnly(dir.filePath("missing.txt"), lines));
    // A failed load also empties the list, so lines of the previous file cannot be taken for new
    // ones.
    EXPECT_TRUE(lines.isEmpty());
}

// Digits only: ASCII digits, at least one. Other scripts' digits, signs,
// blanks and the empty text are no number.
TEST(Zeichen, NurZiffernTakesAsciiDigitsAndNoEmptyText)
{
    // The last row holds an Arabic digit, a full-width digit and a superscript two, which a
    // general Unicode digit test could let through.
    const struct {
        const char16_t* text;
        bool ziffern;
    } faelle[] = {
        {u"0", true},       {u"0123456789", true}, {u"", false},   {u" 1", false},
        {u"1 ", false},     {u"-1", false},        {u"1.5", false}, {u"12A", false},
        {u"١", false}, {u"１", false},    {u"1²", false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(zeichen::nurZiffern(QStringView(f.text)), f.ziffern) << QString::fromUtf16(f.text).toStdString();
}
