#pragma once
// The buttons that move the room towards its match: the host's Start,
// greyed with the line of whom the room waits for until it can start; a
// guest's I'm ready, green once ready; and the squad's ranked search.

#include <string>

#include "client/online/lobby/layout.hpp"
#include "client/texts.hpp"
#include "engine/app/commands.hpp"
#include "protocol/room_records.hpp"

namespace kestrova::client::menu {
struct PageBuild;
struct MenuEntry;
}  // namespace kestrova::client::menu

namespace kestrova::client::lobby {

// Whom the room waits for before it can start.
std::string ready_wait_text(Lang lang, const protocol::RoomView& room);

enum class SearchState : std::uint8_t { Searching, Eligible, Greyed };
SearchState team_search_state(const protocol::RoomView& room);

// Start for the host's entry, I'm ready for a guest's; nothing when the
// page does not list the entry.
void build_start_ready_button(engine::ChildSpawner& parent, const menu::PageBuild& b, const protocol::RoomView& room,
                              const menu::MenuEntry& entry, const Box& rect);
void build_team_search_button(engine::ChildSpawner& parent, const menu::PageBuild& b, const protocol::RoomView& room,
                              const Box& rect);

}  // namespace kestrova::client::lobby
