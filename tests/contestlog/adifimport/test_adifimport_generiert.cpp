// The exchange split of the ADIF import, tried on every exchange layout of
// the program's contests (built with an empty header and with one of a
// German station: own call, DOK and number) with records drawn from a fixed
// seed: the values of each field are drawn first, then written as other
// loggers write them (SRX_STRING, the exchange behind the report of
// RST_RCVD, SRX, DARC_DOK, GRIDSQUARE, the field's own tag; on the sent
// side STX_STRING, RST_SENT and STX), and what the split gives must be the
// values drawn, with exactly the values left out named in the notice.
// The generator is the oracle of the rules: it decides from the values'
// shapes and the layout alone which forms it writes. A tag fixes its
// field's value before the texts are read, so a form with a tag is never
// in doubt; the forms the shapes cannot tell apart stand in the order of
// the fields, and the few that need a choice of their own stand in a
// written table at the end, each with its reason.
#include "contest/contest_globals.h"
#include "contest/definitions/contestcodes.h"
#include "contest/definitions/contestfkt.h"
#include "contest/definitions/contesttype.h"
#include "contest/rules/contlogregeln.h"
#include "contestlog/adifimport/adifimportregeln.h"
#include "core/globals.h"
#include "globals_setzen.h"
#include "refdata/refdata_globals.h"
#include "services/services_globals.h"
#include "storage/storage_globals.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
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
                TContestKopf kopf{};
                kopf.Teilnahmeart = std::uint8_t(kat);
                if (eigeneStation) {
                    kopf.DOK = hpstring6(QStringLiteral("U12"));
                    kopf.Call = hpstring12(QStringLiteral("DL1ABC"));
                    kopf.Nummer = 1;
                }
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

// --- Shapes, as the rules describe them --------------------------------------

enum Form : unsigned {
    fZahl = 1,
    fDok = 2,
    fLoc = 4,
    fName = 8,
    fStaat = 16,
    fKennung8 = 32,
    fKennung6 = 64,
    fCode6 = 128,
};

bool istZiffer(QChar c) { return c >= u'0' && c <= u'9'; }
bool istBuchstabe(QChar c) { return c >= u'A' && c <= u'Z'; }
bool istZahl(const QString& t) { return !t.isEmpty() && std::all_of(t.begin(), t.end(), istZiffer); }
bool alnum(const QString& t)
{
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return istZiffer(c) || istBuchstabe(c); });
}
bool mitBuchstabe(const QString& t) { return std::any_of(t.begin(), t.end(), istBuchstabe); }
bool mitZiffer(const QString& t) { return std::any_of(t.begin(), t.end(), istZiffer); }

// A report as contest stations give it: 2-3 characters, readability 5,
// then digits 1 to 9 or N ("599", "59", "5NN", "57"). A number of another
// readability ("27", "121") is a number.
bool istRapport(const QString& t)
{
    if (t.size() < 2 || t.size() > 3 || t[0] != u'5')
        return false;
    return std::all_of(t.begin() + 1, t.end(), [](QChar c) { return (c >= u'1' && c <= u'9') || c == u'N'; });
}

// A DOK by shape: letters and digits with a letter, at most eight.
bool dokForm(const QString& t) { return alnum(t) && mitBuchstabe(t) && t.size() <= 8; }

// A locator the rules take: field, square and, with six characters, the
// subsquare.
bool istLocator(const QString& t)
{
    if (t.size() != 4 && t.size() != 6)
        return false;
    const auto in = [](QChar c, char16_t von, char16_t bis) { return c >= von && c <= bis; };
    return in(t[0], u'A', u'R') && in(t[1], u'A', u'R') && istZiffer(t[2]) && istZiffer(t[3])
           && (t.size() == 4 || (in(t[4], u'A', u'X') && in(t[5], u'A', u'X')));
}

// Whether a part has a shape of the forms at all (a DOK the check refuses,
// a broken locator and two unknown letters for a state count: they go in).
bool passt(unsigned formen, const QString& t)
{
    if (istRapport(t))
        return (formen & fZahl) && istZahl(t);
    if ((formen & fZahl) && istZahl(t))
        return true;
    if ((formen & fDok) && dokForm(t))
        return true;
    if ((formen & fLoc) && alnum(t) && t.size() >= 3 && t.size() <= 8 && istBuchstabe(t[0]) && istBuchstabe(t[1])
        && istZiffer(t[2]))
        return true;
    if ((formen & fName) && mitBuchstabe(t) && !mitZiffer(t)
        && std::all_of(t.begin(), t.end(),
                       [](QChar c) { return istBuchstabe(c) || c == u'-' || c == u'.' || c == u'\''; }))
        return true;
    if ((formen & fStaat) && t.size() == 2 && istBuchstabe(t[0]) && istBuchstabe(t[1]))
        return true;
    if ((formen & fKennung8) && alnum(t) && mitBuchstabe(t) && t.size() <= 8)
        return true;
    if ((formen & fKennung6) && alnum(t) && mitBuchstabe(t) && t.size() <= 6)
        return true;
    if ((formen & fCode6) && alnum(t) && t.size() <= 6)
        return true;
    return false;
}

// Two values of the file that say the same: the same number ignoring
// leading zeros, the same text ignoring blanks, or two locators one of
// which starts the other.
bool gleich(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (istZahl(a) && istZahl(b))
        return a.toLongLong() == b.toLongLong();
    QString x = a, y = b;
    x.remove(u' ');
    y.remove(u' ');
    return x == y || (istLocator(x) && istLocator(y) && (x.startsWith(y) || y.startsWith(x)));
}

// --- Fields ----------------------------------------------------------------

enum class Vorrat { Keiner, Serial, Zahl2, Zahl4, Dok, DokOderSerial, Kanton, Loc4, Loc6, Name, Staat,
                    Ldk, Area, Prefix, Code, Qth, Klasse, Iota, YlOm, Rig, Alter, Jahr, Nummer, Kennwort, Text };

struct Feld {
    std::int32_t art = 0;
    unsigned formen = 0; // shapes a part must have (free text: none)
    bool frei = false;   // free text: takes what no open shaped field takes
    bool srx = false;    // SRX (STX) fills it first: a serial field, or a number field whose caption names NR
    // A shaped field of another kind whose caption names NR ("DOK /
    // lfd.Nr."): the texts' value for it comes first; SRX fills it where
    // the texts give none (received), STX never alone (sent: the field
    // holds the station's own DOK, and loggers write STX for every QSO).
    bool srxBreit = false;
    bool darcDok = false; // DARC_DOK may fill it: a DOK field, or one whose caption names DOK
    bool grid = false;    // GRIDSQUARE may fill it
    // Received: the tag that fills the field as given (its caption where
    // loggers write a tag of that name, or the tag the dialog's list
    // assigns to it) and that list's entry (empty: the caption is the tag).
    QString eigenerTag;
    QString zuordnung;
    Vorrat vorrat = Vorrat::Keiner;
    bool optional = false;
    bool da() const { return art != eRSTKeins; }
};

