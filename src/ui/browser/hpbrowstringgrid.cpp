/*
 * Shows a record browser in a string grid and turns keys, clicks and scroll bars into moves
 * through the records. TKBrowser, reached through pb(), holds the current page in BSA, numbered
 * from 1, with FCurDSRow as the current line; the grid is a picture of that page. DSRow2RowCol()
 * and RowCol2DSRow_() translate between page line and cell for the views details(), kurz() and
 * icons(). A move changes the page or FCurDSRow first, then the grid's cursor and texts follow,
 * and the scroll bars come last. InitBrow() must have created the grid before.
 */
#include "ui/browser/hpbrowstringgrid.h"

#include "core/text/cp1252.h"
#include "storage/recordfile/driver/isamerror.h"
#include "storage/table/dbtreiber.h"
#include "ui/browser/browselect.h"
#include "ui/controls/controls_globals.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/mausgrids.h"
#include "ui/controls/meldungen.h"
#include "ui/forms/grafik.h"
#include "ui/forms/vcldocklayout.h"

#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace melvok {

ThpBrowStringGridCtrl::ThpBrowStringGridCtrl(ThpBrow* aowner) : owner(aowner) {}

ThpBrowStringGridCtrl::~ThpBrowStringGridCtrl()
{
    // The grid outlives this object by a moment (its parent deletes it):
    // from now on its events reach nobody.
    if (DBControl) {
        DBControl->OnMouseDown = nullptr;
        DBControl->OnMouseUp = nullptr;
        DBControl->OnMouseMove = nullptr;
        DBControl->OnKeyDown = nullptr;
        DBControl->OnDblClick = nullptr;
        DBControl->fMouseEnter = nullptr;
        DBControl->fMouseLeave = nullptr;
        DBControl->OnMouseWheel = nullptr;
        DBControl->OnTopLeftChanged = nullptr;
        DBControl->OnDrawCell = nullptr;
    }
}

// --- Set-up and geometry ------------------------------------------------------------------

void ThpBrowStringGridCtrl::InitBrow()
{
    // GridUntergrund becomes the parent and deletes the grid, so DBControl is a borrowed pointer.
    DBControl = new ThpMouseGrid(owner->GridUntergrund);
    DBControl->setObjectName(QStringLiteral("StringGrid"));
    setAlign(DBControl, alClient);
    DBControl->setFrameShape(QFrame::StyledPanel);
    QPalette pal = DBControl->palette();
    pal.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
    DBControl->setPalette(pal);
    DBControl->SetColCount(10);
    DBControl->SetRowCount(20);
    DBControl->SetFixedCols(0);
    // A row is 1.2 times the font height, rounded: a height of 16 pixels gives 19.
    DBControl->SetDefaultRowHeight(int(std::lround(DBControl->fontMetrics().height() * 1.2)));
    DBControl->BrowZeiger = owner;
    DBControl->hide();
    // The event handlers are run by owner->geschuetzt(), whose result tells whether the handler
    // got through; the key handler below uses it. They capture this object, which is why the
    // destructor has to clear them.
    DBControl->OnMouseDown = [this](QObject* s, int b, unsigned sh, int x, int y) {
        owner->geschuetzt([&] {
            owner->BrowGridMouseDown(s, TMouseButton(b), TShiftState(sh), x, y);
        });
    };
    DBControl->OnMouseUp = [this](QObject* s, int b, unsigned sh, int x, int y) {
        owner->geschuetzt([&] {
            owner->BrowGridMouseUp(s, TMouseButton(b), TShiftState(sh), x, y);
        });
    };
    DBControl->OnMouseMove = [this](QObject* s, unsigned sh, int x, int y) {
        owner->geschuetzt([&] {
            owner->BrowGridMouseMove(s, TShiftState(sh), x, y);
        });
    };
    DBControl->OnKeyDown = [this](QObject* s, int& key, unsigned sh) {
        const bool durch = owner->geschuetzt([&] {
            // A key without a virtual code stays as it is, and the return leaves only the inner
            // function. When the panel sets vk to 0 it has used the key, which is passed back by
            // setting key to 0.
            std::uint16_t vk = browVirtualKey(key);
            if (vk == 0)
                return;
            owner->BrowGridOnKeyDown(s, vk, TShiftState(sh));
            if (vk == 0)
                key = 0;
        });
        if (!durch)
            key = 0; // shown once, not passed on
    };
    DBControl->OnDblClick = [this](QObject* s) { owner->geschuetzt([&] { owner->BrowGridOnDoubleClick(s); }); };
    DBControl->fMouseEnter = [this](QObject* s) { owner->geschuetzt([&] { owner->BrowGridOnMouseEnter(s); }); };
    DBControl->fMouseLeave = [this](QObject* s) { owner->geschuetzt([&] { owner->BrowGridOnMouseLeave(s); }); };
    DBControl->OnMouseWheel = [this](QObject* s, int delta, bool& handled) {
        owner->geschuetzt([&] {
            owner->BrowMouseWheel(s, 0, delta, QPoint(), handled);
        });
    };
    DBControl->OnTopLeftChanged = [this](QObject* s) { owner->geschuetzt([&] { BrowGridTopLeftChanged(s); }); };
    // Painting goes straight to the method, without the guard around the other handlers.
    DBControl->OnDrawCell = [this](QPainter& p, const QRect& r, int c, int row, TGridDrawState st) {
        BrowGridOnDrawCell(p, r, c, row, st);
    };
}

// Measures how many records fit in the grid at its present size. With 205 pixels of height, rows
// of 20 and one fixed row, (205 - 20) / 20 gives 9 rows. A width of 500 and columns of 150 give 3
// columns, or 4 in kurz(), so the page is 9 records in details(), 27 in icons() and 36 in kurz().
// AHeight and AWidth come in as the panel's size and are enlarged when not even one record fits.
// Returns false, with the outputs untouched, while there is no grid.
bool ThpBrowStringGridCtrl::BerechneAnzRows(std::uint16_t& FullPage, int& ARowProPage, int& AColProPage, int& AHeight,
                                            int& AWidth)
{
    if (!DBControl)
        return false;
    // A grid line lies inside its row and column here, so it adds nothing
    // to a row's or a column's size.
    const int h = 0, v = 0;
    const int fr = DBControl->FixedRows(), fc = DBControl->FixedCols();
    // The lower bound of 1 keeps the divisions by this height from dividing by zero.
    const int rh = std::max(1, DBControl->DefaultRowHeight());
    const int cw = DBControl->ClientWidth();
    ARowProPage = (DBControl->ClientHeight() - h - rh * fr) / (h + rh);
    if (ARowProPage < 0)
        ARowProPage = 0;
    AColProPage = 0;
    if (!details()) {
        const int w0 = std::max(1, DBControl->ColWidths(0));
        const int wf = std::max(1, DBControl->ColWidths(fc));
        // With one fixed column its own width is taken off first and the column is counted in; the
        // subtraction of fc further down leaves the data columns.
        if (fc == 1)
            AColProPage = (cw + v - w0) / (v + wf) + fc;
        else
            AColProPage = (cw - v) / (v + w0);
        // A column only partly visible still takes records in "Liste".
        if (kurz() && (v + wf) * AColProPage < cw - v)
            ++AColProPage;
        if (AColProPage > 0)
            AColProPage -= fc;
    }
    _lwFirstRow = 1;
    _lwFirstCol = 1;
    // Not even one row fits: one is assumed, and the caller gets back a height that has room for
    // it.
    if (ARowProPage == 0) {
        AHeight += rh;
        ARowProPage = 1;
    }
    if (AColProPage <= 0 && !details()) {
        AWidth += DBControl->DefaultColWidth();
        AColProPage = 1;
    }
    if (ARowProPage > 65520)
        ARowProPage = 1;
    // The page size is a 16-bit number, so the product is capped at 65535 instead of wrapping
    // round.
    const int voll = details() ? ARowProPage : AColProPage * ARowProPage;
    FullPage = std::uint16_t(std::min(voll, 65535));
    return true;
}

