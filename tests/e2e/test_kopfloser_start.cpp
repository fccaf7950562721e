// The real program started as a process on a platform without a screen:
// a start that fails says why on the error output and ends with exit code
// 1, instead of waiting at a message window nobody can see or answer.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>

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

// The program on the data folder ordner under the given platform. The
// wait is a guard against a hang only, far longer than the start takes.
Lauf starte(const QString& ordner, const QString& plattform)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), plattform);
    env.insert(QStringLiteral("MELVOK_DATA_DIR"), ordner);
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(ordner);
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

} // namespace

// A damaged contest database in the data folder, started offscreen and on
// the minimal platform: the program ends on its own with exit code 1, the
// message that names the file on the error output, and the file as it was.
TEST(KopfloserStart, DamagedContestDatabaseEndsWithExitCodeOneAndTheMessageOnStderr)
{
    for (const char* plattform : {"offscreen", "minimal"}) {
        SCOPED_TRACE(plattform);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString datei = dir.path() + QStringLiteral("/usercontest.db");
        ASSERT_TRUE(macheDatenbank(datei));
        ASSERT_TRUE(beschaedige(datei));
        QByteArray vorher;
        {
            QFile f(datei);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            vorher = f.readAll();
        }

        const Lauf l = starte(dir.path(), QString::fromLatin1(plattform));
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

} // namespace melvok
