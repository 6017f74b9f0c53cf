/*
 * Runs a copy of the match ahead of the server and works out what to draw. push_server_state
 * stores a confirmed state and marks the prediction stale; the next advance_prediction or
 * interpolated_view calls reconcile, which replays the recorded inputs on top of that state.
 * advance_prediction then steps the copy towards prediction_target, while interpolated_view picks
 * two confirmed states to draw between and adds the local player from the prediction. All of it
 * shares one NetSync, and the times passed as now must come from one clock, in seconds.
 */
#include "protocol/netcode.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/modes/match_step.hpp"

namespace kestrova::protocol {

namespace {

// Half away from zero, saturating, not-a-number as 0.
template <typename Int>
Int round_saturate(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::round(v);
    // The limits are tested before the cast, because converting a double outside the range of Int
    // is undefined.
    if (r >= double(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    if (r <= double(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    return Int(r);
}

core::Position position_of(const core::Game& g, std::size_t slot) { return {g.players[slot].x, g.players[slot].y}; }

void step_once(core::Game& g) {
    core::step(g);
    g.events.clear();  // predicted and replayed events are never shown
}

}  // namespace

NetSync new_net_sync(std::size_t local_slot) {
    NetSync sync;
    sync.local_slot = local_slot;
    return sync;
}

std::int64_t prediction_target(const NetSync& sync, double now) {
    if (sync.server_states.empty()) return 0;
    // At 60 steps a second, the moment a state of frame 100 arrives with a lead of 0.1 this gives
    // 7, so the target is 107; the cap holds it at 120 when the server goes quiet.
    const double x = (now - sync.last_state_at + sync.lead) * 60 + 1;
    const double ahead = std::isnan(x) ? double(kMaxLeadSteps) : std::min(x, double(kMaxLeadSteps));
    return std::int64_t(sync.server_states.back().frame) + round_saturate<std::int32_t>(ahead);
}

std::optional<ClientMsg> advance_prediction(NetSync& sync, std::uint8_t input, double now) {
    reconcile(sync);
    std::optional<ClientMsg> out;
    if (input != sync.last_input) {
        ++sync.input_seq;
        sync.last_input = input;
        out = client_msg::Input{sync.input_seq, input};
    }
    const std::int64_t target = prediction_target(sync, now);
    if (!sync.predicted) return out;
    core::Game& g = *sync.predicted;
    const std::int64_t d = std::int64_t(g.total_steps) - target;
    // With a target of 107, a prediction at 110 waits, one from 105 to 109 takes a single step,
    // and one at 104 takes two to catch up.
    const int steps = d > 2 ? 0 : d >= -2 ? 1 : 2;
    for (int i = 0; i < steps; ++i) {
        sync.prev_local_pos = position_of(g, sync.local_slot);
        // Recorded under the step about to be reached, so reconcile can replay it at the same
        // place.
        sync.inputs.push_back({g.total_steps + 1, input});
        core::Player& local = g.players[sync.local_slot];
        if (!local.frozen) local.input = input;
        step_once(g);
    }
    return out;
}

void reconcile(NetSync& sync) {
    if (!sync.needs_reconcile) return;
    sync.needs_reconcile = false;
    if (sync.server_states.empty()) return;
    core::Game base = sync.server_states.back().game;
    base.events.clear();
    const std::size_t me = sync.local_slot;
    if (me >= base.players.size() || base.players[me].bot) {
        sync.predicted.reset();
        sync.inputs.clear();
        return;
    }
    // Computer players stand idle in the prediction: their minds run on the server.
    for (std::size_t s = 0; s < base.players.size(); ++s)
        if (s != me && base.players[s].bot) {
            base.players[s].bot.reset();
            base.players[s].input = 0;
        }
    // Marks up to f are dropped except the newest, which is the input still in force there: with f
    // at 100, marks 99, 100 and 101 leave 100 and 101.
    const std::uint32_t f = base.total_steps;
    while (sync.inputs.size() >= 2 && sync.inputs[1].frame <= f) sync.inputs.pop_front();

    std::uint32_t k = 0;
    std::optional<std::uint32_t> p;
    core::Position old_pos;
    if (sync.predicted) {
        p = sync.predicted->total_steps;
        k = *p > f ? *p - f : 0;
        // After this the prediction stays empty until another confirmed state sets
        // needs_reconcile.
        if (k > kMaxResimSteps) {
            sync.predicted.reset();
            sync.inputs.clear();
            return;
        }
        old_pos = position_of(*sync.predicted, me);
    }

    std::optional<std::uint8_t> current;
    std::size_t next = 0;  // the first mark not yet in force
    while (next < sync.inputs.size() && sync.inputs[next].frame <= f) current = sync.inputs[next++].input;
    sync.prev_local_pos = position_of(base, me);
    for (std::uint32_t j = 1; j <= k; ++j) {
        while (next < sync.inputs.size() && sync.inputs[next].frame <= f + j) current = sync.inputs[next++].input;
        core::Player& local = base.players[me];
        // Without a mark in force the player keeps the input of the confirmed state.
        if (current && !local.frozen) local.input = *current;
        sync.prev_local_pos = position_of(base, me);
        step_once(base);
    }

    if (p && base.total_steps == *p) {
        const core::Position now_pos = position_of(base, me);
        // The jump goes into the offset so that the drawn position does not move: a correction
        // from 1000 to 900 adds 100, which interpolated_view then fades. A total longer than
        // kMaxCorrection is dropped and the player snaps.
        Offset o = sync.visual_offset;
        o.x += float(std::int64_t(old_pos.x) - now_pos.x);
        o.y += float(std::int64_t(old_pos.y) - now_pos.y);
        const float len = std::sqrt(o.x * o.x + o.y * o.y);
        sync.visual_offset = (std::isnan(len) || len > kMaxCorrection) ? Offset{} : o;
    } else {
        sync.visual_offset = {};
    }
    sync.predicted = std::move(base);
}

void push_server_state(NetSync& sync, ServerState state, double now) {
    auto& states = sync.server_states;
    if (!states.empty() && states.back().frame == state.frame) {
        ServerState& newest = states.back();
        newest.events.insert(newest.events.end(), std::make_move_iterator(state.events.begin()),
                             std::make_move_iterator(state.events.end()));
        newest.game = std::move(state.game);
        // Events already handed out were cleared from the list, so reopening it gives out just the
        // new ones.
        if (!newest.events.empty()) newest.events_taken = false;
    } else if (!states.empty() && states.back().frame > state.frame) {
        return;  // older than what we hold
    } else {
        states.push_back(std::move(state));
    }
    sync.last_state_at = now;
    sync.needs_reconcile = true;
}

std::optional<InterpolatedView> interpolated_view(NetSync& sync, double now, double dt, float alpha) {
    reconcile(sync);
    auto& states = sync.server_states;
    if (states.empty()) return std::nullopt;
    const double newest = states.back().frame, oldest = states.front().frame;
    const double target = newest - kDisplayDelaySteps + (now - sync.last_state_at) * 60;
    if (sync.display_started && std::abs(target - sync.display_frame) <= kDisplayJumpSteps) {
        // Two steps behind the target runs the clock 10% faster, and from four steps on the change
        // is held at 20%.
        const double e = std::clamp((target - sync.display_frame) * 0.05, -0.2, 0.2);
        sync.display_frame += dt * 60 * (1 + e);
    } else {
        sync.display_frame = target;
        sync.display_started = true;
    }
    sync.display_frame = std::clamp(sync.display_frame, oldest, newest);

    std::size_t i = states.size() - 1;
    for (std::size_t n = 0; n < states.size(); ++n)
        if (states[n].frame >= sync.display_frame) {
            i = n;
            break;
        }
    InterpolatedView view;
    // Covers states the clock has skipped past as well, so their events are not lost in the erase
    // below.
    for (std::size_t n = 0; n <= i; ++n) {
        ServerState& s = states[n];
        if (s.events_taken) continue;
        view.events.insert(view.events.end(), std::make_move_iterator(s.events.begin()),
                           std::make_move_iterator(s.events.end()));
        s.events.clear();
        s.events_taken = true;
    }
    if (i >= 2) {
        // Leaves the state before the display clock at index 0 and the one it is heading for at 1.
        // The view's pointers are taken after this, since erasing can invalidate them.
        states.erase(states.begin(), states.begin() + std::ptrdiff_t(i - 1));
        i = 1;
    }
    view.from = &states[0];
    view.to = &states[i];
    view.t = view.from->frame == view.to->frame
                 ? 1.0f
                 : float(std::clamp((sync.display_frame - view.from->frame) / double(view.to->frame - view.from->frame),
                                    0.0, 1.0));
    // Fades by time rather than by frame: after 0.08 seconds about 37% of the offset remains.
    const float decay = std::exp(float(dt / -0.08));
    sync.visual_offset.x *= decay;
    sync.visual_offset.y *= decay;

    const std::size_t me = sync.local_slot;
    if (sync.predicted && me < view.to->game.players.size() && me < sync.predicted->players.size() &&
        sync.predicted->players[me].alive && view.to->game.players[me].alive) {
        const core::Player& p = sync.predicted->players[me];
        const float a = std::clamp(alpha, 0.0f, 1.0f);
        const float x = float(sync.prev_local_pos.x) + a * float(std::int64_t(p.x) - sync.prev_local_pos.x) + sync.visual_offset.x;
        const float y = float(sync.prev_local_pos.y) + a * float(std::int64_t(p.y) - sync.prev_local_pos.y) + sync.visual_offset.y;
        view.local = LocalView{{round_saturate<std::int32_t>(x), round_saturate<std::int32_t>(y)}, p.facing, p.moved};
    }
    return view;
}

}  // namespace kestrova::protocol
