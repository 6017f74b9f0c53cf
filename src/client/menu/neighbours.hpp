#pragma once
// What the menu pages read of the online client, which comes later: the
// game-server link with the room the player is in, and the online menus'
// state kept from the web service. Each record holds only the fields the
// local pages read; the online modules take them over (and grow them) when
// they are built. Until then nobody inserts them, and an absent resource is
// the neutral case: not in a room, no ranked search, signed out, nothing
// loaded, no crates, no notice.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "core/game/map_choice.hpp"
#include "core/game/mode.hpp"
#include "core/game/rules.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client {

namespace net {
// The room the player is in, as the game server last described it.
struct RoomView {
    bool ranked = false;     // came from the ranked queue
    bool searching = false;  // a ranked team search runs
    bool playing = false;    // its match runs (else it is in its lobby)
    bool bots = true;        // bots fill the empty places
    std::uint8_t host = 0;   // seat of the host
    std::uint8_t you = 0;    // this player's seat
    core::Mode mode = core::Mode::Classic;
    core::Rules rules;
    core::MapChoice map;  // the room settings' map
};
// Resource of the game-server link.
struct Net {
    std::optional<RoomView> room;
};
// A seat's emote as the game server relays it to the room, the sender's own
// included.
struct EmoteRelay {
    std::uint8_t seat = 0;
    std::string id;
};
// Message: what the link received; only its emote kind so far.
struct NetEvent {
    std::variant<EmoteRelay> event;
};
// Hands a message for the game server to the link, which sends it or
// queues it while the connection is down. Until the online client exists
// nothing is sent.
template <typename ClientMsg>
void net_send(Net&, const ClientMsg&) {}
}  // namespace net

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
