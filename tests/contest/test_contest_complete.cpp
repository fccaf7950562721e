// Completeness of the contest definitions: every code of the code table has
// its definition block and its points rule, except the codes listed below,
// whose families are still to come. A code leaves the list in the same
// change that gives it its block and its rule; '0', the generic VHF/UHF
// contest, keeps the frame's defaults and has no rule of its own for good.
#include "contest/definitions/contestcodes.h"
#include "contest/definitions/contestpunkte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace melvok::contesttest {

namespace {

// One code a line, so that families can take their codes out independently.
constexpr char16_t kNochOhneBlockUndRegel[] = {
    u'0', // UKW-Contest
};

bool nochOffen(char16_t code)
{
    return std::find(std::begin(kNochOhneBlockUndRegel), std::end(kNochOhneBlockUndRegel), code)
        != std::end(kNochOhneBlockUndRegel);
}

} // namespace

TEST(ContestComplete, EveryCodeHasBlockAndPointsRuleExceptTheOpenList)
{
    for (const TContestCodeZeile& z : contestCodes()) {
        SCOPED_TRACE(QString::fromUtf8(z.name).toStdString());
        const TPunkteRegelZeile* regel = punkteRegelZeile(z.code);
        const bool fertig = z.block != nullptr && regel != nullptr && regel->hatRegel();
        if (nochOffen(z.code)) {
            // A listed code that is done must leave the list.
            EXPECT_FALSE(fertig) << "code " << int(z.code) << " is complete: take it off the open list";
        } else {
            EXPECT_NE(z.block, nullptr) << "code " << int(z.code) << " has no definition block";
            ASSERT_NE(regel, nullptr) << "code " << int(z.code) << " has no row in the points table";
            EXPECT_TRUE(regel->hatRegel()) << "code " << int(z.code) << " has no points rule";
        }
    }
}

TEST(ContestComplete, OpenListHoldsOnlyKnownCodesOnce)
{
    for (char16_t c : kNochOhneBlockUndRegel) {
        EXPECT_NE(contestCodeZeile(c), nullptr) << int(c);
        EXPECT_EQ(std::count(std::begin(kNochOhneBlockUndRegel), std::end(kNochOhneBlockUndRegel), c), 1) << int(c);
    }
}

} // namespace melvok::contesttest
