// The campaign renderer's plugin alone in a test App on the match screen:
// its pools, what it records before every step, and the enemies it draws
// from a level of the fixture campaign.
#include "client/render_campaign/render_campaign.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "client/assets/assets.hpp"
#include "client/campaign_fixture.hpp"
#include "client/records/app_state.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "core/arena/setup.hpp"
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
using client::AppState;
using kestrova::testing::FixtureCampaign;

// Needs a live FixtureCampaign, which the tests create first. ASSERT macros cannot be used in a
// function that returns a value, so a failure is recorded with EXPECT and the fallbacks avoid
// reading an empty optional.
core::Game hunt_level() {
    const auto stage = kestrova::testing::campaign_stage_index("caverna");
    EXPECT_TRUE(stage);
    std::optional<core::Game> game = core::trial_stage_match(stage.value_or(0), 1, 0, 3);
    EXPECT_TRUE(game);
    return game ? std::move(*game) : core::Game{};
}

// A match whose mode is not a level, for checking that the campaign renderer leaves it alone.
core::Game classic_match() {
    core::MatchSetup setup;
    setup.players = 2;
    setup.bots = 2;
    return core::new_match(setup, 5);
}

bool shown(const er::Visibility& v) { return v != er::Visibility::Hidden; }

// Each test gets a fresh App from this fixture. A test calls start() with a match, edits it
// through level() if needed, runs app.update() and then reads the drawn entities back by marker
// type and slot.
class RenderCampaign : public ::testing::Test {
  protected:
    // No update runs here, so the plugin first runs once start() has supplied the match. The
    // manual clock adds zero time per update, which keeps clock-driven animation still between
    // checks.
    void SetUp() override {
        app.init_state(AppState::InGame);
        app.insert_resource(client::assets::GameAssets{});
        app.insert_resource(client::settings::default_settings());
        app.insert_resource(client::session::Interp{});
        app.add_plugin(rc::plugin);
        auto clock = world().resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = engine::Duration::millis(0);
    }
    engine::World& world() { return app.world(); }
    void start(core::Game game) {
        world().insert_resource(client::session::Match{std::move(game), std::nullopt, 1});
        app.update();
    }
    // Edits made through this reference do not mark the match as changed, so tests that edit and
    // then update also show that drawing does not wait for that mark. The reference must not be
    // kept once another Match is inserted.
    core::Game& game() { return world().resource_mut<client::session::Match>().bypass_change_detection().game; }
    // The pointer from mode_as is used unchecked, so the running match must be a level.
    core::LevelState& level() { return *core::mode_as<core::LevelState>(game()); }
    // The state change is only requested by the first call. The update carries it out, so checks
    // may follow directly.
    void go(AppState state) {
        engine::set_next_state(world(), state);
        app.update();
    }
    // Adds up the entities of each marker type listed, so a new kind of pool has to be added here
    // to be counted. The types cannot be deduced from arguments, which is why the lambda's
    // operator() is called by name.
    std::size_t pool_entities() {
        std::size_t n = 0;
        const auto add = [&]<typename... C>() { ((n += world().query<const C>().count()), ...); };
        add.template operator()<rc::EnemyBody, rc::EnemyShade, rc::EnemyStar, rc::MinerBody, rc::MinerShade,
                                rc::MinerBubble, rc::MinerStar, rc::DownedSos, rc::WaveMark, rc::DoorSpark,
                                rc::WarnTile, rc::RayTile, rc::GreaseTile, rc::SlideMark, rc::SpiderMark,
                                rc::FoeMark, rc::Rider, rc::Rock, rc::Mark, rc::ExitHatch, rc::ExitArrow,
                                client::render_chefes::BossSlot>();
        return n;
    }
    template <typename Marker>
    std::size_t visible() {
        std::size_t n = 0;
        world().query<const Marker, const er::Visibility>().each(
            [&](const Marker&, const er::Visibility& v) { n += shown(v) ? 1 : 0; });
        return n;
    }
    // The defaults describe something not drawn. A slot that no entity holds therefore reads the
    // same as a hidden one, and a false visible does not prove that the entity exists.
    struct Drawn {
        bool visible = false;
        float x = 0, y = 0, z = 0;
        std::uint32_t cell = 0;
        bool flip = false;
    };
    template <typename Marker>
    Drawn drawn(std::uint64_t slot, std::uint64_t star = 0) {
        Drawn out;
        world().query<const Marker, const client::sprites::Sprite, const er::Transform, const er::Visibility>().each(
            [&](const Marker& m, const client::sprites::Sprite& s, const er::Transform& t, const er::Visibility& v) {
                if (m.slot != slot) return;
                // Markers without a star member skip this test at compile time, so one helper
                // serves both bodies and stars, and the star argument is ignored for bodies.
                if constexpr (requires { m.star; })
                    if (m.star != star) return;
                out = {shown(v), t.translation[0], t.translation[1], t.translation[2],
                       s.atlas ? std::uint32_t{s.atlas->index} : 0u, s.flip_x};
            });
        return out;
    }

