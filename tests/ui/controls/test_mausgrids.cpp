// The controls that react to the mouse: the hot-tracking grid, the panel
// grid's repaint list, the mouse picture and the flat rounded button.
#include "controls_fixture.h"

#include "ui/controls/mausgrids.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>

namespace melvok {
namespace {

class MausGrids : public ControlsFixture {};

TEST_F(MausGrids, TheGridTracksTheMouseRowAndNeverEdits)
{
    // The model is declared before the grid, so it is destroyed after it and the grid never holds
    // a dangling model.
    QStandardItemModel m(10, 3);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 3; ++c)
            m.setItem(r, c, new QStandardItem(QStringLiteral("%1/%2").arg(r).arg(c)));
    ThpMouseDBGrid g(nullptr);
    g.setModel(&m);
    g.resize(300, 240);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    int hinein = 0, heraus = 0, doppel = 0, runter = 0;
    g.fMouseEnter = [&](QObject*) { ++hinein; };
    g.fMouseLeave = [&](QObject*) { ++heraus; };
    g.OnDblClick = [&](QObject*) { ++doppel; };
    int zeile = -1, spalte = -1;
    g.OnMouseDown = [&](QObject*, int, unsigned, int x, int y) {
        ++runter;
        // MouseToCell writes both results by reference. Cell presses and title presses arrive
        // through this one handler, so row 0 is what tells a title from data.
        g.MouseToCell(x, y, zeile, spalte);
    };
    // A press on a data cell: row and column from 1, reported once.
    const QRect r = g.visualRect(m.index(2, 1));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(runter, 1);
    EXPECT_EQ(zeile, 3);
    EXPECT_EQ(spalte, 2);
    // A press on a title: row 0.
    QTest::mouseClick(g.horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(g.horizontalHeader()->sectionViewportPosition(0) + 10, 5));
    EXPECT_EQ(zeile, 0);
    EXPECT_EQ(spalte, 1);
    // The double click must be reported once and open no editor, which the search for a QLineEdit
    // child proves.
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(doppel, 1);
    EXPECT_TRUE(g.findChildren<QLineEdit*>().isEmpty());
    EXPECT_FALSE(g.CanEditShow());
    // Enter and leave, only while enabled.
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&g, &e);
    QEvent l(QEvent::Leave);
    QApplication::sendEvent(&g, &l);
    g.setEnabled(false);
    QApplication::sendEvent(&g, &e);
    QApplication::sendEvent(&g, &l);
    EXPECT_EQ(hinein, 1);
    EXPECT_EQ(heraus, 1);
    g.setEnabled(true);
    // The remembered row height survives a column resize.
    g.SetDefaultRowheightalt(31);
    EXPECT_EQ(g.GetDefaultRowHeight_alt(), 31);
    // The 18 is set directly and leaves the remembered 31 alone, so the column resize brings the
    // rows back to 31.
    g.SetDefaultRowHeight(18);
    g.setColumnWidth(0, 120);
    EXPECT_EQ(g.DefaultRowHeight(), 31);
    // With this flag set the resize keeps the 18. The 31 is still remembered, as the reset further
    // down restores it.
    g.nAnpassungDefaultrowheight = true;
    g.SetDefaultRowHeight(18);
    g.setColumnWidth(0, 90);
    EXPECT_EQ(g.DefaultRowHeight(), 18);
    g.nAnpassungDefaultrowheight = false;
    g.ReSetDefaultRowHeightalt();
    EXPECT_EQ(g.DefaultRowHeight(), 31);
    // The hot row gets the hot-track state.
    g.MouseRow = 4;
    EXPECT_TRUE(g.DrawState(4) & gdHotTrack);
    EXPECT_FALSE(g.DrawState(5) & gdHotTrack);
}

TEST_F(MausGrids, ThePanelGridsRepaintListAndPanelWidth)
{
    ThpPaintDBCtrlGrid g(nullptr);
    // Entries are stored as index plus one, since 0 marks a free slot: 3 becomes 4. The repeated 3
    // takes no second slot.
    g.AddDrawIndex(3);
    g.AddDrawIndex(3);
    EXPECT_EQ(g.drawindex[0], 4);
    EXPECT_EQ(g.drawindex[1], 0);
    // Index 10 goes to slot 1 as 11 and index 18 to slot 9 as 19. Index 19 would be stored as 20,
    // finds the list full and is dropped.
    for (int i = 10; i < 20; ++i)
        g.AddDrawIndex(i);
    EXPECT_EQ(g.drawindex[9], 19); // the ninth new one fills the list
    EXPECT_TRUE(std::find(g.drawindex.begin(), g.drawindex.end(), 20) == g.drawindex.end());
    EXPECT_TRUE(g.DrawIndexeVorhanden());
    g.LoescheDrawindexe();
    EXPECT_FALSE(g.DrawIndexeVorhanden());
    g.ignorieredrawindex = true;
    g.AddDrawIndex(1);
    EXPECT_FALSE(g.DrawIndexeVorhanden());

    g.ColCount = 2;
    // A width of 0 must still give a panel width of 1, never 0 or less.
    g.SetBounds(0, 0, 0, 100);
    EXPECT_EQ(g.PanelWidth, 1);
    g.PanelHeight = 20;
    g.SetBounds(0, 0, 300, 100);
    const int sb = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The scroll bar's width comes off before the columns share the rest: with a bar of 16, (300 -
    // 16) / 2 = 142. The rows are 100 / 20 = 5.
    EXPECT_EQ(g.PanelWidth, (300 - sb) / 2);
    EXPECT_EQ(g.RowCount, 5);
}

TEST_F(MausGrids, PictureAndRoundedButton)
{
    ThpMouseImage bild(nullptr);
    int hinein = 0;
    bild.fMouseEnter = [&](QObject*) { ++hinein; };
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&bild, &e);
    bild.setEnabled(false);
    QApplication::sendEvent(&bild, &e);
    EXPECT_EQ(hinein, 1);

    TSAPBtn b(nullptr);
    EXPECT_EQ(b.sapcolor(), TColor(0xAADFFF));
    b.setSapcolor(TColor(0x00FF00));
    b.resize(80, 24);
    const QImage img = b.grab().toImage();
    // The point lies half-way down the left side, where rounded corners do not cut into the fill
    // and no caption covers it.
    EXPECT_EQ(img.pixelColor(8, 12), TColorToQColor(TColor(0x00FF00)));
}

} // namespace
} // namespace melvok
