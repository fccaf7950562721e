// The ADIF import's exchange split, as the rules in adifimportregeln.h
// state it: the tags first, then the texts read as one sequence of parts
// cut into runs. A dynamic program over the parts and the fields finds the
// best reading for each order of the fields the rules allow; a text has at
// most eight parts and a layout three fields, so the reading is exact and
// no record is costly.
#include "contestlog/adifimport/adifimportregeln.h"

#include "contest/rules/contlogalle.h"
#include "contest/rules/contlogregeln.h"
#include "contestlog/adifimport/adifaustauschformen.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace melvok {

namespace {

using namespace austauschformen;

// --- The kinds ----------------------------------------------------------------

enum class TArt : std::uint8_t { Keine, Dok, Locator, Serie, Zahl2, Zahl4, UsStaat, Kennung, Prefix, Code, Name, Qth, Text };

struct TArtZeile {
    std::int32_t art;
    TArt form;
};
constexpr TArtZeile kArten[] = {
    {eRSTKeins, TArt::Keine},     {eRSTDOK, TArt::Dok},           {eRSTLoc4, TArt::Locator},
    {eRSTLoc6, TArt::Locator},    {eRSTLfdNr, TArt::Serie},       {eRSTLfdNrMode, TArt::Serie},
    {eRSTLfdNrBand, TArt::Serie}, {eRSTZahl2, TArt::Zahl2},       {eRSTZahl4, TArt::Zahl4},
    {eRSTUSStaat, TArt::UsStaat}, {eRSTLDK, TArt::Kennung},       {eRSTArea, TArt::Kennung},
    {eRSTPrefix, TArt::Prefix},   {eRSTPrefix2, TArt::Prefix},    {eRSTCode6, TArt::Code},
    {eRSTName, TArt::Name},       {eRSTQTH, TArt::Qth}   ,          {eRSTFrei, TArt::Text},
};

// A kind the table does not know holds free text.
TArt artVon(std::int32_t art)
{
    for (const TArtZeile& z : kArten)
        if (z.art == art)
            return z.form;
    return TArt::Text;
}

// How well a value fits a kind; 0: it fails the kind's check. Free text
// fits anything, and worst, so that a value another field takes is that
// field's; a value the rules refuse (a DOK, a US state they do not know,
// a name of one letter) fits, but worse than one of a kind's own shape.
constexpr int kGueteText = 1;
constexpr int kGueteVerworfen = 2;
constexpr int kGueteZweideutig = 3;
constexpr int kGueteEigen = 4;

// dl: the value stands in a text of a German station (or one without a
// call), whose DOK the DOK check judges whatever its shape ("DL50").
int guete(TArt art, const QString& v, QChar dokCode, bool dl = false)
{
    if (v.isEmpty())
        return 0;
    switch (art) {
    case TArt::Keine: return 0;
    case TArt::Qth:
    case TArt::Text: return kGueteText;
    case TArt::Dok: {
        // (A DOK written with a blank, "B 01", is judged without it.)
        const QString d = v.contains(u' ') ? QString(v).remove(u' ') : v;
        // A report's shape is no DOK, but for the special DOKs the rules list ("5N"). A locator's is a
        // station abroad's square, but a German station's special DOK the check takes ("DL50"): below a
        // locator field's fit, so that a locator alone stays the locator.
        const bool locator = istLocator(d);
        if (!istKennung(d, 8) || (locator && !(dl && contlogDOKok(d, dokCode)))
            || (istRapport(d) && !(d.size() == 2 && contlogDOKok(d, dokCode))))
            return 0;
        if (!contlogDOKok(d, dokCode))
            return kGueteVerworfen;
        return hatZiffer(d) && !locator ? kGueteEigen : kGueteZweideutig;
    }
    case TArt::Locator: return istLocator(v) ? kGueteEigen : 0;
    case TArt::Serie: return istZahl(v) ? kGueteEigen : 0;
    case TArt::Zahl2: return istZahl(v) && v.size() <= 2 ? kGueteEigen : 0;
    case TArt::Zahl4:
        // (A member number: "NM" is the station that is no member.)
        if (v == u"NM")
            return kGueteZweideutig;
        return istZahl(v) && v.size() <= 4 ? kGueteEigen : 0;
    case TArt::UsStaat:
        if (v.size() != 2 || !nurBuchstaben(v))
            return 0;
        return TContLogAlle::USStaatok(v).isEmpty() ? kGueteVerworfen : kGueteEigen;
    case TArt::Kennung: return istKennung(v, 8) ? kGueteEigen : 0;
    case TArt::Prefix: return istKennung(v, 6) ? kGueteEigen : 0;
    case TArt::Code:
        if (v.size() > 6 || !nurBuchstabenUndZiffern(v))
            return 0;
        return istZahl(v) ? kGueteEigen : kGueteZweideutig;
    case TArt::Name: {
        if (!v.contains(u' '))
            return istName(v) ? (v.size() > 1 ? kGueteEigen : kGueteVerworfen) : 0;
        // A name of several words ("ANNA LENA", as a tag gives it) fits as
        // each of its words does.
        const QList<QStringView> woerter = QStringView(v).split(u' ', Qt::SkipEmptyParts);
        if (woerter.isEmpty() || !std::all_of(woerter.begin(), woerter.end(), istName))
            return 0;
        return woerter.size() > 1 || v.size() > 1 ? kGueteEigen : kGueteVerworfen;
    }
    }
    return 0;
}

// A field of the layout: its kind and what its caption adds.
struct TFeld {
    TArt art = TArt::Keine;
    bool auchDok = false, auchZahl = false, auchStaat = false;
    bool mitAlter = false; // a free field of a name with its age ("NAME, ALTER": "UTE/55")

