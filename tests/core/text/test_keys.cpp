// Key strings and the number keys of both drivers.
#include "core/text/hpstrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace melvok;

namespace {

// Checks the text conversions and number keys that the storage drivers sort and search by. A
// 32-bit number either becomes a five-byte packed key, whose byte order must equal numeric order,
// or plain decimal text; the bool passed to int2link and str2link picks between them. The
// remaining tests take text into the fixed-size TKeyStr record and back, then compare, delete
// from, pad and cut such records. Expected bytes are written out by hand, so a changed encoding
// shows up even where a round trip would still succeed.
QByteArray keyBytes(std::initializer_list<int> b)
{
    QByteArray r;
    for (int v : b)
        r.append(static_cast<char>(v));
    return r;
}


} // namespace

class KeysTest : public ::testing::Test {
protected:
    ToStrings st;
};

TEST_F(KeysTest, IsamNumberKeysOfTheDataModel)
{
    struct Case {
        std::int32_t v;
        QByteArray key;
    };
    // The rows fit the number plus 2^31, split into 4 and then four times 7 bits. For 0 that is
    // 0x80000000: the top 4 bits give 0x81 (8 shifted up, low digit 1) and each empty group gives
    // 0x80. For -1 it is 0x7FFFFFFF, giving 0x71 and four times 0xFF.
    const std::vector<Case> cases = {
        {0, keyBytes({0x81, 0x80, 0x80, 0x80, 0x80})},
        {1, keyBytes({0x81, 0x80, 0x80, 0x80, 0x81})},
        {-1, keyBytes({0x71, 0xFF, 0xFF, 0xFF, 0xFF})},
        {2147483647, keyBytes({0xF1, 0xFF, 0xFF, 0xFF, 0xFF})},
        {-2147483647 - 1, keyBytes({0x01, 0x80, 0x80, 0x80, 0x80})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LongIntToKey(c.v), c.key) << c.v;
        EXPECT_EQ(KeyToLongInt(c.key), c.v) << c.v;
        // The key text carries exactly these bytes.
        const QString text = st.int2link(c.v, true);
        ASSERT_EQ(text.size(), 5);
        EXPECT_EQ(KeyTextToBytes(text), c.key) << c.v;
        EXPECT_EQ(st.link2KeyStr(c.v, true), text);
    }
    // A key that is too short yields 0, which a caller cannot tell from the real key of 0.
    EXPECT_EQ(KeyToLongInt(keyBytes({0x81, 0x80})), 0); // too short
}

// Byte order of the keys is numeric order, and the reverse rule gives the
// number back, across the whole range.
TEST_F(KeysTest, IsamNumberKeysSortLikeTheNumbers)
{
    // Besides the extremes, these values sit on the edges of the 7-bit groups, where a carry moves
    // into the next byte: 127 ends in 0x80 0xFF, 128 in 0x81 0x80.
    std::vector<std::int32_t> values = {INT32_MIN, INT32_MIN + 1, -65536, -129, -128, -127,
                                        -1, 0, 1, 127, 128, 129, 16383, 16384, 2097151,
                                        2097152, 268435455, 268435456, INT32_MAX - 1, INT32_MAX};
    std::mt19937 rng(1);
    std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX);
    for (int i = 0; i < 20000; ++i)
        values.push_back(any(rng));
    std::sort(values.begin(), values.end());
    // Random draws may repeat; equal neighbours would fail the strict comparison below.
    values.erase(std::unique(values.begin(), values.end()), values.end());

    QByteArray previous;
    for (std::int32_t v : values) {
        const QByteArray key = LongIntToKey(v);
        ASSERT_EQ(KeyToLongInt(key), v);
        for (char b : key) { // never NUL or blank
            ASSERT_TRUE(b != '\0' && b != ' ') << v;
        }
        if (!previous.isEmpty()) {
            ASSERT_LT(previous, key) << v; // QByteArray compares unsigned bytes
        }
        previous = key;
    }
    // The texts compare the same way.
    EXPECT_LT(st.int2link(-1, true), st.int2link(0, true));
    EXPECT_LT(st.int2link(0, true), st.int2link(1, true));
    EXPECT_LT(st.int2link(INT32_MIN, true), st.int2link(INT32_MAX, true));
}

