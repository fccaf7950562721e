// District contests with bonus points for district stations: the
// definitions of codes 'I', 'l', 'C', 'Q', 'd', 'e', their points and the
// locator-square distance.
#include "contest/definitions/contestblocks.h"
#include "gepackt.h"
#include "refdata/baender.h"
#include "ukw_distrikt_fixture.h"

namespace melvok::contesttest {

// --- Locator-square distance -------------------------------------------------

TEST(ContestBonusLocator, SquareDistance)
{
    // The values fit the larger of the column and row steps between two squares, plus one, so the
    // own square counts 1. JO40 to KO00 is six columns, across the field boundary, and gives 7;
    // JO40 to JO51 is one step each way and gives 2. A text that is no locator gives 0: too short,
    // a letter in place of a digit, the digit zero in place of the letter O, or a field letter
    // beyond R.
    const struct {
        const char* a;
        const char* b;
        int abstand;
    } faelle[] = {
        {"JO40", "JO40", 1},     {"JO40AB", "JO40XX", 1}, {"JO40", "JO41", 2},   {"JO40", "JO51", 2},
        {"JO40", "JO42", 3},     {"JO40", "JN49", 2},     // across the field boundary
        {"JO40", "KO00", 7},     {"JO40", "JO90", 6},
        {"jo40", "JO40", 1},     {"JO40", "jo42ab", 3},   {"jO40", "Jo41", 2},   // letter case does not matter
        {"", "JO40", 0},         {"JO4", "JO40", 0},      {"ZZ40", "JO40", 0},   {"JO4X", "JO40", 0},
        {"J040", "JO40", 0},     {"SO40", "JO40", 0},     {"JO40", "", 0},
    };
    // Both orders are checked because the distance must not depend on which station is the own
    // one.
    for (const auto& f : faelle) {
        const QString a = QString::fromLatin1(f.a), b = QString::fromLatin1(f.b);
        EXPECT_EQ(LocQuadratAbstand(a, b), f.abstand) << f.a << " " << f.b;
        EXPECT_EQ(LocQuadratAbstand(b, a), f.abstand) << f.b << " " << f.a;
    }
}

// --- Definitions -----------------------------------------------------------------

TEST_F(UkwDistriktTest, NordseeDefinitions)
{
    // Category 0 is treated like 1. Category 3 lies beyond the defined ones and loses its bands
    // and modes, while the exchange, the call rule and the district entries stay filled.
    for (int art : {0, 1, 2, 3}) {
        SCOPED_TRACE(art);
        const TContestRec r = fuelle(u'I', art);
        EXPECT_EQ(baender(r), art == 2 ? QStringLiteral("c") : art == 3 ? QString() : QStringLiteral("b"));
        EXPECT_EQ(modi(r), art == 3 ? QString() : QStringLiteral("SSB,CW,DIGITAL"));
        // No own DOK is handed to fuelle here, so the sent part falls back to NM; code 'l' below
        // gets I12 and sends it.
        EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("NM"));
        EXPECT_EQ(r.Callbegrenzung, CallBandModeNurMeldung);
        EXPECT_EQ(elemente(r.Drucken), (QList<int>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(r.DistriktPunkteArray[1], u'I');
        EXPECT_EQ(r.DistriktMultiErlaubtArray[1], u'I');
        EXPECT_TRUE(dokListe(r.DOKPunkteArray).isEmpty());
        EXPECT_EQ(letzterKopf.NutzeZus, 255);
    }

    const struct {
        int art;
        const char* baender;
        const char* modi;
    } faelle[] = {{0, "b", "CW,SSB"}, {1, "b", "CW,SSB"}, {2, "i", "SSB,CW"}, {3, "k", "CW,SSB"},
                  {4, "l", "CW,SSB"}, {5, "", ""}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.art);
        const TContestRec r = fuelle(u'l', f.art, QStringLiteral("I12"));
        EXPECT_EQ(baender(r), QString::fromLatin1(f.baender));
        EXPECT_EQ(modi(r), QString::fromLatin1(f.modi));
        // An empty band text starts with a zero character, which is swapped for a blank before the
        // lookup. Category 5 takes this path.
        EXPECT_EQ(r.CabrilloBand.str(), oBaender->Code2CabName(f.baender[0] ? QChar(f.baender[0]) : QChar(u' '), false));
        EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("I12"));
        EXPECT_EQ(r.Callbegrenzung, CallBandNurMeldung);
        EXPECT_EQ(dokListe(r.DOKPunkteArray).size(), 10);
        EXPECT_EQ(dokListe(r.DOKMultiErlaubtArray).last(), QStringLiteral("125BV2"));
    }
    // No category beyond the four: the Cabrillo band is "-".
    EXPECT_EQ(fuelle(u'l', 5).CabrilloBand.str(), QStringLiteral("-"));

