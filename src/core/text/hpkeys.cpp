// Key strings and the stored number forms of keys.
#include "core/text/hpstrings.h"

#include <algorithm>
#include <cstring>

namespace melvok {

// Converts keys between text, fixed-size byte records and a five-byte form of 32-bit numbers whose
// unsigned byte order is the numeric order. Text and bytes map one to one through KeyTextToBytes
// and KeyBytesToText, which the ToStrings methods use to edit keys as text or return number keys
// as strings. Equality compares the whole buffer, so bytes beyond laenge count too.
bool operator==(const TKeyStr& a, const TKeyStr& b)
{
    return a.laenge == b.laenge && std::memcmp(a.s, b.s, sizeof(a.s)) == 0;
}

QByteArray LongIntToKey(std::int32_t v)
{
    // Inverting the sign bit puts the smallest number first as unsigned.
    const std::uint32_t u = static_cast<std::uint32_t>(v) ^ 0x80000000u;
    QByteArray key(LongIntKeyLaenge, '\0');
    // The top four bits go here, then seven bits per byte. The constant bits keep every byte
    // non-zero without changing the order: -1 gives 71 FF FF FF FF and 0 gives 81 80 80 80 80.
    key[0] = static_cast<char>(((u >> 28) << 4) | 1u);
    key[1] = static_cast<char>(0x80u | ((u >> 21) & 0x7Fu));
    key[2] = static_cast<char>(0x80u | ((u >> 14) & 0x7Fu));
    key[3] = static_cast<char>(0x80u | ((u >> 7) & 0x7Fu));
    key[4] = static_cast<char>(0x80u | (u & 0x7Fu));
    return key;
}

// Reads five bytes without a length check; the constant marker bits are masked or shifted out.
std::int32_t KeyToLongInt(const unsigned char* b)
{
    const std::uint32_t u = (static_cast<std::uint32_t>(b[0] >> 4) << 28)
        | (static_cast<std::uint32_t>(b[1] & 0x7Fu) << 21)
        | (static_cast<std::uint32_t>(b[2] & 0x7Fu) << 14)
        | (static_cast<std::uint32_t>(b[3] & 0x7Fu) << 7)
        | static_cast<std::uint32_t>(b[4] & 0x7Fu);
    return static_cast<std::int32_t>(u ^ 0x80000000u);
}

std::int32_t KeyToLongInt(const QByteArray& key)
{
    // A key that is too short reads as 0, just like a stored 0.
    if (key.size() < LongIntKeyLaenge)
        return 0;
    return KeyToLongInt(reinterpret_cast<const unsigned char*>(key.constData()));
}

QByteArray KeyTextToBytes(const QString& text)
{
    // Only the low byte of each UTF-16 unit is kept, so text above U+00FF does not survive the
    // round trip: U+20AC becomes AC.
    QByteArray bytes(text.size(), '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = static_cast<char>(text[i].unicode() & 0xFF);
    return bytes;
}

QString KeyBytesToText(const QByteArray& bytes)
{
    QString text(bytes.size(), QChar(0));
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[i])));
    return text;
}

TKeyStr ToStrings::Str2KeyStrBytes(const char* bytes, int count) const
{
    TKeyStr k;
    // A null pointer or a negative count gives an empty key.
    const int n = bytes ? std::clamp(count, 0, KeyStrKapazitaet) : 0;
    if (n > 0)
        std::memcpy(k.s, bytes, static_cast<size_t>(n));
    k.laenge = n;
    return k;
}

TKeyStr ToStrings::Str2KeyStr(const QString& s) const
{
    // The temporary byte array lives until the call returns, so its pointer stays valid for the
    // copy.
    return Str2KeyStrBytes(KeyTextToBytes(s.left(KeyStrKapazitaet)).constData(),
                           static_cast<int>(std::min<qsizetype>(s.size(), KeyStrKapazitaet)));
}

QString ToStrings::KeyStr2Str(const TKeyStr& k) const
{
    const int n = std::clamp(k.laenge, 0, KeyStrKapazitaet);
    return KeyBytesToText(QByteArray(reinterpret_cast<const char*>(k.s), n));
}

int ToStrings::strCmp(const TKeyStr& k1, const TKeyStr& k2) const
{
    return strCmp(KeyStr2Str(k1), KeyStr2Str(k2));
}

// One character stands for one byte, so index and count are also byte positions.
void ToStrings::strDelete1(TKeyStr& k, int index, int count) const
{
    QString t = KeyStr2Str(k);
    strDelete1(t, index, count);
    k = Str2KeyStr(t);
}

TKeyStr ToStrings::PadCut(const TKeyStr& k, int Laenge, bool isam) const
{
    if (!isam)
        return k;
    const int target = std::clamp(Laenge, 0, KeyStrKapazitaet);
    const int used = std::clamp(k.laenge, 0, KeyStrKapazitaet);
    TKeyStr r = k;
    // Clearing the cut-off tail matters because equality also compares the bytes beyond laenge.
    if (used > target)
        std::memset(r.s + target, 0, static_cast<size_t>(KeyStrKapazitaet - target));
    else if (used < target)
        std::memset(r.s + used, ' ', static_cast<size_t>(target - used));
    r.laenge = target;
    return r;
}

QString ToStrings::int2link(std::int32_t i, bool isam) const
{
    return isam ? KeyBytesToText(LongIntToKey(i)) : QString::number(i);
}

QString ToStrings::str2link(const QString& s, bool isam) const
{
    if (s.isEmpty())
        return int2link(0, isam);
    // Yields an empty link, distinct from the link to 0 that empty or unreadable text gets.
    if (s == QLatin1String("sonstige"))
        return QString();
    return int2link(StrToInt_(s), isam);
}

} // namespace melvok
