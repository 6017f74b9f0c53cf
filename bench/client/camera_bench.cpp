// The camera's passes on the GPU: the 480 x 270 light map with no lights and
// with all 96, and the composition of a 1920 x 1080 scene into a window-sized
// picture, each one submitted frame waited for. On lavapipe these are CPU
// figures; they bound what a real GPU costs.

#include <benchmark/benchmark.h>

#include <memory>

#include "client/camera/materials.hpp"
#include "client/custom_meta.hpp"
#include "engine/gpu/renderer.hpp"

namespace {

using namespace kestrova;
namespace gpu = engine::gpu;
namespace camera = client::camera;

// Renderer, stores, material types and one quad, built in dependency order: the stores share the
// renderer, and the material types are registered in those stores before a material can be made
// from them.
struct Rig {
    std::shared_ptr<gpu::Renderer> renderer;
    engine::render::GpuStores stores;
    camera::MaterialTypes types;
    gpu::MeshId quad;
    Rig() {
        auto r = gpu::Renderer::create({});
        KESTROVA_CHECK(r.has_value(), "a headless renderer starts");
        renderer = std::move(r).value();
        stores = engine::render::GpuStores(renderer);
        auto t = camera::register_material_types(stores);
        KESTROVA_CHECK(t.has_value(), "the camera's material types register");
        types = *t;
        // A unit square centred on the origin, with texture v = 0 on its upper edge (y = 0.5), so
        // draw can size it by scaling alone.
        const gpu::MeshVertex v[] = {
            {{-0.5f, 0.5f}, {0, 0}}, {{0.5f, 0.5f}, {1, 0}}, {{0.5f, -0.5f}, {1, 1}}, {{-0.5f, -0.5f}, {0, 1}}};
        const uint32_t i[] = {0, 1, 2, 0, 2, 3};
        quad = renderer->create_mesh(v, i);
    }
    // Renders one frame with a single pass into the target, then blocks until the GPU is idle, so
    // a timed iteration includes the GPU's work and not just the submission.
    void draw(gpu::MaterialId material, gpu::ImageId target, gpu::Extent size) {
        gpu::FrameDesc frame;
        gpu::CameraPass& pass = frame.add_pass();
        pass.target = gpu::Target{target};
        // The area is centred like the quad: for 480 x 270 it spans -240 to 240 and -135 to 135,
        // exactly what the scaled quad covers, so every target pixel is shaded.
        pass.area[0] = -float(size.width) / 2;
        pass.area[1] = -float(size.height) / 2;
        pass.area[2] = float(size.width) / 2;
        pass.area[3] = float(size.height) / 2;
        pass.clear = gpu::Color{0, 0, 0, 1};
        pass.items.push_back(gpu::mesh_item(
            quad, material, gpu::Affine2{{float(size.width), 0}, {0, float(size.height)}, {0, 0}}, 0.0f));
        renderer->render(frame);
        renderer->wait_idle();
    }
};

Rig& rig() {
    // Built on first use and shared by both GPU benchmarks, which keeps start-up out of the timed
    // loops. It outlives each benchmark, so they remove their own images.
    static Rig r;
    return r;
}

void BM_LightMapPass(benchmark::State& state) {
    Rig& r = rig();
    const gpu::Extent size{480, 270};
    const gpu::ImageId target =
        r.renderer->create_image(size, gpu::Format::Rgba8Srgb, gpu::SamplerDesc{}, true);
    camera::LitParams p;
    p.arena = {40, 20, 440, 250};
    // The benchmark's argument, 0 or 96, goes in here. The light arrays below are filled either
    // way, so this value is all that differs between the two runs.
    p.effects[1] = float(state.range(0));
    for (std::size_t i = 0; i < camera::kMaxLights; ++i) {
        // The remainders scatter the lights but keep their centres on the map: x stays within 10
        // to 469 and y within 10 to 259. Light 13 lands at (31, 59).
        p.lights[i] = {float(10 + (i * 37) % 460), float(10 + (i * 23) % 250), 40.0f, 0.6f};
        p.colors[i] = {1.0f, 0.8f, 0.5f, 1.0f};
    }
    const camera::LitMaterial material = camera::create_lit_material(r.stores, r.types, p);
    for (auto _ : state) r.draw(material.id, target, size);
    r.renderer->remove_image(target);
}
BENCHMARK(BM_LightMapPass)->Arg(0)->Arg(96)->Unit(benchmark::kMillisecond);

void BM_ScreenPass(benchmark::State& state) {
    Rig& r = rig();
    // Three quarters of the scene's size on each axis, so the pass also rescales.
    const gpu::Extent out{1440, 810};
    const gpu::ImageId scene =
        r.renderer->create_image({1920, 1080}, gpu::Format::Rgba16Float, gpu::SamplerDesc{}, true);
    const gpu::ImageId light_map =
        r.renderer->create_image({480, 270}, gpu::Format::Rgba8Srgb, gpu::SamplerDesc{}, true);
    const gpu::ImageId target =
        r.renderer->create_image(out, gpu::Format::Rgba8Srgb, gpu::SamplerDesc{}, true);
    camera::ScreenParams p;
    p.fx[3] = 0.4f;  // a fade on, so every step of the shader runs
    const camera::ScreenMaterial material =
        camera::create_screen_material(r.stores, r.types, scene, light_map, p);
    for (auto _ : state) r.draw(material.id, target, out);
    for (auto id : {scene, light_map, target}) r.renderer->remove_image(id);
}
BENCHMARK(BM_ScreenPass)->Unit(benchmark::kMillisecond);

// Re-publishing community map names: 1000 maps under 500 distinct names.
void BM_PublishCustomNames(benchmark::State& state) {
    client::custom_meta::CustomMeta meta;
    for (int i = 0; i < 1000; ++i) {
        core::MapId id;
        // The index is split over two bytes, 300 becoming 44 and 1; one byte alone would repeat
        // after 256 maps.
        id.bytes[0] = uint8_t(i);
        id.bytes[1] = uint8_t(i >> 8);
        meta.names[id] = "Mapa da comunidade " + std::to_string(i % 500);
    }
    for (auto _ : state) client::custom_meta::rebuild_custom_names(meta);
}
BENCHMARK(BM_PublishCustomNames)->Unit(benchmark::kMicrosecond);

}  // namespace
