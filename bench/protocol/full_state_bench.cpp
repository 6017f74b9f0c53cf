// Encoding and decoding the whole state of the largest battle-royale match
// (32 miners), as the server sends it and the client reads it.

#include <benchmark/benchmark.h>

#include "core/arena/setup.hpp"
#include "core/game/tick.hpp"
#include "protocol/full_state.hpp"

namespace {

using namespace kestrova;

// Both benchmarks take their state from here, with the same setup, seed and 1200 ticks, so their
// figures describe the same stage of a match. 31 of the 32 players are bots.
core::Game royale_mid_round() {
    core::MatchSetup s;
    s.mode = core::Mode::BattleRoyale;
    s.rules = core::default_rules(s.mode);
    s.players = 32;
    s.bots = 31;
    s.map = core::map_choice::Random{};
    core::Game g = core::new_match(s, 2024);
    for (int i = 0; i < 1200; ++i) core::tick(g);
    return g;
}

void BM_EncodeRoyaleState(benchmark::State& state) {
    const core::Game g = royale_mid_round();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto out = protocol::encode_full_state(g);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    // The state is const and encoded anew each pass, so the last size stands for every pass in
    // both figures.
    state.counters["bytes"] = double(bytes);
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
}
BENCHMARK(BM_EncodeRoyaleState);

void BM_DecodeRoyaleState(benchmark::State& state) {
    // Encoded once, before the loop, so the timing covers decoding alone.
    const auto bytes = protocol::encode_full_state(royale_mid_round());
    for (auto _ : state) {
        auto g = protocol::decode_game(bytes);
        benchmark::DoNotOptimize(g);
    }
    state.counters["bytes"] = double(bytes.size());
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeRoyaleState);

}  // namespace
