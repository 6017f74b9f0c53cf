/*
 * Checks the trick queries on states built by hand, so timings and cage states are set directly
 * and no match is stepped. The vent tests share one small layout and move round_steps or cover
 * cells to change the answer. The cage and flood tests fill in the state structs themselves and
 * look at which entry wins when several could answer.
 */
#include <gtest/gtest.h>

#include "core/maps/layout_match.hpp"
#include "core/tricks/trick_queries.hpp"
#include "core/tricks/vent_queries.hpp"

namespace kestrova::core {
namespace {

using testing::LayoutMatch;

// A vent blowing right at (3, 1) (parity 0) and one blowing up at (4, 1)
// (parity 1), a vent at (6, 3) (parity 1).
LayoutMatch vent_map(Mode mode = Mode::Classic) {
    // Column 0 is the first character of a string and row 0 the first string, border walls
    // included. Parity is that of column plus row: 3 + 1 is even, while 4 + 1 and 6 + 3 are odd.
    return LayoutMatch({
                           "###############",
                           "#1_en________2#",
                           "#_____________#",
                           "#_____s_______#",
                           "#_____________#",
                           "#_____________#",
                           "#_____________#",
                           "#_____________#",
                           "#_____________#",
                           "#_____________#",
                           "#_____________#",
                           "#3___________4#",
                           "###############",
                       },
                       mode);
}

TEST(QueriesVents, CountdownFollowsTheDefaultTiming) {
    LayoutMatch m = vent_map();
    EXPECT_EQ(vent_timing(m.game), (VentTiming{480, 240}));
    struct Case { std::int32_t col; std::uint32_t step; std::uint32_t left; };
    // With a period of 480 and a shift of 240, parity 0 erupts at 240 and 720, parity 1 at 480. At
    // step 241 the first has 720 - 241 = 479 left. On the eruption step itself the countdown shows
    // a full 480 and not 0, so readings run from 1 to 480.
    const Case cases[] = {
        {3, 0, 240}, {3, 239, 1}, {3, 240, 480}, {3, 241, 479}, {3, 719, 1}, {3, 720, 480},
        {4, 0, 480}, {4, 1, 479}, {4, 479, 1}, {4, 480, 480},
    };
    for (const auto& c : cases) {
        m.game.round_steps = c.step;
        EXPECT_EQ(vent_countdown(m.game, c.col, 1), c.left) << c.col << " at " << c.step;
    }
}

TEST(QueriesVents, NoCountdownOffAnUncoveredVentOrInBattleRoyale) {
    LayoutMatch m = vent_map();
    EXPECT_EQ(vent_countdown(m.game, 2, 1), std::nullopt);   // plain floor
    EXPECT_EQ(vent_countdown(m.game, -1, 1), std::nullopt);
    EXPECT_EQ(vent_countdown(m.game, 3, 20), std::nullopt);
    // The layout still holds the vent here; a wall tile over it is enough to end its countdown.
    testing::set_tile(m.game, 3, 1, wall_tile());
    EXPECT_EQ(vent_countdown(m.game, 3, 1), std::nullopt);
    LayoutMatch br = vent_map(Mode::BattleRoyale);
    EXPECT_EQ(vent_countdown(br.game, 4, 1), std::nullopt);
    EXPECT_EQ(next_vent_eruption(br.game), std::nullopt);
    EXPECT_TRUE(vent_states(br.game).empty());
}

TEST(QueriesVents, NextEruptionAndActiveVents) {
    LayoutMatch m = vent_map();
    m.game.round_steps = 100;
    // The result is the number of steps left, not a step number. At step 100 parity 0 has 240 -
    // 100 = 140 left and parity 1 has 380. At step 300 they have 720 - 300 = 420 and 480 - 300 =
    // 180.
    EXPECT_EQ(next_vent_eruption(m.game), 140u);
    m.game.round_steps = 300;
    EXPECT_EQ(next_vent_eruption(m.game), 180u);  // the parity-1 vents come first now

    // Each entry holds column, row, direction and parity, with 3 for right and 0 for up. Entries
    // come row by row, and the comparison depends on that order.
    const std::vector<VentState> all{{3, 1, 3, 0}, {4, 1, 0, 1}, {6, 3, 1, 1}};
    EXPECT_EQ(vent_states(m.game), all);
    testing::set_tile(m.game, 4, 1, wall_tile());
    // The cell at (6, 3) is index 6 + 3 * 15 = 51. With (4, 1) walled over, it is the only
    // parity-1 vent left, so the 180 below can come from nowhere else; (3, 1) alone would give
    // 420.
    m.def.layout.trick_cells[6 + 3 * 15].second = 255;  // a vent without a direction
    EXPECT_EQ(vent_states(m.game), (std::vector<VentState>{{3, 1, 3, 0}}));
    EXPECT_EQ(next_vent_eruption(m.game), 180u);  // it still counts down
    testing::set_tile(m.game, 3, 1, wall_tile());
    testing::set_tile(m.game, 6, 3, wall_tile());
    EXPECT_EQ(next_vent_eruption(m.game), std::nullopt);
}

TEST(QueriesCages, StateAtACageEnd) {
    CagePair ready;
    ready.end_a = {2, 2};
    ready.end_b = {8, 2};
    CagePair resting = ready;
    resting.cooldown = 12;
    CagePair leaving = ready;
    leaving.rider = cage_rider::Miner{1};
    leaving.from = {2, 2};
    leaving.to = {8, 2};
    leaving.closing = 9;
    // Once closing reaches 0 the starting end reads Away like the far one. The rider is a bomb
    // here, and the answer is the same kind as for a miner.
    CagePair riding = leaving;
    riding.closing = 0;
    riding.rider = cage_rider::Bomb{7};
    // This pair keeps its rider and its closing count of 9, which shows that the jam takes
    // precedence over Closing.
    CagePair jammed = leaving;
    jammed.jammed = true;

    struct Case { CagePair pair; GridCell at; CageState want; };
    const Case cases[] = {
        {ready, {2, 2}, {CageCode::Ready, 0}},      {ready, {8, 2}, {CageCode::Ready, 0}},
        {ready, {3, 2}, {CageCode::None, 0}},       {resting, {8, 2}, {CageCode::Resting, 12}},
        {leaving, {2, 2}, {CageCode::Closing, 9}},  {leaving, {8, 2}, {CageCode::Away, 0}},
        {riding, {2, 2}, {CageCode::Away, 0}},      {jammed, {2, 2}, {CageCode::Jammed, 0}},
    };
    for (const auto& c : cases) {
        const CagePair pairs[] = {c.pair};
        EXPECT_EQ(cage_state_at(pairs, c.at.col, c.at.row), c.want) << c.at.col << "," << c.at.row;
    }
    // The first pair with an end on the cell decides.
    const CagePair both[] = {resting, jammed};
    EXPECT_EQ(cage_state_at(both, 8, 2), (CageState{CageCode::Resting, 12}));
    EXPECT_EQ(cage_state_at({}, 2, 2), CageState{});
}

// The second trick's flood list is read only while the first trick has no flood state. As soon as
// the first one holds a list, the two are not merged, so bomb 9 no longer counts as wet.
TEST(QueriesTricks, BombWettedLooksInTheFirstFloodState) {
    Game g = testing::open_floor();
    EXPECT_FALSE(bomb_wetted(g, 3));
    g.second_trick_state = trick_state::Alagada{{3, 9}};
    EXPECT_TRUE(bomb_wetted(g, 9));
    EXPECT_FALSE(bomb_wetted(g, 4));
    g.trick_state = trick_state::Alagada{{4}};
    EXPECT_TRUE(bomb_wetted(g, 4));
    EXPECT_FALSE(bomb_wetted(g, 9));  // the first trick's flood state answers
}

}  // namespace
}  // namespace kestrova::core
