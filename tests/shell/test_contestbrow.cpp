// The program start and the main window: the exit code when the data layer
// does not start, the layout rules as geometry, the keys and commands driven
// as an operator does, the close test, the list's own delete, and pictures.
#include "shell_fixture.h"
#include "schreibfehler_vfs.h"
#include "test_heim.h"
#include "volle_platte.h"

#include "formstest.h"
#include "shell/contestbrow.h"
#include "shell/contestbrowctrl.h"
#include "shell/eingcontform.h"
#include "shell/hilfe.h"
#include "shell/logplatz.h"
#include "core/dates/hpdates.h"
#include "core/text/cp1252.h"
#include "ui/browser/browdaten.h"
#include "ui/browser/hpbrow.h"
#include "ui/browser/hpbrowdbgrid.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/mausgrids.h"
#include "ui/controls/hppanel.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/menuebeenden.h"
#include "ui/forms/winskal.h"
#include "storage/sqlite/freierplatz.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include <grp.h>
#include <sqlite3.h>
#include <unistd.h>

namespace melvok::shelltest {
namespace {

struct GrosserDesktop : TWinskalQtUmgebung {
    int DesktopWidth() const override { return 1920; }
    int DesktopHeight() const override { return 1080; }
};

class BrowTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // No message window ever opens unasked: the notice of a first log
        // is answered where a test does not script its own answers.
        stumm = std::make_unique<SkriptAntworten>();
        // A desktop wide enough for the window's design size.
        delete oWinskal;
        oWinskal = new ToWinskal(std::make_shared<GrosserDesktop>());
        einPraefix();
        lay().FontSize = 9;
        installEinrichtungsLauf([this](char16_t, std::uint8_t w, bool ende, std::int64_t&, std::uint8_t&) {
            laeufe.push_back(int(w) + (ende ? 10 : 0));
            return false;
        });
        installContestLogFabrik([this](std::uint8_t) {
            ++logFenster;
            return std::unique_ptr<IContestLogStd>();
        });
    }
    std::unique_ptr<TContestBrow> fenster(int breite = 1205, int hoehe = 699)
    {
        auto f = std::make_unique<TContestBrow>(nullptr);
        f->setMinimumSize(0, 0);
        setzeClientGroesse(f.get(), breite, hoehe);
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        QApplication::processEvents();
        return f;
    }
    static void taste(TContestBrow& f, Qt::Key k)
    {
        f.activateWindow();
        f.setFocus();
        QTest::keyClick(&f, k);
    }
    // A few logs of the edition's type and one of another type.
    struct Logs {
        qint64 mai, juni, ohneDatum;
    };
    static Logs einigeLogs()
    {
        Logs l;
        l.juni = neuerKopf(QStringLiteral("Alpen-Cup"), 'U', ToDates::DMYtoDate(8, 6, 2024),
                           ToDates::DMYtoDate(9, 6, 2024));
        l.mai = neuerKopf(QStringLiteral("Bayern-Ost 2024"), 'U', ToDates::DMYtoDate(4, 5, 2024),
                          ToDates::DMYtoDate(5, 5, 2024));
        neuerKopf(QStringLiteral("WAG 2023"), 'W', ToDates::DMYtoDate(14, 10, 2023));
        l.ohneDatum = neuerKopf(QStringLiteral("Zugspitze"), 'U');
        return l;
    }
    static ThpMouseDBGrid* grid(TContestBrow& f) { return f.Brow->BrowDBGridCtrl->DBControl; }
    // The texts of one column of the rows the list shows, by its title.
    static QStringList spalte(TContestBrow& f, const QString& titel)
    {
        QStringList r;
        QAbstractItemModel* m = grid(f)->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == titel)
                for (int z = 0; z < m->rowCount(); ++z)
                    r << m->data(m->index(z, c)).toString();
        return r;
    }
    static QStringList titel(TContestBrow& f)
    {
        QStringList r;
        QAbstractItemModel* m = grid(f)->model();
        for (int c = 0; c < m->columnCount(); ++c)
            r << m->headerData(c, Qt::Horizontal).toString();
        return r;
    }
    // The name of the log the list stands on.
    static QString aktName(TContestBrow& f)
    {
        return f.Brow->GetDataSet()->fieldValue(QStringLiteral("Name")).toString();
    }
    // The set-up runs record the name of the log they were opened for.
    void setUpNamenMerken(bool starten)
    {
        installEinrichtungsLauf([this, starten](char16_t, std::uint8_t w, bool ende, std::int64_t& ref,
                                                std::uint8_t&) {
            laeufe.push_back(int(w) + (ende ? 10 : 0));
            TContestKopf k{};
            oModulContestFkt->aktdbContestKopf->getRecKopf(k);
            namen << k.Name.str();
            ref = oModulContestFkt->aktdbContestKopf->getWorkRefNr();
            return starten && !ende;
        });
    }
    // n bytes of a fixed pseudo-random run: no database's header or pages.
    static QByteArray muell(int n, std::uint32_t saat)
    {
        QByteArray b(n, '\0');
        for (char& c : b) {
            saat = saat * 1664525u + 1013904223u;
            c = char(saat >> 24);
        }
        return b;
    }
    // A start that ends before the main loop with exit code 1 and never
    // shows the main window.
    static void startEndetMitCodeEins()
    {
        bool schleife = false;
        EXPECT_EQ(ProgrammLauf([&](TContestBrow&) {
                      schleife = true;
                      return 0;
                  }),
                  1);
        EXPECT_FALSE(schleife);
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_EQ(dynamic_cast<TContestBrow*>(w), nullptr);
    }
    // A start that ends so at its check of the data folder, with one
    // message, whose text it gives (call under ASSERT_NO_FATAL_FAILURE).
    static void startEndetMitEinerMeldung(QString& text)
    {
        SkriptAntworten antworten;
        startEndetMitCodeEins();
        ASSERT_EQ(antworten.anfragen.size(), 1u);
        text = antworten.anfragen[0].text;
    }
    void TearDown() override
    {
        stumm.reset();
        ShellTest::TearDown();
    }
    std::unique_ptr<SkriptAntworten> stumm;
    std::vector<int> laeufe; // wie, plus 10 for the summary after the contest
    QStringList namen;       // the logs the set-up runs were opened for
    int logFenster = 0;
};

// The fixture with its folder on a small disk of its own (a tmpfs, where
// the test may mount one), so that a test can fill it. Its data layer
// starts on an empty prefix table, so the disk holds the room the start
// asks for the prefix data's first import.
class BrowVollePlatte : public testsupport::AufKleinerPlatte<BrowTest, 32 * 1024 * 1024> {};

// "Starten" on a full disk: the header cannot take what the definition
// derives, nor can the log's QSO table be made. That was one window for
// each failed table and then a set-up window that could store nothing; it
// is one message that says the log cannot be started and stays as it was,
// with the database's reason below, and no set-up window.
TEST_F(BrowVollePlatte, StartenOnAFullDiskSaysOnceThatTheLogCannotBeStarted)
{
    const qint64 ref = neuerKopf(QStringLiteral("Bayern-Ost 2024"));
    auto f = fenster();
    ASSERT_EQ(aktName(*f), QStringLiteral("Bayern-Ost 2024"));
    ASSERT_TRUE(platte->fuelle());

    SkriptAntworten antworten;
    QTest::mouseClick(f->btnAendernXv4, Qt::LeftButton);
    QStringList texte;
    for (const auto& a : antworten.anfragen)
        texte << a.art + QStringLiteral(": ") + a.text;
    ASSERT_EQ(texte.size(), 1) << texte.join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_TRUE(texte[0].startsWith(QString::fromUtf8("hpFehler: Das Log „Bayern-Ost 2024“ kann nicht gestartet "
                                                      "werden; es bleibt, wie es war.\n\nDie Tabelle \"")))
        << texte[0].toStdString();
    EXPECT_TRUE(texte[0].contains(QStringLiteral("disk is full"))) << texte[0].toStdString();
    EXPECT_TRUE(laeufe.empty()) << "a set-up window opened";
    EXPECT_EQ(logFenster, 0);

    // Room again: "Starten" opens the set-up of the log.
    ASSERT_TRUE(platte->leere());
    antworten.anfragen.clear();
    QTest::mouseClick(f->btnAendernXv4, Qt::LeftButton);
    EXPECT_TRUE(antworten.anfragen.empty()) << antworten.anfragen.front().text.toStdString();
    EXPECT_EQ(laeufe, std::vector<int>{1});
    EXPECT_EQ(f->Brow->GetDataSet()->fieldValue(QStringLiteral("Name")).toString(), QStringLiteral("Bayern-Ost 2024"));
    (void)ref;
}

// "Neu" on a disk without room for a log: the operator would type the
// whole header and lose it at "Contest starten". The disk is asked first:
// one message that no new log can be made, naming the folder, what is free
// and what a log needs, and no set-up window. The need is the rule's
// figure: exactly that much free lets "Neu" open the set-up window.
TEST_F(BrowVollePlatte, NeuWithoutRoomForALogSaysSoOnceAndOpensNoSetUpWindow)
{
    neuerKopf(QStringLiteral("Bayern-Ost 2024"));
    auto f = fenster();
    const QString ordner = QDir::toNativeSeparators(dir.path());
    struct Fall {
        const char* name;
        std::int64_t frei;
        const char* grund; // nullptr: the set-up window opens
    };
    const std::int64_t kb = 1024;
    const Fall faelle[] = {
        {"full", 0, "ist kein Platz mehr frei (0 KB); ein Log braucht mindestens 1024 KB."},
        {"a page short", kPlatzFuerEinLog - 4 * kb,
         "ist zu wenig Platz frei: 1020 KB, ein Log braucht mindestens 1024 KB."},
        {"just enough", kPlatzFuerEinLog, nullptr},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        laeufe.clear();
        ASSERT_TRUE(platte->leere());
        ASSERT_TRUE(platte->fuelle(fall.frei));
        ASSERT_EQ(platte->frei(), fall.frei);

        SkriptAntworten antworten;
        QTest::mouseClick(f->btnNeuxv4, Qt::LeftButton);
        QStringList texte;
        for (const auto& a : antworten.anfragen)
            texte << a.art + QStringLiteral(": ") + a.text;
        if (!fall.grund) {
            EXPECT_TRUE(texte.isEmpty()) << texte.join(QStringLiteral("\n---\n")).toStdString();
            EXPECT_EQ(laeufe, std::vector<int>{0});
            continue;
        }
        ASSERT_EQ(texte.size(), 1) << texte.join(QStringLiteral("\n---\n")).toStdString();
        EXPECT_EQ(texte[0], QString::fromUtf8("hpFehler: Ein neues Log kann nicht angelegt werden.\n\nAuf dem "
                                              "Datenträger des Datenordners \"%1\" %2\n\nSchaffen Sie Platz und "
                                              "versuchen Sie es noch einmal.")
                                .arg(ordner, QString::fromUtf8(fall.grund)));
        EXPECT_TRUE(laeufe.empty()) << "a set-up window opened";
        EXPECT_EQ(logFenster, 0);
    }
}

