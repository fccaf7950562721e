#pragma once
// Installs the global sets of the libraries a test needs, lowest layer first,
// then creates them all.

#include "core/globals.h"

#include <initializer_list>

namespace melvok::testsupport {

inline void installiereGlobals(std::initializer_list<void (*)()> installiere)
{
    for (auto f : installiere)
        f();
    createGlobals();
}

} // namespace melvok::testsupport
