#include <benchmark/benchmark.h>

#include "core/maps/generated.hpp"
#include "core/maps/map_ids.hpp"
#include "core/maps/registry.hpp"

namespace kestrova::core {
namespace {

MapId registered_id(std::uint32_t caixotes) {
    MapDef def;
    def.map = classic_layout(MapKind::Arena, 15, 13);
    def.map.caixotes = caixotes;
    def.id = custom_map_id(def.map).value();
    return register_map(std::move(def)).id;
}

// The same id again and again: answered by the thread's one-entry cache.
void BM_FindMapCacheHit(benchmark::State& state) {
    const MapId id = registered_id(1);
    for (auto _ : state) benchmark::DoNotOptimize(find_map(id));
}
BENCHMARK(BM_FindMapCacheHit);

// Two ids in turn: every lookup misses the cache and takes the read lock.
void BM_FindMapRegistryHit(benchmark::State& state) {
    const MapId ids[2] = {registered_id(2), registered_id(3)};
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(find_map(ids[i++ & 1]));
}
BENCHMARK(BM_FindMapRegistryHit);

void BM_FindMapUnknown(benchmark::State& state) {
    registered_id(4);
    MapId unknown;
    unknown.bytes.fill(0xAB);
    for (auto _ : state) benchmark::DoNotOptimize(find_map(unknown));
}
BENCHMARK(BM_FindMapUnknown);

void BM_CustomMapId(benchmark::State& state) {
    const CustomMap map = classic_layout(MapKind::Arena, 15, 13);
    for (auto _ : state) benchmark::DoNotOptimize(custom_map_id(map));
}
BENCHMARK(BM_CustomMapId);

}  // namespace
}  // namespace kestrova::core
