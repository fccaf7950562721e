// The program's own ADIF export read back by the import, on every exchange
// layout of the contests' definitions (built with an empty header and with
// one of a German station: own call, DOK and number), received and sent.
// QSOs are drawn field by field from the shapes each kind of field holds,
// stored as the log window stores a typed QSO (report and exchange fields
// joined as the row joins them, serials as the save pads them, the DOK,
// locator, name and QTH columns the row fills for such a QSO), written by
// the ADIF export with both answers to "nur RS(T)?" into a file under the
// export's header, read by the program's ADIF reader and handed to the
// import's exchange split as the log window hands it a record of that file. Every field must come back as drawn and the notice
// must name nothing: the oracle is the drawn QSO itself, never a reading
// of the file.
// The forms drawn on every layout, on both sides:
// - fields left empty, in every place and together: every received field
//   (the whole-QSO test asks for none; a received serial the row fills
//   itself comes back as it fills it), every sent field but the serial
//   the program numbers. The row keeps an empty field's place with "/"
//   (contlogErstelleRST), so the export writes "015//ANNA/67" (middle),
//   "/A/ANNA/67" (first: the text begins with "/", "599/A/ANNA/67" in the
//   whole RST, "59 /A/ANNA/67" behind a two-character report) and
//   "015/A" (last: nothing behind the last value); with nothing behind
//   the report no exchange tag at all (only RS(T)) or the report alone;
// - a report left empty (the report field emptied, the reports not fixed):
//   each QSO drawn comes again with the sent, the received or both reports
//   empty, which read back empty with their exchange in its places;
// - values of several words in every name, QTH and free field ("HANS
//   PETER", "BAD TOELZ", the rig "FT 991", "HANS PETER/67"), beside other
//   text fields too ("537/FT 991");
// - values of a report's shape (51-59, 511-599, the DOK "5N") in every
//   number and code field, the first place included, with values of
//   several words behind them.
#include "../contestlog/definitionslog_fixture.h"

