#pragma once
// Turning a level's body into a registered map, and the modes it plays in.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.hpp"
#include "client/texts.hpp"
#include "core/game/map_id.hpp"
#include "core/game/mode.hpp"

namespace kestrova::core {
struct MapDef;
}
namespace kestrova::engine {
class World;
}

namespace kestrova::client::community {

struct RegisteredLevel {
    core::MapId id;
    const core::MapDef* map = nullptr;
};
// Reads, builds and checks the body, then registers it (a body registered
// before keeps its first registration); the error is the one text the
// player reads for every reason.
Result<RegisteredLevel, std::string> register_level_map(Lang lang, std::string_view body);

// Of Classic, Deathmatch, GoldRush and Paint, those the map takes, in order.
std::vector<core::Mode> supported_modes(const core::MapDef& map);

void start_level_play(engine::World& world, const core::MapId& id, const core::MapDef& map);

}  // namespace kestrova::client::community
