#include "contest/tables/dbcontest.h"

#include "core/dates/hpdates.h"
#include "core/text/hpstrings.h"
#include "refdata/modi.h"

#include <typeinfo>

namespace melvok {

namespace {

bool kclGleichModus(enumDBSearch g) { return g == eDBSearchGleich || g == eDBSearchCheckedGleich; }

// A LIKE pattern that matches exactly the texts beginning with s.
QString kclLikeAnfang(const QString& s)
{
    QString r;
    r.reserve(s.size() + 2);
    for (QChar c : s) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            r += QLatin1Char('\\');
        r += c;
    }
    return r + QLatin1Char('%');
}

// Whether the SQLite driver compares this key part as it stands: it trims
// trailing blanks, splits at "||" and reads " " and "[" as special values.
bool kclSchluesselTreu(const QString& s)
{
    return s.size() <= 255 && !s.endsWith(QLatin1Char(' ')) && !s.endsWith(QLatin1Char('\t'))
           && !s.contains(QLatin1String("||")) && s != QLatin1String("[");
}

TSqlBedingung kclUnd(const TSqlBedingung& a, const TSqlBedingung& b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    TSqlBedingung r = a;
    r.append(QStringLiteral(" AND "));
    r.append(b);
    return r;
}

} // namespace

QStringList TdbContest::dokTeile(const QString& dok) const
{
    // Fixed records keep a DOK in two columns (characters 1-6 and 7-8), the
    // variable record keeps all of it in DOK1 and leaves DOK2 empty.
    if (!(istFix() || ist99()))
        return {dok, QString()};
    return {dok.left(6), dok.mid(6)};
}

TSqlBedingung TdbContest::dokBedingung(const QString& dok) const
{
    const QStringList t = dokTeile(dok);
    return kclUnd(gleichBedingung(QStringLiteral("DOK1"), t[0]), gleichBedingung(QStringLiteral("DOK2"), t[1]));
}

TSqlBedingung TdbContest::gleichBedingung(const QString& spalte, const QString& wert)
{
    return TSqlBedingung(QLatin1Char('(') + spalte + QStringLiteral("=?)"), {wert});
}

TSqlBedingung TdbContest::anfangBedingung(const QString& spalte, const QString& anfang)
{
    // The text columns compare without regard to ASCII case, as LIKE does:
    // an ASCII beginning is the range from itself to itself with its last
    // character raised, and SQLite seeks the key's index to it. (A LIKE on a
    // bound value makes SQLite compile the statement anew for every value,
    // which costs a look-up of a locator more than the look-up itself.) The
    // last character is compared lower-cased, as the column's collation
    // does; a raised "@" would be "A", which the collation reads as "a": "["
    // follows "@" among the characters a folded text can hold there.
    bool ascii = !anfang.isEmpty();
    for (QChar c : anfang)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
        QString bis = anfang.toLower();
        const char16_t letztes = bis.back().unicode();
        bis.back() = letztes == u'@' ? QChar(u'[') : QChar(char16_t(letztes + 1));
        return TSqlBedingung(QStringLiteral("(%1>=? AND %1<?)").arg(spalte), {anfang, bis});
    }
    return TSqlBedingung(QLatin1Char('(') + spalte + QStringLiteral(" like ? ESCAPE '\\')"), {kclLikeAnfang(anfang)});
}

QString TdbContest::teil(const QString& s, int breite) const
{
    // The legacy driver compares keys of fixed width; SQLite the values.
    return TreiberTyp == eTreiberIsam && oStrings ? oStrings->PadCut(s, breite, true) : s;
}

QString TdbContest::nummer(std::int32_t n) const
{
    return oStrings ? oStrings->link2KeyStr(n, TreiberTyp == eTreiberIsam) : QString::number(n);
}

QString TdbContest::band(char bc) const
{
    return bc == 0 ? QString() : QString(cp1252ToChar(static_cast<unsigned char>(bc)));
}

bool TdbContest::sucheMit(const QString& was, int key, enumDBLimitTyp dbLimit, enumDBSearch modus,
                          const TSqlBedingung& zusatz)
{
    m_letzteBedingung = zusatz;
    return Search(was, key, dbLimit, kclGleichModus(modus), zusatz);
}

