// CPU time of the campaign renderer's per-frame work on a level holding the
// most enemies a match allows (24, of every kind the carried campaign
// defines, walking between steps): recording their positions before a step,
// drawing bodies and shadows, and the stars of all of them dazed. The
// allocations counter is the mean number of heap allocations a frame makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "client/assets/assets.hpp"
#include "client/camera/resources.hpp"
#include "client/render_campaign/bits.hpp"
#include "client/render_campaign/render_campaign.hpp"
#include "client/render_campaign/systems.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/game/boss_state.hpp"
#include "core/game/events.hpp"
#include "core/game/game.hpp"
#include "core/game/level_state.hpp"
#include "core/game/player.hpp"
#include "core/game/trick_state.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/render/transform.hpp"

namespace {
std::atomic<std::uint64_t> g_allocations{0};
}  // namespace

// Counts every allocation of the benchmark program; the others ignore it.
// The compiler sees malloc and free pair up only through these definitions.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc{};
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace core = kestrova::core;
namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace rc = kestrova::client::render_campaign;

namespace {

core::Game crowded_level() {
    core::Game g;
    g.width = 15;
    g.height = 13;
    g.tiles.assign(15 * 13, core::floor_tile());
    g.flames.assign(15 * 13, core::Flame{});
    g.mode = core::Mode::Campaign;
    core::LevelState level;
    const std::size_t kinds = std::max<std::size_t>(core::loaded_enemies(core::campaign_data()).size(), 1);
    for (std::uint16_t i = 0; i < rc::kEnemySlots; ++i) {
        core::Enemy e;
        e.id = i;
        e.x = (1 + i % 13) * 256 + 128;
        e.y = (1 + i / 13 * 2) * 256 + 128;
        e.kind = static_cast<std::uint8_t>(i % kinds);
        e.lives = 1;
        e.dir = static_cast<core::Dir>(i % 4);
        level.enemies.push_back(e);
    }
    g.mode_state = std::move(level);
    return g;
}

struct LevelFrame {
    engine::App app;
    engine::Schedule draw;
    rc::Track track;

    explicit LevelFrame(engine::SystemConfigs systems, std::uint8_t state = 0) {
        app.insert_resource(client::assets::GameAssets{});
        app.insert_resource(client::settings::default_settings());
        app.insert_resource(client::session::Interp{{}, {}, 0.5f});
        app.insert_resource(rc::Scene{});
        app.insert_resource(rc::Track{});
        core::Game g = crowded_level();
        for (core::Enemy& e : std::get<core::LevelState>(g.mode_state).enemies) e.state = state;
        app.insert_resource(client::session::Match{std::move(g), std::nullopt, 1});
        engine::Schedule pools;
        pools.add(rc::pool_systems());
        pools.run(app.world());
        draw.add(std::move(systems));
        step();
        draw.run(app.world());
    }
    core::Game& game() { return app.world().resource_mut<client::session::Match>().bypass_change_detection().game; }
    // One match step: every enemy a few units on, the track one step back.
    void step() {
        rc::capture_track(app.world().resource_mut<rc::Track>().bypass_change_detection(), game());
        for (core::Enemy& e : std::get<core::LevelState>(game().mode_state).enemies) {
            ++e.age;
            e.x += e.age % 32 < 16 ? 4 : -4;
        }
    }
};

template <typename F>
void measure(benchmark::State& state, F&& frame) {
    std::uint64_t frames = 0;
    const std::uint64_t before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        frame();
        ++frames;
        benchmark::ClobberMemory();
    }
    state.counters["allocations"] =
        static_cast<double>(g_allocations.load(std::memory_order_relaxed) - before) / static_cast<double>(frames);
}

void BM_CaptureTrack24(benchmark::State& state) {
    const core::Game g = crowded_level();
    rc::Track track;
    rc::capture_track(track, g);
    measure(state, [&] { rc::capture_track(track, g); });
}
BENCHMARK(BM_CaptureTrack24)->Unit(benchmark::kMicrosecond);

void BM_DrawEnemies24(benchmark::State& state) {
    LevelFrame f(rc::enemy_systems());
    measure(state, [&] {
        f.step();
        f.draw.run(f.app.world());
    });
}
BENCHMARK(BM_DrawEnemies24)->Unit(benchmark::kMicrosecond);

