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

// The addresses of the web group for one test.
void setzeAdressen(const QString& programmseite, const QString& mail)
{
    ToSetupExtern e = *oSetups->getExtern();
    e.Web.Programmseite = programmseite;
    e.Web.Mailadresse = mail;
    oSetups->setExtern(e);
}

TEST_F(ProgrammeTest, SecondWindowShowsOncePerOpeningAndLinksGoThroughTheWebService)
{
    setzeAdressen(QStringLiteral("https://example.org/programme"), QStringLiteral("info@example.org"));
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
    EXPECT_EQ(geoeffnet, (QStringList{QStringLiteral("https://example.org/programme"),
                                      QStringLiteral("mailto:info@example.org")}));
    EXPECT_FALSE(t.zeitUeberschritten);

    // A new opening shows the second window again, once.
    fenster.clear();
    oContestFkt->InfoFensterProgramme();
    EXPECT_EQ(fenster.count(QStringLiteral("wagprogramme2")), 1);
}

TEST_F(ProgrammeTest, LinkWithoutAnAddressSaysWhichSettingAndOpensNothing)
{
    setzeAdressen(QString(), QString());
    SkriptAntworten antworten;
    Twagprogramme2 f(nullptr);
    EXPECT_EQ(f.btnMail->text(), QString::fromUtf8("E-Mail …"));
    EXPECT_EQ(f.lAdresse->text(), QStringLiteral("Orvalis Software"));
    QTest::mouseClick(f.btnSuite, Qt::LeftButton);
    QTest::mouseClick(f.btnMail, Qt::LeftButton);
    EXPECT_TRUE(geoeffnet.isEmpty());
    ASSERT_EQ(antworten.anfragen.size(), 2u);
    EXPECT_TRUE(antworten.anfragen[0].text.contains(QStringLiteral("\"Programmseite\"")))
        << antworten.anfragen[0].text.toStdString();
    EXPECT_TRUE(antworten.anfragen[1].text.contains(QStringLiteral("\"Mailadresse\"")));

    // Set meanwhile, the address counts at the next click.
    setzeAdressen(QStringLiteral("https://example.org/programme"), QString());
    QTest::mouseClick(f.btnSuite, Qt::LeftButton);
    EXPECT_EQ(geoeffnet, QStringList{QStringLiteral("https://example.org/programme")});
    EXPECT_EQ(antworten.anfragen.size(), 2u);
}

} // namespace
} // namespace melvok::shelltest
