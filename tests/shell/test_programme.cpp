// The other-programs windows: the second one shows once per opening of the
// first, links open only through the web service, and pictures of both.
#include "shell_fixture.h"

#include "contest/definitions/contestfkt.h"
#include "formstest.h"
#include "shell/programme.h"
#include "ui/controls/hpbitbtn.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace melvok::shelltest {
namespace {

class ProgrammeTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        Twagprogramme::timerIntervallMs = 0;
    }
    void TearDown() override
    {
        Twagprogramme::timerIntervallMs = 1000;
        ShellTest::TearDown();
    }
};

TEST_F(ProgrammeTest, SecondWindowShowsOncePerOpeningAndLinksGoThroughTheWebService)
{
    QStringList fenster;
    QPointer<ThpForm> erstes;
    ModalTreiber t([&](ThpForm& f) {
        fenster << f.objectName();
        if (dynamic_cast<Twagprogramme2*>(&f)) {
            EXPECT_TRUE(f.grab().save(bilderOrdner() + QStringLiteral("/wagprogramme2.png")));
        }
        if (auto* zwei = dynamic_cast<Twagprogramme2*>(&f)) {
            // Opened over the first window (its timer may fire before that
            // one's own drive runs).
            erstes = qobject_cast<ThpForm*>(zwei->parentWidget());
            ASSERT_NE(erstes, nullptr);
            EXPECT_FALSE(dynamic_cast<Twagprogramme&>(*erstes).Image1->pixmap().isNull());
            EXPECT_TRUE(erstes->grab().save(bilderOrdner() + QStringLiteral("/wagprogramme.png")));
            QTest::mouseClick(zwei->btnSuite, Qt::LeftButton);
            QTest::keyClick(&f, Qt::Key_Escape);
            // The first window becomes active again; it must not show the
            // second once more before it is closed.
            QTimer::singleShot(0, erstes.data(), [&] {
                erstes->activateWindow();
                QApplication::processEvents();
                QApplication::processEvents();
                QTest::mouseClick(dynamic_cast<Twagprogramme&>(*erstes).btnMail, Qt::LeftButton);
                QTest::keyClick(erstes.data(), Qt::Key_Escape);
            });
        }
    });
    oContestFkt->InfoFensterProgramme();
    // The first window's own drive may come after the second has shown.
    EXPECT_EQ(fenster.count(QStringLiteral("wagprogramme2")), 1);
    EXPECT_LE(fenster.size(), 2);
    EXPECT_EQ(geoeffnet, (QStringList{ProgrammeSuiteWebseite(), QStringLiteral("mailto:") + ProgrammeMailadresse()}));
    EXPECT_FALSE(t.zeitUeberschritten);

    // A new opening shows the second window again, once.
    fenster.clear();
    oContestFkt->InfoFensterProgramme();
    EXPECT_EQ(fenster.count(QStringLiteral("wagprogramme2")), 1);
}

} // namespace
} // namespace melvok::shelltest