// Fits page and grid to the panel's size. The panels are laid out first so that the measuring sees
// the room they leave, then the browser gets its number of lines and the grid its rows and
// columns. In details() the number of columns stays as SetHeaderFooterPrim() set it.
void ThpBrowStringGridCtrl::Reinit()
{
    if (!pb() || !DBControl)
        return;
    int AHeight = owner->height(), AWidth = owner->width();
    owner->AnpassungPanels();
    BerechneAnzRows(_lwFullPage, RowProPage, ColProPage, AHeight, AWidth);
    // A copy is handed over, so an adjustment there leaves _lwFullPage, from which the rows in
    // details() are counted, as measured.
    std::uint16_t n = _lwFullPage;
    pb()->AdjustNrOfDSRows(n);
    pb()->SetNrOfDSRows(n);
    const int fr = DBControl->FixedRows(), fc = DBControl->FixedCols();
    // A record is a whole row in "Details" and one cell in the other views.
    DBControl->RowSelect = details() && !DBControl->Editing;
    if (details()) {
        DBControl->SetRowCount(_lwFullPage + fr);
    } else {
        DBControl->SetRowCount(RowProPage + fr);
        DBControl->SetColCount(ColProPage + fc);
        // BerechneAnzRows() counts columns by the width of the first data column, so the others
        // must have that width too.
        for (int c = fc + 1; c < DBControl->ColCount(); ++c)
            DBControl->SetColWidths(c, DBControl->ColWidths(fc));
    }
    // The sizes differ when no whole record fitted; the panel then grows by the missing row or
    // column.
    if (AHeight != owner->height())
        owner->resize(owner->width(), AHeight);
    if (!details() && AWidth != owner->width())
        owner->resize(AWidth, owner->height());
    DBControl->viewport()->update();
}

// Follows a new size of the panel. The new page size is measured into local variables, so that
// _lwFullPage still holds the old one for the comparison: going from 20 lines to 15 shrinks the
// browser's page, going from 15 to 20 expands it. Reinit() then measures again and stores the
// result, and the texts are rewritten if the size has changed.
void ThpBrowStringGridCtrl::ResizeBrow()
{
    if (owner->sperreresize || !owner->CanCallLowBrowser() || !DBControl)
        return;
    const std::uint16_t alt = _lwFullPage;
    std::uint16_t neu = 0;
    int rpp = 0, cpp = 0, hh = owner->height(), ww = owner->width();
    BerechneAnzRows(neu, rpp, cpp, hh, ww);
    std::uint16_t n = neu;
    pb()->AdjustNrOfDSRows(n);
    if (neu < alt)
        pb()->HShrinkPage(owner, n);
    else if (neu > alt)
        pb()->HExpandPage(owner, n);
    Reinit();
    if (_lwFullPage != alt)
        InvalidateBrowserScreen(false);
}

// --- Cells --------------------------------------------------------------------------------------

TbrRowCol ThpBrowStringGridCtrl::DSRow2RowCol(std::uint16_t DSRow) const
{
    // Finds the cell of a page line. Take DSRow 7 with one fixed row and no fixed column: kurz()
    // fills downwards, so with 5 rows per column it is row 2, column 1; icons() fills across, so
    // with 4 columns it is row 2, column 2; in details() it is row 7. DSRow 0 means no record and
    // gives an untouched TbrRowCol.
    TbrRowCol r;
    if (!DBControl || DSRow == 0)
        return r;
    const int fr = DBControl->FixedRows(), fc = DBControl->FixedCols();
    const int c = DSRow - 1;
    if (kurz()) {
        // At least 1, since a grid with nothing but fixed rows would otherwise cause a division by
        // zero.
        const int n = std::max(1, DBControl->RowCount() - fr);
        r.Row = std::uint16_t(c % n + fr);
        r.Col = std::uint16_t(c / n + fc);
    } else if (icons()) {
        const int n = std::max(1, DBControl->ColCount() - fc);
        r.Row = std::uint16_t(c / n + fr);
        r.Col = std::uint16_t(c % n + fc);
    } else {
        r.Row = std::uint16_t(DSRow + fr - 1);
        r.Col = 0;
    }
    return r;
}

// Reverses DSRow2RowCol(): row 2, column 1 in kurz() with 5 rows per column gives 1 * 5 + 2 - 1 +
// 1 = 7. The column has no effect in details(). Results below 1 become 0, meaning no record, but
// there is no upper check, so callers have to bound the result before they use it.
std::uint16_t ThpBrowStringGridCtrl::RowCol2DSRow_(std::uint16_t ARow, std::uint16_t ACol) const
{
    if (!DBControl)
        return 0;
    const int fr = DBControl->FixedRows(), fc = DBControl->FixedCols();
    int r;
    if (kurz())
        r = (ACol - fc) * (DBControl->RowCount() - fr) + ARow - fr + 1;
    else if (icons())
        r = (ARow - fr) * (DBControl->ColCount() - fc) + ACol - fc + 1;
    else
        r = ARow - fr + 1;
    return std::uint16_t(std::max(0, r));
}

bool ThpBrowStringGridCtrl::isCurRowCol_(std::uint16_t Arow, std::uint16_t ACol) const
{
    if (!pb())
        return false;
    const TbrRowCol rc = DSRow2RowCol(pb()->FCurDSRow);
    // In details() a record fills the whole row, so the column is left out of the comparison.
    return rc.Row == Arow && (details() || rc.Col == ACol);
}

bool ThpBrowStringGridCtrl::IsMouseOverRowCol_(std::uint16_t Arow, std::uint16_t ACol) const
{
    // HintLastRowCol is the cell on which BrowGridMouseMove() last saw the mouse.
    return owner->HintLastRowCol.Row == Arow && (details() || owner->HintLastRowCol.Col == ACol);
}

// While this is true, FirstPage(), LastPage(), PageUp(), PageDown(), LineUp() and Linedown() do
// nothing, so these moves cannot take the record away from the editor.
bool ThpBrowStringGridCtrl::GetEditorModus() const
{
    return DBControl && DBControl->Editing;
}

// Writes the text of one page line into the grid. In details() it is split at semicolons and field
// k goes to column FixedCols() + k, so "12;Ulm" fills two columns; surplus fields are dropped. The
// other views put the whole text into the record's one cell. An empty text blanks what the record
// occupies.
void ThpBrowStringGridCtrl::WriteStringOut(const QByteArray& S, int LineNr)
{
    if (!DBControl || !pb() || LineNr <= 0)
        return;
    const TbrRowCol rc = DSRow2RowCol(std::uint16_t(LineNr));
    if (rc.Row >= DBControl->RowCount() || (!details() && rc.Col >= DBControl->ColCount()))
        return;
    if (S.isEmpty()) {
        if (details())
            for (int c = 0; c < DBControl->ColCount(); ++c)
                DBControl->SetCells(c, rc.Row, QString());
        else
            DBControl->SetCells(rc.Col, rc.Row, QString());
        return;
    }
    if (!details()) {
        DBControl->SetCells(rc.Col, rc.Row, fromCp1252(S));
        return;
    }
    // The last column is emptied before the fields are written, so it stays blank when the text
    // has too few fields to reach it.
    DBControl->SetCells(DBControl->ColCount() - 1, rc.Row, QString());
    const QList<QByteArray> teile = S.split(';');
    for (int k = 0; k < teile.size(); ++k) {
        const int c = DBControl->FixedCols() + k;
        if (c >= DBControl->ColCount())
            break;
        DBControl->SetCells(c, rc.Row, fromCp1252(teile.at(k)));
    }
}

