// The band table: built-in data and the conversions between band forms.
#include "refdata/baender.h"

#include "refdata/refnum.h"

#include <cmath>
#include <initializer_list>

namespace melvok {

// Starts out null, and the constructor does not set it, so an instance must be created and
// assigned before anything is read through this pointer.
ToBaender* oBaender = nullptr;

namespace {

// One row of built-in data in plain literals; baueBaenderTabelle() turns it into a TXv5Band with
// Qt strings. The fields are filled by position, so a new field must be added at the same place in
// each row.
struct BandRohdaten {
    char16_t code;
    const char* name;
    const char* gruppe;
    const char* adif;
    // A value of -1 marks an unused alternative; Band2Freq() only tries alternatives above 0.
    double wert, wertAlt1, wertAlt2;
    const char* freqName; // UTF-8
    double freqWert;
    // Three pairs of limits in MHz, one for each region. Pair 1 is also the one active at start.
    double min1, max1, min2, max2, min3, max3;
    const char* cab;
    const char* freqCab;
    // At most 20 names, because sNameAlt has 20 slots and the copy loop does not count against
    // that size; the 1.2cm row uses all 20. They must be upper case, since the look-ups compare
    // them with upper-cased text.
    std::initializer_list<const char*> alias;
};

// Lower limits lie just below the band edge, so that the edge itself belongs
// to the band (lower limit exclusive, upper inclusive).
const BandRohdaten kBaenderRoh[26] = {
    {u't', "0.6cm", "", "6mm", 0.006, -1, -1, "47 GHz", 47088.0,
     47087.9999, 47200.0, 47000.0, 47200.0, 47000.0, 47200.0, "47G", "47G",
     {"0,6", "0.6", "0.6 CM", "0,6 CM", "0.6CM", "0,6CM", "0.6 C", "0,6 C", "0.6C", "0,6C", "6MM", "6 MM"}},
    {u's', "1.2cm", "SHF", "1.25cm", 0.012, 1.2, -1, "24 GHz", 24000.0,
     23999.9999, 24250.0, 23999.9999, 24250.0, 23999.9999, 24250.0, "24G", "24G",
     {"1,2", "1.2", "1.2 CM", "1,2 CM", "1.2CM", "1,2CM", "1.2 C", "1,2 C", "1.2C", "1,2C",
      "1,25", "1.25", "1.25 CM", "1,25 CM", "1.25CM", "1,25CM", "1.25 C", "1,25 C", "1.25C", "1,25C"}},
    {u'q', "3 cm", "SHF", "3cm", 0.03, 3.0, -1, "10 GHz", 10000.0,
     9999.9999, 10500.0, 9999.9999, 10500.0, 9999.9999, 10500.0, "10G", "10G",
     {"3", "3 CM", "3CM", "3 C", "3C"}},
    {u'p', "6 cm", "SHF", "6cm", 0.06, -1, -1, "5,7 GHz", 5650.0,
     5649.9999, 5850.0, 5649.9999, 5850.0, 5649.9999, 5850.0, "5.7G", "5.7G",
     {"6 CM", "6CM", "6 C", "6C"}},
    {u'o', "9 cm", "SHF", "9cm", 0.09, 9.0, -1, "3,4 GHz", 3400.0,
     3399.9999, 3475.0, 3299.9999, 3500.0, 3299.9999, 3500.0, "3.4G", "3.4G",
     {"9", "9 CM", "9CM", "9 C", "9C"}},
    {u'n', "13 cm", "SHF", "13cm", 0.13, 0.12, 13.0, "2,3 GHz", 2400.0,
     2319.9999, 2450.0, 2299.9999, 2450.0, 2299.9999, 2450.0, "2.3G", "2.3G",
     {"13", "13 CM", "13CM", "13 C", "13C"}},
    {u'm', "23 cm", "SHF", "23cm", 0.23, 23.0, -1, "1,3 GHz", 1240.0,
     1239.9999, 1300.0, 1239.9999, 1300.0, 1239.9999, 1300.0, "1.2G", "1.2G",
     {"23", "23 CM", "23CM", "23 C", "23C"}},
    {u'x', "33 cm", "SHF", "33cm", 0.33, 33.0, -1, "920 MHz", 902.0,
     901.9999, 928.0, 901.9999, 928.0, 901.9999, 928.0, "902", "902",
     {"902", "902MHZ"}},
    {u'l', "70 cm", "UKW", "70cm", 0.7, -1, -1, "435 MHz", 430.0,
     429.9999, 440.0, 419.9999, 450.0, 429.9999, 440.0, "432", "432",
     {"70 CM", "70CM", "70 C", "70C", "435MHZ", "435M"}},
    {u'y', "1.25 m", "UKW", "1.25m", 1.25, -1, -1, "222 MHz", 222.0,
     221.9999, 225.0, 221.9999, 225.0, 221.9999, 225.0, "222", "222",
     {"222 M", "222M", "222MHZ"}},
    {u'k', "2 m", "UKW", "2m", 2.0, -1, -1, "145 MHz", 144.0,
     143.9999, 146.0, 143.9999, 148.0, 143.9999, 148.0, "2M", "144",
     {"2", "2 M", "2M", "145MHZ", "145M", "144M", "144MHZ"}},
    {u'u', "4 m", "UKW", "4m", 4.0, -1, -1, "70 MHz", 70.01,
     69.7999, 71.0, 69.7999, 71.0, 69.7999, 71.0, "4M", "70",
     {"4", "4 M", "4M", "70M"}},
    {u'j', "6 m", "UKW", "6m", 6.0, -1, -1, "50 MHz", 50.0,
     49.9999, 54.0, 49.9999, 54.0, 49.9999, 54.0, "6M", "50",
     {"6", "6 M", "6M", "50M"}},
    {u'z', "8 m", "UKW", "8m", 8.0, -1, -1, "40 MHz", 40.7,
     40.659, 40.7, 40.659, 40.7, 40.659, 40.7, "8M", "40",
     {"8", "8 M", "8M", "41M"}},
    {u'i', "10 m", "KW", "10m", 10.0, -1, -1, "28 MHz", 28.0,
     27.9999, 29.7, 27.9999, 29.7, 27.9999, 29.7, "10M", "28000",
     {"10", "10 M", "10M", "28M"}},
    {u'h', "12 m", "KW", "12m", 12.0, -1, -1, "25 MHz", 24.89,
     24.889, 25.0, 24.889, 25.0, 24.889, 25.0, "12M", "25000",
     {"12", "12 M", "12M", "25M"}},
    {u'g', "15 m", "KW", "15m", 15.0, -1, -1, "21 MHz", 21.0,
     20.9999, 21.45, 20.9999, 21.45, 20.9999, 21.45, "15M", "21000",
     {"15", "15 M", "15M", "21M"}},
    {u'f', "17 m", "KW", "17m", 17.0, -1, -1, "18 MHz", 18.1,
     18.0679, 18.1681, 18.0679, 18.1681, 18.0679, 18.1681, "17M", "18000",
     {"17", "17 M", "17M", "18M"}},
    {u'e', "20 m", "KW", "20m", 20.0, -1, -1, "14 MHz", 14.0,
     13.9999, 14.35, 13.9999, 14.35, 13.9999, 14.35, "20M", "14000",
     {"20", "20 M", "20M", "14M"}},
    {u'd', "30 m", "KW", "30m", 30.0, -1, -1, "10 MHz", 10.1,
     10.099, 10.2, 10.099, 10.2, 10.099, 10.2, "30M", "10000",
     {"30", "30 M", "30M"}},
    {u'c', "40 m", "KW", "40m", 40.0, -1, -1, "7 MHz", 7.0,
     6.9999, 7.2, 6.9999, 7.3, 6.9999, 7.2, "40M", "7000",
     {"40", "40 M", "40M", "7M"}},
    {u'v', "60 m", "KW", "60m", 60.0, -1, -1, "5 MHz", 5.352,
     5.35149, 5.3665, 5.35149, 5.3665, 5.35149, 5.3665, "60M", "5000",
     {"60", "60 M", "60M"}},
    {u'b', "80 m", "KW", "80m", 80.0, -1, -1, "3,5 MHz", 3.5,
     3.4999, 3.9, 3.4999, 4.0, 3.4999, 3.9, "80M", "3500",
     {"80", "80 M", "80M"}},
    {u'a', "160 m", "KW", "160m", 160.0, -1, -1, "1,8 MHz", 1.815,
     1.809, 2.0, 1.7999, 2.0, 1.7999, 2.0, "160M", "1800",
     {"160", "160 M", "160M"}},
    {u'w', "630 m", "", "630m", 630.0, -1, -1, "", 0.472,
     0.472, 0.479, 0.472, 0.479, 0.472, 0.479, "630M", "630M",
     {"630", "630 M", "630M"}},
    {u'r', "2190m", "", "2190m", 2190.0, 2189.0, -1, "", 0.137,
     0.1356999, 0.1378, 0.1356999, 0.1378, 0.1356999, 0.1378, "2190M", "2190M",
     {"2189", "2189 M", "2189M", "2190", "2190 M", "2190M"}},
};

// Converts the raw rows one to one, so both arrays must keep the same length and the row order
// becomes the band index. That order is visible outside: it decides which row wins a search, the
// sequence of alleBaender() and the codes strTest() lists for a group.
TarrXv5Band baueBaenderTabelle()
{
    TarrXv5Band t;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const BandRohdaten& r = kBaenderRoh[i];
        TXv5Band& b = t[i];
        b.cCode = QChar(r.code);
        b.sName = QString::fromLatin1(r.name);
        b.Gruppe = QString::fromLatin1(r.gruppe);
        b.sNameADIF = QString::fromLatin1(r.adif);
        b.dWert = r.wert;
        b.dWertAlt1 = r.wertAlt1;
        b.dWertAlt2 = r.wertAlt2;
        b.sFreqName = QString::fromUtf8(r.freqName);
        b.dFreqWert = r.freqWert;
        b.dFreqMin1 = r.min1; b.dFreqMax1 = r.max1;
        b.dFreqMin2 = r.min2; b.dFreqMax2 = r.max2;
        b.dFreqMin3 = r.min3; b.dFreqMax3 = r.max3;
        // Region 1 is active from the start, so frequency look-ups work before
        // SetBandgrenzenIARU() has been called; the constructor relies on this.
        b.dFreqMin = r.min1;
        b.dFreqMax = r.max1;
        b.sNameCAB = QString::fromLatin1(r.cab);
        b.sFreqCAB = QString::fromLatin1(r.freqCab);
        std::size_t k = 0;
        // Filling without gaps lets baenderAliasHat() stop at the first empty slot.
        for (const char* a : r.alias) b.sNameAlt[k++] = QString::fromLatin1(a);
    }
    return t;
}

// Channels in MHz, in ascending order. They are copied into 30 slots, so the list must not grow
// beyond that; rundeAufKanal() settles a tie in favour of the earlier entry.
const double kFT8[] = {1.84, 3.573, 5.357, 7.071, 7.074, 10.133, 10.136, 14.071, 14.074, 18.1, 21.074,
                       21.076, 24.915, 28.074, 50.303, 50.31, 50.313, 50.323, 50.33, 70.154, 144.174, 432.174};
// Same form as kFT8, but with room for 20 entries.
const double kFT4[] = {3.575, 7.047, 10.14, 14.08, 18.104, 21.14, 24.919, 28.18, 50.318, 144.17};

// The 60 m band also owns, in the frequency look-ups, every frequency of this
// wider range that no table entry claims.
constexpr double k60mVon = 5.25;
// Both ends of this range count as inside. The table row itself covers only 5.35149 to 5.3665, so
// 5.3 MHz reaches the 60 m band through this range alone.
constexpr double k60mBis = 5.45;

// The name look-ups: trimmed and upper-cased 'a'..'z'.
QString baenderNameNorm(const QString& s)
{
    // Only outer blanks go; an inner blank stays, which is why the alias lists hold both "20 M"
    // and "20M".
    return refnum::fastUpper(s.trimmed());
}

// Expects text already passed through baenderNameNorm(). An empty text matches nothing, because
// the loop ends at an empty slot before comparing it.
bool baenderAliasHat(const TXv5Band& b, const QString& t)
{
    for (const QString& a : b.sNameAlt) {
        if (a.isEmpty()) break; // slots are filled from the front
        if (a == t) return true;
    }
    return false;
}

// The slot is in MHz and the tested value in kHz. The tolerance of 1e-6 kHz is a thousandth of a
// hertz, so 7074 matches the slot 7.074 and 7074.001 does not.
bool ftPasst(double slotMHz, double KHz)
{
    // Compared as the stored kHz value; the tolerance only absorbs the binary
    // representation of the MHz figures (7.074 * 1000).
    return std::fabs(slotMHz * 1000.0 - KHz) < 1e-6;
}

} // namespace

