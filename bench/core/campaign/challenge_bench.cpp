// Reading a challenge text: what a browser of community challenges and the
// challenge check pay for a ten-minute run.
#include <benchmark/benchmark.h>

#include <string>

#include "core/campaign/run/challenge_text.hpp"

namespace kestrova::core {
namespace {

// A ten-minute run of one player (36,000 steps) whose keys change every few
// steps, as a person's do: about 4,000 words.
std::string ten_minute_text() {
    Tape tape;
    tape.on_map = true;
    tape.map.bytes[0] = 0x5a;
    tape.seed = 1234;
    tape.lives = 3;
    std::uint64_t x = 0x9e3779b97f4a7c15;
    std::uint32_t steps = 0;
    tape.inputs.push_back({180, 0});
    for (steps = 180; steps < 36'000;) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        const std::uint32_t count = 1 + static_cast<std::uint32_t>(x % 17);
        tape.inputs.push_back({count, static_cast<std::uint32_t>((x >> 8) & 0x3f)});
        steps += count;
    }
    return write_challenge(tape);
}

void BM_ParseChallenge36000Steps(benchmark::State& state) {
    const std::string text = ten_minute_text();
    for (auto _ : state) {
        auto tape = parse_challenge(text);
        benchmark::DoNotOptimize(tape);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseChallenge36000Steps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kestrova::core
