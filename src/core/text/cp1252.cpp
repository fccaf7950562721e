/*
 * Turns texts into Windows-1252 bytes and back, one UTF-16 unit to one byte, so both sides have
 * the same length. Both directions share one table for the bytes 80..9F; outside it, byte and
 * character code are equal, and ASCII skips the per-character call.
 */
#include "core/text/cp1252.h"

namespace melvok {
namespace {
// Characters of bytes 80..9F; the undefined ones keep their control code.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace

QChar cp1252ToChar(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F)
        return QChar(kCp1252High[b - 0x80]);
    return QChar(static_cast<char16_t>(b));
}

char cp1252FromChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    // The search by value also finds the five undefined bytes, which stand in the table as their
    // own control codes. U+0080 is not in it and becomes '?'.
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == u)
            return static_cast<char>(0x80 + i);
    return '?';
}

QByteArray toCp1252(const QString& text)
{
    QByteArray out;
    haengeCp1252An(out, text);
    return out;
}

void haengeCp1252An(QByteArray& ziel, QStringView text)
{
    const qsizetype start = ziel.size();
    // One byte per UTF-16 unit, so a surrogate pair takes two bytes, both '?'.
    ziel.resize(start + text.size());
    char* o = ziel.data() + start;
    const char16_t* in = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = in[i];
        o[i] = u < 0x80 ? static_cast<char>(u) : cp1252FromChar(QChar(u));
    }
}

QString fromCp1252(const char* data, qsizetype length)
{
    if (!data || length <= 0)
        return QString();
    // The memory starts unset, so the loop must write every character.
    QString out(length, Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < length; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        o[i] = b < 0x80 ? char16_t(b) : cp1252ToChar(b).unicode();
    }
    return out;
}

} // namespace melvok
