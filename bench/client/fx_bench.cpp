// CPU time of the effects per frame: 700 live particles moved and their
// sprites extracted by the renderer; the whole effects chain in the frame of
// a 20-blast chain at the full level; and a quiet frame of that chain in a
// running four-player classic match.
#include <benchmark/benchmark.h>

#include <ctime>

#include "client/assets/assets.hpp"
#include "client/camera/resources.hpp"
#include "client/fx/fx.hpp"
#include "client/fx/systems.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "core/arena/setup.hpp"
#include "core/game/tick.hpp"
#include "engine/app/app.hpp"
#include "engine/render/render.hpp"

namespace core = kestrova::core;
namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace fx = kestrova::client::fx;
namespace er = kestrova::engine::render;

namespace {

// Counts the CPU time of the calling thread alone, so waiting and the work of other threads stay
// out of the figure. Seconds and nanoseconds are joined: 2 s and 500,000,000 ns give 2.5.
double thread_cpu_seconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// All four seats are bots, so the match plays itself without input. The seed is fixed at 11, and
// 600 ticks are ten seconds of play at 60 steps a second.
core::Game classic_match() {
    core::MatchSetup setup;
    setup.mode = core::Mode::Classic;
    setup.players = 4;
    setup.bots = 4;
    core::Game game = core::new_match(setup, 11);
    for (int i = 0; i < 600; ++i) core::tick(game);  // bots at work: flames, crates, items
    return game;
}

// Puts in the resources for running the effect systems on a bare World, with no App or plugins to
// supply them. Time is set by hand to one frame of 1/60 s. FrameEvents starts empty, so a caller
// that wants blasts must add them itself.
void match_world(engine::World& world, client::settings::EffectsLevel level) {
    world.insert_resource(client::session::Match{classic_match(), std::nullopt, 4});
    world.insert_resource(client::camera::View{});
    auto settings = client::settings::default_settings();
    settings.effects = level;
    settings.flashes = true;
    world.insert_resource(settings);
    engine::Time time;
    time.raw_delta = engine::Duration::from_secs_f64(1.0 / 60);
    world.insert_resource(time);
    world.insert_resource(client::session::FrameEvents{});
    world.insert_resource(client::assets::GameAssets{});
    world.insert_resource(client::camera::Shake{});
    world.insert_resource(client::camera::CameraPunch{});
    world.insert_resource(client::camera::Lighting{});
    world.insert_resource(fx::LastFlames{});
    world.insert_resource(fx::CalloutTrack{});
}

void BM_FxParticles700(benchmark::State& state) {
    engine::App app;
    er::RenderSettings settings;
    settings.headless_size = {1440, 810};
    app.insert_resource(settings);
    app.add_plugin(er::plugin);
    engine::World& world = app.world();
    world.insert_resource(engine::Time{});
    world.spawn(er::Camera{}, er::Transform{});
    for (int i = 0; i < 700; ++i) {
        fx::Particle p;
        p.frames = fx::Particle::Frames{127, 4};
        // Integer division puts three neighbours on one height: particle 699 starts at x 219, y
        // -233. The lowest start is therefore still above the floor at -300.
        p.pos = {float(i % 240), -float(i / 3)};
        p.vel = {20, 40};
        p.acc = {0, -140};
        p.floor = -300.0f;
        p.drag = 1;
        p.life = 1e9f;  // alive throughout
        p.color_from = {1, 1, 1, 1};
        world.spawn(client::sprites::Sprite{}, er::Transform::from_xyz(p.pos[0], p.pos[1], 26), p);
    }
    engine::Time time;
    time.raw_delta = engine::Duration::from_secs_f64(1.0 / 60);
    world.insert_resource(time);
    // One whole frame runs before the timing, which keeps first-frame work out of the measurement.
    app.update();
    auto& ctx = world.resource_mut<er::RenderContext>().bypass_change_detection();
    engine::Schedule motion;
    motion.add(fx::particle_systems());
    for (auto _ : state) {
        const double t0 = thread_cpu_seconds();
        motion.run(world);
        er::extract_frame(world, ctx);
        // UseManualTime makes the benchmark report this value: moving the particles and extracting
        // their sprites, without drawing them.
        state.SetIterationTime(thread_cpu_seconds() - t0);
    }
}
BENCHMARK(BM_FxParticles700)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FxChainOf20Blasts(benchmark::State& state) {
    engine::World world;
    match_world(world, client::settings::EffectsLevel::High);
    engine::Schedule chain;
    chain.add(fx::effect_chain());
    std::vector<core::GameEvent> blasts;
    // Thirteen blasts fill row 1, columns 1 to 13; the other seven go to row 3, columns 1 to 7.
    // Blast 13, for example, lands at column 1, row 3.
    for (std::int32_t i = 0; i < 20; ++i) blasts.push_back(core::ev::Explosion{1 + i % 13, 1 + (i / 13) * 2});
    for (auto _ : state) {
        // The events are set afresh for each run, so every iteration starts from the same 20
        // blasts.
        world.resource_mut<client::session::FrameEvents>()->events = blasts;
        chain.run(world);
        state.PauseTiming();
        // This schedule leaves out the particle systems, so the effects are removed by hand, off
        // the clock; otherwise they would pile up with each iteration. Entities are gathered first
        // and despawned afterwards, so that no query is walking the storage while it changes.
        std::vector<engine::Entity> spawned;
        world.query<const fx::Particle>().each([&](engine::Entity e, const fx::Particle&) { spawned.push_back(e); });
        world.query<const fx::Callout>().each([&](engine::Entity e, const fx::Callout&) { spawned.push_back(e); });
        world.query<const fx::Scorch>().each([&](engine::Entity e, const fx::Scorch&) { spawned.push_back(e); });
        for (engine::Entity e : spawned) world.despawn(e);
        // A fresh track keeps callouts of this iteration from influencing the next.
        world.insert_resource(fx::CalloutTrack{});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FxChainOf20Blasts)->Unit(benchmark::kMicrosecond);

void BM_FxQuietFrameClassic(benchmark::State& state) {
    engine::World world;
    match_world(world, client::settings::EffectsLevel::High);
    engine::Schedule chain;
    chain.add(fx::effect_chain());
    // The particles the trails make are moved and ended as in the program, so
    // the population stays as in a match.
    chain.add(fx::particle_systems());
    for (auto _ : state) {
        // One match step a frame, nothing happening in it.
        ++world.resource_mut<client::session::Match>()->game.total_steps;
        chain.run(world);
    }
}
BENCHMARK(BM_FxQuietFrameClassic)->Unit(benchmark::kMicrosecond);

}  // namespace
