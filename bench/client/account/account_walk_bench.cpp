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

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "client/app/app.hpp"
#include "client/menu/menu.hpp"
#include "client/records/online_ui.hpp"
#include "client/support/frame_walker.hpp"
#include "engine/app/app.hpp"
#include "peer/server.hpp"
#include "peer/test_ca.hpp"
#include "webservice/web_service.hpp"

namespace {

using namespace kestrova;
using engine::KeyCode;

// The account walk's walker: the shared one, and the online menus' state.
class Walker : public bench::FrameWalker {
  public:
    using FrameWalker::FrameWalker;
    const client::online_menu::OnlineUi& online() {
        return world().resource<client::online_menu::OnlineUi>();
    }
    bool board_loaded() { return !online().board.loading && online().board.data.has_value(); }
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
    const std::string folder = bench::scratch_folder("account-walk");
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
        const bench::WalkSummary summary = bench::summarize_walk(walker.frames, from);
        mean = summary.mean_ms;
        largest = summary.max_ms;
        label = summary.label;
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
