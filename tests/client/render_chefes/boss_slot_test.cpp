// The boss's pooled sprites in a test App on the match screen: they take
// the parts of the boss's look frame by frame, hide what a frame leaves
// empty, flash only at the High effects level, and follow the boss smoothed
// between steps unless it jumped.
#include "client/render_chefes/render_chefes.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "client/assets/assets.hpp"
#include "client/campaign_fixture.hpp"
#include "client/records/app_state.hpp"
#include "client/render_campaign/render_campaign.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "core/campaign/run/trial_match.hpp"
#include "core/game/boss_state.hpp"
#include "core/game/level_state.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/render/transform.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace er = kestrova::engine::render;
namespace rc = kestrova::client::render_campaign;
namespace rch = kestrova::client::render_chefes;
using client::AppState;
using kestrova::testing::FixtureCampaign;

// What a test compares of one visible sprite. Of the scale only x is kept, so a wrong y scale
// would go unnoticed here.
struct Shown {
    float x = 0, y = 0, z = 0, sx = 1;
    er::Color colour;
    bool flip = false;
};

class BossSlots : public ::testing::Test {
  protected:
    void SetUp() override {
        app.init_state(AppState::InGame);
        app.insert_resource(client::assets::GameAssets{});
        auto settings = client::settings::default_settings();
        settings.effects = client::settings::EffectsLevel::High;
        app.insert_resource(settings);
        app.insert_resource(client::session::Interp{});
        app.add_plugin(rc::plugin);
        auto clock = world().resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        // With a manual step of zero no time passes in an update, so a frame's picture depends on
        // the values the test sets and not on how fast the test runs.
        clock->manual_delta = engine::Duration::millis(0);
    }
    engine::World& world() { return app.world(); }
    // The hunt level of the fixture campaign with a boss in it.
    void start(core::BossState boss) {
        // Each test builds its FixtureCampaign before calling this. A failed ASSERT leaves this
        // helper but not the calling test, which then runs on without a match.
        const auto stage = kestrova::testing::campaign_stage_index("caverna");
        ASSERT_TRUE(stage);
        std::optional<core::Game> game = core::trial_stage_match(stage.value_or(0), 1, 0, 3);
        ASSERT_TRUE(game);
        core::mode_as<core::LevelState>(*game)->boss = std::move(boss);
        world().insert_resource(client::session::Match{std::move(*game), std::nullopt, 1});
        // One update runs here, so the sprites already show the new boss when start returns.
        app.update();
    }
    core::Game& game() { return world().resource_mut<client::session::Match>().bypass_change_detection().game; }
    // Dereferences both the level state and the optional boss, so it must not be called once a
    // test has cleared the boss.
    core::BossState& boss() { return *core::mode_as<core::LevelState>(game())->boss; }
    void frame() { app.update(); }
    // Collects the sprites that aren't hidden, keyed by slot. The map keeps its keys sorted, which
    // lets slots() be compared with an ascending list.
    std::map<std::uint64_t, Shown> shown() {
        std::map<std::uint64_t, Shown> out;
        world().query<const rch::BossSlot, const client::sprites::Sprite, const er::Transform, const er::Visibility>().each(
            [&](const rch::BossSlot& m, const client::sprites::Sprite& s, const er::Transform& t, const er::Visibility& v) {
                if (v == er::Visibility::Hidden) return;
                out[m.slot] = {t.translation[0], t.translation[1], t.translation[2], t.scale[0], s.color, s.flip_x};
            });
        return out;
    }
    static std::vector<std::uint64_t> slots(const std::map<std::uint64_t, Shown>& m) {
        std::vector<std::uint64_t> v;
        for (const auto& [k, _] : m) v.push_back(k);
        return v;
    }
    engine::App app;
};

core::BossState drill() {
    // 640 is 2 * 256 + 128, the centre of cell (2, 2), and 640 / 16 gives 40 world units. The
    // tests below count on that 40.
    core::BossState b;
    b.kind = core::BossKind::Perfuratriz;
    b.x = 640, b.y = 640;
    b.w = b.h = 3;
    b.phase = {core::BossPhaseKind::Aim, 20};
    b.facing = core::Dir::Left;
    return b;
}

