// The system-dialog wrappers over a scripted provider: what each dialog is
// asked to show and what the wrapper makes of the answer. No dialog opens.
#include "controls_fixture.h"

#include "core/hooks.h"
#include "formstest.h"
#include "services/printing/printersys.h"
#include "storage/sqlite/sqlitedb.h"
#include "storage/sqlite/sqlitedriverliste.h"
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

using SysDialogFixture = ControlsFixture;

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

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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

// The locks this process holds on the file, from the kernel's lock list.
int eigeneSperren(const QString& pfad)
{
    struct stat st {};
    if (::stat(QFile::encodeName(pfad).constData(), &st) != 0)
        return -1;
    const QByteArray datei = QByteArray::number(major(st.st_dev), 16).rightJustified(2, '0') + ':'
                             + QByteArray::number(minor(st.st_dev), 16).rightJustified(2, '0') + ':'
                             + QByteArray::number(qulonglong(st.st_ino));
    QFile f(QStringLiteral("/proc/locks"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pid = QByteArray::number(qint64(::getpid()));
    int n = 0;
    for (const QByteArray& zeile : f.readAll().split('\n')) {
        // "1: POSIX  ADVISORY  READ 4711 08:01:123456 128 128"
        const QList<QByteArray> t = zeile.simplified().split(' ');
        if (t.size() >= 6 && t[1] != "->" && t[4] == pid && t[5] == datei)
            ++n;
    }
    return n;
}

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

// Qt's own dialogs over a folder that holds a live database, used as an
// operator uses them (the detail view with its type column, a name typed
// with its completion, the database chosen in the list): while each file
// and folder dialog shows, and after it closes, the process still holds
// its locks on the database and its shared-memory file, so a second
// process that opens and closes the database leaves the write-ahead log in
// place. (Naming a file's type from its first bytes opens and closes the
// file, which frees every lock the process holds on it.)
TEST_F(SysDialogFixture, FileDialogsLeaveTheLocksOfALiveDatabase)
{
    const struct {
        const char* dialog;
        bool dateien; // the dialog lists files
        std::function<void(const QString&)> lauf;
    } faelle[] = {
        {"open", true,
         [](const QString& ordner) {
             QString dir, name;
             oSysDialogs->GetOpenDateiname(QStringLiteral("ADIF-Datei auswählen"), ordner,
                                           QStringLiteral("ADIF|*.adi;*.adif|Alle Dateien|*"), QString(), dir, name);
         }},
        {"save", true,
         [](const QString& ordner) {
             oSysDialogs->GetSaveDateiname(QStringLiteral("Speichern unter"), ordner, QStringLiteral("DL1ABC"),
                                           QStringLiteral("Cabrillo|*.cbr|Alle Dateien|*"), QStringLiteral("cbr"));
         }},
        {"folder", false,
         [](const QString& ordner) {
             QString neudir = ordner;
             oSysDialogs->SelectDirectory(QStringLiteral("Ordner wählen:"), neudir);
         }},
        {"print to a file", true,
         [](const QString& ordner) {
             QPrinter drucker;
             drucker.setOutputFormat(QPrinter::PdfFormat);
             drucker.setOutputFileName(ordner + QStringLiteral("/druck.pdf"));
             sysDialogAnbieter().Drucker(drucker);
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.dialog);
        QTemporaryDir ordner;
        ASSERT_TRUE(ordner.isValid());
        const QString db = ordner.filePath(QStringLiteral("log.db"));
        const QString shm = db + QStringLiteral("-shm");
        const QString unter = ordner.filePath(QStringLiteral("unter"));
        ASSERT_TRUE(QDir().mkpath(unter));
        OffeneWalDatenbank offen(db);
        ASSERT_TRUE(offen.ok());
        const int dbSperren = eigeneSperren(db);
        const int shmSperren = eigeneSperren(shm);
        ASSERT_GT(dbSperren, 0);
        ASSERT_GT(shmSperren, 0);

        bool gezeigt = false;
        bool druckDateiGewaehlt = false;
        bool beschaeftigt = false;
        // While the dialog shows: once it has listed the folder, the
        // operator's steps, the locks, then Cancel. Every wait ends: a
        // dialog that never lists the folder is cancelled and fails below.
        QElapsedTimer uhr;
        uhr.start();
        QTimer schauer;
        schauer.setInterval(20);
        QObject::connect(&schauer, &QTimer::timeout, [&] {
            if (beschaeftigt)
                return;
            QWidget* oben = QApplication::activeModalWidget();
            const bool abgelaufen = uhr.elapsed() > 20000;
            // The print dialog's file chooser ("..." beside the output file).
            if (auto* pd = qobject_cast<QPrintDialog*>(oben)) {
                auto* knopf = pd->findChild<QToolButton*>(QStringLiteral("fileBrowser"));
                if (druckDateiGewaehlt || abgelaufen) {
                    pd->reject();
                } else if (knopf && knopf->isEnabled()) {
                    druckDateiGewaehlt = true;
                    QTimer::singleShot(0, knopf, [knopf] { knopf->click(); });
                }
                return;
            }
            auto* d = qobject_cast<QFileDialog*>(oben);
            if (!d || gezeigt)
                return;
            // The folder's files come in one batch, each named as it
            // comes: once the subfolder shows, the database was named too.
            auto* modell = d->findChild<QFileSystemModel*>();
            const bool gelistet = modell && modell->rowCount(modell->index(ordner.path())) > 0
                                  && !modell->type(modell->index(unter)).isEmpty();
            if (!gelistet && !abgelaufen)
                return;
            beschaeftigt = true;
            gezeigt = true;
            EXPECT_TRUE(gelistet) << "the dialog never listed the folder";
            d->setViewMode(QFileDialog::Detail);
            if (f.dateien) {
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
            EXPECT_EQ(eigeneSperren(db), dbSperren) << "while the dialog shows";
            EXPECT_EQ(eigeneSperren(shm), shmSperren) << "while the dialog shows";
            d->reject();
            beschaeftigt = false;
        });
        schauer.start();
        f.lauf(ordner.path());
        schauer.stop();
        EXPECT_TRUE(gezeigt) << "no file dialog showed";
        EXPECT_EQ(eigeneSperren(db), dbSperren) << "after the dialog";
        EXPECT_EQ(eigeneSperren(shm), shmSperren) << "after the dialog";
        zweiterProzessOeffnetUndSchliesst(db);
    }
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
    const auto conn = liste.InitConnection(eTreiberTabUserContest, ordner.filePath(QStringLiteral("X")));
    ASSERT_TRUE(conn && conn->isOpen());
    ASSERT_EQ(conn->exec(QStringLiteral("CREATE TABLE t(x)")), SQLITE_OK);
    const QString db = ordner.filePath(QStringLiteral("usercontest.db"));
    ASSERT_TRUE(QFileInfo::exists(db + QStringLiteral("-wal")));
    const QString anders = ordner.filePath(QStringLiteral("log.db"));
    ASSERT_TRUE(QFile::link(db, anders));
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
    oSQLiteDriverListe = vorher;
}

} // namespace
} // namespace melvok
