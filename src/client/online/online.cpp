/*
 * Builds the match on screen from the newest confirmed server state and takes the player out of it
 * again. `needs_match_view` tells when the view has to be built, `enter_online_match` puts a
 * `session::Match` together from `OnlineSync`, the room and `OnlineUi`, and `leave_online_match`
 * drops `OnlineSync`, which stops the systems gated by `online_match_running`. The seat number
 * ties the sources together: a player's index in the game is the member's slot in the room. The
 * plugin fixes the order of the event, display and log systems within a frame.
 */
#include "client/online/online.hpp"

#include <chrono>

#include "client/audio/audio.hpp"
#include "client/camera/resources.hpp"
#include "client/campaign/campaign.hpp"
#include "client/input/input.hpp"
#include "client/net/net.hpp"
#include "client/online/capture.hpp"
#include "client/online/match_offers.hpp"
#include "client/online/match_over_log.hpp"
#include "client/online_link/room_actions.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "client/results/build.hpp"
#include "client/session/neighbours.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::online {

namespace {

// The member seated at `slot`: the first one the room lists there.
const protocol::MemberView* seated(const protocol::RoomView& room, std::size_t slot) {
    // A member without a slot never matches. A null result means nobody sits there, so callers
    // test it before use.
    for (const protocol::MemberView& m : room.members)
        if (m.slot && *m.slot == slot) return &m;
    return nullptr;
}

// Hands the map's id and the wall clock in whole seconds to the session's hook, and does nothing
// when the hook is absent. The count becomes unsigned, so a clock set before 1970 gives 0 instead
// of wrapping to a huge number.
void touch_played_map(engine::World& world, const core::MapId& id) {
    const auto* hooks = world.get_resource<session::Hooks>();
    if (!hooks || !hooks->touch_cached_map) return;
    const auto secs =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    hooks->touch_cached_map(world, id, secs < 0 ? 0 : static_cast<std::uint64_t>(secs));
}

}  // namespace

std::vector<std::optional<std::string>> names_by_slot(const std::optional<protocol::RoomView>& room,
                                                      std::size_t slots) {
    // The result has `slots` entries even without a room, so callers may index it by any player
    // slot. With four slots and members at 0 and 2, entries 1 and 3 stay empty, and a member at
    // slot 5 is never looked up.
    std::vector<std::optional<std::string>> out(slots);
    if (!room) return out;
    for (std::size_t s = 0; s < slots; ++s)
        if (const auto* m = seated(*room, s)) out[s] = m->name;
    return out;
}

std::vector<std::optional<protocol::Looks>> looks_by_slot(const std::optional<protocol::RoomView>& room,
                                                          std::size_t slots) {
    std::vector<std::optional<protocol::Looks>> out(slots);
    if (!room) return out;
    for (std::size_t s = 0; s < slots; ++s)
        if (const auto* m = seated(*room, s)) out[s] = m->looks;
    return out;
}

bool needs_match_view(const engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    // An offline match counts as none, so an online one takes its place.
    if (!match || !match->online) return true;
    // Only a campaign level shown as over can need a second build. Past this line `OnlineSync` is
    // read unchecked, so it must exist by then.
    if (!session::is_campaign(*match) || match->game.phase.kind != core::PhaseKind::MatchOver) return false;
    const auto& sync = world.resource<OnlineSync>().sync;
    if (sync.server_states.empty()) return false;
    return sync.server_states.back().game.phase.kind != core::PhaseKind::MatchOver;
}

