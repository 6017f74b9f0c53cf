// CPU time of the help pages: the words of a page, building the controls
// page of four local players (the overlay's rebuild when its key changes),
// and a frame of the gate and the overlay's systems while nothing changes.
#include <benchmark/benchmark.h>

#include "client/assets/assets.hpp"
#include "client/input/input.hpp"
#include "client/session/match.hpp"
#include "client/settings/settings.hpp"
#include "client/tutorial/page_text.hpp"
#include "client/tutorial/systems.hpp"
#include "client/tutorial/tutorial.hpp"
#include "core/arena/setup.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/window/gamepad.hpp"
#include "engine/window/input.hpp"

namespace core = kestrova::core;
namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace tut = kestrova::client::tutorial;

namespace {

client::session::Match four_players() {
    core::MatchSetup setup;
    setup.players = 4;
    setup.bots = 0;
    return client::session::Match{core::new_match(setup, 7), std::nullopt, 4};
}

struct TutorialWorld {
    engine::World world;
    engine::Schedule group;  // the gate and the frame group, as the plugin places them

    TutorialWorld() {
        world.insert_resource(four_players());
        world.insert_resource(client::settings::default_settings());
        world.insert_resource(engine::Time{});
        world.insert_resource(engine::KeyInput{});
        world.insert_resource(engine::Gamepads{});
        world.insert_resource(client::input::TouchPad{});
        world.insert_resource(client::assets::GameAssets{});
        world.insert_resource(tut::Tutorial{.pages = {{0, 0}, {5, 0}, {8, 0}}, .page = 1, .open = true});
        group.add(tut::gate_system());
        group.add(tut::frame_systems());
        frame();  // builds the overlay
        frame();
    }
    void frame() { group.run(world); }
};

void BM_TutorialPageText(benchmark::State& state) {
    const client::session::Match match = four_players();
    const client::settings::Settings settings = client::settings::default_settings();
    for (auto _ : state) {
        benchmark::DoNotOptimize(tut::tutorial_page_text({0, 0}, match, settings, client::input::InputKind::Keyboard));
        benchmark::DoNotOptimize(tut::tutorial_page_text({5, 0}, match, settings, client::input::InputKind::Keyboard));
    }
}
BENCHMARK(BM_TutorialPageText);

// The language changes every iteration, so the page key does and the
// controls page is built again.
void BM_TutorialControlsPageBuild(benchmark::State& state) {
    TutorialWorld t;
    int lang = 0;
    for (auto _ : state) {
        lang = (lang + 1) % 3;
        t.world.resource_mut<client::settings::Settings>()->lang = static_cast<client::Lang>(lang);
        t.frame();
    }
}
BENCHMARK(BM_TutorialControlsPageBuild);

void BM_TutorialIdleFrame(benchmark::State& state) {
    TutorialWorld t;
    for (auto _ : state) t.frame();
}
BENCHMARK(BM_TutorialIdleFrame);

}  // namespace
