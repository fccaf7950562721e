// The heap's regions for large pages: blocks as tcmalloc asks for them, the
// cases left to tcmalloc's own allocator, and that the program runs on it.

#ifdef MELVOK_GROSSSEITEN

#include "grossseiten.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace melvok {
namespace {

// Stands in for tcmalloc's own allocator and counts what reaches it.
class TErsatzAllocator final : public SysAllocator
{
public:
    void* Alloc(std::size_t size, std::size_t* actual_size, std::size_t) override
    {
        ++aufrufe;
        if (actual_size)
            *actual_size = size;
        return &platz;
    }
    int aufrufe = 0;
    alignas(64) char platz[64] = {};
};

constexpr std::size_t kSeite = 8192; // tcmalloc's page

TEST(GrossSeiten, PiecesAreAlignedWritableAndApart)
{
    TErsatzAllocator ersatz;
    TGrossSeitenAllocator a(&ersatz);
    struct Stueck {
        std::uintptr_t p;
        std::size_t n;
    };
    std::vector<Stueck> stuecke;
    // Sizes as tcmalloc asks (its pages) and one it would round itself.
    for (std::size_t n : {kSeite, 16 * kSeite, std::size_t(1) << 20, 3 * kSeite + 100}) {
        std::size_t echt = 0;
        void* p = a.Alloc(n, &echt, kSeite);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % kSeite, 0u);
        EXPECT_GE(echt, n);
        EXPECT_EQ(echt % kSeite, 0u);
        std::memset(p, 0xab, echt); // the whole region may be used
        stuecke.push_back({reinterpret_cast<std::uintptr_t>(p), echt});
    }
    EXPECT_EQ(stuecke.front().p % TGrossSeitenAllocator::kGrossSeite, 0u) << "a region starts on a large page";
    for (std::size_t i = 1; i < stuecke.size(); ++i)
        EXPECT_GE(stuecke[i].p, stuecke[i - 1].p + stuecke[i - 1].n) << "block " << i << " overlaps";
    EXPECT_EQ(a.bereiche(), 1);
    EXPECT_EQ(ersatz.aufrufe, 0);
}

TEST(GrossSeiten, APieceThatDoesNotFitOpensANewRegion)
{
    TErsatzAllocator ersatz;
    TGrossSeitenAllocator a(&ersatz);
    const std::size_t gross = TGrossSeitenAllocator::kBereich - 4 * kSeite;
    std::size_t echt = 0;
    auto* erstes = static_cast<char*>(a.Alloc(gross, &echt, kSeite));
    ASSERT_NE(erstes, nullptr);
    auto* zweites = static_cast<char*>(a.Alloc(8 * kSeite, &echt, kSeite));
    ASSERT_NE(zweites, nullptr);
    EXPECT_EQ(a.bereiche(), 2);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(zweites) % TGrossSeitenAllocator::kGrossSeite, 0u);
    EXPECT_TRUE(zweites >= erstes + gross || zweites + 8 * kSeite <= erstes);
    zweites[8 * kSeite - 1] = 1;
    // A whole region in one block still comes from a region.
    EXPECT_NE(a.Alloc(TGrossSeitenAllocator::kBereich, &echt, kSeite), nullptr);
    EXPECT_EQ(a.bereiche(), 3);
    EXPECT_EQ(ersatz.aufrufe, 0);
}

TEST(GrossSeiten, WhatARegionCannotServeGoesToTheAllocatorBefore)
{
    struct Fall {
        std::size_t size, alignment;
    };
    const Fall faelle[] = {
        {TGrossSeitenAllocator::kBereich + kSeite, kSeite},         // larger than a region
        {kSeite, TGrossSeitenAllocator::kGrossSeite * 2},           // aligned past a large page
        {kSeite, 3 * 4096},                                         // no power of two
        {kSeite, 0},
        {0, kSeite},
    };
    for (const Fall& f : faelle) {
        TErsatzAllocator ersatz;
        TGrossSeitenAllocator a(&ersatz);
        std::size_t echt = 0;
        EXPECT_EQ(a.Alloc(f.size, &echt, f.alignment), static_cast<void*>(ersatz.platz)) << f.size << " " << f.alignment;
        EXPECT_EQ(ersatz.aufrufe, 1);
        EXPECT_EQ(a.bereiche(), 0);
    }
    TGrossSeitenAllocator ohne(nullptr);
    EXPECT_EQ(ohne.Alloc(kSeite, nullptr, 3), nullptr);
}

TEST(GrossSeiten, TheProgramsHeapRunsOnIt)
{
    EXPECT_NE(dynamic_cast<TGrossSeitenAllocator*>(MallocExtension::instance()->GetSystemAllocator()), nullptr);
    // A block past what tcmalloc held at start comes through it and works.
    std::vector<char> gross(std::size_t(48) << 20, 'x');
    EXPECT_EQ(gross[gross.size() - 1], 'x');
}

} // namespace
} // namespace melvok

#endif
