// Start-up cost of the carried art: building an application with the
// renderer, the UI and the assets plugin, up to its first frame drawn with
// every page loaded; and the page decoding alone.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <memory>
#include <string>

#include "client/assets/assets.hpp"
#include "engine/gpu/renderer.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/ui.hpp"

namespace {

using namespace kestrova;

// Resident memory of the process in bytes, after the allocator has given
// back what it only keeps for reuse.
double resident_bytes() {
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * 4096.0;
}

std::unique_ptr<engine::App> started_app(bool with_assets = true) {
    auto app = std::make_unique<engine::App>();
    engine::render::RenderSettings settings;
    settings.headless_size = {1280, 720};
    app->insert_resource(settings);
    app->add_plugin(engine::render::plugin);
    app->add_plugin(engine::ui::plugin);
    if (with_assets) app->add_plugin(client::assets::plugin);
    app->update();  // the first frame uploads the pages
    return app;
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
    // The first start-up's growth: later ones reuse memory the allocator kept.
    double added = -1;
    for (auto _ : state) {
        const double before = resident_bytes();
        auto app = started_app();
        state.PauseTiming();
        // Memory once the frames in flight have let go of the upload.
        for (int i = 0; i < 3; ++i) app->update();
        if (added < 0) added = resident_bytes() - before;
        state.ResumeTiming();
        benchmark::DoNotOptimize(app.get());
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
    state.counters["MiB_added"] = added / (1024.0 * 1024.0);
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same application without the art, for comparison.
void BM_StartUpWithoutAssets(benchmark::State& state) {
    for (auto _ : state) {
        auto app = started_app(false);
        benchmark::DoNotOptimize(app.get());
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpWithoutAssets)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DecodeEveryPage(benchmark::State& state) {
    for (auto _ : state) {
        size_t bytes = 0;
        for (const auto& page_def : client::assets::PAGE_SPECS) {
            auto pixels = engine::gpu::decode_png(client::assets::embedded_page_bytes(page_def.name));
            bytes += pixels ? pixels->rgba.size() : 0;
        }
        benchmark::DoNotOptimize(bytes);
        state.counters["MiB_pixels"] = double(bytes) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_DecodeEveryPage)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
