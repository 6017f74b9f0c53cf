/*
 * Carries the network link's room, queue, redirect and disconnect events over to the menu's page,
 * the online state and the sounds. apply_net_events_to_menu collects the events, runs them in
 * order through a Frame that works on a copy of the menu state, then updates the error notice and
 * writes the page and sounds out. forget_refused_tokens handles only a refused session and needs
 * no menu or link resource, so it also works where those are absent.
 */
#include "client/online/net_events.hpp"

#include <algorithm>
#include <type_traits>
#include <variant>
#include <vector>

#include "client/api/reply.hpp"
#include "client/audio/audio.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "client/service_texts.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"

namespace kestrova::client::online_menu {
namespace {

using menu::MenuPage;
using menu::MenuState;

constexpr std::uint8_t kOpenSound = 18;
constexpr std::uint8_t kCloseSound = 19;

bool last_back_is(const MenuState& s, MenuPage page) { return !s.back.empty() && s.back.back().page == page; }
// The rules opened from the room count as the room, since they have to close with it.
bool room_on_top(const MenuState& s) {
    return s.page == MenuPage::Room || (s.page == MenuPage::Rules && last_back_is(s, MenuPage::Room));
}
// Used when the player stays on a page opened from a room that is gone, so that going back does
// not lead into it.
void drop_room_entries(MenuState& s) {
    std::erase_if(s.back, [](const menu::BackEntry& e) { return e.page == MenuPage::Room; });
}
void go_back(MenuState& s) {
    if (s.back.empty()) return;
    const menu::BackEntry e = s.back.back();
    s.back.pop_back();
    s.page = e.page;
    s.arg = e.arg;
    s.selected = e.selected;
    s.edit.reset();
}
// With `replace` the current page is not remembered: a room that takes the place of the ranked
// search goes back to the page before the search, not to a search that has ended.
void open_room_page(MenuState& s, bool replace) {
    s.edit.reset();
    if (!replace) s.back.push_back({s.page, s.arg, s.selected});
    s.page = MenuPage::Room;
    s.arg = 0;
    s.selected = 0;
}

bool is_server_error(const net::DisconnectReason& r, protocol::ServerErrorKind kind) {
    const auto* server = std::get_if<net::reason::Server>(&r);
    return server && server->error.kind == kind;
}

// A session the server refused signs the player out wherever the player is:
// the token goes (so the presence link stops offering it every few seconds)
// with the account's records, and the menus say why when the player is
// next there. True when the reason is that refusal.
bool forget_refused_token(engine::World& world, OnlineUi& ui, const net::DisconnectReason& reason) {
    if (!is_server_error(reason, protocol::ServerErrorKind::BadToken)) return false;
    // The message is set only when a token was actually stored, so a repeated refusal finds none
    // and leaves the status alone. The account and friends are cleared either way.
    if (auto settings = world.get_resource_mut<settings::Settings>(); settings && settings.get().account_token) {
        settings->account_token.reset();
        // A session that expired signs the player out here too (the link's
        // next hello may come before the service's answer): in the same
        // words.
        api::ApiError unauthorized;
        unauthorized.error = api::ApiErrorCode::Unauthorized;
        const api::ApiFailure expired = api::failure::Service{401, unauthorized};
        ui.status = Status{api_error_text(settings.get().lang, expired), true};
    }
    ui.account.reset();
    ui.friends.reset();
    return true;
}

// One update's working set. `menu` refers to the caller's copy, not to the resource, and sounds
// are queued here to be sent once the events are done.
struct Frame {
    engine::World& world;
    MenuState& menu;
    net::Net& net;
    OnlineUi& ui;
    std::vector<std::uint8_t> sounds;

    void drop_search() {
        ui.searching = false;
        ui.queued_modes.reset();
        ui.queue.reset();
        ui.search_mode = 0;
    }

