#pragma once
// Shallow water: miners wade slowly, kicked bombs stop in it, and a bomb
// that comes to rest in it is wetted once: a longer fuse and a shorter blast.

#include <cstddef>

#include "core/game/game.hpp"

namespace kestrova::core {

// Wets the bomb (index into game.bombs) when it lies in water.
void wet_bomb(Game& game, std::size_t bomb);

}  // namespace kestrova::core