TEST_F(BossSlots, EachSpriteTakesItsSlotsPartAndAnEmptySlotHides) {
    const FixtureCampaign fixtures;
    core::BossState fuse = drill();
    fuse.kind = core::BossKind::Estopim;
    fuse.phase = {core::BossPhaseKind::Intro, 125};  // smoke, shadow and the laughing body
    start(fuse);
    EXPECT_EQ(slots(shown()), (std::vector<std::uint64_t>{0, 1, 2}));
    // Slots 0 and 1 were filled a frame ago. They have to be hidden now, or the shadow and the
    // body would stay on screen.
    boss().phase.ticks = 145;  // the smoke alone
    frame();
    EXPECT_EQ(slots(shown()), (std::vector<std::uint64_t>{2}));

    // The drill facing left: shadow scaled, body and drill mirrored, placed
    // by their bottom centre.
    boss() = drill();
    frame();
    auto parts = shown();
    ASSERT_EQ(slots(parts), (std::vector<std::uint64_t>{0, 1, 2}));
    EXPECT_FLOAT_EQ(parts[0].sx, 3.2f);
    EXPECT_FLOAT_EQ(parts[0].z, 2.5f);
    EXPECT_FALSE(parts[0].flip);
    EXPECT_TRUE(parts[1].flip && parts[2].flip);
    // The body is 3 cells or 48 units high, so its bottom centre lies 24 below the centre: -40 -
    // 24 = -64.
    EXPECT_FLOAT_EQ(parts[1].x, 40);
    EXPECT_FLOAT_EQ(parts[1].y, -64);
    EXPECT_FLOAT_EQ(parts[2].z, parts[1].z + 0.0002f);
    EXPECT_FLOAT_EQ(parts[1].sx, 1);

    // No boss in the match: every sprite hides in the same frame.
    core::mode_as<core::LevelState>(game())->boss = std::nullopt;
    frame();
    EXPECT_TRUE(shown().empty());
}

TEST_F(BossSlots, TheHitFlashesOnlyAtTheHighEffectsLevel) {
    const FixtureCampaign fixtures;
    core::BossState b = drill();
    b.invulnerable = 85;
    start(b);
    EXPECT_FLOAT_EQ(shown()[1].colour.r, 1.7f);
    for (const auto level : {client::settings::EffectsLevel::Low, client::settings::EffectsLevel::Minimal}) {
        // The boss keeps its invulnerable count of 85 through the loop, so the plain red of 1.0
        // comes from the level alone.
        world().resource_mut<client::settings::Settings>()->effects = level;
        frame();
        EXPECT_FLOAT_EQ(shown()[1].colour.r, 1.0f) << int(level);
    }
}

TEST_F(BossSlots, SmoothedBetweenStepsUnlessTheBossJumped) {
    const FixtureCampaign fixtures;
    start(drill());
    world().resource_mut<client::session::Interp>()->alpha = 0.25f;
    // The last step's position is 576, or 36 in world units, and 36 + 0.25 * 4 = 37.
    world().resource_mut<rc::Track>()->boss = rc::TrackPos{640 - 64, 640};
    frame();
    // A quarter of the way from 36 to 40.
    EXPECT_FLOAT_EQ(shown()[1].x, 37);
    // A whole cell, 256, counts as a jump. Blending would have given 24 + 0.25 * 16 = 28, but the
    // boss is drawn at its present 40.
    world().resource_mut<rc::Track>()->boss = rc::TrackPos{640 - 256, 640};
    frame();
    EXPECT_FLOAT_EQ(shown()[1].x, 40);

    const core::BossState b = drill();
    struct Row {
        std::optional<std::array<std::int32_t, 2>> before;
        float blend;
        std::array<float, 2> pos;
    };
    // The limit from both sides: 255 away still blends, and with a blend of 0 it shows the old
    // place, 895 / 16 = 55.9375, while 256 away gives the new place at once. With no earlier
    // position the blend has no effect.
    for (const Row& r : {Row{std::nullopt, 0.5f, {40, -40}}, Row{{{640, 640 + 255}}, 0.0f, {40, -55.9375f}},
                         Row{{{640, 640 + 256}}, 0.0f, {40, -40}}, Row{{{640 - 128, 640}}, 0.5f, {36, -40}},
                         Row{{{640 + 255, 640 - 255}}, 1.0f, {40, -40}}}) {
        const auto pos = rch::boss_draw_pos(b, r.before, r.blend);
        EXPECT_FLOAT_EQ(pos[0], r.pos[0]);
        EXPECT_FLOAT_EQ(pos[1], r.pos[1]);
    }
}

}  // namespace
