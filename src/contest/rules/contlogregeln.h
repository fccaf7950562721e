#pragma once
// The rules of the contest engine that need no table: call and DOK checks,
// the fixed value lists, the duplicate rule table, the exchange split and
// join, the multiplier permissions and weights, and the per-kind multiplier
// values. The engine (TContLogAlle) reads the open log's tables and hands the
// values of one QSO to these functions, so each rule is testable on its own.

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>

namespace melvok {

// Element numbers of TContestRec.MultiSet: multiplier kinds and options.
namespace multielement {
inline constexpr int Prefix = 1;
inline constexpr int DXCC = 2;
inline constexpr int DLalsDXCC = 3;
inline constexpr int DOK = 4;
inline constexpr int LocFeld = 5;
inline constexpr int Loc = 6;
inline constexpr int AlleDOK = 8;
inline constexpr int NurEU = 9;
inline constexpr int Call = 10;
inline constexpr int USStaat = 12;
inline constexpr int WAE = 14;
inline constexpr int WAZ = 15;
inline constexpr int Club1 = 16;
inline constexpr int AlleDOK17 = 17;
inline constexpr int Distrikt = 18;
inline constexpr int Club2 = 19;
inline constexpr int DistriktFrei = 21;
inline constexpr int DLPrefix = 22;
inline constexpr int NichtEU = 23;
} // namespace multielement

// What the engine reads of the contest definition record. Filled from the
// contest's TContestRec (TContLogRegeln::aus) or, in tests, by hand. An array
// counts as empty when its first entry is empty.
struct TContLogRegeln {
    std::bitset<256> MultiSet;
    std::uint8_t MultiPro = 0;
    std::uint8_t MultiProAbweichendMulti4 = 4;
    QString cMultiName, cmulti2name, cmulti3name;
    int ZweitRSTr = 0, DrittRSTr = 0, ViertRSTr = 0;
    std::uint8_t Callbegrenzung = 0;
    QStringList DOKMultiErlaubtArray;   // up to 100 entries
    QStringList CallMultiErlaubtArray;  // up to 100 entries
    QString DOKMultiNichtErlaubt;
    std::array<QChar, 26> DistriktMultiErlaubtArray{};
    bool AlleSDOKalsMulti = false;
    QString KennwortInRSTrMulti;

