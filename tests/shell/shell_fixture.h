#pragma once
// Test fixture of the shell: every library's global objects as the program
// makes them, a temporary folder as the working and data folder, the data
// layer started, a trace collector, and a folder for window pictures.

#include "contest/contest_globals.h"
#include "bilder_ordner.h"
#include "contest/tables/dbcontest.h"
#include "core/globals.h"
#include "services/services_globals.h"
#include "core/hooks.h"
#include "services/network/weboop.h"
#include "core/services/programmfkt.h"
#include "core/text/hpstrings.h"
#include "services/screen/screenoop.h"
#include "globals_setzen.h"
#include "logbook/logbook_globals.h"
#include "refdata/dbprefix.h"
#include "refdata/refdata_globals.h"
#include "settings/settings_globals.h"
#include "settings/setups.h"
#include "shell/modulcontest.h"
#include "shell/shell_globals.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/storage_globals.h"
#include "storage/table/dbfkt.h"
#include "ui/controls/controls_globals.h"
#include "ui/forms/forms_globals.h"
#include "ui/forms/hpform.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace melvok::shelltest {

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        altOrdner = QDir::currentPath();
        QDir::setCurrent(dir.path());
        testsupport::installiereGlobals({
            installCoreGlobals, installServicesGlobals, installStorageGlobals, installSettingsGlobals, installRefdataGlobals,
            installLogbookGlobals, installContestGlobals, installFormsGlobals, installControlsGlobals,
            installShellGlobals
        });
        installiereSchriftErsatz();
        setIsamPathPrefix(dir.path() + QLatin1Char('/'));
        ASSERT_TRUE(oDBFkt->Initialisiere_Datenbanken());
        monitor.anzeige = true;
        monitor.sichtbar = true;
        oProgrammFkt->setSQLMonitorSchreiber(&monitor);
        oWebSS->adresseOeffnen = [this](const QUrl& u) {
            geoeffnet << u.toString();
            return true;
        };
    }
    void TearDown() override
    {
        installModalRunner({});
        installEinrichtungsLauf({});
        installContestLogFabrik({});
        oProgrammFkt->setSQLMonitorSchreiber(nullptr);
        QString offen;
        oDBFkt->Schliesse_Datenbanken(offen);
        freeGlobals();
        setIsamPathPrefix(QString());
        QDir::setCurrent(altOrdner);
    }

    // A trace line was written (the monitor's lines carry a time stamp).
    bool traceHat(const QString& text) const
    {
        for (const QString& z : monitor.zeilen)
            if (z.endsWith(QStringLiteral("   ") + text))
                return true;
        return false;
    }

    // A log header of type typ; answers its record reference.
    static qint64 neuerKopf(const QString& name, char typ = 'U', std::int32_t von = 0, std::int32_t bis = 0)
    {
        TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
        kopf.Clear();
        kopf.neuRecContestKopf.typ = typ;
        kopf.neuRecContestKopf.Name = name;
        kopf.neuRecContestKopf.DatumVon = von;
        kopf.neuRecContestKopf.DatumBis = bis;
        EXPECT_TRUE(kopf.Add(eDBAddStd));
        return kopf.getWorkRefNr();
    }

    // One row in the prefix table, so the start does not import the
    // default data (a test of its own covers that).
    static void einPraefix()
    {
        TdbPrefix p(ePrefix);
        p.Clear();
        p.SetPrefix(QStringLiteral("DL"));
        p.SetDXCC(QStringLiteral("DL"));
        ASSERT_TRUE(p.Add(eDBAddStd));
    }

    // A notice's text without the settings file's path: the path lies in the
    // test run's temporary home folder, whose random name may hold any word.
    static QString ohneEinstellungsPfad(QString text)
    {
        return text.remove(oStrings->registryDateiBenutzer());
    }

    static QString bilderOrdner() { return testsupport::fensterBilderOrdner(QStringLiteral("shell")); }
    ToSetupLayout& lay() { return *const_cast<ToSetupLayout*>(oSetups->getLayout()); }

    QTemporaryDir dir;
    QString altOrdner;
    TSQLMonitorSchreiber monitor;
    QStringList geoeffnet;
};

} // namespace melvok::shelltest
