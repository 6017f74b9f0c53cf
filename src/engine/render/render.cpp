/*
 * Turns the world's cameras, sprites, meshes and overlays into one frame description and hands it
 * to the renderer. plugin creates the renderer and its RenderContext; in Last, render_frame fills
 * ctx.frame through extract_frame, renders it and writes the requested screenshots, and
 * release_on_exit then drops the renderer if an exit was requested. extract_frame goes through the
 * cameras first, because drawables are put straight into the item lists of the passes that see
 * them. Without a surface, an image held in RenderContext takes the window's place.
 */
#include "engine/render/render.hpp"

#include <algorithm>

#include "base/log.hpp"
#include "engine/app/query.hpp"
#include "engine/os/clock.hpp"
#include "engine/render/overlay.hpp"
#include "engine/window/vulkan_surface.hpp"
#include "engine/window/window.hpp"

namespace kestrova::engine::render {

// Uses gpu without testing it, so it may be called only while the renderer exists; render_frame
// returns early otherwise.
gpu::Extent RenderContext::window_size() const {
    if (headless_window) return gpu->image_size(headless_window);
    return gpu->window_size();
}

void screenshot(World& world, std::string path, RenderTarget target) {
    // Only queues the request. render_frame serves it after its next render, and a waiting request
    // makes it draw even while ctx.draw is clear.
    world.init_resource<Screenshots>().pending.push_back({target, std::move(path)});
}

namespace {

// The depth a draw item is sorted and drawn at.
template <typename Item>
float depth_of(const Item& item) {
    // The item type decides at compile time whether depth is read from a z() method or a z field.
    if constexpr (requires { item.z(); })
        return item.z();
    else
        return item.z;
}
template <typename Item>
void set_depth(Item& item, float z) {
    // The sprite's origin is always written; a separate z is written too where the item has one
    // that can be assigned, so that the two agree.
    item.sprite.origin[2] = z;
    if constexpr (requires { item.z = z; }) item.z = z;
}

// One active camera during an extraction. `pass` is an index into frame.passes, so it holds
// however that storage grows, while `overlay` points at the camera's own component and is good
// only for this extraction.
struct CameraView {
    size_t pass;
    RenderLayers layers;
    const OverlayDraws* overlay = nullptr;
    float pixels[2] = {1, 1};  // the target (or viewport) in pixels
};

// Source rectangle of a sprite in texels and the texture's size.
// Resource, once the first frame's start-up figure is in the log.
struct FirstFrameLogged {};
// Resource, once a held window was given its plain backdrop.
struct BackdropShown {};

struct Source {
    Rect rect;
    gpu::Extent texture{1, 1};
};

}  // namespace

void extract_frame(World& world, RenderContext& ctx) {
    gpu::FrameDesc& frame = ctx.frame;
    frame.reset();
    const ClearColor* clear_default = world.get_resource<ClearColor>();
    const AtlasLayouts* layouts = world.get_resource<AtlasLayouts>();
    const gpu::Extent window = ctx.window_size();

    // Kept between frames for its capacity alone; the entries of the last extraction hold old
    // pointers and must be cleared before use.
    thread_local std::vector<CameraView> views;
    views.clear();
    world.query<const Camera, const GlobalTransform, Opt<const RenderLayers>, Opt<const Hdr>, Opt<const Bloom>,
                Opt<const OverlayDraws>>()
        .each([&](const Camera& cam, const GlobalTransform& g, const RenderLayers* layers, const Hdr* hdr,
                  const Bloom* bloom, const OverlayDraws* overlay) {
            if (!cam.active) return;
            gpu::Extent tsize = window;
            gpu::Target target;
            if (cam.target.image) {
                tsize = ctx.gpu->image_size(cam.target.image);
                target.image = cam.target.image;
            } else if (ctx.headless_window) {
                target.image = ctx.headless_window;
            }
            // A target without area, such as a window of zero size, gets neither a pass nor a
            // view, so nothing is collected for this camera.
            if (tsize.width == 0 || tsize.height == 0) return;
            gpu::CameraPass& pass = frame.add_pass();
            pass.target = target;
            pass.order = cam.order;
            pass.window_only = cam.window_only;
            pass.start_from = cam.start_from;
            switch (cam.clear.mode) {
                // The ClearColor resource wins when there is one, else the type's own default is
                // used. ClearMode::None leaves pass.clear as add_pass set it.
                case ClearMode::Default: pass.clear = clear_default ? clear_default->color : ClearColor{}.color; break;
                case ClearMode::Custom: pass.clear = cam.clear.color; break;
                case ClearMode::None: break;
            }
            pass.hdr = hdr != nullptr;
            if (bloom) {
                pass.bloom = bloom->settings;
                pass.bloom_into = bloom->into;
            }
            float vw = float(tsize.width), vh = float(tsize.height);
            if (cam.viewport) {
                pass.viewport = std::array<uint32_t, 4>{cam.viewport->x, cam.viewport->y, cam.viewport->width,
                                                        cam.viewport->height};
                vw = float(cam.viewport->width);
                vh = float(cam.viewport->height);
            }
            const auto& p = cam.projection;
            // The world rectangle the camera shows. An 800x600 target at scale 0.5 covers 400x300
            // units; with the camera at (100, 50) and viewport_origin (0.5, 0.5), left is 100 -
            // 200 = -100 and bottom is 50 - 150 = -100, so the area runs from (-100, -100) to
            // (300, 200).
            const float w = vw * p.scale, h = vh * p.scale;
            const float left = g.translation[0] - w * p.viewport_origin[0];
            const float bottom = g.translation[1] - h * p.viewport_origin[1];
            pass.area[0] = left;
            pass.area[1] = bottom;
            pass.area[2] = left + w;
            pass.area[3] = bottom + h;
            views.push_back({frame.count - 1, layers ? *layers : RenderLayers{}, overlay, {vw, vh}});
        });
    if (views.empty()) return;

    // Runs of sprites share one page, one layout and one set of layers: the
    // last of each looked up is kept.
    gpu::ImageId cached_image;
    // Matches the none id that cached_image starts with: a sprite without an image needs no lookup
    // and counts as one texel.
    gpu::Extent cached_size{1, 1};
    AtlasLayoutId cached_layout_id;
    const AtlasLayout* cached_layout = nullptr;
    // Starts empty, which differs from every mask, so the first sprite always fills `seeing`.
    std::optional<uint32_t> cached_mask;
    // The item lists of the cameras that see the cached layers, in camera order.
    thread_local std::vector<std::vector<gpu::DrawItem>*> seeing;
    // The pointers gathered here lead into frame.passes, so no pass may be added while the sprites
    // are walked.
    seeing.clear();

    world.query<const Sprite, const GlobalTransform, Opt<const InheritedVisibility>, Opt<const RenderLayers>>().each(
        [&](const Sprite& s, const GlobalTransform& g, const InheritedVisibility* vis,
            const RenderLayers* layers) __attribute__((always_inline)) {
            if (vis && !vis->visible) return;
            // The first camera that sees it takes the item as it is made; a
            // sprite no camera sees costs nothing more.
            const uint32_t mine = layers ? layers->mask : RenderLayers{}.mask;
            if (mine != cached_mask) {
                cached_mask = mine;
                seeing.clear();
                for (const CameraView& v : views)
                    if (v.layers.intersects(RenderLayers{mine})) seeing.push_back(&frame.passes[v.pass].items);
            }
            if (seeing.empty()) return;
            if (!(s.image == cached_image)) {
                cached_image = s.image;
                cached_size = s.image ? ctx.gpu->image_size(s.image) : gpu::Extent{1, 1};
            }
            const gpu::Extent tex = cached_size;
            Rect r{{0, 0}, {float(tex.width), float(tex.height)}};
            if (s.atlas && layouts && !(s.atlas->layout == cached_layout_id)) {
                cached_layout_id = s.atlas->layout;
                cached_layout = layouts->get(s.atlas->layout);
            }
            const AtlasLayout* layout = s.atlas && layouts ? cached_layout : nullptr;
            // An unknown layout or an index past its cells falls through to the sprite's own rect,
            // or to the whole image without one.
            if (layout && s.atlas->index < layout->cells.size()) {
                const Rect& cell = layout->cells[s.atlas->index];
                // Taking the smaller and larger coordinates accepts a cell whose corners are given
                // in either order.
                r.min[0] = std::min(cell.min[0], cell.max[0]);
                r.min[1] = std::min(cell.min[1], cell.max[1]);
                r.max[0] = std::max(cell.min[0], cell.max[0]);
                r.max[1] = std::max(cell.min[1], cell.max[1]);
                if (s.rect) {
                    // Inside an atlas the rect counts from the cell's corner: cell (32, 0)-(64,
                    // 32) with rect (4, 4)-(12, 12) reads (36, 4)-(44, 12). It is not clipped to
                    // the cell.
                    r = {{r.min[0] + s.rect->min[0], r.min[1] + s.rect->min[1]},
                         {r.min[0] + s.rect->max[0], r.min[1] + s.rect->max[1]}};
                }
            } else if (s.rect) {
                r = *s.rect;
            }
            // A scale of zero or below counts as 1.
            const float k = s.scale > 0.0f ? s.scale : 1.0f;
            float size[2] = {k * (r.max[0] - r.min[0]), k * (r.max[1] - r.min[1])};
            if (s.custom_size) {
                size[0] = (*s.custom_size)[0];
                size[1] = (*s.custom_size)[1];
                // Cropping keeps the texel scale and shortens the source instead of stretching it:
                // at scale 2, a custom size of 100x40 reads 50x20 texels from the rect's min
                // corner. A size larger than the rect reads past its max corner.
                if (s.crop) {
                    r.max[0] = r.min[0] + size[0] / k;
                    r.max[1] = r.min[1] + size[1] / k;
                }
            }
            gpu::DrawItem& item = seeing[0]->emplace_back();
            item.kind = gpu::DrawKind::Sprite;
            item.image = s.image;
            // The quad's bottom-left corner in local units, then into the world.
            const float lx = (-0.5f - s.anchor.x) * size[0];
            // Anchor (0, 0) centres the quad: a 20x10 sprite starts at (-10, -5). Anchor (-0.5,
            // -0.5) gives (0, 0), which puts the bottom-left corner on the translation.
            const float ly = (-0.5f - s.anchor.y) * size[1];
            gpu::SpriteInstance& in = item.sprite;
            in.axes[0] = g.x_axis[0] * size[0];
            in.axes[1] = g.x_axis[1] * size[0];
            in.axes[2] = g.y_axis[0] * size[1];
            in.axes[3] = g.y_axis[1] * size[1];
            in.origin[0] = g.x_axis[0] * lx + g.y_axis[0] * ly + g.translation[0];
            in.origin[1] = g.x_axis[1] * lx + g.y_axis[1] * ly + g.translation[1];
            in.origin[2] = g.translation[2];
            const float tw = float(tex.width), th = float(tex.height);
            float u0 = r.min[0] / tw, u1 = r.max[0] / tw;
            // Texel rows count downwards while the quad is built upwards, so its bottom edge takes
            // the larger row: rows 32 to 64 of a 128-row image give v_bottom 0.5 and v_top 0.25.
            // Flips swap only these coordinates and leave the quad in place.
            float v_bottom = r.max[1] / th, v_top = r.min[1] / th;
            if (s.flip_x) std::swap(u0, u1);
            if (s.flip_y) std::swap(v_bottom, v_top);
            in.uv[0] = u0;
            in.uv[1] = v_bottom;
            in.uv[2] = u1;
            in.uv[3] = v_top;
            in.color[0] = s.color.r;
            in.color[1] = s.color.g;
            in.color[2] = s.color.b;
            in.color[3] = s.color.a;
            // The item is complete only now, so the other cameras copy it here. Their lists belong
            // to other passes, and growing them leaves the reference `item` valid.
            for (size_t k = 1; k < seeing.size(); ++k) seeing[k]->push_back(item);
        });

    world.query<const Mesh2d, const MeshMaterial2d, const GlobalTransform, Opt<const InheritedVisibility>,
                Opt<const RenderLayers>>()
        .each([&](const Mesh2d& m, const MeshMaterial2d& mat, const GlobalTransform& g, const InheritedVisibility* vis,
                  const RenderLayers* layers) {
            if (vis && !vis->visible) return;
            // The depth is handed over apart from the transform, which is purely 2D. One item is
            // built and then copied to each camera whose layers meet the mesh's.
            const gpu::DrawItem item = gpu::mesh_item(
                m.mesh, mat.material,
                gpu::Affine2{{g.x_axis[0], g.x_axis[1]}, {g.y_axis[0], g.y_axis[1]}, {g.translation[0], g.translation[1]}},
                g.translation[2]);
            const RenderLayers mine = layers ? *layers : RenderLayers{};
            for (const CameraView& v : views)
                if (v.layers.intersects(mine)) frame.passes[v.pass].items.push_back(item);
        });

    // Overlays come last and in front of everything the camera drew itself;
    // the renderer draws them over the camera's finished picture.
    for (const CameraView& v : views) {
        if (!v.overlay || v.overlay->items.empty()) continue;
        gpu::CameraPass& pass = frame.passes[v.pass];
        // Overlay items all take the greatest depth in the pass, and at least 0; the depths they
        // came with are overwritten.
        float front = 0.0f;
        for (const gpu::DrawItem& it : pass.items) front = std::max(front, depth_of(it));
        // World units per target pixel. For an area from (-100, -100) to (300, 200) on 800x600
        // pixels both are 0.5, so an overlay origin at pixel (10, 20) lands at x = -100 + 5 = -95
        // and y = 200 - 10 = 190.
        const float sx = (pass.area[2] - pass.area[0]) / v.pixels[0];
        const float sy = (pass.area[3] - pass.area[1]) / v.pixels[1];
        // Must be taken before the loop adds anything, as it marks where the camera's own items
        // end.
        pass.overlay_first = pass.items.size();
        // Taken by value: the component keeps its pixel coordinates, which would otherwise be
        // converted again in the next frame.
        for (gpu::DrawItem item : v.overlay->items) {
            gpu::SpriteInstance& in = item.sprite;
            in.origin[0] = pass.area[0] + in.origin[0] * sx;
            in.origin[1] = pass.area[3] - in.origin[1] * sy;
            in.axes[0] *= sx;
            // Target y runs downwards and world y upwards, so the y part of both edges changes
            // sign.
            in.axes[1] *= -sy;
            in.axes[2] *= sx;
            in.axes[3] *= -sy;
            set_depth(item, front);
            pass.items.push_back(item);
        }
    }
}

void render_frame(World& world) {
    auto ctx = world.get_resource_mut<RenderContext>();
    // The context outlives the renderer: release_on_exit leaves it in the world with an empty gpu.
    if (!ctx || !ctx.get().gpu) return;
    // The writes of every frame go round change detection, so drawing alone does not mark the
    // context as changed.
    RenderContext& c = ctx.bypass_change_detection();
    // Headless, the stand-in follows the window's size.
    if (c.headless_window) {
        // Starting from the present size means that a missing Window, or one of zero size, changes
        // nothing. The comparison below matters too, since resizing leaves the image's content
        // undefined.
        gpu::Extent want = c.gpu->image_size(c.headless_window);
        if (const Window* w = world.get_resource<Window>(); w && w->physical_width && w->physical_height)
            want = {w->physical_width, w->physical_height};
        if (!(want == c.gpu->image_size(c.headless_window))) c.gpu->resize_image(c.headless_window, want);
    }
    Screenshots* shots = nullptr;
    if (auto s = world.get_resource_mut<Screenshots>(); s && !s.get().pending.empty()) shots = &s.bypass_change_detection();
    if (!c.draw && !shots) return;
    extract_frame(world, c);

    // A real window's picture is asked for before the render, for read_target to collect below.
    // Headless, the window is an ordinary image and needs no capture.
    if (shots && !c.headless_window)
        for (const auto& r : shots->pending)
            if (!r.target.image) c.gpu->capture_window();
    if (c.hold_window && !c.headless_window && !world.has_resource<BackdropShown>()) {
        // A held window shows the plain backdrop once: the window system's
        // first present is paid for now, while the pages decode, instead of
        // by the first picture.
        world.insert_resource(BackdropShown{});
        // A description of its own, because c.frame already holds the extracted frame that is
        // rendered next.
        gpu::FrameDesc backdrop;
        const ClearColor* clear = world.get_resource<ClearColor>();
        backdrop.add_pass().clear = clear ? clear->color : ClearColor{}.color;
        if (c.gpu->render(backdrop))
            log::info("start-up: the plain backdrop presented {:.3f} s after the process started",
                      os::seconds_since_process_start());
    }
    c.frame.window = !c.hold_window;
    c.last_frame_drawn = c.gpu->render(c.frame);
    if (c.last_frame_drawn) ++c.frames_drawn;
    const bool shown = c.last_frame_drawn && (c.headless_window || !c.hold_window);
    // Once set it stays set, even if hold_window is raised again later.
    c.window_shown = c.window_shown || shown;
    if (shown && !world.has_resource<FirstFrameLogged>()) {
        // The start-up figure every change to loading is measured by.
        world.insert_resource(FirstFrameLogged{});
        log::info("start-up: first frame {} {:.3f} s after the process started",
                  c.headless_window ? "drawn" : "presented", os::seconds_since_process_start());
    }
    if (!shots) return;
    for (const auto& r : shots->pending) {
        gpu::Target t{r.target.image};
        if (!t.image && c.headless_window) t.image = c.headless_window;
        auto pixels = c.gpu->read_target(t);
        // A failed request is logged and passed over; the queue is cleared after the loop either
        // way, so it is not tried again.
        if (!pixels) {
            log::error("screenshot {}: {}", r.path, pixels.error());
            continue;
        }
        if (auto written = gpu::write_png(r.path, *pixels); !written) log::error("screenshot {}: {}", r.path, written.error());
    }
    shots->pending.clear();
}

// The renderer's surface refers to the system window: on the way out it goes
// first, whatever order the resources are dropped in.
void release_on_exit(World& world) {
    if (!world.exit_requested()) return;
    if (auto ctx = world.get_resource_mut<RenderContext>(); ctx && ctx.get().gpu) {
        // The GPU has to finish its work before the renderer can be dropped. Resetting the pointer
        // also empties the holds that modules keep, provided nothing else shares ownership.
        ctx.bypass_change_detection().gpu->wait_idle();
        ctx.bypass_change_detection().gpu.reset();
    }
}

void plugin(App& app) {
    World& world = app.world();
    // Settings are copied once, here: they must be in the world before the plugin is added, and
    // later changes have no effect on the renderer.
    const RenderSettings settings = world.has_resource<RenderSettings>() ? world.resource<RenderSettings>() : RenderSettings{};
    gpu::RendererOptions options;
    options.validation = settings.validation;
    // The primary window's surface unless the settings name one; none when
    // the window layer runs headless.
    options.surface = settings.surface ? settings.surface : primary_surface_source(world);
    // Noted now because options is moved into create below.
    const bool windowed = options.surface.has_value();
    options.present_mode = settings.present_mode;
    options.pass_timing = settings.pass_timing;
    // A window that asks not to wait for vertical sync presents at once.
    if (const Window* w = world.get_resource<Window>(); w && w->present_mode == engine::PresentMode::AutoNoVsync)
        options.present_mode = gpu::PresentMode::Mailbox;
    auto created = gpu::Renderer::create(std::move(options));
    // Stops with the renderer's own error text; everything after this can count on a renderer.
    KESTROVA_CHECK(created.has_value(), created.has_value() ? "" : created.error().c_str());
    RenderContext ctx;
    ctx.gpu = std::move(created).value();
    log::info("renderer: {}", ctx.gpu->device_name());
    if (!windowed) {
        gpu::Extent size = settings.headless_size;
        if (const Window* w = world.get_resource<Window>(); w && w->physical_width && w->physical_height)
            size = {w->physical_width, w->physical_height};
        // The last argument makes it a render target, which cameras need in order to draw into it.
        ctx.headless_window = ctx.gpu->create_image(size, gpu::Format::Rgba8Srgb, gpu::SamplerDesc{}, true);
    }
    app.insert_resource(std::move(ctx));
    app.init_resource<Screenshots>();
    app.init_resource<AtlasLayouts>();
    app.init_resource<ClearColor>();
    app.add_systems(PostUpdate, SystemConfigs(propagate_transforms).in_set(TransformSystems::Propagate));
    // The chain keeps this order: in the frame that asks for an exit, the picture and its
    // screenshots are finished before the renderer goes.
    app.add_systems(Last, chain(render_frame, release_on_exit));
}

}  // namespace kestrova::engine::render
