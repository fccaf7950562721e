#pragma once
// The menu labels of a window's left column ("Beenden", "Contest beenden"):
// a label whose Tag is a non-zero multiple of 100 is a menu label. The one
// under the mouse shows its own background colour (opaque); the others are
// transparent. The main window and the contest log window share this.

#include "ui/forms/grafik.h"

class QLabel;
class QWidget;

namespace melvok {

// The background a menu label shows while the mouse is over it.
inline constexpr TColor kMenueLabelHoverFarbe = 0x0000C0;

// sender becomes opaque unless its Tag is 98 (or it is nullptr: the mouse
// left the menu); every other opaque menu label of OwnerForm becomes
// transparent. Only the components of OwnerForm count when it is a ThpForm,
// else its child labels.
void MenueBeendenMouseMove(QLabel* sender, QWidget* OwnerForm);

// Whether a label counts as a menu label (Tag a non-zero multiple of 100).
bool istMenueLabel(const QLabel* l);

} // namespace melvok
