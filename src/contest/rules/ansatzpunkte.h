#pragma once
// The figures of a contest log: the one rule that the score panel, the
// set-up window's summary figures, the cover sheet, the export headers and a
// whole-log recount share, so a log never claims two different scores.

#include "contest/definitions/contesttype.h"
#include "contest/tables/contestrec.h"

#include <array>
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

// The claimed score of a log with these totals under the contest's scoring
// switches: no multipliers or multipliers not multiplied (nMultiMal) claim
// the points; multipliers that are the points claim the multipliers;
// multipliers per band multiply each band's points by that band's
// multipliers (supplement positions 1 to 100); otherwise points times
// multipliers, both by beanspruchtePunkte. zus may be nullptr when the
// contest does not multiply per band.
std::int64_t beanspruchterScore(const TContestRec& rec, std::int64_t punkte, std::int64_t multis,
                                const TContestKopfZus* zus);

// --- The figures of a log -----------------------------------------------------------
//
// A log scores on the bands of its contest's band list (BandArray, which the
// log's category narrows to the category's bands). A QSO on any other band
// (stored by an older version, or by an import that let it through) stays in
// the log, its lists and its exports, but adds nothing to any figure: no QSO,
// no point and no multiplier. Every place that shows or writes a log's
// figures sums them from the counters of the list's positions through
// logSumme, whatever those counters come from (the log window's live
// counters, the header or supplement a recount stored, or a recount).

// The position (1 to 100) of band code b in the contest's band list; 0 when
// the log does not score on that band.
int logBandPosition(const TContestRec& rec, char16_t b);

// The counters of the positions of the band list (index 0 is position 1).
// With multipliers counted once per log (MultiPro 1) position 1 holds them.
struct TLogBandZahlen {
    std::array<std::int64_t, 100> qso{};
    std::array<std::int64_t, 100> punkte{};
    std::array<std::int64_t, 100> multis{};
};

// The totals of a log. multis is the figure a summary shows: the claimed
// multipliers of beanspruchteMultis where the score is points times
// multipliers, else the multipliers as counted (weighed by band for the
// WAEDC); score is the claimed score of beanspruchterScore.
struct TLogSumme {
    std::int64_t qso = 0;
    std::int64_t punkte = 0;
    std::int64_t multis = 0;
    std::int64_t score = 0;
    friend bool operator==(const TLogSumme&, const TLogSumme&) = default;
};

// The one rule: the positions of bands the log scores on, summed. typ is the
// contest's type code (the WAEDC, 3, weighs its first five bands' multipliers
// 4, 3, 2, 2, 2).
TLogSumme logSumme(const TContestRec& rec, char typ, const TLogBandZahlen& z);

// The counters a recount stored: the header's seven positions or, when the
// log uses the supplement, its hundred.
TLogBandZahlen logBandZahlen(const TContestKopf& kopf, const TContestKopfZus& zus);

// The counters the log window keeps by band code (1 to 255; multipliers
// counted once per log in slot 1), put on the positions of the band list.
TLogBandZahlen logBandZahlen(const TContestRec& rec, const TArrLongint255& qso, const TArrLongint255& punkte,
                             const TArrLongint255& multis);

} // namespace melvok
