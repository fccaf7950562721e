#pragma once
// The global objects of the data storage library and how each is made.

namespace melvok {

// Fills the slots of the database starter (oDBFkt) and of the SQLite
// connection list (oSQLiteDriverListe).
void installStorageGlobals();

} // namespace melvok
