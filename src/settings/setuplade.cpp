#include "settings/setuplade.h"

#include "core/hooks.h"
#include "core/services/programmfkt.h"
#include "core/services/statistikentype.h"
#include "core/text/cp1252.h"
#include "settings/setupdefs.h"

#include <cmath>
#include <memory>
#include <vector>

namespace melvok {

TColor GlobListColor1 = 0xFFFFFF;
TColor GlobListColor2 = 0xEFFFFF;
TColor GlobListSchriftColor = 0;
TColor GlobEingFensterHell = 0x800000;
std::uint8_t GlobFontScaleVonWindows = 0;

std::int32_t UTCVersatzStundenJetzt()
{
    if (UTCAutomatisch && oDates)
        return oDates->getZeitZoneVersatz() / 60; // C++ division cuts towards zero
    return UTCVersatzStunden;
}

SetupGebietCaptions GebietCaptions(const QString& dxcc)
{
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
    if (i < 1 || i > 18)
        return;
    m_suffixC[size_t(i - 1)] = c.left(3);
    m_suffixD[size_t(i - 1)] = d;
}

void SetupsAustausch::getCallSuffix(int i, QString& c, std::uint8_t& d) const
{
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
    if (i >= 0 && i < 13)
        m_modiZus[size_t(i)] = s;
}

QString SetupsAustausch::GetModiZus(int i) const { return i >= 0 && i < 13 ? m_modiZus[size_t(i)] : QString(); }

void SetupsAustausch::ClearEinzelModiAlt() { m_einzelModi.clear(); }

void SetupsAustausch::AddEinzelModiAlt(const QString& s) { m_einzelModi << s; }

int SetupsAustausch::AnzEinzelModiAlt() const { return int(m_einzelModi.size()); }

QString SetupsAustausch::GetEinzelModiAlt(int i) const { return m_einzelModi.value(i); }

void SetupsAustausch::setModeName(enumSetupModeName e, const QString& s)
{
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
    return false;
}

namespace {

SetupsAustausch* g_setupsAustausch = nullptr;

} // namespace

SetupsAustausch& setupsAustausch()
{
    static SetupsAustausch standard;
    return g_setupsAustausch ? *g_setupsAustausch : standard;
}

void installSetupsAustausch(SetupsAustausch* a) { g_setupsAustausch = a; }

// --- The field table -------------------------------------------------------------
//
// Every field that moves between a record and the groups in the same way
// in both directions is one row: record, offset, kind, width and target.
// Fields with a condition on one side are written out after the table.

namespace {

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
    StrHp,   // short string of width n <-> short string of capacity zielCap
    Bytes,   // opaque block <-> bytes
    BytesQ,  // opaque block <-> QByteArray of the same size
};

struct SetupFeld {
    QString name;
    int satz = 0; // 0 suite record, 1 additional record
    int off = 0;
    SetupArt art = SetupArt::U8;
    int breite = 0; // capacity of a short string, size of a block
    void* ziel = nullptr;
    int zielCap = 0;
    bool ladeNurWennGesetzt = false;     // load only a non-empty / non-zero stored value
    bool speichereNurWennGesetzt = false; // save only a non-empty / non-zero value
};

// The groups the mapping reads and writes (working copies) and the loose
// fields of the object.
struct SetupZiele {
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

