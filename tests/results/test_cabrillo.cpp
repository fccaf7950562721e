// The Cabrillo file: a WAG log written through the export job and compared
// with the file written by hand, the public rules on every file, and the
// columns of single QSO lines.
#include "formate_fixture.h"
#include "pruefer.h"

#include "results/cabrillo.h"

namespace melvok::formatetest {
namespace {

// There are two ways to the output. wagLog() fills a whole log for the export job, which writes a
// real file; the other tests call cabrilloKopf or cabrilloZeile directly and look at single lines.
// All of them read the contest settings from rec and the log's head from kopf, so a test changes
// rec before it asks for the output.
class CabrilloTest : public FormateTest {
protected:
    // A WAG log from a portable station: a German call without exchange, a
    // foreign call with a slashed zero on 30 m in FT8, a phone QSO on 80 m.
    void wagLog()
    {
        rec.MultiSet.set({4});
        // The array is filled from index 1: 'b' goes to 1 and 'i' to 5. The band 'd' of the FT8
        // QSO is not among them.
        for (int i = 0; i < 5; ++i) // the counters stand on the list's first band
            rec.BandArray[i + 1] = char16_t(u"bcegi"[i]);
        rec.CabrilloName = "WAG";
        neuesLog('W',
                 [](TContestKopf& k) {
                     k.Call = "QA1QRP/P";
                     k.DOK = "B14";
                     k.ODX = ToDates::DMYtoDate(15, 5, 1990);
                     k.wagKopf1[0] = 3;
                     k.wagKopf2[0] = 5;
                 },
                 {qso(QStringLiteral("DL1AA"), tag(2024, 3, 12), uhrzeit(14, 5), 'e', QStringLiteral("CW"),
                      QStringLiteral("599001"), QStringLiteral("599"), 1),
                  ft8(), qso(QStringLiteral("QB2BB"), tag(2024, 3, 12), uhrzeit(14, 20), 'b', QStringLiteral("SSB"),
                             QStringLiteral("59 003"), QStringLiteral("59 017"), 1)});
    }

    static TestQSO ft8()
    {
        TestQSO q = qso(QString::fromUtf8("QAØXY"), tag(2024, 3, 12), uhrzeit(14, 10), 'd', QStringLiteral("FT8"),
                        QStringLiteral("599002"), QStringLiteral("599"), 3);
        // Without a stored frequency this band is written as 10100, as the frequency test at the
        // end shows.
        q.freq = 10.123;
        return q;
    }