    void room_view(const net::event::Room& e) {
        ui.room_busy = false;
        if (e.room.settings.mode == core::Mode::Campaign) return;
        // The player has already left, but the server's view of the room can still arrive; it is
        // discarded so that the room does not reopen. The flag holds until RoomLeft or a
        // disconnect clears it.
        if (ui.left_room) {
            net.room.reset();
            return;
        }
        if (!e.room.ranked) {
            ui.room_ranked = false;
            // Friends opened from the room stays open, as the player is still in that room and a
            // view of it must not pull the page away. On pages not named here the view changes
            // nothing on screen.
            if (menu.page == MenuPage::Players ||
                (menu.page == MenuPage::Friends && !last_back_is(menu, MenuPage::Room))) {
                open_room_page(menu, false);
                sounds.push_back(kOpenSound);
            }
            return;
        }
        drop_search();
        ui.room_ranked = true;
        if (menu.page == MenuPage::Players || menu.page == MenuPage::Ranked || menu.page == MenuPage::RankedSearch) {
            open_room_page(menu, menu.page == MenuPage::RankedSearch);
            sounds.push_back(kOpenSound);
        }
    }

    void room_left() {
        ui.room_busy = false;
        ui.left_room = false;
        // online_hub_page is given `ui` before room_ranked is cleared, here and in disconnected;
        // moving the reset up would change what it is handed.
        if (room_on_top(menu))
            menu::return_to_menu_page(menu, menu::online_hub_page(&ui));
        else if (menu.page == MenuPage::Friends && last_back_is(menu, MenuPage::Room))
            drop_room_entries(menu);
        ui.room_ranked = false;
    }

    void queue(const net::event::Queue& e) {
        // A status means the search goes on, and a found mode means it ended in a match; neither
        // may close the search page.
        if (e.status || net.found_mode != net::kNoMode) return;
        // Read before drop_search, which clears both values.
        const bool had = ui.searching || ui.queue;
        drop_search();
        if (had && menu.page == MenuPage::RankedSearch) go_back(menu);
    }

    void match_found() {
        ui.from_private_room = net.room && !net.room->ranked;
        ui.room_ranked = true;
        sounds.push_back(kOpenSound);
    }

    void disconnected(const net::event::Disconnected& e) {
        using K = protocol::ServerErrorKind;
        ui.room_busy = false;
        ui.room_code.clear();
        ui.room_maps.reset();
        // While the link is resuming, a room the player left may still be sent again, so the flag
        // is kept for room_view to discard it. A NotInRoom error settles that there is no such
        // room.
        if (net.state != net::Resuming || is_server_error(e.reason, K::NotInRoom)) ui.left_room = false;
        const bool bad_token = forget_refused_token(world, ui, e.reason);
        const bool searched = ui.searching || ui.queue;
        drop_search();
        if (searched) net.queue_status.reset();
        // The friends were just cleared with the account, so their page closes. This comes before
        // the room test below: going back may land on the room page, which that test then closes
        // too if the room is gone.
        if (bad_token && menu.page == MenuPage::Friends) {
            if (last_back_is(menu, MenuPage::Room))
                go_back(menu);
            else
                menu::return_to_menu_page(menu, MenuPage::Home);
        }
        if (searched && menu.page == MenuPage::RankedSearch) {
            go_back(menu);
            sounds.push_back(kCloseSound);
        }
        // A room still held by the link keeps its page open through the break in connection.
        if (net.room) return;
        if (room_on_top(menu)) {
            menu::return_to_menu_page(menu, menu::online_hub_page(&ui));
            ui.room_ranked = false;
            sounds.push_back(kCloseSound);
        } else if (menu.page == MenuPage::Friends && last_back_is(menu, MenuPage::Room)) {
            drop_room_entries(menu);
        }
    }

