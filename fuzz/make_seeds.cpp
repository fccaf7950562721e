// Writes the seed corpus of the record-file engine's fuzz target: small
// legacy files from the fixture generator, in the target's input layout.

#include "isam_fixture.h"

#include <filesystem>
#include <string>

using namespace melvok::isamfix;

namespace {

void seed(const std::string& dir, const std::string& name, uint8_t flags, const Bytes& dat,
          const Bytes& ix)
{
    Bytes in{flags, uint8_t(dat.size()), uint8_t(dat.size() >> 8)};
    in.insert(in.end(), dat.begin(), dat.end());
    in.insert(in.end(), ix.begin(), ix.end());
    writeFile(dir + "/" + name, in);
}

Bytes record(int L, const std::string& key)
{
    Bytes r(size_t(L), 0);
    for (size_t i = 0; i < key.size() && 4 + i < r.size(); ++i) r[4 + i] = uint8_t(key[i]);
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string dir = argc > 1 ? argv[1] : "seeds";
    std::filesystem::create_directories(dir);
    // Fixed records with one unique and one duplicates key, a small tree.
    std::vector<Bytes> recs;
    FixKey k1{4, false, {}, {}}, k2{6, true, {}, {}};
    for (int i = 0; i < 40; ++i) {
        std::string key = "K" + std::to_string(100 + i);
        recs.push_back(record(32, key));
        k1.entries.push_back({key, i + 1});
        k2.entries.push_back({"D" + std::to_string(i % 3), i + 1});
    }
    std::sort(k2.entries.begin(), k2.entries.end());
    seed(dir, "small-tree", 0, makeDataFile(32, 2, recs, {3, 7}), makeIndexFile({k1, k2}));
    // Two levels: 80 entries under one root.
    FixKey big{4, false, {}, {}};
    std::vector<Bytes> bigRecs;
    for (int i = 0; i < 80; ++i) {
        const std::string key = "B" + std::to_string(100 + i);
        big.entries.push_back({key, i + 1});
        bigRecs.push_back(record(24, key));
    }
    seed(dir, "two-levels", 2, makeDataFile(24, 1, bigRecs), makeIndexFile({big}));
    // Variable records of a slot length of 40: a head and a continuation.
    Bytes v = makeDataFile(40, 0, {Bytes(40, 0), Bytes(40, 0)});
    put16(v, 40 + 34, 34);
    put32(v, 40 + 36, 2);
    v[80] = 1;
    put16(v, 80 + 34, 10);
    seed(dir, "variable", 3, v, {});
    // A pending change and an empty block.
    seed(dir, "pending", 2, makeDataFile(32, 0, {record(32, "P")}, {}, true), {});
    seed(dir, "empty", 0, makeDataFile(21, 0, {}), {});
    return 0;
}
