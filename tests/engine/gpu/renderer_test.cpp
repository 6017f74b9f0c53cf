#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "embedded/test_tint_material.hpp"
#include "engine/gpu/gpu_fixture.hpp"

namespace kestrova::engine::gpu {
namespace {

using testing::GpuTest;
using testing::sprite_at;
using Rgba = std::array<uint8_t, 4>;

constexpr Extent kSize{64, 48};

// Pixel (x, y) of a pixel_pass target, y downward, from world (wx, wy).
Rgba pixel(const Pixels& p, float wx, float wy) {
    return p.at(uint32_t(wx + float(p.width) / 2), uint32_t(float(p.height) / 2 - wy));
}

// A texture from rows of RGBA texels.
ImageId texture(Renderer& gpu, uint32_t w, uint32_t h, std::vector<uint8_t> rgba, Filter filter = Filter::Nearest) {
    SamplerDesc s;
    s.mag = s.min = s.mip = filter;
    return gpu.create_image_from_pixels({w, h}, Format::Rgba8Srgb, s, rgba);
}

// GPUs may round an sRGB encoding either way at the half code; one code of
// slack per channel, no more.
::testing::AssertionResult near(const Rgba& actual, const Rgba& expected) {
    for (size_t c = 0; c < 4; ++c)
        if (std::abs(int(actual[c]) - int(expected[c])) > 1)
            return ::testing::AssertionFailure() << "got (" << int(actual[0]) << ", " << int(actual[1]) << ", "
                                                 << int(actual[2]) << ", " << int(actual[3]) << "), expected ("
                                                 << int(expected[0]) << ", " << int(expected[1]) << ", "
                                                 << int(expected[2]) << ", " << int(expected[3]) << ")";
    return ::testing::AssertionSuccess();
}

Pixels render_and_read(Renderer& gpu, const FrameDesc& frame, ImageId target) {
    EXPECT_TRUE(gpu.render(frame));
    auto px = gpu.read_target(Target{target});
    EXPECT_TRUE(px.has_value());
    return px.has_value() ? std::move(px).value() : Pixels{};
}

TEST_F(GpuTest, SpritesDrawInDepthOrderWithTintsAndFlips) {
    const ImageId target = gpu().create_image(kSize, Format::Rgba8Srgb, SamplerDesc{}, true);
    const ImageId white = texture(gpu(), 1, 1, {255, 255, 255, 255});
    // Left texel red, right texel blue.
    const ImageId red_blue = texture(gpu(), 2, 1, {255, 0, 0, 255, 0, 0, 255, 255});

    FrameDesc frame;
    CameraPass& pass = testing::GpuTest::pixel_pass(frame, target, kSize);
    pass.clear = Color{0, 0, 0, 1};
    // Listed front to back: depth, not list order, decides what is in front.
    pass.items.push_back(sprite_at(white, -16, 8, 16, 16, Color{0, 1, 0, 1}, 5.0f));   // green, in front
    pass.items.push_back(sprite_at(white, -12, 8, 16, 16, Color{1, 0, 0, 1}, 1.0f));   // red, behind
    // Equal depths keep list order: the later one is drawn over the earlier.
    pass.items.push_back(sprite_at(white, 12, 8, 16, 16, Color{0, 0, 1, 1}, 2.0f));
    pass.items.push_back(sprite_at(white, 16, 8, 16, 16, Color{1, 1, 0, 1}, 2.0f));
    // A linear tint of 0.5 stores the sRGB code 188; alpha blends over the clear colour.
    pass.items.push_back(sprite_at(white, -16, -12, 8, 8, Color{0.5f, 0.5f, 0.5f, 1}, 0.0f));
    pass.items.push_back(sprite_at(white, -4, -12, 8, 8, Color{1, 1, 1, 0.5f}, 0.0f));
    // The two-texel texture unflipped and flipped horizontally.
    pass.items.push_back(sprite_at(red_blue, 8, -12, 8, 8, Color{}, 0.0f));
    DrawItem flipped = sprite_at(red_blue, 20, -12, 8, 8, Color{}, 0.0f);
    std::swap(flipped.sprite.uv[0], flipped.sprite.uv[2]);
    pass.items.push_back(flipped);

    const Pixels px = render_and_read(gpu(), frame, target);
    struct Case {
        const char* what;
        float x, y;
        Rgba expected;
    };
    const Case cases[] = {
        {"overlap: green is in front", -10.5f, 8.5f, {0, 255, 0, 255}},
        {"red alone", -5.5f, 8.5f, {255, 0, 0, 255}},
        {"equal depth: later wins", 10.5f, 8.5f, {255, 255, 0, 255}},
        {"blue alone", 5.5f, 8.5f, {0, 0, 255, 255}},
        {"linear 0.5 tint", -15.5f, -11.5f, {188, 188, 188, 255}},
        {"half alpha over black", -3.5f, -11.5f, {188, 188, 188, 255}},
        {"unflipped left texel", 5.5f, -11.5f, {255, 0, 0, 255}},
        {"unflipped right texel", 10.5f, -11.5f, {0, 0, 255, 255}},
        {"flipped left texel", 17.5f, -11.5f, {0, 0, 255, 255}},
        {"flipped right texel", 22.5f, -11.5f, {255, 0, 0, 255}},
        {"clear colour", 0.5f, 20.5f, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) EXPECT_TRUE(near(pixel(px, c.x, c.y), c.expected)) << c.what;
}

TEST_F(GpuTest, CameraRendersIntoAnImageThatALaterCameraSamples) {
    SamplerDesc nearest;
    nearest.mag = nearest.min = Filter::Nearest;
    const ImageId inner = gpu().create_image({16, 16}, Format::Rgba8Srgb, nearest, true);
    const ImageId target = gpu().create_image(kSize, Format::Rgba8Srgb, SamplerDesc{}, true);
    const ImageId white = texture(gpu(), 1, 1, {255, 255, 255, 255});

    FrameDesc frame;
    // Listed first but ordered last: it samples what the inner camera drew this frame.
    CameraPass& outer = testing::GpuTest::pixel_pass(frame, target, kSize);
    outer.order = 0;
    outer.clear = Color{0, 0, 0, 1};
    outer.items.push_back(sprite_at(inner, 0, 0, 32, 32, Color{}, 0.0f));
    CameraPass& first = pixel_pass(frame, inner, {16, 16});
    first.order = -1;
    first.clear = Color{0, 0, 1, 1};
    first.items.push_back(sprite_at(white, -4, 4, 8, 8, Color{1, 0, 0, 1}, 0.0f));  // top-left quarter

    for (int round = 0; round < 2; ++round) {  // the second frame reuses every cached object
        const Pixels px = render_and_read(gpu(), frame, target);
        EXPECT_TRUE(near(pixel(px, -8, 8), (Rgba{255, 0, 0, 255}))) << round;
        EXPECT_TRUE(near(pixel(px, 8, 8), (Rgba{0, 0, 255, 255}))) << round;
        EXPECT_TRUE(near(pixel(px, 8, -8), (Rgba{0, 0, 255, 255}))) << round;
        EXPECT_TRUE(near(pixel(px, 24, 0), (Rgba{0, 0, 0, 255}))) << round;
    }
}

TEST_F(GpuTest, AnImageTargetStartsFromAnotherPictureInPlaceOfItsClear) {
    const ImageId backdrop = gpu().create_image({16, 16}, Format::Rgba8Srgb, SamplerDesc{}, true);
    const ImageId other_size = gpu().create_image({8, 8}, Format::Rgba8Srgb, SamplerDesc{}, true);
    const ImageId target = gpu().create_image({16, 16}, Format::Rgba8Srgb, SamplerDesc{}, true);
    const ImageId white = texture(gpu(), 1, 1, {255, 255, 255, 255});

    const auto frame_with = [&](bool draw_backdrop, ImageId start) {
        FrameDesc frame;
        CameraPass& pass = pixel_pass(frame, target, {16, 16});
        pass.clear = Color{1, 0, 0, 1};
        pass.start_from = start;
        // Half white over the top-left quarter: a picture that kept the last
        // frame's would brighten it frame after frame.
        pass.items.push_back(sprite_at(white, -4, 4, 8, 8, Color{1, 1, 1, 0.5f}, 0.0f));
        if (draw_backdrop) {
            CameraPass& under = pixel_pass(frame, backdrop, {16, 16});
            under.order = -1;
            under.clear = Color{0, 0, 1, 1};
            under.items.push_back(sprite_at(white, 4, -4, 8, 8, Color{0, 1, 0, 1}, 0.0f));
        }
        return frame;
    };
    const Rgba half_over_blue{188, 188, 255, 255};
    struct Case {
        const char* what;
        bool draw_backdrop;
        ImageId start;
        Rgba top_left, bottom_right, top_right;
    };
    const Case cases[] = {
        {"not drawn yet: transparent black, as made", false, backdrop, {188, 188, 188, 128}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"drawn this frame, before", true, backdrop, half_over_blue, {0, 255, 0, 255}, {0, 0, 255, 255}},
        {"kept from the frame before", false, backdrop, half_over_blue, {0, 255, 0, 255}, {0, 0, 255, 255}},
        {"and again", false, backdrop, half_over_blue, {0, 255, 0, 255}, {0, 0, 255, 255}},
        {"another size: the clear", false, other_size, {255, 188, 188, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}},
        {"none: the clear", false, ImageId{}, {255, 188, 188, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}},
    };
    // The other size's picture has been drawn, so only its size turns it down.
    FrameDesc small;
    pixel_pass(small, other_size, {8, 8}).clear = Color{0, 1, 0, 1};
    ASSERT_TRUE(gpu().render(small));
    for (const Case& c : cases) {
        const Pixels px = render_and_read(gpu(), frame_with(c.draw_backdrop, c.start), target);
        EXPECT_TRUE(near(pixel(px, -4, 4), c.top_left)) << c.what;
        EXPECT_TRUE(near(pixel(px, 4, -4), c.bottom_right)) << c.what;
        EXPECT_TRUE(near(pixel(px, 4, 4), c.top_right)) << c.what;
    }
    gpu().wait_idle();
    for (auto id : {backdrop, other_size, target, white}) gpu().remove_image(id);
}

// A picture drawn once from textures and kept is drawn again when their
// count of writes moves: every way of giving texels moves it, drawing does not.
TEST_F(GpuTest, AnImagesCountOfWritesMovesWithEveryNewPictureOnly) {
    const ImageId a = texture(gpu(), 2, 2, std::vector<uint8_t>(16, 255));
    const ImageId b = texture(gpu(), 2, 2, std::vector<uint8_t>(16, 0));
    const ImageId target = gpu().create_image({4, 4}, Format::Rgba8Srgb, SamplerDesc{}, true);
    const std::vector<uint8_t> texels(16, 128);
    const auto draw = [&] {
        FrameDesc frame;
        pixel_pass(frame, target, {4, 4}).items.push_back(sprite_at(a, 0, 0, 4, 4, Color{}, 0.0f));
        EXPECT_TRUE(gpu().render(frame));
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        ImageId image;
        bool moves;
    };
    const Case cases[] = {
        {"drawn from", draw, a, false},
        {"drawn into", draw, target, false},
        {"written whole", [&] { gpu().write_image(a, texels); }, a, true},
        {"written in rows", [&] { gpu().write_image_rows(a, 1, 1, texels); }, a, true},
        {"a rectangle written", [&] { gpu().write_image_rect(a, {0, 0, 1, 1}, texels); }, a, true},
        {"swapped: one", [&] { gpu().swap_images(a, b); }, a, true},
        {"resized", [&] { gpu().resize_image(target, {8, 8}); }, target, true},
    };
    for (const Case& c : cases) {
        const uint32_t before = gpu().image_writes(c.image);
        c.act();
        EXPECT_EQ(gpu().image_writes(c.image) > before, c.moves) << c.what;
    }
    // A swap leaves each above what both were, so a picture drawn from either sees it.
    const uint32_t most = std::max(gpu().image_writes(a), gpu().image_writes(b));
    gpu().swap_images(a, b);
    EXPECT_GT(gpu().image_writes(a), most);
    EXPECT_GT(gpu().image_writes(b), most);
    gpu().wait_idle();
    gpu().remove_image(b);
    EXPECT_EQ(gpu().image_writes(b), 0u) << "removed";
    for (auto id : {a, target}) gpu().remove_image(id);
}

TEST_F(GpuTest, CustomMaterialReadsItsUniformBlockAndTextures) {
    MaterialTypeDesc desc;
    desc.name = "TintMaterial";
    desc.fragment_spirv = embedded::test_tint_material();
    desc.bindings = {{0, BindingKind::Uniform, 0}, {1, BindingKind::Texture, 0}, {2, BindingKind::Sampler, 0}};
    desc.uniform_size = 64;
    auto type = gpu().register_material_type(desc);
    ASSERT_TRUE(type.has_value()) << type.error();
    // Top row red, green; bottom row blue, white: the mesh's uv (0, 0) is its top-left.
    const ImageId tex = texture(gpu(), 2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    float block[16] = {};
    block[0] = block[1] = block[2] = block[3] = 1.0f;  // tint
    block[12] = 0.0f;                                   // add, at byte 48
    const MaterialId material = gpu().create_material(
        *type, std::span(reinterpret_cast<const uint8_t*>(block), sizeof block), {tex, ImageId{}});
    const MeshVertex quad[] = {{{-0.5f, 0.5f}, {0, 0}}, {{0.5f, 0.5f}, {1, 0}}, {{0.5f, -0.5f}, {1, 1}}, {{-0.5f, -0.5f}, {0, 1}}};
    const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    const MeshId mesh = gpu().create_mesh(quad, indices);
    const ImageId target = gpu().create_image(kSize, Format::Rgba8Srgb, SamplerDesc{}, true);

    FrameDesc frame;
    CameraPass& pass = testing::GpuTest::pixel_pass(frame, target, kSize);
    pass.clear = Color{0, 0, 0, 1};
    pass.items.push_back(mesh_item(mesh, material, Affine2{{32, 0}, {0, 32}, {0, 0}}, 0.0f));

    Pixels px = render_and_read(gpu(), frame, target);
    EXPECT_TRUE(near(pixel(px, -8, 8), (Rgba{255, 0, 0, 255})));
    EXPECT_TRUE(near(pixel(px, 8, 8), (Rgba{0, 255, 0, 255})));
    EXPECT_TRUE(near(pixel(px, -8, -8), (Rgba{0, 0, 255, 255})));
    EXPECT_TRUE(near(pixel(px, 8, -8), (Rgba{255, 255, 255, 255})));
    EXPECT_TRUE(near(pixel(px, 24, 0), (Rgba{0, 0, 0, 255})));

    // A new block for the next frame: half tint plus blue at byte 48.
    block[0] = block[1] = block[2] = 0.5f;
    block[12] = 0.0f;
    block[14] = 0.25f;
    gpu().set_material_uniform(material, std::span(reinterpret_cast<const uint8_t*>(block), sizeof block));
    px = render_and_read(gpu(), frame, target);
    EXPECT_TRUE(near(pixel(px, -8, 8), (Rgba{188, 0, 137, 255})));  // (0.5, 0, 0.25) linear
}

TEST_F(GpuTest, HighDynamicRangeKeepsLightAboveOneUntilTheTarget) {
    const ImageId white = texture(gpu(), 1, 1, {255, 255, 255, 255});
    // Linear 0.25 grey: the sRGB code 137.
    const ImageId grey = texture(gpu(), 1, 1, {137, 137, 137, 255});
    struct Case {
        const char* what;
        bool hdr;
        Format target;
        Rgba bright_then_halved;  // tint 4, then black at half alpha over it
        Rgba grey_times_three;    // 0.25 x 3 = 0.75 linear, no tone mapping
    };
    const Case cases[] = {
        {"hdr onto sRGB", true, Format::Rgba8Srgb, {255, 255, 255, 255}, {225, 225, 225, 255}},
        {"hdr onto 16-bit float", true, Format::Rgba16Float, {255, 255, 255, 255}, {225, 225, 225, 255}},
        {"8-bit clamps at every draw", false, Format::Rgba8Srgb, {188, 188, 188, 255}, {225, 225, 225, 255}},
    };
    for (const Case& c : cases) {
        const ImageId target = gpu().create_image(kSize, c.target, SamplerDesc{}, true);
        FrameDesc frame;
        CameraPass& pass = testing::GpuTest::pixel_pass(frame, target, kSize);
        pass.clear = Color{0, 0, 0, 1};
        pass.hdr = c.hdr;
        pass.items.push_back(sprite_at(white, -12, 0, 16, 16, Color{4, 4, 4, 1}, 0.0f));
        pass.items.push_back(sprite_at(white, -12, 0, 16, 16, Color{0, 0, 0, 0.5f}, 1.0f));
        pass.items.push_back(sprite_at(grey, 12, 0, 16, 16, Color{3, 3, 3, 1}, 0.0f));
        const Pixels px = render_and_read(gpu(), frame, target);
        EXPECT_TRUE(near(pixel(px, -12, 0), c.bright_then_halved)) << c.what;
        EXPECT_TRUE(near(pixel(px, 12, 0), c.grey_times_three)) << c.what;
        EXPECT_TRUE(near(pixel(px, 0, 20), (Rgba{0, 0, 0, 255}))) << c.what;
        gpu().remove_image(target);
    }
}

TEST_F(GpuTest, BloomAddsLightOnlyAboveItsThreshold) {
    const ImageId white = texture(gpu(), 1, 1, {255, 255, 255, 255});
    auto draw = [&](std::optional<BloomSettings> bloom, float brightness) {
        const ImageId target = gpu().create_image({96, 64}, Format::Rgba8Srgb, SamplerDesc{}, true);
        FrameDesc frame;
        CameraPass& pass = testing::GpuTest::pixel_pass(frame, target, {96, 64});
        pass.clear = Color{0.02f, 0.02f, 0.02f, 1};
        pass.hdr = true;
        pass.bloom = bloom;
        pass.items.push_back(sprite_at(white, 0, 0, 8, 8, Color{brightness, brightness, brightness, 1}, 0.0f));
        Pixels px = render_and_read(gpu(), frame, target);
        gpu().remove_image(target);
        return px;
    };
    BloomSettings on;
    on.intensity = 0.5f;
    on.threshold = 1.0f;
    on.threshold_softness = 0.2f;
    BloomSettings off = on;
    off.intensity = 0.0f;

    const Pixels plain = draw(std::nullopt, 6.0f);
    const Pixels zero = draw(off, 6.0f);
    EXPECT_EQ(zero.rgba, plain.rgba) << "intensity 0 changes nothing";

    const Pixels dim_plain = draw(std::nullopt, 0.7f);
    const Pixels dim_bloom = draw(on, 0.7f);  // below threshold x (1 - softness)
    EXPECT_EQ(dim_bloom.rgba, dim_plain.rgba) << "nothing below the threshold blooms";

    const Pixels bloomed = draw(on, 6.0f);
    // Around the bright square, where the plain picture shows only the clear colour.
    for (float dx : {8.0f, 12.0f}) {
        const Rgba before = pixel(plain, dx, 0.5f);
        const Rgba after = pixel(bloomed, dx, 0.5f);
        EXPECT_GT(after[0], before[0] + 10) << "bloom adds light at " << dx;
        EXPECT_EQ(after[3], 255);
    }
    // Light falls off with distance from the source.
    EXPECT_GT(pixel(bloomed, 6.0f, 0.5f)[0], pixel(bloomed, 20.0f, 0.5f)[0]);
    EXPECT_TRUE(near(pixel(bloomed, 0.5f, 0.5f), (Rgba{255, 255, 255, 255})));
}

// The overlay (the UI) lies over the bloomed picture: bright text takes no
// glow, while the scene under it still blooms. It is drawn in its own order
// after every scene item, whatever the depths say.
TEST_F(GpuTest, OverlayIsDrawnOverTheBloomedPictureInItsOwnOrder) {
    const ImageId white = texture(gpu(), 1, 1, {255, 255, 255, 255});
    const Color dark{0.02f, 0.02f, 0.02f, 1};
    auto draw = [&](std::optional<BloomSettings> bloom, bool with_overlay) {
        const ImageId target = gpu().create_image({128, 64}, Format::Rgba8Srgb, SamplerDesc{}, true);
        FrameDesc frame;
        CameraPass& pass = testing::GpuTest::pixel_pass(frame, target, {128, 64});
        pass.clear = dark;
        pass.hdr = true;
        pass.bloom = bloom;
        // A bright scene sprite on the left; behind it in depth, the overlay's.
        pass.items.push_back(sprite_at(white, -40, 0, 6, 6, Color{6, 6, 6, 1}, 5.0f));
        if (with_overlay) {
            pass.overlay_first = pass.items.size();
            pass.items.push_back(sprite_at(white, 30, 0, 12, 12, Color{1, 1, 1, 1}, 9.0f));
            pass.items.push_back(sprite_at(white, 30, 0, 4, 4, Color{0, 0, 1, 1}, -9.0f));
        }
        Pixels px = render_and_read(gpu(), frame, target);
        gpu().remove_image(target);
        return px;
    };
    BloomSettings on;
    on.intensity = 0.5f;
    on.threshold = 0.6f;
    on.threshold_softness = 0.2f;

    const Pixels plain = draw(std::nullopt, false);
    const Pixels scene = draw(on, false);
    const Pixels bloomed = draw(on, true);
    // Just outside the white overlay square: the bloomed scene, untouched.
    for (auto [dx, dy] : {std::pair{7.5f, 0.5f}, {-7.5f, 0.5f}, {0.5f, 8.0f}, {0.5f, -7.0f}, {10.5f, 0.5f}})
        EXPECT_TRUE(near(pixel(bloomed, 30.0f + dx, dy), pixel(scene, 30.0f + dx, dy)))
            << "glow beside the overlay at " << dx << ", " << dy;
    EXPECT_TRUE(near(pixel(bloomed, 33.5f, 0.5f), (Rgba{255, 255, 255, 255})));
    // The later overlay item is on top although its depth is the lowest.
    EXPECT_TRUE(near(pixel(bloomed, 30.5f, 0.5f), (Rgba{0, 0, 255, 255})));
    // The scene still blooms.
    EXPECT_GT(pixel(bloomed, -34.5f, 0.5f)[0], pixel(plain, -34.5f, 0.5f)[0] + 10);
}

// At the bloom's own scale the compose takes one tap of the finest level
// filtered once at its texels; at any other scale it takes the nine taps of
// the tent itself. A scale a hair off 1 gives the nine-tap picture of the
// same light, which the one-tap picture must match to the rounding.
TEST_F(GpuTest, OneBloomTapOfTheFilteredLevelIsTheNineTapTent) {
    const ImageId white = texture(gpu(), 1, 1, {255, 255, 255, 255});
    auto draw = [&](std::optional<BloomSettings> bloom) {
        const ImageId target = gpu().create_image({160, 96}, Format::Rgba8Srgb, SamplerDesc{}, true);
        FrameDesc frame;
        CameraPass& pass = testing::GpuTest::pixel_pass(frame, target, {160, 96});
        pass.clear = Color{0.02f, 0.02f, 0.02f, 1};
        pass.hdr = true;
        pass.bloom = bloom;
        pass.items.push_back(sprite_at(white, -30, 10, 6, 6, Color{8, 6, 3, 1}, 0.0f));
        pass.items.push_back(sprite_at(white, 41, -20, 3, 9, Color{2, 5, 9, 1}, 0.0f));
        Pixels px = render_and_read(gpu(), frame, target);
        gpu().remove_image(target);
        return px;
    };
    BloomSettings one;
    one.intensity = 0.6f;
    one.max_mip_dimension = 64;  // the finest level is smaller than the picture
    BloomSettings nine = one;
    nine.scale[0] = 1.000001f;

    const Pixels plain = draw(std::nullopt);
    const Pixels a = draw(one);
    const Pixels b = draw(nine);
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    int largest = 0, bloomed = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) {
        largest = std::max(largest, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
        if (a.rgba[i] > plain.rgba[i] + 8) ++bloomed;
    }
    EXPECT_LE(largest, 1) << "one tap and nine taps differ by more than rounding";
    EXPECT_GT(bloomed, 300) << "the bloom shows";
}

// A pass that blooms into an image draws its picture into its half-float
// target untouched and leaves the bloom in that image, at the finest level's
// size, for a later pass to add; with the bloom off the image is one black
// texel.
TEST_F(GpuTest, BloomIntoAnImageLeavesThePictureAloneAndTheGlowInTheImage) {
    const ImageId white = texture(gpu(), 1, 1, {255, 255, 255, 255});
    const ImageId scene = gpu().create_image({160, 96}, Format::Rgba16Float, SamplerDesc{}, true);
    const ImageId glow = gpu().create_image({1, 1}, Format::Rgba16Float, SamplerDesc{}, true);
    auto draw = [&](std::optional<BloomSettings> bloom) {
        FrameDesc frame;
        CameraPass& pass = testing::GpuTest::pixel_pass(frame, scene, {160, 96});
        pass.clear = Color{0.02f, 0.02f, 0.02f, 1};
        pass.hdr = true;
        pass.bloom = bloom;
        pass.bloom_into = glow;
        pass.items.push_back(sprite_at(white, -30, 10, 6, 6, Color{8, 6, 3, 1}, 0.0f));
        return render_and_read(gpu(), frame, scene);
    };
    BloomSettings on;
    on.intensity = 0.6f;
    on.max_mip_dimension = 64;
    BloomSettings off = on;
    off.intensity = 0.0f;

    const Pixels plain = draw(std::nullopt);
    EXPECT_EQ(draw(on).rgba, plain.rgba) << "the picture takes no bloom of its own";
    auto bloomed = gpu().read_target(Target{glow});
    ASSERT_TRUE(bloomed.has_value());
    ASSERT_EQ(bloomed->width, 64u);  // the finest level: 64 on the longer side
    ASSERT_EQ(bloomed->height, 38u);
    // The sprite covers texels 18 to 21 across and 12 to 15 down of the
    // finest level; its glow spreads past it and fades towards the far corner.
    const int far = bloomed->at(45, 30)[0];
    EXPECT_GE(bloomed->at(19, 13)[0], 250);
    EXPECT_GT(bloomed->at(25, 13)[0], far + 30) << "the glow reaches past the sprite";
    EXPECT_LT(bloomed->at(25, 13)[0], bloomed->at(19, 13)[0]);

    EXPECT_EQ(draw(off).rgba, plain.rgba);
    auto dark = gpu().read_target(Target{glow});
    ASSERT_TRUE(dark.has_value());
    EXPECT_EQ(dark->width, 1u);
    EXPECT_EQ(dark->rgba, (std::vector<uint8_t>{0, 0, 0, 0})) << "nothing is added while the bloom is off";
    gpu().wait_idle();
    for (ImageId id : {white, scene, glow}) gpu().remove_image(id);
}

// With pass timing on, a finished frame reports each step of its passes in
// the order they ran; without it, none.
class PassTiming : public GpuTest {};

TEST_F(PassTiming, ReportsEveryStepOfTheLastFinishedFrameInOrder) {
    for (const bool timing : {false, true}) {
        RendererOptions options;
        options.validation = true;
        options.pass_timing = timing;
        auto created = Renderer::create(std::move(options));
        ASSERT_TRUE(created.has_value());
        Renderer& r = **created;
        const ImageId white = r.create_image_from_pixels({1, 1}, Format::Rgba8Srgb, SamplerDesc{},
                                                         std::vector<uint8_t>{255, 255, 255, 255});
        const ImageId scene = r.create_image({64, 32}, Format::Rgba16Float, SamplerDesc{}, true);
        const ImageId shown = r.create_image({64, 32}, Format::Rgba8Srgb, SamplerDesc{}, true);
        FrameDesc frame;
        CameraPass& first = pixel_pass(frame, scene, {64, 32});
        first.order = -2;
        first.clear = Color{0, 0, 0, 1};
        first.hdr = true;
        first.items.push_back(testing::sprite_at(white, 0, 0, 4, 4, Color{5, 5, 5, 1}, 0.0f));
        CameraPass& second = pixel_pass(frame, shown, {64, 32});
        second.order = 0;
        second.clear = Color{0, 0, 0, 1};
        second.hdr = true;
        BloomSettings bloom;
        bloom.max_mip_dimension = 16;  // levels 16 x 8, 8 x 4, 4 x 2
        second.bloom = bloom;
        second.items.push_back(testing::sprite_at(white, 0, 0, 4, 4, Color{5, 5, 5, 1}, 0.0f));
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(r.render(frame));

        std::vector<std::tuple<int32_t, GpuStep, int>> steps;
        for (const GpuSpan& s : r.last_frame_stats().gpu) steps.emplace_back(s.order, s.step, s.level);
        using T = std::tuple<int32_t, GpuStep, int>;
        const std::vector<T> expected =
            timing ? std::vector<T>{{0, GpuStep::Uploads, 0},    {-2, GpuStep::Draw, 0},     {0, GpuStep::Draw, 0},
                                    {0, GpuStep::BloomDown, 0},  {0, GpuStep::BloomDown, 1}, {0, GpuStep::BloomDown, 2},
                                    {0, GpuStep::BloomUp, 1},    {0, GpuStep::BloomUp, 0},
                                    {0, GpuStep::BloomTent, 0},  {0, GpuStep::Compose, 0}}
                   : std::vector<T>{};
        EXPECT_EQ(steps, expected) << "timing " << timing;
        r.wait_idle();
        EXPECT_EQ(r.validation_errors(), 0u) << "timing " << timing;
    }
}

TEST_F(GpuTest, ImagesAreRewrittenResizedAndLoadedFromPng) {
    // Upload, then rewrite before the next frame: the newer content wins.
    const ImageId tex = texture(gpu(), 1, 1, {255, 0, 0, 255});
    gpu().write_image(tex, std::vector<uint8_t>{0, 255, 0, 255});
    auto px = gpu().read_target(Target{tex});
    ASSERT_TRUE(px.has_value());
    EXPECT_EQ(px->at(0, 0), (Rgba{0, 255, 0, 255}));

    gpu().resize_image(tex, {3, 2});
    EXPECT_EQ(gpu().image_size(tex), (Extent{3, 2}));
    std::vector<uint8_t> six(3 * 2 * 4, 0);
    six[(1 * 3 + 2) * 4 + 2] = 200;  // bottom-right texel
    six[(1 * 3 + 2) * 4 + 3] = 255;
    gpu().write_image(tex, six);
    px = gpu().read_target(Target{tex});
    ASSERT_TRUE(px.has_value());
    EXPECT_EQ(px->width, 3u);
    EXPECT_EQ(px->at(2, 1), (Rgba{0, 0, 200, 255}));
    EXPECT_EQ(px->at(0, 0), (Rgba{0, 0, 0, 0}));

    // PNG bytes decode to an image with the same texels.
    Pixels src{2, 1, {10, 20, 30, 255, 200, 100, 50, 128}};
    auto png = gpu().create_image_png(encode_png(src), SamplerDesc{});
    ASSERT_TRUE(png.has_value()) << png.error();
    EXPECT_EQ(gpu().image_format(*png), Format::Rgba8Srgb);
    auto back = gpu().read_target(Target{*png});
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->rgba, src.rgba);

    const uint8_t junk[] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(gpu().create_image_png(junk, SamplerDesc{}).has_value());
}

// A picture built under a spare id takes the place of the one drawn: the
// drawn id shows the new texels at the new size from the next frame on
// (nothing cached for it, its sprite set included, names the old view),
// and the spare holds the old picture, uploads waiting on either included.
TEST_F(GpuTest, TwoImagesTradePicturesSizesAndWaitingUploads) {
    const ImageId target = gpu().create_image({8, 8}, Format::Rgba8Srgb, SamplerDesc{}, true);
    const ImageId drawn = texture(gpu(), 1, 1, {255, 0, 0, 255});
    const ImageId spare = gpu().create_image({2, 1}, Format::Rgba8Srgb, SamplerDesc{}, false);
    const auto draw = [&] {
        FrameDesc frame;
        testing::GpuTest::pixel_pass(frame, target, {8, 8}).items.push_back(sprite_at(drawn, 0, 0, 8, 8, Color{}, 0));
        return render_and_read(gpu(), frame, target).at(4, 4);
    };
    EXPECT_TRUE(near(draw(), Rgba{255, 0, 0, 255}));
    gpu().write_image_rows(spare, 0, 1, std::vector<uint8_t>{0, 255, 0, 255, 0, 255, 0, 255});
    gpu().swap_images(drawn, spare);
    EXPECT_EQ(gpu().image_size(drawn), (Extent{2, 1}));
    EXPECT_EQ(gpu().image_size(spare), (Extent{1, 1}));
    EXPECT_TRUE(near(draw(), Rgba{0, 255, 0, 255}));
    const auto old = gpu().read_target(Target{spare});
    ASSERT_TRUE(old.has_value());
    EXPECT_EQ(old->at(0, 0), (Rgba{255, 0, 0, 255}));
}

TEST_F(GpuTest, ARowWriteUploadsOnlyItsRowsAndMergesWithWhatIsWaiting) {
    // One texel a row; each row's red says which write it came from.
    auto picture = [](std::initializer_list<uint8_t> reds) {
        std::vector<uint8_t> texels;
        for (uint8_t r : reds) texels.insert(texels.end(), {r, 0, 0, 255});
        return texels;
    };
    auto reds = [&](ImageId image) {
        std::vector<int> out;
        const auto px = gpu().read_target(Target{image});
        if (!px) return out;
        for (uint32_t y = 0; y < px->height; ++y) out.push_back(px->at(0, y)[0]);
        return out;
    };
    const ImageId tex = gpu().create_image({1, 5}, Format::Rgba8Unorm, SamplerDesc{}, false);
    // Never uploaded: a row write takes every row, so none stays undefined.
    gpu().write_image_rows(tex, 2, 1, picture({1, 1, 1, 1, 1}));
    EXPECT_EQ(reds(tex), (std::vector<int>{1, 1, 1, 1, 1}));
    // Rows outside the band keep the uploaded texels though the whole picture changed.
    gpu().write_image_rows(tex, 1, 2, picture({2, 2, 2, 2, 2}));
    EXPECT_EQ(reds(tex), (std::vector<int>{1, 2, 2, 1, 1}));
    // Two bands before one upload: both land, each from the picture it was
    // written with, and the rows between keep what was uploaded.
    gpu().write_image_rows(tex, 0, 1, picture({3, 3, 3, 3, 3}));
    gpu().write_image_rows(tex, 4, 1, picture({4, 4, 4, 4, 4}));
    EXPECT_EQ(reds(tex), (std::vector<int>{3, 2, 2, 1, 4}));
    // Bands that overlap are taken again from the newer picture.
    gpu().write_image_rows(tex, 0, 3, picture({7, 7, 7, 7, 7}));
    gpu().write_image_rows(tex, 2, 2, picture({8, 8, 8, 8, 8}));
    EXPECT_EQ(reds(tex), (std::vector<int>{8, 8, 8, 8, 4}));
    // A band after a whole write waiting keeps the whole write's other rows.
    gpu().write_image(tex, picture({5, 5, 5, 5, 5}));
    gpu().write_image_rows(tex, 3, 1, picture({5, 5, 5, 6, 5}));
    EXPECT_EQ(reds(tex), (std::vector<int>{5, 5, 5, 6, 5}));
    gpu().remove_image(tex);
}

TEST_F(GpuTest, RectanglesWrittenFarApartArriveWholeAndLeaveTheRestAlone) {
    // Each write's picture has its own texel value everywhere; what lands
    // where tells which write (and which rectangle) it came from.
    constexpr uint32_t kSize = 64;
    auto picture = [](uint8_t value) {
        std::vector<uint8_t> texels(size_t(kSize) * kSize * 4, value);
        for (size_t i = 0; i < texels.size(); i += 4) texels[i + 1] = uint8_t(i / 4 % 251);  // every texel its own
        return texels;
    };
    auto put = [](std::vector<uint8_t>& into, const std::vector<uint8_t>& from, ImageRect r) {
        for (uint32_t y = r.y; y < r.y + r.height; ++y)
            std::memcpy(&into[(size_t(y) * kSize + r.x) * 4], &from[(size_t(y) * kSize + r.x) * 4], size_t(r.width) * 4);
    };
    const ImageId tex = gpu().create_image({kSize, kSize}, Format::Rgba8Unorm, SamplerDesc{}, false);
    // Never uploaded: one small rectangle takes the whole picture.
    std::vector<uint8_t> want = picture(1);
    gpu().write_image_rect(tex, {5, 5, 2, 2}, want);
    auto back = gpu().read_target(Target{tex});
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->rgba, want);

    struct Write {
        uint8_t value;
        ImageRect rect;
    };
    struct Case {
        const char* what;
        std::vector<Write> writes;
    };
    const Case cases[] = {
        {"far-apart shelves", {{2, {0, 0, 9, 5}}, {3, {3, 30, 20, 7}}, {4, {40, 58, 24, 6}}}},
        {"one inside another", {{5, {10, 10, 30, 10}}, {6, {12, 12, 3, 3}}, {7, {0, 40, 64, 1}}}},
        {"overlapping ones join", {{8, {0, 0, 10, 10}}, {9, {30, 30, 5, 5}}, {10, {5, 5, 28, 4}}, {11, {60, 0, 4, 64}}}},
        {"whole rows and an edge", {{12, {0, 20, 64, 3}}, {13, {63, 63, 1, 1}}, {14, {0, 63, 1, 1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Write& w : c.writes) {
            // The caller's picture is whole and newest: an earlier rectangle
            // it overlaps (and does not lie inside) is taken again from it,
            // the others keep their texels.
            const std::vector<uint8_t> now = picture(w.value);
            for (const Write& before : c.writes) {
                if (&before == &w) break;
                const ImageRect& a = before.rect;
                const ImageRect& b = w.rect;
                const bool inside = b.x >= a.x && b.y >= a.y && b.x + b.width <= a.x + a.width &&
                                    b.y + b.height <= a.y + a.height;
                if (!inside && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
                    b.y < a.y + a.height) {
                    const uint32_t x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
                    put(want, now, {x0, y0, std::max(a.x + a.width, b.x + b.width) - x0,
                                    std::max(a.y + a.height, b.y + b.height) - y0});
                }
            }
            put(want, now, w.rect);
            gpu().write_image_rect(tex, w.rect, now);
        }
        back = gpu().read_target(Target{tex});
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->rgba, want);
    }
    gpu().remove_image(tex);
}

TEST_F(GpuTest, SpritesBatchByTextureAfterSortingByDepth) {
    const ImageId target = gpu().create_image({32, 32}, Format::Rgba8Srgb, SamplerDesc{}, true);
    const ImageId a = texture(gpu(), 1, 1, {255, 255, 255, 255});
    const ImageId b = texture(gpu(), 1, 1, {255, 0, 0, 255});
    struct Case {
        const char* what;
        std::vector<std::pair<ImageId, float>> sprites;  // texture, depth
        uint32_t draw_calls;
    };
    const Case cases[] = {
        {"one texture: one draw", {{a, 0}, {a, 3}, {a, 1}, {a, 2}}, 1},
        {"two textures alternating in depth", {{a, 0}, {b, 1}, {a, 2}, {b, 3}}, 4},
        {"depth groups them by texture", {{a, 0}, {b, 5}, {a, 1}, {b, 6}}, 2},
        {"plain rectangles share the white texture", {{ImageId{}, 0}, {ImageId{}, 1}}, 1},
    };
    for (const Case& c : cases) {
        FrameDesc frame;
        CameraPass& pass = testing::GpuTest::pixel_pass(frame, target, {32, 32});
        for (auto [tex, z] : c.sprites) pass.items.push_back(sprite_at(tex, 0, 0, 4, 4, Color{}, z));
        ASSERT_TRUE(gpu().render(frame));
        EXPECT_EQ(gpu().last_frame_stats().draw_calls, c.draw_calls) << c.what;
        EXPECT_EQ(gpu().last_frame_stats().sprites, c.sprites.size()) << c.what;
    }
}

TEST_F(GpuTest, AStartUpSizedUploadDoesNotKeepItsStagingWhileSmallPicturesChangeEveryFrame) {
    // 48 MiB of texels at once, then a 4 x 4 picture written every frame, as
    // a match's minimap is: the large staging buffer must go back.
    const Extent big_size{2048, 6144};
    const ImageId big = gpu().create_image(big_size, Format::Rgba8Srgb, SamplerDesc{}, false);
    const ImageId small = gpu().create_image({4, 4}, Format::Rgba8Srgb, SamplerDesc{}, false);
    const ImageId target = gpu().create_image({8, 8}, Format::Rgba8Srgb, SamplerDesc{}, true);
    std::vector<uint8_t> texels(size_t(big_size.width) * big_size.height * 4, 0);
    texels[3] = 255;
    gpu().write_image(big, std::move(texels));
    uint64_t largest = 0;
    uint64_t last_two = 0;
    for (int frame_index = 0; frame_index < 6; ++frame_index) {
        gpu().write_image(small, std::vector<uint8_t>(4 * 4 * 4, uint8_t(frame_index)));
        FrameDesc frame;
        CameraPass& pass = testing::GpuTest::pixel_pass(frame, target, {8, 8});
        pass.items.push_back(sprite_at(big, 0, 0, 8, 8, Color{}, 0));
        pass.items.push_back(sprite_at(small, 0, 0, 8, 8, Color{}, 1));
        ASSERT_TRUE(gpu().render(frame));
        largest = std::max(largest, gpu().last_frame_stats().staging_bytes);
        if (frame_index >= 4) last_two = std::max(last_two, gpu().last_frame_stats().staging_bytes);
    }
    EXPECT_GE(largest, uint64_t(big_size.width) * big_size.height * 4);
    EXPECT_LE(last_two, uint64_t(1) << 20);
    const auto px = gpu().read_target(Target{big});
    ASSERT_TRUE(px.has_value());
    EXPECT_EQ(px->at(0, 0), (Rgba{0, 0, 0, 255}));
    gpu().remove_image(big);
}

TEST(Png, WritesThroughATemporaryFileAndReadsBack) {
    const auto dir = std::filesystem::temp_directory_path() / "kestrova_png_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "shot.png").string();
    Pixels src{3, 2, std::vector<uint8_t>(3 * 2 * 4)};
    for (size_t i = 0; i < src.rgba.size(); ++i) src.rgba[i] = uint8_t(i * 9);
    ASSERT_TRUE(write_png(path, src).has_value());
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto decoded = decode_png(bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width, 3u);
    EXPECT_EQ(decoded->rgba, src.rgba);

    EXPECT_FALSE(write_png(path, Pixels{}).has_value());
    // Missing folders are made; a path through a file cannot be written.
    EXPECT_TRUE(write_png((dir / "new" / "x.png").string(), src).has_value());
    EXPECT_FALSE(write_png((dir / "shot.png" / "x.png").string(), src).has_value());
    std::filesystem::remove_all(dir);
}

// Every kind of PNG a picture may come as, 3 x 2, with the texels each must give.
TEST(Png, EveryKindOfPictureDecodesToRgba8RowByRow) {
    struct Case {
        const char* kind;
        std::vector<uint8_t> bytes;
        std::vector<uint8_t> rgba;
    };
    const Case cases[] = {
        {"grey",
         {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
          0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x00, 0x00, 0x00, 0x00, 0xb8, 0x1f, 0x39,
          0xc6, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x68, 0xf8, 0xcf,
          0xc0, 0x25, 0x22, 0x07, 0x00, 0x08, 0x67, 0x01, 0xbc, 0x9c, 0x67, 0x35, 0xa0, 0x00, 0x00, 0x00,
          0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82},
         {0, 0, 0, 255, 128, 128, 128, 255, 255, 255, 255, 255, 10, 10, 10, 255, 20, 20, 20, 255, 30, 30, 30, 255}},
        {"grey and alpha",
         {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
          0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x04, 0x00, 0x00, 0x00, 0x37, 0x7d, 0xae,
          0x91, 0x00, 0x00, 0x00, 0x16, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x65, 0x60, 0x4b,
          0x61, 0xff, 0xcf, 0xc0, 0xc1, 0xc8, 0xc9, 0xc4, 0xc5, 0x0c, 0x00, 0x0d, 0x26, 0x01, 0x97, 0xd6,
          0x62, 0x52, 0x11, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82},
         {5, 5, 5, 0, 6, 6, 6, 100, 7, 7, 7, 255, 8, 8, 8, 1, 9, 9, 9, 2, 10, 10, 10, 3}},
        {"palette of 2 bits with transparency",
         {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
          0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x02, 0x03, 0x00, 0x00, 0x00, 0xe0, 0x1a, 0x8e,
          0x89, 0x00, 0x00, 0x00, 0x0c, 0x50, 0x4c, 0x54, 0x45, 0xff, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00,
          0x00, 0xff, 0x09, 0x09, 0x09, 0x5c, 0x71, 0x7e, 0x86, 0x00, 0x00, 0x00, 0x03, 0x74, 0x52, 0x4e,
          0x53, 0xff, 0x80, 0x00, 0x7f, 0x6d, 0x68, 0x78, 0x00, 0x00, 0x00, 0x0c, 0x49, 0x44, 0x41, 0x54,
          0x78, 0x9c, 0x63, 0x90, 0x60, 0x78, 0x02, 0x00, 0x01, 0x30, 0x00, 0xfd, 0x56, 0xcd, 0x1c, 0x73,
          0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82},
         {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 9, 9, 9, 255, 0, 0, 255, 0, 0, 255, 0, 128}},
        {"16-bit colour without alpha",
         {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
          0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x10, 0x02, 0x00, 0x00, 0x00, 0x42, 0x86, 0x2d,
          0x0e, 0x00, 0x00, 0x00, 0x26, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x10, 0x32, 0xf9, 0xcf,
          0xc0, 0xf0, 0x9f, 0x81, 0x91, 0x81, 0x89, 0x81, 0xf9, 0xff, 0xff, 0x06, 0x86, 0x7a, 0x20, 0x17,
          0x0c, 0xc0, 0x22, 0x0c, 0x0c, 0xac, 0x0c, 0x6c, 0x0c, 0xec, 0x00, 0xa8, 0x81, 0x06, 0x5f, 0x27,
          0x54, 0x2d, 0xbf, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82},
         {18, 255, 0, 255, 0, 0, 0, 255, 255, 128, 127, 255, 0, 0, 0, 255, 1, 2, 3, 255, 0, 0, 0, 255}},
        {"interlaced colour and alpha",
         {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
          0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x01, 0xea, 0x73, 0x56,
          0x8c, 0x00, 0x00, 0x00, 0x24, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x64, 0x62, 0x66,
          0x61, 0xe0, 0xe4, 0xe2, 0xe6, 0x61, 0x60, 0x65, 0x63, 0xe7, 0x60, 0xe0, 0xe5, 0xe3, 0x17, 0x10,
          0x14, 0x12, 0x16, 0x11, 0x15, 0x13, 0x97, 0x00, 0x00, 0x0b, 0x10, 0x01, 0x2d, 0x38, 0x28, 0x8d,
          0x1d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
    };
    struct Rows final : PixelRows {
        Extent size;
        std::vector<uint32_t> order;
        std::vector<uint8_t> rgba;
        void begin(Extent s) override { size = s; }
        void row(uint32_t y, std::span<const uint8_t> texels) override {
            order.push_back(y);
            rgba.insert(rgba.end(), texels.begin(), texels.end());
        }
    };
    for (const Case& c : cases) {
        const auto whole = decode_png(c.bytes);
        ASSERT_TRUE(whole.has_value()) << c.kind << ": " << whole.error();
        EXPECT_EQ(whole->width, 3u) << c.kind;
        EXPECT_EQ(whole->height, 2u) << c.kind;
        EXPECT_EQ(whole->rgba, c.rgba) << c.kind;
        Rows rows;
        ASSERT_TRUE(decode_png_rows(c.bytes, rows).has_value()) << c.kind;
        EXPECT_EQ(rows.size, (Extent{3, 2})) << c.kind;
        EXPECT_EQ(rows.order, (std::vector<uint32_t>{0, 1})) << c.kind;
        EXPECT_EQ(rows.rgba, c.rgba) << c.kind;
    }

    // Cut short, not a PNG, or larger than any image: an error, nothing allocated for it.
    std::vector<uint8_t> cut = cases[0].bytes;
    cut.resize(cut.size() - 20);
    const std::vector<uint8_t> too_wide = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
        0x00, 0x00, 0x4e, 0x20, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x3b, 0xb4, 0x9e,
        0x8e, 0x00, 0x00, 0x00, 0x64, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0xed, 0xc1, 0x81, 0x00, 0x00,
        0x00, 0x00, 0xc3, 0xa0, 0xf9, 0x53, 0x5f, 0xe0, 0x08, 0x55, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xc0, 0x31, 0x38, 0x90, 0x00, 0x01, 0x4f, 0x07, 0x0c,
        0x8e, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};  // 20,000 x 1
    for (const auto& bad : {cut, std::vector<uint8_t>(cases[0].bytes.begin() + 1, cases[0].bytes.end()), too_wide}) {
        const auto r = decode_png(bad);
        ASSERT_FALSE(r.has_value());
        EXPECT_EQ(r.error().rfind("image does not decode: ", 0), 0u) << r.error();
    }
}

}  // namespace
}  // namespace kestrova::engine::gpu
