// A full disk said as what it is: the decision on the free space with the
// free space given, the system's own figure, and the opens of the data
// layer on a disk that is really full (a small tmpfs, where the test may
// mount one): one message for all of them and no file left behind.
#include "storage/sqlite/freierplatz.h"
#include "storage/sqlite/sqlitedb.h"
#include "storage/sqlite/sqlitedriverliste.h"

#include "aufzeichnendedialoge.h"
#include "volle_platte.h"

#include "core/hooks.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace melvok {
namespace {

// Every file of a folder with its size and checksum.
std::map<QString, QByteArray> stand(const QString& ordner)
{
    std::map<QString, QByteArray> s;
    for (const QFileInfo& fi : QDir(ordner).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile f(fi.absoluteFilePath());
        const QByteArray inhalt = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nicht lesbar)");
        s[fi.fileName()] = QByteArray::number(fi.size()) + ' '
                           + QCryptographicHash::hash(inhalt, QCryptographicHash::Sha256).toHex();
    }
    return s;
}

QString namen(const std::map<QString, QByteArray>& s)
{
    QStringList l;
    for (const auto& [name, wert] : s)
        l << name + QLatin1Char('=') + QString::fromLatin1(wert.left(12));
    return l.join(QLatin1Char(' '));
}

// A sound database in WAL mode, closed again (no journal beside it). Made
// through the program's own layer: SQLite started by a bare open first
// would keep the program's journal layer out for the whole test run.
bool macheDatenbank(const QString& pfad)
{
    SqlDb db;
    if (!db.open(pfad))
        return false;
    const bool ok = db.exec(QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, call TEXT)")) >= 0
                    && db.exec(QStringLiteral("INSERT INTO t(call) VALUES ('DL1ABC'), ('DK2XY')")) >= 0;
    db.close();
    return ok;
}

} // namespace

// The decision from the file system's answer (statvfs) to the message:
// a full and a nearly full disk name what is free and what the program
// needs; a disk with room, and a file system that reports no size at all
// (zero blocks: a FUSE file system without a statfs answer, some network
// shares) or blocks of no size, give none, so the start goes on and the
// opens themselves decide. Root may use the blocks kept back for it.
TEST(FreierPlatz, DecisionFromTheSystemsAnswer)
{
    const QString ordner = QStringLiteral("/media/stick/Melvok/");
    const QString braucht = QStringLiteral("das Programm braucht mindestens %1 KB").arg(kPlatzZumOeffnen / 1024);
    ASSERT_EQ(braucht, QStringLiteral("das Programm braucht mindestens 496 KB"));
    struct Fall {
        const char* name;
        std::uint64_t bloecke, freie, verfuegbare, groesse;
        bool root;
        std::int64_t frei;   // what freierPlatz answers
        const char* meldung; // what the start's and the open's messages say of it; nullptr: none
    };
    const Fall faelle[] = {
        {"full", 16384, 0, 0, 4096, false, 0, "kein Platz mehr frei (0 KB); "},
        {"full but for a few bytes' worth", 16384, 1, 1, 512, false, 512, "kein Platz mehr frei (0 KB); "},
        {"nearly full", 16384, 120, 120, 4096, false, 480 * 1024, "zu wenig Platz frei: 480 KB, "},
        {"one block short", 16384, 123, 123, 4096, false, 492 * 1024, "zu wenig Platz frei: 492 KB, "},
        {"just enough", 16384, 124, 124, 4096, false, kPlatzZumOeffnen, nullptr},
        {"room", 1u << 30, 1u << 29, 1u << 29, 4096, false, std::int64_t(1) << 41, nullptr},
        {"kept back for root: full for a user", 16384, 2000, 0, 4096, false, 0, "kein Platz mehr frei (0 KB); "},
        {"kept back for root: room for root", 16384, 2000, 0, 4096, true, 2000 * 4096, nullptr},
        {"no size (zero blocks)", 0, 0, 0, 4096, false, -1, nullptr},
        {"no size (zero blocks, root)", 0, 0, 0, 4096, true, -1, nullptr},
        {"blocks of no size", 16384, 0, 0, 0, false, -1, nullptr},
        {"more than any disk holds", ~std::uint64_t(0), ~std::uint64_t(0), ~std::uint64_t(0), 4096, false, -1,
         nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(freierPlatzAusAntwort(f.bloecke, f.freie, f.verfuegbare, f.groesse, f.root), f.frei);
        const QString start = platzMeldungBeimStart(ordner, f.frei);
        const QString oeffnen = platzMeldungBeimOeffnen(ordner + QStringLiteral("usercontest.db"), f.frei);
        if (!f.meldung) {
            EXPECT_TRUE(start.isEmpty()) << start.toStdString();
            EXPECT_TRUE(oeffnen.isEmpty()) << oeffnen.toStdString();
            continue;
        }
        const QString wie = QString::fromUtf8(f.meldung) + braucht + QLatin1Char('.');
        EXPECT_TRUE(start.startsWith(QString::fromUtf8("Auf dem Datenträger des Datenordners \"/media/stick/Melvok\" "
                                                       "ist ")
                                     + wie))
            << start.toStdString();
        EXPECT_TRUE(start.endsWith(QStringLiteral("Das Programm wird beendet; es hat nichts geschrieben. Schaffen Sie "
                                                  "Platz und starten Sie Melvok neu.")))
            << start.toStdString();
        EXPECT_TRUE(oeffnen.startsWith(QString::fromUtf8("Die Datenbankdatei \"/media/stick/Melvok/usercontest.db\" "
                                                         "kann nicht geöffnet werden: auf ihrem Datenträger ist ")
                                       + wie))
            << oeffnen.toStdString();
        EXPECT_TRUE(oeffnen.contains(QStringLiteral("Schaffen Sie Platz"))) << oeffnen.toStdString();
    }
    // What a start needs: the shared-memory files of the six databases
    // alone take 192 KiB.
    EXPECT_GE(kPlatzZumOeffnen, 6 * 32 * 1024);
}

// The system's figure: a folder's file system answers, a missing folder
// or one of no size says nothing (no message then), and a test's answer
// stands in for it.
TEST(FreierPlatz, SystemsFigureAndTheTestsAnswer)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_GT(freierPlatz(dir.path()), 0);
    EXPECT_EQ(freierPlatz(dir.path() + QStringLiteral("/fehlt/auch")), -1);
    EXPECT_EQ(freierPlatz(QString()), -1);

    {
        setzePlatzAbfrage([](const QString&) { return std::int64_t(4096); });
        const auto zurueck = qScopeGuard([] { setzePlatzAbfrage({}); });
        EXPECT_EQ(freierPlatz(dir.path()), 4096);
    }
    EXPECT_GT(freierPlatz(dir.path()), 4096);

    testsupport::VollePlatte platte(512 * 1024);
    if (!platte.bereit())
        GTEST_SKIP() << platte.grund().toStdString();
    EXPECT_GE(freierPlatz(platte.pfad()), 256 * 1024);
    ASSERT_TRUE(platte.fuelle());
    EXPECT_EQ(freierPlatz(platte.pfad()), 0);

    // A file system that reports no size: a tmpfs without a size limit
    // answers zero blocks, as a FUSE file system without a statfs answer
    // does. Not full, but unknown: no message, the start goes on.
    testsupport::VollePlatte ohneGroesse(0);
    ASSERT_TRUE(ohneGroesse.bereit()) << ohneGroesse.grund().toStdString();
    EXPECT_EQ(freierPlatz(ohneGroesse.pfad()), -1);
    EXPECT_TRUE(platzMeldungBeimStart(ohneGroesse.pfad(), freierPlatz(ohneGroesse.pfad())).isEmpty());
}

