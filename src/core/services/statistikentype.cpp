#include "core/services/statistikentype.h"

#include "core/text/hpstrings.h"

#include <algorithm>
#include <cmath>

namespace melvok {

std::uint8_t GlobSprache = 1;

namespace {

const ToStrings& statStrings()
{
    if (oStrings != nullptr)
        return *oStrings;
    static const ToStrings fallback; // for callers before the start-up list ran
    return fallback;
}

// A number as its zero-filled digits at m decimals with room for every
// magnitude a picture can show, and the sign of the rounded value. Texts of
// equal width compare in numeric order.
struct StatRounded {
    bool negative = false;
    QString digits;
};

StatRounded statRound(double v, std::uint8_t m)
{
    QString mask(40, u'@');
    if (m > 0)
        mask += u',' + QString(m, u'@');
    StatRounded r;
    r.digits = statStrings()._Formansi(mask, v);
    const bool zero = std::all_of(r.digits.cbegin(), r.digits.cend(),
                                  [](QChar c) { return c == u'0' || c == u','; });
    r.negative = v < 0 && !zero;
    return r;
}

} // namespace

QString SprachText(const QString& de, const QString& en)
{
    return GlobSprache == 1 ? de : en;
}

QString UebersetzeText(const QString& s)
{
    return s;
}

bool VergleicheFloatMaske(std::uint8_t n, std::uint8_t m, QChar op, double x, double y)
{
    // The picture of n zero-filled integer places shows neither a sign nor
    // a number that is too wide ('*' only), so comparing those texts would
    // call -7 equal to 7 and any two wide numbers equal. The texts here have
    // room for every magnitude and the sign is compared first; for
    // non-negative numbers that fit n places the answer is the same.
    (void)n;
    if (op != u'!' && op != u'=' && op != u'<' && op != u'>')
        return false;
    if (std::isnan(x) || std::isnan(y))
        return op == u'!';
    int cmp = 0;
    const StatRounded a = statRound(x, m);
    const StatRounded b = statRound(y, m);
    if (a.digits.contains(u'*') || b.digits.contains(u'*')) {
        // Beyond every picture: no rounding matters at that size.
        cmp = x < y ? -1 : (x > y ? 1 : 0);
    } else {
        if (a.negative != b.negative) {
            cmp = a.negative ? -1 : 1;
        } else {
            cmp = QString::compare(a.digits, b.digits, Qt::CaseSensitive);
            cmp = cmp < 0 ? -1 : (cmp > 0 ? 1 : 0);
            if (a.negative)
                cmp = -cmp;
        }
    }
    switch (op.unicode()) {
    case u'!': return cmp != 0;
    case u'=': return cmp == 0;
    case u'<': return cmp < 0;
    case u'>': return cmp > 0;
    default: return false;
    }
}

bool IstWinNT()
{
    return true;
}

void ProtokollKategorie(const QString& kategorie, const QString& s)
{
    (void)kategorie;
    (void)s;
}

} // namespace melvok
