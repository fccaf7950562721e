#include "refdata/refnum.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace melvok::refnum {

namespace {

// Reads digits with at most one decimal sign ("." or ",") from [i, n) of s.
// Returns false on any other character or when no digit was seen.
bool readUnsigned(const QString& s, qsizetype i, qsizetype n, double& out)
{
    char buf[64];
    int len = 0;
    bool digit = false, sep = false;
    for (; i < n; ++i) {
        const char16_t c = s.at(i).unicode();
        if (c >= u'0' && c <= u'9') {
            digit = true;
            if (len < 60) buf[len++] = char(c);
            else return false; // no frequency or band value needs 60 digits
        } else if ((c == u'.' || c == u',') && !sep) {
            sep = true;
            if (len < 60) buf[len++] = '.';
        } else {
            return false;
        }
    }
    if (!digit) return false;
    buf[len] = 0;
    out = std::strtod(buf, nullptr);
    return true;
}

} // namespace

double str2Double(const QString& s)
{
    const QString t = s.trimmed();
    qsizetype i = 0;
    const qsizetype n = t.size();
    bool neg = false;
    if (i < n && (t.at(i) == u'-' || t.at(i) == u'+')) {
        neg = t.at(i) == u'-';
        ++i;
    }
    double d = 0;
    if (!readUnsigned(t, i, n, d)) return 0;
    return neg ? -d : d;
}

bool vals(const QString& s, double& d)
{
    const QString t = s.trimmed();
    if (!readUnsigned(t, 0, t.size(), d)) {
        d = 0;
        return false;
    }
    return true;
}

bool istZahl(const QString& s, bool streng)
{
    if (s.isEmpty()) return false;
    for (const QChar ch : s) {
        const char16_t c = ch.unicode();
        if (c >= u'0' && c <= u'9') continue;
        if (!streng && (c == u' ' || c == u'$' || c == u',' || c == u'.' || c == 0x00A0)) continue;
        return false;
    }
    return true;
}

QString floatToStr(double d)
{
    if (!std::isfinite(d)) return QString();
    // 15 significant digits: what a double holds reliably, without the
    // binary noise of a 17-digit print (14.126 stays "14.126").
    return QString::number(d, 'g', 15);
}

bool gleich5(double a, double b)
{
    if (a == b) return true;
    char x[64], y[64];
    std::snprintf(x, sizeof x, "%.5f", a);
    std::snprintf(y, sizeof y, "%.5f", b);
    return std::strcmp(x, y) == 0;
}

QString fastUpper(const QString& s)
{
    QString r = s;
    for (QChar& ch : r) {
        const char16_t c = ch.unicode();
        if (c >= u'a' && c <= u'z') ch = QChar(char16_t(c - 32));
    }
    return r;
}

} // namespace melvok::refnum
