/*
 * Times how a match with 32 players is prepared for drawing: poses and sprite frames, moods,
 * lights and bombs. The benchmarks share a crowded game and an interpolation record in which
 * nobody moves, both built before the timing loop, and call the render functions directly. Results
 * go to DoNotOptimize, since the compiler could otherwise drop calls whose values nobody reads.
 */
#include <benchmark/benchmark.h>

#include "client/records/match.hpp"
#include "client/render/bombs.hpp"
#include "client/render/match_lights.hpp"
#include "client/render/player_figures.hpp"
#include "client/render/player_moods.hpp"
#include "client/render/player_pose.hpp"

namespace {

namespace core = kestrova::core;
namespace render = kestrova::client::render;
using kestrova::client::settings::EffectsLevel;

// Places players by slot number alone, 13 to a row: slot 0 stands at column 1, row 1, slot 13 at
// column 1, row 2, and slot 31 at column 6, row 3.
core::Game crowded(std::size_t players) {
    core::Game g;
    g.width = 15;
    g.height = 13;
    g.tiles.assign(15 * 13, core::floor_tile());
    g.flames.assign(15 * 13, core::Flame{});
    for (std::size_t s = 0; s < players; ++s) {
        core::Player p;
        p.slot = static_cast<std::uint8_t>(s);
        p.x = core::cell_centre(static_cast<std::int32_t>(1 + s % 13));
        p.y = core::cell_centre(static_cast<std::int32_t>(1 + s / 13));
        p.moved = s % 2 == 0;
        g.players.push_back(p);
        core::Bomb b;
        b.id = static_cast<std::uint32_t>(s);
        b.x = p.x;
        b.y = p.y + 256;
        // With 32 players the fuses run from 20 to 51, so no two bombs share a fuse value.
        b.fuse = static_cast<std::uint16_t>(20 + s);
        g.bombs.push_back(b);
    }
    for (std::int32_t c = 1; c < 14; ++c) g.flames[core::cell_index(g, c, 6)] = core::Flame{1, 20, 0, 0, false};
    return g;
}

// The earlier positions equal the present ones, so halfway between them is still the player's own
// spot.
kestrova::client::session::Interp still(const core::Game& g) {
    kestrova::client::session::Interp in;
    for (const core::Player& p : g.players) in.players_before.push_back({p.x, p.y});
    in.alpha = 0.5f;
    return in;
}

// Five poses and a frame per player, as the body and its four layers ask.
void BM_FigurePoses32(benchmark::State& state) {
    core::Game g = crowded(32);
    const auto in = still(g);
    render::PlayerMoods moods;
    for (auto _ : state) {
        ++g.total_steps;
        float sum = 0;
        for (std::size_t s = 0; s < g.players.size(); ++s)
            for (int k = 0; k < 5; ++k) {
                sum += render::player_pose(g, EffectsLevel::High, in, moods, 1.0f, s, g.players[s]).scale_x;
                sum += static_cast<float>(render::player_frame(g, moods, s, g.players[s]));
            }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FigurePoses32);

void BM_MoodsFrame32(benchmark::State& state) {
    core::Game g = crowded(32);
    const auto in = still(g);
    render::PlayerMoods moods;
    float now = 0;
    for (auto _ : state) {
        // The clock moves one frame while the game stands still; moods carries over from one
        // iteration to the next.
        now += 1 / 60.0f;
        benchmark::DoNotOptimize(render::update_moods(moods, g, {}, in, now, 1 / 60.0f).count);
    }
}
BENCHMARK(BM_MoodsFrame32);

void BM_MatchLights(benchmark::State& state) {
    core::Game g = crowded(32);
    const auto in = still(g);
    kestrova::client::camera::Lighting l;
    for (auto _ : state) {
        // Emptied so that one iteration's lights don't pile up on the last one's.
        l.lights.clear();
        render::push_corner_lights(l, g, 0, EffectsLevel::High, 1.0f);
        render::light_match_frame(l, g, in, {}, EffectsLevel::High, 1.0f);
        benchmark::DoNotOptimize(l.lights.data());
    }
}
BENCHMARK(BM_MatchLights);

void BM_BombLooks32(benchmark::State& state) {
    core::Game g = crowded(32);
    const auto in = still(g);
    for (auto _ : state) {
        // Only the step counter advances; no tick runs, so the fuses stay as built.
        ++g.total_steps;
        float sum = 0;
        for (const core::Bomb& b : g.bombs) {
            sum += render::bomb_pose(g.total_steps, in, b).scale_y * render::bomb_pulse(g.total_steps, EffectsLevel::High, b);
            sum += static_cast<float>(render::bomb_sprite(g.total_steps, b, false, std::nullopt));
            sum += render::bomb_color(g.total_steps, EffectsLevel::High, b, false).rgb[0];
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BombLooks32);

}  // namespace
