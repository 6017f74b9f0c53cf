// The camera's per-frame CPU work: building the light-map block from a long
// light list, and fitting the canvas to the window.

#include <benchmark/benchmark.h>

#include "client/camera/lighting.hpp"
#include "client/camera/view.hpp"

namespace camera = kestrova::client::camera;

static void BM_LitParamsFor(benchmark::State& state) {
    camera::Lighting lighting;
    const auto n = static_cast<int>(state.range(0));
    // Half on the canvas, half off it, interleaved.
    for (int i = 0; i < n; ++i)
        lighting.lights.push_back(camera::Light{float(i % 2 ? 40 + i % 400 : 2000 + i), -float(20 + i % 200), 24, 1,
                                                {1, 0.8f, 0.6f}, 1});
    for (auto _ : state) {
        auto p = camera::lit_params_for(lighting, {480, 270}, {-120, 43}, {120, 39, 360, 251}, 0.0f);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_LitParamsFor)->Arg(20)->Arg(400);

static void BM_FitCanvasAndPlaceView(benchmark::State& state) {
    camera::View view;
    for (auto _ : state) {
        auto fit = camera::fit_canvas_to({1440, 810, 1}, false, true, view, camera::WorldRenderScale::Full);
        auto p = camera::place_view(fit.canvas, view, true, false, camera::Shake{0.5f, 1}, {1.5f, 0.016f});
        benchmark::DoNotOptimize(fit);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_FitCanvasAndPlaceView);
