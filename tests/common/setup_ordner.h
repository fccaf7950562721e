#pragma once
// Points setup folders of the program at one folder, for tests that keep
// their files in a temporary folder. For executables that link settings.

#include "settings/setups.h"

#include <QString>

#include <initializer_list>

namespace melvok::testsupport {

// Points every setup folder at one folder.
inline void alleSetupOrdner(const QString& ordner)
{
    ToSetupDirs d;
    for (auto& s : d.Dir)
        s = ordner;
    oSetups->setDirs(d);
}

// Points the named setup folders at one folder; the others stay empty.
inline void setupOrdner(const QString& ordner, std::initializer_list<SetupDirIndex> welche)
{
    ToSetupDirs d;
    for (SetupDirIndex i : welche)
        d[i] = ordner;
    oSetups->setDirs(d);
}

} // namespace melvok::testsupport
