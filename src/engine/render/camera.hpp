#pragma once
// Cameras: each draws the drawables that share one of its render layers into
// its target, in ascending `order`.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/gpu/types.hpp"
#include "engine/render/color.hpp"

namespace kestrova::engine::render {

// The window, or an image made by the renderer.
struct RenderTarget {
    gpu::ImageId image;  // none = the primary window
    static RenderTarget window() { return {}; }
    static RenderTarget to_image(gpu::ImageId id) { return RenderTarget{id}; }
    friend bool operator==(RenderTarget, RenderTarget) = default;
};

enum class ClearMode : uint8_t { Default, Custom, None };
struct ClearColorConfig {
    ClearMode mode = ClearMode::Default;  // Default: the ClearColor resource
    Color color{0, 0, 0, 1};
    static ClearColorConfig custom(Color c) { return {ClearMode::Custom, c}; }
    static ClearColorConfig none() { return {ClearMode::None, {}}; }
    friend bool operator==(const ClearColorConfig&, const ClearColorConfig&) = default;
};

// Resource: the clear colour of cameras left at ClearMode::Default.
struct ClearColor {
    Color color = srgb_u8(43, 44, 47);
};

// Orthographic projection sized to the target (or viewport): the view spans
// width x scale by height x scale world units, with the camera's position at
// `viewport_origin` of it ((0.5, 0.5) = centre, (0, 0) = bottom-left).
struct OrthographicProjection {
    float scale = 1.0f;
    float near = -1000.0f;
    float far = 1000.0f;
    float viewport_origin[2] = {0.5f, 0.5f};
    friend bool operator==(const OrthographicProjection&, const OrthographicProjection&) = default;
};

// A sub-rectangle of the target, in physical pixels from its top-left.
struct Viewport {
    uint32_t x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Viewport&, const Viewport&) = default;
};

struct Camera {
    int32_t order = 0;
    RenderTarget target;
    ClearColorConfig clear;
    OrthographicProjection projection;
    std::optional<Viewport> viewport;
    bool active = true;
    // Its picture is drawn afresh every frame and reaches the player only
    // through the window: a frame that leaves the window out (a held window,
    // RenderContext::hold_window) leaves this camera's pass out too; its
    // items are gathered as ever.
    bool window_only = false;
    // An image target may start each frame from this image's picture (of
    // the target's size and format), copied in place of the clear: a layer
    // that stays the same from frame to frame is drawn into it once and
    // costs a copy after that. Any other image, or none: the clear as ever.
    gpu::ImageId start_from;
    friend bool operator==(const Camera&, const Camera&) = default;
};

// Marker: the camera draws with high dynamic range (16-bit float) and writes
// its picture onto the target without tone mapping.
struct Hdr {};

// Bloom of a camera with Hdr (see gpu/bloom.hpp for the design).
struct Bloom {
    gpu::BloomSettings settings;
    // None: the bloom is added to the camera's picture as it goes onto the
    // target. Else the camera draws straight into its half-float target and
    // its bloom (the finest level, filtered) is written into this image, a
    // half-float render target the renderer sizes, for a material to add.
    gpu::ImageId into;
    friend bool operator==(const Bloom&, const Bloom&) = default;
};

// Which layers an entity belongs to (cameras: which they see). Without the
// component: layer 0 only.
struct RenderLayers {
    uint32_t mask = 1;
    static RenderLayers layer(uint32_t n) { return RenderLayers{n < 32 ? 1u << n : 0u}; }
    RenderLayers with(uint32_t n) const { return RenderLayers{mask | (n < 32 ? 1u << n : 0u)}; }
    bool intersects(RenderLayers o) const { return (mask & o.mask) != 0; }
    friend bool operator==(RenderLayers, RenderLayers) = default;
};

}  // namespace kestrova::engine::render
