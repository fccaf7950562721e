#pragma once
// The rules of the ADIF import that need no window: how a log field's value
// is found in a record (with the operator's field assignment), the optional
// mode, band and date/time checks against the contest, the tags the dialog
// offers, the exchange split and the closing notice.

#include "contest/definitions/contesttype.h"
#include "core/text/adifleser.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace melvok {

// The value of log field name in satz, trimmed and upper case; vorgabe
// (upper-cased) when the record has none. With felder (the dialog's list of
// log fields), the first entry that begins with the name decides the tag:
// "CALL (MYCALL)" reads MYCALL; an entry without "(" (a field left
// unassigned) reads the tag of its own name, as without felder. Without
// felder, or when no entry begins with the name, the name is the tag. Tags are found
// by their exact name, any case, with their length honoured.
// QSO_DATE yyyymmdd becomes dd.mm.yyyy, yymmdd dd.mm.yy; TIME_ON hhmmss and
// hhmm become hh:mm; other lengths stay.
// (In a namespace of their own, as the import's checks below: the short
// names would clash with other parts of the library in one unity source.)
namespace adifimport {
QString HoleADIFWert(const AdifSatz& satz, const QString& name, const QString& vorgabe = QString(),
                     const QStringList* felder = nullptr);
} // namespace adifimport
// The same in two steps, for a caller that asks for a field several times
// with different defaults: the record's own value (trimmed, upper case;
// nullopt when the field gives the empty text whatever the default), then
// the default and the date and time forms applied to it.
std::optional<QString> adifImportRohwert(const AdifSatz& satz, const QString& name, const QStringList* felder);
// The tag a log field's name reads (upper case), by the dialog's assignment
// felder as above; empty where the assignment names none.
QString adifImportTag(const QString& name, const QStringList* felder);
QString adifImportWertAus(const std::optional<QString>& rohwert, const QString& name, const QString& vorgabe);

// One record's fields as the entry row asks for them, several times and
// with different defaults: each name is looked up in the record once, and
// every answer is what adifimport::HoleADIFWert gives for the same name and default.
class TAdifSatzWerte {
public:
    // eigenerExport: the record stands in a file of the program's own export
    // (AdifDatei::vomEigenenExport), whose exchange the split reads as the
    // export writes it; there a report text (RST_SENT, RST_RCVD) keeps the
    // three blank places of an empty report in front ("   C12").
    TAdifSatzWerte(const AdifSatz& satz, const QStringList* felder, bool eigenerExport = false);
    bool eigenerExport() const { return m_eigenerExport; }
    // The tag that name reads (adifImportTag).
    QString tag(const QString& name) const { return adifImportTag(name, m_felder); }
    QString wert(const QString& name, const QString& vorgabe = QString())
    {
        // An empty name has no tag: the empty text, whatever the default.
        if (name.isEmpty())
            return {};
        const Gelesen& g = m_gelesen[gelesen(name)];
        return g.fertig ? *g.fertig : aus(g, vorgabe);
    }
    // The default is asked for (vorgabe()) only when the answer depends on it.
    template <class F> QString wertOder(const QString& name, F&& vorgabe)
    {
        if (name.isEmpty())
            return {};
        const std::size_t i = gelesen(name);
        if (m_gelesen[i].fertig)
            return *m_gelesen[i].fertig;
        const QString v = vorgabe();
        return aus(m_gelesen[i], v);
    }

private:
    struct Gelesen {
        QString name;
        std::optional<QString> roh;
        // The answer when it does not depend on the default.
        std::optional<QString> fertig;
        // QSO_DATE or TIME_ON: the value takes the date or time form.
        bool form = false;
    };
    // The index of the name's entry (made on its first ask).
    std::size_t gelesen(const QString& name)
    {
        // (Most names kept differ from the one asked for in length or in
        // their first letter: those are passed over without a comparison.)
        if (!name.isEmpty())
            for (std::size_t i = 0; i < m_gelesen.size(); ++i) {
                const QString& n = m_gelesen[i].name;
                if (n.size() == name.size() && n.front() == name.front() && n == name)
                    return i;
            }
        return neu(name);
    }
    std::size_t neu(const QString& name);
    static QString aus(const Gelesen& g, const QString& vorgabe);
    // The record's item of that tag, as AdifSatz::feld finds it.
    const AdifFeld* feld(QStringView tag) const;