void ThpBrowStringGridCtrl::DisplayRow(int I, bool Inverse)
{
    TKBrowser* b = pb();
    if (!b || !DBControl || I < 1 || I > 255)
        return;
    if (Inverse) {
        if (details()) {
            if (DBControl->RowCount() >= I)
                DBControl->SetRow(I + DBControl->FixedRows() - 1);
        } else {
            const TbrRowCol rc = DSRow2RowCol(std::uint16_t(I));
            if (rc.Row < DBControl->RowCount() && rc.Col < DBControl->ColCount()) {
                DBControl->SetRow(rc.Row);
                DBControl->SetCol(rc.Col);
            }
        }
    }
    WriteStringOut(b->BSA[size_t(I)].Row, I);
}

// Rewrites the visible page and puts the cursor on FCurDSRow. It stops at the smaller of two
// counts: the cells the grid has for records, for example 9 rows * 4 columns = 36, and the lines
// the browser has allocated, so BSA is not read past them.
void ThpBrowStringGridCtrl::ZeigeSeite()
{
    TKBrowser* b = pb();
    if (!b || !DBControl)
        return;
    const int letzte = details() ? DBControl->RowCount() - DBControl->FixedRows()
                                 : (DBControl->RowCount() - DBControl->FixedRows())
                                       * (DBControl->ColCount() - DBControl->FixedCols());
    for (int i = 1; i <= std::min(letzte, int(b->AllocNrOfDSRows)); ++i)
        DisplayRow(i, i == b->FCurDSRow);
}

// komplett merely adds a repaint of the whole viewport. Texts and cursor are refreshed either way,
// so FCurDSRow must be right before the call.
void ThpBrowStringGridCtrl::InvalidateBrowserScreen(bool komplett)
{
    if (!DBControl)
        return;
    if (komplett)
        DBControl->viewport()->update();
    // The panel's repaint writes every row of the page.
    ZeigeSeite();
    owner->update();
}

// Paints one cell through ToLayout. Whether it is current or under the mouse is worked out from
// FCurDSRow and HintLastRowCol, not from the grid's State, so in details() both hold for the whole
// row. Without a browser or a layout nothing is painted.
void ThpBrowStringGridCtrl::BrowGridOnDrawCell(QPainter& p, const QRect& Rect, int ACol, int ARow,
                                               TGridDrawState State)
{
    (void)State;
    if (!pb() || !ToLayout)
        return;
    TGrafikCanvas canvas(p);
    if (ARow == 0)
        ToLayout->ZeichneStringGridHeader(canvas, *DBControl, Rect, ACol, owner->FScale,
                                          owner->GetCol2CurKeyVis(ACol), owner->FBitmap, owner->vbitmap, false);
    else
        ToLayout->ZeichneStringGridRow(canvas, *DBControl, Rect, ARow, ACol, owner->FBitmap, owner->vbitmap,
                                       isCurRowCol_(std::uint16_t(ARow), std::uint16_t(ACol)),
                                       IsMouseOverRowCol_(std::uint16_t(ARow), std::uint16_t(ACol)), false);
}

void ThpBrowStringGridCtrl::BrowGridOnTextausZelle(QObject* Sender, int ACol, int ARow, const QString& Value)
{
    if (!owner->FOnBrowTextausZelle || !DBControl)
        return;
    // Cleared before the handler runs, so that a change made during the call can be told from an
    // older one.
    owner->TextausZelleChanged = false;
    if (ACol == DBControl->Col() && ARow == DBControl->Row())
        owner->FOnBrowTextausZelle(Sender, ACol, ARow, Value);
}

// Value keeps what the caller put in unless the cell is the cursor's, a handler is set and
// iAktueller() agrees.
void ThpBrowStringGridCtrl::BrowGridOnTextInZelle(QObject* Sender, int ACol, int ARow, QString& Value)
{
    if (!DBControl || ACol != DBControl->Col() || ARow != DBControl->Row())
        return;
    if (owner->FOnBrowTextinZelle && owner->iAktueller())
        owner->FOnBrowTextinZelle(Sender, ACol, ARow, Value);
}

void ThpBrowStringGridCtrl::BrowGridOnTextEditMask(QObject* Sender, int ACol, int ARow, QString& Value)
{
    // Emptied first, so that cells other than the cursor's, and lists without a handler, get no
    // mask.
    Value.clear();
    if (!DBControl || ACol != DBControl->Col() || ARow != DBControl->Row())
        return;
    if (owner->FonBrowTextEditMask && owner->iAktueller())
        owner->FonBrowTextEditMask(Sender, ACol, ARow, Value);
}

void ThpBrowStringGridCtrl::BrowGridOnTextSelectCell(QObject* Sender, int ACol, int ARow, bool& CanSelect)
{
    (void)Sender;
    (void)ACol;
    (void)ARow;
    // The browser's edit mode is never on: every cell may be selected.
    CanSelect = true;
}

// --- Header and footer ------------------------------------------------------------------------

void ThpBrowStringGridCtrl::SetHeaderFooterPrim(const QString& AHeader, const QString& AFooter, bool start,
                                                const TCol2key& col2key, const TbrFormat& brFormat,
                                                const QString& sFelder)
{
    // Takes over titles, footer, formats and field list, and sets up the columns from the titles,
    // which are separated by semicolons. With start the column count, widths and titles are set;
    // without it these stay as they are and the horizontal bar's visibility is brought up to date.
    // The arguments are kept because BrowGridTopLeftChanged() calls again with them; they are then
    // references to the very members assigned here.
    if (!pb() || !pb()->UsedDriver)
        return;
    m_header = AHeader;
    m_footer = AFooter;
    m_felder = sFelder;
    m_col2key = col2key;
    m_format = brFormat;
    owner->brCol2Key = col2key;
    owner->brFormat = brFormat;
    owner->FDFelder = QString(sFelder).replace(QLatin1Char(' '), QLatin1Char(','));
    owner->lwHeader = AHeader;
    if (DBControl) {
        // The width unit: an "X" of the list's font; the grid may have a
        // larger font than the panel, and its captions must fit.
        const int u = std::max({1, owner->brzBreite(), DBControl->fontMetrics().horizontalAdvance(QLatin1Char('X'))});
        const int fc = DBControl->FixedCols();
        const QStringList teile = AHeader.split(QLatin1Char(';'));
        if (start)
            DBControl->SetColCount(std::max(fc + 1, fc + int(teile.size())));
        int summe = 5;
        for (int k = 0; k < teile.size() && fc + k < DBControl->ColCount(); ++k) {
            const int c = fc + k;
            const QString& teil = teile.at(k);
            // One character more than the title, in width units: "Name" at 8 pixels gives (4 + 1)
            // * 8 = 40. In details() the owner's or a stored width can replace it.
            int w = (int(teil.size()) + 1) * u;
            if (details()) {
                // An owner's handler takes precedence, and its 0 keeps the width from the title;
                // stored widths are then not looked at.
                if (owner->FOnBrowColWidths) {
                    if (const int a = owner->FOnBrowColWidths(k + 1); a != 0)
                        w = a;
                } else {
                    // Widths are stored per key and column. The key is forced into 1 to 60, and
                    // columns past 50 count as having no stored width, which bounds both indexes.
                    // A stored width is used if it is positive and narrower than the grid.
                    const int key = std::clamp(int(owner->GetCurrentKeyNr()), 1, 60);
                    const int gespeichert = k + 1 <= 50 ? owner->RegArr.Spalten[size_t(key)][size_t(k + 1)] : 0;
                    if (gespeichert > 0 && gespeichert < DBControl->ClientWidth())
                        w = gespeichert;
                }
            }
            if (start) {
                DBControl->SetColWidths(c, w);
                DBControl->SetCells(c, 0, teil);
            }
            summe += DBControl->ColWidths(c) + DBControl->GridLineWidth;
        }
        // The last column takes the room left over. Widths of 200 and 150 with grid lines of 1
        // pixel give 5 + 201 + 151 = 357, so in a grid of 600 pixels it grows by 243 to 393.
        if (start && details() && summe < DBControl->ClientWidth() && DBControl->ColCount() > 0) {
            const int letzte = DBControl->ColCount() - 1;
            DBControl->SetColWidths(letzte, DBControl->ColWidths(letzte) + DBControl->ClientWidth() - summe);
        }
        // In details() the bar appears when there are several columns and together they are wider
        // than the grid. Of the other views kurz() has it and icons() does not.
        if (owner->HorizScrollBar) {
            if (details()) {
                int alle = 0;
                for (int c = 0; c < DBControl->ColCount(); ++c)
                    alle += DBControl->ColWidths(c);
                owner->HorizScrollBar->setVisible(DBControl->ClientWidth() < alle && DBControl->ColCount() > 1);
            } else {
                owner->HorizScrollBar->setVisible(kurz());
            }
        }
    }
    // An empty footer, or the single character "þ", clears it.
    owner->lwFooter = (AFooter.isEmpty() || AFooter == QString(QChar(0xFE))) ? QString() : AFooter;
}

