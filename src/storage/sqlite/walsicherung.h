#pragma once
// The program's one worker that moves the pages of a database's write-ahead
// log back into the database file (a checkpoint), away from the thread that
// committed them. SQLite would otherwise do it inside the commit that lets
// the log pass its threshold: after a large batch the operator waits for
// every page to be read back and written again before the batch is
// reported done. The commit already synced the log, so a checkpoint later
// stores nothing that was not durable before; it only keeps the log short.
//
// Each job opens a connection of its own on the worker thread (a
// connection is used by one thread only) and closes it again, so no
// database is held open between jobs. Nothing here touches Qt.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace melvok {

class WalSicherung {
public:
    // Pages in the log from which a commit hands its database over:
    // SQLite's own threshold for its checkpoint inside the commit.
    static constexpr int kSeitenSchwelle = 1000;
    // Milliseconds a job waits for a lock it needs to read the log's index.
    static constexpr int kBusyTimeoutMs = 1000;

    // The program's worker; its thread starts with the first job and is
    // stopped and joined when the program exits.
    static WalSicherung& instanz();

    WalSicherung() = default;
    ~WalSicherung();
    WalSicherung(const WalSicherung&) = delete;
    WalSicherung& operator=(const WalSicherung&) = delete;

    // Queues a checkpoint of the database file (its full path) and returns
    // at once. A file already waiting is not queued again; one being
    // checkpointed is, as its log may have grown since the job began.
    // Ignored once the worker has stopped.
    void uebergib(const std::string& pfad);
    // Before the last connection of a file closes: its waiting job is
    // dropped and a running one is waited for. SQLite checkpoints and
    // removes the log on the last close only when no other connection has
    // the file open, and a job's connection is one.
    void vorSchliessen(const std::string& pfad);
    // Waits until no job waits or runs; false when ms passed first.
    bool warteBisLeer(int ms);
    // Jobs queued so far (a file already waiting is not counted again).
    std::uint64_t uebergeben() const;
    // The texts of failed checkpoints since the last call, oldest first;
    // the connection's own thread traces them. A failed checkpoint is
    // simply retried with the next large commit.
    bool hatFehler() const;
    std::vector<std::string> nimmFehler();
    // Ends the thread: a running job finishes, waiting ones are dropped.
    void stoppe();
    // Called on the worker thread once a job's connection has found the
    // log (and so holds the file open), before it checkpoints: lets a test
    // close a database while a job runs.
    void setzeNachOeffnen(std::function<void(const std::string&)> f);

private:
    void schleife();
    // The checkpoint of one file; the error text, empty when none.
    std::string sichere(const std::string& pfad);

    mutable std::mutex m_mutex;
    std::condition_variable m_neu;    // a job waits, or stop
    std::condition_variable m_fertig; // a job ended
    std::deque<std::string> m_warteschlange;
    std::string m_laufend;            // the file of the running job
    bool m_laeuft = false;
    bool m_gestartet = false;
    bool m_gestoppt = false;
    std::uint64_t m_uebergeben = 0;
    std::vector<std::string> m_fehler;
    std::atomic<bool> m_fehlerDa{false}; // read without the lock by every commit
    std::function<void(const std::string&)> m_nachOeffnen;
    std::thread m_thread;
};

} // namespace melvok
