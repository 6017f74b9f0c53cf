// CPU time of the campaign HUD's chain of four systems on a boss level's
// frame in which nothing changes: the tree is built, the boss is mid-fight
// with its card hidden, and every value the systems would write is the one
// the nodes already hold.
#include <benchmark/benchmark.h>

#include "client/assets/assets.hpp"
#include "client/camera/camera.hpp"
#include "client/hud/campaign_hud/campaign_hud.hpp"
#include "client/hud/campaign_hud/systems.hpp"
#include "client/input/input.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "core/arena/setup.hpp"
#include "core/game/boss_state.hpp"
#include "core/game/game.hpp"
#include "engine/app/app.hpp"

namespace core = kestrova::core;
namespace client = kestrova::client;
namespace engine = kestrova::engine;

namespace {

struct BossLevelHud {
    engine::World world;
    engine::Schedule chain;

    BossLevelHud() {
        core::MatchSetup setup;
        setup.players = 2;
        core::Game game = core::new_match(setup, 5);
        game.mode = core::Mode::Campaign;
        core::LevelState level;
        level.lives = 4;
        level.stage = 0;
        core::BossState boss;
        boss.kind = core::BossKind::MaeKelmita;
        boss.hp = 11;
        boss.hp_max = 18;
        boss.stage = 1;
        boss.stage_steps = 400;
        boss.phase = core::BossPhase{core::BossPhaseKind::Roam, 40};
        level.boss = boss;
        game.mode_state = level;
        game.phase = core::Phase::playing();
        game.round_steps = 5000;
        world.insert_resource(client::session::Match{game, std::nullopt, 2});
        world.insert_resource(client::camera::View{});
        world.insert_resource(client::camera::Canvas{});
        world.insert_resource(client::input::InputKind::Keyboard);
        world.insert_resource(client::settings::default_settings());
        world.insert_resource(client::assets::GameAssets{});
        world.insert_resource(client::campaign_hud::Built{});
        chain.add(client::campaign_hud::campaign_hud_chain());
        frame();  // builds the tree
        frame();  // and writes everything once
    }
    void frame() { chain.run(world); }
};

void BM_CampaignHudStillBossFrame(benchmark::State& state) {
    BossLevelHud hud;
    for (auto _ : state) hud.frame();
}
BENCHMARK(BM_CampaignHudStillBossFrame);

}  // namespace
