/*
 * Checks how the game state and the events of a step become each player's face, gesture times and
 * walking cycle. One PlayerMoods value is carried from call to call, and update_moods changes it
 * in place, stamping the current time for later drawing and returning the footfalls of that frame.
 * Slots without a gesture keep kMoodNever, which the tests use to show that an event touched
 * nobody else.
 */
#include <gtest/gtest.h>

#include "client/render/player_figures.hpp"
#include "client/render/player_moods.hpp"
#include "client/render/players_support.hpp"

namespace kestrova::client::render {
namespace {

using testing::four_players;
using testing::still;

TEST(RenderPlayerMoods, KillerGrinsButNotOnSuicide) {
    core::Game g = four_players();
    const session::Interp in = still(g);
    PlayerMoods m;
    g.players[1].alive = false;
    const core::GameEvent kill = core::ev::PlayerDied{1, {core::DeathCauseKind::Flame, 0}};
    const core::GameEvent own = core::ev::PlayerDied{2, {core::DeathCauseKind::Flame, 2}};
    const core::GameEvent gas = core::ev::PlayerDied{3, {core::DeathCauseKind::Gas, 0}};
    const core::GameEvent events[] = {kill, own, gas};
    update_moods(m, g, events, in, 10, 0.016f);
    // The grin lasts 1.5 seconds from the time passed in, 10 + 1.5 = 11.5. Slot 2 is named as the
    // cause of its own death and so gets none.
    EXPECT_FLOAT_EQ(m.grin_until[0], 11.5f);
    EXPECT_EQ(m.grin_until[2], kMoodNever);
    EXPECT_EQ(m.face[0], static_cast<std::uint8_t>(Face::Grin));
    EXPECT_EQ(m.face[1], static_cast<std::uint8_t>(Face::Hurt));
}

TEST(RenderPlayerMoods, KickGoesToTheLowestNeighbourAndEventsOutOfRangeAreSkipped) {
    core::Game g = four_players();
    g.players[1].x = core::cell_centre(2);  // slot 0 at column 1, slot 1 at column 2
    const session::Interp in = still(g);
    PlayerMoods m;
    // The bomb lies on slot 1's own cell, yet the kick goes to slot 0 one column away, because the
    // lower slot wins over the nearer one. Slot 40 has no player and must be passed over without
    // ending the loop, which the broken helmet after it proves.
    const core::GameEvent events[] = {core::ev::BombKicked{2, 1}, core::ev::BombThrown{40},
                                      core::ev::HelmetBroken{2}};
    update_moods(m, g, events, in, 3, 0.016f);
    EXPECT_EQ(m.kicked_at[0], 3);
    EXPECT_EQ(m.kicked_at[1], kMoodNever);
    EXPECT_EQ(m.face[2], static_cast<std::uint8_t>(Face::Hurt));
}

TEST(RenderPlayerMoods, WalkCycleFootfallsAndLongFrames) {
    core::Game g = four_players();
    const session::Interp in = still(g);
    PlayerMoods m;
    g.players[0].moved = true;
    g.players[1].moved = true;
    g.players[1].stun_timer = 20;
    Footfalls f = update_moods(m, g, {}, in, 1, 1.0f);  // a one-second frame counts as 0.05 s
    ASSERT_EQ(f.count, 1u);  // the first frame of walking is a footfall; the stunned one raises none
    EXPECT_EQ(f.slots[0], 0);
    // The phase moves 10.5 frames a second, so the capped frame adds 0.525. The stunned player's
    // phase stays at 0 although they are marked as moved.
    EXPECT_FLOAT_EQ(m.walk_phase[0], 0.05f * 10.5f);
    EXPECT_EQ(m.walk_phase[1], 0);
    EXPECT_EQ(m.walk_started_at[0], 1);
    int falls = 0;
    // Sixty frames of 1/60 s add 10.5 to the phase, more than one full cycle. The time argument
    // stays at 1, so the phase must follow the frame length and not the clock.
    for (int i = 0; i < 60; ++i) falls += static_cast<int>(update_moods(m, g, {}, in, 1, 1 / 60.0f).count);
    EXPECT_GE(falls, 2);  // about two per cycle of 8
    g.players[0].moved = false;
    update_moods(m, g, {}, in, 2, 0.016f);
    EXPECT_EQ(m.walk_stopped_at[0], 2);
    EXPECT_EQ(m.was_moving[0], 0);
}

TEST(RenderPlayerMoods, FacesByPriority) {
    core::Game g = four_players();
    const session::Interp in = still(g);
    PlayerMoods m;
    core::Bomb b;
    b.x = core::cell_centre(3);  // two columns right of slot 0, under slot 1
    b.y = core::cell_centre(1);
    b.fuse = 48;
    g.bombs.push_back(b);
    // Slot 2 at column 5 is as far from the bomb as slot 0, but the curse gives it the dazed face.
    // Slot 3 is scared by its own flight.
    g.players[2].curse = core::Curse::Slow;
    g.players[3].body = core::body::Launched{1, 1, 0};
    update_moods(m, g, {}, in, 0, 0.016f);
    EXPECT_EQ(m.face[0], static_cast<std::uint8_t>(Face::Scared));
    EXPECT_EQ(m.face[2], static_cast<std::uint8_t>(Face::Dazed));
    EXPECT_EQ(m.face[3], static_cast<std::uint8_t>(Face::Scared));
    // One step more on the fuse ends the fear: slot 1 is neutral while standing on the bomb's
    // cell. Slot 0 cheers because the round names it as winner.
    g.bombs[0].fuse = 49;
    g.phase = core::Phase::round_over(10, 0);
    update_moods(m, g, {}, in, 0, 0.016f);
    EXPECT_EQ(m.face[0], static_cast<std::uint8_t>(Face::Cheer));
    EXPECT_EQ(m.face[1], static_cast<std::uint8_t>(Face::Neutral));
}

TEST(RenderPlayerMoods, ResetLeavesNothingBehind) {
    core::Game g = four_players();
    const session::Interp in = still(g);
    PlayerMoods m;
    g.players[0].moved = true;
    const core::GameEvent events[] = {core::ev::BombThrown{0}};
    update_moods(m, g, events, in, 5, 0.016f);
    // Without this check the reset below could pass on moods that had never changed.
    EXPECT_NE(m, PlayerMoods{});
    m = PlayerMoods{};
    EXPECT_EQ(m.thrown_at[0], kMoodNever);
    EXPECT_EQ(m.last_facing[0], 1);
}

TEST(RenderPlayerMoods, DustPuffIsRepeatableAndBlowsBehind) {
    // The same arguments must give the same puff, so it can't draw on a random state kept between
    // calls.
    const DustPuff a = dust_puff(100, 1, 50, -30, 1);
    EXPECT_EQ(a.position, dust_puff(100, 1, 50, -30, 1).position);
    EXPECT_LT(a.velocity[0], 0);  // facing right, the dust flies left
    EXPECT_GE(a.lifetime, 0.18f);
    EXPECT_LT(a.lifetime, 0.28f);
}

}  // namespace
}  // namespace kestrova::client::render
