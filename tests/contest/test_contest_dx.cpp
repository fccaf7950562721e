// International DX contests: WWDX (2), WPX (5), EUDX (4), IARU HF (7) and
// ARRL 10m (15): their definitions by category and their points.
#include "kw_fixture.h"
#include "gepackt.h"

#include "refdata/baender.h"
#include "refdata/dbprefix.h"
#include "refdata/prefix.h"

#include <cstring>

namespace melvok::contesttest {

namespace {

// Builds contest definitions and scores single QSOs for the five contests, then compares the
// results with fixed tables. The definition tests call fuelle with a contest code and a category
// or header, and read the returned TContestRec through modi, baender, elemente and wert. The point
// tests first call legeLogAn with the own station's header and then punkteVon with one QSO, so a
// changed header counts after a further legeLogAn. Points rest on the own country, continent or
// zone in that header, except for ARRL 10m, where the tested rows differ by mode alone.
const char16_t kWWDX = 2, kWPX = 5, kEUDX = 4, kIARU = 7, kARRL = 15;

const QString kPowerQRP = QStringLiteral("CATEGORY-POWER festlegen, falls nicht HIGH  >>  (HIGH,LOW,QRP)");
// Begins with a line break because it is appended to kPowerQRP for the WWDX single-band
// categories; used alone it would start the hint with an empty line.
const QString kBandListe = QStringLiteral("\r\nCATEGORY-BAND festlegen (160M, 80M, 40M, 20M, 15M, 10M)");
// The power choice here ends at LOW, unlike kPowerQRP, so the two texts cannot share one constant.
const QString kOperatorPower =
    QStringLiteral("Operator eintragen\r\nCATEGORY-POWER festlegen, falls nicht HIGH  >>  (HIGH,LOW)");
const QString kOperator = QStringLiteral("Operator eintragen");

using DxTest = KwContestTest;

} // namespace

// Values that hold for a whole contest are read from category 1, then compared with category 0 and
// with the first number past the category table.
TEST_F(DxTest, SharedValuesOfTheFiveContests)
{
    const QList<int> dxDruck{1, 2, 4, 5, 6, 7, 8, 9, 10};
    struct Fall {
        char16_t code;
        const char* druck;
        const char* cabrillo;
        const char* von;
        // Index of the last filled category row; rows count from 1, so WWDX fills 1 to 14 and row
        // 15 must be empty.
        int zeilen;
        const char* baender;
    };
    // The ARRL row pairs the caption year 2025 with a start date in December 2024, so the caption
    // year cannot be taken from DatumVon.
    const Fall faelle[] = {
        {kWWDX, "WWDX-Contest 2025", "CQ-WWDX", "25.10.2025", 14, "abcegi"},
        {kWPX, "WPX-Contest 2025", "CQ-WPX SSB", "24.05.2025", 10, "abcegi"},
        {kEUDX, "EUDX-Contest 2025", "EUDX", "01.02.2025", 10, "abcegi"},
        {kIARU, "IARU-Contest 2025", "IARU-HF", "12.07.2025", 8, "abcegi"},
        {kARRL, "ARRL 10m 2025", "ARRL-10", "14.12.2024", 3, "i"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.code));
        const TContestRec r = fuelle(f.code, 1);
        EXPECT_EQ(r.Druckcaption.str(), QString::fromLatin1(f.druck));
        EXPECT_EQ(r.CabrilloName.str(), QString::fromLatin1(f.cabrillo));
        EXPECT_EQ(r.DatumVon.str(), QString::fromLatin1(f.von));
        EXPECT_EQ(wert(r.Hilfeindex), 500010401);
        EXPECT_FALSE(r.ZeitBandAuto);
        EXPECT_FALSE(r.SchalterAuswertungSichtbar);
        // There is no first entry in BandBisZeit, so the filled categories must keep reference 0
        // instead of pointing at a row that is not there.
        EXPECT_TRUE(r.BandBisZeit[1].Datumvon.isEmpty());
        // Both checks together fix the length of the list: a missing row fails the first, a
        // surplus row the second.
        EXPECT_FALSE(r.Kategorien[f.zeilen].s.isEmpty());
        EXPECT_TRUE(r.Kategorien[f.zeilen + 1].s.isEmpty());
        for (int i = 1; i <= f.zeilen; ++i)
            EXPECT_EQ(r.Kategorien[i].BandBisZeitRef, 0);
        EXPECT_EQ(baender(r), QString::fromLatin1(f.baender));
        // The parentheses around the list are needed: the preprocessor splits macro arguments at
        // commas inside bare braces.
        EXPECT_EQ(elemente(r.Drucken), f.code == kARRL ? (QList<int>{4, 5, 6, 9}) : dxDruck);
        EXPECT_TRUE(r.DruckEmpfohlen.isEmpty());
        // Belongs to the fuelle call at the top of the loop, so it has to be read before the next
        // call builds another definition.
        EXPECT_EQ(letzterKopf.NutzeZus, 255);

        // Nothing chosen is the first category.
        const TContestRec null = fuelle(f.code, 0);
        // Compares the raw bytes, so padding and text left behind the end of a string count too.
        // Building a record must therefore start from the same cleared state each time, or equal
        // definitions would differ here.
        EXPECT_EQ(std::memcmp(&null, &r, sizeof r), 0);

        // A category beyond the table sets no mode and no switched values.
        const TContestRec jenseits = fuelle(f.code, f.zeilen + 1);
        EXPECT_EQ(modi(jenseits), QString());
        EXPECT_TRUE(jenseits.CabrilloMode.isEmpty());
        // ARRL 10m is exempt because its operator value may be set without regard to the category.
        EXPECT_TRUE(jenseits.CabrilloOperator.isEmpty() || f.code == kARRL);
        EXPECT_EQ(jenseits.Druckcaption.str(), QString::fromLatin1(f.druck));
    }

