#pragma once
// The state a trick starts each round with.

#include "core/game/game.hpp"

namespace kestrova::core {

// The fresh state of a trick for the round that is being set up.
TrickState new_trick_state(const Game& game, Trick trick);

}  // namespace kestrova::core
