// The exchange split of the ADIF import, tried on every exchange layout of
// the program's contests with records drawn from a fixed seed: the values of
// each field are drawn first, then written as other loggers write them
// (SRX_STRING, the exchange behind the report of RST_RCVD, SRX, DARC_DOK,
// GRIDSQUARE; on the sent side STX_STRING, RST_SENT and STX), and what the
// split gives must be the values drawn, with exactly the values left out
// named in the notice. The generator writes only records with one best
// reading; the forms that need a tie-break of their own stand in a written
// table at the end, each with its reason.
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
#include <bit>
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
// case, as the import hands them over; empty on the sent side) and the
// header code the DOK check judges by.
struct Layout {
    Arten arten{};
    Captions captions;
    QChar dokCode;
    bool empfangen = true;

    std::string name() const
    {
        std::string s = empfangen ? "received [" : "sent [";
        for (std::size_t i = 0; i < 3; ++i)
            s += (i ? "," : "") + std::to_string(arten[i]);
        s += "]";
        if (empfangen)
            s += " \"" + captions[0].toStdString() + "|" + captions[1].toStdString() + "|"
                 + captions[2].toStdString() + "\"";
        if (!dokCode.isNull())
            s += dokCode.unicode() >= 32 ? " code '" + QString(dokCode).toStdString() + "'"
                                          : " code " + std::to_string(dokCode.unicode());
        return s;
    }
};

// Codes whose DOK check differs from the common one: the cantons ('z' and
// 16), the Holyland areas ('H') and NM ('1').
bool eigenerDokCode(QChar c) { return c == u'z' || c == QChar(16) || c == u'H' || c == u'1'; }

