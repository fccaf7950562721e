#pragma once
// ThpBrowSelect: the row marks of one record browser. The string grid and
// the painted list keep their marks here, as a list of record references
// ("hrowID"); the data grid keeps its own row selection and is asked
// through the browser. Marking comes from clicks (plain, Ctrl, Shift, the
// right button), from the marking steps the back ends' keys take, and
// from a rubber band dragged over the list, whose tint the cell painters
// lay over the cells it covers. Owners walk the marked records with
// erste / getDBFeld / naechste.
//
// Everything it needs of the browser goes through IBrowSelectZiel, which
// the browser panel implements.

#include "ui/forms/controls.h"

#include <QPoint>
#include <QRect>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace melvok {

class TGrafikCanvas;

// Who keeps the marks: nobody, this object, or the owner (the browser then
// only reports the current record).
enum enumInternSelectType : std::uint8_t { eInternSelectNone, eInternSelectIntern, eInternSelectdbSelect };

// What the marks need of the browser panel and its active back end.
class IBrowSelectZiel {
public:
    virtual ~IBrowSelectZiel() = default;
    virtual enumInternSelectType internselect() const = 0;
    virtual enumBrowTyp getBrowTyp() const = 0;
    virtual bool Editmodus() const = 0;
    // The "Details" view marks rows; the short-list and icon views cells.
    virtual bool DetailsAnsicht() const = 0;
    // The browser has a table object.
    virtual bool HatTabelle() const = 0;
    // The record reference of the current row, 0 for none.
    virtual int CurrentRef() const = 0;
    // The reference of the record shown at a grid cell; 0 for the title
    // row, the indicator column and cells outside the page.
    virtual int RefAnZelle(int acol, int arow) const = 0;
    // Makes the row at the cell current (the column too in the short-list
    // and icon views); False for a cell outside the page.
    virtual bool GeheZuZelle(int acol, int arow) = 0;
    // The grid cell (column x, row y) under a point of the grid.
    virtual QPoint GridMouseToCell(QPoint p) const = 0;
    // The references from one record to another in list order, both
    // included (walking down or up as they lie); empty when either is gone.
    virtual std::vector<int> RefsVonBis(int von, int bis) const = 0;
    // Painted list: the records in the union of the old and the new band,
    // each with whether the new band covers it.
    virtual std::vector<std::pair<int, bool>> MarkierungImBereich(const QRect& alt, const QRect& neu) const = 0;
    // Loads the record into the browser's table object.
    virtual bool FindByRef(int ref) = 0;
    virtual void InvalidateZelle(int acol, int arow) = 0;
    virtual void InvalidateGrid() = 0;
    // The browser's FOnInternselect event: a mark changed.
    virtual void Internselect() = 0;
    // The owner's FOnAddSelectRow; True when the owner took the marking
    // step over.
    virtual bool OwnerAddSelectRow(int mode) = 0;
    // The data grid's own row selection, by reference.
    virtual std::vector<int> GridSelektion() const = 0; // in list order
    virtual bool GridIstSelektiert(int ref) const = 0;
    virtual void GridSelektiere(int ref, bool an) = 0;
    virtual void GridSelektionLeeren() = 0;
};

class ThpBrowSelect {
public:
    explicit ThpBrowSelect(IBrowSelectZiel& aowner) : owner(aowner) {} // Init
    ~ThpBrowSelect(); // Destroy

    // --- Counting and walking ------------------------------------------------
    int anzmarkiert() const;
    // Two or more marks, or one that is not on the current record (data
    // grid: more than one selected row).
    bool markiert() const;
    bool erste();
    bool naechste();
    // Loads the record at the walk's position into the table object.
    bool getDBFeld();
    void setMarker(bool markiert);
    void LoescheAlleMarker();
    // The browser's internselect_LoescheAlleMarker: only while marking is
    // internal, then the mark-change event.
    void internselect_LoescheAlleMarker();
    // The references a deletion takes: each marked record that loads, the
    // marks then removed; without marks the current row's.
    std::vector<int> LoeschRefs();

    // --- Marks -------------------------------------------------------------------
    // wie: 1 mark, 0 unmark, 2 toggle.
    void markiere_Current(int aref, std::uint8_t wie);
    void markiere_FindRef(int aref, std::uint8_t wie);
    bool istmarkiert_(int aref);
    bool istmarkiert_FindRef(int aref);
    bool istmarkiert_ColRow(int acol, int arow);
    // Mode: 0 anchor only, 1 toggle, 2 range from the anchor, 3 mark, 4 unmark.
    void AddSelectRow_Current(int Mode);
    // The browser's AddSelectRow_Current: nothing in edit mode, the owner's
    // handler when it takes the step, else this object's while marking is
    // internal.
    void BrowAddSelectRow_Current(int Mode);
    // Mode 3 or 4 for the row at a cell during a band drag; in the painted
    // list ARow is the record reference.
    void AddSelectRow_ColRow(int mode, int ACol, int ARow);
    // The mouse click on a cell (painted list: arow is the reference).
    void MarkiereAktuelleZeile(int arow, int acol, Qt::MouseButton Button, Qt::KeyboardModifiers Shift);

    // --- Rubber band -----------------------------------------------------------
    // Starts a band at the mouse point; a double click starts none.
    void ErstelleImg(int x, int y, bool doppelklick);
    // Moves the band's free corner to the mouse; answers the cells the
    // band covered before.
    void ImgSetBounds(int x, int y, int& acolleft, int& arowtop, int& acolright, int& arowbottom);
    // Marks what the band covers now and unmarks what it no longer covers.
    void MarkiereUnterMaus(int acolleft, int arowtop, int acolright, int arowbottom);
    void LoescheImg();
    // Tints what of a cell rectangle the band covers.
    void ZeichneImg(TGrafikCanvas& acanvas, const QRect& LeftTop);
    bool MausFeldGesetzt(std::uint8_t a, int col, int row);
    // The band (grid back ends) and whether one is being dragged.
    QRect Band() const { return internselect_img_; }
    bool BandAktiv() const { return m_bandBild || internselect_rect_vis; }

    // --- Fields --------------------------------------------------------------------
    IBrowSelectZiel& owner;
    // References of the marked records; 0 is a free slot.
    std::vector<int> internselectarray;
    // String grid: the record of the last marking step (the range's anchor).
    int internSelectAnker = 0;
    int internselect_zaehler = -1;
    int internselect_img_x = 0, internselect_img_y = 0;
    int altimgl = 0, altimgt = 0, altimgr = 0, altimgb = 0;
    std::array<std::uint8_t, 101 * 101> MausFeld{};
    bool internselect_rect_vis = false;
    QRect internselect_rect;
    // Data grid and painted list: the row last clicked without Shift.
    int internselectbookmark = 0;
    // Owner-side marking: the current row's reference after a key move.
    int lastaktref = 0;

private:
    bool arrayModus() const { return owner.getBrowTyp() != eBrowTypDBGrid; }
    void gridMarkiere(int ref, std::uint8_t wie);
    bool istMarkiertRef(int ref);
    void markiereBereich(const std::vector<int>& refs);
    // The band as an image over the grid: its bounds.
    QRect internselect_img_;
    bool m_bandBild = false;
};

} // namespace melvok