    // The preset third part: the first name and the town without its postcode.
    TContestRec r = fuelle(u'l', 3);
    // Category 3 points to time entry 3, whose first band has to be the 'k' that the table above
    // gives for this category.
    EXPECT_EQ(r.Kategorien[3].BandBisZeitRef, 3);
    EXPECT_EQ(r.BandBisZeit[3].band[1], u'k');
    EXPECT_EQ(r.sDrittRSTs.str(), QStringLiteral("Hans Oldenburg"));
    station.name = QStringLiteral("Hans");
    station.ort = QStringLiteral("Oldenburg");
    // The first name handed over takes precedence over station.name, while the town still comes
    // from station.
    r = fuelle(u'l', 1, {}, QStringLiteral("Fritz"));
    EXPECT_EQ(r.sDrittRSTs.str(), QStringLiteral("Fritz Oldenburg"));
}

TEST_F(UkwDistriktTest, BrandenburgBerlinDefinition)
{
    // Categories 4 and 5 are the listening counterparts of 1 and 2, with the same bands and modes.
    // zeitBand does not follow from the bands: 1 and 3 share "bc" but differ in it.
    const struct {
        int art;
        const char* baender;
        const char* modi;
        bool zeitBand;
        bool swl;
    } faelle[] = {{0, "bc", "SSB,CW", true, false},     {1, "bc", "SSB,CW", true, false},
                  {2, "kl", "SSB,CW,FM", false, false}, {3, "bc", "SSB,CW", false, false},
                  {4, "bc", "SSB,CW", true, true},      {5, "kl", "SSB,CW,FM", false, true},
                  {6, "", "", false, false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.art);
        const TContestRec r = fuelle(u'C', f.art, QStringLiteral("D12"));
        EXPECT_EQ(baender(r), QString::fromLatin1(f.baender));
        EXPECT_EQ(modi(r), QString::fromLatin1(f.modi));
        EXPECT_EQ(r.ZeitBandAuto, f.zeitBand);
        EXPECT_EQ(r.SWLMode, f.swl);
        // A listening log sends a serial number as its third part, captioned Nr; in the other
        // categories part and caption stay empty.
        EXPECT_EQ(wert(r.DrittRSTs), f.swl ? eRSTLfdNr : eRSTKeins);
        EXPECT_EQ(r.RST3caption.str(), f.swl ? QStringLiteral("Nr") : QString());
        EXPECT_EQ(wert(r.ZweitRSTs), eRSTDOK);
        EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("D12"));
        EXPECT_EQ(r.RST2caption.str(), QStringLiteral("DOK"));
        EXPECT_EQ(elemente(r.Drucken), (QList<int>{1, 2, 4, 5, 6, 7, 8, 9, 10}));
        EXPECT_EQ(r.Druckcaption.str(), QStringLiteral("Brandenburg-Berlin-Contest 2025"));
    }
    // A station without a DOK sends its serial number instead.
    const TContestRec r = fuelle(u'C', 1);
    // The change affects the sent side: a DOK is still expected from the other station, while the
    // caption follows the sent part. Code 'Q' below keeps the caption DOK in the same case.
    EXPECT_EQ(wert(r.ZweitRSTr), eRSTDOK);
    EXPECT_EQ(wert(r.ZweitRSTs), eRSTLfdNr);
    EXPECT_EQ(r.RST2caption.str(), QStringLiteral("Nr"));
    EXPECT_TRUE(r.sZweitRSTs.isEmpty());
    EXPECT_EQ(r.BandBisZeit[5].band[2], u'l');
    EXPECT_EQ(dokListe(r.DOKPunkteArray).size(), 12);
    EXPECT_EQ(r.DistriktPunkteArray[2], u'Y');
}

