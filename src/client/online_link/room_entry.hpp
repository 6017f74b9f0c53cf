#pragma once
// The ways into a room: creating one from the local set-up or joining one by
// its code, over a link brought in line with the settings first.

#include <string>
#include <string_view>

namespace kestrova::engine {
class World;
}

namespace kestrova::client::online_menu {

// The name the game server knows the player by: the typed name when signed
// out, the account's nickname when it is known, else the server's greeting
// name, else "Jogador". May be empty.
std::string online_player_name(const engine::World& world);

// Makes the link match the settings: a live link to the same address with
// the same token only takes the current name; anything else is torn down and
// reopened, and a link that cannot be started leaves "could not connect".
void sync_server_link(engine::World& world);

// Without a valid name (and no account) the name field opens first, with the
// request as its follow-up; a join needs a four-letter code, else the code
// field opens. Nothing is sent while an earlier request is unanswered.
void create_or_join_room(engine::World& world, bool join);

// Leaves the current room, if any, and joins the one of `code`.
void join_room_by_code(engine::World& world, std::string_view code);

}  // namespace kestrova::client::online_menu
