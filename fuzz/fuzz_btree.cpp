// Fuzz target of the record-file engine: the input becomes a data file and
// an index file, which are opened, walked, read, changed and rebuilt. Any
// crash, hang, leak or out-of-bounds access is a finding; error statuses
// are the expected answer to damaged files.
//
// Input: byte 0 flags (bit 0 variable records, bit 1 also rebuild), bytes
// 1..2 the data file's length n (little-endian), n bytes of data file, the
// rest the index file.

#include "storage/recordfile/engine/btree.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Each input is stored under the same base name in one temporary folder, made at the first call
// and kept while the process lives, so a run replaces the files of the run before. The entry point
// opens the pair and hands the block to fuzzWalk, which reads through keys and records and then
// adds and deletes some. With the rebuild bit set, the files are rebuilt as that walk left them
// and walked again. Statuses only decide how far a step goes.
const std::string& fuzzDir()
{
    static const std::string dir = [] {
        // mkdtemp writes the chosen name over the X's, so the template must be a writable array.
        char tmpl[] = "/tmp/melvok-fuzz-XXXXXX";
        const char* d = ::mkdtemp(tmpl);
        if (!d)
            std::abort();
        return std::string(d);
    }();
    return dir;
}

void fuzzWrite(const std::string& name, const uint8_t* data, size_t n)
{
    // Mode "wb" empties a file left by the last input, and with n of 0 an empty file is still
    // created.
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (!f)
        std::abort();
    if (n > 0)
        std::fwrite(data, 1, n, f);
    std::fclose(f);
}

void fuzzWalk(melvok::IsamFileBlockPtr fb, bool variable)
{
    using namespace melvok;
    const int keys = BTNrOfKeys(fb);
    for (int k = 1; k <= keys && k <= 4; ++k) {
        std::string key;
        int32_t ref = 0;
        BTClearKey(fb, k);
        // Links in a damaged index may run in a circle, so the count must end the walk where no
        // status does.
        for (int i = 0; i < 5000; ++i) {
            BTNextKey(fb, k, ref, key);
            if (!BTStatusOK())
                break;
        }
        // Goes back from the ref and key at which the forward walk stopped.
        for (int i = 0; i < 200; ++i) {
            BTPrevKey(fb, k, ref, key);
            if (!BTStatusOK())
                break;
        }
        std::string probe = "M";
        BTSearchKey(fb, k, probe, ref);
        BTFindKey(fb, k, "A", ref);
        probe = "B";
        BTNextDiffKey(fb, k, probe, ref);
        probe = "Z";
        BTPrevDiffKey(fb, k, probe, ref);
        int32_t pos = 0;
        BTGetApprRelPos(fb, k, "K", 1, 100, pos);
        BTGetApprKeyAndRef(fb, k, 50, 100, ref, key);
        BTAddKey(fb, k, "FZ", 12345);
        BTDeleteKey(fb, k, "FZ", 12345);
        BTDeleteKey(fb, k, "A", 0);
    }
    const int32_t len = BTDatRecordSize(fb);
    const int32_t slots = BTFileLen(fb);
    // The extra 70000 bytes keep the buffer above the capacity of 65535 passed below, whatever
    // record length the file claims.
    std::vector<uint8_t> buf(size_t(len > 0 ? len : 1) + 70000);
    for (int32_t r = 1; r < slots && r < 300; ++r) {
        if (variable) {
            uint16_t cap = 65535;
            BTGetVariableRec(fb, r, buf.data(), cap);
        } else {
            BTGetRec(fb, r, buf.data());
        }
    }
    std::vector<uint8_t> rec(size_t(len > 0 ? len : 1), 0);
    int32_t ref = 0;
    if (variable) {
        // With the 40-byte slots of the rebuild, 300 bytes need several slots and 20 fit into one,
        // so the put shortens a chain.
        BTAddVariableRec(fb, ref, buf.data(), 300);
        if (BTStatusOK())
            BTPutVariableRec(fb, ref, buf.data(), 20);
        if (BTStatusOK())
            BTDeleteVariableRec(fb, ref);
    } else {
        BTAddRec(fb, ref, rec.data());
        if (BTStatusOK())
            BTDeleteRec(fb, ref);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace melvok;
    if (size < 3)
        return 0;
    if (!BTIsamStarted())
        BTInitIsam(0, 16);
    const bool variable = data[0] & 1;
    const bool rebuild = data[0] & 2;
    // Bytes 2C 01 give 300; an input of 100 bytes cuts that to 97 and leaves the index file empty.
    size_t datLen = size_t(data[1]) | (size_t(data[2]) << 8);
    if (datLen > size - 3)
        datLen = size - 3;
    const std::string base = fuzzDir() + "/f";
    ::unlink((base + ".SAV").c_str());
    ::unlink((base + ".MSG").c_str());
    fuzzWrite(base + ".DAT", data + 3, datLen);
    fuzzWrite(base + ".IX", data + 3 + datLen, size - 3 - datLen);

    IsamFileBlockPtr fb = nullptr;
    BTOpenFileBlock(fb, base, false, false, false, false, false);
    if (fb) {
        fuzzWalk(fb, variable);
        BTCloseFileBlock(fb);
    }
    // Runs even if the first open gave no block, so files too damaged to open still reach the
    // rebuild.
    if (rebuild) {
        const IsamKeyDescr keys[2] = {{4, false}, {6, true}};
        bool logWritten = false;
        // The lengths 4 and 6 match the two key descriptions; the minimum with n keeps a shorter
        // record from being read past its end.
        auto builder = [](const uint8_t* r, uint16_t n, int k, std::string& key) {
            key.assign(reinterpret_cast<const char*>(r), std::min<size_t>(n, size_t(k == 1 ? 4 : 6)));
            return true;
        };
        if (variable)
            BTRebuildVFileBlock(base, 40, 2, keys, builder, logWritten);
        else
            BTRebuildFileBlock(base, 32, 2, keys, builder, logWritten);
        BTOpenFileBlock(fb, base, false, false, false, false, false);
        if (fb) {
            fuzzWalk(fb, variable);
            BTCloseFileBlock(fb);
        }
    }
    return 0;
}
