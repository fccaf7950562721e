// IsamEngine status, files, byte-range locks, engine start and stop, and the
// entry and exit step of every public operation.

#include "storage/recordfile/engine/btree_p.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace melvok {
namespace isam_internal {

namespace {

// Constant initialisation means the status is ready before any constructor of a static object
// runs.
constinit IsamStatus gIsamStatus{};

// One locked byte range of a handle. The table finds it by start alone, so a handle can hold only
// one range per start, whatever the length.
struct IsamLockRange {
    int64_t start;
    int64_t len;
    // Number of lock calls still to be matched by an unlock. The operating system holds the range
    // once, however high this goes.
    int32_t uses;
};
// Handles in order, each with its ranges in order of their start.
std::map<int, std::map<int64_t, IsamLockRange>>& isamLockTable()
{
    static std::map<int, std::map<int64_t, IsamLockRange>> table;
    return table;
}
// Limits two things separately in isamLockRangeOnce: the number of handles in the table, and the
// number of ranges of one handle.
constexpr size_t kIsamLockTableMax = 4000;

// A range this process holds already is locked once more by counting one
// more use. Empty for a range it does not hold; false for one it holds with
// another length.
std::optional<bool> isamLockNochmals(const IsamFile& f, int64_t start, int64_t len)
{
    auto& table = isamLockTable();
    const auto h = table.find(f.fd);
    if (h == table.end())
        return std::nullopt;
    // Only an equal start is found. A range that merely overlaps a held one counts as not held and
    // goes on to be locked as a new one.
    const auto r = h->second.find(start);
    if (r == h->second.end())
        return std::nullopt;
    if (r->second.len != len)
        return false;
    ++r->second.uses;
    return true;
}

// Tells a missing file from a missing directory, since ENOENT stands for both. A name without a
// slash lies in the current directory, which is taken as present, and "/x" needs its own case
// because the part before the slash would be empty.
bool isamParentExists(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return true;
    struct stat st {};
    const std::string dir = slash == 0 ? std::string("/") : path.substr(0, slash);
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes one attempt and does not wait: F_OFD_SETLK fails at once when another holder conflicts.
// The lock belongs to the open file description, so two separate opens of one file conflict even
// within this process. A failure records only the OS error and leaves StatusCode to the caller.
bool isamSysLock(IsamFile& f, int64_t start, int64_t len, bool lock)
{
    struct flock fl {};
    // A write lock needs a handle opened for writing, so a read-only file can take only a shared
    // lock.
    fl.l_type = lock ? (f.writable ? F_WRLCK : F_RDLCK) : F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = len;
    // Locks on an open file description require l_pid to be 0, otherwise fcntl rejects the call.
    fl.l_pid = 0;
    if (::fcntl(f.fd, F_OFD_SETLK, &fl) == 0)
        return true;
    isamOsFailure(lock ? BTOsLock : BTOsUnlock, errno);
    return false;
}

} // namespace

IsamStatus& isamStatus() { return gIsamStatus; }

// OsFunction and OsError are left alone here, so they keep the last failure across calls. Only the
// First fields start afresh, which lets isamOsFailure catch the first failure of the next
// operation.
void isamResetStatus()
{
    gIsamStatus.StatusOK = true;
    gIsamStatus.StatusCode = 0;
    gIsamStatus.FirstOsError = 0;
    gIsamStatus.FirstOsFunction = 0;
}

// Sets the outcome without touching the OS fields, so a caller can replace a detailed code with a
// broader one and the cause stays readable.
void isamSetStatus(int32_t code)
{
    gIsamStatus.StatusOK = code == 0;
    gIsamStatus.StatusCode = code;
}

void isamOsFailure(int16_t function, int err)
{
    gIsamStatus.OsFunction = function;
    gIsamStatus.OsError = err;
    // Clean-up after a failure may fail as well. The First pair keeps the original cause, while
    // OsFunction and OsError move on to the latest one.
    if (gIsamStatus.FirstOsError == 0) {
        gIsamStatus.FirstOsError = err;
        gIsamStatus.FirstOsFunction = function;
    }
}

// Translates errno according to what was being attempted. For example, ENOENT on "data/a.DAT" with
// Existing gives BTFileNotFound if "data" is a directory and BTPathNotFound if it is not. It only
// returns the code; the caller has to set it.
int32_t isamStatusForErrno(IsamErrKind kind, int err, const std::string& path)
{
    const bool missingFile = err == ENOENT && isamParentExists(path);
    const bool missingPath = err == ENOTDIR || (err == ENOENT && !missingFile);
    const bool tooMany = err == EMFILE || err == ENFILE;
    switch (kind) {
    case IsamErrKind::Existing:
        if (missingFile) return BTFileNotFound;
        if (missingPath) return BTPathNotFound;
        if (tooMany) return BTTooManyOpenFiles;
        return BTFileSystemFailure;
    // A create makes the file itself, so a missing file is no answer here and ENOENT with an
    // existing parent falls through to the general failure.
    case IsamErrKind::Create:
        if (missingPath) return BTPathNotFound;
        if (tooMany) return BTTooManyOpenFiles;
        return BTFileSystemFailure;
    case IsamErrKind::DeleteRename:
        if (missingFile) return BTFileNotFound;
        if (missingPath) return BTPathNotFound;
        return BTFileSystemFailure;
    case IsamErrKind::Io:
        if (err == EBADF) return BTInvalidHandle;
        return BTFileSystemFailure;
    }
    return BTFileSystemFailure;
}

// Resets f first, so f must not hold an open handle on entry: its descriptor would be lost. On
// failure fd is not set in f, and the status carries the reason. With mitMem the whole content is
// loaded, and later reads and writes work on that copy.
bool isamFileOpen(IsamFile& f, const std::string& name, bool readOnly, bool mitMem)
{
    f = IsamFile{};
    f.name = name;
    const int fd = ::open(name.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) {
        // errno is saved at once because the calls that follow, such as the stat in
        // isamParentExists, may overwrite it.
        const int err = errno;
        isamOsFailure(BTOsOpen, err);
        isamSetStatus(isamStatusForErrno(IsamErrKind::Existing, err, name));
        return false;
    }
    struct stat st {};
    // Opening a directory read-only succeeds, so the type has to be checked on the open handle.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        isamOsFailure(BTOsOpen, S_ISDIR(st.st_mode) ? EISDIR : errno);
        ::close(fd);
        isamSetStatus(BTFileSystemFailure);
        return false;
    }
    f.fd = fd;
    f.writable = !readOnly;
    if (mitMem) {
        f.mem.resize(static_cast<size_t>(st.st_size));
        // memMode is still false here, which makes the read go to the file. Were it set earlier,
        // isamFileReadSome would copy the zeroed buffer onto itself. An empty file skips the read.
        if (!f.mem.empty() && !isamFileReadAt(f, 0, f.mem.data(), f.mem.size())) {
            ::close(fd);
            f = IsamFile{};
            return false;
        }
        f.memMode = true;
    }
    return true;
}

// An existing file of that name is emptied, not refused. A caller that must not overwrite has to
// check first, as isamFileCopy does.
bool isamFileCreate(IsamFile& f, const std::string& name)
{
    f = IsamFile{};
    f.name = name;
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int err = errno;
        isamOsFailure(BTOsOpen, err);
        isamSetStatus(isamStatusForErrno(IsamErrKind::Create, err, name));
        return false;
    }
    f.fd = fd;
    f.writable = true;
    return true;
}

