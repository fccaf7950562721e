// The exchange split of the ADIF import, tried on every exchange layout of
// the program's contests (built with an empty header and with one of a
// German station: own call, DOK and number), received and sent, with
// records drawn from a fixed seed. Each record is made from a QSO: the
// values of its exchange fields are drawn first, then written as other
// loggers write them (the exchange texts, the tags of one value, a field's
// own tag, tags of look-ups and of the other side), and the split must give
// back the values drawn, its notice naming exactly what the record was made
// to hold that the rules leave unstored.
// The generator knows the rules as they are stated: each kind's check, what
// each tag fills, the texts' order, the report in front. It never reads a
// record itself and weighs no reading against another: it draws only the
// forms those rules fix, and each form they leave open (two readings an
// operator would find equally likely) is kept out where it would arise,
// with both readings beside it.
#include "contest/contest_globals.h"
#include "contest/definitions/contestcodes.h"
#include "contest/definitions/contestfkt.h"
#include "contest/definitions/contesttype.h"
#include "contest/rules/contlogregeln.h"
#include "contestlog/adifimport/adifimportregeln.h"
#include "core/globals.h"
#include "globals_setzen.h"
#include "layout_kopf.h"
#include "refdata/locator.h"
#include "refdata/refdata_globals.h"
#include "services/services_globals.h"
#include "storage/storage_globals.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace melvok {
namespace {

using Arten = std::array<std::int32_t, 3>;
using Captions = std::array<QString, 3>;

// --- Layouts ---------------------------------------------------------------

// One exchange layout: the kinds of fields 2 to 4, their captions (upper
// case, as the import hands them over to both sides) and the header code
// the DOK check judges by.
struct Layout {
    Arten arten{};
    Captions captions;
    QChar dokCode;
    bool empfangen = true;
    // Built from the header of a German station (own call, DOK, number).
    bool eigeneStation = false;

    std::string name() const
    {
        std::string s = empfangen ? "received [" : "sent [";
        for (std::size_t i = 0; i < 3; ++i)
            s += (i ? "," : "") + std::to_string(arten[i]);
        s += "] \"" + captions[0].toStdString() + "|" + captions[1].toStdString() + "|" + captions[2].toStdString()
             + "\"";
        if (!dokCode.isNull())
            s += dokCode.unicode() >= 32 ? " code '" + QString(dokCode).toStdString() + "'"
                                          : " code " + std::to_string(dokCode.unicode());
        return s;
    }
};

// Codes whose DOK check differs from the common one: the cantons ('z' and
// 16), the Holyland areas ('H') and NM ('1').
bool eigenerDokCode(QChar c) { return c == u'z' || c == QChar(16) || c == u'H' || c == u'1'; }

// A caption's words, parted by "/", "," and blanks, as the split reads them.
QStringList captionWoerter(const QString& c)
{
    QString t = c;
    t.replace(QLatin1Char('/'), QLatin1Char(' '));
    t.replace(QLatin1Char(','), QLatin1Char(' '));
    return t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// A field of the layout takes a DOK: a DOK field, or one whose caption
// names the DOK ("lfd.Nr. / DOK").
bool hatDokFeld(const Layout& l)
{
    for (std::size_t i = 0; i < 3; ++i)
        if (l.arten[i] == eRSTDOK
            || (l.arten[i] != eRSTKeins && captionWoerter(l.captions[i]).contains(QLatin1String("DOK"))))
            return true;
    return false;
}

// Globals of the contest definitions (the layouts) and of the text checks
// (the US states) for the suite.
class AdifAustauschGeneriert : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::installiereGlobals({installCoreGlobals, installServicesGlobals, installStorageGlobals,
                                         installRefdataGlobals, installContestGlobals});
    }
    static void TearDownTestSuite() { freeGlobals(); }

    // Every distinct layout of the contests' definitions, over all codes and
    // categories 0 to 12; a layout with a DOK field once for each code whose
    // DOK check is its own. With eigeneStation the header holds a German
    // station's call, DOK and number, which some definitions read (the
    // national contest's received serial then takes a DOK as well).
    static std::vector<Layout> layoutsDerDefinitionen(bool empfangen, bool eigeneStation = false)
    {
        std::vector<Layout> r;
        std::vector<std::string> gesehen;
        for (const TContestCodeZeile& z : contestCodes()) {
            for (int kat = 0; kat <= 12; ++kat) {
                TContestRec rec;
                TContestKopf kopf = testsupport::layoutKopf(kat, eigeneStation);
                oContestFkt->InitContestRecKopf(rec, kopf, z.code, 1);
                Layout l;
                l.empfangen = empfangen;
                l.eigeneStation = eigeneStation;
                l.arten = empfangen ? Arten{rec.ZweitRSTr, rec.DrittRSTr, rec.ViertRSTr}
                                    : Arten{rec.ZweitRSTs, rec.DrittRSTs, rec.ViertRSTs};
                l.captions = {rec.RST2caption.str().trimmed().toUpper(), rec.RST3caption.str().trimmed().toUpper(),
                              rec.RST4caption.str().trimmed().toUpper()};
                if (l.arten == Arten{0, 0, 0})
                    continue;
                if (hatDokFeld(l))
                    l.dokCode = QChar(z.code);
                std::string schluessel = l.name();
                if (hatDokFeld(l) && !eigenerDokCode(l.dokCode))
                    schluessel = schluessel.substr(0, schluessel.find(" code "));
                if (std::find(gesehen.begin(), gesehen.end(), schluessel) == gesehen.end()) {
                    gesehen.push_back(schluessel);
                    r.push_back(l);
                }
            }
        }
        return r;
    }
};


QString captionText(const Layout& l)
{
    return l.captions[0] + QLatin1Char('|') + l.captions[1] + QLatin1Char('|') + l.captions[2];
}

// The layouts the import must handle, as the contest sheets give them
// (captions nullptr: any). The definitions must hold each, so that the
// generated records below, which run over the definitions' layouts, cover
// them all.
TEST_F(AdifAustauschGeneriert, TheDefinitionsHoldEveryKnownLayout)
{
    struct Soll {
        Arten arten;
        const char* captions; // "c2|c3|c4" upper case; nullptr: any
    };
    const Soll empfangen[] = {
        {{99, 0, 0}, "||"},
        {{99, 0, 0}, "TEXT||"},
        {{99, 0, 0}, "HSC-NR||"},
        {{99, 0, 0}, "ALTER||"},
        {{99, 6, 0}, "TEILN.NR.|LOC|"},
        {{99, 5, 0}, "RTC-NR|LOC|"},
        {{8, 0, 0}, "AREA||"},
        {{7, 99, 99}, "NR|KLASSE|NAME, ALTER"},
        {{7, 99, 6}, "||LOC"},
        {{7, 99, 16}, "|KLASSE|AGCW"},
        {{7, 99, 12}, "||US-STATE"},
        {{7, 99, 0}, "|KLASSE|"},
        {{7, 99, 0}, "LFD.NR|IOTA|"},
        {{7, 6, 4}, nullptr},
        {{7, 6, 0}, nullptr},
        {{7, 5, 4}, "|LOC|DOK"},
        {{7, 4, 0}, "LFD.NR|DOK|"},
        {{7, 16, 0}, nullptr},
        {{7, 0, 0}, nullptr},
        {{6, 20, 0}, "LOC|NAME|"},
        {{6, 0, 0}, nullptr},
        {{5, 0, 0}, nullptr},
        {{4, 7, 0}, "KANTON|LFD.NR|"},
        {{4, 6, 0}, "DOK|LOC|"},
        {{4, 5, 0}, "DOK|LOC|"},
        {{4, 0, 0}, "DOK||"},
        {{4, 0, 0}, "DOK / LFD.NR.||"},
        {{20, 99, 0}, "NAME|YL / OM|"},
        {{20, 7, 4}, "NAME|NR|DOK"},
        {{20, 4, 6}, nullptr},
        {{20, 4, 0}, nullptr},
        {{20, 24, 0}, "NAME|QTH|"},
        {{19, 99, 0}, "MRR|RIG|"},
        {{19, 6, 0}, nullptr},
        {{19, 0, 0}, nullptr},
        {{17, 0, 0}, "LDK||"},
        {{16, 6, 0}, nullptr},
        {{16, 0, 0}, nullptr},
        {{15, 0, 0}, nullptr},
        {{13, 4, 0}, nullptr},
        {{13, 0, 0}, nullptr},
    };
    const std::vector<Layout> e = layoutsDerDefinitionen(true);
    for (const Soll& s : empfangen) {
        const bool da = std::any_of(e.begin(), e.end(), [&](const Layout& l) {
            return l.arten == s.arten && (!s.captions || captionText(l) == QLatin1String(s.captions));
        });
        EXPECT_TRUE(da) << "received [" << s.arten[0] << "," << s.arten[1] << "," << s.arten[2] << "] "
                        << (s.captions ? s.captions : "");
    }
    // The sent side: every received kind again (without captions), and the
    // sent-only ones (the IPA contest's serial and keyword, a locator in
    // field 3 alone).
    const std::vector<Layout> g = layoutsDerDefinitionen(false);
    std::vector<Arten> gesendet;
    for (const Soll& s : empfangen)
        if (s.arten != Arten{7, 99, 12} && s.arten != Arten{99, 6, 0} && s.arten != Arten{99, 5, 0}
            && s.arten != Arten{8, 0, 0} && s.arten != Arten{4, 7, 0} && s.arten != Arten{17, 0, 0}
            && s.arten != Arten{19, 6, 0})
            gesendet.push_back(s.arten);
    gesendet.push_back({0, 6, 0});
    gesendet.push_back({7, 7, 0});
    for (const Arten& a : gesendet)
        EXPECT_TRUE(std::any_of(g.begin(), g.end(), [&](const Layout& l) { return l.arten == a; }))
            << "sent [" << a[0] << "," << a[1] << "," << a[2] << "]";
}


// --- The kinds' checks -------------------------------------------------------
//
// What a value must look like to stand in a field of a kind at all, as the
// rules state it. The generator makes values of a kind with them and keeps
// out the forms the rules leave open; which of two fitting readings wins is
// never asked here.

bool istZiffer(QChar c) { return c >= u'0' && c <= u'9'; }
bool istBuchstabe(QChar c) { return c >= u'A' && c <= u'Z'; }
bool istZahl(const QString& t) { return !t.isEmpty() && std::all_of(t.begin(), t.end(), istZiffer); }
bool alnum(const QString& t)
{
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return istZiffer(c) || istBuchstabe(c); });
}
bool mitBuchstabe(const QString& t) { return std::any_of(t.begin(), t.end(), istBuchstabe); }

// A report's shape: readability 5, then one or two of 1 to 9 or N ("599",
// "59", "5NN").
bool rapportForm(const QString& t)
{
    if (t.size() < 2 || t.size() > 3 || t[0] != u'5')
        return false;
    return std::all_of(t.begin() + 1, t.end(), [](QChar c) { return (c >= u'1' && c <= u'9') || c == u'N'; });
}

bool kennung(const QString& t, qsizetype bis) { return alnum(t) && mitBuchstabe(t) && t.size() <= bis; }
bool dokPruefung(const QString& t) { return kennung(t, 8) && !rapportForm(t); }
bool locPruefung(const QString& t) { return t.size() >= 4 && t.size() <= 8 && ToLocator::CheckLocPrim(t); }
bool zweiBuchstaben(const QString& t) { return t.size() == 2 && istBuchstabe(t[0]) && istBuchstabe(t[1]); }
bool namePruefung(const QString& t)
{
    return mitBuchstabe(t) && std::all_of(t.begin(), t.end(), [](QChar c) {
               return istBuchstabe(c) || c == u'-' || c == u'.' || c == u'\'';
           });
}

