// The contest services' prefix look-up of today over the main prefix table.
#include "contest/contestumfeld_prefix.h"

#include "core/hooks.h"
#include "refdata/datprefix.h"
#include "refdata/dbprefix.h"

namespace melvok {

bool TContestUmfeldPrefix::FindePrefixHeute(const QString& call, QString& dxcc, QString& kontinent)
{
    // Without a data folder the table would be made in the current folder:
    // there is nothing to ask then.
    if (!oDatPrefix || call.trimmed().isEmpty() || setupsView().getDirs()[DirDaten].isEmpty())
        return false;
    // A fresh table object per look-up: its one-entry cache then never
    // answers from a table that an update replaced meanwhile.
    TdbPrefix tabelle(ePrefix, eTreiberSQLite);
    if (tabelle.FindePrefixHeute(call, false, nullptr, nullptr, nullptr, 1) != 0)
        return false;
    dxcc = tabelle.DXCC().trimmed();
    kontinent = tabelle.Continent().trimmed();
    return true;
}

} // namespace melvok
