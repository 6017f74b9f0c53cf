/*
 * Checks which animation frame a player shows and how the figure is placed, stretched and tinted.
 * The frame rules are tried in a fixed order and the first match wins, so several cases set two
 * conditions at once to show which one is stronger. The pose tests combine the match, the
 * positions before the step and the moods, then compare effect levels or the values on either side
 * of a limit. Both parts only read the match, so each test changes it directly between calls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "client/render/player_pose.hpp"
#include "client/render/players_support.hpp"

namespace kestrova::client::render {
namespace {

using settings::EffectsLevel;
using testing::four_players;
using testing::still;

struct FrameCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table can't capture anything; all they need
    // comes in as arguments.
    void (*set)(core::Game&, core::Player&, PlayerMoods&);
    // Becomes the match's step count, which drives the idle frames. For slot 1 at step 5, (5 + 19)
    // / 8 is 3, and the upward block at 16 makes that frame 19.
    std::uint32_t t;
    std::size_t slot;
    std::uint32_t frame;
};

TEST(RenderPlayerFrame, FirstMatchingRuleTable) {
    const FrameCase cases[] = {
        {"idle down", [](core::Game&, core::Player&, PlayerMoods&) {}, 16, 0, 2},
        {"idle up, slot offset", [](core::Game&, core::Player& p, PlayerMoods&) { p.facing = core::Dir::Up; }, 5, 1,
         16 + (5 + 19) / 8 % 8},
        {"idle left shares sideways", [](core::Game&, core::Player& p, PlayerMoods&) { p.facing = core::Dir::Left; },
         0, 0, 32},
        {"walk right by phase",
         [](core::Game&, core::Player& p, PlayerMoods& m) {
             p.facing = core::Dir::Right;
             p.moved = true;
             // The fraction of the phase is dropped: 5.7 gives 5, and the sideways walk starts at
             // 40, so frame 45 is shown.
             m.walk_phase[0] = 5.7f;
         },
         0, 0, 45},
        {"walk up", [](core::Game&, core::Player& p, PlayerMoods&) { p.facing = core::Dir::Up, p.moved = true; }, 0, 0,
         24},
        {"stunned", [](core::Game&, core::Player& p, PlayerMoods&) { p.stun_timer = 9; }, 11, 0, 48 + 2},
        {"downed beats stunned",
         [](core::Game&, core::Player& p, PlayerMoods&) {
             // Both conditions hold here, so the order of the rules decides the frame.
             p.stun_timer = 9;
             p.downed_cause = core::DeathCause{};
         },
         25, 0, 48 + 2},
        {"launched", [](core::Game&, core::Player& p, PlayerMoods&) { p.body = core::body::Launched{2, 3, 0}; }, 9, 0,
         56},
        {"dead one frame per 6 steps",
         [](core::Game&, core::Player& p, PlayerMoods&) { p.alive = false, p.dead_steps = 13; }, 0, 0, 62},
        {"dead holds the last frame",
         [](core::Game&, core::Player& p, PlayerMoods&) { p.alive = false, p.dead_steps = 59; }, 0, 0, 67},
        {"round winner dances",
         [](core::Game& g, core::Player& p, PlayerMoods&) {
             // The second number names slot 2 as winner, and moving doesn't stop the dance. (30 +
             // 14) / 6 is 7, which wraps to 1 in a dance of six frames and gives 55.
             g.phase = core::Phase::round_over(60, 2);
             p.moved = true;
         },
         30, 2, 54 + (30 + 14) / 6 % 6},
        {"others keep their frames",
         [](core::Game& g, core::Player&, PlayerMoods&) { g.phase = core::Phase::round_over(60, 2); }, 16, 0, 2},
        {"dead winner shows death", [](core::Game& g, core::Player& p, PlayerMoods&) {
             // Death is stronger than winning. The frame changes every 6 steps, but 100 / 6 = 16
             // is held at the eighth and last frame, 60 + 7 = 67.
             g.phase = core::Phase::match_over(0);
             p.alive = false;
             p.dead_steps = 100;
         },
         0, 0, 67},
    };
    for (const FrameCase& c : cases) {
        // Each case gets a new match and new moods, so nothing set by one row reaches the next.
        core::Game g = four_players();
        g.total_steps = c.t;
        PlayerMoods m;
        c.set(g, g.players[c.slot], m);
        EXPECT_EQ(player_frame(g, m, c.slot, g.players[c.slot]), c.frame) << c.what;
    }
}

TEST(RenderPlayerFrame, ClearedCampaignLevelDancesEveryone) {
    core::Game g = four_players();
    core::LevelState level;
    level.outcome = core::kLevelCleared;
    g.mode_state = level;
    PlayerMoods m;
    // Slots dance out of step with each other, so the test asks only for a frame from the dance
    // block upwards.
    for (std::size_t s = 0; s < 4; ++s) EXPECT_GE(player_frame(g, m, s, g.players[s]), kDance);
    level.outcome = core::kLevelFailed;
    g.mode_state = level;
    g.players[1].stun_timer = 3;
    EXPECT_EQ(player_frame(g, m, 1, g.players[1]) / 6, 8u);  // dazed block 48..53
}

TEST(RenderPlayerPose, PositionInterpolatesButJumpsOnTeleport) {
    core::Game g = four_players();
    session::Interp in = still(g);
    in.alpha = 0.5f;
    // 64 units are 4 pixels at 16 units a pixel. At half way the figure is drawn 32 units, or 2
    // pixels, behind its present place.
    in.players_before[0].x -= 64;
    PlayerMoods m;
    const PlayerPose near = player_pose(g, EffectsLevel::Minimal, in, m, 0, 0, g.players[0]);
    EXPECT_FLOAT_EQ(near.x, snap((static_cast<float>(g.players[0].x) - 32) / 16));
    EXPECT_FLOAT_EQ(near.y, snap(-static_cast<float>(g.players[0].y) / 16 - 4));
    // The old position is now 320 units, or 20 pixels, away. That is taken as a jump, and the
    // figure is drawn at the new place with no blending.
    in.players_before[0].x -= 256;
    const PlayerPose far = player_pose(g, EffectsLevel::Minimal, in, m, 0, 0, g.players[0]);
    EXPECT_FLOAT_EQ(far.x, static_cast<float>(g.players[0].x) / 16);
}

TEST(RenderPlayerPose, VisibilityOfDeadAndUnknown) {
    core::Game g = four_players();
    const session::Interp in = still(g);
    PlayerMoods m;
    core::Player& p = g.players[0];
    p.alive = false;
    // Step 59 is the last one drawn and 60 the first one hidden. An unknown position hides even a
    // living player.
    p.dead_steps = 59;
    EXPECT_TRUE(player_pose(g, EffectsLevel::Low, in, m, 0, 0, p).visible);
    p.dead_steps = 60;
    EXPECT_FALSE(player_pose(g, EffectsLevel::Low, in, m, 0, 0, p).visible);
    p.alive = true;
    p.x = kUnknownX;
    EXPECT_FALSE(player_pose(g, EffectsLevel::Low, in, m, 0, 0, p).visible);
}

TEST(RenderPlayerPose, MinimalNeverSquashesButFlightStillLifts) {
    core::Game g = four_players();
    const session::Interp in = still(g);
    PlayerMoods m;
    // A bomb placed and a kick at time 0 are both fresh at 0.05 s, and the player is walking too,
    // so the minimal level has several reasons to squash and must ignore them all.
    m.placed_at[0] = 0;
    m.kicked_at[0] = 0;
    core::Player& p = g.players[0];
    p.moved = true;
    m.walk_phase[0] = 6;
    const PlayerPose calm = player_pose(g, EffectsLevel::Minimal, in, m, 0.05f, 0, p);
    EXPECT_EQ(calm.scale_x, 1);
    EXPECT_EQ(calm.scale_y, 1);
    EXPECT_EQ(calm.rotation, 0);
    EXPECT_EQ(calm.lift, 0);
    const PlayerPose squat = player_pose(g, EffectsLevel::Low, in, m, 0.05f, 0, p);
    EXPECT_NE(squat.scale_y, 1);
    p.body = core::body::Launched{2, 4, 0, core::Dir::Right, 0};  // halfway through four cells
    const PlayerPose up = player_pose(g, EffectsLevel::Minimal, in, m, 0, 0, p);
    EXPECT_FLOAT_EQ(up.y - calm.y, 42);  // 9 * 4 + 6 at the top of the arc
    // The figure grows with its height: 42 / 80 + 1 = 1.525 at the top of the arc.
    EXPECT_FLOAT_EQ(up.scale_x, 42.0f / 80 + 1);
    EXPECT_FLOAT_EQ(up.z, 23.5f);
    // A flight of zero length has no progress to divide by, and the height must still be a finite
    // number.
    p.body = core::body::Launched{0, 0, 0, core::Dir::Right, 128};
    EXPECT_TRUE(std::isfinite(player_pose(g, EffectsLevel::Minimal, in, m, 0, 0, p).y));
}

TEST(RenderPlayerPose, TintsTable) {
    core::Game g = four_players();
    const session::Interp in = still(g);
    PlayerMoods m;
    core::Player& p = g.players[0];
    // Stunned and cursed on a step where both hold: the curse colour wins.
    g.total_steps = 0;
    p.stun_timer = 5;
    p.curse = core::Curse::Slow;
    EXPECT_EQ(player_pose(g, EffectsLevel::Low, in, m, 0, 0, p).tint.rgb, (std::array{0.85f, 0.45f, 1.0f}));
    // Taking the curse away uncovers the stun colour, as both were set. Each condition is cleared
    // before the next is tried, so that only one can explain the result.
    p.curse.reset();
    EXPECT_EQ(player_pose(g, EffectsLevel::Low, in, m, 0, 0, p).tint.rgb, (std::array{1.0f, 0.95f, 0.55f}));
    p.stun_timer = 0;
    // Protection makes the figure blink: step 0 is drawn at 0.3 and step 4 at full strength.
    p.protect_timer = 10;
    EXPECT_FLOAT_EQ(player_pose(g, EffectsLevel::Low, in, m, 0, 0, p).alpha, 0.3f);
    g.total_steps = 4;
    EXPECT_FLOAT_EQ(player_pose(g, EffectsLevel::Low, in, m, 0, 0, p).alpha, 1.0f);
    p.protect_timer = 0;
    p.downed_cause = core::DeathCause{};
    // A downed player has a warm tint at a bleed timer of 100 and a cold, pale one at 400.
    p.bleed_timer = 100;
    EXPECT_EQ(player_pose(g, EffectsLevel::Low, in, m, 0, 0, p).tint.rgb, (std::array{1.0f, 0.45f, 0.4f}));
    p.bleed_timer = 400;
    EXPECT_EQ(player_pose(g, EffectsLevel::Low, in, m, 0, 0, p).tint.rgb, (std::array{0.62f, 0.68f, 0.88f}));
    p.downed_cause.reset();
    p.alive = false;
    // Two steps after death the high level tints in linear light, while the low level doesn't.
    p.dead_steps = 2;
    EXPECT_TRUE(player_pose(g, EffectsLevel::High, in, m, 0, 0, p).tint.linear);
    EXPECT_FALSE(player_pose(g, EffectsLevel::Low, in, m, 0, 0, p).tint.linear);
}

}  // namespace
}  // namespace kestrova::client::render
