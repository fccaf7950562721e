// The built-in entity table: the DXCC prefix of each ADIF entity code, and
// the conversions between the two.
#include "refdata/prefix.h"

#include <QStringView>

namespace melvok {

namespace {

// Index 0 is entity code 1. Each entry is the prefix under which the prefix
// tables keep that entity, left-aligned and blank-padded; codes that name no
// entity hold five blanks. Deleted entities keep their prefix (three with a
// trailing "-").
const char* const kAdifEntitaeten[522] = {
    "VE   ", "A1   ", "YA   ", "3B6  ", "OH0  ", "KL7  ", "ZA   ", "VQ9A ",
    "KH8  ", "FT5Z ", "VU4  ", "VP2E ", "CE9  ", "EK   ", "RA-AS", "ZL9  ",
    "YV0  ", "4K   ", "HK0B ", "KH1  ", "EA6  ", "T8   ", "1B   ", "3Y/B ",
    "ZC5  ", "VQ6  ", "EU   ", "KZ5  ", "EA8  ", "PK6  ", "T31  ", "EA9  ",
    "VQ9  ", "ZL7  ", "VK9X ", "FO/C ", "TI9  ", "VK9C ", "FHC  ", "SV9  ",
    "FT5W ", "CR8D ", "KP5  ", "VQ9D ", "SV5  ", "9M6  ", "CE0Y ", "T32  ",
    "3C   ", "XE   ", "E3   ", "ES   ", "ET   ", "RA-EU", "VQ9F ", "PY0F ",
    "FQ8  ", "FI8  ", "FF   ", "C6   ", "R1FJ ", "8P   ", "FY   ", "VP9  ",
    "VP2V ", "V3   ", "FN8  ", "8Z5  ", "ZF   ", "CM   ", "HC8  ", "HI   ",
    "     ", "YS   ", "4L   ", "TG   ", "J3   ", "HH   ", "FG   ", "HR   ",
    "DLDM ", "6Y   ", "     ", "FM   ", "PJ2- ", "YN   ", "     ", "HP   ",
    "VP5  ", "9Y   ", "P4   ", "     ", "1G   ", "V2   ", "J7   ", "VP2M ",
    "J6   ", "J8   ", "FR/G ", "LU   ", "CR8G ", "ZD4  ", "KH2  ", "CP   ",
    "KG4  ", "GU   ", "3X   ", "PY   ", "J5   ", "KH6  ", "VK0H ", "CE   ",
    "EA9I ", "GD   ", "I5   ", "HK   ", "4U1I ", "JX   ", "PK   ", "HC   ",
    "     ", "GJ   ", "KH3  ", "FR/J ", "CE0Z ", "RA2  ", "VS9K ", "UN1  ",
    "8R   ", "UN   ", "FT5X ", "ZP   ", "ZL8  ", "KH5K ", "EX   ", "OA   ",
    "HL   ", "KH7K ", "VS9H ", "PZ   ", "VP8  ", "VU7  ", "XW   ", "CX   ",
    "YL   ", "LY   ", "VK9L ", "YV   ", "CU   ", "VK   ", "R1MV ", "XX9  ",
    "VK0M ", "4W   ", "VS2  ", "     ", "C2   ", "YJ   ", "8Q   ", "A3   ",
    "HK0M ", "FK   ", "P2   ", "C9M  ", "3B8  ", "KH0  ", "OJ0  ", "V7   ",
    "FH   ", "ZL   ", "VK9M ", "VP6  ", "V6   ", "KH4  ", "FO/F ", "3D2  ",
    "JD1M ", "1M   ", "ER   ", "SV/A ", "C9   ", "KP1  ", "PK5  ", "JZ0  ",
    "H4   ", "VO   ", "5U   ", "E6   ", "VK9N ", "5W   ", "E5/N ", "JD1O ",
    "KR6  ", "7J1  ", "3C0  ", "ZC6  ", "KH5  ", "P2P  ", "3Y/P ", "CR10 ",
    "ZS8  ", "KP4  ", "C3   ", "XF4  ", "ZD8  ", "OE   ", "3B9  ", "9U5  ",
    "ON   ", "9S4  ", "CY0  ", "LZ   ", "FS   ", "TK   ", "5B   ", "HK0S ",
    "CE0X ", "OKOM ", "S9   ", "VS4  ", "OZ   ", "OY   ", "G    ", "OH   ",
    "IS0  ", "8Z4  ", "F    ", "HK0SB", "DMY2 ", "DL   ", "AC3  ", "T5   ",
    "ZB2  ", "E5/S ", "VP8G ", "SV   ", "OX   ", "VP8O ", "HA   ", "VP8W ",
    "VP8S ", "TF   ", "VS9A ", "ST0- ", "EI   ", "1A   ", "1S   ", "I    ",
    "V4   ", "ZD7  ", "HB0  ", "CY9  ", "PY0S ", "LX   ", "PJ7- ", "CT3  ",
    "9H   ", "PK4  ", "JW   ", "3A   ", "KS4  ", "EY   ", "PA   ", "CN2  ",
    "GI   ", "LA   ", "P2T  ", "AC4  ", "SP   ", "ZK3  ", "I1   ", "CT   ",
    "PY0T ", "ZD9  ", "YO   ", "FR/T ", "FP   ", "T7   ", "GM   ", "EZ   ",
    "EA   ", "T2   ", "ZC4  ", "SM   ", "KP2  ", "5X   ", "HB9  ", "UR   ",
    "4U1U ", "     ", "K    ", "UK   ", "3W   ", "GW   ", "HV   ", "YU   ",
    "KH9  ", "FW   ", "9M2  ", "     ", "T30  ", "S0   ", "VK9W ", "A9   ",
    "S2   ", "A5   ", "VQ1  ", "TI   ", "XZ   ", "     ", "     ", "XU   ",
    "     ", "     ", "4S   ", "     ", "     ", "BY   ", "     ", "     ",
    "VR2  ", "     ", "     ", "VU   ", "     ", "     ", "YB   ", "     ",
    "     ", "EP   ", "     ", "     ", "YI   ", "     ", "     ", "4X   ",
    "     ", "     ", "JA   ", "     ", "     ", "JY   ", "     ", "P5     ",
    "V8   ", "     ", "     ", "9K   ", "     ", "     ", "     ", "     ",
    "     ", "OD   ", "     ", "     ", "     ", "     ", "     ", "     ",
    "     ", "     ", "JT   ", "     ", "     ", "     ", "     ", "     ",
    "9N   ", "A4   ", "     ", "AP   ", "     ", "     ", "DU   ", "A7   ",
    "     ", "HZ   ", "S7   ", "     ", "9V   ", "J2   ", "     ", "YK   ",
    "     ", "BV   ", "HS   ", "     ", "     ", "TA   ", "A6   ", "     ",
    "     ", "     ", "     ", "     ", "     ", "     ", "     ", "7X   ",
    "D2   ", "A2   ", "     ", "9U   ", "     ", "TJ   ", "     ", "TL   ",
    "D4   ", "TT   ", "D6   ", "TN   ", "     ", "9Q   ", "     ", "TY   ",
    "     ", "     ", "     ", "TR   ", "     ", "C5   ", "     ", "9G   ",
    "     ", "     ", "     ", "TU   ", "     ", "5Z   ", "     ", "7P   ",
    "     ", "EL   ", "     ", "5A   ", "     ", "5R   ", "     ", "7Q   ",
    "     ", "TZ   ", "     ", "5T   ", "     ", "CN   ", "     ", "     ",
    "     ", "5N   ", "     ", "Z2   ", "FR   ", "9X   ", "     ", "6W   ",
    "     ", "9L   ", "     ", "3D2/R", "     ", "ZS   ", "     ", "V5   ",
    "     ", "ST   ", "     ", "3DA  ", "     ", "5H   ", "     ", "     ",
    "     ", "3V   ", "     ", "     ", "     ", "SU   ", "     ", "XT   ",
    "     ", "9J   ", "5V   ", "     ", "     ", "     ", "     ", "ZS9  ",
    "3D2/C", "T33  ", "     ", "7O   ", "ZS0  ", "     ", "     ", "     ",
    "9A   ", "     ", "S5   ", "     ", "E7   ", "Z3   ", "OK   ", "OM   ",
    "BV9P ", "BS7  ", "H40  ", "FO/A ", "FO/M ", "E4   ", "4W6  ", "FK/C ",
    "VP6D ", "4O   ", "KH8S ", "FJ   ", "PJ2  ", "PJ7  ", "PJ6  ", "PJ4  ",
    "Z8   ", "Z6   ",
};

} // namespace

// Gives the built-in entry for a code, blanks included: code 230 reads index 229, "DL   ". An
// unused code such as 73 gives five blanks, while a code out of range gives an empty string, so
// callers that want to treat both alike must trim.
const QString& ToPrefix::builtinAdifNr(int nr)
{
    // Filled once, on the first call, and kept until the program ends, so the returned references
    // stay valid. The size 522 also appears in the literal table and in the range checks here and
    // in ADIFNrInt2DXCC; extending the table means changing all of them together.
    static const std::array<QString, 522> tabelle = [] {
        std::array<QString, 522> t;
        for (std::size_t i = 0; i < t.size(); ++i) t[i] = QString::fromLatin1(kAdifEntitaeten[i]);
        return t;
    }();
    // The function returns a reference, so the empty result needs an object that outlives the
    // call.
    static const QString leer;
    if (nr < 1 || nr > 522) return leer;
    return tabelle[std::size_t(nr - 1)];
}

// Finds the code through the map m_adifNachDxcc instead of searching the table. Blanks around the
// prefix do not matter, but letter case is not folded here.
int ToPrefix::DXCC2ADIFNr(const QString& dxcc) const
{
    // An empty text names no entity (it would otherwise find the first
    // unused code).
    const QString t = dxcc.trimmed();
    if (t.isEmpty()) return 0;
    // 0 means not found. It can't be mistaken for an entity, since codes start at 1, and
    // ADIFNrInt2DXCC answers 0 with an empty string.
    return m_adifNachDxcc.value(t, 0);
}

// Accepts a code as text and leaves the range check to ADIFNrInt2DXCC. "230" and " 0230 " both
// look up 230, while "523" passes the text checks and still gives an empty string.
QString ToPrefix::ADIFNr2DXCC(const QString& Nr) const
{
    const QString t = Nr.trimmed();
    // Nine digits reach at most 999999999, which fits a 32-bit int, so the conversion below can't
    // overflow.
    if (t.isEmpty() || t.size() > 9) return QString();
    // Only the digits 0 to 9 pass. This rejects signs, which toInt would accept, as well as
    // decimal points and inner blanks.
    for (const QChar c : t)
        if (c < u'0' || c > u'9') return QString();
    return ADIFNrInt2DXCC(t.toInt());
}

// Reads the object's own table AdifNr, not builtinAdifNr, and returns the entry as stored, without
// trimming it.
QString ToPrefix::ADIFNrInt2DXCC(int b) const
{
    // Must run before the index is formed: for b = 0 the cast of b - 1 to an unsigned type would
    // yield a huge index.
    if (b < 1 || b > 522) return QString();
    return AdifNr[std::size_t(b - 1)];
}

// Tells whether a prefix is one of six fixed entities. It expects the entity prefix itself, not a
// callsign: "KL7" matches, "KL7AB" does not.
bool ToPrefix::HatStateCounty(const QString& DXCC)
{
    // Trimming lets blank-padded table entries match, so "K    " from code 291 counts as "K".
    const QString t = DXCC.trimmed();
    // These are exact, case-sensitive comparisons with the spellings used in the built-in table;
    // if a prefix changes there, it has to change here too.
    return t == u"K" || t == u"KL7" || t == u"KH6" || t == u"KP5" || t == u"KP2" || t == u"KP4";
}

// Tests membership in the same map that DXCC2ADIFNr uses, with the same trimming, so "DL" and "DL
// " get the same answer. The text is not shortened to find a match: a longer call that merely
// starts with a known prefix is not recognised by that.
bool ToPrefix::istEntitaetsPrefix(const QString& s) const
{
    return !s.isEmpty() && m_adifNachDxcc.contains(s.trimmed());
}

} // namespace melvok
