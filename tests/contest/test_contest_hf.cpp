// Further international HF contests: WAEDC (3), RSGB IOTA (21), Youngsters
// On The Air (11), Holyland ('H') and Helvetia ('z').
#include "kw_fixture.h"
#include "gepackt.h"

#include <cstring>

namespace melvok::contesttest {

namespace {

// Checks the definitions and points of five further HF contests, some coded by number and some by
// letter. fuelle builds a definition from a category or a KwKopf; legeLogAn opens a log with such
// a header, and punkteVon then scores one QSO against it. The header's fields change their use
// with the contest: dok carries an island reference or a canton, odx an age or a mark for stations
// abroad. Each test therefore fills a header of its own.
const char16_t kWAEDC = 3, kIOTA = 21, kYOTA = 11;

using HfTest = KwContestTest;

} // namespace

// Reads the values that belong to the contest from category 1. The filled last row and the empty
// row behind it fix the number of categories.
TEST_F(HfTest, SharedValues)
{
    struct Fall {
        char16_t code;
        const char* druck;
        const char* cabrillo;
        int zeilen;
        const char* baender;
        QList<int> druckSet;
        // Stands for the header value 255 or 0; the definition writes it, so it is read right
        // after fuelle.
        bool nutzeZus;
    };
    const QList<int> dx{1, 2, 4, 5, 6, 7, 8, 9, 10};
    const Fall faelle[] = {
        {kWAEDC, "WAEDC-Contest 2025", "WAEDC", 9, "bcegi", dx, true},
        {kIOTA, "RSGB IOTA 2025", "RSGB IOTA", 3, "bcegi", dx, true},
        {kYOTA, "Youngsters On The Air 2025", "YOTA", 7, "bcegi", {4, 5, 6, 9}, false},
        {u'H', "Holyland-Contest 2025", "HOLYLAND", 8, "abcegi", {1, 2, 4, 5, 6, 7, 9, 10}, false},
        {u'z', "Helvetia-Contest 2025", "HELVETIA", 9, "abcegi", dx, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.code));
        const TContestRec r = fuelle(f.code, 1);
        EXPECT_EQ(r.Druckcaption.str(), QString::fromLatin1(f.druck));
        EXPECT_EQ(r.CabrilloName.str(), QString::fromLatin1(f.cabrillo));
        EXPECT_EQ(wert(r.Hilfeindex), 500010401);
        EXPECT_FALSE(r.ZeitBandAuto);
        EXPECT_FALSE(r.Kategorien[f.zeilen].s.isEmpty());
        EXPECT_TRUE(r.Kategorien[f.zeilen + 1].s.isEmpty());
        EXPECT_EQ(baender(r), QString::fromLatin1(f.baender));
        EXPECT_EQ(elemente(r.Drucken), f.druckSet);
        EXPECT_EQ(letzterKopf.NutzeZus, f.nutzeZus ? 255 : 0);
    }
    // The Holyland contest has no fixed days, only its times.
    const TContestRec h = fuelle(u'H', 1);
    EXPECT_TRUE(h.DatumVon.isEmpty());
    EXPECT_EQ(h.zeitvon.str(), QStringLiteral("21:00:01"));
    // Times are stored as the text given, with seconds for one contest and without for the other,
    // so code that reads them must accept both forms.
    EXPECT_EQ(fuelle(kIOTA, 1).zeitvon.str(), QStringLiteral("12:00"));
}

// An own station in EU gets the multiplier set {2, 23} and the name DXCC, others a longer set and
// WAE. The comparison is exact: "eu" and an empty continent are treated as outside Europe.
TEST_F(HfTest, WAEDCMultipliersFollowTheOwnContinent)
{
    struct Fall {
        const char* kontinent;
        QList<int> multi;
        const char* name;
    };
    const Fall faelle[] = {
        {"EU", {2, 23}, "DXCC"},
        {"eu", {2, 3, 9, 14}, "WAE"},
        {"", {2, 3, 9, 14}, "WAE"},
        {"NA", {2, 3, 9, 14}, "WAE"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.kontinent);
        KwKopf k;
        k.kontinent = QString::fromLatin1(f.kontinent);
        const TContestRec r = fuelle(kWAEDC, k);
        EXPECT_EQ(elemente(r.MultiSet), f.multi);
        EXPECT_EQ(r.cMultiName.str(), QString::fromLatin1(f.name));
    }
    TContestRec r = fuelle(kWAEDC, 8);
    // The log's mode and the Cabrillo mode differ on purpose here: DIGITAL is reported as RTTY.
    EXPECT_EQ(modi(r), QStringLiteral("DIGITAL"));
    EXPECT_EQ(r.CabrilloMode.str(), QStringLiteral("RTTY"));
    EXPECT_EQ(r.CabrilloPower.str(), QStringLiteral("HIGH"));
    r = fuelle(kWAEDC, 6);
    EXPECT_EQ(r.CabrilloOperator.str(), QStringLiteral("MULTI-OP"));
    // The multi-operator category leaves the power empty instead of keeping a default, while an
    // unchosen category gives LOW.
    EXPECT_TRUE(r.CabrilloPower.isEmpty());
    EXPECT_EQ(r.CabrilloHinweis.str(), QStringLiteral("Operator eintragen\r\nCATEGORY-TRANSMITTER festlegen, "
                                                      "falls nicht ONE  >>  (ONE,TWO,UNLIMITED)"));
    EXPECT_EQ(fuelle(kWAEDC, 0).CabrilloPower.str(), QStringLiteral("LOW"));

    legeLogAn(kWAEDC, {});
    EXPECT_EQ(punkteVon({QStringLiteral("F1AA"), "F", "EU"}), 1);
}

