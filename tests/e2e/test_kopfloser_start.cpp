// The real program started as a process on a platform without a screen:
// a start that fails says why on the error output and ends with exit code
// 1, instead of waiting at a message window nobody can see or answer; one
// that runs works in the data folder chosen and holds it. Each start has a
// home folder of its own.
#include "test_heim.h"
#include "volle_platte.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace melvok {
namespace {

// A sound SQLite database of a few hundred pages at pfad.
bool macheDatenbank(const QString& pfad)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(pfad).constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    const int rc = sqlite3_exec(db,
                                "CREATE TABLE t(id INTEGER PRIMARY KEY, call TEXT, info TEXT);"
                                "CREATE INDEX t_call ON t(call);"
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                "INSERT INTO t(call, info) SELECT 'DL' || i || 'X', printf('%.60d', i) FROM n;",
                                nullptr, nullptr, nullptr);
    return sqlite3_close(db) == SQLITE_OK && rc == SQLITE_OK;
}

// Pages past the header overwritten with noise: a disk that lost blocks.
bool beschaedige(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadWrite) || f.size() < 81920)
        return false;
    QByteArray rauschen(81920 - 12288, '\0');
    std::uint32_t x = 0x2545F491u;
    for (char& c : rauschen) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = char(x & 0xFF);
    }
    return f.seek(12288) && f.write(rauschen) == rauschen.size();
}

struct Lauf {
    bool beendet = false;
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString stderrText;
};

// Where a start runs: its data folder (MELVOK_DATA_DIR as given), the
// folder it is started from (empty: the data folder) and its home.
struct Ort {
    QString daten;
    QString heim;
    QString start;
};

// The program's start at ort under the given platform, not yet begun.
void bereite(QProcess& p, const Ort& ort, const QString& plattform)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), plattform);
    env.insert(QStringLiteral("MELVOK_DATA_DIR"), ort.daten);
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    testsupport::heimUnter(env, ort.heim);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(ort.start.isEmpty() ? ort.daten : ort.start);
}

// The program at ort under the given platform. The wait is a guard against
// a hang only, far longer than the start takes.
Lauf starte(const Ort& ort, const QString& plattform)
{
    QProcess p;
    bereite(p, ort, plattform);
    p.start(QStringLiteral(MELVOK_EXE), {});
    Lauf l;
    if (!p.waitForStarted(30000))
        return l;
    l.beendet = p.waitForFinished(120000);
    if (!l.beendet) {
        p.kill();
        p.waitForFinished(10000);
    }
    l.exitCode = p.exitCode();
    l.status = p.exitStatus();
    l.stderrText = QString::fromLocal8Bit(p.readAllStandardError());
    return l;
}

// What a start could change in a folder: each entry's name with its inode,
// size and change times, and the folder's own ("."), which a file made and
// removed again changes too.
using Stand = std::map<QString, std::tuple<ino_t, off_t, long long, long long>>;

Stand standVon(const QString& ordner)
{
    Stand stand;
    QStringList namen =
        QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    namen << QStringLiteral(".");
    for (const QString& name : namen) {
        struct stat st {};
        if (::stat(QFile::encodeName(ordner + QLatin1Char('/') + name).constData(), &st) != 0)
            continue;
        stand[name] = {st.st_ino, st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec,
                       st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec};
    }
    return stand;
}

// Waits until the running program p is up on ordner: its contest database is
// there and the folder has not changed for two seconds. False when p ended or the
// bounded wait ran out.
bool wartetBisOben(QProcess& p, const QString& ordner)
{
    QDeadlineTimer frist(120000);
    Stand zuletzt;
    int gleich = 0;
    while (!frist.hasExpired()) {
        // Waiting on the process, not sleeping, so that one that ended is
        // seen at once.
        if (p.state() != QProcess::Running || p.waitForFinished(200))
            return false;
        const Stand jetzt = standVon(ordner);
        gleich = jetzt == zuletzt ? gleich + 1 : 0;
        zuletzt = jetzt;
        if (jetzt.count(QStringLiteral("usercontest.db")) && gleich >= 10)
            return true;
    }
    return false;
}

