#pragma once
// ToStrings: the program's string toolbox, one global object (oStrings).
//
// The class is declared here in sections; each section's members are defined
// in their own source file, named at the section. Positions count from 1
// wherever a routine takes a position, and no routine fails for a position
// outside its text.

#include "core/text/keystr.h"
#include "core/text/strtestkind.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace melvok {

class ToStrings {
public:
    ToStrings() = default;

    // --- General string routines (hpstrings.cpp) ---------------------------

    // --- Key strings and stored number forms (hpkeys.cpp) ------------------
public:
    // Keys hold one byte per character (the low 8 bits of its code), so
    // ASCII and the Latin-1 letters pass through a key unchanged. A text of
    // more than 200 characters keeps its first 200.
    TKeyStr Str2KeyStr(const QString& s) const;
    template <int N> TKeyStr Str2KeyStr(const hpstring<N>& s) const { return Str2KeyStrBytes(s.data, s.length()); }
    TKeyStr Str2KeyStrBytes(const char* bytes, int count) const;
    // The first laenge bytes as characters of the same codes.
    QString KeyStr2Str(const TKeyStr& k) const;
    int StrLen(const TKeyStr& k) const { return k.laenge; }
    // Unsigned byte order, a proper prefix first: -1, 0 or 1.
    int strCmp(const TKeyStr& k1, const TKeyStr& k2) const;
    void strDelete1(TKeyStr& k, int index, int count) const;
    // isam: exactly Laenge bytes (at most 200), cut with zeros or filled
    // with blanks; otherwise k unchanged.
    TKeyStr PadCut(const TKeyStr& k, int Laenge, bool isam) const;
    // A whole number as key part: isam, the five-byte number key as five
    // characters of codes 0..255 (LongIntToKey); otherwise its decimal text.
    QString int2link(std::int32_t i, bool isam) const;
    QString link2KeyStr(std::int32_t i, bool isam) const { return int2link(i, isam); }
    // "" counts as "0", "sonstige" gives ""; else int2link(StrToInt_(s)).
    QString str2link(const QString& s, bool isam) const;

    // --- Picture masks and number text (hppicture.cpp) ---------------------

    // --- CSV and ADIF fields (hpcsvadif.cpp) -------------------------------
public:
    // Field Spalte (from 1) of a line in one of three layouts, chosen once
    // per line: quoted fields separated by ';' (the line holds '";"'),
    // quoted fields separated by ',' (it holds '","'), else plain ';'
    // fields. The field is trimmed and loses one enclosing pair of quotes;
    // with dotrim False a leading blank of a field of three or more
    // characters is kept. da is True when the field existed and was cleaned.
    QString FindeWertCSVPrim(int Spalte, const QString& s, bool& da, bool dotrim) const;
    QString FindeWertCSV(int Spalte, const QString& s, bool dotrim) const;
    // Plain ';' fields without any quote handling or cleaning.
    QString FindeWertCSVFast(int Spalte, const QString& s) const;
    std::int32_t GetIntCSV(int Spalte, const QString& s) const;
    double GetFloatCSV(int i, const QString& s) const;
    // Puts wert into field Spalte (1..100) and rewrites s as plain fields,
    // each followed by ';'.
    void SetzeWertCSV(int Spalte, const QString& wert, QString& s) const;
    // Items of a comma text (',' separated, items with blanks, commas or
    // quotes in double quotes). Uses the scratch list TSCommaTemp.
    QString FindeWertComma(int Spalte, const QString& s);
    void SetzeWertComma(int Spalte, const QString& wert, QString& s);
    void Semikolon2Komma(QStringList& TS) const;
    void Komma2Semikolon(QStringList& TS) const;
    // One ADIF item: "<head:len[:typ]>" + trim(wert) + " ".
    QString StrADIFs(const QString& head, const QString& wert, const QString& typ) const;
    // The trimmed value of the first item with that tag (any case), read up
    // to the next '<'; strLineorig, when given, is the line before any change
    // of case and the value is taken from it. Empty when the tag is missing.
    QString FindeWertADIFs(const QString& strADIFVarName, const QString& strLine,
                           const QString& strLineorig) const;

    // --- Registry strings (hpregistry.cpp) ---------------------------------

    // The suite's few stored values, by product and release. Two stores
    // stand in for the registry's two branches: the user's, searched first,
    // and the machine's. Product tags "XV", "QY" and "QE" select the key
    // "Software\Ostrel\<product>\<release>"; any other prog is the key path
    // itself. Reads by product fall back once to the release before.

    // 1 found under version, 2 found under version - 1, 0 neither.
    std::uint8_t LeseRegistryString(const QString& prog, const QString& version,
                                     const QString& was, QString& ergebnis) const;
    // True when was under key is a non-empty text, user store first. A value
    // stored as a number is no text and reads as missing.
    bool LeseRegistryStringPrim(const QString& key, const QString& was,
                                QString& ergebnis) const;
    bool SchreibeRegistryString(const QString& prog, const QString& version,
                                const QString& was, const QString& wert,
                                std::int32_t iwert) const;
    // iwert below 1 writes wert as text, else iwert as a 32-bit number.
    bool SchreibeRegistryStringPrim(const QString& key, const QString& was,
                                    const QString& wert, std::int32_t iwert) const;
    // The number value was under key in the user store, else the machine
    // store; false when neither holds a number there.
    bool LeseRegistryZahl(const QString& key, const QString& was, std::int32_t& zahl) const;
    // The folders of the two stores; empty texts restore the defaults (the
    // user's configuration folder and the system's, each + "/Ostrel").
    void setRegistryOrdner(const QString& benutzerOrdner, const QString& maschinenOrdner);
    QString registryDateiBenutzer() const;
    QString registryDateiMaschine() const;

private:
    QString m_registryOrdnerBenutzer;
    QString m_registryOrdnerMaschine;

public:

    // --- Field validation by kind (hpfieldtest.cpp) ------------------------
public:
    // Whether the typed text sorig is a valid value of field kind e, and its
    // stored form in sresult. 0: not valid; 1..4: valid, meaning per kind
    // (e.g. 2 a six-character locator, 4 a four-character one). Bands,
    // modes, calls, prefixes, DXCC entities and locator shapes come from the
    // reference data (core/refdatahooks.h), dates from the date object.
    std::uint8_t strTest(enumStrTest e, const QString& sorig, QString& sresult) const;
    // The name of the kind as spelled in enumStrTest; "strtest?" outside it.
    QString str(enumStrTest e) const;

    // --- Tolerant number parsing (hpnumparse.cpp) --------------------------

    // --- Short strings, byte fields and single characters (hpshortstr.cpp) -
};

extern ToStrings* oStrings;

} // namespace melvok
