#include "client/camera/camera.hpp"

#include "base/check.hpp"
#include "base/log.hpp"
#include "client/assets/assets.hpp"
#include "client/camera/systems.hpp"
#include "client/env.hpp"
#include "client/input/input.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "engine/app/app.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::camera {

namespace render = engine::render;

namespace {

render::MeshId unit_quad(render::GpuStores& gpu) {
    // Centred on the origin; texture (0, 0) at the top-left corner.
    const render::MeshVertex quad[] = {
        {{-0.5f, 0.5f}, {0, 0}}, {{0.5f, 0.5f}, {1, 0}}, {{0.5f, -0.5f}, {1, 1}}, {{-0.5f, -0.5f}, {0, 1}}};
    const std::uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    return gpu.create_mesh(quad, indices);
}

render::Sprite cave_sprite(render::ImageId cave, render::Color tint) {
    render::Sprite s;
    s.image = cave;
    s.color = tint;
    // The texture repeats across the box instead of stretching over it.
    s.custom_size = std::array<float, 2>{256.0f, 256.0f};
    s.scale = 0.25f;
    s.crop = true;
    return s;
}

render::Camera camera_of(std::int32_t order, render::RenderTarget target, render::Color clear, float scale) {
    render::Camera cam;
    cam.order = order;
    cam.target = target;
    cam.clear = render::ClearColorConfig::custom(clear);
    cam.projection.scale = scale;
    cam.projection.near = -1000.0f;
    cam.projection.far = 1000.0f;
    return cam;
}

render::Transform scaled(float x, float y) {
    render::Transform t;
    t.scale[0] = x;
    t.scale[1] = y;
    return t;
}

// Starts a screen fade now: on entering the menus, a match or the campaign,
// and when a match restarts.
void start_fade(engine::World& world) {
    // Real time, not the capped frame clock: the fade's other end is read
    // from the same clock every frame.
    const float now = world.resource<engine::Time>().raw_elapsed.as_secs_f32();
    world.init_resource<Fade>();
    world.resource_mut<Fade>()->started = now;
}

// Runs start_fade as a one-shot system, registered once and cached.
void run_start_fade(engine::World& world) { world.run_system(world.register_system_cached(start_fade)); }

// A new match gets a view of its own arena and nobody spectated; play again
// fades in like entering the match screen does.
void frame_new_match(engine::Trigger<session::MatchStarted>& started, engine::World& world) {
    if (const auto* match = world.get_resource<session::Match>()) {
        const core::Game& game = match->game;
        world.insert_resource(view_for_match(game.mode, game.width, game.height));
    }
    // Online, this machine's miner is the seat the server gave it.
    Spectate spectate;
    if (const auto* match = world.get_resource<session::Match>(); match && match->online)
        spectate.local_slot = match->online->seat;
    world.insert_resource(spectate);
    if (started->restart) run_start_fade(world);
}

void setup_cameras(engine::World& world, engine::Commands& commands) {
    KESTROVA_CHECK(world.has_resource<assets::GameAssets>(), "the game assets are loaded before the cameras");
    const render::ImageId cave = world.resource<assets::GameAssets>().cave_texture;
    render::GpuStores gpu = render::gpu_stores(world);
    KESTROVA_CHECK(static_cast<bool>(gpu), "the renderer is there while the cameras are set up");
    const bool touch = input::touch_switch_on();
    // With high dynamic range the software path blooms the scene; in the
    // touch layout the scene holds 8-bit colour, so the screen camera keeps
    // the bloom of the composed picture.
    const bool bloom_in_scene = world.resource<Picture>().path == PicturePath::Software && !touch;

    const render::ImageId scene =
        gpu.create_image({{kSceneSize[0], kSceneSize[1]},
                          touch ? render::Format::Rgba8Srgb : render::Format::Rgba16Float,
                          render::Sampling::Smooth,
                          true});
    // The software rasteriser encodes every texel it writes to an sRGB image
    // and decodes each of the four it filters, at every pixel of the
    // picture; half floats hold the same light (more finely) and cost it a
    // plain conversion.
    const bool software = world.resource<Picture>().path == PicturePath::Software;
    const render::ImageId light_map = gpu.create_image({{kCanvasSize[0], kCanvasSize[1]},
                                                        software ? render::Format::Rgba16Float : render::Format::Rgba8Srgb,
                                                        render::Sampling::Smooth,
                                                        true});
    // The renderer sizes it to the bloom's finest level each frame.
    const render::ImageId bloom =
        bloom_in_scene ? gpu.create_image({{1, 1}, render::Format::Rgba16Float, render::Sampling::Smooth, true})
                       : render::ImageId{};
    // With the scene's bloom the rock behind the scene, which covers the
    // whole view, is drawn into an image of the scene's size and format only
    // when it changes, and the scene starts each frame from a copy of it: on
    // the CPU a copy costs a fraction of drawing or reading the rock anew at
    // every pixel. The image is made the first time a frame shows the rock
    // and let go while a picture covers the view (keep_backdrop_image).
    const bool backdrop = bloom_in_scene;

    auto materials = world.resource_mut<CameraMaterials>();
    LitParams lit;
    lit.canvas = {float(kCanvasSize[0]), float(kCanvasSize[1]), 0, 0};
    materials->lit = create_lit_material(gpu, materials->types, lit);
    ScreenParams screen;
    screen.sizes = {float(kCanvasSize[0]), float(kCanvasSize[1]), float(kSceneSize[0]), float(kSceneSize[1])};
    materials->screen = create_screen_material(gpu, materials->types, scene, light_map, screen, bloom);
    if (bloom) materials->screen_still = create_screen_material(gpu, materials->types, scene, light_map, screen, bloom, true);
    if (backdrop) materials->backdrop = create_backdrop_material(gpu, materials->types, cave);
    const render::MaterialId lit_id = materials->lit.id;
    const render::MaterialId screen_id = materials->screen.id;
    const render::MaterialId backdrop_id = materials->backdrop.id;

    commands.spawn(CaveBackground{}, cave_sprite(cave, render::linear(1, 1, 1)),
                   render::Transform::from_xyz(0, 0, -10),
                   bloom_in_scene ? render::Visibility::Hidden : render::Visibility::Inherited);
    for (std::uint8_t side = 0; side < 4; ++side)
        commands.spawn(Letterbox{side}, cave_sprite(cave, render::srgb(0.76f, 0.78f, 0.85f)),
                       render::Transform::from_xyz(0, 0, 50), render::Visibility::Hidden);

    // The scene and the light map are the screen quad's, drawn anew each
    // frame: a held window (the start-up's) needs neither.
    render::Camera scene_camera =
        camera_of(-2, render::RenderTarget::to_image(scene),
                  bloom_in_scene ? render::linear(0, 0, 0, 0) : render::srgb_u8(22, 28, 46), 0.25f);
    scene_camera.window_only = true;
    render::Camera light_camera = camera_of(-1, render::RenderTarget::to_image(light_map), render::linear(0, 0, 0), 1.0f);
    light_camera.window_only = true;
    // The ground is the world camera's but while the ground camera draws it
    // (keep_backdrop_image).
    auto world_camera = commands.spawn(WorldCamera{}, scene_camera, render::Transform{},
                                       render::RenderLayers::layer(kWorldLayer).with(kGroundLayer));
    if (!touch) world_camera.insert(render::Hdr{});
    if (bloom_in_scene) world_camera.insert(render::Bloom{software_bloom(), bloom});

    commands.spawn(light_camera, render::Transform{}, render::RenderLayers::layer(kLightMapLayer));

    const render::MeshId quad = unit_quad(gpu);
    if (backdrop) {
        // Off until the rock's image is made and placed; drawn into images
        // only, so a held window's frames draw it as well.
        render::Camera backdrop_camera =
            camera_of(-4, render::RenderTarget::to_image(render::ImageId{}), render::linear(0, 0, 0), 1.0f);
        backdrop_camera.active = false;
        commands.spawn(BackdropCamera{}, backdrop_camera, render::Transform{},
                       render::RenderLayers::layer(kBackdropLayer));
        // Lays the ground over the rock it finds there, placed and zoomed as
        // the world camera is (refresh_backdrop), so the copy the scene starts
        // from holds what the world camera would have drawn first.
        render::Camera ground_camera = backdrop_camera;
        ground_camera.order = -3;
        ground_camera.clear = render::ClearColorConfig::none();
        ground_camera.projection = scene_camera.projection;
        commands.spawn(GroundCamera{}, ground_camera, render::Transform{}, render::RenderLayers::layer(kGroundLayer));
        commands.spawn(BackdropQuad{}, render::Mesh2d{quad}, render::MeshMaterial2d{backdrop_id},
                       scaled(float(kSceneSize[0]), float(kSceneSize[1])), render::RenderLayers::layer(kBackdropLayer));
    }
    commands.spawn(LitQuad{}, render::Mesh2d{quad}, render::MeshMaterial2d{lit_id},
                   scaled(float(kCanvasSize[0]), float(kCanvasSize[1])), render::RenderLayers::layer(kLightMapLayer));
    // Bloom runs on high-dynamic-range cameras, so the screen camera is one
    // when the bloom is its own; otherwise it draws straight onto the window.
    auto screen_camera =
        commands.spawn(ScreenCamera{}, camera_of(0, render::RenderTarget::window(), render::linear(0, 0, 0), 1.0f),
                       render::Transform{}, render::RenderLayers::layer(kScreenLayer), engine::ui::UiCamera{});
    if (!bloom_in_scene) screen_camera.insert(render::Hdr{}, render::Bloom{initial_bloom(), {}});
    commands.spawn(ScreenQuad{}, render::Mesh2d{quad}, render::MeshMaterial2d{screen_id}, render::Transform{},
                   render::RenderLayers::layer(kScreenLayer));
    commands.insert_resource(
        Canvas{scene, light_map, lit_id, screen_id, bloom, kCanvasSize, kSceneSize, {0, 0}, {}});
}

}  // namespace