TEST_F(KeysTest, SqliteNumberKeysAreDecimal)
{
    EXPECT_EQ(st.int2link(-7, false), QStringLiteral("-7"));
    EXPECT_EQ(st.int2link(0, false), QStringLiteral("0"));
    EXPECT_EQ(st.int2link(42, false), QStringLiteral("42"));
    EXPECT_EQ(st.str2link(QString(), false), QStringLiteral("0"));
    // Input that is no number splits three ways: a null text and "abc" become "0", but "sonstige"
    // becomes an empty text.
    EXPECT_EQ(st.str2link(QStringLiteral("sonstige"), false), QString());
    EXPECT_EQ(st.str2link(QStringLiteral("17"), false), QStringLiteral("17"));
    EXPECT_EQ(st.str2link(QStringLiteral("abc"), false), QStringLiteral("0"));
    EXPECT_EQ(st.str2link(QStringLiteral("-3"), true), st.int2link(-3, true));
}

TEST_F(KeysTest, TextsThroughKeysAndBack)
{
    const TKeyStr k = st.Str2KeyStr(QStringLiteral("\u00C4b"));
    // The length counts one byte per character, here the Latin-1 code 0xC4, not the two bytes of
    // UTF-8.
    EXPECT_EQ(k.laenge, 2);
    EXPECT_EQ(k.s[0], 0xC4);
    EXPECT_EQ(k.s[1], 0x62);
    EXPECT_TRUE(std::all_of(k.s + 2, k.s + KeyStrKapazitaet, [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(st.KeyStr2Str(k), QStringLiteral("\u00C4b"));
    EXPECT_EQ(st.StrLen(k), 2);

    // Number keys survive a key record, bytes 0x80.. included.
    const QString link = st.int2link(123456, true);
    EXPECT_EQ(st.KeyStr2Str(st.Str2KeyStr(link)), link);

    // Over 200 characters: the first 200.
    const TKeyStr longKey = st.Str2KeyStr(QString(250, QLatin1Char('x')));
    EXPECT_EQ(longKey.laenge, 200);
    EXPECT_EQ(st.KeyStr2Str(longKey), QString(200, QLatin1Char('x')));

    TKeyStr bad;
    // A negative length reads as an empty text.
    bad.laenge = -3;
    EXPECT_EQ(st.KeyStr2Str(bad), QString());

    const hpstring20 field(QStringLiteral("DL1ABC"));
    EXPECT_EQ(st.KeyStr2Str(st.Str2KeyStr(field)), QStringLiteral("DL1ABC"));
}

TEST_F(KeysTest, CompareAndDelete)
{
    auto K = [this](const char* s) { return st.Str2KeyStr(QString::fromLatin1(s)); };
    EXPECT_EQ(st.strCmp(K("AB"), K("ABC")), -1);
    EXPECT_EQ(st.strCmp(K("ABC"), K("AB")), 1);
    EXPECT_EQ(st.strCmp(K("AB"), K("AB")), 0);
    // Unsigned byte order: 0x81 after 0x71.
    EXPECT_EQ(st.strCmp(st.Str2KeyStr(st.int2link(-1, true)), st.Str2KeyStr(st.int2link(0, true))), -1);

    TKeyStr k = K("ABCDEF");
    // The start counts from 1: deleting 3 from position 2 takes B, C and D. Start 0 changes
    // nothing, and a count past the end removes just what is left.
    st.strDelete1(k, 2, 3);
    EXPECT_EQ(k, K("AEF")); // the freed bytes are zero again
    st.strDelete1(k, 0, 1);
    EXPECT_EQ(k, K("AEF"));
    st.strDelete1(k, 2, 99);
    EXPECT_EQ(k, K("A"));
}

TEST_F(KeysTest, PadCutToTheIsamWidth)
{
    const TKeyStr k = st.Str2KeyStr(QStringLiteral("ABCDEF"));
    const TKeyStr cut = st.PadCut(k, 4, true);
    EXPECT_EQ(cut.laenge, 4);
    EXPECT_EQ(cut.s[4], 0);
    EXPECT_EQ(cut.s[5], 0);
    EXPECT_EQ(st.KeyStr2Str(cut), QStringLiteral("ABCD"));

    const TKeyStr padded = st.PadCut(k, 8, true);
    EXPECT_EQ(st.KeyStr2Str(padded), QStringLiteral("ABCDEF  "));
    EXPECT_EQ(padded.s[8], 0);

    // A width above the record's limit of 200 is held to 200.
    EXPECT_EQ(st.PadCut(k, 250, true).laenge, 200);
    EXPECT_EQ(st.PadCut(k, 6, true), k);
    EXPECT_EQ(st.PadCut(k, 2, false), k); // SQLite keys keep their length
}