std::array<Feld, 3> felderDes(const Layout& l)
{
    std::array<Feld, 3> r;
    const bool iparc = std::find(l.arten.begin(), l.arten.end(), eRSTUSStaat) != l.arten.end();
    for (std::size_t i = 0; i < 3; ++i) {
        Feld& f = r[i];
        f.art = l.arten[i];
        const QString cap = l.captions[i];
        const QStringList w = captionWoerter(cap);
        const bool nr = w.contains(QLatin1String("NR")) || w.contains(QLatin1String("NR."))
                        || w.contains(QLatin1String("LFD.NR")) || w.contains(QLatin1String("LFD.NR."));
        const bool dok = w.contains(QLatin1String("DOK"));
        switch (f.art) {
        case eRSTKeins: break;
        case eRSTLfdNr:
        case eRSTLfdNrMode:
        case eRSTLfdNrBand:
            f.formen = fZahl;
            f.srx = true;
            f.vorrat = dok && nr ? Vorrat::DokOderSerial : Vorrat::Serial;
            break;
        case eRSTZahl2: f.formen = fZahl; f.vorrat = Vorrat::Zahl2; break;
        case eRSTZahl4: f.formen = fZahl; f.vorrat = Vorrat::Zahl4; break;
        case eRSTDOK:
            f.formen = fDok;
            f.vorrat = l.dokCode == u'z' || l.dokCode == QChar(16) ? Vorrat::Kanton
                       : nr                                        ? Vorrat::DokOderSerial
                                                                   : Vorrat::Dok;
            break;
        case eRSTLoc4: f.formen = fLoc; f.grid = l.empfangen; f.vorrat = Vorrat::Loc4; break;
        case eRSTLoc6: f.formen = fLoc; f.grid = l.empfangen; f.vorrat = Vorrat::Loc6; break;
        case eRSTName: f.formen = fName; f.vorrat = Vorrat::Name; break;
        case eRSTUSStaat: f.formen = fStaat; f.vorrat = Vorrat::Staat; f.optional = true; break;
        case eRSTLDK: f.formen = fKennung8; f.vorrat = Vorrat::Ldk; break;
        case eRSTArea: f.formen = fKennung8; f.vorrat = Vorrat::Area; break;
        case eRSTPrefix:
        case eRSTPrefix2: f.formen = fKennung6; f.vorrat = Vorrat::Prefix; break;
        case eRSTCode6: f.formen = fCode6; f.vorrat = Vorrat::Code; break;
        case eRSTQTH: f.frei = true; f.vorrat = Vorrat::Qth; break;
        default: {
            f.frei = true;
            if (iparc) {
                f.vorrat = Vorrat::Kennwort;
                f.optional = true;
            } else if (cap.contains(QLatin1String("KLASSE"))) {
                f.vorrat = Vorrat::Klasse;
            } else if (cap == QLatin1String("IOTA")) {
                f.vorrat = Vorrat::Iota;
            } else if (cap == QLatin1String("YL / OM")) {
                f.vorrat = Vorrat::YlOm;
            } else if (cap == QLatin1String("RIG")) {
                f.vorrat = Vorrat::Rig;
            } else if (cap.contains(QLatin1String("NAME"))) {
                f.vorrat = Vorrat::Name;
            } else if (cap == QLatin1String("ALTER")) {
                f.vorrat = Vorrat::Alter;
            } else if (cap == QLatin1String("JAHR")) {
                f.vorrat = Vorrat::Jahr;
            } else if (cap.contains(QLatin1String("NR"))) {
                f.vorrat = Vorrat::Nummer;
            } else {
                f.vorrat = Vorrat::Text;
            }
        }
        }
        if (!f.da())
            continue;
        // A caption widens a shaped field, on both sides: NR (a number, and
        // SRX or STX), DOK (a DOK, and on the received side DARC_DOK), a
        // state. Free text takes anything already, and never SRX.
        if (nr && !f.frei) {
            f.formen |= fZahl;
            if (f.art == eRSTZahl2 || f.art == eRSTZahl4)
                f.srx = true;
            else if (!f.srx)
                f.srxBreit = true;
        }
        if (dok && !f.frei)
            f.formen |= fDok;
        f.darcDok = l.empfangen && (f.art == eRSTDOK || dok);
        if ((w.contains(QLatin1String("STATE")) || w.contains(QLatin1String("US-STATE"))) && !f.frei)
            f.formen |= fStaat;
        if (!l.empfangen)
            continue;
        if (cap == QLatin1String("NAME") || cap == QLatin1String("QTH") || cap == QLatin1String("IOTA")
            || cap == QLatin1String("RIG")) {
            f.eigenerTag = cap;
        } else if (cap == QLatin1String("US-STATE") || cap == QLatin1String("ALTER")
                   || cap == QLatin1String("KLASSE")) {
            f.eigenerTag = cap == QLatin1String("US-STATE") ? QStringLiteral("STATE")
                           : cap == QLatin1String("ALTER")  ? QStringLiteral("AGE")
                                                            : QStringLiteral("CLASS");
            f.zuordnung = cap + QStringLiteral(" (") + f.eigenerTag + QLatin1Char(')');
        }
    }
    return r;
}

// The fields a tag of one value fills (-1: the layout has none of its
// kind, and the tag is no value of its exchange): SRX (STX) the first
// serial field, DARC_DOK and GRIDSQUARE (received only) the field of their
// kind.
struct Ziele {
    int serie = -1, dok = -1, loc = -1;
    int serieBreit = -1; // the field that takes SRX by its caption only, where no field takes it first
};

Ziele zieleDer(const std::array<Feld, 3>& f)
{
    Ziele z;
    for (int i = 2; i >= 0; --i) {
        const Feld& x = f[std::size_t(i)];
        if (x.srx)
            z.serie = i;
        if (x.srxBreit)
            z.serieBreit = i;
        if (x.darcDok)
            z.dok = i;
        if (x.grid)
            z.loc = i;
    }
    if (z.serie >= 0)
        z.serieBreit = -1;
    return z;
}

