#pragma once
// Points every setup folder of the program at one folder, for tests that keep
// all their files in a temporary folder. For executables that link settings.

#include "settings/setups.h"

#include <QString>

namespace melvok::testsupport {

inline void alleSetupOrdner(const QString& ordner)
{
    ToSetupDirs d;
    for (auto& s : d.Dir)
        s = ordner;
    oSetups->setDirs(d);
}

} // namespace melvok::testsupport
