// The start's filter while the main window is made: everything passes until
// the data layer has said once that a disk is full; after that only what
// is no message of that failure does.
#include "shell/startohneplatz.h"

#include "aufzeichnendedialoge.h"
#include "dialogweitergabe.h"
#include "storage/sqlite/sqlitedriverliste.h"

#include <gtest/gtest.h>

#include <utility>

namespace melvok {

TEST(StartOhnePlatz, PassesEverythingUntilTheDiskIsFullThenOnlyTheDataLayersMessage)
{
    testsupport::AufzeichnendeDialoge hinten;
    installUserDialogs(&hinten);
    ToSQLiteDriverListe liste;
    ToSQLiteDriverListe* const vorher = std::exchange(oSQLiteDriverListe, &liste);
    {
        TStartOhnePlatz ohnePlatz;
        EXPECT_TRUE(testsupport::gibtWeiter(userDialogs(), hinten));
        EXPECT_FALSE(ohnePlatz.platzFehlt());

        liste.meldePlatzFehlt(QStringLiteral("Die Festplatte ist voll."));
        EXPECT_EQ(hinten.fehler, QStringList{QStringLiteral("Die Festplatte ist voll.")});
        EXPECT_TRUE(ohnePlatz.platzFehlt());
        EXPECT_TRUE(testsupport::gibtWeiter(userDialogs(), hinten,
                                            {QStringLiteral("hpFehler"), QStringLiteral("showMessage"),
                                             QStringLiteral("hpFehlerInfo"), QStringLiteral("hpJaNeinFrage"),
                                             QStringLiteral("hpHinweis"), QStringLiteral("hpWeiter"),
                                             QStringLiteral("selectDirectory"), QStringLiteral("hpAchtung")}));
        // A question gets its default answer, not the one the dialogs
        // behind would give.
        EXPECT_FALSE(userDialogs().hpJaNeinFrage({}, {}, {}, false));
        EXPECT_TRUE(userDialogs().hpJaNeinFrage({}, {}, {}, true));
        EXPECT_TRUE(hinten.aufrufe.empty());
    }
    EXPECT_EQ(&userDialogs(), &hinten);
    oSQLiteDriverListe = vorher;
    installUserDialogs(nullptr);
}

} // namespace melvok
