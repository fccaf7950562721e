#pragma once
// Test fixture of the logbook tables: the start-up list with the
// foundation, storage, settings, reference-data and logbook objects once
// per suite; per test every settings folder in a fresh temporary folder, a
// collector of the messages shown, and helpers that make layout-9 projects
// and QSO records.

#include "aufzeichnendedialoge.h"
#include "core/dates/hpdates.h"
#include "core/globals.h"
#include "services/services_globals.h"
#include "core/hooks.h"
#include "globals_setzen.h"
#include "logbook/lbfeld.h"
#include "logbook/logbook_globals.h"
#include "refdata/baender.h"
#include "refdata/modi.h"
#include "refdata/prefix.h"
#include "refdata/refdata_globals.h"
#include "settings/datproject.h"
#include "settings/project.h"
#include "settings/projecte.h"
#include "settings/settings_globals.h"
#include "settings/setups.h"
#include "setup_ordner.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/storage_globals.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace melvok::logbooktest {

inline TLogbuchQy leererQSO()
{
    TLogbuchQy r;
    std::memset(&r, 0, sizeof r);
    return r;
}

class LogbookFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::installiereGlobals({
            installCoreGlobals, installServicesGlobals, installStorageGlobals, installSettingsGlobals, installRefdataGlobals,
            installLogbookGlobals
        });
    }
    static void TearDownTestSuite() { freeGlobals(); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ordner = dir.path() + QLatin1Char('/');
        testsupport::alleSetupOrdner(ordner);
        installUserDialogs(&meldungen);
    }
    void TearDown() override
    {
        oProjecte->EntferneTreiber();
        oProjecte->GlobAktProject = 0;
        installUserDialogs(nullptr);
        oSQLiteDriverListe->SchliesseConnections(false, false);
    }

    // Stores a project of the layout type with the default field
    // descriptors (changed by aendern first) and answers a fresh object
    // positioned on it, as the program reads a project.
    std::unique_ptr<TdbProject> projekt(int dateiTyp = 9, const QString& prog = QStringLiteral("ORVALIS6"),
                                        const std::function<void(TLBFelderXV3_100&)>& aendern = {},
                                        const QString& name = QStringLiteral("Test"))
    {
        auto p = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        p->Clear();
        p->setName(name);
        TLLogbuch l = p->getLL_();
        l.DateiTyp = std::uint8_t(dateiTyp);
        l.Logbuchprogramm = prog;
        p->setLL(l);
        TLBFelderXV3_100 t = oProjecte->XV3LBFelder;
        if (aendern)
            aendern(t);
        p->setLBFelder(t);
        EXPECT_TRUE(p->Add(QStringLiteral("test")));
        const std::int32_t nr = p->autore();
        auto q = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        EXPECT_TRUE(q->FindeNr(nr));
        return q;
    }

    QTemporaryDir dir;
    QString ordner;
    testsupport::AufzeichnendeDialoge meldungen;
};

} // namespace melvok::logbooktest
