// The heap of tcmalloc on memory that the kernel may back with 2 MiB pages.
//
// A long import grows the heap by a few hundred megabytes: the page caches
// of the log and of the call database hold every page the run writes. On
// 4 KiB pages each first touch of the heap is a page fault (about 27,000 in
// an import of 100k QSOs), and in a virtual machine each fault costs
// microseconds; the B-tree and page-cache look-ups, which jump across all
// of that memory, also miss the address cache far more often on small
// pages. A desktop kernel commonly backs with large pages only memory that
// asks for them (transparent huge pages set to "madvise"), so the heap asks.
//
// A region is only reserved: the kernel backs what is touched, 2 MiB at a
// time where it can and 4 KiB where it cannot, so a small program stays
// small. tcmalloc's own allocator serves whatever a region cannot.

#include "grossseiten.h"

#include <sys/mman.h>

namespace melvok {

void* TGrossSeitenAllocator::weiter(std::size_t size, std::size_t* actual_size, std::size_t alignment)
{
    return m_vorher ? m_vorher->Alloc(size, actual_size, alignment) : nullptr;
}

void* TGrossSeitenAllocator::Alloc(std::size_t size, std::size_t* actual_size, std::size_t alignment)
{
    if (size == 0 || alignment == 0 || (alignment & (alignment - 1)) != 0 || alignment > kGrossSeite
        || size > kBereich)
        return weiter(size, actual_size, alignment);
    // tcmalloc asks in multiples of its own page; the blocks stay aligned.
    size = (size + alignment - 1) & ~(alignment - 1);
    std::uintptr_t p = (m_frei + alignment - 1) & ~(std::uintptr_t(alignment) - 1);
    if (m_frei == 0 || p > m_ende || m_ende - p < size) {
        // The rest of the old region stays untouched, so it costs no memory.
        if (!neuerBereich(size))
            return weiter(size, actual_size, alignment);
        p = m_frei;
    }
    m_frei = p + size;
    if (actual_size)
        *actual_size = size;
    return reinterpret_cast<void*>(p);
}

bool TGrossSeitenAllocator::neuerBereich(std::size_t size)
{
    if (size > kBereich)
        return false;
    // Reserved with room to start on a 2 MiB boundary; the slack at either
    // end is given back at once.
    const std::size_t laenge = kBereich + kGrossSeite;
    void* roh = mmap(nullptr, laenge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (roh == MAP_FAILED)
        return false;
    const auto anfang = reinterpret_cast<std::uintptr_t>(roh);
    const std::uintptr_t start = (anfang + kGrossSeite - 1) & ~(std::uintptr_t(kGrossSeite) - 1);
    const std::uintptr_t ende = start + kBereich;
    if (start > anfang)
        munmap(roh, start - anfang);
    if (anfang + laenge > ende)
        munmap(reinterpret_cast<void*>(ende), anfang + laenge - ende);
    // A kernel without large pages refuses the advice: ordinary pages then.
    (void)madvise(reinterpret_cast<void*>(start), kBereich, MADV_HUGEPAGE);
    m_frei = start;
    m_ende = ende;
    ++m_bereiche;
    return true;
}

namespace {

// Installed before main, while the heap is still small; what tcmalloc took
// before stays where it is.
const bool grossSeitenInstalliert = [] {
    MallocExtension* m = MallocExtension::instance();
    static TGrossSeitenAllocator a(m->GetSystemAllocator());
    m->SetSystemAllocator(&a);
    return true;
}();

} // namespace

} // namespace melvok
