// The services' start: the walk that posts messages to the windows is
// installed once for the whole run, as the program start does.
#include "services/services_globals.h"

#include <gtest/gtest.h>

namespace {

class ServicesUmgebung : public ::testing::Environment {
public:
    void SetUp() override { melvok::installServicesGlobals(); }
};

const auto* const g_servicesUmgebung =
    ::testing::AddGlobalTestEnvironment(new ServicesUmgebung);

} // namespace
