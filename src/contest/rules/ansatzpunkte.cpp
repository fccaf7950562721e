/*
 * Turns a log's stored or live counters into its totals and claimed score. Both logBandZahlen
 * overloads bring their source into one layout, indexed by position in the contest's band list.
 * logSumme then drops positions that do not count, adds up the rest and picks the score by the
 * contest's switches. beanspruchterScore applies the same order of switches to totals that are
 * already summed, so the two chains must change together.
 */
#include "contest/rules/ansatzpunkte.h"

#include "contest/tables/contestrec.h"

namespace melvok {

namespace {

bool logBandGueltig(char16_t b) { return b >= u'a' && b <= u'z'; }

std::int64_t summeProBand(const TLogBandZahlen& z)
{
    // The one-multiplier minimum applies to each band separately: 10 points with 2 multipliers and
    // 5 points with none give 20 + 5 = 25.
    std::int64_t s = 0;
    for (std::size_t i = 0; i < 100; ++i)
        s += beanspruchtePunkte(z.punkte[i], z.multis[i], true);
    return s;
}

} // namespace

std::int64_t beanspruchterScore(const TContestRec& rec, std::int64_t punkte, std::int64_t multis,
                                const TContestKopfZus* zus)
{
    if (rec.MultiSet.isEmpty() || rec.nMultiMal)
        return punkte;
    if (rec.MultiSindPunkte)
        return multis;
    if (rec.MultiMalPunkteProBand) {
        // Without a supplement the counters stay zero, and so does the score.
        TLogBandZahlen z;
        if (zus)
            for (std::size_t i = 0; i < 100; ++i) {
                z.punkte[i] = zus->datzusPunkte[i];
                z.multis[i] = zus->datzusMulti[i];
            }
        return summeProBand(z);
    }
    return beanspruchtePunkte(punkte, multis, true);
}

int logBandPosition(const TContestRec& rec, char16_t b)
{
    // Unused list entries are 0, so without this test code 0 would match the first of them.
    if (!logBandGueltig(b))
        return 0;
    for (int i = 1; i <= 100; ++i)
        if (rec.BandArray[i] == b)
            return i;
    return 0;
}

TLogSumme logSumme(const TContestRec& rec, char typ, const TLogBandZahlen& z)
{
    // Only the positions of bands the log scores on; a position counts once
    // even where the list names its band twice.
    TLogBandZahlen gilt;
    for (int i = 1; i <= 100; ++i) {
        const char16_t b = rec.BandArray[i];
        // The lookup returns the first match: a band listed at 2 and 5 counts at 2 and is skipped
        // at 5.
        if (logBandPosition(rec, b) != i)
            continue;
        const std::size_t k = std::size_t(i - 1);
        gilt.qso[k] = z.qso[k];
        gilt.punkte[k] = z.punkte[k];
        gilt.multis[k] = z.multis[k];
    }
    // Multipliers counted once per log stand on position 1 whatever its band.
    if (rec.MultiPro == 1)
        gilt.multis[0] = z.multis[0];

    TLogSumme s;
    for (std::size_t k = 0; k < 100; ++k) {
        s.qso += gilt.qso[k];
        s.punkte += gilt.punkte[k];
        s.multis += gilt.multis[k];
    }
    if (rec.MultiPro == 1)
        s.multis = gilt.multis[0];
    // Runs after the once-per-log case and replaces its sum. Multipliers 5, 4, 3, 2, 1 give 20 +
    // 12 + 6 + 4 + 2 = 44.
    if (typ == '\x03')
        s.multis = 4 * gilt.multis[0] + 3 * gilt.multis[1] + 2 * (gilt.multis[2] + gilt.multis[3] + gilt.multis[4]);

    const bool ohneMultis = rec.MultiSet.isEmpty();
    if (ohneMultis || rec.nMultiMal)
        s.score = s.punkte;
    else if (rec.MultiSindPunkte)
        s.score = s.multis;
    else if (rec.MultiMalPunkteProBand)
        s.score = summeProBand(gilt);
    else
        s.score = beanspruchtePunkte(s.punkte, s.multis, true);
    // Shows the multiplier the score already used: 12 points with no multiplier score 12 and show
    // 1.
    if (!ohneMultis && !rec.nMultiMal && !rec.MultiSindPunkte && !rec.MultiMalPunkteProBand)
        s.multis = beanspruchteMultis(s.punkte, s.multis, true);
    return s;
}

TLogBandZahlen logBandZahlen(const TContestKopf& kopf, const TContestKopfZus& zus)
{
    TLogBandZahlen z;
    if (kopf.NutzeZus) {
        for (std::size_t k = 0; k < 100; ++k) {
            z.qso[k] = zus.datzusQSO[k];
            z.punkte[k] = zus.datzusPunkte[k];
            z.multis[k] = zus.datzusMulti[k];
        }
        return z;
    }
    // The first array holds QSOs in elements 0 to 4 and multipliers in 5 to 9.
    for (std::size_t k = 0; k < 5; ++k) {
        z.qso[k] = kopf.wagKopf1[k];
        z.multis[k] = kopf.wagKopf1[k + 5];
        z.punkte[k] = kopf.wagKopf2[k];
    }
    z.qso[5] = kopf.wagKopf1_6_1;
    z.multis[5] = kopf.wagKopf1_6_2;
    z.punkte[5] = kopf.wagKopf2_6;
    z.qso[6] = kopf.wagKopf1_7_1;
    z.multis[6] = kopf.wagKopf1_7_2;
    z.punkte[6] = kopf.wagKopf2_7;
    return z;
}

TLogBandZahlen logBandZahlen(const TContestRec& rec, const TArrLongint255& qso, const TArrLongint255& punkte,
                             const TArrLongint255& multis)
{
    TLogBandZahlen z;
    for (int i = 1; i <= 100; ++i) {
        const char16_t b = rec.BandArray[i];
        // The counter arrays accept only indexes 1 to 255.
        if (b == 0 || b > 255)
            continue;
        const std::size_t k = std::size_t(i - 1);
        z.qso[k] = qso[int(b)];
        z.punkte[k] = punkte[int(b)];
        if (rec.MultiPro != 1)
            z.multis[k] = multis[int(b)];
    }
    if (rec.MultiPro == 1)
        z.multis[0] = multis[1];
    return z;
}

} // namespace melvok
