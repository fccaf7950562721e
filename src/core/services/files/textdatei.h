#pragma once
// Writing the program's own text files: Windows-1252, CR LF after each line.
//
// A file that replaces another is written to a temporary file in the same
// folder and renamed over the target, so a crash leaves either the old file
// or the new one, never half of one. Files made for traces and protocols can
// be restricted to their owner (mode 0600).

#include <QString>
#include <QStringList>

class QFileDevice;
class QSaveFile;

namespace melvok {

enum class DateiZugriff { Standard, NurBesitzer };

// Replaces (or creates) the file with the given lines atomically. False,
// and nothing written, for one of the program's live databases. grund,
// when given, gets the file system's words for a file that could not be
// made or written (no space left, no permission), for the message's
// reason line.
bool ersetzeTextDatei(const QString& pfad, const QStringList& zeilen,
                      DateiZugriff zugriff = DateiZugriff::Standard, QString* grund = nullptr);

// Appends one line (plus CR LF) to the file, creating it when missing. A
// file created here gets the given access; an existing one keeps its own.
bool haengeTextZeileAn(const QString& pfad, const QString& zeile,
                       DateiZugriff zugriff = DateiZugriff::Standard);

// Appends the lines (each plus CR LF) to the file in one write, creating it
// when missing, and syncs them to disk before it answers: true only when
// every byte is written and stored. A crash can lose at most these lines,
// never what the file held before. grund, when given, gets the file
// system's words for a failure.
bool haengeTextZeilenDauerhaftAn(const QString& pfad, const QStringList& zeilen, QString* grund = nullptr);

// Writes every byte into the file, whether Qt buffers them or writes them
// straight through; meant for whole blocks, as what Qt still buffers is
// written out first. True when all were taken (a buffered rest reaches the
// disk at the next flush, or at saveFileAbschliessen). grund, when given,
// gets the file system's words for a write that failed, whatever its size.
bool schreibeGanz(QFileDevice& datei, const QByteArray& bytes, QString* grund = nullptr);

// Puts a file written through QSaveFile in place: writes out what is still
// buffered, and only when every byte landed replaces the target; otherwise
// drops the temporary file, keeps the old target and gives false. (Qt's
// commit alone misses a buffered write that the disk cut short.) grund,
// when given, gets the file system's words for the failure, taken before
// the temporary file is dropped (which puts its own words in their place).
bool saveFileAbschliessen(QSaveFile& datei, QString* grund = nullptr);

// Whether grund, the file system's words as the writers above give them,
// says that the disk had no room left (no block or no file entry; the
// system says both alike) or the quota was used up.
bool grundOhnePlatz(const QString& grund);

} // namespace melvok
