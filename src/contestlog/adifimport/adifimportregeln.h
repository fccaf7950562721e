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
QString adifImportWertAus(const std::optional<QString>& rohwert, const QString& name, const QString& vorgabe);

// One record's fields as the entry row asks for them, several times and
// with different defaults: each name is looked up in the record once, and
// every answer is what adifimport::HoleADIFWert gives for the same name and default.
class TAdifSatzWerte {
public:
    TAdifSatzWerte(const AdifSatz& satz, const QStringList* felder);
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

// Where a received exchange field (2 to 4) finds the file's value.
enum class TAdifQuelle : std::uint8_t {
    Caption,    // the tag named by the field's caption; with the dialog's list, the tag assigned to it
    DarcDok,    // DARC_DOK
    Gridsquare, // GRIDSQUARE
    Srx,        // SRX
    SrxString,  // the part of SRX_STRING meant for the field
    RapportRest // the part of RST_RCVD behind the report meant for the field
};
// What a part of SRX_STRING or RST_RCVD must look like to be meant for a
// field of a kind (those texts may hold the values of several fields).
// Each kind of exchange field has one; only free text takes any part.
enum class TAdifForm : std::uint8_t {
    Keine,    // a field of no kind takes nothing
    Beliebig, // free text (may hold blanks): the parts no other field takes
    Dok,      // letters and digits with a letter, the rules' DOK check deciding how well; never a number
    Locator,
    Zahl,    // a serial or another number
    Name,    // letters (a name): no digit
    UsStaat, // a US state the rules know
    Kennung, // an LDK or an area: letters and digits with a letter, as long as the field stores
    Prefix,  // a prefix: letters and digits with a letter, up to six
    Code     // a code of up to six letters and digits
};
// The file's values a received field of one exchange kind may take (the
// split weighs them against each other: adifEmpfangsWerte).
struct TAdifEmpfRegel {
    TAdifForm form;
    std::array<TAdifQuelle, 4> quellen;
    std::uint8_t anzahl;
};
// The rule of an exchange kind (enumRSTArt; ZweitRSTr, DrittRSTr,
// ViertRSTr of the contest).
const TAdifEmpfRegel& adifEmpfRegel(std::int32_t art);

// The length of the report in front of a report text (RST_RCVD,
// RST_SENT) that holds the exchange behind it: 2 where a blank or "/"
// follows two characters ("59 A01"), else 3 ("599A01"); 0 where the text
// is no longer than that (the report alone).
qsizetype adifRapportLaenge(const QString& rst);

// A received field's value from the file.
struct TAdifEmpfWert {
    QString wert; // what goes into the field; empty: the file gives it nothing
    QString roh;  // as the file gives it (a DOK loses its blanks on the way)
};

// A text of several values (SRX_STRING, the exchange behind a report)
// handed to the fields of the forms given: what each field takes (empty:
// nothing) and the parts no field takes, in the text's order.
struct TAdifVerteilung {
    std::array<QString, 3> felder;
    QStringList uebrig;
};
// The parts are parted by "/" and by blanks, and handed out as the
// received side's split does (adifEmpfangsWerte), this text alone being
// the file's values: a DOK is judged by the rules' DOK check of the
// contest of the header code dokCode. A part no field takes is left over,
// never pushed into a field of another kind; a report in front (readability
// 5) that goes into no field is no value, and is not left over.
TAdifVerteilung adifTeileFuerFelder(const QString& text, const std::array<TAdifForm, 3>& formen, QChar dokCode);
// The closing notice's words for parts of a tag's text no field took:
// "SRX_STRING „HANS 001 B01 X“: X keinem Feld zugeordnet".
QString adifNichtZugeordnetHinweis(const QString& tag, const QString& text, const QStringList& teile);

// The file's values of the received exchange fields 2 to 4, of the kinds
// arten and with the captions given (upper case). A field's own tag (its
// caption, or what the dialog's list assigned to it) is its value as
// given. Then each tag of one value goes into the field of its kind: SRX
// into the serial field when it is a number, DARC_DOK into the field that
// takes a DOK when it has a DOK's shape (one the rules refuse is kept as
// received and named), GRIDSQUARE into the locator field when it has a
// locator's shape; in a field that takes both ("DOK / lfd.Nr."), the DOK.
// The part of SRX_STRING or of RST_RCVD behind its report (parted by blanks
// and "/") that repeats such a value is that value again: a locator keeps
// the fuller of the two, a serial the text's writing. The other parts go
// to the fields left, in the one assignment that fits best as a whole:
// - a part goes only into a field whose shape it fits (a DOK, a locator or
//   a US state the rules refuse still fits its field: it is kept there as
//   received and named); a caption that names a second kind ("DOK /
//   lfd.Nr.") lets the field take that shape too, and SRX as well where no
//   part of the texts fills it;
// - free text (a keyword, a class, a QTH) takes only what no shaped field
//   left takes, unless that field holds another part of the same text
//   ("015 100": serial and power); beside SRX a number is free text's (a
//   year, a power, an age), while another DOK or locator beside DARC_DOK
//   or GRIDSQUARE is named; a field filled by its own tag keeps nothing
//   from the other fields;
// - a report in front ("599", "59", "5NN") is the report wherever the
//   serial is given elsewhere or the text has more parts than the layout
//   has fields, a serial only where nothing else can be, and never a DOK,
//   a keyword or a class;
// - of the assignments that keep to this, the best leaves the fewest values
//   of the file unstored, then fills the most fields, then prefers
//   SRX_STRING to RST_RCVD and both to SRX, then the better fits, then each
//   part at its own place among the parts and fields the tags left; the
//   layout's order decides the rest.
// Of two locators that agree, the field stores the fuller. A part longer
// than 32 characters and the parts beyond the first eight of a text are
// named and never tried, and the search stops where no better assignment
// can follow, so no record of any file is costly to split.
// A DOK keeps no blank inside: "B 01" is the DOK B01, as the row takes it
// when typed. dokCode: the header code the DOK check judges by.
// nichtZugeordnet, when given, gets a line for each text some of whose
// parts went into no field, and for each of DARC_DOK, GRIDSQUARE and SRX
// not stored where the layout has a field of its kind (naming what that
// field holds instead, or alone where the tag has the wrong shape for its
// kind: "SRX 5NN keinem Feld zugeordnet"): nothing of the file is dropped
// without a word.
std::array<TAdifEmpfWert, 3> adifEmpfangsWerte(TAdifSatzWerte& werte, const std::array<std::int32_t, 3>& arten,
                                               const std::array<QString, 3>& captions, QChar dokCode = QChar(),
                                               QStringList* nichtZugeordnet = nullptr);
// The same for the sent exchange fields of the kinds arten (ZweitRSTs,
// DrittRSTs, ViertRSTs), from STX_STRING, the exchange behind the report
// of RST_SENT and STX, by the same split; captions (upper case, those of
// the received fields) widen a field as they do there, but are no tags. A
// field gets only a value of its kind: a field the file gives none (empty)
// keeps what the row holds, the contest's preset (the own DOK, the own
// locator, the keyword, the class, the name); STX never goes into a field
// of another kind, nor into one that takes a serial by its caption only (it
// stands in a logger's file for every QSO; the exchange text's serial
// does go in there).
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
    std::int32_t callfalsch = 0; // refused by the whole-QSO test (a duplicate and the like)
    std::int32_t keincall = 0;   // the record's call is no call
    std::int32_t bandfalsch = 0; // no band, or one the program does not know
    std::int32_t bandfremd = 0;  // a band the log does not have
    std::int32_t modefalsch = 0;
    std::int32_t modelang = 0;   // a mode longer than the log's mode field
    std::int32_t zeitfalsch = 0;
    std::int32_t zeitungueltig = 0; // a date or time that is no whole date or time
    std::int32_t verworfen = 0; // records the reader dropped as broken
    // The reader's dropped records by reason (index: AdifBruch).
    std::array<std::int32_t, kAdifBrueche> brueche{};
    std::int32_t meldungen = 0; // messages of the checks, collected
    // The first kAdifHinweiseGenannt of them, each with its record
    // ("DL2AB 18.10.25 06:01: text").
    QStringList hinweise;
    std::int32_t nichtgelernt = 0; // stored QSOs the call database did not take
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

// The closing notice: the stored records, the records read, whether the run
// failed as a whole, then one line for each reason with a count above 0 (the
// reader's dropped records with their reasons below them).
QString adifImportMeldung(const TAdifImportZaehler& z);
// The notice for a file that holds no ADIF record at all.
QString adifKeineSaetzeMeldung();

} // namespace melvok
