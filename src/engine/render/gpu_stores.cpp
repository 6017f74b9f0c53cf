/*
 * Passes each module's call on to the renderer through a weak hold. A call locks the hold first,
 * which keeps the renderer alive until the call returns; when the lock fails it does nothing or
 * gives back a none id, 0 or an error. Calls on an existing image or material also skip the none
 * id. The free functions get the hold from the world's RenderContext and hand PNG bytes to the GPU
 * layer's decoder.
 */
#include "engine/render/gpu_stores.hpp"

#include "base/check.hpp"
#include "engine/gpu/renderer.hpp"
#include "engine/render/render.hpp"

namespace kestrova::engine::render {

namespace {

gpu::SamplerDesc sampler_for(Sampling sampling) {
    gpu::SamplerDesc s;  // linear, clamped at the edges, every mip level
    switch (sampling) {
        case Sampling::Smooth: break;
        case Sampling::Tiled: s.u = s.v = gpu::Address::Repeat; break;
        case Sampling::Blocky: s.mag = gpu::Filter::Nearest; break;
        case Sampling::Texels: s.mag = s.min = s.mip = gpu::Filter::Nearest; break;
    }
    return s;
}

}  // namespace

ImageId GpuStores::create_image(const ImageDesc& desc, std::vector<uint8_t>&& pixels) {
    const auto r = renderer_.lock();
    // A size with no texels gives the none id before the renderer is asked.
    if (!r || desc.size.width == 0 || desc.size.height == 0) return {};
    const gpu::SamplerDesc sampler = sampler_for(desc.sampling);
    // Empty pixels mean an image without content, the one way to make a render target; pixels
    // given together with render_target fail the check below.
    if (pixels.empty()) return r->create_image(desc.size, desc.format, sampler, desc.render_target);
    KESTROVA_CHECK(!desc.render_target, "a render target is drawn into, never given pixels");
    return r->create_image_from_pixels(desc.size, desc.format, sampler, std::move(pixels));
}

void GpuStores::write_image(ImageId id, std::span<const uint8_t> pixels) {
    if (const auto r = renderer_.lock(); r && id) r->write_image(id, pixels);
}

void GpuStores::write_image(ImageId id, std::vector<uint8_t>&& pixels) {
    if (const auto r = renderer_.lock(); r && id) r->write_image(id, std::move(pixels));
}

void GpuStores::write_image_rows(ImageId id, uint32_t first_row, uint32_t row_count, std::span<const uint8_t> pixels) {
    if (const auto r = renderer_.lock(); r && id) r->write_image_rows(id, first_row, row_count, pixels);
}

void GpuStores::prepare_upload(size_t bytes) {
    if (const auto r = renderer_.lock()) r->prepare_upload(bytes);
}

void GpuStores::resize_image(ImageId id, Extent size) {
    if (const auto r = renderer_.lock(); r && id) r->resize_image(id, size);
}

void GpuStores::swap_images(ImageId a, ImageId b) {
    if (const auto r = renderer_.lock(); r && a && b) r->swap_images(a, b);
}

void GpuStores::remove_image(ImageId id) {
    if (const auto r = renderer_.lock(); r && id) r->remove_image(id);
}

uint32_t GpuStores::image_writes(ImageId id) const {
    const auto r = renderer_.lock();
    return r && id ? r->image_writes(id) : 0;
}

MeshId GpuStores::create_mesh(std::span<const MeshVertex> vertices, std::span<const uint32_t> indices) {
    const auto r = renderer_.lock();
    return r ? r->create_mesh(vertices, indices) : MeshId{};
}

Result<MaterialTypeId, std::string> GpuStores::register_material_type(const MaterialTypeDesc& desc) {
    const auto r = renderer_.lock();
    // Here the caller gets a reason rather than a none id, since the result can carry an error.
    if (!r) return Err{std::string("the renderer is gone")};
    return r->register_material_type(desc);
}

MaterialId GpuStores::create_material(MaterialTypeId type, std::span<const uint8_t> uniform,
                                      gpu::MaterialTextures textures) {
    const auto r = renderer_.lock();
    return r ? r->create_material(type, uniform, textures) : MaterialId{};
}

void GpuStores::set_material_uniform(MaterialId id, std::span<const uint8_t> uniform) {
    if (const auto r = renderer_.lock(); r && id) r->set_material_uniform(id, uniform);
}

GpuStores gpu_stores(const World& world) {
    const auto* ctx = world.get_resource<RenderContext>();
    // Once release_on_exit has reset ctx->gpu the context is still there, but a hold made from it
    // is empty, so callers need to test only the hold.
    return ctx ? GpuStores(ctx->gpu) : GpuStores();
}

bool software_rasteriser(const World& world) {
    const auto* ctx = world.get_resource<RenderContext>();
    // False also covers a world without a context or with its renderer released, so it does not by
    // itself mean that a GPU is present.
    return ctx && ctx->gpu && ctx->gpu->device_is_cpu();
}

Result<Pixels, std::string> decode_png(std::span<const uint8_t> encoded) { return gpu::decode_png(encoded); }
Result<void, std::string> decode_png_rows(std::span<const uint8_t> encoded, PixelRows& out) {
    return gpu::decode_png_rows(encoded, out);
}

}  // namespace kestrova::engine::render
