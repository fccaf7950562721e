// The web view panel without an engine: its elements, the Show and Enable
// properties, the toolbar order and its one- or two-row layout, the caption
// bar, and the operator's clicks and keys; addresses leave only through the
// web service's Go2Internet.
#include "controls_fixture.h"

#include "services/network/weboop.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpwebbrow.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/verlauf.h"

#include <functional>
#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QUrl>

namespace melvok {
namespace {

// Common ground for the tests below: the web service's hook for opening an address is swapped for
// a recorder, so addresses end up in geoeffnet and no browser starts. baue() puts a fresh panel
// into a fresh window, and the panel's release event is collected in freigaben. Both lists run on
// through a test, even when baue() is called again.
class WebbrowFixture : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        // The base SetUp comes first, since the hook is set on the service object it leaves ready.
        // The recorder answers true, so the panel sees each opening as a success.
        oWebSS->adresseOeffnen = [this](const QUrl& u) {
            geoeffnet.push_back(u);
            return true;
        };
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture, so it is taken out before the fixture dies.
        // The window goes next, and the base class tears down its part last, when no panel is left
        // to use it.
        oWebSS->adresseOeffnen = nullptr;
        web = nullptr;
        fenster.reset();
        ControlsFixture::TearDown();
    }
    // May be called several times in one test: assigning the new window deletes the previous one
    // together with its panel, so pointers taken from the old panel are dead afterwards. The
    // ASSERT at the end leaves just this function, not the test that called it.
    void baue(int breite, int hoehe = 240)
    {
        fenster = std::make_unique<ThpForm>();
        fenster->resize(breite, hoehe);
        // The window is the parent and deletes the panel; web is a plain pointer to it and must
        // never be deleted by a test.
        web = new ThpWebbrow(fenster.get());
        web->setObjectName(QStringLiteral("hpWebbrow"));
        web->setGeometry(fenster->rect());
        setAlign(web, alClient);
        dockLayout(fenster.get())->addWidget(web);
        fenster->addComponent(web);
        web->onFreigabeWebbrowser = [this](bool frei) { freigaben.push_back(frei); };
        fenster->show();
        // Mouse clicks and isVisible() need a window that is really on the screen, so the tests
        // start after it has been exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
    }
    void breite(int b)
    {
        fenster->resize(b, fenster->height());
        // Layout work that Qt has queued for the new width must be finished before a test reads
        // geometries.
        QCoreApplication::processEvents();
    }
    // The visible toolbar buttons from left to right.
    std::vector<QString> reihe() const
    {
        std::vector<std::pair<int, QString>> liste;
        // children() gives the direct children in no useful order, hidden buttons included. Hidden
        // ones are dropped because their x may be left over from an earlier layout.
        for (QObject* o : web->buttonzeile2->children())
            if (auto* b = dynamic_cast<ThpBitBtn*>(o); b && istVisible(b))
                liste.emplace_back(b->x(), b->objectName());
        // Pairs sort by x first; the object name would decide between two buttons at the same x.
        std::sort(liste.begin(), liste.end());
        std::vector<QString> namen;
        for (const auto& e : liste)
            namen.push_back(e.second);
        return namen;
    }

    std::unique_ptr<ThpForm> fenster;
    ThpWebbrow* web = nullptr;
    std::vector<QUrl> geoeffnet;
    std::vector<bool> freigaben;
};

