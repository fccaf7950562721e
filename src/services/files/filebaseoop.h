#pragma once
// TFileBaseSS: the file-system service. Existence tests, rename, erase and
// size of files, the current folder, creating and removing folders, path
// texts, copy/move/rename/delete of files and folders, a copy with its own
// progress display, folder scans, and opening a document or address with
// the system's default program. Keeps no state; one global oFileBaseSS.
//
// Paths: stored values may use '\' or '/'; the path helpers accept both and
// give '/'. A relative path is taken in the working folder the program set
// at start, never in the process's current folder.

#include "core/services/ssobject.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstdint>
#include <functional>

class QLabel;
class QProgressBar;
class QWidget;

namespace melvok {

enum enumKopieFortschritt : std::uint8_t {
    eKopieFInit, eKopieFProgress, eKopieFEnd, eKopieFKonvInit, eKopieFKonvProgress, eKopieFKonvEnd
};

// Progress of a copy: mode, step and steps of the current file, its text,
// step and steps over all files, their text, and a stop request (which the
// copy does not look at).
using PFortschrittKopie = std::function<void(enumKopieFortschritt mode, std::int32_t aktuellakt,
                                             std::int32_t aktuellges, const QString& aktuelltext,
                                             std::int32_t gesamtakt, std::int32_t gesamtges,
                                             const QString& gesamttext, bool& abbruchangefordert)>;

// Attributes of the directory search.
enum : std::int32_t {
    faReadOnly = 0x01, faHidden = 0x02, faSysFile = 0x04, faVolumeID = 0x08,
    faDirectory = 0x10, faArchive = 0x20, faAnyFile = 0x3F
};

// One entry of the directory search and the search's own state.
struct TSearchRec {
    QString Name;
    std::int64_t Size = 0;
    std::int32_t Attr = 0;
    QDateTime Time;
    QStringList eintraege_; // the folder's matching entries, in name order
    QString ordner_;
    int index_ = 0;
};

class TFileBaseSS : public Tssobject {
public:
    // --- Files ---
    bool fileexists(const QString& name) const;
    bool directoryexists(const QString& name) const;
    bool RenameDat(const QString& altname, const QString& neuname) const;
    bool EraseDat(const QString& name) const;
    std::int64_t SizeDat(const QString& name) const;
    bool CopyFile(const QString& source, const QString& dest) const;
    // Opens an http, https or mailto address, an existing folder or an
    // existing document of a known type with the system's default program;
    // refuses everything else (a program is never started).
    bool MimeAusfuehren(const QString& Dateiname) const;
    // Last-write time in the platform's short format; empty for a missing file.
    QString FileAge(const QString& dateiname) const;
    // Last-write date as a day number; 0 (no date) for a missing file.
    std::int32_t FileDatum(const QString& dateiname) const;

    // --- Folders ---
    QString GetDir() const;
    bool ChDir(const QString& s, bool erstellen) const;
    bool MkDir(const QString& s) const;
    bool CreateDir(const QString& s) const;
    bool RemoveDir(const QString& s) const;
    void ForceDirectories(const QString& Dir) const;
    bool LoescheVerzeichnis(const QString& v, bool rekursiv) const;
    std::int64_t OrdnerGroesse(const QString& Verzeichnis) const;
    void LoescheDateien(const QString& Verzeichnis, const QString& Endung, QLabel* lgefunden,
                        QProgressBar* progress) const;
    std::int32_t AnzDateienImOrdner(const QString& ordner, const QString& endungen) const;
    QString DateiImOrdner(const QString& ordner, std::int32_t adirbildnr,
                          const QString& endungen) const;
    // 0 when an entry was found.
    std::int32_t FindFirst(const QString& path, std::int32_t attr, TSearchRec& f) const;
    std::int32_t FindNext(TSearchRec& f) const;
    void FindClose(TSearchRec& f) const;
    // Drive 0 is the drive of the working folder; there are no lettered
    // drives here, so any other number gives -1.
    std::int64_t DiskSize(std::uint8_t Drive) const;
    std::int64_t DiskFree(std::uint8_t Drive) const;

    // --- Paths ---
    QString ExtractFileName(const QString& FileName) const;
    QString ExtractFilePath(const QString& FileName) const;
    QString ExtractFileDir(const QString& FileName) const;
    QString ExtractFilePathOhneLW(const QString& FileName) const;
    QString JustPathname(const QString& PathName) const;
    QString AddBackSlash(const QString& DirName) const;
    bool IstRootDir(const QString& adir) const;
    bool HasExtension(const QString& Name, std::uint16_t& DotPos) const;
    QString JustExtension(const QString& Name) const;
    QString changeextension(const QString& filename, const QString& newext) const;
    QString GetNurDateiname(const QString& Dateiname) const;

    // --- Copy, move, rename and delete ---
    // overwrite 0 replaces an existing target without asking; another value
    // asks first (no by default, when no dialog is installed).
    bool MoveFileXP(const QString& fromFile, const QString& toFile, const QString& title,
                    std::uint8_t overwrite, QWidget* whandle) const;
    bool CopyFileXP(const QString& fromFile, const QString& toFile, const QString& title,
                    std::uint8_t overwrite, QWidget* whandle) const;
    bool RenameDirXP(const QString& DirFrom, const QString& DirTo) const;
    // Copies the contents of fromDir into toDir (created when missing); with
    // komplett the sub-folders too, else the files only.
    bool CopyDirXP(const QString& fromDir, const QString& toDir, bool komplett,
                   std::uint8_t overwrite, QWidget* whandle) const;
    bool MoveDirXP(const QString& fromDir, const QString& toDir, bool komplett,
                   std::uint8_t overwrite, QWidget* whandle) const;
    // Without still the user is asked first (no by default).
    bool DelDirXP(const QString& dir, bool still, QWidget* whandle) const;

    // --- Copy with progress ---
    bool kopiere(const QString& source, const QString& dest, const QString& sourcekurz,
                 QLabel* lprogress, QProgressBar* progressbar) const;
    bool Kopiere(const QString& source, const QString& dest, const QString& sourcekurz,
                 const PFortschrittKopie& OnFortschritt) const;

private:
    // The names in the folder, in name order, whose extension is one of
    // endungen (".JPG.PNG" and the like, any case).
    QStringList dateienMitEndung(const QString& ordner, const QString& endungen) const;
    bool kopiereMitFortschritt(const QString& source, const QString& dest,
                               const QString& sourcekurz, QLabel* lprogress,
                               QProgressBar* progressbar, const PFortschrittKopie* cb) const;
};

extern TFileBaseSS* oFileBaseSS;

// The one way the program hands something to the system's default program:
// http, https and mailto addresses, existing folders and existing documents
// of known types. Anything else (programs, scripts, unknown types, other
// schemes) is refused and False returned.
bool oeffneMitStandardprogramm(const QString& ziel);
// Tests replace what finally opens a checked address (default:
// QDesktopServices::openUrl). An empty function restores the default.
void setzeStandardprogrammOeffner(std::function<bool(const QUrl&)> oeffner);

} // namespace melvok
