/*
 * Checks colour conversion and transform propagation on the CPU, then runs the render plugin
 * without a window and compares the pixels it drew with expected ones. The pixel tests share one
 * path: headless_app builds an App with validation on, the test spawns cameras and sprites, update
 * draws a frame, and the target is read back directly or through a screenshot. The renderer is
 * ready as soon as headless_app returns, so images can be made before the first update. Colours
 * are compared through near, and each rendering test also expects a validation error count of zero
 * while the renderer still lives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <utility>

#include "engine/render/overlay.hpp"
#include "engine/render/scene.hpp"

namespace kestrova::engine::render {
namespace {

using Rgba = std::array<uint8_t, 4>;

::testing::AssertionResult near(const Rgba& a, const Rgba& e) {
    // Each channel may be off by 1 of 255, which absorbs rounding: 127 passes for 128, 126 does
    // not. In the message the casts are needed, since a uint8_t would print as a character.
    for (size_t c = 0; c < 4; ++c)
        if (std::abs(int(a[c]) - int(e[c])) > 1)
            return ::testing::AssertionFailure() << "got (" << int(a[0]) << ", " << int(a[1]) << ", " << int(a[2])
                                                 << ", " << int(a[3]) << ")";
    return ::testing::AssertionSuccess();
}

std::unique_ptr<App> headless_app(gpu::Extent size) {
    auto app = std::make_unique<App>();
    RenderSettings settings;
    settings.validation = true;
    settings.headless_size = size;
    // The settings go in before the plugin, because the renderer already exists when add_plugin
    // returns; settings inserted later would come after its creation.
    app->insert_resource(settings);
    app->add_plugin(plugin);
    return app;
}

// Needs the renderer alive, so a test that shuts the app down has to ask before it does.
uint32_t validation_errors(App& app) { return app.world().resource<RenderContext>().gpu->validation_errors(); }

TEST(Color, SrgbInputsBecomeLinear) {
    struct Case {
        Color in;
        Color linear;
    };
    // The expected values cover both parts of the sRGB curve. 0.5 takes the power part, ((0.5 +
    // 0.055) / 1.055)^2.4 = 0.21404; 0.04045 is where the parts meet; 0.01 takes the straight
    // part, 0.01 / 12.92 = 0.000774. Alpha is not light, so 0.5 stays 0.5.
    const Case cases[] = {
        {srgb(0, 0, 0), {0, 0, 0, 1}},
        {srgb(1, 1, 1, 0.5f), {1, 1, 1, 0.5f}},
        {srgb(0.5f, 0.04045f, 0.01f), {0.21404f, 0.0031308f, 0.000774f, 1}},
        {srgb_u8(22, 28, 46), {0.008023f, 0.011612f, 0.027321f, 1}},
        {srgb(2.0f, 0, 0), {4.9538f, 0, 0, 1}},  // above 1 stays above 1
    };
    for (const Case& c : cases) {
        // Red has the wider tolerance because 4.9538 is written to four decimals only, which can
        // already be off by 5e-5.
        EXPECT_NEAR(c.in.r, c.linear.r, 1e-4f);
        EXPECT_NEAR(c.in.g, c.linear.g, 1e-5f);
        EXPECT_NEAR(c.in.b, c.linear.b, 1e-5f);
        EXPECT_EQ(c.in.a, c.linear.a);
    }
    // The way back has two parts as well: 0 and 0.002 use the straight one, the rest the power
    // one.
    for (float v : {0.0f, 0.002f, 0.2f, 0.5f, 0.9f, 1.0f}) EXPECT_NEAR(linear_to_srgb(srgb_to_linear(v)), v, 1e-5f);
}

TEST(Transforms, PropagateParentToChildWithVisibility) {
    World world;
    Transform p = Transform::from_xyz(10, 20, 1);
    p.rotation = float(std::numbers::pi / 2);
    p.scale[0] = p.scale[1] = 2.0f;
    // Hidden passes down to descendants that say nothing themselves; a descendant with its own
    // Visible overrides it, as shown_child does.
    const Entity parent = world.spawn(p, Visibility::Hidden);
    const Entity child = world.spawn(Transform::from_xyz(3, 0, 0.5f));
    const Entity shown_child = world.spawn(Transform::from_xyz(0, 1, 0), Visibility::Visible);
    const Entity grandchild = world.spawn(Transform::from_xyz(1, 0, 0));
    world.set_parent(child, parent);
    world.set_parent(shown_child, parent);
    world.set_parent(grandchild, child);
    const Entity root = world.spawn(Transform::from_xyz(-5, 0, 0));
    propagate_transforms(world);

    struct Case {
        const char* what;
        Entity e;
        float x, y, z;
        bool visible;
    };
    // The visible child's (0, 1) doubles to (0, 2) and turns to (-2, 0), so it lands at (8, 20).
    // The grandchild is 3 + 1 = 4 along the parent's x axis, which becomes (0, 8), so it lands at
    // (10, 28). Depth is not scaled, as only the first two scale entries were set: 1 + 0.5 = 1.5.
    const Case cases[] = {
        {"parent", parent, 10, 20, 1, false},
        // (3, 0) scaled by 2 and turned a quarter: (0, 6) from the parent.
        {"child", child, 10, 26, 1.5f, false},
        {"visible child under a hidden parent", shown_child, 8, 20, 1, true},
        {"grandchild", grandchild, 10, 28, 1.5f, false},
        {"lone root", root, -5, 0, 0, true},
    };
    for (const Case& c : cases) {
        const GlobalTransform* g = world.get<GlobalTransform>(c.e);
        ASSERT_NE(g, nullptr) << c.what;
        EXPECT_NEAR(g->translation[0], c.x, 1e-4f) << c.what;
        EXPECT_NEAR(g->translation[1], c.y, 1e-4f) << c.what;
        EXPECT_NEAR(g->translation[2], c.z, 1e-6f) << c.what;
        EXPECT_EQ(world.get<InheritedVisibility>(c.e)->visible, c.visible) << c.what;
    }

    // A moved parent moves its subtree on the next propagation.
    world.get_mut<Transform>(parent)->translation[0] = 0;
    world.get_mut<Visibility>(parent).set_if_neq(Visibility::Inherited);
    propagate_transforms(world);
    // The grandchild sits at (0, 8) from the parent, so its x is exactly the parent's new x; a
    // stale placement would still read 10.
    EXPECT_NEAR(world.get<GlobalTransform>(grandchild)->translation[0], 0, 1e-4f);
    EXPECT_TRUE(world.get<InheritedVisibility>(grandchild)->visible);
}

// Every entity's placement and visibility, to compare two passes by.
struct Placed {
    Entity e;
    GlobalTransform g;
    bool visible;
    friend bool operator==(const Placed&, const Placed&) = default;
};

std::vector<Placed> placements(World& world) {
    std::vector<Placed> out;
    // An entity lacking either component gives no entry, so a placement that one pass leaves out
    // and the other makes also shows up as a difference.
    world.query<const GlobalTransform, const InheritedVisibility>().each(
        [&](Entity e, const GlobalTransform& g, const InheritedVisibility& v) { out.push_back({e, g, v.visible}); });
    // Sorting by entity makes two lists comparable whatever order the query visits the entities
    // in.
    std::sort(out.begin(), out.end(), [](const Placed& a, const Placed& b) { return a.e < b.e; });
    return out;
}

// Between frames only what moved is placed again; after every kind of change
// the placements are those a whole pass gives.
TEST(Transforms, OnlyWhatMovedIsPlacedAgainAndEveryChangeLandsAsAWholePassPlacesIt) {
    App app;
    // Registered with the app, the system keeps its record of the last run from one update to the
    // next, which is what lets it skip whatever did not change.
    app.add_systems(PostUpdate, propagate_transforms);
    World& world = app.world();
    Transform turned = Transform::from_xyz(10, 20, 1);
    turned.rotation = float(std::numbers::pi / 2);
    turned.scale[0] = turned.scale[1] = 2.0f;
    struct Tree {
        Entity a, b, c, g, h, i, d, e, f, j;
    } t;
    t.a = world.spawn(turned);
    t.b = world.spawn(Transform::from_xyz(3, 0, 0.5f));
    t.c = world.spawn(Transform::from_xyz(1, 0, 0));
    t.g = world.spawn(Visibility::Hidden);  // no Transform: hands the placement down
    t.h = world.spawn(Transform::from_xyz(0, 2, 0));
    t.i = world.spawn(Transform::from_xyz(1, 1, 0), Visibility::Visible);
    t.d = world.spawn(Transform::from_xyz(-5, 0, 0));
    t.e = world.spawn(Transform::from_xyz(0, -1, 0));
    t.f = world.spawn_empty();  // a root without a Transform: nothing under it is placed
    t.j = world.spawn(Transform::from_xyz(7, 7, 0));
    // The links give three trees: a holds b and g, b holds c, g holds h, h holds i; d holds e; f
    // holds j. The steps below refer to these places.
    world.set_parent(t.b, t.a);
    world.set_parent(t.c, t.b);
    world.set_parent(t.g, t.a);
    world.set_parent(t.h, t.g);
    world.set_parent(t.i, t.h);
    world.set_parent(t.e, t.d);
    world.set_parent(t.j, t.f);
    app.update();
    // Since g passes on the placement of a, h starts from (10, 20): (0, 2) becomes (0, 4), then
    // (-4, 0), so x is 10 - 4 = 6.
    EXPECT_NEAR(world.get<GlobalTransform>(t.h)->translation[0], 6, 1e-4f);  // (0, 2) doubled and turned
    EXPECT_FALSE(world.get<InheritedVisibility>(t.h)->visible);
    EXPECT_TRUE(world.get<InheritedVisibility>(t.i)->visible);

    // A still frame places nothing: a value written by hand stays.
    GlobalTransform marked = *world.get<GlobalTransform>(t.c);
    // No placement could come out at 999, so the number tells whether the system wrote over it.
    // Only the result is touched here, not the Transform it is computed from.
    marked.translation[0] = 999;
    world.insert(t.c, marked);
    app.update();
    EXPECT_EQ(world.get<GlobalTransform>(t.c)->translation[0], 999);
    world.get_mut<Transform>(t.c)->translation[1] = 0;  // written, even unchanged: placed again
    app.update();
    EXPECT_NE(world.get<GlobalTransform>(t.c)->translation[0], 999);

    struct Step {
        const char* what;
        void (*change)(World&, const Tree&);
    };
    // The steps run in order on one tree and build on each other: b must lose its Transform before
    // it is given back, and i is cut loose before h is despawned, so it outlives h. A step moved
    // or removed changes what the later ones test.
    const Step steps[] = {
        {"a child under a hidden parent without a Transform moved",
         [](World& w, const Tree& t) { w.get_mut<Transform>(t.h)->translation[0] = 1; }},
        {"a root moved", [](World& w, const Tree& t) { w.get_mut<Transform>(t.a)->translation[0] = 4; }},
        {"a grandchild turned", [](World& w, const Tree& t) { w.get_mut<Transform>(t.c)->rotation = 1; }},
        {"a parent without a Transform shown",
         [](World& w, const Tree& t) { w.get_mut<Visibility>(t.g).set_if_neq(Visibility::Inherited); }},
        {"a subtree under another parent", [](World& w, const Tree& t) { w.set_parent(t.b, t.d); }},
        {"a child made a root", [](World& w, const Tree& t) { w.remove_parent(t.e); }},
        {"a child made a root by taking its link", [](World& w, const Tree& t) { w.remove<ChildOf>(t.i); }},
        {"a parent's Transform removed", [](World& w, const Tree& t) { w.remove<Transform>(t.b); }},
        {"a Transform given back", [](World& w, const Tree& t) { w.insert(t.b, Transform::from_xyz(0, 9, 2)); }},
        {"a Visibility added", [](World& w, const Tree& t) { w.insert(t.a, Visibility::Hidden); }},
        {"a Visibility removed", [](World& w, const Tree& t) { w.remove<Visibility>(t.a); }},
        {"a child spawned under a parent that moved",
         [](World& w, const Tree& t) {
             // The new child and the parent's change fall in the same frame, so the child must be
             // placed with the new scale: its x offset of 1 counts as 3 along the x axis of h.
             w.set_parent(w.spawn(Transform::from_xyz(1, 2, 3)), t.h);
             w.get_mut<Transform>(t.h)->scale[0] = 3;
         }},
        {"a placement removed", [](World& w, const Tree& t) { w.remove<GlobalTransform>(t.c); }},
        {"an inherited visibility removed", [](World& w, const Tree& t) { w.remove<InheritedVisibility>(t.h); }},
        {"a root without a Transform given one", [](World& w, const Tree& t) { w.insert(t.f, Transform::from_xyz(1, 1, 1)); }},
        {"a subtree despawned", [](World& w, const Tree& t) { w.despawn(t.h); }},
        {"a parent moved by a command",
         [](World& w, const Tree& t) { w.commands().entity(t.d).insert(Transform::from_xyz(2, 2, 0)); }},
    };
    for (const Step& s : steps) {
        s.change(world, t);
        app.update();
        // Copied before the whole pass below, which overwrites the placements in the world.
        const std::vector<Placed> moved = placements(world);
        // A freshly registered system has no earlier run to compare with, so it places everything.
        // The next step then starts from these placements, and a mistake in one step is not
        // carried into the following ones.
        world.run_system(world.register_system(propagate_transforms));  // a first run: a whole pass
        EXPECT_EQ(moved, placements(world)) << s.what;
    }
}

TEST(RenderPlugin, HeadlessSceneReadsBackTheExpectedPixels) {
    // The scene's points are pixels of a target of exactly this size; world (0, 0) falls on (80,
    // 45), so another size would shift them.
    auto app = headless_app(testing::kWindow);
    testing::build_scene(app->world());
    app->update();
    const auto dir = std::filesystem::temp_directory_path() / "kestrova_render_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "scene.png").string();
    screenshot(app->world(), path);
    app->update();  // the second frame reuses every cached pipeline and set

    std::ifstream f(path, std::ios::binary);
    ASSERT_TRUE(f.good()) << "the screenshot was written";
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto shot = gpu::decode_png(bytes);
    ASSERT_TRUE(shot.has_value());
    // The size is asserted first because the points reach as far as (150, 80).
    ASSERT_EQ(shot->width, testing::kWindow.width);
    ASSERT_EQ(shot->height, testing::kWindow.height);
    for (const auto& p : testing::scene_points()) EXPECT_TRUE(near(shot->at(p.x, p.y), p.rgba)) << p.what;
    EXPECT_EQ(validation_errors(*app), 0u);
    std::filesystem::remove_all(dir);
}

TEST(RenderPlugin, ProjectionScaleViewportAndLayers) {
    auto app = headless_app({64, 32});
    World& world = app->world();
    // Left half: a camera zoomed in (scale 0.5) looking at (4, 0).
    Camera zoomed;
    zoomed.clear = ClearColorConfig::custom(Color{0, 0, 1, 1});
    // At scale 0.5 the 32 pixels of the viewport span 16 world units, here x from -4 to 12, so one
    // unit is 2 pixels.
    zoomed.projection.scale = 0.5f;
    zoomed.viewport = Viewport{0, 0, 32, 32};
    world.spawn(zoomed, Transform::from_xyz(4, 0, 0));
    // Right half: scale 1, its origin at the viewport's bottom-left, layer 3 only.
    Camera corner;
    corner.order = 1;
    // With no clear of its own, this half must read back as (0, 0, 0, 0) where nothing was drawn,
    // which also shows that the blue clear stayed inside the left viewport.
    corner.clear = ClearColorConfig::none();
    corner.viewport = Viewport{32, 0, 32, 32};
    corner.projection.viewport_origin[0] = corner.projection.viewport_origin[1] = 0.0f;
    world.spawn(corner, Transform{}, RenderLayers::layer(3));
    Sprite white;
    white.custom_size = std::array<float, 2>{4, 4};
    world.spawn(white, Transform::from_xyz(4, 0, 0));  // layer 0: the zoomed camera only
    Sprite red = white;
    red.color = Color{1, 0, 0, 1};
    // In the zoomed view red covers pixels 8 to 15 and white 12 to 19 on both axes, at equal
    // depth. The check at (12, 12) therefore also expects the sprite spawned later to lie on top.
    world.spawn(red, Transform::from_xyz(2, 2, 0), RenderLayers::layer(3).with(0));
    app->update();

    RenderContext& ctx = world.resource_mut<RenderContext>().bypass_change_detection();
    auto px = ctx.gpu->read_target(gpu::Target{ctx.headless_window});
    ASSERT_TRUE(px.has_value());
    struct Case {
        const char* what;
        uint32_t x, y;
        Rgba rgba;
    };
    // For the corner camera the last point is world (5.5, 0.5), inside the white sprite (x from 2
    // to 6) and outside the red one (x from 0 to 4). If layers were ignored it would read white.
    const Case cases[] = {
        // Zoomed: 4 world units are 8 pixels around the viewport's centre (16, 16).
        {"zoomed sprite centre", 16, 16, {255, 255, 255, 255}},
        {"zoomed sprite edge inside", 13, 19, {255, 255, 255, 255}},
        {"zoomed clear outside", 11, 16, {0, 0, 255, 255}},
        // The red sprite (layers 0 and 3) at (2, 2) is 4 pixels up-left of centre when zoomed.
        {"red seen by the zoomed camera", 12, 12, {255, 0, 0, 255}},
        // Corner camera: world (2, 2) is 2 pixels right of and 2 up from the bottom-left of its half.
        {"red seen by the corner camera", 32 + 2, 32 - 3, {255, 0, 0, 255}},
        {"layer 0 sprite not seen by the corner camera", 32 + 5, 32 - 1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_TRUE(near(px->at(c.x, c.y), c.rgba)) << c.what;
    EXPECT_EQ(validation_errors(*app), 0u);
}

// The UI's overlay is drawn over the camera's bloomed picture: white text
// over a dark scene leaves the pixels beside it the scene's own colour.
TEST(RenderPlugin, OverlayLiesOverTheBloomWithoutAGlow) {
    auto app = headless_app({64, 32});
    World& world = app->world();
    Camera cam;
    cam.clear = ClearColorConfig::custom(Color{0.02f, 0.02f, 0.02f, 1});
    Bloom bloom;
    // White at 1 is above the threshold of 0.6 and the scene at 0.02 far below it, so the text
    // would glow if it were drawn before the bloom.
    bloom.settings.intensity = 0.5f;
    bloom.settings.threshold = 0.6f;
    bloom.settings.threshold_softness = 0.2f;
    OverlayDraws overlay;
    gpu::DrawItem text;  // a white square at pixels [24, 36) x [10, 22)
    text.sprite.origin[0] = 24;
    text.sprite.origin[1] = 10;
    text.sprite.axes[0] = 12;
    text.sprite.axes[3] = 12;
    overlay.items.push_back(text);
    world.spawn(cam, Transform{}, Hdr{}, bloom, overlay);
    app->update();

    RenderContext& ctx = world.resource_mut<RenderContext>().bypass_change_detection();
    auto px = ctx.gpu->read_target(gpu::Target{ctx.headless_window});
    ASSERT_TRUE(px.has_value());
    EXPECT_TRUE(near(px->at(30, 16), {255, 255, 255, 255})) << "the overlay";
    // The corner serves as reference for the scene's own colour. Linear 0.02 encodes to about 39
    // in sRGB, so the limit of 60 rules out a corner that is itself lit.
    const Rgba dark = px->at(2, 2);
    EXPECT_LT(dark[0], 60);
    // The square covers x 24 to 35 and y 10 to 21, so the first four points are the nearest pixels
    // outside each edge, and the fifth lies a little further out.
    for (auto [x, y] : {std::pair{23u, 16u}, {36u, 16u}, {30u, 9u}, {30u, 22u}, {39u, 16u}})
        EXPECT_TRUE(near(px->at(x, y), dark)) << "glow beside the overlay at " << x << ", " << y;
    EXPECT_EQ(validation_errors(*app), 0u);
}

// A held window leaves out the cameras whose picture only the window shows
// once they drew (their first draw makes the driver's pipelines, which the
// first frame shown must not wait for); their items are still gathered, and
// other passes into images run as ever.
TEST(RenderPlugin, AHeldFrameLeavesOutTheWindowOnlyCamerasOnceTheyDrew) {
    auto app = headless_app({8, 8});
    World& world = app->world();
    GpuStores gpu = gpu_stores(world);
    ASSERT_TRUE(gpu);
    const ImageId scene = gpu.create_image({{8, 8}, Format::Rgba8Srgb, Sampling::Smooth, true});
    const ImageId kept = gpu.create_image({{8, 8}, Format::Rgba8Srgb, Sampling::Smooth, true});
    Camera for_window;
    for_window.target = RenderTarget::to_image(scene);
    for_window.clear = ClearColorConfig::custom(Color{0, 0, 0, 1});
    for_window.window_only = true;
    world.spawn(for_window, Transform{});
    // Copied from the first camera, so the two differ in target and window_only alone, and any
    // difference between the images comes from the hold.
    Camera other = for_window;
    other.target = RenderTarget::to_image(kept);
    other.window_only = false;
    world.spawn(other, Transform{});
    Sprite sprite;
    sprite.custom_size = std::array<float, 2>{8, 8};
    const Entity drawn = world.spawn(sprite, Transform{});
    auto pixel = [&](ImageId id) {
        auto px = world.resource_mut<RenderContext>().bypass_change_detection().gpu->read_target(gpu::Target{id});
        // A failed read gives all zeros, which matches no expected colour because those all have
        // alpha 255.
        return px ? px->at(4, 4) : Rgba{};
    };
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    const RenderContext& ctx = world.resource<RenderContext>();
    world.resource_mut<RenderContext>().bypass_change_detection().hold_window = true;
    struct Step {
        Color colour;
        bool held;
        Rgba scene, kept;
    };
    // Each row depends on the ones before, as an image left out keeps its last picture: in the
    // second row scene still shows the red of the first, in the fourth the blue of the third,
    // while kept follows the sprite every time.
    const Step steps[] = {
        {{1, 0, 0, 1}, true, red, red},       // never drawn: drawn once
        {{0, 1, 0, 1}, true, red, green},     // left out
        {{0, 0, 1, 1}, false, blue, blue},    // let go
        {{1, 0, 0, 1}, true, blue, red},      // held again: left out
    };
    for (const Step& step : steps) {
        world.resource_mut<RenderContext>().bypass_change_detection().hold_window = step.held;
        world.get_mut<Sprite>(drawn)->color = step.colour;
        app->update();
        EXPECT_TRUE(near(pixel(scene), step.scene)) << "window's camera, held " << step.held;
        EXPECT_TRUE(near(pixel(kept), step.kept)) << "other camera, held " << step.held;
        // Both passes are counted in held frames too, each with the one sprite gathered, so
        // leaving a camera out skips its drawing and not its entry in the frame.
        ASSERT_EQ(ctx.frame.count, 2u);
        for (size_t k = 0; k < ctx.frame.count; ++k) EXPECT_EQ(ctx.frame.passes[k].items.size(), 1u) << k;
    }
    EXPECT_EQ(validation_errors(*app), 0u);
}

// A hold kept by a module's resource makes images the sampling asked for
// reads them with, and outlives the renderer without reaching it.
TEST(GpuStores, ImagesSampleAsAskedAndAHoldOutlivesTheRenderer) {
    auto app = headless_app({32, 8});
    World& world = app->world();
    GpuStores gpu = gpu_stores(world);
    ASSERT_TRUE(gpu);
    // Two texels, red then blue, drawn 32 pixels wide: one picture a sampling.
    const std::vector<uint8_t> two{255, 0, 0, 255, 0, 0, 255, 255};
    const ImageId crisp = gpu.create_image({{2, 1}, Format::Rgba8Srgb, Sampling::Texels}, std::vector<uint8_t>(two));
    const ImageId blocky = gpu.create_image({{2, 1}, Format::Rgba8Srgb, Sampling::Blocky}, std::vector<uint8_t>(two));
    // Format and sampling are left at their defaults, and the smooth case below expects those to
    // blend.
    const ImageId smooth = gpu.create_image({{2, 1}}, std::vector<uint8_t>(two));
    Camera cam;
    cam.clear = ClearColorConfig::custom(Color{0, 0, 0, 1});
    const Entity camera = world.spawn(cam, Transform{});
    Sprite sprite;
    sprite.custom_size = std::array<float, 2>{32, 8};
    const Entity shown = world.spawn(sprite, Transform{});
    struct Case {
        const char* what;
        ImageId image;
        bool blended;  // the pixel left of the middle mixes both texels
    };
    for (const Case& c : {Case{"texels", crisp, false}, Case{"blocky", blocky, false}, Case{"smooth", smooth, true}}) {
        world.get_mut<Sprite>(shown)->image = c.image;
        app->update();
        RenderContext& ctx = world.resource_mut<RenderContext>().bypass_change_detection();
        auto px = ctx.gpu->read_target(gpu::Target{ctx.headless_window});
        ASSERT_TRUE(px.has_value());
        // Pixel 1 lies left of the first texel's centre, which falls at x = 8, so it stays pure
        // red even with blending.
        EXPECT_TRUE(near(px->at(1, 4), {255, 0, 0, 255})) << c.what;
        const Rgba mid = px->at(15, 4);
        // The texels meet at x = 16. The centre of pixel 15 is at 15.5 / 16 = 0.97 texels, between
        // the texel centres at 0.5 and 1.5, so blending gives about 47% blue; without it the pixel
        // is plain red and its blue stays under 40.
        EXPECT_EQ(mid[2] > 40 && mid[0] > 40, c.blended) << c.what << ": " << int(mid[0]) << ", " << int(mid[2]);
    }
    EXPECT_EQ(validation_errors(*app), 0u);

    world.despawn(camera);
    // Since gpu is declared after app, it would be destroyed first at the end of the test. Exiting
    // here is what makes the hold outlive the renderer.
    world.request_exit();
    app->update();  // lets the renderer go
    EXPECT_FALSE(gpu);
    EXPECT_EQ(gpu.create_image({{2, 1}}, std::vector<uint8_t>(two)), ImageId{});
    // Neither call returns anything to compare; with the renderer gone, the test asks only that
    // they come back without reaching it.
    gpu.write_image(crisp, two);
    gpu.remove_image(smooth);
}

}  // namespace
}  // namespace kestrova::engine::render