std::optional<bool> TdbContest::gleichSuche(const QStringList& teile, int key, enumDBLimitTyp dbLimit,
                                            enumDBSearch modus, const TSqlBedingung& exakt)
{
    // An exact look-up compares every key part with "=", so SQLite seeks the
    // key's index to the matching rows. The range of a search ("key >= value")
    // next to an equality on the same column makes SQLite scan the index from
    // the value to the end of the range instead, a cost that grows with the
    // log. Only where the driver would compare a part as written.
    bool treu = TreiberTyp != eTreiberIsam && modus == eDBSearchCheckedGleich && !teile.isEmpty();
    for (const QString& t : teile)
        treu = treu && !t.isEmpty() && kclSchluesselTreu(t);
    if (!treu)
        return std::nullopt;
    m_letzteBedingung = exakt;
    // A search's eDBLimitAll delivers its rows window by window; a find's
    // would load them all.
    const enumDBLimitTyp lim = dbLimit == eDBLimitAll            ? eDBLimitCache
                               : dbLimit == eDBLimitAllErzwingen ? eDBLimitAll
                                                                 : dbLimit;
    return Finde(teile.join(sqlTrenner()), key, true, lim, exakt);
}

// --- Finds ---------------------------------------------------------------------

bool TdbContest::FindeNr(std::int32_t Nr)
{
    m_letzteBedingung = {};
    if (Typ == eContestKopf)
        return Finde(nummer(Nr), 3, true, eDBLimit1);
    if (Typ == eContestKopfZus)
        return Finde(nummer(Nr), 1, true, eDBLimit1);
    return false;
}

bool TdbContest::FindeCall(const QString& Call)
{
    m_letzteBedingung = {};
    return Finde(teil(Call, 14), 6, true, eDBLimit1);
}

bool TdbContest::FindeBCNr(char bc, std::int32_t Nr)
{
    m_letzteBedingung = {};
    return Finde(band(bc) + sqlTrenner() + nummer(Nr), 8, true, eDBLimit1);
}

bool TdbContest::FindeBCCallMode(char bc, const QString& call, const QString& mode)
{
    m_letzteBedingung = {};
    return Finde(band(bc) + sqlTrenner() + teil(call, 14) + sqlTrenner() + teil(mode, 6), 9, true, eDBLimit1);
}

bool TdbContest::FindeDOK(const QString& dok)
{
    m_letzteBedingung = {};
    QString was = teil(dok, 8);
    // Fixed records keep a DOK in two columns (characters 1-6 and 7-8).
    if (TreiberTyp != eTreiberIsam && (istFix() || ist99()) && dok.size() > 6)
        was = dok.left(6) + sqlTrenner() + dok.mid(6);
    return Finde(was, 18, true, eDBLimit1);
}

// --- Searches ------------------------------------------------------------------

bool TdbContest::spaltenSuche(const QString& spalte, const QString& wert, int breite, int key, enumDBLimitTyp dbLimit,
                              enumDBSearch gleich, enumDBSearch teilModus)
{
    const TSqlBedingung z = gleich == eDBSearchCheckedGleich ? gleichBedingung(spalte, wert) : TSqlBedingung();
    if (const auto r = gleichSuche({wert}, key, dbLimit, gleich, z))
        return *r;
    return sucheMit(teil(wert, breite), key, dbLimit, teilModus, z);
}

bool TdbContest::SearchCall(const QString& Call, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    return spaltenSuche(QStringLiteral("Call"), Call, 14, kSchluesselCall, dbLimit, gleich, gleich);
}

bool TdbContest::SearchDXCC(const QString& DXCC, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    return spaltenSuche(QStringLiteral("DXCC"), DXCC, 6, kSchluesselDXCC, dbLimit, gleich, gleich);
}

bool TdbContest::SearchWAZ_USStaat(const QString& WAZ_USStaat, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    return spaltenSuche(QStringLiteral("WAZ_USStaat"), WAZ_USStaat, 2, kSchluesselWAZ_USStaat, dbLimit, gleich, gleich);
}

