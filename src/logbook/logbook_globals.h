#pragma once
// The global objects of the logbook tables and how each is made.

namespace melvok {

// Fills the start-up list's slots of this library (the QSO matcher and the
// QSO table definitions). Call before createGlobals().
void installLogbookGlobals();

} // namespace melvok
