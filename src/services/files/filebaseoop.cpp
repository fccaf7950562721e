/*
 * Tests, copies, moves, deletes and lists files and folders, takes path texts apart, and hands
 * addresses to the default program. Path arguments pass through dateiSystemPfad or into TFileSS
 * before the disk is touched, while the path methods work on the text alone. Recursion over
 * folders sits in the helpers at the top; a folder move is a copy followed by the removal of those
 * source files whose copy holds the same bytes. Failures come back as return values, and some
 * methods also show a dialog.
 */
#include "services/files/filebaseoop.h"

#include "core/dates/hpdates.h"
#include "core/hooks.h"
#include "core/services/files/fileoop.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMimeDatabase>
#include <QPointer>
#include <QProgressBar>
#include <QStorageInfo>

#include <algorithm>

namespace melvok {

TFileBaseSS* oFileBaseSS = nullptr;

namespace {

// Replaces one character by one, so positions found in the result also fit the original text:
// C:\LOG becomes C:/LOG.
QString fbNorm(const QString& s)
{
    QString r = s;
    r.replace(u'\\', u'/');
    return r;
}

// Index of the last '/' or ':' (0-based), -1 when none.
qsizetype fbLetzterTrenner(const QString& s)
{
    // Runs from the end, so the first hit is the last separator: in C:/LOG/A.DAT that is index 6.
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        if (s.at(i) == u'/' || s.at(i) == u':')
            return i;
    }
    // With -1 the callers' index + 1 becomes 0, so a bare name is all file name and has an empty
    // path.
    return -1;
}

// Holds the replacement opener. As a function static it is built on first use, whatever the order
// in which other statics start. An empty function means that QDesktopServices does the opening.
std::function<bool(const QUrl&)>& fbOeffner()
{
    static std::function<bool(const QUrl&)> oeffner;
    return oeffner;
}

// Document types the default program may open: texts, the logger's own
// export formats, office documents and pictures. No program, script or
// launcher type is on the list.
bool fbBekannterDokumenttyp(const QString& pfad)
{
    // Entries must be lower case, because the suffix is lowered before the lookup.
    static const QStringList endungen = {
        QStringLiteral("pdf"),  QStringLiteral("txt"),  QStringLiteral("log"),
        QStringLiteral("htm"),  QStringLiteral("html"), QStringLiteral("csv"),
        QStringLiteral("adi"),  QStringLiteral("adif"), QStringLiteral("cbr"),
        QStringLiteral("edi"),  QStringLiteral("stf"),  QStringLiteral("rtf"),
        QStringLiteral("odt"),  QStringLiteral("ods"),  QStringLiteral("doc"),
        QStringLiteral("docx"), QStringLiteral("xls"),  QStringLiteral("xlsx"),
        QStringLiteral("png"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"),
        QStringLiteral("gif"),  QStringLiteral("bmp"),  QStringLiteral("svg"),
    };
    // The suffix is what follows the last dot: LOG.TXT gives txt, a.tar.gz gives gz and is
    // refused.
    const QFileInfo info(pfad);
    if (!endungen.contains(info.suffix().toLower()))
        return false;
    // A file that claims a document ending but is a program is refused too.
    static const QStringList programmTypen = {
        QStringLiteral("application/x-executable"), QStringLiteral("application/x-sharedlib"),
        QStringLiteral("application/x-shellscript"), QStringLiteral("application/x-desktop"),
        QStringLiteral("application/x-msdownload"), QStringLiteral("application/x-pie-executable"),
    };
    // MatchContent judges by the bytes alone, so the file's name has no say in this second test.
    const QMimeType typ = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchContent);
    for (const QString& p : programmTypen) {
        // Unlike a comparison of names, inherits also catches types derived from a listed one.
        if (typ.inherits(p))
            return false;
    }
    return true;
}

// Copies the files of one folder and, with komplett, its subfolders by calling itself. A failed
// file does not stop the rest; it only turns the result to false.
bool fbKopiereOrdnerInhalt(const QString& von, const QString& nach, bool komplett,
                           std::uint8_t overwrite)
{
    const QDir quelle(von);
    if (!quelle.exists())
        return false;
    // Creates missing parents as well and succeeds when the folder is already there.
    if (!QDir().mkpath(nach))
        return false;
    bool ok = true;
    const auto eintraege = quelle.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot
                                                | QDir::Hidden | QDir::System,
                                                QDir::Name);
    for (const QFileInfo& e : eintraege) {
        const QString ziel = nach + u'/' + e.fileName();
        // A link to a folder is not entered, so links cannot lead the recursion in circles.
        if (e.isDir() && !e.isSymLink()) {
            if (komplett)
                ok = fbKopiereOrdnerInhalt(e.filePath(), ziel, true, overwrite) && ok;
            continue;
        }
        // Only 0 allows replacing. A file left out this way does not count as a failure, so the
        // result can be true although not everything was copied; fbEntferneKopiertes checks for
        // that itself.
        if (overwrite != 0 && QFileInfo::exists(ziel))
            continue; // without leave to replace, an existing file stays
        // The call stands left of the && so that it still runs after an earlier failure.
        ok = kopiereDateiErsetzend(e.filePath(), ziel) && ok;
    }
    return ok;
}

