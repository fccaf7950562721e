// VHF and UHF contests: the definitions of codes 14, 17, 18, '8', '9' and 'g'
// and their points (distance, own square in the digital 50/70 MHz classes,
// the Fieldday's portable rule, the Nordsee squares and DOK bonus).
#include "contest/definitions/contestblocks.h"
#include "gepackt.h"
#include "refdata/baender.h"
#include "ukw_distrikt_fixture.h"

namespace melvok::contesttest {

namespace {

// Pins what the VHF and UHF contest codes set up and what they score. The definition tests fill a
// contest record through the fixture's fuelle for one code and category, then compare its exchange
// parts, bands, modes, printouts and Cabrillo fields with tables of expected values. The points
// tests first prepare a log for a code and category with legeLogAn and only then ask punkteNeu for
// the points of a QSO, so the category chosen there decides which rule answers. The band helper
// asks the band table for a blank when a row has band 0, so rows without a band compare with the
// table's own answer.
QString ukwCab(char16_t band) { return oBaender->Code2CabName(band ? QChar(band) : QChar(u' '), false); }

} // namespace

// --- Definitions -----------------------------------------------------------------

TEST_F(UkwDistriktTest, DistanceContestsShareTheirExchangeAndPrintouts)
{
    // The lists are compared whole, so a printout that is added, dropped or moved in either
    // contest fails here.
    const QList<int> druckEDI{1, 2, 4, 5, 6, 7, 10, 13};
    // The codes are the control characters 14 and 18, which do not print; the trace shows them as
    // numbers.
    for (char16_t code : {u'\x0e', u'\x12'}) {
        SCOPED_TRACE(int(code));
        const TContestRec r = fuelle(code, 0);
        EXPECT_EQ(wert(r.ZweitRSTr), eRSTLfdNr);
        EXPECT_EQ(wert(r.ZweitRSTs), eRSTLfdNr);
        EXPECT_EQ(wert(r.DrittRSTr), eRSTLoc6);
        EXPECT_EQ(r.sDrittRSTs.str(), QStringLiteral("JO40AB"));
        EXPECT_EQ(r.RST3caption.str(), QStringLiteral("LOC"));
        EXPECT_EQ(r.Callbegrenzung, CallBandNurMeldung);
        EXPECT_TRUE(r.MultiSet.isEmpty());
        EXPECT_EQ(elemente(r.Drucken), druckEDI);
        EXPECT_EQ(modi(r), QStringLiteral("SSB,CW,FM"));
        EXPECT_EQ(wert(r.Hilfeindex), 500010401);
        EXPECT_FALSE(r.ZeitBandAuto);
    }

    // The loop above only used category 0. Here category 1 of code 14 opens six bands, one letter
    // each in the joined text, while category 3 of code 18 below is left with the single band 'k'.
    TContestRec r = fuelle(u'\x0e', 1);
    EXPECT_EQ(r.Druckcaption.str(), QStringLiteral("UKW Sommer Fieldday 2025"));
    EXPECT_EQ(baender(r), QStringLiteral("klmnop"));
    EXPECT_EQ(r.DatumVon.str(), QStringLiteral("03.08.2024"));
    EXPECT_TRUE(r.zeitvon.isEmpty() && r.zeitbis.isEmpty());
    EXPECT_EQ(r.Kategorien[1].s.str(), QStringLiteral("UKW Sommer: Single OP, /p, max. 15W"));
    EXPECT_TRUE(r.Kategorien[2].s.isEmpty());

    // The same variable is filled again, so every check from here on is about code 18 and nothing
    // of code 14 may be left in it.
    r = fuelle(u'\x12', 3);
    EXPECT_EQ(r.Druckcaption.str(), QStringLiteral("IARU-Contest 2025"));
    EXPECT_EQ(baender(r), QStringLiteral("k"));
    EXPECT_EQ(r.zeitvon.str(), QStringLiteral("14:00"));
    EXPECT_EQ(r.Kategorien[3].s.str(), QStringLiteral("Trainee (Auszubildende)"));
    EXPECT_EQ(r.Kategorien[4].sdatei.str(), QStringLiteral("Checklog"));
}

TEST_F(UkwDistriktTest, IARU5070ByCategory)
{
    // One row per category. A band of 0 stands for a category that sets no band, and mgm chooses
    // which of the two exchange layouts is expected further down.
    struct Fall {
        int art;
        char16_t band;
        const char* modi;
        const char* op;
        const char* zeit;
        const char* name;
        bool mgm;
    };
    const char* sechs = "IARU-Region-1 50 MHz";
    const char* vier = "IARU-Region-1 70 MHz";
    // Categories 0 to 6 lie on band 'j' and 7 to 10 on 'u'. Category 11 leaves band, modes,
    // operator, time and name empty, yet it still has to pass the checks for power LOW, mode MIXED
    // and the serial number exchange, because its mgm is false.
    const Fall faelle[] = {
        {0, u'j', "CW,SSB", "SINGLE-OP", "", sechs, false},  {1, u'j', "CW,SSB", "SINGLE-OP", "", sechs, false},
        {2, u'j', "CW,SSB", "MULTI-OP", "", sechs, false},   {3, u'j', "CW,SSB", "SINGLE-OP", "6-HOURS", sechs, false},
        {4, u'j', "MGM", "SINGLE-OP", "", sechs, true},      {5, u'j', "MGM", "MULTI-OP", "", sechs, true},
        {6, u'j', "MGM", "SINGLE-OP", "6-HOURS", sechs, true}, {7, u'u', "CW,SSB", "SINGLE-OP", "", vier, false},
        {8, u'u', "CW,SSB", "MULTI-OP", "", vier, false},    {9, u'u', "MGM", "SINGLE-OP", "", vier, true},
        {10, u'u', "MGM", "MULTI-OP", "", vier, true},       {11, 0, "", "", "", "", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        const TContestRec r = fuelle(u'\x11', f.art);
        EXPECT_EQ(baender(r), f.band ? QString(QChar(f.band)) : QString());
        EXPECT_EQ(modi(r), QString::fromLatin1(f.modi));
        EXPECT_EQ(r.CabrilloOperator.str(), QString::fromLatin1(f.op));
        EXPECT_EQ(r.CabrilloTime.str(), QString::fromLatin1(f.zeit));
        EXPECT_EQ(r.CabrilloName.str(), QString::fromLatin1(f.name));
        EXPECT_EQ(r.CabrilloBand.str(), ukwCab(f.band));
        EXPECT_EQ(r.CabrilloPower.str(), QStringLiteral("LOW"));
        EXPECT_EQ(r.CabrilloMode.str(), QStringLiteral("MIXED"));
        // The digital categories exchange only the four-character square, in part two, and leave
        // part three unused: JO40 is sent instead of JO40AB. The others send a serial number in
        // part two and the full locator in part three. The printouts follow the same split, a
        // single one against nine.
        if (f.mgm) {
            EXPECT_EQ(wert(r.ZweitRSTr), eRSTLoc4);
            EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("JO40"));
            EXPECT_TRUE(r.RST2caption.isEmpty());
            EXPECT_EQ(wert(r.DrittRSTr), eRSTKeins);
            EXPECT_TRUE(r.sDrittRSTs.isEmpty());
            EXPECT_EQ(elemente(r.Drucken), QList<int>{4});
        } else {
            EXPECT_EQ(wert(r.ZweitRSTr), eRSTLfdNr);
            EXPECT_EQ(r.RST2caption.str(), QStringLiteral("lfd.Nr"));
            EXPECT_EQ(wert(r.DrittRSTr), eRSTLoc6);
            EXPECT_EQ(r.sDrittRSTs.str(), QStringLiteral("JO40AB"));
            EXPECT_EQ(elemente(r.Drucken), (QList<int>{1, 2, 4, 5, 6, 7, 8, 10, 13}));
        }
        EXPECT_EQ(letzterKopf.NutzeZus, 255);
        // Entry 10 is checked on every round, so the list of category names must be filled
        // completely whichever category is selected.
        EXPECT_EQ(r.Kategorien[10].s.str(), QStringLiteral("70MHz MO-MGM"));
    }
}

TEST_F(UkwDistriktTest, AGCWClassLetterBandAndFileName)
{
    // Odd categories are on 'k' and even ones on 'l', with the class letter changing after each
    // pair: 3 and 4 are both B. Category 0 gives the same class and band as category 1, and
    // category 7 clears both while mode, exchange layout and printouts stay.
    const struct {
        int art;
        const char* klasse;
        char16_t band;
    } faelle[] = {{0, "A", u'k'}, {1, "A", u'k'}, {2, "A", u'l'}, {3, "B", u'k'},
                  {4, "B", u'l'}, {5, "C", u'k'}, {6, "C", u'l'}, {7, "", 0}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.art);
        const TContestRec r = fuelle(u'8', f.art);
        EXPECT_EQ(r.sDrittRSTs.str(), QString::fromLatin1(f.klasse));
        EXPECT_EQ(baender(r), f.band ? QString(QChar(f.band)) : QString());
        EXPECT_EQ(modi(r), QStringLiteral("CW"));
        // The class letter takes part three of the exchange, which moves the locator to part four;
        // in codes 14 and 18 it is in part three.
        EXPECT_EQ(wert(r.DrittRSTr), eRSTFrei);
        EXPECT_EQ(wert(r.ViertRSTr), eRSTLoc6);
        EXPECT_EQ(r.sViertRSTs.str(), QStringLiteral("JO40AB"));
        EXPECT_EQ(r.RST4caption.str(), QStringLiteral("LOC"));
        EXPECT_EQ(elemente(r.Drucken), (QList<int>{1, 2, 4, 5, 6, 7, 10, 13}));
        EXPECT_EQ(r.Druckcaption.str(), QStringLiteral("AGCW - VHF/UHF-Contest 2025"));
    }
    const TContestRec r = fuelle(u'8', 1);
    // Category 1 is selected, but the names of entries 1 and 6 are both ready. The station is
    // written DL1ABC_P, without a slash, which a file name could not hold, and the ending tells
    // the band: VHF or UHF.
    EXPECT_EQ(r.Kategorien[1].sdatei.str(), QStringLiteral("VHFUHF202506-DL1ABC_P_VHF"));
    EXPECT_EQ(r.Kategorien[6].sdatei.str(), QStringLiteral("VHFUHF202506-DL1ABC_P_UHF"));
    EXPECT_EQ(r.Kategorien[6].s.str(), QStringLiteral("C: mehr als 50W Output UHF 70cm"));
}

