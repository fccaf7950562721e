// The cover sheet: a WAEDC log as E-Log summary file against the file
// written by hand, the paper sheet as PDF read back, and the rules of the
// single lines.
#include "formate_fixture.h"

#include "contest/definitions/contestfkt.h"
#include "core/services/files/textdatei.h"
#include "pdfpruefung.h"
#include "results/deckblatt.h"
#include "shell/eingcontctrl.h"

namespace melvok::formatetest {
namespace {

class DeckblattTest : public FormateTest {
protected:
    // WAEDC with the supplement: 2 multipliers on the first band position,
    // 1 on the third.
    void waedcLog()
    {
        rec.Druckcaption = "WAEDC";
        rec.MultiSet.set({2});
        rec.BandArray[1] = u'b';
        rec.BandArray[2] = u'c';
        rec.BandArray[3] = u'e';
        rec.Kategorien[1].s = "Single-OP";
        neuesLog('\x03',
                 [](TContestKopf& k) {
                     k.Teilnahmeart = 1;
                     k.NutzeZus = 255;
                     // The log's own locator: its category sends none, so
                     // an empty one would name none.
                     k.MLOC = "JN58AA";
                 },
                 {},
                 [](TContestKopfZus& z) {
                     z.datzusQSO[0] = 5;
                     z.datzusPunkte[0] = 10;
                     z.datzusMulti[0] = 2;
                     z.datzusQSO[2] = 3;
                     z.datzusPunkte[2] = 6;
                     z.datzusMulti[2] = 1;
                 });
    }
};

TEST_F(DeckblattTest, WaedcSummaryFileMatchesTheFileWrittenByHand)
{
    waedcLog();
    const QString datei = ordner + QStringLiteral("waedc.sum");
    lauf(eDruckContest_ELogDeckblatt, datei);
    bool nurCrLf = false;
    const QStringList z = dateiZeilen(datei, &nurCrLf);
    EXPECT_TRUE(nurCrLf);
    vergleiche(z, erwartet(QStringLiteral("deckblatt/waedc.sum")));
}

TEST_F(DeckblattTest, PaperSheetReadsBackFromThePdf)
{
    waedcLog();
    const QString pdf = ordner + QStringLiteral("deckblatt.pdf");
    lauf(eDruckContest_PapierDeckblatt, pdf);
    // pdftotext lays bold text out a little wider: blanks are compared as one.
    const QString text = testhilfe::pdfSeitenText(pdf, 1).simplified();
    ASSERT_FALSE(text.isEmpty());
    for (const char* s : {"WAEDC", "Name:       Erika Muster", "Teilnahmeart: Single-OP",
                          "Endergebnis:  16 Punkte x 10 Multi = 160 Punkte", "Unterschrift _______________",
                          "Die Angaben des Logs entsprechen der Wahrheit."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s).simplified())) << s << "\n" << text.toStdString();
}

TEST_F(DeckblattTest, FinalScoreRules)
{
    TContestKopf k{};
    TContestKopfZus zus{};
    TErgebnisSummen s;
    // Multipliers in the set, none worked, 12 points: one multiplier.
    rec.MultiSet.set({2});
    s.pktges = 12;
    EXPECT_EQ(deckblattEndergebnisText(s, rec, k, zus, nullptr),
              QStringLiteral("Endergebnis:  12 Punkte x 1 Multi = 12 Punkte"));
    EXPECT_EQ(s.multges, 1);
    // Multipliers not multiplied: points in tenths with a decimal comma.
    rec.nMultiMal = true;
    s.pktges = 1234;
    s.multges = 7;
    EXPECT_EQ(deckblattEndergebnisText(s, rec, k, zus, nullptr),
              QStringLiteral("Endergebnis:    123,4 Punkte (7 Multi) = 1234 Punkte"));
    k.typ = 'P';
    EXPECT_EQ(deckblattEndergebnisText(s, rec, k, zus, nullptr),
              QString::fromUtf8("Endergebnis:  1234 Punkte   7 Präfixe"));
    rec.nMultiMal = false;
    rec.MultiMalPunkteProBand = true;
    zus.datzusPunkte[0] = 10;
    zus.datzusMulti[0] = 3;
    zus.datzusPunkte[1] = 4;
    s.englisch = true;
    EXPECT_EQ(deckblattEndergebnisText(s, rec, k, zus, nullptr), QStringLiteral("Final Score:      34"));
    rec.MultiSet.clear();
    rec.MultiMalPunkteProBand = false;
    GlobSprache = 0;
    EXPECT_EQ(deckblattEndergebnisText(s, rec, k, zus, nullptr), QStringLiteral("Final Score:  1234  Points"));
}

TEST_F(DeckblattTest, ContestSpecificHeaderAndExtraLines)
{
    neuesLog('P', [](TContestKopf& k) { k.ODX = -1; }, {});
    SammelZeilen z;
    deckblattKopfWeitere(z, rec, *kopf);
    EXPECT_EQ(z.zeilen.value(0), QStringLiteral("Lebensalter: XX"));

    // The OQRP station file of log 12: "OQRP", the number in six places,
    // ".STN" in the working folder.
    EXPECT_EQ(deckblattStationsdatei('b', 12), ordner + QStringLiteral("OQRP    12.STN"));
    const std::int32_t nr = neuesLog('b', [](TContestKopf& k) { k.ODX = 3; }, {});
    SammelZeilen ohne;
    deckblattZusatz(ohne, rec, 0, 0, QString(), QString(), *kopf);
    EXPECT_EQ(ohne.zeilen, (QStringList{QStringLiteral("Im OQRPC habe ich auf dem 80/40/20m-Band"),
                                        QStringLiteral("mit einem individuellen Unikat teilgenommen."),
                                        QStringLiteral(" "), QStringLiteral(" ")}));
    ASSERT_TRUE(ersetzeTextDatei(deckblattStationsdatei('b', nr), {QStringLiteral("TRX QRP"), QStringLiteral("Dipol")}));
    SammelZeilen mit;
    deckblattZusatz(mit, rec, 0, 0, QString(), QString(), *kopf);
    EXPECT_EQ(mit.zeilen.mid(3), (QStringList{QStringLiteral(" "), QStringLiteral("Angaben zur Station:"),
                                              QStringLiteral("TRX QRP"), QStringLiteral("Dipol"), QStringLiteral(" ")}));
}

TEST_F(DeckblattTest, EnglishDeclarationBreaksLongLines)
{
    // The place holds at most 50 characters: the date always fits behind
    // it, the call then goes to a line of its own, and the signature too.
    ToSetupEigDaten eig = *oSetups->getEigDaten();
    eig.VOrt = "12345 Sankt Peter und Paul am Wald im Hochschwarzwald";
    oSetups->setEigDaten(eig);
    rec.Druckcaption = "Test Contest";
    neuesLog('K', {}, {});
    SammelZeilen datei;
    deckblattErklaerung(datei, true, rec, *kopf);
    const QString ort = QStringLiteral(" City:") + eig.VOrt.str() + QStringLiteral(" Date 12.03.2024");
    const int i = int(datei.zeilen.indexOf(ort));
    ASSERT_GE(i, 0) << datei.zeilen.join('\n').toStdString();
    EXPECT_EQ(datei.zeilen.mid(i + 1), (QStringList{QStringLiteral(" "), QStringLiteral(" Call QA1QRP").leftJustified(50),
                                                   QStringLiteral(" "), QStringLiteral(" "),
                                                   QStringLiteral("Printed with ORVALIS")}));
    // In a file the signature is left out; on paper it is the bold line.
    EXPECT_EQ(datei.fetteZeilen, QStringList{QStringLiteral(" Call QA1QRP").leftJustified(50)});
    SammelZeilen papier;
    papier.istPapier = true;
    deckblattErklaerung(papier, true, rec, *kopf);
    EXPECT_EQ(papier.fetteZeilen,
              QStringList{QStringLiteral(" Call QA1QRP").leftJustified(50) + QStringLiteral("Sign _______________")});

    // The German declaration with the same place: the call and the
    // signature share the next line.
    SammelZeilen deutsch;
    deutsch.istPapier = true;
    deckblattErklaerung(deutsch, false, rec, *kopf);
    EXPECT_TRUE(deutsch.zeilen.contains(QStringLiteral(" Call: QA1QRP").leftJustified(43)
                                        + QStringLiteral("Unterschrift _______________")))
        << deutsch.zeilen.join('\n').toStdString();
}

// The call line names the log's own locator, the one its header keeps (in
// capitals), whatever the station's locator is now (JN58AA); a header that
// keeps none (a log stored by an older version) names the station's.
TEST_F(DeckblattTest, TheCallLineNamesTheLogsOwnLocator)
{
    const std::pair<const char*, const char*> faelle[] = {{"JO50AA", "JO50AA"}, {"jn68", "JN68"}, {"", "JN58AA"}};
    for (const auto& [kopfLoc, erwartet] : faelle) {
        SCOPED_TRACE(kopfLoc);
        neuesLog('U', [loc = kopfLoc](TContestKopf& k) {
            k.DOK = "U12";
            k.MLOC = loc;
        }, {});
        SammelZeilen z;
        deckblattNummern(z, false, rec, *kopf);
        ASSERT_FALSE(z.zeilen.isEmpty());
        EXPECT_EQ(z.zeilen[0], QStringLiteral("Call: QA1QRP       DOK: U12          Loc: ")
                                   + QString::fromLatin1(erwartet).leftJustified(9));
    }
}

// The declaration signs by the kind of log, with the contest's own
// categories: in the Bayern-Ost-Contest category 4 is the operator's B 40 m,
// signed "Call:" with the call; its listener categories (B-SWL 40 m is 10)
// sign "SWL :" with the listener number, or the call where none is set. On
// paper, in the .SUM and in the .TXT file alike.
TEST_F(DeckblattTest, TheDeclarationSignsByTheKindOfLog)
{
    struct Fall {
        int kategorie;
        const char* swlNr;
        const char* unterschrift;
        const char* nicht; // the other kind's sign
    };
    const Fall faelle[] = {
        {4, "QA-SWL-7", "   Call: QA1QRP", "SWL :"},
        {10, "QA-SWL-7", "     SWL :QA-SWL-7", "Call:"},
        {10, "", "     SWL :QA1QRP", "Call:"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(testing::Message() << "category " << fall.kategorie << ", SWL number " << fall.swlNr);
        ToSetupEigDaten eig = *oSetups->getEigDaten();
        eig.SWLNr = QString::fromLatin1(fall.swlNr);
        oSetups->setEigDaten(eig);
        neuesLog('U', [&fall](TContestKopf& k) {
            k.Teilnahmeart = std::uint8_t(fall.kategorie);
            k.DOK = "U12";
        }, {});
        oContestFkt->InitContestRec(rec, *kopf, u'U', false, 1);
        const QString ort = QStringLiteral("Ort: 12345 Musterstadt     Datum: 12.03.2024");
        for (const char* endung : {"SUM", "TXT"}) {
            SCOPED_TRACE(endung);
            const QString datei = ordner + QStringLiteral("log.") + QLatin1String(endung);
            lauf(QLatin1String(endung) == QLatin1String("SUM") ? eDruckContest_ELogDeckblatt : eDruckContest_EGesamt,
                 datei);
            const QStringList z = dateiZeilen(datei);
            EXPECT_TRUE(z.contains(QStringLiteral("     ") + (ort + QLatin1String(fall.unterschrift)).leftJustified(43)))
                << z.join('\n').toStdString();
            EXPECT_FALSE(z.join('\n').contains(QLatin1String(fall.nicht))) << z.join('\n').toStdString();
        }
        const QString pdf = ordner + QStringLiteral("deckblatt.pdf");
        lauf(eDruckContest_PapierDeckblatt, pdf);
        const QString text = testhilfe::pdfSeitenText(pdf, 1).simplified();
        EXPECT_TRUE(text.contains(QString::fromLatin1(fall.unterschrift).simplified())) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String(fall.nicht))) << text.toStdString();
    }
}

