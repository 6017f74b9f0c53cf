#pragma once
// Plain records the GPU layer speaks in. No Vulkan type appears here, so the
// render module and its users include this without the Vulkan headers.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kestrova::engine::gpu {

// Colour formats of images. Rgba8Srgb stores sRGB-encoded bytes and samples
// as linear values; Rgba16Float holds linear values beyond 1 (high dynamic range).
enum class Format : uint8_t { Rgba8Srgb, Rgba8Unorm, Rgba16Float };

uint32_t bytes_per_pixel(Format format);

enum class Filter : uint8_t { Linear, Nearest };
enum class Address : uint8_t { ClampToEdge, Repeat };

struct SamplerDesc {
    Filter mag = Filter::Linear;
    Filter min = Filter::Linear;
    Filter mip = Filter::Linear;
    Address u = Address::ClampToEdge;
    Address v = Address::ClampToEdge;
    Address w = Address::ClampToEdge;
    float lod_min = 0.0f;
    float lod_max = 32.0f;

    friend bool operator==(const SamplerDesc&, const SamplerDesc&) = default;
};

// Handles into the renderer's stores. Zero is "none"; ids are never reused.
struct ImageId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(ImageId, ImageId) = default;
};
struct MeshId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(MeshId, MeshId) = default;
};
struct MaterialTypeId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(MaterialTypeId, MaterialTypeId) = default;
};
struct MaterialId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(MaterialId, MaterialId) = default;
};

struct Extent {
    uint32_t width = 0;
    uint32_t height = 0;
    friend bool operator==(Extent, Extent) = default;
};

// Linear RGBA; components may exceed 1 for high-dynamic-range drawing.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    friend bool operator==(const Color&, const Color&) = default;
};

// Pixels read back from an image: RGBA, 8 bits per channel, sRGB-encoded,
// rows top to bottom. High-dynamic-range images are clamped and encoded.
struct Pixels {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;