void ThpBrowStringGridCtrl::BrowGridTopLeftChanged(QObject* Sender)
{
    (void)Sender;
    if (!DBControl)
        return;
    // Scrolling sideways in details() runs the header set-up again without start, so the column
    // widths are kept. Comparing with _LastLeftCol filters out events in which the left column
    // stayed the same.
    if (DBControl->LeftCol() != _LastLeftCol && details())
        SetHeaderFooterPrim(m_header, m_footer, false, m_col2key, m_format, m_felder);
    _LastLeftCol = DBControl->LeftCol();
}

// --- Scroll bars ------------------------------------------------------------------------------------

void ThpBrowStringGridCtrl::UpdateVertScrollBar()
{
    // Scales the bar to the number of records and sets it to the current one. Up to 2999 records
    // the range is the count less one, so 120 records give 0 to 119; from 3000 on it is fixed at
    // 247 and one step stands for several records. lwVertScale keeps the range because
    // MoveToVertPos() has to convert back with the same one. For a hidden bar it keeps its old
    // value.
    TKBrowser* b = pb();
    QScrollBar* bar = owner->VertScrollBar;
    if (!b || !b->UsedDriver || !DBControl || !bar || bar->isHidden())
        return;
    const int n = b->UsedDriver->trUsedRecs();
    lwVertScale = n <= 0 ? 0 : n >= 3000 ? 247 : std::uint16_t(n - 1);
    // Without the block, setMaximum() and setValue() could emit valueChanged as if the user had
    // scrolled.
    const QSignalBlocker still(bar);
    bar->setMaximum(lwVertScale);
    // The page step leaves out the fixed rows and one more row: 20 visible rows with one fixed row
    // give 18. If nothing would be left, the old step stays.
    const int sichtbar = DBControl->ClientHeight() / std::max(1, DBControl->DefaultRowHeight());
    if (sichtbar - DBControl->FixedRows() - 1 > 0)
        bar->setPageStep(sichtbar - DBControl->FixedRows() - 1);
    bar->setSingleStep(1);
    std::uint16_t pos = 0;
    b->HGetApprRelPos(pos, lwVertScale, browKeyText(owner->GetCurrentKeyStr()), owner->GetCurrentDatRef());
    bar->setValue(pos);
}

void ThpBrowStringGridCtrl::UpdateHorizScrollbar()
{
    if (owner->HorizScrollBar && !owner->HorizScrollBar->isHidden() && DBControl) {
        const QSignalBlocker still(owner->HorizScrollBar);
        // The bar counts columns, not pixels: 6 columns give a range of 0 to 5.
        owner->HorizScrollBar->setMaximum(DBControl->ColCount() - 1);
        owner->HorizScrollBar->setValue(DBControl->LeftCol());
    }
}

void ThpBrowStringGridCtrl::BeideBalken()
{
    UpdateVertScrollBar();
    UpdateHorizScrollbar();
}

// Turns scroll bar events into moves, after telling the owner's handler. On the vertical bar a
// line step moves the record and hands back in ScrollPos the value the bar has by then, so the
// caller does not go on with the old one. Page steps use the page moves in icons(); in the other
// views MoveToVertPos() looks up the position in ScrollPos. The horizontal bar treats line and
// page steps alike.
void ThpBrowStringGridCtrl::OnScroll(QObject* Sender, TScrollCode ScrollCode, int& ScrollPos)
{
    if (owner->FOnBrowScroll)
        owner->FOnBrowScroll();
    if (Sender == owner->VertScrollBar) {
        switch (ScrollCode) {
        case scLineUp:
            LineUp();
            ScrollPos = owner->VertScrollBar->value();
            return;
        case scLineDown:
            Linedown();
            ScrollPos = owner->VertScrollBar->value();
            return;
        // Falling through here would look up the page once more from ScrollPos.
        case scEndScroll: return;
        case scPageUp:
            if (icons()) {
                PageUp();
                return;
            }
            break;
        case scPageDown:
            if (icons()) {
                PageDown();
                return;
            }
            break;
        default: break;
        }
        MoveToVertPos(ScrollPos);
        return;
    }
    switch (ScrollCode) {
    case scLineUp:
    case scPageUp: PageLeft(); break;
    case scLineDown:
    case scPageDown: PageRight(); break;
    case scPosition:
        if (DBControl)
            DBControl->SetLeftCol(ScrollPos);
        UpdateHorizScrollbar();
        break;
    case scTop: LeftHome(); break;
    case scBottom: RightHome(); break;
    default: break;
    }
}

// Goes to the record that lies roughly at Pos on the bar. The browser derives a key and a
// reference from the position and lwVertScale, so the scale must be the one UpdateVertScrollBar()
// gave the bar. Negative positions count as 0, because the cast to 16 bits would turn them into
// large ones.
void ThpBrowStringGridCtrl::MoveToVertPos(int Pos)
{
    TKBrowser* b = pb();
    if (!b)
        return;
    if (Pos < 0)
        Pos = 0;
    QString key;
    qint64 ref = 0;
    b->HGetApprKeyAndRef(owner, std::uint16_t(Pos), lwVertScale, key, ref);
    SetAndUpdateBrowserEx(key, ref);
}

// --- Page moves -------------------------------------------------------------------------------------

// The first or the last page: built afresh, the screen and both bars follow.
void ThpBrowStringGridCtrl::RandSeite(void (TKBrowser::*bauen)(ThpBrow*, bool&))
{
    // The moves to the two edges differ only in the build method passed in. That method wants ch,
    // but its value is not used here.
    if (!pb() || GetEditorModus())
        return;
    bool ch = false;
    (pb()->*bauen)(owner, ch);
    InvalidateBrowserScreen(true);
    BeideBalken();
}

void ThpBrowStringGridCtrl::FirstPage()
{
    RandSeite(&TKBrowser::HBuildFirstPage);
}

void ThpBrowStringGridCtrl::LastPage()
{
    RandSeite(&TKBrowser::HBuildLastPage);
}