// A text's parts: blanks and "/" part them.
QStringList woerter(const QString& t)
{
    QString s = t;
    s.replace(QLatin1Char('/'), QLatin1Char(' '));
    return s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Two values the rules take for one: the same number without its leading
// zeros, the same text without blanks, two locators of one square.
bool gleich(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (istZahl(a) && istZahl(b))
        return a.toLongLong() == b.toLongLong();
    QString x = a, y = b;
    x.remove(u' ');
    y.remove(u' ');
    return x == y || (locPruefung(x) && locPruefung(y) && (x.startsWith(y) || y.startsWith(x)));
}

// --- Fields ----------------------------------------------------------------

// What the generator draws for a field: by its kind, and for free text by
// its caption (a class, a keyword, an age, a rig).
enum class Vorrat {
    Keiner, Serial, SerialOderDok, SerialOderStaat, Zahl2, Zone, Zahl4, ZahlOderStaat, Code, ItuHq, Mitglied,
    Dok, Kanton, Loc, Name, Staat, Ldk, Area, Prefix, Qth, Klasse, Iota, YlOm, Rig, NameAlter, Alter, Jahr,
    Nummer, Kennwort, Text
};

struct Feld {
    std::int32_t art = eRSTKeins;
    QString caption;
    Vorrat vorrat = Vorrat::Keiner;
    bool text = false; // a name, a QTH or free text: a value may have several parts
    bool frei = false; // a QTH or free text: takes anything
    // Its caption lets it take a DOK, a number, a US state as well.
    bool auchDok = false, auchZahl = false, auchStaat = false;
    bool serieArt = false;
    bool germanDok = false; // a DOK as German stations give it: a letter and two digits
    // Received: the tag of its caption that loggers write (NAME, QTH, IOTA,
    // RIG), and a tag the dialog may assign to it.
    QString eigenerTag;
    QString zuordnung;
    bool optional = false; // may be missing (the IPA contest's state)
    // A value of several parts may be drawn for it: where no neighbour field
    // holds text, or behind a free field of one part as the last field.
    bool mehrteilig = false;
    bool hinterText = false;
    bool da() const { return art != eRSTKeins; }
};

// The kind's check, widened by the caption.
bool bestehtPruefung(const Feld& f, const QString& t)
{
    if (t.isEmpty() || !f.da())
        return false;
    bool ok = false;
    switch (f.art) {
    case eRSTDOK: ok = dokPruefung(t); break;
    case eRSTLoc4:
    case eRSTLoc6: ok = locPruefung(t); break;
    case eRSTLfdNr:
    case eRSTLfdNrMode:
    case eRSTLfdNrBand: ok = istZahl(t); break;
    case eRSTZahl2: ok = istZahl(t) && t.size() <= 2; break;
    case eRSTZahl4: ok = istZahl(t) && t.size() <= 4; break;
    case eRSTUSStaat: ok = zweiBuchstaben(t); break;
    case eRSTLDK:
    case eRSTArea: ok = kennung(t, 8); break;
    case eRSTPrefix:
    case eRSTPrefix2: ok = kennung(t, 6); break;
    case eRSTCode6: ok = alnum(t) && t.size() <= 6; break;
    case eRSTName: ok = namePruefung(t); break;
    default: return true;
    }
    return ok || (f.auchDok && dokPruefung(t)) || (f.auchZahl && istZahl(t)) || (f.auchStaat && zweiBuchstaben(t));
}

bool istFreieArt(std::int32_t art)
{
    switch (art) {
    case eRSTKeins:
    case eRSTPrefix:
    case eRSTDOK:
    case eRSTLoc4:
    case eRSTLoc6:
    case eRSTLfdNr:
    case eRSTArea:
    case eRSTLfdNrMode:
    case eRSTUSStaat:
    case eRSTLfdNrBand:
    case eRSTZahl2:
    case eRSTZahl4:
    case eRSTLDK:
    case eRSTCode6:
    case eRSTName:
    case eRSTPrefix2: return false;
    default: return true; // QTH, free text, a kind of no table
    }
}

Vorrat freierVorrat(const QString& cap, bool ipa)
{
    if (ipa)
        return Vorrat::Kennwort;
    if (cap.contains(QLatin1String("KLASSE")))
        return Vorrat::Klasse;
    if (cap.contains(QLatin1String("NAME")))
        return Vorrat::NameAlter;
    static const std::pair<const char*, Vorrat> nachCaption[] = {
        {"IOTA", Vorrat::Iota},   {"YL / OM", Vorrat::YlOm}, {"RIG", Vorrat::Rig},
        {"ALTER", Vorrat::Alter}, {"JAHR", Vorrat::Jahr},    {"CQ-ZONE", Vorrat::Zone},
        {"ITU/HQ", Vorrat::ItuHq}, {"EUR", Vorrat::Code},    {"STATE,ITU,NR", Vorrat::ZahlOderStaat},
    };
    for (const auto& [c, v] : nachCaption)
        if (cap == QLatin1String(c))
            return v;
    return cap.contains(QLatin1String("NR")) ? Vorrat::Nummer : Vorrat::Text;
}

Vorrat vorratDes(const Feld& f, const Layout& l, bool ipa)
{
    switch (f.art) {
    case eRSTLfdNr:
    case eRSTLfdNrMode:
    case eRSTLfdNrBand:
        return f.auchDok ? Vorrat::SerialOderDok : f.auchStaat ? Vorrat::SerialOderStaat : Vorrat::Serial;
    case eRSTZahl2: return Vorrat::Zahl2;
    case eRSTZahl4:
        return f.auchStaat ? Vorrat::ZahlOderStaat : f.caption == QLatin1String("CQ-ZONE") ? Vorrat::Zone : Vorrat::Zahl4;
    case eRSTCode6:
        return f.caption == QLatin1String("ITU/HQ") ? Vorrat::ItuHq
               : f.caption == QLatin1String("MRR")  ? Vorrat::Mitglied
                                                    : Vorrat::Code;
    case eRSTDOK:
        return l.dokCode == u'z' || l.dokCode == QChar(16) ? Vorrat::Kanton
               : f.auchZahl                                ? Vorrat::SerialOderDok
                                                           : Vorrat::Dok;
    case eRSTLoc4:
    case eRSTLoc6: return Vorrat::Loc;
    case eRSTName: return Vorrat::Name;
    case eRSTUSStaat: return Vorrat::Staat;
    case eRSTLDK: return Vorrat::Ldk;
    case eRSTArea: return Vorrat::Area;
    case eRSTPrefix:
    case eRSTPrefix2: return Vorrat::Prefix;
    case eRSTQTH: return Vorrat::Qth;
    default: return freierVorrat(f.caption, ipa);
    }
}

// The received field's own tag as loggers write it, or the tag the dialog
// may assign to it (a look-up's, the tag of its kind dragged onto it, or
// NAME and QTH onto the field of their caption).
void eigeneTags(Feld& f)
{
    const QString& c = f.caption;
    if (c == QLatin1String("NAME") || c == QLatin1String("QTH") || c == QLatin1String("IOTA")
        || c == QLatin1String("RIG")) {
        f.eigenerTag = c;
        if (c == QLatin1String("NAME") || c == QLatin1String("QTH"))
            f.zuordnung = c;
        return;
    }
    static const std::pair<const char*, const char*> zuordnungen[] = {
        {"US-STATE", "STATE"}, {"KANTON", "STATE"}, {"ALTER", "AGE"},
        {"KLASSE", "CLASS"},   {"ITU/HQ", "ITUZ"},  {"CQ-ZONE", "CQZ"},
    };
    for (const auto& [caption, tag] : zuordnungen)
        if (c == QLatin1String(caption))
            f.zuordnung = QLatin1String(tag);
    if (c == QLatin1String("DOK") && (f.art == eRSTDOK || f.auchDok))
        f.zuordnung = QStringLiteral("DARC_DOK");
    if (c == QLatin1String("LOC") && (f.art == eRSTLoc4 || f.art == eRSTLoc6))
        f.zuordnung = QStringLiteral("GRIDSQUARE");
    if (f.serieArt && (c == QLatin1String("NR") || c == QLatin1String("LFD.NR") || c == QLatin1String("LFD.NR.")))
        f.zuordnung = QStringLiteral("SRX");
}

// Which of two text fields side by side takes a value of several words
// where the shapes leave the cut open: a QTH before a name, a name before
// free text (a class, a keyword, YL/OM, a rig). 0: no text field.
int mehrteilRang(const Feld& f)
{
    if (!f.da() || !f.text)
        return 0;
    return f.vorrat == Vorrat::Qth ? 3 : f.art == eRSTName ? 2 : 1;
}

// Where a value of several parts can be drawn: where each text field
// beside it takes several words after it, the neighbour's value then of
// one word ("HANS BAD TOELZ" on name and QTH: HANS / BAD TOELZ; "ANNA LENA
// YL" on name and YL/OM). The other way round is left out: "HANS PETER
// BONN" may be HANS PETER / BONN or HANS / PETER BONN. Of two free fields
// side by side only the last takes several words, behind one of a single
// part ("A ANNA/67" on class and name/age); "X RAY ANNA/67" may be X /
// RAY ANNA/67 or X RAY / ANNA/67.
void mehrteiligeFelder(std::array<Feld, 3>& r)
{
    for (std::size_t i = 0; i < 3; ++i) {
        Feld& f = r[i];
        const bool vorrat = f.vorrat == Vorrat::Name || f.vorrat == Vorrat::Qth || f.vorrat == Vorrat::NameAlter
                            || f.vorrat == Vorrat::Text || f.vorrat == Vorrat::Rig;
        if (!f.da() || !f.text || !vorrat)
            continue;
        const int vor = i > 0 ? mehrteilRang(r[i - 1]) : 0;
        const int nach = i < 2 ? mehrteilRang(r[i + 1]) : 0;
        if (vor < mehrteilRang(f) && nach < mehrteilRang(f)) {
            f.mehrteilig = true;
        } else if (nach == 0 && r[i - 1].frei && f.frei) {
            f.mehrteilig = true;
            f.hinterText = true;
        }
    }
}

std::array<Feld, 3> felderDes(const Layout& l)
{
    std::array<Feld, 3> r;
    const bool ipa = std::find(l.arten.begin(), l.arten.end(), eRSTUSStaat) != l.arten.end();
    for (std::size_t i = 0; i < 3; ++i) {
        Feld& f = r[i];
        f.art = l.arten[i];
        f.caption = l.captions[i];
        if (!f.da())
            continue;
        const QStringList w = captionWoerter(f.caption);
        f.frei = istFreieArt(f.art);
        f.text = f.frei || f.art == eRSTName;
        f.serieArt = f.art == eRSTLfdNr || f.art == eRSTLfdNrMode || f.art == eRSTLfdNrBand;
        f.auchDok = !f.frei && w.contains(QLatin1String("DOK"));
        f.auchZahl = !f.frei
                     && (w.contains(QLatin1String("NR")) || w.contains(QLatin1String("NR."))
                         || w.contains(QLatin1String("LFD.NR")) || w.contains(QLatin1String("LFD.NR.")));
        f.auchStaat = !f.frei && (w.contains(QLatin1String("STATE")) || w.contains(QLatin1String("US-STATE")));
        f.vorrat = vorratDes(f, l, ipa);
        f.germanDok = f.vorrat == Vorrat::Dok || f.vorrat == Vorrat::SerialOderDok;
        f.optional = f.art == eRSTUSStaat;
        if (l.empfangen)
            eigeneTags(f);
    }
    mehrteiligeFelder(r);
    return r;
}

// The fields the tags of one value fill: SRX (STX) the first serial field,
// else (received) the first one that takes it by its caption; DARC_DOK the
// first field that takes a DOK, GRIDSQUARE the first locator field (both
// received only). -1: the layout has none, and the tag is no value of its
// exchange.
struct Ziele {
    int srx = -1;
    bool srxNurCaption = false;
    int dok = -1, grid = -1;
    bool nimmtSerie = false; // a field takes the serial, by its kind or its caption
};

Ziele zieleDer(const Layout& l, const std::array<Feld, 3>& f)
{
    Ziele z;
    for (int i = 0; i < 3; ++i) {
        const Feld& x = f[std::size_t(i)];
        if (!x.da())
            continue;
        if (x.serieArt && z.srx < 0)
            z.srx = i;
        z.nimmtSerie = z.nimmtSerie || x.serieArt || x.auchZahl;
        if (l.empfangen && z.dok < 0 && (x.art == eRSTDOK || x.auchDok))
            z.dok = i;
        if (l.empfangen && z.grid < 0 && (x.art == eRSTLoc4 || x.art == eRSTLoc6))
            z.grid = i;
    }
    for (int i = 0; i < 3 && z.srx < 0 && l.empfangen; ++i)
        if (f[std::size_t(i)].auchZahl) {
            z.srx = i;
            z.srxNurCaption = true;
        }
    return z;
}

// --- Values ----------------------------------------------------------------

// The seed is fixed: the same records every run.
class Wuerfel {
public:
    explicit Wuerfel(std::uint32_t seed) : m_rng(seed) {}
    int bis(int n) { return int(m_rng() % std::uint32_t(n)); } // 0 .. n-1
    bool mal(int prozent) { return bis(100) < prozent; }
    template <std::size_t N> QString aus(const char* const (&liste)[N])
    {
        return QString::fromLatin1(liste[bis(int(N))]);
    }

private:
    std::mt19937 m_rng;
};

// A number of a report's shape: 51 to 59, or 511 to 599 without a 0.
QString rapportZahl(Wuerfel& w)
{
    QString s = QStringLiteral("5") + QString::number(1 + w.bis(9));
    return w.mal(50) ? s + QString::number(1 + w.bis(9)) : s;
}

QString zieheSerial(Wuerfel& w, bool rapport)
{
    switch (w.bis(6)) {
    case 0: return QString::number(1 + w.bis(99)).rightJustified(3, u'0');
    case 1: return QString::number(1000 + w.bis(9000));
    case 2: return rapport ? rapportZahl(w) : QString::number(1 + w.bis(99));
    case 3: return QString::number(1 + w.bis(99));
    default: return QString::number(1 + w.bis(999));
    }
}

QString zieheDok(Wuerfel& w, QChar dokCode)
{
    for (int versuch = 0; versuch < 10000; ++versuch) {
        // The number is drawn before the letter, each in a statement of its
        // own: the operands of a + are evaluated in no set order, and the
        // records must be the same whichever compiler builds the test.
        const int zahl = 1 + w.bis(99);
        const QChar buchstabe(u'A' + w.bis(26));
        const QString d = buchstabe + QString::number(zahl).rightJustified(2, u'0');
        if (contlogDOKok(d, dokCode))
            return d;
    }
    ADD_FAILURE() << "no DOK of a letter and two digits for this code";
    return QStringLiteral("A01");
}

QString zieheLoc(Wuerfel& w)
{
    static const char* const felder[] = {"JO50", "JN58", "JO31", "IO91", "KN05", "JO62", "JN39", "IN78"};
    static const char* const unter[] = {"AB", "TD", "NF", "WM", "QR", "KX"};
    QString l = w.aus(felder);
    if (w.mal(60))
        l += w.aus(unter);
    if (l.size() == 6 && w.mal(40))
        l += QString::number(10 + w.bis(90));
    return l;
}

// One value of the kind, upper case; mehr: of several parts where the kind
// has them; rapport: a number may have a report's shape.
QString ziehe(Vorrat v, Wuerfel& w, QChar dokCode, bool mehr, bool rapport)
{
    static const char* const namen[] = {"HANS", "OTTO", "ANNA", "JO", "ED", "HANS-PETER", "MARIE-LUISE", "UTE"};
    static const char* const namenMehr[] = {"HANS PETER", "ANNA LENA", "KARL HEINZ"};
    static const char* const staaten[] = {"NY", "CA", "TX", "GA", "VA", "OH", "FL", "WA"};
    static const char* const kantone[] = {"ZH", "BE", "GR", "TI", "VD", "SG"};
    static const char* const ldks[] = {"HAM", "BOR", "K", "LDS", "SHA", "NF"};
    static const char* const areas[] = {"A12", "NSW", "QC", "K5", "ON"};
    static const char* const prefixe[] = {"DL", "OE", "9A", "HB9"};
    static const char* const codes[] = {"X7K", "QK", "Z9Z", "B3RT", "7XK", "KW", "1234"};
    static const char* const hqs[] = {"28", "05", "75", "DARC", "RSGB", "R1"};
    static const char* const mitglieder[] = {"1423", "2001", "77", "X12", "305"};
    static const char* const qths[] = {"BONN", "KOELN", "HAMBURG", "AACHEN"};
    static const char* const qthsMehr[] = {"BAD TOELZ", "SANKT AUGUSTIN", "FRANKFURT AM MAIN"};
    static const char* const iotas[] = {"EU-001", "OC-123", "AF-004", "EU-129"};
    static const char* const rigs[] = {"IC-7300", "FT-991A", "TS-590", "K-3", "IC7300", "IC705", "FTDX10"};
    static const char* const rigsMehr[] = {"FT 991", "IC 7300", "TS 590S", "FT DX 10"};
    static const char* const namenAlter[] = {"ANNA/67", "OTTO/53", "HANS/70", "UTE/55"};
    static const char* const alter[] = {"70", "08", "66", "6", "81"};
    static const char* const zahl2[] = {"07", "10", "20", "40", "60", "77", "88", "99", "5", "66"};
    static const char* const zahl4[] = {"537", "1234", "3456", "12", "88"};
    static const char* const texte[] = {"ABC", "QRP", "TEST", "X-RAY"};
    static const char* const texteMehr[] = {"BAD TOELZ", "NEW ZEALAND", "A OTTO/53"};
    const bool r = rapport && w.mal(30);
    switch (v) {
    case Vorrat::Keiner: return {};
    case Vorrat::Serial: return zieheSerial(w, rapport);
    case Vorrat::SerialOderDok: return w.mal(50) ? zieheDok(w, dokCode) : zieheSerial(w, rapport);
    case Vorrat::SerialOderStaat: return w.mal(30) ? w.aus(staaten) : zieheSerial(w, rapport);
    case Vorrat::Zahl2: return r ? rapportZahl(w).left(2) : w.aus(zahl2);
    case Vorrat::Zone: return QString::number(1 + w.bis(40)).rightJustified(w.mal(30) ? 2 : 1, u'0');
    case Vorrat::Zahl4: return r ? rapportZahl(w) : w.aus(zahl4);
    case Vorrat::ZahlOderStaat: return w.mal(30) ? w.aus(staaten) : r ? rapportZahl(w).left(2) : w.aus(zahl4);
    case Vorrat::Code: return r ? rapportZahl(w) : w.aus(codes);
    case Vorrat::ItuHq: return r ? rapportZahl(w).left(2) : w.aus(hqs);
    case Vorrat::Mitglied: return r ? rapportZahl(w) : w.aus(mitglieder);
    case Vorrat::Dok: return zieheDok(w, dokCode);
    case Vorrat::Kanton: return w.aus(kantone);
    case Vorrat::Loc: return zieheLoc(w);
    case Vorrat::Name: return mehr ? w.aus(namenMehr) : w.aus(namen);
    case Vorrat::Staat: return w.aus(staaten);
    case Vorrat::Ldk: return w.aus(ldks);
    case Vorrat::Area: return w.aus(areas);
    case Vorrat::Prefix: return w.aus(prefixe);
    case Vorrat::Qth: return mehr ? w.aus(qthsMehr) : w.aus(qths);
    case Vorrat::Klasse: return QString(QChar(u'A' + w.bis(3)));
    case Vorrat::Iota: return w.aus(iotas);
    case Vorrat::YlOm: return w.mal(50) ? QStringLiteral("YL") : QStringLiteral("OM");
    case Vorrat::Rig: return mehr ? w.aus(rigsMehr) : w.aus(rigs);
    case Vorrat::NameAlter: return mehr ? w.aus(namenAlter) : w.aus(namen);
    case Vorrat::Alter: return r ? rapportZahl(w).left(2) : w.aus(alter);
    case Vorrat::Jahr: return QString::number(1950 + w.bis(75));
    case Vorrat::Nummer: return r ? rapportZahl(w) : QString::number(1000 + w.bis(9000));
    case Vorrat::Kennwort: return QStringLiteral("IPA");
    case Vorrat::Text: return mehr ? w.aus(texteMehr) : w.aus(texte);
    }
    return {};
}

// --- Records ---------------------------------------------------------------

// One part of an exchange text as the generator writes it.
struct Teil {
    enum Art {
        Wert,       // a value of the QSO in the text
        Echo,       // a tag's value written again at its field's place
        Abweichend, // a value of the tag-filled field's kind that differs from the tag, at its place
        Fremd,      // a part no field of the layout takes
        Lang,       // a part longer than 32 characters
        Fueller     // a part that fills the text beyond eight parts
    };
    QString text; // upper case; a value of several parts keeps its own separators ("ANNA/67", "B 01")
    int feld = -1;
    Art art = Wert;
    bool steht = false; // a differing value the station sent, which stands over the tag: stored, the tag named
    bool genannt() const { return art == Abweichend || art == Fremd || art == Lang || art == Fueller; }
};

// One record drawn for a layout, and what the split must give.
struct Fall {
    QString adif;
    QStringList liste; // the dialog's list of log fields (empty: no dialog)
    std::array<QString, 3> felder;
    QStringList hinweise;
    // Lines of the notice that may close with the value the tag's field
    // holds (" (gewertet: B01)").
    QStringList auchGewertet;
    QStringList formen; // what the record shows, for the counts of the forms drawn
};

const QString kKeinemFeld = QStringLiteral(" keinem Feld zugeordnet");

QString textHinweis(const QString& tag, const QString& ganz, const QStringList& teile)
{
    return tag + QStringLiteral(" \u201E") + ganz.trimmed().toUpper() + QStringLiteral("\u201C: ")
           + teile.join(QStringLiteral(", ")) + kKeinemFeld;
}

std::string zeilen(const QStringList& l)
{
    return l.isEmpty() ? std::string("(none)") : l.join(QStringLiteral(" // ")).toStdString();
}

enum class Quelle { Keine, Text, EigenerTag, ArtTag };

// The texts of a side: the exchange text (SRX_STRING, STX_STRING; or SRX,
// STX itself, where it is the exchange text) and the part behind the report.
enum class Modus { Keiner, Text, Rapport, BeideGleich, BeideGeteilt, BeideRapportZuerst, SerieAlsText };

// Builds one record for a layout in steps: the QSO's values, where each is
// written, the tags besides, the texts' parts in the layout's order, the
// texts, and last the file and what the split must give.
class Satzbau {
public:
    Satzbau(const Layout& l, const std::array<Feld, 3>& f, const Ziele& z, Wuerfel& w)
        : l(l), f(f), z(z), w(w), empf(l.empfangen)
    {
    }
    std::optional<Fall> baue();

private:
    QString tagText() const { return empf ? QStringLiteral("SRX_STRING") : QStringLiteral("STX_STRING"); }
    QString tagRapport() const { return empf ? QStringLiteral("RST_RCVD") : QStringLiteral("RST_SENT"); }
    QString tagSerie() const { return empf ? QStringLiteral("SRX") : QStringLiteral("STX"); }
    bool getaggt(std::size_t i) const { return quelle[i] == Quelle::EigenerTag || quelle[i] == Quelle::ArtTag; }
    // A field no tag fills: the texts may give it a value.
    bool offen(std::size_t i) const { return f[i].da() && !getaggt(i); }
    bool verschieden(const QString& t) const;
    bool werteVerschieden() const;
    bool zieheWerte();
    void waehleQuellen();
    void artTag(std::size_t i);
    // How a tag's value is refused: it fails the field's check, or the
    // contest's list refuses a value the check takes.
    enum class Ablehnung { Form, Regel };
    void falscherTag(int i, const QString& tag, const QStringList& werte, const char* form,
                     Ablehnung wie = Ablehnung::Form);
    void falscheTags();
    void baueTeile();
    void abweichend(std::size_t i);
    void echosAmPlatz();
    void fremderTeil();
    bool nurEinFeld(const Teil& t) const;
    void waehleTexte();
    void rapportVorn();
    void anhang();
    bool leereFelderBleibenLeer() const;
    QString schreibeTeile(const std::vector<Teil>& t);
    int einzigesFeld(const QString& wort) const;
    bool ersterTeilKeinRapport();
    void alterAlsSerie();
    bool abgelehnterDok(std::size_t i);
    bool regelLehntAb(std::size_t i, const QString& v) const;
    void fremdeTags();
    Fall schreibe();

    const Layout& l;
    const std::array<Feld, 3>& f;
    const Ziele& z;
    Wuerfel& w;
    const bool empf;

    std::array<QString, 3> wert;
    std::array<Quelle, 3> quelle{};
    std::array<QString, 3> tagName, tagWert, echoText;
    std::array<QString, 3> gesendet; // a value the station sent beside a tag, which stands over it
    std::array<bool, 3> echo{}, zugeordnet{}, tagGenannt{};
    int alterSerie = -1; // the serial field that holds the age of the name/age field
    std::vector<std::pair<QString, QString>> tags; // besides the fields' own and kind tags
    QStringList hinweise;
    QStringList auchGewertet; // lines of the notice that may name the field's value as well
    std::vector<Teil> teile;
    Modus modus = Modus::Keiner;
    std::vector<Teil> text, rapport; // the exchange text's parts, the parts behind the report
    QString rapportVornText;         // the report written in front of the exchange text
    bool gemischt = false;           // the parts in another order than the layout's
    QStringList formen;
};

// Differs from every value and tag of the record: no two say the same (the
// rules take a value written twice for one).
bool Satzbau::verschieden(const QString& t) const
{
    for (std::size_t i = 0; i < 3; ++i)
        for (const QString& x : woerter(wert[i]) + woerter(tagWert[i]))
            if (gleich(t, x))
                return false;
    for (const Teil& x : teile)
        for (const QString& y : woerter(x.text))
            if (gleich(t, y))
                return false;
    return std::none_of(tags.begin(), tags.end(), [&](const auto& p) { return gleich(t, p.second.toUpper()); });
}

// No part of one field's value says a part of another's.
bool Satzbau::werteVerschieden() const
{
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = i + 1; j < 3; ++j)
            for (const QString& a : woerter(wert[i]))
                for (const QString& b : woerter(wert[j]))
                    if (gleich(a, b))
                        return false;
    return true;
}

