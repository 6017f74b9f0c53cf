// CPU time of the battle-royale overlays in a 32-player team battle royale
// on its 63-cell world: the minimap picture alone, the whole minimap chain
// with the large map open, the six world-overlay systems, and every HUD
// group such a match runs in a frame (the HUD, the battle-royale HUD, the
// feed, the minimap and the world overlays). The match is stepped between
// frames, outside the measured time, so the camera, the bots and the bars
// keep moving.
#include <benchmark/benchmark.h>

#include "client/assets/assets.hpp"
#include "client/br_world.hpp"
#include "client/camera/camera.hpp"
#include "client/hud/feed/systems.hpp"
#include "client/hud/br_systems.hpp"
#include "client/hud/hud.hpp"
#include "client/hud/systems.hpp"
#include "client/input/input.hpp"
#include "client/hud/minimap/minimap.hpp"
#include "client/render/br_scenery.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "core/arena/setup.hpp"
#include "core/game/tick.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/gpu/renderer.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/gamepad.hpp"
#include "engine/window/input.hpp"

namespace core = kestrova::core;
namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace mm = kestrova::client::minimap;

namespace {

core::Game team_royale() {
    core::MatchSetup setup;
    setup.mode = core::Mode::BattleRoyale;
    setup.rules = core::default_rules(core::Mode::BattleRoyale);
    setup.rules.team_size = 2;
    setup.players = 32;
    setup.bots = 32;
    core::Game game = core::new_match(setup, 17);
    for (int i = 0; i < 1200; ++i) core::tick(game);  // bots about, the first zone revealed
    return game;
}

// A world with what the overlays read, a headless renderer for the minimap's
// image when the machine has one, and a HUD frame to hang the panel on.
struct OverlayWorld {
    engine::World world;
    engine::Schedule frame_systems;

    explicit OverlayWorld(bool with_renderer) {
        core::Game game = team_royale();
        world.insert_resource(client::session::Match{game, std::nullopt, 1});
        world.insert_resource(client::session::FrameEvents{});
        world.insert_resource(client::camera::view_for_match(game.mode, game.width, game.height));
        world.insert_resource(client::camera::Spectate{});
        world.insert_resource(client::camera::Canvas{});
        world.insert_resource(client::settings::default_settings());
        world.insert_resource(client::assets::GameAssets{});
        world.insert_resource(engine::Time{});
        world.insert_resource(engine::KeyInput{});
        world.insert_resource(engine::Gamepads{});
        world.insert_resource(client::input::TouchPad{});
        world.insert_resource(mm::Noise{});
        world.insert_resource(mm::MapPanelCapture{});  // the large map open
        client::br_scenery::BrRegions regions;
        client::br_scenery::build_br_regions(regions, game);
        world.insert_resource(std::move(regions));
        if (with_renderer)
            if (auto gpu = engine::gpu::Renderer::create({})) {
                engine::render::RenderContext ctx;
                ctx.gpu = std::move(*gpu);
                world.insert_resource(std::move(ctx));
            }
    }
    void add(engine::SystemConfigs systems) { frame_systems.add(std::move(systems)); }
    void frame() { frame_systems.run(world); }
    void step() {
        auto match = world.resource_mut<client::session::Match>();
        core::tick(match.bypass_change_detection().game);
        auto view = world.resource_mut<client::camera::View>();
        view.bypass_change_detection().scroll[0] = static_cast<float>(16 * 20 + (match.get().game.total_steps % 64));
        view.bypass_change_detection().scroll[1] = 16 * 20;
    }
};

void spawn_hud_frame(OverlayWorld& w) { w.world.spawn(client::hud::HudFrame{}, engine::ui::Node{}); }

void BM_MinimapPicture63(benchmark::State& state) {
    OverlayWorld w(false);
    const core::Game& game = w.world.resource<client::session::Match>().game;
    mm::MiniMap map;
    map.size = game.width;
    map.cells.assign(static_cast<std::size_t>(game.width * game.width), mm::kUnseen);
    mm::explore(map, game, w.world.resource<client::camera::View>());
    std::vector<std::uint8_t> pixels(map.cells.size() * 4);
    for (auto _ : state) {
        mm::paint_pixels(pixels, map, w.world.resource<client::br_scenery::BrRegions>(), game,
                         w.world.resource<client::camera::View>());
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_MinimapPicture63)->Unit(benchmark::kMicrosecond);

void BM_MinimapChainLargeOpen(benchmark::State& state) {
    OverlayWorld w(true);
    spawn_hud_frame(w);
    w.add(mm::minimap_frame());
    w.frame();  // builds the panel
    w.frame();  // spawns the marker pools
    for (auto _ : state) {
        state.PauseTiming();
        w.step();
        state.ResumeTiming();
        w.frame();
    }
    state.counters["renderer"] = w.world.has_resource<engine::render::RenderContext>() ? 1 : 0;
}
BENCHMARK(BM_MinimapChainLargeOpen)->Unit(benchmark::kMicrosecond);

void BM_BrWorldOverlays32(benchmark::State& state) {
    OverlayWorld w(false);
    engine::Schedule spawn;  // the pool, as entering the match screen makes it
    spawn.add(client::br_world::overlay_spawn());
    spawn.run(w.world);
    w.add(client::br_world::overlay_frame());
    w.frame();
    w.frame();
    for (auto _ : state) {
        state.PauseTiming();
        w.step();
        state.ResumeTiming();
        w.frame();
    }
}
BENCHMARK(BM_BrWorldOverlays32)->Unit(benchmark::kMicrosecond);

void BM_BrHudFrame32(benchmark::State& state) {
    OverlayWorld w(true);
    engine::Schedule spawn;
    spawn.add(client::hud::spawn_systems());
    spawn.add(client::br_world::overlay_spawn());
    spawn.run(w.world);
    w.add(client::hud::frame_systems());
    w.add(client::br_hud::br_hud_chain());
    w.add(client::feed::feed_systems());
    w.add(mm::minimap_frame());
    w.add(client::br_world::overlay_frame());
    w.frame();
    w.frame();
    for (auto _ : state) {
        state.PauseTiming();
        w.step();
        state.ResumeTiming();
        w.frame();
    }
}
BENCHMARK(BM_BrHudFrame32)->Unit(benchmark::kMicrosecond);

}  // namespace