    SetupFeld& add(const QString& name, int satz, int off, SetupArt art, void* ziel, int breite = 0, int zielCap = 0)
    {
        SetupFeld f;
        f.name = name;
        f.satz = satz;
        f.off = off;
        f.art = art;
        f.ziel = ziel;
        f.breite = breite;
        f.zielCap = zielCap;
        felder.push_back(f);
        return felder.back();
    }
    template <int M>
    SetupFeld& hp(const QString& name, int satz, int off, int breite, hpstring<M>& z)
    {
        return add(name, satz, off, SetupArt::StrHp, &z, breite, M);
    }
    SetupFeld& str(const QString& name, int satz, int off, int breite, QString& z)
    {
        return add(name, satz, off, SetupArt::StrQ, &z, breite);
    }
    SetupFeld& flag(const QString& name, int satz, int off, bool& z) { return add(name, satz, off, SetupArt::Flag, &z); }
    SetupFeld& nflag(const QString& name, int satz, int off, bool& z) { return add(name, satz, off, SetupArt::NegFlag, &z); }
    SetupFeld& i32(const QString& name, int satz, int off, std::int32_t& z) { return add(name, satz, off, SetupArt::I32, &z); }
    SetupFeld& u8(const QString& name, int satz, int off, std::uint8_t& z) { return add(name, satz, off, SetupArt::U8, &z); }
    SetupFeld& ch(const QString& name, int satz, int off, QChar& z) { return add(name, satz, off, SetupArt::Char8, &z); }
    template <size_t N>
    void w16(const QString& name, int satz, int off, std::array<std::uint16_t, N>& a)
    {
        for (size_t i = 0; i < N; ++i)
            add(name + QString::number(i + 1), satz, off + int(i) * 2, SetupArt::W16, &a[i]);
    }
    template <size_t N>
    void u8s(const QString& name, int satz, int off, std::array<std::uint8_t, N>& a)
    {
        for (size_t i = 0; i < N; ++i)
            add(name + QString::number(i + 1), satz, off + int(i), SetupArt::U8, &a[i]);
    }
    void importSchalter(const QString& p, int off, ToSetupImportSchalter& s)
    {
        flag(p + QStringLiteral("eqslssetzen"), 1, off, s.eqslssetzen);
        flag(p + QStringLiteral("neqslrsetzen"), 1, off + 1, s.neqslrsetzen);
        flag(p + QStringLiteral("eqslutcsetzen"), 1, off + 2, s.eqslutcsetzen);
        flag(p + QStringLiteral("eqslaendern"), 1, off + 3, s.eqslaendern);
        ch(p + QStringLiteral("eqslsc"), 1, off + 4, s.eqslsc);
        ch(p + QStringLiteral("eqslrc"), 1, off + 5, s.eqslrc);
        flag(p + QStringLiteral("neqslrsttausch"), 1, off + 6, s.neqslrsttausch);
    }
};

QString setupN(const char* a, int i, const char* b = "") { return QLatin1String(a) + QString::number(i) + QLatin1String(b); }

void baueSetupFeldTabelle(SetupFeldTabelle& t, SetupZiele& z)
{
    ToSetupLayout& lay = z.Layout;
    ToSetupEigDaten& eig = z.EigDaten;
    ToSetupAnimation& ani = z.Animation;
    ToSetupWeitere& w = z.Weitere;
    ToSetupQSL& q = z.QSL;
    auto& M = z.Zusatzfelder.M;
    auto& L = z.Zusatzfelder.L;

    // --- TSetupXv --------------------------------------------------------------
    t.str(QStringLiteral("HGName"), 0, 445, 255, lay.Bildname);
    t.i32(QStringLiteral("ProjectNr"), 0, 786, w.ProjectNr);
    t.u8(QStringLiteral("GrossKlein"), 0, 790, w.GrossKlein);
    t.hp(QStringLiteral("eiglocator"), 0, 1776, 6, eig.EigLoc);
    t.nflag(QStringLiteral("nMitSchatten"), 0, 1783, ani.MitSchatten);
    t.hp(QStringLiteral("VRufzeichen"), 0, 2088, 14, eig.VRufzeichen);
    t.str(QStringLiteral("VNName"), 0, 2103, 50, eig.Name_);
    t.hp(QStringLiteral("VStrasse"), 0, 2154, 50, eig.VStrasse);
    t.hp(QStringLiteral("VOrt"), 0, 2205, 50, eig.VOrt);
    t.hp(QStringLiteral("VLand"), 0, 2256, 50, eig.VLand);
    t.hp(QStringLiteral("VDOK"), 0, 2307, 10, eig.VDOK);
    t.hp(QStringLiteral("VWAZ"), 0, 2325, 2, eig.VWAZ);
    t.hp(QStringLiteral("VITU"), 0, 2328, 2, eig.VITU);
    t.hp(QStringLiteral("VEMail"), 0, 2331, 50, eig.VEMail);
    t.hp(QStringLiteral("Vwww"), 0, 2382, 100, eig.Vwww);
    t.hp(QStringLiteral("VQSLManager"), 0, 2483, 14, eig.VQSLManager);
    for (int i = 0; i < 4; ++i)
        t.hp(setupN("VExCall", i + 1), 0, 2498 + i * 15, 14, eig.VExCall[size_t(i)]);
    for (int i = 0; i < 5; ++i)
        t.hp(setupN("VMitglied", i + 1), 0, 2558 + i * 21, 20, eig.VMitglied[size_t(i)]);
    for (int i = 0; i < 3; ++i)
        t.hp(setupN("VStation", i + 1), 0, 2663 + i * 26, 25, eig.VStation[size_t(i)]);
    t.nflag(QStringLiteral("nAnimFlagge"), 0, 2749, ani.AnimFlagge);
    t.nflag(QStringLiteral("nAnimPos"), 0, 2750, ani.AnimPos);
    t.flag(QStringLiteral("cwton"), 0, 2751, ani.CWTon);
    t.u8(QStringLiteral("AnzNachkomma"), 0, 2752, w.AnzNachkomma);
    t.str(QStringLiteral("SWLNr"), 0, 3171, 20, eig.SWLNr);
    t.hp(QStringLiteral("EigCallContestfreeware"), 0, 3400, 14, z.GlobCall);
    t.i32(QStringLiteral("lexleft"), 0, 3451, w.lexLeft);
    t.i32(QStringLiteral("lextop"), 0, 3455, w.lexTop);
    t.i32(QStringLiteral("lexheight"), 0, 3459, w.lexHeight);
    t.i32(QStringLiteral("lexwidth"), 0, 3463, w.lexWidth);
    t.u8(QStringLiteral("lexstate"), 0, 3467, w.lexState);
    t.flag(QStringLiteral("ZeigeLBName"), 0, 3484, lay.ZeigeLBName);
    t.nflag(QStringLiteral("nZeigeDictora"), 0, 3486, lay.ZeigeDictora);
    t.add(QStringLiteral("HauptWinTopNormal"), 0, 3487, SetupArt::I16, &lay.HauptWinTopNormal);
    t.add(QStringLiteral("HauptWinLeftNormal"), 0, 3489, SetupArt::I16, &lay.HauptWinLeftNormal);
    t.add(QStringLiteral("HauptWinState"), 0, 3491, SetupArt::U16, &lay.HauptWinState);
    t.add(QStringLiteral("HauptWinWidth"), 0, 3493, SetupArt::U16, &lay.HauptWinWidth);
    t.add(QStringLiteral("HauptWinHeight"), 0, 3495, SetupArt::U16, &lay.HauptWinHeight);
    t.flag(QStringLiteral("GlobusAnimieren"), 0, 3497, ani.GlobusAnimieren);
    t.ch(QStringLiteral("LastQSLsentExport"), 0, 3498, q.LastQSLsentExport);
    t.flag(QStringLiteral("StartMitEditor"), 0, 3499, ani.StartmitEditor);
    t.ch(QStringLiteral("LastQSLsentDruck"), 0, 3501, q.LastQSLsentDruck);
    t.ch(QStringLiteral("QSLsentAutoQSL"), 0, 3502, q.QSLsentAutoQSL);
    t.flag(QStringLiteral("CallInQSO"), 0, 3503, w.CallInQSO);
    t.hp(QStringLiteral("vldk"), 0, 3515, 3, eig.VLDK);

    // --- TSetupXvZus -------------------------------------------------------------
    ToSetupLayoutSpalten& sp = lay.spalten;
    t.w16(QStringLiteral("ClusterKleinSpalten_"), 1, 8, sp.ClusterKleinSpalten);
    t.w16(QStringLiteral("ClusterGrossSpaltenVollbild"), 1, 208, sp.ClusterGrossSpalten);
    t.w16(QStringLiteral("WAGSpalten_"), 1, 408, sp.WAGSpalten);
    t.w16(QStringLiteral("WAGKorrSpalten_"), 1, 808, sp.WAGKorrSpalten);
    t.w16(QStringLiteral("ClusterWAGSpalten_"), 1, 1068, sp.ClusterWAGSpalten);
    t.w16(QStringLiteral("XMASSpalten_"), 1, 1268, sp.XMASSpalten);
    for (int i = 0; i < 6; ++i)
        t.str(setupN("M", i + 1, "_1"), 1, 1668 + i * 11, 10, M[size_t(i)].Name).ladeNurWennGesetzt = true;
    t.w16(QStringLiteral("LabelLinksSpalten_"), 1, 1734, sp.LabelLinksSpalten);
    t.w16(QStringLiteral("LabelRechtsSpalten_"), 1, 1838, sp.LabelRechtsSpalten);
    t.u8s(QStringLiteral("LabelLinksSpaltenIndexe"), 1, 1942, sp.LabelLinksSpaltenIndexe);
    t.u8s(QStringLiteral("LabelRechtsSpaltenIndexe"), 1, 1994, sp.LabelRechtsSpaltenIndexe);
    for (int i = 0; i < 6; ++i)
        t.nflag(setupN("M", i + 1, "nvis"), 1, 2101 + i, M[size_t(i)].vis);
    t.str(QStringLiteral("L1__1"), 1, 2107, 10, L[0].Name).ladeNurWennGesetzt = true;
    for (int i = 1; i < 6; ++i)
        t.str(setupN("L", i + 1, "_1"), 1, 2118 + (i - 1) * 11, 10, L[size_t(i)].Name).ladeNurWennGesetzt = true;
    for (int i = 0; i < 6; ++i)
        t.nflag(setupN("L", i + 1, "nvis"), 1, 2173 + i, L[size_t(i)].vis);
    t.flag(QStringLiteral("startmusik"), 1, 2660, ani.StartMusik);
    t.flag(QStringLiteral("startcw"), 1, 2661, ani.StartCW);
    t.str(QStringLiteral("ImportPfad"), 1, 2934, 255, w.ImportPfad);
    t.u8(QStringLiteral("ImportArt"), 1, 3190, w.ImportArt);
    t.str(QStringLiteral("ImportDatei"), 1, 3191, 255, w.ImportDatei);
    t.u8(QStringLiteral("lbwahlSortierung"), 1, 3447, w.lbwahlSortierung);
    t.hp(QStringLiteral("hgdatenimportdatei"), 1, 3448, 255, w.hgdatenImportdatei);
    t.u8(QStringLiteral("hgdatenimportart"), 1, 3704, w.hgdatenImportart);
    t.u8(QStringLiteral("hgdatenimportfeld"), 1, 3705, w.hgdatenImportfeld);
    t.str(QStringLiteral("dokimportdatei"), 1, 3706, 255, w.DokImportdatei);
    t.u8(QStringLiteral("dokimportart"), 1, 3962, w.DokImportart);
    t.u8(QStringLiteral("dokimportfeld"), 1, 3963, w.DokImportfeld);
    t.str(QStringLiteral("ldkimportdatei"), 1, 3964, 255, w.LdkImportdatei);
    t.u8(QStringLiteral("ldkimportart"), 1, 4220, w.LdkImportart);
    t.u8(QStringLiteral("ldkimportfeld"), 1, 4221, w.LdkImportfeld);
    t.flag(QStringLiteral("SucheIOTAFuzzy"), 1, 4237, w.SucheIOTAFuzzy);
    t.flag(QStringLiteral("SucheCallEditFuzzy"), 1, 4238, w.SucheCallEditFuzzy);
    t.flag(QStringLiteral("SucheLDKFuzzy"), 1, 4239, w.SucheLDKFuzzy);
    t.flag(QStringLiteral("SuchePrefixFuzzy"), 1, 4240, w.SuchePrefixFuzzy);
    ToSetupWeitereUpd& u = w.Upd;
    t.i32(QStringLiteral("UpdLetztUpd_"), 1, 4246, u.UpdLetztUpd_);
    t.i32(QStringLiteral("UpdLetztCall"), 1, 4250, u.UpdLetztCall);
    t.i32(QStringLiteral("UpdLetztPrefix"), 1, 4254, u.UpdLetztPrefix);
    t.i32(QStringLiteral("UpdLetztIOTA"), 1, 4258, u.UpdLetztIOTA);
    t.i32(QStringLiteral("UpdLetztDOK"), 1, 4262, u.UpdLetztDOK);
    t.i32(QStringLiteral("UpdLetztLDK"), 1, 4266, u.UpdLetztLDK);
    t.i32(QStringLiteral("UpdLetztSAT"), 1, 4270, u.UpdLetztSAT);
    t.i32(QStringLiteral("UpdLetztQSLM"), 1, 4274, u.UpdLetztQSLM);
    t.i32(QStringLiteral("UpdLetztHilfe"), 1, 4278, u.UpdLetztHilfe);
    t.flag(QStringLiteral("autoqslQSOEing"), 1, 4292, q.AutoQSLQSOEing);
    t.flag(QStringLiteral("autoqslImport"), 1, 4293, q.AutoQSLImport);
    t.flag(QStringLiteral("autoqslFrage"), 1, 4294, q.AutoQSLFrage);
    t.flag(QStringLiteral("autoqslNeuCall"), 1, 4295, q.AutoQSL_neues_Call);
    t.flag(QStringLiteral("AutoQSLnichtgearbeitet"), 1, 4296, q.AutoQSL_nicht_gearbeitet);
    t.flag(QStringLiteral("AutoQSLnichtbandg"), 1, 4297, q.AutoQSL_nicht_im_band_gearbeitet);
    t.flag(QStringLiteral("AutoQSLnichtbandb"), 1, 4298, q.AutoQSL_nicht_im_band_bestaetigt);
    t.flag(QStringLiteral("AutoQSLnichtbandmodeg"), 1, 4299, q.AutoQSL_nicht_in_bandmode_gearbeitet);
    t.flag(QStringLiteral("AutoQSLnichtbandmodeb"), 1, 4300, q.AutoQSL_nicht_in_bandmode_bestaetigt);
    for (int i = 0; i < 19; ++i)
        t.flag(setupN("AutoqslFelder", i + 1), 1, 4301 + i, q.AutoQSLFelder[size_t(i)]);
    for (int i = 0; i < 6; ++i)
        t.flag(setupN("AutoqslModi", i + 1), 1, 4320 + i, q.AutoQSLModi[size_t(i)]);
    for (int i = 0; i < 17; ++i)
        t.flag(setupN("AutoqslBaender", i + 1), 1, 4326 + i, q.AutoQSLBaender[size_t(i)]);
    for (int i = 0; i < 4; ++i) {
        t.add(setupN("auswFeldnur", i + 1), 1, 4343 + i, SetupArt::I8, &w.AuswFeldnur[size_t(i)]);
        t.add(setupN("auswOpnur", i + 1), 1, 4347 + i, SetupArt::I8, &w.AuswOpnur[size_t(i)]);
        t.hp(setupN("auswWertnur", i + 1), 1, 4351 + i * 21, 20, w.AuswWertnur[size_t(i)]);
        t.add(setupN("auswFeldnicht", i + 1), 1, 4435 + i, SetupArt::I8, &w.AuswFeldnicht[size_t(i)]);
        t.add(setupN("auswOpnicht", i + 1), 1, 4439 + i, SetupArt::I8, &w.AuswOpnicht[size_t(i)]);
        t.hp(setupN("auswWertnicht", i + 1), 1, 4443 + i * 21, 20, w.AuswWertnicht[size_t(i)]);
    }
    t.nflag(QStringLiteral("nzahlrechts"), 1, 4527, w.ZahlRechts);
    t.nflag(QStringLiteral("nMitNull"), 1, 4529, w.MitNull);
    t.flag(QStringLiteral("NullZeit"), 1, 6032, w.NullZeit);
    t.flag(QStringLiteral("autoqslmodialle"), 1, 6034, q.AutoQSLModi[6]);
    t.add(QStringLiteral("Druckdialogeinstellung"), 1, 7284, SetupArt::BytesQ, &w.DruckdialogEinstellung, 6250);
    t.add(QStringLiteral("HTMLdialogeinstellung"), 1, 13534, SetupArt::BytesQ, &w.HTMLdialogEinstellung, 20400);
    t.add(QStringLiteral("Exportdialogeinstellungcsv"), 1, 33934, SetupArt::Bytes, w.ExportdialogEinstellungcsv.data(), 30);
    t.flag(QStringLiteral("ZeigeKalender"), 1, 34075, w.ZeigeKalender);
    t.nflag(QStringLiteral("nMonthKalender"), 1, 34076, w.MonthKalender);
    {
        SetupFeld& f = t.str(QStringLiteral("AllFontName"), 1, 34081, 100, lay.FontName_);
        f.ladeNurWennGesetzt = f.speichereNurWennGesetzt = true;
        SetupFeld& g = t.add(QStringLiteral("AllFontSize"), 1, 34182, SetupArt::U8I, &lay.FontSize);
        g.ladeNurWennGesetzt = g.speichereNurWennGesetzt = true;
    }
    for (int i = 0; i < 6; ++i) {
        t.flag(setupN("L", i + 1, "doc"), 1, 34323 + i, L[size_t(i)].doc);
        t.flag(setupN("M", i + 1, "doc"), 1, 34329 + i, M[size_t(i)].doc);
        t.flag(setupN("L", i + 1, "link"), 1, 34335 + i, L[size_t(i)].link);
        t.flag(setupN("M", i + 1, "link"), 1, 34341 + i, M[size_t(i)].link);
    }
    t.nflag(QStringLiteral("nfrageende"), 1, 34426, w.FrageEnde);
    t.i32(QStringLiteral("UpdLetztBildertausch"), 1, 34504, u.UpdLetztBildertausch);
    t.flag(QStringLiteral("blinde"), 1, 34510, lay.Blinde);
    t.importSchalter(QStringLiteral("eqslimport"), 34553, w.eqslImport);
    t.u8(QStringLiteral("kalenderseitebeistart"), 1, 34560, w.KalenderSeitebeiStart);
    t.u8(QStringLiteral("clustertabbeistart"), 1, 34561, w.ClustertabbeiStart);
    t.flag(QStringLiteral("AutoQSLNfuerkeine"), 1, 34604, q.AutoQSLNfuerkeine);
    t.flag(QStringLiteral("keineflaggendatenedit"), 1, 34812, ani.keineFlaggenDatenedit);
    t.importSchalter(QStringLiteral("lotwimport"), 35116, w.lotwImport);
    t.nflag(QStringLiteral("nHauptfensterwegbeiLE"), 1, 35165, ani.HauptfensterWegbeiLE);
    t.u8(QStringLiteral("fontscalevonwindows"), 1, 35166, GlobFontScaleVonWindows);
    for (int i = 0; i < 4; ++i) {
        t.str(setupN("L", i + 7, "_1"), 1, 35167 + i * 11, 10, L[size_t(i + 6)].Name).ladeNurWennGesetzt = true;
        t.str(setupN("M", i + 7, "_1"), 1, 35211 + i * 11, 10, M[size_t(i + 6)].Name).ladeNurWennGesetzt = true;
        t.flag(setupN("L", i + 7, "vis"), 1, 35255 + i, L[size_t(i + 6)].vis);
        t.flag(setupN("M", i + 7, "vis"), 1, 35259 + i, M[size_t(i + 6)].vis);
        t.flag(setupN("L", i + 7, "doc"), 1, 35263 + i, L[size_t(i + 6)].doc);
        t.flag(setupN("M", i + 7, "doc"), 1, 35267 + i, M[size_t(i + 6)].doc);
        t.flag(setupN("L", i + 7, "link"), 1, 35271 + i, L[size_t(i + 6)].link);
        t.flag(setupN("M", i + 7, "link"), 1, 35275 + i, M[size_t(i + 6)].link);
    }
    for (int i = 0; i < 10; ++i) {
        t.flag(setupN("L", i + 1, "auto"), 1, 35279 + i, L[size_t(i)].auto_);
        t.u8(setupN("L", i + 1, "schreibw"), 1, 35341 + i, L[size_t(i)].schreibweise);
        t.u8(setupN("M", i + 1, "schreibw"), 1, 35351 + i, M[size_t(i)].schreibweise);
    }
    t.u8(QStringLiteral("schnellstartleiste"), 1, 35289, lay.Schnellstartleiste);
    t.nflag(QStringLiteral("nGlobusZeigen"), 1, 35290, lay.weitere.GlobusZeigen);
    t.flag(QStringLiteral("DatumESC"), 1, 35326, w.DatumESC);
    t.i32(QStringLiteral("clustersplitterKarteStatHochkant"), 1, 35327, lay.weitere.clusterSplitter1);
    t.i32(QStringLiteral("clustersplitterobenuntenHochkant"), 1, 35331, lay.weitere.clusterSplitterobenunten);
    t.nflag(QStringLiteral("nLEListesofortaktualisieren"), 1, 35340, ani.LEListesofortaktualisieren);
    t.nflag(QStringLiteral("nSatGrayline"), 1, 35367, ani.SatGrayline);
    t.importSchalter(QStringLiteral("OnlineLogimport"), 35368, w.OnlineLogImport);
    t.nflag(QStringLiteral("nLEVerzoegerung"), 1, 35376, ani.LEVerzoegerung);
    t.nflag(QStringLiteral("nStartInfo"), 1, 35377, w.StartInfo);
    t.str(QStringLiteral("StartInfoDatum"), 1, 35378, 8, w.StartInfoDatum);
    t.i32(QStringLiteral("UpdLetztDXCCFotos"), 1, 35388, u.UpdLetztDXCCFotos);
    t.str(QStringLiteral("sQSLversendenDruck"), 1, 35399, 20, q.sQSLversendenDruck);
    t.i32(QStringLiteral("UpdLetztUpdBeta"), 1, 35492, u.UpdLetztUpdBeta);
    t.str(QStringLiteral("UpdLetztCallHGAendDatum"), 1, 35714, 19, u.UpdLetztCallHGAendDatum);
    t.nflag(QStringLiteral("nContScaleFelder"), 1, 38645, lay.ContScaleFelder);
    t.nflag(QStringLiteral("nContScaleListe"), 1, 38646, lay.ContScaleListe);
    t.nflag(QStringLiteral("nContScaleAndere"), 1, 38647, lay.ContScaleAndere);
    t.nflag(QStringLiteral("nContScaleSpeichern"), 1, 38648, lay.ContScaleSpeichern);
    t.add(QStringLiteral("ContScaleI"), 1, 38649, SetupArt::I16, &lay.ContScalei);
    t.flag(QStringLiteral("Contest_MeldungenUnterdruecken"), 1, 40404, z.Contest.MeldungenUnterdruecken);
}

// --- Reading and writing single fields ---------------------------------------------

// The length byte of a short string, or -1 when it claims more than the field holds.
int setupKurzLaenge(const unsigned char* p, int cap) { return p[0] <= cap ? int(p[0]) : -1; }

// Writes a short string: length and characters; the bytes after the text
// are left as they were read.
void setupSchreibKurz(unsigned char* p, int cap, const QByteArray& b)
{
    const int n = int(qMin<qsizetype>(b.size(), cap));
    p[0] = std::uint8_t(n);
    if (n > 0)
        std::memcpy(p + 1, b.constData(), size_t(n));
}

void setupSchreibHp(unsigned char* hp, int cap, const char* bytes, int n)
{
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
    switch (f.art) {
    case SetupArt::Flag: *static_cast<bool*>(f.ziel) = p[0] != 0; break;
    case SetupArt::NegFlag: *static_cast<bool*>(f.ziel) = p[0] == 0; break;
    case SetupArt::I32: *static_cast<std::int32_t*>(f.ziel) = std::int32_t(setupLiesU32(p)); break;
    case SetupArt::I16: *static_cast<std::int32_t*>(f.ziel) = std::int16_t(setupLiesU16(p)); break;
    case SetupArt::U16: *static_cast<std::int32_t*>(f.ziel) = setupLiesU16(p); break;
    case SetupArt::W16: *static_cast<std::uint16_t*>(f.ziel) = setupLiesU16(p); break;
    case SetupArt::U8: *static_cast<std::uint8_t*>(f.ziel) = p[0]; break;
    case SetupArt::U8I:
        if (!f.ladeNurWennGesetzt || p[0] != 0)
            *static_cast<std::int32_t*>(f.ziel) = p[0];
        break;
    case SetupArt::I8: *static_cast<std::int8_t*>(f.ziel) = std::int8_t(p[0]); break;
    case SetupArt::Char8: *static_cast<QChar*>(f.ziel) = QChar(char16_t(p[0])); break;
    case SetupArt::StrQ:
    case SetupArt::StrHp: {
        const int n = setupKurzLaenge(p, f.breite);
        if (n < 0) {
            beschaedigt << f.name;
            break;
        }
        if (f.ladeNurWennGesetzt && n == 0)
            break;
        if (f.art == SetupArt::StrQ)
            *static_cast<QString*>(f.ziel) = fromCp1252(reinterpret_cast<const char*>(p + 1), n);
        else
            setupSchreibHp(static_cast<unsigned char*>(f.ziel), f.zielCap, reinterpret_cast<const char*>(p + 1), n);
        break;
    }
    case SetupArt::Bytes: std::memcpy(f.ziel, p, size_t(f.breite)); break;
    case SetupArt::BytesQ:
        *static_cast<QByteArray*>(f.ziel) = QByteArray(reinterpret_cast<const char*>(p), f.breite);
        break;
    }
}

void speichereSetupFeld(const SetupFeld& f, unsigned char* p)
{
    switch (f.art) {
    case SetupArt::Flag: p[0] = setupFlagByte(*static_cast<const bool*>(f.ziel)); break;
    case SetupArt::NegFlag: p[0] = setupFlagByte(!*static_cast<const bool*>(f.ziel)); break;
    case SetupArt::I32: setupSchreibU32(p, std::uint32_t(*static_cast<const std::int32_t*>(f.ziel))); break;
    case SetupArt::I16:
    case SetupArt::U16: setupSchreibU16(p, std::uint16_t(*static_cast<const std::int32_t*>(f.ziel))); break;
    case SetupArt::W16: setupSchreibU16(p, *static_cast<const std::uint16_t*>(f.ziel)); break;
    case SetupArt::U8: p[0] = *static_cast<const std::uint8_t*>(f.ziel); break;
    case SetupArt::U8I: {
        const std::int32_t v = *static_cast<const std::int32_t*>(f.ziel);
        if (!f.speichereNurWennGesetzt || v != 0)
            p[0] = std::uint8_t(qBound(0, v, 255));
        break;
    }
    case SetupArt::I8: p[0] = std::uint8_t(*static_cast<const std::int8_t*>(f.ziel)); break;
    case SetupArt::Char8: p[0] = std::uint8_t(static_cast<const QChar*>(f.ziel)->unicode() & 0xFF); break;
    case SetupArt::StrQ: {
        const QString& s = *static_cast<const QString*>(f.ziel);
        if (f.speichereNurWennGesetzt && s.isEmpty())
            break;
        setupSchreibKurz(p, f.breite, toCp1252(s.left(f.breite)));
        break;
    }
    case SetupArt::StrHp: {
        const auto* hp = static_cast<const unsigned char*>(f.ziel);
        const int n = qMin(int(hp[0]), f.zielCap);
        setupSchreibKurz(p, f.breite, QByteArray(reinterpret_cast<const char*>(hp + 1), n));
        break;
    }
    case SetupArt::Bytes: std::memcpy(p, f.ziel, size_t(f.breite)); break;
    case SetupArt::BytesQ: {
        const QByteArray& b = *static_cast<const QByteArray*>(f.ziel);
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
    const int n = setupKurzLaenge(p, cap);
    if (n < 0) {
        beschaedigt << name;
        return false;
    }
    out = fromCp1252(reinterpret_cast<const char*>(p + 1), n);
    return true;
}

constexpr int kSetupXvCallSuffixe = 723;
constexpr int kSetupZusCallSuffixe2 = 34441;
constexpr int kSetupZusModiZus = 4530;
constexpr int kSetupZusEinzelModi = 6894;
constexpr int kSetupZusQSLart = 34183;

struct SetupModeFeld {
    enumSetupModeName e;
    const char* name;
    int off;
};
constexpr SetupModeFeld kSetupModeFelder[6] = {
    {eSetupModeRTTY, "Modertty", 34429}, {eSetupModeAMTOR, "ModeAmtor", 34020}, {eSetupModePactor, "ModePactor", 34031},
    {eSetupModeFAX, "Modefax", 34042},   {eSetupModeSSTV, "Modesstv", 34053},  {eSetupModeATV, "Modeatv", 34064},
};

void ladeSetupCallSuffixe(const unsigned char* basis, int erste, QStringList& beschaedigt)
{
    for (int i = 0; i < 9; ++i) {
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
        QString c;
        std::uint8_t d = 0;
        setupsAustausch().getCallSuffix(erste + i, c, d);
        setupSchreibKurz(p, 3, toCp1252(c.left(3)));
        p[4] = d; // the two spare bytes stay as they were
    }
}

void meldeSetupsBeschaedigt(const QString& text)
{
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(text, 0);
    userDialogs().showMessage(text);
}

} // namespace

// --- The mapping ------------------------------------------------------------------

QStringList RecordsZuSetups(const TSetupXv& xv, const TSetupXvZus& zus)
{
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
    UTCVersatzStunden = std::int32_t(setupLiesU32(X + 1795));
    UTCAutomatisch = X[3514] != 0;
    if (UTCAutomatisch)
        UTCVersatzStunden = UTCVersatzStundenJetzt();
    LokalVersatzStunden = std::int32_t(setupLiesU32(X + 3192));

    // The fields that move the same way in both directions.
    SetupFeldTabelle t;
    baueSetupFeldTabelle(t, *z);
    for (const SetupFeld& f : t.felder)
        ladeSetupFeld(f, r[f.satz] + f.off, beschaedigt);

    // 3. Font scaling.
    if (GlobFontScaleVonWindows == 0 && Z[34182] == 0)
        GlobFontScaleVonWindows = 1;

    // 5. Colours.
    lay.Hintergrund_gc = 0x02CF9F7F;
    const auto farbe = [X](int off) { return TColor(setupLiesU32(X + off)); };
    if (farbe(703) || farbe(707) || farbe(711) || farbe(715) || farbe(719)) {
        lay.HGColorEingFenster_gc = farbe(703);
        lay.SchriftColor = farbe(707);
        lay.UeberschriftColorKlassisch_gc = farbe(711);
        GlobListColor2 = farbe(715);
        GlobListColor1 = farbe(3505) ? farbe(3505) : GlobListColor2;
        GlobListSchriftColor = farbe(719);
        if (lay.MenueColor_gc != 0) {
            const TColor desktop = farbe(2741);
            lay.Hintergrund_gc = (desktop == 0x02CD9E87 || desktop == 0) ? 0x02CF9F7F : desktop;
            lay.MenueColor_gc = farbe(2745);
        }
    }
    GlobEingFensterHell = SetupFarbeProzent(lay.HGColorEingFenster_gc, 30);

    // 7. Statistics colours.
    if (farbe(3468) > 0)
        s.FarbeStatBestaetigt_gc = farbe(3468);
    if (farbe(3472) > 0)
        s.FarbeStatEmpfang_gc = farbe(3472);

    // 8. Entry colours, when any is set.
    const auto zfarbe = [Z](int off) { return TColor(setupLiesU32(Z + off)); };
    if (zfarbe(2666) || zfarbe(2670) || zfarbe(2674)) {
        lay.EingCaptionPanelColor_gc = zfarbe(2666);
        lay.EingPanelColor_gc = zfarbe(2670);
        lay.EingSchriftColor_gc = zfarbe(2674);
    }

    // 9. Contest scale.
    if (lay.ContScalei == 0)
        lay.ContScalei = 100;

    // 12. A layout for screen readers has no flag list.
    if (lay.Blinde)
        z->Animation.Flaggenlist = false;
    else
        z->Animation.Flaggenlist = X[1775] == 0;

    // 14. QSL marks and kinds.
    ToSetupQSL& q = z->QSL;
    if (q.LastQSLsentExport.isNull())
        q.LastQSLsentExport = QLatin1Char('S');
    if (q.QSLsentAutoQSL.isNull())
        q.QSLsentAutoQSL = QLatin1Char('A');
    if (q.LastQSLsentDruck.isNull())
        q.LastQSLsentDruck = QLatin1Char('S');
    QString ersteArt;
    if (liesSetupKurz(Z + kSetupZusQSLart, 20, QStringLiteral("QSLart1"), beschaedigt, ersteArt) && !ersteArt.isEmpty()) {
        for (int i = 0; i < 5; ++i) {
            QString name;
            if (i == 0 || liesSetupKurz(Z + kSetupZusQSLart + i * 21, 20, QStringLiteral("QSLart%1").arg(i + 1), beschaedigt, name))
                q.QSLart[size_t(i)] = i == 0 ? ersteArt : name;
            q.QSLbestaetigt[size_t(i)] = QChar(char16_t(Z[34288 + i]));
            q.QSLversenden[size_t(i)] = QChar(char16_t(Z[34293 + i]));
            q.QSLgesendet[size_t(i)] = QChar(char16_t(Z[34298 + i]));
            if (const TColor c = zfarbe(34303 + i * 4))
                q.QSLfarbe_gc[size_t(i)] = c;
        }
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
    a.ClearModiZus();
    for (int i = 0; i < 13; ++i) {
        QString m;
        liesSetupKurz(Z + kSetupZusModiZus + i * 101, 100, QStringLiteral("ModiZus%1").arg(i + 1), beschaedigt, m);
        a.AddModiZus(m, i);
    }
    a.ClearEinzelModiAlt();
    for (int i = 0; i < 30; ++i) {
        QString m;
        if (liesSetupKurz(Z + kSetupZusEinzelModi + i * 13, 12, QStringLiteral("EinzelModi%1").arg(i + 1), beschaedigt, m)
            && !m.isEmpty())
            a.AddEinzelModiAlt(m);
    }
    for (const SetupModeFeld& mf : kSetupModeFelder) {
        QString m;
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
    if (a.FindeDXCC(s.GetGlobCall(false, false), dxcc))
        s._GlobDOKDXCC = dxcc;
    const SetupGebietCaptions cap = GebietCaptions(s._GlobDOKDXCC);
    z->Weitere.DOK = cap.DOK;
    z->Weitere.DOKLang = cap.DOKLang;
    z->Weitere.LDK = cap.LDK;
    z->Weitere.LDKLang = cap.LDKLang;

    // 23. Into the groups; the Contest group takes only its one switch.
    ToSetupContest c = s.Contest;
    c.MeldungenUnterdruecken = z->Contest.MeldungenUnterdruecken;
    s.setWeitere(z->Weitere);
    s.setLayout(z->Layout);
    s.setEigDaten(z->EigDaten);
    s.setAnimation(z->Animation);
    s.setQSL(z->QSL);
    s.setZusatzfelder(z->Zusatzfelder);
    s.setContest(c);
    return beschaedigt;
}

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
    baueSetupFeldTabelle(t, *z);
    for (const SetupFeld& f : t.felder)
        speichereSetupFeld(f, r[f.satz] + f.off);

    // UTC: the offset in force now, the switch and the local offset.
    setupSchreibU32(X + 1795, std::uint32_t(UTCVersatzStundenJetzt()));
    X[3514] = setupFlagByte(UTCAutomatisch);
    setupSchreibU32(X + 3192, std::uint32_t(LokalVersatzStunden));

    // Statistics and layout colours, always.
    setupSchreibU32(X + 3472, std::uint32_t(s.FarbeStatEmpfang_gc));
    setupSchreibU32(X + 3468, std::uint32_t(s.FarbeStatBestaetigt_gc));
    setupSchreibU32(X + 2745, std::uint32_t(lay.MenueColor_gc));
    setupSchreibU32(X + 703, std::uint32_t(lay.HGColorEingFenster_gc));
    setupSchreibU32(X + 707, std::uint32_t(lay.SchriftColor));
    setupSchreibU32(X + 711, std::uint32_t(lay.UeberschriftColorKlassisch_gc));
    setupSchreibU32(X + 3505, std::uint32_t(GlobListColor1));
    setupSchreibU32(X + 715, std::uint32_t(GlobListColor2));
    setupSchreibU32(X + 719, std::uint32_t(GlobListSchriftColor));
    setupSchreibU32(Z + 2666, std::uint32_t(lay.EingCaptionPanelColor_gc));
    setupSchreibU32(Z + 2670, std::uint32_t(lay.EingPanelColor_gc));
    setupSchreibU32(Z + 2674, std::uint32_t(lay.EingSchriftColor_gc));

    // The flag list is stored only outside the screen-reader layout, which
    // switches it off without the user asking.
    if (!lay.Blinde)
        X[1775] = setupFlagByte(!z->Animation.Flaggenlist);

    // QSL kinds, all five.
    const ToSetupQSL& q = z->QSL;
    for (int i = 0; i < 5; ++i) {
        setupSchreibKurz(Z + kSetupZusQSLart + i * 21, 20, q.QSLart[size_t(i)].bytes());
        Z[34288 + i] = std::uint8_t(q.QSLbestaetigt[size_t(i)].unicode() & 0xFF);
        Z[34293 + i] = std::uint8_t(q.QSLversenden[size_t(i)].unicode() & 0xFF);
        Z[34298 + i] = std::uint8_t(q.QSLgesendet[size_t(i)].unicode() & 0xFF);
        setupSchreibU32(Z + 34303 + i * 4, std::uint32_t(q.QSLfarbe_gc[size_t(i)]));
    }

    // Call suffixes, always.
    speichereSetupCallSuffixe(X + kSetupXvCallSuffixe, 1);
    speichereSetupCallSuffixe(Z + kSetupZusCallSuffixe2, 10);

    // Modes.
    const SetupsAustausch& a = setupsAustausch();
    for (int i = 0; i < 13; ++i)
        setupSchreibKurz(Z + kSetupZusModiZus + i * 101, 100, toCp1252(a.GetModiZus(i).left(100)));
    for (int i = 0; i < 30; ++i)
        Z[kSetupZusEinzelModi + i * 13] = 0;
    for (int i = 0; i < qMin(a.AnzEinzelModiAlt(), 30); ++i)
        setupSchreibKurz(Z + kSetupZusEinzelModi + i * 13, 12, toCp1252(a.GetEinzelModiAlt(i).left(12)));
    for (const SetupModeFeld& mf : kSetupModeFelder)
        setupSchreibKurz(Z + mf.off, 10, toCp1252(a.getModeName(mf.e).left(10)));

    Z[6151] = 0xFF; // DiagrammColors
}

std::vector<SetupFeldLage> SetupFeldLagen()
{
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

// Opens a settings record; an empty table gets an all-zero record first.
std::unique_ptr<TdbSetup> oeffneSetupSatz(enumSetup typ)
{
    auto t = std::make_unique<TdbSetup>(typ, eTreiberSQLite);
    if (!t->Erste(1, eDBLimit1)) {
        t->Clear();
        // A record that cannot be added is not there to change: the save
        // then fails on it and says so; the load reads all zeros.
        (void)t->Add();
    }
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
    std::unique_ptr<TdbSetup> xv = oeffneSetupSatz(eSetupXv);
    std::unique_ptr<TdbSetup> zus = oeffneSetupSatz(eSetupXvZus);
    QStringList meldungen;
    if (xv->recordBeschaedigt)
        meldungen << setupSatzMeldung(QStringLiteral("XVSETUP"));
    if (zus->recordBeschaedigt)
        meldungen << setupSatzMeldung(QStringLiteral("XVSETUP2"));
    const QStringList felder = RecordsZuSetups(xv->neuRecSetupXv, zus->neuRecSetupXVZus);
    if (!felder.isEmpty())
        meldungen << QStringLiteral("Besch\u00e4digte Einstellungen behalten ihre bisherigen Werte: ") + felder.join(QStringLiteral(", "));
    if (!meldungen.isEmpty())
        meldeSetupsBeschaedigt(meldungen.join(QLatin1Char('\n')));
}

bool SpeichereSetupsInDB(std::uint8_t unbenutzt)
{
    (void)unbenutzt;
    if (!oSetups)
        return false;
    std::unique_ptr<TdbSetup> xv = oeffneSetupSatz(eSetupXv);
    std::unique_ptr<TdbSetup> zus = oeffneSetupSatz(eSetupXvZus);
    SetupsZuRecords(xv->neuRecSetupXv, zus->neuRecSetupXVZus, 0);
    QStringList fehlt;
    if (!xv->Change(eDBChangeStd))
        fehlt << QStringLiteral("XVSETUP");
    if (!zus->Change(eDBChangeStd))
        fehlt << QStringLiteral("XVSETUP2");
    if (fehlt.isEmpty())
        return true;
    // Settings the user believes saved and that are not: say so, so the
    // changes can be made again once the database is writable.
    const QString text = SprachText(
        QString::fromUtf8("Die Einstellungen konnten nicht gespeichert werden (%1); "
                          "beim nächsten Start gelten die zuletzt gespeicherten.")
            .arg(fehlt.join(QStringLiteral(", "))),
        QStringLiteral("The settings could not be saved (%1); the next start uses the ones saved before.")
            .arg(fehlt.join(QStringLiteral(", "))));
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(text, 0);
    userDialogs().hpFehler(text);
    return false;
}

// --- Colours ---------------------------------------------------------------------

TColor SetupFarbeProzent(TColor farbe, double prozent)
{
    const double k = std::trunc(std::fabs(prozent) / 100.0 * 255.0);
    const auto u = std::uint32_t(farbe);
    std::uint32_t r = 0;
    for (int kanal = 0; kanal < 3; ++kanal) {
        const int c = int((u >> (8 * kanal)) & 0xFF);
        const double abstand = prozent >= 0 ? 255 - c : c;
        const int schritt = int(std::nearbyint(abstand / 255.0 * k));
        const int neu = qBound(0, prozent >= 0 ? c + schritt : c - schritt, 255);
        r |= std::uint32_t(neu) << (8 * kanal);
    }
    return TColor(r);
}

} // namespace melvok
