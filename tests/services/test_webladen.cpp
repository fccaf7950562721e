// Asynchronous download, download-and-unpack with its checks on the
// archive's entries, and starting a program by its command line.
#include "core/hooks.h"
#include "services/network/entpacken.h"
#include "services/network/weboop.h"
#include "testhttpserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zip.h>

#include <functional>
#include <vector>

using namespace melvok;
using melvok::testing::TestHttpServer;

namespace {

// Runs the event loop of the test thread until done() holds, which is what lets the service's
// callbacks arrive at all. The condition is checked before the clock, so one that already holds
// returns true without waiting. After more than ms milliseconds the result is false, and callers
// wrap the call in ASSERT_TRUE to stop there.
bool waitFor(const std::function<bool()>& done, int ms = 10000)
{
    // WaitForMoreEvents sleeps until some event arrives. This 10 ms timer makes sure one does, so
    // the time limit is still checked when the network is silent.
    QTimer wake;
    wake.start(10);
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

QByteArray readAll(const QString& path)
{
    // A file that cannot be opened gives the marker "<missing>", so a comparison can tell a file
    // that is gone from one that is empty.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& data)
{
    // ASSERT_TRUE below only leaves this helper, which is why it returns void. A caller goes on
    // after a failed open, with the test already marked as failed.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Every file, folder and link below a folder (hidden ones too) with the
// content of the files: what "untouched" means for a folder.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    // The map is sorted by relative path, so two snapshots can be compared whatever order the
    // iterator used, and folders at different places can be held against one expected map.
    QMap<QString, QByteArray> r;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        const QFileInfo fi(p);
        // The link test has to come first: isDir() follows a link, so a link to a folder would
        // otherwise be recorded as a plain "<dir>" and a swap of one for the other would go
        // unnoticed.
        r.insert(QDir(folder).relativeFilePath(p),
                 fi.isSymLink() ? "link:" + fi.symLinkTarget().toUtf8()
                 : fi.isDir()   ? QByteArray("<dir>")
                                : readAll(p));
    }
    return r;
}

// One entry for makeZip. For a Link the data is the path it points to; for a Folder the data is
// not used.
struct Entry {
    QByteArray name;
    QByteArray data;
    enum Kind { File, Folder, Link } kind = File;
};

// Writes the entries in the given order and with their names unchanged, so that archives with
// names such as "../boese.txt" can be made as well. Each early failure discards the archive and
// returns false.
bool makeZip(const QString& path, const std::vector<Entry>& entries)
{
    int err = 0;
    // ZIP_TRUNCATE drops what an existing file held, so one path can be used again for archive
    // after archive.
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za)
        return false;
    for (const Entry& e : entries) {
        if (e.kind == Entry::Folder) {
            if (zip_dir_add(za, e.name.constData(), ZIP_FL_ENC_UTF_8) < 0)
                return zip_discard(za), false;
            continue;
        }
        // The 0 tells libzip that it does not own the buffer. It reads the bytes as late as
        // zip_close, so the entries have to stay alive and unchanged until then; the caller's
        // vector does that.
        zip_source_t* src = zip_source_buffer(za, e.data.constData(), e.data.size(), 0);
        const zip_int64_t idx =
            src ? zip_file_add(za, e.name.constData(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (idx < 0) {
            // libzip takes over the source only when zip_file_add succeeds. After a failure it
            // still belongs to this code and has to be freed here.
            zip_source_free(src);
            return zip_discard(za), false;
        }
        // A ZIP stores a link as a normal file entry whose Unix mode, in the upper 16 bits of the
        // external attributes, says link. S_IFLNK | 0777 is 0xA1FF, which gives 0xA1FF0000.
        // Without this the entry would be a text file holding a path.
        if (e.kind == Entry::Link
            && zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(idx), 0,
                                                ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16)
                   != 0)
            return zip_discard(za), false;
    }
    // The archive is written only now, so errors in writing the file show up in this result and
    // not in the calls above.
    return zip_close(za) == 0;
}

// Bytes that repeat every 253 positions; with seed 1 they begin 1, 32, 63. As 253 divides no power
// of two, blocks of such a size that were swapped, lost or doubled change the content and fail the
// comparison.
QByteArray pattern(int n, int seed)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b.append(static_cast<char>((i * 31 + seed) % 253));
    return b;
}

// Gives each test its own server, empty folder and service. The members are destroyed in reverse
// order, so the service ends while its folder and the server still exist.
class AsyncDownload : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listening());
        ASSERT_TRUE(dir.isValid());
        target = dir.filePath(QStringLiteral("ziel.dat"));
    }
    // Hidden files are listed too, so that a partial file with a leading dot next to the target
    // would be found.
    QStringList filesInDir() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    }

    TestHttpServer server;
    QTemporaryDir dir;
    QString target;
    TWebSS web;
};

