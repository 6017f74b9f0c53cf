#include <benchmark/benchmark.h>

#include "core/arena/setup.hpp"
#include "core/campaign/levels/floor_queries.hpp"
#include "core/maps/layout_queries.hpp"
#include "core/tricks/vent_queries.hpp"

namespace kestrova::core {
namespace {

// The vent arena (15 x 13) just set up, with four players.
Game vent_arena() {
    MatchSetup s;
    s.rules = default_rules(Mode::Classic);
    s.mode = Mode::Classic;
    s.players = 4;
    s.map = map_choice::Fixed{Trick::Termal};
    return new_match(s, 1);
}

// What the presentation asks of the vents every frame.
void BM_VentQueriesPerFrame(benchmark::State& state) {
    Game game = vent_arena();
    for (auto _ : state) {
        benchmark::DoNotOptimize(vent_states(game));
        benchmark::DoNotOptimize(next_vent_eruption(game));
        ++game.round_steps;
    }
}
BENCHMARK(BM_VentQueriesPerFrame);

// The freed miners' walk asks once per visited cell: every cell of the arena here.
void BM_MinerCanEnterWholeArena(benchmark::State& state) {
    const Game game = vent_arena();
    for (auto _ : state) {
        int open = 0;
        for (std::int32_t r = 0; r < game.height; ++r)
            for (std::int32_t c = 0; c < game.width; ++c) open += miner_can_enter(game, c, r);
        benchmark::DoNotOptimize(open);
    }
    state.SetItemsProcessed(state.iterations() * game.width * game.height);
}
BENCHMARK(BM_MinerCanEnterWholeArena);

}  // namespace
}  // namespace kestrova::core
