#include "contest/contest_globals.h"

#include "contest/contestfkt.h"
#include "contest/dbcontestdat.h"
#include "core/globals.h"

namespace melvok {

void installContestGlobals()
{
    setGlobalSlot(GlobalId::ContestDefs, [] { oDatContest = new ToDatContest; },
                  [] { delete oDatContest; oDatContest = nullptr; });
    setGlobalSlot(GlobalId::ContestFkt, [] { oContestFkt = new TContestFkt; },
                  [] { delete oContestFkt; oContestFkt = nullptr; });
}

} // namespace melvok
