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
//                    (the mine map's largest, its opening frame among them),
//                    map_still_ms (median of the map standing still),
//                    go_down_ms (wall, from the frame that reads Enter on the
//                    map to the first frame drawn in the level), help_ms
//                    (median frame with a help page and its scene),
//                    rss_mib (resident at the walk's end), growth_kib (resident
//                    growth over the level's thousand frames).

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/app/app.hpp"
#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/pause/pause.hpp"
#include "client/records/app_state.hpp"
#include "client/tutorial/tutorial.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/os/clock.hpp"
#include "engine/render/render.hpp"
#include "engine/window/inject.hpp"

namespace {

using namespace kestrova;
using client::AppState;
using client::campaign_menu::CampaignPage;
using engine::KeyCode;

double thread_cpu_ms() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

double resident_mib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A data folder of its own, so no player's settings or saves steer the walk.
void scratch_data_folder() {
    static const std::string dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "kestrova-campaign-walk-XXXXXX").string();
        const char* made = mkdtemp(tmpl.data());
        return std::string(made ? made : "/tmp");
    }();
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

class CampaignWalker {
public:
    explicit CampaignWalker(engine::App& app) : app_(app) {}

    double frame() {
        const double start = thread_cpu_ms();
        app_.update();
        const double spent = thread_cpu_ms() - start;
        if (spent > largest) largest = spent, largest_at = phase + " " + std::to_string(count);
        ++count;
        return spent;
    }
    void tap(KeyCode key) {
        engine::inject_key_tap(*app_.world().resource_mut<engine::InjectedInput>(), key);
        for (int i = 0; i < 3; ++i) frame();
    }
    template <typename F>
    bool frames_until(F&& seen, int limit) {
        for (int i = 0; i < limit && !seen(); ++i) frame();
        return seen();
    }
    AppState state() const { return app_.world().resource<engine::State<AppState>>().get(); }
    CampaignPage page() const { return app_.world().resource<client::campaign_menu::MenuView>().page; }
    bool on_map() const { return state() == AppState::Campaign && page() == CampaignPage::Map; }
    bool help_open() const { return app_.world().resource<client::tutorial::Tutorial>().open; }
    bool drawn() const {
        const auto* ctx = app_.world().get_resource<engine::render::RenderContext>();
        return ctx && ctx->last_frame_drawn && !ctx->hold_window;
    }

    double largest = 0;
    std::string phase = "home", largest_at;  // the walk's stop, and where the largest frame was
    int count = 0;                           // frames since the stop began

private:
    engine::App& app_;
};

struct Figures {
    double map_max = 0, map_still = 0, go_down_ms = 0, help = 0, growth_kib = 0;
};

// The walk; an empty text when it got through, else where it stopped.
std::string walk_campaign(CampaignWalker& w, Figures& f) {
    const auto stop = [&](const char* name) { w.phase = name, w.count = 0; };
    // Home's focus starts on the Campaign card.
    stop("home-card");
    w.tap(KeyCode::Enter);
    if (!w.frames_until([&] { return w.state() == AppState::Campaign; }, 120)) return "no campaign from Home";
    stop("slots");
    w.tap(KeyCode::Enter);  // the empty slot 1
    if (w.page() != CampaignPage::NewGame) return "no new game";
    w.tap(KeyCode::ArrowDown);
    w.tap(KeyCode::ArrowDown);
    stop("start");
    w.tap(KeyCode::Enter);  // Start
    if (!w.frames_until([&] { return w.page() == CampaignPage::Story; }, 120)) return "no prologue";
    stop("prologue-skipped");
    w.tap(KeyCode::Escape);
    std::vector<double> map;
    for (int i = 0; i < 600 && !w.on_map(); ++i) w.frame();
    if (!w.on_map()) return "no mine map";
    stop("map");
    for (int i = 0; i < 60; ++i) map.push_back(w.frame());  // the map opening, its picture, the party walking
    std::vector<double> still;
    for (int i = 0; i < 120; ++i) still.push_back(w.frame());
    f.map_max = std::max(*std::max_element(map.begin(), map.end()), *std::max_element(still.begin(), still.end()));
    f.map_still = median(still);

    // Go down: from the frame that reads the key to the level's first drawn frame.
    stop("go-down");
    const double pressed = engine::os::seconds_since_process_start();
    w.tap(KeyCode::Enter);
    if (!w.frames_until([&] { return w.state() == AppState::InGame && w.drawn(); }, 600)) return "no level";
    f.go_down_ms = (engine::os::seconds_since_process_start() - pressed) * 1e3;

    // The first-run help pages, their scene playing.
    if (!w.frames_until([&] { return w.help_open(); }, 120)) return "no help pages";
    stop("help");
    std::vector<double> help;
    for (int i = 0; i < 120; ++i) help.push_back(w.frame());
    f.help = median(help);
    for (int i = 0; i < 12 && w.help_open(); ++i) {
        w.tap(KeyCode::Enter);
        for (int k = 0; k < 10; ++k) w.frame();
    }
    if (w.help_open()) return "help pages still open";

    // A thousand frames of the level: what the resident memory does.
    stop("level");
    for (int i = 0; i < 60; ++i) w.frame();
    const double before = resident_mib();
    for (int i = 0; i < 1000 && w.state() == AppState::InGame; ++i) w.frame();
    f.growth_kib = (resident_mib() - before) * 1024.0;

    // Back to the map from the pause, if the level still runs.
    stop("back-to-map");
    if (w.state() == AppState::InGame) {
        w.tap(KeyCode::Escape);
        w.tap(KeyCode::ArrowUp);
        w.tap(KeyCode::Enter);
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
        CampaignWalker walker(app);
        for (int i = 0; i < 2000 && !walker.drawn(); ++i) walker.frame();
        for (int i = 0; i < 60; ++i) walker.frame();  // settled on Home
        walker.largest = 0;
        if (const std::string stop = walk_campaign(walker, f); !stop.empty()) {
            state.SkipWithError(stop.c_str());
            return;
        }
        largest = walker.largest;
        rss = resident_mib();
        state.SetLabel("largest frame: " + walker.largest_at);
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
