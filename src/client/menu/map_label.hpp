#pragma once
// A map as the menus present it: the name of an online room's map, and the
// framed preview beside or under a map row.

#include <cstddef>
#include <string>
#include <variant>

#include "client/menu/texts.hpp"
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

// What the room's map row of the online pages points at.
namespace room_map {
struct Settings {};  // the room settings' own map
struct Community {};  // a community map, still to be picked
struct Draft {
    std::string name;
    bool battle_royale = false;  // cannot be played in a room
    std::size_t index = 0;       // in the editor's drafts
};
}  // namespace room_map
using RoomMapChoice = std::variant<room_map::Settings, room_map::Community, room_map::Draft>;

std::string room_map_label(Lang lang, const RoomMapChoice& choice, const protocol::RoomSettings& settings);

// The map's 45 × 39 thumbnail in a 4 px frame; without the thumbnails the
// inside shows the dark ground of an empty arena.
void framed_map_thumbnail(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                          map_thumb::MapThumbs* thumbs, const core::MapChoice& pick);

}  // namespace kestrova::client::menu
