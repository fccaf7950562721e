#pragma once
// The stored project records: logbook projects, award evaluations, label
// layouts and their notes, with the records nested in them. Every record is
// stored byte for byte (SQLite blob, legacy ISAM file), so each struct is
// packed and its size and the offsets that code reads are checked at
// compile time. Runs of settings that only the accessor table reads are
// kept as byte ranges; the table (projectaccess.cpp) names their fields.

#include "core/text/hpstring.h"

#include <cstddef>
#include <cstdint>

namespace melvok {

// Record kind of a project table object.
enum enumProject : std::uint8_t {
    eProjectProject = 0, eProjectProjectXv2 = 1, eProjectAuswertung = 2, eProjectLabel = 3,
    eProjectLabelVorlage = 4, eProjectLabelVorlage2 = 5, eProjectLabelBsp = 6, eProjectLabelTemp = 7,
    eProjectLabelNotiz = 8, eProjectVorlageNotiz = 9, eProjectAuswertungNotiz = 10, eProjectProjectTemp = 11
};
constexpr int kProjectKindAnzahl = 12;

// A set of record kinds: the kind with value n is bit n.
using enumsetProject = std::uint16_t;
constexpr enumsetProject projectSet(enumProject e) { return enumsetProject(1u << unsigned(e)); }
constexpr bool inProjectSet(enumsetProject s, enumProject e) { return (s >> unsigned(e)) & 1u; }

// Kind groups.
constexpr bool istProjectArt(int t) { return t == eProjectProject || t == eProjectProjectXv2 || t == eProjectProjectTemp; }
constexpr bool istProjectArt0_11(int t) { return t == eProjectProject || t == eProjectProjectTemp; }
constexpr bool istLabelArt(int t) { return t >= eProjectLabel && t <= eProjectLabelTemp; }
constexpr bool istNotizArt(int t) { return t >= eProjectLabelNotiz && t <= eProjectAuswertungNotiz; }

enum enumLELayoutMode : std::uint8_t { eLELayoutStd, eLELayoutPapier, eLELayoutXPress };
enum enumLEFenster : std::uint8_t {
    efNone, efEingabe, efLog, efRunde, efWeitere, efCluster, efStat, efSat, efKarte, efQuickCheck,
    efSchnelleingabe, efWebBrowserHaupt1, efWebBrowserHaupt2
};
enum enumWebdbauto : std::uint8_t { eWebdbAutoNicht, eWebdbAutoEingabe, eWebdbAutoImport, eWebdbAutoEingabeImport };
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
    eProjectFeldKlein = 1, eProjectFeldADIF = 2, eProjectFeldSpalten = 4, eProjectFeldMitPunkt = 8,
    eProjectFeldMitGruppen = 16, eProjectFeldMitNr = 32, eProjectFeldAuchUnsichtbare = 64, eProjectFeldSQL = 128
};
using enumsetProjectFeldOptions = std::uint8_t;

// The role of a table within a project (log, QSO work table, views ...).
enum enumLbWas : std::uint8_t {
    eLbLog, eLbQSO, eLbQSO2, eLbExpLog, eLbExpQSO, eLbExpQSO2, eLbLog2, eLbLogLCS, eLbQsoEing, eLbLabelLog,
    eLbLabelQSO, eLbFiGesamt, eLbFiVorauswahl, eLbFiAuswahl, eLbFiEingereicht, eLbFiBestaetigt, eLbFiGesperrt,
    eLbDXAW, eLbUndo
};

constexpr int kMaxDBBlock = 52;
using TarrByteMaxDBBlock = std::uint8_t[kMaxDBBlock];
using TarrSmallIntMaxDBBlock = std::int16_t[kMaxDBBlock];

#pragma pack(push, 1)

