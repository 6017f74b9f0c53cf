// CPU time of the arena drawing chain per frame: the scenery refresh and the
// cell pass over the full pools, on a running classic match and on a 63 x 63
// battle royale.
#include <benchmark/benchmark.h>

#include "client/camera/resources.hpp"
#include "client/render/br_scenery.hpp"
#include "client/render/render.hpp"
#include "client/render/sprite_pools.hpp"
#include "client/render/systems.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "core/arena/setup.hpp"
#include "core/game/tick.hpp"
#include "engine/app/app.hpp"
#include "engine/render/transform.hpp"

namespace core = kestrova::core;
namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace render = kestrova::client::render;
namespace er = kestrova::engine::render;

namespace {

// Spawns one hidden entity for each cell of the window, kWindowRows times kWindowCols in all,
// tagged with the marker type and its own column and row. The pools are at full size from the
// start, so the bench itself spawns nothing while timing.
template <typename Marker>
void spawn_tiles(engine::World& world) {
    for (std::int32_t row = 0; row < render::kWindowRows; ++row)
        for (std::int32_t col = 0; col < render::kWindowCols; ++col)
            world.spawn(Marker{}, render::Slot{col, row}, client::sprites::Sprite{}, er::Transform{},
                        er::Visibility::Hidden);
}

// The match is played forward once and then left alone: no tick runs in the loop, so every timed
// frame draws the same state and the runs can be compared.
void run_chain(benchmark::State& state, core::Mode mode, std::uint8_t players, std::array<float, 2> scroll) {
    core::MatchSetup setup;
    setup.mode = mode;
    setup.players = players;
    // As many bots as players, so the match moves on without any input.
    setup.bots = players;
    core::Game game = core::new_match(setup, 11);
    for (int i = 0; i < 600; ++i) core::tick(game);  // bots at work: flames, crates, items

    engine::World world;
    // The match gets a copy of the game; the local one is not used again.
    world.insert_resource(client::session::Match{game, std::nullopt, 0});
    client::camera::View view;
    view.scroll = scroll;
    world.insert_resource(view);
    world.insert_resource(client::settings::default_settings());
    world.insert_resource(engine::Time{});
    world.insert_resource(render::CellAnims{});
    world.insert_resource(client::br_scenery::BrRegions{});
    world.insert_resource(client::session::FrameEvents{});
    spawn_tiles<render::FloorTile>(world);
    spawn_tiles<render::ShadowTile>(world);
    spawn_tiles<render::OverlayTile>(world);
    spawn_tiles<render::BlobTile>(world);
    spawn_tiles<render::FlameTile>(world);
    // The module's own configured cell pass, as its plugin places it.
    engine::Schedule cell_pass;
    cell_pass.add(render::cell_systems());

    for (auto _ : state) {
        // Reached past change detection, so this access does not itself mark the regions as
        // changed. They are refreshed before the cell pass, which then runs against this frame's
        // regions.
        auto regions = world.resource_mut<client::br_scenery::BrRegions>();
        client::br_scenery::build_br_regions(regions.bypass_change_detection(),
                                             world.resource<client::session::Match>().game);
        cell_pass.run(world);
        // Makes the compiler treat the written memory as read, so the frame's writes cannot be
        // dropped.
        benchmark::ClobberMemory();
    }
}

void BM_RenderChainClassic(benchmark::State& state) { run_chain(state, core::Mode::Classic, 4, {0, 0}); }
// 32 bots, with the view scrolled to 320 on both axes instead of starting at the map's origin.
void BM_RenderChainRoyale63(benchmark::State& state) {
    run_chain(state, core::Mode::BattleRoyale, 32, {16 * 20, 16 * 20});
}
BENCHMARK(BM_RenderChainClassic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderChainRoyale63)->Unit(benchmark::kMicrosecond);

}  // namespace
