// The account and league pages as a signed-in player walks them: the program
// exactly as `run` builds it, with its window (run under xvfb-run), against
// our web service in this process over TLS on loopback, seeded with the
// demo's players. The walk: Home, the leaderboard through every board, the
// seasons and its pages, a player's profile, the ranked page, the account
// page, back Home. Each frame's CPU time is the main thread's.
//
//   BM_AccountWalk  counters: max_ms and mean_ms of the walk's frames
//                   (rebuilds included), standings_ms (wall, from the press
//                   of the leaderboard's tab to the frame that draws its
//                   standings); the label names the four largest frames.

#if defined(KESTROVA_BENCH_WEBSERVICE)

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "client/app/app.hpp"
#include "client/menu/menu.hpp"
#include "client/online/online_menu.hpp"
#include "engine/app/app.hpp"
#include "engine/window/inject.hpp"
#include "peer/server.hpp"
#include "peer/test_ca.hpp"
#include "webservice/web_service.hpp"

namespace {

using namespace kestrova;
using engine::KeyCode;

double thread_cpu_ms() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

std::string scratch_folder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kestrova-account-walk-XXXXXX").string();
    const char* made = mkdtemp(tmpl.data());
    return made ? std::string(made) : std::string("/tmp");
}

struct Frame {
    double cpu_ms = 0;
    int page = 0;
    bool rebuilt = false;
};

class Walker {
  public:
    explicit Walker(engine::App& app) : app_(app) {}

    void frame() {
        const std::string before = view().signature;
        const double start = thread_cpu_ms();
        app_.update();
        frames.push_back({thread_cpu_ms() - start, int(menu().page), view().signature != before});
    }
    void tap(KeyCode key) {
        engine::inject_key_tap(*app_.world().resource_mut<engine::InjectedInput>(), key);
        for (int i = 0; i < 3; ++i) frame();
    }
    // Frames until `seen` holds, at most 20 s.
    bool until(const std::function<bool()>& seen) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!seen()) {
            if (std::chrono::steady_clock::now() > end) return false;
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool to_row(const std::string& label, KeyCode key) {
        for (int tries = 0; tries < 40; ++tries) {
            if (selected().rfind(label, 0) == 0) return true;
            tap(key);
        }
        return false;
    }
    // Home's rows lie in two dimensions: the selection is put on the row.
    bool select_row(const std::string& label) {
        const auto& rows = view().rows;
        const auto at = std::find_if(rows.begin(), rows.end(),
                                     [&](const std::string& r) { return r.rfind(label, 0) == 0; });
        if (at == rows.end()) return false;
        app_.world().resource_mut<client::menu::MenuState>()->selected = std::size_t(at - rows.begin());
        frame();
        return true;
    }
    std::string selected() {
        const auto& v = view();
        return v.selected < v.rows.size() ? v.rows[v.selected] : std::string("none");
    }
    const client::menu::MenuView& view() { return app_.world().resource<client::menu::MenuView>(); }
    const client::menu::MenuState& menu() { return app_.world().resource<client::menu::MenuState>(); }
    const client::online_menu::OnlineUi& online() {
        return app_.world().resource<client::online_menu::OnlineUi>();
    }
    bool board_loaded() { return !online().board.loading && online().board.data.has_value(); }

    std::vector<Frame> frames;

  private:
    engine::App& app_;
};

