// The program's start-up list with every library of this executable: all
// objects come up in the list's order and go down in reverse, and a second
// round works as well (tests and the program may start and stop it again).
#include "contest/contest_globals.h"
#include "contest/definitions/contestfkt.h"
#include "core/globals.h"
#include "services/services_globals.h"
#include "core/hooks.h"
#include "core/text/hpstrings.h"
#include "refdata/baender.h"
#include "refdata/prefix.h"
#include "refdata/refdata_globals.h"
#include "settings/settings_globals.h"
#include "settings/setups.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/storage_globals.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>

namespace melvok {

TEST(StartupList, EveryLibraryComesUpInOrderAndGoesDownInReverse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString vorher = isamPathPrefix();
    setIsamPathPrefix(dir.path() + QLatin1Char('/'));

    installCoreGlobals();
    installServicesGlobals();
    installStorageGlobals();
    installSettingsGlobals();
    installRefdataGlobals();
    installContestGlobals();
    const bool warDa = globalsCreated();
    freeGlobals(); // other suites of this executable may have left it up

    for (int runde = 0; runde < 2; ++runde) {
        createGlobals();
        const auto& erzeugt = lastCreationOrder();
        ASSERT_FALSE(erzeugt.empty());
        for (std::size_t i = 1; i < erzeugt.size(); ++i)
            EXPECT_LT(static_cast<int>(erzeugt[i - 1]), static_cast<int>(erzeugt[i]));
        for (GlobalId id : {GlobalId::Strings, GlobalId::Dates, GlobalId::SQLiteDriverListe,
                            GlobalId::Setups, GlobalId::Baender, GlobalId::Prefix, GlobalId::ContestFkt})
            EXPECT_NE(std::find(erzeugt.begin(), erzeugt.end(), id), erzeugt.end()) << globalName(id);
        EXPECT_NE(oStrings, nullptr);
        EXPECT_NE(oSQLiteDriverListe, nullptr);
        EXPECT_NE(oSetups, nullptr);
        EXPECT_NE(oBaender, nullptr);
        EXPECT_NE(oContestFkt, nullptr);

        freeGlobals();
        const auto& freigegeben = lastFreeingOrder();
        EXPECT_TRUE(std::equal(freigegeben.begin(), freigegeben.end(), erzeugt.rbegin(), erzeugt.rend()));
        EXPECT_EQ(oStrings, nullptr);
        EXPECT_EQ(oSQLiteDriverListe, nullptr);
        EXPECT_EQ(oSetups, nullptr);
        EXPECT_EQ(oContestFkt, nullptr);
    }

    if (warDa)
        createGlobals();
    setIsamPathPrefix(vorher);
}

} // namespace melvok
