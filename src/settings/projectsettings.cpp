/*
 * Answers single questions about the settings from the global oSetups, which is read afresh on
 * each call, so a changed value shows at the next call. Two functions serve the other direction:
 * the pointer from projLabelSpaltenIndexe lets a caller write into the layout in place, and
 * projSetLayout then hands that same layout to setLayout.
 */
#include "settings/projectsettings.h"

#include "settings/setups.h"

namespace melvok {

// Without the settings object (a library test that did not create it) the
// values are the settings' defaults.

bool projSchnellschliessen() { return oSetups && oSetups->Weitere.Upd.Datenbankenschnellschliessen; }

std::uint8_t projLbwahlSortierung() { return oSetups ? oSetups->Weitere.lbwahlSortierung : 0; }

QString projBereichCaption(bool zweitesFeld)
{
    if (oSetups)
        return zweitesFeld ? oSetups->Weitere.LDK : oSetups->Weitere.DOK;
    return zweitesFeld ? QStringLiteral("LDK") : QStringLiteral("DOK");
}

void projZusatzfeld(bool m, int i, QString& name, bool& vis)
{
    if (i < 1 || i > 10) {
        name.clear();
        vis = false;
        return;
    }
    if (oSetups) {
        // i counts from 1 and the arrays from 0, so field 10 is element 9.
        const ToSetupZusatzfelderRec& r = m ? oSetups->Zusatzfelder.M[size_t(i - 1)]
                                            : oSetups->Zusatzfelder.L[size_t(i - 1)];
        name = r.Name;
        vis = r.vis;
        return;
    }
    name = (m ? QStringLiteral("M") : QStringLiteral("L")) + QString::number(i);
    // Here M6 is visible, while M7 gets its name but stays hidden.
    vis = i <= 6;
}

std::uint8_t* projLabelSpaltenIndexe(bool links)
{
    if (!oSetups)
        return nullptr;
    auto& s = oSetups->Layout.spalten;
    return links ? s.LabelLinksSpaltenIndexe.data() : s.LabelRechtsSpaltenIndexe.data();
}

void projSetLayout()
{
    if (oSetups)
        oSetups->setLayout(oSetups->Layout);
}

QString projEigLoc() { return oSetups ? oSetups->EigDaten.EigLoc.str() : QString(); }

} // namespace melvok
