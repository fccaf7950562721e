#pragma once
// The key builders of the logbook table kinds for the record files of the
// legacy back end: the text of key n of a record, as the record-file engine
// sorts it (ISAM forms: numbers as five or four bytes, texts padded or cut
// to their width). They serve the legacy files that are copied into SQLite
// on the first open of a table.

#include "logbook/logbuchrec.h"
#include "storage/recordfile/driver/ifdtypes.h"

#include <QByteArray>

namespace melvok {

class TdbProject;

// The native key builder of a table view. The project whose layout it reads
// is the one a running conversion lends (ToProjecte::IsamProject), else the
// current project; it is resolved once per call.
FuncBuildKey LogbuchKey(enumLbWas eLbWas);
// The same with the project given (what the builder runs).
QByteArray LogbuchKeyFuer(TdbProject* project, enumLbWas eLbWas, const TLogbuchQy& rec, std::uint16_t KeyNr);

// The award work table and the undo table: keys 1-3, read with the first
// project of the project table.
QByteArray DXAWKey(const char* rec, std::uint16_t KeyNr);
QByteArray UndoKey(const char* rec, std::uint16_t KeyNr);
QByteArray AwardKeyFuer(TdbProject* project, enumLbWas eLbWas, const TLogbuchQy& rec, std::uint16_t KeyNr);

// The legacy fixed record: keys 1-16 (logbook), 1-19 (QSO work table).
QByteArray A2000LogbuchKey(const char* rec, std::uint16_t KeyNr);
QByteArray A2000QSOKey(const char* rec, std::uint16_t KeyNr);
QByteArray QSLviaKey(const char* rec, std::uint16_t KeyNr);
QByteArray LogNotizKey(const char* rec, std::uint16_t KeyNr);

} // namespace melvok
