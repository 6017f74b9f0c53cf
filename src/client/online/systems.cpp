// The online match's systems: the server's events handed on, the match on
// screen rebuilt each frame from the netcode's view, the local input fed to
// the prediction each fixed step, and the spectated player sent to the
// server.
#include <algorithm>
#include <vector>

#include "client/camera/resources.hpp"
#include "client/input/input.hpp"
#include "client/net/net.hpp"
#include "client/online/online.hpp"
#include "client/render_campaign/render_campaign.hpp"
#include "client/records/match.hpp"
#include "engine/app/commands.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "engine/window/window_plugin.hpp"

namespace kestrova::client::online {

namespace {

namespace cm = protocol::client_msg;

// Stands for a missing position; online_display_system must not blend to or from it.
constexpr std::int32_t kHidden = -1000000;  // a miner not on the board

}  // namespace

// Copies the events out first, because applying them needs the whole world while this system is
// still reading from it. The queued command then applies them in the order they were read.
void forward_net_events(engine::World& world) {
    std::vector<net::NetEvent> events;
    for (const net::NetEvent& e : world.read_messages<net::NetEvent>()) events.push_back(e);
    if (events.empty()) return;
    world.commands().queue([events = std::move(events)](engine::World& w) {
        for (const net::NetEvent& e : events) apply_net_event(w, e);
    });
}

// Writes the netcode's view into the same Match and Interp resources each frame. Without a view it
// returns before touching either, so the last picture stays up.
void online_display_system(engine::World& world) {
    auto sync_res = world.get_resource_mut<OnlineSync>();
    auto match_res = world.get_resource_mut<session::Match>();
    if (!sync_res || !match_res || !match_res->online) return;
    // The sync moves on every frame, so going round change detection keeps it from counting as
    // changed each time.
    protocol::NetSync& sync = sync_res.bypass_change_detection().sync;
    // Ping is in milliseconds and lead in seconds: 80 becomes 0.08. With no ping known, the
    // earlier lead stays.
    if (const auto* net = world.get_resource<net::Net>(); net && net->ping) sync.lead = *net->ping / 1000.0;
    const auto& fixed = world.resource<engine::FixedTime>();
    const auto& time = world.resource<engine::Time>();
    const float alpha = fixed.overstep_fraction();
    const auto view =
        protocol::interpolated_view(sync, time.elapsed.as_secs_f64(), time.delta.as_secs_f64(), alpha);
    if (!view) return;

    session::Match& match = *match_res;
    // The campaign actors blend from where they were drawn, as in a local level.
    if (auto track = world.get_resource_mut<render_campaign::Track>())
        render_campaign::capture_track(track.bypass_change_detection(), match.game);
    // Must come after capture_track, which needs the game as it was last drawn.
    match.game = view->to->game;
    auto interp = world.resource_mut<session::Interp>();
    interp->players_before.clear();
    const auto& from = view->from->game.players;
    const auto& to = view->to->game.players;
    const std::size_t both = std::min(from.size(), to.size());
    interp->players_before.resize(to.size());
    // Each player starts with the target as its own starting point, so one without a usable
    // earlier position stands still instead of sliding.
    for (std::size_t i = 0; i < to.size(); ++i) interp->players_before[i] = {to[i].x, to[i].y};
    // Real starting points go in only where both ends are on the board. A player appearing at x =
    // 5 would otherwise sweep in from -1000000.
    for (std::size_t i = 0; i < both; ++i)
        if (from[i].x != kHidden && to[i].x != kHidden) interp->players_before[i] = {from[i].x, from[i].y};
    interp->bombs_before.clear();
    for (const core::Bomb& b : view->from->game.bombs) interp->bombs_before.push_back({b.id, {b.x, b.y}});
    std::sort(interp->bombs_before.begin(), interp->bombs_before.end(),
              [](const session::BombBefore& a, const session::BombBefore& b) { return a.id < b.id; });
    interp->alpha = view->t;

    // The own player follows the prediction, not the server's interpolated position, so its place,
    // facing and movement are overwritten after the game has been copied in.
    if (view->local) {
        const std::size_t seat = match.online->seat;
        if (seat < match.game.players.size()) {
            core::Player& me = match.game.players[seat];
            me.x = view->local->pos.x;
            me.y = view->local->pos.y;
            me.facing = view->local->facing;
            me.moved = view->local->moving;
            // Start and end are now the same point, so blending by alpha leaves the predicted
            // position unchanged.
            if (seat < interp->players_before.size()) interp->players_before[seat] = view->local->pos;
        }
    }
    auto frame = world.resource_mut<session::FrameEvents>();
    // Appended, so events already gathered for this frame are kept.
    frame->events.insert(frame->events.end(), view->events.begin(), view->events.end());
}

// Runs once per fixed step. The prediction advances even when there is no Net resource; only the
// sending depends on one.
void online_input_system(engine::World& world) {
    input::PressLatch latch = world.resource<input::PressLatch>();
    const input::InputList inputs = input::local_player_inputs(
        1, world.resource<engine::KeyInput>(), world.resource<engine::Gamepads>(), input::settings_in_force(world),
        world.resource<input::TouchPad>(), world.get_resource<input::PadInputs>(), latch);
    // The inputs are read with a copy of the latch, and it is stored back only if it differs.
    world.resource_mut<input::PressLatch>().set_if_neq(latch);
    // No input list counts as no buttons held, so the step is still predicted.
    const std::uint8_t byte = inputs.empty() ? 0 : inputs[0];
    const double now = world.resource<engine::FixedTime>().elapsed.as_secs_f64();
    auto message = protocol::advance_prediction(world.resource_mut<OnlineSync>()->sync, byte, now);
    if (!message) return;
    if (auto net = world.get_resource_mut<net::Net>()) net::net_send(*net, std::move(*message));
}

void send_spectate_target(engine::World& world) {
    const session::Match& match = world.resource<session::Match>();
    if (match.game.mode != core::Mode::BattleRoyale) return;
    // Remembers the last target sent between runs, so the server hears of a change once and not
    // every frame.
    auto& last = world.local<std::optional<std::size_t>>();
    const auto* spectate = world.get_resource<camera::Spectate>();
    if (!spectate || !spectate->target) {
        // Forgetting the target here means that watching player 3, then nobody, then player 3
        // again sends the message twice.
        last.reset();
        return;
    }
    if (last == spectate->target) return;
    last = spectate->target;
    if (auto net = world.get_resource_mut<net::Net>())
        net::net_send(*net, cm::Watch{static_cast<std::uint8_t>(*spectate->target)});
}

void end_online_match(engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    if (!match || !match->online) return;
    // Removal waits for the command queue, so systems still running before that can use
    // OnlineSync. Local matches never get this far.
    world.commands().queue([](engine::World& w) { w.remove_resource<OnlineSync>(); });
}

}  // namespace kestrova::client::online
