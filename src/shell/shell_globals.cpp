// The shell's global objects and the program start.
#include "shell/shell_globals.h"

#include "contest/contest_globals.h"
#include "contest/contestumfeld_prefix.h"
#include "core/globals.h"
#include "services/services_globals.h"
#include "core/hooks.h"
#include "logbook/logbook_globals.h"
#include "refdata/refdata_globals.h"
#include "statistics/statistics_globals.h"
#include "settings/settings_globals.h"
#include "shell/contestbrow.h"
#include "shell/eingcontctrl.h"
#include "shell/eingcontform.h"
#include "shell/hilfe.h"
#include "shell/modulcontest.h"
#include "shell/programme.h"
#include "shell/startohneplatz.h"
#include "shell/updatefkt.h"
#include "storage/sqlite/freierplatz.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/storage_globals.h"
#include "storage/table/dbfkt.h"
#include "ui/controls/controls_globals.h"
#include "ui/controls/prefauswahl.h"
#include "ui/forms/forms_globals.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTranslator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

static void shellRessourcenInit() { Q_INIT_RESOURCE(shell); }

namespace melvok {

namespace {

// The contest services' neighbours as the shell serves them: the prefix
// look-up of today as before, and the maker's other-programs window.
class TShellUmfeld : public TContestUmfeldPrefix {
public:
    void InfoFensterProgramme() override { ZeigeWeitereProgramme(); }
};

} // namespace

void registriereShellRessourcen() { ::shellRessourcenInit(); }

void installShellGlobals()
{
    registriereShellRessourcen();
    setGlobalSlot(GlobalId::ModulContestFkt, [] { oModulContestFkt = new TXVModulContestFkt; },
                  [] {
                      delete oModulContestFkt;
                      oModulContestFkt = nullptr;
                      ModulContestBefehl.clear();
                      ModulContestCaptionVorsatz.clear();
                  });
    installUpdateGlobals();
    static TShellUmfeld umfeld;
    installContestUmfeld(&umfeld);
    // The module object's set-up run is the set-up controller on the
    // module's own header tables and contest record.
    installEinrichtungsLauf([](char16_t contesttyp, std::uint8_t wie, bool beimEnde, std::int64_t& dbRef,
                               std::uint8_t& startMitLive) {
        TXVModulContestFkt* m = oModulContestFkt;
        if (!m || !m->aktdbContestKopf || !m->aktdbContestKopfZus)
            return false;
        std::int32_t ref = 0;
        if (!eingContStdAusfuehren(contesttyp, wie, beimEnde, *m->aktdbContestKopf, *m->aktdbContestKopfZus,
                                   m->AktContestRec, ref, startMitLive))
            return false;
        dbRef = ref;
        return true;
    });
}

int MelvokProgramm(const Hauptschleife& schleife, const ObereGlobals& obere)
{
    installCoreGlobals();
    installServicesGlobals();
    installStorageGlobals();
    installSettingsGlobals();
    installRefdataGlobals();
    installLogbookGlobals();
    installContestGlobals();
    installFormsGlobals();
    installControlsGlobals();
    installAuswahlDXCCDialog();
    installStatisticsGlobals();
    installShellGlobals();
    if (obere)
        obere();
    GlobalsScope globals;
    // The set-up window behind the module object's set-up run, with help
    // through the program's own help window.
    installEingContStdFenster();
    TEingContestStdForm::setzeHilfeAufruf([](int kontext) { ZeigeHilfe(kontext, QApplication::activeWindow()); });
    return ProgrammLauf(schleife);
}

int ProgrammLauf(const Hauptschleife& schleife)
{
    // The working folder: the current folder, with its separator.
    setIsamPathPrefix(QDir::currentPath() + QLatin1Char('/'));

    // The main window's creation begins with the data layer. It is started
    // here, before the window object exists, so a failure (the data layer
    // has shown its own error window) ends the program with no window.
    if (!oDBFkt || !oDBFkt->Initialisiere_Datenbanken()) {
        setIsamPathPrefix(QString());
        return 1;
    }

    int ergebnis = 0;
    {
        // The free space was enough when the data layer started; a disk
        // that fills meanwhile fails the window's opens of its databases,
        // and then the start ends as it would have at the data layer's
        // check, with the one message and without the window.
        if (oSQLiteDriverListe)
            (void)oSQLiteDriverListe->nimmPlatzFehlte();
        std::optional<TStartOhnePlatz> ohnePlatz(std::in_place);
        TContestBrow fenster(nullptr);
        ContestBrow = &fenster;
        setHauptSkalForm(&fenster);
        // Without the room the window ends unshown, its parts' end work
        // as quiet as their start.
        const bool platzFehlte = ohnePlatz->platzFehlt();
        if (!platzFehlte)
            ohnePlatz.reset();
        if (platzFehlte) {
            ergebnis = 1;
        } else if (schleife) {
            ergebnis = schleife(fenster);
        } else {
            QObject::connect(&fenster, &QDialog::finished, qApp, [] { QCoreApplication::quit(); });
            fenster.show();
            ergebnis = QApplication::exec();
        }
        fenster.PreFormDestroy();
        setHauptSkalForm(nullptr);
        ContestBrow = nullptr;
    }
    setIsamPathPrefix(QString());
    return ergebnis;
}

QString MelvokDatenOrdner()
{
    const QString gewaehlt = qEnvironmentVariable("MELVOK_DATA_DIR");
    if (!gewaehlt.isEmpty())
        return QDir::cleanPath(QDir(gewaehlt).absolutePath());
    const QString heim = QDir::homePath();
    QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dokumente.isEmpty() || QDir::cleanPath(dokumente) == QDir::cleanPath(heim))
        dokumente = heim + QStringLiteral("/Documents");
    return QDir::cleanPath(dokumente + QStringLiteral("/Melvok"));
}

