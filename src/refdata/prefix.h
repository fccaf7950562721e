#pragma once
// ToPrefix: the call-sign service of the radio reference data.
//
// Its central job is to take a call as an operator types it, with portable
// prefixes and suffixes separated by "/" (Q1ABC/P, KH6/Q1ABC, Q1ABC/M/QRP),
// and give either its call part (duplicate checks, call look-ups, member
// lists) or the part from which the DXCC entity is found. It keeps the
// configurable table of call suffixes, converts between DXCC prefixes and
// ADIF entity numbers and cuts the WPX-style prefix from a call. None of the
// call parsing reads a table: it runs on every keystroke of the log window.
//
// The operations on the prefix tables (look-ups, entity names, country
// search, prefix lists, the call and prefix part of the field validation)
// belong to the same object and are declared in their own section below.
// One global instance, oPrefix.

#include "core/text/hpstring.h"
#include "core/text/strtestkind.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace melvok {

// One entry of the call-suffix table, as the settings records store it.
#pragma pack(push, 1)
struct TCallSuffix {
    hpstring3 C{};           // the suffix text, upper case ("MM")
    std::uint8_t D = 255;    // 0 for the aeronautical and maritime mobile suffixes
    std::uint8_t dummy[2] = {0, 0};
};
#pragma pack(pop)
static_assert(sizeof(TCallSuffix) == 7);

class ToPrefix {
public:
    ToPrefix();
    virtual ~ToPrefix();
    ToPrefix(const ToPrefix&) = delete;
    ToPrefix& operator=(const ToPrefix&) = delete;

    // --- Call parsing (callparse.cpp) ---------------------------------------------
    //
    // The suffix question of the suite's newer window look (which would ask
    // whether a suffix names a DXCC location and remember the answer) is off
    // in this program, so the split takes no switch and no logbook cursor.

    // The call part of s.
    QString CallAusCall(const QString& s) const;
    // The part of s from which the DXCC entity is found.
    QString PrefAusCall(const QString& s) const;
    // The split itself; D receives the D byte of the last call suffix the
    // split recognised, 255 when none.
    QString ZerlegeCall(const QString& s, bool CallTeil, std::uint8_t& D) const;
    // True when the prefix part of s is not empty and differs from its call part.
    bool CallhatPrefix(const QString& s) const;
    // Whether c2, following c1 after a "/", stays joined to the call, and how
    // many leading characters of c1 belong to the entity key (Laenge).
    static bool SpecialCall(const QString& c1, const QString& c2, std::uint8_t& Laenge, bool vorne);
    // The D byte that the split reports for c.
    std::uint8_t GetCallSuffixNoStat(const QString& c) const;
    // The WPX-style prefix: Q1ABC gives Q1; QA12BC gives QA12 (QA1 without wpxkonform).
    static QString HolePrefixAusCall(const QString& Call, bool wpxkonform);
    // The older splitter: the call (Haupt) or the portable part.
    static QString GetCallA98(const QString& c, bool Haupt);
    // Whether T (one or two characters) lies in an ITU call-sign series;
    // next is the character that follows T in the text, empty when none.
    static bool IstITUBlock(const QString& T, const QString& next);
    // Whether s is a call suffix of the table (or "QRP"); on a table match
    // D receives the entry's D byte.
    bool IstCallSuffix(const QString& T, std::uint8_t& D) const;

    // The call-suffix table, entries 1..18.
    void setCallSuffix(int i, const TCallSuffix& cs);      // outside 1..18 nothing
    TCallSuffix getCallSuffix(int i) const;                // outside 1..18 entry 18
    void resetCallSuffix();

    // --- ADIF entity numbers (adifnr.cpp) ----------------------------------------------
    // The first entity code 1..522 whose DXCC prefix equals dxcc (both
    // trimmed); 0 when none or when dxcc is empty.
    int DXCC2ADIFNr(const QString& dxcc) const;
    // The DXCC prefix of an entity code given as a decimal text, as stored
    // (padded to 5 characters); empty for anything but a number 1..522.
    QString ADIFNr2DXCC(const QString& Nr) const;
    QString ADIFNrInt2DXCC(int b) const;
    static bool HatStateCounty(const QString& DXCC);
    // The built-in entity table: 1..522, each left-aligned and blank-padded.
    static const QString& builtinAdifNr(int nr);

    // Whether a prefix look-up may open the DXCC choice dialog. Batch runs
    // save it, switch it off for their look-ups and restore it.
    bool GlobPrefixMenue = true;

    // --- Prefix tables and entity names (prefixnamen.cpp, prefixfeldtest.cpp) ---------------

    // The German form of an entity name for display; unknown names unchanged.
    QString PrefixDeutsch(const QString& PrefName) const;
    // Entities whose country-list line contains the word (or an English name
    // whose German texts contain it): items "DXCC;prefix;sel" (with
    // nurhauptdxcc "DXCC;;sel", main rows only) joined by single blanks.
    QString FindeSuchwortInCountrynamen(const QString& suchwort, bool nurhauptdxcc);
    // The DXCC keys and prefixes named by blank-separated search words, each
    // result a list of texts each followed by ",".
    void FindeAlleDXCCAusSuchwort(const QString& suchworte, QString& dxccs, QString& prefixe);
    // The call, prefix and DXCC kinds of the field validation: 0 invalid,
    // 1 valid, 2 a call of a typical shape, 3 a call word. Other kinds give
    // 0 and leave sresult alone.
    std::uint8_t strTest(enumStrTest e, const QString& sorig, QString& sresult, bool mitSuche);

    // One line per main-table row, in entity-name order: DXCC;prefix;sel;NAME;GERMAN NAME.
    // Built on the first country search that finds rows, and kept until the
    // prefix tables are replaced (CountryListeVerwerfen).
    QStringList TSDXCCCountry;
    bool TSDXCCCountryGebaut = false;
    void CountryListeVerwerfen()
    {
        TSDXCCCountry.clear();
        TSDXCCCountryGebaut = false;
    }

private:
    void OrdneCallTeile(QString& A, QString& B) const;
    void EntscheideCallTeil(const QString& P, const QString& Q, QString& call, QString& pref) const;
    bool istEntitaetsPrefix(const QString& s) const;

    std::array<TCallSuffix, 18> CallSuffixe;
    std::array<QString, 18> m_suffixText; // CallSuffixe[i].C as text, for the split
    std::array<QString, 522> AdifNr;      // copy of the built-in entity table
    QHash<QString, int> m_adifNachDxcc;   // trimmed prefix -> first entity code
};

extern ToPrefix* oPrefix;

// Switches the DXCC choice dialog on or off (off unless asked) for the
// look-ups of one scope and puts the switch back as it was however the scope
// ends. Without a prefix service it does nothing.
class PrefixMenueSchalter {
public:
    explicit PrefixMenueSchalter(bool an = false) : alt_(oPrefix ? oPrefix->GlobPrefixMenue : false)
    {
        if (oPrefix)
            oPrefix->GlobPrefixMenue = an;
    }
    ~PrefixMenueSchalter()
    {
        if (oPrefix)
            oPrefix->GlobPrefixMenue = alt_;
    }
    PrefixMenueSchalter(const PrefixMenueSchalter&) = delete;
    PrefixMenueSchalter& operator=(const PrefixMenueSchalter&) = delete;

private:
    bool alt_;
};

} // namespace melvok
