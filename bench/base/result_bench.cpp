/*
 * Times returning and testing a Result, mostly on success.
 */
#include <benchmark/benchmark.h>

#include "base/result.hpp"

namespace {

kestrova::Result<int, int> halve(int v) {
    if (v & 1) return kestrova::Err{v};
    return v / 2;
}

void BM_ResultHalve(benchmark::State& state) {
    int v = 1 << 20;
    for (auto _ : state) {
        auto r = halve(v);
        benchmark::DoNotOptimize(r);
        // Low bits fill until v is odd, so one call in 21 fails.
        v = r ? (*r | (1 << 20)) : (1 << 20);
    }
}
BENCHMARK(BM_ResultHalve);

}  // namespace