    bool genutzt() const { return art != TArt::Keine; }
    bool nimmtDok() const { return art == TArt::Dok || auchDok; }
    bool istSerie() const { return art == TArt::Serie; }
    // (A free field its caption names a number takes no serial tag: the
    // export writes its number there as SRX or STX, which is its text.)
    bool nimmtSerie() const { return istSerie() || (auchZahl && !offen()); }
    // A field of free text (a QTH too): it takes anything, and no report.
    bool offen() const { return art == TArt::Qth || art == TArt::Text; }
    bool haeltLauf() const { return art == TArt::Name || offen(); }
    // A field of a shaped kind, or a free one its caption names a number:
    // the report in front may be its value.
    bool geformt() const { return !haeltLauf() || auchZahl; }
    // Who takes several words first where the shapes leave a cut open.
    int laufRang() const { return art == TArt::Qth ? 0 : art == TArt::Name ? 1 : 2; }
    int passt(const QString& v, QChar dokCode, bool dl = false) const
    {
        int g = guete(art, v, dokCode, dl);
        if (auchDok)
            g = std::max(g, guete(TArt::Dok, v, dokCode, dl));
        if (auchZahl)
            g = std::max(g, guete(TArt::Serie, v, dokCode));
        if (auchStaat)
            g = std::max(g, guete(TArt::UsStaat, v, dokCode));
        return g;
    }
};

TFeld feldVon(std::int32_t art, const QString& caption)
{
    TFeld f;
    f.art = artVon(art);
    if (f.art == TArt::Keine || f.art == TArt::Qth)
        return f;
    // (A field of numbers keeps its own length: "NR" adds no longer number.)
    const bool zahlFeld = !f.offen() && guete(f.art, QStringLiteral("1"), QChar()) > 0;
    // The caption's words, parted by "/", ",", "-", "." and blanks
    // ("LFD.NR", "RTC-NR", "US-STATE"). A free field takes a number by its
    // caption only ("TEILN.NR.").
    qsizetype von = 0;
    for (qsizetype k = 0; k <= caption.size(); ++k) {
        if (k < caption.size() && caption[k] != u'/' && caption[k] != u',' && caption[k] != u'-' && caption[k] != u'.'
            && !caption[k].isSpace())
            continue;
        const QStringView wort = QStringView(caption).mid(von, k - von);
        von = k + 1;
        if (wort == u"DOK" && !f.offen())
            f.auchDok = true;
        else if (wort == u"NR")
            f.auchZahl = !zahlFeld;
        else if (wort == u"STATE" && !f.offen())
            f.auchStaat = true;
        else if (wort == u"ALTER" && f.offen())
            f.mitAlter = true;
    }
    return f;
}

// The layout's three fields on one side. An import asks for the same
// layout with every record: each side's last one is kept, as comparing the
// captions costs a fraction of reading them. (No captions read as empty.)
std::array<TFeld, 3> felderVon(const std::array<std::int32_t, 3>& arten, const std::array<QString, 3>* captions,
                               bool empfangen)
{
    static const std::array<QString, 3> keine;
    const std::array<QString, 3>& c = captions ? *captions : keine;
    struct Letzte { std::array<std::int32_t, 3> arten; std::array<QString, 3> captions; std::array<TFeld, 3> felder; };
    thread_local std::array<std::optional<Letzte>, 2> letzte;
    std::optional<Letzte>& l = letzte[empfangen ? 0 : 1];
    if (!l || l->arten != arten || l->captions != c) {
        l = Letzte{arten, c, {}};
        for (std::size_t i = 0; i < 3; ++i)
            l->felder[i] = feldVon(arten[i], c[i]);
    }
    return l->felder;
}

// --- Values and texts ---------------------------------------------------------
constexpr std::uint8_t kKeinAbschnitt = 0xFF;

// A text's part.
struct TTeil {
    QString wert;
    TVergleich vergleich;
    QChar trenner = u' ';    // the separator before it (',': a comma or a tab), which a run rejoins
    std::uint8_t text = 0;   // its text
    std::uint8_t stelle = 0; // its place in its text
    bool rapport = false;    // it may be the report in front
    bool leer = false;       // nothing between two "/": a field left empty keeps its place
    bool gesagt = false;     // the other text's value said again: neither stored nor named
    // In a text that parts its fields by "/": the place of its "/"-part
    // (0 the first field's, behind the report), and whether it begins or
    // ends that "/"-part; kKeinAbschnitt in another text.
    std::uint8_t abschnitt = kKeinAbschnitt;
    bool abschnittAnfang = false, abschnittEnde = false;
    // Its text reads whole by its "/"-parts: each passes the check of the
    // field at its place.
    bool nachStrichen = false;
};

// A "/", a comma or a tab ends a value; a blank may stand inside one.
bool endetWert(QChar trenner) { return trenner != u' '; }

// A text holds at most this many parts that are read, each at most this
// long (an exchange has a few short values); the others are named, and no
// file can make a record costly.
constexpr std::size_t kTeileHoechstens = 8;
constexpr qsizetype kTeilLaengeHoechstens = 32;

struct TText {
    QString tag, wert;
    QString quelle; // the text the parts were read from (the views below point into it)
    std::vector<TTeil> teile;
    std::vector<QStringView> darueber; // named, never read
    bool locator = false;              // a part of a locator's shape
};

// The texts hold a locator that does not say the tag's again.
bool andererLocator(const std::vector<TText>& texte, const TVergleich& tag)
{
    const auto anderer = [&](const TTeil& x) { return x.vergleich.locator && !gleich(x.vergleich, tag); };
    for (const TText& t : texte)
        if (t.locator && std::any_of(t.teile.begin(), t.teile.end(), anderer))
            return true;
    return false;
}

// Past the characters from p on that separate nothing: ASCII above "/"
// (letters and digits), four at a time, as a hostile file may hold long
// texts (a lane from 0x30 to 0x7F: no bit above 0x7F, and 0x50 added
// reaches 0x80).
const char16_t* ueberGewoehnliche(const char16_t* p, const char16_t* ende)
{
    constexpr std::uint64_t kHoch = 0xFF80FF80FF80FF80u, kBit = 0x0080008000800080u;
    for (; ende - p >= 4; p += 4) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        if ((w & kHoch) != 0 || ((w + 0x0050005000500050u) & kBit) != kBit)
            break;
    }
    while (p < ende && *p > u'/' && *p < 0x80)
        ++p;
    return p;
}

// The parts of a text, as the header's "Texts" say: an empty part for a
// The parts of a text, as the header's "Texts" say: an empty part for a
// field left empty ("015//ANNA/67", "/JN79FX"), a DOK with a blank as one.
// (mitRapport: an exchange text of its own, whose first part may be the
// report; not the serial tag read as one, nor the text behind the report.)
TText zerlege(const QString& tag, const QString& wert, const QString& text, bool mitRapport,
              const std::array<TFeld, 3>& felder, QChar dokCode, const std::array<QString, 3>& tagWerte)
{
    const bool dokFeld = std::any_of(felder.begin(), felder.end(), [](const TFeld& f) { return f.nimmtDok(); });
    // (Nor a tag's value: that is said again.)
    auto keinWert = [&](const QString& buchstaben) {
        return std::none_of(felder.begin(), felder.end(),
                            [&](const TFeld& f) { return !f.offen() && f.passt(buchstaben, dokCode) > kGueteVerworfen; })
               && std::find(tagWerte.begin(), tagWerte.end(), buchstaben) == tagWerte.end();
    };
    TText t{tag, wert, text, {}, {}};
    struct Roh { QStringView teil; QChar trenner; };
    std::vector<Roh> roh;
    auto trennt = [](char16_t c) {
        return c == u' ' || c == u'/' || c == u',' || char16_t(c - u'\t') <= 4 || (c > 0x7F && QChar(c).isSpace());
    };
    const char16_t* const anfang = reinterpret_cast<const char16_t*>(t.quelle.utf16());
    const char16_t* const ende = anfang + t.quelle.size();
    for (const char16_t* p = anfang; p < ende;) {
        QChar trenner = u' ';
        int striche = p == anfang ? 1 : 0;
        for (; p < ende && trennt(*p); ++p)
            if (*p == u'/') {
                trenner = u'/';
                ++striche;
            } else if ((*p == u',' || *p == u'\t') && trenner == u' ') {
                trenner = u',';
            }
        // (Not at the end: the export leaves out empty fields behind the last value.)
        for (; p < ende && striche > 1; --striche)
            roh.push_back({QStringView(p, qsizetype(0)), u'/'});
        const char16_t* von = p;
        p = ueberGewoehnliche(p, ende);
        while (p < ende && !trennt(*p))
            p = ueberGewoehnliche(p + 1, ende);
        // A report glued to a value behind it is the report in front ("599C66", "5NNB01", "59W17").
        const QStringView vorn(von, std::min<std::ptrdiff_t>(p - von, 3));
        const qsizetype g = mitRapport && vorn.size() == 3 && (istZahl(vorn) || vorn == u"5NN") ? 3 : 2;
        if (mitRapport && roh.empty() && p - von > g && QChar(von[g]).isLetter() && istRapport(vorn.left(g)))
            roh.push_back({QStringView(von, g), trenner}), von += g;
        if (p > von)
            roh.push_back({QStringView(von, p - von), trenner});
    }
    for (std::size_t j = 0; j < roh.size(); ++j) {
        // (The report in front is not counted among the parts read.)
        const std::size_t hoechstens = kTeileHoechstens + (!t.teile.empty() && t.teile.front().rapport ? 1 : 0);
        if (t.teile.size() == hoechstens || roh[j].teil.size() > kTeilLaengeHoechstens) {
            if (!roh[j].teil.isEmpty())
                t.darueber.push_back(roh[j].teil);
            continue;
        }
        TTeil teil{roh[j].teil.toString(), {}, roh[j].trenner};
        teil.leer = teil.wert.isEmpty();
        if (dokFeld && j + 1 < roh.size() && roh[j + 1].trenner == u' ' && nurBuchstaben(teil.wert)
            && istZahl(roh[j + 1].teil) && keinWert(teil.wert)
            && guete(TArt::Dok, teil.wert + roh[j + 1].teil.toString(), dokCode) > kGueteVerworfen) {
            teil.wert += u' ';
            teil.wert += roh[++j].teil;
        }
        teil.vergleich = vergleichVon(teil.wert);
        teil.stelle = std::uint8_t(t.teile.size());
        teil.rapport = mitRapport && t.teile.empty() && istRapport(teil.wert);
        t.locator = t.locator || teil.vergleich.locator;
        t.teile.push_back(teil);
    }
    return t;
}

