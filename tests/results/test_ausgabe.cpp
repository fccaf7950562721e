// The output engine: fields and lines per target, the proposed file name,
// cancelling, a file that cannot be made or written, and the page end on
// paper.
#include "pdfpruefung.h"
#include "results_fixture.h"

#include <csignal>
#include <sys/resource.h>

namespace melvok::resultstest {
namespace {

using AusgabeTest = ResultsTest;

TEST_F(AusgabeTest, FieldsAndLinesPerTarget)
{
    ASSERT_NO_FATAL_FAILURE(legeLogAn('U'));
    struct Fall {
        enumDruckContest job;
        const char* fs;      // FS(" abc ", 6)
        const char* zeile;   // StrOut("Abc") as written
    };
    const Fall faelle[] = {
        {eDruckContest_Cabrillo, " abc  ", "ABC"},
        {eDruckContest_STF, " abc  ", "ABC"},
        {eDruckContest_EListe, " abc  ", "     Abc"},
        {eDruckContest_ADIF, "abc", "Abc"},
        {eDruckContest_CSV, "abc", "Abc"},
        {eDruckContest_CSV_UKW, "abc", "Abc"},
        {eDruckContest_EDI, " abc  ", "Abc"},
    };
    // The written summary and export files open in the notes editor.
    ModalTreiber schliessen([](ThpForm& f) { f.done(mrCancel); });
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.job));
        zielDatei(QStringLiteral("feld.txt"));
        ASSERT_TRUE(oAlleRout->InitDrucker(f.job));
        ASSERT_TRUE(oAlleRout->InitDatei(f.job, *kopf, rec, 0));
        EXPECT_EQ(oAlleRout->FS(QStringLiteral(" abc "), 6), QString::fromLatin1(f.fs));
        oAlleRout->StrOut(QStringLiteral("Abc"));
        oAlleRout->Entferne_Datei(rec);
        EXPECT_EQ(lies(oAlleRout->DateiName), QByteArray(f.zeile) + "\r\n");
    }
    // A longer text is cut to the width.
    EXPECT_EQ(oAlleRout->FS(QStringLiteral("ABCDEFGH"), 3), QStringLiteral("ABC"));
}

// The proposed name: the category's file part, with the own call in it
// taken whole; otherwise the own call in its file form and the part.
TEST_F(AusgabeTest, ProposedFileNames)
{
    struct Fall {
        const char* eigenerCall;
        const char* dateiTeil;
        int kategorie;
        enumDruckContest job;
        const char* vorschlag;
    };
    const Fall faelle[] = {
        {"QA1QRP", "QA1QRP-SO", 1, eDruckContest_Cabrillo, "QA1QRP-SO.CBR"},
        {"QA1QRP/P", "Klasse A:1.5/B,C", 1, eDruckContest_STF, "QA1QRP_P-Klasse A1-5_B_C.STF"},
        {"QA1QRP", "", 1, eDruckContest_EDI, "QA1QRP.EDI"},
        {"QA1QRP", "SO", 0, eDruckContest_CSV_UKW, "QA1QRP.CSV"},
        {"QA1QRP", "SO", 21, eDruckContest_EGesamt, "QA1QRP.TXT"},
        {"QA1QRP", "SO", 1, eDruckContest_ELogDeckblatt, "QA1QRP-SO.SUM"},
    };
    ModalTreiber schliessen([](ThpForm& f) { f.done(mrCancel); });
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.vorschlag);
        oSetups->GlobCall_ = f.eigenerCall;
        rec.Kategorien[1].sdatei = f.dateiTeil;
        ASSERT_NO_FATAL_FAILURE(
            legeLogAn('U', [&f](TContestKopf& k, TContestKopfZus&) { k.Teilnahmeart = std::uint8_t(f.kategorie); }));
        dialoge.dateiName = dir.filePath(QStringLiteral("x"));
        ASSERT_TRUE(oAlleRout->InitDrucker(f.job));
        ASSERT_TRUE(oAlleRout->InitDatei(f.job, *kopf, rec, 0));
        oAlleRout->Entferne_Datei(rec);
        EXPECT_EQ(dialoge.anfragen.back().startName, QString::fromLatin1(f.vorschlag));
    }
    // The notice before the dialog names the file in its plain form.
    EXPECT_TRUE(gefragt(QStringLiteral("hpHinweis"),
                        QStringLiteral("wohin die Datei gespeichert werden soll: Cabrillo - Datei QA1QRP.CBR")));
}

