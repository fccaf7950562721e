// District activity contests with flat points: H, S, W ('S'), Thüringen
// ('T'), Ruhrgebiet ('L'), Nordrhein ('a') and Köln-Aachen ('K').
#include "distrikt_fixture.h"
#include "gepackt.h"

namespace melvok::contesttest {

namespace {

// The empty subclass only gives these tests a suite name of their own; setup and teardown come
// from the base fixture unchanged.
class DistriktFlat : public DistriktContestTest {};

} // namespace

// Each class is filled into a fresh record with the own DOK H01 and compared with its table row.
// After the loop, a record of class 1 without an own DOK stands for the lists that are checked
// once.
TEST_F(DistriktFlat, HSWByCategory)
{
    struct Fall {
        int art;
        const char* baender;
        const char* modi;
        const char* cabMode;
        bool swl;
    };
    // Classes 5 to 8 repeat the bands and modes of 1 to 4 with the listener flag set, and 0
    // expects the same as 1. Class 9 must leave bands, modes and both Cabrillo fields empty.
    const Fall faelle[] = {
        {0, "bi", "CW", "CW", false},           {1, "bi", "CW", "CW", false},
        {2, "bi", "SSB", "SSB", false},         {3, "k", "SSB,CW,FM", "MIXED", false},
        {4, "l", "SSB,CW,FM", "MIXED", false},  {5, "bi", "CW", "CW", true},
        {6, "bi", "SSB", "SSB", true},          {7, "k", "SSB,CW,FM", "MIXED", true},
        {8, "l", "SSB,CW,FM", "MIXED", true},   {9, "", "", "", false},
    };
    for (const Fall& f : faelle) {
        // All rows share the same assertions, so the trace is what tells which class failed.
        SCOPED_TRACE(f.art);
        const TContestRec r = fuelle(u'S', f.art, QStringLiteral("H01"));
        EXPECT_EQ(baender(r), QString::fromLatin1(f.baender));
        EXPECT_EQ(modi(r), QString::fromLatin1(f.modi));
        EXPECT_EQ(r.CabrilloMode.str(), QString::fromLatin1(f.cabMode));
        // Slot 1 holds the first band. Class 3 has 'k' there and expects the Cabrillo name of that
        // band, while class 1 starts with 'b' and expects ALL. The empty class is sorted out first
        // in the next line, so the slot does not matter for it.
        const bool ukw = r.BandArray[1] == u'k' || r.BandArray[1] == u'l';
        EXPECT_EQ(r.CabrilloBand.str(), !f.baender[0] ? QString() : ukw ? cabBand(r.BandArray[1]) : QStringLiteral("ALL"));
        EXPECT_EQ(r.SWLMode, f.swl);
        // A listener log has no duplicate check at all.
        EXPECT_EQ(r.Callbegrenzung, f.swl ? CallBegrenzungKeine : CallBandNurMeldung);
        EXPECT_EQ(wert(r.ZweitRSTr), 7);
        EXPECT_EQ(wert(r.DrittRSTr), 4);
        EXPECT_EQ(r.sDrittRSTs.str(), QStringLiteral("H01"));
    }
    // The third argument is left out here, and the sent exchange then reads NM in place of a DOK.
    const TContestRec r = fuelle(u'S', 1);
    EXPECT_EQ(r.sDrittRSTs.str(), QStringLiteral("NM"));
    EXPECT_EQ(doksVon(r.DOKPunkteArray).size(), 52);
    // Comparing the whole lists ties the two together: a DOK added for points but not for
    // multipliers, or the reverse, fails here.
    EXPECT_EQ(doksVon(r.DOKMultiErlaubtArray), doksVon(r.DOKPunkteArray));
    EXPECT_EQ(distrikteVon(r.DistriktMultiErlaubtArray), QStringLiteral("HSW"));
    // The reference is an index into BandBisZeit: category 1 points at entry 2, and the next line
    // checks that this entry covers the bands 'b' and 'i' from slot 1 on.
    EXPECT_EQ(r.Kategorien[1].BandBisZeitRef, 2);
    EXPECT_EQ(QString(QChar(r.BandBisZeit[2].band[1])) + QChar(r.BandBisZeit[2].band[2]), QStringLiteral("bi"));
}

TEST_F(DistriktFlat, ThueringenByCategory)
{
    struct Fall {
        // A list, because several classes expect the same bands and modes and differ only in the
        // checks computed from the class number.
        QList<int> arten;
        const char* baender;
        const char* modi;
        const char* cabMode;
    };
    // Classes 10 to 15 are the listener versions of the rows they stand in, for example 12 beside
    // 3. The numbers 16 and 255 match no class: they expect no bands or modes, yet still get the
    // DOK multiplier checked below.
    const Fall faelle[] = {
        {{0, 1, 10}, "b", "CW", "CW"},        {{2, 11}, "b", "SSB", "SSB"},
        {{3, 12}, "k", "SSB,CW", "MIXED"},    {{4, 13}, "k", "FM", "FM"},
        {{5, 14}, "l", "SSB,CW", "MIXED"},    {{6, 15}, "l", "FM", "FM"},
        {{7}, "mnopqs", "SSB,CW,FM", "MIXED"}, {{8, 9}, "k", "DIGITAL", "DIGITAL"},
        {{16, 255}, "", "", ""},
    };
    for (const Fall& f : faelle) {
        for (int art : f.arten) {
            SCOPED_TRACE(art);
            const TContestRec r = fuelle(u'T', art, QStringLiteral("X12"));
            EXPECT_EQ(baender(r), QString::fromLatin1(f.baender));
            EXPECT_EQ(modi(r), QString::fromLatin1(f.modi));
            EXPECT_EQ(r.CabrilloMode.str(), QString::fromLatin1(f.cabMode));
            // Class 7 spans six bands and so expects ALL. Every other class with bands has exactly
            // one, whose letter in slot 1 gives the name.
            const QString band = !f.baender[0] ? QString() : art == 7 ? QStringLiteral("ALL") : cabBand(r.BandArray[1]);
            EXPECT_EQ(r.CabrilloBand.str(), band);
            EXPECT_EQ(r.SWLMode, art >= 10 && art <= 15);
            // Class G reports a repeated call only on the same band.
            EXPECT_EQ(r.Callbegrenzung, art == 7 ? CallBandNurMeldung : CallNichtDoppeltNurMeldung);
            // Class 9 shares band 'k' and DIGITAL with class 8 but exchanges no DOK, so
            // multiplier, second exchange and its caption must all be empty or 0. Only here is
            // Digimode set.
            const bool ft4 = art == 9;
            EXPECT_EQ(elemente(r.MultiSet), ft4 ? QList<int>{} : QList<int>{4});
            EXPECT_EQ(r.cMultiName.str(), ft4 ? QString() : QStringLiteral("DOK"));
            EXPECT_EQ(wert(r.ZweitRSTr), ft4 ? 0 : 4);
            EXPECT_EQ(wert(r.ZweitRSTs), ft4 ? 0 : 4);
            EXPECT_EQ(r.RST2caption.str(), ft4 ? QString() : QStringLiteral("DOK"));
            EXPECT_EQ(r.sZweitRSTs.str(), ft4 ? QString() : QStringLiteral("X12"));
            EXPECT_EQ(r.Digimode.str(), ft4 ? QStringLiteral("FT4") : QString());
            EXPECT_EQ(r.MultiPro, 1);
        }
    }
    const TContestRec r = fuelle(u'T', 1);
    // List equality also compares the order, so reordering the special DOKs in the definition
    // fails this line.
    EXPECT_EQ(doksVon(r.DOKPunkteArray), (QStringList{"Z83", "Z88", "Z90", "Z91", "THR", "DVX", "VO", "YLX"}));
    EXPECT_EQ(distrikteVon(r.DistriktPunkteArray), QStringLiteral("X"));
    EXPECT_EQ(r.Kategorien[8].BandBisZeitRef, 7);
    EXPECT_EQ(r.BandBisZeit[7].zeitvon.str(), QStringLiteral("08:00:00"));
    // With slots counted from 1, slot 6 is the last of the six bands "mnopqs", which shows that
    // the list was not cut short.
    EXPECT_EQ(r.BandBisZeit[5].band[6], u's');
    EXPECT_EQ(r.Druckcaption.str(), u8("Thüringen-Contest"));
}

// Both contests fit one row type, but their unmatched classes behave differently: Ruhrgebiet class
// 10 still expects MIXED and ALL, whereas Nordrhein classes 0 and 9 expect empty fields.
TEST_F(DistriktFlat, RuhrgebietAndNordrheinByCategory)
{
    struct Fall {
        int art;
        const char* baender;
        const char* modi;
        const char* cabMode;
        // True when the class has one band, whose name is then expected. False means ALL in the
        // Ruhrgebiet loop and an empty field in the Nordrhein loop.
        bool einBand;
    };
    const Fall ruhr[] = {
        {0, "b", "CW", "CW", true},          {1, "b", "CW", "CW", true},     {2, "b", "SSB", "SSB", true},
        {3, "b", "SSB,CW", "MIXED", true},   {4, "i", "CW", "CW", true},     {5, "i", "SSB", "SSB", true},
        {6, "i", "SSB,CW", "MIXED", true},   {7, "k", "SSB,CW", "MIXED", true}, {8, "l", "SSB,CW", "MIXED", true},
        {9, "kl", "SSB,CW", "MIXED", false}, {10, "", "", "MIXED", false},
    };
    for (const Fall& f : ruhr) {
        SCOPED_TRACE(f.art);
        const TContestRec r = fuelle(u'L', f.art, QStringLiteral("L01"));
        EXPECT_EQ(baender(r), QString::fromLatin1(f.baender));
        EXPECT_EQ(modi(r), QString::fromLatin1(f.modi));
        EXPECT_EQ(r.CabrilloMode.str(), QString::fromLatin1(f.cabMode));
        EXPECT_EQ(r.CabrilloBand.str(), f.einBand ? cabBand(r.BandArray[1]) : QStringLiteral("ALL"));
        EXPECT_EQ(r.MultiPro, 3);
        EXPECT_TRUE(r.RST2caption.isEmpty());
        EXPECT_EQ(wert(r.ZweitRSTr), 4);
        EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("L01"));
    }

