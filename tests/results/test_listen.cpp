// The QSO lists: CSV, E-Log and VHF CSV of the fixture log against the
// files written by hand, the band list and the multiplier check list, the
// closing totals, and the paper list read back from its PDF.
#include "pdfpruefung.h"
#include "results_fixture.h"

#include <QRegularExpression>

namespace melvok::resultstest {
namespace {

using ListenTest = ResultsTest;

TEST_F(ListenTest, CsvAndELogOfTheFixtureLogAreTheHandWrittenFiles)
{
    ASSERT_NO_FATAL_FAILURE(fixtureLog());
    const QString csv = zielDatei(QStringLiteral("fixture.csv"));
    job(eDruckContest_CSV);
    EXPECT_EQ(lies(csv), testDaten(QStringLiteral("fixture.csv")));
    EXPECT_TRUE(gefragt(QStringLiteral("hpHinweis"), QStringLiteral("Datei wurde erstellt: ") + csv));

    const QString elog = zielDatei(QStringLiteral("fixture.all"));
    job(eDruckContest_EListe);
    EXPECT_EQ(lies(elog), testDaten(QStringLiteral("fixture.all")));
    // The columns measured over the whole log: a 10-character call gives 12.
    EXPECT_EQ(oAlleRout->MaxCall, 12);
    EXPECT_EQ(oAlleRout->MaxRSTr, 11);
}

TEST_F(ListenTest, VhfCsvWithAndWithoutTheSwissCantons)
{
    for (const bool schweiz : {false, true}) {
        SCOPED_TRACE(schweiz);
        ASSERT_NO_FATAL_FAILURE(legeLogAn('0', [schweiz](TContestKopf& k, TContestKopfZus&) {
            k.ODXLoc = QStringLiteral("JN58AA");
            k.stdInsideDL_ukwExchangeTyp = schweiz ? 3 : 0;
        }));
        ASSERT_NO_FATAL_FAILURE(
            neuesQSO({.minute = 5, .call = "QA2ABC", .band = 'k', .mode = "SSB", .rsts = "59 001", .rstr = "59 12/",
                      .dok = "A01", .loc = "JO31AB", .km = 123}));
        ASSERT_NO_FATAL_FAILURE(
            neuesQSO({.minute = 20, .call = "QA3XYZ", .band = 'l', .mode = "CW", .rsts = "599002", .rstr = "599015",
                      .loc = "JO40XX", .km = 45}));
        const QString pfad = zielDatei(schweiz ? QStringLiteral("ukw_schweiz.csv") : QStringLiteral("ukw.csv"));
        job(eDruckContest_CSV_UKW);
        EXPECT_EQ(lies(pfad), testDaten(schweiz ? QStringLiteral("ukw_schweiz.csv") : QStringLiteral("ukw.csv")));
    }
}

// A locator contest's "Loc" column in the CSV file is the stored locator as
// the QSO list shows it, whole (seven characters too), whether or not the
// QSO brought the square as a new multiplier.
TEST_F(ListenTest, CsvLocColumnIsTheStoredLocatorWhole)
{
    rec.cmulti2name = "Loc";
    rec.MultiSet.set({eMultiDOK, eMultiLoc4});
    ASSERT_NO_FATAL_FAILURE(legeLogAn('U'));
    ASSERT_NO_FATAL_FAILURE(neuesQSO({.minute = 5, .call = "QA2ABC", .band = 'k', .mode = "SSB", .rsts = "59 001",
                                      .rstr = "59 A01/JN58SC3", .dok = "A01", .multi = "A01", .loc = "JN58SC3"}));
    ASSERT_NO_FATAL_FAILURE(neuesQSO({.minute = 9, .call = "QA3XYZ", .band = 'k', .mode = "CW", .rsts = "599002",
                                      .rstr = "599B22/JO31AB", .dok = "B22", .loc = "JO31AB"}));
    ASSERT_NO_FATAL_FAILURE(neuesQSO({.minute = 12, .call = "QA4X", .band = 'k', .mode = "CW", .rsts = "599003",
                                      .rstr = "599B22"}));
    const QString pfad = zielDatei(QStringLiteral("loc.csv"));
    job(eDruckContest_CSV);
    const QStringList z = zeilen(lies(pfad));
    ASSERT_EQ(z.size(), 4) << lies(pfad).toStdString();
    EXPECT_EQ(z.at(0).toStdString(), "DATE;UTC;CALL;BAND;MODE;SENT;RCVD;DOK;Loc;P");
    EXPECT_EQ(z.at(1).toStdString(), "12.03.2024;14:05;QA2ABC;2;SSB;59 001;59 A01/JN58SC3;A01;JN58SC3;0");
    EXPECT_EQ(z.at(2).toStdString(), "12.03.2024;14:09;QA3XYZ;2;CW;599 002;599 B22/JO31AB;;JO31AB;0");
    EXPECT_EQ(z.at(3).toStdString(), "12.03.2024;14:12;QA4X;2;CW;599 003;599 B22;;;0");
}

// A value holding the separator, a quote or a line end is quoted, so an
// imported name cannot shift the columns.
TEST_F(ListenTest, CsvValuesThatWouldShiftTheColumnsAreQuoted)
{
    const struct {
        const char* ein;
        const char* aus;
    } faelle[] = {{"Hans", "Hans"}, {"M\xC3\xBCller; Jr", "\"M\xC3\xBCller; Jr\""}, {"Der \"Alte\"", "\"Der \"\"Alte\"\"\""},
                  {"a\nb", "\"a\nb\""}, {"", ""}};
    for (const auto& f : faelle)
        EXPECT_EQ(TAlleRout::csvWert(QString::fromUtf8(f.ein)), QString::fromUtf8(f.aus)) << f.ein;

    ASSERT_NO_FATAL_FAILURE(legeLogAn('I'));
    ASSERT_NO_FATAL_FAILURE(
        neuesQSO({.call = "QA2ABC", .rsts = "599001", .rstr = "599002", .pkt = 2, .name = "Der \"Alte\"",
                  .qth = "Kiel"}));
    const QString pfad = zielDatei(QStringLiteral("nordsee.csv"));
    rec.cMultiName.clear();
    job(eDruckContest_CSV);
    const QStringList z = zeilen(lies(pfad));
    ASSERT_EQ(z.size(), 2);
    EXPECT_EQ(z.at(0), QStringLiteral("DATE;UTC;CALL;BAND;MODE;SENT;RCVD;P;Name/QTH"));
    EXPECT_EQ(z.at(1), QStringLiteral("12.03.2024;14:05;QA2ABC;20;CW;599 001;599 002;2;\"Der \"\"Alte\"\"/Kiel\""));
}

// The closing totals: right-aligned to the longest list line, without
// leading blanks when there is no list line.
TEST_F(ListenTest, ClosingTotals)
{
    struct Fall {
        const char* name;
        std::function<void(TContestRec&)> vertrag;
        char typ;
        int laengste;
        QStringList erwartet;
    };
    const std::vector<Fall> faelle = {
        {"two multiplier columns", [](TContestRec&) {}, 'U', 40,
         {" ", QString(15, QLatin1Char(' ')) + "(   12 +     3) x     150", " ",
          QString(26, QLatin1Char(' ')) + "   1500 Punkte"}},
        {"no QSO line", [](TContestRec&) {}, 'U', 0, {" ", "(   12 +     3) x     150", " ", "   1500 Punkte"}},
        {"no multipliers", [](TContestRec& r) { r.MultiSet.clear(); }, 'U', 0, {" ", "    150 Punkte"}},
        {"multipliers are points", [](TContestRec& r) { r.MultiSindPunkte = true; }, 'U', 0, {" ", "     10 Punkte"}},
        {"Funkertag", [](TContestRec& r) { r.nMultiMal = true; }, '5', 0,
         {" ", "    150 Punkte", "   10 PLZ-Bereiche"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_NO_FATAL_FAILURE(legeLogAn(f.typ, [](TContestKopf&, TContestKopfZus& z) {
            z.datzusPunkte[0] = 150;
            z.datzusMulti[0] = 10;
            z.datzuscmulti1[0] = 12;
            z.datzuscmulti2[0] = 3;
        }));
        TContestRec r = rec;
        f.vertrag(r);
        const QString pfad = zielDatei(QStringLiteral("ende.all"));
        ModalTreiber schliessen([](ThpForm& fenster) { fenster.done(mrCancel); });
        ASSERT_TRUE(oAlleRout->InitDrucker(eDruckContest_EListe));
        ASSERT_TRUE(oAlleRout->InitDatei(eDruckContest_EListe, *kopf, r, 0));
        oAlleRout->Deckblatt_ZaehleGesamt(r, *kopf, *kopfZus);
        oAlleRout->Liste_DruckeEnde_Papier_ELog(f.laengste, r, *kopf, *kopfZus);
        oAlleRout->Entferne_Datei(r);
        QStringList z = zeilen(lies(pfad));
        for (QString& s : z) {
            EXPECT_TRUE(s.startsWith(QStringLiteral("     ")));
            s.remove(0, 5);
        }
        EXPECT_EQ(z, f.erwartet);
    }
}

// An empty log: the header and the end block; the band list of three
// bands: three blocks, four blank lines between them, no end block.
TEST_F(ListenTest, EmptyLogAndThreeBandBandList)
{
    ASSERT_NO_FATAL_FAILURE(legeLogAn('U'));
    const QString leer = zielDatei(QStringLiteral("leer.all"));
    job(eDruckContest_EListe);
    QStringList z = zeilen(lies(leer));
    ASSERT_EQ(z.size(), 7);
    EXPECT_TRUE(z.at(0).contains(QStringLiteral("QSO-Liste")));
    EXPECT_EQ(z.at(3), QStringLiteral("      "));
    EXPECT_EQ(z.at(4), QStringLiteral("     ") + QStringLiteral(" x       0"));
    EXPECT_EQ(z.at(6), QStringLiteral("     ") + QStringLiteral("      0 Punkte"));

    ASSERT_NO_FATAL_FAILURE(fixtureLog());
    const QString band = zielDatei(QStringLiteral("fixture.bnd"));
    job(eDruckContest_EBandliste);
    z = zeilen(lies(band));
    QStringList titel;
    for (const QString& s : z)
        if (s.contains(QStringLiteral("Band-Log")))
            titel << s.trimmed().section(QStringLiteral("     CALL"), 0, 0);
    EXPECT_EQ(titel, (QStringList{"Testcontest  -  Band-Log 80 m", "Testcontest  -  Band-Log 40 m",
                                  "Testcontest  -  Band-Log 20 m"}));
    EXPECT_FALSE(fromCp1252(lies(band)).contains(QStringLiteral("Punkte")));
    const qsizetype zweiter = z.indexOf(QRegularExpression(QStringLiteral(".*Band-Log 40 m.*")));
    ASSERT_GT(zweiter, 4);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(z.at(zweiter - i), QStringLiteral("     "));
    // The 20 m block holds its two QSOs, numbered from 1.
    const qsizetype dritter = z.indexOf(QRegularExpression(QStringLiteral(".*Band-Log 20 m.*")));
    ASSERT_EQ(z.size(), dritter + 5);
    EXPECT_TRUE(z.at(dritter + 3).startsWith(QStringLiteral("         1 120324 1405 QA2ABC")));
    EXPECT_TRUE(z.at(dritter + 4).startsWith(QStringLiteral("         2 120324 1412 QA50Z")));
    // The band list, a file job like the others, ends with the done message.
    EXPECT_TRUE(gefragt(QStringLiteral("hpHinweis"), QStringLiteral("Datei wurde erstellt: ") + band));
}

// DOK groups before entity groups; QSOs without a band and entities that
// do not count stay off the list.
TEST_F(ListenTest, MultiplierCheckList)
{
    rec.MultiSet.set({eMultiDXCC, eMultiDOK, eMultiDXCCnurEU});
    ASSERT_NO_FATAL_FAILURE(legeLogAn('U'));
    ASSERT_NO_FATAL_FAILURE(
        neuesQSO({.minute = 1, .call = "QA2AA", .band = 'b', .dok = "A01", .dxcc = "ON", .cont = "EU"}));
    ASSERT_NO_FATAL_FAILURE(
        neuesQSO({.minute = 2, .call = "QA2BB", .band = 'e', .dok = "A01", .dxcc = "ON", .cont = "EU"}));
    ASSERT_NO_FATAL_FAILURE(
        neuesQSO({.minute = 3, .call = "QA2CC", .band = 'b', .dok = "A01", .dxcc = "ON", .cont = "EU"}));
    ASSERT_NO_FATAL_FAILURE(
        neuesQSO({.minute = 4, .call = "QA3DD", .band = ' ', .dok = "B02", .dxcc = "F", .cont = "EU"}));
    ASSERT_NO_FATAL_FAILURE(neuesQSO({.minute = 5, .call = "QA4EE", .band = 'c', .dxcc = "W", .cont = "NA"}));
    ASSERT_NO_FATAL_FAILURE(neuesQSO({.minute = 6, .call = "QA5FF", .band = 'c', .dxcc = "DL", .cont = "EU"}));
    const QString pfad = zielDatei(QStringLiteral("multi.mul"));
    job(eDruckContest_EMultiListe);
    const QStringList z = zeilen(lies(pfad));
    ASSERT_EQ(z.size(), 7);
    EXPECT_EQ(z.at(0).trimmed(), QStringLiteral("Testcontest Multiplier Check List   QA1QRP"));
    // Group 8 wide, then one cell of 13 per band of the contest.
    auto zeile = [](const char* gruppe, const char* b80, const char* b40, const char* b20) {
        return QStringLiteral("     ") + QString::fromLatin1(gruppe).leftJustified(8)
               + QString::fromLatin1(b80).leftJustified(13) + QString::fromLatin1(b40).leftJustified(13)
               + QString::fromLatin1(b20).leftJustified(13);
    };
    EXPECT_EQ(z.at(3), zeile("Multi", "80 m", "40 m", "20 m"));
    EXPECT_EQ(z.at(5), zeile("A01", "QA2AA", "", "QA2BB"));
    EXPECT_EQ(z.at(6), zeile("ON", "QA2AA", "", "QA2BB"));
    EXPECT_TRUE(gefragt(QStringLiteral("hpHinweis"), QStringLiteral("Datei wurde erstellt")));
}

// On paper: the list through the print dialog into a PDF, read back; a
// long list repeats its header on every page.
TEST_F(ListenTest, PaperListOnPdf)
{
    ASSERT_NO_FATAL_FAILURE(legeLogAn('U', [](TContestKopf&, TContestKopfZus& z) { z.datzusPunkte[0] = 120; }));
    for (int i = 0; i < 120; ++i)
        ASSERT_NO_FATAL_FAILURE(
            neuesQSO({.stunde = 10 + i / 60, .minute = i % 60, .call = "QA2ABC", .rsts = "599001", .rstr = "599002",
                      .pkt = 1}));
    const QString pdf = dir.filePath(QStringLiteral("liste.pdf"));
    oPrintSS->setAusgabeDatei(pdf);
    job(eDruckContest_PapierListe);
    EXPECT_EQ(dialoge.druckerLaeufe, 1);
    EXPECT_TRUE(dialoge.anfragen.empty()); // no file on paper
    // The text as the page shows it; pdftotext spaces the columns only
    // roughly, so blanks are compared as one.
    const QString s1 = testhilfe::pdfSeitenText(pdf, 1).simplified();
    const QString s2 = testhilfe::pdfSeitenText(pdf, 2).simplified();
    EXPECT_TRUE(s1.startsWith(QStringLiteral("Testcontest - QSO-Liste CALL: QA1QRP Page :1"))) << s1.toStdString();
    EXPECT_TRUE(s1.contains(QStringLiteral("Nr DATE UTC CALL BAND MODE SENT RCVD DOK P 1 120324 1000 QA2ABC 20 CW "
                                           "599 001 599 002 1")));
    EXPECT_TRUE(s2.startsWith(QStringLiteral("Testcontest - QSO-Liste CALL: QA1QRP Page :2"))) << s2.toStdString();
    EXPECT_TRUE(s2.contains(QStringLiteral("Nr DATE UTC CALL")));
    QString alles;
    for (int seite = 1; seite <= 4; ++seite)
        alles += testhilfe::pdfSeitenText(pdf, seite).simplified() + u' ';
    EXPECT_TRUE(alles.contains(QStringLiteral("120 120324 1159 QA2ABC")));
    EXPECT_TRUE(alles.contains(QStringLiteral("120 Punkte")));

    // A cancelled print dialog ends the job without a document.
    QFile::remove(pdf);
    dialoge.druckerBestaetigt = false;
    job(eDruckContest_PapierListe);
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
} // namespace melvok::resultstest
