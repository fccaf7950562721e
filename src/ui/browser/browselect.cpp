// The row marks of a record browser.
#include "ui/browser/browselect.h"

#include "core/services/programmfkt.h"
#include "ui/forms/grafik.h"

#include <QString>

#include <algorithm>

namespace melvok {

namespace {

// einaus is 1 on entry to a traced method and 2 on leaving it. Without the oProgrammFkt object the
// trace is dropped.
void selectTrace(const QString& s, std::int32_t einaus)
{
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(QStringLiteral("ThpBrowSelect.") + s, einaus);
}

// The tint of the band: a light blue at 80 of 255.
constexpr TColor bandFarbe = 0xECCAA8;
constexpr std::uint8_t bandDeckung = 80;

} // namespace

ThpBrowSelect::~ThpBrowSelect()
{
    // The browser may be going too: no repaint, only the band's state.
    m_bandBild = false;
    internselect_rect_vis = false;
}

// --- Counting and walking ---------------------------------------------------------

int ThpBrowSelect::anzmarkiert() const
{
    // The marks live in one of two places: in array mode in internselectarray, otherwise in the
    // grid's own selection. The array may hold zeros as free slots, so its size can exceed the
    // number of marks.
    if (!arrayModus())
        return int(owner.GridSelektion().size());
    return int(std::count_if(internselectarray.begin(), internselectarray.end(), [](int e) { return e > 0; }));
}

// Tells whether there is a real multiple selection. In grid mode that takes at least two selected
// rows. In array mode a single mark counts as well, provided it sits on a record other than the
// current one; a lone mark on the current record adds nothing to what the current row already
// says.
bool ThpBrowSelect::markiert() const
{
    if (!arrayModus())
        return owner.GridSelektion().size() > 1;
    const int n = anzmarkiert();
    if (n != 1)
        return n > 1;
    const int aktuell = owner.CurrentRef();
    return std::none_of(internselectarray.begin(), internselectarray.end(), [&](int e) { return e == aktuell; });
}

// Starts a walk over the marks: erste, then naechste until it returns false, with getDBFeld or
// setMarker acting on the mark reached. The position is an index into the array or the grid
// selection, and -1 means that no walk is under way.
bool ThpBrowSelect::erste()
{
    internselect_zaehler = -1;
    if (!arrayModus()) {
        if (owner.GridSelektion().empty())
            return false;
        internselect_zaehler = 0;
        return true;
    }
    for (size_t i = 0; i < internselectarray.size(); ++i)
        if (internselectarray[i] > 0) {
            internselect_zaehler = int(i);
            return true;
        }
    return false;
}

bool ThpBrowSelect::naechste()
{
    if (internselect_zaehler < 0)
        return false;
    if (!arrayModus()) {
        if (internselect_zaehler + 1 >= int(owner.GridSelektion().size()))
            return false;
        ++internselect_zaehler;
        return true;
    }
    // Free slots are stepped over. At the end the position stays on the last mark found, so the
    // return value has to end the loop.
    for (size_t i = size_t(internselect_zaehler) + 1; i < internselectarray.size(); ++i)
        if (internselectarray[i] > 0) {
            internselect_zaehler = int(i);
            return true;
        }
    return false;
}

bool ThpBrowSelect::getDBFeld()
{
    if (internselect_zaehler < 0)
        return false;
    if (!arrayModus()) {
        const std::vector<int> auswahl = owner.GridSelektion();
        return internselect_zaehler < int(auswahl.size()) && owner.FindByRef(auswahl[size_t(internselect_zaehler)]);
    }
    // The slot may have been freed since the walk reached it; then there is no record to look up.
    if (internselect_zaehler >= int(internselectarray.size()) || internselectarray[size_t(internselect_zaehler)] <= 0)
        return false;
    return owner.FindByRef(internselectarray[size_t(internselect_zaehler)]);
}

void ThpBrowSelect::setMarker(bool markiert)
{
    if (internselect_zaehler < 0)
        return;
    int ref = 0;
    if (!arrayModus()) {
        const std::vector<int> auswahl = owner.GridSelektion();
        if (internselect_zaehler < int(auswahl.size()))
            ref = auswahl[size_t(internselect_zaehler)];
    } else if (internselect_zaehler < int(internselectarray.size())) {
        ref = internselectarray[size_t(internselect_zaehler)];
    }
    // Unmarking sets the array slot to 0 and keeps the array's length, so a walk that unmarks as
    // it goes can continue with naechste.
    markiere_Current(ref, markiert ? 1 : 0);
}

void ThpBrowSelect::LoescheAlleMarker()
{
    selectTrace(QStringLiteral("LoescheAlleMarker in"), 1);
    if (arrayModus())
        internselectarray.clear();
    else
        owner.GridSelektionLeeren();
    // The old position would point into a list that is now empty. The owner is not notified here;
    // internselect_LoescheAlleMarker does that after the call.
    internselect_zaehler = -1;
    selectTrace(QStringLiteral("LoescheAlleMarker out"), 2);
}

void ThpBrowSelect::internselect_LoescheAlleMarker()
{
    if (owner.internselect() != eInternSelectIntern)
        return;
    LoescheAlleMarker();
    owner.Internselect();
}

// Returns the references to delete: the marked records if markiert() reports a multiple selection,
// otherwise the current record, or nothing if its reference is not above 0. A marked record that
// getDBFeld cannot find is left out of the list.
std::vector<int> ThpBrowSelect::LoeschRefs()
{
    std::vector<int> refs;
    if (markiert()) {
        const bool grid = !arrayModus();
        // The walk's index is applied to this one copy of the grid selection, so the selection
        // must stay unchanged until the loop ends.
        const std::vector<int> auswahl = grid ? owner.GridSelektion() : std::vector<int>();
        for (bool weiter = erste(); weiter; weiter = naechste())
            if (getDBFeld())
                refs.push_back(grid ? auswahl[size_t(internselect_zaehler)]
                                    : internselectarray[size_t(internselect_zaehler)]);
        // Clearing comes last because the loop reads the references from the marks. In the
        // single-record branch the marks stay as they are.
        internselect_LoescheAlleMarker();
    } else if (const int ref = owner.CurrentRef(); ref > 0) {
        refs.push_back(ref);
    }
    return refs;
}

// --- Marks -----------------------------------------------------------------------------

void ThpBrowSelect::gridMarkiere(int ref, std::uint8_t wie)
{
    if (ref <= 0)
        return;
    // wie is 0 to unmark, 1 to mark and 2 to toggle, here as in markiere_Current. Toggling a
    // selected row ends in this branch, toggling an unselected one falls through to the selecting
    // call below.
    const bool gewaehlt = owner.GridIstSelektiert(ref);
    if ((wie == 0 || wie == 2) && gewaehlt) {
        owner.GridSelektiere(ref, false);
        owner.Internselect();
        return;
    }
    if (wie == 0)
        return;
    owner.GridSelektiere(ref, true);
    owner.Internselect();
}

void ThpBrowSelect::markiere_Current(int aref, std::uint8_t wie)
{
    const QString was = QString::number(aref) + QStringLiteral(" Mode:") + QString::number(wie);
    selectTrace(QStringLiteral("markiere_Current in ") + was, 1);
    if (!arrayModus()) {
        // The data grid's current row is meant.
        gridMarkiere(owner.CurrentRef(), wie);
        selectTrace(QStringLiteral("markiere_Current out ") + was, 2);
        return;
    }
    // A reference already in the array is kept for wie 1 and freed for 0 and 2. The test aref > 0
    // keeps a reference of 0 from matching a free slot.
    for (int& e : internselectarray)
        if (e == aref && aref > 0) {
            if (wie == 1)
                return;
            e = 0; // the slot is free for the next mark
            owner.Internselect();
            return;
        }
    // An array of nothing but free slots is emptied before a new mark is added.
    if (!internselectarray.empty() &&
        std::none_of(internselectarray.begin(), internselectarray.end(), [](int e) { return e > 0; }))
        internselectarray.clear();
    // 0 marks a free slot, so no record of reference 0 or below is kept.
    if (wie == 0 || aref <= 0)
        return;
    // The first free slot is used before the array grows: with 12, 0, 34 a mark on 56 gives 12,
    // 56, 34. A walk therefore follows slot order, which need not be the order of marking.
    if (const auto frei = std::find(internselectarray.begin(), internselectarray.end(), 0);
        frei != internselectarray.end()) {
        *frei = aref;
        owner.Internselect();
        return;
    }
    internselectarray.push_back(aref);
    owner.Internselect();
    selectTrace(QStringLiteral("markiere_Current out ") + was, 2);
}

// Marks the record of the given reference in both modes, whereas markiere_Current acts on the
// current row in grid mode. Ranges and the rubber band need this form, since they mark records
// other than the current one.
void ThpBrowSelect::markiere_FindRef(int aref, std::uint8_t wie)
{
    if (!arrayModus())
        gridMarkiere(aref, wie);
    else
        markiere_Current(aref, wie);
}

bool ThpBrowSelect::istmarkiert_(int aref)
{
    // In grid mode the answer is about the current record and aref is not used;
    // istmarkiert_FindRef and istMarkiertRef ask by reference.
    if (!arrayModus())
        return owner.GridIstSelektiert(owner.CurrentRef());
    if (owner.internselect() != eInternSelectIntern)
        return false;
    // Without aref > 0 a reference of 0 would be found in any free slot and count as marked.
    if (aref > 0 && std::find(internselectarray.begin(), internselectarray.end(), aref) != internselectarray.end())
        return true;
    // A query can change the array too: once all its slots are free it is emptied here.
    if (!internselectarray.empty() &&
        std::none_of(internselectarray.begin(), internselectarray.end(), [](int e) { return e > 0; }))
        internselectarray.clear();
    return false;
}

bool ThpBrowSelect::istmarkiert_FindRef(int aref)
{
    if (!arrayModus())
        return aref > 0 && owner.GridIstSelektiert(aref);
    return istmarkiert_(aref);
}

bool ThpBrowSelect::istMarkiertRef(int ref)
{
    return arrayModus() ? istmarkiert_(ref) : owner.GridIstSelektiert(ref);
}

bool ThpBrowSelect::istmarkiert_ColRow(int acol, int arow)
{
    if (owner.getBrowTyp() == eBrowTypDBliste)
        return false;
    const int ref = owner.RefAnZelle(acol, arow);
    return ref > 0 && istMarkiertRef(ref);
}

void ThpBrowSelect::markiereBereich(const std::vector<int>& refs)
{
    // A range only ever adds marks.
    for (const int r : refs)
        markiere_FindRef(r, 1);
}

// Applies one marking step to the current record: Mode 1 toggles, 3 marks, 4 unmarks and 2 marks
// the range from the anchor. Other modes mark nothing.
void ThpBrowSelect::AddSelectRow_Current(int Mode)
{
    const enumBrowTyp typ = owner.getBrowTyp();
    int ziel = 0, alterAnker = 0;
    if (typ == eBrowTypStringgrid) {
        ziel = owner.CurrentRef();
        if (ziel <= 0 || !owner.HatTabelle())
            return;
        // The anchor moves to the record of every marking step.
        alterAnker = internSelectAnker;
        // The old anchor is saved first because a range starts from it. Steps on records 5, 9 and
        // 12, the last two with Mode 2, thus mark from 5 to 9 and then from 9 to 12.
        internSelectAnker = ziel;
    } else if (typ == eBrowTypDBliste) {
        if (!owner.HatTabelle())
            return;
        ziel = owner.CurrentRef();
    } else {
        ziel = owner.CurrentRef();
    }
    switch (Mode) {
    case 1: markiere_Current(ziel, 2); return;
    case 3: markiere_Current(ziel, 1); return;
    case 4: markiere_Current(ziel, 0); return;
    case 2: break;
    default: return;
    }
    if (typ == eBrowTypStringgrid) {
        if (alterAnker > 0)
            markiereBereich(owner.RefsVonBis(alterAnker, ziel));
        return;
    }
    if (ziel <= 0)
        return; // an empty list
    if (internselectbookmark <= 0) {
        // No row clicked yet: this row becomes the anchor, nothing is marked.
        internselectbookmark = ziel;
        return;
    }
    // Here the anchor stays where it is, unlike in the string grid: with the anchor on 5, range
    // steps to 9 and then 12 mark from 5 to 9 and from 5 to 12.
    markiereBereich(owner.RefsVonBis(internselectbookmark, ziel));
    if (typ == eBrowTypDBliste)
        owner.InvalidateGrid();
}

void ThpBrowSelect::BrowAddSelectRow_Current(int Mode)
{
    // The order matters: nothing is marked while editing, then the owner may take the step over by
    // returning true, and the marks here change only if it did not and internal selection is on.
    if (owner.Editmodus() || owner.OwnerAddSelectRow(Mode))
        return;
    if (owner.internselect() == eInternSelectIntern)
        AddSelectRow_Current(Mode);
}

void ThpBrowSelect::AddSelectRow_ColRow(int mode, int ACol, int ARow)
{
    const QString was = QString::number(ARow) + QStringLiteral(" Mode:") + QString::number(mode);
    selectTrace(QStringLiteral("AddSelectRow_ColRow in ") + was, 1);
    const enumBrowTyp typ = owner.getBrowTyp();
    if (typ == eBrowTypStringgrid) {
        const int ref = owner.RefAnZelle(ACol, ARow);
        if (ref > 0) {
            const bool ist = istmarkiert_(ref);
            // Acts only when the state really changes, so repeated passes over a cell do not mark
            // it again.
            if (mode == 3 && !ist)
                markiere_Current(ref, 1);
            else if (mode == 4 && ist)
                markiere_Current(ref, 0);
            owner.InvalidateZelle(ACol, ARow);
        }
    } else if ((mode == 3 || mode == 4) && !MausFeldGesetzt(std::uint8_t(mode), ACol, ARow)) {
        // For eBrowTypDBliste the caller passes the record's reference in ARow instead of a row
        // number.
        const int ref = typ == eBrowTypDBliste ? ARow : owner.RefAnZelle(ACol, ARow);
        if (ref > 0) {
            const bool ist = istMarkiertRef(ref);
            if (mode == 3 && !ist)
                markiere_FindRef(ref, 1);
            else if (mode == 4 && ist)
                markiere_FindRef(ref, 0);
        }
    }
    selectTrace(QStringLiteral("AddSelectRow_ColRow out ") + was, 2);
}

// Turns a mouse click into a marking step: it moves to the clicked cell where the type calls for
// it, sets the range anchor, and derives the mode from button and modifier keys for
// BrowAddSelectRow_Current.
void ThpBrowSelect::MarkiereAktuelleZeile(int arow, int acol, Qt::MouseButton Button, Qt::KeyboardModifiers Shift)
{
    if (owner.Editmodus())
        return;
    selectTrace(QStringLiteral("MarkiereAktuelleZeile in ") + QString::number(arow), 1);
    const enumBrowTyp typ = owner.getBrowTyp();
    const bool intern = owner.internselect() == eInternSelectIntern;
    const bool ctrl = Shift.testFlag(Qt::ControlModifier);
    const bool shift = Shift.testFlag(Qt::ShiftModifier);
    const bool rechts = Button == Qt::RightButton;
    bool weiter = true;
    if (typ == eBrowTypDBGrid) {
        // Ctrl-clicks belong to the grid's own selection.
        if (ctrl && intern)
            weiter = false;
        else if ((weiter = owner.GeheZuZelle(acol, arow)) && !shift)
            internselectbookmark = owner.CurrentRef();
    } else if (typ == eBrowTypDBliste) {
        if (!shift)
            internselectbookmark = owner.CurrentRef();
    } else {
        weiter = owner.GeheZuZelle(acol, arow);
    }
    if (weiter) {
        // Ctrl wins over Shift, so both together toggle. A plain left click with internal
        // selection marks (3). Mode 0 marks nothing here but still reaches the owner through
        // OwnerAddSelectRow.
        int mode = 3;
        if (ctrl || (rechts && !intern))
            mode = 1;
        else if (shift)
            mode = 2;
        else if ((rechts && typ != eBrowTypStringgrid) || !intern)
            mode = 0;
        BrowAddSelectRow_Current(mode);
        if (typ == eBrowTypStringgrid)
            owner.InvalidateZelle(acol, arow);
    }
    selectTrace(QStringLiteral("MarkiereAktuelleZeile out ") + QString::number(arow), 2);
}

// --- Rubber band ------------------------------------------------------------------------

void ThpBrowSelect::ErstelleImg(int x, int y, bool doppelklick)
{
    m_bandBild = false;
    internselect_img_ = QRect();
    internselect_rect_vis = false;
    if (doppelklick)
        return;
    // eBrowTypDBliste keeps its band in internselect_rect, the other types in internselect_img_.
    // The altimg fields hold the corners of the area already handled, at first the single anchor
    // pixel.
    if (owner.getBrowTyp() == eBrowTypDBliste) {
        internselect_rect = QRect(x, y, 1, 1);
        internselect_rect_vis = true;
        altimgl = altimgr = x;
        altimgt = altimgb = y;
    } else {
        internselect_img_ = QRect(x, y, 1, 1);
        m_bandBild = true;
    }
    internselect_img_x = x;
    internselect_img_y = y;
    // 0 equals neither mode 3 nor 4, so each cell is treated as new in this drag.
    MausFeld.fill(0);
}

namespace {

// The band's last pixel: a band of no width or height still has its anchor.
QPoint bandEnde(const QRect& r) { return QPoint(r.x() + std::max(r.width(), 1) - 1, r.y() + std::max(r.height(), 1) - 1); }

} // namespace

void ThpBrowSelect::ImgSetBounds(int x, int y, int& acolleft, int& arowtop, int& acolright, int& arowbottom)
{
    // The cells of the old band must be read before the band is resized below, or the caller could
    // not tell which cells it has left.
    const QRect alt = internselect_rect_vis ? internselect_rect : internselect_img_;
    const QPoint c1 = owner.GridMouseToCell(alt.topLeft());
    const QPoint c2 = owner.GridMouseToCell(bandEnde(alt));
    acolleft = c1.x();
    arowtop = c1.y();
    acolright = c2.x();
    arowbottom = c2.y();
    const int ax = internselect_img_x, ay = internselect_img_y;
    // The band includes the anchor pixel and stops one short of the mouse: from anchor 50 to x =
    // 30 it covers 31 to 50, to x = 70 it covers 50 to 69.
    const int left = x < ax ? x + 1 : ax, width = x < ax ? ax - x : x - ax;
    const int top = y < ay ? y + 1 : ay, height = y < ay ? ay - y : y - ay;
    if (internselect_rect_vis)
        internselect_rect = QRect(left, top, width, height);
    else if (m_bandBild)
        internselect_img_ = QRect(left, top, width, height);
}

void ThpBrowSelect::MarkiereUnterMaus(int acolleft, int arowtop, int acolright, int arowbottom)
{
    if (!m_bandBild && !internselect_rect_vis)
        return;
    const QString was = QString::number(arowtop) + QLatin1Char('-') + QString::number(arowbottom);
    selectTrace(QStringLiteral("MarkiereUnterMaus in ") + was, 1);
    if (internselect_rect_vis) {
        const QRect alt(QPoint(altimgl, altimgt), QPoint(altimgr, altimgb));
        // The owner supplies each affected reference with a flag for inside or outside the new
        // band; inside marks, outside unmarks.
        for (const auto& [ref, drin] : owner.MarkierungImBereich(alt, internselect_rect))
            AddSelectRow_ColRow(drin ? 3 : 4, 1, ref);
        // The corners are inclusive, as the QRect built from two points above expects. bandEnde
        // keeps a band of zero width from ending left of its start.
        altimgl = internselect_rect.left();
        altimgt = internselect_rect.top();
        altimgr = bandEnde(internselect_rect).x();
        altimgb = bandEnde(internselect_rect).y();
    } else {
        const QPoint n1 = owner.GridMouseToCell(internselect_img_.topLeft());
        const QPoint n2 = owner.GridMouseToCell(bandEnde(internselect_img_));
        const int c1 = n1.x(), r1 = n1.y(), c2 = n2.x(), r2 = n2.y();
        const bool details = owner.DetailsAnsicht();
        // The loops span the old and the new band together. If the band shrinks from rows 2 to 6
        // to rows 2 to 4, rows 5 and 6 are visited once more and unmarked, even if they were
        // marked before the drag.
        for (int col = std::min(acolleft, c1); col <= std::max(acolright, c2); ++col)
            for (int row = std::min(arowtop, r1); row <= std::max(arowbottom, r2); ++row) {
                owner.InvalidateZelle(col, row);
                if (details)
                    continue;
                const bool drin = col >= c1 && col <= c2 && row >= r1 && row <= r2;
                AddSelectRow_ColRow(drin ? 3 : 4, col, row);
            }
        // In the details view a whole row is one record, so it is handled once with column 1
        // instead of once per column.
        if (details)
            for (int row = std::min(arowtop, r1); row <= std::max(arowbottom, r2); ++row)
                AddSelectRow_ColRow(row >= r1 && row <= r2 ? 3 : 4, 1, row);
    }
    selectTrace(QStringLiteral("MarkiereUnterMaus out ") + was, 2);
}

void ThpBrowSelect::LoescheImg()
{
    if (m_bandBild) {
        m_bandBild = false;
        internselect_img_ = QRect();
        internselect_rect = QRect(0, 0, 0, 0);
        // The repaint removes the tint that ZeichneImg laid over the grid; m_bandBild is already
        // false by then, so it is not drawn again.
        owner.InvalidateGrid();
        MausFeld.fill(0);
    }
    internselect_rect_vis = false;
}

void ThpBrowSelect::ZeichneImg(TGrafikCanvas& acanvas, const QRect& LeftTop)
{
    if (owner.getBrowTyp() == eBrowTypDBliste || !m_bandBild || !oGrafik)
        return;
    // Arithmetic and one painter fill: nothing here throws, as nothing in
    // the rest of the row's painting does.
    const QPoint bandLetztes = bandEnde(internselect_img_);
    // Cuts the band down to the area being painted. With an area from 0 to 99 and a band from 120
    // to 140, l is 120 and r is 99, so nothing is filled.
    const int l = std::max(LeftTop.left(), internselect_img_.left());
    const int t = std::max(LeftTop.top(), internselect_img_.top());
    const int r = std::min(LeftTop.right(), bandLetztes.x());
    const int b = std::min(LeftTop.bottom(), bandLetztes.y());
    if (l < r && t < b)
        oGrafik->RectTransparent(acanvas, QRect(l, t, r - l, b - t), bandFarbe, bandDeckung);
}

bool ThpBrowSelect::MausFeldGesetzt(std::uint8_t a, int col, int row)
{
    // Cells beyond 100 have no place in the table. They are reported as not yet handled, so the
    // caller checks their mark on each pass.
    if (col < 0 || col > 100 || row < 0 || row > 100)
        return false;
    // One byte per cell in rows of 101: row 2, column 3 is entry 205. It holds the last mode only,
    // so a cell that leaves the band and enters it again is handled each time.
    std::uint8_t& f = MausFeld[size_t(row * 101 + col)];
    if (f == a)
        return true;
    f = a;
    return false;
}

} // namespace melvok
