// Member-number club contests: definitions by category and points.
#include "club_fixture.h"
#include "gepackt.h"

#include "contest/definitions/contestblocks.h"
#include "core/hooks.h"

#include <QFile>

namespace melvok::contesttest {

// Checks club contests whose exchange carries a member number, and does it in two stages. First
// fuelle fills a TContestRec from a contest code and a category or header, and the test reads
// bands, modes, exchange parts and multipliers from it. Then legeLogAn opens a log for one contest
// and category, and punkteVon scores single QSOs against it, so legeLogAn has to run first and
// again for each change of category. The band and listening test needs no log and stays with the
// first stage.
TEST_F(ClubContestTest, QCWAMemberNumbersAndClubStations)
{
    // The last argument is the member number. It has to come back as text in the second sent part,
    // 12345 as "12345".
    const TContestRec r = fuelle(u'k', 0, 12345);
    EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("12345"));
    EXPECT_EQ(elemente(r.MultiSet), (QList<int>{2, 3, 10, 14, 19}));
    // Entries count from 1. The blank fourth entry shows where the list ends, so no further call
    // may count as a multiplier.
    EXPECT_EQ(r.CallMultiErlaubtArray[1].str(), QStringLiteral("DL0QCW"));
    EXPECT_EQ(r.CallMultiErlaubtArray[3].str(), QStringLiteral("DF0QCW"));
    EXPECT_TRUE(r.CallMultiErlaubtArray[4].isEmpty());
    // Number 0 means that none is given: the sent part stays blank instead of becoming "0".
    EXPECT_TRUE(fuelle(u'k', 0, 0).sZweitRSTs.str().isEmpty());

    legeLogAn('k', 1);
    // Digits behind the report decide: 59912345 leaves 12345 and scores 10, 5991234 leaves only
    // 1234 and scores 1. Listed club stations score 10 without such a number, but DL0QCW/P drops
    // to 1 because a call has to match its list entry as a whole.
    const struct {
        const char* call;
        const char* rstr;
        int punkte;
    } faelle[] = {{"DL1AA", "59912345", 10}, {"DL2BB", "5991234", 1},  {"DL3CC", "599123456", 10},
                  {"DL0QCW", "59", 10},     {"DK0QCW", "591", 10},    {"DL0QCW/P", "591", 1},
                  {"DL4DD", "59", 1}};
    for (const auto& f : faelle)
        EXPECT_EQ(punkteVon({QString::fromLatin1(f.call), QString::fromLatin1(f.rstr)}), f.punkte) << f.call;
}

TEST_F(ClubContestTest, NavalCategoriesAndPoints)
{
    TContestKopf k{};
    // The number with its letters is handed over in the header's ODXLoc field and is expected
    // unchanged in the second sent part.
    k.ODXLoc = QStringLiteral("MF456");
    k.Teilnahmeart = 4;
    TContestRec r = fuelle(u'i', k);
    EXPECT_EQ(r.CabrilloOperator.str(), QStringLiteral("MULTI-OP"));
    EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("MF456"));
    EXPECT_EQ(baender(r), QStringLiteral("bcgei"));
    EXPECT_EQ(r.KennwortInRSTrMulti.str(), QStringLiteral("Naval"));
    // Without a filled header only the category works: 5 allows both modes, 2 leaves CW alone and
    // 3 SSB alone.
    r = fuelle(u'i', 5);
    EXPECT_EQ(r.CabrilloOperator.str(), QStringLiteral("SINGLE-OP"));
    EXPECT_EQ(modi(r), QStringLiteral("CW,SSB"));
    r = fuelle(u'i', 2);
    EXPECT_EQ(modi(r), QStringLiteral("CW"));
    EXPECT_EQ(r.CabrilloMode.str(), QStringLiteral("CW"));
    r = fuelle(u'i', 3);
    EXPECT_EQ(modi(r), QStringLiteral("SSB"));

    legeLogAn('i', 1);
    // Letters make the difference: MF123 scores 10, a bare 123 scores 1. NM scores 1 while a
    // single N scores 10, so a test on the first letter alone would be wrong.
    const struct {
        const char* call;
        const char* rstr;
        int punkte;
    } faelle[] = {{"DL1AA", "599MF123", 10}, {"DL2BB", "599123", 1}, {"DL3CC", "599NM", 1},
                  {"DL4DD", "599", 1},       {"DL5EE", "599N", 10}};
    for (const auto& f : faelle)
        EXPECT_EQ(punkteVon({QString::fromLatin1(f.call), QString::fromLatin1(f.rstr)}), f.punkte) << f.rstr;
}

