/*
 * Keeps the toast queue and answers the questions asked of it: which toasts match, how long one
 * shows, whether a room can be joined now, and where the card goes. push and pop share shown_since
 * with whatever draws the front, and clear it when that front's time must start afresh.
 */
#include <algorithm>
#include <cmath>

#include "client/invite_toast/invite_toast.hpp"
#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "client/records/app_state.hpp"
#include "client/records/online_ui.hpp"
#include "engine/app/state.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::invite_toast {

namespace sn = protocol::social_notice;

bool toasts_match(const Toast& a, const Toast& b) {
    if (a.index() != b.index()) return false;
    if (const auto* x = std::get_if<sn::Invite>(&a)) {
        const auto& y = std::get<sn::Invite>(b);
        return x->from == y.from && x->code == y.code;
    }
    return a == b;
}

float display_secs(const Toast& t) { return std::holds_alternative<sn::Invite>(t) ? kInviteSecs : kNoticeSecs; }

// Walks from the back, so erasing an entry does not shift the ones still to be checked.
void Toasts::push(Toast t) {
    bool front_went = false;
    for (std::size_t i = queue.size(); i-- > 0;)
        if (toasts_match(queue[i], t)) {
            front_went |= i == 0;
            queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
        }
    // A matching toast behind the front leaves the clock alone. If the front itself matched, the
    // toast now in front gets its full time.
    if (front_went || queue.empty()) shown_since.reset();
    queue.push_back(std::move(t));
    // The front dropped for room keeps the clock running: the next one
    // shows out the time left, as it would had the queue been shorter.
    while (queue.size() > kMaxToasts) queue.pop_front();
}

void Toasts::pop() {
    if (!queue.empty()) queue.pop_front();
    shown_since.reset();
}

JoinState join_state(const engine::World& world) {
    const auto* net = world.get_resource<net::Net>();
    // The match is tested before the search, so InMatch wins when both hold.
    if (engine::current_state<AppState>(world) == AppState::InGame || (net && net->room && net->room->ranked))
        return JoinState::InMatch;
    const auto* menu = world.get_resource<menu::MenuState>();
    const auto* ui = world.get_resource<online_menu::OnlineUi>();
    if ((menu && menu->page == menu::MenuPage::RankedSearch) || (ui && ui->queue)) return JoinState::InQueue;
    return JoinState::Joinable;
}

float toast_top(const ToastPlace& p) {
    if (!p.in_match) return 31;
    if (!p.touch || !p.has_view) return 26;
    // With 13 rows h is 232; in a window 270 high and wider than that, v is 19 and the result 45.
    const float h = 16.0f * static_cast<float>(p.view_rows) + 24;
    float v = 0;
    if (p.width >= p.height) {
        v = std::round((p.height - h) / 2);
    } else {
        const float m = p.compact ? 8 : 58;
        // In a tall window the max keeps a frame too high for the space from pulling v above the
        // margin m.
        v = std::round(std::max(p.height - 132 - m - h, 0.0f) / 2) + m;
    }
    return v + 26;
}

float card_width(float screen_width) { return std::min(260.0f, std::max(120.0f, screen_width - 12)); }

}  // namespace kestrova::client::invite_toast