    // The line of the only QSO of a log of contest typ.
    QString zeile(char typ, const TestQSO& q, const std::function<void(TContestKopf&)>& k = {}, int maxCall = 8)
    {
        // Creates a log with just this QSO and keeps its number, by which the database object
        // below opens it.
        const std::int32_t nr = neuesLog(typ, k, {q});
        TdbContest qso(eContestQSO, nr, eTreiberSQLite);
        // The line is built from the current record, so the object has to stand on the QSO first.
        EXPECT_TRUE(qso.Erste(1, eDBLimitCache));
        TErgebnisSummen s;
        // Sets the width of the other station's call column: with 8, DL5XY is followed by three
        // blanks of padding and one separator.
        s.MaxCall = maxCall;
        return cabrilloZeile(s, rec, *kopf, qso);
    }
};

TEST_F(CabrilloTest, WagLogMatchesTheFileWrittenByHand)
{
    wagLog();
    const QString datei = ordner + QStringLiteral("wag.cbr");
    lauf(eDruckContest_Cabrillo, datei);
    bool nurCrLf = false;
    const QStringList z = dateiZeilen(datei, &nurCrLf);
    EXPECT_TRUE(nurCrLf);
    vergleiche(z, erwartet(QStringLiteral("cabrillo/wag.cbr")));
    // Checked apart from the comparison, so that the hand-written file does not have to vouch for
    // the format rules by itself.
    pruefeCabrillo(z);
    // The suggested name uses the call without its "/P", as a slash cannot stand in a file name.
    EXPECT_EQ(anbieter.vorschlaege.value(0), QStringLiteral("QA1QRP.CBR"));
}

TEST_F(CabrilloTest, StationCategoryAndAddressFollowTheCallAndTheCountry)
{
    struct Fall { const char* call; const char* station; };
    // "/MM" does not end in "/M", so it is a case of its own with the same result.
    for (const Fall& f : {Fall{"QA1QRP/P", "PORTABLE"}, Fall{"QA1QRP/M", "MOBILE"}, Fall{"QA1QRP/MM", "MOBILE"},
                          Fall{"QA1QRP", "FIXED"}}) {
        const std::int32_t nr = neuesLog('K', [&](TContestKopf& k) { k.Call = f.call; }, {});
        SammelZeilen z;
        TErgebnisSummen s;
        TdbContest qso(eContestQSO, nr, eTreiberSQLite);
        cabrilloKopf(z, s, rec, *kopf, *kopfZus, qso);
        EXPECT_TRUE(z.zeilen.contains(QStringLiteral("CATEGORY-STATION: ") + QLatin1String(f.station))) << f.call;
        EXPECT_TRUE(z.zeilen.contains(QStringLiteral("ADDRESS: Germany")));
        // contains() on the list finds only whole lines. Joining them first finds the word with
        // whatever text follows it.
        EXPECT_FALSE(z.zeilen.join('|').contains(QStringLiteral("CLUB:")));
    }
}

TEST_F(CabrilloTest, ClaimedScoreCountsPointsWithoutMultiplierAsOneMultiplier)
{
    SammelZeilen z;
    TErgebnisSummen s;
    s.pktges = 12;
    s.multges = 0;
    const std::int32_t nr = neuesLog('K', {}, {});
    TdbContest qso(eContestQSO, nr, eTreiberSQLite);
    cabrilloKopf(z, s, rec, *kopf, *kopfZus, qso);
    EXPECT_TRUE(z.zeilen.contains(QStringLiteral("CLAIMED-SCORE: 12")));
    // From here on the contest has multipliers: 12 points times 3 give 36. With none worked yet
    // the factor is 1, so the claim stays 12 and does not drop to 0.
    rec.MultiSet.set({2});
    s.multges = 3;
    z.zeilen.clear();
    cabrilloKopf(z, s, rec, *kopf, *kopfZus, qso);
    EXPECT_TRUE(z.zeilen.contains(QStringLiteral("CLAIMED-SCORE: 36")));
    s.multges = 0;
    // The lines pile up in the collector. Without clearing it, the 12 of the first call would
    // satisfy the last check.
    z.zeilen.clear();
    cabrilloKopf(z, s, rec, *kopf, *kopfZus, qso);
    EXPECT_TRUE(z.zeilen.contains(QStringLiteral("CLAIMED-SCORE: 12")));
}

TEST_F(CabrilloTest, ThirdExchangePartGetsItsOwnColumn)
{
    rec.DrittRSTs = 4;
    rec.DrittRSTr = 4;
    // The sent text splits into the report, the number behind it and the part after the slash:
    // "59912/ABC" gives 599, 12 and ABC. A missing part becomes a dash, so the columns after it do
    // not move.
    struct Fall { const char* gesendet; const char* spalte; };
    for (const Fall& f : {Fall{"59912/ABC", "599 12  ABC"}, Fall{"599/ABC", "599 -    ABC"},
                          Fall{"59912", "599 12  -"}, Fall{"599", "599 -    -"}}) {
        TestQSO q = qso(QStringLiteral("DA1AA"), tag(2024, 3, 12), uhrzeit(9, 0), 'b');
        q.rsts = QString::fromUtf8(f.gesendet);
        const QString z = zeile('G', q);
        const QString erwartet = QLatin1String(f.spalte);
        // The sent exchange starts at 44: 30 characters for the tag, frequency, mode, date and
        // time, then 14 for the own call. Padding the expected text to 21 checks the blanks behind
        // it as well.
        EXPECT_EQ(z.mid(44, 21), erwartet.leftJustified(21)) << f.gesendet << " in " << z.toStdString();
    }
}

TEST_F(CabrilloTest, Arrl10NarrowsExchangesAndCall)
{
    rec.DrittRSTs = 4;
    rec.DrittRSTr = 4;
    TestQSO q = qso(QStringLiteral("DA1AA"), tag(2024, 3, 12), uhrzeit(9, 0), 'i');
    q.rsts = QStringLiteral("59912/ABC");
    q.rstr = QStringLiteral("59907/XYZ");
    const QString z = zeile('\x0F', q);
    // Only the report and the part after the slash remain; the numbers 12 and 07 are dropped. The
    // other call gets 14 places including the separator, although zeile() asks for a width of 8.
    EXPECT_EQ(z, QStringLiteral("QSO: 28000 CW 2024-03-12 0900 QA1QRP        599 ABC    DA1AA         599 XYZ   "));
}

TEST_F(CabrilloTest, WagExchangeWithoutNumberAndSlashedZero)
{
    TestQSO d = qso(QStringLiteral("DL5XY"), tag(2024, 3, 12), uhrzeit(9, 0), 'c');
    // Without a received number a German call gets NM and a foreign one 000. The slashed zero is
    // written as a plain 0.
    EXPECT_TRUE(zeile('W', d).endsWith(QStringLiteral("DL5XY    599 NM                    ")));
    TestQSO a = qso(QString::fromUtf8("ØN5XY"), tag(2024, 3, 12), uhrzeit(9, 0), 'c');
    EXPECT_TRUE(zeile('W', a).endsWith(QStringLiteral("0N5XY    599 000                   ")));
    TestQSO ohne = qso(QStringLiteral(""), 0, uhrzeit(9, 0), 'c');
    const QString z = zeile('K', ohne);
    // A date of 0 keeps its ten places: four blanks for the year, then a dash and two blanks for
    // each of the two separators and the fields behind them.
    EXPECT_TRUE(z.contains(QStringLiteral(" CW     -  -   0900 "))) << z.toStdString();
    EXPECT_TRUE(z.contains(QStringLiteral("QA1QRP        599  -                -        599  -                    "))) << z.toStdString();
}

TEST_F(CabrilloTest, ListenerLogPutsTheReceivedColumnBeforeTheSecondCall)
{
    rec.SWLMode = true;
    TestQSO q = qso(QStringLiteral("DA1AA"), tag(2024, 3, 12), uhrzeit(9, 0), 'e');
    q.rsts = QStringLiteral("599001");
    q.rstr = QStringLiteral("599123");
    q.call2 = QStringLiteral("DB2BB");
    const QString z = zeile('K', q);
    EXPECT_EQ(z, QStringLiteral("QSO: 14000 CW 2024-03-12 0900 DA1AA    599 123                    DB2BB     599 "
                                "001              "));
    SammelZeilen k;
    TErgebnisSummen s;
    TContestKopf gelesen{};
    // zeile() does not return the number of the log it created, so it is read back from the head.
    kopf->getRecKopf(gelesen);
    TdbContest qso(eContestQSO, gelesen.Nummer, eTreiberSQLite);
    cabrilloKopf(k, s, rec, *kopf, *kopfZus, qso);
    EXPECT_TRUE(k.zeilen.contains(QStringLiteral("CALLSIGN: QA-SWL-7")));
    EXPECT_TRUE(k.zeilen.contains(QStringLiteral("OPERATORS: QA-SWL-7")));
    EXPECT_TRUE(k.zeilen.contains(QStringLiteral("CATEGORY-TRANSMITTER: SWL")));

    // A listener who set no listener number is named by the log's call:
    // a file that names nobody is refused by the contest's robot.
    ToSetupEigDaten eig = *oSetups->getEigDaten();
    // Blanks instead of nothing, so the number has to be trimmed before it is tested.
    eig.SWLNr = QStringLiteral("  ");
    oSetups->setEigDaten(eig);
    const QString call = gelesen.Call.str().trimmed();
    // With an empty call the lines expected below would name nobody, and a nameless header would
    // pass.
    ASSERT_FALSE(call.isEmpty());
    SammelZeilen ohneNummer;
    cabrilloKopf(ohneNummer, s, rec, *kopf, *kopfZus, qso);
    EXPECT_TRUE(ohneNummer.zeilen.contains(QStringLiteral("CALLSIGN: ") + call)) << ohneNummer.zeilen.join(u'\n').toStdString();
    EXPECT_TRUE(ohneNummer.zeilen.contains(QStringLiteral("OPERATORS: ") + call));
}

TEST_F(CabrilloTest, ModesAndFrequenciesOfTheBandsOutsideTheTable)
{
    EXPECT_EQ(cabrilloMode(QStringLiteral("CW")), QStringLiteral("CW"));
    EXPECT_EQ(cabrilloMode(QStringLiteral("USB")), QStringLiteral("PH"));
    EXPECT_EQ(cabrilloMode(QStringLiteral("FM")), QStringLiteral("FM"));
    EXPECT_EQ(cabrilloMode(QStringLiteral("RTTY")), QStringLiteral("RY"));
    EXPECT_EQ(cabrilloMode(QStringLiteral("PSK31")), QStringLiteral("DG"));
    // On these two bands the stored value does not show: 14.2 gives 14000, and 144.3 gives 144,
    // which is in MHz and not in kHz.
    EXPECT_EQ(cabrilloFrequenz('e', 14.2), QStringLiteral("14000"));
    EXPECT_EQ(cabrilloFrequenz('k', 144.3), QStringLiteral("144"));
    // Rounded to whole kHz: 5354.5 becomes 5355, just as 136.5 becomes 137 in the last line.
    EXPECT_EQ(cabrilloFrequenz('v', 5.3545), QStringLiteral("5355"));
    EXPECT_EQ(cabrilloFrequenz('d', 0), QStringLiteral("10100"));
    EXPECT_EQ(cabrilloFrequenz('f', 18.07), QStringLiteral("18070"));
    EXPECT_EQ(cabrilloFrequenz('h', 0), QStringLiteral("24890"));
    // A stored frequency outside the band is not believed.
    EXPECT_EQ(cabrilloFrequenz('h', 14.0), QStringLiteral("24890"));
    EXPECT_EQ(cabrilloFrequenz('w', 0), QStringLiteral("473"));
    EXPECT_EQ(cabrilloFrequenz('r', 0.1365), QStringLiteral("137"));
}

} // namespace
} // namespace melvok::formatetest
