// Deferred spawns as the screens make them: a few components each, one a
// record owning a string, queued through Commands and applied at once.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/app.hpp"

namespace {

using namespace kestrova::engine;

struct Box {
    float x = 0, y = 0, width = 10, height = 10;
};
struct Tint {
    float r = 1, g = 1, b = 1, a = 1;
};
struct Label {
    std::string text;
    float size = 12;
};

constexpr int kSpawns = 10000;

void BM_SpawnThroughCommands(benchmark::State& state) {
    for (auto _ : state) {
        World w;
        Commands commands(w);
        const Label label{"a label longer than a short string", 14};
        for (int i = 0; i < kSpawns; ++i) commands.spawn(Box{float(i), 0}, Tint{}, label);
        w.apply_commands();
        benchmark::DoNotOptimize(w.entity_count());
    }
    state.SetItemsProcessed(state.iterations() * kSpawns);
}
BENCHMARK(BM_SpawnThroughCommands)->Unit(benchmark::kMillisecond);

}  // namespace
