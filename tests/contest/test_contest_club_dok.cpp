// DOK club contests and YL contests and QSO parties: definitions and points.
#include "club_fixture.h"
#include "gepackt.h"

#include "contest/definitions/contestblocks.h"

namespace melvok::contesttest {

// --- DOK clubs ---------------------------------------------------------------------

TEST_F(ClubContestTest, VFDBPointsInRuleOrder)
{
    legeLogAn('Y', 1, QStringLiteral("Z21"));
    // The first matching rule decides: the first station list gives 10, the second 5, then the own
    // DOK 0, then a DOK of district Z or a special DOK 5, and the rest 1. DL0VFB therefore gets 5
    // despite the own DOK Z21. The form counts too: Z2A is no district DOK, and lower-case vfdb is
    // no special one.
    const struct {
        const char* call;
        const char* dok;
        int punkte;
    } faelle[] = {
        {"DL0VFD", "Z21", 10},  // first list wins over the own DOK
        {"DK0FD", "", 10},      // last entry of the first list
        {"DL0VFB", "Z21", 5},   // second list
        {"DL1AA", "Z21", 0},    // own DOK
        {"DL2BB", "Z22", 5},    // district Z
        {"DL3CC", "Z2A", 1},
        {"DL4DD", "VFDB75", 5}, // special DOK
        {"DL5EE", "30Z91", 5},
        {"DL6FF", "vfdb", 1},
        {"DL7GG", "", 1},
        {"DL8HH", "A01", 1},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(punkteVon({QString::fromLatin1(f.call), QStringLiteral("59"), QString::fromLatin1(f.dok)}), f.punkte)
            << f.call << " " << f.dok;
}

TEST_F(ClubContestTest, VFDBDefinitions)
{
    for (int art = 0; art <= 6; ++art) {
        SCOPED_TRACE(art);
        const TContestRec r = fuelle(u'Y', art, 0);
        // Categories 3 and 4 add multiplier element 5 and send a four-character locator; the
        // others have element 4 alone and no third part.
        const bool ukw = art == 3 || art == 4;
        EXPECT_EQ(elemente(r.MultiSet), ukw ? (QList<int>{4, 5}) : QList<int>{4});
        EXPECT_EQ(r.sDrittRSTs.str(), ukw ? QStringLiteral("JO62") : QString());
        EXPECT_FALSE(r.SWLMode);
        EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("NM"));
    }
    // The kind of participant, not the category, makes a listening log.
    EXPECT_TRUE(fuelle(u'Y', 3, 2).SWLMode);
    EXPECT_FALSE(fuelle(u'Y', 3, 1).SWLMode);
    const TContestRec r = fuelle(u'Y', 6);
    EXPECT_EQ(baender(r), QStringLiteral("c"));
    EXPECT_EQ(modi(r), QStringLiteral("CW"));
    EXPECT_EQ(r.DOKMultiErlaubtArray[1].str(), QStringLiteral("VFDB"));
    // The list ends at entry 21; an empty text marks the places after it as unused.
    EXPECT_EQ(r.DOKMultiErlaubtArray[21].str(), QStringLiteral("30Z91"));
    EXPECT_TRUE(r.DOKMultiErlaubtArray[22].isEmpty());
    EXPECT_EQ(r.DistriktPunkteArray[1], u'Z');

    const TContestRec o = fuelle(u'o', 3);
    EXPECT_EQ(baender(o), QStringLiteral("klmnopq"));
    EXPECT_TRUE(o.SWLMode);
    EXPECT_EQ(o.Callbegrenzung, CallSpecial);
    EXPECT_EQ(o.DistriktMultiErlaubtArray[9], u'I');
    EXPECT_EQ(o.DistriktMultiErlaubtArray[10], u'K');
    EXPECT_EQ(o.DistriktMultiErlaubtArray[25], u'Z');
    EXPECT_EQ(o.DistriktMultiErlaubtArray[26], 0);
    EXPECT_EQ(o.Kategorien[2].s.str(), QStringLiteral("KW \"Lizensierte\""));
    EXPECT_EQ(baender(fuelle(u'o', 2)), QStringLiteral("bc"));

    legeLogAn('o', 1);
    EXPECT_EQ(punkteVon({QStringLiteral("DK0FD"), QStringLiteral("59")}), 2);
    // The VFDB-Contest's first station is not one of the nine.
    EXPECT_EQ(punkteVon({QStringLiteral("DL0VFD"), QStringLiteral("59")}), 1);
}

TEST_F(ClubContestTest, WNQACAndWNCPoints)
{
    const TContestRec r = fuelle(u'2', 1, 0, QStringLiteral("13N"));
    EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("13N"));
    EXPECT_EQ(r.DOKMultiErlaubtArray[14].str(), QStringLiteral("WN"));
    EXPECT_TRUE(r.DatumVon.isEmpty());

