// The split view's states, delayed requests and animation; the splitter's
// hover tracking and grips; the check box, the partner line and the
// reporting scroll box.
#include "controls_fixture.h"

#include "ui/controls/kleinectrls.h"
#include "ui/controls/splitview.h"
#include "ui/forms/formbauer.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace melvok {
namespace {

// Intervals that no test run reaches (the animation's delay is 16 bits).
constexpr int kNieFaellig = 24 * 60 * 60 * 1000;
// The longest test delay that suits the animation: an unsigned 16-bit value ends at 65535, far
// below the 86,400,000 milliseconds of the constant above.
constexpr int kNieFaelligAnimation = 60000;

// A window with a split view of 50 pixels at the top and a panel filling the rest, whose top edge
// shows how much room the view gives up. The view's four events are collected by name. Tests drive
// the animation by calling AnimationTick themselves, so the heights do not depend on real time.
class SplitViewFixture : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        fenster = std::make_unique<ThpForm>();
        fenster->resize(300, 200);
        view = erzeugeKomponente<ThpHorizSplitView>(fenster.get(), nullptr, QStringLiteral("view"),
                                                     QRect(0, 0, 300, 50), alTop);
        setzeFarbe(view, RGBColor(200, 220, 240));
        view->Caption = QStringLiteral("Statistik");
        rest = erzeugeKomponente<ThpPanel>(fenster.get(), nullptr, QStringLiteral("rest"), QRect(0, 50, 300, 150),
                                           alClient);
        rest->Caption = QStringLiteral("Liste");
        // Attaches one handler to all four events. It captures the address of the event member, by
        // which ereignisName finds the name.
        for (auto* e : {&view->OnOpening, &view->OnOpened, &view->OnClosing, &view->OnClosed})
            *e = [this, e](QObject*) { ereignisse.push_back(ereignisName(e)); };
        fenster->show();
        QCoreApplication::processEvents();
    }
    // Compares addresses, not contents; whatever is none of the first three is taken for OnClosed.
    const char* ereignisName(const std::function<void(QObject*)>* e) const
    {
        return e == &view->OnOpening ? "opening" : e == &view->OnOpened ? "opened"
                                             : e == &view->OnClosing   ? "closing"
                                                                       : "closed";
    }
    // Stops after 100 ticks, so an animation that does not finish fails the following checks
    // instead of hanging the run.
    void ticksBisFertig()
    {
        for (int i = 0; i < 100 && view->InAction(); ++i)
            view->AnimationTick();
    }
    std::unique_ptr<ThpForm> fenster;
    ThpHorizSplitView* view = nullptr;
    ThpPanel* rest = nullptr;
    std::vector<std::string> ereignisse;
};

TEST_F(SplitViewFixture, DefaultsAndTheDelayOfRequests)
{
    EXPECT_TRUE(view->Opened());
    // The opened height is the 50 pixels the view was created with, not a fixed default.
    EXPECT_EQ(view->OpenedHeight(), 50);
    EXPECT_EQ(view->CompactHeight(), 20);
    EXPECT_EQ(view->AnimationDelay(), 15);
    EXPECT_EQ(view->AnimationStep(), 20);
    EXPECT_TRUE(view->UseAnimation());
    EXPECT_EQ(view->StartTimer()->interval(), 500);
    EXPECT_EQ(view->AnimationTimer()->interval(), 15);
}

TEST_F(SplitViewFixture, AnOpenOvertakenByACloseRunsOnlyTheClose)
{
    // Closes without delay, so that the later Close meets a closed view. The event it raises is
    // cleared below.
    view->Close(true);
    ASSERT_EQ(view->State(), hsvsClosed);
    ereignisse.clear();
    // A delay no test run reaches: the request waits until the test lets it go.
    view->SetStartVerzoegerung(kNieFaellig);
    view->Open(false);
    // 1 stands for a waiting open, 0 for a waiting close. There is one timer for both, so a new
    // request replaces the one before it.
    EXPECT_EQ(view->StartRichtung(), 1);
    EXPECT_TRUE(view->StartTimer()->isActive());
    view->Close(false);
    // The close restarted the timer: it runs its full delay from the Close call.
    EXPECT_EQ(view->StartRichtung(), 0);
    EXPECT_TRUE(view->StartTimer()->isActive());
    EXPECT_GT(view->StartTimer()->remainingTime(), kNieFaellig / 2);
    // Changing the interval of a running QTimer restarts it with the new value, so the waiting
    // request comes due with the next events.
    view->SetStartVerzoegerung(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->StartTimer()->isActive(); }, 5000));
    EXPECT_FALSE(view->StartTimer()->isActive());
    EXPECT_EQ(view->State(), hsvsClosed);
    EXPECT_EQ(view->height(), 0);
    EXPECT_TRUE(ereignisse.empty()); // a closed view stays closed: nothing ran
}