// A text's "/"-parts, where a "/" behind the report in front parts two
// values: the export writes field 2, "/" field 3, "/" field 4. (The "/"
// before the age of a name with its age at the end parts none,
// "029/A UTE/55".) And whether the text reads by them.
void teileAbschnitte(TText& t, const std::array<TFeld, 3>& felder, QChar dokCode, bool dl)
{
    if (t.teile.size() < 2
        || std::none_of(t.teile.begin() + 1, t.teile.end(), [](const TTeil& x) { return endetWert(x.trenner); }))
        return;
    const bool alter = std::any_of(felder.begin(), felder.end(), [](const TFeld& f) { return f.mitAlter; })
                       && istZahl(t.teile.back().wert);
    const auto bis = t.teile.end() - (alter ? 1 : 0);
    const auto vorn = t.teile.begin() + (t.teile.front().rapport ? 1 : 0);
    if (vorn >= bis || std::none_of(vorn + 1, bis, [](const TTeil& x) { return endetWert(x.trenner); }))
        return;
    std::uint8_t s = 0;
    bool ganz = true;
    for (auto x = vorn; x < t.teile.end(); ++x) {
        x->abschnittAnfang = x == vorn || (x < bis && endetWert(x->trenner));
        if (x->abschnittAnfang && x != vorn) {
            ++s;
            (x - 1)->abschnittEnde = true;
        }
        x->abschnitt = s;
        // (Several parts in one "/"-part: its field must take a run.)
        ganz = ganz
               && (x->leer
                   || (s < 3 && felder[s].passt(x->wert, dokCode, dl) > 0
                       && (x->abschnittAnfang || felder[s].haeltLauf())));
    }
    t.teile.back().abschnittEnde = true;
    for (auto x = vorn; x < t.teile.end(); ++x)
        x->nachStrichen = ganz;
}

// The notice's line for parts of a text no field stores.
QString hinweisZeile(const QString& tag, const QString& text, const std::vector<QStringView>& teile)
{
    static const QString ende = QStringLiteral(" keinem Feld zugeordnet");
    QString h;
    h.reserve(tag.size() + 2 * text.size() + ende.size() + 8 + 2 * qsizetype(teile.size())); // (parts of the text)
    h += tag;
    h += QString::fromUtf8(" „");
    h += text;
    h += QString::fromUtf8("“: ");
    for (std::size_t i = 0; i < teile.size(); ++i) {
        if (i > 0)
            h += QLatin1String(", ");
        h += teile[i];
    }
    h += ende;
    return h;
}

// --- One reading --------------------------------------------------------------

// What a reading is worth, as one number, lower better: its components
// weighed so that comparing the numbers compares the components in the
// rules' order. Each component's range stays below the weight of the one
// before it.
class TWertung {
public:
    void uebrig(int n) { m_wert += n * kUebrig; }
    // Places of fields left empty ("//") not kept.
    void platz(int n) { m_wert += n * kPlatz; }
    // Runs cut from a "/"-part of a text that reads whole by its "/"-parts.
    void stueck(int n) { m_wert += n * kStueck; }
    // Fields of a shaped kind that hold a value of their own shape.
    void eigen(int n) { m_wert -= n * kEigen; }
    // "/"-parts read whole at the place of the field they stand for.
    void lage(int n) { m_wert -= n * kLage; }
    // The fields in another order than the layout's.
    void umgestellt(int n) { m_wert += n * kUmgestellt; }
    void gefuellt(int n) { m_wert -= n * kGefuellt; }
    // Tags the contest's rules refuse that yield.
    void weichen(int n) { m_wert += n * kWeichen; }
    void fugen(int n) { m_wert += n * kFugen; }
    void laeufe(int n) { m_wert += n * kLaeufe; }
    void guete(int n) { m_wert -= n * kGuete; }
    // The report in front read as a value; a tag's value again away from its field.
    void alsWert(int n) { m_wert += n * kAlsWert; }
    // Tags held that could yield to a value the rules take.
    void gehalten(int n) { m_wert += n * kGehalten; }
    // The text behind the report read first.
    void folge(int n) { m_wert += n * kFolge; }
    void frueh(int n) { m_wert += n; }
    void plus(const TWertung& b) { m_wert += b.m_wert; }
    bool besserAls(const TWertung& b) const { return m_wert < b.m_wert; }

private:
    // frueh: below (n + 1)^3 = 5832 for n = 17 parts; folge and umgestellt:
    // at most 1; alsWert, gehalten, weichen, gefuellt, lage, eigen and
    // stueck: at most 3; guete: at most 4 for each of 17 parts and 3 tags;
    // laeufe: at most 2 for each of 15 joints (9 + 8 parts in two texts);
    // fugen: at most 15; platz: at most 17.
    static constexpr int kFruehBits = 13;
    static constexpr std::int64_t kFolge = std::int64_t(1) << kFruehBits;
    static constexpr std::int64_t kGehalten = kFolge << 1;
    static constexpr std::int64_t kAlsWert = kGehalten << 2;
    static constexpr std::int64_t kGuete = kAlsWert << 2;
    static constexpr std::int64_t kLaeufe = kGuete << 7;
    static constexpr std::int64_t kFugen = kLaeufe << 5;
    static constexpr std::int64_t kWeichen = kFugen << 4;
    static constexpr std::int64_t kGefuellt = kWeichen << 2;
    static constexpr std::int64_t kUmgestellt = kGefuellt << 2;
    static constexpr std::int64_t kLage = kUmgestellt << 1;
    static constexpr std::int64_t kEigen = kLage << 2;
    static constexpr std::int64_t kStueck = kEigen << 2;
    static constexpr std::int64_t kPlatz = kStueck << 2;
    static constexpr std::int64_t kUebrig = kPlatz << 5;
    std::int64_t m_wert = 0;
};

// (The parts of both texts, and a report in front of one of them.)
constexpr std::size_t kFolgeHoechstens = 2 * kTeileHoechstens + 1;

// What a tag gives a field, as the reading weighs it: the value, how well
// it fits, and whether it may yield to a value of the texts.
struct TFeldTag {
    QString wert;
    TVergleich vergleich;
    int guete = 0;
    bool weicht = false;
    bool verworfen = false; // the contest's rules refuse it: it counts as no value when it yields
    bool steht = false; // the texts' value stands over it: it yields, and held gives the reading nothing
};

// How a reading takes a part: passed over as the report or as a value said
// again, named, into a field, or named or said again at the place of a
// field a tag holds; or how it passes a field by (no part, or an empty
// part at its place).
enum class TWie : std::uint8_t { Uebergangen, Genannt, Vorbei, InsFeld, AmPlatzGenannt, AmPlatzGesagt };

struct TErgebnis {
    std::array<QString, 3> werte;    // what the texts put into a field no tag holds (or whose tag yielded)
    std::array<QString, 3> gesagt;   // a tag's value as the text says it again at its field's place
    std::array<bool, 3> gewichen{};  // the field's tag yielded to the texts' value
    // Per text, the named parts (a run at a tag's field's place as one) by
    // their place in the text.
    std::array<std::vector<std::pair<int, QString>>, 2> genannt;
};

