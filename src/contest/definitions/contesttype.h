#pragma once
// The types of the contest definitions: the definition record TContestRec
// with its time slots and categories, the multiplier bookkeeping item, the
// duplicate rules, the printout jobs and output targets, and the method type
// of a points rule.
//
// TContestRec is a plain value of 3,912 bytes, laid out field by field as the
// rest of the suite has it: packed, little-endian numbers, 16-bit characters,
// 256-element bit sets and 4-byte text references. It is copied by value
// (points rules and result jobs get their own copy) and zeroed to clear it.
// Nothing writes it to disk.

#include "core/text/hpstring.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <type_traits>

namespace melvok {

class TdbContest;
class TdbPrefix;

#pragma pack(push, 1)

// A text field of the definition record: a 4-byte reference into the
// process-wide table of contest texts, 0 for the empty text. Equal texts get
// equal references, so two records with the same texts are equal byte for
// byte, and a zeroed field is the empty text. The table only grows; it holds
// the definitions' literal texts and a few own-station values, so it stays
// small for the whole run.
struct TContestText {
    std::uint32_t ref;

    QString str() const;
    bool isEmpty() const { return ref == 0; }
    void clear() { ref = 0; }
    void assign(const QString& text);
    TContestText& operator=(const QString& text) { assign(text); return *this; }
    // Literals in the source are UTF-8.
    TContestText& operator=(const char* utf8) { assign(QString::fromUtf8(utf8)); return *this; }
    explicit operator QString() const { return str(); }
    bool operator==(const QString& text) const { return str() == text; }
};

// A Delphi "set of 0..255": 32 bytes, element e is bit (e mod 8) of byte e / 8.
struct TByteSet {
    std::uint8_t bits[32];

    bool contains(int e) const { return e >= 0 && e <= 255 && (bits[e >> 3] & (1u << (e & 7))) != 0; }
    void include(int e) { if (e >= 0 && e <= 255) bits[e >> 3] = std::uint8_t(bits[e >> 3] | (1u << (e & 7))); }
    void exclude(int e) { if (e >= 0 && e <= 255) bits[e >> 3] = std::uint8_t(bits[e >> 3] & ~(1u << (e & 7))); }
    void clear() { for (auto& b : bits) b = 0; }
    void set(std::initializer_list<int> elemente) { clear(); for (int e : elemente) include(e); }
    bool isEmpty() const { for (auto b : bits) if (b) return false; return true; }
    int count() const { int n = 0; for (int e = 0; e <= 255; ++e) n += contains(e) ? 1 : 0; return n; }
    bool operator==(const TByteSet&) const = default;
};

// An index outside a 1-based list of the record: asserts in a debug build;
// otherwise traces it, and the access answers as TArray1 says.
void contestIndexFehler(int index, int anzahl);

// One element of a packed record read and written by value: the element may
// sit at any address, where a reference of its type would be misaligned.
template <typename T>
class TPackedWert {
public:
    explicit TPackedWert(unsigned char* p) : m_p(p) {}
    TPackedWert(const TPackedWert&) = default;
    operator T() const
    {
        T v{};
        if (m_p)
            std::memcpy(&v, m_p, sizeof v);
        return v;
    }
    TPackedWert& operator=(T v)
    {
        if (m_p)
            std::memcpy(m_p, &v, sizeof v);
        return *this;
    }
    TPackedWert& operator=(const TPackedWert& o) { return *this = T(o); }
    template <typename U>
    TPackedWert& operator+=(U d) { return *this = T(T(*this) + d); }
    template <typename U>
    TPackedWert& operator-=(U d) { return *this = T(T(*this) - d); }
    TPackedWert& operator++() { return *this = T(T(*this) + 1); }
    T operator++(int) { const T alt = *this; *this = T(alt + 1); return alt; }
    TPackedWert& operator--() { return *this = T(T(*this) - 1); }

private:
    unsigned char* m_p; // nullptr: an index out of range, writes go nowhere
};

// A 1-based list as the record's lists count their entries: a[1] is the
// first element. Elements of scalar type are handed out by value through
// TPackedWert (the record is packed); elements that are packed structs
// themselves (alignment 1) by reference. An index outside 1..N is an error
// (contestIndexFehler): it reads as a zero element, and a write through it
// changes no field of the record.
template <typename T, int N>
struct TArray1 {
    T e[N];