TEST_F(ClubContestTest, IBFDBandsAndListeningByCategory)
{
    // Category 0 fills like category 1. Category 7 lies behind the last one and has to leave the
    // band list blank and listening off.
    const struct {
        int art;
        const char* band;
        bool swl;
    } faelle[] = {{0, "b", false}, {1, "b", false}, {2, "b", true}, {3, "k", false},
                  {4, "l", false}, {5, "k", true},  {6, "l", true}, {7, "", false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.art);
        const TContestRec r = fuelle(u'n', f.art);
        EXPECT_EQ(baender(r), QString::fromLatin1(f.band));
        EXPECT_EQ(r.SWLMode, f.swl);
    }
    // The index of a category name is the category number itself: entry 4 names the category that
    // gets band l above.
    EXPECT_EQ(fuelle(u'n', 4).Kategorien[4].s.str(), QStringLiteral("3. UHF/VHF 70cm"));
}

TEST_F(ClubContestTest, MRRRigFromThePresetFile)
{
    // The path prefix outlives this test, so its old value is kept and put back after the file
    // cases.
    const QString vorher = isamPathPrefix();
    setIsamPathPrefix(view.ordner);
    TContestKopf k{};
    k.Nummer = 17;
    k.ODXLoc = QStringLiteral("123");
    // No preset file: no rig.
    EXPECT_TRUE(fuelle(u'v', k).sDrittRSTs.str().isEmpty());
    const QString datei = MRRStationsdatei(17);
    // The number is right-aligned in six places behind "mrr", so 17 is preceded by four blanks.
    EXPECT_EQ(datei, view.ordner + QStringLiteral("mrr    17.STN"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Only the first line counts, cut to 12 characters: "R-105M " takes seven and "Feldf" five.
    // The Latin-1 byte lies behind the cut.
    f.write("R-105M Feldfunk\xe4ger\r\nzweite Zeile\r\n");
    f.close();
    TContestRec r = fuelle(u'v', k);
    EXPECT_EQ(r.sDrittRSTs.str(), QStringLiteral("R-105M Feldf"));
    EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("123"));
    EXPECT_EQ(baender(r), QStringLiteral("iba"));
    // An empty file sends no rig either.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.close();
    EXPECT_TRUE(fuelle(u'v', k).sDrittRSTs.str().isEmpty());
    setIsamPathPrefix(vorher);

    legeLogAn('v', 1);
    // The mode alone decides here: CW gives 2, FM 5 and SSB 1. The third value, the DOK, is left
    // blank.
    EXPECT_EQ(punkteVon({QStringLiteral("DL1AA"), QStringLiteral("59912"), {}, QStringLiteral("CW")}), 2);
    EXPECT_EQ(punkteVon({QStringLiteral("DL2BB"), QStringLiteral("5912"), {}, QStringLiteral("FM")}), 5);
    EXPECT_EQ(punkteVon({QStringLiteral("DL3CC"), QStringLiteral("5912"), {}, QStringLiteral("SSB")}), 1);
}

TEST_F(ClubContestTest, DSWOwnNumberAndCategories)
{
    TContestRec r = fuelle(u'p', 1);
    // Without an own number nothing is sent in the second part, yet a number is still expected
    // from the other station.
    EXPECT_EQ(wert(r.ZweitRSTs), 0);
    EXPECT_EQ(wert(r.ZweitRSTr), 19);
    TContestKopf k{};
    k.ODXLoc = QStringLiteral("P123");
    k.Teilnahmeart = 3;
    r = fuelle(u'p', k);
    EXPECT_EQ(wert(r.ZweitRSTs), 19);
    EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("P123"));
    EXPECT_EQ(baender(r), QStringLiteral("k"));
    EXPECT_EQ(r.sDrittRSTs.str(), QStringLiteral("JO62QM"));
    EXPECT_EQ(r.RST3caption.str(), QStringLiteral(" Loc"));
    EXPECT_EQ(elemente(r.MultiSet), (QList<int>{5, 19}));
    // Category 4 sets the sent kind to 19 even though no number is given, unlike category 1 above.
    r = fuelle(u'p', 4);
    EXPECT_EQ(wert(r.ZweitRSTs), 19);
    EXPECT_TRUE(r.SWLMode);
    EXPECT_EQ(baender(r), QStringLiteral("bk"));

    legeLogAn('p', 3);
    // In category 3 the last value of the QSO becomes its points, 287 for 287. Category 1 ignores
    // that value and gives 1, which needs a new log.
    EXPECT_EQ(punkteVon({QStringLiteral("DL1AA"), QStringLiteral("59123"), {}, QStringLiteral("SSB"), 287}), 287);
    legeLogAn('p', 1);
    EXPECT_EQ(punkteVon({QStringLiteral("DL1AA"), QStringLiteral("59123"), {}, QStringLiteral("SSB"), 287}), 1);
}