TEST_F(UkwDistriktTest, FielddayCabrilloByCategory)
{
    const QString hinweis = QStringLiteral(
        "Operator eintragen\r\nCATEGORY-TRANSMITTER festlegen, falls nicht ONE  >>  (ONE,TWO,UNLIMITED)");
    // Categories 0 and 8 leave assistance, power and operator empty. The hint is expected exactly
    // in the four MULTI-OP rows, 3 to 6; for the rest an empty text must come back.
    const struct {
        int art;
        const char* assi;
        const char* power;
        const char* op;
        bool hinweis;
    } faelle[] = {{0, "", "", "", false},
                  {1, "ASSISTED", "QRP", "SINGLE-OP", false},
                  {2, "NON-ASSISTED", "LOW", "SINGLE-OP", false},
                  {3, "NON-ASSISTED", "LOW", "MULTI-OP", true},
                  {4, "ASSISTED", "LOW", "MULTI-OP", true},
                  {5, "ASSISTED", "QRP", "MULTI-OP", true},
                  {6, "ASSISTED", "HIGH", "MULTI-OP", true},
                  {7, "NON-ASSISTED", "HIGH", "SINGLE-OP", false},
                  {8, "", "", "", false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.art);
        const TContestRec r = fuelle(u'9', f.art);
        EXPECT_EQ(r.CabrilloAssi.str(), QString::fromLatin1(f.assi));
        EXPECT_EQ(r.CabrilloPower.str(), QString::fromLatin1(f.power));
        EXPECT_EQ(r.CabrilloOperator.str(), QString::fromLatin1(f.op));
        EXPECT_EQ(r.CabrilloHinweis.str(), f.hinweis ? hinweis : QString());
        // Bands, modes and multipliers do not depend on the category.
        EXPECT_EQ(baender(r), QStringLiteral("abcegi"));
        EXPECT_EQ(modi(r), QStringLiteral("CW,SSB"));
        EXPECT_EQ(elemente(r.MultiSet), (QList<int>{2, 3, 14}));
        EXPECT_EQ(elemente(r.Drucken), (QList<int>{1, 2, 4, 5, 6, 7, 9, 10}));
        EXPECT_EQ(r.CabrilloName.str(), QStringLiteral("IARU-FD-R1-DARC"));
    }
    const TContestRec r = fuelle(u'9', 1);
    EXPECT_EQ(r.Kategorien[kFielddayKategorieFest].s.str(), QStringLiteral("Fixed"));
    // The visible name has to agree with the Cabrillo fields of the same number: row 6 above
    // expects ASSISTED, HIGH and MULTI-OP.
    EXPECT_EQ(r.Kategorien[6].s.str(), QStringLiteral("Portable, multi op, high power, assisted"));
    EXPECT_EQ(r.zeitbis.str(), QStringLiteral("12:59"));
}

