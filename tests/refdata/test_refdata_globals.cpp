#include "core/globals.h"
#include "services/services_globals.h"
#include "core/refdatahooks.h"
#include "refdata/baender.h"
#include "refdata/locator.h"
#include "refdata/modi.h"
#include "refdata/refdata_globals.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace melvok {
namespace {

TEST(RefdataGlobals, StartUpListCreatesAndFreesTheObjects)
{
    installCoreGlobals();
    installServicesGlobals();
    installRefdataGlobals();
    {
        GlobalsScope scope;
        ASSERT_NE(oBaender, nullptr);
        ASSERT_NE(oModi, nullptr);
        ASSERT_NE(oLocator, nullptr);

        // The band table comes before the mode table, the mode table before the locator.
        const auto& order = lastCreationOrder();
        auto pos = [&](GlobalId id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
        EXPECT_LT(pos(GlobalId::Baender), pos(GlobalId::Modi));
        EXPECT_LT(pos(GlobalId::Modi), pos(GlobalId::Locator));

        // The field validation reaches the tables through its hook.
        QString r;
        EXPECT_EQ(refDataTests().baenderStrTest(QStringLiteral("20 Meter"), r), 2);
        EXPECT_EQ(r, QStringLiteral("e"));
        EXPECT_EQ(refDataTests().modiStrTest(true, QStringLiteral("Morse"), r), 4);
        EXPECT_EQ(r, QStringLiteral("a"));
        EXPECT_TRUE(refDataTests().locatorCheckLocPrim(QStringLiteral("JN48QM")));
        EXPECT_FALSE(refDataTests().locatorCheckLocPrim(QStringLiteral("jn48")));
    }
    EXPECT_EQ(oBaender, nullptr);
    EXPECT_EQ(oModi, nullptr);
    EXPECT_EQ(oLocator, nullptr);

    // Without the objects the tests answer quietly.
    QString r = QStringLiteral("x");
    EXPECT_EQ(refDataTests().baenderStrTest(QStringLiteral("20"), r), 0);
    EXPECT_EQ(r, QString());
}

} // namespace
} // namespace melvok
