// Field validation by kind: ToStrings::strTest.
#include "core/text/hpstrings.h"
#include "core/text/zeichen.h"

#include "core/dates/hpdates.h"
#include "core/refdatahooks.h"
#include "core/services/programmfkt.h"

#include <array>
#include <initializer_list>

namespace melvok {
namespace {

// str() uses the enum value as the index, so the order here must follow enumStrTest exactly. Too
// many names do not compile, but too few would leave null pointers at the end.
constexpr std::array<const char*, kStrTestAnzahl> kStrTestNamen = {
    "eStrNoTest", "eStrString", "eStrDatenStreng", "eStrZahl", "eStrIntpositiv", "eStrInt",
    "eStrCall", "eStrZeit", "eStrITU", "eStrCQ", "eStrUSStaat", "eStrUSCounty",
    "eStrModeCodeAward", "eStrRemarks", "eStrDatumStd", "eStrDatumYMD", "eStrDatumDate",
    "eStrDXCC", "eStrDXCC3", "eStrDXCC4", "eStrDXCCalle", "eStrBand", "estrBandCode",
    "eStrFreq", "eStrSat", "estrIOTAName", "eStrMode", "eStrModeCode", "eStrPrefix",
    "eStrDOK", "eStrLDK", "eStrWAE", "eStrQSLS", "eStrQSLR", "eStrName", "estrQTH",
    "estrDIG", "estrAGCW", "eStrMF", "estrM1", "estrM2", "estrM3", "estrM4", "estrM5",
    "estrM6", "estrM7", "estrM8", "estrM9", "estrM10", "eStrLoc4", "eStrLoc6", "eStrLoc",
    "eStrLand", "eStrIOTA", "estrKontinent", "eStrOrt", "estrLighthouse", "eStrTeil",
};

struct UsStaat {
    const char* code;
    const char* name;
};

// Searched in this order: the first row whose code or name matches wins,
// so "WASHINGTON" is DC.
constexpr UsStaat kUsStaaten[] = {
    {"AK", "ALASKA"}, {"AL", "ALABAMA"}, {"AR", "ARKANSAS"}, {"AZ", "ARIZONA"},
    {"CA", "CALIFORNIA"}, {"CO", "COLORADO"}, {"CT", "CONNECTICUT"}, {"DC", "WASHINGTON"},
    {"DE", "DELAWARE"}, {"FL", "FLORIDA"}, {"GA", "GEORGIA"}, {"HI", "HAWAII"},
    {"IA", "IOWA"}, {"ID", "ADAHO"}, {"IL", "ILLINOIS"}, {"IN", "INDIANA"},
    {"KS", "KANSAS"}, {"KY", "KENTUCKY"}, {"LA", "LUISIAN"}, {"MA", "MASSACHUSETTS"},
    {"MD", "MARYLAND"}, {"ME", "MAINE"}, {"MI", "MICHIGAN"}, {"MN", "MINNESOTA"},
    {"MO", "MISSOURI"}, {"MS", "MISSISSIPPI"}, {"MT", "MONTANA"}, {"NC", "NORTH CAROLINA"},
    {"ND", "NORTH DAKOTA"}, {"NE", "NEBRASKA"}, {"NH", "NEW HAMSHIRE"}, {"NJ", "NEW JERSEY"},
    {"NM", "NEW MEXIKO"}, {"NV", "NEVADA"}, {"NY", "NEW YORK"}, {"OH", "OHIO"},
    {"OK", "OKLAHOMA"}, {"OR", "OREGON"}, {"PA", "PENNSYLVANIA"}, {"RI", "RHOE ISLAND"},
    {"SC", "SOUTH CAROLINA"}, {"SD", "SOUTH DAKOTA"}, {"TN", "TENNESSEE"}, {"TX", "TEXAS"},
    {"UT", "UTAH"}, {"VA", "VIRGINIA"}, {"VT", "VERMONT"}, {"WA", "WASHINGTON"},
    {"WI", "WISCONSIN"}, {"WV", "WEST VIRGINIA"}, {"WY", "WYOMING"},
};
// Fifty states and DC; a row lost or doubled in an edit stops the build.
static_assert(std::size(kUsStaaten) == 51);

struct Kontinent {
    const char* code;
    std::initializer_list<const char*> namen;
};

const std::array<Kontinent, 7>& kontinentTabelle()
{
    // The names are compared with upper-cased input and so stand in capitals. The second spelling
    // of SÜDAMERIKA matches a text whose ü stayed small.
    static const std::array<Kontinent, 7> tabelle = {{
        {"AF", {"AFRIKA", "AFRICA"}},
        {"AS", {"ASIEN", "ASIA"}},
        {"EU", {"EUROPA", "EUROPE"}},
        {"OC", {"OZEANIEN", "OCEANIA"}},
        {"NA", {"NORTH AMERICA", "NORDAMERIKA", "AMERIKA"}},
        {"AN", {"ANTARKTIS", "ANTARCTIKA", "ANTARKTICA"}},
        {"SA", {"SOUTH AMERICA", "SÜDAMERIKA", "SüDAMERIKA"}},
    }};
    return tabelle;
}

// A word counts only when it is the whole upper-cased text, so new entries must be in capitals,
// and "QSL SENT" would need an entry of its own.
constexpr const char* kQslGesendetWorte[] = {
    "LOTW", "EQSL", "E-QSL", "QSL-KARTE", "QSL-KARTEN", "QSLKARTE", "QSLKARTEN",
    "VERSCHICKT", "VERSCHICKTE", "VERSCHICKTEN", "QSL-CARD", "QSLCARD", "QSL-CARDS",
    "QSLCARDS", "SENT", "GESENDET", "GESENDETE", "GESENDETEN", "PRINTED", "VERSENDET",
    "VERSENDETE", "VERENDETEN", "GEDRUCKT", "GEDRUCKTE", "GEDRUCKTEN",
};

constexpr const char* kQslEmpfangenWorte[] = {
    "LOTW", "EQSL", "E-QSL", "QSL-KARTE", "QSL-KARTEN", "QSLKARTE", "QSLKARTEN",
    "EMPFANGEN", "EMPFANGENE", "EMPFANGENEN", "QSL-CARD", "QSLCARD", "QSL-CARDS",
    "QSLCARDS", "RCVD", "RECEIVED", "BESTÄTIGTE", "BESTÄTIGT", "BESTÄTIGTEN",
    "EINGEGANGENE", "EINGEGANGENEN", "CFM", "CFMD", "CONFIRMED",
};

template <std::size_t N>
bool fieldTestWortIn(const QString& t, const char* const (&worte)[N])
{
    for (const char* w : worte) {
        // Some words hold umlauts, which are two bytes each in UTF-8; read as Latin-1 they would
        // never match.
        if (t == QString::fromUtf8(w))
            return true;
    }
    return false;
}

// One row of the DOK district table. A row matches when t equals one of
// `gleich`, or has at least minTeil characters and occurs in one of `teilVon`.
// A row marked sonstNach applies only when the row before did not match.
struct DokZeile {
    std::initializer_list<const char*> gleich;
    std::initializer_list<const char*> teilVon;
    // 0 in rows with an empty teilVon, where it has no effect.
    int minTeil;
    char buchstabe;
    bool sonstNach;
};

// The order of the rows carries meaning: the last matching row wins, and a sonstNach row looks at
// the one directly before it. "SACHSEN" matches H through NIEDERSACHSEN and then S, so S stands;
// the minimum of 9 keeps its seven letters from reaching W. A new row must not separate a
// sonstNach row from its partner.
const std::array<DokZeile, 25>& dokTabelle()
{
    static const std::array<DokZeile, 25> tabelle = {{
        {{"BADEN"}, {}, 0, 'A', false},
        {{"FRANKEN"}, {"UNTERFRANKEN"}, 4, 'B', false},
        {{}, {"OBERBAYERN"}, 4, 'C', false},
        {{}, {"BAYERN-OST"}, 4, 'U', true},
        {{"BLN"}, {"BERLIN"}, 4, 'D', false},
        {{"HAMBURG", "HH"}, {}, 0, 'E', false},
        {{"HESSEN"}, {}, 0, 'F', false},
        {{"AACHEN"}, {"KÖLN-AACHEN"}, 4, 'G', false},
        {{"NS"}, {"NIEDERSACHSEN"}, 4, 'H', false},
        {{"NORD"}, {"NORDSEE"}, 4, 'I', false},
        {{"RLP", "PFALZ"}, {"RHEINLAND-PFALZ"}, 4, 'K', false},
        {{}, {"RUHRGEBIET"}, 4, 'L', false},
        {{"SH"}, {"SCHLESWIG-HOLSTEIN"}, 4, 'M', false},
        {{}, {"WESTFALEN-NORD"}, 5, 'N', false},
        {{}, {"WESTFALEN-SÜD"}, 5, 'O', true},
        {{}, {"WÜRTTEMBERG"}, 4, 'P', false},
        {{"SAAR"}, {"SAARLAND"}, 4, 'Q', false},
        {{"NRW"}, {"NORDRHEIN"}, 4, 'R', false},
        {{}, {"SACHSEN"}, 4, 'S', false},
        {{"SCHWABEN"}, {}, 0, 'T', false},
        {{"MVP"}, {"MECKLENBURG-VORPOMMERN", "VORPOMMERN"}, 4, 'V', false},
        {{"ANHALT"}, {"SACHSEN-ANHALT"}, 9, 'W', false},
        {{}, {"THÜRINGEN", "THUERINGEN"}, 4, 'X', false},
        {{"BB"}, {"BRANDENBURG"}, 4, 'Y', false},
        {{"VFDB"}, {}, 0, 'Z', false},
    }};
    return tabelle;
}

bool dokZeilePasst(const DokZeile& z, const QString& t)
{
    for (const char* g : z.gleich) {
        if (t == QString::fromUtf8(g))
            return true;
    }
    // The minimum length applies to partial matches only; short forms such as "HH" or "SH" have
    // already matched as a whole. Without it a few letters would fit many district names.
    if (t.size() < z.minTeil)
        return false;
    // The input must be part of the district name, not the other way round: "HOLSTEIN" fits
    // SCHLESWIG-HOLSTEIN.
    for (const char* n : z.teilVon) {
        if (QString::fromUtf8(n).contains(t))
            return true;
    }
    return false;
}


bool datenStrengErlaubt(QChar c)
{
    // Small umlauts and ß are listed beside the capitals, so a text passes even where upper-casing
    // left them unchanged.
    static const QString sonst = QStringLiteral(" ,-._ÄÖÜßäöü");
    return zeichen::istGross(c) || zeichen::istZiffer(c) || sonst.contains(c);
}

} // namespace

QString ToStrings::str(enumStrTest e) const
{
    // The range is checked before the value becomes an index, so a number cast to the enum cannot
    // read past the table.
    const int i = static_cast<int>(e);
    if (i < 0 || i >= kStrTestAnzahl)
        return QStringLiteral("strtest?");
    return QString::fromLatin1(kStrTestNamen[static_cast<std::size_t>(i)]);
}

// Returns 0 when the text does not fit the kind; what the higher numbers mean differs from kind to
// kind. sresult receives the normalized form, but some kinds fill it even when they return 0, so
// callers must go by the return value.
std::uint8_t ToStrings::strTest(enumStrTest e, const QString& sorig, QString& sresult) const
{
    sresult.clear();
    // All tests below see the trimmed, upper-cased text, which is why their tables and letter
    // checks expect capitals.
    QString t = trim(AnsiUpperCase(sorig));
    if (t.isEmpty())
        return 0;

    std::uint8_t result = 0;
    switch (e) {
    case eStrDatenStreng: {
        bool ok = true;
        for (QChar c : t) {
            if (!datenStrengErlaubt(c)) {
                ok = false;
                break;
            }
        }
        if (ok) {
            result = 1;
            sresult = t;
        }
        break;
    }
    case eStrCall:
    case eStrDXCC:
    case eStrDXCC3:
    case eStrDXCC4:
    case eStrPrefix:
        // Five kinds share this test; e goes along so that it can tell them apart.
        result = refDataTests().prefixStrTest(e, t, false, sresult);
        break;
    case eStrITU:
    case eStrCQ: {
        const int hoechste = e == eStrITU ? 75 : 40;
        bool ok = false;
        // ok stays false both for text that is no number and for digits too large for an int. A
        // valid zone comes out with two digits: "7" gives "07".
        const int zone = IstZahl(t, true) ? t.toInt(&ok) : 0;
        if (ok && zone >= 1 && zone <= hoechste) {
            result = 1;
            sresult = QString::number(zone).rightJustified(2, u'0');
        }
        break;
    }
    case eStrUSStaat:
        for (const auto& st : kUsStaaten) {
            // Code and full name rank alike, and either yields the code: "TEXAS" gives TX.
            if (t == QLatin1String(st.code) || t == QLatin1String(st.name)) {
                result = 2;
                sresult = QLatin1String(st.code);
                break;
            }
        }
        break;
    case eStrUSCounty:
    case eStrName:
    case eStrLand:
    case eStrOrt: {
        bool ok = true;
        for (QChar c : t) {
            if (c == u'/' || zeichen::istZiffer(c)) {
                ok = false;
                break;
            }
        }
        result = ok ? 1 : 0;
        // Set whether the text passed or not, so a rejected name still comes back trimmed and in
        // capitals.
        sresult = t;
        break;
    }
    case eStrDatumStd:
        // Without a date object the result stays 0 and sresult empty.
        if (oDates)
            result = oDates->strTest(t, sresult);
        break;
    case eStrBand:
        result = refDataTests().baenderStrTest(t, sresult);
        break;
    case eStrMode:
        result = refDataTests().modiStrTest(false, t, sresult);
        break;
    case eStrModeCode:
        result = refDataTests().modiStrTest(true, t, sresult);
        break;
    case eStrDOK:
        // One letter and two digits is the regular form and ranks highest; its district letter is
        // not checked against the table.
        if (t.size() == 3 && zeichen::istGross(t.at(0)) && zeichen::istZiffer(t.at(1))
            && zeichen::istZiffer(t.at(2))) {
            result = 2;
            sresult = t;
        } else if (!IstZahl(t, false)) {
            // Stays null until a row matches, which is how the code below tells a district from a
            // free club code.
            QChar bezirk;
            bool vorigePasste = false;
            for (const DokZeile& z : dokTabelle()) {
                // "BAYERN" fits OBERBAYERN and so skips the BAYERN-OST row, giving #C;
                // "BAYERN-OST" fits only the second of the two and gives #U.
                const bool passt = !(z.sonstNach && vorigePasste) && dokZeilePasst(z, t);
                if (passt)
                    bezirk = QLatin1Char(z.buchstabe); // later rows win
                // Must be set for every row, matched or not, since sonstNach refers to the direct
                // predecessor alone.
                vorigePasste = passt;
            }
            if (!bezirk.isNull()) {
                result = 1;
                // The '#' marks a whole district as opposed to a single code: "HESSEN" gives #F.
                sresult = u'#' + QString(bezirk);
            } else if (!t.contains(u' ')) {
                result = 1; // a club code outside the scheme
                sresult = t;
            }
        }
        break;
    case eStrLDK: {
        // Two or three characters, with neither digits nor blanks.
        bool ok = !IstZahl(t, false) && t.size() >= 2 && t.size() <= 3;
        for (QChar c : t) {
            if (c == u' ' || zeichen::istZiffer(c))
                ok = false;
        }
        if (ok) {
            result = 1;
            sresult = t;
        }
        break;
    }
    case eStrQSLS:
        // A word stands for the whole set of letters SELMY, while any single letter of that set is
        // reduced to S.
        if (fieldTestWortIn(t, kQslGesendetWorte)) {
            result = 2;
            sresult = QStringLiteral("SELMY");
        } else if (t.size() == 1 && QStringLiteral("SYLEM").contains(t.at(0))) {
            result = 2;
            sresult = QStringLiteral("S");
        }
        break;
    case eStrQSLR:
        // Here a single letter is kept as it is, unlike in the eStrQSLS case; only the words
        // expand to a set.
        if (fieldTestWortIn(t, kQslEmpfangenWorte)) {
            result = 2;
            sresult = QStringLiteral("YLEJ");
        } else if (t.size() == 1 && QStringLiteral("JYEL").contains(t.at(0))) {
            result = 2;
            sresult = t;
        }
        break;
    case eStrLoc4:
    case eStrLoc6:
    case eStrLoc: {
        // Has to come before the cut to four, which acts on six characters only: "JO62Q" becomes
        // "JO62QM" and, for eStrLoc4, then "JO62".
        if (t.size() == 5)
            t += u'M'; // half a subsquare becomes a full one
        if (e == eStrLoc4 && t.size() == 6)
            t.truncate(4);
        const bool laengeOk = e == eStrLoc4 ? t.size() == 4 : (t.size() == 4 || t.size() == 6);
        if (laengeOk && refDataTests().locatorCheckLocPrim(t)) {
            // The number reflects the length found: 2 for six characters, 4 for four. eStrLoc4 can
            // therefore only give 4 or 0.
            result = t.size() == 6 ? 2 : 4;
            sresult = t;
        }
        break;
    }
    case eStrIOTA: {
        QString u = t;
        u.remove(u'-');
        // The continent test is reused by recursion, first on the whole text, then on its first
        // two characters. "EUROPA" gives 3 with EU; "EU-005" loses its hyphen, passes as EU plus a
        // number and gives 2 with EU005.
        if (strTest(estrKontinent, u, sresult) == 2) {
            result = 3;
        } else if (strTest(estrKontinent, u.left(2), sresult) == 2 && IstZahl(u.mid(2), true)) {
            result = 2;
            // Replaces the bare continent code that the inner call has just put there.
            sresult = u;
        }
        break;
    }
    case estrKontinent:
        for (const Kontinent& k : kontinentTabelle()) {
            bool passt = t == QLatin1String(k.code);
            for (const char* n : k.namen)
                passt = passt || t == QString::fromUtf8(n);
            if (passt) {
                result = 2;
                sresult = QLatin1String(k.code);
                break;
            }
        }
        break;
    case estrLighthouse: {
        QString u = t;
        u.remove(u'-');
        if (t.startsWith(QLatin1String("LH"))) {
            // The prefix is tested on t, the digits on the text without hyphens: "LH-0123" gives 2
            // with LH0123, a number without the prefix only 1.
            if (IstZahl(u.mid(2), true)) {
                result = 2;
                sresult = u;
            }
        } else if (IstZahl(u, true)) {
            result = 1;
            sresult = LeftPadCh(u, u'0', 4);
        }
        break;
    }
    default:
        break; // kinds without a test
    }

    // The message is put together only while the monitor is on. An eStrIOTA test logs its inner
    // continent tests first, then itself.
    if (oProgrammFkt && oProgrammFkt->SQLMonitorAktiv()) {
        oProgrammFkt->SQLMonitor(QStringLiteral("ToStrings.strTest (e:") + str(e)
                                     + QStringLiteral(" / result:") + QString::number(result)
                                     + QStringLiteral(" / sresult:") + sresult + u')',
                                 0);
    }
    return result;
}

} // namespace melvok
