#pragma once
// What every protocol fuzz target checks of a value it managed to decode:
// writing it and reading that back gives the same value and the same bytes,
// and the reader takes exactly what the writer wrote.

#include <cstdlib>
#include <span>

#include "protocol/encoding.hpp"

namespace kestrova::protocol::fuzz {

template <typename T>
void check_stable(std::span<const std::uint8_t> input) {
    auto first = decode<T>(input);
    if (!first) return;
    const auto bytes = encode(*first);
    std::span<const std::uint8_t> view(bytes);
    auto second = decode<T>(view);
    if (!second || !view.empty() || !(*second == *first) || encode(*second) != bytes) std::abort();
}

}  // namespace kestrova::protocol::fuzz
