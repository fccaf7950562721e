// DARC holiday, training and newcomer contests: Christmas ('X'), Easter
// ('t'), training ('u', 12) and 10-m newcomers (23).
#include "familien_fixture.h"
#include "gepackt.h"

namespace melvok::contesttest {

using ContestFerien = FamilienTest;

// Compares the definitions and points of the holiday, training and newcomer contests with fixed
// tables. The definition tests get a TContestRec from fuelle, by category or by a filled
// FamilienKopf, and read it through the fixture's helpers. The point tests choose the contest with
// legeLogAn and then let punkteVon score one call; a lambda can set fields of the QSO, such as the
// distance, before it is scored. legeLogAn has to come first and again for each further contest.
// Part of the definition depends on the fixture's clock, which stelleUhr moves.
TEST_F(ContestFerien, ChristmasAndEasterSwapTheirCWAndSSBCategories)
{
    // Categories 3 and 4 are CW for 'X' but SSB for 't', and 5 and 6 the other way round, so the
    // two contests cannot share one switch. Numbers 0 and 7 match no category and leave mode and
    // power empty.
    const struct {
        char16_t typ;
        int art;
        const char* modi;
        const char* cabMode;
        const char* power;
        int multiPro;
        int callbegrenzung;
    } faelle[] = {
        {u'X', 0, "", "", "", 0, CallBandNurMeldung},
        {u'X', 1, "SSB,CW", "MIXED", "LOW", 2, CallBandModeNurMeldung},
        {u'X', 2, "SSB,CW", "MIXED", "HIGH", 2, CallBandModeNurMeldung},
        {u'X', 3, "CW", "CW", "LOW", 0, CallBandNurMeldung},
        {u'X', 4, "CW", "CW", "HIGH", 0, CallBandNurMeldung},
        {u'X', 5, "SSB", "SSB", "LOW", 0, CallBandNurMeldung},
        {u'X', 6, "SSB", "SSB", "HIGH", 0, CallBandNurMeldung},
        {u'X', 7, "", "", "", 0, CallBandNurMeldung},
        {u't', 0, "", "", "", 0, CallBandNurMeldung},
        {u't', 2, "SSB,CW", "MIXED", "HIGH", 2, CallBandModeNurMeldung},
        {u't', 3, "SSB", "SSB", "LOW", 0, CallBandNurMeldung},
        {u't', 4, "SSB", "SSB", "HIGH", 0, CallBandNurMeldung},
        {u't', 5, "CW", "CW", "LOW", 0, CallBandNurMeldung},
        {u't', 6, "CW", "CW", "HIGH", 0, CallBandNurMeldung},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QChar(f.typ)).arg(f.art).toStdString());
        const TContestRec r = fuelle(f.typ, f.art);
        EXPECT_EQ(modi(r), QString::fromLatin1(f.modi));
        EXPECT_EQ(r.CabrilloMode.str(), QString::fromLatin1(f.cabMode));
        EXPECT_EQ(r.CabrilloPower.str(), QString::fromLatin1(f.power));
        // The operator is set inside the category branches, so it is expected for 1 to 6 and must
        // stay empty outside them.
        const bool zweig = f.art >= 1 && f.art <= 6;
        EXPECT_EQ(r.CabrilloOperator.str(), zweig ? QStringLiteral("SINGLE-OP") : QString());
        // MultiPro 2 goes with the mixed categories and the call limit changes with it;
        // single-mode categories keep 0 and CallBandNurMeldung.
        EXPECT_EQ(r.MultiPro, f.multiPro);
        EXPECT_EQ(r.Callbegrenzung, f.callbegrenzung);
        // From here on the values also hold for 0 and 7, so they must be set outside the category
        // switch.
        EXPECT_EQ(baender(r), QStringLiteral("bc"));
        EXPECT_EQ(elemente(r.MultiSet), (QList<int>{1, 4}));
        EXPECT_EQ(elemente(r.Drucken), (QList<int>{1, 2, 4, 5, 6, 9}));
        EXPECT_EQ(wert(r.Hilfeindex), 500010401);
        EXPECT_EQ(letzterKopf.NutzeZus, 255);
    }

    const TContestRec x = fuelle(u'X');
    EXPECT_EQ(x.Druckcaption.str(), QStringLiteral("DARC-Weihnachtscontest"));
    EXPECT_EQ(x.CabrilloName.str(), QStringLiteral("DARC-XMAS"));
    EXPECT_EQ(x.zeitbis.str(), QStringLiteral("10:59:00"));
    // The names have to follow the same swap as the modes: row 3 reads CW here and SSB in the
    // Easter contest below. If they drifted apart, a log would be filed under the wrong mode.
    EXPECT_EQ(x.Kategorien[3].s.str(), QStringLiteral("Single operator, CW, low power"));
    EXPECT_EQ(x.Kategorien[6].sdatei.str(), QStringLiteral("Single-SSB-high"));
    const TContestRec t = fuelle(u't');
    EXPECT_EQ(t.CabrilloName.str(), QStringLiteral("EASTER"));
    EXPECT_EQ(t.DatumVon.str(), QStringLiteral("21.04.2025"));
    EXPECT_EQ(t.Kategorien[1].sdatei.str(), QStringLiteral("Single-mixed-low"));
    EXPECT_EQ(t.Kategorien[3].s.str(), QStringLiteral("Single operator, SSB, low power"));
    EXPECT_EQ(t.Kategorien[6].sdatei.str(), QStringLiteral("Single-CW-high"));
    EXPECT_EQ(kategorien(t).size(), 6);
}