// The band table is built in the initialiser list because Freq2Code() in the body searches it. The
// codes stored with the channels are worked out once, under the region 1 limits, and are not
// renewed on a change of region; each listed channel lies in the same band under all three sets of
// limits.
ToBaender::ToBaender()
    : arrBaender(baueBaenderTabelle())
{
    // Slots past the end of the list keep frequency 0, which the test and rounding routines take
    // as empty.
    for (std::size_t i = 0; i < std::size(kFT8); ++i)
        FT8Freqs[i] = {kFT8[i], Freq2Code(kFT8[i])};
    for (std::size_t i = 0; i < std::size(kFT4); ++i)
        FT4Freqs[i] = {kFT4[i], Freq2Code(kFT4[i])};
}

// --- Code and index -----------------------------------------------------------

int ToBaender::BandC2Index(QChar c) const
{
    // Neither ' ' nor '0' is a table code, so both give -1 and callers that accept '0' must handle
    // it before coming here.
    for (int i = 0; i <= 25; ++i)
        if (arrBaender[std::size_t(i)].cCode == c) return i;
    return -1;
}

QChar ToBaender::Index2BandCode(int i) const
{
    if (i < 0 || i > 25) return QLatin1Char(' ');
    return arrBaender[std::size_t(i)].cCode;
}

