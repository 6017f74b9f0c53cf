/*
 * Checks the numbers behind a miner's picture: which sprite a state, step counter and facing
 * select, where the body and its shadow land, and how the stars and bubble move with time. Each
 * test builds a core miner at one fixed spot, pairs it with a track of earlier positions and
 * passes both to miner_look or miner_anchor. Everything goes in as arguments, so the tests share
 * no state and need no app. Core positions count 256 to a cell with y growing downwards, while
 * drawn ones count 16 to a cell with y growing upwards, hence the / 16.0f and the minus signs.
 */
#include "client/render_campaign/miner_look.hpp"

#include <gtest/gtest.h>

#include "core/game/level_state.hpp"

namespace {

namespace rc = kestrova::client::render_campaign;
namespace core = kestrova::core;
using Level = kestrova::client::settings::EffectsLevel;

// A miner at the centre of cell (4, 3).
core::StrandedMiner miner(std::uint8_t state, std::uint16_t walked, std::uint16_t stun = 0,
                          core::Dir dir = core::Dir::Down) {
    core::StrandedMiner m;
    m.x = 4 * 256 + 128;
    m.y = 3 * 256 + 128;
    m.state = state;
    m.walked = walked;
    m.stun = stun;
    m.dir = dir;
    return m;
}

TEST(MinerLook, PictureByStateClockAndFacing) {
    // Moving is judged by comparing the tracked position with the present one, not by facing:
    // still holds the same spot, moving one 28 units to its left.
    rc::Track still, moving;
    still.miners.put(0, {4 * 256 + 128, 3 * 256 + 128});
    moving.miners.put(0, {4 * 256 + 100, 3 * 256 + 128});
    struct Case {
        core::StrandedMiner m;
        const rc::Track* track;
        std::uint32_t sprite;
        bool mirror;
    };
    // The sprite is a base plus a frame taken from walked. A trapped miner changes every 14 steps
    // over four frames, so 42 gives 2761 + 3 and 56 wraps back to 2761. The freed frames end at
    // step 23, where 23 / 6 = 3 gives 2768.
    const Case cases[] = {
        {miner(0, 0), &still, 2761, false},
        {miner(0, 14 * 3), &still, 2764, false},
        {miner(0, 14 * 4), &still, 2761, false},
        {miner(2, 0), &still, 2759, false},
        {miner(2, 8), &still, 2760, false},
        {miner(1, 0, 5), &still, 2757, false},
        {miner(1, 10, 5, core::Dir::Left), &moving, 2758, false},  // stunned: never mirrored
        // Just freed: four frames of six steps, walking or not, unless stunned.
        {miner(1, 0), &moving, 2765, false},
        {miner(1, 6), &still, 2766, false},
        {miner(1, 23), &moving, 2768, false},
        {miner(1, 24), &still, 2740, false},  // idle: (24 / 24) mod 2
        {miner(1, 48, 0, core::Dir::Up), &still, 2745, false},
        {miner(1, 25, 0, core::Dir::Down), &moving, 2739 + 2 + 1, false},  // walking: 2 + (25 / 5) mod 4
        {miner(1, 30, 0, core::Dir::Left), &moving, 2751 + 2 + 2, true},
        {miner(1, 30, 0, core::Dir::Right), &moving, 2751 + 2 + 2, false},
        {miner(1, 30, 0, core::Dir::Right), nullptr, 2751 + 1, false},  // no track entry: not moving
    };
    const rc::Track none;
    for (const Case& c : cases) {
        const rc::MinerLook l = rc::miner_look(c.m, 0, c.track ? *c.track : none, 1.0f, Level::Low);
        EXPECT_TRUE(l.shown);
        EXPECT_EQ(l.sprite, c.sprite) << "state " << int(c.m.state) << " walked " << c.m.walked;
        EXPECT_EQ(l.mirror, c.mirror) << "state " << int(c.m.state) << " walked " << c.m.walked;
    }
}

// Step 49 is the last one shown. The largest 16-bit count is tried too, since a counter resting
// there must not bring the miner back.
TEST(MinerLook, ASavedMinerHopsFor49StepsAndIsThenGone) {
    const rc::Track track;
    EXPECT_TRUE(rc::miner_look(miner(2, 49), 0, track, 1, Level::High).shown);
    EXPECT_FALSE(rc::miner_look(miner(2, 50), 0, track, 1, Level::High).shown);
    EXPECT_FALSE(rc::miner_look(miner(2, 65535), 0, track, 1, Level::High).shown);
    // Its hop lifts it off its shadow.
    const rc::MinerLook hop = rc::miner_look(miner(2, 4), 0, track, 1, Level::High);
    EXPECT_GT(hop.at[1], hop.anchor[1]);
    // The shadow is placed from the anchor, so it stays on the ground while the hop raises the
    // body.
    EXPECT_FLOAT_EQ(hop.shade_at[1], hop.anchor[1] + 1);
    EXPECT_FLOAT_EQ(hop.shade_at[2], 2.5f);
    EXPECT_FLOAT_EQ(hop.at[2], 10 - hop.at[1] / 8192);
}

TEST(MinerLook, TheAnchorBlendsOnlyWithinACell) {
    rc::Track track;
    // Half a cell to the left a step ago, halfway there: a quarter cell back.
    track.miners.put(0, {4 * 256 + 128 - 128, 3 * 256 + 128});
    // A whole cell up a step ago: a jump, drawn where it is.
    track.miners.put(1, {4 * 256 + 128, 3 * 256 + 128 - 256});
    const auto m = miner(1, 30);
    // The blend gives x = 1152 - 64 = 1088, drawn at 68. Blending the second miner too would put
    // it at y = -52, between two cells, instead of -60.
    const auto blended = rc::miner_anchor(track, 0.5f, 0, m.x, m.y);
    EXPECT_FLOAT_EQ(blended[0], (4 * 256 + 128 - 64) / 16.0f);
    EXPECT_FLOAT_EQ(blended[1], -(3 * 256 + 128) / 16.0f - 4);
    const auto jumped = rc::miner_anchor(track, 0.5f, 1, m.x, m.y);
    EXPECT_FLOAT_EQ(jumped[0], (4 * 256 + 128) / 16.0f);
    EXPECT_FLOAT_EQ(jumped[1], -(3 * 256 + 128) / 16.0f - 4);
    // Quarter units, halves away from zero: x = 1.125 units rounds to 1.25.
    const auto q = rc::miner_anchor(rc::Track{}, 1, 5, 18, 0);
    // 18 / 16 is 1.125, or 4.5 quarters, an exact tie. Rounding half to even would give 1.0. Slot
    // 5 has no track entry, so nothing is blended.
    EXPECT_FLOAT_EQ(q[0], 1.25f);
}

TEST(MinerLook, AStunnedFollowerShuddersAtEveryEffectsLevel) {
    const rc::Track track;
    for (Level effects : {Level::Minimal, Level::Low, Level::High}) {
        // The sideways shake depends on whether walked is even or odd, so two neighbouring steps
        // show both ends of it.
        const rc::MinerLook even = rc::miner_look(miner(1, 10, 30), 0, track, 1, effects);
        const rc::MinerLook odd = rc::miner_look(miner(1, 11, 30), 0, track, 1, effects);
        EXPECT_FLOAT_EQ(even.at[0], even.anchor[0] + 1) << int(effects);
        EXPECT_FLOAT_EQ(odd.at[0], odd.anchor[0]) << int(effects);
        if (effects == Level::Minimal) {
            EXPECT_FLOAT_EQ(even.rotation, 0);
            EXPECT_FLOAT_EQ(even.scale_x, 1);
        } else {
            EXPECT_NE(odd.rotation, 0);
        }
    }
    // At Minimal nothing else moves: a trapped miner stands square.
    const rc::MinerLook trapped = rc::miner_look(miner(0, 7), 3, track, 1, Level::Minimal);
    EXPECT_FLOAT_EQ(trapped.rotation, 0);
    EXPECT_FLOAT_EQ(trapped.scale_y, 1);
    EXPECT_NE(rc::miner_look(miner(0, 7), 3, track, 1, Level::Low).rotation, 0);
}

TEST(MinerLook, StarsAndBubblesFollowTheRealTimeClock) {
    // At time zero the two stars stand opposite each other, 6 units either side of the feet and 24
    // above them.
    const std::array<float, 2> feet{40, -60};
    const auto s0 = rc::miner_star_at(feet, 0, 0), s1 = rc::miner_star_at(feet, 1, 0);
    EXPECT_FLOAT_EQ(s0[0], 46);
    EXPECT_FLOAT_EQ(s1[0], 34);
    EXPECT_FLOAT_EQ(s0[1], -36);
    EXPECT_FLOAT_EQ(s0[2], 21.99f);
    EXPECT_EQ(rc::miner_star_sprite(0.1f), 2655u);
    EXPECT_EQ(rc::miner_star_sprite(0.2f), 2656u);
    EXPECT_EQ(rc::bubble_sprite(0.1f), 2772u);
    EXPECT_EQ(rc::bubble_sprite(0.5f), 2773u);
    EXPECT_FLOAT_EQ(rc::bubble_bob(0), 0);
    // This fits a sine of three radians a second: at pi / 6 seconds it reaches its peak of 1.5.
    EXPECT_FLOAT_EQ(rc::bubble_bob(3.14159265f / 6), 1.5f);
}

}  // namespace
