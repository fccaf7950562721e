// Special events and activity days: Europatag ('E'), FUNK.TAG Kassel (8),
// Großraum-Mobilwettbewerb ('m') and MSSprint ('j').
#include "familien_fixture.h"
#include "gepackt.h"

namespace melvok::contesttest {

using ContestSonder = FamilienTest;

TEST_F(ContestSonder, EuropatagByCategory)
{
    const struct {
        int art;
        const char* baender;
        bool multis;
    } faelle[] = {{0, "abcegi", true}, {1, "abcegi", true}, {2, "kl", true}, {3, "nlk", true}, {4, "", false}};
    // Category 4 is one past the last. It loses bands and multipliers, but modes, the rule for
    // repeated calls and the print choices hold for it as well.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.art);
        const TContestRec r = fuelle(u'E', f.art);
        // Compared in the order of the definition, which is why category 3 reads "nlk" and not in
        // alphabetical order.
        EXPECT_EQ(baender(r), QString::fromLatin1(f.baender));
        EXPECT_EQ(elemente(r.MultiSet), f.multis ? (QList<int>{2, 3, 9, 14}) : QList<int>{});
        EXPECT_EQ(modi(r), QStringLiteral("SSB,CW,FM,DIGITAL"));
        EXPECT_EQ(r.Callbegrenzung, CallModeCWSSBDigi);
        EXPECT_EQ(elemente(r.Drucken), (QList<int>{1, 2, 4, 5, 6}));
        EXPECT_EQ(elemente(r.DruckEmpfohlen), (QList<int>{5, 6}));
    }
    // The first name is the text up to the first blank, so "Hans Peter" gives "Hans". A blank at
    // the very start does not cut: " Eva" stays whole and does not become empty.
    const struct {
        const char* name;
        const char* vorname;
    } namen[] = {{"Hans Peter", "Hans"}, {"Eva", "Eva"}, {" Eva", " Eva"}, {"", ""}};
    for (const auto& n : namen) {
        // The operator's name comes from the fixture's station data, so it must be set before the
        // contest is filled.
        station.name = QString::fromLatin1(n.name);
        const TContestRec r = fuelle(u'E', 1);
        EXPECT_EQ(r.sDrittRSTs.str(), QString::fromLatin1(n.vorname)) << n.name;
        EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("JO40AB"));
    }
}

TEST_F(ContestSonder, FunkTagExchangeByParticipant)
{
    // What is sent and what counts as multiplier are decided separately. OE1ABC with "W1" sends
    // its DOK like a German station, kind 4, but keeps the multipliers of a station abroad.
    // Without a DOK it sends kind 7 and no text, where a German station sends "NM".
    const struct {
        const char* call;
        const char* dok;
        int zweitRSTs;
        const char* gesendet;
        QList<int> multis;
    } faelle[] = {
        {"DL1ABC", "F05", 4, "F05", {1, 18, 21}},
        {"DL1ABC", "", 4, "NM", {1, 18, 21}},
        {"OE1ABC", "", 7, "", {18, 21, 22}},
        {"OE1ABC", "F05", 4, "F05", {1, 18, 21}}, // a district DOK makes a German participant
        {"OE1ABC", "W1", 4, "W1", {18, 21, 22}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.call) + " " + f.dok);
        FamilienKopf k;
        k.teilnahmeart = 1;
        k.call = QString::fromLatin1(f.call);
        k.dok = QString::fromLatin1(f.dok);
        const TContestRec r = fuelle(char16_t(8), k);
        EXPECT_EQ(wert(r.ZweitRSTs), wert(f.zweitRSTs));
        EXPECT_EQ(r.sZweitRSTs.str(), QString::fromLatin1(f.gesendet));
        EXPECT_EQ(elemente(r.MultiSet), f.multis);
        EXPECT_TRUE(r.LfdNr000);
        EXPECT_EQ(letzterKopf.NutzeZus, 255);
    }
}

