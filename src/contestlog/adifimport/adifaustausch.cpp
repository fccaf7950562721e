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

// A text holds at most this many parts that are tried; any beyond are named.
constexpr std::size_t kAdifTeileHoechstens = 8;
// The tags of one value a side may have, each a bit above the parts of the
// (at most two) texts.
enum TAdifEinzelTag : std::uint8_t { kEinzelSerie, kEinzelDok, kEinzelLocator, kEinzelTags };
constexpr int kAdifEinzelBit = 2 * int(kAdifTeileHoechstens);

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
    QStringList darueber;       // parts beyond the bound: named
    bool rapportVorn = false;   // the first part has a report's shape
    bool rapportPflicht = false; // ... and is the report: no field takes it
};

// The fields are parted by "/" as the log writes them ("014/P41"); many
// loggers part them by blanks ("014 P41"), some by both ("GRETA 012/H17").
TAdifText adifZerlege(const QString& tag, const QString& wert, const QString& text)
{
    TAdifText t;
    t.tag = tag;
    t.wert = wert;
    QChar trenner = u' ';
    QString teil;
    auto ende = [&] {
        if (teil.isEmpty())
            return;
        if (t.teile.size() < kAdifTeileHoechstens) {
            t.teile.push_back(teil);
            t.trenner.push_back(trenner);
        } else {
            t.darueber << teil;
        }
        teil.clear();
        trenner = u' ';
    };
    for (const QChar c : text) {
        if (c == u'/' || c.isSpace()) {
            ende();
            if (c == u'/')
                trenner = u'/';
        } else {
            teil += c;
        }
    }
    ende();
    return t;
}

// One way a field can be filled: a part of a text, a run of parts (free
// text), a word and its number joined into a DOK ("B 01"), or a tag of
// one value.
struct TAdifWahl {
    QString wert;
    std::uint32_t bits = 0; // the file's values it stands for
    std::uint8_t guete = 0; // adifPassung
    std::uint8_t rang = 0;  // the source's precedence: lower first
    std::int8_t text = -1;  // the text of a part, -1 for a tag of one value
    std::uint8_t teil = 0;  // its first part
    std::uint8_t bis = 0;   // behind its last part
    bool lauf() const { return bis > teil + 1; } // several parts
};

struct TAdifBewertung {
    int uebrig = 0;  // values of the file neither stored nor said by a field
    int gefuellt = 0;
    int guete = 0;
    int rang = 0;
    int amPlatz = 0; // parts at their own place (part i in field i)
    // Better: fewer left over, more fields filled, preferred sources (the
    // tag of the field's kind before a text: a DOK the rules refuse in
    // DARC_DOK is the DOK the file gives), better fits, more parts at their
    // place. Equal ones leave the choice to the order of the layout (the
    // first found).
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

// The split of one side of a record.
class TAdifZuteilung {
public:
    TAdifZuteilung(const std::array<TAdifFeldArt, 3>& felder, const std::array<QString, 3>& fest, QChar dokCode)
        : m_felder(felder), m_fest(fest), m_dokCode(dokCode)
    {
    }
    // At most two texts (the exchange text and the one behind the report):
    // their parts have the bits below kAdifEinzelBit.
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
    // The parts of text t no field stores (and those beyond the bound), in
    // its order.
    QStringList uebrigeTeile(std::size_t text) const;

private:
    bool teilFrei(std::size_t t, std::size_t j) const { return !(m_besteBits >> (t * kAdifTeileHoechstens + j) & 1u); }
    void bereiteTexteVor();
    void sammleWahlen();
    void suche(std::size_t feld, std::uint32_t bits);
    bool zulaessig() const;
    TAdifBewertung bewerte() const;
    // A part no field of the assignment stores that is no value of its own:
    // the report in front, or a value a field holds from another source.
    bool teilGesagt(std::size_t t, std::size_t j, const std::array<const TAdifWahl*, 3>& wahl) const;
    bool einzelnGesagt(std::size_t k, const std::array<const TAdifWahl*, 3>& wahl) const;
    QString feldWert(std::size_t i, const std::array<const TAdifWahl*, 3>& wahl) const
    {
        return !m_fest[i].isEmpty() ? m_fest[i] : (wahl[i] ? wahl[i]->wert : QString());
    }

