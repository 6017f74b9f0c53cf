// CPU time of the boss card: the frame that shows it (the words looked up,
// the tree spawned and its commands applied, then taken down again for the
// next round), and a frame of its pop while it shows.
#include <benchmark/benchmark.h>

#include "client/assets/assets.hpp"
#include "client/audio/audio.hpp"
#include "client/campaign/boss_card/boss_card.hpp"
#include "client/campaign/boss_card/systems.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "core/game/boss_state.hpp"
#include "core/game/game.hpp"
#include "core/game/level_state.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/window/button_input.hpp"
#include "engine/window/gamepad.hpp"
#include "engine/window/input.hpp"

namespace {

namespace bc = kestrova::client::boss_card;
namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;

struct BossLevel {
    engine::World world;
    BossLevel() {
        core::Game g;
        g.mode = core::Mode::Campaign;
        core::LevelState level;
        core::BossState boss;
        boss.kind = core::BossKind::Estopim;
        level.boss = boss;
        g.mode_state = std::move(level);
        world.insert_resource(client::session::Match{std::move(g), std::nullopt, 1});
        world.insert_resource(client::assets::GameAssets{});
        world.insert_resource(client::settings::default_settings());
        world.insert_resource(engine::Time{});
        world.insert_resource(engine::KeyInput{});
        world.insert_resource(engine::Gamepads{});
        world.insert_resource(bc::CardState{});
        world.add_message<client::audio::PlaySynth>();
    }
};

void BM_BossCardShowFrame(benchmark::State& state) {
    BossLevel level;
    engine::Schedule show;
    show.add(bc::card_systems());
    for (auto _ : state) {
        show.run(level.world);
        state.PauseTiming();
        *level.world.resource_mut<bc::CardState>() = bc::CardState{};
        show.run(level.world);  // not showing: takes the card down
        level.world.apply_commands();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BossCardShowFrame)->Unit(benchmark::kMicrosecond);

void BM_BossCardRunFrame(benchmark::State& state) {
    BossLevel level;
    engine::Schedule show;
    show.add(bc::card_systems());
    show.run(level.world);
    engine::Schedule run;
    run.add(bc::run_system());
    std::uint64_t i = 0;
    for (auto _ : state) {
        // Within the card's first second: the pop and the hold.
        level.world.resource_mut<engine::Time>()->elapsed = engine::Duration::millis(std::int64_t(i++ % 60) * 16);
        run.run(level.world);
    }
}
BENCHMARK(BM_BossCardRunFrame);

}  // namespace
