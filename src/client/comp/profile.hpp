#pragma once
// Any player's public profile: opening it, its answer, the friendship the
// page asks for, and the answers of the friends list and its requests.

#include <cstdint>
#include <string>
#include <string_view>

#include "client/texts.hpp"

namespace kestrova::engine {
class World;
}
namespace kestrova::client::api {
struct ApiEvent;
}
namespace kestrova::client::online_menu {
struct OnlineUi;
}

namespace kestrova::client::comp {

std::string now_friends_text(Lang lang, std::string_view nick);
std::string request_sent_text(Lang lang, std::string_view nick);

// Pushes page 9 for `nick` and asks for the profile (and, signed in, a
// fresh enough friends list); the page shows loading until the answer.
void open_player_profile(engine::World& world, const std::string& nick);

// The friend request for `nick` as a form request; nothing while another
// form request is on its way.
void add_friend(engine::World& world, const std::string& nick);

// The answers of kinds 12 (profile), 14 (friends list), 15 (friend
// request), 16 and 17 (accept, remove).
void apply_profile_answer(engine::World& world, const api::ApiEvent& event);
void apply_friends_answer(engine::World& world, const api::ApiEvent& event);

}  // namespace kestrova::client::comp