// One side of a record: the layout's fields, what the tags give them, and
// the texts' parts.
class TSeite {
public:
    // dokHinterStrich: a DOK of a German station may follow a "/" in front (not in a file of the
    // program's own export, where that "/" marks an empty first field).
    TSeite(const std::array<TFeld, 3>& felder, const std::array<TFeldTag, 3>& tags, const std::vector<TText>& texte,
           QChar dokCode, bool dl, bool dokHinterStrich)
        : m_felder(felder), m_tags(tags), m_dokHinterStrich(dokHinterStrich)
    {
        std::array<bool, 2> eigene{};
        for (const TText& t : texte)
            for (const TTeil& teil : t.teile) {
                m_teile.push_back(teil);
                eigene[teil.text] = eigene[teil.text] || !teil.gesagt;
                m_strichText = m_strichText || teil.nachStrichen;
            }
        m_beideTexte = eigene[0] && eigene[1];
        // (A text's "/"-parts count only where it holds the whole exchange:
        // the export writes it in one text.)
        m_strichText = m_strichText && !m_beideTexte;
        for (std::size_t p = 0; p < m_teile.size(); ++p)
            for (std::size_t f = 0; f < 3; ++f) {
                m_passt[p][f] = std::uint8_t(m_felder[f].passt(m_teile[p].wert, dokCode, dl));
                // (A part that says a tag's value again, or begins it: "BAD" of "BAD TOELZ".)
                const QString &v = m_teile[p].vergleich.schluessel, &t = m_tags[f].vergleich.schluessel;
                const bool wieder = !t.isEmpty() && gleich(m_teile[p].vergleich, m_tags[f].vergleich);
                m_wieder[p] = m_wieder[p] || wieder;
                m_tags[f].weicht &= !(wieder && m_tags[f].verworfen); // a refused tag said again stays
                m_sagtAn[f] |= std::uint32_t(wieder || (!v.isEmpty() && t.size() > v.size() && t.startsWith(v))) << p;
            }
        findeAlleinige();
    }
    TErgebnis liesBeste() const;

private:
    // A sequence of parts (indices into m_teile).
    struct TFolge {
        std::array<std::uint8_t, kFolgeHoechstens> teil{};
        std::size_t n = 0;
    };
    // A reading: its worth and its steps, each the parts von to bis read
    // one way (into the field feld, or at its place).
    struct TWeg {
        struct Schritt {
            TWie wie;
            std::uint8_t von, bis, feld;
            bool weicht; // into a field whose tag yields
        };
        TWertung wertung;
        std::array<Schritt, kFolgeHoechstens + 4> schritte{};
        std::size_t anzahl = 0;
        TFolge folge;
    };
    TWeg lies(const TFolge& folge, const std::array<std::uint8_t, 3>& reihe, std::size_t plaetze, int ordnung) const;
    TWertung bestMoeglich(const std::array<std::uint8_t, 3>& reihe, std::size_t plaetze) const;
    TErgebnis ergebnis(const TWeg& w) const;
    // The part p may stand at the place of the field f a tag holds: it
    // passes the field's check, the contest's rules included (a DOK they
    // refuse is no DOK's place).
    bool stehtAmPlatz(std::size_t p, std::size_t f) const
    {
        return m_passt[p][f] > 0 && m_passt[p][f] != kGueteVerworfen;
    }
    // The field g a tag holds takes the part p at its place rather than a
    // run in the field f before it ends with p: where the texts say the
    // tag's value again, a part that says or begins it ("JAN OLE/BAD TOELZ"
    // beside QTH BAD TOELZ: the name JAN OLE); else a field of a shaped kind
    // where p is of its own shape ("288 IPA MA" beside STATE: MA is the
    // state's), a text field where it takes runs before f does ("HANS BONN"
    // beside QTH: BONN is the QTH's, "ANNA LENA" beside DARC_DOK a name).
    bool nimmtAmPlatz(std::size_t g, std::size_t p, std::size_t f) const
    {
        if (m_sagtAn[g] != 0)
            return (m_sagtAn[g] >> p & 1) != 0;
        if (m_felder[g].haeltLauf())
            return m_felder[g].laufRang() <= m_felder[f].laufRang() && stehtAmPlatz(p, g);
        return m_passt[p][g] >= kGueteEigen;
    }
    // An empty first part gives way to a part p the first field f takes ("599/B01": a report
    // glued by "/"), but not to a locator below f's own shape (a free field's), unless f takes it
    // as a German station's DOK ("599/DK25").
    bool vorStrich(std::size_t p, std::size_t f) const
    {
        const bool dok = m_dokHinterStrich && m_felder[f].nimmtDok();
        return m_passt[p][f] > (m_teile[p].vergleich.locator && !dok ? kGueteZweideutig : 0);
    }
    // A value of the fit g in the field f is one of the field's own shape
    // (digits of a free field its caption names a number).
    int istEigen(std::size_t f, int g) const { return m_felder[f].geformt() && g >= kGueteEigen ? 1 : 0; }
    QString lauf(const TFolge& folge, std::size_t von, std::size_t bis) const;
    // How the parts von to bis stand to the text's "/"-parts in the field
    // f: whole at its place, or cut from one where the text reads whole by
    // them.
    void abschnitt(TWertung& c, const TFolge& folge, std::size_t von, std::size_t bis, std::size_t f) const
    {
        if (!m_strichText)
            return;
        const TTeil& a = m_teile[folge.teil[von]];
        const TTeil& b = m_teile[folge.teil[bis - 1]];
        if (!a.nachStrichen)
            return;
        const bool ganz = a.abschnittAnfang && b.abschnittEnde && a.abschnitt == b.abschnitt;
        c.lage(ganz && a.abschnitt == f ? 1 : 0);
        c.stueck(ganz ? 0 : 1);
    }
    void findeAlleinige();

    std::array<TFeld, 3> m_felder;
    std::array<TFeldTag, 3> m_tags;
    std::vector<TTeil> m_teile;
    std::uint8_t m_passt[kFolgeHoechstens][3]{};
    std::array<int, kFolgeHoechstens> m_allein{};
    bool m_umstellbar = false;
    bool m_dokHinterStrich;
    // Both texts hold parts of their own; a text reads by its "/"-parts.
    bool m_beideTexte = false, m_strichText = false;
    // The part says a tag's value again.
    std::array<bool, kFolgeHoechstens> m_wieder{};
    std::array<std::uint32_t, 3> m_sagtAn{}; // per field, the parts that say or begin its tag's value again
};

// The field each part fits alone, -1 for none: the one field of its best
// fit (a free field counting only for a part no other field takes). Only
// where no part that is read fits two fields alike may the fields take the
// parts in another order than the layout's, each part then into its field
// alone.
void TSeite::findeAlleinige()
{
    // (Where "/" marks an empty field between two values, each field keeps its place in the layout's order.)
    m_umstellbar = std::none_of(m_teile.begin(), m_teile.end(), [](const TTeil& t) { return t.leer && t.stelle > 0; });
    for (std::size_t p = 0; p < m_teile.size(); ++p) {
        m_allein[p] = -1;
        // (A value said again is not read.)
        if (m_teile[p].gesagt)
            continue;
        int beste = 0, anzahl = 0, feld = -1;
        for (bool frei : {false, true}) {
            for (std::size_t f = 0; f < 3; ++f) {
                if (m_felder[f].offen() != frei || m_passt[p][f] < beste || m_passt[p][f] == 0)
                    continue;
                anzahl = m_passt[p][f] > beste ? 1 : anzahl + 1;
                beste = m_passt[p][f];
                feld = int(f);
            }
            if (beste > 0)
                break;
        }
        if (anzahl == 1)
            m_allein[p] = feld;
        // (A part no field takes is named in any order; the report may stay
        // the report.)
        else if (anzahl > 1 && !m_teile[p].rapport)
            m_umstellbar = false;
    }
}

TErgebnis TSeite::liesBeste() const
{
    // The sequences: each text's parts in order, the exchange text first or,
    // where both texts hold parts of their own, the one behind the report.
    std::array<TFolge, 2> folgen{};
    const std::size_t anzahlFolgen = m_beideTexte ? 2 : 1;
    for (std::size_t p = 0; p < m_teile.size(); ++p)
        folgen[0].teil[folgen[0].n++] = std::uint8_t(p);
    if (m_beideTexte)
        for (int text : {1, 0})
            for (std::size_t i = 0; i < folgen[0].n; ++i)
                if (m_teile[folgen[0].teil[i]].text == text)
                    folgen[1].teil[folgen[1].n++] = folgen[0].teil[i];
    // The places: the fields in use; where a "/" marks an empty field,
    // every field up to the last in use (the export keeps the place of a
    // field this side does not use: "/HM54RR").
    const bool leer = std::any_of(m_teile.begin(), m_teile.end(), [](const TTeil& t) { return t.leer; });
    std::array<std::uint8_t, 3> reihe{};
    std::size_t plaetze = 0;
    const auto letzter = std::find_if(m_felder.rbegin(), m_felder.rend(), [](const TFeld& x) { return x.genutzt(); });
    for (std::uint8_t f = 0; f < 3; ++f)
        if (m_felder[f].genutzt() || (leer && f < m_felder.rend() - letzter))
            reihe[plaetze++] = f;
    // (The bound is asked only where another order can be tried.)
    const TWertung bestmoeglich = anzahlFolgen > 1 || m_umstellbar ? bestMoeglich(reihe, plaetze) : TWertung();
    TWeg beste;
    bool erst = true;
    int umgestellt = 0;
    auto lohnt = [&](int ordnung) {
        TWertung schranke = bestmoeglich;
        schranke.umgestellt(ordnung >> 1);
        schranke.folge(ordnung & 1);
        return erst || schranke.besserAls(beste.wertung);
    };
    do {
        for (std::size_t k = 0; k < anzahlFolgen; ++k) {
            const int ordnung = umgestellt + int(k);
            if (!lohnt(ordnung))
                continue;
            TWeg w = lies(folgen[k], reihe, plaetze, ordnung);
            if (erst || w.wertung.besserAls(beste.wertung)) {
                beste = w;
                erst = false;
            }
        }
        umgestellt = 2;
    } while (m_umstellbar && lohnt(umgestellt)
             && std::next_permutation(reihe.begin(), reihe.begin() + std::ptrdiff_t(plaetze)));
    return ergebnis(beste);
}

