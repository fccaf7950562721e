/*
 * Builds the statement a list runs on its SQLite table and keeps its pieces, so that a back end
 * can compare or repeat it. DatenquelleNeu empties this memory, closes the data set and takes over
 * the table name; NaechsteAbfrage then turns the owner's key, bounds and filter into two order
 * texts and one bound condition. It follows the driver pointers untested, so SqlZugriff has to
 * answer true first.
 */
#include "ui/browser/hpbrowdbabfrage.h"

#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/table/dbbase.h"
#include "ui/browser/hpbrow.h"

#include <utility>

namespace melvok {

QVector<TBrowDBDaten::OrderSpalte> ThpBrowDBAbfrage::OrderSpalten(const QString& order)
{
    // For "a DESC, b" the result is a with desc set, then b with desc untouched. The blank before
    // DESC belongs to the match, so a column whose name merely ends in those letters is not cut.
    QVector<TBrowDBDaten::OrderSpalte> r;
    for (QString t : order.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        t = t.trimmed();
        TBrowDBDaten::OrderSpalte s;
        if (t.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
            s.desc = true;
            t.chop(5);
        }
        s.name = t.trimmed();
        r << s;
    }
    return r;
}

bool ThpBrowDBAbfrage::SqlZugriff() const
{
    return !owner->Datenzugriff_gesperrt && owner->PBrowser && owner->PBrowser->UsedDriver
           && owner->PBrowser->UsedDriver->SqLiteTreiber;
}

void ThpBrowDBAbfrage::NaechsteAbfrage(const TKeyStr& NewKeyStr, qint64 NewRef, enumBrowRefMode& RefMode,
                                       QString& sordert, QString& sorderq, TSqlBedingung& swhere)
{
    // A waiting mode serves one query: it goes back to eBrowRefExakt here, and after that the
    // caller's own RefMode counts again.
    if (naechsterRefMode != eBrowRefExakt) {
        RefMode = naechsterRefMode;
        naechsterRefMode = eBrowRefExakt;
    }
    TSqLiteDriver* drv = owner->PBrowser->UsedDriver->SqLiteTreiber;
    const int key = owner->PBrowser->KeyNr;
    sordert = drv->AufbauOrder(key, QString(), false, false);
    sorderq = drv->AufbauOrder(key, owner->SearchDESC ? QStringLiteral("<Q") : QString(), false, true);
    const QString low = browKeyText(owner->PBrowser->LowKey_);
    const QString high = browKeyText(owner->PBrowser->HighKey_);
    const TSqlBedingung bereich = drv->AufbauWhereBereich(key, low, high, false);
    const TSqlBedingung bereichWkd =
        drv->AufbauWhereBereichStatt(key, low, high, QStringLiteral("CALL"), QStringLiteral("WKD"));
    swhere = browWhereBauen(bereich, bereichWkd, owner->FDFilter);
    lastdataquery_sordert = sordert;
    lastdataquery_sorderq = sorderq;
    lastdataquery_swhere = swhere;
    lastdataquery_fdheader = owner->FDHeader;
    lastdataquery_orderstandard = true;
    lastdataquery_NewKeyStr = NewKeyStr;
    lastdataquery_NewRef = NewRef;
    lastdataquery_RefMode = RefMode;
}

bool ThpBrowDBAbfrage::DatenquelleNeu(TBrowDBDaten& daten, bool reinit,
                                      std::function<void(TBrowDBDaten&)> calcFields)
{
    // Cleared before the driver is tested, so the old statement is forgotten even when the answer
    // is false.
    altsqltext.clear();
    altlimit = 0;
    altgroupby.clear();
    owner->FDFelder.clear();
    owner->FDHeader.clear();
    altFDHeader.clear();
    FDAnzCalcFields = 0;
    FDCalcFields.clear();
    naechsterRefMode = eBrowRefExakt;
    warbeforeopen = false;
    owner->keineAktualisierung_bei_wechslesortierung = false;
    daten.close();
    if (reinit)
        FelderNeu(daten);
    TdbTreiber* drv = owner->PBrowser ? owner->PBrowser->UsedDriver : nullptr;
    if (!drv || !drv->SqLiteTreiber)
        return false;
    QTableName = drv->SqLiteTreiber->TabelleName;
    daten.OnCalcFields = std::move(calcFields);
    return true;
}

void ThpBrowDBAbfrage::FelderNeu(TBrowDBDaten& daten)
{
    daten.clearCalcFields();
    altFDHeader.clear();
}

} // namespace melvok
