// The campaign as a player first meets it, in the program exactly as `run`
// builds it, with its window (an X display is needed: run under xvfb-run), on
// a fresh data folder: Home's Campaign card, the empty slot 1, New game,
// Start, the prologue skipped, the mine map (its opening frames, then two
// seconds standing still), Go down into "1-1", its first-run help pages with
// their scene playing, then a thousand frames of the level, and back to the
// mine map from the pause.
// Each frame's CPU time is the main thread's: the program's own work and the
// driver's recording, not the rasteriser's threads.
//
//   BM_CampaignWalk  counters: max_ms (the walk's largest frame), map_max_ms
//                    (the mine map's largest, from the frame that opens it),
//                    map_still_ms (median of the map standing still),
//                    go_down_ms (wall, from the frame that reads Enter on the
//                    map to the end of the first frame drawn in the level),
//                    help_ms (median frame with a help page and its scene),
//                    rss_mib (resident at the walk's end), growth_kib (resident
//                    growth over the level's thousand frames).

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/app/app.hpp"
#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/records/app_state.hpp"
#include "client/support/frame_walker.hpp"
#include "client/tutorial/tutorial.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/os/clock.hpp"
#include "engine/render/render.hpp"
#include "engine/window/inject.hpp"

namespace {

using namespace kestrova;
using bench::FrameWalker;
using client::AppState;
using client::campaign_menu::CampaignPage;
using engine::KeyCode;

double resident_mib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A data folder of its own, so no player's settings or saves steer the walk.
void scratch_data_folder() {
    static const std::string dir = bench::scratch_folder("campaign-walk");
    std::filesystem::remove_all(std::filesystem::path(dir) / "kestrova");
    setenv("APPDATA", dir.c_str(), 1);
    setenv("KELMIT_SEED", "7", 1);
    setenv("KELMIT_WINDOW", "1440x810", 1);
    for (const char* n : {"KESTROVA_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH", "KESTROVA_TUTORIAL", "KELMIT_CAMPAIGN",
                          "KELMIT_CAMPAIGN_PILOT", "KELMIT_CAMPAIGN_DIR"})
        unsetenv(n);
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The walk's stops: each frame records the stop it belongs to as its page,
// so the largest frame can be named by its stop and its place in it.
struct Stops {
    std::vector<std::string> names;
    std::vector<std::size_t> starts;  // the walker's frame index where each began
    int current = 0;
};

class CampaignWalk {
public:
    CampaignWalk(engine::App& app, Stops& stops)
        : walker(app, {[&stops](engine::World&) { return stops.current; }, [](engine::World&) { return 0ull; }}),
          stops_(stops) {}

    void stop(const char* name) {
        stops_.current = int(stops_.names.size());
        stops_.names.push_back(name);
        stops_.starts.push_back(walker.frames.size());
    }
    double frame() {
        walker.frame();
        return walker.frames.back().cpu_ms;
    }
    // Frames until `seen` holds after one, at most `limit`.
    template <typename F>
    bool frames_until(F&& seen, int limit) {
        for (int i = 0; i < limit && !seen(); ++i) frame();
        return seen();
    }
    void press(KeyCode key) { engine::inject_key_tap(*world().resource_mut<engine::InjectedInput>(), key); }
    engine::World& world() { return walker.world(); }
    AppState state() { return world().resource<engine::State<AppState>>().get(); }
    CampaignPage page() { return world().resource<client::campaign_menu::MenuView>().page; }
    bool on_map() { return state() == AppState::Campaign && page() == CampaignPage::Map; }
    bool help_open() { return world().resource<client::tutorial::Tutorial>().open; }
    bool drawn() {
        const auto* ctx = world().get_resource<engine::render::RenderContext>();
        return ctx && ctx->last_frame_drawn && !ctx->hold_window;
    }

    // The largest frame from `from` on, by its stop and its place in it.
    std::string largest_at(std::size_t from) const {
        const auto& f = walker.frames;
        if (from >= f.size()) return {};
        const auto at = std::max_element(f.begin() + std::ptrdiff_t(from), f.end(),
                                         [](const auto& a, const auto& b) { return a.cpu_ms < b.cpu_ms; });
        const auto index = std::size_t(at - f.begin());
        const auto stop = std::size_t(at->page);
        return stops_.names[stop] + " " + std::to_string(index - stops_.starts[stop]);
    }

    FrameWalker walker;

private:
    Stops& stops_;
};

struct Figures {
    double map_max = 0, map_still = 0, go_down_ms = 0, help = 0, growth_kib = 0;
    std::size_t map_max_at = 0;  // the mine map's largest frame, counted from the one that opens it
};

// The walk; an empty text when it got through, else where it stopped.
std::string walk_campaign(CampaignWalk& w, Figures& f) {
    const auto tap = [&](KeyCode key) {
        w.press(key);
        for (int i = 0; i < 3; ++i) w.frame();
    };
    // Home's focus starts on the Campaign card.
    w.stop("home-card");
    tap(KeyCode::Enter);
    if (!w.frames_until([&] { return w.state() == AppState::Campaign; }, 120)) return "no campaign from Home";
    w.stop("slots");
    tap(KeyCode::Enter);  // the empty slot 1
    if (w.page() != CampaignPage::NewGame) return "no new game";
    tap(KeyCode::ArrowDown);
    tap(KeyCode::ArrowDown);
    w.stop("start");
    tap(KeyCode::Enter);  // Start
    if (!w.frames_until([&] { return w.page() == CampaignPage::Story; }, 120)) return "no prologue";

    // The prologue skipped: the mine map's frames count from the one that
    // opens it, its scene built.
    w.stop("map");
    std::vector<double> map;
    w.press(KeyCode::Escape);
    for (int i = 0; i < 600 && map.size() < 60; ++i) {
        const double spent = w.frame();
        if (w.on_map()) map.push_back(spent);  // the opening, its picture, the party walking
    }
    if (!w.on_map()) return "no mine map";
    std::vector<double> still;
    for (int i = 0; i < 120; ++i) still.push_back(w.frame());
    map.insert(map.end(), still.begin(), still.end());
    const auto largest = std::max_element(map.begin(), map.end());
    f.map_max = *largest;
    f.map_max_at = std::size_t(largest - map.begin());
    f.map_still = median(still);

    // Go down: from the frame that reads the key to the end of the level's
    // first drawn frame.
    w.stop("go-down");
    const double pressed = engine::os::seconds_since_process_start();
    w.press(KeyCode::Enter);
    if (!w.frames_until([&] { return w.state() == AppState::InGame && w.drawn(); }, 600)) return "no level";
    f.go_down_ms = (engine::os::seconds_since_process_start() - pressed) * 1e3;

    // The first-run help pages, their scene playing.
    if (!w.frames_until([&] { return w.help_open(); }, 120)) return "no help pages";
    w.stop("help");
    std::vector<double> help;
    for (int i = 0; i < 120; ++i) help.push_back(w.frame());
    f.help = median(help);
    for (int i = 0; i < 12 && w.help_open(); ++i) {
        tap(KeyCode::Enter);
        for (int k = 0; k < 10; ++k) w.frame();
    }
    if (w.help_open()) return "help pages still open";

    // A thousand frames of the level: what the resident memory does.
    w.stop("level");
    for (int i = 0; i < 60; ++i) w.frame();
    const double before = resident_mib();
    for (int i = 0; i < 1000 && w.state() == AppState::InGame; ++i) w.frame();
    f.growth_kib = (resident_mib() - before) * 1024.0;

    // Back to the map from the pause, if the level still runs.
    w.stop("back-to-map");
    if (w.state() == AppState::InGame) {
        tap(KeyCode::Escape);
        tap(KeyCode::ArrowUp);
        tap(KeyCode::Enter);
    }
    for (int i = 0; i < 120; ++i) w.frame();
    return {};
}

void BM_CampaignWalk(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("needs an X display: run under xvfb-run");
        return;
    }
    Figures f;
    double largest = 0, rss = 0;
    for (auto _ : state) {
        scratch_data_folder();
        engine::App app;
        client::app::build(app);
        Stops stops;
        CampaignWalk walk(app, stops);
        walk.stop("start-up");
        for (int i = 0; i < 2000 && !walk.drawn(); ++i) walk.frame();
        for (int i = 0; i < 60; ++i) walk.frame();  // settled on Home
        const std::size_t from = walk.walker.frames.size();
        if (const std::string stop = walk_campaign(walk, f); !stop.empty()) {
            state.SkipWithError(stop.c_str());
            return;
        }
        largest = bench::summarize_walk(walk.walker.frames, from).max_ms;
        rss = resident_mib();
        state.SetLabel("largest frame: " + walk.largest_at(from) + "; the map's: its frame " +
                       std::to_string(f.map_max_at));
    }
    state.counters["max_ms"] = largest;
    state.counters["map_max_ms"] = f.map_max;
    state.counters["map_still_ms"] = f.map_still;
    state.counters["go_down_ms"] = f.go_down_ms;
    state.counters["help_ms"] = f.help;
    state.counters["rss_mib"] = rss;
    state.counters["growth_kib"] = f.growth_kib;
}
BENCHMARK(BM_CampaignWalk)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
