// CPU time of the pause overlay's frame group on a paused two-player
// classic: an idle frame (the signature compare), and a frame that rebuilds
// the overlay because a shown setting changed.
#include <benchmark/benchmark.h>

#include "client/assets/assets.hpp"
#include "client/input/input.hpp"
#include "client/pause/pause.hpp"
#include "client/pause/systems.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "core/arena/setup.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/window/gamepad.hpp"
#include "engine/window/input.hpp"

namespace core = kestrova::core;
namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace pausing = kestrova::client::pause;

namespace {

struct PauseWorld {
    engine::World world;
    engine::Schedule group;  // the module's own frame group, as its plugin places it

    PauseWorld() {
        core::MatchSetup setup;
        setup.players = 2;
        setup.bots = 1;
        core::Game game = core::new_match(setup, 7);
        game.paused = true;
        world.insert_resource(client::session::Match{game, std::nullopt, 1});
        world.insert_resource(client::settings::default_settings());
        world.insert_resource(engine::Time{});
        world.insert_resource(engine::KeyInput{});
        world.insert_resource(engine::Gamepads{});
        world.insert_resource(client::input::TouchPad{});
        world.insert_resource(client::assets::GameAssets{});
        world.insert_resource(pausing::PauseState{});
        group.add(pausing::frame_systems());
        frame();  // builds the overlay
        frame();
    }
    void frame() { group.run(world); }
};

void BM_PauseIdleFrame(benchmark::State& state) {
    PauseWorld p;
    for (auto _ : state) p.frame();
}
BENCHMARK(BM_PauseIdleFrame);

void BM_PauseRebuild(benchmark::State& state) {
    PauseWorld p;
    std::uint8_t volume = 0;
    for (auto _ : state) {
        volume = static_cast<std::uint8_t>((volume + 1) % 11);
        p.world.resource_mut<client::settings::Settings>()->music_volume = volume;
        p.frame();
    }
}
BENCHMARK(BM_PauseRebuild);

}  // namespace
