#pragma once
// The camera's two materials and their uniform blocks, byte for byte as the
// shaders read them (std140: every member a vector of four floats).
//
// LitMaterial draws the light map: ambient light darkened outside the arena
// plus up to 96 point lights, at half strength into an 8-bit sRGB image. Its
// uniform block is LitParams followed by the lights' tiles (light_tiles.hpp),
// which the material works out from the parameters.
// ScreenMaterial composes the window's picture from the scene image and the
// light map, then applies saturation, vignette, flash and fade.
// BackdropMaterial draws the rock the software rasteriser's scene starts from.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/result.hpp"
#include "engine/render/gpu_stores.hpp"

namespace kestrova::client::camera {

using Vec4 = std::array<float, 4>;

inline constexpr std::size_t kMaxLights = 96;

// The light-map block, 3,168 bytes.
struct LitParams {
    Vec4 canvas{480, 270, 0, 0};  // light-map size in pixels
    Vec4 ambient{1, 1, 1, 1};     // rgb inside the arena; w: factor outside it
    Vec4 arena{0, 0, 4096, 4096};  // left, top, right, bottom in light-map pixels, y down
    Vec4 effects{0, 0, 0, 1};     // vignette, lights in use, light steps, saturation
    Vec4 flash{0, 0, 0, 0};
    Vec4 extra{0, 0, 0, 0};       // haze, fade, reserved
    std::array<Vec4, kMaxLights> lights{};  // centre x, y, radius, intensity
    std::array<Vec4, kMaxLights> colors{};  // rgb, vertical squash
    friend bool operator==(const LitParams&, const LitParams&) = default;
};
static_assert(sizeof(LitParams) == 3168);

// The composition block, 64 bytes.
struct ScreenParams {
    Vec4 sizes{480, 270, 1920, 1080};   // canvas size, output size
    Vec4 fx{0.22f, 1.0f, 0.05f, 0.0f};  // vignette, saturation, haze, fade
    Vec4 flash{0, 0, 0, 0};             // rgb, opacity
    Vec4 glow_tint{1.0f, 0.78f, 0.48f, 1.0f};
    friend bool operator==(const ScreenParams&, const ScreenParams&) = default;
};
static_assert(sizeof(ScreenParams) == 64);

// The backdrop block, 32 bytes: the rock's texture coordinates at the
// image's top-left corner (xy) and across it (zw), and its linear tint.
struct BackdropParams {
    Vec4 place{0, 0, 1, 1};
    Vec4 tint{1, 1, 1, 1};
    friend bool operator==(const BackdropParams&, const BackdropParams&) = default;
};
static_assert(sizeof(BackdropParams) == 32);

template <typename Block>
std::span<const std::uint8_t> block_bytes(const Block& block) {
    return {reinterpret_cast<const std::uint8_t*>(&block), sizeof block};
}

// The material types, registered with the renderer once. The screen
// material with bloom adds a third image, the scene's bloom, in its one pass
// (the software rasteriser's picture).
struct MaterialTypes {
    engine::render::MaterialTypeId lit;
    engine::render::MaterialTypeId screen;
    engine::render::MaterialTypeId screen_with_bloom;
    engine::render::MaterialTypeId screen_with_bloom_still;  // without saturation, flash and fade
    engine::render::MaterialTypeId backdrop;
};
Result<MaterialTypes, std::string> register_material_types(engine::render::GpuStores& gpu);

// A material instance and the values it was last given. Writers go through
// the set_ functions, which upload only what differs.
struct LitMaterial {
    engine::render::MaterialId id;
    LitParams params;
};
struct ScreenMaterial {
    engine::render::MaterialId id;
    ScreenParams params;
    engine::render::ImageId scene;
    engine::render::ImageId light_map;
    engine::render::ImageId bloom;  // none: the screen camera blooms the composed picture
};
struct BackdropMaterial {
    engine::render::MaterialId id;
    BackdropParams params;
};

LitMaterial create_lit_material(engine::render::GpuStores& gpu, const MaterialTypes& types, const LitParams& params = {});
// With `bloom`, the material adds that image (the scene's bloom) to the lit
// colour; `still` then leaves out saturation, flash and fade, for blocks that
// hold them neutral (saturation 1, no flash, no fade).
ScreenMaterial create_screen_material(engine::render::GpuStores& gpu, const MaterialTypes& types,
                                      engine::render::ImageId scene, engine::render::ImageId light_map,
                                      const ScreenParams& params = {}, engine::render::ImageId bloom = {},
                                      bool still = false);
// `rock` is the repeating texture.
BackdropMaterial create_backdrop_material(engine::render::GpuStores& gpu, const MaterialTypes& types,
                                          engine::render::ImageId rock, const BackdropParams& params = {});
// True when the block changed (and was uploaded).
bool set_lit_params(engine::render::GpuStores& gpu, LitMaterial& material, const LitParams& params);
bool set_screen_params(engine::render::GpuStores& gpu, ScreenMaterial& material, const ScreenParams& params);
bool set_backdrop_params(engine::render::GpuStores& gpu, BackdropMaterial& material, const BackdropParams& params);

}  // namespace kestrova::client::camera
