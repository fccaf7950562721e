/*
 * Keeps a table of create and free functions, indexed by GlobalId, and runs it forwards at start
 * and backwards at the end. Slots are filled first, then createGlobals() records what it created,
 * and freeGlobals() walks that record, so an object is freed before those created ahead of it. The
 * table and both order lists are shared state without locking.
 */
#include "core/globals.h"

#include <array>

namespace melvok {
namespace {

struct Slot {
    GlobalCreateFn create = nullptr;
    GlobalFreeFn free = nullptr;
};

constexpr std::size_t kSlotCount = static_cast<std::size_t>(GlobalId::Count);

// Plain aggregates with constant initialisation: no constructor runs at load.
std::array<Slot, kSlotCount> g_slots{};
bool g_created = false;
std::vector<GlobalId> g_createdOrder;
std::vector<GlobalId> g_freedOrder;

// Indexed by GlobalId, so the names must stay in the order of the enum; a missing entry would
// leave a null pointer at the end.
constexpr std::array<const char*, kSlotCount> kNames = {
    "BtreeErrorStack", "ScreenSS", "ProtSS", "Baender", "SysDialogs",
    "InetSS", "WebSS", "Messages", "QsoMatcher", "Modi", "LayoutBasis",
    "Colors", "Pictures", "Paint", "PrefixCallDefs", "Prefix", "Locator",
    "QsoDefs", "Verzeichnisse", "Projecte", "DBFkt", "SetupDefs", "Setups",
    "Scaling", "FileBaseSS", "SQLiteDriverListe", "ProjectDefs",
    "ContestDefs", "Tools", "PrintSS", "ContestFkt", "Statistik",
    "LogWindowFkt", "AlleRout", "ModulContestFkt", "UpdateFkt",
    "ProgrammFkt", "Dates", "Strings",
};

} // namespace

// id must name a real slot; Count lies outside the table. freeGlobals() uses the function set at
// the time it runs.
void setGlobalSlot(GlobalId id, GlobalCreateFn create, GlobalFreeFn free)
{
    auto& s = g_slots[static_cast<std::size_t>(id)];
    s.create = create;
    s.free = free;
}

void createGlobals()
{
    if (g_created)
        return;
    g_createdOrder.clear();
    for (std::size_t i = 0; i < kSlotCount; ++i) {
        if (g_slots[i].create) {
            g_slots[i].create();
            g_createdOrder.push_back(static_cast<GlobalId>(i));
        }
    }
    g_created = true;
}

void freeGlobals()
{
    if (!g_created)
        return;
    g_freedOrder.clear();
    // The record is left in place, so lastCreationOrder() still answers after freeing. A slot
    // without a free function is listed as freed too.
    for (auto it = g_createdOrder.rbegin(); it != g_createdOrder.rend(); ++it) {
        const auto& s = g_slots[static_cast<std::size_t>(*it)];
        if (s.free)
            s.free();
        g_freedOrder.push_back(*it);
    }
    g_created = false;
}

bool globalsCreated() { return g_created; }

const char* globalName(GlobalId id)
{
    const auto i = static_cast<std::size_t>(id);
    return i < kSlotCount ? kNames[i] : "";
}

const std::vector<GlobalId>& lastCreationOrder() { return g_createdOrder; }
const std::vector<GlobalId>& lastFreeingOrder() { return g_freedOrder; }

} // namespace melvok