    const AdifSatz& m_satz;
    const QStringList* m_felder;
    std::vector<Gelesen> m_gelesen;
    // For each item of the record (when it has no more than the array
    // holds): its name's length and first letter in upper case, so that a
    // tag is compared in full only with the items that can match it.
    std::array<std::uint16_t, 32> m_kennung{};
    std::size_t m_kennungen = 0;
    bool m_mitKennung = false;
    bool m_eigenerExport = false;
};

// A frequency text in MHz, "," or "." as decimal sign; nullopt when it does
// not read as a number.
namespace adifimport {

std::optional<double> StrToFreq(const QString& text);

// The checks; each passes when it is off (an = false).
// Mode: the contest's mode list holds the mode, or it holds DIGITAL or MGM
// and the mode is none of CW, SSB, FM, AM. An empty mode fails.
bool PruefeMode(const TContestRec& rec, bool an, const QString& mode);
// Band: a used entry of the contest's band list is the band of the
// frequency (a frequency that is no number counts as missing) or of the
// band text (its code, ADIF name or display name). Neither: fails.
bool PruefeBand(const TContestRec& rec, bool an, const QString& band, const QString& freq);
// The same with the values it is decided on: the band code of the
// frequency (nullopt when there is no frequency that reads as a number) and
// the band text. A run asks it once for each band name and frequency band.
bool PruefeBandCodes(const TContestRec& rec, const std::optional<QChar>& freqCode, const QString& band);
} // namespace adifimport

// A band code the log can score: one of its contest's bands (the category
// narrows them). A contest without a band list takes every band.
bool adifBandImLog(const TContestRec& rec, QChar code);
// A call as the program's own call check takes one (not empty, no blanks,
// no '<', the shape of a call).
bool adifIstCall(const QString& call);
// Date and time ("dd.mm.yy" or "dd.mm.yyyy", "hh:mm") inside the contest's
// start and end. A contest with neither date lets every record pass; one
// with a start date only is checked against the start only.
namespace adifimport {
bool PruefeDatumZeit(const TContestRec& rec, bool an, const QString& datum, const QString& zeit);
} // namespace adifimport

// The tags the records use, each once, in order of first appearance,
// without the ones the import never reads into a log field.
QStringList adifImportTags(const AdifDatei& datei);

