#include "storage/storage_globals.h"

#include "core/globals.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/table/dbfkt.h"

namespace melvok {

void installStorageGlobals()
{
    setGlobalSlot(GlobalId::DBFkt, [] { oDBFkt = new ToDBFkt; }, [] { delete oDBFkt; oDBFkt = nullptr; });
    setGlobalSlot(GlobalId::SQLiteDriverListe, [] { oSQLiteDriverListe = new ToSQLiteDriverListe; },
                  [] {
                      // Every connection is closed (and committed) before the list goes.
                      if (oSQLiteDriverListe)
                          oSQLiteDriverListe->SchliesseConnections(false, false);
                      delete oSQLiteDriverListe;
                      oSQLiteDriverListe = nullptr;
                  });
}

} // namespace melvok
