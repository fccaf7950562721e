/*
 * Defines the in-memory images of four stored record kinds, together with the kind numbers, kind
 * sets and group tests that tell table objects apart. The records nest: the logbook definition
 * sits inside project, evaluation and label, while the entry defaults, with their QSO record, sit
 * inside the project. Project, label and note end in a block of fixed capacity, and a length field
 * in the fixed part says how much of it counts. The length field must therefore be filled before
 * one of the length functions at the end is called, and their result must be checked before the
 * block is touched.
 */
#pragma once
// The stored project records: logbook projects, award evaluations, label
// layouts and their notes, with the records nested in them. Every record is
// stored byte for byte (SQLite blob, legacy ISAM file), so each struct is
// packed and its size and the offsets that code reads are checked at
// compile time. Every byte belongs to a named field; reserved bytes are
// fields named dummy or reserviert. projectfelder.h lists the fields of
// each record with offset, size and kind.

#include "core/text/hpstring.h"

#include <cstddef>
#include <cstdint>

namespace melvok {

// Record kind of a project table object.
enum enumProject : std::uint8_t {
    // These numbers do double duty: they are bit positions in enumsetProject, and the group tests
    // below compare ranges of them. A new kind takes the next free number, 12, and raises
    // kProjectKindAnzahl. Inserting one in the middle would shift the later bits and break the
    // ranges 3 to 7 and 8 to 10.
    eProjectProject = 0, eProjectProjectXv2 = 1, eProjectAuswertung = 2, eProjectLabel = 3,
    eProjectLabelVorlage = 4, eProjectLabelVorlage2 = 5, eProjectLabelBsp = 6, eProjectLabelTemp = 7,
    eProjectLabelNotiz = 8, eProjectVorlageNotiz = 9, eProjectAuswertungNotiz = 10, eProjectProjectTemp = 11
};
// One more than the highest kind, 11, so a loop from 0 up to but not including it visits each kind
// once. It must not exceed 16 while enumsetProject is a 16-bit type.
constexpr int kProjectKindAnzahl = 12;

// A set of record kinds: the kind with value n is bit n.
using enumsetProject = std::uint16_t;
// eProjectLabel is 3, so 1 << 3 gives the set 8. Sets are joined with |: eProjectProject and
// eProjectProjectTemp give 1 | 2048 = 2049. A kind numbered 16 would lose its bit in the cast and
// silently yield the empty set 0.
constexpr enumsetProject projectSet(enumProject e) { return enumsetProject(1u << unsigned(e)); }
// Moves the bit of e down to position 0 and masks off the rest. With s = 2049, kind 11 leaves 1
// and is contained; kind 1 leaves 1024, whose lowest bit is 0, and is not.
constexpr bool inProjectSet(enumsetProject s, enumProject e) { return (s >> unsigned(e)) & 1u; }

// Kind groups.
constexpr bool istProjectArt(int t) { return t == eProjectProject || t == eProjectProjectXv2 || t == eProjectProjectTemp; }
// Differs from istProjectArt by rejecting eProjectProjectXv2 (1). The group tests take an int, so
// a raw number can be tested before it is cast to enumProject; a number outside 0 to 11 fails all
// four. eProjectAuswertung (2) belongs to none of the groups and has to be compared directly.
constexpr bool istProjectArt0_11(int t) { return t == eProjectProject || t == eProjectProjectTemp; }
// Relies on the label kinds being numbered 3 to 7 without a gap. The label note, 8, is just
// outside, since it has the layout of TRecLabelNotiz and not of TRecLabel.
constexpr bool istLabelArt(int t) { return t >= eProjectLabel && t <= eProjectLabelTemp; }
// Covers 8 to 10. The upper bound matters because the next number, 11, is a project kind again.
constexpr bool istNotizArt(int t) { return t >= eProjectLabelNotiz && t <= eProjectAuswertungNotiz; }

// The values follow from the position, here 0 to 2. Where such a value is kept in a record byte,
// reordering the names would change the meaning of existing data, so new names go at the end.
enum enumLELayoutMode : std::uint8_t { eLELayoutStd, eLELayoutPapier, eLELayoutXPress };
enum enumLEFenster : std::uint8_t {
    efNone, efEingabe, efLog, efRunde, efWeitere, efCluster, efStat, efSat, efKarte, efQuickCheck,
    efSchnelleingabe, efWebBrowserHaupt1, efWebBrowserHaupt2
};
// The values 0 to 3 also work as two bits: eWebdbAutoEingabe is 1, eWebdbAutoImport is 2, and
// eWebdbAutoEingabeImport is 1 | 2 = 3. Reordering the names would break that.
enum enumWebdbauto : std::uint8_t { eWebdbAutoNicht, eWebdbAutoEingabe, eWebdbAutoImport, eWebdbAutoEingabeImport };
// Zero is a real service here: eExternWebDBEQSL is 0 while eExternWebDBNone is 9. A variable that
// should mean "none" must be set explicitly, as zeroing it selects eQSL. The value after
// eExternWebDBNone, 10, is valid too, so a test for "less than none" does not cover the whole
// list.
enum enumExternWebdb : std::uint8_t {
    eExternWebDBEQSL, eExternWebDBLotW, eExternWebDBOnlineLog, eExternWebDBClubLog, eExternWebDBQRZ,
    eExternWebDBDCL, eExternWebDB4, eExternWebDB5, eExternWebDBBildertausch, eExternWebDBNone,
    eExternWebDBPrefixCty
};
enum enumLEFelderLayout : std::uint8_t {
    eLEFelderLayoutMax = 0, eLEFelderLayoutEasy = 1, eLEFelderLayoutKlein = 2, eLEFelderLayoutTabs = 3
};

// Options of the field-name operations (bit values).
enum enumProjectFeldOptions : std::uint8_t {
    // Unlike enumProject these values are the bits themselves, so they are combined directly:
    // eProjectFeldADIF | eProjectFeldMitNr is 2 | 32 = 34. All eight bits of the set type are
    // taken; a ninth option needs a wider enumsetProjectFeldOptions and a wider underlying type of
    // this enum.
    eProjectFeldKlein = 1, eProjectFeldADIF = 2, eProjectFeldSpalten = 4, eProjectFeldMitPunkt = 8,
    eProjectFeldMitGruppen = 16, eProjectFeldMitNr = 32, eProjectFeldAuchUnsichtbare = 64, eProjectFeldSQL = 128
};
using enumsetProjectFeldOptions = std::uint8_t;

// The role of a table within a project (log, QSO work table, views ...).
enum enumLbWas : std::uint8_t {
    // Counted from 0 by position, which makes eLbUndo 18. The run eLbFiVorauswahl to eLbFiGesperrt
    // is 12 to 16, in the same order in which TAuswertung lays out its five groups of column
    // arrays.
    eLbLog, eLbQSO, eLbQSO2, eLbExpLog, eLbExpQSO, eLbExpQSO2, eLbLog2, eLbLogLCS, eLbQsoEing, eLbLabelLog,
    eLbLabelQSO, eLbFiGesamt, eLbFiVorauswahl, eLbFiAuswahl, eLbFiEingereicht, eLbFiBestaetigt, eLbFiGesperrt,
    eLbDXAW, eLbUndo
};

// Number of field slots in a logbook definition. It sizes TDBBlock and the two array types below,
// but the arrays inside the records spell out 52 themselves, so changing the constant alone would
// leave them behind and fail the size checks.
constexpr int kMaxDBBlock = 52;
using TarrByteMaxDBBlock = std::uint8_t[kMaxDBBlock];
using TarrSmallIntMaxDBBlock = std::int16_t[kMaxDBBlock];

#pragma pack(push, 1)

// The legacy fixed QSO record; a project keeps one as the defaults of a new QSO.
struct TLogBuchA2000 {
    std::int32_t dele;
    // A hpstringN takes N + 1 bytes in these records, so this field occupies 15 bytes, at offsets
    // 4 to 18. Changing N moves the fields behind it; a longer text therefore needs a new field
    // elsewhere and not a larger N here.
    hpstring14 amCall;
    hpstring6 lcZus;
    hpstring6 amLOC;
    hpstring6 amLocPref;
    std::int32_t amDatum;
    std::int32_t amUTCf;
    std::int32_t amUTCt;
    // Six raw bytes, for which C++ has no arithmetic type of that size. The value needs an
    // explicit conversion; copying the bytes into a double would fill only six of its eight.
    std::uint8_t amFreq1_r48[6];
    std::uint8_t amFreq2_r48[6];
    hpstring6 amIOTANr;
    hpstring6 amMode;
    hpstring10 amRSTs;
    hpstring10 amRSTr;
    hpstring20 amName;
    hpstring20 amQTH;
    hpstring25 amRemarks_alt;
    char amQSL_w;
    char amQSL_r;
    hpstring10 amSpecial_alt;
    hpstring6 amEigLoc;
    hpstring7 _amRSTWKD;
    hpstring6 amDXCC;
    hpstring2 amWAZ;
    hpstring2 amITU;
    hpstring2 amContinent;
    hpstring10 amMyPwr_alt;
    hpstring15 amMyAnt_alt;
    hpstring15 amMyTRX_alt;
    hpstring2 amState;
    hpstring6 amCountyKZ;
    hpstring6 amWAE;
    std::uint8_t selektiert;
    hpstring6 amSat;
    char amFestDXCC;
    hpstring8 amDOK8;
    std::uint8_t ncrack;
    char ccrack;
    std::uint8_t dummy;
};
// The size check catches a field that was added, dropped or resized. It does not notice two
// neighbours of equal size being swapped, such as amRSTs and amRSTr, so the order of the fields
// has to be kept by hand.
static_assert(sizeof(TLogBuchA2000) == 293);
// The 168 adds up from the fields before it: 4 + 15 + 7 + 7 + 7 = 40, three integers make 52, the
// two six-byte values 64, then the texts add 7 + 7 + 11 + 11 + 21 + 21 + 26 = 104.
static_assert(offsetof(TLogBuchA2000, amQSL_w) == 168 && offsetof(TLogBuchA2000, amEigLoc) == 181);
static_assert(offsetof(TLogBuchA2000, amDOK8) == 281);

// One field definition of a logbook file.
struct DBFeld {
    hpstring11 s;
    char typ;
    std::uint8_t dummy[4];
    std::uint8_t anz;
    std::uint8_t NKomma;
    hpstring8 Format;
    std::uint8_t dummy2[5];
};
// The sum is 12 + 1 + 4 + 1 + 1 + 9 + 5 = 33. A TDBBlock of 52 entries is thus 1716 bytes, which
// takes TLLogbuch from offset 268 to DateiTyp at 1984.
static_assert(sizeof(DBFeld) == 33);
using TDBBlock = DBFeld[kMaxDBBlock];
using TarrByte20 = std::uint8_t[20];

// One project field descriptor.
struct TLBFeld {
    std::uint8_t benutzt;
    std::uint8_t keylen;
    std::uint8_t keylenempfohlen;
    hpstring15 FeldName;
    hpstring25 Bemerkung;
    std::int32_t Optionen;
    hpstring12 Datei;
    // One byte, so column numbers end at 255. Because 0 marks an undefined slot, code walking a
    // descriptor table has to test this field before it uses the rest of the entry.
    std::uint8_t Wert; // global column number; 0 = slot not defined
    std::uint8_t Fest;
    std::uint8_t FeldLaenge;
    std::uint8_t stat;
    std::uint8_t intern;
    // Fills the descriptor up to 120 bytes. A new field has to be cut from here, with the array
    // shortened by the same number of bytes, because the descriptor is repeated 50 and 10 times
    // inside the project and evaluation records.
    std::uint8_t dummy[53];
};
// Wert lands at 3 + 16 + 26 + 4 + 13 = 62: three flag bytes, two texts, the options and a third
// text.
static_assert(sizeof(TLBFeld) == 120 && offsetof(TLBFeld, Wert) == 62);

using TLBFelderXV3_50 = TLBFeld[50];
using TLBFelderXV3_10 = TLBFeld[10];
// Wraps the table in a struct so that it can be assigned as a whole and indexed from 1. The plain
// arrays TLBFelderXV3_50 and TLBFelderXV3_10, and the LBFelder fields of the records, still count
// from 0: index 1 is the first entry here but the second one there.
struct TLBFelderXV3_100 {
    TLBFeld f[100];
    // Entry i counted from 1.
    TLBFeld& operator[](int i) { return f[i - 1]; }
    // Read-only twin of the operator above. Valid indexes are 1 to 100 and there is no check: 0
    // would address f[-1], in front of the table, and 101 would address f[100], behind it.
    const TLBFeld& operator[](int i) const { return f[i - 1]; }
};
static_assert(sizeof(TLBFelderXV3_100) == 12000);

// The logbook definition.
struct TLLogbuch {
    hpstring255 ImportDatei;
    std::uint8_t dummy1[10];
    // Sits at offset 266, after the 256-byte file name and ten reserved bytes. Being 16 bits wide
    // and unsigned, it holds at most 65535.
    std::uint16_t Satzlaenge;
    TDBBlock DBBlock;
    std::uint8_t DateiTyp;
    std::uint8_t _LBSchluessel[52];
    std::uint8_t _QSOSchluessel[52];
    std::int32_t QSOIndexe;
    std::int32_t LBIndexe;
    char Trennz;
    std::uint8_t TrennzZusammen;
    std::int32_t ErsteZeile;
    char TextZeichen;
    hpstring20 Logbuchprogramm;
    std::int32_t QSOAnzahl;
    std::int32_t LogbuchAnzahl;
    std::int16_t LBSpalten_[52];
    std::int16_t QSOLCKSpalten[52];
    std::uint8_t LBAktSchluessel;
    std::uint8_t QSOAktSchluessel;
    std::uint8_t maximized;
    std::int16_t MHeight_alt, MWidth_alt, MTop_alt, MLeft_alt;
    std::uint8_t waagerecht;
    std::int16_t LinksWidth, RechtsWidth;
    // These four are 32 bits wide, as are the seven from QSLrNr on, while CQNr and the other
    // single column numbers further down take one byte. Code that reaches them by offset needs the
    // width as well: reading four bytes at CQNr (2562) would pull in its three neighbours.
    std::int32_t RufZNr, ModeNr, FreqNr, BandNr;
    std::uint8_t IstNichtLogbuch;
    std::uint8_t LBSpaltenIndexe[52];
    std::uint8_t QSOLCKSpaltenIndexe[52];
    std::uint8_t Suchindex, suchesortchecked, suchebeginnchecked, suchewer;
    std::int32_t QSLrNr, DXCCNr, DOKNr, IOTANr, LocatorNr, DatumNr, UTCNr;
    std::uint8_t ExportSpaltenIndexe[52];
    std::uint8_t CQNr, KontinentNr, StateNr, CountyNr, WAENr, QSLsNr;
    std::uint8_t QEAktSchluessel;
    std::uint8_t QESchluessel[52];
    std::int32_t QEIndexe;
    std::uint8_t QESpaltenIndexe[52];
    std::int16_t QESpalten_[52];
    std::uint8_t _AM32LBNr, ITUNr, NameNr, QTHNr;
    std::uint8_t LCSSpaltenIndexe[52];
    std::int16_t LCSSpalten[52];
    std::uint8_t RSTsNr, RSTrNr, SATNr, QSLviaNr, UTCEndNr, Freq2Nr, Band2Nr, NrNr, RemNr, RSTWKDNr, WKDNr,
        EigLocNr, MyTRXNr, MyAntNr, MyPWrNr, SpecialNr;
    // The numbered columns are not contiguous. L1Nr to L6Nr lie at 2957 to 2962, but L7Nr follows
    // only at 2999, behind the M fields and others. Counting on from L1Nr by six would hit LDKNr
    // at 2963, so 7 to 10 need their own case.
    std::uint8_t L1Nr, L2Nr, L3Nr, L4Nr, L5Nr, L6Nr;
    std::uint8_t LDKNr;
    std::uint8_t M1Nr, M2Nr, M3Nr, M4Nr, M5Nr, M6Nr;
    std::uint8_t AGCWNr, DIGNr, MFNr, ExCallNr, CallRemNr;
    TarrByte20 ExportSpaltenIndexe2;
    std::uint8_t LogNotizNr, CallNotizNr, cprefixnr, csuffixnr;
    std::uint8_t L7Nr, L8Nr, L9Nr, L10Nr;
    // The same gap as with the L fields: M6Nr is at 2969 and M7Nr at 3003.
    std::uint8_t M7Nr, M8Nr, M9Nr, M10Nr;
    std::uint8_t SubModeNr;
    std::uint8_t dummy[65];
};
// The size matters beyond this struct, since the definition is embedded in three records: 29 +
// 3073 = 3102 is where LBlockGroesse of a project starts, 505 + 3073 = 3578 is the descriptor
// table of an evaluation, and 102 + 3073 = 3175 is LBlockGroesse of a label.
static_assert(sizeof(TLLogbuch) == 3073);
static_assert(offsetof(TLLogbuch, DateiTyp) == 1984 && offsetof(TLLogbuch, Logbuchprogramm) == 2104);
static_assert(offsetof(TLLogbuch, RufZNr) == 2357 && offsetof(TLLogbuch, LBSpaltenIndexe) == 2374);
static_assert(offsetof(TLLogbuch, QSLrNr) == 2482 && offsetof(TLLogbuch, ExportSpaltenIndexe) == 2510);
static_assert(offsetof(TLLogbuch, CQNr) == 2562 && offsetof(TLLogbuch, QESpaltenIndexe) == 2625);
static_assert(offsetof(TLLogbuch, ITUNr) == 2782 && offsetof(TLLogbuch, LCSSpaltenIndexe) == 2785);
static_assert(offsetof(TLLogbuch, RSTsNr) == 2941 && offsetof(TLLogbuch, L1Nr) == 2957);
static_assert(offsetof(TLLogbuch, ExportSpaltenIndexe2) == 2975 && offsetof(TLLogbuch, SubModeNr) == 3007);

// The entry defaults of a project. The six tab-order and field-exchange
// arrays of the three entry layouts share one run of 160 bytes whose split
// the stored format does not give; it is kept as one block.
struct TLogVorgabe {
    // Embedded by value at offset 0, so the entry defaults start with 293 bytes of QSO record and
    // their own fields follow from there.
    TLogBuchA2000 L_;
    std::uint8_t NutzeCallBook;
    std::uint8_t SSucheDOK;
    std::uint8_t SSucheIOTA;
    std::uint8_t DatumAuto;
    std::uint8_t UTCfAuto;
    std::uint8_t UTCtOffset;
    hpstring30 Name;
    std::uint8_t NotizCheck;
    std::uint8_t ZEingabe;
    std::uint8_t ZEingabeStart;
    std::uint8_t vDatum;
    std::uint8_t vUTC;
    std::uint8_t vEnd;
    std::uint8_t vRSTs;
    std::uint8_t vName;
    std::uint8_t vQTH;
    std::uint8_t vLoc;
    std::uint8_t vQRG1;
    std::uint8_t vQRG2;
    std::uint8_t vMode;
    std::uint8_t vSAT;
    std::uint8_t vDOK;
    std::uint8_t vDIG;
    std::uint8_t vAGCW;
    std::uint8_t vMFNo;
    std::uint8_t vExCall;
    std::uint8_t vIOTA;
    std::uint8_t vQSLvia;
    std::uint8_t vEigPWR;
    std::uint8_t vSpecial;
    std::uint8_t vQSLr;
    std::uint8_t vQSLs;
    std::uint8_t vRemarks;
    std::uint8_t _CtrlCodes;
    std::uint8_t dummy1;
    std::uint8_t _SAT;
    std::uint8_t srsts;
    std::uint8_t sqrg1;
    std::uint8_t sqrg2;
    std::uint8_t smode;
    std::uint8_t ssat;
    std::uint8_t srem;
    std::uint8_t sspec;
    std::uint8_t sqsls;
    std::uint8_t seigloc;
    std::uint8_t seigant;
    std::uint8_t seigtrx;
    std::uint8_t seigpwr;
    std::uint8_t vStn;
    std::uint8_t vCBem;
    std::uint8_t vPwr;
    hpstring1 Stationalt;
    std::uint8_t vState;
    std::uint8_t vCounty;
    std::uint8_t CheckDOK;
    std::uint8_t LocInLog;
    std::uint8_t sDatum;
    std::uint8_t AutoCBook_alt;
    std::uint8_t slEnde;
    std::uint8_t slNotiz;
    std::uint8_t slKarte;
    std::uint8_t slSat;
    std::uint8_t slLOc;
    std::uint8_t slDatum;
    std::uint8_t slStation;
    std::uint8_t slCBook;
    std::uint8_t slSpeich;
    std::uint8_t slDXCCStat;
    std::uint8_t slQSLManag;
    std::uint8_t slLDruck;
    std::uint8_t slDOKStat;
    std::uint8_t slDXCCCQ;
    std::uint8_t slClear;
    std::uint8_t AutoCBookAdresse_alt;
    std::uint8_t slCallList;
    std::uint8_t DLDOK;
    std::uint8_t slDXCluster;
    std::uint8_t slRundenSWLF10;
    std::uint8_t slrunden;
    std::uint8_t srstr;
    std::uint8_t notizart;
    hpstring50 fontTextName;
    std::int32_t fonttextsize;
    std::int32_t fonttextcolor;
    std::uint8_t fonttextstyle;
    hpstring50 fontEingName;
    std::int32_t fontEingsize;
    std::int32_t fontEingcolor;
    std::uint8_t fontEingstyle;
    hpstring50 fontSchName;
    std::int32_t fontSchsize;
    std::int32_t fontSchcolor;
    std::uint8_t fontSchstyle;
    hpstring30 satname;
    std::uint8_t nZusatzfenster_;
    std::uint8_t RectGlobusAz;
    std::uint8_t swlmode;
    std::uint8_t swleinfach;
    std::int32_t LogEingColor;
    std::uint8_t nabfrageLoc;
    std::uint8_t cautoselect;
    std::uint8_t sutc;
    hpstring2 Stations_1;
    std::uint8_t LETab;
    std::uint8_t vLDK;
    std::uint8_t vL1;
    std::uint8_t vL2;
    std::uint8_t vL3;
    std::uint8_t vL4;
    std::uint8_t vL5;
    std::uint8_t vL6;
    std::uint8_t sL1;
    std::uint8_t sL2;
    std::uint8_t sL3;
    std::uint8_t sL4;
    std::uint8_t sL5;
    std::uint8_t sL6;
    // These five texts have counterparts of the same name stem in the embedded QSO record, where
    // they are far shorter: the remarks hold 25 characters there and 100 here. Copying from here
    // into the record can therefore cut the text.
    hpstring60 amSpecial_;
    hpstring60 amMyTRX_;
    hpstring60 amMyAnt_;
    hpstring60 amMyPwr_;
    hpstring100 amRemarks_;
    std::uint8_t LogEditorLayout_b;
    std::int32_t LogListeColor1;
    std::uint8_t autoqsl;
    std::uint8_t vRSTr;
    std::uint8_t enterspeichern;
    std::uint8_t automode;
    std::uint8_t plauspruefung;
    std::uint8_t autossb;
    std::uint8_t stattab_;
    std::uint8_t letabstat;
    std::uint8_t filterpruefung;
    std::uint8_t mode59;
    // Any access to this run by layout would have to bring its own split; the struct guarantees
    // nothing but the total of 160 bytes and the position of the fields behind it.
    std::uint8_t tabarray_feldtausch[160];
    std::uint8_t _dummy[24];
    std::uint8_t GridMuster;
    hpstring50 fontcnameName;
    std::int32_t fontcnamesize;
    std::int32_t fontcnamecolor;
    std::uint8_t fontcnamestyle;
    std::uint8_t LocInLogDL;
    std::uint8_t nCardweb_;
    std::uint8_t UTCfAutoSpeichern;
    std::uint8_t _ohnelethread;
    std::uint8_t fensteraufteilungmin_;
    std::uint8_t ohneauffuellen;
    hpstring10 amL1;
    hpstring10 amL2;
    hpstring10 amL3;
    hpstring10 amL4;
    hpstring10 amL5;
    hpstring10 amL6;
    std::uint8_t vm1;
    std::uint8_t vm2;
    std::uint8_t vm3;
    std::uint8_t vm4;
    std::uint8_t vm5;
    std::uint8_t vm6;
    std::uint8_t mitlfdnr;
    hpstring14 amM1;
    hpstring14 amM2;
    hpstring14 amExCall;
    std::uint8_t enableusstate;
    std::uint8_t dxcclandname;
    std::uint8_t Reiter;
    std::uint8_t btnausblendenalt;
    std::uint8_t btneinblendenalt;
    std::uint8_t nOptionenLeistesenkrecht;
    std::uint8_t OptionenleisteZeigen;
    std::uint8_t nOptionenleiste[15];
    std::uint8_t OptionenleisteGruen;
    std::uint8_t schalterklein;
    hpstring10 amL7;
    hpstring10 amL8;
    hpstring10 amL9;
    hpstring10 amL10;
    std::uint8_t sL7;
    std::uint8_t sL8;
    std::uint8_t sL9;
    std::uint8_t sL10;
    std::uint8_t vL7;
    std::uint8_t vL8;
    std::uint8_t vL9;
    std::uint8_t vL10;
    std::uint8_t vM7;
    std::uint8_t vM8;
    std::uint8_t vM9;
    std::uint8_t vM10;
    std::uint8_t DatumDESC;
    std::uint8_t schalterdnlog;
    std::uint8_t calleingabe_sortdxcc;
    hpstring10 amrstszusatz;
    std::uint8_t RSTFeld2;
    std::uint8_t RSTFeld3;
    std::uint8_t RSTFeld4;
    std::uint8_t NurRST;
    std::uint8_t btnanimiert;
    std::uint8_t btnnausblenden;
    std::uint8_t btneinblenden;
    std::uint8_t ReduziertAnzeigen;
    std::uint8_t keyer_schema;
    hpstring5 keyer_cq;
    std::int32_t letztelfdnr;
    std::uint8_t nqslinfoanzeigen;
    std::uint8_t nautossbFT4;
    // One byte for each of the 52 field slots, at offsets 1488 to 1539. The position is checked
    // below along with the total size.
    std::uint8_t qsofelderfavoriten[52];
    std::uint8_t qsofelderfavoritenTexthint;
    std::uint8_t UTCfAutoCall;
    std::uint8_t EingabebereichColorWeiss;
    std::uint8_t OptionenleisteInfobereichRechts;
    std::uint8_t nQsofelderfavoritenInfounten_nichtgenutzt;
    std::int32_t LogListeColor2;
    hpstring10 Stations_2;
    std::uint8_t dummy[25];
};
static_assert(sizeof(TLogVorgabe) == 1585 && offsetof(TLogVorgabe, swlmode) == 618);
static_assert(offsetof(TLogVorgabe, qsofelderfavoriten) == 1488);

// Equals the offset of LBB in TRecProject, which is checked after the struct. Adding the block
// gives 14699 + 40000 = 54699, the full size of the record.
constexpr int kProjectFest = 14699;     // fixed part of a project record
constexpr int kProjectBlock = 40000;    // its variable block
// Whole size of an evaluation. There is no fixed and variable part here, so no block constant and
// no length function goes with it.
constexpr int kAuswertungSize = 20098;
// Label and note follow the scheme of the project with their own numbers: 3317 + 60000 = 63317 and
// 1016 + 60000 = 61016. Both have a block half as large again as that of a project, so the limits
// must not be mixed up.
constexpr int kLabelFest = 3317;
constexpr int kLabelBlock = 60000;
constexpr int kNotizFest = 1016;
constexpr int kNotizBlock = 60000;
using TProjectBlock = char[kProjectBlock];
using TLabelBlock = char[kLabelBlock];

// At 54699 bytes the record is large for a local variable, above all on a thread with a small
// stack. The first two fields, four bytes each, are laid out alike in all four stored records, so
// offsets 0 and 4 can be read before the kind is known.
struct TRecProject {
    std::int32_t dele;
    std::int32_t autore;
    hpstring20 Name;
    TLLogbuch LL;
    // Number of bytes in use in LBB, not the size of the record. projectSpeicherLaenge accepts 0
    // to kProjectBlock; whoever changes the content of the block has to update this field, or the
    // tail is lost or stale bytes are included.
    std::int32_t LBlockGroesse;
    std::int32_t DSAnzahl;
    std::int32_t _lfdNummer;
    std::uint8_t Exportart;
    // One byte per band, mode or award. The bytes with the prefixes stabn, stabcln and statalle
    // form parallel families in separate places, so a new band needs a byte in each of them. The
    // order within the first run must stay, as the layout is stored.
    std::uint8_t stabn3c;
    std::uint8_t stabn6c;
    std::uint8_t stabn9c;
    std::uint8_t stabn13c;
    std::uint8_t stabn23c;
    std::uint8_t stabn70c_;
    std::uint8_t stabn2m;
    std::uint8_t stabn6m;
    std::uint8_t stabn10m;
    std::uint8_t stabn12m;
    std::uint8_t stabn15m;
    std::uint8_t stabn17m;
    std::uint8_t stabn20m;
    std::uint8_t stabn30m;
    std::uint8_t stabn40m;
    std::uint8_t stabn80m;
    std::uint8_t stabn160m;
    std::uint8_t stabn2189m;
    std::uint8_t stabncw;
    std::uint8_t stabnssb;
    std::uint8_t stabnam;
    std::uint8_t stabnfm;
    std::uint8_t stabnrtty;
    std::uint8_t stabnamtor;
    std::uint8_t stabnpactor;
    std::uint8_t stabnfax;
    std::uint8_t stabnatv;
    std::uint8_t stabnsstv;
    std::uint8_t stabnsonstige;
    std::uint8_t stabnpsk;
    std::uint8_t stabnpacket;
    std::int32_t stabposx;
    std::int32_t stabposy;
    std::int32_t stab2posx;
    std::int32_t stab2posy;
    std::uint8_t stab2page;
    std::int32_t stab3posx;
    std::int32_t stab3posy;
    std::int32_t prefposx;
    std::int32_t prefPosy;
    std::uint8_t dummy1[58];
    TLogVorgabe LogVorgabe;
    std::uint8_t stabndxcc;
    std::uint8_t stabnwae;
    std::uint8_t stabnDOK;
    std::uint8_t stabniota;
    std::uint8_t stabncq;
    std::uint8_t stabnstate;
    std::uint8_t stabnloc;
    std::uint8_t DXCCSetupBand1;
    std::uint8_t DXCCSetupBand2;
    std::uint8_t DXCCSetupMode;
    std::uint8_t DXCCSetupDip1;
    std::uint8_t DXCCSetupDip2;
    std::uint8_t DXCCSetupSonst;
    std::uint8_t DXCCSetupDruck;
    std::uint8_t LEAnzeigeUnten1Std;
    std::uint8_t Logcheckart;
    std::uint8_t LEbtnKlein;
    std::uint8_t stabcln3c;
    std::uint8_t stabcln6c;
    std::uint8_t stabcln9c;
    std::uint8_t stabcln13c;
    std::uint8_t stabcln23c;
    std::uint8_t stabcln70c_;
    std::uint8_t stabcln2m;
    std::uint8_t stabcln6m;
    std::uint8_t stabcln10m;
    std::uint8_t stabcln12m;
    std::uint8_t stabcln15m;
    std::uint8_t stabcln17m;
    std::uint8_t stabcln20m;
    std::uint8_t stabcln30m;
    std::uint8_t stabcln40m;
    std::uint8_t stabcln80m;
    std::uint8_t stabcln160m;
    std::uint8_t stabcln2189m;
    std::uint8_t stabclncw;
    std::uint8_t stabclnssb;
    std::uint8_t stabclnam;
    std::uint8_t stabclnfm;
    std::uint8_t stabclnrtty;
    std::uint8_t stabclnamtor;
    std::uint8_t stabclnpactor;
    std::uint8_t stabclnfax;
    std::uint8_t stabclnatv;
    std::uint8_t stabclnsstv;
    std::uint8_t stabclnsonstige;
    std::uint8_t stabclnpsk;
    std::uint8_t stabclnpacket;
    std::uint8_t stabclndxcc;
    std::uint8_t stabclnwae;
    std::uint8_t stabclnDOK;
    std::uint8_t stabclniota;
    std::uint8_t stabclncq;
    std::uint8_t stabclnstate;
    std::uint8_t stabclnloc;
    std::uint8_t abgleichnachimport;
    std::uint8_t stabnspecial;
    std::uint8_t _stab1p2c;
    std::uint8_t stabcl1p2c;
    // Fifty descriptors of 120 bytes, 6000 in all, from 4881 to 10880. The remaining ten are in
    // LBFelder_10 at 12926, with unrelated fields between them, so a loop must switch arrays after
    // index 49. That gives 60 stored entries against the 100 of TLBFelderXV3_100.
    TLBFeld LBFelder_50[50];
    std::uint8_t stabnLDK;
    std::uint8_t stabnITU;
    std::uint8_t stabnCounty;
    std::uint8_t stabnLog1;
    std::uint8_t stabnLog2;
    std::uint8_t stabnLog3;
    std::uint8_t stabnLog4;
    std::uint8_t stabnLog5;
    std::uint8_t stabnLog6;
    std::uint8_t _statalle1_2c;
    std::uint8_t statalle3c;
    std::uint8_t statalle6c;
    std::uint8_t statalle9c;
    std::uint8_t statalle13c;
    std::uint8_t statalle23c;
    std::uint8_t statalle70c_;
    std::uint8_t statalle2m;
    std::uint8_t statalle6m;
    std::uint8_t statalle10m;
    std::uint8_t statalle12m;
    std::uint8_t statalle15m;
    std::uint8_t statalle17m;
    std::uint8_t statalle20m;
    std::uint8_t statalle30m;
    std::uint8_t statalle40m;
    std::uint8_t statalle80m;
    std::uint8_t statalle160m;
    std::uint8_t statalle2189m;
    std::uint8_t statallebaender;
    std::uint8_t statallecw;
    std::uint8_t statallessb;
    std::uint8_t statalleam;
    std::uint8_t statallefm;
    std::uint8_t statallertty;
    std::uint8_t statalleamtor;
    std::uint8_t statallepactor;
    std::uint8_t statallefax;
    std::uint8_t statalleatv;
    std::uint8_t statallesstv;
    std::uint8_t statallesonstige;
    std::uint8_t statallepsk;
    std::uint8_t statallepacket;
    std::uint8_t statalleDXCC;
    std::uint8_t statallemodi;
    std::uint8_t statalleDOK;
    std::uint8_t statalleCQ;
    std::uint8_t statalleIOTA;
    std::uint8_t statalleCont;
    std::uint8_t statalleLDK;
    std::uint8_t statalleITU;
    std::uint8_t statalleSpecial;
    std::uint8_t statalleLoc;
    std::uint8_t statalleWAE;
    std::uint8_t statalleState;
    std::uint8_t statalleCounty;
    std::uint8_t statalleLog1;
    std::uint8_t statalleLog2;
    std::uint8_t statalleLog3;
    std::uint8_t statalleLog4;
    std::uint8_t statalleLog5;
    std::uint8_t statalleLog6;
    hpstring255 exportdatei;
    hpstring30 andereLOgVorgabe;
    std::uint16_t splitterleftalt;
    hpstring200 Bemerkung;
    std::uint8_t exportqsls_std;
    std::int32_t weitDatenleft;
    std::int32_t weitDatentop;
    std::uint8_t statalleeinzelmodizeigen;
    // Thirty texts of 13 bytes each, 390 bytes together. An entry holds up to 12 characters, and
    // the same limits apply to stabEinzelModi.
    hpstring12 statalleEinzelModi[30];
    std::uint8_t stabeinzelmodizeigen;
    hpstring12 stabEinzelModi[30];
    hpstring10 stabnBestaetigtZeichen;
    std::uint16_t splitterleft2alt;
    std::uint8_t LEAnzeigeUnten2Std;
    std::uint8_t LEAnzeigerechts1Std;
    std::uint16_t splitterrechts1[20];
    std::uint16_t splitterunten1[20];
    std::uint16_t splitterunten2[20];
    std::uint16_t splitteruntenv1[20];
    std::uint16_t splitteruntenv2[20];
    std::uint8_t splittervh_untenStd;
    // Packing puts this integer at the odd offset 12439. Access through the struct is handled by
    // the compiler, but a plain int pointer to it would assume an alignment the field does not
    // have. Copy such members by value, or use memcpy.
    std::int32_t exportletztvon;
    std::int32_t exportletztbis;
    hpstring10 exportqslsr;
    hpstring10 exportqslsszuY;
    std::uint8_t stab0p6c;
    std::uint8_t statalle0_6c;
    std::int32_t letop;
    std::int32_t leleft;
    std::uint8_t exportqslcomment;
    std::uint8_t exportqslcomment2;
    std::uint8_t exportfskrtty;
    std::int32_t _leletztelfdnr;
    hpstring20 eqslnickname_;
    hpstring20 eqslpasswort_;
    hpstring20 eqslcall_;
    std::uint8_t eqslnurneu;
    std::int32_t eqslletztdatum_;
    char _eqslnicht_;
    char _exportqslnicht;
    hpstring4 seqslnicht_;
    hpstring4 sexportqslnicht;
    std::uint8_t exportqslcomment3;
    hpstring10 DXCCSetupQSLr;
    hpstring10 eqslordner;
    hpstring20 lotwusername_;
    hpstring20 lotwpasswort_;
    hpstring20 lotwcall;
    std::int32_t lotwletztdatum_;
    hpstring4 slotwnicht_;
    std::uint8_t lotwwebbrow;
    hpstring10 lotwqsosince_;
    hpstring20 lotwtqsllocation;
    hpstring20 statversion;
    std::uint8_t LEAnzeigeUnten3Std;
    std::uint8_t LEAnzeigeRechts2Std;
    std::uint16_t splitterrechts2[20];
    std::uint16_t splitterunten3[20];
    std::uint16_t splitteruntenv3[20];
    std::uint8_t splittervh_rechts;
    std::uint16_t splitterrechtsv1[20];
    std::uint16_t splitterrechtsv2[20];
    std::uint8_t stabLog7;
    std::uint8_t stabLog8;
    std::uint8_t stabLog9;
    std::uint8_t stabLog10;
    std::uint8_t statalleLog7;
    std::uint8_t statalleLog8;
    std::uint8_t statalleLog9;
    std::uint8_t statalleLog10;
    // Ends at 12926 + 1200 = 14126. Indexes run from 0 to 9.
    TLBFeld LBFelder_10[10];
    std::uint8_t stabncall;
    std::uint8_t stabclncall;
    std::uint8_t externautoStd;
    hpstring14 OnlineLogcall_;
    hpstring11 OnlineLogpasswort_;
    hpstring20 OnlineLogname;
    std::uint8_t OnlineLogautoBeiEingabeImport;
    std::int32_t OnlineLogletztdatum_;
    hpstring4 sOnlineLognicht_;
    std::uint8_t OnlineLogbearbeiten;
    std::uint8_t nOnlineLognurletzte;
    std::int32_t lewidth;
    hpstring30 qsllabelpapier;
    hpstring30 qsllabelemail;
    std::uint8_t qsllabeltypEMailPapier;
    // Bands missing from the runs further up are scattered over the rest of the record, and the
    // order of the three families varies: here statalle comes first, at 60m it is stabn, at 33c it
    // is stabcln. Address these bytes by name and not by a distance from each other.
    std::uint8_t statalle4m;
    std::uint8_t stabn4m;
    std::uint8_t stabcln4m;
    std::uint8_t exportendzeit;
    std::uint8_t externclusternichtschliessenStd;
    std::uint8_t eqslautoBeiEingabeImport;
    std::uint8_t LEEingabeuntenStd;
    char cexportnormalsent;
    std::uint8_t externautoOnline;
    std::uint8_t externautoPapier;
    std::uint8_t externautoXPress;
    std::uint8_t LEAnzeigeUnten1Online;
    std::uint8_t LEAnzeigeUnten1Papier;
    std::uint8_t LEAnzeigeUnten1XPress;
    std::uint8_t LEAnzeigeUnten2Online;
    std::uint8_t LEAnzeigeUnten2Papier;
    std::uint8_t LEAnzeigeUnten2XPress;
    std::uint8_t LEAnzeigeUnten3Online;
    std::uint8_t LEAnzeigeUnten3Papier;
    std::uint8_t LEAnzeigeUnten3XPress;
    std::uint8_t LEAnzeigeRechts1Online;
    std::uint8_t LEAnzeigeRechts1Papier;
    std::uint8_t LEAnzeigeRechts1XPress;
    std::uint8_t LEAnzeigeRechts2Online;
    std::uint8_t LEAnzeigeRechts2Papier;
    std::uint8_t LEAnzeigeRechts2XPress;
    std::uint8_t splittervh_untenOnline;
    std::uint8_t splittervh_untenPapier;
    std::uint8_t splittervh_untenXPress;
    std::uint8_t LEEingabeUntenOnline;
    std::uint8_t LEEingabeUntenPapier;
    std::uint8_t LEEingabeUntenXPress;
    std::uint8_t externclusternichtschliessenOnline;
    std::uint8_t externclusternichtschliessenPapier;
    std::uint8_t externclusternichtschliessenXPress;
    std::uint8_t aktlbmode;
    hpstring20 letzteletempremarks;
    std::uint8_t exportnach;
    hpstring30 exportnachadresse1;
    std::uint8_t eqslhintergrundbilder;
    std::uint8_t eqslhintergrundimport;
    hpstring30 exportnachadresse2;
    std::uint8_t stabn60m;
    std::uint8_t stabcln60m;
    std::uint8_t statalle60m;
    std::uint8_t stabn630m;
    std::uint8_t stabcln630m;
    std::uint8_t statalle630m;
    hpstring2 exportqslsszuN;
    std::uint8_t nLEScaleFelder;
    std::uint8_t nLEScaleListe;
    std::uint8_t nLEScaleAndere;
    std::uint8_t LEScaleSpeichern;
    std::int16_t LEScaleI;
    std::uint8_t ExportStationCallsign;
    hpstring14 ExternADIFStationCall1;
    std::uint8_t ExternADIFLogSperren;
    // This and the other webdb arrays of five are parallel: the same index belongs together across
    // them. webdbexportProgrammende and webdbexportProgrammendeWann break the pattern with 10 and
    // 30 entries and need their own bounds.
    hpstring8 webdbcall_1[5];
    char webdbexportsent[5];
    std::uint8_t webdbexportautoBeiEingabeImport[5];
    char webdbexportnicht1[5];
    std::int32_t webdbexportletztdatum[5];
    std::uint8_t webdbexportProgrammende[10];
    std::uint8_t lotwautoBeiEingabeImport;
    std::uint8_t webdbexportProgrammendeWann[30];
    hpstring14 lotwtqslpw;
    // The number in the name is the offset of the field in the record, 14546. The 21 bytes end
    // just before OnlineLognichtanzeigen at 14567.
    std::uint8_t reserviert14546[21];
    std::uint8_t OnlineLognichtanzeigen;
    std::uint8_t stabcln33c;
    std::uint8_t stabcln1p25m;
    std::uint8_t stabn33c;
    std::uint8_t stabn1p25m;
    std::uint8_t statalle33c;
    std::uint8_t statalle1p25m;
    hpstring3 ExportStationCallsignZusatz;
    std::uint8_t opfotosnurneu;
    std::uint8_t qslfotosnurneu;
    std::uint16_t splitterobenunten;
    std::uint8_t bexportqslnicht;
    std::uint8_t nexportft4varasubmode;
    hpstring14 ExternADIFStationCall2;
    hpstring14 ExternADIFStationCall3;
    hpstring2 webdbcall_2[5];
    std::uint8_t nLEFensterEngStd;
    std::uint8_t nLEFensterEngPapier;
    std::uint8_t nLEFensterEngXPress;
    hpstring2 webdbcall_3[5];
    std::uint8_t exportqslcomment4;
    hpstring3 webdbexportnicht2[5];
    std::uint8_t stab8m;
    std::uint8_t stabcl8m;
    std::uint8_t statalle8m;
    // The reserve is not the end of the fixed part: three more bytes follow at 14696 to 14698. A
    // field taken from here must shorten the array by its own size, so that those three and LBB
    // keep their places. Existing records contain whatever the reserve held when they were
    // written.
    std::uint8_t dummy[25];
    char cexporteqslsent_;
    char cexportlotwsent_;
    char cexportOnlineLogsent_;
    // Has to remain the last field, because the stored length is the fixed part plus the used
    // bytes of the block. A field behind it would fall outside that length whenever the block is
    // not full.
    TProjectBlock LBB;
};
static_assert(sizeof(TRecProject) == 54699);
static_assert(offsetof(TRecProject, LL) == 29 && offsetof(TRecProject, LBlockGroesse) == 3102);
static_assert(offsetof(TRecProject, LogVorgabe) == 3237 && offsetof(TRecProject, LBFelder_50) == 4881);
static_assert(offsetof(TRecProject, Bemerkung) == 11231 && offsetof(TRecProject, LBFelder_10) == 12926);
static_assert(offsetof(TRecProject, LBB) == kProjectFest);

// An evaluation carries its own logbook definition and its own 60 descriptors, in the same
// two-part split as a project, but at other offsets: 3578 and 10837. Code shared by both has to go
// through the members and not through project offsets.
struct TAuswertung {
    std::int32_t Dele;
    std::int32_t autore;
    hpstring100 Name;
    hpstring100 Bemerkung;
    std::int32_t RefFilterOrig;
    std::int32_t RefLBProject;
    char Mark;
    char Kennz;
    std::int32_t RefNotiz;
    char FilterEig;
    // Five views, from Vorauswahl to Gesperrt, are kept in the same order in four groups: column
    // indexes (5 × 52 = 260 bytes), counts, current keys and, further down, the 16-bit column
    // values (5 × 104 = 520 bytes). A further view would need a place in each group.
    std::uint8_t VorauswahlSpaltenIndexe[52];
    std::uint8_t AuswahlSpaltenIndexe[52];
    std::uint8_t EingereichtSpaltenIndexe[52];
    std::uint8_t BestaetigtSpaltenIndexe[52];
    std::uint8_t GesperrtSpaltenIndexe[52];
    std::int32_t VorauswahlAnzahl;
    std::int32_t AuswahlAnzahl;
    std::int32_t EingereichtAnzahl;
    std::int32_t BestaetigtAnzahl;
    std::int32_t GesperrtAnzahl;
    TLLogbuch LL;
    TLBFeld LBFelder_50[50];
    std::uint8_t VorauswahlAktSchluessel;
    std::uint8_t AuswahlAktSchluessel;
    std::uint8_t EingereichtAktSchluessel;
    std::uint8_t BestaetigtAktSchluessel;
    std::uint8_t GesperrtAktSchluessel;
    std::int16_t VorauswahlSpalten[52];
    std::int16_t AuswahlSpalten[52];
    std::int16_t EingereichtSpalten[52];
    std::int16_t BestaetigtSpalten[52];
    std::int16_t GesperrtSpalten[52];
    std::uint8_t Exportart;
    hpstring255 exportdatei;
    std::uint8_t exportqsls_std;
    std::uint8_t checkQSOLE_schnell;
    std::uint8_t ergebnis;
    hpstring100 DName;
    hpstring100 DMName;
    hpstring100 DMStrasse;
    hpstring100 DMOrt;
    std::uint8_t DLinien;
    std::uint8_t DSchriftart;
    std::uint8_t DGCR;
    std::uint8_t DBereich;
    std::int32_t DBereichVon;
    std::int32_t DBereichBis;
    std::int32_t exportletztvon;
    std::int32_t exportletztbis;
    hpstring10 exportqslsr;
    hpstring10 exportqslsszuY;
    std::uint8_t exportqslcomment;
    std::uint8_t exportqslcomment2;
    std::uint8_t exportfskrtty;
    std::uint8_t exportqslcomment3;
    char _exportqslnicht;
    hpstring4 sexportqslnicht;
    std::int32_t eqslletztdatum;
    std::int32_t lotwletztdatum;
    hpstring4 seqslnicht;
    hpstring4 slotwnicht;
    TLBFeld LBFelder_10[10];
    char cexporteqslsent;
    char cexportlotwsent;
    char cexportOnlineLogsent;
    std::uint8_t exportendzeit;
    char cexportnormalsent;
    std::uint8_t exportnach;
    hpstring60 exportnachadresse;
    hpstring2 exportqslsszuN;
    std::uint8_t checkQSOLE_voll;
    std::uint8_t exportstationcallsign;
    hpstring3 exportstationcallsignZusatz;
    std::uint8_t bexportqslnicht;
    std::uint8_t nExportFT4varaSubmode;
    std::uint8_t exportqslcomment4;
    // Makes up the total: the named fields end at 12116, and 12116 + 7982 = 20098.
    std::uint8_t dummy[7982];
};
static_assert(sizeof(TAuswertung) == kAuswertungSize);
static_assert(offsetof(TAuswertung, RefFilterOrig) == 210 && offsetof(TAuswertung, FilterEig) == 224);
static_assert(offsetof(TAuswertung, LL) == 505 && offsetof(TAuswertung, LBFelder_50) == 3578);
static_assert(offsetof(TAuswertung, ergebnis) == 10362 && offsetof(TAuswertung, LBFelder_10) == 10837);

// Shares the opening two integers and the embedded logbook definition with the project, but the
// group name and three more texts push the definition to 102 instead of 29.
struct TRecLabel {
    std::int32_t dele;
    std::int32_t autore;
    hpstring10 Gruppe;
    hpstring20 Name;
    hpstring30 _Etikette;
    hpstring30 _Karte;
    TLLogbuch LL;
    // Bytes in use in LBB, with kLabelBlock as the upper limit. labelSpeicherLaenge depends on it.
    std::int32_t LBlockGroesse;
    std::int32_t DSAnzahl;
    std::int32_t lfdNummer;
    std::uint8_t ausricht;
    std::uint8_t druckeinzel;
    std::uint8_t druckorient;
    std::int16_t druckqualitaet;
    std::int16_t papiergroesse;
    // Starts at offset 3194, which is not a multiple of eight, and vbreite follows at 3202.
    // Without packing the compiler would insert padding here and move RefNotiz away from 3210.
    double vhoehe;
    double vbreite;
    std::int32_t RefNotiz;
    std::uint8_t reserviert3214[2];
    std::int16_t schacht;
    hpstring15 drucker_;
    std::uint8_t benutzerformat;
    std::uint8_t nqy3kompatibel;
    std::uint8_t druckeinzel1;
    std::uint8_t nichtanzeigen;
    std::int16_t yresolution;
    std::uint8_t einedruckdatei;
    std::uint8_t EMailTyp;
    std::uint8_t EMailBildgroesse;
    std::uint8_t EMailBildtyp;
    std::uint8_t EMailBildqualitaet;
    hpstring30 EMailBetreff;
    std::uint8_t EMailFeld;
    std::uint8_t nEMailSpeichern;
    std::uint8_t nEMailAbfrage;
    std::uint8_t nEMailDialog;
    std::uint8_t emailspeichernkeineMail;
    std::uint8_t emailgroesse;
    hpstring14 drucker2;
    // Signed, unlike the other one-byte numbers of the record, so both offsets range from -128 to
    // 127. A larger value wraps when it is stored, and std::int8_t is usually a character type, so
    // a text stream prints it as a character.
    std::int8_t VersatzH_neu;
    std::int8_t VersatzV_neu;
    std::uint8_t ausricht_neu;
    std::uint8_t EMailOrdner;
    std::uint8_t EMailTextkopie;
    std::uint8_t dummy[15];
    TLabelBlock LBB;
};
static_assert(sizeof(TRecLabel) == 63317);
static_assert(offsetof(TRecLabel, LL) == 102 && offsetof(TRecLabel, LBlockGroesse) == 3175);
static_assert(offsetof(TRecLabel, lfdNummer) == 3183 && offsetof(TRecLabel, RefNotiz) == 3210);
static_assert(offsetof(TRecLabel, LBB) == kLabelFest);

// Four integers and 1000 reserved bytes give the fixed part of 1016. There is no embedded logbook
// definition, so code for projects or labels cannot be applied to this record beyond the first
// eight bytes.
struct TRecLabelNotiz {
    std::int32_t dele;
    std::int32_t autore;
    std::int32_t LabelRef;
    // Plays the part that LBlockGroesse has in the other two records: bytes in use in LBB, from 0
    // to kNotizBlock.
    std::int32_t Laenge;
    std::uint8_t dummy[1000];
    TLabelBlock LBB;
};
static_assert(sizeof(TRecLabelNotiz) == 61016 && offsetof(TRecLabelNotiz, LBB) == kNotizFest);

#pragma pack(pop)

// The stored length of a record as its length field claims it, or -1 when
// the claim lies outside the block (a damaged or foreign record): such a
// record must be neither written nor read past its block.
inline int projectSpeicherLaenge(const TRecProject& r)
{
    // The range is tested before the addition, so a claim near the integer maximum cannot
    // overflow. A claim of 0 gives 14699, 40000 gives 54699, and 40001 gives -1. The result is not
    // compared with the number of bytes actually present; the caller has to do that. Test for -1
    // before converting to an unsigned size, where it would become a huge number.
    return (r.LBlockGroesse < 0 || r.LBlockGroesse > kProjectBlock) ? -1 : kProjectFest + r.LBlockGroesse;
}
// Same rule with the label limits: an empty block gives 3317 and a full one 63317. An empty block
// is valid, so a caller must test for a negative result and not for a missing block.
inline int labelSpeicherLaenge(const TRecLabel& r)
{
    return (r.LBlockGroesse < 0 || r.LBlockGroesse > kLabelBlock) ? -1 : kLabelFest + r.LBlockGroesse;
}
// For notes the claim comes from Laenge. A text of 250 bytes gives 1016 + 250 = 1266, and a
// negative or oversized claim gives -1, as in the other two functions.
inline int notizSpeicherLaenge(const TRecLabelNotiz& r)
{
    return (r.Laenge < 0 || r.Laenge > kNotizBlock) ? -1 : kNotizFest + r.Laenge;
}

} // namespace melvok