    // The year follows the header's start day once it has one.
    KwKopf k;
    // Day, month, year. The start day alone is enough to move the caption from 2025 to 2023.
    k.datumVon = tag(20, 10, 2023);
    EXPECT_EQ(fuelle(kWWDX, k).Druckcaption.str(), QStringLiteral("WWDX-Contest 2023"));
}

// An empty own text becomes "-" in four contests, which keeps a missing entry visible, while ARRL
// 10m reads the same emptiness as a request for serial numbers.
TEST_F(DxTest, OwnExchangeText)
{
    for (char16_t code : {kWWDX, kWPX, kEUDX, kIARU}) {
        SCOPED_TRACE(int(code));
        EXPECT_EQ(fuelle(code, 1).sZweitRSTs.str(), QStringLiteral("-"));
        EXPECT_EQ(fuelle(code, 1, QStringLiteral("14")).sZweitRSTs.str(), QStringLiteral("14"));
    }
    // ARRL 10m: no text is a serial number, a text is sent as it stands.
    TContestRec r = fuelle(kARRL, 1);
    EXPECT_EQ(r.sZweitRSTs.str(), QString());
    // The kind changes together with the text: 7 with an empty text, 99 with "28". Changing one
    // without the other would send a number where a text is expected, or the reverse.
    EXPECT_EQ(wert(r.ZweitRSTs), 7);
    r = fuelle(kARRL, 1, QStringLiteral("28"));
    EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("28"));
    EXPECT_EQ(wert(r.ZweitRSTs), 99);
}

