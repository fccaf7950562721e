#pragma once
// The enumerations of the table layer, used by every table family and by
// every caller of a table object. Values are numbered from 0 in this order.

#include <cstdint>

namespace melvok {

// Back end of a table.
enum enumTreiberTyp : std::uint8_t { eTreiberIsam, eTreiberStr, eTreiberSQLite };

// How many rows a positioning read fetches.
enum enumDBLimitTyp : std::uint8_t { eDBLimit1, eDBLimitAll, eDBLimitCache, eDBLimitAllErzwingen };

enum enumDBAddTyp : std::uint8_t { eDBAddStd, eDBAddFast, eDBAddFastChecked };

// Only eDBChangeFastChecked selects the SQLite driver's fast update.
enum enumDBChangeTyp : std::uint8_t { eDBChangeStd, eDBChangeFast, eDBChangeFastChecked };

// Legacy conversion when a table opens.
enum enumDBKonvertTyp : std::uint8_t {
    eTreiberKonvertNo, eTreiberKonvertStd, eTreiberKonvertAutokey, eTreiberKonvertImmer
};

enum enumDBFlushMode : std::uint8_t { eDBFlushJa, eDBFlushNein };

// Accepted by TdbBase::Search and passed on; neither back end reads it.
enum enumDBSearch : std::uint8_t {
    eDBSearchAlle, eDBSearchCheckedAlle, eDBSearchGleich, eDBSearchCheckedGleich
};

// Used by the families only.
enum enumDBKorrektur : std::uint8_t {
    eDBKorrekturStartPrim, eDBKorrekturStartImmer, eDBKorrekturClose, eDBKorrekturUpdate
};

enum enumDBcopyWie : std::uint8_t { eDBcopyAdd, eDBcopyAddFastChecked, eDBcopyChange, eDBcopyPrim };

// Result of opening a table.
enum : std::uint8_t { eOeffnenNeu = 0, eOeffnenSchonOffen = 1, eOeffnenFehler = 2 };

} // namespace melvok
