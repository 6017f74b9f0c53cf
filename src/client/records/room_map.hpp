#pragma once
// The map the room's map row of the online pages points at, kept in the
// online records until it goes to the room.

#include <cstddef>
#include <string>
#include <variant>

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

}  // namespace kestrova::client::menu
