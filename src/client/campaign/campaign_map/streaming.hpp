#pragma once
// The mine map's pieces as entities: what one chunk entry spawns (world
// sprites at their depth, a lamp's light and flame, a node's sprite and light
// and its clickable plate, a sign and its depth label).

#include <cstdint>
#include <vector>

#include "client/campaign/campaign_map/campaign_map.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}

namespace kestrova::client::campaign_map {

// The depth of an upright piece at y: a row lower covers the row above.
inline float z_row(float y) { return 10.0f - y / 8192.0f; }

struct ChunkSpawn {
    const assets::GameAssets* assets = nullptr;
    const MapScene* scene = nullptr;
    bool touch = false;  // the touch layout's larger map texts
};
// Spawns the entry and appends the top-level entities it made.
void spawn_entry(engine::Commands& commands, const ChunkSpawn& in, const campaign::ChunkEntry& entry,
                 std::vector<engine::Entity>& spawned);

}  // namespace kestrova::client::campaign_map