// Whether two files hold the same bytes.
bool fbGleicherInhalt(const QString& a, const QString& b)
{
    // The cheap size test comes first. A file that cannot be opened counts as different, which
    // makes a move keep its source. Two empty files are equal, as the loop never starts.
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    // Reads 65536 bytes at a time: a file of 150000 bytes takes three rounds, the last with 18928.
    constexpr qint64 kStueck = 1 << 16;
    while (!fa.atEnd()) {
        const QByteArray x = fa.read(kStueck);
        // An empty read before the end is a read error; without this test the loop would not
        // finish.
        if (x.isEmpty() || x != fb.read(kStueck))
            return false;
    }
    return true;
}

// After a folder copy: removes from `von` each file that now stands at the
// same place under `nach` with the same bytes, and (with komplett) the
// folders that end up empty. A file the copy left out (its target existed and
// could not be replaced) stays where it is, so a move never loses it. True
// when everything went.
bool fbEntferneKopiertes(const QString& von, const QString& nach, bool komplett)
{
    bool alles = true;
    const auto eintraege = QDir(von).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot
                                                   | QDir::Hidden | QDir::System);
    for (const QFileInfo& e : eintraege) {
        const QString ziel = nach + u'/' + e.fileName();
        if (e.isDir() && !e.isSymLink()) {
            if (komplett) {
                // The content goes first, since rmdir takes only an empty folder. A file that had
                // to stay therefore keeps its folder too and makes the result false.
                alles = fbEntferneKopiertes(e.filePath(), ziel, true) && alles;
                alles = QDir().rmdir(e.filePath()) && alles;
            }
            // Without komplett subfolders were not copied either; they stay and do not spoil the
            // result.
            continue;
        }
        if (fbGleicherInhalt(e.filePath(), ziel))
            alles = QFile::remove(e.filePath()) && alles;
        else
            alles = false;
    }
    return alles;
}

// True for paths that must not be deleted or moved away: an empty one, a file system root and the
// home folder. cleanPath lets a trailing slash or a dot part make no difference.
bool fbIstWurzel(const QString& pfad)
{
    if (pfad.isEmpty())
        return true;
    return QDir(pfad).isRoot() || QDir::cleanPath(pfad) == QDir::homePath();
}

// Asks only when overwrite is not 0 and the target exists. In folder copies the same value means
// something else: there existing files are skipped without a question.
bool fbDarfErsetzen(const QString& ziel, std::uint8_t overwrite, const QString& title)
{
    if (overwrite == 0 || !QFileInfo::exists(ziel))
        return true;
    return userDialogs().hpJaNeinFrage(title, QString(),
                                       QStringLiteral("Die Datei ") + ziel
                                           + QStringLiteral(" besteht bereits. Ersetzen?"),
                                       false);
}

} // namespace

// --- Opening with the default program ---------------------------------------

void setzeStandardprogrammOeffner(std::function<bool(const QUrl&)> oeffner)
{
    fbOeffner() = std::move(oeffner);
}

// Sorts the text by its scheme: web addresses, mail addresses, and everything else as a local
// path. Another scheme thus ends as a path and is refused unless such a folder or document exists.
// The checks run before the replacement opener too, so it sees only addresses that passed them.
bool oeffneMitStandardprogramm(const QString& ziel)
{
    const QString t = ziel.trimmed();
    if (t.isEmpty())
        return false;
    QUrl url;
    const QUrl alsUrl(t, QUrl::StrictMode);
    // In C:/LOG/A.TXT the drive letter reads as the scheme c, which matches no address type and so
    // leads to the path branch.
    const QString schema = alsUrl.scheme().toLower();
    if (schema == QLatin1String("http") || schema == QLatin1String("https")) {
        if (!alsUrl.isValid() || alsUrl.host().isEmpty())
            return false;
        url = alsUrl;
    } else if (schema == QLatin1String("mailto")) {
        // The path of a mailto address is the recipient; mailto:?subject=x has none and is
        // refused.
        if (!alsUrl.isValid() || alsUrl.path().isEmpty())
            return false;
        url = alsUrl;
    } else {
        // A local folder or document; a file: address counts as its path.
        const QString pfad = schema == QLatin1String("file") ? alsUrl.toLocalFile()
                                                             : dateiSystemPfad(t);
        if (pfad.isEmpty())
            return false;
        const QFileInfo info(pfad);
        // A folder needs no type test. Paths are made absolute because the opening program need
        // not share this process's current folder.
        if (info.isDir()) {
            url = QUrl::fromLocalFile(info.absoluteFilePath());
        } else if (info.isFile() && fbBekannterDokumenttyp(info.absoluteFilePath())) {
            url = QUrl::fromLocalFile(info.absoluteFilePath());
        } else {
            return false;
        }
    }
    if (const auto& oeffner = fbOeffner())
        return oeffner(url);
    // True means that the request was handed over; the program started may still fail to show the
    // target.
    return QDesktopServices::openUrl(url);
}