// Runs from 0 to 4 to cover the three categories and one number on either side. Category 0 behaves
// like 1, an island station with HIGH; 4 sets neither reference nor power, and the modes stay the
// same throughout.
TEST_F(HfTest, IOTADefinitionAndOwnReference)
{
    KwKopf k;
    k.dok = QStringLiteral("EU-005");
    for (int art : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(art);
        k.teilnahmeart = art;
        const TContestRec r = fuelle(kIOTA, k);
        EXPECT_EQ(modi(r), QStringLiteral("CW,SSB"));
        EXPECT_TRUE(r.MultiSet.isEmpty());
        EXPECT_EQ(wert(r.DrittRSTr), 99);
        EXPECT_EQ(r.RST3caption.str(), QStringLiteral("IOTA"));
        // Island stations send their own reference.
        EXPECT_EQ(r.sDrittRSTs.str(), art <= 2 ? QStringLiteral("EU-005") : QString());
        EXPECT_EQ(r.CabrilloPower.str(), art <= 1 ? QStringLiteral("HIGH") : art == 2 ? QStringLiteral("LOW") : QString());
    }
    EXPECT_EQ(fuelle(kIOTA, 1).CabrilloHinweis.str(),
              QStringLiteral("CATEGORY-POWER festlegen, falls nicht HIGH  >>  (HIGH,LOW,QRP)\r\nCATEGORY-MODE "
                             "festlegen, falls nur ein Mode (CW,PH)\r\nCATEGORY-OPERATOR eintragen(bei Multi-OP)"));
}

// Each QSO is scored as a world station (category 3) and as an island station (category 1). A
// valid reference gives 15 to both; without one the world station gets 2 and the island station 5.
TEST_F(HfTest, IOTAPoints)
{
    struct Fall {
        const char* referenz;
        int welt;
        int insel;
    };
    // A reference is an upper-case continent and exactly three digits. Hyphens behind the
    // continent are skipped, so "EU-12-3" counts as EU123, but "E-U123" fails because its first
    // two characters are no continent.
    const Fall faelle[] = {
        {"EU-123", 15, 15}, {"EU123", 15, 15}, {"OC-001", 15, 15}, {"EU1234", 2, 5}, {"XX123", 2, 5},
        {"E-U123", 2, 5},   {"EU12A", 2, 5},   {"EU-12-3", 15, 15}, {"eu123", 2, 5}, {"", 2, 5},
        {"EU-005", 15, 5},  // the island station's own island
    };
    for (int art : {3, 1}) {
        KwKopf k;
        k.teilnahmeart = art;
        // Written without the hyphen, while the table has "EU-005": both must be brought to one
        // form before they are compared, or the own island would give 15 instead of 5.
        k.dok = QStringLiteral("EU005");
        legeLogAn(kIOTA, k);
        for (const Fall& f : faelle) {
            SCOPED_TRACE(QString::fromLatin1("%1 %2").arg(art).arg(f.referenz).toStdString());
            // Report, serial number, slash, reference. The empty row leaves the text ending in the
            // slash, which must count as no reference.
            const QString rstr = QStringLiteral("5990012/") + QString::fromLatin1(f.referenz);
            EXPECT_EQ(punkteVon({QStringLiteral("G3AA"), "G", "EU", 'e', "CW", rstr}), art == 3 ? f.welt : f.insel);
        }
        // The excluded entities score nothing, reference or not.
        for (const char* dxcc : {"RA-EU", "RA-AS", "RA2", "EU"})
            EXPECT_EQ(punkteVon({QStringLiteral("R1AA"), dxcc, "EU", 'e', "CW", "5990012/EU-123"}), 0) << dxcc;
        // The excluded entities are matched in full: "RA" begins like "RA-EU" and "RA2" and still
        // scores.
        EXPECT_EQ(punkteVon({QStringLiteral("R1AA"), "RA", "EU", 'e', "CW", "5990012/EU-123"}), 15);
    }
}

