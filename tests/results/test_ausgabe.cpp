// The output engine: fields and lines per target, the proposed file name,
// cancelling, a file that cannot be made or written, and the page end on
// paper.
#include "druckdialogfahrer.h"
#include "pdfpruefung.h"
#include "results/edi.h"
#include "results/memoeditor.h"
#include "results_fixture.h"
#include "core/services/files/textdatei.h"
#include "core/services/statistikentype.h"
#include "sqlitesperren.h"
#include "test_heim.h"
#include "volle_platte.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <cstring>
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
// taken whole; otherwise the own call in its file form and the part. The
// notice before the dialog names that file.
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
        // The notice before the dialog names the file the dialog proposes.
        ASSERT_FALSE(antworten->anfragen.empty());
        const TDialogAnfrage& hinweis = antworten->anfragen.back();
        EXPECT_EQ(hinweis.art, QStringLiteral("hpHinweis"));
        EXPECT_TRUE(hinweis.text.startsWith(QStringLiteral("Geben Sie im folgenden Dialog an, wohin die Datei "
                                                           "gespeichert werden soll: ")))
            << hinweis.text.toStdString();
        EXPECT_TRUE(hinweis.text.endsWith(QStringLiteral(" ") + QString::fromLatin1(f.vorschlag)))
            << hinweis.text.toStdString();
    }
}

