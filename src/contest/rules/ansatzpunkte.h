#pragma once
// The claimed score of a contest log: the one rule that the score panel, the
// set-up window's summary figures, the cover sheet and the export headers
// share, so a log never claims two different scores.

#include <cstdint>

namespace melvok {

// The multipliers a score counts with: in a contest that has multipliers, a
// log with points but no multiplier worked counts one multiplier (its points
// are not thrown away); without multipliers in the set the value is unused.
constexpr std::int64_t beanspruchteMultis(std::int64_t punkte, std::int64_t multis, bool mitMultis)
{
    return mitMultis && multis == 0 && punkte > 0 ? 1 : multis;
}

// Points times multipliers (by the rule above) in a contest with
// multipliers, the points alone in one without.
constexpr std::int64_t beanspruchtePunkte(std::int64_t punkte, std::int64_t multis, bool mitMultis)
{
    return mitMultis ? punkte * beanspruchteMultis(punkte, multis, true) : punkte;
}

} // namespace melvok

#include "contest/definitions/contesttype.h"
#include "contest/tables/contestrec.h"

namespace melvok {

// The claimed score of a log with these totals under the contest's scoring
// switches: no multipliers or multipliers not multiplied (nMultiMal) claim
// the points; multipliers that are the points claim the multipliers;
// multipliers per band multiply each band's points by that band's
// multipliers (supplement positions 1 to 100); otherwise points times
// multipliers, both by beanspruchtePunkte. zus may be nullptr when the
// contest does not multiply per band.
std::int64_t beanspruchterScore(const TContestRec& rec, std::int64_t punkte, std::int64_t multis,
                                const TContestKopfZus* zus);

} // namespace melvok
