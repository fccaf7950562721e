// The set-up window's summary: the bands of the seven rows, the per-band
// texts, the totals and the claimed score, from header and supplement
// counters and the contest definition's multiplier rules.
#include "eingcont_fixture.h"

namespace melvok::shelltest {
namespace {

// Each test fills def and the counters first and then calls zahlen, which sets ctrl. Nothing may
// use ctrl before that call.
class EingContZahlenTest : public EingContTest {
protected:
    void SetUp() override
    {
        EingContTest::SetUp();
        ContestRecLeeren(def);
        kopf->Clear();
        kopfZus->Clear();
    }
    // BandArray is filled from index 1, so baender(5) puts 'a' in entry 1 and 'e' in entry 5.
    // Entries above n keep their old value, which is why def must be emptied first. n may not
    // exceed 14, the number of letters in codes.
    void baender(int n)
    {
        static const char16_t codes[] = u"abcdefghijklmn";
        for (int i = 1; i <= n; ++i)
            def.BandArray[i] = codes[i - 1];
    }
    // The view record of an existing log with the header and supplement
    // in the tables' edit copies.
    TEingContStdCtrlRec zahlen(const TContestKopf& k, const TContestKopfZus& z)
    {
        kopf->setRec(k);
        kopfZus->setRec(z);
        // A second call replaces the controller, so questions such as BandIndexZuZeile concern the
        // latest counters only. Checks on an earlier record's rows must come before the next call.
        ctrl = std::make_unique<TEingContStdCtrl>(u'U', *kopf, *kopfZus, def);
        ctrl->wie = 1;
        TEingContStdCtrlRec r;
        ctrl->InitDatenRec(r);
        return r;
    }
    // A header whose own counters are all zero, so the figures these tests expect can only come
    // from the supplement. Callers may still change typ afterwards.
    static TContestKopf mitZus()
    {
        TContestKopf k{};
        k.NutzeZus = 255;
        k.typ = 'U';
        k.QSOStruktur = 1;
        return k;
    }