    // The classes run from 1 to 8 here, so 0 and 9 test both sides of the range.
    const Fall nordrhein[] = {
        {0, "", "", "", false},              {1, "b", "CW", "CW", true},     {2, "b", "SSB", "SSB", true},
        {3, "c", "CW", "CW", true},          {4, "c", "SSB", "SSB", true},   {5, "k", "SSB,CW", "MIXED", true},
        {6, "l", "SSB,CW", "MIXED", true},   {7, "m", "SSB,CW", "MIXED", true}, {8, "i", "SSB,CW", "MIXED", true},
        {9, "", "", "", false},
    };
    for (const Fall& f : nordrhein) {
        SCOPED_TRACE(f.art);
        const TContestRec r = fuelle(u'a', f.art, QStringLiteral("R01"));
        EXPECT_EQ(baender(r), QString::fromLatin1(f.baender));
        EXPECT_EQ(modi(r), QString::fromLatin1(f.modi));
        EXPECT_EQ(r.CabrilloMode.str(), QString::fromLatin1(f.cabMode));
        EXPECT_EQ(r.CabrilloBand.str(), f.einBand ? cabBand(r.BandArray[1]) : QString());
        // The multiplier lists hold for every class, none chosen included.
        EXPECT_EQ(elemente(r.MultiSet), QList<int>{4});
        EXPECT_EQ(doksVon(r.DOKMultiErlaubtArray).size(), 11);
        EXPECT_EQ(distrikteVon(r.DistriktMultiErlaubtArray), QStringLiteral("R"));
        EXPECT_TRUE(doksVon(r.DOKPunkteArray).isEmpty());
        EXPECT_EQ(elemente(r.Drucken), (QList<int>{1, 2, 4, 5, 6, 7, 9, 10}));
        // The block leaves the header's supplement switch alone.
        EXPECT_EQ(letzterKopf.NutzeZus, 0);
    }
    const TContestRec r = fuelle(u'a', 5);
    // The blanks are part of the label, so the three between "2m" and "SSB/CW" must stay.
    EXPECT_EQ(r.Kategorien[5].s.str(), QStringLiteral("Klasse E:2m   SSB/CW"));
    EXPECT_EQ(r.zeitvon.str(), QStringLiteral("08:00"));
}