// The two fixed-width forms and the question-mark form have no case of their own here and give the
// plain display name; padding is done only in Freq2BandName().
QString ToBaender::Index2Bandname(int i, enumBandname e) const
{
    if (i < 0 || i > 25) return QString();
    const TXv5Band& b = arrBaender[std::size_t(i)];
    switch (e) {
    case eBandnameADIF:
        return b.sNameADIF;
    case eBandnameOhneLZ: {
        QString s = b.sName;
        s.remove(QLatin1Char(' '));
        return s;
    }
    // Removes the first blank and then the first 'm', so "20 m" becomes "20" while "70 cm" becomes
    // "70c" and stays distinct from a metre band.
    case eBandnameMin: {
        QString s = b.sName;
        qsizetype p = s.indexOf(QLatin1Char(' '));
        if (p >= 0) s.remove(p, 1);
        p = s.indexOf(QLatin1Char('m'));
        if (p >= 0) s.remove(p, 1);
        return s;
    }
    default:
        return b.sName;
    }
}

QString ToBaender::alleBaender() const
{
    QString s;
    s.reserve(26);
    for (const TXv5Band& b : arrBaender) s += b.cCode;
    return s;
}

// --- Code to text and back ------------------------------------------------------

QString ToBaender::Code2BandName(QChar c, bool adif) const
{
    if (c == u'0') return QStringLiteral("all");
    const int i = BandC2Index(c);
    if (i < 0) return QStringLiteral("???");
    return adif ? band(i).sNameADIF : band(i).sName;
}

