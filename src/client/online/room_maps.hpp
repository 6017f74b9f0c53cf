#pragma once
// Community levels handed to an online room, and the room maps the server
// sends back. A level chosen in the browser goes to the room the player
// hosts at once; chosen outside a room, it waits while the menu comes back
// and a room is made for it. Each map the server gives the room is named
// (after the player's own draft when it is one) and, when it is a published
// level, kept in the cache of maps. A development switch puts a named draft
// into the room by itself once a second person has joined.

#include <optional>
#include <string>
#include <string_view>

#include "client/maps_cache.hpp"
#include "client/net/net.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine
namespace kestrova::client::editor {
struct Drafts;
}

namespace kestrova::client::room_maps {

// Resource while the switch's one attempt waits: the draft's name.
struct AutoDraft {
    std::string name;
};

// The browser's room action while the player is in a room: its host sends
// the level's code at once; anyone else changes nothing.
void send_room_map_list(engine::World& world, std::string text);
// The level is to be played in a room: kept until the player hosts one,
// which is made once the menu is back when there is none yet.
void set_room_maps(engine::World& world, std::string text);

// The name a room map goes by: the server's, or for an uploaded map the
// name of the first draft whose map it is.
std::string room_map_name(const net::RoomMap& map, const editor::Drafts* drafts);
// The cache's entry for a published room map; `mine` when the author is the
// nickname, ASCII letters compared without case.
maps_cache::Entry cached_room_map(const net::RoomMap& map, std::string name, std::optional<std::string_view> nick);

void plugin(engine::App& app);

}  // namespace kestrova::client::room_maps
