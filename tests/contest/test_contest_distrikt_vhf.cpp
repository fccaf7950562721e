// District contests with distance points on VHF: Franken ('F'), Hamburg
// ('J'), Hessen ('G') and Aktivitätswochenende SH ('O').
#include "distrikt_fixture.h"
#include "gepackt.h"

#include <cstring>

namespace melvok::contesttest {

namespace {

// Adds nothing to the shared fixture. It gives these tests a suite name of their own and a place
// for set-up that concerns just them.
class DistriktVhf : public DistriktContestTest {};

} // namespace

// --- Franken ('F') ---------------------------------------------------------------------

TEST_F(DistriktVhf, FrankenByCategory)
{
    struct Fall {
        int art;
        const char* baender;
        const char* modi;
        const char* cabMode;
        bool einBand;   // CabrilloBand names the band, else "ALL"
        bool ukw;       // locator exchange and "Loc" counter
        bool swl;
    };
    // Class 9 contains the bands 'k' and 'l' but has ukw false, because the locator exchange
    // belongs to classes 7 and 8 and not to the bands. Class 10 shows what a number without a
    // definition yields: no bands or modes, but "MIXED" and "ALL".
    const Fall faelle[] = {
        {0, "bc", "CW", "CW", false, false, false},          {1, "bc", "CW", "CW", false, false, false},
        {2, "bc", "SSB", "SSB", false, false, false},        {3, "b", "CW", "CW", true, false, false},
        {4, "b", "SSB", "SSB", true, false, false},          {5, "i", "CW", "CW", true, false, false},
        {6, "i", "SSB", "SSB", true, false, false},          {7, "k", "SSB,CW,FM", "MIXED", true, true, false},
        {8, "l", "SSB,CW,FM", "MIXED", true, true, false},   {9, "bcikl", "SSB,CW,FM", "MIXED", false, false, true},
        {10, "", "", "MIXED", false, false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        const TContestRec r = fuelle(u'F', f.art, QStringLiteral("B12"));
        EXPECT_EQ(baender(r), QString::fromLatin1(f.baender));
        EXPECT_EQ(modi(r), QString::fromLatin1(f.modi));
        EXPECT_EQ(r.CabrilloMode.str(), QString::fromLatin1(f.cabMode));
        EXPECT_EQ(r.CabrilloBand.str(), f.einBand ? cabBand(r.BandArray[1]) : QStringLiteral("ALL"));
        EXPECT_EQ(r.SWLMode, f.swl);
        EXPECT_EQ(wert(r.DrittRSTr), f.ukw ? 6 : 0);
        EXPECT_EQ(wert(r.DrittRSTs), f.ukw ? 6 : 0);
        EXPECT_EQ(r.sDrittRSTs.str(), f.ukw ? QStringLiteral("JO50VA") : QString());
        // The third exchange has no caption even in the locator classes. The locator shows up as
        // the name of the second counter instead.
        EXPECT_TRUE(r.RST3caption.isEmpty());
        EXPECT_EQ(r.cmulti2name.str(), f.ukw ? QStringLiteral("Loc") : QString());
        // What the block sets before its switch stays in every class.
        EXPECT_EQ(elemente(r.MultiSet), QList<int>{4});
        EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("B12"));
        EXPECT_EQ(r.Callbegrenzung, CallBandNurMeldung);
        EXPECT_EQ(letzterKopf.NutzeZus, 255);
    }

    // Filled without an own DOK, so the exchange sent falls back to "NM".
    const TContestRec r = fuelle(u'F', 1);
    EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("NM"));
    EXPECT_EQ(r.RST2caption.str(), QStringLiteral("DOK"));
    EXPECT_EQ(r.Druckcaption.str(), u8("Aktivitätswettbewerb Franken"));
    EXPECT_EQ(r.CabrilloName.str(), QStringLiteral("Frankencontest"));
    EXPECT_EQ(wert(r.Hilfeindex), 500010401);
    EXPECT_TRUE(r.AlleSDOKalsMulti);
    EXPECT_FALSE(r.ZeitBandAuto);
    // The DOKs named singly do not begin with B. The district letter checked next stands beside
    // them, so both arrays are needed to describe who counts.
    EXPECT_EQ(doksVon(r.DOKPunkteArray),
              (QStringList{"Z15", "Z42", "Z51", "Z52", "Z61", "DC", "DVB", "YLB", "VO"}));
    EXPECT_EQ(distrikteVon(r.DistriktPunkteArray), QStringLiteral("B"));
    // Compares the raw memory, including the entries behind the last one in use. The multiplier
    // arrays must therefore be full copies of the points arrays, not just lists with equal visible
    // content.
    EXPECT_EQ(std::memcmp(&r.DOKMultiErlaubtArray, &r.DOKPunkteArray, sizeof r.DOKPunkteArray), 0);
    EXPECT_EQ(std::memcmp(&r.DistriktMultiErlaubtArray, &r.DistriktPunkteArray, sizeof r.DistriktPunkteArray), 0);
    EXPECT_EQ(elemente(r.Drucken), (QList<int>{1, 2, 4, 5, 6, 9}));
    // Slot 1 allows 40 m first, then 80 m; the 2 m class refers to slot 4.
    EXPECT_EQ(QString(QChar(r.BandBisZeit[1].band[1])) + QChar(r.BandBisZeit[1].band[2]), QStringLiteral("cb"));
    EXPECT_EQ(r.Kategorien[7].BandBisZeitRef, 4);
    // Slot 4 must carry band 'k', the single band of class 7 that refers to it. If the slots move,
    // the reference and these checks move together.
    const TBandBisZeit& slot = r.BandBisZeit[4];
    EXPECT_EQ(slot.Datumvon.str(), QStringLiteral("10.05.2025"));
    EXPECT_EQ(slot.zeitvon.str(), QStringLiteral("16:00:00"));
    EXPECT_EQ(slot.zeitbis.str(), QStringLiteral("18:00:00"));
    EXPECT_TRUE(slot.Datumbis.isEmpty());
    EXPECT_EQ(slot.band[1], u'k');
    EXPECT_EQ(r.Kategorien[9].s.str(), QStringLiteral("S- SWL, Mix, CW/SSB/FM"));
    EXPECT_TRUE(r.Kategorien[10].s.isEmpty());
}