// The exchange split: the file's values of one side's exchange fields
// (2 to 4). The received side reads SRX_STRING, RST_RCVD, SRX, each
// field's own tag, DARC_DOK and GRIDSQUARE; the sent side STX_STRING,
// RST_SENT and STX. These are its rules, all of them; adifaustausch.cpp is
// a direct form of them.
//
// Kinds. Each exchange kind has one check, which a value must pass to stand
// in a field of it, and a grade for how well it fits; the best grade is a
// value of the kind's own shape:
// - DOK: letters and digits with a letter, at most 8, not a report's shape
//   (but for a special DOK the rules list, "5N"). Whether one of a
//   locator's shape (two letters A-R and two digits, with or without the
//   subsquare) is a DOK follows the station's call, as the entry row
//   judges a DOK: a German call by the contest's check (contlogIstDLCall;
//   the received side's CALL, the sent side's own STATION_CALLSIGN; a
//   record without one as a German station's, as the row reads a DOK typed
//   before the call). A German station's value the DOK check takes is its
//   DOK whatever its shape, a special DOK ("DL50 JN59SP": DL50 and JN59;
//   "599 DL50" on report and DOK: DL50), but below a locator field's fit,
//   so that a locator alone stays the locator ("599JO70CD" on DOK and
//   locator: JO70CD). A station abroad's value of that shape is its square:
//   it stands only in a locator field, and is named on a layout without one
//   ("599/JN45", "JN79" on report and DOK). A tag's value (DARC_DOK, the
//   DOK field's own) is judged the same way: a German station's DL50 is its
//   DOK, a station abroad's JN45 is named; but one that a fuller locator of
//   the record says again (DARC_DOK JN79 beside the texts' or GRIDSQUARE's
//   JN79FX) is that locator, no DOK. One the contest's DOK check
//   refuses (M36) passes at a low grade, as when typed; one of letters only
//   is no DOK's own shape. A DOK written with a blank ("B 01") is one
//   value, stored as B01.
// - locator: the locator check (4 to 8 characters).
// - serial: digits. Number of at most 2 / of at most 4: digits, as long
//   (NM, the member contest's station that is no member, at a lower grade).
// - US state: two letters; one the state list does not know at a low grade.
// - LDK, area: letters and digits with a letter, at most 8; prefix: the
//   same, at most 6; code: letters and digits, at most 6, digits its own
//   shape.
// - name: letters, "-", "." and "'"; one letter at a low grade.
// - QTH and free text: anything, at the lowest grade.
// A caption widens a field of a shaped kind or a name field: a word DOK
// lets it take a DOK, STATE (US-STATE) a US state; NR (also in "LFD.NR",
// "RTC-NR", "TEILN.NR.") lets any field but a QTH or one of numbers take a
// number, a free field too (digits are then its own shape). ALTER marks a free
// field of a name with its age. Captions' words are parted by "/", ",",
// "-", "." and blanks.
//
// Tags. A field's own tag (its caption as a tag, "A / B": A, else B; or the
// tag the import dialog assigned to it; received side only) gives it its
// value; then DARC_DOK the first field that takes a DOK, GRIDSQUARE the
// first locator field, SRX (STX) the first serial field, where no tag gave
// that field a value (a differing value is named). A tag gives its field
// a value only where it passes the field's check; otherwise it is named
// (by the name the file gives it) and stored nowhere.
// What the station sent stands over a logger's tag beside it: in a locator
// field and in a field that takes a DOK (not in the canton field of the
// Swiss contests, header codes z and 16), every tag (GRIDSQUARE, DARC_DOK,
// the field's own or the dialog's) fills the field only where the texts
// leave it empty. A locator the texts hold that does not say the tag's
// again is the locator field's ("JN99AB" beside GRIDSQUARE JN89: JN99AB;
// "B01 JO50AB" beside JO51CD: B01 and JO50AB); a DOK the contest's rules
// take at the DOK's place is the field's ("599 B01" beside DARC_DOK C22:
// B01). A tag so passed over is named, with its field's value (" (gewertet:
// B01)"). A locator the texts say again keeps the fuller of the two; a DOK
// the rules refuse in the texts leaves the tag its field. A tag of a kind the
// layout has no field for is ignored, as loggers write them for every QSO.
// On the received side, where no field takes the serial by its kind, SRX
// of digits gives the first field that takes a number by its caption, not
// a free one ("DOK / lfd.Nr."), its number where no tag did; SRX is named
// unless a field stores its value. (Never STX: that field holds the
// station's own DOK, and loggers write STX for every QSO.) Without
// SRX_STRING (STX_STRING) and without a field that takes the serial by its
// kind or caption, SRX (STX) is the exchange text, but for a number no
// field takes (a running number).
// Other tags may yield to a single value of the texts the contest's rules
// take (then they are named): a tag they refuse (a DOK, a US state or a canton
// they do not know), unless the texts say its value again; and SRX in a
// field that takes it by its caption.
//
// Texts. Blanks, commas, tabs and "/" part a text; a "/", a comma or a tab
// also ends the value before it, where a blank may stand inside a value
// ("KARL HEINZ, BAD TOELZ"). A "/" in front, or two "/"
// with nothing between, stand for a field left empty: an empty part that
// keeps that field's place ("015//ANNA/67", "/FT 991"). The report text
// (RST_RCVD, RST_SENT) is read by position: its first three characters
// are the report ("599", "59 ", "59/"), but two in phone where the three
// are not all digits (adifRapportLaenge: "59W17" in SSB is 59 and W17), the
// rest the exchange, so that a "/" behind them ends an empty first field
// ("599/JN79FX": the first field empty, JN79FX in the second). The first
// part of SRX_STRING (STX_STRING) may be the report ("599", "59", "5NN"),
// also glued to a value that begins with a letter ("599C66": the report
// and C66; "5NNB01", "59W17"), never where SRX (STX) says it again; no other part
// is a report. Where the layout has a field that
// takes a DOK, letters no field takes alone and no tag gives, and the
// number behind them after a blank, are one part where together they are
// a DOK the rules take ("B 01"). A text's first eight parts of at most
// 32 characters, the report in front not counted, are read; the others
// are named. A value both texts write is stored once (of two locators of
// one square the fuller), and the parts of both are read as one sequence,
// either text first.
// A text that holds a value's end (a "/", a comma or a tab) between two
// parts (not the one behind the report in front, nor the "/" before the
// age of a name with its age at its end) has "/"-parts: the parts up to
// its first end stand for the first field, those up to the next for the
// second, and so on, as the program's own
// export writes field 2, "/" field 3, "/" field 4, leaving out the empty
// fields behind the last value. Where each "/"-part passes the check of
// the field it stands for (an empty one always; one of several parts only
// in a name, QTH or free field), and the text holds all of the exchange
// the texts give, the text reads by its "/"-parts ("511/FROHE OSTERN": the
// class FROHE OSTERN, no name).
//
// One reading. The parts are cut into consecutive runs; each run is one
// field's value, or a part that is named (at the place of a name field a
// tag holds, a run of several words). Runs go to the fields in the
// layout's order; in another order only where no "/" between two values
// marks an empty field and no part that is read, the report aside, fits
// two fields alike (a part fits the one field of its best grade, a free
// field only where no other field takes it), each part then only into its
// field, and an empty part in front keeps no place but is passed over
// ("599/JO40/L68" in a report text on DOK and locator: L68 and JO40).
// - A run of several parts stands only in a name, QTH or free field, within
//   one text, and never over a part that the next field a tag holds takes
//   at its place: one of its own shape for a shaped field, one that passes
//   the check of a text field that takes runs before this one ("HANS BONN"
//   beside QTH: BONN is the QTH's); where the texts say that tag's value
//   again, only a part that says or begins it ("JAN OLE/BAD TOELZ" beside
//   QTH BAD TOELZ: the name JAN OLE, the QTH said again).
// - The report in front is passed over, or read as the value of a shaped
//   field, or as digits of a free field its caption names a number; never
//   of a name, QTH or free field.
// - An empty part takes the place of the field it stands for, where a
//   place is left behind it for what follows, and always the first place
//   (what follows a "/" in front is not the first field's value: a station
//   abroad's "599/JN45" on report and DOK gives no DOK and names JN45), but
//   before a value the first field takes that is no locator below its own
//   shape (a report glued by "/": "599/B01", "599/NM"), or a German
//   station's DOK of a locator's shape ("599/DK25", "599/DA70/JN69QE"; not
//   in a file of the program's own export, whose "/" in front marks the
//   empty first field); else it may be passed over. Passed over in front
//   of a value the first field's tag yields to, it costs no place (2):
//   "599/YL" beside DARC_DOK F43 keeps YL, as "59/YL" does.
//   A side whose layout has no exchange field has no place: it stores
//   nothing and names what its texts hold.
// - At the place of a field a tag holds the text may say the tag's value
//   again (the field then keeps the fuller locator and a number as the text
//   writes it), or hold a value that differs, which is named ("HANS" beside
//   NAME JOHANNES: the name JOHANNES, HANS named); but the texts' value
//   stands over the tag of a locator or DOK field (Tags, above), whose tag
//   held counts for nothing below, so that it yields to a value the rules
//   take at its place and fills its field where the texts leave it empty.
//   The place is passed over only where the next part fails the field's
//   check, or fewer parts are left than fields they can fill and the part
//   is not the tag's value. A tag's value again elsewhere may be another
//   field's value, but counts against a reading (12): "599 JO89RX" beside GRIDSQUARE JO89
//   gives no DOK, JO89RX is the locator said again; "576/576" beside SRX
//   576 the serial said again and the year 576.
// Of all readings the one stored wins that, in this order:
//  1. leaves the fewest values of the file unstored (parts and runs named,
//     tags that yield; not a tag the rules refuse);
//  2. passes over the fewest empty parts;
//  3. in a text that reads by its "/"-parts, cuts the fewest runs out of
//     a "/"-part or across two (a field's value, or a value at the place
//     of a field a tag holds: "593/FT 991" on the AGCW contest is the
//     class FT 991, no member);
//  4. gives the most fields of a shaped kind a value of their own shape
//     (a tag held counts too): another logger leaves out a field left
//     empty ("116/MI" on serial, keyword and US state: the state MI);
//  5. in a text that reads by its "/"-parts, reads the most "/"-parts
//     whole at the place of the field they stand for ("986/MP" there: the
//     keyword MP, which no state list holds);
//  6. keeps the layout's order;
//  7. fills the most fields (a tag held counts too);
//  8. lets the fewest tags the rules refuse yield;
//  9. joins the fewest parts (also in a run that is named);
// 10. puts the joins in a QTH before a name before free text (place names
//     of several words are common, first names of two words mostly
//     hyphenated, a class or keyword one word);
// 11. fits best: the sum of the grades of the parts stored and of the tags
//     held;
// 12. reads the report in front as the report, and a tag's value again at
//     its field's place, not in another field;
// 13. lets SRX in a field that takes it by its caption yield;
// 14. reads SRX_STRING first;
// 15. starts each field's value as early in the texts as it can, the
//     layout's first field first.
// A text without a value's end is parted by its blanks: "WILLI ULM" on
// name and QTH is the name WILLI and the QTH ULM (the export's "KARL
// HEINZ", a name of two words with the QTH left empty, reads whole only in
// a file under the export's header, below).
//
// The program's own export. A record of a file under the export's header
// (TAdifSatzWerte::eigenerExport) holds each side's exchange as the export
// writes the log's field: the report text whole (the report in its first
// three characters, field 2, "/" field 3, "/" field 4, the empty fields
// behind the last value left out; blanks part no fields there), or, where
// only the report was exported, the same exchange in the exchange text
// (else the serial tag); never both (a side with both is read as another
// logger's: "599B01" beside SRX_STRING JN58 gives B01 and JN58, nothing
// dropped). Where each value so read passes the check of the
// field it stands for, they are the side's fields, and nothing else of the
// side is read or named ("599HANS PETER" on name and DOK: the name HANS
// PETER, no DOK; "599/523" on the AGCW contest: the class 523, no member).
// Otherwise (a file of another contest's or category's log, or one edited
// by hand), and where the side holds no exchange text, the record is read
// as another logger's, by the rules above.
//
// The report read as a value, and a tag's value again away from its field,
// count for 4 (the report) and nothing else before 12: so the report is a
// value only where it gives a shaped field a value of its own shape that
// the rest of the texts do not ("537 FT 991": the member 537; "599 B01":
// the serial 599; but "599 358": the serial 358).
//
// The notice. nichtZugeordnet, when given, gets a line for each text some
// of whose parts no field stores ("SRX_STRING „HANS 001 B01 X“: X keinem
// Feld zugeordnet") and for each tag not stored ("SRX 5NN keinem Feld
// zugeordnet", with " (gewertet: X)" where its field holds another value),
// never for the report in front or a value said again, never for a value a
// field stores.

