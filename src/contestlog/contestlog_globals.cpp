#include "contestlog/contestlog_globals.h"

namespace melvok {

void installContestlogGlobals() {}

} // namespace melvok
