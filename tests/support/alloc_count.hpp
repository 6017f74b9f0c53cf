#pragma once
// Heap allocations made by this program so far: every form of operator new
// is replaced by one that counts before it allocates. Linked into the core
// tests and benchmarks; under a sanitizer, which has its own operator new,
// nothing is counted.

#include <cstdint>

namespace kestrova::testing {

// Whether allocations are counted in this build.
bool counts_allocations();
std::uint64_t allocations();

}  // namespace kestrova::testing