void BM_DrawEnemyStars24(benchmark::State& state) {
    LevelFrame f(rc::enemy_star_systems(), 4);
    measure(state, [&] {
        f.step();
        f.draw.run(f.app.world());
    });
}
BENCHMARK(BM_DrawEnemyStars24)->Unit(benchmark::kMicrosecond);

// The boss's 32 pooled sprites, each look in a busy frame of its own: the
// drill charging, the fuse-bearer coming back through its smoke with the
// hit flash, the golem's shards over eight cells, the jaws with their
// throat and eight bite marks, the termite king bursting up through its dirt
// under four cracking props, the train running with four cars, the
// salamander's steam balls falling, the creature in the well with both hands over a
// grab and its sweep, the catfish's wave fronts over eight rows, the false
// heart open on its ventricle, the mother of the mine reaching down over two
// grabs beside her resting hands and her arm; the boss a few units on every
// step.
void BM_DrawBossSlots(benchmark::State& state) {
    const auto kind = static_cast<core::BossKind>(state.range(0));
    LevelFrame f(rc::boss_systems());
    core::BossState b;
    b.kind = kind;
    b.x = 7 * 256 + 128;
    b.y = 6 * 256 + 128;
    b.w = b.h = 3;
    b.invulnerable = 85;
    b.hits = 1;
    for (int c = 0; c < 8; ++c) b.cells.push_back({c + 3, 10});
    b.counters = {0, 12, 0, 48, 0, 20};
    b.spot = core::GridCell{3, 3};
    switch (kind) {
        case core::BossKind::Perfuratriz: b.phase = {core::BossPhaseKind::Charge}; break;
        case core::BossKind::Estopim: b.phase = {core::BossPhaseKind::Vanish, 30, 60}; break;
        case core::BossKind::Drusa: b.phase = {core::BossPhaseKind::Shards, 30, 60}; break;
        case core::BossKind::FalsoCoracao: b.phase = {core::BossPhaseKind::Ventricle, 30, 200}; break;
        case core::BossKind::CupimRei: {
            b.phase = {core::BossPhaseKind::Surface, 55, 60};
            core::trick_state::Escorada shored;
            for (int c = 0; c < 6; ++c)
                shored.props_hit.push_back({c + 2, 4, static_cast<std::uint16_t>(c % 2 ? 40 : 5 + 5 * c)});
            f.game().trick_state = shored;
            break;
        }
        case core::BossKind::MaoDoPoco:
            // Both hands over a grab's warning, one flying, the sweep under way.
            b.w = 7, b.h = 1, b.y = 256 + 128;
            b.phase = {core::BossPhaseKind::Grab, 60, 120};
            b.markers = {{5 * 256, 7 * 256, 1, 0}, {10 * 256, 8 * 256, 1, 0}, {8 * 256, 6 * 256, 2, 0}};
            b.counters = {16, 60, 0, 0, 0, 20};
            break;
        case core::BossKind::Bagre:
            // A wave of two lanes over eight rows, its fronts running.
            b.w = 4;
            b.phase = {core::BossPhaseKind::Swell, 10, 60};
            b.cells.clear();
            for (int r = 3; r <= 10; ++r)
                for (int c = 7; c <= 8; ++c) b.cells.push_back({c, r});
            break;
        case core::BossKind::MariaFumaca:
            // The engine running with four cars and a swallowed bomb along a
            // trail that turns, its route ahead.
            b.w = b.h = 1;
            b.facing = b.heading = core::Dir::Right;
            b.phase = {core::BossPhaseKind::Run, 60, 120};
            b.markers.assign(5, core::BossMarker{0, 0, 1, 0});
            b.markers.push_back({2, 0, 0, 30});
            for (int c = 6; c >= 2; --c) b.trail.push_back({c, 6});
            for (int r = 7; r <= 12; ++r) b.trail.push_back({2, r});
            break;
        case core::BossKind::Salamandra:
            // Steam balls falling on six cells, the hurt flash on the body.
            b.phase = {core::BossPhaseKind::Steam, 40, 90};
            break;
        case core::BossKind::MaeKelmita:
            // Two grab areas with their hands, two resting hands, the arm, the hurt overlay.
            b.w = 7, b.h = 5, b.y = 3 * 256 + 128;
            b.phase = {core::BossPhaseKind::Grab, 60, 90};
            b.counters = {0, 0, 0, 0, 0, 0};
            b.markers = {{2, 10, 3, 1}, {12, 10, 20, 1}, {6 * 256, 10 * 256, 0, 2}};
            break;
        default: b.phase = {core::BossPhaseKind::Roam}; break;
    }
    std::get<core::LevelState>(f.game().mode_state).boss = b;
    engine::Schedule pools;
    pools.add(rc::pool_systems());
    f.app.world().insert_resource(rc::Scene{});
    pools.run(f.app.world());
    f.draw.run(f.app.world());
    measure(state, [&] {
        auto& boss = *std::get<core::LevelState>(f.game().mode_state).boss;
        ++f.game().total_steps;
        boss.x += f.game().total_steps % 32 < 16 ? 4 : -4;
        f.draw.run(f.app.world());
    });
}
BENCHMARK(BM_DrawBossSlots)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->Arg(6)
    ->Arg(7)
    ->Arg(8)
    ->Arg(9)
    ->Arg(10)
    ->Unit(benchmark::kMicrosecond);

