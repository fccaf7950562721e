/*
 * Passes the field validation's band, mode and prefix tests on to the global reference objects.
 * Each pointer is tested at the call, so an object may be created or deleted while the tests stay
 * installed; until it exists, the base class answers.
 */
#include "refdata/refdatatests.h"

#include "refdata/baender.h"
#include "refdata/locator.h"
#include "refdata/modi.h"
#include "refdata/prefix.h"

namespace melvok {

std::uint8_t TRefdataFeldtests::baenderStrTest(const QString& s, QString& sresult)
{
    if (!oBaender) return RefDataTests::baenderStrTest(s, sresult);
    return oBaender->strTest(s, sresult);
}

std::uint8_t TRefdataFeldtests::modiStrTest(bool mitBC, const QString& s, QString& sresult)
{
    if (!oModi) return RefDataTests::modiStrTest(mitBC, s, sresult);
    return oModi->strTest(mitBC, s, sresult);
}

std::uint8_t TRefdataFeldtests::prefixStrTest(enumStrTest e, const QString& s, bool flag, QString& sresult)
{
    if (!oPrefix) return RefDataTests::prefixStrTest(e, s, flag, sresult);
    // The object takes flag last, after sresult, unlike the hook.
    return oPrefix->strTest(e, s, sresult, flag);
}

bool TRefdataFeldtests::locatorCheckLocPrim(const QString& loc)
{
    // The check is a pure function of the text; it needs no object.
    return ToLocator::CheckLocPrim(loc);
}

} // namespace melvok
