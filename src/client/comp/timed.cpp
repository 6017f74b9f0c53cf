/*
 * Runs the account's per-frame upkeep as three systems that share OnlineUi, Net and Settings.
 * cull_expired_invites ages out invitations and marks, and keeps the menu cursor on the same row
 * while the list shrinks. keep_server_link opens or drops the presence link, using Net's quiet
 * flag to tell its own link from others and next_attempt as both retry timer and greeting
 * deadline. reread_after_reconnection compares a loss counter with the one it remembers to spot a
 * new welcome. Each returns early when a resource it needs is absent.
 */
#include "client/comp/timed.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "client/comp/comp.hpp"
#include "client/comp/neighbours.hpp"
#include "client/comp/sign_in.hpp"
#include "client/env.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "client/online_link/room_entry.hpp"
#include "client/records/app_state.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::comp {
namespace {

using online_menu::OnlineUi;

// The limit itself counts as expired: an invitation kept at 10.0 s goes in the first frame whose
// clock reads 130.0 s or more.
bool invite_gone(const online_menu::KeptInvite& k, float now) { return now - k.at >= kKeptInviteSecs; }
bool mark_gone(const online_menu::SentInvite& m, float now) { return now - m.at >= kInvitedMarkSecs; }

// A read-only check made every frame, so that cull, with its two list builds and its mutable
// access, runs only when something will be erased.
bool anything_expired(const OnlineUi& ui, float now) {
    return std::ranges::any_of(ui.kept_invites, [now](const auto& k) { return invite_gone(k, now); }) ||
           std::ranges::any_of(ui.sent_invites, [now](const auto& m) { return mark_gone(m, now); });
}

// Builds the rows through the hook, the same way before and after the erase, so that cull can
// compare them. Without the hook the list is empty and the selection is left alone.
std::vector<menu::MenuEntry> friends_list(const engine::World& world, const OnlineUi& ui) {
    const auto* n = world.get_resource<Neighbours>();
    if (!n || !n->friends_entries) return {};
    return n->friends_entries(ui.friends, ui.kept_invites);
}

// Rows disappear with their invitations, so a bare index would slide onto another entry. The
// selected entry is copied first, then the lists are erased, then the entry is looked up again:
// with row 3 selected and row 1 gone, it is found at 2.
void cull(engine::World& world, float now) {
    const auto* state = world.get_resource<menu::MenuState>();
    const bool on_friends = state && state->page == menu::MenuPage::Friends;
    std::optional<menu::MenuEntry> held;
    if (on_friends) {
        const auto before = friends_list(world, world.resource<OnlineUi>());
        if (state->selected < before.size()) held = before[state->selected];
    }
    {
        OnlineUi& ui = *world.resource_mut<OnlineUi>();
        std::erase_if(ui.kept_invites, [now](const auto& k) { return invite_gone(k, now); });
        std::erase_if(ui.sent_invites, [now](const auto& m) { return mark_gone(m, now); });
    }
    if (!held) return;
    const auto after = friends_list(world, world.resource<OnlineUi>());
    const auto at = std::ranges::find(after, *held);
    // The selected entry was itself removed or changed; the index stays as it was.
    if (at == after.end()) return;
    const auto index = static_cast<std::size_t>(at - after.begin());
    if (world.resource<menu::MenuState>().selected != index)
        world.resource_mut<menu::MenuState>()->selected = index;
}

// Starts from a dropped connection, then fills in the address and token that keep_server_link
// later compares with the settings. The retry time is set before connecting, so a failed try also
// waits its 30 s.
void open_presence_link(engine::World& world, const settings::Settings& s, double now) {
    std::string name = online_menu::online_player_name(world);
    auto net = world.resource_mut<net::Net>();
    net::net_drop_connection(*net);
    net->server_url = env::normalize_server_url(s.server_url);
    net->name = std::move(name);
    net->token = s.account_token;
    net->quiet = true;
    net->next_attempt = now + kPresenceRetrySecs;
    net::net_connect(*net, net::Connecting);
    // No link came out of the attempt. Back in Idle, keep_server_link tries again once
    // next_attempt has passed.
    if (!net->link) net->state = net::Idle;
}

}  // namespace

void keep_server_link(engine::World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    const auto* link = world.get_resource<net::Net>();
    const auto* time = world.get_resource<engine::Time>();
    if (!s || !link || !time) return;
    const net::Net& n = *link;
    const double now = time->elapsed.as_secs_f64();
    if (n.state == net::Idle) {
        if (s->account_token && !n.replaced && n.next_attempt <= now && !n.room) open_presence_link(world, *s, now);
        return;
    }
    if (!n.quiet || n.room) return;
    // The address is normalised here just as it was when stored; comparing the raw setting could
    // make an unchanged address look new and drop the link every frame. The last case is a
    // connection that still has no account when its retry time comes.
    const bool stale = !s->account_token || n.token != s->account_token ||
                       n.server_url != env::normalize_server_url(s->server_url) ||
                       (n.state == net::Connected && !n.account && n.next_attempt <= now);
    if (stale) net::net_drop_connection(*world.resource_mut<net::Net>());
}

void reread_after_reconnection(engine::World& world) {
    const auto* n = world.get_resource<net::Net>();
    if (!n) return;
    // The losses counted at the last welcome: a welcome after any (also a
    // first one, after the server could not be reached) reads again.
    auto& seen = world.local<std::uint32_t>();
    // Leaving before seen is updated lets losses add up while offline: if they go from 0 to 2, the
    // first connected frame finds 0 against 2, reads once and remembers 2.
    if (!n->connected) return;
    const bool again = seen != n->losses;
    seen = n->losses;
    if (!again) return;
    request_home_data(world);
    const auto* ui = world.get_resource<OnlineUi>();
    const auto* hooks = world.get_resource<Neighbours>();
    // The pass is asked for again only if a view of it was already held.
    if (signed_in(world) && ui && ui->shop_ui.pass.view && hooks && hooks->request_pass_state)
        hooks->request_pass_state(world);
}

void cull_expired_invites(engine::World& world) {
    const auto* time = world.get_resource<engine::Time>();
    const auto* ui = world.get_resource<OnlineUi>();
    if (!time || !ui) return;
    const float now = time->elapsed_secs();
    if (anything_expired(*ui, now)) cull(world, now);
    const auto* state = world.get_resource<menu::MenuState>();
    const auto* app = world.get_resource<engine::State<AppState>>();
    if (state && state->page == menu::MenuPage::Friends && app && app->get() == AppState::Menu)
        refresh_friends(world, kFriendsPageRefreshSecs);
}

}  // namespace kestrova::client::comp
