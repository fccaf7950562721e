/*
 * Checks that the conversions between QString and Windows-1252 bytes undo each other, with '?' for
 * a character the code page lacks.
 */
#include "core/text/cp1252.h"

#include <gtest/gtest.h>

using namespace melvok;

TEST(Cp1252, LettersOfTheRecordsMapToTheirBytes)
{
    const struct { char16_t ch; unsigned char byte; } cases[] = {
        {u'A', 0x41}, {u'Ä', 0xC4}, {u'ö', 0xF6}, {u'ß', 0xDF},
        {u'€', 0x80}, {u'Š', 0x8A}, {u'Ÿ', 0x9F}, {u'–', 0x96},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<unsigned char>(cp1252FromChar(QChar(c.ch))), c.byte) << int(c.ch);
        EXPECT_EQ(cp1252ToChar(c.byte), QChar(c.ch)) << int(c.byte);
    }
    EXPECT_EQ(cp1252FromChar(QChar(0x4E2D)), '?'); // no byte for it
}

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    // Windows-1252 leaves five bytes undefined, 0x81 among them; they too must come back.
    EXPECT_EQ(toCp1252(fromCp1252(all)), all);
    EXPECT_TRUE(fromCp1252(nullptr, 5).isEmpty());
}
