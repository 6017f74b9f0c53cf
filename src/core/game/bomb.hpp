#pragma once
// A stick of dynamite in play and the states it moves through.

#include <cstdint>
#include <span>
#include <variant>

#include "core/game/dir.hpp"

namespace kestrova::core {

namespace bomb_state {
struct Lying {  // at rest on a cell centre
    friend bool operator==(const Lying&, const Lying&) = default;
};
struct Sliding {  // kicked, 24 units a step
    Dir dir = Dir::Up;
    friend bool operator==(const Sliding&, const Sliding&) = default;
};
struct Held {  // lifted; follows the holder
    std::uint8_t slot = 0;
    friend bool operator==(const Held&, const Held&) = default;
};
struct Flying {  // thrown
    std::int32_t progress = 0;     // units flown within the current cell, 0 to 256
    std::uint8_t hops_left = 3;    // cells still to fly before the first landing attempt
    std::uint8_t spare = 3;
    std::uint8_t cells_flown = 0;  // saturating
    Dir dir = Dir::Up;
    friend bool operator==(const Flying&, const Flying&) = default;
};
struct Conveyed {  // carried by a belt
    Dir dir = Dir::Up;
    friend bool operator==(const Conveyed&, const Conveyed&) = default;
};
struct Boarded {  // riding a trolley
    std::uint8_t trolley = 0;
    friend bool operator==(const Boarded&, const Boarded&) = default;
};
struct Caged {  // riding a cage
    friend bool operator==(const Caged&, const Caged&) = default;
};
}  // namespace bomb_state

// The variant index is the state number on the wire.
using BombState = std::variant<bomb_state::Lying, bomb_state::Sliding, bomb_state::Held, bomb_state::Flying,
                               bomb_state::Conveyed, bomb_state::Boarded, bomb_state::Caged>;

inline constexpr std::uint16_t kBombFuse = 150;
inline constexpr std::uint16_t kShortFuse = 60;
inline constexpr std::uint16_t kBarrelFuse = 20;

struct Bomb {
    BombState state;
    std::uint32_t id = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint16_t fuse = kBombFuse;  // explodes in the step it is 0
    std::uint16_t age = 0;           // saturating
    std::uint8_t owner = 0;
    std::uint8_t range = 1;
    bool pierce = false;
    bool remote = false;  // waits for its owner's detonation; does not count down
    bool powder = false;
    bool barrel = false;  // from a lit barrel: nobody's capacity, cannot be kicked or lifted

    friend bool operator==(const Bomb&, const Bomb&) = default;
};

// Lying, sliding and conveyed bombs occupy their cell: they block movement
// and are what bomb_at finds.
constexpr bool is_live(const BombState& s) {
    return std::holds_alternative<bomb_state::Lying>(s) || std::holds_alternative<bomb_state::Sliding>(s) ||
           std::holds_alternative<bomb_state::Conveyed>(s);
}
// Held, flying and caged bombs keep their fuse.
constexpr bool ticks(const BombState& s) {
    return is_live(s) || std::holds_alternative<bomb_state::Boarded>(s);
}

}  // namespace kestrova::core
