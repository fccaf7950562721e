// The record browser's services between its owner, its layout and its
// back ends: the back end's data and control, the SQL inputs, fonts, row
// heights and zoom, the wheel, the hint panel and the search hit count;
// and the grid accessors through which owners and the scaling reach the
// grid controls.
#include "ui/browser/hpbrow.h"

#include "core/hooks.h"
#include "core/services/programmfkt.h"
#include "settings/setups.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/table/dbbase.h"
#include "ui/browser/browrechnen.h"
#include "ui/browser/hpbrowdbgrid.h"
#include "ui/browser/hpbrowdbliste.h"
#include "ui/browser/hpbrowstringgrid.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/mausgrids.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/winskal.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include <cmath>

namespace melvok {

namespace {

// The way from the browser to its table grid for the accessors below. The result is null as long
// as no table controller exists, so a caller tests it or works with a fallback. The browser's type
// is not asked here: the grid is reached even when another kind of list is the active one.
ThpMouseDBGrid* dienstGrid(const ThpBrow* b)
{
    return b->BrowDBGridCtrl ? b->BrowDBGridCtrl->DBControl : nullptr;
}

} // namespace

// The type and the matching controller must both be there. Any other combination, such as a
// browser on the string grid, gives null, so callers test the result before they use it.
TBrowDBDaten* ThpBrow::GetDataSet()
{
    if (getBrowTyp() == eBrowTypDBGrid && BrowDBGridCtrl)
        return BrowDBGridCtrl->GetDataSet();
    if (getBrowTyp() == eBrowTypDBliste && BrowDBListeCtrl)
        return BrowDBListeCtrl->GetDataSet();
    return nullptr;
}

QWidget* ThpBrow::GetDBControl()
{
    if (getBrowTyp() == eBrowTypDBGrid)
        return DBControl();
    if (getBrowTyp() == eBrowTypDBliste)
        return DBListeControl();
    return nullptr;
}

// The painted list answers with its stored count, the table grid fetches the count from its open
// data set and stores it first. Other browser types give 0.
int ThpBrow::GetFilterCount()
{
    if (getBrowTyp() == eBrowTypDBliste && BrowDBListeCtrl)
        return BrowDBListeCtrl->FilterCount;
    if (getBrowTyp() != eBrowTypDBGrid || !BrowDBGridCtrl)
        return 0;
    // Counted when asked, not with every page.
    if (TBrowDBDaten* d = BrowDBGridCtrl->GetDataSet(); d && d->isOpen())
        BrowDBGridCtrl->FilterCount = int(d->recordCount());
    // With a closed or absent data set this is the number stored earlier, not 0.
    return BrowDBGridCtrl->FilterCount;
}

// Outside the painted list the table controller answers whatever the browser's type is; false also
// stands for having no controller.
bool ThpBrow::LastResultLocate()
{
    if (getBrowTyp() == eBrowTypDBliste && BrowDBListeCtrl)
        return BrowDBListeCtrl->LastResultLocate;
    return BrowDBGridCtrl ? BrowDBGridCtrl->LastResultLocate : false;
}

// The string grid is found through StringGridAktiv and not through the type, so it is asked apart
// from the two data back ends.
void ThpBrow::Reinit()
{
    if (auto* sg = StringGridAktiv())
        sg->Reinit();
    if (getBrowTyp() == eBrowTypDBGrid && BrowDBGridCtrl)
        BrowDBGridCtrl->Reinit();
    else if (getBrowTyp() == eBrowTypDBliste && BrowDBListeCtrl)
        BrowDBListeCtrl->Reinit_();
}

// In editor mode nothing moves, so a cell being edited keeps its row. The painted list has no
// branch here; for it the call does nothing.
void ThpBrow::lwLineDown()
{
    if (auto* sg = StringGridAktiv(); sg && !GetEditorModus())
        sg->Linedown();
    if (!GetEditorModus() && getBrowTyp() == eBrowTypDBGrid && BrowDBGridCtrl)
        BrowDBGridCtrl->LineDown();
}

void ThpBrow::InvalidateBrowserScreen(bool komplett)
{
    if (auto* sg = StringGridAktiv())
        sg->InvalidateBrowserScreen(komplett);
}

// Redraws, then lets the active back end find its position again. With UpdateFallsFehlgeschlagen a
// failed attempt is followed by a full update on the record that was current before.
bool ThpBrow::RefreshBrow(bool UpdateFallsFehlgeschlagen)
{
    UpdateBrowserScreen();
    // Locked data access counts as success: the callers get true and no back end is touched, so no
    // fallback update starts either.
    if (Datenzugriff_gesperrt)
        return true;
    // Read before the back end refreshes, because a failed refresh may leave another record
    // current and the fallback needs the old one.
    const qint64 NewRef = GetCurrentDatRef();
    bool r = true;
    if (getBrowTyp() == eBrowTypDBGrid && BrowDBGridCtrl)
        r = BrowDBGridCtrl->refresh_Position(true);
    else if (getBrowTyp() == eBrowTypDBliste && BrowDBListeCtrl)
        r = BrowDBListeCtrl->refresh_Position(true);
    if (UpdateFallsFehlgeschlagen && !r)
        SetAndUpdateBrowser(NewRef, eBrowRefExakt, true, QString());
    // This is the result of refresh_Position alone; it stays false even after the fallback has
    // run.
    return r;
}

bool ThpBrow::isCurRowCol(std::uint16_t Arow, std::uint16_t ACol)
{
    if (auto* sg = StringGridAktiv())
        return sg->isCurRowCol_(Arow, ACol);
    (void)Arow;
    (void)ACol;
    return false; // the string grid's cells only
}

bool ThpBrow::IsMouseOverRowCol(std::uint16_t Arow, std::uint16_t Acol)
{
    if (auto* sg = StringGridAktiv())
        return sg->IsMouseOverRowCol_(Arow, Acol);
    (void)Arow;
    (void)Acol;
    return false;
}

// Decides from the drawing state handed to the paint code, so it serves grids whose cells are not
// asked by row and column. Either flag is enough: a selected cell or a selected row.
bool ThpBrow::isCurRowCol(TGridDrawState state)
{
    return state & (gdSelected | gdRowSelected);
}

bool ThpBrow::IsMouseOverRowCol(TGridDrawState state)
{
    return state & gdHotTrack;
}

// The procedure is passed straight to the table controller and not kept in the browser. A call
// made before that controller exists is lost and has to be repeated.
void ThpBrow::SetAfterScroll(TBrowSimpleProc p)
{
    if (BrowDBGridCtrl)
        BrowDBGridCtrl->OnAfterScroll = std::move(p);
}

void ThpBrow::SetOnDragOver(std::function<bool(QObject*)> p)
{
    (void)p; // no window of this program drags between lists
}

void ThpBrow::SetOnDragDrop(TBrowSimpleOProc p)
{
    (void)p;
}

// Stores condition and case rule together and nothing more; no query is started from here.
void ThpBrow::SetFDFilter(const TSqlBedingung& Filter, bool NoCase)
{
    FDFilter = Filter;
    FilterNoCase = NoCase;
}

// An explicitly set SkalForm wins. Otherwise the first ThpForm above the browser is taken, and in
// both cases that form is asked in turn, as it may name another one for scaling. Null means the
// browser sits in no such form; the scaling methods below then return their values unscaled.
ThpForm* ThpBrow::GetSkalForm()
{
    if (SkalForm)
        return SkalForm->GetSkalForm();
    // The search starts at the parent, as the browser itself is not a candidate.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* f = dynamic_cast<ThpForm*>(w))
            return f->GetSkalForm();
    return nullptr;
}

// Applies a new zoom in order: FScale first, since the steps after it read it, then the column
// widths, then font and row height.
void ThpBrow::ScaleBrow(double ascale)
{
    FScale = ascale;
    if (BrowDBGridCtrl)
        BrowDBGridCtrl->GridResetColwidths();
    ThpMouseDBGrid* g = dienstGrid(this);
    // Size 0 asks for the size from the setup. The call also sets the row height, so the zoom
    // needs no separate step for it.
    GridSetFontSettingsX(g ? g->font().family() : QString(), 0, QFont::Normal, false);
}

// Works out an unscaled size, has the font set and fits the row height to it. fsize 0 means the
// size from the setup, -1 the size the grid has now, another value is taken as it is.
// GridSetFontSettingsalt multiplies by font factor and zoom again, which is why they are divided
// out here.
void ThpBrow::GridSetFontSettingsX(const QString& fname, int fsize, QFont::Weight weight, bool italic)
{
    (void)weight;
    (void)italic; // the style is not applied to the grids
    try {
        // FScale is a divisor below, so an unset zoom becomes 1.
        if (FScale == 0)
            FScale = 1;
        ThpMouseDBGrid* g = dienstGrid(this);
        const double skal = oSetups ? oSetups->getFontSkalFaktor() : 1.0;
        int size = fsize;
        // Example with font factor 1.25 and zoom 1.5: a setup size of 10 gives 10 / 1.25 = 8, set
        // later as 8 * 1.25 * 1.5 = 15. With -1 the present 15 gives 15 / 1.875 = 8 and so 15
        // again: the size is kept.
        if (size == 0)
            size = int(std::lround((oSetups && oSetups->GetFontsize() > 0 ? oSetups->GetFontsize() : 9) / skal));
        else if (size == -1)
            size = int(std::lround((g && g->font().pointSize() > 0 ? g->font().pointSize() : 9) / (skal * FScale)));
        const QString name = browFontName(fname, oSetups ? oSetups->GetFontName() : QStringLiteral("Liberation Sans"),
                                          g ? g->font().family() : QString());
        GridSetFontSettingsalt(name, size, FScale, QFont::Normal, false);
        // Runs after the font was set, because the row height is measured on the grid's new font.
        if (g) {
            const QFontMetrics fm(g->font());
            // The measured height already contains the zoom, so it is taken out here and put back
            // once by the factor of the next call. A font height of 30 at zoom 1.5 gives 20; the
            // font factor cancels itself there, and 1.5 * 20 is 30 again, before row spacing and
            // form scaling.
            const int zh = int(std::lround(fm.height() / FScale));
            GridSetDefaultRowHeightalt(zh, FScale / skal);
        }
    } catch (const std::exception& e) {
        // A font that cannot be set leaves the grid as it was; the
        // operator learns why.
        userDialogs().hpFehler(QString::fromUtf8("Die Schrift der Liste ließ sich nicht setzen: ")
                               + QString::fromUtf8(e.what()));
    }
}

// Measures the browser's own font, whereas brzBreite prefers the font of the table grid. Without
// oWinskal or a scaling form the bare pixel height is returned.
int ThpBrow::brZHoehe()
{
    const int h = QFontMetrics(font()).height();
    ThpForm* f = GetSkalForm();
    return oWinskal && f ? oWinskal->Wert2ScreenX(h, f, false, eFontFaktorHeight, nullptr) : h;
}

// The width of one "X" serves as the unit for widths given in characters.
int ThpBrow::brzBreite()
{
    ThpMouseDBGrid* g = dienstGrid(this);
    const int w = QFontMetrics(g ? g->font() : font()).horizontalAdvance(QLatin1Char('X'));
    ThpForm* f = GetSkalForm();
    return oWinskal && f ? oWinskal->Wert2ScreenX(w, f, false, eFontFaktorWidth, nullptr) : w;
}

double ThpBrow::GetRowHeightFaktor() const
{
    return browRowHeightFaktor(oSetups ? oSetups->getLayout()->zeilenabstandAltUndLog : 0);
}

int ThpBrow::SkalWert2ScreenXFont(int value, bool font, enumFontFaktor faktor)
{
    ThpForm* f = GetSkalForm();
    return f ? f->Wert2ScreenX(value, font, faktor) : value;
}

int ThpBrow::SkalWert2ScreenX(int value, enumFontFaktor faktor)
{
    ThpForm* f = GetSkalForm();
    return f ? f->Wert2ScreenX(value, faktor) : value;
}

int ThpBrow::SkalRemFontX(const QObject* control, double d)
{
    ThpForm* f = GetSkalForm();
    return f ? f->RemFontX(d, control) : int(std::lround(d * 9));
}

void ThpBrow::MenuItemallgDrawItem(QAction* Sender, TGrafikCanvas& ACanvas, const QRect& ARect, bool Selected)
{
    if (ToLayout)
        ToLayout->GlobPopupDrawItemallg(Sender, ACanvas, ARect, Selected, GetSkalForm(), DatumZeichen);
}

// Without ToLayout the width and height stay as the caller passed them in.
void ThpBrow::MenuItemallgMeasureItem(QAction* Sender, TGrafikCanvas& ACanvas, int& Width, int& Height)
{
    if (ToLayout)
        ToLayout->GlobPopupMeasureItemallg(Sender, ACanvas, Width, Height, GetSkalForm());
}

// Handled works both ways: an event that is already taken care of is left alone, otherwise the
// list moves and the flag stops further handling.
void ThpBrow::BrowMouseWheelDown(QObject* Sender, TShiftState Shift, const QPoint& MousePos, bool& Handled)
{
    (void)Sender;
    (void)Shift;
    (void)MousePos;
    if (Handled)
        return;
    LineDown();
    Handled = true;
}

void ThpBrow::BrowMouseWheelUp(QObject* Sender, TShiftState Shift, const QPoint& MousePos, bool& Handled)
{
    (void)Sender;
    (void)Shift;
    (void)MousePos;
    if (Handled)
        return;
    LineUp();
    Handled = true;
}

// Only the sign of WheelDelta counts, not its size: 120 and 360 both cause a single LineUp. A
// delta of 0 goes down with the negative ones.
void ThpBrow::BrowMouseWheel(QObject* Sender, TShiftState Shift, int WheelDelta, const QPoint& MousePos,
                             bool& Handled)
{
    if (WheelDelta <= 0)
        BrowMouseWheelDown(Sender, Shift, MousePos, Handled);
    else
        BrowMouseWheelUp(Sender, Shift, MousePos, Handled);
}

bool ThpBrow::ShowHint(bool vis)
{
    // The hint panel of the painted list: the text of the field under the
    // mouse beside its row, when the layout setting asks for it.
    ThpBrowDBListeCtrl* liste = BrowDBListeCtrl;
    // A missing condition turns a request to show into one to hide, so a panel left from an
    // earlier state disappears when the list type or the setting changes.
    if (!liste || getBrowTyp() != eBrowTypDBliste || !oSetups || !oSetups->getLayout()->DBListe_HintLabel)
        vis = false;
    if (!vis) {
        if (!brHintPanel)
            return false;
        // isHidden tells whether the panel itself was hidden, regardless of its parents. The
        // caller learns from it whether this call took something off the screen.
        const bool war = !brHintPanel->isHidden();
        brHintPanel->hide();
        return war;
    }
    // As a child of the browser's parent the panel may reach beyond the edges of the browser.
    QWidget* eltern = parentWidget() ? parentWidget() : this;
    if (!brHintPanel) {
        brHintPanel = new ThpPaintPanel(eltern);
        brHintPanel->setObjectName(QStringLiteral("brHintPanel"));
        brHintLabel = new QLabel(brHintPanel);
        brHintLabel->setObjectName(QStringLiteral("brHintLabel"));
        brHintLabel->setWordWrap(true);
    } else if (brHintPanel->parentWidget() != eltern) {
        // Qt hides a widget when its parent changes; setVisible at the end brings the panel back.
        brHintPanel->setParent(eltern);
    }
    if (ToLayout)
        ToLayout->SetColorHintPanel(GetSkalForm(), brHintPanel, 1, true);
    // Without a data field or a record for HintRef there is no text to show, so the old text is
    // cleared and the panel goes away.
    if (!dbFeld || !dbFeld->FindByRef(liste->HintRef)) {
        brHintLabel->clear();
        brHintPanel->hide();
        return false;
    }
    const int ml = SkalWert2ScreenX(10, eFontFaktorWidth), mo = SkalWert2ScreenX(4, eFontFaktorHeight);
    // The cell texts keep their x within their panel.
    QRect panel;
    // An index below 0, with no row under the mouse, is raised to the first panel so that valid
    // bounds are asked for.
    liste->DBControl->GetPanelBounds(qMax(0, liste->LastIndexMouseover), panel);
    QString text;
    // The mouse position counts from the grid's edge, the cells from that of their panel: mouse x
    // 340 in a panel starting at 300 means 40.
    liste->GetText(liste->lastMouseX - panel.left(), liste->HintRef, text);
    brHintLabel->setText(text);
    // The limit must be set before adjustSize, so that a long text wraps instead of widening the
    // panel.
    brHintLabel->setMaximumWidth(SkalWert2ScreenX(250, eFontFaktorWidth));
    brHintLabel->adjustSize();
    brHintLabel->move(ml, mo);
    brHintPanel->resize(brHintLabel->width() + 2 * ml, brHintLabel->height() + 2 * mo);
    ThpBrowDBListeGrid* grid = liste->DBControl;
    const QPoint p = grid->mapTo(eltern, QPoint(liste->lastHintX, liste->lastHintY));
    // The offset from the mouse grows with the row: a PanelHeight of 80 gives 10 pixels. The panel
    // starts 10 to the right of the point and its lower edge lies 10 below it.
    const int ph8 = grid->PanelHeight / 8;
    int x = p.x() + ph8;
    int y = p.y() + ph8 - brHintPanel->height();
    // Keeps the panel within its parent. The inner qMax prevents an upper bound below 0: a panel
    // 320 wide in a parent of 300 would give -20, and so lands at x 0.
    x = qBound(0, x, qMax(0, eltern->width() - brHintPanel->width()));
    y = qBound(0, y, qMax(0, eltern->height() - brHintPanel->height()));
    const bool sichtbar = !text.isEmpty();
    // Must be worked out before move and setVisible, as it compares the old state with the new
    // one. isHidden equal to sichtbar means that the visibility is about to change.
    const bool anders = brHintPanel->pos() != QPoint(x, y) || brHintPanel->isHidden() == sichtbar;
    brHintPanel->move(x, y);
    if (sichtbar && oProgrammFkt)
        oProgrammFkt->SQLMonitor(QStringLiteral("brHintPanel %1x%2 (%3,%4) (%5,%6) (%7,%8)")
                                     .arg(brHintPanel->width())
                                     .arg(brHintPanel->height())
                                     .arg(liste->lastHintX)
                                     .arg(liste->lastHintY)
                                     .arg(p.x())
                                     .arg(p.y())
                                     .arg(x)
                                     .arg(y),
                                 0);
    brHintPanel->setVisible(sichtbar);
    // The browser and the panel can be siblings, so the panel has to be lifted above it.
    brHintPanel->raise();
    return anders;
}

// The label is made at the first call and starts hidden. A negative number empties it, while 0 is
// a real result and is shown as "0". The footer is laid out afterwards because the text may have
// changed its width.
void ThpBrow::SetSucheAnzahl(int i)
{
    if (!lFootersucheanzahl) {
        lFootersucheanzahl = new QLabel(FooterPanel);
        lFootersucheanzahl->setObjectName(QStringLiteral("lFootersucheanzahl"));
        lFootersucheanzahl->setAlignment(Qt::AlignCenter);
        lFootersucheanzahl->setToolTip(QStringLiteral("Anzahl der gefundenen Einträge"));
        lFootersucheanzahl->hide();
    }
    lFootersucheanzahl->setText(i < 0 ? QString() : QString::number(i));
    AnpassungPanels();
}

void ThpBrow::AktivieresuchFeld()
{
    // isVisibleTo asks whether the field would show once the browser does, so the focus can be set
    // before the window is visible.
    if (eFooterSuchFeld && eFooterSuchFeld->isEnabled() && eFooterSuchFeld->isVisibleTo(this))
        eFooterSuchFeld->setFocus();
}

void ThpBrow::Setbrowmax()
{
    if (btnFooterbrowmax) {
        // setChecked has no effect on a button that is not checkable, hence this order.
        btnFooterbrowmax->setCheckable(true);
        btnFooterbrowmax->setChecked(true);
    }
    browmax = true;
}

void ThpBrow::DoResize()
{
    // The resize timer belongs to the newer look: nothing is pending here.
}

// Stores the layout and makes the buttons and menu entries agree with it. The footer is not laid
// out again here. Everything is cleared first and one pair is set afterwards, so two layouts are
// not marked at once; buttons or entries that were not created are skipped.
void ThpBrow::SetbrLayout(enumbrLayoutInhalt value)
{
    brLayout = value;
    QToolButton* knoepfe[] = {btnFooterbrLayoutKurz, btnFooterbrLayoutIcons, btnFooterbrLayoutListe,
                              btnFooterbrLayoutDetails};
    for (QToolButton* b : knoepfe)
        if (b) {
            b->setCheckable(true);
            b->setChecked(false);
        }
    QAction* items[] = {menbrLayoutKurz, menbrLayoutIcons, menbrLayoutListe, menbrLayoutDetails};
    for (QAction* a : items)
        if (a)
            a->setChecked(false);
    QToolButton* b = nullptr;
    QAction* a = nullptr;
    switch (value) {
    case ebrLayoutLang: b = btnFooterbrLayoutDetails; a = menbrLayoutDetails; break;
    case ebrLayoutKurz: b = btnFooterbrLayoutKurz; a = menbrLayoutKurz; break;
    case ebrLayoutIcons: b = btnFooterbrLayoutIcons; a = menbrLayoutIcons; break;
    // The three list variants share one button and one menu entry, so these do not tell which
    // variant is active.
    case ebrLayoutListe1:
    case ebrLayoutListe2:
    case ebrLayoutListe3: b = btnFooterbrLayoutListe; a = menbrLayoutListe; break;
    }
    if (b)
        b->setChecked(true);
    if (a)
        a->setChecked(true);
}

// --- Grid accessors ------------------------------------------------------------------

void ThpBrow::GridSetDefaultdrawing(bool b)
{
    if (ThpMouseDBGrid* g = dienstGrid(this))
        g->DefaultDrawing = b;
}

// Kept in the browser itself, so it can be set before a grid exists; an existing grid is repainted
// to show the effect.
void ThpBrow::GridsetOnDrawColumnCell(TBrowDrawColumnCellProc p)
{
    FOnDrawColumnCell = std::move(p);
    if (ThpMouseDBGrid* g = dienstGrid(this))
        g->update();
}

void ThpBrow::GridsetOnDrawDBListeUeberschrift(TBrowSimpleProc p)
{
    if (BrowDBListeCtrl)
        BrowDBListeCtrl->OnGetueberschrift = std::move(p);
}

void ThpBrow::GridsetOnDrawDBListeColors(TBrowSimpleProc p)
{
    // Copied here before the move below empties p; the browser keeps its own procedure even
    // without a controller.
    FonSetDBListColors = p;
    if (BrowDBListeCtrl)
        BrowDBListeCtrl->OnGetColors = std::move(p);
}

void ThpBrow::GridsetOnDrawDBListePanel(TPaintPanelEvent p)
{
    if (BrowDBListeCtrl) {
        BrowDBListeCtrl->OnPaintPanel = std::move(p);
        if (BrowDBListeCtrl->DBControl)
            BrowDBListeCtrl->DBControl->update();
    }
}

// May be called repeatedly to exchange the menu; null returns the grid to the default handling.
// The menu stays with its owner, the grid does not take it over.
void ThpBrow::GridSetPopupMenue(QMenu* m)
{
    ThpMouseDBGrid* g = dienstGrid(this);
    if (!g)
        return;
    // Drops the earlier handlers of this signal; otherwise each further call would add one and
    // several menus would open on one click.
    QObject::disconnect(g, &QWidget::customContextMenuRequested, nullptr, nullptr);
    g->setContextMenuPolicy(m ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    if (m) {
        // The owner may delete the menu while the grid lives on; the guarded pointer then becomes
        // null and the click does nothing.
        QPointer<QMenu> menue(m);
        QObject::connect(g, &QWidget::customContextMenuRequested, g, [g, menue](const QPoint& p) {
            // A scroll area reports this position relative to its viewport, so it is mapped from
            // there and not from the grid.
            if (menue)
                menue->popup(g->viewport()->mapToGlobal(p));
        });
    }
}

int ThpBrow::GridColCount() const
{
    ThpMouseDBGrid* g = dienstGrid(this);
    return g && g->model() ? g->model()->columnCount() : 0;
}

// Returns the pixel width or, for saving, the width without form scaling, font factor and zoom, so
// that it can be loaded at another scale. An unknown column or a missing model gives 0.
int ThpBrow::GridColWidths(int index, bool fuerSpeichern, bool formskaliert) const
{
    ThpMouseDBGrid* g = dienstGrid(this);
    if (!g || !g->model() || index < 0 || index >= g->model()->columnCount())
        return 0;
    int w = g->columnWidth(index);
    if (fuerSpeichern) {
        // GetSkalForm is not const and an unset zoom is corrected to 1 here, so the const of the
        // method is lifted for these two.
        auto* self = const_cast<ThpBrow*>(this);
        if (self->FScale == 0)
            self->FScale = 1;
        ThpForm* f = self->GetSkalForm();
        if (oWinskal && f)
            w = oWinskal->Screen2Wertalt(formskaliert, w, f);
        const double skal = oSetups ? oSetups->getFontSkalFaktor() : 1.0;
        // With font factor 1.25 and zoom 1.6 the divisor is 2: a column 200 pixels wide is saved
        // as 100.
        w = int(std::lround(w / (skal * FScale)));
    }
    return w;
}

void ThpBrow::GridSetColwidths(int index, int width, bool ausLaden, bool formskaliert)
{
    (void)ausLaden;
    (void)formskaliert;
    ThpMouseDBGrid* g = dienstGrid(this);
    if (!g || !g->model() || index < 0 || index >= g->model()->columnCount())
        return;
    // The flag is raised only while the width is set and then gets its old value back, not false,
    // so a caller that had raised it itself finds it unchanged.
    const bool alt = g->nAnpassungDefaultrowheight;
    g->nAnpassungDefaultrowheight = true;
    g->setColumnWidth(index, width);
    g->nAnpassungDefaultrowheight = alt;
}

void ThpBrow::GridSetBorderstyle(bool mitRahmen)
{
    if (ThpMouseDBGrid* g = dienstGrid(this))
        g->setFrameShape(mitRahmen ? QFrame::StyledPanel : QFrame::NoFrame);
}

int ThpBrow::GridFixedCols() const
{
    return 0; // the string grid's fixed columns
}

void ThpBrow::GridSetFixedCols(int i)
{
    (void)i;
}

// Turns a font height into a row height: font factor, SkalFaktor, row spacing and then the form's
// scaling. A height of 0 means that the present row height is the starting point.
void ThpBrow::GridSetDefaultRowHeightalt(int ZH_skaliert, double SkalFaktor)
{
    // The painted list sizes its rows and header from the same values.
    if (BrowDBListeCtrl)
        BrowDBListeCtrl->SetDefaultRowHeightFaktor(ZH_skaliert, SkalFaktor, GetRowHeightFaktor());
    ThpMouseDBGrid* g = dienstGrid(this);
    if (!g)
        return;
    const double skal = oSetups ? oSetups->getFontSkalFaktor() : 1.0;
    int h = int(std::lround(skal * SkalFaktor * GetRowHeightFaktor() * ZH_skaliert));
    ThpForm* f = GetSkalForm();
    // The product above would be 0 here, so the current height is converted back to an unscaled
    // value instead.
    if (ZH_skaliert == 0)
        h = f ? f->Screen2WertX(g->DefaultRowHeight(), eFontFaktorHeight) : g->DefaultRowHeight();
    if (f && oWinskal && oWinskal->SkalMode != eSkalModeWin10)
        h = f->Wert2ScreenX(h, eFontFaktorHeight);
    if (f && oWinskal)
        h = oWinskal->Screen2Wertalt(f->Form_neuscaled, h, f);
    // Both stored heights are compared, so the grid is not laid out again for a height it already
    // has. A result of 0 or less is ignored.
    if (h > 0 && (h != g->DefaultRowHeight() || h != g->GetDefaultRowHeight_alt()))
        g->SetDefaultRowheightalt(h);
}

// Scales by the form alone, without font factor, zoom or row spacing.
void ThpBrow::GridSetDefaultRowHeightFSalt(int i)
{
    ThpMouseDBGrid* g = dienstGrid(this);
    if (!g)
        return;
    ThpForm* f = GetSkalForm();
    g->SetDefaultRowheightalt(f ? f->Wert2ScreenX(i, eFontFaktorHeight) : i);
}

// Sets the same font in the lists that exist: the header of the painted list, the string grid,
// then the table grid. fsize is unscaled; the point size is fsize times font factor times fskal,
// and at least 1, since Qt rejects sizes of 0 or less.
void ThpBrow::GridSetFontSettingsalt(const QString& fname, int fsize, double fskal, QFont::Weight weight, bool italic)
{
    if (BrowDBListeCtrl)
        BrowDBListeCtrl->SetHeaderFontName(fname);
    if (BrowStringGridCtrl && BrowStringGridCtrl->DBControl) {
        // The string grid takes the same font; its rows are 1.2 lines high.
        ThpMouseGrid* sg = BrowStringGridCtrl->DBControl;
        const double sk = oSetups ? oSetups->getFontSkalFaktor() : 1.0;
        QFont sf = sg->font();
        sf.setFamily(fname);
        sf.setPointSize(qMax(1, int(std::lround(fsize * sk * fskal))));
        sf.setWeight(weight);
        sf.setItalic(italic);
        // WA_SetFont is set once a widget has a font of its own. Without that test an equal but
        // inherited font would pass as done and later change with the parent.
        if (!sg->testAttribute(Qt::WA_SetFont) || sf != sg->font()) {
            setzeEigeneSchrift(sg, sf);
            sg->SetDefaultRowHeight(int(std::lround(QFontMetrics(sf).height() * 1.2)));
        }
    }
    ThpMouseDBGrid* g = dienstGrid(this);
    // Without columns there is nothing to fit yet; the font is applied by a later call, once a
    // model with columns is set.
    if (!g || !g->model() || g->model()->columnCount() == 0)
        return;
    const double skal = oSetups ? oSetups->getFontSkalFaktor() : 1.0;
    const int groesse = qMax(1, int(std::lround(fsize * skal * fskal)));
    QFont f = g->font();
    f.setFamily(fname);
    f.setPointSize(groesse);
    f.setWeight(weight);
    f.setItalic(italic);
    // The same font again changes nothing (every query asks for it).
    if (g->testAttribute(Qt::WA_SetFont) && f == g->font())
        return;
    setzeEigeneSchrift(g, f);
    // A copy, so that the contrast check changes the header's font and leaves that of the cells
    // alone.
    QFont titel = f;
    if (ToLayout)
        ToLayout->CheckStyleKontrast(titel, true);
    g->horizontalHeader()->setFont(titel);
    // Widths in characters follow the new font.
    if (BrowDBGridCtrl)
        BrowDBGridCtrl->SpaltenBreitenSetzen();
}

void ThpBrow::GridMouseToCell(int x, int y, int& acol, int& arow)
{
    // Preset for the case that no grid answers: -1 means no cell.
    acol = arow = -1;
    if (auto* sg = StringGridAktiv(); sg && sg->DBControl) {
        // The two grids take their results in opposite order: the string grid column first, the
        // table grid below row first. Swapping them would compile, as all are int.
        sg->DBControl->MouseToCell(x, y, acol, arow);
        return;
    }
    if (ThpMouseDBGrid* g = dienstGrid(this))
        g->MouseToCell(x, y, arow, acol);
}

} // namespace melvok