// A second start at ort, beside a program that holds its data folder
// ordner (absolute): it ends at once with exit code 1, says on the error
// output that the folder named is in use and what to do, and touches
// nothing there.
void pruefeZweitenStart(const Ort& ort, const QString& ordner)
{
    const Stand vorher = standVon(ordner);
    const Lauf l = starte(ort, QStringLiteral("offscreen"));
    ASSERT_TRUE(l.beendet) << "the second start waited: " << l.stderrText.toStdString();
    EXPECT_EQ(l.status, QProcess::NormalExit) << l.stderrText.toStdString();
    EXPECT_EQ(l.exitCode, 1) << l.stderrText.toStdString();
    const QString belegt = QStringLiteral("Der Datenordner \"%1\" wird schon von einem anderen laufenden Melvok "
                                          "benutzt. Das Programm wird beendet; es hat nichts geschrieben. ")
                               .arg(QDir::toNativeSeparators(ordner));
    EXPECT_TRUE(l.stderrText.contains(belegt)) << l.stderrText.toStdString();
    EXPECT_TRUE(l.stderrText.contains(QStringLiteral("Beenden Sie zuerst das andere Melvok")))
        << l.stderrText.toStdString();
    EXPECT_TRUE(l.stderrText.contains(QStringLiteral("MELVOK_DATA_DIR"))) << l.stderrText.toStdString();
    EXPECT_TRUE(standVon(ordner) == vorher) << "the second start changed the data folder";
}

} // namespace

// A damaged contest database in the data folder, started offscreen and on
// the minimal platform: the program ends on its own with exit code 1, the
// message that names the file on the error output, and the file as it was.
TEST(KopfloserStart, DamagedContestDatabaseEndsWithExitCodeOneAndTheMessageOnStderr)
{
    for (const char* plattform : {"offscreen", "minimal"}) {
        SCOPED_TRACE(plattform);
        QTemporaryDir dir, heim;
        ASSERT_TRUE(dir.isValid() && heim.isValid());
        const QString datei = dir.path() + QStringLiteral("/usercontest.db");
        ASSERT_TRUE(macheDatenbank(datei));
        ASSERT_TRUE(beschaedige(datei));
        QByteArray vorher;
        {
            QFile f(datei);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            vorher = f.readAll();
        }

        const Lauf l = starte({dir.path(), heim.path(), {}}, QString::fromLatin1(plattform));
        ASSERT_TRUE(l.beendet) << "the program waited: " << l.stderrText.toStdString();
        EXPECT_EQ(l.status, QProcess::NormalExit) << l.stderrText.toStdString();
        EXPECT_EQ(l.exitCode, 1) << l.stderrText.toStdString();
        EXPECT_TRUE(l.stderrText.contains(
            QString::fromUtf8("Die Datei \"%1\" ist beschädigt").arg(QDir::toNativeSeparators(datei))))
            << l.stderrText.toStdString();
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll() == vorher) << "the damaged file is left as it was";
    }
}

