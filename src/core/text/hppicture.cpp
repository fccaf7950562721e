// Picture masks and number texts of the string object.
//
// A picture mask says how many digit places a number gets, where the decimal
// sign stands, how empty places are filled and where the sign goes. A
// number that does not fit its places shows '*' in every digit place, so a
// column never shows a wrong number.
#include "core/text/hpstrings.h"

#include "core/hooks.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace melvok {

namespace {

// The magnitude of a number as decimal digits: value = digits × 10^(intDigits
// − digits.size()), digits read as a whole number.
struct HppMagnitude {
    std::string digits;
    int intDigits = 0;
    bool tooLarge = false; // written in exponent form: never fits a picture
};

HppMagnitude hppFromUnsigned(std::uint64_t v)
{
    HppMagnitude m;
    m.digits = std::to_string(v);
    m.intDigits = static_cast<int>(m.digits.size());
    return m;
}

// A finite, non-zero |R| by its decimal expansion of 18 significant digits.
HppMagnitude hppDigits18(double a)
{
    HppMagnitude m;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 17);
    // "d.ddddddddddddddddde±xx": the digits without the point, then the
    // exponent, read in place.
    const char* p = buf;
    char ziffern[24];
    std::size_t n = 0;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9' && n < sizeof ziffern)
            ziffern[n++] = *p;
    m.digits.assign(ziffern, n);
    int exponent = 0;
    if (p < res.ptr) {
        const char* q = p + 1;
        if (q < res.ptr && *q == '+')
            ++q; // from_chars takes no '+'
        std::from_chars(q, res.ptr, exponent);
    }
    m.intDigits = exponent + 1;
    return m;
}

HppMagnitude hppFromDouble(double r)
{
    const double a = std::fabs(r);
    if (!std::isfinite(a) || a > 0x1p119) {
        HppMagnitude m;
        m.tooLarge = true;
        return m;
    }
    return a == 0.0 ? hppFromUnsigned(0) : hppDigits18(a);
}

// The magnitude rounded half away from zero to `places` decimals, written
// with '.' as the decimal point ("0.50", "12", "3").
std::string hppFixed(const HppMagnitude& m, int places)
{
    const long keep = static_cast<long>(m.intDigits) + places;
    std::string d;
    if (keep <= 0) {
        d = (keep == 0 && !m.digits.empty() && m.digits[0] >= '5') ? "1" : "0";
    } else if (keep >= static_cast<long>(m.digits.size())) {
        d = m.digits + std::string(static_cast<std::size_t>(keep) - m.digits.size(), '0');
    } else {
        d = m.digits.substr(0, static_cast<std::size_t>(keep));
        if (m.digits[static_cast<std::size_t>(keep)] >= '5') {
            int i = static_cast<int>(d.size()) - 1;
            while (i >= 0 && d[static_cast<std::size_t>(i)] == '9')
                d[static_cast<std::size_t>(i--)] = '0';
            if (i < 0)
                d.insert(d.begin(), '1');
            else
                ++d[static_cast<std::size_t>(i)];
        }
    }
    const std::size_t nz = d.find_first_not_of('0');
    d = nz == std::string::npos ? std::string("0") : d.substr(nz);
    if (d.size() < static_cast<std::size_t>(places) + 1)
        d.insert(0, static_cast<std::size_t>(places) + 1 - d.size(), '0');
    if (places <= 0)
        return d;
    const std::size_t cut = d.size() - static_cast<std::size_t>(places);
    return d.substr(0, cut) + "." + d.substr(cut);
}

bool hppIsFormChar(QChar c)
{
    switch (c.unicode()) {
    case u'#': case u'@': case u'*': case u'$': case u'-': case u'+': case u',': case u'.':
        return true;
    default:
        return false;
    }
}

bool hppIsDigitPlace(QChar c)
{
    return c == u'#' || c == u'@' || c == u'*' || c == u'$';
}

