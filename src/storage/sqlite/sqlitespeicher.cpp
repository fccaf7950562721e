// A keeper of the blocks SQLite's in-memory savepoint journal writes in. The
// journal takes its blocks one at a time while a nested save changes pages
// and frees them all when the save ends; the general allocator merges the
// freed blocks and splits them again for the next save, which cost about a
// twentieth of an imported record. Given-back blocks of the journal's size
// wait here for the next save instead, up to a fixed number. (Keeping the
// cursors' blocks as well was tried: the general allocator serves those
// faster than a lock around a keeper.)
#include "storage/sqlite/sqlitespeicher.h"

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <thread>

namespace melvok {

namespace {

// The size SQLite's journal in memory asks for each block (its default
// chunk). A request of another size is passed on, so a library that uses
// other blocks only gains nothing.
constexpr int kSqlJournalBlock = 1024;
// Up to 4 MiB held: the journal of a save into a large log with its
// indexes takes a few hundred blocks.
constexpr std::size_t kSqlStapelMax = 4096;

// A lock held for a few instructions only (a push or a pop): cheaper than
// a mutex on every block, and a second thread waits just as long.
class SqlStapelSperre {
public:
    explicit SqlStapelSperre(std::atomic_flag& f) : m_f(f)
    {
        while (m_f.test_and_set(std::memory_order_acquire))
            std::this_thread::yield();
    }
    ~SqlStapelSperre() { m_f.clear(std::memory_order_release); }
    SqlStapelSperre(const SqlStapelSperre&) = delete;
    SqlStapelSperre& operator=(const SqlStapelSperre&) = delete;

private:
    std::atomic_flag& m_f;
};

struct SqlSpeicherStapel {
    sqlite3_mem_methods sqlite{};
    // The size SQLite's allocator records for a block of the journal's
    // size (its own rounding, or what the system allocator reports).
    int blockGroesse = 0;
    std::atomic_flag sperre = ATOMIC_FLAG_INIT;
    std::array<void*, kSqlStapelMax> frei{};
    std::size_t anzahl = 0;
};

SqlSpeicherStapel& sqlStapel()
{
    static SqlSpeicherStapel s;
    return s;
}

void* sqlStapelMalloc(int n)
{
    SqlSpeicherStapel& s = sqlStapel();
    if (n == kSqlJournalBlock) {
        SqlStapelSperre l(s.sperre);
        if (s.anzahl > 0)
            return s.frei[--s.anzahl];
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
        SqlStapelSperre l(s.sperre);
        if (s.anzahl < kSqlStapelMax) {
            s.frei[s.anzahl++] = p;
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
    SqlSpeicherStapel& s = sqlStapel();
    {
        SqlStapelSperre l(s.sperre);
        while (s.anzahl > 0)
            s.sqlite.xFree(s.frei[--s.anzahl]);
    }
    s.sqlite.xShutdown(app);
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

std::size_t sqlSpeicherStapelFrei()
{
    SqlSpeicherStapel& s = sqlStapel();
    SqlStapelSperre l(s.sperre);
    return s.anzahl;
}

} // namespace melvok
