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

}  // namespace kestrova::protocol
