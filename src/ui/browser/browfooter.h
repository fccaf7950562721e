#pragma once
// The footer layout of the record browser as a pure function of measured
// sizes: where the sort picture, the sort label, the sort selector, the
// quick-search picture and field, the navigation bar, the edit-mode button
// and the second close button go for the footer's width, and which of them
// give way when the room runs out. The panel measures its controls, asks
// this function and applies the answer.

#include <QRect>

#include <functional>

namespace melvok {

// Design pixels to screen pixels: W with the width factor, H with the
// height factor of the window whose scaling applies.
using TBrowSkalierung = std::function<int(int)>;

struct TBrowFooterMasse {
    int CW = 0;           // the footer's client width
    int CH = 0;           // its client height at the start of the layout
    int hMess = 0;        // height of the measuring label (sets the footer height)
    int wSL = 0, hSL = 0; // sort label
    int wSI = 0, hSI = 0; // sort picture
    int wSP = 0;          // sort selector panel (auto-sized width)
    int wQI = 0, hQI = 0; // quick-search picture
    int hSF = 0;          // quick-search field's height
    int wTB = 0, hTB = 0; // navigation bar
    int wEdit = 0, hEdit = 0; // edit-mode button (when it exists)
    bool editVorhanden = false;
    bool editGewollt = false;    // the owner takes texts out of cells
    int sortEintraege = 0;       // entries of the sort list
    bool sortSelectorSichtbar = false;
    bool suchfeldSichtbar = true; // owners may hide the field
    int obrand = 0;               // footerpanelobrand
};

struct TBrowFooterLage {
    int FH = 0; // the new footer height
    bool sortBildSichtbar = false;
    QRect sortBild;     // left and top (size unchanged)
    bool sortLabelSichtbar = false;
    QRect sortLabel;
    QRect sortSelector; // x_SP, top, w_SP, h_SP
    QRect suchfeld;     // x_SF, top, w_SF, height unchanged
    bool suchBildSichtbar = false;
    QRect suchBild;
    bool navSichtbar = true;
    QRect nav;
    bool editSichtbar = false;
    QRect edit;
    bool close2Sichtbar = false;
    QRect close2; // left, top and width; the button keeps its height
    // The field gives way to the second close button: the button stands at
    // the field's left, where a field of W(60) no longer fits into the
    // footer anyway, and would cover it.
    bool suchfeldWeicht = false;
};

// The layout of one pass. W and H convert design pixels (identity at 96 dpi).
TBrowFooterLage browFooterAnpassung(const TBrowFooterMasse& m, const TBrowSkalierung& W,
                                    const TBrowSkalierung& H);

} // namespace melvok