// The own age comes from odx. A negative value means not given and sends "99", while 0 is a real
// entry and is sent as "0", so a test for zero would be wrong here.
TEST_F(HfTest, YOTADefinition)
{
    KwKopf k;
    k.odx = -1;
    TContestRec r = fuelle(kYOTA, k);
    EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("99"));
    EXPECT_EQ(r.Kategorien[1].s.str(), QStringLiteral(" a.Single OP 3 Bands (open)"));
    EXPECT_EQ(elemente(r.MultiSet), QList<int>{15});
    EXPECT_EQ(wert(r.ZweitRSTr), 15);
    k.odx = 0;
    EXPECT_EQ(fuelle(kYOTA, k).sZweitRSTs.str(), QStringLiteral("0"));
    k.odx = 17;
    EXPECT_EQ(fuelle(kYOTA, k).sZweitRSTs.str(), QStringLiteral("17"));

    EXPECT_EQ(fuelle(kYOTA, 5).CabrilloTime.str(), QStringLiteral("6-HOURS"));
    EXPECT_TRUE(fuelle(kYOTA, 4).CabrilloTime.isEmpty());
    EXPECT_EQ(fuelle(kYOTA, 6).CabrilloOperator.str(), QStringLiteral("MULTI-OP"));
    // Nine lies past the seven categories and falls back to SINGLE-OP.
    EXPECT_EQ(fuelle(kYOTA, 9).CabrilloOperator.str(), QStringLiteral("SINGLE-OP"));
}

// The table takes both ends of the age groups: up to 11 gives 13 points, 12 to 16 gives 12, 17 to
// 21 gives 11, 22 to 25 gives 10. In these groups the continent has no influence; from 26 on it
// decides, 1 for the own and 3 for another.
TEST_F(HfTest, YOTAPointsByAge)
{
    KwKopf k;
    k.kontinent = QStringLiteral("EU");
    legeLogAn(kYOTA, k);
    struct Fall {
        const char* alter;
        int gleich;     // same continent
        int anders;     // another continent
    };
    const Fall faelle[] = {
        {"5", 13, 13},  {"11", 13, 13}, {"12", 12, 12}, {"16", 12, 12}, {"17", 11, 11}, {"21", 11, 11},
        {"22", 10, 10}, {"25", 10, 10}, {"26", 1, 3},   {"99", 1, 3},   {"0", 13, 13},  {" 11", 13, 13},
        // Not a whole number of years: the continent value.
        {"4.5", 1, 3},  {"XX", 1, 3},   {"", 1, 3},     {"1,5", 1, 3},  {"$", 1, 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.alter);
        // The age follows the three-character report even in SSB: "59911" is age 11. The blank in
        // " 11" is ignored, but "4.5" and "1,5" are not rounded.
        const QString rstr = QStringLiteral("599") + QString::fromLatin1(f.alter);
        EXPECT_EQ(punkteVon({QStringLiteral("DL1AA"), "DL", "EU", 'e', "SSB", rstr}), f.gleich);
        EXPECT_EQ(punkteVon({QStringLiteral("K1AA"), "K", "NA", 'e', "SSB", rstr}), f.anders);
    }
}

