#pragma once
// TProtSS: lets a module write a line to the program's protocol without a
// service object of its own. Its lines take the base's ssProt.

#include "core/services/ssobject.h"

namespace melvok {

class TProtSS : public Tssobject {
public:
    // Hands the text and the force flag unchanged to ssProt.
    void ProtFile(const QString& s, bool erzwingen) { ssProt(s, erzwingen); }
};

extern TProtSS* oProtSS;

} // namespace melvok