TEST_F(WebbrowFixture, CreatesItsElementsWithTheStartStates)
{
    baue(560);
    // The names are looked up at any depth below the panel, so moving an element to another parent
    // keeps this passing while renaming one does not.
    for (const char* n : {"panelbuttonswebbrowser", "buttonzeile1", "buttonzeile2", "panelewebbrowser",
                          "btnwebbrowserzurueck", "btnwebbrowservorwaerts", "btnwebbrowserabbruch",
                          "BtnWebbrowserSchliessenUnten", "btnwebbrowserreset", "btnwebbrowserfavoriten",
                          "btnwebbrowserextern", "btnwebbrowsereinstellungen", "btnwebbrowseredit",
                          "panelwebbrowseroben", "GradientWebbrowserCaption", "lCaptionWebbrowser",
                          "ShapeWebbrowserCaption", "btnWebbrowserObenschliessen", "lwebbrowseraktivieren",
                          "panelwebbrowseruntergrund", "ewebbrowser", "paneltrennerlinks",
                          "shapebuttonswebbrowser"})
        EXPECT_TRUE(web->findChild<QWidget*>(QString::fromLatin1(n))) << n;
    EXPECT_TRUE(web->ShowButtons());
    EXPECT_TRUE(web->ShowTitel());
    EXPECT_FALSE(web->ShowBtnAbbruch());
    EXPECT_FALSE(web->ShowBtnSchliessenUnten());
    EXPECT_FALSE(web->ShowBtnExtern());
    EXPECT_FALSE(istEnabled(web->btnwebbrowserextern));
    EXPECT_FALSE(istVisible(web->shapebuttonswebbrowser));
    EXPECT_EQ(web->btnwebbrowserzurueck->toolTip(), QStringLiteral("Zurück"));
    // Every button shows a picture of its kind.
    int knoepfe = 0;
    // Hidden buttons count too: nine belong to the toolbar and one to the caption bar, which makes
    // the ten expected below.
    for (QObject* o : web->findChildren<QObject*>())
        if (auto* b = dynamic_cast<ThpBitBtn*>(o)) {
            ++knoepfe;
            EXPECT_FALSE(b->ImageNormal().isNull()) << b->objectName().toStdString();
        }
    EXPECT_EQ(knoepfe, 10);
    EXPECT_EQ(web->btnwebbrowserfavoriten->width(), 32);
    EXPECT_EQ(web->btnwebbrowsereinstellungen->width(), 25);
    EXPECT_EQ(web->lCaptionWebbrowser->text(), QStringLiteral("Webbrowser"));
    // The caption bar at the top, the toolbar at the bottom, the page area
    // between them, empty but for its separator.
    EXPECT_EQ(web->panelwebbrowseroben->geometry(), QRect(0, 0, 560, 22));
    // At a height of 240 the toolbar starts at 218. The page area starts at 22 and is 196 high, so
    // it ends exactly there, without gap or overlap.
    EXPECT_EQ(web->panelbuttonswebbrowser->geometry(), QRect(0, 240 - 22, 560, 22));
    EXPECT_EQ(web->panelwebbrowseruntergrund->geometry(), QRect(0, 22, 560, 240 - 44));
    // The search is recursive, so any further widget inside the page area, however deep, breaks
    // this comparison.
    EXPECT_EQ(web->panelwebbrowseruntergrund->findChildren<QWidget*>(), QList<QWidget*>{web->paneltrennerlinks});
    EXPECT_EQ(web->paneltrennerlinks->width(), 1);
    // The caption bar places its close button and the activate label.
    EXPECT_EQ(web->btnWebbrowserObenschliessen->geometry().right(), 560 - 3);
    EXPECT_EQ(web->lwebbrowseraktivieren->x(), 560 - 70);
}