TEST_F(AsyncDownload, ReportsProgressAndReplacesTheTargetOnlyWhenComplete)
{
    // The old content is what makes an early replacement visible: the data handler reads the
    // target while the transfer is still running.
    writeFile(target, "alter Inhalt");
    std::vector<std::int64_t> seen;
    QByteArray targetDuringTransfer;
    int ends = 0;
    ASSERT_TRUE(web.Async_DownloadFile(
        server.url(QStringLiteral("/langsam?key=geheim")), target,
        [&] {
            // The handlers take no arguments; the state of the transfer is read from the service's
            // public fields at the time of the call.
            seen.push_back(web.FAsync_AsyncResponse.Bytes);
            EXPECT_EQ(web.FAsync_AsyncResponse.ContentLength, 20000);
            EXPECT_GE(web.FAsync_LSpeed, 0);
            // Taken at the first call, when most of the transfer is still to come. A target
            // removed too early would be kept as "<missing>", which is not empty and fails the
            // comparison below.
            if (targetDuringTransfer.isEmpty())
                targetDuringTransfer = readAll(target);
        },
        [&] { ++ends; }, 5000));
    // The start call returns before the transfer has ended; the handlers run later, from the event
    // loop in waitFor.
    EXPECT_TRUE(web.Async_Laeuft());
    // One at a time: a second request is not started while one runs.
    EXPECT_FALSE(web.Async_DownloadFile(server.url(QStringLiteral("/ok")),
                                        dir.filePath(QStringLiteral("b.dat")), {}, {}, 5000));
    ASSERT_TRUE(waitFor([&] { return ends > 0; }));

    EXPECT_FALSE(web.Async_Laeuft());
    EXPECT_EQ(targetDuringTransfer, QByteArray("alter Inhalt"));
    // At least three calls whose byte counts never fall, the first of them below the full 20000,
    // show that progress came in steps and not once at the end.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_LT(seen.front(), 20000);
    EXPECT_EQ(web.FAsync_AsyncResponse.Bytes, 20000);
    EXPECT_EQ(web.FAsync_AsyncResponse.StatusCode, 200);
    EXPECT_TRUE(web.FAsync_AsyncResponse.Gespeichert);
    EXPECT_FALSE(web.FAsync_AsyncResponse.Abgebrochen);
    EXPECT_EQ(readAll(target), TestHttpServer::slowBody());
    EXPECT_EQ(filesInDir(), QStringList{QStringLiteral("ziel.dat")});
    // A second end call still waiting in the queue would be delivered here, so the count is
    // checked only after this.
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 1);
}

