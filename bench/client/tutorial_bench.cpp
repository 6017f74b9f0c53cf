// CPU time of the help pages: the words of a page, building the controls
// page of four local players (the overlay's rebuild when its key changes),
// a frame of the gate and the overlay's systems while nothing changes, and
// the demonstration scenes: the painter at its heaviest moment, sizing a
// page's pools, and a frame of a playing scene and its step lights.
#include <benchmark/benchmark.h>

#include "client/assets/assets.hpp"
#include "client/input/input.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/tutorial/page_text.hpp"
#include "client/tutorial/systems.hpp"
#include "client/tutorial/tutorial.hpp"
#include "client/tutorial/topics.hpp"
#include "client/tutorial/vignette.hpp"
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

    explicit TutorialWorld(std::size_t page = 1) {
        world.insert_resource(four_players());
        world.insert_resource(client::settings::default_settings());
        world.insert_resource(engine::Time{});
        world.insert_resource(engine::KeyInput{});
        world.insert_resource(engine::Gamepads{});
        world.insert_resource(client::input::TouchPad{});
        world.insert_resource(client::assets::GameAssets{});
        world.insert_resource(tut::Tutorial{.pages = {{0, 0}, {5, 0}, {8, 0}}, .page = page, .open = true});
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

// On the items page, which has no scene: with the clock still nothing changes.
void BM_TutorialIdleFrame(benchmark::State& state) {
    TutorialWorld t(2);
    for (auto _ : state) t.frame();
}
BENCHMARK(BM_TutorialIdleFrame);

tut::KeyHints keyboard_hints() {
    return tut::key_hints(client::Lang::Pt, client::settings::default_settings(), client::input::InputKind::Keyboard);
}

// The scene and moment with the most items, found by sampling every scene.
void BM_TutorialScenePaintHeaviest(benchmark::State& state) {
    const tut::KeyHints keys = keyboard_hints();
    std::uint8_t kind = 0, arg = 0;
    float at = 0;
    std::size_t most = 0;
    for (std::uint8_t k = 0; k <= 7; ++k)
        for (std::uint8_t a = 0; a < (k == 6 ? 9 : 1); ++a)
            for (float t = 0; t < tut::scene_length(k, a); t += 1.0f / 30)
                if (const std::size_t n = tut::paint_scene(k, a, t, keys).size(); n > most) most = n, kind = k, arg = a, at = t;
    state.SetLabel("kind " + std::to_string(kind) + "/" + std::to_string(arg) + " at " + std::to_string(at) + " s, " +
                   std::to_string(most) + " items");
    for (auto _ : state) benchmark::DoNotOptimize(tut::paint_scene(kind, arg, at, keys));
}
BENCHMARK(BM_TutorialScenePaintHeaviest);

// Classic and Deathmatch loop longest (11 s, 330 samples).
void BM_TutorialScenePoolSizingLongest(benchmark::State& state) {
    const tut::KeyHints keys = keyboard_hints();
    for (auto _ : state) benchmark::DoNotOptimize(tut::scene_pool_sizes(0, 0, keys));
}
BENCHMARK(BM_TutorialScenePoolSizingLongest);

// The Classic page with its scene playing: the whole frame group, the clock
// a sixtieth on each frame.
void BM_TutorialScenePlayingFrame(benchmark::State& state) {
    TutorialWorld t(0);
    for (auto _ : state) {
        t.world.resource_mut<engine::Time>()->elapsed += engine::Duration::from_secs_f64(1.0 / 60);
        t.frame();
    }
}
BENCHMARK(BM_TutorialScenePlayingFrame);

}  // namespace
