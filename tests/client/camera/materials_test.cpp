/*
 * Draws the light-map material and the screen material on the GPU and compares every pixel with a
 * reference computed on the CPU. Each case writes its parameter block into an existing material,
 * draws one quad over the target, reads the picture back and lets Mismatch count the pixels that
 * differ. The two CameraReference tests need no GPU: they hold the reference itself to known
 * figures, so that shader and reference cannot drift together unnoticed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "client/camera/reference.hpp"
#include "client/camera/materials.hpp"
#include "engine/gpu/gpu_fixture.hpp"

namespace camera = kestrova::client::camera;
namespace gpu = kestrova::engine::gpu;
namespace render = kestrova::engine::render;
namespace ref = kestrova::testing;

namespace {

using gpu::testing::GpuTest;

// The stores, the material types and the quad are function-local statics, built on first use and
// shared by the tests in this process. A material must be created from the same stores its types
// were registered in, which is why types() goes through stores().
class CameraMaterials : public GpuTest {
protected:
    static render::GpuStores& stores() {
        static render::GpuStores s{gpu::testing::shared_renderer_ptr()};
        return s;
    }
    static const camera::MaterialTypes& types() {
        static const camera::MaterialTypes t = [] {
            auto r = camera::register_material_types(stores());
            // Checked before the dereference below, because every later draw depends on these
            // types.
            KESTROVA_CHECK(r.has_value(), "the camera's material types register");
            return *r;
        }();
        return t;
    }
    static gpu::MeshId unit_quad() {
        static const gpu::MeshId mesh = [] {
            // Positions have y up and texture coordinates have v down, so the top left corner
            // carries (0, 0). The quad is one unit wide and centred, so scaling it by the target's
            // size covers the target exactly.
            const gpu::MeshVertex quad[] = {
                {{-0.5f, 0.5f}, {0, 0}}, {{0.5f, 0.5f}, {1, 0}}, {{0.5f, -0.5f}, {1, 1}}, {{-0.5f, -0.5f}, {0, 1}}};
            const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
            return gpu().create_mesh(quad, indices);
        }();
        return mesh;
    }
    // Draws one quad with the material over the whole target and reads it back.
    static gpu::Pixels draw(gpu::MaterialId material, gpu::ImageId target, gpu::Extent size) {
        gpu::FrameDesc frame;
        gpu::CameraPass& pass = GpuTest::pixel_pass(frame, target, size);
        // Cleared to opaque black, so any part the quad failed to cover would read back as black
        // and not as an earlier case's picture.
        pass.clear = gpu::Color{0, 0, 0, 1};
        pass.items.push_back(gpu::mesh_item(
            unit_quad(), material, gpu::Affine2{{float(size.width), 0}, {0, float(size.height)}, {0, 0}}, 0.0f));
        EXPECT_TRUE(gpu().render(frame));
        auto px = gpu().read_target(gpu::Target{target});
        KESTROVA_CHECK(px.has_value(), "the target reads back");
        return *px;
    }
};

// light is x, y, radius and intensity in canvas pixels; color is red, green, blue and the vertical
// squash.
void set_light(camera::LitParams& p, std::size_t i, camera::Vec4 light, camera::Vec4 color) {
    p.lights[i] = light;
    p.colors[i] = color;
}

// Counts pixels further than `slack` codes from the reference in any channel.
struct Mismatch {
    int count = 0;
    std::string first;
    // Returns at the first channel that is off, so count is a number of pixels and not of
    // channels. Only the first bad pixel is described, which keeps a wholly wrong picture from
    // flooding the log.
    void check(uint32_t x, uint32_t y, std::array<uint8_t, 4> got, std::array<int, 4> want, int slack) {
        for (int c = 0; c < 4; ++c)
            if (std::abs(int(got[c]) - want[c]) > slack) {
                if (count++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") channel " + std::to_string(c) +
                            ": " + std::to_string(got[c]) + " vs " + std::to_string(want[c]);
                return;
            }
    }
};

constexpr gpu::Extent kLightMap{160, 90};

camera::LitParams lit_base() {
    camera::LitParams p;
    p.canvas = {float(kLightMap.width), float(kLightMap.height), 0, 0};
    // Left, top, right and bottom edges. They leave 30 pixels at each side, 12 above and 20 below,
    // so every case covers ambient light both inside and outside the arena.
    p.arena = {30, 12, 130, 70};
    p.ambient = {0.8f, 0.85f, 1.0f, 1.0f};
    return p;
}

}  // namespace

TEST_F(CameraMaterials, LightMapMatchesTheReference) {
    struct Case {
        std::string name;
        camera::LitParams params;
    };
    std::vector<Case> cases;
    cases.push_back({"initial block", camera::LitParams{}});
    // The canvas must match the target, because light positions are in canvas pixels; the other
    // values keep their defaults.
    cases.back().params.canvas = {float(kLightMap.width), float(kLightMap.height), 0, 0};
    cases.push_back({"no lights", lit_base()});
    {
        auto p = lit_base();
        p.ambient = {0.5f, 0.6f, 0.7f, 0.6f};  // ambient outside the arena scaled down
        cases.push_back({"ambient outside", p});
    }
    {
        auto p = lit_base();
        p.effects[1] = 96;
        // The strides scatter the lights: 37 shares no factor with 150, so all 96 have different x
        // positions between 5 and 154. Radii run from 6 to 24, and colours repeat in short cycles.
        for (std::size_t i = 0; i < 96; ++i)
            set_light(p, i, {float(5 + (i * 37) % 150), float(4 + (i * 23) % 82), 6.0f + float(i % 7) * 3.0f, 0.4f},
                      {float(i % 3) * 0.5f, 1.0f - float(i % 4) * 0.2f, 0.3f + float(i % 5) * 0.1f, 1.0f});
        // The case takes its own copy of p, so raising the count below leaves this one at 96.
        cases.push_back({"96 lights", p});
        // A count past the 96 slots uses the 96 and reads nothing beyond.
        p.effects[1] = 500;
        cases.push_back({"count past the slots", p});
    }
    {
        auto p = lit_base();
        p.effects[1] = 2.9f;  // two lights; the third is never read
        set_light(p, 0, {30, 40, 25, 1.5f}, {1.0f, 0.7f, 0.3f, 1.0f});  // on the arena's left edge
        set_light(p, 1, {80, 70, 30, 0.8f}, {0.3f, 0.5f, 1.0f, 2.5f});  // bottom edge, squashed flat
        // Strong and in the middle of the arena, so a count rounded up to 3 would show at once.
        set_light(p, 2, {80, 40, 60, 5.0f}, {1, 1, 1, 1});
        cases.push_back({"edge lights, squash, 2.9 lights", p});
    }
    {
        auto p = lit_base();
        p.effects[1] = 3;
        set_light(p, 0, {80, 40, 40, 4.0f}, {1, 1, 1, 1});     // saturates to 1.0 at the centre
        set_light(p, 1, {20, 20, 0, 9.0f}, {1, 1, 1, 1});      // radius 0: nothing
        set_light(p, 2, {140, 45, 12, 1.0f}, {0.2f, 1.0f, 0.2f, 0.0f});  // squash 0: a vertical band
        cases.push_back({"bright, zero radius, zero squash", p});
    }

    const gpu::ImageId target =
        gpu().create_image(kLightMap, gpu::Format::Rgba8Srgb, gpu::SamplerDesc{}, true);
    // One material serves every case, so the loop also proves that a new block replaces the old
    // one completely: lights left over from the case before would show as mismatches.
    camera::LitMaterial material = camera::create_lit_material(stores(), types(), cases.front().params);
    for (const Case& c : cases) {
        // The result is not checked here, since the first case sets the very block the material
        // was created with and so changes nothing.
        camera::set_lit_params(stores(), material, c.params);
        const gpu::Pixels px = draw(material.id, target, kLightMap);
        Mismatch bad;
        for (uint32_t y = 0; y < px.height; ++y)
            for (uint32_t x = 0; x < px.width; ++x) {
                // The reference takes positions from 0 to 1 at pixel centres: column 0 of 160 is
                // 0.5 / 160 = 0.003125.
                const auto want = ref::lit_pixel(c.params, (float(x) + 0.5f) / float(px.width),
                                                 (float(y) + 0.5f) / float(px.height));
                // The target encodes colour as sRGB but keeps alpha linear, so the two are
                // converted differently before the bytes are compared. The slack of 2 codes allows
                // for rounding and for the GPU's own arithmetic.
                bad.check(x, y, px.at(x, y),
                          {ref::linear_to_srgb_byte(want[0]), ref::linear_to_srgb_byte(want[1]),
                           ref::linear_to_srgb_byte(want[2]), ref::linear_byte(want[3])},
                          2);
            }
        EXPECT_EQ(bad.count, 0) << c.name << ": first at " << bad.first;
        // The block is uploaded only when a value differs.
        EXPECT_FALSE(camera::set_lit_params(stores(), material, c.params)) << c.name;
    }
    // The GPU must have finished with the target before it is removed.
    gpu().wait_idle();
    gpu().remove_image(target);
}

TEST(CameraReference, LightMapEdgeValues) {
    // The falloff figures of the cave outside the arena, by distance from its left and bottom edges.
    camera::LitParams p;
    // A canvas of 1000 makes a distance in pixels a plain fraction: 10 pixels left of the arena is
    // x = 0.19.
    p.canvas = {1000, 1000, 0, 0};
    p.arena = {200, 100, 800, 600};
    struct Case {
        float distance;
        float left, below;
    };
    const Case cases[] = {{1, 0.46f, 0.45f}, {5, 0.60f, 0.55f}, {10, 0.77f, 0.67f},
                          {20, 0.92f, 0.84f}, {50, 0.83f, 0.83f}, {130, 0.42f, 0.42f}};
    for (const Case& c : cases) {
        // The map stores half the light, hence the factor 2: 0.77 at distance 10 is stored as
        // about 0.385. Height 0.3 lies between the arena's top and bottom, so only the distance to
        // the left edge counts.
        const float left = ref::lit_pixel(p, (200 - c.distance) / 1000, 0.3f)[0] * 2;
        // Here x = 0.5 lies between the left and right edges, so only the distance below the arena
        // counts.
        const float below = ref::lit_pixel(p, 0.5f, (600 + c.distance) / 1000)[0] * 2;
        EXPECT_NEAR(left, c.left, 0.011f) << c.distance;
        EXPECT_NEAR(below, c.below, 0.011f) << c.distance;
    }
    // On the border the ambient is undimmed; inside, ambient 1 stores 0.5.
    EXPECT_FLOAT_EQ(ref::lit_pixel(p, 0.2f, 0.3f)[0], 0.5f);
}

TEST_F(CameraMaterials, ComposedPictureMatchesTheReference) {
    constexpr gpu::Extent kOut{96, 54};
    struct Case {
        std::string name;
        camera::ScreenParams params;
        std::array<uint8_t, 4> light_map;  // sRGB rgb, linear alpha
    };
    // 188 decodes to about 0.503, and the map holds half the light, so the scene keeps its
    // brightness almost exactly. Alpha weighs the haze, so 0 means none whatever the haze
    // strength.
    const std::array<uint8_t, 4> unlit{188, 188, 188, 0};  // light 1.0
    // fx is vignette, saturation, haze and fade, in that order; flash is a colour with its
    // strength last.
    auto params = [](camera::Vec4 fx, camera::Vec4 flash = {0, 0, 0, 0}, camera::Vec4 sizes = {480, 270, 1920, 1080}) {
        camera::ScreenParams p;
        p.sizes = sizes;
        p.fx = fx;
        p.flash = flash;
        return p;
    };
    // Most cases move one effect away from its neutral value, so a failing name points at the step
    // at fault. The first sets a haze of 0.3 but still expects the plain scene, because the light
    // map's alpha is 0.
    const Case cases[] = {
        {"scene unchanged", params({0, 1, 0.3f, 0}), unlit},
        {"initial block", camera::ScreenParams{}, {150, 120, 90, 200}},
        {"grey", params({0, 0, 0, 0}), {200, 170, 120, 0}},
        {"over-saturated", params({0, 1.6f, 0, 0}), unlit},
        {"haze", params({0, 1, 0.5f, 0}), {120, 120, 120, 255}},
        {"haze off", params({0, 1, 0, 0}), {120, 120, 120, 255}},
        {"strong vignette", params({1.0f, 1, 0, 0}), unlit},
        {"full flash, then fade", params({0.22f, 1, 0, 0.6f}, {1.0f, 0.9f, 0.6f, 1.0f}), unlit},
        {"half flash", params({0.22f, 1, 0, 0}, {1, 1, 1, 0.5f}), unlit},
        {"fade 1", params({0, 1, 0, 1.0f}), unlit},
        {"fade 0.5", params({0, 1, 0, 0.5f}), unlit},
        {"negative fade", params({0, 1, 0, -0.5f}), unlit},
        {"height below 1", params({0.6f, 1, 0, 0.2f}, {0, 0, 0, 0}, {0.25f, 0.5f, 1, 1}), unlit},
    };
    const std::array<uint8_t, 4> scene_srgb{210, 140, 70, 255};
    const std::vector<uint8_t> scene_px = [&] {
        // The image is one flat colour, so the sampled value is the same wherever a pixel looks it
        // up, and the reference can use a single base colour for the whole picture.
        std::vector<uint8_t> v;
        for (int i = 0; i < 8 * 8; ++i) v.insert(v.end(), scene_srgb.begin(), scene_srgb.end());
        return v;
    }();
    const gpu::ImageId scene =
        gpu().create_image_from_pixels({8, 8}, gpu::Format::Rgba8Srgb, gpu::SamplerDesc{}, scene_px);
    const gpu::ImageId light_map = gpu().create_image({4, 4}, gpu::Format::Rgba8Srgb, gpu::SamplerDesc{}, false);
    const gpu::ImageId target = gpu().create_image(kOut, gpu::Format::Rgba8Srgb, gpu::SamplerDesc{}, true);
    // The software path's material adds its third image, the bloom, to the
    // lit colour: every step after that reaches the bloom too.
    const std::array<uint8_t, 4> bloom_srgb{120, 90, 40, 255};
    std::vector<uint8_t> bloom_px;
    for (int i = 0; i < 2 * 2; ++i) bloom_px.insert(bloom_px.end(), bloom_srgb.begin(), bloom_srgb.end());
    const gpu::ImageId bloom =
        gpu().create_image_from_pixels({2, 2}, gpu::Format::Rgba8Srgb, gpu::SamplerDesc{}, bloom_px);
    // The reference calculates in linear light, so the sRGB bytes are decoded first, as the GPU
    // does when it samples an sRGB image.
    const ref::Vec3 base{ref::srgb_to_linear(scene_srgb[0]), ref::srgb_to_linear(scene_srgb[1]),
                         ref::srgb_to_linear(scene_srgb[2])};
    const ref::Vec3 added{ref::srgb_to_linear(bloom_srgb[0]), ref::srgb_to_linear(bloom_srgb[1]),
                          ref::srgb_to_linear(bloom_srgb[2])};

    // The still material leaves out what a neutral block does nothing with:
    // saturation 1, no flash, no fade.
    const auto neutral = [](const camera::ScreenParams& p) { return p.fx[1] == 1.0f && p.flash[3] == 0.0f && p.fx[3] <= 0.0f; };
    // Three variants: without bloom, with bloom, and the still one with bloom. The still material
    // sees only neutral blocks, because it lacks the steps that the others would need. A negative
    // fade counts as neutral and must leave the picture unchanged there too.
    for (const auto& [with_bloom, still] : {std::pair{false, false}, {true, false}, {true, true}}) {
        camera::ScreenMaterial material = camera::create_screen_material(
            stores(), types(), scene, light_map, {}, with_bloom ? bloom : gpu::ImageId{}, still);
        for (const Case& c : cases) {
            if (still && !neutral(c.params)) continue;
            std::vector<uint8_t> lm;
            // One entry for each of the 4 x 4 texels.
            for (int i = 0; i < 16; ++i) lm.insert(lm.end(), c.light_map.begin(), c.light_map.end());
            // Only the contents change; the material keeps pointing at the same image and needs no
            // rebuilding.
            gpu().write_image(light_map, lm);
            camera::set_screen_params(stores(), material, c.params);
            const gpu::Pixels px = draw(material.id, target, kOut);
            const ref::Vec4 lm_value{ref::srgb_to_linear(c.light_map[0]), ref::srgb_to_linear(c.light_map[1]),
                                     ref::srgb_to_linear(c.light_map[2]), float(c.light_map[3]) / 255.0f};
            Mismatch bad;
            for (uint32_t y = 0; y < px.height; ++y)
                for (uint32_t x = 0; x < px.width; ++x) {
                    const auto want = ref::screen_pixel(c.params, base, lm_value, (float(x) + 0.5f) / float(px.width),
                                                        (float(y) + 0.5f) / float(px.height),
                                                        with_bloom ? added : ref::Vec3{0, 0, 0});
                    // The composed picture must be opaque whatever the light map's alpha is, so
                    // 255 is expected outright.
                    bad.check(x, y, px.at(x, y),
                              {ref::linear_to_srgb_byte(want[0]), ref::linear_to_srgb_byte(want[1]),
                               ref::linear_to_srgb_byte(want[2]), 255},
                              2);
                }
            EXPECT_EQ(bad.count, 0) << c.name << (with_bloom ? " with bloom" : "") << (still ? ", still" : "")
                                    << ": first at " << bad.first;
        }
    }
    // The materials of all three rounds sampled these images, so they go only after the last draw
    // has finished.
    gpu().wait_idle();
    for (auto id : {scene, light_map, target, bloom}) gpu().remove_image(id);
}

TEST(CameraReference, ComposedEdgeValues) {
    const ref::Vec3 white{1, 1, 1};
    const ref::Vec4 unlit{0.5f, 0.5f, 0.5f, 0.0f};
    camera::ScreenParams p;
    // The initial vignette keeps 78 % from 1.15 on.
    const float aspect = 480.0f / 270.0f;
    // Distance from the centre is measured in canvas heights, so dividing by the aspect turns 1.2
    // into a horizontal offset of 0.675. That point, x = 1.175, lies outside the picture, which
    // the reference accepts because it only evaluates a formula.
    EXPECT_NEAR(ref::screen_pixel(p, white, unlit, 0.5f + 1.2f / aspect, 0.5f)[0], 0.78f, 1e-5f);
    // A full fade blacks out the centre; a half fade keeps 50 % at the centre and 72.5 % further out.
    p.fx = {0, 1, 0, 1};
    EXPECT_EQ(ref::screen_pixel(p, white, unlit, 0.5f, 0.5f)[0], 0.0f);
    p.fx = {0, 1, 0, 0.5f};
    EXPECT_NEAR(ref::screen_pixel(p, white, unlit, 0.5f, 0.5f)[0], 0.5f, 1e-6f);
    // The offset is 0.6 canvas heights, or x = 0.8375. The fade closes unevenly, so a point away
    // from the centre keeps more light than the centre does.
    EXPECT_NEAR(ref::screen_pixel(p, white, unlit, 0.5f + 0.6f / aspect, 0.5f)[0], 0.725f, 1e-5f);
}