// The sent kind follows the own call, the sent text the DOK: OE1ABC has kind 7 and still gets
// "NM", DI1AB has kind 7 and keeps "A01". An empty DOK becomes "NM" in either case.
TEST_F(ContestFerien, HolidayContestsSendASerialNumberOutsideGermany)
{
    // A leading D alone does not decide: DL, DO and DR give kind 4, DI and DS kind 7. An empty
    // call or a single "D" is too short to judge and stays at 4.
    const struct {
        const char* call;
        const char* dok;
        int zweitRSTs;
        const char* gesendet;
    } faelle[] = {
        {"DL1ABC", "A01", 4, "A01"}, {"DO1XY", "", 4, "NM"}, {"OE1ABC", "", 7, "NM"},
        {"DI1AB", "A01", 7, "A01"},  {"", "", 4, "NM"},      {"D", "", 4, "NM"},
        {"DS1AB", "", 7, "NM"},      {"DR1A", "", 4, "NM"},
    };
    for (char16_t typ : {u'X', u't'}) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(f.call);
            FamilienKopf k;
            k.call = QString::fromLatin1(f.call);
            k.dok = QString::fromLatin1(f.dok);
            const TContestRec r = fuelle(typ, k);
            EXPECT_EQ(wert(r.ZweitRSTs), wert(f.zweitRSTs));
            // The received side stays at kind 4 whatever the own call is.
            EXPECT_EQ(wert(r.ZweitRSTr), 4);
            EXPECT_EQ(r.sZweitRSTs.str(), QString::fromLatin1(f.gesendet));
            EXPECT_EQ(r.RST2caption.str(), QStringLiteral("DOK / lfd.Nr."));
        }
    }
}

// Category 0 sends the DOK with kind 4. Category 3 switches to kind 7, and the sent text must then
// be empty although the header still holds "F05".
TEST_F(ContestFerien, TrainingContestOnHF)
{
    TContestRec r = fuelle(u'u', FamilienKopf{0, QStringLiteral("F05")});
    // ZeitBandAuto is on although no first band period is given, so neither value may be derived
    // from the other.
    EXPECT_TRUE(r.ZeitBandAuto);
    EXPECT_TRUE(r.BandBisZeit[1].Datumvon.isEmpty());
    EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("F05"));
    EXPECT_EQ(wert(r.ZweitRSTs), 4);
    EXPECT_EQ(elemente(r.MultiSet), (QList<int>{2, 3, 14, 18}));
    EXPECT_EQ(modi(r), QStringLiteral("SSB,CW"));
    EXPECT_EQ(r.CabrilloName.str(), QStringLiteral("AC"));
    EXPECT_EQ(r.cMultiName.str(), QStringLiteral("Distrikt"));
    EXPECT_EQ(kategorien(r).size(), 3);

    r = fuelle(u'u', FamilienKopf{3, QStringLiteral("F05")});
    EXPECT_EQ(wert(r.ZweitRSTs), 7);
    EXPECT_TRUE(r.sZweitRSTs.str().isEmpty());
}

// The file names join class, year with two-digit month, call and band part, as in
// "Educational-202503-DL1ABC_P_VHF". The month comes from the clock at the moment fuelle runs.
TEST_F(ContestFerien, TrainingContestOn2mNamesItsFilesByTheMonthOfToday)
{
    TContestRec r = fuelle(char16_t(12), 2);
    EXPECT_EQ(r.Kategorien[1].sdatei.str(), QStringLiteral("Educational-202503-DL1ABC_P_VHF"));
    EXPECT_EQ(r.Kategorien[2].sdatei.str(), QStringLiteral("Entry-202503-DL1ABC_P_UHF"));
    EXPECT_EQ(r.Kategorien[5].s.str(), QStringLiteral("Advanced (alle anderen)"));
    EXPECT_EQ(baender(r), QStringLiteral("k"));
    EXPECT_EQ(modi(r), QStringLiteral("SSB,FM"));
    EXPECT_EQ(r.sDrittRSTs.str(), QStringLiteral("JO40AB"));
    EXPECT_EQ(wert(r.DrittRSTr), 6);
    EXPECT_TRUE(r.MultiSet.isEmpty());
    EXPECT_TRUE(r.zeitvon.isEmpty());
    EXPECT_TRUE(r.CabrilloName.isEmpty());
    EXPECT_EQ(elemente(r.Drucken), (QList<int>{1, 2, 4, 5, 6, 7, 10, 13}));
    EXPECT_EQ(letzterKopf.NutzeZus, 0);

    // Not the contest date but the day the definition is built.
    stelleUhr(QDate(2025, 11, 2));
    r = fuelle(char16_t(12));
    EXPECT_EQ(r.Kategorien[4].sdatei.str(), QStringLiteral("Rookie-202511-DL1ABC_P_UHF"));
}

