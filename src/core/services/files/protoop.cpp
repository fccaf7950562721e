#include "core/services/files/protoop.h"

namespace melvok {

TProtSS* oProtSS = nullptr;

} // namespace melvok
