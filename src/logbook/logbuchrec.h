#pragma once
// The QSO records of a project's logbook family and the kinds of its
// tables. Every record is stored byte for byte (the "Rec" blob), so each is
// packed and its size and the offsets that code reads are checked here.
// The legacy fixed QSO record TLogBuchA2000 is declared with the project
// records (settings/projectrec.h), which keep one as the defaults of a QSO.

#include "core/text/hpstring.h"
#include "settings/projectrec.h"

#include <cstddef>
#include <cstdint>

namespace melvok {

// The table kinds of the logbook family, stored as one byte.
enum enumQSO : std::uint8_t {
    eQSOLXV3 = 0,       // native logbook "LB6" + project number
    eQSOQXV3 = 1,       // QSO work table "QSO" + project number
    eQSOLA2000 = 2,     // legacy fixed-record logbook
    eQSOLXv3_2 = 3,     // second handle on the native logbook
    eQSOLDXAW = 4,      // DXCC-award work table
    eQSOLUndo = 5,      // undo table
    eQSOQA2000 = 6,     // legacy fixed-record QSO work table
    eQSOQSLviaXv2 = 7,  // QSL-via table
    eQSOLogNotiz = 8,   // log notes
    eQSOImportA98 = 9,  // no table in this family
    eQSOLB6 = 10,       // no table in this family
    eQSOQXv3_2 = 11     // second QSO work table "QO2" + project number
};
constexpr int kQSOArten = 12;

// A set of kinds: the kind with value n is bit n (2 bytes).
using enumsetQSO = std::uint16_t;
constexpr enumsetQSO qsoSet(enumQSO e) { return enumsetQSO(1u << unsigned(e)); }
constexpr bool inQsoSet(enumsetQSO s, enumQSO e) { return (s >> unsigned(e)) & 1u; }

// The tagged entry block of a native QSO.
constexpr int kLBBlock = 8000;
constexpr int kLogbuchQyKopf = 23;
// The longest value of one entry (its length byte counts value + 2).
constexpr int kLBWertMax = 253;

#pragma pack(push, 1)

using TLBBlock = std::uint8_t[kLBBlock];

// A QSO of a native logbook: a fixed head and the tagged entry block. A
// stored record is LBLaenge + 23 bytes long.
struct TLogbuchQy {
    std::int32_t dele;     // 0 while the record is in use
    std::int32_t autore;   // record number, the main key
    std::int32_t LBLaenge; // used bytes of LB, 0..8000
    std::uint8_t ncrack;
    char ccrack;
    char abgleich;         // reconciliation mark
    std::uint8_t reserved[8];
    TLBBlock LB;
};
static_assert(sizeof(TLogbuchQy) == 8023);
static_assert(offsetof(TLogbuchQy, LBLaenge) == 8 && offsetof(TLogbuchQy, abgleich) == 14);
static_assert(offsetof(TLogbuchQy, LB) == kLogbuchQyKopf);
using PLogbuchQy = TLogbuchQy*;

// The QSL manager of one QSO.
struct TQSLvia {
    std::int32_t dele;
    hpstring14 xvCall;
    std::int32_t xvDatum; // day number
    std::int32_t xvZeit;  // seconds of the day
    hpstring10 xvQSL_via;
    std::uint8_t reserved[25];
};
static_assert(sizeof(TQSLvia) == 63);
static_assert(offsetof(TQSLvia, xvDatum) == 19 && offsetof(TQSLvia, xvQSL_via) == 27);

// A note on one QSO of a logbook project.
constexpr int kLogNotizText = 282;
struct TLogNotiz {
    std::int32_t dele;
    std::int32_t lnLogB; // number of the logbook project
    hpstring14 lnCall;
    std::int32_t lnDate; // day number
    std::int32_t lnTime; // seconds of the day
    char lnNote[kLogNotizText];
    std::uint8_t lndummy;
};
static_assert(sizeof(TLogNotiz) == 314);
static_assert(offsetof(TLogNotiz, lnCall) == 8 && offsetof(TLogNotiz, lnDate) == 23);
static_assert(offsetof(TLogNotiz, lnNote) == 31 && offsetof(TLogNotiz, lndummy) == 313);

#pragma pack(pop)

static_assert(sizeof(TLogBuchA2000) == 293);

} // namespace melvok
