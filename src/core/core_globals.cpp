// The global objects of the foundation services and how each is made.
#include "core/globals.h"
#include "core/dates/hpdates.h"
#include "core/services/programmfkt.h"
#include "core/services/files/protoop.h"
#include "core/services/files/verzeichnisse.h"
#include "core/text/hpstrings.h"

namespace melvok {

void installCoreGlobals()
{
    // Each service of this library fills its slot here.
    setGlobalSlot(GlobalId::Verzeichnisse, [] { oVerzeichnisse = new ToVerzeichnisse; },
                  [] { delete oVerzeichnisse; oVerzeichnisse = nullptr; });
    setGlobalSlot(GlobalId::ProtSS, [] { oProtSS = new TProtSS; },
                  [] { delete oProtSS; oProtSS = nullptr; });
    setGlobalSlot(GlobalId::ProgrammFkt, [] { oProgrammFkt = new TProgrammFkt; },
                  [] { delete oProgrammFkt; oProgrammFkt = nullptr; });
    setGlobalSlot(GlobalId::Dates, [] { oDates = new ToDates; },
                  [] { delete oDates; oDates = nullptr; });
    setGlobalSlot(GlobalId::Strings, [] { oStrings = new ToStrings; },
                  [] { delete oStrings; oStrings = nullptr; });
}

} // namespace melvok
