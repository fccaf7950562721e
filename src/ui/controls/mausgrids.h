#pragma once
// Controls that react to the mouse: the record browser's data grid (the
// row under the mouse drawn hot, never an in-place editor, a remembered
// default row height), the painted list's panel grid, a picture with
// mouse-enter and -leave events, and the flat rounded speed button.

#include "ui/controls/hppanel.h"
#include "ui/forms/controls.h"
#include "ui/forms/layoutbasis.h"

#include <QLabel>
#include <QTableView>
#include <QToolButton>

#include <array>
#include <functional>

namespace melvok {

class ThpMouseDBGrid : public QTableView, public IhpDBGrid {
public:
    explicit ThpMouseDBGrid(QWidget* owner);

    TNotifyEvent fMouseEnter;
    TNotifyEvent fMouseLeave;
    int defaultrowheight_ = 0;
    int LastMouseX = -1;
    int LastMouseY = -1;
    // Data row under the mouse (grid rows: 0 is the title row), kept by the
    // back end; -1 none.
    int MouseRow = -1;
    bool nAnpassungDefaultrowheight = false;

    // Mouse and key events in grid coordinates (the widget's own, title row
    // included). Buttons: 0 left, 1 right, 2 middle; shift: 1 Shift, 2 Alt,
    // 4 Ctrl, 64 double click.
    std::function<void(QObject*, int button, unsigned shift, int x, int y)> OnMouseDown;
    std::function<void(QObject*, int button, unsigned shift, int x, int y)> OnMouseUp;
    std::function<void(QObject*, unsigned shift, int x, int y)> OnMouseMove;
    std::function<void(QObject*, int& key, unsigned shift)> OnKeyDown;
    std::function<void(QObject*, int& key, unsigned shift)> OnKeyUp;
    TNotifyEvent OnDblClick;
    // The rows area (the viewport) took a new size, also when first shown.
    TNotifyEvent OnViewportResize;
    // Wheel notches: the sign gives the direction; Handled stops the grid.
    std::function<void(QObject*, int delta, bool& handled)> OnMouseWheel;
    // Draws a cell (grid column from 1, data row from 1) over the default
    // background; the text follows.
    std::function<void(QPainter& p, const QRect& r, int col, int row, TGridDrawState state)> OnDrawColumnCell;
    bool DefaultDrawing = true;
    // Draws over a cell after the grid's own drawing (the row look and the
    // cell's text), as a list's cell event does with default drawing on.
    std::function<void(QPainter& p, const QRect& r, int col, int row, const QString& text, TGridDrawState state)>
        OnDrawColumnCellNachher;
    // The list the grid belongs to (its marks' tint), nullptr for none.
    IhpBrow* BrowZeiger = nullptr;
    // Rows the list marked: how many, and whether the row being drawn is.
    std::function<int()> MarkierteAnzahl;

    // The cell painter's view of the grid.
    bool IstCtrlGrid() const override { return false; }
    bool DatenAktiv() const override { return model() && model()->rowCount() > 0; }
    int SelectedBookmarksCount() const override { return MarkierteAnzahl ? MarkierteAnzahl() : 0; }
    bool AktuellerDatensatzAusgewaehlt() const override;
    IhpBrow* Brow() const override { return BrowZeiger; }
    // The data row (from 0) the painter is drawing.
    int ZeichneZeile = -1;

    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int h);
    int RowCount() const;   // rows including the title row
    int ColCount() const;   // columns including the indicator column
    int row() const;        // current grid row (from 1), 0 without
    int LeftCol() const;
    void SetLeftCol(int c);

    void InvalidateRowGrid(int arow);
    // The grid cell under a point of the widget: row 0 the titles, column
    // 0 the indicator; -1 outside.
    void MouseToCell(int x, int y, int& arow, int& acol) const;
    bool CanEditShow() const { return false; }
    void SetDefaultRowheightalt(int height);
    int GetDefaultRowHeight_alt() const { return defaultrowheight_; }
    void ReSetDefaultRowHeightalt();
    // The grid's cell drawing state for a data row (from 1).
    TGridDrawState DrawState(int arow) const;

protected:
    bool viewportEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    QPoint zuGrid(const QWidget* von, const QPoint& p) const;
};

class ThpPaintDBCtrlGrid : public QWidget {
public:
    explicit ThpPaintDBCtrlGrid(QWidget* owner);

    int altFocusPanel = -1;
    QRect altR;
    enumPaintPanelMuster fMuster = ePaintPNone;
    enumThemaMusterID ThemaMusterID = eThemaMusterIDNone;
    bool ignorieredrawindex = false;
    std::array<int, 10> drawindex{};
    int hotindex = -1;
    std::function<void()> OnDrawueberschrift;
    void* BrowDBListeCtrl = nullptr;