bool TdbContest::SearchCall2(const QString& Call2, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    const TSqlBedingung z = gleich == eDBSearchCheckedGleich
                                ? gleichBedingung(QStringLiteral("Call2"), Call2)
                                : TSqlBedingung(QStringLiteral("(Call2 <> ?)"), {QStringLiteral("NM")});
    if (const auto r = gleichSuche({Call2}, kSchluesselCall2, dbLimit, gleich, z))
        return *r;
    return sucheMit(teil(Call2, 6), kSchluesselCall2, dbLimit, gleich, z);
}

bool TdbContest::SearchLoc(const QString& Loc, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    const TSqlBedingung z = gleich == eDBSearchCheckedGleich ? anfangBedingung(QStringLiteral("Loc"), Loc) : TSqlBedingung();
    return sucheMit(teil(Loc, 6), kSchluesselLoc, dbLimit, gleich, z);
}

bool TdbContest::SearchPrefix(const QString& Prefix, enumDBLimitTyp dbLimit, enumDBSearch gleich, bool nurDL)
{
    TSqlBedingung z = gleich == eDBSearchCheckedGleich ? gleichBedingung(QStringLiteral("Prefix"), Prefix) : TSqlBedingung();
    if (nurDL)
        z = kclUnd(z, gleichBedingung(QStringLiteral("DXCC"), QStringLiteral("DL")));
    if (const auto r = gleichSuche({Prefix}, kSchluesselPrefix, dbLimit, gleich, z))
        return *r;
    return sucheMit(teil(Prefix, 6), kSchluesselPrefix, dbLimit, gleich, z);
}

bool TdbContest::SearchDOK(const QString& dok, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    TSqlBedingung z;
    if (gleich == eDBSearchCheckedGleich)
        z = dokBedingung(dok);
    // The key compares the columns that hold a part (DOK2 only when set).
    QStringList teile = dokTeile(dok);
    if (teile[1].isEmpty())
        teile.removeLast();
    if (const auto r = gleichSuche(teile, kSchluesselDOK, dbLimit, gleich, z))
        return *r;
    return sucheMit(teil(dok, 8), kSchluesselDOK, dbLimit, eDBSearchCheckedAlle, z);
}

bool TdbContest::SearchDistrikt(const QString& distrikt, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    return spaltenSuche(QStringLiteral("District"), distrikt, 1, kSchluesselDistrikt, dbLimit, gleich,
                        eDBSearchCheckedAlle);
}

bool TdbContest::SearchBCNr(char bc, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    return sucheMit(band(bc), 8, dbLimit, gleich, gleichBedingung(QStringLiteral("Bandcode"), band(bc)));
}

// The descending keys: the first QSO at or below Nr, highest first. The
// legacy key stores 99999999 - Nr; on SQLite the column itself is compared.
bool TdbContest::bandNrAbwaerts(char bc, std::int32_t Nr, int key, const char* nrSpalte, enumDBLimitTyp dbLimit,
                                enumDBSearch gleich)
{
    if (TreiberTyp == eTreiberIsam)
        return sucheMit(band(bc) + nummer(99999999 - Nr), key, dbLimit, gleich, {});
    const TSqlBedingung z = kclUnd(gleichBedingung(QStringLiteral("Bandcode"), band(bc)),
                                   TSqlBedingung(QStringLiteral("(%1<=?)").arg(QLatin1String(nrSpalte)), {Nr}));
    return sucheMit(band(bc), key, dbLimit, gleich, z);
}

bool TdbContest::SearchBCNr_ESC(char bc, std::int32_t Nr, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    return bandNrAbwaerts(bc, Nr, 11, "wagBandNr", dbLimit, gleich);
}

bool TdbContest::SearchBCINr_ESC(char bc, std::int32_t Nr, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    return bandNrAbwaerts(bc, Nr, 12, "wagBandNrIntern", dbLimit, gleich);
}

