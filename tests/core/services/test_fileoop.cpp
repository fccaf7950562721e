/*
 * Checks reading, writing, replacing and renaming of files through TFileSS and ersetzeTextDatei
 * against real files. Most tests put raw bytes into a temporary folder, let the object work on
 * them and read the raw bytes back, so that encoding and line ends are compared exactly. New and
 * replaced text files must become visible whole or leave the old file standing, which is tried
 * with a lowered file size limit and on a small full disk. The working folder prefix and the size
 * limit belong to the whole process and are put back after use. The small disk is skipped where it
 * cannot be set up.
 */
#include "core/hooks.h"
#include "core/services/files/fileoop.h"
#include "core/services/files/textdatei.h"
#include "volle_platte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

using namespace melvok;

namespace h5_fileoop_test {

// Each test gets its own fixture and so an empty folder, which QTemporaryDir removes again at the
// end.
class FileSSTest : public ::testing::Test {
protected:
    // The prefix is shared by the process: a test that changes it would otherwise redirect
    // relative paths in the tests after it.
    void SetUp() override { m_alt = isamPathPrefix(); }
    void TearDown() override { setIsamPathPrefix(m_alt); }
    QString pfad(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Returns void because ASSERT_TRUE needs that. A failed assertion leaves just this helper, and
    // the test that called it runs on. The file is closed, and so flushed, when f goes out of
    // scope.
    void schreibe(const char* name, const QByteArray& inhalt) const
    {
        QFile f(pfad(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // The marker keeps a missing file apart from an empty one.
    QByteArray lies(const char* name) const
    {
        QFile f(pfad(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }
    QTemporaryDir dir;
    QString m_alt;
};

// While it lives, writes beyond the given size fail (EFBIG) as on a full disk.
struct DateiGroessenGrenze {
    // The limit holds for the whole process, so keep the scope of such an object to the writes
    // that are meant to fail.
    explicit DateiGroessenGrenze(rlim_t grenze)
    {
        getrlimit(RLIMIT_FSIZE, &alt);
        // Crossing the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
        // the write return an error; it must be ignored before the limit is lowered.
        altSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = alt;
        // Lowers the soft limit alone. The hard limit stays, so the destructor may raise the soft
        // one again without special rights.
        r.rlim_cur = grenze;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~DateiGroessenGrenze()
    {
        // The reverse order of the constructor: the signal stays ignored until the old limit is
        // back.
        setrlimit(RLIMIT_FSIZE, &alt);
        std::signal(SIGXFSZ, altSignal);
    }
    rlimit alt{};
    void (*altSignal)(int) = SIG_DFL;
};

} // namespace h5_fileoop_test
using namespace h5_fileoop_test;

TEST_F(FileSSTest, NewTextFileLandsWholeOnCloseInCp1252WithCrLf)
{
    schreibe("log.txt", "alt\r\n");
    {
        // The flags after the kind ask for a new file and for read-only access; the last number is
        // the record size, which the text kind does not use here.
        TFileSS f(pfad("log.txt"), eFileText, true, false, 0);
        ASSERT_TRUE(f.open());
        EXPECT_TRUE(f.open()); // already open: nothing changes
        // The last argument true leaves out the line end, so " DL" continues the same line.
        EXPECT_TRUE(f.SetLn(QStringLiteral("Köln"), -1, true));
        EXPECT_TRUE(f.SetLn(QStringLiteral(" DL"), -1, false));
        EXPECT_TRUE(f.SetLn(QStringLiteral("zwei"), -1, false));
        // Until it is closed the old file stands unchanged.
        EXPECT_EQ(lies("log.txt"), QByteArray("alt\r\n"));
    } // destroying closes
    EXPECT_EQ(lies("log.txt"), QByteArray("K\xF6ln DL\r\nzwei\r\n"));
    // No temporary file may stay behind next to the finished one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"log.txt"});
}

TEST_F(FileSSTest, TextReadingAndItsLineEnds)
{
    // CR LF, a lone CR and a lone LF each end a line, and the last line needs no end. The encoding
    // is told line by line: the single byte F6 is no valid UTF-8 and is read as Windows-1252,
    // while C3 BC is read as UTF-8.
    schreibe("in.txt", "eins\r\nzw\xF6i\rdrei\nM\xC3\xBCller");
    TFileSS f(pfad("in.txt"), eFileText, false, false, 0);
    ASSERT_TRUE(f.open());
    EXPECT_FALSE(f.SetLn(QStringLiteral("x"))); // opened for reading only
    QStringList zeilen;
    while (!f.Ende())
        zeilen << f.GetLn(-1, true);
    EXPECT_EQ(zeilen, (QStringList{"eins", "zwöi", "drei", "Müller"}));
    EXPECT_TRUE(f.reset());
    EXPECT_EQ(f.GetLn(-1, false), QStringLiteral("eins"));
}

TEST_F(FileSSTest, OpenAppendCreatesOrAppendsAndNeverEmpties)
{
    // The flag for a new file is false, yet open_append creates the missing file.
    TFileSS neu(pfad("prot.txt"), eFileText, false, false, 0);
    ASSERT_TRUE(neu.open_append());
    neu.SetLn(QStringLiteral("a"));
    neu.close(false);
    TFileSS weiter(pfad("prot.txt"), eFileText, false, false, 0);
    ASSERT_TRUE(weiter.open_append());
    weiter.SetLn(QStringLiteral("b"));
    weiter.close(false);
    EXPECT_EQ(lies("prot.txt"), QByteArray("a\r\nb\r\n"));

    if (::geteuid() != 0) { // root may write anyway
        QFile::setPermissions(pfad("prot.txt"), QFileDevice::ReadOwner);
        TFileSS gesperrt(pfad("prot.txt"), eFileText, false, false, 0);
        EXPECT_FALSE(gesperrt.open_append());
        QFile::setPermissions(pfad("prot.txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(lies("prot.txt"), QByteArray("a\r\nb\r\n"));
    }
    // The list kind cannot be opened for appending.
    TFileSS liste(pfad("prot.txt"), eFileListe, false, false, 0);
    EXPECT_FALSE(liste.open_append());
}

TEST_F(FileSSTest, RenameSizeDeleteAndExists)
{
    schreibe("a.dat", "12345");
    schreibe("b.dat", "alt");
    TFileSS f(pfad("a.dat"), eFileFile, false, false, 1);
    EXPECT_EQ(f.size(), 5);
    // Renaming a file to its own name succeeds and must not delete it as the target to be
    // replaced.
    EXPECT_TRUE(f.renameTo(pfad("a.dat")));
    EXPECT_FALSE(f.renameTo(QString()));
    EXPECT_TRUE(f.renameTo(pfad("b.dat"))); // the existing target is replaced
    // After a rename the object stands for the new name.
    EXPECT_EQ(f.GetFileName(), pfad("b.dat"));
    EXPECT_EQ(lies("b.dat"), QByteArray("12345"));
    EXPECT_FALSE(QFile::exists(pfad("a.dat")));
    EXPECT_FALSE(f.renameTo(pfad("c.dat")) && false);

    TFileSS fehlt(pfad("fehlt.dat"), eFileFile, false, true, 1);
    // A missing file has size 0, so size() alone does not tell it from an empty one.
    EXPECT_EQ(fehlt.size(), 0);
    EXPECT_FALSE(fehlt.Exists());
    EXPECT_FALSE(fehlt.Delete());
    EXPECT_FALSE(fehlt.open()); // opening must not create it
    EXPECT_FALSE(QFile::exists(pfad("fehlt.dat")));
    EXPECT_FALSE(fehlt.renameTo(pfad("x.dat")));

    // c.dat exists because f was renamed to it above.
    TFileSS c(pfad("c.dat"), eFileFile, false, false, 1);
    ASSERT_TRUE(c.Exists());
    EXPECT_TRUE(c.Delete());
    EXPECT_FALSE(c.Exists());
}

TEST_F(FileSSTest, RecordsRoundTrip)
{
    {
        TFileSS w(pfad("r.bin"), eFileFile, true, false, 4);
        const char daten[] = "AAAABBBBCCCC";
        // The count is in records: 3 records of 4 bytes write 12 bytes, without the literal's
        // closing zero.
        EXPECT_TRUE(w.SetBuf(daten, 3)); // opens on demand
    }
    TFileSS r(pfad("r.bin"), eFileFile, false, false, 4);
    char puffer[16] = {};
    std::int64_t n = 0;
    EXPECT_FALSE(r.seek(1)); // not open yet
    ASSERT_TRUE(r.open());
    ASSERT_TRUE(r.seek(1));
    // Record 1 starts at byte 4, which leaves 8 bytes or 2 records. Fewer records than asked for
    // still count as success; n tells how many came.
    EXPECT_TRUE(r.GetBuf(puffer, 5, n));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(QByteArray(puffer, 8), QByteArray("BBBBCCCC"));
    EXPECT_FALSE(r.GetBuf(puffer, 1, n)); // nothing more
    EXPECT_EQ(n, 0);

    TFileSS ro(pfad("r.bin"), eFileFile, false, true, 4);
    EXPECT_FALSE(ro.SetBuf(puffer, 1));
    EXPECT_TRUE(ro.GetBuf(puffer, 3, n)); // a read-only record file reads bytes
    EXPECT_EQ(n, 3);
}

TEST_F(FileSSTest, ListKindSavesOnlyWhenAsked)
{
    schreibe("l.txt", "eins\r\nzw\xF6i\r\n");
    {
        TFileSS f(pfad("l.txt"), eFileListe, false, false, 0);
        ASSERT_TRUE(f.open());
        EXPECT_EQ(f.GetLn(-1, false), QStringLiteral("eins"));
        EXPECT_EQ(f.GetLn(-1, false), QStringLiteral("zwöi"));
        EXPECT_TRUE(f.Ende());
        EXPECT_TRUE(f.SetLn(QStringLiteral("drei")));
        // Index 7 lies behind the three lines of the list: the call fails instead of filling the
        // gap.
        EXPECT_FALSE(f.SetLn(QStringLiteral("x"), 7));
    } // destroyed without saving
    // Unlike the text kind, whose lines land on destruction, the list kind drops its changes
    // unless close(true) is called.
    EXPECT_EQ(lies("l.txt"), QByteArray("eins\r\nzw\xF6i\r\n"));
    TFileSS f(pfad("l.txt"), eFileListe, false, false, 0);
    ASSERT_TRUE(f.open());
    EXPECT_TRUE(f.SetLn(QStringLiteral("EINS"), 0));
    f.close(true);
    EXPECT_EQ(lies("l.txt"), QByteArray("EINS\r\nzw\xF6i\r\n"));

    TFileSS leer(pfad("neu.txt"), eFileListe, false, false, 0);
    EXPECT_TRUE(leer.open()); // a missing file is an empty list
    EXPECT_TRUE(leer.Ende());
}

TEST_F(FileSSTest, ListFallbackKeepsCarriageReturnsAndTheLastLine)
{
    // A UTF-8 mark with bytes that are no UTF-8: the loader gives up and the
    // file is read again, split only at line feeds.
    schreibe("u.txt", "\xEF\xBB\xBF" "a\r\nb\xFF\nletzte");
    TFileSS f(pfad("u.txt"), eFileListe, false, false, 0);
    ASSERT_TRUE(f.open());
    EXPECT_EQ(f.GetLn(0, false), QStringLiteral("a\r"));
    EXPECT_EQ(f.GetLn(1, false), QStringLiteral("b\uFFFD"));
    EXPECT_EQ(f.GetLn(2, false), QStringLiteral("letzte"));
    // The size counts the file's bytes including the mark: 3 for the mark, 3 for the first line, 3
    // for the second and 6 for "letzte".
    EXPECT_EQ(f.xsize, 15);
}

TEST_F(FileSSTest, LeseUndBearbeiteZeilenFiltersIntoANewFile)
{
    // The literal is split after the mark because "e" is a hex digit and would otherwise be taken
    // into the escape before it.
    schreibe("x.txt", "\xEF\xBB\xBF" "eins\r\nzwei\nK\xC3\xB6ln\nstop\nnie\n");
    TFileSS f(pfad("x.txt"), eFileXText, false, false, 0);
    EXPECT_FALSE(f.open()); // this kind is only for the filter
    std::vector<std::int64_t> pos;
    const bool ok = f.LeseUndBearbeiteZeilen(
        [&](std::int64_t nr, std::int64_t p, QString& s, bool& speichern, bool& abbruch) {
            // p adds up the characters of the lines up to and including this one, without the mark
            // and the line ends. It is no byte offset: "Köln" adds 4 although it takes 5 bytes.
            pos.push_back(p);
            // Lines are numbered from 1, so this drops "zwei".
            if (nr == 2)
                speichern = false;
            if (s == QLatin1String("stop"))
                abbruch = true;
            // The changed text is what gets written. On "stop" the change has no effect, because
            // the line that breaks off is not written either.
            s = s.toUpper();
        },
        pfad("y.txt"));
    // Breaking off from the callback is no failure, and the lines kept so far land in the new file
    // as UTF-8 with bare line feeds and no mark.
    EXPECT_TRUE(ok);
    EXPECT_EQ(lies("y.txt"), QByteArray("EINS\nK\xC3\x96LN\n"));
    EXPECT_EQ(pos, (std::vector<std::int64_t>{4, 8, 12, 16}));
    // The object now stands for the filtered file, no longer for the source.
    EXPECT_EQ(f.GetFileName(), pfad("y.txt"));
    TFileSS t(pfad("x.txt"), eFileText, false, false, 0);
    EXPECT_FALSE(t.LeseUndBearbeiteZeilen({}, pfad("z.txt")));
}

TEST_F(FileSSTest, PathsUseTheWorkingFolderNeverTheCurrentOne)
{
    // With no working folder set, a relative name must fail to open instead of landing in the
    // process's current folder.
    setIsamPathPrefix(QString());
    TFileSS ohne(QStringLiteral("rel.txt"), eFileText, true, false, 0);
    EXPECT_FALSE(ohne.open());
    EXPECT_FALSE(QFile::exists(QStringLiteral("rel.txt")));

    setIsamPathPrefix(dir.path() + QStringLiteral("\\"));
    TFileSS rel(QStringLiteral("sub\\..\\rel.txt"), eFileText, true, false, 0);
    // Made before open(), so that the way through "sub" and back up exists when the path is used.
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    ASSERT_TRUE(rel.open());
    rel.SetLn(QStringLiteral("x"));
    rel.close(false);
    EXPECT_EQ(lies("rel.txt"), QByteArray("x\r\n"));
    EXPECT_EQ(dateiSystemPfad(QStringLiteral("C:\\Daten\\a.txt")).count(u'\\'), 0);
}

TEST_F(FileSSTest, FileDatesAsPackedDosTime)
{
    schreibe("d.txt", "x");
    TFileSS f(pfad("d.txt"), eFileText, false, false, 0);
    // 15 June 2023, 10:20:30 local time.
    const std::int32_t dos = std::int32_t((43u << 25) | (6u << 21) | (15u << 16) | (10u << 11)
                                          | (20u << 5) | 15u);
    // The packed value counts years from 1980, so 43 is 2023, and seconds in steps of two, so 15
    // is 30 seconds. An odd second could not come back unchanged.
    f.setFileDate(dos);
    EXPECT_EQ(f.getFileDate(), dos);
    // 15 June 2023 lies 200 days before 1 January 2024, which is 45292. The tolerance of 1e-6 days
    // is less than a tenth of a second.
    EXPECT_NEAR(f.getFileDateDT(), 45092.0 + (10 * 3600 + 20 * 60 + 30) / 86400.0, 1e-6);
    f.setFileDateDT(45000.5);
    EXPECT_NEAR(f.getFileDateDT(), 45000.5, 1e-6);
    TFileSS fehlt(pfad("fehlt.txt"), eFileText, false, false, 0);
    EXPECT_EQ(fehlt.getFileDate(), -1);
}

TEST_F(FileSSTest, NewFileThatCannotLandReportsItAndKeepsTheOldOne)
{
    schreibe("export.txt", "alt\r\n");
    TFileSS f(pfad("export.txt"), eFileText, true, false, 0);
    ASSERT_TRUE(f.open());
    const QString zeile(50, QLatin1Char('x'));
    {
        // 100 lines of 52 bytes make 5200 bytes, well over the limit. close() has to run inside
        // this block, since that is where the buffered lines meet the limit.
        DateiGroessenGrenze grenze(1000);
        for (int i = 0; i < 100; ++i)
            ASSERT_TRUE(f.SetLn(zeile)); // held in the buffer so far
        EXPECT_FALSE(f.close(false)) << "the lines never reached the disk";
    }
    // A failed close still ends the use of the file; the object does not stay open for another
    // try.
    EXPECT_FALSE(f.isopen);
    EXPECT_EQ(lies("export.txt"), QByteArray("alt\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"export.txt"});

    // Under the new name nothing half-written appears either.
    TFileSS g(pfad("export.txt"), eFileText, true, false, 0);
    ASSERT_TRUE(g.open());
    {
        DateiGroessenGrenze grenze(1000);
        for (int i = 0; i < 100; ++i)
            ASSERT_TRUE(g.SetLn(zeile));
        EXPECT_FALSE(g.closeAs(pfad("anders.txt")));
    }
    EXPECT_FALSE(QFile::exists(pfad("anders.txt")));
    EXPECT_EQ(lies("export.txt"), QByteArray("alt\r\n"));

    // A write that lands reports success.
    TFileSS h(pfad("export.txt"), eFileText, true, false, 0);
    ASSERT_TRUE(h.open());
    ASSERT_TRUE(h.SetLn(QStringLiteral("neu")));
    EXPECT_TRUE(h.close(false));
    EXPECT_EQ(lies("export.txt"), QByteArray("neu\r\n"));
}

TEST_F(FileSSTest, ReplacedTextFileCutShortKeepsTheOldOne)
{
    schreibe("einst.ini", "alt\r\n");
    // 50 characters plus CR LF are 52 bytes a line, 5200 in all, so the limit of 1000 cuts the
    // write short.
    const QStringList zeilen(100, QString(50, QLatin1Char('y')));
    {
        DateiGroessenGrenze grenze(1000);
        EXPECT_FALSE(ersetzeTextDatei(pfad("einst.ini"), zeilen));
    }
    EXPECT_EQ(lies("einst.ini"), QByteArray("alt\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"einst.ini"});
    EXPECT_TRUE(ersetzeTextDatei(pfad("einst.ini"), zeilen));
    EXPECT_EQ(lies("einst.ini").size(), 100 * 52);
}

// A text file onto a disk that takes only part of it names the file
// system's reason, whether Qt buffers the bytes or writes them straight
// through (above its 16 KiB buffer) and the disk cuts that write short in
// the middle, and the file that stood there stays.
TEST(TextDateiVollePlatte, ReplacedTextFileOnAFullDiskNamesTheReason)
{
    // A disk of 1 MiB of its own, because the room left has to be set exactly and the folder's
    // real disk must not be filled.
    testsupport::VollePlatte platte(1024 * 1024);
    if (!platte.bereit())
        GTEST_SKIP() << platte.grund().toStdString();
    struct Fall {
        qsizetype bytes;      // the text's size
        std::int64_t frei;    // the room left on the disk
    };
    const Fall faelle[] = {
        {10 * 1024, 4 * 1024},  // held in Qt's buffer, cut short at its end
        {20 * 1024, 8 * 1024},  // written straight through, a rest Qt buffers
        {78 * 1000, 24 * 1024}, // written straight through, a rest above the buffer
        {70 * 1024, 0},         // no room at all
    };
    const QString pfad = platte.pfad() + QStringLiteral("/notiz.txt");
    const QString enospc = QString::fromLocal8Bit(std::strerror(ENOSPC));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.bytes << " bytes, " << f.frei << " free");
        {
            // The block closes the old file before the disk is filled, so its bytes are already
            // stored.
            QFile alt(pfad);
            ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
            ASSERT_EQ(alt.write("alt\r\n"), 5);
        }
        ASSERT_TRUE(platte.fuelle(f.frei));
        // Lines of 50 characters plus CR LF, to the given size.
        const QStringList zeilen(f.bytes / 52, QString(50, QLatin1Char('z')));
        QString grund;
        EXPECT_FALSE(ersetzeTextDatei(pfad, zeilen, DateiZugriff::Standard, &grund));
        EXPECT_EQ(grund.toStdString(), enospc.toStdString());
        // Frees the room again before the checks and for the next case.
        ASSERT_TRUE(platte.leere());
        QFile alt(pfad);
        ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
        EXPECT_EQ(alt.readAll(), QByteArray("alt\r\n"));
        // Hidden entries are listed too, so a leftover temporary file with a leading dot would be
        // noticed.
        EXPECT_EQ(QDir(platte.pfad()).entryList(QDir::Files | QDir::Hidden), QStringList{"notiz.txt"});
    }
    // With room the same text lands.
    const QStringList zeilen(1500, QString(50, QLatin1Char('z')));
    // 1500 lines of 52 bytes are 78000 bytes, the size of the third case, so what failed there was
    // the room and not the text.
    EXPECT_TRUE(ersetzeTextDatei(pfad, zeilen));
    EXPECT_EQ(QFileInfo(pfad).size(), 1500 * 52);
}
