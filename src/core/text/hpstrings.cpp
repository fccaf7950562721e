#include "core/text/hpstrings.h"

namespace melvok {

ToStrings* oStrings = nullptr;

} // namespace melvok