// Makes a read-only view that isamFileReadSome prefers to any other source. Without a handle, with
// a view already there or with an empty file it reports success and changes nothing, so true does
// not mean that MapPointer is set.
bool isamFileMap(IsamFile& f)
{
    if (f.fd < 0 || f.MapPointer)
        return true;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) {
        const int err = errno;
        isamOsFailure(BTOsSize, err);
        isamSetStatus(isamStatusForErrno(IsamErrKind::Io, err, f.name));
        return false;
    }
    // mmap refuses a length of 0, so an empty file stays without a view and is read the ordinary
    // way.
    if (st.st_size == 0)
        return true; // nothing to view
    // A shared mapping shows bytes later written through the handle. That matters because
    // isamFileWriteAt leaves the view in place when the file is not held in memory.
    void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_SHARED, f.fd, 0);
    if (p == MAP_FAILED) {
        const int err = errno;
        isamOsFailure(BTOsOpen, err);
        isamSetStatus(isamStatusForErrno(IsamErrKind::Io, err, f.name));
        return false;
    }
    f.MapPointer = static_cast<const uint8_t*>(p);
    // The length is fixed at this moment. Until the view is removed, reads end here and
    // isamFileSize returns this value, even if the file grows.
    f.MapFSize = static_cast<size_t>(st.st_size);
    return true;
}

