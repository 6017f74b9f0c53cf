#include <numeric>

#include "client/remote_pad/remote_pad.hpp"
#include "client/pause/pause.hpp"
#include "client/session/test_support.hpp"
#include "client/settings_test_support.hpp"
#include "core/arena/setup.hpp"
#include "core/game/match_phases.hpp"
#include "core/modes/match_step.hpp"

namespace core = kestrova::core;
namespace client = kestrova::client;
namespace session = kestrova::client::session;
using engine::KeyCode;
using kestrova::testing::SessionApp;
using kestrova::testing::setup_of;

namespace {

std::uint64_t tape_steps(const client::campaign::Recorder& r) {
    std::uint64_t n = 0;
    for (const auto& e : r.tape.inputs) n += e.count;
    return n;
}

// The events that the frame's update stage saw, kept after the frame ends.
struct SeenEvents {
    std::vector<core::GameEvent> events;
};
void watch_events(SessionApp& t) {
    t.world().insert_resource(SeenEvents{});
    t.app.add_systems(engine::Update, [](engine::World& w) {
        const auto& frame = w.resource<session::FrameEvents>().events;
        auto& seen = w.resource_mut<SeenEvents>()->events;
        seen.insert(seen.end(), frame.begin(), frame.end());
    });
}

template <typename E>
int count_of(const std::vector<core::GameEvent>& events) {
    int n = 0;
    for (const auto& e : events) n += std::holds_alternative<E>(e);
    return n;
}

std::vector<session::Pos> positions(const core::Game& g) {
    std::vector<session::Pos> out;
    for (const auto& p : g.players) out.push_back({p.x, p.y});
    return out;
}

}  // namespace

TEST(SessionStep, SameSeedAndInputsReplayTheSameMatch) {
    kestrova::testing::ScopedSwitches env;
    env.unset("KESTROVA_SEED");
    env.set("KELMIT_SEED", "42");
    auto run = [] {
        SessionApp t;
        t.build();
        t.set_setup(setup_of(2, 2));
        t.enter_match();
        // Both local players walk and bomb on a fixed script.
        for (int f = 0; f < 600; ++f) {
            auto& in = t.in();
            if (f % 97 == 0) engine::inject_key(in, KeyCode::KeyD, (f / 97) % 2 == 0);
            if (f % 61 == 0) engine::inject_key(in, KeyCode::ArrowDown, (f / 61) % 2 == 0);
            if (f % 150 == 75) engine::inject_key_tap(in, KeyCode::Space);
            t.frames(1);
        }
        return t.game();
    };
    const core::Game a = run();
    const core::Game b = run();
    EXPECT_EQ(positions(a), positions(b));
    EXPECT_EQ(a, b);
    EXPECT_NE(positions(a), positions(core::new_match(session::match_config(a), 42))) << "the players moved";
}

TEST(SessionStep, StallRunsAtMostFifteenStepsAndFeedsTheRecorder) {
    SessionApp t;
    t.build();
    t.set_setup(setup_of(1, 1));
    t.world().insert_resource(client::campaign::Recorder{});
    t.enter_match();
    const std::uint64_t before = tape_steps(t.world().resource<client::campaign::Recorder>());
    t.frame_of(engine::Duration::millis(500));
    EXPECT_EQ(tape_steps(t.world().resource<client::campaign::Recorder>()) - before, 15u);
    EXPECT_EQ(t.world().resource<engine::FixedTime>().steps_this_frame, 15u);

    // A frame without a step changes only alpha.
    const session::Interp kept = t.world().resource<session::Interp>();
    t.frame_of(engine::Duration::millis(5));
    EXPECT_EQ(t.world().resource<session::Interp>().players_before, kept.players_before);
    EXPECT_EQ(t.world().resource<session::Interp>().alpha,
              t.world().resource<engine::FixedTime>().overstep_fraction())
        << "the overstep the previous frame left";
    EXPECT_GT(t.world().resource<session::Interp>().alpha, 0.0f);
    EXPECT_EQ(t.world().resource<session::Interp>().players_before.size(), 2u);

    // Open pages hold the match: no session steps, alpha 1.
    client::input::set_nav_claim(t.world(), client::input::NavClaim::Tutorial, true);
    const std::uint32_t steps = t.game().total_steps;
    const auto phase = t.game().phase;
    t.frames(3);
    EXPECT_EQ(t.game().total_steps, steps);
    EXPECT_EQ(t.game().phase, phase);
    EXPECT_EQ(t.world().resource<session::Interp>().alpha, 1.0f);
}