#include "contest/contest_globals.h"
#include "contest/definitions/contestcodes.h"
#include "contest/definitions/contestfkt.h"
#include "contest/definitions/contesttype.h"
#include "contest/rules/contlogalle.h"
#include "contest/rules/contlogregeln.h"
#include "contest/tables/dbcontest.h"
#include "contestlog/adifimport/adifimportregeln.h"
#include "contestlog/speichern/qsospeichern.h"
#include "contestlog/window/contlogstdfkt.h"
#include "core/globals.h"
#include "core/text/adifleser.h"
#include "core/text/cp1252.h"
#include "globals_setzen.h"
#include "layout_kopf.h"
#include "refdata/refdata_globals.h"
#include "results/allerout.h"
#include "results/results_globals.h"
#include "services/services_globals.h"
#include "settings/settings_globals.h"
#include "settings/setups.h"
#include "storage/storage_globals.h"
#include "ui/controls/hpedit.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace melvok {
namespace {

using Arten = std::array<std::int32_t, 3>;
using Werte = std::array<QString, 3>;

bool istSerial(std::int32_t art) { return art == eRSTLfdNr || art == eRSTLfdNrMode || art == eRSTLfdNrBand; }
// The kinds whose field holds text of any shape (a name, a QTH, free text).
bool istText(std::int32_t art) { return art == eRSTName || art == eRSTQTH || art == eRSTFrei; }

// The words of a field's caption as the row shows it above the field
// ("DOK / lfd.Nr." holds a DOK or a serial, "State,ITU,Nr" a state or a
// number).
QStringList captionWoerter(const QString& caption)
{
    QString t = caption.trimmed().toUpper();
    t.replace(QLatin1Char('/'), QLatin1Char(' '));
    t.replace(QLatin1Char(','), QLatin1Char(' '));
    return t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool nenntNummer(const QStringList& w)
{
    return w.contains(QLatin1String("NR")) || w.contains(QLatin1String("NR.")) || w.contains(QLatin1String("LFD.NR"))
           || w.contains(QLatin1String("LFD.NR."));
}

// --- Contests ----------------------------------------------------------------

// One contest as a log of it is made: its code, category and header (empty,
// or a German station's own call, DOK and number) and the definition that
// gives its exchange layout, captions and presets.
struct Kontest {
    char16_t code = 0;
    int kategorie = 0;
    bool eigeneStation = false;
    TContestRec rec{};

    Arten empfangen() const { return {rec.ZweitRSTr, rec.DrittRSTr, rec.ViertRSTr}; }
    Arten gesendet() const { return {rec.ZweitRSTs, rec.DrittRSTs, rec.ViertRSTs}; }
    std::array<QString, 3> captions() const
    {
        return {rec.RST2caption.str().trimmed().toUpper(), rec.RST3caption.str().trimmed().toUpper(),
                rec.RST4caption.str().trimmed().toUpper()};
    }
    std::array<QString, 3> vorgaben() const
    {
        return {rec.sZweitRSTs.str().trimmed().toUpper(), rec.sDrittRSTs.str().trimmed().toUpper(),
                rec.sViertRSTs.str().trimmed().toUpper()};
    }
    std::string name() const
    {
        const std::array<QString, 3> c = captions();
        const Arten e = empfangen(), g = gesendet();
        std::string s =
            code >= 32 && code < 127 ? std::string("code '") + char(code) + "'" : "code " + std::to_string(int(code));
        s += " cat " + std::to_string(kategorie) + (eigeneStation ? " (own station)" : "") + " received [";
        for (std::size_t i = 0; i < 3; ++i)
            s += (i ? "," : "") + std::to_string(e[i]);
        s += "] sent [";
        for (std::size_t i = 0; i < 3; ++i)
            s += (i ? "," : "") + std::to_string(g[i]);
        s += "] \"" + c[0].toStdString() + "|" + c[1].toStdString() + "|" + c[2].toStdString() + "\"";
        return s;
    }
};

// Every contest of the definitions whose log writes its exchange its own
// way, over all codes and categories 0 to 12, with an empty header and with
// a German station's (as the import's layouts are enumerated). The export
// depends on the code beside the layout (the DTC's LDK, the Kulturerbe
// contest's received exchange in NAME and QTH, the AREA and LDK
// multipliers) and the DOK check on the header code, so each code keeps
// its own layouts.
// Listener categories are left out: their export writes the heard
// station's report and exchange as RST_SENT, with no exchange tags, so the
// file holds no sent exchange to read back by its nature.
std::vector<Kontest> kontesteDerDefinitionen()
{
    std::vector<Kontest> r;
    std::vector<std::string> gesehen;
    for (const bool eigen : {false, true})
        for (const TContestCodeZeile& z : contestCodes())
            for (int kat = 0; kat <= 12; ++kat) {
                Kontest k;
                k.code = z.code;
                k.kategorie = kat;
                k.eigeneStation = eigen;
                TContestKopf kopf = testsupport::layoutKopf(kat, eigen);
                oContestFkt->InitContestRecKopf(k.rec, kopf, z.code, 1);
                if (k.rec.SWLMode || (k.empfangen() == Arten{0, 0, 0} && k.gesendet() == Arten{0, 0, 0}))
                    continue;
                // The layout and the code; not the category or the header.
                const std::string name = k.name();
                const std::string schluessel = std::to_string(int(k.code)) + name.substr(name.find(" received"))
                                               + (k.rec.MultiSet.contains(eMultiArea) ? " area" : "")
                                               + (k.rec.MultiSet.contains(eMultiLDK) ? " ldk" : "");
                if (std::find(gesehen.begin(), gesehen.end(), schluessel) != gesehen.end())
                    continue;
                gesehen.push_back(schluessel);
                r.push_back(k);
            }
    return r;
}

// --- Values ------------------------------------------------------------------

class Wuerfel {
public:
    explicit Wuerfel(std::uint32_t saat) : m_g(saat) {}
    int bis(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(m_g)); }
    int von(int a, int b) { return a + bis(b - a + 1); }
    QString zahl(int a, int b, int breite = 0)
    {
        return QString::number(von(a, b)).rightJustified(breite, QLatin1Char('0'));
    }
    QString aus(const QStringList& l) { return l[bis(int(l.size()))]; }
    QChar buchstabe(char bisZeichen = 'Z') { return QChar(char16_t(u'A' + bis(bisZeichen - 'A' + 1))); }

private:
    std::mt19937 m_g;
};

// What one exchange field of a side holds: its kind, the caption the row
// shows above it, its preset, and whether the operator may leave it empty.
struct Feld {
    std::int32_t art = 0;
    QStringList woerter;
    QString vorgabe;
    char16_t code = 0;
    bool gesendet = false;
    // Every field but the sent serial, which the program numbers itself.
    bool leerbar = false;
    // What the row stores for the field left empty: a received serial
    // the row fills with "000" (by the contest's setting, or the IARU
    // fieldday's new row), else nothing.
    QString leer;
    // The name and age of the Handtastenparty ("ANNA/67", "ANNA").
    bool nameAlter = false;
};

// A number that looks like a report: 51 to 59 or 511 to 599.
QString rapportZahl(Wuerfel& w, bool kurz)
{
    return kurz ? QStringLiteral("5") + w.zahl(1, 9) : QStringLiteral("5") + w.zahl(1, 9) + w.zahl(1, 9);
}

// The shape a report has where it may stand in front of an exchange text:
// 5, then one or two of 1-9 or N ("59", "599", "5NN").
bool rapportForm(const QString& t)
{
    auto stelle = [](QChar c) { return (c >= u'1' && c <= u'9') || c == u'N'; };
    return (t.size() == 2 || t.size() == 3) && t[0] == u'5' && stelle(t[1]) && (t.size() == 2 || stelle(t[2]));
}

QString locator(Wuerfel& w, int laenge)
{
    QString l;
    l += w.buchstabe('R');
    l += w.buchstabe('R');
    l += w.zahl(0, 9);
    l += w.zahl(0, 9);
    if (laenge >= 6) {
        l += w.buchstabe('X');
        l += w.buchstabe('X');
    }
    if (laenge >= 8) {
        l += w.zahl(0, 9);
        l += w.zahl(0, 9);
    }
    return l;
}

// A DOK as a German station sends it: a district letter and two digits (not
// the youth form "J" and a digit, nor one the rules refuse), or one of the
// special DOKs of two characters; the Swiss contests' cantons.
QString dok(Wuerfel& w, char16_t code, int form)
{
    if (code == u'z' || code == 16)
        return w.aus(contlogKantone());
    // "5N", a special DOK of the rules' list: the row stores it as any DOK,
    // though it has a report's shape.
    if (form % 10 == 7)
        return QStringLiteral("5N");
    if (form % 2 == 1)
        return w.aus(contlogSonderDOKs());
    for (;;) {
        const QString d = QString(w.buchstabe()) + w.zahl(0, 9) + w.zahl(0, 9);
        if (!istJugendDOK(d) && contlogDOKok(d, QChar(code)))
            return d;
    }
}

// A serial as the save stores it: three digits at least.
QString serial(Wuerfel& w, int form)
{
    switch (form % 5) {
    case 0:
        return w.zahl(1, 999, 3);
    case 1:
        return w.zahl(1000, 9999);
    case 2:
        return QStringLiteral("00") + w.zahl(10, 99); // leading zeros
    case 3:
        return rapportZahl(w, false); // 511..599
    default:
        return QStringLiteral("0") + rapportZahl(w, true); // 51..59 padded
    }
}

// A number of at most 2 (kurz) or 4 digits.
QString nummer(Wuerfel& w, bool kurz, int form)
{
    switch (form % 5) {
    case 0:
        return w.zahl(1, 9);
    case 1:
        return kurz ? w.zahl(10, 99) : w.zahl(100, 9999);
    case 2:
        return kurz ? QStringLiteral("0") + w.zahl(1, 9) : QStringLiteral("00") + w.zahl(10, 99);
    case 3:
        return rapportZahl(w, true);
    default:
        return kurz ? rapportZahl(w, true) : rapportZahl(w, false);
    }
}

// A code of at most 6 letters and digits: a zone or member number, a
// headquarters, a country.
QString code6(Wuerfel& w, int form)
{
    switch (form % 6) {
    case 0:
        return w.zahl(1, 90);
    case 1:
        return rapportZahl(w, true);
    case 2:
        return rapportZahl(w, false);
    case 3:
        return w.zahl(1000, 9999);
    case 4:
        return w.aus({QStringLiteral("DARC"), QStringLiteral("RSGB"), QStringLiteral("AC"), QStringLiteral("HQ"),
                      QStringLiteral("DL"), QStringLiteral("OE")});
    default:
        return QString(w.buchstabe()) + w.zahl(1, 99);
    }
}

// Values of several words come from the contest's presets (the sent
// side) and from records an import stored: the row drops a blank typed
// in a received field outside the free-text contests.
QString name(Wuerfel& w, int form)
{
    if (form % 3 == 2)
        return w.aus({QStringLiteral("HANS PETER"), QStringLiteral("ANNA MARIA"), QStringLiteral("KARL HEINZ"),
                      QStringLiteral("ANNA LENA MARIE")});
    return w.aus({QStringLiteral("ANNA"), QStringLiteral("HANS"), QStringLiteral("OTTO"), QStringLiteral("EVA"),
                  QStringLiteral("JEAN-LUC"), QStringLiteral("UWE")});
}

QString freierText(Wuerfel& w, int form)
{
    switch (form % 6) {
    case 0:
        return w.aus({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("QRP"), QStringLiteral("MP"),
                      QStringLiteral("VLP"), QStringLiteral("YL"), QStringLiteral("OM")});
    case 1:
        return w.aus({QStringLiteral("TEST"), QStringLiteral("EU-005"), QStringLiteral("IC7300")});
    case 2:
        return w.zahl(1, 9999);
    case 3:
        return rapportZahl(w, true);
    case 4:
        return rapportZahl(w, false);
    default:
        return w.aus({QStringLiteral("FROHE OSTERN"), QStringLiteral("FT 991"), QStringLiteral("IC 705 QRP")});
    }
}

// The name and age of the Handtastenparty, as its preset writes them.
QString nameAlter(Wuerfel& w, int form)
{
    switch (form % 5) {
    case 0:
        return name(w, 0) + QLatin1Char('/') + w.zahl(15, 95);
    case 1:
        return name(w, 0);
    case 2:
        return QStringLiteral("HANS PETER/") + w.zahl(15, 95);
    case 3:
        return name(w, 0) + QLatin1Char('/') + rapportZahl(w, true);
    default:
        return QStringLiteral("HANS-PETER/") + w.zahl(15, 95);
    }
}

// The contest's DOK check takes "NM" (no member) or the contest presets it.
bool nmWert(const Feld& f) { return f.vorgabe == u"NM" || contlogDOKok(QStringLiteral("NM"), QChar(f.code)); }

// A value of the field's kind, in the shape form picks.
QString zieheForm(const Feld& f, Wuerfel& w, int form)
{
    if (f.art == eRSTKeins)
        return QString();
    // A preset that is a value an operator sends (not the placeholder "-")
    // is one of the sent field's values.
    const bool vorgabeWert = f.gesendet && !f.vorgabe.isEmpty() && f.vorgabe != u"-";
    if (vorgabeWert && form % 7 == 6)
        return f.vorgabe;
    const bool nr = nenntNummer(f.woerter);
    const bool dokCaption = f.woerter.contains(QLatin1String("DOK"));
    switch (f.art) {
    case eRSTDOK:
        if (nmWert(f) && form % 5 == 4)
            return QStringLiteral("NM");
        if (nr && form % 3 == 2)
            return serial(w, form / 3);
        return dok(w, f.code, form);
    case eRSTLoc4:
    case eRSTLoc6:
        return locator(w, 4 + 2 * (form % 3));
    case eRSTLfdNr:
    case eRSTLfdNrMode:
    case eRSTLfdNrBand:
        if (dokCaption && form % 3 == 2)
            return dok(w, f.code, 0);
        return serial(w, form);
    case eRSTArea:
        return QString(w.buchstabe()) + w.zahl(10, 99) + w.aus(contlogHolylandGebiete());
    case eRSTLDK: {
        QString l;
        for (int i = 0, n = 1 + form % 3; i < n; ++i)
            l += w.buchstabe();
        return l;
    }
    case eRSTUSStaat:
        return w.aus(contlogUSStaaten());
    case eRSTZahl2:
        return nummer(w, true, form);
    case eRSTZahl4:
        if (f.woerter.contains(QLatin1String("STATE")) && form % 3 == 2)
            return w.aus(contlogUSStaaten());
        // The contest presets "NM" (no member) for the number.
        if (f.vorgabe == u"NM" && form % 6 == 5)
            return QStringLiteral("NM");
        return nummer(w, false, form);
    case eRSTCode6:
        return code6(w, form);
    case eRSTName:
        return name(w, form);
    case eRSTQTH:
        return form % 2 ? w.aus({QStringLiteral("BAD TOELZ"), QStringLiteral("FRANKFURT AM MAIN")})
                        : w.aus({QStringLiteral("BERLIN"), QStringLiteral("ULM"), QStringLiteral("HAMBURG")});
    case eRSTFrei:
        return f.nameAlter ? nameAlter(w, form) : freierText(w, form);
    default:
        return QString();
    }
}

// The shape a QSO asks of a field's value: any, a report's, or several
// words.
enum class Gestalt { beliebig, rapport, woerter };

// A value of the field's kind; each form comes round in turn, so every
// shape of every field is drawn. A shape asked for is the first form from
// form on that gives it (a kind's forms come round within twelve), or
// none where the kind has no such form.
// A number in a sent field that takes one by its caption only, not by its
// kind ("DOK / lfd.Nr.", "State,ITU,Nr"), stands in the file as STX alone
// when only the report is exported, as other loggers write their running
// number for every QSO: such a file cannot say it is the field's value, so
// none is drawn.
QString ziehe(const Feld& f, Wuerfel& w, int form, Gestalt gestalt = Gestalt::beliebig)
{
    const bool nurStx = f.gesendet && !istSerial(f.art) && nenntNummer(f.woerter);
    for (int n = form;; ++n) {
        const QString v = zieheForm(f, w, n);
        bool ziffern = false;
        v.toLongLong(&ziffern);
        if (nurStx && ziffern)
            continue;
        const bool passt = gestalt == Gestalt::rapport   ? rapportForm(v)
                           : gestalt == Gestalt::woerter ? v.contains(QLatin1Char(' '))
                                                         : true;
        if (passt || n >= form + 12)
            return v;
    }
}

// The fields of one side of the contest.
std::array<Feld, 3> felderDerSeite(const Kontest& k, bool gesendet)
{
    const Arten arten = gesendet ? k.gesendet() : k.empfangen();
    const std::array<QString, 3> captions = k.captions(), vorgaben = k.vorgaben();
    std::array<Feld, 3> f;
    for (std::size_t i = 0; i < 3; ++i) {
        f[i].art = arten[i];
        f[i].woerter = captionWoerter(captions[i]);
        f[i].vorgabe = gesendet ? vorgaben[i] : QString();
        f[i].code = k.code;
        f[i].gesendet = gesendet;
        f[i].nameAlter = k.code == u'q' && i == 2;
        f[i].leerbar = arten[i] != eRSTKeins && !(gesendet && istSerial(arten[i]));
        const bool nullen = k.rec.LfdNr000 || k.code == u'9';
        if (!gesendet && arten[i] == eRSTLfdNr && i < 2 && nullen)
            f[i].leer = fuelleEmpfangeneLfdNr(QString(), true);
    }
    return f;
}

// --- One QSO -----------------------------------------------------------------

struct QSO {
    QString call;
    bool cw = true;
    QString rapportS, rapportR;
    Werte gesendet, empfangen;
};

// The QSO's row as the log window stores it: the report and the three
// fields of each side joined by the row's rule (contlogErstelleRST) and the
// columns the row fills from the received fields (a DOK the contest's
// check takes from a German station, an area or LDK, a locator, the name
// and the QTH).
void speichere(const Kontest& k, const QSO& x, TdbContest& q)
{
    const char16_t typ = k.code;
    q.Clear();
    (void)q.setclCALL(x.call);
    (void)q.setclDatum(154000);
    (void)q.setclZeit(12 * 3600);
    (void)q.setclMode(x.cw ? QStringLiteral("CW") : QStringLiteral("SSB"));
    (void)q.setclBandcode('e');
    // The Kulturerbe contest stores fields 2 and 3 as the settings write
    // names.
    auto feld = [&](const Werte& w, std::size_t i) {
        return typ == 19 && i < 2 && oSetups ? oSetups->FuncGrossKlein(w[i]) : w[i];
    };
    (void)q.setclRSTs(contlogErstelleRST(x.rapportS, feld(x.gesendet, 0), feld(x.gesendet, 1), x.gesendet[2]));
    (void)q.setclRSTr(contlogErstelleRST(x.rapportR, feld(x.empfangen, 0), feld(x.empfangen, 1), x.empfangen[2]));
    const Arten arten = k.empfangen();
    for (std::size_t i = 0; i < 3; ++i) {
        const QString& v = x.empfangen[i];
        const std::int32_t a = arten[i];
        const bool dokGenommen = contlogIstDLCall(x.call, QChar(typ)) && contlogDOKok(v, QChar(typ));
        bool zahl = false;
        v.toInt(&zahl);
        if (a == eRSTDOK && dokGenommen && !istJugendDOK(v))
            (void)q.setclDOK(v, ' ');
        else if (a == eRSTLfdNr && typ == u'W' && dokGenommen && !zahl && v.size() == 3)
            (void)q.setclDOK(v, ' ');
        else if (a == eRSTArea || a == eRSTLDK)
            (void)q.setclDOK(v, '\x01');
        else if (a == eRSTLoc4 || a == eRSTLoc6)
            (void)q.setclLOC(v);
    }
    if (arten[0] == eRSTName) {
        (void)q.setclName(x.empfangen[0]);
        if (arten[1] == eRSTQTH)
            (void)q.setclQTH(x.empfangen[1]);
    }
    if (arten[1] == eRSTName)
        (void)q.setclName(x.empfangen[1]);
}

QSO zieheQSO(const Kontest& k, const std::array<Feld, 3>& feldS, const std::array<Feld, 3>& feldR, Wuerfel& w, int n)
{
    QSO x;
    static const QStringList deutsche{QStringLiteral("DL2ABC"), QStringLiteral("DK3XY"), QStringLiteral("DJ1AA"),
                                      QStringLiteral("DF9ZZ")};
    static const QStringList andere{QStringLiteral("OK1AB"), QStringLiteral("F5XYZ"), QStringLiteral("W1AW"),
                                    QStringLiteral("HB9ABC")};
    // Which fields the operator left empty: the eight patterns in turn
    // (the sent side in another order), each for 36 rounds m. Field i
    // takes form m + i * (1 + m / 6): the distance between neighbours'
    // forms grows every six rounds, so their forms meet in many pairs.
    // Every third round asks a value of the report's shape in the first
    // field, every second one values of several words in the text fields,
    // so that each layout meets both together.
    const int leerR = n % 8, leerS = (n + 3) % 8, m = n / 8;
    auto form = [m](std::size_t i) { return m + int(i) * (1 + m / 6); };
    auto gestalt = [m](const Feld& f, std::size_t i) {
        if (i == 0 && m % 3 == 1)
            return Gestalt::rapport;
        return m % 2 == 1 && istText(f.art) ? Gestalt::woerter : Gestalt::beliebig;
    };
    x.call = n % 3 == 2 ? w.aus(andere) : w.aus(deutsche);
    x.cw = (n + m) % 2 == 0;
    auto rapport = [&] {
        return x.cw ? (w.bis(4) ? QStringLiteral("599") : QStringLiteral("579"))
                    : (w.bis(4) ? QStringLiteral("59") : QStringLiteral("57"));
    };
    x.rapportS = rapport();
    x.rapportR = rapport();
    auto seite = [&](const std::array<Feld, 3>& f, int leer, Werte& werte) {
        for (std::size_t i = 0; i < 3; ++i)
            werte[i] = f[i].leerbar && (leer >> i & 1) ? f[i].leer : ziehe(f[i], w, form(i), gestalt(f[i], i));
    };
    seite(feldS, leerS, x.gesendet);
    seite(feldR, leerR, x.empfangen);
    // The Handtastenparty's name and age field as the save writes it.
    if (k.code == u'q')
        x.empfangen[2] = normalisiereFeld4(x.empfangen[2]);
    return x;
}

// --- The test ----------------------------------------------------------------

class AdifRueckweg : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::installiereGlobals({installCoreGlobals, installServicesGlobals, installStorageGlobals,
                                         installSettingsGlobals, installRefdataGlobals, installContestGlobals});
    }
    static void TearDownTestSuite() { freeGlobals(); }
};

