#pragma once
// The band by time slot: the contest's ten dated time slots, each tying
// up to ten bands to a stretch of UTC time.

#include "contest/definitions/contesttype.h"

#include <cstdint>

namespace melvok {

// Whether the slot is active at UTC day heuteUTC and second jetztUTC: from
// zeitvon up to but not including zeitbis on Datumvon; a slot whose
// Datumvon differs from a non-empty Datumbis counts whatever the time. A
// time or date that does not read counts as not active.
bool zeitfensterAktiv(const TBandBisZeit& slot, std::int32_t heuteUTC, std::int32_t jetztUTC);

// The band the first active slot asks for: aktBand when the slot holds it,
// else the slot's first band. gefunden is False (and the answer 0) when no
// slot is active.
char bandNachZeitfenster(const TContestRec& rec, char aktBand, std::int32_t heuteUTC, std::int32_t jetztUTC,
                         bool& gefunden);

} // namespace melvok