TEST_F(ContestSonder, FunkTagByCategory)
{
    // Categories 1 to 4 are on bands b and c, 5 is on band k. 0 is the state before a choice and
    // keeps the bands and mode of category 1 without Cabrillo values; 6 is past the end and allows
    // nothing.
    const struct {
        int art;
        const char* baender;
        const char* modi;
        const char* cabMode;
        bool swl;
    } faelle[] = {{0, "bc", "SSB", "", false},         {1, "bc", "SSB", "SSB", false},
                  {2, "bc", "CW", "CW", false},        {3, "bc", "CW,SSB", "MIXED", false},
                  {4, "bc", "CW,SSB", "MIXED", true},  {5, "k", "CW,SSB,FM", "", false},
                  {6, "", "", "", false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.art);
        FamilienKopf k;
        k.teilnahmeart = f.art;
        k.call = QStringLiteral("DL1ABC");
        k.dok = QStringLiteral("F05");
        // The locator matters for category 5 alone, where it is sent. It is set to JO41CD so that
        // it cannot be mistaken for the JO40AB seen in the other tests.
        k.mloc = QStringLiteral("JO41CD");
        const TContestRec r = fuelle(char16_t(8), k);
        EXPECT_EQ(baender(r), QString::fromLatin1(f.baender));
        EXPECT_EQ(modi(r), QString::fromLatin1(f.modi));
        EXPECT_EQ(r.CabrilloMode.str(), QString::fromLatin1(f.cabMode));
        EXPECT_EQ(r.SWLMode, f.swl);
        // The Cabrillo power and band are filled for these four categories only.
        const bool kw = f.art >= 1 && f.art <= 4;
        EXPECT_EQ(r.CabrilloPower.str(), kw ? QStringLiteral("LOW") : QString());
        EXPECT_EQ(r.CabrilloBand.str(), kw ? QStringLiteral("ALL") : QString());
        // Category 5 follows other rules: serial number and locator replace the DOK, there are no
        // multipliers, and a call counts once per band whatever the mode.
        if (f.art == 5) {
            EXPECT_EQ(r.Callbegrenzung, CallBandNurMeldung);
            EXPECT_EQ(wert(r.ZweitRSTs), 7);
            EXPECT_TRUE(r.sZweitRSTs.str().isEmpty());
            EXPECT_EQ(r.RST2caption.str(), QStringLiteral("lfd.Nr."));
            EXPECT_EQ(r.sDrittRSTs.str(), QStringLiteral("JO41CD"));
            EXPECT_TRUE(r.MultiSet.isEmpty());
            EXPECT_TRUE(r.cmulti2name.isEmpty());
            EXPECT_EQ(elemente(r.Drucken), (QList<int>{1, 2, 4, 5, 6, 13}));
        } else {
            EXPECT_EQ(r.Callbegrenzung, CallBandModeNurMeldung);
            EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("F05"));
            EXPECT_EQ(r.cmulti2name.str(), QStringLiteral("Prefix"));
            EXPECT_EQ(elemente(r.Drucken), (QList<int>{1, 2, 4, 5, 6, 9}));
        }
    }
}

TEST_F(ContestSonder, MobilwettbewerbAndMSSprint)
{
    FamilienKopf k;
    // Sent with leading zeros to at least five digits: 42 becomes "00042", while 123456 is longer
    // and must not be cut.
    k.odx = 42;
    TContestRec r = fuelle(u'm', k);
    EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("00042"));
    EXPECT_EQ(r.sDrittRSTs.str(), QStringLiteral("JO40AB"));
    EXPECT_EQ(r.Druckcaption.str(), QString::fromUtf8("Großraum-Mobilwettbewerb 80m 2025"));
    EXPECT_EQ(baender(r), QStringLiteral("bkl"));
    EXPECT_EQ(modi(r), QStringLiteral("CW,SSB,FM"));
    EXPECT_EQ(r.zeitvon.str(), QStringLiteral("05:30"));
    EXPECT_EQ(kategorien(r), QStringList{QStringLiteral("alle")});
    k.odx = 123456;
    EXPECT_EQ(fuelle(u'm', k).sZweitRSTs.str(), QStringLiteral("123456"));
    // Zero and negative values count as not entered and give an empty text, not "00000".
    k.odx = 0;
    EXPECT_TRUE(fuelle(u'm', k).sZweitRSTs.str().isEmpty());
    k.odx = -3;
    EXPECT_TRUE(fuelle(u'm', k).sZweitRSTs.str().isEmpty());

    // Only category 3 does without FSK441. The values 0 and 4 are included to show that they keep
    // it too.
    for (int art : {0, 1, 2, 4})
        EXPECT_EQ(modi(fuelle(u'j', art)), QStringLiteral("CW,SSB,FSK441")) << art;
    r = fuelle(u'j', 3);
    EXPECT_EQ(modi(r), QStringLiteral("CW,SSB"));
    EXPECT_EQ(baender(r), QStringLiteral("k"));
    EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("JO40AB"));
    EXPECT_EQ(r.MultiPro, 1);
    EXPECT_EQ(letzterKopf.NutzeZus, 255);
}