// How well a part fits an open field, the tie-break between two readings
// that store every part: a free field 1; a shaped field 3, 2 for a DOK of
// letters alone or of a locator's shape, 1 for a DOK the rules refuse or a
// one-letter name.
int guete(const Feld& f, const QString& t, QChar dokCode)
{
    if (f.frei)
        return 1;
    int g = 0;
    if ((f.formen & fDok) && dokForm(t))
        g = std::max(g, !contlogDOKok(t, dokCode) ? 1 : (mitZiffer(t) && !istLocator(t) ? 3 : 2));
    if ((f.formen & fName) && passt(fName, t))
        g = std::max(g, t.size() > 1 ? 3 : 1);
    if ((f.formen & fLoc) && passt(fLoc, t))
        g = std::max(g, istLocator(t) ? 3 : 1);
    if (passt(f.formen & ~unsigned(fDok | fName | fLoc), t))
        g = std::max(g, 3);
    return g;
}

// --- The generator ---------------------------------------------------------

// The seed is fixed: the same records every run.
class Wuerfel {
public:
    explicit Wuerfel(std::uint32_t seed) : m_rng(seed) {}
    int bis(int n) { return int(m_rng() % std::uint32_t(n)); } // 0 .. n-1
    bool mal(int prozent) { return bis(100) < prozent; }
    template <std::size_t N> const char* aus(const char* const (&liste)[N]) { return liste[bis(int(N))]; }

private:
    std::mt19937 m_rng;
};

QString ziehe(Vorrat v, Wuerfel& w, QChar dokCode, bool einzigesFeld)
{
    // Values of unambiguous shape: no regular DOK of a locator's shape, no
    // M26/M29/M36, codes that are no locator, numbers of another kind than
    // the serial never of a report's shape.
    static const char* const loc4[] = {"JO50", "JN58", "JO31", "IO91", "KN05", "JO62", "JN39", "IN78"};
    static const char* const loc6[] = {"JO50AB", "JN58TD", "JO31NF", "IO91WM", "KN05QR", "JO62QM", "JN39KX"};
    static const char* const namen[] = {"HANS", "OTTO", "ANNA", "JO", "ED", "HANS-PETER", "MARIE-LUISE", "UTE"};
    static const char* const staaten[] = {"NY", "CA", "TX", "GA", "VA", "OH", "FL", "WA"};
    static const char* const kantone[] = {"ZH", "BE", "GR", "TI", "VD", "SG"};
    static const char* const ldks[] = {"HAM", "BOR", "K", "LDS", "SHA", "NF"};
    static const char* const areas[] = {"A12", "NSW", "QC", "K5", "ON"};
    static const char* const prefixe[] = {"DL", "OE", "9A", "HB9"};
    static const char* const codes[] = {"X7K", "QK", "Z9Z", "B3RT", "7XK", "KW"};
    static const char* const qths[] = {"BONN", "KOELN", "HAMBURG", "AACHEN"};
    static const char* const iotas[] = {"EU-001", "OC-123", "AF-004", "EU-129"};
    static const char* const rigs[] = {"IC-7300", "FT-991A", "TS-590", "K-3"};
    static const char* const alter[] = {"70", "08", "66", "99", "6", "81"};
    static const char* const zahl2[] = {"07", "10", "20", "40", "60", "77", "88", "99"};
    static const char* const texte[] = {"ABC", "QRP", "TEST", "X-RAY"};
    switch (v) {
    case Vorrat::Keiner: return {};
    case Vorrat::Serial: {
        const int n = w.mal(50) ? 1 + w.bis(99) : 1 + w.bis(999);
        const int stil = w.bis(3);
        QString s = QString::number(n);
        if (stil == 1)
            s = s.rightJustified(3, u'0');
        else if (stil == 2 && n < 100)
            s = s.rightJustified(2, u'0');
        return s;
    }
    case Vorrat::Zahl2: return QString::fromLatin1(w.aus(zahl2));
    case Vorrat::Zahl4:
    case Vorrat::Nummer:
    case Vorrat::Jahr: return QString::number(v == Vorrat::Jahr ? 1950 + w.bis(75) : w.bis(10000)).rightJustified(4, u'0');
    case Vorrat::Dok: {
        for (int versuch = 0; versuch < 10000; ++versuch) {
            const QString d = QChar(u'A' + w.bis(26)) + QString::number(1 + w.bis(99)).rightJustified(2, u'0');
            if (contlogDOKok(d, dokCode))
                return d;
        }
        ADD_FAILURE() << "no DOK of a letter and two digits for this code";
        return QStringLiteral("A01");
    }
    case Vorrat::DokOderSerial: return w.mal(50) ? ziehe(Vorrat::Dok, w, dokCode, false) : ziehe(Vorrat::Serial, w, dokCode, false);
    case Vorrat::Kanton: return QString::fromLatin1(w.aus(kantone));
    case Vorrat::Loc4: return QString::fromLatin1(w.aus(loc4));
    case Vorrat::Loc6: return QString::fromLatin1(w.aus(loc6));
    case Vorrat::Name: return QString::fromLatin1(w.aus(namen));
    case Vorrat::Staat: return QString::fromLatin1(w.aus(staaten));
    case Vorrat::Ldk: return QString::fromLatin1(w.aus(ldks));
    case Vorrat::Area: return QString::fromLatin1(w.aus(areas));
    case Vorrat::Prefix: return QString::fromLatin1(w.aus(prefixe));
    case Vorrat::Code: return QString::fromLatin1(w.aus(codes));
    case Vorrat::Qth: return QString::fromLatin1(w.aus(qths));
    case Vorrat::Klasse: return QString(QChar(u'A' + w.bis(3)));
    case Vorrat::Iota: return QString::fromLatin1(w.aus(iotas));
    case Vorrat::YlOm: return w.mal(50) ? QStringLiteral("YL") : QStringLiteral("OM");
    case Vorrat::Rig: return QString::fromLatin1(w.aus(rigs));
    case Vorrat::Alter: return QString::fromLatin1(w.aus(alter));
    case Vorrat::Kennwort: return QStringLiteral("IPA");
    case Vorrat::Text:
        // A place of two words only where the free field is the layout's
        // only field: elsewhere its words could be another field's.
        if (einzigesFeld && w.mal(30))
            return w.mal(50) ? QStringLiteral("BAD TOELZ") : QStringLiteral("NEW ZEALAND");
        return QString::fromLatin1(w.aus(texte));
    }
    return {};
}

// One part of an exchange text as the generator writes it.
struct Teil {
    QString text;   // upper case; "B 01" (a DOK with a blank) and "BAD TOELZ" are one part of two words
    int feld = -1;  // the field it was drawn for; -1: no field takes it, it is named
    // It agrees with a tag's value (the tag fills the field): used up, it is
    // neither stored again nor named.
    bool verbraucht = false;
    bool hinten = false; // stays at the end of its text (too long, or beyond the bound)
};

// A text's parts as the split parts them (a part of two words gives two).
QStringList woerter(const std::vector<Teil>& t)
{
    QStringList r;
    for (const Teil& x : t)
        r << x.text.split(QLatin1Char(' '));
    return r;
}

