// The mode table: built-in modes, the user's extra names and the
// conversions between mode words, codes, groups and reports.
#include "refdata/modi.h"

#include "core/services/statistikentype.h"
#include "refdata/baender.h"
#include "refdata/refnum.h"

#include <atomic>
#include <cmath>
#include <initializer_list>

namespace melvok {

// Turns the mode words people and programs write into one-letter codes 'a'..'m', and turns codes
// into names, mode groups, award classes and signal reports. The constant tables hold the built-in
// rows and known words; the constructor copies the rows into the object, whose groups, alias texts
// and additional names can then be changed. Word lookup goes through GetModeCode, which keeps a
// few recent answers per thread and otherwise calls modeCodeBerechnen. Those answers are tied to a
// state number, so code that changes a text the lookup reads must call neuerStand afterwards. Row
// n has code 'a'+n-1 and additional-name slot n-1, and much of the code relies on that link.
ToModi* oModi = nullptr;

namespace {

struct ModusRohdaten {
    char16_t code;
    const char* name;
    enumModeGruppe gruppe;
    std::uint8_t gruppe_;
    // An initializer_list does not own its words. They live as long as the table because the table
    // is a namespace-scope constant initialised with braces; filling a row from a local list would
    // leave it dangling.
    std::initializer_list<const char*> wNamen;
};

// Rows must stay in code order without gaps: row n is read at [n-1], and modeCodeBerechnen derives
// a code from a slot index as 'a'+i. The words in the last column are only copied to wNamen;
// GetModeCode does not search them, so a word it has to recognise belongs in kFesteModi.
const ModusRohdaten kModiRoh[13] = {
    {u'a', "CW", eModeGruppeCW, 1, {"A1A", "A1"}},
    {u'b', "SSB", eModeGruppePhone, 2, {"USB", "J3E", "LSB"}},
    {u'c', "AM", eModeGruppePhone, 2, {"A3E", "A3"}},
    {u'd', "FM", eModeGruppeFM, 3, {"F3E", "F3"}},
    {u'e', "RTTY", eModeGruppeDigi, 4, {"MFSK", "FSK", "WSJT", "FSK441", "MT63", "RY", "OLIVIA", "JT65"}},
    {u'f', "AMTOR", eModeGruppeDigi, 4, {}},
    {u'g', "PACTOR", eModeGruppeDigi, 0, {"TOR"}},
    {u'h', "FAX", eModeGruppeDigi, 0, {"HELL"}},
    {u'i', "ATV", eModeGruppeDigi, 0, {}},
    {u'j', "SSTV", eModeGruppePhone, 0, {}},
    {u'k', "sonstige", eModeGruppeSonst, 5, {}},
    {u'l', "PSK", eModeGruppeDigi, 0, {"PSK31", "PSK-31", "PSK63"}},
    {u'm', "PKT", eModeGruppeDigi, 0, {"PACKET", "PR"}},
};

// The additional mode table's list when it is empty and a mode is added.
const char* const kModiZusTabVorgabe[] = {"CW", "SSB", "AM", "FM", "RTTY", "AMTOR", "PACTOR",
                                          "FAX", "ATV", "SSTV", "sonstige", "PSK", "PACKET"};

// Mode words that other programs and users write, with their code; the
// first hit wins.
struct FesterModus {
    std::initializer_list<const char*> woerter;
    char16_t code;
};
// Words are in capitals because the lookup compares them with an upper-cased word. This table is
// reached only after the additional names and the alias texts: "AMTOR" gives 'f' while the AMTOR
// alias has its default text, and 'l' from here once the alias is another word.
const FesterModus kFesteModi[] = {
    {{"CW", "A1A", "A1"}, u'a'},
    {{"SSB", "PHONE", "VOICE", "USB", "J3E", "LSB"}, u'b'},
    {{"AM", "A3E", "A3"}, u'c'},
    {{"FM", "F3E", "F3"}, u'd'},
    {{"RTTY", "RY", "CLOVER", "G-TOR", "WINMOR", "ROS", "WSPR"}, u'e'},
    {{"TOR"}, u'g'},
    {{"SAT"}, u'k'},
    {{"PSK", "PSK31", "PSK-31", "PSK63", "PSK125", "BPSK31", "BPSK63", "BPSK125", "DSTAR", "DMR",
      "JT6M", "QPSK", "AGSM", "AMTOR", "APCO25", "C4FM", "DIGITALV", "DIGITALVOICE", "FREEDV",
      "D4C", "FSK31", "JT4", "JT65", "JT9", "MSK", "THROB"},
     u'l'},
    {{"PACKET", "PKT", "PR"}, u'm'},
};

// Exact comparison including case, so a caller that wants "usb" to match "USB" must upper-case
// first. Some callers, such as GetModeCodeA98 and Mode59, pass the word in the case they received.
bool modusInListe(const QString& s, std::initializer_list<const char*> liste)
{
    for (const char* w : liste)
        if (s == QLatin1String(w)) return true;
    return false;
}

bool modusBeginntMit(const QString& s, std::initializer_list<const char*> liste)
{
    for (const char* w : liste)
        if (s.startsWith(QLatin1String(w))) return true;
    return false;
}

// Whether the upper-cased word M is one of the names in the upper-cased
// slot E of additional names. Names are separated by ",", ";" or blanks;
// the tests are those the stored slots have always been read with.
bool modusInZusatz(const QString& E, const QString& M)
{
    // The position of the first hit serves the next test: a hit that reaches the end of the slot
    // counts at once, which covers a single name and the last name of a list. In "FT8,FT4" the
    // word "FT4" is found at 4, and 4 + 3 is the slot's length 7.
    const qsizetype p = E.indexOf(M);
    if (p < 0) return false;
    if (p + M.size() == E.size()) return true;
    auto hat = [&](QChar vor, QChar nach) {
        QString t;
        t.reserve(M.size() + 2);
        if (!vor.isNull()) t += vor;
        t += M;
        t += nach;
        return E.contains(t);
    };
    if (E.contains(M + QLatin1Char(';'))) return true;
    if (E.startsWith(M + QLatin1Char(','))) return true;
    // Names in the middle of a list need a separator on both sides. In "FT8, FT4, JS8" the word
    // "FT4" is accepted through " FT4,", the form with a blank after the comma.
    return hat(u',', u',') || hat(u' ', u',') || hat(u';', u';') || hat(u' ', u';');
}

// This list and the next one steer Mode59 only. They share no word, so at most one of its three
// rules can apply to a mode; a word in neither list gets the "599" form.
const std::initializer_list<const char*> kPhoneModi = {"SSB", "USB", "LSB", "FM", "AM", "DV", "C4FM"};
const std::initializer_list<const char*> kSchwachModi = {"JT65", "FT8", "FT4", "MGM", "FSK441", "ISCAT", "PSK"};

} // namespace

// Sets the default alias texts and copies the built-in rows into the changeable table. The RTTY
// default is a comma list, which GetModeCode2string and ModeHinzufuegen recognise by its comma and
// treat as plain "RTTY".
ToModi::ToModi()
    : sModeRTTY(QStringLiteral("RTTY, HELL, MFSK, FSK, WSJT, FSK441, MT63, RY"))
    , sModeAMTOR(QStringLiteral("AMTOR"))
    , sModePactor(QStringLiteral("PACTOR"))
    , sModeSSTV(QStringLiteral("SSTV"))
    , sModeATV(QStringLiteral("ATV"))
    , sModeFAX(QStringLiteral("FAX"))
{
    for (std::size_t i = 0; i < arrModi.size(); ++i) {
        const ModusRohdaten& r = kModiRoh[i];
        XV3Mode& m = arrModi[i];
        m.code = QChar(r.code);
        m.Name = QString::fromLatin1(r.name);
        m.Gruppe = r.gruppe;
        m.Gruppe_ = r.gruppe_;
        std::size_t k = 0;
        // Nothing checks k here, so a row of kModiRoh may carry at most the 30 words that wNamen
        // can hold.
        for (const char* w : r.wNamen) m.wNamen[k++] = QString::fromLatin1(w);
    }
    // Gives the new object a number other than 0, which is what allows GetModeCode to keep answers
    // for it.
    neuerStand();
}

// --- Table and groups ------------------------------------------------------------

QChar ToModi::Index2ModeCode(int i) const
{
    if (i < 1 || i > 13) return QLatin1Char(' ');
    return QChar(kModiRoh[i - 1].code);
}

int ToModi::ModeCode2Index(QChar mc) const
{
    for (int i = 1; i <= 13; ++i)
        if (QChar(kModiRoh[i - 1].code) == mc) return i;
    return 0;
}

QChar ToModi::GetMaxModeCode() const { return QChar(kModiRoh[12].code); }

QString ToModi::alleModi() const
{
    QString s;
    for (int i = MinIndex(); i <= MaxIndex(); ++i) s += Index2ModeCode(i);
    return s;
}

// Reads the changeable table, so the result follows SetModeGruppe. With the built-in groups it is
// "efghilm": 'j' counts as phone and 'k' as other.
QString ToModi::alleModiDigital() const
{
    QString s;
    for (const XV3Mode& m : arrModi)
        if (m.Gruppe == eModeGruppeDigi) s += m.code;
    return s;
}

// A code without a row, including the blank for "no mode", gives eModeGruppeNotDef, which the
// callers here handle in their default branches.
enumModeGruppe ToModi::GetModeGruppe(QChar c) const
{
    for (const XV3Mode& m : arrModi)
        if (m.code == c) return m.Gruppe;
    return eModeGruppeNotDef;
}

// Needs no neuerStand, because the word lookup does not read groups. An unknown code changes
// nothing.
void ToModi::SetModeGruppe(QChar c, enumModeGruppe e)
{
    for (XV3Mode& m : arrModi)
        if (m.code == c) {
            m.Gruppe = e;
            return;
        }
}

// --- Additional names -----------------------------------------------------------------

QString ToModi::GetModiZus(int i) const
{
    if (i < 0 || i > 12) return QString();
    return arrModiZus[std::size_t(i)];
}

void ToModi::AddModiZus(const QString& s, int i)
{
    if (i < 0 || i > 12) return;
    arrModiZus[std::size_t(i)] = s;
    // The upper-cased copy is what the lookups search, while GetModiZus returns the text as
    // entered. Both arrays must change together.
    arrModiZusUpper[std::size_t(i)] = s.toUpper();
    neuerStand();
}

void ToModi::ClearModiZus()
{
    for (QString& s : arrModiZus) s.clear();
    for (QString& s : arrModiZusUpper) s.clear();
    neuerStand();
}

QString ToModi::GetModiZusTab(int i) const
{
    if (i < 0 || i > 19) return QString();
    return arrModiZusTab[std::size_t(i)];
}

// Slots are filled from the front and only cleared all at once, so there are no gaps and the
// duplicate test has seen each filled slot before the first empty one is reached. An empty text
// equals that empty slot and changes nothing; with all 20 slots taken a new name is dropped.
void ToModi::AddModiZusTab(const QString& s)
{
    for (QString& slot : arrModiZusTab) {
        if (slot == s) return;
        if (slot.isEmpty()) {
            slot = s;
            return;
        }
    }
}

void ToModi::ClearModiZusTab()
{
    for (QString& s : arrModiZusTab) s.clear();
}

QString ToModi::GetEinzelModiAlt(int i) const
{
    if (i < 0 || i >= tsEinzelModi.size()) return QString();
    return tsEinzelModi.at(i);
}

void ToModi::AddEinzelModiAlt(const QString& s)
{
    if (!tsEinzelModi.contains(s)) tsEinzelModi.append(s);
}

// --- Conversions ---------------------------------------------------------------------------

namespace {

// Every state of every mode table has a number of its own, so a kept
// answer never belongs to another table or an older state.
std::atomic<std::uint64_t> modiStaende{0};

struct ModiLetzteAntwort {
    // 0 marks an entry not filled yet, since neuerStand hands out numbers from 1 upwards.
    std::uint64_t stand = 0;
    QString modus;
    QChar code;
};

// A few answers, not one: a QSO's checks and save ask for the mode of the
// row and the mode of the QSO in turn, and a log of two modes alternates
// them, so a single kept answer would be replaced at nearly every call.
constexpr int kModiGemerkt = 4;

} // namespace

// The increment is atomic, so two tables changed at the same moment on different threads still get
// different numbers. A copied object keeps the number, which is right while its texts are the
// same, and gets its own at its next change.
void ToModi::neuerStand() { m_stand = ++modiStaende; }

// Looks for a kept answer before computing one. The kept entries belong to the thread, not to the
// object, so the state number must be part of the comparison. The key is the text as passed in,
// before trimming and upper-casing: "cw" and " CW" take separate entries with the same code.
QChar ToModi::GetModeCode(const QString& Mode) const
{
    thread_local ModiLetzteAntwort letzte[kModiGemerkt];
    thread_local int naechste = 0;
    // Without this test a state of 0 would match unfilled entries, and an empty mode text would
    // then return their null character instead of a blank.
    if (m_stand != 0)
        for (const ModiLetzteAntwort& a : letzte)
            if (a.stand == m_stand && a.modus == Mode)
                return a.code;
    const QChar code = modeCodeBerechnen(Mode);
    if (m_stand != 0) {
        // Entries are overwritten in turn, oldest first; a hit does not extend an entry's life. An
        // answer from an older state simply stops matching and is overwritten in time.
        ModiLetzteAntwort& a = letzte[naechste];
        naechste = (naechste + 1) % kModiGemerkt;
        a.stand = m_stand;
        a.modus = Mode;
        a.code = code;
    }
    return code;
}

// Works in order of precedence: the user's additional names, then the alias texts and built-in
// names, then kFesteModi. A blank means that the word is not known.
QChar ToModi::modeCodeBerechnen(const QString& Mode) const
{
    const QChar keiner = QLatin1Char(' ');
    QString M = refnum::fastUpper(Mode.trimmed());
    if (M.isEmpty()) return keiner;
    // Drops the prefix of a two-way mode, so "2xSSB" is looked up as "SSB".
    if (M.startsWith(QLatin1String("2X"))) {
        M.remove(0, 2);
        // "2x" alone names no mode; an empty word would match every slot.
        if (M.isEmpty()) return keiner;
    }

    // Runs first so that the user's assignment beats the built-in one: "PSK31" entered in slot 4
    // gives 'e' instead of 'l'. If a word stands in several slots, the lowest slot wins.
    for (std::size_t i = 0; i < arrModiZusUpper.size(); ++i) {
        const QString& E = arrModiZusUpper[i];
        if (!E.isEmpty() && modusInZusatz(E, M)) return QChar(char16_t(u'a' + i));
    }

    QChar c = keiner;
    // The loop has no early exit, so when two aliases hold the same text the later row wins. Rows
    // 5 to 10 compare the configured alias instead of the built-in name. The RTTY alias is
    // compared as a whole: its default list does not equal the word "RTTY", which gets its 'e'
    // from kFesteModi.
    for (int row = 1; row <= 13; ++row) {
        const QString* kandidat = nullptr;
        // Declared outside the switch because kandidat may point to it until the comparison below.
        QString name;
        switch (row) {
        case 5: kandidat = &sModeRTTY; break;
        case 6: kandidat = &sModeAMTOR; break;
        case 7: kandidat = &sModePactor; break;
        case 8: kandidat = &sModeFAX; break;
        case 9: kandidat = &sModeATV; break;
        case 10: kandidat = &sModeSSTV; break;
        default:
            name = QString::fromLatin1(kModiRoh[row - 1].name);
            kandidat = &name;
        }
        if (M == kandidat->toUpper()) c = QChar(kModiRoh[row - 1].code);
    }
    if (c != keiner) return c;

    for (const FesterModus& f : kFesteModi) {
        if (modusInListe(M, f.woerter)) {
            c = QChar(f.code);
            break;
        }
    }
    // The configured alias texts, compared as typed, have the last word.
    if (M == sModeAMTOR) c = QLatin1Char('f');
    if (M == sModePactor) c = QLatin1Char('g');
    if (M == sModeFAX) c = QLatin1Char('h');
    if (M == sModeATV) c = QLatin1Char('i');
    if (M == sModeSSTV) c = QLatin1Char('j');
    return c;
}

QString ToModi::GetModeCode2string(QChar mode, const QString&) const
{
    switch (mode.unicode()) {
    case u'a': return QStringLiteral("CW");
    case u'b': return QStringLiteral("SSB");
    case u'c': return QStringLiteral("AM");
    case u'd': return QStringLiteral("FM");
    // A comma list is no single mode name, so the plain word stands in for it; a single configured
    // word is returned as it is.
    case u'e': return sModeRTTY.contains(QLatin1Char(',')) ? QStringLiteral("RTTY") : sModeRTTY;
    case u'f': return sModeAMTOR;
    case u'g': return sModePactor;
    case u'h': return sModeFAX;
    case u'i': return sModeATV;
    case u'j': return sModeSSTV;
    case u'k': return UebersetzeText(QStringLiteral("sonstige"));
    case u'l': return QStringLiteral("PSK");
    case u'm': return QStringLiteral("PKT");
    default: return QString();
    }
}

// Goes by the group and not by the code, so it follows SetModeGruppe. With the built-in groups 'j'
// (SSTV) gives "PH", and 'k' or an unknown code gives an empty text.
QString ToModi::GetModeCode2Cab(QChar c) const
{
    switch (GetModeGruppe(c)) {
    case eModeGruppeCW: return QStringLiteral("CW");
    case eModeGruppeFM: return QStringLiteral("FM");
    case eModeGruppePhone: return QStringLiteral("PH");
    case eModeGruppeDigi: return QStringLiteral("RY");
    default: return QString();
    }
}

// A fixed mapping that reads neither aliases nor additional names, so user settings cannot change
// it. Upper and lower case count: "CW" gives 'a' but "cw" gives a blank, and "PSK" also gives a
// blank because it is not listed.
QChar ToModi::GetModeCodeA98(const QString& mode) const
{
    const QString m = mode.trimmed();
    if (modusInListe(m, {"CW", "A1A", "A1"})) return QLatin1Char('a');
    if (modusInListe(m, {"SSB", "USB", "J3E", "LSB"})) return QLatin1Char('b');
    if (modusInListe(m, {"AM", "A3E", "A3"})) return QLatin1Char('c');
    if (modusInListe(m, {"FM", "F3E", "F3"})) return QLatin1Char('d');
    static const char* const kEinzeln[][2] = {{"RTTY", "e"}, {"AMTOR", "f"}, {"PACTOR", "g"},
                                              {"FAX", "h"},  {"ATV", "i"},   {"SSTV", "j"},
                                              {"SAT", "k"}};
    for (const auto& e : kEinzeln)
        if (m == QLatin1String(e[0])) return QLatin1Char(e[1][0]);
    return QLatin1Char(' ');
}

enumDXAwMode ToModi::GetModeCodeAward(const QString& mode, bool DXCC_DLD) const
{
    enumDXAwMode e;
    switch (GetModeGruppe(GetModeCode(mode))) {
    case eModeGruppeCW: e = eDXAWModeCW; break;
    // FM counts as phone only under the DXCC_DLD rules; otherwise it falls into the class for
    // other modes.
    case eModeGruppeFM: e = DXCC_DLD ? eDXAWModePhone : eDXAWModeAndere; break;
    case eModeGruppePhone: e = eDXAWModePhone; break;
    case eModeGruppeDigi: e = eDXawModeDigital; break;
    default: e = eDXAWModeAndere;
    }
    // Under these rules the written word can override the class found through the code. "FT8" has
    // no code unless the user added it, so it first lands in the class for other modes, and the
    // prefix test then makes it digital. With DXCC_DLD false it stays where it was.
    if (DXCC_DLD) {
        const QString t = mode.trimmed();
        if (modusInListe(t, {"HELL", "MFSK", "FSK", "WSJT", "FSK441", "MT63", "THROB", "RTTYM",
                             "OLIVIA", "CONTESTIA", "ISCAT"})
            || modusBeginntMit(mode, {"VARA", "FT4", "FT8", "PSK", "BPSK", "QPSK", "FSK", "MFSK", "JT"}))
            e = eDXawModeDigital;
    }
    return e;
}

// eDXAWModeMixed has no character of its own and becomes '0', which Char2DXAwMode reads back as
// eDXAwModeKeiner.
QChar ToModi::DXAwMode2Char(enumDXAwMode e)
{
    switch (e) {
    case eDXAWModeCW: return QLatin1Char('2');
    case eDXAWModePhone: return QLatin1Char('1');
    case eDXawModeDigital: return QLatin1Char('3');
    case eDXAWModeAndere: return QLatin1Char('9');
    default: return QLatin1Char('0');
    }
}

enumDXAwMode ToModi::Char2DXAwMode(QChar c)
{
    switch (c.unicode()) {
    case u'2': return eDXAWModeCW;
    case u'1': return eDXAWModePhone;
    case u'3': return eDXawModeDigital;
    // '4' is accepted on reading as a second character for other modes; DXAwMode2Char writes '9'.
    case u'4':
    case u'9': return eDXAWModeAndere;
    default: return eDXAwModeKeiner;
    }
}

// Tells whether m2 falls under the mode m1; an empty m2 sets no condition and matches. The
// built-in words work in both directions, but additional names count only when m1 is one of the
// four main words: with "DV" in slot 1, InMode("SSB", "DV") is true and InMode("DV", "SSB") is
// false.
bool ToModi::InMode(const QString& m1, const QString& m2) const
{
    if (m2.isEmpty()) return true;
    QString a = m1.trimmed().toUpper();
    const QString b = m2.trimmed().toUpper();
    const qsizetype p = a.indexOf(QLatin1Char('/'));
    // Only the part before the slash counts, and only in m1: "SSB/USB" is treated as "SSB".
    if (p >= 0) a.truncate(p);
    if (a == b) return true;

    auto inZus = [&](int slot) { return arrModiZusUpper[std::size_t(slot)].contains(b); };
    if (a == u"CW") return modusInListe(b, {"A1A", "A1"}) || inZus(0);
    if (a == u"AM") return modusInListe(b, {"A3E", "A3"}) || inZus(2);
    if (a == u"FM") return modusInListe(b, {"F3E", "F3"}) || inZus(3);
    if (a == u"SSB") return modusInListe(b, {"USB", "LSB", "J3E"}) || inZus(1);
    if (a == u"A1A") return modusInListe(b, {"CW", "A1"});
    if (a == u"A3E") return modusInListe(b, {"AM", "A3"});
    if (a == u"F3E") return modusInListe(b, {"FM", "F3"});
    if (a == u"USB") return modusInListe(b, {"SSB", "LSB", "J3E"});
    if (a == u"A1") return modusInListe(b, {"A1A", "CW"});
    if (a == u"A3") return modusInListe(b, {"A3E", "AM"});
    if (a == u"F3") return modusInListe(b, {"F3E", "FM"});
    if (a == u"LSB") return modusInListe(b, {"USB", "SSB", "J3E"});
    if (a == u"J3E") return modusInListe(b, {"USB", "SSB", "LSB"});
    return false;
}

// Returns the main mode and puts the finer one into submode. The rules run from top to bottom,
// each on the result of those before it, so their order matters. "BPSK31" becomes "PSK31" and then
// "PSK", while submode keeps "BPSK31".
QString ToModi::ModeErsetzung(const QString& wert, QString& submode)
{
    QString m = wert.toUpper();
    submode = m;
    // Without a second argument submode keeps its earlier value, usually the upper-cased input:
    // "USB" gives "SSB" with submode "USB".
    auto setze = [&](const char* neu, const char* sub = nullptr) {
        m = QLatin1String(neu);
        if (sub) submode = QLatin1String(sub);
    };
    auto ist = [&](std::initializer_list<const char*> l) { return modusInListe(m, l); };
    auto beginnt = [&](const char* p) { return m.startsWith(QLatin1String(p)); };

    if (beginnt("CHIP")) setze("CHIP");
    if (ist({"CLOVER"})) setze("CLO", "CLO");
    if (ist({"PCW"})) setze("CW");
    if (beginnt("DOMINO")) setze("DOMINO");
    if (ist({"HFSK"})) setze("HELL");
    if (ist({"HELLSCHREIBER"})) setze("HELL", "HELL");
    if (m.contains(QLatin1String("HELL"))) setze("HELL");
    if (beginnt("ISCAT")) setze("ISCAT");
    // "JT44" begins like JT4 but is a mode of its own, so it is left out here.
    if (beginnt("JT4") && m != u"JT44") setze("JT4");
    if (beginnt("JT65")) setze("JT65");
    if (beginnt("JT9")) setze("JT9");
    if (beginnt("MFSK")) setze("MFSK");
    // ADIF keeps FT4 as a submode of MFSK.
    if (ist({"FT4"})) setze("MFSK", "FT4");
    if (ist({"JSO"})) setze("MFSK");
    if (beginnt("OLIVIA")) setze("OLIVIA");
    if (beginnt("OPERA")) setze("OPERA");
    if (ist({"PACKET"})) setze("PKT");
    if (ist({"A3J", "J3E", "PHONE", "VOICE"})) setze("SSB", "SSB");
    if (ist({"USB", "LSB"})) setze("SSB");
    if (ist({"A1"})) setze("CW");
    if (ist({"ASCII"})) setze("RTTY", "ASCI");
    if (ist({"ASCI"})) setze("RTTY");
    if (ist({"PACTOR"})) setze("PAC", "PAC");
    if (ist({"PACTOR II"})) setze("PAC2", "PAC2");
    if (ist({"PACTOR III"})) setze("PAC3", "PAC3");
    // Must follow the PACTOR rules, whose results it reduces: "PACTOR II" becomes "PAC2" with
    // submode "PAC2", and here the mode becomes "PAC".
    if (ist({"PAC2", "PAC3", "PAC4"})) setze("PAC");
    if (ist({"PAX2"})) setze("PAX");
    if (ist({"PSK", "BPSK", "BPSK31", "QPSK"})) setze("PSK31");
    if (ist({"BPSK63"})) setze("PSK63", "PSK63");
    if (ist({"PSK125F"})) setze("PSK125", "PSK125");
    if (ist({"Q15X25"})) setze("Q15");
    if (ist({"THROB"})) setze("THRB", "THRB");
    if (ist({"THRBX"})) setze("THRB");
    if (ist({"AMTOR"})) setze("TOR", "TOR");
    if (ist({"AMTORFEC", "GTOR"})) setze("TOR");
    // Has to come before the hyphen is removed; otherwise "ROS-16" would turn into "ROS16" and no
    // longer match this prefix.
    if (beginnt("ROS-")) setze("ROS");
    {
        const qsizetype p = m.indexOf(QLatin1Char('-'));
        // Removes the first hyphen only. It stands before the PSK rule, so "PSK-31" becomes
        // "PSK31" and then "PSK"; submode still holds "PSK-31".
        if (p >= 0) m.remove(p, 1);
    }
    if (ist({"FSK"})) setze("FSK31");
    // Gathers the results of the PSK rules above under one main mode, so it must stay behind them.
    // "PSK2K" is exempt and remains its own mode.
    if (beginnt("PSK") && m != u"PSK2K") setze("PSK");
    if (ist({"SIM31"})) setze("PSK");
    if (beginnt("QRA")) setze("QRA");
    return m;
}

// Adapts only the standard reports; one such as "57" stays as typed. "599" becomes "59" for SSB,
// "59" becomes "599" for CW, and either becomes "-01" for FT8. The mode must be given in capitals,
// or it counts as neither phone nor weak-signal.
void ToModi::Mode59(QString& ersttext, const QString& mode, bool contest)
{
    const bool phone = modusInListe(mode, kPhoneModi);
    const bool schwach = modusInListe(mode, kSchwachModi);

    // One report: the three rules in order, each on the result of the one before.
    auto passe = [&](QString r) {
        if (phone && modusInListe(r, {"599", "-01", "-1"})) r = QStringLiteral("59");
        if (!phone && !schwach && modusInListe(r, {"59", "-01", "-1"})) r = QStringLiteral("599");
        if (schwach && modusInListe(r, {"599", "59"})) r = QStringLiteral("-01");
        return r;
    };
    ersttext = passe(ersttext);
    if (contest) {
        // In a contest the field may carry a serial number behind the report:
        // only the report in front of the first blank is adapted.
        const qsizetype p = ersttext.indexOf(QLatin1Char(' '));
        // The rest is joined again from the blank onwards, so "59 001" in CW becomes "599 001".
        // With p > 0 a text that begins with a blank is left alone.
        if (p > 0) ersttext = passe(ersttext.left(p)) + ersttext.mid(p);
    }
}

// Expects the frequency in MHz. The letters in the switch are band codes from oBaender, while
// those returned by pruefe are mode codes, although both use 'a', 'b' and so on. For band 'e',
// 14.074 lies in (14.069, 14.112] and gives 'e', 14.2 gives 'b' and 14.02 gives 'a'.
QString ToModi::ModeAusFreq(const QString& Freq) const
{
    if (!oBaender) return QString();
    const QChar band = oBaender->FreqS2Code(Freq);
    const double f = refnum::str2Double(Freq);

    // Each test: digital segment (L, U], phone segment (U, P]; CW elsewhere.
    struct Test { double L, U, P; };
    // The first matching segment wins, so the order of the tests counts. Equal L and U mean no
    // digital segment, equal U and P no phone segment. L itself is excluded, which is why a limit
    // such as 3.5799 lets 3.58 in.
    auto pruefe = [f](std::initializer_list<Test> tests) {
        QChar c = QLatin1Char('a');
        for (const Test& t : tests) {
            if (t.L < f && f <= t.U) return QChar(u'e');
            if (t.U < f && f <= t.P) return QChar(u'b');
        }
        return c;
    };
    QChar c;
    switch (band.unicode()) {
    case u'a': c = pruefe({{1.8379, 1.84, 2.0}}); break;
    case u'b': c = pruefe({{3.5799, 3.6, 3.8}}); break;
    case u'c': c = pruefe({{7.0349, 7.045, 7.2}}); break;
    case u'd': c = pruefe({{10.1399, 10.15, 10.15}}); break;
    case u'e': c = pruefe({{14.069, 14.112, 14.35}}); break;
    case u'f': c = pruefe({{18.1009, 18.11, 18.168}}); break;
    case u'g': c = pruefe({{21.079, 21.12, 21.12}, {21.149, 21.149, 21.45}}); break;
    case u'h': c = pruefe({{24.919, 24.929, 24.99}}); break;
    case u'i':
        // The narrow digital segment must come before the wide phone segment that contains it:
        // 29.25 is digital through the first test, though the second would call it phone.
        c = pruefe({{29.199, 29.3, 29.3}, {28.2249, 28.2249, 29.3},
                    {29.509, 29.509, 29.7}, {28.189, 28.189, 28.225}});
        break;
    default:
        return QString();
    }
    return GetModeCode2string(c);
}

QString ToModi::SpecialFreq2Modestring(const QString& sfreq) const
{
    if (!oBaender) return QString();
    // Rounds to whole kHz before the comparison, so 14074.4 is tested as 14074. Unlike
    // ModeAusFreq, this method takes its text in kHz.
    const double khz = std::round(refnum::str2Double(sfreq));
    QString r;
    if (oBaender->TestFT8Freq(khz)) r = QStringLiteral("FT8");
    // Tested last, so FT4 wins if a frequency passes both tests.
    if (oBaender->TestFT4Freq(khz)) r = QStringLiteral("FT4");
    return r;
}

// Adds a mode name to the slot of its group and to the additional mode table. Gruppe is compared
// with the same texts that GetModeCode2string gives for the first ten modes; a group that matches
// none leaves the slots as they were, but the name still enters the table.
void ToModi::ModeHinzufuegen(const QString& NeuerMode, const QString& Gruppe)
{
    if (NeuerMode.isEmpty()) return;
    std::array<QString, 13> zus = arrModiZus;
    std::array<bool, 13> gewaehlt{};
    if (Gruppe == u"CW") gewaehlt[0] = true;
    if (Gruppe == u"SSB") gewaehlt[1] = true;
    if (Gruppe == u"AM") gewaehlt[2] = true;
    if (Gruppe == u"FM") gewaehlt[3] = true;
    // With a comma list as alias the group is called "RTTY"; with a single configured word the
    // next test applies.
    if (Gruppe == u"RTTY" && sModeRTTY.contains(QLatin1Char(','))) gewaehlt[4] = true;
    if (Gruppe == sModeRTTY) gewaehlt[4] = true;
    if (Gruppe == sModeAMTOR) gewaehlt[5] = true;
    if (Gruppe == sModePactor) gewaehlt[6] = true;
    if (Gruppe == sModeFAX) gewaehlt[7] = true;
    if (Gruppe == sModeATV) gewaehlt[8] = true;
    if (Gruppe == sModeSSTV) gewaehlt[9] = true;
    for (std::size_t i = 0; i < zus.size(); ++i) {
        if (!gewaehlt[i] || zus[i].contains(NeuerMode)) continue;
        // Joins with a comma, one of the separators modusInZusatz reads: "FT8" plus "FT4" gives
        // "FT8,FT4".
        zus[i] = zus[i].isEmpty() ? NeuerMode : zus[i] + QLatin1Char(',') + NeuerMode;
    }
    ClearModiZus();
    // Writing back through AddModiZus renews the upper-cased copies and the state number, so
    // GetModeCode knows the new name at its next call.
    for (std::size_t i = 0; i < zus.size(); ++i) AddModiZus(zus[i], int(i));

    QStringList tab;
    for (const QString& s : arrModiZusTab)
        if (!s.isEmpty()) tab.append(s);
    // An empty table first receives the 13 default names, so the new name does not end up as its
    // only entry.
    if (tab.isEmpty())
        for (const char* s : kModiZusTabVorgabe) tab.append(QString::fromLatin1(s));
    tab.append(NeuerMode);
    ClearModiZusTab();
    // AddModiZusTab skips a name already present. If 20 names are there, the new one stands last
    // in the list and finds no slot.
    for (const QString& s : tab) AddModiZusTab(s);
}

// Tries the set meanings first when mitBC is true, then a single mode word. "CW" therefore gives 4
// and "a" with mitBC, but 2 and "CW" without it. On 0 sresult is empty.
std::uint8_t ToModi::strTest(bool mitBC, const QString& s, QString& sresult) const
{
    sresult.clear();
    QString T = s;
    T.remove(QLatin1Char(' '));
    T.replace(QLatin1Char('-'), QLatin1Char('.'));
    T = T.toUpper();

    if (mitBC) {
        const QString alle = alleModi();
        for (const QChar c : alle) {
            // Single mode names come before the group words, so "FM" gives just the code 'd',
            // while "ALLEFM" gives each code in the FM group.
            if (GetModeCode2string(c) == T) {
                sresult = c;
                return 4;
            }
        }
        // Collects the codes from the changeable table, so sets follow SetModeGruppe. With the
        // built-in groups "PHONE" gives "bcj".
        auto gruppe = [this](enumModeGruppe g) {
            QString r;
            for (const XV3Mode& m : arrModi)
                if (m.Gruppe == g) r += m.code;
            return r;
        };
        if (modusInListe(T, {"DIGITAL", "DIGITALE", "DIGITALN", "DIGI"})) {
            sresult = alleModiDigital();
            return 4;
        }
        if (modusInListe(T, {"CW", "ALLECW", "TELEGRAFIE", "TELEGRAPHIE", "MORSETELEGRAFIE",
                             "MORSETELEGRAPHIE", "MORSE", "MORSEN"})) {
            sresult = gruppe(eModeGruppeCW);
            return 4;
        }
        if (modusInListe(T, {"FM", "ALLEFM"})) {
            sresult = gruppe(eModeGruppeFM);
            return 4;
        }
        if (modusInListe(T, {"PHONE", "PH", "ALLEPHONE", "ALLEPH"})) {
            sresult = gruppe(eModeGruppePhone);
            return 4;
        }
    }
    if (GetModeCode(T) != u' ') {
        sresult = T;
        return 2;
    }
    return 0;
}

} // namespace melvok
