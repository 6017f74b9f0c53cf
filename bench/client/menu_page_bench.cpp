// A menu page's first frame in the headless program (every module, 1440 x
// 810, lavapipe): the frame on which the page is opened, so its entries are
// worked out, its tree spawned, laid out, its texts shaped and the frame
// recorded. The time is the main thread's CPU (the program's own work and the
// driver's recording, not the rasteriser's threads); each iteration comes
// from another page that was settled for a few frames.
//
//   BM_MenuPageFirstFrame/<page>  Home 0, New match 1, Options 15, Sound test 18

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "client/app/app.hpp"
#include "client/menu/menu.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"

namespace {

using namespace kestrova;
using client::menu::MenuPage;

double thread_cpu_seconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// A data folder of its own, so no player's settings steer the figures.
void page_bench_data_folder() {
    static const std::string dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "kestrova-page-bench-XXXXXX").string();
        const char* made = mkdtemp(tmpl.data());
        return std::string(made ? made : "/tmp");
    }();
    setenv("APPDATA", dir.c_str(), 1);
    setenv("KELMIT_SEED", "7", 1);
    for (const char* n : {"KESTROVA_WINDOW", "KELMIT_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH"}) unsetenv(n);
}

void open_page(engine::App& app, MenuPage page) {
    auto state = app.world().resource_mut<client::menu::MenuState>();
    state->page = page;
    state->arg = 0;
    state->selected = 0;
    state->back.clear();
    if (page != MenuPage::Home) state->back.push_back({MenuPage::Home, 0, 0});
}

void BM_MenuPageFirstFrame(benchmark::State& state) {
    page_bench_data_folder();
    auto app = std::make_unique<engine::App>();
    client::app::build(*app, {.headless = true, .before_plugin = {}});
    auto clock = app->world().resource_mut<engine::Clock>();
    clock->mode = engine::ClockMode::Manual;
    clock->manual_delta = app->world().resource<engine::FixedTime>().timestep;
    for (int i = 0; i < 10; ++i) app->update();
    const auto page = static_cast<MenuPage>(state.range(0));
    const MenuPage from = page == MenuPage::Home ? MenuPage::Options : MenuPage::Home;
    for (auto _ : state) {
        open_page(*app, from);
        for (int i = 0; i < 4; ++i) app->update();
        open_page(*app, page);
        const double start = thread_cpu_seconds();
        app->update();
        state.SetIterationTime(thread_cpu_seconds() - start);
    }
}
BENCHMARK(BM_MenuPageFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(15)
    ->Arg(18)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

}  // namespace
