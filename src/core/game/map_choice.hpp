#pragma once
// Which map a match is played on: a built-in arena, a random built-in arena,
// or a registered player-made map. The variant index is the wire tag.

#include <variant>

#include "core/game/map_id.hpp"
#include "core/game/trick.hpp"

namespace kestrova::core {

namespace map_choice {
struct Fixed {
    Trick trick = Trick::Galeria;
    friend bool operator==(const Fixed&, const Fixed&) = default;
};
struct Random {
    friend bool operator==(const Random&, const Random&) = default;
};
struct Custom {
    MapId id;
    friend bool operator==(const Custom&, const Custom&) = default;
};
}  // namespace map_choice

using MapChoice = std::variant<map_choice::Fixed, map_choice::Random, map_choice::Custom>;

}  // namespace kestrova::core
