#pragma once
// The stored records of a contest log: the log header TContestKopf, the
// header supplement TContestKopfZus, one QSO as a fixed record TContLog or
// as a variable record TContLogVar (its fields travel as a tagged entry
// block), and the old-format QSO TContLog99 of the import table.
//
// Every record is stored byte for byte: packed, little-endian integers,
// IEEE floats, short strings as hpstring<N>. Flags (ByteBool) are one byte,
// 0 false and anything else true; the table object writes true as 255.
// Character fields are one Windows-1252 byte, 0 meaning empty.

#include "core/text/hpstring.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace melvok {

static_assert(std::endian::native == std::endian::little, "stored records are little-endian");

// The table kinds of a contest log, in this order.
enum enumContest : std::uint8_t {
    eContestKopf = 0,       // TContestKopf, "XVKK"
    eContestKopfZus = 1,    // TContestKopfZus, "XVKZ"
    eContestQSO = 2,        // TContLog, "XVLK" + log number
    eContestQSO99 = 3,      // TContLog99, "OSMK" + log number
    eContestQSOVar = 4,     // TContLogVar, "XVLK" + log number
    eContestQSOTemp = 5,    // TContLog, "XVLKTEMP" (in memory)
    eContestQSOVarTemp = 6  // TContLogVar, "XVLKTEMP" (in memory)
};
constexpr int kContestArten = 7;

// A set of enumContest in one byte: kind v is bit 2^v.
using enumsetContest = std::uint8_t;
constexpr enumsetContest contestSet(enumContest e) { return enumsetContest(1u << unsigned(e)); }
constexpr bool contestSetHat(enumsetContest s, enumContest e) { return (s & contestSet(e)) != 0; }

using ByteBool = std::uint8_t;

#pragma pack(push, 1)

// The log header (one row of "XVKK"). Fields joined by "_" carry one meaning
// in the short-wave contests (before the join) and another in the VHF/UHF
// contests (after it); the contest definitions decide which.
struct TContestKopf {
    std::int32_t Dele;
    std::int32_t Nummer;            // log number; the table's auto number
    std::int32_t DatumVon;
    std::int32_t DatumBis;
    std::int32_t ZeitVon;
    std::int32_t ZeitBis;
    hpstring25 Name;
    hpstring6 MLOC;
    hpstring6 DOK;
    hpstring6 BandS;                // band text, stored without blanks
    ByteBool EinMann;
    std::uint8_t PunktepKm;
    hpstring30 TRX;
    hpstring10 PWR;
    hpstring30 ANT;
    std::int16_t HoeheGrund;
    std::int16_t HoeheNN;
    std::uint16_t GrossFDOKAnz;
    std::uint16_t Laender;
    std::uint16_t PunktepQSO;
    std::uint16_t Verbindg;
    std::int32_t ODX;
    std::int32_t dummy;
    hpstring12 Call;
    std::int32_t GesKm;
    hpstring6 ODXLoc;
    std::uint8_t _InArbeit;
    char typ;                       // contest type code
    ByteBool DatumAuto;
    ByteBool ZeitAuto;
    char Kategorie;
    std::uint8_t stdInsideDL_ukwExchangeTyp;
    std::uint16_t wagKopf1[15];     // two counters per band 1..5, then reserved
    std::int32_t wagKopf2[5];       // bands 1..5
    ByteBool RSTs_vorgeben;
    ByteBool RSTr_vorgeben;
    ByteBool nurCall;
    char kqslw;
    char kqslr;
    std::uint8_t Teilnahmeart;
    ByteBool locsperren;
    std::int16_t notiztop;
    std::int16_t notizleft;
    std::int16_t notizwidth;
    std::int16_t notizheight;
    std::int16_t zcmultiKopf1[5];
    std::int16_t zsonderkennerKopf[5];
    std::int16_t zcmultiKopf2[5];
    std::uint8_t stdlastcontestband_ukwmodesperren;
    std::uint8_t stdlastcontestmode_ukwdoksperren;
    std::uint8_t stdBandauto_ukwmultityp;
    hpstring5 stdPLZ_ukwmodevorgabe;
    ByteBool stdeigenbau_ukwrstsnichtsperren;
    std::uint8_t KopfSpalten_[40];  // reserved, kept unchanged
    std::uint16_t wagKopf1_6_1;
    std::uint16_t wagKopf1_6_2;
    std::int32_t wagKopf2_6;
    std::int16_t zcmultiKopf1_6;
    std::int16_t zsonderkennerKopf_6;
    std::int16_t zcmultiKopf2_6;
    std::uint16_t wagKopf1_7_1;
    std::uint16_t wagKopf1_7_2;
    std::int32_t wagKopf2_7;
    std::int16_t zcmultiKopf1_7;
    std::int16_t zsonderkennerKopf_7;
    std::int16_t zcmultiKopf2_7;
    ByteBool NutzeZus;              // per-band counters live in the supplement
    hpstring3 LDK;
    std::uint8_t DatumZeitFest;
    ByteBool MitPrefixMenue;
    std::uint8_t FreqAnzeigen;
    std::uint8_t doppelqso;
    std::uint8_t QSOStruktur;       // 0: fixed QSO records; other: variable records
};