    static constexpr int size() { return N; }
    static constexpr bool gueltig(int i) { return i >= 1 && i <= N; }
    static constexpr bool alsWert = alignof(T) > 1 || std::is_scalar_v<T>;

    decltype(auto) operator[](int i)
    {
        if constexpr (alsWert) {
            if (!gueltig(i)) {
                contestIndexFehler(i, N);
                return TPackedWert<T>(nullptr);
            }
            return TPackedWert<T>(reinterpret_cast<unsigned char*>(this) + sizeof(T) * std::size_t(i - 1));
        } else {
            static_assert(alignof(T) == 1, "a reference into the packed record must not be misaligned");
            if (!gueltig(i)) {
                contestIndexFehler(i, N);
                static thread_local T verworfen;
                verworfen = T{};
                return (verworfen);
            }
            return (e[i - 1]);
        }
    }
    T operator[](int i) const
    {
        if (!gueltig(i)) {
            contestIndexFehler(i, N);
            return T{};
        }
        T v;
        std::memcpy(static_cast<void*>(&v), reinterpret_cast<const unsigned char*>(this) + sizeof(T) * std::size_t(i - 1),
                    sizeof v);
        return v;
    }
};

// Element kinds of TContestRec::MultiSet (the multiplier kinds).
enum enumMultiArt : std::uint8_t {
    eMultiPrefix = 1, eMultiDXCC = 2, eMultiDXCCDL = 3, eMultiDOK = 4, eMultiLoc4 = 5, eMultiLoc6 = 6,
    eMultiArea = 8, eMultiDXCCnurEU = 9, eMultiCall = 10, eMultiUSStaat = 12, eMultiWAE = 14,
    eMultiZone = 15, eMultiCall2Nr = 16, eMultiLDK = 17, eMultiDistrikt = 18, eMultiCall2Code = 19,
    eMultiDistriktErlaubt = 21, eMultiPrefixOhneDL = 22, eMultiDXCCnichtEU = 23
};

// Kinds of the exchange fields 2 to 4 (ZweitRSTr ... ViertRSTs).
enum enumRSTArt : std::int32_t {
    eRSTKeins = 0, eRSTPrefix = 1, eRSTDOK = 4, eRSTLoc4 = 5, eRSTLoc6 = 6, eRSTLfdNr = 7, eRSTArea = 8,
    eRSTLfdNrMode = 11, eRSTUSStaat = 12, eRSTLfdNrBand = 13, eRSTZahl2 = 15, eRSTZahl4 = 16, eRSTLDK = 17,
    eRSTCode6 = 19, eRSTName = 20, eRSTPrefix2 = 22, eRSTQTH = 24, eRSTFrei = 99
};

// The duplicate rule of a contest.
enum enumCallBegrenzung : std::uint8_t {
    CallBegrenzungKeine, CallBandMode, CallBand, CallModeCWSSBDigi, CallSpecial, CallNichtDoppelt,
    CallBandTag, CallBandModeHinweis, CallBandModeNurMeldung, CallBandNurMeldung,
    CallNichtDoppeltNurMeldung, CallTag, CallTagHinweis, CallTagNurMeldung, CallModeTagNurMeldung,
    CallBandKeineMeldung, CallBandModeTagNurMeldung
};

// Job numbers of TContestRec::Drucken (items of the set-up window's print menu).
enum enumDruckMenue : std::uint8_t {
    eDruckMenueELogDeckblatt = 1, eDruckMenueELogListe = 2, eDruckMenueSTF = 3, eDruckMenueADIF = 4,
    eDruckMenuePapierDeckblatt = 5, eDruckMenuePapierListe = 6, eDruckMenuePapierBandliste = 7,
    eDruckMenuePapierMultiListe = 8, eDruckMenueCabrillo = 9, eDruckMenueEBandliste = 10,
    eDruckMenueEMultiliste = 12, eDruckMenueEDI = 13
};

// The printout and export jobs of the result service.
enum enumDruckContest : std::uint8_t {
    eDruckContest_PapierDeckblatt, eDruckContest_PapierDuplikatListe, eDruckContest_PapierMultiListe,
    eDruckContest_PapierBandliste, eDruckContest_PapierListe, eDruckContest_PapierKomplett,
    eDruckContest_ELogDeckblatt, eDruckContest_EListe, eDruckContest_STF, eDruckContest_ADIF,
    eDruckContest_Cabrillo, eDruckContest_EBandliste, eDruckContest_EGesamt, eDruckContest_CSV,
    eDruckContest_EMultiListe, eDruckContest_EDI, eDruckContest_EGesamtFunkertag, eDruckContest_CSV_UKW
};

// The output targets of the result service.
enum enumPrinterContest : std::uint8_t {
    ePrinterContest_Papier, ePrinterContest_ELog, ePrinterContest_STF, ePrinterContest_ADIF,
    ePrinterContest_Cabrillo, ePrinterContest_CSV, ePrinterContest_EDI, ePrinterContest_CSV_UKW
};

using TBandArray = TArray1<char16_t, 100>;
using TDOKArray = TArray1<TContestText, 100>;
using TDistriktArray = TArray1<char16_t, 26>;

// A dated time slot tying bands to times: it covers zeitvon up to but not
// including zeitbis (UTC) on Datumvon; an empty Datumbis means the same day.
struct TBandBisZeit {
    TContestText Datumvon;
    TContestText Datumbis;
    TContestText zeitvon;
    TContestText zeitbis;
    TArray1<char16_t, 10> band;     // band[1] is the slot's default band
};

// One category row of the set-up window.
struct TKategorie {
    TContestText s;                 // caption
    std::uint8_t BandBisZeitRef;    // 0, or the slot that presets the log period
    TContestText sdatei;            // short name ("Klasse A80")
};

// The complete rules of one contest (see the field comments for meanings;
// every list counts from 1).
struct TContestRec {
    bool SWLMode;                                   // listener category chosen
    TArray1<TContestText, 100> ModeArray;           // mode texts from entry 1
    TBandArray BandArray;                           // band codes from entry 1, rest 0
    TByteSet MultiSet;                              // enumMultiArt elements
    TArray1<TBandBisZeit, 10> BandBisZeit;
    std::int32_t Hilfeindex;
    TContestText cMultiName;
    TContestText cmulti2name;
    TContestText cmulti3name;
    TContestText copyrightcaption;
    std::int32_t ZweitRSTr;                         // enumRSTArt of received field 2
    std::int32_t DrittRSTr;
    std::int32_t ViertRSTr;
    std::int32_t ZweitRSTs;                         // enumRSTArt of sent field 2
    std::int32_t DrittRSTs;
    std::int32_t ViertRSTs;
    hpstring255 sZweitRSTs;                         // preset sent text of field 2
    hpstring255 sDrittRSTs;
    hpstring255 sViertRSTs;
    std::uint8_t Callbegrenzung;                    // enumCallBegrenzung
    TDOKArray DOKErlaubtArray;
    TDistriktArray DistriktErlaubtArray;
    TDOKArray CallMultiErlaubtArray;
    TDOKArray DOKMultiErlaubtArray;
    TDistriktArray DistriktMultiErlaubtArray;
    TDOKArray DOKPunkteArray;
    TDistriktArray DistriktPunkteArray;
    TContestText Druckcaption;
    TContestText Progname;
    TContestText imgtitelcaption;
    TArray1<TKategorie, 20> Kategorien;
    TContestText DatumVon;                          // "dd.mm.yyyy"
    TContestText Datumbis;
    TContestText zeitvon;                           // "hh:mm:ss" (a few "hh:mm")
    TContestText zeitbis;
    std::int32_t UTCVersatz;                        // UTC minus local time, whole hours
    TContestText DOKMultiNichtErlaubt;
    bool SchalterAuswertungSichtbar;
    std::uint8_t MultiPro;                          // 0 per band, 1 per log, 2 per band and DOK per mode
    std::uint8_t MultiProAbweichendMulti4;          // 4: kind 16 follows MultiPro
    TByteSet Drucken;                               // enumDruckMenue job numbers
    TByteSet DruckEmpfohlen;
    bool nMultiMal;
    bool AlleSDOKalsMulti;
    bool MultiMalPunkteProBand;
    TContestText KennwortInRSTrMulti;
    TContestText KennwortInRSTrPunkte;
    bool ZeitBandAuto;
    TContestText RST2caption;
    TContestText RST3caption;
    TContestText RST4caption;
    TContestText CabrilloBand;
    TContestText CabrilloMode;
    TContestText CabrilloTransmitter;
    TContestText CabrilloTime;
    TContestText CabrilloName;
    TContestText CabrilloPower;
    TContestText CabrilloAssi;
    TContestText CabrilloHinweis;
    TContestText CabrilloOperator;
    bool MultiSindPunkte;
    TContestText Digimode;
    bool LfdNr000;
    bool schweiz_;