// The QSO's values. A received field of a shaped kind is always given a
// value (the IPA contest's state may be missing); a sent one may be
// missing, where the row keeps its preset. A free field (free text or a
// QTH) may be missing where it is the layout's only one ("HANS" on serial,
// an empty class and name/age: the class or the name), and no text then
// holds a value of several words ("ANNA LENA" on name and an empty YL/OM:
// the name ANNA LENA, or ANNA and LENA).
bool Satzbau::zieheWerte()
{
    const auto freie = std::count_if(f.begin(), f.end(), [](const Feld& x) { return x.da() && x.frei; });
    const auto felder = std::count_if(f.begin(), f.end(), [](const Feld& x) { return x.da(); });
    std::array<bool, 3> leer{};
    bool freiLeer = false;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!f[i].da())
            continue;
        if (f[i].frei)
            leer[i] = freie == 1 && felder > 1 && w.mal(20);
        else
            leer[i] = (f[i].optional && w.mal(25)) || (!empf && w.mal(15));
        freiLeer = freiLeer || (leer[i] && f[i].frei);
    }
    for (int versuch = 0;; ++versuch) {
        for (std::size_t i = 0; i < 3; ++i)
            wert[i] = f[i].da() && !leer[i]
                          ? ziehe(f[i].vorrat, w, l.dokCode, f[i].mehrteilig && !freiLeer && w.mal(45), true)
                          : QString();
        if (werteVerschieden())
            break;
        if (versuch == 50)
            return false;
    }
    alterAlsSerie();
    for (std::size_t i = 0; i < 3; ++i) {
        if (wert[i].isEmpty()) {
            if (f[i].da())
                formen << (f[i].frei ? QStringLiteral("a free field left empty")
                                     : QStringLiteral("a field left empty"));
            continue;
        }
        // The values used pass their field's check: each part of a text
        // field's value, the whole value of another.
        const QStringList teileDesWerts = f[i].text ? woerter(wert[i]) : QStringList{wert[i]};
        for (const QString& x : teileDesWerts)
            EXPECT_TRUE(bestehtPruefung(f[i], x)) << "drawn value " << wert[i].toStdString() << " of field " << i + 2;
        if (woerter(wert[i]).size() > 1) {
            formen << (f[i].hinterText ? QStringLiteral("a value of several parts behind a free field's value")
                                       : QStringLiteral("a value of several parts beside other fields"));
            const bool nameDavor = i > 0 && f[i - 1].art == eRSTName;
            const bool nameDahinter = i < 2 && f[i + 1].art == eRSTName;
            if (f[i].vorrat == Vorrat::Qth && (nameDavor || nameDahinter))
                formen << (nameDahinter ? QStringLiteral("a QTH of several words in front of a name")
                                        : QStringLiteral("a QTH of several words behind a name"));
            if (f[i].art == eRSTName && i < 2 && mehrteilRang(f[i + 1]) == 1)
                formen << QStringLiteral("a name of several words in front of free text");
            if (f[i].vorrat == Vorrat::Rig && i > 0 && f[i - 1].vorrat == Vorrat::Mitglied
                && rapportForm(wert[i - 1]))
                formen << QStringLiteral("a member number of a report's shape beside a rig of several words");
        }
        if (istZahl(wert[i]) && wert[i].size() > 1 && wert[i][0] == u'0')
            formen << QStringLiteral("a number with leading zeros");
        if (f[i].serieArt && istZahl(wert[i]) && wert[i].size() == 4)
            formen << QStringLiteral("a four-digit serial");
        if (rapportForm(wert[i]))
            formen << QStringLiteral("a value of a report's shape");
    }
    return true;
}

