// The global objects of the foundation services and how each is made.
#include "core/globals.h"

namespace melvok {

void installCoreGlobals()
{
    // Each service of this library adds its slot here, e.g.
    //   setGlobalSlot(GlobalId::Strings, [] { oStrings = new ToStrings; },
    //                 [] { delete oStrings; oStrings = nullptr; });
}

} // namespace melvok