void isamFileUnmap(IsamFile& f)
{
    if (f.MapPointer)
        ::munmap(const_cast<uint8_t*>(f.MapPointer), f.MapFSize);
    f.MapPointer = nullptr;
    f.MapFSize = 0;
}

// Closing a file that is not open succeeds, so it can be repeated. In memory mode the buffer is
// dropped without being written to the file.
bool isamFileClose(IsamFile& f)
{
    if (f.fd < 0)
        return true;
    isamFileUnmap(f);
    // Must come before close: the table is keyed by descriptor number, and the system hands out
    // numbers again, so entries left behind would pass for locks of the next file opened.
    isamUnlockAllRanges(f);
    const int rc = ::close(f.fd);
    const int err = errno;
    // Cleared even if close failed, because Linux has released the number by then and a second
    // close could hit another file.
    f.fd = -1;
    f.mem.clear();
    f.memMode = false;
    if (rc != 0) {
        isamOsFailure(BTOsClose, err);
        isamSetStatus(isamStatusForErrno(IsamErrKind::Io, err, f.name));
        return false;
    }
    return true;
}

// Reads up to n bytes from the view, the memory copy or the file, in that order. Returns the
// count, which is below n only at the end of the data, 0 at or past the end, and -1 on error with
// the status set. With 100 bytes stored, off 90 and n 20 give 10.
int64_t isamFileReadSome(IsamFile& f, int64_t off, void* buf, size_t n)
{
    if (off < 0) {
        isamOsFailure(BTOsSeek, EINVAL);
        isamSetStatus(BTFileSystemFailure);
        return -1;
    }
    if (f.MapPointer) {
        // Has to precede the subtraction below, which is unsigned and would wrap to a huge length
        // for an offset past the end.
        if (static_cast<uint64_t>(off) >= f.MapFSize)
            return 0;
        const size_t got = std::min(n, f.MapFSize - static_cast<size_t>(off));
        std::memcpy(buf, f.MapPointer + off, got);
        return static_cast<int64_t>(got);
    }
    if (f.memMode) {
        if (static_cast<uint64_t>(off) >= f.mem.size())
            return 0;
        const size_t got = std::min(n, f.mem.size() - static_cast<size_t>(off));
        std::memcpy(buf, f.mem.data() + off, got);
        return static_cast<int64_t>(got);
    }
    size_t done = 0;
    auto* p = static_cast<uint8_t*>(buf);
    // pread may deliver less than asked or be interrupted by a signal, so it is repeated until n
    // bytes are there or the file ends.
    while (done < n) {
        const ssize_t r = ::pread(f.fd, p + done, n - done, off + static_cast<int64_t>(done));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            isamOsFailure(BTOsRead, err);
            isamSetStatus(isamStatusForErrno(IsamErrKind::Io, err, f.name));
            return -1;
        }
        if (r == 0)
            break;
        done += static_cast<size_t>(r);
    }
    return static_cast<int64_t>(done);
}