// Whether a text's first part is read as the report: it has a report's
// shape, and another number stands in the text, SRX (STX) is a number, or
// the text has more parts than the layout has fields.
bool alsRapport(const QStringList& w, bool srx, int felder)
{
    if (w.isEmpty() || !istRapport(w.front()))
        return false;
    return std::any_of(w.begin() + 1, w.end(), istZahl) || srx || w.size() > felder;
}

// A DOK of a letter word and its number parted by a blank ("B 01"): the
// rules may join them where the word alone is no DOK and no other part is
// one with a digit. The generator writes such a pair only where it means
// to (a part of two words), never by chance from two values.
bool koennteVerbinden(const std::vector<Teil>& teile, QChar dokCode)
{
    for (std::size_t k = 0; k + 1 < teile.size(); ++k) {
        const QString& a = teile[k].text;
        const QString& b = teile[k + 1].text;
        if (!alnum(a) || mitZiffer(a) || !istZahl(b) || b.size() > 2)
            continue;
        if (!contlogDOKok(a, dokCode) && contlogDOKok(a + b, dokCode))
            return true;
    }
    return false;
}

// A part that is a DOK of its own (the rules take it, it has a digit): then
// no word and number are joined.
bool dokTeil(const QString& t, QChar dokCode)
{
    return dokForm(t) && contlogDOKok(t, dokCode) && mitZiffer(t) && !istLocator(t);
}

QString adifFeld(const QString& tag, const QString& wert)
{
    return QStringLiteral("<%1:%2>%3 ").arg(tag).arg(wert.size()).arg(wert);
}

const QString kKeinemFeld = QStringLiteral(" keinem Feld zugeordnet");

QString textHinweis(const QString& tag, const QString& ganz, const QStringList& teile)
{
    return tag + QStringLiteral(" \u201E") + ganz.trimmed().toUpper() + QStringLiteral("\u201C: ")
           + teile.join(QStringLiteral(", ")) + kKeinemFeld;
}

QString tagHinweis(const QString& tag, const QString& wert)
{
    return tag + QLatin1Char(' ') + wert.toUpper() + kKeinemFeld;
}

// One record drawn for a layout, and what the split must give.
struct Fall {
    QString adif;
    QStringList zuordnung; // the dialog's list of assigned tags (empty: none)
    std::array<QString, 3> felder;
    QStringList hinweise;
    QString form; // what the record shows, for the counts of the forms drawn
};

// The readings of a text's parts: each part that is no tag's value again in
// its own open field of a shape it fits (free text takes a part an open
// shaped field fits only where that field holds another part of the same
// text), every part stored. Told: how many there are, and whether the one
// drawn is among them and better than every other by the tie-breaks the
// rules name (the fit of the parts, then each part at its own place:
// counted without the parts and the fields the tags gave).
struct Lesarten {
    int anzahl = 0;
    bool gezogenGilt = false;
    bool gezogenVorn = false; // the drawn reading wins the tie-breaks alone
};

struct Stelle {
    std::size_t text, teil;
};

Lesarten lesarten(const std::array<std::vector<Teil>, 2>& texte, const std::array<Feld, 3>& f,
                  const std::array<bool, 3>& offen, QChar dokCode)
{
    std::vector<Stelle> stellen;
    for (std::size_t t = 0; t < 2; ++t)
        for (std::size_t j = 0; j < texte[t].size(); ++j)
            if (texte[t][j].feld >= 0 && !texte[t][j].verbraucht)
                stellen.push_back({t, j});
    auto teil = [&](const Stelle& s) -> const Teil& { return texte[s.text][s.teil]; };
    auto form = [](const Teil& x) { return QString(x.text).remove(u' '); };
    // The place of a part among its text's parts, and of a field among the
    // open ones.
    auto platz = [&](const Stelle& s) {
        int p = 0;
        for (std::size_t j = 0; j < s.teil; ++j)
            p += texte[s.text][j].verbraucht ? 0 : 1;
        return p;
    };
    auto feldPlatz = [&](int i) {
        int p = 0;
        for (int g = 0; g < i; ++g)
            p += offen[std::size_t(g)] ? 1 : 0;
        return p;
    };
    Lesarten r;
    int gezogenGuete = -1, gezogenPlatz = -1, andereGuete = -1, anderePlatz = -1;
    std::vector<int> wahl(stellen.size(), -1);
    const std::function<void(std::size_t, unsigned)> weiter = [&](std::size_t k, unsigned belegt) {
        if (k < stellen.size()) {
            const QString p = form(teil(stellen[k]));
            for (int i = 0; i < 3; ++i) {
                const Feld& x = f[std::size_t(i)];
                if (!offen[std::size_t(i)] || (belegt & (1u << i)))
                    continue;
                if (x.frei ? istRapport(p) : !passt(x.formen, p))
                    continue;
                wahl[k] = i;
                weiter(k + 1, belegt | (1u << i));
            }
            return;
        }
        // Free text: each open shaped field that fits the part holds another
        // part of the same text.
        for (std::size_t m = 0; m < stellen.size(); ++m) {
            if (!f[std::size_t(wahl[m])].frei)
                continue;
            for (int g = 0; g < 3; ++g) {
                const Feld& x = f[std::size_t(g)];
                if (!offen[std::size_t(g)] || x.frei || !passt(x.formen, form(teil(stellen[m]))))
                    continue;
                bool haelt = false;
                for (std::size_t n = 0; n < stellen.size(); ++n)
                    haelt = haelt || (n != m && wahl[n] == g && stellen[n].text == stellen[m].text);
                if (!haelt)
                    return;
            }
        }
        ++r.anzahl;
        int g = 0, pl = 0;
        bool gezogen = true;
        for (std::size_t m = 0; m < stellen.size(); ++m) {
            g += guete(f[std::size_t(wahl[m])], form(teil(stellen[m])), dokCode);
            pl += platz(stellen[m]) == feldPlatz(wahl[m]) ? 1 : 0;
            gezogen = gezogen && wahl[m] == teil(stellen[m]).feld;
        }
        if (gezogen) {
            r.gezogenGilt = true;
            gezogenGuete = g;
            gezogenPlatz = pl;
        } else {
            andereGuete = std::max(andereGuete, g);
            anderePlatz = std::max(anderePlatz, pl);
        }
    };
    weiter(0, 0);
    // The drawn reading fits no worse than any other and has more parts at
    // their own place than each (where a better fit stood against a better
    // place, the choice would be the rules' order of the two, which this
    // generator leaves open).
    r.gezogenVorn = r.gezogenGilt && (r.anzahl == 1 || (gezogenGuete >= andereGuete && gezogenPlatz > anderePlatz));
    return r;
}