// The length of the report in front of a report text (RST_RCVD,
// RST_SENT) that holds the exchange behind it: 2 where a blank or "/"
// follows two characters ("59 A01"), or where the record's MODE is one of
// phone (SSB, USB, LSB, FM, AM: a report of two characters) and the first
// three are not all digits ("59W17", "59NM"); else 3 ("599A01", "599B01"
// in SSB too); 0 where the text is no longer than that (the report alone).
qsizetype adifRapportLaenge(const QString& rst, const QString& mode);

// A received field's value from the file.
struct TAdifEmpfWert {
    QString wert; // what goes into the field; empty: the file gives it nothing it takes
    // As the file gives it (a DOK loses its blanks on the way); beside an
    // empty wert, a tag's value meant for the field that its check refused,
    // or in a field that takes a DOK a locator the texts hold that no field
    // stores (both are named), so that no remembered value takes its place.
    QString roh;
};

// The closing notice's words for parts of a tag's text no field took:
// "SRX_STRING „HANS 001 B01 X“: X keinem Feld zugeordnet".
QString adifNichtZugeordnetHinweis(const QString& tag, const QString& text, const QStringList& teile);

// The received exchange fields 2 to 4, of the kinds arten and with the
// captions given (upper case). dokCode: the header code the DOK check
// judges by.
std::array<TAdifEmpfWert, 3> adifEmpfangsWerte(TAdifSatzWerte& werte, const std::array<std::int32_t, 3>& arten,
                                               const std::array<QString, 3>& captions, QChar dokCode = QChar(),
                                               QStringList* nichtZugeordnet = nullptr);
