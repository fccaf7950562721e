#pragma once
// Test fixture of the project tables: the start-up list with the
// foundation, storage and settings objects once per suite; per test every
// settings folder in a fresh temporary folder, fresh project definitions and
// a collector of the messages shown.

#include "aufzeichnendedialoge.h"
#include "core/globals.h"
#include "services/services_globals.h"
#include "core/hooks.h"
#include "globals_setzen.h"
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

#include <memory>

namespace melvok::projecttest {

class ProjectFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::installiereGlobals({installCoreGlobals, installServicesGlobals, installStorageGlobals, installSettingsGlobals});
    }
    static void TearDownTestSuite() { freeGlobals(); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_NE(oProjecte, nullptr);
        ASSERT_NE(oDatProject, nullptr);
        ordner = dir.path() + QLatin1Char('/');
        testsupport::alleSetupOrdner(ordner);
        installUserDialogs(&meldungen);
        ToDatProject::resetLabelPass1FuerTest();
    }
    void TearDown() override
    {
        oProjecte->EntferneTreiber();
        oProjecte->GlobAktProject = 0;
        installUserDialogs(nullptr);
        oSQLiteDriverListe->SchliesseConnections(false, false);
    }

    std::unique_ptr<TdbProject> neu(enumProject art)
    {
        return std::make_unique<TdbProject>(art, 0, eDBFlushNein, eTreiberSQLite);
    }
    // Adds a project with the given name and logbook program; its number.
    std::int32_t addProject(const QString& name, int dateiTyp = 9, const QString& prog = QStringLiteral("ORVALIS6"))
    {
        auto p = neu(eProjectProject);
        p->Clear();
        p->setName(name);
        TLLogbuch l = p->getLL_();
        l.DateiTyp = std::uint8_t(dateiTyp);
        l.Logbuchprogramm = prog;
        p->setLL(l);
        EXPECT_TRUE(p->Add(QStringLiteral("test")));
        return p->autore();
    }
    void addLabel(enumProject art, const QString& gruppe, const QString& name, int lfd, const QString& prog,
                  const QString& datei, int dateiTyp = 9)
    {
        auto p = neu(art);
        p->Clear();
        p->setGruppe(gruppe);
        p->setName(name);
        p->setlfdNummer(lfd);
        TLLogbuch l = p->getLL_();
        l.DateiTyp = std::uint8_t(dateiTyp);
        l.Logbuchprogramm = prog;
        l.ImportDatei = datei;
        p->setLL(l);
        ASSERT_TRUE(p->Add(QStringLiteral("test")));
    }
    // A label template twice under the same group and name (numbers 0 and
    // 1): opening the table removes the second.
    void addVorlageDoppelt(const QString& gruppe, const QString& name)
    {
        for (int lfd : {0, 1})
            addLabel(eProjectLabelVorlage, gruppe, name, lfd, QStringLiteral("ORVALIS6"), QStringLiteral("LB600000.DAT"));
    }
    // The stored length of a row, read straight from the table.
    int gespeicherteLaenge(enumTreiberTabelleGruppe g, const QString& tabelle, qint64 rowid)
    {
        SqlDb* db = oSQLiteDriverListe->connection(g);
        if (!db)
            return -1;
        SqlStmt st = db->prepare(QStringLiteral("SELECT length(Rec), RecSize FROM ") + tabelle
                                 + QStringLiteral(" WHERE hrowID=?"));
        st.bind(1, rowid);
        if (st.step() != 1)
            return -1;
        EXPECT_EQ(st.column(0).toInt(), st.column(1).toInt());
        return st.column(0).toInt();
    }

    QTemporaryDir dir;
    QString ordner;
    testsupport::AufzeichnendeDialoge meldungen;
};

} // namespace melvok::projecttest
