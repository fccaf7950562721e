#pragma once
// The string object's number and text readings as the reference tables use
// them, in one place. They need the global string object (oStrings); while
// it does not exist they answer "no number" and leave texts unchanged.

#include <QString>

namespace melvok::refnum {

// ToStrings.Str2Double: the number s holds ("." or "," as decimal sign), 0
// for anything else.
double str2Double(const QString& s);
// ToStrings.vals: s is an unsigned decimal number; d its value (0 when not).
bool vals(const QString& s, double& d);
// ToStrings.IstZahl.
bool istZahl(const QString& s, bool streng);
// ToStrings.FloatToStr.
QString floatToStr(double d);
// ToStrings.FastUpperCase: 'a'..'z' upper-cased, every other character kept.
QString fastUpper(const QString& s);
// a and b equal when printed with five integer digits and five decimals.
bool gleich5(double a, double b);

} // namespace melvok::refnum