// Draws one record; nullopt where the drawn values would be read otherwise
// by nature: two parts the shapes do not tell apart, for two fields, in
// another order than the fields' (two bare numbers for two number fields,
// two words for two free fields), a gap of a field without its value in
// front of such parts (the next part would take the empty field's place),
// a value of a report's shape in front where the report stands, or a
// number for a free field beside an empty serial field (the serial takes
// it). A tag's value is never among them: the tag fills its field first.
std::optional<Fall> zieheFall(const Layout& l, const std::array<Feld, 3>& f, Wuerfel& w)
{
    const bool empf = l.empfangen;
    const QString tagText = empf ? QStringLiteral("SRX_STRING") : QStringLiteral("STX_STRING");
    const QString tagRapport = empf ? QStringLiteral("RST_RCVD") : QStringLiteral("RST_SENT");
    const QString tagZahl = empf ? QStringLiteral("SRX") : QStringLiteral("STX");
    const QString tagDok = QStringLiteral("DARC_DOK"), tagGrid = QStringLiteral("GRIDSQUARE");
    const Ziele ziel = zieleDer(f);
    int aktiv = 0;
    for (const Feld& x : f)
        aktiv += x.da() ? 1 : 0;
    Fall fall;
    QStringList formen;

    // The values: the IPA contest's keyword and state may be missing; a
    // sent field may be missing anywhere (the row keeps its preset). No two
    // say the same (they would be one value to the split).
    std::array<QString, 3> wert;
    for (;;) {
        for (std::size_t i = 0; i < 3; ++i) {
            wert[i].clear();
            if (f[i].da() && !((f[i].optional && w.mal(25)) || (!empf && w.mal(20))))
                wert[i] = ziehe(f[i].vorrat, w, l.dokCode, aktiv == 1);
        }
        if (!gleich(wert[0], wert[1]) && !gleich(wert[0], wert[2]) && !gleich(wert[1], wert[2]))
            break;
    }

    // Where each value stands: in the text, in the field's own tag, or in
    // SRX (STX), DARC_DOK, GRIDSQUARE; a tag's value also in the text
    // (written again: used up there), a number the text writes with zeros
    // (the field stores the text's writing), a locator one of them writes
    // to the square only (the field stores the longer).
    enum class Quelle { Keine, Text, Eigen, Tag };
    std::array<Quelle, 3> quelle{};
    std::array<QString, 3> tagName, tagWert, textWert, soll;
    std::array<bool, 3> echo{};
    int dokMitLuecke = -1;
    static const char* const unterfelder[] = {"AB", "TD", "KX", "QM"};
    for (std::size_t i = 0; i < 3; ++i) {
        if (wert[i].isEmpty())
            continue;
        quelle[i] = Quelle::Text;
        soll[i] = textWert[i] = wert[i];
        const int ii = int(i);
        if (empf && !f[i].eigenerTag.isEmpty() && w.mal(35)) {
            quelle[i] = Quelle::Eigen;
            tagName[i] = f[i].eigenerTag;
            tagWert[i] = wert[i];
            echo[i] = w.mal(25);
            formen << QStringLiteral("own tag") + (f[i].zuordnung.isEmpty() ? QString() : QStringLiteral(" assigned"))
                          + (echo[i] ? QStringLiteral(" and the text") : QString());
            continue;
        }
        QString tag;
        if (ii == ziel.dok && dokForm(wert[i]))
            tag = tagDok;
        else if ((ii == ziel.serie || ii == ziel.serieBreit) && istZahl(wert[i]))
            tag = tagZahl;
        else if (ii == ziel.loc)
            tag = tagGrid;
        if (!tag.isEmpty() && w.mal(45)) {
            quelle[i] = Quelle::Tag;
            tagName[i] = tag;
            tagWert[i] = wert[i];
            echo[i] = w.mal(55);
            if (tag == tagZahl) {
                // A serial tag is a number as loggers write one. Alone in a
                // field that takes it by its caption only, STX leaves the
                // station's own preset.
                tagWert[i] = QString::number(wert[i].toInt());
                soll[i] = echo[i] ? wert[i] : (ii == ziel.serieBreit && !empf ? QString() : tagWert[i]);
                if (ii == ziel.serieBreit)
                    formen << QStringLiteral("SRX in a field that takes it by its caption");
            } else if (tag == tagGrid && echo[i] && w.mal(50)) {
                const QString lang = wert[i].size() == 6 ? wert[i] : wert[i] + QLatin1String(w.aus(unterfelder));
                const QString kurz = lang.left(4);
                const bool tagLang = w.mal(50);
                tagWert[i] = tagLang ? lang : kurz;
                textWert[i] = tagLang ? kurz : lang;
                soll[i] = lang;
                formen << (tagLang ? QStringLiteral("GRIDSQUARE of six beside the square")
                                   : QStringLiteral("GRIDSQUARE of four beside six in the text"));
            }
            formen << tag + (echo[i] ? QStringLiteral(" and the text") : QStringLiteral(" alone"));
            continue;
        }
        // A DOK written with a blank ("B 01"): stored without it.
        if ((f[i].formen & fDok) && wert[i].size() == 3 && dokForm(wert[i]) && !contlogDOKok(wert[i].left(1), l.dokCode)
            && contlogDOKok(wert[i], l.dokCode) && istZahl(wert[i].mid(1)) && w.mal(15)) {
            textWert[i] = wert[i].left(1) + QLatin1Char(' ') + wert[i].mid(1);
            dokMitLuecke = ii;
        }
    }
    auto tagGeschrieben = [&](const QString& t) {
        for (std::size_t i = 0; i < 3; ++i)
            if (quelle[i] == Quelle::Tag && tagName[i] == t)
                return true;
        return false;
    };

    // Other tags: wrong-shaped ones where the layout has a field of their
    // kind (named), SRX beside DARC_DOK where one field takes both (DARC_DOK
    // wins, SRX is named), and tags of a kind the layout has no field of
    // (loggers write them for every QSO: neither stored nor named); on the
    // sent side the received station's caption tags, which fill no sent
    // field.
    std::vector<std::pair<QString, QString>> tags;
    bool srxZahl = tagGeschrieben(tagZahl), srxDa = srxZahl;
    const int serieFeld = ziel.serie >= 0 ? ziel.serie : ziel.serieBreit;
    if (serieFeld >= 0 && !srxDa) {
        if (serieFeld == ziel.dok && quelle[std::size_t(ziel.dok)] == Quelle::Tag && w.mal(40)) {
            const QString n = QString::number(1 + w.bis(999));
            tags.push_back({tagZahl, n});
            // The notice names what the field holds instead.
            fall.hinweise << tagHinweis(tagZahl, n)
                                 + QStringLiteral(" (gewertet: %1)").arg(soll[std::size_t(ziel.dok)].toUpper());
            formen << QStringLiteral("SRX beside DARC_DOK in one field");
            srxZahl = srxDa = true;
        } else if (w.mal(10)) {
            // Never one that agrees with a value ("ABC" beside the keyword ABC).
            const bool abc = w.mal(50) && std::none_of(wert.begin(), wert.end(), [](const QString& x) {
                return x == QLatin1String("ABC");
            });
            const QString v = abc ? QStringLiteral("abc") : QStringLiteral("5NN");
            tags.push_back({tagZahl, v});
            fall.hinweise << tagHinweis(tagZahl, v);
            formen << QStringLiteral("SRX of a wrong shape");
            srxDa = true;
        }
    }
    if (ziel.dok >= 0 && !tagGeschrieben(tagDok) && w.mal(8)) {
        tags.push_back({tagDok, QStringLiteral("599")});
        fall.hinweise << tagHinweis(tagDok, QStringLiteral("599"));
        formen << QStringLiteral("DARC_DOK of a wrong shape");
    }
    // (A field that takes SRX by its caption only takes one of another
    // value where the texts give it none: not drawn here.)
    if (serieFeld < 0 && w.mal(30)) {
        tags.push_back({tagZahl, QString::number(1 + w.bis(999))});
        srxDa = true;
        formen << QStringLiteral("SRX without a serial field");
    }
    if (empf && ziel.loc < 0 && w.mal(30)) {
        tags.push_back({tagGrid, QStringLiteral("JO31")});
        formen << QStringLiteral("GRIDSQUARE without a locator field");
    }
    if (empf && ziel.dok < 0 && w.mal(10)) {
        tags.push_back({tagDok, QStringLiteral("K21")});
        formen << QStringLiteral("DARC_DOK without a DOK field");
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const QString& c = l.captions[i];
        if (!empf && f[i].da() && w.mal(25)
            && (c == QLatin1String("NAME") || c == QLatin1String("QTH") || c == QLatin1String("IOTA")
                || c == QLatin1String("RIG"))) {
            tags.push_back({c, c == QLatin1String("NAME") ? QStringLiteral("Zoe") : QStringLiteral("Xx")});
            formen << QStringLiteral("sent: the received caption tag");
        }
    }

    // The fields the tags leave open.
    std::array<bool, 3> offen{};
    int offeneFelder = 0;
    bool offenFrei = false;
    for (std::size_t i = 0; i < 3; ++i) {
        // A field SRX takes by its caption only stays open to the texts.
        offen[i] = f[i].da() && quelle[i] != Quelle::Eigen
                   && (quelle[i] != Quelle::Tag || (int(i) == ziel.serieBreit && tagName[i] == tagZahl));
        offeneFelder += offen[i] ? 1 : 0;
        offenFrei = offenFrei || (offen[i] && f[i].frei);
    }
    auto passtGeformt = [&](const QString& t) {
        for (std::size_t i = 0; i < 3; ++i)
            if (offen[i] && !f[i].frei && passt(f[i].formen, t))
                return true;
        return false;
    };

    // The text's parts: the values in the text, and the tags' values
    // written again.
    std::vector<Teil> teile;
    for (std::size_t i = 0; i < 3; ++i) {
        if (quelle[i] == Quelle::Text)
            teile.push_back({textWert[i], int(i)});
        else if (echo[i])
            teile.push_back({quelle[i] == Quelle::Eigen ? tagWert[i] : textWert[i], int(i), true});
    }
    if (dokMitLuecke >= 0) {
        // Joined only where the word and the number have no other open
        // field and no other part is a DOK of its own.
        const QString& t = textWert[std::size_t(dokMitLuecke)];
        bool andere = offenFrei;
        for (std::size_t i = 0; i < 3; ++i)
            andere = andere || (offen[i] && int(i) != dokMitLuecke && !f[i].frei
                                && (passt(f[i].formen, t.left(1)) || passt(f[i].formen, t.mid(2))));
        for (const Teil& x : teile)
            andere = andere || (x.feld != dokMitLuecke && dokTeil(x.text, l.dokCode));
        // Nor does its word or number agree with another value: a part that
        // repeats a tag's value is used up where it stands first.
        for (const QString& halb : {t.left(1), t.mid(2)}) {
            for (std::size_t i = 0; i < 3; ++i)
                andere = andere || (int(i) != dokMitLuecke && (gleich(halb, wert[i]) || gleich(halb, tagWert[i])));
            for (const auto& [tag, v] : tags)
                andere = andere || gleich(halb, v.toUpper());
        }
        if (andere)
            return std::nullopt;
        formen << QStringLiteral("DOK with a blank");
    }

    // Parts no field takes: they fit no open field (a text number beside
    // SRX with no other open field of a number, a DOK or a locator beside
    // DARC_DOK or GRIDSQUARE that differs), and agree with no value. A DOK
    // or locator that differs from its tag is named even beside an open
    // free field.
    auto sagtSchon = [&](const QString& t) {
        for (std::size_t i = 0; i < 3; ++i)
            if (gleich(t, wert[i]) || gleich(t, tagWert[i]) || gleich(t, textWert[i]))
                return true;
        return std::any_of(tags.begin(), tags.end(), [&](const auto& p) { return gleich(t, p.second.toUpper()); });
    };
    if (w.mal(22)) {
        struct Kandidat {
            QString text;
            const char* form;
            bool nebenFrei;
        };
        std::vector<Kandidat> moeglich;
        const bool dokTag = ziel.dok >= 0 && quelle[std::size_t(ziel.dok)] == Quelle::Tag;
        const bool gridTag = ziel.loc >= 0 && quelle[std::size_t(ziel.loc)] == Quelle::Tag;
        const bool zahlTag = ziel.serie >= 0 && quelle[std::size_t(ziel.serie)] == Quelle::Tag && srxZahl;
        moeglich.push_back({QStringLiteral("XYZ"), "a word no field takes", false});
        moeglich.push_back({QStringLiteral("X-1"), "a word no field takes", false});
        moeglich.push_back({QString::number(1000 + w.bis(9000)),
                            zahlTag ? "a text number beside a differing SRX" : "a number no field takes", false});
        moeglich.push_back({QChar(u'A' + w.bis(26)) + QString::number(10 + w.bis(90)),
                            dokTag ? "a text DOK beside a differing DARC_DOK" : "a DOK no field takes", dokTag});
        static const char* const fremdeLocs[] = {"IO91", "KN05WM", "IN78"};
        moeglich.push_back({QString::fromLatin1(w.aus(fremdeLocs)),
                            gridTag ? "a text locator beside a differing GRIDSQUARE" : "a locator no field takes",
                            gridTag});
        std::vector<Kandidat> gut;
        for (const Kandidat& k : moeglich)
            if (!istRapport(k.text) && !passtGeformt(k.text) && (!offenFrei || k.nebenFrei) && !sagtSchon(k.text)
                && std::none_of(teile.begin(), teile.end(), [&](const Teil& x) { return gleich(x.text, k.text); }))
                gut.push_back(k);
        for (int n = w.mal(25) ? 2 : 1; n > 0 && !gut.empty(); --n) {
            const std::size_t k = std::size_t(w.bis(int(gut.size())));
            teile.push_back({gut[k].text, -1});
            formen << QString::fromLatin1(gut[k].form);
            gut.erase(gut.begin() + std::ptrdiff_t(k));
        }
    }
    // A part too long to be tried, or parts beyond the bound of eight (only
    // where no free field could take them as a run): named at the end.
    if (!teile.empty() && w.mal(4)) {
        teile.push_back({QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), -1, false, true});
        formen << QStringLiteral("a part longer than 32");
    } else if (!teile.empty() && !offenFrei && w.mal(5)) {
        const qsizetype bis = 9 + w.bis(2);
        for (int n = 1; woerter(teile).size() < bis; ++n)
            teile.push_back({QStringLiteral("X-%1").arg(n + 1), -1, false, true});
        formen << QStringLiteral("parts beyond eight");
    }
    const bool hintenDa = std::any_of(teile.begin(), teile.end(), [](const Teil& x) { return x.hinten; });

    // The texts: SRX_STRING alone, the exchange behind the report alone,
    // both with the same values, or the parts split between them.
    std::array<std::vector<Teil>, 2> texte;
    int modus = teile.empty() ? 0 : (w.mal(40) ? 0 : w.mal(50) ? 1 : w.mal(50) ? 2 : 3);
    // The bound of eight counts the parts of one text: those parts stay in one.
    if (modus == 3 && std::count_if(teile.begin(), teile.end(), [](const Teil& x) { return x.hinten; }) > 1)
        modus = 0;
    if (modus == 3) {
        for (const Teil& x : teile)
            texte[x.hinten || w.mal(50) ? 0 : 1].push_back(x);
        if (texte[0].empty() || texte[1].empty()) {
            texte = {};
            modus = 0;
        }
    }
    if (modus != 3)
        texte[modus == 1 ? 1 : 0] = teile;

    Lesarten lesung = lesarten(texte, f, offen, l.dokCode);
    if (!lesung.gezogenGilt)
        return std::nullopt;
    const auto ordnen = [](std::vector<Teil>& t) {
        // In the fields' order, the parts no field takes behind them.
        std::stable_sort(t.begin(), t.end(), [](const Teil& a, const Teil& b) {
            const int x = a.hinten ? 9 : (a.feld < 0 ? 8 : a.feld), y = b.hinten ? 9 : (b.feld < 0 ? 8 : b.feld);
            return x < y;
        });
    };
    if (lesung.anzahl == 1) {
        // The shapes alone tell the parts apart: any order.
        for (std::vector<Teil>& t : texte)
            if (w.mal(35)) {
                const auto n = std::size_t(std::count_if(t.begin(), t.end(), [](const Teil& x) { return !x.hinten; }));
                for (std::size_t k = n; k > 1; --k)
                    std::swap(t[k - 1], t[std::size_t(w.bis(int(k)))]);
            }
        formen << QStringLiteral("parts told apart by their shapes");
    } else {
        // The place decides: the parts in the fields' order, in one text.
        if (dokMitLuecke >= 0)
            return std::nullopt;
        if (modus == 3) {
            modus = 0;
            texte = {teile, {}};
        }
        for (std::vector<Teil>& t : texte)
            ordnen(t);
        lesung = lesarten(texte, f, offen, l.dokCode);
        if (!lesung.gezogenVorn)
            return std::nullopt;
        formen << QStringLiteral("parts at their own place");
    }
    if (modus == 2) {
        // The same values in both texts: stored once, nothing named; a
        // locator one of them writes to the square only stores the longer.
        for (const Teil& x : texte[0]) {
            if (x.feld < 0)
                continue;
            Teil y = x;
            y.verbraucht = true;
            if (istLocator(x.text) && x.text.size() == 6 && w.mal(40)) {
                y.text = x.text.left(4);
                formen << QStringLiteral("both texts, the locator once to the square");
            }
            texte[1].push_back(y);
        }
        if (w.mal(50))
            std::swap(texte[0], texte[1]);
    }
    formen << (modus == 0 ? QStringLiteral("SRX_STRING") : modus == 1 ? QStringLiteral("behind the report")
               : modus == 2                                            ? QStringLiteral("both texts, the same values")
                                                                      : QStringLiteral("both texts, split"));

    // A value of a report's shape in front of a text is read as the report
    // wherever another number stands in the text, SRX is a number, or the
    // text has more parts than the layout has fields: there it is not
    // written (nor a value written again in front).
    for (const std::vector<Teil>& t : texte) {
        const QStringList wo = woerter(t);
        if (!wo.isEmpty() && istRapport(wo.front())
            && (t.front().verbraucht || alsRapport(wo, srxDa, std::min(aktiv, offeneFelder))))
            return std::nullopt;
        if (hatDokFeld(l) && koennteVerbinden(t, l.dokCode))
            return std::nullopt;
    }

    // How the texts are written: parted by blanks or "/" (mixed), upper or
    // lower case; the report in front of SRX_STRING as well, where it is
    // read as one.
    static const char* const rapporte[] = {"599", "59", "5NN", "57"};
    const bool klein = w.mal(25);
    auto schreibe = [&](const std::vector<Teil>& t) {
        QString ex;
        for (std::size_t k = 0; k < t.size(); ++k) {
            if (k > 0)
                ex += w.mal(65) ? QStringLiteral(" ") : QStringLiteral("/");
            ex += t[k].text;
        }
        return klein ? ex.toLower() : ex;
    };
    QString textTag = schreibe(texte[0]);
    if (!textTag.isEmpty() && !hintenDa && w.mal(30)) {
        // Read as the report by every count: a number among the parts that
        // are values, SRX a number, or more parts than the layout's fields
        // without the parts written again.
        QStringList wo{QStringLiteral("599")};
        for (const Teil& x : texte[0])
            if (!x.verbraucht)
                wo << x.text.split(QLatin1Char(' '));
        if (alsRapport(wo, srxZahl, aktiv)) {
            const QString r = QString::fromLatin1(w.aus(rapporte));
            textTag = (klein ? r.toLower() : r) + (w.mal(70) ? QStringLiteral(" ") : QStringLiteral("/")) + textTag;
            formen << QStringLiteral("report in front of SRX_STRING");
        }
    }
    const QString rapport = QString::fromLatin1(w.aus(rapporte));
    QString rapportTag = rapport;
    if (!texte[1].empty()) {
        // A report of two characters needs a blank or "/" behind it.
        const QString trenner = rapport.size() == 2 ? (w.mal(70) ? QStringLiteral(" ") : QStringLiteral("/"))
                                                    : (w.mal(60) ? QStringLiteral(" ") : QString());
        rapportTag = rapport + trenner + schreibe(texte[1]);
    }

    // What the split must give: each field its value, the notice a line for
    // each text with parts no field takes and for each tag named.
    for (std::size_t i = 0; i < 3; ++i)
        fall.felder[i] = soll[i].toUpper();
    if (dokMitLuecke >= 0)
        fall.felder[std::size_t(dokMitLuecke)] = wert[std::size_t(dokMitLuecke)];
    for (std::size_t t = 0; t < 2; ++t) {
        QStringList genannt;
        for (const Teil& x : texte[t])
            if (x.feld < 0)
                genannt << x.text;
        if (!genannt.isEmpty())
            fall.hinweise << textHinweis(t == 0 ? tagText : tagRapport, t == 0 ? textTag : rapportTag, genannt);
    }

    if (!textTag.isEmpty())
        fall.adif += adifFeld(tagText, textTag);
    fall.adif += adifFeld(tagRapport, rapportTag);
    for (std::size_t i = 0; i < 3; ++i)
        if (quelle[i] == Quelle::Eigen || quelle[i] == Quelle::Tag)
            tags.push_back({tagName[i], tagWert[i]});
    if (w.mal(50))
        std::reverse(tags.begin(), tags.end());
    for (const auto& [tag, v] : tags)
        fall.adif += adifFeld(tag, klein ? v.toLower() : v);
    for (const Feld& x : f)
        if (!x.zuordnung.isEmpty())
            fall.zuordnung << x.zuordnung;
    if (l.eigeneStation)
        formen << QStringLiteral("own station's layout");
    fall.form = formen.join(QLatin1Char(';'));
    return fall;
}