QString ToBaender::Code2CabName(QChar c, bool Freq) const
{
    if (c == u'0') return QStringLiteral("ALL");
    const int i = BandC2Index(c);
    if (i < 0) return QStringLiteral("-");
    return Freq ? band(i).sFreqCAB : band(i).sNameCAB;
}

QChar ToBaender::CabName2Code(const QString& s) const
{
    // Accepts either Cabrillo form: "20m" and "14000" both give 'e'. The text is upper-cased but
    // not trimmed, so a surrounding blank prevents a match.
    const QString t = s.toUpper();
    if (t == u"ALL") return QLatin1Char('0');
    for (const TXv5Band& b : arrBaender)
        if (b.sFreqCAB == t || b.sNameCAB == t) return b.cCode;
    return QLatin1Char(' ');
}

// An empty result can mean an unknown code or a band without a frequency name, such as 'w' or 'r'.
QString ToBaender::BandCode2Freqname(QChar c) const
{
    const int i = BandC2Index(c);
    return i < 0 ? QString() : band(i).sFreqName;
}

double ToBaender::Code2Freq(QChar c, QChar modecode) const
{
    // These pairs of mode and band replace the nominal frequency and must be tested before the
    // table: 'b' on 20 m gives 14.126 where the table has 14.0.
    if (modecode == u'a' && c == u'b') return 3.52;
    if (modecode == u'b' && c == u'b') return 3.61;
    if (modecode == u'b' && c == u'e') return 14.126;
    const int i = BandC2Index(c);
    return i < 0 ? 0.0 : band(i).dFreqWert;
}

// --- Band value -------------------------------------------------------------------

double ToBaender::Band2Freq(double B, const QString&) const
{
    // Zero means no band, both as input and as result. Otherwise the main value and the
    // alternatives of a row are tried together and the first row that fits wins: 2 gives 144.0, 23
    // matches the first alternative of the 23 cm row and gives 1240.0, and 13 matches the second
    // alternative of the 13 cm row and gives 2400.0.
    if (B == 0) return 0;
    for (const TXv5Band& b : arrBaender) {
        if (refnum::gleich5(b.dWert, B)
            || (b.dWertAlt1 > 0 && refnum::gleich5(b.dWertAlt1, B))
            || (b.dWertAlt2 > 0 && refnum::gleich5(b.dWertAlt2, B)))
            return b.dFreqWert;
    }
    return 0;
}

double ToBaender::GetFreqWert(int index, const QString&) const
{
    // band() indexes the array without a range check, so this test has to come first.
    if (index < 0 || index > 25) return 0;
    return band(index).dFreqWert;
}

// Compares the main value only, unlike Band2Freq(): 0.23 gives 'm', but the alternative 23 gives '
// '.
QChar ToBaender::Band2Code(double b) const
{
    for (const TXv5Band& x : arrBaender)
        if (refnum::gleich5(x.dWert, b)) return x.cCode;
    return QLatin1Char(' ');
}

QString ToBaender::Band2Name(double B, bool adif) const
{
    for (const TXv5Band& x : arrBaender)
        if (refnum::gleich5(x.dWert, B)) return adif ? x.sNameADIF : x.sName;
    return QString();
}

// --- Frequency to band --------------------------------------------------------------

int ToBaender::freqIndex(double r) const
{
    // The first row whose active limits hold r wins. The wider 60 m range is tried only after the
    // whole table has failed, so it can never take a frequency from a row: 5.3 matches no row and
    // then gives index 21, the row of 'v'.
    for (int i = 0; i <= 25; ++i) {
        const TXv5Band& b = arrBaender[std::size_t(i)];
        if (b.dFreqMin < r && r <= b.dFreqMax) return i;
    }
    if (r >= k60mVon && r <= k60mBis) return BandC2Index(QLatin1Char('v'));
    return -1;
}

