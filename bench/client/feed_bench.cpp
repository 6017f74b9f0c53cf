// CPU time of the match HUD's frame group (its centre message, map banner,
// paint bar and touch slots among the rest) with the kill feed's chain, on a
// four-player deathmatch: a frame with three feed rows and six floating
// texts alive and no events, and a frame whose events make ten floating
// texts and a row while the last frame's texts age out.
#include <benchmark/benchmark.h>

#include <vector>

#include "client/assets/assets.hpp"
#include "client/camera/camera.hpp"
#include "client/hud/feed/feed.hpp"
#include "client/hud/feed/systems.hpp"
#include "client/hud/systems.hpp"
#include "client/looks.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "core/arena/setup.hpp"
#include "core/game/events.hpp"
#include "core/game/tick.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"

namespace core = kestrova::core;
namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace ev = kestrova::core::ev;

namespace {

struct FeedWorld {
    engine::World world;
    engine::Schedule frame_group;

    FeedWorld() {
        core::MatchSetup setup;
        setup.mode = core::Mode::Deathmatch;
        setup.players = 4;
        setup.bots = 4;
        core::Game game = core::new_match(setup, 11);
        for (int i = 0; i < 600; ++i) core::tick(game);
        world.insert_resource(client::session::Match{game, std::nullopt, 0});
        world.insert_resource(client::session::FrameEvents{});
        world.insert_resource(client::camera::View{});
        world.insert_resource(client::camera::Canvas{});
        world.insert_resource(client::settings::default_settings());
        world.insert_resource(engine::Time{});
        world.insert_resource(client::assets::GameAssets{});
        world.insert_resource(client::looks::Outfits{});
        engine::Schedule spawn;
        spawn.add(client::hud::spawn_systems());
        spawn.run(world);
        frame_group.add(engine::group(client::hud::frame_systems(), client::feed::feed_systems()));
        frame();  // builds the feed's strip and writes everything once
    }
    void happen(std::vector<core::GameEvent> events) {
        world.resource_mut<client::session::FrameEvents>()->events = std::move(events);
    }
    void frame() { frame_group.run(world); }
    void advance(double seconds) {
        auto time = world.resource_mut<engine::Time>();
        time->raw_elapsed += engine::Duration::from_secs_f64(seconds);
    }
};

std::vector<core::GameEvent> pick_ups(std::size_t n) {
    std::vector<core::GameEvent> out;
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(ev::ItemPicked{std::uint8_t(i % 4), core::Item(i % 19)});
    return out;
}

void BM_HudAndFeedThreeRowsSixTexts(benchmark::State& state) {
    FeedWorld f;
    std::vector<core::GameEvent> events = pick_ups(6);
    for (std::uint8_t s = 0; s < 3; ++s)
        events.push_back(ev::PlayerDied{s, {core::DeathCauseKind::Flame, 3}});
    f.happen(std::move(events));
    f.frame();
    f.happen({});
    for (auto _ : state) f.frame();
}
BENCHMARK(BM_HudAndFeedThreeRowsSixTexts);

void BM_HudAndFeedTenTextsAndARow(benchmark::State& state) {
    FeedWorld f;
    std::vector<core::GameEvent> events = pick_ups(10);
    events.push_back(ev::PlayerDied{1, {core::DeathCauseKind::Flame, 2}});
    for (auto _ : state) {
        // Past the longest life, so the last frame's texts go as these come.
        f.advance(1.5);
        f.happen(events);
        f.frame();
    }
}
BENCHMARK(BM_HudAndFeedTenTextsAndARow);

}  // namespace
