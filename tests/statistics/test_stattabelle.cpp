// The statistics panel in a plain window: its controls, the bottom bar,
// fonts and colours, tabs, the hover button, the owner's events and sizes
// that follow the scaling object.
#include "stattabelle_fixture.h"

#include "ui/forms/layoutbasis.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTest>

namespace melvok {
namespace {

// Drives a real statistics panel in a window and compares its controls, geometry, fonts, colours
// and events with fixed expectations. Nearly all tests start with baue() from the fixture, which
// makes a fresh window, sets both animation times to 0 and runs the event loop once. After that
// they call the panel directly or send mouse and key events through QTest. Layout and visibility
// are often read only after processEvents(), because resizing and showing take effect through
// events. The flag statgezeichnet is raised by hand in several tests, so that its clearing shows
// that a tab change or a layout pass took place.
QStringList namen(const std::vector<QPointer<QWidget>>& liste)
{
    QStringList n;
    // A control that has been deleted leaves a null pointer in the list. It gets a placeholder
    // text, so the comparison fails at its position instead of the loop crashing.
    for (const auto& w : liste)
        n << (w ? w->objectName() : QStringLiteral("<weg>"));
    return n;
}

TEST_F(StatTabelleFixture, BuildsItsControlsInCreationOrder)
{
    baue();
    // The whole list is compared in one go, so an added, missing or reordered control fails the
    // test. The parts appended below must therefore stay in creation order.
    QStringList erwartet = {QStringLiteral("pcStat"), QStringLiteral("panelobensname"), QStringLiteral("lStatsname"),
                            QStringLiteral("lLogname"), QStringLiteral("paintpanel"), QStringLiteral("PaintImage")};
    const QStringList reiter = {"Call", "DXCC", "DOK/Gebiet1", "WAE", "WAZ", "IOTA", "State", "Locator",
                                "Special", "County", "LDK/Gebiet2", "ITU", "Log1", "Log2", "Log3", "Log4",
                                "Log5", "Log6", "Log7", "Log8", "Log9", "Log10"};
    const QStringList reiterNamen = {"ptabCall", "ptabDXCC", "ptabDOK", "ptabWAE", "ptabCQ", "ptabIOTA",
                                     "ptabUSStaat", "ptabLocator", "ptabSpecial", "ptabCounty", "ptabLDK",
                                     "ptabITU", "ptabLog1", "ptabLog2", "ptabLog3", "ptabLog4", "ptabLog5",
                                     "ptabLog6", "ptabLog7", "ptabLog8", "ptabLog9", "ptabLog10"};
    erwartet << reiterNamen;
    erwartet << "panelStatUnten" << "beveluntenstat" << "panelbuttonsStatXv4" << "panelstatuntenrandlinks"
             << "panellegendeP";
    // Each round adds a label and then its colour field, so "gearbeitet" gives
    // "llegendegearbeitet" followed by "plegendegearbeitet".
    for (const char* e : {"gearbeitet", "bestaetigt1", "bestaetigt2", "bestaetigt3", "bestaetigt4", "bestaetigt5"})
        erwartet << QStringLiteral("llegende") + QLatin1String(e) << QStringLiteral("plegende") + QLatin1String(e);
    erwartet << "llegendeeinstellungen" << "panelbuttonsStatrechtsXv4" << "btnLogListeXv4" << "btnstatlisteXv4"
             << "btnStatSetupXv4" << "btnStatObenschliessen" << "panelstatuntenmin";
    // The compact bar has the same pairs with a trailing k, for example "llegendegearbeitetk" and
    // "plegendegearbeitetk".
    for (const char* e : {"gearbeitet", "bestaetigt1", "bestaetigt2", "bestaetigt3", "bestaetigt4", "bestaetigt5"})
        erwartet << QStringLiteral("llegende") + QLatin1String(e) + QLatin1Char('k')
                 << QStringLiteral("plegende") + QLatin1String(e) + QLatin1Char('k');
    erwartet << "btnStatBtnMax" << "paneluntenstattrenner" << "btnEndexv4" << "btnAktBandMode";
    EXPECT_EQ(namen(tab->components()), erwartet);

    // 22 tabs in their order, "Call" first and active.
    ASSERT_EQ(tab->pcStat->PageCount(), 22);
    // The two lists run in parallel: index 2 is the caption "DOK/Gebiet1" and the object name
    // "ptabDOK". The visibility check has an effect for index 0 only, since the other pages pass
    // through i != 0.
    for (int i = 0; i < 22; ++i) {
        EXPECT_EQ(tab->pcStat->Pages(i)->Caption(), reiter[i]);
        EXPECT_EQ(tab->pcStat->Pages(i)->objectName(), reiterNamen[i]);
        EXPECT_TRUE(istVisible(tab->pcStat->Pages(i)) || i != 0);
    }
    EXPECT_EQ(tab->pcStat->Pages(2), tab->pTabDOK);
    EXPECT_EQ(tab->pcStat->Pages(21), tab->pTabLog10);
    EXPECT_EQ(tab->getactivepagename(), QStringLiteral("ptabCall"));

    // Parents, docks and the hover button.
    EXPECT_EQ(tab->parentWidget(), fenster.get());
    EXPECT_EQ(tab->PaintImage->parentWidget(), tab->paintpanel);
    EXPECT_EQ(tab->btnEndexv4->parentWidget(), tab->panelbuttonsStatrechtsXv4);
    EXPECT_EQ(tab->btnStatBtnMax->parentWidget(), tab->panelstatuntenmin);
    EXPECT_EQ(align(tab->panelStatUnten), alBottom);
    EXPECT_EQ(tab->panelStatUnten->Placement(), hsvpBottom);
    EXPECT_EQ(tab->btnaktbandmode->objectName(), QStringLiteral("btnAktBandMode"));
    EXPECT_EQ(tab->btnaktbandmode->parentWidget(), tab->paintpanel);
    // The hover button exists from the start but stays hidden, with a 10 by 10 placeholder
    // geometry, until the mouse enters the picture.
    EXPECT_FALSE(istVisible(tab->btnaktbandmode));
    EXPECT_EQ(tab->btnaktbandmode->geometry(), QRect(10, 10, 10, 10));
    EXPECT_EQ(tab->btnaktbandmode->hpnichtTransparentColor(), RGBColor(128, 0, 128));

    // The buttons' kinds, captions and roles.
    struct Knopf {
        ThpBitBtn* b;
        ThpBitBtnKind kind, kindXv5;
        const char* caption;
    };
    // A button carries two kinds that may differ: btnLogListeXv4 has bkAendern as one and bkListe
    // as the other. The captions are read as UTF-8 because "&Schließen" is not plain ASCII, and
    // its & marks the shortcut letter.
    for (const Knopf& k : {Knopf{tab->btnLogListeXv4, bkAendern, bkListe, "Log alle"},
                           Knopf{tab->btnstatlisteXv4, bkAendern, bkListe, "Log Bnd/Mod"},
                           Knopf{tab->btnStatSetupXv4, bkOption, bkOption, "Optionen"},
                           Knopf{tab->btnStatObenschliessen, bkGClose, bkKClose, ""},
                           Knopf{tab->btnStatBtnMax, bkKOption, bkKOption, "Einstellungen"},
                           Knopf{tab->btnEndexv4, bkClose, bkClose, "&Schließen"}}) {
        EXPECT_EQ(k.b->hpKind(), k.kind) << k.caption;
        EXPECT_EQ(k.b->hpKindXv5(), k.kindXv5) << k.caption;
        EXPECT_EQ(k.b->text(), QString::fromUtf8(k.caption));
    }
    EXPECT_EQ(tab->btnLogListeXv4->Layout(), blGlyphTop);
    EXPECT_EQ(tab->btnStatObenschliessen->toolTip(), QStringLiteral("Statistik schließen"));
    EXPECT_TRUE(tab->btnEndexv4->Cancel());
    EXPECT_EQ(tab->btnEndexv4->ModalResult(), mrCancel);
    EXPECT_TRUE(tab->btnEndexv4->Default());

    // The legends, never shown.
    EXPECT_EQ(tab->llegendegearbeitet->text(), QStringLiteral("= gearbeitet"));
    EXPECT_EQ(tab->llegendebestaetigt3->text(), QStringLiteral("= bestätigt"));
    EXPECT_EQ(tab->llegendegearbeitetk->text(), QStringLiteral("gearb."));
    EXPECT_EQ(farbe(tab->plegendegearbeitet), RGBColor(0, 128, 0));
    EXPECT_EQ(farbe(tab->plegendebestaetigt5k), RGBColor(255, 0, 0));
    EXPECT_EQ(tab->plegendebestaetigt3->pos(), QPoint(96, 20)); // moved there by the layout pass
    EXPECT_EQ(tab->llegendebestaetigt5k->pos(), QPoint(318, 2));
}

TEST_F(StatTabelleFixture, OpenedBarShowsItsThreeButtonsAndNothingElse)
{
    baue();
    // The bar is open after baue(), so it is closed first; otherwise the opening below would have
    // nothing to do. With true and zero times the state and the height change within the call,
    // before any event is processed.
    tab->AnimationLeave(true);
    EXPECT_EQ(tab->panelStatUnten->State(), hsvsClosed);
    EXPECT_EQ(tab->panelStatUnten->height(), 0);
    EXPECT_FALSE(istVisible(tab->panelbuttonsStatXv4));
    tab->AnimationEnter(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(tab->panelStatUnten->State(), hsvsOpened);
    // 63 is the open height at 96 dpi.
    EXPECT_EQ(tab->panelStatUnten->height(), 63);
    EXPECT_TRUE(istVisible(tab->panelbuttonsStatXv4));
    for (QWidget* w : {static_cast<QWidget*>(tab->btnLogListeXv4), static_cast<QWidget*>(tab->btnStatSetupXv4),
                       static_cast<QWidget*>(tab->btnEndexv4)})
        EXPECT_TRUE(istVisible(w)) << w->objectName().toStdString();
    // These four stay hidden although the bar is open. Checking only the visible buttons would
    // miss one that appears by mistake.
    for (QWidget* w : {static_cast<QWidget*>(tab->btnstatlisteXv4), static_cast<QWidget*>(tab->btnStatObenschliessen),
                       static_cast<QWidget*>(tab->panellegendeP), static_cast<QWidget*>(tab->panelstatuntenmin)})
        EXPECT_FALSE(istVisible(w)) << w->objectName().toStdString();

    // The three buttons sit side by side at the right edge, in their order.
    const QRect a = tab->btnLogListeXv4->geometry(), o = tab->btnStatSetupXv4->geometry(),
                e = tab->btnEndexv4->geometry();
    // QRect::right() is the last column inside the rectangle, so neighbours without a gap differ
    // by one: a button at 0 with width 50 has right() 49 and the next one starts at 50.
    EXPECT_EQ(a.right() + 1, o.left());
    EXPECT_EQ(o.right() + 1, e.left());
    // The button's edge is relative to its own panel, so it is mapped into the coordinates of the
    // whole statistics panel. The last column there is width() - 1.
    EXPECT_EQ(tab->panelbuttonsStatrechtsXv4->mapTo(tab, QPoint(e.right(), 0)).x(), tab->width() - 1);
    const QFontMetrics fm(tab->btnLogListeXv4->font());
    // Beyond the text itself at least 16 pixels must remain in the button's width.
    EXPECT_GE(a.width(), fm.horizontalAdvance(QStringLiteral("Log alle")) + 16);
}

TEST_F(StatTabelleFixture, StartingToOpenOrCloseHidesBothBarsAndTheEndShowsOrHidesTheButtons)
{
    baue();
    tab->SetAnimationsZeiten(0, 15); // requests at the next turn, then animated
    // Steps the animation by hand instead of waiting for each timer tick. The limit of 100 steps
    // ends the loop if the bar never comes to rest, and the state check after it then fails.
    auto ticksBisFertig = [this] {
        for (int i = 0; i < 100 && tab->panelStatUnten->InAction(); ++i)
            tab->panelStatUnten->AnimationTick();
    };
    // Shown on purpose: the compact bar is normally hidden, so without this the check that closing
    // hides it would pass without proving anything.
    tab->panelstatuntenmin->show();
    tab->AnimationLeave(false);
    EXPECT_EQ(tab->panelStatUnten->State(), hsvsOpened); // not before the start timer fires
    // Runs the event loop until the start timer has fired. This is an ASSERT because the steps
    // below make sense only once the closing has begun.
    ASSERT_TRUE(QTest::qWaitFor([this] { return tab->panelStatUnten->State() != hsvsOpened; }));
    EXPECT_EQ(tab->panelStatUnten->State(), hsvsClosing);
    EXPECT_FALSE(istVisible(tab->panelstatuntenmin));
    EXPECT_FALSE(istVisible(tab->panelbuttonsStatXv4));
    ticksBisFertig();
    EXPECT_EQ(tab->panelStatUnten->State(), hsvsClosed);
    EXPECT_FALSE(istVisible(tab->panelbuttonsStatXv4));

    tab->panelstatuntenmin->show();
    // With true the opening begins inside the call, so the state is hsvsOpening without any event
    // being processed. With false, as above, the request waits for the start timer.
    tab->AnimationEnter(true);
    EXPECT_EQ(tab->panelStatUnten->State(), hsvsOpening);
    EXPECT_FALSE(istVisible(tab->panelstatuntenmin));
    // The buttons stay hidden while the bar is moving and come back only when it has reached its
    // open state.
    EXPECT_FALSE(istVisible(tab->panelbuttonsStatXv4));
    ticksBisFertig();
    EXPECT_EQ(tab->panelStatUnten->State(), hsvsOpened);
    EXPECT_EQ(tab->panelStatUnten->height(), 63);
    EXPECT_TRUE(istVisible(tab->panelbuttonsStatXv4));
    EXPECT_FALSE(istVisible(tab->panelstatuntenmin));
}

TEST_F(StatTabelleFixture, OwlUseHidesTabsAndNameLineAndKeepsTheUse)
{
    baue();
    // Read before the use changes, since the picture area moves up afterwards. The expected 42 is
    // the 25 pixels of the tab control plus 17 for the name line.
    const int obenVorher = tab->paintpanel->y();
    tab->SeteTyp(eStatTabWAG);
    EXPECT_EQ(tab->eTyp, eStatTabWAG);
    tab->SeteTyp(eStatTabEule);
    QCoreApplication::processEvents();
    // eStatTabEule changes what is shown but is not stored, so eTyp still holds the eStatTabWAG
    // set before it.
    EXPECT_EQ(tab->eTyp, eStatTabWAG);
    EXPECT_FALSE(istVisible(tab->pcStat));
    EXPECT_FALSE(istVisible(tab->panelobensname));
    EXPECT_EQ(tab->paintpanel->y(), 0); // the picture area takes their room
    EXPECT_EQ(obenVorher, 25 + 17);
}

TEST_F(StatTabelleFixture, FontSizesAndTheButtonsFont)
{
    baue();
    ThpBitBtn* fuenf[] = {tab->btnStatBtnMax, tab->btnEndexv4, tab->btnStatSetupXv4, tab->btnstatlisteXv4,
                          tab->btnLogListeXv4};
    // A size of 0 does not reach the fonts: both sizes end up as 9.
    tab->setifontsize(0, 0, QStringLiteral("Courier New"), RGBColor(200, 0, 0), fsBold | fsItalic);
    EXPECT_EQ(tab->getiFontsize(), 9);
    EXPECT_EQ(tab->getiFontsize2(), 9);
    EXPECT_EQ(tab->font().pointSize(), 9);
    for (ThpBitBtn* b : fuenf) {
        EXPECT_EQ(b->font().family(), QStringLiteral("Courier New")) << b->objectName().toStdString();
        EXPECT_TRUE(b->font().bold());
        EXPECT_TRUE(b->font().italic());
        EXPECT_FALSE(b->font().underline());
        EXPECT_EQ(schriftfarbe(b), RGBColor(200, 0, 0));
    }
    EXPECT_EQ(tab->btnEndexv4->font().pointSize(), 9);

    // Two different sizes show where each one goes: the buttons take the 12, the panel's own font
    // the 11. The style replaces the earlier one, so bold is gone when only fsUnderline is passed.
    tab->setifontsize(12, 11, QStringLiteral("Arial"), 0, fsUnderline);
    EXPECT_EQ(tab->getiFontsize(), 12);
    EXPECT_EQ(tab->getiFontsize2(), 11);
    EXPECT_EQ(tab->font().pointSize(), 11);
    EXPECT_EQ(tab->llegendebestaetigt2->font().pointSize(), 11); // one less than the buttons
    EXPECT_EQ(tab->llegendebestaetigt2k->font().pointSize(), 11);
    EXPECT_EQ(tab->btnStatBtnMax->font().pointSize(), 12);
    EXPECT_EQ(tab->btnLogListeXv4->font().pointSize(), 12);
    EXPECT_TRUE(tab->btnLogListeXv4->font().underline());
    EXPECT_FALSE(tab->btnLogListeXv4->font().bold());
    // The tab height stays at 20 even though the font has grown from 9 to 11 or 12 points.
    EXPECT_EQ(tab->pcStat->TabHeight(), 20);
    // A label sizes itself to its text in its new font.
    const QFontMetrics fm(tab->llegendebestaetigt2->font());
    EXPECT_EQ(tab->llegendebestaetigt2->width(), fm.horizontalAdvance(QStringLiteral("= bestätigt")));
}

TEST_F(StatTabelleFixture, TabsByNameByMouseAndByKeys)
{
    baue();
    tab->statgezeichnet = true;
    tab->setactivepagename(QStringLiteral("ptabLog3"));
    EXPECT_EQ(tab->pcStat->ActivePage(), tab->pTabLog3);
    EXPECT_EQ(tab->pcStat->ActivePage()->Caption(), QStringLiteral("Log3"));
    EXPECT_EQ(tab->getactivepagename(), QStringLiteral("ptabLog3"));
    EXPECT_FALSE(tab->statgezeichnet);

    tab->statgezeichnet = true;
    // The first name matches no tab and leaves the page as it is. The second differs from
    // "ptabLog3" only in case and is accepted. The flag is read after both calls, so the check
    // does not tell which of them cleared it.
    tab->setactivepagename(QStringLiteral("PTABLOG3x"));
    tab->setactivepagename(QStringLiteral("PTABLOG3"));
    EXPECT_EQ(tab->getactivepagename(), QStringLiteral("ptabLog3"));
    EXPECT_FALSE(tab->statgezeichnet);

    // The operator clicks a tab, then moves on with the arrow key.
    tab->statgezeichnet = true;
    // The clicks and keys go to the tab strip itself, since tabRect() is given in its coordinates.
    // Index 1 is "ptabDXCC", and one step to the right leads to "ptabDOK".
    statpanel::TReiterLeiste* leiste = tab->pcStat->Leiste();
    QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(1).center());
    EXPECT_EQ(tab->getactivepagename(), QStringLiteral("ptabDXCC"));
    EXPECT_FALSE(tab->statgezeichnet);
    EXPECT_EQ(leiste->tabRect(1).height(), 20);
    tab->statgezeichnet = true;
    leiste->setFocus();
    QTest::keyClick(leiste, Qt::Key_Right);
    EXPECT_EQ(tab->getactivepagename(), QStringLiteral("ptabDOK"));
    EXPECT_FALSE(tab->statgezeichnet);
}

TEST_F(StatTabelleFixture, HidingTheSetUpTwice)
{
    baue();
    // The second call must leave the same result as the first. The caption and the width are
    // therefore checked only after both.
    tab->HideSetup();
    tab->HideSetup();
    QCoreApplication::processEvents();
    EXPECT_FALSE(istVisible(tab->btnStatSetupXv4));
    EXPECT_EQ(tab->btnLogListeXv4->text(), QStringLiteral("alle Log-Einträge"));
    const QFontMetrics fm(fenster->font());
    // The width comes from the caption measured in the window's font, not the button's, plus 10
    // pixels. The large rectangle only gives the text enough room not to be limited.
    EXPECT_EQ(tab->btnLogListeXv4->width(),
              fm.boundingRect(QRect(0, 0, 10000, 10000), Qt::TextShowMnemonic, "alle Log-Einträge").width() + 10);
    // The first button now stands right beside the end button.
    EXPECT_EQ(tab->btnLogListeXv4->geometry().right() + 1, tab->btnEndexv4->x());
}

TEST_F(StatTabelleFixture, LayoutPassRunsOnResizeUnlessSwitchedOff)
{
    baue();
    tab->statgezeichnet = true;
    // A changed window size has to bring about a layout pass, seen here by the cleared flag and by
    // the button panel being as wide as the bar.
    fenster->resize(700, 250);
    QCoreApplication::processEvents();
    EXPECT_FALSE(tab->statgezeichnet);
    EXPECT_EQ(tab->panelbuttonsStatXv4->width(), tab->panelStatUnten->width());

    tab->keinresize = true;
    tab->statgezeichnet = true;
    // A height of 40 differs from the normal 63, so a layout pass that ran in spite of keinresize
    // would show itself by putting the 63 back.
    tab->panelStatUnten->SetOpenedHeight(40);
    tab->panelStatUnten->SetHeight(40);
    const int breiteVorher = tab->panelbuttonsStatXv4->width();
    fenster->resize(650, 240);
    QCoreApplication::processEvents();
    EXPECT_TRUE(tab->statgezeichnet);
    EXPECT_EQ(tab->panelStatUnten->OpenedHeight(), 40);
    EXPECT_EQ(tab->panelbuttonsStatXv4->width(), breiteVorher);

    tab->keinresize = false;
    // Runs the layout pass without a resize. The factor is kept in FScale but does not stretch the
    // bar: its open height returns to 63, not to 1.5 times that.
    tab->ScaleWin(1.5);
    EXPECT_DOUBLE_EQ(tab->FScale, 1.5);
    EXPECT_EQ(tab->panelStatUnten->OpenedHeight(), 63);
    EXPECT_FALSE(tab->statgezeichnet);
    EXPECT_EQ(tab->ZeilenRand, 2);
}

TEST_F(StatTabelleFixture, SizesFollowTheScalingObject)
{
    struct Fall {
        int dpi, tab, pc, bar, legende, randAbstand;
    };
    // Twice the dpi has to double every pixel size in the row, for example 20 to 40 for the tab
    // height and 217 to 434 for the legend panel.
    for (const Fall f : {Fall{96, 20, 25, 63, 217, 2}, Fall{192, 40, 50, 126, 434, 4}}) {
        // The scaling object has to be replaced before baue(), so that the new panel is built with
        // the new dpi. The window of the first round is replaced by the one of the second.
        setzeDpi(f.dpi);
        baue(1100, 400);
        EXPECT_EQ(tab->pcStat->TabHeight(), f.tab) << f.dpi;
        EXPECT_EQ(tab->pcStat->height(), f.pc) << f.dpi;
        EXPECT_EQ(tab->panelStatUnten->OpenedHeight(), f.bar) << f.dpi;
        EXPECT_EQ(tab->panelStatUnten->height(), f.bar) << f.dpi;
        EXPECT_EQ(tab->panellegendeP->width(), f.legende) << f.dpi;
        EXPECT_EQ(tab->AllRand, f.randAbstand) << f.dpi;
        EXPECT_EQ(tab->font().pointSize(), 9) << f.dpi; // point sizes: Qt scales them itself
    }
}

TEST_F(StatTabelleFixture, ButtonsRaiseTheOwnersEventsAndUnboundOnesAreSkipped)
{
    baue();
    int datenFragen = 0;
    // Only counts. The handler is bound before the first click, so a request for data at any point
    // of the test would make the final count differ from 0.
    tab->onGetDaten = [&](enumStatTyp, TaktStatRec&, bool) { ++datenFragen; };
    tab->panelstatuntenmin->show(); // the compact bar and the close button, shown for the test
    tab->btnStatObenschliessen->show();
    QCoreApplication::processEvents();

    // Unbound: nothing happens.
    QTest::mouseClick(tab->btnStatBtnMax, Qt::LeftButton);
    QTest::mouseClick(tab->btnStatObenschliessen, Qt::LeftButton);
    QTest::mouseClick(tab->btnStatSetupXv4, Qt::LeftButton);
    // The clicks on unbound buttons, the close button of the bar among them, must not close the
    // window either.
    EXPECT_TRUE(fenster->isVisible());

    // Keeps the senders in the order of the clicks, so one comparison covers the number of events,
    // their order and the object passed along.
    std::vector<QObject*> klicks;
    tab->onbtnStatBtnMaxClick = [&](QObject* s) { klicks.push_back(s); };
    tab->onbtnStatObenschliessenClick = [&](QObject* s) { klicks.push_back(s); };
    struct Druck {
        QObject* sender;
        Qt::MouseButton knopf;
        Qt::KeyboardModifiers shift;
        QPoint p;
    };
    std::vector<Druck> drucke;
    // Bound before the two clicks below, which therefore also show that these buttons do not
    // report a mouse press here: drucke ends with two entries, both from later presses.
    tab->onMousedown = [&](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        drucke.push_back({s, b, m, QPoint(x, y)});
    };
    QTest::mouseClick(tab->btnStatBtnMax, Qt::LeftButton);
    QTest::mouseClick(tab->btnStatObenschliessen, Qt::LeftButton);
    EXPECT_EQ(klicks, (std::vector<QObject*>{tab->btnStatBtnMax, tab->btnStatObenschliessen}));

    // Button, modifier and position are all unusual values, so a handler that passed on defaults
    // would be noticed. The release adds no second entry.
    QTest::mousePress(tab->btnStatSetupXv4, Qt::RightButton, Qt::ShiftModifier, QPoint(5, 7));
    QTest::mouseRelease(tab->btnStatSetupXv4, Qt::RightButton, Qt::ShiftModifier, QPoint(5, 7));
    QTest::mouseClick(tab->panelstatuntenmin, Qt::LeftButton, {}, QPoint(3, 4));
    QTest::mouseClick(tab->btnLogListeXv4, Qt::LeftButton); // "Log alle" raises nothing
    // An ASSERT, because the lines below index the entries.
    ASSERT_EQ(drucke.size(), 2u);
    EXPECT_EQ(drucke[0].sender, tab->btnStatSetupXv4);
    EXPECT_EQ(drucke[0].knopf, Qt::RightButton);
    EXPECT_EQ(drucke[0].shift, Qt::ShiftModifier);
    EXPECT_EQ(drucke[0].p, QPoint(5, 7));
    EXPECT_EQ(drucke[1].sender, tab->panelstatuntenmin);
    EXPECT_EQ(drucke[1].p, QPoint(3, 4));
    EXPECT_EQ(datenFragen, 0); // the panel never asks for data
}

TEST_F(StatTabelleFixture, TheEndButtonClosesTheWindow)
{
    // In a window the end button's kind closes the window; its event is
    // raised only where the panel sits in no program window.
    int ende = 0;
    baue();
    tab->onbtnEndeXv4Click = [&](QObject*) { ++ende; };
    QTest::mouseClick(tab->btnEndexv4, Qt::LeftButton);
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_EQ(ende, 0);

    // A plain QWidget stands in for the program window, so the end button finds no form to close
    // and raises its event instead. The panel is a child of schlicht and is deleted with it.
    QWidget schlicht;
    schlicht.resize(600, 200);
    auto* frei = new ThpStatTabelle(&schlicht);
    setAlign(frei, alClient);
    frei->SetAnimationsZeiten(0, 0);
    std::vector<QObject*> sender;
    frei->onbtnEndeXv4Click = [&](QObject* s) { sender.push_back(s); };
    schlicht.show();
    QCoreApplication::processEvents();
    QTest::mouseClick(frei->btnEndexv4, Qt::LeftButton);
    EXPECT_EQ(sender, std::vector<QObject*>{frei->btnEndexv4});
    // Confirms the condition behind the event: the panel finds no form above it.
    EXPECT_EQ(frei->SkalForm(), nullptr);
}

TEST_F(StatTabelleFixture, HoverButtonStaysWhenTheMouseMovesOntoItAndGoesOtherwise)
{
    baue();
    int rein = 0, raus = 0;
    // Adds 1 only when the sender is the picture, so an event with another sender does not count.
    tab->OnMouseEnter = [&](QObject* s) { rein += s == tab->PaintImage; };
    tab->OnMouseLeave = [&](QObject* s) { raus += s == tab->PaintImage; };
    QPoint maus;
    // The panel asks this function for the mouse position, so the test decides it and the real
    // cursor plays no part.
    tab->MausPosition = [&] { return maus; };
    // The position is set before the event is sent, because the panel may ask for it while
    // handling the event. Both describe the same point, once on the screen and once in the widget.
    auto fahre = [&](QWidget* w, QPoint p) {
        maus = w->mapToGlobal(p);
        QTest::mouseMove(w, p);
        QCoreApplication::processEvents();
    };

    fahre(tab->PaintImage, QPoint(200, 60));
    EXPECT_TRUE(istVisible(tab->btnaktbandmode));
    EXPECT_EQ(rein, 1);
    // Moving onto the button still counts as leaving the picture, so raus goes up to 1 while the
    // button stays visible.
    fahre(tab->btnaktbandmode, QPoint(5, 5)); // onto the button: it stays
    EXPECT_EQ(raus, 1);
    EXPECT_TRUE(istVisible(tab->btnaktbandmode));
    fahre(tab->PaintImage, QPoint(200, 60));
    EXPECT_EQ(rein, 2);
    fahre(tab->lStatsname, QPoint(50, 5)); // elsewhere: it goes
    EXPECT_EQ(raus, 2);
    EXPECT_FALSE(istVisible(tab->btnaktbandmode));

    tab->PaintImage->setEnabled(false); // a disabled picture reports nothing
    fahre(tab->PaintImage, QPoint(200, 60));
    EXPECT_EQ(rein, 2);
    EXPECT_FALSE(istVisible(tab->btnaktbandmode));
}

TEST_F(StatTabelleFixture, ColoursOfTheBarAndTheFields)
{
    baue();
    const TColor barVorher = farbe(tab->panelStatUnten);
    // 0 stands for no change, so the bar keeps its colour and the two fields keep their initial 0.
    tab->SetColor(0, 0, 0);
    EXPECT_EQ(farbe(tab->panelStatUnten), barVorher);
    EXPECT_EQ(tab->BlauColor_gc, 0);
    EXPECT_EQ(tab->GrauColor_gc, 0);
    tab->SetColor(RGBColor(230, 240, 250), RGBColor(0, 0, 200), RGBColor(128, 128, 128));
    EXPECT_EQ(farbe(tab->panelStatUnten), RGBColor(230, 240, 250));
    EXPECT_EQ(tab->BlauColor_gc, RGBColor(0, 0, 200)); // no window style: the colour itself
    EXPECT_EQ(tab->GrauColor_gc, RGBColor(128, 128, 128));
    tab->SetColor(0, 0, 0);
    EXPECT_EQ(tab->GrauColor_gc, RGBColor(128, 128, 128)); // 0 keeps the last value
    // The button panel shows the bar's colour as well, and the last call with zeros has not taken
    // it away.
    EXPECT_EQ(tab->panelbuttonsStatXv4->palette().color(QPalette::Window), QColor(230, 240, 250));
}

TEST_F(StatTabelleFixture, PicturesForReview)
{
    // Each size gets a new window from baue(), so the second round does not start with the closed
    // bar that the first one leaves behind.
    for (const int groesse : {9, 12}) {
        baue();
        setzeEigeneSchrift(fenster.get(), QFont(QStringLiteral("Arial"), groesse));
        tab->setifontsize(groesse, groesse, QStringLiteral("Arial"), 0, 0);
        tab->setactivepagename(QStringLiteral("ptabDXCC"));
        // Called after the fonts and the tab are set, so that the pictures show a layout that fits
        // the new font size.
        tab->AnpassungNachZoom();
        // A window shown under the mouse of an earlier test may have the
        // hover button up: the pictures show the panel with the mouse away.
        tab->btnaktbandmode->hide();
        QCoreApplication::processEvents();
        const QString n = bilderOrdner() + QStringLiteral("/stattabelle_%1_").arg(groesse);
        // save() returns false if the file cannot be written, so a missing or locked folder fails
        // the test.
        EXPECT_TRUE(fenster->grab().save(n + QStringLiteral("offen.png")));
        // Every visible button shows its whole caption.
        for (ThpBitBtn* b : {tab->btnLogListeXv4, tab->btnStatSetupXv4, tab->btnEndexv4}) {
            const QFontMetrics fm(b->font());
            // The & is not drawn as a character, so "&Schließen" is measured as "Schließen".
            // remove() works on the returned copy and leaves the button's caption alone.
            EXPECT_GE(b->width(), fm.horizontalAdvance(b->text().remove(QLatin1Char('&'))))
                << groesse << " " << b->objectName().toStdString();
        }
        // Closes the bar at once for the second picture. At size 9 the two files end in
        // stattabelle_9_offen.png and stattabelle_9_zu.png.
        tab->AnimationLeave(true);
        QCoreApplication::processEvents();
        EXPECT_TRUE(fenster->grab().save(n + QStringLiteral("zu.png")));
    }
}

} // namespace
} // namespace melvok
