#pragma once
// Field access of the logbook QSOs by column number: the tagged entry block
// of the native record, reading one field as text (with the columns that
// are derived from other fields or from the call database), writing one
// field, and the QSL helpers.
//
// The entry block: entries follow each other from the block's start, each
// a length byte L (the whole entry, value length + 2), the tag (the global
// column number) and L - 2 value bytes in Windows-1252. LBLaenge is the sum
// of the entry lengths; every byte after it is zero after a write. A value
// holds at most 253 characters and no ';'.
//
// A damaged block (a length byte of zero or below 2, an entry running past
// LBLaenge or the 8,000 bytes, LBLaenge itself outside 0..8000) is read as
// far as its entries are sound; nothing is ever read or written outside
// the 8,000 bytes.
//
// Only the native layout (logbook kind 9) is served here; the other kinds
// read as empty and are never written.

#include "logbook/logbuchrec.h"

#include <QChar>
#include <QString>

namespace melvok {

class TdbCall;
class TdbProject;
class TdbQSOBase;

// --- The block on its own ---------------------------------------------------

// The raw value of the entry with the tag (no trimming); gefunden tells
// whether there is one.
QString LBEintragLesen(const TLogbuchQy& rec, std::uint8_t tag, bool& gefunden);
// The number of bytes from the block's start that hold sound entries.
int LBGesundeLaenge(const TLogbuchQy& rec);
// Writes, replaces in place or (empty value) removes the entry with the
// tag. ';' becomes ',' and the value is cut to 253 characters; it is not
// trimmed. Returns whether the record now holds the value: False, with the
// record unchanged, when the entry would take the block past 8,000 bytes.
// A write that changes the block keeps only its sound entries (an
// unreadable tail is dropped), sets LBLaenge to what they fill and zeroes
// every byte after it.
bool LBEintragSchreiben(TLogbuchQy& rec, std::uint8_t tag, const QString& value);

// --- Field access ----------------------------------------------------------

// The record a field operation works on: rec, else a copy of the table
// object's record in use (copy receives it); nullptr when there is none.
const TLogbuchQy* LBRecord(TdbQSOBase* db, const TLogbuchQy* rec, TLogbuchQy& copy);

// The text of the field with the field index (for the native layout the
// global column number, which is also the entry's tag). Field indexes that
// are no field of the logbook give the columns derived from the call
// database (23-27, 51-58, 79-82), else empty. istDatum and datum report the
// day number of the date field (index 1). The picture "__QSLManager__"
// makes every field empty; other pictures have no effect.
QString GetQSOStrPrim(TdbProject* project, TdbQSOBase* db, int index, const TLogbuchQy* rec, enumLbWas eLbWas,
                      TdbCall* callTab, TdbCall* notizTab, const QString& picture, bool& istDatum,
                      std::int32_t& datum);
// The text of a global column with the column rules (band and frequency
// derived from each other, times cut and completed, codes for mode and
// band, the QSO number, the distance).
QString GetQSOStrGlob(TdbProject* project, TdbQSOBase* db, int column, const TLogbuchQy* rec, enumLbWas eLbWas,
                      TdbCall* callTab = nullptr, TdbCall* notizTab = nullptr);
// GetQSOStrPrim for the field index of the column, without column rules.
QString GetQSOStrRec(TdbProject* project, int column, const TLogbuchQy* rec, enumLbWas eLbWas);

// Writes one field into rec (native layout). A column that is no field of
// the logbook but one of the call database (23-27, 51-56, 79-82) is
// written there for the record's call: into callTab's current record when
// given (the caller saves it), else through a call table of its own that
// saves at once. Nothing reaches the logbook table here. The answer is
// False for the native layout whatever happened (only the legacy layouts
// answer True); a value that does not fit leaves rec unchanged.
bool SetQSOStrPrim(TdbProject* project, TLogbuchQy& rec, int index, TdbCall* callTab, enumLbWas eLbWas,
                   const QString& value);
// The same on the table object's record in use, which gets the changed
// record back (record in use, edit and read copy); nothing is written to
// the table (the caller saves with Change or Add).
bool SetQSOStrPrim(TdbProject* project, TdbQSOBase* db, int index, TdbCall* callTab, enumLbWas eLbWas,
                   const QString& value);

// The QSL manager of a QSO: the current project's QSL-via entry of the
// call at that date (day number) and time (seconds); without one, with
// mitCallDB, the callbook's entry of the call.
QString QSLviaVonCall(const QString& call, std::int32_t datum, std::int32_t zeit, bool mitCallDB);

// Whether a QSL flag is set: with C not zero, C when it occurs in the
// column's text; with C zero, 'J' for column 12 when a character of the
// text is one of the settings' received marks, for column 13 when the text
// holds the to-send mark or one of the sent marks. Otherwise QChar(0).
QChar QSLStatus(TdbProject* project, TdbQSOBase* db, int column, const TLogbuchQy* rec, enumLbWas eLbWas, QChar C);

} // namespace melvok
