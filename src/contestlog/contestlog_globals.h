#pragma once
// The global objects of the contest log window and how they are made.

namespace melvok {

// Fills the start-up list's slot LogWindowFkt (the log window's function
// objects) and installs the module object's log-window factory. Call before
// createGlobals(), after the shell's globals.
void installContestlogGlobals();

} // namespace melvok