// The merge of a number into its mask.
QString hppMerge(QString mask, bool negative, const HppMagnitude& mag)
{
    if (mask.isEmpty())
        return mask;
    const int n = static_cast<int>(mask.size());
    int startF = 0;
    while (startF < n && !hppIsFormChar(mask.at(startF)))
        ++startF;
    if (startF >= n)
        return mask;

    // The usual number field: '#' places only, with at most one decimal
    // sign that has places on both sides. A number that fits is its
    // rounded digits right-aligned in blanks, '-' just before them; the
    // general merge below gives the same, and the stars when it does not fit.
    if (startF == 0 && !mag.tooLarge) {
        int sep = -1;
        bool einfach = true;
        for (int i = 0; i < n && einfach; ++i) {
            const char16_t c = mask.at(i).unicode();
            if (c == u',' || c == u'.')
                einfach = sep < 0 && i > 0 && i < n - 1 && (sep = i) > 0;
            else
                einfach = c == u'#';
        }
        if (einfach) {
            const std::string f = hppFixed(mag, sep < 0 ? 0 : n - 1 - sep);
            const int len = static_cast<int>(f.size());
            if (len + (negative ? 1 : 0) <= n) {
                QChar* z = mask.data();
                for (int i = 0; i < n - len; ++i)
                    z[i] = u' ';
                for (int i = 0; i < len; ++i)
                    if (f[static_cast<std::size_t>(i)] != '.')
                        z[n - len + i] = QLatin1Char(f[static_cast<std::size_t>(i)]);
                if (negative)
                    z[n - len - 1] = u'-';
                return mask;
            }
        }
    }

    int filler = 0; // 0 blank, 1 '*', 2 '0'
    bool dollar = false;
    bool addMinus = true;
    int dotPos = -1; // 0-based; -1: no decimal sign
    int endF = startF;
    for (int i = startF; i < n && hppIsFormChar(mask.at(i)); ++i) {
        switch (mask.at(i).unicode()) {
        case u'*': filler = 1; break;
        case u'@': filler = 2; break;
        case u'$': dollar = true; break;
        case u'+': case u'-': addMinus = false; break;
        case u',': case u'.': dotPos = i; break;
        default: break;
        }
        endF = i;
    }
    if (filler == 2)
        dollar = false;

    int digits = 0;
    int places = 0;
    for (int i = startF; i <= endF; ++i) {
        if (hppIsDigitPlace(mask.at(i))) {
            ++digits;
            if (dotPos >= 0 && i > dotPos)
                ++places;
        }
    }
    if (places > 0)
        ++digits;

    int extras = dollar ? 1 : 0;
    if (negative && addMinus && filler == 0)
        ++extras;
    else
        addMinus = false;

    QString s;
    bool fits = !mag.tooLarge;
    if (fits) {
        s = QString::fromLatin1(hppFixed(mag, places));
        if (s.size() > digits)
            fits = false;
        else
            s = QString(digits - s.size(), u' ') + s;
    }
    int blanks = 0;
    while (blanks < s.size() && s.at(blanks) == u' ')
        ++blanks;
    const int firstDigit = blanks + 1;

    if (!fits || blanks < extras) {
        for (int i = startF; i <= endF; ++i) {
            const QChar c = mask.at(i);
            if (hppIsDigitPlace(c))
                mask[i] = u'*';
            else if (c == u'+')
                mask[i] = negative ? u'-' : u'+';
            else if (c == u'-')
                mask[i] = negative ? u'-' : u' ';
        }
        return mask;
    }

    const QChar fillCh = filler == 0 ? u' ' : (filler == 1 ? u'*' : u'0');
    for (int i = 0; i < blanks; ++i)
        s[i] = fillCh;
    if (dollar) {
        s[blanks - 1] = u'$';
        --blanks;
    }
    if (addMinus)
        s[blanks - 1] = u'-';

    int rest = static_cast<int>(s.size()); // characters of s not yet placed
    for (int p = endF; p >= startF; --p) {
        const QChar m = mask.at(p);
        bool asDigit = hppIsDigitPlace(m);
        if (m == u',' || m == u'.') {
            // A separator with no digit to its left becomes a fill place.
            if (!(p < dotPos && rest < firstDigit))
                continue;
            asDigit = true;
        }
        if (asDigit) {
            if (rest > 0) {
                mask[p] = s.at(rest - 1);
                --rest;
                if (rest > 0 && s.at(rest - 1) == u'.')
                    --rest; // the mask's own decimal sign stands instead
            } else {
                mask[p] = fillCh;
            }
        } else if (m == u'+') {
            mask[p] = negative ? u'-' : u'+';
        } else if (m == u'-') {
            mask[p] = negative ? u'-' : u' ';
        }
    }
    return mask;
}

