#pragma once
// Points setup folders of the program at one folder, for tests that keep
// their files in a temporary folder. For executables that link settings.

#include "settings/setups.h"

#include <QString>

#include <initializer_list>

namespace melvok::testsupport {

// A setup folder as the program keeps it: ending in a separator, since file
// names are appended to it as they are. Without one, "/tmp/abc" + "XVKK"
// names "/tmp/abcXVKK", and the database behind it would be /tmp's, shared
// by every test process running at the time.
inline QString setupOrdnerMitTrenner(const QString& ordner)
{
    if (ordner.isEmpty() || ordner.endsWith(QLatin1Char('/')))
        return ordner;
    return ordner + QLatin1Char('/');
}

// Points every setup folder at one folder.
inline void alleSetupOrdner(const QString& ordner)
{
    ToSetupDirs d;
    for (auto& s : d.Dir)
        s = setupOrdnerMitTrenner(ordner);
    oSetups->setDirs(d);
}

// Points the named setup folders at one folder; the others stay empty.
inline void setupOrdner(const QString& ordner, std::initializer_list<SetupDirIndex> welche)
{
    ToSetupDirs d;
    for (SetupDirIndex i : welche)
        d[i] = setupOrdnerMitTrenner(ordner);
    oSetups->setDirs(d);
}

} // namespace melvok::testsupport
