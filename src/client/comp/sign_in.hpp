#pragma once
// Signing in and out: the form requests (one at a time, only its own answer
// taken), the e-mail code form's senders, what being signed in means when it
// begins and ends, and the friends list kept fresh while it lasts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/api/api_request.hpp"
#include "client/comp/neighbours.hpp"
#include "client/menu/menu.hpp"

namespace kestrova::engine {
class World;
}  // namespace kestrova::engine

namespace kestrova::protocol {
struct Account;
struct FriendsView;
}  // namespace kestrova::protocol
namespace kestrova::client::api {
struct ApiEvent;
}  // namespace kestrova::client::api

namespace kestrova::client::comp {

// Sent only while no other form request is on its way; false when dropped.
bool send_form_request(engine::World& world, api::ApiRequest request);
// True once for the pending form request's own answer, which ends it.
bool take_pending_form(engine::World& world, std::uint64_t id);
void show_status(engine::World& world, std::string text, bool error);

// The code to `login.email`, or the e-mail field reopened when it is refused.
void send_login_code(engine::World& world);
// The new account from the form, or the refused field reopened; nothing at
// all without the service's ticket.
void submit_sign_up(engine::World& world);
// An unsigned 16-bit decimal with an optional leading "+".
std::optional<std::uint16_t> parse_birth_year(std::string_view text);

void finish_sign_in(engine::World& world, const protocol::Account& account, const std::string& token);
void sign_out(engine::World& world, std::string text, bool error);
// Back to the address, which is kept; a late answer is dropped.
void reset_sign_in(engine::World& world);

// The sign-in page, and `then` once signed in.
void open_sign_in_then(engine::World& world, std::optional<menu::MenuPage> then, std::uint64_t arg = 0);
// Asks for the friends list unless the last ask is younger than `min_age`
// seconds; nothing while signed out.
void refresh_friends(engine::World& world, float min_age);

bool signed_in(const engine::World& world);

}  // namespace kestrova::client::comp
