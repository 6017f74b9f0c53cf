// CPU time of an idle frame of the menu's draw system: the page's rows, their
// texts, the player card and the data key are worked out and compared, and
// nothing is rebuilt. Sound test (160 rows) and Home.
#include <benchmark/benchmark.h>

#include "client/camera/camera.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/systems.hpp"
#include "client/session/match.hpp"
#include "client/settings.hpp"
#include "client/touch.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace menu = kestrova::client::menu;

namespace {

void idle_frame(benchmark::State& state, menu::MenuPage page) {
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
    engine::Schedule draw;  // the module's own draw system, as its plugin places it
    draw.add(menu::draw_systems());
    draw.run(world);  // builds the page once
    draw.run(world);
    for (auto _ : state) draw.run(world);
}

void BM_DrawMenuIdleSoundTest(benchmark::State& state) { idle_frame(state, menu::MenuPage::SoundTest); }
BENCHMARK(BM_DrawMenuIdleSoundTest);
void BM_DrawMenuIdleHome(benchmark::State& state) { idle_frame(state, menu::MenuPage::Home); }
BENCHMARK(BM_DrawMenuIdleHome);

}  // namespace
