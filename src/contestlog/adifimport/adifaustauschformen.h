#pragma once
// The shapes by which the ADIF import's exchange split (adifaustausch.cpp)
// tells the values of a file apart, and how two of them compare: a part of
// the split, included by adifaustausch.cpp alone. Its functions keep the
// internal linkage they would have there, so that the compiler inlines them
// into the split's search as it would its own.
#include "refdata/locator.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <algorithm>

namespace melvok::austauschformen {
namespace {

inline bool hatBuchstabe(QStringView t)
{
    return std::any_of(t.begin(), t.end(), [](QChar c) { return c.isLetter(); });
}

inline bool hatZiffer(QStringView t)
{
    return std::any_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

inline bool istZahl(QStringView t)
{
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

inline bool nurBuchstaben(QStringView t)
{
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isLetter(); });
}

inline bool nurBuchstabenUndZiffern(QStringView t)
{
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// Letters and digits with a letter among them, at most bis characters.
inline bool istKennung(QStringView t, qsizetype bis)
{
    return t.size() <= bis && hatBuchstabe(t) && nurBuchstabenUndZiffern(t);
}

// Letters, with the hyphen, dot and apostrophe names are written with.
inline bool istName(QStringView t)
{
    return hatBuchstabe(t) && std::all_of(t.begin(), t.end(), [](QChar c) {
               return c.isLetter() || c == u'-' || c == u'.' || c == u'\'';
           });
}

inline bool istLocator(const QString& t) { return t.size() >= 4 && t.size() <= 8 && ToLocator::CheckLocPrim(t); }

// A report as contest stations give it: readability 5, then the strength
// and tone, each a digit 1 to 9 or the cut "N" ("599", "59", "5NN").
inline bool istRapport(QStringView t)
{
    if (t.size() < 2 || t.size() > 3 || t[0] != u'5')
        return false;
    return std::all_of(t.begin() + 1, t.end(), [](QChar c) { return (c >= u'1' && c <= u'9') || c == u'N'; });
}

// What a value is compared by: without blanks ("H 86" is "H86"), a number
// without its leading zeros; and whether it is a locator (of which two of
// one square say the same).
struct TVergleich { QString schluessel; bool locator = false; };

inline TVergleich vergleichVon(const QString& v)
{
    TVergleich c{v, istLocator(v)};
    if (istZahl(v)) {
        qsizetype nullen = 0;
        while (nullen + 1 < v.size() && v[nullen] == u'0')
            ++nullen;
        c.schluessel = v.mid(nullen);
    } else if (v.contains(u' ')) {
        c.schluessel.remove(u' ');
    }
    return c;
}

// Two values of the file that say the same.
inline bool gleich(const TVergleich& a, const TVergleich& b)
{
    if (a.schluessel.isEmpty() || b.schluessel.isEmpty())
        return false;
    if (a.schluessel == b.schluessel)
        return true;
    return a.locator && b.locator && (a.schluessel.startsWith(b.schluessel) || b.schluessel.startsWith(a.schluessel));
}

inline bool gleich(const QString& a, const QString& b) { return gleich(vergleichVon(a), vergleichVon(b)); }

} // namespace
} // namespace melvok::austauschformen
