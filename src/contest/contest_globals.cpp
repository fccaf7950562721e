#include "contest/contest_globals.h"

#include "contest/definitions/contestfkt.h"
#include "contest/contestumfeld_prefix.h"
#include "contest/tables/dbcontestdat.h"
#include "core/globals.h"

namespace melvok {

void installContestGlobals()
{
    setGlobalSlot(GlobalId::ContestDefs, [] { oDatContest = new ToDatContest; },
                  [] { delete oDatContest; oDatContest = nullptr; });
    setGlobalSlot(GlobalId::ContestFkt, [] { oContestFkt = new TContestFkt; },
                  [] { delete oContestFkt; oContestFkt = nullptr; });

    // The prefix look-up of today for the points rules and the area
    // caption; it opens its table at each call, so it may be installed
    // before the table definitions exist.
    static TContestUmfeldPrefix umfeld;
    installContestUmfeld(&umfeld);
}

} // namespace melvok
