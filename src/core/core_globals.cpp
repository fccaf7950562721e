// The global objects of the foundation services and how each is made.
#include "core/globals.h"
#include "core/dates/hpdates.h"
#include "core/services/network/getinetsys.h"
#include "core/services/printing/printoop.h"
#include "core/services/files/filebaseoop.h"
#include "core/services/programmfkt.h"
#include "core/services/files/protoop.h"
#include "core/services/screen/screenoop.h"
#include "core/services/files/verzeichnisse.h"
#include "core/services/network/weboop.h"
#include "core/text/hpstrings.h"

namespace melvok {

void installCoreGlobals()
{
    // Each service of this library fills its slot here.
    setGlobalSlot(GlobalId::ScreenSS, [] { oScreenSS = new TScreenSS; },
                  [] { delete oScreenSS; oScreenSS = nullptr; });
    setGlobalSlot(GlobalId::PrintSS, [] { oPrintSS = new TPrintSS; },
                  [] { delete oPrintSS; oPrintSS = nullptr; });
    setGlobalSlot(GlobalId::InetSS, [] { oInetSS = new TInetSS; },
                  [] { delete oInetSS; oInetSS = nullptr; });
    setGlobalSlot(GlobalId::WebSS, [] { oWebSS = new TWebSS; },
                  [] { delete oWebSS; oWebSS = nullptr; });
    setGlobalSlot(GlobalId::Verzeichnisse, [] { oVerzeichnisse = new ToVerzeichnisse; },
                  [] { delete oVerzeichnisse; oVerzeichnisse = nullptr; });
    setGlobalSlot(GlobalId::ProtSS, [] { oProtSS = new TProtSS; },
                  [] { delete oProtSS; oProtSS = nullptr; });
    setGlobalSlot(GlobalId::FileBaseSS, [] { oFileBaseSS = new TFileBaseSS; },
                  [] { delete oFileBaseSS; oFileBaseSS = nullptr; });
    setGlobalSlot(GlobalId::ProgrammFkt, [] { oProgrammFkt = new TProgrammFkt; },
                  [] { delete oProgrammFkt; oProgrammFkt = nullptr; });
    setGlobalSlot(GlobalId::Dates, [] { oDates = new ToDates; },
                  [] { delete oDates; oDates = nullptr; });
    setGlobalSlot(GlobalId::Strings, [] { oStrings = new ToStrings; },
                  [] { delete oStrings; oStrings = nullptr; });
}

} // namespace melvok
