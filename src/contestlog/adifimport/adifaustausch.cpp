// The ADIF import's exchange split. One side of a record's exchange (the
// texts that may hold several values, the tags of one value and, on the
// received side, each field's own tag) is handed to the layout's fields as
// the one assignment that fits best as a whole. Other loggers write the
// exchange in many forms: parted by blanks or "/", behind a report or
// without one, a serial in SRX beside a text with or without it, in another
// order. A field taken in turn would take what belongs to the next; the
// whole assignment cannot, and a text has few parts, so trying them all is
// cheap.
#include "contestlog/adifimport/adifimportregeln.h"

#include "contest/rules/contlogalle.h"
#include "contest/rules/contlogregeln.h"
#include "refdata/locator.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace melvok {

namespace {

bool adifHatBuchstabe(QStringView t)
{
    return std::any_of(t.begin(), t.end(), [](QChar c) { return c.isLetter(); });
}

bool adifHatZiffer(QStringView t)
{
    return std::any_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool adifIstZahl(QStringView t)
{
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool adifNurBuchstaben(QStringView t)
{
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isLetter(); });
}

bool adifNurBuchstabenUndZiffern(QStringView t)
{
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// Letters and digits only, a letter among them, at most bis characters.
bool adifIstKennung(QStringView t, qsizetype bis)
{
    return t.size() <= bis && adifHatBuchstabe(t) && adifNurBuchstabenUndZiffern(t);
}

// A name: letters, with the hyphen, dot and apostrophe names are written
// with ("HANS-PETER"); no digit.
bool adifIstName(QStringView t)
{
    return adifHatBuchstabe(t) && std::all_of(t.begin(), t.end(), [](QChar c) {
               return c.isLetter() || c == u'-' || c == u'.' || c == u'\'';
           });
}

bool adifIstLocator(const QString& t) { return t.size() >= 4 && t.size() <= 8 && ToLocator::CheckLocPrim(t); }

// What a locator of a broken form still looks like (two letters and a
// digit: "JO5", "ZZ99ZZ"): meant for the locator field, where it is kept
// as received and named.
bool adifIstLocatorAehnlich(QStringView t)
{
    return t.size() >= 3 && t.size() <= 8 && t[0].isLetter() && t[1].isLetter() && t[2].isDigit()
           && adifNurBuchstabenUndZiffern(t);
}

// A report as contest stations give it, readability 5 and then the
// strength and tone, each a digit 1 to 9 or the cut "N" ("599", "59",
// "5NN", "57", "579"). A number of another readability ("121", "218") is
// taken for a number: where no field stores it, it is named, never dropped
// as a report.
bool adifIstRapport(QStringView t)
{
    if (t.size() < 2 || t.size() > 3 || t[0] != u'5')
        return false;
    return std::all_of(t.begin() + 1, t.end(), [](QChar c) { return (c >= u'1' && c <= u'9') || c == u'N'; });
}

// A DOK by shape: letters and digits with a letter, as a DOK field stores
// them; a number is never a DOK.
bool adifIstDokForm(QStringView t) { return adifIstKennung(t, 8); }

// How well a part fits a shape: 3 its own shape the rules take, 2 the rules
// take it but it has the shape of another kind as well (a DOK of letters
// alone, "HAM", or of a locator's shape, "DL50"), 1 meant for the kind but
// refused by the rules (a DOK such as M36 or NM, a locator of a broken
// form, a US state the rules do not know, a one-letter name), 0 not at all.
int adifPassung(TAdifForm form, const QString& teil, QChar dokCode)
{
    if (teil.isEmpty())
        return 0;
    switch (form) {
    case TAdifForm::Keine:
    case TAdifForm::Beliebig:
        return 0;
    case TAdifForm::Dok:
        if (!adifIstDokForm(teil))
            return 0;
        if (!contlogDOKok(teil, dokCode))
            return 1;
        return adifHatZiffer(teil) && !adifIstLocator(teil) ? 3 : 2;
    case TAdifForm::Locator:
        return adifIstLocator(teil) ? 3 : (adifIstLocatorAehnlich(teil) ? 1 : 0);
    case TAdifForm::Zahl:
        return adifIstZahl(teil) ? 3 : 0;
    case TAdifForm::Name:
        return adifIstName(teil) ? (teil.size() > 1 ? 3 : 1) : 0;
    case TAdifForm::UsStaat:
        if (!TContLogAlle::USStaatok(teil).isEmpty())
            return 3;
        return teil.size() == 2 && adifNurBuchstaben(teil) ? 1 : 0;
    case TAdifForm::Kennung:
        return adifIstKennung(teil, 8) ? 3 : 0;
    case TAdifForm::Prefix:
        return adifIstKennung(teil, 6) ? 3 : 0;
    case TAdifForm::Code:
        return teil.size() <= 6 && adifNurBuchstabenUndZiffern(teil) ? 3 : 0;
    }
    return 0;
}

// Each exchange field's sources, by the kind of the field: its own tag (the
// caption, or what the dialog's list assigned to it) and the texts that may
// hold the values of several fields always; DARC_DOK for a DOK, GRIDSQUARE
// for a locator, SRX for a serial. SRX is a serial and nothing else: many
// loggers write it for every QSO, and in a number, a class or a keyword
// field it would stand for what the station never sent. The sent side
// reads the same table with STX_STRING, RST_SENT and STX.
using AdifQ = TAdifQuelle;
struct TAdifEmpfZeile {
    std::int32_t art;
    TAdifEmpfRegel regel;
};
constexpr std::array<TAdifQuelle, 4> kAdifTexte{AdifQ::Caption, AdifQ::SrxString, AdifQ::RapportRest};
constexpr std::array<TAdifQuelle, 4> kAdifSerie{AdifQ::Caption, AdifQ::SrxString, AdifQ::RapportRest, AdifQ::Srx};
constexpr TAdifEmpfRegel kAdifRegelText{TAdifForm::Beliebig, kAdifTexte, 3};
constexpr TAdifEmpfZeile kAdifEmpfRegeln[] = {
    {eRSTKeins, {TAdifForm::Keine, {}, 0}},
    {eRSTDOK, {TAdifForm::Dok, {AdifQ::Caption, AdifQ::DarcDok, AdifQ::SrxString, AdifQ::RapportRest}, 4}},
    {eRSTLoc4, {TAdifForm::Locator, {AdifQ::Caption, AdifQ::Gridsquare, AdifQ::SrxString, AdifQ::RapportRest}, 4}},
    {eRSTLoc6, {TAdifForm::Locator, {AdifQ::Caption, AdifQ::Gridsquare, AdifQ::SrxString, AdifQ::RapportRest}, 4}},
    {eRSTLfdNr, {TAdifForm::Zahl, kAdifSerie, 4}},
    {eRSTLfdNrMode, {TAdifForm::Zahl, kAdifSerie, 4}},
    {eRSTLfdNrBand, {TAdifForm::Zahl, kAdifSerie, 4}},
    {eRSTZahl2, {TAdifForm::Zahl, kAdifTexte, 3}},
    {eRSTZahl4, {TAdifForm::Zahl, kAdifTexte, 3}},
    {eRSTName, {TAdifForm::Name, kAdifTexte, 3}},
    {eRSTUSStaat, {TAdifForm::UsStaat, kAdifTexte, 3}},
    {eRSTLDK, {TAdifForm::Kennung, kAdifTexte, 3}},
    {eRSTArea, {TAdifForm::Kennung, kAdifTexte, 3}},
    {eRSTPrefix, {TAdifForm::Prefix, kAdifTexte, 3}},
    {eRSTPrefix2, {TAdifForm::Prefix, kAdifTexte, 3}},
    {eRSTCode6, {TAdifForm::Code, kAdifTexte, 3}},
    // A place may hold a blank ("BAD TOELZ"): free text, as the free kind.
    {eRSTQTH, {TAdifForm::Beliebig, kAdifTexte, 3}},
    {eRSTFrei, {TAdifForm::Beliebig, kAdifTexte, 3}},
    // A kind the table does not know: kAdifRegelText.
};

bool adifNimmt(const TAdifEmpfRegel& regel, TAdifQuelle q)
{
    return std::find(regel.quellen.begin(), regel.quellen.begin() + regel.anzahl, q)
           != regel.quellen.begin() + regel.anzahl;
}

// A text holds at most this many parts that are tried, each at most this
// long (a real exchange value is far shorter); any others are named.
constexpr std::size_t kAdifTeileHoechstens = 8;
constexpr qsizetype kAdifTeilLaengeHoechstens = 32;
// The tags of one value a side may have.
enum TAdifEinzelTag : std::uint8_t { kEinzelSerie, kEinzelDok, kEinzelLocator, kEinzelTags };

// What a field of the layout takes.
struct TAdifFeldArt {
    TAdifForm form = TAdifForm::Keine;
    // Shapes its caption names beside its kind's ("DOK / lfd.Nr.": a DOK,
    // or the serial of a station without one; "State,ITU,Nr").
    bool auchZahl = false, auchDok = false, auchStaat = false;
    // SRX (STX) may fill it: a serial field, or one whose caption names the
    // serial.
    bool serie = false;
    bool dok = false, locator = false; // DARC_DOK, GRIDSQUARE may fill it
    bool frei() const { return form == TAdifForm::Beliebig; }
    bool geformt() const { return form != TAdifForm::Keine && form != TAdifForm::Beliebig; }
    bool nimmtZahl() const { return form == TAdifForm::Zahl || auchZahl; }
};

TAdifFeldArt adifFeldArt(std::int32_t art, const QString& caption)
{
    const TAdifEmpfRegel& regel = adifEmpfRegel(art);
    TAdifFeldArt f;
    f.form = regel.form;
    f.serie = adifNimmt(regel, AdifQ::Srx);
    f.dok = adifNimmt(regel, AdifQ::DarcDok);
    f.locator = adifNimmt(regel, AdifQ::Gridsquare);
    if (!f.geformt())
        return f;
    // The caption's words, parted by "/", "," and blanks.
    qsizetype von = 0;
    for (qsizetype k = 0; k <= caption.size(); ++k) {
        if (k < caption.size() && caption[k] != u'/' && caption[k] != u',' && !caption[k].isSpace())
            continue;
        const QStringView wort = QStringView(caption).mid(von, k - von);
        von = k + 1;
        if (wort == u"DOK") {
            f.auchDok = true;
        } else if (wort == u"NR" || wort == u"NR." || wort == u"LFD.NR" || wort == u"LFD.NR.") {
            f.auchZahl = true;
            f.serie = true;
        } else if (wort == u"STATE" || wort == u"US-STATE") {
            f.auchStaat = true;
        }
    }
    return f;
}

int adifPassung(const TAdifFeldArt& f, const QString& teil, QChar dokCode)
{
    // A report's shape goes into a number field or none: "5NN" or "599" is
    // never a DOK, a keyword or a class.
    if (adifIstRapport(teil) && !(f.nimmtZahl() && adifIstZahl(teil)))
        return 0;
    int p = adifPassung(f.form, teil, dokCode);
    if (f.auchZahl)
        p = std::max(p, adifPassung(TAdifForm::Zahl, teil, dokCode));
    if (f.auchDok)
        p = std::max(p, adifPassung(TAdifForm::Dok, teil, dokCode));
    if (f.auchStaat)
        p = std::max(p, adifPassung(TAdifForm::UsStaat, teil, dokCode));
    return p;
}

// Two values of the file that say the same: the same number (leading
// zeros aside), the same text without blanks, or locators one of which is
// the start of the other.
bool adifGleicherWert(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (a == b)
        return true;
    if (adifIstZahl(a) && adifIstZahl(b)) {
        QStringView x(a), y(b);
        while (x.size() > 1 && x.front() == u'0')
            x = x.mid(1);
        while (y.size() > 1 && y.front() == u'0')
            y = y.mid(1);
        return x == y;
    }
    if (a.contains(u' ') || b.contains(u' ')) {
        QString x = a, y = b;
        x.remove(u' ');
        y.remove(u' ');
        return x == y;
    }
    return (a.startsWith(b) || b.startsWith(a)) && adifIstLocator(a) && adifIstLocator(b);
}

// A text of several values, split into its parts.
struct TAdifText {
    QString tag;  // for the notice
    QString wert; // the tag's whole value, as the notice names it
    std::vector<QString> teile;
    std::vector<QChar> trenner; // the separator before each part ("/" or a blank)
    QStringList darueber;       // parts beyond the bounds: named, never tried
    bool rapportVorn = false;   // the first part has a report's shape
    bool rapportPflicht = false; // ... and is the report: no field takes it
    std::uint8_t verbraucht = 0; // parts that repeat a value a tag or a field's own tag gave
};

// The fields are parted by "/" as the log writes them ("014/P41"); many
// loggers part them by blanks ("014 P41"), some by both ("GRETA 012/H17").
// An exchange has a few short values: a part longer than any of them, and
// the parts beyond the first few, are no exchange a logger wrote. They are
// named and never tried, so that no file can make the split of one record
// costly.
TAdifText adifZerlege(const QString& tag, const QString& wert, const QString& text)
{
    TAdifText t;
    t.tag = tag;
    t.wert = wert;
    QChar trenner = u' ';
    qsizetype von = 0;
    for (qsizetype k = 0; k <= text.size(); ++k) {
        const bool ende = k == text.size() || text[k] == u'/' || text[k].isSpace();
        if (!ende)
            continue;
        if (k > von) {
            const QString teil = text.mid(von, k - von);
            if (t.teile.size() < kAdifTeileHoechstens && teil.size() <= kAdifTeilLaengeHoechstens) {
                t.teile.push_back(teil);
                t.trenner.push_back(trenner);
            } else {
                t.darueber << teil;
            }
            trenner = u' ';
        }
        if (k < text.size() && text[k] == u'/')
            trenner = u'/';
        von = k + 1;
    }
    return t;
}

// One way a field can be filled: a part of a text, a run of parts (free
// text), a word and its number joined into a DOK ("B 01"), or a tag of one
// value whose kind the field takes by its caption only.
struct TAdifWahl {
    QString wert;
    std::uint32_t bits = 0;  // the parts it stores
    std::uint32_t sagt = 0;  // the other parts it says again (the same value)
    std::uint8_t guete = 0;  // adifPassung
    std::uint8_t rang = 0;   // the source's precedence: lower first
    std::int8_t text = -1;   // the text of a part, -1 for a tag
    std::uint8_t teil = 0;   // its first part
    std::uint8_t bis = 0;    // behind its last part
    std::int8_t einzel = -1; // the tag it is (TAdifEinzelTag), -1 for parts
    bool einTeil() const { return text >= 0 && bis == teil + 1; }
};

struct TAdifBewertung {
    int uebrig = 0;  // values of the file neither stored nor said by a field
    int gefuellt = 0;
    int rang = 0;
    int guete = 0;
    int amPlatz = 0; // parts at their own place (TAdifZuteilung::amPlatz)
    // Better: fewer left over, more fields filled, preferred sources
    // (SRX_STRING before the text behind the report, both before a tag the
    // field takes by its caption only), better fits, more parts at their
    // place. Between equal ones the order of the layout and of the texts
    // decides (the search's key).
    bool besserAls(const TAdifBewertung& b) const
    {
        if (uebrig != b.uebrig)
            return uebrig < b.uebrig;
        if (gefuellt != b.gefuellt)
            return gefuellt > b.gefuellt;
        if (rang != b.rang)
            return rang < b.rang;
        if (guete != b.guete)
            return guete > b.guete;
        return amPlatz > b.amPlatz;
    }
};

// The bit of part j of text t.
constexpr std::uint32_t adifBit(std::size_t t, std::size_t j) { return 1u << (t * kAdifTeileHoechstens + j); }

// How many parts a mask holds. (std::popcount is a library call where the
// build may not assume the processor's own instruction; the search counts
// often.)
constexpr int adifAnzahl(std::uint32_t x)
{
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    return int((((x + (x >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

// What is noted of a part once, for comparing it with the others.
struct TAdifTeilInfo {
    QStringView text;
    QStringView ohneNullen; // a number without its leading zeros
    bool zahl = false;
    bool locator = false;
};

// The split of one side of a record. First the tags of one value: each
// goes into the field of its kind, and the text's part that repeats it is
// used up. The texts' other parts then go to the fields left, as the one
// assignment that fits best as a whole.
class TAdifZuteilung {
public:
    // empfangen: the received side. The sent side has no field tags, and a
    // serial tag there never fills a field by the field's caption alone: STX
    // stands in a logger's file for every QSO, while the field holds the
    // station's own DOK, which only the file's exchange text replaces.
    TAdifZuteilung(const std::array<TAdifFeldArt, 3>& felder, const std::array<QString, 3>& fest, QChar dokCode,
                   bool empfangen = true)
        : m_felder(felder), m_fest(fest), m_dokCode(dokCode), m_empfangen(empfangen)
    {
    }
    // At most two texts (the exchange text and the one behind the report).
    void text(TAdifText t)
    {
        Q_ASSERT(m_texte.size() < 2);
        m_texte.push_back(std::move(t));
    }
    void einzeln(TAdifEinzelTag k, const QString& tag, const QString& wert)
    {
        m_einzelTag[k] = tag;
        m_einzel[k] = wert;
    }

    // Chooses the assignment; felder(), hinweise() and uebrigeTeile() tell it.
    void teileZu();
    const std::array<QString, 3>& felder() const { return m_werte; }
    // The notice's lines for the values of the file no field stores.
    QStringList hinweise() const;
    // The parts of text t no field stores (and those beyond the bounds).
    QStringList uebrigeTeile(std::size_t text) const;

private:
    enum class Einzel : std::uint8_t { Leer, Gesetzt, Falsch, Daneben, Stumm };
    bool teilGesagt(std::size_t t, std::size_t j) const;
    void setzeEinzelne();
    void verbrauche(std::size_t feld, bool zahlAusText);
    void bereiteTexteVor();
    void sammleWahlen();
    void suche(std::size_t feld, std::uint32_t bits, std::uint32_t gesagt, const TAdifBewertung& teil);
    int amPlatz() const;
    // Whether an assignment of this valuation and key beats the best found.
    bool schlaegtBeste(const TAdifBewertung& b, const std::array<std::uint16_t, 3>& schluessel) const
    {
        if (!m_gefunden || b.besserAls(m_besteBewertung))
            return true;
        return !m_besteBewertung.besserAls(b) && schluessel < m_besterSchluessel;
    }
    int mindestensUebrig(std::size_t feld, std::uint32_t bits, std::uint32_t gesagt) const;
    bool zulaessig() const;
    void nimmFuellerenLocator(std::size_t feld);
    bool offen(std::size_t i) const { return m_felder[i].form != TAdifForm::Keine && m_fix[i].isEmpty(); }

    std::array<TAdifFeldArt, 3> m_felder;
    std::array<QString, 3> m_fest; // each field's own tag (received side)
    QChar m_dokCode;
    bool m_empfangen;
    std::vector<TAdifText> m_texte;
    std::array<QString, kEinzelTags> m_einzel, m_einzelTag;
    std::array<Einzel, kEinzelTags> m_einzelStand{};
    // A field's value fixed before the search: its own tag, or a tag of one
    // value of its kind (m_fixTag[i] >= 0).
    std::array<QString, 3> m_fix;
    std::array<int, 3> m_fixTag{-1, -1, -1};
    std::array<std::vector<TAdifWahl>, 3> m_wahlen;
    // adifPassung of each part of each text for each shaped field.
    std::uint8_t m_passt[3][2][kAdifTeileHoechstens]{};
    std::uint32_t m_alle = 0;         // the parts the search places
    std::uint32_t m_gesagtVorab = 0;  // ... of which the report and what the fixed fields say again
    std::uint32_t m_wiederholt = 0;   // ... of which what the fixed fields say again
    // Each part's others of the same value (index t * kAdifTeileHoechstens + j).
    std::array<std::uint32_t, 2 * kAdifTeileHoechstens> m_gleich{};
    // The most parts one choice of a field stores and says; the most a run
    // of free text says again.
    std::array<int, 3> m_maxGewinn{};
    int m_laufSagtHoechstens = 0;
    // Each part's place among the parts of its text the tags left, and each
    // open field's among the open fields.
    std::uint8_t m_platz[2][kAdifTeileHoechstens]{};
    std::array<std::uint8_t, 3> m_feldPlatz{};
    // Per field: the lowest rank and the best fit of its choices (bounds).
    std::array<int, 3> m_minRang{}, m_maxGuete{};
    // The order in which the search tries a field's choices: those that
    // store or say the most first, so that a good assignment is found early
    // and bounds the rest. Which of equal assignments wins is not left to
    // this order: the key (each field's choice by its index in m_wahlen, no
    // choice after all) decides, as the layout's and the texts' order.
    std::array<std::vector<std::uint16_t>, 3> m_folge;
    static constexpr std::uint16_t kKeineWahl = 0xFFFF;
    std::array<std::uint16_t, 3> m_schluessel{kKeineWahl, kKeineWahl, kKeineWahl};
    std::array<std::uint16_t, 3> m_besterSchluessel{};
    std::array<const TAdifWahl*, 3> m_jetzt{};
    std::array<const TAdifWahl*, 3> m_beste{};
    std::uint32_t m_besteBits = 0;
    std::uint32_t m_besteGesagt = 0; // what the best assignment's choices say again
    TAdifBewertung m_besteBewertung;
    bool m_gefunden = false;
    int m_knoten = 0;
    std::array<QString, 3> m_werte;
};

// The kind of a tag of one value: what a value must look like to be it.
bool adifEinzelForm(TAdifEinzelTag k, const QString& v)
{
    switch (k) {
    case kEinzelSerie: return adifIstZahl(v);
    case kEinzelDok: return adifIstDokForm(v);
    case kEinzelLocator: return adifIstLocator(v) || adifIstLocatorAehnlich(v);
    case kEinzelTags: break;
    }
    return false;
}

// Whether field f is of the tag's own kind, which the tag fills first
// (serial: a number field that takes the serial; DOK: any field that takes
// a DOK; locator: a locator field).
bool adifEinzelEigen(TAdifEinzelTag k, const TAdifFeldArt& f)
{
    switch (k) {
    case kEinzelSerie: return f.serie && f.form == TAdifForm::Zahl;
    case kEinzelDok: return f.dok || f.auchDok;
    case kEinzelLocator: return f.locator;
    case kEinzelTags: break;
    }
    return false;
}
// Whether field f takes the tag's kind at all (a serial also by its caption).
bool adifEinzelArt(TAdifEinzelTag k, const TAdifFeldArt& f) { return k == kEinzelSerie ? f.serie : adifEinzelEigen(k, f); }

void TAdifZuteilung::setzeEinzelne()
{
    m_fix = m_fest;
    // The DOK first: in a field that takes a DOK or a serial ("DOK /
    // lfd.Nr."), the file's DOK tag says more than a serial, which loggers
    // write for every QSO.
    for (const TAdifEinzelTag k : {kEinzelDok, kEinzelLocator, kEinzelSerie}) {
        const QString& v = m_einzel[k];
        if (v.isEmpty())
            continue;
        // (A DOK written with a blank inside, "B 01", is stored without it.)
        if (!adifEinzelForm(k, k == kEinzelDok ? QString(v).remove(u' ') : v)) {
            m_einzelStand[k] = Einzel::Falsch;
            continue;
        }
        m_einzelStand[k] = Einzel::Daneben;
        for (std::size_t i = 0; i < 3; ++i) {
            if (!adifEinzelEigen(k, m_felder[i]))
                continue;
            if (m_fix[i].isEmpty()) {
                m_fix[i] = v;
                m_fixTag[i] = k;
                m_einzelStand[k] = Einzel::Gesetzt;
            }
            break;
        }
        // A serial whose field takes it by its caption only ("DOK /
        // lfd.Nr."): weaker than the texts, it is one of the search's
        // choices on the received side; on the sent side it fills nothing
        // and is not named.
        if (m_einzelStand[k] == Einzel::Daneben && k == kEinzelSerie
            && std::none_of(m_felder.begin(), m_felder.end(),
                            [](const TAdifFeldArt& f) { return adifEinzelEigen(kEinzelSerie, f); })
            && !m_empfangen)
            m_einzelStand[k] = Einzel::Stumm;
    }
}

// The first part of the texts that repeats field i's fixed value is used
// up: it is that value again. A locator keeps the fuller of the two
// ("JN68AB" over its square "JN68"); a serial tag's number takes the
// text's writing ("007" beside SRX 7) where zahlAusText.
void TAdifZuteilung::verbrauche(std::size_t i, bool zahlAusText)
{
    QString& v = m_fix[i];
    for (TAdifText& t : m_texte)
        for (std::size_t j = 0; j < t.teile.size(); ++j) {
            if ((t.verbraucht >> j & 1u) || (j == 0 && t.rapportPflicht) || !adifGleicherWert(t.teile[j], v))
                continue;
            t.verbraucht |= std::uint8_t(1u << j);
            if ((zahlAusText && adifIstZahl(v)) || (adifIstLocator(t.teile[j]) && t.teile[j].size() > v.size()))
                v = t.teile[j];
            return;
        }
}

void TAdifZuteilung::bereiteTexteVor()
{
    const auto felder = std::size_t(
        std::count_if(m_felder.begin(), m_felder.end(), [](const TAdifFeldArt& f) { return f.form != TAdifForm::Keine; }));
    // (SRX gives the serial wherever it is a number, whether or not it
    // fills a field in the end.)
    const bool serieGegeben = m_einzelStand[kEinzelSerie] != Einzel::Leer && m_einzelStand[kEinzelSerie] != Einzel::Falsch;
    for (TAdifText& t : m_texte) {
        if (t.teile.empty() || !adifIstRapport(t.teile.front()))
            continue;
        t.rapportVorn = true;
        // The report is the report whenever the serial is given elsewhere
        // (another number in the text, SRX) or the text has more parts than
        // the layout has fields; a serial only where nothing else can be.
        const bool andereZahl = std::any_of(t.teile.begin() + 1, t.teile.end(),
                                            [](const QString& s) { return adifIstZahl(s); });
        t.rapportPflicht = andereZahl || serieGegeben || t.teile.size() + std::size_t(t.darueber.size()) > felder;
    }
}

// Two parts of the texts that give the same value (adifGleicherWert),
// judged on what was noted of each once.
bool adifGleicheTeile(const TAdifTeilInfo& a, const TAdifTeilInfo& b)
{
    if (a.text == b.text)
        return true;
    if (a.zahl || b.zahl)
        return a.zahl && b.zahl && a.ohneNullen == b.ohneNullen;
    return a.locator && b.locator && (a.text.startsWith(b.text) || b.text.startsWith(a.text));
}

void TAdifZuteilung::sammleWahlen()
{
    // Each part once: how it fits each shaped field, whether the search
    // places it, and what it is like for the comparisons below.
    TAdifTeilInfo info[2][kAdifTeileHoechstens];
    for (std::size_t t = 0; t < m_texte.size(); ++t)
        for (std::size_t j = 0; j < m_texte[t].teile.size(); ++j) {
            const QString& s = m_texte[t].teile[j];
            TAdifTeilInfo& x = info[t][j];
            x.text = s;
            x.zahl = adifIstZahl(s);
            x.locator = !x.zahl && adifIstLocator(s);
            x.ohneNullen = x.text;
            while (x.zahl && x.ohneNullen.size() > 1 && x.ohneNullen.front() == u'0')
                x.ohneNullen = x.ohneNullen.mid(1);
            for (std::size_t g = 0; g < 3; ++g)
                m_passt[g][t][j] = m_felder[g].geformt() ? std::uint8_t(adifPassung(m_felder[g], s, m_dokCode)) : 0;
            if (m_texte[t].verbraucht >> j & 1u)
                continue;
            m_alle |= adifBit(t, j);
            if (j == 0 && m_texte[t].rapportVorn)
                m_gesagtVorab |= adifBit(t, j);
            for (std::size_t i = 0; i < 3; ++i)
                if (!m_fix[i].isEmpty() && adifGleicherWert(s, m_fix[i]))
                    m_wiederholt |= adifBit(t, j);
        }
    m_gesagtVorab |= m_wiederholt;
    // The parts of the same value, each as a mask of the others: what a
    // choice of one part says again.
    for (std::size_t t = 0; t < m_texte.size(); ++t)
        for (std::size_t j = 0; j < m_texte[t].teile.size(); ++j)
            for (std::size_t u = 0; u < m_texte.size(); ++u)
                for (std::size_t k = 0; k < m_texte[u].teile.size(); ++k)
                    if ((t != u || j != k) && (m_alle & adifBit(u, k)) && adifGleicheTeile(info[t][j], info[u][k]))
                        m_gleich[t * kAdifTeileHoechstens + j] |= adifBit(u, k);
    // What a choice of several parts says again: the same parts written
    // again (the other text repeating "NEW ZEALAND" or "H 86"), and a part
    // that is the same value without the blanks ("B 01" and "B01").
    auto sagtLauf = [&](const TAdifWahl& x) {
        std::uint32_t r = 0;
        const TAdifText& text = m_texte[std::size_t(x.text)];
        const std::size_t n = x.bis - x.teil;
        // (Where it is written again begins with a part of its first
        // part's value.)
        const std::uint32_t anfaenge = m_gleich[std::size_t(x.text) * kAdifTeileHoechstens + x.teil] & ~x.bits;
        for (std::size_t t = 0; t < m_texte.size() && anfaenge; ++t)
            for (std::size_t j = 0; j + n <= m_texte[t].teile.size(); ++j) {
                if (!(anfaenge & adifBit(t, j)))
                    continue;
                std::uint32_t lauf = 0;
                for (std::size_t k = 0; k < n; ++k)
                    if ((m_alle & ~x.bits & adifBit(t, j + k)) && adifGleicheTeile(info[t][j + k], info[x.text][x.teil + k]))
                        lauf |= adifBit(t, j + k);
                if (adifAnzahl(lauf) == int(n))
                    r |= lauf;
            }
        qsizetype laenge = 0;
        for (std::size_t k = x.teil; k < x.bis; ++k) {
            if (k > x.teil && text.trenner[k] != u' ')
                return r;
            laenge += text.teile[k].size();
        }
        for (std::size_t t = 0; t < m_texte.size(); ++t)
            for (std::size_t j = 0; j < m_texte[t].teile.size(); ++j)
                if ((m_alle & ~x.bits & adifBit(t, j)) && m_texte[t].teile[j].size() == laenge
                    && adifGleicherWert(m_texte[t].teile[j], x.wert))
                    r |= adifBit(t, j);
        return r;
    };
    auto sagt = [&](const TAdifWahl& x) -> std::uint32_t {
        if (x.einTeil())
            return m_gleich[std::size_t(x.text) * kAdifTeileHoechstens + x.teil];
        if (x.text >= 0)
            return sagtLauf(x);
        std::uint32_t r = 0;
        for (std::size_t t = 0; t < m_texte.size(); ++t)
            for (std::size_t j = 0; j < m_texte[t].teile.size(); ++j)
                if ((m_alle & adifBit(t, j)) && adifGleicherWert(m_texte[t].teile[j], x.wert))
                    r |= adifBit(t, j);
        return r;
    };

    // A part counts as a DOK of its own where the DOK check takes it and it
    // has a digit (a report, "5NN", is none): then no word and number are
    // joined into one.
    bool dokTeil = false;
    for (std::size_t t = 0; t < m_texte.size(); ++t)
        for (std::size_t j = 0; j < m_texte[t].teile.size(); ++j)
            dokTeil = dokTeil
                      || (!adifIstRapport(m_texte[t].teile[j])
                          && adifPassung(TAdifForm::Dok, m_texte[t].teile[j], m_dokCode) == 3);
    for (std::size_t t = 0; t < m_texte.size(); ++t) {
        std::uint8_t n = 0;
        for (std::size_t j = 0; j < m_texte[t].teile.size(); ++j)
            if (!(m_texte[t].verbraucht >> j & 1u) && !(j == 0 && m_texte[t].rapportPflicht))
                m_platz[t][j] = n++;
    }

    // What free text may take of a part beside the fields a tag filled: a
    // DOK or a locator of their kind never (another one is named), a
    // number beside the serial alone, not joined with the next word.
    auto freiGesperrt = [&](std::size_t t, std::size_t j, bool lauf) {
        for (std::size_t g = 0; g < 3; ++g)
            if (m_fixTag[g] >= 0 && m_passt[g][t][j] > 0
                && (m_fixTag[g] != kEinzelSerie || !info[t][j].zahl || lauf))
                return true;
        return false;
    };
    // A free field's choices are the same for every free field: made once.
    // A part alone, or a run of adjacent parts joined as written ("BAD
    // TOELZ", "X/Y"); no report, nothing used up inside.
    std::vector<TAdifWahl> freieWahlen;
    bool freieGemacht = false;
    auto machFreieWahlen = [&] {
        freieGemacht = true;
        for (std::size_t t = 0; t < m_texte.size(); ++t) {
            const TAdifText& text = m_texte[t];
            const auto rang = std::uint8_t(1 + t);
            auto frei = [&](std::size_t j) {
                return !(text.verbraucht >> j & 1u) && !(j == 0 && text.rapportPflicht) && !adifIstRapport(text.teile[j]);
            };
            for (std::size_t j = 0; j < text.teile.size(); ++j) {
                if (!frei(j) || freiGesperrt(t, j, false))
                    continue;
                QString lauf = text.teile[j];
                std::uint32_t bits = adifBit(t, j);
                freieWahlen.push_back({lauf, bits, 0, 1, rang, std::int8_t(t), std::uint8_t(j), std::uint8_t(j + 1), -1});
                freieWahlen.back().sagt = sagt(freieWahlen.back());
                if (freiGesperrt(t, j, true))
                    continue;
                for (std::size_t k = j + 1; k < text.teile.size() && frei(k) && !freiGesperrt(t, k, true); ++k) {
                    lauf += text.trenner[k] + text.teile[k];
                    bits |= adifBit(t, k);
                    freieWahlen.push_back({lauf, bits, 0, 1, rang, std::int8_t(t), std::uint8_t(j), std::uint8_t(k + 1), -1});
                    const std::uint32_t s = sagt(freieWahlen.back());
                    freieWahlen.back().sagt = s;
                    m_laufSagtHoechstens = std::max(m_laufSagtHoechstens, adifAnzahl(s));
                }
            }
        }
    };

    std::uint8_t feldPlatz = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const TAdifFeldArt& f = m_felder[i];
        std::vector<TAdifWahl>& w = m_wahlen[i];
        if (!offen(i))
            continue;
        m_feldPlatz[i] = feldPlatz++;
        if (f.frei()) {
            if (!freieGemacht)
                machFreieWahlen();
            w = freieWahlen;
        } else {
            for (std::size_t t = 0; t < m_texte.size(); ++t) {
                const TAdifText& text = m_texte[t];
                const auto rang = std::uint8_t(1 + t);
                auto frei = [&](std::size_t j) { return !(text.verbraucht >> j & 1u); };
                auto teil = [&](const QString& s, std::uint32_t bits, std::uint8_t guete, std::size_t von, std::size_t bis) {
                    w.push_back({s, bits, 0, guete, rang, std::int8_t(t), std::uint8_t(von), std::uint8_t(bis), -1});
                    w.back().sagt = sagt(w.back());
                };
                for (std::size_t j = 0; j < text.teile.size(); ++j) {
                    if ((j == 0 && text.rapportPflicht) || !frei(j))
                        continue;
                    const QString& s = text.teile[j];
                    if (const std::uint8_t p = m_passt[i][t][j]; p > 0)
                        teil(s, adifBit(t, j), p, j, j + 1);
                    // A DOK written with a blank inside ("B 01"): the word and
                    // its number of one or two digits, where the DOK check
                    // takes them together but not the word alone.
                    if ((f.form == TAdifForm::Dok || f.auchDok) && !dokTeil && j + 1 < text.teile.size() && frei(j + 1)
                        && text.trenner[j + 1] == u' ' && adifNurBuchstaben(s) && adifIstZahl(text.teile[j + 1])
                        && text.teile[j + 1].size() <= 2 && !contlogDOKok(s, m_dokCode)
                        && contlogDOKok(s + text.teile[j + 1], m_dokCode))
                        teil(s + u' ' + text.teile[j + 1], adifBit(t, j) | adifBit(t, j + 1), 3, j, j + 2);
                }
            }
        }
        // A serial tag in a field that takes it by its caption only: after
        // the texts (received side).
        if (f.serie && m_einzelStand[kEinzelSerie] == Einzel::Daneben) {
            TAdifWahl x;
            x.wert = m_einzel[kEinzelSerie];
            x.guete = std::uint8_t(std::max(1, adifPassung(f, x.wert, m_dokCode)));
            x.rang = 3;
            x.einzel = kEinzelSerie;
            x.sagt = sagt(x);
            w.push_back(std::move(x));
        }
    }
    for (std::size_t i = 0; i < 3; ++i) {
        m_minRang[i] = 3;
        for (const TAdifWahl& x : m_wahlen[i]) {
            m_minRang[i] = std::min<int>(m_minRang[i], x.rang);
            m_maxGuete[i] = std::max<int>(m_maxGuete[i], x.guete);
            m_maxGewinn[i] = std::max(m_maxGewinn[i], adifAnzahl(x.bits | x.sagt));
        }
        std::vector<std::uint16_t>& folge = m_folge[i];
        folge.resize(m_wahlen[i].size());
        for (std::size_t k = 0; k < folge.size(); ++k)
            folge[k] = std::uint16_t(k);
        const std::vector<TAdifWahl>& w = m_wahlen[i];
        std::stable_sort(folge.begin(), folge.end(), [&w](std::uint16_t a, std::uint16_t b) {
            const int na = adifAnzahl(w[a].bits | w[a].sagt), nb = adifAnzahl(w[b].bits | w[b].sagt);
            if (na != nb)
                return na > nb;
            if (w[a].rang != w[b].rang)
                return w[a].rang < w[b].rang;
            return w[a].guete > w[b].guete;
        });
    }
}

bool TAdifZuteilung::zulaessig() const
{
    // A free field takes a part a shaped field of the layout takes only where
    // that field holds another part of the same text: "015 100" is a serial
    // and a power, but "VA" is a state, never the keyword. A field filled by
    // its own tag blocks nothing. A field filled by a tag of one value keeps
    // a DOK or a locator of its kind from free text (another DOK beside
    // DARC_DOK is named), but not a number of its own: beside SRX, the
    // text's other number is the year, the power or the age (joined with
    // the next word it would be neither).
    for (std::size_t i = 0; i < 3; ++i) {
        const TAdifWahl* w = m_jetzt[i];
        if (!w || !m_felder[i].frei() || w->text < 0)
            continue;
        const auto t = std::size_t(w->text);
        for (std::size_t j = w->teil; j < w->bis; ++j)
            for (std::size_t g = 0; g < 3; ++g) {
                if (m_passt[g][t][j] == 0)
                    continue;
                // (What free text may take beside a field a tag filled is
                // settled with its choices.)
                if (!m_fix[g].isEmpty())
                    continue;
                const TAdifWahl* n = m_jetzt[g];
                if (!n || n->text != w->text)
                    return false;
            }
    }
    return true;
}

// At least how many parts stay unstored below this node: each field from
// feld on stores and says at most so many. A free field takes a run of
// adjacent parts still free in one text, or one part and says the others
// of its value; a shaped one what its best choice holds. An assignment that
// cannot beat the best one found is not followed.
int TAdifZuteilung::mindestensUebrig(std::size_t feld, std::uint32_t bits, std::uint32_t gesagt) const
{
    const std::uint32_t noetig = m_alle & ~(bits | gesagt | m_gesagtVorab);
    if (noetig == 0)
        return 0;
    int freie = 0, gedeckt = 0;
    for (std::size_t g = feld; g < 3; ++g) {
        if (m_wahlen[g].empty())
            continue;
        if (m_felder[g].frei())
            ++freie;
        else
            gedeckt += m_maxGewinn[g];
    }
    if (freie > 0) {
        // What a free field can gain: a run's needed parts, or a part's
        // value; the largest, once each, for the free fields left.
        std::array<int, 4 * kAdifTeileHoechstens> gewinne{};
        std::size_t n = 0;
        for (std::size_t t = 0; t < m_texte.size(); ++t) {
            int lauf = 0;
            for (std::size_t j = 0; j <= m_texte[t].teile.size(); ++j) {
                const std::uint32_t bit = adifBit(t, j);
                if (j < m_texte[t].teile.size() && (m_alle & ~(bits | gesagt | m_wiederholt) & bit)) {
                    lauf += (noetig & bit) ? 1 : 0;
                    if (noetig & bit)
                        gewinne[n++] = adifAnzahl((m_gleich[t * kAdifTeileHoechstens + j] | bit) & noetig);
                } else if (lauf > 0) {
                    gewinne[n++] = lauf + m_laufSagtHoechstens;
                    lauf = 0;
                }
            }
        }
        for (int k = 0; k < freie && n > 0; ++k) {
            const auto groesste = std::max_element(gewinne.begin(), gewinne.begin() + std::ptrdiff_t(n));
            gedeckt += *groesste;
            *groesste = 0;
        }
    }
    return std::max(0, adifAnzahl(noetig) - gedeckt);
}

// The parts that stand at their own place: of the fields that hold one
// part of a text each, the first field of the text's takes its first part
// left by the tags, the next field the next part, and so on. A text that
// gives the fields after the first ("599 C HEIDI" beside SRX_STRING "007")
// begins at its first field.
int TAdifZuteilung::amPlatz() const
{
    int r = 0;
    for (std::size_t t = 0; t < m_texte.size(); ++t) {
        int feld0 = 3, teil0 = kAdifTeileHoechstens;
        for (std::size_t i = 0; i < 3; ++i)
            if (const TAdifWahl* w = m_jetzt[i]; w && w->einTeil() && std::size_t(w->text) == t) {
                feld0 = std::min<int>(feld0, m_feldPlatz[i]);
                teil0 = std::min<int>(teil0, m_platz[t][w->teil]);
            }
        for (std::size_t i = 0; i < 3; ++i)
            if (const TAdifWahl* w = m_jetzt[i]; w && w->einTeil() && std::size_t(w->text) == t)
                r += m_feldPlatz[i] - feld0 == m_platz[t][w->teil] - teil0 ? 1 : 0;
    }
    return r;
}

// A file no logger writes (parts made to fit many fields at once) could
// still make the search long: past this many steps the best assignment found
// stands, and whatever it does not store is named as always.
constexpr int kAdifSuchschritteHoechstens = 256;

void TAdifZuteilung::suche(std::size_t feld, std::uint32_t bits, std::uint32_t gesagt, const TAdifBewertung& teil)
{
    if (++m_knoten > kAdifSuchschritteHoechstens && m_gefunden)
        return;
    if (feld == 3) {
        if (!zulaessig())
            return;
        TAdifBewertung b = teil;
        b.uebrig = adifAnzahl(m_alle & ~(bits | gesagt | m_gesagtVorab));
        b.amPlatz = amPlatz();
        if (schlaegtBeste(b, m_schluessel)) {
            m_gefunden = true;
            m_besteBewertung = b;
            m_besterSchluessel = m_schluessel;
            m_beste = m_jetzt;
            m_besteBits = bits;
            m_besteGesagt = gesagt;
        }
        return;
    }
    if (m_gefunden) {
        // The best this node can still reach: where even that is no better
        // than the best found, nothing below is. Each count is bounded on
        // its own; the rank and the fits as where every field left is
        // filled, since an assignment that fills fewer is worse already.
        TAdifBewertung b = teil;
        std::array<std::uint16_t, 3> schluessel = m_schluessel;
        for (std::size_t g = feld; g < 3; ++g) {
            schluessel[g] = 0;
            if (m_wahlen[g].empty())
                continue;
            ++b.gefuellt;
            b.rang += m_minRang[g];
            b.guete += m_maxGuete[g];
            ++b.amPlatz;
        }
        // (The counts that cost nothing first: the parts left unstored are
        // counted only where the rest does not decide already.)
        if (!schlaegtBeste(b, schluessel))
            return;
        b.uebrig = mindestensUebrig(feld, bits, gesagt);
        if (b.uebrig > 0 && !schlaegtBeste(b, schluessel))
            return;
    }
    for (const std::uint16_t k : m_folge[feld]) {
        const TAdifWahl& w = m_wahlen[feld][k];
        // A part goes into one field, and a value the file writes twice is
        // stored once: no part that repeats a stored one, nor one whose
        // repetition is stored already.
        if ((w.bits & (bits | gesagt | m_wiederholt)) || (w.sagt & bits))
            continue;
        m_jetzt[feld] = &w;
        m_schluessel[feld] = k;
        TAdifBewertung b = teil;
        ++b.gefuellt;
        b.guete += w.guete;
        b.rang += w.rang;
        b.amPlatz += w.einTeil() ? 1 : 0; // at most: the leaf counts them
        suche(feld + 1, bits | w.bits, gesagt | w.sagt, b);
    }
    m_jetzt[feld] = nullptr;
    m_schluessel[feld] = kKeineWahl;
    suche(feld + 1, bits, gesagt, teil);
}

// Of two locators of the file that agree, the field keeps the fuller: a
// six- or eight-character locator over its own square.
void TAdifZuteilung::nimmFuellerenLocator(std::size_t i)
{
    QString& v = m_werte[i];
    if (!adifIstLocator(v))
        return;
    for (std::size_t t = 0; t < m_texte.size(); ++t)
        for (std::size_t j = 0; j < m_texte[t].teile.size(); ++j) {
            const QString& s = m_texte[t].teile[j];
            const bool anderesFeld = (m_besteBits & adifBit(t, j)) && !(m_beste[i] && (m_beste[i]->bits & adifBit(t, j)));
            if (!anderesFeld && s.size() > v.size() && adifIstLocator(s) && adifGleicherWert(s, v))
                v = s;
        }
    if (const QString& g = m_einzel[kEinzelLocator];
        m_einzelStand[kEinzelLocator] != Einzel::Falsch && g.size() > v.size() && adifIstLocator(g) && adifGleicherWert(g, v))
        v = g;
}

void TAdifZuteilung::teileZu()
{
    setzeEinzelne();
    bereiteTexteVor();
    for (std::size_t i = 0; i < 3; ++i)
        if (!m_fix[i].isEmpty())
            verbrauche(i, m_fixTag[i] >= 0);
    sammleWahlen();
    suche(0, 0, 0, TAdifBewertung{});
    for (std::size_t i = 0; i < 3; ++i) {
        m_werte[i] = !m_fix[i].isEmpty() ? m_fix[i] : (m_beste[i] ? m_beste[i]->wert : QString());
        if (m_beste[i] && m_beste[i]->einzel == kEinzelSerie)
            m_einzelStand[kEinzelSerie] = Einzel::Gesetzt;
    }
    for (std::size_t i = 0; i < 3; ++i)
        nimmFuellerenLocator(i);
}

bool TAdifZuteilung::teilGesagt(std::size_t t, std::size_t j) const
{
    const TAdifText& text = m_texte[t];
    if ((text.verbraucht >> j & 1u) || (j == 0 && text.rapportVorn))
        return true;
    return std::any_of(m_werte.begin(), m_werte.end(), [&](const QString& v) { return adifGleicherWert(text.teile[j], v); });
}

QStringList TAdifZuteilung::uebrigeTeile(std::size_t t) const
{
    QStringList r;
    if (t >= m_texte.size())
        return r;
    const TAdifText& text = m_texte[t];
    for (std::size_t j = 0; j < text.teile.size(); ++j)
        if (!((m_besteBits | m_besteGesagt) & adifBit(t, j)) && !teilGesagt(t, j))
            r << text.teile[j];
    return r + text.darueber;
}

QStringList TAdifZuteilung::hinweise() const
{
    QStringList r;
    for (std::size_t t = 0; t < m_texte.size(); ++t)
        if (const QStringList teile = uebrigeTeile(t); !teile.isEmpty())
            r << adifNichtZugeordnetHinweis(m_texte[t].tag, m_texte[t].wert, teile);
    for (std::size_t k = 0; k < kEinzelTags; ++k) {
        const Einzel stand = m_einzelStand[k];
        if (stand == Einzel::Leer || stand == Einzel::Gesetzt || stand == Einzel::Stumm)
            continue;
        const bool gesagt = std::any_of(m_werte.begin(), m_werte.end(),
                                        [&](const QString& v) { return adifGleicherWert(m_einzel[k], v); });
        if (stand == Einzel::Daneben && gesagt)
            continue;
        QString h = QStringLiteral("%1 %2 keinem Feld zugeordnet").arg(m_einzelTag[k], m_einzel[k]);
        // A value of its kind that the field of its kind holds instead: both
        // are named.
        for (std::size_t i = 0; stand == Einzel::Daneben && i < 3; ++i)
            if (adifEinzelArt(TAdifEinzelTag(k), m_felder[i]) && !m_werte[i].isEmpty()) {
                h += QStringLiteral(" (gewertet: %1)").arg(m_werte[i]);
                break;
            }
        r << h;
    }
    return r;
}

// The tags one side of the exchange is read from.
struct TAdifSeite {
    QString serie, text, rapport;
    bool empfangen; // the received side: each field's own tag, DARC_DOK and GRIDSQUARE too
};

// The file's values of the exchange fields of the kinds arten on one side.
// (Each field's value as the file gives it, roh, and as the field stores
// it, wert: a field that takes a DOK, by its kind or its caption, keeps no
// blank inside: "B 01" is the DOK B01, as the row takes it when typed.)
std::array<TAdifEmpfWert, 3> adifWerteDerSeite(TAdifSatzWerte& werte, const std::array<std::int32_t, 3>& arten,
                                               const std::array<QString, 3>* captions, const TAdifSeite& seite,
                                               QChar dokCode, QStringList* nichtZugeordnet)
{
    std::array<TAdifFeldArt, 3> felder;
    std::array<QString, 3> fest;
    for (std::size_t i = 0; i < 3; ++i) {
        felder[i] = adifFeldArt(arten[i], captions ? (*captions)[i] : QString());
        // The sent side reads a caption only for the kinds it names: the
        // tag of the caption's name is what the station received.
        if (!seite.empfangen || !captions || felder[i].form == TAdifForm::Keine || (*captions)[i].isEmpty())
            continue;
        // The field's own tag is its value as given. A caption of two names
        // ("lfd.Nr. / DOK"): the value under the first, else the second.
        const QString& caption = (*captions)[i];
        const qsizetype s = caption.indexOf(QLatin1Char('/'));
        if (s < 0) {
            fest[i] = werte.wert(caption);
        } else {
            fest[i] = werte.wert(caption.left(s).trimmed());
            if (fest[i].isEmpty())
                fest[i] = werte.wert(caption.mid(s + 1).trimmed());
        }
        fest[i] = fest[i].trimmed();
    }
    TAdifZuteilung z(felder, fest, dokCode, seite.empfangen);
    if (const QString t = werte.wert(seite.text); !t.isEmpty())
        z.text(adifZerlege(seite.text, t, t));
    // Only a text longer than a report holds an exchange behind it ("599A01").
    if (const QString r = werte.wert(seite.rapport); const qsizetype n = adifRapportLaenge(r))
        z.text(adifZerlege(seite.rapport, r, r.mid(n)));
    // A tag of one value counts only where a field of the layout is of its
    // kind: loggers write SRX (STX) and GRIDSQUARE for every QSO, and a
    // serial or a locator the contest does not ask for is no value of its
    // exchange, so it is neither stored nor named.
    auto einzeln = [&](TAdifEinzelTag k, const QString& tag, bool TAdifFeldArt::*art, bool auch) {
        if (std::any_of(felder.begin(), felder.end(), [&](const TAdifFeldArt& f) { return f.*art || (auch && f.auchDok); }))
            z.einzeln(k, tag, werte.wert(tag));
    };
    einzeln(kEinzelSerie, seite.serie, &TAdifFeldArt::serie, false);
    if (seite.empfangen) {
        einzeln(kEinzelDok, QStringLiteral("DARC_DOK"), &TAdifFeldArt::dok, true);
        einzeln(kEinzelLocator, QStringLiteral("GRIDSQUARE"), &TAdifFeldArt::locator, false);
    }
    z.teileZu();
    if (nichtZugeordnet)
        *nichtZugeordnet << z.hinweise();
    std::array<TAdifEmpfWert, 3> r;
    for (std::size_t i = 0; i < 3; ++i) {
        r[i].roh = z.felder()[i];
        r[i].wert = r[i].roh;
        if (felder[i].form == TAdifForm::Dok || felder[i].auchDok)
            r[i].wert.removeIf([](QChar c) { return c.isSpace(); });
    }
    return r;
}

} // namespace

qsizetype adifRapportLaenge(const QString& rst)
{
    const qsizetype n = rst.size() > 2 && (rst[2] == QLatin1Char(' ') || rst[2] == QLatin1Char('/')) ? 2 : 3;
    return rst.size() > n ? n : 0;
}

const TAdifEmpfRegel& adifEmpfRegel(std::int32_t art)
{
    for (const TAdifEmpfZeile& z : kAdifEmpfRegeln)
        if (z.art == art)
            return z.regel;
    return kAdifRegelText;
}

TAdifVerteilung adifTeileFuerFelder(const QString& text, const std::array<TAdifForm, 3>& formen, QChar dokCode)
{
    std::array<TAdifFeldArt, 3> felder;
    for (std::size_t i = 0; i < 3; ++i)
        felder[i].form = formen[i];
    TAdifZuteilung z(felder, {}, dokCode);
    if (!text.trimmed().isEmpty())
        z.text(adifZerlege(QString(), text, text));
    z.teileZu();
    TAdifVerteilung v;
    v.felder = z.felder();
    v.uebrig = z.uebrigeTeile(0);
    return v;
}

QString adifNichtZugeordnetHinweis(const QString& tag, const QString& text, const QStringList& teile)
{
    return QString::fromUtf8("%1 „%2“: %3 keinem Feld zugeordnet").arg(tag, text, teile.join(QStringLiteral(", ")));
}

std::array<TAdifEmpfWert, 3> adifEmpfangsWerte(TAdifSatzWerte& werte, const std::array<std::int32_t, 3>& arten,
                                               const std::array<QString, 3>& captions, QChar dokCode,
                                               QStringList* nichtZugeordnet)
{
    static const TAdifSeite seite{QStringLiteral("SRX"), QStringLiteral("SRX_STRING"), QStringLiteral("RST_RCVD"), true};
    return adifWerteDerSeite(werte, arten, &captions, seite, dokCode, nichtZugeordnet);
}

std::array<QString, 3> adifSendeWerte(TAdifSatzWerte& werte, const std::array<std::int32_t, 3>& arten, QChar dokCode,
                                      QStringList* nichtZugeordnet, const std::array<QString, 3>* captions)
{
    static const TAdifSeite seite{QStringLiteral("STX"), QStringLiteral("STX_STRING"), QStringLiteral("RST_SENT"), false};
    const std::array<TAdifEmpfWert, 3> v = adifWerteDerSeite(werte, arten, captions, seite, dokCode, nichtZugeordnet);
    return {v[0].wert, v[1].wert, v[2].wert};
}

} // namespace melvok
