#pragma once
// Test fixture of the rules engine: the start-up list with the foundation
// and reference-data objects, and the call parser the checks use.

#include "core/globals.h"
#include "services/services_globals.h"
#include "globals_setzen.h"
#include "refdata/prefix.h"
#include "refdata/refdata_globals.h"

#include <gtest/gtest.h>

namespace melvok {

class RulesGlobalsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::installiereGlobals({installCoreGlobals, installServicesGlobals, installRefdataGlobals});
        if (!oPrefix) {
            oPrefix = new ToPrefix;
            eigenerPrefix() = true;
        }
    }
    static void TearDownTestSuite()
    {
        if (eigenerPrefix()) {
            delete oPrefix;
            oPrefix = nullptr;
            eigenerPrefix() = false;
        }
        freeGlobals();
    }
    static bool& eigenerPrefix()
    {
        static bool b = false;
        return b;
    }
};

} // namespace melvok
