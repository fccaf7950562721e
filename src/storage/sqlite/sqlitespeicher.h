#pragma once

#include <cstddef>

namespace melvok {

// SQLite's memory taken through a keeper of the blocks of a savepoint's
// journal in memory: such a journal is written in blocks of one size, taken
// by the hundred in each nested save and given back all at once at its end.
// The keeper holds up to a bounded number of given-back blocks for the next
// save; every other request goes to SQLite's own allocator unchanged. It
// must be installed before SQLite starts; answers whether it is in place.
bool installiereSqlSpeicherStapel();

// The blocks held for reuse now on the calling thread (for tests).
std::size_t sqlSpeicherStapelFrei();

} // namespace melvok
