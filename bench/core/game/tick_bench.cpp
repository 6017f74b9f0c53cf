// One simulation step of a classic arena with four miners walking about.

#include <benchmark/benchmark.h>

#include "core/game/tick.hpp"

namespace {

using namespace kestrova::core;

// Sets up a small walled board with a player in each corner, then steps it once per pass with
// occasional changes of direction. One Game lives through the whole run, so each step starts where
// the last left off.
Game walking_match() {
    Game g;
    g.width = 15;
    g.height = 13;
    g.tiles.assign(15 * 13, floor_tile());
    for (std::int32_t r = 0; r < 13; ++r) {
        for (std::int32_t c = 0; c < 15; ++c) {
            const bool border = r == 0 || c == 0 || r == 12 || c == 14;
            // Inner walls stand where both coordinates are even, such as (2, 2) at index 2 + 15 *
            // 2 = 32; the corner starts are odd and stay clear.
            if (border || (c % 2 == 0 && r % 2 == 0)) g.tiles[static_cast<std::size_t>(c + 15 * r)] = wall_tile();
        }
    }
    g.flames.assign(g.tiles.size(), Flame{});
    const GridCell corners[4] = {{1, 1}, {13, 1}, {1, 11}, {13, 11}};
    for (std::uint8_t s = 0; s < 4; ++s) {
        Player p;
        p.slot = s;
        p.team = s;
        p.x = cell_centre(corners[s].col);
        p.y = cell_centre(corners[s].row);
        g.players.push_back(p);
    }
    g.phase = Phase::playing();
    g.rules.sudden_death = false;
    return g;
}

void BM_TickFourWalkers(benchmark::State& state) {
    Game g = walking_match();
    std::uint64_t inputs = 1;
    const PlayerInput dirs[4] = {input::kUp, input::kDown, input::kLeft, input::kRight};
    for (auto _ : state) {
        for (Player& p : g.players) {
            // About one draw in 16 picks a direction; otherwise the player's last input stays.
            if (splitmix64_next(inputs) % 16 == 0) p.input = dirs[splitmix64_next(inputs) % 4];
        }
        g.events.clear();
        tick(g);
        ++g.total_steps;
        benchmark::DoNotOptimize(g.players.data());
    }
}
BENCHMARK(BM_TickFourWalkers);

}  // namespace
