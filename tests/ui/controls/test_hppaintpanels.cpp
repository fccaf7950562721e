// The painted button panel's state colours and the flow panel's rows and
// measurements.
#include "controls_fixture.h"

#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hppaintpanels.h"
#include "ui/forms/formbauer.h"

#include <QImage>
#include <QTest>

namespace melvok {
namespace {

using PaintPanelFixture = ControlsFixture;

QColor mitte(QWidget& w)
{
    const QImage img = w.grab().toImage();
    return img.pixelColor(img.width() / 2, img.height() / 2);
}

TEST_F(PaintPanelFixture, ButtonPanelPaintsTheNormalOrTheDisabledStateSettings)
{
    ThpPaintBtnPanel p(nullptr);
    p.resize(80, 30);
    p.SetBtnMuster(ePaintBtnGruenAufSeite);
    p.SelfFarbeZ[ePaintBtnNormal] = 0x00C000;
    p.RahmenFarbeZ[ePaintBtnNormal] = 0x400000;
    p.SelfFarbeZ[ePaintBtnDisabled] = 0x808080;
    p.RahmenFarbeZ[ePaintBtnDisabled] = 0x0000FF;
    p.RahmenZ[ePaintBtnDisabled] = true;
    p.RahmenbreiteZ[ePaintBtnDisabled] = 2;
    p.FuellungZ[ePaintBtnDisabled] = true;
    p.FuellFarbeZ[ePaintBtnDisabled] = 0xE0E0E0;

    EXPECT_EQ(mitte(p), QColor(0, 0xC0, 0));
    EXPECT_EQ(p.GemalterZustand(), ePaintBtnNormal);
    EXPECT_EQ(p.SpezialRahmenfarbe, TColor(0x400000));
    EXPECT_EQ(p.SpezialRahmenBreite, -1); // frame flag off
    EXPECT_EQ(p.SpezialFuellfarbe, kKeineFuellung); // fill flag off

    p.setEnabled(false);
    EXPECT_EQ(mitte(p), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(p.GemalterZustand(), ePaintBtnDisabled);
    EXPECT_EQ(p.SpezialRahmenfarbe, TColor(0x0000FF));
    EXPECT_EQ(p.SpezialRahmenBreite, 2);
    EXPECT_EQ(p.SpezialFuellfarbe, TColor(0xE0E0E0));
    EXPECT_EQ(p.SpezialUntergrundfarbe, TColor(0x808080));

    // Enabled again: the mouse requests hot and pressed, but the state the
    // panel shows stays the normal one.
    p.setEnabled(true);
    p.show();
    QTest::mousePress(&p, Qt::LeftButton);
    EXPECT_EQ(mitte(p), QColor(0, 0xC0, 0));
    EXPECT_EQ(p.Zustand(), ePaintBtnNormal);
    QTest::mouseRelease(&p, Qt::LeftButton);
}

TEST_F(PaintPanelFixture, ButtonPanelWithoutOwnColourTakesTheParentsFillOrColour)
{
    ThpPaintPanel eltern(nullptr);
    eltern.resize(100, 50);
    setzeFarbe(&eltern, 0x00FFFF);
    auto* p = new ThpPaintBtnPanel(&eltern);
    p->setGeometry(10, 10, 40, 20);
    p->SetBtnMuster(ePaintBtnGruenAufSeite);
    EXPECT_EQ(mitte(*p), QColor(0xFF, 0xFF, 0)); // the parent's colour
    eltern.SpezialFuellfarbe = 0xFF0000;
    EXPECT_EQ(mitte(*p), QColor(0, 0, 0xFF)); // the parent's fill
    EXPECT_EQ(p->SpezialUntergrundfarbe, TColor(0xFF0000));
    // Without a pattern the plain painted panel's painting runs.
    p->SetBtnMuster(ePaintBtnNone);
    setzeFarbe(p, 0x00FF00);
    EXPECT_EQ(mitte(*p), QColor(0, 0xFF, 0));
}

class FlowFixture : public ControlsFixture {
protected:
    QWidget* kind(ThpPaintFlowPanel& fp, int breite, int hoehe = 20)
    {
        auto* w = new ThpBitBtn(&fp);
        w->resize(breite, hoehe);
        return w;
    }
};

TEST_F(FlowFixture, MaxWidthCountsVisibleChildrenAndMarginsOfAlignedOnes)
{
    ThpPaintFlowPanel fp(nullptr);
    fp.resize(400, 30);
    fp.sicherheitsabstand = 20;
    EXPECT_EQ(fp.getMaxWidth(), 0);
    QWidget* a = kind(fp, 50);
    a->hide();
    EXPECT_EQ(fp.getMaxWidth(), 0); // no visible child: no safety margin either
    EXPECT_EQ(fp.AnzahlZeilen(), 0);
    a->show();
    QWidget* b = kind(fp, 30);
    EXPECT_EQ(fp.getMaxWidth(), 50 + 30 + 20);
    // Margins count when aligned with margins and docked, not otherwise.
    setzeAlignWithMargins(b, true);
    setzeMargins(b, QMargins(4, 0, 6, 0));
    EXPECT_EQ(fp.getMaxWidth(), 100);
    setAlign(b, alLeft);
    EXPECT_EQ(fp.getMaxWidth(), 110);
}

TEST_F(FlowFixture, RowsWrapAndCountUpToThree)
{
    struct Fall { int panelBreite; int zeilen; };
    for (const Fall f : {Fall{600, 1}, Fall{200, 2}, Fall{120, 3}, Fall{60, 3}}) {
        ThpPaintFlowPanel fp(nullptr);
        fp.SetAutoSize(true);
        for (int i = 0; i < 6; ++i)
            kind(fp, 50);
        fp.resize(f.panelBreite, 10);
        fp.AlignControls();
        EXPECT_EQ(fp.AnzahlZeilen(), f.zeilen) << f.panelBreite;
        // AutoSize: the height follows the rows (6 rows of 20 at 60 px).
        const int reihen = (6 + f.panelBreite / 50 - 1) / (f.panelBreite / 50);
        EXPECT_EQ(fp.height(), reihen * 20) << f.panelBreite;
    }
}

TEST_F(FlowFixture, RightToLeftFlowAndTheRightGroupsWidth)
{
    ThpPaintFlowPanel fp(nullptr);
    fp.SetFlowStyle(fsRightLeftTopBottom);
    fp.setGeometry(100, 0, 300, 30);
    QWidget* a = kind(fp, 50);
    QWidget* b = kind(fp, 40);
    fp.AlignControls();
    EXPECT_EQ(a->geometry().right(), 299); // first child at the right edge
    EXPECT_EQ(b->geometry().right(), 249);
    // Position 2 narrows to the buttons plus 10 and keeps the right edge;
    // margins of picture buttons aligned with margins count.
    setzeAlignWithMargins(b, true);
    setzeMargins(b, QMargins(5, 0, 5, 0));
    fp.SetWidthOrMargins(300, 2);
    EXPECT_EQ(fp.width(), 50 + 40 + 10 + 10);
    EXPECT_EQ(fp.x() + fp.width(), 400);
    // Other positions only set the width.
    fp.SetWidthOrMargins(250, 0);
    EXPECT_EQ(fp.geometry(), QRect(290, 0, 250, 30));
}

TEST_F(FlowFixture, HalfWidthIsTheWiderHalfWithTheSafetyMargin)
{
    ThpPaintFlowPanel fp(nullptr);
    fp.sicherheitsabstand = 20;
    EXPECT_EQ(fp.getHalbeBreite(), 0);
    kind(fp, 10);
    EXPECT_EQ(fp.getHalbeBreite(), 30); // one child: the one-row width
    for (int b : {20, 30, 40, 50})
        kind(fp, b);
    // Five children: 10+20+30 in the first half, 40+50 in the second.
    EXPECT_EQ(fp.getHalbeBreite(), 90 + 20);
    kind(fp, 100);
    // Six: 10+20+30 and 40+50+100.
    EXPECT_EQ(fp.getHalbeBreite(), 190 + 20);
}

} // namespace
} // namespace melvok
