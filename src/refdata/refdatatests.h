#pragma once
// The band, mode, call/prefix/DXCC and locator parts of the foundation's field validation,
// answered by the global reference objects. While an object does not exist
// its test answers quietly "not of this kind".

#include "core/refdatahooks.h"

namespace melvok {

class TRefdataFeldtests : public RefDataTests {
public:
    std::uint8_t baenderStrTest(const QString& s, QString& sresult) override;
    std::uint8_t modiStrTest(bool mitBC, const QString& s, QString& sresult) override;
    bool locatorCheckLocPrim(const QString& loc) override;
    std::uint8_t prefixStrTest(enumStrTest e, const QString& s, bool flag, QString& sresult) override;
};

} // namespace melvok