TEST_F(UkwDistriktTest, SchwabenDefinition)
{
    // cabMode follows from the mode list: a single mode appears by its name, two or more become
    // MIXED, and an empty list leaves it empty.
    const struct {
        int art;
        const char* baender;
        const char* modi;
        const char* cabMode;
    } faelle[] = {{0, "bc", "SSB", "SSB"},          {1, "bc", "SSB", "SSB"}, {2, "bc", "CW", "CW"},
                  {3, "bc", "SSB,CW", "MIXED"},     {4, "kl", "CW,SSB,FM", "MIXED"}, {5, "", "", ""}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.art);
        const TContestRec r = fuelle(u'Q', f.art);
        EXPECT_EQ(baender(r), QString::fromLatin1(f.baender));
        EXPECT_EQ(modi(r), QString::fromLatin1(f.modi));
        EXPECT_EQ(r.CabrilloMode.str(), QString::fromLatin1(f.cabMode));
        EXPECT_EQ(wert(r.DrittRSTr), f.art == 4 ? eRSTLoc6 : eRSTKeins);
        EXPECT_EQ(r.sDrittRSTs.str(), f.art == 4 ? QStringLiteral("JO40AB") : QString());
        // The record has no multiplier element: the log counts none.
        EXPECT_TRUE(r.MultiSet.isEmpty());
        EXPECT_EQ(r.MultiPro, 1);
        EXPECT_TRUE(dokListe(r.DOKMultiErlaubtArray).isEmpty());
        EXPECT_EQ(r.DistriktMultiErlaubtArray[1], 0);
        // Without an own DOK the serial number is sent; the caption stays.
        EXPECT_EQ(wert(r.ZweitRSTs), eRSTLfdNr);
        EXPECT_EQ(r.RST2caption.str(), QStringLiteral("DOK"));
    }
    const TContestRec r = fuelle(u'Q', 1, QStringLiteral("T05"));
    EXPECT_EQ(wert(r.ZweitRSTs), eRSTDOK);
    EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("T05"));
    EXPECT_EQ(r.Kategorien[3].sdatei.str(), QStringLiteral("C: KW Mixed (SSB/CW)"));
    EXPECT_EQ(dokListe(r.DOKPunkteArray), (QStringList{"Z30", "DVT", "YLT", "SQ"}));
}

TEST_F(UkwDistriktTest, SaarAndNordDefinitions)
{
    // The index is the category. 0 and 8 yield no bands, so 0 is not treated like 1 as it is with
    // the codes above.
    const char* saarBaender[] = {"", "b", "b", "c", "c", "i", "k", "b", ""};
    for (int art = 0; art <= 8; ++art) {
        SCOPED_TRACE(art);
        const TContestRec r = fuelle(u'd', art);
        EXPECT_EQ(baender(r), QString::fromLatin1(saarBaender[art]));
        EXPECT_EQ(letzterKopf.NutzeZus, 0);
    }
    TContestRec r = fuelle(u'd', 5);
    EXPECT_EQ(modi(r), QStringLiteral("SSB,CW,FM"));
    // YLQ is entered as a multiplier but not among the bonus DOKs, so a contact with it gets 1
    // point in SaarPoints, while Z19 gets 2.
    EXPECT_EQ(dokListe(r.DOKMultiErlaubtArray), (QStringList{"Z19", "YLQ"}));
    EXPECT_EQ(dokListe(r.DOKPunkteArray), QStringList{"Z19"});
    EXPECT_EQ(elemente(r.Drucken), (QList<int>{1, 2, 3, 4, 5, 6, 7, 10}));
    EXPECT_EQ(r.Kategorien[5].s.str(), QStringLiteral("Klasse E: 10m  Phonie und CW"));

    for (int art : {0, 1, 2, 3}) {
        SCOPED_TRACE(art);
        r = fuelle(u'e', art);
        EXPECT_EQ(baender(r), art == 1 ? QStringLiteral("k") : art == 2 ? QStringLiteral("l") : QString());
        EXPECT_EQ(modi(r), art == 1 || art == 2 ? QStringLiteral("CW,SSB") : QString());
    }
    // This contest has the locator in third place and the DOK in fourth, so the caption DOK
    // belongs in RST4caption and the second and third captions have to be empty.
    r = fuelle(u'e', 1, QStringLiteral("E12"));
    EXPECT_EQ(r.sDrittRSTs.str(), QStringLiteral("JO40AB"));
    EXPECT_EQ(r.sViertRSTs.str(), QStringLiteral("E12"));
    EXPECT_EQ(r.RST4caption.str(), QStringLiteral("DOK"));
    EXPECT_TRUE(r.RST2caption.isEmpty() && r.RST3caption.isEmpty());
    EXPECT_EQ(r.BandBisZeit[2].Datumvon.str(), r.DatumVon.str());
    EXPECT_EQ(r.BandBisZeit[2].band[1], u'l');
    const QStringList bonus = dokListe(r.DOKPunkteArray);
    EXPECT_EQ(bonus.size(), 92);
    EXPECT_EQ(bonus.last(), QStringLiteral("VFDB75"));
    // Points and multipliers use the same entries in the same order, so a change to one list has
    // to be made in the other.
    EXPECT_EQ(dokListe(r.DOKMultiErlaubtArray), bonus);
    EXPECT_EQ(elemente(r.MultiSet), (QList<int>{4, 5}));
    EXPECT_EQ(elemente(r.Drucken), (QList<int>{1, 2, 4, 5, 6, 7, 10, 13}));
    // Gathers the district letters into one text. The array counts from 1, hence the loop bounds,
    // and a zero marks an unused place, which is skipped.
    QString distrikte;
    for (int i = 1; i <= r.DistriktPunkteArray.size(); ++i)
        if (r.DistriktPunkteArray[i])
            distrikte += QChar(r.DistriktPunkteArray[i]);
    EXPECT_EQ(distrikte, QStringLiteral("EHIMV"));
    // A longer own locator is cut to six characters.
    station.loc = QStringLiteral("JO40AB12");
    EXPECT_EQ(fuelle(u'e', 1).sDrittRSTs.str(), QStringLiteral("JO40AB"));
}

