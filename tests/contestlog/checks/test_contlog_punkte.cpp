// The score panel, the count of the current band and the final recount
// into the log header or its supplement.
#include "contlogfenster_fixture.h"
#include "../logsitzung_zugang.h"

#include "contest/rules/ansatzpunkte.h"
#include "ui/controls/hppanel.h"

namespace melvok::contestlogtest {

namespace {

// Checks how the log window turns its session's counters into the score panel, how it counts
// multipliers for one band, and what a final recount writes into the stored log. Two tests put
// figures straight into the session's counters after the window is open, so that ZeigePunktestand
// alone decides what is shown. The others store QSOs first and let the window derive the figures.
// Changes to rec come before neuerLog, and the first stored QSOs before oeffne. Results are read
// from the labels, from the session, or back from the SQLite tables through kopf and zus.
class ContLogPunkte : public ContLogFensterTest {
protected:
    void SetUp() override
    {
        ContLogFensterTest::SetUp();
        rec.MultiSet.include(2);
        rec.MultiSet.include(3);
        // With 0 the multipliers count per band, so OK worked on 80 m and on 40 m counts on both.
        // FinalRecountIntoTheHeader sets 1 instead.
        rec.MultiPro = 0;
    }
    TContestRec& aktRec() { return oModulContestFkt->AktContestRec; }
    // The session's arrays are indexed by the character code of the band, not by its place in the
    // band list: 'b' is index 98.
    void zaehler(char band, int qso, int multi, int punkte)
    {
        TLogSitzungTestZugang::arrQSO(fenster->sitzung())[int(band)] = qso;
        TLogSitzungTestZugang::arrMulties(fenster->sitzung())[int(band)] = multi;
        TLogSitzungTestZugang::arrPunkte(fenster->sitzung())[int(band)] = punkte;
    }
    // Opening the window already fills the counters from the log, so a test that sets its own
    // figures clears them after oeffne and before zaehler.
    void leereZaehler()
    {
        for (int i = 1; i <= 255; ++i)
            zaehler(char(i), 0, 0, 0);
    }
    QStringList sichtbareQSOZeilen() const
    {
        QStringList l;
        // isHidden asks for the row's own flag, so the result does not depend on whether the
        // window itself is on screen.
        for (QLabel* z : fenster->lQSOZeile)
            if (!z->isHidden())
                l << z->text();
        return l;
    }
    // Reads the header afresh through its own table object, so the checks see what was really
    // stored. If the log is not found the record stays value-initialised, and the checks for
    // non-zero figures fail.
    TContestKopf kopf() const
    {
        TdbContest k(eContestKopf, 0, eTreiberSQLite);
        TContestKopf r{};
        if (k.FindeNr(logNr))
            k.getRecKopf(r);
        return r;
    }
    TContestKopfZus zus() const
    {
        TdbContest z(eContestKopfZus, 0, eTreiberSQLite);
        TContestKopfZus r{};
        if (z.FindeNr(logNr))
            z.getRecKopfZus(r);
        return r;
    }
};

} // namespace

TEST_F(ContLogPunkte, RowsFollowTheBandList)
{
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    oeffne();
    leereZaehler();
    fenster->ZeigePunktestand();
    // The five bands of the list all have rows although no QSO is counted. A short list is shown
    // whole; the selection by QSOs below starts only with the long list.
    EXPECT_EQ(sichtbareQSOZeilen(), (QStringList{"80 m", "40 m", "20 m", "15 m", "10 m"}));
    EXPECT_TRUE(fenster->lQSOZeile[5]->isHidden());
    EXPECT_TRUE(fenster->lQSOZeile[6]->isHidden());

    // Twelve bands: the rows show the bands that have QSOs, in list order.
    for (int i = 0; i < 12; ++i)
        aktRec().BandArray[i + 1] = char16_t(u"abcdefghijkl"[i]);
    zaehler('b', 3, 1, 3);
    zaehler('e', 2, 1, 2);
    fenster->ZeigePunktestand();
    EXPECT_EQ(sichtbareQSOZeilen(), (QStringList{"80 m", "20 m"}));
    // The count is padded on the left to five characters: four blanks and the digit.
    EXPECT_EQ(fenster->leQSOZeile[0]->text(), QStringLiteral("    3"));
    EXPECT_EQ(fenster->leQSOZeile[1]->text(), QStringLiteral("    2"));

    // The row of the current band is yellow, the others silver.
    fenster->sitzung().setzeBandUndMode('e', fenster->aktMode());
    fenster->ZeigePunktestand();
    // TColor holds red in its lowest byte, so 0x00FFFF is red plus green, which is yellow. Row 1
    // is 20 m here because only 'b' and 'e' have QSOs.
    EXPECT_EQ(schriftfarbe(fenster->lQSOZeile[1]), TColor(0x00FFFF));
    EXPECT_EQ(schriftfarbe(fenster->lePunkteZeile[1]), TColor(0x00FFFF));
    EXPECT_EQ(schriftfarbe(fenster->lQSOZeile[0]), TColor(0xC0C0C0));
}

TEST_F(ContLogPunkte, TotalsAndClaimedScore)
{
    struct Fall {
        const char* name;
        char typ;
        bool multiSindPunkte;
        std::array<int, 5> multis;
        std::array<int, 5> punkte;
        const char* multi;
        const char* punkteText;
        const char* total;
    };
    // The claimed score is multipliers times points: (3 + 2) x (10 + 4) = 70. With no multiplier
    // the factor shown is 1, so 10 points stay 10. For code 3, five multipliers on each of five
    // bands give 65, so the band weights add up to 13. When multipliers are the points, the 20
    // replace the 7 counted points and the multiplier label is empty.
    const Fall faelle[] = {
        {"no multiplier yet", 'U', false, {0, 0, 0, 0, 0}, {10, 0, 0, 0, 0}, "1 Multi x", "10 Punkte =", "10 Pkt."},
        {"product", 'U', false, {3, 2, 0, 0, 0}, {10, 4, 0, 0, 0}, "5 Multi x", "14 Punkte =", "70 Pkt."},
        {"code 3 weighs the bands", '\x03', false, {5, 5, 5, 5, 5}, {1, 0, 0, 0, 0}, "65 Multi x", "1 Punkte =",
         "65 Pkt."},
        {"multipliers are the points", 'U', true, {20, 0, 0, 0, 0}, {7, 0, 0, 0, 0}, "", "20 Punkte =", "20 Pkt."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Assigned in every pass because rec is one member shared by all cases; the last case
        // needs true, the others false.
        rec.MultiSindPunkte = f.multiSindPunkte;
        ASSERT_NO_FATAL_FAILURE(neuerLog(f.typ));
        oeffne();
        leereZaehler();
        // BandArray starts at 1 while the case's arrays start at 0. One QSO per band gives the
        // total of 5 QSO even where a band has no points.
        for (int i = 0; i < 5; ++i)
            zaehler(char(rec.BandArray[i + 1]), 1, f.multis[size_t(i)], f.punkte[size_t(i)]);
        fenster->ZeigePunktestand();
        EXPECT_EQ(fenster->ltotalmulti->text(), QString::fromUtf8(f.multi));
        EXPECT_EQ(fenster->ltotalpunkte->text(), QString::fromUtf8(f.punkteText));
        EXPECT_EQ(fenster->ltotal->text(), QString::fromUtf8(f.total));
        EXPECT_EQ(fenster->ltotalqso->text(), QStringLiteral("5 QSO"));
        // Closes this pass's window before the next pass makes a new log and opens a window on it.
        fenster.reset();
    }
}

TEST_F(ContLogPunkte, PanelPictures)
{
    for (int groesse : {9, 12}) {
        // The font size is set before the window is made, so the panel is built with it.
        schrift(groesse);
        ASSERT_NO_FATAL_FAILURE(neuerLog());
        ASSERT_NO_FATAL_FAILURE(
            logQSO(QStringLiteral("OK2XYZ"), 'b', QStringLiteral("CW"), QStringLiteral("OK"), 3600, QString(), 2));
        ASSERT_NO_FATAL_FAILURE(
            logQSO(QStringLiteral("F5XYZ"), 'c', QStringLiteral("CW"), QStringLiteral("F"), 3700, QString(), 3));
        ASSERT_NO_FATAL_FAILURE(
            logQSO(QStringLiteral("W1XYZ"), 'b', QStringLiteral("SSB"), QStringLiteral("K"), 3800, QString(), 4));
        oeffne();
        // Two QSOs and two multipliers on 80 m, one of each on 40 m.
        EXPECT_EQ(fenster->sitzung().arrQSO()[int('b')], 2);
        EXPECT_EQ(fenster->sitzung().arrMulties()[int('b')], 2);
        EXPECT_EQ(fenster->sitzung().arrMulties()[int('c')], 1);
        // The total adds the bands up: OK and K on 80 m, F on 40 m, so 2 + 1 = 3.
        EXPECT_EQ(fenster->ltotalmulti->text(), QStringLiteral("3 Multi x"));
        // Lets pending layout and paint events run before the panel is grabbed.
        QApplication::processEvents();
        EXPECT_TRUE(fenster->panelauswertung->grab().save(bild(QStringLiteral("punktestand_%1.png").arg(groesse))));
        fenster.reset();
    }
}

TEST_F(ContLogPunkte, CountOfTheCurrentBand)
{
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("OK2XYZ"), 'c', QStringLiteral("CW"), QStringLiteral("OK"), 3600));
    ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("F5XYZ"), 'b', QStringLiteral("CW"), QStringLiteral("F"), 3700));
    ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("OK1XYZ"), 'b', QStringLiteral("CW"), QStringLiteral("OK"), 3800));
    oeffne();
    // The slots and the count below belong to the current band, so the test stops here if the
    // window opened on another one.
    ASSERT_EQ(fenster->aktBand(), 'b');
    EXPECT_EQ(multiSlots(2), (QStringList{"F:0", "OK:0"}));
    EXPECT_EQ(fenster->sitzung().wagMulti(), 2);
    EXPECT_EQ(fenster->sitzung().wagQSOBand(), 2);
    // OK is also worked on 80 m, yet it counts on 40 m as well because the count is per band.
    EXPECT_EQ(fenster->sitzung().arrMulties()[int('c')], 1);
    EXPECT_TRUE(fenster->sitzung().MultiesInitialisiert());
}