// Puts the grid's cursor on the cell of FCurDSRow. Call it after SetCurDSRow(), with browser and
// grid already checked, since it tests neither. In details() the cursor keeps its column.
void ThpBrowStringGridCtrl::ZelleFolgt()
{
    const TbrRowCol rc = DSRow2RowCol(pb()->FCurDSRow);
    DBControl->SetRow(rc.Row);
    if (!details())
        DBControl->SetCol(rc.Col);
}

// Moves a page on. icons() does it in two steps: first to the bottom row of the page, then, from
// there, to the next page. The other views fetch a full page at once.
void ThpBrowStringGridCtrl::PageDown()
{
    TKBrowser* b = pb();
    if (!b || !DBControl || GetEditorModus())
        return;
    std::uint16_t moved = 0;
    bool ch = false;
    const int fr = DBControl->FixedRows(), fc = DBControl->FixedCols();
    if (icons() && DBControl->Row() < DBControl->RowCount() - 1) {
        // Column 1 on a full page of 12 records in 4 columns gives 1 + 12 + 0 - 4 + 1 = 10, the
        // bottom row in the same column. The clamp covers short pages; its upper end is at least
        // 1, because an empty page would otherwise put it below the lower end.
        const int ziel = DBControl->Col() + b->LastDSRow() + fc - DBControl->ColCount() + 1;
        b->SetCurDSRow(std::uint16_t(std::clamp(ziel, 1, int(std::max<std::uint16_t>(1, b->LastDSRow())))));
        ZelleFolgt();
    } else if (icons()) {
        // Asks for fewer records than a page holds, so that part of the old page stays in view: 12
        // + 1 - 4 - 1 = 8 with one fixed row and 4 columns leaves one row of four.
        b->HBuildNextPage(owner, std::uint16_t(std::max(1, _lwFullPage + fr - DBControl->ColCount() - 1)), moved,
                          true, 1, ch, 0);
    } else {
        b->HBuildNextPage(owner, _lwFullPage, moved, true, 1, ch, 0);
    }
    InvalidateBrowserScreen(true);
    BeideBalken();
}

// Mirrors PageDown(): from a lower row icons() goes to the top row first, where column 2 is 2 + 1
// - 0 = 3 if the page starts at 1. The next call then fetches the previous page.
void ThpBrowStringGridCtrl::PageUp()
{
    TKBrowser* b = pb();
    if (!b || !DBControl || GetEditorModus())
        return;
    std::uint16_t moved = 0;
    bool ch = false;
    const int fr = DBControl->FixedRows(), fc = DBControl->FixedCols();
    if (icons() && DBControl->Row() > fr) {
        b->SetCurDSRow(std::uint16_t(std::max(1, DBControl->Col() + b->FirstDSRow() - fc)));
        ZelleFolgt();
    } else if (icons()) {
        b->HBuildPrevPage(owner, std::uint16_t(std::max(1, _lwFullPage + fr - DBControl->ColCount() - 1)), moved,
                          true, 1, ch);
    } else {
        b->HBuildPrevPage(owner, _lwFullPage, moved, true, 1, ch);
    }
    InvalidateBrowserScreen(true);
    BeideBalken();
}

void ThpBrowStringGridCtrl::NachZeilenzug(int linkeSpalte, int obereZeile)
{
    (void)obereZeile; // the grid never scrolls vertically: its top row stays
    // Setting the cursor can scroll the grid sideways, so Linedown() and LineUp() note the left
    // column before the move and it is put back here.
    if (details())
        DBControl->SetLeftCol(linkeSpalte);
    // The record keeps the line the move computed: the page is rebuilt
    // around it from the engine (decided for this program). The marks stay:
    // Shift and a line move add to them, and a plain move has already
    // removed them.
    TKBrowser* b = pb();
    // Read after the move, so it belongs to the new record. Without a positive reference there is
    // nothing to build the page around.
    const qint64 ref = owner->GetCurrentDatRef();
    if (ref > 0 && owner->CanCallLowBrowser())
        b->HBuildNewPage(owner, b->KeyNr, b->GetCurrentKeyStr(), ref, b->FCurDSRow, b->FNrOfDSRows);
    InvalidateBrowserScreen(false);
    BeideBalken();
}

// Moves down one record, or one row of cells in icons(). Within the page it is enough to change
// FCurDSRow; at its end records are fetched. NachZeilenzug() then rebuilds the page, repaints and
// sets the bars.
void ThpBrowStringGridCtrl::Linedown()
{
    TKBrowser* b = pb();
    if (!b || !DBControl || GetEditorModus())
        return;
    const int links = DBControl->LeftCol(), oben = DBControl->TopRow();
    const int fr = DBControl->FixedRows(), fc = DBControl->FixedCols();
    const std::uint16_t last = b->LastDSRow();
    // True when the target is already on the page: a record follows the current one and, in
    // icons(), the cursor is not on the bottom row.
    const bool innen = b->StatusOK && b->FCurDSRow < last && last > 0
                       && !(icons() && DBControl->Row() == DBControl->RowCount() - fr);
    if (innen) {
        // In icons() with 4 columns FCurDSRow goes from 6 to 10, or to 9 if the page ends there.
        const int neu = icons() ? std::min<int>(b->FCurDSRow + DBControl->ColCount() - fc, last) : b->FCurDSRow + 1;
        b->SetCurDSRow(std::uint16_t(neu));
        ZelleFolgt();
    } else {
        // kurz() takes in a whole column, icons() a row of cells and details() a single record.
        const std::uint16_t nr = std::uint16_t(kurz() ? DBControl->RowCount() - fr
                                               : icons() ? DBControl->ColCount() - fc
                                                         : 1);
        std::uint16_t moved = 0;
        bool ch = false;
        const std::uint16_t vorher = b->FCurDSRow;
        b->HBuildNextPage(owner, std::max<std::uint16_t>(1, nr), moved, true, 0, ch, 0);
        // The fetch may leave FCurDSRow at its old number. If just one record came in and another
        // line follows, the position steps on by one; otherwise details() goes to the last line of
        // the page.
        if (b->StatusOK && !b->OtherAction && moved == 1 && b->FNrOfDSRows > 1 && vorher == b->FCurDSRow
            && b->FCurDSRow < b->LastDSRow())
            b->SetCurDSRow(std::uint16_t(b->FCurDSRow + 1));
        else if (b->StatusOK && !b->OtherAction && moved >= 1 && details())
            b->SetCurDSRow(b->LastDSRow());
    }
    NachZeilenzug(links, oben);
}

// Mirrors Linedown(). In icons() the grid's row decides whether records must be fetched, in the
// other views FCurDSRow does: at 1, or after an error, the previous records are asked for.
void ThpBrowStringGridCtrl::LineUp()
{
    TKBrowser* b = pb();
    if (!b || !DBControl || GetEditorModus())
        return;
    const int links = DBControl->LeftCol(), oben = DBControl->TopRow();
    const int fr = DBControl->FixedRows(), fc = DBControl->FixedCols();
    std::uint16_t moved = 0;
    bool ch = false;
    if (icons()) {
        if (DBControl->Row() > fr && b->StatusOK) {
            // One row of cells up, but not above the first record: with 4 columns 6 becomes 2.
            b->SetCurDSRow(std::uint16_t(std::max(1, b->FCurDSRow - (DBControl->ColCount() - fc))));
        } else {
            b->HBuildPrevPage(owner, std::uint16_t(std::max(1, DBControl->ColCount() - fc)), moved, true, 0, ch);
            // A full row of new records leaves FCurDSRow as it is. With fewer it goes down by the
            // shortfall: 3 new records in 4 columns turn 4 into 4 + 3 - 4 = 3.
            if (b->StatusOK && moved > 0)
                b->SetCurDSRow(std::uint16_t(b->FCurDSRow + moved - (DBControl->ColCount() - fc)));
        }
        ZelleFolgt();
    } else if (b->FCurDSRow <= 1 || !b->StatusOK) {
        const std::uint16_t nr = std::uint16_t(kurz() ? DBControl->RowCount() - fr : 1);
        b->HBuildPrevPage(owner, std::max<std::uint16_t>(1, nr), moved, true, 0, ch);
        // The rows came in at the top: the record before the old first is current.
        if (b->StatusOK && !b->OtherAction && moved > 0)
            b->SetCurDSRow(moved);
    } else {
        b->SetCurDSRow(std::uint16_t(b->FCurDSRow - 1));
        ZelleFolgt();
    }
    NachZeilenzug(links, oben);
}