// For callers that need all n bytes: a read cut off by the end of the file becomes BTShortRead.
// The bytes that were read are in buf even then.
bool isamFileReadAt(IsamFile& f, int64_t off, void* buf, size_t n)
{
    const int64_t got = isamFileReadSome(f, off, buf, n);
    if (got < 0)
        return false;
    if (static_cast<size_t>(got) != n) {
        isamSetStatus(BTShortRead);
        return false;
    }
    return true;
}

bool isamFileWriteAt(IsamFile& f, int64_t off, const void* buf, size_t n)
{
    if (off < 0) {
        isamOsFailure(BTOsSeek, EINVAL);
        isamSetStatus(BTFileSystemFailure);
        return false;
    }
    if (f.memMode) {
        // The view shows the file, not what was written in memory since.
        isamFileUnmap(f);
        // Writing past the end grows the buffer and fills the gap with zeros, as a file would:
        // with 10 bytes held, 5 bytes at offset 15 give a size of 20 and zeros at 10 to 14.
        if (f.mem.size() < static_cast<size_t>(off) + n)
            f.mem.resize(static_cast<size_t>(off) + n);
        std::memcpy(f.mem.data() + off, buf, n);
        return true;
    }
    size_t done = 0;
    const auto* p = static_cast<const uint8_t*>(buf);
    while (done < n) {
        const ssize_t r = ::pwrite(f.fd, p + done, n - done, off + static_cast<int64_t>(done));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            isamOsFailure(BTOsWrite, err);
            isamSetStatus(isamStatusForErrno(IsamErrKind::Io, err, f.name));
            return false;
        }
        // Without progress the loop would never end, so a write of 0 bytes is reported as a short
        // write.
        if (r == 0) {
            isamSetStatus(BTShortWrite);
            return false;
        }
        done += static_cast<size_t>(r);
    }
    return true;
}

// Writes in pieces of the static buffer's size: 5000 bytes go out as 2048, 2048 and 904. Nothing
// is written for n of 0 or less, and a failure midway leaves the earlier pieces in place.
bool isamFileWriteZeros(IsamFile& f, int64_t off, int64_t n)
{
    static const uint8_t zeros[2048] = {};
    while (n > 0) {
        const size_t chunk = static_cast<size_t>(std::min<int64_t>(n, sizeof zeros));
        if (!isamFileWriteAt(f, off, zeros, chunk))
            return false;
        off += static_cast<int64_t>(chunk);
        n -= static_cast<int64_t>(chunk);
    }
    return true;
}

// Takes the size from the same source, in the same order, as isamFileReadSome, so that the two
// agree on where the data ends. Returns -1 on error.
int64_t isamFileSize(IsamFile& f)
{
    if (f.MapPointer)
        return static_cast<int64_t>(f.MapFSize);
    if (f.memMode)
        return static_cast<int64_t>(f.mem.size());
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) {
        const int err = errno;
        isamOsFailure(BTOsSize, err);
        isamSetStatus(isamStatusForErrno(IsamErrKind::Io, err, f.name));
        return -1;
    }
    return st.st_size;
}

bool isamFileTruncate(IsamFile& f, int64_t len)
{
    if (f.memMode) {
        isamFileUnmap(f);
        f.mem.resize(static_cast<size_t>(len));
        return true;
    }
    if (::ftruncate(f.fd, len) != 0) {
        const int err = errno;
        isamOsFailure(BTOsWrite, err);
        isamSetStatus(isamStatusForErrno(IsamErrKind::Io, err, f.name));
        return false;
    }
    return true;
}