    legeLogAn('2', 1);
    // One or two digits followed by N give 3, to private, club and foreign calls alike; 100N has a
    // digit too many and drops to 1. A plain N gives 1, or 2 to a club station. DL0WN gets 6 even
    // with A01, so its call outranks the DOK.
    const struct {
        const char* call;
        const char* dok;
        int punkte;
    } wnqac[] = {{"OE1AA", "13N", 3}, {"DL0AB", "13N", 3}, {"DL1AA", "N", 1},  {"DL0XY", "N", 2},
                 {"DL2BB", "1N", 3},  {"DL3CC", "100N", 1}, {"DL0WN", "A01", 6}, {"DL4DD", "WN", 3}};
    for (const auto& f : wnqac)
        EXPECT_EQ(punkteVon({QString::fromLatin1(f.call), QStringLiteral("59"), QString::fromLatin1(f.dok)}), f.punkte)
            << f.call << " " << f.dok;

    EXPECT_TRUE(fuelle(u'3', 2).SWLMode);
    EXPECT_EQ(fuelle(u'3', 1).DistriktMultiErlaubtArray[1], u'N');
    legeLogAn('3', 1);
    EXPECT_EQ(punkteVon({QStringLiteral("DL1AA"), QStringLiteral("59"), QStringLiteral("N01")}), 1);
    // The call alone decides here: this contact and the next have no DOK, yet they score 5 and 10.
    EXPECT_EQ(punkteVon({QStringLiteral("DL0AB"), QStringLiteral("59")}), 5);
    EXPECT_EQ(punkteVon({QStringLiteral("DL0WN"), QStringLiteral("59")}), 10);
}

TEST_F(ClubContestTest, BWADefinitionsAndPoints)
{
    EXPECT_EQ(fuelle(u'B', 1).sZweitRSTs.str(), QStringLiteral("NM"));
    TContestRec r = fuelle(u'B', 3, 0, QStringLiteral("P01"));
    EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("P01"));
    // The own DOK is barred as a multiplier, so it has to arrive both in the sent part and here.
    EXPECT_EQ(r.DOKMultiNichtErlaubt.str(), QStringLiteral("P01"));
    EXPECT_EQ(baender(r), QStringLiteral("k"));
    EXPECT_EQ(r.CabrilloBand.str(), oBaender->Code2CabName(QChar(u'k'), false));
    EXPECT_EQ(r.sDrittRSTs.str(), QStringLiteral("JO62QM"));
    EXPECT_EQ(r.DOKMultiErlaubtArray[35].str(), QStringLiteral("YL"));
    r = fuelle(u'B', 5);
    EXPECT_TRUE(r.SWLMode);
    EXPECT_EQ(baender(r), QStringLiteral("bckl"));
    EXPECT_EQ(wert(r.DrittRSTr), 6);
    r = fuelle(u'B', 2);
    EXPECT_EQ(r.CabrilloMode.str(), QStringLiteral("SSB"));
    EXPECT_EQ(wert(r.DrittRSTr), 0);

    // In categories 3 and 4 a contact with A01 is worth the number handed over as its last value,
    // 287; in 1 it is worth 1 and in the listening category 5 it is worth 2. The own DOK P01
    // brings 0 in 1 and 3, but still 1 in 5.
    const struct {
        int art;
        const char* dok;
        int punkte;
    } faelle[] = {{3, "A01", 287}, {3, "P01", 0}, {4, "A01", 287}, {5, "P01", 1}, {5, "A01", 2},
                  {1, "P01", 0},   {1, "A01", 1}, {2, "", 1}};
    for (const auto& f : faelle) {
        // Category and own DOK belong to the log, so each row needs a log of its own.
        legeLogAn('B', f.art, QStringLiteral("P01"));
        EXPECT_EQ(punkteVon({QStringLiteral("DL1AA"), QStringLiteral("59"), QString::fromLatin1(f.dok),
                             QStringLiteral("SSB"), 287}),
                  f.punkte)
            << f.art << " " << f.dok;
    }
}

// --- YL contests and QSO parties ------------------------------------------------------

TEST_F(ClubContestTest, YLPartyYearFromTodayWithoutStartDay)
{
    TContestRec r = fuelle(u'r', 0, 0, QStringLiteral("B12"));
    EXPECT_EQ(r.Druckcaption.str(), QStringLiteral("YL-Party 2025"));
    // Without a start day in the header the dates are formed with today's year, and the second
    // time entry falls on the day after the first.
    EXPECT_EQ(r.DatumVon.str(), QStringLiteral("14.03.2025"));
    EXPECT_EQ(r.Datumbis.str(), QStringLiteral("15.03.2025"));
    EXPECT_EQ(r.BandBisZeit[2].Datumvon.str(), QStringLiteral("15.03.2025"));
    EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("Anna"));
    EXPECT_EQ(r.sViertRSTs.str(), QStringLiteral("B12"));
    EXPECT_EQ(baender(r), QStringLiteral("b"));
    r = fuelle(u'r', 2);
    EXPECT_EQ(modi(r), QStringLiteral("SSB,FM"));
    EXPECT_TRUE(r.sViertRSTs.str().isEmpty());

    TContestKopf k{};
    k.DatumVon = ToDates::DateStringToDate(QStringLiteral("14.03.2026"), QStringLiteral("dd.mm.yyyy"));
    r = fuelle(u'r', k);
    // A start day in the header takes precedence over today's date and has to reach the time
    // entries as well.
    EXPECT_EQ(r.BandBisZeit[1].Datumvon.str(), QStringLiteral("14.03.2026"));

    legeLogAn('r', 1);
    EXPECT_EQ(punkteVon({QStringLiteral("DL1AA"), QStringLiteral("599Anna/1/B12")}), 1);
}

