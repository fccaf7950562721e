#pragma once
// The room a contest log needs on the disk of the contest database, asked
// before an act that makes a log or starts one, so that a full disk is
// said before the operator types for a log that could store nothing.

#include <QString>

#include <cstdint>

namespace melvok {

// What a log needs free to be made, opened and to take its first QSOs.
// Measured on a tmpfs, with every journal emptied before: making a log and
// opening its window (header and supplement rows, the log's QSO table
// with its indexes, the settings, the in-work mark) grew the journals by
// about 490 KB, the first QSO (with the call database's journal and
// shared-memory file) by about 240 KB more. A journal that grew earlier is
// written again from its start and needs no new room, so on a used disk
// the same acts can pass with less; the free space is still the honest
// question, as a rolled-back test write never reaches the disk and a
// committed one may land in a journal's old room and say nothing of the
// next write.
inline constexpr std::int64_t kPlatzFuerEinLog = 1024 * 1024;

// Why no log can be made or started in the contest database's folder: its
// disk has less than kPlatzFuerEinLog free (the folder, what is free and
// what a log needs named, and what to do). Empty when there is room, or
// when the file system does not say (then the writes themselves decide).
QString zuWenigPlatzFuerEinLog();

} // namespace melvok
