/*
 * Registers how the start-up list makes and deletes oStatistiken, and sets the pointer to null
 * after the delete.
 */
#include "statistics/statistics_globals.h"

#include "core/globals.h"
#include "statistics/statistiken.h"

namespace melvok {

void installStatisticsGlobals()
{
    setGlobalSlot(GlobalId::Statistik, [] { oStatistiken = new ToStatistiken; },
                  [] {
                      delete oStatistiken;
                      oStatistiken = nullptr;
                  });
}

} // namespace melvok
