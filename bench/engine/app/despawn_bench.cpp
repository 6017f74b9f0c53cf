// A menu page's despawn in a world of many component types, apart from the
// framework's other costs: its many storage types are a compile of their own.

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "engine/app/world.hpp"

namespace {

using namespace kestrova::engine;

struct PageNode {
    float x = 0, y = 0;
};
struct PageStyle {
    float dx = 1, dy = 2;
};
struct PageText {
    int value = 100;
};

template <int N>
struct Kind {
    int value = N;
};
template <int... N>
void make_storages(World& w, std::integer_sequence<int, N...>) {
    (w.storage_for<Kind<N>>(), ...);
}

// 650 entities of four components each among 60 storages, as a page's tree
// is in the program.
void BM_DespawnPageAmongManyStorages(benchmark::State& state) {
    constexpr int kPage = 650;
    for (auto _ : state) {
        state.PauseTiming();
        World w;
        make_storages(w, std::make_integer_sequence<int, 56>{});
        std::vector<Entity> ids;
        for (int i = 0; i < kPage; ++i)
            ids.push_back(w.spawn(PageNode{}, PageStyle{}, PageText{}, Kind<7>{}));
        state.ResumeTiming();
        for (Entity e : ids) w.despawn(e);
        benchmark::DoNotOptimize(w.entity_count());
    }
    state.SetItemsProcessed(state.iterations() * kPage);
}
BENCHMARK(BM_DespawnPageAmongManyStorages)->Unit(benchmark::kMicrosecond);

}  // namespace