// Moves one column to the right. In kurz() that is as many records as a column has rows, in
// icons() it is the next record, and in details() the grid scrolls while the record stays. At the
// end of the page kurz() and icons() fetch more records.
void ThpBrowStringGridCtrl::LineRight()
{
    TKBrowser* b = pb();
    if (!b || !DBControl)
        return;
    const int fc = DBControl->FixedCols(), fr = DBControl->FixedRows();
    std::uint16_t moved = 0;
    bool ch = false;
    if (kurz()) {
        const int n = DBControl->RowCount() - fr;
        // With 5 rows per column 7 goes to 12 if the page reaches that far; otherwise another
        // column of records is fetched.
        if (DBControl->Col() < DBControl->ColCount() - 1 && b->FCurDSRow + n <= b->LastDSRow()) {
            b->SetCurDSRow(std::uint16_t(std::min<int>(b->FCurDSRow + n, b->LastDSRow())));
            ZelleFolgt();
            if (DBControl->Col() < DBControl->ColCount() - fr)
                DBControl->SetLeftCol(0);
        } else {
            b->HBuildNextPage(owner, std::uint16_t(std::max(1, n)), moved, true, 0, ch, 0);
            ZelleFolgt();
            InvalidateBrowserScreen(true);
        }
    } else if (icons()) {
        if (b->FCurDSRow < b->LastDSRow()) {
            b->SetCurDSRow(std::uint16_t(b->FCurDSRow + 1));
        } else {
            b->HBuildNextPage(owner, std::uint16_t(std::max(1, DBControl->ColCount() - fc)), moved, true, 0, ch, 0);
            // The column count and moved cancel out, as in 12 + 0 - 4 + 1 + 4 - 1 + 4 - 4 = 12, so
            // FCurDSRow is kept, with LastDSRow() as its upper limit.
            if (moved > 0)
                b->SetCurDSRow(std::uint16_t(std::min<int>(b->FCurDSRow + fc - DBControl->ColCount() + 1 + moved - 1
                                                               + (DBControl->ColCount() - fc) - moved,
                                                           b->LastDSRow())));
        }
        ZelleFolgt();
        InvalidateBrowserScreen(true);
    } else if (DBControl->LeftCol() < DBControl->ColCount() - 1) {
        DBControl->SetLeftCol(DBControl->LeftCol() + 1);
    }
    UpdateHorizScrollbar();
}

// Mirrors LineRight(): in kurz() with 5 rows per column 7 goes back to 2, and from the first
// column the previous records are fetched.
void ThpBrowStringGridCtrl::LineLeft()
{
    TKBrowser* b = pb();
    if (!b || !DBControl)
        return;
    const int fc = DBControl->FixedCols(), fr = DBControl->FixedRows();
    std::uint16_t moved = 0;
    bool ch = false;
    if (kurz()) {
        const int n = DBControl->RowCount() - fr;
        if (DBControl->Col() > fc && b->FCurDSRow - n >= b->FirstDSRow()) {
            b->SetCurDSRow(std::uint16_t(std::max<int>(b->FCurDSRow - n, b->FirstDSRow())));
            ZelleFolgt();
            DBControl->SetLeftCol(0);
        } else {
            b->HBuildPrevPage(owner, std::uint16_t(std::max(1, n)), moved, true, 0, ch);
            ZelleFolgt();
            InvalidateBrowserScreen(true);
        }
    } else if (icons()) {
        if (b->FCurDSRow > 1) {
            b->SetCurDSRow(std::uint16_t(b->FCurDSRow - 1));
        } else {
            b->HBuildPrevPage(owner, std::uint16_t(std::max(1, DBControl->ColCount() - fc)), moved, true, 0, ch);
            // The fetched records stand before the old first one, so after 4 new records number 4
            // is its predecessor and becomes current.
            if (moved > 0)
                b->SetCurDSRow(std::uint16_t(std::max<int>(moved, b->FirstDSRow())));
        }
        ZelleFolgt();
        InvalidateBrowserScreen(true);
    } else if (DBControl->LeftCol() > fc) {
        DBControl->SetLeftCol(DBControl->LeftCol() - 1);
    }
    UpdateHorizScrollbar();
}

// In icons() the first page is built. The other views bring the first data column back to the left
// edge and keep the record.
void ThpBrowStringGridCtrl::LeftHome()
{
    if (!DBControl)
        return;
    if (icons()) {
        FirstPage();
        return;
    }
    if (DBControl->LeftCol() > DBControl->FixedCols())
        DBControl->SetLeftCol(DBControl->FixedCols());
    UpdateHorizScrollbar();
}

// In icons() the last page is built. The other views scroll to the last column, ColCount() - 1,
// and keep the record.
void ThpBrowStringGridCtrl::RightHome()
{
    if (!DBControl)
        return;
    if (icons()) {
        LastPage();
        return;
    }
    if (DBControl->LeftCol() < DBControl->ColCount() - 1)
        DBControl->SetLeftCol(DBControl->ColCount() - 1);
    UpdateHorizScrollbar();
}

// Builds the present page again. The screen is redrawn even if that failed, but the bars are set
// after success alone, since their position comes from the current record.
void ThpBrowStringGridCtrl::UpdateBrowserScreen()
{
    if (!owner->CanCallLowBrowser())
        return;
    bool ch = false;
    pb()->HBuildThisPage(owner, ch);
    InvalidateBrowserScreen(true);
    if (pb()->StatusOK)
        BeideBalken();
}

// Builds a page around the record with this key and reference, keeping the current line number.
// The old marks are removed once the build has succeeded; after a failure they stay.
void ThpBrowStringGridCtrl::SetAndUpdateBrowserEx(const QString& NewKeyStr, qint64 NewRef)
{
    if (!owner->CanCallLowBrowser())
        return;
    TKBrowser* b = pb();
    // Must be asked before the page is rebuilt and the marks are deleted, since it concerns the
    // record that was current until now.
    const bool warMarkiert = owner->Browinternselect && owner->FonGetSelectRow
                             && owner->FonGetSelectRow(int(b->GetCurrentDatRef_())) > 0;
    b->HBuildNewPage(owner, b->KeyNr, NewKeyStr, NewRef, b->FCurDSRow, b->FNrOfDSRows);
    InvalidateBrowserScreen(true);
    if (b->StatusOK) {
        owner->internselect_LoescheAlleMarker();
        if (warMarkiert)
            UpdateBrowserScreen();
        BeideBalken();
    }
}

// Asks the browser for the record of the current line and returns its result. Two cases are
// settled beforehand: 5 when the browser cannot be called, 1 when FCurDSRow lies outside the page.
int ThpBrowStringGridCtrl::GetCurrentRec()
{
    if (!owner->CanCallLowBrowser())
        return 5;
    TKBrowser* b = pb();
    if (b->FCurDSRow < 1 || b->FCurDSRow > b->LastDSRow())
        return 1;
    bool match = false;
    return b->GetRowMatchingRec(owner, b->BSA[b->FCurDSRow], true, true, match);
}

// --- Keys -----------------------------------------------------------------------------------------------

