#include "client/online/match_offers.hpp"

#include <vector>

#include "client/comp/ranked.hpp"
#include "client/input/input.hpp"
#include "client/net/net.hpp"
#include "client/online/online.hpp"
#include "client/online_link/room_actions.hpp"
#include "client/pause/pause.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "client/results/match_offers.hpp"
#include "client/results/results.hpp"
#include "client/session/pause_keys.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/window/input.hpp"

namespace kestrova::client::online {

namespace {

using engine::World;
using menu::MenuText;

bool owns_online(const World&, const session::Match& match) { return match.online.has_value(); }
bool owns_ranked(const World&, const session::Match& match) { return match.online && match.online->ranked; }

std::array<MenuText, 2> room_options(const World&) { return {MenuText::BackToRoom, MenuText::LeaveRoom}; }

// A room's match goes back to its lobby, where the player stays, or leaves
// the room.
void room_option(World& world, std::size_t index) {
    if (index == 0)
        engine::set_next_state(world, AppState::Menu);
    else
        leave_online_match(world);
}

std::array<MenuText, 2> ranked_options(const World& world) {
    const bool group = world.resource<session::Match>().online->group_match;
    return {group ? MenuText::BackToGroup : MenuText::PlayAgain, MenuText::Quit};
}

// After a ranked match: a group goes back to its room (the menu's room page
// shows it once the server sends it); alone, the same search again (all
// four modes when none is kept) from the menu; else the match is left.
void ranked_option(World& world, std::size_t index) {
    const session::Online& online = *world.resource<session::Match>().online;
    if (index == 0 && online.group_match) {
        net::net_send(*world.resource_mut<net::Net>(), protocol::client_msg::BackToRoom{});
        engine::set_next_state(world, AppState::Menu);
        return;
    }
    if (index == 0) {
        std::vector<std::uint8_t> modes = world.resource<online_menu::OnlineUi>().ranked_modes;
        if (modes.empty()) modes = {0, 1, 2, 3};
        online_menu::leave_room(world);
        comp::enter_ranked_queue(world, modes);
        world.remove_resource<OnlineSync>();
        engine::set_next_state(world, AppState::Menu);
        return;
    }
    leave_online_match(world);
}

MenuText leave_room_words(const World&) { return MenuText::LeaveRoom; }

// The server pauses and resumes an online match for everyone.
void ask_resume(World& world) {
    if (auto net = world.get_resource_mut<net::Net>()) net::net_send(*net, protocol::client_msg::Resume{});
}

}  // namespace

void add_match_offers(engine::App& app) {
    results::add_match_offer(app, {.name = "online room",
                                   .precedence = 20,
                                   .owns = owns_online,
                                   .options = room_options,
                                   .option = room_option,
                                   .way_back = leave_room_words,
                                   .leave = leave_online_match,
                                   .resume = ask_resume});
    results::add_match_offer(app, {.name = "ranked match",
                                   .precedence = 25,
                                   .owns = owns_ranked,
                                   .options = ranked_options,
                                   .option = ranked_option});
}

void online_pause_button(World& world) {
    const input::SlotList presses = input::pause_pressed_slots(
        1, world.resource<engine::KeyInput>(), world.resource<engine::Gamepads>(), input::settings_in_force(world),
        world.resource<input::TouchPad>(), world.get_resource<input::PadInputs>());
    if (presses.empty()) return;
    const session::Match& match = world.resource<session::Match>();
    if (match.game.phase.kind == core::PhaseKind::MatchOver) return;
    auto pause = world.get_resource_mut<pause::PauseState>();
    // A sub-page closes as its back row does, onto the row that opened it.
    if (pause && pause->settings_open) {
        pause->settings_open = false;
        pause->selected = 2;
        return;
    }
    if (pause && pause->quit_confirm) {
        pause->quit_confirm = false;
        pause->selected = 3;
        return;
    }
    if (match.online && match.online->can_pause) {
        if (auto net = world.get_resource_mut<net::Net>()) {
            if (match.game.paused)
                net::net_send(*net, protocol::client_msg::Resume{});
            else
                net::net_send(*net, protocol::client_msg::Pause{});
        }
        return;
    }
    // The match runs on: the menu opens over it, and closes again.
    if (pause) pause->over_match = !pause->over_match;
}

engine::SystemConfigs pause_button_system() {
    return engine::SystemConfigs(online_pause_button)
        .after(pause::PauseSet::Update)
        .run_if(engine::Condition(online_match_running) && engine::in_state(AppState::InGame) &&
                engine::Condition(session::pause_keys_allowed));
}

}  // namespace kestrova::client::online
