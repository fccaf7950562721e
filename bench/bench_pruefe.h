#pragma once
// A benchmark whose fixture data did not go in measures nothing: it stops
// at once and says which step failed.
#include <cstdio>
#include <cstdlib>

inline void benchPruefe(bool ok, const char* schritt)
{
    if (ok)
        return;
    std::fprintf(stderr, "benchmark set-up failed: %s\n", schritt);
    std::abort();
}