bool ThpBrowStringGridCtrl::m_focusBrowser() const
{
    // The focus counts as the browser's on the panel, on the grid or on a widget inside the grid.
    // Needs DBControl, so InitBrow() must have run.
    QWidget* f = QApplication::focusWidget();
    return f && (f == owner || f == DBControl || DBControl->isAncestorOf(f));
}

// Carries out a key according to its modifiers: Ctrl jumps to the edges or pages sideways, Shift
// moves and extends the marks, and the plain keys move without extending. What has no meaning here
// goes to the panel's ProcessPostCommand(). The result tells whether the key was used, and a used
// key normally also empties the search field.
bool ThpBrowStringGridCtrl::iProcessPostCommand(TShiftState BS, std::uint16_t BK, bool Status)
{
    if (!pb())
        return false;
    owner->SetLastCommand(0);
    enum : std::uint16_t { vkReturn = 13, vkEscape = 27, vkPrior = 33, vkNext = 34, vkEnd = 35, vkHome = 36,
                           vkLeft = 37, vkUp = 38, vkRight = 39, vkDown = 40, vkDelete = 46 };
    const bool fokus = m_focusBrowser();
    const bool suchFokus = owner->eFooterSuchFeld && owner->eFooterSuchFeld->hasFocus();
    bool antwort = false;
    bool suchtextBleibt = false;
    // Other bits, such as ssLeft, are masked out, or the comparisons with a single modifier would
    // fail while a mouse button is held.
    const TShiftState mods = BS & (ssShift | ssAlt | ssCtrl);
    if (mods == ssCtrl) {
        switch (BK) {
        case vkPrior:
        case vkHome:
            owner->internselect_LoescheAlleMarker();
            owner->FirstPage();
            antwort = true;
            break;
        case vkNext:
        case vkEnd:
            owner->internselect_LoescheAlleMarker();
            owner->LastPage();
            antwort = true;
            break;
        case vkLeft: PageLeft(); antwort = true; break;
        case vkRight: PageRight(); antwort = true; break;
        default: antwort = owner->ProcessPostCommand(); break;
        }
    } else if (mods == ssShift) {
        switch (BK) {
        // The move comes first, because AddSelectRow_Current() is meant for the record that is
        // current afterwards. Page and edge moves pass 2, line moves 3.
        case vkPrior: PageUp(); owner->AddSelectRow_Current(2); antwort = true; break;
        case vkNext: PageDown(); owner->AddSelectRow_Current(2); antwort = true; break;
        case vkEnd: owner->LastPage(); owner->AddSelectRow_Current(2); antwort = true; break;
        case vkHome: owner->FirstPage(); owner->AddSelectRow_Current(2); antwort = true; break;
        case vkUp: LineUp(); owner->AddSelectRow_Current(3); antwort = true; break;
        case vkDown: Linedown(); owner->AddSelectRow_Current(3); antwort = true; break;
        // The panel gets the key, but it is reported as not used whatever the panel answers.
        default: (void)owner->ProcessPostCommand(); antwort = false; break;
        }
    } else if (mods != 0) {
        antwort = owner->ProcessPostCommand();
    } else {
        switch (BK) {
        case vkReturn:
            if (fokus && owner->FOnBrowEnter) {
                owner->FOnBrowEnter();
                antwort = true;
            } else if (suchFokus) {
                // The search field's own Enter handler goes before the general one, and the search
                // text is kept for it; after FOnBrowEnter the text is cleared below.
                if (owner->FOnBrowSuchfeldEnter) {
                    owner->FOnBrowSuchfeldEnter();
                    antwort = true;
                    suchtextBleibt = true;
                } else if (owner->FOnBrowEnter) {
                    owner->FOnBrowEnter();
                    antwort = true;
                } else {
                    antwort = owner->ProcessPostCommand();
                }
            } else {
                antwort = owner->ProcessPostCommand();
            }
            break;
        case vkEscape:
            if (fokus) {
                owner->CloseFrage = !Status;
                (void)owner->ProcessPostCommand();
                antwort = true;
            } else {
                antwort = owner->ProcessPostCommand();
            }
            break;
        case vkPrior:
        case vkNext:
        case vkUp:
        case vkDown:
            // Moving without Shift starts afresh: old marks go before the move, and with internal
            // selection the new current record is marked after it.
            owner->internselect_LoescheAlleMarker();
            if (BK == vkPrior)
                PageUp();
            else if (BK == vkNext)
                PageDown();
            else if (BK == vkUp)
                LineUp();
            else
                Linedown();
            if (owner->internselect == eInternSelectIntern)
                owner->AddSelectRow_Current(3);
            antwort = true;
            break;
        case vkEnd: RightHome(); antwort = true; break;
        case vkHome: LeftHome(); antwort = true; break;
        case vkLeft:
        case vkRight:
            // With the focus elsewhere, for instance in the search field, both keys are reported
            // as unused, so the text cursor can have them.
            if (fokus) {
                if (BK == vkLeft)
                    LineLeft();
                else
                    LineRight();
                antwort = true;
            }
            break;
        case vkDelete:
            // Delete reaches iLoeschen_Datensatz() from the search field as well as from the list.
            if (fokus || suchFokus) {
                owner->iLoeschen_Datensatz();
                antwort = true;
            } else {
                antwort = owner->ProcessPostCommand();
                suchtextBleibt = true;
            }
            break;
        default: antwort = owner->ProcessPostCommand(); break;
        }
    }
    // A used key ends the search entry, so its text is removed. Suchfelddontchange is set
    // meanwhile, so that this change of text can be told from typing.
    if (antwort && !suchtextBleibt && owner->eFooterSuchFeld && !owner->eFooterSuchFeld->text().isEmpty()) {
        owner->Suchfelddontchange = true;
        owner->eFooterSuchFeld->clear();
        owner->Suchfelddontchange = false;
    }
    return antwort;
}

// --- Mouse ----------------------------------------------------------------------------------------------

void ThpBrowStringGridCtrl::BrowGridMouseMove(QObject* Sender, TShiftState Shift, int X, int Y)
{
    (void)Sender;
    if (!owner->CanCallLowBrowser() || !DBControl)
        return;
    DBControl->setToolTip(QString());
    int acol = -1, arow = -1;
    DBControl->MouseToCell(X, Y, acol, arow);
    if (acol < 0 || arow < 0) {
        DBControl->unsetCursor();
        return;
    }
    int bl = 0, bt = 0, br = 0, bb = 0;
    // ImgSetBounds() takes the mouse position and fills in the bounds that MarkiereUnterMaus()
    // needs further down, so it has to run first.
    if ((Shift & ssLeft) && owner->Browinternselect)
        owner->Browinternselect->ImgSetBounds(X, Y, bl, bt, br, bb);
    // A title whose column has a key shows the hand, since a click there sorts.
    if (arow == 0 && details() && owner->GetCol2KeyVis(acol - DBControl->FixedCols()) >= 0) {
        DBControl->setCursor(Qt::PointingHandCursor);
        return;
    }
    if (arow > 0) {
        const QString text = DBControl->Cells(acol, arow);
        // The tooltip is for texts that do not fit: 180 pixels of text in a column of 150 get one.
        if (details() && DBControl->fontMetrics().horizontalAdvance(text) > DBControl->ColWidths(acol))
            DBControl->setToolTip(text);
        // The grid is repainted when the mouse reaches another cell, not with each movement inside
        // one. The new cell must be stored before the repaint, because IsMouseOverRowCol_() reads
        // it.
        if (owner->HintLastRowCol.Row != arow || owner->HintLastRowCol.Col != acol) {
            QToolTip::hideText();
            owner->HintLastRowCol.Row = std::uint16_t(arow);
            owner->HintLastRowCol.Col = std::uint16_t(acol);
            DBControl->viewport()->update();
        }
        if ((Shift & ssLeft) && owner->Browinternselect)
            owner->Browinternselect->MarkiereUnterMaus(bl, bt, br, bb);
    }
    DBControl->unsetCursor();
}