// The header supplement (one row of "XVKZ", with the header's number). The
// per-band arrays are indexed 1..100 by band; band n is element [n - 1].
struct TContestKopfZus {
    std::int32_t Dele;
    std::int32_t Nummer;
    std::int32_t datzusQSO[100];
    std::int32_t datzusMulti[100];
    std::int32_t datzusPunkte[100];
    std::int16_t datzuscmulti1[100];
    std::int16_t datzuscmulti2[100];
    std::int16_t datzuscmulti3[100];
    ByteBool stdshowRSTs;
    std::uint8_t bdummy;
    hpstring10 keyer_cq;
    ByteBool ukwmitbandnr;
    ByteBool nDLDOK_alt;
    std::uint8_t Kartemodus;
    std::uint8_t dummy[9784];
};

// One QSO as a fixed record. The exchange texts are split: sent _wrsts
// (1-9), wrstsZus (10-11), wrstsZus2 (12-13), RSTs (14-20); received _wrstr
// (1-9), wrstrZus (10-11), wrstrZus2 (12-13), RSTr (14-20), wrstrZus3 (21-24).
struct TContLog {
    std::int32_t Dele;
    std::int32_t Nummer;            // QSO number; the table's auto number
    hpstring12 CALL;
    hpstring6 LOC_;
    std::int32_t Datum;
    std::int32_t Zeit;
    hpstring6 Mode;
    hpstring7 RSTs;
    hpstring7 RSTr;
    hpstring6 cmulti2;
    std::int32_t km;
    hpstring6 Prefix;
    hpstring6 DXCC;
    hpstring25 NameQTH;             // name and QTH joined by ";"
    hpstring4 wrstrZus3;
    std::uint8_t selektiert;
    hpstring2 WAZ_USStaat;
    hpstring2 ITU;
    hpstring2 Cont;
    hpstring6 DOK1;
    char Bandcode;
    std::int32_t NrAufBand;
    std::uint16_t Pkt;
    char QSLr;
    hpstring12 Call2;               // also the third multiplier value
    hpstring6 CMulti;
    std::int32_t wagBandNrIntern_alt;
    ByteBool DXCCfest;
    char ZuBand_alt;
    std::int32_t lfdNummer;
    char District;
    char SDOK;
    ByteBool WAE;
    hpstring9 _wrsts;
    hpstring9 _wrstr;
    char qsls;
    hpstring2 DOK2;
    hpstring2 wrstrZus;
    hpstring2 wrstsZus;
    float freq;
    hpstring2 wrstrZus2;
    hpstring2 wrstsZus2;
    std::uint16_t NrAufMode;
    ByteBool istdoppelt;
};

// Room of the tagged entry block of a variable QSO.
constexpr int kContLogVarBlock = 2000;
// Bytes before the block; a variable QSO is stored with 23 + CLLaenge bytes.
constexpr int kContLogVarKopf = 23;

// One QSO as a variable record: every field is one tagged entry of clDaten
// ([length of the whole entry][tag][value bytes]), entries from position 1
// without gaps; bytes after CLLaenge are zero.
struct TContLogVar {
    std::int32_t Dele;
    hpstring14 dummy;
    std::int32_t CLLaenge;          // used bytes of clDaten, 0..2000
    std::uint8_t clDaten[kContLogVarBlock];
};

