// The painted list's navigation and geometry: paging by pages, lines and
// bar positions, its keys, the item size of each list view with the grid's
// rows and columns, and the horizontal paging of a row's columns.
#include "ui/browser/hpbrowdbliste.h"

#include "core/services/programmfkt.h"
#include "settings/setups.h"
#include "ui/browser/browrechnen.h"
#include "ui/controls/hpedit.h"

#include <QScrollBar>
#include <QToolButton>

#include <cmath>

namespace melvok {

// Counts whole panels only, so a row cut off at the bottom is left out: a grid 500 px high with 24
// px panels gives 20. The result is worked out from the current sizes on each call, not taken from
// RowCount. It is at least 1 even without a grid or with a panel height of 0, so callers can use
// it as a factor or divisor.
int ThpBrowDBListeCtrl::SichtbareZeilen() const
{
    if (!DBControl)
        return 1;
    return qMax(1, DBControl->height() / qMax(1, DBControl->PanelHeight));
}

// Also the number of records in one line of panels, which is why LineDown and LineUp move by it.
int ThpBrowDBListeCtrl::SichtbareSpalten() const
{
    if (!DBControl)
        return 1;
    return qMax(1, DBControl->width() / qMax(1, DBControl->PanelWidth));
}

// --- Paging -------------------------------------------------------------------------------

void ThpBrowDBListeCtrl::FirstPage()
{
    // The pattern of the paging methods: move the data set with nutzecache raised, clear it, then
    // let ZeigeFenster bring the window in line with the new record. m_daten is used unchecked, so
    // the data source must exist before any paging.
    Protokoll(QStringLiteral("FirstPage"));
    nutzecache = true;
    m_daten->first();
    nutzecache = false;
    ZeigeFenster();
}

void ThpBrowDBListeCtrl::LastPage()
{
    Protokoll(QStringLiteral("LastPage"));
    nutzecache = true;
    m_daten->last();
    nutzecache = false;
    ZeigeFenster();
}

// With 20 visible rows and 3 columns this moves 19 * 3 = 57 records, so one line of the old screen
// stays in view. With a single visible row the product is 0, and the lower bound of 1 keeps the
// key moving.
void ThpBrowDBListeCtrl::PageDown()
{
    // Vertical orientation: one screen less one line of panels.
    const int n = qMax(1, (SichtbareZeilen() - 1) * SichtbareSpalten());
    Protokoll(QStringLiteral("PageDown %1").arg(n));
    nutzecache = true;
    m_daten->moveBy(n);
    nutzecache = false;
    ZeigeFenster();
}

void ThpBrowDBListeCtrl::PageUp()
{
    const int n = qMax(1, (SichtbareZeilen() - 1) * SichtbareSpalten());
    Protokoll(QStringLiteral("PageUp %1").arg(n));
    nutzecache = true;
    m_daten->moveBy(-n);
    nutzecache = false;
    ZeigeFenster();
}

// Left first shifts the columns. Only when ListeNachLinks refuses, because the row already stands
// at its left edge or the view is not list view 1, does it step one record back. PageRight mirrors
// this.
void ThpBrowDBListeCtrl::PageLeft()
{
    if (owner->brLayout != ebrLayoutIcons && ListeNachLinks())
        return;
    nutzecache = true;
    m_daten->moveBy(-1);
    nutzecache = false;
    ZeigeFenster();
}

void ThpBrowDBListeCtrl::PageRight()
{
    if (owner->brLayout != ebrLayoutIcons && ListeNachRechts())
        return;
    nutzecache = true;
    m_daten->moveBy(1);
    nutzecache = false;
    ZeigeFenster();
}

void ThpBrowDBListeCtrl::LineDown()
{
    nutzecache = true;
    m_daten->moveBy(SichtbareSpalten());
    nutzecache = false;
    ZeigeFenster();
}

void ThpBrowDBListeCtrl::LineUp()
{
    nutzecache = true;
    m_daten->moveBy(-SichtbareSpalten());
    nutzecache = false;
    ZeigeFenster();
}

// --- Keys --------------------------------------------------------------------------------

bool ThpBrowDBListeCtrl::iProcessPostCommand(TShiftState BS, std::uint16_t BK, bool Status)
{
    (void)Status;
    // The command handlers and callbacks below run foreign code; a call that arrives while one is
    // still at work is turned away as not handled.
    if (!owner->PBrowser || iniProcessPostCommand)
        return false;
    // Clears the flag on every way out, so a later return added to this method cannot leave the
    // keys blocked.
    struct Waechter {
        bool& b;
        ~Waechter() { b = false; }
    } waechter{iniProcessPostCommand};
    iniProcessPostCommand = true;
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(QStringLiteral("ThpBrowDBListeCtrl.iProcessPostCommand ") + QString::number(BK), 0);
    enum : std::uint16_t { kEnter = 13, kPgUp = 33, kPgDn = 34, kEnd = 35, kHome = 36, kLeft = 37,
                           kUp = 38, kRight = 39, kDown = 40, kDel = 46 };
    // Set before any handler runs, so an Enter callback already finds 3 here. Every other key or
    // combination puts it back to 0.
    owner->brLastComm = (BK == kEnter && BS == 0) ? 3 : 0;
    bool handled = false;
    // Whether a handled key also empties the search field at the end. Enter taken by the field's
    // own handler and Del switch it off.
    bool leeren = true;
    auto marks = [&] { owner->internselect_LoescheAlleMarker(); };
    // An exact comparison: Ctrl together with Shift falls into the next branch, which extends the
    // selection instead of clearing the marks.
    if (BS == ssCtrl) {
        switch (BK) {
        case kPgUp:
        case kHome: marks(); owner->FirstPage(); handled = true; break;
        case kPgDn:
        case kEnd: marks(); owner->LastPage(); handled = true; break;
        case kLeft: marks(); PageLeft(); handled = true; break;
        case kRight: marks(); PageRight(); handled = true; break;
        default: handled = owner->ProcessPostCommand(); break;
        }
    } else if (BS == ssShift || BS == (ssShift | ssCtrl)) {
        // 0 means no navigation key. Jumps by page or to an end pass 2 to the selection, single
        // steps pass 3. The existing marks are not cleared here, unlike with the plain keys.
        int modus = 0;
        switch (BK) {
        case kPgUp: PageUp(); modus = 2; break;
        case kPgDn: PageDown(); modus = 2; break;
        case kEnd: LastPage(); modus = 2; break;
        case kHome: owner->FirstPage(); modus = 2; break;
        case kLeft: PageLeft(); modus = 3; break;
        case kUp: LineUp(); modus = 3; break;
        case kRight: PageRight(); modus = 3; break;
        case kDown: LineDown(); modus = 3; break;
        default: break;
        }
        if (modus) {
            // Has to follow the move, since it works on the record that is current now; the
            // repaint then shows the changed selection.
            owner->AddSelectRow_Current(modus);
            Neuzeichnen();
            handled = true;
        } else {
            // The command runs, but the key is still reported as not taken, so the search text is
            // kept too.
            owner->ProcessPostCommand();
            handled = false;
        }
    } else if (BS != 0) {
        handled = owner->ProcessPostCommand();
    } else {
        const bool gridFokus = DBControl && DBControl->hasFocus();
        const bool suchFokus = owner->eFooterSuchFeld && owner->eFooterSuchFeld->hasFocus();
        // Enter goes to the first taker: the grid's callback when the grid has the focus, then the
        // search field's own callback, then the general one for the search field, and last the
        // common command handling.
        switch (BK) {
        case kEnter:
            if (gridFokus && owner->FOnBrowEnter) {
                owner->FOnBrowEnter();
                handled = true;
            } else if (suchFokus && owner->FOnBrowSuchfeldEnter) {
                owner->FOnBrowSuchfeldEnter();
                handled = true;
                leeren = false;
            } else if (suchFokus && owner->FOnBrowEnter) {
                owner->FOnBrowEnter();
                handled = true;
            } else {
                handled = owner->ProcessPostCommand();
            }
            break;
        case kPgUp:
        case kPgDn:
        case kUp:
        case kDown:
            marks();
            if (BK == kPgUp)
                PageUp();
            else if (BK == kPgDn)
                PageDown();
            else if (BK == kUp)
                LineUp();
            else
                LineDown();
            // Runs after the move, so GetCurrentDatRef gives the record just reached. Internal
            // selection marks it; the other selection mode only remembers its reference.
            if (owner->internselect == eInternSelectIntern)
                owner->AddSelectRow_Current(3);
            else if (owner->internselect == eInternSelectdbSelect && owner->Browinternselect)
                owner->Browinternselect->lastaktref = int(GetCurrentDatRef());
            handled = true;
            break;
        case kLeft:
        case kRight:
            marks();
            if (BK == kLeft)
                PageLeft();
            else
                PageRight();
            if (owner->internselect == eInternSelectIntern)
                owner->AddSelectRow_Current(3);
            handled = true;
            break;
        case kDel:
            if (gridFokus || suchFokus) {
                owner->iLoeschen_Datensatz();
                handled = true;
            } else {
                handled = owner->ProcessPostCommand();
            }
            leeren = false;
            break;
        default: handled = owner->ProcessPostCommand(); break;
        }
    }
    if (handled && leeren && owner->eFooterSuchFeld && !owner->eFooterSuchFeld->text().isEmpty()) {
        // The flag is up just around the clear, so that code reacting to the text change can tell
        // it from typing.
        owner->Suchfelddontchange = true;
        owner->eFooterSuchFeld->clear();
        owner->Suchfelddontchange = false;
    }
    // Esc nobody took travels on as an ignored key event to the window the
    // list sits in, whose Esc handling presses its cancel button.
    return handled;
}

// --- Scroll bar ---------------------------------------------------------------------------

void ThpBrowDBListeCtrl::OnScroll(QObject* Sender, TScrollCode ScrollCode, int& ScrollPos)
{
    // Told of every scroll event, including those ignored below or sent by another bar.
    if (owner->FOnBrowScroll)
        owner->FOnBrowScroll();
    if (!owner->VertScrollBar || Sender != owner->VertScrollBar)
        return;
    const int max = owner->VertScrollBar->maximum();
    if (ScrollCode == scLineDown || ScrollCode == scLineUp) {
        if (ScrollCode == scLineDown)
            LineDown();
        else
            LineUp();
        // Hands back the bar's own value after the step, not the position the event came with.
        ScrollPos = owner->VertScrollBar->value();
        return;
    }
    if ((ScrollCode == scPageUp || ScrollCode == scPageDown) && owner->brLayout == ebrLayoutIcons) {
        // Records per unit of the bar: 1200 records on a bar up to 100 give 12. Without a count or
        // a range the step is one record.
        const int n = FilterCount > 0 && max > 0 ? int(std::nearbyint(double(FilterCount) / max)) : 1;
        m_daten->moveBy(ScrollCode == scPageUp ? -n : n);
        ZeigeFenster();
        return;
    }
    // Without a count there is no scale from bar position to record, so the position is ignored.
    if (ScrollCode == scEndScroll || FilterCount <= 0)
        return;
    // Held only while the data set moves and released before ZeigeFenster. browScrollZiel turns
    // the position into first, last, a step relative to the current record, or nothing.
    owner->sperrecalcfields = true;
    const TBrowScrollZiel z = browScrollZiel(ScrollPos, int(m_daten->recNo()), max, FilterCount);
    switch (z.ziel) {
    case eBrowScrollZiel::Erste: m_daten->first(); break;
    case eBrowScrollZiel::Letzte: m_daten->last(); break;
    case eBrowScrollZiel::Schritt: m_daten->moveBy(z.schritt); break;
    case eBrowScrollZiel::Keins: break;
    }
    owner->sperrecalcfields = false;
    ZeigeFenster();
}

// --- Sizing --------------------------------------------------------------------------------

void ThpBrowDBListeCtrl::Reinit_()
{
    // Reinit_ and ResizeBrow call each other. This flag ends the circle: Reinit_ sets the item
    // size and calls ResizeBrow, which then lays out the grid instead of coming back here.
    if (inreinit)
        return;
    struct Waechter {
        bool& b;
        ~Waechter() { b = false; }
    } waechter{inreinit};
    inreinit = true;
    const int spacing = owner->BrowHatEngeZeilen() && oSetups ? (oSetups->getLayout()->zeilenabstandAltUndLog & 0xFF)
                                                              : 0;
    // The long view keeps these values as they are; the other views replace them below.
    int w = AktListeItemWidth;
    int h = AktListeItemHeight;
    // False for views that skip the shared height steps: icons with their fixed size, and the long
    // view.
    bool gemeinsam = true;
    switch (owner->brLayout) {
    case ebrLayoutKurz:
        w = 350;
        h = browListeItemHoehe(ebrLayoutKurz, 0, spacing, owner->BrowHatEngeZeilen());
        break;
    case ebrLayoutIcons:
        w = 310;
        h = 220;
        gemeinsam = false;
        break;
    case ebrLayoutListe1:
        w = owner->brLayoutListe1ItemWidth;
        h = browListeItemHoehe(ebrLayoutListe1, owner->brLayoutListe1ItemHeight, spacing, owner->BrowHatEngeZeilen());
        break;
    case ebrLayoutListe2:
        w = owner->brLayoutListe2ItemWidth;
        h = browListeItemHoehe(ebrLayoutListe2, owner->brLayoutListe2ItemHeight, spacing, owner->BrowHatEngeZeilen());
        break;
    case ebrLayoutListe3:
        w = owner->brLayoutListe3ItemWidth;
        h = browListeItemHoehe(ebrLayoutListe3, owner->brLayoutListe3ItemHeight, spacing, owner->BrowHatEngeZeilen());
        break;
    case ebrLayoutLang: gemeinsam = false; break;
    }
    if (gemeinsam) {
        // With the small header the font's row height replaces the view's own: 20 with a factor of
        // 1.25 gives 25. The list views ignore a factor of 0 or less.
        if (headpanelklein && DefaultrowheightUnskaliert > 0) {
            if (owner->brLayout == ebrLayoutKurz) {
                h = int(std::nearbyint(DefaultrowheightUnskaliert * LiRowheightfaktor));
            } else {
                h = DefaultrowheightUnskaliert;
                if (LiRowheightfaktor > 0)
                    h = int(std::nearbyint(LiRowheightfaktor * DefaultrowheightUnskaliert));
            }
        }
        // The scale starts at 0, which counts as not set; without the threshold the height would
        // collapse to 0.
        if (RowheightScale > 0.1)
            h = int(std::nearbyint(RowheightScale * h));
        // The font factor leaves design values unchanged in this look.
        if (owner->browmax)
            h = 24;
    }
    // Kept in design units. Only ResizeBrow scales them, through W and H, so repeated calls do not
    // scale twice.
    AktListeItemWidth = w;
    AktListeItemHeight = h;
    if (DBControl)
        DBControl->Vertikal = true;
    // Both calls run with inreinit still set, so a ResizeBrow triggered by the panel adjustment
    // lays out directly.
    ResizeBrow();
    owner->AnpassungPanels();
}

void ThpBrowDBListeCtrl::ResizeBrow()
{
    if (owner->keinresize)
        return;
    // Called from outside, the item size is refreshed first; Reinit_ then calls back with the flag
    // set and the layout below runs.
    if (!inreinit) {
        Reinit_();
        return;
    }
    if (!DBControl)
        return;
    // Stays all zero outside the three list views, so none of the width comparisons below applies
    // there.
    std::array<int, 3> b{};
    if (owner->brLayout == ebrLayoutListe1)
        b = owner->brLayoutListe1Breakpoints;
    else if (owner->brLayout == ebrLayoutListe2)
        b = owner->brLayoutListe2Breakpoints;
    else if (owner->brLayout == ebrLayoutListe3)
        b = owner->brLayoutListe3Breakpoints;
    // Height left for the grid. isHidden reports only an explicit hide, so the panels are deducted
    // even before the window is first shown.
    int a = owner->height();
    if (owner->FooterPanel && !owner->FooterPanel->isHidden())
        a -= owner->FooterPanel->height();
    if (owner->HeadPanel && !owner->HeadPanel->isHidden())
        a -= owner->HeadPanel->height();
    if (owner->DBListeHeaderPanel && !owner->DBListeHeaderPanel->isHidden())
        a -= owner->DBListeHeaderPanel->height();
    int breite = DBControl->isHidden() ? owner->width() : DBControl->width();
    if (breite < 1)
        breite = owner->width();
    // A width below 1 means one item across the whole row; without a height as well there is
    // nothing to lay out.
    if (AktListeItemWidth < 1) {
        if (AktListeItemHeight <= 0)
            return;
        DBControl->ColCount = 1;
        int h = H(AktListeItemHeight);
        const int cw = owner->contentsRect().width();
        // Reads h before the assignment changes it. A scaled height of 24 adds 17, giving 89, 65
        // or 41 from the narrowest width step to the widest. The narrowest is tested first, so the
        // breakpoints have to fall from b[0] to b[2] for each step to be reachable.
        const auto mehr = [&h]() { return int(std::nearbyint(0.7 * h)); };
        if (cw < b[2])
            h = 3 * h + mehr();
        else if (cw < b[1])
            h = 2 * h + mehr();
        else if (cw < b[0])
            h = h + mehr();
        DBControl->PanelHeight = qMax(1, h);
        DBControl->PanelWidth = qMax(1, breite);
        const int gh = DBControl->isHidden() ? a : DBControl->height();
        DBControl->RowCount = qMax(1, gh / DBControl->PanelHeight);
    } else {
        // The lower bound prevents a division by zero. A width of 1000 with 310 px items gives 3
        // columns and leaves 70 px over.
        const int iw = qMax(1, W(AktListeItemWidth));
        DBControl->ColCount = qMax(1, breite / iw);
        DBControl->PanelHeight = qMax(1, H(qMax(1, AktListeItemHeight)));
        DBControl->PanelWidth = iw;
        DBControl->RowCount = qMax(1, a / DBControl->PanelHeight);
    }
    CellcountsInitialisiert = true;
    // Needs the new ColCount and RowCount, from which PanelCount is formed. 20 rows of 3 give 60
    // visible records and a window of 122.
    m_daten->setSichtbar(DBControl->PanelCount());
    m_daten->setFensterGroesse(2 * DBControl->PanelCount() + 2);
    DBControl->update();
}

void ThpBrowDBListeCtrl::SetDefaultRowHeightFaktor(int h_unskaliert, double FScale, double Rowheightfaktor)
{
    const double skal = (oSetups ? oSetups->getFontSkalFaktor() : 1.0) * FScale;
    const bool anders = LiRowheightfaktor != Rowheightfaktor || RowheightScale != skal
                        || DefaultrowheightUnskaliert != h_unskaliert;
    LiRowheightfaktor = Rowheightfaktor;
    RowheightScale = skal;
    DefaultrowheightUnskaliert = h_unskaliert;
    // The unscaled height and its factor count only with the small header; otherwise the stored
    // values wait for the next Reinit_. ResizeBrow is called only if the header change reports no
    // resize.
    if (anders && headpanelklein) {
        bool resized = false;
        SetDBListeHeaderPanelGroesse(false, resized);
        if (!resized)
            ResizeBrow();
    }
}

void ThpBrowDBListeCtrl::SetHeaderFontName(const QString& fname)
{
    // "" and "-" name no font of their own (the settings' and the current one).
    if (!owner->DBListeHeaderPanel || fname.isEmpty() || fname == QLatin1String("-"))
        return;
    // Changes a copy of the current font, so size and style stay as they were.
    QFont f = owner->DBListeHeaderPanel->font();
    f.setFamily(fname);
    owner->DBListeHeaderPanel->setFont(f);
}

// --- Column paging ---------------------------------------------------------------------------

// The rows were moved sideways: header and rows are laid out again in one
// go (the window drawn once, unless the caller already holds it), then the
// left and right buttons follow.
void ThpBrowDBListeCtrl::SpaltenVerschoben()
{
    // Only the call that set the lock lifts it; otherwise drawing would resume in the middle of
    // the caller's work.
    const bool gesperrt = owner->BrowWindowLocked;
    if (!gesperrt) {
        owner->BrowWindowLocked = true;
        owner->setUpdatesEnabled(false);
    }
    HeaderPanelResize();
    refresh_Position(false);
    if (!gesperrt) {
        owner->setUpdatesEnabled(true);
        owner->BrowWindowLocked = false;
    }
    SetLinksRechtsVisible();
}

// linksstart is the row's pixel offset and never rises above 0 here. With W(200) = 200, an offset
// of -350 goes to -150, then to 0, and the next call returns false so that PageLeft steps a
// record.
bool ThpBrowDBListeCtrl::ListeNachLinks()
{
    if (owner->brLayout != ebrLayoutListe1 || linksstart >= 0)
        return false;
    linksstart = qMin(linksstart + W(200), 0);
    SpaltenVerschoben();
    return true;
}

// With a grid of 800 and a text width of 1100 the offset goes from 0 to -200, then to -300 instead
// of -400. There the row's end meets the grid's edge and the next call returns false.
bool ThpBrowDBListeCtrl::ListeNachRechts()
{
    if (owner->brLayout != ebrLayoutListe1 || !DBControl || DBControl->width() >= linksstart + Alltextwidth)
        return false;
    // The row's end stops at the grid's right edge.
    linksstart = qMax(DBControl->width() - Alltextwidth, linksstart - W(200));
    SpaltenVerschoben();
    return true;
}

// Drops the result: at the edge a click does nothing, whereas the arrow key goes on to the
// neighbouring record.
void ThpBrowDBListeCtrl::ListeNachLinksClick()
{
    ListeNachLinks();
}

void ThpBrowDBListeCtrl::ListeNachRechtsClick()
{
    ListeNachRechts();
}

void ThpBrowDBListeCtrl::HeaderPanelResize()
{
    if (!owner->DBListeHeaderPanel || !DBListeHeaderPanelInner)
        return;
    // Moved left by the offset and widened by the same amount, so its right edge stays on the
    // outer panel's: at -200 in a panel of 800 it is 1000 wide.
    DBListeHeaderPanelInner->setGeometry(linksstart, 0, owner->DBListeHeaderPanel->width() - linksstart,
                                         owner->DBListeHeaderPanel->height());
}

void ThpBrowDBListeCtrl::SetLinksRechtsVisible()
{
    if (!owner->btnFooternachlinks || !owner->btnFooternachrechts || !DBControl)
        return;
    // Both buttons show or hide together as soon as one direction has more to offer; each is
    // enabled only for its own direction. rechtsMehr has to match the test in ListeNachRechts, or
    // an enabled button would do nothing.
    const bool liste1 = owner->brLayout == ebrLayoutListe1;
    const bool rechtsMehr = liste1 && DBControl->width() < linksstart + Alltextwidth;
    const bool sichtbar = rechtsMehr || linksstart < 0;
    owner->btnFooternachrechts->setVisible(sichtbar);
    owner->btnFooternachlinks->setVisible(sichtbar);
    owner->btnFooternachrechts->setEnabled(rechtsMehr);
    owner->btnFooternachlinks->setEnabled(liste1 && linksstart < 0);
}

} // namespace melvok
