// Character tests on the plain ASCII letters and digits that calls, keys,
// prefixes and exchange fields are made of. QChar::isDigit and isUpper also
// take other scripts' digits and letters, which no call holds.
#pragma once

#include <QChar>
#include <QStringView>

namespace melvok::zeichen {

constexpr bool istZiffer(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }
constexpr bool istGross(QChar c) { return c.unicode() >= u'A' && c.unicode() <= u'Z'; }

// A text of ASCII digits only. An empty text is not a number: callers that
// accept an empty field say so themselves.
inline bool nurZiffern(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (!istZiffer(c))
            return false;
    return true;
}

} // namespace melvok::zeichen
