#pragma once
// A file system layer under SQLite for tests of a write that fails as a
// disk that runs out of room (or a failing device) makes it fail, without
// a small disk of its own and without root. Registered as SQLite's default
// over the layer that was the default before, it takes the connections
// opened while it stands; each write to one of their files asks the test's
// rule, which may answer with SQLite's error code (and the system's error
// number the failure leaves behind) instead of writing. Everything else
// goes to the layer below unchanged. One at a time; the object takes
// itself out again when it goes, and files still open on it write through
// from then on.

#include "storage/sqlite/sicherungsjournal.h"

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace melvok::testsupport {

class SchreibFehlerVfs {
public:
    // What a write gets instead of being written: SQLite's code (SQLITE_OK:
    // it is written) and the system's error number it leaves in errno.
    struct Fehler {
        int code = SQLITE_OK;
        int systemFehler = 0;
    };
    // The rule: the file's full name, where the write begins, how many bytes.
    // Called on the thread that writes (the log's worker writes too).
    using Regel = std::function<Fehler(const std::string& datei, sqlite3_int64 ab, int bytes)>;

    explicit SchreibFehlerVfs(Regel regel)
    {
        // The program's own layer first, as the program's first open sets it
        // up: SQLite takes it only before it starts.
        (void)installiereSicherungsjournal();
        Zustand& z = zustand();
        const std::lock_guard<std::mutex> sperre(z.mutex);
        z.regel = std::move(regel);
        z.abgelehnt = 0;
        z.basis = sqlite3_vfs_find(nullptr);
        if (!z.basis || z.basis == &z.vfs)
            return;
        z.vfs = *z.basis;
        z.vfs.zName = "melvok-test-schreibfehler";
        z.vfs.pNext = nullptr;
        z.vfs.xOpen = &SchreibFehlerVfs::oeffne;
        m_bereit = sqlite3_vfs_register(&z.vfs, 1) == SQLITE_OK;
    }
    ~SchreibFehlerVfs()
    {
        Zustand& z = zustand();
        if (m_bereit)
            sqlite3_vfs_unregister(&z.vfs);
        if (z.basis)
            sqlite3_vfs_register(z.basis, 1);
        const std::lock_guard<std::mutex> sperre(z.mutex);
        z.regel = {};
    }
    SchreibFehlerVfs(const SchreibFehlerVfs&) = delete;
    SchreibFehlerVfs& operator=(const SchreibFehlerVfs&) = delete;

    bool bereit() const { return m_bereit; }
    // The writes the rule refused so far.
    int abgelehnt() const { return zustand().abgelehnt.load(); }

private:
    struct Datei {
        const sqlite3_io_methods* methoden = nullptr;
        std::string name;
    };
    struct Zustand {
        std::mutex mutex;
        Regel regel;
        std::atomic<int> abgelehnt{0};
        sqlite3_vfs vfs{};
        sqlite3_vfs* basis = nullptr;
        // Each of the lower layer's method tables, with the write and the
        // close of this layer in it; and the files open through them.
        std::map<const sqlite3_io_methods*, std::unique_ptr<sqlite3_io_methods>> tabellen;
        std::map<sqlite3_file*, Datei> dateien;
    };
    static Zustand& zustand()
    {
        static Zustand z;
        return z;
    }

    static int oeffne(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* aus)
    {
        Zustand& z = zustand();
        const int rc = z.basis->xOpen(z.basis, name, f, flags, aus);
        if (rc != SQLITE_OK || !f->pMethods)
            return rc;
        const std::lock_guard<std::mutex> sperre(z.mutex);
        std::unique_ptr<sqlite3_io_methods>& tabelle = z.tabellen[f->pMethods];
        if (!tabelle) {
            tabelle = std::make_unique<sqlite3_io_methods>(*f->pMethods);
            tabelle->xWrite = &SchreibFehlerVfs::schreibe;
            tabelle->xClose = &SchreibFehlerVfs::schliesse;
        }
        z.dateien[f] = Datei{f->pMethods, name ? std::string(name) : std::string()};
        f->pMethods = tabelle.get();
        return SQLITE_OK;
    }
    static Datei datei(sqlite3_file* f)
    {
        Zustand& z = zustand();
        const std::lock_guard<std::mutex> sperre(z.mutex);
        return z.dateien.at(f);
    }
    static int schreibe(sqlite3_file* f, const void* daten, int bytes, sqlite3_int64 ab)
    {
        Zustand& z = zustand();
        const Datei d = datei(f);
        Fehler fehler;
        {
            const std::lock_guard<std::mutex> sperre(z.mutex);
            if (z.regel)
                fehler = z.regel(d.name, ab, bytes);
        }
        if (fehler.code != SQLITE_OK) {
            ++z.abgelehnt;
            errno = fehler.systemFehler;
            return fehler.code;
        }
        return d.methoden->xWrite(f, daten, bytes, ab);
    }
    static int schliesse(sqlite3_file* f)
    {
        const Datei d = datei(f);
        {
            Zustand& z = zustand();
            const std::lock_guard<std::mutex> sperre(z.mutex);
            z.dateien.erase(f);
        }
        f->pMethods = d.methoden;
        return d.methoden->xClose(f);
    }

    bool m_bereit = false;
};

} // namespace melvok::testsupport
