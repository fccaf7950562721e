#pragma once
// ToStrings: the program's string toolbox, one global object (oStrings).
//
// The class is declared here in sections; each section's members are defined
// in their own source file, named at the section. Positions count from 1
// wherever a routine takes a position, and no routine fails for a position
// outside its text.

#include "core/text/hpstring.h"
#include "core/text/keystr.h"
#include "core/text/strtestkind.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace melvok {

// The program's own upper case (the letters of Windows-1252: umlauts and
// accented letters change case, 'ß' and 'µ' stay), the same on every
// machine whatever its locale: a Turkish locale's 'i' still becomes 'I'.
// Search keys and stored keys are upper-cased by it.
QString ansiGross(const QString& s);

// The text without the codes up to 32 (blanks, tabs, line ends, NUL) at
// either end.
QString ohneRandSteuerzeichen(const QString& s);

class ToStrings {
public:
    ToStrings() = default;

    // --- General string routines (hpstrings.cpp) ---------------------------
public:
    // Scratch list of the CSV field routines (FindeWertComma, SetzeWertComma);
    // each of them overwrites it before use.
    QStringList TSCommaTemp;

    // Substrings. Positions count from 1; a start below 1 counts as 1, a
    // start beyond the end or a count of 0 or less gives the empty text, and
    // an empty search text is never found.
    int strPos1(const QString& s1, const QString& s) const;
    QString strCopy1(const QString& s, int i1, int i2) const;
    QString strAb(const QString& s, const QString& s1, bool inklusive) const;
    QString strAb(const QString& s, int Zeichen) const;
    QString strBis(const QString& s, const QString& s1, bool inklusive) const;
    QString strBis(const QString& s, int Zeichen) const;
    // strBis(strAb(s, s1, inklusive), s2, inklusive).
    QString strZwischen(const QString& s, const QString& s1, const QString& s2, bool inklusive) const;
    // From position i1 up to the next s2; empty when s2 does not follow.
    QString strZwischen(const QString& s, int i1, const QString& s2) const;
    QString strErsetze(const QString& s, const QString& was, const QString& durch) const;
    void strDelete1(QString& s, int index, int count) const;
    void strDelete1(QByteArray& s, int index, int count) const;
    void strinsert1(const QString& was, QString& wohin, int pos) const;
    // Deletes the character at pos when the first s1 in s begins there.
    void strDeleteIf(QString& s, const QString& s1, int pos) const;
    // Single-byte twins of strCopy1, strAb and strBis.
    QByteArray ansistrCopy1(const QByteArray& s, int i1, int i2) const;
    QByteArray ansistrAb(const QByteArray& s, const QByteArray& s1, bool inklusive) const;
    QByteArray ansistrAb(const QByteArray& s, int Zeichen) const;
    QByteArray ansistrBis(const QByteArray& s, const QByteArray& s1, bool inklusive) const;
    QByteArray ansistrBis(const QByteArray& s, int Zeichen) const;

    // The names with leading underscores (_TrimSpaces, __Form, ...) are kept
    // as every caller knows them; no compiler or library name uses them.

    // Trimming and case. The routines on short strings also take a text and
    // cut their result to the 255 characters a short string holds.
    QString trim(const QString& s) const;                 // codes <= 32, both ends
    QString _TrimSpaces(const QString& s) const;          // blanks and tabs, both ends
    template <int N> QString _TrimSpaces(const hpstring<N>& s) const { return _TrimSpaces(s.str()); }
    QString _TrimLastSpaces(const QString& s) const;      // blanks and tabs at the end
    template <int N> QString _TrimLastSpaces(const hpstring<N>& s) const { return _TrimLastSpaces(s.str()); }
    // Blanks at the end, blanks and NUL characters at the front.
    QString TrimSpacesmit0(const QString& s) const;
    template <int N> QString TrimSpacesmit0(const hpstring<N>& s) const { return TrimSpacesmit0(s.str()); }
    // Locale case: umlauts change case, 'ß' stays 'ß'.
    QString AnsiUpperCase(const QString& s) const;
    template <int N> QString AnsiUpperCase(const hpstring<N>& s) const { return AnsiUpperCase(s.str()); }
    QString AnsiLowerCase(const QString& s) const;
    QString StUpcase(const QString& s) const;             // short string: at most 255
    QString StLocase(const QString& s) const;
    QString FastUpperCase(const QString& s) const;        // ASCII letters only
    QString FastLowerCase(const QString& s) const;
    QChar UpCase(QChar c) const;                          // 'a'..'z' only
    QString CharReplace(const QString& s, QChar oldChar, QChar newChar) const;

