#pragma once
// The GPU renderer: owns the Vulkan device, the image, mesh and material
// stores, and records one frame from a FrameDesc. It runs headless (every
// camera draws into images) or presents to a window surface.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/result.hpp"
#include "engine/gpu/types.hpp"

namespace kestrova::engine::gpu {

enum class PresentMode : uint8_t { Fifo, Mailbox, Immediate };

// A presentation surface made by the window layer. `instance_extensions` are
// what the surface needs of the instance; `create_surface` receives the
// VkInstance and returns a VkSurfaceKHR (both as opaque integers), or 0.
struct SurfaceSource {
    std::vector<std::string> instance_extensions;
    std::function<uint64_t(uint64_t instance)> create_surface;
    std::function<Extent()> drawable_size;
};

struct RendererOptions {
    bool validation = false;  // Khronos validation with synchronisation checks
    std::optional<SurfaceSource> surface;
    PresentMode present_mode = PresentMode::Fifo;
    // GPU timestamps around every pass and bloom step, for benchmarks; each
    // one makes the software driver finish the work before it.
    bool pass_timing = false;
};

// One step of a camera's pass as the GPU timed it.
enum class GpuStep : uint8_t { Uploads, Draw, BloomDown, BloomUp, BloomTent, Compose };
struct GpuSpan {
    int32_t order = 0;  // the camera's order (0 for the uploads)
    GpuStep step = GpuStep::Draw;
    uint8_t level = 0;  // bloom steps: the chain level written
    uint64_t ns = 0;
};

// What the last frame cost on the CPU and what it drew.
struct FrameStats {
    uint64_t record_ns = 0;  // CPU time of sorting, batching and recording, up to the submission
    uint32_t draw_calls = 0;
    uint32_t sprites = 0;
    uint64_t staging_bytes = 0;  // what the frame's slot holds for uploads after it was recorded
    // With pass timing on: the steps of the last frame the GPU finished, in
    // the order they ran.
    std::vector<GpuSpan> gpu;
};

// A rectangle of an image's texels.
struct ImageRect {
    uint32_t x = 0, y = 0;
    uint32_t width = 0, height = 0;
    friend bool operator==(ImageRect, ImageRect) = default;
};

class Renderer {
public:
    static Result<std::unique_ptr<Renderer>, std::string> create(RendererOptions options);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    std::string device_name() const;
    // Whether the device draws on the CPU (a software rasteriser such as lavapipe).
    bool device_is_cpu() const;
    // Validation messages of error severity seen so far (0 without validation).
    uint32_t validation_errors() const;
    const std::vector<std::string>& validation_messages() const;

    // Images. A render target can also be sampled; every image keeps its sampler.
    ImageId create_image(Extent size, Format format, SamplerDesc sampler, bool render_target);
    ImageId create_image_from_pixels(Extent size, Format format, SamplerDesc sampler, std::span<const uint8_t> pixels);
    // The same, taking the pixels over instead of copying them.
    ImageId create_image_from_pixels(Extent size, Format format, SamplerDesc sampler, std::vector<uint8_t>&& pixels);
    Result<ImageId, std::string> create_image_png(std::span<const uint8_t> encoded, SamplerDesc sampler,
                                                  bool srgb = true);
    // New content for the whole image; uploaded when the next frame is recorded.
    void write_image(ImageId id, std::span<const uint8_t> pixels);
    // The same, taking the pixels over instead of copying them.
    void write_image(ImageId id, std::vector<uint8_t>&& pixels);
    // New content for rows [first_row, first_row + row_count) only, read from
    // `pixels`, the whole image as it is now: just those rows are copied and
    // uploaded (an image never uploaded before takes every row).
    void write_image_rows(ImageId id, uint32_t first_row, uint32_t row_count, std::span<const uint8_t> pixels);
    // The same for a rectangle of the image: several written before a frame
    // are uploaded as they are, with one copy for each.
    void write_image_rect(ImageId id, ImageRect rect, std::span<const uint8_t> pixels);
    // Pictures of about `bytes` at once are on their way (a page decoding
    // for the next frames): with a window, room to upload them is made
    // ready now, off the frame, for each frame slot that lacks it.
    void prepare_upload(size_t bytes);
    // New size; the content is undefined (render targets are cleared by their camera).
    void resize_image(ImageId id, Extent size);
    // The two ids trade pictures (texels, size, sampler and what waits to
    // be uploaded): a picture built apart under a spare id replaces what is
    // drawn under the other in one frame.
    void swap_images(ImageId a, ImageId b);
    void set_sampler(ImageId id, SamplerDesc sampler);
    void remove_image(ImageId id);
    Extent image_size(ImageId id) const;
    Format image_format(ImageId id) const;
    // A count that grows whenever the image is given new texels (written,
    // swapped with another, resized; not what cameras draw into it); 0 for
    // an image removed.
    uint32_t image_writes(ImageId id) const;

    MeshId create_mesh(std::span<const MeshVertex> vertices, std::span<const uint32_t> indices);

    Result<MaterialTypeId, std::string> register_material_type(const MaterialTypeDesc& desc);
    // A material instance: its uniform block (exactly the type's size) and
    // up to kMaterialTextures textures.
    MaterialId create_material(MaterialTypeId type, std::span<const uint8_t> uniform, MaterialTextures textures = {});
    void set_material_uniform(MaterialId id, std::span<const uint8_t> uniform);
    void set_material_texture(MaterialId id, uint32_t slot, ImageId image);

    // The window's size in pixels (zero when headless).
    Extent window_size() const;
    // Records and submits the frame. Returns false when the window could not
    // be drawn this frame (minimised, surface lost); nothing is lost then.
    bool render(const FrameDesc& frame);
    // Reads an image (or the window's last presented picture, with an empty
    // target) back to the CPU; waits for the GPU.
    Result<Pixels, std::string> read_target(Target target);
    // Keeps the window's picture of the next rendered frame for read_target.
    void capture_window();
    void wait_idle();
    const FrameStats& last_frame_stats() const;

private:
    struct State;
    explicit Renderer(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// Writes RGBA8 pixels as a PNG file, through a temporary file renamed into place.
Result<void, std::string> write_png(const std::string& path, const Pixels& pixels);
Result<Pixels, std::string> decode_png(std::span<const uint8_t> encoded);
Result<void, std::string> decode_png_rows(std::span<const uint8_t> encoded, PixelRows& out);
std::vector<uint8_t> encode_png(const Pixels& pixels);

}  // namespace kestrova::engine::gpu
