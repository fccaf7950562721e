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

// The system's answer in freierPlatz, or a test's (a full disk without a
// mount). An empty function restores the system's.
using TPlatzAbfrage = std::function<std::int64_t(const QString& pfad)>;
void setzePlatzAbfrage(TPlatzAbfrage abfrage);

// The message for a data folder ordner whose file system has frei bytes
// left, for a start that ends on it: names the folder, the free space and
// the space the program needs, and says what to do. Empty when frei is
// enough to open the databases, or not known (below zero): then the opens
// themselves decide.
QString platzMeldungBeimStart(const QString& ordner, std::int64_t frei);
// The same for a database that cannot be opened while the program runs:
// the file named, what is free, what is needed and what to do; empty as
// above.
QString platzMeldungBeimOeffnen(const QString& datei, std::int64_t frei);

} // namespace melvok