    // Filling and fixed width. Lengths are 0..255 (outside values are cut to
    // that range); no routine cuts a text that is already long enough.
    QString Pad(const QString& S, int Len) const;
    QString PadCh(const QString& S, QChar Ch, int Len) const;
    QString LeftPad(const QString& S, int Len) const;
    QString LeftPadCh(const QString& S, QChar Ch, int Len) const;
    QString CenterCh(const QString& S, QChar Ch, int Width) const;
    QString Center(const QString& S, int Width) const;
    // isam: cut or blank-pad to exactly Laenge characters; else S unchanged.
    QString PadCut(const QString& S, int Laenge, bool isam) const;
    template <int N> QString PadCut(const hpstring<N>& S, int Laenge, bool isam) const { return PadCut(S.str(), Laenge, isam); }
    QString PadCutUpcase(const QString& S, int Laenge, bool isam) const;

    // Comparison, lists and small converters.
    int strCmp(const QString& s1, const QString& s2) const;     // -1, 0, 1; ordinal
    bool strEqual(const QString& s1, const QString& s2) const;  // ASCII case ignored
    bool Empty(const QString& s) const;                         // only blanks and NULs
    // Splits s at every trenner into ts (cleared first); nothing without ts.
    void explode(const QString& trenner, const QString& s, QStringList* ts) const;
    void explode(const QString& trenner, const QString& s, QStringList& ts) const { explode(trenner, s, &ts); }
    // Every item followed by trenner.
    QString implode(const QString& trenner, const QStringList& ts) const;
    QString strCombine(const QString& op, const QString& s1, const QString& s2) const;
    QString QuotedStr(const QString& s) const;
    QString Konvert2Filename(const QString& s) const;
    QString Konv2MW(const QString& s) const;
    QString DoStrichNull(const QString& s) const;
    QString EntferneStrichNull(const QString& s) const;
    // The next key text after s at the fixed length b ('' after the last).
    QString IncStr(const QString& s, int b, QChar Leerz) const;
    // Loads the lines of a file opened for shared reading; the encoding is
    // taken from a byte-order mark, else Windows-1252. False (and an empty
    // list) when the file cannot be opened or read.
    bool LoadIntoStringsReadOnly(const QString& aFileName, QStringList& aStrings) const;
    // Copies Source into Dest with its terminating zero, at most DestSize
    // characters in all (the text is cut to fit); answers Dest.
    char16_t* StrPCopy(char16_t* Dest, int DestSize, const QString& Source) const;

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
public:
    // The general float formats of FloatToStrF.
    enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

    // R merged into the picture mask (form characters "#@*$-+,."); a number
    // that does not fit shows '*' in every digit place. Mask and result hold
    // at most 255 characters.
    QString __Form(const QString& sMask, double R) const;
    // The same merge on a mask of any length.
    QString _Formansi(const QString& sMask, double R) const;
    // L merged with every separator of the mask a thousands separator.
    QString __LongIntForm(const QString& sMask, std::int32_t L) const;

    // Width 0: decimal; > 0: right-aligned in width places ('*' when it does
    // not fit); < 0: the empty text.
    QString Str(std::int32_t i, int width) const;
    QString Str(std::uint8_t i, int width) const;
    QString Str(std::int64_t i, int width) const;
    template <std::integral T>
        requires(!std::is_same_v<T, bool> && !std::is_same_v<T, std::int32_t>
                 && !std::is_same_v<T, std::uint8_t> && !std::is_same_v<T, std::int64_t>)
    QString Str(T i, int width) const
    {
        if constexpr (std::is_signed_v<T>)
            return Str(static_cast<std::int64_t>(i), width);
        else
            return strUnsignedPicture(static_cast<std::uint64_t>(i), width);
    }
    // Zero-filled to width digits, the sign not shown.
    QString NullStr(std::int32_t i, int width) const;
    QString NullStr(std::int64_t i, int width) const;
    // width integer places (0: eleven, trimmed), Komma and decimals places;
    // decimals -1: up to four, trailing zeros removed.
    QString Str(double e, int width, int decimals, QChar Komma) const;
    QString NullStr(double e, int width, int decimals, QChar Komma) const;
    QString Double2Str(double d) const;                   // Str(d, 0, 7, ',')
    QString Str(bool b, const QString& ja, const QString& nein) const;