    std::array<uint8_t, 4> at(uint32_t x, uint32_t y) const {
        const size_t i = (size_t(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

// What a picture decoded a row at a time is handed: its size first, then
// each row of RGBA8 texels, top first, to keep what it needs of. The row's
// bytes are reused for the next, so nothing holds the whole picture unless
// the taker keeps it.
class PixelRows {
  public:
    virtual ~PixelRows() = default;
    virtual void begin(Extent size) = 0;
    virtual void row(uint32_t y, std::span<const uint8_t> rgba) = 0;
};

// A 2D affine placement: local (x, y) lands at origin + x * x_axis + y * y_axis.
struct Affine2 {
    float x_axis[2] = {1.0f, 0.0f};
    float y_axis[2] = {0.0f, 1.0f};
    float origin[2] = {0.0f, 0.0f};
};

// One sprite as the GPU draws it: a quad from its (0, 0) corner along two
// world axes, a source rectangle in uv, a linear tint. 64 bytes, the layout
// of the instance stream.
struct SpriteInstance {
    float axes[4] = {1, 0, 0, 1};    // width vector (x, y), height vector (x, y)
    float origin[4] = {0, 0, 0, 0};  // corner (0, 0) position; z; unused
    float uv[4] = {0, 1, 1, 0};      // u at corner x 0, v at corner y 0, u at x 1, v at y 1
    float color[4] = {1, 1, 1, 1};
};
static_assert(sizeof(SpriteInstance) == 64);

// Vertex of a 2D mesh: position in local units, texture coordinate with (0, 0)
// at the top-left.
struct MeshVertex {
    float position[2];
    float uv[2];
};

// How one binding of a material's group is filled. Texture slots are 0 to
// kMaterialTextures - 1.
inline constexpr uint8_t kMaterialTextures = 4;
using MaterialTextures = std::array<ImageId, kMaterialTextures>;
enum class BindingKind : uint8_t { Uniform, Texture, Sampler, TextureSampler };
struct MaterialBinding {
    uint32_t binding = 0;
    BindingKind kind = BindingKind::Uniform;
    uint8_t slot = 0;
};

// A material type: a fragment stage (SPIR-V) that runs after the standard 2D
// mesh vertex stage, and the layout of its one bind group. The group is bound
// as set `group`; the uniform block (if any) is `uniform_size` bytes, std140.
struct MaterialTypeDesc {
    std::string name;
    std::span<const uint8_t> fragment_spirv;
    std::vector<MaterialBinding> bindings;
    uint32_t uniform_size = 0;
    uint32_t group = 2;
    bool blend = false;  // alpha blending; opaque otherwise
};

struct BloomSettings {
    float intensity = 0.15f;
    float low_frequency_boost = 0.7f;
    float low_frequency_boost_curvature = 0.95f;
    float high_pass_frequency = 1.0f;
    float threshold = 0.0f;
    float threshold_softness = 0.0f;
    uint32_t max_mip_dimension = 512;
    float scale[2] = {1.0f, 1.0f};
    friend bool operator==(const BloomSettings&, const BloomSettings&) = default;
};

// Where a camera draws: the window (presentation surface) or an image.
struct Target {
    ImageId image;  // none = the window
    friend bool operator==(Target, Target) = default;
};

enum class DrawKind : uint8_t { Sprite, Mesh };

// One thing to draw in a camera's pass, already placed in world space; 80
// bytes, so a frame of many sprites stays small. A mesh's placement uses the
// same fields as a sprite's quad: local (x, y) lands at origin + x * width
// vector + y * height vector.
struct DrawItem {
    SpriteInstance sprite;  // origin[2] is the depth
    ImageId image;          // sprites: the texture (none = plain colour)
    MeshId mesh;            // meshes
    MaterialId material;    // meshes
    DrawKind kind = DrawKind::Sprite;

    float z() const { return sprite.origin[2]; }
};

inline DrawItem mesh_item(MeshId mesh, MaterialId material, const Affine2& at, float z) {
    DrawItem d;
    d.kind = DrawKind::Mesh;
    d.mesh = mesh;
    d.material = material;
    d.sprite.axes[0] = at.x_axis[0];
    d.sprite.axes[1] = at.x_axis[1];
    d.sprite.axes[2] = at.y_axis[0];
    d.sprite.axes[3] = at.y_axis[1];
    d.sprite.origin[0] = at.origin[0];
    d.sprite.origin[1] = at.origin[1];
    d.sprite.origin[2] = z;
    return d;
}

// A camera's pass, in world units with y up. The view maps the rectangle of
// `area` (left, bottom, right, top) onto the viewport.
struct CameraPass {
    Target target;
    int32_t order = 0;
    std::optional<Color> clear;
    bool hdr = false;
    std::optional<BloomSettings> bloom;
    // With bloom: none composes it onto the target with the picture; else the
    // pass draws straight into its half-float target and writes its bloom
    // into this image (sized by the renderer; black while the bloom is off).
    ImageId bloom_into;
    // Sub-rectangle of the target in pixels (x, y, width, height); none = all of it.
    std::optional<std::array<uint32_t, 4>> viewport;
    float area[4] = {-1, -1, 1, 1};
    // Into an image that reaches the player only through the window: left
    // out with the window's passes.
    bool window_only = false;
    // The picture the image target starts from instead of the clear (the
    // same size and format; else the clear).
    ImageId start_from;
    std::vector<DrawItem> items;
    // Items from this index on are the overlay (the UI): drawn in their order
    // over the finished picture, so a high-dynamic-range pass's bloom and
    // composition never reach them. Past the end = no overlay.
    size_t overlay_first = SIZE_MAX;
};

// One frame: the passes run by `order` (ties keep their place). Only the
// first `count` passes are drawn, so a frame description is reused from frame
// to frame without giving back the capacity of its lists.
struct FrameDesc {
    std::vector<CameraPass> passes;
    size_t count = 0;
    // False: the passes into the window (and those marked window_only) are
    // left out and nothing is presented; uploads and the other passes into
    // images run as ever.
    bool window = true;

    void reset() { count = 0; }
    CameraPass& add_pass() {
        if (count == passes.size()) passes.emplace_back();
        CameraPass& pass = passes[count++];
        std::vector<DrawItem> items = std::move(pass.items);
        items.clear();
        pass = CameraPass{};
        pass.items = std::move(items);
        return pass;
    }
};

}  // namespace kestrova::engine::gpu
