#pragma once
// Key strings: the key record TKeyStr that list controls and the table layer
// pass around, and the five-byte number key of the record driver.
//
// A key text carries one byte per character: a character of code 0..255
// stands for the byte of that value (never through a code page), so key
// bytes such as 0x81 pass through unchanged. The ToStrings operations on
// keys are declared in hpstrings.h and defined in hpkeys.cpp.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace melvok {

// Room for key bytes in a TKeyStr.
constexpr int KeyStrKapazitaet = 200;

// A key of at most 200 bytes; the bytes after laenge are 0 when the key was
// made by the key operations. A plain value, copied whole.
struct TKeyStr {
    std::int32_t laenge = 0;
    std::uint8_t s[KeyStrKapazitaet] = {};
};
static_assert(sizeof(TKeyStr) == 204);

bool operator==(const TKeyStr& a, const TKeyStr& b);

// The number key of the record driver: five bytes whose unsigned byte order
// is the numeric order of v. No byte is NUL or a blank; the first holds the
// top four bits of v (sign bit inverted) and 1 in its low half, the other
// four hold seven bits each above 128.
constexpr int LongIntKeyLaenge = 5;
QByteArray LongIntToKey(std::int32_t v);
// Reads the first five bytes of key back; 0 when key is shorter.
std::int32_t KeyToLongInt(const QByteArray& key);
std::int32_t KeyToLongInt(const unsigned char* fiveBytes);

// A key text and its bytes: character code = byte value. Characters of code
// 256 or more keep their low 8 bits.
QByteArray KeyTextToBytes(const QString& text);
QString KeyBytesToText(const QByteArray& bytes);

} // namespace melvok
