/*
 * Moves the stored settings between two database records and the settings groups in memory, in
 * both directions. LadeSetupsAusDB opens both records, lets RecordsZuSetups spread them over
 * working copies, globals and the exchange object, and reports damage in one message.
 * SpeichereSetupsInDB goes the other way inside one transaction; it stands on the stored records
 * first, because SetupsZuRecords overwrites only the bytes it knows. Fields that convert alike
 * both ways come from one table built by baueSetupFeldTabelle, while conditional ones are written
 * out by hand.
 */
#include "settings/setuplade.h"

#include "core/hooks.h"
#include "core/services/programmfkt.h"
#include "core/services/statistikentype.h"
#include "core/text/cp1252.h"
#include "settings/setupdefs.h"
#include "storage/sqlite/sqlitedriver.h"
#include "storage/table/dbtreiber.h"
#include "storage/table/fehlersammeln.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>
#include <variant>
#include <vector>

namespace melvok {

// Both suite records' field tables account for every byte without gap or
// overlap. Checked here, once in the build, and not in the header: the
// check compares every name with every other while compiling, close to a
// second for each source that would include it.
static_assert(recFelderLueckenlos(kSetupXvFelder, sizeof(TSetupXv)));
static_assert(recFelderLueckenlos(kSetupXvZusFelder, sizeof(TSetupXvZus)));

// Defaults for the time before a load. A TColor has red in its lowest byte, so 0xEFFFFF is red
// 255, green 255, blue 239, a pale yellow. RecordsZuSetups replaces the list colours when the
// record holds colours, and always derives GlobEingFensterHell anew from the entry window's
// background.
TColor GlobListColor1 = 0xFFFFFF;
TColor GlobListColor2 = 0xEFFFFF;
TColor GlobListSchriftColor = 0;
TColor GlobEingFensterHell = 0x800000;
// Zero means that nothing has been decided yet. RecordsZuSetups turns it into 1 when the record
// holds no font size either.
std::uint8_t GlobFontScaleVonWindows = 0;

std::int32_t UTCVersatzStundenJetzt()
{
    // The automatic offset needs oDates; without that object the stored hours are used even though
    // the switch is on. The division drops part hours: 330 gives 5 and -210 gives -3.
    if (UTCAutomatisch && oDates)
        return oDates->getZeitZoneVersatz() / 60; // C++ division cuts towards zero
    return UTCVersatzStunden;
}

SetupGebietCaptions GebietCaptions(const QString& dxcc)
{
    // The key is compared exactly, upper case included. An empty or unlisted one reaches the last
    // return with the neutral captions, so the caller gets four usable texts in any case.
    if (dxcc == QLatin1String("DL"))
        return {QStringLiteral("DOK"), QStringLiteral("DOK/Gebiet1"), QStringLiteral("LDK"), QStringLiteral("LDK/Gebiet2")};
    if (dxcc == QLatin1String("OE"))
        return {QStringLiteral("ADL"), QStringLiteral("ADL/Gebiet1"), QStringLiteral("Gebiet2"), QStringLiteral("Gebiet2")};
    if (dxcc == QLatin1String("HB9"))
        return {QStringLiteral("Kanton"), QStringLiteral("Kanton/Gebiet1"), QStringLiteral("Gebiet2"),
                QStringLiteral("Gebiet2")};
    return {QStringLiteral("Gebiet1"), QStringLiteral("Gebiet1"), QStringLiteral("Gebiet2"), QStringLiteral("Gebiet2")};
}

// --- The default exchange ------------------------------------------------------

void SetupsAustausch::setCallSuffix(int i, const QString& c, std::uint8_t d)
{
    // Suffixes count from 1, unlike the mode lists below: 1 to 9 come from the suite record and 10
    // to 18 from the additional one. A number outside is ignored. The text is cut to three
    // characters because the record has room for no more.
    if (i < 1 || i > 18)
        return;
    m_suffixC[size_t(i - 1)] = c.left(3);
    m_suffixD[size_t(i - 1)] = d;
}

void SetupsAustausch::getCallSuffix(int i, QString& c, std::uint8_t& d) const
{
    // Both outputs are set even for a number out of range, so a caller never works on with the
    // values of the previous suffix.
    if (i < 1 || i > 18) {
        c.clear();
        d = 0;
        return;
    }
    c = m_suffixC[size_t(i - 1)];
    d = m_suffixD[size_t(i - 1)];
}

void SetupsAustausch::ClearModiZus()
{
    for (auto& s : m_modiZus)
        s.clear();
}

void SetupsAustausch::AddModiZus(const QString& s, int i)
{
    // This index counts from 0 to 12, while the damage report names the same places ModiZus1 to
    // ModiZus13.
    if (i >= 0 && i < 13)
        m_modiZus[size_t(i)] = s;
}

QString SetupsAustausch::GetModiZus(int i) const { return i >= 0 && i < 13 ? m_modiZus[size_t(i)] : QString(); }

void SetupsAustausch::ClearEinzelModiAlt() { m_einzelModi.clear(); }

// The list may grow past 30 entries here, but SetupsZuRecords stores only the first 30, in the
// order in which they were added.
void SetupsAustausch::AddEinzelModiAlt(const QString& s) { m_einzelModi << s; }

int SetupsAustausch::AnzEinzelModiAlt() const { return int(m_einzelModi.size()); }

// value() answers an index outside the list with an empty string instead of failing.
QString SetupsAustausch::GetEinzelModiAlt(int i) const { return m_einzelModi.value(i); }

void SetupsAustausch::setModeName(enumSetupModeName e, const QString& s)
{
    // The cast to size_t covers both ends of the range: a negative number would become a huge one
    // and fail the comparison as well.
    if (size_t(e) < m_modeNamen.size())
        m_modeNamen[size_t(e)] = s;
}

QString SetupsAustausch::getModeName(enumSetupModeName e) const
{
    return size_t(e) < m_modeNamen.size() ? m_modeNamen[size_t(e)] : QString();
}

bool SetupsAustausch::FindeDXCC(const QString& call, QString& dxcc)
{
    (void)call;
    (void)dxcc;
    // The default exchange knows no countries. It returns false and leaves dxcc alone, so
    // RecordsZuSetups keeps the country set before.
    return false;
}

namespace {

// Not owned: nothing here deletes the object, so whoever installs it must keep it alive until
// another one or null is installed.
SetupsAustausch* g_setupsAustausch = nullptr;

} // namespace

SetupsAustausch& setupsAustausch()
{
    // The fallback is created on first use and keeps its contents for the whole run. Installing
    // another object copies nothing across, so suffixes and modes loaded earlier stay in the
    // object that received them. Install before loading.
    static SetupsAustausch standard;
    return g_setupsAustausch ? *g_setupsAustausch : standard;
}

void installSetupsAustausch(SetupsAustausch* a) { g_setupsAustausch = a; }

// --- The field table -------------------------------------------------------------
//
// Every field that moves between a record and the groups in the same way
// in both directions is one row: the record field (looked up by name in the
// record's field table while compiling, so a name that the record lacks
// does not build), kind, width and a typed target. Fields with a condition
// on one side are written out after the table.

namespace {

// A row's kind fixes two things at once: the number of stored bytes, see setupFeldBytes, and the
// pointer type that must sit in the row's target. A mismatch compiles and then throws
// std::bad_variant_access on the first load or save. A new kind needs a case in ladeSetupFeld and
// in speichereSetupFeld, and one in setupFeldBytes unless it takes a single byte.
enum class SetupArt : std::uint8_t {
    Flag,    // bool8 <-> bool: any non-zero byte is True; True is stored as 0xFF
    NegFlag, // bool8 holding "not" <-> bool
    I32,     // int32 <-> int32
    I16,     // int16 <-> int32 (with sign)
    U16,     // uint16 <-> int32 (without sign)
    W16,     // uint16 <-> uint16 (column widths)
    U8,      // uint8 <-> uint8
    U8I,     // uint8 <-> int32 (font size)
    I8,      // int8 <-> int8
    Char8,   // one byte <-> the character of the same code
    StrQ,    // short string of width n <-> text
    StrHp,   // short string of width n <-> short string of the target's capacity
    Bytes,   // opaque block <-> bytes
    BytesQ,  // opaque block <-> QByteArray of the same size
};

// The target of a row in the working copies, by type.
struct SetupHpZiel {
    // Points at the string object itself, whose first byte is the length and whose characters
    // follow. The capacity travels along because the template parameter is lost here.
    unsigned char* p; // a short string of capacity cap (length byte first)
    int cap;
};
struct SetupBlockZiel {
    unsigned char* p;
};
using SetupZiel = std::variant<bool*, std::int32_t*, std::uint16_t*, std::uint8_t*, std::int8_t*, QChar*, QString*,
                               QByteArray*, SetupHpZiel, SetupBlockZiel>;

// One row of the mapping. The target is a plain pointer into a SetupZiele or to a global, so a row
// is usable only as long as that object lives. The name serves the damage report and the list of
// positions; reading and writing go by record number and offset alone.
struct SetupFeld {
    QString name;
    int satz = 0; // 0 suite record, 1 additional record
    int off = 0;
    SetupArt art = SetupArt::U8;
    int breite = 0; // capacity of a short string, size of a block
    SetupZiel ziel;
    // Looked at only for the two string kinds and the font size. An empty name in the record thus
    // leaves the default name in the working copy instead of blanking it.
    bool ladeNurWennGesetzt = false;     // load only a non-empty / non-zero stored value
    // Looked at only for StrQ and the font size; on the other kinds it has no effect. The record
    // then keeps the value it was read with.
    bool speichereNurWennGesetzt = false; // save only a non-empty / non-zero value
};

// A field of one of the two records, as the record's field table has it.
struct SetupOrt {
    int satz;
    RecFeld f;
};

std::span<const RecFeld> setupSatzFelder(int satz)
{
    // The numbers 0 and 1 also index the pointer pair r in both mapping functions, so the three
    // places have to agree.
    return satz == 0 ? std::span<const RecFeld>(kSetupXvFelder) : std::span<const RecFeld>(kSetupXvZusFelder);
}

// The field k rows after o in its record's table (a run of fields named
// with a number, such as VExCall1 to VExCall4).
SetupOrt setupFolgende(SetupOrt o, int k)
{
    const std::span<const RecFeld> t = setupSatzFelder(o.satz);
    // The lookup goes by the name of the starting field and then steps k rows on, so the fields of
    // a run must stand next to each other in the record's table, in numeric order. A row inserted
    // within a run would move the later members to the wrong field. The caller keeps k within the
    // run.
    const RecFeld* r = recFeldFinde(t, o.f.name);
    return {o.satz, *(r + k)};
}

// Element i of an array field, named by the array's name and i + 1.
struct SetupElement {
    QString name;
    int off;
};
SetupElement setupElement(SetupOrt o, int i)
{
    // The size of one element is the field's total size divided by its count. With one-byte
    // elements, i = 4 of AutoqslFelder gives the name AutoqslFelder5 and the offset of the field
    // plus 4.
    return {QLatin1String(o.f.name.data(), qsizetype(o.f.name.size())) + QString::number(i + 1),
            o.f.off + i * (o.f.bytes / o.f.anzahl)};
}

QString setupName(const RecFeld& f) { return QLatin1String(f.name.data(), qsizetype(f.name.size())); }

// The groups the mapping reads and writes (working copies) and the loose
// fields of the object.
struct SetupZiele {
    // Each mapping starts from copies of the present groups. While loading, a field that is
    // skipped or damaged therefore keeps its present value, and the groups receive their new
    // contents together at the end.
    ToSetupLayout Layout;
    ToSetupEigDaten EigDaten;
    ToSetupAnimation Animation;
    ToSetupQSL QSL;
    ToSetupZusatzfelder Zusatzfelder;
    ToSetupWeitere Weitere;
    ToSetupContest Contest;
    hpstring<17> GlobCall{};
};

int setupFeldBytes(const SetupFeld& f)
{
    // A short string of width n takes n + 1 bytes because of its length byte, so a width of 50
    // occupies 51. The default covers the flags, the byte numbers and the single character.
    switch (f.art) {
    case SetupArt::I32: return 4;
    case SetupArt::I16: case SetupArt::U16: case SetupArt::W16: return 2;
    case SetupArt::StrQ: case SetupArt::StrHp: return f.breite + 1;
    case SetupArt::Bytes: case SetupArt::BytesQ: return f.breite;
    default: return 1;
    }
}

class SetupFeldTabelle {
public:
    std::vector<SetupFeld> felder;