// The caption year has two sources: the first part leaves the start date to the fixture, the
// second passes one from 2024.
TEST_F(ContestFerien, NewcomerContestDefinition)
{
    TContestRec r = fuelle(char16_t(23));
    EXPECT_EQ(r.Druckcaption.str(), QStringLiteral("10m-Einsteigercontest 2025"));
    EXPECT_EQ(elemente(r.MultiSet), (QList<int>{10}));
    EXPECT_EQ(elemente(r.Drucken), (QList<int>{1, 2, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(baender(r), QStringLiteral("i"));
    EXPECT_EQ(r.Kategorien[2].sdatei.str(), QStringLiteral("Klasse_B"));

    // Zero-initialised and given a start date alone, then passed straight to InitContestRecKopf.
    // The record r still holds the 2025 caption, so the call must overwrite it and not merely fill
    // empty fields.
    TContestKopf kopf{};
    kopf.DatumVon = ToDates::DateStringToDate(QStringLiteral("16.03.2024"), QStringLiteral("dd.mm.yyyy"));
    oContestFkt->InitContestRecKopf(r, kopf, char16_t(23), 1);
    EXPECT_EQ(r.Druckcaption.str(), QStringLiteral("10m-Einsteigercontest 2024"));
}

// One log per contest, opened just before its QSOs. A QSO marked as a duplicate scores 0 in the
// Christmas contest, where it would otherwise give 1.
TEST_F(ContestFerien, Points)
{
    legeLogAn('X');
    EXPECT_EQ(punkteVon(QStringLiteral("DL1AA")), 1);
    EXPECT_EQ(punkteVon(QStringLiteral("OE1AA")), 1);
    EXPECT_EQ(punkteVon(QStringLiteral("DL2AA"), [](TdbContest& q) { q.setclistdoppelt(true); }), 0);

    legeLogAn('t');
    EXPECT_EQ(punkteVon(QStringLiteral("DK1AA")), 1);

    legeLogAn('u');
    EXPECT_EQ(punkteVon(QStringLiteral("DO1AA")), 2);
    EXPECT_EQ(punkteVon(QStringLiteral("DN1AA")), 2);
    EXPECT_EQ(punkteVon(QStringLiteral("DL1AA")), 1);
    // Contains "DO" but does not begin with it, so it must score 1: the prefix counts at the start
    // of the call.
    EXPECT_EQ(punkteVon(QStringLiteral("ODO1A")), 1);

    // The code 12 written as a character. Points here are the distance itself, so a QSO without
    // one gives 0 and not 1 as in the newcomer contest.
    legeLogAn('\x0c');
    EXPECT_EQ(punkteVon(QStringLiteral("DL1AA"), [](TdbContest& q) { q.setclkm(187); }), 187);
    EXPECT_EQ(punkteVon(QStringLiteral("DL2AA")), 0);
}

// Points are distance times one factor, and a distance of 0 counts as 1. DN calls and the ending
// "/T" give 3, the DN9 and DA8 calls 5. Factors are not multiplied: DN1AB/T at 10 km gives 30 and
// not 90, DN9AB/T at 50 km gives 250 and not 750.
TEST_F(ContestFerien, NewcomerPointsFactorsReplaceEachOther)
{
    legeLogAn('\x17');
    // The ending must be exactly "/T": "/TX", "/TT" and a T elsewhere in the call leave the factor
    // at 1.
    const struct {
        const char* call;
        int km;
        int punkte;
    } faelle[] = {
        {"DL1AA", 120, 120}, {"DL1AB", 0, 1},     {"DN1AA", 100, 300}, {"DL1AC/T", 120, 360},
        {"DN9AA", 0, 5},     {"DN9AB/T", 50, 250}, {"DA8AA", 10, 50},  {"DL1T/TX", 10, 10},
        {"DL/T1AD", 10, 10}, {"DN1AB/T", 10, 30}, {"DL1AE/TT", 10, 10},
    };
    for (const auto& f : faelle) {
        const int km = f.km;
        EXPECT_EQ(punkteVon(QString::fromLatin1(f.call), [km](TdbContest& q) { q.setclkm(km); }), f.punkte)
            << f.call;
    }
}

} // namespace melvok::contesttest