// The disk fills after the start's check (room then for the first
// start's prefix import), before the import: the import is not begun; one
// message says that the prefix data cannot be read in, with the room free
// and needed, none names another database, the start ends with exit code
// 1 and no journal of the prefix database stays once it is closed. The
// log stored before is kept.
TEST_F(BrowVollePlatte, PrefixImportWithoutRoomIsSaidOnceAndTheStartEnds)
{
    neuerKopf(QStringLiteral("Bleibt"));
    {
        TdbPrefix p(ePrefix);
        ASSERT_TRUE(p.LeereTabelle(false));
    }
    oSQLiteDriverListe->SchliesseConnections(false, false);
    const QString daten = ToSQLiteDriverListe::DateiVoll(eTreiberTabDaten);
    const auto start = oDBFkt->engineStart;
    oDBFkt->engineStart = [&] { return (!start || start()) && platte->fuelle(20 * 1024 * 1024); };
    SkriptAntworten antworten;
    startEndetMitCodeEins();
    oDBFkt->engineStart = start;
    QStringList texte;
    for (const auto& a : antworten.anfragen)
        texte << a.art + QStringLiteral(": ") + a.text;
    ASSERT_EQ(texte.size(), 1) << texte.join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_TRUE(texte[0].startsWith(
        QString::fromUtf8("hpFehler: Die Präfixdaten können nicht eingelesen werden: auf dem Datenträger des "
                          "Datenordners \"%1\" ist zu wenig Platz frei: ")
            .arg(QDir::toNativeSeparators(QDir::cleanPath(dir.path())))))
        << texte[0].toStdString();
    EXPECT_TRUE(texte[0].contains(QString::fromUtf8("das erste Einlesen der Präfixdaten braucht mindestens 28672 KB")))
        << texte[0].toStdString();
    EXPECT_FALSE(texte[0].contains(QStringLiteral(".db"))) << texte[0].toStdString();
    oSQLiteDriverListe->SchliesseConnections(false, false);
    EXPECT_FALSE(QFile::exists(daten + QStringLiteral("-wal")));
    EXPECT_FALSE(QFile::exists(daten + QStringLiteral("-shm")));
    setIsamPathPrefix(dir.path() + QLatin1Char('/'));
    TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
    EXPECT_TRUE(kopf.Erste(1, eDBLimit1)) << "the log stored before";
}

// The first start's prefix import whose commit the database answers with
// a failed write of its log (a fault put under SQLite, no disk of its
// own), while the start's checks and any look afterwards see room: a full
// disk's answer (another program filled the disk and gave its room back)
// is said once as the room the import needs, the start ends with exit code
// 1 and no journal of the undone import stays; any other answer is said
// once with its reason and the database file, never as a prefix file that
// is missing, and the start goes on.
TEST_F(BrowTest, PrefixImportWhoseCommitFailsIsSaidByWhatFailed)
{
    using Fehler = testsupport::SchreibFehlerVfs::Fehler;
    struct Fall {
        const char* name;
        Fehler fehler;
        int code;
    };
    const Fall faelle[] = {
        {"the disk is full", {SQLITE_FULL, ENOSPC}, 1},
        {"the device fails", {SQLITE_IOERR_WRITE, EIO}, 0},
    };
    setzePlatzAbfrage([](const QString&) { return std::int64_t(1) << 40; });
    const auto zurueck = qScopeGuard([] { setzePlatzAbfrage({}); });
    const QString daten = ToSQLiteDriverListe::DateiVoll(eTreiberTabDaten);
    const QString ordner = QDir::toNativeSeparators(QDir::cleanPath(dir.path()));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        {
            TdbPrefix p(ePrefix);
            ASSERT_TRUE(p.LeereTabelle(false));
        }
        oSQLiteDriverListe->SchliesseConnections(false, false);
        // The commit writes the import's rows, some MB, into the log: past
        // its first MiB the write fails.
        testsupport::SchreibFehlerVfs vfs([&](const std::string& datei, sqlite3_int64 ab, int) {
            const bool log = QString::fromStdString(datei).endsWith(QStringLiteral("/daten.db-wal"));
            return log && ab >= 1024 * 1024 ? f.fehler : Fehler{};
        });
        ASSERT_TRUE(vfs.bereit());
        SkriptAntworten antworten;
        bool schleife = false;
        EXPECT_EQ(ProgrammLauf([&](TContestBrow&) {
                      schleife = true;
                      return 0;
                  }),
                  f.code);
        EXPECT_EQ(schleife, f.code == 0);
        EXPECT_GT(vfs.abgelehnt(), 0) << "the commit wrote its log";
        QStringList texte;
        for (const auto& a : antworten.anfragen)
            if (a.art == QLatin1String("hpFehler"))
                texte << a.text;
        ASSERT_EQ(texte.size(), 1) << texte.join(QStringLiteral("\n---\n")).toStdString();
        const QString& text = texte[0];
        EXPECT_FALSE(text.contains(QStringLiteral("nicht gefunden"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Prefix-"))) << text.toStdString();
        if (f.code == 1) {
            EXPECT_EQ(text.toStdString(), QString::fromUtf8("Die Präfixdaten können nicht eingelesen werden: der Datenträger des "
                                              "Datenordners \"%1\" ist beim Einlesen voll gelaufen (jetzt sind "
                                              "1073741824 KB frei), das erste Einlesen der Präfixdaten braucht "
                                              "mindestens 28672 KB. Die Präfixtabellen bleiben leer.\r\n\r\nDas "
                                              "Programm wird beendet. Schaffen Sie Platz und starten Sie Melvok "
                                              "neu.\r\n\r\nMeldung der Datenbank: database or disk is full")
                                .arg(ordner)
                                .toStdString());
            EXPECT_LE(QFileInfo(daten + QStringLiteral("-wal")).size(), 0) << "the undone import's log is cut back";
        } else {
            EXPECT_TRUE(text.startsWith(QString::fromUtf8("Achtung: Die Präfixdaten konnten nicht eingelesen werden.")))
                << text.toStdString();
            EXPECT_TRUE(text.contains(QString::fromUtf8("Datei: \"%1\"").arg(QDir::toNativeSeparators(daten))))
                << text.toStdString();
            EXPECT_TRUE(text.endsWith(QString::fromUtf8("Import der Präfixdaten nicht gespeichert: disk I/O error")))
                << text.toStdString();
        }
        oSQLiteDriverListe->SchliesseConnections(false, false);
        for (const char* journal : {"-wal", "-journal"})
            EXPECT_FALSE(QFile::exists(daten + QLatin1String(journal))) << journal;
        setIsamPathPrefix(dir.path() + QLatin1Char('/'));
        TdbPrefix p(ePrefix);
        EXPECT_FALSE(p.Erste(1, eDBLimit1)) << "the prefix tables stay empty";
    }
}

TEST_F(BrowTest, DataLayerThatDoesNotStartEndsWithCodeOneBeforeAnyWindow)
{
    const auto start = oDBFkt->engineStart;
    oDBFkt->engineStart = [] { return false; };
    startEndetMitCodeEins();
    oDBFkt->engineStart = start;

    // Started: the main window runs, is the scaling reference, and ends.
    QString titel;
    EXPECT_EQ(ProgrammLauf([&](TContestBrow& f) {
                  EXPECT_EQ(hauptSkalForm(), &f);
                  EXPECT_EQ(ContestBrow, &f);
                  titel = f.windowTitle();
                  return 0;
              }),
              0);
    EXPECT_FALSE(titel.isEmpty());
    EXPECT_EQ(hauptSkalForm(), nullptr);
}

// A settings, logbook or contest database replaced by other bytes: one
// message that names the file and says why, exit code 1 before any window,
// and the file byte for byte as it was (no journal beside it either).
TEST_F(BrowTest, DatabaseThatIsNoDatabaseEndsTheStartWithOneMessage)
{
    const QByteArray fremd = muell(16384, 0x9E3779B9u);
    // A sound database passes, also with its journal open beside it, and so
    // does an empty file (the program makes its tables in it).
    neuerKopf(QStringLiteral("Bleibt"));
    const QString contest = ToSQLiteDriverListe::DateiVoll(eTreiberTabUserContest);
    ASSERT_TRUE(QFile::exists(contest + QStringLiteral("-wal")));
    EXPECT_EQ(ToSQLiteDriverListe::PruefeDatenbankDatei(contest), QString());
    {
        QFile leer(dir.path() + QStringLiteral("/leer.db"));
        ASSERT_TRUE(leer.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(ToSQLiteDriverListe::PruefeDatenbankDatei(dir.path() + QStringLiteral("/leer.db")), QString());

    for (const enumTreiberTabelleGruppe g :
         {eTreiberTabUserContest, eTreiberTabUserEinstellungen, eTreiberTabUserLogbuch}) {
        const QString datei = ToSQLiteDriverListe::DateiVoll(g);
        SCOPED_TRACE(datei.toStdString());
        ASSERT_FALSE(datei.isEmpty());
        oSQLiteDriverListe->SchliesseConnections(false, false);
        QFile::remove(datei);
        {
            QFile f(datei);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(fremd), fremd.size());
        }
        QString text;
        ASSERT_NO_FATAL_FAILURE(startEndetMitEinerMeldung(text));
        EXPECT_TRUE(text.contains(QString::fromUtf8("Die Datei \"%1\" ist keine gültige Datenbank")
                                      .arg(QDir::toNativeSeparators(datei))))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("kein Datenbankformat"))) << text.toStdString();
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll() == fremd) << "the file is left as it was";
        EXPECT_FALSE(QFile::exists(datei + QStringLiteral("-wal")));
        f.close();
        QFile::remove(datei);
        setIsamPathPrefix(dir.path() + QLatin1Char('/'));
    }
}

// Every file of a folder with its bytes: what a start that ends at its check
// must leave exactly as it was.
static std::map<QString, QByteArray> ordnerInhalt(const QString& ordner)
{
    std::map<QString, QByteArray> inhalt;
    for (const QFileInfo& fi : QDir(ordner).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile f(fi.absoluteFilePath());
        inhalt[fi.fileName()] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nicht lesbar)");
    }
    return inhalt;
}