namespace {

// The folders of pfad that are missing, outermost first.
QStringList sgFehlendeOrdner(const QString& pfad)
{
    QStringList fehlen;
    for (QString p = pfad; !p.isEmpty() && !QFileInfo::exists(p);) {
        fehlen.prepend(p);
        const QString oben = QFileInfo(p).path();
        if (oben == p)
            break;
        p = oben;
    }
    return fehlen;
}

// Makes the folders, outermost first; at the first that cannot be made,
// the system's error number, and the folders made so far in gemacht.
int sgMacheOrdner(const QStringList& ordner, QStringList& gemacht)
{
    for (const QString& o : ordner) {
        if (::mkdir(QFile::encodeName(o).constData(), 0777) == 0) {
            gemacht << o;
            continue;
        }
        const int fehlerNr = errno;
        // Made meanwhile by another program: it stands, and stays.
        if (fehlerNr == EEXIST && QFileInfo(o).isDir())
            continue;
        return fehlerNr;
    }
    return 0;
}

// A lock file that cannot be made for want of room (no block or no file
// entry left) is the full disk the start's check would name: said in its
// words, with what is free and what the program needs. Empty for other
// failures, and where the system does not say the disk is short.
QString sgPlatzMeldung(const QString& ordner, int fehlerNr)
{
    if (fehlerNr != ENOSPC && fehlerNr != EDQUOT)
        return {};
    return platzMeldungBeimStart(ordner, freierPlatz(ordner), freieDateien(ordner));
}

} // namespace