bool hatDokFeld(const Arten& a) { return std::find(a.begin(), a.end(), eRSTDOK) != a.end(); }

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
    // DOK check is its own.
    static std::vector<Layout> layoutsDerDefinitionen(bool empfangen)
    {
        std::vector<Layout> r;
        std::vector<std::string> gesehen;
        for (const TContestCodeZeile& z : contestCodes()) {
            for (int kat = 0; kat <= 12; ++kat) {
                TContestRec rec;
                TContestKopf kopf{};
                kopf.Teilnahmeart = std::uint8_t(kat);
                oContestFkt->InitContestRecKopf(rec, kopf, z.code, 1);
                Layout l;
                l.empfangen = empfangen;
                if (empfangen) {
                    l.arten = {rec.ZweitRSTr, rec.DrittRSTr, rec.ViertRSTr};
                    l.captions = {rec.RST2caption.str().trimmed().toUpper(), rec.RST3caption.str().trimmed().toUpper(),
                                  rec.RST4caption.str().trimmed().toUpper()};
                } else {
                    l.arten = {rec.ZweitRSTs, rec.DrittRSTs, rec.ViertRSTs};
                }
                if (l.arten == Arten{0, 0, 0})
                    continue;
                if (hatDokFeld(l.arten))
                    l.dokCode = QChar(z.code);
                std::string schluessel = l.name();
                if (hatDokFeld(l.arten) && !eigenerDokCode(l.dokCode))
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

// Whether a part has a shape of the forms at all (a DOK the check refuses,
// a broken locator and two unknown letters for a state count: they go in).
bool passt(unsigned formen, const QString& t)
{
    if (istRapport(t))
        return (formen & fZahl) && istZahl(t);
    if ((formen & fZahl) && istZahl(t))
        return true;
    if ((formen & fDok) && alnum(t) && mitBuchstabe(t) && t.size() <= 8)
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

// --- Fields ----------------------------------------------------------------

enum class Vorrat { Keiner, Serial, Zahl2, Zahl4, Dok, DokOderSerial, Kanton, Loc4, Loc6, Name, Staat,
                    Ldk, Area, Prefix, Code, Qth, Klasse, Iota, YlOm, Rig, Alter, Jahr, Nummer, Kennwort, Text };

struct Feld {
    std::int32_t art = 0;
    unsigned formen = 0; // shapes a part must have (free text: none)
    bool frei = false;   // free text: takes what no shaped field takes
    bool srx = false;    // SRX (STX) is one of its sources
    bool darcDok = false;
    bool grid = false;
    bool nrUnklar = false; // the caption names NR inside a word: whether it widens is open
    Vorrat vorrat = Vorrat::Keiner;
    bool optional = false;
};

QStringList captionWoerter(const QString& c)
{
    QString t = c;
    t.replace(QLatin1Char('/'), QLatin1Char(' '));
    return t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

std::array<Feld, 3> felderDes(const Layout& l)
{
    std::array<Feld, 3> r;
    const bool iparc = std::find(l.arten.begin(), l.arten.end(), eRSTUSStaat) != l.arten.end();
    for (std::size_t i = 0; i < 3; ++i) {
        Feld& f = r[i];
        f.art = l.arten[i];
        const QString cap = l.captions[i];
        const QStringList w = captionWoerter(cap);
        const bool nr = w.contains(QLatin1String("NR")) || w.contains(QLatin1String("LFD.NR"))
                        || w.contains(QLatin1String("LFD.NR."));
        f.nrUnklar = !nr && cap.contains(QLatin1String("NR"));
        switch (f.art) {
        case eRSTKeins: break;
        case eRSTLfdNr:
        case eRSTLfdNrMode:
        case eRSTLfdNrBand:
            f.formen = fZahl;
            f.srx = true;
            f.vorrat = Vorrat::Serial;
            break;
        case eRSTZahl2: f.formen = fZahl; f.vorrat = Vorrat::Zahl2; break;
        case eRSTZahl4: f.formen = fZahl; f.vorrat = Vorrat::Zahl4; break;
        case eRSTDOK:
            f.formen = fDok;
            f.darcDok = true;
            f.vorrat = l.dokCode == u'z' || l.dokCode == QChar(16) ? Vorrat::Kanton : Vorrat::Dok;
            break;
        case eRSTLoc4: f.formen = fLoc; f.grid = true; f.vorrat = Vorrat::Loc4; break;
        case eRSTLoc6: f.formen = fLoc; f.grid = true; f.vorrat = Vorrat::Loc6; break;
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
        if (!l.empfangen)
            continue;
        // A caption widens a field: NR (a number, and SRX), DOK, a state.
        if (nr && f.art != eRSTKeins) {
            f.formen |= fZahl;
            f.srx = true;
            if (f.art == eRSTDOK)
                f.vorrat = Vorrat::DokOderSerial;
        }
        if (w.contains(QLatin1String("DOK")) && f.art != eRSTKeins)
            f.formen |= fDok;
        if ((w.contains(QLatin1String("STATE")) || w.contains(QLatin1String("US-STATE"))) && f.art != eRSTKeins)
            f.formen |= fStaat;
    }
    return r;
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

QString ziehe(Vorrat v, Wuerfel& w, QChar dokCode, bool einzigesFreiesFeld)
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
        for (;;) {
            const QString d = QChar(u'A' + w.bis(26)) + QString::number(1 + w.bis(99)).rightJustified(2, u'0');
            if (contlogDOKok(d, dokCode))
                return d;
        }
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
        if (einzigesFreiesFeld && w.mal(30))
            return w.mal(50) ? QStringLiteral("BAD TOELZ") : QStringLiteral("NEW ZEALAND");
        return QString::fromLatin1(w.aus(texte));
    }
    return {};
}

// One value of the record: the field it is drawn for (-1: a part no field
// takes, or an SRX that differs from the text's serial) and where it
// stands in the file.
struct Einheit {
    int feld = -1;
    QString wert;      // the value as drawn; in the text (upper case)
    bool imText = false;
    bool einzeln = false; // in its single tag (SRX/STX, DARC_DOK, GRIDSQUARE)
    QString einzelWert;   // the single tag's value
    bool konflikt = false; // an SRX beside the text's serial, another number
};

// Which fields a value can go into by its sources and shape (free fields by
// their rule, checked in the count below).
unsigned kandidaten(const Einheit& u, const std::array<Feld, 3>& f)
{
    unsigned r = 0;
    for (int i = 0; i < 3; ++i) {
        if (f[i].art == eRSTKeins)
            continue;
        bool ja = false;
        if (u.imText)
            ja = f[i].frei ? !istRapport(u.wert) : passt(f[i].formen, u.wert);
        if (u.einzeln && u.feld >= 0) {
            // A single tag feeds only the fields of its own kind.
            const Feld& eigen = f[std::size_t(u.feld)];
            if (eigen.srx && istZahl(u.einzelWert))
                ja = ja || f[i].srx;
            else if (eigen.darcDok)
                ja = ja || f[i].darcDok;
            else if (eigen.grid)
                ja = ja || f[i].grid;
        }
        if (u.konflikt)
            ja = f[i].srx;
        if (ja)
            r |= 1u << i;
    }
    return r;
}

// The ways to store every value drawn, each in one field of its shape and
// sources, with the rule of free text: a part a shaped field fits goes into
// a free field only where each such shaped field holds another part of the
// text. anzahl: how many; gezogen: whether the fields the values were drawn
// for are one of them.
struct Lesarten {
    int anzahl = 0;
    bool gezogen = false;
};

Lesarten ganzeLesarten(const std::vector<Einheit>& einheiten, const std::array<Feld, 3>& f)
{
    std::vector<const Einheit*> u;
    for (const Einheit& e : einheiten)
        if (e.feld >= 0)
            u.push_back(&e);
    std::vector<unsigned> kand;
    for (const Einheit* e : u)
        kand.push_back(kandidaten(*e, f));
    Lesarten r;
    std::vector<int> wahl(u.size(), -1);
    const auto erlaubt = [&]() {
        for (std::size_t k = 0; k < u.size(); ++k) {
            const auto i = std::size_t(wahl[k]);
            if (!f[i].frei)
                continue;
            for (int g = 0; g < 3; ++g) {
                const Feld& fg = f[std::size_t(g)];
                if (fg.art == eRSTKeins || fg.frei || !passt(fg.formen, u[k]->wert))
                    continue;
                bool belegt = false;
                for (std::size_t m = 0; m < u.size(); ++m)
                    belegt = belegt || (m != k && wahl[m] == g && u[m]->imText);
                if (!belegt)
                    return false;
            }
        }
        return true;
    };
    const std::function<void(std::size_t, unsigned)> weiter = [&](std::size_t k, unsigned offen) {
        if (k == u.size()) {
            if (!erlaubt())
                return;
            ++r.anzahl;
            bool gezogen = true;
            for (std::size_t m = 0; m < u.size(); ++m)
                gezogen = gezogen && wahl[m] == u[m]->feld;
            r.gezogen = r.gezogen || gezogen;
            return;
        }
        for (int i = 0; i < 3; ++i)
            if ((kand[k] & offen & (1u << i)) != 0) {
                wahl[k] = i;
                weiter(k + 1, offen & ~(1u << i));
            }
    };
    weiter(0, 7u);
    return r;
}

// A DOK of a letter word and its number parted by a blank ("B 01"): the
// rules may join them where the word alone is no DOK and no other part is
// one with a digit. The generator writes no such pair.
bool koennteVerbinden(const QStringList& teile, QChar dokCode)
{
    for (qsizetype k = 0; k + 1 < teile.size(); ++k) {
        const QString& a = teile[k];
        const QString& b = teile[k + 1];
        if (!alnum(a) || mitZiffer(a) || !istZahl(b) || b.size() > 2)
            continue;
        if (contlogDOKok(a, dokCode) || !contlogDOKok(a + b, dokCode))
            continue;
        bool anderer = false;
        for (qsizetype m = 0; m < teile.size(); ++m)
            anderer = anderer || (m != k && m != k + 1 && mitZiffer(teile[m]) && contlogDOKok(teile[m], dokCode));
        if (!anderer)
            return true;
    }
    return false;
}

QString adifFeld(const char* tag, const QString& wert)
{
    return QStringLiteral("<%1:%2>%3 ").arg(QLatin1String(tag)).arg(wert.size()).arg(wert);
}

// One record drawn for a layout, and what the split must give.
struct Fall {
    QString adif;
    std::array<QString, 3> felder;
    QStringList hinweise;
};

const QString kKeinemFeld = QStringLiteral(" keinem Feld zugeordnet");

QString textHinweis(const char* tag, const QString& ganz, const QString& teil)
{
    return QLatin1String(tag) + QStringLiteral(" \u201E") + ganz.trimmed().toUpper() + QStringLiteral("\u201C: ")
           + teil.toUpper() + kKeinemFeld;
}

// Draws one record; nullopt when the draw must be thrown away (it would
// need a tie-break the generator does not write).
std::optional<Fall> zieheFall(const Layout& l, const std::array<Feld, 3>& f, Wuerfel& w)
{
    const bool empf = l.empfangen;
    const char* tagText = empf ? "SRX_STRING" : "STX_STRING";
    const char* tagRapport = empf ? "RST_RCVD" : "RST_SENT";
    const char* tagZahl = empf ? "SRX" : "STX";
    int aktiv = 0, frei = 0, srxFelder = 0;
    bool nrUnklar = false;
    for (const Feld& x : f) {
        aktiv += x.art != eRSTKeins;
        frei += x.frei;
        srxFelder += x.srx;
        nrUnklar = nrUnklar || x.nrUnklar;
    }

    // The values.
    std::vector<Einheit> u;
    for (int i = 0; i < 3; ++i) {
        const Feld& x = f[std::size_t(i)];
        if (x.art == eRSTKeins)
            continue;
        // The IPA contest's keyword and state may be missing; a sent field
        // may be missing anywhere (the row keeps its preset).
        if ((x.optional && w.mal(25)) || (!empf && w.mal(20)))
            continue;
        Einheit e;
        e.feld = i;
        e.wert = ziehe(x.vorrat, w, l.dokCode, aktiv == 1);
        e.imText = true;
        u.push_back(e);
    }

    // Single tags beside or instead of the text.
    for (Einheit& e : u) {
        const Feld& x = f[std::size_t(e.feld)];
        const bool zahl = istZahl(e.wert);
        if ((x.srx && zahl && !nrUnklar) || (empf && x.darcDok && !zahl) || (empf && x.grid)) {
            const int r = w.bis(100);
            if (r < 45) {
                e.einzeln = true;
                e.einzelWert = e.wert;
                e.imText = r >= 25; // beside the text (the same value) or instead of it
                if (x.grid && e.imText && e.wert.size() == 6 && w.mal(50))
                    e.wert = e.wert.left(4); // the text gives the square, GRIDSQUARE the subsquare
            }
        }
    }

    // An SRX that differs from the text's serial: where the serial field is
    // the only one SRX feeds and the text's serial fits no other field.
    if (srxFelder == 1 && !nrUnklar && w.mal(12)) {
        for (const Einheit& e : u) {
            if (!f[std::size_t(e.feld)].srx || e.einzeln || !e.imText || !istZahl(e.wert))
                continue;
            if (std::popcount(kandidaten(e, f)) != 1)
                break;
            Einheit k;
            k.konflikt = true;
            k.einzeln = true;
            do
                k.einzelWert = QString::number(1 + w.bis(999));
            while (k.einzelWert.toInt() == e.wert.toInt());
            u.push_back(k);
            break;
        }
    }

    std::vector<std::size_t> text;
    for (std::size_t k = 0; k < u.size(); ++k)
        if (u[k].imText)
            text.push_back(k);
    const Lesarten lesarten = ganzeLesarten(u, f);
    if (!lesarten.gezogen)
        return std::nullopt;
    // More than one whole reading: only the order of the parts decides,
    // so all stand in the text, each at its own place (the fields drawn
    // are the first ones of the layout, in order).
    const bool eindeutig = lesarten.anzahl == 1;
    if (!eindeutig) {
        for (std::size_t k = 0; k < u.size(); ++k)
            if (!u[k].imText || u[k].einzeln || u[k].feld != int(k))
                return std::nullopt;
        if (int(u.size()) != aktiv)
            return std::nullopt;
    } else if (w.mal(35)) {
        for (std::size_t k = text.size(); k > 1; --k)
            std::swap(text[k - 1], text[std::size_t(w.bis(int(k)))]);
    }

    // A part no field takes: only in a layout without free text.
    QString extra;
    if (frei == 0 && w.mal(15)) {
        QStringList moeglich;
        for (const char* x : {"XYZ", "1234", "X-1"}) {
            const QString t = QString::fromLatin1(x);
            bool irgendwo = false;
            for (const Feld& y : f)
                irgendwo = irgendwo || (y.art != eRSTKeins && passt(y.formen, t));
            if (!irgendwo)
                moeglich << t;
        }
        if (!moeglich.isEmpty())
            extra = moeglich[w.bis(int(moeglich.size()))];
    }

    QStringList teile;
    for (std::size_t k : text)
        teile << u[k].wert;
    if (!extra.isEmpty()) {
        const int wo = eindeutig && !teile.isEmpty() ? 1 + w.bis(int(teile.size())) : int(teile.size());
        teile.insert(wo, extra);
    }
    // The parts as split (a value of two words counts as two parts).
    QStringList einzelteile;
    for (const QString& t : teile)
        einzelteile << t.split(QLatin1Char(' '));

    bool zahlEinzeln = false;
    for (const Einheit& e : u)
        zahlEinzeln = zahlEinzeln || (e.einzeln && (e.konflikt || f[std::size_t(e.feld)].srx));
    // A value of a report's shape in front of the text is read as the
    // report wherever another number stands in the text, the serial is in
    // SRX, or there are more parts than fields: the generator does not
    // write it there.
    if (!einzelteile.isEmpty() && istRapport(einzelteile.front())) {
        const bool andereZahl = std::count_if(einzelteile.begin() + 1, einzelteile.end(), istZahl) > 0;
        if (andereZahl || zahlEinzeln || einzelteile.size() > aktiv)
            return std::nullopt;
    }
    if (hatDokFeld(l.arten) && koennteVerbinden(einzelteile, l.dokCode))
        return std::nullopt;

    // How the text is written: parted by blanks or "/" (mixed), upper or
    // lower case; in the own text tag, or behind the report.
    static const char* const rapporte[] = {"599", "59", "5NN", "57"};
    const QString rapport = QString::fromLatin1(w.aus(rapporte));
    const bool klein = w.mal(25);
    QString ex;
    for (qsizetype k = 0; k < teile.size(); ++k) {
        if (k > 0)
            ex += w.mal(65) ? QStringLiteral(" ") : QStringLiteral("/");
        ex += teile[k];
    }
    if (klein)
        ex = ex.toLower();
    const bool hinterRapport = !teile.isEmpty() && w.mal(45);
    QString textTag, rapportTag;
    if (hinterRapport) {
        // A report of two characters needs a blank or "/" behind it.
        QString trenner = rapport.size() == 2 ? (w.mal(70) ? QStringLiteral(" ") : QStringLiteral("/"))
                                              : (w.mal(60) ? QStringLiteral(" ") : QString());
        rapportTag = rapport + trenner + ex;
    } else {
        rapportTag = rapport;
        textTag = ex;
        // The report in front of the text as well, where it is read as one
        // (more parts than fields, or the serial given elsewhere).
        if (!teile.isEmpty() && eindeutig && w.mal(30)) {
            const bool andereZahl = std::any_of(einzelteile.begin(), einzelteile.end(), istZahl);
            if (einzelteile.size() + 1 > aktiv || (zahlEinzeln && srxFelder > 0) || andereZahl)
                textTag = (klein ? rapport.toLower() : rapport) + (w.mal(70) ? QStringLiteral(" ") : QStringLiteral("/")) + ex;
        }
    }

    Fall fall;
    for (const Einheit& e : u) {
        if (e.feld < 0)
            continue;
        const Feld& x = f[std::size_t(e.feld)];
        // Preferred: DARC_DOK and GRIDSQUARE before the texts, the texts
        // before SRX.
        QString v = e.imText ? e.wert : e.einzelWert;
        if (e.einzeln && (x.darcDok || x.grid) && !istZahl(e.einzelWert))
            v = e.einzelWert;
        fall.felder[std::size_t(e.feld)] = v.toUpper();
    }
    if (!textTag.isEmpty())
        fall.adif += adifFeld(tagText, textTag);
    fall.adif += adifFeld(tagRapport, rapportTag);
    for (const Einheit& e : u) {
        if (!e.einzeln)
            continue;
        const Feld* x = e.feld >= 0 ? &f[std::size_t(e.feld)] : nullptr;
        const char* tag = e.konflikt || (x->srx && istZahl(e.einzelWert)) ? tagZahl : x->darcDok ? "DARC_DOK" : "GRIDSQUARE";
        fall.adif += adifFeld(tag, klein ? e.einzelWert.toLower() : e.einzelWert);
    }
    if (!extra.isEmpty())
        fall.hinweise << (hinterRapport ? textHinweis(tagRapport, rapportTag, extra) : textHinweis(tagText, textTag, extra));
    for (const Einheit& e : u)
        if (e.konflikt) {
            QString gewertet;
            for (std::size_t i = 0; i < 3; ++i)
                if (f[i].srx && !fall.felder[i].isEmpty())
                    gewertet = fall.felder[i];
            fall.hinweise << QLatin1String(tagZahl) + QLatin1Char(' ') + e.einzelWert + kKeinemFeld
                                 + QStringLiteral(" (gewertet: %1)").arg(gewertet);
        }
    return fall;
}

std::string zeilen(const QStringList& l) { return l.isEmpty() ? std::string("(none)") : l.join(QStringLiteral(" // ")).toStdString(); }

// Each layout of the definitions, received and sent, with 60 records each,
// and the canton and serial of the Swiss contest on the sent side as well;
// a layout stops after 5 failures, so that one fault does not flood the log.
TEST_F(AdifAustauschGeneriert, DrawnRecordsOfEveryLayoutGiveTheValuesTheyWereMadeFrom)
{
    constexpr int kSaetze = 60;
    constexpr int kFehlerJeLayout = 5;
    std::vector<Layout> layouts = layoutsDerDefinitionen(true);
    const std::vector<Layout> gesendet = layoutsDerDefinitionen(false);
    layouts.insert(layouts.end(), gesendet.begin(), gesendet.end());
    Layout kantonNr;
    kantonNr.arten = {eRSTDOK, eRSTLfdNr, eRSTKeins};
    kantonNr.dokCode = QChar(u'z');
    kantonNr.empfangen = false;
    layouts.push_back(kantonNr);

    Wuerfel w(104u);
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
            const std::optional<AdifSatz> satz = leseAdifSatz(fall->adif + QStringLiteral("<EOR>"));
            ASSERT_TRUE(satz) << fall->adif.toStdString();
            TAdifSatzWerte werte(*satz, nullptr);
            QStringList hinweise;
            std::array<QString, 3> got;
            if (l.empfangen) {
                const std::array<TAdifEmpfWert, 3> r = adifEmpfangsWerte(werte, l.arten, l.captions, l.dokCode, &hinweise);
                for (std::size_t i = 0; i < 3; ++i)
                    got[i] = r[i].wert;
            } else {
                got = adifSendeWerte(werte, l.arten, l.dokCode, &hinweise);
            }
            if (got != fall->felder || hinweise != fall->hinweise) {
                ++fehler;
                ADD_FAILURE() << "record: " << fall->adif.toStdString() << "\n  layout: " << l.name()
                              << "\n  expected: " << fall->felder[0].toStdString() << " | "
                              << fall->felder[1].toStdString() << " | " << fall->felder[2].toStdString()
                              << "\n  got:      " << got[0].toStdString() << " | " << got[1].toStdString() << " | "
                              << got[2].toStdString() << "\n  expected notice: " << zeilen(fall->hinweise)
                              << "\n  got notice:      " << zeilen(hinweise);
            }
        }
        if (fehler < kFehlerJeLayout) {
            EXPECT_EQ(gezogen, kSaetze) << "the generator found too few records of one reading";
        } else {
            ADD_FAILURE() << "stopped after " << fehler << " failures";
        }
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