bool TdbContest::SearchModeNr_ESC(const QString& Mode, std::int32_t Nr, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    if (TreiberTyp == eTreiberIsam) {
        const QString m = oModi ? QString(oModi->GetModeCode(Mode)) : QStringLiteral(" ");
        return sucheMit(m + nummer(99999999 - Nr), 24, dbLimit, gleich, {});
    }
    const TSqlBedingung z =
        kclUnd(gleichBedingung(QStringLiteral("Mode"), Mode), TSqlBedingung(QStringLiteral("(ModeNr<=?)"), {Nr}));
    return sucheMit(Mode, 24, dbLimit, gleich, z);
}

bool TdbContest::SearchContestTyp(const QString& contesttyp)
{
    return sucheMit(contesttyp, 2, eDBLimitAll, eDBSearchCheckedAlle, gleichBedingung(QStringLiteral("Typ"), contesttyp));
}

// --- Band searches ---------------------------------------------------------------

bool TdbContest::bandSuche(char bc, const QString& wert, int key, enumDBLimitTyp dbLimit, enumDBSearch gleich,
                           const TSqlBedingung& exakt, enumDBSearch modus, const TSqlBedingung& dlZusatz,
                           const QStringList& gleichTeile)
{
    if (wert.isEmpty()) {
        const TSqlBedingung z = kclUnd(gleichBedingung(QStringLiteral("Bandcode"), band(bc)), dlZusatz);
        return sucheMit(band(bc), key, dbLimit, eDBSearchCheckedAlle, z);
    }
    const TSqlBedingung z = kclUnd(gleich == eDBSearchCheckedGleich ? exakt : TSqlBedingung(), dlZusatz);
    if (!gleichTeile.isEmpty()) {
        if (const auto r = gleichSuche(QStringList{band(bc)} + gleichTeile, key, dbLimit, gleich, z))
            return *r;
    }
    return sucheMit(band(bc) + sqlTrenner() + wert, key, dbLimit, modus, z);
}

bool TdbContest::SearchBCCall(char bc, const QString& Call, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    return bandSuche(bc, Call.isEmpty() ? Call : teil(Call, 14), kSchluesselBandCall, dbLimit, gleich,
                     gleichBedingung(QStringLiteral("Call"), Call), gleich, {}, {Call});
}

bool TdbContest::SearchBCSDOK(char bc, const QString& sdok, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    return bandSuche(bc, sdok.isEmpty() ? sdok : teil(sdok, 1), 15, dbLimit, gleich,
                     gleichBedingung(QStringLiteral("SDOK"), sdok), gleich, {}, {sdok});
}

bool TdbContest::SearchBCDistrict(char bc, char district, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    const QString d = band(district);
    return bandSuche(bc, d, 14, dbLimit, gleich, gleichBedingung(QStringLiteral("District"), d), gleich, {}, {d});
}

bool TdbContest::SearchBCDistrikt(char bc, const QString& Distrikt, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    return bandSuche(bc, Distrikt.isEmpty() ? Distrikt : teil(Distrikt, 1), kSchluesselBandDistrikt, dbLimit,
                     gleich, gleichBedingung(QStringLiteral("District"), Distrikt), eDBSearchCheckedAlle, {},
                     {Distrikt});
}

bool TdbContest::SearchBCDXCC(char bc, const QString& DXCC, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    return bandSuche(bc, DXCC.isEmpty() ? DXCC : teil(DXCC, 6), kSchluesselBandDXCC, dbLimit, gleich,
                     gleichBedingung(QStringLiteral("DXCC"), DXCC), gleich, {}, {DXCC});
}

bool TdbContest::SearchBCWAZ_USStaat(char bc, const QString& WAZ_USStaat, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    return bandSuche(bc, WAZ_USStaat.isEmpty() ? WAZ_USStaat : teil(WAZ_USStaat, 2), kSchluesselBandWAZ_USStaat,
                     dbLimit, gleich, gleichBedingung(QStringLiteral("WAZ_USStaat"), WAZ_USStaat), gleich, {},
                     {WAZ_USStaat});
}

bool TdbContest::SearchBCCall2(char bc, const QString& Call2, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    return bandSuche(bc, Call2.isEmpty() ? Call2 : teil(Call2, 6), kSchluesselBandCall2, dbLimit, gleich,
                     gleichBedingung(QStringLiteral("Call2"), Call2), gleich, {}, {Call2});
}

