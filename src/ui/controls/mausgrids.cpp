/*
 * Turns Qt's table views into grids that report to their owner through callbacks with plain
 * integers for cells, buttons and modifier bits. ThpMouseDBGrid shows a model set from outside and
 * counts its rows and columns from 1, with 0 for title and indicator; ThpMouseGrid owns its string
 * model and counts from 0. Each has a delegate that asks DrawState for a cell's condition and then
 * lets the owner, the layout or the default code paint it. Keys do not move the current cell by
 * themselves: that is left to the owner. A panel grid's geometry, a hover image and a rounded
 * button complete the set.
 */
#include "ui/controls/mausgrids.h"

#include "core/services/programmfkt.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <cmath>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace melvok {

namespace {

// Shift is 1, Alt 2 and Ctrl 4, so Shift with Ctrl gives 5. ThpMouseGrid adds 8 for a held left
// button and 64 for a double click, so these bits must stay free here.
unsigned mgShift(Qt::KeyboardModifiers m)
{
    unsigned s = 0;
    if (m & Qt::ShiftModifier)
        s |= 1;
    if (m & Qt::AltModifier)
        s |= 2;
    if (m & Qt::ControlModifier)
        s |= 4;
    return s;
}

// Left is 0, right 1 and middle 2; further buttons are reported as 0 too.
int mgButton(Qt::MouseButton b)
{
    return b == Qt::RightButton ? 1 : b == Qt::MiddleButton ? 2 : 0;
}

// Draws the grid's cells: the hot row gets the hot-track state, the
// owner's drawing runs over the background, then the text.
class MausGridDelegate : public QStyledItemDelegate {
public:
    // The grid is also the parent, so Qt deletes the delegate with it and m_grid does not outlive
    // its target.
    explicit MausGridDelegate(ThpMouseDBGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    // Takes one of three ways: the owner's OnDrawColumnCell, the row look of ToLayout, or Qt's
    // standard painting. The last two end in nachher; the first returns before it.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o(option);
        // Model row 0 is grid row 1, the numbering that MouseRow and DrawState use.
        const int arow = index.row() + 1;
        // Rows the list has marked show as selected.
        if (index.data(Qt::UserRole + 1).toBool())
            o.state |= QStyle::State_Selected;
        if (arow == m_grid->MouseRow) {
            o.state |= QStyle::State_MouseOver;
            // The row under the mouse stands out lightly.
            if (!(o.state & QStyle::State_Selected))
                p->fillRect(o.rect, o.palette.color(QPalette::Highlight).lighter(185));
        } else {
            // Qt sets this state by itself for the cell under the pointer; clearing it leaves
            // MouseRow as the only source of the hot look.
            o.state &= ~QStyle::State_MouseOver;
        }
        if (m_grid->OnDrawColumnCell) {
            TGridDrawState st = m_grid->DrawState(arow);
            if (arow == m_grid->MouseRow)
                st |= gdHotTrack;
            // The save and restore keep the handler's pen, font and clipping from reaching the
            // text below or the next cell.
            p->save();
            m_grid->OnDrawColumnCell(*p, o.rect, index.column() + 1, arow, st);
            p->restore();
            // With default drawing off, the handler has painted the whole cell, text included.
            if (!m_grid->DefaultDrawing)
                return;
            // The text over the owner's background.
            const QString text = index.data(Qt::DisplayRole).toString();
            p->save();
            p->setFont(o.font);
            const bool sel = st & (gdSelected | gdRowSelected);
            p->setPen(sel ? o.palette.color(QPalette::HighlightedText) : o.palette.color(QPalette::Text));
            // A model may give no alignment. An invalid value would convert to 0, which is no
            // alignment at all, hence the explicit fallback.
            const int align = index.data(Qt::TextAlignmentRole).isValid()
                                  ? index.data(Qt::TextAlignmentRole).toInt()
                                  : int(Qt::AlignLeft | Qt::AlignVCenter);
            p->drawText(o.rect.adjusted(2, 0, -2, 0), align, text);
            p->restore();
            return;
        }
        if (ToLayout) {
            // The program's list look: the layout's row colours, then the text.
            TGridDrawState st = m_grid->DrawState(arow);
            // DrawState knows only the current row, so the mark that the model keeps under
            // UserRole + 1 is added here.
            if (o.state & QStyle::State_Selected)
                st |= gdSelected;
            // Tells AktuellerDatensatzAusgewaehlt which model row is being painted. It counts from
            // 0 and is valid only during the call to ToLayout; -1 afterwards means that no row is
            // in work.
            m_grid->ZeichneZeile = index.row();
            TGrafikCanvas c(*p);
            // The canvas starts with the cell's font, and its font and colour are used for the
            // text below, so whatever the layout leaves in them decides how the text looks.
            c.font = o.font;
            p->save();
            ToLayout->ZeichneDBGridRow(c, *m_grid, o.rect, nullptr, nullptr, arow == m_grid->row(),
                                       arow == m_grid->MouseRow, st, false, false, false, false, 0, 0, 0, QString());
            p->restore();
            m_grid->ZeichneZeile = -1;
            // The list's own cell drawing: the row look, then always the
            // field's text (a list controller switches the grid's default
            // drawing off, which must not leave its cells empty).
            p->save();
            p->setFont(c.font);
            p->setPen(TColorToQColor(c.fontColor));
            const int align = index.data(Qt::TextAlignmentRole).isValid()
                                  ? index.data(Qt::TextAlignmentRole).toInt()
                                  : int(Qt::AlignLeft | Qt::AlignVCenter);
            // The text is inset by 2 pixels on both sides, so it is shortened to the width less 4:
            // in a cell of 100 pixels it gets 96.
            p->drawText(o.rect.adjusted(2, 0, -2, 0), align,
                        QFontMetrics(c.font).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                         o.rect.width() - 4));
            p->restore();
            nachher(p, o, index, st);
            return;
        }
        QStyledItemDelegate::paint(p, o, index);
        nachher(p, o, index, m_grid->DrawState(arow));
    }

