#pragma once
// ToStrings: the program's string toolbox, one global object (oStrings).
//
// The class is declared here in sections; each section's members are defined
// in their own source file, named at the section. Positions count from 1
// wherever a routine takes a position, and no routine fails for a position
// outside its text.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace melvok {

class ToStrings {
public:
    ToStrings() = default;

    // --- General string routines (hpstrings.cpp) ---------------------------

    // --- Key strings and stored number forms (hpkeys.cpp) ------------------

    // --- Picture masks and number text (hppicture.cpp) ---------------------

    // --- CSV and ADIF fields (hpcsvadif.cpp) -------------------------------

    // --- Registry strings (hpregistry.cpp) ---------------------------------

    // --- Field validation by kind (hpfieldtest.cpp) ------------------------

    // --- Tolerant number parsing (hpnumparse.cpp) --------------------------

    // --- Short strings, byte fields and single characters (hpshortstr.cpp) -
};

extern ToStrings* oStrings;

} // namespace melvok
