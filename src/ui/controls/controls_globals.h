#pragma once
// The global objects of the controls: the message object oMessages, which
// also puts the real windows behind the user-dialog hook of the lower
// layers while it lives.

namespace melvok {

// Fills the start-up list's slot Messages. Call before createGlobals().
void installControlsGlobals();

} // namespace melvok
