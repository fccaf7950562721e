// The cell painters of the list grids: row colours, the fill with its
// separator lines, header, plain and segmented cells, the data-grid cell,
// and a table view drawn through them.
#include "forms_fixture.h"
#include "formsdoubles.h"

#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <set>

namespace melvok {
namespace {

// The list and header colours all differ, so the colour of one pixel tells which rule painted it.
// TColor holds red in its lowest byte: 0xEFFFFF is a pale yellow, 0x800000 a dark blue.
constexpr TColor kHintergrund = 0xEFFFFF, kWechsel = 0xE0E0E0, kSchrift = 0x404000, kMarkier = 0x800000;
constexpr TColor kKopf = 0x604020;

// Each test starts from the same list colours, header colour and font. The painters read the
// colours when they are called, so a test may change one between two calls and see the effect in
// the second.
class GridFixture : public FormsFixture {
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        ListeHintergrund = kHintergrund;
        ListeWechselfarbe = kWechsel;
        ListeSchriftfarbe = kSchrift;
        ListeMarkierfarbe = kMarkier;
        lay().HGColorEingFenster_gc = kKopf;
        grid.font = QFont(QStringLiteral("Liberation Sans"), 9);
    }
    // Each pixel starts as QColor(0x11, 0x22, 0x33), which px() reads back as 0x332211 because
    // TColor has the bytes in reverse order. That value in a check means the painter left the
    // pixel alone.
    QImage leer(int w = 200, int h = 60) const
    {
        QImage b(w, h, QImage::Format_RGB32);
        b.fill(QColor(0x11, 0x22, 0x33));
        return b;
    }
    // Paints with a canvas on the image.
    template <class F> void male(QImage& b, F f)
    {
        QPainter p(&b);
        TGrafikCanvas c(p);
        c.font = grid.font;
        f(c);
    }
    static TColor px(const QImage& b, int x, int y) { return QColorToTColor(b.pixelColor(x, y)); }
    TestStringGrid grid;
};

// Each output starts with its own recognisable value, so a check can tell a field the painter set
// from one it passed through: pen stays 2, and without an alternate colour sline stays 3 and wline
// 4.
struct Farben {
    TColor brush = 1, pen = 2, sline = 3, wline = 4, font = 5;
    Qt::PenStyle stil = Qt::DashLine;
};

TEST_F(GridFixture, RowColours)
{
    const ToGrafik& g = *oGrafik;
    struct Fall {
        const char* name;
        bool current, mouseover, markiert;
        int row;
        TColor brush, font;
    };
    const TColor schwarzWeissMarkier = g.GetColorSchwarzWeiss_gc(kMarkier, 0);
    // Odd rows take the background colour and even rows, 0 included, the alternate one. Current
    // and marked win over that: row 2 is marked in one case and must not show kWechsel. Mouse-over
    // changes only the text, to black or white by the brightness of the row.
    const Fall faelle[] = {
        {"row 1", false, false, false, 1, kHintergrund, kSchrift},
        {"row 2", false, false, false, 2, kWechsel, kSchrift},
        {"row 0", false, false, false, 0, kWechsel, kSchrift},
        {"current", true, false, false, 3, kMarkier, schwarzWeissMarkier},
        {"marked", false, false, true, 2, kMarkier, schwarzWeissMarkier},
        {"mouse-over keeps the row colour", false, true, false, 1, kHintergrund,
         g.GetColorSchwarzWeiss_gc(kHintergrund, 0)},
        {"mouse-over even row", false, true, false, 4, kWechsel, g.GetColorSchwarzWeiss_gc(kWechsel, 0)},
    };
    for (const Fall& f : faelle) {
        Farben fa;
        ToLayout->GetColorsGridRowDB(f.current, f.mouseover, f.markiert, f.row, fa.brush, fa.pen, fa.sline, fa.wline,
                                     fa.font, fa.stil, false, false, 0, 0, 0, true);
        EXPECT_EQ(fa.brush, f.brush) << f.name;
        EXPECT_EQ(fa.font, f.font) << f.name;
        EXPECT_EQ(fa.sline, g.GetColorProzent_gc(kWechsel, -10)) << f.name;
        EXPECT_EQ(fa.wline, fa.sline) << f.name;
        EXPECT_EQ(fa.pen, 2u) << f.name; // passed through
        EXPECT_EQ(fa.stil, Qt::DashLine) << f.name;
    }
    // Mouse-over text is black or white: on black and on white rows.
    ListeHintergrund = 0x000000;
    Farben fa;
    ToLayout->GetColorsGridRowDB(false, true, false, 1, fa.brush, fa.pen, fa.sline, fa.wline, fa.font, fa.stil, false,
                                 false, 0, 0, 0, true);
    EXPECT_EQ(fa.font, clWhite);

    // ListeWechselfarbe 0: the line colours stay as passed.
    ListeWechselfarbe = 0;
    Farben fb;
    ToLayout->GetColorsGridRowDB(false, false, false, 2, fb.brush, fb.pen, fb.sline, fb.wline, fb.font, fb.stil, false,
                                 false, 0, 0, 0, true);
    // The even row takes the alternate colour even when that is 0, so the brush becomes black and
    // does not fall back to the background colour.
    EXPECT_EQ(fb.brush, 0u);
    EXPECT_EQ(fb.sline, 3u);
    EXPECT_EQ(fb.wline, 4u);

    // The grid pattern of the entry lists on even rows.
    ListeWechselfarbe = kWechsel;
    Farben fc;
    // With the pattern switched on, the even row is white when the last of the three colours
    // equals the first, and otherwise the first colour lightened by 40 percent. The second call
    // differs from this one only in that last colour.
    ToLayout->GetColorsGridRowDB(false, false, false, 2, fc.brush, fc.pen, fc.sline, fc.wline, fc.font, fc.stil, true,
                                 true, 0x0000FF, 0, 0x0000FF, true);
    EXPECT_EQ(fc.brush, clWhite);
    ToLayout->GetColorsGridRowDB(false, false, false, 2, fc.brush, fc.pen, fc.sline, fc.wline, fc.font, fc.stil, true,
                                 true, 0x0000FF, 0, 0x00FF00, true);
    EXPECT_EQ(fc.brush, g.GetColorProzent_gc(0x0000FF, 40));
}

TEST_F(GridFixture, RowFillLinesAndTheFirstRowsMissingTopLine)
{
    const TColor linie = oGrafik->GetColorProzent_gc(kWechsel, -10);
    const QRect zelle(10, 20, 80, 18); // right 90, bottom 38 exclusive
    for (int row : {1, 2}) {
        QImage b = leer();
        male(b, [&](TGrafikCanvas& c) {
            ToLayout->ZeichneStringGridRow(c, grid, zelle, row, 0, nullptr, nullptr, false, false, false);
        });
        EXPECT_EQ(px(b, 40, 30), row == 1 ? kHintergrund : kWechsel) << row;
        // The lines lie outside the cell: at its exclusive bottom, and one pixel before its left
        // and top. Cells set one pixel apart therefore share a line: a next row with its top at 39
        // draws its top line at 38, where this one has its bottom line.
        EXPECT_EQ(px(b, 40, 38), linie) << row;                         // bottom line
        EXPECT_EQ(px(b, 9, 30), linie) << row;                          // left line at left - 1
        EXPECT_EQ(px(b, 40, 19), row == 1 ? 0x332211u : linie) << row;  // top line, not for row 1
        EXPECT_EQ(px(b, 95, 30), 0x332211u) << row;                     // nothing beyond the cell
    }
    // ListeWechselfarbe 0: no separator lines at all.
    ListeWechselfarbe = 0;
    QImage b = leer();
    male(b, [&](TGrafikCanvas& c) {
        ToLayout->ZeichneStringGridRow(c, grid, zelle, 2, 0, nullptr, nullptr, false, false, false);
    });
    EXPECT_EQ(px(b, 40, 30), 0u);
    EXPECT_EQ(px(b, 40, 38), 0x332211u);
    EXPECT_EQ(px(b, 9, 30), 0x332211u);
    EXPECT_EQ(px(b, 40, 19), 0x332211u);
}

TEST_F(GridFixture, HeaderOfTheSortColumnIsHalfWayToWhite)
{
    grid.zellen[{0, 0}] = QStringLiteral("Call");
    const QRect zelle(0, 0, 100, 20);
    QImage normal = leer(), sortiert = leer();
    male(normal, [&](TGrafikCanvas& c) {
        ToLayout->ZeichneStringGridHeader(c, grid, zelle, 0, 1.0, false, nullptr, nullptr, false);
    });
    male(sortiert, [&](TGrafikCanvas& c) {
        ToLayout->ZeichneStringGridHeader(c, grid, zelle, 0, 1.0, true, nullptr, nullptr, false);
    });
    const TColor hell = oGrafik->GetColorProzent_gc(kKopf, 50);
    // The point (90, 18) lies right of and below the short title, so it shows the plain header
    // fill.
    EXPECT_EQ(px(normal, 90, 18), kKopf);
    EXPECT_EQ(px(sortiert, 90, 18), hell);
    // The text reads on its colour: white on the dark header, black on the lighter one.
    // Text pixels (antialiased) lie at least three quarters of the way from
    // the header colour to the text colour.
    auto hatFarbe = [](const QImage& b, TColor f) {
        const QColor ziel = TColorToQColor(f);
        const QColor grund = b.pixelColor(90, 18);
        // The lightness distance between fill and text colour is the yardstick: with a distance of
        // 200, a pixel within 50 of the target counts as text, while one blended half and half,
        // 100 away, does not.
        const int voll = std::abs(ziel.lightness() - grund.lightness());
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 60; ++x)
                if (std::abs(b.pixelColor(x, y).lightness() - ziel.lightness()) * 4 <= voll)
                    return true;
        return false;
    };
    EXPECT_TRUE(hatFarbe(normal, oGrafik->GetColorSchwarzWeiss_gc(kKopf, 0)));
    EXPECT_TRUE(hatFarbe(sortiert, oGrafik->GetColorSchwarzWeiss_gc(hell, 0)));
    // Text starts at left + 3.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(px(normal, x, y), kKopf);

