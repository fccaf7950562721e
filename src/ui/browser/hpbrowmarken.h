/*
 * Adapts a ThpBrow to the IBrowSelectZiel interface on which the row marks work. It keeps no state
 * of its own: the answers are read from the panel at the moment of the call, so a change of view
 * needs no new bridge.
 */
#pragma once
// What the row marks need of the record browser and its data grid: the
// browser panel answers them through this bridge.

#include "ui/browser/browselect.h"

namespace melvok {

class ThpBrow;

class ThpBrowSelectBruecke : public IBrowSelectZiel {
public:
    explicit ThpBrowSelectBruecke(ThpBrow& b) : m_b(b) {}

    enumInternSelectType internselect() const override;
    enumBrowTyp getBrowTyp() const override;
    bool Editmodus() const override;
    bool DetailsAnsicht() const override;
    bool HatTabelle() const override;
    int CurrentRef() const override;
    int RefAnZelle(int acol, int arow) const override;
    bool GeheZuZelle(int acol, int arow) override;
    QPoint GridMouseToCell(QPoint p) const override;
    std::vector<int> RefsVonBis(int von, int bis) const override;
    std::vector<std::pair<int, bool>> MarkierungImBereich(const QRect& alt, const QRect& neu) const override;
    bool FindByRef(int ref) override;
    void InvalidateZelle(int acol, int arow) override;
    void InvalidateGrid() override;
    void Internselect() override;
    bool OwnerAddSelectRow(int mode) override;
    std::vector<int> GridSelektion() const override;
    bool GridIstSelektiert(int ref) const override;
    void GridSelektiere(int ref, bool an) override;
    void GridSelektionLeeren() override;

private:
    // Held by reference and not owned: the panel must outlive the bridge, and a bridge cannot be
    // pointed at another panel later.
    ThpBrow& m_b;
};

} // namespace melvok