// Categories 4 and 5 have one mode but are still reported as MIXED. Category 9 is past the table:
// its modes are empty, while mode, operator and multipliers for Cabrillo and scoring remain set.
TEST_F(HfTest, HolylandByCategoryAndPoints)
{
    struct Fall {
        int art;
        const char* modi;
        const char* cabMode;
        const char* op;
        // "P" stands for the full power hint and "T" for a hint of which the beginning alone is
        // compared; any other text is expected literally.
        const char* hinweis;
    };
    const QString power = QStringLiteral("CATEGORY-POWER festlegen, falls nicht HIGH  >>  (HIGH,LOW,QRP)");
    const Fall faelle[] = {
        {0, "SSB,CW", "MIXED", "SINGLE-OP", "P"}, {2, "SSB", "SSB", "SINGLE-OP", "P"},
        {3, "CW", "CW", "SINGLE-OP", "P"},        {4, "CW", "MIXED", "SINGLE-OP", "Band eintragen"},
        {5, "SSB", "MIXED", "SINGLE-OP", "Band eintragen"}, {6, "SSB,CW", "MIXED", "MULTI-OP", "T"},
        {8, "SSB,CW", "MIXED", "SINGLE-OP", ""},  {9, "", "MIXED", "SINGLE-OP", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        const TContestRec r = fuelle(u'H', f.art);
        EXPECT_EQ(modi(r), QString::fromLatin1(f.modi));
        EXPECT_EQ(r.CabrilloMode.str(), QString::fromLatin1(f.cabMode));
        EXPECT_EQ(r.CabrilloOperator.str(), QString::fromLatin1(f.op));
        const QString h = QString::fromLatin1(f.hinweis);
        if (h == QLatin1String("P"))
            EXPECT_EQ(r.CabrilloHinweis.str(), power);
        else if (h == QLatin1String("T"))
            EXPECT_TRUE(r.CabrilloHinweis.str().startsWith(QStringLiteral("Operator eintragen\r\nCATEGORY-TRANSMITTER")));
        else
            EXPECT_EQ(r.CabrilloHinweis.str(), h);
        EXPECT_EQ(elemente(r.MultiSet), (QList<int>{2, 3, 8}));
        EXPECT_EQ(wert(r.ZweitRSTr), 8);
    }

    KwKopf k;
    k.ant = QStringLiteral("DL");
    k.kontinent = QStringLiteral("EU");
    legeLogAn(u'H', k);
    EXPECT_EQ(punkteVon({QStringLiteral("4X1AA"), "4X", "AS"}), 8);
    // The country is tested before the continent: 4X gives 8 even when stored with EU, where
    // another country would give 2.
    EXPECT_EQ(punkteVon({QStringLiteral("4X1AA"), "4X", "EU"}), 8);
    EXPECT_EQ(punkteVon({QStringLiteral("K1AA"), "K", "NA"}), 3);
    EXPECT_EQ(punkteVon({QStringLiteral("F1AA"), "F", "EU"}), 2);
    EXPECT_EQ(punkteVon({QStringLiteral("DL1AA"), "DL", "EU"}), 1);
}

// Unlike the DX contests, category 0 is not treated as the first one here: mode, assistance and
// band stay empty, while the sent text still gets its "-".
TEST_F(HfTest, HelvetiaByCategoryAndPoints)
{
    // Nothing chosen sets no category values at all.
    TContestRec r = fuelle(u'z', 0, QString());
    EXPECT_EQ(modi(r), QString());
    EXPECT_TRUE(r.CabrilloAssi.isEmpty());
    EXPECT_TRUE(r.CabrilloBand.isEmpty());
    EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("-"));
    EXPECT_EQ(wert(r.ZweitRSTs), 4);

    KwKopf k;
    k.dok = QStringLiteral("ZH");
    // Being abroad outweighs the canton: the text stays empty and kind 7 is used although dok
    // still holds "ZH". Resetting odx to 0 brings "ZH" back.
    k.odx = 1;      // abroad: a serial number
    r = fuelle(u'z', k);
    EXPECT_EQ(wert(r.ZweitRSTs), 7);
    EXPECT_EQ(r.sZweitRSTs.str(), QString());
    EXPECT_EQ(wert(r.ZweitRSTr), 4);
    EXPECT_EQ(wert(r.DrittRSTr), 7);
    k.odx = 0;
    EXPECT_EQ(fuelle(u'z', k).sZweitRSTs.str(), QStringLiteral("ZH"));

    // Category 3 covers three modes with QRP; 9 is the last row, with SSB and LOW.
    r = fuelle(u'z', 3);
    EXPECT_EQ(modi(r), QStringLiteral("CW,SSB,DIGITAL"));
    EXPECT_EQ(r.CabrilloPower.str(), QStringLiteral("QRP"));
    r = fuelle(u'z', 7);
    EXPECT_EQ(r.CabrilloOperator.str(), QStringLiteral("MULTI-OP"));
    EXPECT_FALSE(r.CabrilloHinweis.isEmpty());
    r = fuelle(u'z', 9);
    EXPECT_EQ(modi(r), QStringLiteral("SSB"));
    EXPECT_EQ(r.CabrilloPower.str(), QStringLiteral("LOW"));
    EXPECT_EQ(r.Kategorien[1].s.str(), QStringLiteral("Single operator, CW, high power  (SOAB-CW-HP)"));

    legeLogAn(u'z', {});
    EXPECT_EQ(punkteVon({QStringLiteral("HB9AA"), "HB9", "EU"}), 10);
    // Blanks around the stored country and continent must not matter: "HB9  " still gives 10, and
    // " EU" in the next line still gives 1 and not the 3 of another continent.
    EXPECT_EQ(punkteVon({QStringLiteral("HB9BB"), "HB9  ", "EU "}), 10);
    EXPECT_EQ(punkteVon({QStringLiteral("DL1AA"), "DL", " EU"}), 1);
    EXPECT_EQ(punkteVon({QStringLiteral("K1AA"), "K", "NA"}), 3);
}

} // namespace melvok::contesttest