// The own DOK scores 0 in every class, also on 2 m in class K; the distance
// points follow the class, not the band.
TEST_F(DistriktVhf, FrankenPointsByClassAndOwnDOK)
{
    for (int art = 0; art <= 10; ++art) {
        SCOPED_TRACE(art);
        legeLogAn('F', art, QStringLiteral("B12"));
        // Classes 7 and 8 score kilometres, the others 1 point a QSO. So 250 km on 2 m gives 250
        // in class 7 but 1 in class 9.
        const bool ukwKlasse = art == 7 || art == 8;
        const auto eigenerKW = neuesQSO({"DL1AA", "B12", 'b', "CW"});
        const auto eigenerUKW = neuesQSO({"DL1AB", "B12", 'k', "SSB", 250});
        const auto fremdUKW = neuesQSO({"DL2BB", "B01", 'k', "SSB", 250});
        // An 80 m QSO over 90 km scores 90 in class 7, which proves that the class decides and not
        // the band.
        const auto fremdKW = neuesQSO({"DL3CC", "P01", 'b', "CW", 90});
        // A distance of 0 gives 0 points where kilometres count, but the QSO still earns its 1
        // point in the other classes.
        const auto ohneLocator = neuesQSO({"DL4DD", "B02", 'l', "FM", 0});
        EXPECT_EQ(punkteVon(eigenerKW), 0);
        EXPECT_EQ(punkteVon(eigenerUKW), 0);
        EXPECT_EQ(punkteVon(fremdUKW), ukwKlasse ? 250 : 1);
        EXPECT_EQ(punkteVon(fremdKW), ukwKlasse ? 90 : 1);
        EXPECT_EQ(punkteVon(ohneLocator), ukwKlasse ? 0 : 1);
    }

    // Without an own DOK no QSO is one with the own DOK.
    legeLogAn('F', 7, QString());
    // Own DOK and received DOK are both empty. They must not be taken as equal, or these 120 km
    // would score 0.
    const auto ohneDOK = neuesQSO({"DL5EE", "", 'k', "SSB", 120});
    EXPECT_EQ(punkteVon(ohneDOK), 120);
    // The duplicate flag overrides the distance: 120 km would otherwise give 120 points.
    const auto doppelt = neuesQSO({"DL6FF", "B03", 'k', "SSB", 120, true});
    EXPECT_EQ(punkteVon(doppelt), 0);
}

// --- Hamburg ('J') --------------------------------------------------------------------

