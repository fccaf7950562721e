#pragma once
// What the project objects read of the settings object: a few values, in
// one place, so the project code does not depend on the settings object's
// layout.

#include <QString>
#include <cstdint>

namespace melvok {

// Weitere.Upd.Datenbankenschnellschliessen: skip the upgrade passes.
bool projSchnellschliessen();
// Weitere.lbwahlSortierung: sort order of the logbook choice (0 = not set).
std::uint8_t projLbwahlSortierung();
// The captions of the two area fields (Weitere.DOK, Weitere.LDK).
QString projBereichCaption(bool zweitesFeld);
// User field M (m true) or L number i (1..10): caption and visibility.
void projZusatzfeld(bool m, int i, QString& name, bool& vis);
// The label column choice of the layout settings, left or right list
// (52 entries); nullptr when the settings object does not exist.
std::uint8_t* projLabelSpaltenIndexe(bool links);
// Stores the layout settings after a column choice changed.
void projSetLayout();
// The own locator of the settings (EigDaten.EigLoc).
QString projEigLoc();

} // namespace melvok