// What went wrong on one side of one contest: how often, and the first
// records.
struct Fehlschlag {
    int anzahl = 0;
    int von = 0;
    QStringList beispiele;
};

QString zeige(const Werte& w)
{
    return QLatin1Char('[') + w[0] + QLatin1Char('|') + w[1] + QLatin1Char('|') + w[2] + QLatin1Char(']');
}

TEST_F(AdifRueckweg, EveryFieldOfEveryLayoutReadsBackFromTheProgramsOwnExport)
{
    const std::vector<Kontest> kontests = kontesteDerDefinitionen();
    ASSERT_GT(kontests.size(), 60u);
    TdbContest kopfTabelle(eContestKopf, 0, eTreiberSQLite);
    TdbContest q(eContestQSOVar, 1, eTreiberSQLite);
    TAlleRout export_;
    Wuerfel w(112118u);
    constexpr int kQSOs = 8 * 36;
    std::map<std::string, Fehlschlag> fehlschlaege;
    int gelesen = 0;
    for (const Kontest& k : kontests) {
        TContestKopf kopf{};
        kopf.typ = char(k.code);
        kopfTabelle.setRec(kopf);
        const std::array<Feld, 3> feldS = felderDerSeite(k, true), feldR = felderDerSeite(k, false);
        const std::array<QString, 3> captions = k.captions();
        // The file's header, and the contest's name for the failures, are
        // the same for every record of the contest.
        const QString dateiKopf = TAlleRout::Liste_KopfZeile_ADIF(k.rec) + QStringLiteral("\r\n<EOH>\r\n");
        const std::string name = k.name();
        QSO gezogen;
        for (int i = 0; i < 2 * kQSOs; ++i) {
            // Each QSO as drawn, then with the sent, the received or both
            // reports empty in turn.
            const int n = i / 2;
            if (i % 2 == 0)
                gezogen = zieheQSO(k, feldS, feldR, w, n);
            QSO x = gezogen;
            if (i % 2 == 1 && n % 3 != 1)
                x.rapportS.clear();
            if (i % 2 == 1 && n % 3 != 0)
                x.rapportR.clear();
            speichere(k, x, q);
            // The drawn serials are those the save stores.
            ASSERT_EQ(fuelleLfdNrInRST(q.clRSTr(), k.rec.ZweitRSTr, k.rec.DrittRSTr), q.clRSTr()) << k.name();
            ASSERT_EQ(fuelleLfdNrInRST(q.clRSTs(), k.rec.ZweitRSTs, k.rec.DrittRSTs), q.clRSTs()) << k.name();
            // The DTC and the Kulturerbe contest export without asking.
            const std::vector<bool> antworten =
                k.code == u'A' || k.code == 19 ? std::vector<bool>{true} : std::vector<bool>{true, false};
            for (const bool nurRst : antworten) {
                const QString zeile = export_.Liste_GetZeile_ADIF(nurRst, k.rec, kopfTabelle, q);
                export_.vergissADIFNummern();
                // The whole file, as the export writes it.
                const AdifDatei datei = leseAdif(toCp1252(dateiKopf + zeile + QStringLiteral("\r\n")));
                ASSERT_EQ(datei.saetze.size(), 1u) << zeile.toStdString();
                ASSERT_TRUE(datei.vomEigenenExport()) << datei.kopfText.toStdString();
                TAdifSatzWerte werte(datei.saetze.front(), nullptr, datei.vomEigenenExport());
                QStringList hinweise;
                const std::array<TAdifEmpfWert, 3> r =
                    adifEmpfangsWerte(werte, k.empfangen(), captions, QChar(k.code), &hinweise);
                const Werte empfangen{r[0].wert, r[1].wert, r[2].wert};
                const Werte gesendet = adifSendeWerte(werte, k.gesendet(), QChar(k.code), &hinweise, &captions);
                // The report as the import's row takes it: the first two or
                // three characters of a text with the exchange behind them,
                // else the whole text ("?": none, the row keeps its own).
                auto rapport = [&](const char* tag) {
                    const QString t = werte.wert(QString::fromLatin1(tag), QStringLiteral("?"));
                    const qsizetype laenge = adifRapportLaenge(t, werte.wert(QStringLiteral("MODE")));
                    return (laenge > 0 ? t.left(laenge) : t).trimmed();
                };
                ++gelesen;
                const bool empfFalsch = x.empfangen != empfangen || x.rapportR != rapport("RST_RCVD");
                const bool sendFalsch = x.gesendet != gesendet || x.rapportS != rapport("RST_SENT");
                for (const char* seite : {", received", ", sent", ", notice only"}) {
                    Fehlschlag& f = fehlschlaege[name + seite];
                    ++f.von;
                    const bool hier = seite[2] == 'r'   ? empfFalsch
                                      : seite[2] == 's' ? sendFalsch
                                                        : !empfFalsch && !sendFalsch && !hinweise.isEmpty();
                    if (!hier)
                        continue;
                    ++f.anzahl;
                    const bool s = seite[2] == 's';
                    if (f.beispiele.size() < 3)
                        f.beispiele << QStringLiteral("  %1: drawn %2, read %3%4\n    %5")
                                           .arg(nurRst ? QStringLiteral("only RS(T)") : QStringLiteral("whole"),
                                                (s ? x.rapportS : x.rapportR) + zeige(s ? x.gesendet : x.empfangen),
                                                rapport(s ? "RST_SENT" : "RST_RCVD") + zeige(s ? gesendet : empfangen),
                                                hinweise.isEmpty()
                                                    ? QString()
                                                    : QStringLiteral(", notice: ") + hinweise.join(u"; "),
                                                zeile.left(zeile.indexOf(QLatin1String("<BAND"))));
                }
            }
        }
    }
    EXPECT_GT(gelesen, 2 * 60 * kQSOs);
    for (const auto& [wo, f] : fehlschlaege)
        if (f.anzahl > 0)
            ADD_FAILURE() << wo << ": " << f.anzahl << " of " << f.von << " records read back otherwise\n"
                          << f.beispiele.join(QLatin1Char('\n')).toStdString();
}

