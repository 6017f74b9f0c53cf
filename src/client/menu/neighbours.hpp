#pragma once
// What the menu pages read of the online client, which comes later: the
// online menus' state kept from the web service. Each record holds only the
// fields the local pages read; the online modules take it over (and grow it)
// when they are built. Until then nobody inserts them, and an absent resource is
// the neutral case: not in a room, no ranked search, signed out, nothing
// loaded, no crates, no notice.

#include <cstdint>
#include <optional>
#include <string>

#include "protocol/web_records.hpp"

namespace kestrova::client {

namespace online_menu {
// Resource of the online menus.
struct OnlineUi {
    bool ranked_search = false;  // a ranked search is running
    bool room_ranked = false;    // the room the player is (or was last) in came from the ranked queue
    std::uint32_t crates = 0;    // the crate list's count
    std::optional<std::uint32_t> account_crates;  // present while the account is loaded
    std::optional<std::uint32_t> road_crates;     // present while the trophy-road view is
    std::optional<std::string> account_nickname;  // present while the account is loaded
    std::optional<std::string> server_nickname;   // the nickname given to the game server
    std::string room_code;                        // the room code being typed
    std::optional<protocol::FriendsView> friends;  // the signed-in player's friends, once loaded
};
}  // namespace online_menu

}  // namespace kestrova::client
