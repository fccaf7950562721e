// The footer layout of the record browser as a function of measured sizes.
#include "ui/browser/browfooter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace melvok {
namespace {

int eins(int v) { return v; }

// The sizes of the worked example at 96 dpi: a measuring label 15 high, a
// navigation bar 92 x 19, sort picture 16, sort label 60, sort selector
// 120 and search picture 16 wide, two sort entries.
TBrowFooterMasse beispiel(int cw)
{
    TBrowFooterMasse m;
    m.CW = cw;
    m.CH = 26;
    m.hMess = 15;
    m.wSL = 60;
    m.hSL = 15;
    m.wSI = 16;
    m.hSI = 16;
    m.wSP = 120;
    m.wQI = 16;
    m.hQI = 16;
    m.hSF = 21;
    m.wTB = 92;
    m.hTB = 19;
    m.sortEintraege = 2;
    m.sortSelectorSichtbar = true;
    m.suchfeldSichtbar = true;
    m.obrand = 6;
    return m;
}

TEST(BrowFooter, FittingGivesWayStepByStep)
{
    struct Fall {
        const char* name;
        int cw;
        bool sortBild, sortLabel, suchBild, nav, close2;
        int xSL, xSP, xSF, wSF;
    };
    const Fall faelle[] = {
        {"worked example, all fits", 600, true, true, true, true, false, 31, 93, 242, 100},
        {"field takes the room of 66", 420, true, true, true, true, false, 31, 93, 242, 66},
        {"search picture goes first", 410, true, true, false, true, false, 31, 93, 231, 60},
        {"then the sort picture", 390, false, true, false, true, false, 5, 67, 205, 60},
        {"then the sort label", 350, false, false, false, true, false, 0, 2, 145, 60},
        {"then the navigation bar", 300, false, false, false, false, false, 0, 2, 145, 60},
        {"narrower than 200: second close button", 190, false, false, false, false, true, 0, 2, 145, 60},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const TBrowFooterLage l = browFooterAnpassung(beispiel(f.cw), eins, eins);
        EXPECT_EQ(l.FH, 26);
        EXPECT_EQ(l.sortBildSichtbar, f.sortBild);
        EXPECT_EQ(l.sortLabelSichtbar, f.sortLabel);
        EXPECT_EQ(l.suchBildSichtbar, f.suchBild);
        EXPECT_EQ(l.navSichtbar, f.nav);
        EXPECT_EQ(l.close2Sichtbar, f.close2);
        EXPECT_EQ(l.sortLabel.x(), f.xSL);
        EXPECT_EQ(l.sortSelector.x(), f.xSP);
        EXPECT_EQ(l.suchfeld.x(), f.xSF);
        EXPECT_EQ(l.suchfeld.width(), f.wSF);
    }
}

TEST(BrowFooter, WorkedExamplePositions)
{
    const TBrowFooterLage l = browFooterAnpassung(beispiel(600), eins, eins);
    EXPECT_EQ(l.sortBild.topLeft(), QPoint(5, 5));
    EXPECT_EQ(l.sortLabel.x() + l.sortLabel.width(), 91); // end of the sort label
    EXPECT_EQ(l.sortSelector, QRect(93, 0, 120, 26));
    EXPECT_EQ(l.suchBild, QRect(221, 5, 16, 16));
    EXPECT_EQ(l.suchfeld, QRect(242, 2 + 2, 100, 21));
    EXPECT_EQ(l.nav, QRect(501, 3, 92, 19));
}

TEST(BrowFooter, NarrowFooterShowsTheSecondCloseButton)
{
    // At 190 the field of 60 stands at 145; the button takes its left and
    // at most 70 of its width; field and picture move down by the margin.
    TBrowFooterMasse m = beispiel(190);
    TBrowFooterLage l = browFooterAnpassung(m, eins, eins);
    EXPECT_EQ(l.close2.x(), 145);
    EXPECT_EQ(l.close2.y(), 2 + 5);
    EXPECT_EQ(l.close2.width(), 60);
    EXPECT_EQ(l.suchfeld.y(), 2 + 2 + 6);
    EXPECT_EQ(l.suchBild.y(), 3 + 2 + 6);
    // The field gives way to the button rather than lie under it.
    EXPECT_TRUE(l.suchfeldWeicht);
    EXPECT_FALSE(l.suchBildSichtbar);

    // One sort entry: no fitting, the field keeps 100, the button 70.
    m.sortEintraege = 1;
    l = browFooterAnpassung(m, eins, eins);
    EXPECT_FALSE(l.navSichtbar);
    EXPECT_TRUE(l.close2Sichtbar);
    EXPECT_EQ(l.suchfeld.width(), 100);
    EXPECT_EQ(l.close2.width(), 70);
    // A field its owner hid has nothing to give way.
    m.suchfeldSichtbar = false;
    EXPECT_FALSE(browFooterAnpassung(m, eins, eins).suchfeldWeicht);
    EXPECT_FALSE(browFooterAnpassung(beispiel(200), eins, eins).suchfeldWeicht);
}

TEST(BrowFooter, OneSortEntryOrNoneNeedsNoSortElements)
{
    for (int eintraege : {0, 1}) {
        SCOPED_TRACE(eintraege);
        TBrowFooterMasse m = beispiel(300);
        m.sortEintraege = eintraege;
        const TBrowFooterLage l = browFooterAnpassung(m, eins, eins);
        EXPECT_FALSE(l.sortBildSichtbar);
        EXPECT_FALSE(l.sortLabelSichtbar);
        EXPECT_TRUE(l.suchBildSichtbar);
        EXPECT_EQ(l.suchBild.x(), 5);
        EXPECT_EQ(l.suchfeld.x(), 5 + 10 + 16);
        EXPECT_EQ(l.suchfeld.width(), 100);
        EXPECT_TRUE(l.navSichtbar);
        EXPECT_EQ(l.nav.x(), 300 - 92 - 7);
    }
}

TEST(BrowFooter, HiddenElementsAndTheEditButton)
{
    TBrowFooterMasse m = beispiel(600);
    m.suchfeldSichtbar = false; // the owner hid the field: its picture follows
    m.sortSelectorSichtbar = false;
    m.editVorhanden = true;
    m.editGewollt = true;
    m.wEdit = 30;
    m.hEdit = 20;
    const TBrowFooterLage l = browFooterAnpassung(m, eins, eins);
    EXPECT_FALSE(l.suchBildSichtbar);
    EXPECT_FALSE(l.sortBildSichtbar);
    EXPECT_FALSE(l.sortLabelSichtbar);
    EXPECT_TRUE(l.editSichtbar);
    EXPECT_EQ(l.edit, QRect(501 - 30 - 10, (26 - 20) / 2, 30, 20));
    m.editGewollt = false;
    EXPECT_FALSE(browFooterAnpassung(m, eins, eins).editSichtbar);
}

TEST(BrowFooter, ScaledWidthsAndHeightsStayApart)
{
    // 144 dpi with a larger font: widths by 1.5, heights by 1.25.
    auto W = [](int v) { return int(std::lround(v * 1.5)); };
    auto H = [](int v) { return int(std::lround(v * 1.25)); };
    TBrowFooterMasse m = beispiel(900);
    const TBrowFooterLage l = browFooterAnpassung(m, W, H);
    EXPECT_EQ(l.FH, 5 + 22);
    EXPECT_EQ(l.sortLabel.x(), 8 + 15 + 16);
    EXPECT_EQ(l.sortSelector.height(), 33);
    EXPECT_EQ(l.suchfeld.width(), 150);
    EXPECT_EQ(l.nav.x(), 900 - 92 - 11);
}

} // namespace
} // namespace melvok