// The table covers the class settings. The rest refills one record with a different header date
// and then checks labels, times and lists on that refilled record.
TEST_F(DistriktFlat, KoelnAachenDefinition)
{
    const struct {
        int art;
        const char* band;
        const char* modi;
        const char* cabMode;
    } faelle[] = {
        {0, "b", "SSB", "SSB"}, {1, "b", "SSB", "SSB"},        {2, "i", "SSB", "SSB"},
        {3, "k", "SSB,FM", "MIXED"}, {4, "l", "SSB,FM", "MIXED"}, {5, "b", "CW", "CW"},
        {6, "i", "CW", "CW"},   {7, "k", "CW", "CW"},          {8, "l", "CW", "CW"},
        {9, "", "", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.art);
        const TContestRec r = fuelle(u'K', f.art, QStringLiteral("G12"));
        EXPECT_EQ(baender(r), QString::fromLatin1(f.band));
        EXPECT_EQ(modi(r), QString::fromLatin1(f.modi));
        EXPECT_EQ(r.CabrilloMode.str(), QString::fromLatin1(f.cabMode));
        EXPECT_EQ(r.CabrilloBand.str(), f.band[0] ? cabBand(r.BandArray[1]) : QString());
        // The own DOK goes out in the third exchange, so the second one keeps its type 13 on both
        // sides but has no text and no caption.
        EXPECT_EQ(wert(r.ZweitRSTr), 13);
        EXPECT_EQ(wert(r.ZweitRSTs), 13);
        EXPECT_TRUE(r.sZweitRSTs.str().isEmpty());
        EXPECT_TRUE(r.RST2caption.isEmpty());
        EXPECT_EQ(wert(r.DrittRSTr), 4);
        EXPECT_EQ(r.sDrittRSTs.str(), QStringLiteral("G12"));
    }
    // The year follows the header's start day, today's without one.
    TContestRec r = fuelle(u'K', 1);
    EXPECT_EQ(r.Druckcaption.str(), u8("Herbst-Contest Köln-Aachen 2025"));
    // Only the start day is set in an otherwise zeroed header. Its year differs from the 2025 just
    // seen in the same record, so a caption that was not rebuilt would show.
    TContestKopf k{};
    k.DatumVon = ToDates::DateStringToDate(QStringLiteral("16.11.2024"), QStringLiteral("dd.mm.yyyy"));
    oContestFkt->InitContestRecKopf(r, k, u'K', 1);
    EXPECT_EQ(r.Druckcaption.str(), u8("Herbst-Contest Köln-Aachen 2024"));
    EXPECT_EQ(r.Kategorien[3].s.str(), QStringLiteral("C:  2m (Fonie)SSB/FM"));
    EXPECT_EQ(r.Kategorien[1].BandBisZeitRef, 7);
    EXPECT_EQ(r.BandBisZeit[8].zeitbis.str(), QStringLiteral("16:30:00"));
    EXPECT_EQ(doksVon(r.DOKMultiErlaubtArray), (QStringList{"Z12", "Z32", "Z37", "KA", "DVG", "VO", "YLG", "HHC"}));
    EXPECT_EQ(distrikteVon(r.DistriktMultiErlaubtArray), QStringLiteral("G"));
}

