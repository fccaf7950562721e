#pragma once
// The global objects of the settings: the settings table definitions
// (oDatSetup) and the settings object (oSetups).

namespace melvok {

// Fills the start-up list's slots SetupDefs and Setups. Creating the
// settings object installs it as the lower layers' settings view; freeing
// it removes the view again. Call before createGlobals().
void installSettingsGlobals();

} // namespace melvok