QChar ToBaender::Freq2Code(double r) const
{
    const int i = freqIndex(r);
    return i < 0 ? QLatin1Char(' ') : band(i).cCode;
}

QChar ToBaender::FreqS2Code(const QString& s) const
{
    return Freq2Code(refnum::str2Double(s));
}

double ToBaender::Freq2Band(double f) const
{
    // Gives the wavelength value rather than a code, with 0 for no band. The 60.0 returned for the
    // wider 60 m range must stay equal to dWert of row 'v'.
    if (f == 0) return 0;
    for (const TXv5Band& b : arrBaender)
        if (b.dFreqMin <= f && f <= b.dFreqMax) return b.dWert;
    if (f >= k60mVon && f <= k60mBis) return 60.0;
    return 0;
}

QString ToBaender::Freq2BandName(double d, enumBandname Mode) const
{
    const int i = freqIndex(d);
    if (i < 0) {
        // The blank results have the same width as the names of their form, so columns stay
        // aligned when a frequency lies in no band.
        switch (Mode) {
        case eBandname5Zeichen: return QStringLiteral("     ");
        case eBandName4Zeichen: return QStringLiteral("    ");
        case eBandnameMitFrageZeichen: return QStringLiteral("???");
        default: return QString();
        }
    }
    const TXv5Band& b = band(i);
    if (Mode == eBandnameADIF) return b.sNameADIF;
    QString s = b.sName.trimmed();
    switch (Mode) {
    // Drops the blank, cuts to four characters and pads on the left: "20 m" becomes " 20m", and
    // "1.25 m" is shortened to "1.25".
    case eBandName4Zeichen: {
        const qsizetype p = s.indexOf(QLatin1Char(' '));
        if (p >= 0) s.remove(p, 1);
        return s.left(4).rightJustified(4, QLatin1Char(' '));
    }
    // Keeps the inner blank, so "20 m" becomes " 20 m" and "70 cm" fits exactly.
    case eBandname5Zeichen:
        return s.left(5).rightJustified(5, QLatin1Char(' '));
    case eBandnameOhneLZ:
        s.remove(QLatin1Char(' '));
        return s;
    default:
        return s;
    }
}

QString ToBaender::Freq2BandName(const QString& s, enumBandname Mode) const
{
    return Freq2BandName(refnum::str2Double(s), Mode);
}

// --- Names to codes and values -------------------------------------------------------

QChar ToBaender::BandName2Code(const QString& s) const
{
    // Searches the alias lists alone, not the display or ADIF names, so a spelling is found here
    // only if it is listed as an alias. "20m" is normalised to "20M" and gives 'e'.
    const QString t = baenderNameNorm(s);
    if (t.isEmpty()) return QLatin1Char(' ');
    for (const TXv5Band& b : arrBaender)
        if (baenderAliasHat(b, t)) return b.cCode;
    return QLatin1Char(' ');
}

double ToBaender::BandName2Freq(const QString& band, const QString&) const
{
    const QString t = baenderNameNorm(band);
    if (t.isEmpty()) return 0;
    // Accepts more than BandName2Code(), since the display and ADIF names are compared in upper
    // case as well: "33cm" gives 902.0 through its ADIF name although no alias has that form.
    for (const TXv5Band& b : arrBaender) {
        if (refnum::fastUpper(b.sName) == t || refnum::fastUpper(b.sNameADIF) == t
            || baenderAliasHat(b, t))
            return b.dFreqWert;
    }
    return 0;
}