// A listener log without an own call is named by the listener number (in
// its file form), as its Cabrillo file names the listener; with an own call
// the call stays.
TEST_F(AusgabeTest, AListenerLogsProposedFileNameTakesTheListenerNumber)
{
    struct Fall {
        const char* eigenerCall;
        enumDruckContest job;
        const char* vorschlag;
    };
    const Fall faelle[] = {
        {"", eDruckContest_Cabrillo, "DE-1234_A-Klasse A80-SWL.CBR"},
        {"", eDruckContest_ADIF, "DE-1234_A-Klasse A80-SWL.ADI"},
        {"QA1QRP", eDruckContest_Cabrillo, "QA1QRP-Klasse A80-SWL.CBR"},
    };
    ToSetupEigDaten eig = *oSetups->getEigDaten();
    eig.SWLNr = QStringLiteral("DE-1234/A");
    oSetups->setEigDaten(eig);
    rec.SWLMode = true;
    rec.Kategorien[7].sdatei = "Klasse A80-SWL";
    ModalTreiber schliessen([](ThpForm& f) { f.done(mrCancel); });
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.vorschlag);
        oSetups->GlobCall_ = f.eigenerCall;
        ASSERT_NO_FATAL_FAILURE(legeLogAn('U', [](TContestKopf& k, TContestKopfZus&) { k.Teilnahmeart = 7; }));
        dialoge.dateiName = dir.filePath(QStringLiteral("x"));
        ASSERT_TRUE(oAlleRout->InitDrucker(f.job));
        ASSERT_TRUE(oAlleRout->InitDatei(f.job, *kopf, rec, 0));
        oAlleRout->Entferne_Datei(rec);
        EXPECT_EQ(dialoge.anfragen.back().startName, QString::fromLatin1(f.vorschlag));
    }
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
// that stood there before stays as it was. The notes editor's save says
// its failure as the exports do, with the file system's reason.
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
    const std::vector<TDialogAnfrage> export_ = antworten->anfragen;
    // The notes editor's "als Datei speichern" of its note under another
    // name, a text the disk takes only in part.
    skript({});
    const QString eigene = dir.filePath(QStringLiteral("Testlog.TXT"));
    const QString notizPfad = zielDatei(QStringLiteral("notiz.txt"));
    for (const QString& p : {eigene, notizPfad}) {
        QFile alt(p);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("ALT\r\n");
    }
    const QStringList text(20, QStringLiteral("QSO mit DL1ABC auf 80 m"));
    TToolsMemoCtrl notizen(nullptr, QStringLiteral("Notizen"), nullptr, QString(), eigene, true, false, false,
                           QString(), nullptr, QString());
    notizen.SpeichereAlsDatei(text, QString());
    setrlimit(RLIMIT_FSIZE, &vorher);
    std::signal(SIGXFSZ, altesSignal);

    // Why, in the file system's own words, below the file's name and what
    // stays as it was: the same for the export and the notes editor's save.
    const QString grund = QStringLiteral("\r\n\r\n") + QString::fromLocal8Bit(std::strerror(EFBIG));
    const QString bleibt = QString::fromUtf8("Eine Datei, die dort schon stand, bleibt unverändert.");
    const auto fehler = [](const std::vector<TDialogAnfrage>& anfragen) {
        QStringList f;
        for (const TDialogAnfrage& a : anfragen)
            if (a.art == QStringLiteral("hpFehler"))
                f << a.text;
        return f;
    };
    EXPECT_EQ(fehler(export_).join(u'|').toStdString(),
              (QStringLiteral("Die Datei konnte nicht geschrieben werden: ") + pfad + QStringLiteral("\r\n") + bleibt
               + grund)
                  .toStdString());
    EXPECT_EQ(fehler(antworten->anfragen).join(u'|').toStdString(),
              (QStringLiteral("Die Datei konnte nicht geschrieben werden: ") + notizPfad + QStringLiteral("\r\n")
               + bleibt + QStringLiteral(" Der Text bleibt im Editor.") + grund)
                  .toStdString());
    for (const TDialogAnfrage& a : export_)
        EXPECT_FALSE(a.art == QStringLiteral("hpHinweis") && a.text.contains(QStringLiteral("Datei wurde erstellt")));
    EXPECT_EQ(lies(pfad), QByteArray("ALT\r\n"));
    EXPECT_EQ(lies(notizPfad), QByteArray("ALT\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("voll.adi*")}, QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("notiz.txt*")}, QDir::Files | QDir::Hidden).size(), 1);
    // The editor's own file is still its own: OK with room writes the text
    // there.
    EXPECT_TRUE(notizen.SpeichereDatei(text));
    EXPECT_EQ(zeilen(lies(eigene)), text);
}

// An export onto a disk that takes only part of it names the file system's
// reason, wherever the disk cuts it short: in the middle of one of the
// blocks Qt writes straight through, with a rest above or within Qt's own
// buffer, or at the very first byte. The file that stood there stays.
TEST_F(AusgabeTest, ExportOntoAFullDiskNamesTheReason)
{
    testsupport::VollePlatte platte(1024 * 1024);
    if (!platte.bereit())
        GTEST_SKIP() << platte.grund().toStdString();
    ASSERT_NO_FATAL_FAILURE(legeLogAn('U'));
    struct Fall {
        int zeilen;        // lines of 50 characters plus CR LF
        std::int64_t frei; // the room left on the disk
    };
    const Fall faelle[] = {
        {2000, 24 * 1024}, // the first block is cut short, its rest is larger than Qt's buffer
        {2000, 80 * 1024}, // the first block lands, the last is cut short
        {2000, 96 * 1024}, // the last block is cut short, its rest fits Qt's buffer
        {1000, 0},         // no room at all
    };
    const QString pfad = platte.pfad() + QStringLiteral("/voll.adi");
    const QString grund = QString::fromLocal8Bit(std::strerror(ENOSPC));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.zeilen << " lines, " << f.frei << " free");
        {
            QFile alt(pfad);
            ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
            ASSERT_EQ(alt.write("ALT\r\n"), 5);
        }
        ASSERT_TRUE(platte.fuelle(f.frei));
        skript({});
        dialoge.dateiName = pfad;
        ASSERT_TRUE(oAlleRout->InitDrucker(eDruckContest_ADIF));
        ASSERT_TRUE(oAlleRout->InitDatei(eDruckContest_ADIF, *kopf, rec, 0));
        for (int i = 0; i < f.zeilen; ++i)
            oAlleRout->StrOut(QString(50, QLatin1Char('q')));
        oAlleRout->Entferne_Datei(rec);
        QStringList fehler;
        for (const TDialogAnfrage& a : antworten->anfragen)
            if (a.art == QStringLiteral("hpFehler"))
                fehler << a.text;
        EXPECT_EQ(fehler.join(u'|').toStdString(), dateiNichtGeschriebenMeldung(pfad, grund).toStdString());
        ASSERT_TRUE(platte.leere());
        EXPECT_EQ(lies(pfad), QByteArray("ALT\r\n"));
        EXPECT_EQ(QDir(platte.pfad()).entryList(QDir::Files | QDir::Hidden), QStringList{"voll.adi"});
    }
}