    // In the short-list view the columns beyond the fixed ones have no title.
    TestBrow brow(nullptr);
    brow.brLayout = ebrLayoutKurz;
    grid.brow = &brow;
    // The cell does have a title, so an empty header can only come from the layout; had the title
    // been drawn, hatFarbe would find its text colour.
    grid.zellen[{1, 0}] = QStringLiteral("Name");
    QImage kurz = leer();
    male(kurz, [&](TGrafikCanvas& c) {
        ToLayout->ZeichneStringGridHeader(c, grid, zelle, 1, 1.0, false, nullptr, nullptr, false);
    });
    EXPECT_FALSE(hatFarbe(kurz, oGrafik->GetColorSchwarzWeiss_gc(kKopf, 0)));
}

// The cell painted by the painter equals the background of an empty cell
// with the expected texts written at their places.
TEST_F(GridFixture, PlainSegmentedNumericAndUnknownBandCells)
{
    TestBrow brow(nullptr);
    const QRect zelle(0, 0, 300, 20);
    const QFontMetrics fm(grid.font);
    struct Text {
        int x;
        QString s;
    };
    struct Fall {
        const char* name;
        enumbrLayoutInhalt layout;
        QString zelle;
        bool rechts;
        std::vector<Text> erwartet;
    };
    // A marker [n] ends a segment that is as wide as n digits 8 in the current font.
    const int w8 = fm.horizontalAdvance(QStringLiteral("88888888"));
    const int w12 = fm.horizontalAdvance(QStringLiteral("888888888888"));
    const int w3 = fm.horizontalAdvance(QStringLiteral("888"));
    const Fall faelle[] = {
        {"plain", ebrLayoutLang, QStringLiteral("QQ9ZZ"), false, {{2, QStringLiteral("QQ9ZZ")}}},
        {"unknown band", ebrLayoutLang, QStringLiteral("???"), false, {{2, QStringLiteral("60m")}}},
        {"numeric right-aligned", ebrLayoutLang, QStringLiteral("12.5"), true,
         {{290 - fm.horizontalAdvance(QStringLiteral("12.5")), QStringLiteral("12.5")}}},
        {"segments", ebrLayoutKurz, QStringLiteral("QQ9ZZ[8]Anna[12]rest"), false,
         {{2, QStringLiteral("QQ9ZZ")}, {w8 + 1 + 2, QStringLiteral("Anna")},
          {w8 + 1 + w12 + 1 + 2, QStringLiteral("rest")}}},
        {"segment of width 0", ebrLayoutIcons, QStringLiteral("weg[0]B[3]C"), false,
         {{1 + 2, QStringLiteral("B")}, {1 + w3 + 1 + 2, QStringLiteral("C")}}},
    };
    grid.brow = &brow;
    for (const Fall& f : faelle) {
        brow.brLayout = f.layout;
        grid.zellen[{0, 1}] = f.zelle;
        QImage ist = leer(320, 30);
        male(ist, [&](TGrafikCanvas& c) {
            ToLayout->ZeichneStringGridRow(c, grid, zelle, 1, 0, nullptr, nullptr, false, false, f.rechts);
        });
        // Emptying the cell makes the same painter deliver just the background and its lines, onto
        // which the expected texts are then written by hand.
        grid.zellen[{0, 1}] = QString();
        QImage soll = leer(320, 30);
        male(soll, [&](TGrafikCanvas& c) {
            ToLayout->ZeichneStringGridRow(c, grid, zelle, 1, 0, nullptr, nullptr, false, false, false);
            c.fontColor = kSchrift;
            c.brushClear = true;
            for (const Text& t : f.erwartet)
                c.TextRect(QRect(0, 0, 298, 20), t.x, 2, t.s);
        });
        EXPECT_EQ(ist, soll) << f.name;

    }
    // Two per case, as the reference image runs through the painter too: five cases give ten
    // entries, and empty cells count as well.
    EXPECT_EQ(brow.markBilder.size(), 2 * std::size(faelle)); // the mark picture of every cell
}

