#pragma once
// The look (theme byte) of the map a running match is played on.

#include <cstdint>

#include "core/game/game.hpp"

namespace kestrova::core {

// The theme of the match's arena: a registered map's own, else the arena
// trick's (galeria gives 255); campaign matches ask level_theme.
std::uint8_t arena_theme(const Game& game);

// The theme of the campaign level or boss arena of the match; 255 outside
// the campaign or when the stage is missing.
std::uint8_t level_theme(const Game& game);

}  // namespace kestrova::core