    engine::App app;
};

TEST_F(RenderCampaign, PoolsComeOncePerStayAndOnlyForALevel) {
    const FixtureCampaign fixtures;
    start(classic_match());
    EXPECT_FALSE(world().resource<rc::Scene>().built);
    EXPECT_EQ(pool_entities(), 0u);

    world().insert_resource(client::session::Match{hunt_level(), std::nullopt, 1});
    app.update();
    EXPECT_TRUE(world().resource<rc::Scene>().built);
    EXPECT_EQ(pool_entities(), 492u);
    // The boss pieces are left out because the level had no boss when its pools were built.
    EXPECT_EQ(world().query<const client::render_chefes::BossSlot>().count(), 0u);
    // A boss arriving later, or anything else changing, spawns nothing more.
    level().boss = core::BossState{};
    app.update();
    EXPECT_EQ(pool_entities(), 492u);

    go(AppState::Menu);
    EXPECT_EQ(pool_entities(), 0u);
    EXPECT_FALSE(world().resource<rc::Scene>().built);
    EXPECT_TRUE(world().resource<rc::Track>().enemies.empty());
    EXPECT_FALSE(world().resource<rc::Track>().boss);

    // Back on a boss level: one new set with the boss's pieces.
    go(AppState::InGame);
    // The match outlives the visit to the menu and still carries the boss added above, so the
    // rebuilt set is 492 + 32 = 524.
    EXPECT_EQ(pool_entities(), 524u);
    EXPECT_EQ(world().query<const client::render_chefes::BossSlot>().count(), 32u);
}

TEST_F(RenderCampaign, APoolShowsNothingUntilItsSystemHasSomethingToDraw) {
    const FixtureCampaign fixtures;
    // The enemies are removed before the first update, so the pools are built at full size with no
    // enemy to show, which separates existing from being visible.
    core::Game g = hunt_level();
    core::mode_as<core::LevelState>(g)->enemies.clear();
    start(std::move(g));
    EXPECT_EQ(pool_entities(), 492u);
    EXPECT_EQ(visible<rc::EnemyBody>() + visible<rc::EnemyShade>() + visible<rc::EnemyStar>() +
                  visible<rc::MinerBody>() + visible<rc::WarnTile>() + visible<rc::ExitArrow>(),
              0u);
    // Only the level's exit stands there, shut.
    EXPECT_EQ(visible<rc::ExitHatch>(), 1u);
}

