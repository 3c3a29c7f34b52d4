#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz {

// A broken promise: says which, and ends the run as a crash that libFuzzer keeps.
inline void Check(bool condition, const char* promise)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", promise);
        std::abort();
    }
}

} // namespace fuzz