TEST_F(AsyncDownload, CancelHalfWayLeavesNoTraceOnDisk)
{
    // The cancel can come from inside the service's own callback or from the event loop, either by
    // the flag or by the method. All of them have to end in the same state.
    enum How { FlagInHandler, FlagOutside, Abbrechen };
    struct Case {
        const char* label;
        bool oldFile;
        How how;
    };
    const Case cases[] = {
        {"flag set in the data handler, old target", true, FlagInHandler},
        {"flag set outside the handler, old target", true, FlagOutside},
        {"Async_Abbrechen, old target", true, Abbrechen},
        {"flag set in the data handler, no target", false, FlagInHandler},
    };
    // The cases share one service object, so a cancelled transfer must also leave it able to start
    // the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The case before may have left its old target; the case without one needs it gone.
        QFile::remove(target);
        if (c.oldFile)
            writeFile(target, "alter Inhalt");
        bool ended = false;
        ASSERT_TRUE(web.Async_DownloadFile(
            server.url(QStringLiteral("/langsam")), target,
            [&] {
                // Waiting for 5000 of the 20000 bytes makes sure that data has really arrived and
                // has to be cleaned up when the cancel comes.
                if (web.FAsync_AsyncResponse.Bytes < 5000)
                    return;
                // The zero timers in the other two branches fire only after this handler has
                // returned to the event loop, so there the cancel does not happen within the
                // callback.
                if (c.how == FlagInHandler)
                    web.FAsync_LCancel = true;
                else if (c.how == FlagOutside)
                    QTimer::singleShot(0, [&] { web.FAsync_LCancel = true; });
                else
                    QTimer::singleShot(0, [&] { web.Async_Abbrechen(); });
            },
            [&] { ended = true; }, 5000));
        // The end handler is expected after a cancel too; callers learn from Abgebrochen and
        // Gespeichert how it ended.
        ASSERT_TRUE(waitFor([&] { return ended; }));
        EXPECT_TRUE(web.FAsync_AsyncResponse.Abgebrochen);
        EXPECT_FALSE(web.FAsync_AsyncResponse.Gespeichert);
        EXPECT_GE(web.FAsync_AsyncResponse.Bytes, 5000);
        EXPECT_LT(web.FAsync_AsyncResponse.Bytes, 20000);
        if (c.oldFile) {
            EXPECT_EQ(readAll(target), QByteArray("alter Inhalt"));
            EXPECT_EQ(filesInDir(), QStringList{QStringLiteral("ziel.dat")});
        } else {
            EXPECT_TRUE(filesInDir().isEmpty()) << filesInDir().join(QLatin1Char(' ')).toStdString();
        }
    }
}

TEST_F(AsyncDownload, ServiceEndingMidTransferLeavesNoTraceOnDisk)
{
    writeFile(target, "alter Inhalt");
    // Held by pointer so that the service can be destroyed in the middle of a transfer.
    auto service = std::make_unique<TWebSS>();
    bool data = false;
    bool ended = false;
    ASSERT_TRUE(service->Async_DownloadFile(server.url(QStringLiteral("/langsam")), target,
                                            [&] { data = true; }, [&] { ended = true; }, 5000));
    // Waits for the first data, so that the transfer is under way and not merely requested when
    // the service goes.
    ASSERT_TRUE(waitFor([&] { return data; }));
    service.reset();
    // Gives a late callback the chance to arrive. After its service is gone, the end handler must
    // no longer be called.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ended);
    EXPECT_EQ(readAll(target), QByteArray("alter Inhalt"));
    EXPECT_EQ(filesInDir(), QStringList{QStringLiteral("ziel.dat")});
}

TEST_F(AsyncDownload, OnlyACompleteSuccessfulAnswerIsSaved)
{
    struct Case {
        const char* path;
        bool saved;
        int status;
    };
    // "/cut" shows that the status alone does not decide: it answers 200 and is still not saved.
    // For "/redirect" the status is that of the final answer.
    const Case cases[] = {
        {"/redirect", true, 200}, {"/404", false, 404}, {"/500", false, 500}, {"/cut", false, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Written anew for each case, because a saved answer replaces it.
        writeFile(target, "alter Inhalt");
        bool ended = false;
        ASSERT_TRUE(web.Async_DownloadFile(server.url(QString::fromLatin1(c.path)), target, {},
                                           [&] { ended = true; }, 5000));
        ASSERT_TRUE(waitFor([&] { return ended; }));
        EXPECT_EQ(web.FAsync_AsyncResponse.Gespeichert, c.saved);
        EXPECT_EQ(web.FAsync_AsyncResponse.StatusCode, c.status);
        EXPECT_EQ(readAll(target), c.saved ? QByteArray("Hallo Welt\n") : QByteArray("alter Inhalt"));
        EXPECT_EQ(filesInDir(), QStringList{QStringLiteral("ziel.dat")});
    }
    // Other schemes are not fetched, and no file is made for them.
    EXPECT_FALSE(web.Async_DownloadFile(QStringLiteral("ftp://127.0.0.1/x"),
                                        dir.filePath(QStringLiteral("ftp.dat")), {}, {}, 5000));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("ftp.dat"))));
}

