// A whole frame of 300 systems over 10,000 entities, and the framework's own
// cost per system. The systems are made in files of their own.

#include <benchmark/benchmark.h>

#include "frame_systems.hpp"

namespace {

using namespace kestrova::engine;
using namespace kestrova::engine::frame_bench;

// 100 move every entity, 100 read the tenth that carries a mark, 100 small
// resource systems behind a run condition.
void BM_Frame300Systems(benchmark::State& state) {
    App app;
    app.world().resource_mut<Clock>()->mode = ClockMode::Film;
    app.init_resource<Budget>();
    add_move_systems(app);
    add_marked_systems(app);
    add_resource_systems(app);
    World& w = app.world();
    for (int i = 0; i < 10000; ++i) {
        const Entity e = w.spawn(Spot{float(i), 0}, Drift{});
        if (i % 10 == 0) w.insert(e, Marked{});
    }
    for (auto _ : state) app.update();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Frame300Systems)->Unit(benchmark::kMicrosecond);

void BM_Frame300EmptySystems(benchmark::State& state) {
    App app;
    app.world().resource_mut<Clock>()->mode = ClockMode::Film;
    add_empty_systems(app);
    for (auto _ : state) app.update();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Frame300EmptySystems)->Unit(benchmark::kMicrosecond);

}  // namespace
