#pragma once
// Test fixture: the start-up list with the foundation objects (the tables
// read numbers through the string object) and the reference-data objects,
// made once per test suite.

#include "core/globals.h"
#include "services/services_globals.h"
#include "globals_setzen.h"
#include "refdata/refdata_globals.h"

#include <gtest/gtest.h>

namespace melvok {

class RefdataGlobalsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::installiereGlobals({installCoreGlobals, installServicesGlobals, installRefdataGlobals});
    }
    static void TearDownTestSuite() { freeGlobals(); }
};

} // namespace melvok