// The best a reading can be: every part stored at its best fit, every
// field filled and of its own shape, no part joined, and no more parts
// stored (or named as one run) than the fields can take: one run each, a
// field of one value one part. A reading that good leaves no other order
// anything to win.
TWertung TSeite::bestMoeglich(const std::array<std::uint8_t, 3>& reihe, std::size_t plaetze) const
{
    TWertung b;
    int offen = 0, teile = 0, platzFuer = 0;
    for (std::size_t k = 0; k < plaetze; ++k) {
        const std::size_t f = reihe[k];
        const TFeldTag& t = m_tags[f];
        b.eigen(istEigen(f, kGueteEigen));
        if (t.wert.isEmpty()) {
            ++offen;
        } else {
            b.gefuellt(1);
            b.guete(t.guete);
            // (A tag that holds takes no part, but a name's place names a
            // run as one value.)
            if (!t.weicht && m_felder[f].art != TArt::Name)
                continue;
        }
        // (The longest run the field can take.)
        int lauf = 0, laengster = 0;
        for (std::size_t p = 0; p < m_teile.size(); ++p) {
            const TTeil& x = m_teile[p];
            lauf = m_passt[p][f] > 0 && !x.gesagt && !x.leer ? (x.stelle == 0 ? 1 : lauf + 1) : 0;
            laengster = std::max(laengster, lauf);
        }
        platzFuer += m_felder[f].haeltLauf() ? laengster : 1;
    }
    for (std::size_t p = 0; p < m_teile.size(); ++p) {
        // (A tag's value again, and the report read as a value, fill
        // nothing and fit nothing.)
        if (m_teile[p].gesagt || m_teile[p].rapport || m_teile[p].leer || m_wieder[p])
            continue;
        ++teile;
        b.guete(*std::max_element(std::begin(m_passt[p]), std::end(m_passt[p])));
    }
    b.gefuellt(std::min(offen, teile));
    b.uebrig(std::max(0, teile - platzFuer));
    b.lage(m_strichText ? 3 : 0);
    return b;
}

// The best reading of one sequence of parts with the fields in the order
// reihe (ordnung: 2 for another order than the layout's, plus 1 for the
// text behind the report first): best[i][k] is the best reading of the
// parts from i on into the fields from place k on.
TSeite::TWeg TSeite::lies(const TFolge& folge, const std::array<std::uint8_t, 3>& reihe, std::size_t plaetze,
                          int ordnung) const
{
    const bool umgestellt = ordnung >= 2;
    auto passt = [&](std::size_t p, std::size_t f) -> int {
        // The report is a value only of a shaped field, or as digits of a
        // free one its caption names a number.
        if (m_teile[p].rapport && (!m_felder[f].geformt() || (m_felder[f].offen() && !istZahl(m_teile[p].wert))))
            return 0;
        return umgestellt && m_allein[p] != int(f) ? 0 : m_passt[p][f];
    };
    struct Schritt {
        TWie wie = TWie::Vorbei;
        std::uint8_t bis = 0;
        bool weicht = false;
    };
    const std::size_t n = folge.n;
    std::array<int, 3> gewicht{};
    for (std::size_t k = plaetze; k-- > 0;)
        gewicht[k] = k + 1 == plaetze ? 1 : gewicht[k + 1] * int(n + 1);
    // The parts from i on that are read (neither said again nor the
    // report); the places from k on that one of them passes the check of.
    std::array<std::size_t, kFolgeHoechstens + 1> rest{};
    std::array<std::array<std::uint8_t, 4>, kFolgeHoechstens + 1> fuellbar{};
    for (std::size_t i = n; i-- > 0;) {
        const TTeil& t = m_teile[folge.teil[i]];
        const bool gelesen = !t.gesagt && !t.rapport;
        rest[i] = rest[i + 1] + (gelesen ? 1 : 0);
        for (std::size_t k = plaetze; k-- > 0;)
            fuellbar[i][k] = std::uint8_t(fuellbar[i][k + 1]
                                          + (fuellbar[i + 1][k] > fuellbar[i + 1][k + 1]
                                                     || (gelesen && !t.leer && m_passt[folge.teil[i]][reihe[k]] > 0)
                                                 ? 1
                                                 : 0));
    }
    // The next field behind place k a tag holds, -1 for none.
    std::array<int, 4> naechsterBesetzt{-1, -1, -1, -1};
    for (std::size_t k = plaetze; k-- > 1;)
        naechsterBesetzt[k - 1] = m_tags[reihe[k]].wert.isEmpty() ? naechsterBesetzt[k] : reihe[k];
    TWertung best[kFolgeHoechstens + 1][4];
    Schritt weg[kFolgeHoechstens + 1][4];
    for (std::size_t i = n + 1; i-- > 0;) {
        for (std::size_t k = plaetze + 1; k-- > 0;) {
            if (i == n && k == plaetze)
                continue;
            bool erst = true;
            auto nimm = [&](const TWertung& c, TWie wie, std::size_t bis, bool weicht = false) {
                if (erst || c.besserAls(best[i][k])) {
                    best[i][k] = c;
                    weg[i][k] = {wie, std::uint8_t(bis), weicht};
                    erst = false;
                }
            };
            const TTeil* teil = i < n ? &m_teile[folge.teil[i]] : nullptr;
            if (teil && teil->gesagt) {
                nimm(best[i + 1][k], TWie::Uebergangen, i + 1);
                continue;
            }
            if (teil && teil->rapport)
                nimm(best[i + 1][k], TWie::Uebergangen, i + 1);
            // An empty part keeps the place of the field left empty, where a place is left behind it for
            // what follows, or the first place (vorStrich); in another order none: it is passed over.
            auto platz = [&](const TWertung& c) {
                if (!umgestellt && (k + 1 < plaetze || k == 0))
                    nimm(c, TWie::Vorbei, i + 1);
            };
            // What joining the parts i to j in the field f costs.
            auto fuge = [&](TWertung& c, std::size_t j, std::size_t f) {
                if (j - i > 1) {
                    c.fugen(int(j - i - 1));
                    c.laeufe(int(j - i - 1) * m_felder[f].laufRang());
                }
            };
            // The runs from part i on that may stand in the field f: a run of
            // several parts only in a field that holds one, within one text,
            // and never over the place of a field a tag holds behind it; the
            // report only alone. je gets the run's end and the sum of its
            // parts' fits.
            auto laeufe = [&](std::size_t f, auto&& je) {
                if (!teil || teil->leer)
                    return;
                const std::size_t bis = teil->rapport || !m_felder[f].haeltLauf() ? i + 1 : n;
                int summe = 0;
                for (std::size_t j = i + 1; j <= bis; ++j) {
                    const TTeil& letzter = m_teile[folge.teil[j - 1]];
                    if (j - 1 > i
                        && (letzter.stelle == 0 || letzter.gesagt || letzter.leer
                            || (naechsterBesetzt[k] >= 0
                                && nimmtAmPlatz(std::size_t(naechsterBesetzt[k]), folge.teil[j - 1], f))))
                        break;
                    const int g = passt(folge.teil[j - 1], f);
                    if (g == 0)
                        break;
                    summe += g;
                    je(j, summe);
                }
            };
            if (k < plaetze) {
                const std::size_t f = reihe[k];
                const TFeldTag& tag = m_tags[f];
                const bool besetzt = !tag.wert.isEmpty();
                if (besetzt) {
                    // The tag holds its field.
                    TWertung halten;
                    if (!tag.steht) {
                        halten.gefuellt(1);
                        halten.eigen(istEigen(f, tag.guete));
                        halten.guete(tag.guete);
                        halten.gehalten(tag.weicht && !tag.verworfen ? 1 : 0);
                    }
                    auto gehalten = [&](TWertung c) {
                        c.plus(halten);
                        return c;
                    };
                    // Passed by where the next part fails the field's check,
                    // or fewer parts are left than fields they can fill and
                    // the part is not the tag's value (the text left out what
                    // the tag gave). An empty part is the field's place.
                    if (teil && teil->leer)
                        platz(gehalten(best[i + 1][k + 1]));
                    else if (!teil
                             || (!teil->rapport
                                 && (!stehtAmPlatz(folge.teil[i], f)
                                     || (rest[i] < fuellbar[i][k] && !gleich(teil->vergleich, tag.vergleich)))))
                        nimm(gehalten(best[i][k + 1]), TWie::Vorbei, i);
                    // At its place: the tag's value again, or a value that
                    // differs and is named whole.
                    laeufe(f, [&](std::size_t j, int) {
                        TWertung c = gehalten(best[j][k + 1]);
                        abschnitt(c, folge, i, j, f);
                        if (j - i == 1 ? gleich(teil->vergleich, tag.vergleich)
                                       : gleich(vergleichVon(lauf(folge, i, j)), tag.vergleich)) {
                            nimm(c, TWie::AmPlatzGesagt, j);
                        } else if (!teil->rapport && (j - i == 1 || m_felder[f].art == TArt::Name)) {
                            TWertung g = c;
                            g.uebrig(1);
                            fuge(g, j, f);
                            nimm(g, TWie::AmPlatzGenannt, j);
                        }
                    });
                }
                if (!besetzt || tag.weicht) {
                    // The field open, or its tag yielding to a value of the
                    // texts the rules take (the tag is then not stored).
                    if (!besetzt) {
                        TWertung c = best[teil && teil->leer ? i + 1 : i][k + 1];
                        c.frueh(gewicht[k] * int(n));
                        teil && teil->leer ? platz(c) : nimm(c, TWie::Vorbei, i);
                    }
                    laeufe(f, [&](std::size_t j, int summe) {
                        if (besetzt && (j - i > 1 || m_passt[folge.teil[i]][f] <= kGueteVerworfen))
                            return;
                        // (A tag's value said again away from its field's
                        // place may be another field's value too, "576/576"
                        // beside SRX 576, but counts for no reading. The
                        // report read as a value counts only as a value of
                        // the field's own shape.)
                        const bool wieder = j - i == 1 && m_wieder[folge.teil[i]];
                        const bool zaehlt = !teil->rapport && !wieder;
                        TWertung c = best[j][k + 1];
                        c.eigen(wieder || j - i > 1 ? 0 : istEigen(f, passt(folge.teil[i], f)));
                        if (!wieder)
                            abschnitt(c, folge, i, j, f);
                        c.alsWert(teil->rapport || wieder ? 1 : 0);
                        c.gefuellt(zaehlt ? 1 : 0);
                        fuge(c, j, f);
                        c.guete(zaehlt ? summe : 0);
                        c.frueh(gewicht[k] * int(i));
                        // (A tag the rules refuse is no value of the file
                        // lost when it yields; another tag is.)
                        c.uebrig(besetzt && !tag.verworfen ? 1 : 0);
                        c.weichen(besetzt && tag.verworfen ? 1 : 0);
                        nimm(c, TWie::InsFeld, j, besetzt);
                    });
                }
            }
            // A part is named, and an empty one passed over; but an empty
            // part in front keeps the first place (above) unless the next
            // part is the first field's. (A side with no field has no place
            // to keep: every state has a step on, so the walk stays in the table.)
            if (!teil || teil->rapport
                || (teil->leer && k == 0 && k < plaetze && !umgestellt
                    && (i + 1 == n || !vorStrich(folge.teil[i + 1], reihe[0]))))
                continue;
            TWertung c = best[i + 1][k];
            // (An empty part in front keeps no place where the first field's tag yields to the
            // texts' value: "599/YL" beside DARC_DOK F43 is YL, as "59/YL" is.)
            if (!teil->leer)
                c.uebrig(1);
            else if (k < plaetze && !(k == 0 && teil->stelle == 0 && m_tags[reihe[0]].steht))
                c.platz(1);
            nimm(c, teil->leer ? TWie::Uebergangen : TWie::Genannt, i + 1);
        }
    }
    TWeg w;
    w.wertung = best[0][0];
    w.wertung.umgestellt(ordnung >> 1);
    w.wertung.folge(ordnung & 1);
    w.folge = folge;
    for (std::size_t i = 0, k = 0; i < n || k < plaetze;) {
        const Schritt s = weg[i][k];
        w.schritte[w.anzahl++] = {s.wie, std::uint8_t(i), s.bis, k < plaetze ? reihe[k] : std::uint8_t(0), s.weicht};
        if (s.wie != TWie::Uebergangen && s.wie != TWie::Genannt)
            ++k;
        i = s.bis;
    }
    return w;
}

