#include "contestlog/ergebnishaken.h"

namespace melvok {

namespace {
AdifZeileHaken& adifZeileSlot()
{
    static AdifZeileHaken haken;
    return haken;
}
} // namespace

void installAdifZeile(AdifZeileHaken haken) { adifZeileSlot() = std::move(haken); }
const AdifZeileHaken& adifZeile() { return adifZeileSlot(); }

} // namespace melvok
