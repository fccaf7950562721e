/*
 * Runs SQLite write-ahead log checkpoints one after another on a single background thread. Paths
 * enter a queue through uebergib, schleife takes them out in order, and sichere does the work on a
 * connection opened for that job. One mutex guards the queue, the running job's path and the
 * collected error texts, and is released while SQLite works. Two condition variables connect the
 * sides: one wakes the worker, the other wakes callers waiting for a job to end or the queue to
 * empty.
 */
#include "storage/sqlite/walsicherung.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <utility>

namespace melvok {

WalSicherung& WalSicherung::instanz()
{
    // Never deleted: a connection closed by a static object's destructor
    // after the exit handler still finds a (stopped) worker to ask.
    static WalSicherung* const worker = [] {
        auto* w = new WalSicherung;
        std::atexit([] { instanz().stoppe(); });
        return w;
    }();
    return *worker;
}

WalSicherung::~WalSicherung() { stoppe(); }

void WalSicherung::uebergib(const std::string& pfad)
{
    {
        std::lock_guard<std::mutex> l(m_mutex);
        if (m_gestoppt)
            return;
        if (std::find(m_warteschlange.begin(), m_warteschlange.end(), pfad) != m_warteschlange.end())
            return;
        m_warteschlange.push_back(pfad);
        ++m_uebergeben;
        if (!m_gestartet) {
            m_gestartet = true;
            m_thread = std::thread([this] { schleife(); });
        }
    }
    m_neu.notify_one();
}

void WalSicherung::vorSchliessen(const std::string& pfad)
{
    std::unique_lock<std::mutex> l(m_mutex);
    const auto it = std::find(m_warteschlange.begin(), m_warteschlange.end(), pfad);
    if (it != m_warteschlange.end()) {
        m_warteschlange.erase(it);
        // Dropping the last waiting job can empty the queue without any job ending, so
        // warteBisLeer has to be woken from here.
        if (m_warteschlange.empty() && !m_laeuft)
            m_fertig.notify_all();
    }
    // Waiting releases the mutex, which the worker needs to report its end. A running job for
    // another file does not hold the caller up.
    m_fertig.wait(l, [&] { return !m_laeuft || m_laufend != pfad; });
}

bool WalSicherung::warteBisLeer(int ms)
{
    std::unique_lock<std::mutex> l(m_mutex);
    return m_fertig.wait_for(l, std::chrono::milliseconds(ms),
                             [&] { return m_warteschlange.empty() && !m_laeuft; });
}

std::uint64_t WalSicherung::uebergeben() const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_uebergeben;
}

bool WalSicherung::hatFehler() const { return m_fehlerDa.load(std::memory_order_relaxed); }

std::vector<std::string> WalSicherung::nimmFehler()
{
    std::lock_guard<std::mutex> l(m_mutex);
    // Cleared under the mutex that schleife holds when it adds a text, so a later failure sets the
    // flag again and is not lost.
    m_fehlerDa.store(false, std::memory_order_relaxed);
    return std::exchange(m_fehler, {});
}

void WalSicherung::stoppe()
{
    {
        std::lock_guard<std::mutex> l(m_mutex);
        m_gestoppt = true;
        m_warteschlange.clear();
    }
    m_neu.notify_all();
    // Joined without the mutex, because a running job must take it again before schleife can see
    // the stop. A second call finds nothing to join.
    if (m_thread.joinable())
        m_thread.join();
    m_fertig.notify_all();
}

void WalSicherung::setzeNachOeffnen(std::function<void(const std::string&)> f)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_nachOeffnen = std::move(f);
}

void WalSicherung::schleife()
{
    std::unique_lock<std::mutex> l(m_mutex);
    for (;;) {
        m_neu.wait(l, [&] { return m_gestoppt || !m_warteschlange.empty(); });
        if (m_gestoppt)
            break;
        const std::string pfad = std::move(m_warteschlange.front());
        m_warteschlange.pop_front();
        // Set before the mutex is released, so vorSchliessen can see which file is in use during
        // the job.
        m_laufend = pfad;
        m_laeuft = true;
        l.unlock();
        std::string fehler = sichere(pfad);
        l.lock();
        if (!fehler.empty()) {
            m_fehler.push_back(std::move(fehler));
            m_fehlerDa.store(true, std::memory_order_relaxed);
        }
        m_laeuft = false;
        m_laufend.clear();
        m_fertig.notify_all();
    }
    m_laeuft = false;
}

std::string WalSicherung::sichere(const std::string& pfad)
{
    sqlite3* db = nullptr;
    // Never created: a file removed since its commit needs no checkpoint.
    int rc = sqlite3_open_v2(pfad.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // Extended codes keep the primary code in the low byte: SQLITE_CANTOPEN_ISDIR is 526, and
        // 526 & 0xff gives 14, SQLITE_CANTOPEN. The text is copied before the close because it
        // belongs to the connection.
        const int grund = db ? sqlite3_extended_errcode(db) : rc;
        std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        if ((grund & 0xff) == SQLITE_CANTOPEN)
            return {};
        return "WAL checkpoint " + pfad + ": " + text;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // The pages are synced as by the connections that wrote them: the file
    // before the log may start over. A connection finds the log at its
    // first read; before that the checkpoint has no log to work on and does
    // nothing.
    rc = sqlite3_exec(db, "PRAGMA synchronous=FULL; PRAGMA schema_version", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        std::function<void(const std::string&)> nachOeffnen;
        {
            std::lock_guard<std::mutex> l(m_mutex);
            // Copied so that the callback runs without the mutex and may itself call methods that
            // lock it.
            nachOeffnen = m_nachOeffnen;
        }
        if (nachOeffnen)
            nachOeffnen(pfad);
    }
    int imLog = -1;
    int kopiert = -1;
    if (rc == SQLITE_OK)
        rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &imLog, &kopiert);
    std::string text;
    // Busy: another connection checkpoints the file right now.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        text = "WAL checkpoint " + pfad + ": " + sqlite3_errmsg(db);
    sqlite3_close_v2(db);
    return text;
}

} // namespace melvok