// Reads of one table fail from its n-th row on, as a busy or broken
// database makes them fail: SQLite interrupts every statement that runs on
// the connection once that many rows of the table were read.
class LeseAbbruch {
public:
    LeseAbbruch(TdbContest& tabelle, int zeilen)
        : m_db(tabelle.getDB()->SqLiteTreiber->connection()->handle())
        , m_tabelle(tabelle.getDB()->SqLiteTreiber->TabelleName.toUtf8())
        , m_zeilen(zeilen)
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_ROW, &LeseAbbruch::zeile, this);
        sqlite3_progress_handler(m_db, 1, &LeseAbbruch::weiter, this);
    }
    ~LeseAbbruch()
    {
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
    }
    LeseAbbruch(const LeseAbbruch&) = delete;
    LeseAbbruch& operator=(const LeseAbbruch&) = delete;
    int gelesen = 0;

private:
    static int zeile(unsigned, void* ctx, void* st, void*)
    {
        auto* self = static_cast<LeseAbbruch*>(ctx);
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(st));
        if (sql && std::strstr(sql, self->m_tabelle.constData()))
            ++self->gelesen;
        return 0;
    }
    static int weiter(void* ctx)
    {
        auto* self = static_cast<LeseAbbruch*>(ctx);
        return self->gelesen >= self->m_zeilen ? 1 : 0;
    }
    sqlite3* m_db;
    QByteArray m_tabelle;
    int m_zeilen;
};

