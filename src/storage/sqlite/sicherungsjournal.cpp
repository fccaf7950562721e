#include "storage/sqlite/sicherungsjournal.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace melvok {

namespace {

// SQLite writes a savepoint's journal page record by page record at the
// end and reads it back only to undo; it never syncs or locks such a file.
struct JournalDatei {
    sqlite3_file basis; // must come first: SQLite sees only this
    char* daten;
    sqlite3_int64 groesse;   // bytes written (the file's size)
    sqlite3_int64 kapazitaet; // bytes the buffer holds
};

std::atomic<int> g_offen{0};
std::atomic<std::int64_t> g_bytes{0};

sqlite3_vfs g_vfs{};
sqlite3_vfs* g_basis = nullptr;
std::atomic<SicherungsjournalRealloc> g_realloc{nullptr};
SicherungsjournalRegistrierung g_registrierung = nullptr;

// SQLite's own threshold for moving a savepoint's journal from its memory
// to a file (its compiled-in default).
constexpr int kSqliteSpillVorgabe = 64 * 1024;

void* journalRealloc(void* alt, std::size_t groesse)
{
    const SicherungsjournalRealloc r = g_realloc.load();
    return r ? r(alt, groesse) : std::realloc(alt, groesse);
}

JournalDatei* alsJournal(sqlite3_file* f) { return reinterpret_cast<JournalDatei*>(f); }

int jClose(sqlite3_file* f)
{
    JournalDatei* j = alsJournal(f);
    g_bytes -= j->kapazitaet;
    --g_offen;
    std::free(j->daten);
    j->daten = nullptr;
    j->groesse = j->kapazitaet = 0;
    return SQLITE_OK;
}

int jRead(sqlite3_file* f, void* ziel, int n, sqlite3_int64 ab)
{
    const JournalDatei* j = alsJournal(f);
    if (n < 0 || ab < 0)
        return SQLITE_IOERR_READ;
    const sqlite3_int64 da = std::clamp<sqlite3_int64>(j->groesse - ab, 0, n);
    if (da > 0)
        std::memcpy(ziel, j->daten + ab, std::size_t(da));
    if (da < n) {
        // SQLite's contract for a read past the end: the rest is zeros.
        std::memset(static_cast<char*>(ziel) + da, 0, std::size_t(n - da));
        return SQLITE_IOERR_SHORT_READ;
    }
    return SQLITE_OK;
}

int jWrite(sqlite3_file* f, const void* quelle, int n, sqlite3_int64 ab)
{
    JournalDatei* j = alsJournal(f);
    if (n < 0 || ab < 0)
        return SQLITE_IOERR_WRITE;
    const sqlite3_int64 ende = ab + n;
    if (ende > j->kapazitaet) {
        // Doubling keeps the copies few; the buffer stays for the batch.
        const sqlite3_int64 neu = std::max<sqlite3_int64>({ende, j->kapazitaet * 2, 64 * 1024});
        char* p = static_cast<char*>(journalRealloc(j->daten, std::size_t(neu)));
        if (!p)
            return SQLITE_IOERR_NOMEM;
        g_bytes += neu - j->kapazitaet;
        j->daten = p;
        j->kapazitaet = neu;
    }
    // A write past the end leaves a hole that reads as zeros, as in a file.
    if (ab > j->groesse)
        std::memset(j->daten + j->groesse, 0, std::size_t(ab - j->groesse));
    std::memcpy(j->daten + ab, quelle, std::size_t(n));
    j->groesse = std::max(j->groesse, ende);
    return SQLITE_OK;
}

int jTruncate(sqlite3_file* f, sqlite3_int64 groesse)
{
    JournalDatei* j = alsJournal(f);
    if (groesse < 0)
        return SQLITE_IOERR_TRUNCATE;
    // Shrinking keeps the buffer for the next save; growing reads as zeros.
    if (groesse > j->groesse) {
        const char null = 0;
        return jWrite(f, &null, 1, groesse - 1) == SQLITE_OK ? SQLITE_OK : SQLITE_IOERR_TRUNCATE;
    }
    j->groesse = groesse;
    return SQLITE_OK;
}

int jSync(sqlite3_file*, int) { return SQLITE_OK; }

int jFileSize(sqlite3_file* f, sqlite3_int64* groesse)
{
    *groesse = alsJournal(f)->groesse;
    return SQLITE_OK;
}

int jLock(sqlite3_file*, int) { return SQLITE_OK; }
int jUnlock(sqlite3_file*, int) { return SQLITE_OK; }

int jCheckReservedLock(sqlite3_file*, int* aus)
{
    *aus = 0;
    return SQLITE_OK;
}

int jFileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
int jSectorSize(sqlite3_file*) { return 0; }
int jDeviceCharacteristics(sqlite3_file*) { return 0; }

const sqlite3_io_methods kJournalMethoden = {
    1, // no shared memory and no memory mapping: a journal never needs them
    jClose, jRead, jWrite, jTruncate, jSync, jFileSize, jLock, jUnlock, jCheckReservedLock, jFileControl,
    jSectorSize, jDeviceCharacteristics,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

int vOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* ausFlags)
{
    if (!(flags & SQLITE_OPEN_SUBJOURNAL))
        return g_basis->xOpen(g_basis, name, f, flags, ausFlags);
    JournalDatei* j = alsJournal(f);
    j->basis.pMethods = &kJournalMethoden;
    j->daten = nullptr;
    j->groesse = j->kapazitaet = 0;
    ++g_offen;
    if (ausFlags)
        *ausFlags = flags;
    return SQLITE_OK;
}

// Everything but opening is the system layer's own.
int vDelete(sqlite3_vfs*, const char* name, int sync) { return g_basis->xDelete(g_basis, name, sync); }
int vAccess(sqlite3_vfs*, const char* name, int flags, int* aus) { return g_basis->xAccess(g_basis, name, flags, aus); }
int vFullPathname(sqlite3_vfs*, const char* name, int n, char* aus)
{
    return g_basis->xFullPathname(g_basis, name, n, aus);
}
void* vDlOpen(sqlite3_vfs*, const char* name) { return g_basis->xDlOpen(g_basis, name); }
void vDlError(sqlite3_vfs*, int n, char* aus) { g_basis->xDlError(g_basis, n, aus); }
void (*vDlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return g_basis->xDlSym(g_basis, h, sym); }
void vDlClose(sqlite3_vfs*, void* h) { g_basis->xDlClose(g_basis, h); }
int vRandomness(sqlite3_vfs*, int n, char* aus) { return g_basis->xRandomness(g_basis, n, aus); }
int vSleep(sqlite3_vfs*, int us) { return g_basis->xSleep(g_basis, us); }
int vCurrentTime(sqlite3_vfs*, double* aus) { return g_basis->xCurrentTime(g_basis, aus); }
int vGetLastError(sqlite3_vfs*, int n, char* aus)
{
    return g_basis->xGetLastError ? g_basis->xGetLastError(g_basis, n, aus) : 0;
}
int vCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* aus) { return g_basis->xCurrentTimeInt64(g_basis, aus); }
int vSetSystemCall(sqlite3_vfs*, const char* name, sqlite3_syscall_ptr p)
{
    return g_basis->xSetSystemCall(g_basis, name, p);
}
sqlite3_syscall_ptr vGetSystemCall(sqlite3_vfs*, const char* name) { return g_basis->xGetSystemCall(g_basis, name); }
const char* vNextSystemCall(sqlite3_vfs*, const char* name) { return g_basis->xNextSystemCall(g_basis, name); }

} // namespace