// A rescue frame: 8 miners (trapped, following, one stunned), 2 of 4
// players downed, 4 stowaways riding, 30 bits alive throughout and 10
// events of the frame's steps, through miners, calls for help, trails,
// riders, crumbs, hatches and arrows, event effects, puffs and bits. The
// clock moves 0.6 s a frame, so what a frame's events spawn is gone by the
// next: the allocations are those spawns'.
void BM_RescueFrame(benchmark::State& state) {
    engine::App app;
    app.insert_resource(client::assets::GameAssets{});
    app.insert_resource(client::settings::default_settings());
    app.insert_resource(client::session::Interp{{}, {}, 0.5f});
    app.insert_resource(client::session::FrameEvents{});
    app.insert_resource(client::camera::Shake{});
    app.insert_resource(rc::Scene{});
    app.insert_resource(rc::Track{});
    core::Game g = crowded_level();
    auto& level = std::get<core::LevelState>(g.mode_state);
    level.enemies.resize(8);
    for (std::size_t i = 0; i < 4; ++i) level.enemies[i].state = 17;
    for (std::uint8_t i = 0; i < 8; ++i) {
        core::StrandedMiner m;
        m.x = (2 + i) * 256 + 128;
        m.y = 9 * 256 + 128;
        m.state = i < 3 ? 0 : 1;
        m.stun = i == 5 ? 40 : 0;
        m.walked = 30;
        level.miners.push_back(m);
    }
    g.players.resize(4);
    for (std::size_t i = 0; i < 4; ++i) {
        g.players[i].x = (3 + 2 * static_cast<std::int32_t>(i)) * 256 + 128;
        g.players[i].y = 5 * 256 + 128;
        if (i < 2) g.players[i].downed_cause = core::DeathCause{};
    }
    app.insert_resource(client::session::Match{std::move(g), std::nullopt, 1});
    engine::Schedule pools;
    pools.add(rc::pool_systems());
    pools.run(app.world());
    {
        engine::Commands commands = app.world().commands();
        for (int i = 0; i < 30; ++i) {
            rc::BitSpawn b;
            b.sprite = 2652;
            b.bit.frames = rc::Bit::Frames{2652, 3};
            b.bit.life = 1e9f;
            b.at = {static_cast<float>(i), -40, 21.99f};
            rc::spawn_bit(commands, app.world().resource<client::assets::GameAssets>(), b);
        }
    }
    engine::Schedule frame;
    frame.add(engine::chain(rc::miner_systems(), rc::sos_systems(), rc::charge_trail_systems(), rc::rider_systems(),
                            rc::termite_crumb_systems(), rc::exit_systems(), rc::event_effect_systems(),
                            rc::poof_systems(), rc::bit_systems()));
    namespace ev = core::ev;
    const std::vector<core::GameEvent> events = {
        ev::EnemyHurt{3, 3, 0},   ev::EnemyDied{4, 4, 0, 0}, ev::DoorOpened{5, 5},    ev::MinerFreed{6, 6},
        ev::WaveArrived{},        ev::SwitchHit{7, 7, true}, ev::EnemyBump{8, 8},      ev::RayFired{9, 9},
        ev::SpiderLanded{10, 10}, ev::TermiteAte{11, 11},
    };
    auto& world = app.world();
    const auto tick = [&] {
        auto& time = world.resource_mut<engine::Time>().bypass_change_detection();
        time.raw_delta = engine::Duration::millis(16);
        time.raw_elapsed.ns += engine::Duration::millis(600).ns;
        auto& match = world.resource_mut<client::session::Match>().bypass_change_detection();
        ++match.game.total_steps;
        world.resource_mut<client::session::FrameEvents>().bypass_change_detection().events = events;
        world.resource_mut<client::camera::Shake>().bypass_change_detection().level = 0;
    };
    tick();
    frame.run(world);
    measure(state, [&] {
        tick();
        frame.run(world);
    });
    state.counters["bits"] = static_cast<double>(world.query<const rc::Bit>().count());
}
BENCHMARK(BM_RescueFrame)->Unit(benchmark::kMicrosecond);