    // Number of the modes and bands filled from entry 1.
    int anzahlModi() const;
    int anzahlBaender() const;
};

// One multiplier of the bookkeeping: its key (short text of 8) and a hit mark.
struct TMultiItem {
    hpstring8 s;
    std::uint8_t si;                // 1 when the current QSO hit the item
};

#pragma pack(pop)

static_assert(sizeof(TContestText) == 4 && sizeof(TByteSet) == 32);
static_assert(sizeof(TBandBisZeit) == 36 && sizeof(TKategorie) == 9 && sizeof(TMultiItem) == 10);
static_assert(sizeof(TContestRec) == 3912, "the contest definition record is 3,912 bytes");
static_assert(std::is_trivially_copyable_v<TContestRec> && std::is_standard_layout_v<TContestRec>);

// Field offsets of the definition record.
static_assert(offsetof(TContestRec, ModeArray) == 1 && offsetof(TContestRec, BandArray) == 401
              && offsetof(TContestRec, MultiSet) == 601 && offsetof(TContestRec, BandBisZeit) == 633
              && offsetof(TContestRec, Hilfeindex) == 993 && offsetof(TContestRec, cMultiName) == 997
              && offsetof(TContestRec, copyrightcaption) == 1009 && offsetof(TContestRec, ZweitRSTr) == 1013
              && offsetof(TContestRec, ZweitRSTs) == 1025 && offsetof(TContestRec, sZweitRSTs) == 1037
              && offsetof(TContestRec, sViertRSTs) == 1549 && offsetof(TContestRec, Callbegrenzung) == 1805
              && offsetof(TContestRec, DOKErlaubtArray) == 1806 && offsetof(TContestRec, DistriktErlaubtArray) == 2206
              && offsetof(TContestRec, CallMultiErlaubtArray) == 2258 && offsetof(TContestRec, DOKMultiErlaubtArray) == 2658
              && offsetof(TContestRec, DistriktMultiErlaubtArray) == 3058 && offsetof(TContestRec, DOKPunkteArray) == 3110
              && offsetof(TContestRec, DistriktPunkteArray) == 3510 && offsetof(TContestRec, Druckcaption) == 3562
              && offsetof(TContestRec, Kategorien) == 3574 && offsetof(TContestRec, DatumVon) == 3754
              && offsetof(TContestRec, UTCVersatz) == 3770 && offsetof(TContestRec, DOKMultiNichtErlaubt) == 3774
              && offsetof(TContestRec, SchalterAuswertungSichtbar) == 3778 && offsetof(TContestRec, Drucken) == 3781
              && offsetof(TContestRec, DruckEmpfohlen) == 3813 && offsetof(TContestRec, nMultiMal) == 3845
              && offsetof(TContestRec, KennwortInRSTrMulti) == 3848 && offsetof(TContestRec, ZeitBandAuto) == 3856
              && offsetof(TContestRec, RST2caption) == 3857 && offsetof(TContestRec, CabrilloBand) == 3869
              && offsetof(TContestRec, CabrilloOperator) == 3901 && offsetof(TContestRec, MultiSindPunkte) == 3905
              && offsetof(TContestRec, Digimode) == 3906 && offsetof(TContestRec, LfdNr000) == 3910
              && offsetof(TContestRec, schweiz_) == 3911);

// Clears a record: numbers 0, texts empty, sets empty, flags False.
void ContestRecLeeren(TContestRec& rec);

// 100,000 multiplier items, 1,000 per multiplier kind (kind * 1,000 + position),
// and 32-bit counters per band code.
using TMultiesArray = TArray1<TMultiItem, 100000>;
using TArrLongint255 = TArray1<std::int32_t, 255>;

// The points rule: the points of the current QSO of the QSO table (0 = no
// points), from the contest record (read only: a recount hands the same
// record to every QSO of the log), the log's header table and open prefix
// tables (any may be nullptr).
using TBerechnePunkteFunc = std::function<int(const TContestRec& contestrec, TdbContest& dbContestKopf,
                                              TdbContest& dbContestQSO, TdbPrefix* dPrefix,
                                              TdbPrefix* dbPrefixEig, TdbPrefix* dbPrefixSpezial,
                                              TdbPrefix* dbPrefixCty)>;

} // namespace melvok