    // The owner's drawing over the finished cell.
    void nachher(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& index, TGridDrawState st) const
    {
        // Gets the same numbering as the other callbacks, counted from 1, and the same protected
        // painter state.
        if (!m_grid->OnDrawColumnCellNachher)
            return;
        p->save();
        m_grid->OnDrawColumnCellNachher(*p, o.rect, index.column() + 1, index.row() + 1,
                                        index.data(Qt::DisplayRole).toString(), st);
        p->restore();
    }

    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return nullptr; // the grid never edits in place
    }

private:
    ThpMouseDBGrid* m_grid;
};

} // namespace

ThpMouseDBGrid::ThpMouseDBGrid(QWidget* owner) : QTableView(owner)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The browser shows its own proportional bar beside the grid.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, moves arrive only while a button is held, and OnMouseMove could not follow
    // a free pointer.
    setMouseTracking(true);
    setItemDelegate(new MausGridDelegate(this));
    setFocusPolicy(Qt::StrongFocus);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setMouseTracking(true);
    // Mouse events over a header go to the header's viewport and not to the grid's own handlers;
    // the filter is what lets eventFilter report them.
    horizontalHeader()->viewport()->installEventFilter(this);
    horizontalHeader()->viewport()->setMouseTracking(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A font 15 pixels high gives rows of 19. The fixed resize mode keeps the user from dragging
    // single rows to another height.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setFixedWidth(12); // the indicator column
    verticalHeader()->viewport()->installEventFilter(this);
    setWordWrap(false);
    // A column resize keeps the row height the grid remembers.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this]() {
        // A remembered height below 1 means that none was set, and nAnpassungDefaultrowheight
        // suspends the restoring.
        if (!nAnpassungDefaultrowheight && defaultrowheight_ >= 1 && defaultrowheight_ != DefaultRowHeight())
            SetDefaultRowHeight(defaultrowheight_);
    });
}

int ThpMouseDBGrid::DefaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

// Zero and negative heights are ignored, so the present height stays.
void ThpMouseDBGrid::SetDefaultRowHeight(int h)
{
    if (h > 0)
        verticalHeader()->setDefaultSectionSize(h);
}

// The title row counts as well: 20 records give 21, and a grid without a model still has 1.
int ThpMouseDBGrid::RowCount() const
{
    return (model() ? model()->rowCount() : 0) + 1;
}

int ThpMouseDBGrid::ColCount() const
{
    return (model() ? model()->columnCount() : 0) + 1;
}

// Counts from 1; 0 means that there is no current row.
int ThpMouseDBGrid::row() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

// columnAt gives -1 when no column lies at the left edge, which becomes 0 here.
int ThpMouseDBGrid::LeftCol() const
{
    return columnAt(0) + 1;
}

