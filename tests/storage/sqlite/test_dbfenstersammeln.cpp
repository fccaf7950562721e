// The data layer's windows held for an act that answers once: what the
// filter keeps back into the act's collection, and that everything else
// reaches the installed dialogs.
#include "storage/sqlite/dbfenstersammeln.h"

#include "aufzeichnendedialoge.h"
#include "dialogweitergabe.h"
#include "storage/sqlite/sqlitedriver.h"

#include <gtest/gtest.h>

namespace melvok {

TEST(DBFensterSammeln, KeepsTheErrorWindowsOfACollectingActAndPassesEverythingElse)
{
    testsupport::AufzeichnendeDialoge hinten;
    installUserDialogs(&hinten);
    {
        const TDBFensterSammeln fenster;
        // No act collects: every window opens as always.
        EXPECT_TRUE(testsupport::gibtWeiter(userDialogs(), hinten));
        {
            const TDBFehlerSammlung akt;
            EXPECT_TRUE(testsupport::gibtWeiter(userDialogs(), hinten,
                                                {QStringLiteral("hpFehler"), QStringLiteral("showMessage"),
                                                 QStringLiteral("hpFehlerInfo")}));
            // The three error windows went into the act's collection, the
            // first one's text kept.
            EXPECT_EQ(akt.anzahl, 3);
            EXPECT_EQ(akt.ersterText, testsupport::dialogText(QStringLiteral("hpFehler")));
        }
        EXPECT_TRUE(testsupport::gibtWeiter(userDialogs(), hinten));
    }
    EXPECT_EQ(&userDialogs(), &hinten);
    installUserDialogs(nullptr);
}

} // namespace melvok