// The parts von to bis of a sequence as one value, with their separators.
QString TSeite::lauf(const TFolge& folge, std::size_t von, std::size_t bis) const
{
    QString r = m_teile[folge.teil[von]].wert;
    for (std::size_t j = von + 1; j < bis; ++j) {
        r += m_teile[folge.teil[j]].trenner == u'/' ? u'/' : u' ';
        r += m_teile[folge.teil[j]].wert;
    }
    return r;
}

// The values and the named parts of a reading.
TErgebnis TSeite::ergebnis(const TWeg& w) const
{
    TErgebnis e;
    for (std::size_t k = 0; k < w.anzahl; ++k) {
        const TWeg::Schritt& s = w.schritte[k];
        if (s.wie == TWie::Genannt || s.wie == TWie::AmPlatzGenannt) {
            const TTeil& t = m_teile[w.folge.teil[s.von]];
            e.genannt[t.text].emplace_back(t.stelle, lauf(w.folge, s.von, s.bis));
        } else if (s.wie == TWie::InsFeld) {
            e.werte[s.feld] = lauf(w.folge, s.von, s.bis);
            e.gewichen[s.feld] = s.weicht;
        } else if (s.wie == TWie::AmPlatzGesagt) {
            e.gesagt[s.feld] = lauf(w.folge, s.von, s.bis);
        }
    }
    return e;
}

// --- One side -----------------------------------------------------------------

// The tags one side is read from (the received side reads each field's own, DARC_DOK and GRIDSQUARE too).
struct TSeitenTags { QString serie, text, rapport; bool empfangen; };

// A value of the side's texts may be its station's DOK whatever its shape, as the entry row
// judges a DOK: a German call (the own one on the sent side), or none (a DOK typed first).
bool deutscheStation(TAdifSatzWerte& werte, bool empfangen, QChar dokCode)
{
    const QString tag = empfangen ? QStringLiteral("CALL") : QStringLiteral("STATION_CALLSIGN");
    const QString call = werte.wertOder(tag, [] { return QString(); }); // (wertOder: see wieExportiert)
    return call.isEmpty() || contlogIstDLCall(call, dokCode);
}

// A tag no field may hold: named unless a field stores its value.
struct TTagUebrig {
    QString tag, wert;
    int feld = -1;      // the field of its kind, where it holds another value
    bool eigen = false; // a field's own tag (which may be a tag of one value the dialog assigned)
};

class TSeitenLeser {
public:
    TSeitenLeser(TAdifSatzWerte& werte, const std::array<std::int32_t, 3>& arten,
                 const std::array<QString, 3>* captions, const TSeitenTags& tags, QChar dokCode)
        : m_werte(werte), m_tags(tags), m_dokCode(dokCode), m_felder(felderVon(arten, captions, tags.empfangen))
    {
        if (tags.empfangen) {
            if (captions)
                nimmEigeneTags(*captions);
            nimmTag(QStringLiteral("DARC_DOK"), TArt::Dok, &TFeld::nimmtDok);
            nimmTag(QStringLiteral("GRIDSQUARE"), TArt::Locator, [](const TFeld& f) { return f.art == TArt::Locator; });
            nimmSerieDerCaption();
        }
        nimmTag(tags.serie, TArt::Serie, &TFeld::istSerie);
        m_texte = texte();
        for (std::size_t i = 0; i < 3; ++i)
            if (m_feldTags[i].steht && m_feldTags[i].vergleich.locator)
                locatorTag(i);
    }
    std::array<TAdifEmpfWert, 3> lies(QStringList* nichtZugeordnet);

private:
    template <class Art> int ersterFeld(Art art) const
    {
        for (std::size_t i = 0; i < 3; ++i)
            if (std::invoke(art, m_felder[i]))
                return int(i);
        return -1;
    }
    void nimmEigeneTags(const std::array<QString, 3>& captions);
    template <class Art> void nimmTag(const QString& tag, TArt form, Art art);
    void nimmSerieDerCaption();
    void gib(std::size_t i, const QString& tag, const QString& v, int g, bool eigen);
    void locatorTag(std::size_t i);
    // The side's station is a German one (deutscheStation, asked once).
    bool deutsch()
    {
        if (!m_deutsch)
            m_deutsch = deutscheStation(m_werte, m_tags.empfangen, m_dokCode);
        return *m_deutsch;
    }
    std::vector<TText> texte();
    static void sageWiederholtes(std::vector<TText>& texte);
    QStringList hinweise(const TErgebnis& e, const std::array<QString, 3>& werte) const;