    SetupFeld& add(const QString& name, int satz, int off, SetupArt art, SetupZiel ziel, int breite = 0)
    {
        SetupFeld f;
        f.name = name;
        f.satz = satz;
        f.off = off;
        f.art = art;
        f.ziel = ziel;
        f.breite = breite;
        felder.push_back(f);
        // The reference points into the vector and may dangle after the next row is added. Set the
        // row's options straight away, before calling the table again.
        return felder.back();
    }
    SetupFeld& add(SetupOrt o, SetupArt art, SetupZiel ziel, int breite = 0)
    {
        return add(setupName(o.f), o.satz, o.f.off, art, ziel, breite);
    }
    template <int M>
    SetupFeld& hp(SetupOrt o, int breite, hpstring<M>& z)
    {
        // M is the capacity in memory and breite the width in the record, and they may differ.
        // Loading cuts the text to M, saving cuts it to breite. GlobCall, for example, holds 17
        // characters in memory but only 14 of them are stored.
        return add(o, SetupArt::StrHp, SetupHpZiel{reinterpret_cast<unsigned char*>(&z), M}, breite);
    }
    SetupFeld& str(SetupOrt o, int breite, QString& z) { return add(o, SetupArt::StrQ, &z, breite); }
    SetupFeld& flag(SetupOrt o, bool& z) { return add(o, SetupArt::Flag, &z); }
    SetupFeld& nflag(SetupOrt o, bool& z) { return add(o, SetupArt::NegFlag, &z); }
    SetupFeld& i32(SetupOrt o, std::int32_t& z) { return add(o, SetupArt::I32, &z); }
    SetupFeld& i16(SetupOrt o, std::int32_t& z) { return add(o, SetupArt::I16, &z); }
    SetupFeld& u16(SetupOrt o, std::int32_t& z) { return add(o, SetupArt::U16, &z); }
    SetupFeld& u8(SetupOrt o, std::uint8_t& z) { return add(o, SetupArt::U8, &z); }
    SetupFeld& u8i(SetupOrt o, std::int32_t& z) { return add(o, SetupArt::U8I, &z); }
    SetupFeld& i8(SetupOrt o, std::int8_t& z) { return add(o, SetupArt::I8, &z); }
    SetupFeld& ch(SetupOrt o, QChar& z) { return add(o, SetupArt::Char8, &z); }
    // The size comes from the record's own table, so a loaded block has exactly the stored length.
    // Saving compares against that same length.
    SetupFeld& blockQ(SetupOrt o, QByteArray& z) { return add(o, SetupArt::BytesQ, &z, o.f.bytes); }
    template <size_t N>
    SetupFeld& block(SetupOrt o, std::array<std::uint8_t, N>& z)
    {
        // Here the array in memory sets the number of bytes moved, so its size must be that of the
        // record field.
        return add(o, SetupArt::Bytes, SetupBlockZiel{z.data()}, int(N));
    }
    // Element i of an array field.
    void flagElement(SetupOrt o, int i, bool& z)
    {
        const SetupElement e = setupElement(o, i);
        add(e.name, o.satz, e.off, SetupArt::Flag, &z);
    }
    template <size_t N>
    void w16(SetupOrt o, std::array<std::uint16_t, N>& a)
    {
        // An array becomes one row per element, which lets loading and saving manage without array
        // kinds. The array in memory must not have more elements than the record field.
        for (size_t i = 0; i < N; ++i) {
            const SetupElement e = setupElement(o, int(i));
            add(e.name, o.satz, e.off, SetupArt::W16, &a[i]);
        }
    }
    template <size_t N>
    void u8s(SetupOrt o, std::array<std::uint8_t, N>& a)
    {
        for (size_t i = 0; i < N; ++i) {
            const SetupElement e = setupElement(o, int(i));
            add(e.name, o.satz, e.off, SetupArt::U8, &a[i]);
        }
    }
    // The seven switches of an import kind, from its first field on.
    void importSchalter(SetupOrt erste, ToSetupImportSchalter& s)
    {
        // The record lists these seven fields one after another in the same order for the eQSL,
        // LotW and online log imports: four flags, two characters, one flag. Only the first name
        // is given, and the rest follow by position.
        flag(erste, s.eqslssetzen);
        flag(setupFolgende(erste, 1), s.neqslrsetzen);
        flag(setupFolgende(erste, 2), s.eqslutcsetzen);
        flag(setupFolgende(erste, 3), s.eqslaendern);
        ch(setupFolgende(erste, 4), s.eqslsc);
        ch(setupFolgende(erste, 5), s.eqslrc);
        flag(setupFolgende(erste, 6), s.neqslrsttausch);
    }
};

// The record number is tied to the matching field table here, so a row cannot combine the name of
// one record with the offset of the other.
#define MELVOK_SETUP_XV(n) SetupOrt{0, recFeld(kSetupXvFelder, n)}
#define MELVOK_SETUP_ZUS(n) SetupOrt{1, recFeld(kSetupXvZusFelder, n)}

// Loading, saving and SetupFeldLagen all build this table, so a row added here takes effect in the
// three of them. The rows point into z, which must outlive t; the callers create z first for that
// reason. Row order matters only for the order of names in the damage report and in the list of
// positions.
void baueSetupFeldTabelle(SetupFeldTabelle& t, SetupZiele& z)
{
    ToSetupLayout& lay = z.Layout;
    ToSetupEigDaten& eig = z.EigDaten;
    ToSetupAnimation& ani = z.Animation;
    ToSetupWeitere& w = z.Weitere;
    ToSetupQSL& q = z.QSL;
    auto& M = z.Zusatzfelder.M;
    auto& L = z.Zusatzfelder.L;
    const auto XV = [](SetupOrt o, int k) { return setupFolgende(o, k); };

    // --- TSetupXv --------------------------------------------------------------
    t.str(MELVOK_SETUP_XV("HGName"), 255, lay.Bildname);
    t.i32(MELVOK_SETUP_XV("ProjectNr"), w.ProjectNr);
    t.u8(MELVOK_SETUP_XV("GrossKlein"), w.GrossKlein);
    t.hp(MELVOK_SETUP_XV("eiglocator"), 6, eig.EigLoc);
    // The inverted form decides the default: in a record of zeros this switch loads as on, whereas
    // a plain flag loads as off. Choose nflag for a switch that should be on in an empty table.
    t.nflag(MELVOK_SETUP_XV("nMitSchatten"), ani.MitSchatten);
    t.hp(MELVOK_SETUP_XV("VRufzeichen"), 14, eig.VRufzeichen);
    t.str(MELVOK_SETUP_XV("VNName"), 50, eig.Name_);
    t.hp(MELVOK_SETUP_XV("VStrasse"), 50, eig.VStrasse);
    t.hp(MELVOK_SETUP_XV("VOrt"), 50, eig.VOrt);
    t.hp(MELVOK_SETUP_XV("VLand"), 50, eig.VLand);
    t.hp(MELVOK_SETUP_XV("VDOK"), 10, eig.VDOK);
    t.hp(MELVOK_SETUP_XV("VWAZ"), 2, eig.VWAZ);
    t.hp(MELVOK_SETUP_XV("VITU"), 2, eig.VITU);
    t.hp(MELVOK_SETUP_XV("VEMail"), 50, eig.VEMail);
    t.hp(MELVOK_SETUP_XV("Vwww"), 100, eig.Vwww);
    t.hp(MELVOK_SETUP_XV("VQSLManager"), 14, eig.VQSLManager);
    for (int i = 0; i < 4; ++i)
        t.hp(XV(MELVOK_SETUP_XV("VExCall1"), i), 14, eig.VExCall[size_t(i)]);
    for (int i = 0; i < 5; ++i)
        t.hp(XV(MELVOK_SETUP_XV("VMitglied1"), i), 20, eig.VMitglied[size_t(i)]);
    for (int i = 0; i < 3; ++i)
        t.hp(XV(MELVOK_SETUP_XV("VStation1"), i), 25, eig.VStation[size_t(i)]);
    t.nflag(MELVOK_SETUP_XV("nAnimFlagge"), ani.AnimFlagge);
    t.nflag(MELVOK_SETUP_XV("nAnimPos"), ani.AnimPos);
    t.flag(MELVOK_SETUP_XV("cwton"), ani.CWTon);
    t.u8(MELVOK_SETUP_XV("AnzNachkomma"), w.AnzNachkomma);
    t.str(MELVOK_SETUP_XV("SWLNr"), 20, eig.SWLNr);
    // The call is not part of a group, so it has its own place in the working copies, and
    // RecordsZuSetups copies it to the settings by hand.
    t.hp(MELVOK_SETUP_XV("EigCallContestfreeware"), 14, z.GlobCall);
    t.i32(MELVOK_SETUP_XV("lexleft"), w.lexLeft);
    t.i32(MELVOK_SETUP_XV("lextop"), w.lexTop);
    t.i32(MELVOK_SETUP_XV("lexheight"), w.lexHeight);
    t.i32(MELVOK_SETUP_XV("lexwidth"), w.lexWidth);
    t.u8(MELVOK_SETUP_XV("lexstate"), w.lexState);
    t.flag(MELVOK_SETUP_XV("ZeigeLBName"), lay.ZeigeLBName);
    t.nflag(MELVOK_SETUP_XV("nZeigeDictora"), lay.ZeigeDictora);
    t.i16(MELVOK_SETUP_XV("HauptWinTopNormal"), lay.HauptWinTopNormal);
    t.i16(MELVOK_SETUP_XV("HauptWinLeftNormal"), lay.HauptWinLeftNormal);
    t.u16(MELVOK_SETUP_XV("HauptWinState"), lay.HauptWinState);
    t.u16(MELVOK_SETUP_XV("HauptWinWidth"), lay.HauptWinWidth);
    t.u16(MELVOK_SETUP_XV("HauptWinHeight"), lay.HauptWinHeight);
    t.flag(MELVOK_SETUP_XV("GlobusAnimieren"), ani.GlobusAnimieren);
    t.ch(MELVOK_SETUP_XV("LastQSLsentExport"), q.LastQSLsentExport);
    t.flag(MELVOK_SETUP_XV("StartMitEditor"), ani.StartmitEditor);
    t.ch(MELVOK_SETUP_XV("LastQSLsentDruck"), q.LastQSLsentDruck);
    t.ch(MELVOK_SETUP_XV("QSLsentAutoQSL"), q.QSLsentAutoQSL);
    t.flag(MELVOK_SETUP_XV("CallInQSO"), w.CallInQSO);
    t.hp(MELVOK_SETUP_XV("vldk"), 3, eig.VLDK);

    // --- TSetupXvZus -------------------------------------------------------------
    ToSetupLayoutSpalten& sp = lay.spalten;
    t.w16(MELVOK_SETUP_ZUS("ClusterKleinSpalten_"), sp.ClusterKleinSpalten);
    t.w16(MELVOK_SETUP_ZUS("ClusterGrossSpaltenVollbild"), sp.ClusterGrossSpalten);
    t.w16(MELVOK_SETUP_ZUS("WAGSpalten_"), sp.WAGSpalten);
    t.w16(MELVOK_SETUP_ZUS("WAGKorrSpalten_"), sp.WAGKorrSpalten);
    t.w16(MELVOK_SETUP_ZUS("ClusterWAGSpalten_"), sp.ClusterWAGSpalten);
    t.w16(MELVOK_SETUP_ZUS("XMASSpalten_"), sp.XMASSpalten);
    for (int i = 0; i < 6; ++i)
        t.str(XV(MELVOK_SETUP_ZUS("M1_1"), i), 10, M[size_t(i)].Name).ladeNurWennGesetzt = true;
    t.w16(MELVOK_SETUP_ZUS("LabelLinksSpalten_"), sp.LabelLinksSpalten);
    t.w16(MELVOK_SETUP_ZUS("LabelRechtsSpalten_"), sp.LabelRechtsSpalten);
    t.u8s(MELVOK_SETUP_ZUS("LabelLinksSpaltenIndexe"), sp.LabelLinksSpaltenIndexe);
    t.u8s(MELVOK_SETUP_ZUS("LabelRechtsSpaltenIndexe"), sp.LabelRechtsSpaltenIndexe);
    for (int i = 0; i < 6; ++i)
        t.nflag(XV(MELVOK_SETUP_ZUS("M1nvis"), i), M[size_t(i)].vis);
    t.str(MELVOK_SETUP_ZUS("L1__1"), 10, L[0].Name).ladeNurWennGesetzt = true;
    // The first name has a record field of its own, and the run for the other five starts at L2_1.
    // Hence i - 1: i = 1 takes L2_1 itself and i = 5 the fourth row after it.
    for (int i = 1; i < 6; ++i)
        t.str(XV(MELVOK_SETUP_ZUS("L2_1"), i - 1), 10, L[size_t(i)].Name).ladeNurWennGesetzt = true;
    for (int i = 0; i < 6; ++i)
        t.nflag(XV(MELVOK_SETUP_ZUS("L1nvis"), i), L[size_t(i)].vis);
    t.flag(MELVOK_SETUP_ZUS("startmusik"), ani.StartMusik);
    t.flag(MELVOK_SETUP_ZUS("startcw"), ani.StartCW);
    t.str(MELVOK_SETUP_ZUS("ImportPfad"), 255, w.ImportPfad);
    t.u8(MELVOK_SETUP_ZUS("ImportArt"), w.ImportArt);
    t.str(MELVOK_SETUP_ZUS("ImportDatei"), 255, w.ImportDatei);
    t.u8(MELVOK_SETUP_ZUS("lbwahlSortierung"), w.lbwahlSortierung);
    t.hp(MELVOK_SETUP_ZUS("hgdatenimportdatei"), 255, w.hgdatenImportdatei);
    t.u8(MELVOK_SETUP_ZUS("hgdatenimportart"), w.hgdatenImportart);
    t.u8(MELVOK_SETUP_ZUS("hgdatenimportfeld"), w.hgdatenImportfeld);
    t.str(MELVOK_SETUP_ZUS("dokimportdatei"), 255, w.DokImportdatei);
    t.u8(MELVOK_SETUP_ZUS("dokimportart"), w.DokImportart);
    t.u8(MELVOK_SETUP_ZUS("dokimportfeld"), w.DokImportfeld);
    t.str(MELVOK_SETUP_ZUS("ldkimportdatei"), 255, w.LdkImportdatei);
    t.u8(MELVOK_SETUP_ZUS("ldkimportart"), w.LdkImportart);
    t.u8(MELVOK_SETUP_ZUS("ldkimportfeld"), w.LdkImportfeld);
    t.flag(MELVOK_SETUP_ZUS("SucheIOTAFuzzy"), w.SucheIOTAFuzzy);
    t.flag(MELVOK_SETUP_ZUS("SucheCallEditFuzzy"), w.SucheCallEditFuzzy);
    t.flag(MELVOK_SETUP_ZUS("SucheLDKFuzzy"), w.SucheLDKFuzzy);
    t.flag(MELVOK_SETUP_ZUS("SuchePrefixFuzzy"), w.SuchePrefixFuzzy);
    ToSetupWeitereUpd& u = w.Upd;
    t.i32(MELVOK_SETUP_ZUS("UpdLetztUpd_"), u.UpdLetztUpd_);
    t.i32(MELVOK_SETUP_ZUS("UpdLetztCall"), u.UpdLetztCall);
    t.i32(MELVOK_SETUP_ZUS("UpdLetztPrefix"), u.UpdLetztPrefix);
    t.i32(MELVOK_SETUP_ZUS("UpdLetztIOTA"), u.UpdLetztIOTA);
    t.i32(MELVOK_SETUP_ZUS("UpdLetztDOK"), u.UpdLetztDOK);
    t.i32(MELVOK_SETUP_ZUS("UpdLetztLDK"), u.UpdLetztLDK);
    t.i32(MELVOK_SETUP_ZUS("UpdLetztSAT"), u.UpdLetztSAT);
    t.i32(MELVOK_SETUP_ZUS("UpdLetztQSLM"), u.UpdLetztQSLM);
    t.i32(MELVOK_SETUP_ZUS("UpdLetztHilfe"), u.UpdLetztHilfe);
    t.flag(MELVOK_SETUP_ZUS("autoqslQSOEing"), q.AutoQSLQSOEing);
    t.flag(MELVOK_SETUP_ZUS("autoqslImport"), q.AutoQSLImport);
    t.flag(MELVOK_SETUP_ZUS("autoqslFrage"), q.AutoQSLFrage);
    t.flag(MELVOK_SETUP_ZUS("autoqslNeuCall"), q.AutoQSL_neues_Call);
    t.flag(MELVOK_SETUP_ZUS("AutoQSLnichtgearbeitet"), q.AutoQSL_nicht_gearbeitet);
    t.flag(MELVOK_SETUP_ZUS("AutoQSLnichtbandg"), q.AutoQSL_nicht_im_band_gearbeitet);
    t.flag(MELVOK_SETUP_ZUS("AutoQSLnichtbandb"), q.AutoQSL_nicht_im_band_bestaetigt);
    t.flag(MELVOK_SETUP_ZUS("AutoQSLnichtbandmodeg"), q.AutoQSL_nicht_in_bandmode_gearbeitet);
    t.flag(MELVOK_SETUP_ZUS("AutoQSLnichtbandmodeb"), q.AutoQSL_nicht_in_bandmode_bestaetigt);
    for (int i = 0; i < 19; ++i)
        t.flagElement(MELVOK_SETUP_ZUS("AutoqslFelder"), i, q.AutoQSLFelder[size_t(i)]);
    // The array in the record holds six of the seven switches. The seventh, index 6, is stored in
    // autoqslmodialle and has its own row further down.
    for (int i = 0; i < 6; ++i)
        t.flagElement(MELVOK_SETUP_ZUS("AutoqslModi"), i, q.AutoQSLModi[size_t(i)]);
    for (int i = 0; i < 17; ++i)
        t.flagElement(MELVOK_SETUP_ZUS("AutoqslBaender"), i, q.AutoQSLBaender[size_t(i)]);
    // The six runs are addressed separately, each from its own first field, so they need not be
    // interleaved in the record.
    for (int i = 0; i < 4; ++i) {
        t.i8(XV(MELVOK_SETUP_ZUS("auswFeldnur1"), i), w.AuswFeldnur[size_t(i)]);
        t.i8(XV(MELVOK_SETUP_ZUS("auswOpnur1"), i), w.AuswOpnur[size_t(i)]);
        t.hp(XV(MELVOK_SETUP_ZUS("auswWertnur1"), i), 20, w.AuswWertnur[size_t(i)]);
        t.i8(XV(MELVOK_SETUP_ZUS("auswFeldnicht1"), i), w.AuswFeldnicht[size_t(i)]);
        t.i8(XV(MELVOK_SETUP_ZUS("auswOpnicht1"), i), w.AuswOpnicht[size_t(i)]);
        t.hp(XV(MELVOK_SETUP_ZUS("auswWertnicht1"), i), 20, w.AuswWertnicht[size_t(i)]);
    }
    t.nflag(MELVOK_SETUP_ZUS("nzahlrechts"), w.ZahlRechts);
    t.nflag(MELVOK_SETUP_ZUS("nMitNull"), w.MitNull);
    t.flag(MELVOK_SETUP_ZUS("NullZeit"), w.NullZeit);
    t.flag(MELVOK_SETUP_ZUS("autoqslmodialle"), q.AutoQSLModi[6]);
    t.blockQ(MELVOK_SETUP_ZUS("Druckdialogeinstellung"), w.DruckdialogEinstellung);
    t.blockQ(MELVOK_SETUP_ZUS("HTMLdialogeinstellung"), w.HTMLdialogEinstellung);
    t.block(MELVOK_SETUP_ZUS("Exportdialogeinstellungcsv"), w.ExportdialogEinstellungcsv);
    t.flag(MELVOK_SETUP_ZUS("ZeigeKalender"), w.ZeigeKalender);
    t.nflag(MELVOK_SETUP_ZUS("nMonthKalender"), w.MonthKalender);
    {
        // Both options are on for the font: an unset font neither replaces the one in use when
        // loading nor erases the stored one when saving. f is finished before the next row is
        // added, since that may move the rows.
        SetupFeld& f = t.str(MELVOK_SETUP_ZUS("AllFontName"), 100, lay.FontName_);
        f.ladeNurWennGesetzt = f.speichereNurWennGesetzt = true;
        SetupFeld& g = t.u8i(MELVOK_SETUP_ZUS("AllFontSize"), lay.FontSize);
        g.ladeNurWennGesetzt = g.speichereNurWennGesetzt = true;
    }
    for (int i = 0; i < 6; ++i) {
        t.flag(XV(MELVOK_SETUP_ZUS("L1doc"), i), L[size_t(i)].doc);
        t.flag(XV(MELVOK_SETUP_ZUS("M1doc"), i), M[size_t(i)].doc);
        t.flag(XV(MELVOK_SETUP_ZUS("L1link"), i), L[size_t(i)].link);
        t.flag(XV(MELVOK_SETUP_ZUS("M1link"), i), M[size_t(i)].link);
    }
    t.nflag(MELVOK_SETUP_ZUS("nfrageende"), w.FrageEnde);
    t.i32(MELVOK_SETUP_ZUS("UpdLetztBildertausch"), u.UpdLetztBildertausch);
    t.flag(MELVOK_SETUP_ZUS("blinde"), lay.Blinde);
    t.importSchalter(MELVOK_SETUP_ZUS("eqslimporteqslssetzen"), w.eqslImport);
    t.u8(MELVOK_SETUP_ZUS("kalenderseitebeistart"), w.KalenderSeitebeiStart);
    t.u8(MELVOK_SETUP_ZUS("clustertabbeistart"), w.ClustertabbeiStart);
    t.flag(MELVOK_SETUP_ZUS("AutoQSLNfuerkeine"), q.AutoQSLNfuerkeine);
    t.flag(MELVOK_SETUP_ZUS("keineflaggendatenedit"), ani.keineFlaggenDatenedit);
    t.importSchalter(MELVOK_SETUP_ZUS("lotwimporteqslssetzen"), w.lotwImport);
    t.nflag(MELVOK_SETUP_ZUS("nHauptfensterwegbeiLE"), ani.HauptfensterWegbeiLE);
    // This row writes to a global and not to a working copy, so the value is in force as soon as
    // the table has been loaded. The font scaling step after the table relies on that.
    t.u8(MELVOK_SETUP_ZUS("fontscalevonwindows"), GlobFontScaleVonWindows);
    // Entries 7 to 10 have runs of their own, hence the shift by 6. Their visibility is stored
    // directly, while the first six store it inverted: a record of zeros shows the first six and
    // hides these four.
    for (int i = 0; i < 4; ++i) {
        t.str(XV(MELVOK_SETUP_ZUS("L7_1"), i), 10, L[size_t(i + 6)].Name).ladeNurWennGesetzt = true;
        t.str(XV(MELVOK_SETUP_ZUS("M7_1"), i), 10, M[size_t(i + 6)].Name).ladeNurWennGesetzt = true;
        t.flag(XV(MELVOK_SETUP_ZUS("L7vis"), i), L[size_t(i + 6)].vis);
        t.flag(XV(MELVOK_SETUP_ZUS("M7vis"), i), M[size_t(i + 6)].vis);
        t.flag(XV(MELVOK_SETUP_ZUS("L7doc"), i), L[size_t(i + 6)].doc);
        t.flag(XV(MELVOK_SETUP_ZUS("M7doc"), i), M[size_t(i + 6)].doc);
        t.flag(XV(MELVOK_SETUP_ZUS("L7link"), i), L[size_t(i + 6)].link);
        t.flag(XV(MELVOK_SETUP_ZUS("M7link"), i), M[size_t(i + 6)].link);
    }
    // These three runs cover all ten entries, so no shift is needed here.
    for (int i = 0; i < 10; ++i) {
        t.flag(XV(MELVOK_SETUP_ZUS("L1auto"), i), L[size_t(i)].auto_);
        t.u8(XV(MELVOK_SETUP_ZUS("L1schreibw"), i), L[size_t(i)].schreibweise);
        t.u8(XV(MELVOK_SETUP_ZUS("M1schreibw"), i), M[size_t(i)].schreibweise);
    }
    t.u8(MELVOK_SETUP_ZUS("schnellstartleiste"), lay.Schnellstartleiste);
    t.nflag(MELVOK_SETUP_ZUS("nGlobusZeigen"), lay.weitere.GlobusZeigen);
    t.flag(MELVOK_SETUP_ZUS("DatumESC"), w.DatumESC);
    t.i32(MELVOK_SETUP_ZUS("clustersplitterKarteStatHochkant"), lay.weitere.clusterSplitter1);
    t.i32(MELVOK_SETUP_ZUS("clustersplitterobenuntenHochkant"), lay.weitere.clusterSplitterobenunten);
    t.nflag(MELVOK_SETUP_ZUS("nLEListesofortaktualisieren"), ani.LEListesofortaktualisieren);
    t.nflag(MELVOK_SETUP_ZUS("nSatGrayline"), ani.SatGrayline);
    t.importSchalter(MELVOK_SETUP_ZUS("OnlineLogimporteqslssetzen"), w.OnlineLogImport);
    t.nflag(MELVOK_SETUP_ZUS("nLEVerzoegerung"), ani.LEVerzoegerung);
    t.nflag(MELVOK_SETUP_ZUS("nStartInfo"), w.StartInfo);
    t.str(MELVOK_SETUP_ZUS("StartInfoDatum"), 8, w.StartInfoDatum);
    t.i32(MELVOK_SETUP_ZUS("UpdLetztDXCCFotos"), u.UpdLetztDXCCFotos);
    t.str(MELVOK_SETUP_ZUS("sQSLversendenDruck"), 20, q.sQSLversendenDruck);
    t.i32(MELVOK_SETUP_ZUS("UpdLetztUpdBeta"), u.UpdLetztUpdBeta);
    t.str(MELVOK_SETUP_ZUS("UpdLetztCallHGAendDatum"), 19, u.UpdLetztCallHGAendDatum);
    t.nflag(MELVOK_SETUP_ZUS("nContScaleFelder"), lay.ContScaleFelder);
    t.nflag(MELVOK_SETUP_ZUS("nContScaleListe"), lay.ContScaleListe);
    t.nflag(MELVOK_SETUP_ZUS("nContScaleAndere"), lay.ContScaleAndere);
    t.nflag(MELVOK_SETUP_ZUS("nContScaleSpeichern"), lay.ContScaleSpeichern);
    t.i16(MELVOK_SETUP_ZUS("ContScaleI"), lay.ContScalei);
    t.flag(MELVOK_SETUP_ZUS("Contest_MeldungenUnterdruecken"), z.Contest.MeldungenUnterdruecken);
}

#undef MELVOK_SETUP_XV
#undef MELVOK_SETUP_ZUS

// --- Reading and writing single fields ---------------------------------------------

// The length byte of a short string, or -1 when it claims more than the field holds.
int setupKurzLaenge(const unsigned char* p, int cap) { return p[0] <= cap ? int(p[0]) : -1; }

// Writes a short string: length and characters; the bytes after the text
// are left as they were read.
void setupSchreibKurz(unsigned char* p, int cap, const QByteArray& b)
{
    // Too long a text is cut to the field. With cap 3 and the text AB, byte 0 becomes 2, bytes 1
    // and 2 take the letters and byte 3 keeps its old content. Only the length byte tells readers
    // where the text ends.
    const int n = int(qMin<qsizetype>(b.size(), cap));
    p[0] = std::uint8_t(n);
    if (n > 0)
        std::memcpy(p + 1, b.constData(), size_t(n));
}

void setupSchreibHp(unsigned char* hp, int cap, const char* bytes, int n)
{
    // The copy in memory is cleared behind the text, unlike the record in setupSchreibKurz, so
    // nothing of a longer earlier value is left in it. The bounds also catch a record width larger
    // than the capacity in memory.
    n = qBound(0, n, cap);
    hp[0] = std::uint8_t(n);
    if (n > 0)
        std::memmove(hp + 1, bytes, size_t(n));
    if (n < cap)
        std::memset(hp + 1 + n, 0, size_t(cap - n));
}

std::uint8_t setupFlagByte(bool b) { return b ? 0xFF : 0; }

void ladeSetupFeld(const SetupFeld& f, const unsigned char* p, QStringList& beschaedigt)
{
    // p already points at the field inside the record. For a damaged string the name is noted and
    // the target stays as it was; the other kinds accept any byte pattern.
    switch (f.art) {
    case SetupArt::Flag: *std::get<bool*>(f.ziel) = p[0] != 0; break;
    case SetupArt::NegFlag: *std::get<bool*>(f.ziel) = p[0] == 0; break;
    case SetupArt::I32: *std::get<std::int32_t*>(f.ziel) = std::int32_t(setupLiesU32(p)); break;
    // The step through int16 brings back the sign: stored 0xFFF6 becomes -10 here, while the
    // unsigned kind reads it as 65526. Window positions use the signed kind because they can lie
    // left of or above the screen's origin.
    case SetupArt::I16: *std::get<std::int32_t*>(f.ziel) = std::int16_t(setupLiesU16(p)); break;
    case SetupArt::U16: *std::get<std::int32_t*>(f.ziel) = setupLiesU16(p); break;
    case SetupArt::W16: *std::get<std::uint16_t*>(f.ziel) = setupLiesU16(p); break;
    case SetupArt::U8: *std::get<std::uint8_t*>(f.ziel) = p[0]; break;
    case SetupArt::U8I:
        if (!f.ladeNurWennGesetzt || p[0] != 0)
            *std::get<std::int32_t*>(f.ziel) = p[0];
        break;
    case SetupArt::I8: *std::get<std::int8_t*>(f.ziel) = std::int8_t(p[0]); break;
    // The byte is taken as the character code without a code page. A zero byte becomes a null
    // QChar, which RecordsZuSetups later replaces by a default for three of the QSL marks.
    case SetupArt::Char8: *std::get<QChar*>(f.ziel) = QChar(char16_t(p[0])); break;
    case SetupArt::StrQ:
    case SetupArt::StrHp: {
        // The length is checked before any character is copied, because it comes from the database
        // and a larger value would read beyond the field.
        const int n = setupKurzLaenge(p, f.breite);
        if (n < 0) {
            beschaedigt << f.name;
            break;
        }
        if (f.ladeNurWennGesetzt && n == 0)
            break;
        // Text for a QString is converted from code page 1252. A short string in memory keeps the
        // stored bytes, so those are copied unchanged.
        if (f.art == SetupArt::StrQ) {
            *std::get<QString*>(f.ziel) = fromCp1252(reinterpret_cast<const char*>(p + 1), n);
        } else {
            const SetupHpZiel hp = std::get<SetupHpZiel>(f.ziel);
            setupSchreibHp(hp.p, hp.cap, reinterpret_cast<const char*>(p + 1), n);
        }
        break;
    }
    case SetupArt::Bytes: std::memcpy(std::get<SetupBlockZiel>(f.ziel).p, p, size_t(f.breite)); break;
    case SetupArt::BytesQ:
        *std::get<QByteArray*>(f.ziel) = QByteArray(reinterpret_cast<const char*>(p), f.breite);
        break;
    }
}

void speichereSetupFeld(const SetupFeld& f, unsigned char* p)
{
    // The mirror of ladeSetupFeld: a kind changed in one of the two must be changed in the other,
    // or a value would alter with each load and save.
    switch (f.art) {
    case SetupArt::Flag: p[0] = setupFlagByte(*std::get<bool*>(f.ziel)); break;
    case SetupArt::NegFlag: p[0] = setupFlagByte(!*std::get<bool*>(f.ziel)); break;
    case SetupArt::I32: setupSchreibU32(p, std::uint32_t(*std::get<std::int32_t*>(f.ziel))); break;
    // One case serves both kinds, since signed and unsigned numbers share their low 16 bits: -10
    // is written as 0xFFF6 and read back through the sign step as -10.
    case SetupArt::I16:
    case SetupArt::U16: setupSchreibU16(p, std::uint16_t(*std::get<std::int32_t*>(f.ziel))); break;
    case SetupArt::W16: setupSchreibU16(p, *std::get<std::uint16_t*>(f.ziel)); break;
    case SetupArt::U8: p[0] = *std::get<std::uint8_t*>(f.ziel); break;
    case SetupArt::U8I: {
        // The record has one byte for the size, so 300 is stored as 255 and a negative size as 0.
        // With the option set, a size of 0 leaves the stored byte alone.
        const std::int32_t v = *std::get<std::int32_t*>(f.ziel);
        if (!f.speichereNurWennGesetzt || v != 0)
            p[0] = std::uint8_t(qBound(0, v, 255));
        break;
    }
    case SetupArt::I8: p[0] = std::uint8_t(*std::get<std::int8_t*>(f.ziel)); break;
    case SetupArt::Char8: p[0] = std::uint8_t(std::get<QChar*>(f.ziel)->unicode() & 0xFF); break;
    case SetupArt::StrQ: {
        const QString& s = *std::get<QString*>(f.ziel);
        if (f.speichereNurWennGesetzt && s.isEmpty())
            break;
        setupSchreibKurz(p, f.breite, toCp1252(s.left(f.breite)));
        break;
    }
    case SetupArt::StrHp: {
        const SetupHpZiel z = std::get<SetupHpZiel>(f.ziel);
        const unsigned char* hp = z.p;
        // The length byte in memory is held to the capacity before it is used as a count, so no
        // byte behind the string object is read.
        const int n = qMin(int(hp[0]), z.cap);
        setupSchreibKurz(p, f.breite, QByteArray(reinterpret_cast<const char*>(hp + 1), n));
        break;
    }
    case SetupArt::Bytes: std::memcpy(p, std::get<SetupBlockZiel>(f.ziel).p, size_t(f.breite)); break;
    case SetupArt::BytesQ: {
        const QByteArray& b = *std::get<QByteArray*>(f.ziel);
        // A block of the wrong size (never made here) leaves the stored bytes alone.
        if (b.size() == f.breite)
            std::memcpy(p, b.constData(), size_t(f.breite));
        break;
    }
    }
}

// A short string of the hand-written part; false when its length is damaged.
bool liesSetupKurz(const unsigned char* p, int cap, const QString& name, QStringList& beschaedigt, QString& out)
{
    // On damage out stays untouched, so callers start with an empty string or check the result
    // before using it.
    const int n = setupKurzLaenge(p, cap);
    if (n < 0) {
        beschaedigt << name;
        return false;
    }
    out = fromCp1252(reinterpret_cast<const char*>(p + 1), n);
    return true;
}

// Offsets of the fields handled outside the table, worked out while compiling. A misspelled name
// does not build, and a field that moves within its record takes its constant along.
constexpr int kSetupXvCallSuffixe = recFeld(kSetupXvFelder, "CallSuffixe").off;
constexpr int kSetupZusCallSuffixe2 = recFeld(kSetupXvZusFelder, "CallSuffixe2").off;
constexpr int kSetupZusModiZus = recFeld(kSetupXvZusFelder, "ModiZus").off;
constexpr int kSetupZusEinzelModi = recFeld(kSetupXvZusFelder, "EinzelModi").off;
constexpr int kSetupZusQSLart = recFeld(kSetupXvZusFelder, "QSLart").off;
constexpr int kSetupXvUTCDiff = recFeld(kSetupXvFelder, "UTCDiff").off;
constexpr int kSetupXvUtcauto = recFeld(kSetupXvFelder, "utcauto").off;
constexpr int kSetupXvLocalDiff = recFeld(kSetupXvFelder, "LocalDiff").off;
constexpr int kSetupXvHGColor = recFeld(kSetupXvFelder, "HGColor").off;
constexpr int kSetupXvSchriftColor = recFeld(kSetupXvFelder, "SchriftColor").off;
constexpr int kSetupXvUeberschriftColor = recFeld(kSetupXvFelder, "UeberschriftColor").off;
constexpr int kSetupXvListenColor2 = recFeld(kSetupXvFelder, "ListenColor2").off;
constexpr int kSetupXvListenSchriftColor = recFeld(kSetupXvFelder, "ListenSchriftColor").off;
constexpr int kSetupXvListencolor1 = recFeld(kSetupXvFelder, "Listencolor1").off;
constexpr int kSetupXvDesktopColor = recFeld(kSetupXvFelder, "DesktopColor_").off;
constexpr int kSetupXvMenueColor = recFeld(kSetupXvFelder, "MenueColor").off;
constexpr int kSetupXvFStatBestaetigt = recFeld(kSetupXvFelder, "FStatBestaetigt").off;
constexpr int kSetupXvFStatgearbeitet = recFeld(kSetupXvFelder, "FStatgearbeitet").off;
constexpr int kSetupXvNflaggenindxccliste = recFeld(kSetupXvFelder, "nflaggenindxccliste").off;
constexpr int kSetupZusAllFontSize = recFeld(kSetupXvZusFelder, "AllFontSize").off;
constexpr int kSetupZusEingCaptionPanelColor = recFeld(kSetupXvZusFelder, "EingCaptionPanelColor").off;
constexpr int kSetupZusEingPanelColor = recFeld(kSetupXvZusFelder, "EingPanelColor").off;
constexpr int kSetupZusEingSchriftColor = recFeld(kSetupXvZusFelder, "EingSchriftColor").off;
constexpr int kSetupZusQSLb = recFeld(kSetupXvZusFelder, "QSLb").off;
constexpr int kSetupZusQSLv = recFeld(kSetupXvZusFelder, "QSLv").off;
constexpr int kSetupZusQSLs = recFeld(kSetupXvZusFelder, "QSLs").off;
constexpr int kSetupZusQSLfarbe = recFeld(kSetupXvZusFelder, "QSLfarbe").off;
constexpr int kSetupZusDiagrammColors = recFeld(kSetupXvZusFelder, "DiagrammColors").off;

// The hand-written part reads and writes these fields with fixed widths
// and element counts: a table that changed one would otherwise be written
// past silently.
constexpr bool setupReihe(const RecFeld& f, int anzahl, int elementBytes)
{
    // Checks count and total size together. ModiZus passes with 13 elements of 101 bytes, which is
    // a length byte and 100 characters each; 12 or 14 elements would stop the build instead of
    // shifting what follows.
    return f.anzahl == anzahl && f.bytes == anzahl * elementBytes;
}
// One suffix takes 7 bytes: the length, three characters, a number in byte 4 and two spare bytes.
// The loops for the suffixes step by this size.
static_assert(setupReihe(recFeld(kSetupXvFelder, "CallSuffixe"), 9, 7));
static_assert(setupReihe(recFeld(kSetupXvZusFelder, "CallSuffixe2"), 9, 7));
static_assert(setupReihe(recFeld(kSetupXvZusFelder, "ModiZus"), 13, 101));
static_assert(setupReihe(recFeld(kSetupXvZusFelder, "EinzelModi"), 30, 13));
static_assert(setupReihe(recFeld(kSetupXvZusFelder, "QSLart"), 5, 21));
static_assert(setupReihe(recFeld(kSetupXvZusFelder, "QSLb"), 5, 1));
static_assert(setupReihe(recFeld(kSetupXvZusFelder, "QSLv"), 5, 1));
static_assert(setupReihe(recFeld(kSetupXvZusFelder, "QSLs"), 5, 1));
static_assert(setupReihe(recFeld(kSetupXvZusFelder, "QSLfarbe"), 5, 4));
static_assert(recFeld(kSetupXvFelder, "UTCDiff").bytes == 4 && recFeld(kSetupXvFelder, "LocalDiff").bytes == 4);
static_assert(recFeld(kSetupXvFelder, "utcauto").bytes == 1 && recFeld(kSetupXvFelder, "nflaggenindxccliste").bytes == 1);
static_assert(recFeld(kSetupXvZusFelder, "DiagrammColors").bytes == 1);
// The mode names are read and written with a width of 10, which together with the length byte
// makes 11.
static_assert([] {
    for (const char* n : {"Modertty", "ModeAmtor", "ModePactor", "Modefax", "Modesstv", "Modeatv"})
        if (recFeldFinde(kSetupXvZusFelder, n)->bytes != 11)
            return false;
    return true;
}());
static_assert([] {
    for (const char* n : {"HGColor", "SchriftColor", "UeberschriftColor", "ListenColor2", "ListenSchriftColor", "Listencolor1",
                          "MenueColor", "FStatBestaetigt", "FStatgearbeitet"})
        if (recFeldFinde(kSetupXvFelder, n)->bytes != 4)
            return false;
    for (const char* n : {"EingCaptionPanelColor", "EingPanelColor", "EingSchriftColor"})
        if (recFeldFinde(kSetupXvZusFelder, n)->bytes != 4)
            return false;
    return true;
}());

// Ties a mode to its record field. Loading and saving walk the same list, so the two cannot
// disagree, and the name also appears in the damage report.
struct SetupModeFeld {
    enumSetupModeName e;
    const char* name;
    int off;
};
#define MELVOK_SETUP_MODE(e, n) SetupModeFeld{e, n, recFeld(kSetupXvZusFelder, n).off}
constexpr SetupModeFeld kSetupModeFelder[6] = {
    MELVOK_SETUP_MODE(eSetupModeRTTY, "Modertty"), MELVOK_SETUP_MODE(eSetupModeAMTOR, "ModeAmtor"),
    MELVOK_SETUP_MODE(eSetupModePactor, "ModePactor"), MELVOK_SETUP_MODE(eSetupModeFAX, "Modefax"),
    MELVOK_SETUP_MODE(eSetupModeSSTV, "Modesstv"), MELVOK_SETUP_MODE(eSetupModeATV, "Modeatv"),
};
#undef MELVOK_SETUP_MODE

void ladeSetupCallSuffixe(const unsigned char* basis, int erste, QStringList& beschaedigt)
{
    for (int i = 0; i < 9; ++i) {
        // With erste = 10, the step i = 2 reads the element 14 bytes in and files it as suffix 12.
        // If its length is damaged, the number in byte 4 is not taken either, and the exchange
        // keeps the whole suffix it had.
        const unsigned char* p = basis + i * 7;
        QString c;
        if (liesSetupKurz(p, 3, QStringLiteral("CallSuffix%1").arg(erste + i), beschaedigt, c))
            setupsAustausch().setCallSuffix(erste + i, c, p[4]);
    }
}

void speichereSetupCallSuffixe(unsigned char* basis, int erste)
{
    for (int i = 0; i < 9; ++i) {
        unsigned char* p = basis + i * 7;
        // Both values are prepared as empty, and getCallSuffix fills them. An unset suffix is
        // therefore stored with length 0 and number 0.
        QString c;
        std::uint8_t d = 0;
        setupsAustausch().getCallSuffix(erste + i, c, d);
        setupSchreibKurz(p, 3, toCp1252(c.left(3)));
        p[4] = d; // the two spare bytes stay as they were
    }
}

void meldeSetupsBeschaedigt(const QString& text)
{
    // The monitor entry needs oProgrammFkt, but the message to the user appears with or without
    // it.
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(text, 0);
    userDialogs().showMessage(text);
}

} // namespace

// --- The mapping ------------------------------------------------------------------

QStringList RecordsZuSetups(const TSetupXv& xv, const TSetupXvZus& zus)
{
    // Needs an existing settings object; LadeSetupsAusDB checks that beforehand. The step numbers
    // below have gaps, but the order counts: later steps correct what the table pass has loaded.
    ToSetups& s = *oSetups;
    const unsigned char* r[2] = {reinterpret_cast<const unsigned char*>(&xv), reinterpret_cast<const unsigned char*>(&zus)};
    const unsigned char* X = r[0];
    const unsigned char* Z = r[1];
    QStringList beschaedigt;

    auto z = std::make_unique<SetupZiele>();
    z->Layout = s.Layout;
    z->EigDaten = s.EigDaten;
    z->Animation = s.Animation;
    z->QSL = s.QSL;
    z->Zusatzfelder = s.Zusatzfelder;
    z->Weitere = s.Weitere;
    z->Contest = s.Contest;
    z->GlobCall = s.GlobCall_;
    ToSetupLayout& lay = z->Layout;

    // 1. Call suffixes 1 to 9, when the first one is set.
    if (X[kSetupXvCallSuffixe] != 0)
        ladeSetupCallSuffixe(X + kSetupXvCallSuffixe, 1, beschaedigt);

    // 2. UTC: the stored hours, or with the automatic switch the zone's now.
    UTCVersatzStunden = std::int32_t(setupLiesU32(X + kSetupXvUTCDiff));
    // The switch has to be set before the next call, because UTCVersatzStundenJetzt looks at it.
    // Should the zone not be available, that call returns the hours read from the record just
    // above, so they have to be in place as well.
    UTCAutomatisch = X[kSetupXvUtcauto] != 0;
    if (UTCAutomatisch)
        UTCVersatzStunden = UTCVersatzStundenJetzt();
    LokalVersatzStunden = std::int32_t(setupLiesU32(X + kSetupXvLocalDiff));

    // The fields that move the same way in both directions.
    SetupFeldTabelle t;
    // The whole table is loaded before the steps that fill in defaults. Font scaling, contest
    // scale, decimals, QSL marks and the screen-reader switch all test values that come from these
    // rows.
    baueSetupFeldTabelle(t, *z);
    for (const SetupFeld& f : t.felder)
        ladeSetupFeld(f, r[f.satz] + f.off, beschaedigt);

    // 3. Font scaling.
    if (GlobFontScaleVonWindows == 0 && Z[kSetupZusAllFontSize] == 0)
        GlobFontScaleVonWindows = 1;

    // 5. Colours.
    lay.Hintergrund_gc = 0x02CF9F7F;
    const auto farbe = [X](int off) { return TColor(setupLiesU32(X + off)); };
    // Five zeros mean that no colours were ever stored, and the present ones stay. A single
    // non-zero colour is enough to take over the group, so a zero next to it counts as real black.
    if (farbe(kSetupXvHGColor) || farbe(kSetupXvSchriftColor) || farbe(kSetupXvUeberschriftColor)
        || farbe(kSetupXvListenColor2) || farbe(kSetupXvListenSchriftColor)) {
        lay.HGColorEingFenster_gc = farbe(kSetupXvHGColor);
        lay.SchriftColor = farbe(kSetupXvSchriftColor);
        lay.UeberschriftColorKlassisch_gc = farbe(kSetupXvUeberschriftColor);
        GlobListColor2 = farbe(kSetupXvListenColor2);
        // The first list colour came without a stored value in this case, so it follows the second
        // one and the list gets a single background.
        GlobListColor1 = farbe(kSetupXvListencolor1) ? farbe(kSetupXvListencolor1) : GlobListColor2;
        GlobListSchriftColor = farbe(kSetupXvListenSchriftColor);
        // The menu colour tested here is the one in force before this load, as the table has no
        // row for it. If it is 0, background and menu colour are not taken from the record and the
        // fixed background set above remains.
        if (lay.MenueColor_gc != 0) {
            const TColor desktop = farbe(kSetupXvDesktopColor);
            // Two stored values stand for the default background: 0 and 0x02CD9E87. Both are
            // replaced by 0x02CF9F7F; other values are used as they are.
            lay.Hintergrund_gc = (desktop == 0x02CD9E87 || desktop == 0) ? 0x02CF9F7F : desktop;
            lay.MenueColor_gc = farbe(kSetupXvMenueColor);
        }
    }
    // Computed after the block above and outside it, so the lighter shade matches the background
    // whether that was loaded or kept.
    GlobEingFensterHell = SetupFarbeProzent(lay.HGColorEingFenster_gc, 30);

    // 7. Statistics colours.
    if (farbe(kSetupXvFStatBestaetigt) > 0)
        s.FarbeStatBestaetigt_gc = farbe(kSetupXvFStatBestaetigt);
    // The statistics colours belong to no group and go straight into the settings object. A stored
    // 0 keeps the present colour.
    if (farbe(kSetupXvFStatgearbeitet) > 0)
        s.FarbeStatEmpfang_gc = farbe(kSetupXvFStatgearbeitet);

    // 8. Entry colours, when any is set.
    const auto zfarbe = [Z](int off) { return TColor(setupLiesU32(Z + off)); };
    // The three colours are taken together: if only the panel colour is set, caption and text
    // colour become 0, which is black. Three zeros leave the present ones alone.
    if (zfarbe(kSetupZusEingCaptionPanelColor) || zfarbe(kSetupZusEingPanelColor)
        || zfarbe(kSetupZusEingSchriftColor)) {
        lay.EingCaptionPanelColor_gc = zfarbe(kSetupZusEingCaptionPanelColor);
        lay.EingPanelColor_gc = zfarbe(kSetupZusEingPanelColor);
        lay.EingSchriftColor_gc = zfarbe(kSetupZusEingSchriftColor);
    }

    // 9. Contest scale.
    if (lay.ContScalei == 0)
        lay.ContScalei = 100;

    // 12. A layout for screen readers has no flag list.
    if (lay.Blinde)
        z->Animation.Flaggenlist = false;
    else
        z->Animation.Flaggenlist = X[kSetupXvNflaggenindxccliste] == 0;

    // 14. QSL marks and kinds.
    ToSetupQSL& q = z->QSL;
    // A null character comes from a zero byte in the record, as in a freshly added one. The
    // defaults keep the exports and prints from running without a mark.
    if (q.LastQSLsentExport.isNull())
        q.LastQSLsentExport = QLatin1Char('S');
    if (q.QSLsentAutoQSL.isNull())
        q.QSLsentAutoQSL = QLatin1Char('A');
    if (q.LastQSLsentDruck.isNull())
        q.LastQSLsentDruck = QLatin1Char('S');
    QString ersteArt;
    // The first name decides for all five kinds. If it is empty or damaged, names, marks and
    // colours stay as they are in the working copy.
    if (liesSetupKurz(Z + kSetupZusQSLart, 20, QStringLiteral("QSLart1"), beschaedigt, ersteArt) && !ersteArt.isEmpty()) {
        for (int i = 0; i < 5; ++i) {
            QString name;
            // The first name is already read, so the test for i == 0 avoids reading and reporting
            // it twice. A damaged later name keeps the previous name, but the marks of that kind
            // are still taken from the record.
            if (i == 0 || liesSetupKurz(Z + kSetupZusQSLart + i * 21, 20, QStringLiteral("QSLart%1").arg(i + 1), beschaedigt, name))
                q.QSLart[size_t(i)] = i == 0 ? ersteArt : name;
            q.QSLbestaetigt[size_t(i)] = QChar(char16_t(Z[kSetupZusQSLb + i]));
            q.QSLversenden[size_t(i)] = QChar(char16_t(Z[kSetupZusQSLv + i]));
            q.QSLgesendet[size_t(i)] = QChar(char16_t(Z[kSetupZusQSLs + i]));
            if (const TColor c = zfarbe(kSetupZusQSLfarbe + i * 4))
                q.QSLfarbe_gc[size_t(i)] = c;
        }
        // The list starts afresh on each load and would otherwise grow. A stored mark J adds
        // nothing because it is already there, while X is appended once even if two kinds use it.
        q.BestaetigtZeichen = QStringLiteral("JjYyV");
        for (const QChar c : q.QSLbestaetigt)
            if (!c.isNull() && !q.BestaetigtZeichen.contains(c))
                q.BestaetigtZeichen += c;
    }

    // 16. Decimals of frequencies.
    if (z->Weitere.AnzNachkomma == 0)
        z->Weitere.AnzNachkomma = 4;

    // 18. Modes.
    SetupsAustausch& a = setupsAustausch();
    // The exchange is emptied first because it outlives a single load; entries from an earlier
    // load would otherwise remain or appear twice.
    a.ClearModiZus();
    for (int i = 0; i < 13; ++i) {
        QString m;
        liesSetupKurz(Z + kSetupZusModiZus + i * 101, 100, QStringLiteral("ModiZus%1").arg(i + 1), beschaedigt, m);
        a.AddModiZus(m, i);
    }
    a.ClearEinzelModiAlt();
    // Empty places are skipped, so the list closes up: if only places 1 and 3 are filled, they
    // become entries 0 and 1 and are written to places 1 and 2 at the next save.
    for (int i = 0; i < 30; ++i) {
        QString m;
        if (liesSetupKurz(Z + kSetupZusEinzelModi + i * 13, 12, QStringLiteral("EinzelModi%1").arg(i + 1), beschaedigt, m)
            && !m.isEmpty())
            a.AddEinzelModiAlt(m);
    }
    for (const SetupModeFeld& mf : kSetupModeFelder) {
        QString m;
        // An empty name in the record keeps the name already in the exchange.
        if (liesSetupKurz(Z + mf.off, 10, QLatin1String(mf.name), beschaedigt, m) && !m.isEmpty())
            a.setModeName(mf.e, m);
    }

    // 19. Call suffixes 10 to 18.
    ladeSetupCallSuffixe(Z + kSetupZusCallSuffixe2, 10, beschaedigt);

    // 20. Language.
    if (GlobSprache >= 2)
        GlobSprache = 1;

    // 21, 22. Country of the own call and the area-field captions.
    s.GlobCall_ = z->GlobCall;
    QString dxcc;
    // The call has to be in the settings object before this line, since GetGlobCall reads it from
    // there. If no country is found, the previous one also decides the captions.
    if (a.FindeDXCC(s.GetGlobCall(false, false), dxcc))
        s._GlobDOKDXCC = dxcc;
    // The captions are not stored. They are derived from the country on each load, so a changed
    // call brings the right ones with it.
    const SetupGebietCaptions cap = GebietCaptions(s._GlobDOKDXCC);
    z->Weitere.DOK = cap.DOK;
    z->Weitere.DOKLang = cap.DOKLang;
    z->Weitere.LDK = cap.LDK;
    z->Weitere.LDKLang = cap.LDKLang;

    // 23. Into the groups; the Contest group takes only its one switch.
    ToSetupContest c = s.Contest;
    c.MeldungenUnterdruecken = z->Contest.MeldungenUnterdruecken;
    // The copies go over only now, after the defaults are filled in. The statistics colours, the
    // call and the country are already in the settings object by this point, and the globals are
    // set too.
    s.setWeitere(z->Weitere);
    s.setLayout(z->Layout);
    s.setEigDaten(z->EigDaten);
    s.setAnimation(z->Animation);
    s.setQSL(z->QSL);
    s.setZusatzfelder(z->Zusatzfelder);
    s.setContest(c);
    return beschaedigt;
}

// The records must already hold the stored values, or zeros for a new one. Bytes outside the known
// fields, text behind a shorter string and values skipped by their condition stay as they are, so
// passing uninitialised records would store garbage.
void SetupsZuRecords(TSetupXv& xv, TSetupXvZus& zus, std::uint8_t unbenutzt)
{
    (void)unbenutzt;
    ToSetups& s = *oSetups;
    unsigned char* r[2] = {reinterpret_cast<unsigned char*>(&xv), reinterpret_cast<unsigned char*>(&zus)};
    unsigned char* X = r[0];
    unsigned char* Z = r[1];

    auto z = std::make_unique<SetupZiele>();
    z->Layout = s.Layout;
    z->EigDaten = s.EigDaten;
    z->Animation = s.Animation;
    z->QSL = s.QSL;
    z->Zusatzfelder = s.Zusatzfelder;
    z->Weitere = s.Weitere;
    z->Contest = s.Contest;
    z->GlobCall = s.GlobCall_;
    const ToSetupLayout& lay = z->Layout;

    SetupFeldTabelle t;
    // The table needs pointers that can be written through, which is why saving works on copies as
    // well. The groups themselves are not changed here.
    baueSetupFeldTabelle(t, *z);
    for (const SetupFeld& f : t.felder)
        speichereSetupFeld(f, r[f.satz] + f.off);

    // UTC: the offset in force now, the switch and the local offset.
    setupSchreibU32(X + kSetupXvUTCDiff, std::uint32_t(UTCVersatzStundenJetzt()));
    X[kSetupXvUtcauto] = setupFlagByte(UTCAutomatisch);
    setupSchreibU32(X + kSetupXvLocalDiff, std::uint32_t(LokalVersatzStunden));

    // Statistics and layout colours, always.
    setupSchreibU32(X + kSetupXvFStatgearbeitet, std::uint32_t(s.FarbeStatEmpfang_gc));
    setupSchreibU32(X + kSetupXvFStatBestaetigt, std::uint32_t(s.FarbeStatBestaetigt_gc));
    setupSchreibU32(X + kSetupXvMenueColor, std::uint32_t(lay.MenueColor_gc));
    setupSchreibU32(X + kSetupXvHGColor, std::uint32_t(lay.HGColorEingFenster_gc));
    setupSchreibU32(X + kSetupXvSchriftColor, std::uint32_t(lay.SchriftColor));
    setupSchreibU32(X + kSetupXvUeberschriftColor, std::uint32_t(lay.UeberschriftColorKlassisch_gc));
    setupSchreibU32(X + kSetupXvListencolor1, std::uint32_t(GlobListColor1));
    setupSchreibU32(X + kSetupXvListenColor2, std::uint32_t(GlobListColor2));
    setupSchreibU32(X + kSetupXvListenSchriftColor, std::uint32_t(GlobListSchriftColor));
    setupSchreibU32(Z + kSetupZusEingCaptionPanelColor, std::uint32_t(lay.EingCaptionPanelColor_gc));
    setupSchreibU32(Z + kSetupZusEingPanelColor, std::uint32_t(lay.EingPanelColor_gc));
    setupSchreibU32(Z + kSetupZusEingSchriftColor, std::uint32_t(lay.EingSchriftColor_gc));

    // The flag list is stored only outside the screen-reader layout, which
    // switches it off without the user asking.
    if (!lay.Blinde)
        X[kSetupXvNflaggenindxccliste] = setupFlagByte(!z->Animation.Flaggenlist);

    // QSL kinds, all five.
    const ToSetupQSL& q = z->QSL;
    // Each name takes 21 bytes, its length and 20 characters, and each colour 4. The third kind, i
    // = 2, therefore has its name 42 bytes and its colour 8 bytes into the field. The marks lie in
    // three arrays of one byte per kind.
    for (int i = 0; i < 5; ++i) {
        setupSchreibKurz(Z + kSetupZusQSLart + i * 21, 20, q.QSLart[size_t(i)].bytes());
        Z[kSetupZusQSLb + i] = std::uint8_t(q.QSLbestaetigt[size_t(i)].unicode() & 0xFF);
        Z[kSetupZusQSLv + i] = std::uint8_t(q.QSLversenden[size_t(i)].unicode() & 0xFF);
        Z[kSetupZusQSLs + i] = std::uint8_t(q.QSLgesendet[size_t(i)].unicode() & 0xFF);
        setupSchreibU32(Z + kSetupZusQSLfarbe + i * 4, std::uint32_t(q.QSLfarbe_gc[size_t(i)]));
    }

    // Call suffixes, always.
    speichereSetupCallSuffixe(X + kSetupXvCallSuffixe, 1);
    speichereSetupCallSuffixe(Z + kSetupZusCallSuffixe2, 10);

    // Modes.
    const SetupsAustausch& a = setupsAustausch();
    for (int i = 0; i < 13; ++i)
        setupSchreibKurz(Z + kSetupZusModiZus + i * 101, 100, toCp1252(a.GetModiZus(i).left(100)));
    // The 30 lengths are set to 0 first. If the list has shrunk from five entries to two, places 3
    // to 5 would otherwise come back at the next load.
    for (int i = 0; i < 30; ++i)
        Z[kSetupZusEinzelModi + i * 13] = 0;
    // Entries beyond the thirtieth are dropped, as the record ends there; the text behind it
    // belongs to other fields.
    for (int i = 0; i < qMin(a.AnzEinzelModiAlt(), 30); ++i)
        setupSchreibKurz(Z + kSetupZusEinzelModi + i * 13, 12, toCp1252(a.GetEinzelModiAlt(i).left(12)));
    for (const SetupModeFeld& mf : kSetupModeFelder)
        setupSchreibKurz(Z + mf.off, 10, toCp1252(a.getModeName(mf.e).left(10)));

    // Written as a fixed value at each save; RecordsZuSetups does not read it.
    Z[kSetupZusDiagrammColors] = 0xFF;
}

std::vector<SetupFeldLage> SetupFeldLagen()
{
    // The groups exist here only to give the rows something to point at. Positions are copied out
    // as plain values, so the result stays valid after z is gone. Fields handled outside the table
    // are not in the list.
    auto z = std::make_unique<SetupZiele>();
    SetupFeldTabelle t;
    baueSetupFeldTabelle(t, *z);
    std::vector<SetupFeldLage> r;
    for (const SetupFeld& f : t.felder)
        r.push_back({f.name, f.satz, f.off, setupFeldBytes(f)});
    return r;
}

// --- Load and save ------------------------------------------------------------------

namespace {

// Stands on the table's settings record; an empty table gets an all-zero
// record first. False when there is none and none could be added.
bool positioniereSetupSatz(TdbSetup& t)
{
    if (t.Erste(1, eDBLimit1))
        return true;
    // Clearing first makes sure that the added record holds no values of an earlier one.
    t.Clear();
    return t.Add();
}

// Opens a settings record; an empty table gets an all-zero record first.
std::unique_ptr<TdbSetup> oeffneSetupSatz(enumSetup typ)
{
    auto t = std::make_unique<TdbSetup>(typ, eTreiberSQLite);
    // A record that cannot be added is not there: the load reads all zeros.
    (void)positioniereSetupSatz(*t);
    return t;
}

QString setupSatzMeldung(const QString& tabelle)
{
    return QStringLiteral("Der gespeicherte Einstellungssatz ") + tabelle
           + QStringLiteral(" ist unvollst\u00e4ndig; die fehlenden Werte erhalten ihre Vorgaben.");
}

} // namespace

void LadeSetupsAusDB()
{
    if (!oSetups)
        return;
    oSetups->LadeWebAdressen();
    std::unique_ptr<TdbSetup> xv = oeffneSetupSatz(eSetupXv);
    std::unique_ptr<TdbSetup> zus = oeffneSetupSatz(eSetupXvZus);
    // Messages are gathered and shown together at the end, so several damaged parts lead to one
    // dialog.
    QStringList meldungen;
    if (xv->recordBeschaedigt)
        meldungen << setupSatzMeldung(QStringLiteral("XVSETUP"));
    if (zus->recordBeschaedigt)
        meldungen << setupSatzMeldung(QStringLiteral("XVSETUP2"));
    // The mapping also runs for an incomplete record, since the part that is there is still of
    // use.
    const QStringList felder = RecordsZuSetups(xv->neuRecSetupXv, zus->neuRecSetupXVZus);
    if (!felder.isEmpty())
        meldungen << QStringLiteral("Besch\u00e4digte Einstellungen behalten ihre bisherigen Werte: ") + felder.join(QStringLiteral(", "));
    if (!meldungen.isEmpty())
        meldeSetupsBeschaedigt(meldungen.join(QLatin1Char('\n')));
}

// Returns true only after the commit has succeeded. With no settings object it returns false
// without a message.
bool SpeichereSetupsInDB(std::uint8_t unbenutzt)
{
    (void)unbenutzt;
    if (!oSetups)
        return false;
    // The two records are one save: both are stored, or neither is and the
    // database keeps the settings saved before (both tables lie in one
    // database, so one batch holds them).
    TdbSetup xv(eSetupXv, eTreiberSQLite);
    // Both tables are declared before the collector and the transaction. Locals are destroyed in
    // reverse order, so neither of those two outlives the tables it was given.
    TdbSetup zus(eSetupXvZus, eTreiberSQLite);
    // One failure, one message: this one, with the database's reason.
    const TabellenFehlerSammeln sammeln{&xv, &zus};
    QStringList fehlt;
    TdbTransaktion batch(xv);
    if (batch.gestartet()) {
        // Standing on the records happens inside the transaction, so a zero record added for an
        // empty table disappears again with the rollback if something later fails.
        const bool xvDa = positioniereSetupSatz(xv);
        const bool zusDa = positioniereSetupSatz(zus);
        SetupsZuRecords(xv.neuRecSetupXv, zus.neuRecSetupXVZus, 0);
        // If there was no record to stand on, the change is not attempted. Both tables are tried
        // even when the first fails, so the message names each one that could not be stored.
        if (!xvDa || !xv.Change(eDBChangeStd))
            fehlt << QStringLiteral("XVSETUP");
        if (!zusDa || !zus.Change(eDBChangeStd))
            fehlt << QStringLiteral("XVSETUP2");
        // The commit is reached only when both changes went through. If it fails, both tables are
        // named, because neither has been stored.
        if (fehlt.isEmpty() && !batch.commit())
            fehlt << QStringLiteral("XVSETUP") << QStringLiteral("XVSETUP2");
    } else {
        fehlt << QStringLiteral("XVSETUP") << QStringLiteral("XVSETUP2");
    }
    if (fehlt.isEmpty())
        return true;
    // Reached after any failure above, so a change that did succeed for one table is taken back
    // with the other.
    batch.rollback();
    // Settings the user believes saved and that are not: say so, so the
    // changes can be made again once the database is writable.
    QString text = SprachText(
        QString::fromUtf8("Die Einstellungen konnten nicht gespeichert werden (%1); "
                          "beim nächsten Start gelten die zuletzt gespeicherten.")
            .arg(fehlt.join(QStringLiteral(", "))),
        QStringLiteral("The settings could not be saved (%1); the next start uses the ones saved before.")
            .arg(fehlt.join(QStringLiteral(", "))));
    // The collector held back the tables' own messages; its first error is appended here as the
    // reason, if there is one.
    if (const QString grund = sammeln.ersterFehler(); !grund.isEmpty())
        text += QStringLiteral("\r\n") + grund;
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(text, 0);
    userDialogs().hpFehler(text);
    return false;
}

// --- Colours ---------------------------------------------------------------------

TColor SetupFarbeProzent(TColor farbe, double prozent)
{
    // The percentage becomes a whole step on the scale to 255 and is cut, not rounded: 30 per cent
    // gives 76.5 and so 76. The sign plays no part yet; it only picks the direction below.
    const double k = std::trunc(std::fabs(prozent) / 100.0 * 255.0);
    const auto u = std::uint32_t(farbe);
    std::uint32_t r = 0;
    for (int kanal = 0; kanal < 3; ++kanal) {
        const int c = int((u >> (8 * kanal)) & 0xFF);
        // The step is proportional to the distance left, so a channel cannot pass its end. At -30
        // a channel of 200 loses 200 / 255 * 76, rounded to 60, and becomes 140. At +30 it gains
        // 55 / 255 * 76, rounded to 16, and becomes 216. Black stays black when darkened and white
        // stays white when lightened.
        const double abstand = prozent >= 0 ? 255 - c : c;
        const int schritt = int(std::nearbyint(abstand / 255.0 * k));
        const int neu = qBound(0, prozent >= 0 ? c + schritt : c - schritt, 255);
        r |= std::uint32_t(neu) << (8 * kanal);
    }
    // Only the three colour channels are put together again, so the top byte of the result is 0
    // whatever the input carried there.
    return TColor(r);
}

} // namespace melvok
