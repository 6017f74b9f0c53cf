#pragma once
// The clan page's requests and their answers: one clan action on its way at
// a time, the player's own clan asked for again whenever an action fails, and
// only the answer each request waits for taken.

#include <cstdint>

#include "client/api/api_request.hpp"

namespace kestrova::engine {
class World;
}
namespace kestrova::client::api {
struct ApiEvent;
}

namespace kestrova::client::comp {

// Dropped while another clan action is on its way; else sent, and the
// page's armed prompt and the status line cleared.
void send_clan_request(engine::World& world, api::ApiRequest request);
// Never blocked by an action on its way.
void request_my_clan(engine::World& world);

// The answers of kinds 25 to 33.
void apply_clan_answer(engine::World& world, const api::ApiEvent& event);

}  // namespace kestrova::client::comp
