// The menus as a player meets them: the program exactly as `run` builds it,
// with its window (an X display is needed: run under xvfb-run), from start
// to its first frame and to every atlas page in, then a walk of the menus by
// keys: New match with its modes and Rules, Options with the language
// switched both ways, Controls, a player's controls, Sound test, back Home,
// New match once more.
// Each frame's CPU time is the main thread's: the program's own work and the
// driver's recording, not the rasteriser's threads.
//
//   BM_MenuWalk  counters: first_frame_s, pages_ready_s (wall, from the
//                process's start: run it alone), mean_ms and max_ms of the walk's
//                frames, first_cpu_ms (the first frame's); the label names
//                the walk's four largest frames (page number, rebuilt or not).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "client/app/app.hpp"
#include "client/assets/page_stream.hpp"
#include "client/menu/menu.hpp"
#include "engine/app/app.hpp"
#include "engine/os/clock.hpp"
#include "engine/render/render.hpp"
#include "engine/window/inject.hpp"

namespace {

using namespace kestrova;
using engine::KeyCode;

double walk_thread_cpu_ms() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

// A data folder of its own, so no player's settings steer the figures.
void walk_scratch_data_folder() {
    static const std::string dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "kestrova-menu-walk-XXXXXX").string();
        const char* made = mkdtemp(tmpl.data());
        return std::string(made ? made : "/tmp");
    }();
    setenv("APPDATA", dir.c_str(), 1);
    setenv("KELMIT_SEED", "7", 1);
    setenv("KELMIT_WINDOW", "1440x810", 1);
    for (const char* n : {"KESTROVA_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH"}) unsetenv(n);
}

struct WalkFrame {
    double cpu_ms = 0;
    int page = 0;
    bool rebuilt = false;
};

class MenuWalker {
public:
    explicit MenuWalker(engine::App& app) : app_(app) {}

    void frame() {
        const std::string before = app_.world().resource<client::menu::MenuView>().signature;
        const double start = walk_thread_cpu_ms();
        app_.update();
        const double spent = walk_thread_cpu_ms() - start;
        const auto& view = app_.world().resource<client::menu::MenuView>();
        frames.push_back({spent, int(app_.world().resource<client::menu::MenuState>().page),
                          view.signature != before});
    }
    void tap(KeyCode key) {
        engine::inject_key_tap(*app_.world().resource_mut<engine::InjectedInput>(), key);
        for (int i = 0; i < 3; ++i) frame();
    }
    // Keys until the shown page's selected row starts with `label`.
    bool to_row(const std::string& label, KeyCode key) {
        for (int tries = 0; tries < 40; ++tries) {
            if (selected().rfind(label, 0) == 0) return true;
            tap(key);
        }
        at_row = selected();
        return false;
    }
    // Home's rows lie in two dimensions: the selection is put on the row.
    bool select_row(const std::string& label) {
        const auto& rows = app_.world().resource<client::menu::MenuView>().rows;
        const auto at = std::find(rows.begin(), rows.end(), label);
        if (at == rows.end()) return false;
        app_.world().resource_mut<client::menu::MenuState>()->selected = std::size_t(at - rows.begin());
        frame();
        return true;
    }
    std::string selected() {
        const auto& v = app_.world().resource<client::menu::MenuView>();
        return v.selected < v.rows.size() ? v.rows[v.selected] : std::string("none");
    }
    bool enter_row(const std::string& label, KeyCode key = KeyCode::ArrowDown) {
        if (!to_row(label, key)) return false;
        tap(KeyCode::Enter);
        for (int i = 0; i < 5; ++i) frame();
        return true;
    }

    std::vector<WalkFrame> frames;
    std::string at_row;  // where a search for a row gave up

private:
    engine::App& app_;
};

// The walk; false with the row it could not reach.
bool walk_menus(MenuWalker& w, std::string& missing) {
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
        MenuWalker walker(app);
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
        std::vector<std::size_t> order;
        double sum = 0;
        for (std::size_t i = from; i < walker.frames.size(); ++i) {
            sum += walker.frames[i].cpu_ms;
            order.push_back(i);
        }
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return walker.frames[a].cpu_ms > walker.frames[b].cpu_ms; });
        const std::size_t count = walker.frames.size() - from;
        mean = sum / double(count);
        largest = walker.frames[order.front()].cpu_ms;
        label = std::to_string(count) + " walk frames; largest:";
        for (std::size_t k = 0; k < std::min<std::size_t>(4, order.size()); ++k) {
            const WalkFrame& f = walker.frames[order[k]];
            char ms[32];
            std::snprintf(ms, sizeof ms, " %.1f ms", f.cpu_ms);
            label += std::string(k ? "," : "") + ms + " (frame " + std::to_string(order[k] - from) + ", page " +
                     std::to_string(f.page) + (f.rebuilt ? ", rebuilt)" : ")");
        }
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