// The serial the same number as the age in a name/age field ("A/ANNA/67"
// beside SRX 67), given in SRX (STX) alone: said again in the text, a
// value counts only at its tag's field's place, and the age stays.
void Satzbau::alterAlsSerie()
{
    if (z.srx < 0 || z.srxNurCaption || wert[std::size_t(z.srx)].isEmpty() || !w.mal(40))
        return;
    for (std::size_t i = 0; i < 3; ++i) {
        const QStringList t = woerter(wert[i]);
        if (f[i].vorrat == Vorrat::NameAlter && t.size() == 2 && istZahl(t[1])) {
            alterSerie = z.srx;
            wert[std::size_t(z.srx)] = t[1];
            return;
        }
    }
}

// A tag of its kind for field i, where the value is of that kind.
void Satzbau::artTag(std::size_t i)
{
    const int ii = int(i);
    QString tag;
    if (ii == z.grid && locPruefung(wert[i]))
        tag = QStringLiteral("GRIDSQUARE");
    else if (ii == z.dok && bestehtPruefung(f[i], wert[i]) && dokPruefung(wert[i]))
        tag = QStringLiteral("DARC_DOK");
    else if (ii == z.srx && istZahl(wert[i]))
        tag = tagSerie();
    if (tag.isEmpty() || !w.mal(40))
        return;
    quelle[i] = Quelle::ArtTag;
    tagName[i] = tag;
    tagWert[i] = wert[i];
    if (tag == tagSerie()) {
        // A serial tag is a number as loggers write one.
        tagWert[i] = QString::number(wert[i].toLongLong());
        if (z.srxNurCaption) {
            // It fills a field that takes it by its caption only where the
            // texts leave that field empty: never written again there.
            formen << QStringLiteral("SRX in a field that takes it by its caption");
            return;
        }
    }
    formen << QStringLiteral("kind tag ") + tag;
    if (f[i].zuordnung == tag && w.mal(35)) {
        zugeordnet[i] = true;
        formen << QStringLiteral("kind tag dragged onto its field");
    }
}

// Where each value stands: in the texts, in the field's own tag (which the
// dialog may assign), or in the tag of its kind (then often written again
// in the texts). The serial that says the age again is in SRX (STX); a DOK
// the contest's rules refuse may be in DARC_DOK alone.
void Satzbau::waehleQuellen()
{
    for (std::size_t i = 0; i < 3; ++i) {
        if (wert[i].isEmpty())
            continue;
        quelle[i] = Quelle::Text;
        const bool nachschlagen = f[i].zuordnung == QLatin1String("STATE") || f[i].zuordnung == QLatin1String("AGE")
                                  || f[i].zuordnung == QLatin1String("CLASS")
                                  || f[i].zuordnung == QLatin1String("ITUZ")
                                  || f[i].zuordnung == QLatin1String("CQZ");
        if (int(i) == alterSerie) {
            quelle[i] = Quelle::ArtTag;
            tagName[i] = tagSerie();
            tagWert[i] = wert[i];
            formen << QStringLiteral("a tag's value again in another field's value");
        } else if (int(i) == z.dok && f[i].germanDok && w.mal(8) && abgelehnterDok(i)) {
            formen << QStringLiteral("a DARC_DOK the DOK rules refuse, alone");
        } else if (!f[i].eigenerTag.isEmpty() && w.mal(30)) {
            quelle[i] = Quelle::EigenerTag;
            tagName[i] = f[i].eigenerTag;
            tagWert[i] = wert[i];
            formen << QStringLiteral("own tag");
            if (!f[i].zuordnung.isEmpty() && w.mal(35)) {
                zugeordnet[i] = true;
                formen << QStringLiteral("own tag assigned in the dialog: ") + tagName[i];
            }
        } else if (nachschlagen && w.mal(30)) {
            quelle[i] = Quelle::EigenerTag;
            tagName[i] = f[i].zuordnung;
            tagWert[i] = wert[i];
            zugeordnet[i] = true;
            formen << QStringLiteral("own tag assigned in the dialog");
            if (tagName[i] == QLatin1String("STATE"))
                formen << QStringLiteral("own tag assigned in the dialog: STATE");
        } else {
            artTag(i);
        }
        if (!getaggt(i) || (tagName[i] == tagSerie() && z.srxNurCaption))
            continue;
        echo[i] = w.mal(40);
        echoText[i] = tagWert[i];
        if (echo[i] && tagName[i] == QLatin1String("GRIDSQUARE") && wert[i].size() > 4 && w.mal(50)) {
            // One of them gives the square only, and the field keeps the
            // fuller.
            const bool tagVoll = w.mal(50);
            (tagVoll ? echoText[i] : tagWert[i]) = wert[i].left(4);
            formen << (tagVoll ? QStringLiteral("GRIDSQUARE fuller than the text's locator")
                               : QStringLiteral("GRIDSQUARE beside the fuller locator in the text"));
        }
    }
}

// DOKs of a DOK's shape, some of which a contest's DOK rules refuse (its
// check decides).
QStringList abgelehnteDoks() { return {"AB", "XY", "M36", "Q99", "ZZ"}; }

// The QSO's DOK one the contest's DOK rules refuse (as an operator may
// have typed it), in DARC_DOK and the texts giving no DOK: it stays as
// received, and the notice says nothing of it.
bool Satzbau::abgelehnterDok(std::size_t i)
{
    for (const QString& v : abgelehnteDoks()) {
        if (!regelLehntAb(i, v))
            continue;
        bool frei = true;
        for (std::size_t g = 0; g < 3; ++g)
            for (const QString& y : woerter(wert[g]))
                frei = frei && (g == i || !gleich(v, y));
        if (!frei)
            continue;
        wert[i] = v;
        quelle[i] = Quelle::ArtTag;
        tagName[i] = QStringLiteral("DARC_DOK");
        tagWert[i] = v;
        return true;
    }
    return false;
}

// A value the field's kind takes but the contest's list refuses: a DOK
// (or canton) its DOK rules refuse, a US state not on the state list.
bool Satzbau::regelLehntAb(std::size_t i, const QString& v) const
{
    if (f[i].vorrat == Vorrat::Staat)
        return !contlogUSStaaten().contains(v);
    return (f[i].art == eRSTDOK || f[i].auchDok) && dokPruefung(v) && !contlogDOKok(v, l.dokCode);
}

