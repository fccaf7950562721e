#include "contest/rules/ansatzpunkte.h"

namespace melvok {

std::int64_t beanspruchterScore(const TContestRec& rec, std::int64_t punkte, std::int64_t multis,
                                const TContestKopfZus* zus)
{
    if (rec.MultiSet.isEmpty() || rec.nMultiMal)
        return punkte;
    if (rec.MultiSindPunkte)
        return multis;
    if (rec.MultiMalPunkteProBand) {
        std::int64_t summe = 0;
        if (zus)
            for (int i = 0; i < 100; ++i)
                summe += beanspruchtePunkte(zus->datzusPunkte[i], zus->datzusMulti[i], true);
        return summe;
    }
    return beanspruchtePunkte(punkte, multis, true);
}

} // namespace melvok
