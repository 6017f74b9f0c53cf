#pragma once
// What every drawing system of a match reads besides the match: the player's
// effects level and the real-time clock that drives the animations.

#include "client/settings/enums.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::render {

// The settings' effects level (Low before settings exist).
settings::EffectsLevel effects_level(const engine::World& world);
// The real-time clock in seconds.
float real_now(const engine::World& world);

}  // namespace kestrova::client::render