TEST_F(ClubContestTest, DIGCategoriesAndPoints)
{
    TContestRec r = fuelle(u'7', 5);
    EXPECT_EQ(r.CabrilloName.str(), QString::fromUtf8("FRÜHJAHRS-CONTEST"));
    EXPECT_EQ(baender(r), QStringLiteral("b"));
    // The expected name is taken from the band table, so the check follows that table instead of a
    // fixed text.
    EXPECT_EQ(r.CabrilloBand.str(), oBaender->Code2CabName(QChar(u'b'), false));
    EXPECT_EQ(fuelle(u'7', 6).CabrilloName.str(), QStringLiteral("GEBURTSTAGS-CONTEST"));
    r = fuelle(u'7', 4);
    EXPECT_EQ(baender(r), QStringLiteral("l"));
    EXPECT_EQ(elemente(r.MultiSet), QList<int>{16});
    EXPECT_EQ(elemente(r.Drucken), (QList<int>{1, 2, 5, 6, 9, 13}));
    EXPECT_EQ(r.RST3caption.str(), QStringLiteral("LOC"));
    r = fuelle(u'7', 0, 4711);
    EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("4711"));
    EXPECT_EQ(baender(r), QStringLiteral("bcegi"));
    EXPECT_EQ(elemente(r.MultiSet), (QList<int>{2, 3, 14, 16}));
    EXPECT_EQ(r.MultiProAbweichendMulti4, 1);
    EXPECT_EQ(r.Kategorien[4].s.str(), QStringLiteral("UHF Sendeamateure "));

    legeLogAn('7', 1);
    // The count of digits matters, not their value: 00 and 12 score 10, a single 0 scores 1. A
    // missing number and NM score 1 as well.
    const struct {
        const char* call;
        const char* rstr;
        int punkte;
    } faelle[] = {{"DL1AA", "5990", 1},   {"DL2BB", "5991234", 10}, {"DL3CC", "599", 1}, {"DL4DD", "599NM", 1},
                  {"DL5EE", "59900", 10}, {"DL6FF", "59912", 10}};
    for (const auto& f : faelle)
        EXPECT_EQ(punkteVon({QString::fromLatin1(f.call), QString::fromLatin1(f.rstr)}), f.punkte) << f.rstr;
    legeLogAn('7', 3);
    EXPECT_EQ(punkteVon({QStringLiteral("DL1AA"), QStringLiteral("591234"), {}, QStringLiteral("SSB"), 123}), 123);
    // Category 3 has no minimum: a QSO without the last value scores 0, not 1.
    EXPECT_EQ(punkteVon({QStringLiteral("DL2BB"), QStringLiteral("591234")}), 0);
}

} // namespace melvok::contesttest