TEST_F(GridFixture, CurrentAndMarkedCellsAndTheCanvasIsRestored)
{
    grid.zellen[{0, 1}] = QStringLiteral("X");
    grid.markiert = {2};
    grid.zellen[{0, 2}] = QStringLiteral("Y");
    QImage b = leer();
    male(b, [&](TGrafikCanvas& c) {
        // This colour is none of the list colours, so finding it again after both calls shows that
        // the painter put the canvas back as it was.
        c.fontColor = 0x123456;
        c.brushClear = false;
        // Row 1 is highlighted by the argument for the current cell and row 2 by the grid's own
        // mark; both end in the same marker colour.
        ToLayout->ZeichneStringGridRow(c, grid, QRect(0, 0, 100, 20), 1, 0, nullptr, nullptr, true, false, false);
        ToLayout->ZeichneStringGridRow(c, grid, QRect(0, 21, 100, 20), 2, 0, nullptr, nullptr, false, false, false);
        EXPECT_EQ(c.fontColor, 0x123456u);
        EXPECT_FALSE(c.brushClear);
    });
    EXPECT_EQ(px(b, 90, 10), kMarkier);
    EXPECT_EQ(px(b, 90, 30), kMarkier);
}

TEST_F(GridFixture, DataGridCell)
{
    TestDBGrid db;
    // The painter gets no row number and works it out from the rectangle: top divided by height,
    // so 20 / 20 is row 1, 40 / 20 row 2 and 60 / 20 row 3. Font and text colour are copied out
    // after the call, because this painter, unlike the string-grid one, leaves them on the canvas.
    auto zeichne = [&](const QRect& r, TGridDrawState state, bool current, bool fett, QImage& b, QFont& font,
                       TColor& schrift) {
        male(b, [&](TGrafikCanvas& c) {
            ToLayout->ZeichneDBGridRow(c, db, r, nullptr, nullptr, current, false, state, false, fett, false, false, 0,
                                       0, 0, QString());
            font = c.font;
            schrift = c.fontColor;
        });
    };
    QImage b = leer(200, 100);
    QFont font;
    TColor schrift = 0;
    // Under a title row of the same height the first data row is 1.
    zeichne(QRect(0, 20, 100, 20), 0, false, false, b, font, schrift);
    EXPECT_EQ(px(b, 50, 30), kHintergrund);
    EXPECT_EQ(px(b, 50, 19), oGrafik->GetColorProzent_gc(kWechsel, -10)); // the data grid always has the top line
    EXPECT_EQ(schrift, kSchrift);
    EXPECT_FALSE(font.bold());
    zeichne(QRect(0, 40, 100, 20), 0, false, false, b, font, schrift);
    EXPECT_EQ(px(b, 50, 50), kWechsel);
    // Selected state, or the current record among the selected bookmarks.
    zeichne(QRect(0, 40, 100, 20), gdRowSelected, false, false, b, font, schrift);
    EXPECT_EQ(px(b, 50, 50), kMarkier);
    // Row 3 would normally show the background colour, so the marker colour can only come from the
    // bookmarks. The state argument is 0 again to keep the selected state out of it.
    db.bookmarks = 3;
    db.aktuellerAusgewaehlt = true;
    zeichne(QRect(0, 60, 100, 20), 0, false, false, b, font, schrift);
    EXPECT_EQ(px(b, 50, 70), kMarkier);
    // The selection stays set; only the closed data set keeps it from being looked at, and the row
    // falls back to its odd-row colour.
    db.aktiv = false; // closed data set: no bookmark test
    zeichne(QRect(0, 60, 100, 20), 0, false, false, b, font, schrift);
    EXPECT_EQ(px(b, 50, 70), kHintergrund);
    db.aktiv = true;
    db.bookmarkFehler = true; // a failing bookmark counts as unmarked
    zeichne(QRect(0, 60, 100, 20), 0, false, false, b, font, schrift);
    EXPECT_EQ(px(b, 50, 70), kHintergrund);
    // Bold with fett or the contrast setting.
    zeichne(QRect(0, 20, 100, 20), 0, false, true, b, font, schrift);
    EXPECT_TRUE(font.bold());
    // Stays on for the rest of the test. The next call passes fett as false, so only this setting
    // can make the font bold.
    lay().Kontrast = true;
    zeichne(QRect(0, 20, 100, 20), 0, false, false, b, font, schrift);
    EXPECT_TRUE(font.bold());
    // A control grid only gets its background in the current brush.
    db.ctrlGrid = true;
    QImage ctrl = leer();
    male(ctrl, [&](TGrafikCanvas& c) {
        // Although the cell is passed as current, the marker colour must not appear: the rectangle
        // is filled with this brush, and no line is drawn below it at y = 20.
        c.brushColor = 0x00FF00;
        ToLayout->ZeichneDBGridRow(c, db, QRect(0, 0, 50, 20), nullptr, nullptr, true, false, 0, false, false, false,
                                   false, 0, 0, 0, QString());
    });
    EXPECT_EQ(px(ctrl, 10, 10), 0x00FF00u);
    EXPECT_EQ(px(ctrl, 10, 20), 0x332211u);
}

