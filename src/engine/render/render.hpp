#pragma once
// The render module: brings the GPU renderer into the application. Each frame
// (in Last) it extracts every active camera and what it sees, sorts by z,
// batches by texture and material, records one GPU frame, and then takes the
// screenshots that were asked for.
//
// Headless (no surface in RenderSettings), cameras that target the window
// draw into an image of the window's size instead, so everything the program
// shows is testable without a display.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/app.hpp"
#include "engine/gpu/renderer.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/color.hpp"
#include "engine/render/gpu_stores.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/transform.hpp"

namespace kestrova::engine::render {

// Resource read by the plugin when it is added.
struct RenderSettings {
    bool validation = false;
    // The window's surface; none = the primary window's (see
    // engine/window/vulkan_surface.hpp), or headless without one.
    std::optional<gpu::SurfaceSource> surface;
    gpu::PresentMode present_mode = gpu::PresentMode::Fifo;
    // The size of the stand-in for the window when headless and no Window
    // resource says otherwise.
    gpu::Extent headless_size{1440, 810};
    // GPU timestamps around each pass (gpu::FrameStats::gpu), for benchmarks.
    bool pass_timing = false;
};

// Resource: the renderer and its frame. The program's modules reach the
// renderer's stores through gpu_stores (engine/render/gpu_stores.hpp), which
// never keeps it alive; only the engine's own systems use `gpu`.
struct RenderContext {
    std::shared_ptr<gpu::Renderer> gpu;
    gpu::ImageId headless_window;  // headless: what the window would show
    gpu::FrameDesc frame;
    bool last_frame_drawn = false;
    // How many frames have been drawn: what a camera drawn only now and then
    // needs to know whether the frame it was switched on for was drawn.
    uint64_t frames_drawn = 0;
    // While set, frames upload and draw into images as ever (cameras marked
    // `window_only` excepted) but leave the window out: a program holds its
    // first picture until it is complete. The window shows the plain
    // backdrop (the clear colour) meanwhile.
    bool hold_window = false;
    // Set once a frame has reached the window (or its headless stand-in):
    // until then a picture of the window is the plain backdrop.
    bool window_shown = false;
    // While clear, frames draw nothing (nor extract what they would draw)
    // unless a screenshot is asked for: a program driven faster than the
    // clock leaves out the frames nobody looks at. Uploads wait for the next
    // frame drawn.
    bool draw = true;

    // What window-targeted cameras draw into this frame, in pixels.
    gpu::Extent window_size() const;
};

struct ScreenshotRequest {
    RenderTarget target;
    std::string path;
};
// Resource: screenshots to take after the next frame is drawn.
struct Screenshots {
    std::vector<ScreenshotRequest> pending;
};

// Asks for a PNG of the window (or an image) after this frame is drawn; the
// file is written through a temporary file renamed into place. Failures are
// logged.
void screenshot(World& world, std::string path, RenderTarget target = RenderTarget::window());

// Builds this frame's description from the world: cameras by order, their
// drawables, z, placement and colour. Public for the benchmarks.
void extract_frame(World& world, RenderContext& context);

// The systems of the plugin (Last, in this order). The renderer is dropped
// once an exit is requested, before the window can go.
void render_frame(World& world);
void release_on_exit(World& world);

// Adds RenderContext (creating the renderer from RenderSettings; stops the
// program when no GPU is found), Screenshots, AtlasLayouts and ClearColor;
// propagate_transforms in PostUpdate; render_frame in Last.
void plugin(App& app);

}  // namespace kestrova::engine::render