// The walk from Home; the name of the stop it could not reach, or "".
std::string walk(Walker& w, double& standings_ms) {
    if (!w.select_row("Leaderboard")) return "Home's leaderboard tab";
    const auto pressed = std::chrono::steady_clock::now();
    w.tap(KeyCode::Enter);
    if (!w.until([&] { return w.board_loaded() && w.view().rows.size() > 4; })) return "the standings";
    standings_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - pressed).count();
    for (int i = 0; i < 6; ++i) {
        const std::string shown = w.online().board.data->board;
        w.tap(KeyCode::ArrowRight);
        if (!w.until([&] { return w.board_loaded() && w.online().board.data->board != shown; }))
            return "a board";
    }
    w.tap(KeyCode::ArrowDown);
    w.tap(KeyCode::ArrowLeft);
    w.tap(KeyCode::ArrowUp);  // the season
    for (KeyCode k : {KeyCode::ArrowRight, KeyCode::ArrowRight, KeyCode::ArrowLeft, KeyCode::ArrowLeft}) {
        const auto id = w.online().board.data->season.id;
        w.tap(k);
        if (!w.until([&] { return w.board_loaded() && w.online().board.data->season.id != id; }))
            return "a season";
    }
    for (KeyCode k : {KeyCode::ArrowDown, KeyCode::ArrowRight, KeyCode::ArrowRight}) w.tap(k);
    if (!w.to_row("Page", KeyCode::ArrowDown)) return "the page row";
    for (std::uint32_t page : {2u, 3u}) {
        w.tap(KeyCode::ArrowRight);
        if (!w.until([&] { return w.board_loaded() && w.online().board.data->page == page; }))
            return "a page";
    }
    w.tap(KeyCode::ArrowUp);
    w.tap(KeyCode::Enter);  // a player's profile
    if (!w.until([&] { return w.online().profile.data.has_value(); })) return "the profile";
    for (int i = 0; i < 20; ++i) w.frame();
    w.tap(KeyCode::Escape);
    w.tap(KeyCode::Escape);  // Home
    if (!w.select_row("Ranked")) return "Home's ranked card";
    w.tap(KeyCode::Enter);
    for (int i = 0; i < 3; ++i) w.tap(KeyCode::ArrowRight);
    w.tap(KeyCode::Escape);
    if (!w.select_row("Account")) return "Home's account tab";
    w.tap(KeyCode::Enter);
    if (!w.until([&] { return w.online().account.has_value(); })) return "the account";
    for (int i = 0; i < 4; ++i) w.tap(KeyCode::ArrowDown);
    w.tap(KeyCode::Escape);
    for (int i = 0; i < 30; ++i) w.frame();  // idle Home
    return {};
}

void BM_AccountWalk(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("needs an X display: run under xvfb-run");
        return;
    }
    const std::string folder = scratch_folder();
    peer::TestCa ca;
    const std::string ca_file = folder + "/ca.pem";
    std::ofstream(ca_file) << ca.cert_pem();
    webservice::WebServiceOptions options;
    options.log_requests = false;
    webservice::WebService service(options);
    service.seed_demo(45);
    const auto dev = service.add_dev_account("Banco");
    if (!dev) {
        state.SkipWithError(dev.error().c_str());
        return;
    }
    service.record_ranked_result(dev->id, "classic", 640, true);
    peer::Server server(peer::ServerOptions{ca.issue_loopback()});
    webservice::mount_web_service(server, service);
    setenv("APPDATA", folder.c_str(), 1);
    setenv("KELMIT_SEED", "7", 1);
    setenv("KELMIT_WINDOW", "1440x810", 1);
    setenv("KESTROVA_TUTORIAL", "0", 1);
    setenv("KESTROVA_SERVER", ("wss://localhost:" + std::to_string(server.port()) + "/ws").c_str(), 1);
    setenv("KESTROVA_CA_FILE", ca_file.c_str(), 1);
    setenv("KESTROVA_ACCOUNT_TOKEN", dev->token.c_str(), 1);
    for (const char* n : {"KESTROVA_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH", "KELMIT_SERVER"}) unsetenv(n);

    double largest = 0, mean = 0, standings_ms = 0;
    std::string label;
    for (auto _ : state) {
        engine::App app;
        client::app::build(app);
        Walker walker(app);
        for (int i = 0; i < 300; ++i) walker.frame();  // Home settled, its atlas pages in
        const std::size_t from = walker.frames.size();
        const std::string missing = walk(walker, standings_ms);
        if (!missing.empty()) {
            state.SkipWithError(("did not reach " + missing + " (at " + walker.selected() + ")").c_str());
            return;
        }
        std::vector<std::size_t> order;
        double sum = 0;
        for (std::size_t i = from; i < walker.frames.size(); ++i) {
            sum += walker.frames[i].cpu_ms;
            order.push_back(i);
        }
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return walker.frames[a].cpu_ms > walker.frames[b].cpu_ms;
        });
        mean = sum / double(order.size());
        largest = walker.frames[order.front()].cpu_ms;
        label = std::to_string(order.size()) + " walk frames; largest:";
        for (std::size_t k = 0; k < std::min<std::size_t>(4, order.size()); ++k) {
            const Frame& f = walker.frames[order[k]];
            char ms[32];
            std::snprintf(ms, sizeof ms, " %.1f ms", f.cpu_ms);
            label += std::string(k ? "," : "") + ms + " (page " + std::to_string(f.page) +
                     (f.rebuilt ? ", rebuilt)" : ")");
        }
    }
    state.counters["max_ms"] = largest;
    state.counters["mean_ms"] = mean;
    state.counters["standings_ms"] = standings_ms;
    state.SetLabel(label);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AccountWalk)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

#endif