void ThpMouseDBGrid::SetLeftCol(int c)
{
    if (!model() || c < 1 || c > model()->columnCount())
        return;
    // The viewport position already has the scroll offset taken off, so adding the offset gives
    // the absolute one: a column at 300, scrolled by 120, reports 180, and 180 + 120 = 300. This
    // relies on the horizontal scrolling by pixels set in the constructor.
    horizontalScrollBar()->setValue(columnViewportPosition(c - 1) + horizontalScrollBar()->value());
}

// Repaints only the strip of this row. Row 0, the title, is out of range here because it belongs
// to the header.
void ThpMouseDBGrid::InvalidateRowGrid(int arow)
{
    if (!model() || arow < 1 || arow > model()->rowCount())
        return;
    const int y = rowViewportPosition(arow - 1);
    viewport()->update(QRect(0, y, viewport()->width(), rowHeight(arow - 1)));
}

// Headers and viewport each have their own origin. The callbacks get coordinates of the whole
// grid, which is also what MouseToCell expects.
QPoint ThpMouseDBGrid::zuGrid(const QWidget* von, const QPoint& p) const
{
    return von->mapTo(this, p);
}

// Takes grid coordinates and sets both results to -1 outside title and cells. The third record in
// the second column gives row 3 and column 2. Below the last record arow stays -1 while acol can
// still be set, so callers have to test both.
void ThpMouseDBGrid::MouseToCell(int x, int y, int& arow, int& acol) const
{
    arow = -1;
    acol = -1;
    const QPoint p(x, y);
    const QRect vp = viewport()->geometry();
    const QRect hh = horizontalHeader()->geometry();
    const int vx = x - vp.left();
    if (hh.contains(p)) {
        arow = 0;
    } else if (vp.contains(p)) {
        const int r = rowAt(y - vp.top());
        if (r >= 0)
            arow = r + 1;
    } else {
        return;
    }
    if (x < vp.left()) {
        acol = 0; // the indicator column
        return;
    }
    const int c = columnAt(vx);
    if (c >= 0)
        acol = c + 1;
}

// Sets the height and remembers it, so that a column resize and ReSetDefaultRowHeightalt can bring
// it back. A height of 0 or less changes no row, but it switches that restoring off.
void ThpMouseDBGrid::SetDefaultRowheightalt(int height)
{
    SetDefaultRowHeight(height);
    defaultrowheight_ = height;
    // Nudge the width so that the grid lays itself out again.
    resize(width() - 1, this->height());
    // width() is already one smaller here, so the grid ends at its old size: 400, 399, 400.
    resize(width() + 1, this->height());
}

// Does nothing when no height is remembered or it still applies, which spares a needless layout.
void ThpMouseDBGrid::ReSetDefaultRowHeightalt()
{
    if (defaultrowheight_ > 0 && defaultrowheight_ != DefaultRowHeight()) {
        SetDefaultRowHeight(defaultrowheight_);
        resize(width() - 1, height());
        resize(width() + 1, height());
    }
}

// Answers for the row being painted, so outside the layout's row drawing, where ZeichneZeile is
// -1, it is false. The mark is read from column 0 for the whole row.
bool ThpMouseDBGrid::AktuellerDatensatzAusgewaehlt() const
{
    return model() && ZeichneZeile >= 0 && model()->index(ZeichneZeile, 0).data(Qt::UserRole + 1).toBool();
}

// Combines bits for a row counted from 1. Without a current row, row() is 0, and no painted record
// matches it.
TGridDrawState ThpMouseDBGrid::DrawState(int arow) const
{
    TGridDrawState st = 0;
    if (arow == row()) {
        st |= gdSelected | gdRowSelected;
        if (hasFocus())
            st |= gdFocused;
    }
    if (arow == MouseRow)
        st |= gdHotTrack;
    return st;
}

bool ThpMouseDBGrid::viewportEvent(QEvent* e)
{
    // The standard handling would start an editor or a drag: neither here.
    const bool r = QTableView::viewportEvent(e);
    // Runs after the base class, so the handler finds the view's own resize handling done.
    if (e->type() == QEvent::Resize && OnViewportResize)
        OnViewportResize(this);
    return r;
}

