#pragma once
// What another process sees of this process's hold on a live SQLite
// database, asked from a child process (fork). The kernel answers the child
// exactly, under any load, where its lock list in /proc/locks, produced a
// page at a time, may show a line twice or miss it while other processes
// take and free locks. The child never touches this process's locks: POSIX
// record locks are not inherited, and a child's close frees only its own.
// It uses plain system calls only, as a child of a process with threads
// must.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace melvok::testsupport {

namespace detail {

[[noreturn]] inline void kindEnde(int code)
{
    ::syscall(SYS_exit_group, code);
    __builtin_unreachable();
}

inline int kindOeffne(const QByteArray& name)
{
    return int(::syscall(SYS_openat, AT_FDCWD, name.constData(), O_RDONLY | O_CLOEXEC));
}

// The child's exit code; -1 when it could not run or did not end normally.
inline int warteAufKind(pid_t kind)
{
    if (kind < 0)
        return -1;
    int status = 0;
    while (::waitpid(kind, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace detail

// 1 when this process holds a lock on the bytes [start, start + laenge) of
// the file that keeps another process from writing them, 0 when it holds
// none there, -1 when the question failed.
inline int haeltSperre(const QString& pfad, off_t start, off_t laenge)
{
    const QByteArray name = QFile::encodeName(pfad);
    const pid_t ich = ::getpid();
    const pid_t kind = ::fork();
    if (kind == 0) {
        const int fd = detail::kindOeffne(name);
        if (fd < 0)
            detail::kindEnde(2);
        struct flock f {};
        f.l_type = F_WRLCK;
        f.l_whence = SEEK_SET;
        f.l_start = start;
        f.l_len = laenge;
        if (::syscall(SYS_fcntl, fd, F_GETLK, &f) != 0)
            detail::kindEnde(2);
        detail::kindEnde(f.l_type != F_UNLCK && f.l_pid == ich ? 1 : 0);
    }
    const int code = detail::warteAufKind(kind);
    return code == 0 || code == 1 ? code : -1;
}

// The two locks an open connection to a database in WAL mode holds for as
// long as it lives: the shared lock on the database file (the 510 bytes
// after the pending byte at 1 GiB), which keeps any other connection from
// checkpointing the write-ahead log and deleting it, and the shared lock on
// the shared-memory file's "dead man switch" byte (128), which tells others
// that the WAL index is in use.
struct TSqliteSperren {
    int datenbank = -1;
    int shm = -1;
    bool beide() const { return datenbank == 1 && shm == 1; }
};

inline TSqliteSperren sqliteSperren(const QString& db)
{
    constexpr off_t pendingByte = 0x40000000;
    return {haeltSperre(db, pendingByte + 2, 510), haeltSperre(db + QStringLiteral("-shm"), 128, 1)};
}

// The first n bytes of the file, read by a child: read here, the file would
// be opened and closed by this process, which frees its locks on it.
inline QByteArray ersteBytesImKind(const QString& pfad, int n)
{
    const QByteArray name = QFile::encodeName(pfad);
    int rohr[2];
    if (::pipe2(rohr, O_CLOEXEC) != 0)
        return {};
    const pid_t kind = ::fork();
    if (kind == 0) {
        const int fd = detail::kindOeffne(name);
        if (fd < 0)
            detail::kindEnde(2);
        char puffer[4096];
        const long gelesen = ::syscall(SYS_read, fd, puffer, n < int(sizeof puffer) ? n : int(sizeof puffer));
        if (gelesen < 0 || ::syscall(SYS_write, rohr[1], puffer, gelesen) != gelesen)
            detail::kindEnde(2);
        detail::kindEnde(0);
    }
    ::close(rohr[1]);
    QByteArray bytes;
    char puffer[4096];
    for (;;) {
        const ssize_t r = ::read(rohr[0], puffer, sizeof puffer);
        if (r > 0)
            bytes.append(puffer, r);
        else if (r == 0 || errno != EINTR)
            break;
    }
    ::close(rohr[0]);
    return detail::warteAufKind(kind) == 0 ? bytes : QByteArray();
}

} // namespace melvok::testsupport
