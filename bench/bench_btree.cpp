// Speed of the record-file engine: inserting, finding and deleting 100,000
// keys, and reading every record in key order.

#include "storage/recordfile/engine/btree.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace melvok;

// Each pass handles this many keys, and the same number feeds SetItemsProcessed, so the reported
// rate is keys per second.
constexpr int kBenchKeys = 100000;

// A record file with one key index in a temporary directory of its own, open for as long as the
// object lives.
struct BenchBlock {
    BenchBlock()
    {
        // mkdtemp writes the directory's name over the X's, so this must be a writable array.
        char tmpl[] = "/tmp/melvok-bench-XXXXXX";
        dir = ::mkdtemp(tmpl);
        // The engine's start outlives a block; later blocks in the same process skip it.
        if (!BTIsamStarted())
            BTInitIsam(0, 160);
        name = dir + "/b";
        const IsamKeyDescr k{10, false};
        BTCreateFileBlock(name, 64, 1, &k);
        BTOpenFileBlock(fb, name, false, false, false, false, false);
    }
    ~BenchBlock()
    {
        // The file is closed before its directory is deleted.
        BTCloseFileBlock(fb);
        std::filesystem::remove_all(dir);
    }
    std::string dir, name;
    IsamFileBlockPtr fb = nullptr;
};

// The fixed seed gives every benchmark the same keys. Zero padding to ten digits, the most a
// 32-bit number needs, makes text order equal number order: 42 becomes 0000000042.
std::vector<std::string> benchKeys()
{
    std::vector<std::string> keys;
    std::mt19937 rng(3);
    for (int i = 0; i < kBenchKeys; ++i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%010u", unsigned(rng()));
        keys.emplace_back(buf);
    }
    return keys;
}

void fill(BenchBlock& b, const std::vector<std::string>& keys)
{
    std::vector<uint8_t> rec(64, 0);
    for (size_t i = 0; i < keys.size(); ++i) {
        int32_t ref = 0;
        // The record goes in first because its number, returned in ref, is what the key then
        // points to.
        BTAddRec(b.fb, ref, rec.data());
        BTAddKey(b.fb, 1, keys[i], ref);
    }
}

void BM_Insert100k(benchmark::State& state)
{
    const auto keys = benchKeys();
    for (auto _ : state) {
        // Built inside the timed loop, so creating, closing and removing the file count too.
        BenchBlock b;
        fill(b, keys);
        BTFlushFileBlock(b.fb);
    }
    state.SetItemsProcessed(state.iterations() * kBenchKeys);
}
BENCHMARK(BM_Insert100k)->Unit(benchmark::kMillisecond);

void BM_Find100k(benchmark::State& state)
{
    const auto keys = benchKeys();
    BenchBlock b;
    fill(b, keys);
    for (auto _ : state) {
        int32_t ref = 0;
        for (const auto& k : keys)
            BTFindKey(b.fb, 1, k, ref);
        benchmark::DoNotOptimize(ref);
    }
    state.SetItemsProcessed(state.iterations() * kBenchKeys);
}
BENCHMARK(BM_Find100k)->Unit(benchmark::kMillisecond);

void BM_Delete100k(benchmark::State& state)
{
    const auto keys = benchKeys();
    for (auto _ : state) {
        // Deleting uses up the keys, so each pass needs a freshly filled file, built off the
        // clock.
        state.PauseTiming();
        auto b = std::make_unique<BenchBlock>();
        fill(*b, keys);
        state.ResumeTiming();
        for (size_t i = 0; i < keys.size(); ++i)
            BTDeleteKey(b->fb, 1, keys[i], 0);
        state.PauseTiming();
        // Destroyed here, while the timer is still paused, to keep closing and removal out of the
        // result.
        b.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBenchKeys);
}
BENCHMARK(BM_Delete100k)->Unit(benchmark::kMillisecond);

void BM_ReadAllByKey(benchmark::State& state)
{
    const auto keys = benchKeys();
    BenchBlock b;
    fill(b, keys);
    std::vector<uint8_t> rec(64);
    for (auto _ : state) {
        std::string key;
        int32_t ref = 0;
        int n = 0;
        // Resets the position in the index, so each pass starts from the first key.
        BTClearKey(b.fb, 1);
        for (BTNextKey(b.fb, 1, ref, key); BTStatusOK(); BTNextKey(b.fb, 1, ref, key)) {
            BTGetRec(b.fb, ref, rec.data());
            ++n;
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kBenchKeys);
}
BENCHMARK(BM_ReadAllByKey)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