// A whole number merged with every separator a thousands separator: a '.'
// is appended for the merge and taken out of the result again.
QString hppWholeForm(const QString& sMask, bool negative, std::uint64_t magnitude)
{
    const QString m = sMask.left(255);
    const bool appended = !m.isEmpty() && m.size() <= 254;
    QString r = hppMerge(appended ? m + u'.' : m, negative, hppFromUnsigned(magnitude));
    if (appended)
        r.chop(1);
    return r;
}

std::uint64_t hppAbs(std::int64_t v)
{
    return v < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

int hppClampWidth(int w) { return w > 255 ? 255 : w; }

// A whole number in a mask of `width` places all '@' (zero filled, no sign)
// or all '#' (blank filled, '-' before the first digit): what the merge
// gives, written directly, since these are asked for on every row.
QString hppIntPicture(std::int64_t i, int width, QChar place)
{
    if (width < 0)
        return QString();
    if (width == 0)
        return QString::number(static_cast<qlonglong>(i));
    const int w = hppClampWidth(width);
    if (place != u'@' && place != u'#')
        return hppWholeForm(QString(w, place), i < 0, hppAbs(i));
    char ziffern[24];
    const auto res = std::to_chars(ziffern, ziffern + sizeof ziffern, hppAbs(i));
    const int n = static_cast<int>(res.ptr - ziffern);
    const bool minus = place == u'#' && i < 0;
    if (n + (minus ? 1 : 0) > w)
        return QString(w, u'*');
    QString r(w, place == u'@' ? u'0' : u' ');
    QChar* z = r.data() + (w - n);
    for (int k = 0; k < n; ++k)
        z[k] = QLatin1Char(ziffern[k]);
    if (minus)
        z[-1] = u'-';
    return r;
}

QString hppFloatMask(int width, int decimals, QChar place, QChar komma)
{
    QString mask;
    if (width == 0)
        mask = QString(11, place);
    else if (width > 0)
        mask = QString(hppClampWidth(width), place);
    if (decimals > 0)
        mask += komma + QString(hppClampWidth(decimals), place);
    return mask;
}

QString hppDecimalPoint() { return QLocale().decimalPoint(); }

// The decimal digits of a finite |v| at `precision` significant digits
// (half away from zero on the 18-digit expansion) and the exponent of the
// first digit (v = d.ddd × 10^exp).
void hppSignificant(double v, int precision, std::string& digits, int& exp)
{
    if (v == 0.0) {
        digits = std::string(static_cast<std::size_t>(precision), '0');
        exp = 0;
        return;
    }
    const HppMagnitude m = hppDigits18(std::fabs(v));
    digits = m.digits;
    exp = m.intDigits - 1;
    const auto keep = static_cast<std::size_t>(precision);
    if (keep >= digits.size())
        return;
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (!up)
        return;
    int i = static_cast<int>(keep) - 1;
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
        digits[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++exp;
    } else {
        ++digits[static_cast<std::size_t>(i)];
    }
}

QString hppSpecial(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// The general format: fixed notation while the number has at most
// `precision` integer digits and is at least 0.00001, else exponent form.
QString hppGeneral(double v, int precision)
{
    if (!std::isfinite(v))
        return hppSpecial(v);
    if (v == 0.0)
        return QStringLiteral("0");
    std::string d;
    int exp = 0;
    hppSignificant(v, precision, d, exp);
    while (d.size() > 1 && d.back() == '0')
        d.pop_back();
    const QString dp = hppDecimalPoint();
    QString r = v < 0 ? QStringLiteral("-") : QString();
    if (exp >= precision || exp < -5) {
        r += QChar(d[0]);
        if (d.size() > 1)
            r += dp + QString::fromLatin1(d.substr(1));
        r += u'E' + QString::number(exp);
        return r;
    }
    if (exp < 0) {
        r += u'0' + dp + QString(-exp - 1, u'0') + QString::fromLatin1(d);
    } else {
        const std::size_t intLen = static_cast<std::size_t>(exp) + 1;
        if (d.size() <= intLen) {
            r += QString::fromLatin1(d) + QString(static_cast<int>(intLen - d.size()), u'0');
        } else {
            r += QString::fromLatin1(d.substr(0, intLen)) + dp + QString::fromLatin1(d.substr(intLen));
        }
    }
    return r;
}

QString hppFixedLocale(double v, int decimals)
{
    QString r = QString::fromLatin1(hppFixed(hppFromDouble(v), decimals));
    if (decimals > 0)
        r.replace(u'.', hppDecimalPoint());
    // A negative number that rounds to zero shows no sign.
    if (v < 0 && std::any_of(r.cbegin(), r.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; }))
        r.prepend(u'-');
    return r;
}

QString hppDotGroups(QString s)
{
    s.replace(QChar(0x00A0), u'.');
    s.replace(QChar(0x202F), u'.');
    s.replace(u' ', u'.');
    return s;
}

} // namespace

