// CPU time of the map scenery per frame: the nine-system chain on each
// built-in arena with its pieces spawned and its trick running (the match
// stepped between frames, outside the measured time), the same chain in a
// battle royale, and the tombstones of 32 players.
#include <benchmark/benchmark.h>

#include <ctime>

#include "client/assets/assets.hpp"
#include "client/camera/resources.hpp"
#include "client/looks.hpp"
#include "client/render/render_maps.hpp"
#include "client/render/render_maps_systems.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/tombstone.hpp"
#include "core/arena/setup.hpp"
#include "core/game/tick.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/layout_queries.hpp"
#include "engine/app/app.hpp"
#include "engine/render/transform.hpp"
#include "protocol/cosmetics.hpp"

namespace core = kestrova::core;
namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace rm = kestrova::client::render_maps;

namespace {

// Reads the CPU time used by the calling thread, in seconds: 2 s and 500,000,000 ns give 2.5. Only
// the difference of two readings means anything here. Time spent waiting, or on other threads, is
// not counted.
double thread_cpu_seconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Builds a match on the arena of the given trick, filled with bots, and steps it 300 times before
// handing it over, so none of that falls in the measured time.
core::Game arena_match(core::Trick trick, core::Mode mode, std::uint8_t players) {
    core::MatchSetup setup;
    setup.map = core::map_choice::Fixed{trick};
    setup.mode = mode;
    setup.players = players;
    setup.bots = players;
    core::Game game = core::new_match(setup, 21);
    for (int i = 0; i < 300; ++i) core::tick(game);  // past the countdown, bots about
    return game;
}

// Takes the game by value and moves it into the world; from then on it is reached through the
// Match resource. Effects are set to High over the default settings.
void scenery_world(engine::World& world, core::Game game) {
    world.insert_resource(client::session::Match{std::move(game), std::nullopt, 0});
    world.insert_resource(client::session::Interp{});
    auto settings = client::settings::default_settings();
    settings.effects = client::settings::EffectsLevel::High;
    world.insert_resource(settings);
    world.insert_resource(engine::Time{});
    world.insert_resource(client::assets::GameAssets{});
    world.insert_resource(client::camera::Lighting{});
    world.insert_resource(rm::MapScene{});
    world.insert_resource(rm::TrolleyTrack{});
}

// Keeps every trick busy: crystals burning, props struck, carts rolling.
void stir(core::Game& game) {
    const core::MapLayout& layout = core::trick_grid(game);
    // A crystal's flame is replaced only once its timer has reached 0, so a burning one runs its
    // course before it is lit again.
    core::for_each_cell_of(layout, core::CellKind::Crystal, [&](std::int32_t c, std::int32_t r) {
        core::Flame& f = game.flames[core::cell_index(game, c, r)];
        if (f.timer == 0) f = core::Flame{1, 32, 15, 0, false};
    });
    // get_if gives null on arenas with another trick, so that test has to come first. Props are
    // struck again only when the list is empty; otherwise each call would add every prop once
    // more.
    if (auto* shoring = std::get_if<core::trick_state::Escorada>(&game.trick_state); shoring && shoring->props_hit.empty())
        for (const core::GridCell p : core::prop_cells(layout)) shoring->props_hit.push_back({p.col, p.row, 66, 0});
}

// Times the scenery chain alone: stepping the match, stirring it and clearing the lights all
// happen before the clock is read.
void run_chain(benchmark::State& state, core::Game game) {
    engine::World world;
    scenery_world(world, std::move(game));
    engine::Schedule chain;
    chain.add(rm::scenery_chain());
    engine::Schedule track;
    track.add(rm::track_systems());
    // The spawning run is left out of the timing, so the loop measures frames whose pieces already
    // exist.
    chain.run(world);  // spawns the pieces
    std::uint32_t frame = 0;
    for (auto _ : state) {
        core::Game& g = world.resource_mut<client::session::Match>().bypass_change_detection().game;
        // The match steps on every second frame. Frame 1 draws with alpha 0.5, frame 2 steps and
        // draws with 0, frame 3 draws the same step with 0.5.
        if (++frame % 2 == 0) {
            // Runs before the tick, so the track systems see the match as it was before the step.
            track.run(world);
            core::tick(g);
            stir(g);
        }
        world.resource_mut<client::session::Interp>()->alpha = (frame % 2) * 0.5f;
        // Emptied every frame, so lights added by the chain cannot pile up from one frame to the
        // next.
        world.resource_mut<client::camera::Lighting>()->lights.clear();
        const double t0 = thread_cpu_seconds();
        chain.run(world);
        // Hands over the chain's own CPU time; it counts because the benchmarks calling this are
        // registered with UseManualTime.
        state.SetIterationTime(thread_cpu_seconds() - t0);
    }
}

void BM_SceneryChainArena(benchmark::State& state) {
    const auto trick = static_cast<core::Trick>(state.range(0));
    // Paint on the belt arena, so its over-paint pieces are drawn as well.
    const core::Mode mode = trick == core::Trick::Britagem ? core::Mode::Paint : core::Mode::Classic;
    core::Game game = arena_match(trick, mode, 4);
    // Stirred once before the first run, so the pieces are spawned with the trick already busy.
    stir(game);
    run_chain(state, std::move(game));
}
// The range includes both ends, giving nine runs; each argument is cast straight to a Trick, so
// the range has to match the enum's values.
BENCHMARK(BM_SceneryChainArena)->DenseRange(0, 8)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SceneryChainRoyale(benchmark::State& state) {
    run_chain(state, arena_match(core::Trick::Galeria, core::Mode::BattleRoyale, 32));
}
BENCHMARK(BM_SceneryChainRoyale)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Tombstones32(benchmark::State& state) {
    engine::World world;
    core::Game game = arena_match(core::Trick::Galeria, core::Mode::BattleRoyale, 32);
    // Players 0, 2, 4 and so on start dead, 16 of the 32.
    for (std::size_t s = 0; s < game.players.size(); s += 2) game.players[s].alive = false;
    world.insert_resource(client::session::Match{std::move(game), std::nullopt, 0});
    client::looks::Worn worn;
    std::vector<std::optional<std::size_t>> items;
    const auto catalogue = kestrova::protocol::cosmetic_catalogue();
    for (std::size_t i = 0; i < catalogue.size() && items.size() < 32; ++i)
        if (catalogue[i].slot == kestrova::protocol::CosmeticSlot::Tombstone) items.emplace_back(i);
    while (items.size() < 32) items.push_back(items[items.size() % 4]);
    // One list of 32 entries under the tombstone kind, each an index into the cosmetic catalogue.
    worn.slots = {{client::looks::kTombstoneKind, items}};
    world.insert_resource(worn);
    for (std::uint64_t s = 0; s < client::tombstone::kStones; ++s)
        world.spawn(client::sprites::Sprite{}, engine::render::Transform{}, engine::render::Visibility::Hidden,
                    client::tombstone::TombstoneSprite{s});
    engine::Schedule frame;
    frame.add(client::tombstone::stone_frame());
    std::uint32_t n = 0;
    for (auto _ : state) {
        // Every other frame someone comes back or falls again.
        auto& players = world.resource_mut<client::session::Match>().bypass_change_detection().game.players;
        // One player is flipped per frame, in turn: player 0 comes back on the first frame, player
        // 1 falls on the second. The dead therefore stay between 15 and 17, and the load hardly
        // varies.
        players[n++ % players.size()].alive ^= true;
        frame.run(world);
    }
}
// Uses the library's own timing, so the flip of one player is measured along with the frame.
BENCHMARK(BM_Tombstones32)->Unit(benchmark::kMicrosecond);

}  // namespace
