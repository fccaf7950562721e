#pragma once
// The global object of the statistics and how it is made.

namespace melvok {

// Fills the start-up list's slot Statistik (the statistics object
// oStatistiken). Call before createGlobals().
void installStatisticsGlobals();

} // namespace melvok
