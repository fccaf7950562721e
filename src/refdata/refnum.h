#pragma once
// Number and text readings shared by the reference tables.
//
// These follow the string object's rules for reading numbers the user typed
// ("." or "," as decimal sign, 0 for anything that is not a number). They are
// kept here, small and allocation-free, because the band and mode look-ups run
// on every keystroke of the log window.

#include <QString>

namespace melvok::refnum {

// The number that s holds: trimmed, optional sign, digits with at most one
// "." or "," as decimal sign. 0 for an empty text or any other character.
double str2Double(const QString& s);

// True when s (trimmed) is an unsigned decimal number: digits with at most
// one "," or "." as decimal sign. d receives the value, 0 when False.
bool vals(const QString& s, double& d);

// Without streng: every character is a digit, a blank, "$", ",", "." or a
// no-break space; with streng: every character is a digit. False for "".
bool istZahl(const QString& s, bool streng);

// The number as the shortest decimal text that reads back the same ("14",
// "1.815"), with "." as decimal sign.
QString floatToStr(double d);

// a and b printed with five decimals give the same text.
bool gleich5(double a, double b);

// Upper case of 'a'..'z' only; every other character unchanged.
QString fastUpper(const QString& s);

} // namespace melvok::refnum