// Reports mouse events of the two header viewports in grid coordinates. It goes on to the base
// class in every case, so the owner can watch the headers but not stop them.
bool ThpMouseDBGrid::eventFilter(QObject* o, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(o);
    if (w && (w == horizontalHeader()->viewport() || w == verticalHeader()->viewport())) {
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(e);
            const QPoint p = zuGrid(w, me->position().toPoint());
            if (OnMouseDown)
                OnMouseDown(this, mgButton(me->button()), mgShift(me->modifiers()), p.x(), p.y());
            break; // the header still resizes its sections
        }
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(e);
            const QPoint p = zuGrid(w, me->position().toPoint());
            if (OnMouseUp)
                OnMouseUp(this, mgButton(me->button()), mgShift(me->modifiers()), p.x(), p.y());
            break;
        }
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(e);
            const QPoint p = zuGrid(w, me->position().toPoint());
            if (OnMouseMove)
                OnMouseMove(this, mgShift(me->modifiers()), p.x(), p.y());
            break;
        }
        default:
            break;
        }
    }
    return QTableView::eventFilter(o, e);
}

void ThpMouseDBGrid::mousePressEvent(QMouseEvent* e)
{
    // The owner is called before the base class selects, so row() still gives the previous row
    // inside OnMouseDown; the row pressed on has to come from MouseToCell.
    const QPoint p = zuGrid(viewport(), e->position().toPoint());
    if (OnMouseDown)
        OnMouseDown(this, mgButton(e->button()), mgShift(e->modifiers()), p.x(), p.y());
    // The standard press selects the row; the handler has run once.
    QTableView::mousePressEvent(e);
}

void ThpMouseDBGrid::mouseReleaseEvent(QMouseEvent* e)
{
    // Here the base class goes first, the reverse of the press.
    QTableView::mouseReleaseEvent(e);
    const QPoint p = zuGrid(viewport(), e->position().toPoint());
    if (OnMouseUp)
        OnMouseUp(this, mgButton(e->button()), mgShift(e->modifiers()), p.x(), p.y());
}

void ThpMouseDBGrid::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = zuGrid(viewport(), e->position().toPoint());
    if (OnMouseMove)
        OnMouseMove(this, mgShift(e->modifiers()), p.x(), p.y());
    // No drag selection: a held button only moves the hot row.
}

void ThpMouseDBGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    // No editor opens; the double click goes to the owner.
    e->accept();
    // Qt sends a double click in place of the second press, so OnMouseDown runs once for it;
    // ThpMouseGrid, in contrast, reports the second press too.
    if (OnDblClick)
        OnDblClick(this);
}

void ThpMouseDBGrid::keyPressEvent(QKeyEvent* e)
{
    int key = e->key();
    if (OnKeyDown) {
        OnKeyDown(this, key, mgShift(e->modifiers()));
        // A handler swallows the key by setting it to 0. The Tab test below reads the event again,
        // so any other change of key has no effect on it.
        if (key == 0) {
            e->accept();
            return;
        }
    }
    // The grid's own moves are the back end's: only Tab leaves the grid.
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
        QTableView::keyPressEvent(e);
        return;
    }
    // An ignored key event goes on to the parent widget, where the arrow keys can be dealt with.
    e->ignore();
}

void ThpMouseDBGrid::keyReleaseEvent(QKeyEvent* e)
{
    int key = e->key();
    if (OnKeyUp)
        OnKeyUp(this, key, mgShift(e->modifiers()));
    QTableView::keyReleaseEvent(e);
}

// The grid does not scroll by itself: an unhandled wheel event is passed on to the parent.
void ThpMouseDBGrid::wheelEvent(QWheelEvent* e)
{
    bool handled = false;
    if (OnMouseWheel) {
        OnMouseWheel(this, e->angleDelta().y(), handled);
    }
    if (handled)
        e->accept();
    else
        e->ignore();
}

void ThpMouseDBGrid::enterEvent(QEnterEvent* e)
{
    QTableView::enterEvent(e);
    // A disabled grid stays silent; the base class has handled the event by then.
    if (isEnabled() && fMouseEnter)
        fMouseEnter(this);
}

void ThpMouseDBGrid::leaveEvent(QEvent* e)
{
    QTableView::leaveEvent(e);
    if (isEnabled() && fMouseLeave)
        fMouseLeave(this);
}

// --- ThpPaintDBCtrlGrid -------------------------------------------------------------

ThpPaintDBCtrlGrid::ThpPaintDBCtrlGrid(QWidget* owner) : QWidget(owner) {}

void ThpPaintDBCtrlGrid::Trace(const QString& s) const
{
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(s, 0);
}

void ThpPaintDBCtrlGrid::SetMuster(enumPaintPanelMuster m)
{
    fMuster = m;
    update();
}