    // Panel layout: orientation, columns, the panel size and count.
    bool Vertikal = true;
    int ColCount = 1;
    int PanelWidth = 1;
    int PanelHeight = 20;
    int RowCount = 1;

    enumPaintPanelMuster Muster() const { return fMuster; }
    void SetMuster(enumPaintPanelMuster m);
    void SetThemaMusterID(enumThemaMusterID id) { ThemaMusterID = id; }
    enumThemaMusterID GetThemaMusterID() const { return ThemaMusterID; }
    void AddDrawIndex(int i);
    void LoescheDrawindexe();
    bool DrawIndexeVorhanden() const;
    void DrawZeileUnterMouse(int x, int y);
    bool CanDrawZeileUnterMouse(int x, int y) const;
    void GetPanelBounds(int index, QRect& r) const;
    void SetBounds(int left, int top, int width, int height);
    // The panel under a client point; -1 none.
    int PanelAn(const QPoint& p) const;

private:
    void Trace(const QString& s) const;
};

class ThpMouseImage : public QLabel {
public:
    explicit ThpMouseImage(QWidget* owner);
    TNotifyEvent fMouseEnter;
    TNotifyEvent fMouseLeave;

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
};

class TSAPBtn : public QToolButton, public ISAPBtn {
public:
    explicit TSAPBtn(QWidget* owner);
    TColor sapcolor() const override { return m_sapcolor; }
    void setSapcolor(TColor c) override;
    bool Flat = true;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TColor m_sapcolor = TColor(0xAADFFF);
};

// The string grid of the record browser: a grid of text cells whose row 0
// is the fixed title row, with the current cell (or row) drawn selected
// and no scroll bars of its own (the browser shows its own). Cells are
// addressed as (column, row) from 0, title row included.
class TMouseGridModell;

class ThpMouseGrid : public QTableView, public IhpStringGrid {
public:
    explicit ThpMouseGrid(QWidget* owner);

    TNotifyEvent fMouseEnter;
    TNotifyEvent fMouseLeave;
    // Mouse and key events in viewport coordinates; buttons and shift as
    // ThpMouseDBGrid has them.
    std::function<void(QObject*, int button, unsigned shift, int x, int y)> OnMouseDown;
    std::function<void(QObject*, int button, unsigned shift, int x, int y)> OnMouseUp;
    std::function<void(QObject*, unsigned shift, int x, int y)> OnMouseMove;
    std::function<void(QObject*, int& key, unsigned shift)> OnKeyDown;
    TNotifyEvent OnDblClick;
    std::function<void(QObject*, int delta, bool& handled)> OnMouseWheel;
    // Draws a cell itself while DefaultDrawing is off.
    std::function<void(QPainter& p, const QRect& r, int col, int row, TGridDrawState state)> OnDrawCell;
    TNotifyEvent OnTopLeftChanged;
    // Whether a data row is marked (the painter's tint).
    std::function<bool(int arow)> Markiert;
    IhpBrow* BrowZeiger = nullptr;
    bool DefaultDrawing = true;
    // Grid options the back end reads.
    bool RowSelect = true;
    bool Editing = false;
    bool HorzLine = true;
    bool VertLine = true;
    int GridLineWidth = 1;

    int RowCount() const;
    void SetRowCount(int n);
    int ColCount() const;
    void SetColCount(int n);
    int FixedRows() const { return 1; }
    int FixedCols() const override { return m_fixedCols; }
    void SetFixedCols(int n);
    QString Cells(int acol, int arow) const override;
    void SetCells(int acol, int arow, const QString& s);
    int Row() const { return m_row; }
    int Col() const { return m_col; }
    void SetRow(int r);
    void SetCol(int c);
    int LeftCol() const;
    void SetLeftCol(int c);
    int TopRow() const { return FixedRows(); }
    int ColWidths(int c) const;
    void SetColWidths(int c, int w);
    int DefaultColWidth() const { return 64; }
    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int h);
    int ClientWidth() const;
    int ClientHeight() const;
    // The cell under a viewport point; -1 outside the cells.
    void MouseToCell(int x, int y, int& acol, int& arow) const;
    QRect CellRect(int acol, int arow) const;
    // The grid's state for drawing a cell.
    TGridDrawState DrawState(int acol, int arow) const;

    bool ZeileMarkiert(int arow) const override { return Markiert && Markiert(arow); }
    QFont GridFont() const override { return font(); }
    IhpBrow* Brow() const override { return BrowZeiger; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    TMouseGridModell* m_modell = nullptr;
    int m_fixedCols = 0;
    int m_row = 1;
    int m_col = 0;
};

} // namespace melvok