// A tag of a field's kind (or the field's own) beside the field's value in
// the text, whose value fails the field's check or (wie Regel) passes it
// but the contest's list refuses it: named, the text fills the field. A
// tag the field reads only where the dialog assigned it is assigned.
void Satzbau::falscherTag(int i, const QString& tag, const QStringList& werte, const char* form, Ablehnung wie)
{
    if (i < 0 || quelle[std::size_t(i)] != Quelle::Text || tagGenannt[std::size_t(i)] || !w.mal(15))
        return;
    const std::size_t ii = std::size_t(i);
    std::vector<QString> moeglich;
    for (const QString& v : werte) {
        const bool abgelehnt
            = wie == Ablehnung::Form ? !bestehtPruefung(f[ii], v) : bestehtPruefung(f[ii], v) && regelLehntAb(ii, v);
        if (abgelehnt && verschieden(v))
            moeglich.push_back(v);
    }
    if (moeglich.empty())
        return;
    const QString v = moeglich[std::size_t(w.bis(int(moeglich.size())))];
    tags.push_back({tag, w.mal(25) ? v.toLower() : v});
    // Beside the value the field holds, a refused tag may be named with it.
    (wie == Ablehnung::Regel ? auchGewertet : hinweise) << tag + QLatin1Char(' ') + v + kKeinemFeld;
    formen << QString::fromLatin1(form);
    tagGenannt[ii] = true;
    const bool nurZugeordnet = f[ii].zuordnung == tag && f[ii].eigenerTag != tag && tag != QLatin1String("DARC_DOK")
                               && tag != QLatin1String("GRIDSQUARE");
    if (nurZugeordnet || (f[ii].zuordnung == tag && w.mal(40))) {
        zugeordnet[ii] = true;
        if (!nurZugeordnet && wie == Ablehnung::Form)
            formen << QStringLiteral("a wrong-shaped tag dragged onto its field");
    }
}

void Satzbau::falscheTags()
{
    falscherTag(z.grid, QStringLiteral("GRIDSQUARE"), {"RS12", "JN5X"}, "wrong-shaped GRIDSQUARE");
    falscherTag(z.dok, QStringLiteral("DARC_DOK"), {"599", "5NN", "579"}, "wrong-shaped DARC_DOK");
    if (!z.srxNurCaption)
        falscherTag(z.srx, tagSerie(), {"5NN", "ABC"}, empf ? "wrong-shaped SRX" : "wrong-shaped STX");
    for (int i = 0; i < 3; ++i)
        if (f[std::size_t(i)].eigenerTag == QLatin1String("NAME"))
            falscherTag(i, QStringLiteral("NAME"), {"599", "5NN"}, "wrong-shaped NAME");
    // Tags the field's kind takes but the contest's lists refuse, and a
    // zone longer than the field's.
    falscherTag(z.dok, QStringLiteral("DARC_DOK"), abgelehnteDoks(),
                "a DARC_DOK the DOK rules refuse beside the text's value", Ablehnung::Regel);
    for (int i = 0; i < 3; ++i) {
        const Feld& x = f[std::size_t(i)];
        if (x.zuordnung == QLatin1String("STATE"))
            falscherTag(i, x.zuordnung, {"XX", "QQ", "ZZ", "XY"},
                        x.vorrat == Vorrat::Kanton ? "a canton not on the canton list beside the text's canton"
                                                   : "a STATE not on the state list beside the text's state",
                        Ablehnung::Regel);
        if (x.zuordnung == QLatin1String("CQZ") && !tagGenannt[std::size_t(i)]) {
            // Without a zone in the text the field stays empty, and the
            // zone no kind takes is named.
            const bool allein = w.mal(35);
            falscherTag(i, x.zuordnung, {"12345", "10001"},
                        allein ? "a five-digit zone alone" : "a five-digit zone beside the text's zone");
            if (allein && tagGenannt[std::size_t(i)]) {
                wert[std::size_t(i)].clear();
                quelle[std::size_t(i)] = Quelle::Keine;
            }
        }
    }
}

// A value of the tag-filled field's kind that differs from the tag, at the
// field's place: named, never joined into the run of a text field's value
// in front ("HANS BONN" beside QTH MUENCHEN on name and QTH: HANS, BONN
// named) nor moved on to the next field. Not one an open field in front
// that has no value would take (that field's value, or named at the tag's
// place), nor where a free field is left empty ("288 MA" beside STATE FL
// with the keyword empty: the keyword MA, or MA named at the state's
// place).
// (Not beside a tag the contest's rules refuse: a value they take at its
// place is the field's, the tag named; that is a form of its own.)
// In a locator field, or a DOK's but for a canton's, what the station sent
// stands: the value is the field's and the tag is named.
void Satzbau::abweichend(std::size_t i)
{
    if (!w.mal(20) || (tagName[i] == tagSerie() && z.srxNurCaption) || regelLehntAb(i, tagWert[i]))
        return;
    for (std::size_t g = 0; g < 3; ++g)
        if (f[g].frei && offen(g) && wert[g].isEmpty())
            return;
    auto vorn = [&](const QString& d) {
        for (std::size_t g = 0; g < i; ++g)
            if (offen(g) && wert[g].isEmpty() && bestehtPruefung(f[g], d))
                return true;
        return false;
    };
    for (int versuch = 0; versuch < 20; ++versuch) {
        const QString d = ziehe(f[i].vorrat, w, l.dokCode, false, false);
        if (woerter(d).size() == 1 && !rapportForm(d) && bestehtPruefung(f[i], d) && !vorn(d) && verschieden(d)) {
            if (!teile.empty() && teile.back().feld >= 0 && f[std::size_t(teile.back().feld)].text)
                formen << QStringLiteral("a tag beside a differing text value behind a text field's value");
            const bool dok = (f[i].art == eRSTDOK || f[i].auchDok) && l.dokCode != u'z' && l.dokCode != QChar(16);
            // (Drawn as a differing value is, so that the texts' forms are drawn as for one.)
            const bool steht = (dok || f[i].vorrat == Vorrat::Loc) && !regelLehntAb(i, d);
            teile.push_back({d, int(i), Teil::Abweichend, steht});
            if (steht) {
                gesendet[i] = d;
                auchGewertet << tagName[i] + QLatin1Char(' ') + tagWert[i] + kKeinemFeld;
                formen << QStringLiteral("a tag beside the value the station sent");
                return;
            }
            formen << QStringLiteral("a tag beside a differing text value");
            return;
        }
    }
}

// The parts in the layout's order: each value the texts give, each tag's
// value written again, or a differing value at a tag-filled field's place.
void Satzbau::baueTeile()
{
    for (std::size_t i = 0; i < 3; ++i) {
        if (wert[i].isEmpty())
            continue;
        if (quelle[i] == Quelle::Text) {
            QString t = wert[i];
            // A DOK written with a blank ("B 01"): one value, stored as B01.
            if (f[i].germanDok && t.size() == 3 && istBuchstabe(t[0]) && istZahl(t.mid(1)) && w.mal(15)) {
                t = t.left(1) + QLatin1Char(' ') + t.mid(1);
                formen << QStringLiteral("DOK with a blank");
            }
            teile.push_back({t, int(i)});
        } else if (echo[i]) {
            teile.push_back({echoText[i], int(i), Teil::Echo});
            formen << QStringLiteral("a tag's value again in the text");
        } else {
            abweichend(i);
        }
    }
    echosAmPlatz();
}

// A tag-filled field may be passed over only where the next part fails its
// check: where it would not, the generator writes the tag's value again at
// the field's place (a logger that writes a value in both does so). From
// the last field back, so that an echo written is itself the next part of
// the fields before it.
void Satzbau::echosAmPlatz()
{
    for (int i = 2; i >= 0; --i) {
        const std::size_t ii = std::size_t(i);
        if (!getaggt(ii) || echo[ii] || (tagName[ii] == tagSerie() && z.srxNurCaption))
            continue;
        if (std::any_of(teile.begin(), teile.end(), [&](const Teil& t) { return t.feld == i; }))
            continue; // a differing value stands there
        const auto naechster
            = std::find_if(teile.begin(), teile.end(), [&](const Teil& t) { return t.feld > i; });
        if (naechster == teile.end() || !bestehtPruefung(f[ii], woerter(naechster->text).value(0)))
            continue;
        echo[ii] = true;
        echoText[ii] = tagWert[ii];
        teile.insert(naechster, Teil{echoText[ii], i, Teil::Echo});
        formen << QStringLiteral("a tag's value again where the next value would stand at its place");
    }
}

// A part no field takes at the end of the text: only where no open field is
// free (free text takes anything, and would take it as more of its value).
void Satzbau::fremderTeil()
{
    if (teile.empty() || !w.mal(15))
        return;
    for (std::size_t i = 0; i < 3; ++i)
        if (offen(i) && f[i].frei)
            return;
    static const char* const fremde[] = {"Q-7", "1234", "X9-X", "KW-12"};
    for (int versuch = 0; versuch < 8; ++versuch) {
        const QString x = w.aus(fremde);
        bool passt = false;
        for (std::size_t i = 0; i < 3; ++i)
            passt = passt || (offen(i) && bestehtPruefung(f[i], x));
        if (!passt && verschieden(x)) {
            teile.push_back({x, -1, Teil::Fremd});
            formen << QStringLiteral("a part no field takes");
            return;
        }
    }
}

// The field a part fits exactly, as the rules count it where they let the
// parts stand in another order (a free field counts as fitting only a part
// no other field takes); -1: none or several.
int Satzbau::einzigesFeld(const QString& wort) const
{
    bool geformtNimmt = false;
    for (std::size_t g = 0; g < 3; ++g)
        geformtNimmt = geformtNimmt || (f[g].da() && !f[g].frei && bestehtPruefung(f[g], wort));
    int r = -1;
    for (std::size_t g = 0; g < 3; ++g) {
        if (!f[g].da() || !(f[g].frei ? !geformtNimmt : bestehtPruefung(f[g], wort)))
            continue;
        if (r >= 0)
            return -1;
        r = int(g);
    }
    return r;
}

// A part of one word fits exactly its own field: the rules then read the
// parts in any order.
bool Satzbau::nurEinFeld(const Teil& t) const
{
    return t.art == Teil::Wert && woerter(t.text).size() == 1 && einzigesFeld(t.text) == t.feld;
}

