/*
 * Checks the arithmetic that turns the Lighting resource into shader parameter blocks, without a
 * GPU. lit_params_for moves lights from world to canvas space, drops those off the canvas and
 * packs the rest into slots, while screen_params_for fills the block for the final composition.
 * The arena rectangle, the bloom strength and the fade amount come from small functions of their
 * own, each tested at its limits.
 */
#include <gtest/gtest.h>

#include "client/camera/lighting.hpp"

namespace camera = kestrova::client::camera;
using camera::Light;
using camera::Lighting;
using kestrova::client::settings::EffectsLevel;
using camera::Vec4;

namespace {

// The fields differ in value so that a mix-up shows: intensity 0.5 ends in the fourth component of
// lights, flatten 2 in the fourth of colors.
Light at(float px, float py, float radius = 10) {
    // Canvas position (y down) with origin (0, 0): world y is -py.
    Light l;
    l.x = px;
    l.y = -py;
    l.radius = radius;
    l.intensity = 0.5f;
    l.color = {1, 0.5f, 0.25f};
    l.flatten = 2;
    return l;
}

const Vec4 kWhole{0, 0, 480, 270};

}  // namespace

TEST(ApplyLighting, NoLightsLeavesEverySlotZero) {
    const auto p = camera::lit_params_for(Lighting{}, {480, 270}, {0, 0}, kWhole, 0);
    EXPECT_EQ(p.effects, (Vec4{0.35f, 0, 0, 1}));
    for (std::size_t i = 0; i < camera::kMaxLights; ++i) {
        EXPECT_EQ(p.lights[i], (Vec4{0, 0, 0, 0}));
        EXPECT_EQ(p.colors[i], (Vec4{0, 0, 0, 0}));
    }
    EXPECT_EQ(p.canvas, (Vec4{480, 270, 0, 0}));
    EXPECT_EQ(p.ambient, (Vec4{1, 1, 1, 1}));
}

TEST(ApplyLighting, CullsOffCanvasLightsAndCapsAtNinetySix) {
    Lighting lighting;
    lighting.lights.push_back(at(-20, 100));  // wholly left of the canvas: takes no slot
    // Slots fill in push order, so x = 0 to 95 take the 96 slots and the last four lights are
    // dropped. Slot 0 holding x = 0 shows that the culled light left no gap.
    for (int i = 0; i < 100; ++i) lighting.lights.push_back(at(float(i), 100));
    const auto p = camera::lit_params_for(lighting, {480, 270}, {0, 0}, kWhole, 0);
    EXPECT_EQ(p.effects[1], 96.0f);
    EXPECT_EQ(p.lights[0], (Vec4{0, 100, 10, 0.5f}));
    EXPECT_EQ(p.lights[95], (Vec4{95, 100, 10, 0.5f}));
    EXPECT_EQ(p.colors[95], (Vec4{1, 0.5f, 0.25f, 2}));

    struct Case {
        Light light;
        bool used;
    };
    // Radius is 10 throughout. A light that just touches the canvas edge still counts, and one
    // pixel beyond it does not.
    const Case edges[] = {
        {at(490, 100), true},   // px - r equals the canvas width: touches the edge
        {at(491, 100), false},  // one pixel further
        {at(-10, 100), true},   // px + r = 0
        {at(-11, 100), false},
        {at(100, 280), true},   // py - r equals the canvas height
        {at(100, 281), false},
        {at(100, -11), false},
    };
    for (const Case& c : edges) {
        Lighting one;
        one.lights.push_back(c.light);
        const auto q = camera::lit_params_for(one, {480, 270}, {0, 0}, kWhole, 0);
        EXPECT_EQ(q.effects[1], c.used ? 1.0f : 0.0f) << c.light.x << "," << c.light.y;
    }
    // The origin maps world to canvas pixels: y flips.
    Lighting shifted;
    shifted.lights.push_back(Light{8, -8, 24, 1, {1, 1, 1}, 1});
    // Canvas x is 8 - (-120) = 128 and canvas y is 43 - (-8) = 51.
    EXPECT_EQ(camera::lit_params_for(shifted, {480, 270}, {-120, 43}, kWhole, 0).lights[0], (Vec4{128, 51, 24, 1}));
}

TEST(ApplyLighting, ArenaRectangleIsTheVisibleWindowOrTheWholeCanvas) {
    EXPECT_EQ(camera::arena_rect(nullptr, {480, 270}, {-120, 43}), kWhole);
    camera::View classic;
    // With this origin the rectangle covers world x from 0 to 240 and world y from 4 down to -208.
    // A null view gives the whole canvas instead.
    EXPECT_EQ(camera::arena_rect(&classic, {480, 270}, {-120, 43}), (Vec4{120, 39, 360, 251}));
}

TEST(ApplyLighting, BloomByEffectsLevelAndNoneInTouch) {
    EXPECT_EQ(camera::bloom_target(EffectsLevel::Minimal, false), 0.0f);
    EXPECT_EQ(camera::bloom_target(EffectsLevel::Low, false), 0.07f);
    EXPECT_EQ(camera::bloom_target(EffectsLevel::High, false), 0.12f);
    for (auto level : {EffectsLevel::Minimal, EffectsLevel::Low, EffectsLevel::High})
        EXPECT_EQ(camera::bloom_target(level, true), 0.0f);
}

TEST(ApplyLighting, FadeFallsOverFourTenthsOfASecondUnlessMinimal) {
    struct Case {
        EffectsLevel effects;
        float since;
        float amount;
    };
    const Case cases[] = {
        {EffectsLevel::Low, 0.0f, 1.0f},     {EffectsLevel::High, 0.2f, 0.5f}, {EffectsLevel::Low, 0.4f, 0.0f},
        {EffectsLevel::Low, 5.0f, 0.0f},     {EffectsLevel::Low, -1.0f, 1.0f}, {EffectsLevel::Minimal, 0.0f, 0.0f},
    };
    // The amount is 1 - since / 0.4, held between 0 and 1: 0.2 s gives 0.5, and a clock behind the
    // start gives 1. Minimal gives 0 even at the start.
    for (const Case& c : cases)
        EXPECT_NEAR(camera::fade_amount(c.effects, camera::Fade{10.0f, 10.0f + c.since}), c.amount, 1e-5f) << c.since;
    // The starting clocks show no fade.
    EXPECT_EQ(camera::fade_amount(EffectsLevel::High, camera::Fade{}), 0.0f);

    Lighting lighting;
    lighting.flash = {1, 0.92f, 0.8f, 0.3f};
    const auto s = camera::screen_params_for(lighting, {480, 270}, {1440, 810}, 0.5f);
    EXPECT_EQ(s.sizes, (Vec4{480, 270, 1440, 810}));
    // In order: the default vignette, saturation, haze and the fade passed in.
    EXPECT_EQ(s.fx, (Vec4{0.35f, 1, 0, 0.5f}));
    EXPECT_EQ(s.flash, lighting.flash);
}
