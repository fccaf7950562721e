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
// opens themselves decide. Root may use the blocks kept back for it. The
// file system's entries (inodes) count alike: none free, or fewer than the
// start makes, is a full disk whatever room the blocks have, said as files
// that cannot be made; a file system that reports no entries at all makes
// them as it goes (btrfs) and is never full by them.
TEST(FreierPlatz, DecisionFromTheSystemsAnswer)
{
    const QString ordner = QStringLiteral("/media/stick/Melvok/");
    const QString braucht = QStringLiteral("das Programm braucht mindestens %1 KB").arg(kPlatzZumOeffnen / 1024);
    ASSERT_EQ(braucht, QStringLiteral("das Programm braucht mindestens 496 KB"));
    ASSERT_EQ(kDateienZumOeffnen, 18);
    constexpr std::uint64_t kViele = 100000;
    struct Fall {
        const char* name;
        std::uint64_t bloecke, freie, verfuegbare, groesse;
        std::uint64_t eintraege = kViele, freieEintraege = kViele, verfuegbareEintraege = kViele;
        bool root = false;
        std::int64_t frei = 0;             // what freierPlatz answers
        std::int64_t freiDateien = kViele; // what freieDateien answers
        // What the start's message says after "Auf dem Datenträger des
        // Datenordners ... " and the open's after "auf ihrem Datenträger ",
        // up to the full stop; empty: no message.
        QByteArray start = {};
        QByteArray oeffnen = {};
    };
    const QByteArray voll = "ist kein Platz mehr frei (0 KB); " + braucht.toUtf8();
    const QByteArray keineDateien = "können keine neuen Dateien mehr angelegt werden (kein Dateieintrag mehr frei; das "
                                    "Programm legt bis zu 18 neue Dateien an)";
    const QByteArray keineDateienEine = "können keine neuen Dateien mehr angelegt werden (kein Dateieintrag mehr "
                                        "frei; eine Datenbank legt bis zu 3 neue Dateien an)";
    const Fall faelle[] = {
        {"full", 16384, 0, 0, 4096, kViele, kViele, kViele, false, 0, kViele, voll, voll},
        {"full but for a few bytes' worth", 16384, 1, 1, 512, kViele, kViele, kViele, false, 512, kViele,
         voll, voll},
        {"nearly full", 16384, 120, 120, 4096, kViele, kViele, kViele, false, 480 * 1024, kViele,
         "ist zu wenig Platz frei: 480 KB, das Programm braucht mindestens 496 KB",
         "ist zu wenig Platz frei: 480 KB, das Programm braucht mindestens 496 KB"},
        {"one block short", 16384, 123, 123, 4096, kViele, kViele, kViele, false, 492 * 1024, kViele,
         "ist zu wenig Platz frei: 492 KB, das Programm braucht mindestens 496 KB",
         "ist zu wenig Platz frei: 492 KB, das Programm braucht mindestens 496 KB"},
        {"just enough", 16384, 124, 124, 4096, kViele, kViele, kViele, false, kPlatzZumOeffnen, kViele},
        {"room", 1u << 30, 1u << 29, 1u << 29, 4096, kViele, kViele, kViele, false, std::int64_t(1) << 41, kViele},
        {"kept back for root: full for a user", 16384, 2000, 0, 4096, kViele, kViele, kViele, false, 0, kViele,
         voll, voll},
        {"kept back for root: room for root", 16384, 2000, 0, 4096, kViele, kViele, kViele, true, 2000 * 4096,
         kViele},
        {"no size (zero blocks)", 0, 0, 0, 4096, kViele, kViele, kViele, false, -1, kViele},
        {"no size (zero blocks, root)", 0, 0, 0, 4096, kViele, kViele, kViele, true, -1, kViele},
        {"blocks of no size", 16384, 0, 0, 0, kViele, kViele, kViele, false, -1, kViele},
        {"more than any disk holds", ~std::uint64_t(0), ~std::uint64_t(0), ~std::uint64_t(0), 4096, kViele, kViele,
         kViele, false, -1, kViele},
        // The file system's entries, its blocks free.
        {"no entry free, blocks free", 1u << 20, 1u << 19, 1u << 19, 4096, 4096, 0, 0, false,
         std::int64_t(1) << 31, 0, keineDateien, keineDateienEine},
        {"one entry free", 1u << 20, 1u << 19, 1u << 19, 4096, 4096, 1, 1, false, std::int64_t(1) << 31, 1,
         "können nicht genug neue Dateien angelegt werden (nur ein Dateieintrag frei; das Programm legt bis zu 18 "
         "neue Dateien an)",
         "können nicht genug neue Dateien angelegt werden (nur ein Dateieintrag frei; eine Datenbank legt bis zu 3 "
         "neue Dateien an)"},
        {"one entry fewer than the start makes", 1u << 20, 1u << 19, 1u << 19, 4096, 4096, 17, 17, false,
         std::int64_t(1) << 31, 17,
         "können nicht genug neue Dateien angelegt werden (nur 17 Dateieinträge frei; das Programm legt bis zu 18 "
         "neue Dateien an)"},
        {"as many entries as the start makes", 1u << 20, 1u << 19, 1u << 19, 4096, 4096, 18, 18, false,
         std::int64_t(1) << 31, 18},
        {"entries kept back for root: none for a user", 1u << 20, 1u << 19, 1u << 19, 4096, 4096, 50, 0, false,
         std::int64_t(1) << 31, 0, keineDateien, keineDateienEine},
        {"entries kept back for root: enough for root", 1u << 20, 1u << 19, 1u << 19, 4096, 4096, 50, 0, true,
         std::int64_t(1) << 31, 50},
        {"no entries reported (made as needed)", 1u << 20, 1u << 19, 1u << 19, 4096, 0, 0, 0, false,
         std::int64_t(1) << 31, -1},
        {"full, and no entry free", 16384, 0, 0, 4096, 4096, 0, 0, false, 0, 0, voll + "; auch " + keineDateien,
         voll + "; auch " + keineDateienEine},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(freierPlatzAusAntwort(f.bloecke, f.freie, f.verfuegbare, f.groesse, f.root), f.frei);
        EXPECT_EQ(freieDateienAusAntwort(f.eintraege, f.freieEintraege, f.verfuegbareEintraege, f.root),
                  f.freiDateien);
        const QString start = platzMeldungBeimStart(ordner, f.frei, f.freiDateien);
        const QString oeffnen =
            platzMeldungBeimOeffnen(ordner + QStringLiteral("usercontest.db"), f.frei, f.freiDateien);
        if (f.start.isEmpty()) {
            EXPECT_TRUE(start.isEmpty()) << start.toStdString();
        } else {
            EXPECT_EQ(start.section(QStringLiteral("\r\n\r\n"), 0, 0),
                      QString::fromUtf8("Auf dem Datenträger des Datenordners \"/media/stick/Melvok\" %1.")
                          .arg(QString::fromUtf8(f.start)))
                << start.toStdString();
            const bool dateien = f.freiDateien >= 0 && f.freiDateien < kDateienZumOeffnen;
            EXPECT_TRUE(start.endsWith(
                dateien ? QString::fromUtf8("Das Programm wird beendet; es hat nichts geschrieben. Schaffen Sie "
                                            "Platz: löschen Sie nicht mehr benötigte Dateien auf diesem "
                                            "Datenträger, und starten Sie Melvok neu.")
                        : QStringLiteral("Das Programm wird beendet; es hat nichts geschrieben. Schaffen Sie Platz "
                                         "und starten Sie Melvok neu.")))
                << start.toStdString();
        }
        if (f.oeffnen.isEmpty()) {
            EXPECT_TRUE(oeffnen.isEmpty()) << oeffnen.toStdString();
        } else {
            EXPECT_EQ(oeffnen.section(QStringLiteral("\r\n\r\n"), 0, 0),
                      QString::fromUtf8("Die Datenbankdatei \"/media/stick/Melvok/usercontest.db\" kann nicht "
                                        "geöffnet werden: auf ihrem Datenträger %1.")
                          .arg(QString::fromUtf8(f.oeffnen)))
                << oeffnen.toStdString();
            EXPECT_TRUE(oeffnen.contains(QStringLiteral("Schaffen Sie Platz"))) << oeffnen.toStdString();
            // The next access opens it again: room is all it takes.
            EXPECT_TRUE(oeffnen.endsWith(QString::fromUtf8("Danach öffnet Melvok die Datei beim nächsten Zugriff.")))
                << oeffnen.toStdString();
            EXPECT_FALSE(oeffnen.contains(QStringLiteral("neu."))) << oeffnen.toStdString();
        }
    }
    // What a start needs: the shared-memory files of the six databases
    // alone take 192 KiB.
    EXPECT_GE(kPlatzZumOeffnen, 6 * 32 * 1024);
}

