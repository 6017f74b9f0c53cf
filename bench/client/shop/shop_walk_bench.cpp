// The shop's and the progression's pages as a player walks them: the
// program exactly as `run` builds it, with its window (run under xvfb-run),
// signed in to our web service on loopback (a development account with
// coins, diamonds, pass XP and 850 trophies), walked by keys: Home, Shop,
// the Looks tab's filters and cards, the Showcase, the Pass and Diamonds
// tabs, back Home, the Trophy Road along its milestones, back Home. Each
// frame's CPU time is the main thread's (support/frame_walker.hpp), the
// frames waiting for the service's answers included.
//
//   BM_ShopWalk  counters: mean_ms and max_ms of the walk's frames; the
//                label names the four largest (page number, rebuilt or not).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "client/app/app.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/page_rows.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/support/frame_walker.hpp"
#include "engine/app/app.hpp"
#include "peer/server.hpp"
#include "peer/test_ca.hpp"
#include "webservice/web_service.hpp"

namespace {

using namespace kestrova;
using engine::KeyCode;
namespace menu = client::menu;

// The shop's walker: the shared one, and Home's entries by their kind.
class ShopWalker : public bench::FrameWalker {
public:
    using FrameWalker::FrameWalker;
    // Home's entries lie in two dimensions: the selection is put on it.
    bool open(menu::EntryKind kind, menu::MenuPage page) {
        const auto& entries = menu::page_rows(world()).entries;
        const auto at = std::find_if(entries.begin(), entries.end(), [&](const menu::MenuEntry& e) { return e.kind == kind; });
        if (at == entries.end()) return false;
        world().resource_mut<menu::MenuState>()->selected = std::size_t(at - entries.begin());
        frame();
        tap(KeyCode::Enter);
        return until([&] { return world().resource<menu::MenuState>().page == page; });
    }
    const client::online_menu::OnlineUi& online() { return world().resource<client::online_menu::OnlineUi>(); }
};

// The walk; false with the step it could not take.
bool walk_shop(ShopWalker& w, std::string& failed) {
    const auto need = [&](bool ok, const char* step) {
        if (!ok) failed = step;
        return ok;
    };
    if (!need(w.open(menu::EntryKind::Shop, menu::MenuPage::Shop), "Shop")) return false;
    if (!need(w.until([&] { return w.online().shop.has_value(); }), "the shop's view")) return false;
    w.tap(KeyCode::ArrowDown);  // the filters
    for (int i = 0; i < 5; ++i) w.tap(KeyCode::ArrowRight);
    for (int i = 0; i < 4; ++i) w.tap(KeyCode::ArrowDown);  // down the cards
    for (int i = 0; i < 3; ++i) w.tap(KeyCode::ArrowRight);
    w.tap(KeyCode::KeyE);  // Showcase
    for (int i = 0; i < 3; ++i) w.tap(KeyCode::ArrowDown);
    w.tap(KeyCode::KeyE);  // Pass
    if (!need(w.until([&] { return w.online().shop_ui.pass.view.has_value(); }), "the pass's view")) return false;
    for (int i = 0; i < 6; ++i) w.tap(KeyCode::ArrowDown);
    w.tap(KeyCode::KeyE);  // Diamonds
    for (int i = 0; i < 30; ++i) w.frame();
    w.tap(KeyCode::ArrowDown);
    w.tap(KeyCode::Escape);  // Home
    for (int i = 0; i < 10; ++i) w.frame();
    if (!need(w.open(menu::EntryKind::TrophyRoad, menu::MenuPage::TrophyRoad), "Trophy Road")) return false;
    if (!need(w.until([&] { return w.online().road.has_value(); }), "the road")) return false;
    for (int i = 0; i < 8; ++i) w.tap(KeyCode::ArrowRight);
    w.tap(KeyCode::Escape);  // Home
    for (int i = 0; i < 30; ++i) w.frame();
    return true;
}

void BM_ShopWalk(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("needs an X display: run under xvfb-run");
        return;
    }
    static const std::string dir = bench::scratch_folder("shop-walk");
    peer::TestCa ca;
    const std::string ca_file = dir + "/ca.pem";
    std::ofstream(ca_file) << ca.cert_pem();
    webservice::WebServiceOptions o;
    o.log_requests = false;
    webservice::WebService service(o);
    peer::Server server{peer::ServerOptions{ca.issue_loopback()}};
    webservice::mount_web_service(server, service);
    const auto ana = *service.add_dev_account("Ana");
    service.grant(ana.id, 3000, 2000, {}, {}, 12'000);
    service.grant_trophies(ana.id, 850);

    setenv("APPDATA", dir.c_str(), 1);
    setenv("KELMIT_SEED", "7", 1);
    setenv("KELMIT_WINDOW", "1440x810", 1);
    setenv("KESTROVA_TUTORIAL", "0", 1);
    setenv("KESTROVA_CA_FILE", ca_file.c_str(), 1);
    setenv("KESTROVA_SERVER", ("wss://localhost:" + std::to_string(server.port()) + "/ws").c_str(), 1);
    setenv("KESTROVA_ACCOUNT_TOKEN", ana.token.c_str(), 1);
    for (const char* n : {"KESTROVA_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH"}) unsetenv(n);

    double mean = 0, largest = 0;
    std::string label;
    for (auto _ : state) {
        engine::App app;
        client::app::build(app);
        ShopWalker walker(app);
        for (int i = 0; i < 300; ++i) walker.frame();  // the first frames, the pages in, settled on Home
        const std::size_t from = walker.frames.size();
        std::string failed;
        if (!walk_shop(walker, failed)) {
            state.SkipWithError(("the walk stopped at " + failed).c_str());
            return;
        }
        const bench::WalkSummary summary = bench::summarize_walk(walker.frames, from);
        mean = summary.mean_ms;
        largest = summary.max_ms;
        label = summary.label;
    }
    state.counters["mean_ms"] = mean;
    state.counters["max_ms"] = largest;
    state.SetLabel(label);
}
BENCHMARK(BM_ShopWalk)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
