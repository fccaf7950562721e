#pragma once
// The stored records of the prefix tables, byte for byte as the reference
// data and the user's own prefix table hold them (SQLite column "Rec" and
// the legacy record files), and the kinds of prefix table.

#include "core/text/hpstring.h"

#include <cstddef>
#include <cstdint>

namespace melvok {

// Kinds of prefix table; stored as one byte.
enum enumPrefix : std::uint8_t {
    ePrefix,          // "XVPREFIX": main table of the reference data
    ePrefixAll,       // "XVPREFIXall": main, special and own rows merged, in memory
    ePrefixEig,       // "XVPREFEE": the user's own prefixes and calls
    ePrefixSpecial,   // "XVPREFES": special prefixes and calls of the reference data
    ePrefixCty,       // "XVPREFEC": country-file table with text dates
    ePrefixPos,       // map positions (record only)
    ePrefixADIFFarbe  // colour per ADIF entity (record only)
};

// A set of kinds, one bit per kind (1 main, 2 merged, 4 own, ...).
using enumsetPrefix = std::uint8_t;
constexpr enumsetPrefix prefixSet(enumPrefix p) { return enumsetPrefix(1u << p); }

#pragma pack(push, 1)

// Record of the main and the merged table.
struct TPrefix {
    std::int32_t Dele;
    hpstring6 Prefix;
    hpstring6 DXCC;
    hpstring3 Menue;
    hpstring2 WAZ;
    hpstring2 ITU;
    hpstring2 Continent;
    hpstring30 Country1;
    hpstring8 QSLBureau;
    hpstring6 LOC;
    std::uint8_t globusx;
    std::uint8_t globusy;
    std::int32_t seit;
    std::int32_t bis;
    std::int32_t DXCC2bis;
    float gLaenge;
    hpstring6 DXCC2;
    float Breite;
    char VonChar;
    std::int16_t ADIFNr;
    hpstring6 wiePref;
    std::uint8_t inoff;  // 0 or 255
    std::int16_t ZeitZ;
    hpstring24 Bemerk;
    hpstring11 Country2;
    std::int32_t autore;
    std::int32_t DXCC3bis;
    hpstring6 DXCC3;
    hpstring6 WAE;
    char sel;
    char istPref;
};

// Record of the own and the special table: the layout of TPrefix with the
// prefix split over Prefix1 and PrefixZus (no QSL bureau).
struct TPrefixEig {
    std::int32_t Dele;
    hpstring6 Prefix1;
    hpstring6 DXCC;
    hpstring3 Menue;
    hpstring2 WAZ;
    hpstring2 ITU;
    hpstring2 Continent;
    hpstring30 Country1;
    hpstring8 PrefixZus;
    hpstring6 LOC;
    std::uint8_t globusx;
    std::uint8_t globusy;
    std::int32_t seit;
    std::int32_t bis;
    std::int32_t DXCC2bis;
    float gLaenge;
    hpstring6 DXCC2;
    float Breite;
    char VonChar;
    std::int16_t ADIFNr;
    hpstring6 wiePref;
    std::uint8_t inoff;
    std::int16_t ZeitZ;
    hpstring24 Bemerk;
    hpstring11 Country2;
    std::int32_t autore;
    std::int32_t DXCC3bis;
    hpstring6 DXCC3;
    hpstring6 WAE;
    char sel;
    char istPref;
};

// Record of the country-file table; dates as "yyyy-mm-dd".
struct TPrefixCty {
    std::int32_t Dele;
    std::int32_t autore;
    hpstring14 Prefix;
    hpstring6 DXCC;
    hpstring2 WAZ;
    hpstring2 ITU;
    hpstring2 Continent;
    hpstring20 Country;
    hpstring6 LOC;
    hpstring10 seit;
    hpstring10 bis;
    std::int16_t ADIFNr;
    char istPref;
    std::uint8_t dummy[50];
};

struct TPrefixPos {
    std::int32_t dele;
    std::int32_t autore;
    hpstring6 prefix;
    std::int32_t zoom;
    std::int32_t posoffsetx;
    std::int32_t posoffsety;
    std::int32_t groesse;
    float long_;
    float lat;
    hpstring6 DXCC;
    hpstring3 Menue;
    std::int32_t adif;
    std::uint8_t dummy[5];
};

struct TADIF {
    std::int32_t Dele;
    std::int32_t Nr;
    std::uint8_t Farbe;
    std::uint8_t dummy[500];
};

#pragma pack(pop)

static_assert(sizeof(TPrefix) == 181);
static_assert(offsetof(TPrefix, QSLBureau) == 62 && offsetof(TPrefix, seit) == 80);
static_assert(offsetof(TPrefix, VonChar) == 107 && offsetof(TPrefix, wiePref) == 110);
static_assert(offsetof(TPrefix, Bemerk) == 120 && offsetof(TPrefix, autore) == 157);
static_assert(offsetof(TPrefix, WAE) == 172 && offsetof(TPrefix, istPref) == 180);
static_assert(sizeof(TPrefixEig) == 181);
static_assert(offsetof(TPrefixEig, PrefixZus) == 62 && offsetof(TPrefixEig, autore) == 157);
static_assert(sizeof(TPrefixCty) == 142);
static_assert(offsetof(TPrefixCty, seit) == 67 && offsetof(TPrefixCty, ADIFNr) == 89);
static_assert(sizeof(TPrefixPos) == 59 && offsetof(TPrefixPos, adif) == 50);
static_assert(sizeof(TADIF) == 509);

} // namespace melvok
