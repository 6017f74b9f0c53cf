#pragma once
// The scenery's systems, configured, for plugin() and the benchmarks.
// Private to the scenery module.

#include "engine/app/schedule.hpp"

namespace kestrova::client::render_maps {

engine::SystemConfigs scenery_chain();  // the nine per-frame systems, spawning first, lights last
engine::SystemConfigs track_systems();  // the carts' positions before every fixed step
engine::SystemConfigs scene_reset();    // the scene and track forgotten, on leaving a match

// The first of the chain: spawns every piece when the match's map changes.
engine::SystemConfigs spawn_systems();

}  // namespace kestrova::client::render_maps