render::BloomSettings initial_bloom() {
    render::BloomSettings b;
    b.intensity = 0.07f;
    b.low_frequency_boost = 0.6f;
    b.low_frequency_boost_curvature = 0.95f;
    b.high_pass_frequency = 1.0f;
    b.threshold = 0.95f;
    b.threshold_softness = 0.35f;
    b.max_mip_dimension = 512;
    b.scale[0] = b.scale[1] = 1.0f;
    return b;
}

render::BloomSettings software_bloom() {
    render::BloomSettings b = initial_bloom();
    b.max_mip_dimension = initial_bloom().max_mip_dimension / 2;
    return b;
}

namespace {

// Whether a switch set in the environment says yes: present, and not "0".
bool switched_on(const char* name) {
    const auto value = env::env_lookup(name);
    return value && *value != "0";
}

PicturePath picture_path(const engine::World& world) {
    if (!render::software_rasteriser(world) || switched_on("KESTROVA_GPU_PICTURE")) return PicturePath::Full;
    return PicturePath::Software;
}

}  // namespace

void framing_plugin(engine::App& app) {
    app.init_resource<View>();
    app.init_resource<Spectate>();
    app.world().add_observer<session::MatchStarted>(frame_new_match);
}

void plugin(engine::App& app) {
    app.require_plugin(engine::render::plugin, "the camera's materials and images live in the renderer");
    render::GpuStores gpu = render::gpu_stores(app.world());
    auto types = register_material_types(gpu);
    KESTROVA_CHECK(types.has_value(), types.has_value() ? "" : types.error().c_str());
    app.insert_resource(CameraMaterials{*types, {}, {}, {}, {}, {}, {0, 0}, 0});
    const PicturePath path = picture_path(app.world());
    app.insert_resource(Picture{path});
    if (path == PicturePath::Software)
        log::info("picture: the software rasteriser's (the scene at the window's size, its bloom in the one "
                  "pass that composes the picture)");

    app.add_plugin(framing_plugin);
    app.init_resource<Lighting>();
    app.init_resource<WorldRenderScale>();
    app.init_resource<CameraPunch>();
    app.insert_resource(Shake{});
    app.insert_resource(Fade{});

    app.add_systems(engine::Startup, setup_cameras);
    app.on_enter(AppState::Menu, start_fade);
    app.on_enter(AppState::InGame, start_fade);
    app.on_enter(AppState::Campaign, start_fade);

    FrameSystems frame = frame_systems();
    app.add_systems(engine::First, std::move(frame.frame_start));
    app.on_enter(AppState::Menu, frame.reset_view);
    app.on_enter(AppState::Campaign, std::move(frame.reset_view));
    app.on_exit(AppState::InGame, std::move(frame.reset_effects));
    app.add_systems(engine::Update,
                    std::move(frame.follow)
                        .run_if(engine::in_state(AppState::InGame) && engine::resource_exists<session::Match>())
                        .in_set(CameraSet::Follow));
    app.add_systems(engine::PostUpdate, std::move(frame.place)
                                            .before(engine::render::TransformSystems::Propagate)
                                            .in_set(CameraSet::Place));
}

}  // namespace kestrova::client::camera