// --- Through the log window -------------------------------------------------

class AdifRueckwegFenster : public contestlogtest::DefinitionsLogTest {
protected:
    void weitereGlobals() override { installResultsGlobals(); }

    // The stored QSOs of the log open in the window, one line each, in the
    // order of their numbers: what the log list shows of them.
    std::string liste()
    {
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        QStringList l;
        for (bool da = q.Erste(1, eDBLimitCache); da; da = q.Naechste(false, true))
            l << QStringList{QString::number(q.clNummer()),
                             q.clCALL(),
                             QString::number(q.clDatum()),
                             QString::number(q.clZeit()),
                             QString(QChar::fromLatin1(q.clBandcode())),
                             q.clMode(),
                             q.clRSTs(),
                             q.clRSTr(),
                             q.clDOK().trimmed(),
                             q.clName(),
                             QString::number(q.clPkt())}
                     .join(QLatin1Char('|'));
        return l.join(QLatin1Char('\n')).toStdString();
    }
    int anzahl() { return TdbContest(qsoTyp, logNr, eTreiberSQLite).Zaehle({}, QStringLiteral("*")); }
    // The export's whole file of the log nr (the open one by default), as
    // the export writes it: its header, then a line for each QSO.
    QString exportDatei(bool nurRst, std::int32_t nr = -1)
    {
        if (nr < 0)
            nr = logNr;
        QString text = TAlleRout::Liste_KopfZeile_ADIF(rec) + QStringLiteral("\r\n<EOH>\r\n");
        TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
        EXPECT_TRUE(kopf.FindeNr(nr));
        TdbContest q(qsoTyp, nr, eTreiberSQLite);
        for (bool da = q.Erste(1, eDBLimitCache); da; da = q.Naechste(false, true))
            text += oAlleRout->Liste_GetZeile_ADIF(nurRst, rec, kopf, q) + QStringLiteral("\r\n");
        oAlleRout->vergissADIFNummern();
        return text;
    }
    // A QSO typed as an operator types it: the call, then Enter through the
    // row, the received exchange typed over what the row offers where the
    // caret comes to its fields, until the row is stored.
    void tippeQSO(const QString& call, const std::array<QString, 3>& empfangen)
    {
        const int vorher = anzahl();
        tippeCall(call);
        ThpEdit* felder[3] = {fenster->eRSTr2, fenster->eRSTr3, fenster->eRSTr4};
        for (int i = 0; i < 12 && anzahl() == vorher; ++i) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            for (std::size_t f = 0; f < 3; ++f)
                if (w == felder[f]) {
                    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClick(w, Qt::Key_Delete);
                    QTest::keyClicks(w, empfangen[f]);
                }
            QTest::keyClick(w, Qt::Key_Return);
        }
        ASSERT_EQ(anzahl(), vorher + 1) << call.toStdString();
    }
};

