#pragma once
// The stored records of the call database: background data, callbook,
// call notes, contest locators and the two old fixed records; the kinds of
// call table and their sets; the tag numbers of the tagged entry block.
//
// Every record is stored byte for byte (the "Rec" column of the SQLite
// tables, the legacy record files), so each is packed and its size fixed.

#include "core/text/hpstring.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace melvok {

// The kind of a call table.
enum enumCall : std::uint8_t {
    eCallHG,       // background data
    eCallCB,       // callbook
    eCallHG2,      // background data of the previous release
    eCallCB2,      // callbook of the previous release
    eCallCBNotiz,  // call notes
    eCallCBXv2,    // old callbook, fixed record
    eCallHGXv2,    // old background data, fixed record
    eCallContLoc,  // locators of calls for contests
    eCallHGUpd     // update records: background-data layout, no table of its own
};

// A set of kinds, bit 2^kind.
using enumsetCall = std::uint16_t;
constexpr enumsetCall callSet(enumCall k) { return enumsetCall(1u << unsigned(k)); }

// Size of the tagged entry block of CallDat and TCallbuch.
constexpr int kCallDatenGroesse = 2000;
// Bytes in front of the block (record word, call, used length).
constexpr int kCallKopfGroesse = 23;
// The longest value one entry holds (its length byte counts value + 2).
constexpr int kCallMaxWertLaenge = 253;

#pragma pack(push, 1)

// Background data; also the record of eCallHG2 and eCallHGUpd.
struct CallDat {
    std::int32_t Dele;
    hpstring14 CALL;
    std::int32_t CDLaenge;                // used length of cDaten, 0..2000
    char cDaten[kCallDatenGroesse];       // tagged entries from position 1
};
static_assert(sizeof(CallDat) == 2023);
static_assert(offsetof(CallDat, CDLaenge) == 19 && offsetof(CallDat, cDaten) == kCallKopfGroesse);

// Callbook; also the record of eCallCB2.
struct TCallbuch {
    std::int32_t Dele;
    hpstring14 cbCALL;
    std::int32_t CBLaenge;
    char cbDaten[kCallDatenGroesse];
};
static_assert(sizeof(TCallbuch) == 2023);
static_assert(offsetof(TCallbuch, cbDaten) == kCallKopfGroesse);

// A note on a call. A note shorter than cnNote ends with a byte 26; a note
// of exactly 282 characters puts its byte 26 into cnAdresse.
struct TCallNotiz {
    std::int32_t dele;
    hpstring10 cnCall;
    char cnNote[282];
    std::uint8_t cnAdresse;
};
static_assert(sizeof(TCallNotiz) == 298);

struct TContCallLoc {
    std::int32_t dele;
    hpstring14 Call;
    hpstring6 Loc;
    char dummy[20];
};
static_assert(sizeof(TContCallLoc) == 46);

// The old callbook record.
struct TCallBuchA2000 {
    std::int32_t dele;
    hpstring10 cbCall;
    hpstring6 cbLOC;
    hpstring6 cbAGCW;
    hpstring6 cbDIG;
    hpstring6 altDOK;
    hpstring20 cbName;
    hpstring20 cbQTH;
    hpstring10 _cbQSL_via;
    hpstring10 cbExCALL;
    hpstring4 cbMFno;
    hpstring120 cbCallBem;
    hpstring10 cbM1;
    hpstring10 cbM2;
    hpstring10 cbM3;
    hpstring10 cbM4;
    hpstring10 cbM5;
    hpstring10 cbM6;
    hpstring8 cbDOK8;
    char dummy[25];
};
static_assert(sizeof(TCallBuchA2000) == 333);
static_assert(offsetof(TCallBuchA2000, cbCallBem) == 112 && offsetof(TCallBuchA2000, cbDOK8) == 299);

// The old background-data record.
struct CallXv2Dat {
    std::int32_t Dele;
    hpstring10 CALL;
    hpstring5 DIGNr;
    hpstring5 AGCWNr;
    hpstring9 EXCALL;
    char Kennung;
    hpstring20 Name;
    hpstring5 MFNr;
    hpstring5 DOK;
};
static_assert(sizeof(CallXv2Dat) == 71);
static_assert(offsetof(CallXv2Dat, Name) == 38 && offsetof(CallXv2Dat, DOK) == 65);

#pragma pack(pop)

static_assert(std::is_trivial_v<CallDat> && std::is_trivial_v<TCallbuch> && std::is_trivial_v<TCallNotiz>);

// Tags of background data (CallDat).
namespace tagHG {
enum : std::uint8_t {
    DIG = 1, AGCW = 2, ExCall = 3, Kennung = 4, Name = 5, MF = 6, DOK = 7, ExCall2 = 8, ExCall3 = 9,
    Loc = 10, GebDatum = 11, EMailwww = 12, Mitglied = 13, GebJahr = 14, M1 = 15, /* M2..M6 = 16..20 */
    LDK = 21, M7 = 22, /* M8..M10 = 23..25 */ QTH = 26, USStaat = 27, USCounty = 28, Zeitzone = 29
};
}

// Tags of the callbook (TCallbuch).
namespace tagCB {
enum : std::uint8_t {
    DIG = 1, AGCW = 2, ExCall = 3, Name = 4, MF = 5, DOK = 6, Loc = 7, M1 = 8, /* M2..M6 = 9..13 */
    LDK = 14, QTH = 15, QSLvia = 16, CallBem = 17, GebDatum = 18, EMailwww = 19, Mitglied = 20, GebJahr = 21,
    Op1 = 22, /* Op2..Op10 = 23..31 */ M7 = 32, /* M8..M10 = 33..35 */ USStaat = 36, USCounty = 37, IOTA = 38,
    ITU = 39, CQ = 40, DatenDatum = 41, EMail = 42
};
}

} // namespace melvok