TEST_F(ContestSonder, EuropatagPoints)
{
    legeLogAn('E');
    // Builds the function that punkteVon applies to the contact. It captures by value, as it is
    // used after the outer lambda has returned.
    const auto qso = [](const char* kont, const char* mode, int km) {
        return [=](TdbContest& q) {
            q.setclCont(QString::fromLatin1(kont));
            q.setclMode(QString::fromLatin1(mode));
            q.setclkm(km);
        };
    };
    // Points are kilometres, but only for contacts in Europe and not in FT8 or FT4. PSK at 800 km
    // gives 800, so the exclusion does not reach digital modes in general. An empty continent
    // counts as outside Europe.
    EXPECT_EQ(punkteVon(QStringLiteral("F1AAA"), qso("EU", "FT8", 800)), 0);
    EXPECT_EQ(punkteVon(QStringLiteral("F1AAB"), qso("EU", "FT4", 800)), 0);
    EXPECT_EQ(punkteVon(QStringLiteral("F1AAC"), qso("EU", "PSK", 800)), 800);
    EXPECT_EQ(punkteVon(QStringLiteral("F1AAD"), qso("EU", "SSB", 800)), 800);
    EXPECT_EQ(punkteVon(QStringLiteral("W1AAE"), qso("NA", "SSB", 6000)), 0);
    EXPECT_EQ(punkteVon(QStringLiteral("W1AAF"), qso("", "CW", 6000)), 0);
}

TEST_F(ContestSonder, FunkTagPoints)
{
    // The distance defaults to 0 because only category 5 scores by it.
    const auto mode = [](const char* m, int km = 0) {
        return [=](TdbContest& q) {
            q.setclMode(QString::fromLatin1(m));
            q.setclkm(km);
        };
    };
    // A German station scores every QSO; listeners 3 for CW.
    legeLogAn('\x08', FamilienKopf{4, QStringLiteral("F05"), QStringLiteral("DL1ABC")});
    EXPECT_EQ(punkteVon(QStringLiteral("DL1AA"), mode("CW")), 3);
    EXPECT_EQ(punkteVon(QStringLiteral("DL1AB"), mode("SSB")), 1);
    EXPECT_EQ(punkteVon(QStringLiteral("OE1AA"), mode("CW")), 3);
    // For a participant counted as German no country has to be looked up, so the counter must
    // still stand at 0 after three contacts.
    EXPECT_EQ(prefixe.abfragen, 0);

    legeLogAn('\x08', FamilienKopf{5, QStringLiteral("F05"), QStringLiteral("DL1ABC")});
    // Category 5 scores the distance itself, 87 km for 87 points.
    EXPECT_EQ(punkteVon(QStringLiteral("DL1AA"), mode("FM", 87)), 87);

    // A station from abroad scores only QSOs with German stations.
    legeLogAn('\x08', FamilienKopf{1, QString(), QStringLiteral("OE1ABC")});
    EXPECT_EQ(punkteVon(QStringLiteral("DL1AA"), mode("SSB")), 1);
    EXPECT_EQ(punkteVon(QStringLiteral("DO1AA"), mode("SSB")), 1);
    EXPECT_EQ(punkteVon(QStringLiteral("OE1AA"), mode("SSB")), 0);
    EXPECT_EQ(punkteVon(QStringLiteral("K1AA"), mode("SSB")), 0);
    EXPECT_EQ(punkteVon(QStringLiteral("XX9AA"), mode("SSB")), 0); // no entity found
    // The counter was still 0 before this log, so these are its five contacts, one look-up each,
    // including the call for which no country was found.
    EXPECT_EQ(prefixe.abfragen, 5);

    // Category 4 from abroad joins both rules: 3 points for CW, but only with German stations.
    legeLogAn('\x08', FamilienKopf{4, QString(), QStringLiteral("OE1ABC")});
    EXPECT_EQ(punkteVon(QStringLiteral("DL1AA"), mode("CW")), 3);
    EXPECT_EQ(punkteVon(QStringLiteral("OE1AA"), mode("CW")), 0);
}

TEST_F(ContestSonder, DistancePoints)
{
    for (char typ : {'m', 'j'}) {
        legeLogAn(typ);
        EXPECT_EQ(punkteVon(QStringLiteral("DL1AA"), [](TdbContest& q) { q.setclkm(412); }), 412) << typ;
        // No distance was entered for this contact, so it is worth 0 points and not a minimum of
        // one.
        EXPECT_EQ(punkteVon(QStringLiteral("DL1AB")), 0) << typ;
    }
}

} // namespace melvok::contesttest
