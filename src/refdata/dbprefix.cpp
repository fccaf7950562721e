// TdbPrefix: construction (with the rebuild of the merged table), whole-record
// transfers between the kinds, the legacy corrections and the DXCC choice hook.
#include "refdata/dbprefix.h"

#include "core/hooks.h"
#include "refdata/prefix.h"
#include "refdata/prefixwahl.h"

#include <cstring>

namespace melvok {

namespace {

AuswahlDXCCFunc& dpAuswahlHook()
{
    static AuswahlDXCCFunc f;
    return f;
}

QsoFeldLeser& dpQsoLeser()
{
    static QsoFeldLeser f;
    return f;
}

// Upper bound of a "begins with" range over a text column.
QString dpBereichsEnde(const QString& anfang) { return anfang + QChar(0xFFFF); }

} // namespace

void installAuswahlDXCC(AuswahlDXCCFunc f) { dpAuswahlHook() = std::move(f); }

bool AuswahlDXCC(TdbPrefix& dbPrefix, const QString& aCall, const QString& aName, const QString& aQTH,
                 const QString& aDXCC, std::int32_t aDatum, bool aOhneDatum)
{
    if (dpAuswahlHook())
        return dpAuswahlHook()(dbPrefix, aCall, aName, aQTH, aDXCC, aDatum, aOhneDatum);
    return standardAuswahlDXCC(dbPrefix, aCall, aName, aQTH, aDXCC, aDatum, aOhneDatum);
}

void installQsoFeldLeser(QsoFeldLeser f) { dpQsoLeser() = std::move(f); }

QString qsoFeldText(TdbQSO& qso, int globaleSpalte)
{
    return dpQsoLeser() ? dpQsoLeser()(qso, globaleSpalte) : QString();
}

bool standardAuswahlDXCC(TdbPrefix& dbPrefix, const QString& aCall, const QString& aName, const QString& aQTH,
                         const QString& aDXCC, std::int32_t aDatum, bool aOhneDatum)
{
    (void)aCall; (void)aName; (void)aQTH; (void)aOhneDatum;
    const QString pref = dbPrefix.Prefix();
    if (const auto ohneFrage = AuswahlDXCCOhneFrage(dbPrefix, pref, aDXCC, aDatum))
        return *ohneFrage;
    // Where the dialog would ask, take the group's first candidate.
    if (!dbPrefix.FindePrefixMenue(pref, QStringLiteral("1")) && !dbPrefix.SearchPrefixMenue(pref, QString(), eDBLimit1)) {
        dbPrefix.Clear();
        return false;
    }
    TdbPrefix zweit(ePrefix, dbPrefix.TreiberTyp);
    zweit.SetRecPrefixP(dbPrefix.GetRecPrefixP());
    zweit.GetPref(aDatum);
    TPrefix r = zweit.GetRecPrefixP();
    dbPrefix.SetRecPrefixP(r);
    return true;
}

TdbPrefix::TdbPrefix(enumPrefix typ, enumTreiberTyp treiberTyp) : TdbPrefixBase(typ, treiberTyp)
{
    if (Typ != ePrefixAll || !getDB())
        return;
    // The merged table: main rows, then special rows, then own rows, where an
    // own prefix replaces every row that begins with it. The rows go in as
    // one batch, stored only when every row went in: a failure or an
    // exception half way leaves the table empty, never half filled.
    TdbTreiber* db = getDB();
    (void)LeereTabelle(false); // emptying commits by itself; a failure shows in the adds below
    TdbTransaktion batch(*this);
    const bool indexeWeg = db->trLoescheIndexe();
    struct Abschluss {
        TdbPrefix& t;
        TdbTransaktion& batch;
        bool indexe;
        bool vollstaendig = false;
        ~Abschluss()
        {
            if (indexe && t.getDB())
                (void)t.getDB()->trErstelleIndexe(); // reported by the driver; the rollback undoes it too
            if (vollstaendig)
                (void)batch.commit(); // a failed commit is reported by the driver and leaves the table empty
            else
                batch.rollback();
        }
    } abschluss{*this, batch, indexeWeg};
    bool alleRein = batch.gestartet();

    {
        TdbPrefix haupt(ePrefix, TreiberTyp);
        for (bool ok = haupt.Erste(1, eDBLimitAll); ok; ok = haupt.Naechste(false, true)) {
            Clear();
            SetRecPrefixP(haupt.GetRecPrefixP());
            alleRein = Add(eDBAddFastChecked) && alleRein;
        }
    }
    {
        TdbPrefix spezial(ePrefixSpecial, TreiberTyp);
        for (bool ok = spezial.Erste(1, eDBLimitAll); ok; ok = spezial.Naechste(false, true)) {
            Clear();
            SetRecPrefixP(spezial.GetRecToPrefix());
            CopyFromEig(spezial);
            alleRein = Add(eDBAddFastChecked) && alleRein;
        }
    }
    {
        TdbPrefix eigen(ePrefixEig, TreiberTyp);
        for (bool ok = eigen.Erste(1, eDBLimitAll); ok; ok = eigen.Naechste(false, true)) {
            if (eigen.IstPref() == QLatin1Char('J')) {
                const QString p = eigen.Prefix();
                // False also when no row began with it: not a failure.
                (void)LoescheSQL(TSqlBedingung(QStringLiteral("(Prefix >= ?) AND (Prefix < ?)"), {p, dpBereichsEnde(p)}));
            }
            Clear();
            SetRecPrefixP(eigen.GetRecToPrefix());
            CopyFromEig(eigen);
            alleRein = Add(eDBAddFastChecked) && alleRein;
        }
    }
    abschluss.vollstaendig = alleRein;
}

TdbPrefix::~TdbPrefix()
{
    dbInternEig.reset();
    dbInternSpecial.reset();
    dbInternCty.reset();
}

void TdbPrefix::SetRecPrefixP(const TPrefix& r)
{
    if (!istM())
        return;
    neuRecPrefix = r;
    iRecPrefix = r;
}

void TdbPrefix::SetRecPrefixES(const TPrefixEig& r)
{
    if (!istE())
        return;
    neuRecPrefixEig = r;
    iRecPrefixEig = r;
}

void TdbPrefix::SetRecPrefixCty(const TPrefixCty& r)
{
    if (Typ != ePrefixCty)
        return;
    neuRecPrefixCty = r;
    iRecPrefixCty = r;
}

TPrefix TdbPrefix::GetRecToPrefix() const
{
    if (istM())
        return neuRecPrefix;
    TPrefix r{};
    if (istE()) {
        const TPrefixEig& e = neuRecPrefixEig;
        r.Prefix = e.Prefix1;
        r.DXCC = e.DXCC;
        r.WAZ = e.WAZ;
        r.ITU = e.ITU;
        r.Continent = e.Continent;
        r.Country1 = e.Country1;
        r.Country2 = e.Country2;
        r.LOC = e.LOC;
        r.WAE = e.WAE;
        r.istPref = e.istPref;
        // The entity number set by the own and special look-up is part of the
        // answer: without it the resolved row would read ADIF 0.
        r.ADIFNr = e.ADIFNr;
    } else if (Typ == ePrefixCty) {
        const TPrefixCty& c = neuRecPrefixCty;
        r.Prefix = c.Prefix.str().left(6);
        r.DXCC = c.DXCC;
        r.WAZ = c.WAZ;
        r.ITU = c.ITU;
        r.Continent = c.Continent;
        r.Country1 = c.Country;
        r.LOC = c.LOC;
        r.istPref = c.istPref;
        r.ADIFNr = c.ADIFNr;
    }
    return r;
}

void TdbPrefix::CopyToEig(TdbPrefix& dbPrefixEig) const
{
    TPrefixEig e{};
    const TPrefix& r = neuRecPrefix;
    e.Prefix1 = r.Prefix;
    e.DXCC = r.DXCC;
    e.WAZ = r.WAZ;
    e.ITU = r.ITU;
    e.Continent = r.Continent;
    e.Country1 = r.Country1;
    e.Country2 = r.Country2;
    e.LOC = r.LOC;
    e.WAE = r.WAE;
    e.istPref = r.istPref;
    dbPrefixEig.SetRecPrefixES(e);
}

void TdbPrefix::CopyFromEig(const TdbPrefix& dbPrefixEig)
{
    TPrefix r = dbPrefixEig.GetRecToPrefix();
    r.Bemerk = (QStringLiteral("E::") + dbPrefixEig.Bemerk()).left(24);
    SetRecPrefixP(r);
}

void TdbPrefix::CopyFromCty(const TdbPrefix& dbPrefixCty)
{
    TPrefix r = dbPrefixCty.GetRecToPrefix();
    r.Bemerk = QStringLiteral("C::");
    SetRecPrefixP(r);
}

void TdbPrefix::Korrektur()
{
    if (TreiberTyp == eTreiberSQLite || setupsView().datenbankenSchnellSchliessen())
        return;
    if (!istE())
        return; // the map-position kind has no table, so its pass finds nothing
    static const char* const umbenennen[][2] = {
        {"4O3", "4O"},   {"T9", "E7"},    {"ZK1N", "E5/N"}, {"ZK1/N", "E5/N"}, {"E5", "E5/N"}, {"ZK1S", "E5/S"},
        {"ZK1/S", "E5/S"}, {"E50", "E5/S"}, {"ST0", "Z8"},   {"ZK2", "E6"},     {"TX0", "FK/C"}};
    for (const auto& paar : umbenennen) {
        const QString alt = QString::fromLatin1(paar[0]);
        const QString neu = QString::fromLatin1(paar[1]);
        while (SearchDXCC(alt, eDBLimit1, eDBSearchCheckedGleich) && DXCC() == alt) {
            SetDXCC(neu);
            if (!Change(eDBChangeFast))
                break;
        }
    }
}

} // namespace melvok