// Categories 1 to 7 are SSB and 8 to 14 CW. The listed rows show the second half repeating the
// first seven numbers later: 4 and 11 are both assisted single band, 7 and 14 both UNLIMITED.
TEST_F(DxTest, WWDXByCategory)
{
    struct Fall {
        int art;
        const char* mode;
        const char* op;
        const char* assi;
        const char* tx;
        const char* band;
        // A QString and not a character pointer, since some rows join two of the constants above.
        QString hinweis;
    };
    const Fall faelle[] = {
        {1, "SSB", "SINGLE-OP", "NON-ASSISTED", "", "ALL", kPowerQRP},
        {2, "SSB", "SINGLE-OP", "NON-ASSISTED", "", "???", kPowerQRP + kBandListe},
        {3, "SSB", "SINGLE-OP", "ASSISTED", "", "ALL", kPowerQRP},
        {4, "SSB", "SINGLE-OP", "ASSISTED", "", "???", kPowerQRP + kBandListe},
        {5, "SSB", "MULTI-OP", "NON-ASSISTED", "", "ALL", kOperatorPower},
        {6, "SSB", "MULTI-OP", "NON-ASSISTED", "TWO", "ALL", kOperator},
        {7, "SSB", "MULTI-OP", "NON-ASSISTED", "UNLIMITED", "ALL", kOperator},
        {8, "CW", "SINGLE-OP", "NON-ASSISTED", "", "ALL", kPowerQRP},
        {11, "CW", "SINGLE-OP", "ASSISTED", "", "???", kPowerQRP + kBandListe},
        {12, "CW", "MULTI-OP", "NON-ASSISTED", "", "ALL", kOperatorPower},
        {14, "CW", "MULTI-OP", "NON-ASSISTED", "UNLIMITED", "ALL", kOperator},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        const TContestRec r = fuelle(kWWDX, f.art);
        EXPECT_EQ(modi(r), QString::fromLatin1(f.mode));
        EXPECT_EQ(r.CabrilloMode.str(), QString::fromLatin1(f.mode));
        EXPECT_EQ(r.CabrilloOperator.str(), QString::fromLatin1(f.op));
        EXPECT_EQ(r.CabrilloAssi.str(), QString::fromLatin1(f.assi));
        EXPECT_EQ(r.CabrilloTransmitter.str(), QString::fromLatin1(f.tx));
        EXPECT_EQ(r.CabrilloBand.str(), QString::fromLatin1(f.band));
        EXPECT_EQ(r.CabrilloHinweis.str(), f.hinweis);
        // From here on the expected values are the same for each listed category; they belong to
        // the contest and not to the switch.
        EXPECT_EQ(elemente(r.MultiSet), (QList<int>{2, 3, 14, 16}));
        EXPECT_EQ(wert(r.ZweitRSTr), 16);
        EXPECT_EQ(r.Callbegrenzung, CallBandNurMeldung);
    }
    // The category table is filled completely whatever category is chosen: the record is built for
    // 2, but rows 4 and 14 are read. The row text s and the file name part sdatei are kept
    // separately.
    const TContestRec r = fuelle(kWWDX, 2);
    EXPECT_EQ(r.Kategorien[4].sdatei.str(), QStringLiteral("SingleOP_Assisted_Single_band_SSB"));
    EXPECT_EQ(r.Kategorien[14].s.str(), QStringLiteral("MultiOP Multi TX, CW"));
}

