#pragma once
// Shared state of the record driver's own source files (not for callers).
// The driver is cut by role: ifdriver.cpp (the layer, the operation frame,
// registration and files), ifdsatz.cpp (record reads and writes),
// ifdsperren.cpp (locks and retries), ifdschluessel.cpp (keys and auto
// values), ifdfehler.cpp (errors and the program end), ifdrelation.cpp
// (relations) and ifdzusatz.cpp (the further operations).

#include "storage/recordfile/driver/ifdriver.h"

#include <cstdint>
#include <random>
#include <string>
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

struct RingSlot {
    IFDriverPtr drv = nullptr;
    uint16_t used = 0;
};

// Process-wide state of the driver layer.
struct LayerState {
    std::vector<IFDriverPtr> drivers; // in order of initialisation
    bool started = false;
    bool functionActive = false;
    bool forceStop = false;
    FuncUserYesNo defaultYesNo;
    // The open-file ring: ringSlots, and their order from least to most
    // recently used.
    std::vector<RingSlot> ringSlots;
    std::vector<int> order;
    int inUse = 0;
    int retryDelayBase = 30;
    std::mt19937 rng{std::random_device{}()};
    IsamProgrammEndeHook endeHook;
    LinkZustand link;
};
LayerState& layer();

// The open-file ring (ifdriver.cpp).
int ringFind(IFDriverPtr d);
void ringFree(IFDriverPtr d);

// Whether this station holds any lock of the driver's open block, or of
// any open block; the engine status stays as it was (ifdsperren.cpp).
bool haeltSperre(const IFbiDriver& d);
bool ThisStationHoldsNoLock();

// A process-wide operation that ended above class 2: report, close, end
// (ifdfehler.cpp).
void programmBeenden();
// An operation of driver `name` that ended above class 2 raises EDBError
// with the worst error's number (ifdfehler.cpp).
void wirfBeiFehler(const QString& name);

// A key as the engine takes it: at most 50 bytes.
inline std::string cut50(const std::string& s)
{
    return s.size() > size_t(IFDMaxKeyLen) ? s.substr(0, IFDMaxKeyLen) : s;
}

} // namespace melvok::ifdintern