// Handles a press in the grid: a title sorts, a record becomes current and may be marked or get
// its menu. While SperreNachUebernahme is set, clicks have no effect.
void ThpBrowStringGridCtrl::BrowGridMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    (void)Sender;
    TKBrowser* b = pb();
    if (!owner->CanCallLowBrowser() || !DBControl || !b || b->SperreNachUebernahme)
        return;
    int acol = -1, arow = -1;
    DBControl->MouseToCell(X, Y, acol, arow);
    if (acol < 0 || arow < 0)
        return;
    if (arow == 0) {
        // A click on a title sorts by its column, keeping the record.
        const int idx = owner->GetCol2KeyVis(acol - DBControl->FixedCols());
        // A column without a key gives a negative index, and the click on its title does nothing.
        if (idx >= 0) {
            owner->sortlistitemindexmanuell = idx;
            owner->ResetBrow(std::uint8_t(idx), 0, QString(), QString(), true, true, eBrowRefExakt);
        }
        return;
    }
    // With internal selection a left press on an unmarked record, or a double click, drops the old
    // marks. A single press on a marked record keeps them.
    if (owner->internselect == eInternSelectIntern && Button == mbLeft && !(Shift & (ssAlt | ssCtrl))) {
        const std::uint16_t ds = RowCol2DSRow_(std::uint16_t(arow), std::uint16_t(acol));
        // Limited to 255 here because the comparison with LastDSRow() comes later, and BSA must
        // not be read with a larger index.
        const qint64 ref = ds >= 1 && ds <= 255 ? b->BSA[ds].Ref : 0;
        const bool markiert = owner->FonGetSelectRow && ref > 0 && owner->FonGetSelectRow(int(ref)) > 0;
        if (!markiert || (Shift & ssDouble))
            owner->internselect_LoescheAlleMarker();
        if (owner->Browinternselect)
            owner->Browinternselect->ErstelleImg(X, Y, Shift & ssDouble);
    }
    const std::uint16_t ds = RowCol2DSRow_(std::uint16_t(arow), std::uint16_t(acol));
    // Cells without a record are ignored. The record is made current before it is marked, and
    // bars, menu and texts follow.
    if (ds >= 1 && ds <= b->LastDSRow()) {
        b->SetCurDSRow(ds);
        ZelleFolgt();
        if (owner->Browinternselect)
            owner->Browinternselect->MarkiereAktuelleZeile(arow, acol,
                                                           Button == mbRight ? Qt::RightButton : Qt::LeftButton,
                                                           (Shift & ssShift) ? Qt::ShiftModifier : Qt::NoModifier);
        BeideBalken();
        // popup() returns at once, so the refresh below does not wait until the menu is closed.
        if (Button == mbRight && owner->brRowMenue && !owner->brRowMenue->actions().isEmpty())
            owner->brRowMenue->popup(DBControl->viewport()->mapToGlobal(QPoint(X, Y)));
        InvalidateBrowserScreen(false);
    }
}

// --- Hooks -------------------------------------------------------------------------------------------

int ThpBrowStringGridCtrl::BuildRow(RowRec& RR)
{
    return browBuildRowText(owner, RR);
}

int ThpBrowStringGridCtrl::PerformFilter(RowRec& RR, bool& UseIt)
{
    // A record is used unless the owner's handler says otherwise; the decision travels in UseIt,
    // while the result stays 0.
    UseIt = true;
    if (owner->FOnPerformFilter)
        owner->FOnPerformFilter(RR, UseIt);
    return 0;
}

int ThpBrowStringGridCtrl::PreCompletePage()
{
    if (owner->FOnPreCompletePage)
        owner->FOnPreCompletePage();
    return 0;
}

int ThpBrowStringGridCtrl::PostCompletePage()
{
    if (owner->FOnPostCompletePage)
        owner->FOnPostCompletePage();
    return 0;
}

// --- Operations without a caller ------------------------------------------------------------------

void ThpBrowStringGridCtrl::UmschaltungEditMode(bool anaus)
{
    if (!DBControl)
        return;
    // Cells are edited one at a time, so selecting whole rows is switched off while editing.
    // GetEditorModus() reads Editing, which blocks the page moves, and Reinit() derives RowSelect
    // from it again.
    DBControl->RowSelect = !anaus;
    DBControl->Editing = anaus;
    DBControl->viewport()->update();
}

// Reads the current record again, rewrites its row and, with weiter, goes on to the next. If
// reading fails, the row is displayed with the text it had.
void ThpBrowStringGridCtrl::SelektiereCurrentRow(bool weiter)
{
    TKBrowser* b = pb();
    if (!b || b->FCurDSRow < 1 || b->FCurDSRow > b->LastDSRow())
        return;
    RowRec& z = b->BSA[b->FCurDSRow];
    if (b->BRGetRec(z, true, true) == 0)
        b->BuildBrowScreenRow(owner, z);
    z.RowBuilt = false;
    z.RowModified = false;
    DisplayRow(b->FCurDSRow, true);
    if (weiter)
        Linedown();
}

// Looks up a key under another key number without moving the page: the search works on its own
// RowRec, and the browser's KeyNr is changed for the duration only.
void ThpBrowStringGridCtrl::PositioniereVertScrollbar(std::uint8_t keynr, const TKeyStr& aKey_)
{
    TKBrowser* b = pb();
    if (!b || !b->UsedDriver || !b->UsedDriver->IsamTreiber || !owner->VertScrollBar)
        return;
    RowRec rr;
    rr.IKS = browKeyText(aKey_);
    const std::uint16_t altKey = b->KeyNr;
    b->KeyNr = keynr;
    if (b->BRFindKeyAndRef(nullptr, rr, 1) == 0) {
        std::uint16_t pos = 0;
        const int n = b->UsedDriver->trUsedRecs();
        b->HGetApprRelPos(pos, std::uint16_t(std::clamp(n, 0, 65535)), rr.IKS, rr.Ref);
        owner->VertScrollBar->setMinimum(pos);
    }
    // Put back whether or not the key was found, because later page builds use KeyNr.
    b->KeyNr = altKey;
}

// Turns the kind of the last record file error into a message and an answer: 0 for no error,
// without a message; 1 when the key already exists, was changed or was deleted meanwhile (kinds 3,
// 4 and 5); 2 for the rest, so kind 8 keeps the initial value.
int ThpBrowStringGridCtrl::iDatensatz()
{
    const int art = IFDUserErrorKind();
    QString text;
    int antwort = 2;
    switch (art) {
    case 0: return 0;
    case 3: text = QStringLiteral("Schlüssel ist schon vorhanden"); antwort = 1; break;
    case 4: text = QStringLiteral("Schlüssel wurde zwischenzeitlich geändert"); antwort = 1; break;
    case 5: text = QStringLiteral("Schlüssel wurde zwischenzeitlich gelöscht"); antwort = 1; break;
    case 8: text = QStringLiteral("Fileblock existiert nicht"); break;
    default:
        // The remaining kinds share one branch: MaxErrorClass 2 is reported as a locked file
        // block, other classes as an undefined error.
        text = MaxErrorClass == 2 ? QStringLiteral("Fileblock ist gelockt") : QStringLiteral("Undefinierter Fehler");
        break;
    }
    // Without oMessages nothing is displayed, but the caller still gets the answer.
    if (oMessages)
        oMessages->hpFehler(text);
    return antwort;
}

} // namespace melvok