// The sent exchange fields of the kinds arten (ZweitRSTs, DrittRSTs,
// ViertRSTs); captions (upper case, the received fields') widen a field
// as there, but are no tags. A field the file gives nothing (empty) keeps
// what the row holds, the contest's preset. The own locator goes out as the
// row sends the set-up's: the exchange's square of the one the file says
// was sent (JN69AA in a field of four characters is JN69, of six JN69AA).
std::array<QString, 3> adifSendeWerte(TAdifSatzWerte& werte, const std::array<std::int32_t, 3>& arten,
                                      QChar dokCode = QChar(), QStringList* nichtZugeordnet = nullptr,
                                      const std::array<QString, 3>* captions = nullptr);

// A locator of the file the rules take, as the row's own check takes a
// typed one: at least 4 characters of a locator's shape.
bool adifLocatorGenommen(const QString& loc);
// What the closing notice says of a received locator (which goes into its
// field whole, as given): "Locator ZZ99 nicht gewertet" when the rules
// refuse it; "Locator „JN58TD1“ als JN58TD gewertet" when it is of no
// locator's length (4, 6, or 8 with the extended square's two digits), as
// distance and beam count from its first six characters; else empty.
QString adifLocatorHinweis(const QString& loc);

// What the closing notice says of a received value of the file (was:
// "DOK", "Locator", "US-Staat"): genommen, the rules take the value the field got;
// "DOK 123 nicht gewertet" when they do not, "DOK „B 01“ als B01
// gewertet" when it went in without its blanks; empty when it went in as
// the file gives it.
QString adifWertHinweis(const QString& was, const TAdifEmpfWert& wert, bool genommen);

