#include "core/globals.h"

#include <gtest/gtest.h>

#include <vector>

using namespace melvok;

namespace {
std::vector<int> g_events; // +n created, -n freed
template <int N> void mk() { g_events.push_back(N); }
template <int N> void rm() { g_events.push_back(-N); }
} // namespace

TEST(Globals, CreatesInListOrderAndFreesInReverse)
{
    // Fill slots out of order: creation must follow the list, not the calls.
    setGlobalSlot(GlobalId::Strings, &mk<3>, &rm<3>);
    setGlobalSlot(GlobalId::BtreeErrorStack, &mk<1>, &rm<1>);
    setGlobalSlot(GlobalId::FileBaseSS, &mk<2>, &rm<2>);
    g_events.clear();
    {
        GlobalsScope scope;
        EXPECT_TRUE(globalsCreated());
        createGlobals(); // a second call changes nothing
    }
    EXPECT_FALSE(globalsCreated());
    EXPECT_EQ(g_events, (std::vector<int>{1, 2, 3, -3, -2, -1}));
    EXPECT_EQ(lastCreationOrder(),
              (std::vector<GlobalId>{GlobalId::BtreeErrorStack, GlobalId::FileBaseSS,
                                     GlobalId::Strings}));
    EXPECT_EQ(lastFreeingOrder(),
              (std::vector<GlobalId>{GlobalId::Strings, GlobalId::FileBaseSS,
                                     GlobalId::BtreeErrorStack}));
    setGlobalSlot(GlobalId::Strings, nullptr, nullptr);
    setGlobalSlot(GlobalId::BtreeErrorStack, nullptr, nullptr);
    setGlobalSlot(GlobalId::FileBaseSS, nullptr, nullptr);
    installCoreGlobals(); // give the core slots back to the other tests
}

TEST(Globals, NamesFollowTheList)
{
    EXPECT_STREQ(globalName(GlobalId::BtreeErrorStack), "BtreeErrorStack");
    EXPECT_STREQ(globalName(GlobalId::Strings), "Strings");
    EXPECT_STREQ(globalName(GlobalId::Count), "");
}
