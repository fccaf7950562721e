/*
 * Gives each form test its own set of global objects and a scaling environment whose answers are
 * plain fields. SetUp() installs the globals first, then puts a scaling object over a new
 * TestUmgebung; TearDown() frees the globals. The test and the scaling object share that
 * environment, so a test steers scaling by writing to umgebung.
 */
#pragma once
// The window foundation's objects, the settings, and a scaling environment
// the test sets.

#include "core/globals.h"
#include "services/services_globals.h"
#include "services/screen/screenoop.h"
#include "globals_setzen.h"
#include "settings/settings_globals.h"
#include "settings/setups.h"
#include "ui/forms/forms_globals.h"
#include "ui/forms/hpform.h"
#include "ui/forms/layoutbasis.h"
#include "ui/forms/winskal.h"

#include <gtest/gtest.h>

#include <memory>

namespace melvok {

struct TestUmgebung : TWinskalUmgebung {
    enumSkalMode modus = eSkalModeWin10;
    int dpi = 96;
    int fensterPPI = 96;
    int schriftPPI = 0;
    int monitor = 0;
    int screenH = 1080, screenW = 1920;
    int desktopW = 1920, desktopH = 1080;
    enumSkalMode SkalMode() const override { return modus; }
    int BildschirmDPI() const override { return dpi; }
    int FensterPPI(const QWidget*) const override { return fensterPPI; }
    // Without an object the answer is 0 whatever schriftPPI holds.
    int SchriftPPI(const QObject* o) const override { return o ? schriftPPI : 0; }
    // Reads the same field as BildschirmDPI(), so changing dpi moves both; only the window's value
    // is separate.
    int MonitorPPI(const QWidget*) const override { return dpi; }
    int MonitorNummer(const QWidget*) const override { return monitor; }
    int ScreenHeight(const QWidget*) const override { return screenH; }
    int ScreenWidth(const QWidget*) const override { return screenW; }
    int DesktopWidth() const override { return desktopW; }
    int DesktopHeight() const override { return desktopH; }
};

class FormsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::installiereGlobals({installCoreGlobals, installServicesGlobals, installSettingsGlobals, installFormsGlobals});
        installiereSchriftErsatz();
        umgebung = std::make_shared<TestUmgebung>();
        setzeUmgebung();
    }
    void TearDown() override { freeGlobals(); }
    // A new scaling object over the test's environment (after changing
    // the mode, which is fixed when the object is made).
    void setzeUmgebung()
    {
        // Deleting a null pointer does nothing, so this works whether or not a scaling object
        // exists yet.
        delete oWinskal;
        oWinskal = new ToWinskal(umgebung);
    }
    // Drops the const of getLayout() so that a test can change settings such as FontSize in place.
    ToSetupLayout& lay() { return *const_cast<ToSetupLayout*>(oSetups->getLayout()); }
    std::shared_ptr<TestUmgebung> umgebung;
};

} // namespace melvok
