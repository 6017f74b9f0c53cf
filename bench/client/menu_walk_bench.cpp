// The menus as a player meets them: the program exactly as `run` builds it,
// with its window (an X display is needed: run under xvfb-run), from start
// to its first frame and to every atlas page in, then a walk of the menus by
// keys: New match with its modes and Rules, Options with the language
// switched both ways, Controls, a player's controls, Sound test, back Home,
// New match once more.
// Each frame's CPU time is the main thread's (support/frame_walker.hpp).
//
//   BM_MenuWalk  counters: first_frame_s, pages_ready_s (wall, from the
//                process's start: run it alone), mean_ms and max_ms of the walk's
//                frames, first_cpu_ms (the first frame's); the label names
//                the walk's four largest frames (page number, rebuilt or not).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>

#include "client/app/app.hpp"
#include "client/assets/page_stream.hpp"
#include "client/menu/menu.hpp"
#include "engine/app/app.hpp"
#include "engine/os/clock.hpp"
#include "engine/render/render.hpp"
#include "client/support/frame_walker.hpp"

namespace {

using namespace kestrova;
using engine::KeyCode;

// A data folder of its own, so no player's settings steer the figures.
void walk_scratch_data_folder() {
    static const std::string dir = bench::scratch_folder("menu-walk");
    setenv("APPDATA", dir.c_str(), 1);
    setenv("KELMIT_SEED", "7", 1);
    setenv("KELMIT_WINDOW", "1440x810", 1);
    for (const char* n : {"KESTROVA_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH"}) unsetenv(n);
}

using bench::FrameWalker;

// The walk; false with the row it could not reach.
bool walk_menus(FrameWalker& w, std::string& missing) {
    const auto need = [&](bool ok, const char* row) {
        if (!ok) missing = std::string(row) + " (at " + w.at_row + ")";
        return ok;
    };
    if (!need(w.enter_row("Play", KeyCode::ArrowDown), "Play")) return false;
    for (int i = 0; i < 5; ++i) w.tap(KeyCode::ArrowRight);  // every mode, each a new page
    if (!need(w.enter_row("Rules"), "Rules")) return false;
    for (int i = 0; i < 3; ++i) w.tap(KeyCode::ArrowDown);
    w.tap(KeyCode::Escape);
    w.tap(KeyCode::Escape);  // Home
    if (!need(w.enter_row("Options", KeyCode::ArrowUp), "Options")) return false;
    if (!need(w.to_row("Language", KeyCode::ArrowDown), "Language")) return false;
    w.tap(KeyCode::ArrowLeft);   // Português: every text anew
    w.tap(KeyCode::ArrowRight);  // and back
    if (!need(w.enter_row("Controls"), "Controls")) return false;
    w.tap(KeyCode::Enter);  // the first player's controls
    for (int i = 0; i < 5; ++i) w.frame();
    for (int i = 0; i < 4; ++i) w.tap(KeyCode::ArrowDown);
    w.tap(KeyCode::Escape);
    w.tap(KeyCode::Escape);
    if (!need(w.enter_row("Sound test"), "Sound test")) return false;
    for (int i = 0; i < 10; ++i) w.tap(KeyCode::ArrowDown);
    w.tap(KeyCode::Escape);
    w.tap(KeyCode::Escape);  // Home
    // New match once more: a page seen before.
    if (!need(w.select_row("Play") && w.enter_row("Play"), "Play")) return false;
    w.tap(KeyCode::Escape);
    for (int i = 0; i < 30; ++i) w.frame();  // idle Home
    return true;
}

void BM_MenuWalk(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("needs an X display: run under xvfb-run");
        return;
    }
    walk_scratch_data_folder();
    double first_frame_s = 0, pages_ready_s = 0, mean = 0, largest = 0, first_cpu = 0;
    std::string label;
    for (auto _ : state) {
        engine::App app;
        client::app::build(app);
        FrameWalker walker(app);
        for (int i = 0; i < 2000 && !(first_frame_s > 0 && pages_ready_s > 0); ++i) {
            walker.frame();
            const double now = engine::os::seconds_since_process_start();
            const auto* ctx = app.world().get_resource<engine::render::RenderContext>();
            if (first_frame_s == 0 && ctx && ctx->last_frame_drawn && !ctx->hold_window) first_frame_s = now;
            if (pages_ready_s == 0 && client::assets::pages_ready(app.world())) pages_ready_s = now;
        }
        first_cpu = walker.frames.front().cpu_ms;
        for (int i = 0; i < 30; ++i) walker.frame();  // settled on Home
        const std::size_t from = walker.frames.size();
        std::string missing;
        if (!walk_menus(walker, missing)) {
            state.SkipWithError(("no row " + missing).c_str());
            return;
        }
        const bench::WalkSummary summary = bench::summarize_walk(walker.frames, from);
        mean = summary.mean_ms;
        largest = summary.max_ms;
        label = summary.label;
    }
    state.counters["first_frame_s"] = first_frame_s;
    state.counters["pages_ready_s"] = pages_ready_s;
    state.counters["mean_ms"] = mean;
    state.counters["max_ms"] = largest;
    state.counters["first_cpu_ms"] = first_cpu;
    state.SetLabel(label);
}
BENCHMARK(BM_MenuWalk)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
