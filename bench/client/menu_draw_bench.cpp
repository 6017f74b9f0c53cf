// CPU time of an idle frame of the menu's draw system: the page's rows, their
// texts, the player card and the data key are worked out and compared, and
// nothing is rebuilt. Sound test (160 rows) and Home; and Sound test's idle
// frame of the navigation and the draw together, which read one set of rows. Then a whole rebuild
// of a page (New match and Rules in Paint, Home's play hub): despawn, spawn,
// layout and the UI's draw list.
#include <benchmark/benchmark.h>

#include "client/camera/camera.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/systems.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/support/menu_page_world.hpp"
#include "client/touch/touch.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/window/input.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/ui.hpp"
#include "client/assets/assets.hpp"

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace menu = kestrova::client::menu;
namespace bench = kestrova::bench;

namespace {

void idle_frame(benchmark::State& state, menu::MenuPage page, bool navigation = false) {
    engine::World world;
    client::settings::Settings settings;
    settings.player_name = "Mineira do Norte";
    world.insert_resource(settings);
    world.insert_resource(client::session::LocalSetup{});
    world.insert_resource(client::camera::Canvas{});
    world.insert_resource(engine::Time{});
    world.insert_resource(client::touch::ScrollDrag{});
    world.insert_resource(menu::MenuView{});
    world.insert_resource(menu::HoverGate{});
    menu::MenuState menu_state;
    menu_state.page = page;
    world.insert_resource(menu_state);
    world.insert_resource(engine::KeyInput{});
    world.insert_resource(engine::Gamepads{});
    engine::Schedule draw;  // the module's own systems, as its plugin places them
    if (navigation) draw.add(menu::navigation_systems());
    draw.add(menu::draw_systems());
    draw.run(world);  // builds the page once
    draw.run(world);
    for (auto _ : state) draw.run(world);
}

void BM_DrawMenuIdleSoundTest(benchmark::State& state) { idle_frame(state, menu::MenuPage::SoundTest); }
BENCHMARK(BM_DrawMenuIdleSoundTest);
void BM_MenuIdleFrameSoundTest(benchmark::State& state) { idle_frame(state, menu::MenuPage::SoundTest, true); }
BENCHMARK(BM_MenuIdleFrameSoundTest);
void BM_DrawMenuIdleHome(benchmark::State& state) { idle_frame(state, menu::MenuPage::Home); }
BENCHMARK(BM_DrawMenuIdleHome);

void rebuild(benchmark::State& state, menu::MenuPage page) {
    bench::MenuPageSetUp set_up;
    set_up.settings.player_name = "Mineira do Norte";
    set_up.setup.mode = kestrova::core::Mode::Paint;
    set_up.menu = bench::page_from_home(page);
    bench::MenuPageWorld world(std::move(set_up));
    for (auto _ : state) world.rebuild();
}

void BM_RebuildNewMatchPaint(benchmark::State& state) { rebuild(state, menu::MenuPage::NewMatch); }
BENCHMARK(BM_RebuildNewMatchPaint)->Unit(benchmark::kMicrosecond);
void BM_RebuildRulesPaint(benchmark::State& state) { rebuild(state, menu::MenuPage::Rules); }
BENCHMARK(BM_RebuildRulesPaint)->Unit(benchmark::kMicrosecond);
void BM_RebuildHome(benchmark::State& state) { rebuild(state, menu::MenuPage::Home); }
BENCHMARK(BM_RebuildHome)->Unit(benchmark::kMicrosecond);
void BM_RebuildSoundTest(benchmark::State& state) { rebuild(state, menu::MenuPage::SoundTest); }
BENCHMARK(BM_RebuildSoundTest)->Unit(benchmark::kMicrosecond);

}  // namespace
