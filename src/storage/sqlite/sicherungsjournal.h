#pragma once
// Where SQLite keeps the old pages of an open savepoint (its sub-journal).
//
// Every nested save (one QSO of an import, one step of a batch) copies each
// page it changes for the first time into that journal, so that it can be
// undone alone. SQLite's own journal in memory takes a block of about 1 KiB
// from the allocator for every quarter page and frees them all at the
// release, a few hundred allocations and a walk of a block list per save.
// The program's file system layer below SQLite keeps the journal in one
// contiguous buffer instead: a page is one copy, a release makes the space
// free for the next save without giving it back, and the buffer lives as
// long as the batch. Every other file goes to the system's layer unchanged.
//
// Installed once, before SQLite starts, as the default for every connection.

#include <cstddef>
#include <cstdint>

struct sqlite3_vfs;

namespace melvok {

// Name under which the layer is registered with SQLite.
inline constexpr const char* kSicherungsjournalVfs = "melvok-sicherungsjournal";

// Registers the layer as SQLite's default and tells SQLite to hand a
// savepoint's journal to the file system layer instead of its own memory.
// Must run before SQLite is started (before the first connection); answers
// whether the layer is in place. When SQLite was started earlier by someone
// else, nothing changes and the answer is false.
bool installiereSicherungsjournal();

// The registered layer (nullptr before installiereSicherungsjournal()).
sqlite3_vfs* sicherungsjournalVfs();

// Journals open now and the bytes their buffers hold (for tests).
int sicherungsjournaleOffen();
std::int64_t sicherungsjournalBytes();

// Seams for tests: how a journal's buffer grows (std::realloc when
// nullptr), and how the layer is registered with SQLite
// (sqlite3_vfs_register when nullptr).
using SicherungsjournalRealloc = void* (*)(void* alt, std::size_t groesse);
void setzeSicherungsjournalRealloc(SicherungsjournalRealloc r);
using SicherungsjournalRegistrierung = int (*)(sqlite3_vfs* vfs, int alsVorgabe);
void setzeSicherungsjournalRegistrierung(SicherungsjournalRegistrierung r);

} // namespace melvok
