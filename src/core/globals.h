#pragma once
// The program's start-up list: one global instance per service class,
// created in one fixed order and freed in the reverse order.
//
// The order itself is the explicit table in globals.cpp. A subsystem that
// owns some of these objects fills their slots with its install function
// (installCoreGlobals(), installServicesGlobals(), ...); the program and each
// test executable call the install functions of the libraries they link,
// then createGlobals(). Slots nobody filled are skipped, so every library
// can be started alone. Nothing is created by static initialisation.

#include <string>
#include <vector>

namespace melvok {

// Every global service object, in creation order.
enum class GlobalId {
    BtreeErrorStack,      // storage: error stack of the record-file engine
    ScreenSS,             // services: screen service
    ProtSS,               // core: protocol file service
    Baender,              // refdata: band table
    SysDialogs,           // controls: system-dialog wrapper
    InetSS,               // services: internet download
    WebSS,                // services: web and mail service
    Messages,             // controls: message dialogs
    QsoMatcher,           // logbook: QSO matcher
    Modi,                 // refdata: mode table
    LayoutBasis,          // forms: layout object
    Colors,               // forms: colour object
    Pictures,             // forms: picture-resource loader
    Paint,                // forms: paint object
    PrefixCallDefs,       // refdata: prefix and call table definitions
    Prefix,               // refdata: prefix object
    Locator,              // refdata: locator
    QsoDefs,              // logbook: QSO table definitions
    Verzeichnisse,        // core: folder finder
    Projecte,             // settings: project object
    DBFkt,                // storage: database starter
    SetupDefs,            // settings: settings table definitions
    Setups,               // settings: settings object
    Scaling,              // forms: scaling object
    FileBaseSS,           // services: file service
    SQLiteDriverListe,    // storage: SQLite connection list
    ProjectDefs,          // settings: project table definitions
    ContestDefs,          // contest: contest table definitions
    Tools,                // results: tool objects
    PrintSS,              // services: printer service
    ContestFkt,           // contest: contest definitions
    Statistik,            // search: statistics object
    LogWindowFkt,         // contestlog: the log window's function objects
    AlleRout,             // results: results object
    ModulContestFkt,      // shell: module object
    UpdateFkt,            // shell: update service
    ProgrammFkt,          // core: program hook object
    Dates,                // core: date object
    Strings,              // core: string object
    Count
};

using GlobalCreateFn = void (*)();
using GlobalFreeFn = void (*)();

// Fills one slot of the list. Calling it again replaces the functions.
void setGlobalSlot(GlobalId id, GlobalCreateFn create, GlobalFreeFn free);

// Creates every filled slot in list order; a second call without
// freeGlobals() in between does nothing.
void createGlobals();
// Frees what createGlobals() created, in reverse order.
void freeGlobals();
bool globalsCreated();

// Name of a slot, for traces and tests.
const char* globalName(GlobalId id);
// The slots created by the last createGlobals(), in creation order, and
// the slots freed by the last freeGlobals(), in freeing order.
const std::vector<GlobalId>& lastCreationOrder();
const std::vector<GlobalId>& lastFreeingOrder();

// The objects of this library (subsystem 1).
void installCoreGlobals();

// RAII helper for tests and main(): install first, then construct this.
class GlobalsScope {
public:
    GlobalsScope() { createGlobals(); }
    ~GlobalsScope() { freeGlobals(); }
    GlobalsScope(const GlobalsScope&) = delete;
    GlobalsScope& operator=(const GlobalsScope&) = delete;
};

} // namespace melvok
