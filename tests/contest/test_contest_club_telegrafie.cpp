// Telegraphy club parties: definitions by category and points.
#include "club_fixture.h"
#include "gepackt.h"

#include "contest/definitions/contestblocks.h"

namespace melvok::contesttest {

// Checks the telegraphy contests by running tables of categories through fuelle and comparing the
// filled record, then scoring received exchanges with punkteVon in a log opened by legeLogAn. The
// class table of the Handtastenparty is also called directly, so that it is proved without a log
// before the dispatch is tried. Some tests change the fixture's station or points object on the
// way; such a change acts on the calls after it, so these cases come behind those that need the
// former values.
TEST_F(ClubContestTest, HandtastenpartyByCategory)
{
    // Classes A to D run twice, on band b for categories 1 to 4 and on c for 5 to 8. Category 0
    // acts like 1, and 9 lies behind the last category and gets neither class nor band.
    const struct {
        int art;
        const char* klasse;
        const char* band;
        bool swl;
    } faelle[] = {{0, "A", "b", false}, {1, "A", "b", false}, {2, "B", "b", false}, {3, "C", "b", false},
                  {4, "D", "b", true},  {5, "A", "c", false}, {6, "B", "c", false}, {7, "C", "c", false},
                  {8, "D", "c", true},  {9, "", "", false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.art);
        const TContestRec r = fuelle(u'q', f.art);
        EXPECT_EQ(r.sDrittRSTs.str(), QString::fromLatin1(f.klasse));
        EXPECT_EQ(baender(r), QString::fromLatin1(f.band));
        EXPECT_EQ(r.SWLMode, f.swl);
        // Mode, file name and print title are expected for category 9 too, so they must not depend
        // on a known category.
        EXPECT_EQ(modi(r), QStringLiteral("CW"));
        EXPECT_EQ(r.Kategorien[8].sdatei.str(), QStringLiteral("HTP40 Klasse D"));
        EXPECT_EQ(r.Druckcaption.str(), QStringLiteral("Handtastenparty 2025"));
    }
    // Name up to the first blank, then the age when one is given.
    EXPECT_EQ(fuelle(u'q', 1, 0).sViertRSTs.str(), QStringLiteral("Anna"));
    EXPECT_EQ(fuelle(u'q', 1, 67).sViertRSTs.str(), QStringLiteral("Anna/67"));
    // The station is read again at each fill, so the new name shows at once. With no blank in it,
    // the whole name has to be taken.
    station.name = QStringLiteral("Otto");
    EXPECT_EQ(fuelle(u'q', 1, 0).sViertRSTs.str(), QStringLiteral("Otto"));
}

TEST_F(ClubContestTest, HandtastenpartyClassTable)
{
    // The own category picks the row and the received class the column: own category 2 or 6 gets 7
    // for A, 4 for B and 3 for C. Categories 4, 8 and 9 score nothing.
    const struct {
        int art;
        int a, b, c;
    } zeilen[] = {{0, 9, 7, 5}, {1, 9, 7, 5}, {5, 9, 7, 5}, {2, 7, 4, 3}, {6, 7, 4, 3}, {3, 5, 3, 2},
                  {7, 5, 3, 2}, {4, 0, 0, 0}, {8, 0, 0, 0}, {9, 0, 0, 0}};
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.art);
        EXPECT_EQ(HandtastenpartyPunkte(z.art, QStringLiteral("A")), z.a);
        EXPECT_EQ(HandtastenpartyPunkte(z.art, QStringLiteral("B")), z.b);
        EXPECT_EQ(HandtastenpartyPunkte(z.art, QStringLiteral("C")), z.c);
        // The class has to match exactly. Lower case, two letters, a blank text and D all give 0,
        // whatever the own category is.
        for (const char* sonst : {"a", "AB", "", "D"})
            EXPECT_EQ(HandtastenpartyPunkte(z.art, QString::fromLatin1(sonst)), 0) << sonst;
    }

    // Through the dispatch: the class is the third part of the exchange.
    legeLogAn('q', 2);
    // The log has category 2, whose row is 7, 4, 3: class A gives 7 and C gives 3. The name behind
    // the class does not disturb the split.
    EXPECT_EQ(punkteVon({QStringLiteral("DL1AA"), QStringLiteral("599001/A/Hans")}), 7);
    EXPECT_EQ(punkteVon({QStringLiteral("DL2BB"), QStringLiteral("599002/C")}), 3);
    EXPECT_EQ(punkteVon({QStringLiteral("DL3CC"), QStringLiteral("599003/a")}), 0);
    // Without the rules engine the rule cannot split the exchange.
    punkte.regelwerk = nullptr;
    EXPECT_EQ(punkteVon({QStringLiteral("DL4DD"), QStringLiteral("599004/A")}), 0);
}

