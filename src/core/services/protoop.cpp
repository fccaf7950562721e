#include "core/services/protoop.h"

namespace melvok {

TProtSS* oProtSS = nullptr;

} // namespace melvok
