#include "contestlog/contestlog_globals.h"

#include "contestlog/window/contlogmodul.h"
#include "core/globals.h"
#include "shell/modulcontest.h"

namespace melvok {

namespace {

// The log window's function objects (the log hub, the entry-field helpers)
// hold no state in this program; the slot keeps its place in the order.
void contestlogErzeuge() {}
void contestlogFreigeben() {}

} // namespace

void installContestlogGlobals()
{
    setGlobalSlot(GlobalId::LogWindowFkt, contestlogErzeuge, contestlogFreigeben);
    installContestLogFabrik([](std::uint8_t startMitLive) -> std::unique_ptr<IContestLogStd> {
        auto fenster = TContestLogStd::initDirekt(nullptr, startMitLive);
        if (!fenster)
            return nullptr;
        return std::make_unique<TContestLogStdModul>(std::move(fenster));
    });
}

} // namespace melvok
