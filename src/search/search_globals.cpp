/*
 * Registers how the global statistics object is created and how it is deleted, its pointer then
 * set to null.
 */
#include "search/search_globals.h"

#include "core/globals.h"
#include "search/statistiken.h"

namespace melvok {

void installSearchGlobals()
{
    setGlobalSlot(GlobalId::Statistik, [] { oStatistiken = new ToStatistiken; },
                  [] {
                      delete oStatistiken;
                      oStatistiken = nullptr;
                  });
}

} // namespace melvok
