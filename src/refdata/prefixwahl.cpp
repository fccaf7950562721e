// The DXCC choice of a choice group, the parts without a window.
#include "refdata/prefixwahl.h"

#include "refdata/prefix.h"

#include <memory>

namespace melvok {

namespace {

const QString kPwGeloescht = QStringLiteral("  (deleted)");

// Prefixes compared as the table keeps them: blank-padded or cut to 6.
QString pwPrefix6(const QString& p) { return p.left(6).leftJustified(6, QLatin1Char(' ')); }

} // namespace

void FuellePrefArray(PrefArray& PA, const QString& pref, std::int32_t datum, enumTreiberTyp treiber)
{
    // Clearing all rows first leaves those past the group's end with an empty dxcc, which is how
    // ZaehleKandidaten recognises them.
    PA = PrefArray{};
    TdbPrefix haupt(ePrefix, treiber);
    TdbPrefix zweit(ePrefix, treiber);
    int i = 0;
    for (bool ok = haupt.SearchPrefixMenue(pref, QStringLiteral("1"), eDBLimitAll);
         ok && haupt.Prefix() == pref && i < kPrefArrayMax; ok = haupt.Naechste(false, true)) {
        // The date is resolved on a copy of the record in zweit, so haupt keeps the group row from
        // which Naechste goes on.
        zweit.SetRecPrefixP(haupt.GetRecPrefixP());
        zweit.GetPref(datum);
        PrefArrayEl& el = PA[std::size_t(i)];
        ++i;
        el.Nr = i;
        el.dxcc = zweit.DXCC().left(50);
        el.Country = zweit.Country().left(50);
        el.Bemerk = zweit.Bemerk().left(50);
        el.waz = zweit.WAZ().left(50);
        el.itu = zweit.ITU().left(50);
        // Both limits are inclusive: with bis 500, a datum of 500 is still valid and 501 is not. A
        // datum of 0 marks no row, since neither half can then be true.
        if ((zweit.bis() > 0 && zweit.bis() < datum) || (zweit.seit() > datum && datum > 0))
            el.Bemerk = (el.Bemerk + kPwGeloescht).left(50);
    }
}

// Each valid row is compared with the first valid one only, so later duplicates count again: valid
// rows A, A, B, B give k = 4, erster = 1 and the answer 3. Deleted rows raise k but nothing else.
int ZaehleKandidaten(const PrefArray& PA, int& k, int& erster)
{
    k = 0;
    erster = 0;
    int i = 0;
    QString ersterSchluessel;
    for (const PrefArrayEl& el : PA) {
        if (el.dxcc.isEmpty())
            continue;
        ++k;
        if (el.Bemerk.contains(QStringLiteral("(deleted)")))
            continue;
        const QString schluessel = el.dxcc + el.Country + el.waz + el.itu;
        if (erster == 0) {
            erster = el.Nr;
            ersterSchluessel = schluessel;
            i = 1;
        } else if (schluessel != ersterSchluessel) {
            ++i;
        }
    }
    return i;
}

bool NimmGruppenZeile(TdbPrefix& walker, const QString& pref, int t, std::int32_t datum)
{
    if (t < 1 || t > kPrefArrayMax)
        return false;
    int i = 0;
    for (bool ok = walker.SearchPrefixMenue(pref, QStringLiteral("1"), eDBLimitAll);
         ok && walker.Prefix() == pref && i < kPrefArrayMax; ok = walker.Naechste(false, true)) {
        // Rows are counted as in FuellePrefArray, with the same start, end test and limit, so a
        // row's Nr can be passed as t. The two loops must change together.
        if (++i != t)
            continue;
        TdbPrefix zweit(ePrefix, walker.TreiberTyp);
        zweit.SetRecPrefixP(walker.GetRecPrefixP());
        zweit.GetPref(datum);
        walker.SetRecPrefixP(zweit.GetRecPrefixP());
        return true;
    }
    return false;
}

bool AuswahlDXCCDirekt(TdbPrefix& dbPrefix, const QString& pref, const QString& aDXCC, std::int32_t aDatum)
{
    if (aDXCC.isEmpty())
        return false;
    if (dbPrefix.FindeDXCCPrefix(aDXCC, pref))
        return true;
    // A candidate whose entity valid at the date is the QSO's.
    const QString pref6 = pwPrefix6(pref);
    std::unique_ptr<TdbPrefix> zweit;
    // Unlike the menu walks, this one starts without a menu mark and has no limit of 30 rows. It
    // moves dbPrefix itself, so after a false answer the caller must position it again.
    for (bool ok = dbPrefix.SearchPrefixMenue(pref, QString(), eDBLimitAll); ok && pwPrefix6(dbPrefix.Prefix()) == pref6;
         ok = dbPrefix.Naechste(false, true)) {
        if (!zweit)
            zweit = std::make_unique<TdbPrefix>(ePrefix, dbPrefix.TreiberTyp);
        zweit->SetRecPrefixP(dbPrefix.GetRecPrefixP());
        if (zweit->GetPrefDXCC(aDatum) == aDXCC) {
            dbPrefix.SetRecPrefixP(zweit->GetRecPrefixP());
            return true;
        }
    }
    return false;
}

void AuswahlDXCCOhneMenue(TdbPrefix& dbPrefix, const QString& pref)
{
    // The order is the preference: "1" is tried only when "-" is not found, and the open search
    // only when both fail.
    if (!dbPrefix.FindePrefixMenue(pref, QStringLiteral("-")) && !dbPrefix.FindePrefixMenue(pref, QStringLiteral("1")))
        dbPrefix.SearchPrefixMenue(pref, QString(), eDBLimit1);
}

std::optional<bool> AuswahlDXCCOhneFrage(TdbPrefix& dbPrefix, const QString& pref, const QString& aDXCC,
                                         std::int32_t aDatum)
{
    if (AuswahlDXCCDirekt(dbPrefix, pref, aDXCC, aDatum))
        return true;
    // A missing oPrefix counts as the switch being off. The false answer still leaves dbPrefix
    // positioned by the fallback.
    if (!oPrefix || !oPrefix->GlobPrefixMenue) {
        AuswahlDXCCOhneMenue(dbPrefix, pref);
        return false;
    }
    return std::nullopt;
}

bool SpeichereEigenPrefix(const TdbPrefix& gewaehlt, const QString& aCall)
{
    const QString call = aCall.trimmed();
    if (call.size() <= 3)
        return false;
    TdbPrefix eig(ePrefixEig, gewaehlt.TreiberTyp);
    if (!eig.getDB() || eig.FindePrefixPrim(call))
        return false;
    eig.Clear();
    gewaehlt.CopyToEig(eig);
    // The call is set after the copy so that it, and not the chosen row's prefix, is the key of
    // the new row.
    eig.SetPrefix(call);
    return eig.Add(eDBAddStd);
}

} // namespace melvok