// One record variable is reused for the four contests, so each block has to build its own
// definition before it checks anything.
TEST_F(DxTest, WPXEUDXIARUARRLByCategory)
{
    // WPX: the CW multi-transmitter categories number per band.
    TContestRec r = fuelle(kWPX, 6);
    EXPECT_EQ(r.CabrilloName.str(), QStringLiteral("CQ-WPX CW"));
    EXPECT_EQ(wert(r.ZweitRSTr), 7);
    // Category 9 switches both the received and the sent number from kind 7 to kind 13; changing
    // one side alone would break the pair.
    r = fuelle(kWPX, 9);
    EXPECT_EQ(wert(r.ZweitRSTr), 13);
    EXPECT_EQ(wert(r.ZweitRSTs), 13);
    EXPECT_EQ(r.CabrilloTransmitter.str(), QStringLiteral("TWO"));
    EXPECT_EQ(r.CabrilloAssi.str(), QStringLiteral("NON-ASSISTED"));
    // WPX has ten rows, so 11 matches no branch: the name stays without a mode suffix and the
    // numbering stays at kind 7.
    r = fuelle(kWPX, 11);
    EXPECT_EQ(r.CabrilloName.str(), QStringLiteral("CQ-WPX"));
    EXPECT_EQ(wert(r.ZweitRSTr), 7);

    // EUDX
    struct EudxFall {
        int art;
        const char* modi;
        const char* cabMode;
        const char* op;
        const char* power;
        const char* band;
        const char* hinweis;
    };
    // The band hint of row 8 is a text of its own with four bands, so kBandListe does not fit
    // here. Modes and Cabrillo mode are separate values: three modes together are reported as
    // MIXED.
    const EudxFall eudx[] = {
        {1, "CW,SSB,FM", "MIXED", "SINGLE-OP", "HIGH", "ALL", ""},
        {3, "CW,SSB,FM", "MIXED", "SINGLE-OP", "QRP", "ALL", ""},
        {5, "CW", "CW", "SINGLE-OP", "LOW", "ALL", ""},
        {7, "SSB", "SSB", "SINGLE-OP", "LOW", "ALL", ""},
        {8, "CW,SSB,FM", "MIXED", "SINGLE-OP", "HIGH", "???", "CATEGORY-BAND festlegen (160M, 80M, 40M, 20M)"},
        {10, "CW,SSB,FM", "MIXED", "MULTI-OP", "HIGH", "ALL", "Operator eintragen"},
    };
    for (const EudxFall& f : eudx) {
        SCOPED_TRACE(f.art);
        r = fuelle(kEUDX, f.art);
        EXPECT_EQ(modi(r), QString::fromLatin1(f.modi));
        EXPECT_EQ(r.CabrilloMode.str(), QString::fromLatin1(f.cabMode));
        EXPECT_EQ(r.CabrilloOperator.str(), QString::fromLatin1(f.op));
        EXPECT_EQ(r.CabrilloPower.str(), QString::fromLatin1(f.power));
        EXPECT_EQ(r.CabrilloBand.str(), QString::fromLatin1(f.band));
        EXPECT_EQ(r.CabrilloHinweis.str(), QString::fromLatin1(f.hinweis));
        EXPECT_EQ(elemente(r.MultiSet), (QList<int>{2, 3, 19}));
        // Differs from WWDX, which expects CallBandNurMeldung: EUDX has categories with several
        // modes.
        EXPECT_EQ(r.Callbegrenzung, CallBandModeNurMeldung);
    }
    EXPECT_EQ(fuelle(kEUDX, 10).CabrilloTransmitter.str(), QStringLiteral("UNLIMITED"));

    // IARU
    struct IaruFall {
        int art;
        const char* modi;
        const char* cabMode;
        const char* op;
        QString hinweis;
    };
    // Category 8 looks like a mixed single-operator entry but carries no hint, so it needs a
    // branch of its own and cannot share the one of category 3.
    const IaruFall iaru[] = {
        {1, "SSB", "SSB", "SINGLE-OP", kPowerQRP},   {2, "CW", "CW", "SINGLE-OP", kPowerQRP},
        {3, "CW,SSB", "MIXED", "SINGLE-OP", kPowerQRP}, {4, "SSB", "SSB", "SINGLE-OP", kPowerQRP},
        {5, "CW", "CW", "SINGLE-OP", kPowerQRP},     {7, "CW,SSB", "MIXED", "MULTI-OP", kOperator},
        {8, "CW,SSB", "MIXED", "SINGLE-OP", QString()},
    };
    for (const IaruFall& f : iaru) {
        SCOPED_TRACE(f.art);
        r = fuelle(kIARU, f.art);
        EXPECT_EQ(modi(r), QString::fromLatin1(f.modi));
        EXPECT_EQ(r.CabrilloMode.str(), QString::fromLatin1(f.cabMode));
        EXPECT_EQ(r.CabrilloOperator.str(), QString::fromLatin1(f.op));
        EXPECT_EQ(r.CabrilloHinweis.str(), f.hinweis);
        EXPECT_EQ(r.CabrilloAssi.str(), QStringLiteral("NON-ASSISTED"));
        EXPECT_EQ(elemente(r.MultiSet), QList<int>{19});
    }
    EXPECT_EQ(fuelle(kIARU, 8).Kategorien[7].sdatei.str(), QStringLiteral("Multi Operator"));

    // ARRL 10m
    r = fuelle(kARRL, 1);
    EXPECT_EQ(modi(r), QStringLiteral("SSB,CW"));
    EXPECT_EQ(r.CabrilloMode.str(), QStringLiteral("MIXED"));
    // The expected name comes from the band table instead of a literal, so the definition has to
    // agree with whatever that table returns for band 'i'.
    EXPECT_EQ(r.CabrilloBand.str(), oBaender->Code2CabName(QChar(u'i'), false));
    EXPECT_EQ(r.CabrilloHinweis.str(),
              QStringLiteral("Operator eintragen, falls Multi-OP\r\nCATEGORY-TRANSMITTER festlegen, falls nicht ONE"
                             "  >>  (ONE,TWO,UNLIMITED)\r\n")
                  + kPowerQRP);
    EXPECT_EQ(elemente(r.MultiSet), (QList<int>{2, 3, 16}));
    EXPECT_EQ(r.MultiPro, 2);
    // The three categories are mixed, SSB and CW in this order; 4 lies past the table and leaves
    // the mode empty.
    EXPECT_EQ(modi(fuelle(kARRL, 2)), QStringLiteral("SSB"));
    EXPECT_EQ(fuelle(kARRL, 3).CabrilloMode.str(), QStringLiteral("CW"));
    EXPECT_EQ(fuelle(kARRL, 4).CabrilloMode.str(), QString());
}