// A data folder on a disk that is full (a small tmpfs, where the test may
// mount one): the program says so once on the error output, naming the
// folder, and ends with exit code 1, its databases as they were and no
// file made beside them, its lock file taken back too; a data folder it
// had to make is taken back with the parents it made. Room made, it
// starts.
TEST(KopfloserStart, FullDiskEndsWithOneMessageAndLeavesTheFolderAsItWas)
{
    // Room enough, once freed, for the default prefix data the start imports.
    testsupport::VollePlatte platte(32 * 1024 * 1024);
    if (!platte.bereit())
        GTEST_SKIP() << platte.grund().toStdString();
    QTemporaryDir heim;
    ASSERT_TRUE(heim.isValid());
    const QString ordner = platte.pfad() + QStringLiteral("/daten");
    ASSERT_TRUE(QDir().mkpath(ordner));
    ASSERT_TRUE(macheDatenbank(ordner + QStringLiteral("/usercontest.db")));
    ASSERT_TRUE(macheDatenbank(ordner + QStringLiteral("/userlogbuch.db")));
    ASSERT_TRUE(platte.fuelle());
    // Names, sizes and checksums of everything but the lock file.
    const auto inhalt = [&ordner] {
        std::map<QString, QByteArray> m;
        for (const QFileInfo& fi : QDir(ordner).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (fi.fileName() == QStringLiteral(".melvok.lock"))
                continue;
            QFile f(fi.absoluteFilePath());
            m[fi.fileName()] = QByteArray::number(fi.size()) + ' '
                               + QCryptographicHash::hash(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(),
                                                          QCryptographicHash::Sha256)
                                     .toHex();
        }
        return m;
    };
    const auto vorher = inhalt();
    ASSERT_EQ(vorher.size(), 2u);

    const Lauf l = starte({ordner, heim.path(), {}}, QStringLiteral("offscreen"));
    ASSERT_TRUE(l.beendet) << "the program waited: " << l.stderrText.toStdString();
    EXPECT_EQ(l.status, QProcess::NormalExit) << l.stderrText.toStdString();
    EXPECT_EQ(l.exitCode, 1) << l.stderrText.toStdString();
    // The folder holds no prefix data yet: the start asks for the room of
    // its first import too.
    const QString meldung =
        QString::fromUtf8("Auf dem Datenträger des Datenordners \"%1\" ist kein Platz mehr frei (0 KB); das "
                          "Programm braucht mindestens 29168 KB, davon 28672 KB für das erste Einlesen der "
                          "Präfixdaten.")
            .arg(QDir::toNativeSeparators(ordner));
    EXPECT_EQ(l.stderrText.count(meldung), 1) << l.stderrText.toStdString();
    EXPECT_EQ(l.stderrText.count(QStringLiteral("Melvok: ")), 1) << "one message: " << l.stderrText.toStdString();
    EXPECT_TRUE(l.stderrText.contains(QStringLiteral("starten Sie Melvok neu"))) << l.stderrText.toStdString();
    EXPECT_FALSE(l.stderrText.contains(QStringLiteral("disk I/O error"))) << l.stderrText.toStdString();
    const auto nachher = inhalt();
    QStringList namen;
    for (const auto& [name, wert] : nachher)
        namen << name + QLatin1Char(' ') + QString::fromLatin1(wert.left(20));
    EXPECT_TRUE(nachher == vorher) << namen.join(QStringLiteral(", ")).toStdString();
    EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral("/.melvok.lock"))) << "the lock file it made stays";

    // A data folder still to be made, two levels below the full disk's
    // root: the start made it (a folder takes no block there) with its
    // lock file, and takes all of it back with its refusal.
    {
        const QString wurzel = platte.pfad();
        const QStringList wurzelVorher = QDir(wurzel).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const QString neu = wurzel + QStringLiteral("/neu/tief/daten");
        const Lauf n = starte({neu, heim.path(), heim.path()}, QStringLiteral("offscreen"));
        ASSERT_TRUE(n.beendet) << "the program waited: " << n.stderrText.toStdString();
        EXPECT_EQ(n.exitCode, 1) << n.stderrText.toStdString();
        EXPECT_EQ(n.stderrText.count(QStringLiteral("Melvok: ")), 1) << n.stderrText.toStdString();
        EXPECT_TRUE(n.stderrText.contains(
            QString::fromUtf8("Auf dem Datenträger des Datenordners \"%1\" ist kein Platz mehr frei (0 KB)")
                .arg(QDir::toNativeSeparators(neu))))
            << n.stderrText.toStdString();
        EXPECT_FALSE(QFileInfo::exists(wurzel + QStringLiteral("/neu"))) << "the folders it made stay";
        EXPECT_EQ(QDir(wurzel).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), wurzelVorher);
    }

    // Room made: the program starts on the same folder and works in it.
    ASSERT_TRUE(platte.leere());
    QProcess p;
    bereite(p, {ordner, heim.path(), {}}, QStringLiteral("offscreen"));
    p.start(QStringLiteral(MELVOK_EXE), {});
    ASSERT_TRUE(p.waitForStarted(30000));
    EXPECT_TRUE(wartetBisOben(p, ordner)) << "exit code " << p.exitCode() << ": "
                                          << p.readAllStandardError().toStdString();
    p.kill();
    p.waitForFinished(30000);
}

