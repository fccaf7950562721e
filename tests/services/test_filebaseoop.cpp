/*
 * Exercises TFileBaseSS on real files in a temporary folder: path helpers, scans, copies, moves,
 * deletions and opening with the default program. The fixture makes that folder the prefix for
 * relative names, so tests hand bare names to the code under test and check the disk through full
 * paths. Error windows and questions go to a recording object that answers no, and tests read the
 * messages from it by position, in the order they came. The path helpers touch no files and run
 * without the fixture.
 */
#include "aufzeichnendedialoge.h"
#include "core/hooks.h"
#include "services/files/filebaseoop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <vector>

using namespace melvok;

namespace h5_filebaseoop_test {

// The dialogs, the path prefix and the opener for the default program are global to the process,
// so whatever a test installs has to be taken back in TearDown or it would reach into the next
// test.
class FileBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialoge.jaNeinAntwort = false;
        installUserDialogs(&dialoge);
        // The old prefix has to be read before the next line overwrites it.
        m_alt = isamPathPrefix();
        // QTemporaryDir gives its path without a closing slash, so one is added.
        setIsamPathPrefix(dir.path() + u'/');
    }
    void TearDown() override
    {
        // The members are destroyed after TearDown, so the global pointer is cleared while the
        // object it points to still exists.
        installUserDialogs(nullptr);
        setIsamPathPrefix(m_alt);
        // The opener set by the default program test captures a local vector by reference, so it
        // must not outlive that test.
        setzeStandardprogrammOeffner({});
    }
    QString pfad(const QString& name) const { return dir.filePath(name); }
    void schreibe(const QString& name, const QByteArray& inhalt) const
    {
        // Missing parent folders are made first, so a test can write "d1/s/b.txt" in one step.
        QDir().mkpath(QFileInfo(pfad(name)).path());
        QFile f(pfad(name));
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    QByteArray lies(const QString& name) const
    {
        QFile f(pfad(name));
        // The marker keeps a missing file apart from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }
    TFileBaseSS fs;
    melvok::testsupport::AufzeichnendeDialoge dialoge;
    QTemporaryDir dir;
    QString m_alt;
};

} // namespace h5_filebaseoop_test
using namespace h5_filebaseoop_test;

