#pragma once
// The campaign renderer's systems, configured, for plugin() and the
// benchmarks. Private to the module.

#include "engine/app/schedule.hpp"

namespace kestrova::client::render_campaign {

engine::SystemConfigs pool_systems();        // scene_pools.cpp: the pools, once a stay
engine::SystemConfigs enemy_systems();       // enemies.cpp: bodies and shadows
engine::SystemConfigs enemy_star_systems();  // enemies.cpp: the stars of dazed enemies

}  // namespace kestrova::client::render_campaign