// How the parts are written: in the exchange text, behind the report, in
// both (the same values, or the values split between them), or in SRX (STX)
// itself where the layout takes no serial. Where both texts split the
// values, the exchange text holds the first ones (the rules read it first
// on a tie); the report's text holds them first only where each part fits
// exactly one field. In another order than the layout's only where each
// part fits exactly one field. Differing values stand in one text only: in
// a sequence of two texts their place would depend on the texts' order.
void Satzbau::waehleTexte()
{
    if (teile.empty())
        return;
    bool mitTags = false, alleDa = true;
    for (std::size_t i = 0; i < 3; ++i) {
        mitTags = mitTags || getaggt(i);
        alleDa = alleDa && (!f[i].da() || !wert[i].isEmpty());
    }
    const bool genannt = std::any_of(teile.begin(), teile.end(), [](const Teil& t) { return t.genannt(); });
    const bool abweichend
        = std::any_of(teile.begin(), teile.end(), [](const Teil& t) { return t.art == Teil::Abweichend; });
    const bool bestimmt = !mitTags && alleDa && std::all_of(teile.begin(), teile.end(), [&](const Teil& t) {
        return nurEinFeld(t);
    });
    std::vector<Modus> moeglich{Modus::Text, Modus::Text, Modus::Rapport, Modus::Rapport};
    const std::size_t werte = std::size_t(std::count_if(teile.begin(), teile.end(), [](const Teil& t) {
        return !t.genannt();
    }));
    // A value said again in another field's value stands in one text:
    // written in both, it would be the same value in both.
    if (!abweichend && alterSerie < 0) {
        moeglich.push_back(Modus::BeideGleich);
        if (werte >= 2)
            moeglich.push_back(Modus::BeideGeteilt);
    }
    if (bestimmt && !genannt && werte >= 2 && alterSerie < 0)
        moeglich.push_back(Modus::BeideRapportZuerst);
    if (!z.nimmtSerie && !genannt)
        moeglich.push_back(Modus::SerieAlsText);
    modus = moeglich[std::size_t(w.bis(int(moeglich.size())))];

    if ((modus == Modus::Text || modus == Modus::Rapport) && bestimmt && !genannt && w.mal(40)) {
        for (std::size_t k = teile.size(); k > 1; --k)
            std::swap(teile[k - 1], teile[std::size_t(w.bis(int(k)))]);
        gemischt = true;
        formen << QStringLiteral("parts told apart by their shapes");
    }
    const std::size_t schnitt = werte >= 2 ? 1 + std::size_t(w.bis(int(werte) - 1)) : 0;
    switch (modus) {
    case Modus::Keiner: break;
    case Modus::Text:
    case Modus::SerieAlsText: text = teile; break;
    case Modus::Rapport: rapport = teile; break;
    case Modus::BeideGleich:
        text = teile;
        for (const Teil& t : teile)
            if (!t.genannt())
                rapport.push_back(t);
        // The parts no field takes stand in one of them.
        if (w.mal(50))
            std::swap(text, rapport);
        break;
    case Modus::BeideGeteilt:
        text.assign(teile.begin(), teile.begin() + std::ptrdiff_t(schnitt));
        rapport.assign(teile.begin() + std::ptrdiff_t(schnitt), teile.end());
        break;
    case Modus::BeideRapportZuerst:
        rapport.assign(teile.begin(), teile.begin() + std::ptrdiff_t(schnitt));
        text.assign(teile.begin() + std::ptrdiff_t(schnitt), teile.end());
        break;
    }
    static const char* const namen[] = {"",
                                        "the exchange text",
                                        "behind the report",
                                        "both texts, the same values",
                                        "both texts, the values split",
                                        "both texts, the values split, the report's text first",
                                        "the serial tag as the exchange text"};
    formen << QString::fromLatin1(namen[int(modus)]);
}

// The report in front of the exchange text. A part of a report's shape
// there is the report unless a field of a shaped kind takes it and fits it
// better than the rest of the text fills that field; a free, QTH or name
// field never makes it a value. So it is drawn where each open field of a
// shaped kind that takes it holds a number of the texts ("599 358" on
// serial and an empty free field: 358; "599 537 IC7300" on member number
// and rig), whatever stands at a tag-filled field's place behind it
// ("599 HANS OM" beside NAME JOHANNES: HANS named). Left out where such a
// field holds no number: "599 X12 IC7300" may be report, X12, IC7300, or
// 599 (a code fits a number first) and the rig "X12 IC7300"; where it is
// empty, a written case takes it ("599 B01": the serial 599). Never one
// that says a value of the record, nor in front of a text the rules read
// after the report's, nor of parts in another order than the layout's.
void Satzbau::rapportVorn()
{
    if (text.empty() || modus == Modus::BeideRapportZuerst || modus == Modus::SerieAlsText || gemischt
        || !w.mal(35))
        return;
    static const char* const rapporte[] = {"599", "59", "5NN", "5N9", "579", "57"};
    for (int versuch = 0; versuch < 8; ++versuch) {
        const QString r = w.aus(rapporte);
        bool gleichGut = true;
        for (std::size_t i = 0; i < 3; ++i)
            if (offen(i) && !f[i].text && bestehtPruefung(f[i], r))
                gleichGut = gleichGut && istZahl(wert[i]);
        // Not in front of an empty free field its caption names a number
        // ("59/KN05TD" on RTC-NR and locator): 59 may be the report and the
        // field empty as well as the field's number.
        for (std::size_t i = 0; i < 3; ++i)
            if (offen(i) && f[i].frei && wert[i].isEmpty() && istZahl(r)
                && f[i].caption.split(QRegularExpression(QStringLiteral("[-./, ]"))).contains(QStringLiteral("NR")))
                gleichGut = false;
        if (gleichGut && verschieden(r)) {
            rapportVornText = r;
            formen << QStringLiteral("report in front of the exchange text");
            for (std::size_t i = 0; i < 3; ++i)
                if (offen(i) && f[i].frei && wert[i].isEmpty())
                    formen << QStringLiteral("report in front, a free field left empty");
            if (std::any_of(teile.begin(), teile.end(), [](const Teil& t) { return t.art == Teil::Abweichend; }))
                formen << QStringLiteral("report in front of a differing value at a tag-filled field's place");
            return;
        }
    }
}

// A part longer than 32 characters, or parts beyond eight, at the end of
// the text the rules read last: named and never read. The parts beyond
// eight only where no open field is free (the ones within eight would be
// more of its value).
void Satzbau::anhang()
{
    if (teile.empty() || modus == Modus::BeideRapportZuerst || modus == Modus::SerieAlsText)
        return;
    const bool imRapport = modus == Modus::Rapport || modus == Modus::BeideGeteilt
                           || (modus == Modus::BeideGleich && rapport.size() > text.size());
    std::vector<Teil>& ziel = imRapport ? rapport : text;
    if (w.mal(5)) {
        ziel.push_back({QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), -1, Teil::Lang});
        formen << QStringLiteral("a part longer than 32");
        return;
    }
    for (std::size_t i = 0; i < 3; ++i)
        if (offen(i) && f[i].frei)
            return;
    if (!w.mal(5))
        return;
    qsizetype n = &ziel == &text && !rapportVornText.isEmpty() ? 1 : 0;
    for (const Teil& t : ziel)
        n += woerter(t.text).size();
    const qsizetype bis = 9 + w.bis(2);
    for (int k = 1; n < bis; ++k, ++n)
        ziel.push_back({QStringLiteral("X-%1").arg(k), -1, Teil::Fueller});
    formen << QStringLiteral("parts beyond eight");
}

// A field left empty, or one SRX fills by its caption only, stays empty to
// the texts: no part of them passes its check (one would fill it). A free
// field takes anything: it stays empty where each part is a value of
// another field, and no tag's value is said again behind its place ("077
// GA" beside STATE GA with the keyword empty: the keyword GA, or the state
// said again).
bool Satzbau::leereFelderBleibenLeer() const
{
    for (std::size_t i = 0; i < 3; ++i) {
        const bool nurSrx = getaggt(i) && tagName[i] == tagSerie() && z.srxNurCaption;
        if (!f[i].da() || (!wert[i].isEmpty() && !nurSrx))
            continue;
        for (const std::vector<Teil>* v : {&text, &rapport})
            for (const Teil& t : *v) {
                if (f[i].frei) {
                    if (t.art != Teil::Wert && t.art != Teil::Lang && !(t.art == Teil::Echo && t.feld < int(i)))
                        return false;
                    continue;
                }
                for (const QString& x : woerter(t.text))
                    if (t.art != Teil::Lang && bestehtPruefung(f[i], x))
                        return false;
            }
    }
    return true;
}

// A value of a report's shape as the first part of the exchange text,
// with no report in front: the report, unless a field of a shaped kind
// takes it and fits it better than the rest of the text fills that field.
// Drawn where its own field is of a shaped kind and the part behind it
// (the value at that field's place were the first part the report) fails
// that field's check ("537 A" on serial and class), or is letters where a
// code fits a number first ("537 FT 991" on member number and rig: 537,
// "FT 991"; "511 IC7300"). Kept out where the part behind would fill the
// field as well ("599 015" on serial and class: report and serial 015, or
// serial 599 and class 015), and in a free field, which never makes it a
// value ("57" in an age field alone: the report, or the age 57). A tag's
// value written again there may be either: used up, or dropped as the
// report.
bool Satzbau::ersterTeilKeinRapport()
{
    if (text.empty() || !rapportVornText.isEmpty() || text.front().art != Teil::Wert
        || !rapportForm(woerter(text.front().text).value(0)))
        return true;
    const std::size_t g = std::size_t(text.front().feld);
    if (f[g].text)
        return false;
    QString dahinter;
    if (text.size() > 1)
        dahinter = woerter(text[1].text).value(0);
    else if (modus == Modus::BeideGeteilt && !rapport.empty())
        dahinter = woerter(rapport.front().text).value(0);
    if (!dahinter.isEmpty() && bestehtPruefung(f[g], dahinter)
        && !(f[g].art == eRSTCode6 && !istZahl(dahinter) && mitBuchstabe(dahinter)))
        return false;
    formen << QStringLiteral("a report-shaped first value in a field of a shaped kind");
    return true;
}

// Tags that fill no field: the look-ups loggers write for every QSO (a
// layout without a field of their kind or caption ignores them, and says
// nothing), the other side's exchange, and SRX (STX) beside an exchange text
// where the layout takes no serial.
void Satzbau::fremdeTags()
{
    auto eigenerTagDa = [&](const char* tag) {
        for (std::size_t i = 0; i < 3; ++i)
            if (empf && (f[i].eigenerTag == QLatin1String(tag) || (zugeordnet[i] && f[i].zuordnung == QLatin1String(tag))))
                return true;
        return false;
    };
    struct Nachschlag {
        const char* tag;
        const char* wert;
        bool feld;
    };
    const Nachschlag nachschlaege[] = {
        {"NAME", "Johannes", eigenerTagDa("NAME")},
        {"QTH", "Bad Toelz", eigenerTagDa("QTH")},
        {"CQZ", "14", eigenerTagDa("CQZ")},
        {"ITUZ", "28", eigenerTagDa("ITUZ")},
        {"AGE", "67", eigenerTagDa("AGE")},
        {"GRIDSQUARE", "JO31lk", z.grid >= 0},
        {"DARC_DOK", "K21", z.dok >= 0},
        {"COMMENT", "tnx 599 14 B01 JO31 Hans 73", false},
    };
    for (const Nachschlag& n : nachschlaege)
        if (!n.feld && w.mal(12)) {
            tags.push_back({QLatin1String(n.tag), QLatin1String(n.wert)});
            formen << QStringLiteral("a look-up tag of no field: ") + QLatin1String(n.tag);
        }
    if (w.mal(30)) {
        if (empf)
            tags.insert(tags.end(), {{QStringLiteral("STX"), QStringLiteral("12")},
                                     {QStringLiteral("STX_STRING"), QStringLiteral("599 012 U12")},
                                     {QStringLiteral("RST_SENT"), QStringLiteral("599")}});
        else
            tags.insert(tags.end(), {{QStringLiteral("SRX"), QStringLiteral("7")},
                                     {QStringLiteral("SRX_STRING"), QStringLiteral("579 007 B01 Hans")},
                                     {QStringLiteral("RST_RCVD"), QStringLiteral("579")}});
        formen << QStringLiteral("the other side's tags");
    }
    // SRX (STX) where SRX_STRING (STX_STRING) is empty would be the exchange text.
    if (!z.nimmtSerie && !text.empty() && modus != Modus::SerieAlsText && w.mal(25)) {
        tags.push_back({tagSerie(), QString::number(1 + w.bis(999))});
        formen << QStringLiteral("a serial tag beside the text where the layout takes no serial");
    }
}

// The parts, each behind a blank or a "/", as loggers write them: a
// logger that parts two values by "/" parts every two fields' values so
// (the program's own export writes field 2, "/" field 3, "/" field 4);
// blanks part the values of one field ("015 A/ANNA/67" is no logger's).
QString Satzbau::schreibeTeile(const std::vector<Teil>& t)
{
    std::vector<QChar> trenner(t.size(), u' ');
    for (std::size_t k = 1; k < t.size(); ++k)
        trenner[k] = w.mal(65) ? u' ' : u'/';
    const bool striche = std::count(trenner.begin(), trenner.end(), u'/') > 0;
    QString r;
    for (std::size_t k = 0; k < t.size(); ++k) {
        if (striche && k > 0 && t[k].feld != t[k - 1].feld)
            trenner[k] = u'/';
        r += (k ? QString(trenner[k]) : QString()) + t[k].text;
    }
    return r;
}

