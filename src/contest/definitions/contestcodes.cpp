// The table of contest type codes and the helpers of the definition blocks.
#include "contest/definitions/contestcodes.h"

#include "contest/definitions/contestblocks.h"
#include "core/dates/hpdates.h"
#include "core/text/hpstrings.h"
#include "refdata/baender.h"

#include <algorithm>
#include <array>

namespace melvok {

namespace {

// One row per code, in the order of the byte values. The block column is the
// one place that tells which contests have their definitions written; a
// nullptr row gets the frame's common defaults until its family adds its
// block. List captions are the contest's name in quote characters unless the
// organiser's usage differs; the rules addresses are configuration (a row
// without one falls back to its local rules file).
constexpr std::array<TContestCodeZeile, 82> kContestCodeTabelle{{
    {u'\x02', "WWDX-Contest", "DX international", ContestBlockWWDX, "\"WWDX-Contest\"", "", "https://www.cqww.com/rules.htm", ""},
    {u'\x03', "WAEDC-Contest", "HF international", ContestBlockWAEDC, "\"WAEDC-Contest\"", "", "", ""},
    {u'\x04', "EUDX-Contest", "DX international", ContestBlockEUDX, "\"EUDX-Contest\"", "", "", ""},
    {u'\x05', "WPX-Contest", "DX international", ContestBlockWPX, "\"WPX-Contest\"", "", "https://www.cqwpx.com/rules.htm", ""},
    {u'\x06', "YL-Aktivität", "YL und QSO-Partys", ContestBlockYLAktivitaet, "\"YL-Aktivität\"", "", "", ""},
    {u'\x07', "IARU-Contest (HF)", "DX international", ContestBlockIARUHF, "\"IARU-Contest (HF)\"", "", "https://www.arrl.org/iaru-hf-championship", ""},
    {u'\x08', "FUNK.TAG Kassel Contest", "Sonderveranstaltungen", ContestBlockFunkTag, "\"FUNK.TAG Kassel Contest\"", "", "", ""},
    {u'\x0a', "Schlackertastenabend", "Telegrafie-Clubs", ContestBlockSchlackertasten, "\"Schlackertastenabend\"", "agcw.bmp", "", ""},
    {u'\x0b', "Youngsters On The Air", "HF international", ContestBlockYOTA, "\"Youngsters On The Air\"", "", "", ""},
    {u'\x0c', "Ausbildungscontest SSB,FM/2m", "DARC Ausbildung", ContestBlockAusbildungscontest2m, "\"Ausbildungscontest SSB,FM/2m\"", "", "", ""},
    {u'\x0e', "UKW Sommer Fieldday", "UKW", ContestBlockUKWSommerFieldday, "\"UKW Sommer Fieldday\"", "", "", ""},
    {u'\x0f', "ARRL 10m", "DX international", ContestBlockARRL10, "\"ARRL 10m\"", "", "https://www.arrl.org/10-meter", ""},
    {u'\x10', "Weihnachtswettbewerb", "Aktivitäten und Diplome", ContestBlockWeihnachtswettbewerb, "\"Weihnachtswettbewerb\"", "", "", ""},
    {u'\x11', "IARU-Contest (50/70 MHz)", "UKW", ContestBlockIARU5070, "\"IARU-Contest (50/70 MHz)\"", "", "", ""},
    {u'\x12', "IARU-Contest (2 m)", "UKW", ContestBlockIARU2m, "\"IARU-Contest (2 m)\"", "", "", ""},
    {u'\x13', "Kulturerbe-Contest", "Aktivitäten und Diplome", ContestBlockKulturerbe, "\"Kulturerbe-Contest\"", "", "", ""},
    {u'\x14', "MountainDay", "Aktivitäten und Diplome", ContestBlockMountainDay, "\"MountainDay\"", "", "", ""},
    {u'\x15', "RSGB IOTA", "HF international", ContestBlockIOTA, "\"RSGB IOTA\"", "", "https://www.rsgbiota.org/rules", ""},
    {u'\x16', "DARC RTTY-Kurzcontest", "DARC KW national", ContestBlockDARCRTTY, "\"DARC RTTY-Kurzcontest\"", "", "", ""},
    {u'\x17', "10m-Einsteigercontest", "DARC Ausbildung", ContestBlockEinsteiger10m, "\"10m-Einsteigercontest\"", "", "", "10m-Einsteigercontest.pdf"},
    {u'!', "DLPX-Contest", "DARC KW national", ContestBlockDLPX, "\"DLPX-Contest\"", "", "", ""},
    {u'.', "STAYHOME Contest (COVID-19 RC-EVENT)", "Aktivitäten und Diplome", ContestBlockStayHome, "\"STAYHOME Contest (COVID-19 RC-EVENT)\"", "", "", ""},
    {u'0', "UKW-Contest", "UKW", nullptr, "", "", "", ""},
    {u'1', "DARC 10-m-Contest", "DARC KW national", ContestBlockDARC10m, "\"DARC 10-m-Contest\"", "", "", ""},
    {u'2', "WNQAC", "DOK-Clubs", ContestBlockWNQAC, "\"WNQAC\"", "", "", "WNQACr.rtf"},
    {u'3', "WNC", "DOK-Clubs", ContestBlockWNC, "\"WNC\"", "", "", "WNCr.rtf"},
    {u'4', "RTC-Party", "Telegrafie-Clubs", ContestBlockRTCParty, "\"RTC-Party\"", "agcw.bmp", "", ""},
    {u'5', "Funkertag-QSO-Party", "YL und QSO-Partys", ContestBlockFunkertag, "\"Funkertag-QSO-Party\"", "", "", ""},
    {u'6', "HSC-CW-Contest", "Telegrafie-Clubs", ContestBlockHSC, "\"HSC-CW-Contest\"", "agcw.bmp", "", ""},
    {u'7', "DIG-QSO-Party", "Mitgliedsnummern", ContestBlockDIG, "\"DIG-QSO-Party\" und Kurzconteste", "", "", ""},
    {u'8', "AGCW - VHF/UHF-Contest", "UKW", ContestBlockAGCWUKW, "\"AGCW - VHF/UHF-Contest\"", "", "", ""},
    {u'9', "IARU-Region-1-Fieldday", "UKW", ContestBlockIARUFieldday, "\"IARU-Region-1-Fieldday\"", "", "", ""},
    {u'A', "Deutscher Telegraphie-Contest", "Telegrafie-Clubs", ContestBlockDTC, "\"Deutscher Telegraphie-Contest\"", "agcw.bmp", "", ""},
    {u'B', "BWA-Contest", "DOK-Clubs", ContestBlockBWA, "\"BWA-Contest\"", "", "", ""},
    {u'C', "Brandenburg-Berlin-Contest", "Distrikte mit Bonuspunkten", ContestBlockBrandenburgBerlin, "\"Brandenburg-Berlin-Contest\"", "", "", ""},
    {u'D', "DTC-Contest", "Telegrafie-Clubs", ContestBlockDTCContest, "\"DTC-Contest\"", "agcw.bmp", "", ""},
    {u'E', "Europatag der Schulstationen", "Sonderveranstaltungen", ContestBlockEuropatag, "\"Europatag der Schulstationen\"", "", "", ""},
    {u'F', "Aktivitätswettbewerb Franken", "Distrikte UKW Entfernung", ContestBlockFranken, "\"Aktivitätswettbewerb Franken\"", "", "", ""},
    {u'G', "Hessencontest", "Distrikte UKW Entfernung", ContestBlockHessen, "\"Hessencontest\"", "", "", ""},
    {u'H', "Holyland-Contest", "HF international", ContestBlockHolyland, "\"Holyland-Contest\"", "", "", ""},
    {u'I', "Kurzwellenaktivitätstag des Distriktes Nordsee", "Distrikte mit Bonuspunkten", ContestBlockKWNordsee, "\"Kurzwellenaktivitätstag des Distriktes Nordsee\"", "", "", "kwnordseeR.rtf"},
    {u'J', "Hamburg Contest", "Distrikte UKW Entfernung", ContestBlockHamburg, "\"Hamburg Contest\"", "", "", ""},
    {u'K', "Herbst-Contest Köln-Aachen", "Distrikte Aktivität", ContestBlockKoelnAachen, "\"Herbst-Contest Köln-Aachen\"", "", "", ""},
    {u'L', "Aktivitäts-Tage (Ruhrgebietscontest)", "Distrikte Aktivität", ContestBlockRuhrgebiet, "\"Aktivitäts-Tage (Ruhrgebietscontest)\"", "", "", ""},
    {u'N', "Nordic Activity Contest", "Aktivitäten und Diplome", ContestBlockNordicActivity, "\"Nordic Activity Contest\"", "", "", ""},
    {u'O', "Aktivitätswochenende SH", "Distrikte UKW Entfernung", ContestBlockAktivitaetswochenendeSH, "\"Aktivitätswochenende SH\"", "", "", ""},
    {u'P', "Februar-QSO-Party", "YL und QSO-Partys", ContestBlockFebruarParty, "\"Februar-QSO-Party\"", "", "", ""},
    {u'Q', "Schwaben-Contest", "Distrikte mit Bonuspunkten", ContestBlockSchwaben, "\"Schwaben-Contest\"", "", "", ""},
    {u'R', "Rheinland-Pfalz - Aktivitätsabende", "Distrikte Punkte nach Betriebsart", ContestBlockRLPAbende, "\"Rheinland-Pfalz - Aktivitätsabende\"", "", "", ""},
    {u'S', "Aktivitätswettbewerbe H, S, W", "Distrikte Aktivität", ContestBlockAktivitaetHSW, "\"Aktivitätswettbewerbe H, S, W\"", "", "", ""},
    {u'T', "Thüringen-Contest", "Distrikte Aktivität", ContestBlockThueringen, "\"Thüringen-Contest\"", "", "", ""},
    {u'U', "Bayern-Ost-Contest", "Bayern-Ost und MVP", ContestBlockBayernOst, "\"Bayern-Ost-Contest\"", "boc.bmp", "https://www.darc.de/der-club/distrikte/u/", ""},
    {u'V', "MVP-Contest", "Bayern-Ost und MVP", ContestBlockMVP, "\"Mecklenburg-Vorpommern - Contest\"", "mvp.bmp", "https://www.darc.de/der-club/distrikte/v/", ""},
    {u'W', "Worked All Germany (WAG) Contest", "DARC KW national", ContestBlockWAG, "\"Worked All Germany (WAG) Contest\"", "wag.bmp", "", ""},
    {u'X', "DARC-Weihnachtscontest", "DARC Ausbildung", ContestBlockWeihnachtscontest, "DARC-Weihnachtswettbewerb", "", "", ""},
    {u'Y', "VFDB-Contest", "DOK-Clubs", ContestBlockVFDB, "\"VFDB-Contest\"", "", "", ""},
    {u'Z', "IPARC-Contest", "Aktivitäten und Diplome", ContestBlockIPARC, "\"IPARC-Contest\"", "", "", ""},
    {u'a', "Nordrhein-Aktivität", "Distrikte Aktivität", ContestBlockNordrhein, "\"Nordrhein-Aktivität\"", "", "", ""},
    {u'b', "Original-QRP-Contest", "AGCW und QRP", ContestBlockOriginalQRP, "\"Original-QRP-Contest\"", "", "", ""},
    {u'c', "Westfalen Nord Aktivitätstag", "Distrikte Punkte nach Betriebsart", ContestBlockWestfalenNord, "\"Westfalen Nord Aktivitätstag\"", "", "", ""},
    {u'd', "SAAR-Contest", "Distrikte mit Bonuspunkten", ContestBlockSaar, "\"SAAR-Contest\"", "", "", ""},
    {u'e', "Nord-Contest", "Distrikte mit Bonuspunkten", ContestBlockNord, "\"Nord-Contest\"", "", "", ""},
    {u'f', "Happy New Year-Contest", "AGCW und QRP", ContestBlockHappyNewYear, "\"Happy New Year-Contest\"", "", "", ""},
    {u'g', "UKW Nordsee-Contest", "UKW", ContestBlockUKWNordsee, "\"UKW Nordsee-Contest\"", "", "", "ukwnordseer.rtf"},
    {u'h', "Rheinland-Pfalz - Aktivitätswoche", "Distrikte Punkte nach Betriebsart", ContestBlockRLPWoche, "\"Rheinland-Pfalz - Aktivitätswoche\"", "", "", ""},
    {u'i', "Naval-Contest", "Mitgliedsnummern", ContestBlockNaval, "\"Naval-Contest\"", "", "", ""},
    {u'j', "MSSprint-Contest", "Sonderveranstaltungen", ContestBlockMSSprint, "\"MMMonVHF MS SPRINT CONTEST\"", "mssprint.bmp", "", ""},
    {u'k', "QCWA-Party", "Mitgliedsnummern", ContestBlockQCWA, "\"QCWA-Party\"", "", "", ""},
    {u'l', "Aktivitätstag des Distriktes Nordsee", "Distrikte mit Bonuspunkten", ContestBlockNordseeAktiv, "\"Aktivitätstag des Distriktes Nordsee\"", "", "", ""},
    {u'm', "Großraum-Mobilwettbewerb 80m", "Sonderveranstaltungen", ContestBlockMobilwettbewerb, "\"Großraum-Mobilwettbewerb 80m\"", "", "", "AUSSCHREIBUNG MOBILTEST.pdf"},
    {u'n', "IBFD-Aktivitätstag", "Mitgliedsnummern", ContestBlockIBFD, "\"IBFD-Aktivitätstag\"", "", "", ""},
    {u'o', "VFDB-Aktivitätstage", "DOK-Clubs", ContestBlockVFDBAktivitaet, "\"VFDB-Aktivitätstage\"", "", "", ""},
    {u'p', "DSW-Kurzcontest", "Mitgliedsnummern", ContestBlockDSW, "\"DSW-Kurzcontest\"", "", "", ""},
    {u'q', "Handtastenparty", "Telegrafie-Clubs", ContestBlockHandtastenparty, "\"Handtastenparty\"", "agcw.bmp", "", ""},
    {u'r', "YL-Party", "YL und QSO-Partys", ContestBlockYLParty, "\"YL-Party\"", "", "", ""},
    {u's', "QRP/QRP-Party der AGCW", "AGCW und QRP", ContestBlockQRPParty, "\"QRP/QRP-Party der AGCW\"", "", "", ""},
    {u't', "DARC-Ostercontest", "DARC Ausbildung", ContestBlockOstercontest, "DARC-Ostercontest", "", "", ""},
    {u'u', "DARC-Ausbildungscontest", "DARC Ausbildung", ContestBlockAusbildungscontest, "\"DARC-Ausbildungscontest\"", "wag.bmp", "", ""},
    {u'v', "Military on the Air Aktivität der MRR", "Mitgliedsnummern", ContestBlockMRR, "\"Military on the Air Aktivität der MRR\"", "", "", ""},
    {u'w', "AGCW-DL QRP Contest", "AGCW und QRP", ContestBlockAGCWQRP, "\"AGCW-DL QRP Contest\"", "", "", ""},
    {u'y', "Westfalen Süd Aktivitätstag", "Distrikte Punkte nach Betriebsart", ContestBlockWestfalenSued, "\"Westfalen Süd Aktivitätstag\"", "", "", "WSA_2024.pdf"},
    {u'z', "Helvetia-Contest", "HF international", ContestBlockHelvetia, "\"Helvetia-Contest\"", "", "", ""},
}};

} // namespace

// Hands out a view of the constant table, not a copy. The table has static storage, so the span
// and pointers to its rows stay valid for the whole program run and nobody frees them. Rows come
// in ascending code order, which is also the order a caller sees when it walks the span.
std::span<const TContestCodeZeile> contestCodes()
{
    return {kContestCodeTabelle.data(), kContestCodeTabelle.size()};
}

// Finds the row of one type code by binary search, or nullptr when no row has that code. A found
// row can still have a nullptr block, as '0' does, so a caller has to test the row first and then
// its block before calling it.
const TContestCodeZeile* contestCodeZeile(char16_t code)
{
    // The search relies on the table being sorted by code value, so a new row belongs at its
    // numeric place: control codes first, then punctuation, digits, capitals and small letters. A
    // row out of order could make itself or its neighbours impossible to find, without any compile
    // error.
    const auto it = std::lower_bound(kContestCodeTabelle.begin(), kContestCodeTabelle.end(), code,
                                     [](const TContestCodeZeile& z, char16_t c) { return z.code < c; });
    // lower_bound gives the first row that is not below the code, which need not be a match. For
    // 'M', which has no row, it stops at 'N', so the comparison turns that into nullptr. A code
    // above 'z' gives end(), which must be ruled out before the row is read.
    return (it != kContestCodeTabelle.end() && it->code == code) ? &*it : nullptr;
}

// --- Block helpers -----------------------------------------------------------

QString TContestBlockKontext::jahr() const
{
    // A start date in the header decides the year, so a log opened in a later year keeps the year
    // of its contest. This path needs no oDates; only a header without a positive date goes on to
    // the current year.
    if (kopf.DatumVon > 0)
        return ToDates::DateToDateString(kopf.DatumVon, QStringLiteral("yyyy"));
    // Without a header date and without oDates the result is empty, so text built with it simply
    // lacks the year.
    return oDates ? oDates->TodayString(QStringLiteral("yyyy")) : QString();
}

// The width 2 goes to NullStr together with the ODX number. When oStrings is not set, the plain
// decimal number is returned instead, so a text is still produced but without NullStr's
// formatting.
QString TContestBlockKontext::odxNull2() const { return oStrings ? oStrings->NullStr(std::int32_t(kopf.ODX), 2) : QString::number(kopf.ODX); }
// Same path as odxNull2() with width 5, and the same plain number when oStrings is missing.
QString TContestBlockKontext::odxNull5() const { return oStrings ? oStrings->NullStr(std::int32_t(kopf.ODX), 5) : QString::number(kopf.ODX); }
QString TContestBlockKontext::odxText() const { return QString::number(kopf.ODX); }

// Today's date as day, month and year, independent of the date in the header; empty when oDates is
// not set.
QString TContestBlockKontext::heute() const
{
    return oDates ? oDates->TodayString(QStringLiteral("dd.mm.yyyy")) : QString();
}

// Turns a band name into its one-character code, with 0 standing for "no band". The band lists of
// baender() and zeitSlot() are filled through this function, so they use the same 0 for an unused
// place and for a name that was not found.
char16_t TContestBlockKontext::band(const QString& name)
{
    if (!oBaender)
        return 0;
    const QChar c = oBaender->BandName2Code(name);
    // The look-up answers a blank for a name without a code. It becomes 0 here so that it equals a
    // cleared entry of the band arrays; cabrilloBandErsterBand() makes the reverse change before
    // it asks the table again.
    return c == QLatin1Char(' ') ? char16_t(0) : c.unicode();
}

QString TContestBlockKontext::eigenerDOKoderNM() const
{
    // Sent in capitals, as every DOK is, whatever case the header keeps.
    const QString dok = kopf.DOK.str().toUpper();
    // An empty DOK in the header gives "NM"; otherwise a header value such as "u08" is returned as
    // "U08". Nothing is trimmed, so a value of blanks counts as filled.
    return dok.isEmpty() ? QStringLiteral("NM") : dok;
}

void TContestBlockKontext::editionsTitel()
{
    r.imgtitelcaption = ContestEditionTitel();
    r.Progname = ContestEditionProgname();
    r.copyrightcaption = ContestEditionProgname() + ContestEditionCopyright();
}

// Resets in every category row the three fields that kategorie() writes. Since kategorie() touches
// one row at a time, a block that defines its own list calls this first; rows filled earlier would
// otherwise remain beside the new ones. Calling it afterwards would wipe the new rows.
void TContestBlockKontext::kategorienLeeren()
{
    // The rows count from 1, so the loop has to include size() itself; the other arrays in these
    // helpers count the same way.
    for (int i = 1; i <= r.Kategorien.size(); ++i) {
        r.Kategorien[i].s.clear();
        r.Kategorien[i].BandBisZeitRef = 0;
        r.Kategorien[i].sdatei.clear();
    }
}

// Fills one category row and overwrites its text, reference and file name together. The other rows
// stay as they are.
void TContestBlockKontext::kategorie(int zeile, const QString& s, int bandBisZeitRef, const QString& sdatei)
{
    // A row number outside the array is ignored without a message, so a category that does not
    // appear may simply have a wrong number.
    if (!r.Kategorien.gueltig(zeile))
        return;
    r.Kategorien[zeile].s = s;
    // The reference is stored in one byte, so only 0 to 255 survive unchanged; 256 would be stored
    // as 0, the value of an emptied row.
    r.Kategorien[zeile].BandBisZeitRef = std::uint8_t(bandBisZeitRef);
    r.Kategorien[zeile].sdatei = sdatei;
}

// Replaces the whole band list with the named bands in the order given. The first name matters
// most, because cabrilloBandErsterBand() reads entry 1.
void TContestBlockKontext::baender(std::initializer_list<const char*> namen)
{
    // Everything is cleared first, so a shorter list than before leaves 0 behind its last entry
    // and no band of the earlier list.
    for (int i = 1; i <= r.BandArray.size(); ++i)
        r.BandArray[i] = 0;
    int i = 1;
    // The index moves on even when band() answers 0. With three names of which the second is
    // unknown, entry 1 and 3 hold codes and entry 2 is 0, so a 0 does not necessarily mark the end
    // of the list.
    for (const char* n : namen)
        r.BandArray[i++] = band(QString::fromUtf8(n));
}

// Replaces the mode list in the same way as baender() does the bands: all entries are emptied,
// then the texts go in from entry 1. They are stored as written, with no look-up, so a misspelt
// mode is not noticed here.
void TContestBlockKontext::modi(std::initializer_list<const char*> liste)
{
    for (int i = 1; i <= r.ModeArray.size(); ++i)
        r.ModeArray[i].clear();
    int i = 1;
    for (const char* m : liste)
        r.ModeArray[i++] = m;
}

// Defines one time slot completely: dates, times and bands. Note the order of the arguments: the
// end date comes last, after the bands, not next to the start date. Dates and times are stored as
// the given texts without any check.
void TContestBlockKontext::zeitSlot(int slot, const QString& datum, const QString& von, const QString& bis,
                                    std::initializer_list<const char*> baenderListe, const QString& datumBis)
{
    // A slot number outside the array changes nothing, and the call gives no sign of it.
    if (!r.BandBisZeit.gueltig(slot))
        return;
    // A reference into the rules, so the assignments below change the stored slot itself and not a
    // copy.
    TBandBisZeit& z = r.BandBisZeit[slot];
    z.Datumvon = datum;
    z.Datumbis = datumBis;
    z.zeitvon = von;
    z.zeitbis = bis;
    // The slot's bands are cleared before the new ones are entered, so defining a slot a second
    // time with fewer bands keeps none of the old ones.
    for (int i = 1; i <= z.band.size(); ++i)
        z.band[i] = 0;
    int i = 1;
    for (const char* n : baenderListe)
        z.band[i++] = band(QString::fromUtf8(n));
}

// Presets the Cabrillo category words for a single operator without assistance at high power. It
// overwrites all three fields, so a block that needs another value, such as a different power, has
// to set it after this call.
void TContestBlockKontext::cabrilloEinzelbetrieb()
{
    r.CabrilloAssi = "NON-ASSISTED";
    r.CabrilloOperator = "SINGLE-OP";
    r.CabrilloPower = "HIGH";
}

// Gives the Cabrillo name of the first band in the list, or "-" without a band table. It reads
// what baender() has stored, so the band list has to be set before this is called.
QString TContestBlockKontext::cabrilloBandErsterBand() const
{
    if (!oBaender)
        return QStringLiteral("-");
    // Entry 1 is the first band because the array counts from 1. A 0 here means the list is empty
    // or its first name was not found, and it is passed to the table as a blank.
    const char16_t c = r.BandArray[1];
    // No band at all is no band in the table: the look-up answers "-".
    return oBaender->Code2CabName(c == 0 ? QChar(u' ') : QChar(c), false);
}

} // namespace melvok
