// General string routines of the string object: substrings counted from 1,
// trimming and case, filling to a width, key successors, lists.
//
// Every routine answers a defined value for any position or count: the
// index arithmetic below runs in 64 bits or is checked before use, so no
// input overflows.
#include "core/text/hpstrings.h"

#include "core/hooks.h"
#include "core/text/cp1252.h"

#include <QFile>

#include <algorithm>

namespace melvok {

// Starts as null and must point to an object before anything is called through it.
ToStrings* oStrings = nullptr;

namespace {

// Filling routines take their width as a byte.
int hpsClampByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// A short string holds at most 255 characters.
QString hpsShort(const QString& s) { return s.size() > 255 ? s.left(255) : s; }

bool hpsIsBlankOrTab(QChar c) { return c == u' ' || c == u'\t'; }

// Shared by the text and byte-string twins: start and count of the part
// that strCopy1(s, i1, i2) takes from a text of length n; count 0 for none.
struct HpsRange {
    qsizetype start = 0; // 0-based
    qsizetype count = 0;
};
// A start below 1 counts as 1 without shortening the count, and a count past the end is cut. For n
// = 5, i1 = 4, i2 = 10 the result is start 3, count 2.
HpsRange hpsCopyRange(qsizetype n, int i1, int i2)
{
    const qint64 start = i1 < 1 ? 1 : i1;
    if (start > n || i2 <= 0)
        return {};
    const qint64 avail = n - start + 1;
    return {static_cast<qsizetype>(start - 1), static_cast<qsizetype>(std::min<qint64>(avail, i2))};
}

// The locale case of one character. 'ß' has no single capital and stays;
// 'µ' stays too, as its capital (Greek Mu) has no byte in the stored
// character set and would turn keys into '?'.
QChar hpsUpper(QChar c)
{
    // ASCII letters are mapped by their fixed distance of 32, without a Unicode lookup.
    if (c.unicode() < 128)
        return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c;
    if (c == QChar(0x00DF) || c == QChar(0x00B5))
        return c;
    // Half of a surrogate pair has no case of its own. Mapping one unit to one unit also keeps the
    // length of the text, which fixed-width keys rely on.
    if (c.isSurrogate())
        return c;
    const char32_t u = QChar::toUpper(static_cast<char32_t>(c.unicode()));
    return u <= 0xFFFF ? QChar(static_cast<char16_t>(u)) : c;
}
QChar hpsLower(QChar c)
{
    if (c.unicode() < 128)
        return (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 32) : c;
    if (c.isSurrogate())
        return c;
    const char32_t u = QChar::toLower(static_cast<char32_t>(c.unicode()));
    return u <= 0xFFFF ? QChar(static_cast<char16_t>(u)) : c;
}

} // namespace

// --- Substrings -------------------------------------------------------------

int ToStrings::strPos1(const QString& s1, const QString& s) const
{
    // An empty search text counts as not found, whereas indexOf would report a match at 0. So
    // strAb with an empty s1 returns s whole and strBis returns an empty text.
    if (s1.isEmpty() || s.isEmpty())
        return 0;
    const qsizetype p = s.indexOf(s1, 0, Qt::CaseSensitive);
    return p < 0 ? 0 : static_cast<int>(p + 1);
}

QString ToStrings::strCopy1(const QString& s, int i1, int i2) const
{
    const HpsRange r = hpsCopyRange(s.size(), i1, i2);
    return r.count > 0 ? s.mid(r.start, r.count) : QString();
}

// The part of s from the first s1 on, or behind it without inklusive: "a=b" and "=" give "=b" or
// "b". If s1 does not occur, the whole of s comes back, so a caller cannot tell that case from a
// match at the start with inklusive.
QString ToStrings::strAb(const QString& s, const QString& s1, bool inklusive) const
{
    const int p = strPos1(s1, s);
    if (p == 0)
        return s;
    return inklusive ? s.mid(p - 1) : s.mid(p - 1 + s1.size());
}

QString ToStrings::strAb(const QString& s, int Zeichen) const
{
    // The size of s serves as a count that reaches the end from any start; strCopy1 cuts it to
    // what is left.
    return strCopy1(s, Zeichen, static_cast<int>(std::min<qsizetype>(s.size(), INT32_MAX)));
}

// The part of s before the first s1, or up to its end with inklusive. Unlike strAb, a missing s1
// gives an empty text.
QString ToStrings::strBis(const QString& s, const QString& s1, bool inklusive) const
{
    const int p = strPos1(s1, s);
    if (p == 0)
        return QString();
    return inklusive ? s.left(p - 1 + s1.size()) : s.left(p - 1);
}

QString ToStrings::strBis(const QString& s, int Zeichen) const
{
    return strCopy1(s, 1, Zeichen);
}

// Cuts the front with strAb, then the end with strBis: "a[b]c" gives "b", or "[b]" with inklusive.
// A missing s1 therefore starts at the beginning of s, while a missing s2 gives an empty text.
// With inklusive the search for s2 begins at s1 itself.
QString ToStrings::strZwischen(const QString& s, const QString& s1, const QString& s2, bool inklusive) const
{
    return strBis(strAb(s, s1, inklusive), s2, inklusive);
}

// Starts at the 1-based position i1 and stops before the first s2 found from there on. The result
// is empty if s2 does not follow.
QString ToStrings::strZwischen(const QString& s, int i1, const QString& s2) const
{
    const QString rest = strAb(s, i1);
    const int p = strPos1(s2, rest);
    return p == 0 ? QString() : rest.left(p - 1);
}

QString ToStrings::strErsetze(const QString& s, const QString& was, const QString& durch) const
{
    if (s.isEmpty() || was.isEmpty())
        return s;
    // QString::replace works left to right without overlap and does not
    // search the inserted text again.
    QString r = s;
    r.replace(was, durch, Qt::CaseSensitive);
    return r;
}

// Deletes in place, counting from 1. An index outside the text changes nothing, and a count past
// the end is cut: index 4 and count 10 on "ABCDE" remove two characters and leave "ABC".
void ToStrings::strDelete1(QString& s, int index, int count) const
{
    if (index < 1 || index > s.size() || count <= 0)
        return;
    s.remove(index - 1, std::min<qint64>(count, s.size() - index + 1));
}

void ToStrings::strDelete1(QByteArray& s, int index, int count) const
{
    if (index < 1 || index > s.size() || count <= 0)
        return;
    s.remove(index - 1, std::min<qint64>(count, s.size() - index + 1));
}

void ToStrings::strinsert1(const QString& was, QString& wohin, int pos) const
{
    // The position is limited to the end of the text because QString::insert would otherwise fill
    // the gap with blanks. Position 10 in "ABC" therefore appends.
    const qsizetype at = pos < 1 ? 0 : std::min<qint64>(static_cast<qint64>(pos) - 1, wohin.size());
    wohin.insert(at, was);
}

// Acts only if the first occurrence of s1 in s is at pos; a later occurrence at pos does not
// count. One character is removed, whatever the length of s1.
void ToStrings::strDeleteIf(QString& s, const QString& s1, int pos) const
{
    if (pos >= 1 && strPos1(s1, s) == pos)
        strDelete1(s, pos, 1);
}

QByteArray ToStrings::ansistrCopy1(const QByteArray& s, int i1, int i2) const
{
    const HpsRange r = hpsCopyRange(s.size(), i1, i2);
    return r.count > 0 ? s.mid(r.start, r.count) : QByteArray();
}

QByteArray ToStrings::ansistrAb(const QByteArray& s, const QByteArray& s1, bool inklusive) const
{
    // An empty s1 is set to "not found" by hand to match strPos1, since indexOf would answer 0.
    const qsizetype p = (s1.isEmpty() || s.isEmpty()) ? -1 : s.indexOf(s1);
    if (p < 0)
        return s;
    return inklusive ? s.mid(p) : s.mid(p + s1.size());
}

QByteArray ToStrings::ansistrAb(const QByteArray& s, int Zeichen) const
{
    return ansistrCopy1(s, Zeichen, static_cast<int>(std::min<qsizetype>(s.size(), INT32_MAX)));
}

QByteArray ToStrings::ansistrBis(const QByteArray& s, const QByteArray& s1, bool inklusive) const
{
    const qsizetype p = (s1.isEmpty() || s.isEmpty()) ? -1 : s.indexOf(s1);
    if (p < 0)
        return QByteArray();
    return inklusive ? s.left(p + s1.size()) : s.left(p);
}

QByteArray ToStrings::ansistrBis(const QByteArray& s, int Zeichen) const
{
    return ansistrCopy1(s, 1, Zeichen);
}

// --- Trimming and case --------------------------------------------------------

QString ohneRandSteuerzeichen(const QString& s)
{
    // Codes up to 32 cover the blank, tab, line breaks and NUL; a no-break space (160) stays. If
    // nothing else is in the text, a runs up to b and the result is empty.
    qsizetype a = 0;
    qsizetype b = s.size();
    while (a < b && s.at(a).unicode() <= 32)
        ++a;
    while (b > a && s.at(b - 1).unicode() <= 32)
        --b;
    return (a == 0 && b == s.size()) ? s : s.mid(a, b - a);
}

QString ToStrings::trim(const QString& s) const { return ohneRandSteuerzeichen(s); }

QString ToStrings::_TrimSpaces(const QString& s) const
{
    // The cut to 255 comes before the trimming, so leading blanks use up part of the 255
    // characters.
    const QString t = hpsShort(s);
    qsizetype a = 0;
    qsizetype b = t.size();
    while (a < b && hpsIsBlankOrTab(t.at(a)))
        ++a;
    while (b > a && hpsIsBlankOrTab(t.at(b - 1)))
        --b;
    return t.mid(a, b - a);
}

QString ToStrings::_TrimLastSpaces(const QString& s) const
{
    qsizetype b = s.size();
    while (b > 0 && hpsIsBlankOrTab(s.at(b - 1)))
        --b;
    return s.left(b);
}

// The two ends are treated differently: only blanks go at the end, but blanks and NULs go at the
// start. A NUL at the end stays and also protects the blanks before it.
QString ToStrings::TrimSpacesmit0(const QString& s) const
{
    const QString t = hpsShort(s);
    qsizetype a = 0;
    qsizetype b = t.size();
    while (b > 0 && t.at(b - 1) == u' ')
        --b;
    while (a < b && (t.at(a) == u' ' || t.at(a).unicode() == 0))
        ++a;
    return t.mid(a, b - a);
}

QString ansiGross(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        c = hpsUpper(c);
    return r;
}

QString ToStrings::AnsiUpperCase(const QString& s) const
{
    return ansiGross(s);
}

QString ToStrings::AnsiLowerCase(const QString& s) const
{
    QString r = s;
    for (QChar& c : r)
        c = hpsLower(c);
    return r;
}

QString ToStrings::StUpcase(const QString& s) const { return AnsiUpperCase(hpsShort(s)); }
QString ToStrings::StLocase(const QString& s) const { return AnsiLowerCase(hpsShort(s)); }

// Changes only a to z, so 'ä' stays as it is; AnsiUpperCase also maps letters outside ASCII.
QString ToStrings::FastUpperCase(const QString& s) const
{
    QString r = s;
    for (QChar& c : r)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return r;
}

QString ToStrings::FastLowerCase(const QString& s) const
{
    QString r = s;
    for (QChar& c : r)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return r;
}

QChar ToStrings::UpCase(QChar c) const
{
    return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c;
}

QString ToStrings::CharReplace(const QString& s, QChar oldChar, QChar newChar) const
{
    QString r = s;
    r.replace(oldChar, newChar);
    return r;
}

// --- Filling and fixed width --------------------------------------------------

QString ToStrings::Pad(const QString& S, int Len) const { return PadCh(S, u' ', Len); }

// Fills on the right up to Len and leaves a longer text uncut. The width is limited to 255, so Len
// = 300 fills only to 255.
QString ToStrings::PadCh(const QString& S, QChar Ch, int Len) const
{
    const int n = hpsClampByte(Len);
    return S.size() >= n ? S : S + QString(n - S.size(), Ch);
}

QString ToStrings::LeftPad(const QString& S, int Len) const { return LeftPadCh(S, u' ', Len); }

// Fills on the left under the same width rules as PadCh: "7" with '0' and width 3 gives "007".
QString ToStrings::LeftPadCh(const QString& S, QChar Ch, int Len) const
{
    const int n = hpsClampByte(Len);
    return S.size() >= n ? S : QString(n - S.size(), Ch) + S;
}

QString ToStrings::CenterCh(const QString& S, QChar Ch, int Width) const
{
    const QString t = hpsShort(S);
    const int w = hpsClampByte(Width);
    if (t.size() >= w)
        return t;
    QString r(w, Ch);
    // An odd spare character goes to the right: three characters in a width of 6 get one fill
    // character before and two after. Replacing as many characters as t holds keeps the width at
    // w.
    r.replace((w - t.size()) / 2, t.size(), t);
    return r;
}

QString ToStrings::Center(const QString& S, int Width) const { return CenterCh(S, u' ', Width); }

// With isam the result has exactly Laenge characters (limited to 0..255): for width 4, "AB" gets
// two blanks and "ABCDEF" becomes "ABCD". Without isam, S comes back unchanged.
QString ToStrings::PadCut(const QString& S, int Laenge, bool isam) const
{
    if (!isam)
        return S;
    const int n = hpsClampByte(Laenge);
    return S.size() > n ? S.left(n) : Pad(S, n);
}

QString ToStrings::PadCutUpcase(const QString& S, int Laenge, bool isam) const
{
    return AnsiUpperCase(PadCut(S, Laenge, isam));
}

// --- Comparison, lists and small converters -----------------------------------

int ToStrings::strCmp(const QString& s1, const QString& s2) const
{
    // Compares by character code, not by language rules, so "Z" sorts before "a". The result is
    // reduced to -1, 0 or 1.
    const int c = QString::compare(s1, s2, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Ignores case for ASCII letters only, through UpCase: "abc" equals "ABC", but "ä" and "Ä" differ.
// The size check comes first so that s2 can be indexed along with s1.
bool ToStrings::strEqual(const QString& s1, const QString& s2) const
{
    if (s1.size() != s2.size())
        return false;
    for (qsizetype i = 0; i < s1.size(); ++i)
        if (UpCase(s1.at(i)) != UpCase(s2.at(i)))
            return false;
    return true;
}

bool ToStrings::Empty(const QString& s) const
{
    // A text without characters also answers true, while a tab counts as content.
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c == u' ' || c.unicode() == 0; });
}

void ToStrings::explode(const QString& trenner, const QString& s, QStringList* ts) const
{
    if (ts == nullptr)
        return;
    ts->clear();
    // An empty separator would match at every position without moving from forward, and the loop
    // would not end. The whole text becomes the single item instead.
    if (trenner.isEmpty()) {
        ts->append(s);
        return;
    }
    qsizetype from = 0;
    for (;;) {
        const qsizetype p = s.indexOf(trenner, from, Qt::CaseSensitive);
        if (p < 0)
            break;
        const QString part = s.mid(from, p - from);
        // Leading empty parts are skipped; empty parts between items stay.
        if (!part.isEmpty() || !ts->isEmpty())
            ts->append(part);
        from = p + trenner.size();
    }
    // The rest is appended even when empty: with ";", "a;;b;" gives "a", "", "b", "" and ";;a"
    // gives just "a". An empty s gives one empty item.
    ts->append(s.mid(from));
}

// The separator also follows the last item, so splitting the result with explode yields an extra
// empty item at the end.
QString ToStrings::implode(const QString& trenner, const QStringList& ts) const
{
    QString r;
    for (const QString& item : ts) {
        r += item;
        r += trenner;
    }
    return r;
}

// Joins with op and blanks around it only if both sides have text; otherwise the side that has
// text comes back without op.
QString ToStrings::strCombine(const QString& op, const QString& s1, const QString& s2) const
{
    if (!s1.isEmpty() && !s2.isEmpty())
        return s1 + u' ' + op + u' ' + s2;
    return s1.isEmpty() ? s2 : s1;
}

// Encloses s in single quotes and doubles those inside, as SQL text literals need: it's becomes
// 'it''s'.
QString ToStrings::QuotedStr(const QString& s) const
{
    QString inner = s;
    inner.replace(u'\'', QStringLiteral("''"));
    return u'\'' + inner + u'\'';
}

QString ToStrings::Konvert2Filename(const QString& s) const
{
    QString r = s;
    for (QChar& c : r)
        if (c == u'/' || c == u'\\' || c == u':')
            c = u'_';
    return r;
}

QString ToStrings::Konv2MW(const QString& s) const
{
    QString r = hpsShort(s);
    for (QChar& c : r) {
        // Apart from û, these are characters that Windows-1252 shows for bytes meaning German
        // letters in DOS code page 437: byte 0x84 is „ in one and ä in the other. Each character
        // is looked up once, so a replacement is not converted again.
        switch (c.unicode()) {
        case 225: c = QChar(223); break;   // á -> ß
        case 251: c = u'Y'; break;         // û -> Y
        case 353: c = QChar(220); break;   // š -> Ü
        case 381: c = QChar(196); break;   // Ž -> Ä
        case 8221: c = QChar(246); break;  // ” -> ö
        case 8222: c = QChar(228); break;  // „ -> ä
        case 8482: c = QChar(214); break;  // ™ -> Ö
        default: break;
        }
    }
    return r;
}

QString ToStrings::DoStrichNull(const QString& s) const
{
    // Character 216 is 'Ø', the zero with a stroke; it is put in only while the setting is on.
    if (!setupsView().mitNull())
        return s;
    return CharReplace(s, u'0', QChar(216));
}

// Works regardless of the setting, and turns any 'Ø' in s into '0', including one that was meant
// as a letter.
QString ToStrings::EntferneStrichNull(const QString& s) const
{
    return CharReplace(s, QChar(216), u'0');
}

// Gives the next key of width b, counting from the right through 0-9, A-Z, a-z: "AB9" gives "ABA",
// "ABz" gives "AC0" and "Azz" gives "B00". A blank at the counting position becomes '0', so "AB"
// at width 3 gives "AB0".
QString ToStrings::IncStr(const QString& s, int b, QChar Leerz) const
{
    QString r = PadCut(s, b, true);
    const qsizetype n = r.size();
    // Runs after the padding, so that the added blanks are replaced as well as those inside the
    // key.
    if (Leerz != u' ')
        r.replace(u' ', Leerz);
    qsizetype p = n; // 1-based
    while (p >= 1) {
        QChar& c = r[p - 1];
        // 'z' is the highest digit. Characters above it, such as 'ä', also cause a carry.
        if (c < u'z') {
            if (c == u'9')
                c = u'A';
            else if (c == u'Z')
                c = u'a';
            else if (c < u'0')
                c = u'0';
            else
                c = QChar(c.unicode() + 1);
            return r;
        }
        // Carry into the position to the left; the reset to '0' touches
        // only positions 2 and 3, which makes the carry exact for keys of
        // three characters.
        --p;
        if (p == 2 && n >= 3) {
            r[2] = u'0';
        } else if (p == 1) {
            if (n >= 2)
                r[1] = u'0';
            if (n >= 3)
                r[2] = u'0';
        }
    }
    // An empty result means there is no next key: every position carried, as with "zzz", or the
    // width was 0.
    return QString();
}

bool ToStrings::LoadIntoStringsReadOnly(const QString& aFileName, QStringList& aStrings) const
{
    // Cleared before the file is opened, so a failure leaves an empty list and not the lines of an
    // earlier call.
    aStrings.clear();
    QFile f(aFileName);
    // Opening for reading takes no lock here, so other readers and writers
    // go on as they are.
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray raw = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;

    QString text;
    // Only a byte order mark selects a Unicode encoding. Text without one is read as Windows-1252,
    // even if its bytes are UTF-8.
    if (raw.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(raw.constData() + 3, raw.size() - 3);
    } else if (raw.size() >= 2 && uchar(raw[0]) == 0xFF && uchar(raw[1]) == 0xFE) {
        // The two mark bytes do not count, and an odd last byte is dropped: 7 bytes give 2
        // characters.
        const qsizetype units = (raw.size() - 2) / 2;
        text.resize(units);
        for (qsizetype i = 0; i < units; ++i)
            text[i] = QChar(static_cast<char16_t>(uchar(raw[2 + 2 * i]) | (uchar(raw[3 + 2 * i]) << 8)));
    } else if (raw.size() >= 2 && uchar(raw[0]) == 0xFE && uchar(raw[1]) == 0xFF) {
        const qsizetype units = (raw.size() - 2) / 2;
        text.resize(units);
        for (qsizetype i = 0; i < units; ++i)
            text[i] = QChar(static_cast<char16_t>((uchar(raw[2 + 2 * i]) << 8) | uchar(raw[3 + 2 * i])));
    } else {
        text = fromCp1252(raw);
    }

    // Lines end at CR LF, LF or CR; a final line break adds no empty line.
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            aStrings.append(text.mid(start, i - start));
            // Skipping the LF of a CR LF pair keeps it from counting as a second, empty line. It
            // must happen before start is set, so that the next line begins behind both
            // characters.
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
        ++i;
    }
    // "a" CR LF "b" LF gives two lines, as start has reached n by then. An empty file gives an
    // empty list and still answers true.
    if (start < n)
        aStrings.append(text.mid(start));
    return true;
}

// DestSize counts char16_t units including the closing zero: a size of 4 takes "ABC" from
// "ABCDEF". The result is terminated whenever Dest is given and DestSize is at least 1.
char16_t* ToStrings::StrPCopy(char16_t* Dest, int DestSize, const QString& Source) const
{
    if (Dest == nullptr || DestSize <= 0)
        return Dest;
    const qsizetype n = std::min<qsizetype>(Source.size(), DestSize - 1);
    for (qsizetype i = 0; i < n; ++i)
        Dest[i] = Source.at(i).unicode();
    Dest[n] = 0;
    return Dest;
}

} // namespace melvok
