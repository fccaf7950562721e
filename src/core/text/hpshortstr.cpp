// Short strings, byte fields and single characters of the string object.
//
// Short strings go through the Windows-1252 code page; byte fields and
// one-byte characters map each byte to the character of the same code.
#include "core/text/hpstrings.h"

#include "core/text/cp1252.h"

#include <cstring>

namespace melvok {

// Writes s as a length byte followed by at most n characters, so the field must have room for n +
// 1 bytes. With n = 3, "ABCDE" is stored as 3, 'A', 'B', 'C'. Bytes after the text keep their old
// content.
void ToStrings::Short(void* field, int n, const QByteArray& s) const
{
    if (field == nullptr)
        return;
    // The length has to fit one byte, so n = 300 counts as 255. A negative n counts as 0 and still
    // writes the length byte.
    const int cap = n < 0 ? 0 : (n > 255 ? 255 : n);
    const int len = static_cast<int>(std::min<qsizetype>(s.size(), cap));
    auto* bytes = static_cast<unsigned char*>(field);
    bytes[0] = static_cast<unsigned char>(len);
    if (len > 0)
        std::memcpy(bytes + 1, s.constData(), static_cast<size_t>(len));
}

hpstring255 ToStrings::Str2hpShortString(const QString& s) const { return hpstring255(s); }

QString ToStrings::dbStr(const void* field, int l) const
{
    if (field == nullptr || l <= 0)
        return QString();
    QString r = QString::fromLatin1(static_cast<const char*>(field), l);
    // NULs inside the field become blanks and stay, while those at the ends go with the trim:
    // "AB", NUL, "C", NUL reads as "AB C".
    r.replace(QChar(0), u' ');
    return trim(r);
}

QByteArray ToStrings::dbStrmove(const void* field, int l) const
{
    if (field == nullptr || l <= 0)
        return QByteArray();
    return QByteArray(static_cast<const char*>(field), l);
}

// Fills exactly l bytes with no length byte or terminator, padding with blanks. Characters above
// 0xFF keep only their low byte, so U+20AC is stored as 0xAC.
void ToStrings::putdbStr(void* field, int l, const QString& s) const
{
    if (field == nullptr || l <= 0)
        return;
    auto* bytes = static_cast<char*>(field);
    for (int i = 0; i < l; ++i)
        bytes[i] = i < s.size() ? static_cast<char>(s.at(i).unicode() & 0xFF) : ' ';
}

QString ToStrings::char2str(char c) const
{
    // The cast to unsigned char matters where char is signed: byte 0xE4 must become U+00E4 and not
    // a sign-extended code.
    return c == 0 ? QString() : QString(QChar(static_cast<unsigned char>(c)));
}

QString ToStrings::char2str(QChar c) const
{
    return c.isNull() ? QString() : QString(c);
}

QChar ToStrings::str2char(const QString& s) const
{
    return s.isEmpty() ? QChar() : s.at(0);
}

char ToStrings::str2hpansichar(const QString& s) const
{
    return s.isEmpty() ? char(0) : Char2hpAnsichar(s.at(0));
}

char ToStrings::Char2hpAnsichar(QChar c) const
{
    return static_cast<char>(c.unicode() & 0xFF);
}

QChar ToStrings::hpAnsichar2Char(char c) const { return QChar(static_cast<unsigned char>(c)); }
QChar ToStrings::hpAnsichar2Char(QChar c) const { return c; }

char ToStrings::Chr(std::uint8_t b) const { return static_cast<char>(b); }

hpstring255 ToStrings::CharStr(QChar Ch, int Len) const
{
    const int n = Len < 0 ? 0 : (Len > 255 ? 255 : Len);
    return hpstring255(QString(n, Ch));
}

int ToStrings::StrLen(const QString& s) const
{
    return static_cast<int>(std::min<qsizetype>(s.size(), INT32_MAX));
}

void ToStrings::SetLenAnsi(QByteArray& S, int NewLength) const
{
    const qsizetype old = S.size();
    const qsizetype n = NewLength < 0 ? 0 : NewLength;
    S.resize(n);
    // QByteArray::resize leaves added bytes uninitialized, so they are zeroed here.
    if (n > old)
        std::memset(S.data() + old, 0, static_cast<size_t>(n - old));
}

} // namespace melvok