// A contest database whose header is sound but some of whose pages were
// overwritten (a disk that lost blocks): the start reads every page before
// it opens anything, so it ends with one message that names the file, says
// it is damaged and what the operator can do, exit code 1 before any
// window, and the file byte for byte as it was (no journal beside it).
TEST_F(BrowTest, DamagedContestDatabaseEndsTheStartWithOneMessage)
{
    const qint64 ref = neuerKopf(QStringLiteral("Fieldday"));
    std::int32_t nr = 0;
    {
        TdbContest k(eContestKopf, 0, eTreiberSQLite);
        ASSERT_TRUE(k.FindByRef(ref));
        TContestKopf kopf{};
        k.getRecKopf(kopf);
        nr = kopf.Nummer;
        TdbContest qso(eContestQSOVar, nr, eTreiberSQLite);
        ASSERT_TRUE(qso.StartCache(true, true));
        for (int i = 0; i < 3000; ++i) {
            qso.Clear();
            qso.setclCALL(QStringLiteral("DL%1X%2").arg(i % 10).arg(i, 3, 36, QChar('A')).toUpper());
            qso.setcllfdNummer(i + 1);
            ASSERT_TRUE(qso.Add(eDBAddStd));
        }
        ASSERT_TRUE(qso.EndCache(true));
    }
    const QString datei = ToSQLiteDriverListe::DateiVoll(eTreiberTabUserContest);
    oSQLiteDriverListe->SchliesseConnections(false, false);
    ASSERT_FALSE(QFile::exists(datei + QStringLiteral("-wal")));
    EXPECT_EQ(ToSQLiteDriverListe::PruefeDatenbankDatei(datei), QString()) << "sound before the damage";
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_GT(f.size(), 81920 + 4096) << "pages beyond the damaged range";
        const QByteArray seiten = muell(81920 - 12288, 0x2545F491u);
        ASSERT_TRUE(f.seek(12288));
        ASSERT_EQ(f.write(seiten), seiten.size());
    }
    const auto vorher = ordnerInhalt(dir.path());

    QString text;
    ASSERT_NO_FATAL_FAILURE(startEndetMitEinerMeldung(text));
    EXPECT_TRUE(text.startsWith(
        QString::fromUtf8("Die Datei \"%1\" ist beschädigt").arg(QDir::toNativeSeparators(datei))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Datensicherung"))) << text.toStdString();
    // SQLite's own words only as the detail line at the end.
    const QStringList zeilen = text.split(QStringLiteral("\r\n"));
    EXPECT_TRUE(zeilen.last().startsWith(QStringLiteral("Meldung der Datenbank: usercontest.db: ")))
        << text.toStdString();
    EXPECT_TRUE(ordnerInhalt(dir.path()) == vorher) << "the file and its folder are left as they were";
    QFile::remove(datei);
    setIsamPathPrefix(dir.path() + QLatin1Char('/'));
}

// A data folder or database that cannot be written: one message that names
// it, exit code 1 before any window, and nothing written. Root writes
// whatever the permission bits say, so the check's own answer is scripted
// here; a run as another user also takes the folder's permission away.
TEST_F(BrowTest, ReadOnlyDataFolderOrFileEndsTheStartWithOneMessage)
{
    neuerKopf(QStringLiteral("Bleibt"));
    oSQLiteDriverListe->SchliesseConnections(false, false);
    const QString ordner = QDir::cleanPath(dir.path());
    const QString contest = ToSQLiteDriverListe::DateiVoll(eTreiberTabUserContest);
    ASSERT_TRUE(QFile::exists(contest));
    const auto vorher = ordnerInhalt(ordner);
    ASSERT_FALSE(vorher.empty());

    struct Fall {
        const char* name;
        QString gesperrt; // what the check answers as not writable
        QString erwartet; // the message's beginning
    };
    const Fall faelle[] = {
        {"data folder", ordner,
         QString::fromUtf8("Der Datenordner \"%1\" ist schreibgeschützt").arg(QDir::toNativeSeparators(ordner))},
        {"contest database", contest,
         QString::fromUtf8("Die Datei \"%1\" ist schreibgeschützt").arg(QDir::toNativeSeparators(contest))},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ToSQLiteDriverListe::setzeSchreibPruefung(
            [&f](const QString& pfad) { return QDir::cleanPath(pfad) != QDir::cleanPath(f.gesperrt); });
        SkriptAntworten antworten;
        bool schleife = false;
        const int code = ProgrammLauf([&](TContestBrow&) {
            schleife = true;
            return 0;
        });
        ToSQLiteDriverListe::setzeSchreibPruefung({});
        EXPECT_EQ(code, 1);
        EXPECT_FALSE(schleife);
        ASSERT_EQ(antworten.anfragen.size(), 1u);
        EXPECT_TRUE(antworten.anfragen[0].text.startsWith(f.erwartet)) << antworten.anfragen[0].text.toStdString();
        EXPECT_TRUE(ordnerInhalt(ordner) == vorher) << "nothing written";
        setIsamPathPrefix(dir.path() + QLatin1Char('/'));
    }

    // The system's own answer for a folder without write permission.
    if (::geteuid() != 0) {
        QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        SkriptAntworten antworten;
        EXPECT_EQ(ProgrammLauf([](TContestBrow&) { return 0; }), 1);
        QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        ASSERT_EQ(antworten.anfragen.size(), 1u);
        EXPECT_TRUE(antworten.anfragen[0].text.startsWith(faelle[0].erwartet));
        EXPECT_TRUE(ordnerInhalt(ordner) == vorher);
        setIsamPathPrefix(dir.path() + QLatin1Char('/'));
    }
}

// A disk with too little room for the databases' shared-memory files, or
// without a free file entry for their files (its blocks free), or with
// fewer than the start makes: the start says so once, naming the folder
// and what is free, ends with exit code 1 before any window and leaves the
// folder as it was. The free space is the test's answer here; a start of
// the program on a disk that is really full is tested with a mount
// (KopfloserStart).
TEST_F(BrowTest, FullDiskEndsTheStartWithOneMessageAndWritesNothing)
{
    neuerKopf(QStringLiteral("Bleibt"));
    oSQLiteDriverListe->SchliesseConnections(false, false);
    const QString ordner = QDir::cleanPath(dir.path());
    const auto vorher = ordnerInhalt(ordner);
    ASSERT_FALSE(vorher.empty());

    struct Fall {
        const char* name;
        std::int64_t frei, freieDateien; // -1: the system's answer
        QString text;                    // the message's first sentence
    };
    const QString bei = QString::fromUtf8("Auf dem Datenträger des Datenordners \"%1\" ")
                            .arg(QDir::toNativeSeparators(ordner));
    const Fall faelle[] = {
        {"too little room", 100 * 1024, -1,
         bei + QStringLiteral("ist zu wenig Platz frei: 100 KB, das Programm braucht mindestens 496 KB.")},
        {"no file entry free", -1, 0,
         bei + QString::fromUtf8("können keine neuen Dateien mehr angelegt werden (kein Dateieintrag mehr frei; "
                                 "das Programm legt bis zu 18 neue Dateien an).")},
        {"fewer file entries than the start makes", -1, 7,
         bei + QString::fromUtf8("können nicht genug neue Dateien angelegt werden (nur 7 Dateieinträge frei; das "
                                 "Programm legt bis zu 18 neue Dateien an).")},
    };
    const auto zurueck = qScopeGuard([] {
        setzePlatzAbfrage({});
        setzeDateienAbfrage({});
    });
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto antwort = [](std::int64_t wert) {
            return wert < 0 ? TPlatzAbfrage() : TPlatzAbfrage([wert](const QString&) { return wert; });
        };
        setzePlatzAbfrage(antwort(f.frei));
        setzeDateienAbfrage(antwort(f.freieDateien));
        SkriptAntworten antworten;
        startEndetMitCodeEins();
        ASSERT_EQ(antworten.anfragen.size(), 1u);
        EXPECT_TRUE(antworten.anfragen[0].text.startsWith(f.text + QStringLiteral("\r\n\r\n")))
            << antworten.anfragen[0].text.toStdString();
        EXPECT_TRUE(ordnerInhalt(ordner) == vorher) << "nothing written";
        setIsamPathPrefix(dir.path() + QLatin1Char('/'));
    }
}

// A first start (the prefix table empty) needs the room of the default
// prefix data's import beside opening the databases: a disk of 20 MB is
// refused at the check, in one message that names the sum and the import's
// share, and nothing is written. With the table filled, the same disk
// starts.
TEST_F(BrowTest, FirstStartAsksForTheRoomOfThePrefixImport)
{
    {
        TdbPrefix p(ePrefix);
        ASSERT_TRUE(p.LeereTabelle(false));
    }
    oSQLiteDriverListe->SchliesseConnections(false, false);
    const QString ordner = QDir::cleanPath(dir.path());
    const auto vorher = ordnerInhalt(ordner);
    setzePlatzAbfrage([](const QString&) { return std::int64_t(20 * 1024 * 1024); });
    const auto zurueck = qScopeGuard([] { setzePlatzAbfrage({}); });
    {
        SkriptAntworten antworten;
        startEndetMitCodeEins();
        ASSERT_EQ(antworten.anfragen.size(), 1u);
        EXPECT_TRUE(antworten.anfragen[0].text.startsWith(
            QString::fromUtf8("Auf dem Datenträger des Datenordners \"%1\" ist zu wenig Platz frei: 20480 KB, das "
                              "Programm braucht mindestens 29168 KB, davon 28672 KB für das erste Einlesen der "
                              "Präfixdaten.\r\n\r\n")
                .arg(QDir::toNativeSeparators(ordner))))
            << antworten.anfragen[0].text.toStdString();
        EXPECT_TRUE(ordnerInhalt(ordner) == vorher) << "nothing written";
    }
    setIsamPathPrefix(dir.path() + QLatin1Char('/'));
    einPraefix();
    SkriptAntworten antworten;
    EXPECT_EQ(ProgrammLauf([](TContestBrow&) { return 0; }), 0);
    for (const auto& a : antworten.anfragen)
        EXPECT_FALSE(a.text.contains(QStringLiteral("Platz"))) << a.text.toStdString();
}