// Every valid QSO scores 1 in the flat contests.
TEST_F(DistriktFlat, FlatContestsScoreOnePerQSO)
{
    // 'K' is missing on purpose, because it limits the own DOK and has its own test below.
    for (char typ : {'S', 'T', 'L', 'a'}) {
        SCOPED_TRACE(typ);
        legeLogAn(typ, 1, QStringLiteral("H01"));
        EXPECT_EQ(punkteVon(neuesQSO({"DL1AA", "H01", 'b', "CW"})), 1);
        // This repeats the own DOK H01 on the same band and still scores, unlike in Köln-Aachen.
        EXPECT_EQ(punkteVon(neuesQSO({"DL2AA", "H01", 'b', "CW"})), 1);
        EXPECT_EQ(punkteVon(neuesQSO({"DL3AA", "", 'k', "FM", 300})), 1);
        EXPECT_EQ(punkteVon(neuesQSO({"DL4AA", "X01", 'k', "FM", 300, true})), 0);
        // "DL" is only a prefix and not a full call, so it earns nothing.
        EXPECT_EQ(punkteVon(neuesQSO({"DL", "X01", 'k', "FM"})), 0);
    }
}

// Köln-Aachen counts a station of the own DOK once: the QSO with the lowest
// number scores.
TEST_F(DistriktFlat, KoelnAachenCountsTheOwnDOKOnce)
{
    legeLogAn('K', 1, QStringLiteral("G12"));
    const auto erstes = neuesQSO({"DL1AA", "G12", 'b', "SSB"});
    const auto zweites = neuesQSO({"DL2AA", "G12", 'b', "SSB"});
    // Another band and mode than the first two: the own DOK counts once for the whole log, not
    // once per band.
    const auto drittes = neuesQSO({"DL3AA", "G12", 'k', "FM"});
    const auto anderes = neuesQSO({"DL4AA", "G13", 'b', "SSB"});
    const auto ohneDOK = neuesQSO({"DL5AA", "", 'b', "SSB"});
    EXPECT_EQ(punkteVon(erstes), 1);
    EXPECT_EQ(punkteVon(zweites), 0);
    EXPECT_EQ(punkteVon(drittes), 0);
    EXPECT_EQ(punkteVon(anderes), 1);
    // An empty DOK does not match G12 and so is not limited.
    EXPECT_EQ(punkteVon(ohneDOK), 1);

    // Scoring the later QSOs first changes nothing, and once the scoring QSO
    // is deleted the one with the next number scores in its place.
    EXPECT_EQ(punkteVon(drittes), 0);
    EXPECT_EQ(punkteVon(zweites), 0);
    {
        // The inner block ends the life of this table object before the scores are read again.
        // FindeCall has to come first, since Loesche takes no argument and deletes the record
        // found. The ASSERTs stop the test if either fails, as the scores below depend on the
        // deletion.
        TdbContest q(qso->GetTyp(), qso->GetLogNummer(), eTreiberSQLite);
        ASSERT_TRUE(q.FindeCall(erstes));
        ASSERT_TRUE(q.Loesche());
    }
    EXPECT_EQ(punkteVon(zweites), 1);
    // Only one QSO moves up: the third still has the second before it.
    EXPECT_EQ(punkteVon(drittes), 0);

    // Without an own DOK every QSO scores.
    legeLogAn('K', 1, QString());
    EXPECT_EQ(punkteVon(neuesQSO({"DL6AA", "", 'b', "SSB"})), 1);
    // Both DOKs are empty and so equal to the empty own DOK. If that counted as a match, this
    // second QSO would score 0.
    EXPECT_EQ(punkteVon(neuesQSO({"DL7AA", "", 'b', "SSB"})), 1);
}

} // namespace melvok::contesttest
