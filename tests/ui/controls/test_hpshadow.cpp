// The slide-in panel: where it opens beside its dock control, and its drop
// shadow (the strips, their fade, the system setting).
#include "controls_fixture.h"

#include "ui/controls/hpedit.h"
#include "ui/controls/hppanel.h"
#include "ui/controls/hpshadow.h"

#include <QImage>
#include <QPropertyAnimation>

namespace melvok {
namespace {

// AnimPlatz works on plain rectangles, so the table needs no windows. It takes the wanted
// direction, the dock control's bounds, the sizes of panel and parent and the minimum size, and
// returns the direction really used along with the bounds.
TEST(AnimPlatz, DirectionAndBoundsTable)
{
    struct Fall {
        const char* name;
        enumAnimRichtung gewuenscht;
        QRect dock;
        QSize panel, parent;
        int minW, minH;
        enumAnimRichtung richtung;
        QRect bounds;
    };
    using R = enumAnimRichtung;
    const R links = eAnimRichtungNachLinks, oben = eAnimRichtungNachOben, rechts = eAnimRichtungNachRechts,
            unten = eAnimRichtungNachUnten;
    // In the third case, the panel needs 300 by 250. The dock leaves 250 to its left, 800 - 550 =
    // 250 to its right and 300 - 120 = 180 below, so the panel goes up and is cut to the 100
    // pixels above the dock. In the sixth, there is more room to the left, so the right edges meet
    // at 750 and the panel starts at 750 - 400 = 350.
    const Fall faelle[] = {
        {"left at the left edge opens right, at least the minimum, top raised to 0", links, QRect(10, 100, 100, 20),
         QSize(200, 100), QSize(800, 600), 300, 250, rechts, QRect(110, 0, 300, 250)},
        {"left without room either side opens down, left edges aligned", links, QRect(250, 100, 300, 20),
         QSize(200, 100), QSize(800, 600), 300, 250, unten, QRect(250, 120, 300, 250)},
        {"left without any room opens up untested, the height cut to the room", links, QRect(250, 100, 300, 20),
         QSize(200, 100), QSize(800, 300), 300, 250, oben, QRect(250, 0, 300, 100)},
        {"down below an edit field", unten, QRect(20, 20, 120, 21), QSize(200, 100), QSize(800, 600), 500, 300,
         unten, QRect(20, 41, 500, 300)},
        {"down cuts a tall panel to the room below", unten, QRect(20, 20, 120, 21), QSize(200, 700),
         QSize(800, 600), 500, 300, unten, QRect(20, 41, 500, 559)},
        {"up with more room left of the dock: right edges aligned", oben, QRect(600, 400, 150, 20),
         QSize(400, 100), QSize(800, 600), 300, 250, oben, QRect(350, 150, 400, 250)},
        {"right without room opens left", rechts, QRect(600, 100, 150, 20), QSize(200, 100), QSize(800, 600), 300,
         250, links, QRect(300, 0, 300, 250)},
        {"left never below the minimum width: starts at 0 over the dock", unten, QRect(100, 100, 50, 20),
         QSize(200, 100), QSize(400, 200), 300, 250, links, QRect(0, -50, 300, 250)},
        {"right keeps the minimum width of a narrow panel", oben, QRect(10, 10, 60, 20),
         QSize(100, 100), QSize(380, 200), 300, 250, rechts, QRect(70, -50, 300, 250)},
    };
    for (const Fall& f : faelle) {
        const TAnimPlatz p = AnimPlatz(f.gewuenscht, f.dock, f.panel, f.parent, f.minW, f.minH);
        EXPECT_EQ(p.richtung, f.richtung) << f.name;
        EXPECT_EQ(p.bounds, f.bounds) << f.name;
    }
}

TEST(SchattenFade, RightStripFadesOutwardAndDarkPixelsStay)
{
    // Below the diagonal start the column next to the panel gets the most.
    const double erwartet[] = {0.387, 0.287, 0.187, 0.087};
    // The values match 58/150 for the first column and 15/150 less for each further one.
    for (int j = 0; j < 4; ++j) {
        // The row comes before the column here, the other way round from QImage's x and y below.
        const auto f = SchattenFaktor(csRight, 9, j, 4, 10);
        ASSERT_TRUE(f.has_value());
        EXPECT_NEAR(*f, erwartet[j], 0.0005) << j;
    }
    EXPECT_FALSE(SchattenFaktor(csRight, 1, 2, 4, 10).has_value()); // above the diagonal

    QImage bild(4, 10, QImage::Format_RGB32);
    bild.fill(QColor(200, 200, 200));
    bild.setPixelColor(1, 8, QColor(61, 61, 61)); // luminance 57: stays
    bild.setPixelColor(2, 8, QColor(62, 62, 62)); // luminance 58: darkened
    EXPECT_EQ(SchattenLuminanz(qRgb(61, 61, 61)), 57);
    EXPECT_EQ(SchattenLuminanz(qRgb(62, 62, 62)), 58);
    SchattenAbdunkeln(bild, csRight);
    EXPECT_EQ(bild.pixelColor(0, 9), QColor(123, 123, 123)); // 200 - round(0.3867 * 200)
    // The last column loses 13/150 of 200, rounded to 17, which leaves 183.
    EXPECT_EQ(bild.pixelColor(3, 9), QColor(183, 183, 183));
    // A pixel above the diagonal has no factor and keeps its colour.
    EXPECT_EQ(bild.pixelColor(3, 0), QColor(200, 200, 200));
    EXPECT_EQ(bild.pixelColor(1, 8), QColor(61, 61, 61));
    EXPECT_EQ(bild.pixelColor(2, 8), QColor(50, 50, 50)); // 62 - round(0.187 * 62)
}

TEST(SchattenFade, BottomStripFadesAtBothEnds)
{
    const int w = 40, h = 4;
    // Row 0 under the panel: the middle at 0.387, the slanted ends less.
    EXPECT_NEAR(*SchattenFaktor(csBottom, 0, 20, w, h), 0.387, 0.0005);
    // The two ends differ: 18/150 at the left one and 13/150 at the right one, against 58/150 in
    // the middle.
    EXPECT_NEAR(*SchattenFaktor(csBottom, 0, 0, w, h), 18.0 / 150, 0.0005);
    EXPECT_NEAR(*SchattenFaktor(csBottom, 0, w - 1, w, h), 13.0 / 150, 0.0005);
    EXPECT_NEAR(*SchattenFaktor(csBottom, 3, 20, w, h), 0.087, 0.0005);
    // Further down the slant cuts deeper into the strip, so in row 2 the columns next to both ends
    // get no shadow at all.
    EXPECT_FALSE(SchattenFaktor(csBottom, 2, 1, w, h).has_value());
    EXPECT_FALSE(SchattenFaktor(csBottom, 2, w - 2, w, h).has_value());
}

// Replaces the system's shadow setting by a value the tests control.
class ShadowFixture : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        // The function reads systemAn at each call, so a test can change the setting halfway
        // through.
        installSystemSchattenGeber([this]() -> std::optional<bool> { return systemAn; });
    }
    void TearDown() override
    {
        // The installed function points to this fixture and has to go before the fixture does.
        installSystemSchattenGeber({});
        ControlsFixture::TearDown();
    }
    // Empty stands for a system setting that cannot be read.
    std::optional<bool> systemAn = true;
};