// The disk fills after the start's check, while the main window opens its
// databases: the data layer says it once, what the window's parts would
// say of the same failure is held back, and the start ends with exit code
// 1 without showing the window, the folder as it was.
TEST_F(BrowTest, DiskFullWhileTheWindowOpensItsDatabasesEndsTheStartAlike)
{
    testsupport::VollePlatte platte(4 * 1024 * 1024);
    if (!platte.bereit())
        GTEST_SKIP() << platte.grund().toStdString();
    const QString ordner = platte.pfad() + QStringLiteral("/daten");
    ASSERT_TRUE(QDir().mkpath(ordner));
    neuerKopf(QStringLiteral("Bleibt"));
    oSQLiteDriverListe->SchliesseConnections(false, false);
    const QStringList datenbanken = QDir(dir.path()).entryList({QStringLiteral("*.db")}, QDir::Files);
    ASSERT_TRUE(datenbanken.contains(QStringLiteral("usercontest.db"))) << datenbanken.join(u' ').toStdString();
    for (const QString& name : datenbanken)
        ASSERT_TRUE(QFile::copy(dir.filePath(name), ordner + QLatin1Char('/') + name)) << name.toStdString();
    const auto zurueck = qScopeGuard([this] {
        oSQLiteDriverListe->SchliesseConnections(false, false);
        QDir::setCurrent(dir.path());
        setIsamPathPrefix(dir.path() + QLatin1Char('/'));
    });
    ASSERT_TRUE(QDir::setCurrent(ordner));
    setIsamPathPrefix(ordner + QLatin1Char('/'));
    const auto vorher = ordnerInhalt(ordner);

    // Full right after the data layer's start, before the window.
    const auto start = oDBFkt->engineStart;
    oDBFkt->engineStart = [&] { return (!start || start()) && platte.fuelle(); };
    SkriptAntworten antworten;
    bool schleife = false;
    const int code = ProgrammLauf([&](TContestBrow&) {
        schleife = true;
        return 0;
    });
    oDBFkt->engineStart = start;
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(schleife);
    QStringList texte;
    for (const auto& a : antworten.anfragen)
        texte << a.art + QStringLiteral(": ") + a.text;
    ASSERT_EQ(antworten.anfragen.size(), 1u) << texte.join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_TRUE(antworten.anfragen[0].text.contains(QStringLiteral("kein Platz mehr frei (0 KB)")))
        << antworten.anfragen[0].text.toStdString();
    oSQLiteDriverListe->SchliesseConnections(false, false);
    const auto nachher = ordnerInhalt(ordner);
    const auto liste = [](const std::map<QString, QByteArray>& m) {
        QStringList l;
        for (const auto& [name, inhalt] : m)
            l << QStringLiteral("%1 (%2)").arg(name).arg(inhalt.size());
        return l.join(QStringLiteral(", ")).toStdString();
    };
    EXPECT_TRUE(nachher == vorher) << "nothing left behind; before: " << liste(vorher) << "; after: " << liste(nachher);
}

// A data folder that cannot be made is said before the program's own
// dialogs exist, and the start ends with exit code 1. On a screen a window
// of the toolkit says it as well; on a platform without one (the tests'
// own) no window opens that nobody could close, and the error output says
// it.
TEST(DatenOrdner, FolderThatCannotBeMadeIsSaidAndTheStartEnds)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QFile datei(tmp.path() + QStringLiteral("/datei"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    const testsupport::VariableZurueck altDaten("MELVOK_DATA_DIR");
    qputenv("MELVOK_DATA_DIR", QFile::encodeName(tmp.path() + QStringLiteral("/datei/unter")));
    const QString start = QDir::currentPath();
    // Any window that opens is counted and closed, so none waits for ever.
    QStringList fenster;
    QTimer suche;
    QObject::connect(&suche, &QTimer::timeout, [&fenster] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            fenster << w->windowTitle();
            w->close();
        }
    });
    suche.start(20);
    // The error output into a file while the start runs.
    QFile aus(tmp.path() + QStringLiteral("/stderr.txt"));
    ASSERT_TRUE(aus.open(QIODevice::ReadWrite));
    std::fflush(stderr);
    const int altStderr = ::dup(2);
    ASSERT_GE(altStderr, 0);
    ASSERT_GE(::dup2(aus.handle(), 2), 0);
    const int code = MelvokStart();
    std::fflush(stderr);
    ::dup2(altStderr, 2);
    ::close(altStderr);
    suche.stop();
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(fenster.isEmpty()) << fenster.join(QLatin1Char('|')).toStdString();
    aus.seek(0);
    const QString text = QString::fromLocal8Bit(aus.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Der Datenordner \"%1\" kann nicht angelegt werden (%2).")
                                    .arg(QDir::toNativeSeparators(tmp.path() + QStringLiteral("/datei/unter")),
                                         QString::fromLocal8Bit(std::strerror(ENOTDIR)))))
        << text.toStdString();
    EXPECT_EQ(QDir::currentPath(), start);
}

// The program chooses its data folder itself and works there, never in the
// folder it was started from: MELVOK_DATA_DIR, else "Melvok" under the
// documents folder, made when missing.
TEST(DatenOrdner, ChosenByTheProgramAndMadeWhenMissing)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString start = QDir::currentPath();
    const testsupport::VariableZurueck altDaten("MELVOK_DATA_DIR");
    const QString heim = tmp.path() + QStringLiteral("/heim");
    const QString config = heim + QStringLiteral("/.config");
    const testsupport::HeimUnter heimUnter(heim);

    struct Fall {
        const char* name;
        QString datenDir;     // MELVOK_DATA_DIR, empty: unset
        QString userDirs;     // the desktop's user-dirs.dirs, empty: none
        QString erwartet;
    };
    const Fall faelle[] = {
        {"chosen by the variable", tmp.path() + QStringLiteral("/eigene/daten"), {},
         tmp.path() + QStringLiteral("/eigene/daten")},
        {"documents folder", {}, {}, heim + QStringLiteral("/Documents/Melvok")},
        {"documents folder the desktop names", {}, QStringLiteral("XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"),
         heim + QStringLiteral("/Dokumente/Melvok")},
        {"desktop names the home folder", {}, QStringLiteral("XDG_DOCUMENTS_DIR=\"$HOME/\"\n"),
         heim + QStringLiteral("/Documents/Melvok")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.datenDir.isEmpty())
            qunsetenv("MELVOK_DATA_DIR");
        else
            qputenv("MELVOK_DATA_DIR", QFile::encodeName(f.datenDir));
        QDir(config).removeRecursively();
        if (!f.userDirs.isEmpty()) {
            QDir().mkpath(config);
            QFile u(config + QStringLiteral("/user-dirs.dirs"));
            ASSERT_TRUE(u.open(QIODevice::WriteOnly));
            u.write(f.userDirs.toUtf8());
        }
        EXPECT_EQ(MelvokDatenOrdner(), f.erwartet);
        QString fehler;
        ASSERT_TRUE(MelvokDatenOrdnerWaehlen(fehler)) << fehler.toStdString();
        EXPECT_TRUE(QFileInfo(f.erwartet).isDir());
        EXPECT_EQ(QDir::currentPath(), f.erwartet);
        QDir::setCurrent(start);
    }

    // A folder that cannot be made: said so, the current folder stays.
    QFile datei(tmp.path() + QStringLiteral("/datei"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    qputenv("MELVOK_DATA_DIR", QFile::encodeName(tmp.path() + QStringLiteral("/datei/unter")));
    QString fehler;
    EXPECT_FALSE(MelvokDatenOrdnerWaehlen(fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("datei/unter"))) << fehler.toStdString();
    EXPECT_EQ(QDir::currentPath(), start);
}

// The program's hold on its data folder: one holder at a time, said in one
// message that names the folder; free again once the holder lets go. Other
// code that opens and closes the lock file (a file dialog reading it, a
// copy) does not free it. A lock file that cannot be used is said too.
TEST(DatenOrdner, OneHolderPerFolder)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString ordner = tmp.path() + QStringLiteral("/daten");
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QString name = QDir::toNativeSeparators(ordner);
    const QString belegt =
        QStringLiteral("Der Datenordner \"%1\" wird schon von einem anderen laufenden Melvok benutzt. Das Programm "
                       "wird beendet; es hat nichts geschrieben. Beenden Sie zuerst das andere Melvok, oder starten "
                       "Sie dieses mit einem anderen Datenordner (Umgebungsvariable MELVOK_DATA_DIR).")
            .arg(name);
    QString fehler;
    DatenOrdnerSperre erster;
    ASSERT_TRUE(erster.nimm(ordner, fehler)) << fehler.toStdString();
    EXPECT_TRUE(erster.haelt());
    const auto vorher = ordnerInhalt(ordner);

    DatenOrdnerSperre zweiter;
    EXPECT_FALSE(zweiter.nimm(ordner, fehler));
    EXPECT_EQ(fehler, belegt);
    EXPECT_FALSE(zweiter.haelt());
    {
        QFile lesen(ordner + QStringLiteral("/.melvok.lock"));
        ASSERT_TRUE(lesen.open(QIODevice::ReadOnly));
        lesen.read(16);
    }
    fehler.clear();
    EXPECT_FALSE(zweiter.nimm(ordner, fehler)) << "closing another handle on the lock file freed the hold";
    EXPECT_EQ(fehler, belegt);
    EXPECT_TRUE(ordnerInhalt(ordner) == vorher) << "a refused hold changes nothing";

    erster.gibFrei();
    EXPECT_TRUE(zweiter.nimm(ordner, fehler)) << fehler.toStdString();
    zweiter.gibFrei();

    // A lock file that cannot be opened as one.
    const QString anderer = tmp.path() + QStringLiteral("/anderer");
    ASSERT_TRUE(QDir().mkpath(anderer + QStringLiteral("/.melvok.lock")));
    DatenOrdnerSperre dritter;
    EXPECT_FALSE(dritter.nimm(anderer, fehler));
    EXPECT_TRUE(fehler.startsWith(QString::fromUtf8("Der Datenordner \"%1\" kann nicht für dieses Programm gesperrt "
                                                    "werden (")
                                      .arg(QDir::toNativeSeparators(anderer))))
        << fehler.toStdString();
    EXPECT_FALSE(dritter.haelt());
}

