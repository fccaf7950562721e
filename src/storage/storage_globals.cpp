#include "storage/storage_globals.h"

#include "core/globals.h"
#include "core/hooks.h"
#include "storage/recordfile/driver/ifdriver.h"
#include "storage/recordfile/driver/fehlerbericht.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/table/dbfkt.h"

namespace melvok {

void installStorageGlobals()
{
    setGlobalSlot(
        GlobalId::BtreeErrorStack, [] { installIFDErrorStack(new DebugStack); },
        [] {
            // Pending errors of the record driver are reported as the program ends.
            IFDExitProc();
            DebugStack* s = IFDErrorStack;
            installIFDErrorStack(nullptr);
            delete s;
        });
    setGlobalSlot(
        GlobalId::DBFkt,
        [] {
            oDBFkt = new ToDBFkt;
            installIsamDatenbankFkt(*oDBFkt);
        },
        [] {
            entferneIsamFehlerbericht();
            delete oDBFkt;
            oDBFkt = nullptr;
        });
    setGlobalSlot(GlobalId::SQLiteDriverListe,
                  [] {
                      oSQLiteDriverListe = new ToSQLiteDriverListe;
                      // Every write of a file the operator named asks the
                      // list whether the file is one of its live databases.
                      installOffeneDatenbankPruefung([](const QString& pfad) {
                          return oSQLiteDriverListe && oSQLiteDriverListe->HaeltOffen(pfad);
                      });
                  },
                  [] {
                      installOffeneDatenbankPruefung({});
                      // Every connection is closed (and committed) before the list goes.
                      if (oSQLiteDriverListe)
                          oSQLiteDriverListe->SchliesseConnections(false, false);
                      delete oSQLiteDriverListe;
                      oSQLiteDriverListe = nullptr;
                  });
}

} // namespace melvok
