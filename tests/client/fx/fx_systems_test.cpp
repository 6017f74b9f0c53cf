// The effects plugin in a headless program: what a frame's events leave on
// screen, how it lives and goes, and what leaving the match clears.

#include <gtest/gtest.h>

#include "client/camera/resources.hpp"
#include "client/fx/fx.hpp"
#include "client/headless_program.hpp"
#include "client/records/app_state.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "core/maps/layout_in_force.hpp"
#include "engine/render/transform.hpp"

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace er = kestrova::engine::render;
namespace fx = kestrova::client::fx;
using Level = kestrova::client::settings::EffectsLevel;

namespace {

// Drives the effects frame by frame and counts the entities they leave in the world. The fixture
// enters a match and pauses it, so a test decides what happens by writing the match, the settings
// or the frame's event list and then updating. Results are read through queries for particles,
// callouts, stars and scorch marks, and through the resources that remember flames and blast
// chains. A test that needs effects to age lifts the pause itself.
class Effects : public kestrova::testing::HeadlessProgramTest {
protected:
    // No check reads a picture.
    Effects() { no_pictures = true; }
    void SetUp() override {
        HeadlessProgramTest::SetUp();
        enter(client::AppState::InGame);
        application.update();
        world().resource_mut<client::camera::View>()->scroll = {0, 0};
        game().paused = true;
    }
    core::Game& game() { return world().resource_mut<client::session::Match>().bypass_change_detection().game; }
    void level(Level l, bool flashes = true) {
        auto s = world().resource_mut<client::settings::Settings>();
        s->effects = l;
        s->flashes = flashes;
    }
    // The list is replaced, not added to, so events left from an earlier frame don't count, and
    // one update lets the effects read the new ones. The calls here are made with the match
    // paused, which keeps its own steps from mixing in.
    void with_events(std::vector<core::GameEvent> events) {
        world().resource_mut<client::session::FrameEvents>()->events = std::move(events);
        application.update();
    }
    std::size_t particles() { return world().query<const fx::Particle>().count(); }
    std::size_t callouts() { return world().query<const fx::Callout>().count(); }
    // Stars exist whether or not anyone is stunned, so a plain count of them would say nothing;
    // this counts those not hidden.
    std::size_t shown_stars() {
        std::size_t n = 0;
        world().query<const fx::StunStar, const er::Visibility>().each(
            [&](const fx::StunStar&, const er::Visibility& v) { n += v != er::Visibility::Hidden; });
        return n;
    }
};

}  // namespace

TEST_F(Effects, ABlastThrowsParticlesThatLiveOutTheirTime) {
    level(Level::High);
    // With the shake level at 0, the end of the test can expect a strength of 0 even after more
    // blasts.
    world().resource_mut<client::camera::Shake>()->level = 0;
    world().resource_mut<fx::CalloutTrack>()->last = -10;  // no callout a moment ago
    with_events({core::ev::Explosion{3, 3}, core::ev::Explosion{5, 3}});
    // Each blast gives 20 particles, 40 for the two, but together they share one callout and make
    // a chain of 2.
    EXPECT_EQ(particles(), 2u * (14 + 1 + 5));
    EXPECT_EQ(callouts(), 1u);
    EXPECT_EQ(world().resource<fx::CalloutTrack>().chain, 2u);

    // Paused, nothing ages; running, every burst is gone within its longest life.
    for (int i = 0; i < 5; ++i) application.update();
    EXPECT_EQ(particles(), 40u);
    world().query<const fx::Particle>().each([](const fx::Particle& p) { EXPECT_EQ(p.age, 0.0f); });
    // Frames of 50 ms, the most a particle advances in one.
    world().resource_mut<engine::Clock>()->manual_delta = engine::Duration::millis(50);
    game().paused = false;
    // 45 frames of 50 ms make 2.25 s, past the 2.1 s looked for below, so a particle left over
    // from the first blasts would be counted. The check asks for old particles and not for an
    // empty world, since the running match may throw new ones.
    for (int i = 0; i < 45; ++i) application.update();
    std::size_t old = 0;
    world().query<const fx::Particle>().each([&](const fx::Particle& p) { old += p.age > 2.1f; });
    EXPECT_EQ(old, 0u);

    // Minimal: nothing at all, though the screen still shakes by the settings.
    level(Level::Minimal);
    // Paused again before counting, so that no particle runs out between the two counts and a
    // difference could come only from the new events.
    game().paused = true;
    application.update();
    const std::size_t before = particles();
    with_events({core::ev::Explosion{3, 3}, core::ev::PlayerDied{0, {}}});
    EXPECT_EQ(particles(), before);
    EXPECT_EQ(callouts(), 0u);
    EXPECT_EQ(world().resource<client::camera::Shake>().strength, 0.0f);
}