// A Handtastenparty log (serial, class, name and age; one QSO without a
// class) typed in the window, exported with both answers to "nur RS(T)?"
// and imported into a new log of the same contest through the window's
// import: the new log lists the same QSOs, and the closing notice names no
// value of the file.
TEST_F(AdifRueckwegFenster, AHandtastenpartyLogReadsBackIntoANewLogOfTheContest)
{
    ASSERT_NO_FATAL_FAILURE(neuesLogDerDefinition('q', 1));
    ASSERT_NO_FATAL_FAILURE(oeffne());
    const struct {
        const char* call;
        std::array<const char*, 3> empfangen;
    } qsos[] = {
        {"dl2abc", {"15", "a", "anna/67"}},
        {"dk3xy", {"537", "b", "otto"}},
        {"ok1ab", {"1234", "c", "hans-peter/71"}},
        {"f5xyz", {"58", "a", "eva/59"}},
        {"dj1aa", {"16", "", "uwe/44"}},
    };
    int n = 0;
    for (const auto& x : qsos) {
        stelleUhrAuf(60 * ++n);
        fenster->timerzeitTimer(nullptr);
        ASSERT_NO_FATAL_FAILURE(tippeQSO(QString::fromLatin1(x.call),
                                         {QString::fromLatin1(x.empfangen[0]), QString::fromLatin1(x.empfangen[1]),
                                          QString::fromLatin1(x.empfangen[2])}));
    }
    const std::string getippt = liste();
    ASSERT_EQ(std::count(getippt.begin(), getippt.end(), '\n'), 4) << getippt;
    EXPECT_NE(getippt.find("|599015/A/ANNA/67|"), std::string::npos) << getippt;
    // The empty class keeps its place.
    EXPECT_NE(getippt.find("|599016//UWE/44|"), std::string::npos) << getippt;

    for (const bool nurRst : {true, false}) {
        SCOPED_TRACE(nurRst ? "only RS(T)" : "whole");
        const QString text = exportDatei(nurRst);
        const AdifDatei datei = leseAdif(toCp1252(text));
        ASSERT_EQ(datei.saetze.size(), 5u) << text.toStdString();
        ASSERT_TRUE(datei.vomEigenenExport());
        const int alterLog = logNr;
        fenster.reset();
        ASSERT_NO_FATAL_FAILURE(neuesLogDerDefinition('q', 1));
        ASSERT_NE(logNr, alterLog);
        ASSERT_NO_FATAL_FAILURE(oeffne());
        const TAdifImportZaehler z = fenster->ImportiereAdifSaetze(datei.saetze, false, false, nullptr, true);
        const QString meldung = adifImportMeldung(z);
        EXPECT_EQ(z.gespeichert, 5) << meldung.toStdString();
        EXPECT_EQ(z.wertefalsch, 0) << meldung.toStdString();
        // The import takes every text in capitals: the station's own name
        // from the contest's preset ("Otto") comes back as OTTO.
        const std::string gelesen = liste();
        EXPECT_EQ(QString::fromStdString(gelesen).compare(QString::fromStdString(getippt), Qt::CaseInsensitive), 0)
            << gelesen << "\n--- typed:\n" << getippt;
        fenster.reset();
        // The next export reads the typed log again.
        logNr = alterLog;
        oModulContestFkt->SetAktContest(logNr, rec);
    }
}