TEST_F(UkwDistriktTest, UKWNordseeDefinition)
{
    // The third argument is the own DOK; it comes back below as the preset of exchange part four.
    TContestRec r = fuelle(u'g', 1, QStringLiteral("I12"));
    EXPECT_EQ(r.Druckcaption.str(), QStringLiteral("UKW Nordsee-Contest 2025"));
    EXPECT_EQ(baender(r), QStringLiteral("klm"));
    EXPECT_EQ(modi(r), QStringLiteral("CW,SSB"));
    EXPECT_TRUE(r.ZeitBandAuto);
    EXPECT_EQ(r.BandBisZeit[2].Datumvon.str(), QStringLiteral("16.11.2008"));
    EXPECT_EQ(r.BandBisZeit[2].zeitvon.str(), QStringLiteral("08:30:00"));
    EXPECT_EQ(r.BandBisZeit[3].band[1], u'm');
    // Entry 3 belongs to 'm', the last of the three bands, so the empty start date in entry 4
    // marks the end of the band times.
    EXPECT_TRUE(r.BandBisZeit[4].Datumvon.isEmpty());
    EXPECT_EQ(r.sDrittRSTs.str(), QStringLiteral("JO40"));
    EXPECT_EQ(wert(r.DrittRSTr), eRSTLoc4);
    EXPECT_EQ(wert(r.ViertRSTr), eRSTDOK);
    EXPECT_EQ(r.sViertRSTs.str(), QStringLiteral("I12"));
    EXPECT_EQ(elemente(r.MultiSet), (QList<int>{4, 5}));
    EXPECT_EQ(elemente(r.Drucken), (QList<int>{1, 2, 4, 5, 6, 7, 10}));
    const QStringList bonus = dokListe(r.DOKPunkteArray);
    // This has to be an ASSERT: the lines below index the list, and a shorter one would be read
    // past its end.
    ASSERT_EQ(bonus.size(), 33);
    EXPECT_EQ(bonus.first(), QStringLiteral("Z02"));
    EXPECT_EQ(bonus[14], QStringLiteral("60VEGESACK"));
    EXPECT_EQ(bonus.last(), QStringLiteral("VO"));
    EXPECT_EQ(dokListe(r.DOKMultiErlaubtArray), bonus);
    EXPECT_EQ(r.DistriktPunkteArray[1], u'I');
    EXPECT_EQ(r.DistriktMultiErlaubtArray[1], u'I');
    EXPECT_EQ(r.Kategorien[2].s.str(), QString::fromUtf8("Sektion B - Stationen außerhalb DARC-Distrikt I"));

    // Without an own DOK the DOK part is preset empty, not "NM".
    r = fuelle(u'g', 1);
    EXPECT_TRUE(r.sViertRSTs.isEmpty());
}