bool TdbContest::SearchBCLoc(char bc, const QString& Loc, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    return bandSuche(bc, Loc.isEmpty() ? Loc : teil(Loc, 6), kSchluesselBandLoc, dbLimit, gleich,
                     anfangBedingung(QStringLiteral("Loc"), Loc), gleich);
}

bool TdbContest::SearchBCDOK(char bc, const QString& DOK, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    // A one-letter DOK matches every DOK it begins: a search, not an exact look-up.
    const bool anfang = DOK.size() == 1;
    const TSqlBedingung exakt = anfang ? anfangBedingung(QStringLiteral("DOK1"), DOK) : dokBedingung(DOK);
    QStringList teile = anfang ? QStringList() : dokTeile(DOK);
    if (!teile.isEmpty() && teile[1].isEmpty())
        teile.removeLast();
    return bandSuche(bc, DOK.isEmpty() ? DOK : teil(DOK, 8), kSchluesselBandDOK, dbLimit, gleich, exakt,
                     eDBSearchCheckedAlle, {}, teile);
}

bool TdbContest::SearchDOKAb(char bc, bool mitBand, const QString& dok, enumDBLimitTyp dbLimit)
{
    const int key = mitBand ? kSchluesselBandDOK : kSchluesselDOK;
    const QString vor = mitBand ? band(bc) + sqlTrenner() : QString();
    // The SQLite driver compares only the last given key column as a range.
    // Fixed records split a DOK after character 6, so "DOK1 >= dok" would
    // skip every longer DOK that shares those six characters: the DOK is
    // compared as the pair of columns instead. Where dok ends
    // within DOK1, or DOK1 is shorter than six characters, no record has that
    // DOK1 with a DOK2, and the range on DOK1 alone is exact.
    if (TreiberTyp != eTreiberIsam && (istFix() || ist99()) && dok.size() > 6 && dok.at(5) != QLatin1Char(' ')) {
        const QStringList t = dokTeile(dok);
        const TSqlBedingung paar(QStringLiteral("((DOK1>?) OR (DOK1=? AND DOK2>=?))"), {t[0], t[0], t[1]});
        return sucheMit(vor + t[0], key, dbLimit, eDBSearchCheckedAlle, paar);
    }
    return sucheMit(vor + teil(dok, 8), key, dbLimit, eDBSearchCheckedAlle, {});
}

bool TdbContest::SearchBCPrefix(char bc, const QString& Prefix, enumDBLimitTyp dbLimit, enumDBSearch gleich, bool nurDL)
{
    const TSqlBedingung dl = nurDL ? gleichBedingung(QStringLiteral("DXCC"), QStringLiteral("DL")) : TSqlBedingung();
    return bandSuche(bc, Prefix.isEmpty() ? Prefix : teil(Prefix, 6), kSchluesselBandPrefix, dbLimit, gleich,
                     gleichBedingung(QStringLiteral("Prefix"), Prefix), gleich, dl, {Prefix});
}

bool TdbContest::SearchCallTag(const QString& call, std::int32_t datum, char bc, const QString& mode)
{
    const bool isam = TreiberTyp == eTreiberIsam;
    TSqlBedingung z(QStringLiteral("(Datum = ?)"), {QString::number(datum)});
    if (bc != 0)
        z.append(QStringLiteral("AND (Bandcode=?)"), {band(bc)});
    if (!mode.isEmpty())
        z.append(QStringLiteral("AND (Mode=?)"), {mode});
    const QString was = teil(call, 14) + sqlTrenner() + ToDates::DateToSortString(datum, isam);
    if (!sucheMit(was, 2, eDBLimit1, eDBSearchCheckedAlle, z))
        return false;
    if (!isam)
        return true;
    // The legacy driver ignores the condition: check the QSO found.
    return clCALL() == call && clDatum() == datum && (bc == 0 || clBandcode() == bc);
}

// --- Copies ------------------------------------------------------------------------

