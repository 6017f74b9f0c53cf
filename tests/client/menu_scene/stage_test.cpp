// The stage's geometry, themes and lighting as pure rules: the logo's place
// in landscape, short and portrait views, the theme of each map choice, the
// lighting by effects level and the lights of each page.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "client/menu_scene/stage.hpp"
#include "engine/render/color.hpp"

namespace {

namespace core = kestrova::core;
using namespace kestrova::client::menu_scene;
using kestrova::client::settings::EffectsLevel;

// The table gives one row to each view shape, and the checks after it work out the 16:9 case by
// hand from its edges.
TEST(MenuStage, LogoMetricsByViewShape) {
    // `tall` is true only for a portrait view with touch; portrait with keys keeps the landscape
    // scale, margin and reference.
    struct Case {
        const char* name;
        ViewArea view;
        bool touch;
        bool portrait, tall;
        float scale, height, margin, reference;
    };
    // The logo is 54 units high before scaling, so 0.87 gives 46.98. The margin falls with the
    // view's height, from 33 at 270 to 28.2 at 246, and goes no lower: a height of 200 has 28.2 as
    // well.
    const Case cases[] = {
        {"16:9", {480, 270, -120, 43}, false, false, false, 0.87f, 46.98f, 33, 270},
        {"short", {480, 250, -120, 43}, false, false, false, 0.87f, 46.98f, 29.4f, 270},
        {"shortest", {480, 246, 0, 0}, false, false, false, 0.87f, 46.98f, 28.2f, 270},
        {"very short", {480, 200, 0, 0}, false, false, false, 0.87f, 46.98f, 28.2f, 270},
        {"portrait touch", {270, 480, 0, 0}, true, true, true, 1.0f, 54, 50, 516},
        {"portrait keys", {270, 480, 0, 0}, false, true, false, 0.87f, 46.98f, 33, 270},
    };
    for (const Case& c : cases) {
        const StageMetrics m = stage_metrics(c.view, c.touch, 0);
        EXPECT_EQ(m.portrait, c.portrait) << c.name;
        EXPECT_EQ(m.tall_touch, c.tall) << c.name;
        EXPECT_FLOAT_EQ(m.logo_scale, c.scale) << c.name;
        EXPECT_FLOAT_EQ(m.logo_height, c.height) << c.name;
        EXPECT_NEAR(m.margin, c.margin, 1e-4) << c.name;
        EXPECT_FLOAT_EQ(m.reference, c.reference) << c.name;
    }
    // 16:9 at t = 0: no bob, no drop; the bottom edge 79.98 under the top.
    const StageMetrics m = stage_metrics({480, 270, -120, 43}, false, 0);
    EXPECT_EQ(m.drop, 0);
    EXPECT_FLOAT_EQ(m.center_x, 120);
    EXPECT_NEAR(43 - m.logo_base, 79.98f, 1e-4);
    // The fuse is a fixed point on the logo, scaled with it and measured from its centre line and
    // bottom edge, so it follows any bob or drop that moves the base.
    EXPECT_NEAR(m.fuse[0], 120 + 53.2f * 0.87f, 1e-4);
    EXPECT_NEAR(m.fuse[1], m.logo_base + 45.8f * 0.87f, 1e-4);
    // The portrait keyboard view keeps the landscape metrics but drops by the
    // extra height: round((480 - 270) / 2 - 8) = 97.
    EXPECT_EQ(stage_metrics({270, 480, 0, 0}, false, 0).drop, 97);
    // With touch the portrait view has a larger logo and margin of its own, so nothing is added as
    // a drop.
    EXPECT_EQ(stage_metrics({270, 480, 0, 0}, true, 0).drop, 0);
}

TEST(MenuStage, LogoBobsInQuarterUnits) {
    // The bob is 1.2 * sin(1.8 t), at its highest when 1.8 t is a quarter turn. There 1.2 * 4 =
    // 4.8 rounds to 5, which gives 1.25.
    const float t = std::numbers::pi_v<float> / (2 * 1.8f);  // sin = 1
    const StageMetrics top = stage_metrics({480, 270, 0, 0}, false, t);
    EXPECT_FLOAT_EQ(top.bob, 1.25f) << "1.2 rounded to the quarter";
    EXPECT_NEAR(top.logo_base, -79.98f + 1.25f, 1e-4);
    // Steps of 0.37 s up to 3.7 s pass through a little more than one full swing, which takes
    // about 3.49 s, so negative values are tested too.
    for (float s = 0; s < 4; s += 0.37f) {
        const float b = stage_metrics({480, 270, 0, 0}, false, s).bob;
        EXPECT_FLOAT_EQ(b * 4, std::round(b * 4)) << s;
    }
}

// A theme is an optional index, and no theme is a valid answer with colours of its own.
TEST(MenuStage, ThemeOfTheChosenMap) {
    using core::Mode;
    using core::Trick;
    namespace mc = core::map_choice;
    EXPECT_EQ(theme_of_choice(Mode::Classic, mc::Fixed{Trick::Galeria}), std::nullopt);
    // Themes are numbered one below their tricks: trick 1 has theme 0 and trick 8 has theme 7.
    for (int t = 1; t <= 8; ++t)
        EXPECT_EQ(theme_of_choice(Mode::Classic, mc::Fixed{static_cast<Trick>(t)}), std::optional<std::uint8_t>(t - 1))
            << t;
    EXPECT_EQ(theme_of_choice(Mode::Classic, mc::Random{}), std::nullopt);
    EXPECT_EQ(theme_of_choice(Mode::Classic, mc::Custom{core::MapId{{0xde, 0xad}}}), std::nullopt);
    // The mode is looked at as well as the choice, so a fixed trick gives no theme in Battle
    // Royale.
    EXPECT_EQ(theme_of_choice(Mode::BattleRoyale, mc::Fixed{Trick::Cristal}), std::nullopt);
    EXPECT_EQ(theme_colours(std::nullopt).light, (std::array<float, 3>{1.0f, 0.72f, 0.38f}));
    EXPECT_EQ(theme_colours(9).light, theme_colours(std::nullopt).light) << "out of range reads as none";
    // These factors multiply the dimmed backdrop channel by channel; a factor above 1 warms or
    // brightens its channel.
    EXPECT_EQ(theme_colours(6).backdrop, (std::array<float, 3>{1.16f, 0.86f, 0.78f}));
}

TEST(MenuStage, LightingByEffectsLevelAndPage) {
    struct Case {
        // `a` scales the base ambient of 0.96, 0.93 and 1.04, and each channel is then cut to 1.
        // For Low on Home blue is 1.04 * 0.98 = 1.0192, which becomes 1; for High elsewhere it is
        // 1.04 * 0.78 = 0.8112.
        EffectsLevel level;
        bool home;
        float a, strength, haze, vignette;
    };
    const Case cases[] = {
        {EffectsLevel::Minimal, true, 1.0f, 0, 0, 0},
        {EffectsLevel::Minimal, false, 1.0f, 0, 0, 0},
        {EffectsLevel::Low, true, 0.98f, 0.45f, 0.04f, 0.18f},
        {EffectsLevel::Low, false, 0.84f, 0.45f, 0.04f, 0.24f},
        {EffectsLevel::High, true, 0.92f, 0.8f, 0.08f, 0.28f},
        {EffectsLevel::High, false, 0.78f, 0.8f, 0.08f, 0.28f},
    };
    for (const Case& c : cases) {
        const StageLighting l = stage_lighting(c.level, c.home);
        // Serves only as a label in a failure, one number for each pair of level and page.
        const auto row = static_cast<int>(c.level) * 2 + c.home;
        EXPECT_NEAR(l.ambient[0], std::min(0.96f * c.a, 1.0f), 1e-5) << row;
        EXPECT_NEAR(l.ambient[1], std::min(0.93f * c.a, 1.0f), 1e-5) << row;
        EXPECT_NEAR(l.ambient[2], std::min(1.04f * c.a, 1.0f), 1e-5) << row;
        EXPECT_FLOAT_EQ(l.strength, c.strength) << row;
        EXPECT_FLOAT_EQ(l.haze, c.haze) << row;
        EXPECT_FLOAT_EQ(l.vignette, c.vignette) << row;
    }
    EXPECT_EQ(stage_lighting(EffectsLevel::Minimal, true).ambient, (std::array<float, 3>{0.96f, 0.93f, 1.0f}));
}

TEST(MenuStage, BackdropCoversTheViewAndDimsOffHome) {
    // The picture keeps its 16:9 shape and grows until it covers the view. A width of 600 needs
    // 600 * 9 / 16 = 337.5 in height, and a height of 270 needs 480 in width.
    EXPECT_EQ(backdrop_size({480, 270, 0, 0}), (std::array<float, 2>{480, 270}));
    EXPECT_EQ(backdrop_size({600, 270, 0, 0}), (std::array<float, 2>{600, 337.5f})) << "wider: cropped top and bottom";
    EXPECT_EQ(backdrop_size({360, 270, 0, 0}), (std::array<float, 2>{480, 270})) << "narrower: cropped at the sides";
    EXPECT_EQ(backdrop_size({270, 480, 0, 0}), (std::array<float, 2>{270, 480})) << "the portrait form";
    // An empty view must give a plain zero size; a NaN from dividing by its height would fail this
    // comparison.
    EXPECT_EQ(backdrop_size({0, 0, 0, 0}), (std::array<float, 2>{0, 0}));

    // On Home the theme plays no part: even with theme 3 the picture keeps its own colours.
    EXPECT_EQ(backdrop_colour(true, 3), (std::array<float, 4>{1, 1, 1, 1}));
    const auto none = backdrop_colour(false, std::nullopt);
    const auto want = kestrova::engine::render::srgb(0.44f, 0.46f, 0.54f, 1);
    EXPECT_EQ(none, (std::array<float, 4>{want.r, want.g, want.b, 1}));
    const auto paiol = backdrop_colour(false, 0);
    // The theme's factors are applied to the sRGB values before the conversion, so red is srgb of
    // 1.10 * 0.44 = 0.484. Multiplying after it would give another colour.
    const auto p = kestrova::engine::render::srgb(1.10f * 0.44f, 0.93f * 0.46f, 0.84f * 0.54f, 1);
    EXPECT_EQ(paiol, (std::array<float, 4>{p.r, p.g, p.b, 1}));
}

TEST(MenuStage, LightsOfHomeAndOtherPages) {
    const StageMetrics m = stage_metrics({480, 270, -120, 43}, false, 0);
    std::vector<kestrova::client::camera::Light> out;
    // The fourth argument is the strength from the effects level; at 0 no light is added, not even
    // one of zero intensity.
    stage_lights(m, true, std::nullopt, 0, 0, out);
    EXPECT_TRUE(out.empty()) << "Minimal adds none";

    stage_lights(m, true, std::nullopt, 0.8f, 0, out);
    ASSERT_EQ(out.size(), 5u);
    // Places are shares of the view, across from the left edge and up from the bottom: x is -120 +
    // 67.2 = -52.8 and y is -227 + 156.6 = -70.4.
    EXPECT_FLOAT_EQ(out[0].x, -120 + 0.14f * 480);
    EXPECT_FLOAT_EQ(out[0].y, 43 - 270 + 0.58f * 270);
    EXPECT_FLOAT_EQ(out[0].intensity, 0.72f * 0.8f * 0.94f) << "flicker at t = 0";
    EXPECT_FLOAT_EQ(out[3].radius, 95);
    EXPECT_EQ(out[3].color, (std::array<float, 3>{0.76f, 0.48f, 1.0f}));
    // The last light sits on the fuse, so it has to move with the logo.
    EXPECT_FLOAT_EQ(out[4].x, m.fuse[0]);
    EXPECT_FLOAT_EQ(out[4].y, m.fuse[1]);
    EXPECT_FLOAT_EQ(out[4].intensity, 0.85f * 0.8f);

    // Emptied between calls so that each count is of that call alone.
    out.clear();
    stage_lights(m, false, std::nullopt, 0.8f, 0, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].color, (std::array<float, 3>{1.0f, 0.72f, 0.38f}));
    EXPECT_FLOAT_EQ(out[1].x, -120 + 0.88f * 480);
    EXPECT_FLOAT_EQ(out[1].radius, 130);
    out.clear();
    // Theme 1 replaces the warm default colour of the first light.
    stage_lights(m, false, 1, 0.45f, 0, out);
    EXPECT_EQ(out[0].color, (std::array<float, 3>{0.35f, 0.78f, 0.94f}));
}

}  // namespace
