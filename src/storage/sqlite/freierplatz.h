#pragma once
// The free space on the file system of a database folder, and the decision
// whether it is enough to open the databases there. A database in WAL mode
// cannot even be read without room for its shared-memory file, so a full
// disk fails every open with SQLite's bare "disk I/O error"; said as what
// it is, the operator knows what to do.

#include <QString>

#include <cstdint>
#include <functional>

namespace melvok {

// What opening the databases needs free: for each of the six databases the
// start opens, its shared-memory file (32 KiB, written page by page as
// SQLite maps it) and a first write to its journal (its header and one
// page frame, a page of the file system each), plus the journal of one
// batch of a few dozen pages.
inline constexpr std::int64_t kPlatzZumOeffnen = 6 * (32 + 2 * 4) * 1024 + 256 * 1024;

// The new files (entries of the file system, inodes) the same six
// databases may make: each its file, its journal and its shared-memory
// file. A first start makes twelve of them before its main window shows
// (measured on a tmpfs: the settings, logbook, contest and prefix
// databases with their journals, beside the lock file made before); the
// rest are those of the databases a log opens next, as the bytes above
// count them too. A file system without a free entry is as full as one
// without a free block, whatever room its blocks have left.
inline constexpr std::int64_t kDateienZumOeffnen = 6 * 3;
// The same for one database opened while the program runs.
inline constexpr std::int64_t kDateienJeDatenbank = 3;

// The bytes this program may still write on the file system that holds
// pfad (a folder or a file in it): what an ordinary user may write, or the
// whole free space for root, who may use the blocks kept back for it. -1
// when the system does not say (the folder is missing, the call failed, or
// the file system reports no size at all).
std::int64_t freierPlatz(const QString& pfad);

// The system's answer for a file system (statvfs) read as freierPlatz
// reads it: bloecke in all, freieBloecke free, verfuegbareBloecke free for
// an ordinary user, each of blockGroesse bytes. A file system that reports
// no size (no blocks, or blocks of no size: a FUSE file system that does
// not answer the question, some network shares) says nothing of its free
// space: -1, as for an answer that failed, and the opens themselves decide.
std::int64_t freierPlatzAusAntwort(std::uint64_t bloecke, std::uint64_t freieBloecke,
                                   std::uint64_t verfuegbareBloecke, std::uint64_t blockGroesse, bool root);

// The new files the program may still make on the file system that holds
// pfad: its free entries (inodes), for an ordinary user or for root as
// above. -1 when the system does not say, as for freierPlatz.
std::int64_t freieDateien(const QString& pfad);

// The system's answer read as freieDateien reads it: dateien entries in
// all, freie free, verfuegbare free for an ordinary user. A file system
// that reports no entries at all (btrfs, which makes them as it goes, some
// FUSE file systems) has no fixed number of them: -1, unknown, never full.
std::int64_t freieDateienAusAntwort(std::uint64_t dateien, std::uint64_t freie, std::uint64_t verfuegbare, bool root);

// The system's answer in freierPlatz (and in freieDateien), or a test's (a
// full disk without a mount). An empty function restores the system's.
using TPlatzAbfrage = std::function<std::int64_t(const QString& pfad)>;
void setzePlatzAbfrage(TPlatzAbfrage abfrage);
void setzeDateienAbfrage(TPlatzAbfrage abfrage);

// What a start fills beyond opening its databases before its main window
// shows (the first start's import of the default prefix data): the bytes
// it needs at its peak and what for, in the operator's words.
struct TPlatzZusatz {
    std::int64_t bytes = 0;
    QString wofuer;
};

// The message for a data folder ordner whose file system has frei bytes
// and freieDateien new files left, for a start that ends on it: names the
// folder, what is free and what the program needs (beside opening the
// databases what zusatz names), and says what to do. Empty when both are
// enough, or not known (below zero): then the opens themselves decide.
QString platzMeldungBeimStart(const QString& ordner, std::int64_t frei, std::int64_t freieDateien = -1,
                              const TPlatzZusatz& zusatz = {});
// The same for a database that cannot be opened while the program runs:
// the file named, what is free, what is needed and what to do (make room:
// the next access opens it, with no restart); empty as above.
QString platzMeldungBeimOeffnen(const QString& datei, std::int64_t frei, std::int64_t freieDateien = -1);

} // namespace melvok