    TContestRec def{};
    std::unique_ptr<TEingContStdCtrl> ctrl;
};

// NutzeZus stays 0 here, so the counters come from the header itself. The sums are 10+11+12+13+14
// = 60 QSOs, 0+1+2+3+4 = 10 multipliers and 100+200+300+400+500 = 1500 points, giving a score of
// 10 x 1500 = 15000.
TEST_F(EingContZahlenTest, FiveBandsFillRowsOneToFive)
{
    baender(5);
    def.MultiSet.set({eMultiDOK});
    TContestKopf k{};
    k.typ = 'U';
    for (int i = 0; i < 5; ++i) {
        k.wagKopf1[i] = std::uint16_t(10 + i);   // QSOs
        k.wagKopf1[i + 5] = std::uint16_t(i);    // multipliers
        k.wagKopf2[i] = 100 * (i + 1);           // points
    }
    const TEingContStdCtrlRec r = zahlen(k, {});
    for (int z = 1; z <= 7; ++z) {
        // Rows 6 and 7 still answer their own number although no band is defined there. A row
        // number alone therefore does not prove a band; BandArray has to be asked too.
        EXPECT_EQ(ctrl->BandIndexZuZeile(z), z);
        EXPECT_EQ(def.BandArray[ctrl->BandIndexZuZeile(z)] != 0, z <= 5) << "row " << z << " has a band";
    }
    // Row z is stored at index z - 1, and the figures are padded on the left to five characters.
    EXPECT_EQ(r.leQSO_s[0], QStringLiteral("   10"));
    EXPECT_EQ(r.leMulti_s[4], QStringLiteral("    4"));
    EXPECT_EQ(r.lePunkte_s[2], QStringLiteral("  300"));
    EXPECT_EQ(r.lQSOtotal_s, QStringLiteral("60 QSO"));
    EXPECT_EQ(r.lMultitotal_s, QStringLiteral("10 Multi x"));
    EXPECT_EQ(r.lpunktetotal_s, QStringLiteral("1500 Punkte ="));
    EXPECT_EQ(r.lpunktegesamt_s, QStringLiteral("15000 Pkt."));
    EXPECT_FALSE(r.KeineMultis);
}

TEST_F(EingContZahlenTest, TenBandsWithSupplementShowTheFirstSevenWorkedBands)
{
    baender(10);
    def.MultiSet.set({eMultiDOK});
    TContestKopfZus z{};
    // Eight bands have QSOs for seven rows, so band 10 drops out, while bands 1 and 4 are skipped.
    // Each count equals its band number, so the text shows which band was read: row 3 holds band 5
    // and "    5".
    for (int b : {2, 3, 5, 6, 7, 8, 9, 10})
        z.datzusQSO[b - 1] = b;
    const TEingContStdCtrlRec r = zahlen(mitZus(), z);
    const int erwartet[] = {2, 3, 5, 6, 7, 8, 9};
    for (int zeile = 1; zeile <= 7; ++zeile) {
        EXPECT_EQ(ctrl->BandIndexZuZeile(zeile), erwartet[zeile - 1]) << zeile;
        EXPECT_EQ(r.leQSO_s[size_t(zeile - 1)], QString::number(erwartet[zeile - 1]).rightJustified(5));
    }

    // Only three bands with QSOs: rows 4 to 7 have none and stay empty.
    TContestKopfZus wenig{};
    // The bands are given out of order on purpose: the rows must still run upwards by band, with 1
    // in row 1 and 9 in row 3.
    for (int b : {4, 9, 1})
        wenig.datzusQSO[b - 1] = 1;
    const TEingContStdCtrlRec r2 = zahlen(mitZus(), wenig);
    EXPECT_EQ(ctrl->BandIndexZuZeile(1), 1);
    EXPECT_EQ(ctrl->BandIndexZuZeile(3), 9);
    for (int zeile = 4; zeile <= 7; ++zeile) {
        // With the supplement an unused row answers 0, unlike the five-band log, where row 6
        // answers 6.
        EXPECT_EQ(ctrl->BandIndexZuZeile(zeile), 0);
        EXPECT_TRUE(r2.leQSO_s[size_t(zeile - 1)].isEmpty());
        EXPECT_TRUE(r2.lePunkte_s[size_t(zeile - 1)].isEmpty());
    }
}

// Totals and score by the definition's multiplier rules, as a table.
TEST_F(EingContZahlenTest, TotalsAndScoreFollowTheMultiplierRules)
{
    struct Fall {
        const char* name;
        std::function<void(TContestRec&, TContestKopf&, TContestKopfZus&)> setze;
        const char* multi;
        const char* punkte;
        const char* gesamt;
        bool keineMultis;
    };
    const Fall faelle[] = {
        {"points without multipliers yet",
         [](TContestRec& d, TContestKopf&, TContestKopfZus& z) {
             // The multiplier count is 0, yet it is shown and used as 1, so the score is 40 and
             // not 0.
             d.MultiSet.set({eMultiDOK});
             z.datzusPunkte[0] = 40;
         },
         "1 Multi x", "40 Punkte =", "40 Pkt.", false},
        {"no multiplier set",
         [](TContestRec&, TContestKopf&, TContestKopfZus& z) {
             // MultiSet stays empty, so both partial totals are blank and the score is the plain
             // sum 40 + 2.
             z.datzusPunkte[0] = 40;
             z.datzusPunkte[1] = 2;
         },
         "", "", "42 Pkt.", true},
        {"multipliers times points",
         [](TContestRec& d, TContestKopf&, TContestKopfZus& z) {
             d.MultiSet.set({eMultiDOK});
             z.datzusMulti[0] = 3;
             z.datzusMulti[1] = 2;
             z.datzusPunkte[0] = 10;
         },
         "5 Multi x", "10 Punkte =", "50 Pkt.", false},
        {"one multiplier count per log",
         [](TContestRec& d, TContestKopf&, TContestKopfZus& z) {
             d.MultiSet.set({eMultiDOK});
             // The second band's 2 is not added: 3 x 10 = 30, where the case above gets 5 x 10 =
             // 50.
             d.MultiPro = 1;
             z.datzusMulti[0] = 3;
             z.datzusMulti[1] = 2;
             z.datzusPunkte[0] = 10;
         },
         "3 Multi x", "10 Punkte =", "30 Pkt.", false},
        {"multipliers are the points",
         [](TContestRec& d, TContestKopf&, TContestKopfZus& z) {
             d.MultiSet.set({eMultiDOK});
             // The 7 multipliers take the place of the points, and the 99 stored points count
             // nowhere.
             d.MultiSindPunkte = true;
             z.datzusMulti[0] = 7;
             z.datzusPunkte[0] = 99;
         },
         "", "7 Punkte =", "7 Pkt.", false},
        {"multiplier not multiplied, postcodes",
         [](TContestRec& d, TContestKopf&, TContestKopfZus& z) {
             d.MultiSet.set({eMultiDOK});
             // The count is only shown and is no factor: the score stays 12 instead of 4 x 12 =
             // 48, and the text loses its "x".
             d.nMultiMal = true;
             d.cMultiName = "PLZ";
             z.datzusMulti[0] = 4;
             z.datzusPunkte[0] = 12;
         },
         "4 PLZ", "12 Punkte =", "12 Pkt.", false},
        {"points times multipliers per band",
         [](TContestRec& d, TContestKopf&, TContestKopfZus& z) {
             d.MultiSet.set({eMultiDOK});
             // Each band is multiplied by itself before adding: 2 x 10 + 5 = 25. Multiplying the
             // totals would give 2 x 15 = 30.
             d.MultiMalPunkteProBand = true;
             d.cMultiName = "Prefix";
             z.datzusMulti[0] = 2;
             z.datzusPunkte[0] = 10;
             z.datzusPunkte[1] = 5; // no multiplier on this band: points alone
         },
         "2 Präfixe", "15 Punkte", "25 Pkt.", false},
        {"WAEDC weighs the five bands",
         [](TContestRec& d, TContestKopf& k, TContestKopfZus& z) {
             d.MultiSet.set({eMultiDXCC});
             // This type brings in the band weights, which add up to 13: 10 multipliers on each of
             // five bands make 130, and 130 x 2 points make 260.
             k.typ = '\x03';
             for (int b = 0; b < 5; ++b) {
                 z.datzusQSO[b] = 1;
                 z.datzusMulti[b] = 10;
             }
             z.datzusPunkte[0] = 2;
         },
         "130 Multi x", "2 Punkte =", "260 Pkt.", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // def is shared by all cases, so it is emptied before the bands and the case's rules go
        // in. Otherwise a flag such as MultiPro would carry over into the next case.
        ContestRecLeeren(def);
        baender(5);
        TContestKopf k = mitZus();
        TContestKopfZus z{};
        f.setze(def, k, z);
        const TEingContStdCtrlRec r = zahlen(k, z);
        EXPECT_EQ(r.lMultitotal_s, QString::fromUtf8(f.multi));
        EXPECT_EQ(r.lpunktetotal_s, QString::fromUtf8(f.punkte));
        EXPECT_EQ(r.lpunktegesamt_s, QString::fromUtf8(f.gesamt));
        EXPECT_EQ(r.KeineMultis, f.keineMultis);
        EXPECT_EQ(r.KeinePunkte, def.MultiSindPunkte);
        EXPECT_EQ(r.KeineQSOs, def.MultiSindPunkte);
        // Only the per-band case hides the points total, since there the score is not the product
        // of the two totals shown.
        EXPECT_EQ(r.lpunktetotal_v, !def.MultiMalPunkteProBand);
        EXPECT_TRUE(r.lpunktegesamt_v);
    }
}

TEST_F(EingContZahlenTest, FunkertagPartyLeavesTheScoreToTheOrganiser)
{
    baender(2);
    def.MultiSet.set({eMultiDOK});
    def.cMultiName = "PLZ";
    def.nMultiMal = true;
    TContestKopf k = mitZus();
    // The rules match the postcode case of the table, which shows its score under type 'U'. It is
    // this type that hides the score and shows 0 in the band row although 6 multipliers are
    // stored.
    k.typ = '5';
    TContestKopfZus z{};
    z.datzusMulti[0] = 6;
    z.datzusPunkte[0] = 30;
    const TEingContStdCtrlRec r = zahlen(k, z);
    EXPECT_FALSE(r.lpunktegesamt_v);
    EXPECT_EQ(r.leMulti_s[0], QStringLiteral("    0"));
    EXPECT_EQ(r.lpunktetotal_s, QStringLiteral("30 Punkte"));
}

} // namespace
} // namespace melvok::shelltest