    TAdifSatzWerte& m_werte;
    TSeitenTags m_tags;
    QChar m_dokCode;
    bool m_dl = false; // a German station (deutscheStation), asked where a text's locator meets a DOK field
    std::optional<bool> m_deutsch;
    std::array<TFeld, 3> m_felder;
    std::array<TFeldTag, 3> m_feldTags; // what the tags give the fields
    std::array<QString, 3> m_abgelehnt; // a tag's value the field's check refused
    std::vector<TTagUebrig> m_uebrig;
    std::vector<TText> m_texte;
};

// A tag's value of the grade g for the field i: one the contest's rules refuse (a DOK, a US state, a canton
// they do not know), and every tag of a locator field or a DOK's (not a canton's, the Swiss contests' DOK
// field), which the texts' value stands over, may yield to the texts' value, and is named when it does.
void TSeitenLeser::gib(std::size_t i, const QString& tag, const QString& v, int g, bool eigen)
{
    const bool dok = m_felder[i].nimmtDok() && m_dokCode != u'z' && m_dokCode != QChar(16);
    const bool steht = g != kGueteVerworfen && (dok || m_felder[i].art == TArt::Locator);
    m_feldTags[i] = {v, vergleichVon(v), g, g == kGueteVerworfen || steht, g == kGueteVerworfen, steht};
    if (g == kGueteVerworfen || steht)
        m_uebrig.push_back({tag, v, int(i), eigen});
}

// A tag of a locator's shape the texts' value stands over. A locator the texts hold is the locator
// field's: its tag fills it only where they hold none (or say it). A German station's DOK of that
// shape that a fuller locator of the record says again is that locator ("JN79" beside "JN79FX"):
// no DOK, named where no field stores it.
void TSeitenLeser::locatorTag(std::size_t i)
{
    TFeldTag& t = m_feldTags[i];
    if (m_felder[i].art == TArt::Locator) {
        if (andererLocator(m_texte, t.vergleich))
            t = {};
        return;
    }
    const auto voller = [&](const QString& w) { return w.size() > t.wert.size() && w.startsWith(t.wert); };
    bool gesagt = false;
    for (std::size_t f = 0; f < 3; ++f)
        gesagt = gesagt || (m_felder[f].art == TArt::Locator && voller(m_feldTags[f].wert));
    for (const TText& x : m_texte)
        for (const TTeil& teil : x.teile)
            gesagt = gesagt || (teil.vergleich.locator && voller(teil.wert));
    if (!gesagt)
        return;
    for (TTagUebrig& u : m_uebrig)
        if (u.feld == int(i) && u.wert == t.wert)
            u.feld = -1;
    if (m_abgelehnt[i].isEmpty())
        m_abgelehnt[i] = t.wert;
    t = {};
}

// A field's own tag is its value where the value passes the field's check.
void TSeitenLeser::nimmEigeneTags(const std::array<QString, 3>& captions)
{
    for (std::size_t i = 0; i < 3; ++i) {
        const QString& caption = captions[i];
        if (!m_felder[i].genutzt() || caption.isEmpty())
            continue;
        // A caption of two names ("lfd.Nr. / DOK"): the tag of the first,
        // else of the second; the dialog assigns a tag to the whole caption.
        QString tag = caption;
        QString v = m_werte.wert(caption).trimmed();
        if (const qsizetype s = caption.indexOf(u'/'); s >= 0 && v.isEmpty()) {
            tag = caption.left(s).trimmed();
            v = m_werte.wert(tag).trimmed();
            if (v.isEmpty()) {
                tag = caption.mid(s + 1).trimmed();
                v = m_werte.wert(tag).trimmed();
            }
        }
        if (v.isEmpty())
            continue;
        // (Named by the name the file gives it: "US-STATE (STATE)" is STATE.)
        tag = m_werte.tag(tag);
        // (A German station's DOK of a locator's shape is its DOK in a tag too: "DL50".)
        const bool dl = m_felder[i].nimmtDok() && istLocator(v) && deutsch();
        if (const int g = m_felder[i].passt(v, m_dokCode, dl); g > 0) {
            gib(i, tag, v, g, true);
        } else {
            m_uebrig.push_back({tag, v, -1, true});
            m_abgelehnt[i] = v;
        }
    }
}

// A tag of one value fills the first field of its kind, where the value
// passes the check of its kind and no own tag gave the field a value.
template <class Art> void TSeitenLeser::nimmTag(const QString& tag, TArt form, Art art)
{
    const int f = ersterFeld(art);
    if (f < 0)
        return;
    const QString v = m_werte.wert(tag);
    if (v.isEmpty())
        return;
    const std::size_t i = std::size_t(f);
    const int g = guete(form, v, m_dokCode, form == TArt::Dok && istLocator(v) && deutsch());
    if (g == 0) {
        m_uebrig.push_back({tag, v});
        if (m_abgelehnt[i].isEmpty())
            m_abgelehnt[i] = v;
    } else if (!m_feldTags[i].wert.isEmpty()) {
        if (!gleich(m_feldTags[i].wert, v))
            m_uebrig.push_back({tag, v, f});
    } else {
        gib(i, tag, v, g, false);
    }
}

// A field that takes a number by its caption only ("DOK / lfd.Nr."), where
// no field takes the serial by its kind: SRX gives it its number, which
// yields to a value of the texts the rules take. (Never STX: the sent
// field holds the station's own DOK, and loggers write STX for every QSO.)
void TSeitenLeser::nimmSerieDerCaption()
{
    const int f = ersterFeld(&TFeld::nimmtSerie);
    if (f < 0 || ersterFeld(&TFeld::istSerie) >= 0)
        return;
    const QString v = m_werte.wert(m_tags.serie);
    if (v.isEmpty())
        return;
    const std::size_t i = std::size_t(f);
    if (istZahl(v) && m_feldTags[i].wert.isEmpty())
        m_feldTags[i] = {v, vergleichVon(v), kGueteEigen, true};
    m_uebrig.push_back({m_tags.serie, v, istZahl(v) ? f : -1});
}

std::vector<TText> TSeitenLeser::texte()
{
    std::vector<TText> r;
    QString tag = m_tags.text;
    QString t = m_werte.wert(tag);
    // Without an exchange text and without a field that takes the serial,
    // the serial tag holds the exchange (as the program's own export writes
    // a member number or a zone), but for a number no field takes: loggers
    // write a running number there for every QSO, which is no value of
    // this exchange.
    if (t.isEmpty() && ersterFeld(&TFeld::nimmtSerie) < 0) {
        const QString v = m_werte.wert(m_tags.serie);
        if (!istZahl(v)
            || std::any_of(m_felder.begin(), m_felder.end(), [&](const TFeld& f) { return f.passt(v, m_dokCode) > 0; })) {
            tag = m_tags.serie;
            t = v;
        }
    }
    const std::array<QString, 3> tagWerte{m_feldTags[0].wert, m_feldTags[1].wert, m_feldTags[2].wert};
    // (The serial tag holds no report, nor does a text whose first part it
    // says again: "592/52" beside SRX 592.)
    r.push_back(zerlege(tag, t, t, tag == m_tags.text, m_felder, m_dokCode, tagWerte));
    if (!r.front().teile.empty() && r.front().teile.front().rapport) {
        const QString serie = m_werte.wert(m_tags.serie);
        r.front().teile.front().rapport = !istZahl(serie) || !gleich(r.front().teile.front().wert, serie);
    }
    // The report text is read by position: the report ("59/" of three), then the exchange.
    const QString rapport = m_werte.wert(m_tags.rapport);
    const qsizetype n = adifRapportLaenge(rapport, rapport.size() > 3 ? m_werte.wert(QStringLiteral("MODE")) : QString());
    r.push_back(zerlege(m_tags.rapport, rapport, n > 0 ? rapport.mid(rapport[2] == u'/' ? 3 : n) : QString(), false,
                        m_felder, m_dokCode, tagWerte));
    for (TTeil& teil : r[1].teile)
        teil.text = 1;
    m_dl = (r[0].locator || r[1].locator) && ersterFeld(&TFeld::nimmtDok) >= 0 && deutsch();
    for (TText& x : r)
        teileAbschnitte(x, m_felder, m_dokCode, m_dl);
    return r;
}