// The own country is tested before the continent: DL to DL gives 0 although both are in EU, F
// gives 1 for the same continent and K gives 3 for another.
TEST_F(DxTest, WWDXPoints)
{
    KwKopf k;
    k.ant = QStringLiteral("DL");
    k.kontinent = QStringLiteral("EU");
    legeLogAn(kWWDX, k);
    EXPECT_EQ(punkteVon({QStringLiteral("DL1AA"), "DL", "EU", 'i'}), 0);
    EXPECT_EQ(punkteVon({QStringLiteral("F1AA"), "F", "EU"}), 1);
    EXPECT_EQ(punkteVon({QStringLiteral("K1AA"), "K", "NA"}), 3);

    // Without an own DXCC every QSO is another country.
    k.ant.clear();
    legeLogAn(kWWDX, k);
    EXPECT_EQ(punkteVon({QStringLiteral("DL1AA"), "DL", "EU"}), 1);
}

TEST_F(DxTest, WPXPoints)
{
    // The main prefix table that today's look-up resolves the calls on.
    {
        // The inner block ends the table object's life before any QSO is scored.
        TdbPrefix t(ePrefix, eTreiberSQLite);
        ASSERT_NE(t.getDB(), nullptr);
        struct Zeile {
            const char* prefix;
            const char* dxcc;
            const char* kont;
        };
        for (const Zeile& z : {Zeile{"K", "K", "NA"}, Zeile{"VE", "VE", "NA"}, Zeile{"XE", "XE", "NA"},
                               Zeile{"DL", "DL", "EU"}, Zeile{"F", "F", "EU"}}) {
            // Clears the record first so that no field of the previous row is carried into the
            // next one.
            t.Clear();
            t.SetPrefix(QString::fromLatin1(z.prefix));
            t.SetDXCC(QString::fromLatin1(z.dxcc));
            t.SetContinent(QString::fromLatin1(z.kont));
            t.SetCountry(QStringLiteral("Land ") + QString::fromLatin1(z.dxcc));
            t.SetIstPref(QLatin1Char('J'));
            // Stops the test at once. A call without a prefix row falls back to its stored DXCC,
            // so with a missing row most cases below would still pass without having tested the
            // look-up.
            ASSERT_TRUE(t.Add(eDBAddStd)) << z.prefix;
        }
    }

    struct Fall {
        const char* eigen;
        const char* eigenKont;
        const char* call;
        const char* gespeichert;   // DXCC stored with the QSO
        const char* kont;
        char band;
        int punkte;
    };
    // Bands a, b and c count double, e, g and i single: another continent gives 3 or 6, another
    // country on the own continent 1 or 2, USA with Canada 2 or 4. The own country stays at 1 on
    // either group of bands.
    const Fall faelle[] = {
        {"DL", "EU", "K1AA", "K", "NA", 'c', 6},   // another continent, 40 m
        {"DL", "EU", "K1AA", "K", "NA", 'g', 3},   // another continent, 15 m
        {"DL", "EU", "DL1AA", "DL", "EU", 'b', 1}, // own country on any band
        {"DL", "EU", "DL1AA", "DL", "EU", 'i', 1},
        {"DL", "EU", "F1AA", "F", "EU", 'b', 2},
        {"DL", "EU", "F1AA", "F", "EU", 'e', 1},
        {"VE", "NA", "K1AA", "K", "NA", 'b', 4},   // between USA and Canada
        {"VE", "NA", "K1AA", "K", "NA", 'e', 2},
        {"K", "NA", "VE3AA", "VE", "NA", 'a', 4},
        {"K", "NA", "XE1AA", "XE", "NA", 'b', 2},  // Mexico is another country
        {"K", "NA", "XE1AA", "XE", "NA", 'i', 1},
        // The call is resolved afresh: a wrong stored DXCC does not count.
        {"DL", "EU", "DL2BB", "F", "EU", 'b', 1},
        // A call today's tables do not know keeps its stored entity.
        {"DL", "EU", "Q1AA", "DL", "EU", 'b', 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(QString::fromLatin1("%1 %2 %3").arg(f.eigen, f.call).arg(f.band).toStdString());
        KwKopf k;
        k.ant = QString::fromLatin1(f.eigen);
        k.kontinent = QString::fromLatin1(f.eigenKont);
        legeLogAn(kWPX, k);
        // DL2BB is stored as F, which would give 2 on band 'b'; the look-up finds DL, the own
        // country, hence 1. Q1AA has no prefix row, so its stored DL decides and gives 1 as well.
        EXPECT_EQ(punkteVon({QString::fromLatin1(f.call), f.gespeichert, f.kont, f.band}), f.punkte);
    }

    // The look-up never leaves the prefix choice switched off.
    ASSERT_NE(oPrefix, nullptr);
    // Set to true beforehand, since a look-up that switches the flag off and does not restore it
    // would go unnoticed if it were false already.
    oPrefix->GlobPrefixMenue = true;
    KwKopf k;
    k.ant = QStringLiteral("DL");
    k.kontinent = QStringLiteral("EU");
    legeLogAn(kWPX, k);
    EXPECT_EQ(punkteVon({QStringLiteral("F1AA"), "F", "EU", 'b'}), 2);
    EXPECT_TRUE(oPrefix->GlobPrefixMenue);
    // oPrefix lives outside this test, so the flag is put back for whatever runs next.
    oPrefix->GlobPrefixMenue = false;
}

// EU membership is decided by the DXCC and comes before the continent: FO/F scores 10 although it
// lies in OC, while HB9 lies in EU and scores 3. The own country gives 1 although it is a member
// too.
TEST_F(DxTest, EUDXPoints)
{
    KwKopf k;
    k.ant = QStringLiteral("DL");
    k.kontinent = QStringLiteral("EU");
    legeLogAn(kEUDX, k);
    EXPECT_EQ(punkteVon({QStringLiteral("DL1AA"), "DL", "EU"}), 1);      // own country, an EU member
    EXPECT_EQ(punkteVon({QStringLiteral("F1AA"), "F", "EU"}), 10);
    EXPECT_EQ(punkteVon({QStringLiteral("FO1AA"), "FO/F", "OC"}), 10);   // EU territory on another continent
    EXPECT_EQ(punkteVon({QStringLiteral("HB9AA"), "HB9", "EU"}), 3);
    EXPECT_EQ(punkteVon({QStringLiteral("K1AA"), "K", "NA"}), 5);
}

// The own zone is held in the header's dok field. The received text is the three-character report
// followed by the exchange, so "59928" means zone 28.
TEST_F(DxTest, IARUPoints)
{
    KwKopf k;
    k.dok = QStringLiteral("5");
    k.kontinent = QStringLiteral("EU");
    legeLogAn(kIARU, k);
    struct Fall {
        const char* rstr;
        const char* kont;
        int punkte;
    };
    // One or two digits make a zone, anything else that is not empty counts as a society and gives
    // 1 on any continent. A foreign zone gives 3 on the own continent and 5 elsewhere; the own
    // zone gives 1 even from NA.
    const Fall faelle[] = {
        {"599", "NA", 0},        // no exchange part
        {"599DARC", "NA", 1},    // society abbreviation
        {"599R1", "EU", 1},
        {"599123", "NA", 1},     // three digits are no zone
        {"5995", "NA", 1},       // the own zone
        {"59905", "NA", 1},      // "05" is the zone 5
        {"599 5", "NA", 1},
        {"59928", "EU", 3},
        {"59928", "NA", 5},
        {"5998", "AS", 5},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.rstr);
        // Call and DXCC stay the same for the whole table, so differing points can come from the
        // exchange and the continent alone.
        EXPECT_EQ(punkteVon({QStringLiteral("W1AW"), "K", f.kont, 'e', "CW", f.rstr}), f.punkte);
    }

    // An own zone written with a leading zero matches a plain one.
    k.dok = QStringLiteral("05");
    legeLogAn(kIARU, k);
    EXPECT_EQ(punkteVon({QStringLiteral("W1AW"), "K", "NA", 'e', "CW", "5995"}), 1);
    // The counter-check: zone 6 must not match "05", otherwise the line above would also pass if
    // each zone were taken as the own one.
    EXPECT_EQ(punkteVon({QStringLiteral("W1AW"), "K", "NA", 'e', "CW", "5996"}), 5);
}

// Station and band do not change, so the mode decides: SSB 2, CW 4, and modes outside these two
// score nothing, FM included.
TEST_F(DxTest, ARRL10Points)
{
    legeLogAn(kARRL, {});
    EXPECT_EQ(punkteVon({QStringLiteral("W1AW"), "K", "NA", 'i', "SSB"}), 2);
    EXPECT_EQ(punkteVon({QStringLiteral("W1AW"), "K", "NA", 'i', "CW"}), 4);
    EXPECT_EQ(punkteVon({QStringLiteral("W1AW"), "K", "NA", 'i', "RTTY"}), 0);
    EXPECT_EQ(punkteVon({QStringLiteral("W1AW"), "K", "NA", 'i', "FM"}), 0);
}

} // namespace melvok::contesttest