// One QSO of the old format (import table "OSMK").
struct TContLog99 {
    std::int32_t Dele;
    std::int32_t Nummer;
    hpstring12 CALL;
    hpstring6 LOC;
    std::int32_t Datum;
    std::int32_t Zeit;
    hpstring6 Mode;
    hpstring7 RSTs;                 // exchange from character 10
    hpstring7 RSTr;
    hpstring6 MyLOC;
    std::int32_t km;
    hpstring6 Prefix;
    hpstring6 DXCC;
    hpstring30 Land;
    std::uint8_t selektiert;
    hpstring2 WAZ;
    hpstring2 ITU;
    hpstring2 Cont;
    hpstring6 DOK1;
    char Bandcode;
    std::int32_t NrAufBand;
    std::uint16_t Pkt;
    char QSLr;
    hpstring12 Call2;
    hpstring6 dummy2;
    std::int32_t wagBandNrIntern;
    ByteBool DXCCfest;
    char ZuBand_alt;
    std::int32_t lfdNummer;
    char District;
    char SDOK;
    ByteBool WAE;
    hpstring9 wrsts;                // exchange characters 1-9
    hpstring9 wrstr;
    char qsls;
    hpstring2 DOK2;
    std::uint8_t dummy[18];
};

#pragma pack(pop)

static_assert(sizeof(TContestKopf) == 379);
static_assert(sizeof(TContestKopfZus) == 11608);
static_assert(sizeof(TContLog) == 216);
static_assert(sizeof(TContLogVar) == 2023);
static_assert(sizeof(TContLog99) == 215);
static_assert(std::is_trivial_v<TContestKopf> && std::is_trivial_v<TContestKopfZus> && std::is_trivial_v<TContLog>
              && std::is_trivial_v<TContLogVar> && std::is_trivial_v<TContLog99>);

// Offsets that later fields depend on.
static_assert(offsetof(TContestKopf, Name) == 24 && offsetof(TContestKopf, TRX) == 73
              && offsetof(TContestKopf, HoeheGrund) == 146 && offsetof(TContestKopf, Call) == 166
              && offsetof(TContestKopf, _InArbeit) == 190 && offsetof(TContestKopf, wagKopf1) == 196
              && offsetof(TContestKopf, wagKopf2) == 226 && offsetof(TContestKopf, notiztop) == 253
              && offsetof(TContestKopf, zcmultiKopf1) == 261 && offsetof(TContestKopf, stdPLZ_ukwmodevorgabe) == 294
              && offsetof(TContestKopf, KopfSpalten_) == 301 && offsetof(TContestKopf, wagKopf1_6_1) == 341
              && offsetof(TContestKopf, wagKopf2_7) == 359 && offsetof(TContestKopf, NutzeZus) == 369
              && offsetof(TContestKopf, LDK) == 370 && offsetof(TContestKopf, QSOStruktur) == 378);
static_assert(offsetof(TContestKopfZus, datzusMulti) == 408 && offsetof(TContestKopfZus, datzuscmulti1) == 1208
              && offsetof(TContestKopfZus, stdshowRSTs) == 1808 && offsetof(TContestKopfZus, keyer_cq) == 1810
              && offsetof(TContestKopfZus, Kartemodus) == 1823 && offsetof(TContestKopfZus, dummy) == 1824);
static_assert(offsetof(TContLog, LOC_) == 21 && offsetof(TContLog, Datum) == 28 && offsetof(TContLog, RSTs) == 43
              && offsetof(TContLog, km) == 66 && offsetof(TContLog, NameQTH) == 84
              && offsetof(TContLog, selektiert) == 115 && offsetof(TContLog, DOK1) == 125
              && offsetof(TContLog, Bandcode) == 132 && offsetof(TContLog, Call2) == 140
              && offsetof(TContLog, wagBandNrIntern_alt) == 160 && offsetof(TContLog, lfdNummer) == 166
              && offsetof(TContLog, _wrsts) == 173 && offsetof(TContLog, qsls) == 193
              && offsetof(TContLog, freq) == 203 && offsetof(TContLog, NrAufMode) == 213
              && offsetof(TContLog, istdoppelt) == 215);
static_assert(offsetof(TContLogVar, CLLaenge) == 19 && offsetof(TContLogVar, clDaten) == kContLogVarKopf);
static_assert(offsetof(TContLog99, Land) == 84 && offsetof(TContLog99, selektiert) == 115
              && offsetof(TContLog99, wagBandNrIntern) == 160 && offsetof(TContLog99, wrsts) == 173
              && offsetof(TContLog99, DOK2) == 194 && offsetof(TContLog99, dummy) == 197);

} // namespace melvok
