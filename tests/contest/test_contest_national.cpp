// German national HF contests: WAG ('W'), DARC 10-m ('1'), DARC RTTY (22)
// and DLPX ('!').
#include "contest/definitions/contestblocks.h"
#include "gepackt.h"
#include "kw_fixture.h"

namespace melvok::contesttest {

namespace {

// Typed as a character like the other contest codes, so that it can stand in one list with u'1'
// and u'!'.
const char16_t kRTTY = 22;

using NationalTest = KwContestTest;

// Sets the three header values the WAG rules depend on here: category, call and DOK. The other
// members keep the defaults of KwKopf.
KwKopf wagKopf(int art, const char* call, const char* dok)
{
    KwKopf k;
    k.teilnahmeart = art;
    k.call = QString::fromLatin1(call);
    k.dok = QString::fromLatin1(dok);
    return k;
}

} // namespace

TEST_F(NationalTest, WAGGermanAndForeignParticipants)
{
    // A German participant without DOK sends "NM" and hunts countries.
    TContestRec r = fuelle(u'W', wagKopf(1, "DL1ABC", ""));
    EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("NM"));
    // The kinds for sent and received numbers mirror each other. A German station with a DOK sends
    // kind 4 and receives 7; the station abroad further down sends 7 and receives 4.
    EXPECT_EQ(wert(r.ZweitRSTr), 7);
    EXPECT_EQ(r.RST2caption.str(), QStringLiteral("lfd.Nr. / DOK"));
    EXPECT_EQ(elemente(r.MultiSet), (QList<int>{2, 3, 14}));
    EXPECT_EQ(r.cMultiName.str(), QStringLiteral("DXCC"));
    EXPECT_EQ(r.Druckcaption.str(), QStringLiteral("Worked All Germany (WAG) Contest"));
    EXPECT_TRUE(r.SchalterAuswertungSichtbar);
    EXPECT_EQ(elemente(r.Drucken), (QList<int>{1, 2, 4, 5, 6, 9}));
    EXPECT_EQ(letzterKopf.NutzeZus, 255);
    // The mixed categories leave the sent kind unset for a German station.
    EXPECT_EQ(wert(fuelle(u'W', wagKopf(5, "DL1ABC", "U01")).ZweitRSTs), 0);

    // A station outside Germany works German districts.
    r = fuelle(u'W', wagKopf(6, "F5ABC", ""));
    EXPECT_EQ(elemente(r.MultiSet), (QList<int>{18, 21}));
    EXPECT_EQ(r.cMultiName.str(), QStringLiteral("Distrikt"));
    EXPECT_EQ(wert(r.ZweitRSTr), 4);
    EXPECT_EQ(wert(r.ZweitRSTs), 7);
    // No "NM" here: that text replaces a missing DOK for German participants only.
    EXPECT_EQ(r.sZweitRSTs.str(), QString());
    // A German DOK makes a foreign-looking call German.
    EXPECT_EQ(fuelle(u'W', wagKopf(6, "DI1ABC", "A01")).cMultiName.str(), QStringLiteral("DXCC"));
}