TEST_F(DistriktVhf, HamburgByCategory)
{
    struct Fall {
        int art;
        const char* baender;
        QList<int> multi;
        bool ukw;
        bool swl;
    };
    const QList<int> kw{2, 3, 4}, ukw{2, 3, 4, 5};
    // Category 5 is the listener class. It counts locators, so its set includes 5, but it has no
    // third exchange and ukw stays false. Numbers 6 and 200 both check that an undefined category
    // leaves bands, modes and counters empty.
    const Fall faelle[] = {
        {0, "c", kw, false, false},   {1, "c", kw, false, false},     {2, "k", ukw, true, false},
        {3, "l", ukw, true, false},   {4, "b", kw, false, false},     {5, "bckl", ukw, false, true},
        {6, "", {}, false, false},    {200, "", {}, false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        const TContestRec r = fuelle(u'J', f.art, QStringLiteral("E01"));
        EXPECT_EQ(baender(r), QString::fromLatin1(f.baender));
        EXPECT_EQ(modi(r), f.baender[0] ? QStringLiteral("SSB,CW") : QString());
        EXPECT_EQ(elemente(r.MultiSet), f.multi);
        EXPECT_EQ(r.SWLMode, f.swl);
        EXPECT_EQ(wert(r.DrittRSTr), f.ukw ? 6 : 0);
        EXPECT_EQ(r.RST3caption.str(), f.ukw ? QStringLiteral("LOC") : QString());
        EXPECT_EQ(r.cmulti3name.str(), f.ukw ? QStringLiteral("Loc") : QString());
        // A band name is expected for exactly one band. The listener class is the one row with
        // several bands, so excluding it and the empty rows is enough.
        const bool einBand = f.baender[0] && !f.swl;
        EXPECT_EQ(r.CabrilloBand.str(), einBand ? cabBand(r.BandArray[1]) : QStringLiteral("ALL"));
        // This name and the flag below hold for the undefined categories too, so they cannot
        // depend on the category.
        EXPECT_EQ(r.cmulti2name.str(), QStringLiteral("DXCC"));
        EXPECT_TRUE(r.ZeitBandAuto);
    }
    const TContestRec r = fuelle(u'J', 1);
    EXPECT_EQ(doksVon(r.DOKMultiErlaubtArray).size(), 26);
    EXPECT_EQ(doksVon(r.DOKPunkteArray).last(), QStringLiteral("AFM"));
    EXPECT_EQ(distrikteVon(r.DistriktMultiErlaubtArray), QStringLiteral("E"));
    // The listener class refers to slot 0, while the time slot checked next is number 3.
    EXPECT_EQ(r.Kategorien[5].BandBisZeitRef, 0);
    EXPECT_EQ(r.BandBisZeit[3].zeitvon.str(), QStringLiteral("14:30:00"));
}

// In Hamburg and SH the band alone decides: a listener log scores
// kilometres on 2 m and 70 cm too.
TEST_F(DistriktVhf, HamburgAndSHScoreDistanceByBand)
{
    for (char typ : {'J', 'O'}) {
        // Category 1 is a short-wave class in both contests, 5 is the listener class in Hamburg
        // and 7 one in SH. The scores below must be the same for all of them.
        for (int art : {0, 1, 5, 7}) {
            // The character is turned into a string first, since adding a char to a literal would
            // move the pointer instead of joining text.
            SCOPED_TRACE(std::string(1, typ) + " " + std::to_string(art));
            legeLogAn(typ, art, QStringLiteral("E01"));
            const auto zwei = neuesQSO({"DL1AA", "E01", 'k', "SSB", 317});
            const auto siebzig = neuesQSO({"DL2BB", "E02", 'l', "CW", 58});
            // 400 km on 40 m still score 1, because distance counts on 2 m and 70 cm.
            const auto kw = neuesQSO({"DL3CC", "E03", 'c', "CW", 400});
            const auto ohneLocator = neuesQSO({"DL4DD", "E04", 'k', "FM", 0});
            EXPECT_EQ(punkteVon(zwei), 317);  // the own DOK plays no part here
            EXPECT_EQ(punkteVon(siebzig), 58);
            EXPECT_EQ(punkteVon(kw), 1);
            EXPECT_EQ(punkteVon(ohneLocator), 0);
        }
    }
}

// --- Hessen ('G') ---------------------------------------------------------------------

TEST_F(DistriktVhf, HessenByCategoryAndPoints)
{
    struct Fall {
        int art;
        const char* baender;
        const char* modi;
        const char* cabMode;
        const char* cabBand;  // nullptr: the band's Cabrillo name
        const char* power;
        bool ukw;
    };
    // Category 7 expects mode and band to be empty, where Franken falls back to "MIXED" and "ALL".
    // The power stays "HIGH" even there; category 4 is the one with "LOW".
    const Fall faelle[] = {
        {0, "bc", "CW", "CW", "ALL", "HIGH", false},
        {1, "bc", "CW", "CW", "ALL", "HIGH", false},
        {2, "bc", "SSB", "SSB", "ALL", "HIGH", false},
        {3, "bc", "CW,SSB,FM,DIGITAL", "MIXED", "ALL", "HIGH", false},
        {4, "b", "SSB", "SSB", nullptr, "LOW", false},
        {5, "k", "CW,SSB", "MIXED", nullptr, "HIGH", true},
        {6, "lmnopqst", "CW,SSB", "MIXED", "ALL", "HIGH", true},
        {7, "", "", "", "", "HIGH", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        const TContestRec r = fuelle(u'G', f.art);
        EXPECT_EQ(baender(r), QString::fromLatin1(f.baender));
        EXPECT_EQ(modi(r), QString::fromLatin1(f.modi));
        EXPECT_EQ(r.CabrilloMode.str(), QString::fromLatin1(f.cabMode));
        // Tests the pointer, not the text: "" in category 7 demands an empty field, while nullptr
        // asks for the name of the first band.
        EXPECT_EQ(r.CabrilloBand.str(), f.cabBand ? QString::fromLatin1(f.cabBand) : cabBand(r.BandArray[1]));
        EXPECT_EQ(r.CabrilloPower.str(), QString::fromLatin1(f.power));
        EXPECT_EQ(wert(r.DrittRSTr), f.ukw ? 6 : 0);
        EXPECT_EQ(r.sDrittRSTs.str(), f.ukw ? QStringLiteral("JO50VA") : QString());
        EXPECT_EQ(r.Callbegrenzung, CallBandModeNurMeldung);
    }
    const TContestRec r = fuelle(u'G', 1);
    EXPECT_EQ(doksVon(r.DOKPunkteArray).size(), 35);
    EXPECT_EQ(r.Druckcaption.str(), QStringLiteral("Hessencontest 2025"));
    EXPECT_TRUE(r.BandBisZeit[1].Datumvon.isEmpty());

    for (int art : {1, 4, 5, 6, 0}) {
        SCOPED_TRACE(art);
        legeLogAn('G', art, QStringLiteral("F12"));
        // This QSO is with the own DOK F12 and still scores, so Hessen has no zero for the own
        // DOK.
        const auto zwei = neuesQSO({"DL1AA", "F12", 'k', "SSB", 210});
        const auto kw = neuesQSO({"DL2BB", "F13", 'b', "CW", 210});
        // Categories 5 and 6 score kilometres on either band, so the 80 m QSO gets 210 there. In
        // the others even the 2 m QSO gets 1.
        const bool km = art == 5 || art == 6;
        EXPECT_EQ(punkteVon(zwei), km ? 210 : 1);
        EXPECT_EQ(punkteVon(kw), km ? 210 : 1);
    }
}

// --- Aktivitätswochenende SH ('O') ---------------------------------------------------------

TEST_F(DistriktVhf, SHNameFitsBesideDOKAndLocator)
{
    struct Fall {
        const char* name;
        const char* dok;
        int art;
        const char* gesendet;
    };
    // For "OSTSEE" in category 12 the sum is 16 - 6 - 7 = 3, hence "Bar". For an empty DOK the two
    // characters of "NM" are deducted: 16 - 2 - 7 = 7 gives "Barthol" in category 10.
    const Fall faelle[] = {
        // 16 characters of name and DOK: 13 beside a three-character DOK,
        // 14 beside "NM"; on VHF and UHF 7 fewer for the locator.
        {"Bartholomaeusxyz", "M12", 1, "Bartholomaeus"},
        {"Bartholomaeusxyz", "M12", 6, "Bartholomaeus"},
        {"Bartholomaeusxyz", "M12", 3, "Bartho"},
        {"Bartholomaeusxyz", "M12", 14, "Bartho"},
        {"Bartholomaeusxyz", "", 1, "Bartholomaeusx"},
        {"Bartholomaeusxyz", "", 0, "Bartholomaeusx"},
        {"Bartholomaeusxyz", "", 10, "Barthol"},
        {"Bartholomaeusxyz", "OSTSEE", 12, "Bar"},
        // The first word of the name; a name without a blank is used whole.
        {"Hans Peter", "M12", 1, "Hans"},
        {"Hans", "M12", 5, "Hans"},
        {"", "M12", 1, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.name) + " " + f.dok + " " + std::to_string(f.art));
        // Must come before fuelle(), which cuts the name while it fills the record.
        station.name = QString::fromLatin1(f.name);
        const TContestRec r = fuelle(u'O', f.art, QString::fromLatin1(f.dok));
        EXPECT_EQ(r.sZweitRSTs.str(), QString::fromLatin1(f.gesendet));
        // The name gives way, never the DOK: "OSTSEE" is sent in full.
        EXPECT_EQ(r.sDrittRSTs.str(), f.dok[0] ? QString::fromLatin1(f.dok) : QStringLiteral("NM"));
    }
}

TEST_F(DistriktVhf, SHByCategory)
{
    struct Fall {
        QList<int> arten;
        const char* baender;
        const char* modi;
        bool ukw;
        bool swl;
    };
    // Categories 8 to 14 repeat 1 to 7 in bands, modes and listener flag, so n and n + 7 share a
    // row. Number 0 acts like 1, and 15 and 20 lie beyond the defined ones.
    const Fall faelle[] = {
        {{0, 1, 8}, "cb", "CW", false, false},
        {{2, 9}, "cb", "SSB", false, false},
        {{3, 5, 10, 12}, "kl", "SSB,CW,FM", true, false},
        {{4, 11}, "cb", "SSB,CW,FM", false, false},
        {{6, 13}, "cb", "SSB,CW,FM", false, true},
        {{7, 14}, "kl", "SSB,CW,FM", true, true},
        {{15, 20}, "", "", false, false},
    };
    for (const Fall& f : faelle) {
        for (int art : f.arten) {
            SCOPED_TRACE(art);
            const TContestRec r = fuelle(u'O', art, QStringLiteral("M12"));
            EXPECT_EQ(baender(r), QString::fromLatin1(f.baender));
            EXPECT_EQ(modi(r), QString::fromLatin1(f.modi));
            EXPECT_EQ(r.SWLMode, f.swl);
            // Name and DOK take the second and third exchange, so the locator moves to the fourth
            // here. In the other contests of these tests it is the third.
            EXPECT_EQ(wert(r.ViertRSTr), f.ukw ? 6 : 0);
            EXPECT_EQ(wert(r.ViertRSTs), f.ukw ? 6 : 0);
            EXPECT_EQ(r.sViertRSTs.str(), f.ukw ? QStringLiteral("JO50VA") : QString());
            EXPECT_EQ(r.RST4caption.str(), f.ukw ? QStringLiteral("LOC") : QString());
            EXPECT_EQ(wert(r.ZweitRSTr), 20);
            EXPECT_EQ(wert(r.DrittRSTr), 4);
            EXPECT_EQ(r.RST2caption.str(), QStringLiteral("Name"));
            EXPECT_EQ(r.RST3caption.str(), QStringLiteral("DOK"));
        }
    }
    const TContestRec r = fuelle(u'O', 1);
    EXPECT_EQ(elemente(r.MultiSet), (QList<int>{2, 3, 4, 14}));
    EXPECT_EQ(r.MultiPro, 1);
    EXPECT_EQ(doksVon(r.DOKMultiErlaubtArray).size(), 16);
    EXPECT_EQ(distrikteVon(r.DistriktMultiErlaubtArray), QStringLiteral("M"));
    // Neither DOKs nor districts are listed for points, in keeping with the scoring by band and
    // distance tested above.
    EXPECT_TRUE(doksVon(r.DOKPunkteArray).isEmpty());
    EXPECT_EQ(distrikteVon(r.DistriktPunkteArray), QString());
    EXPECT_EQ(elemente(r.Drucken), (QList<int>{1, 2, 4, 5, 6}));
    // Here the Cabrillo band is left empty, not set to "ALL" as for Franken and Hamburg classes
    // with several bands.
    EXPECT_TRUE(r.CabrilloBand.isEmpty());
    EXPECT_TRUE(r.CabrilloName.isEmpty());
    EXPECT_EQ(r.Kategorien[14].sdatei.str(), QStringLiteral("So_G"));
    EXPECT_EQ(letzterKopf.NutzeZus, 255);
}

} // namespace melvok::contesttest
