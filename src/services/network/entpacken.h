#pragma once
// Unpacking a ZIP archive that came from outside (update packages, call
// data) into a folder, restoring the folder names inside the archive and
// replacing files of the same name.
//
// Nothing is written before every entry has passed the checks: no entry may
// leave the folder (no ".." part, no absolute name, no drive letter), none
// may be a symbolic link or another special file, none may be encrypted,
// and the number of entries, the size of each and the size of all stay
// within limits (the sizes are checked again while the bytes are written,
// so an archive that lies about them fails too). The entries are written
// into a temporary folder first and moved into place only when all of them
// were written whole, so a failed unpack leaves the target folder as it was.

#include <QString>

#include <cstdint>
#include <functional>

namespace melvok {

struct EntpackGrenzen {
    std::int64_t maxEintragBytes = 512LL * 1024 * 1024;    // one entry, unpacked
    std::int64_t maxGesamtBytes = 2048LL * 1024 * 1024;    // all entries, unpacked
    std::int32_t maxEintraege = 20000;                      // files and folders
};

// Progress while writing: bytes written so far, bytes in all, the entry
// being written (its checked path). Answering false cancels the unpack (nothing is moved).
using EntpackFortschritt =
    std::function<bool(std::int64_t fertig, std::int64_t gesamt, const QString& eintrag)>;

// Unpacks the ZIP file archiv into zielordner (created when missing; an
// absolute path). True when every entry is in place; otherwise fehler says
// why, and the target folder is unchanged unless a move into it failed
// (each file there is then either the old one or the new one, whole).
bool zipEntpacken(const QString& archiv, const QString& zielordner, const EntpackGrenzen& grenzen,
                  const EntpackFortschritt& fortschritt, QString& fehler);

// The entry name as a relative path with "/" between its parts, or an
// empty text when the name is absolute, has a ".." part or names nothing.
// Backslashes count as separators (archives made on Windows use them).
QString zipEintragPfad(const QString& name);

} // namespace melvok
