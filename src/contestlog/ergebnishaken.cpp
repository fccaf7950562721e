/*
 * Holds three replaceable callbacks, each in a function-local static that its install function
 * assigns and its getter returns by const reference. Until an install has run, the getter yields
 * an empty std::function; calling that throws, so test it first.
 */
#include "contestlog/ergebnishaken.h"

namespace melvok {

namespace {
AdifZeileHaken& adifZeileSlot()
{
    static AdifZeileHaken haken;
    return haken;
}
PartyAuswertungHaken& partyAuswertungSlot()
{
    static PartyAuswertungHaken haken;
    return haken;
}
WagAuswertungHaken& wagAuswertungSlot()
{
    static WagAuswertungHaken haken;
    return haken;
}
} // namespace

void installAdifZeile(AdifZeileHaken haken) { adifZeileSlot() = std::move(haken); }
const AdifZeileHaken& adifZeile() { return adifZeileSlot(); }

void installPartyAuswertung(PartyAuswertungHaken haken) { partyAuswertungSlot() = std::move(haken); }
const PartyAuswertungHaken& partyAuswertung() { return partyAuswertungSlot(); }

void installWagAuswertung(WagAuswertungHaken haken) { wagAuswertungSlot() = std::move(haken); }
const WagAuswertungHaken& wagAuswertung() { return wagAuswertungSlot(); }

} // namespace melvok