// Records what the download-and-unpack shows in its window.
class RecordingWindow : public ProgressWindow {
public:
    // The log belongs to the caller and must outlive the window, whose destructor still writes to
    // it.
    explicit RecordingWindow(QStringList* log) : m_log(log) {}
    void InitMitGesamt(QWidget*, const QString& caption, const QString&, const QString&,
                       const QString& lwasgesamt, const QString&, qint64, qint64, bool,
                       bool) override
    {
        *m_log << QStringLiteral("init ") + caption + QLatin1Char('/') + lwasgesamt;
    }
    void UpdateAnzeigeMitGesamt(const QString& lwaseinzeln, const QString& lanzeinzeln,
                                const QString&, const QString&, qint64, qint64, bool&, qint32,
                                qint32) override
    {
        *m_log << lwaseinzeln + (lanzeinzeln.isEmpty() ? QString() : QLatin1Char('|') + lanzeinzeln);
    }
    // Puts the closing into the same log, so a test sees that the window went away and that
    // nothing was shown after it.
    ~RecordingWindow() override { *m_log << QStringLiteral("closed"); }

private:
    QStringList* m_log;
};

class Unpack : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listening());
        ASSERT_TRUE(dir.isValid());
        // The service makes its own window through this factory; each one writes into the
        // fixture's list.
        installProgressWindowFactory([this] { return std::make_unique<RecordingWindow>(&shown); });
    }
    void TearDown() override
    {
        // The factory holds a pointer to this fixture and the data folder names its temporary
        // folder. Both are set outside the fixture, so they are taken back before it is destroyed.
        installProgressWindowFactory({});
        setupsView().setOrvalisPfadDaten(QString());
    }

    TestHttpServer server;
    QTemporaryDir dir;
    TWebSS web;
    QStringList shown;
};