// --- Files --------------------------------------------------------------------

bool TFileBaseSS::fileexists(const QString& name) const
{
    // A folder of that name gives false, as does a path that cannot be converted.
    const QString p = dateiSystemPfad(name);
    return !p.isEmpty() && QFileInfo(p).isFile();
}

bool TFileBaseSS::directoryexists(const QString& name) const
{
    const QString p = dateiSystemPfad(name);
    return !p.isEmpty() && QFileInfo(p).isDir();
}

bool TFileBaseSS::RenameDat(const QString& altname, const QString& neuname) const
{
    TFileSS f(altname, eFileFile, false, false, 1);
    return f.renameTo(neuname);
}

// The result tells whether the name is free of a file: a missing file, a folder or an empty path
// gives true and nothing is touched. False means that an existing file could not be removed.
bool TFileBaseSS::EraseDat(const QString& name) const
{
    const QString p = dateiSystemPfad(name);
    if (p.isEmpty() || !QFileInfo(p).isFile())
        return true;
    return QFile::remove(p);
}

std::int64_t TFileBaseSS::SizeDat(const QString& name) const
{
    return TFileSS(name, eFileFile, false, true, 1).size();
}

// Replaces without a question; CopyFileXP is the way with one.
bool TFileBaseSS::CopyFile(const QString& source, const QString& dest) const
{
    return kopiereDateiErsetzend(dateiSystemPfad(source), dateiSystemPfad(dest));
}

bool TFileBaseSS::MimeAusfuehren(const QString& Dateiname) const
{
    return oeffneMitStandardprogramm(Dateiname);
}

// Gives the time of the last change as text in the system's short format, so it suits display and
// not sorting. Empty when there is no such file.
QString TFileBaseSS::FileAge(const QString& dateiname) const
{
    const QFileInfo info(dateiSystemPfad(dateiname));
    if (!info.isFile())
        return {};
    return QLocale::system().toString(info.lastModified(), QLocale::ShortFormat);
}

std::int32_t TFileBaseSS::FileDatum(const QString& dateiname) const
{
    TFileSS f(dateiname, eFileFile, false, true, 1);
    const double dt = f.getFileDateDT();
    // A negative time stands for no date and becomes 0.
    if (dt < 0)
        return 0;
    return ToDates::DateTimeToDate(dt);
}

// --- Folders ------------------------------------------------------------------

QString TFileBaseSS::GetDir() const { return QDir::currentPath(); }

// Changes the current folder of the whole process, so relative paths elsewhere resolve differently
// afterwards. With erstellen a missing folder is made first, one level only: its parent must
// exist.
bool TFileBaseSS::ChDir(const QString& s, bool erstellen) const
{
    if (s.isEmpty())
        return false;
    const QString p = dateiSystemPfad(s);
    if (p.isEmpty())
        return false;
    if (erstellen && !QFileInfo(p).isDir()) {
        QDir().mkdir(p);
        // Judged by whether the folder stands there and not by mkdir's result, so one that another
        // program made in the meantime is accepted.
        if (!QFileInfo(p).isDir())
            userDialogs().hpFehler(QStringLiteral("Fehler beim Erstellen des Ordners\r") + s);
    }
    // Reached without erstellen too; then a missing folder gives false without a message.
    if (!QFileInfo(p).isDir())
        return false;
    return QDir::setCurrent(p);
}

// Makes one level and shows a dialog on failure, except for an empty name, which returns false
// quietly. A folder that already exists is a success.
bool TFileBaseSS::MkDir(const QString& s) const
{
    if (s.isEmpty())
        return false;
    const QString p = dateiSystemPfad(s);
    bool ohneFehler = !p.isEmpty();
    if (ohneFehler && !QFileInfo(p).isDir())
        ohneFehler = QDir().mkdir(p);
    if (ohneFehler && QFileInfo(p).isDir())
        return true;
    userDialogs().hpFehler(QStringLiteral("Fehler beim Erstellen des Ordners\r") + s);
    return ohneFehler;
}

