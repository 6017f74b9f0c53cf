// CPU time of the battle-royale HUD's chain of nine systems in a 32-player
// team battle royale (eight teams of four) after a minute of play: a frame
// in which nothing is rebuilt, and a frame whose events add four feed rows
// while the last frame's four are pushed out.
#include <benchmark/benchmark.h>

#include <vector>

#include "client/assets/assets.hpp"
#include "client/camera/camera.hpp"
#include "client/hud/br_systems.hpp"
#include "client/hud/hud.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "core/arena/setup.hpp"
#include "core/game/events.hpp"
#include "core/game/tick.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/ui/ui.hpp"

namespace core = kestrova::core;
namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace ev = kestrova::core::ev;

namespace {

struct BrWorld {
    engine::World world;
    engine::Schedule chain;

    BrWorld() {
        core::MatchSetup setup;
        setup.mode = core::Mode::BattleRoyale;
        setup.rules = core::default_rules(core::Mode::BattleRoyale);
        setup.rules.team_size = 4;
        setup.rules.slots = 32;
        setup.players = 32;
        setup.bots = 31;
        core::Game game = core::new_match(setup, 11);
        for (int i = 0; i < 3600; ++i) core::tick(game);
        world.insert_resource(client::session::Match{game, std::nullopt, 1});
        world.insert_resource(client::session::FrameEvents{});
        world.insert_resource(client::camera::view_for_match(game.mode, game.width, game.height));
        world.insert_resource(client::camera::Spectate{});
        world.insert_resource(client::settings::default_settings());
        world.insert_resource(engine::Time{});
        world.insert_resource(client::assets::GameAssets{});
        world.spawn(client::hud::HudFrame{}, engine::ui::Node{});
        chain.add(client::br_hud::br_hud_chain());
        frame();  // builds the tree and writes everything once
        frame();
    }
    void frame() { chain.run(world); }
};

void BM_BrHudStillFrame(benchmark::State& state) {
    BrWorld w;
    for (auto _ : state) w.frame();
}
BENCHMARK(BM_BrHudStillFrame);

void BM_BrHudFourDeaths(benchmark::State& state) {
    BrWorld w;
    std::vector<core::GameEvent> events;
    for (std::uint8_t s = 0; s < 4; ++s) events.push_back(ev::PlayerDied{std::uint8_t(s + 8), {core::DeathCauseKind::Flame, s}});
    w.world.resource_mut<client::session::FrameEvents>()->events = events;
    for (auto _ : state) w.frame();
}
BENCHMARK(BM_BrHudFourDeaths);

}  // namespace