bool MelvokDatenOrdnerWaehlen(QString& fehler, QString* gewaehlt, QString* angelegt)
{
    // Made absolute here, once: a relative name would mean another folder
    // once this one is the current folder.
    const QString ordner = MelvokDatenOrdner();
    // The outermost folder still missing: what this call makes.
    const QStringList fehlen = sgFehlendeOrdner(ordner);
    const QString fehlt = fehlen.isEmpty() ? QString() : fehlen.front();
    QStringList gemacht;
    if (const int fehlerNr = sgMacheOrdner(fehlen, gemacht); fehlerNr != 0) {
        // Made part of the way (a disk that runs out of room or of file
        // entries between two levels): what this call made goes again.
        if (!gemacht.isEmpty())
            DatenOrdnerZuruecknehmen(gemacht.back(), gemacht.front());
        fehler = QStringLiteral("Der Datenordner \"%1\" kann nicht angelegt werden (%2).")
                     .arg(QDir::toNativeSeparators(ordner), QString::fromLocal8Bit(std::strerror(fehlerNr)));
        return false;
    }
    if (!QFileInfo(ordner).isDir()) {
        fehler = QStringLiteral("Der Datenordner \"%1\" kann nicht angelegt werden (%2).")
                     .arg(QDir::toNativeSeparators(ordner), QString::fromLocal8Bit(std::strerror(ENOTDIR)));
        return false;
    }
    if (!QDir::setCurrent(ordner)) {
        DatenOrdnerZuruecknehmen(ordner, fehlt);
        fehler = QStringLiteral("Der Datenordner \"%1\" kann nicht ge\u00f6ffnet werden.")
                     .arg(QDir::toNativeSeparators(ordner));
        return false;
    }
    if (angelegt)
        *angelegt = fehlt;
    if (gewaehlt)
        *gewaehlt = ordner;
    return true;
}

bool DatenOrdnerSperre::nimm(const QString& ordner, QString& fehler)
{
    gibFrei();
    const QString name = QDir::toNativeSeparators(ordner);
    const QString lockDatei = QDir(ordner).filePath(QStringLiteral(".melvok.lock"));
    const QByteArray pfad = QFile::encodeName(lockDatei);
    int fehlerNr = 0;
    // A lock file another start takes back (it was refused) is removed
    // while that start still holds it: a hold taken on it meanwhile is on a
    // file that no longer stands, and is taken again on the one that does.
    for (int versuch = 0; versuch < 8; ++versuch) {
        // flock() locks the open file, not the process: closing another
        // handle on the file (a file dialog reading it, a copy) does not
        // free it, as it would a record lock. Read access is enough for it,
        // so a lock file another user made serves too. Not handed on to
        // programs started from here, which could outlive this one and keep
        // the folder.
        int fd = ::open(pfad.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        const bool neu = fd >= 0;
        // Gone between the two opens: taken back by a start that held it.
        bool weg = false;
        if (fd < 0 && errno == EEXIST) {
            fd = ::open(pfad.constData(), O_RDWR | O_CLOEXEC);
            weg = fd < 0 && errno == ENOENT;
        }
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
            fd = ::open(pfad.constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0 && errno == ENOENT)
                return true;
        }
        if (fd < 0) {
            fehlerNr = errno;
            if (weg)
                continue;
            break;
        }
        int rc = 0;
        do
            rc = ::flock(fd, LOCK_EX | LOCK_NB);
        while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            fehlerNr = errno;
            ::close(fd);
            break;
        }
        struct stat gehalten {}, steht {};
        if (::fstat(fd, &gehalten) == 0 && ::stat(pfad.constData(), &steht) == 0 && gehalten.st_dev == steht.st_dev
            && gehalten.st_ino == steht.st_ino) {
            datei_ = fd;
            angelegt_ = neu ? lockDatei : QString();
            return true;
        }
        ::close(fd);
        fehlerNr = ENOENT;
    }
    if (fehlerNr == EWOULDBLOCK)
        fehler = QStringLiteral("Der Datenordner \"%1\" wird schon von einem anderen laufenden Melvok benutzt. "
                                "Das Programm wird beendet; es hat nichts geschrieben. "
                                "Beenden Sie zuerst das andere Melvok, oder starten Sie dieses mit einem anderen "
                                "Datenordner (Umgebungsvariable MELVOK_DATA_DIR).")
                     .arg(name);
    else if (QString voll = sgPlatzMeldung(ordner, fehlerNr); !voll.isEmpty())
        fehler = voll;
    else
        fehler = QStringLiteral("Der Datenordner \"%1\" kann nicht f\u00fcr dieses Programm gesperrt werden (%2). "
                                "Das Programm wird beendet.")
                     .arg(name, QString::fromLocal8Bit(std::strerror(fehlerNr)));
    return false;
}

