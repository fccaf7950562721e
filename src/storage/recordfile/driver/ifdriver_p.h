#pragma once
// Shared state of the record driver's own source files (not for callers).

#include "storage/recordfile/driver/ifdriver.h"

#include <vector>

namespace melvok::ifdintern {

// The version tag the engine carries and the one the driver layer was
// written for; the start refuses a mismatch.
inline constexpr const char* kEngineVersion = "05.53";
inline constexpr const char* kDriverVersion = "05.53";

// Every registered driver, in order of initialisation.
std::vector<IFDriverPtr>& treiberListe();

struct LinkZustand {
    bool autoLink = true;            // read related records automatically
    LastLinkResult worst = LinkUnDef; // the worst result of the current operation
    IFDriverPtr starter = nullptr;   // the driver whose read started the reading
};
LinkZustand& linkZustand();

} // namespace melvok::ifdintern
