#pragma once

// The system allocator beneath tcmalloc: blocks of large regions that the
// kernel may back with 2 MiB pages (grossseiten.cpp says why).

#include <gperftools/malloc_extension.h>

#include <cstddef>
#include <cstdint>

namespace melvok {

class TGrossSeitenAllocator final : public SysAllocator
{
public:
    static constexpr std::size_t kGrossSeite = std::size_t(2) << 20;
    static constexpr std::size_t kBereich = std::size_t(64) << 20;

    // `vorher` serves what a region cannot: a block larger than a region,
    // an alignment past 2 MiB, or no region to be had.
    explicit TGrossSeitenAllocator(SysAllocator* vorher) : m_vorher(vorher) {}

    // Called by tcmalloc under its own lock.
    void* Alloc(std::size_t size, std::size_t* actual_size, std::size_t alignment) override;

    // The regions taken so far (for the tests).
    int bereiche() const { return m_bereiche; }

private:
    bool neuerBereich(std::size_t size);
    void* weiter(std::size_t size, std::size_t* actual_size, std::size_t alignment);

    SysAllocator* m_vorher;
    std::uintptr_t m_frei = 0;
    std::uintptr_t m_ende = 0;
    int m_bereiche = 0;
};

} // namespace melvok