// Databases opened on a disk that is full, as the program's window does at
// its start (a settings database several times, one that is still to be
// made): each open fails, one message says the disk is full and names the
// first file, and the folder keeps exactly what it held (no journal or
// shared-memory file, no empty database). Once room is made an open works;
// a disk full again later is said again.
TEST(FreierPlatz, OpensOnAFullDiskSayItOnceAndLeaveNoFiles)
{
    testsupport::VollePlatte platte(1024 * 1024);
    if (!platte.bereit())
        GTEST_SKIP() << platte.grund().toStdString();
    const QString ordner = platte.pfad() + QStringLiteral("/daten/");
    ASSERT_TRUE(QDir().mkpath(ordner));
    for (const char* name : {"usereinstellungen.db", "usercontest.db"})
        ASSERT_TRUE(macheDatenbank(ordner + QLatin1String(name)));
    ASSERT_TRUE(platte.fuelle());
    const auto vorher = stand(ordner);
    ASSERT_EQ(vorher.size(), 2u) << namen(vorher).toStdString();

    testsupport::AufzeichnendeDialoge dialoge;
    installUserDialogs(&dialoge);
    const auto dialogeZurueck = qScopeGuard([] { installUserDialogs(nullptr); });
    {
        ToSQLiteDriverListe liste;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(liste.InitConnection(eTreiberTabUserEinstellungen, ordner), nullptr);
        EXPECT_EQ(liste.InitConnection(eTreiberTabDaten, ordner), nullptr) << "a database still to be made";
        EXPECT_EQ(liste.InitConnection(eTreiberTabUserContest, ordner), nullptr);
        EXPECT_TRUE(liste.nimmPlatzFehlte());
        EXPECT_FALSE(liste.nimmPlatzFehlte()) << "asking starts the watch anew";

        ASSERT_EQ(dialoge.texte.size(), 1) << dialoge.texte.join(QStringLiteral("\n---\n")).toStdString();
        const QString& text = dialoge.texte[0];
        EXPECT_TRUE(text.startsWith(QString::fromUtf8("Die Datenbankdatei \"%1usereinstellungen.db\" kann nicht "
                                                      "geöffnet werden: auf ihrem Datenträger ist kein Platz mehr "
                                                      "frei (0 KB); das Programm braucht mindestens 496 KB.")
                                        .arg(ordner)))
            << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("disk I/O error"))) << text.toStdString();
        const auto nachher = stand(ordner);
        EXPECT_TRUE(nachher == vorher) << "before: " << namen(vorher).toStdString()
                                       << "\nafter: " << namen(nachher).toStdString();

        // Room again: the open works; the disk full once more is said once
        // more.
        dialoge.leeren();
        ASSERT_TRUE(platte.leere());
        auto db = liste.InitConnection(eTreiberTabUserEinstellungen, ordner);
        ASSERT_NE(db, nullptr);
        EXPECT_TRUE(dialoge.texte.isEmpty()) << dialoge.texte.join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(platte.fuelle());
        EXPECT_EQ(liste.InitConnection(eTreiberTabUserContest, ordner), nullptr);
        EXPECT_EQ(liste.InitConnection(eTreiberTabUserContest, ordner), nullptr);
        ASSERT_EQ(dialoge.texte.size(), 1) << dialoge.texte.join(QStringLiteral("\n---\n")).toStdString();
        EXPECT_TRUE(dialoge.texte[0].contains(QStringLiteral("usercontest.db"))) << dialoge.texte[0].toStdString();
        EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral("usercontest.db-shm")));
        EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral("usercontest.db-wal")));
        ASSERT_TRUE(platte.leere());
        liste.SchliesseConnections(false, false);
    }
}

} // namespace melvok