// A read of the log that fails on the way (at its first row, in the pass
// that measures the columns, in the walk that writes the lines) ends the
// job with one message, the job's own carrying the data layer's words: no
// done message, no half file, and the file that stood there before stays
// as it was.
TEST_F(AusgabeTest, AReadErrorOnTheWayDropsTheFile)
{
    legeLogAn('U');
    for (int i = 0; i < 130; ++i) {
        char call[12];
        std::snprintf(call, sizeof call, "QA%dX%03d", i % 9, i);
        neuesQSO({.stunde = i / 60, .minute = i % 60, .call = call, .band = i % 2 ? 'e' : 'c', .rsts = "599001",
                  .rstr = "599002", .dok = "A01", .multi = "A01", .dxcc = "DL", .pkt = 1});
    }
    installUhfTeilnehmerDialog([](TUhfTeilnehmerWerte&) { return true; });
    struct Fall {
        enumDruckContest job;
        int zeilen; // rows of the log read before every read fails
        const char* datei;
    };
    // At 0 not even the log's QSO table opens. The lists with column
    // widths and EDI read the log once; so does the E-Log total file, whose
    // QSO list is made from the cover sheet's walk (a failed read there
    // drops the file even though the list reads the log again itself).
    const Fall faelle[] = {
        {eDruckContest_ADIF, 0, "log.ADI"},         {eDruckContest_ADIF, 1, "log.ADI"},
        {eDruckContest_ADIF, 70, "log.ADI"},        {eDruckContest_Cabrillo, 70, "log.CBR"},
        {eDruckContest_EListe, 70, "log.ALL"},      {eDruckContest_CSV, 70, "log.CSV"},
        {eDruckContest_STF, 70, "log.STF"},         {eDruckContest_EDI, 70, "log.EDI"},
        {eDruckContest_EBandliste, 70, "log.BND"},  {eDruckContest_EGesamt, 70, "log.TXT"},
        {eDruckContest_EMultiListe, 70, "log.MUL"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.datei << " after " << f.zeilen);
        const QString pfad = zielDatei(QString::fromLatin1(f.datei));
        {
            QFile alt(pfad);
            ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
            alt.write("ALT\r\n");
        }
        skript({});
        int gelesen = 0;
        {
            LeseAbbruch abbruch(*qso, f.zeilen);
            job(f.job);
            gelesen = abbruch.gelesen;
        }
        EXPECT_GE(gelesen, f.zeilen);
        // One failure, one message: that the file was not written, with the
        // driver's words (the log's table could not be opened or read, in
        // which file) and SQLite's text as the detail line.
        std::vector<QString> fehler;
        for (const TDialogAnfrage& a : antworten->anfragen)
            if (a.art == QStringLiteral("hpFehler"))
                fehler.push_back(a.text);
        ASSERT_EQ(fehler.size(), 1u);
        EXPECT_TRUE(fehler.front().startsWith(QStringLiteral("Das Log konnte nicht vollst\u00e4ndig gelesen werden")))
            << fehler.front().toStdString();
        EXPECT_TRUE(gefragt(QStringLiteral("hpFehler"), QStringLiteral("Die Tabelle \"XVLK0001\" in der Datei")));
        EXPECT_TRUE(gefragt(QStringLiteral("hpFehler"), QStringLiteral("\r\n\r\nMeldung der Datenbank: interrupted")));
        EXPECT_TRUE(gefragt(QStringLiteral("hpFehler"),
                            QStringLiteral("Das Log konnte nicht vollst\u00e4ndig gelesen werden; die Datei wurde "
                                           "nicht geschrieben: ")));
        EXPECT_FALSE(gefragt(QStringLiteral("hpHinweis"), QStringLiteral("Datei wurde erstellt")));
        EXPECT_EQ(lies(pfad), QByteArray("ALT\r\n"));
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("log*")}, QDir::Files | QDir::Hidden),
                  QStringList{QString::fromLatin1(f.datei)});
        QFile::remove(pfad);
    }
    // With every read answered the list is written whole.
    skript({});
    const QString pfad = zielDatei(QStringLiteral("log.ALL"));
    job(eDruckContest_EListe);
    EXPECT_EQ(zeilen(lies(pfad)).filter(QRegularExpression(QStringLiteral(" QA\\dX\\d{3} "))).size(), 130);
    EXPECT_TRUE(gefragt(QStringLiteral("hpHinweis"), QStringLiteral("Datei wurde erstellt")));
    // The E-Log total file reads the log's 130 rows once: reads that fail
    // after 150 rows (short of a second walk) do not touch it.
    skript({});
    const QString gesamt = zielDatei(QStringLiteral("log.TXT"));
    {
        LeseAbbruch abbruch(*qso, 150);
        job(eDruckContest_EGesamt);
    }
    EXPECT_EQ(zeilen(lies(gesamt)).filter(QRegularExpression(QStringLiteral(" QA\\dX\\d{3} "))).size(), 130);
    EXPECT_TRUE(gefragt(QStringLiteral("hpHinweis"), QStringLiteral("Datei wurde erstellt")));
    installUhfTeilnehmerDialog({});
}

// Every file job of the set-up window's dispatch ends with the done message
// naming its file, the cover sheet and the band list too.
TEST_F(AusgabeTest, EveryFileJobEndsWithTheDoneMessage)
{
    ASSERT_NO_FATAL_FAILURE(fixtureLog());
    installUhfTeilnehmerDialog([](TUhfTeilnehmerWerte&) { return true; });
    const std::pair<enumDruckContest, const char*> faelle[] = {
        {eDruckContest_ELogDeckblatt, "log.SUM"}, {eDruckContest_EListe, "log.ALL"},
        {eDruckContest_STF, "log.STF"},           {eDruckContest_ADIF, "log.ADI"},
        {eDruckContest_Cabrillo, "log.CBR"},      {eDruckContest_EBandliste, "log.BND"},
        {eDruckContest_EGesamt, "log.TXT"},       {eDruckContest_CSV, "log.CSV"},
        {eDruckContest_EMultiListe, "log.MUL"},   {eDruckContest_EDI, "log.EDI"},
        {eDruckContest_CSV_UKW, "log.UKW.CSV"},
    };
    for (const auto& [j, datei] : faelle) {
        SCOPED_TRACE(datei);
        skript({});
        const QString pfad = zielDatei(QString::fromLatin1(datei));
        job(j);
        // One done message, the job's last word; it names the file (EDI
        // writes one file a band, named after the chosen one, and names
        // them all).
        int fertig = 0;
        for (const TDialogAnfrage& a : antworten->anfragen)
            fertig += a.text.contains(QStringLiteral("Datei wurde erstellt")) ? 1 : 0;
        EXPECT_EQ(fertig, 1);
        ASSERT_FALSE(antworten->anfragen.empty());
        const QString& text = antworten->anfragen.back().text;
        if (j == eDruckContest_EDI) {
            EXPECT_TRUE(text.startsWith(QStringLiteral("Datei wurde erstellt: ") + dir.filePath(QStringLiteral("log "))))
                << text.toStdString();
        } else {
            EXPECT_EQ(text, QStringLiteral("Datei wurde erstellt: ") + pfad);
            EXPECT_FALSE(lies(pfad).isEmpty());
        }
    }
    installUhfTeilnehmerDialog({});
}