TEST_F(ClubContestTest, YLAktivitaetTable)
{
    EXPECT_EQ(fuelle(u'\x06', 1).CabrilloName.str(), QString::fromUtf8("Women’s Day"));
    EXPECT_EQ(fuelle(u'\x06', 1).DatumVon.str(), QStringLiteral("08.03.2025"));
    // yl holds the points for a contact with YL after the slash, sonst those for other contacts,
    // among them lower-case yl. Category 0 scores like 1, 2 gives a point for YL alone, and 3
    // gives nothing.
    const struct {
        int art;
        int yl, sonst;
    } zeilen[] = {{0, 3, 1}, {1, 3, 1}, {2, 1, 0}, {3, 0, 0}};
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.art);
        legeLogAn('\x06', z.art);
        EXPECT_EQ(punkteVon({QStringLiteral("DL1AA"), QStringLiteral("599Eva/YL")}), z.yl);
        EXPECT_EQ(punkteVon({QStringLiteral("DL2BB"), QStringLiteral("599Otto/OM")}), z.sonst);
        EXPECT_EQ(punkteVon({QStringLiteral("DL3CC"), QStringLiteral("599Eva/yl")}), z.sonst);
    }
}

TEST_F(ClubContestTest, FunkertagAndFebruarParty)
{
    TContestKopf k{};
    k.stdPLZ_ukwmodevorgabe = QStringLiteral("94032");
    k.Teilnahmeart = 3;
    TContestRec r = fuelle(u'5', k);
    // The first two digits of the postcode form the sent part: 94032 becomes 94.
    EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("94"));
    EXPECT_EQ(modi(r), QStringLiteral("DIGITAL"));
    EXPECT_EQ(baender(r), QStringLiteral("bcegijkl"));
    EXPECT_EQ(baender(fuelle(u'5', 2)), QStringLiteral("kl"));
    EXPECT_EQ(baender(fuelle(u'5', 5)), QStringLiteral("bcegijkl"));
    EXPECT_TRUE(fuelle(u'5', 4).SWLMode);

    legeLogAn('5', 1);
    EXPECT_EQ(punkteVon({QStringLiteral("DN1AA/P"), QStringLiteral("5994")}), 5);
    EXPECT_EQ(punkteVon({QStringLiteral("DL1AA"), QStringLiteral("5994")}), 3);

    // The number is padded to two digits, 5 to 05; -1 stands for none and is sent as XX.
    EXPECT_EQ(fuelle(u'P', 1, 5).sZweitRSTs.str(), QStringLiteral("05"));
    EXPECT_EQ(fuelle(u'P', 1, -1).sZweitRSTs.str(), QStringLiteral("XX"));
    EXPECT_EQ(baender(fuelle(u'P', 1)), QStringLiteral("bcegikl"));
    EXPECT_EQ(baender(fuelle(u'P', 5)), QString());
    EXPECT_EQ(fuelle(u'P', 1).Druckcaption.str(), ContestEditionTitel() + QStringLiteral(" Februar-QSO-Party 2021"));

    // Points are the number after the three-character report. 00 counts as 100, XX or xx as 20,
    // but mixed Xx gives 0. Trailing letters are dropped, so 3a gives 3, and blanks and control
    // characters are passed over. DN1AB and a call ending in /T give 100 whatever the number; in
    // DL/T1AB the T is not at the end, so 04 counts. Eleven nines exceed the range of int and are
    // held at 2147483647.
    const struct {
        const char* call;
        // The literal with the control character is written in two pieces, since a 7 straight
        // after \x01 would be read as part of the hex escape.
        const char* rstr;
        int punkte;
    } faelle[] = {{"DL1AA", "59925", 25},   {"DL1AA", "59907", 7},     {"DL1AA", "59900", 100},
                  {"DL1AA", "599XX", 20},   {"DL1AA", "599xx", 20},    {"DL1AA", "5993a", 3},
                  {"DL1AA", "599", 0},      {"DL1AA", "599 12 ", 12},  {"DL1AA", "599\x01" "7", 7},
                  {"DN1AB", "59903", 100},  {"DL1AA/T", "599", 100},   {"DL/T1AB", "59904", 4},
                  {"DL1AA", "599Xx", 0},    {"DL1AA", "59999999999999", 2147483647}};
    for (const auto& f : faelle)
        EXPECT_EQ(FebruarPartyPunkte(QString::fromLatin1(f.call), QString::fromLatin1(f.rstr)), f.punkte)
            << f.call << " " << f.rstr;

    legeLogAn('P', 1);
    EXPECT_EQ(punkteVon({QStringLiteral("DL1AA"), QStringLiteral("59925")}), 25);
}

} // namespace melvok::contesttest