// Like MkDir, but without any dialog, for callers that report failures themselves.
bool TFileBaseSS::CreateDir(const QString& s) const
{
    const QString p = dateiSystemPfad(s);
    if (p.isEmpty())
        return false;
    return QFileInfo(p).isDir() || QDir().mkdir(p);
}

// Removes an empty folder only; LoescheVerzeichnis with rekursiv also takes the content.
bool TFileBaseSS::RemoveDir(const QString& s) const
{
    const QString p = dateiSystemPfad(s);
    return !p.isEmpty() && QDir().rmdir(p);
}

// Creates the whole chain of folders. There is no return value, so the dialog is the only sign of
// a failure and a caller that depends on the folder has to test for it.
void TFileBaseSS::ForceDirectories(const QString& Dir) const
{
    if (Dir.isEmpty())
        return;
    QString d = Dir;
    // Drops one trailing separator: LOG/ALT/ becomes LOG/ALT.
    if (d.endsWith(u'\\') || d.endsWith(u'/'))
        d.chop(1);
    const QString p = dateiSystemPfad(d);
    if (p.isEmpty() || !QDir().mkpath(p))
        userDialogs().hpFehler(QStringLiteral("Verzeichnis konnte nicht erstellt werden.\r\n") + d);
}

// Deletes without a question, unlike DelDirXP. Without rekursiv a folder that still has content
// stays and the result is false.
bool TFileBaseSS::LoescheVerzeichnis(const QString& v, bool rekursiv) const
{
    const QString p = dateiSystemPfad(v);
    // Never the whole file system or the user's home, whatever a stored
    // value says.
    if (p.isEmpty() || fbIstWurzel(p) || !QFileInfo(p).isDir())
        return false;
    // When removeRecursively returns false, part of the content may already be gone.
    return rekursiv ? QDir(p).removeRecursively() : QDir().rmdir(p);
}

// Adds the lengths of all files below the folder, hidden ones included; two files of 1000 and 24
// bytes give 1024. It is not the space taken on the disk, which is counted in blocks.
std::int64_t TFileBaseSS::OrdnerGroesse(const QString& Verzeichnis) const
{
    const QString p = dateiSystemPfad(Verzeichnis);
    if (p.isEmpty())
        return 0;
    std::int64_t summe = 0;
    // Symbolic links to folders are not followed, so a loop cannot form.
    QDirIterator it(p, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        summe += it.fileInfo().size();
    }
    return summe;
}

void TFileBaseSS::LoescheDateien(const QString& Verzeichnis, const QString& Endung,
                                 QLabel* lgefunden, QProgressBar* progress) const
{
    // An empty Endung would match every file, so it ends the method here.
    const QString ordner = dateiSystemPfad(Verzeichnis);
    if (ordner.isEmpty() || Endung.isEmpty())
        return;
    const QDir dir(ordner);
    // The names are gathered before anything is deleted, which gives the progress bar its maximum.
    QStringList treffer;
    for (const QString& name :
         dir.entryList({QStringLiteral("*") + Endung}, QDir::Files | QDir::Hidden, QDir::Name)) {
        const QString gross = name.toUpper();
        // The name is raised to capitals but Endung is not, so Endung must come in capitals. Its
        // first occurrence has to be the one at the end: with .DAT the file A.DAT is taken, while
        // A.DAT.DAT has it at 1 instead of 5 and stays.
        if (gross.indexOf(Endung) == gross.size() - Endung.size())
            treffer << name;
    }
    if (progress) {
        progress->setMaximum(int(treffer.size()));
        progress->setValue(0);
    }
    // Also skips the .SAV step below: without a deleted file no backup moves in.
    if (treffer.isEmpty())
        return;
    const QString anzeigeOrdner = AddBackSlash(Verzeichnis);
    int n = 0;
    // The progress is painted directly: no event (a click least of all) is
    // taken while the files go.
    for (const QString& name : treffer) {
        if (lgefunden) {
            lgefunden->setText(anzeigeOrdner + name);
            lgefunden->repaint();
        }
        QFile::remove(dir.filePath(name));
        if (progress) {
            progress->setValue(++n);
            progress->repaint();
        }
    }
    // A backup ".SAV" file takes the place of the deleted data file.
    const QStringList sav = dir.entryList({QStringLiteral("*.SAV")}, QDir::Files, QDir::Name);
    // Only the first backup by name is used, even when several stand in the folder.
    if (!sav.isEmpty()) {
        const QString& name = sav.first();
        // Keeps the dot: LOG.SAV gives the stem LOG. and with DAT added LOG.DAT.
        const QString stamm = name.left(name.indexOf(u'.') + 1);
        const QString dat = dir.filePath(stamm + QStringLiteral("DAT"));
        // Clears the name for the rename that follows.
        if (QFileInfo(dat).isFile())
            QFile::remove(dat);
        RenameDat(dir.filePath(name), dat);
    }
}