    std::array<TAdifFeldArt, 3> m_felder;
    std::array<QString, 3> m_fest; // each field's own tag (received side)
    QChar m_dokCode;
    std::vector<TAdifText> m_texte;
    std::array<QString, kEinzelTags> m_einzel, m_einzelTag;
    std::array<std::vector<TAdifWahl>, 3> m_wahlen;
    // adifPassung of each part of each text for each field (0 for one not shaped).
    std::uint8_t m_passt[3][2][kAdifTeileHoechstens]{};
    std::array<const TAdifWahl*, 3> m_jetzt{};
    std::array<const TAdifWahl*, 3> m_beste{};
    std::uint32_t m_besteBits = 0;
    TAdifBewertung m_besteBewertung;
    bool m_gefunden = false;
    std::array<QString, 3> m_werte;
};

void TAdifZuteilung::bereiteTexteVor()
{
    const auto felder = std::size_t(
        std::count_if(m_felder.begin(), m_felder.end(), [](const TAdifFeldArt& f) { return f.form != TAdifForm::Keine; }));
    for (TAdifText& t : m_texte) {
        if (t.teile.empty() || !adifIstRapport(t.teile.front()))
            continue;
        t.rapportVorn = true;
        // The report is the report whenever the serial is given elsewhere
        // (another number in the text, SRX) or the text has more parts than
        // the layout has fields; a serial only where nothing else can be.
        const bool andereZahl = std::any_of(t.teile.begin() + 1, t.teile.end(),
                                            [](const QString& s) { return adifIstZahl(s); });
        t.rapportPflicht = andereZahl || !m_einzel[kEinzelSerie].isEmpty()
                           || t.teile.size() + std::size_t(t.darueber.size()) > felder;
    }
}

void TAdifZuteilung::sammleWahlen()
{
    // How well each part fits each field, once: the search asks it often.
    for (std::size_t t = 0; t < m_texte.size(); ++t)
        for (std::size_t j = 0; j < m_texte[t].teile.size(); ++j)
            for (std::size_t g = 0; g < 3; ++g)
                m_passt[g][t][j] = m_felder[g].geformt()
                                       ? std::uint8_t(adifPassung(m_felder[g], m_texte[t].teile[j], m_dokCode))
                                       : 0;
    // A part counts as a DOK of its own where the DOK check takes it and it
    // has a digit: then no word and number are joined into one.
    bool dokTeil = false;
    for (const TAdifText& t : m_texte)
        for (const QString& s : t.teile)
            dokTeil = dokTeil || adifPassung(TAdifForm::Dok, s, m_dokCode) == 3;

    for (std::size_t i = 0; i < 3; ++i) {
        const TAdifFeldArt& f = m_felder[i];
        std::vector<TAdifWahl>& w = m_wahlen[i];
        if (f.form == TAdifForm::Keine || !m_fest[i].isEmpty())
            continue;
        auto einzel = [&](TAdifEinzelTag k, bool nimmt, std::uint8_t rang) {
            if (!nimmt || m_einzel[k].isEmpty())
                return;
            TAdifWahl x;
            x.wert = m_einzel[k];
            x.bits = 1u << (kAdifEinzelBit + k);
            // The file's own tag of the kind is its value as given: a DOK or
            // locator the rules refuse is kept and named all the same.
            x.guete = std::uint8_t(std::max(1, adifPassung(f, x.wert, m_dokCode)));
            x.rang = rang;
            w.push_back(x);
        };
        einzel(kEinzelDok, f.dok || f.auchDok, 0);
        einzel(kEinzelLocator, f.locator, 0);
        for (std::size_t t = 0; t < m_texte.size(); ++t) {
            const TAdifText& text = m_texte[t];
            const auto rang = std::uint8_t(1 + t);
            auto bit = [t](std::size_t j) { return 1u << (t * kAdifTeileHoechstens + j); };
            for (std::size_t j = 0; j < text.teile.size(); ++j) {
                if (j == 0 && text.rapportPflicht)
                    continue;
                const QString& s = text.teile[j];
                if (f.frei()) {
                    if (adifIstRapport(s))
                        continue;
                    w.push_back({s, bit(j), 1, rang, std::int8_t(t), std::uint8_t(j), std::uint8_t(j + 1)});
                    // A run of adjacent parts, joined as written ("BAD
                    // TOELZ", "X/Y"); no report inside.
                    QString lauf = s;
                    std::uint32_t bits = bit(j);
                    for (std::size_t k = j + 1; k < text.teile.size() && !adifIstRapport(text.teile[k]); ++k) {
                        lauf += text.trenner[k] + text.teile[k];
                        bits |= bit(k);
                        w.push_back({lauf, bits, 1, rang, std::int8_t(t), std::uint8_t(j), std::uint8_t(k + 1)});
                    }
                    continue;
                }
                if (const std::uint8_t p = m_passt[i][t][j]; p > 0)
                    w.push_back({s, bit(j), p, rang, std::int8_t(t), std::uint8_t(j), std::uint8_t(j + 1)});
                // A DOK written with a blank inside ("B 01"): the word and
                // its number of one or two digits, where the DOK check
                // takes them together but not the word alone.
                if ((f.form == TAdifForm::Dok || f.auchDok) && !dokTeil && j + 1 < text.teile.size()
                    && text.trenner[j + 1] == u' ' && adifNurBuchstaben(s) && adifIstZahl(text.teile[j + 1])
                    && text.teile[j + 1].size() <= 2 && !contlogDOKok(s, m_dokCode)
                    && contlogDOKok(s + text.teile[j + 1], m_dokCode))
                    w.push_back({s + u' ' + text.teile[j + 1], bit(j) | bit(j + 1), 3, rang, std::int8_t(t),
                                 std::uint8_t(j), std::uint8_t(j + 2)});
            }
        }
        einzel(kEinzelSerie, f.serie, 3);
    }
}

bool TAdifZuteilung::zulaessig() const
{
    // A free field takes a part a shaped field of the layout takes only where
    // that field holds another part of the same text: "015 100" is a serial
    // and a power, but beside SRX 64 the text's "064" is the serial again
    // and no keyword, and "VA" is a state, never the keyword.
    for (std::size_t i = 0; i < 3; ++i) {
        const TAdifWahl* w = m_jetzt[i];
        if (!w || !m_felder[i].frei())
            continue;
        for (std::size_t j = w->teil; j < w->bis; ++j)
            for (std::size_t g = 0; g < 3; ++g) {
                if (m_passt[g][std::size_t(w->text)][j] == 0)
                    continue;
                const TAdifWahl* n = m_jetzt[g];
                if (!m_fest[g].isEmpty() || !n || n->text != w->text)
                    return false;
            }
    }
    return true;
}

bool TAdifZuteilung::teilGesagt(std::size_t t, std::size_t j, const std::array<const TAdifWahl*, 3>& wahl) const
{
    const TAdifText& text = m_texte[t];
    if (j == 0 && text.rapportVorn)
        return true;
    for (std::size_t i = 0; i < 3; ++i)
        if (adifGleicherWert(text.teile[j], feldWert(i, wahl)))
            return true;
    return false;
}

bool TAdifZuteilung::einzelnGesagt(std::size_t k, const std::array<const TAdifWahl*, 3>& wahl) const
{
    for (std::size_t i = 0; i < 3; ++i)
        if (adifGleicherWert(m_einzel[k], feldWert(i, wahl)))
            return true;
    return false;
}

TAdifBewertung TAdifZuteilung::bewerte() const
{
    TAdifBewertung b;
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!m_fest[i].isEmpty())
            ++b.gefuellt;
        const TAdifWahl* w = m_jetzt[i];
        if (!w)
            continue;
        bits |= w->bits;
        ++b.gefuellt;
        b.guete += w->guete;
        b.rang += w->rang;
        if (w->text >= 0 && !w->lauf()) {
            const int platz = int(w->teil) - (m_texte[std::size_t(w->text)].rapportPflicht ? 1 : 0);
            b.amPlatz += platz == int(i) ? 1 : 0;
        }
    }
    for (std::size_t t = 0; t < m_texte.size(); ++t)
        for (std::size_t j = 0; j < m_texte[t].teile.size(); ++j)
            if (!(bits >> (t * kAdifTeileHoechstens + j) & 1u) && !teilGesagt(t, j, m_jetzt))
                ++b.uebrig;
    for (std::size_t k = 0; k < kEinzelTags; ++k)
        if (!m_einzel[k].isEmpty() && !(bits >> (kAdifEinzelBit + k) & 1u) && !einzelnGesagt(k, m_jetzt))
            ++b.uebrig;
    return b;
}

