// AGCW and QRP contests: definitions by category and points.
#include "club_fixture.h"

#include "contest/definitions/contestblocks.h"

namespace melvok::contesttest {

// The class is the text after the first slash, up to a second one if there is one. It must match
// in letter case and length: "qrp", "M" and an empty text count as no class, while QRPP counts as
// QRP.
TEST_F(ClubContestTest, AGCWQRPClassTable)
{
    // Received exchanges and the class column they fall in.
    const struct {
        const char* rstr;
        int spalte; // 0 VLP, 1 QRP, 2 MP, 3 QRO, 4 other
    } empfangen[] = {{"599001/VLP/123", 0}, {"599001/QRP", 1}, {"599001/QRPP/345", 1}, {"599001/MP/345", 2},
                     {"599001/MP", 2},      {"599001/QRO/1", 3}, {"599001", 4},        {"599001/qrp", 4},
                     {"599001/", 4},        {"599001/M", 4}};
    // Each row holds the points of one own category, by class column. In category 4 a contact with
    // QRO gives 0 and one with MP gives 2. Categories 5 and 200 lie outside the defined ones and
    // give 1 throughout.
    const struct {
        int art;
        int punkte[5];
    } eigen[] = {{0, {3, 3, 2, 2, 1}}, {1, {3, 3, 2, 2, 1}}, {2, {3, 3, 2, 2, 1}}, {3, {2, 2, 2, 2, 1}},
                 {4, {2, 2, 2, 0, 1}}, {5, {1, 1, 1, 1, 1}}, {200, {1, 1, 1, 1, 1}}};
    for (const auto& o : eigen)
        for (const auto& e : empfangen)
            EXPECT_EQ(AGCWQRPPunkte(o.art, QString::fromLatin1(e.rstr)), o.punkte[e.spalte]) << o.art << " " << e.rstr;

    // Reaches the same table through a log of code 'w', where the category of the log serves as
    // the own class: row 4 gives 0 for QRO and 2 for MP.
    legeLogAn('w', 4);
    EXPECT_EQ(punkteVon({QStringLiteral("DL1AA"), QStringLiteral("599001/QRO/12")}), 0);
    EXPECT_EQ(punkteVon({QStringLiteral("DL2BB"), QStringLiteral("599002/MP/345")}), 2);
}

TEST_F(ClubContestTest, AGCWQRPByCategory)
{
    const char* klassen[] = {"", "VLP", "QRP", "MP", "QRO", ""};
    for (int art = 0; art <= 5; ++art) {
        SCOPED_TRACE(art);
        // The last argument is the own number. 0 means none, so NM is sent in fourth place, while
        // 3456 below goes out as text.
        const TContestRec r = fuelle(u'w', art, 0);
        EXPECT_EQ(r.sDrittRSTs.str(), QString::fromLatin1(klassen[art]));
        EXPECT_EQ(r.CabrilloPower.str(), QString::fromLatin1(klassen[art]));
        EXPECT_EQ(r.CabrilloOperator.str(), art >= 1 && art <= 4 ? QStringLiteral("SINGLE-OP") : QString());
        EXPECT_EQ(r.sViertRSTs.str(), QStringLiteral("NM"));
        EXPECT_EQ(elemente(r.MultiSet), QList<int>{16});
    }
    EXPECT_EQ(fuelle(u'w', 1, 3456).sViertRSTs.str(), QStringLiteral("3456"));
}

TEST_F(ClubContestTest, QRPPartyScoresClassA)
{
    EXPECT_EQ(fuelle(u's', 0).sDrittRSTs.str(), QStringLiteral("A"));
    EXPECT_EQ(fuelle(u's', 2).sDrittRSTs.str(), QStringLiteral("B"));
    EXPECT_EQ(fuelle(u's', 2).zeitvon.str(), QStringLiteral("13:00"));
    EXPECT_TRUE(fuelle(u's', 1).MultiMalPunkteProBand);

    legeLogAn('s', 1);
    // A contact is worth 2 when the text after the slash is exactly A; a lower-case a, A5, a
    // missing class and class B get 1.
    const struct {
        const char* call;
        const char* rstr;
        int punkte;
    } faelle[] = {{"DL1AA", "599001/A", 2}, {"DL2BB", "599002/a", 1}, {"DL3CC", "599003/A5", 1},
                  {"DL4DD", "599004/", 1},  {"DL5EE", "599005", 1},   {"DL6FF", "599006/B", 1}};
    for (const auto& f : faelle)
        EXPECT_EQ(punkteVon({QString::fromLatin1(f.call), QString::fromLatin1(f.rstr)}), f.punkte) << f.rstr;
}

TEST_F(ClubContestTest, OriginalQRPAndHappyNewYear)
{
    const char* klassen[] = {"", "VLP", "QRP", "MP", "", ""};
    // Category 4 sends no class here, unlike code 'w', where it sends QRO.
    for (int art = 0; art <= 5; ++art)
        EXPECT_EQ(fuelle(u'b', art).sDrittRSTs.str(), QString::fromLatin1(klassen[art])) << art;
    const TContestRec b = fuelle(u'b', 4);
    EXPECT_EQ(b.Kategorien[4].s.str(), QStringLiteral("Keine QRO-Klasse"));
    EXPECT_EQ(modi(b), QStringLiteral("CW,SSB"));
    EXPECT_EQ(b.Callbegrenzung, CallBandModeNurMeldung);

    // No start day: today's year in the caption and the result file names.
    station.call = QStringLiteral("Q1XYZ/P");
    TContestRec f = fuelle(u'f', 0);
    EXPECT_EQ(f.Druckcaption.str(), QStringLiteral("Happy New Year-Contest 2025"));
    // The slash of Q1XYZ/P becomes an underscore, since a slash would act as a path separator in a
    // file name.
    EXPECT_EQ(f.Kategorien[1].sdatei.str(), QStringLiteral("HNYC2025-Q1XYZ_P"));
    EXPECT_EQ(f.Kategorien[1].s.str(), QString::fromUtf8("1: über 150W Output (300W Input)"));
    EXPECT_EQ(f.CabrilloPower.str(), QStringLiteral("1"));
    EXPECT_TRUE(f.sDrittRSTs.str().isEmpty());

    // k{} zeroes the remaining header fields. The start day takes precedence over today's year in
    // both caption and file name, category 4 makes a listening log, and the number in ODX is sent
    // as the third part.
    TContestKopf k{};
    k.DatumVon = ToDates::DateStringToDate(QStringLiteral("01.01.2024"), QStringLiteral("dd.mm.yyyy"));
    k.Teilnahmeart = 4;
    k.ODX = 1234;
    f = fuelle(u'f', k);
    EXPECT_EQ(f.Druckcaption.str(), QStringLiteral("Happy New Year-Contest 2024"));
    EXPECT_EQ(f.Kategorien[3].sdatei.str(), QStringLiteral("HNYC2024-Q1XYZ_P"));
    EXPECT_TRUE(f.SWLMode);
    EXPECT_EQ(f.CabrilloPower.str(), QStringLiteral("4"));
    EXPECT_EQ(f.sDrittRSTs.str(), QStringLiteral("1234"));
}

} // namespace melvok::contesttest
