/*
 * Works out, frame by frame, how the arena is framed, lit and shown, from the match, the window
 * and the input in force. The systems pass results on through resources: the follow chain settles
 * Spectate, then the View's cells, then its scroll, and the place chain turns the View into Canvas
 * sizes and an origin, which the letterbox, lighting and backdrop steps then read. Their order
 * matters, since a later step uses what an earlier one wrote in the same run. Writes are guarded
 * by comparisons, so a value that stays the same is not marked as changed.
 */
#include "client/camera/systems.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/log.hpp"
#include "client/assets/assets.hpp"
#include "client/camera/background.hpp"
#include "client/camera/camera.hpp"
#include "client/camera/follow.hpp"
#include "client/camera/lighting.hpp"
#include "client/camera/view.hpp"
#include "client/input/input.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/sizes.hpp"
#include "engine/app/app.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/gamepad.hpp"
#include "engine/window/input.hpp"
#include "engine/window/window.hpp"

namespace kestrova::client::camera {

namespace render = engine::render;
using engine::With;
using settings::EffectsLevel;

namespace {

void tick_fade_clock(engine::World& world) {
    // Real time: a fade keeps running while the match is paused.
    const float now = world.resource<engine::Time>().raw_elapsed.as_secs_f32();
    // Makes sure the clock exists before it is read. The defaults, started at -10 and now at 0,
    // put the last fade ten seconds in the past instead of at its beginning.
    world.init_resource<Fade>();
    if (world.resource<Fade>().now != now) world.resource_mut<Fade>()->now = now;
}

void reset_camera_effects(engine::World& world) {
    // The whole record goes back to its defaults, so ambient, haze and the other fields that
    // outlive a frame do not carry over from the match.
    world.set_resource_if_neq<Lighting>(Lighting{});
    // Only the level is cleared: the strength multiplier keeps its value, and a missing Shake is
    // not created.
    if (const auto* shake = world.get_resource<Shake>(); shake && shake->level != 0)
        world.resource_mut<Shake>()->level = 0;
    world.set_resource_if_neq<CameraPunch>(CameraPunch{});
}

// Clears the followed slot and both scroll offsets along with the size, so nothing of an earlier
// arena's framing is left for the next one.
void reset_view(engine::World& world) { world.set_resource_if_neq<View>(View{}); }

// Gives a match that follows its player a window suited to the window's shape. A 1280 by 720
// window without touch has an aspect of 1.78 and asks for 30 by 15 cells, less where the arena is
// smaller. Other matches keep the size their View already has.
void fit_view_cells(engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    const auto* window = world.get_resource<engine::Window>();
    if (!match || !window) return;
    const core::Game& game = match->game;
    if (!follows_player(game)) return;
    const float w = window->width();
    const float h = window->height();
    // The height is held at 1 or more, so a window of no height does not divide by zero.
    const auto cells = view_cells(w / std::max(h, 1.0f), touch_input(world), game.width, game.height);
    const View& view = world.resource<View>();
    // Compared through the read-only view first; the mutable one is taken only for a real
    // difference.
    if (view.cols != cells[0] || view.rows != cells[1]) {
        auto v = world.resource_mut<View>();
        v->cols = cells[0];
        v->rows = cells[1];
    }
}

// Where the software path's scene lies on the window texel for pixel (the
// quad as large as the scene and centred on whole pixels), the screen quad
// reads it with the nearest texel: the same colours as a filtered read at
// texel centres, for one texel read a pixel instead of four.
void read_scene_texels_one_to_one(engine::World& world, const CanvasFit& fit, const WindowShape& shape) {
    const auto& ctx = world.resource<render::RenderContext>();
    if (!ctx.gpu) return;
    // The quad is in logical units and the scene in pixels. At a scale factor of 2, a quad 640
    // wide covers 1280 physical pixels and so needs a scene 1280 wide to match.
    const float w = fit.quad[0] * shape.scale_factor, h = fit.quad[1] * shape.scale_factor;
    // The equality is exact on purpose, and the margin must be even: a 1280 pixel scene centred in
    // a 1281 pixel window would start half a pixel in, where the nearest texel is no longer the
    // texel under the pixel's centre.
    const bool one_to_one = w == float(fit.scene[0]) && h == float(fit.scene[1]) &&
                            (shape.physical_width - fit.scene[0]) % 2 == 0 &&
                            (shape.physical_height - fit.scene[1]) % 2 == 0;
    // When the test fails the default sampler is set instead, which undoes the nearest filter
    // after a resize breaks the match.
    engine::gpu::SamplerDesc sampler;
    if (one_to_one) sampler.mag = sampler.min = sampler.mip = engine::gpu::Filter::Nearest;
    ctx.gpu->set_sampler(world.resource<Canvas>().scene_image, sampler);
}

// Fits the images, quads, zoom and interface scale to the window. It changes nothing while the
// window has a side of zero, which would end in a division by zero in fit_canvas_to, or while a
// camera, a quad or the Canvas is absent.
void fit_canvas(engine::World& world) {
    const auto* window = world.get_resource<engine::Window>();
    if (!window || window->physical_width == 0 || window->physical_height == 0) return;
    const auto world_camera = world.query<With<WorldCamera>, const render::Camera>().single();
    const auto screen_quad = world.query<With<ScreenQuad>, const render::Transform>().single();
    const auto lit_quad = world.query<With<LitQuad>, const render::Transform>().single();
    if (!world_camera || !screen_quad || !lit_quad || !world.has_resource<Canvas>()) return;

    const WindowShape shape{window->physical_width, window->physical_height, window->scale_factor};
    const auto* scale = world.get_resource<WorldRenderScale>();
    // The menus of a tall window take the touch layout's box with its sizes.
    const bool touch_box = touch_input(world) || ui::touch_layout();
    CanvasFit fit = fit_canvas_to(shape, touch_box, in_game(world), world.resource<View>(),
                                  scale ? *scale : WorldRenderScale::Full);
    // The software path pays for each scene pixel on the processor, so its scene is held to the
    // density the window can show.
    if (const auto* picture = world.get_resource<Picture>(); picture && picture->path == PicturePath::Software)
        fit = scene_at_window(fit, shape.scale_factor);

    const Canvas& stored = world.resource<Canvas>();
    // Empty once the program has let the GPU go on its way out; a frame may
    // still run then, and it draws nothing.
    render::GpuStores gpu = render::gpu_stores(world);
    // Without a GPU the stored sizes stay as they are. Recording the new ones here without
    // resizing would hide the difference from a later frame that could act on it.
    if (gpu && (fit.canvas != stored.size || fit.scene != stored.scene_size)) {
        auto canvas = world.resource_mut<Canvas>();
        // Canvas and scene are tested apart: a new render scale alone changes the scene's size and
        // leaves the light map and its quad as they were.
        if (fit.canvas != canvas->size) {
            canvas->size = fit.canvas;
            gpu.resize_image(canvas->light_map_image, {fit.canvas[0], fit.canvas[1]});
            auto t = *world.get<render::Transform>(*lit_quad);
            t.scale[0] = static_cast<float>(fit.canvas[0]);
            t.scale[1] = static_cast<float>(fit.canvas[1]);
            t.scale[2] = 1;
            world.set_if_neq(*lit_quad, t);
        }
        if (fit.scene != canvas->scene_size) {
            canvas->scene_size = fit.scene;
            gpu.resize_image(canvas->scene_image, {fit.scene[0], fit.scene[1]});
            // The backdrop image exists only while the rock can show. It must keep the scene's
            // size because the world camera starts from it; refresh_backdrop finds the new size
            // through backdrop_size and draws it again.
            if (canvas->backdrop_image) gpu.resize_image(canvas->backdrop_image, {fit.scene[0], fit.scene[1]});
        }
    }
    if (const auto* picture = world.get_resource<Picture>(); gpu && picture && picture->path == PicturePath::Software)
        read_scene_texels_one_to_one(world, fit, shape);

    float punch = 0;
    if (const auto* p = world.get_resource<CameraPunch>()) {
        punch = p->amount;
        if (punch > 0) {
            // The punch is reduced before it is used, by real time, so the zoom below and the
            // stored amount agree.
            punch = decay_punch(punch, world.resource<engine::Time>().raw_delta.as_secs_f32());
            world.resource_mut<CameraPunch>()->amount = punch;
        }
    }

    // The projection scale is world units per scene pixel, so smaller means closer. At 4 scene
    // pixels per canvas pixel it is 0.25, and a punch of 0.1 takes it to about 0.227.
    const float zoom = 1.0f / fit.render_scale / (1.0f + punch);
    // The small tolerance keeps rounding noise from marking the camera as changed, which would
    // also make refresh_backdrop see a new lens.
    if (std::abs(world.get<render::Camera>(*world_camera)->projection.scale - zoom) > 0.00001f)
        world.get_mut<render::Camera>(*world_camera)->projection.scale = zoom;

    // Starts from a copy of the stored transform, so the place and rotation are kept and only the
    // scale is compared and replaced.
    auto quad = *world.get<render::Transform>(*screen_quad);
    quad.scale[0] = fit.quad[0];
    quad.scale[1] = fit.quad[1];
    quad.scale[2] = 1;
    world.set_if_neq(*screen_quad, quad);

    // The log below sits inside this test, so it gives one line per change of interface scale and
    // not one per frame.
    if (const auto* ui = world.get_resource<engine::ui::UiScale>(); ui && ui->scale != fit.ui_scale) {
        world.resource_mut<engine::ui::UiScale>()->scale = fit.ui_scale;
        // Read at this moment from the process, so the switch can be set on a
        // running program's environment by a debugger.
        if (std::getenv("KELMIT_DEBUG_UI") || std::getenv("KESTROVA_DEBUG_UI"))
            log::info("ui scale {} logical {}x{} physical {}x{} sf {} canvas {}x{} world {}x{}", fit.ui_scale,
                      window->width(), window->height(), shape.physical_width, shape.physical_height,
                      shape.scale_factor, fit.canvas[0], fit.canvas[1], fit.scene[0], fit.scene[1]);
    }
}

// Puts the world camera and the rock where the View, the canvas size and the shake ask. It needs
// the size fit_canvas has just stored: with last frame's size the arena would sit off centre for a
// frame after a resize.
void place_world_camera(engine::World& world) {
    const auto world_camera = world.query<With<WorldCamera>, const render::Transform>().single();
    const auto background = world.query<With<CaveBackground>, const render::Transform>().single();
    if (!world_camera || !background || !world.has_resource<Canvas>()) return;

    const auto& time = world.resource<engine::Time>();
    const ShakeClock clock{time.raw_elapsed.as_secs_f32(), time.raw_delta.as_secs_f32()};
    // Taken by value: the resource is written below, and without one the default level of 0 gives
    // no shake.
    const Shake shake = world.has_resource<Shake>() ? world.resource<Shake>() : Shake{};
    const auto size = world.resource<Canvas>().size;
    const Placement p = place_view(size, world.resource<View>(), in_game(world), touch_input(world), shake, clock);

    // A positive level can only have come from the resource, so the write here finds one to write
    // to.
    if (shake.level > 0) world.resource_mut<Shake>()->level = p.shake_level;
    // The stored origin includes the shake, so the letterbox, the light parameters and the rock
    // move together with the camera.
    if (world.resource<Canvas>().origin != p.origin) world.resource_mut<Canvas>()->origin = p.origin;

    // Only x and y are replaced; the camera keeps its own depth.
    auto t = *world.get<render::Transform>(*world_camera);
    t.translation[0] = p.camera[0];
    t.translation[1] = p.camera[1];
    world.set_if_neq(*world_camera, t);

    place_cave_background(world, *background, size, p.origin);
}

// Decides whom a battle royale shows once the local player is out. It runs first in its chain so
// that follow_player moves towards the new target in the same frame. Other modes leave Spectate
// alone.
void choose_spectate_target(engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    if (!match || match->game.mode != core::Mode::BattleRoyale) return;
    const core::Game& game = match->game;
    const Spectate& spectate = world.resource<Spectate>();
    // While the local player lives no target is kept, so an old choice cannot come back when they
    // are eliminated later. A local slot beyond the player list counts as being out.
    if (spectate.local_slot < game.players.size() && game.players[spectate.local_slot].alive) {
        if (spectate.target) world.resource_mut<Spectate>()->target.reset();
        return;
    }
    const auto alive = alive_slots(game);
    auto candidate = spectate_candidate(game, spectate, alive);

    // The watcher may switch only with a local player present and the match still running.
    // Otherwise the candidate found above stands as it is.
    if (match->local_players > 0 && game.phase.kind != core::PhaseKind::MatchOver) {
        const auto* keys = world.get_resource<engine::KeyInput>();
        const auto* pads = world.get_resource<engine::Gamepads>();
        const auto* touch = world.get_resource<input::TouchPad>();
        const auto* remote = world.get_resource<input::PadInputs>();
        // Empty devices for resources that are absent: the calls below take references, so there
        // must be an object to refer to.
        const engine::KeyInput no_keys;
        const engine::Gamepads no_pads;
        const std::uint8_t touch_bits = touch ? touch->pressed_bits : 0;
        const auto& settings = input::settings_in_force(world);
        // The two gameplay actions change meaning for a player who is out: the action button asks
        // for the next slot and detonate for the previous one.
        const bool next = input::first_player_action_pressed(keys ? *keys : no_keys, pads ? *pads : no_pads, settings,
                                                             touch_bits, remote, core::input::kAction);
        const bool previous = input::first_player_action_pressed(keys ? *keys : no_keys, pads ? *pads : no_pads,
                                                                 settings, touch_bits, remote, core::input::kDetonate);
        // The press chose whom to watch; it must not also place a bomb later.
        if (const auto* latch = world.get_resource<input::PressLatch>(); latch && latch->presses[0] != 0)
            world.resource_mut<input::PressLatch>()->presses[0] = 0;
        candidate = switch_spectate(candidate, alive, next, previous);
    }
    // With no candidate the last target is kept, so the view stays where it was when nobody is
    // left to watch.
    if (candidate && world.resource<Spectate>().target != candidate) world.resource_mut<Spectate>()->target = candidate;
}

// Scrolls the View towards the watched player by one step of real time. It must come after the
// target and the visible cells are settled, because the step is worked out from both.
void follow_player(engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    if (!match) return;
    const core::Game& game = match->game;
    if (!follows_player(game)) return;
    const auto slot = watched_slot(game, world.resource<Spectate>());
    if (!slot) return;
    const View& view = world.resource<View>();
    const View next = follow_step(view, game, *slot, world.resource<engine::Time>().raw_delta.as_secs_f32());
    // The cell counts are left out of this comparison, since fit_view_cells owns them and the
    // step's result is copied back only in its follow and scroll fields.
    if (next.follow == view.follow && next.scroll_raw == view.scroll_raw && next.scroll == view.scroll) return;
    auto v = world.resource_mut<View>();
    v->follow = next.follow;
    v->scroll_raw = next.scroll_raw;
    if (v.bypass_change_detection().scroll != next.scroll) v->scroll = next.scroll;
}

// Empties the list alone; flash, ambient and the rest stay. An already empty list is left
// untouched, so an unlit frame does not mark Lighting as changed.
void clear_lights(engine::World& world) {
    if (const auto* l = world.get_resource<Lighting>(); l && !l->lights.empty())
        world.resource_mut<Lighting>()->lights.clear();
}

// Sets the bloom, then the parameters of the screen and lit materials. It runs after
// place_world_camera because the lit parameters and the arena's rectangle are measured from the
// canvas origin, shake included.
void apply_lighting(engine::World& world) {
    const auto* settings = world.get_resource<settings::Settings>();
    // Before any settings exist, the level of a default Settings is used.
    const EffectsLevel effects = settings ? settings->effects : settings::Settings{}.effects;
    const float bloom = bloom_target(effects, touch_input(world));
    if (const auto screen_camera = world.query<With<ScreenCamera>, const render::Bloom>().single()) {
        if (world.get<render::Bloom>(*screen_camera)->settings.intensity != bloom)
            world.get_mut<render::Bloom>(*screen_camera)->settings.intensity = bloom;
        // Read once before both tests, so a frame makes at most one switch. The component is
        // present exactly while the bloom is above zero.
        const bool hdr = world.has<render::Hdr>(*screen_camera);
        // Not inside a query walk, so the switch needs no deferred command.
        if (bloom > 0 && !hdr) world.insert(*screen_camera, render::Hdr{});
        if (bloom <= 0 && hdr) world.remove<render::Hdr>(*screen_camera);
    } else if (const auto world_camera = world.query<With<WorldCamera>, const render::Bloom>().single()) {
        // The software path's bloom of the scene: the scene holds high
        // dynamic range whatever the bloom, so only its strength changes.
        if (world.get<render::Bloom>(*world_camera)->settings.intensity != bloom)
            world.get_mut<render::Bloom>(*world_camera)->settings.intensity = bloom;
    } else {
        // With bloom on neither camera there is nothing set up to light, so the materials are left
        // alone as well.
        return;
    }

    const auto* canvas = world.get_resource<Canvas>();
    const auto* lighting = world.get_resource<Lighting>();
    const auto* window = world.get_resource<engine::Window>();
    if (!canvas || !lighting || !world.has_resource<CameraMaterials>()) return;
    const auto* fade_clock = world.get_resource<Fade>();
    // With no fade clock the default one stands in, which is ten seconds past its start.
    const float fade = fade_amount(effects, fade_clock ? *fade_clock : Fade{});
    const std::array<std::uint32_t, 2> window_size =
        window ? std::array<std::uint32_t, 2>{window->physical_width, window->physical_height}
               : std::array<std::uint32_t, 2>{0, 0};

    const ScreenParams screen = screen_params_for(*lighting, canvas->size, window_size, fade);
    // A View can exist in the menus too, so the arena's rectangle is asked for only with a match
    // present; a null view tells arena_rect that there is none.
    const View* match_view = world.has_resource<session::Match>() ? world.get_resource<View>() : nullptr;
    const LitParams lit = lit_params_for(*lighting, canvas->size, canvas->origin,
                                         arena_rect(match_view, canvas->size, canvas->origin), fade);

    const CameraMaterials& stored = world.resource<CameraMaterials>();
    // Plain play leaves saturation, flash and fade at their neutral values;
    // the software path then composes with the material that leaves them out.
    const bool still = static_cast<bool>(stored.screen_still.id) && screen.fx[1] == 1.0f && screen.flash[3] == 0.0f &&
                       screen.fx[3] <= 0.0f;
    const ScreenMaterial& in_use = still ? stored.screen_still : stored.screen;
    // The quad is pointed at the chosen material before the early return below, because a switch
    // can be needed even when that material already holds the right parameters.
    if (const auto quad = world.query<With<ScreenQuad>, const render::MeshMaterial2d>().single())
        world.set_if_neq(*quad, render::MeshMaterial2d{in_use.id});
    // Compared with the parameters of the material in use. The other one goes stale while unused,
    // and this test brings it up to date on the frame it is chosen again.
    const bool screen_differs = static_cast<bool>(in_use.id) && !(in_use.params == screen);
    const bool lit_differs = static_cast<bool>(stored.lit.id) && !(stored.lit.params == lit);
    // Leaves before taking the materials mutably, so a frame with the same light costs no upload.
    if (!screen_differs && !lit_differs) return;
    render::GpuStores gpu = render::gpu_stores(world);
    if (!gpu) return;
    auto materials = world.resource_mut<CameraMaterials>();
    // The choice is made again on the mutable record, since in_use refers to the read-only one.
    if (screen_differs) set_screen_params(gpu, still ? materials->screen_still : materials->screen, screen);
    if (lit_differs) set_lit_params(gpu, materials->lit, lit);
}

// The software path's image of the rock and the ground, there only while
// the rock can show: made at the scene's size the first frame no picture
// covers the view, and let go while one does (the menu's stage). The image,
// the backdrop and ground cameras' target, the world camera's start and
// layers and the canvas change together, so a frame never reads an image let
// go, and one that shows the rock starts from it (refresh_backdrop draws it
// in that same frame, before the scene); without it the world camera draws
// the ground itself.
void keep_backdrop_image(engine::World& world) {
    const auto backdrop_camera = world.query<With<BackdropCamera>, const render::Camera>().single();
    const auto ground_camera = world.query<With<GroundCamera>, const render::Camera>().single();
    const auto world_camera = world.query<With<WorldCamera>, const render::Camera>().single();
    const auto* canvas = world.get_resource<Canvas>();
    if (!backdrop_camera || !ground_camera || !world_camera || !canvas || !world.has_resource<CameraMaterials>())
        return;
    render::GpuStores gpu = render::gpu_stores(world);
    if (!gpu) return;
    bool covered = false;
    // Each cover is judged by its own visibility value, and one that is not Hidden is enough to
    // count the view as covered.
    world.query<With<CoversTheView>, const render::Visibility>().each(
        [&](const render::Visibility& v) { covered = covered || v != render::Visibility::Hidden; });
    // Covered without an image and uncovered with one are both settled states. What follows
    // therefore runs only on the frame where the two disagree.
    if (covered == !canvas->backdrop_image) return;

    // When covered, the empty id takes the image's place. Otherwise half floats are used, which
    // can hold the colours above 1 that a high dynamic range scene needs.
    const render::ImageId image =
        covered ? render::ImageId{}
                : gpu.create_image({{canvas->scene_size[0], canvas->scene_size[1]}, render::Format::Rgba16Float,
                                    render::Sampling::Smooth, true});
    // The old id must be released before the next statement overwrites it in Canvas; afterwards
    // nothing here would still name that image.
    if (covered) gpu.remove_image(canvas->backdrop_image);
    world.resource_mut<Canvas>()->backdrop_image = image;
    world.get_mut<render::Camera>(*world_camera)->start_from = image;
    // With an image the ground is already in the picture the camera starts from, so keeping the
    // ground layer too would draw it twice.
    const auto sees = covered ? render::RenderLayers::layer(kWorldLayer).with(kGroundLayer)
                              : render::RenderLayers::layer(kWorldLayer);
    world.set_if_neq(*world_camera, sees);
    for (const engine::Entity e : {*backdrop_camera, *ground_camera}) {
        auto cam = world.get_mut<render::Camera>(e);
        cam->target = render::RenderTarget::to_image(image);
        // Both cameras stay off here. refresh_backdrop, next in the chain, switches them on once
        // it has set what they draw.
        cam->active = false;
    }
    // A new image holds nothing yet: refresh_backdrop sees it as changed.
    auto materials = world.resource_mut<CameraMaterials>();
    materials->backdrop_pending.reset();
    // A scene side is at least 64 pixels, so a size of zero cannot match one and forces the first
    // draw.
    materials->backdrop_size = {0, 0};
}

// Whether a sprite of the ground was shown, hidden, moved or repainted, or
// joined or left the ground, since the last frame.
bool ground_changed(engine::World& world) {
    bool changed = false;
    // Shared by the three queries below; it only ever turns the answer to true, so an entity away
    // from the ground cannot cancel one found on it.
    const auto on_ground = [&](const render::RenderLayers& layers) {
        changed = changed || layers.intersects(render::RenderLayers::layer(kGroundLayer));
    };
    // The cameras' own layers and places are not the ground's.
    using engine::Changed;
    using NoCamera = engine::Without<render::Camera>;
    // Any changed layers count, whichever they are: a sprite that has just left the ground no
    // longer carries the ground's layer, so a test for that layer would miss it.
    world.query<const render::RenderLayers, Changed<render::RenderLayers>, NoCamera>().each(
        [&](const render::RenderLayers&) { changed = true; });
    // Each further query runs only while the answer is still no, since one change is enough to
    // draw everything again.
    if (!changed) world.query<const render::RenderLayers, Changed<render::Sprite>, NoCamera>().each(on_ground);
    if (!changed) world.query<const render::RenderLayers, Changed<render::Transform>, NoCamera>().each(on_ground);
    if (!changed) world.query<const render::RenderLayers, Changed<render::Visibility>, NoCamera>().each(on_ground);
    return changed;
}

// The counts of writes of what the ground and the rock are drawn from: a
// page placed after the ground was drawn moves the sum.
std::uint64_t ground_writes(engine::World& world, const render::GpuStores& gpu) {
    // The sum is only good for comparing with the one stored at the last draw. Two visible sprites
    // of a picture written 5 times and one of a picture written twice give 12, and one more write
    // to the first picture gives 14.
    std::uint64_t sum = 0;
    render::ImageId last;
    std::uint32_t last_writes = 0;
    world.query<const render::Sprite, const render::RenderLayers, const render::Visibility>().each(
        [&](const render::Sprite& s, const render::RenderLayers& layers, const render::Visibility& v) {
            if (v == render::Visibility::Hidden || !layers.intersects(render::RenderLayers::layer(kGroundLayer)))
                return;
            // Sprites next to each other often share a picture, so the last count is kept and the
            // store is asked again only when the picture changes.
            if (!(s.image == last)) {
                last = s.image;
                last_writes = gpu.image_writes(s.image);
            }
            sum += last_writes;
        });
    // The rock's texture is not a ground sprite, so its writes are added on their own.
    if (const auto* assets = world.get_resource<assets::GameAssets>()) sum += gpu.image_writes(assets->cave_texture);
    return sum;
}

// The software path's rock behind the scene and the ground over it: drawn
// again only when where the rock lies, its tint, its image's size, the world
// camera's place or zoom, the ground's sprites or their pictures changed,
// and until a frame has drawn them; every other frame the scene starts from
// the copy they left.
void refresh_backdrop(engine::World& world) {
    const auto backdrop_camera = world.query<With<BackdropCamera>, const render::Camera>().single();
    const auto ground_camera = world.query<With<GroundCamera>, const render::Camera>().single();
    const auto world_camera = world.query<With<WorldCamera>, const render::Camera>().single();
    const auto quad = world.query<With<BackdropQuad>, const render::Transform>().single();
    const auto* canvas = world.get_resource<Canvas>();
    const auto* ctx = world.get_resource<render::RenderContext>();
    if (!backdrop_camera || !ground_camera || !world_camera || !quad || !canvas || !canvas->backdrop_image || !ctx ||
        !world.has_resource<CameraMaterials>())
        return;
    render::GpuStores gpu = render::gpu_stores(world);
    if (!gpu) return;
    const render::Color tint = cave_background_tint(world);
    // The alpha is fixed at 1 because this picture lies behind everything else and must cover what
    // the image held before.
    const BackdropParams want{cave_backdrop_place(canvas->size, canvas->origin), {tint.r, tint.g, tint.b, 1.0f}};
    // The ground camera draws the ground as the world camera would.
    const render::Transform eye = *world.get<render::Transform>(*world_camera);
    const render::OrthographicProjection lens = world.get<render::Camera>(*world_camera)->projection;
    // Compared with the ground camera's own values, which are the world camera's as of the last
    // draw. This includes the zoom from fit_canvas and the shake from place_world_camera, so a
    // shaking view is drawn again as it moves.
    const bool moved = !(*world.get<render::Transform>(*ground_camera) == eye) ||
                       !(world.get<render::Camera>(*ground_camera)->projection == lens);
    const bool ground = ground_changed(world);
    const std::uint64_t writes = ground_writes(world, gpu);
    const CameraMaterials& stored = world.resource<CameraMaterials>();
    const bool changed = !(stored.backdrop.params == want) || stored.backdrop_size != canvas->scene_size || moved ||
                         ground || stored.ground_writes != writes;
    // The pending mark holds the count of drawn frames at the time of the change. Marked at 41,
    // the picture is known to be drawn once the count reads 42; a frame that drew nothing leaves
    // it at 41 and the cameras stay on.
    const bool drawn = stored.backdrop_pending && ctx->frames_drawn > *stored.backdrop_pending;
    // A change wins over a finished draw and sets the mark anew, so while something changes on
    // every frame the cameras stay on throughout.
    if (changed) {
        auto materials = world.resource_mut<CameraMaterials>();
        set_backdrop_params(gpu, materials->backdrop, want);
        materials->backdrop_size = canvas->scene_size;
        materials->backdrop_pending = ctx->frames_drawn;
        // Stores the sum measured before this draw, so a picture written later gives a different
        // one on the next run and is not missed.
        materials->ground_writes = writes;
        if (moved) {
            world.set_if_neq(*ground_camera, eye);
            world.get_mut<render::Camera>(*ground_camera)->projection = lens;
        }
        // One scene pixel is one unit for the quad, so it is scaled to the scene's size and not to
        // the smaller canvas.
        auto t = *world.get<render::Transform>(*quad);
        t.scale[0] = float(canvas->scene_size[0]);
        t.scale[1] = float(canvas->scene_size[1]);
        t.scale[2] = 1;
        world.set_if_neq(*quad, t);
    } else if (drawn) {
        world.resource_mut<CameraMaterials>()->backdrop_pending.reset();
    }
    // Read again after the branches above, which may have set or cleared the mark. The two cameras
    // follow it together, so rock and ground are drawn in the same frames.
    const bool on = world.resource<CameraMaterials>().backdrop_pending.has_value();
    for (const engine::Entity e : {*backdrop_camera, *ground_camera})
        if (world.get<render::Camera>(e)->active != on) world.get_mut<render::Camera>(e)->active = on;
}

// Lays the bars around a masked view. They are placed from the canvas origin, so this follows
// place_world_camera, and they shake along with the arena.
void place_letterbox(engine::World& world) {
    const auto* view = world.get_resource<View>();
    const auto* canvas = world.get_resource<Canvas>();
    if (!view || !canvas) return;
    const bool masked = view->masked;
    const auto size = canvas->size;
    const auto origin = canvas->origin;
    // Copied before the walk, so the bars are placed from fixed values while components are being
    // written.
    const View v = *view;
    world.query<const Letterbox, render::Visibility, render::Transform, render::Sprite>().each(
        [&](const Letterbox& bar, engine::Mut<render::Visibility> visibility, engine::Mut<render::Transform> t,
            engine::Mut<render::Sprite> sprite) {
            // Without a mask the bars are only hidden. Their old place and size do no harm
            // meanwhile, as they are worked out again when a masked view returns.
            visibility.set_if_neq(masked ? render::Visibility::Inherited : render::Visibility::Hidden);
            if (!masked) return;
            const Box box = letterbox_bar(bar.side, v, size, origin);
            // A copy to work on, taken without marking the transform; set_if_neq below marks it
            // only if the bar really moved.
            auto moved = t.bypass_change_detection();
            moved.translation[0] = box.centre[0];
            moved.translation[1] = box.centre[1];
            moved.translation[2] = 50.0f;
            t.set_if_neq(moved);
            // The size is looked at without marking the sprite for the same reason, and written
            // only when it differs.
            if (sprite.bypass_change_detection().custom_size != std::optional<std::array<float, 2>>{box.size})
                sprite->custom_size = box.size;
        });
}

}  // namespace

// Hands the systems over in the groups the schedules need. Only the grouping and the order inside
// each chain are decided here, not when a group runs.
FrameSystems frame_systems() {
    FrameSystems s;
    // These two touch different resources, Fade and Lighting, so neither has to come first.
    s.frame_start = engine::group(tick_fade_clock, clear_lights);
    s.reset_view = engine::SystemConfigs(reset_view);
    s.reset_effects = engine::SystemConfigs(reset_camera_effects);
    s.follow = engine::chain(choose_spectate_target, fit_view_cells, follow_player);
    // keep_backdrop_image must come before refresh_backdrop: a new image is then filled in the
    // frame that first starts from it. Both follow the camera's placement, as the ground is drawn
    // through a copy of its place and lens.
    s.place = engine::chain(fit_canvas, place_world_camera, place_letterbox, apply_lighting,
                             keep_backdrop_image, refresh_backdrop);
    return s;
}

}  // namespace kestrova::client::camera