// Slots hold the index plus 1, because 0 marks a free slot: panel 0 is stored as 1. An index
// already present is not entered twice, and with no free slot left it is not recorded.
void ThpPaintDBCtrlGrid::AddDrawIndex(int i)
{
    if (ignorieredrawindex)
        return;
    bool da = false;
    for (int v : drawindex)
        if (v == i + 1)
            da = true;
    if (!da) {
        for (int& v : drawindex) {
            if (v == 0) {
                v = i + 1;
                break;
            }
        }
    }
    // Lists the stored values, not the indexes: panels 0 and 2 appear as ",1,3".
    QString t = QStringLiteral("ThpPaintDBCtrlGrid.AddDrawIndex: ");
    for (int v : drawindex)
        if (v != 0)
            t += QLatin1Char(',') + QString::number(v);
    Trace(t);
}

void ThpPaintDBCtrlGrid::LoescheDrawindexe()
{
    drawindex.fill(0);
    Trace(QStringLiteral("ThpPaintDBCtrlGrid.LoescheDrawindexe "));
}

bool ThpPaintDBCtrlGrid::DrawIndexeVorhanden() const
{
    for (int v : drawindex) {
        if (v != 0) {
            Trace(QStringLiteral("ThpPaintDBCtrlGrid.DrawIndexeVorhanden "));
            return true;
        }
    }
    return false;
}

// Vertikal fills row by row, otherwise column by column. Index 4 with 3 columns lies in row 1,
// column 1; filled by columns with 2 rows it lies in row 0, column 2. The minimum of 1 prevents a
// division by zero.
void ThpPaintDBCtrlGrid::GetPanelBounds(int index, QRect& r) const
{
    const int cols = qMax(1, ColCount);
    int spalte = 0, zeile = 0;
    if (Vertikal) {
        zeile = index / cols;
        spalte = index % cols;
    } else {
        spalte = index / qMax(1, RowCount);
        zeile = index % qMax(1, RowCount);
    }
    r = QRect(spalte * PanelWidth, zeile * PanelHeight, PanelWidth, PanelHeight);
}

// The far edges count as inside, so neighbours share a line and the lower index wins: with panels
// 100 wide, x = 100 still hits panel 0. Returns -1 when no panel is hit.
int ThpPaintDBCtrlGrid::PanelAn(const QPoint& p) const
{
    const int n = qMax(1, ColCount) * qMax(1, RowCount);
    for (int i = 0; i < n; ++i) {
        QRect r;
        GetPanelBounds(i, r);
        // Edges belong to the panel.
        if (p.x() >= r.left() && p.x() <= r.left() + r.width() && p.y() >= r.top() && p.y() <= r.top() + r.height())
            return i;
    }
    return -1;
}

bool ThpPaintDBCtrlGrid::CanDrawZeileUnterMouse(int x, int y) const
{
    (void)x;
    (void)y;
    // The live cursor position decides, not the arguments. The panel in altFocusPanel does not
    // count as a new one.
    const int i = PanelAn(mapFromGlobal(QCursor::pos()));
    return i >= 0 && i != altFocusPanel;
}

void ThpPaintDBCtrlGrid::DrawZeileUnterMouse(int x, int y)
{
    (void)x;
    (void)y;
    const int i = PanelAn(mapFromGlobal(QCursor::pos()));
    if (i < 0 || i == altFocusPanel)
        return;
    // Asks for a repaint of the recorded panels and of altFocusPanel. update() only schedules the
    // painting, and v - 1 undoes the offset from AddDrawIndex.
    for (int v : drawindex) {
        if (v != 0) {
            QRect r;
            GetPanelBounds(v - 1, r);
            update(r);
        }
    }
    if (altFocusPanel >= 0) {
        QRect r;
        GetPanelBounds(altFocusPanel, r);
        update(r);
    }
}

// Derives the panel width and row count from the size less one scroll bar, which lies at the right
// if Vertikal and at the bottom otherwise. With a bar of 17, a width of 317 and 3 columns the
// panels are 100 wide; a height of 205 with PanelHeight 50 gives 4 rows, and the remainder is left
// over.
void ThpPaintDBCtrlGrid::SetBounds(int left, int top, int width, int height)
{
    int w = width, h = height;
    const int sb = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (Vertikal)
        w -= sb;
    else
        h -= sb;
    const int pw = qMax(1, w / qMax(1, ColCount));
    const int rc = qMax(1, h / qMax(1, PanelHeight));
    if (pw != PanelWidth || rc != RowCount) {
        PanelWidth = pw;
        RowCount = rc;
    }
    // Set last, so code that reacts to the resize already finds the new panel width and row count.
    setGeometry(left, top, qMax(0, width), qMax(0, height));
}

