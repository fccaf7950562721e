/*
 * Checks hpstring, a fixed-size field with a length byte in front of Windows-1252 characters, and
 * the ToStrings helpers that move text between such fields, raw byte fields and QString. The
 * layout matters as much as the text, so sizes are fixed at compile time and single bytes are
 * inspected. Over-long input is cut to the field, and a damaged length is limited when read.
 */
#include "core/text/hpstrings.h"

#include "hptestprint.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace melvok;

namespace {
#pragma pack(push, 1)
// Packed to 1 + 21 + 7 = 29 bytes: kind at 0, the length byte of call at 1, its characters from 2,
// and loc from 22. The raw[] checks below depend on these offsets.
struct ProbeRecord {
    std::uint8_t kind;
    hpstring20 call;
    hpstring6 loc;
};
#pragma pack(pop)
static_assert(sizeof(ProbeRecord) == 1 + 21 + 7);

class HpShortStr : public ::testing::Test {
protected:
    ToStrings s;
};
} // namespace

static_assert(sizeof(hpstring<1>) == 2);
static_assert(sizeof(hpstring<49>) == 50);
static_assert(sizeof(hpstring<255>) == 256);

TEST(HpString, KeepsItsFirstNCharactersAndStoresWindows1252)
{
    hpstring20 f = QString("ABCDEFGHIJKLMNOPQRSTUVWXY"); // 25 characters
    EXPECT_EQ(f.len, 20);
    EXPECT_EQ(f.str(), "ABCDEFGHIJKLMNOPQRST");

    ProbeRecord rec{};
    rec.call = "Äß€";
    const auto* raw = reinterpret_cast<const unsigned char*>(&rec);
    EXPECT_EQ(raw[1], 3);
    EXPECT_EQ(raw[2], 0xC4);
    EXPECT_EQ(raw[3], 0xDF);
    EXPECT_EQ(raw[4], 0x80);
    EXPECT_EQ(raw[5], 0); // the rest of the field stays zero
    EXPECT_EQ(rec.call.str(), "Äß€");

    rec.loc = rec.call; // a longer field into a shorter one is cut
    rec.loc = hpstring20("JO62QM77");
    EXPECT_EQ(rec.loc.str(), "JO62QM");
    EXPECT_TRUE(rec.loc == QString("JO62QM"));

    // A damaged length byte never reads past the field.
    std::memset(&rec.loc, 'x', sizeof rec.loc);
    rec.loc.len = 200;
    EXPECT_EQ(rec.loc.length(), 6);
    EXPECT_EQ(rec.loc.str(), "xxxxxx");

    hpstring3 e{};
    EXPECT_TRUE(e.isEmpty());
    EXPECT_EQ(e.str(), "");
}

TEST_F(HpShortStr, ShortStringsAndByteFields)
{
    hpstring6 f{};
    s.Short(f, "QQ1ABCDEF");
    EXPECT_EQ(f.len, 6);
    EXPECT_EQ(f.str(), "QQ1ABC");
    s.Short(f, "QQ1");
    EXPECT_EQ(f.len, 3);
    EXPECT_EQ(s.Str(f), "QQ1");
    EXPECT_EQ(s.StrLen(f), 3);
    s.Short(nullptr, 6, "x"); // no field: nothing happens

    EXPECT_EQ(s.Str2hpShortString(QString(300, u'a')).length(), 255);
    EXPECT_EQ(s.CharStr(u'-', 5).str(), "-----");
    EXPECT_EQ(s.CharStr(u'-', 900).length(), 255);

    const char five[5] = {'A', 'B', 0, 'C', 0};
    // Zero bytes inside the field read as blanks and those at the end are dropped, while dbStrmove
    // hands over the bytes unchanged.
    EXPECT_EQ(s.dbStr(five, 5), "AB C");
    const char nul[5] = {};
    EXPECT_EQ(s.dbStr(nul, 5), "");
    EXPECT_EQ(s.dbStr(five, -1), "");
    EXPECT_EQ(s.dbStrmove(five, 5), QByteArray(five, 5));

    char out[6] = "#####";
    s.putdbStr(out, 5, "ABC");
    EXPECT_EQ(QByteArray(out, 5), "ABC  ");
    s.putdbStr(out, 5, "ABCDEFG");
    EXPECT_EQ(QByteArray(out, 5), "ABCDE");
    // The text is filled with blanks or cut to exactly five bytes. The sixth is still the zero of
    // the initialiser, so nothing was written past the given size.
    EXPECT_EQ(out[5], 0);
    s.putdbStr(out, 2, "Ä");
    EXPECT_EQ(static_cast<unsigned char>(out[0]), 0xC4);

    QByteArray b = "ab";
    s.SetLenAnsi(b, 4);
    EXPECT_EQ(b, QByteArray("ab\0\0", 4));
    s.SetLenShort(f, 99);
    // A requested length beyond the field is limited to its capacity of 6.
    EXPECT_EQ(f.len, 6);
}

TEST_F(HpShortStr, SingleCharacters)
{
    // A zero character stands for no character, so it becomes an empty text and not a text of
    // length one; the reverse direction gives zero for an empty text.
    EXPECT_EQ(s.char2str(char(0)), "");
    EXPECT_EQ(s.char2str(QChar()), "");
    EXPECT_EQ(s.char2str('A'), "A");
    EXPECT_EQ(s.char2str(u'Ä'), "Ä");
    EXPECT_EQ(s.char2str(static_cast<char>(0xC4)), "Ä");
    EXPECT_EQ(s.str2char(""), QChar());
    EXPECT_EQ(s.str2char("xy"), QChar(u'x'));
    EXPECT_EQ(static_cast<unsigned char>(s.str2hpansichar("Ä")), 0xC4);
    EXPECT_EQ(s.str2hpansichar(""), 0);
    EXPECT_EQ(static_cast<unsigned char>(s.Char2hpAnsichar(u'ß')), 0xDF);
    EXPECT_EQ(s.hpAnsichar2Char(static_cast<char>(0xFC)), QChar(u'ü'));
    EXPECT_EQ(s.hpAnsichar2Char(QChar(u'€')), QChar(u'€'));
    EXPECT_EQ(static_cast<unsigned char>(s.Chr(200)), 200);
    EXPECT_EQ(s.StrLen("abc"), 3);
}