    template <std::integral T> QString IntToStr(T Value) const { return QString::number(Value); }
    // Upper-case hexadecimal of the value's own width (two's complement for
    // negatives), at least Digits digits (0..255).
    template <std::integral T> QString IntToHex(T Value, int Digits) const
    {
        return hexOf(static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(Value)), Digits);
    }
    // Up to 15 significant digits, the user's decimal separator.
    QString FloatToStr(double Value) const;
    QString FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits) const;
    // Writes Args by the format (%d %u %x %e %f %g %n %m %s %p, with index,
    // '-', width and precision) into Buffer, at most BufLen characters;
    // answers the number written.
    int FormatBuf(QChar* Buffer, int BufLen, const QString& Format, int FmtLen,
                  const QVariantList& Args) const;
    QString GetStringPreis(double d) const;               // number format, 2 decimals
    // Numbers with '.' between the digit groups.
    QString PunktStr(std::int32_t i) const;
    QString PunktStr(std::int64_t i) const;
    QString PunktStr(double e, int decimals) const;
    QString PunktStrXV7(std::int32_t i, int width) const;
    QString PunktStrXV7(double e, int width, int decimals, QChar Komma) const;

private:
    QString strUnsignedPicture(std::uint64_t i, int width) const;
    static QString hexOf(std::uint64_t v, int digits);
public:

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
    // The trimmed value of the first sound item of exactly that tag (any
    // case), its length honoured (the ADIF reader, adifleser.h); strLineorig,
    // when given, is the line before any change of case and the value is
    // taken from it. Empty when the tag is missing or its item broken.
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
public:
    // A whole number (decimal, or hexadecimal after '$', 'x' or "0x"); 0 for
    // anything else, for a ',' anywhere and for values beyond 32 bits.
    std::int32_t StrToInt_(const QString& S) const;
    // Thousands separators, '.' and blanks removed first; 0 with a ','.
    std::int32_t StrToIntPunkt(const QString& S) const;
    // S with ',' or '.' adapted to the user's decimal separator. A text that
    // does not read gives 0 and sets *ok false.
    double StrToFloat(const QString& S, bool* ok = nullptr) const;
    // A non-negative decimal number with ',' or '.'; r = 0 for other characters.
    bool vals(const QString& s, double& r) const;
    double Str2Double(const QString& s) const;
    // As vals, r in millionths (MHz to Hz).
    bool vals1000000e(const QString& s, long double& r) const;
    long double Str2Double1000000(const QString& s) const;
    // streng: digits only; else digits, blanks, '$', ',', '.' and no-break space.
    bool IstZahl(const QString& s, bool streng) const;

    // --- Short strings, byte fields and single characters (hpshortstr.cpp) -
public:
    // Writes s into a short-string field of capacity n (n + 1 bytes: the
    // length byte, then the text), cut to n bytes.
    void Short(void* field, int n, const QByteArray& s) const;
    template <int N> void Short(hpstring<N>& field, const QByteArray& s) const { Short(&field, N, s); }
    template <int N> QString Str(const hpstring<N>& s) const { return s.str(); }
    hpstring255 Str2hpShortString(const QString& s) const;
    // Byte fields of l bytes, byte value = character code.
    QString dbStr(const void* field, int l) const;        // NUL read as blank, trimmed
    QByteArray dbStrmove(const void* field, int l) const;
    void putdbStr(void* field, int l, const QString& s) const;  // blank-filled
    // Single characters; a one-byte character is a char, mapped by code value.
    QString char2str(char c) const;
    QString char2str(QChar c) const;
    QString char2str(char16_t c) const { return char2str(QChar(c)); }
    QChar str2char(const QString& s) const;
    char str2hpansichar(const QString& s) const;
    char Char2hpAnsichar(QChar c) const;
    QChar hpAnsichar2Char(char c) const;
    QChar hpAnsichar2Char(QChar c) const;
    QChar hpAnsichar2Char(char16_t c) const { return QChar(c); }
    char Chr(std::uint8_t b) const;
    hpstring255 CharStr(QChar Ch, int Len) const;
    int StrLen(const QString& s) const;
    template <int N> int StrLen(const hpstring<N>& s) const { return s.length(); }
    // New bytes are zero.
    void SetLenAnsi(QByteArray& S, int NewLength) const;
    template <int N> void SetLenShort(hpstring<N>& s, int NewLength) const { s.setLength(NewLength); }
};

extern ToStrings* oStrings;

} // namespace melvok
