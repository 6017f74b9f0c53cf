#pragma once
// The 128-bit identifier of a player-made map: the first 16 bytes of the
// SHA-256 digest of its text. Compares and sorts as a byte string.

#include <array>
#include <compare>
#include <cstdint>

namespace kestrova::core {

struct MapId {
    std::array<std::uint8_t, 16> bytes{};

    friend auto operator<=>(const MapId&, const MapId&) = default;
    friend bool operator==(const MapId&, const MapId&) = default;
};

}  // namespace kestrova::core
