// ADIF: the export file of the fixture log against the file written by
// hand, every file and record through the independent ADIF reader, and the
// record's cases one by one (the protocol line of the log window uses the
// same record through its hook).
#include "adifpruefung.h"
#include "contestlog/ergebnishaken.h"
#include "results_fixture.h"

namespace melvok::resultstest {
namespace {

using AdifTest = ResultsTest;

TEST_F(AdifTest, FixtureLogExportsAsTheHandWrittenFile)
{
    ASSERT_NO_FATAL_FAILURE(fixtureLog());
    const QString pfad = zielDatei(QStringLiteral("fixture.adi"));
    skript({mrOk, mrYes}); // the notice, then "only RS(T)": yes
    job(eDruckContest_ADIF);

    const QByteArray geschrieben = lies(pfad);
    EXPECT_EQ(geschrieben, testDaten(QStringLiteral("fixture.adi")));
    const AdifDatei a = leseAdif(geschrieben);
    EXPECT_TRUE(a.fehler.isEmpty()) << a.fehler.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(a.saetze.size(), 4u);
    EXPECT_EQ(a.wert(1, QStringLiteral("NAME")), QString::fromLatin1("M\xFCller, Jr"));
    // The question was asked, the file proposed under the own call, and
    // the done message follows the written file.
    EXPECT_TRUE(gefragt(QStringLiteral("hpJaNeinFrage"), QStringLiteral("nur RS(T)")));
    ASSERT_FALSE(dialoge.anfragen.empty());
    EXPECT_EQ(dialoge.anfragen.back().startName, QStringLiteral("QA1QRP_P.ADI"));
    EXPECT_TRUE(gefragt(QStringLiteral("hpHinweis"), QStringLiteral("Datei wurde erstellt: ") + pfad));
    EXPECT_EQ(oAlleRout->DateiName, pfad);
}

// Answered "no": the whole report fields, no exchange tags.
TEST_F(AdifTest, WholeFormKeepsTheExchangeInTheReport)
{
    ASSERT_NO_FATAL_FAILURE(fixtureLog());
    const QString pfad = zielDatei(QStringLiteral("ganz.adi"));
    skript({mrOk, mrNo});
    job(eDruckContest_ADIF);
    const AdifDatei a = leseAdif(lies(pfad));
    EXPECT_TRUE(a.fehler.isEmpty()) << a.fehler.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(a.saetze.size(), 4u);
    EXPECT_EQ(a.wert(0, QStringLiteral("RST_SENT")), QStringLiteral("599001"));
    EXPECT_EQ(a.wert(0, QStringLiteral("RST_RCVD")), QStringLiteral("599012"));
    for (std::size_t i = 0; i < a.saetze.size(); ++i) {
        EXPECT_FALSE(a.hat(i, QStringLiteral("STX")));
        EXPECT_FALSE(a.hat(i, QStringLiteral("SRX_STRING")));
    }
}

// The DTC (code 'A') and the Kulturerbe contest (19) ask nothing and take
// the split form; an empty log writes the header alone.
TEST_F(AdifTest, NoQuestionForCodeAAndAnEmptyLogIsTheHeader)
{
    ASSERT_NO_FATAL_FAILURE(legeLogAn('A'));
    ASSERT_NO_FATAL_FAILURE(neuesQSO({.call = "QA2ABC", .rsts = "599001", .rstr = "599L12", .pkt = 1}));
    const QString pfad = zielDatei(QStringLiteral("dtc.adi"));
    job(eDruckContest_ADIF);
    EXPECT_FALSE(gefragt(QStringLiteral("hpJaNeinFrage"), QStringLiteral("nur RS(T)")));
    const AdifDatei a = leseAdif(lies(pfad));
    ASSERT_EQ(a.saetze.size(), 1u);
    EXPECT_EQ(a.wert(0, QStringLiteral("STX")), QStringLiteral("001"));
    EXPECT_EQ(a.wert(0, QStringLiteral("LDK")), QStringLiteral("L12"));

    ASSERT_NO_FATAL_FAILURE(legeLogAn(19));
    const QString leer = zielDatei(QStringLiteral("leer.adi"));
    job(eDruckContest_ADIF);
    // The program's web site follows the program name only when the
    // setting "Webportal" names one.
    EXPECT_EQ(zeilen(lies(leer)),
              (QStringList{QStringLiteral("#ADIF-Export generated with Ostrel Melvok Test"),
                           QStringLiteral("<ADIF_VER:5>3.1.4"), QStringLiteral("<EOH>")}));
    ToSetupExtern e = *oSetups->getExtern();
    e.Web.Webportal = QStringLiteral("https://example.org/");
    oSetups->setExtern(e);
    job(eDruckContest_ADIF);
    e.Web.Webportal.clear();
    oSetups->setExtern(e);
    EXPECT_EQ(zeilen(lies(leer)),
              (QStringList{QStringLiteral("#ADIF-Export generated with Ostrel Melvok Test https://example.org"),
                           QStringLiteral("<ADIF_VER:5>3.1.4"), QStringLiteral("<EOH>")}));
}

// One record per case, through the hook the log window calls.
TEST_F(AdifTest, RecordCases)
{
    ASSERT_TRUE(adifZeile());
    struct Fall {
        const char* name;
        char typ;
        bool vollrst;
        TestQSO q;
        std::vector<std::pair<const char*, const char*>> hat; // tag, value
        std::vector<const char*> fehlt;
        int multi = eMultiDOK;
        bool swl = false;
    };
    const std::vector<Fall> faelle = {
        {"split exchange with text", 'U', true, {.call = "QA2ABC", .rsts = "599001/ABC", .rstr = "599ABC"},
         {{"STX", "001"}, {"STX_STRING", "001/ABC"}, {"SRX_STRING", "ABC"}}, {"SRX"}},
        {"a number ADIF does not take", 'U', true, {.call = "QA2ABC", .rsts = "5991,5", .rstr = "599 12"},
         {{"STX_STRING", "1,5"}, {"SRX", "12"}}, {"STX", "SRX_STRING"}},
        {"whole form", 'U', false, {.call = "QA2ABC", .rsts = "599001", .rstr = "599012"},
         {{"RST_SENT", "599001"}, {"RST_RCVD", "599012"}}, {"STX", "SRX"}},
        {"Kulturerbe: no received exchange", 19, true, {.call = "QA2ABC", .rsts = "599001", .rstr = "599012"},
         {{"STX", "001"}}, {"SRX", "SRX_STRING"}},
        {"VHF log: no name and QTH, band from the header", '0', true,
         {.call = "QA2ABC", .band = ' ', .name = "Hans", .qth = "Bonn"}, {{"BAND", "2m"}}, {"NAME", "QTH"}},
        {"QSL characters", 'U', true, {.call = "QA2ABC", .qsls = 'j', .qslr = 'V'}, {{"QSL_SENT", "Y"}},
         {"QSL_RCVD"}},
        {"QSL requested and received", 'U', true, {.call = "QA2ABC", .qsls = 'R', .qslr = 'J'},
         {{"QSL_SENT", "R"}, {"QSL_RCVD", "Y"}}, {}},
        {"no date, LSB", 'U', true, {.tag = 0, .call = "QA2ABC", .mode = "LSB"},
         {{"MODE", "SSB"}, {"SUBMODE", "LSB"}, {"TIME_ON", "1405"}}, {"QSO_DATE"}},
        {"packet radio", 'U', true, {.call = "QA2ABC", .mode = "PR"}, {{"MODE", "PKT"}}, {"SUBMODE"}},
        {"MFSK is FT4", 'U', true, {.call = "QA2ABC", .mode = "MFSK", .rsts = "-05001", .rstr = "-07002"},
         {{"MODE", "MFSK"}, {"SUBMODE", "FT4"}, {"TIME_OFF", "1405"}, {"RST_SENT", "-05001"}}, {"STX"}},
        {"area multiplier", 'U', true, {.call = "QA2ABC", .dok = "N12"}, {{"AREA", "N12"}}, {"DARC_DOK"},
         eMultiArea},
        {"district multiplier", 'U', true, {.call = "QA2ABC"}, {{"LDK", ""}}, {"DARC_DOK"}, eMultiLDK},
        {"listener log, split form", 'U', true,
         {.call = "QA2ABC", .rsts = "599001", .rstr = "579012", .call2 = "QA9ZZ"},
         {{"RST_SENT", "579"}, {"WKD", "QA9ZZ"}, {"RSTWKD", "599"}}, {"RST_RCVD", "STX"}, eMultiDOK, true},
        {"no call", 'U', true, {.call = ""}, {{"CALL", ""}, {"DARC_DOK", ""}}, {}},
        // A locator stored as typed with a length of none: the file's
        // locator is the part the log counts it as, the exchange text keeps
        // what was typed.
        {"a seventh character", 'U', true, {.call = "QA2ABC", .rstr = "59 R03/JN58TD1", .loc = "JN58TD1"},
         {{"GRIDSQUARE", "JN58TD"}, {"SRX_STRING", "R03/JN58TD1"}}, {}},
        {"a seventh character, whole form", 'U', false, {.call = "QA2ABC", .rstr = "59 R03/JO50JO5", .loc = "JO50JO5"},
         {{"GRIDSQUARE", "JO50JO"}, {"RST_RCVD", "59 R03/JO50JO5"}}, {"SRX_STRING"}},
        {"a fifth character", 'U', true, {.call = "QA2ABC", .rstr = "59 /JN58T", .loc = "JN58T"},
         {{"GRIDSQUARE", "JN58"}, {"SRX_STRING", "/JN58T"}}, {}},
        {"the extended square", 'U', true, {.call = "QA2ABC", .loc = "JN58TD12"}, {{"GRIDSQUARE", "JN58TD12"}}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_NO_FATAL_FAILURE(
            legeLogAn(f.typ, [](TContestKopf& k, TContestKopfZus&) {
                TdbContest::SetKopfBand(k, QStringLiteral("145 MHz"));
            }));
        ASSERT_NO_FATAL_FAILURE(neuesQSO(f.q));
        rec.MultiSet.set({f.multi});
        rec.SWLMode = f.swl;
        ASSERT_TRUE(qso->Erste(1, eDBLimitAll));
        const QString zeile = adifZeile()(f.vollrst, rec, *kopf, *qso);
        const AdifDatei a = leseAdif(toCp1252(zeile));
        EXPECT_TRUE(a.fehler.isEmpty()) << a.fehler.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(a.saetze.size(), 1u) << zeile.toStdString();
        for (const auto& [tag, wert] : f.hat) {
            EXPECT_TRUE(a.hat(0, QString::fromLatin1(tag))) << tag << " in " << zeile.toStdString();
            EXPECT_EQ(a.wert(0, QString::fromLatin1(tag)), QString::fromUtf8(wert)) << tag;
        }
        for (const char* tag : f.fehlt)
            EXPECT_FALSE(a.hat(0, QString::fromLatin1(tag))) << tag << " in " << zeile.toStdString();
        EXPECT_EQ(a.wert(0, QStringLiteral("STATION_CALLSIGN")), QStringLiteral("QA1QRP/P"));
    }
}

// The own locator of the settings as MY_GRIDSQUARE: a locator of ADIF's
// lengths as it stands (in capitals), one of another length as the part
// ADIF can say, nothing where no locator can be read.
TEST_F(AdifTest, OwnLocatorIsWrittenAsALocator)
{
    ASSERT_TRUE(adifZeile());
    ASSERT_NO_FATAL_FAILURE(legeLogAn('U'));
    ASSERT_NO_FATAL_FAILURE(neuesQSO({.call = "QA2ABC"}));
    ASSERT_TRUE(qso->Erste(1, eDBLimitAll));
    const std::pair<const char*, const char*> faelle[] = {
        {"jn58aa", "JN58AA"}, {"JN58", "JN58"}, {"JN58A", "JN58"}, {"JN5", "JN"}, {"X1", ""}, {"", ""}};
    for (const auto& [eigLoc, erwartet] : faelle) {
        SCOPED_TRACE(eigLoc);
        ToSetupEigDaten eig = *oSetups->getEigDaten();
        eig.EigLoc = QString::fromLatin1(eigLoc);
        oSetups->setEigDaten(eig);
        const AdifDatei a = leseAdif(toCp1252(adifZeile()(true, rec, *kopf, *qso)));
        EXPECT_TRUE(a.fehler.isEmpty()) << a.fehler.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(a.saetze.size(), 1u);
        EXPECT_TRUE(a.hat(0, QStringLiteral("MY_GRIDSQUARE")));
        EXPECT_EQ(a.wert(0, QStringLiteral("MY_GRIDSQUARE")), QString::fromLatin1(erwartet));
    }
}

// MY_GRIDSQUARE is the log's own locator, the one its header keeps (in
// capitals), whatever the station's locator is now (JN58AA); a header that
// keeps none (a log stored by an older version) writes the station's.
TEST_F(AdifTest, MyGridsquareIsTheLogsOwnLocator)
{
    ASSERT_TRUE(adifZeile());
    const std::pair<const char*, const char*> faelle[] = {{"JO50AA", "JO50AA"}, {"jn68", "JN68"}, {"", "JN58AA"}};
    for (const auto& [kopfLoc, erwartet] : faelle) {
        SCOPED_TRACE(kopfLoc);
        ASSERT_NO_FATAL_FAILURE(legeLogAn('U', [loc = kopfLoc](TContestKopf& k, TContestKopfZus&) { k.MLOC = loc; }));
        ASSERT_NO_FATAL_FAILURE(neuesQSO({.call = "QA2ABC", .rsts = "59U12/JO50"}));
        ASSERT_TRUE(qso->Erste(1, eDBLimitAll));
        const AdifDatei a = leseAdif(toCp1252(adifZeile()(true, rec, *kopf, *qso)));
        ASSERT_EQ(a.saetze.size(), 1u);
        EXPECT_EQ(a.wert(0, QStringLiteral("MY_GRIDSQUARE")), QString::fromLatin1(erwartet));
    }
}

// The protocol line keeps its prefix table open from one record to the
// next, and still writes the entity number the table holds at each line: a
// number changed between two lines (a prefix update) is the next line's.
TEST_F(AdifTest, ProtocolLineReadsTheEntityNumberAtEachLine)
{
    ASSERT_TRUE(adifZeile());
    ASSERT_NO_FATAL_FAILURE(legeLogAn('U'));
    ASSERT_NO_FATAL_FAILURE(neuesQSO({.call = "DL1ABC", .dxcc = "DL"}));
    ASSERT_TRUE(qso->Erste(1, eDBLimitAll));
    auto dxccDerZeile = [this] {
        const AdifDatei a = leseAdif(toCp1252(adifZeile()(true, rec, *kopf, *qso)));
        return a.saetze.size() == 1 ? a.wert(0, QStringLiteral("DXCC")) : QStringLiteral("no record");
    };
    EXPECT_EQ(dxccDerZeile(), QStringLiteral("230"));
    EXPECT_EQ(dxccDerZeile(), QStringLiteral("230"));
    {
        TdbPrefix p(ePrefix, eTreiberSQLite);
        ASSERT_TRUE(p.FindePrefixPrim(QStringLiteral("DL")));
        p.SetADIFNr(231);
        ASSERT_TRUE(p.Change(eDBChangeStd));
    }
    EXPECT_EQ(dxccDerZeile(), QStringLiteral("231"));
}

} // namespace
} // namespace melvok::resultstest