// --- ThpMouseImage -------------------------------------------------------------------

ThpMouseImage::ThpMouseImage(QWidget* owner) : QLabel(owner) {}

void ThpMouseImage::enterEvent(QEnterEvent* e)
{
    QLabel::enterEvent(e);
    if (isEnabled() && fMouseEnter)
        fMouseEnter(this);
}

void ThpMouseImage::leaveEvent(QEvent* e)
{
    QLabel::leaveEvent(e);
    if (isEnabled() && fMouseLeave)
        fMouseLeave(this);
}

// --- TSAPBtn -------------------------------------------------------------------------

TSAPBtn::TSAPBtn(QWidget* owner) : QToolButton(owner)
{
    setAutoRaise(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

void TSAPBtn::setSapcolor(TColor c)
{
    m_sapcolor = c;
    update();
}

void TSAPBtn::paintEvent(QPaintEvent* e)
{
    // Only the flat look is drawn here; otherwise Qt paints the button and m_sapcolor is not used.
    if (!Flat) {
        QToolButton::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const bool aus = !isEnabled();
    p.setBrush(TColorToQColor(m_sapcolor));
    p.setPen(aus ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::black));
    // One pixel of inset keeps the outline inside the widget.
    p.drawRoundedRect(QRectF(1, 1, width() - 2, height() - 2), 5, 5);
    p.setPen(aus ? QColor(0xC0, 0xC0, 0xC0) : palette().color(QPalette::ButtonText));
    const QFontMetrics fm(font());
    // Centres the text by its measured width: 40 pixels of text in a width of 100 start at 30.
    const int x = (width() - fm.horizontalAdvance(text())) / 2;
    const int y = (height() - fm.height()) / 2;
    p.drawText(QRect(x, y, fm.horizontalAdvance(text()) + 1, fm.height()), Qt::AlignLeft | Qt::AlignTop, text());
}

// --- The string grid ------------------------------------------------------------------------

class TMouseGridModell : public QAbstractTableModel {
public:
    explicit TMouseGridModell(QObject* parent) : QAbstractTableModel(parent) {}
    int rowCount(const QModelIndex& = QModelIndex()) const override { return m_rows; }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return m_cols; }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (role != Qt::DisplayRole || !i.isValid())
            return QVariant();
        return zelle(i.column(), i.row());
    }
    // Takes the column first, although the storage is by rows. Positions outside give an empty
    // string, so callers need no check of their own.
    QString zelle(int c, int r) const
    {
        if (r < 0 || r >= m_zellen.size() || c < 0 || c >= m_zellen.at(r).size())
            return QString();
        return m_zellen.at(r).at(c);
    }
    void setZelle(int c, int r, const QString& s)
    {
        // Writing outside the grid is dropped without a message. The check uses m_rows and m_cols,
        // which is enough only because setGroesse keeps m_zellen at exactly that size.
        if (r < 0 || r >= m_rows || c < 0 || c >= m_cols)
            return;
        m_zellen[r][c] = s;
        dataChanged(index(r, c), index(r, c));
    }
    // Cells that lie within both sizes keep their text, new ones are empty and the rest is lost.
    // An unchanged size returns early and spares the view a reset.
    void setGroesse(int rows, int cols)
    {
        rows = std::max(0, rows);
        cols = std::max(0, cols);
        if (rows == m_rows && cols == m_cols)
            return;
        // The counts and the storage change together inside the reset, so the view does not read a
        // half-changed model.
        beginResetModel();
        m_rows = rows;
        m_cols = cols;
        m_zellen.resize(rows);
        for (auto& z : m_zellen)
            z.resize(cols);
        endResetModel();
    }

private:
    int m_rows = 0;
    int m_cols = 0;
    QVector<QVector<QString>> m_zellen;
};