QString ToBaender::BandName2FreqS(const QString& band, const QString& mode) const
{
    if (band.isEmpty()) return QString();
    const double f = BandName2Freq(band, mode);
    // Zero is the "not found" value of BandName2Freq(), so it becomes an empty text instead of a
    // printed 0. A found frequency is written with a decimal comma.
    if (f == 0) return QString();
    return refnum::floatToStr(f).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString ToBaender::BandName2Gruppe(const QString& s) const
{
    const QString t = baenderNameNorm(s);
    // An empty result is ambiguous: unknown names give it, and so do the bands that belong to no
    // group, such as 630 m.
    if (t.isEmpty()) return QString();
    for (const TXv5Band& b : arrBaender) {
        // The stored names are compared as they stand, so only their
        // upper-case forms can match the upper-cased text.
        if (b.sName == t || b.sNameADIF == t || b.sNameCAB == t || b.sFreqName == t
            || baenderAliasHat(b, t))
            return b.Gruppe;
    }
    return QString();
}

QString ToBaender::FreqName2BandName(const QString& s) const
{
    // Returns the row for a frequency name written with or without its blank: "145mhz" is
    // upper-cased, equals "145 MHZ" once the blank is removed, and leads to "2m". The decimal mark
    // must be the stored comma, as in "3,5 MHz". Rows without a frequency name are skipped.
    const int i = [&] {
        if (s.isEmpty()) return -1;
        const QString t = s.toUpper();
        for (int k = 0; k <= 25; ++k) {
            const QString f = arrBaender[std::size_t(k)].sFreqName.toUpper();
            if (f.isEmpty()) continue;
            if (f == t) return k;
            QString g = f;
            g.remove(QLatin1Char(' '));
            if (g == t) return k;
        }
        return -1;
    }();
    return i < 0 ? QString() : band(i).sNameADIF;
}

// Matches names as FreqName2BandName() does but returns the nominal frequency, which can differ
// from the number in the name: "145 MHz" gives 144.0 and "435 MHz" gives 430.0.
double ToBaender::FreqName2Freq(const QString& s) const
{
    if (s.isEmpty()) return 0;
    const QString t = s.toUpper();
    for (const TXv5Band& b : arrBaender) {
        const QString f = b.sFreqName.toUpper();
        if (f.isEmpty()) continue;
        QString g = f;
        g.remove(QLatin1Char(' '));
        if (f == t || g == t) return b.dFreqWert;
    }
    return 0;
}

void ToBaender::getListeFreqnamen(QStringList& ts) const
{
    ts.clear();
    // Runs backwards so that the list rises in frequency, from "50 MHz" to "47 GHz". The threshold
    // also keeps out the two bands whose frequency name is empty.
    for (int i = 25; i >= 0; --i) {
        const TXv5Band& b = band(i);
        if (b.dFreqWert >= 50) ts.append(b.sFreqName);
    }
}

// --- Frequency entry -------------------------------------------------------------------

double ToBaender::FreqGrenzen(double f, bool f_kann_band_sein, bool zehn, const QString& Mode) const
{
    // The order of the following steps decides how an ambiguous number is read: first the special
    // case of 10, then band values, then short forms of a frequency, and last the kHz ranges.
    if (f == 0) return 0;
    // Must come before the band step, which would read 10 as the 10 m band and return 28.0. With
    // zehn set, 10 means 10 MHz.
    if (zehn && refnum::gleich5(f, 10)) return 10.1;
    if (f_kann_band_sein) {
        // Band2Freq() gives 0 for a number that is no band value, and the number then goes on as a
        // frequency: 20 ends here as 14.0, while 14 passes through.
        const double b = Band2Freq(f, Mode);
        if (b != 0) return b;
    }
    // These rounded entries lie below the lower limit of their band in the table's region 1 set,
    // so they are moved inside it; 18 would otherwise miss the 17 m band, which starts above
    // 18.0679.
    if (refnum::gleich5(f, 18)) return 18.1;
    if (refnum::gleich5(f, 1.8)) return 1.815;
    if (refnum::gleich5(f, 10)) return 10.1;
    if (refnum::gleich5(f, 24.8) || refnum::gleich5(f, 24)) return 24.89;

    // Values in these ranges are read as kHz (lower bound exclusive).
    static constexpr double kKHz[][2] = {
        {1808.9, 1999}, {3499.9, 3900}, {5250, 5450}, {6999.9, 7300}, {10099, 10200},
        {10500, 23999}, {24250, 47000}, {49999, 54000}, {69799, 69999}, {143999, 146000}};
    // The gaps between the ranges keep microwave frequencies in MHz: 14074 falls in the range
    // 10500 to 23999 and becomes 14.074, while 10368 and 24048 fall in gaps and stay as they are.
    // Moving a bound can turn a microwave entry into a shortwave one.
    for (const auto& r : kKHz)
        if (r[0] < f && f <= r[1]) return f / 1000.0;
    // Above the highest MHz band in the table, so the number can only be kHz: 432174 becomes
    // 432.174.
    if (f > 320000) return f / 1000.0;
    return f;
}

QString ToBaender::FreqGrenzenStr(const QString& fs, bool f_kann_band_sein, bool zehn,
                                  const QString& Mode) const
{
    double d = 0;
    // Text that is not a number goes back unchanged, so the caller's entry is not lost. A number
    // comes back with a decimal point and five decimals: "20" read as a band gives "14.00000".
    if (!refnum::vals(fs, d)) return fs;
    return QString::number(FreqGrenzen(d, f_kann_band_sein, zehn, Mode), 'f', 5);
}

// --- Region ---------------------------------------------------------------------------------

void ToBaender::SetBandgrenzenIARU(std::uint8_t region)
{
    // Checked before the loop, so an unknown region leaves the limits in force. A change affects
    // later frequency look-ups only: 7.25 MHz is in the 40 m band under region 2 but in no band
    // under regions 1 and 3.
    if (region > 3) return;
    for (TXv5Band& b : arrBaender) {
        switch (region) {
        case 0:
        case 1: b.dFreqMin = b.dFreqMin1; b.dFreqMax = b.dFreqMax1; break;
        case 2: b.dFreqMin = b.dFreqMin2; b.dFreqMax = b.dFreqMax2; break;
        case 3: b.dFreqMin = b.dFreqMin3; b.dFreqMax = b.dFreqMax3; break;
        }
    }
}

// --- Validator ------------------------------------------------------------------------------

std::uint8_t ToBaender::strTest(const QString& s, QString& sresult) const
{
    // Cleared first, so a result of 0 comes with an empty code list. The text is then tried as
    // alias, frequency name, plain frequency and group word, and the first reading that fits ends
    // the search.
    sresult.clear();
    QString t = s;
    t.remove(QLatin1Char(' '));
    // Points and commas are counted together, as either may be the decimal mark; a text such as
    // "1.296.200" is rejected rather than guessed at.
    const qsizetype punkte = t.count(QLatin1Char('.')) + t.count(QLatin1Char(','));
    if (punkte > 1) return 0;
    t.replace(QLatin1Char(','), QLatin1Char('.'));

    t = t.toUpper();
    static const char* const kErsatz[][2] = {
        {"ZENTIMETER", "CM"}, {"DEZIMETER", "DM"}, {"KILOMETER", "KM"}, {"MTR", "M"},
        {"METER", "M"}, {"MEGA-HERTZ", "MHZ"}, {"MEGAHERTZ", "MHZ"}, {"MEGA", "MHZ"},
        {"GIGA-HERTZ", "GHZ"}, {"GIGAHERTZ", "GHZ"}, {"GIGA", "GHZ"}};
    // The order of the pairs matters, since a word must be replaced before a shorter one it
    // contains. With METER first, "ZENTIMETER" would turn into "ZENTIM"; as it stands, "70
    // Zentimeter" becomes "70CM" and gives 'l'.
    for (const auto& e : kErsatz)
        t.replace(QLatin1String(e[0]), QLatin1String(e[1]));

    // Fixed before the search because all band readings below share it: 1 for bare digits such as
    // "20", otherwise 2.
    const std::uint8_t nurZiffern = refnum::istZahl(t, true) ? 1 : 2;

    // Aliases come before frequencies, so "10" means the 10 m band and not 10 MHz, while "7" is no
    // alias and is found later as a frequency in the 40 m band.
    QChar c = BandName2Code(t);
    if (c != u' ') {
        sresult = c;
        return nurZiffern;
    }
    const QString fn = FreqName2BandName(t);
    if (!fn.isEmpty()) {
        // The name found is an ADIF name and has to be turned into a code through the aliases:
        // "21MHZ" gives "15m" and then 'g'.
        c = BandName2Code(fn);
        if (c != u' ') {
            sresult = c;
            return nurZiffern;
        }
    }
    if (refnum::istZahl(t, false)) {
        QString komma = t;
        komma.replace(QLatin1Char('.'), QLatin1Char(','));
        const double f = refnum::str2Double(komma);
        // The band's own code: looking it up again by its ADIF name would
        // lose the 33 cm and 1.25 m bands, which have no alias of that form.
        c = Freq2Code(f);
        if (c != u' ') {
            sresult = c;
            return nurZiffern;
        }
    }

    // Collects codes in table order, so "KW" gives "ihgfedcvba".
    auto gruppe = [&](const QString& g) {
        QString r;
        for (const TXv5Band& b : arrBaender)
            if (BandName2Gruppe(b.sName) == g) r += b.cCode;
        return r;
    };
    if (t == u"SHF" || t == u"UKW") {
        sresult = gruppe(t);
        return 2;
    }
    if (t == u"KW" || t == u"HF") {
        sresult = gruppe(QStringLiteral("KW"));
        return 2;
    }
    if (t == u"UHF") {
        // A fixed list, because this word cuts across the table's groups: 'm', 'n' and 'x' are
        // stored under SHF and 'l' under UKW.
        sresult = QStringLiteral("mnxl");
        return 2;
    }
    if (t == u"VHF") {
        sresult = QStringLiteral("ykuj");
        return 2;
    }
    // Blanks were removed at the start, so "UHF / VHF" is matched here too.
    if (t == u"UHF/VHF" || t == u"UHFVHF" || t == u"VHFUHF" || t == u"VHF/UHF") {
        sresult = QStringLiteral("ykujmnxl");
        return 2;
    }
    return 0;
}

QString ToBaender::VerkuerzeBandliste(const QString& Baender, bool testkomplett) const
{
    // The flag selects between two input forms. With it, the items are band names checked against
    // fixed sets of codes; without it, each item carries a '+' or '-' mark and a group is judged
    // by the listed items alone.
    const QStringList items = Baender.split(QLatin1Char(','));
    QString r;
    auto dazu = [&r](const QString& x) { r += QStringLiteral(", ") + x; };

    if (testkomplett) {
        QString vorhanden;
        for (const QString& it : items) {
            // Gathers each code once and drops names that have no alias, so duplicates do not show
            // in the result.
            const QChar c = BandName2Code(it);
            if (c != u' ' && !vorhanden.contains(c)) vorhanden += c;
        }
        auto komplett = [&](const char* codes) {
            for (const char* p = codes; *p; ++p)
                if (!vorhanden.contains(QLatin1Char(*p))) return false;
            return true;
        };
        // Writes the bands in the order of the given codes, not of the input: "40m,80m" gives "80
        // m, 40 m".
        auto einzeln = [&](const char* codes) {
            for (const char* p = codes; *p; ++p)
                if (vorhanden.contains(QLatin1Char(*p))) dazu(Code2BandName(QLatin1Char(*p), false));
        };
        // Must be tested before the groups, as it replaces the whole result.
        if (komplett("abcdefghijuklmnopq")) return QStringLiteral("alle");
        einzeln("rw");
        if (komplett("abcdefghi")) dazu(QStringLiteral("KW")); else einzeln("abvcdefghi");
        if (komplett("jukl")) dazu(QStringLiteral("UKW")); else einzeln("jukylxm");
        if (komplett("nopq")) dazu(QStringLiteral("SHF")); else einzeln("nopqst");
    } else {
        struct Eintrag { QString name; QString gruppe; bool an; };
        QList<Eintrag> liste;
        for (const QString& roh : items) {
            const QString it = roh.trimmed();
            if (it.isEmpty()) continue;
            const QChar zeichen = it.back();
            // Only '+' switches an item on; one with '-' or without a mark counts as off.
            const bool an = zeichen == u'+';
            const QString name = (an || zeichen == u'-') ? it.chopped(1).trimmed() : it;
            liste.append({name, BandName2Gruppe(name), an});
        }
        // A group is complete when it has at least one listed member and none of them is off.
        // "20m+,40m+" becomes "KW", whereas "20m+,40m-" leaves "20m". Without the member check, a
        // group absent from the list would be reported as complete.
        auto gruppeKomplett = [&](const QString& g) {
            bool mitglied = false;
            for (const Eintrag& e : liste) {
                if (e.gruppe != g) continue;
                if (!e.an) return false;
                mitglied = true;
            }
            return mitglied;
        };
        const bool kw = gruppeKomplett(QStringLiteral("KW"));
        const bool ukw = gruppeKomplett(QStringLiteral("UKW"));
        const bool shf = gruppeKomplett(QStringLiteral("SHF"));
        if (kw) dazu(QStringLiteral("KW"));
        if (ukw) dazu(QStringLiteral("UKW"));
        if (shf) dazu(QStringLiteral("SHF"));
        for (const Eintrag& e : liste) {
            if (!e.an) continue;
            // Bands already covered by a group word are left out; the other active ones follow
            // under the name as entered, including those without a group.
            if ((e.gruppe == u"KW" && kw) || (e.gruppe == u"UKW" && ukw) || (e.gruppe == u"SHF" && shf))
                continue;
            dazu(e.name);
        }
    }
    // dazu() puts a separator before each part, so the first one is cut off here.
    if (r.startsWith(QStringLiteral(", "))) r.remove(0, 2);
    return r;
}

// --- FT8 and FT4 ---------------------------------------------------------------------------

// Empty slots (frequency 0) never match: an empty or unreadable frequency
// field must not read as a digital-mode channel.
bool ToBaender::TestFT8Freq(double KHz) const
{
    for (const TFTFreq& f : FT8Freqs)
        if (f.freq > 0 && ftPasst(f.freq, KHz)) return true;
    return false;
}

bool ToBaender::TestFT4Freq(double KHz) const
{
    for (const TFTFreq& f : FT4Freqs)
        if (f.freq > 0 && ftPasst(f.freq, KHz)) return true;
    return false;
}

namespace {
template <std::size_t N>
double rundeAufKanal(const std::array<TFTFreq, N>& kanaele, double KHz)
{
    // The start value is also the reach in kHz: an input that far or farther from every channel
    // comes back unchanged. Anything nearer moves to the closest channel, with no check of the
    // band, so 7075 becomes 7074 for FT8, but 0 becomes 1840.
    double best = 100000, r = KHz;
    for (const TFTFreq& f : kanaele) {
        if (f.freq <= 0) continue;
        const double d = std::fabs(f.freq * 1000.0 - KHz);
        // The strict comparison keeps the earlier channel when two are equally near.
        if (d < best) {
            best = d;
            r = f.freq * 1000.0;
        }
    }
    return r;
}
} // namespace

double ToBaender::RoundFT8Freq(double KHz) const { return rundeAufKanal(FT8Freqs, KHz); }
double ToBaender::RoundFT4Freq(double KHz) const { return rundeAufKanal(FT4Freqs, KHz); }

TFTFreq ToBaender::FT8Freq(int i) const
{
    // A valid number can still name an empty slot, so callers have to look at freq: 5 gives 7.074
    // with code 'c', while 23 to 30 give frequency 0.
    if (i < 1 || i > 30) return {};
    return FT8Freqs[std::size_t(i - 1)];
}

TFTFreq ToBaender::FT4Freq(int i) const
{
    if (i < 1 || i > 20) return {};
    return FT4Freqs[std::size_t(i - 1)];
}

} // namespace melvok