TEST(FileBasePfade, HelpersAcceptBothSeparatorsAndGiveSlashes)
{
    TFileBaseSS fs;
    struct Fall {
        // All helpers in the table share this signature, so a pointer to member lets one loop run
        // them.
        QString (TFileBaseSS::*f)(const QString&) const;
        const char* ein;
        const char* aus;
    };
    // Backslashes come out as slashes throughout. A bare "C:" gets no slash, because "C:/" would
    // mean the root of the drive instead of its current folder. ExtractFilePath keeps the closing
    // slash and ExtractFileDir drops it, except at a root, where "C:/" and "/" stay whole.
    // Extensions are cut to three characters, so "jpeg" gives "jpe", and a dot in a folder name
    // does not count as one.
    const Fall faelle[] = {
        {&TFileBaseSS::AddBackSlash, "", ""},
        {&TFileBaseSS::AddBackSlash, "C:", "C:"},
        {&TFileBaseSS::AddBackSlash, "C:\\Data", "C:/Data/"},
        {&TFileBaseSS::AddBackSlash, "C:\\Data\\", "C:/Data/"},
        {&TFileBaseSS::AddBackSlash, "/home/op", "/home/op/"},
        {&TFileBaseSS::JustPathname, "C:\\Data\\file.txt", "C:/Data"},
        {&TFileBaseSS::JustPathname, "C:\\file.txt", "C:/"},
        {&TFileBaseSS::JustPathname, "C:file", "C:"},
        {&TFileBaseSS::JustPathname, "file.txt", ""},
        {&TFileBaseSS::JustPathname, "\\file.txt", "/"},
        {&TFileBaseSS::JustPathname, "", ""},
        {&TFileBaseSS::ExtractFileName, "C:\\x\\log.txt", "log.txt"},
        {&TFileBaseSS::ExtractFileName, "C:log.txt", "log.txt"},
        {&TFileBaseSS::ExtractFilePath, "C:\\x\\log.txt", "C:/x/"},
        {&TFileBaseSS::ExtractFileDir, "C:\\x\\log.txt", "C:/x"},
        {&TFileBaseSS::ExtractFileDir, "C:\\log.txt", "C:/"},
        {&TFileBaseSS::ExtractFileDir, "/log.txt", "/"},
        {&TFileBaseSS::ExtractFilePathOhneLW, "C:\\x\\log.txt", "/x/"},
        {&TFileBaseSS::ExtractFilePathOhneLW, "/x/log.txt", "/x/"},
        {&TFileBaseSS::GetNurDateiname, "C:\\x\\log.txt", "log"},
        {&TFileBaseSS::GetNurDateiname, "a.txt.txt", "a"},
        {&TFileBaseSS::GetNurDateiname, "ohne", "ohne"},
        {&TFileBaseSS::JustExtension, "bild.jpeg", "jpe"},
        {&TFileBaseSS::JustExtension, "a.b\\c", ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ((fs.*f.f)(QString::fromUtf8(f.ein)).toStdString(), std::string(f.aus)) << f.ein;

    EXPECT_TRUE(fs.IstRootDir(QStringLiteral("\\\\server\\share")));
    // Despite its name the check does not ask for a root itself: "C:\x" passes because it starts
    // at a drive, while the relative "Data\x" fails.
    EXPECT_TRUE(fs.IstRootDir(QStringLiteral("C:\\x")));
    EXPECT_FALSE(fs.IstRootDir(QStringLiteral("Data\\x")));
    EXPECT_EQ(fs.changeextension(QStringLiteral("list.txt"), QStringLiteral(".csv")), "list.csv");
    EXPECT_EQ(fs.changeextension(QStringLiteral("list"), QStringLiteral(".csv")), "list.csv");
    // The dot belongs to the folder "a.b", so the ending is appended to "c" instead of replacing
    // anything.
    EXPECT_EQ(fs.changeextension(QStringLiteral("a.b\\c"), QStringLiteral(".d")), "a.b/c.d");
    // The start value 99 is neither of the expected results, so an output that was never written
    // would show.
    std::uint16_t punkt = 99;
    EXPECT_TRUE(fs.HasExtension(QStringLiteral("x.tar.gz"), punkt));
    // Positions count from 1 and the last dot wins: in "x.tar.gz" that is the sixth character.
    EXPECT_EQ(punkt, 6);
    EXPECT_FALSE(fs.HasExtension(QStringLiteral("ohne"), punkt));
    EXPECT_EQ(punkt, 0);
}

TEST_F(FileBaseTest, FileBasics)
{
    // Erasing a file that does not exist counts as success, since it is gone either way.
    EXPECT_TRUE(fs.EraseDat(QStringLiteral("fehlt.dat")));
    EXPECT_EQ(fs.SizeDat(QStringLiteral("fehlt.dat")), 0);
    schreibe(QStringLiteral("a.dat"), "abc");
    EXPECT_TRUE(fs.fileexists(QStringLiteral("a.dat"))); // in the working folder
    EXPECT_FALSE(fs.directoryexists(QStringLiteral("a.dat")));
    EXPECT_EQ(fs.SizeDat(pfad(QStringLiteral("a.dat"))), 3);
    EXPECT_TRUE(fs.CopyFile(QStringLiteral("a.dat"), QStringLiteral("b.dat")));
    EXPECT_EQ(lies(QStringLiteral("b.dat")), QByteArray("abc"));
    // b.dat exists from the copy above and is replaced without a question. The next rename then
    // fails because a.dat no longer exists.
    EXPECT_TRUE(fs.RenameDat(QStringLiteral("a.dat"), QStringLiteral("b.dat")));
    EXPECT_FALSE(fs.RenameDat(QStringLiteral("a.dat"), QStringLiteral("c.dat")));
    EXPECT_TRUE(fs.EraseDat(QStringLiteral("b.dat")));
    EXPECT_FALSE(fs.fileexists(QStringLiteral("b.dat")));
    EXPECT_GT(fs.FileDatum(QStringLiteral("fehlt.dat")), -1);
    EXPECT_EQ(fs.FileDatum(QStringLiteral("fehlt.dat")), 0);
    EXPECT_TRUE(fs.FileAge(QStringLiteral("fehlt.dat")).isEmpty());
}

TEST_F(FileBaseTest, FoldersAndTheirErrors)
{
    EXPECT_TRUE(fs.MkDir(QStringLiteral("sub")));
    EXPECT_TRUE(fs.MkDir(QStringLiteral("sub"))); // existing: True, no window
    EXPECT_TRUE(dialoge.fehler.isEmpty());
    // MkDir makes one level only, so missing parents are an error. The message quotes the name as
    // it was passed, backslashes included.
    EXPECT_FALSE(fs.MkDir(QStringLiteral("gibt\\es\\nicht")));
    EXPECT_EQ(dialoge.fehler.value(0),
              QStringLiteral("Fehler beim Erstellen des Ordners\rgibt\\es\\nicht"));

    fs.ForceDirectories(QStringLiteral("a\\b\\c\\"));
    EXPECT_TRUE(fs.directoryexists(QStringLiteral("a/b/c")));
    schreibe(QStringLiteral("datei"), "x");
    // "datei" is a file, so no folder can be made beneath it. The message names the path without
    // its closing backslash.
    fs.ForceDirectories(QStringLiteral("datei\\unter\\"));
    EXPECT_EQ(dialoge.fehler.value(1),
              QStringLiteral("Verzeichnis konnte nicht erstellt werden.\r\ndatei\\unter"));

    // The folder is kept to go back to, so that the relative names further down start from the
    // temporary folder again.
    const QString vorher = fs.GetDir();
    // The second argument allows a missing folder to be created; "neu" did not exist before.
    EXPECT_TRUE(fs.ChDir(QStringLiteral("neu"), true));
    EXPECT_EQ(QDir::cleanPath(fs.GetDir()), QDir::cleanPath(pfad(QStringLiteral("neu"))));
    EXPECT_TRUE(fs.ChDir(vorher, false));
    EXPECT_FALSE(fs.ChDir(QString(), true));

    schreibe(QStringLiteral("a/b/x.bin"), QByteArray(10, 'x'));
    schreibe(QStringLiteral("a/y.bin"), QByteArray(5, 'y'));
    // The sum covers subfolders: 10 bytes in a/b plus 5 in a.
    EXPECT_EQ(fs.OrdnerGroesse(QStringLiteral("a/")), 15);
    // The root is refused even with the same flag that lets the deletion of "a" through below.
    EXPECT_FALSE(fs.LoescheVerzeichnis(QStringLiteral("/"), true));
    EXPECT_FALSE(fs.DelDirXP(QStringLiteral("a"), false, nullptr)); // asked, answered no
    EXPECT_EQ(dialoge.fragen.size(), 1);
    EXPECT_TRUE(fs.directoryexists(QStringLiteral("a")));
    EXPECT_TRUE(fs.LoescheVerzeichnis(QStringLiteral("a"), true));
    EXPECT_FALSE(fs.directoryexists(QStringLiteral("a")));
}

TEST_F(FileBaseTest, ScansAndDeletionByEnding)
{
    // The names are written out of order and in mixed case, to show that the scans sort them and
    // ignore case.
    for (const char* n : {"b.JPG", "a.png", "c.jpeg", "d.txt", "e"})
        schreibe(QString::fromLatin1(n), "x");
    // The filter is a chain of endings. b.JPG and a.png match; c.jpeg counts as "jpe" and does
    // not.
    EXPECT_EQ(fs.AnzDateienImOrdner(dir.path(), QStringLiteral(".jpg.PNG")), 2);
    // Extensions count by their first three characters.
    EXPECT_EQ(fs.AnzDateienImOrdner(dir.path(), QStringLiteral(".JPE")), 1);
    EXPECT_EQ(fs.DateiImOrdner(dir.path(), 1, QStringLiteral(".JPG.PNG")), QStringLiteral("a.png"));
    EXPECT_EQ(fs.DateiImOrdner(dir.path(), 2, QStringLiteral(".JPG.PNG")), QStringLiteral("b.JPG"));
    // Numbering starts at 1, and a number past the last match gives an empty name.
    EXPECT_EQ(fs.DateiImOrdner(dir.path(), 3, QStringLiteral(".JPG.PNG")), QString());

    schreibe(QStringLiteral("x/LOG.IDX"), "1");
    schreibe(QStringLiteral("x/log2.idx"), "2");
    schreibe(QStringLiteral("x/LOG.DAT"), "kaputt");
    schreibe(QStringLiteral("x/LOG.SAV"), "sicher");
    QLabel label;
    QProgressBar bar;
    // Deleting the index files does more than its name says: LOG.SAV also takes the place of
    // LOG.DAT. Of the four files only LOG.DAT is left, now holding "sicher".
    fs.LoescheDateien(pfad(QStringLiteral("x/")), QStringLiteral(".IDX"), &label, &bar);
    EXPECT_EQ(QDir(pfad(QStringLiteral("x"))).entryList(QDir::Files), QStringList{"LOG.DAT"});
    EXPECT_EQ(lies(QStringLiteral("x/LOG.DAT")), QByteArray("sicher"));
    // The bar counts the two index files, not all four files in the folder.
    EXPECT_EQ(bar.maximum(), 2);
    EXPECT_EQ(bar.value(), 2);

    TSearchRec r;
    // 0 means a match, any other value that nothing more was found.
    ASSERT_EQ(fs.FindFirst(pfad(QStringLiteral("*.txt")), faAnyFile, r), 0);
    EXPECT_EQ(r.Name, QStringLiteral("d.txt"));
    EXPECT_NE(fs.FindNext(r), 0);
    fs.FindClose(r);
}

TEST_F(FileBaseTest, MoveAndCopyAskBeforeReplacingUnlessTold)
{
    schreibe(QStringLiteral("quelle"), "neu");
    schreibe(QStringLiteral("ziel"), "alt");
    // With 1 an existing target leads to a question. The recorded answer is no, so the call fails
    // and the target keeps its content.
    EXPECT_FALSE(fs.CopyFileXP(QStringLiteral("quelle"), QStringLiteral("ziel"), {}, 1, nullptr));
    EXPECT_EQ(lies(QStringLiteral("ziel")), QByteArray("alt"));
    EXPECT_EQ(dialoge.fragen.size(), 1);
    EXPECT_TRUE(fs.CopyFileXP(QStringLiteral("quelle"), QStringLiteral("ziel"), {}, 0, nullptr));
    EXPECT_EQ(lies(QStringLiteral("ziel")), QByteArray("neu"));
    // The old content is put back, so the move below has something to replace.
    schreibe(QStringLiteral("ziel"), "alt");
    EXPECT_TRUE(fs.MoveFileXP(QStringLiteral("quelle"), QStringLiteral("ziel"),
                              QStringLiteral("Sichere alte Datei"), 0, nullptr));
    EXPECT_EQ(lies(QStringLiteral("ziel")), QByteArray("neu"));
    EXPECT_FALSE(fs.fileexists(QStringLiteral("quelle")));

    schreibe(QStringLiteral("d1/a.txt"), "a");
    schreibe(QStringLiteral("d1/s/b.txt"), "b");
    // The flag after the target decides about subfolders: with false only a.txt is copied, with
    // true the move below takes s/b.txt along.
    EXPECT_TRUE(fs.CopyDirXP(QStringLiteral("d1"), QStringLiteral("d2"), false, 0, nullptr));
    EXPECT_TRUE(fs.fileexists(QStringLiteral("d2/a.txt")));
    EXPECT_FALSE(fs.directoryexists(QStringLiteral("d2/s")));
    EXPECT_TRUE(fs.MoveDirXP(QStringLiteral("d1"), QStringLiteral("d3"), true, 0, nullptr));
    EXPECT_EQ(lies(QStringLiteral("d3/s/b.txt")), QByteArray("b"));
    EXPECT_FALSE(fs.directoryexists(QStringLiteral("d1")));
    EXPECT_TRUE(fs.RenameDirXP(QStringLiteral("d3"), QStringLiteral("d4")));
    // d2 is still there from the copy, so the rename fails instead of merging the two folders.
    EXPECT_FALSE(fs.RenameDirXP(QStringLiteral("d4"), QStringLiteral("d2")));
}

// A folder move without leave to replace keeps, in the source, every file
// whose target already existed: moving never loses a file.
TEST_F(FileBaseTest, FolderMoveKeepsWhatItCouldNotCopy)
{
    schreibe(QStringLiteral("m1/neu.txt"), "neu");
    schreibe(QStringLiteral("m1/s/gleich.txt"), "gleich");
    schreibe(QStringLiteral("m1/s/anders.txt"), "quelle");
    // Both versions of anders.txt are six bytes long, so a comparison of sizes alone could not
    // tell them apart.
    schreibe(QStringLiteral("m2/s/anders.txt"), "ziel!!");
    // The result is False although two of the three files were moved: one file left behind is
    // enough.
    EXPECT_FALSE(fs.MoveDirXP(QStringLiteral("m1"), QStringLiteral("m2"), true, 1, nullptr));
    EXPECT_EQ(lies(QStringLiteral("m2/neu.txt")), QByteArray("neu"));
    EXPECT_EQ(lies(QStringLiteral("m2/s/gleich.txt")), QByteArray("gleich"));
    EXPECT_EQ(lies(QStringLiteral("m2/s/anders.txt")), QByteArray("ziel!!"));
    // Moved files are gone from the source; the one left out is still there.
    EXPECT_FALSE(fs.fileexists(QStringLiteral("m1/neu.txt")));
    EXPECT_FALSE(fs.fileexists(QStringLiteral("m1/s/gleich.txt")));
    EXPECT_EQ(lies(QStringLiteral("m1/s/anders.txt")), QByteArray("quelle"));
}

TEST_F(FileBaseTest, CopyWithProgress)
{
    // The pattern runs through all 256 byte values, so zero bytes and line ends have to survive
    // the copy unchanged.
    QByteArray gross(70000, '\0');
    for (int i = 0; i < gross.size(); ++i)
        gross[i] = char(i * 7);
    schreibe(QStringLiteral("gross.bin"), gross);
    std::vector<std::pair<int, int>> meldungen;
    // The lambda notes the total for the start messages and the current step for the others.
    const bool ok = fs.Kopiere(pfad(QStringLiteral("gross.bin")), pfad(QStringLiteral("k.bin")),
                               QStringLiteral("gross"),
                               [&](enumKopieFortschritt m, std::int32_t akt, std::int32_t ges,
                                   const QString&, std::int32_t, std::int32_t, const QString&,
                                   bool&) { meldungen.emplace_back(int(m), m == eKopieFInit ? ges : akt); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(lies(QStringLiteral("k.bin")), gross);
    // The steps are scaled to 27 whatever the size, and rounded down. Blocks of 30000 bytes give
    // 30000 * 27 / 70000 = 11 and 60000 * 27 / 70000 = 23; the remaining 10000 bytes complete the
    // 27.
    const std::vector<std::pair<int, int>> erwartet = {
        {eKopieFInit, 27}, {eKopieFInit, 27}, {eKopieFProgress, 11}, {eKopieFProgress, 23},
        {eKopieFProgress, 27}, {eKopieFEnd, 0}};
    EXPECT_EQ(meldungen, erwartet);

    // An empty source: "Fehler beim Öffnen von" and no target.
    schreibe(QStringLiteral("leer"), QByteArray());
    QLabel label;
    QProgressBar bar;
    EXPECT_FALSE(fs.kopiere(pfad(QStringLiteral("leer")), pfad(QStringLiteral("leer2")),
                            QStringLiteral("leer"), &label, &bar));
    EXPECT_EQ(dialoge.fehler.value(0),
              QStringLiteral("Fehler beim Öffnen von\r") + pfad(QStringLiteral("leer")));
    EXPECT_FALSE(fs.fileexists(QStringLiteral("leer2")));
    // After this failure the label shows the full path of the source, not the caption "leer" that
    // was passed.
    EXPECT_EQ(label.text(), pfad(QStringLiteral("leer")));
}

// The copy paints its progress straight into the caller's widgets and runs
// no event while it writes: a timer due when it starts (and so any input)
// comes only once the target is in place.
TEST_F(FileBaseTest, CopyRunsNoEventWhileItWrites)
{
    schreibe(QStringLiteral("gross.bin"), QByteArray(200000, 'x'));
    QWidget fenster;
    auto* label = new QLabel(&fenster);
    auto* bar = new QProgressBar(&fenster);
    fenster.show();
    // Three states are needed: the timer has not fired, it fired without the target, or it fired
    // with the target in place.
    std::optional<bool> zielDaBeimZeitgeber;
    // A timer of 0 fires as soon as events are processed, so a single event round inside the copy
    // would set the value too early.
    QTimer::singleShot(0, [&] { zielDaBeimZeitgeber = fs.fileexists(QStringLiteral("k.bin")); });
    EXPECT_TRUE(fs.kopiere(pfad(QStringLiteral("gross.bin")), pfad(QStringLiteral("k.bin")), QStringLiteral("gross"),
                           label, bar));
    EXPECT_FALSE(zielDaBeimZeitgeber.has_value());
    EXPECT_EQ(label->text(), QStringLiteral("gross"));
    EXPECT_EQ(bar->value(), 27);
    // The loop ends as soon as the timer has fired; the 100 rounds only keep a failure from
    // hanging.
    for (int i = 0; i < 100 && !zielDaBeimZeitgeber; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(zielDaBeimZeitgeber, std::optional<bool>(true));
}

TEST_F(FileBaseTest, DefaultProgramOpensOnlyAddressesFoldersAndDocuments)
{
    std::vector<QUrl> geoeffnet;
    setzeStandardprogrammOeffner([&](const QUrl& u) {
        geoeffnet.push_back(u);
        return true;
    });
    schreibe(QStringLiteral("liste.pdf"), "%PDF-1.4\n");
    schreibe(QStringLiteral("start.sh"), "#!/bin/sh\nrm -rf ~\n");
    // The ending promises a document but the content starts like a script. It is refused below, so
    // the name alone does not decide.
    schreibe(QStringLiteral("falsch.pdf"), "#!/bin/sh\necho\n");
    // The literal is split because E is a hex digit: written in one piece, the escape would
    // swallow it.
    schreibe(QStringLiteral("prog"), "\x7f" "ELF");
    QDir(dir.path()).mkdir(QStringLiteral("ordner"));

    EXPECT_TRUE(fs.MimeAusfuehren(QStringLiteral("https://example.org/hilfe?x=1")));
    EXPECT_TRUE(fs.MimeAusfuehren(QStringLiteral("mailto:op@example.org")));
    EXPECT_TRUE(fs.MimeAusfuehren(QStringLiteral("liste.pdf")));
    EXPECT_TRUE(fs.MimeAusfuehren(pfad(QStringLiteral("ordner"))));
    for (const char* nein : {"start.sh", "falsch.pdf", "prog", "fehlt.pdf", "ftp://h.example/x",
                             "javascript:alert(1)", "file:///bin/sh", "", "https://"}) {
        EXPECT_FALSE(fs.MimeAusfuehren(QString::fromLatin1(nein))) << nein;
    }
    // Four addresses for four accepted calls: none of the refused ones reached the opener. The
    // check is fatal because the next line uses index 2.
    ASSERT_EQ(geoeffnet.size(), 4u);
    EXPECT_EQ(geoeffnet[2], QUrl::fromLocalFile(pfad(QStringLiteral("liste.pdf"))));
}

TEST_F(FileBaseTest, CopyThatCannotLandIsNoSuccess)
{
    // 30100 bytes exceed the limit set below by just 50, so the failure hits the very end of the
    // copy.
    QByteArray quelle(30100, 'q');
    schreibe(QStringLiteral("log.bin"), quelle);
    schreibe(QStringLiteral("ziel.bin"), "alt");
    // Writes beyond 30050 bytes fail as on a full disk: the last bytes of
    // the copy are held in a buffer and fail only when the copy is closed.
    rlimit alt{};
    getrlimit(RLIMIT_FSIZE, &alt);
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that the
    // copy can report.
    auto* altSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit r = alt;
    // Only the soft limit is lowered; with the hard limit untouched, the old value can be set
    // again without special rights.
    r.rlim_cur = 30050;
    setrlimit(RLIMIT_FSIZE, &r);
    const bool ok = fs.Kopiere(pfad(QStringLiteral("log.bin")), pfad(QStringLiteral("ziel.bin")),
                               QStringLiteral("log"), {});
    // The limit applies to every file the process writes, so it is lifted before any expectation
    // is checked or reported.
    setrlimit(RLIMIT_FSIZE, &alt);
    std::signal(SIGXFSZ, altSignal);
    EXPECT_FALSE(ok);
    EXPECT_EQ(dialoge.fehler.value(0),
              QStringLiteral("Fehler beim Kopieren von\r") + pfad(QStringLiteral("log.bin")));
    EXPECT_EQ(lies(QStringLiteral("ziel.bin")), QByteArray("alt")) << "the old target stays whole";
}
