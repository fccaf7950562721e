#pragma once
// The objects of the window foundation and of the controls, the settings,
// and a folder for the pictures of windows the tests save for review.

#include "core/globals.h"
#include "services/services_globals.h"
#include "bilder_ordner.h"
#include "services/screen/screenoop.h"
#include "globals_setzen.h"
#include "settings/settings_globals.h"
#include "settings/setups.h"
#include "ui/controls/controls_globals.h"
#include "ui/forms/forms_globals.h"
#include "ui/forms/hpform.h"
#include "ui/forms/layoutbasis.h"

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

namespace melvok {

class ControlsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::installiereGlobals({
            installCoreGlobals, installServicesGlobals, installSettingsGlobals, installFormsGlobals, installControlsGlobals
        });
        installiereSchriftErsatz();
    }
    void TearDown() override
    {
        installModalRunner({});
        freeGlobals();
    }
    ToSetupLayout& lay() { return *const_cast<ToSetupLayout*>(oSetups->getLayout()); }
    static QString bilderOrdner() { return testsupport::fensterBilderOrdner(QStringLiteral("controls")); }
};

} // namespace melvok
