#include "ui/browser/hpbrowdbabfrage.h"

#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/table/dbbase.h"
#include "ui/browser/hpbrow.h"

#include <utility>

namespace melvok {

bool ThpBrowDBAbfrage::DatenquelleNeu(TBrowDBDaten& daten, bool reinit,
                                      std::function<void(TBrowDBDaten&)> calcFields)
{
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
