#pragma once
// The tagged entry block of the call records: reading, writing, replacing
// and removing one entry by its tag, and the birthday key built from the
// birthday entry.
//
// An entry is a length byte L (value length + 2), the tag byte and L - 2
// value bytes in Windows-1252. Entries follow each other from the block's
// start without gaps; the record keeps the used length.
//
// Damaged blocks (a used length beyond the block, a length byte that runs
// past the used length, a length byte below 2) are read as far as their
// entries are sound; nothing is ever read or written past the block's end.

#include "refdata/callrec.h"

#include <QString>

namespace melvok {

// --- The block on its own (any block size) ---------------------------------

// The value of the entry with the tag, trimmed; empty when there is none.
QString TagBlockLesen(const char* block, int blockGroesse, std::int32_t used, std::uint8_t tag);

// How many bytes from the start hold sound entries (at most the used
// length, itself taken at most as the block size).
int TagBlockGesundeLaenge(const char* block, int blockGroesse, std::int32_t used);

// Writes, replaces (in place, the other entries keep their order) or, for
// an empty value, removes the entry with the tag. The value is trimmed,
// ";" becomes ",", and it is cut to its first 253 characters.
//
// Returns true when the block afterwards holds the value (also when
// nothing had to change). Returns false, with block and used length left
// exactly as they were, when the new entry would not fit into the block:
// the caller learns that the value was not stored.
//
// A write that changes the block drops an unreadable tail behind the sound
// entries (no reader can reach it) and sets the used length to what the
// entries fill; the bytes after it become zero.
bool TagBlockSchreiben(char* block, int blockGroesse, std::int32_t& used, std::uint8_t tag, const QString& value);

// --- The call records ---------------------------------------------------------

QString GetCallDatFeld(std::uint8_t tag, const CallDat& rec);
QString GetCallbuchFeld(std::uint8_t tag, const TCallbuch& rec);
// See TagBlockSchreiben for the result.
bool SetCallDatFeld(std::uint8_t tag, const QString& value, CallDat& rec);
bool SetCallbuchFeld(std::uint8_t tag, const QString& value, TCallbuch& rec);

// The birthday key (day and month, DDMM) of a birthday text such as
// "24.12.1960", "4.12." or "24.1.". The "no birthday" values "01.01.1600"
// and "2000" give no key. On ISAM the key is padded with blanks or cut to
// 4 characters; on SQLite it is at most 4 characters, without blanks at
// its end (so no birthday gives an empty column).
QString CallGebDatumKey(const QString& gebDatum, bool isam);

} // namespace melvok
