#pragma once
// The effects module's systems, configured, for plugin() and the benchmarks.
// Private to the effects module.

#include "engine/app/schedule.hpp"

namespace kestrova::client::fx {

engine::SystemConfigs effect_chain();     // the eight per-frame systems of a match, in order
engine::SystemConfigs particle_systems(); // particle motion, in every state
engine::SystemConfigs shake_systems();    // the shake scale from the settings, in every state
engine::SystemConfigs star_pool();        // the stun-star pool, on entering a match
engine::SystemConfigs effects_reset();    // the module's memory, on leaving a match

}  // namespace kestrova::client::fx