TEST_F(ShadowFixture, PanelOpensBelowAnEditFieldWithItsShadowAndClosesWithout)
{
    {
        ThpForm f;
        f.resize(600, 420);
        auto* edit = new ThpEdit(&f);
        edit->setGeometry(20, 20, 120, 21);
        edit->setText(QStringLiteral("DL"));
        auto* panel = new ThpPanel(&f);
        panel->SetBorderColor(0x00808080);
        panel->Caption = QStringLiteral("Präfixliste");
        panel->resize(200, 100);
        panel->hide();
        // With both durations at 0 there is no slide: the panel has its final bounds, or is
        // hidden, as soon as the call returns.
        panel->AnimOpenDauer = 0;
        panel->AnimCloseDauer = 0;
        // The height comes first: at least 300 high and 500 wide, which enlarges the 200 by 100
        // panel.
        panel->SetMinHoeheBreite(300, 500);
        f.show();

        panel->AnimOpen(eAnimRichtungNachUnten, edit);
        EXPECT_EQ(panel->animRichtung, eAnimRichtungNachUnten);
        // The panel hangs from the bottom of the edit field: 20 + 21 = 41.
        EXPECT_EQ(panel->geometry(), QRect(20, 41, 500, 300));
        EXPECT_FALSE(panel->isHidden());
        EXPECT_TRUE(panel->Shadow());
        ASSERT_NE(panel->RShadow(), nullptr);
        ASSERT_NE(panel->BShadow(), nullptr);
        // The references are used again after closing, because the strips are only hidden then and
        // stay in place for the next opening.
        ThpShadowWindow& r = *panel->RShadow();
        ThpShadowWindow& b = *panel->BShadow();
        EXPECT_EQ(r.parentWidget(), &f);
        // The strip starts at the panel's right edge, 20 + 500 = 520, and 4 pixels below its top,
        // which leaves 300 - 4 = 296 of height.
        EXPECT_EQ(r.geometry(), QRect(520, 45, 4, 296));
        EXPECT_EQ(b.geometry(), QRect(24, 341, 500, 4)); // past the right edge, over the corner
        EXPECT_FALSE(r.isHidden());
        EXPECT_FALSE(b.isHidden());

        // The strips show the form's own background, darkened.
        const QImage bild = f.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // This point lies outside the panel and both strips and serves as the undarkened
        // background.
        const QColor grund = bild.pixelColor(560, 200);
        EXPECT_LT(bild.pixelColor(520, 200).lightness(), grund.lightness() - 40);
        EXPECT_LT(bild.pixelColor(300, 341).lightness(), grund.lightness() - 40);
        EXPECT_LT(bild.pixelColor(520, 200).lightness(), bild.pixelColor(523, 200).lightness());
        EXPECT_TRUE(bild.save(bilderOrdner() + QStringLiteral("/panel_unter_feld.png")));

        panel->AnimClose();
        EXPECT_TRUE(panel->isHidden());
        EXPECT_TRUE(r.isHidden());
        EXPECT_TRUE(b.isHidden());
        // Opened again while shadows are switched off: no strips show, and
        // Shadow reads False.
        systemAn = false;
        panel->AnimOpen(eAnimRichtungNachUnten, edit);
        EXPECT_FALSE(panel->Shadow());
        EXPECT_TRUE(r.isHidden());
        systemAn = true;
    }
}

