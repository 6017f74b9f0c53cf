// Framework costs: spawning, iterating and despawning 100,000 entities, the
// same iteration over plain arrays for comparison, and a whole frame of 300
// systems over 10,000 entities.

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "engine/app/app.hpp"

namespace {

using namespace kestrova::engine;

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
        const std::vector<Entity> ids = w.entities();
        state.ResumeTiming();
        for (Entity e : ids) w.despawn(e);
        benchmark::DoNotOptimize(w.entity_count());
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_Despawn)->Unit(benchmark::kMillisecond);

// A menu page's despawn in a world of many component types: 650 entities of
// four components each among 60 storages, as a page's tree is in the program.
template <int N>
struct Kind {
    int value = N;
};
template <int... N>
void make_storages(World& w, std::integer_sequence<int, N...>) {
    (w.storage_for<Kind<N>>(), ...);
}

void BM_DespawnPageAmongManyStorages(benchmark::State& state) {
    constexpr int kPage = 650;
    for (auto _ : state) {
        state.PauseTiming();
        World w;
        make_storages(w, std::make_integer_sequence<int, 56>{});
        std::vector<Entity> ids;
        for (int i = 0; i < kPage; ++i) ids.push_back(w.spawn(Position{}, Velocity{}, Health{}, Kind<7>{}));
        state.ResumeTiming();
        for (Entity e : ids) w.despawn(e);
        benchmark::DoNotOptimize(w.entity_count());
    }
    state.SetItemsProcessed(state.iterations() * kPage);
}
BENCHMARK(BM_DespawnPageAmongManyStorages)->Unit(benchmark::kMicrosecond);

void BM_Iterate2(benchmark::State& state) {
    World w;
    spawn_all(w, kEntities, false);
    for (auto _ : state) {
        w.query<Position, const Velocity>().each([](Position& p, const Velocity& v) {
            p.x += v.dx;
            p.y += v.dy;
        });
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
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_Iterate2_ReadOnly)->Unit(benchmark::kMicrosecond);

// 300 systems: 100 move every entity, 100 read the tenth that carries a tag,
// 100 small resource systems behind a run condition.
struct Budget {
    int value = 0;
    friend bool operator==(const Budget&, const Budget&) = default;
};
template <int N>
void move_system(World& w) {
    w.query<Position, const Velocity>().each([](Position& p, const Velocity& v) { p.x += v.dx * float(N % 3); });
}
template <int N>
void tagged_system(World& w) {
    float sum = 0;
    w.query<const Position, With<Tag>>().each([&](const Position& p) { sum += p.x; });
    if (sum < 0) w.resource_mut<Budget>()->value += N;
}
template <int N>
void resource_system(World& w) {
    auto b = w.resource_mut<Budget>();
    set_if_neq(b, Budget{b.get().value + (N & 1)});
}

template <int... N>
void add_many(App& app, std::integer_sequence<int, N...>) {
    (app.add_systems(Update, move_system<N>), ...);
    (app.add_systems(Update, tagged_system<N>), ...);
    (app.add_systems(Update, SystemConfigs(resource_system<N>).run_if(resource_exists<Budget>())), ...);
}

void BM_Frame300Systems(benchmark::State& state) {
    App app;
    app.world().resource_mut<Clock>()->mode = ClockMode::Film;
    app.init_resource<Budget>();
    add_many(app, std::make_integer_sequence<int, 100>{});
    World& w = app.world();
    for (int i = 0; i < 10000; ++i) {
        const Entity e = w.spawn(Position{float(i), 0}, Velocity{});
        if (i % 10 == 0) w.insert(e, Tag{});
    }
    for (auto _ : state) app.update();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Frame300Systems)->Unit(benchmark::kMicrosecond);

// The framework's own cost per system: 300 systems that do nothing.
template <int N>
void empty_system(World&) {}
template <int Base, int... N>
void add_empty(App& app, std::integer_sequence<int, N...>) {
    (app.add_systems(Update, empty_system<Base + N>), ...);
}
void BM_Frame300EmptySystems(benchmark::State& state) {
    App app;
    app.world().resource_mut<Clock>()->mode = ClockMode::Film;
    // In three runs of 100: clang limits a fold to 256 operands.
    add_empty<0>(app, std::make_integer_sequence<int, 100>{});
    add_empty<100>(app, std::make_integer_sequence<int, 100>{});
    add_empty<200>(app, std::make_integer_sequence<int, 100>{});
    for (auto _ : state) app.update();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Frame300EmptySystems)->Unit(benchmark::kMicrosecond);

}  // namespace