    // Each distinct notice shows for six seconds, however often it repeats.
    void mirror_notice(float now) {
        if (!net.last_error) {
            ui.error_seen.reset();
            return;
        }
        // The time is stamped only when the reason changes. A reason first seen at second 10 and
        // repeated at 12 still goes at the first run past 16; both records are then cleared, so a
        // later occurrence counts as new.
        if (!ui.error_seen || !(ui.error_seen->reason == *net.last_error)) {
            ui.error_seen = ErrorSeen{*net.last_error, now};
        } else if (now - ui.error_seen->at > kNoticeSecs) {
            net.last_error.reset();
            ui.error_seen.reset();
        }
    }
};

}  // namespace

void forget_refused_tokens(engine::World& world) {
    // The reasons are copied out before the world is changed. One is enough, as they are all the
    // same refusal and the first pass already removes the token.
    std::vector<net::DisconnectReason> refused;
    for (const net::NetEvent& e : world.read_messages<net::NetEvent>())
        if (const auto* gone = std::get_if<net::event::Disconnected>(&e.event);
            gone && is_server_error(gone->reason, protocol::ServerErrorKind::BadToken))
            refused.push_back(gone->reason);
    if (refused.empty() || !world.has_resource<OnlineUi>()) return;
    forget_refused_token(world, *world.resource_mut<OnlineUi>(), refused.front());
}

void apply_net_events_to_menu(engine::World& world) {
    std::vector<net::NetEvent> events;
    // Named by type, so an event added to the variant cannot shift another
    // into this list.
    const auto for_the_menu = [](const net::NetEvent& e) {
        return std::visit(
            [](const auto& ev) {
                using E = std::decay_t<decltype(ev)>;
                return std::is_same_v<E, net::event::Room> || std::is_same_v<E, net::event::RoomLeft> ||
                       std::is_same_v<E, net::event::Queue> || std::is_same_v<E, net::event::Redirected> ||
                       std::is_same_v<E, net::event::Disconnected>;
            },
            e.event);
    };
    for (const net::NetEvent& e : world.read_messages<net::NetEvent>())
        if (for_the_menu(e)) events.push_back(e);
    auto* menu = world.get_resource<MenuState>();
    auto* net = world.get_resource<net::Net>();
    auto* ui = world.get_resource<OnlineUi>();
    if (!menu || !net || !ui) return;
    const float now = world.resource<engine::Time>().elapsed_secs();
    // True while mirror_notice would change nothing, so its tests must match the ones there.
    // Together with an empty event list it lets an idle update return before the link and online
    // state are taken for writing.
    const bool notice_steady = ui->error_seen && net->last_error && ui->error_seen->reason == *net->last_error &&
                               now - ui->error_seen->at <= kNoticeSecs;
    if (events.empty() && (notice_steady || (!net->last_error && !ui->error_seen))) return;

    // The page is a copy written back only when it moved, so the menu
    // rebuilds only then.
    MenuState m = *menu;
    net::Net& n = *world.resource_mut<net::Net>();
    OnlineUi& u = *world.resource_mut<OnlineUi>();
    Frame f{world, m, n, u, {}};
    // Order matters: with left_room set and the Players page open, Room, RoomLeft, Room discards
    // the first view, clears the flag, and opens the page for the second.
    for (const net::NetEvent& e : events) {
        if (const auto* room = std::get_if<net::event::Room>(&e.event))
            f.room_view(*room);
        else if (std::holds_alternative<net::event::RoomLeft>(e.event))
            f.room_left();
        else if (const auto* queue = std::get_if<net::event::Queue>(&e.event))
            f.queue(*queue);
        else if (std::holds_alternative<net::event::Redirected>(e.event))
            f.match_found();
        else if (const auto* gone = std::get_if<net::event::Disconnected>(&e.event))
            f.disconnected(*gone);
    }
    // Runs after the events, and also in an update without any, since a notice has to expire by
    // time alone.
    f.mirror_notice(now);
    world.set_resource_if_neq<MenuState>(std::move(m));
    for (const std::uint8_t id : f.sounds) world.write_message(audio::PlaySfx{id});
}

}  // namespace kestrova::client::online_menu