TEST_F(WebbrowFixture, ToolbarOrderAndTheStopButtonStaysHidden)
{
    baue(560);
    // The stop, extern and lower close buttons start hidden and are therefore missing from this
    // first row.
    EXPECT_EQ(reihe(), (std::vector<QString>{QStringLiteral("btnwebbrowserzurueck"),
                                             QStringLiteral("btnwebbrowservorwaerts"),
                                             QStringLiteral("btnwebbrowserreset"),
                                             QStringLiteral("btnwebbrowserfavoriten"),
                                             QStringLiteral("btnwebbrowsereinstellungen"),
                                             QStringLiteral("btnwebbrowseredit")}));
    web->SetShowBtnAbbruch(true);
    web->SetShowBtnExtern(true);
    web->SetShowBtnSchliessenUnten(true);
    // The setter was called with true and the property still reads false: the stop button cannot
    // be shown this way. The other two setters take effect, extern between settings and edit,
    // close at the end.
    EXPECT_FALSE(web->ShowBtnAbbruch());
    EXPECT_FALSE(istVisible(web->btnwebbrowserabbruch));
    EXPECT_EQ(reihe(), (std::vector<QString>{QStringLiteral("btnwebbrowserzurueck"),
                                             QStringLiteral("btnwebbrowservorwaerts"),
                                             QStringLiteral("btnwebbrowserreset"),
                                             QStringLiteral("btnwebbrowserfavoriten"),
                                             QStringLiteral("btnwebbrowsereinstellungen"),
                                             QStringLiteral("btnwebbrowserextern"),
                                             QStringLiteral("btnwebbrowseredit"),
                                             QStringLiteral("BtnWebbrowserSchliessenUnten")}));
    // The lower close button sits flush with the right edge, while the back button begins the row
    // at 0.
    EXPECT_EQ(web->BtnWebbrowserSchliessenUnten->geometry().right(), web->buttonzeile2->width() - 1);
    EXPECT_EQ(web->btnwebbrowserzurueck->x(), 0);
}

TEST_F(WebbrowFixture, ShowAndEnablePropertiesStoreAndApply)
{
    baue(560);
    // One row per property: setter, getter and the widget that must follow. The member pointers
    // fix the signatures, so a getter that is not const would not compile here.
    struct Fall {
        const char* name;
        void (ThpWebbrow::*setze)(bool);
        bool (ThpWebbrow::*lies)() const;
        QWidget* element;
    };
    using W = ThpWebbrow;
    W* const w = web;
    // The stop button has no row here because its Show setter does not take, as the toolbar order
    // test shows. Its Enable property does work and is in the second table.
    const Fall zeige[] = {
        {"Einstellungen", &W::SetShowBtnEinstellungen, &W::ShowBtnEinstellungen, web->btnwebbrowsereinstellungen},
        {"Favoriten", &W::SetShowBtnFavoriten, &W::ShowBtnFavoriten, web->btnwebbrowserfavoriten},
        {"Edit", &W::SetShowBtnEdit, &W::ShowBtnEdit, web->btnwebbrowseredit},
        {"Reset", &W::SetShowBtnReset, &W::ShowBtnReset, web->btnwebbrowserreset},
        {"Vorwaerts", &W::SetShowBtnVorwaerts, &W::ShowBtnVorwaerts, web->btnwebbrowservorwaerts},
        {"zurueck", &W::SetShowBtnzurueck, &W::ShowBtnzurueck, web->btnwebbrowserzurueck},
        {"Extern", &W::SetShowBtnExtern, &W::ShowBtnExtern, web->btnwebbrowserextern},
        {"SchliessenUnten", &W::SetShowBtnSchliessenUnten, &W::ShowBtnSchliessenUnten,
         web->BtnWebbrowserSchliessenUnten},
        {"eWebbrowser", &W::SetShoweWebbrowser, &W::ShoweWebbrowser, web->ewebbrowser},
        {"Buttons", &W::SetShowButtons, &W::ShowButtons, web->panelbuttonswebbrowser},
        {"Titel", &W::SetShowTitel, &W::ShowTitel, web->panelwebbrowseroben},
        {"Schliessen", &W::SetShowBtnSchliessen, &W::ShowBtnSchliessen, web->btnWebbrowserObenschliessen},
    };
    for (const Fall& f : zeige) {
        // Setting false and then true makes every property change at least once whatever its start
        // state, and leaves all elements shown for the steps that follow.
        for (bool b : {false, true}) {
            std::invoke(f.setze, w, b);
            EXPECT_EQ(std::invoke(f.lies, w), b) << f.name;
            EXPECT_EQ(istVisible(f.element), b) << f.name;
        }
    }
    const Fall aktiv[] = {
        {"Einstellungen", &W::SetEnableBtnEinstellungen, &W::EnableBtnEinstellungen,
         web->btnwebbrowsereinstellungen},
        {"Favoriten", &W::SetEnableBtnFavoriten, &W::EnableBtnFavoriten, web->btnwebbrowserfavoriten},
        {"Edit", &W::SetEnableBtnEdit, &W::EnableBtnEdit, web->btnwebbrowseredit},
        {"Reset", &W::SetEnableBtnReset, &W::EnableBtnReset, web->btnwebbrowserreset},
        {"Abbruch", &W::SetEnableBtnAbbruch, &W::EnableBtnAbbruch, web->btnwebbrowserabbruch},
        {"SchliessenUnten", &W::SetEnableBtnSchliessenUnten, &W::EnableBtnSchliessenUnten,
         web->BtnWebbrowserSchliessenUnten},
        {"Vorwaerts", &W::SetEnableBtnVorwaerts, &W::EnableBtnVorwaerts, web->btnwebbrowservorwaerts},
        {"zurueck", &W::SetEnableBtnzurueck, &W::EnableBtnzurueck, web->btnwebbrowserzurueck},
        {"eWebbrowser", &W::SetEnableeWebbrowser, &W::EnableeWebbrowser, web->ewebbrowser},
    };
    for (const Fall& f : aktiv) {
        for (bool b : {false, true}) {
            std::invoke(f.setze, w, b);
            EXPECT_EQ(std::invoke(f.lies, w), b) << f.name;
            EXPECT_EQ(istEnabled(f.element), b) << f.name;
        }
    }
    // A wanted state survives the next apply; the settings button's enabled
    // state is set at once only.
    web->SetEnableBtnReset(false);
    // The edit button is already shown after the loops, so this call is here for the apply it sets
    // off. The reset button must keep the false it was given just before.
    web->SetShowBtnEdit(true);
    EXPECT_FALSE(web->EnableBtnReset());
}