// What a refused start takes back, and what it leaves: the folders it made
// for the data folder while they are empty (not one that holds a file,
// nor those above it, nor any that stood), and the lock file only where
// its hold made it.
TEST(DatenOrdner, ARefusedStartTakesBackOnlyWhatItMade)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString start = QDir::currentPath();
    const auto zurueck = qScopeGuard([&] {
        QDir::setCurrent(start);
        qunsetenv("MELVOK_DATA_DIR");
    });
    const QString ordner = tmp.path() + QStringLiteral("/neu/tief/daten");
    qputenv("MELVOK_DATA_DIR", QFile::encodeName(ordner));
    QString fehler, gewaehlt, angelegt;
    ASSERT_TRUE(MelvokDatenOrdnerWaehlen(fehler, &gewaehlt, &angelegt)) << fehler.toStdString();
    EXPECT_EQ(angelegt, tmp.path() + QStringLiteral("/neu"));
    QString nochmal;
    ASSERT_TRUE(MelvokDatenOrdnerWaehlen(fehler, nullptr, &nochmal));
    EXPECT_TRUE(nochmal.isEmpty()) << "the folder stood: " << nochmal.toStdString();
    QDir::setCurrent(start);

    // The lock file this hold made goes; one that stood stays.
    const QString lock = ordner + QStringLiteral("/.melvok.lock");
    DatenOrdnerSperre sperre;
    ASSERT_TRUE(sperre.nimm(ordner, fehler)) << fehler.toStdString();
    sperre.nimmZurueck();
    EXPECT_FALSE(sperre.haelt());
    EXPECT_FALSE(QFileInfo::exists(lock));
    {
        QFile f(lock);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(sperre.nimm(ordner, fehler)) << fehler.toStdString();
    sperre.nimmZurueck();
    EXPECT_TRUE(QFileInfo::exists(lock));
    ASSERT_TRUE(QFile::remove(lock));

    // A file in a folder the start made keeps that folder and those above.
    {
        QFile f(tmp.path() + QStringLiteral("/neu/tief/notiz.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    DatenOrdnerZuruecknehmen(ordner, angelegt);
    EXPECT_FALSE(QFileInfo::exists(ordner));
    EXPECT_TRUE(QFileInfo::exists(tmp.path() + QStringLiteral("/neu/tief/notiz.txt")));
    // Nothing outside the folder named as made, even when empty.
    ASSERT_TRUE(QDir().mkpath(tmp.path() + QStringLiteral("/anders/daten")));
    DatenOrdnerZuruecknehmen(tmp.path() + QStringLiteral("/anders/daten"), angelegt);
    EXPECT_TRUE(QFileInfo::exists(tmp.path() + QStringLiteral("/anders/daten")));
    // Emptied, the folders made go, up to the outermost; what stood stays.
    ASSERT_TRUE(QFile::remove(tmp.path() + QStringLiteral("/neu/tief/notiz.txt")));
    ASSERT_TRUE(QDir().mkpath(ordner));
    DatenOrdnerZuruecknehmen(ordner, angelegt);
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + QStringLiteral("/neu")));
    EXPECT_TRUE(QFileInfo::exists(tmp.path()));
}

// A data folder on a disk out of file entries: one that can be made only
// part of the way is taken back, the folders this start made, and the
// message gives the file system's reason. Its lock file, where the folder
// stands but no file can be made in it, is refused as a full disk in the
// start's words.
TEST(DatenOrdner, FolderMadePartOfTheWayIsTakenBackAndSaysWhy)
{
    testsupport::VollePlatte platte(1024 * 1024, 16);
    if (!platte.bereit())
        GTEST_SKIP() << platte.grund().toStdString();
    const QString start = QDir::currentPath();
    const testsupport::VariableZurueck altDaten("MELVOK_DATA_DIR");
    const auto zurueck = qScopeGuard([&] { QDir::setCurrent(start); });
    const QString ordner = platte.pfad() + QStringLiteral("/neu/tief/daten");
    qputenv("MELVOK_DATA_DIR", QFile::encodeName(ordner));
    const QString grund = QString::fromLocal8Bit(std::strerror(ENOSPC));
    for (const int frei : {1, 0}) {
        SCOPED_TRACE(frei);
        ASSERT_TRUE(platte.fuelleEintraege(frei));
        const QStringList vorher = QDir(platte.pfad()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QString fehler, gewaehlt, angelegt;
        EXPECT_FALSE(MelvokDatenOrdnerWaehlen(fehler, &gewaehlt, &angelegt));
        EXPECT_EQ(fehler, QStringLiteral("Der Datenordner \"%1\" kann nicht angelegt werden (%2).")
                              .arg(QDir::toNativeSeparators(ordner), grund));
        EXPECT_EQ(QDir(platte.pfad()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), vorher)
            << "the folders it made stay";
        EXPECT_EQ(platte.freieEintraege(), frei);
        EXPECT_EQ(QDir::currentPath(), start);
        ASSERT_TRUE(platte.leere());
    }

    ASSERT_TRUE(QDir().mkpath(ordner));
    ASSERT_TRUE(platte.fuelleEintraege());
    QString fehler;
    DatenOrdnerSperre sperre;
    EXPECT_FALSE(sperre.nimm(ordner, fehler));
    EXPECT_FALSE(sperre.haelt());
    EXPECT_TRUE(fehler.startsWith(QString::fromUtf8("Auf dem Datenträger des Datenordners \"%1\" können keine neuen "
                                                    "Dateien mehr angelegt werden")
                                      .arg(QDir::toNativeSeparators(ordner))))
        << fehler.toStdString();
    EXPECT_TRUE(QDir(ordner).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// A folder nobody may write in is the data layer's to refuse, with its own
// message: the hold gives way, with no hold and nothing written.
static void pruefeOrdnerOhneSchreibrecht(const QString& ordner)
{
    QString fehler;
    DatenOrdnerSperre sperre;
    EXPECT_TRUE(sperre.nimm(ordner, fehler)) << fehler.toStdString();
    EXPECT_FALSE(sperre.haelt());
    EXPECT_TRUE(QDir(ordner).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

constexpr const char* kOhneSchreibrechtOrdner = "MELVOK_OHNE_SCHREIBRECHT_ORDNER";
constexpr const char* kOhneSchreibrechtKind =
    "DatenOrdnerKind.FolderWithoutWritePermissionAsAnUnprivilegedUser";
constexpr uid_t kNobody = 65534;

// Root may write in any folder, so the check of a folder without write
// permission runs, for root, in a child: this test executable again, on
// the parent's folder, as the unprivileged user "nobody" (65534).
TEST(DatenOrdner, FolderWithoutWritePermissionGetsNoHold)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString ordner = tmp.path() + QStringLiteral("/nurlesen");
    ASSERT_TRUE(QDir().mkpath(ordner));
    const auto lesen = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                       | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(ordner, lesen));
    struct Zurueck {
        QString ordner;
        ~Zurueck()
        {
            QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
    } zurueck{ordner};
    if (::geteuid() != 0) {
        pruefeOrdnerOhneSchreibrecht(ordner);
        return;
    }
    // The temporary folder is its owner's alone; the child must reach the
    // folder inside it.
    ASSERT_TRUE(QFile::setPermissions(tmp.path(), lesen | QFileDevice::WriteOwner));
    QProcess kind;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kOhneSchreibrechtOrdner), ordner);
    // The child runs its one case whatever part of the cases this run has.
    for (const char* v : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_OUTPUT", "GTEST_FILTER"})
        env.remove(QString::fromLatin1(v));
    kind.setProcessEnvironment(env);
    kind.setProcessChannelMode(QProcess::MergedChannels);
    kind.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=") + QString::fromLatin1(kOhneSchreibrechtKind)});
    ASSERT_TRUE(kind.waitForStarted(30000));
    ASSERT_TRUE(kind.waitForFinished(120000)) << "the child did not end";
    const QString ausgabe = QString::fromLocal8Bit(kind.readAll());
    const qsizetype ohne = ausgabe.indexOf(QStringLiteral("KIND ohne Benutzer: "));
    if (ohne >= 0)
        GTEST_SKIP() << "running as root, and the check found no unprivileged user to run as: "
                     << ausgabe.mid(ohne + 20, ausgabe.indexOf(u'\n', ohne) - ohne - 20).toStdString();
    EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kind.exitCode(), 0) << ausgabe.toStdString();
    EXPECT_TRUE(ausgabe.contains(QStringLiteral("KIND geprueft als %1").arg(kNobody))) << ausgabe.toStdString();
}

// The child of FolderWithoutWritePermissionGetsNoHold: only when the parent
// starts it. Root stays the saved user, so that the child takes its rights
// back at the end (also when a check failed) and can clear what it made as
// root.
TEST(DatenOrdnerKind, FolderWithoutWritePermissionAsAnUnprivilegedUser)
{
    const QString ordner = qEnvironmentVariable(kOhneSchreibrechtOrdner);
    if (ordner.isEmpty())
        GTEST_SKIP() << "the child of DatenOrdner.FolderWithoutWritePermissionGetsNoHold";
    auto melde = [](const QString& zeile) {
        std::fprintf(stdout, "\nKIND %s\n", zeile.toLocal8Bit().constData());
        std::fflush(stdout);
    };
    std::vector<gid_t> gruppen(std::size_t(std::max(::getgroups(0, nullptr), 0)));
    gruppen.resize(std::size_t(std::max(::getgroups(int(gruppen.size()), gruppen.data()), 0)));
    struct Rechte {
        std::vector<gid_t> gruppen;
        ~Rechte()
        {
            if (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0
                || ::setgroups(gruppen.size(), gruppen.data()) != 0)
                std::fprintf(stderr, "root's rights not taken back: %s\n", std::strerror(errno));
        }
    } zurueck{gruppen};
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, 0) != 0
        || ::setresuid(kNobody, kNobody, 0) != 0) {
        melde(QStringLiteral("ohne Benutzer: user %1 not taken (%2)")
                  .arg(kNobody)
                  .arg(QString::fromLocal8Bit(std::strerror(errno))));
        return;
    }
    if (::access(QFile::encodeName(ordner).constData(), R_OK | X_OK) != 0) {
        melde(QStringLiteral("ohne Benutzer: the temporary folder %1 is out of reach of user %2 (%3)")
                  .arg(ordner)
                  .arg(kNobody)
                  .arg(QString::fromLocal8Bit(std::strerror(errno))));
        return;
    }
    pruefeOrdnerOhneSchreibrecht(ordner);
    melde(QStringLiteral("geprueft als %1").arg(::geteuid()));
}

TEST_F(BrowTest, ComponentsAndClientSize)
{
    auto f = std::make_unique<TContestBrow>(nullptr);
    EXPECT_EQ(f->size(), QSize(1205, 699));
    EXPECT_EQ(f->minimumSize(), QSize(800, 600));
    const QStringList namen = {QStringLiteral("pFormContestBrow"), QStringLiteral("Image2"),
                               QStringLiteral("imglinks_"),       QStringLiteral("imgtitelsseparat")};
    for (int i = 0; i < namen.size(); ++i)
        EXPECT_EQ(f->components().at(std::size_t(i))->objectName(), namen[i]);
    EXPECT_EQ(f->Brow->parentWidget(), f->panelContest);
    EXPECT_EQ(f->Brow->property("Align").toInt(), int(alClient));
    EXPECT_TRUE(f->btnKopiexv4->isHidden());
    EXPECT_TRUE(f->PanelDXOben->isHidden());
    EXPECT_FALSE(f->btnweitereProgs->isHidden());
    EXPECT_EQ(f->btnAendernXv4->text(), QStringLiteral("&Starten"));
    EXPECT_EQ(f->MenueBeenden->text(), QStringLiteral("    Beenden"));
    EXPECT_EQ(tag(f->MenueBeenden), 800);
    EXPECT_EQ(tag(f->lCopyright), 98);
    // The menu label shows its red background only under the mouse.
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QApplication::sendEvent(f->MenueBeenden, &enter);
    EXPECT_TRUE(f->MenueBeenden->autoFillBackground());
    EXPECT_EQ(farbe(f->MenueBeenden), kMenueLabelHoverFarbe);
    QApplication::sendEvent(f->MenueBeenden, &leave);
    EXPECT_FALSE(f->MenueBeenden->autoFillBackground());
}

TEST_F(BrowTest, LayoutPlacesPictureAndFrameByTheWindowWidth)
{
    struct Fall {
        int breite;
        int bildLinks;
        int rahmenLinks;
        int rahmenBreite;
    };
    // The hidden picture keeps its design width of 100.
    // A narrow window puts the picture at 32 and shrinks it to keep 20 free
    // before the frame (100 * (142 - 32 - 20) / 100 = 90).
    const Fall faelle[] = {{1205, 100, 230, 915}, {901, 100, 230, 611}, {850, 32, 142, 678}};
    einigeLogs();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.breite);
        auto f = fenster(fall.breite, 699);
        EXPECT_EQ(f->imglinks_->x(), fall.bildLinks);
        EXPECT_EQ(f->panelContest->x(), fall.rahmenLinks);
        EXPECT_EQ(f->panelContest->width(), fall.rahmenBreite);
        EXPECT_EQ(f->imglinks_->width(), fall.breite > 900 ? 100 : 90);
        // The frame starts under the list caption and leaves 60 below.
        EXPECT_EQ(f->panelContest->geometry().bottom() + 1, 699 - 60);
        // Title centred over the frame.
        EXPECT_NEAR(f->imgtitelsseparat->geometry().center().x(), f->panelContest->geometry().center().x(), 1);
        // The call-file button 5 above the bottom, the others 5 apart.
        EXPECT_EQ(f->btncallupdate->geometry().bottom() + 1, 699 - 5);
        EXPECT_EQ(f->btnprefixupdate->geometry().bottom() + 1 + 5, f->btncallupdate->y());
        EXPECT_EQ(f->btnweitereProgs->geometry().bottom() + 1 + 5, f->btnprefixupdate->y());
        EXPECT_TRUE(f->grab().save(bilderOrdner() + QStringLiteral("/hauptfenster_%1_9.png").arg(fall.breite)));
    }
}