TEST_F(NationalTest, WAGByCategory)
{
    // What a category fixes for a German station with a DOK. An empty text means that the Cabrillo
    // field must stay empty.
    struct Fall {
        int art;
        const char* modi;
        const char* power;
        const char* cabMode;
        int multiPro;
        int zweitRSTs;      // for a German station
    };
    // Categories 0 and 10 lie outside the range 1 to 9 that gets Cabrillo values. They still allow
    // modes, 0 only CW and 10 both.
    const Fall faelle[] = {
        {0, "CW", "", "", 0, 4},           {1, "CW", "LOW", "CW", 0, 4},     {2, "CW", "HIGH", "CW", 0, 4},
        {3, "SSB", "LOW", "SSB", 0, 4},    {4, "SSB", "HIGH", "SSB", 0, 4},  {5, "SSB,CW", "LOW", "MIXED", 0, 0},
        {6, "SSB,CW", "HIGH", "MIXED", 2, 0}, {7, "SSB,CW", "QRP", "MIXED", 2, 0},
        {8, "SSB,CW", "HIGH", "MIXED", 2, 0}, {9, "SSB,CW", "LOW", "MIXED", 2, 7},
        {10, "SSB,CW", "", "", 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        const TContestRec r = fuelle(u'W', wagKopf(f.art, "DL1ABC", "U01"));
        EXPECT_EQ(modi(r), QString::fromLatin1(f.modi));
        EXPECT_EQ(r.CabrilloPower.str(), QString::fromLatin1(f.power));
        EXPECT_EQ(r.CabrilloMode.str(), QString::fromLatin1(f.cabMode));
        EXPECT_EQ(r.CabrilloAssi.str(), f.art >= 1 && f.art <= 9 ? QStringLiteral("NON-ASSISTED") : QString());
        // Category 8 is the only one entered as multi-operator; outside 1 to 9 the field stays
        // empty.
        EXPECT_EQ(r.CabrilloOperator.str(), f.art == 8 ? QStringLiteral("MULTI-OP")
                                            : f.art >= 1 && f.art <= 9 ? QStringLiteral("SINGLE-OP") : QString());
        // The hint must be filled for categories 8 and 9 and empty for the others.
        EXPECT_EQ(r.CabrilloHinweis.isEmpty(), f.art < 8 || f.art > 9);
        EXPECT_EQ(r.MultiPro, f.multiPro);
        EXPECT_EQ(wert(r.ZweitRSTs), wert(f.zweitRSTs));
        EXPECT_EQ(r.SWLMode, f.art == 9);
        // The listener category collects German districts even though the participant is German;
        // the others collect countries.
        EXPECT_EQ(elemente(r.MultiSet), f.art == 9 ? QList<int>{18} : (QList<int>{2, 3, 14}));
    }
    const TContestRec swl = fuelle(u'W', wagKopf(9, "DL1ABC", "U01"));
    // Category 9 receives like a station abroad, a DOK and not a serial number, so kind, caption
    // and multiplier name all change together.
    EXPECT_EQ(wert(swl.ZweitRSTr), 4);
    EXPECT_EQ(swl.RST2caption.str(), QStringLiteral("DOK"));
    EXPECT_EQ(swl.cMultiName.str(), QStringLiteral("Distrikt"));
}

TEST_F(NationalTest, WAGPoints)
{
    // Header values first (call, DOK, category), then those of the contact. The header decides
    // whether the participant counts as German and so which scale applies.
    struct Fall {
        const char* call;
        const char* dok;
        int art;
        // May carry trailing blanks, as in "DL  ", which must score like "DL".
        const char* dxcc;
        // Separates 3 from 5 points for a German participant: F with the flag set gives 3, K
        // without it 5. A station abroad gets nothing for either.
        bool wae;
        const char* mode;
        int punkte;
    };
    // A German participant gets 1 point for DL, 3 for a contact flagged as European and 5 for the
    // rest, but 0 if the country is empty. Others get 3 for DL and 0 for anything else. So
    // "DI1ABC" with "A1B" getting 3 for DL, not 1, shows that this DOK did not make the station
    // German.
    const Fall faelle[] = {
        // German participants: by call, or by a district DOK.
        {"DL1ABC", "", 1, "DL", false, "CW", 1},
        {"DL1ABC", "", 1, "DL  ", false, "CW", 1},
        {"DL1ABC", "", 1, "F", true, "CW", 3},
        {"DL1ABC", "", 1, "K", false, "CW", 5},
        {"DL1ABC", "", 1, "", false, "CW", 0},
        {"DR1ABC", "", 1, "K", false, "CW", 5},
        {"DI1ABC", "A01", 1, "K", false, "CW", 5},
        {"", "B21", 1, "K", false, "CW", 5},
        {"", "B21", 1, "DL", false, "CW", 1},
        // Not German: D and I by call alone, a DOK of letter, digit, letter.
        {"DI1ABC", "", 1, "K", false, "CW", 0},
        {"DI1ABC", "A1B", 1, "DL", false, "CW", 3},
        {"F5ABC", "", 1, "DL", false, "CW", 3},
        {"F5ABC", "", 1, "DL ", false, "CW", 3},
        {"F5ABC", "", 1, "F", true, "CW", 0},
        {"F5ABC", "", 1, "K", false, "CW", 0},
        {"", "", 1, "DL", false, "CW", 3},
        {"", "", 1, "K", false, "CW", 0},
        // Listeners count German stations only.
        {"DE1ABC", "", 9, "DL", false, "CW", 3},
        {"DE1ABC", "", 9, "DL", false, "SSB", 1},
        {"DE1ABC", "", 9, "F", true, "CW", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(QString::fromLatin1("%1/%2 %3 %4").arg(f.call, f.dok).arg(f.art).arg(f.dxcc).toStdString());
        // Each case needs a log of its own, because the participant's side comes from the header.
        legeLogAn(u'W', wagKopf(f.art, f.call, f.dok));
        // The contact's call stays DK9XY throughout, so the points must follow the country entered
        // with it and not its call.
        EXPECT_EQ(punkteVon({QStringLiteral("DK9XY"), f.dxcc, "EU", 'b', f.mode, "599", f.wae}), f.punkte);
    }
}

TEST_F(NationalTest, DARC10mByCategory)
{
    // Category 0 without a DOK is the undecided state: nothing is sent, not even "NM" as in the
    // WAG, and no mode is allowed, while the received kind is already fixed.
    TContestRec r = fuelle(u'1', 0, QString());
    EXPECT_EQ(wert(r.DrittRSTs), 0);
    EXPECT_EQ(r.sDrittRSTs.str(), QString());
    EXPECT_EQ(wert(r.DrittRSTr), 4);
    EXPECT_EQ(modi(r), QString());
    EXPECT_EQ(r.Callbegrenzung, CallBandNurMeldung);
    EXPECT_EQ(r.CabrilloName.str(), QStringLiteral("10M"));
    EXPECT_EQ(baender(r), QStringLiteral("i"));
    EXPECT_EQ(r.Kategorien[10].s.str(), QString::fromUtf8("Trainee: DN1\u2013DN8, /T-Stationen"));

    struct Fall {
        int art;
        const char* modi;
        const char* power;
        // Marks the categories with both modes. It decides three expectations at once: the
        // Cabrillo mode "MIXED", a call counting per band and mode instead of per band, and
        // MultiPro 2 instead of 0.
        bool mixed;
    };
    const Fall faelle[] = {
        {1, "SSB,CW", "LOW", true}, {2, "SSB,CW", "HIGH", true}, {4, "CW", "HIGH", false},
        {5, "SSB", "LOW", false},   {7, "SSB,CW", "HIGH", true}, {8, "CW", "HIGH", false},
        {10, "SSB", "LOW", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        r = fuelle(u'1', f.art, QStringLiteral("A01"));
        EXPECT_EQ(wert(r.DrittRSTs), 4);
        EXPECT_EQ(r.sDrittRSTs.str(), QStringLiteral("A01"));
        EXPECT_EQ(modi(r), QString::fromLatin1(f.modi));
        EXPECT_EQ(r.CabrilloPower.str(), QString::fromLatin1(f.power));
        // With a single mode the Cabrillo text is that mode itself, so the column modi serves for
        // both checks.
        EXPECT_EQ(r.CabrilloMode.str(), f.mixed ? QStringLiteral("MIXED") : QString::fromLatin1(f.modi));
        EXPECT_EQ(r.Callbegrenzung, f.mixed ? CallBandModeNurMeldung : CallBandNurMeldung);
        EXPECT_EQ(r.MultiPro, f.mixed ? 2 : 0);
        EXPECT_EQ(elemente(r.MultiSet), (QList<int>{2, 3, 4, 14}));
    }
}

TEST_F(NationalTest, RTTYHasItsOwnCabrilloName)
{
    TContestRec r = fuelle(kRTTY, 1, QStringLiteral("B12"));
    EXPECT_EQ(r.CabrilloName.str(), QStringLiteral("DARC-RTTY"));
    EXPECT_NE(r.CabrilloName.str(), fuelle(u'1', 1).CabrilloName.str());
    EXPECT_EQ(r.Druckcaption.str(), QStringLiteral("DARC RTTY-Kurzcontest 2025"));
    EXPECT_EQ(modi(r), QStringLiteral("RTTY"));
    EXPECT_EQ(baender(r), QStringLiteral("bc"));
    // The DOK goes out as the second number here, whereas the 10-m contest sends it as the third.
    EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("B12"));
    EXPECT_EQ(elemente(r.MultiSet), (QList<int>{1, 4}));
    // Only category 2 is QRP; 1 and 3 are LOW, and without a chosen category the power stays
    // empty.
    EXPECT_EQ(r.CabrilloPower.str(), QStringLiteral("LOW"));
    EXPECT_EQ(fuelle(kRTTY, 2).CabrilloPower.str(), QStringLiteral("QRP"));
    EXPECT_EQ(fuelle(kRTTY, 3).CabrilloPower.str(), QStringLiteral("LOW"));
    EXPECT_TRUE(fuelle(kRTTY, 0).CabrilloPower.isEmpty());
    EXPECT_EQ(fuelle(kRTTY, 0).sZweitRSTs.str(), QString());
    EXPECT_EQ(fuelle(kRTTY, 3).Kategorien[3].s.str(),
              QString::fromUtf8("Trainee: Präfixe DN1 \u2013 DN8 und /T Stationen"));
}

TEST_F(NationalTest, DLPXDefinition)
{
    TContestRec r = fuelle(u'!', 0);
    EXPECT_EQ(modi(r), QStringLiteral("SSB"));
    EXPECT_TRUE(r.CabrilloName.isEmpty());
    EXPECT_EQ(r.sDrittRSTs.str(), QStringLiteral("NM"));
    // Call multipliers (10) only once the organiser's list is entered.
    EXPECT_EQ(elemente(r.MultiSet), (QList<int>{22}));
    EXPECT_EQ(r.MultiPro, 1);
    EXPECT_EQ(elemente(r.Drucken), (QList<int>{1, 2, 4, 5, 6}));
    // Even categories are CW and odd ones SSB up to 4; 5 is past the end and allows no mode.
    EXPECT_EQ(modi(fuelle(u'!', 2)), QStringLiteral("CW"));
    EXPECT_EQ(modi(fuelle(u'!', 3)), QStringLiteral("SSB"));
    EXPECT_EQ(modi(fuelle(u'!', 4)), QStringLiteral("CW"));
    EXPECT_EQ(modi(fuelle(u'!', 5)), QString());
    EXPECT_EQ(r.Kategorien[3].s.str(), QString::fromUtf8("Gäste SSB"));

    // The organiser's club calls are the call multipliers: none until the
    // operator enters this year's list, then exactly those.
    EXPECT_TRUE(DLPXClubCalls().isEmpty());
    EXPECT_TRUE(r.CallMultiErlaubtArray[1].isEmpty());

    // The list outlives the test, and the checks just above expect it to be empty. It is therefore
    // saved here and put back at the end. The checks in between are EXPECT, which carry on after a
    // failure, so the restoring line is still reached.
    const QStringList vorher = DLPXClubCalls();
    const QStringList neu{QStringLiteral("DL0AB"), QStringLiteral("DK0CD")};
    setDLPXClubCalls(neu);
    // The list has to be set before this call, because the definition takes up the club calls
    // while it is being filled.
    r = fuelle(u'!', 1);
    EXPECT_EQ(elemente(r.MultiSet), (QList<int>{10, 22}));
    // The array is used from 1 on, so list entry 0 stands at place 1 and entry 1 at place 2. The
    // empty place 3 shows that nothing else was taken over.
    EXPECT_EQ(r.CallMultiErlaubtArray[1].str(), neu[0]);
    EXPECT_EQ(r.CallMultiErlaubtArray[2].str(), neu[1]);
    EXPECT_TRUE(r.CallMultiErlaubtArray[3].isEmpty());
    setDLPXClubCalls(vorher);
}

TEST_F(NationalTest, FlatPointsContests)
{
    // Own country or another continent, band and mode given or not: each contact counts one point
    // in all three contests.
    for (char16_t code : {u'1', kRTTY, u'!'}) {
        SCOPED_TRACE(int(code));
        legeLogAn(code, {});
        EXPECT_EQ(punkteVon({QStringLiteral("DL1AA"), "DL", "EU"}), 1);
        EXPECT_EQ(punkteVon({QStringLiteral("K1AA"), "K", "NA", 'i', "SSB"}), 1);
    }
}

} // namespace melvok::contesttest