TEST_F(WebbrowFixture, AddressBoxWiderThan99GivesOneRowElseTwo)
{
    // The holder starts at 188; it ends 10 from the toolbar's right edge,
    // or the close button's width and 8 when that shows.
    struct Fall { int breite; bool schliessen; bool eineZeile; };
    // Holder widths by the formula below: 298 gives 100 and one row, 297 gives 99 and two. With
    // the close button 320 gives 102 and one row, 317 gives 99 and two. The pairs thus sit close
    // to the limit on both sides.
    for (const Fall f : {Fall{298, false, true}, Fall{297, false, false}, Fall{560, false, true},
                         Fall{320, true, true}, Fall{317, true, false}, Fall{250, false, false}}) {
        baue(f.breite);
        web->SetShowBtnSchliessenUnten(f.schliessen);
        // The window keeps its size after baue(), so the resize handler is called by hand to lay
        // the toolbar out with the close button's state just set.
        web->panelbuttonswebbrowserResize();
        // 30 is the close button's 22 plus 8. For 560 without the button this gives 560 - 188 - 10
        // = 362.
        const int halter = f.breite - 188 - (f.schliessen ? 30 : 10);
        EXPECT_EQ(web->panelewebbrowser->width(), halter) << f.breite;
        if (f.eineZeile) {
            // The address box changes its parent with the layout: in one row it lives in the
            // holder, in two rows in buttonzeile1. Code that needs its position must not assume a
            // fixed parent.
            EXPECT_EQ(web->ewebbrowser->parentWidget(), web->panelewebbrowser) << f.breite;
            EXPECT_FALSE(istVisible(web->buttonzeile1)) << f.breite;
            EXPECT_EQ(web->panelbuttonswebbrowser->height(), 22) << f.breite;
            // With a holder of 100 the box ends at pixel 91, which leaves 8 pixels free up to the
            // holder's last pixel, 99.
            EXPECT_EQ(web->ewebbrowser->geometry().right(), halter - 9) << f.breite;
        } else {
            EXPECT_EQ(web->ewebbrowser->parentWidget(), web->buttonzeile1) << f.breite;
            EXPECT_TRUE(istVisible(web->buttonzeile1)) << f.breite;
            EXPECT_EQ(web->panelbuttonswebbrowser->height(), 44) << f.breite;
            EXPECT_EQ(web->ewebbrowser->geometry(), QRect(8, 0, f.breite - 16, 18)) << f.breite;
            // QWidget::setParent() hides a widget, so the box has to be shown again after each
            // move between the rows.
            EXPECT_TRUE(web->ewebbrowser->isVisible()) << f.breite;
        }
    }
    // Growing the window back gives one row again.
    breite(560);
    EXPECT_EQ(web->ewebbrowser->parentWidget(), web->panelewebbrowser);
    EXPECT_EQ(web->panelbuttonswebbrowser->height(), 22);
    EXPECT_TRUE(web->ewebbrowser->isVisible());
}