// --- Points ---------------------------------------------------------------------------

TEST_F(UkwDistriktTest, NordseePoints)
{
    // Both codes share one rule: 2 points for a club station with a DOK of district I, 1 for the
    // other valid contacts. The log is laid anew for each code, so the same calls can be entered
    // again.
    for (char typ : {'I', 'l'}) {
        SCOPED_TRACE(typ);
        legeLogAn(typ, 1, QStringLiteral("I12"));
        EXPECT_EQ(punkteNeu({"DL0NOR", "I12"}), 2);   // club station of district I, also the own DOK
        EXPECT_EQ(punkteNeu({"DF0AB", "I40"}), 2);
        EXPECT_EQ(punkteNeu({"DL1AB", "I40"}), 1);    // private station of district I
        EXPECT_EQ(punkteNeu({"DK0AB", ""}), 1);       // club station without DOK
        EXPECT_EQ(punkteNeu({"DK0CD", "A01"}), 1);
        EXPECT_EQ(punkteNeu({"DL0XY", "i40"}), 1);    // compared as written
        // A club station with I40 scores 2 above; the last value, true, brings this one down to 0.
        EXPECT_EQ(punkteNeu({"DL0ZZ", "I40", "", 0, "EU", true}), 0);
    }
}

TEST_F(UkwDistriktTest, BrandenburgBerlinPoints)
{
    // In categories 0 and 1 a DOK of district D scores 3 and A01 scores 1; in 1 the same 3 goes to
    // district Y, BLN and VO, and lower-case d12 misses it. Categories 2 and 3 give 3 even to A01
    // or an empty DOK, and the listening category 4 gives 1 even to D12.
    const struct {
        int art;
        const char* dok;
        int punkte;
    } faelle[] = {{1, "D12", 3}, {1, "Y05", 3}, {1, "BLN", 3},  {1, "VO", 3}, {1, "A01", 1}, {1, "", 1},
                  {1, "d12", 1}, {2, "A01", 3}, {3, "", 3},     {0, "A01", 1}, {0, "D12", 3}, {4, "D12", 1}, {5, "A01", 1}};
    int i = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(f.art).arg(QString::fromLatin1(f.dok)).toStdString());
        legeLogAn('C', f.art);
        // i is raised before use, so the rows run from DL1AB to DL13AB. The bytes sit in a named
        // variable because constData() points into them.
        const QByteArray call = QStringLiteral("DL%1AB").arg(++i).toLatin1();
        EXPECT_EQ(punkteNeu({call.constData(), f.dok}), f.punkte);
    }
}

