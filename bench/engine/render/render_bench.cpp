// Sprites from one atlas page at 1440 x 810, headless on whatever device the
// loader offers (lavapipe here). Two figures per count:
//   BM_SpriteFrameCpu: CPU time (of the calling thread) of one frame's
//     extract + sort + batch + record + submit (manual time);
//   BM_SpriteFrameTime: a whole frame through the app, waiting for the GPU.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <ctime>
#include <random>

#include "engine/gpu/sort.hpp"
#include "engine/render/render.hpp"

namespace {

using namespace kestrova::engine;

double thread_cpu_seconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

std::unique_ptr<App> sprite_app(int count) {
    auto app = std::make_unique<App>();
    render::RenderSettings settings;
    settings.headless_size = {1440, 810};
    app->insert_resource(settings);
    app->add_plugin(render::plugin);
    World& world = app->world();
    auto& ctx = world.resource_mut<render::RenderContext>().bypass_change_detection();

    // A 256 x 256 page of 16 x 16 cells of 64 colours.
    std::vector<uint8_t> px(256 * 256 * 4);
    render::AtlasLayout layout{{256, 256}, {}};
    for (uint32_t cy = 0; cy < 16; ++cy)
        for (uint32_t cx = 0; cx < 16; ++cx) {
            layout.cells.push_back(render::Rect{{float(cx * 16 + 1), float(cy * 16 + 1)}, {float(cx * 16 + 15), float(cy * 16 + 15)}});
            for (uint32_t y = 0; y < 16; ++y)
                for (uint32_t x = 0; x < 16; ++x) {
                    uint8_t* p = &px[((cy * 16 + y) * 256 + cx * 16 + x) * 4];
                    p[0] = uint8_t(cx * 16);
                    p[1] = uint8_t(cy * 16);
                    p[2] = 128;
                    p[3] = 255;
                }
        }
    const gpu::ImageId page = ctx.gpu->create_image_from_pixels({256, 256}, gpu::Format::Rgba8Srgb, gpu::SamplerDesc{}, px);
    const render::AtlasLayoutId id = world.resource_mut<render::AtlasLayouts>()->add(layout);

    render::Camera camera;
    render::Transform at;
    world.spawn(camera, at);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-720, 720), y(-405, 405), z(0, 30);
    for (int i = 0; i < count; ++i) {
        render::Sprite s;
        s.image = page;
        s.atlas = render::TextureAtlas{id, uint32_t(i % 256)};
        s.color = render::Color{1, 1, 1, 0.9f};
        world.spawn(s, render::Transform::from_xyz(x(rng), y(rng), std::floor(z(rng))));
    }
    app->update();
    ctx.gpu->wait_idle();
    return app;
}