TEST_F(WebbrowFixture, AsOnTheLineInputDialogNothingShowsAndNothingOpens)
{
    baue(300);
    web->SetShowButtons(false);
    web->SetShowTitel(false);
    web->SetShowBtnSchliessen(false);
    // The setters share one signature, which lets the list hold them directly; each is called with
    // false on the same panel.
    for (auto s : {&ThpWebbrow::SetShowBtnEinstellungen, &ThpWebbrow::SetShowBtnFavoriten,
                   &ThpWebbrow::SetShowBtnEdit, &ThpWebbrow::SetShowBtnReset, &ThpWebbrow::SetShowBtnVorwaerts,
                   &ThpWebbrow::SetShowBtnzurueck, &ThpWebbrow::SetShoweWebbrowser})
        std::invoke(s, web, false);
    // isVisible() also asks the parents, so an element inside a hidden bar counts as hidden even
    // if its own flag says shown.
    for (QWidget* w : web->findChildren<QWidget*>()) {
        if (w != web->panelwebbrowseruntergrund && w != web->paneltrennerlinks) {
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
        }
    }
    // With both bars gone the page area takes their 22 pixels each and fills the panel.
    EXPECT_EQ(web->panelwebbrowseruntergrund->geometry(), web->rect());
    EXPECT_TRUE(web->navurl.isEmpty());
    EXPECT_TRUE(geoeffnet.empty());
}

