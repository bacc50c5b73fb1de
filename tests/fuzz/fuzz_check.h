#pragma once

#include <cstdio>
#include <cstdlib>

namespace velunor::testing {

// What a fuzzer holds its target to: where it does not hold, what should have held is printed
// and the run stops, which libFuzzer keeps as a finding with its input.
inline void check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

}  // namespace velunor::testing
