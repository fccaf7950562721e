// Tolerant number parsing of the string object: numbers typed by German and
// English users, with a decimal comma or point, read without failing.
#include "core/text/hpstrings.h"
#include "core/text/zeichen.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <optional>

namespace melvok {

namespace {


int hpnHexValue(QChar c)
{
    if (zeichen::istZiffer(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Digits with at most one '.', at least one digit; value 0 when the text
// does not read.
template <typename F>
bool hpnReadDecimal(const QString& t, F& value)
{
    value = 0;
    int digits = 0;
    int points = 0;
    for (QChar c : t) {
        if (zeichen::istZiffer(c))
            ++digits;
        else if (c == u'.')
            ++points;
        else
            return false;
    }
    if (digits == 0 || points > 1)
        return false;
    const QByteArray b = t.toLatin1();
    F v = 0;
    const auto res = std::from_chars(b.constData(), b.constData() + b.size(), v, std::chars_format::fixed);
    if (res.ec != std::errc() || res.ptr != b.constData() + b.size())
        return false;
    value = v;
    return true;
}

bool hpnOnly(const QString& s, bool (*allowed)(QChar))
{
    for (QChar c : s)
        if (!allowed(c))
            return false;
    return true;
}

bool hpnDecimalChar(QChar c) { return zeichen::istZiffer(c) || c == u',' || c == u'.'; }
bool hpnDecimalOrBlank(QChar c) { return hpnDecimalChar(c) || c == u' '; }

// Position (0-based) of the decimal sign: the first ',', else the first '.';
// -1 for none.
qsizetype hpnSeparator(const QString& t)
{
    const qsizetype p = t.indexOf(u',');
    return p >= 0 ? p : t.indexOf(u'.');
}

// Digits, optionally one '.' or ',' with digits on both sides, nothing
// else; false (value untouched) for any other text or a value out of range.
bool hpnLiesEinfacheDezimalzahl(const QString& t, double& value)
{
    const qsizetype n = t.size();
    if (n == 0 || n > 64)
        return false;
    char puffer[64];
    qsizetype trenner = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = t.at(i).unicode();
        if (c >= u'0' && c <= u'9') {
            puffer[i] = char(c);
        } else if ((c == u'.' || c == u',') && trenner < 0 && i > 0 && i < n - 1) {
            trenner = i;
            puffer[i] = '.';
        } else {
            return false;
        }
    }
    double v = 0.0;
    const auto res = std::from_chars(puffer, puffer + n, v, std::chars_format::fixed);
    if (res.ec != std::errc() || res.ptr != puffer + n)
        return false;
    value = v;
    return true;
}

// Whether plain decimals may skip the locale's parser under loc: its digits
// are ASCII and its decimal sign is a point or a comma.
bool hpnDirektLesbar(const QLocale& loc)
{
    const QString dsText = loc.decimalPoint();
    const QChar ds = dsText.size() == 1 ? dsText.at(0) : QChar(u'.');
    return (ds == u'.' || ds == u',') && loc.zeroDigit() == QLatin1String("0");
}

// Asking the locale for its decimal sign and zero digit costs several times
// the reading of a frequency, and the entry row reads one several times per
// QSO. The answer is kept with the locale it came from: QLocale's equality
// compares the locale data it refers to and its number options, so after
// QLocale::setDefault (or with any other locale) the locale is asked again.
// (The system locale's data is read once per process; this program installs
// no QSystemLocale of its own, the one way to have it read again.)
bool hpnDirektLesbarGemerkt(const QLocale& loc)
{
    struct Gemerkt {
        QLocale ort;
        bool direkt;
    };
    thread_local std::optional<Gemerkt> gemerkt;
    if (!gemerkt || gemerkt->ort != loc)
        gemerkt = Gemerkt{loc, hpnDirektLesbar(loc)};
    return gemerkt->direkt;
}

} // namespace

std::int32_t ToStrings::StrToInt_(const QString& S) const
{
    if (S.isEmpty() || S.contains(u','))
        return 0;
    const qsizetype n = S.size();
    qsizetype i = 0;
    while (i < n && S.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < n && (S.at(i) == u'+' || S.at(i) == u'-')) {
        negative = S.at(i) == u'-';
        ++i;
    }
    bool hex = false;
    if (i < n && (S.at(i) == u'$' || S.at(i) == u'x' || S.at(i) == u'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && S.at(i) == u'0' && (S.at(i + 1) == u'x' || S.at(i + 1) == u'X')) {
        hex = true;
        i += 2;
    }
    if (i >= n)
        return 0;
    std::uint64_t v = 0;
    for (; i < n; ++i) {
        const int d = hex ? hpnHexValue(S.at(i)) : (zeichen::istZiffer(S.at(i)) ? S.at(i).unicode() - u'0' : -1);
        if (d < 0)
            return 0;
        v = v * (hex ? 16 : 10) + static_cast<std::uint64_t>(d);
        if (v > 0xFFFFFFFFULL)
            return 0;
    }
    if (hex) {
        // Up to eight hexadecimal digits give the 32 bits as they stand,
        // so "$FFFFFFFF" reads as -1.
        std::uint32_t u = static_cast<std::uint32_t>(v);
        if (negative)
            u = 0U - u;
        return static_cast<std::int32_t>(u);
    }
    if (negative)
        return v > 2147483648ULL ? 0 : static_cast<std::int32_t>(-static_cast<std::int64_t>(v));
    return v > 2147483647ULL ? 0 : static_cast<std::int32_t>(v);
}

std::int32_t ToStrings::StrToIntPunkt(const QString& S) const
{
    if (S.contains(u','))
        return 0;
    QString t = S;
    const QString group = QLocale().groupSeparator();
    if (!group.isEmpty())
        t.remove(group);
    t.remove(u'.');
    t.remove(u' ');
    return StrToInt_(t);
}

double ToStrings::StrToFloat(const QString& S, bool* ok) const
{
    if (ok)
        *ok = true;
    const QString getrimmt = trim(S);
    if (getrimmt.isEmpty())
        return 0.0;
    QLocale loc;
    // Plain digits with at most one '.' or ',' between them (a frequency as
    // stored) read as the same value under every locale with ASCII digits
    // and a point or comma as its decimal sign: read directly, without the
    // locale's parser, which consults the system locale on every call.
    double schnell = 0.0;
    if (hpnLiesEinfacheDezimalzahl(getrimmt, schnell) && hpnDirektLesbarGemerkt(loc))
        return schnell;
    const QString dsText = loc.decimalPoint();
    const QChar ds = dsText.size() == 1 ? dsText.at(0) : QChar(u'.');
    QString w = S;
    auto replaceFirst = [&w](QChar from, QChar to) {
        const qsizetype p = w.indexOf(from);
        if (p >= 0)
            w[p] = to;
    };
    auto deleteFirst = [&w](QChar what) {
        const qsizetype p = w.indexOf(what);
        if (p >= 0)
            w.remove(p, 1);
    };
    if (!w.contains(ds)) {
        if (ds == u',') {
            replaceFirst(u'.', u',');
        } else if (ds == u'.') {
            replaceFirst(u',', u'.');
        } else if (ds == u' ') {
            replaceFirst(u',', u' ');
            replaceFirst(u'.', u' ');
        }
    } else if (ds == u'.') {
        deleteFirst(u',');
    } else if (ds == u',') {
        deleteFirst(u'.'); // a thousands separator
    }
    loc.setNumberOptions(loc.numberOptions() | QLocale::RejectGroupSeparator);
    bool read = false;
    const double v = loc.toDouble(trim(w), &read);
    if (ok)
        *ok = read;
    return read ? v : 0.0;
}

bool ToStrings::vals(const QString& s, double& r) const
{
    r = 0;
    QString t = trim(s).left(255);
    if (!hpnOnly(t, hpnDecimalChar))
        return false;
    qsizetype p = hpnSeparator(t);
    const qsizetype comma = t.indexOf(u',');
    if (comma >= 0)
        t[comma] = u'.';
    if (p >= 0 && p == t.size() - 1) {
        t.chop(1);
        p = -1;
    }
    if (p < 0)
        return hpnReadDecimal(t, r);
    const QString a = t.left(p);
    const QString b = t.mid(p + 1);
    double va = 0;
    double vb = 0;
    const bool okA = hpnReadDecimal(a, va);
    const bool okB = hpnReadDecimal(b, vb);
    // The sum stands even when one side did not read (",5" gives 0.5).
    r = va + vb / std::pow(10.0, static_cast<double>(b.size()));
    return okA && okB;
}

double ToStrings::Str2Double(const QString& s) const
{
    double r = 0;
    vals(s, r);
    return r;
}

bool ToStrings::vals1000000e(const QString& s, long double& r) const
{
    r = 0;
    if (!hpnOnly(s, hpnDecimalOrBlank))
        return false;
    QString t = trim(s).left(255);
    qsizetype p = hpnSeparator(t);
    if (p >= 0 && p == t.size() - 1) {
        t.chop(1);
        p = -1;
    }
    if (p < 0) {
        long double v = 0;
        const bool ok = hpnReadDecimal(t, v);
        r = v * 1000000.0L;
        return ok;
    }
    const QString a = t.left(p);
    const QString b = t.mid(p + 1);
    long double va = 0;
    long double vb = 0;
    const bool okA = hpnReadDecimal(a, va);
    const bool okB = hpnReadDecimal(b, vb);
    r = std::trunc(va * 1000000.0L + vb * 1000000.0L / std::pow(10.0L, static_cast<long double>(b.size())));
    return okA && okB;
}

long double ToStrings::Str2Double1000000(const QString& s) const
{
    long double r = 0;
    vals1000000e(s, r);
    return r;
}

bool ToStrings::IstZahl(const QString& s, bool streng) const
{
    if (s.isEmpty())
        return false;
    if (streng)
        return hpnOnly(s, zeichen::istZiffer);
    return hpnOnly(s, [](QChar c) {
        return zeichen::istZiffer(c) || c == u' ' || c == u'$' || c == u',' || c == u'.' || c.unicode() == 0xA0;
    });
}

} // namespace melvok
