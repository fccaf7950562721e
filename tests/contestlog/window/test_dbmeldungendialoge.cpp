// The log window tests' own filter: the data layer's plain message box is
// recorded, every other request reaches the program's dialogs.
#include "../contlog_fixture.h"

#include "aufzeichnendedialoge.h"
#include "dialogweitergabe.h"

#include <gtest/gtest.h>

namespace melvok::contlogtest {

TEST(DBMeldungenDialoge, RecordsTheDataLayersMessagesAndPassesEverythingElse)
{
    testsupport::AufzeichnendeDialoge programm;
    DBMeldungenDialoge db;
    db.setWeiter(&programm);
    EXPECT_TRUE(testsupport::gibtWeiter(db, programm, {QStringLiteral("showMessage")}));
    EXPECT_EQ(db.texte, QStringList{testsupport::dialogText(QStringLiteral("showMessage"))});
    db.leeren();
    EXPECT_TRUE(db.texte.isEmpty());
}

} // namespace melvok::contlogtest
