#pragma once
// The known scene of the renderer tests, built the same way headless and in
// a window: a world camera with high dynamic range draws atlas sprites into
// an image; the window's camera shows that image on layer 1 beside a mesh
// with a custom material. Every point the tests check is listed with it.

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "embedded/test_tint_material.hpp"
#include "engine/render/render.hpp"

namespace kestrova::engine::render::testing {

constexpr gpu::Extent kWindow{160, 90};

// An 8-bit sRGB atlas page of 4 cells, 8 x 8 texels each, one texel apart:
// red, green, left half red / right half blue, top half white / bottom half black.
inline std::vector<uint8_t> atlas_pixels(gpu::Extent& size, AtlasLayout& layout) {
    size = {37, 10};
    layout.size = size;
    std::vector<uint8_t> px(size_t(size.width) * size.height * 4, 0);
    auto put = [&](uint32_t x, uint32_t y, std::array<uint8_t, 4> c) {
        for (size_t k = 0; k < 4; ++k) px[(size_t(y) * size.width + x) * 4 + k] = c[k];
    };
    for (uint32_t cell = 0; cell < 4; ++cell) {
        const uint32_t x0 = 1 + cell * 9, y0 = 1;
        layout.cells.push_back(Rect{{float(x0), float(y0)}, {float(x0 + 8), float(y0 + 8)}});
        for (uint32_t y = 0; y < 8; ++y)
            for (uint32_t x = 0; x < 8; ++x) {
                std::array<uint8_t, 4> c{255, 0, 0, 255};
                if (cell == 1) c = {0, 255, 0, 255};
                if (cell == 2) c = x < 4 ? std::array<uint8_t, 4>{255, 0, 0, 255} : std::array<uint8_t, 4>{0, 0, 255, 255};
                if (cell == 3) c = y < 4 ? std::array<uint8_t, 4>{255, 255, 255, 255} : std::array<uint8_t, 4>{0, 0, 0, 255};
                put(x0 + x, y0 + y, c);
            }
    }
    return px;
}

struct ScenePoint {
    const char* what;
    uint32_t x, y;  // window pixel, y downward
    std::array<uint8_t, 4> rgba;
};

// Window pixel of a world point (the world camera maps 1:1, origin at the centre).
constexpr uint32_t px_x(float wx) { return uint32_t(wx + 80.0f); }
constexpr uint32_t px_y(float wy) { return uint32_t(45.0f - wy); }

inline const std::vector<ScenePoint>& scene_points() {
    static const std::vector<ScenePoint> points = {
        {"background: sRGB (22, 28, 46) clear colour", px_x(0.5f), px_y(40.5f), {22, 28, 46, 255}},
        {"red cell", px_x(-58.5f), px_y(20.5f), {255, 0, 0, 255}},
        {"green cell in front where they overlap", px_x(-55.5f), px_y(20.5f), {0, 255, 0, 255}},
        {"green cell alone", px_x(-49.5f), px_y(20.5f), {0, 255, 0, 255}},
        {"flipped split cell: blue on the left", px_x(-37.5f), px_y(20.5f), {0, 0, 255, 255}},
        {"flipped split cell: red on the right", px_x(-30.5f), px_y(20.5f), {255, 0, 0, 255}},
        {"tint sRGB 0.5 grey on white", px_x(-16.5f), px_y(20.5f), {128, 128, 128, 255}},
        {"light above 1 survives blending: red 3 under black at 0.75", px_x(-2.5f), px_y(20.5f), {225, 0, 0, 255}},
        {"bottom-centre anchor: above its position", px_x(12.5f), px_y(4.5f), {255, 0, 0, 255}},
        {"bottom-centre anchor: nothing below", px_x(12.5f), px_y(-3.5f), {22, 28, 46, 255}},
        {"hidden parent hides its child", px_x(28.5f), px_y(20.5f), {22, 28, 46, 255}},
        {"child placed through its parent's scale", px_x(44.5f), px_y(22.5f), {0, 255, 0, 255}},
        {"rotated a quarter turn: white half on the left", px_x(-58.5f), px_y(-20.5f), {255, 255, 255, 255}},
        {"rotated a quarter turn: black half on the right", px_x(-52.5f), px_y(-20.5f), {0, 0, 0, 255}},
        {"plain rectangle", px_x(-36.5f), px_y(-20.5f), {255, 255, 0, 255}},
        {"material: uniform tint x texture plus offset, top-left texel", 140, 70, {128, 0, 188, 255}},
        {"material: offset at byte 48 alone", 150, 80, {0, 0, 188, 255}},
    };
    return points;
}

// Spawns the scene; the world needs the render plugin.
inline void build_scene(World& world) {
    RenderContext& ctx = world.resource_mut<RenderContext>().bypass_change_detection();
    gpu::Renderer& gpu = *ctx.gpu;
    AtlasLayout layout;
    gpu::Extent size;
    const std::vector<uint8_t> page_px = atlas_pixels(size, layout);
    gpu::SamplerDesc nearest;
    nearest.mag = nearest.min = nearest.mip = gpu::Filter::Nearest;
    const gpu::ImageId page = gpu.create_image_from_pixels(size, gpu::Format::Rgba8Srgb, nearest, page_px);
    const AtlasLayoutId layout_id = world.resource_mut<AtlasLayouts>()->add(layout);
    auto cell = [&](uint32_t index) {
        Sprite s;
        s.image = page;
        s.atlas = TextureAtlas{layout_id, index};
        return s;
    };

    // The world camera renders into an image the window's camera shows.
    const gpu::ImageId scene = gpu.create_image(kWindow, gpu::Format::Rgba16Float, nearest, true);
    Camera world_camera;
    world_camera.order = -1;
    world_camera.target = RenderTarget::to_image(scene);
    world_camera.clear = ClearColorConfig::custom(srgb_u8(22, 28, 46));
    world.spawn(world_camera, Hdr{}, Transform{});

    Camera screen_camera;
    screen_camera.order = 0;
    screen_camera.clear = ClearColorConfig::custom(Color{0, 0, 0, 1});
    world.spawn(screen_camera, Transform{}, RenderLayers::layer(1));
    Sprite shown;
    shown.image = scene;
    shown.custom_size = std::array<float, 2>{160, 90};
    world.spawn(shown, Transform{}, RenderLayers::layer(1));

    // Sprites of layer 0, 8 x 8 cells drawn at scale 1.
    world.spawn(cell(1), Transform::from_xyz(-52, 20, 2));  // listed first, drawn in front
    world.spawn(cell(0), Transform::from_xyz(-58, 20, 1));
    Sprite flipped = cell(2);
    flipped.flip_x = true;
    world.spawn(flipped, Transform::from_xyz(-34, 20, 0));
    Sprite grey;
    grey.color = srgb(0.5f, 0.5f, 0.5f);
    grey.custom_size = std::array<float, 2>{8, 8};
    world.spawn(grey, Transform::from_xyz(-16, 20, 0));
    Sprite bright;
    bright.color = Color{3, 0, 0, 1};
    bright.custom_size = std::array<float, 2>{8, 8};
    world.spawn(bright, Transform::from_xyz(-2, 20, 0));
    Sprite dimmer;
    dimmer.color = Color{0, 0, 0, 0.75f};
    dimmer.custom_size = std::array<float, 2>{8, 8};
    world.spawn(dimmer, Transform::from_xyz(-2, 20, 1));
    Sprite anchored = cell(0);
    anchored.anchor = Anchor::bottom_center();
    world.spawn(anchored, Transform::from_xyz(12, 0, 0));
    const Entity hidden_parent = world.spawn(cell(0), Transform::from_xyz(28, 20, 0), Visibility::Hidden);
    const Entity child = world.spawn(cell(1), Transform::from_xyz(0, -0.0f, 1));
    world.set_parent(child, hidden_parent);
    // A parent scaled by 2 places its child 8 world units to the right.
    Transform scaled = Transform::from_xyz(40, 20, 0);
    scaled.scale[0] = scaled.scale[1] = 2.0f;
    const Entity parent = world.spawn(scaled);
    const Entity moved = world.spawn(cell(1), Transform::from_xyz(4, 0, 0));
    world.set_parent(moved, parent);
    Transform turned = Transform::from_xyz(-56, -20, 0);
    turned.rotation = float(std::numbers::pi / 2);  // top (white) goes to the left
    world.spawn(cell(3), turned);
    Sprite rect;
    rect.color = Color{1, 1, 0, 1};
    rect.custom_size = std::array<float, 2>{6, 6};
    world.spawn(rect, Transform::from_xyz(-36, -20, 0));

    // A mesh with a custom material on the window's layer, bottom-right corner.
    gpu::MaterialTypeDesc desc;
    desc.name = "TintMaterial";
    desc.fragment_spirv = embedded::test_tint_material();
    desc.bindings = {{0, gpu::BindingKind::Uniform, 0}, {1, gpu::BindingKind::Texture, 0}, {2, gpu::BindingKind::Sampler, 0}};
    desc.uniform_size = 64;
    auto type = gpu.register_material_type(desc);
    KESTROVA_CHECK(type.has_value(), "the test material registers");
    // Top-left texel opaque red, the rest transparent black; the block's tint
    // (at byte 0) scales the texture, its offset (at byte 48) adds blue.
    const std::vector<uint8_t> tex_px = {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const gpu::ImageId tex = gpu.create_image_from_pixels({2, 2}, gpu::Format::Rgba8Srgb, nearest, tex_px);
    float block[16] = {};
    block[0] = srgb_to_linear(128.0f / 255.0f);
    block[3] = 1.0f;
    block[14] = srgb_to_linear(188.0f / 255.0f);
    block[15] = 1.0f;
    const gpu::MaterialId material = gpu.create_material(
        *type, std::span(reinterpret_cast<const uint8_t*>(block), sizeof block), {tex, gpu::ImageId{}});
    const gpu::MeshVertex quad[] = {{{-0.5f, 0.5f}, {0, 0}}, {{0.5f, 0.5f}, {1, 0}}, {{0.5f, -0.5f}, {1, 1}}, {{-0.5f, -0.5f}, {0, 1}}};
    const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    const gpu::MeshId mesh = gpu.create_mesh(quad, indices);
    Transform at = Transform::from_xyz(65, -30, 5);
    at.scale[0] = at.scale[1] = 20.0f;
    world.spawn(Mesh2d{mesh}, MeshMaterial2d{material}, at, RenderLayers::layer(1));
}

}  // namespace kestrova::engine::render::testing