// The counters of one run.
struct TAdifImportZaehler {
    std::int32_t gelesen = 0;   // records handed to the log window
    std::int32_t gespeichert = 0;
    // Refused by the whole-QSO test, by its reason: a duplicate; a call
    // that is no call; no call at all; a listener QSO without the second
    // call; a DOK or district the contest does not allow.
    std::int32_t callfalsch = 0;
    std::int32_t keincall = 0;
    std::int32_t ohnecall = 0;
    std::int32_t ohnecall2 = 0;
    std::int32_t distriktfalsch = 0;
    std::int32_t bandfalsch = 0; // no band, or one the program does not know
    std::int32_t bandfremd = 0;  // a band the log does not have
    std::int32_t modefalsch = 0;
    std::int32_t modelang = 0;   // a mode longer than the log's mode field
    std::int32_t zeitfalsch = 0;
    std::int32_t zeitungueltig = 0; // a date or time that is no whole date or time
    // Passed every test, but not stored (the save said why, among the
    // hints of the checks).
    std::int32_t nichtgespeichert = 0;
    std::int32_t verworfen = 0; // records the reader dropped as broken
    // The reader's dropped records by reason (index: AdifBruch).
    std::array<std::int32_t, kAdifBrueche> brueche{};
    // The first kAdifHinweiseGenannt of them (in all), each named by what
    // the file gives of it (adifVerworfenName), by reason.
    std::array<QStringList, kAdifBrueche> bruchNamen;
    std::int32_t meldungen = 0; // messages of the checks, collected
    // The first kAdifHinweiseGenannt of them, each with its record
    // ("DL2AB 18.10.25 06:01: text").
    QStringList hinweise;
    std::int32_t nichtgelernt = 0; // stored QSOs the call database did not take
    // Why it did not (the database's words; empty: it did not say).
    QString callGrund;
    // The stored QSOs' lines the protocol file could not take, as said to
    // the operator (empty: written).
    QString protokollFehler;
    // Values of the file the rules do not take as given (a DOK, a locator
    // or a US state they refuse, a DOK with a blank inside, a locator of a
    // broken length, a part of an exchange text no field takes), in stored
    // QSOs.
    std::int32_t wertefalsch = 0;
    // The first kAdifHinweiseGenannt of them, each with its record
    // ("DL2AB 18.10.2025 06:01: DOK 123 nicht gewertet").
    QStringList werte;
    // The run's batch did not begin or was not stored: nothing of the run
    // is in the log (the run's own error message gives the reason).
    bool gescheitert = false;
};

