#pragma once
// The shared rules of rooms: which settings a room may have, when its host
// may start, when a battle-royale squad is complete, and how seats are handed
// out by team. The online menus apply them before sending settings and to
// decide what the room page offers.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "protocol/room_records.hpp"

namespace kestrova::protocol {

// The settings as a room may hold them: campaign rooms take fixed rules,
// every other mode has its rules normalised, battle royale always fills with
// bots and plays to sudden death, and a map choice that does not suit the
// mode (or names a map the registry does not hold) becomes the galeria arena.
RoomSettings normalize_room_settings(RoomSettings settings);

// Whether the host may start the match now.
bool room_can_start(const RoomView& room);

// Whether a battle-royale squad room (teams of four) is complete and ready to
// search as a team.
bool room_quick_ready(const RoomView& room);

// One seat per member, from the members' preferred teams in member order. In
// battle royale with teams, members are seated by team (preferred team first,
// else the lowest team with room); otherwise, and for a member no team has
// room for, the seat is the member's position in the list.
std::vector<std::uint8_t> member_teams(const RoomSettings& settings,
                                       std::span<const std::optional<std::uint8_t>> preferred);

// The name of the member sitting in `slot`.
std::optional<std::string> member_name_at_slot(const RoomView& room, std::uint8_t slot);

}  // namespace kestrova::protocol
