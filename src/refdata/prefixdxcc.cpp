// The entity look-ups of the prefix table object: the row of a DXCC prefix,
// the entity valid at a date, the ADIF number, validity today, the WAE
// entity and the QSL route of a QSO.
#include "refdata/dbprefix.h"

#include "core/dates/hpdates.h"
#include "core/text/hpstrings.h"
#include "refdata/prefix.h"

namespace melvok {

namespace {

// Moves the row to the entity that applies at Dat through its earlier
// entities or its alias; -1 when no move applies, else the look-up's code.
int pdEntitaetZumDatum(TdbPrefix& t, std::int32_t Dat)
{
    QString W;
    if (!t.DXCC3().isEmpty() && t.DXCC3bis() >= Dat)
        W = t.DXCC3();
    else if (!t.DXCC2().isEmpty() && t.DXCC2bis() >= Dat)
        W = t.DXCC2();
    bool mm = false;
    if (!W.isEmpty()) {
        if (W.contains(QLatin1String("RA")))
            return t.FindePrefix(W, Dat, nullptr, mm, nullptr, nullptr, nullptr, 1);
        return t.FindeDXCC(W, true);
    }
    if (!t.wiePref().isEmpty())
        return t.FindePrefix(t.wiePref(), Dat, nullptr, mm, nullptr, nullptr, nullptr, 1);
    return -1;
}

QString pdBreite(const QString& s, int n) { return s.left(n).leftJustified(n, QLatin1Char(' ')); }

} // namespace

std::uint8_t TdbPrefix::FindeDXCC(const QString& aDXCC, bool CacheErlaubt)
{
    (void)CacheErlaubt; // only the DXCC dictionary would use it, and it is not built
    if (m_cache.fkt == QLatin1String("FD") && m_cache.dxcc == aDXCC) {
        nimmCacheZeile();
        return std::uint8_t(m_cache.resultI);
    }
    std::uint8_t antwort = 1;
    try {
        if (FindeDXCCPrefix(aDXCC, aDXCC) || (SearchDXCC(aDXCC, eDBLimit1, eDBSearchCheckedAlle) && DXCC() == aDXCC)) {
            antwort = 0;
        } else {
            TdbPrefix* eig = Typ == ePrefixAll ? nullptr : internesObjekt(ePrefixEig);
            TdbPrefix* spez = Typ == ePrefixAll ? nullptr : internesObjekt(ePrefixSpecial);
            auto nimm = [this](TdbPrefix& e) {
                Clear();
                CopyFromEig(e);
            };
            if (eig && eig->FindeDXCCPrefix(aDXCC, aDXCC)) {
                nimm(*eig);
                antwort = 0;
            } else if (spez && spez->FindeDXCCPrefix(aDXCC, aDXCC)) {
                nimm(*spez);
                antwort = 0;
            } else if (eig && eig->SearchDXCC(aDXCC, eDBLimit1, eDBSearchCheckedAlle) && eig->DXCC() == aDXCC) {
                nimm(*eig);
                antwort = 0;
            } else if (spez && spez->SearchDXCC(aDXCC, eDBLimit1, eDBSearchCheckedAlle) && spez->DXCC() == aDXCC) {
                nimm(*spez);
                antwort = 0;
            }
        }
    } catch (const std::exception&) {
        // A failed table read says nothing about the entity: not found.
        antwort = 1;
    }
    LeereCache();
    m_cache.dxcc = aDXCC;
    m_cache.resultI = antwort;
    merkeCache(QStringLiteral("FD"));
    return antwort;
}

void TdbPrefix::GetPref(std::int32_t Dat)
{
    if (Dat < seit()) {
        SetCountry(QStringLiteral("not current"));
        return;
    }
    pdEntitaetZumDatum(*this, Dat);
}

QString TdbPrefix::GetPrefDXCC(std::int32_t Dat)
{
    QString antwort = DXCC();
    if (Dat < seit())
        return antwort;
    if (pdEntitaetZumDatum(*this, Dat) == 0)
        antwort = DXCC();
    return antwort;
}

QString TdbPrefix::_FindeADIFNr(const QString& amDXCC)
{
    if (FindeDXCC(amDXCC.trimmed(), true) != 0)
        return QString();
    return oStrings ? oStrings->Str(std::int32_t(ADIFNr()), 3) : QString::number(ADIFNr()).rightJustified(3);
}

QString TdbPrefix::GetQSLBureau(const QString& acall, const QString& aqslvia, const QString& adxcc,
                                bool FuerSortierung, TdbPrefix* dbPrefixEig, TdbPrefix* dbPrefixSpec)
{
    (void)dbPrefixEig; (void)dbPrefixSpec;
    // No choice dialog while the route is derived; the caller's setting
    // comes back afterwards.
    const bool vorher = oPrefix ? oPrefix->GlobPrefixMenue : false;
    struct Zurueck {
        bool wert;
        ~Zurueck()
        {
            if (oPrefix)
                oPrefix->GlobPrefixMenue = wert;
        }
    } zurueck{vorher};
    if (oPrefix)
        oPrefix->GlobPrefixMenue = false;

    QString dxcc = adxcc;
    if (!aqslvia.isEmpty() && FindePrefixHeute(aqslvia, false, nullptr, nullptr, nullptr, 1) == 0)
        dxcc = DXCC();
    QString antwort = dxcc;
    QString route = aqslvia;
    const QString call = oPrefix ? oPrefix->CallAusCall(acall) : acall;
    if (route.trimmed().isEmpty() && dxcc == QLatin1String("K")) {
        for (QChar c : call) {
            if (c.isDigit()) {
                route = pdBreite(QStringLiteral("W") + c, 8);
                break;
            }
        }
    }
    if (route.trimmed().isEmpty())
        route = pdBreite(call, 8);
    if (FuerSortierung)
        antwort = pdBreite(dxcc, 6) + route;
    return antwort;
}

bool TdbPrefix::IstDeleted()
{
    const std::int32_t heute = oDates ? oDates->Today() : 0;
    return (bis() >= 1 && bis() < heute) || seit() > heute;
}

bool TdbPrefix::FindeWAE(const QString& wae)
{
    LeereCache();
    const bool gefunden = FindePrefixPrim(wae) || FindeWAEPrim(wae);
    if (gefunden) {
        if (!Country().isEmpty())
            return true;
        if (!wiePref().isEmpty() && FindePrefixPrim(wiePref()) && !Country().isEmpty())
            return true;
    }
    bool mm = false;
    return !wae.isEmpty()
           && FindePrefix(wae, oDates ? oDates->Today() : 0, nullptr, mm, nullptr, nullptr, nullptr, 1) == 0;
}

} // namespace melvok