TEST_F(Effects, StunStarsFollowTheCounter) {
    EXPECT_EQ(world().query<const fx::StunStar>().count(), 96u);
    EXPECT_EQ(shown_stars(), 0u);
    // The pause also holds the stun counter, so it stays at 90 until the test changes it.
    game().players[1].stun_timer = 90;
    application.update();
    EXPECT_EQ(shown_stars(), 3u);
    world().query<const fx::StunStar, const er::Visibility>().each([](const fx::StunStar& s, const er::Visibility& v) {
        EXPECT_EQ(v != er::Visibility::Hidden, s.slot == 1);
    });
    // The counter is still 90 here: death alone hides the stars. Afterwards the player lives again
    // with a counter of 0, which hides them too.
    game().players[1].alive = false;
    application.update();
    EXPECT_EQ(shown_stars(), 0u);
    game().players[1].alive = true;
    game().players[1].stun_timer = 0;
    application.update();
    EXPECT_EQ(shown_stars(), 0u);
}

TEST_F(Effects, MarksGoWithTheCountdownAndLeavingClearsTheMemory) {
    level(Level::High);
    core::Game& g = game();
    g.phase = core::Phase::playing();
    // A plain floor cell in view, away from belts and water.
    std::optional<std::pair<std::int32_t, std::int32_t>> cell;
    for (std::int32_t r = 1; r < 12 && !cell; ++r)
        for (std::int32_t c = 1; c < 14 && !cell; ++c)
            if (core::trick_cell(g, c, r).tag == core::TrickTag::None) cell = {{c, r}};
    ASSERT_TRUE(cell);
    // The search looks only at the trick of a cell, not at its tile, so the tile is made floor by
    // hand in case something stands there.
    g.tiles[core::cell_index(g, cell->first, cell->second)] = core::floor_tile();
    // The flame is written straight into the grid; the mark comes from the burning cell and needs
    // no blast event.
    g.flames[core::cell_index(g, cell->first, cell->second)].timer = 32;
    application.update();
    EXPECT_EQ(world().query<const fx::Scorch>().count(), 1u);
    EXPECT_FALSE(world().resource<fx::LastFlames>().cells.empty());
    // The same flame is still burning in this second frame and must not leave a second mark.
    application.update();
    EXPECT_EQ(world().query<const fx::Scorch>().count(), 1u);
    game().phase = core::Phase::countdown(180);
    application.update();
    EXPECT_EQ(world().query<const fx::Scorch>().count(), 0u);

    // Gives the chain and the particles something to lose; without it the checks after leaving
    // could pass on a track that was never touched.
    with_events({core::ev::Explosion{3, 3}});
    ASSERT_NE(world().resource<fx::CalloutTrack>().chain, 0u);
    enter(client::AppState::Menu);
    EXPECT_TRUE(world().resource<fx::LastFlames>().cells.empty());
    EXPECT_EQ(world().resource<fx::CalloutTrack>(), fx::CalloutTrack{});
    EXPECT_EQ(particles(), 0u);
    EXPECT_EQ(world().query<const fx::StunStar>().count(), 0u);
}