// The animation is moved on by hand, so the test sees the panel at the start and at the end of the
// slide without waiting.
TEST_F(ShadowFixture, TheSlideGrowsOutOfTheDockSideAndTheShadowComesAtItsEnd)
{
    ThpForm f;
    f.resize(600, 420);
    auto* edit = new ThpEdit(&f);
    edit->setGeometry(300, 300, 120, 21);
    auto* panel = new ThpPanel(&f);
    panel->resize(200, 100);
    panel->hide();
    panel->SetMinHoeheBreite(150, 250);
    f.show();
    // No room below: it opens upwards, out of the edit field's top edge,
    // right edges aligned as there is more room to the left.
    panel->AnimOpen(eAnimRichtungNachUnten, edit);
    // Below the field there are 420 - 321 = 99 pixels, too few for 150. Upwards the top is 300 -
    // 150 = 150, and the right edges meet at 420, so the panel starts at 420 - 250 = 170.
    EXPECT_EQ(panel->animRichtung, eAnimRichtungNachOben);
    auto* anim = panel->findChild<QPropertyAnimation*>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->duration(), 200);
    EXPECT_FALSE(panel->isHidden());
    // The slide starts with full width and no height on the field's top edge.
    EXPECT_EQ(panel->geometry(), QRect(170, 300, 250, 0));
    EXPECT_EQ(panel->RShadow(), nullptr); // no strips along a moving edge
    // Jumping to the end finishes the animation, and with that the strips are made.
    anim->setCurrentTime(anim->duration());
    EXPECT_EQ(panel->geometry(), QRect(170, 150, 250, 150));
    ASSERT_NE(panel->RShadow(), nullptr);
    EXPECT_FALSE(panel->RShadow()->isHidden());
    EXPECT_EQ(panel->RShadow()->geometry(), QRect(420, 154, 4, 146));

    // Shut: back into the same edge, then hidden with its bounds kept.
    panel->AnimClose();
    ASSERT_FALSE(panel->findChildren<QPropertyAnimation*>().isEmpty());
    // The newest animation is the last child; the one from the opening may still be among them.
    anim = panel->findChildren<QPropertyAnimation*>().last();
    EXPECT_EQ(anim->duration(), 10);
    EXPECT_TRUE(panel->RShadow()->isHidden());
    EXPECT_EQ(anim->endValue().toRect(), QRect(170, 300, 250, 0));
    anim->setCurrentTime(anim->duration());
    EXPECT_TRUE(panel->isHidden());
    // The hidden panel has its full bounds again and not the flat rectangle the slide ended in.
    EXPECT_EQ(panel->geometry(), QRect(170, 150, 250, 150));
}