TEST_F(Unpack, GoodArchiveIsDownloadedAndUnpackedInPlace)
{
    const QByteArray big = pattern(150000, 1);
    const std::vector<Entry> entries = {
        {"liesmich.txt", "neu\n"},
        {"leer/", {}, Entry::Folder},
        {"daten/sub/gross.bin", big},
        {"./daten\\klein.txt", "klein"}, // a name made on Windows
    };
    // The archive is built under another name than the download's local file, so the unpacked data
    // can only have come through the server.
    const QString zip = dir.filePath(QStringLiteral("quelle.zip"));
    ASSERT_TRUE(makeZip(zip, entries));
    server.setBody("/paket.zip", readAll(zip));

    // Into an existing folder: the archive's files replace theirs, others stay.
    const QString target = dir.filePath(QStringLiteral("programm"));
    writeFile(target + QStringLiteral("/liesmich.txt"), "alt\n");
    writeFile(target + QStringLiteral("/bleibt.txt"), "bleibt");
    const QString local = dir.filePath(QStringLiteral("paket.zip"));
    // The last argument is the archive's size here and 0 in the second download below; both calls
    // have to succeed.
    ASSERT_TRUE(web.LadeUndEntpackeExecute(server.url(QStringLiteral("/paket.zip")), local, target,
                                           QStringLiteral("Paket"), readAll(zip).size()));
    QMap<QString, QByteArray> expected = {
        {QStringLiteral("liesmich.txt"), "neu\n"},
        {QStringLiteral("bleibt.txt"), "bleibt"},
        {QStringLiteral("leer"), "<dir>"},
        {QStringLiteral("daten"), "<dir>"},
        {QStringLiteral("daten/sub"), "<dir>"},
        {QStringLiteral("daten/sub/gross.bin"), big},
        {QStringLiteral("daten/klein.txt"), "klein"},
    };
    EXPECT_EQ(snapshot(target), expected);
    // Guards the index accesses below, which reach back to size() - 3.
    ASSERT_GE(shown.size(), 4);
    EXPECT_EQ(shown.first(), QStringLiteral("init Lade: Paket/Gesamt"));
    EXPECT_EQ(shown.at(1), QStringLiteral("Entpacke: paket.zip"));
    // 150,009 bytes in all; the last update comes with the last block.
    EXPECT_FALSE(shown.filter(QStringLiteral(" kB -> daten/sub/gross.bin")).isEmpty());
    // The total is 4 + 150000 + 5 = 150009 bytes, and 150009 / 1024 = 146.49 is shown as 146. The
    // small last file comes after the big one, so its line carries the full amount.
    EXPECT_EQ(shown.at(shown.size() - 3),
              QStringLiteral("Entpacke: paket.zip|146 von 146 kB -> daten/klein.txt"));
    EXPECT_EQ(shown.at(shown.size() - 2), QStringLiteral("Fertig: paket.zip"));
    EXPECT_EQ(shown.last(), QStringLiteral("closed"));

    // A relative folder that does not exist yet lies below the data folder.
    setupsView().setOrvalisPfadDaten(dir.path() + QLatin1Char('/'));
    ASSERT_TRUE(web.LadeUndEntpackeExecute(server.url(QStringLiteral("/paket.zip")),
                                           dir.filePath(QStringLiteral("paket2.zip")),
                                           QStringLiteral("update/neu"), QStringLiteral("Paket"), 0));
    // The new folder starts empty, so the file that was only in the old target is not expected
    // here.
    expected.remove(QStringLiteral("bleibt.txt"));
    EXPECT_EQ(snapshot(dir.filePath(QStringLiteral("update/neu"))), expected);
    // No temporary folder is left anywhere.
    QDirIterator it(dir.path(), {QStringLiteral(".entpacken-*")}, QDir::AllEntries | QDir::Hidden,
                    QDirIterator::Subdirectories);
    EXPECT_FALSE(it.hasNext());
}