TEST_F(ClubContestTest, SchlackertastenYearAndFileName)
{
    // A value of -1 is sent as XX, while 7 is filled up to two digits.
    EXPECT_EQ(fuelle(u'\x0a', 1, -1).sDrittRSTs.str(), QStringLiteral("XX"));
    EXPECT_EQ(fuelle(u'\x0a', 1, 7).sDrittRSTs.str(), QStringLiteral("07"));
    // A number wider than two digits is sent whole, not as "**".
    EXPECT_EQ(fuelle(u'\x0a', 1, 1963).sDrittRSTs.str(), QStringLiteral("1963"));
    // This contest sends its number in the second part, not the third, and 100 is likewise not cut
    // to two digits.
    EXPECT_EQ(fuelle(u'P', 1, 100).sZweitRSTs.str(), QStringLiteral("100"));
    // The blanks around the call have to be gone before it becomes part of the file name.
    station.call = QStringLiteral(" Q1XYZ ");
    const TContestRec r = fuelle(u'\x0a', 1);
    EXPECT_EQ(r.Kategorien[1].sdatei.str(), QStringLiteral("BUG2025-Q1XYZ"));
    EXPECT_EQ(baender(r), QStringLiteral("bc"));
    EXPECT_EQ(elemente(r.Drucken), (QList<int>{1, 2, 4, 5, 6, 7, 9}));

    legeLogAn('\x0a', 1);
    EXPECT_EQ(punkteVon({QStringLiteral("DL1AA"), QStringLiteral("599001/XX")}), 1);
}

TEST_F(ClubContestTest, DeutscherTelegraphieContest)
{
    const struct {
        int art;
        const char* power;
        bool swl;
        // Tells whether the category is known. Only then are bands, the received kind and the sent
        // letters filled; category 5 leaves all three blank.
        bool satzA;
    } faelle[] = {{0, "QRP", false, true}, {1, "QRP", false, true}, {2, "LOW", false, true},
                  {3, "HIGH", false, true}, {4, "", true, true},     {5, "", false, false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.art);
        TContestKopf k{};
        k.Teilnahmeart = std::uint8_t(f.art);
        k.LDK = QStringLiteral("ABC");
        const TContestRec r = fuelle(u'A', k);
        EXPECT_EQ(r.CabrilloPower.str(), QString::fromLatin1(f.power));
        EXPECT_EQ(r.SWLMode, f.swl);
        EXPECT_EQ(baender(r), f.satzA ? QStringLiteral("bc") : QString());
        EXPECT_EQ(wert(r.ZweitRSTr), f.satzA ? 17 : 0);
        EXPECT_EQ(r.sZweitRSTs.str(), f.satzA ? QStringLiteral("ABC") : QString());
        // The file name of entry 2 is there for category 5 as well, since it does not hang on the
        // chosen category.
        EXPECT_EQ(r.Kategorien[2].sdatei.str(), QStringLiteral("DTC2025-DL1ABC"));
    }

    legeLogAn('A', 1);
    EXPECT_EQ(punkteVon({QStringLiteral("DL0DTC"), QStringLiteral("599ABC")}), 2);
    // A portable suffix makes it another call.
    EXPECT_EQ(punkteVon({QStringLiteral("DL0DTC/P"), QStringLiteral("599ABC")}), 1);
    EXPECT_EQ(punkteVon({QStringLiteral("DL1AA"), QStringLiteral("599ABC")}), 1);
}

