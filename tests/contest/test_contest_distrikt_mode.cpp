// District contests with points by mode: Rheinland-Pfalz evenings ('R') and
// week ('h'), Westfalen Nord ('c') and Süd ('y').
#include "clubstationen_fixture.h"
#include "gepackt.h"
#include "contest/definitions/contest_distrikt.h"
#include "distrikt_fixture.h"

namespace melvok::contesttest {

namespace {

// Nine test calls as the evenings' list the operator would enter.
QStringList rlpTestCalls()
{
    // The letter is 'A' plus i with i from 1 to 9, so the list runs from DL0TB to DL0TJ. The calls
    // are distinct, trimmed and upper case, so the tests can compare them unchanged with what the
    // record holds.
    QStringList calls;
    for (int i = 1; i <= 9; ++i)
        calls << QStringLiteral("DL0T%1").arg(QChar(u'A' + i));
    return calls;
}

// Fixture that gives the evenings a known call list before each test. The week's list is left
// alone here, because RLPCallMultisAreConfigurable expects it to be empty at its start.
class DistriktMode : public DistriktContestTest {
protected:
    void SetUp() override
    {
        DistriktContestTest::SetUp();
        // The flag picks the list: false is the evenings' one, true the week's.
        setRheinlandPfalzCallMultis(false, rlpTestCalls());
    }
    // As a member it is constructed before SetUp() changes the call list and destroyed after
    // TearDown(). Making it a local of SetUp() would end its life before the test body runs.
    ClubStationenSicherung clubStationenVorher;
};

} // namespace

// --- Rheinland-Pfalz - Aktivitätsabende ('R') -----------------------------------------

TEST_F(DistriktMode, RLPAbendeByCategory)
{
    // One row per category. An empty band string stands for a category that sets neither bands nor
    // modes, and ukw marks the categories with a locator exchange.
    struct Fall {
        int art;
        const char* baender;
        bool ukw;
        enumCallBegrenzung doppelt;
    };
    const Fall faelle[] = {
        {0, "", false, CallBandNurMeldung},  {1, "k", true, CallBandNurMeldung},
        {2, "l", true, CallBegrenzungKeine}, {3, "i", false, CallBandNurMeldung},
        {4, "b", false, CallBandNurMeldung}, {5, "", false, CallBandNurMeldung},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        const TContestRec r = fuelle(u'R', f.art, QStringLiteral("K07"));
        // Looks at the first character, so "" gives false. The row then expects no modes and "ALL"
        // as Cabrillo band, and BandArray[1] is not consulted.
        const bool band = f.baender[0] != 0;
        EXPECT_EQ(baender(r), QString::fromLatin1(f.baender));
        EXPECT_EQ(modi(r), band ? QStringLiteral("SSB,CW,FM") : QString());
        EXPECT_EQ(r.CabrilloBand.str(), band ? cabBand(r.BandArray[1]) : QStringLiteral("ALL"));
        // The locator categories 1 and 2 add counter 5 to the set. The third exchange and its
        // captions must switch together with it, which the next four checks cover.
        EXPECT_EQ(elemente(r.MultiSet), f.ukw ? (QList<int>{4, 5, 10}) : (QList<int>{4, 10}));
        EXPECT_EQ(wert(r.DrittRSTr), f.ukw ? 6 : 0);
        EXPECT_EQ(r.sDrittRSTs.str(), f.ukw ? QStringLiteral("JO50VA") : QString());
        EXPECT_EQ(r.RST3caption.str(), f.ukw ? QStringLiteral("Loc") : QString());
        EXPECT_EQ(r.cmulti3name.str(), f.ukw ? QStringLiteral("Loc") : QString());
        EXPECT_EQ(r.Callbegrenzung, f.doppelt);
        EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("K07"));
        EXPECT_EQ(r.cmulti2name.str(), QStringLiteral("Callmulti"));
    }
    const TContestRec r = fuelle(u'R', 1);
    EXPECT_EQ(doksVon(r.DOKPunkteArray).size(), 21);
    // The DOKs that score and those that count as multipliers must be the same list in the same
    // order.
    EXPECT_EQ(doksVon(r.DOKMultiErlaubtArray), doksVon(r.DOKPunkteArray));
    EXPECT_EQ(distrikteVon(r.DistriktMultiErlaubtArray), QStringLiteral("K"));
    EXPECT_EQ(doksVon(r.CallMultiErlaubtArray), rlpTestCalls());
    EXPECT_EQ(r.BandBisZeit[2].Datumvon.str(), QStringLiteral("31.05.2025"));
    // Category 2 points to time slot 2, whose start date is checked just above, so renumbering the
    // slots means changing both.
    EXPECT_EQ(r.Kategorien[2].BandBisZeitRef, 2);
}

