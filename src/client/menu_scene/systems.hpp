#pragma once
// The stage's systems, configured, for plugin() to place: the spawn on
// entering the menu and the per-frame group (backdrop and logo with the
// lighting, the hero, the particles). Private to the module; tests and
// benchmarks run the group in a schedule of their own.

#include <cstdint>

#include "engine/app/schedule.hpp"

namespace kestrova::engine {
class Commands;
}
namespace kestrova::client::assets {
struct GameAssets;
}

namespace kestrova::client::menu_scene {

// One spark at world point (x, y), scoped to the menu.
void spawn_menu_spark(engine::Commands& commands, const assets::GameAssets& assets, float x, float y,
                      std::uint32_t seed);

struct StageSystems {
    engine::SystemConfigs spawn;
    engine::SystemConfigs frame;
};
StageSystems stage_systems();

}  // namespace kestrova::client::menu_scene