QString ToStrings::__Form(const QString& sMask, double R) const
{
    return hppMerge(sMask.left(255), R < 0, hppFromDouble(R));
}

QString ToStrings::_Formansi(const QString& sMask, double R) const
{
    return hppMerge(sMask, R < 0, hppFromDouble(R));
}

QString ToStrings::__LongIntForm(const QString& sMask, std::int32_t L) const
{
    return hppWholeForm(sMask, L < 0, hppAbs(L));
}

QString ToStrings::Str(std::int32_t i, int width) const { return hppIntPicture(i, width, u'#'); }
QString ToStrings::Str(std::uint8_t i, int width) const { return hppIntPicture(i, width, u'#'); }
QString ToStrings::Str(std::int64_t i, int width) const { return hppIntPicture(i, width, u'#'); }

QString ToStrings::strUnsignedPicture(std::uint64_t i, int width) const
{
    if (width < 0)
        return QString();
    if (width == 0)
        return QString::number(static_cast<qulonglong>(i));
    return hppWholeForm(QString(hppClampWidth(width), u'#'), false, i);
}

QString ToStrings::NullStr(std::int32_t i, int width) const { return hppIntPicture(i, width, u'@'); }
QString ToStrings::NullStr(std::int64_t i, int width) const { return hppIntPicture(i, width, u'@'); }

QString ToStrings::Str(double e, int width, int decimals, QChar Komma) const
{
    const bool kurz = decimals == -1; // up to four decimals, trailing zeros dropped
    QString r = __Form(hppFloatMask(width, kurz ? 4 : decimals, u'#', Komma), e);
    if (width == 0)
        r = trim(r);
    if (kurz && r.contains(Komma)) {
        while (!r.isEmpty() && r.back() == u'0')
            r.chop(1);
        if (!r.isEmpty() && r.back() == Komma)
            r.chop(1);
    }
    return r;
}

QString ToStrings::NullStr(double e, int width, int decimals, QChar Komma) const
{
    QString r = __Form(hppFloatMask(width, decimals, u'@', Komma), e);
    return width == 0 ? trim(r) : r;
}

QString ToStrings::Double2Str(double d) const
{
    // Eleven integer places and seven decimals, blanks trimmed: a number
    // that fits is its rounded digits with ',' as the decimal sign and '-'
    // in front when negative (also when it rounds to zero). What does not
    // fit shows the mask's stars through the general merge.
    const HppMagnitude m = hppFromDouble(d);
    if (!m.tooLarge) {
        const std::string f = hppFixed(m, 7);
        const bool minus = d < 0;
        if (f.size() + (minus ? 1 : 0) <= 19) {
            // Written in place: appending each character costs a call.
            QString r(static_cast<qsizetype>(f.size()) + (minus ? 1 : 0), Qt::Uninitialized);
            QChar* z = r.data();
            if (minus)
                *z++ = u'-';
            for (const char c : f)
                *z++ = c == '.' ? QChar(u',') : QChar(QLatin1Char(c));
            return r;
        }
    }
    return Str(d, 0, 7, u',');
}