// A first start on a disk too small for the default prefix data's import
// (20 MB: it needs about 25 MB at its peak), and a start on a disk whose
// file entries are used up while its blocks are free: each ends with exit
// code 1 and one message on the error output that says what is short, and
// leaves nothing on the disk (no database, journal or lock file, and the
// data folder it made taken back).
TEST(KopfloserStart, DiskTooSmallOrOutOfFileEntriesEndsWithOneMessageAndLeavesNothing)
{
    struct Fall {
        const char* name;
        std::int64_t groesse, eintraege; // eintraege 0: no limit
        std::int64_t bleiben;            // the entries left free, the lock file's among them
        QString meldung;                 // with %1 for the data folder
    };
    const Fall faelle[] = {
        {"first start on 20 MB", 20 * 1024 * 1024, 0, 0,
         QString::fromUtf8("Auf dem Datenträger des Datenordners \"%1\" ist zu wenig Platz frei: 20480 KB, das "
                           "Programm braucht mindestens 29168 KB, davon 28672 KB für das erste Einlesen der "
                           "Präfixdaten.")},
        {"no file entry free", 64 * 1024 * 1024, 64, 0,
         QString::fromUtf8("Auf dem Datenträger des Datenordners \"%1\" können keine neuen Dateien mehr angelegt "
                           "werden (kein Dateieintrag mehr frei; das Programm legt bis zu 18 neue Dateien an).")},
        {"fewer file entries than the start makes", 64 * 1024 * 1024, 64, 5,
         QString::fromUtf8("Auf dem Datenträger des Datenordners \"%1\" können nicht genug neue Dateien angelegt "
                           "werden (nur 4 Dateieinträge frei; das Programm legt bis zu 18 neue Dateien an).")},
    };
    QTemporaryDir heim;
    ASSERT_TRUE(heim.isValid());
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        testsupport::VollePlatte platte(f.groesse, f.eintraege);
        if (!platte.bereit())
            GTEST_SKIP() << platte.grund().toStdString();
        const QString ordner = platte.pfad() + QStringLiteral("/daten");
        if (f.eintraege > 0) {
            // The data folder stands; its disk's entries are used up.
            ASSERT_TRUE(QDir().mkpath(ordner));
            ASSERT_TRUE(platte.fuelleEintraege(f.bleiben));
        }
        const QStringList vorher =
            QDir(platte.pfad()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const Lauf l = starte({ordner, heim.path(), heim.path()}, QStringLiteral("offscreen"));
        ASSERT_TRUE(l.beendet) << "the program waited: " << l.stderrText.toStdString();
        EXPECT_EQ(l.status, QProcess::NormalExit) << l.stderrText.toStdString();
        EXPECT_EQ(l.exitCode, 1) << l.stderrText.toStdString();
        const QString meldung = f.meldung.arg(QDir::toNativeSeparators(ordner));
        EXPECT_EQ(l.stderrText.count(meldung), 1) << l.stderrText.toStdString();
        EXPECT_LE(l.stderrText.count(QStringLiteral("Melvok: ")), 1) << "one message: " << l.stderrText.toStdString();
        EXPECT_EQ(l.stderrText.count(QStringLiteral("Das Programm wird beendet")), 1) << l.stderrText.toStdString();
        EXPECT_EQ(QDir(platte.pfad()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), vorher);
        if (QFileInfo::exists(ordner)) {
            EXPECT_TRUE(QDir(ordner).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
                << QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                       .join(u' ')
                       .toStdString();
        }
    }
}

// One program per data folder. A second start on a folder in use ends at
// once with exit code 1 and says why and what to do on the error output,
// and touches nothing there; the first goes on. A program killed outright
// leaves no hold behind: the next start runs, and then holds the folder
// itself.
TEST(KopfloserStart, SecondStartOnAFolderInUseEndsAndAKilledProgramsFolderIsTakenOver)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ordner = dir.path() + QStringLiteral("/daten");
    ASSERT_TRUE(QDir().mkpath(ordner));
    const Ort ort{ordner, dir.path() + QStringLiteral("/heim"), {}};
    auto starteLaufend = [&](QProcess& p) {
        bereite(p, ort, QStringLiteral("offscreen"));
        p.start(QStringLiteral(MELVOK_EXE), {});
        return p.waitForStarted(30000) && wartetBisOben(p, ordner);
    };

    QProcess erster;
    ASSERT_TRUE(starteLaufend(erster)) << erster.readAllStandardError().toStdString();
    {
        SCOPED_TRACE("beside the first");
        pruefeZweitenStart(ort, ordner);
    }
    EXPECT_EQ(erster.state(), QProcess::Running) << "the first program goes on";

    erster.kill();
    ASSERT_TRUE(erster.waitForFinished(30000));
    QProcess dritter;
    ASSERT_TRUE(starteLaufend(dritter)) << dritter.readAllStandardError().toStdString();
    {
        SCOPED_TRACE("beside the one that took the folder over");
        pruefeZweitenStart(ort, ordner);
    }
    EXPECT_EQ(dritter.state(), QProcess::Running);
    dritter.terminate();
    if (!dritter.waitForFinished(30000)) {
        dritter.kill();
        dritter.waitForFinished(30000);
    }
}

