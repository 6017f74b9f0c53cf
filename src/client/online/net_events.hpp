#pragma once
// The menu's answer to what the game server says: the room page opens when
// a room view arrives on an online page and closes when the room is gone,
// the ranked search page closes with the search, and the server's notice
// stays on the pages for six seconds.

namespace kestrova::engine {
class World;
}

namespace kestrova::client::online_menu {

inline constexpr float kNoticeSecs = 6.0f;

// The menu system, once a frame in the menu, after the typing.
void apply_net_events_to_menu(engine::World& world);
// Outside the menu, a session the server refused signs the player out as
// the menu does.
void forget_refused_tokens(engine::World& world);

}  // namespace kestrova::client::online_menu
