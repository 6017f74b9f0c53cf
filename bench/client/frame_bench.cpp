// What a whole frame of the program costs on the software rasteriser, and
// what it holds in memory: the headless program (every module, 1440 x 810)
// in the menu, in a four-player classic match and in a 32-player battle
// royale, each beside a frame of the same renderer that only clears and
// presents. The figures of one run compare with each other; the machine's
// load moves them all.
//
//   BM_BareFrame          clear and present, nothing else
//   BM_ProgramFrame/0..3  menu, classic match, battle royale, spectating (wall time a
//                         frame; counters: process CPU a frame, resident MiB)
//   BM_MenuGrowth         resident growth over many menu frames
//   BM_MatchGrowth        resident growth of a classic match over ten minutes
//                         of its clock
//   BM_ProgramPasses/1..3 classic match, battle royale, the same royale with
//                         the person out and spectating, with GPU timestamps
//                         around each pass: ms a frame per step (the
//                         timestamps themselves make the driver finish each
//                         step before the next, so the sum runs above the
//                         untimed frame)

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "client/app/app.hpp"
#include "client/support/frame_walker.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "core/game/deaths.hpp"
#include "core/game/mode.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"

namespace {

using namespace kestrova;

double process_cpu_seconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double frame_resident_mib() {
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * 4096.0 / (1024.0 * 1024.0);
}

// A data folder of its own, so no player's settings steer the figures.
void use_scratch_data_folder() {
    static const std::string dir = bench::scratch_folder("frame-bench");
    setenv("APPDATA", dir.c_str(), 1);
    setenv("KELMIT_SEED", "7", 1);
    setenv("KESTROVA_TUTORIAL", "0", 1);  // the help pages would hold the match still
    for (const char* n : {"KESTROVA_WINDOW", "KELMIT_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH"}) unsetenv(n);
}

enum class Scene { Menu, Classic, Royale, Spectate };

std::unique_ptr<engine::App> program(Scene scene, bool pass_timing = false) {
    use_scratch_data_folder();
    auto app = std::make_unique<engine::App>();
    if (pass_timing) {
        engine::render::RenderSettings settings;
        settings.pass_timing = true;
        app->insert_resource(settings);
    }
    client::app::build(*app, {.headless = true, .before_plugin = {}});
    engine::World& world = app->world();
    auto clock = world.resource_mut<engine::Clock>();
    clock->mode = engine::ClockMode::Manual;
    clock->manual_delta = world.resource<engine::FixedTime>().timestep;
    app->update();
    if (scene == Scene::Menu) return app;

    client::session::LocalSetup setup;
    setup.mode = scene == Scene::Classic ? core::Mode::Classic : core::Mode::BattleRoyale;
    setup.humans = 1;
    setup.bots = scene == Scene::Classic ? 3 : 31;
    world.insert_resource(setup);
    engine::set_next_state(world, client::AppState::InGame);
    app->update();
    // Past the countdown, into play: large steps of the clock, few frames drawn.
    world.resource_mut<engine::Clock>()->manual_delta = engine::Duration::from_secs_f64(0.25);
    for (int i = 0; i < 16; ++i) app->update();
    world.resource_mut<engine::Clock>()->manual_delta = world.resource<engine::FixedTime>().timestep;
    if (scene == Scene::Spectate) {
        core::kill_player(world.resource_mut<client::session::Match>()->game, 0, core::DeathCauseKind::Gas, 255);
        for (int i = 0; i < 60; ++i) app->update();  // the spectated miner chosen, the view on them
    }
    return app;
}

void measure_frames(benchmark::State& state, engine::App& app) {
    for (int i = 0; i < 5; ++i) app.update();  // pipelines and targets made, frames in flight
    const double cpu0 = process_cpu_seconds();
    int64_t frames = 0;
    for (auto _ : state) {
        app.update();
        ++frames;
    }
    state.counters["cpu_ms"] = (process_cpu_seconds() - cpu0) * 1000.0 / double(std::max<int64_t>(frames, 1));
    state.counters["MiB"] = frame_resident_mib();
}

void BM_BareFrame(benchmark::State& state) {
    auto app = std::make_unique<engine::App>();
    engine::render::RenderSettings settings;
    settings.headless_size = {1440, 810};
    app->insert_resource(settings);
    app->add_plugin(engine::render::plugin);
    engine::render::Camera camera;
    camera.clear = engine::render::ClearColorConfig::custom(engine::render::srgb_u8(22, 28, 46));
    app->world().spawn(camera, engine::render::Transform{});
    measure_frames(state, *app);
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_ProgramFrame(benchmark::State& state) {
    const double before = frame_resident_mib();
    auto app = program(static_cast<Scene>(state.range(0)));
    state.counters["MiB_started"] = frame_resident_mib() - before;
    measure_frames(state, *app);
}
BENCHMARK(BM_ProgramFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(60);

// The program's cameras by their order.
std::string step_name(const engine::gpu::GpuSpan& span) {
    using engine::gpu::GpuStep;
    std::string camera = span.order == -2   ? "world"
                         : span.order == -1 ? "light_map"
                         : span.order == 0  ? "screen"
                                            : "camera" + std::to_string(span.order);
    switch (span.step) {
        case GpuStep::Uploads: return "uploads";
        case GpuStep::Draw: return camera + "_draw";
        case GpuStep::BloomDown: return camera + "_bloom_down" + std::to_string(span.level);
        case GpuStep::BloomUp: return camera + "_bloom_up" + std::to_string(span.level);
        case GpuStep::BloomTent: return camera + "_bloom_tent";
        case GpuStep::Compose: return camera + "_compose";
    }
    return camera;
}

void BM_ProgramPasses(benchmark::State& state) {
    auto app = program(static_cast<Scene>(state.range(0)), true);
    for (int i = 0; i < 5; ++i) app->update();
    std::map<std::string, double> ms;
    int64_t frames = 0, sprites = 0, draws = 0;
    for (auto _ : state) {
        app->update();
        const auto& stats = app->world().resource<engine::render::RenderContext>().gpu->last_frame_stats();
        for (const auto& span : stats.gpu) ms[step_name(span)] += double(span.ns) * 1e-6;
        sprites += stats.sprites;
        draws += stats.draw_calls;
        ++frames;
    }
    state.counters["sprites"] = double(sprites) / double(std::max<int64_t>(frames, 1));
    state.counters["draw_calls"] = double(draws) / double(std::max<int64_t>(frames, 1));
    double total = 0;
    for (const auto& [name, sum] : ms) {
        state.counters[name] = sum / double(std::max<int64_t>(frames, 1));
        total += sum;
    }
    state.counters["gpu_total"] = total / double(std::max<int64_t>(frames, 1));
}
BENCHMARK(BM_ProgramPasses)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);

// Resident growth of the menu: the first frames warm caches; the growth is
// counted from frame 100 on.
// MiB_heap_growth is the C library's blocks in use (small and large), so a
// growth outside them (the driver's own mappings) tells itself apart.
double heap_in_use_mib() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

void BM_MenuGrowth(benchmark::State& state) {
    auto app = program(Scene::Menu);
    for (int i = 0; i < 100; ++i) app->update();
    const double start = frame_resident_mib();
    const double heap_start = heap_in_use_mib();
    for (auto _ : state) app->update();
    state.counters["MiB_growth"] = frame_resident_mib() - start;
    state.counters["MiB_heap_growth"] = heap_in_use_mib() - heap_start;
    state.counters["MiB"] = frame_resident_mib();
}
BENCHMARK(BM_MenuGrowth)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1000);

// Resident growth of a running classic match (the person and three bots)
// over ten minutes of its clock, a quarter of a second a frame (15 steps):
// a match that ends is played again with a fresh seed, as the results' Play
// again does. The
// first minute warms caches; the growth is counted over the nine after it
// (2,160 frames, the benchmark's iterations).
void BM_MatchGrowth(benchmark::State& state) {
    auto app = program(Scene::Classic);
    engine::World& world = app->world();
    world.resource_mut<engine::Clock>()->manual_delta = engine::Duration::from_secs_f64(0.25);
    int64_t matches = 1;
    const auto frame = [&] {
        if (auto m = world.get_resource_mut<client::session::Match>();
            m && m.get().game.phase.kind == core::PhaseKind::MatchOver) {
            core::Game& game = m->game;
            game = core::new_match(client::session::match_config(game), 7 + uint64_t(matches++));
            client::session::announce_match_started(world, true);
        }
        app->update();
    };
    for (int i = 0; i < 240; ++i) frame();
    const double start = frame_resident_mib();
    const double heap_start = heap_in_use_mib();
    for (auto _ : state) frame();
    state.counters["MiB_growth"] = frame_resident_mib() - start;
    state.counters["MiB_heap_growth"] = heap_in_use_mib() - heap_start;
    state.counters["MiB"] = frame_resident_mib();
    state.counters["matches"] = double(matches);
}
BENCHMARK(BM_MatchGrowth)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2160);

}  // namespace