// Lists names whose extension occurs in endungen, one string of extensions with their dots, such
// as .JPG.PNG. Names without an extension are left out, and folders with a fitting name are listed
// too. Sorting by name gives DateiImOrdner its numbering.
QStringList TFileBaseSS::dateienMitEndung(const QString& ordner, const QString& endungen) const
{
    const QString p = dateiSystemPfad(ordner);
    if (p.isEmpty())
        return {};
    const QString gross = endungen.toUpper();
    QStringList treffer;
    for (const QString& name : QDir(p).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                     | QDir::NoDotAndDotDot,
                                                 QDir::Name)) {
        const QString ext = JustExtension(name);
        // The extension has at most three characters here: bild.jpeg yields .JPE, which is found
        // inside .JPEG.
        if (!ext.isEmpty() && gross.contains(u'.' + ext.toUpper()))
            treffer.append(name);
    }
    return treffer;
}

std::int32_t TFileBaseSS::AnzDateienImOrdner(const QString& ordner, const QString& endungen) const
{
    return std::int32_t(dateienMitEndung(ordner, endungen).size());
}

// Counts from 1 to AnzDateienImOrdner; outside that range the result is empty. The folder is read
// anew on each call, so a number holds only while the folder does not change.
QString TFileBaseSS::DateiImOrdner(const QString& ordner, std::int32_t adirbildnr,
                                   const QString& endungen) const
{
    if (adirbildnr < 1)
        return {};
    return dateienMitEndung(ordner, endungen).value(adirbildnr - 1);
}

// Reads all matching names into f at once, and FindNext then walks through them. Returns 0 with
// the first match in f, or -1 when there is none.
std::int32_t TFileBaseSS::FindFirst(const QString& path, std::int32_t attr, TSearchRec& f) const
{
    // Drops an earlier search, so after a failure here FindNext finds nothing left from it.
    f = TSearchRec{};
    const QString p = dateiSystemPfad(path);
    if (p.isEmpty())
        return -1;
    const qsizetype schnitt = p.lastIndexOf(u'/');
    f.ordner_ = schnitt >= 0 ? p.left(schnitt + 1) : QString();
    const QString muster = p.mid(schnitt + 1);
    // Plain files are always included; attr only adds folders and hidden or system entries to
    // them.
    QDir::Filters filter = QDir::Files | QDir::NoDotAndDotDot;
    if (attr & faDirectory)
        filter |= QDir::Dirs;
    if (attr & (faHidden | faSysFile))
        filter |= QDir::Hidden | QDir::System;
    f.eintraege_ = QDir(f.ordner_).entryList({muster.isEmpty() ? QStringLiteral("*") : muster},
                                             filter, QDir::Name);
    f.index_ = 0;
    // Delivers the first match through FindNext, so the fields of f are filled in one place.
    return FindNext(f);
}

std::int32_t TFileBaseSS::FindNext(TSearchRec& f) const
{
    if (f.index_ >= f.eintraege_.size())
        return -1;
    // The index moves on before the data is read. Size and attributes are those of this moment,
    // not of FindFirst; a file deleted in between comes with size 0.
    const QFileInfo info(f.ordner_ + f.eintraege_.at(f.index_++));
    f.Name = info.fileName();
    f.Size = info.isFile() ? info.size() : 0;
    // A plain writable file has only faArchive. Read-only means that this user may not write to
    // it.
    f.Attr = (info.isDir() ? faDirectory : faArchive) | (info.isWritable() ? 0 : faReadOnly)
             | (info.isHidden() ? faHidden : 0);
    f.Time = info.lastModified();
    return 0;
}

// Afterwards FindNext returns -1. The fields of the last match stay readable, and a second call
// does no harm.
void TFileBaseSS::FindClose(TSearchRec& f) const
{
    f.eintraege_.clear();
    f.index_ = 0;
}

// Answers only for drive 0, the volume of the converted path for the dot. Other drives, an empty
// isamPathPrefix or an unreadable volume give -1, which callers must tell apart from a size.
std::int64_t TFileBaseSS::DiskSize(std::uint8_t Drive) const
{
    if (Drive != 0 || isamPathPrefix().isEmpty())
        return -1;
    const QStorageInfo info(dateiSystemPfad(QStringLiteral(".")));
    return info.isValid() ? info.bytesTotal() : -1;
}