// A relative MELVOK_DATA_DIR is taken from the folder the program is started
// from, once: the program runs, keeps its databases in that folder and
// nowhere else (not in a folder of the same name inside it), and holds that
// folder, which a second start finds in use whether it names it relative or
// absolute.
TEST(KopfloserStart, RelativeDataFolderIsTakenFromTheStartFolderAndHeld)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString start = dir.path() + QStringLiteral("/start");
    ASSERT_TRUE(QDir().mkpath(start));
    const QString ordner = start + QStringLiteral("/daten");
    const Ort relativ{QStringLiteral("daten"), dir.path() + QStringLiteral("/heim"), start};

    QProcess p;
    bereite(p, relativ, QStringLiteral("offscreen"));
    p.start(QStringLiteral(MELVOK_EXE), {});
    ASSERT_TRUE(p.waitForStarted(30000));
    ASSERT_TRUE(wartetBisOben(p, ordner)) << "exit code " << p.exitCode() << ": "
                                          << p.readAllStandardError().toStdString();

    EXPECT_TRUE(QFileInfo(ordner + QStringLiteral("/.melvok.lock")).isFile());
    EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral("/daten")));
    EXPECT_EQ(QDir(start).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("daten")})
        << "nothing beside the data folder in the start folder";
    QStringList datenbanken;
    QDirIterator alle(dir.path(), {QStringLiteral("*.db"), QStringLiteral("*.db-*")},
                      QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (alle.hasNext()) {
        const QFileInfo datei(alle.next());
        EXPECT_EQ(datei.absolutePath(), ordner) << datei.absoluteFilePath().toStdString();
        datenbanken << datei.fileName();
    }
    EXPECT_TRUE(datenbanken.contains(QStringLiteral("usercontest.db"))) << datenbanken.join(u' ').toStdString();

    {
        SCOPED_TRACE("named relative from the same start folder");
        pruefeZweitenStart(relativ, ordner);
    }
    {
        SCOPED_TRACE("named absolute");
        pruefeZweitenStart({ordner, relativ.heim, dir.path()}, ordner);
    }
    EXPECT_EQ(p.state(), QProcess::Running);
    p.terminate();
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(30000);
    }
}

} // namespace melvok