void BM_SpriteFrameCpu(benchmark::State& state) {
    auto app = sprite_app(int(state.range(0)));
    World& world = app->world();
    auto& ctx = world.resource_mut<render::RenderContext>().bypass_change_detection();
    double extract_total = 0, record_total = 0;
    for (auto _ : state) {
        const double t0 = thread_cpu_seconds();
        render::extract_frame(world, ctx);
        const double extracted = thread_cpu_seconds() - t0;
        ctx.gpu->render(ctx.frame);
        const double seconds = extracted +
                               double(ctx.gpu->last_frame_stats().record_ns) * 1e-9;
        state.SetIterationTime(seconds);
        extract_total += extracted;
        record_total += double(ctx.gpu->last_frame_stats().record_ns) * 1e-9;
        ctx.gpu->wait_idle();  // the next frame starts without a GPU backlog
    }
    state.counters["draw_calls"] = double(ctx.gpu->last_frame_stats().draw_calls);
    state.counters["extract_ms"] = benchmark::Counter(extract_total * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["record_ms"] = benchmark::Counter(record_total * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SpriteFrameCpu)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SpriteFrameTime(benchmark::State& state) {
    auto app = sprite_app(int(state.range(0)));
    auto& ctx = app->world().resource_mut<render::RenderContext>().bypass_change_detection();
    for (auto _ : state) {
        app->update();
        ctx.gpu->wait_idle();
    }
}
BENCHMARK(BM_SpriteFrameTime)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

namespace {

void BM_DepthSort(benchmark::State& state) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> z(0, 30);
    std::vector<float> depths(size_t(state.range(0)));
    for (float& d : depths) d = std::floor(z(rng));
    gpu::DepthSorter sorter;
    std::vector<uint32_t> order;
    for (auto _ : state) {
        sorter.sort(depths, order);
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(BM_DepthSort)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A glyph atlas page (1024 x 1024) taking a band of new glyphs each frame, as
// a menu page met for the first time does: the CPU time of handing the band
// over and of the frame that uploads it. The heaps are set up as the program
// sets them (blocks of a MiB or more from the system).
void BM_GlyphBandUpload(benchmark::State& state) {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    auto app = sprite_app(0);
    auto& ctx = app->world().resource_mut<render::RenderContext>().bypass_change_detection();
    const gpu::ImageId page = ctx.gpu->create_image({1024, 1024}, gpu::Format::Rgba8Unorm, gpu::SamplerDesc{}, false);
    std::vector<uint8_t> pixels(size_t(1024) * 1024 * 4, 255);
    ctx.gpu->write_image(page, pixels);
    ctx.gpu->render(ctx.frame);
    ctx.gpu->wait_idle();
    const uint32_t rows = uint32_t(state.range(0));
    for (auto _ : state) {
        const double t0 = thread_cpu_seconds();
        ctx.gpu->write_image_rows(page, 0, rows, pixels);
        ctx.gpu->render(ctx.frame);
        state.SetIterationTime(thread_cpu_seconds() - t0);
        ctx.gpu->wait_idle();
    }
    ctx.gpu->remove_image(page);
}
BENCHMARK(BM_GlyphBandUpload)->Arg(130)->Arg(255)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A menu frame's shape: runs of a few sprites, each run on another page (the
// UI's panels, icons and glyph pages take turns), so every run is a draw of
// its own. The CPU time of sorting, batching and recording the frame, up to
// its submission (manual time).
void BM_SpriteRunsRecord(benchmark::State& state) {
    auto app = sprite_app(0);
    World& world = app->world();
    auto& ctx = world.resource_mut<render::RenderContext>().bypass_change_detection();
    std::vector<gpu::ImageId> pages;
    std::vector<uint8_t> px(64 * 64 * 4, 200);
    for (int k = 0; k < 4; ++k)
        pages.push_back(ctx.gpu->create_image_from_pixels({64, 64}, gpu::Format::Rgba8Srgb, gpu::SamplerDesc{}, px));
    const int runs = int(state.range(0));
    for (int r = 0; r < runs; ++r)
        for (int k = 0; k < 6; ++k) {
            render::Sprite s;
            s.image = pages[size_t(r % 4)];
            s.custom_size = std::array<float, 2>{24.0f, 24.0f};
            world.spawn(s, render::Transform::from_xyz(float(k * 30 - 600), float(r % 27) * 30 - 400, float(r)));
        }
    app->update();
    ctx.gpu->wait_idle();
    for (auto _ : state) {
        render::extract_frame(world, ctx);
        ctx.gpu->render(ctx.frame);
        state.SetIterationTime(double(ctx.gpu->last_frame_stats().record_ns) * 1e-9);
        ctx.gpu->wait_idle();
    }
    state.counters["draw_calls"] = double(ctx.gpu->last_frame_stats().draw_calls);
}
BENCHMARK(BM_SpriteRunsRecord)->Arg(100)->Arg(400)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Placing a match's worth of world sprites a frame: `range(0)` pooled
// sprites in pairs (a body and its shadow under it), of which `range(1)`
// move each frame, as the arena's cells stand still under a few miners,
// bombs and flames. The frame is the app's alone: no renderer.
void BM_PropagateTransforms(benchmark::State& state) {
    App app;
    app.add_systems(PostUpdate, render::propagate_transforms);
    World& world = app.world();
    std::vector<Entity> bodies;
    for (int i = 0; i < int(state.range(0)) / 2; ++i) {
        render::Transform body = render::Transform::from_xyz(float(i % 40) * 16, float(i / 40) * -16, 1);
        body.rotation = 0.25f;
        bodies.push_back(world.spawn(body, render::Visibility::Inherited));
        world.set_parent(world.spawn(render::Transform::from_xyz(0, 1, -0.001f)), bodies.back());
    }
    app.update();
    const std::size_t moved = std::size_t(state.range(1));
    float x = 0;
    for (auto _ : state) {
        x += 0.5f;
        for (std::size_t k = 0; k < moved; ++k) world.get_mut<render::Transform>(bodies[k * 7 % bodies.size()])->translation[0] = x;
        app.update();
    }
}
BENCHMARK(BM_PropagateTransforms)->Args({4000, 0})->Args({4000, 20})->Args({4000, 2000})->Unit(benchmark::kMicrosecond);

}  // namespace