namespace {

bool registriereSchicht()
{
    sqlite3_vfs* basis = sqlite3_vfs_find(nullptr);
    // The layer passes on the methods of version 3 and needs a system
    // layer that has them.
    if (!basis || basis->iVersion < 3)
        return false;
    g_basis = basis;
    g_vfs.iVersion = 3;
    g_vfs.szOsFile = std::max(basis->szOsFile, int(sizeof(JournalDatei)));
    g_vfs.mxPathname = basis->mxPathname;
    g_vfs.zName = kSicherungsjournalVfs;
    g_vfs.pAppData = nullptr;
    g_vfs.xOpen = vOpen;
    g_vfs.xDelete = vDelete;
    g_vfs.xAccess = vAccess;
    g_vfs.xFullPathname = vFullPathname;
    g_vfs.xDlOpen = vDlOpen;
    g_vfs.xDlError = vDlError;
    g_vfs.xDlSym = vDlSym;
    g_vfs.xDlClose = vDlClose;
    g_vfs.xRandomness = vRandomness;
    g_vfs.xSleep = vSleep;
    g_vfs.xCurrentTime = vCurrentTime;
    g_vfs.xGetLastError = vGetLastError;
    g_vfs.xCurrentTimeInt64 = vCurrentTimeInt64;
    g_vfs.xSetSystemCall = vSetSystemCall;
    g_vfs.xGetSystemCall = vGetSystemCall;
    g_vfs.xNextSystemCall = vNextSystemCall;
    const int rc = g_registrierung ? g_registrierung(&g_vfs, 1) : sqlite3_vfs_register(&g_vfs, 1);
    if (rc != SQLITE_OK) {
        g_basis = nullptr;
        return false;
    }
    return true;
}

} // namespace

bool installiereSicherungsjournal()
{
    if (g_basis)
        return true;
    // A savepoint's journal goes to the file system layer from its first
    // page (SQLite's own threshold would keep the first 64 KiB in its blocks
    // and move them over at the threshold). SQLite takes that setting only
    // before it starts, and finding the system layer starts it: the setting
    // comes first, and fails when SQLite runs already (nothing changed then).
    if (sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, 0) != SQLITE_OK)
        return false;
    if (registriereSchicht())
        return true;
    // Without the layer the threshold of 0 would send every savepoint's
    // journal to a temporary file: SQLite is stopped again (nothing else
    // has used it yet) and gets its own threshold back.
    sqlite3_shutdown();
    (void)sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, kSqliteSpillVorgabe);
    return false;
}

void setzeSicherungsjournalRealloc(SicherungsjournalRealloc r) { g_realloc = r; }
void setzeSicherungsjournalRegistrierung(SicherungsjournalRegistrierung r) { g_registrierung = r; }

sqlite3_vfs* sicherungsjournalVfs() { return g_basis ? &g_vfs : nullptr; }
int sicherungsjournaleOffen() { return g_offen.load(); }
std::int64_t sicherungsjournalBytes() { return g_bytes.load(); }

} // namespace melvok