bool isamFileFlush(IsamFile& f)
{
    // A file held in memory has no writes pending on its handle, so there is nothing to sync.
    if (f.memMode || f.fd < 0)
        return true;
    if (::fsync(f.fd) != 0) {
        const int err = errno;
        isamOsFailure(BTOsFlush, err);
        isamSetStatus(isamStatusForErrno(IsamErrKind::Io, err, f.name));
        return false;
    }
    return true;
}

// Works by name and does not look at open handles. On Linux an open file loses its name but stays
// usable until it is closed.
bool isamFileDelete(const std::string& name)
{
    if (::unlink(name.c_str()) != 0) {
        const int err = errno;
        isamOsFailure(BTOsDelete, err);
        isamSetStatus(isamStatusForErrno(IsamErrKind::DeleteRename, err, name));
        return false;
    }
    return true;
}

// An existing target is replaced without notice, as rename does on POSIX systems. Errors are
// judged by the source path.
bool isamFileRename(const std::string& from, const std::string& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0) {
        const int err = errno;
        isamOsFailure(BTOsRename, err);
        isamSetStatus(isamStatusForErrno(IsamErrKind::DeleteRename, err, from));
        return false;
    }
    return true;
}

// True for regular files only; a directory of that name counts as not existing.
bool isamFileExists(const std::string& name)
{
    struct stat st {};
    return ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Copies to a name that must not exist yet. Every failure ends as BTShortWrite, whatever code the
// inner calls set; the OS fields still tell the cause where a system call failed.
bool isamFileCopy(const std::string& from, const std::string& to)
{
    IsamFile src;
    if (isamFileExists(to) || !isamFileOpen(src, from, true, false)) {
        isamSetStatus(BTShortWrite);
        return false;
    }
    // O_EXCL catches a target that appears after the check above. In that case the function leaves
    // without unlinking, since the file is not its own.
    const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        isamOsFailure(BTOsOpen, errno);
        isamFileClose(src);
        isamSetStatus(BTShortWrite);
        return false;
    }
    IsamFile dst;
    dst.fd = fd;
    dst.writable = true;
    dst.name = to;
    std::vector<uint8_t> buf(65536);
    int64_t off = 0;
    bool good = true;
    for (;;) {
        // The source was opened without memory mode, so at most one buffer of 65536 bytes is held
        // at a time. A count of 0 marks the end.
        const int64_t got = isamFileReadSome(src, off, buf.data(), buf.size());
        if (got < 0) { good = false; break; }
        if (got == 0) break;
        if (!isamFileWriteAt(dst, off, buf.data(), static_cast<size_t>(got))) { good = false; break; }
        off += got;
    }
    // The flush stands first so that it runs even when the copy has already failed. A failed flush
    // fails the copy, which then removes the target.
    good = isamFileFlush(dst) && good;
    isamFileClose(dst);
    isamFileClose(src);
    if (!good) {
        ::unlink(to.c_str());
        isamSetStatus(BTShortWrite);
    }
    return good;
}

// --- Lock table ---------------------------------------------------------------

bool isamLockRangeOnce(IsamFile& f, int64_t start, int64_t len)
{
    if (const auto nochmals = isamLockNochmals(f, start, len))
        return *nochmals;
    auto& table = isamLockTable();
    const auto h = table.find(f.fd);
    // A handle already known is measured by its own ranges, a new one by the number of handles.
    if ((h != table.end() ? h->second.size() : table.size()) >= kIsamLockTableMax)
        return false;
    if (isamEngine().lockMode != 0 && !isamSysLock(f, start, len, true))
        return false;
    table[f.fd][start] = IsamLockRange{start, len, 1};
    return true;
}