QStringList genannteTeile(const std::vector<Teil>& t)
{
    QStringList r;
    for (const Teil& x : t)
        if (x.genannt() && !x.steht)
            r << x.text;
    return r;
}

Fall Satzbau::schreibe()
{
    Fall fall;
    if (modus == Modus::BeideGleich) {
        // The same values: a locator one of them writes to its square only
        // is the fuller in the field.
        for (Teil& t : rapport)
            if (t.art == Teil::Wert && locPruefung(t.text) && t.text.size() > 4 && w.mal(40)) {
                t.text = t.text.left(4);
                formen << QStringLiteral("both texts, the locator once to the square");
            }
    }
    static const char* const rapporte[] = {"599", "59", "5NN", "57", "579"};
    const QString bericht = w.aus(rapporte);
    const bool kleinWerte = w.mal(20);
    std::vector<std::pair<QString, QString>> alle;
    QString textWert = rapportVornText.isEmpty() ? QString() : rapportVornText + QChar(w.mal(70) ? u' ' : u'/');
    textWert += schreibeTeile(text);
    if (!text.empty())
        alle.push_back({modus == Modus::SerieAlsText ? tagSerie() : tagText(), textWert});
    QString rapportWert = bericht;
    if (!rapport.empty()) {
        // Glued to a report of three characters, as an export without
        // "nur RS(T)" writes it; a report of two needs a blank or "/". A
        // "/" behind three characters ends an empty first field, as the
        // program's own export writes one: behind those only a blank.
        const bool geklebt = bericht.size() == 3 && w.mal(30);
        const bool blank = !geklebt && (w.mal(70) || bericht.size() == 3);
        rapportWert += geklebt ? QString() : blank ? QStringLiteral(" ") : QStringLiteral("/");
        rapportWert += schreibeTeile(rapport);
        if (geklebt)
            formen << QStringLiteral("report glued to the exchange");
    }
    if (!rapport.empty() || w.mal(90))
        alle.push_back({tagRapport(), rapportWert});
    for (std::size_t i = 0; i < 3; ++i)
        if (getaggt(i))
            alle.push_back({tagName[i], tagWert[i]});
    alle.insert(alle.end(), tags.begin(), tags.end());
    alle.push_back({QStringLiteral("CALL"), QStringLiteral("DL1XYZ")});
    for (std::size_t k = alle.size(); k > 1; --k)
        std::swap(alle[k - 1], alle[std::size_t(w.bis(int(k)))]);

    const bool kleinNamen = w.mal(20), typen = w.mal(25);
    for (const auto& [tag, v] : alle) {
        const QString wv = kleinWerte ? v.toLower() : v;
        fall.adif += QStringLiteral("<%1:%2%3>%4 ")
                         .arg(kleinNamen ? tag.toLower() : tag)
                         .arg(wv.size())
                         .arg(typen ? (istZahl(v) ? QStringLiteral(":N") : QStringLiteral(":S")) : QString())
                         .arg(wv);
    }
    if (kleinNamen)
        formen << (typen ? QStringLiteral("lower-case tag names with type indicators")
                         : QStringLiteral("lower-case tag names"));
    if (kleinWerte)
        formen << QStringLiteral("lower-case values");

    // What the split must give: each field its value (a DOK without its
    // blank, of two locators of a square the fuller), the notice the tags
    // named and, for each text, its parts named in the text's order.
    for (std::size_t i = 0; i < 3; ++i) {
        fall.felder[i] = !gesendet[i].isEmpty() ? gesendet[i] : getaggt(i) ? tagWert[i] : wert[i];
        if (getaggt(i) && echo[i] && echoText[i].size() > fall.felder[i].size())
            fall.felder[i] = echoText[i];
        // The own locator goes out as the exchange's square, as the row sends the set-up's.
        if (!empf && locPruefung(fall.felder[i]) && (f[i].art == eRSTLoc4 || f[i].art == eRSTLoc6))
            fall.felder[i].truncate(f[i].art == eRSTLoc4 ? 4 : 6);
    }
    fall.hinweise = hinweise;
    fall.auchGewertet = auchGewertet;
    const QString textTag = modus == Modus::SerieAlsText ? tagSerie() : tagText();
    if (const QStringList g = genannteTeile(text); !g.isEmpty())
        fall.hinweise << textHinweis(textTag, textWert, g);
    if (const QStringList g = genannteTeile(rapport); !g.isEmpty())
        fall.hinweise << textHinweis(tagRapport(), rapportWert, g);

    bool zuordnung = false;
    for (std::size_t i = 0; i < 3; ++i)
        zuordnung = zuordnung || zugeordnet[i];
    if (zuordnung || w.mal(8)) {
        // The dialog's list: the log fields, the captions (with the tag
        // dragged onto one), the serial tags.
        fall.liste = QStringList{QStringLiteral("CALL"),     QStringLiteral("QSO_DATE"), QStringLiteral("TIME_ON"),
                                 QStringLiteral("RST_SENT"), QStringLiteral("RST_RCVD"), QStringLiteral("BAND"),
                                 QStringLiteral("FREQ"),     QStringLiteral("MODE")};
        for (std::size_t i = 0; i < 3; ++i) {
            const QString c = f[i].caption;
            if (c.isEmpty() || fall.liste.contains(c)
                || std::any_of(fall.liste.begin(), fall.liste.end(),
                               [&](const QString& x) { return x.startsWith(c + QStringLiteral(" (")); }))
                continue;
            fall.liste << (zugeordnet[i] ? c + QStringLiteral(" (") + f[i].zuordnung + QLatin1Char(')') : c);
        }
        fall.liste << QStringLiteral("SRX") << QStringLiteral("SRX_STRING") << QStringLiteral("STX")
                   << QStringLiteral("STX_STRING");
        if (!zuordnung)
            formen << QStringLiteral("the dialog's list without an assignment");
    }
    formen << (empf ? QStringLiteral("received") : QStringLiteral("sent"));
    if (l.eigeneStation)
        formen << QStringLiteral("own station's layout");
    fall.formen = formen;
    fall.formen.removeDuplicates();
    return fall;
}

std::optional<Fall> Satzbau::baue()
{
    if (!zieheWerte())
        return std::nullopt;
    waehleQuellen();
    falscheTags();
    baueTeile();
    fremderTeil();
    waehleTexte();
    rapportVorn();
    anhang();
    if (!leereFelderBleibenLeer() || !ersterTeilKeinRapport())
        return std::nullopt;
    fremdeTags();
    bool rapportWert = false;
    for (const std::vector<Teil>* v : {&text, &rapport})
        for (const Teil& t : *v)
            rapportWert = rapportWert || (t.art == Teil::Wert && rapportForm(woerter(t.text).value(0)));
    if (rapportWert && (!rapport.empty() || !rapportVornText.isEmpty()))
        formen << QStringLiteral("a report-shaped value behind the report");
    return schreibe();
}

// The forms the generator must have drawn at least once over all layouts
// (a generator that stops writing one tests it no more).
const char* const kFormen[] = {
    "received", "sent", "own station's layout", "a field left empty", "a free field left empty",
    // Values
    "a value of several parts beside other fields", "a value of several parts behind a free field's value",
    "a QTH of several words behind a name", "a QTH of several words in front of a name",
    "a name of several words in front of free text",
    "a member number of a report's shape beside a rig of several words", "a number with leading zeros",
    "a four-digit serial", "a value of a report's shape", "a report-shaped value behind the report",
    "a report-shaped first value in a field of a shaped kind", "DOK with a blank",
    // Tags that fill a field
    "own tag", "own tag assigned in the dialog", "own tag assigned in the dialog: STATE",
    "own tag assigned in the dialog: QTH", "own tag assigned in the dialog: NAME", "kind tag GRIDSQUARE",
    "kind tag DARC_DOK", "kind tag SRX", "kind tag STX", "kind tag dragged onto its field",
    "a tag's value again in the text", "a tag's value again where the next value would stand at its place",
    "a tag's value again in another field's value", "GRIDSQUARE fuller than the text's locator",
    "GRIDSQUARE beside the fuller locator in the text", "SRX in a field that takes it by its caption",
    // Tags of a wrong shape, and a differing text value
    "wrong-shaped GRIDSQUARE", "wrong-shaped DARC_DOK", "wrong-shaped SRX", "wrong-shaped STX", "wrong-shaped NAME",
    "a wrong-shaped tag dragged onto its field", "a tag beside a differing text value",
    "a tag beside a differing text value behind a text field's value", "a tag beside the value the station sent",
    "report in front of a differing value at a tag-filled field's place",
    // Tags the field's kind takes but the contest's lists refuse, a zone no
    // kind takes
    "a DARC_DOK the DOK rules refuse beside the text's value", "a DARC_DOK the DOK rules refuse, alone",
    "a STATE not on the state list beside the text's state", "a canton not on the canton list beside the text's canton",
    "a five-digit zone beside the text's zone", "a five-digit zone alone",
    // Tags of no field
    "a look-up tag of no field: NAME", "a look-up tag of no field: QTH", "a look-up tag of no field: CQZ",
    "a look-up tag of no field: ITUZ", "a look-up tag of no field: AGE", "a look-up tag of no field: GRIDSQUARE",
    "a look-up tag of no field: DARC_DOK", "a look-up tag of no field: COMMENT", "the other side's tags",
    "a serial tag beside the text where the layout takes no serial",
    // Texts
    "the exchange text", "behind the report", "both texts, the same values", "both texts, the values split",
    "both texts, the values split, the report's text first", "both texts, the locator once to the square",
    "the serial tag as the exchange text", "report in front of the exchange text",
    "report in front, a free field left empty", "report glued to the exchange",
    "parts told apart by their shapes", "a part no field takes", "a part longer than 32", "parts beyond eight",
    // Writing
    "lower-case tag names", "lower-case tag names with type indicators", "lower-case values",
    "the dialog's list without an assignment",
};

std::string feldZeile(const std::array<QString, 3>& x)
{
    return (x[0] + QStringLiteral(" | ") + x[1] + QStringLiteral(" | ") + x[2]).toStdString();
}