// --- A table view drawn through the painters ------------------------------------

// The string grid over a model: row 0 is the header.
class ModellGrid : public IhpStringGrid {
public:
    // Keeps only a reference to the model and a bare pointer to the brow, so both must outlive the
    // grid.
    ModellGrid(const QStandardItemModel& m, QFont f, IhpBrow* b) : m_m(m), m_f(std::move(f)), m_b(b) {}
    QString Cells(int acol, int arow) const override
    {
        // Grid rows count from 1 under the header, model rows from 0, so grid row 3 reads model
        // row 2.
        return arow == 0 ? m_m.headerData(acol, Qt::Horizontal).toString()
                         : m_m.data(m_m.index(arow - 1, acol)).toString();
    }
    bool ZeileMarkiert(int arow) const override { return markiert.count(arow) > 0; }
    int FixedCols() const override { return 0; }
    QFont GridFont() const override { return m_f; }
    IhpBrow* Brow() const override { return m_b; }
    std::set<int> markiert;

private:
    const QStandardItemModel& m_m;
    QFont m_f;
    IhpBrow* m_b;
};

// Each cell leaves a one-pixel gap at its right and bottom for the
// separator lines, as the classic grids do.
class TestDelegate : public QStyledItemDelegate {
public:
    TestDelegate(const ModellGrid& g, const QTableView& v, QObject* p) : QStyledItemDelegate(p), m_g(g), m_v(v) {}
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        TGrafikCanvas c(*p);
        c.font = o.font;
        const QRect r = o.rect.adjusted(0, 0, -1, -1);
        ToLayout->ZeichneStringGridRow(c, m_g, r, i.row() + 1, i.column(), nullptr, nullptr,
                                       i == m_v.currentIndex(), i.row() + 1 == hoverZeile, false);
    }
    // Set by hand in place of a real mouse; -1 matches no row, as the grid rows compared with it
    // start at 1.
    int hoverZeile = -1;

