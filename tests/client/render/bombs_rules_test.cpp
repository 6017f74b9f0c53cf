/*
 * Checks how a simulated bomb becomes a sprite number, tint, pulse, pose and shown-or-hidden
 * answer. Cases start from the bomb made by plain() and change a few fields. Step counter, effects
 * level and interpolation state are passed in by hand, so no renderer is needed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "client/render/bombs.hpp"
#include "client/render/players_support.hpp"

namespace kestrova::client::render {
namespace {

using settings::EffectsLevel;

// Age 8 is past the drop-in stretch, so this bomb poses at rest scale. The cage and interpolation
// cases find it by id 7.
core::Bomb plain(std::uint16_t fuse = 100) {
    core::Bomb b;
    b.id = 7;
    b.x = core::cell_centre(3);
    b.y = core::cell_centre(2);
    b.fuse = fuse;
    b.age = 8;
    return b;
}

TEST(RenderBombs, FuseFramesTable) {
    struct Case {
        const char* what;
        core::Bomb bomb;
        bool wet;
        std::uint32_t t;
        std::uint32_t sprite;
    };
    core::Bomb remote = plain(), pierce = plain(), powder = plain(30), barrel = plain(), shortf = plain(40);
    remote.remote = true;
    pierce.pierce = true;
    powder.powder = true;
    barrel.barrel = true;
    // The frames fit a cycle of three: at step 12 a 6-step frame gives 12 / 6 = 2, a 3-step frame
    // gives 4, which wraps to 1, and an 18-step frame is still 0.
    const Case cases[] = {
        {"dry, long fuse", plain(), false, 12, 51 + 2},
        {"dry, short fuse twice as fast", shortf, false, 12, 51 + 1},
        {"wet, a third as fast", plain(), true, 12, 51 + 0},
        {"remote every 15 steps", remote, false, 30, 54 + 2},
        {"pierce", pierce, false, 0, 57},
        {"black powder", powder, false, 3, 2411 + 1},
        {"barrel alternates every 3 steps", barrel, false, 3, 2420},
    };
    for (const Case& c : cases) EXPECT_EQ(bomb_sprite(c.t, c.bomb, c.wet, std::nullopt), c.sprite) << c.what;
    EXPECT_EQ(bomb_sprite(0, plain(), false, WornDynamite{2, 10}), 9725u + 6);
    EXPECT_EQ(bomb_sprite(0, plain(), false, WornDynamite{9, 10}), 9725u + 12);
    EXPECT_EQ(bomb_sprite(0, plain(), false, WornDynamite{2, 106}), 9725u);
    // Pierce outranks worn dynamite, so the same worn value that gave 9731 above leaves sprite 57
    // here.
    EXPECT_EQ(bomb_sprite(0, pierce, false, WornDynamite{2, 10}), 57u);
}

TEST(RenderBombs, GlowAndPulse) {
    core::Bomb b = plain(20);
    EXPECT_TRUE(bomb_color(0, EffectsLevel::High, b, false).linear);
    EXPECT_FALSE(bomb_color(0, EffectsLevel::Low, b, false).linear);
    // Steps 8 and 11 fall in opposite phases of the blink.
    EXPECT_FALSE(bomb_color(8, EffectsLevel::High, b, false).linear == bomb_color(11, EffectsLevel::High, b, false).linear);
    for (std::uint32_t t = 0; t < 32; ++t) EXPECT_FALSE(bomb_color(t, EffectsLevel::High, b, true).linear) << t;
    EXPECT_EQ(bomb_color(0, EffectsLevel::Low, b, true).rgb, (std::array{0.7f, 0.78f, 0.92f}));
    EXPECT_EQ(bomb_color(8, EffectsLevel::High, plain(27), false), BombColor{});
    EXPECT_GT(bomb_pulse(2, EffectsLevel::Low, plain(0)), 1.2f);
    EXPECT_EQ(bomb_pulse(2, EffectsLevel::Minimal, plain(0)), 1);
    EXPECT_EQ(bomb_pulse(2, EffectsLevel::High, plain(25)), 1);
    core::Bomb r = plain(0);
    r.remote = true;
    EXPECT_EQ(bomb_pulse(2, EffectsLevel::High, r), 1);
    EXPECT_FALSE(bomb_color(0, EffectsLevel::High, r, false).linear);
}

TEST(RenderBombs, PoseShapesAndArcs) {
    session::Interp in;
    core::Bomb fresh = plain();
    fresh.age = 0;
    const BombPose f = bomb_pose(0, in, fresh);  // sin(0) = 0: no wobble
    EXPECT_FLOAT_EQ(f.scale_y, 1.35f);
    // 0.86 is about 1 / sqrt(1.35), so the bomb gets thinner as it stretches.
    EXPECT_NEAR(f.scale_x, 0.86f, 0.005f);
    const BombPose settled = bomb_pose(0, in, plain());
    EXPECT_FLOAT_EQ(settled.scale_y, 1);
    core::Bomb thrown = plain();
    thrown.state = core::bomb_state::Flying{128, 2, 3, 0, core::Dir::Right};  // halfway through three cells
    const BombPose up = bomb_pose(0, in, thrown);
    EXPECT_FLOAT_EQ(up.y - settled.y, 33);
    EXPECT_EQ(up.z, 24);
    // A flight of zero length must not turn into 0 / 0, which would make the height NaN.
    thrown.state = core::bomb_state::Flying{0, 0, 0, 0, core::Dir::Right};
    EXPECT_TRUE(std::isfinite(bomb_pose(0, in, thrown).y));
    core::Bomb barrel = plain();
    barrel.barrel = true;
    EXPECT_EQ(bomb_pose(2, in, barrel).x - settled.x, 1);
    EXPECT_EQ(bomb_pose(6, in, barrel).x - settled.x, -1);
    core::Bomb held = plain();
    held.state = core::bomb_state::Held{0};
    EXPECT_EQ(bomb_pose(0, in, held).y - settled.y, 20);
    // The earlier position is matched by id. At alpha 0.5 the bomb is drawn 32 of the 64 units
    // back, which is 2 pixels at 16 units each.
    in.bombs_before.push_back({7, {plain().x - 64, plain().y}});
    in.alpha = 0.5f;
    EXPECT_FLOAT_EQ(bomb_pose(0, in, plain()).x, settled.x - 2);
}

TEST(RenderBombs, HiddenInsideCages) {
    core::Game g = testing::four_players();
    core::Bomb caged = plain();
    caged.state = core::bomb_state::Caged{};
    EXPECT_FALSE(bomb_shown(g, caged));
    core::trick_state::Gaiolas cages;
    core::CagePair pair;
    pair.rider = core::cage_rider::Bomb{7};
    pair.travel = 20;
    // Only the matching rider id in this pair changes the answer from hidden to shown.
    cages.cages.push_back(pair);
    g.trick_state = cages;
    EXPECT_TRUE(bomb_shown(g, caged));
    core::Bomb held = plain();
    held.state = core::bomb_state::Held{1};
    EXPECT_TRUE(bomb_shown(g, held));
    // Held{1} names player 1 as the carrier, so the held bomb disappears once that player is
    // riding.
    g.players[1].body = core::body::Riding{0, 30, {}};
    EXPECT_FALSE(bomb_shown(g, held));
}

}  // namespace
}  // namespace kestrova::client::render
