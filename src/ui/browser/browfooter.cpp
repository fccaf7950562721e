#include "ui/browser/browfooter.h"

#include <algorithm>

namespace melvok {

TBrowFooterLage browFooterAnpassung(const TBrowFooterMasse& m, const TBrowSkalierung& W,
                                    const TBrowSkalierung& H)
{
    TBrowFooterLage r;
    // Halves are cut towards zero throughout, as integer division does.
    const int h15 = (m.hMess * 3) / 2;
    r.FH = H(4) + h15;
    const int hSP = H(26);

    int xTB = m.CW - m.wTB - W(7);
    bool nav = true;

    const int xSI = W(5);
    int xSL = xSI + W(10) + m.wSI;
    int eSL = xSL + m.wSL;
    int wSF = W(100);
    int xQI = 0, xSF = 0;
    bool siWeg = false, slWeg = false, qiWeg = false;
    const bool mitSortierung = m.sortEintraege > 1;
    if (mitSortierung) {
        xQI = eSL + W(10) + m.wSP;
        xSF = xQI + W(5) + m.wQI;
        const int frei = m.CW - m.wTB - W(20); // room in front of the navigation bar
        if (frei < xSF + wSF) {
            const int raum = m.CW - m.wTB - xSF - W(20);
            if (raum >= W(60)) {
                wSF = raum;
            } else {
                // Each element gives way only while a field of W(60) still
                // does not fit: first the search picture, then the sort
                // picture, then the sort label, last the navigation bar.
                wSF = W(60);
                qiWeg = true;
                xSF = eSL + W(20) + m.wSP;
                if (frei < xSF + wSF) {
                    siWeg = true;
                    xSL = W(5);
                    eSL = W(5) + m.wSL;
                    xSF = eSL + W(20) + m.wSP;
                    if (frei < xSF + wSF) {
                        slWeg = true;
                        eSL = W(5);
                        xSF = W(5) + W(20) + m.wSP;
                        if (frei < xSF + wSF)
                            nav = false;
                    }
                }
            }
        }
    } else {
        xQI = W(5);
        xSF = xQI + W(10) + m.wQI;
    }

    r.sortBildSichtbar = !siWeg && mitSortierung && m.sortSelectorSichtbar;
    r.sortLabelSichtbar = !slWeg && mitSortierung && m.sortSelectorSichtbar;
    const int xSP = r.sortLabelSichtbar ? eSL + W(2) : W(2);
    if (!r.sortLabelSichtbar)
        xSL = 0;
    r.suchBildSichtbar = !qiWeg && m.suchfeldSichtbar;

    int topSF = H(2) + (m.CH - m.hSF) / 2;
    int topQI = (m.CH - m.hQI) / 2;
    r.sortBild = QRect(xSI, (m.CH - m.hSI) / 2, m.wSI, m.hSI);
    r.sortLabel = QRect(xSL, (m.CH - m.hSL) / 2, m.wSL, m.hSL);
    r.sortSelector = QRect(xSP, (m.CH - hSP) / 2, m.wSP, hSP);

    int topEdit = m.obrand;
    r.editSichtbar = m.editVorhanden && m.editGewollt;

    // A narrow footer gives the navigation bar's place to the second close
    // button at the field's left; field and picture move down.
    if (m.CW < W(200)) {
        nav = false;
        r.close2Sichtbar = true;
        r.close2 = QRect(xSF, H(2) + (m.CH - m.hQI) / 2, std::min(wSF, W(70)), 0);
        topSF = H(2) + H(2) + m.obrand;
        topQI = H(3) + H(2) + m.obrand;
        r.suchfeldWeicht = m.suchfeldSichtbar;
        r.suchBildSichtbar = false;
    }

    r.suchfeld = QRect(xSF, topSF, wSF, m.hSF);
    r.suchBild = QRect(xQI, topQI, m.wQI, m.hQI);
    r.navSichtbar = nav;
    const int topTB = (r.FH - m.hTB) / 2;
    r.nav = QRect(xTB, topTB, m.wTB, m.hTB);
    if (nav && m.wTB > 0)
        topEdit = (r.FH - m.hEdit) / 2;
    r.edit = QRect(xTB - m.wEdit - W(10), topEdit, m.wEdit, m.hEdit);
    return r;
}

} // namespace melvok