namespace {

// The string grid's cells: the title row as buttons, the current cell or
// row selected, the owner's drawing when default drawing is off.
class StringGridDelegate : public QStyledItemDelegate {
public:
    explicit StringGridDelegate(ThpMouseGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int acol = index.column(), arow = index.row();
        const TGridDrawState st = m_grid->DrawState(acol, arow);
        // The owner replaces the painting only if default drawing is off and a handler is set;
        // otherwise the standard look below is used, so cells do not stay blank.
        if (!m_grid->DefaultDrawing && m_grid->OnDrawCell) {
            p->save();
            m_grid->OnDrawCell(*p, option.rect, acol, arow, st);
            p->restore();
            return;
        }
        const QString text = index.data(Qt::DisplayRole).toString();
        p->save();
        QColor grund = option.palette.color(QPalette::Base);
        QColor schrift = option.palette.color(QPalette::Text);
        // The order sets the precedence: a fixed cell keeps its button look, the selection comes
        // next, and a marked row shows only where neither applies.
        if (st & gdFixed) {
            grund = option.palette.color(QPalette::Button);
            schrift = option.palette.color(QPalette::ButtonText);
        } else if (st & gdSelected) {
            grund = option.palette.color(QPalette::Highlight);
            schrift = option.palette.color(QPalette::HighlightedText);
        } else if (m_grid->ZeileMarkiert(arow)) {
            grund = option.palette.color(QPalette::Highlight).lighter(170);
        }
        p->fillRect(option.rect, grund);
        p->setPen(schrift);
        p->setFont(option.font);
        p->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    option.fontMetrics.elidedText(text, Qt::ElideRight, option.rect.width() - 4));
        p->restore();
    }
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }

private:
    ThpMouseGrid* m_grid;
};

} // namespace

ThpMouseGrid::ThpMouseGrid(QWidget* owner) : QTableView(owner)
{
    // The model has to exist before the size is set further down, since the size calls go straight
    // to it.
    m_modell = new TMouseGridModell(this);
    setModel(m_modell);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's selection is off because the current cell is kept in m_row and m_col and painted by way
    // of DrawState.
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lowers Qt's minimum section size, which would otherwise stop the small widths that
    // SetColWidths allows.
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(DefaultColWidth());
    setItemDelegate(new StringGridDelegate(this));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    m_modell->setGroesse(20, 10);
    // A font 15 pixels high gives rows of 18.
    SetDefaultRowHeight(int(std::lround(QFontMetrics(font()).height() * 1.2)));
}

int ThpMouseGrid::RowCount() const { return m_modell->rowCount(); }
int ThpMouseGrid::ColCount() const { return m_modell->columnCount(); }

// Keeps at least one row beyond the fixed ones: with one fixed row, a request for 0 gives 2.
void ThpMouseGrid::SetRowCount(int n)
{
    m_modell->setGroesse(std::max(n, FixedRows() + 1), ColCount());
}

void ThpMouseGrid::SetColCount(int n)
{
    m_modell->setGroesse(RowCount(), std::max(n, m_fixedCols + 1));
}

void ThpMouseGrid::SetFixedCols(int n)
{
    m_fixedCols = std::max(0, n);
    viewport()->update();
}

QString ThpMouseGrid::Cells(int acol, int arow) const { return m_modell->zelle(acol, arow); }

void ThpMouseGrid::SetCells(int acol, int arow, const QString& s)
{
    // Comparing first avoids a change signal and a repaint when the text is the same.
    if (m_modell->zelle(acol, arow) != s)
        m_modell->setZelle(acol, arow, s);
}

// A row outside the grid is ignored and the old one stays. The whole viewport is repainted, since
// the old and the new row both change their look.
void ThpMouseGrid::SetRow(int r)
{
    if (r < 0 || r >= RowCount() || r == m_row)
        return;
    m_row = r;
    viewport()->update();
}

void ThpMouseGrid::SetCol(int c)
{
    if (c < 0 || c >= ColCount() || c == m_col)
        return;
    m_col = c;
    viewport()->update();
}

// With scrolling by item the bar counts columns and not pixels, so its value serves directly as a
// column number from 0.
int ThpMouseGrid::LeftCol() const
{
    return std::max(0, horizontalScrollBar()->value());
}

void ThpMouseGrid::SetLeftCol(int c)
{
    // The bar's range follows the column widths only at the next layout.
    updateGeometries();
    // In a grid of 10 columns a request for 15 becomes 9; the bar's own maximum can then limit it
    // further.
    horizontalScrollBar()->setValue(std::clamp(c, 0, std::max(0, ColCount() - 1)));
}

int ThpMouseGrid::ColWidths(int c) const { return columnWidth(c); }

void ThpMouseGrid::SetColWidths(int c, int w)
{
    if (c >= 0 && c < ColCount())
        setColumnWidth(c, std::max(1, w));
}

int ThpMouseGrid::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }

void ThpMouseGrid::SetDefaultRowHeight(int h)
{
    if (h > 0)
        verticalHeader()->setDefaultSectionSize(h);
}