TEST_F(BrowTest, FrameIsNeverNarrowerThanItsButtons)
{
    auto f = fenster(450, 600);
    const int mindest = 10 + f->btnHilfeXv4->width() + f->btnNeuxv4->width() + f->btnAendernXv4->width()
                        + f->btnLoeschenXv4->width() + f->btnendeXv4->width();
    EXPECT_EQ(f->panelContest->width(), mindest);
    EXPECT_EQ(f->panelContest->x(), 450 - mindest - 10);
    for (ThpBitBtn* b : {f->btnHilfeXv4, f->btnNeuxv4, f->btnAendernXv4, f->btnLoeschenXv4, f->btnendeXv4}) {
        const QRect r(b->mapTo(f->panelContest, QPoint(0, 0)), b->size());
        EXPECT_TRUE(f->panelContest->rect().contains(r)) << b->objectName().toStdString();
    }
}

TEST_F(BrowTest, LargerFontKeepsEveryButtonInsideItsRow)
{
    lay().FontSize = 12;
    einigeLogs();
    for (int breite : {1205, 850}) {
        SCOPED_TRACE(breite);
        auto f = fenster(breite, 699);
        for (ThpBitBtn* b : {f->btnHilfeXv4, f->btnNeuxv4, f->btnAendernXv4, f->btnLoeschenXv4, f->btnendeXv4}) {
            const QRect r(b->mapTo(f->panelContest, QPoint(0, 0)), b->size());
            EXPECT_TRUE(f->panelContest->rect().contains(r)) << b->objectName().toStdString();
            EXPECT_GE(b->width(), QFontMetrics(b->font()).horizontalAdvance(b->text().remove(QLatin1Char('&'))));
        }
        // The flat buttons on the strip keep their captions whole: on one
        // line where the frame leaves room, else on two; never under it.
        for (ThpBitBtn* b : {f->btncallupdate, f->btnprefixupdate, f->btnweitereProgs}) {
            SCOPED_TRACE(b->objectName().toStdString());
            const QFontMetrics fm(b->font());
            if (b->hpKeinWordbreak)
                EXPECT_GT(b->width(), fm.horizontalAdvance(b->text()));
            else
                EXPECT_GE(b->height(), 2 * fm.lineSpacing());
            EXPECT_LT(b->geometry().right(), f->panelContest->x());
        }
        EXPECT_FALSE(f->btnweitereProgs->hpKeinWordbreak && breite == 850) << "850 wide: two lines";
        EXPECT_TRUE(f->grab().save(bilderOrdner() + QStringLiteral("/hauptfenster_%1_12.png").arg(breite)));
    }
}

TEST_F(BrowTest, EmptyHeaderTableOpensTheSetUpOfANewLogWithTheVersionNotice)
{
    SkriptAntworten antworten;
    auto f = fenster();
    QTRY_COMPARE(laeufe.size(), std::size_t(1));
    EXPECT_EQ(laeufe[0], 0) << "new log";
    ASSERT_FALSE(antworten.anfragen.empty());
    EXPECT_EQ(antworten.anfragen[0].art, QStringLiteral("hpHinweis"));
    EXPECT_EQ(antworten.anfragen[0].ueberschrift, QString::fromUtf8("Versionsprüfung"));
    EXPECT_TRUE(antworten.anfragen[0].text.endsWith(f->windowTitle()));
    // Left without "start": neither log window nor summary.
    QApplication::processEvents();
    EXPECT_EQ(logFenster, 0);
    EXPECT_EQ(laeufe.size(), 1u);

    // The notice comes once a program run: a further "Neu" from the button
    // opens the set-up window at once.
    antworten.anfragen.clear();
    QTest::mouseClick(f->btnNeuxv4, Qt::LeftButton);
    EXPECT_EQ(laeufe, (std::vector<int>{0, 0}));
    EXPECT_TRUE(antworten.anfragen.empty());
}

// Neither the version notice nor the window's hints about new versions
// speak of EXE files: the program here has none.
TEST_F(BrowTest, VersionTextsNameNoExeFiles)
{
    SkriptAntworten antworten;
    auto f = fenster();
    QTRY_COMPARE(laeufe.size(), std::size_t(1));
    ASSERT_FALSE(antworten.anfragen.empty());
    EXPECT_FALSE(ohneEinstellungsPfad(antworten.anfragen[0].text).contains(QStringLiteral("EXE"), Qt::CaseInsensitive))
        << antworten.anfragen[0].text.toStdString();
    EXPECT_EQ(f->lhinweisupdate2->text(), QStringLiteral("Installieren Sie neue Versionen immer in ein neues leeres "
                                                         "Verzeichnis oder tauschen Sie nur die Programmdateien aus."));
    for (QLabel* l : f->findChildren<QLabel*>())
        EXPECT_FALSE(l->text().contains(QStringLiteral("EXE"), Qt::CaseInsensitive)) << l->objectName().toStdString();
}

TEST_F(BrowTest, EnterAndF10StartTheChosenLogEscAsksBeforeClosing)
{
    neuerKopf(QStringLiteral("Bayern-Ost 2024"));
    auto f = fenster();
    // The version notice as the window opened was answered by the
    // fixture's answers; the script starts after it.
    SkriptAntworten antworten({mrNo, mrYes});
    EXPECT_TRUE(laeufe.empty()) << "a log exists: no set-up at the start";
    taste(*f, Qt::Key_Return);
    taste(*f, Qt::Key_F10);
    EXPECT_EQ(laeufe, (std::vector<int>{1, 1})) << "both open the set-up of the chosen log";
    EXPECT_EQ(logFenster, 0) << "left without start";

    taste(*f, Qt::Key_Escape);
    ASSERT_EQ(antworten.anfragen.size(), 1u);
    EXPECT_EQ(antworten.anfragen[0].caption, QStringLiteral("Beenden"));
    EXPECT_EQ(antworten.anfragen[0].text, QStringLiteral("Programm beenden?"));
    EXPECT_TRUE(f->isVisible()) << "No keeps the window";
    taste(*f, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible()) << "Yes closes it";
    EXPECT_EQ(f->ContestBrowCtrl, nullptr);
}

// The version notice and the main window's hint name the settings that hold
// the download page and the portal, and a page only once one is set.
TEST_F(BrowTest, VersionTextsNameTheAddressSettings)
{
    const QString notiz = ContestBrowVersionsText(QStringLiteral("Melvok"));
    EXPECT_TRUE(notiz.contains(QStringLiteral("\"Downloadseite\""))) << notiz.toStdString();
    EXPECT_TRUE(notiz.contains(QStringLiteral("[Adressen]")));
    EXPECT_FALSE(notiz.contains(QStringLiteral("www."))) << notiz.toStdString();
    EXPECT_TRUE(ContestBrowHinweisUpdateText().contains(QStringLiteral("\"Webportal\"")));
    EXPECT_TRUE(ContestBrowPrefixFehlerText().contains(QStringLiteral("\"UpdateServer\"")));

    ToSetupExtern e = *oSetups->getExtern();
    e.Web.Downloadseite = QStringLiteral("https://example.org/neu");
    e.Web.Webportal = QStringLiteral("https://example.org");
    oSetups->setExtern(e);
    const QString mit = ContestBrowVersionsText(QStringLiteral("Melvok"));
    EXPECT_TRUE(mit.contains(QStringLiteral("https://example.org/neu (Einstellung \"Downloadseite\")")))
        << mit.toStdString();
    EXPECT_TRUE(ContestBrowHinweisUpdateText().endsWith(QStringLiteral("Internetportal https://example.org")));
}

TEST_F(BrowTest, HelpOpensOurWindowAtTheContextsPage)
{
    QStringList seiten;
    ModalTreiber t([&](ThpForm& h) {
        auto& hilfe = dynamic_cast<THilfeFenster&>(h);
        seiten << hilfe.Browser->source().fileName();
        EXPECT_FALSE(hilfe.Browser->toPlainText().trimmed().isEmpty());
        QTest::keyClick(&h, Qt::Key_Escape);
    });
    auto f = fenster();
    taste(*f, Qt::Key_F1);
    QTest::mouseClick(f->btnHilfeXv4, Qt::LeftButton);
    EXPECT_EQ(seiten, (QStringList{QStringLiteral("hauptfenster.html"), QStringLiteral("start.html")}));
    EXPECT_TRUE(geoeffnet.isEmpty());
    // The about label opens the web portal of the settings, through the web
    // service only; while that setting is empty it says so instead.
    {
        SkriptAntworten antworten;
        QTest::mouseClick(f->lCopyright, Qt::LeftButton);
        EXPECT_TRUE(geoeffnet.isEmpty());
        ASSERT_EQ(antworten.anfragen.size(), 1u);
        EXPECT_TRUE(antworten.anfragen[0].text.contains(QStringLiteral("\"Webportal\"")));
    }
    ToSetupExtern e = *oSetups->getExtern();
    e.Web.Webportal = QStringLiteral("https://example.org/portal");
    oSetups->setExtern(e);
    QTest::mouseClick(f->lCopyright, Qt::LeftButton);
    EXPECT_EQ(geoeffnet, QStringList{QStringLiteral("https://example.org/portal")});
}