void enter_online_match(engine::World& world) {
    const protocol::NetSync& sync = world.resource<OnlineSync>().sync;
    if (sync.server_states.empty()) return;
    // A copy: the confirmed states stay with `OnlineSync`, while this game is changed into the
    // match's own by the move below.
    core::Game game = sync.server_states.back().game;
    const auto seat = static_cast<std::uint8_t>(sync.local_slot);
    const std::optional<protocol::RoomView> room = world.resource<net::Net>().room;
    const std::size_t n = game.player_count;

    session::Online online;
    online.seat = seat;
    online.names = names_by_slot(room, n);
    online.ranks.resize(n);
    online.looks.resize(n);
    const auto looks = looks_by_slot(room, n);
    for (std::size_t s = 0; s < n; ++s) {
        // An empty seat keeps the entry `resize` gave it, and so does the rank of a member who has
        // none.
        if (looks[s]) online.looks[s] = *looks[s];
        if (room)
            if (const auto* m = seated(*room, s); m && m->rank) online.ranks[s] = session::Rank{m->rank->points};
    }
    // Without a room both this and `can_pause` come out false.
    online.ranked = room && room->ranked;
    online.can_pause = room && !room->ranked && game.mode != core::Mode::BattleRoyale;
    const auto& ui = world.resource<online_menu::OnlineUi>();
    online.ranked_mode = ui.search_mode;
    // The menu marks a match from a private room when it sees the start,
    // which may come in this same frame.
    online.group_match = ui.from_private_room || (room && !room->ranked);

    // Has to run before `game` is moved into the match, because `custom` points into its map
    // choice.
    if (const auto* custom = std::get_if<core::map_choice::Custom>(&game.map_choice))
        touch_played_map(world, custom->id);
    world.insert_resource(session::Interp{});
    world.insert_resource(session::Match{std::move(game), std::move(online), 1});
    world.resource_mut<OnlineNotices>()->list.clear();
    // Starts the match with an empty latch, so a press from before it does not count in it.
    if (auto latch = world.get_resource_mut<input::PressLatch>()) *latch = input::PressLatch{};

    // The camera answers the start with the match's view and the seat to
    // follow; a match that follows another in the game fades over.
    const bool in_game = engine::current_state<AppState>(world) == AppState::InGame;
    if (in_game) {
        // The app is already in the game and enters no new state, so the start is announced by a
        // direct call.
        world.resource_mut<engine::NextState<AppState>>()->reset();
        session::announce_match_started(world, true);
    } else {
        engine::set_next_state(world, AppState::InGame);
    }
}

void leave_online_match(engine::World& world) {
    online_menu::leave_room(world);
    // From here `online_match_running` is false even while the `Match` resource still stands, so
    // no more input or spectate target is sent.
    world.remove_resource<OnlineSync>();
    // A co-op campaign's end decides the screen; any other match goes back
    // to the menu.
    if (const auto* c = world.get_resource<campaign::Campaign>(); c && c->coop) {
        if (const auto* hooks = world.get_resource<campaign::CoopHooks>(); hooks && hooks->leave) hooks->leave(world);
        return;
    }
    engine::set_next_state(world, AppState::Menu);
}

bool online_match_running(const engine::World& world) {
    // Both halves are needed: the match can outlast its netcode state, as it does on leaving.
    const auto* match = world.get_resource<session::Match>();
    return match && match->online && world.has_resource<OnlineSync>();
}

void plugin(engine::App& app) {
    engine::World& world = app.world();
    if (!world.has_resource<OnlineNotices>()) app.insert_resource(OnlineNotices{});
    if (!world.has_resource<LastRoom>()) app.insert_resource(LastRoom{});
    app.add_message<net::NetEvent>();
    // The three run in this order after the frame's network intake, so the display works with
    // events already applied and the log sees what the display made of them.
    app.add_systems(engine::PreUpdate,
                    engine::chain(forward_net_events, online_display_system, log_online_match_over)
                        .after(net::NetSet::Intake));
    app.add_systems(engine::FixedUpdate,
                    engine::SystemConfigs(online_input_system).run_if(engine::Condition(online_match_running)));
    app.add_systems(engine::Update,
                    engine::SystemConfigs(send_spectate_target)
                        .run_if(engine::Condition(online_match_running) && engine::in_state(AppState::InGame)));
    app.on_exit(AppState::InGame, end_online_match);
    add_match_offers(app);
    app.add_systems(engine::Update, pause_button_system());
    // The capture presses the results' first option through the hook, where
    // its test watches the press.
    app.world().init_resource<Hooks>().post_match_action = results::post_match_action;
    add_online_capture(app);
}

}  // namespace kestrova::client::online