TEST_F(SplitViewFixture, ImmediateCloseSkipsTheAnimationAndKeepsTheSwitch)
{
    view->Close(true);
    EXPECT_EQ(view->State(), hsvsClosed);
    EXPECT_EQ(view->height(), 0);
    EXPECT_TRUE(view->UseAnimation());
    EXPECT_FALSE(view->AnimationTimer()->isActive());
    // No "closing" comes first, since that belongs to the animated way.
    EXPECT_EQ(ereignisse, (std::vector<std::string>{"closed"}));
    // The rest of the window takes the room.
    EXPECT_EQ(rest->geometry().top(), 0);
}

TEST_F(SplitViewFixture, AnimationStepsToTheCompactStripAndBack)
{
    view->SetCloseStyle(hsvcCompact);
    // An open view takes on a new opened height at once, which gives the animation its starting
    // point of 80.
    view->SetOpenedHeight(80);
    EXPECT_EQ(view->height(), 80);
    // The animation's own timer never comes due: the test steps it.
    view->SetAnimationDelay(kNieFaelligAnimation);
    view->SetStartVerzoegerung(0);
    view->Close(false);
    // The request still goes through the start timer even at a delay of 0, so events must run
    // before the state changes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->StartTimer()->isActive(); }, 5000));
    EXPECT_EQ(view->State(), hsvsClosing);
    EXPECT_TRUE(view->AnimationTimer()->isActive());
    std::vector<int> hoehen;
    while (view->InAction()) {
        view->AnimationTick();
        hoehen.push_back(view->height());
    }
    // Steps of 20 lead from 80 to the compact height of 20, where the animation ends. With the
    // other close style it would go on to 0.
    EXPECT_EQ(hoehen, (std::vector<int>{60, 40, 20}));
    EXPECT_EQ(view->State(), hsvsClosed);
    EXPECT_FALSE(view->AnimationTimer()->isActive());
    EXPECT_TRUE(fenster->grab().save(bilderOrdner() + QStringLiteral("/splitview_kompakt.png")));

    // Skips the start delay but still animates, while Close(true) in the test above jumps straight
    // to the end.
    view->Open(true);
    EXPECT_EQ(view->State(), hsvsOpening);
    ticksBisFertig();
    EXPECT_EQ(view->State(), hsvsOpened);
    EXPECT_EQ(view->height(), 80);
    EXPECT_EQ(rest->geometry().top(), 80);
    EXPECT_EQ(ereignisse, (std::vector<std::string>{"closing", "closed", "opening", "opened"}));
    EXPECT_TRUE(fenster->grab().save(bilderOrdner() + QStringLiteral("/splitview_offen.png")));
}

TEST_F(SplitViewFixture, AtTheBottomTheBottomEdgeStays)
{
    view->SetPlacement(hsvpBottom);
    // Lets the alignment move the view to the bottom before its edge is read.
    QCoreApplication::processEvents();
    const int unten = view->geometry().bottom();
    // 50 is not a multiple of 30, so the last step has to be cut short to end at exactly 0.
    view->SetAnimationStep(30);
    view->SetOpened(false);
    while (view->InAction()) {
        view->AnimationTick();
        // Height and top must change together; a step that changed the height alone would lift the
        // bottom edge.
        EXPECT_EQ(view->geometry().bottom(), unten);
    }
    EXPECT_EQ(view->height(), 0);
}

TEST_F(SplitViewFixture, AnimationDelayZeroSwitchesTheAnimationOff)
{
    view->SetAnimationDelay(0);
    EXPECT_FALSE(view->UseAnimation());
    view->SetOpened(false);
    // Closed as soon as the call returns, with no tick needed.
    EXPECT_EQ(view->State(), hsvsClosed);
    view->SetAnimationDelay(30);
    EXPECT_TRUE(view->UseAnimation());
    EXPECT_EQ(view->AnimationTimer()->interval(), 30);
}