TEST_F(BrowTest, HelpFollowsItsOwnPagesAndOpensAddressesOnlyThroughTheWebService)
{
    THilfeFenster h(nullptr, kHilfeKontextStart);
    h.LinkGeklickt(QUrl(QStringLiteral("hauptfenster.html")));
    EXPECT_EQ(h.Browser->source().fileName(), QStringLiteral("hauptfenster.html"));
    h.LinkGeklickt(QUrl(QStringLiteral("https://example.org/")));
    h.LinkGeklickt(QUrl(QStringLiteral("file:///bin/sh")));
    h.LinkGeklickt(QUrl(QStringLiteral("../../../etc/passwd")));
    EXPECT_EQ(geoeffnet, QStringList{QStringLiteral("https://example.org/")});
    EXPECT_EQ(h.Browser->source().fileName(), QStringLiteral("hauptfenster.html"));
    h.resize(640, 560);
    h.show();
    EXPECT_TRUE(h.grab().save(bilderOrdner() + QStringLiteral("/hilfe.png")));
}

TEST_F(BrowTest, CloseIsRefusedDuringAnUpdateAndTheCancelRequestRecorded)
{
    auto f = fenster();
    f->InAbgleich = true;
    f->close();
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->Abgleichabbruchangefordert);
    EXPECT_NE(f->ContestBrowCtrl, nullptr) << "the data layer stays";
    f->InAbgleich = false;
    QTest::mouseClick(f->btnendeXv4, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->ContestBrowCtrl, nullptr);
}

TEST_F(BrowTest, EscDuringAnUpdateAsksNothingAndRequestsTheStop)
{
    auto f = fenster();
    SkriptAntworten antworten;
    f->SetzeInAbgleich(true);
    EXPECT_FALSE(f->AbbruchAngefordert());
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_TRUE(antworten.anfragen.empty()) << "no end question under a running update";
    EXPECT_TRUE(f->AbbruchAngefordert());
    EXPECT_TRUE(f->isVisible());
    // The next run starts without the old request; the buttons show its captions.
    f->SetzeInAbgleich(false);
    f->SetzeInAbgleich(true);
    EXPECT_FALSE(f->AbbruchAngefordert());
    f->SetzeKnopfCaption(TUpdateKnopf::Prefix, QStringLiteral("lade ..."));
    EXPECT_EQ(f->btnprefixupdate->text(), QStringLiteral("lade ..."));
    EXPECT_TRUE(f->btnprefixupdate->isEnabled());
    EXPECT_TRUE(f->btncallupdate->isEnabled());
    f->SetzeInAbgleich(false);
}

TEST_F(BrowTest, ListShowsTheTypesLogsByStartDateAndByNameOnPick)
{
    const Logs l = einigeLogs();
    auto f = fenster();
    ThpBrow& b = *f->Brow;
    // "Datum": key 2 within the type's one-character range, newest last.
    EXPECT_EQ(b.GetCurrentKeyNr(), 2);
    EXPECT_EQ(browKeyText(b.PBrowser->LowKey_), QStringLiteral("U"));
    EXPECT_EQ(browKeyText(b.PBrowser->HighKey_), QStringLiteral("U"));
    EXPECT_EQ(b.getSortListCaption(), QStringLiteral("Datum"));
    EXPECT_EQ(titel(*f), (QStringList{QStringLiteral("Datum (von)"), QStringLiteral("Name"),
                                      QStringLiteral("Datum (bis)")}));
    EXPECT_EQ(spalte(*f, QStringLiteral("Name")),
              (QStringList{QStringLiteral("Zugspitze"), QStringLiteral("Bayern-Ost 2024"),
                           QStringLiteral("Alpen-Cup")}))
        << "only the edition's logs, by start date";
    EXPECT_EQ(spalte(*f, QStringLiteral("Datum (von)")).mid(1),
              (QStringList{QStringLiteral("04.05.2024"), QStringLiteral("08.06.2024")}));
    EXPECT_EQ(spalte(*f, QStringLiteral("Datum (bis)")).last(), QStringLiteral("09.06.2024"));
    EXPECT_EQ(f->ContestBrowCtrl->GetCurrentDatRef(), l.juni) << "the list starts on the newest log";

    // "Name" picked from the sort menu: key 1, by name, on the same log.
    QTest::mouseClick(dynamic_cast<QWidget*>(b.btnFooterSortListNeu), Qt::LeftButton);
    QMenu* m = b.SortlistMenu;
    ASSERT_TRUE(m && m->isVisible());
    ASSERT_EQ(m->actions().size(), 2);
    EXPECT_EQ(m->actions().at(0)->text(), QStringLiteral("Name"));
    QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(m->actions().at(0)).center());
    QApplication::processEvents();
    EXPECT_EQ(b.GetCurrentKeyNr(), 1);
    EXPECT_EQ(browKeyText(b.PBrowser->LowKey_), QStringLiteral("U"));
    EXPECT_EQ(titel(*f).first(), QStringLiteral("Name"));
    EXPECT_EQ(spalte(*f, QStringLiteral("Name")),
              (QStringList{QStringLiteral("Alpen-Cup"), QStringLiteral("Bayern-Ost 2024"),
                           QStringLiteral("Zugspitze")}));
    EXPECT_EQ(f->ContestBrowCtrl->GetCurrentDatRef(), l.juni);

    // The string grid's row text of a log follows the key; reading it never
    // moves the module's header table.
    const qint64 modul = oModulContestFkt->aktdbContestKopf->getWorkRefNr();
    RowRec rr;
    rr.Ref = l.mai;
    f->ContestBrowCtrl->DoBrowBuildRow(rr);
    EXPECT_EQ(fromCp1252(rr.Row), QStringLiteral(" Bayern-Ost 2024 ;04.05.2024   ;05.05.2024   "));
    EXPECT_EQ(oModulContestFkt->aktdbContestKopf->getWorkRefNr(), modul);

    // A type below #2: every log by its number, the number column first.
    f->ContestBrowCtrl->ResetContestTyp(u'\x01');
    EXPECT_EQ(b.GetCurrentKeyNr(), 3);
    EXPECT_EQ(titel(*f), (QStringList{QStringLiteral("Nr"), QStringLiteral("Datum (von)"), QStringLiteral("Name"),
                                      QStringLiteral("Datum (bis)")}));
    EXPECT_EQ(spalte(*f, QStringLiteral("Name")),
              (QStringList{QStringLiteral("Alpen-Cup"), QStringLiteral("Bayern-Ost 2024"), QStringLiteral("WAG 2023"),
                           QStringLiteral("Zugspitze")}));
}

// The quick search keeps the logs of the edition's type whose sort key, as
// the list shows it, begins with the typed text, in either letter case;
// typing on narrows, Backspace widens, the emptied field shows them all.
TEST_F(BrowTest, QuickSearchKeepsTheLogsWhoseSortKeyBeginsWithTheText)
{
    const std::int32_t okt = ToDates::DMYtoDate(18, 10, 2025);
    neuerKopf(QStringLiteral("BOC CW Test"), 'U', okt, okt);
    neuerKopf(QStringLiteral("Alpen-Cup"), 'U', ToDates::DMYtoDate(8, 6, 2024));
    neuerKopf(QStringLiteral("BOC SWL"), 'U', okt, okt);
    neuerKopf(QStringLiteral("BOC WAG"), 'W', okt); // another type: never listed
    auto f = fenster();
    ThpBrow& b = *f->Brow;
    ThpEdit* feld = b.eFooterSuchFeld;
    ASSERT_TRUE(feld && feld->isVisible());
    // Keys typed into the field, then the search delay passes.
    const auto tippe = [&](const QString& text) {
        for (const QChar c : text) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(feld, Qt::Key_Backspace);
            else if (c == QLatin1Char('\x7f')) {
                feld->selectAll();
                QTest::keyClick(feld, Qt::Key_Backspace);
            } else
                QTest::keyClicks(feld, QString(c));
        }
        ASSERT_TRUE(b.suchfeldtimer && b.suchfeldtimer->isActive());
        b.SuchfeldTimerOnTimer(b.suchfeldtimer);
    };
    const QString bocCw = QStringLiteral("BOC CW Test"), bocSwl = QStringLiteral("BOC SWL");
    const QString alpen = QStringLiteral("Alpen-Cup");
    struct Fall {
        const char* tasten; // \b one Backspace, \x7f all text selected and erased
        const char* feld;
        QStringList namen;
    };

    // Sort entry i picked from the sort menu.
    const auto sortiere = [&](int i) {
        QTest::mouseClick(dynamic_cast<QWidget*>(b.btnFooterSortListNeu), Qt::LeftButton);
        QMenu* m = b.SortlistMenu;
        ASSERT_TRUE(m && m->isVisible());
        QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(m->actions().at(i)).center());
        QApplication::processEvents();
        ASSERT_EQ(b.GetCurrentKeyNr(), i + 1);
    };

    sortiere(0); // "Name"
    const Fall nachName[] = {
        {"BOC", "BOC", {bocCw, bocSwl}},
        {" S", "BOC S", {bocSwl}},
        {"\b", "BOC ", {bocCw, bocSwl}},
        {"\x7f" "boc", "boc", {bocCw, bocSwl}},
        {"\x7f" "b", "b", {bocCw, bocSwl}},
        {"\x7f" "X", "X", {}},
        {"\x7f", "", {alpen, bocCw, bocSwl}},
    };
    for (const Fall& fall : nachName) {
        tippe(QString::fromLatin1(fall.tasten));
        EXPECT_EQ(feld->text(), QString::fromLatin1(fall.feld));
        EXPECT_EQ(spalte(*f, QStringLiteral("Name")), fall.namen) << "Name, typed: " << fall.feld;
    }

    // "Datum": the start date as the list shows it.
    sortiere(1);
    const Fall nachDatum[] = {
        {"18.10.2025", "18.10.2025", {bocCw, bocSwl}},
        {"\x7f" "18.10.2024", "18.10.2024", {}},
        {"\x7f" "08.06.2024", "08.06.2024", {alpen}},
        {"\x7f" "1", "1", {bocCw, bocSwl}},
        {"8.10", "18.10", {bocCw, bocSwl}},
        {"\x7f" "0", "0", {alpen}},
        {"\x7f", "", {alpen, bocCw, bocSwl}},
    };
    for (const Fall& fall : nachDatum) {
        tippe(QString::fromLatin1(fall.tasten));
        EXPECT_EQ(feld->text(), QString::fromLatin1(fall.feld));
        EXPECT_EQ(spalte(*f, QStringLiteral("Name")), fall.namen) << "Datum, typed: " << fall.feld;
    }

    // A sort pick empties the field unsearched: the whole list again, when
    // the same entry is picked and when the other one is.
    for (int i : {1, 0}) {
        tippe(QStringLiteral("0"));
        ASSERT_EQ(spalte(*f, QStringLiteral("Name")), QStringList{alpen});
        sortiere(i);
        EXPECT_TRUE(feld->text().isEmpty());
        EXPECT_EQ(spalte(*f, QStringLiteral("Name")).size(), 3) << "after the pick of entry " << i;
    }
}

