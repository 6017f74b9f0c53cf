#pragma once
// Short notices at the top of the window, over menus and matches: a friend's
// invitation into a room (joined with one key, button or tap, or dismissed),
// a friend request, an accepted request, a gift and coins for an advert.
// One shows at a time; the invitation is also kept for the friends page.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "client/texts.hpp"
#include "protocol/room_records.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::net {
struct NetEvent;
}
namespace kestrova::client::input {
enum class InputKind : std::uint8_t;
}

namespace kestrova::client::invite_toast {

// Invite, Request, Accepted, Gift, Coins.
using Toast = protocol::SocialNotice;

inline constexpr std::size_t kMaxToasts = 5;
inline constexpr float kInviteSecs = 20.0f;
inline constexpr float kNoticeSecs = 6.0f;

// Two invitations match on sender and room alone; other toasts on every field.
bool toasts_match(const Toast& a, const Toast& b);
float display_secs(const Toast& t);

// Resource: the queue, front first; only the front shows.
struct Toasts {
    std::deque<Toast> queue;
    // Frame-clock seconds since the front began to show; none while nothing
    // shows or its clock must start again.
    std::optional<float> shown_since;

    // A matching toast goes, the new one joins at the back, and the oldest
    // leave past five.
    void push(Toast t);
    void pop();
};

// Component: the root of the toast on screen.
struct ToastRoot {};

enum class JoinState : std::uint8_t {
    InMatch,  // a match, or a ranked room, is under way
    InQueue,  // the ranked search is on
    Joinable,
};
JoinState join_state(const engine::World& world);

// ---- texts

// "Bia te chamou: Clássico", "+50 coins for the ad"; a gift of a key the
// catalogue lacks names "?".
std::string toast_message(Lang lang, const Toast& t);
// The reason an invitation cannot be joined now, first letter upper-cased;
// empty for a joinable one.
std::string toast_hint(Lang lang, JoinState state);
// "Entrar [F2]", "Ignorar [X]", "Join" on touch.
std::string chip_label(Lang lang, bool join, input::InputKind device);

// ---- placement

// The top edge of the toast in UI pixels: fixed outside a match and in
// one, except a touch match, where it follows the arena's frame.
struct ToastPlace {
    bool in_match = false;
    bool touch = false;
    bool has_view = false;
    std::int32_t view_rows = 13;
    bool compact = false;  // the battle royale's fixed window
    float width = 480, height = 270;
};
float toast_top(const ToastPlace& p);
float card_width(float screen_width);

// ---- the commands the keys, chips and server events queue

// The frame's invitations and social notices, in arrival order.
void take_notices(engine::World& world, const std::vector<net::NetEvent>& events);
// Joins the front invitation's room when it can be joined now; else nothing.
void accept_toast(engine::World& world);
void dismiss_toast(engine::World& world);

void plugin(engine::App& app);

}  // namespace kestrova::client::invite_toast
