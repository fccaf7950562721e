// A keeper of the blocks SQLite's in-memory savepoint journal writes in. The
// journal takes its blocks one at a time while a nested save changes pages
// and frees them all when the save ends; the general allocator merges the
// freed blocks and splits them again for the next save, which cost about a
// twentieth of an imported record. Given-back blocks of the journal's size
// wait here for the next save instead, up to a fixed number. (Keeping the
// cursors' blocks as well was tried: the general allocator serves those
// faster than a keeper.)
#include "storage/sqlite/sqlitespeicher.h"

#include <sqlite3.h>

#include <array>

namespace melvok {

namespace {

// The size SQLite's journal in memory asks for each block (its default
// chunk). A request of another size is passed on, so a library that uses
// other blocks only gains nothing.
constexpr int kSqlJournalBlock = 1024;
// Up to 4 MiB held: the journal of a save into a large log with its
// indexes takes a few hundred blocks.
constexpr std::size_t kSqlStapelMax = 4096;

struct SqlSpeicherStapel {
    sqlite3_mem_methods sqlite{};
    // The size SQLite's allocator records for a block of the journal's
    // size (its own rounding, or what the system allocator reports).
    int blockGroesse = 0;
};

SqlSpeicherStapel& sqlStapel()
{
    static SqlSpeicherStapel s;
    return s;
}

// The given-back blocks of one thread. A savepoint's journal is written and
// emptied on the thread that runs its connection, so each thread keeps its
// own blocks and no lock is taken: a locked operation on every block cost
// as much as the keeping saved. A block given back on another thread than
// the one that took it serves that thread next; a thread's blocks go back to
// SQLite's allocator when the thread ends.
struct SqlStapelFach {
    std::array<void*, kSqlStapelMax> frei{};
    std::size_t anzahl = 0;
    SqlStapelFach() = default;
    SqlStapelFach(const SqlStapelFach&) = delete;
    SqlStapelFach& operator=(const SqlStapelFach&) = delete;
    ~SqlStapelFach() { leeren(); }
    void leeren()
    {
        while (anzahl > 0)
            sqlStapel().sqlite.xFree(frei[--anzahl]);
    }
};

SqlStapelFach& sqlStapelFach()
{
    thread_local SqlStapelFach f;
    return f;
}

void* sqlStapelMalloc(int n)
{
    SqlSpeicherStapel& s = sqlStapel();
    if (n == kSqlJournalBlock) {
        SqlStapelFach& f = sqlStapelFach();
        if (f.anzahl > 0)
            return f.frei[--f.anzahl];
    }
    return s.sqlite.xMalloc(n);
}

void sqlStapelFree(void* p)
{
    SqlSpeicherStapel& s = sqlStapel();
    // A block's size is the one SQLite's allocator records for it, never
    // less than asked: a kept block serves any later request of the
    // journal's size.
    if (p && s.blockGroesse >= kSqlJournalBlock && s.sqlite.xSize(p) == s.blockGroesse) {
        SqlStapelFach& f = sqlStapelFach();
        if (f.anzahl < kSqlStapelMax) {
            f.frei[f.anzahl++] = p;
            return;
        }
    }
    s.sqlite.xFree(p);
}

void* sqlStapelRealloc(void* p, int n) { return sqlStapel().sqlite.xRealloc(p, n); }
int sqlStapelSize(void* p) { return sqlStapel().sqlite.xSize(p); }
int sqlStapelRoundup(int n) { return sqlStapel().sqlite.xRoundup(n); }
int sqlStapelInit(void* app) { return sqlStapel().sqlite.xInit(app); }

void sqlStapelShutdown(void* app)
{
    // The calling thread's blocks; another thread's go back when it ends.
    sqlStapelFach().leeren();
    sqlStapel().sqlite.xShutdown(app);
}

} // namespace

bool installiereSqlSpeicherStapel()
{
    SqlSpeicherStapel& s = sqlStapel();
    if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &s.sqlite) != SQLITE_OK || !s.sqlite.xMalloc)
        return false;
    void* probe = s.sqlite.xMalloc(kSqlJournalBlock);
    if (!probe)
        return false;
    s.blockGroesse = s.sqlite.xSize(probe);
    s.sqlite.xFree(probe);
    sqlite3_mem_methods m = s.sqlite;
    m.xMalloc = sqlStapelMalloc;
    m.xFree = sqlStapelFree;
    m.xRealloc = sqlStapelRealloc;
    m.xSize = sqlStapelSize;
    m.xRoundup = sqlStapelRoundup;
    m.xInit = sqlStapelInit;
    m.xShutdown = sqlStapelShutdown;
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &m) == SQLITE_OK;
}

std::size_t sqlSpeicherStapelFrei() { return sqlStapelFach().anzahl; }

} // namespace melvok