bool TdbContest::copyFrom(TdbBase* d, enumDBcopyWie wie, enumDBAddTyp Fast)
{
    // Every caller hands over a contest table: its exact class is known
    // without a search of the class graph, which each check of an entered
    // QSO paid twice. Anything else is tested as before.
    auto* q = d && typeid(*d) == typeid(TdbContest) ? static_cast<TdbContest*>(d) : dynamic_cast<TdbContestBase*>(d);
    if (!q)
        return false;
    auto fix = [](enumContest t) { return t == eContestQSO || t == eContestQSOTemp; };
    auto var = [](enumContest t) { return t == eContestQSOVar || t == eContestQSOVarTemp; };
    const bool beideFix = fix(Typ) && fix(q->GetTyp());
    const bool beideVar = var(Typ) && var(q->GetTyp());
    if (!beideFix && !beideVar)
        return false;
    auto uebernimm = [&](bool auchLesekopie) {
        if (beideFix) {
            neuRecContestQSO = q->neuRecContestQSO;
            if (auchLesekopie)
                iRecContestQSO = q->neuRecContestQSO;
        } else {
            neuRecContestQSOVar = q->neuRecContestQSOVar;
            if (auchLesekopie)
                iRecContestQSOVar = q->neuRecContestQSOVar;
        }
    };
    switch (wie) {
    case eDBcopyAdd:
        Clear();
        uebernimm(false);
        return Add(Fast);
    case eDBcopyChange:
        uebernimm(false);
        return Change(eDBChangeStd);
    case eDBcopyAddFastChecked:
    case eDBcopyPrim:
        uebernimm(true);
        return true;
    }
    return false;
}

bool TdbContest::CopyAddSQL(TdbContest& db2, const QString& zusatz)
{
    if (TreiberTyp == eTreiberIsam)
        return false;
    return CopyAddSQLPrim(db2, QString(), zusatz);
}

// --- Header helpers ----------------------------------------------------------------

QString TdbContest::GetKopfBand(bool mitLeerzeichen) const
{
    QString s = neuRecContestKopf.BandS.str();
    s.remove(QLatin1Char(' '));
    if (s.size() == 5) {
        if (s.contains(QLatin1String("MH")) && !s.contains(QLatin1String("MHz")))
            s += QLatin1Char('z');
        if (s.contains(QLatin1String("GH")) && !s.contains(QLatin1String("GHz")))
            s += QLatin1Char('z');
    }
    if (mitLeerzeichen) {
        s.replace(QLatin1String("MHz"), QLatin1String(" MHz"));
        s.replace(QLatin1String("GHz"), QLatin1String(" GHz"));
    }
    return s;
}

void TdbContest::SetKopfBand(TContestKopf& akopf, const QString& s)
{
    QString t = s;
    t.remove(QLatin1Char(' '));
    akopf.BandS = t.left(6);
}

enumContest TdbContest::GetQSOTyp() const
{
    return neuRecContestKopf.QSOStruktur != 0 ? eContestQSOVar : eContestQSO;
}

enumContest TdbContest::GetQSOTypTemp() const
{
    return neuRecContestKopf.QSOStruktur != 0 ? eContestQSOVarTemp : eContestQSOTemp;
}

bool LoescheContestLog(TdbContest& dbContestKopf, TdbContest& dbContestKopfZus, qint64 Ref)
{
    if (Ref <= 0 || !dbContestKopf.FindByRef(Ref))
        return false;
    TContestKopf kopf{};
    dbContestKopf.getRecKopf(kopf);
    TdbTransaktion batch(dbContestKopf);
    bool ok = batch.gestartet();
    if (ok && kopf.Nummer > 0) {
        TdbContest qsos(dbContestKopf.GetQSOTyp(), kopf.Nummer, dbContestKopf.TreiberTyp);
        ok = qsos.LeereTabelle(false);
    }
    if (ok && kopf.Nummer > 0 && dbContestKopfZus.FindeNr(kopf.Nummer))
        ok = dbContestKopfZus.Loesche();
    ok = ok && dbContestKopf.FindByRef(Ref) && dbContestKopf.Loesche();
    return ok && batch.commit(); // not committed: rolled back by the batch's end
}

} // namespace melvok