// Retries until the time is used up. With a delay of 50, a total of 200 and factor 1 it tries four
// times with three pauses, giving up after about 150 ms. The calling thread sleeps meanwhile. No
// StatusCode is set on failure.
bool isamLockRange(IsamFile& f, int64_t start, int64_t len, int factor)
{
    // A range held with another length does not become free by waiting.
    if (const auto nochmals = isamLockNochmals(f, start, len))
        return *nochmals;
    const IsamEngine& e = isamEngine();
    const int delay = std::max(1, e.lockDelayMs);
    const int total = e.lockTotalMs * std::max(1, factor);
    int spent = 0;
    for (;;) {
        if (isamLockRangeOnce(f, start, len))
            return true;
        // Without system locks no other process can be in the way, so waiting would change
        // nothing.
        if (e.lockMode == 0)
            return false;
        spent += delay;
        if (spent >= total)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    }
}

// Undoes one lock call. After two locks of the same range the first unlock only lowers the count,
// and the second releases it. Start and length must both match the lock call; otherwise the result
// is false and nothing changes.
bool isamUnlockRange(IsamFile& f, int64_t start, int64_t len)
{
    auto& table = isamLockTable();
    auto h = table.find(f.fd);
    if (h == table.end())
        return false;
    auto r = h->second.find(start);
    if (r == h->second.end() || r->second.len != len)
        return false;
    if (r->second.uses > 1) {
        --r->second.uses;
        return true;
    }
    // If the system refuses, the entry stays in the table, so the range still counts as held and
    // the unlock can be repeated.
    if (isamEngine().lockMode != 0 && !isamSysLock(f, start, len, false))
        return false;
    h->second.erase(r);
    // Handles without ranges are removed, since each handle in the table counts towards the limit.
    if (h->second.empty())
        table.erase(h);
    return true;
}

// Releases every range of the handle whatever its use count, from the highest start down. Errors
// do not stop it, and the entries go in any case.
void isamUnlockAllRanges(IsamFile& f)
{
    auto& table = isamLockTable();
    auto h = table.find(f.fd);
    if (h == table.end())
        return;
    for (auto r = h->second.rbegin(); r != h->second.rend(); ++r)
        if (isamEngine().lockMode != 0)
            isamSysLock(f, r->second.start, r->second.len, false);
    table.erase(h);
}

// Forgets the entries without calling the system: locks held there last until they are unlocked or
// their file is closed.
void isamClearLockTable() { isamLockTable().clear(); }

// --- IsamEngine -------------------------------------------------------------------

IsamEngine& isamEngine()
{
    // The single engine of the process, built on first use; its destructor runs at normal program
    // exit.
    static IsamEngine e;
    return e;
}

IsamEngine::~IsamEngine()
{
    // The program ends while blocks are open: close them, ignoring errors.
    while (!openBlocks.empty())
        closeBlockPrim(openBlocks.back());
}

// Compares addresses only and never reads through fb, so it can be asked about a pointer whose
// block is already gone.
bool isamBlockIsOpen(const IsamFileBlock* fb)
{
    const auto& list = isamEngine().openBlocks;
    return std::find(list.begin(), list.end(), fb) != list.end();
}

bool isamIsShared(const IsamFileBlock* fb) { return fb->NSP != nullptr; }

int isamStationCount() { return isamEngine().lockMode == 2 ? kStationSlotsSystem : 0; }

