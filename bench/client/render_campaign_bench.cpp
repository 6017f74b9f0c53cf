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
#include "client/render_campaign/render_campaign.hpp"
#include "client/render_campaign/systems.hpp"
#include "client/render_chefes/render_chefes.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/game/boss_state.hpp"
#include "core/game/game.hpp"
#include "core/game/level_state.hpp"
#include "engine/app/app.hpp"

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
// throat and eight bite marks, the false heart open on its ventricle; the
// boss a few units on every step.
void BM_DrawBossSlots(benchmark::State& state) {
    const auto kind = static_cast<core::BossKind>(state.range(0));
    LevelFrame f(kestrova::client::render_chefes::boss_slot_systems());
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
BENCHMARK(BM_DrawBossSlots)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(9)->Unit(benchmark::kMicrosecond);

}  // namespace
