#include "results/results_globals.h"

namespace melvok {

void installResultsGlobals() {}

} // namespace melvok