TEST_F(SplitViewFixture, HeightsStayInOrder)
{
    view->SetCompactHeight(70); // above the opened height of 50
    // The compact height is limited to the opened one, so 70 becomes 50.
    EXPECT_EQ(view->CompactHeight(), 50);
    view->SetCompactHeight(20);
    view->SetOpenedHeight(10); // below the compact height
    // Limited the other way round: 10 becomes 20, and the open view shrinks along with it.
    EXPECT_EQ(view->OpenedHeight(), 20);
    EXPECT_EQ(view->height(), 20);
    view->SetOpenedHeight(60);
    // Scales both heights by 3/2: 60 becomes 90 and 20 becomes 30.
    view->ChangeScale(3, 2);
    EXPECT_EQ(view->OpenedHeight(), 90);
    EXPECT_EQ(view->CompactHeight(), 30);
}

TEST_F(SplitViewFixture, OverlayKeepsTheCompactRoomWithASpacer)
{
    view->SetCloseStyle(hsvcCompact);
    view->SetDisplayMode(hsvmOverlay);
    ASSERT_NE(view->OverlayPadding(), nullptr);
    QCoreApplication::processEvents();
    // The spacer takes the view's place in the alignment at its compact height. The rest therefore
    // starts at 20 and the open view covers 30 pixels of it.
    EXPECT_EQ(view->OverlayPadding()->height(), 20);
    EXPECT_EQ(rest->geometry().top(), 20); // the view floats over the rest
    EXPECT_EQ(view->height(), 50);
    view->SetDisplayMode(hsvmDocked);
    EXPECT_EQ(view->OverlayPadding(), nullptr);
    QCoreApplication::processEvents();
    // With the spacer gone the docked view needs its full 50 pixels again.
    EXPECT_EQ(rest->geometry().top(), 50);
}

TEST_F(SplitViewFixture, HoverTrackingStopsWhenTheMouseHasLeft)
{
    auto* sp = erzeugeKomponente<ThpSplitter>(fenster.get(), nullptr, QStringLiteral("sp"), QRect(0, 50, 300, 4),
                                              alTop);
    sp->show();
    QCoreApplication::processEvents();
    sp->MitMuster(true);
    EXPECT_TRUE(sp->HatMuster());
    QPoint maus = sp->mapToGlobal(QPoint(10, 2));
    // Replaces the real mouse position. The lambda refers to maus, so assigning a new point moves
    // the pointer for the splitter.
    sp->MausPosition = [&] { return maus; };
    sp->DoOnMouseEnter();
    ASSERT_NE(sp->Timer, nullptr);
    EXPECT_EQ(sp->Timer->interval(), 50);
    // Called by hand in place of the 50 ms timer. While the pointer is over the splitter, the tick
    // marks it active and the timer goes on.
    sp->HoverTick();
    EXPECT_TRUE(sp->Aktiv);
    EXPECT_TRUE(sp->Timer->isActive());
    // 40 pixels down is well outside the splitter, which is 4 high. The next tick finds that out
    // and stops the timer.
    maus = sp->mapToGlobal(QPoint(10, 40));
    sp->DoOnMouseLeave();
    sp->HoverTick();
    EXPECT_FALSE(sp->Aktiv);
    EXPECT_FALSE(sp->Timer->isActive());
}

TEST_F(SplitViewFixture, GripsSitAtTheSplittersSideOfTheirAreas)
{
    auto* sp = erzeugeKomponente<ThpSplitter>(fenster.get(), nullptr, QStringLiteral("sp"), QRect(0, 50, 300, 4),
                                              alTop);
    auto* oben = erzeugeKomponente<ThpPanel>(fenster.get(), nullptr, QStringLiteral("oben"), QRect(0, 0, 300, 60),
                                             alTop);
    fenster->show();
    QCoreApplication::processEvents();
    // Just the area above is set by hand; ErstelleAnfasser finds the one below, rest, by itself.
    sp->panel2 = oben;
    sp->ErstelleAnfasser();
    ASSERT_TRUE(sp->p1 && sp->p2);
    EXPECT_EQ(sp->panel1, rest);
    EXPECT_EQ(sp->p1->parentWidget(), rest);
    // One grip sits in the top right corner of the lower area, the other in the bottom right
    // corner of the upper one, so both touch the splitter. QRect's right and bottom are the last
    // pixels inside, hence the - 1.
    EXPECT_EQ(sp->p1->geometry().topRight(), QPoint(rest->width() - 1, 0));
    EXPECT_EQ(sp->p2->geometry().bottomRight(), QPoint(oben->width() - 1, oben->height() - 1));
    EXPECT_TRUE(sp->p1->isHidden());
    sp->ZeigeAnfasser(true);
    EXPECT_FALSE(sp->p1->isHidden());
    EXPECT_FALSE(sp->p1->Hintergrund().isNull()); // the snapshot of the area beneath
    sp->ZeigeAnfasser(false);
    EXPECT_TRUE(sp->p2->isHidden());
    sp->EntferneAnfasser();
    // Both pointers must read as null afterwards, so nothing can reach a removed grip.
    EXPECT_TRUE(sp->p1.isNull() && sp->p2.isNull());
}