// Checks run from the general to the specific, and the first that fails sets the status and leaves
// m_ok false. Blocks without network support or held in memory need no lock and are done early.
// The destructor is the matching exit step.
IsamCall::IsamCall(IsamFileBlock* fb, int flags) : m_fb(fb), m_ok(false)
{
    isamResetStatus();
    IsamEngine& e = isamEngine();
    if (!e.started) { isamSetStatus(BTEngineNotStarted); return; }
    if (fb == nullptr) { isamSetStatus(BTNoSuchBlock); return; }
    if (fb == isamNoBlock()) { m_ok = true; return; }
    // The list is searched first, so ValidSign is read only from a block known to be open.
    if (!isamBlockIsOpen(fb) || fb->ValidSign != kValidSign) { isamSetStatus(BTNoSuchBlock); return; }
    if ((flags & FlagWrites) && fb->ReadOnlyFB) { isamSetStatus(BTWriteReadOnly); return; }
    IsamNetSupport* nsp = fb->NSP.get();
    const bool memMode = fb->DatF.memMode;
    // Writing to a shared block requires that the caller already holds the block lock, unless all
    // stations are read-only.
    if ((flags & FlagNeedLock) && !memMode && nsp && !nsp->AllStationsReadOnly && !nsp->Locked) {
        isamSetStatus(BTNeedsBlockLock);
        return;
    }
    if (flags & FlagCheckKey) {
        // The low byte of flags carries the key number, which counts from 1: with NrOfKeys 3, the
        // values 1 to 3 pass and 0 and 4 are refused.
        const int k = flags & 0xff;
        if (k == 0 || k > fb->NrOfKeys) { isamSetStatus(BTBadKeyNumber); return; }
    }
    if (memMode || !nsp) { m_ok = true; return; }
    nsp->FlagSetReadLocked = false;
    // A lock already held by the caller covers this call. Only when there is none is one taken for
    // the length of the call, and FlagSetReadLocked notes that the destructor has to give it back.
    if ((flags & FlagReadLock) && !nsp->Locked && !nsp->ReadLocked && !nsp->AllStationsReadOnly) {
        if (!oneCallReadLock(fb)) {
            if (isamStatus().StatusCode == BTFileSystemFailure)
                isamSetStatus(BTOneCallReadLockFailed);
            return;
        }
        nsp->FlagSetReadLocked = true;
    }
    m_ok = true;
}

IsamCall::~IsamCall()
{
    IsamStatus& s = isamStatus();
    if (s.StatusCode == BTNoSuchBlock || m_fb == isamNoBlock() || m_fb == nullptr)
        return;
    // The operation may itself have closed the block, so the pointer has to be looked up again
    // before it is used.
    if (!isamBlockIsOpen(m_fb))
        return;
    // On a read-only or shared block a general file system failure gets its own code.
    if (s.StatusCode == BTFileSystemFailure && (m_fb->ReadOnlyFB || m_fb->NSP))
        isamSetStatus(BTSharedSystemFailure);
    if (m_fb->NSP && m_fb->NSP->FlagSetReadLocked) {
        m_fb->NSP->FlagSetReadLocked = false;
        // The unlock may overwrite the global status, so a copy is kept. If the unlock fails, an
        // earlier error of the operation wins; BTOneCallUnlockFailed is reported only when the
        // operation had succeeded.
        const IsamStatus keep = s;
        if (!oneCallReadUnlock(m_fb)) {
            if (keep.StatusOK)
                isamSetStatus(BTOneCallUnlockFailed);
            else
                s = keep;
        }
    }
}

} // namespace isam_internal

using namespace isam_internal;

const IsamStatus& BTStatusRec() { return isamStatus(); }
bool BTStatusOK() { return isamStatus().StatusOK; }
int32_t BTStatusCode() { return isamStatus().StatusCode; }
// Puts back a status saved earlier, OS fields included, for instance after clean-up calls that
// reset it.
void BTRestoreStatus(const IsamStatus& s) { isamStatus() = s; }

// Sorts the current code into classes 0 to 4, with 0 for no error. For example 10210 gives 1,
// 10330 gives 2, 10005 gives 3, and any code not listed gives 4. The tests run in order, and a new
// code falls into class 4 unless it is added here.
int BTErrorClass()
{
    const int32_t c = isamStatus().StatusCode;
    if (c == 0)
        return 0;
    if (c == 9903 || (c >= 10200 && c <= 10299) || c == 10410)
        return 1;
    switch (c) {
    case 9900: case 10065: case 10110: case 10306: case 10330: case 10332: case 10335:
    case 10355: case 10360: case 10390: case 10397: case 10399:
        return 2;
    default:
        break;
    }
    if (c >= 10001 && c <= 10009)
        return 3;
    return 4;
}