TEST(SessionStep, InterpolationRecordsAndFrameEvents) {
    SessionApp t;
    t.build();
    watch_events(t);
    t.set_setup(setup_of(1, 1));
    t.enter_match();
    // Past the countdown the player walks right; the frame's Interp keeps
    // the position before the last step.
    t.frames(200);
    engine::inject_key(t.in(), KeyCode::KeyD, true);
    t.frames(5);
    const auto before = t.world().resource<session::Interp>().players_before[0];
    t.frame_of(engine::Duration::nanos(16666666 * 3));
    const auto& interp = t.world().resource<session::Interp>();
    EXPECT_NE(interp.players_before[0], before);
    EXPECT_LT(interp.players_before[0].x, t.game().players[0].x) << "the position before the third step";
    EXPECT_TRUE(t.world().resource<session::FrameEvents>().events.empty()) << "emptied at the end of the frame";

    // A bomb placed shows in bombs_before after the next step.
    engine::inject_key_tap(t.in(), KeyCode::Space);
    t.frames(2);
    ASSERT_FALSE(t.game().bombs.empty());
    EXPECT_NE(t.world().resource<session::Interp>().bomb_before(t.game().bombs[0].id), nullptr);
    EXPECT_EQ(t.world().resource<session::Interp>().bomb_before(t.game().next_bomb_id), nullptr);
    // The computer player may lay its own: count the one on the person's cell.
    const auto& person = t.game().players[0];
    int placed_here = 0;
    for (const auto& e : t.world().resource<SeenEvents>().events) {
        if (const auto* b = std::get_if<core::ev::BombPlaced>(&e))
            placed_here += b->x == core::cell_of(person.x) && b->y == core::cell_of(person.y);
    }
    EXPECT_EQ(placed_here, 1);
    EXPECT_TRUE(t.game().events.empty());

    // Paused: alpha is 1 and the recorder keeps the last word pending.
    t.game().paused = true;
    t.frames(1);
    EXPECT_EQ(t.world().resource<session::Interp>().alpha, 1.0f);
}

TEST(SessionStep, TestRunRightAndComputerSlots) {
    kestrova::testing::ScopedSwitches env;
    env.unset("KESTROVA_TESTRUN_RIGHT");
    env.set("KELMIT_TESTRUN_RIGHT", "");
    SessionApp t;
    t.build();
    // Five local players on a set-up of five humans: only four are fed.
    t.set_setup(setup_of(5, 0));
    t.enter_match();
    EXPECT_EQ(t.match().local_players, 5u);
    engine::inject_key(t.in(), KeyCode::KeyA, true);
    t.frames(1);
    ASSERT_EQ(t.game().phase.kind, core::PhaseKind::Countdown);
    EXPECT_EQ(t.game().players[0].input, 0) << "nothing during the countdown";
    t.frames(200);
    EXPECT_EQ(t.game().players[0].input, core::input::kRight) << "the Right bit whatever the keys say";
    // A classic match seats at most four miners; slot 4 exists only where the mode seats more.
    if (t.game().players.size() > 4) {
        t.game().players[4].input = 0x11;
        t.frames(1);
        EXPECT_EQ(t.game().players[4].input, 0x11) << "slot 4 is never fed";
    }

    // An input byte never reaches a computer player.
    env.unset("KELMIT_TESTRUN_RIGHT");
    SessionApp b;
    b.build();
    b.set_setup(setup_of(1, 1));
    b.enter_match();
    b.match().local_players = 2;
    b.frames(200);
    engine::inject_key(b.in(), KeyCode::ArrowUp, true);
    b.frames(1);
    ASSERT_TRUE(b.game().players[1].is_bot());
    // The bot's byte is its own choice, whatever the keys say.
    EXPECT_EQ(b.game().players[1].input, b.game().players[1].bot->last_input);
}

