/*
 * Answers what the row marks ask about a record browser by forwarding to the browser panel it was
 * built with. The cell methods first tell the string grid from the data grid: one keeps its
 * records in PBrowser's page, the other in a data set whose rows start at 0 while grid rows start
 * at 1. The marks of the data grid live in that grid's Selektion and are read and changed through
 * the Grid methods, which repaint after a change. A missing back end or table gives an empty
 * answer, such as 0, false or an empty list.
 */
#include "ui/browser/hpbrowmarken.h"

#include "storage/table/dbbase.h"
#include "ui/browser/hpbrow.h"
#include "ui/browser/hpbrowdbgrid.h"
#include "ui/browser/hpbrowdbliste.h"
#include "ui/browser/hpbrowstringgrid.h"
#include "ui/controls/mausgrids.h"

namespace melvok {

enumInternSelectType ThpBrowSelectBruecke::internselect() const
{
    return m_b.internselect;
}

enumBrowTyp ThpBrowSelectBruecke::getBrowTyp() const
{
    return m_b.getBrowTyp();
}

bool ThpBrowSelectBruecke::Editmodus() const
{
    return m_b.GetEditorModus() || m_b.forceeditormodus;
}

bool ThpBrowSelectBruecke::DetailsAnsicht() const
{
    return m_b.brLayout == ebrLayoutLang;
}

bool ThpBrowSelectBruecke::HatTabelle() const
{
    return m_b.dbFeld != nullptr;
}

int ThpBrowSelectBruecke::CurrentRef() const
{
    return int(m_b.GetCurrentDatRef());
}

// Returns the reference of the record under a cell, 0 when there is none. In the string grid the
// cell becomes a page line first, which must lie between 1 and LastDSRow(). In the data grid row 1
// is the first record, so arow 3 reads index 2.
int ThpBrowSelectBruecke::RefAnZelle(int acol, int arow) const
{
    if (m_b.getBrowTyp() == eBrowTypStringgrid && m_b.BrowStringGridCtrl) {
        // Negative coordinates are raised to 0 before the cast, since -1 would become 65535 as a
        // 16-bit number.
        const std::uint16_t ds = m_b.BrowStringGridCtrl->RowCol2DSRow_(std::uint16_t(std::max(0, arow)),
                                                                       std::uint16_t(std::max(0, acol)));
        return m_b.PBrowser && ds >= 1 && ds <= m_b.PBrowser->LastDSRow() ? int(m_b.PBrowser->BSA[ds].Ref) : 0;
    }
    TBrowDBDaten* d = m_b.BrowDBGridCtrl ? m_b.BrowDBGridCtrl->GetDataSet() : nullptr;
    if (!d || acol < 1 || arow < 1 || arow > d->zeilen().size())
        return 0;
    return d->wert(arow - 1, d->findField(QStringLiteral("hrowID"))).toInt();
}

// Makes the record under the cell current, or returns false and changes nothing when the cell
// holds none. The current line is set before the repaint, which reads it to place the cursor.
bool ThpBrowSelectBruecke::GeheZuZelle(int acol, int arow)
{
    if (m_b.getBrowTyp() == eBrowTypStringgrid && m_b.BrowStringGridCtrl) {
        const std::uint16_t ds = m_b.BrowStringGridCtrl->RowCol2DSRow_(std::uint16_t(std::max(0, arow)),
                                                                       std::uint16_t(std::max(0, acol)));
        if (!m_b.PBrowser || ds < 1 || ds > m_b.PBrowser->LastDSRow())
            return false;
        m_b.PBrowser->SetCurDSRow(ds);
        m_b.BrowStringGridCtrl->InvalidateBrowserScreen(false);
        return true;
    }
    (void)acol;
    TBrowDBDaten* d = m_b.BrowDBGridCtrl ? m_b.BrowDBGridCtrl->GetDataSet() : nullptr;
    if (!d || arow < 1 || arow > d->zeilen().size())
        return false;
    d->setAktIndex(arow - 1);
    m_b.BrowDBGridCtrl->ZeigeFenster();
    return true;
}

QPoint ThpBrowSelectBruecke::GridMouseToCell(QPoint p) const
{
    int acol = -1, arow = -1;
    m_b.GridMouseToCell(p.x(), p.y(), acol, arow);
    return QPoint(acol, arow);
}

std::vector<int> ThpBrowSelectBruecke::RefsVonBis(int von, int bis) const
{
    // The active back end's rows (the data grid's or the painted list's).
    TBrowDBDaten* d = m_b.GetDataSet();
    return d ? d->refsVonBis(von, bis) : std::vector<int>();
}

std::vector<std::pair<int, bool>> ThpBrowSelectBruecke::MarkierungImBereich(const QRect& alt, const QRect& neu) const
{
    std::vector<std::pair<int, bool>> r;
    ThpBrowDBListeCtrl* l = m_b.BrowDBListeCtrl;
    if (!l || m_b.getBrowTyp() != eBrowTypDBliste)
        return r;
    // The union of both rectangles is examined, so rows that the old one covered and the new one
    // has left are looked at too. The list leaves its result in arrMarkierung, from which entries
    // without a positive hrowID are dropped.
    const QRect gesamt = alt.united(neu);
    l->ErstelleArrMarkierungImBereich(gesamt.left(), gesamt.top(), gesamt.right(), gesamt.bottom(), neu.left(),
                                      neu.top(), neu.right(), neu.bottom());
    for (const auto& z : l->arrMarkierung)
        if (z.hrowID > 0)
            r.emplace_back(int(z.hrowID), z.mark);
    return r;
}

bool ThpBrowSelectBruecke::FindByRef(int ref)
{
    return m_b.dbFeld && m_b.dbFeld->FindByRef(ref);
}

void ThpBrowSelectBruecke::InvalidateZelle(int acol, int arow)
{
    (void)acol;
    // The data grid repaints the whole row, so the column does not matter; the other back ends are
    // not touched here.
    if (m_b.BrowDBGridCtrl && m_b.BrowDBGridCtrl->DBControl)
        m_b.BrowDBGridCtrl->DBControl->InvalidateRowGrid(arow);
}

void ThpBrowSelectBruecke::InvalidateGrid()
{
    // The two grids paint on their viewport, so updating the grid widget itself would not repaint
    // the cells.
    if (m_b.BrowStringGridCtrl && m_b.BrowStringGridCtrl->DBControl)
        m_b.BrowStringGridCtrl->DBControl->viewport()->update();
    if (m_b.BrowDBGridCtrl && m_b.BrowDBGridCtrl->DBControl)
        m_b.BrowDBGridCtrl->DBControl->viewport()->update();
    if (m_b.BrowDBListeCtrl && m_b.BrowDBListeCtrl->DBControl)
        m_b.BrowDBListeCtrl->DBControl->update();
}

void ThpBrowSelectBruecke::Internselect()
{
    if (m_b.FOnInternselect)
        m_b.FOnInternselect(0);
}

// The result tells the caller whether the owner has a handler that took the mode.
bool ThpBrowSelectBruecke::OwnerAddSelectRow(int mode)
{
    if (!m_b.FOnAddSelectRow)
        return false;
    m_b.FOnAddSelectRow(mode);
    return true;
}

std::vector<int> ThpBrowSelectBruecke::GridSelektion() const
{
    TBrowDBDaten* d = m_b.BrowDBGridCtrl ? m_b.BrowDBGridCtrl->GetDataSet() : nullptr;
    if (!d || m_b.BrowDBGridCtrl->Selektion.empty())
        return {};
    return d->inOrdnung(m_b.BrowDBGridCtrl->Selektion);
}

bool ThpBrowSelectBruecke::GridIstSelektiert(int ref) const
{
    return m_b.BrowDBGridCtrl && m_b.BrowDBGridCtrl->Selektion.count(ref) > 0;
}

void ThpBrowSelectBruecke::GridSelektiere(int ref, bool an)
{
    // A reference of 0 or less stands for no record and must not get into Selektion.
    if (!m_b.BrowDBGridCtrl || ref <= 0)
        return;
    if (an)
        m_b.BrowDBGridCtrl->Selektion.insert(ref);
    else
        m_b.BrowDBGridCtrl->Selektion.erase(ref);
    InvalidateGrid();
}

void ThpBrowSelectBruecke::GridSelektionLeeren()
{
    if (!m_b.BrowDBGridCtrl)
        return;
    m_b.BrowDBGridCtrl->Selektion.clear();
    InvalidateGrid();
}

} // namespace melvok
