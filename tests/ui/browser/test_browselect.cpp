// The row marks of the record browser: the list of marked references,
// clicks and ranges, the rubber band and its tint, walking the marks.
#include "../controls/controls_fixture.h"

#include "ui/browser/browselect.h"
#include "ui/forms/grafik.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <set>
#include <vector>

namespace melvok {
namespace {

// A list of ten records in rows of 20 pixels under a title row, columns
// 50 pixels wide; the whole list is one page. The data grid's own
// selection is a set of references.
class FakeListe : public IBrowSelectZiel {
public:
    std::vector<int> refs{11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    enumBrowTyp typ = eBrowTypStringgrid;
    enumInternSelectType art = eInternSelectIntern;
    int aktuell = 13;
    std::set<int> gridAuswahl;
    std::vector<int> geladen;
    int ereignisse = 0;
    int neuGezeichnet = 0;
    std::vector<int> ownerSchritte;
    bool ownerUebernimmt = false;

    static int zeileVon(int y) { return y / 20; }
    int refInZeile(int row) const { return row >= 1 && row <= int(refs.size()) ? refs[size_t(row - 1)] : 0; }
    int index(int ref) const
    {
        const auto it = std::find(refs.begin(), refs.end(), ref);
        return it == refs.end() ? -1 : int(it - refs.begin());
    }

    enumInternSelectType internselect() const override { return art; }
    enumBrowTyp getBrowTyp() const override { return typ; }
    bool Editmodus() const override { return false; }
    bool DetailsAnsicht() const override { return true; }
    bool HatTabelle() const override { return true; }
    int CurrentRef() const override { return aktuell; }
    int RefAnZelle(int, int arow) const override { return refInZeile(arow); }
    bool GeheZuZelle(int, int arow) override
    {
        if (refInZeile(arow) == 0)
            return false;
        aktuell = refInZeile(arow);
        return true;
    }
    QPoint GridMouseToCell(QPoint p) const override { return QPoint(p.x() / 50, zeileVon(p.y())); }
    std::vector<int> RefsVonBis(int von, int bis) const override
    {
        const int a = index(von), b = index(bis);
        std::vector<int> r;
        if (a < 0 || b < 0)
            return r;
        for (int i = a;; i += a <= b ? 1 : -1) {
            r.push_back(refs[size_t(i)]);
            if (i == b)
                break;
        }
        return r;
    }
    std::vector<std::pair<int, bool>> MarkierungImBereich(const QRect& alt, const QRect& neu) const override
    {
        std::vector<std::pair<int, bool>> r;
        const int oben = std::min(zeileVon(alt.top()), zeileVon(neu.top()));
        const int unten = std::max(zeileVon(alt.bottom()), zeileVon(neu.bottom()));
        for (int row = oben; row <= unten; ++row)
            if (const int ref = refInZeile(row))
                r.emplace_back(ref, row >= zeileVon(neu.top()) && row <= zeileVon(neu.bottom()));
        return r;
    }
    bool FindByRef(int ref) override
    {
        geladen.push_back(ref);
        return index(ref) >= 0;
    }
    void InvalidateZelle(int, int) override {}
    void InvalidateGrid() override { ++neuGezeichnet; }
    void Internselect() override { ++ereignisse; }
    bool OwnerAddSelectRow(int mode) override
    {
        ownerSchritte.push_back(mode);
        return ownerUebernimmt;
    }
    std::vector<int> GridSelektion() const override
    {
        std::vector<int> r;
        for (const int ref : refs)
            if (gridAuswahl.count(ref))
                r.push_back(ref);
        return r;
    }
    bool GridIstSelektiert(int ref) const override { return gridAuswahl.count(ref) > 0; }
    void GridSelektiere(int ref, bool an) override
    {
        if (an)
            gridAuswahl.insert(ref);
        else
            gridAuswahl.erase(ref);
    }
    void GridSelektionLeeren() override { gridAuswahl.clear(); }
};

std::vector<int> markierte(ThpBrowSelect& s, const FakeListe& l)
{
    std::vector<int> r;
    for (const int ref : l.refs)
        if (s.istmarkiert_FindRef(ref))
            r.push_back(ref);
    return r;
}

TEST(BrowSelect, MarksKeepOneEntryAndReuseFreeSlots)
{
    FakeListe l;
    ThpBrowSelect s(l);
    s.markiere_Current(17, 1);
    s.markiere_Current(17, 1);
    EXPECT_EQ(s.internselectarray, (std::vector<int>{17}));
    s.markiere_Current(18, 1);
    s.markiere_Current(17, 2); // toggled off: the slot is free
    EXPECT_EQ(s.internselectarray, (std::vector<int>{0, 18}));
    s.markiere_Current(19, 2); // toggled on into the free slot
    EXPECT_EQ(s.internselectarray, (std::vector<int>{19, 18}));
    EXPECT_EQ(s.anzmarkiert(), 2);
    EXPECT_EQ(l.ereignisse, 4); // each change, none for the repeated mark

    // Once the last mark is gone the next query empties the array.
    s.markiere_Current(19, 0);
    s.markiere_Current(18, 0);
    EXPECT_EQ(s.internselectarray, (std::vector<int>{0, 0}));
    EXPECT_FALSE(s.istmarkiert_(5));
    EXPECT_TRUE(s.internselectarray.empty());
    s.markiere_Current(12, 1);
    s.markiere_Current(12, 0);
    s.markiere_Current(7, 0); // finds nothing: empties too
    EXPECT_TRUE(s.internselectarray.empty());
    // Owner-side marking keeps nothing here.
    s.markiere_Current(12, 1);
    l.art = eInternSelectdbSelect;
    EXPECT_FALSE(s.istmarkiert_(12));
}

TEST(BrowSelect, MarkedMeansMoreThanTheCurrentRow)
{
    FakeListe l;
    ThpBrowSelect s(l);
    EXPECT_FALSE(s.markiert());
    s.markiere_Current(13, 1); // the current row alone
    EXPECT_FALSE(s.markiert());
    EXPECT_EQ(s.anzmarkiert(), 1);
    l.aktuell = 14;
    EXPECT_TRUE(s.markiert());
    l.aktuell = 13;
    s.markiere_Current(15, 1);
    EXPECT_TRUE(s.markiert());
    // The data grid: more than one selected row.
    l.typ = eBrowTypDBGrid;
    l.gridAuswahl = {14};
    EXPECT_FALSE(s.markiert());
    l.gridAuswahl = {13, 14};
    EXPECT_TRUE(s.markiert());
    EXPECT_EQ(s.anzmarkiert(), 2);
}

TEST(BrowSelect, RangeMarkingFromTheAnchor)
{
    FakeListe l;
    l.typ = eBrowTypDBGrid;
    ThpBrowSelect s(l);
    // Shift+PgDn before any click: the row becomes the anchor, no mark.
    l.aktuell = 13;
    s.BrowAddSelectRow_Current(2);
    EXPECT_TRUE(l.gridAuswahl.empty());
    EXPECT_EQ(s.internselectbookmark, 13);
    // A click on row 2 (reference 12) is the new anchor and marks it; a
    // page down with Shift marks down to the new current row.
    s.MarkiereAktuelleZeile(2, 1, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(s.internselectbookmark, 12);
    EXPECT_EQ(markierte(s, l), (std::vector<int>{12}));
    l.aktuell = 16;
    s.BrowAddSelectRow_Current(2);
    EXPECT_EQ(markierte(s, l), (std::vector<int>{12, 13, 14, 15, 16}));
    // Up past the anchor: marks upward too and takes nothing away.
    l.aktuell = 11;
    s.BrowAddSelectRow_Current(2);
    EXPECT_EQ(markierte(s, l), (std::vector<int>{11, 12, 13, 14, 15, 16}));

    // The string grid's anchor is the record of the last marking step.
    FakeListe g;
    ThpBrowSelect t(g);
    g.aktuell = 12;
    t.AddSelectRow_Current(2); // no anchor yet: nothing
    EXPECT_EQ(t.anzmarkiert(), 0);
    g.aktuell = 14;
    t.AddSelectRow_Current(2);
    EXPECT_EQ(markierte(t, g), (std::vector<int>{12, 13, 14}));
    g.aktuell = 18;
    t.AddSelectRow_Current(0); // anchor only
    g.aktuell = 19;
    t.AddSelectRow_Current(2);
    EXPECT_EQ(markierte(t, g), (std::vector<int>{12, 13, 14, 18, 19}));
}

TEST(BrowSelect, ClicksChooseTheMarkingStep)
{
    struct Fall {
        const char* name;
        enumBrowTyp typ;
        enumInternSelectType art;
        Qt::MouseButton knopf;
        Qt::KeyboardModifiers shift;
        int mode; // -1: no marking step at all
    };
    const Fall faelle[] = {
        {"plain click marks", eBrowTypStringgrid, eInternSelectIntern, Qt::LeftButton, Qt::NoModifier, 3},
        {"Ctrl toggles", eBrowTypStringgrid, eInternSelectIntern, Qt::LeftButton, Qt::ControlModifier, 1},
        {"Shift ranges", eBrowTypStringgrid, eInternSelectIntern, Qt::LeftButton, Qt::ShiftModifier, 2},
        {"right in the string grid marks", eBrowTypStringgrid, eInternSelectIntern, Qt::RightButton,
         Qt::NoModifier, 3},
        {"right in the data grid: anchor only", eBrowTypDBGrid, eInternSelectIntern, Qt::RightButton,
         Qt::NoModifier, 0},
        {"Ctrl in the data grid is the grid's own", eBrowTypDBGrid, eInternSelectIntern, Qt::LeftButton,
         Qt::ControlModifier, -1},
        {"owner-side marking: anchor only", eBrowTypStringgrid, eInternSelectdbSelect, Qt::LeftButton,
         Qt::NoModifier, 0},
        {"owner-side marking, right button toggles", eBrowTypStringgrid, eInternSelectdbSelect, Qt::RightButton,
         Qt::NoModifier, 1},
    };
    for (const Fall& f : faelle) {
        FakeListe l;
        l.typ = f.typ;
        l.art = f.art;
        l.ownerUebernimmt = true; // records the step, marks nothing
        ThpBrowSelect s(l);
        s.MarkiereAktuelleZeile(5, 1, f.knopf, f.shift);
        EXPECT_EQ(l.ownerSchritte, f.mode < 0 ? std::vector<int>{} : std::vector<int>{f.mode}) << f.name;
    }
    // A click below the last row changes nothing.
    FakeListe l;
    ThpBrowSelect s(l);
    s.MarkiereAktuelleZeile(30, 1, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(l.aktuell, 13);
    EXPECT_EQ(s.anzmarkiert(), 0);
    s.MarkiereAktuelleZeile(4, 1, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(markierte(s, l), (std::vector<int>{14}));
}

// Drags the band's free corner to y and applies it.
void ziehe(ThpBrowSelect& s, int y)
{
    int cl = 0, rt = 0, cr = 0, rb = 0;
    s.ImgSetBounds(10, y, cl, rt, cr, rb);
    s.MarkiereUnterMaus(cl, rt, cr, rb);
}

TEST(BrowSelect, DraggingTheBandBackUnmarksWhatItNoLongerCovers)
{
    for (const enumBrowTyp typ : {eBrowTypStringgrid, eBrowTypDBGrid}) {
        FakeListe l;
        l.typ = typ;
        ThpBrowSelect s(l);
        s.markiere_FindRef(13, 1); // marked before the drag, inside the band
        s.markiere_FindRef(19, 1); // outside it throughout
        s.ErstelleImg(10, 25, false); // row 1
        ziehe(s, 85);                // down to row 4
        EXPECT_EQ(markierte(s, l), (std::vector<int>{11, 12, 13, 14, 19})) << int(typ);
        ziehe(s, 45); // back to row 2
        EXPECT_EQ(markierte(s, l), (std::vector<int>{11, 12, 19})) << int(typ);
        ziehe(s, 65); // down again to row 3
        EXPECT_EQ(markierte(s, l), (std::vector<int>{11, 12, 13, 19})) << int(typ);
        s.LoescheImg();
        EXPECT_FALSE(s.BandAktiv());
        // A double click starts no band: moving the mouse marks nothing.
        s.ErstelleImg(10, 145, true);
        EXPECT_FALSE(s.BandAktiv());
        ziehe(s, 185);
        EXPECT_EQ(markierte(s, l), (std::vector<int>{11, 12, 13, 19})) << int(typ);
    }
    // The painted list's band works on references.
    FakeListe l;
    l.typ = eBrowTypDBliste;
    ThpBrowSelect s(l);
    s.ErstelleImg(10, 25, false);
    ziehe(s, 85);
    EXPECT_EQ(markierte(s, l), (std::vector<int>{11, 12, 13, 14}));
    ziehe(s, 45);
    EXPECT_EQ(markierte(s, l), (std::vector<int>{11, 12}));
}

TEST(BrowSelect, MausFeldRemembersEachCellOnceAndOnlyInsideItsRange)
{
    FakeListe l;
    ThpBrowSelect s(l);
    EXPECT_FALSE(s.MausFeldGesetzt(3, 1, 2));
    EXPECT_TRUE(s.MausFeldGesetzt(3, 1, 2));
    EXPECT_FALSE(s.MausFeldGesetzt(4, 1, 2));
    EXPECT_FALSE(s.MausFeldGesetzt(3, 1, 101));
    EXPECT_FALSE(s.MausFeldGesetzt(3, 1, 101));
}

class BandFixture : public ControlsFixture {};

TEST_F(BandFixture, TheTintCoversOnlyThePartOfACellUnderTheBand)
{
    FakeListe l;
    ThpBrowSelect s(l);
    s.ErstelleImg(60, 30, false);
    int cl = 0, rt = 0, cr = 0, rb = 0;
    s.ImgSetBounds(20, 70, cl, rt, cr, rb); // band (21, 30) to (60, 69)
    EXPECT_EQ(s.Band(), QRect(21, 30, 40, 40));
    QImage bild(100, 100, QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        QPainter p(&bild);
        TGrafikCanvas c(p);
        s.ZeichneImg(c, QRect(0, 20, 50, 20)); // the cell of row 1, column 0
    }
    const QColor getoent = bild.pixelColor(30, 35);
    // White under #A8CAEC at 80 of 255.
    EXPECT_NEAR(getoent.red(), 228, 2);
    EXPECT_NEAR(getoent.green(), 238, 2);
    EXPECT_NEAR(getoent.blue(), 249, 2);
    EXPECT_EQ(bild.pixelColor(15, 35), QColor(Qt::white)); // left of the band
    EXPECT_EQ(bild.pixelColor(30, 25), QColor(Qt::white)); // above it
    EXPECT_EQ(bild.pixelColor(55, 35), QColor(Qt::white)); // outside the cell
    // Without a band nothing is tinted.
    s.LoescheImg();
    bild.fill(Qt::white);
    {
        QPainter p(&bild);
        TGrafikCanvas c(p);
        s.ZeichneImg(c, QRect(0, 20, 50, 20));
    }
    EXPECT_EQ(bild.pixelColor(30, 35), QColor(Qt::white));
}

TEST(BrowSelect, WalkingAndDeletingTakeEveryMarkThenClearThem)
{
    for (const enumBrowTyp typ : {eBrowTypStringgrid, eBrowTypDBGrid}) {
        FakeListe l;
        l.typ = typ;
        ThpBrowSelect s(l);
        for (const int ref : {12, 15, 17})
            s.markiere_FindRef(ref, 1);
        s.markiere_FindRef(15, 0);
        s.markiere_FindRef(19, 1); // the array takes the free slot
        std::vector<int> gelaufen;
        for (bool weiter = s.erste(); weiter; weiter = s.naechste())
            if (s.getDBFeld())
                gelaufen.push_back(l.geladen.back());
        const std::vector<int> erwartet = typ == eBrowTypDBGrid ? std::vector<int>{12, 17, 19}
                                                                 : std::vector<int>{12, 19, 17};
        EXPECT_EQ(gelaufen, erwartet) << int(typ);
        const int vorher = l.ereignisse;
        EXPECT_EQ(s.LoeschRefs(), erwartet) << int(typ);
        EXPECT_EQ(s.anzmarkiert(), 0) << int(typ);
        EXPECT_GT(l.ereignisse, vorher);
        EXPECT_FALSE(s.erste());
        // Without marks the current row goes alone.
        EXPECT_EQ(s.LoeschRefs(), (std::vector<int>{13})) << int(typ);
    }
}

} // namespace
} // namespace melvok