TEST(SessionPause, AnyLocalPlayerResumesAndOnePressPerFrame) {
    SessionApp t;
    t.build();
    watch_events(t);
    t.set_setup(setup_of(2, 1));
    t.world().insert_resource(client::campaign::Recorder{});
    t.enter_match();
    t.frames(200);

    // Both players press pause in one frame: the lower slot's press pauses once.
    engine::inject_key_tap(t.in(), KeyCode::Escape);
    engine::inject_key_tap(t.in(), KeyCode::Backspace);
    t.frames(2);
    EXPECT_TRUE(t.game().paused);
    EXPECT_EQ(t.game().paused_by, 0);
    EXPECT_EQ(count_of<core::ev::Paused>(t.world().resource<SeenEvents>().events), 1);

    // Player 2 resumes; the recorder gets the pause's last word at count 0.
    const auto tape_before = t.world().resource<client::campaign::Recorder>().tape.inputs.size();
    engine::inject_key(t.in(), KeyCode::ArrowLeft, true);
    t.frames(1);
    engine::inject_key_tap(t.in(), KeyCode::Backspace);
    t.frames(1);
    EXPECT_FALSE(t.game().paused);
    engine::inject_key(t.in(), KeyCode::ArrowLeft, false);
    t.frames(1);
    EXPECT_EQ(count_of<core::ev::Resumed>(t.world().resource<SeenEvents>().events), 1);
    const auto& tape = t.world().resource<client::campaign::Recorder>().tape.inputs;
    ASSERT_EQ(tape.size(), tape_before + 2);
    EXPECT_EQ(tape[tape_before], (core::TapeEntry{0, std::uint32_t(core::input::kLeft) << 8}))
        << "count 0, the word held during the pause";
    EXPECT_EQ(tape[tape_before + 1], (core::TapeEntry{1, 0})) << "then one step of no input";
    EXPECT_FALSE(t.world().resource<client::campaign::Recorder>().held_input);

    // While an overlay holds the pause presses (the tutorial's pages, open or
    // just closed), they are not read.
    client::input::set_nav_claim(t.world(), client::input::NavClaim::PauseKeys, true);
    engine::inject_key_tap(t.in(), KeyCode::Escape);
    t.frames(1);
    EXPECT_FALSE(t.game().paused);
    client::input::set_nav_claim(t.world(), client::input::NavClaim::PauseKeys, false);
    engine::inject_key_tap(t.in(), KeyCode::Escape);
    t.frames(1);
    EXPECT_TRUE(t.game().paused);
}

// With the pause menu's options page open a press is the overlay's: it
// closes that page on the row that opened it, and the match is not paused.
TEST(SessionPause, APressOnTheOptionsPageIsThePauseOverlays) {
    SessionApp t;
    t.app.add_plugin(client::pause::plugin);
    t.build();
    t.set_setup(setup_of(1, 1));
    t.enter_match();
    t.frames(200);
    t.world().insert_resource(client::pause::PauseState{.selected = 0, .settings_open = true, .open = true});
    engine::inject_key_tap(t.in(), KeyCode::Escape);
    t.frames(1);
    EXPECT_FALSE(t.world().resource<client::pause::PauseState>().settings_open);
    EXPECT_EQ(t.world().resource<client::pause::PauseState>().selected, 2u) << "back on the row that opened it";
    EXPECT_FALSE(t.game().paused);
    engine::inject_key_tap(t.in(), KeyCode::Escape);
    t.frames(1);
    EXPECT_TRUE(t.game().paused) << "the next press is the match's";
}

TEST(SessionBots, FourBotClassicMatchRunsAsTheCoreSays) {
    kestrova::testing::ScopedSwitches env;
    env.unset("KESTROVA_SEED");
    env.set("KELMIT_SEED", "7");
    SessionApp t;
    t.build();
    t.set_setup(setup_of(0, 4));
    t.enter_match();
    EXPECT_EQ(t.match().local_players, 0u);
    t.frames(3599);  // the entering frame ran the first step
    // The same match stepped by the core alone.
    core::Game g = core::new_match(session::match_config(t.game()), 7);
    for (int i = 0; i < 3600; ++i) {
        core::step(g);
        g.events.clear();
    }
    EXPECT_EQ(t.game().phase, g.phase);
    EXPECT_EQ(t.game(), g);
}