// Setting Shadow alone is not enough: ShowShadow consults the system setting, and a refusal also
// makes Shadow read False.
TEST_F(ShadowFixture, SystemShadowsOffCreateNoStrips)
{
    systemAn = false;
    ThpForm f;
    auto* panel = new ThpPanel(&f);
    panel->setGeometry(10, 10, 100, 50);
    panel->SetShadow(true);
    panel->ShowShadow();
    EXPECT_EQ(panel->RShadow(), nullptr);
    EXPECT_EQ(panel->BShadow(), nullptr);
    EXPECT_FALSE(panel->Shadow());
    // A setting that cannot be read keeps the panel's own value.
    systemAn.reset();
    // Set again, because the refusal above left Shadow reading False.
    panel->SetShadow(true);
    panel->ShowShadow();
    EXPECT_TRUE(panel->Shadow());
    EXPECT_NE(panel->RShadow(), nullptr);
}

TEST_F(ShadowFixture, ThinControlsGetNoStripOnTheirThinSide)
{
    ThpForm f;
    f.resize(200, 200);
    QWidget flach(&f), schmal(&f);
    flach.setGeometry(10, 10, 80, 4);
    schmal.setGeometry(10, 50, 4, 80);
    // A new strip belongs to the right side, so only the bottom one needs its side set.
    ThpShadowWindow rechts, unten;
    unten.SetSide(csBottom);
    // A right strip starts 4 pixels below the control's top, so beside a control only 4 high it
    // would have no height left.
    rechts.SetControl(&flach);
    unten.SetControl(&flach);
    EXPECT_TRUE(rechts.isHidden());
    EXPECT_FALSE(unten.isHidden());
    // The same strips move to another control, and whether they show is decided anew.
    rechts.SetControl(&schmal);
    unten.SetControl(&schmal);
    EXPECT_FALSE(rechts.isHidden());
    EXPECT_TRUE(unten.isHidden());
    // A freed control takes its strip down.
    {
        QWidget weg(&f);
        weg.setGeometry(100, 100, 40, 40);
        rechts.SetControl(&weg);
        // The strip is up before the control goes, so its being hidden below comes from the
        // control's end.
        EXPECT_FALSE(rechts.isHidden());
    }
    // Control() answers null instead of pointing to the destroyed widget.
    EXPECT_EQ(rechts.Control(), nullptr);
    EXPECT_TRUE(rechts.isHidden());
}

} // namespace
} // namespace melvok
