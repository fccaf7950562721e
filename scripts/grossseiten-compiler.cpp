// Preloaded into the compiler, the assembler and the linker by the build
// (scripts/setup): their large anonymous mappings may be backed by 2 MiB
// pages.
//
// GCC keeps its trees in pages it maps itself, a few hundred megabytes for
// a Qt-heavy source, and touches each of them once: on 4 KiB pages that is
// about 100,000 page faults per compile. On a kernel that backs with large
// pages only memory that asks for them (transparent huge pages set to
// "madvise") and in a virtual machine, where a fault costs around ten
// microseconds, that was a fifth of every compile's time. The advice changes
// only how the memory is backed: the compiler's output is the same.

#include <cerrno>
#include <cstddef>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

// Where mmap's system call takes its arguments otherwise (32-bit x86 passes
// them in a block), the library is not built and the build runs without it.
static_assert(sizeof(void*) == 8 && sizeof(off_t) == 8, "mmap's arguments as on a 64-bit system");

namespace {

// A large page needs 2 MiB of one mapping; below 1 MiB the advice seldom
// pays, even where neighbouring mappings merge.
constexpr std::size_t kAbRatsam = std::size_t(1) << 20;

void* abbilden(void* adresse, std::size_t laenge, int schutz, int art, int fd, off_t versatz)
{
    // Straight to the kernel: asking the dynamic linker for the next mmap
    // could allocate, and an allocation could come back here.
    const long p = syscall(SYS_mmap, adresse, laenge, schutz, art, fd, versatz);
    if (p == -1)
        return MAP_FAILED;
    if ((art & MAP_ANONYMOUS) && (art & MAP_PRIVATE) && (schutz & PROT_WRITE) && laenge >= kAbRatsam) {
        // A kernel without large pages refuses the advice: ordinary pages
        // then, and the caller sees nothing of it.
        const int gesichert = errno;
        (void)madvise(reinterpret_cast<void*>(p), laenge, MADV_HUGEPAGE);
        errno = gesichert;
    }
    return reinterpret_cast<void*>(p);
}

} // namespace

extern "C" {

void* mmap(void* adresse, std::size_t laenge, int schutz, int art, int fd, off_t versatz) noexcept
{
    return abbilden(adresse, laenge, schutz, art, fd, versatz);
}

void* mmap64(void* adresse, std::size_t laenge, int schutz, int art, int fd, off_t versatz) noexcept
{
    return abbilden(adresse, laenge, schutz, art, fd, versatz);
}

} // extern "C"
