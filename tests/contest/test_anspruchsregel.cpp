// The one claimed-score rule that the log window's score panel, the set-up
// window's figures and the results share.
#include "contest/rules/ansatzpunkte.h"

#include <cstring>
#include <gtest/gtest.h>

namespace melvok {

TEST(AnspruchsRegel, ScoreByTheContestsSwitches)
{
    TContestRec rec;
    std::memset(static_cast<void*>(&rec), 0, sizeof rec);
    TContestKopfZus zus{};
    zus.datzusPunkte[0] = 10;
    zus.datzusMulti[0] = 3;
    zus.datzusPunkte[1] = 7; // no multiplier on this band: its points count once
    struct Fall {
        const char* name;
        bool mitMultis, nMultiMal, multiSindPunkte, proBand;
        std::int64_t punkte, multis, score;
    };
    const Fall faelle[] = {
        {"no multipliers in the set", false, false, false, false, 10, 0, 10},
        {"points without a multiplier count one", true, false, false, false, 10, 0, 10},
        {"product", true, false, false, false, 14, 5, 70},
        {"nothing worked", true, false, false, false, 0, 0, 0},
        {"multipliers not multiplied", true, true, false, false, 14, 5, 14},
        {"multipliers are the points", true, false, true, false, 7, 20, 20},
        {"per band", true, false, false, true, 17, 3, 37},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        rec.MultiSet.clear();
        if (f.mitMultis)
            rec.MultiSet.include(2);
        rec.nMultiMal = f.nMultiMal;
        rec.MultiSindPunkte = f.multiSindPunkte;
        rec.MultiMalPunkteProBand = f.proBand;
        EXPECT_EQ(beanspruchterScore(rec, f.punkte, f.multis, &zus), f.score);
    }
    EXPECT_EQ(beanspruchteMultis(10, 0, true), 1);
    EXPECT_EQ(beanspruchteMultis(0, 0, true), 0);
    EXPECT_EQ(beanspruchteMultis(10, 0, false), 0);
}

} // namespace melvok