// A listener log of the Bayern-Ost-Contest ("A-SWL: KW80 (CW)" and "C-SWL:
// VHF") typed in the window: six heard QSOs, a duplicate and a station
// abroad among them, each with the heard station's report and exchange,
// the partner's call and the partner's report. Exported with both answers
// to "nur RS(T)?" (the heard station's exchange then stands in DARC_DOK and
// GRIDSQUARE alone) and imported into a new log of the same category: the
// new log holds the same QSOs with the same points and marks, the score
// panel shows the same, nothing is refused or named, and its export is the
// first one byte for byte.
TEST_F(AdifRueckwegFenster, AListenerLogReadsBackIntoANewLogOfItsCategory)
{
    struct Gehoert {
        const char* call;
        const char* rapport; // the heard station's report
        const char* dok;
        const char* loc; // VHF only
        const char* call2;
        const char* rapport2; // the partner's report
    };
    const Gehoert qsos[] = {
        {"dk5ux", "599", "u11", "jn68", "dl2aaa", "579"},
        {"dl1xyz", "579", "b05", "jo50", "dk3zz", "599"},
        {"oe1abc", "559", "", "jn88", "dl2aaa", "599"},
        {"dl5qq", "599", "u11", "jn59", "oe1abc", "569"},
        {"dk5ux", "589", "u11", "jn68", "dl5qq", "599"},
        {"dl7abc", "599", "c12", "jo62", "dk5ux", "579"},
    };
    // The row's texts of one listener log: the full list, the panel.
    auto stand = [&] {
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        QStringList l;
        for (bool da = q.Erste(1, eDBLimitCache); da; da = q.Naechste(false, true))
            l << QStringList{QString::number(q.clNummer()), q.clCALL(), q.clCall2(), QString::number(q.clDatum()),
                             QString::number(q.clZeit()), QString(QChar::fromLatin1(q.clBandcode())), q.clMode(),
                             q.clRSTs(), q.clRSTr(), q.clDOK().trimmed(), q.clLOC().trimmed(),
                             QString::number(q.clkm()), QString::number(q.clPkt()), q.clMulti(), q.clmulti2(),
                             q.clistdoppelt() ? QStringLiteral("doppelt") : QString()}
                     .join(QLatin1Char('|'));
        l << fenster->lqso_->text() + QLatin1Char('/') + fenster->lmulti_->text() + QLatin1Char('/')
                 + fenster->lPunkte_->text();
        return l.join(QLatin1Char('\n')).toStdString();
    };
    for (const std::uint8_t kategorie : {std::uint8_t(7), std::uint8_t(11)}) {
        const bool ukw = kategorie == 11;
        SCOPED_TRACE(ukw ? "C-SWL: VHF" : "A-SWL: KW80 (CW)");
        ASSERT_NO_FATAL_FAILURE(neuesLogDerDefinition('U', kategorie));
        ASSERT_TRUE(rec.SWLMode);
        ASSERT_NO_FATAL_FAILURE(oeffne());
        int n = 0;
        for (const Gehoert& x : qsos) {
            stelleUhrAuf(60 * ++n);
            fenster->timerzeitTimer(nullptr);
            const int vorher = anzahl();
            tippeCall(QString::fromLatin1(x.call));
            // In a listener log the heard station's fields stand in the
            // call's line, the partner's in the second call's line; Enter
            // passes over the partner's report, which the operator clicks
            // on from the field behind it.
            const std::map<QWidget*, const char*> texte{{fenster->eRSTs1, x.rapport}, {fenster->eRSTs2, x.dok},
                                                        {fenster->eRSTs3, ukw ? x.loc : ""},
                                                        {fenster->eCall2, x.call2}, {fenster->eRSTr1, x.rapport2}};
            auto tippe = [&](QWidget* w) {
                QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(w, Qt::Key_Delete);
                QTest::keyClicks(w, QString::fromLatin1(texte.at(w)));
            };
            for (int i = 0; i < 14 && anzahl() == vorher; ++i) {
                QWidget* w = QApplication::focusWidget();
                ASSERT_NE(w, nullptr);
                if (texte.count(w))
                    tippe(w);
                if (w == fenster->eRSTr2) {
                    fenster->eRSTr1->setFocus();
                    tippe(fenster->eRSTr1);
                    w->setFocus();
                }
                QTest::keyClick(w, Qt::Key_Return);
            }
            ASSERT_EQ(anzahl(), vorher + 1) << x.call;
        }
        const std::string getippt = stand();
        EXPECT_NE(getippt.find("|DK5UX|DL2AAA|"), std::string::npos) << getippt;
        EXPECT_NE(getippt.find("doppelt"), std::string::npos) << getippt;
        const int alterLog = logNr;
        const TContestRec alterRec = rec;

        for (const bool nurRst : {true, false}) {
            SCOPED_TRACE(nurRst ? "only RS(T)" : "whole");
            const QString text = exportDatei(nurRst);
            EXPECT_TRUE(text.contains(QStringLiteral("<WKD:6>DL2AAA "))) << text.toStdString();
            const AdifDatei datei = leseAdif(toCp1252(text));
            ASSERT_EQ(datei.saetze.size(), 6u) << text.toStdString();
            ASSERT_TRUE(datei.vomEigenenExport());
            fenster.reset();
            ASSERT_NO_FATAL_FAILURE(neuesLogDerDefinition('U', kategorie));
            ASSERT_NE(logNr, alterLog);
            ASSERT_NO_FATAL_FAILURE(oeffne());
            const TAdifImportZaehler z = fenster->ImportiereAdifSaetze(datei.saetze, false, false, nullptr, true);
            const QString meldung = adifImportMeldung(z);
            EXPECT_EQ(z.gespeichert, 6) << meldung.toStdString();
            EXPECT_EQ(z.wertefalsch, 0) << meldung.toStdString();
            EXPECT_EQ(stand(), getippt) << text.toStdString();
            EXPECT_EQ(exportDatei(nurRst).toStdString(), text.toStdString());
            fenster.reset();
            // The next export reads the typed log again.
            logNr = alterLog;
            rec = alterRec;
            oModulContestFkt->SetAktContest(logNr, rec);
        }
        fenster.reset();
    }
}