TEST_F(WebbrowFixture, OperatorOpensAddressesThroughTheDesktop)
{
    baue(560);
    QLineEdit* zeile = web->ewebbrowser->lineEdit();
    QTest::mouseClick(zeile, Qt::LeftButton);
    // back() on an empty vector is undefined, so an absent event has to end the test here. The
    // same goes for the size checks before geoeffnet is indexed.
    ASSERT_FALSE(freigaben.empty());
    EXPECT_TRUE(freigaben.back());
    QTest::keyClicks(zeile, QStringLiteral("www.darc.de"));
    QTest::keyClick(zeile, Qt::Key_Return);
    ASSERT_EQ(geoeffnet.size(), 1u);
    EXPECT_EQ(geoeffnet[0].scheme(), QStringLiteral("http"));
    EXPECT_EQ(geoeffnet[0].host(), QStringLiteral("www.darc.de"));
    // The scheme is added just for the opening: navurl and getURL() keep the text as it was typed.
    EXPECT_EQ(web->navurl, QStringLiteral("www.darc.de"));
    EXPECT_EQ(web->getURL(), QStringLiteral("www.darc.de"));
    // Only a lower-case "www." gets "http://"; the web service takes a bare
    // host name as https.
    web->setURL(QStringLiteral("WWW.DARC.DE"));
    // The Enter key of the number pad must open the address just as Return does above.
    QTest::keyClick(zeile, Qt::Key_Enter);
    ASSERT_EQ(geoeffnet.size(), 2u);
    EXPECT_EQ(geoeffnet[1].scheme(), QStringLiteral("https"));

    // A favourite: the button drops the menu, the item opens its address.
    QMenu favoriten;
    QAction* a = favoriten.addAction(QStringLiteral("Contest-Kalender"));
    // ShowFavoriten() receives the action itself and the address travels in its status tip; the
    // action's text is merely what the operator reads.
    a->setStatusTip(QStringLiteral("https://www.example.org/kalender"));
    QObject::connect(a, &QAction::triggered, a, [this, a] { web->ShowFavoriten(a); });
    web->Setpopupfavoriten(&favoriten);
    EXPECT_EQ(web->popupfavoriten(), &favoriten);
    QTest::mouseClick(web->btnwebbrowserfavoriten, Qt::LeftButton);
    // The click has returned while the menu is still open, so the menu must be dropped without
    // blocking. A blocking exec() would never reach the next click.
    ASSERT_TRUE(favoriten.isVisible());
    QTest::mouseClick(&favoriten, Qt::LeftButton, {}, favoriten.actionGeometry(a).center());
    ASSERT_EQ(geoeffnet.size(), 3u);
    EXPECT_EQ(geoeffnet[2].toString(), QStringLiteral("https://www.example.org/kalender"));
    // The menu lives on this test's stack and the panel lives until TearDown, so the panel must
    // let go of its pointer before the menu is destroyed.
    web->Setpopupfavoriten(nullptr);
}

TEST_F(WebbrowFixture, ButtonsFireTheOwnersEventsAndReleaseThePage)
{
    baue(560);
    std::vector<std::string> ereignisse;
    // The sender handed to the owner is the panel and not the button that was clicked; anything
    // else is recorded as "?".
    web->onBtnEinstellungenClick = [&](QObject* s) { ereignisse.push_back(s == web ? "einstellungen" : "?"); };
    web->onBtnObenschliessenClick = [&](QObject* s) { ereignisse.push_back(s == web ? "schliessen" : "?"); };
    // The lower close button starts hidden and could not be clicked otherwise. It fires the same
    // event as the one in the caption bar, hence "schliessen" twice.
    web->SetShowBtnSchliessenUnten(true);
    QTest::mouseClick(web->btnwebbrowsereinstellungen, Qt::LeftButton);
    QTest::mouseClick(web->btnWebbrowserObenschliessen, Qt::LeftButton);
    QTest::mouseClick(web->BtnWebbrowserSchliessenUnten, Qt::LeftButton);
    EXPECT_EQ(ereignisse, (std::vector<std::string>{"einstellungen", "schliessen", "schliessen"}));

    web->FreigabeWebbrowser(false);
    EXPECT_FALSE(istEnabled(web->panelwebbrowseruntergrund));
    EXPECT_FALSE(web->btnwebbrowseredit->hpnichtTransparent());
    QTest::mouseClick(web->btnwebbrowseredit, Qt::LeftButton);
    EXPECT_TRUE(istEnabled(web->panelwebbrowseruntergrund));
    EXPECT_TRUE(web->btnwebbrowseredit->hpnichtTransparent());
    // Exactly two entries: false from the direct call and true from the click on edit. The three
    // clicks before them must not have raised the release event.
    EXPECT_EQ(freigaben, (std::vector<bool>{false, true}));
    // The caption's label releases the page as well; back does too.
    web->FreigabeWebbrowser(false);
    QTest::mouseClick(web->lwebbrowseraktivieren, Qt::LeftButton);
    EXPECT_TRUE(istEnabled(web->panelwebbrowseruntergrund));
    web->FreigabeWebbrowser(false);
    QTest::mouseClick(web->btnwebbrowserzurueck, Qt::LeftButton);
    EXPECT_TRUE(istEnabled(web->panelwebbrowseruntergrund));
    // Releasing the page, even through the back button, must not send an address out.
    EXPECT_TRUE(geoeffnet.empty());
}