TEST_F(DistriktMode, RLPCallMultisAreConfigurable)
{
    // The week has its own list; the evenings' list does not fill it.
    EXPECT_TRUE(RheinlandPfalzCallMultis(true).isEmpty());
    // The record is a snapshot of the list at the time of fuelle(). That is why it is filled again
    // after each later change of the list.
    TContestRec r = fuelle(u'h', 1);
    EXPECT_TRUE(doksVon(r.CallMultiErlaubtArray).isEmpty());

    // Entered as typed: trimmed, upper case, empty entries and repeats left out.
    setRheinlandPfalzCallMultis(true, {QStringLiteral(" dl0aa "), QString(), QStringLiteral("DL0BB"),
                                       QStringLiteral("DL0AA")});
    // " dl0aa " becomes DL0AA and takes the first place, the empty entry goes, DL0BB follows, and
    // the last DL0AA is dropped as a repeat. The order of first entry is kept.
    EXPECT_EQ(RheinlandPfalzCallMultis(true), (QStringList{"DL0AA", "DL0BB"}));
    r = fuelle(u'h', 1);
    EXPECT_EQ(doksVon(r.CallMultiErlaubtArray), (QStringList{"DL0AA", "DL0BB"}));

    // The record has room for 100 calls; the rest of a longer list is left out.
    QStringList viele;
    // Padding to three digits gives 101 distinct calls, DL0000 to DL0100, so none is lost as a
    // repeat. Just the last one exceeds the room, and the record must end with DL0099.
    for (int i = 0; i < 101; ++i)
        viele << QStringLiteral("DL0%1").arg(i, 3, 10, QLatin1Char('0'));
    setRheinlandPfalzCallMultis(true, viele);
    r = fuelle(u'h', 1);
    EXPECT_EQ(doksVon(r.CallMultiErlaubtArray), viele.mid(0, 100));
}

