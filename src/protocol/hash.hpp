#pragma once
// Small hashes the program shares with the services, so both sides derive
// the same picks and the same checks.

#include <cstdint>
#include <span>
#include <string_view>

namespace kestrova::protocol {

inline constexpr std::uint64_t fnv1a_64(std::string_view bytes) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (char c : bytes) h = (h ^ std::uint8_t(c)) * 0x100000001B3ull;
    return h;
}

inline constexpr std::uint32_t fnv1a_32(std::span<const std::uint8_t> bytes) {
    std::uint32_t h = 0x811C9DC5u;
    for (std::uint8_t b : bytes) h = (h ^ b) * 0x01000193u;
    return h;
}

// The next output of a SplitMix64 stream whose state is `state`.
inline constexpr std::uint64_t splitmix64_next(std::uint64_t& state) {
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace kestrova::protocol