// A Bayern-Ost log with the reports typed (not fixed), on 80 m in CW and
// on 2 m in SSB (report, DOK and locator): QSOs whose sent or received
// report field was emptied, and one with both reports, exported with both
// answers to "nur RS(T)?" and imported into a new log of the same
// category: the new log lists the same QSOs (each empty report empty, each
// exchange field in its place), the closing notice names nothing, and the
// new log's export is the same file byte for byte.
TEST_F(AdifRueckwegFenster, EmptyReportsOfABayernOstLogReadBackIntoANewLog)
{
    for (const std::uint8_t kategorie : {std::uint8_t(1), std::uint8_t(5)}) {
        SCOPED_TRACE(kategorie == 1 ? "A 80m-KW (CW)" : "C 2m - VHF (SSB)");
        const bool ukw = kategorie == 5;
        // The log with both report fields open to typing.
        auto neuesLog = [&] {
            ASSERT_NO_FATAL_FAILURE(neuesLogDerDefinition('U', kategorie));
            oModulContestFkt->aktdbContestKopf->neuRecContestKopf.RSTr_vorgeben = 1;
            ASSERT_NO_FATAL_FAILURE(oeffne());
            ASSERT_TRUE(fenster->eRSTs1->isVisibleTo(fenster.get()));
            ASSERT_TRUE(fenster->eRSTr1->isVisibleTo(fenster.get()));
        };
        ASSERT_NO_FATAL_FAILURE(neuesLog());
        auto leere = [](ThpEdit* e) {
            e->setFocus();
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(e, Qt::Key_Delete);
        };
        const struct {
            const char* call;
            const char* dok;
            bool sendeLeer, empfLeer;
        } qsos[] = {
            {"dl2abc", "c12", true, false},
            {"dk3xy", "c13", false, true},
            {"dj1aa", "c14", false, false},
            {"df9zz", "c15", true, true},
        };
        int n = 0;
        for (const auto& x : qsos) {
            stelleUhrAuf(60 * ++n);
            fenster->timerzeitTimer(nullptr);
            const int vorher = anzahl();
            tippeCall(QString::fromLatin1(x.call));
            if (x.sendeLeer) {
                leere(fenster->eRSTs1);
                fenster->eCall->setFocus();
            }
            for (int i = 0; i < 12 && anzahl() == vorher; ++i) {
                QWidget* w = QApplication::focusWidget();
                ASSERT_NE(w, nullptr);
                if (w == fenster->eRSTr1 && x.empfLeer)
                    leere(fenster->eRSTr1);
                if (w == fenster->eRSTr2)
                    QTest::keyClicks(w, QString::fromLatin1(x.dok));
                if (w == fenster->eRSTr3)
                    QTest::keyClicks(w, QStringLiteral("jn59"));
                QTest::keyClick(w, Qt::Key_Return);
            }
            ASSERT_EQ(anzahl(), vorher + 1) << x.call;
        }
        const std::string getippt = liste();
        const std::string loc = ukw ? "/JN68" : "";
        const std::string locR = ukw ? "/JN59" : "";
        const std::string rapport = ukw ? "59 " : "599";
        EXPECT_NE(getippt.find("|   U12" + loc + "|" + rapport + "C12" + locR + "|C12|"), std::string::npos) << getippt;
        EXPECT_NE(getippt.find("|" + rapport + "U12" + loc + "|   C13" + locR + "|C13|"), std::string::npos) << getippt;
        EXPECT_NE(getippt.find("|   U12" + loc + "|   C15" + locR + "|C15|"), std::string::npos) << getippt;

        const std::int32_t getipptesLog = logNr;
        for (const bool nurRst : {true, false}) {
            SCOPED_TRACE(nurRst ? "only RS(T)" : "whole");
            const QByteArray text = toCp1252(exportDatei(nurRst, getipptesLog));
            const AdifDatei datei = leseAdif(text);
            ASSERT_EQ(datei.saetze.size(), 4u) << text.toStdString();
            ASSERT_TRUE(datei.vomEigenenExport());
            fenster.reset();
            ASSERT_NO_FATAL_FAILURE(neuesLog());
            ASSERT_NE(logNr, getipptesLog);
            const TAdifImportZaehler z = fenster->ImportiereAdifSaetze(datei.saetze, false, false, nullptr, true);
            const QString meldung = adifImportMeldung(z);
            EXPECT_EQ(z.gespeichert, 4) << meldung.toStdString();
            EXPECT_EQ(z.wertefalsch, 0) << meldung.toStdString();
            EXPECT_EQ(liste(), getippt);
            EXPECT_EQ(toCp1252(exportDatei(nurRst)).toStdString(), text.toStdString());
        }
        fenster.reset();
    }
}