// A log whose category sends no locator and whose header keeps none (a
// B 80 m log made without one) names none in its .SUM and ADIF files,
// whatever locator the station has since (another log's JO52).
TEST_F(DeckblattTest, AnHfLogWithoutALocatorNamesNone)
{
    ToSetupEigDaten eig = *oSetups->getEigDaten();
    eig.EigLoc = "JO52";
    oSetups->setEigDaten(eig);
    TestQSO q = qso(QStringLiteral("DL3CD"), tag(2025, 10, 18), uhrzeit(6, 10), 'b', QStringLiteral("SSB"),
                    QStringLiteral("59 U12"), QStringLiteral("59 B14"));
    q.dok = QStringLiteral("B14");
    neuesLog('U', [](TContestKopf& k) {
        k.Teilnahmeart = 3;
        k.DOK = "U12";
        k.NutzeZus = 255;
    }, {q});
    oContestFkt->InitContestRec(rec, *kopf, u'U', false, 1);
    const QString sum = ordner + QStringLiteral("log.SUM");
    lauf(eDruckContest_ELogDeckblatt, sum);
    const QStringList z = dateiZeilen(sum);
    ASSERT_FALSE(z.isEmpty());
    EXPECT_FALSE(z.join('\n').contains(QStringLiteral("Loc:"))) << z.join('\n').toStdString();
    const QString adi = ordner + QStringLiteral("log.ADI");
    lauf(eDruckContest_ADIF, adi);
    const QString adif = dateiZeilen(adi).join('\n');
    ASSERT_TRUE(adif.contains(QStringLiteral("DL3CD"))) << adif.toStdString();
    EXPECT_FALSE(adif.contains(QStringLiteral("JO52"))) << adif.toStdString();
}

TEST_F(DeckblattTest, HeaderCountersFillSevenBandPositionsOnly)
{
    for (int i = 1; i <= 8; ++i)
        rec.BandArray[i] = QStringLiteral("abcdefgh").at(i - 1).unicode();
    neuesLog('K', [](TContestKopf& k) {
        k.wagKopf1[0] = 4;
        k.wagKopf2[0] = 9;
        k.wagKopf1_7_1 = 2;
        k.wagKopf2_7 = 5;
    }, {});
    SammelZeilen z;
    TArrLongint255 leer{};
    for (int pos = 1; pos <= 9; ++pos)
        deckblattBandzeile(z, pos, rec, leer, leer, leer, *kopf, *kopfZus);
    ASSERT_EQ(z.zeilen.size(), 8);
    EXPECT_EQ(z.zeilen[0], QStringLiteral("          160 m         4        9  "));
    EXPECT_EQ(z.zeilen[6], QStringLiteral("          15 m          2        5  "));
    EXPECT_EQ(z.zeilen[7], QString(10, QLatin1Char(' ')));
}

} // namespace
} // namespace melvok::formatetest