// A generic VHF/UHF log (type '0') of category 'A' is written in English,
// with the program in German, under its own name.
TEST_F(AusgabeTest, VhfLogOfCategoryAIsWrittenInEnglishUnderItsName)
{
    ASSERT_NO_FATAL_FAILURE(legeLogAn('0', [](TContestKopf& k, TContestKopfZus&) { k.Kategorie = 'A'; }));
    const std::uint8_t sprache = GlobSprache;
    GlobSprache = 1;
    const QString pfad = zielDatei(QStringLiteral("ukw.SUM"));
    job(eDruckContest_ELogDeckblatt);
    GlobSprache = sprache;
    const QString text = fromCp1252(lies(pfad));
    EXPECT_TRUE(text.contains(QStringLiteral("UKW-Contest: Fixture"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Address:"))) << text.toStdString();
    EXPECT_EQ(rec.Druckcaption.str(), QStringLiteral("Testcontest"));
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

// The open log's database as the program holds it: its first bytes (read
// by another process: read here, the file would be opened and closed by
// this one, which frees its locks), the rows of every table, and SQLite's
// locks as another process sees them.
class LebendeDatenbank {
public:
    LebendeDatenbank()
        : pfad(oSQLiteDriverListe->connection(eTreiberTabUserContest)->path()), m_kopf(kopf()), m_zeilen(zeilen())
    {
    }
    const QString pfad;
    QByteArray kopf() const { return testsupport::ersteBytesImKind(pfad, 100); }
    QStringList zeilen() const
    {
        SqlDb* db = oSQLiteDriverListe->connection(eTreiberTabUserContest);
        QStringList z;
        QVector<SqlZeile> tabellen;
        if (!db || !db->rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"), {},
                             tabellen))
            return z;
        for (const SqlZeile& t : tabellen) {
            const QString name = t.value(0).toString();
            z << name + QLatin1Char('=')
                     + db->scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(name)).toString();
        }
        return z;
    }
    // Unchanged and still held since it was first seen.
    void pruefe(const char* wann) const
    {
        SCOPED_TRACE(wann);
        EXPECT_TRUE(m_kopf.startsWith("SQLite format 3"));
        EXPECT_EQ(kopf(), m_kopf);
        EXPECT_EQ(zeilen(), m_zeilen);
        const testsupport::TSqliteSperren s = testsupport::sqliteSperren(pfad);
        EXPECT_EQ(s.datenbank, 1);
        EXPECT_EQ(s.shm, 1);
    }

private:
    QByteArray m_kopf;
    QStringList m_zeilen;
};

QString datenbankMeldung(const QString& datei)
{
    return QStringLiteral("Die Datei \"%1\" ist eine Datenbank, die das Programm gerade benutzt. Sie kann hier nicht "
                          "gewählt werden.")
        .arg(datei);
}

// The cover sheet ("Papierlog - Deckblatt") printed to a file named as the
// open log's database. Qt's print dialog refuses it, typed into the output
// field or chosen with "...", and stays open for another name; confirmed
// by any other road (a print dialog that takes the printer's file as it
// is), the job does not start. Each time the operator reads why, and only
// that; the database keeps its first bytes, its QSOs and its locks.
TEST_F(AusgabeTest, CoverSheetPrintedOverTheLiveDatabaseIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(fixtureLog());
    const LebendeDatenbank db;
    ASSERT_TRUE(db.zeilen().join(QLatin1Char(' ')).contains(QStringLiteral("=4"))) << "the four QSOs";
    const auto nurDieMeldung = [&](const QString& datei) {
        ASSERT_EQ(antworten->anfragen.size(), 1u);
        EXPECT_EQ(antworten->anfragen[0].art, QStringLiteral("hpFehler"));
        EXPECT_EQ(antworten->anfragen[0].text, datenbankMeldung(datei));
    };
    {
        // Qt's own print dialog, over the test's own home folder.
        testsupport::TestHeim heim;
        ASSERT_TRUE(heim.isValid());
        installSysDialogAnbieter(nullptr);
        const auto zurueck = qScopeGuard([this] { installSysDialogAnbieter(&dialoge); });
        for (const bool mitWahl : {false, true}) {
            SCOPED_TRACE(mitWahl ? "chosen with the file chooser" : "typed into the output field");
            skript({});
            testsupport::TDruckDialogFahrer fahrer(db.pfad, mitWahl);
            job(eDruckContest_PapierDeckblatt);
            EXPECT_TRUE(fahrer.lauf.gedrueckt);
            EXPECT_TRUE(fahrer.lauf.bliebOffen) << "Print took the database";
            nurDieMeldung(db.pfad);
            db.pruefe("after the print dialog");
        }
    }
    skript({});
    oPrintSS->setAusgabeDatei(db.pfad);
    job(eDruckContest_PapierDeckblatt);
    EXPECT_EQ(dialoge.druckerLaeufe, 1);
    nurDieMeldung(db.pfad);
    db.pruefe("after the job");

    // Another file takes the cover sheet.
    skript({});
    const QString pdf = dir.filePath(QStringLiteral("deckblatt.pdf"));
    oPrintSS->setAusgabeDatei(pdf);
    job(eDruckContest_PapierDeckblatt);
    EXPECT_FALSE(gefragt(QStringLiteral("hpFehler"), QString()));
    EXPECT_FALSE(testhilfe::pdfSeitenText(pdf, 1).isEmpty());
}

// An export over the open log's database: named in the save dialog (a link
// "log.adi" to it, so the name keeps the export's extension) it is refused
// there; named to the output engine by any other road (the EDI export makes
// its files per band itself) it is refused where the file is made; the
// notes editor's save refuses it, and the text file writer writes no text
// over it for anybody. The operator reads why, only that, and the database
// keeps its first bytes, its QSOs and its locks.
TEST_F(AusgabeTest, ExportOverTheLiveDatabaseIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(fixtureLog());
    const LebendeDatenbank db;
    const QString adi = dir.filePath(QStringLiteral("log.adi"));
    ASSERT_TRUE(QFile::link(db.pfad, adi));
    const auto fehler = [&] {
        QStringList f;
        for (const TDialogAnfrage& a : antworten->anfragen)
            if (a.art == QStringLiteral("hpFehler"))
                f << a.text;
        return f;
    };

    skript({});
    dialoge.dateiName = adi;
    job(eDruckContest_ADIF);
    EXPECT_EQ(fehler(), QStringList{datenbankMeldung(adi)});
    EXPECT_FALSE(gefragt(QStringLiteral("hpHinweis"), QStringLiteral("Datei wurde erstellt")));
    db.pruefe("after the ADIF export");

    skript({});
    EXPECT_FALSE(oAlleRout->ediBandDateiOeffnen(db.pfad, true));
    EXPECT_FALSE(oAlleRout->dateiOffen());
    EXPECT_EQ(fehler(), QStringList{datenbankMeldung(db.pfad)});
    db.pruefe("after the EDI band file");

    skript({});
    TToolsMemoCtrl notizen(nullptr, QStringLiteral("Contest-Log"), nullptr, QString(), db.pfad, true, true, false,
                           QString(), nullptr, QString());
    EXPECT_FALSE(notizen.SpeichereDatei({QStringLiteral("QSO 1")}));
    EXPECT_EQ(fehler(), QStringList{datenbankMeldung(db.pfad)});
    db.pruefe("after the notes editor's save");

    skript({});
    EXPECT_FALSE(ersetzeTextDatei(adi, {QStringLiteral("QSO 1")}));
    EXPECT_TRUE(antworten->anfragen.empty());
    db.pruefe("after the text file writer");
}

} // namespace
} // namespace melvok::resultstest
