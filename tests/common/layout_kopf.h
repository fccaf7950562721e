#pragma once
// The header from which the tests derive a layout of the contest
// definitions: its category, and for a German station's own data its call,
// DOK and number (which some definitions read).

#include "contest/definitions/contesttype.h"

#include <QString>

#include <cstdint>

namespace melvok::testsupport {

inline TContestKopf layoutKopf(int kategorie, bool eigeneStation)
{
    TContestKopf kopf{};
    kopf.Teilnahmeart = std::uint8_t(kategorie);
    if (eigeneStation) {
        kopf.DOK = hpstring6(QStringLiteral("U12"));
        kopf.Call = hpstring12(QStringLiteral("DL1ABC"));
        kopf.Nummer = 1;
    }
    return kopf;
}

} // namespace melvok::testsupport
