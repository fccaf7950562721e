#pragma once
// What the log window needs of the results library above it. The results
// library installs these at start-up; without them the log window does the
// quiet thing (see each hook).

#include <QString>

#include <functional>

namespace melvok {

class TdbContest;
struct TContestRec;

// The ADIF record line of the current QSO of qso (the results object's
// Liste_GetZeile_ADIF): vollrst chooses the split form of the report fields.
// Without it the log window writes no protocol line (and traces that once).
using AdifZeileHaken = std::function<QString(bool vollrst, const TContestRec& rec, TdbContest& kopf, TdbContest& qso)>;
void installAdifZeile(AdifZeileHaken haken);
const AdifZeileHaken& adifZeile();

} // namespace melvok