// --- Points ------------------------------------------------------------------------

TEST_F(UkwDistriktTest, DistanceContestsScoreTheStoredKilometres)
{
    for (char typ : {'\x0e', '\x12', '8'}) {
        SCOPED_TRACE(int(typ));
        legeLogAn(typ, 1);
        EXPECT_EQ(punkteNeu({"DL1AA", "", "JO40AB", 0}), 0);
        // The locator has only four characters and the points are still exactly 612, so they come
        // from the stored kilometres. The next QSO has the same locator and distance but its last
        // flag set, and scores nothing.
        EXPECT_EQ(punkteNeu({"DL2BB", "", "JN58", 612}), 612);
        EXPECT_EQ(punkteNeu({"DL3CC", "", "JN58", 612, "EU", true}), 0);
    }
}

TEST_F(UkwDistriktTest, IARU5070OwnSquareInTheDigitalCategories)
{
    // The own square is JO40, and the distances are kept away from 50 so that the two rules cannot
    // be confused: JO40CD at 3 km gives 50 in the digital category 4 but 3 in category 1. "JO4" is
    // too short to match a square and falls back to its 7 km.
    const struct {
        int art;
        const char* loc;
        int km;
        int punkte;
    } faelle[] = {
        {4, "JO40CD", 3, 50},    // own square, digital
        {4, "JO41AA", 80, 80},   // neighbouring square: its kilometres
        {4, "jo40cd", 3, 50},    // letter case does not matter
        {10, "JO40", 2, 50},
        {5, "", 0, 0},           // no locator: not in the own square
        {4, "JO4", 7, 7},
        {1, "JO40CD", 3, 3},     // CW/SSB category: always the kilometres
        {7, "JO40CD", 3, 3},
        {0, "JO40CD", 3, 3},
    };
    int i = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(f.art).arg(QString::fromLatin1(f.loc)).toStdString());
        legeLogAn('\x11', f.art);
        const QString call = QStringLiteral("DL%1AA").arg(++i);
        // Owns the bytes that the pointer passed to punkteNeu refers to, so it must live until
        // that call has returned.
        const QByteArray c = call.toLatin1();
        EXPECT_EQ(punkteNeu({c.constData(), "", f.loc, f.km}), f.punkte);
    }
}