// --- Small controls ------------------------------------------------------------------------

TEST_F(SplitViewFixture, PartnerLinePlacesItselfUnderItsPartners)
{
    auto* weiss = erzeugeKomponente<ThpPanel>(fenster.get(), rest, QStringLiteral("weiss"), QRect(0, 0, 300, 100));
    setzeFarbe(weiss, clWhite);
    auto* label = new QLabel(weiss);
    label->setGeometry(10, 12, 60, 15);
    auto* edit = new QLabel(weiss);
    edit->setGeometry(100, 10, 80, 21);

    auto* linie = new TSAPLinie(weiss);
    linie->SetOwnerRight(edit);
    // With a right partner alone the line starts 10 pixels before it and ends with it: 10 + 80 =
    // 90. It lies on the partner's last pixel row, 10 + 21 - 1 = 30.
    EXPECT_EQ(linie->geometry(), QRect(90, 30, 90, 1));
    EXPECT_EQ(linie->PenColor(), RGBColor(192, 192, 192));

    linie->SetOwnerLeft(label);
    // Setting the left partner also moves it: the label of 15 is centred on the field of 21 and
    // goes from 12 to 13.
    EXPECT_EQ(label->y(), 10 + (21 - 15) / 2);
    // The line now runs from the label's left edge to 6 pixels before the field, 84 in all.
    EXPECT_EQ(linie->geometry(), QRect(10, 30, 100 - 10 - 6, 1));

    auto* grau = new TSAPLinie(rest);
    grau->SetOwnerLeft(label);
    // With a left partner alone the line is the label's 60 plus 10.
    EXPECT_EQ(grau->width(), 70);
    EXPECT_EQ(grau->PenColor(), RGBColor(239, 239, 239));
}

TEST_F(SplitViewFixture, CheckBoxLinesUpWithItsLabel)
{
    auto* box = new ThpCheckBox(rest);
    box->setGeometry(20, 0, 17, 17);
    auto* label = new QLabel(QStringLiteral("Skalierung speichern"), rest);
    label->setGeometry(60, 40, 150, 21);
    box->PositioniereZuLabel(label);
    // The box shrinks from 17 to 15 and is centred on the label: 40 + (21 - 15) / 2 = 43. The
    // label in turn moves to 22 pixels right of the box's left edge.
    EXPECT_EQ(box->y(), 43);
    EXPECT_EQ(box->height(), 15);
    EXPECT_EQ(label->x(), 20 + 22);
    EXPECT_EQ(box->CheckHeight(), 15);
}

TEST_F(SplitViewFixture, ScrollBoxReportsEachDirection)
{
    auto* box = new ThpPaintScrollBox(rest);
    box->setGeometry(0, 0, 100, 100);
    auto* inhalt = new QWidget;
    inhalt->resize(400, 400);
    // The scroll area takes ownership of the content. At 400 by 400 in a box of 100 it gives both
    // bars a range; without one setValue would stay at 0 and report nothing.
    box->setWidget(inhalt);
    box->show();
    QCoreApplication::processEvents();
    int vert = 0, horz = 0;
    box->OnScrollVert = [&](QObject*) { ++vert; };
    box->OnScrollHorz = [&](QObject*) { ++horz; };
    box->verticalScrollBar()->setValue(50);
    EXPECT_EQ(vert, 1);
    // Scrolling one way must not be reported as the other.
    EXPECT_EQ(horz, 0);
    box->horizontalScrollBar()->setValue(30);
    EXPECT_EQ(horz, 1);
    box->SetMuster(ePaintPNone);
    box->SetThemaMusterID(eThemaMusterIDNone);
    EXPECT_EQ(box->GetThemaMusterID(), eThemaMusterIDNone);
}

} // namespace
} // namespace melvok