QString ToStrings::Str(bool b, const QString& ja, const QString& nein) const { return b ? ja : nein; }

QString ToStrings::hexOf(std::uint64_t v, int digits)
{
    QString r = QString::number(v, 16).toUpper();
    const int d = digits < 0 ? 0 : (digits > 255 ? 255 : digits);
    return r.size() < d ? QString(d - r.size(), u'0') + r : r;
}

QString ToStrings::FloatToStr(double Value) const { return hppGeneral(Value, 15); }

QString ToStrings::FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits) const
{
    const int prec = Precision < 1 ? 1 : (Precision > 17 ? 17 : Precision);
    const int dig = Digits < 0 ? 0 : (Digits > 18 ? 18 : Digits);
    if (!std::isfinite(Value))
        return hppSpecial(Value);
    switch (Format) {
    case ffGeneral:
        return hppGeneral(Value, prec);
    case ffExponent: {
        std::string d;
        int exp = 0;
        hppSignificant(Value, prec, d, exp);
        if (Value == 0.0)
            exp = 0;
        QString r = Value < 0 ? QStringLiteral("-") : QString();
        r += QChar(d[0]);
        if (d.size() > 1)
            r += hppDecimalPoint() + QString::fromLatin1(d.substr(1));
        QString e = QString::number(exp < 0 ? -exp : exp);
        const int ed = dig > 4 ? 4 : dig;
        if (e.size() < ed)
            e = QString(ed - e.size(), u'0') + e;
        return r + u'E' + (exp < 0 ? u'-' : u'+') + e;
    }
    case ffFixed:
        if (std::fabs(Value) >= std::pow(10.0, prec))
            return hppGeneral(Value, prec);
        return hppFixedLocale(Value, dig);
    case ffNumber:
        if (std::fabs(Value) >= std::pow(10.0, prec))
            return hppGeneral(Value, prec);
        return QLocale().toString(Value, 'f', dig);
    case ffCurrency:
        return QLocale().toCurrencyString(Value, QLocale().currencySymbol(), dig);
    }
    return hppGeneral(Value, prec);
}