TEST_F(ContLogPunkte, EachCountListsOnlyTheValuesOfItsBand)
{
    // 80 m has two values, 40 m one: a count after a longer list leaves
    // none of its values behind in the slots after its own.
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("OK2XYZ"), 'c', QStringLiteral("CW"), QStringLiteral("OK"), 3600));
    ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("F5XYZ"), 'b', QStringLiteral("CW"), QStringLiteral("F"), 3700));
    ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("OK1XYZ"), 'b', QStringLiteral("CW"), QStringLiteral("OK"), 3800));
    oeffne();
    // The second 'c' is the telling step: after the two values of 80 m, a slot not emptied would
    // make the list read OK:0 twice. Band 'g' has no QSO, so its list must be empty and its count
    // 0.
    const struct {
        char band;
        QStringList liste;
        int multi;
    } faelle[] = {{'c', {"OK:0"}, 1}, {'b', {"F:0", "OK:0"}, 2}, {'c', {"OK:0"}, 1}, {'g', {}, 0}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.band);
        fenster->sitzung().setzeBandUndMode(f.band, fenster->aktMode());
        fenster->ZaehleAktMulties();
        EXPECT_EQ(multiSlots(2), f.liste);
        EXPECT_EQ(fenster->sitzung().wagMulti(), f.multi);
    }
}