void DatenOrdnerSperre::gibFrei()
{
    if (datei_ >= 0)
        ::close(datei_);
    datei_ = -1;
    angelegt_.clear();
}

void DatenOrdnerSperre::nimmZurueck()
{
    // Removed while it is still held: another start that opened it
    // meanwhile finds it gone once it holds it, and takes a new one.
    if (datei_ >= 0 && !angelegt_.isEmpty())
        ::unlink(QFile::encodeName(angelegt_).constData());
    gibFrei();
}

void DatenOrdnerZuruecknehmen(const QString& ordner, const QString& angelegt)
{
    if (angelegt.isEmpty())
        return;
    const QString oben = QDir::cleanPath(angelegt);
    QString p = QDir::cleanPath(ordner);
    // Only folders inside the one made (or it): never one that stood.
    if (p != oben && !p.startsWith(oben + QLatin1Char('/')))
        return;
    while (true) {
        // rmdir removes an empty folder only: whatever is in it stays.
        if (::rmdir(QFile::encodeName(p).constData()) != 0 || p == oben)
            return;
        p = QFileInfo(p).path();
    }
}

int MelvokMain(int argc, char** argv, const ObereGlobals& obere)
{
    // One look on every desktop, the same the tests see.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Melvok"));
    QApplication::setApplicationDisplayName(QStringLiteral("Melvok"));
    // The program speaks German; the toolkit's own dialogs (file choice,
    // printer) should too. Without the translation files they stay English.
    QTranslator qtDeutsch;
    if (qtDeutsch.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtDeutsch);
    return MelvokStart(obere);
}

int MelvokStart(const ObereGlobals& obere)
{
    // The working folder the start takes (ProgrammLauf) is the data folder,
    // never the folder the program was started from. Without it there is
    // nowhere to keep the tables. The program's own message dialogs need
    // the global objects, which are not made yet: a plain window of the
    // toolkit says it, and the error output too (only there on a platform
    // without a screen, where nobody could close the window).
    auto endeMit = [](const QString& fehler, const QString& fensterText) {
        std::fprintf(stderr, "%s\n", fehler.toLocal8Bit().constData());
        if (!ohneBildschirm())
            QMessageBox::critical(nullptr, QStringLiteral("Melvok"), fensterText);
        return 1;
    };
    QString fehler;
    QString ordner;
    QString angelegt;
    const QString vorher = QDir::currentPath();
    if (!MelvokDatenOrdnerWaehlen(fehler, &ordner, &angelegt))
        return endeMit(fehler, fehler + QStringLiteral("\n\n")
                                   + QString::fromUtf8("Das Programm wird beendet. Legen Sie den Ordner an oder "
                                                       "wählen Sie mit der Umgebungsvariablen MELVOK_DATA_DIR "
                                                       "einen Ordner, in dem Sie schreiben dürfen."));
    // A start that is refused says "es hat nichts geschrieben": what it
    // made for itself goes again, the lock file and the folders it made
    // (left as the folder it started from, which may be one of them).
    const auto zuruecknehmen = [&](DatenOrdnerSperre& s) {
        s.nimmZurueck();
        QDir::setCurrent(vorher);
        DatenOrdnerZuruecknehmen(ordner, angelegt);
    };
    // One program per data folder, taken before anything in it is opened
    // and kept until everything is closed again.
    DatenOrdnerSperre sperre;
    if (!sperre.nimm(ordner, fehler)) {
        zuruecknehmen(sperre);
        return endeMit(fehler, fehler);
    }
    const int ergebnis = MelvokProgramm({}, obere);
    if (ergebnis != 0)
        zuruecknehmen(sperre);
    return ergebnis;
}

} // namespace melvok
