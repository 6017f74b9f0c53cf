#pragma once
// The season pass: its state asked of the web service (again once it is
// stale), the paid track's purchase, and the service's answers to both.
// The state is the shop state's `pass` record in the online menus; the
// shop's plugin hands the requests to the account client's page steps.

namespace kestrova::engine {
class World;
}
namespace kestrova::client::api {
struct ApiEvent;
}

namespace kestrova::client::shop {

// A view this old (real seconds) is asked for again.
inline constexpr float kStaleSecs = 20.0f;

// Signed in: asks for the pass; the view kept stays on screen meanwhile.
void request_pass_state(engine::World& world);
// Asks unless a request is out or the view is at most 20 s old.
void refresh_pass_if_stale(engine::World& world);
// Buys the paid track: nothing while a purchase is out, without a view or
// with the track owned. The balance and the second press were checked by
// the row's action.
void request_pass_purchase(engine::World& world);

// The answers to the pass state and the purchase; an answer that is not
// the one awaited changes nothing.
void apply_pass_response(engine::World& world, const api::ApiEvent& event);

}  // namespace kestrova::client::shop
