#pragma once
// The global objects of the contest model and how each is made.

namespace melvok {

// Fills the start-up list's slot of the contest table definitions
// (oDatContest). Call before createGlobals().
void installContestGlobals();

} // namespace melvok