TEST_F(ClubContestTest, DTCContestCallMultipliersStartAtTheFirstEntry)
{
    for (int art : {0, 1, 4, 5}) {
        SCOPED_TRACE(art);
        const TContestRec r = fuelle(u'D', art);
        EXPECT_EQ(r.CallMultiErlaubtArray[1].str(), QStringLiteral("DL0DTC"));
        EXPECT_EQ(r.CallMultiErlaubtArray[2].str(), QStringLiteral("DK0DTC"));
        EXPECT_TRUE(r.CallMultiErlaubtArray[3].isEmpty());
        // Counting over the whole list, from 1 to its size, also finds a call behind a gap, which
        // the check of entry 3 alone would miss.
        int belegt = 0;
        for (int i = 1; i <= r.CallMultiErlaubtArray.size(); ++i)
            belegt += r.CallMultiErlaubtArray[i].isEmpty() ? 0 : 1;
        EXPECT_EQ(belegt, 2);
        const bool satz = art <= 4;
        EXPECT_EQ(elemente(r.MultiSet), satz ? (QList<int>{2, 3, 4, 10}) : QList<int>{});
        EXPECT_EQ(r.SWLMode, art == 4);
        // NM is sent when the header has no DOK, but a listener in category 4 sends nothing. A
        // given DOK such as R01 takes the place of NM.
        EXPECT_EQ(r.sDrittRSTs.str(), satz && art != 4 ? QStringLiteral("NM") : QString());
        EXPECT_EQ(letzterKopf.NutzeZus, 255);
    }
    EXPECT_EQ(fuelle(u'D', 2, 0, QStringLiteral("R01")).sDrittRSTs.str(), QStringLiteral("R01"));

    legeLogAn('D', 1);
    EXPECT_EQ(punkteVon({QStringLiteral("DL1AA"), QStringLiteral("599001/R01")}), 2);
}

TEST_F(ClubContestTest, RTCPartyAndHSCPoints)
{
    const TContestRec rtc = fuelle(u'4', 1, 345);
    EXPECT_EQ(rtc.sZweitRSTs.str(), QStringLiteral("345"));
    EXPECT_EQ(rtc.sDrittRSTs.str(), QStringLiteral("JO62"));
    EXPECT_EQ(rtc.BandBisZeit[2].band[1], u'c');
    EXPECT_TRUE(rtc.ZeitBandAuto);
    EXPECT_TRUE(fuelle(u'4', 1, 0).sZweitRSTs.str().isEmpty());

    legeLogAn('4', 1);
    EXPECT_EQ(punkteVon({QStringLiteral("DL1AA"), QStringLiteral("599345")}), 1);
    // The second point needs text behind the slash: 599345/JO62 scores 2, while a bare slash
    // scores 1 like no slash at all.
    EXPECT_EQ(punkteVon({QStringLiteral("DL2BB"), QStringLiteral("599345/JO62")}), 2);
    EXPECT_EQ(punkteVon({QStringLiteral("DL3CC"), QStringLiteral("599345/")}), 1);

    // Categories 3 and 6 are QRP. The two outer values 0 and 7 give LOW, and the others HIGH.
    const struct {
        int art;
        const char* power;
    } leistung[] = {{0, "LOW"}, {1, "HIGH"}, {2, "HIGH"}, {3, "QRP"}, {4, "HIGH"}, {5, "HIGH"}, {6, "QRP"}, {7, "LOW"}};
    for (const auto& l : leistung)
        EXPECT_EQ(fuelle(u'6', l.art).CabrilloPower.str(), QString::fromLatin1(l.power)) << l.art;
    const TContestRec hsc = fuelle(u'6', 1);
    EXPECT_EQ(hsc.sZweitRSTs.str(), QStringLiteral("NM"));
    EXPECT_EQ(baender(hsc), QStringLiteral("bcegi"));
    // The time slot lists its bands in the order of the record's own band list, where g is fourth
    // in bcegi.
    EXPECT_EQ(QString(QChar(hsc.BandBisZeit[1].band[3])), QStringLiteral("g"));
    EXPECT_EQ(fuelle(u'6', 1, 1234).sZweitRSTs.str(), QStringLiteral("1234"));

    legeLogAn('6', 1);
    // An exchange that begins with NM scores 2 like a missing one, even as NMX. A lone N is not
    // enough for that and scores 5 like a number.
    const struct {
        const char* call;
        const char* rstr;
        int punkte;
    } hscFaelle[] = {{"DL1AA", "599NM", 2}, {"DL2BB", "599", 2}, {"DL3CC", "599345", 5}, {"DL4DD", "599N", 5},
                     {"DL5EE", "599NMX", 2}};
    for (const auto& f : hscFaelle)
        EXPECT_EQ(punkteVon({QString::fromLatin1(f.call), QString::fromLatin1(f.rstr)}), f.punkte) << f.rstr;
}

} // namespace melvok::contesttest
