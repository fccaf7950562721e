#pragma once
// ToStrings: the program's string toolbox, one global object (oStrings).
//
// The class is declared here in sections; each section's members are defined
// in their own source file, named at the section. Positions count from 1
// wherever a routine takes a position, and no routine fails for a position
// outside its text.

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