private:
    const ModellGrid& m_g;
    const QTableView& m_v;
};

// Draws each section through the header painter, with the same one-pixel gap as the cells, so that
// header and columns line up. Section 1 is the sort column unless sortSpalte is changed, which
// gives it the lighter fill.
class TestKopf : public QHeaderView {
public:
    TestKopf(const ModellGrid& g, QWidget* p) : QHeaderView(Qt::Horizontal, p), m_g(g) {}
    int sortSpalte = 1;

protected:
    void paintSection(QPainter* p, const QRect& r, int section) const override
    {
        TGrafikCanvas c(*p);
        c.font = font();
        ToLayout->ZeichneStringGridHeader(c, m_g, r.adjusted(0, 0, -1, -1), section, 1.0, section == sortSpalte,
                                          nullptr, nullptr, false);
    }

private:
    const ModellGrid& m_g;
};

TEST_F(GridFixture, TableViewThroughThePaintersIsGrabbed)
{
    ListeHintergrund = 0xE6FFFF;
    ListeWechselfarbe = 0xFFFFFF;
    ListeSchriftfarbe = 0x000000;
    ListeMarkierfarbe = oGrafik->GetColorProzent_gc(0x804000, 30);
    lay().HGColorEingFenster_gc = 0x804000;

    QStandardItemModel m(8, 4);
    m.setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Call"), QStringLiteral("Band"),
                                 QStringLiteral("Kurzliste")});
    const char* calls[] = {"DL1ABC", "OE3XYZ", "HB9QQ", "QQ9ZZ", "DK0AA", "F5XY", "G4ABC", "ON4AA"};
    for (int r = 0; r < 8; ++r) {
        m.setItem(r, 0, new QStandardItem(QStringLiteral("12.12.2026")));
        m.setItem(r, 1, new QStandardItem(QString::fromLatin1(calls[r])));
        m.setItem(r, 2, new QStandardItem(r == 3 ? QStringLiteral("???") : QStringLiteral("20m")));
        m.setItem(r, 3, new QStandardItem(QStringLiteral("Anna")));
    }
    TestBrow brow(nullptr);
    QTableView v;
    v.setFont(QFont(QStringLiteral("Liberation Sans"), 9));
    ModellGrid g(m, v.font(), nullptr);
    // Grid rows 3 and 4 are model rows 2 and 3, and the hover row 6 below is model row 5, which is
    // why the checks at the end use the smaller numbers.
    g.markiert = {3, 4};
    auto* d = new TestDelegate(g, v, &v);
    d->hoverZeile = 6;
    auto* kopf = new TestKopf(g, &v);
    v.setHorizontalHeader(kopf);
    v.setItemDelegate(d);
    v.setModel(&m);
    v.setShowGrid(false);
    v.verticalHeader()->hide();
    v.verticalHeader()->setDefaultSectionSize(QFontMetrics(v.font()).height() + 6);
    v.setColumnWidth(0, 90);
    v.setColumnWidth(3, 150);
    v.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Sized to hold all eight rows and four columns, counting 100 pixels for each of the two
    // columns whose width is not set, since the scroll bars are off and the grab shows only what
    // fits.
    v.resize(90 + 100 + 100 + 150 + 2 * v.frameWidth(),
             8 * v.verticalHeader()->defaultSectionSize() + kopf->sizeHint().height() + 2 * v.frameWidth());
    v.setCurrentIndex(m.index(1, 1));
    v.show();

    // A second view of the same rows in the short-list view: one segmented column.
    QStandardItemModel kurz(2, 1);
    kurz.setHorizontalHeaderLabels({QStringLiteral("Kurzliste")});
    kurz.setItem(0, 0, new QStandardItem(QStringLiteral("QQ9ZZ[8]Anna[12]rest")));
    kurz.setItem(1, 0, new QStandardItem(QStringLiteral("DL1ABC[8]leer[0]Bert[6]???")));
    brow.brLayout = ebrLayoutKurz;
    QTableView vk;
    vk.setFont(v.font());
    ModellGrid gk(kurz, vk.font(), &brow);
    vk.setItemDelegate(new TestDelegate(gk, vk, &vk));
    vk.setHorizontalHeader(new TestKopf(gk, &vk));
    vk.setModel(&kurz);
    vk.setShowGrid(false);
    vk.verticalHeader()->hide();
    vk.setColumnWidth(0, 420);
    vk.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vk.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vk.verticalHeader()->setDefaultSectionSize(v.verticalHeader()->defaultSectionSize());
    vk.resize(420 + 2 * vk.frameWidth(), 2 * v.verticalHeader()->defaultSectionSize() + kopf->sizeHint().height()
                                             + 2 * vk.frameWidth());
    vk.show();

    const QImage bild = v.grab().toImage();
    const QImage bildKurz = vk.grab().toImage();
    const QString ordner = QStringLiteral(MELVOK_BINARY_DIR) + QStringLiteral("/fenster");
    QDir().mkpath(ordner);
    EXPECT_TRUE(bild.save(ordner + QStringLiteral("/liste.png")));
    EXPECT_TRUE(bildKurz.save(ordner + QStringLiteral("/liste_kurz.png")));

    // Spot checks on the grab: marked rows and the current cell in the
    // highlight colour, other rows alternate.
    auto zellPixel = [&](int row, int col) {
        // visualRect() answers in viewport coordinates, but the grab includes frame and header,
        // hence the mapping. The point 4 pixels from the right edge is clear of the left-aligned
        // text and of the separator gap.
        const QRect r = v.visualRect(m.index(row, col));
        const QPoint p = v.viewport()->mapTo(&v, QPoint(r.right() - 4, r.center().y()));
        return QColorToTColor(bild.pixelColor(p));
    };
    EXPECT_EQ(zellPixel(0, 1), ListeHintergrund);  // row 1
    EXPECT_EQ(zellPixel(1, 0), ListeWechselfarbe); // row 2
    EXPECT_EQ(zellPixel(1, 1), ListeMarkierfarbe); // current cell
    EXPECT_EQ(zellPixel(2, 1), ListeMarkierfarbe); // marked row 3
    EXPECT_EQ(zellPixel(5, 1), ListeWechselfarbe); // mouse-over row 6 keeps its colour
}

} // namespace
} // namespace melvok
