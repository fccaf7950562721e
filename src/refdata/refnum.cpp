/*
 * Forwards number and text conversions to the global string object, testing the pointer on each
 * call.
 */
#include "refdata/refnum.h"

#include "core/services/statistikentype.h"
#include "core/text/hpstrings.h"

namespace melvok::refnum {

double str2Double(const QString& s)
{
    return oStrings ? oStrings->Str2Double(s) : 0.0;
}

bool vals(const QString& s, double& d)
{
    // Set first, so d is defined even when the object is missing.
    d = 0;
    return oStrings && oStrings->vals(s, d);
}

bool istZahl(const QString& s, bool streng)
{
    return oStrings && oStrings->IstZahl(s, streng);
}

QString floatToStr(double d)
{
    // The fallback keeps six significant digits: 1234567.0 becomes "1.23457e+06".
    return oStrings ? oStrings->FloatToStr(d) : QString::number(d);
}

QString fastUpper(const QString& s)
{
    return oStrings ? oStrings->FastUpperCase(s) : s;
}

bool gleich5(double a, double b)
{
    // Exactly equal values skip the masked comparison.
    return a == b || VergleicheFloatMaske(5, 5, QLatin1Char('='), a, b);
}

} // namespace melvok::refnum