std::int64_t TFileBaseSS::DiskFree(std::uint8_t Drive) const
{
    if (Drive != 0 || isamPathPrefix().isEmpty())
        return -1;
    const QStorageInfo info(dateiSystemPfad(QStringLiteral(".")));
    // Counts the bytes this user may still use, which can be fewer than are free on the volume.
    return info.isValid() ? info.bytesAvailable() : -1;
}

// --- Paths ----------------------------------------------------------------------

QString TFileBaseSS::ExtractFileName(const QString& FileName) const
{
    const QString s = fbNorm(FileName);
    return s.mid(fbLetzterTrenner(s) + 1);
}

// Keeps the last separator, C:/LOG/ for C:/LOG/A.DAT, so that path and file name joined give the
// whole again.
QString TFileBaseSS::ExtractFilePath(const QString& FileName) const
{
    const QString s = fbNorm(FileName);
    return s.left(fbLetzterTrenner(s) + 1);
}

// C:/LOG/A.DAT gives C:/LOG, C:/A.DAT gives C:/, and a bare name gives an empty text.
QString TFileBaseSS::ExtractFileDir(const QString& FileName) const
{
    const QString s = fbNorm(FileName);
    qsizetype i = fbLetzterTrenner(s);
    // Drop the last separator unless it follows a drive colon or another
    // separator (so "C:/" and "//" stay whole).
    if (i > 0 && s.at(i) == u'/' && s.at(i - 1) != u'/' && s.at(i - 1) != u':')
        --i;
    return s.left(i + 1);
}

// Removes the drive from the path: C:/LOG/A.DAT gives /LOG/.
QString TFileBaseSS::ExtractFilePathOhneLW(const QString& FileName) const
{
    const QString pfad = ExtractFilePath(FileName);
    const qsizetype doppelpunkt = pfad.indexOf(u':');
    return doppelpunkt >= 0 ? pfad.mid(doppelpunkt + 1) : pfad;
}

// Close to ExtractFileDir, but only a drive colon protects the separator: for //A this gives one
// slash, ExtractFileDir both.
QString TFileBaseSS::JustPathname(const QString& PathName) const
{
    const QString s = fbNorm(PathName);
    const qsizetype i = fbLetzterTrenner(s);
    if (i < 0)
        return {};
    if (i == 0)
        return s.left(1);
    if (s.at(i) == u'/' && s.at(i - 1) != u':')
        return s.left(i);
    return s.left(i + 1);
}

// Makes a path ready for a file name to follow. An empty text stays empty, because a slash alone
// would mean the root; C: stays too, since C:/ is another folder than the drive's current one.
QString TFileBaseSS::AddBackSlash(const QString& DirName) const
{
    const QString s = fbNorm(DirName);
    if (s.isEmpty() || s.endsWith(u'/') || s.endsWith(u':'))
        return s;
    return s + u'/';
}

// Tells whether a path names a drive or starts with two separators: C:/LOG counts, /LOG does not.
bool TFileBaseSS::IstRootDir(const QString& adir) const
{
    const QString s = fbNorm(adir);
    return s.contains(u':') || s.startsWith(QStringLiteral("//"));
}

// DotPos is the place of the last dot counted from 1, and 0 without a dot: LOG.DAT gives 4. It is
// set even when the result is false.
bool TFileBaseSS::HasExtension(const QString& Name, std::uint16_t& DotPos) const
{
    const QString s = fbNorm(Name);
    const qsizetype punkt = s.lastIndexOf(u'.');
    DotPos = static_cast<std::uint16_t>(punkt + 1);
    if (punkt < 0)
        return false;
    // A slash behind the dot means that the dot belongs to a folder, as in V1.2/LOG.
    return !s.mid(punkt + 1, 64).contains(u'/');
}

QString TFileBaseSS::JustExtension(const QString& Name) const
{
    std::uint16_t punkt = 0;
    if (!HasExtension(Name, punkt))
        return {};
    // The dot's place counted from 1 is the index of the character after it counted from 0. At
    // most three characters are returned: bild.jpeg gives jpe.
    return fbNorm(Name).mid(punkt, 3);
}

// The new extension must bring its dot: LOG.DAT with .SAV is cut to LOG and becomes LOG.SAV. A
// name without an extension gets it appended.
QString TFileBaseSS::changeextension(const QString& filename, const QString& newext) const
{
    const QString s = fbNorm(filename);
    std::uint16_t punkt = 0;
    if (HasExtension(s, punkt))
        return s.left(punkt - 1) + newext;
    return s + newext;
}

