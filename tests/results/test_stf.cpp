// The STF1 file: a Hessen log written through the export job and compared
// with the file written by hand, the field count of every QSO line, and the
// header and band rules.
#include "formate_fixture.h"
#include "pruefer.h"

#include "core/services/files/textdatei.h"
#include "results/stf.h"
#include "shell/eingcontctrl.h"

namespace melvok::formatetest {
namespace {

// Hand-built logs are turned into STF output in two ways: the Hessen test runs the whole export
// job and reads the file back, while the others call the header, band or QSO line function
// directly. The fixture's rec, kopf and kopfZus are the shared state. kopfZeilen passes on
// whatever they hold at that moment, so a test creates its log first and may still change rec
// before asking for the header.
class StfTest : public FormateTest {
protected:
    std::int32_t hessenLog()
    {
        rec.MultiSet.set({4});
        rec.BandArray[1] = u'b'; // the counters stand on the list's 80 m
        rec.Kategorien[1].s = "Einmann CW";
        const std::int32_t d = tag(2024, 3, 12);
        // The four QSOs cover the exchange forms: number with letters, letters alone, number
        // alone, and no exchange given.
        return neuesLog(
            'G',
            [](TContestKopf& k) {
                k.Name = "Hessencontest";
                k.Teilnahmeart = 1;
                k.NutzeZus = 255;
            },
            {qso(QStringLiteral("DA1AA"), d, uhrzeit(9, 0), 'b', QStringLiteral("CW"), QStringLiteral("59912/ABC"),
                 QStringLiteral("59907/XYZ")),
             qso(QStringLiteral("DA2BB"), d, uhrzeit(9, 5), 'b', QStringLiteral("CW"), QStringLiteral("599/ABC"),
                 QStringLiteral("599/DEF")),
             qso(QStringLiteral("DA3CC"), d, uhrzeit(9, 10), 'b', QStringLiteral("CW"), QStringLiteral("59912"),
                 QStringLiteral("59908")),
             qso(QStringLiteral("DA4DD"), d, uhrzeit(9, 15), 'b')},
            [](TContestKopfZus& z) {
                // These totals are set by hand, not summed from the QSOs: 4 has to stay equal to
                // the number of QSOs above, and a change here also affects the comparison with
                // hessen.stf.
                z.datzusQSO[0] = 4;
                z.datzusPunkte[0] = 8;
                z.datzusMulti[0] = 2;
                z.datzuscmulti1[0] = 2;
            });
    }
    QStringList kopfZeilen(const TErgebnisSummen& s)
    {
        // SammelZeilen keeps the header lines in memory, so the header rules can be checked
        // without running an export job.
        SammelZeilen z;
        stfKopf(z, s, QString(), rec, *kopf, *kopfZus);
        return z.zeilen;
    }
};

TEST_F(StfTest, HessenLogMatchesTheFileWrittenByHand)
{
    hessenLog();
    const QString datei = ordner + QStringLiteral("hessen.stf");
    lauf(eDruckContest_STF, datei);
    // Starts as false so that the check below passes only if dateiZeilen sets it.
    bool nurCrLf = false;
    const QStringList z = dateiZeilen(datei, &nurCrLf);
    EXPECT_TRUE(nurCrLf);
    vergleiche(z, erwartet(QStringLiteral("stf/hessen.stf")));
    pruefeSTF(z);
}

TEST_F(StfTest, ScoreAndMultiplierLinesFollowTheContest)
{
    neuesLog('P', {}, {});
    TErgebnisSummen s;
    s.pktges = 7;
    QStringList z = kopfZeilen(s);
    // Joining the lines makes this a substring search, which finds the keyword with whatever value
    // follows; contains on the list itself would match whole lines only.
    EXPECT_FALSE(z.join('|').contains(QStringLiteral("ClaimedScore")));
    EXPECT_FALSE(z.join('|').contains(QStringLiteral("ClaimedMult")));
    neuesLog('K', {}, {});
    rec.MultiSet.set({2});
    // pktges is still 7 from the first half. With no first multiplier the score is 7 x 1 = 7, and
    // the 3 set here shows up only in ClaimedMult2.
    s.zcmulti2ges = 3;
    z = kopfZeilen(s);
    // Points without a multiplier count one multiplier.
    EXPECT_TRUE(z.contains(QStringLiteral("ClaimedScore 7")));
    EXPECT_TRUE(z.contains(QStringLiteral("ClaimedMult  0")));
    EXPECT_TRUE(z.contains(QStringLiteral("ClaimedMult2 3")));
    EXPECT_FALSE(z.join('|').contains(QStringLiteral("ClaimedMult3")));
}

TEST_F(StfTest, StationDescriptionComesFromTheWorkingFolder)
{
    const std::int32_t nr = neuesLog('b', [](TContestKopf& k) { k.ODX = 2; }, {});
    QStringList z = kopfZeilen(TErgebnisSummen{});
    // Without the file the Equipment line is an empty line.
    EXPECT_EQ(z[z.indexOf(QStringLiteral("Specific     ")) + 1], QString());
    // The file name is built from the log number, hence nr is kept. The line break in the text
    // comes out as a single blank in the Equipment line.
    ASSERT_TRUE(eingContStationstextSchreiben(eingContStationsdatei(QStringLiteral("OQRP"), nr),
                                              QStringLiteral("TRX QRP\r\nAnt. Dipol")));
    z = kopfZeilen(TErgebnisSummen{});
    EXPECT_TRUE(z.contains(QString::fromUtf8("Equipment    Im OQRPC habe ich auf dem 80/40/20m-Band mit einem von mir "
                                             "selbstgebauten Bausatz teilgenommen.  TRX QRP Ant. Dipol")))
        << z.join('\n').toStdString();
}

TEST_F(StfTest, WagSoapboxAndBandColumn)
{
    // ODX carries a date here, whereas the test above stores a plain 2 in the same field.
    neuesLog('W', [](TContestKopf& k) { k.ODX = ToDates::DMYtoDate(15, 5, 1990); }, {});
    const QStringList z = kopfZeilen(TErgebnisSummen{});
    EXPECT_TRUE(z.contains(QStringLiteral("Soapbox      Lic.Date: 15.05.1990")));
    struct Fall { char band; const char* spalte; };
    // Every expected value is four characters wide, padded on the right; the blanks are part of
    // the comparison.
    for (const Fall& f : {Fall{'a', "160 "}, Fall{'b', "80  "}, Fall{'k', "2   "}, Fall{'y', "1.25"},
                          Fall{'l', "70  "}, Fall{'m', "23  "}, Fall{'n', "13  "}, Fall{'p', "5   "},
                          Fall{'s', "1.2 "}, Fall{'t', "0.6 "}, Fall{'r', "2190"}, Fall{'0', "al  "}})
        EXPECT_EQ(stfBand(f.band), QLatin1String(f.spalte)) << f.band;
}

TEST_F(StfTest, XmasLineHasItsMultiplierAndPointColumns)
{
    const std::int32_t nr = neuesLog('X', {}, {qso(QStringLiteral("DL1AA"), tag(2024, 12, 26), uhrzeit(8, 30), 'b',
                                                   QStringLiteral("CW"), QStringLiteral("599123"),
                                                   QStringLiteral("599017"), 4)});
    TdbContest q(eContestQSO, nr, eTreiberSQLite);
    // The cursor must stand on the QSO before stfZeile reads from it.
    ASSERT_TRUE(q.Erste(1, eDBLimitCache));
    const QString z = stfZeile(TErgebnisSummen{}, rec, *kopf, q);
    // The own call begins with Q: the sent number stays; the German call's
    // numeric exchange is dropped.
    EXPECT_EQ(z.toStdString(), "20241226 0830 80   CW     DL1AA    599 123               599  -                    "
                               " -         -        4  ");
    // Runs of blanks are skipped, so an empty column counts only because it prints a dash: this
    // line gives 12 fields, one fewer than the order string.
    EXPECT_EQ(z.split(' ', Qt::SkipEmptyParts).size(), stfQsoOrder('X', 0).split(' ', Qt::SkipEmptyParts).size() - 1);
}

} // namespace
} // namespace melvok::formatetest
