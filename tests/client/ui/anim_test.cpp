// The kit's animation systems: pulse, frame animation and sparkles at the
// cases that pin their formulas, and that a node whose look does not change
// is never marked changed.
#include "client/ui/anim.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "client/sprites/sprite_table.hpp"
#include "client/ui/ui.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/render/color.hpp"
#include "engine/ui/ui.hpp"

namespace engine = kestrova::engine;
namespace eui = kestrova::engine::ui;
namespace ui = kestrova::client::ui;

namespace {

TEST(UiAnimation, FormulasAtTheirPinnedPoints) {
    EXPECT_FLOAT_EQ(ui::pulse_brightness(0), 0.82f);
    EXPECT_FLOAT_EQ(ui::pulse_brightness(std::numbers::pi_v<float> / 6.4f), 1.0f);
    EXPECT_FLOAT_EQ(ui::twinkle_alpha(0, 0), 0.3625f);
    // Phases a half turn apart flash alternately.
    const float t = std::numbers::pi_v<float> / 4.8f;
    EXPECT_FLOAT_EQ(ui::twinkle_alpha(0, t), 1.0f);
    EXPECT_NEAR(ui::twinkle_alpha(std::numbers::pi_v<float>, t), 0.15f, 1e-6f);

    struct Case {
        ui::UiAnim anim;
        float t;
        std::uint64_t sprite;
    };
    const Case cases[] = {
        {{148, 8, 6.5f}, 0, 148},     {{148, 8, 6.5f}, 1, 154},
        {{148, 8, 6.5f}, 2, 153},     {{148, 0, 6.5f}, 5, 148},  // no frames
        {{148, 8, 0}, 5, 148},                                   // no speed
        {{148, 8, -3}, 5, 148},                                  // a negative count saturates at 0
        {{148, 8, 1e30f}, 1e9f, 155},  // a huge count saturates at the largest number
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::anim_sprite(c.anim, c.t), c.sprite) << c.anim.frames << " " << c.anim.fps << " " << c.t;
}

struct Probe {
    engine::Entity image, sparkle;
    int image_changes = 0, sparkle_changes = 0;
};

void probe(engine::World& world) {
    auto p = world.resource_mut<Probe>();
    if (world.is_changed<eui::ImageNode>(p->image)) ++p->image_changes;
    if (world.is_changed<eui::BackgroundColor>(p->sparkle)) ++p->sparkle_changes;
}

TEST(UiAnimation, SystemsWriteOnceAndThenLeaveStillNodesAlone) {
    engine::App app;
    app.add_plugin(ui::plugin);
    app.world().resource_mut<engine::Clock>()->mode = engine::ClockMode::Manual;  // the clock stays at 0
    auto& world = app.world();
    Probe p;
    p.image = world.spawn(eui::Node{}, eui::ImageNode{}, ui::Pulse{});
    eui::ImageNode cell;
    cell.atlas = engine::render::TextureAtlas{{}, 0};
    const auto anim = world.spawn(eui::Node{}, cell, ui::UiAnim{148, 0, 6.5f});
    p.sparkle = world.spawn(eui::Node{}, eui::BackgroundColor{engine::render::srgb(0, 0, 1)}, ui::Twinkle{0});
    world.insert_resource(p);
    app.add_systems(engine::Last, engine::SystemConfigs(probe));
    for (int i = 0; i < 4; ++i) app.update();

    EXPECT_EQ(world.get<eui::ImageNode>(p.image)->color, engine::render::srgb(0.82f, 0.82f, 0.82f, 1));
    auto gold = engine::render::srgb(1, 212 / 255.0f, 76 / 255.0f, 0.3625f);
    const auto shown = world.get<eui::BackgroundColor>(p.sparkle)->color;
    EXPECT_EQ(shown.r, gold.r);
    EXPECT_FLOAT_EQ(shown.a, gold.a);
    ASSERT_TRUE(world.get<eui::ImageNode>(anim)->atlas);
    EXPECT_EQ(world.get<eui::ImageNode>(anim)->atlas->index,
              kestrova::client::sprites::resolve_sprite(148).index);
    // Written in the first frame only.
    EXPECT_EQ(world.resource<Probe>().image_changes, 1);
    EXPECT_EQ(world.resource<Probe>().sparkle_changes, 1);
}

}  // namespace
