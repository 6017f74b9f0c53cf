#include <benchmark/benchmark.h>

#include "client/audio/audio.hpp"
#include "client/menu/input_system.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/systems.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "engine/window/gamepad.hpp"
#include "engine/window/input.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
using namespace kestrova::client::menu;

// One menu frame of the input system with a key held down the whole time
// (a press every frame would also queue work the frame does not measure).
void navigate(benchmark::State& state, MenuPage page, std::size_t selected) {
    engine::World world;
    world.add_message<client::audio::PlaySfx>();
    world.insert_resource(client::session::LocalSetup{});
    world.insert_resource(client::settings::Settings{});
    world.insert_resource(Hooks{});
    world.insert_resource(engine::Time{});
    world.insert_resource(engine::KeyInput{});
    world.insert_resource(engine::Gamepads{});
    MenuState menu;
    menu.page = page;
    menu.selected = selected;
    world.insert_resource(menu);
    engine::Schedule navigation;  // the module's own input system, as its plugin places it
    navigation.add(navigation_systems());
    for (auto _ : state) {
        navigation.run(world);
        benchmark::DoNotOptimize(world.resource<MenuState>().selected);
    }
}
BENCHMARK_CAPTURE(navigate, SoundTest, MenuPage::SoundTest, 40);
BENCHMARK_CAPTURE(navigate, Home, MenuPage::Home, 0);

}  // namespace
