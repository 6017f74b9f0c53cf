#pragma once
// The rows of the two online pages of the menu: the players page (a room to
// create or join, the invitations kept and the friends whose rooms have a
// free place) and the room page (what this player may do in the room).

#include <vector>

#include "client/menu/entries.hpp"

namespace kestrova::protocol {
struct RoomSettings;
}

namespace kestrova::client::online_menu {

// Friends and invitations the players page shows at most, with the two
// rows above them.
inline constexpr std::size_t kPlayersRowsMax = 6;
inline constexpr std::size_t kPlayersInvitesMax = 2;
// The friends page's row kinds the players page borrows.
inline constexpr std::uint64_t kInviteRow = 2;
inline constexpr std::uint64_t kJoinableFriendRow = 6;

void players_rows(std::vector<menu::MenuEntry>& out, const menu::RowsInput& in);
void room_rows(std::vector<menu::MenuEntry>& out, const menu::RowsInput& in);

// Whether the room plays a registered player-made challenge map.
bool room_on_challenge_map(const protocol::RoomSettings& settings);

}  // namespace kestrova::client::online_menu