// What the start fills beyond opening its databases is counted and named:
// room enough to open them is too little then, and the message gives the
// sum and what the rest is for.
TEST(FreierPlatz, StartNamesWhatItFillsBesideOpeningTheDatabases)
{
    const QString ordner = QStringLiteral("/media/stick/Melvok");
    const TPlatzZusatz zusatz{20 * 1024 * 1024, QString::fromUtf8("das erste Einlesen der Präfixdaten")};
    struct Fall {
        const char* name;
        std::int64_t frei;
        const char* text; // after the folder, up to the full stop; nullptr: none
    };
    const Fall faelle[] = {
        {"enough to open, too little to fill", 4 * 1024 * 1024,
         "ist zu wenig Platz frei: 4096 KB, das Programm braucht mindestens 20976 KB, davon 20480 KB für das erste "
         "Einlesen der Präfixdaten"},
        {"full", 0,
         "ist kein Platz mehr frei (0 KB); das Programm braucht mindestens 20976 KB, davon 20480 KB für das erste "
         "Einlesen der Präfixdaten"},
        {"one byte short", kPlatzZumOeffnen + zusatz.bytes - 1,
         "ist zu wenig Platz frei: 20975 KB, das Programm braucht mindestens 20976 KB, davon 20480 KB für das erste "
         "Einlesen der Präfixdaten"},
        {"just enough", kPlatzZumOeffnen + zusatz.bytes, nullptr},
        {"unknown", -1, nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString text = platzMeldungBeimStart(ordner, f.frei, -1, zusatz);
        if (!f.text) {
            EXPECT_TRUE(text.isEmpty()) << text.toStdString();
            continue;
        }
        EXPECT_EQ(text.section(QStringLiteral("\r\n\r\n"), 0, 0),
                  QString::fromUtf8("Auf dem Datenträger des Datenordners \"/media/stick/Melvok\" %1.")
                      .arg(QString::fromUtf8(f.text)));
    }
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

// The system's figure of the file entries: a disk of 32 entries, its root
// one of them, answers what is left; used up with its blocks free, it
// answers none, and the start's decision refuses it as a full disk. A
// test's answer stands in for it.
TEST(FreierPlatz, FileEntriesOfARealDisk)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_GT(freieDateien(dir.path()), 0);
    EXPECT_EQ(freieDateien(dir.path() + QStringLiteral("/fehlt")), -1);
    {
        setzeDateienAbfrage([](const QString&) { return std::int64_t(2); });
        const auto zurueck = qScopeGuard([] { setzeDateienAbfrage({}); });
        EXPECT_EQ(freieDateien(dir.path()), 2);
    }

    testsupport::VollePlatte platte(4 * 1024 * 1024, 32);
    if (!platte.bereit())
        GTEST_SKIP() << platte.grund().toStdString();
    EXPECT_EQ(freieDateien(platte.pfad()), 31);
    EXPECT_TRUE(platzMeldungBeimStart(platte.pfad(), freierPlatz(platte.pfad()), freieDateien(platte.pfad())).isEmpty());
    ASSERT_TRUE(platte.fuelleEintraege(5));
    EXPECT_EQ(freieDateien(platte.pfad()), 5);
    EXPECT_TRUE(platzMeldungBeimStart(platte.pfad(), freierPlatz(platte.pfad()), freieDateien(platte.pfad()))
                    .contains(QString::fromUtf8("können nicht genug neue Dateien angelegt werden (nur 5 "
                                                "Dateieinträge frei")));
    ASSERT_TRUE(platte.fuelleEintraege());
    EXPECT_EQ(freieDateien(platte.pfad()), 0);
    EXPECT_GT(freierPlatz(platte.pfad()), 3 * 1024 * 1024) << "its blocks are free";
    const QString text = platzMeldungBeimStart(platte.pfad(), freierPlatz(platte.pfad()), freieDateien(platte.pfad()));
    EXPECT_TRUE(text.contains(QString::fromUtf8("können keine neuen Dateien mehr angelegt werden"))) << text.toStdString();
    // " KB" as the figures are written: the folder's random name may hold "KB".
    EXPECT_FALSE(text.contains(QStringLiteral(" KB"))) << "the blocks are not short: " << text.toStdString();
    ASSERT_TRUE(platte.leere());
    EXPECT_EQ(freieDateien(platte.pfad()), 31);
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

// A database opened on a disk whose file entries are used up, its blocks
// free: the open needs its journal and shared-memory file and fails; one
// message says that no new files can be made there and names the file,
// and the folder keeps what it held.
TEST(FreierPlatz, OpenOnADiskOutOfFileEntriesSaysItOnce)
{
    testsupport::VollePlatte platte(4 * 1024 * 1024, 64);
    if (!platte.bereit())
        GTEST_SKIP() << platte.grund().toStdString();
    const QString ordner = platte.pfad() + QStringLiteral("/daten/");
    ASSERT_TRUE(QDir().mkpath(ordner));
    ASSERT_TRUE(macheDatenbank(ordner + QStringLiteral("usereinstellungen.db")));
    ASSERT_TRUE(platte.fuelleEintraege());
    const auto vorher = stand(ordner);

    testsupport::AufzeichnendeDialoge dialoge;
    installUserDialogs(&dialoge);
    const auto dialogeZurueck = qScopeGuard([] { installUserDialogs(nullptr); });
    ToSQLiteDriverListe liste;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(liste.InitConnection(eTreiberTabUserEinstellungen, ordner), nullptr);
    EXPECT_EQ(liste.InitConnection(eTreiberTabUserContest, ordner), nullptr) << "a database still to be made";
    EXPECT_TRUE(liste.nimmPlatzFehlte());
    ASSERT_EQ(dialoge.texte.size(), 1) << dialoge.texte.join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_TRUE(dialoge.texte[0].startsWith(
        QString::fromUtf8("Die Datenbankdatei \"%1usereinstellungen.db\" kann nicht geöffnet werden: auf ihrem "
                          "Datenträger können keine neuen Dateien mehr angelegt werden")
            .arg(ordner)))
        << dialoge.texte[0].toStdString();
    EXPECT_TRUE(stand(ordner) == vorher) << namen(stand(ordner)).toStdString();

    // Entries again: the open works.
    ASSERT_TRUE(platte.leere());
    EXPECT_NE(liste.InitConnection(eTreiberTabUserEinstellungen, ordner), nullptr);
    liste.SchliesseConnections(false, false);
}

// Whether a table holds a row, read without writing: no such file or
// table and an empty table hold none, a row is seen also while it stands
// only in the journal of an open connection, and a file that is no
// database cannot tell. No file is made beside the database.
TEST(FreierPlatz, TableRowsReadWithoutWriting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString db = dir.filePath(QStringLiteral("daten.db"));
    EXPECT_EQ(ToSQLiteDriverListe::HatZeilen(db, QStringLiteral("t")), 0) << "no file";
    ASSERT_TRUE(macheDatenbank(db));
    const auto vorher = stand(dir.path());
    EXPECT_EQ(ToSQLiteDriverListe::HatZeilen(db, QStringLiteral("t")), 1);
    EXPECT_EQ(ToSQLiteDriverListe::HatZeilen(db, QStringLiteral("fehlt")), 0) << "no table";
    EXPECT_EQ(ToSQLiteDriverListe::HatZeilen(db, QStringLiteral("x'; DROP TABLE t; --")), -1) << "no table name";
    EXPECT_TRUE(stand(dir.path()) == vorher) << namen(stand(dir.path())).toStdString();
    {
        SqlDb offen;
        ASSERT_TRUE(offen.open(db));
        ASSERT_GE(offen.exec(QStringLiteral("DELETE FROM t")), 0);
        EXPECT_EQ(ToSQLiteDriverListe::HatZeilen(db, QStringLiteral("t")), 0) << "empty";
        ASSERT_GE(offen.exec(QStringLiteral("INSERT INTO t(call) VALUES ('DL1ABC')")), 0);
        ASSERT_TRUE(QFile::exists(db + QStringLiteral("-wal")));
        EXPECT_EQ(ToSQLiteDriverListe::HatZeilen(db, QStringLiteral("t")), 1) << "the row in the journal";
        offen.close();
    }
    QFile fremd(dir.filePath(QStringLiteral("fremd.db")));
    ASSERT_TRUE(fremd.open(QIODevice::WriteOnly));
    fremd.write(QByteArray(8192, 'x'));
    fremd.close();
    EXPECT_EQ(ToSQLiteDriverListe::HatZeilen(fremd.fileName(), QStringLiteral("t")), -1);
}

// A batch larger than a small disk: what storing it may take is told
// before its commit (the log and the file's growth, bounded above by what
// it took where it fitted), a commit that finds no room is undone, and the
// log is cut back to nothing without losing what an earlier batch stored.
TEST(FreierPlatz, BatchThatCannotBeStoredLeavesNoLogAndLosesNothing)
{
    const auto grosserBatch = [](SqlDb& db) {
        return db.begin()
               && db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                         "20000) INSERT INTO t(call) SELECT printf('%.200d', i) FROM n"))
                      >= 0;
    };
    const auto groesse = [](const QString& pfad) { return QFileInfo(pfad).size(); };
    {
        // Where it fits: the room told covers the log at the commit and
        // what the file grows by when the log moves into it.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString pfad = dir.filePath(QStringLiteral("gross.db"));
        ASSERT_TRUE(macheDatenbank(pfad));
        const qint64 dateiVorher = groesse(pfad);
        SqlDb db;
        ASSERT_TRUE(db.open(pfad));
        EXPECT_EQ(db.platzBisGespeichert(), -1) << "no batch open";
        ASSERT_TRUE(grosserBatch(db)) << db.lastError().toStdString();
        const std::int64_t braucht = db.platzBisGespeichert();
        ASSERT_TRUE(db.commit()) << db.lastError().toStdString();
        const qint64 log = groesse(pfad + QStringLiteral("-wal"));
        ASSERT_TRUE(db.logLeeren()) << db.lastError().toStdString();
        EXPECT_EQ(groesse(pfad + QStringLiteral("-wal")), 0);
        const qint64 gebraucht = log + groesse(pfad) - dateiVorher;
        EXPECT_GE(braucht, gebraucht);
        EXPECT_LE(braucht, gebraucht * 2) << "not far above it either";
        db.close();
    }

    testsupport::VollePlatte platte(2 * 1024 * 1024);
    if (!platte.bereit())
        GTEST_SKIP() << platte.grund().toStdString();
    const QString pfad = platte.pfad() + QStringLiteral("/daten.db");
    ASSERT_TRUE(macheDatenbank(pfad));
    SqlDb db;
    ASSERT_TRUE(db.open(pfad));
    // Stored, and still in the log only.
    ASSERT_GE(db.exec(QStringLiteral("INSERT INTO t(call) VALUES ('DL9BLEIBT')")), 0);
    ASSERT_GT(groesse(pfad + QStringLiteral("-wal")), 0);
    ASSERT_TRUE(grosserBatch(db)) << db.lastError().toStdString();
    EXPECT_GT(db.platzBisGespeichert(), freierPlatz(platte.pfad()));
    EXPECT_FALSE(db.commit());
    EXPECT_TRUE(db.lastError().contains(QStringLiteral("disk is full"))) << db.lastError().toStdString();
    EXPECT_GT(groesse(pfad + QStringLiteral("-wal")), 1024 * 1024) << "the undone batch's pages";
    EXPECT_TRUE(db.logLeeren()) << db.lastError().toStdString();
    EXPECT_EQ(groesse(pfad + QStringLiteral("-wal")), 0);
    EXPECT_GT(freierPlatz(platte.pfad()), 1024 * 1024);
    db.close();
    EXPECT_FALSE(QFile::exists(pfad + QStringLiteral("-wal")));
    EXPECT_FALSE(QFile::exists(pfad + QStringLiteral("-shm")));
    SqlDb wieder;
    ASSERT_TRUE(wieder.open(pfad));
    EXPECT_EQ(wieder.scalar(QStringLiteral("SELECT count(*) FROM t WHERE call = 'DL9BLEIBT'")).toInt(), 1);
    EXPECT_EQ(wieder.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 3);
    wieder.close();
}

} // namespace melvok
