/*
 * Keeps the pointer to the installed reference-data tests and answers with one shared default
 * object while it is null.
 */
#include "core/refdatahooks.h"

namespace melvok {
namespace {
RefDataTests* g_refDataTests = nullptr;
RefDataTests& defaultRefDataTests()
{
    static RefDataTests tests;
    return tests;
}
} // namespace

RefDataTests& refDataTests() { return g_refDataTests ? *g_refDataTests : defaultRefDataTests(); }
void installRefDataTests(RefDataTests* tests) { g_refDataTests = tests; }

} // namespace melvok