TEST_F(ContLogPunkte, FinalRecountIntoTheHeader)
{
    // Counting once per contest: the header's word 6 holds the multipliers
    // of the whole contest; the QSOs stay per band.
    rec.MultiPro = 1;
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    ASSERT_NO_FATAL_FAILURE(
        logQSO(QStringLiteral("OK2XYZ"), 'b', QStringLiteral("CW"), QStringLiteral("OK"), 3600, QString(), 2));
    ASSERT_NO_FATAL_FAILURE(
        logQSO(QStringLiteral("OK1XYZ"), 'c', QStringLiteral("CW"), QStringLiteral("OK"), 3700, QString(), 2));
    ASSERT_NO_FATAL_FAILURE(
        logQSO(QStringLiteral("F5XYZ"), 'c', QStringLiteral("CW"), QStringLiteral("F"), 3800, QString(), 3));
    oeffne();
    // In a count over the whole contest the session keeps the figure at index 1 rather than under
    // a band code.
    EXPECT_EQ(fenster->sitzung().arrMulties()[1], 2);
    fenster->BerechneAlleMultiesUndAnzQSO();
    const TContestKopf k = kopf();
    EXPECT_EQ(k.wagKopf1[0], 1);
    EXPECT_EQ(k.wagKopf1[1], 2);
    // Index 5 is the sixth word. Counted per band, the figures would be 1 for 80 m and 2 for 40 m;
    // OK counts once over the contest, so this word holds 2 and the next one stays 0.
    EXPECT_EQ(k.wagKopf1[5], 2);
    EXPECT_EQ(k.wagKopf1[6], 0);
    // The points are compared with the session's own figures, so the test checks their way into
    // the header and not the scoring rules. The cast makes both sides signed.
    EXPECT_EQ(std::int32_t(k.wagKopf2[0]), fenster->sitzung().arrPunkte()[int('b')]);
    EXPECT_EQ(std::int32_t(k.wagKopf2[1]), fenster->sitzung().arrPunkte()[int('c')]);
}