// The legacy fixed QSO record; a project keeps one as the defaults of a new QSO.
struct TLogBuchA2000 {
    std::int32_t dele;
    hpstring14 amCall;
    hpstring6 lcZus;
    hpstring6 amLOC;
    hpstring6 amLocPref;
    std::int32_t amDatum;
    std::int32_t amUTCf;
    std::int32_t amUTCt;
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
static_assert(sizeof(TLogBuchA2000) == 293);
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
static_assert(sizeof(DBFeld) == 33);

// One project field descriptor.
struct TLBFeld {
    std::uint8_t benutzt;
    std::uint8_t keylen;
    std::uint8_t keylenempfohlen;
    hpstring15 FeldName;
    hpstring25 Bemerkung;
    std::int32_t Optionen;
    hpstring12 Datei;
    std::uint8_t Wert; // global column number; 0 = slot not defined
    std::uint8_t Fest;
    std::uint8_t FeldLaenge;
    std::uint8_t stat;
    std::uint8_t intern;
    std::uint8_t dummy[53];
};
static_assert(sizeof(TLBFeld) == 120 && offsetof(TLBFeld, Wert) == 62);

using TLBFelderXV3_50 = TLBFeld[50];
using TLBFelderXV3_10 = TLBFeld[10];
struct TLBFelderXV3_100 {
    TLBFeld f[100];
    // Entry i counted from 1.
    TLBFeld& operator[](int i) { return f[i - 1]; }
    const TLBFeld& operator[](int i) const { return f[i - 1]; }
};
static_assert(sizeof(TLBFelderXV3_100) == 12000);

// The logbook definition.
struct TLLogbuch {
    hpstring255 ImportDatei;
    std::uint8_t dummy1[10];
    std::uint16_t Satzlaenge;
    DBFeld DBBlock[kMaxDBBlock];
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
    std::uint8_t L1Nr, L2Nr, L3Nr, L4Nr, L5Nr, L6Nr;
    std::uint8_t LDKNr;
    std::uint8_t M1Nr, M2Nr, M3Nr, M4Nr, M5Nr, M6Nr;
    std::uint8_t AGCWNr, DIGNr, MFNr, ExCallNr, CallRemNr;
    std::uint8_t ExportSpaltenIndexe2[20];
    std::uint8_t LogNotizNr, CallNotizNr, cprefixnr, csuffixnr;
    std::uint8_t L7Nr, L8Nr, L9Nr, L10Nr;
    std::uint8_t M7Nr, M8Nr, M9Nr, M10Nr;
    std::uint8_t SubModeNr;
    std::uint8_t dummy[65];
};
static_assert(sizeof(TLLogbuch) == 3073);
static_assert(offsetof(TLLogbuch, DateiTyp) == 1984 && offsetof(TLLogbuch, Logbuchprogramm) == 2104);
static_assert(offsetof(TLLogbuch, RufZNr) == 2357 && offsetof(TLLogbuch, LBSpaltenIndexe) == 2374);
static_assert(offsetof(TLLogbuch, QSLrNr) == 2482 && offsetof(TLLogbuch, ExportSpaltenIndexe) == 2510);
static_assert(offsetof(TLLogbuch, CQNr) == 2562 && offsetof(TLLogbuch, QESpaltenIndexe) == 2625);
static_assert(offsetof(TLLogbuch, ITUNr) == 2782 && offsetof(TLLogbuch, LCSSpaltenIndexe) == 2785);
static_assert(offsetof(TLLogbuch, RSTsNr) == 2941 && offsetof(TLLogbuch, L1Nr) == 2957);
static_assert(offsetof(TLLogbuch, ExportSpaltenIndexe2) == 2975 && offsetof(TLLogbuch, SubModeNr) == 3007);

// The entry defaults of a project. The settings of the entry screen that
// only the accessors read stay byte ranges here.
struct TLogVorgabe {
    TLogBuchA2000 L_;
    std::uint8_t bytes293[618 - 293];
    std::uint8_t swlmode;
    std::uint8_t bytes619[989 - 619];
    std::uint8_t LogEditorLayout_b;
    std::uint8_t bytes990[1488 - 990];
    std::uint8_t qsofelderfavoriten[52];
    std::uint8_t qsofelderfavoritenTexthint;
    std::uint8_t bytes1541[1585 - 1541];
};
static_assert(sizeof(TLogVorgabe) == 1585 && offsetof(TLogVorgabe, swlmode) == 618);
static_assert(offsetof(TLogVorgabe, qsofelderfavoriten) == 1488);

constexpr int kProjectFest = 14699;     // fixed part of a project record
constexpr int kProjectBlock = 40000;    // its variable block
constexpr int kAuswertungSize = 20098;
constexpr int kLabelFest = 3317;
constexpr int kLabelBlock = 60000;
constexpr int kNotizFest = 1016;
constexpr int kNotizBlock = 60000;

struct TRecProject {
    std::int32_t dele;
    std::int32_t autore;
    hpstring20 Name;
    TLLogbuch LL;
    std::int32_t LBlockGroesse;
    std::int32_t DSAnzahl;
    std::int32_t _lfdNummer;
    std::uint8_t Exportart;
    std::uint8_t bytes3115[3237 - 3115];
    TLogVorgabe LogVorgabe;
    std::uint8_t bytes4822[4881 - 4822];
    TLBFeld LBFelder_50[50];
    std::uint8_t bytes10881[11231 - 10881];
    hpstring200 Bemerkung;
    std::uint8_t bytes11432[12926 - 11432];
    TLBFeld LBFelder_10[10];
    std::uint8_t bytes14126[kProjectFest - 14126];
    char LBB[kProjectBlock];
};
static_assert(sizeof(TRecProject) == 54699);
static_assert(offsetof(TRecProject, LL) == 29 && offsetof(TRecProject, LBlockGroesse) == 3102);
static_assert(offsetof(TRecProject, LogVorgabe) == 3237 && offsetof(TRecProject, LBFelder_50) == 4881);
static_assert(offsetof(TRecProject, Bemerkung) == 11231 && offsetof(TRecProject, LBFelder_10) == 12926);
static_assert(offsetof(TRecProject, LBB) == kProjectFest);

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
    std::uint8_t bytes225[505 - 225];
    TLLogbuch LL;
    TLBFeld LBFelder_50[50];
    std::uint8_t bytes9578[10362 - 9578];
    std::uint8_t ergebnis;
    std::uint8_t bytes10363[10837 - 10363];
    TLBFeld LBFelder_10[10];
    std::uint8_t bytes12037[kAuswertungSize - 12037];
};
static_assert(sizeof(TAuswertung) == kAuswertungSize);
static_assert(offsetof(TAuswertung, RefFilterOrig) == 210 && offsetof(TAuswertung, FilterEig) == 224);
static_assert(offsetof(TAuswertung, LL) == 505 && offsetof(TAuswertung, LBFelder_50) == 3578);
static_assert(offsetof(TAuswertung, ergebnis) == 10362 && offsetof(TAuswertung, LBFelder_10) == 10837);

