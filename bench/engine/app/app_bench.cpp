// Framework costs: spawning, iterating and despawning 100,000 entities, and
// the same iteration over plain arrays for comparison.

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "engine/app/app.hpp"

namespace {

using namespace kestrova::engine;

// Times a World of small component structs: filling it, emptying it and walking it through queries
// of two or four components. spawn_all fills each world used here, and the plain-array loops do
// the same arithmetic on vectors walked by one shared index, as a baseline. Each benchmark counts
// kEntities items per pass, so its rate reads as entities per second.
struct Position {
    float x = 0, y = 0;
};
struct Velocity {
    float dx = 1, dy = 2;
};
struct Health {
    int value = 100;
};
struct Heading {
    float angle = 0;
};
struct Tag {};

constexpr int kEntities = 100000;

// Entity i starts at x = i, y = 0; `four` adds the Health and Heading that the four-component
// query needs in order to match.
void spawn_all(World& w, int n, bool four) {
    for (int i = 0; i < n; ++i) {
        if (four)
            w.spawn(Position{float(i), 0}, Velocity{}, Health{}, Heading{});
        else
            w.spawn(Position{float(i), 0}, Velocity{});
    }
}

void BM_Spawn(benchmark::State& state) {
    for (auto _ : state) {
        // The world is also destroyed inside the timed loop, so the figure covers tearing it down
        // as well as spawning.
        World w;
        spawn_all(w, kEntities, false);
        benchmark::DoNotOptimize(w.entity_count());
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_Spawn)->Unit(benchmark::kMillisecond);

void BM_Despawn(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        World w;
        spawn_all(w, kEntities, false);
        // The ids are copied out while the clock is stopped, and the despawn loop walks this copy,
        // not a list that changes as the world shrinks.
        const std::vector<Entity> ids = w.entities();
        state.ResumeTiming();
        for (Entity e : ids) w.despawn(e);
        benchmark::DoNotOptimize(w.entity_count());
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_Despawn)->Unit(benchmark::kMillisecond);

void BM_Iterate2(benchmark::State& state) {
    World w;
    spawn_all(w, kEntities, false);
    for (auto _ : state) {
        // Positions carry over between passes: after k passes entity i is at x = i + k, y = 2k.
        w.query<Position, const Velocity>().each([](Position& p, const Velocity& v) {
            p.x += v.dx;
            p.y += v.dy;
        });
        // Makes the compiler treat memory as observed here, so it cannot merge the writes of
        // several passes.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_Iterate2)->Unit(benchmark::kMicrosecond);

void BM_Iterate2_PlainArrays(benchmark::State& state) {
    std::vector<Position> pos(kEntities);
    std::vector<Velocity> vel(kEntities);
    for (auto _ : state) {
        for (std::size_t i = 0; i < pos.size(); ++i) {
            pos[i].x += vel[i].dx;
            pos[i].y += vel[i].dy;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_Iterate2_PlainArrays)->Unit(benchmark::kMicrosecond);

void BM_Iterate4(benchmark::State& state) {
    World w;
    spawn_all(w, kEntities, true);
    for (auto _ : state) {
        w.query<Position, const Velocity, Health, const Heading>().each(
            [](Position& p, const Velocity& v, Health& h, const Heading& a) {
                // Heading keeps its default angle of 0, so x stays the same, but the
                // multiplication and the write are still part of the cost.
                p.x += v.dx * a.angle;
                p.y += v.dy;
                h.value -= 1;
            });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_Iterate4)->Unit(benchmark::kMicrosecond);

void BM_Iterate4_PlainArrays(benchmark::State& state) {
    std::vector<Position> pos(kEntities);
    std::vector<Velocity> vel(kEntities);
    std::vector<Health> hp(kEntities);
    std::vector<Heading> dir(kEntities);
    for (auto _ : state) {
        for (std::size_t i = 0; i < pos.size(); ++i) {
            pos[i].x += vel[i].dx * dir[i].angle;
            pos[i].y += vel[i].dy;
            hp[i].value -= 1;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_Iterate4_PlainArrays)->Unit(benchmark::kMicrosecond);

// Read-only iteration, which leaves change ticks alone.
void BM_Iterate2_ReadOnly(benchmark::State& state) {
    World w;
    spawn_all(w, kEntities, false);
    for (auto _ : state) {
        float sum = 0;
        w.query<const Position, const Velocity>().each(
            [&](const Position& p, const Velocity& v) { sum += p.x * v.dx + p.y * v.dy; });
        // Nothing else reads the sum, so without this the compiler could drop the walk.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_Iterate2_ReadOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
