#pragma once
// The global objects of the results and tools and how they are made.

namespace melvok {

// Fills the start-up list's slots of the results object (AlleRout) and the
// tool objects (Tools), and installs what the log window and the set-up
// window need of the results. Call before createGlobals(), after the log
// window's globals.
void installResultsGlobals();

} // namespace melvok