int ToStrings::FormatBuf(QChar* Buffer, int BufLen, const QString& Format, int FmtLen,
                         const QVariantList& Args) const
{
    if (Buffer == nullptr || BufLen <= 0)
        return 0;
    const QString fmt = Format.left(FmtLen < 0 ? 0 : FmtLen);
    QString out;
    int argNo = 0;
    qsizetype i = 0;
    const qsizetype n = fmt.size();
    auto readNumber = [&](int& value) {
        bool any = false;
        value = 0;
        while (i < n && fmt.at(i).isDigit()) {
            if (value < 100000)
                value = value * 10 + (fmt.at(i).unicode() - u'0');
            ++i;
            any = true;
        }
        return any;
    };
    auto nextArg = [&](QVariant& v) {
        if (argNo < 0 || argNo >= Args.size())
            return false;
        v = Args.at(argNo++);
        return true;
    };
    // A width or a precision: '*' takes it from the next argument (false
    // when there is none), else the digits that stand there, if any.
    auto readMeasure = [&](int& value) {
        if (i < n && fmt.at(i) == u'*') {
            QVariant v;
            const bool da = nextArg(v);
            value = v.toInt();
            ++i;
            return da;
        }
        int num = 0;
        if (readNumber(num))
            value = num;
        return true;
    };
    // A format that does not read, or an argument that is missing or of the
    // wrong kind, ends the output there.
    bool ok = true;
    while (i < n && ok) {
        const QChar c = fmt.at(i++);
        if (c != u'%') {
            out += c;
            continue;
        }
        if (i < n && fmt.at(i) == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        bool left = false;
        int width = -1;
        int prec = -1;
        int num = 0;
        const qsizetype mark = i;
        if (readNumber(num) && i < n && fmt.at(i) == u':') {
            argNo = num;
            ++i;
        } else {
            i = mark;
        }
        if (i < n && fmt.at(i) == u'-') {
            left = true;
            ++i;
        }
        ok = readMeasure(width);
        if (ok && i < n && fmt.at(i) == u'.') {
            ++i;
            prec = 0; // a point without digits is precision 0
            ok = readMeasure(prec);
        }
        QVariant arg;
        if (!ok || i >= n || !nextArg(arg))
            break;
        const QChar type = fmt.at(i++).toLower();
        QString stueck;
        bool isNum = false;
        // Whole numbers: zeros on the left up to the precision.
        const auto ziffern = [prec](qulonglong betrag) {
            const QString z = QString::number(betrag);
            return prec > 0 && z.size() < prec ? QString(prec - z.size(), u'0') + z : z;
        };
        // Exponent and general forms take the precision as significant
        // digits (15 without one), the others as decimals (2 without one).
        const auto gleitkomma = [this, &arg, &isNum, prec](ToStrings::TFloatFormat form) {
            const double v = arg.toDouble(&isNum);
            if (form == ToStrings::ffExponent || form == ToStrings::ffGeneral)
                return FloatToStrF(v, form, prec < 0 ? 15 : prec, 3);
            return FloatToStrF(v, form, 17, prec < 0 ? 2 : prec);
        };
        switch (type.unicode()) {
        case u'd': {
            const qlonglong v = arg.toLongLong(&isNum);
            stueck = ziffern(v < 0 ? -(v + 1) + 1ULL : qulonglong(v));
            if (v < 0)
                stueck.prepend(u'-');
            break;
        }
        case u'u':
            stueck = ziffern(arg.toULongLong(&isNum));
            break;
        case u'x':
            stueck = hexOf(arg.toULongLong(&isNum), prec);
            break;
        case u'p':
            stueck = hexOf(arg.toULongLong(&isNum), 16);
            break;
        case u'e': stueck = gleitkomma(ffExponent); break;
        case u'f': stueck = gleitkomma(ffFixed); break;
        case u'g': stueck = gleitkomma(ffGeneral); break;
        case u'n': stueck = gleitkomma(ffNumber); break;
        case u'm': stueck = gleitkomma(ffCurrency); break;
        case u's':
            isNum = arg.canConvert<QString>();
            stueck = arg.toString();
            if (prec >= 0 && stueck.size() > prec)
                stueck.truncate(prec);
            break;
        default:
            isNum = false;
            break;
        }
        if (!isNum)
            break;
        if (width > stueck.size())
            stueck = left ? stueck + QString(width - stueck.size(), u' ')
                         : QString(width - stueck.size(), u' ') + stueck;
        out += stueck;
    }
    const int count = static_cast<int>(std::min<qsizetype>(out.size(), BufLen));
    for (int k = 0; k < count; ++k)
        Buffer[k] = out.at(k);
    return count;
}

QString ToStrings::GetStringPreis(double d) const { return FloatToStrF(d, ffNumber, 8, 2); }

QString ToStrings::PunktStr(std::int32_t i) const { return hppDotGroups(QLocale().toString(i)); }
QString ToStrings::PunktStr(std::int64_t i) const { return hppDotGroups(QLocale().toString(static_cast<qlonglong>(i))); }
QString ToStrings::PunktStr(double e, int decimals) const
{
    return hppDotGroups(FloatToStrF(e, ffNumber, 17, decimals));
}

QString ToStrings::PunktStrXV7(std::int32_t i, int width) const
{
    return setupsView().XV7Fkt(eXV7FktNurNeuLayout) ? PunktStr(i) : Str(i, width);
}

QString ToStrings::PunktStrXV7(double e, int width, int decimals, QChar Komma) const
{
    return setupsView().XV7Fkt(eXV7FktNurNeuLayout) ? PunktStr(e, decimals) : Str(e, width, decimals, Komma);
}

} // namespace melvok
