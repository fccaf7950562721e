// The global objects of the settings and how each is made.
#include "settings/settings_globals.h"

#include "core/globals.h"
#include "settings/datproject.h"
#include "settings/projecte.h"
#include "settings/setupdefs.h"
#include "settings/setups.h"

namespace melvok {

// Registers how four global objects are made and freed; nothing is created here, the lambdas run
// only when their slots are called. Those that delete also reset the pointer to null, which code
// testing oDatSetup relies on.
void installSettingsGlobals()
{
    setGlobalSlot(GlobalId::SetupDefs, [] { oDatSetup = new ToDatSetup; },
                  [] { delete oDatSetup; oDatSetup = nullptr; });
    setGlobalSlot(GlobalId::Setups, [] { erzeugeSetups(); }, [] { freigebeSetups(); });
    setGlobalSlot(GlobalId::Projecte, [] { oProjecte = new ToProjecte; },
                  [] { delete oProjecte; oProjecte = nullptr; });
    setGlobalSlot(GlobalId::ProjectDefs, [] { oDatProject = new ToDatProject; },
                  [] { delete oDatProject; oDatProject = nullptr; });
}

} // namespace melvok