// Each layout of the definitions, received and sent, built with an empty
// header and with a German station's (the layouts that differ), with 60
// records each, and the canton and serial of the Swiss contest on the sent
// side as well, and a QTH in front of a name (which no definition has, and
// the cut between them is the same). Every record is checked field by field
// and by its notice; the first failures of each layout are shown with the
// record, and at the end all failures are counted by the forms of their
// records.
TEST_F(AdifAustauschGeneriert, DrawnRecordsOfEveryLayoutGiveTheValuesTheyWereMadeFrom)
{
    constexpr int kSaetze = 60;
    constexpr int kGezeigtJeLayout = 3;
    std::vector<Layout> layouts;
    std::vector<std::string> gesehen;
    for (const bool eigen : {false, true})
        for (const bool empfangen : {true, false})
            for (const Layout& l : layoutsDerDefinitionen(empfangen, eigen))
                if (std::find(gesehen.begin(), gesehen.end(), l.name()) == gesehen.end()) {
                    gesehen.push_back(l.name());
                    layouts.push_back(l);
                }
    Layout kantonNr;
    kantonNr.arten = {eRSTDOK, eRSTLfdNr, eRSTKeins};
    kantonNr.captions = {QStringLiteral("KANTON"), QStringLiteral("LFD.NR"), QString()};
    kantonNr.dokCode = QChar(u'z');
    kantonNr.empfangen = false;
    layouts.push_back(kantonNr);
    Layout qthName;
    qthName.arten = {eRSTQTH, eRSTName, eRSTKeins};
    qthName.captions = {QStringLiteral("QTH"), QStringLiteral("NAME"), QString()};
    layouts.push_back(qthName);

    std::map<std::string, std::pair<int, int>> formen; // drawn, failed
    int fehler = 0, saetze = 0;
    Wuerfel w(112u);
    for (const Layout& l : layouts) {
        const std::array<Feld, 3> f = felderDes(l);
        const Ziele z = zieleDer(l, f);
        int gezogen = 0, gezeigt = 0;
        for (int versuch = 0; gezogen < kSaetze && versuch < 40 * kSaetze; ++versuch) {
            const std::optional<Fall> fall = Satzbau(l, f, z, w).baue();
            if (!fall)
                continue;
            ++gezogen;
            const std::optional<AdifSatz> satz = leseAdifSatz(fall->adif + QStringLiteral("<EOR>"));
            ASSERT_TRUE(satz) << fall->adif.toStdString();
            TAdifSatzWerte werte(*satz, fall->liste.isEmpty() ? nullptr : &fall->liste);
            QStringList hinweise;
            std::array<QString, 3> got;
            if (l.empfangen) {
                const std::array<TAdifEmpfWert, 3> r
                    = adifEmpfangsWerte(werte, l.arten, l.captions, l.dokCode, &hinweise);
                for (std::size_t i = 0; i < 3; ++i)
                    got[i] = r[i].wert;
            } else {
                got = adifSendeWerte(werte, l.arten, l.dokCode, &hinweise, &l.captions);
            }
            // The notice's lines in any order; a refused tag's line with or
            // without the value its field holds; a tag the dialog assigned
            // named by its name in the file or by the field's caption.
            QStringList sollHinweise = fall->hinweise + fall->auchGewertet;
            for (QString& h : hinweise) {
                for (const QString& e : fall->liste)
                    if (const qsizetype k = e.indexOf(QStringLiteral(" (")); k > 0 && h.startsWith(e.left(k) + u' '))
                        h = e.mid(k + 2).chopped(1) + h.mid(k);
                for (const QString& a : fall->auchGewertet)
                    if (h.startsWith(a + QStringLiteral(" (gewertet: ")) && h.endsWith(u')'))
                        h = a;
            }
            sollHinweise.sort();
            hinweise.sort();
            const bool falsch = got != fall->felder || hinweise != sollHinweise;
            for (const QString& x : fall->formen) {
                std::pair<int, int>& n = formen[x.toStdString()];
                ++n.first;
                n.second += falsch ? 1 : 0;
            }
            if (!falsch)
                continue;
            ++fehler;
            if (gezeigt++ < kGezeigtJeLayout)
                ADD_FAILURE() << "record: " << fall->adif.toStdString()
                              << (fall->liste.isEmpty() ? std::string()
                                                        : "\n  dialog: " + fall->liste.join(u',').toStdString())
                              << "\n  layout: " << l.name() << "\n  expected: " << feldZeile(fall->felder)
                              << "\n  got:      " << feldZeile(got)
                              << "\n  expected notice: " << zeilen(sollHinweise)
                              << "\n  got notice:      " << zeilen(hinweise)
                              << "\n  forms: " << fall->formen.join(QStringLiteral("; ")).toStdString();
        }
        EXPECT_EQ(gezogen, kSaetze) << l.name() << ": the generator drew too few records";
        saetze += gezogen;
    }
    for (const char* x : kFormen)
        EXPECT_GT(formen[x].first, 0) << "no record of the form: " << x;
    for (const auto& [form, n] : formen)
        EXPECT_TRUE(std::any_of(std::begin(kFormen), std::end(kFormen), [&form = form](const char* x) { return form == x; }))
            << "a form drawn that the list does not require: " << form;
    if (fehler > 0) {
        std::string t;
        for (const auto& [form, n] : formen)
            if (n.second > 0)
                t += "\n  " + std::to_string(n.second) + " of " + std::to_string(n.first) + ": " + form;
        ADD_FAILURE() << fehler << " of " << saetze << " records failed; by form (failed of drawn):" << t;
    }
}

// The forms a generated record never takes, as they need a choice of
// their own: each with the reading the rules give and why.
TEST_F(AdifAustauschGeneriert, WrittenCasesOfTheAmbiguousForms)
{
    struct Fall {
        const char* wie;
        Arten arten;
        std::array<const char*, 3> captions;
        char16_t code;
        bool empfangen;
        const char* satz;
        std::array<const char*, 3> felder;
        const char* hinweise; // lines joined by " // "; "" none
    };
    const Fall faelle[] = {
        // The serial and the DOK: 599 is the only number, and no other part
        // can be the serial, so it is the serial, not the report.
        {"599 B01 in serial and DOK", {7, 4, 0}, {"LFD.NR", "DOK", ""}, u'!', true, "<SRX_STRING:7>599 B01",
         {"599", "B01", ""}, ""},
        // JO14 would be a DOK, but F22 is one already: the two-letter name,
        // the serial and the DOK.
        {"JO 14 F22 at the YL-Party", {20, 7, 4}, {"NAME", "NR", "DOK"}, u'r', true, "<SRX_STRING:9>JO 14 F22",
         {"JO", "14", "F22"}, ""},
        // 121 is no report (a report has readability 5) and no DOK (a
        // number never is): no field takes it, and it is named. M26 goes in
        // as received (the import names it as a DOK the rules refuse).
        {"121 M26 in the DOK alone", {4, 0, 0}, {"DOK", "", ""}, u'U', true, "<SRX_STRING:7>121 M26",
         {"M26", "", ""}, "SRX_STRING \u201E121 M26\u201C: 121 keinem Feld zugeordnet"},
        // 040 is no report and a number is never a DOK: named.
        {"040 M36 in the DOK alone", {4, 0, 0}, {"DOK", "", ""}, u'U', true, "<SRX_STRING:7>040 M36",
         {"M36", "", ""}, "SRX_STRING \u201E040 M36\u201C: 040 keinem Feld zugeordnet"},
        // 599 in front is the report: 077 fills the serial as well as it
        // would, and the free keyword behind never makes the report a value
        // by taking 077 (the keyword stays empty).
        {"IPA contest: 599 077 GA", {7, 99, 12}, {"", "", "US-STATE"}, u'Z', true, "<SRX_STRING:10>599 077 GA",
         {"077", "", "GA"}, ""},
        {"IPA contest: 5NN 058 IPA", {7, 99, 12}, {"", "", "US-STATE"}, u'Z', true, "<SRX_STRING:11>5NN 058 IPA",
         {"058", "IPA", ""}, ""},
        // VA fits the state: the free keyword takes nothing a shaped field
        // fits.
        {"IPA contest: 064 VA", {7, 99, 12}, {"", "", "US-STATE"}, u'Z', true, "<SRX_STRING:6>064 VA",
         {"064", "", "VA"}, ""},
        // The serial is in SRX: 59 in front of the text is the report.
        {"SRX 137 beside 59 K21", {7, 4, 0}, {"LFD.NR", "DOK", ""}, u'!', true,
         "<SRX:3>137 <SRX_STRING:6>59 K21", {"137", "K21", ""}, ""},
        {"SRX 137 beside 59 K21 behind the report", {7, 4, 0}, {"LFD.NR", "DOK", ""}, u'!', true,
         "<SRX:3>137 <RST_RCVD:6>59 K21", {"137", "K21", ""}, ""},
        // The class is free text: B fits no shaped field.
        {"SRX 15 beside the class", {7, 99, 0}, {"", "KLASSE", ""}, 0, true, "<SRX:2>15 <SRX_STRING:1>B",
         {"15", "B", ""}, ""},
        // HAM is a DOK of its own: not joined with the number behind it.
        {"HAM 12 in serial and DOK", {7, 4, 0}, {"LFD.NR", "DOK", ""}, u'!', true, "<SRX_STRING:6>HAM 12",
         {"12", "HAM", ""}, ""},
        // B alone is no DOK, B01 is, and no other part is a DOK with a
        // digit: one DOK with a blank inside (stored without it).
        {"007 B 01 in serial and DOK", {7, 4, 0}, {"LFD.NR", "DOK", ""}, u'!', true, "<SRX_STRING:8>007 B 01",
         {"007", "B01", ""}, ""},
        // Two DOKs: K33 stands at the DOK's own place, XYZ is named.
        {"023 K33 XYZ in serial and DOK", {7, 4, 0}, {"LFD.NR", "DOK", ""}, u'!', true,
         "<SRX_STRING:11>023 K33 XYZ", {"023", "K33", ""},
         "SRX_STRING \u201E023 K33 XYZ\u201C: XYZ keinem Feld zugeordnet"},
        // 123 is no report (readability 1): the serial, K33 the DOK at its
        // own place, XYZ named.
        {"123 K33 XYZ in serial and DOK", {7, 4, 0}, {"LFD.NR", "DOK", ""}, u'!', true,
         "<SRX_STRING:11>123 K33 XYZ", {"123", "K33", ""},
         "SRX_STRING \u201E123 K33 XYZ\u201C: XYZ keinem Feld zugeordnet"},
        // 519 has a report's shape, but read as the serial it fills a field
        // that stays empty when it is dropped as the report. K33 is the DOK
        // at its own place, XYZ named.
        {"519 K33 XYZ in serial and DOK", {7, 4, 0}, {"LFD.NR", "DOK", ""}, u'!', true,
         "<SRX_STRING:11>519 K33 XYZ", {"519", "K33", ""},
         "SRX_STRING \u201E519 K33 XYZ\u201C: XYZ keinem Feld zugeordnet"},
        // The serial holds 015 of the same text: the other number may go
        // into the free field behind it.
        {"015 A 70: a number in a free field", {7, 99, 99}, {"NR", "KLASSE", "NAME, ALTER"}, 0, true,
         "<SRX_STRING:8>015 A 70", {"015", "A", "70"}, ""},
        // The sent side: the own DOK alone, a serial beside it is named.
        {"sent: 002 U12 in the DOK alone", {4, 0, 0}, {"", "", ""}, u'U', false, "<STX_STRING:7>002 U12",
         {"U12", "", ""}, "STX_STRING \u201E002 U12\u201C: 002 keinem Feld zugeordnet"},
        // Serial and keyword: the serial behind the report, the keyword's
        // field keeps its preset.
        {"sent: IPA contest 599 005", {7, 99, 0}, {"", "", ""}, u'Z', false, "<RST_SENT:7>599 005",
         {"005", "", ""}, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wie);
        const std::optional<AdifSatz> satz = leseAdifSatz(QString::fromLatin1(f.satz) + QStringLiteral(" <EOR>"));
        ASSERT_TRUE(satz);
        TAdifSatzWerte werte(*satz, nullptr);
        QStringList hinweise;
        std::array<QString, 3> got;
        const QChar code = f.code ? QChar(f.code) : QChar();
        if (f.empfangen) {
            Captions c;
            for (std::size_t i = 0; i < 3; ++i)
                c[i] = QString::fromLatin1(f.captions[i]);
            const std::array<TAdifEmpfWert, 3> r = adifEmpfangsWerte(werte, f.arten, c, code, &hinweise);
            for (std::size_t i = 0; i < 3; ++i)
                got[i] = r[i].wert;
        } else {
            got = adifSendeWerte(werte, f.arten, code, &hinweise);
        }
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(got[i].toStdString(), f.felder[i]) << "field " << i + 2;
        EXPECT_EQ(zeilen(hinweise), *f.hinweise ? std::string(f.hinweise) : zeilen({}));
    }

    // SRX 64 beside a text of 064 alone (the IPA contest): one serial,
    // stored once, and no keyword. Which of the two writings the field
    // keeps the rules leave open: the number is what counts.
    const std::optional<AdifSatz> satz = leseAdifSatz(QStringLiteral("<SRX:2>64 <SRX_STRING:3>064 <EOR>"));
    ASSERT_TRUE(satz);
    TAdifSatzWerte werte(*satz, nullptr);
    QStringList hinweise;
    const std::array<TAdifEmpfWert, 3> r = adifEmpfangsWerte(
        werte, {7, 99, 12}, {QString(), QString(), QStringLiteral("US-STATE")}, QChar(u'Z'), &hinweise);
    EXPECT_EQ(r[0].wert.toInt(), 64) << r[0].wert.toStdString();
    EXPECT_TRUE(r[1].wert.isEmpty()) << r[1].wert.toStdString();
    EXPECT_TRUE(r[2].wert.isEmpty()) << r[2].wert.toStdString();
    EXPECT_TRUE(hinweise.isEmpty()) << zeilen(hinweise);
}

} // namespace
} // namespace melvok
