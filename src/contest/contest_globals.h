#pragma once
// The global objects of the contest model and how each is made.

namespace melvok {

// Fills the start-up list's slot of the contest table definitions
// (oDatContest) and installs the contest services' prefix look-up of today
// (ContestUmfeld, over the main prefix table). Call before createGlobals().
void installContestGlobals();

} // namespace melvok