void TAdifZuteilung::suche(std::size_t feld, std::uint32_t bits)
{
    if (feld == 3) {
        if (!zulaessig())
            return;
        const TAdifBewertung b = bewerte();
        if (!m_gefunden || b.besserAls(m_besteBewertung)) {
            m_gefunden = true;
            m_besteBewertung = b;
            m_beste = m_jetzt;
            m_besteBits = bits;
        }
        return;
    }
    for (const TAdifWahl& w : m_wahlen[feld]) {
        if (w.bits & bits)
            continue;
        m_jetzt[feld] = &w;
        suche(feld + 1, bits | w.bits);
    }
    m_jetzt[feld] = nullptr;
    suche(feld + 1, bits);
}

void TAdifZuteilung::teileZu()
{
    bereiteTexteVor();
    sammleWahlen();
    suche(0, 0);
    for (std::size_t i = 0; i < 3; ++i)
        m_werte[i] = m_beste[i] ? m_beste[i]->wert : QString();
}

QStringList TAdifZuteilung::uebrigeTeile(std::size_t t) const
{
    QStringList r;
    if (t >= m_texte.size())
        return r;
    const TAdifText& text = m_texte[t];
    for (std::size_t j = 0; j < text.teile.size(); ++j)
        if (teilFrei(t, j) && !teilGesagt(t, j, m_beste))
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
        if (m_einzel[k].isEmpty() || (m_besteBits >> (kAdifEinzelBit + k) & 1u) || einzelnGesagt(k, m_beste))
            continue;
        QString h = QStringLiteral("%1 %2 keinem Feld zugeordnet").arg(m_einzelTag[k], m_einzel[k]);
        // The field of its kind holds another value of the file: both are
        // named.
        for (std::size_t i = 0; i < 3; ++i) {
            const TAdifFeldArt& f = m_felder[i];
            const bool art = k == kEinzelSerie ? f.serie : (k == kEinzelDok ? (f.dok || f.auchDok) : f.locator);
            if (const QString v = feldWert(i, m_beste); art && !v.isEmpty()) {
                h += QStringLiteral(" (gewertet: %1)").arg(v);
                break;
            }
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
std::array<QString, 3> adifWerteDerSeite(TAdifSatzWerte& werte, const std::array<std::int32_t, 3>& arten,
                                         const std::array<QString, 3>* captions, const TAdifSeite& seite,
                                         QChar dokCode, QStringList* nichtZugeordnet)
{
    std::array<TAdifFeldArt, 3> felder;
    std::array<QString, 3> fest;
    for (std::size_t i = 0; i < 3; ++i) {
        felder[i] = adifFeldArt(arten[i], captions ? (*captions)[i] : QString());
        if (!captions || felder[i].form == TAdifForm::Keine || (*captions)[i].isEmpty())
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
    TAdifZuteilung z(felder, fest, dokCode);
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
    std::array<QString, 3> r = z.felder();
    for (std::size_t i = 0; i < 3; ++i)
        if (!fest[i].isEmpty())
            r[i] = fest[i];
    return r;
}

// What a field of the kind art takes of the file's value: a DOK keeps no
// blank inside ("B 01" is the DOK B01, as the row takes it when typed).
QString adifFeldWert(QString wert, std::int32_t art)
{
    if (adifEmpfRegel(art).form == TAdifForm::Dok)
        wert.removeIf([](QChar c) { return c.isSpace(); });
    return wert;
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
    const std::array<QString, 3> v = adifWerteDerSeite(werte, arten, &captions, seite, dokCode, nichtZugeordnet);
    std::array<TAdifEmpfWert, 3> r;
    for (std::size_t i = 0; i < 3; ++i) {
        r[i].roh = v[i];
        r[i].wert = adifFeldWert(v[i], arten[i]);
    }
    return r;
}

std::array<QString, 3> adifSendeWerte(TAdifSatzWerte& werte, const std::array<std::int32_t, 3>& arten, QChar dokCode,
                                      QStringList* nichtZugeordnet)
{
    static const TAdifSeite seite{QStringLiteral("STX"), QStringLiteral("STX_STRING"), QStringLiteral("RST_SENT"), false};
    std::array<QString, 3> r = adifWerteDerSeite(werte, arten, nullptr, seite, dokCode, nichtZugeordnet);
    for (std::size_t i = 0; i < 3; ++i)
        r[i] = adifFeldWert(r[i], arten[i]);
    return r;
}

} // namespace melvok
