// The accessors of the project records: the named getters and setters and
// the look-up table by name, both made from the accessor list
// (projectaccessors.h), and the accessors with logic of their own, which
// reach their fields as members of the records.

#include "core/services/files/verzeichnisse.h"
#include "core/text/hpstrings.h"
#include "settings/projectbase.h"

#include <QHash>
#include <cstring>
#include <iterator>
#include <span>
#include <type_traits>
#include <vector>

namespace melvok {

namespace {

// The accessor table: the rows of the accessor list, read-only rows last.
#define MELVOK_PA_ZEILE(g, s, T, C, w, p, e, l, f) ProjaccDef{#g, #s, ProjaccTyp::T, w, p, e, l, f},
// A read-only row carries an empty setter name. projaccFinde, the uniqueness check and the setters
// by name all take that empty name as the sign that the row cannot be written.
#define MELVOK_PA_ZEILE_R(g, T, C, w, p, e, l, f) ProjaccDef{#g, {}, ProjaccTyp::T, w, p, e, l, f},
// The C++ type in the list is dropped here; a row keeps just its ProjaccTyp, which tells how the
// bytes in the record are read. The rows with setters come first, in the order of the list.
constexpr ProjaccDef kProjacc[] = {MELVOK_PROJACC_LISTE(MELVOK_PA_ZEILE) MELVOK_PROJACC_NURLESEN(MELVOK_PA_ZEILE_R)};
#undef MELVOK_PA_ZEILE
#undef MELVOK_PA_ZEILE_R

// The row number of each accessor, named after its getter.
#define MELVOK_PA_NR(g, s, T, C, w, p, e, l, f) kPa_##g,
#define MELVOK_PA_NR_R(g, T, C, w, p, e, l, f) kPa_##g,
// The numbers index kProjacc, so the two lists must expand in the same order here as in the table
// above. Another order would make a named getter work on a different row's offset and type.
enum ProjaccNr : int { MELVOK_PROJACC_LISTE(MELVOK_PA_NR) MELVOK_PROJACC_NURLESEN(MELVOK_PA_NR_R) kPaAnzahl };
#undef MELVOK_PA_NR
#undef MELVOK_PA_NR_R
// This compares the counts alone: it catches a row missing on one side, while the matching order
// rests on both expansions using the same two lists.
static_assert(kPaAnzahl == int(std::size(kProjacc)));

// No two rows share a name, getter or setter.
constexpr bool projaccNamenEindeutig()
{
    // A vector in a constexpr function needs C++20, and it must be gone again before the
    // evaluation ends, as it is here.
    std::vector<std::string_view> n;
    for (const ProjaccDef& d : kProjacc) {
        n.push_back(d.getter);
        // Read-only rows all have the empty setter name; entering it would make two of them look
        // like duplicates.
        if (!d.setter.empty())
            n.push_back(d.setter);
    }
    for (std::size_t i = 0; i < n.size(); ++i)
        for (std::size_t k = 0; k < i; ++k)
            if (n[i] == n[k])
                return false;
    return true;
}
// projaccFinde puts getters and setters into one hash, where a later insert replaces an earlier
// one. A name used twice would therefore hide a row from the access by name without any message;
// this stops the build instead.
static_assert(projaccNamenEindeutig());

// The row of a getter's or setter's name and whether the name is the setter's.
struct ProjaccTreffer {
    // Points into the static table kProjacc, so it stays valid for the whole run and nobody frees
    // it. It is null when the name was not found.
    const ProjaccDef* d = nullptr;
    bool setter = false;
};

// Looks a name up in a hash that is built from kProjacc on the first call and kept afterwards. The
// match is case-sensitive, and an unknown name yields a default-made entry whose d is null.
ProjaccTreffer projaccFinde(const QString& name)
{
    static const QHash<QString, ProjaccTreffer> index = [] {
        QHash<QString, ProjaccTreffer> h;
        for (const ProjaccDef& d : kProjacc) {
            h.insert(QString::fromLatin1(d.getter.data(), qsizetype(d.getter.size())), {&d, false});
            if (!d.setter.empty())
                h.insert(QString::fromLatin1(d.setter.data(), qsizetype(d.setter.size())), {&d, true});
        }
        return h;
    }();
    return index.value(name);
}

// Both switch types count as bool. NegBool holds the opposite of what the accessor reports, and
// the turning round is done in paBool, paInt and paSetBool.
bool projaccIstBool(const ProjaccDef& d) { return d.typ == ProjaccTyp::Bool || d.typ == ProjaccTyp::NegBool; }
bool projaccIstZahl(const ProjaccDef& d)
{
    switch (d.typ) {
    case ProjaccTyp::Byte:
    case ProjaccTyp::Int8:
    case ProjaccTyp::Int16:
    case ProjaccTyp::UInt16:
    case ProjaccTyp::Int32: return true;
    default: return false;
    }
}

// Copies the bytes out instead of casting the pointer, because a field in the record may lie at an
// address that is not aligned for V. The value is taken in the byte order of the machine.
template <typename V>
V projaccLies(const char* p)
{
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The counterpart of projaccLies. V is named at the calls on purpose, since it alone decides how
// many bytes of the record are overwritten.
template <typename V>
void projaccSchreib(char* p, V v)
{
    std::memcpy(p, &v, sizeof v);
}

// Reads a text field made of a length byte and w bytes of Windows-1252 text, so a field of width
// 20 takes 21 bytes in the record.
QString projaccText(const char* p, int w)
{
    // The cast keeps a length above 127 from turning negative where char is signed. The limit
    // keeps a damaged length inside the field: a stored 25 in a field of width 20 reads 20
    // characters.
    const int n = qMin(int(std::uint8_t(p[0])), w);
    return fromCp1252(p + 1, n);
}

// Writes the layout projaccText reads. The cut to w comes after the conversion and so counts
// bytes. With w = 4 the text "AB" becomes the bytes 2, 'A', 'B', 0, 0. The width must fit the one
// length byte, so at most 255.
void projaccSetzeText(char* p, int w, const QString& s)
{
    const QByteArray b = toCp1252(s).left(w);
    // Clears the length byte and the full width first, so that the end of a longer earlier text
    // does not stay in the record behind a shorter one.
    std::memset(p, 0, size_t(w) + 1);
    p[0] = char(b.size());
    std::memcpy(p + 1, b.constData(), size_t(b.size()));
}

// Tells by a letter whether a band is in use. Until installProjectMitband sets it, it is null and
// no band counts as unused, so the stored switches are reported as they are.
ProjectMitband g_projectMitband = nullptr;

// The switches of a band the band table does not use read True.
bool projaccBandUnbenutzt(const ProjaccDef& d)
{
    // The flags of the row name the band: 'x' for kProjaccBand33 and 'y' for kProjaccBand125. A
    // row with neither flag belongs to no such band and keeps its stored value.
    const bool x = d.flags & kProjaccBand33, y = d.flags & kProjaccBand125;
    if ((!x && !y) || !g_projectMitband)
        return false;
    return !g_projectMitband(QLatin1Char(x ? 'x' : 'y'));
}

} // namespace

void installProjectMitband(ProjectMitband f) { g_projectMitband = f; }

// The span looks at the static table, so a caller may keep it. The rows with a setter come before
// the read-only ones.
std::span<const ProjaccDef> projaccZeilen() { return kProjacc; }

// True for a getter's as well as a setter's name, whatever the kind of this object. Unlike paFinde
// it reports no error, so it suits asking beforehand.
bool TdbProjectBase::kenntAccessor(const QString& name) { return projaccFinde(name).d != nullptr; }

// Gives the byte offset of a field in the record that belongs to Typ, or -1 when this kind does
// not have the field. The accessors built on it test for a negative result before touching the
// record; without that test they would read in front of it.
int TdbProjectBase::kindOffset(const ProjaccDef& d) const
{
    if (istProjectArt0_11(Typ)) {
        // Some fields exist for eProjectProject alone although the other kinds of this group share
        // the record layout. For those kinds the field counts as absent even though offP is a
        // valid offset.
        if ((d.flags & kProjaccNurArt0) && Typ != eProjectProject)
            return -1;
        return d.offP;
    }
    if (Typ == eProjectAuswertung)
        return d.offE;
    if (istLabelArt(Typ)) {
        // The same restriction among the label kinds: a row with this flag is open to
        // eProjectLabel and absent for its siblings.
        if ((d.flags & kProjaccLabel3) && Typ != eProjectLabel)
            return -1;
        return d.offL;
    }
    return -1;
}

// --- The plain accessors -------------------------------------------------------

bool TdbProjectBase::paBool(const ProjaccDef& d, bool deleg)
{
    // An evaluation can pass a read on to the project it belongs to. From here on the offset and
    // the bytes must both come from obj: the two objects hold different record layouts, and an
    // offset of one means nothing in the other.
    TdbProjectBase* obj = this;
    if (deleg && (d.flags & kProjaccDeleg) && Typ == eProjectAuswertung)
        obj = aktProjectFuerAuswertung();
    // Without a project to pass the read to, obj is null and the result is the same as for a field
    // the kind does not have.
    const int off = obj ? obj->kindOffset(d) : -1;
    if (off < 0)
        return false;
    // Asked after the offset, so a kind without the field still answers false. The stored byte is
    // left as it is and counts again once the band is in use.
    if (projaccBandUnbenutzt(d))
        return true;
    // Any byte other than 0 counts as set, not just the 0xFF that paSetBool writes.
    const bool b = obj->neuBytes()[off] != 0;
    return d.typ == ProjaccTyp::NegBool ? !b : b;
}

// Writes into this object's own record and never passes the value on. For a row with kProjaccDeleg
// an evaluation therefore reads from its project but stores in itself, if it has the field at all.
void TdbProjectBase::paSetBool(const ProjaccDef& d, bool b)
{
    const int off = kindOffset(d);
    if (off < 0)
        return;
    // A NegBool row stores the opposite, so setting true writes 0. A zeroed record thus reads true
    // for such a row and false for a plain Bool.
    const bool gespeichert = d.typ == ProjaccTyp::NegBool ? !b : b;
    neuBytes()[off] = gespeichert ? char(0xFF) : char(0);
}

// Reads whole numbers of different widths and widens them to 32 bits, with the same passing on to
// the project as paBool. Fields the kind does not have give 0.
std::int32_t TdbProjectBase::paInt(const ProjaccDef& d, bool deleg)
{
    TdbProjectBase* obj = this;
    if (deleg && (d.flags & kProjaccDeleg) && Typ == eProjectAuswertung)
        obj = aktProjectFuerAuswertung();
    const int off = obj ? obj->kindOffset(d) : -1;
    if (off < 0)
        return 0;
    // 1 is the number form of the True that paBool gives for a switch of an unused band, so both
    // ways of reading agree.
    if (projaccBandUnbenutzt(d))
        return 1;
    const char* p = obj->neuBytes() + off;
    switch (d.typ) {
    // The casts decide the sign: the byte 0xFF is 255 as Byte and -1 as Int8.
    case ProjaccTyp::Byte: return std::uint8_t(*p);
    case ProjaccTyp::Int8: return std::int8_t(*p);
    case ProjaccTyp::Int16: return projaccLies<std::int16_t>(p);
    case ProjaccTyp::UInt16: return projaccLies<std::uint16_t>(p);
    case ProjaccTyp::Int32: return projaccLies<std::int32_t>(p);
    // A switch read as a number is brought to 0 or 1, so a stored 0xFF gives 1 and not 255.
    case ProjaccTyp::Bool: return *p != 0 ? 1 : 0;
    case ProjaccTyp::NegBool: return *p == 0 ? 1 : 0;
    default: return 0;
    }
}

void TdbProjectBase::paSetInt(const ProjaccDef& d, std::int32_t i)
{
    const int off = kindOffset(d);
    if (off < 0)
        return;
    char* p = neuBytes() + off;
    switch (d.typ) {
    // One branch serves both signs, as the low eight bits are the same. Higher bits are dropped:
    // 300 is stored as 44, and -1 as 0xFF, which an Int8 row reads back as -1 and a Byte row as
    // 255.
    case ProjaccTyp::Byte:
    case ProjaccTyp::Int8: *p = char(std::uint8_t(i)); break;
    // Signed and unsigned share the bit pattern here as well; paInt picks the sign again when it
    // reads.
    case ProjaccTyp::Int16:
    case ProjaccTyp::UInt16: projaccSchreib<std::uint16_t>(p, std::uint16_t(i)); break;
    case ProjaccTyp::Int32: projaccSchreib<std::int32_t>(p, i); break;
    default: break;
    }
}

// Reads the own record without passing on to a project; a field the kind does not have gives 0.0,
// which cannot be told from a stored zero.
double TdbProjectBase::paDouble(const ProjaccDef& d)
{
    const int off = kindOffset(d);
    return off >= 0 ? projaccLies<double>(neuBytes() + off) : 0.0;
}

void TdbProjectBase::paSetDouble(const ProjaccDef& d, double v)
{
    const int off = kindOffset(d);
    if (off >= 0)
        projaccSchreib<double>(neuBytes() + off, v);
}

// Follows the same path as paBool: choose the object, find the offset for its kind, then read. An
// absent field and an empty text both come back empty.
QString TdbProjectBase::paStr(const ProjaccDef& d, bool deleg)
{
    TdbProjectBase* obj = this;
    if (deleg && (d.flags & kProjaccDeleg) && Typ == eProjectAuswertung)
        obj = aktProjectFuerAuswertung();
    const int off = obj ? obj->kindOffset(d) : -1;
    return off >= 0 ? projaccText(obj->neuBytes() + off, d.width) : QString();
}

void TdbProjectBase::paSetStr(const ProjaccDef& d, const QString& s)
{
    const int off = kindOffset(d);
    if (off >= 0)
        projaccSetzeText(neuBytes() + off, d.width, s);
}

// A character field is a single byte in the record without a length, converted by oStrings. An
// absent field gives the character 0.
QChar TdbProjectBase::paChar(const ProjaccDef& d)
{
    const int off = kindOffset(d);
    return off >= 0 ? oStrings->hpAnsichar2Char(neuBytes()[off]) : QChar(0);
}

void TdbProjectBase::paSetChar(const ProjaccDef& d, QChar c)
{
    const int off = kindOffset(d);
    if (off >= 0)
        neuBytes()[off] = oStrings->Char2hpAnsichar(c);
}

// Chooses the reader from the C++ return type at compile time, so the type column and the
// ProjaccTyp of a row have to agree. Whatever is not bool, text, character or double goes through
// paInt and is cast to C. Bool, text and whole numbers may be passed on to the project of an
// evaluation, characters and doubles are not.
template <typename C>
C TdbProjectBase::paHole(const ProjaccDef& d)
{
    if constexpr (std::is_same_v<C, bool>)
        return paBool(d, true);
    else if constexpr (std::is_same_v<C, QString>)
        return paStr(d, true);
    else if constexpr (std::is_same_v<C, QChar>)
        return paChar(d);
    else if constexpr (std::is_same_v<C, double>)
        return paDouble(d);
    else
        return C(paInt(d, true));
}

// The mirror of paHole for writing. No branch passes the value on to a project, so for a row with
// kProjaccDeleg the getter of an evaluation may still answer with the project's value after a set.
template <typename C>
void TdbProjectBase::paSetze(const ProjaccDef& d, C v)
{
    if constexpr (std::is_same_v<C, bool>)
        paSetBool(d, v);
    else if constexpr (std::is_same_v<C, QString>)
        paSetStr(d, v);
    else if constexpr (std::is_same_v<C, QChar>)
        paSetChar(d, v);
    else if constexpr (std::is_same_v<C, double>)
        paSetDouble(d, v);
    else
        paSetInt(d, std::int32_t(v));
}

// Makes the body of a getter and a setter for one list row. The row is picked by its kPa_ number,
// so a call by method needs no look-up by name.
#define MELVOK_PA_DEF(g, s, T, C, w, p, e, l, f)                                                                      \
    C TdbProjectBase::g() { return paHole<C>(kProjacc[kPa_##g]); }                                                   \
    void TdbProjectBase::s(C v) { paSetze<C>(kProjacc[kPa_##g], v); }
// Rows of the read-only list get the getter alone.
#define MELVOK_PA_DEF_R(g, T, C, w, p, e, l, f) \
    C TdbProjectBase::g() { return paHole<C>(kProjacc[kPa_##g]); }
MELVOK_PROJACC_LISTE(MELVOK_PA_DEF)
MELVOK_PROJACC_NURLESEN(MELVOK_PA_DEF_R)
#undef MELVOK_PA_DEF
#undef MELVOK_PA_DEF_R

// --- The same accessors by name --------------------------------------------------

const ProjaccDef* TdbProjectBase::paFinde(const QString& name, bool* gefunden, const char* art) const
{
    // Checks a name and its type for the accessors by name. The type word art belongs to the
    // family of calls: "bool", "int", "double", "text" or "char". Either a row that fits is
    // returned, or null after a message.
    const ProjaccTreffer t = projaccFinde(name);
    bool passt = t.d != nullptr;
    if (passt) {
        const QLatin1String a(art);
        if (a == QLatin1String("bool"))
            passt = projaccIstBool(*t.d);
        else if (a == QLatin1String("int"))
            passt = projaccIstZahl(*t.d) || projaccIstBool(*t.d);
        else if (a == QLatin1String("double"))
            passt = t.d->typ == ProjaccTyp::Double;
        else if (a == QLatin1String("text"))
            passt = t.d->typ == ProjaccTyp::Str;
        else if (a == QLatin1String("char"))
            passt = t.d->typ == ProjaccTyp::Char;
    }
    // Lets a caller tell a missing setting from one that really holds 0, false or an empty text.
    // The setters pass null, as they return their success themselves.
    if (gefunden)
        *gefunden = passt;
    // Reports the failure with one of two texts: the name exists but its type differs, or the name
    // is unknown.
    if (!passt)
        meldeFehler(t.d ? QStringLiteral("Die Projekteinstellung \u201e%1\u201c hat einen anderen Typ (%2 erwartet).")
                              .arg(name, QLatin1String(art))
                        : QStringLiteral("Unbekannte Projekteinstellung \u201e%1\u201c.").arg(name));
    return passt ? t.d : nullptr;
}

namespace {
bool projaccIstSetterName(const ProjaccDef& d, const QString& name)
{
    // The test for an empty setter keeps an empty name from matching the read-only rows.
    return !d.setter.empty() && name == QLatin1String(d.setter.data(), qsizetype(d.setter.size()));
}
} // namespace

// The name chooses the source. Under the getter's name an evaluation reads from its project where
// the row allows it; under the setter's name it reads the value of its own record, which is the
// one setBool writes.
bool TdbProjectBase::getBool(const QString& name, bool* gefunden)
{
    const ProjaccDef* d = paFinde(name, gefunden, "bool");
    return d && paBool(*d, !projaccIstSetterName(*d, name));
}

// Accepts the getter's name as well as the setter's, but refuses read-only rows. True means that
// the name and the type fit and the row can be written; it does not tell whether this kind of
// record has the field.
bool TdbProjectBase::setBool(const QString& name, bool b)
{
    const ProjaccDef* d = paFinde(name, nullptr, "bool");
    if (d && !d->setter.empty())
        paSetBool(*d, b);
    return d && !d->setter.empty();
}

// Takes number and switch rows. As in getBool, the setter's name asks for the value of the own
// record and the getter's name may go on to the project.
std::int32_t TdbProjectBase::getInt(const QString& name, bool* gefunden)
{
    const ProjaccDef* d = paFinde(name, gefunden, "int");
    return d ? paInt(*d, !projaccIstSetterName(*d, name)) : 0;
}

bool TdbProjectBase::setInt(const QString& name, std::int32_t i)
{
    const ProjaccDef* d = paFinde(name, nullptr, "int");
    if (d && !d->setter.empty())
        paSetInt(*d, i);
    return d && !d->setter.empty();
}

// Both names of the row give the same value here, because doubles are not passed on to a project.
double TdbProjectBase::getDouble(const QString& name, bool* gefunden)
{
    const ProjaccDef* d = paFinde(name, gefunden, "double");
    return d ? paDouble(*d) : 0.0;
}

bool TdbProjectBase::setDouble(const QString& name, double v)
{
    const ProjaccDef* d = paFinde(name, nullptr, "double");
    if (d && !d->setter.empty())
        paSetDouble(*d, v);
    return d && !d->setter.empty();
}

// Follows getBool in the choice between the own record and the project. An empty result can mean
// an empty field, a kind without the field or an unknown name; gefunden singles out the last case
// and a wrong type.
QString TdbProjectBase::getStr(const QString& name, bool* gefunden)
{
    const ProjaccDef* d = paFinde(name, gefunden, "text");
    return d ? paStr(*d, !projaccIstSetterName(*d, name)) : QString();
}

bool TdbProjectBase::setStr(const QString& name, const QString& s)
{
    const ProjaccDef* d = paFinde(name, nullptr, "text");
    if (d && !d->setter.empty())
        paSetStr(*d, s);
    return d && !d->setter.empty();
}

// Like getDouble it reads the own record under either name.
QChar TdbProjectBase::getChar(const QString& name, bool* gefunden)
{
    const ProjaccDef* d = paFinde(name, gefunden, "char");
    return d ? paChar(*d) : QChar(0);
}

bool TdbProjectBase::setChar(const QString& name, QChar c)
{
    const ProjaccDef* d = paFinde(name, nullptr, "char");
    if (d && !d->setter.empty())
        paSetChar(*d, c);
    return d && !d->setter.empty();
}

// --- Accessors with logic of their own -------------------------------------

void TdbProjectBase::setLBlockgroesse(std::int32_t i)
{
    // A length outside the block would size a later write past the record.
    if (neuRecProject && i >= 0 && i <= kProjectBlock)
        neuRecProject->LBlockGroesse = i;
    else if (neuRecLabel && i >= 0 && i <= kLabelBlock)
        neuRecLabel->LBlockGroesse = i;
}

// A stored 0 means that no scale was set and reads as 100. setLEScaleI stores the value as given,
// so setting 0 brings the 100 back. Kinds other than the project kinds give 0, not 100.
std::int16_t TdbProjectBase::LEScaleI()
{
    if (!istProjectArt0_11(Typ))
        return 0;
    const std::int16_t v = projaccLies<std::int16_t>(neuBytes() + offsetof(TRecProject, LEScaleI));
    return v == 0 ? 100 : v;
}

void TdbProjectBase::setLEScaleI(std::int16_t i)
{
    if (istProjectArt0_11(Typ))
        projaccSchreib<std::int16_t>(neuBytes() + offsetof(TRecProject, LEScaleI), i);
}

QString TdbProjectBase::SNotiz() const
{
    if (!neuRecNotiz)
        return QString();
    // A stored length beyond the block reads no further than the block.
    const int n = qBound(0, int(neuRecNotiz->Laenge), kNotizBlock);
    QString s;
    s.reserve(n);
    for (int i = 0; i < n; ++i)
        s.append(oStrings->hpAnsichar2Char(neuRecNotiz->LBB[i]));
    return s;
}

void TdbProjectBase::setSNotiz(const QString& s)
{
    if (!neuRecNotiz)
        return;
    // Longer text is cut at the block. Each character becomes one byte, so the character count is
    // also the number of bytes stored.
    const int n = int(qMin<qsizetype>(s.size(), kNotizBlock));
    for (int i = 0; i < n; ++i)
        neuRecNotiz->LBB[i] = oStrings->Char2hpAnsichar(s[i]);
    // Bytes of an earlier, longer note stay in the block behind the new end; it is the length that
    // keeps SNotiz from reading them.
    neuRecNotiz->Laenge = n;
}

// Turns a window into the code kept in the record. The codes are a stored format and independent
// of the enum's order, so existing ones must keep their numbers. The same code also picks the slot
// in the splitter arrays, see getSplitter.
std::uint8_t TdbProjectBase::LEFenster2byte(enumLEFenster e)
{
    switch (e) {
    case efLog: return 1;
    case efStat: return 2;
    case efCluster: return 3;
    case efKarte: return 4;
    case efSat: return 5;
    case efNone: return 6;
    case efRunde: return 7;
    case efWeitere: return 8;
    case efQuickCheck: return 9;
    case efSchnelleingabe: return 10;
    case efWebBrowserHaupt1: return 11;
    case efWebBrowserHaupt2: return 13;
    case efEingabe: return 0;
    }
    // Reached by a value outside the enum, which is stored like efNone.
    return 6;
}

enumLEFenster TdbProjectBase::Byte2LEFenster(std::uint8_t b)
{
    // The inverse table, indexed by the stored code; its order must follow the numbers in
    // LEFenster2byte. Code 12 is assigned to no window, and 0, the code of efEingabe, reads back
    // as efNone.
    static const enumLEFenster t[14] = {efNone, efLog, efStat, efCluster, efKarte, efSat, efNone,
                                        efRunde, efWeitere, efQuickCheck, efSchnelleingabe, efWebBrowserHaupt1,
                                        efNone, efWebBrowserHaupt2};
    // The test must come before the access, since a byte from the record can hold up to 255 and
    // the table ends at 13.
    return b < 14 ? t[b] : efNone;
}

namespace {

// The three fields of one per-mode setting: Std, Papier, XPress (the
// fields of the Online mode have no accessor).
struct ProjaccModeFelder {
    // Byte offsets into TRecProject, not values, which is why the constant tables below can be
    // shared by all objects.
    int std_, papier, xpress;
    int fuer(enumLELayoutMode m) const
    {
        switch (m) {
        case eLELayoutStd: return std_;
        case eLELayoutPapier: return papier;
        case eLELayoutXPress: return xpress;
        }
        // Says that the mode has no field of its own. The callers turn -1 into their default when
        // reading and into doing nothing when writing.
        return -1;
    }
};

#define MELVOK_PA_MODE(a, b, c)                                                                                      \
    ProjaccModeFelder { MELVOK_PA_P(a), MELVOK_PA_P(b), MELVOK_PA_P(c) }
// Indexed by the bereich of LEAnzeige: 0 to 2 are the three lower areas, 3 and 4 the two on the
// right.
constexpr ProjaccModeFelder kPaLEAnzeige[5] = {
    MELVOK_PA_MODE(LEAnzeigeUnten1Std, LEAnzeigeUnten1Papier, LEAnzeigeUnten1XPress),
    MELVOK_PA_MODE(LEAnzeigeUnten2Std, LEAnzeigeUnten2Papier, LEAnzeigeUnten2XPress),
    MELVOK_PA_MODE(LEAnzeigeUnten3Std, LEAnzeigeUnten3Papier, LEAnzeigeUnten3XPress),
    MELVOK_PA_MODE(LEAnzeigerechts1Std, LEAnzeigeRechts1Papier, LEAnzeigeRechts1XPress),
    MELVOK_PA_MODE(LEAnzeigeRechts2Std, LEAnzeigeRechts2Papier, LEAnzeigeRechts2XPress),
};
constexpr ProjaccModeFelder kPaSplittervhUnten =
    MELVOK_PA_MODE(splittervh_untenStd, splittervh_untenPapier, splittervh_untenXPress);
constexpr ProjaccModeFelder kPaLEEingabeUnten =
    MELVOK_PA_MODE(LEEingabeuntenStd, LEEingabeUntenPapier, LEEingabeUntenXPress);
constexpr ProjaccModeFelder kPaExternauto = MELVOK_PA_MODE(externautoStd, externautoPapier, externautoXPress);
constexpr ProjaccModeFelder kPaExternclusterNichtSchliessen =
    MELVOK_PA_MODE(externclusternichtschliessenStd, externclusternichtschliessenPapier,
                   externclusternichtschliessenXPress);
// These fields are stored the other way round: 0 means narrow. LEFenstereng and its setter do the
// turning.
constexpr ProjaccModeFelder kPaLEFensterEng =
    MELVOK_PA_MODE(nLEFensterEngStd, nLEFensterEngPapier, nLEFensterEngXPress);
#undef MELVOK_PA_MODE

// Ties a name to its three offsets for getModeByte and setModeByte.
struct ProjaccBenannt {
    std::string_view name;
    const ProjaccModeFelder* felder;
};
// The areas of LEAnzeige and the narrow-window switch are not listed, so they are reached through
// their own methods and not by name.
constexpr ProjaccBenannt kPaModeNamen[] = {
    {"splittervh_unten", &kPaSplittervhUnten},
    {"LEEingabeunten", &kPaLEEingabeUnten},
    {"externauto", &kPaExternauto},
    {"externclusternichtschliessen", &kPaExternclusterNichtSchliessen},
};

// The ten splitter arrays (20 uint16 each, by stored window code).
enum ProjaccSplitter : int {
    // The order must match kPaSplitter, because the named splitter accessors use these numbers as
    // its index. Exchanging two entries on one side would make a method work on another array.
    kSplRechts1, kSplRechts2, kSplRechtsV1, kSplRechtsV2, kSplUnten1, kSplUnten2, kSplUnten3, kSplUntenV1,
    kSplUntenV2, kSplUntenV3
};
struct ProjaccSplitterFeld {
    std::string_view name;
    int off;
};
#define MELVOK_PA_SPL(m) ProjaccSplitterFeld{#m, MELVOK_PA_P(m)}
// The name is the field's own spelling and serves as the key of getSplitter and setSplitter; the
// offset is that of the array's first entry.
constexpr ProjaccSplitterFeld kPaSplitter[10] = {
    MELVOK_PA_SPL(splitterrechts1), MELVOK_PA_SPL(splitterrechts2), MELVOK_PA_SPL(splitterrechtsv1),
    MELVOK_PA_SPL(splitterrechtsv2), MELVOK_PA_SPL(splitterunten1), MELVOK_PA_SPL(splitterunten2),
    MELVOK_PA_SPL(splitterunten3), MELVOK_PA_SPL(splitteruntenv1), MELVOK_PA_SPL(splitteruntenv2),
    MELVOK_PA_SPL(splitteruntenv3),
};
#undef MELVOK_PA_SPL
// getSplitter reckons with 20 entries of two bytes. A field of another size would let its highest
// code reach into what follows.
static_assert(sizeof(TRecProject::splitterrechts1) == 40);

// Compares without building a QString from the table's name.
bool projaccGleich(const QString& name, std::string_view v)
{
    return name == QLatin1String(v.data(), qsizetype(v.size()));
}

} // namespace

// Reads the mode kept in the record: 2 is Papier, 3 is XPress and whatever else is stored counts
// as Std, as it does for kinds without this record.
enumLELayoutMode TdbProjectBase::aktlbmode()
{
    if (!istProjectArt0_11(Typ))
        return eLELayoutStd;
    const std::uint8_t b = neuRecProject->aktlbmode;
    return b == 2 ? eLELayoutPapier : (b == 3 ? eLELayoutXPress : eLELayoutStd);
}

void TdbProjectBase::setaktlbmode(enumLELayoutMode e)
{
    // Std and modes without a code of their own are written as 0, which aktlbmode reads as Std.
    if (istProjectArt0_11(Typ))
        neuRecProject->aktlbmode = std::uint8_t(e == eLELayoutPapier ? 2 : (e == eLELayoutXPress ? 3 : 0));
}

// Two steps: the area and the mode give the offset, then the stored code is turned into a window.
// A wrong kind, an area outside 0 to 4 and a mode without a field all give efNone.
enumLEFenster TdbProjectBase::LEAnzeige(int bereich, enumLELayoutMode lbmode)
{
    if (!istProjectArt0_11(Typ) || bereich < 0 || bereich > 4)
        return efNone;
    const int off = kPaLEAnzeige[bereich].fuer(lbmode);
    return off < 0 ? efNone : Byte2LEFenster(std::uint8_t(neuBytes()[off]));
}

void TdbProjectBase::setLEAnzeige(int bereich, enumLEFenster fenster, enumLELayoutMode lbmode)
{
    if (!istProjectArt0_11(Typ) || bereich < 0 || bereich > 4)
        return;
    const int off = kPaLEAnzeige[bereich].fuer(lbmode);
    if (off >= 0)
        neuBytes()[off] = char(LEFenster2byte(fenster));
}

bool TdbProjectBase::LEFenstereng(enumLELayoutMode lbmode)
{
    const int off = istProjectArt0_11(Typ) ? kPaLEFensterEng.fuer(lbmode) : -1;
    // Narrow is the answer both for a stored 0 and where there is no such field.
    return off < 0 || neuBytes()[off] == 0;
}

void TdbProjectBase::setLEFenstereng(bool b, enumLELayoutMode lbmode)
{
    const int off = istProjectArt0_11(Typ) ? kPaLEFensterEng.fuer(lbmode) : -1;
    // Written inverted to fit the reading: narrow becomes 0, wide 0xFF.
    if (off >= 0)
        neuBytes()[off] = b ? char(0) : char(0xFF);
}

namespace {
// Joins the two conditions the per-mode accessors need, a project kind and a mode with a field, so
// that one test for a negative offset covers both.
int projaccModeOffset(int typ, const ProjaccModeFelder& f, enumLELayoutMode m)
{
    return istProjectArt0_11(typ) ? f.fuer(m) : -1;
}
} // namespace

// A kind or mode without the field reads as false, unlike LEFenstereng, which answers true there.
bool TdbProjectBase::splittervh_unten(enumLELayoutMode lbmode)
{
    const int off = projaccModeOffset(Typ, kPaSplittervhUnten, lbmode);
    return off >= 0 && neuBytes()[off] != 0;
}

void TdbProjectBase::setSplittervh_unten(bool b, enumLELayoutMode lbmode)
{
    const int off = projaccModeOffset(Typ, kPaSplittervhUnten, lbmode);
    if (off >= 0)
        neuBytes()[off] = b ? char(0xFF) : char(0);
}

bool TdbProjectBase::LEEingabeunten(enumLELayoutMode lbmode)
{
    const int off = projaccModeOffset(Typ, kPaLEEingabeUnten, lbmode);
    return off >= 0 && neuBytes()[off] != 0;
}

void TdbProjectBase::setLEEingabeunten(bool b, enumLELayoutMode lbmode)
{
    const int off = projaccModeOffset(Typ, kPaLEEingabeUnten, lbmode);
    if (off >= 0)
        neuBytes()[off] = b ? char(0xFF) : char(0);
}

// Hands out the whole byte instead of a switch, so values from 0 to 255 survive setting and
// reading.
std::uint8_t TdbProjectBase::externauto(enumLELayoutMode lbmode)
{
    const int off = projaccModeOffset(Typ, kPaExternauto, lbmode);
    return off < 0 ? 0 : std::uint8_t(neuBytes()[off]);
}

void TdbProjectBase::setexternauto(std::uint8_t b, enumLELayoutMode lbmode)
{
    const int off = projaccModeOffset(Typ, kPaExternauto, lbmode);
    if (off >= 0)
        neuBytes()[off] = char(b);
}

std::uint8_t TdbProjectBase::externclusternichtschliessen(enumLELayoutMode lbmode)
{
    const int off = projaccModeOffset(Typ, kPaExternclusterNichtSchliessen, lbmode);
    return off < 0 ? 0 : std::uint8_t(neuBytes()[off]);
}

void TdbProjectBase::setexternclusternichtschliessen(std::uint8_t b, enumLELayoutMode lbmode)
{
    const int off = projaccModeOffset(Typ, kPaExternclusterNichtSchliessen, lbmode);
    if (off >= 0)
        neuBytes()[off] = char(b);
}

namespace {
const ProjaccModeFelder* projaccModeFelder(const QString& name)
{
    for (const ProjaccBenannt& b : kPaModeNamen)
        if (projaccGleich(name, b.name))
            return b.felder;
    return nullptr;
}

int projaccSplitterNr(const QString& feld)
{
    for (int i = 0; i < 10; ++i)
        if (projaccGleich(feld, kPaSplitter[i].name))
            return i;
    return -1;
}
} // namespace

// Gives the raw byte for a name in kPaModeNamen. A switch set by setSplittervh_unten thus reads
// 255 here and not 1. An unknown name is reported; a kind or mode without the field quietly gives
// 0.
std::uint8_t TdbProjectBase::getModeByte(const QString& name, enumLELayoutMode lbmode)
{
    const ProjaccModeFelder* f = projaccModeFelder(name);
    if (!f) {
        meldeFehler(QStringLiteral("Unbekannte Projekteinstellung \u201e%1\u201c.").arg(name));
        return 0;
    }
    const int off = projaccModeOffset(Typ, *f, lbmode);
    return off < 0 ? 0 : std::uint8_t(neuBytes()[off]);
}

void TdbProjectBase::setModeByte(const QString& name, std::uint8_t b, enumLELayoutMode lbmode)
{
    const ProjaccModeFelder* f = projaccModeFelder(name);
    if (!f) {
        meldeFehler(QStringLiteral("Unbekannte Projekteinstellung \u201e%1\u201c.").arg(name));
        return;
    }
    const int off = projaccModeOffset(Typ, *f, lbmode);
    // The byte is stored unchanged. For the two switch settings any value other than 0 reads as
    // set.
    if (off >= 0)
        neuBytes()[off] = char(b);
}

// Reads the splitter position of one window from one of the ten arrays. An unknown array name is
// reported, whereas a kind, mode or window without a slot gives 0.
std::uint16_t TdbProjectBase::getSplitter(const QString& feld, enumLEFenster fenster, enumLELayoutMode lbmode)
{
    const int nr = projaccSplitterNr(feld);
    if (nr < 0) {
        meldeFehler(QStringLiteral("Unbekannte Projekteinstellung \u201e%1\u201c.").arg(feld));
        return 0;
    }
    const int code = LEFenster2byte(fenster);
    // Positions are kept for the Std mode alone. The lower limit shuts out efEingabe, whose code 0
    // would point in front of the array; the upper one is the size of the arrays.
    if (!istProjectArt0_11(Typ) || lbmode != eLELayoutStd || code < 1 || code > 20)
        return 0;
    // Code 1 is the first slot, with two bytes for each. efSat has code 5 and so lies 8 bytes
    // behind the start of the array.
    return projaccLies<std::uint16_t>(neuBytes() + kPaSplitter[nr].off + 2 * (code - 1));
}

void TdbProjectBase::setSplitter(const QString& feld, int wert, enumLEFenster fenster, enumLELayoutMode lbmode)
{
    const int nr = projaccSplitterNr(feld);
    if (nr < 0) {
        meldeFehler(QStringLiteral("Unbekannte Projekteinstellung \u201e%1\u201c.").arg(feld));
        return;
    }
    const int code = LEFenster2byte(fenster);
    // The same conditions as in getSplitter, so that nothing is written that could not be read
    // back.
    if (!istProjectArt0_11(Typ) || lbmode != eLELayoutStd || code < 1 || code > 20)
        return;
    projaccSchreib<std::uint16_t>(neuBytes() + kPaSplitter[nr].off + 2 * (code - 1), std::uint16_t(wert));
}

// Makes the named pair for one array. It passes the name from kPaSplitter, so the look-up inside
// always succeeds and no message can arise from it.
#define MELVOK_PA_SPLITTER(GET, SET, NR)                                                                              \
    std::uint16_t TdbProjectBase::GET(enumLEFenster fenster, enumLELayoutMode lbmode)                                \
    {                                                                                                                 \
        return getSplitter(QLatin1String(kPaSplitter[NR].name.data(), qsizetype(kPaSplitter[NR].name.size())),       \
                           fenster, lbmode);                                                                          \
    }                                                                                                                 \
    void TdbProjectBase::SET(int wert, enumLEFenster fenster, enumLELayoutMode lbmode)                               \
    {                                                                                                                 \
        setSplitter(QLatin1String(kPaSplitter[NR].name.data(), qsizetype(kPaSplitter[NR].name.size())), wert,        \
                    fenster, lbmode);                                                                                 \
    }
MELVOK_PA_SPLITTER(getSplitterrechts1, setsplitterrechts1, kSplRechts1)
MELVOK_PA_SPLITTER(getSplitterrechts2, setsplitterrechts2, kSplRechts2)
MELVOK_PA_SPLITTER(getSplitterrechtsv1, setsplitterrechtsv1, kSplRechtsV1)
MELVOK_PA_SPLITTER(getSplitterrechtsv2, setsplitterrechtsv2, kSplRechtsV2)
MELVOK_PA_SPLITTER(getsplitterunten1, setsplitterunten1, kSplUnten1)
MELVOK_PA_SPLITTER(getsplitterunten2, setsplitterunten2, kSplUnten2)
MELVOK_PA_SPLITTER(getsplitterunten3, setsplitterunten3, kSplUnten3)
MELVOK_PA_SPLITTER(getsplitteruntenv1, setsplitteruntenv1, kSplUntenV1)
MELVOK_PA_SPLITTER(getsplitteruntenv2, setsplitteruntenv2, kSplUntenV2)
MELVOK_PA_SPLITTER(getsplitteruntenv3, setsplitteruntenv3, kSplUntenV3)
#undef MELVOK_PA_SPLITTER

std::uint16_t TdbProjectBase::getsplitterobenunten_(enumLELayoutMode lbmode)
{
    // Read only under the newer window look, which is off.
    (void)lbmode;
    return 0;
}

void TdbProjectBase::setsplitterobenunten_(int wert, enumLELayoutMode lbmode)
{
    if (istProjectArt0_11(Typ) && lbmode == eLELayoutStd)
        neuRecProject->splitterobenunten = std::uint16_t(wert);
}

QString TdbProjectBase::getStabEinzelModi(int index)
{
    // An evaluation has no such list itself and asks its project; without a project the text is
    // empty. The setter does not follow this path and ignores an evaluation.
    if (Typ == eProjectAuswertung) {
        TdbProjectBase* p = aktProjectFuerAuswertung();
        return p ? p->getStabEinzelModi(index) : QString();
    }
    if (!istProjectArt0_11(Typ) || index < 1 || index > 30)
        return QString();
    // An entry is 13 bytes long, a length byte and 12 of text, and index counts from 1. Entry 3
    // thus starts 26 bytes behind the first.
    return projaccText(neuBytes() + MELVOK_PA_P(stabEinzelModi) + 13 * (index - 1), 12);
}

void TdbProjectBase::setStabEinzelModi(int index, const QString& s)
{
    if (istProjectArt0_11(Typ) && index >= 1 && index <= 30)
        projaccSetzeText(neuBytes() + MELVOK_PA_P(stabEinzelModi) + 13 * (index - 1), 12, s);
}

QString TdbProjectBase::getStatalleEinzelModi(int index)
{
    // Unlike getStabEinzelModi, an evaluation gets an empty text here, as the call is not passed
    // on to its project.
    if (!istProjectArt0_11(Typ) || index < 1 || index > 30)
        return QString();
    return projaccText(neuBytes() + MELVOK_PA_P(statalleEinzelModi) + 13 * (index - 1), 12);
}

void TdbProjectBase::setStatalleEinzelModi(int index, const QString& s)
{
    if (istProjectArt0_11(Typ) && index >= 1 && index <= 30)
        projaccSetzeText(neuBytes() + MELVOK_PA_P(statalleEinzelModi) + 13 * (index - 1), 12, s);
}

// The project record keeps the text in two fields of 30, the evaluation record in one of 60. Both
// kinds therefore hold up to 60 characters, and the caller does not notice the split.
QString TdbProjectBase::exportnachadresse()
{
    if (istProjectArt0_11(Typ))
        return projaccText(neuBytes() + MELVOK_PA_P(exportnachadresse1), 30)
               + projaccText(neuBytes() + MELVOK_PA_P(exportnachadresse2), 30);
    if (Typ == eProjectAuswertung)
        return projaccText(neuBytes() + MELVOK_PA_E(exportnachadresse), 60);
    return QString();
}

void TdbProjectBase::setExportnachAdresse(const QString& s)
{
    if (istProjectArt0_11(Typ)) {
        projaccSetzeText(neuBytes() + MELVOK_PA_P(exportnachadresse1), 30, s.left(30));
        // Also written when the text is short: a text of 20 characters gives an empty second part,
        // which removes the rest of a longer one from before.
        projaccSetzeText(neuBytes() + MELVOK_PA_P(exportnachadresse2), 30, s.mid(30, 30));
    } else if (Typ == eProjectAuswertung) {
        projaccSetzeText(neuBytes() + MELVOK_PA_E(exportnachadresse), 60, s);
    }
}

QString TdbProjectBase::drucker()
{
    if (!istLabelArt(Typ))
        return QString();
    // Two fields of 15 and 14 characters make up one name of at most 29. The setter cuts at the
    // same place, and the rest beyond 29 is lost.
    return projaccText(neuBytes() + MELVOK_PA_L(drucker_), 15) + projaccText(neuBytes() + MELVOK_PA_L(drucker2), 14);
}

void TdbProjectBase::setdrucker(const QString& s)
{
    if (!istLabelArt(Typ))
        return;
    projaccSetzeText(neuBytes() + MELVOK_PA_L(drucker_), 15, s.left(15));
    projaccSetzeText(neuBytes() + MELVOK_PA_L(drucker2), 14, s.mid(15, 14));
}

// Numbers 1 to 3 come from the record, 4 to 6 from oVerzeichnisse, provided it exists. If that
// leaves the text empty, or the number is outside 1 to 6, the first call is given instead.
QString TdbProjectBase::ExternADIFStationCall(std::uint8_t Nr)
{
    if (!istProjectArt0_11(Typ))
        return QString();
    static const int off[3] = {
        MELVOK_PA_P(ExternADIFStationCall1),
        MELVOK_PA_P(ExternADIFStationCall2),
        MELVOK_PA_P(ExternADIFStationCall3)
    };
    QString r;
    if (Nr >= 1 && Nr <= 3) {
        r = projaccText(neuBytes() + off[Nr - 1], 14);
    } else if (Nr >= 4 && Nr <= 6 && oVerzeichnisse) {
        // The key is made of the fixed word, the number and the value of autore(), so each project
        // number has its own entry. Number 4 with an autore() of 12 gives "EXASC412".
        const QString key = QStringLiteral("EXASC") + QString::number(Nr) + QString::number(autore());
        oVerzeichnisse->FindePrim(key, QString(), r);
    }
    if (r.isEmpty())
        r = projaccText(neuBytes() + off[0], 14);
    return r;
}

void TdbProjectBase::setExternADIFStationCall(std::uint8_t Nr, const QString& s)
{
    static const int off[3] = {
        MELVOK_PA_P(ExternADIFStationCall1),
        MELVOK_PA_P(ExternADIFStationCall2),
        MELVOK_PA_P(ExternADIFStationCall3)
    };
    if (istProjectArt0_11(Typ) && Nr >= 1 && Nr <= 3)
        projaccSetzeText(neuBytes() + off[Nr - 1], 14, s);
}

namespace {
// Services 3..7 (ClubLog, QRZ, DCL, 4, 5): entry k = e - 3, or -1.
int projaccWebK(enumExternWebdb e) { return (e >= eExternWebDBClubLog && e <= eExternWebDB5) ? int(e) - 3 : -1; }

// Place and length of a text field in the project record. A negative off means that the service
// has no such field, and must be tested before use.
struct ProjaccWebText {
    int off;
    int width;
};

// Text fields of the first three services, -1 where a service has none.
ProjaccWebText projaccWebText(const QString& art, enumExternWebdb e)
{
    struct Zeile {
        const char* art;
        ProjaccWebText t[3];
    };
    // The inner index is the value of enumExternWebdb for the first three services, so the columns
    // must stay in the enum's order. The widths differ from service to service, which is why they
    // are kept beside the offsets.
    static const Zeile z[] = {
        {"call", {{MELVOK_PA_P(eqslcall_), 20}, {MELVOK_PA_P(lotwcall), 20}, {MELVOK_PA_P(OnlineLogcall_), 14}}},
        {"passwort",
         {{MELVOK_PA_P(eqslpasswort_), 20},
          {MELVOK_PA_P(lotwpasswort_), 20},
          {MELVOK_PA_P(OnlineLogpasswort_), 11}}},
        {"spezial",
         {{MELVOK_PA_P(eqslnickname_), 20}, {MELVOK_PA_P(lotwusername_), 20}, {MELVOK_PA_P(OnlineLogname), 20}}},
        {"qsosince", {{-1, 0}, {MELVOK_PA_P(lotwqsosince_), 10}, {-1, 0}}},
        {"nicht", {{MELVOK_PA_P(seqslnicht_), 4}, {MELVOK_PA_P(slotwnicht_), 4}, {MELVOK_PA_P(sOnlineLognicht_), 4}}},
    };
    // Guards the index below: t has three entries, and later services keep their data in other
    // fields or have none.
    if (e > eExternWebDBOnlineLog)
        return {-1, 0};
    for (const auto& zeile : z)
        if (art == QLatin1String(zeile.art))
            return zeile.t[e];
    return {-1, 0};
}

// Byte of a service in webdbexportProgrammende (and the group of three in ...Wann).
int projaccWebByte(enumExternWebdb e)
{
    // Services 3 to 7 take the bytes 0 to 4 and the first three follow behind them, so this number
    // is not the enum's value. A service without a byte gives -1 through projaccWebK.
    switch (e) {
    case eExternWebDBEQSL: return 5;
    case eExternWebDBLotW: return 6;
    case eExternWebDBOnlineLog: return 7;
    case eExternWebDBBildertausch: return 8;
    default: return projaccWebK(e);
    }
}
} // namespace

QString TdbProjectBase::webdbcall(enumExternWebdb e)
{
    if (!istProjectArt0_11(Typ))
        return QString();
    const int k = projaccWebK(e);
    // For these services a call is spread over three arrays holding 8, 2 and 2 characters,
    // together 12. The steps of 9 and 3 bytes include the length byte of each piece.
    if (k >= 0)
        return projaccText(neuBytes() + MELVOK_PA_P(webdbcall_1) + 9 * k, 8)
               + projaccText(neuBytes() + MELVOK_PA_P(webdbcall_2) + 3 * k, 2)
               + projaccText(neuBytes() + MELVOK_PA_P(webdbcall_3) + 3 * k, 2);
    const ProjaccWebText t = projaccWebText(QStringLiteral("call"), e);
    return t.off < 0 ? QString() : projaccText(neuBytes() + t.off, t.width);
}

void TdbProjectBase::setwebdbcall(enumExternWebdb e, const QString& s)
{
    if (!istProjectArt0_11(Typ))
        return;
    const int k = projaccWebK(e);
    if (k >= 0) {
        // Cuts where webdbcall joins again: a call of 9 characters puts 8 in the first array, 1 in
        // the second and leaves the third empty. Characters beyond the twelfth are dropped.
        projaccSetzeText(neuBytes() + MELVOK_PA_P(webdbcall_1) + 9 * k, 8, s.left(8));
        projaccSetzeText(neuBytes() + MELVOK_PA_P(webdbcall_2) + 3 * k, 2, s.mid(8, 2));
        projaccSetzeText(neuBytes() + MELVOK_PA_P(webdbcall_3) + 3 * k, 2, s.mid(10, 2));
        return;
    }
    const ProjaccWebText t = projaccWebText(QStringLiteral("call"), e);
    if (t.off >= 0)
        projaccSetzeText(neuBytes() + t.off, t.width, s);
}

// Makes getter and setter of a text that exists for the first three services at most. For the
// others, and for a kind without the project record, the getter is empty and the setter does
// nothing.
#define PROJACC_WEBTEXT(GET, SET, ART)                                                                                \
    QString TdbProjectBase::GET(enumExternWebdb e)                                                                    \
    {                                                                                                                 \
        const ProjaccWebText t = projaccWebText(QStringLiteral(ART), e);                                              \
        return (!istProjectArt0_11(Typ) || t.off < 0) ? QString() : projaccText(neuBytes() + t.off, t.width);        \
    }                                                                                                                 \
    void TdbProjectBase::SET(enumExternWebdb e, const QString& s)                                                     \
    {                                                                                                                 \
        const ProjaccWebText t = projaccWebText(QStringLiteral(ART), e);                                              \
        if (istProjectArt0_11(Typ) && t.off >= 0)                                                                     \
            projaccSetzeText(neuBytes() + t.off, t.width, s);                                                         \
    }

PROJACC_WEBTEXT(webdbpasswort, setwebdbpasswort, "passwort")
PROJACC_WEBTEXT(webdbspezial, setwebdbspezial, "spezial")
PROJACC_WEBTEXT(webdbqsosince, setwebdbqsosince, "qsosince")
#undef PROJACC_WEBTEXT

std::int32_t TdbProjectBase::webdbletztdatum(enumExternWebdb e)
{
    static const int off[3] = {
        MELVOK_PA_P(eqslletztdatum_),
        MELVOK_PA_P(lotwletztdatum_),
        MELVOK_PA_P(OnlineLogletztdatum_)
    };
    if (!istProjectArt0_11(Typ))
        return 0;
    // Services 3 to 7 share one array of 32-bit numbers, hence the step of 4 bytes. The first
    // three have separate fields, reached through off.
    const int k = projaccWebK(e);
    if (k >= 0)
        return projaccLies<std::int32_t>(neuBytes() + MELVOK_PA_P(webdbexportletztdatum) + 4 * k);
    // The comparison protects off, which has three entries; a service beyond them that is not in
    // the array gives 0.
    return e <= eExternWebDBOnlineLog ? projaccLies<std::int32_t>(neuBytes() + off[e]) : 0;
}

void TdbProjectBase::setwebdbletztdatum(enumExternWebdb e, std::int32_t i)
{
    static const int off[3] = {
        MELVOK_PA_P(eqslletztdatum_),
        MELVOK_PA_P(lotwletztdatum_),
        MELVOK_PA_P(OnlineLogletztdatum_)
    };
    if (!istProjectArt0_11(Typ))
        return;
    const int k = projaccWebK(e);
    if (k >= 0)
        projaccSchreib<std::int32_t>(neuBytes() + MELVOK_PA_P(webdbexportletztdatum) + 4 * k, i);
    else if (e <= eExternWebDBOnlineLog)
        projaccSchreib<std::int32_t>(neuBytes() + off[e], i);
}

QString TdbProjectBase::webdbexportnicht_(enumExternWebdb e)
{
    // The evaluation record has this text for two services only, so the others read empty here and
    // are ignored by the setter.
    if (Typ == eProjectAuswertung) {
        if (e == eExternWebDBEQSL)
            return projaccText(neuBytes() + MELVOK_PA_E(seqslnicht), 4);
        if (e == eExternWebDBLotW)
            return projaccText(neuBytes() + MELVOK_PA_E(slotwnicht), 4);
        return QString();
    }
    if (!istProjectArt0_11(Typ))
        return QString();
    // Four characters are stored as one plain byte and a text of 3. The step of 4 in the second
    // array is the length byte plus those three.
    const int k = projaccWebK(e);
    if (k >= 0)
        return oStrings->char2str(neuBytes()[MELVOK_PA_P(webdbexportnicht1) + k])
               + projaccText(neuBytes() + MELVOK_PA_P(webdbexportnicht2) + 4 * k, 3);
    const ProjaccWebText t = projaccWebText(QStringLiteral("nicht"), e);
    return t.off < 0 ? QString() : projaccText(neuBytes() + t.off, t.width);
}

void TdbProjectBase::setwebdbexportnicht_(enumExternWebdb e, const QString& s)
{
    if (Typ == eProjectAuswertung) {
        if (e == eExternWebDBEQSL)
            projaccSetzeText(neuBytes() + MELVOK_PA_E(seqslnicht), 4, s);
        else if (e == eExternWebDBLotW)
            projaccSetzeText(neuBytes() + MELVOK_PA_E(slotwnicht), 4, s);
        return;
    }
    if (!istProjectArt0_11(Typ))
        return;
    const int k = projaccWebK(e);
    if (k >= 0) {
        // Divides "ABCD" into 'A' and "BCD". An empty text must be caught before s[0] is taken; it
        // writes 0 as the first byte, and s.mid then gives an empty rest.
        neuBytes()[MELVOK_PA_P(webdbexportnicht1) + k] = s.isEmpty() ? char(0) : oStrings->Char2hpAnsichar(s[0]);
        projaccSetzeText(neuBytes() + MELVOK_PA_P(webdbexportnicht2) + 4 * k, 3, s.mid(1, 3));
        return;
    }
    const ProjaccWebText t = projaccWebText(QStringLiteral("nicht"), e);
    if (t.off >= 0)
        projaccSetzeText(neuBytes() + t.off, t.width, s);
}

namespace {
// Finds the one-byte field for evaluation and project records. The bytes of the first three
// services are reached by adding the enum's value to the first field, so these fields must stay
// next to one another in both records.
int projaccSentOffset(int typ, enumExternWebdb e)
{
    if (typ == eProjectAuswertung)
        return e <= eExternWebDBOnlineLog ? MELVOK_PA_E(cexporteqslsent) + int(e) : -1;
    if (!istProjectArt0_11(typ))
        return -1;
    if (e <= eExternWebDBOnlineLog)
        return MELVOK_PA_P(cexporteqslsent_) + int(e);
    const int k = projaccWebK(e);
    return k >= 0 ? MELVOK_PA_P(webdbexportsent) + k : -1;
}

// The offsets belong to the project record. It does not look at the kind, so the callers must test
// that first, as webdbauto and its setter do.
int projaccAutoOffset(enumExternWebdb e)
{
    static const int off[3] = {
        MELVOK_PA_P(eqslautoBeiEingabeImport),
        MELVOK_PA_P(lotwautoBeiEingabeImport),
        MELVOK_PA_P(OnlineLogautoBeiEingabeImport)
    };
    if (e <= eExternWebDBOnlineLog)
        return off[e];
    const int k = projaccWebK(e);
    return k >= 0 ? MELVOK_PA_P(webdbexportautoBeiEingabeImport) + k : -1;
}
} // namespace

QChar TdbProjectBase::webdbexportsent(enumExternWebdb e)
{
    const int off = projaccSentOffset(Typ, e);
    return off < 0 ? QChar(0) : oStrings->hpAnsichar2Char(neuBytes()[off]);
}

void TdbProjectBase::setwebdbexportsent(enumExternWebdb e, QChar c)
{
    const int off = projaccSentOffset(Typ, e);
    if (off >= 0)
        neuBytes()[off] = oStrings->Char2hpAnsichar(c);
}

enumWebdbauto TdbProjectBase::webdbauto(enumExternWebdb e)
{
    const int off = istProjectArt0_11(Typ) ? projaccAutoOffset(e) : -1;
    if (off < 0)
        return eWebdbAutoNicht;
    switch (std::uint8_t(neuBytes()[off])) {
    case 1:
    // 255 is the byte paSetBool writes for a set switch; here it means the same as 1.
    case 255: return eWebdbAutoEingabeImport;
    case 2: return eWebdbAutoEingabe;
    case 3: return eWebdbAutoImport;
    default: return eWebdbAutoNicht;
    }
}

void TdbProjectBase::setwebdbauto(enumExternWebdb e, enumWebdbauto a)
{
    const int off = istProjectArt0_11(Typ) ? projaccAutoOffset(e) : -1;
    if (off < 0)
        return;
    // Indexed by the value of enumWebdbauto, so it depends on that enum's order. The entries must
    // undo the switch in webdbauto; a new or moved enum value needs a change in both places.
    static const char code[4] = {0, 2, 3, 1};
    neuBytes()[off] = code[a];
}

// One byte for each service holds three switches, one for each wo from 1 to 3.
bool TdbProjectBase::webdbprogrammende(enumExternWebdb e, int wo)
{
    const int b = projaccWebByte(e);
    if (!istProjectArt0_11(Typ) || b < 0 || wo < 1 || wo > 3)
        return false;
    // wo 1 is the lowest bit: a stored 5 is on for wo 1 and 3 and off for 2. A byte above 7 does
    // not come from these three bits and reads as off for all of them.
    const std::uint8_t v = std::uint8_t(neuBytes()[MELVOK_PA_P(webdbexportProgrammende) + b]);
    return v <= 7 && (v >> (wo - 1)) & 1u;
}

void TdbProjectBase::setwebdbProgrammende(enumExternWebdb e, int wo, bool b)
{
    const int i = projaccWebByte(e);
    if (!istProjectArt0_11(Typ) || i < 0 || wo < 1 || wo > 3)
        return;
    // Knowing the present state makes the adding and subtracting below act on one bit alone. With
    // a stored 5, switching on wo 2 gives 7, while switching on wo 1 again changes nothing.
    const bool jetzt = webdbprogrammende(e, wo);
    char& v = neuBytes()[MELVOK_PA_P(webdbexportProgrammende) + i];
    const int bit = 1 << (wo - 1);
    if (b && !jetzt)
        v = char(std::uint8_t(v) + bit);
    else if (!b && jetzt)
        v = char(std::uint8_t(v) - bit);
}

std::uint8_t TdbProjectBase::webdbprogrammendeWann(enumExternWebdb e, int wo)
{
    const int i = projaccWebByte(e);
    if (!istProjectArt0_11(Typ) || i < 0 || wo < 1 || wo > 3)
        return 0;
    // Each service has three bytes in a row. LotW is service byte 6, so its wo 2 lies at 3 * 6 + 2
    // - 1 = 19.
    return std::uint8_t(neuBytes()[MELVOK_PA_P(webdbexportProgrammendeWann) + 3 * i + wo - 1]);
}

void TdbProjectBase::setwebdbProgrammendeWann(enumExternWebdb e, int wo, int b)
{
    const int i = projaccWebByte(e);
    // A negative number is stored as 0, as the field holds a single unsigned byte.
    if (istProjectArt0_11(Typ) && i >= 0 && wo >= 1 && wo <= 3)
        neuBytes()[MELVOK_PA_P(webdbexportProgrammendeWann) + 3 * i + wo - 1] = char(std::uint8_t(b < 0 ? 0 : b));
}

// The five lists' arrays follow one another in the evaluation record.
static_assert(offsetof(TAuswertung, GesperrtSpaltenIndexe) == offsetof(TAuswertung, VorauswahlSpaltenIndexe) + 4 * 52);
// getSpalten reaches a list by its number times 104 bytes, that is 52 entries of two bytes. A
// field put between the lists would shift the later ones, and this check then stops the build.
static_assert(offsetof(TAuswertung, GesperrtSpalten) == offsetof(TAuswertung, VorauswahlSpalten) + 4 * 104);
// Confirms the step of 13 bytes that getStabEinzelModi uses, up to the last of the 30 entries.
static_assert(offsetof(TRecProject, stabEinzelModi[29]) == offsetof(TRecProject, stabEinzelModi) + 29 * 13);

// liste runs from 0, Vorauswahl, to 4, Gesperrt, in the order of the record. On false the caller's
// array is left untouched, so it must not be used without a look at the result.
bool TdbProjectBase::getSpaltenIndexe(int liste, TarrByteMaxDBBlock& a)
{
    if (Typ != eProjectAuswertung || liste < 0 || liste > 4)
        return false;
    std::memcpy(a, neuBytes() + MELVOK_PA_E(VorauswahlSpaltenIndexe) + 52 * liste, 52);
    return true;
}

void TdbProjectBase::setSpaltenIndexe(int liste, const TarrByteMaxDBBlock& a)
{
    if (Typ == eProjectAuswertung && liste >= 0 && liste <= 4)
        std::memcpy(neuBytes() + MELVOK_PA_E(VorauswahlSpaltenIndexe) + 52 * liste, a, 52);
}

// The same lists with 16-bit entries, hence 104 bytes for each; the rules for liste and for a
// false result are those of getSpaltenIndexe.
bool TdbProjectBase::getSpalten(int liste, TarrSmallIntMaxDBBlock& a)
{
    if (Typ != eProjectAuswertung || liste < 0 || liste > 4)
        return false;
    std::memcpy(a, neuBytes() + MELVOK_PA_E(VorauswahlSpalten) + 104 * liste, 104);
    return true;
}

void TdbProjectBase::setSpalten(int liste, const TarrSmallIntMaxDBBlock& a)
{
    if (Typ == eProjectAuswertung && liste >= 0 && liste <= 4)
        std::memcpy(neuBytes() + MELVOK_PA_E(VorauswahlSpalten) + 104 * liste, a, 104);
}

// True means that the record has changed. An unchanged value and an index or list out of range
// both give false, so a caller can use the result to decide whether there is something to save.
bool TdbProjectBase::setSpalte(int liste, int index, std::int16_t wert)
{
    if (Typ != eProjectAuswertung || liste < 0 || liste > 4 || index < 1 || index > 52)
        return false;
    // index counts from 1 but liste from 0. List 1 with index 3 lies 104 + 4 = 108 bytes behind
    // the first entry.
    char* p = neuBytes() + MELVOK_PA_E(VorauswahlSpalten) + 104 * liste + 2 * (index - 1);
    if (projaccLies<std::int16_t>(p) == wert)
        return false;
    projaccSchreib<std::int16_t>(p, wert);
    return true;
}

// Asks for eProjectProject itself and not for the whole group of project kinds, so the others get
// false and their array stays as it was.
bool TdbProjectBase::QSOFelderFavoriten(TarrByteMaxDBBlock& a)
{
    if (Typ != eProjectProject)
        return false;
    std::memcpy(a, neuRecProject->LogVorgabe.qsofelderfavoriten, 52);
    return true;
}

void TdbProjectBase::setQSOFelderFavoriten(const TarrByteMaxDBBlock& a)
{
    if (Typ == eProjectProject)
        std::memcpy(neuRecProject->LogVorgabe.qsofelderfavoriten, a, 52);
}

bool TdbProjectBase::getLBB(char* block)
{
    // The caller's buffer must hold kLabelBlock bytes, as the whole block is copied whatever
    // length is in use.
    if (!neuRecLabel || !block)
        return false;
    std::memcpy(block, neuRecLabel->LBB, kLabelBlock);
    return true;
}

// Replaces the whole block and so reads kLabelBlock bytes from the caller. LBlockGroesse is not
// touched; it has its own setter.
void TdbProjectBase::setLBB(const char* block)
{
    if (neuRecLabel && block)
        std::memcpy(neuRecLabel->LBB, block, kLabelBlock);
}

// Empties the bytes of the block and leaves LBlockGroesse as it is.
void TdbProjectBase::clearLBB()
{
    if (neuRecLabel)
        std::memset(neuRecLabel->LBB, 0, kLabelBlock);
}

} // namespace melvok
