#pragma once
// Writes and reads legacy record files byte by byte, independently of the
// engine, so that tests and fuzz seeds start from files laid out as the
// format prescribes. Plain C++ (also used by the fuzz seed maker).

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace melvok::isamfix {

using Bytes = std::vector<uint8_t>;

inline void put32(Bytes& b, size_t off, int32_t v)
{
    if (b.size() < off + 4) b.resize(off + 4);
    for (int i = 0; i < 4; ++i) b[off + size_t(i)] = uint8_t(uint32_t(v) >> (8 * i));
}
inline void put16(Bytes& b, size_t off, int16_t v)
{
    if (b.size() < off + 2) b.resize(off + 2);
    b[off] = uint8_t(uint16_t(v));
    b[off + 1] = uint8_t(uint16_t(v) >> 8);
}
inline int32_t get32(const Bytes& b, size_t off)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(b[off + size_t(i)]) << (8 * i);
    return int32_t(v);
}
inline int16_t get16(const Bytes& b, size_t off) { return int16_t(b[off] | (b[off + 1] << 8)); }

inline int pageSize(int keyLen) { return 62 * (keyLen + 9) + 6; }

inline bool writeFile(const std::string& path, const Bytes& b)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = b.empty() || std::fwrite(b.data(), 1, b.size(), f) == b.size();
    return std::fclose(f) == 0 && ok;
}
inline Bytes readFile(const std::string& path)
{
    Bytes b;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return b;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) b.insert(b.end(), buf, buf + n);
    std::fclose(f);
    return b;
}

// A data file: slot 0 the header, then one slot per record. A record is the
// slot's bytes (cut or zero-filled to L); freeSlots are pushed on the free
// list in the order given (the last one given is the head).
inline Bytes makeDataFile(int32_t L, int32_t nrOfKeys, const std::vector<Bytes>& saetze,
                          const std::vector<int32_t>& freeSlots = {}, bool changesPending = false)
{
    Bytes b(size_t(L) * (saetze.size() + 1), 0);
    for (size_t i = 0; i < saetze.size(); ++i)
        std::memcpy(b.data() + size_t(L) * (i + 1), saetze[i].data(), std::min(saetze[i].size(), size_t(L)));
    int32_t head = -1;
    for (int32_t s : freeSlots) {
        put32(b, size_t(L) * size_t(s), head);
        head = s;
    }
    put32(b, 0, head);
    put32(b, 4, int32_t(freeSlots.size()));
    put32(b, 8, int32_t(saetze.size()));
    put32(b, 12, L);
    put32(b, 16, nrOfKeys);
    b[20] = changesPending ? 1 : 0;
    return b;
}

struct FixKey {
    int keyLen;
    bool dup;
    std::vector<std::pair<std::string, int32_t>> entries;   // sorted by the caller's order rules
    std::vector<size_t> leafSizes;   // optional: the leaves' item counts under one root
};

// An index file with one tree per key: a single leaf, or a root over leaves
// of 31..62 items (enough for fixtures of up to 3,968 entries per key).
inline Bytes makeIndexFile(const std::vector<FixKey>& keys)
{
    std::vector<int> col;
    int row = 0;
    for (const auto& k : keys) { col.push_back(row); row += pageSize(k.keyLen); }
    struct Pg { int32_t left = 0; std::vector<std::pair<std::pair<std::string, int32_t>, int32_t>> items; };
    std::vector<std::vector<Pg>> pages(keys.size());      // page 1.. per key
    std::vector<int32_t> roots(keys.size(), 0);
    for (size_t k = 0; k < keys.size(); ++k) {
        const auto& e = keys[k].entries;
        const size_t n = e.size();
        if (n == 0) continue;
        if (n <= 62) {
            Pg p;
            for (const auto& x : e) p.items.push_back({x, 0});
            pages[k].push_back(p);
            roots[k] = 1;
            continue;
        }
        const size_t m = keys[k].leafSizes.empty() ? (n + 1 + 62) / 63 : keys[k].leafSizes.size();
        const size_t inLeaves = n - (m - 1);
        size_t pos = 0;
        std::vector<std::pair<std::string, int32_t>> seps;
        for (size_t l = 0; l < m; ++l) {
            const size_t cnt = keys[k].leafSizes.empty()
                                   ? inLeaves / m + (l < inLeaves % m ? 1 : 0)
                                   : keys[k].leafSizes[l];
            Pg p;
            for (size_t i = 0; i < cnt; ++i) p.items.push_back({e[pos++], 0});
            pages[k].push_back(p);
            if (l + 1 < m) seps.push_back(e[pos++]);
        }
        Pg root;
        root.left = 1;
        for (size_t i = 0; i < seps.size(); ++i) root.items.push_back({seps[i], int32_t(i + 2)});
        pages[k].push_back(root);
        roots[k] = int32_t(pages[k].size());
    }
    size_t maxPages = 0;
    for (const auto& p : pages) maxPages = std::max(maxPages, p.size());
    Bytes b(size_t(row) * (maxPages + 1), 0);
    for (size_t k = 0; k < keys.size(); ++k) {
        const size_t h = size_t(col[k]);
        put32(b, h + 0, -1);
        put32(b, h + 4, 0);
        put32(b, h + 8, int32_t(pages[k].size()));
        put32(b, h + 12, pageSize(keys[k].keyLen));
        put32(b, h + 16, roots[k]);
        b[h + 20] = keys[k].dup ? 1 : 0;
        put32(b, h + 22, int32_t(keys[k].entries.size()));
        put16(b, h + 26, 62);
        const size_t itemLen = size_t(keys[k].keyLen) + 9;
        for (size_t p = 0; p < pages[k].size(); ++p) {
            const size_t off = size_t(row) * (p + 1) + h;
            put16(b, off, int16_t(pages[k][p].items.size()));
            put32(b, off + 2, pages[k][p].left);
            for (size_t i = 0; i < pages[k][p].items.size(); ++i) {
                const auto& it = pages[k][p].items[i];
                const size_t io = off + 6 + i * itemLen;
                put32(b, io, it.first.second);
                put32(b, io + 4, it.second);
                const std::string& key = it.first.first;
                b[io + 8] = uint8_t(key.size());
                std::memcpy(b.data() + io + 9, key.data(), key.size());
            }
        }
    }
    return b;
}

// The item count of every page of the key whose column starts at col, by
// page number (index 0 unused), in an index file with rows of rowLen bytes.
inline std::vector<int> pageCounts(const Bytes& ix, size_t rowLen, size_t col)
{
    std::vector<int> out{0};
    const int highest = get32(ix, col + 8);
    for (int p = 1; p <= highest; ++p)
        out.push_back(get16(ix, rowLen * size_t(p) + col));
    return out;
}

} // namespace melvok::isamfix