std::string zeilen(const QStringList& l)
{
    return l.isEmpty() ? std::string("(none)") : l.join(QStringLiteral(" // ")).toStdString();
}

// The forms the generator must have drawn at least once over all layouts
// (a generator that stops writing one tests it no more).
const char* const kFormen[] = {
    "own tag", "own tag and the text", "own tag assigned", "SRX alone", "SRX and the text", "STX alone",
    "STX and the text", "DARC_DOK alone", "DARC_DOK and the text", "GRIDSQUARE alone", "GRIDSQUARE and the text",
    "GRIDSQUARE of six beside the square", "GRIDSQUARE of four beside six in the text", "DOK with a blank",
    "SRX beside DARC_DOK in one field", "SRX of a wrong shape", "DARC_DOK of a wrong shape",
    "SRX without a serial field", "GRIDSQUARE without a locator field", "DARC_DOK without a DOK field",
    "sent: the received caption tag", "a word no field takes", "a number no field takes",
    "a text number beside a differing SRX", "a text DOK beside a differing DARC_DOK",
    "a text locator beside a differing GRIDSQUARE", "a part longer than 32", "parts beyond eight",
    "parts told apart by their shapes", "parts at their own place", "SRX_STRING", "behind the report",
    "both texts, the same values", "both texts, split", "both texts, the locator once to the square",
    "report in front of SRX_STRING", "own station's layout", "SRX in a field that takes it by its caption",
};

