#include "logbook/logbook_globals.h"

#include "core/globals.h"
#include "logbook/datqso.h"
#include "logbook/dbqso.h"
#include "logbook/qsomatch.h"
#include "refdata/dbprefix.h"

namespace melvok {

void installLogbookGlobals()
{
    setGlobalSlot(GlobalId::QsoMatcher, [] { oMatchQSO = new ToMatchQSO; },
                  [] { delete oMatchQSO; oMatchQSO = nullptr; });
    setGlobalSlot(
        GlobalId::QsoDefs,
        [] {
            oDatQSO = new ToDatQSO;
            oDatQSO->KorrekturPass = &LogbuchKorrekturPass;
            // The DXCC choice reads call, name, QTH and DXCC of a QSO.
            installQsoFeldLeser([](TdbQSO& qso, int spalte) { return qso.LbGet(spalte); });
        },
        [] {
            installQsoFeldLeser({});
            delete oDatQSO;
            oDatQSO = nullptr;
        });
}

} // namespace melvok
