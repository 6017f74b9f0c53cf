#pragma once
// A map as the menus present it: the name of an online room's map, and the
// framed preview beside or under a map row.

#include <cstddef>
#include <string>
#include <variant>

#include "client/menu/texts.hpp"
#include "client/records/room_map.hpp"
#include "core/game/map_choice.hpp"
#include "engine/app/commands.hpp"
#include "protocol/room_records.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}
namespace kestrova::client::map_thumb {
struct MapThumbs;
}

namespace kestrova::client::menu {

std::string room_map_label(Lang lang, const RoomMapChoice& choice, const protocol::RoomSettings& settings);

// The map's 45 × 39 thumbnail in a 4 px frame; without the thumbnails the
// inside shows the dark ground of an empty arena.
void framed_map_thumbnail(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                          map_thumb::MapThumbs* thumbs, const core::MapChoice& pick);

}  // namespace kestrova::client::menu