    bool hat(int element) const { return element >= 0 && element < 256 && MultiSet.test(std::size_t(element)); }
    bool dokListeLeer() const { return DOKMultiErlaubtArray.isEmpty() || DOKMultiErlaubtArray.first().isEmpty(); }
    bool callListeLeer() const { return CallMultiErlaubtArray.isEmpty() || CallMultiErlaubtArray.first().isEmpty(); }
    bool distriktListeLeer() const { return DistriktMultiErlaubtArray[0].isNull(); }
};

// The fields of one QSO that the rules read (a copy of the table object's
// current record, or built by hand).
struct TContLogQSOWerte {
    QString call, dxcc, cont, dok, loc, call2, mode, rstr, multi, multi2, prefix, wazUSStaat;
    QChar bandcode;
    QChar modeCode;
    QChar zuBandAlt;
    bool istdoppelt = false;
    qint32 datum = 0;
    qint32 zeit = 0;
};

// What a multiplier test needs beyond the QSO: the log's contest code, the
// header fields the rules read, and the look-ups that leave the rules (a
// fresh prefix look-up of a call, the "dsw.csv" member numbers). Look-ups
// left empty answer "not found".
struct TContLogMultiKontext {
    QChar code;                      // the log header's contest code
    const TContLogRegeln* regeln = nullptr;
    QString kopfDOK;                 // the header's own DOK
    bool kopfEigenbau = false;       // the header's stdeigenbau_ukwrstsnichtsperren
    std::function<bool()> dlTeilnehmer;
    // DXCC of a call by the main prefix table at today's date, choice menu off.
    std::function<bool(const QString& call, QString& dxcc)> dxccHeute;
    // Whether a value is in column 3 of the member list "dsw.csv".
    std::function<bool(const QString& wert)> inDSWListe;
    QStringList sonderCallsPunkt;    // the two special-event calls of code '.'
    QStringList clubCallsDSW;        // the organiser's club station calls of code 'p'
};

// --- Fixed lists --------------------------------------------------------------
const QStringList& contlogEUListe(bool max);
const QStringList& contlogEUMitgliedCodes();  // 30 two-letter codes
const QStringList& contlogUSStaaten();          // 51 with "DC"
const QStringList& contlogKanadaProvinzen();    // 14
const QStringList& contlogMexikoStaaten();      // 32
const QStringList& contlogKantone();            // 26
const QStringList& contlogSonderDOKs();         // 49 two-character DOKs
const QStringList& contlogHolylandGebiete();    // 23

// --- Field checks ---------------------------------------------------------
// 0 plausible, 1 missing or too short, 2 implausible form.
std::uint8_t contlogCallok(const QString& s);
bool contlogIstDLCall(const QString& s, QChar code);
bool contlogIstEuropaeischeUnion(const QString& dxcc, bool max);
bool contlogIstKanton(const QString& s);
// A US state the string object's state check takes (its code or its name):
// its code; empty when the check refuses it, or while there is no string
// object.
QString contlogUSStaatok(const QString& s);
bool contlogDOKokalle(const QString& s, QChar code);
bool contlogDokokHolyland(const QString& s);
// The DOK check of a log of the header code: the Holyland contest's own
// form, else contlogDOKokalle.
bool contlogDOKok(const QString& s, QChar code);
QString contlogDistriktBuchstabe(const QString& s, bool element21);
QChar contlogErsterBuchstabe(const QString& s);
// Regular DOK: a letter 'A'..'Z' followed by two digits.
bool contlogIstRegulaererDOK(const QString& s);

// --- Duplicate rules ----------------------------------------------------------
enum class TContLogDoppelPruefung : std::uint8_t {
    Keine, BandMode, Band, ModeGruppe, Special, Ueberall, Tag
};

struct TContLogDoppelRegel {
    TContLogDoppelPruefung pruefung = TContLogDoppelPruefung::Keine;
    std::uint8_t ergebnis = 0;      // 1 hard, 2 hint, 3 reported only
    bool meldung = false;           // a message is shown unless silenced
    bool nurMeldung = false;        // ... and left out when the QSO is marked
    bool mitMode = false;           // day check: same mode
    bool mitBand = false;           // day check: same band
    bool kurzOhneBandMode = false;  // short text without band and mode
    const char16_t* textDe = u"";
    const char16_t* textEn = u"";
};
// The rule table; values outside 0..16 have no check.
TContLogDoppelRegel contlogDoppelRegel(std::uint8_t regel);
// 0 CW, 1 phone, 2 digital.
int contlogModeGruppe(const QString& mode);

// --- Exchange, band slot --------------------------------------------------
void contlogZerlegeRST(const QString& s, QString& s1, QString& s2, QString& s3, QString& s4);
QString contlogErstelleRST(const QString& s1, const QString& s2, const QString& s3, const QString& s4);
std::uint8_t contlogBandSlot(QChar bandcode, std::uint8_t MultiPro, QChar code, bool perMulti);

// --- Multiplier permissions and tests -------------------------------------
bool contlogTestKennwortInRSTr(const QString& kennwort, const QString& rstr);
bool contlogKennwortDaUndNichtErfuellt(const QString& kennwort, const QString& rstr);
bool contlogKennwortLeerOderErfuellt(const QString& kennwort, const QString& rstr);
bool contlogDOKMultiErlaubt(const QString& s, const TContLogMultiKontext& k);
bool contlogDistriktMultiErlaubt(const QString& s, const TContLogMultiKontext& k);
bool contlogCallMultiErlaubt(const QString& s, const TContLogMultiKontext& k);
bool contlogCheckMultiNamen(int multi, int nr, const TContLogRegeln& r);
int contlogZusatzMultiPunkte(int multi, const TContLogQSOWerte& q, const TContLogMultiKontext& k);
// Whether aMulti of kind multi of QSO q counts (see TContLogAlle::TestMulti).
bool contlogTestMulti(int multi, const QString& aMulti, const QString& altMulti,
                      const QString& modi, bool mitZaehlen, const TContLogQSOWerte& q,
                      const TContLogMultiKontext& k);

// --- Multiplier counter parameters ----------------------------------------
struct TContLogMultiArtInfo {
    bool hatWert = false;
    int schluessel = 0;      // key number of the whole-log walk
    int schluesselBreite = 0;
    int listenBreite = 8;
    int festeBreite = 0;     // width of the value's key where keys have a fixed width
};
TContLogMultiArtInfo contlogMultiArtInfo(int multi);
// The key the counter's jump searches from after the value last of kind
// multi: above every key that holds last itself, below every other value,
// also a longer one that begins with last. festeSchluessel: the log's driver
// keeps keys blank-padded to a fixed width.
QString contlogSprungAb(int multi, const QString& last, bool festeSchluessel);
// The value of kind multi in QSO q (empty when the kind has none).
QString contlogMultiWert(int multi, const TContLogQSOWerte& q, const TContLogRegeln& r);
// The counter's acceptance test of one record: v its value, last the value
// counted last and modi the mode codes counted for last, per the repeat rule
// in force for the kind.
bool contlogZaehlerAkzeptiert(int multi, const QString& v, const QString& last,
                              const QString& modi, int per, bool mitZaehlen,
                              const TContLogQSOWerte& q, const TContLogMultiKontext& k);

// --- Member lists -----------------------------------------------------------
// Field n (from 1) of a member-list line, fields separated by ";".
QString contlogMitgliedFeld(const QString& zeile, int n);

} // namespace melvok
