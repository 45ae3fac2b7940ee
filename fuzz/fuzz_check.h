// The harnesses' one assertion: a property that does not hold names itself and aborts, which
// libFuzzer keeps as a finding and the replay in the test suite reports as a failed test.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace velmora::fuzz {

[[noreturn]] inline void PropertyFailed(const char* property, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, property);
    std::abort();
}

}  // namespace velmora::fuzz

#define FUZZ_CHECK(property) \
    ((property) ? void() : ::velmora::fuzz::PropertyFailed(#property, __FILE__, __LINE__))
