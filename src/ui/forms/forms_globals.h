#pragma once
// The global objects of the window foundation: the layout object ToLayout,
// the colour object oGrafik, the picture loader oBildressourcenFkt, the
// paint object oPaintFkt and the scaling object oWinskal.

namespace melvok {

// Fills the start-up list's slots LayoutBasis, Colors, Pictures, Paint and
// Scaling.
// Freeing the picture loader also frees the picture store it made. Call
// before createGlobals().
void installFormsGlobals();

} // namespace melvok