int ThpMouseGrid::ClientWidth() const { return viewport()->width(); }
int ThpMouseGrid::ClientHeight() const { return viewport()->height(); }

// Expects viewport coordinates, as the mouse handlers here pass them, and returns the column
// before the row, the reverse of ThpMouseDBGrid. A miss in one direction sets both to -1.
void ThpMouseGrid::MouseToCell(int x, int y, int& acol, int& arow) const
{
    acol = columnAt(x);
    arow = rowAt(y);
    if (acol < 0 || arow < 0)
        acol = arow = -1;
}

QRect ThpMouseGrid::CellRect(int acol, int arow) const
{
    return visualRect(m_modell->index(arow, acol));
}

TGridDrawState ThpMouseGrid::DrawState(int acol, int arow) const
{
    TGridDrawState st = 0;
    // Fixed cells return at once, so they never appear selected or focused, even in the current
    // row.
    if (arow < FixedRows() || acol < m_fixedCols)
        return gdFixed;
    // RowSelect extends the selection over the row, but the focus bit below stays with the one
    // current cell.
    if (arow == m_row && (RowSelect || acol == m_col))
        st |= gdSelected;
    if (arow == m_row && acol == m_col && hasFocus())
        st |= gdFocused;
    return st;
}

// Does not call the base class and leaves m_row and m_col alone; a handler that wants to move the
// cell uses MouseToCell, SetRow and SetCol.
void ThpMouseGrid::mousePressEvent(QMouseEvent* e)
{
    setFocus();
    if (OnMouseDown)
        OnMouseDown(this, mgButton(e->button()), mgShift(e->modifiers()), int(e->position().x()),
                    int(e->position().y()));
    e->accept();
}

void ThpMouseGrid::mouseReleaseEvent(QMouseEvent* e)
{
    if (OnMouseUp)
        OnMouseUp(this, mgButton(e->button()), mgShift(e->modifiers()), int(e->position().x()),
                  int(e->position().y()));
    e->accept();
}

void ThpMouseGrid::mouseMoveEvent(QMouseEvent* e)
{
    unsigned sh = mgShift(e->modifiers());
    // The held left button is reported as bit 8, which lets a handler tell dragging from a free
    // move.
    if (e->buttons() & Qt::LeftButton)
        sh |= 8;
    if (OnMouseMove)
        OnMouseMove(this, sh, int(e->position().x()), int(e->position().y()));
    e->accept();
}

void ThpMouseGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    // A double click arrives first as a press with bit 64, then as OnDblClick. With Ctrl held the
    // value is 4 + 64 = 68.
    if (OnMouseDown)
        OnMouseDown(this, mgButton(e->button()), mgShift(e->modifiers()) | 64, int(e->position().x()),
                    int(e->position().y()));
    if (OnDblClick)
        OnDblClick(this);
    e->accept();
}

void ThpMouseGrid::keyPressEvent(QKeyEvent* e)
{
    int key = e->key();
    // Setting the key to 0 keeps it from the base class. The navigation keys are accepted after
    // the handler in any case, so Qt does not move its own current cell.
    if (OnKeyDown)
        OnKeyDown(this, key, mgShift(e->modifiers()));
    // The grid moves only through the browser: no key moves its own cell.
    if (key == 0 || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_Left
        || e->key() == Qt::Key_Right || e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown
        || e->key() == Qt::Key_Home || e->key() == Qt::Key_End)
        e->accept();
    else
        QTableView::keyPressEvent(e);
}

void ThpMouseGrid::wheelEvent(QWheelEvent* e)
{
    bool handled = false;
    if (OnMouseWheel)
        OnMouseWheel(this, e->angleDelta().y(), handled);
    // Accepted whatever the handler reports, so the wheel does not scroll a surrounding widget.
    e->accept();
}

void ThpMouseGrid::enterEvent(QEnterEvent* e)
{
    QTableView::enterEvent(e);
    if (isEnabled() && fMouseEnter)
        fMouseEnter(this);
}

void ThpMouseGrid::leaveEvent(QEvent* e)
{
    QTableView::leaveEvent(e);
    if (isEnabled() && fMouseLeave)
        fMouseLeave(this);
}

void ThpMouseGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Only sideways movement is reported, after the view has scrolled; vertical scrolling raises
    // no callback.
    if (dx != 0 && OnTopLeftChanged)
        OnTopLeftChanged(this);
}

} // namespace melvok
