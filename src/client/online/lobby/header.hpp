#pragma once
// The short panel over the member list: a private room's code spaced for
// reading aloud, with the buttons to share the invitation and invite
// friends; a ranked room's found match with its mode and the countdown.

#include <cstdint>
#include <optional>
#include <string>

#include "client/online/lobby/layout.hpp"
#include "engine/app/commands.hpp"
#include "protocol/room_records.hpp"

namespace kestrova::client::menu {
struct PageBuild;
}

namespace kestrova::client::lobby {

// "ABCD" → "A B C D".
std::string spaced_code(std::string_view code);
// Whole seconds left of the three after the match was found; none when no
// match was announced.
std::optional<std::uint32_t> start_countdown(double found_at, bool announced, double now);

void build_room_header_panel(engine::ChildSpawner& parent, const menu::PageBuild& b, const protocol::RoomView& room,
                             std::optional<Box> rect);

}  // namespace kestrova::client::lobby