// Each layout of the definitions, received and sent, built with an empty
// header and with a German station's (the layouts that differ), with 60
// records each, and the canton and serial of the Swiss contest on the sent
// side as well; a layout stops after 5 failures, so that one fault does
// not flood the log.
TEST_F(AdifAustauschGeneriert, DrawnRecordsOfEveryLayoutGiveTheValuesTheyWereMadeFrom)
{
    constexpr int kSaetze = 60;
    constexpr int kFehlerJeLayout = 5;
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

    std::map<std::string, int> formen;
    Wuerfel w(108u);
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.name());
        const std::array<Feld, 3> f = felderDes(l);
        int fehler = 0;
        int gezogen = 0;
        for (int versuch = 0; gezogen < kSaetze && versuch < 50 * kSaetze && fehler < kFehlerJeLayout; ++versuch) {
            const std::optional<Fall> fall = zieheFall(l, f, w);
            if (!fall)
                continue;
            ++gezogen;
            for (const QString& x : fall->form.split(QLatin1Char(';')))
                ++formen[x.toStdString()];
            const std::optional<AdifSatz> satz = leseAdifSatz(fall->adif + QStringLiteral("<EOR>"));
            ASSERT_TRUE(satz) << fall->adif.toStdString();
            TAdifSatzWerte werte(*satz, fall->zuordnung.isEmpty() ? nullptr : &fall->zuordnung);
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
            // The notice's lines in any order.
            QStringList sollHinweise = fall->hinweise;
            sollHinweise.sort();
            hinweise.sort();
            if (got != fall->felder || hinweise != sollHinweise) {
                ++fehler;
                ADD_FAILURE() << "record: " << fall->adif.toStdString()
                              << (fall->zuordnung.isEmpty()
                                      ? std::string()
                                      : " (assigned: " + fall->zuordnung.join(QStringLiteral(", ")).toStdString() + ")")
                              << "\n  layout: " << l.name() << "\n  expected: " << fall->felder[0].toStdString()
                              << " | " << fall->felder[1].toStdString() << " | " << fall->felder[2].toStdString()
                              << "\n  got:      " << got[0].toStdString() << " | " << got[1].toStdString() << " | "
                              << got[2].toStdString() << "\n  expected notice: " << zeilen(sollHinweise)
                              << "\n  got notice:      " << zeilen(hinweise);
            }
        }
        if (fehler < kFehlerJeLayout) {
            EXPECT_EQ(gezogen, kSaetze) << "the generator drew too few records";
        } else {
            ADD_FAILURE() << "stopped after " << fehler << " failures";
        }
    }
    for (const char* x : kFormen)
        EXPECT_GT(formen[x], 0) << "no record of the form: " << x;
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
        // Another number stands in the text: 599 is the report; GA is the
        // state, and the keyword stays empty.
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
        // 519 has a report's shape and the text more parts than the layout
        // has fields: it is the report, and the text gives no serial. K33
        // is the DOK at its own place, XYZ named.
        {"519 K33 XYZ in serial and DOK", {7, 4, 0}, {"LFD.NR", "DOK", ""}, u'!', true,
         "<SRX_STRING:11>519 K33 XYZ", {"", "K33", ""},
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