// Returns the number of page buffers obtained, or 0 on failure with the reason in the status. At
// least 8 buffers must be asked for, and lockMode may only be 0 or 2. A second start without
// BTExitIsam between is refused and leaves the running engine as it is.
int32_t BTInitIsam(uint8_t lockMode, int32_t pageBuffers)
{
    IsamEngine& e = isamEngine();
    if (e.started) { isamSetStatus(BTEngineStarted); return 0; }
    if (pageBuffers <= 7) { isamSetStatus(BTTooFewBuffersAsked); return 0; }
    isamResetStatus();
    e.openBlocks.clear();
    if (lockMode != 0 && lockMode != 2) { isamSetStatus(BTLockModeNotSupported); return 0; }
    e.lockMode = lockMode;
    e.netSupport = lockMode != 0;
    if (!allocPageBuffers(pageBuffers)) {
        // Gives back whatever part of the buffers was obtained before the allocation failed.
        freePageBuffers();
        isamSetStatus(BTTooFewPageBuffers);
        return 0;
    }
    e.started = true;
    return static_cast<int32_t>(e.bufs.size());
}

void BTExitIsam()
{
    IsamEngine& e = isamEngine();
    isamResetStatus();
    if (!e.started) { isamSetStatus(BTEngineNotStarted); return; }
    int32_t first = 0;
    // Each pass takes the last block, so the loop ends only because closeBlockPrim removes it from
    // the list. Closing goes on after an error, and the first error is the one reported.
    while (!e.openBlocks.empty()) {
        const int32_t rc = closeBlockPrim(e.openBlocks.back());
        if (rc != 0 && first == 0)
            first = rc;
    }
    // After a failed close the engine stays started with its buffers. The list is empty by now, so
    // another call completes the stop.
    if (first != 0) {
        isamSetStatus(first);
        return;
    }
    e.started = false;
    freePageBuffers();
    e.vrecBuf.clear();
    // clear alone keeps the memory; this asks for it to be returned.
    e.vrecBuf.shrink_to_fit();
}

bool BTIsamStarted() { return isamEngine().started; }

bool BTNoNetSupport()
{
    isamResetStatus();
    return false;
}

// Values below 1 become 1, so a wait always makes progress. They apply to later lock calls.
void BTSetLockTiming(int delayMs, int totalMs, int writeFactor)
{
    IsamEngine& e = isamEngine();
    e.lockDelayMs = std::max(1, delayMs);
    e.lockTotalMs = std::max(1, totalMs);
    e.lockFactor = std::max(1, writeFactor);
}

void BTSetRebuildProgress(BTRebuildProgressFunc progress)
{
    isamEngine().progress = std::move(progress);
}

// Builds the file name for one part of a block. With "d/a.x;i/b", "IX" gives "i/b.IX", while "SAV"
// has no third part and gives "d/a.SAV". The comparison is case-sensitive, and anything after a
// third semicolon is ignored.
std::string BTFileName(const std::string& blockName, const char* ext)
{
    // Parts: data;index;sav. The index and "SAV" parts fall back to the data part.
    std::string parts[3];
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t semi = blockName.find(';', start);
        if (semi == std::string::npos) {
            parts[i] = blockName.substr(start);
            break;
        }
        parts[i] = blockName.substr(start, semi - start);
        start = semi + 1;
        if (i == 2)
            break;
    }
    const std::string e = ext;
    std::string base = parts[0];
    if (e == "IX" && !parts[1].empty())
        base = parts[1];
    else if (e == "SAV" && !parts[2].empty())
        base = parts[2];
    const size_t sep = base.find_last_of("/\\");
    const size_t dot = base.find_last_of('.');
    // Only a dot after the last separator starts an extension: "v1.2/abc" keeps its directory and
    // becomes "v1.2/abc.IX", not "v1.IX".
    if (dot != std::string::npos && (sep == std::string::npos || dot > sep))
        base.erase(dot);
    return base + "." + e;
}

} // namespace melvok
