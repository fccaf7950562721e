// The system-dialog wrappers over a scripted provider: what each dialog is
// asked to show and what the wrapper makes of the answer. No dialog opens.
#include "controls_fixture.h"

#include "core/hooks.h"
#include "formstest.h"
#include "services/printing/printersys.h"
#include "storage/sqlite/sqlitedb.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/storage_globals.h"
#include "ui/controls/sysdialogs.h"

#include <QDir>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>

namespace melvok {
namespace {

class SkriptDialoge : public ISysDialogAnbieter {
public:
    SkriptDialoge() { installSysDialogAnbieter(this); }
    ~SkriptDialoge() override { installSysDialogAnbieter(nullptr); }
    // The answer: nullopt cancels.
    std::optional<QString> name;
    int filterIndex = 0;
    std::optional<QFont> schrift;
    std::optional<QColor> farbe;
    // What was asked.
    std::vector<TDateiDialogAnfrage> dateiAnfragen;
    QString ordnerStart = QStringLiteral("<nie>");
    QFont schriftStart;
    int laeufe = 0;

    bool Datei(const TDateiDialogAnfrage& a, QString& n, int& index) override
    {
        ++laeufe;
        dateiAnfragen.push_back(a);
        if (!name)
            return false;
        n = *name;
        index = filterIndex;
        return true;
    }
    bool Ordner(const QString&, const QString& start, QString& gewaehlt) override
    {
        ++laeufe;
        ordnerStart = start;
        if (!name)
            return false;
        gewaehlt = *name;
        return true;
    }
    bool Schrift(QWidget*, QFont& f, QColor& c, bool) override
    {
        ++laeufe;
        schriftStart = f;
        if (!schrift)
            return false;
        f = *schrift;
        if (farbe)
            c = *farbe;
        return true;
    }
    bool Farbe(QColor& c) override
    {
        ++laeufe;
        if (!farbe)
            return false;
        c = *farbe;
        return true;
    }
    bool Drucker(QPrinter&) override
    {
        ++laeufe;
        ++druckerLaeufe;
        return druckerBestaetigt;
    }
    bool druckerBestaetigt = false;
    int druckerLaeufe = 0;
};

// The controls' objects and the data layer's list of open databases, which
// the dialogs and the printer ask before a file is taken.
class SysDialogFixture : public ControlsFixture {
protected:
    void SetUp() override
    {
        installStorageGlobals();
        ControlsFixture::SetUp();
    }
};

TEST_F(SysDialogFixture, PairFiltersBecomeQtFilters)
{
    const struct {
        const char* paare;
        const char* qt;
    } faelle[] = {
        {"Cabrillo|*.log;*.cbr|Alle Dateien|*.*", "Cabrillo (*.log *.cbr);;Alle Dateien (*.*)"},
        {"Text (*.txt)|*.txt", "Text (*.txt) (*.txt)"},
        {"", ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(QtFilter(QString::fromUtf8(f.paare)), QString::fromUtf8(f.qt)) << f.paare;
}

TEST_F(SysDialogFixture, SaveNameGetsTheExtensionUnlessItHoldsIt)
{
    SkriptDialoge d;
    const struct {
        const char* gewaehlt;
        const char* ergebnis;
    } faelle[] = {
        {"/tmp/liste", "/tmp/liste.csv"},
        {"/tmp/liste.csv.bak", "/tmp/liste.csv.bak"},
        {"/tmp/LISTE.CSV", "/tmp/LISTE.CSV"},
    };
    for (const auto& f : faelle) {
        d.name = QString::fromUtf8(f.gewaehlt);
        EXPECT_EQ(oSysDialogs->GetSaveDateiname(QStringLiteral("Speichern"), QString(), QString(),
                                                QStringLiteral("CSV|*.csv"), QStringLiteral("csv")),
                  QString::fromUtf8(f.ergebnis));
    }
    d.name.reset();
    EXPECT_TRUE(oSysDialogs->GetSaveDateiname(QString(), QString(), QStringLiteral("x"), QString(), QStringLiteral("csv"))
                    .isEmpty());
    EXPECT_EQ(d.dateiAnfragen.back().defaultExt, QStringLiteral("csv"));
    EXPECT_TRUE(d.dateiAnfragen.back().speichern);
}

TEST_F(SysDialogFixture, SaveStartsInTheGivenFolderOnlyWhenItExists)
{
    SkriptDialoge d;
    QTemporaryDir tmp;
    d.name = tmp.path() + QStringLiteral("/log.adi");
    oSysDialogs->GetSaveDateiname(QString(), tmp.path(), QStringLiteral("log.adi"), QString(), QString());
    EXPECT_EQ(d.dateiAnfragen.back().startOrdner, tmp.path());
    EXPECT_EQ(d.dateiAnfragen.back().startName, tmp.path() + QDir::separator() + QStringLiteral("log.adi"));
    oSysDialogs->GetSaveDateiname(QString(), tmp.path() + QStringLiteral("/fehlt"), QStringLiteral("log.adi"),
                                  QString(), QString());
    EXPECT_TRUE(d.dateiAnfragen.back().startOrdner.isEmpty());
    EXPECT_EQ(d.dateiAnfragen.back().startName, QStringLiteral("log.adi"));
}

TEST_F(SysDialogFixture, FolderChoiceWithoutAnExistingStartHasNoPreselection)
{
    SkriptDialoge d;
    QTemporaryDir tmp;
    const QString vorher = QDir::currentPath();

    QString neudir = tmp.path() + QStringLiteral("/fehlt");
    EXPECT_FALSE(oSysDialogs->SelectDirectory(QStringLiteral("Ordner wählen:"), neudir));
    EXPECT_TRUE(d.ordnerStart.isEmpty());
    EXPECT_TRUE(neudir.isEmpty());

    neudir = tmp.path();
    d.name = QStringLiteral("/tmp");
    // The lower layers' folder question goes to the same wrapper.
    EXPECT_TRUE(userDialogs().selectDirectory(QStringLiteral("Ordner wählen:"), neudir));
    EXPECT_EQ(d.ordnerStart, tmp.path());
    EXPECT_EQ(neudir, QStringLiteral("/tmp"));
    EXPECT_EQ(QDir::currentPath(), vorher);
}

TEST_F(SysDialogFixture, OpenChecksTheExpectedNameWithoutLetterCase)
{
    SkriptDialoge d;
    SkriptAntworten antworten;
    QString dir, name;
    d.name = QStringLiteral("/daten/a.dat");
    EXPECT_EQ(oSysDialogs->GetOpenDateiname(QStringLiteral("Öffnen"), QStringLiteral("/daten"),
                                            QStringLiteral("Daten|*.dat"), QStringLiteral("A.DAT"), dir, name),
              QStringLiteral("/daten/a.dat"));
    EXPECT_EQ(dir, QStringLiteral("/daten/"));
    EXPECT_EQ(name, QStringLiteral("a.dat"));
    EXPECT_TRUE(antworten.anfragen.empty());
    EXPECT_EQ(d.dateiAnfragen.back().filter, QStringLiteral("Daten (*.dat)"));
    EXPECT_FALSE(d.dateiAnfragen.back().mussExistieren);

    d.name = QStringLiteral("/daten/x.dat");
    EXPECT_EQ(oSysDialogs->GetOpenDateiname(QString(), QString(), QStringLiteral("A.DAT")),
              QStringLiteral("/daten/x.dat"));
    ASSERT_EQ(antworten.anfragen.size(), 1u);
    EXPECT_EQ(antworten.anfragen[0].art, QStringLiteral("hpFehler"));
    EXPECT_EQ(antworten.anfragen[0].text, QStringLiteral("Datei nicht gefunden: A.DAT"));

    d.name.reset();
    dir = name = QStringLiteral("alt");
    EXPECT_TRUE(oSysDialogs->GetOpenDateiname(QString(), QString(), QString(), QString(), dir, name).isEmpty());
    EXPECT_TRUE(dir.isEmpty());
    EXPECT_TRUE(name.isEmpty());
}

TEST_F(SysDialogFixture, FontStartsAtTheInterfaceFontIn9PointsAndConvertsSizes)
{
    SkriptDialoge d;
    ThpForm skal;
    QString fontname;
    int fontsize = 0;
    TFontStyles stil = 0;
    TColor farbe = clBlack;
    EXPECT_FALSE(oSysDialogs->GetSchrift(fontname, fontsize, stil, farbe, &skal, false));
    EXPECT_EQ(d.schriftStart.family(), QFont(oSetups->GetFontNameUI()).family());
    EXPECT_EQ(d.schriftStart.pointSize(), skal.Wert2ScreenX(9, eFontfaktorSchrift));
    EXPECT_TRUE(fontname.isEmpty());
    EXPECT_EQ(fontsize, 0);

    QFont neu(QStringLiteral("Liberation Serif"));
    neu.setPointSize(skal.Wert2ScreenX(14, eFontfaktorSchrift));
    neu.setBold(true);
    d.schrift = neu;
    d.farbe = QColor(0, 0, 255);
    EXPECT_TRUE(oSysDialogs->GetSchrift(fontname, fontsize, stil, farbe, &skal, true));
    EXPECT_EQ(fontname, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(fontsize, 14);
    EXPECT_EQ(stil, TFontStyles(fsBold));
    EXPECT_EQ(farbe, RGBColor(0, 0, 255));
}

TEST_F(SysDialogFixture, PicturesAndColours)
{
    SkriptDialoge d;
    QString bild = QStringLiteral("alt.png");
    bool jpg = false;
    d.name = QStringLiteral("/b/karte.jpg");
    EXPECT_TRUE(oSysDialogs->GetSaveBildname(bild, jpg));
    EXPECT_TRUE(jpg);
    EXPECT_EQ(bild, QStringLiteral("/b/karte.jpg"));
    d.filterIndex = 2;
    EXPECT_TRUE(oSysDialogs->GetSaveBildname(bild, jpg));
    EXPECT_FALSE(jpg);

    EXPECT_TRUE(oSysDialogs->GetOpenBildname(bild, true));
    EXPECT_TRUE(d.dateiAnfragen.back().mussExistieren);
    EXPECT_TRUE(d.dateiAnfragen.back().filter.contains(QStringLiteral("Metadateien (*.wmf)")));
    d.name.reset();
    bild = QStringLiteral("bleibt");
    EXPECT_FALSE(oSysDialogs->GetOpenBildname(bild, false));
    EXPECT_EQ(bild, QStringLiteral("bleibt"));

    TColor c = RGBColor(1, 2, 3);
    EXPECT_FALSE(oSysDialogs->GetFarbe(c));
    EXPECT_EQ(c, RGBColor(1, 2, 3));
    d.farbe = QColor(10, 20, 30);
    EXPECT_TRUE(oSysDialogs->GetFarbe(c));
    EXPECT_EQ(c, RGBColor(10, 20, 30));
}

// A picture dialog that fails is not a cancelled one: the failure is said
// once, naming the dialog and the reason; the name stays either way.
TEST_F(SysDialogFixture, FailingPictureDialogIsToldApartFromACancelledOne)
{
    struct WerfendeDialoge : SkriptDialoge {
        bool werfen = false;
        bool Datei(const TDateiDialogAnfrage& a, QString& n, int& index) override
        {
            if (werfen)
                throw std::runtime_error("kein Fenstersystem");
            return SkriptDialoge::Datei(a, n, index);
        }
    };
    const struct {
        const char* dialog;
        std::function<bool(QString&)> lauf;
    } faelle[] = {
        {"Bild öffnen", [](QString& b) { return oSysDialogs->GetOpenBildname(b, true); }},
        {"Bild speichern", [](QString& b) { bool jpg = false; return oSysDialogs->GetSaveBildname(b, jpg); }},
    };
    for (const auto& f : faelle) {
        WerfendeDialoge d;
        SkriptAntworten antworten;
        QString bild = QStringLiteral("bleibt.png");
        EXPECT_FALSE(f.lauf(bild)) << f.dialog;
        EXPECT_TRUE(antworten.anfragen.empty()) << f.dialog << ": cancelled is no failure";
        d.werfen = true;
        EXPECT_FALSE(f.lauf(bild)) << f.dialog;
        EXPECT_EQ(bild, QStringLiteral("bleibt.png")) << f.dialog;
        ASSERT_EQ(antworten.anfragen.size(), 1u) << f.dialog;
        EXPECT_EQ(antworten.anfragen[0].art, QStringLiteral("hpFehler"));
        EXPECT_EQ(antworten.anfragen[0].text, QStringLiteral("Der Dialog \"%1\" konnte nicht ausgeführt werden.\r\n"
                                                             "kein Fenstersystem")
                                                  .arg(QString::fromUtf8(f.dialog)));
    }
}

} // namespace
} // namespace melvok

namespace melvok {
namespace {

// The printer service's print dialog is the provider's: cancelled and
// confirmed answers come back, and no window opens in a test. Without the
// system dialogs the choice counts as cancelled.
TEST_F(SysDialogFixture, PrintDialogAsksTheProvider)
{
    SkriptDialoge d;
    QTemporaryDir ordner;
    TPrinterSS drucker;
    drucker.setDruckerQuelle([] { return QStringList(); });
    drucker.setAusgabeDatei(ordner.filePath(QStringLiteral("druck.pdf")));
    EXPECT_FALSE(drucker.DoPrintDialog());
    d.druckerBestaetigt = true;
    EXPECT_TRUE(drucker.DoPrintDialog());
    EXPECT_EQ(d.druckerLaeufe, 2);

    setzeDruckDialog({});
    EXPECT_FALSE(drucker.DoPrintDialog());
    EXPECT_EQ(d.druckerLaeufe, 2);
    setzeDruckDialog([](QPrinter& p) { return sysDialogAnbieter().Drucker(p); });
}

} // namespace
} // namespace melvok

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QTimer>

#include "druckdialogfahrer.h"
#include "sqlitesperren.h"
#include "test_heim.h"

#include <QCompleter>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>

#include <sqlite3.h>
#include <unistd.h>

namespace melvok {
namespace {

// A database in WAL mode with an open connection that has written: SQLite
// holds a lock on the file and one on the shared-memory file beside it for
// as long as the connection lives.
class OffeneWalDatenbank {
public:
    explicit OffeneWalDatenbank(const QString& pfad) : m_pfad(pfad)
    {
        if (sqlite3_open(QFile::encodeName(pfad).constData(), &m_db) == SQLITE_OK)
            m_ok = sqlite3_exec(m_db,
                                "PRAGMA journal_mode=WAL; CREATE TABLE t(x); INSERT INTO t VALUES(1);"
                                "INSERT INTO t VALUES(2);",
                                nullptr, nullptr, nullptr)
                   == SQLITE_OK;
    }
    ~OffeneWalDatenbank() { sqlite3_close(m_db); }
    bool ok() const { return m_ok && QFileInfo::exists(m_pfad + QStringLiteral("-wal")); }

private:
    QString m_pfad;
    sqlite3* m_db = nullptr;
    bool m_ok = false;
};

// The second process of the dialog test: opens and closes the database
// named in MELVOK_ZWEITER_PROZESS, as a browser or a backup script would.
// Finding nobody else using the file, SQLite checkpoints the write-ahead
// log and deletes it. Skipped in an ordinary run.
TEST(SysDialogZweiterProzess, OpensAndClosesTheDatabase)
{
    const QByteArray pfad = qgetenv("MELVOK_ZWEITER_PROZESS");
    if (pfad.isEmpty())
        GTEST_SKIP() << "the dialog test's second process";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(pfad.constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "SELECT count(*) FROM t", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
}

// The second process: opens and closes the database, and the write-ahead
// log must still be there.
void zweiterProzessOeffnetUndSchliesst(const QString& db)
{
    QProcess zweiter;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MELVOK_ZWEITER_PROZESS"), db);
    // The child runs its one case whatever part of the cases this run has.
    for (const char* v : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_OUTPUT", "GTEST_FILTER"})
        env.remove(QString::fromLatin1(v));
    zweiter.setProcessEnvironment(env);
    zweiter.setProcessChannelMode(QProcess::MergedChannels);
    zweiter.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=SysDialogZweiterProzess.*")});
    ASSERT_TRUE(zweiter.waitForFinished(60000));
    EXPECT_EQ(zweiter.exitCode(), 0) << zweiter.readAll().toStdString();
    EXPECT_TRUE(QFileInfo::exists(db + QStringLiteral("-wal")))
        << "the second process deleted the write-ahead log under the open connection";
}

// SQLite's two locks of the open connection, as another process sees them.
void pruefeSperren(const QString& db, const char* wann)
{
    const testsupport::TSqliteSperren s = testsupport::sqliteSperren(db);
    EXPECT_EQ(s.datenbank, 1) << "the database's shared lock " << wann;
    EXPECT_EQ(s.shm, 1) << "the shared-memory file's lock " << wann;
}

// Qt's own dialogs over a folder that holds a live database, the folder in
// the (test's own) home folder as the program's data folder is by default,
// used as an operator uses them: the detail view with its type column, a
// name typed with its completion, the database chosen in the list, and a
// path typed into the print dialog's output field, which completes from a
// file model of its own. While each dialog shows, and after it closes, the
// process still holds its locks on the database and its shared-memory
// file, so a second process that opens and closes the database leaves the
// write-ahead log in place. (Naming a file's type from its first bytes
// opens and closes the file, which frees every lock the process holds on
// it.)
TEST_F(SysDialogFixture, FileDialogsLeaveTheLocksOfALiveDatabase)
{
    enum class Art { Dateien, Ordner, DruckWahl, DruckFeld };
    const auto drucken = [](const QString& ordner) {
        QPrinter drucker;
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(ordner + QStringLiteral("/druck.pdf"));
        sysDialogAnbieter().Drucker(drucker);
    };
    const struct {
        const char* dialog;
        Art art;
        std::function<void(const QString&)> lauf;
    } faelle[] = {
        {"open", Art::Dateien,
         [](const QString& ordner) {
             QString dir, name;
             oSysDialogs->GetOpenDateiname(QStringLiteral("ADIF-Datei auswählen"), ordner,
                                           QStringLiteral("ADIF|*.adi;*.adif|Alle Dateien|*"), QString(), dir, name);
         }},
        {"save", Art::Dateien,
         [](const QString& ordner) {
             oSysDialogs->GetSaveDateiname(QStringLiteral("Speichern unter"), ordner, QStringLiteral("DL1ABC"),
                                           QStringLiteral("Cabrillo|*.cbr|Alle Dateien|*"), QStringLiteral("cbr"));
         }},
        {"folder", Art::Ordner,
         [](const QString& ordner) {
             QString neudir = ordner;
             oSysDialogs->SelectDirectory(QStringLiteral("Ordner wählen:"), neudir);
         }},
        {"print to a file, chosen with the file chooser", Art::DruckWahl, drucken},
        {"print to a file, typed into the output field", Art::DruckFeld, drucken},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.dialog);
        testsupport::TestHeim heim;
        ASSERT_TRUE(heim.isValid());
        const QString ordner = heim.filePath(QStringLiteral("daten"));
        const QString db = ordner + QStringLiteral("/log.db");
        const QString unter = ordner + QStringLiteral("/unter");
        ASSERT_TRUE(QDir().mkpath(unter));
        OffeneWalDatenbank offen(db);
        ASSERT_TRUE(offen.ok());
        {
            SCOPED_TRACE("before the dialog");
            ASSERT_TRUE(testsupport::sqliteSperren(db).beide());
        }

        bool gezeigt = false;
        bool druckDateiGewaehlt = false;
        bool getippt = false;
        bool beschaeftigt = false;
        // Once the dialog has listed the folder: the operator's steps, the
        // locks, then Cancel. Every wait ends: a dialog that never lists
        // the folder is cancelled and fails below.
        const auto gelistet = [&](QFileSystemModel* modell) {
            return modell && modell->rowCount(modell->index(ordner)) > 0
                   && !modell->type(modell->index(unter)).isEmpty();
        };
        QElapsedTimer uhr;
        uhr.start();
        QTimer schauer;
        schauer.setInterval(20);
        QObject::connect(&schauer, &QTimer::timeout, [&] {
            if (beschaeftigt)
                return;
            QWidget* oben = QApplication::activeModalWidget();
            const bool abgelaufen = uhr.elapsed() > 20000;
            if (auto* pd = qobject_cast<QPrintDialog*>(oben)) {
                if (abgelaufen) {
                    pd->reject();
                    return;
                }
                if (f.art == Art::DruckWahl) {
                    // The file chooser ("..." beside the output file).
                    auto* knopf = pd->findChild<QToolButton*>(QStringLiteral("fileBrowser"));
                    if (druckDateiGewaehlt) {
                        pd->reject();
                    } else if (knopf && knopf->isEnabled()) {
                        druckDateiGewaehlt = true;
                        QTimer::singleShot(0, knopf, [knopf] { knopf->click(); });
                    }
                    return;
                }
                auto* feld = pd->findChild<QLineEdit*>(QStringLiteral("filename"));
                if (!feld || !feld->isEnabled())
                    return;
                if (!getippt) {
                    getippt = true;
                    feld->setFocus();
                    feld->clear();
                    QTest::keyClicks(feld, ordner + QStringLiteral("/lo"));
                    return;
                }
                auto* modell = feld->completer() ? qobject_cast<QFileSystemModel*>(feld->completer()->model())
                                                 : nullptr;
                if (!gelistet(modell))
                    return;
                beschaeftigt = true;
                gezeigt = true;
                EXPECT_FALSE(modell->type(modell->index(db)).isEmpty()) << "the database is completed";
                QTest::qWait(300);
                pruefeSperren(db, "while the dialog shows");
                pd->reject();
                beschaeftigt = false;
                return;
            }
            auto* d = qobject_cast<QFileDialog*>(oben);
            if (!d || gezeigt)
                return;
            // The folder's files come in one batch, each named as it
            // comes: once the subfolder shows, the database was named too.
            auto* modell = d->findChild<QFileSystemModel*>();
            if (!gelistet(modell) && !abgelaufen)
                return;
            beschaeftigt = true;
            gezeigt = true;
            EXPECT_TRUE(gelistet(modell)) << "the dialog never listed the folder";
            d->setViewMode(QFileDialog::Detail);
            if (f.art != Art::Ordner && modell) {
                d->selectNameFilter(d->nameFilters().constLast());
                QTest::qWait(100);
                EXPECT_FALSE(modell->type(modell->index(db)).isEmpty()) << "the database is listed";
                d->selectFile(db);
            }
            if (auto* zeile = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                zeile->clear();
                QTest::keyClicks(zeile, QStringLiteral("lo"));
            }
            QTest::qWait(300);
            pruefeSperren(db, "while the dialog shows");
            d->reject();
            beschaeftigt = false;
        });
        schauer.start();
        f.lauf(ordner);
        schauer.stop();
        EXPECT_TRUE(gezeigt) << "no dialog listed the folder";
        pruefeSperren(db, "after the dialog");
        zweiterProzessOeffnetUndSchliesst(db);
    }
}

// Printing to a file that is one of the program's live databases, by
// every road to the printer's file: typed into Qt's print dialog or chosen
// there with "..." (the dialog refuses it before Qt's own check of the
// field opens the file, and stays open for another name), or set as the
// printer's file by any other caller (the job refuses to start). Each time
// the operator reads why, nothing is written, the locks stay, and the
// database keeps its first bytes and its rows. Another file prints.
TEST_F(SysDialogFixture, PrintToALiveDatabaseIsRefusedAndWritesNothing)
{
    testsupport::TestHeim heim;
    ASSERT_TRUE(heim.isValid());
    const QString ordner = heim.filePath(QStringLiteral("daten"));
    ASSERT_TRUE(QDir().mkpath(ordner));
    const auto conn = oSQLiteDriverListe->InitConnection(eTreiberTabUserContest, ordner + QStringLiteral("/X"));
    ASSERT_TRUE(conn && conn->isOpen());
    ASSERT_EQ(conn->exec(QStringLiteral("CREATE TABLE t(x)")), SQLITE_OK);
    for (int i = 1; i <= 3; ++i)
        ASSERT_GE(conn->exec(QStringLiteral("INSERT INTO t VALUES(?)"), {i}), 0);
    const QString db = ordner + QStringLiteral("/usercontest.db");
    ASSERT_TRUE(QFileInfo::exists(db + QStringLiteral("-wal")));
    const QByteArray kopf = testsupport::ersteBytesImKind(db, 100);
    ASSERT_TRUE(kopf.startsWith("SQLite format 3")) << kopf.toStdString();
    const QString wieEinPdf = ordner + QStringLiteral("/deckblatt.pdf");
    ASSERT_TRUE(QFile::link(db, wieEinPdf));
    pruefeSperren(db, "before");

    enum class Weg { Feld, Wahl, Drucker };
    const struct {
        const char* fall;
        QString datei;
        Weg weg;
    } faelle[] = {
        {"typed into the output field", db, Weg::Feld},
        {"chosen with the file chooser", db, Weg::Wahl},
        {"set as the printer's file", db, Weg::Drucker},
        {"a link named like a PDF, typed", wieEinPdf, Weg::Feld},
        {"a link named like a PDF, set as the printer's file", wieEinPdf, Weg::Drucker},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        SkriptAntworten antworten;
        TPrinterSS drucker;
        drucker.setDruckerQuelle([] { return QStringList(); });
        drucker.setAusgabeDatei(heim.filePath(QStringLiteral("anders.pdf")));
        if (f.weg == Weg::Drucker) {
            drucker.setAusgabeDatei(f.datei);
            EXPECT_FALSE(drucker.BegindocPrim(QStringLiteral("Papierlog - Deckblatt")));
            EXPECT_TRUE(drucker.ZielVerweigert());
            EXPECT_FALSE(drucker.Printing());
        } else {
            testsupport::TDruckDialogFahrer fahrer(f.datei, f.weg == Weg::Wahl);
            const bool bestaetigt = drucker.DoPrintDialog();
            const testsupport::TDruckDialogLauf& lauf = fahrer.lauf;
            EXPECT_TRUE(lauf.eingetragen);
            EXPECT_TRUE(lauf.gedrueckt);
            EXPECT_TRUE(lauf.bliebOffen) << "Print took the database";
            EXPECT_FALSE(bestaetigt);
            EXPECT_EQ(drucker.getAusgabeDatei(), heim.filePath(QStringLiteral("anders.pdf")));
        }
        ASSERT_EQ(antworten.anfragen.size(), 1u);
        EXPECT_EQ(antworten.anfragen[0].art, QStringLiteral("hpFehler"));
        EXPECT_EQ(antworten.anfragen[0].text,
                  QStringLiteral("Die Datei \"%1\" ist eine Datenbank, die das Programm gerade benutzt. Sie kann "
                                 "hier nicht gewählt werden.")
                      .arg(f.datei));
        pruefeSperren(db, "after the refusal");
        EXPECT_EQ(testsupport::ersteBytesImKind(db, 100), kopf);
        EXPECT_EQ(conn->scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 3);
        EXPECT_FALSE(QFileInfo::exists(heim.filePath(QStringLiteral("anders.pdf"))));
    }

    // Any other file prints, typed into the dialog as well.
    SkriptAntworten antworten;
    TPrinterSS drucker;
    drucker.setDruckerQuelle([] { return QStringList(); });
    const QString pdf = heim.filePath(QStringLiteral("deckblatt.pdf"));
    {
        testsupport::TDruckDialogFahrer fahrer(pdf, false);
        EXPECT_TRUE(drucker.DoPrintDialog());
        EXPECT_TRUE(fahrer.lauf.gedrueckt);
        EXPECT_FALSE(fahrer.lauf.bliebOffen);
    }
    EXPECT_EQ(drucker.getAusgabeDatei(), pdf);
    ASSERT_TRUE(drucker.BegindocPrim(QStringLiteral("Papierlog - Deckblatt")));
    EXPECT_FALSE(drucker.ZielVerweigert());
    drucker.textout(100, 100, QStringLiteral("Deckblatt"));
    drucker.Enddoc();
    EXPECT_TRUE(antworten.anfragen.empty());
    QFile gedruckt(pdf);
    ASSERT_TRUE(gedruckt.open(QIODevice::ReadOnly));
    EXPECT_TRUE(gedruckt.read(5).startsWith("%PDF")) << "the printout was written";
    pruefeSperren(db, "after printing another file");
}

// A database the program holds open, or a journal beside it, is refused
// as the file an open, save or picture dialog chose, under any name, and
// the operator reads why; a save whose extension makes it a new file, and
// any other file, are taken.
TEST_F(SysDialogFixture, DatabaseTheProgramHoldsOpenIsRefusedAsTheChosenFile)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    ToSQLiteDriverListe liste;
    ToSQLiteDriverListe* const vorher = oSQLiteDriverListe;
    oSQLiteDriverListe = &liste;
    // The program's list is back whatever fails below.
    const auto zurueck = qScopeGuard([vorher] { oSQLiteDriverListe = vorher; });
    const auto conn = liste.InitConnection(eTreiberTabUserContest, ordner.filePath(QStringLiteral("X")));
    ASSERT_TRUE(conn && conn->isOpen());
    ASSERT_EQ(conn->exec(QStringLiteral("CREATE TABLE t(x)")), SQLITE_OK);
    const QString db = ordner.filePath(QStringLiteral("usercontest.db"));
    ASSERT_TRUE(QFileInfo::exists(db + QStringLiteral("-wal")));
    const QString anders = ordner.filePath(QStringLiteral("log.db"));
    ASSERT_TRUE(QFile::link(db, anders));
    const QString hart = ordner.filePath(QStringLiteral("kopie.db"));
    ASSERT_EQ(::link(QFile::encodeName(db).constData(), QFile::encodeName(hart).constData()), 0);
    // A journal that does not stand yet, under its own name and through a link.
    const QString journal = db + QStringLiteral("-journal");
    ASSERT_FALSE(QFileInfo::exists(journal));
    const QString zumJournal = ordner.filePath(QStringLiteral("journal.txt"));
    ASSERT_TRUE(QFile::link(journal, zumJournal));
    QFile adi(ordner.filePath(QStringLiteral("log.adi")));
    ASSERT_TRUE(adi.open(QIODevice::WriteOnly));
    adi.close();

    SkriptDialoge d;
    SkriptAntworten antworten;
    const auto oeffnen = [] {
        return oSysDialogs->GetOpenDateiname(QStringLiteral("ADIF-Datei auswählen"), QString(), QString());
    };
    const auto speichern = [](const char* ext) {
        return oSysDialogs->GetSaveDateiname(QStringLiteral("Speichern unter"), QString(), QString(), QString(),
                                             QString::fromLatin1(ext));
    };
    const auto bild = [] {
        QString b;
        return oSysDialogs->GetOpenBildname(b, false) ? b : QString();
    };
    const struct {
        const char* fall;
        QString gewaehlt;
        std::function<QString()> lauf;
        QString ergebnis; // empty: refused
    } faelle[] = {
        {"open the database", db, oeffnen, {}},
        {"open it under another name", anders, oeffnen, {}},
        {"open its write-ahead log", db + QStringLiteral("-wal"), oeffnen, {}},
        {"save over it", db, [&] { return speichern(""); }, {}},
        {"save over it by a hard link", hart, [&] { return speichern(""); }, {}},
        {"save over it by a relative name", QDir::current().relativeFilePath(db), [&] { return speichern(""); }, {}},
        {"save as its journal not made yet", journal, [&] { return speichern(""); }, {}},
        {"save through a link to that journal", zumJournal, [&] { return speichern(""); }, {}},
        {"save with an extension", db, [&] { return speichern("cbr"); }, db + QStringLiteral(".cbr")},
        {"picture", db, bild, {}},
        {"another file", adi.fileName(), oeffnen, adi.fileName()},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        antworten.anfragen.clear();
        d.name = f.gewaehlt;
        EXPECT_EQ(f.lauf(), f.ergebnis);
        if (f.ergebnis.isEmpty()) {
            ASSERT_EQ(antworten.anfragen.size(), 1u);
            EXPECT_EQ(antworten.anfragen[0].art, QStringLiteral("hpFehler"));
            EXPECT_EQ(antworten.anfragen[0].text,
                      QStringLiteral("Die Datei \"%1\" ist eine Datenbank, die das Programm gerade benutzt. Sie kann "
                                     "hier nicht gewählt werden.")
                          .arg(f.gewaehlt));
        } else {
            EXPECT_TRUE(antworten.anfragen.empty());
        }
    }

    // Closed, it is a file like any other.
    liste.SchliesseConnection(eTreiberTabUserContest);
    d.name = db;
    EXPECT_EQ(oeffnen(), db);
}

} // namespace
} // namespace melvok