TEST_F(RenderCampaign, TrackHoldsTheLevelOneStepBack) {
    rc::Track track;
    core::Game classic = classic_match();
    // Entry 9 is a leftover that shows both behaviours: it survives the capture of a classic
    // match, then disappears when a level is captured, because that replaces the old entries.
    track.enemies.put(9, {1, 2});
    rc::capture_track(track, classic);
    EXPECT_EQ(track.enemies.size(), 1u);  // not a level: left alone

    core::Game g;
    core::LevelState lv;
    core::Enemy a, b;
    // Both enemies share id 4, so they fall into one entry and the later one wins with {30, 40}.
    // Miners are keyed by their index in the list instead.
    a.id = 4, a.x = 10, a.y = 20;
    b.id = 4, b.x = 30, b.y = 40;
    lv.enemies = {a, b};
    core::StrandedMiner m;
    m.x = 7, m.y = 8;
    lv.miners = {m};
    g.mode_state = lv;
    // A stale boss position is planted so that capturing a level without a boss has something to
    // clear.
    track.boss = rc::TrackPos{1, 1};
    rc::capture_track(track, g);
    EXPECT_EQ(track.enemies.size(), 1u);
    ASSERT_TRUE(track.enemies.find(4));
    EXPECT_EQ(*track.enemies.find(4), (rc::TrackPos{30, 40}));
    ASSERT_TRUE(track.miners.find(0));
    EXPECT_EQ(*track.miners.find(0), (rc::TrackPos{7, 8}));
    EXPECT_FALSE(track.boss);
}

TEST_F(RenderCampaign, TheHuntsEnemiesAreDrawnWithShadowsAndDazedStars) {
    const FixtureCampaign fixtures;
    start(hunt_level());
    const auto& enemies = level().enemies;
    // Enemies 0 and 1 are both edited below. Staying under kEnemySlots gives every enemy a body
    // and leaves slot enemies.size() spare, which is checked as hidden.
    ASSERT_GE(enemies.size(), 2u);
    ASSERT_LT(enemies.size(), rc::kEnemySlots);
    EXPECT_EQ(visible<rc::EnemyBody>(), enemies.size());
    EXPECT_EQ(visible<rc::EnemyShade>(), enemies.size());
    EXPECT_EQ(visible<rc::EnemyStar>(), 0u);
    EXPECT_FALSE(drawn<rc::EnemyBody>(enemies.size()).visible);

    const core::Enemy& e = enemies[0];
    const Drawn body = drawn<rc::EnemyBody>(0), shade = drawn<rc::EnemyShade>(0);
    // The body may stand up to about one unit off its anchor, so it is compared loosely, while the
    // shadow is compared exactly.
    EXPECT_NEAR(body.x, e.x / 16.0f, 1.01f);
    EXPECT_NEAR(body.y, -e.y / 16.0f - 4, 1.0f);
    EXPECT_NEAR(body.z, 10 - body.y / 8192, 1e-3f);
    // The anchor is rounded to quarter units before the shadow's offset is added. With e.y = 898
    // it is -60.125, or -240.5 quarters, which rounds to -60.25 and puts the shadow at -59.25.
    EXPECT_FLOAT_EQ(shade.y, std::round(4 * (-e.y / 16.0f - 4)) / 4 + 1);
    EXPECT_FLOAT_EQ(shade.z, 2.5f);

    // Dazed: two stars circle it; a rat's or not, the body stays drawn.
    level().enemies[1].state = 4;
    app.update();
    // The count covers the whole pool, so it also shows that no other enemy has stars.
    EXPECT_EQ(visible<rc::EnemyStar>(), 2u);
    EXPECT_TRUE(drawn<rc::EnemyStar>(1, 0).visible && drawn<rc::EnemyStar>(1, 1).visible);
    EXPECT_FLOAT_EQ(drawn<rc::EnemyStar>(1, 0).z, 21.99f);

    // Gone into the ceiling: neither body nor shadow.
    level().enemies[0].state = 11;
    app.update();
    EXPECT_FALSE(drawn<rc::EnemyBody>(0).visible);
    EXPECT_FALSE(drawn<rc::EnemyShade>(0).visible);

    // Facing left shows the right-facing frames mirrored.
    level().enemies[0].state = 0;
    // The state goes back to 0 first, since state 11 hides the body whose flip is read here.
    level().enemies[0].dir = core::Dir::Left;
    app.update();
    EXPECT_TRUE(drawn<rc::EnemyBody>(0).flip);
}

}  // namespace