// Gives the file name without folder and extension: C:/LOG/A.DAT becomes A.
QString TFileBaseSS::GetNurDateiname(const QString& Dateiname) const
{
    const QString name = ExtractFileName(Dateiname);
    std::uint16_t punkt = 0;
    if (!HasExtension(name, punkt))
        return name;
    const QString ext = name.mid(punkt - 1);
    // Cuts at the first place where the extension's text occurs, so A.B.DAT gives A.B, but
    // A.DAT.DAT gives A.
    return name.left(name.indexOf(ext));
}

// --- Copy, move, rename and delete ------------------------------------------------

bool TFileBaseSS::MoveFileXP(const QString& fromFile, const QString& toFile, const QString& title,
                             std::uint8_t overwrite, QWidget* whandle) const
{
    (void)whandle;
    const QString von = dateiSystemPfad(fromFile);
    const QString nach = dateiSystemPfad(toFile);
    if (von.isEmpty() || nach.isEmpty() || !QFileInfo(von).isFile())
        return false;
    // Asked only after the source is known to exist, so nobody confirms a move that cannot start.
    if (!fbDarfErsetzen(nach, overwrite, title))
        return false;
    return verschiebeDateiErsetzend(von, nach);
}

bool TFileBaseSS::CopyFileXP(const QString& fromFile, const QString& toFile, const QString& title,
                             std::uint8_t overwrite, QWidget* whandle) const
{
    (void)whandle;
    // The earlier state is kept and given back at the end. All failures therefore run through to
    // the single return; an early one would leave the styles switched off.
    const bool stile = layoutStyles().SysStylesAus(false);
    bool ok = false;
    const QString von = dateiSystemPfad(fromFile);
    const QString nach = dateiSystemPfad(toFile);
    if (!von.isEmpty() && !nach.isEmpty() && QFileInfo(von).isFile()
        && fbDarfErsetzen(nach, overwrite, title))
        ok = kopiereDateiErsetzend(von, nach);
    layoutStyles().SysStylesEin(stile);
    return ok;
}

// An existing target is refused, so two folders are never merged. A rename can fail between
// volumes, where MoveDirXP works by copying.
bool TFileBaseSS::RenameDirXP(const QString& DirFrom, const QString& DirTo) const
{
    const QString von = dateiSystemPfad(DirFrom);
    const QString nach = dateiSystemPfad(DirTo);
    if (von.isEmpty() || nach.isEmpty() || !QFileInfo(von).isDir() || QFileInfo::exists(nach))
        return false;
    return QDir().rename(von, nach);
}

// Copies into an existing target folder as well, adding to its content. It asks nothing: with
// overwrite other than 0 files already there are kept.
bool TFileBaseSS::CopyDirXP(const QString& fromDir, const QString& toDir, bool komplett,
                            std::uint8_t overwrite, QWidget* whandle) const
{
    (void)whandle;
    const QString von = dateiSystemPfad(fromDir);
    const QString nach = dateiSystemPfad(toDir);
    if (von.isEmpty() || nach.isEmpty())
        return false;
    return fbKopiereOrdnerInhalt(von, nach, komplett, overwrite);
}

// Copies first and deletes afterwards, so the content exists twice for a while and needs the
// space.
bool TFileBaseSS::MoveDirXP(const QString& fromDir, const QString& toDir, bool komplett,
                            std::uint8_t overwrite, QWidget* whandle) const
{
    const QString von = dateiSystemPfad(fromDir);
    if (von.isEmpty() || fbIstWurzel(von))
        return false;
    // After an incomplete copy nothing is removed from the source.
    if (!CopyDirXP(fromDir, toDir, komplett, overwrite, whandle))
        return false;
    // Only what was copied goes: with komplett the whole folder, else its
    // files; a file the copy had to leave out stays in the source.
    const bool alles = fbEntferneKopiertes(von, dateiSystemPfad(toDir), komplett);
    // The helper empties the folder but leaves the folder itself, which goes here. Without
    // komplett it stays, even if no file is left in it.
    if (alles && komplett)
        return QDir().rmdir(von);
    return alles;
}

bool TFileBaseSS::DelDirXP(const QString& dir, bool still, QWidget* whandle) const
{
    (void)whandle;
    const QString p = dateiSystemPfad(dir);
    if (p.isEmpty() || fbIstWurzel(p) || !QFileInfo(p).isDir())
        return false;
    // still drops the question only; the tests above hold in either case.
    if (!still
        && !userDialogs().hpJaNeinFrage(QString(), QString(),
                                        QStringLiteral("Den Ordner ") + dir
                                            + QStringLiteral(" mit seinem Inhalt löschen?"),
                                        false))
        return false;
    return QDir(p).removeRecursively();
}

