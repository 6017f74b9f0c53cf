#pragma once
// Heap allocations made by this benchmark program so far: every form of
// operator new is replaced by one that counts before it allocates.

#include <cstdint>

namespace kestrova::bench {

std::uint64_t allocations();

}  // namespace kestrova::bench
