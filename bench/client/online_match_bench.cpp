// CPU time of an online match's frame at this machine: a new confirmed state
// arrives from the server, the local input step runs (the prediction is
// rebuilt from that state, six steps replayed, then one step ahead), and the
// display rebuilds the match on screen between two confirmed states; in a
// four-player classic arena and a 32-player battle royale. And the online
// HUD's frame group (ping, banner, three fading notices, touch placing).
#include <benchmark/benchmark.h>

#include <vector>

#include "client/camera/camera.hpp"
#include "client/camera/resources.hpp"
#include "client/hud/online_hud/online_hud.hpp"
#include "client/input/input.hpp"
#include "client/net/net.hpp"
#include "client/online/online.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "core/arena/setup.hpp"
#include "core/game/player.hpp"
#include "core/modes/match_step.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/window/gamepad.hpp"
#include "engine/window/input.hpp"

namespace {

namespace core = kestrova::core;
namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace protocol = kestrova::protocol;
namespace online = kestrova::client::online;

constexpr int kStates = 240;  // confirmed states fed in turn before starting over

// The server's match: the local player at seat 0 walking right, the others
// computer players; the states of `kStates` steps after the countdown.
std::vector<core::Game> server_states(core::Mode mode, std::uint8_t players) {
    core::MatchSetup setup;
    setup.mode = mode;
    setup.players = players;
    setup.bots = static_cast<std::uint8_t>(players - 1);
    setup.rules = core::default_rules(mode);
    setup.map = core::map_choice::Fixed{core::Trick::Galeria};
    core::Game g = core::new_match(setup, 21);
    while (g.phase.kind == core::PhaseKind::Countdown) core::step(g);
    std::vector<core::Game> out;
    for (int i = 0; i < kStates; ++i) {
        g.players[0].input = core::input::kRight;
        g.events.clear();
        core::step(g);
        out.push_back(g);
    }
    return out;
}

struct OnlineFrame {
    engine::World world;
    std::vector<core::Game> states;
    std::size_t next = 0;
    double now = 0;

    explicit OnlineFrame(std::vector<core::Game> s) : states(std::move(s)) {
        client::net::Net net;
        // The prediction aims (0.117 s + one step) ahead and stops two short of
        // that: each new state has six steps replayed over it.
        net.ping = 117;
        world.insert_resource(std::move(net));
        world.insert_resource(client::settings::default_settings());
        world.init_resource<engine::KeyInput>();
        world.init_resource<engine::Gamepads>();
        world.init_resource<client::input::TouchPad>();
        world.init_resource<client::input::PressLatch>();
        world.init_resource<engine::Time>();
        world.init_resource<engine::FixedTime>();
        world.init_resource<client::session::Interp>();
        world.init_resource<client::session::FrameEvents>();
        client::session::Online seat;
        seat.names.resize(states.front().players.size());
        seat.looks.resize(states.front().players.size());
        seat.ranks.resize(states.front().players.size());
        world.insert_resource(client::session::Match{states.front(), seat, 1});
        restart();
        world.resource_mut<engine::KeyInput>()->press(engine::KeyCode::KeyD);
        for (int i = 0; i < 12; ++i) frame();  // the prediction reaches its lead
    }
    void restart() {
        world.insert_resource(online::OnlineSync{protocol::new_net_sync(0)});
        next = 0;
    }
    // One server state in, one input step, one display.
    void frame() {
        now += 1.0 / 60;
        protocol::push_server_state(world.resource_mut<online::OnlineSync>()->sync,
                                    {states[next], {}, states[next].total_steps}, now);
        ++next;
        world.resource_mut<engine::FixedTime>()->elapsed = engine::Duration::from_secs_f64(now);
        auto time = world.resource_mut<engine::Time>();
        time->elapsed = engine::Duration::from_secs_f64(now);
        time->delta = engine::Duration::from_secs_f64(1.0 / 60);
        online::online_input_system(world);
        online::online_display_system(world);
        world.resource_mut<client::session::FrameEvents>()->events.clear();
    }
};

void run_frames(benchmark::State& state, OnlineFrame& f) {
    // How far the prediction runs ahead of the newest confirmed state: the
    // steps each new state makes the reconcile replay.
    const auto& sync = f.world.resource<online::OnlineSync>().sync;
    if (sync.predicted)
        state.counters["replayed_steps"] =
            double(sync.predicted->total_steps) - double(sync.server_states.back().frame) - 1;
    for (auto _ : state) {
        if (f.next == f.states.size()) {
            state.PauseTiming();
            f.restart();
            for (int i = 0; i < 12; ++i) f.frame();
            state.ResumeTiming();
        }
        f.frame();
        benchmark::DoNotOptimize(f.world.resource<client::session::Match>().game.players.data());
    }
}

void BM_OnlineFrameClassic4(benchmark::State& state) {
    OnlineFrame f(server_states(core::Mode::Classic, 4));
    run_frames(state, f);
}
BENCHMARK(BM_OnlineFrameClassic4);

void BM_OnlineFrameRoyale32(benchmark::State& state) {
    OnlineFrame f(server_states(core::Mode::BattleRoyale, 32));
    run_frames(state, f);
}
BENCHMARK(BM_OnlineFrameRoyale32);

// The online HUD's group on a touch screen with three notices fading.
void BM_OnlineHudGroup(benchmark::State& state) {
    engine::World world;
    client::net::Net net;
    net.ping = 57;
    world.insert_resource(std::move(net));
    world.insert_resource(client::settings::default_settings());
    world.insert_resource(client::input::InputKind::Touch);
    world.insert_resource(client::camera::Canvas{});
    world.insert_resource(client::camera::View{});
    world.init_resource<engine::Time>();
    world.insert_resource(online::OnlineNotices{{{online::NoticeKind::Dropped, "Ana", 0},
                                                 {online::NoticeKind::Returned, "Bia", 0.2f},
                                                 {online::NoticeKind::Gone, "Caio", 0.4f}}});
    engine::Schedule spawn;
    spawn.add(client::online_hud::spawn_online_hud);
    spawn.run(world);
    engine::Schedule group;
    group.add(engine::group(client::online_hud::update_ping_text, client::online_hud::update_reconnect_banner,
                            client::online_hud::update_notices, client::online_hud::place_online_hud));
    group.run(world);
    double t = 3.5;
    for (auto _ : state) {
        t = t >= 3.9 ? 3.5 : t + 0.01;
        world.resource_mut<engine::Time>()->elapsed = engine::Duration::from_secs_f64(t);
        group.run(world);
    }
}
BENCHMARK(BM_OnlineHudGroup);

}  // namespace