// --- Copy with progress -----------------------------------------------------------

bool TFileBaseSS::kopiereMitFortschritt(const QString& source, const QString& dest,
                                        const QString& sourcekurz, QLabel* lprogress,
                                        QProgressBar* progressbar,
                                        const PFortschrittKopie* cb) const
{
    constexpr int kSchritte = 27;
    // Has to fit into 16 bits, because SetBuf takes the length in that size.
    constexpr std::uint16_t kPuffer = 30000;
    bool abbruch = false;
    // Tests the pointer and the function behind it, since Kopiere passes the address of a function
    // that may be empty.
    auto melde = [&](enumKopieFortschritt mode, int akt, int ges, const QString& text) {
        if (cb && *cb)
            (*cb)(mode, akt, ges, text, 0, 0, QString(), abbruch);
    };

    std::vector<char> puffer(kPuffer);
    TFileSS quelle(source, eFileFile, false, true, 1);
    // Read before the copy and put on the target at its end; -1 means there is no date to carry
    // over.
    const std::int32_t datum = quelle.getFileDate();
    const bool offen = quelle.open();
    const std::int64_t gesamt = quelle.size();

    // The progress is painted directly: no event (a click least of all) is
    // taken while the copy writes. The widgets are the caller's, reached
    // through its callback too, so they are held guarded.
    const QPointer<QLabel> label(lprogress);
    const QPointer<QProgressBar> balken(progressbar);
    if (label) {
        label->setText(source);
        label->repaint();
    }
    melde(eKopieFInit, 0, kSchritte, source);

    bool ok = false;
    // An empty source counts as an error too, which also keeps the division by gesamt below from
    // meeting 0.
    if (!offen || gesamt == 0) {
        userDialogs().hpFehler(QStringLiteral("Fehler beim Öffnen von\r") + source);
    } else {
        TFileSS ziel(dest, eFileFile, true, false, 1);
        if (ziel.open()) {
            if (label) {
                label->setText(sourcekurz);
                label->repaint();
            }
            // The second eKopieFInit of a successful start: the first carried the full source
            // name, this one the short name.
            melde(eKopieFInit, 0, kSchritte, sourcekurz);
            std::int64_t kopiert = 0;
            while (true) {
                std::int64_t n = 0;
                // False from GetBuf is taken as the end of the source, and only this way can ok
                // become true.
                if (!quelle.GetBuf(puffer.data(), kPuffer, n)) {
                    // The copy counts only when it took the target's place.
                    ok = ziel.close(false);
                    // Set after closing, as a later write would change the date again.
                    if (ok && datum != -1)
                        ziel.setFileDate(datum);
                    break;
                }
                // A failed write leaves the loop with ok still false, so the target is dropped
                // below.
                if (!ziel.SetBuf(puffer.data(), static_cast<std::uint16_t>(n)))
                    break;
                kopiert += n;
                // Multiplies before dividing, or integer division would give 0 until the end. For
                // 90000 bytes the steps are 9, 18 and 27; the minimum holds 27 if the source grows
                // meanwhile.
                const int schritt = std::min<std::int64_t>(kSchritte, kopiert * kSchritte / gesamt);
                if (balken) {
                    balken->setValue(schritt);
                    balken->setMaximum(kSchritte);
                    balken->repaint();
                }
                // The total is sent as 0 here; a receiver has to remember the one from
                // eKopieFInit.
                melde(eKopieFProgress, schritt, 0, QString());
            }
            if (!ok)
                ziel.verwerfen(); // a good file under dest is never replaced by half a copy
        }
        if (!ok)
            userDialogs().hpFehler(QStringLiteral("Fehler beim Kopieren von\r") + source);
    }
    quelle.close(false);
    // Sent after failures too, so a receiver can always close what it opened at eKopieFInit.
    melde(eKopieFEnd, 0, 0, QString());
    return ok;
}

// The variant for widgets, either of which may be null. Its name differs from the callback variant
// only in the first letter's case.
bool TFileBaseSS::kopiere(const QString& source, const QString& dest, const QString& sourcekurz,
                          QLabel* lprogress, QProgressBar* progressbar) const
{
    return kopiereMitFortschritt(source, dest, sourcekurz, lprogress, progressbar, nullptr);
}

// The variant for a callback, which is used only during the call and may be empty.
bool TFileBaseSS::Kopiere(const QString& source, const QString& dest, const QString& sourcekurz,
                          const PFortschrittKopie& OnFortschritt) const
{
    return kopiereMitFortschritt(source, dest, sourcekurz, nullptr, nullptr, &OnFortschritt);
}

} // namespace melvok