TEST_F(DistriktMode, RLPAbendePoints)
{
    // With K07 as own DOK, CW scores 3 and phone 2, while both QSOs with K07 score 0. The
    // lower-case "cw" gets 2, so the mode is matched by exact case. The last row is a duplicate
    // and scores 0 instead of 3.
    legeLogAn('R', 1, QStringLiteral("K07"));
    const struct {
        DistriktQSO q;
        int punkte;
    } faelle[] = {
        {{"DL1AA", "K01", 'k', "CW"}, 3},   {{"DL2AA", "K01", 'k', "SSB"}, 2},
        {{"DL3AA", "K01", 'k', "FM"}, 2},   {{"DL4AA", "K07", 'k', "CW"}, 0},
        {{"DL5AA", "K07", 'k', "SSB"}, 0},  {{"DL6AA", "", 'k', "CW"}, 3},
        {{"DL7AA", "K01", 'k', "cw"}, 2},   {{"DL8AA", "K01", 'k', "CW", 0, true}, 0},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(punkteVon(neuesQSO(f.q)), f.punkte) << f.q.call;

    // Without an own DOK a QSO without DOK is no own-DOK QSO.
    legeLogAn('R', 1, QString());
    // Both DOKs are empty here. A plain comparison would find them equal and give 0, but the SSB
    // QSO must keep its 2 points.
    EXPECT_EQ(punkteVon(neuesQSO({"DL1BB", "", 'k', "SSB"})), 2);
}

// --- Rheinland-Pfalz - Aktivitätswoche ('h') ------------------------------------------

TEST_F(DistriktMode, RLPWocheByCategoryAndFileName)
{
    struct Fall {
        int art;
        const char* baender;
        const char* modi;
        const char* cabMode;
        bool einBand;
    };
    // Bands and modes are compared as ordered strings, so the sequence of letters matters too.
    // Category 7 has no bands or modes but still expects "MIXED" and "ALL".
    const Fall faelle[] = {
        {0, "abvcegijuklm", "SSB,CW,FM,AM", "MIXED", false},
        {1, "abvcegijuklm", "SSB,CW,FM,AM", "MIXED", false},
        {2, "b", "CW", "CW", true},
        {3, "i", "SSB,CW,FM", "MIXED", true},
        {4, "k", "SSB,CW,FM", "MIXED", true},
        {5, "lmnopqst", "SSB,CW,FM", "MIXED", false},
        {6, "abcdefghijklmnopqrstuvw", "SSB,CW", "MIXED", false},
        {7, "", "", "MIXED", false},
    };
    setRheinlandPfalzCallMultis(true, rlpTestCalls());
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        const TContestRec r = fuelle(u'h', f.art, QStringLiteral("K07"));
        EXPECT_EQ(baender(r), QString::fromLatin1(f.baender));
        EXPECT_EQ(modi(r), QString::fromLatin1(f.modi));
        EXPECT_EQ(r.CabrilloMode.str(), QString::fromLatin1(f.cabMode));
        EXPECT_EQ(r.CabrilloBand.str(), f.einBand ? cabBand(r.BandArray[1]) : QStringLiteral("ALL"));
        EXPECT_EQ(r.Callbegrenzung, CallBandModeTagNurMeldung);
        EXPECT_EQ(elemente(r.MultiSet), (QList<int>{4, 10}));
    }

    // The file-name part: own call, a hyphen and the own DOK (not "NM").
    TContestRec r = fuelle(u'h', 1, QStringLiteral("K07"));
    EXPECT_EQ(r.Kategorien[1].sdatei.str(), QStringLiteral("Q1XYZ-K07"));
    EXPECT_EQ(r.Kategorien[1].sdatei.str().size(), 9);
    EXPECT_EQ(r.Kategorien[1].s.str(), QStringLiteral("alle Klassen"));
    r = fuelle(u'h', 1);
    // Without an own DOK the name ends at the hyphen, although the exchange sent is "NM".
    EXPECT_EQ(r.Kategorien[1].sdatei.str(), QStringLiteral("Q1XYZ-"));
    EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("NM"));
    // Blanks around the call must not reach the file name. The station data is read by fuelle(),
    // so the record has to be filled again after this change.
    station.call = QStringLiteral("  Q1XYZ ");
    r = fuelle(u'h', 1, QStringLiteral("K07"));
    EXPECT_EQ(r.Kategorien[1].sdatei.str(), QStringLiteral("Q1XYZ-K07"));
    EXPECT_EQ(doksVon(r.DOKPunkteArray).size(), 10);
    EXPECT_EQ(r.CabrilloName.str(), u8("Aktivitätswoche Rheinland-Pfalz"));
}

// CW on 23 cm scores 6; a listener scores 1 a QSO, the own DOK always 0.
TEST_F(DistriktMode, RLPWochePoints)
{
    struct Fall {
        DistriktQSO q;
        int punkte;
        int punkteSWL;
    };
    // Band 'm' doubles the points by mode: CW 3 becomes 6, phone 2 becomes 4 and digital 1 becomes
    // 2. The K07 rows stay at 0 for the listener as well.
    const Fall faelle[] = {
        {{"DL1AA", "K01", 'm', "CW"}, 6, 1},   {{"DL2AA", "K01", 'm', "SSB"}, 4, 1},
        {{"DL3AA", "K01", 'm', "DIGITAL"}, 2, 1}, {{"DL4AA", "K01", 'm', "FM"}, 4, 1},
        {{"DL5AA", "K01", 'b', "CW"}, 3, 1},   {{"DL6AA", "K01", 'b', "AM"}, 2, 1},
        {{"DL7AA", "K01", 'k', "RTTY"}, 1, 1}, {{"DL8AA", "K07", 'm', "CW"}, 0, 0},
        {{"DL9AA", "K07", 'b', "SSB"}, 0, 0},
    };
    // Category and QSOs are the same in both passes. Just SWLMode on the record differs, so a
    // change in score comes from that flag alone.
    for (bool swl : {false, true}) {
        SCOPED_TRACE(swl);
        legeLogAn('h', 1, QStringLiteral("K07"));
        rec.SWLMode = swl;
        for (const Fall& f : faelle)
            EXPECT_EQ(punkteVon(neuesQSO(f.q)), swl ? f.punkteSWL : f.punkte) << f.q.call;
    }
}

