// The statistic kinds: the kind a set stands for and its code character,
// the period names, the caches, and the object's place in the start-up list.
#include "core/globals.h"
#include "statistics/statistics_globals.h"
#include "statistics/statistiken.h"

#include <gtest/gtest.h>

namespace melvok {
namespace {

// Checks how a set of statistic kinds is reduced to one kind and one code character, how period
// names and their indexes map onto each other, which caches the two clearing calls free, and when
// the global object exists. The first three tests each build their own ToStatistiken on the stack.
// The last one goes through the start-up list instead and has to clear its slot again afterwards.
TEST(Statistiken, KindAndCharacterOfASet)
{
    const ToStatistiken st;
    struct Fall {
        const char* name;
        enumsetStatTyp menge;
        enumStatTyp art;
        char16_t zeichen;
    };
    // Each row pins one step of the precedence. {stWAE, stLog3, stCont}, for instance, has to give
    // stCont and 'C', so the continents win over both others. Where no tested kind is in the set,
    // the result falls back to stDXCC and 'X'.
    const Fall faelle[] = {
        {"empty set", {}, stDXCC, u'X'},
        {"only the long list", {stListLang}, stDXCC, u'X'},
        {"overview, Europe and none are never tested", {stUebersicht, stEuropa, stNone, stListKurz}, stDXCC, u'X'},
        {"list 10 before calls", {stCall, stLog10}, stLog10, u'1'},
        {"states before counties", {stCounty, stState}, stState, u'S'},
        {"calls alone", {stCall}, stCall, u'2'},
        {"DOK before six-character locators", {stLoc6, stDOK, stCall}, stDOK, u'O'},
        {"list 3 before WAE, after continents", {stWAE, stLog3, stCont}, stCont, u'C'},
        {"unused bits 30 and 31 are dropped", enumsetStatTyp::ausBits(0xC0000000u), stDXCC, u'X'},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(st.GetStatTypFromSet(f.menge), f.art) << f.name;
        EXPECT_EQ(st.GetStatChar(f.menge), QChar(f.zeichen)) << f.name;
    }
    // A bare kind is not resolved like a set: stUebersicht alone gives the null character, while
    // the table's set containing it gives 'X'.
    EXPECT_EQ(st.GetStatChar(stUebersicht).unicode(), 0);
    EXPECT_EQ(st.GetStatChar(stNone).unicode(), 0);
    EXPECT_EQ(st.GetStatChar(stLog7), QChar(u'7'));
    EXPECT_TRUE(st.GetStatString(enumsetStatTyp{stDXCC}, 1).isEmpty());
}

TEST(Statistiken, PeriodNamesBothWays)
{
    const ToStatistiken st;
    EXPECT_EQ(st.Zeitraum2i(QStringLiteral("stunden")), 5); // case matters
    EXPECT_EQ(st.Zeitraum2i(QStringLiteral("Stunden")), 0);
    EXPECT_EQ(st.Zeitraum2i(QStringLiteral("Wochentage")), 1);
    EXPECT_EQ(st.Zeitraum2i(QStringLiteral("Tage")), 1);
    EXPECT_EQ(st.Zeitraum2i(QStringLiteral("Tage ")), 5); // the whole text
    EXPECT_EQ(st.Zeitraum2i(QString()), 5);
    EXPECT_EQ(st.i2Zeitraum(1, false), QStringLiteral("Tage"));
    EXPECT_EQ(st.i2Zeitraum(1, true), QStringLiteral("Wochentage"));
    for (const bool zr : {false, true}) {
        EXPECT_EQ(st.i2Zeitraum(-1, zr), QStringLiteral("Jahre"));
        EXPECT_EQ(st.i2Zeitraum(6, zr), QStringLiteral("Jahre"));
        // Text that is not recognised also gives 5, so the round trip at i = 5 alone would not
        // prove that "Jahre" is known.
        for (int i = 0; i <= 5; ++i)
            EXPECT_EQ(st.Zeitraum2i(st.i2Zeitraum(i, zr)), i) << i << " " << zr;
    }
}

TEST(Statistiken, CachesAreFreedAndTheirDaysCleared)
{
    ToStatistiken st;
    // Non-zero start values, so that the reset to 0 can be seen.
    st.Datumalt_wkd = 150000;
    st.Datumalt_conf = 150001;
    st.altprojectnr = 4;
    st.LoescheKummulativ(); // no lists: only the day numbers change
    EXPECT_EQ(st.Datumalt_wkd, 0);
    EXPECT_EQ(st.Datumalt_conf, 0);
    EXPECT_EQ(st.altprojectnr, 4);
    st.ResetReportStat();
    EXPECT_FALSE(st.tsergebnisreportstat);

    st.tsaltwert_conf = std::make_unique<QStringList>(QStringList{QStringLiteral("DL")});
    st.tsaltwert_wkd = std::make_unique<QStringList>(QStringList{QStringLiteral("F")});
    st.tsergebnisreportstat = std::make_unique<QStringList>(QStringList{QStringLiteral("Zeile")});
    st.LoescheKummulativ();
    EXPECT_FALSE(st.tsaltwert_conf);
    EXPECT_FALSE(st.tsaltwert_wkd);
    EXPECT_TRUE(st.tsergebnisreportstat); // only ResetReportStat frees the report lines
    st.ResetReportStat();
    EXPECT_FALSE(st.tsergebnisreportstat);
}

TEST(Statistiken, TheObjectLivesInItsStartUpSlot)
{
    installStatisticsGlobals();
    {
        GlobalsScope scope;
        ASSERT_NE(oStatistiken, nullptr);
        const auto& reihe = lastCreationOrder();
        EXPECT_NE(std::find(reihe.begin(), reihe.end(), GlobalId::Statistik), reihe.end());
        EXPECT_EQ(oStatistiken->GetStatTypFromSet({}), stDXCC);
    }
    // The object goes with the scope, and the global pointer is null again.
    EXPECT_EQ(oStatistiken, nullptr);
    // Keeps the registration from reaching tests that run later in the same process.
    setGlobalSlot(GlobalId::Statistik, nullptr, nullptr);
}

} // namespace
} // namespace melvok