TEST_F(UkwDistriktTest, IARU5070WithoutOwnLocatorGivesNoBonus)
{
    // Cleared before the log is prepared. With both locators empty, a bare comparison of their
    // first four characters would find them equal and give 50; the first QSO must therefore score
    // 0, and the second only its 5 km.
    station.loc.clear();
    legeLogAn('\x11', 4);
    EXPECT_EQ(punkteNeu({"DL1AA", "", "", 0}), 0);
    EXPECT_EQ(punkteNeu({"DL2BB", "", "JO40", 5}), 5);
}

TEST_F(UkwDistriktTest, FielddayPortableAndFixedStations)
{
    // A partner signing /P, /M, /MM or /AM, in either case, gives 4 points in Europe and 6
    // elsewhere; without such a suffix it is 2 and 3. /QRP does not count as portable, and an
    // empty continent scores like one outside Europe.
    const struct {
        int art;
        const char* call;
        const char* kontinent;
        int punkte;
    } faelle[] = {
        {1, "DL1AB/P", "EU", 4}, {1, "DL1AB/p", "NA", 6}, {1, "OE1AB/M", "EU", 4}, {1, "K1AB/MM", "NA", 6},
        {1, "G4AB/am", "EU", 4}, {1, "DL1AB", "EU", 2},   {1, "W1AB", "NA", 3},    {1, "DL1AB/QRP", "EU", 2},
        {2, "W1AB", "", 3},
        // Fixed stations score only with portable partners; the high-power
        // portable category scores every partner.
        {kFielddayKategorieFest, "DL1AB", "EU", 0}, {kFielddayKategorieFest, "W1AB", "NA", 0},
        {kFielddayKategorieFest, "DL1AB/P", "EU", 4}, {6, "DL1AB", "EU", 2}, {6, "W1AB", "NA", 3},
        {0, "DL1AB", "EU", 2},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(f.art).arg(QString::fromLatin1(f.call)).toStdString());
        legeLogAn('9', f.art);
        EXPECT_EQ(punkteNeu({f.call, "", "", 0, f.kontinent}), f.punkte);
    }
}

TEST_F(UkwDistriktTest, UKWNordseeSquaresAndDOKBonus)
{
    // Prepared once, outside the loop, so all rows are scored against the same log and own DOK;
    // each row therefore brings a call of its own.
    legeLogAn('g', 1, QStringLiteral("I12"));
    // Points are the number of squares away plus one, and 10 more for a listed DOK that is not a
    // letter with two digits. From JO40 to JO90 is five squares, so "ND" gives 5 + 1 + 10 = 16.
    // The own DOK I12 loses even the point for the square, while a locator that is missing or
    // invalid loses only the square part.
    const struct {
        const char* call;
        const char* dok;
        const char* loc;
        int punkte;
    } faelle[] = {
        {"DL1AA", "DKTOS", "JO40XX", 11},    // own square, listed DOK of 5 characters
        {"DL2AA", "QCWA08", "JO40", 11},
        {"DL3AA", "I05", "JO40", 1},          // district DOK: no bonus
        {"DL4AA", "Z02", "JO40", 1},          // listed, but of the district form
        {"DL5AA", "I12", "JO40", 0},          // the own DOK
        {"DL6AA", "60VEGESACK", "", 10},      // no locator: bonus only
        {"DL7AA", "", "JO42", 3},             // two squares away
        {"DL8AA", "DVI", "jo42ab", 13},       // lower case counts the same
        {"DL9AA", "ND", "JO90", 16},          // "ND": two characters are enough
        {"DK1AA", "XYZ", "JO40", 1},          // not listed
        {"DK2AA", "DVI", "JZ40", 10},         // not a locator: no squares
    };
    for (const auto& f : faelle)
        EXPECT_EQ(punkteNeu({f.call, f.dok, f.loc}), f.punkte) << f.call << " " << f.dok << " " << f.loc;
}

} // namespace melvok::contesttest