// --- Westfalen ('c', 'y') ----------------------------------------------------------------

TEST_F(DistriktMode, WestfalenDefinitions)
{
    for (int art : {0, 1, 2, 3}) {
        SCOPED_TRACE(art);
        const TContestRec nord = fuelle(u'c', art, QStringLiteral("N14"));
        EXPECT_EQ(baender(nord), QStringLiteral("kl"));
        EXPECT_EQ(modi(nord), QStringLiteral("SSB,CW,FM"));
        EXPECT_EQ(nord.Callbegrenzung, CallNichtDoppelt);
        EXPECT_EQ(nord.sZweitRSTs.str(), QStringLiteral("N14"));
        EXPECT_EQ(elemente(nord.Drucken), (QList<int>{1, 2, 3, 4, 5, 6}));
        EXPECT_TRUE(nord.DatumVon.isEmpty());
        EXPECT_TRUE(nord.CabrilloOperator.isEmpty());
        // Read before the 'y' record is filled, so that the value belongs to the 'c' contest.
        EXPECT_EQ(letzterKopf.NutzeZus, 255);

        const TContestRec sued = fuelle(u'y', art, QStringLiteral("O03"));
        EXPECT_EQ(baender(sued), QStringLiteral("kl"));
        EXPECT_EQ(modi(sued), QStringLiteral("SSB,CW,FM"));
        EXPECT_EQ(sued.Callbegrenzung, CallBandNurMeldung);
        EXPECT_EQ(elemente(sued.Drucken), (QList<int>{4, 5, 6, 9}));
        EXPECT_EQ(sued.CabrilloMode.str(), QStringLiteral("MIXED"));
        // Without a chosen category no operator category goes into Cabrillo.
        const char* op = art == 1 ? "SINGLE-OP" : art == 2 ? "MULTI-OP" : "";
        EXPECT_EQ(sued.CabrilloOperator.str(), QString::fromLatin1(op));
        EXPECT_EQ(sued.CabrilloHinweis.str(), art == 2 ? QStringLiteral("Operator eintragen") : QString());
    }
    const TContestRec nord = fuelle(u'c', 1);
    EXPECT_EQ(doksVon(nord.DOKMultiErlaubtArray), (QStringList{"WN", "Z14", "Z34", "Z41", "Z60", "Z80", "DVN", "YLN"}));
    EXPECT_EQ(distrikteVon(nord.DistriktMultiErlaubtArray), QStringLiteral("N"));
    // No DOK is listed for points, which fits the scoring by mode tested below.
    EXPECT_TRUE(doksVon(nord.DOKPunkteArray).isEmpty());
    EXPECT_EQ(nord.zeitvon.str(), QStringLiteral("19:00"));
    const TContestRec sued = fuelle(u'y', 1);
    EXPECT_EQ(distrikteVon(sued.DistriktMultiErlaubtArray), QStringLiteral("O"));
    // The record was filled for category 1, yet the entry of category 2 is there: the category
    // table does not depend on the chosen one.
    EXPECT_EQ(sued.Kategorien[2].sdatei.str(), QStringLiteral("multi-op"));
}

TEST_F(DistriktMode, WestfalenPointsByMode)
{
    for (char typ : {'c', 'y'}) {
        SCOPED_TRACE(typ);
        // The own DOK is N14, and the CW QSO with N14 still scores 6. Unlike in Rheinland-Pfalz,
        // the own DOK costs no points here. The duplicate is the one row that scores 0.
        legeLogAn(typ, 1, QStringLiteral("N14"));
        const struct {
            DistriktQSO q;
            int punkte;
        } faelle[] = {
            {{"DL1AA", "N01", 'k', "FM"}, 2},     {{"DL2AA", "N01", 'k', "SSB"}, 4},
            {{"DL3AA", "N01", 'l', "CW"}, 6},     {{"DL4AA", "N01", 'k', "RTTY"}, 1},
            {{"DL5AA", "N01", 'k', "DIGITAL"}, 1}, {{"DL6AA", "N14", 'k', "CW"}, 6},
            {{"DL7AA", "N01", 'k', "CW", 0, true}, 0},
        };
        for (const auto& f : faelle)
            EXPECT_EQ(punkteVon(neuesQSO(f.q)), f.punkte) << f.q.call;
    }
}

} // namespace melvok::contesttest
