// The panel base: own border, bevels in its own colours, the caption on
// the height of "W"; the mouse panel's events; the painted panel.
#include "controls_fixture.h"

#include "ui/controls/hppanel.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QImage>

namespace melvok {
namespace {

// All pictures are taken at 120 by 40, so the tests can name the bottom right pixel as (119, 39).
class PanelFixture : public ControlsFixture {
protected:
    static QImage bild(QWidget& w)
    {
        w.resize(120, 40);
        // grab() paints the widget without it being shown. Converting to one fixed format lets
        // whole images be compared with each other.
        return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    static QColor farbe(TColor c) { return TColorToQColor(c); }
};

TEST_F(PanelFixture, DefaultColoursPaintTheStandardPanelCaptionIncluded)
{
    ThpPanel standard(nullptr), eigen(nullptr);
    standard.Caption = eigen.Caption = QStringLiteral("Wellen");
    // The same colours given as plain values take the panel's own path.
    eigen.SetLightColor(ColorToRGB(clBtnHighlight));
    // ColorToRGB resolves the system colour to its plain value, so the colour painted is the same
    // but the property no longer equals the system constant. The ASSERT below makes sure of that;
    // otherwise both panels would paint the same way and the comparison would prove nothing.
    eigen.SetShadowColor(ColorToRGB(clBtnShadow));
    ASSERT_NE(eigen.LightColor(), clBtnHighlight);
    const QImage a = bild(standard), b = bild(eigen);
    EXPECT_EQ(a, b);
    // A raised bevel: light top left, shadow bottom right.
    EXPECT_EQ(a.pixelColor(0, 0), farbe(clBtnHighlight));
    EXPECT_EQ(a.pixelColor(119, 39), farbe(clBtnShadow));
}

TEST_F(PanelFixture, OwnColoursDrawTheBevelsAsRaisedOrLowered)
{
    ThpPanel p(nullptr);
    // A TColor holds red in its lowest byte, so 0x0000FF is red and comes back as QColor(255, 0,
    // 0).
    p.SetLightColor(0x00FF00);
    p.SetShadowColor(0x0000FF);
    QImage img = bild(p);
    EXPECT_EQ(img.pixelColor(0, 0), QColor(0, 255, 0));
    EXPECT_EQ(img.pixelColor(119, 39), QColor(255, 0, 0));
    p.BevelOuter = bvLowered;
    p.BevelInner = bvRaised;
    // From the left edge, the outer bevel takes columns 0 and 1, the border width column 2, and
    // the inner bevel starts at column 3. The checks at height 20 stay clear of the corners, where
    // the light and shadow sides meet.
    p.BevelWidth = 2;
    p.BorderWidth = 1;
    img = bild(p);
    EXPECT_EQ(img.pixelColor(1, 1), QColor(255, 0, 0)); // lowered outer, 2 wide
    EXPECT_EQ(img.pixelColor(118, 38), QColor(0, 255, 0));
    const QColor fuellung = p.palette().color(QPalette::Window);
    EXPECT_EQ(img.pixelColor(2, 20), fuellung); // the border width in the panel colour
    EXPECT_EQ(img.pixelColor(3, 20), QColor(0, 255, 0)); // raised inner
}

TEST_F(PanelFixture, BorderColourDrawsOnePixelAroundAndZeroNone)
{
    ThpPanel p(nullptr);
    // Setting a border colour also switches the outer bevel off, as the next line shows.
    p.SetBorderColor(0x0000FF);
    EXPECT_EQ(p.BevelOuter, bvNone);
    QImage img = bild(p);
    for (const QPoint pt : {QPoint(0, 0), QPoint(119, 0), QPoint(0, 39), QPoint(119, 39), QPoint(60, 0)})
        EXPECT_EQ(img.pixelColor(pt), QColor(255, 0, 0)) << pt.x() << "," << pt.y();
    EXPECT_NE(img.pixelColor(1, 1), QColor(255, 0, 0));
    // The contents shrink by the line on each side: 120 - 2 = 118 and 40 - 2 = 38.
    EXPECT_EQ(p.contentsRect(), QRect(1, 1, 118, 38));
    // Zero means no border, not a black one, and the contents get the full area back.
    p.SetBorderColor(0);
    img = bild(p);
    const QColor fuellung = p.palette().color(QPalette::Window);
    EXPECT_EQ(img.pixelColor(0, 0), fuellung);
    EXPECT_EQ(img.pixelColor(119, 39), fuellung);
    EXPECT_EQ(p.contentsRect(), p.rect());
}

TEST_F(PanelFixture, CaptionSitsOnTheHeightOfW)
{
    ThpPanel p(nullptr);
    // Without a bevel, each pixel that differs from the panel colour belongs to the caption.
    p.BevelOuter = bvNone;
    p.Caption = QStringLiteral("Wg");
    p.resize(120, 60);
    const QImage img = p.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor fuellung = p.palette().color(QPalette::Window);
    const int h = QFontMetrics(p.font()).height();
    // The caption is centred by the font's height, so its pixels must lie in the h rows from here
    // on.
    const int oben = (60 - h) / 2;
    int erste = -1, letzte = -1;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x)
            if (img.pixelColor(x, y) != fuellung) {
                // Rows are scanned downwards, so the first hit fixes the top row and each later
                // one moves the bottom row on.
                if (erste < 0)
                    erste = y;
                letzte = y;
            }
    ASSERT_GE(erste, 0);
    EXPECT_GE(erste, oben);
    EXPECT_LT(letzte, oben + h);
    // Left and right alignment keep the text at their side.
    p.Alignment = Qt::AlignLeft;
    const QImage links = p.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Some part of the text has to fall into the first 20 columns.
    bool linksText = false;
    for (int y = oben; y < oben + h; ++y)
        for (int x = 0; x < 20; ++x)
            linksText = linksText || links.pixelColor(x, y) != fuellung;
    EXPECT_TRUE(linksText);
}

// Enter and leave events are sent straight to the panel, so the result does not depend on where
// the real mouse is. Once the panel is disabled, the counters must stay at 1.
TEST_F(PanelFixture, MousePanelFiresEnterAndLeaveOnlyWhileEnabled)
{
    ThpMousePanel p(nullptr);
    int enter = 0, leave = 0;
    QObject* sender = nullptr;
    p.OnMouseEnter = [&](QObject* s) { ++enter; sender = s; };
    p.OnMouseLeave = [&](QObject*) { ++leave; };
    auto hinein = [&] {
        QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&p, &e);
    };
    auto hinaus = [&] {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(&p, &e);
    };
    hinein();
    hinaus();
    EXPECT_EQ(enter, 1);
    EXPECT_EQ(leave, 1);
    EXPECT_EQ(sender, &p);
    p.setEnabled(false);
    hinein();
    hinaus();
    EXPECT_EQ(enter, 1);
    EXPECT_EQ(leave, 1);
}

TEST_F(PanelFixture, PaintPanelPaintsLikeAPanelAndAnswersItsFrameValues)
{
    ThpPaintPanel pp(nullptr);
    ThpPanel p(nullptr);
    pp.Caption = p.Caption = QStringLiteral("Muster");
    pp.Muster = ePaintPSeitenHell;
    // The pattern does not change the picture: it only shows in the values the panel answers for
    // rounding and frame.
    EXPECT_EQ(bild(pp), bild(p));
    EXPECT_EQ(pp.RundungGezeichnet(), 4);
    EXPECT_EQ(pp.RahmenGezeichnet(), 1);
    pp.Muster = ePaintPColorItemVollFett;
    EXPECT_EQ(pp.RahmenGezeichnet(), 2);
    int neu = 0, groesse = 0;
    // Counts only calls that name the panel itself as sender.
    pp.OnZeichneNeu = [&](QObject* s) { neu += s == &pp; };
    pp.OnResize = [&](QObject* s) { groesse += s == &pp; };
    pp.ZeichneNeu();
    pp.ForceOnResize();
    EXPECT_EQ(neu, 1);
    EXPECT_EQ(groesse, 1);
    pp.resize(200, 50);
    pp.show();
    // A lower bound, because Qt may deliver the resize of a hidden widget only when it is shown,
    // and showing can bring further ones.
    EXPECT_GE(groesse, 2);
    EXPECT_EQ(pp.getCanvas(), &pp);
}

} // namespace
} // namespace melvok
