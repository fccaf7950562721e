/*
 * Registers a maker and a destroyer each for the QSO matcher and the table definitions; destroying
 * also resets the global pointer.
 */
#include "logbook/logbook_globals.h"

#include "core/globals.h"
#include "logbook/datqso.h"
#include "logbook/qsomatch.h"

namespace melvok {

void installLogbookGlobals()
{
    setGlobalSlot(GlobalId::QsoMatcher, [] { oMatchQSO = new ToMatchQSO; },
                  [] { delete oMatchQSO; oMatchQSO = nullptr; });
    setGlobalSlot(GlobalId::QsoDefs, [] { oDatQSO = new ToDatQSO; }, [] { delete oDatQSO; oDatQSO = nullptr; });
}

} // namespace melvok