// A value both texts write is said again in the second; of two locators of
// one square the first keeps the fuller.
void TSeitenLeser::sageWiederholtes(std::vector<TText>& texte)
{
    for (TTeil& b : texte[1].teile)
        for (TTeil& a : texte[0].teile)
            if (gleich(a.vergleich, b.vergleich)) {
                if (b.wert.size() > a.wert.size() && b.vergleich.locator) {
                    a.wert = b.wert;
                    a.vergleich = b.vergleich;
                }
                b.gesagt = true;
                break;
            }
}

// The notice's lines: each text's parts no field stores, then each tag
// whose value no field stores.
QStringList TSeitenLeser::hinweise(const TErgebnis& e, const std::array<QString, 3>& werte) const
{
    QStringList r;
    for (std::size_t k = 0; k < m_texte.size(); ++k) {
        std::vector<std::pair<int, QString>> g = e.genannt[k];
        std::sort(g.begin(), g.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<QStringView> teile;
        for (const auto& [stelle, wert] : g)
            teile.push_back(wert);
        teile.insert(teile.end(), m_texte[k].darueber.begin(), m_texte[k].darueber.end());
        if (!teile.empty())
            r << hinweisZeile(m_texte[k].tag, m_texte[k].wert, teile);
    }
    for (const TTagUebrig& u : m_uebrig) {
        if (std::any_of(werte.begin(), werte.end(), [&](const QString& w) { return gleich(w, u.wert); }))
            continue;
        // A tag the dialog assigned to a field is named once, by the name
        // the file gives it ("DOK (DARC_DOK)": DARC_DOK).
        if (u.eigen && std::any_of(m_uebrig.begin(), m_uebrig.end(), [&](const TTagUebrig& k) {
                return !k.eigen && k.wert == u.wert;
            }))
            continue;
        QString h = QStringLiteral("%1 %2 keinem Feld zugeordnet").arg(u.tag, u.wert);
        if (u.feld >= 0 && !werte[std::size_t(u.feld)].isEmpty())
            h += QStringLiteral(" (gewertet: %1)").arg(werte[std::size_t(u.feld)]);
        r << h;
    }
    return r;
}

std::array<TAdifEmpfWert, 3> TSeitenLeser::lies(QStringList* nichtZugeordnet)
{
    TErgebnis e;
    // (Most records give their exchange in tags alone: nothing to read.)
    if (std::any_of(m_texte.begin(), m_texte.end(), [](const TText& t) { return !t.teile.empty(); })) {
        sageWiederholtes(m_texte);
        e = TSeite(m_felder, m_feldTags, m_texte, m_dokCode, m_dl, m_dl && !m_werte.eigenerExport()).liesBeste();
    }
    std::array<QString, 3> werte;
    for (std::size_t i = 0; i < 3; ++i) {
        const QString& tag = m_feldTags[i].wert;
        const QString& g = e.gesagt[i];
        if (tag.isEmpty() || e.gewichen[i])
            werte[i] = e.werte[i];
        // Where the text says a tag's value again at its field's place, the
        // field keeps the fuller locator of the two, and a number as the
        // text writes it (a serial's leading zeros are what the station sent).
        else if (!g.isEmpty() && ((g.size() > tag.size() && istLocator(g)) || istZahl(g)))
            werte[i] = g;
        else
            werte[i] = tag;
    }
    if (nichtZugeordnet)
        *nichtZugeordnet << hinweise(e, werte);
    std::array<TAdifEmpfWert, 3> r;
    for (std::size_t i = 0; i < 3; ++i) {
        r[i].roh = werte[i].isEmpty() ? m_abgelehnt[i] : werte[i];
        // A locator the texts hold that no field stores stood where a DOK
        // field stays empty ("599/JN45", "DL50 001"): named, it keeps a
        // remembered DOK out of the field as a refused tag does.
        for (std::size_t k = 0; k < 2 && m_felder[i].nimmtDok() && r[i].roh.isEmpty(); ++k)
            for (const auto& [stelle, wert] : e.genannt[k])
                if (istLocator(wert))
                    r[i].roh = wert;
        r[i].wert = werte[i];
        // A DOK keeps no blank inside: "B 01" is B01, as the row takes it typed.
        if (m_felder[i].nimmtDok())
            r[i].wert.remove(u' ');
    }
    return r;
}

// One side of a record in a file of the program's own export, read as the
// export writes it: the report text whole (the report in its first three
// characters, field 2, "/" field 3, "/" field 4, the empty fields behind
// the last value left out), or, where only the report was exported, the
// same exchange in the exchange text, else in the serial tag. nullopt where
// the side holds no exchange, or both forms, or a value fails the check of
// the field it stands for: the file was then written for another contest's
// or category's layout, or edited by hand, and is read as another logger's.
std::optional<std::array<TAdifEmpfWert, 3>> wieExportiert(TAdifSatzWerte& werte, const TSeitenTags& tags,
                                                           const std::array<TFeld, 3>& felder, QChar dokCode)
{
    // (Through wertOder: the split of every record asks wert, whose inlining
    // these rare calls would change.)
    const auto ohne = [] { return QString(); };
    const QString feld = werte.wertOder(tags.rapport, ohne);
    QString austausch = werte.wertOder(tags.text, ohne);
    if (austausch.isEmpty())
        austausch = werte.wertOder(tags.serie, ohne);
    if (austausch.isEmpty() == (feld.size() <= 3))
        return std::nullopt;
    QString rapport;
    std::array<QString, 3> v;
    contlogZerlegeRST(feld.size() <= 3 ? QStringLiteral("   ") + austausch : feld, rapport, v[0], v[1], v[2]);
    std::array<TAdifEmpfWert, 3> r;
    for (std::size_t i = 0; i < 3; ++i) {
        r[i].roh = r[i].wert = v[i].trimmed();
        const bool dl = istLocator(r[i].wert) && deutscheStation(werte, tags.empfangen, dokCode);
        if (!r[i].wert.isEmpty() && felder[i].passt(r[i].wert, dokCode, dl) == 0)
            return std::nullopt;
        // (A DOK keeps no blank inside, as the row takes it typed.)
        if (felder[i].nimmtDok())
            r[i].wert.remove(u' ');
    }
    return r;
}

} // namespace

QString adifNichtZugeordnetHinweis(const QString& tag, const QString& text, const QStringList& teile)
{
    return hinweisZeile(tag, text, std::vector<QStringView>(teile.begin(), teile.end()));
}

std::array<TAdifEmpfWert, 3> adifEmpfangsWerte(TAdifSatzWerte& werte, const std::array<std::int32_t, 3>& arten,
                                               const std::array<QString, 3>& captions, QChar dokCode,
                                               QStringList* nichtZugeordnet)
{
    static const TSeitenTags tags{QStringLiteral("SRX"), QStringLiteral("SRX_STRING"), QStringLiteral("RST_RCVD"), true};
    if (werte.eigenerExport())
        if (const auto r = wieExportiert(werte, tags, felderVon(arten, &captions, true), dokCode))
            return *r;
    return TSeitenLeser(werte, arten, &captions, tags, dokCode).lies(nichtZugeordnet);
}

std::array<QString, 3> adifSendeWerte(TAdifSatzWerte& werte, const std::array<std::int32_t, 3>& arten, QChar dokCode,
                                      QStringList* nichtZugeordnet, const std::array<QString, 3>* captions)
{
    static const TSeitenTags tags{QStringLiteral("STX"), QStringLiteral("STX_STRING"), QStringLiteral("RST_SENT"), false};
    if (werte.eigenerExport())
        if (const auto r = wieExportiert(werte, tags, felderVon(arten, captions, false), dokCode))
            return {(*r)[0].wert, (*r)[1].wert, (*r)[2].wert};
    const std::array<TAdifEmpfWert, 3> v = TSeitenLeser(werte, arten, captions, tags, dokCode).lies(nichtZugeordnet);
    std::array<QString, 3> r{v[0].wert, v[1].wert, v[2].wert};
    // The own locator goes out as the row sends the set-up's: the exchange's square.
    for (std::size_t i = 0; i < 3; ++i)
        if ((arten[i] == eRSTLoc4 || arten[i] == eRSTLoc6) && istLocator(r[i]))
            r[i].truncate(arten[i] == eRSTLoc4 ? 4 : 6);
    return r;
}

} // namespace melvok