// A danger frame: 24 enemies (eight towers striking along the rows, the rest
// of every kind), 64 grease patches, two waves pending and a boss raining
// rocks on 40 cells of warning, with the exits open, through the wave
// marks, warning and ray tiles, grease, spider shadows, foe marks, rocks,
// revive spots, door sparks and the level's lights.
void BM_DangerFrame(benchmark::State& state) {
    engine::App app;
    app.insert_resource(client::assets::GameAssets{});
    app.insert_resource(client::settings::default_settings());
    app.insert_resource(client::session::Interp{{}, {}, 0.5f});
    app.insert_resource(client::camera::Lighting{});
    app.insert_resource(rc::Scene{});
    app.insert_resource(rc::Track{});
    core::Game g = crowded_level();
    auto& level = std::get<core::LevelState>(g.mode_state);
    const auto defs = core::loaded_enemies(core::campaign_data());
    std::uint8_t eye = 0;
    for (std::size_t i = 0; i < defs.size(); ++i)
        if (defs[i].id == "olho") eye = static_cast<std::uint8_t>(i);
    for (std::size_t i = 0; i < 8; ++i) {
        core::Enemy& e = level.enemies[i];
        e.kind = eye, e.state = 9, e.dir = core::Dir::Right;
        e.x = 1 * 256 + 128, e.y = static_cast<std::int32_t>(1 + i) * 256 + 128;
    }
    for (std::int32_t i = 0; i < 64; ++i) level.grease.push_back({{1 + i % 13, 1 + i / 13}, 300, 0});
    for (int w = 0; w < 2; ++w) {
        core::PendingWave pw;
        for (std::int32_t c = 0; c < 4; ++c) pw.spawns.push_back({{2 + c, 9 + w}, 0});
        pw.countdown = 60, pw.spare = 120;
        level.pending_waves.push_back(pw);
    }
    core::BossState boss;
    boss.kind = core::BossKind::Perfuratriz;
    boss.phase.kind = core::BossPhaseKind::Rain;
    boss.phase.ticks = 20, boss.phase.total = 60;
    for (std::int32_t i = 0; i < 40; ++i) boss.cells.push_back({1 + i % 13, 1 + i / 13});
    level.boss = boss;
    level.exits_open = true;
    level.doors.push_back({10, 10, 2, 2, 40, 10});
    app.insert_resource(client::session::Match{std::move(g), std::nullopt, 1});
    engine::Schedule pools;
    pools.add(rc::pool_systems());
    pools.run(app.world());
    engine::Schedule frame;
    frame.add(engine::chain(rc::wave_mark_systems(), rc::warn_tile_systems(), rc::ray_tile_systems(),
                            rc::grease_systems(), rc::spider_shadow_systems(), rc::foe_mark_systems(),
                            rc::falling_rock_systems(), rc::revive_spot_systems(), rc::door_spark_systems(),
                            rc::level_light_systems()));
    auto& world = app.world();
    const auto tick = [&] {
        ++world.resource_mut<client::session::Match>().bypass_change_detection().game.total_steps;
        world.resource_mut<client::camera::Lighting>().bypass_change_detection().lights.clear();
    };
    tick();
    frame.run(world);
    measure(state, [&] {
        tick();
        frame.run(world);
    });
    state.counters["lights"] = static_cast<double>(world.resource<client::camera::Lighting>().lights.size());
    std::size_t tiles = 0;
    world.query<const rc::WarnTile, const engine::render::Visibility>().each(
        [&](const rc::WarnTile&, const engine::render::Visibility& v) { tiles += v != engine::render::Visibility::Hidden; });
    state.counters["warn_tiles"] = static_cast<double>(tiles);
}
BENCHMARK(BM_DangerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
