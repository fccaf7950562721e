#pragma once
// Shared set-up of the record-file engine tests: a fresh folder per test and
// an engine started with system locks and short lock waits.

#include "storage/recordfile/engine/btree.h"
#include "isam_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace melvok::isamtest {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/melvok-btree-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        ASSERT_GT(BTInitIsam(2, 160), 0);
        BTSetLockTiming(8, 64, 2);
    }
    void TearDown() override
    {
        BTExitIsam();
        BTSetLockTiming(64, 768, 4);
        BTSetRebuildProgress(nullptr);
        std::filesystem::remove_all(dir);
    }
    std::string path(const std::string& base) const { return dir + "/" + base; }
    bool exists(const std::string& file) const { return std::filesystem::exists(path(file)); }

    // Creates and opens a plain (not shared) block.
    IsamFileBlockPtr createOpen(const std::string& base, int32_t recLen,
                                std::vector<IsamKeyDescr> keys)
    {
        BTCreateFileBlock(path(base), recLen, int16_t(keys.size()), keys.data());
        EXPECT_EQ(BTStatusCode(), 0);
        IsamFileBlockPtr fb = nullptr;
        BTOpenFileBlock(fb, path(base), false, false, false, false, false);
        EXPECT_EQ(BTStatusCode(), 0);
        return fb;
    }

    std::string dir;
};

// A key of n bytes that sorts by number.
inline std::string numKey(int v, int width = 6)
{
    std::string s = std::to_string(v);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

} // namespace melvok::isamtest
