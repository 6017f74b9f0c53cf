/*
 * Checks the client side of network play: predicting the local player, correcting the prediction
 * and drawing between confirmed states. Server states enter through push_server_state, reconcile
 * rebuilds the prediction from them, advance_prediction steps it towards prediction_target, and
 * interpolated_view gives what to draw. These calls share one NetSync, which also keeps the
 * recorded inputs, the visual offset and the display clock, so their order matters in each test.
 */
#include "protocol/netcode.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "core/arena/setup.hpp"
#include "core/modes/match_step.hpp"

namespace kestrova::protocol {
namespace {

core::Game arena_match() {
    core::MatchSetup s;
    s.rules = core::default_rules(core::Mode::Classic);
    s.players = 4;
    s.map = core::map_choice::Fixed{core::Trick::Galeria};
    core::Game g = core::new_match(s, 5);
    for (int i = 0; i < 200; ++i) core::step(g);  // past the countdown
    // A reconciled prediction holds no events, so leftovers from these steps would make later
    // comparisons with it fail.
    g.events.clear();
    return g;
}

// The step count doubles as the frame number here. Tests that need a newer frame of the same game
// build the state by hand.
ServerState confirmed(const core::Game& g, std::vector<core::GameEvent> events = {}) {
    return {g, std::move(events), g.total_steps, false};
}

TEST(Netcode, ReportsOnlyChangedInputs) {
    NetSync sync = new_net_sync(0);
    struct Case {
        std::uint8_t input;
        std::optional<std::uint32_t> seq;
    };
    // The first 0 equals the starting input, so nothing is sent. A repeated kUp sends nothing
    // either and uses up no sequence number, which is why the release after it gets 2.
    const Case cases[] = {{0, {}}, {core::input::kUp, 1}, {core::input::kUp, {}}, {0, 2}, {core::input::kAction, 3}};
    for (const auto& c : cases) {
        const auto msg = advance_prediction(sync, c.input, 0);  // no confirmed state: nothing is predicted
        ASSERT_EQ(msg.has_value(), c.seq.has_value()) << int(c.input);
        if (msg) {
            EXPECT_EQ(std::get<client_msg::Input>(*msg), (client_msg::Input{*c.seq, c.input}));
        }
    }
    EXPECT_FALSE(sync.predicted);
}

TEST(Netcode, FirstStateBecomesThePrediction) {
    NetSync sync = new_net_sync(1);
    core::Game g = arena_match();
    g.events.push_back(core::ev::HelmetBroken{2});
    // Set to something other than zero, so that the reset by the first state can be seen.
    sync.visual_offset = {5, 5};
    push_server_state(sync, confirmed(g), 10);
    reconcile(sync);
    ASSERT_TRUE(sync.predicted);
    g.events.clear();
    EXPECT_TRUE(*sync.predicted == g);
    EXPECT_EQ(sync.visual_offset.x, 0);
    EXPECT_EQ(sync.prev_local_pos, (core::Position{g.players[1].x, g.players[1].y}));
    EXPECT_FALSE(sync.needs_reconcile);
}

TEST(Netcode, StepsTowardTheTarget) {
    const core::Game g = arena_match();
    // With no lead and the state just in, the target is the newest frame + 1.
    struct Case {
        std::int64_t ahead;  // of the target
        std::uint32_t steps;
    };
    // Up to two frames either side of the target the prediction takes its normal single step. At
    // three ahead it waits, and at three behind it takes two steps to catch up.
    const Case cases[] = {{2, 1}, {3, 0}, {-2, 1}, {-3, 2}, {0, 1}};
    for (const auto& c : cases) {
        NetSync sync = new_net_sync(0);
        sync.lead = 0;
        push_server_state(sync, confirmed(g), 4);
        reconcile(sync);
        const std::uint32_t start = std::uint32_t(std::int64_t(g.total_steps) + 1 + c.ahead);
        // Moves only the step counter, which is enough to place the prediction relative to the
        // target without simulating.
        sync.predicted->total_steps = start;
        ASSERT_EQ(prediction_target(sync, 4), std::int64_t(g.total_steps) + 1);
        advance_prediction(sync, core::input::kLeft, 4);
        EXPECT_EQ(sync.predicted->total_steps - start, c.steps) << c.ahead;
        EXPECT_EQ(sync.inputs.size(), c.steps) << c.ahead;
        if (c.steps > 0) {
            EXPECT_EQ(sync.inputs.back().frame, sync.predicted->total_steps);
        }
    }

    // A long silence: the target stops 20 past the newest state, the prediction 23.
    NetSync sync = new_net_sync(0);
    push_server_state(sync, confirmed(g), 0);
    for (int i = 0; i < 100; ++i) advance_prediction(sync, 0, 1000.0 + i);
    EXPECT_EQ(prediction_target(sync, 2000), g.total_steps + 20);
    // At 22 the prediction is two past the target of 20 and still steps; at 23 it is three past
    // and waits. However many calls follow, it stays there.
    EXPECT_EQ(sync.predicted->total_steps, g.total_steps + 23);
}

TEST(Netcode, ReconcileReplaysOrDropsTheRunaway) {
    const core::Game g = arena_match();
    // Sixty steps are the most that get replayed. With 61 the prediction and its recorded inputs
    // are thrown away instead.
    for (const std::uint32_t behind : {60u, 61u}) {
        NetSync sync = new_net_sync(0);
        push_server_state(sync, confirmed(g), 0);
        reconcile(sync);
        for (std::uint32_t i = 0; i < behind; ++i) {
            const auto input = std::uint8_t(i % 3 ? core::input::kRight : 0);
            // An input is filed under the step it leads to, so it is recorded before the step,
            // with the count plus one.
            sync.inputs.push_back({sync.predicted->total_steps + 1, input});
            sync.predicted->players[0].input = input;
            core::step(*sync.predicted);
        }
        // Copied before reconcile, which may change the recorded inputs and empties them in the 61
        // case.
        const auto marks = sync.inputs;
        push_server_state(sync, {g, {}, g.total_steps + 1, false}, 1);  // a newer frame, the same step
        reconcile(sync);
        if (behind == 61) {
            EXPECT_FALSE(sync.predicted);
            EXPECT_TRUE(sync.inputs.empty());
            continue;
        }
        ASSERT_TRUE(sync.predicted);
        // The replay is the confirmed state stepped with the recorded local inputs.
        core::Game expect = g;
        for (const auto& m : marks) {
            expect.players[0].input = m.input;
            core::step(expect);
        }
        expect.events.clear();
        EXPECT_TRUE(*sync.predicted == expect);
        EXPECT_EQ(sync.visual_offset.x, 0);  // the same inputs replayed: nothing moved
    }
}

TEST(Netcode, CorrectionsFadeOrShowAtOnce) {
    const core::Game g = arena_match();
    for (const std::int32_t moved : {100, 400}) {
        NetSync sync = new_net_sync(0);
        push_server_state(sync, confirmed(g), 0);
        reconcile(sync);
        sync.predicted->players[0].x += moved;  // the prediction had the player elsewhere
        push_server_state(sync, {g, {}, g.total_steps + 1, false}, 0);
        reconcile(sync);
        // The offset is the old predicted position minus the corrected one, so the drawn player
        // does not jump at once. Above 384 it is dropped and the correction shows immediately.
        EXPECT_EQ(sync.visual_offset.x, moved > 384 ? 0.0f : float(moved)) << moved;
        const auto view = interpolated_view(sync, 0, 0.08, 1);
        // The offset is faded before it is used: after 0.08 seconds a factor of exp(-1) remains,
        // so 100 becomes about 36.8 and the player is drawn 37 units off.
        ASSERT_TRUE(view && view->local);
        const float faded = moved > 384 ? 0.0f : float(moved) * std::exp(-1.0f);
        EXPECT_NEAR(sync.visual_offset.x, faded, 1e-3) << moved;
        EXPECT_EQ(view->local->pos.x, std::int32_t(std::lround(g.players[0].x + faded))) << moved;
    }
}

TEST(Netcode, ConfirmedStatesMergeOrAreDropped) {
    const core::Game g = arena_match();
    NetSync sync = new_net_sync(0);
    // Four arrivals: a second copy of frame 10 without events leaves it marked as taken, a third
    // brings an event and clears the mark, and the older frame 9 changes nothing, not even the
    // arrival time.
    push_server_state(sync, {g, {}, 10, true}, 1);
    push_server_state(sync, {g, {}, 10, false}, 2);
    EXPECT_TRUE(sync.server_states.back().events_taken);  // nothing to show
    push_server_state(sync, {g, {core::ev::HelmetBroken{1}}, 10, false}, 3);
    ASSERT_EQ(sync.server_states.size(), 1u);
    EXPECT_EQ(sync.server_states.back().events.size(), 1u);
    EXPECT_FALSE(sync.server_states.back().events_taken);
    EXPECT_EQ(sync.last_state_at, 3);
    push_server_state(sync, {g, {}, 9, false}, 4);
    EXPECT_EQ(sync.server_states.size(), 1u);
    EXPECT_EQ(sync.last_state_at, 3);
}

TEST(Netcode, DisplayClockAndBlend) {
    const core::Game g = arena_match();
    NetSync sync = new_net_sync(0);
    push_server_state(sync, {g, {}, 100, true}, 0);
    auto view = interpolated_view(sync, 0, 1.0 / 60, 0);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->from, view->to);
    EXPECT_EQ(view->t, 1);
    EXPECT_TRUE(view->events.empty());  // the first state's events are never shown

