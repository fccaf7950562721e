#pragma once
// A plain window holding one statistics panel, with the objects of the
// window foundation, the controls and the statistics, a scaling
// environment the test sets, and a folder for the pictures saved for
// review.

#include "core/globals.h"
#include "services/services_globals.h"
#include "bilder_ordner.h"
#include "services/screen/screenoop.h"
#include "globals_setzen.h"
#include "statistics/statistics_globals.h"
#include "statistics/stattabelle.h"
#include "settings/settings_globals.h"
#include "ui/controls/controls_globals.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/forms_globals.h"
#include "ui/forms/hpform.h"
#include "ui/forms/winskal.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace melvok {

// The screen at a resolution the test chooses, per-monitor mode.
struct StatUmgebung : TWinskalUmgebung {
    int dpi = 96;
    enumSkalMode SkalMode() const override { return eSkalModeWin10; }
    int BildschirmDPI() const override { return dpi; }
    int FensterPPI(const QWidget*) const override { return dpi; }
    int SchriftPPI(const QObject*) const override { return 0; }
    int MonitorPPI(const QWidget*) const override { return dpi; }
    int MonitorNummer(const QWidget*) const override { return 0; }
    int ScreenHeight(const QWidget*) const override { return 1080; }
    int ScreenWidth(const QWidget*) const override { return 1920; }
    int DesktopWidth() const override { return 1920; }
    int DesktopHeight() const override { return 1080; }
};

class StatTabelleFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::installiereGlobals({
            installCoreGlobals, installServicesGlobals, installSettingsGlobals, installFormsGlobals, installControlsGlobals,
            installStatisticsGlobals
        });
        installiereSchriftErsatz();
    }
    void TearDown() override
    {
        fenster.reset();
        freeGlobals();
    }
    // The scaling object over a screen of dpi (before the panel is made).
    void setzeDpi(int dpi)
    {
        auto u = std::make_shared<StatUmgebung>();
        u->dpi = dpi;
        delete oWinskal;
        oWinskal = new ToWinskal(u);
    }
    // The window with the panel filling it, shown, the bar at once.
    void baue(int breite = 760, int hoehe = 260)
    {
        fenster = std::make_unique<ThpForm>();
        fenster->setWindowTitle(QStringLiteral("Statistik"));
        fenster->resize(breite, hoehe);
        tab = new ThpStatTabelle(fenster.get());
        tab->setObjectName(QStringLiteral("hpStatTabelle_"));
        setAlign(tab, alClient);
        tab->SetAnimationsZeiten(0, 0);
        fenster->show();
        QCoreApplication::processEvents();
    }
    static QString bilderOrdner() { return testsupport::fensterBilderOrdner(QStringLiteral("search")); }
    std::unique_ptr<ThpForm> fenster;
    ThpStatTabelle* tab = nullptr;
};

} // namespace melvok
