#pragma once
// How the program's modules reach the renderer: its stores of images,
// meshes and materials, and the plain records they speak in. Nothing here
// names a Vulkan type or the renderer's class, so a module includes this
// without the GPU layer's headers.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/result.hpp"
#include "engine/gpu/types.hpp"

namespace kestrova::engine {
class World;
}
namespace kestrova::engine::gpu {
class Renderer;
}

namespace kestrova::engine::render {

using gpu::BindingKind;
using gpu::BloomSettings;
using gpu::Extent;
using gpu::Format;
using gpu::ImageId;
using gpu::MaterialBinding;
using gpu::MaterialId;
using gpu::MaterialTypeDesc;
using gpu::MaterialTypeId;
using gpu::MeshId;
using gpu::MeshVertex;
using gpu::Pixels;
using gpu::PixelRows;

// How an image is read where it is drawn larger or smaller than its texels.
enum class Sampling : uint8_t {
    Smooth,  // linear filtering, clamped at the edges: pages, pictures, render targets
    Tiled,   // linear, repeating across: a texture that covers a box larger than itself
    Blocky,  // nearest texel when drawn larger, so blocks of pixels stay crisp; linear when smaller
    Texels,  // nearest texel at every size: a picture of one pixel a cell
};

struct ImageDesc {
    Extent size;
    Format format = Format::Rgba8Srgb;
    Sampling sampling = Sampling::Smooth;
    // A camera may draw into it; it is never given pixels.
    bool render_target = false;
};

// A hold on the renderer's stores that a resource may keep. It shares none
// of the renderer's life: once the program lets the renderer go on its way
// out, every call does nothing, and what a call would create is the none id.
// An empty hold (no renderer in the program) behaves the same.
class GpuStores {
  public:
    GpuStores() = default;
    explicit GpuStores(std::weak_ptr<gpu::Renderer> renderer) : renderer_(std::move(renderer)) {}

    // Whether the renderer is still there.
    explicit operator bool() const { return !renderer_.expired(); }

    // The one way images are made: `pixels` (rows top first, the format's
    // bytes, exactly the size's) are uploaded with the next frame; without
    // them the content is undefined until written or drawn into.
    ImageId create_image(const ImageDesc& desc, std::vector<uint8_t>&& pixels = {});
    // New content for the whole image, uploaded with the next frame.
    void write_image(ImageId id, std::span<const uint8_t> pixels);
    void write_image(ImageId id, std::vector<uint8_t>&& pixels);
    // New content for `row_count` rows from `first_row` (`pixels` holds the
    // whole image), uploaded with the next frame: a large picture can come
    // in a few rows a frame. An image not yet drawn at its size is written
    // whole, its other texels being undefined.
    void write_image_rows(ImageId id, uint32_t first_row, uint32_t row_count, std::span<const uint8_t> pixels);
    // Tells the renderer that pictures of about `bytes` at once will be
    // written within a few frames (a page being decoded), so that it makes
    // room to upload them now.
    void prepare_upload(size_t bytes);
    // New size; the content is undefined (a render target is cleared by its camera).
    void resize_image(ImageId id, Extent size);
    // The two images trade their pictures, sizes and waiting uploads.
    void swap_images(ImageId a, ImageId b);
    void remove_image(ImageId id);
    // A count that grows whenever the image is given new texels (written,
    // swapped, resized; not what cameras draw into it): a picture drawn from
    // it once and kept is drawn again when the count moves. 0 once gone.
    uint32_t image_writes(ImageId id) const;

    MeshId create_mesh(std::span<const MeshVertex> vertices, std::span<const uint32_t> indices);

    Result<MaterialTypeId, std::string> register_material_type(const MaterialTypeDesc& desc);
    // An instance of the type: its uniform block (exactly the type's size)
    // and up to four textures.
    MaterialId create_material(MaterialTypeId type, std::span<const uint8_t> uniform,
                               gpu::MaterialTextures textures = {});
    void set_material_uniform(MaterialId id, std::span<const uint8_t> uniform);

  private:
    std::weak_ptr<gpu::Renderer> renderer_;
};

// The program's renderer, or an empty hold when it has none (or no longer).
GpuStores gpu_stores(const World& world);

// Whether the program's renderer draws on the CPU (a software rasteriser).
bool software_rasteriser(const World& world);

// Decodes PNG bytes into RGBA8 pixels, rows top first; the same a row at a
// time, for a taker that keeps only part of the picture.
Result<Pixels, std::string> decode_png(std::span<const uint8_t> encoded);
Result<void, std::string> decode_png_rows(std::span<const uint8_t> encoded, PixelRows& out);

}  // namespace kestrova::engine::render
