/*
 * Registers the camera's shaders as material types, creates the instances and updates their
 * uniform blocks. register_material_types must come first, since the create_ functions take their
 * type ids from its result. Each instance keeps a copy of the block it was last given; the set_
 * functions compare with it and upload only on a difference, so a block uploaded around them would
 * leave that copy out of date.
 */
#include "client/camera/materials.hpp"

#include "client/camera/light_tiles.hpp"
#include "embedded/camera_backdrop_frag.hpp"
#include "embedded/camera_lit_frag.hpp"
#include "embedded/camera_screen_bloom_frag.hpp"
#include "embedded/camera_screen_bloom_still_frag.hpp"
#include "embedded/camera_screen_frag.hpp"

namespace kestrova::client::camera {

namespace render = engine::render;

namespace {

// What the light-map shader reads: the block and, after it, which lights
// reach which tile of the canvas.
struct LitBlock {
    LitParams params;
    LightTiles tiles;
};
// The block goes up as raw bytes, so a gap between the members would shift the tiles the shader
// reads: 3168 + 12288 = 15456 bytes.
static_assert(sizeof(LitBlock) == sizeof(LitParams) + sizeof(LightTiles));
// std140 steps arrays by 16 bytes, so the tile words have to fill whole vectors: 12288 / 16 = 768.
static_assert(sizeof(LightTiles) % 16 == 0);

LitBlock lit_block(const LitParams& params) { return {params, light_tiles(params)}; }

}  // namespace

Result<MaterialTypes, std::string> register_material_types(render::GpuStores& gpu) {
    render::MaterialTypeDesc lit;
    lit.name = "LitMaterial";
    lit.fragment_spirv = embedded::camera_lit_frag();
    lit.bindings = {{0, render::BindingKind::Uniform, 0}};
    lit.uniform_size = sizeof(LitBlock);
    auto lit_type = gpu.register_material_type(lit);
    if (!lit_type) return Err{lit_type.error()};

    render::MaterialTypeDesc screen;
    screen.name = "ScreenMaterial";
    screen.fragment_spirv = embedded::camera_screen_frag();
    // The third number pairs a texture with its sampler and matches the image's place in the list
    // create_screen_material passes: 0 scene, 1 light map, 2 bloom.
    screen.bindings = {{0, render::BindingKind::Uniform, 0},
                       {1, render::BindingKind::Texture, 0},
                       {2, render::BindingKind::Sampler, 0},
                       {3, render::BindingKind::Texture, 1},
                       {4, render::BindingKind::Sampler, 1}};
    screen.uniform_size = sizeof(ScreenParams);
    auto screen_type = gpu.register_material_type(screen);
    if (!screen_type) return Err{screen_type.error()};

    // Starts as a copy of screen, so a change to the bindings or block size there reaches both
    // bloom variants.
    render::MaterialTypeDesc with_bloom = screen;
    with_bloom.name = "ScreenMaterialWithBloom";
    with_bloom.fragment_spirv = embedded::camera_screen_bloom_frag();
    with_bloom.bindings.push_back({5, render::BindingKind::Texture, 2});
    with_bloom.bindings.push_back({6, render::BindingKind::Sampler, 2});
    auto with_bloom_type = gpu.register_material_type(with_bloom);
    if (!with_bloom_type) return Err{with_bloom_type.error()};
    render::MaterialTypeDesc still = with_bloom;
    still.name = "ScreenMaterialWithBloomStill";
    still.fragment_spirv = embedded::camera_screen_bloom_still_frag();
    auto still_type = gpu.register_material_type(still);
    if (!still_type) return Err{still_type.error()};

    render::MaterialTypeDesc backdrop;
    backdrop.name = "BackdropMaterial";
    backdrop.fragment_spirv = embedded::camera_backdrop_frag();
    backdrop.bindings = {{0, render::BindingKind::Uniform, 0},
                         {1, render::BindingKind::Texture, 0},
                         {2, render::BindingKind::Sampler, 0}};
    backdrop.uniform_size = sizeof(BackdropParams);
    auto backdrop_type = gpu.register_material_type(backdrop);
    if (!backdrop_type) return Err{backdrop_type.error()};
    // All five ids have the same type, so a swapped pair would still compile; the order must match
    // the members of MaterialTypes.
    return MaterialTypes{*lit_type, *screen_type, *with_bloom_type, *still_type, *backdrop_type};
}

LitMaterial create_lit_material(render::GpuStores& gpu, const MaterialTypes& types, const LitParams& params) {
    // The bytes belong to a temporary that ends with this statement, so the span must not be held
    // beyond it.
    return {gpu.create_material(types.lit, block_bytes(lit_block(params))), params};
}

ScreenMaterial create_screen_material(render::GpuStores& gpu, const MaterialTypes& types, render::ImageId scene,
                                      render::ImageId light_map, const ScreenParams& params, render::ImageId bloom,
                                      bool still) {
    // Without a bloom image the still flag has no effect.
    const render::MaterialTypeId type =
        !bloom ? types.screen : still ? types.screen_with_bloom_still : types.screen_with_bloom;
    return {gpu.create_material(type, block_bytes(params), {scene, light_map, bloom}), params, scene, light_map, bloom};
}

BackdropMaterial create_backdrop_material(render::GpuStores& gpu, const MaterialTypes& types, render::ImageId rock,
                                          const BackdropParams& params) {
    return {gpu.create_material(types.backdrop, block_bytes(params), {rock}), params};
}

namespace {
template <typename Material, typename Block>
bool set_block(render::GpuStores& gpu, Material& material, const Block& params) {
    // A block holding a NaN does not equal itself, so it is uploaded on each call.
    if (material.params == params) return false;
    material.params = params;
    gpu.set_material_uniform(material.id, block_bytes(material.params));
    return true;
}
}  // namespace

// set_block would upload LitParams alone, without the tiles behind it. Comparing the parameters is
// enough, because the tiles are computed from nothing else, and an equal block also saves working
// them out.
bool set_lit_params(render::GpuStores& gpu, LitMaterial& material, const LitParams& params) {
    if (material.params == params) return false;
    material.params = params;
    gpu.set_material_uniform(material.id, block_bytes(lit_block(params)));
    return true;
}

bool set_screen_params(render::GpuStores& gpu, ScreenMaterial& material, const ScreenParams& params) {
    return set_block(gpu, material, params);
}

bool set_backdrop_params(render::GpuStores& gpu, BackdropMaterial& material, const BackdropParams& params) {
    return set_block(gpu, material, params);
}

}  // namespace kestrova::client::camera