TEST_F(WebbrowFixture, CaptionBarTakesTitleAndColours)
{
    baue(560);
    web->setTitle(QStringLiteral("QRZ-Abfrage"));
    EXPECT_EQ(web->GetCaptionLabel()->text(), QStringLiteral("QRZ-Abfrage"));
    EXPECT_EQ(web->GetCaptionPanel(), web->panelwebbrowseroben);

    // The first colour goes to the caption bar and the separator, the second to the caption's
    // text, the next two to the gradient and the fifth to the toolbar. With the flags false and
    // true the shape is shown and the close button deactivated.
    web->AnpassungTitel(0x404040, 0xFFFFFF, 0x101010, 0x808080, 0x00FF00, false, true, ePaintPSeiten);
    EXPECT_EQ(farbe(web->panelwebbrowseroben), TColor(0x404040));
    EXPECT_EQ(schriftfarbe(web->lCaptionWebbrowser), TColor(0xFFFFFF));
    EXPECT_EQ(web->GradientWebbrowserCaption->StartColor(), TColor(0x101010));
    EXPECT_EQ(web->GradientWebbrowserCaption->EndColor(), TColor(0x808080));
    EXPECT_TRUE(web->btnWebbrowserObenschliessen->hpDeaktiviert());
    EXPECT_EQ(farbe(web->paneltrennerlinks), TColor(0x404040));
    EXPECT_EQ(farbe(web->panelbuttonswebbrowser), TColor(0x00FF00));
    EXPECT_TRUE(istVisible(web->ShapeWebbrowserCaption));

    // Both flags are reversed together, and so are both results: the shape is hidden and the close
    // button is active again.
    web->AnpassungTitel(0x404040, 0xFFFFFF, 0x101010, 0x808080, 0x0000FF, true, false, ePaintPSeiten);
    EXPECT_FALSE(istVisible(web->ShapeWebbrowserCaption));
    EXPECT_EQ(web->GradientWebbrowserCaption->Style(), gsHorizontal);
    EXPECT_FALSE(web->btnWebbrowserObenschliessen->hpDeaktiviert());
}

TEST_F(WebbrowFixture, PicturesAtNineAndTwelvePoints)
{
    for (int punkte : {9, 12}) {
        // The font size is set before the panel is built, so that it is created with the size
        // under test.
        lay().FontSize = punkte;
        // With the close button shown, the plain sizes leave the holder 342 pixels at 560 and 62
        // at 280, so both the one-row and the two-row layout are meant to be pictured.
        for (int b : {560, 280}) {
            baue(b, 200);
            web->setURL(QStringLiteral("https://www.darc.de/der-club/referate/conteste/"));
            web->SetShowBtnSchliessenUnten(true);
            web->AnpassungnachZoom();
            QCoreApplication::processEvents();
            EXPECT_EQ(web->ewebbrowser->font().pointSize(), punkte);
            // The address fits its box, and the box its row.
            QComboBox* box = web->ewebbrowser;
            EXPECT_GE(box->height(), QFontMetrics(box->font()).height() + 4);
            EXPECT_LE(box->geometry().bottom(), box->parentWidget()->height() - 1);
            EXPECT_LE(box->geometry().right(), box->parentWidget()->width() - 1);
            // The box may hang in either row, so its top left corner is taken through screen
            // coordinates into those of the toolbar.
            EXPECT_TRUE(web->panelbuttonswebbrowser->rect().contains(
                web->panelbuttonswebbrowser->mapFromGlobal(web->ewebbrowser->mapToGlobal(QPoint(0, 0)))));
            EXPECT_TRUE(fenster->grab().save(
                bilderOrdner() + QStringLiteral("/webbrow_%1px_%2pt.png").arg(b).arg(punkte)));
        }
    }
}

} // namespace
} // namespace melvok
