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

// The figures of a log: only the positions of the bands the log scores on
// count, whichever counters they come from (the window's by band code, the
// header's seven positions, the supplement's hundred).
TEST(AnspruchsRegel, LogFiguresCountOnlyTheBandsOfTheList)
{
    TContestRec rec;
    std::memset(static_cast<void*>(&rec), 0, sizeof rec);
    rec.MultiSet.include(2);
    rec.BandArray[1] = u'b';
    rec.BandArray[2] = u'c';
    EXPECT_EQ(logBandPosition(rec, u'b'), 1);
    EXPECT_EQ(logBandPosition(rec, u'c'), 2);
    EXPECT_EQ(logBandPosition(rec, u'e'), 0);
    EXPECT_EQ(logBandPosition(rec, 0), 0);

    // The window's counters: 80 m and 40 m of the list, 20 m not.
    TArrLongint255 qso{}, punkte{}, multis{};
    qso[int('b')] = 5;
    punkte[int('b')] = 5;
    multis[int('b')] = 3;
    qso[int('c')] = 2;
    punkte[int('c')] = 4;
    multis[int('c')] = 1;
    qso[int('e')] = 7;
    punkte[int('e')] = 70;
    multis[int('e')] = 9;
    EXPECT_EQ(logSumme(rec, 'U', logBandZahlen(rec, qso, punkte, multis)), (TLogSumme{7, 9, 4, 36}));

    // The same figures stored: a stray count on a position without a band
    // (as an older version may have left) counts nothing either.
    TContestKopfZus zus{};
    TContestKopf kopf{};
    kopf.NutzeZus = 255;
    zus.datzusQSO[0] = 5;
    zus.datzusPunkte[0] = 5;
    zus.datzusMulti[0] = 3;
    zus.datzusQSO[1] = 2;
    zus.datzusPunkte[1] = 4;
    zus.datzusMulti[1] = 1;
    zus.datzusQSO[2] = 7;
    zus.datzusPunkte[2] = 70;
    EXPECT_EQ(logSumme(rec, 'U', logBandZahlen(kopf, zus)), (TLogSumme{7, 9, 4, 36}));
    kopf.NutzeZus = 0;
    kopf.wagKopf1[0] = 5;
    kopf.wagKopf1[5] = 3;
    kopf.wagKopf2[0] = 5;
    kopf.wagKopf1[1] = 2;
    kopf.wagKopf1[6] = 1;
    kopf.wagKopf2[1] = 4;
    kopf.wagKopf1_6_1 = 7;
    kopf.wagKopf2_6 = 70;
    EXPECT_EQ(logSumme(rec, 'U', logBandZahlen(kopf, zus)), (TLogSumme{7, 9, 4, 36}));

    // Multipliers once per log stand in slot 1 of the window and on
    // position 1 of the header.
    rec.MultiPro = 1;
    multis[1] = 6;
    EXPECT_EQ(logSumme(rec, 'U', logBandZahlen(rec, qso, punkte, multis)), (TLogSumme{7, 9, 6, 54}));

    // The WAEDC weighs its first five bands' multipliers 4, 3, 2, 2, 2.
    rec.MultiPro = 0;
    EXPECT_EQ(logSumme(rec, '\x03', logBandZahlen(rec, qso, punkte, multis)), (TLogSumme{7, 9, 15, 135}));

    // Points without a multiplier claim one; multipliers per band multiply
    // each band's points.
    multis = {};
    EXPECT_EQ(logSumme(rec, 'U', logBandZahlen(rec, qso, punkte, multis)), (TLogSumme{7, 9, 1, 9}));
    multis[int('b')] = 3;
    multis[int('c')] = 2;
    rec.MultiMalPunkteProBand = true;
    EXPECT_EQ(logSumme(rec, 'U', logBandZahlen(rec, qso, punkte, multis)), (TLogSumme{7, 9, 5, 23}));
}

} // namespace melvok