struct TRecLabel {
    std::int32_t dele;
    std::int32_t autore;
    hpstring10 Gruppe;
    hpstring20 Name;
    hpstring30 _Etikette;
    hpstring30 _Karte;
    TLLogbuch LL;
    std::int32_t LBlockGroesse;
    std::int32_t DSAnzahl;
    std::int32_t lfdNummer;
    std::uint8_t bytes3187[3210 - 3187];
    std::int32_t RefNotiz;
    std::uint8_t bytes3214[kLabelFest - 3214];
    char LBB[kLabelBlock];
};
static_assert(sizeof(TRecLabel) == 63317);
static_assert(offsetof(TRecLabel, LL) == 102 && offsetof(TRecLabel, LBlockGroesse) == 3175);
static_assert(offsetof(TRecLabel, lfdNummer) == 3183 && offsetof(TRecLabel, RefNotiz) == 3210);
static_assert(offsetof(TRecLabel, LBB) == kLabelFest);

struct TRecLabelNotiz {
    std::int32_t dele;
    std::int32_t autore;
    std::int32_t LabelRef;
    std::int32_t Laenge;
    std::uint8_t dummy[1000];
    char LBB[kNotizBlock];
};
static_assert(sizeof(TRecLabelNotiz) == 61016 && offsetof(TRecLabelNotiz, LBB) == kNotizFest);

#pragma pack(pop)

// The stored length of a record as its length field claims it, or -1 when
// the claim lies outside the block (a damaged or foreign record): such a
// record must be neither written nor read past its block.
inline int projectSpeicherLaenge(const TRecProject& r)
{
    return (r.LBlockGroesse < 0 || r.LBlockGroesse > kProjectBlock) ? -1 : kProjectFest + r.LBlockGroesse;
}
inline int labelSpeicherLaenge(const TRecLabel& r)
{
    return (r.LBlockGroesse < 0 || r.LBlockGroesse > kLabelBlock) ? -1 : kLabelFest + r.LBlockGroesse;
}
inline int notizSpeicherLaenge(const TRecLabelNotiz& r)
{
    return (r.Laenge < 0 || r.Laenge > kNotizBlock) ? -1 : kNotizFest + r.Laenge;
}

} // namespace melvok
