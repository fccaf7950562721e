#include "core/services/files/anhangdatei.h"

#include "core/text/cp1252.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melvok {
namespace {

bool anhangFdatasync(int fd)
{
    int rc;
    do
        rc = ::fdatasync(fd);
    while (rc != 0 && errno == EINTR);
    return rc == 0;
}

bool anhangSchreibeAlles(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype rest = bytes.size();
    while (rest > 0) {
        const ssize_t n = ::write(fd, p, size_t(rest));
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = ENOSPC; // no byte taken, no error set: no room
        if (n <= 0)
            return false;
        p += n;
        rest -= n;
    }
    return true;
}

bool anhangGleicheDatei(int fd, const QString& pfad)
{
    struct stat offen {};
    struct stat amPfad {};
    return ::fstat(fd, &offen) == 0 && ::stat(QFile::encodeName(pfad).constData(), &amPfad) == 0
           && offen.st_dev == amPfad.st_dev && offen.st_ino == amPfad.st_ino;
}

} // namespace

TAnhangDatei::TAnhangDatei(SyncFkt syncFkt)
    : sync(syncFkt ? std::move(syncFkt) : SyncFkt(anhangFdatasync))
{
    syncThread = std::thread([this] { syncSchleife(); });
}

TAnhangDatei::~TAnhangDatei()
{
    {
        std::lock_guard<std::mutex> l(m);
        ende = true;
    }
    cv.notify_all();
    // The thread runs every sync asked for before it ends.
    syncThread.join();
    if (fd >= 0)
        ::close(fd);
}

void TAnhangDatei::syncSchleife()
{
    std::unique_lock<std::mutex> l(m);
    for (;;) {
        cv.wait(l, [this] { return ende || angefordert > erledigt; });
        if (angefordert == erledigt)
            return; // ended with nothing pending
        // Every line written before this point is covered by this one sync.
        const std::uint64_t ziel = angefordert;
        const int f = fd;
        l.unlock();
        const bool ok = sync(f);
        l.lock();
        erledigt = ziel;
        if (!ok)
            fehlschlag = true;
        cv.notify_all();
    }
}

void TAnhangDatei::warteGesperrt(std::unique_lock<std::mutex>& l)
{
    cv.wait(l, [this] { return erledigt == angefordert; });
}

bool TAnhangDatei::haengeAn(const QString& neuPfad, const QStringList& zeilen, QString* grund)
{
    if (neuPfad.isEmpty())
        return false;
    // A file replaced behind the open descriptor (written anew through a
    // temporary file and rename) is opened again: lines written to the old
    // one would be lost.
    if (fd >= 0 && (neuPfad != pfad || !anhangGleicheDatei(fd, neuPfad)))
        schliesse();
    if (fd < 0) {
        const int f = ::open(QFile::encodeName(neuPfad).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (f < 0) {
            if (grund)
                *grund = qt_error_string(errno);
            return false;
        }
        std::lock_guard<std::mutex> l(m);
        fd = f;
        pfad = neuPfad;
    }
    QByteArray bytes;
    for (const QString& z : zeilen) {
        bytes += toCp1252(z);
        bytes += "\r\n";
    }
    if (!anhangSchreibeAlles(fd, bytes)) {
        if (grund)
            *grund = qt_error_string(errno);
        // The file may hold part of the lines: the next append starts over
        // with a fresh descriptor (the owner writes the whole file first).
        schliesse();
        return false;
    }
    {
        std::lock_guard<std::mutex> l(m);
        ++angefordert;
    }
    cv.notify_all();
    return true;
}

void TAnhangDatei::schliesse()
{
    std::unique_lock<std::mutex> l(m);
    warteGesperrt(l);
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    pfad.clear();
}

bool TAnhangDatei::warte()
{
    std::unique_lock<std::mutex> l(m);
    warteGesperrt(l);
    return !fehlschlag;
}

bool TAnhangDatei::warteHoechstens(std::chrono::milliseconds frist)
{
    std::unique_lock<std::mutex> l(m);
    return cv.wait_for(l, frist, [this] { return erledigt == angefordert; });
}

bool TAnhangDatei::syncFehlschlagAbholen()
{
    std::lock_guard<std::mutex> l(m);
    const bool f = fehlschlag;
    fehlschlag = false;
    return f;
}

} // namespace melvok
