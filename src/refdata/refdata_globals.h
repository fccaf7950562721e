#pragma once
// The global objects of the radio reference data and how each is made.

namespace melvok {

// Fills the start-up list's slots of this library (band table, mode table,
// locator) and installs the band, mode and locator tests of the field
// validation and the settings load and save exchange (call suffixes, mode
// names, the own call's country). Call before createGlobals().
void installRefdataGlobals();

} // namespace melvok
