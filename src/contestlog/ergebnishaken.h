#pragma once
// What the log window needs of the results library above it. The results
// library installs these at start-up; without them the log window does the
// quiet thing (see each hook).

#include <QString>

#include <cstdint>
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

// The two evaluation charts (F11 and the evaluation buttons). The party chart
// ("Übersicht") counts the QSO table of a contest that began on datumVon (day
// number); the WAG chart ("Auswertung / Contest-Strategie") reads the header
// and opens the log's QSO table itself. Without them the buttons do nothing
// and trace.
using PartyAuswertungHaken = std::function<void(std::int32_t datumVon, TdbContest& qso)>;
void installPartyAuswertung(PartyAuswertungHaken haken);
const PartyAuswertungHaken& partyAuswertung();

using WagAuswertungHaken = std::function<void(TdbContest& kopf, TdbContest& kopfZus)>;
void installWagAuswertung(WagAuswertungHaken haken);
const WagAuswertungHaken& wagAuswertung();

} // namespace melvok