TEST_F(ContLogPunkte, FinalRecountIntoTheSupplement)
{
    // A band code outside 'a'..'z' is skipped.
    rec.BandArray[3] = u'A';
    ASSERT_NO_FATAL_FAILURE(neuerLog('U', true));
    {
        // Stale figures everywhere in the supplement.
        TdbContest z(eContestKopfZus, 0, eTreiberSQLite);
        ASSERT_TRUE(z.FindeNr(logNr));
        TContestKopfZus alt{};
        // The stored record is read first, so that only the three arrays change and the record
        // keeps its other fields.
        z.getRecKopfZus(alt);
        for (int i = 0; i < 100; ++i) {
            alt.datzusQSO[i] = 99;
            alt.datzusMulti[i] = 99;
            alt.datzusPunkte[i] = 99;
        }
        z.setRec(alt);
        ASSERT_TRUE(z.Change(eDBChangeStd));
    }
    // Makes the log current again after its supplement was changed through a separate table
    // object.
    oModulContestFkt->SetAktContest(logNr, rec);
    ASSERT_NO_FATAL_FAILURE(
        logQSO(QStringLiteral("OK2XYZ"), 'b', QStringLiteral("CW"), QStringLiteral("OK"), 3600, QString(), 2));
    ASSERT_NO_FATAL_FAILURE(
        logQSO(QStringLiteral("F5XYZ"), 'c', QStringLiteral("CW"), QStringLiteral("F"), 3700, QString(), 3));
    ASSERT_NO_FATAL_FAILURE(
        logQSO(QStringLiteral("K1XYZ"), 'A', QStringLiteral("CW"), QStringLiteral("K"), 3800, QString(), 4));
    oeffne();
    fenster->BerechneAlleMultiesUndAnzQSO();
    const TContestKopfZus z = zus();
    EXPECT_EQ(z.datzusQSO[0], 1);
    EXPECT_EQ(z.datzusQSO[1], 1);
    EXPECT_EQ(z.datzusMulti[0], 1);
    EXPECT_EQ(z.datzusMulti[1], 1);
    EXPECT_EQ(z.datzusPunkte[0], fenster->sitzung().arrPunkte()[int('b')]);
    EXPECT_EQ(z.datzusPunkte[1], fenster->sitzung().arrPunkte()[int('c')]);
    // Index 2 is the place of 'A' in the band list. The K1XYZ QSO is stored on that band, yet the
    // figures are 0, and the stale 99 is gone as well.
    EXPECT_EQ(z.datzusQSO[2], 0);
    EXPECT_EQ(z.datzusMulti[2], 0);
    // The band list has five entries, so the places from 5 on belong to no band. They held 99
    // before, which shows that the recount clears them too.
    for (int i = 5; i < 100; ++i) {
        EXPECT_EQ(z.datzusQSO[i], 0) << i;
        EXPECT_EQ(z.datzusMulti[i], 0) << i;
        EXPECT_EQ(z.datzusPunkte[i], 0) << i;
    }
}

} // namespace melvok::contestlogtest