// How many hints of the checks the closing notice names one by one; it
// counts the rest.
inline constexpr qsizetype kAdifHinweiseGenannt = 20;
// A record as a hint names it: its call, date and time as the import reads
// them (with the dialog's field assignment felder, when given).
QString adifSatzName(const AdifSatz& satz, const QStringList* felder);
// The progress line of a run: "N von M Datensätze".
QString adifFortschrittText(int gelesen, int gesamt);
// A record the reader dropped, as the closing notice names it: each QSO its
// text holds (a second CALL, QSO_DATE or TIME_ON begins the next, as where
// an "<EOR>" was lost) by its call, date and time (adifSatzName), joined by
// " und " ("DL1AA 19.10.2025 07:01 und DL2BB 19.10.2025 07:02").
QString adifVerworfenName(const AdifVerworfen& v, const QStringList* felder);
// The file's dropped records into the run's counters: how many, by reason,
// and the first kAdifHinweiseGenannt of them named.
void adifVerworfeneZaehlen(const AdifDatei& datei, const QStringList* felder, TAdifImportZaehler& z);
// The lines of the closing notice on the dropped records: their count, then
// each reason's count with the records named below it; empty without any.
QString adifVerworfeneMeldung(const TAdifImportZaehler& z);

// The closing notice: the stored records, the records read, whether the run
// failed as a whole, then one line for each reason with a count above 0 (the
// reader's dropped records with their reasons below them), the call
// database's reason and the protocol file's failure last.
QString adifImportMeldung(const TAdifImportZaehler& z);
// The notice for a file that holds no ADIF record at all.
QString adifKeineSaetzeMeldung();

} // namespace melvok