    for (std::uint32_t f = 101; f <= 110; ++f) push_server_state(sync, {g, {core::ev::HelmetBroken{0}}, f, false}, 0);
    // First view after a jump: the clock lands 5 behind the newest state.
    sync.display_started = false;
    view = interpolated_view(sync, 0, 1.0 / 60, 0);
    EXPECT_EQ(sync.display_frame, 105);
    // A view hands out the events of the frames the clock has passed and drops the states before
    // its lower one, here 104, which is still needed for blending.
    EXPECT_EQ(view->events.size(), 5u);  // frames 101..105
    EXPECT_EQ(view->from->frame, 104u);
    EXPECT_EQ(view->to->frame, 105u);
    EXPECT_EQ(view->t, 1);
    EXPECT_EQ(sync.server_states.front().frame, 104u);

    // Smoothed: one frame of real time moves the clock by one step, within 20 %.
    view = interpolated_view(sync, 1.0 / 60, 1.0 / 60, 0);
    EXPECT_GT(sync.display_frame, 105.8);
    EXPECT_LT(sync.display_frame, 106.2);
    // With the clock just over 106 the blend runs from frame 106 to 107, so a reading near 106.05
    // gives 0.05. On a whole frame, as at 105 above, it gives 1 instead.
    EXPECT_NEAR(view->t, 0.05, 1e-3);

    // Far away from the target (a stall): the clock jumps, and stops at the newest state.
    view = interpolated_view(sync, 100, 1.0 / 60, 0);
    EXPECT_EQ(sync.display_frame, 110);
    EXPECT_EQ(view->to->frame, 110u);
    EXPECT_EQ(view->from->frame, 109u);
    EXPECT_EQ(view->t, 1);
}

}  // namespace
}  // namespace kestrova::protocol