// Job 16 and the paper jobs open no file; a cancelled save dialog keeps
// the last file name and writes nothing.
TEST_F(AusgabeTest, NoFileAndCancel)
{
    ASSERT_NO_FATAL_FAILURE(legeLogAn('U'));
    ASSERT_TRUE(oAlleRout->InitDrucker(eDruckContest_EGesamtFunkertag));
    EXPECT_TRUE(oAlleRout->InitDatei(eDruckContest_EGesamtFunkertag, *kopf, rec, 0));
    EXPECT_FALSE(oAlleRout->dateiOffen());
    EXPECT_TRUE(dialoge.anfragen.empty());

    const QString erste = zielDatei(QStringLiteral("erste.csv"));
    job(eDruckContest_CSV);
    EXPECT_EQ(oAlleRout->DateiName, erste);
    dialoge.dateiName.reset();
    const std::size_t meldungen = antworten->anfragen.size();
    job(eDruckContest_CSV);
    EXPECT_EQ(oAlleRout->DateiName, erste);
    EXPECT_FALSE(oAlleRout->dateiOffen());
    for (std::size_t i = meldungen; i < antworten->anfragen.size(); ++i)
        EXPECT_FALSE(antworten->anfragen[i].text.contains(QStringLiteral("Datei wurde erstellt")));
}

// A file that cannot be made is reported; one that cannot be written all
// through is reported, never followed by the done message, and the file
// that stood there before stays as it was.
TEST_F(AusgabeTest, FilesThatCannotBeMadeOrWritten)
{
    ASSERT_NO_FATAL_FAILURE(fixtureLog());
    dialoge.dateiName = dir.filePath(QStringLiteral("fehlt/ordner/log.adi"));
    job(eDruckContest_ADIF);
    EXPECT_TRUE(gefragt(QStringLiteral("hpFehler"), QStringLiteral("Die Datei konnte nicht erstellt werden: ")));
    EXPECT_FALSE(gefragt(QStringLiteral("hpHinweis"), QStringLiteral("Datei wurde erstellt")));

    const QString pfad = zielDatei(QStringLiteral("voll.adi"));
    {
        QFile alt(pfad);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("ALT\r\n");
    }
    // A disk that takes no more than 200 bytes of a file.
    struct rlimit vorher {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &vorher), 0);
    const auto altesSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit eng = vorher;
    eng.rlim_cur = 200;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &eng), 0);
    skript({mrOk, mrYes});
    job(eDruckContest_ADIF);
    setrlimit(RLIMIT_FSIZE, &vorher);
    std::signal(SIGXFSZ, altesSignal);

    EXPECT_TRUE(gefragt(QStringLiteral("hpFehler"), QStringLiteral("Die Datei konnte nicht geschrieben werden: ") + pfad));
    EXPECT_FALSE(gefragt(QStringLiteral("hpHinweis"), QStringLiteral("Datei wurde erstellt")));
    EXPECT_EQ(lies(pfad), QByteArray("ALT\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("voll.adi*")}, QDir::Files | QDir::Hidden).size(), 1);
}

// On paper a page with fewer than two lines left starts a new page.
TEST_F(AusgabeTest, PageEndOnPaper)
{
    const QString pdf = dir.filePath(QStringLiteral("seiten.pdf"));
    oPrintSS->setAusgabeDatei(pdf);
    ASSERT_TRUE(oAlleRout->InitDrucker(eDruckContest_PapierListe));
    TAlleRout& ar = *oAlleRout;
    EXPECT_GT(ar.lineheight, 1);
    EXPECT_EQ(ar.linksrand, std::int32_t(ar.printerpixelsperinch * 1.4 / 2.54));
    EXPECT_EQ(ar.aktpixy, std::int32_t(ar.printerpixelsperinch / 2.54));
    const std::int32_t hoehe = oPrintSS->drucker->getPageHeight();
    ar.StrOut(QStringLiteral("Seite eins"));
    ar.aktpixy = hoehe - 2 * ar.lineheight; // exactly two lines left
    EXPECT_FALSE(ar.TestSeitenende());
    ar.aktpixy += 1;                        // less than two
    EXPECT_TRUE(ar.TestSeitenende());
    ar.SetTopXY();
    ar.StrOut(QStringLiteral("Seite zwei"));
    ar.Entferne_Drucker();
    ar.Entferne_Datei(rec);
    EXPECT_TRUE(testhilfe::pdfSeitenText(pdf, 1).contains(QStringLiteral("Seite eins")));
    EXPECT_TRUE(testhilfe::pdfSeitenText(pdf, 2).contains(QStringLiteral("Seite zwei")));
}

} // namespace
} // namespace melvok::resultstest