TEST_F(BrowTest, ArrowKeysAndMouseChooseTheLogThatEnterF10AndDoubleClickStart)
{
    einigeLogs();
    setUpNamenMerken(false);
    auto f = fenster();
    ThpMouseDBGrid* g = grid(*f);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    EXPECT_EQ(QApplication::focusWidget(), g) << "the list holds the focus";
    EXPECT_TRUE(f->btnAendernXv4->isDefault());

    // Up in the list, Enter there: the set-up of the log above the newest.
    QTest::keyClick(g, Qt::Key_Up);
    EXPECT_EQ(aktName(*f), QStringLiteral("Bayern-Ost 2024"));
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(namen, QStringList{QStringLiteral("Bayern-Ost 2024")});
    EXPECT_EQ(logFenster, 0) << "left without start";
    EXPECT_EQ(aktName(*f), QStringLiteral("Bayern-Ost 2024")) << "the list stays on the log";

    // A click on the first row, F10 on the window.
    QAbstractItemModel* m = g->model();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(m->index(0, 1)).center());
    EXPECT_EQ(aktName(*f), QStringLiteral("Zugspitze"));
    QTest::keyClick(g, Qt::Key_F10);
    EXPECT_EQ(namen.last(), QStringLiteral("Zugspitze"));

    // Down twice with the window focused, then a double click on the row
    // the list stands on, started this time: log window, then the summary.
    setUpNamenMerken(true);
    namen.clear();
    laeufe.clear();
    taste(*f, Qt::Key_Down);
    taste(*f, Qt::Key_Down);
    EXPECT_EQ(aktName(*f), QStringLiteral("Alpen-Cup"));
    const QPoint zeile = g->visualRect(m->index(2, 1)).center();
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, zeile);
    EXPECT_EQ(namen, (QStringList{QStringLiteral("Alpen-Cup"), QStringLiteral("Alpen-Cup")}));
    EXPECT_EQ(laeufe, (std::vector<int>{1, 11})) << "set-up, then the summary after the contest";
    EXPECT_EQ(logFenster, 1);

    // Leaving the list for a button: "Starten" is no longer the default.
    f->btnNeuxv4->setFocus();
    EXPECT_FALSE(f->btnAendernXv4->isDefault());
    g->setFocus();
    EXPECT_TRUE(f->btnAendernXv4->isDefault());

    // Esc in the list asks before the program ends.
    SkriptAntworten nein({mrNo});
    QTest::keyClick(g, Qt::Key_Escape);
    ASSERT_EQ(nein.anfragen.size(), 1u);
    EXPECT_EQ(nein.anfragen[0].text, QStringLiteral("Programm beenden?"));
    EXPECT_TRUE(f->isVisible());
}

TEST_F(BrowTest, NeuShowsTheNewLogInTheListAndStartsIt)
{
    einigeLogs();
    auto f = fenster();
    qint64 neu = 0;
    installEinrichtungsLauf([&](char16_t, std::uint8_t w, bool ende, std::int64_t& ref, std::uint8_t&) {
        laeufe.push_back(int(w) + (ende ? 10 : 0));
        if (w == 0) {
            neu = neuerKopf(QStringLiteral("Neujahr"), 'U', ToDates::DMYtoDate(1, 1, 2025));
            ref = neu;
            return true;
        }
        return false;
    });
    QTest::mouseClick(f->btnNeuxv4, Qt::LeftButton);
    EXPECT_EQ(laeufe, (std::vector<int>{0, 11})) << "set-up of a new log, then the summary";
    EXPECT_EQ(logFenster, 1);
    EXPECT_EQ(spalte(*f, QStringLiteral("Name")).last(), QStringLiteral("Neujahr"));
    EXPECT_EQ(f->ContestBrowCtrl->GetCurrentDatRef(), neu) << "the list stands on the new log";
}

TEST_F(BrowTest, DelInTheListAsksTwiceAndDeletesTheWholeLog)
{
    const Logs l = einigeLogs();
    auto f = fenster();
    ThpMouseDBGrid* g = grid(*f);
    QTest::keyClick(g, Qt::Key_Up);
    ASSERT_EQ(f->ContestBrowCtrl->GetCurrentDatRef(), l.mai);
    TContestKopf kopf{};
    {
        TdbContest k(eContestKopf, 0, eTreiberSQLite);
        ASSERT_TRUE(k.FindByRef(l.mai));
        k.getRecKopf(kopf);
    }
    const int nr = kopf.Nummer;
    {
        TdbContest zus(eContestKopfZus, 0, eTreiberSQLite);
        zus.Clear();
        zus.neuRecContestKopfZus.Nummer = nr;
        ASSERT_TRUE(zus.Add(eDBAddStd));
        TdbContest qso(eContestQSOVar, nr, eTreiberSQLite);
        qso.Clear();
        qso.setclCALL(QStringLiteral("DL1AA"));
        ASSERT_TRUE(qso.Add(eDBAddStd));
    }
    {
        SkriptAntworten nein({mrYes, mrNo});
        QTest::keyClick(g, Qt::Key_Delete);
        ASSERT_EQ(nein.anfragen.size(), 2u);
        EXPECT_EQ(nein.anfragen[0].text, QString::fromUtf8("Logbuch löschen:Bayern-Ost 2024 ?"));
        EXPECT_EQ(nein.anfragen[1].text,
                  QString::fromUtf8("Komplettes Logbuch unwiederbringlich löschen:Bayern-Ost 2024 ?"));
        EXPECT_EQ(nein.anfragen[1].caption, QString::fromUtf8("Löschen"));
        EXPECT_EQ(nein.anfragen[1].ueberschrift, QStringLiteral("Sicherheitsabfrage"));
        EXPECT_TRUE(TdbContest(eContestKopf, 0, eTreiberSQLite).FindeNr(nr));
    }
    SkriptAntworten ja({mrYes, mrYes});
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_EQ(ja.anfragen.size(), 2u) << "no third question";
    EXPECT_FALSE(TdbContest(eContestKopf, 0, eTreiberSQLite).FindeNr(nr));
    EXPECT_FALSE(TdbContest(eContestKopfZus, 0, eTreiberSQLite).FindeNr(nr)) << "the supplement goes too";
    EXPECT_EQ(TdbContest(eContestQSOVar, nr, eTreiberSQLite).UsedRecs(), 0) << "and the QSO table";
    EXPECT_EQ(spalte(*f, QStringLiteral("Name")),
              (QStringList{QStringLiteral("Zugspitze"), QStringLiteral("Alpen-Cup")}));
    EXPECT_NE(f->ContestBrowCtrl->GetCurrentDatRef(), 0) << "the list stands on a log that is left";
}

TEST_F(BrowTest, LoeschenDeletesTheChosenLogAfterTwoYes)
{
    const Logs l = einigeLogs();
    auto f = fenster();
    ASSERT_EQ(f->ContestBrowCtrl->GetCurrentDatRef(), l.juni);
    SkriptAntworten ja({mrYes, mrYes});
    QTest::mouseClick(f->btnLoeschenXv4, Qt::LeftButton);
    EXPECT_EQ(ja.anfragen.size(), 2u);
    EXPECT_FALSE(TdbContest(eContestKopf, 0, eTreiberSQLite).FindByRef(l.juni));
    EXPECT_EQ(spalte(*f, QStringLiteral("Name")),
              (QStringList{QStringLiteral("Zugspitze"), QStringLiteral("Bayern-Ost 2024")}));
    EXPECT_NE(f->ContestBrowCtrl->GetCurrentDatRef(), 0);
}

// The operator clicks "Neu" and types the new log's name at once. Each key
// goes to the window that is active when it is typed, whichever that is:
// the version notice has come as the main window opened, so no message
// window opens between the click and the set-up window, and the whole name
// arrives in the set-up window's name field.
class NeuUndTippen : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        delete oWinskal;
        oWinskal = new ToWinskal(std::make_shared<GrosserDesktop>());
        einPraefix();
        lay().FontSize = 9;
        // The set-up window itself behind the module's set-up run.
        installEingContStdFenster();
        // A log exists: the main window opens no set-up window by itself.
        neuerKopf(QStringLiteral("Alpen-Cup"), 'U', ToDates::DMYtoDate(8, 6, 2024));
    }
};

TEST_F(NeuUndTippen, NameTypedAtOnceAfterNeuArrivesWholeInTheSetUpWindow)
{
    const QString name = QStringLiteral("Fieldday Sued");
    QString rest; // what the operator has still to type
    QStringList fenster;
    QString imNamensfeld;
    ModalTreiber treiber([&](ThpForm& f) {
        fenster << f.objectName();
        while (!rest.isEmpty() && f.isVisible()) {
            QWidget* ziel = QApplication::focusWidget();
            QTest::keyClick(ziel ? ziel : &f, rest.at(0).toLatin1());
            rest.remove(0, 1);
        }
        if (auto* e = dynamic_cast<TEingContestStdForm*>(&f)) {
            imNamensfeld = e->eName->text();
            e->done(mrCancel);
        } else if (f.isVisible()) {
            QTest::keyClick(&f, Qt::Key_Escape);
        }
    });
    auto f = std::make_unique<TContestBrow>(nullptr);
    f->setMinimumSize(0, 0);
    setzeClientGroesse(f.get(), 1205, 699);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    // The notice as the window opens, answered before anything is typed
    // (the wait only guards against a hang).
    (void)QTest::qWaitFor([&] { return !fenster.isEmpty(); }, 5000);
    EXPECT_EQ(fenster.join(QLatin1Char(' ')).toStdString(), "HinweisForm");

    rest = name;
    QTest::mouseClick(f->btnNeuxv4, Qt::LeftButton);
    EXPECT_EQ(fenster.join(QLatin1Char(' ')).toStdString(), "HinweisForm EingContestStdForm");
    EXPECT_TRUE(rest.isEmpty()) << rest.toStdString();
    EXPECT_EQ(imNamensfeld.toStdString(), name.toStdString());
    EXPECT_TRUE(f->isVisible());
}

} // namespace
} // namespace melvok::shelltest