// A Bayern-Ost log on 2 m where one locator was typed with a seventh
// character: the row stores it as typed and counts it as its first six. The
// export writes that counted part as GRIDSQUARE (a locator ADIF takes) and
// the exchange as typed, with both answers to "nur RS(T)?"; read back into a
// new log of the category, the file gives every QSO as stored, and the new
// log's export is the first one byte for byte.
TEST_F(AdifRueckwegFenster, ALocatorOfABrokenLengthReadsBackAsStored)
{
    auto stand = [&] {
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        QStringList l;
        for (bool da = q.Erste(1, eDBLimitCache); da; da = q.Naechste(false, true))
            l << QStringList{q.clCALL(), q.clRSTr(), q.clDOK().trimmed(), q.clLOC().trimmed(),
                             QString::number(q.clkm()), QString::number(q.clPkt())}
                     .join(QLatin1Char('|'));
        return l.join(QLatin1Char('\n')).toStdString();
    };
    ASSERT_NO_FATAL_FAILURE(neuesLogDerDefinition('U', 5));
    ASSERT_NO_FATAL_FAILURE(oeffne());
    const std::pair<const char*, const char*> qsos[] = {{"dl2abc", "jn58td1"}, {"dk3xy", "jo50"}};
    int n = 0;
    for (const auto& [call, loc] : qsos) {
        stelleUhrAuf(60 * ++n);
        fenster->timerzeitTimer(nullptr);
        ASSERT_NO_FATAL_FAILURE(
            tippeQSO(QString::fromLatin1(call), {QStringLiteral("c12"), QString::fromLatin1(loc), QString()}));
    }
    const std::string getippt = stand();
    ASSERT_NE(getippt.find("DL2ABC|59 C12/JN58TD1|C12|JN58TD1|"), std::string::npos) << getippt;
    const int getipptesLog = logNr;
    for (const bool nurRst : {true, false}) {
        SCOPED_TRACE(nurRst ? "only RS(T)" : "whole");
        const QString text = exportDatei(nurRst, getipptesLog);
        const AdifDatei datei = leseAdif(toCp1252(text));
        ASSERT_EQ(datei.saetze.size(), 2u) << text.toStdString();
        ASSERT_TRUE(datei.vomEigenenExport());
        EXPECT_EQ(datei.saetze[0].wert(u"GRIDSQUARE"), QStringLiteral("JN58TD"));
        EXPECT_EQ(datei.saetze[0].wert(nurRst ? u"SRX_STRING" : u"RST_RCVD"),
                  nurRst ? QStringLiteral("C12/JN58TD1") : QStringLiteral("59 C12/JN58TD1"));
        EXPECT_EQ(datei.saetze[1].wert(u"GRIDSQUARE"), QStringLiteral("JO50"));
        fenster.reset();
        ASSERT_NO_FATAL_FAILURE(neuesLogDerDefinition('U', 5));
        ASSERT_NE(logNr, getipptesLog);
        ASSERT_NO_FATAL_FAILURE(oeffne());
        const TAdifImportZaehler z = fenster->ImportiereAdifSaetze(datei.saetze, false, false, nullptr, true);
        EXPECT_EQ(z.gespeichert, 2) << adifImportMeldung(z).toStdString();
        EXPECT_EQ(stand(), getippt) << text.toStdString();
        EXPECT_EQ(exportDatei(nurRst).toStdString(), text.toStdString());
        fenster.reset();
    }
}

} // namespace
} // namespace melvok
