// The Shop's first frames as a player opens it: the headless program (every
// module, 1440 x 810, lavapipe) taking its atlas pages as a shown window
// does (a few rows a frame), signed in with every sold item on offer, on
// Home a while, then the Shop opened: the main thread's CPU time of each of
// the twenty frames from the one that opens it (the page's build, its
// layout, its texts, the cards' pictures coming in). Each repetition is a
// fresh program, so /0 is always a first visit; /1 opens the Shop, goes
// Home and opens it again, every picture in.
//
//   BM_ShopOpeningFrames/0  first visit    counters max_ms (frame max_at),
//   BM_ShopOpeningFrames/1  second visit   mean_ms of the twenty
//
// Under callgrind, --toggle-collect='*shop_opening_frames*' counts the
// twenty frames alone.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "client/app/app.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/support/frame_walker.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"
#include "engine/window/window.hpp"
#include "protocol/cosmetics.hpp"

namespace {

using namespace kestrova;
namespace menu = client::menu;

constexpr int kFrames = 20;

void offer_everything(engine::World& world) {
    {
        // A loopback address nothing answers: the view below stays.
        auto settings = world.resource_mut<client::settings::Settings>();
        settings->server_url = "wss://127.0.0.1:9/ws";
        settings->account_token = "token";
    }
    auto ui = world.resource_mut<client::online_menu::OnlineUi>();
    ui->shop.emplace();
    ui->shop->coins = 900;
    ui->shop->diamonds = 300;
    for (const protocol::Cosmetic& c : protocol::cosmetic_catalogue())
        if (c.sold)
            ui->shop->offers.push_back({std::string(c.key),
                                        c.set == 1 ? protocol::Currency::Diamonds : protocol::Currency::Coins, c.price,
                                        std::nullopt});
}

// Frames of real time, the clock's and the decoding threads' (the pages
// of Home come in as they would on show).
void settle(engine::App& app, int frames) {
    for (int i = 0; i < frames; ++i) {
        app.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
}

[[gnu::noinline]] std::vector<double> shop_opening_frames(engine::App& app) {
    std::vector<double> cpu;
    menu::push_menu_page(*app.world().resource_mut<menu::MenuState>(), menu::MenuPage::Shop, 0);
    for (int i = 0; i < kFrames; ++i) {
        const double start = bench::thread_cpu_ms();
        app.update();
        cpu.push_back(bench::thread_cpu_ms() - start);
    }
    return cpu;
}

void BM_ShopOpeningFrames(benchmark::State& state) {
    static const std::string dir = bench::scratch_folder("shop-opening");
    setenv("APPDATA", dir.c_str(), 1);
    setenv("KELMIT_SEED", "7", 1);
    setenv("KELMIT_WINDOW", "1440x810", 1);
    setenv("KESTROVA_TUTORIAL", "0", 1);
    for (const char* n : {"KESTROVA_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH", "KESTROVA_SERVER",
                          "KESTROVA_ACCOUNT_TOKEN"})
        unsetenv(n);
    const bool again = state.range(0) == 1;
    double largest = 0, mean = 0;
    int largest_at = 0;
    for (auto _ : state) {
        engine::App app;
        client::app::build(app, {.headless = true, .before_plugin = {}});
        app.world().resource_mut<engine::Window>()->headless = false;
        offer_everything(app.world());
        const auto& ctx = app.world().resource<engine::render::RenderContext>();
        for (int i = 0; i < 600 && ctx.hold_window; ++i) settle(app, 1);
        settle(app, 60);
        if (again) {
            shop_opening_frames(app);
            settle(app, 120);
            menu::return_to_menu_page(*app.world().resource_mut<menu::MenuState>(), menu::MenuPage::Home);
            settle(app, 30);
        }
        const std::vector<double> cpu = shop_opening_frames(app);
        largest = mean = 0;
        for (int i = 0; i < kFrames; ++i) {
            mean += cpu[i] / kFrames;
            if (cpu[i] > largest) largest = cpu[i], largest_at = i;
        }
        state.SetIterationTime(largest / 1e3);
    }
    state.counters["max_ms"] = largest;
    state.counters["max_at"] = largest_at;
    state.counters["mean_ms"] = mean;
}
BENCHMARK(BM_ShopOpeningFrames)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
