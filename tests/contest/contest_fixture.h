#pragma once
// Test fixture of the contest tables: the start-up list with the
// foundation, storage, reference-data and contest objects, a temporary
// folder as contest, temp and import folder, and a collector of the data
// layer's messages.

#include "aufzeichnendedialoge.h"
#include "contest/contest_globals.h"
#include "contest/tables/dbcontest.h"
#include "core/globals.h"
#include "services/services_globals.h"
#include "core/hooks.h"
#include "globals_setzen.h"
#include "refdata/refdata_globals.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/storage_globals.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace melvok::contesttest {

struct ContestOrdner : SetupsView {
    QString ordner;
    int nachkomma = 4;
    bool exists() const override { return true; }
    SetupDirsView getDirs() const override
    {
        SetupDirsView d;
        d[DirContest] = ordner;
        d[DirTemp] = ordner;
        d[DirImport] = ordner;
        return d;
    }
    int anzNachkomma() const override { return nachkomma; }
};

class ContestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::installiereGlobals({
            installCoreGlobals, installServicesGlobals, installStorageGlobals, installRefdataGlobals, installContestGlobals
        });
    }
    static void TearDownTestSuite() { freeGlobals(); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        view.ordner = dir.path() + QLatin1Char('/');
        installSetupsView(&view);
        installUserDialogs(&meldungen);
    }
    void TearDown() override
    {
        schliesseDatenbanken();
        installUserDialogs(nullptr);
        installSetupsView(nullptr);
    }
    // Closes every connection: the next table object opens the files anew.
    static void schliesseDatenbanken() { oSQLiteDriverListe->SchliesseConnections(false, false); }
    static SqlDb* contestDb() { return oSQLiteDriverListe->connection(eTreiberTabUserContest); }

    QTemporaryDir dir;
    ContestOrdner view;
    testsupport::AufzeichnendeDialoge meldungen;
};

} // namespace melvok::contesttest
