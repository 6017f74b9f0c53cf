// A match as a player sees it: the program exactly as `run` builds it, its
// window 1440 x 810 (an X display is needed: run under xvfb-run), the real
// clock driving the match, each frame timed by the wall clock from one
// update to the next (recording, the rasteriser's threads and the present
// all land inside). The picture is the one the device gets; set
// KESTROVA_GPU_PICTURE=1 for the picture a GPU draws, on the same device.
//
//   BM_WindowedMatchFrame/0  classic match: the person and three bots
//   BM_WindowedMatchFrame/1  battle royale of 32: the person playing
//   BM_WindowedMatchFrame/2  the same, the person out and spectating
// counters: median_ms, p90_ms, fps (frames a second of the median),
// cpu_ms (process CPU a frame: every thread, the rasteriser's too), frames
// (those counted: in the scene asked for).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "client/app/app.hpp"
#include "client/support/frame_walker.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "core/game/deaths.hpp"
#include "core/game/mode.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"

namespace {

using namespace kestrova;

double match_process_cpu_ms() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

// A data folder of its own, so no player's settings steer the figures.
void match_scratch_data_folder() {
    static const std::string dir = bench::scratch_folder("window-match");
    setenv("APPDATA", dir.c_str(), 1);
    setenv("KELMIT_SEED", "7", 1);
    setenv("KESTROVA_TUTORIAL", "0", 1);  // the help pages would hold the match still
    setenv("KELMIT_WINDOW", "1440x810", 1);
    for (const char* n : {"KESTROVA_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH"}) unsetenv(n);
}

void BM_WindowedMatchFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("needs an X display: run under xvfb-run");
        return;
    }
    match_scratch_data_folder();
    const int scene = int(state.range(0));
    engine::App app;
    client::app::build(app);
    // The menu on screen with its pages in, then the match through its countdown.
    for (int i = 0; i < 120; ++i) app.update();
    client::session::LocalSetup setup;
    setup.mode = scene == 0 ? core::Mode::Classic : core::Mode::BattleRoyale;
    setup.humans = 1;
    setup.bots = scene == 0 ? 3 : 31;
    app.world().insert_resource(setup);
    engine::set_next_state(app.world(), client::AppState::InGame);
    for (int i = 0; i < 300; ++i) app.update();
    if (scene == 2) {
        auto match = app.world().resource_mut<client::session::Match>();
        core::kill_player(match->game, 0, core::DeathCauseKind::Gas, 255);
        for (int i = 0; i < 60; ++i) app.update();  // the spectated miner chosen, the view on them
    }
    // Only frames of the scene asked for count: a person left to stand in a
    // battle royale is soon out.
    const auto person_alive = [&] {
        const auto* match = app.world().get_resource<client::session::Match>();
        return match && match->game.players[0].alive;
    };
    const bool want_alive = scene != 2;
    std::vector<double> frames;
    double cpu = 0;
    auto last = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const bool counts = person_alive() == want_alive;
        const double cpu0 = match_process_cpu_ms();
        app.update();
        const auto now = std::chrono::steady_clock::now();
        if (counts) {
            frames.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            cpu += match_process_cpu_ms() - cpu0;
        }
        last = now;
    }
    cpu /= double(std::max<std::size_t>(frames.size(), 1));
    std::sort(frames.begin(), frames.end());
    const double median = frames.empty() ? 0 : frames[frames.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["p90_ms"] = frames.empty() ? 0 : frames[frames.size() * 9 / 10];
    state.counters["fps"] = median > 0 ? 1000.0 / median : 0;
    state.counters["cpu_ms"] = cpu;
    state.counters["frames"] = double(frames.size());
}
BENCHMARK(BM_WindowedMatchFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

}  // namespace
