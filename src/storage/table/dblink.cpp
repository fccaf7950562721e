// A table object following the current row of a list's data set.
#include "storage/sqlite/sqlitedataset.h"
#include "storage/table/dbbase.h"
#include "storage/table/dbtreiber.h"

namespace melvok {

bool TdbTreiber::trFeldVorhanden(const TSqlDataSet* DataSet, const QString& Feldname)
{
    return SqLiteTreiber && SqLiteTreiber->FeldVorhanden(DataSet, Feldname);
}

bool TdbTreiber::trLinkTable(TSqlDataSet* DataSet)
{
    return SqLiteTreiber && SqLiteTreiber->LinkTable(DataSet);
}

void TdbTreiber::trUnLinkTable()
{
    if (SqLiteTreiber)
        SqLiteTreiber->UnLinkTable();
}

bool TdbBase::FeldVorhanden(const TSqlDataSet* DataSet, const QString& Feldname)
{
    // getDB() answers nullptr when the family's back end differs, and a missing handle then reads
    // as "no such field".
    TdbTreiber* db = getDB();
    return db && db->trFeldVorhanden(DataSet, Feldname);
}

bool TdbBase::LinkTable(TSqlDataSet* DataSet)
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    const bool r = db->trLinkTable(DataSet);
    // Runs whatever the link answered, so the family's read and edited copies are both overwritten
    // from the driver's work record. Unsaved edits in the edited copy do not survive it, and r
    // still carries the result of the link alone.
    reload_(true, true, true);
    return r;
}

void TdbBase::UnLinkTable()
{
    if (TdbTreiber* db = getDB())
        db->trUnLinkTable();
}

} // namespace melvok
