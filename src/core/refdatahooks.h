#pragma once
// What the foundation's field validation needs of the radio reference data
// (band table, mode table, prefix object, locator). The reference-data
// library installs its implementation at start; until then the quiet
// defaults answer "not of this kind" (result 0, empty sresult).

#include "core/text/strtestkind.h"

#include <QString>
#include <cstdint>

namespace melvok {

class RefDataTests {
public:
    virtual ~RefDataTests() = default;
    // ToBaender.strTest: a band name or frequency; 1 for a plain number,
    // 2 otherwise; sresult the band code(s).
    virtual std::uint8_t baenderStrTest(const QString& s, QString& sresult)
    {
        (void)s;
        sresult.clear();
        return 0;
    }
    // ToModi.strTest: a mode name (2), with mitBC also mode codes or the
    // codes of a mode group (4).
    virtual std::uint8_t modiStrTest(bool mitBC, const QString& s, QString& sresult)
    {
        (void)mitBC; (void)s;
        sresult.clear();
        return 0;
    }
    // ToPrefix.strTest for eStrCall, eStrDXCC, eStrDXCC3, eStrDXCC4 and
    // eStrPrefix; s is upper-cased; 0 when s is not of that kind.
    virtual std::uint8_t prefixStrTest(enumStrTest e, const QString& s, bool flag,
                                       QString& sresult)
    {
        (void)e; (void)s; (void)flag;
        sresult.clear();
        return 0;
    }
    // ToLocator.CheckLocPrim: the characters present have the Maidenhead
    // shape (1-2 'A'..'R', 3-4 digits, 5-6 'A'..'X'); the length is not checked.
    virtual bool locatorCheckLocPrim(const QString& loc)
    {
        (void)loc;
        return false;
    }
};

// The installed tests (the quiet defaults when none is installed). The
// caller keeps ownership; pass nullptr to go back to the defaults.
RefDataTests& refDataTests();
void installRefDataTests(RefDataTests* tests);

} // namespace melvok
