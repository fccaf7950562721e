// Character tests on the plain ASCII letters and digits that calls, keys,
// prefixes and exchange fields are made of. QChar::isDigit and isUpper also
// take other scripts' digits and letters, which no call holds.
#pragma once

#include <QChar>

namespace melvok::zeichen {

constexpr bool istZiffer(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }
constexpr bool istGross(QChar c) { return c.unicode() >= u'A' && c.unicode() <= u'Z'; }

} // namespace melvok::zeichen