TEST_F(UkwDistriktTest, SchwabenPoints)
{
    legeLogAn('Q', 1);
    // District T and DVT are worth 5, and T12 is doubled to 10 for a club station, an N as second
    // character or a call ending in /T. The ending has to be exact: /TX and /T/P stay at 5. Z30
    // gives 10 even to the private call DL5AB. With other DOKs nothing is doubled: DL0AB with A01
    // gets 1.
    const struct {
        const char* call;
        const char* dok;
        int punkte;
    } faelle[] = {
        {"DL1AB", "T12", 5},    {"DL1YL", "DVT", 5},     {"DL0SW", "T12", 10},  // club station
        {"DN1AB", "T12", 10},   // second character N
        {"DL2AB/T", "T12", 10}, {"DL3AB/TX", "T12", 5},  {"DL4AB/T/P", "T12", 5},
        {"DL5AB", "Z30", 10},   {"DL0AB", "A01", 1},     {"DN2AB", "", 1},      {"DL6AB", "t12", 1},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(punkteNeu({f.call, f.dok}), f.punkte) << f.call << " " << f.dok;

    // The bonus stations count once configured.
    EXPECT_EQ(punkteNeu({"DM7XY", "T01"}), 5);
    // The contact already logged is scored again, now with its call in the bonus list, and 5
    // becomes 10. The list therefore has to be read at scoring time.
    setSchwabenBonusCalls({QStringLiteral("DM7XY")});
    EXPECT_EQ(punkteVon(QStringLiteral("DM7XY")), 10);
    // Emptied again so that DM7XY does not stay a bonus call beyond this test.
    setSchwabenBonusCalls({});
}

TEST_F(UkwDistriktTest, SaarPoints)
{
    // The own DOK is ruled out first: DL0SAR would get 3 as a club station of district Q but
    // scores 0. After that, district Q gives 3 to club stations and 2 to private ones. A club
    // station outside the district, such as DL0XYZ, gains nothing extra.
    legeLogAn('d', 1, QStringLiteral("Q05"));
    EXPECT_EQ(punkteNeu({"DL0SAR", "Q05"}), 0);   // own DOK, even a club station of district Q
    EXPECT_EQ(punkteNeu({"DL0ABC", "Q12"}), 3);
    EXPECT_EQ(punkteNeu({"DL1ABC", "Q12"}), 2);
    EXPECT_EQ(punkteNeu({"DL2ABC", "Z19"}), 2);
    EXPECT_EQ(punkteNeu({"DL3ABC", "YLQ"}), 1);   // a multiplier, not a bonus DOK
    EXPECT_EQ(punkteNeu({"DL0XYZ", "A12"}), 1);
    EXPECT_EQ(punkteNeu({"DL4ABC", ""}), 1);
}

TEST_F(UkwDistriktTest, NordPoints)
{
    legeLogAn('e', 1, QStringLiteral("E12"));
    // Points are the square distance from the own JO40 plus 10 for a listed bonus DOK. DL2AA is at
    // distance 3 with DVE: 3 + 10 = 13. DL9AA is one square away, distance 2: 2 + 10 = 12. Without
    // a usable locator the distance part is 0 and the 10 stands alone.
    const struct {
        const char* call;
        const char* dok;
        const char* loc;
        int punkte;
    } faelle[] = {
        {"DL1AA", "E05", "JO40CD", 1},   // own square, district DOK
        {"DL2AA", "DVE", "JO42", 13},    // two squares away with a listed DOK
        {"DL3AA", "DVE", "", 10},        // no locator
        {"DL4AA", "Z01", "JO40", 1},     // listed, but of the district form
        {"DL5AA", "", "jo40cd", 1},      // lower-case locator: the own square
        {"DL6AA", "", "jo42", 3},
        {"DL7AA", "DVE", "XX99", 10},    // not a locator: no squares, the bonus stays
        {"DL8AA", "E12", "JO40", 1},     // the own DOK scores here
        {"DL9AA", "AUEC25", "JO41", 12},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(punkteNeu({f.call, f.dok, f.loc}), f.punkte) << f.call << " " << f.dok << " " << f.loc;

    // Without an own locator no squares are counted.
    station.loc = QStringLiteral("jo4");
    // DL2AA had 13 above; with the too short "jo4" the 3 for the distance falls away. The own
    // locator changes after the log was laid, so it has to be read at scoring time.
    EXPECT_EQ(punkteVon(QStringLiteral("DL2AA")), 10);
}

} // namespace melvok::contesttest