TEST_F(Unpack, RefusedArchivesLeaveTheTargetUntouched)
{
    const QString outside = dir.filePath(QStringLiteral("aussen"));
    ASSERT_TRUE(QDir().mkpath(outside));
    // The target lies one level below "ziel" so that the snapshot of "ziel" also covers the place
    // beside it, where a name that climbs out by one level would land.
    const QString target = dir.filePath(QStringLiteral("ziel/programm"));
    writeFile(target + QStringLiteral("/liesmich.txt"), "alt\n");
    // A link inside the target that leads out of it: an entry "verweis/boese.txt" would be written
    // to the folder "aussen" if the link were followed.
    ASSERT_TRUE(QFile::link(outside, target + QStringLiteral("/verweis")));
    const QMap<QString, QByteArray> before = snapshot(dir.filePath(QStringLiteral("ziel")));

    EntpackGrenzen small;
    // Small limits keep the test archives small: 1000 bytes for one entry and three entries at
    // most.
    small.maxEintragBytes = 1000;
    small.maxGesamtBytes = 3000;
    small.maxEintraege = 3;
    struct Case {
        const char* label;
        std::vector<Entry> entries;
    };
    // Each archive starts with a good entry that would replace a file.
    const Entry good{"liesmich.txt", "neu\n"};
    // Below "ziel/programm" the name "a/../../boese.txt" leads to "ziel/boese.txt". The entry of
    // 1001 bytes is one over its limit, and the good entry with a, b and c makes four where three
    // are allowed. In the last case "a" would have to be a file and a folder at once.
    const std::vector<Case> cases = {
        {"'..' at the start", {good, {"../boese.txt", "x"}}},
        {"'..' in the middle", {good, {"a/../../boese.txt", "x"}}},
        {"'..' with backslashes", {good, {"a\\..\\..\\boese.txt", "x"}}},
        {"absolute path", {good, {"/tmp/melvok-boese.txt", "x"}}},
        {"drive letter", {good, {"C:/boese.txt", "x"}}},
        {"symbolic link", {good, {"link", "/etc/passwd", Entry::Link}}},
        {"entry over the entry limit", {good, {"gross.bin", pattern(1001, 2)}}},
        {"entries over the total limit",
         {good, {"a.bin", pattern(1000, 3)}, {"b.bin", pattern(1000, 4)}, {"c.bin", pattern(999, 5)}}},
        {"too many entries", {good, {"a", "1"}, {"b", "2"}, {"c", "3"}}},
        {"through a link in the target", {good, {"verweis/boese.txt", "x"}}},
        {"file and folder of one name", {good, {"a", "1"}, {"a/b", "2"}}},
    };
    const QString zip = dir.filePath(QStringLiteral("boese.zip"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(makeZip(zip, c.entries));
        QString fehler;
        EXPECT_FALSE(zipEntpacken(zip, target, small, {}, fehler));
        EXPECT_FALSE(fehler.isEmpty());
        // Also proves that the good first entry was not applied: "liesmich.txt" still holds the
        // old text although the refusal is due to a later entry.
        EXPECT_EQ(snapshot(dir.filePath(QStringLiteral("ziel"))), before);
        // The snapshot records a link but does not go into it, so the folder behind it is checked
        // on its own.
        EXPECT_TRUE(QDir(outside).isEmpty());
        EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/melvok-boese.txt")));
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("ziel/boese.txt"))));
    }

    // The same checks hold for a downloaded archive; a file that is no ZIP
    // at all is refused too.
    ASSERT_TRUE(makeZip(zip, cases.front().entries));
    server.setBody("/boese.zip", readAll(zip));
    // Begins like a real ZIP file, so looking at the first bytes alone would not be enough to
    // refuse it.
    server.setBody("/kaputt.zip", "PK\x03\x04 kein Archiv");
    for (const char* path : {"/boese.zip", "/kaputt.zip"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(web.LadeUndEntpackeExecute(server.url(QString::fromLatin1(path)),
                                                dir.filePath(QStringLiteral("geladen.zip")), target,
                                                QStringLiteral("Paket"), 0));
        EXPECT_EQ(snapshot(dir.filePath(QStringLiteral("ziel"))), before);
    }
    // A download that fails unpacks nothing.
    EXPECT_FALSE(web.LadeUndEntpackeExecute(server.url(QStringLiteral("/404")),
                                            dir.filePath(QStringLiteral("fehlt.zip")), target,
                                            QStringLiteral("Paket"), 0));
    EXPECT_EQ(snapshot(dir.filePath(QStringLiteral("ziel"))), before);
}

TEST(Go2InternetWin, StartsTheCommandLineWithoutAShell)
{
    TWebSS web;
    struct Case {
        const char* commandLine;
        bool started;
    };
    // A plain name is looked up in the search path; quotes keep a program path or an argument
    // together. The missing program must count as not started, which a shell in between would
    // hide, since the shell itself would start.
    const Case cases[] = {
        {"true", true},
        {"\"/bin/sh\" -c \"exit 0\"", true},
        {"/nonexistent/program --x", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        // The result is a process number when the program was started; anything not above zero
        // means that nothing runs.
        const std::int64_t pid = web.Go2InternetWin(QString::fromLatin1(c.commandLine), 800, 600);
        EXPECT_EQ(pid > 0, c.started);
    }
}

} // namespace
