#pragma once
// A text file that grows by appended lines whose sync to disk runs on a
// thread of its own, so the thread that writes does not wait for the disk.
//
// Each append writes its lines (Windows-1252, CR LF after each line) in
// order, at once, through one descriptor that stays open: a failed write is
// answered at once. Its sync follows on the sync thread; syncs are coalesced
// (one sync covers every line written before it started). A failed sync is
// remembered until it is fetched (syncFehlschlagAbholen), so the owner can
// write the whole file again. Until its sync has run, a crash of the machine
// can lose lines already written; a killed process loses none (they are in
// the system's cache).
//
// Used from one thread (the owner's); only the sync runs on the other.

#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace melvok {

class TAnhangDatei {
public:
    // The sync of a descriptor: true when its data is on the disk.
    using SyncFkt = std::function<bool(int fd)>;

    // syncFkt: the sync of the written data; empty means fdatasync.
    explicit TAnhangDatei(SyncFkt syncFkt = {});
    // Waits for the pending sync, then closes the file.
    ~TAnhangDatei();
    TAnhangDatei(const TAnhangDatei&) = delete;
    TAnhangDatei& operator=(const TAnhangDatei&) = delete;

    // Appends the lines to the file at pfad in one write, creating it when
    // missing, and asks for their sync. True when every byte was written
    // (the sync follows). Another path than the last one's, or a file
    // replaced since, first waits for the pending sync of the old file.
    // grund, when given, gets the file system's words for a failure.
    bool haengeAn(const QString& pfad, const QStringList& zeilen, QString* grund = nullptr);

    // Waits until every line appended so far is synced (or its sync failed),
    // then closes the file: call it before the file is replaced, so the next
    // append opens the new file. The failure of a sync stays remembered.
    void schliesse();

    // Waits until every line appended so far is synced; false when a sync
    // failed and the failure is not fetched yet.
    bool warte();

    // Waits at most frist for the lines appended so far to be synced: true
    // when no sync is pending any more (failed or not), false when the time
    // ran out with the sync still running (a hanging disk or network folder).
    bool warteHoechstens(std::chrono::milliseconds frist);

    // Whether a sync failed since the last fetch; clears the mark.
    bool syncFehlschlagAbholen();

private:
    void syncSchleife();
    // With the lock held: waits until no sync is pending.
    void warteGesperrt(std::unique_lock<std::mutex>& l);

    SyncFkt sync;
    std::mutex m;
    std::condition_variable cv;
    // Owner thread only (the sync thread reads fd under the lock).
    QString pfad;
    int fd = -1;
    // Under the lock.
    std::uint64_t angefordert = 0;
    std::uint64_t erledigt = 0;
    bool fehlschlag = false;
    bool ende = false;
    std::thread syncThread;
};

} // namespace melvok
