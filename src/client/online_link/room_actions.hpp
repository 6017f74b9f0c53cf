#pragma once
// What the room page's rows do: the player's own state in the room (ready,
// team, leaving), the host's settings (seats, squads, bots, any change sent
// whole), the invitation link, and the defaults a room starts from. Local
// changes to the room are optimistic: the server's next view replaces it.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "client/menu/entries.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "core/game/rules.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::online_menu {

// The rules a room gets for a mode whose rules the set-up does not hold.
core::Rules room_default_rules(core::Mode mode);

void leave_room(engine::World& world);
void toggle_ready(engine::World& world);
void start_room_match(engine::World& world);
void cycle_room_team(engine::World& world, int step);
// The host steps the room to the next (or the previous) mode, with the
// rules remembered for it or its room defaults.
void cycle_room_mode(engine::World& world, int step);
core::Mode next_room_mode(core::Mode mode, int step);
void step_room_setting(engine::World& world, int step);
void cycle_room_option(engine::World& world, int step);
void toggle_room_flag(engine::World& world);
void send_room_settings(engine::World& world, protocol::RoomSettings next);
void toggle_team_search(engine::World& world);
void copy_room_link(engine::World& world);
void reset_online_ui(engine::World& world);

// The pure parts of the actions above, over the link's record.
void send_room_settings(net::Net& net, protocol::RoomSettings next);
// The room's new team for a step, or none when the room is not open or the
// player is not among its members.
std::optional<std::uint8_t> next_room_team(const protocol::RoomView& room, int step);
// The seat count after a step, or none when the member count allows none.
std::optional<std::uint8_t> next_room_slots(std::size_t members, std::uint8_t slots, int step);
std::uint8_t next_team_size(std::uint8_t team_size, int step);
// "https://host:port/s/CODE" for a wss address, else "http://…".
std::string room_link(std::string_view server_url, std::string_view code);
// "Mineiro 1000" to "Mineiro 9999" from the wall clock's fraction of a second.
std::string default_player_name(std::chrono::system_clock::time_point wall);
// The name the player goes by when neither an account nor a valid name is
// there; nothing changes for a signed-in player.
void ensure_player_name(engine::World& world, std::chrono::system_clock::time_point wall);
// The room's settings in the local set-up's shape, for the rows that show
// and change a set-up; and the removal of its mode's rules (the defaults
// apply again).
session::LocalSetup mode_rules_tree(const protocol::RoomSettings& settings);
void remove_mode_entry(session::LocalSetup& setup);

// A rules row stepped on the Rules page opened from the room, or its
// defaults row (`RestoreRules`): only the host of a room in its lobby that
// is not a campaign changes them; the change is remembered for the mode and
// sent whole.
void step_room_rules(engine::World& world, const menu::MenuEntry& entry, int step);

// Going back from an online page: leaving the room page leaves the room,
// leaving the search page drops the search.
void leave_online_page(engine::World& world, menu::MenuPage left);
// The search dropped and, while no match has been found for it, stopped at
// the server.
void leave_ranked_search(engine::World& world);
// Back on Home: a link without an account is dropped and the online menus'
// passing state cleared.
void online_back_home(engine::World& world);

}  // namespace kestrova::client::online_menu
