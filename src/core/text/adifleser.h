#pragma once
// The one reader of ADIF text files (".adi"): every part of the program that
// reads ADIF goes through it, so a file reads the same everywhere.
//
// An item is "<NAME:length>value" or "<NAME:length:type>value". The value is
// exactly `length` characters (bytes of the file: the text is decoded byte for
// byte through the Windows-1252 codec), so it may hold '<', '>' or line breaks.
// Text between items is ignored, and so is a line whose first character is
// '#'. "<EOR>" ends a record, "<EOH>" the header; both in any case.
//
// The header is what comes before an "<EOH>" met ahead of the first "<EOR>".
// A file without "<EOH>" (an ADIF file whose first character is '<' has no
// header) is all records; a file whose header lacks its "<EOH>" is read as
// records too, so nothing is lost (the header's items then sit in the first
// record). An "<EOH>" after records (files joined one after the other) drops
// the items of the second header that preceded it, without counting them.
//
// Broken input: an item whose length is no number, runs past the end of the
// text, or whose value holds bytes that are not text (control codes other
// than tab and line breaks, or the five bytes Windows-1252 leaves undefined),
// and a '<' that opens no item, make their record unsound. So do the marks of
// a wrong length: a value that runs into the start of another item ('<', a
// known item name, ':' and a digit) or an end of record, text other than
// blanks after an item of the record, and a second CALL, QSO_DATE or TIME_ON
// in one record (a lost "<EOR>"). A '<' in a value that starts nothing of the
// kind is text. Sound records come out; unsound ones and a last record
// without "<EOR>" are dropped and counted, by the first fault met in each,
// and keep their sound items, so that each can be named by what the file
// gives of it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace melvok {

struct AdifFeld {
    QString name; // upper case (ASCII letters)
    QString typ;  // the type indicator, upper case; empty when the item has none
    QString wert; // exactly as the file holds it: not trimmed, case kept
};

// One record: its items in file order. An item that occurs twice is found by
// its first occurrence.
class AdifSatz {
public:
    std::vector<AdifFeld> felder;

    // The item of exactly that name, any case ("QSO_DATE" never finds
    // "QSO_DATE_OFF"); nullptr when the record holds none.
    const AdifFeld* feld(QStringView name) const;
    bool hat(QStringView name) const { return feld(name) != nullptr; }
    // Its value as it stands; empty when missing.
    QString wert(QStringView name) const;
    bool isEmpty() const { return felder.empty(); }
};

// Why a record was dropped.
enum class AdifBruch : std::uint8_t {
    Feld,        // a broken item or a stray '<'
    Verschluckt, // a value runs into the next item or an end of record
    Text,        // text between the items
    Doppelt,     // CALL, QSO_DATE or TIME_ON twice: a lost "<EOR>"
    OhneEnde,    // the last record has no "<EOR>"
};
inline constexpr std::size_t kAdifBrueche = 5;

// A dropped record: why, and its sound items in file order (of a lost
// "<EOR>", those of both QSOs).
struct AdifVerworfen {
    AdifBruch grund = AdifBruch::Feld;
    std::vector<AdifFeld> felder;
};

// The words the program's own ADIF export opens its header line with (a
// blank, the program's name and web address follow where set). A file
// under it holds each exchange exactly as the export writes it.
inline constexpr QStringView kAdifEigenerExportKopf = u"#ADIF-Export generated with Ostrel";

struct AdifDatei {
    std::vector<AdifFeld> kopf;   // the header's items (ADIF_VER, PROGRAMID, ...)
    // The header's text ahead of its first item or its "<EOH>" (comment
    // lines included), as the file holds it; empty without a header.
    QString kopfText;
    std::vector<AdifSatz> saetze; // the sound records, in file order
    int verworfeneSaetze = 0;     // records dropped as broken or unfinished
    int kaputteStellen = 0;       // broken items and stray '<' inside records
    // The dropped records by the reason each was dropped for (index: AdifBruch).
    std::array<int, kAdifBrueche> brueche{};
    // The dropped records themselves, in file order.
    std::vector<AdifVerworfen> verworfene;

    // The names the records use, each once, in order of first appearance.
    QStringList namen() const;
    // The header is the program's own export's: its text begins with the
    // line kAdifEigenerExportKopf, alone or followed by a blank.
    bool vomEigenenExport() const;
};

// The file's bytes, decoded through the Windows-1252 codec.
AdifDatei leseAdif(const QByteArray& bytes);
// Text already decoded (one character per byte of the file).
AdifDatei leseAdifText(QStringView text);
// The file at pfad; nullopt when it cannot be opened.
std::optional<AdifDatei> leseAdifDatei(const QString& pfad);

// One record's text (a line of the rolling protocol, a record handed over
// alone): its items up to the first "<EOR>" or the end of the text. nullopt
// when an item is broken or the record is (as the file reader judges it); a
// text without items gives an empty record.
std::optional<AdifSatz> leseAdifSatz(QStringView text);

// The value of the first sound item of exactly that name (any case) anywhere
// in text, across "<EOR>"s; nullopt when there is none.
std::optional<QString> findeAdifWert(QStringView text, QStringView name);

} // namespace melvok
