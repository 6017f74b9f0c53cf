/*
 * Checks the small questions bots and zones ask of the game, each on input written out by hand
 * with a known answer. The bot queries cover who the opponents are, which way to steer, whether a
 * path meets a mark and which flagged record comes next. The zone query finds the next scheduled
 * tick. Most cases sit on an edge: empty input, the last index, a zero period or a sum past 32
 * bits.
 */
#include <gtest/gtest.h>

#include "core/bots/bot_queries.hpp"
#include "core/game/match_fixtures.hpp"
#include "core/modes/zone_queries.hpp"

namespace kestrova::core {
namespace {

TEST(QueriesBots, OpponentsOfLeavesOutTheDeadAndTheAsker) {
    Game g = testing::open_floor(15, 13, 4);
    // Slot s stands at (s + 1, 2), so the column in each expected entry tells which player it came
    // from.
    for (std::size_t s = 0; s < 4; ++s) testing::place(g.players[s], static_cast<std::int32_t>(s) + 1, 2);
    g.players[1].alive = false;
    BotMemory heading;
    heading.goal = BotGoal{9, 4, 100, BotGoalKind::Hunt};
    g.players[2].bot = heading;
    g.players[3].bot = BotMemory{};  // a bot without a goal
    // The column is set but the goal keeps its default kind. The expected entry still carries (6,
    // 0) with the flag false, so the flag must be read before the heading is used.
    g.players[3].bot->goal.col = 6;
    const std::vector<Opponent> want{
        {{1, 2}, 0, false, {}},
        {{3, 2}, 2, true, {9, 4}},
        {{4, 2}, 3, false, {6, 0}},
    };
    EXPECT_EQ(opponents_of(g.players, 1), want);
    const auto of_two = opponents_of(g.players, 2);
    // Stops here on a wrong size, as the next lines index the list.
    ASSERT_EQ(of_two.size(), 2u);
    EXPECT_EQ(of_two[0].slot, 0);
    EXPECT_EQ(of_two[1].slot, 3);
    EXPECT_TRUE(opponents_of({}, 0).empty());
}

TEST(QueriesBots, SteerDirKeepsADirectionElseCentres) {
    // With no direction given, the answer leads back to the cell's centre. Being 90 to its right
    // gives Left and 40 above it gives Down, as y grows downwards. An offset of 5 is within a
    // slack of 8, so no steering is needed.
    struct Case { std::optional<Dir> dir; Position at; std::int32_t slack; std::optional<Dir> want; };
    const Case cases[] = {
        {Dir::Left, {cell_centre(3) + 90, cell_centre(3)}, 8, Dir::Left},
        {std::nullopt, {cell_centre(3) + 90, cell_centre(3)}, 8, Dir::Left},
        {std::nullopt, {cell_centre(3), cell_centre(3) - 40}, 8, Dir::Down},
        {std::nullopt, {cell_centre(3) + 5, cell_centre(3)}, 8, std::nullopt},
        {std::nullopt, {cell_centre(3) + 5, cell_centre(3)}, 0, Dir::Left},  // slack below 1 counts as 1
    };
    for (const auto& c : cases) EXPECT_EQ(steer_dir(c.dir, c.at, c.slack), c.want) << c.at.x << "," << c.at.y;
}

TEST(QueriesBots, PathHitsMarkAtTheTargetOrAMarkedWindowCell) {
    // A 3 x 2 window at (4, 4); (5, 5) is marked.
    const std::int32_t values[] = {-1, -1, -1, -1, 0, -1};
    // Values run row by row, so index 4 in a window 3 wide is column 1 of row 1, which is (5, 5).
    // A value of 0 is a mark and -1 is none.
    const MarkWindow window{{4, 4}, 3, 2, values};
    // Cells just outside and unmarked ones inside. Without a bounds check (7, 5) would read index
    // 6 of six values.
    const GridCell around[] = {{3, 4}, {4, 4}, {6, 4}, {4, 5}, {7, 5}, {5, 6}};
    const GridCell through[] = {{3, 5}, {5, 5}};
    const GridCell to_target[] = {{1, 1}, {9, 9}};
    EXPECT_FALSE(path_hits_mark(around, {0, 0}, window));
    EXPECT_TRUE(path_hits_mark(through, {0, 0}, window));
    EXPECT_TRUE(path_hits_mark(to_target, {9, 9}, window));
    EXPECT_FALSE(path_hits_mark({}, {0, 0}, window));
}

TEST(QueriesBots, NextSetIndexSkipsIndexZeroAndUnflaggedRecords) {
    struct Rec { std::uint32_t a, b; std::uint8_t flag; };
    const Rec recs[] = {{0, 0, 1}, {0, 0, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 0}, {0, 0, 1}};
    const auto flagged = [](const Rec& r) { return r.flag != 0; };
    // The walk holds the next index and the last one, which is included. Record 0 is flagged but
    // never returned.
    IndexWalk walk{0, 5};
    std::vector<std::size_t> seen;
    while (const auto i = next_set_index(walk, std::span<const Rec>(recs), flagged)) seen.push_back(*i);
    EXPECT_EQ(seen, (std::vector<std::size_t>{2, 3, 5}));
    IndexWalk short_walk{3, 4};
    EXPECT_EQ(next_set_index(short_walk, std::span<const Rec>(recs), flagged), 3u);
    EXPECT_EQ(next_set_index(short_walk, std::span<const Rec>(recs), flagged), std::nullopt);
    // The end is far past the six records, so the walk must stop at the last of them. Adding 1 to
    // this end would wrap to 0.
    IndexWalk past_end{4, SIZE_MAX};
    EXPECT_EQ(next_set_index(past_end, std::span<const Rec>(recs), flagged), 5u);
    EXPECT_EQ(next_set_index(past_end, std::span<const Rec>(recs), flagged), std::nullopt);
}

TEST(QueriesZone, NextScheduledIsTheFirstTickAfterT) {
    // A stage from 600 to 1800 with a period of 120. The first tick comes one period after the
    // start, at 720, and the last at 1680, since 1800 is the end and is left out.
    const ZoneStage one[] = {{600, 0, 0, 1800, 120, 0}};
    struct Case { std::uint32_t t; std::optional<std::uint32_t> want; };
    const Case cases[] = {{0, 720}, {599, 720}, {600, 720}, {719, 720}, {720, 840}, {1679, 1680},
                          {1680, std::nullopt}, {1800, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(next_scheduled(one, c.t), c.want) << c.t;

    // The next stage answers once the first has no tick left; a period of 0 counts as 1.
    const ZoneStage two[] = {{600, 0, 0, 1800, 120, 0}, {1800, 0, 0, 1805, 0, 0}, {4000, 0, 0, 0xFFFFFFFF, 0xFFFFFF00, 0}};
    EXPECT_EQ(next_scheduled(two, 1700), 1801u);
    EXPECT_EQ(next_scheduled(two, 1803), 1804u);
    // 4000 + (2^32 - 256) lies past the end; it must not wrap round to a tick at 3744.
    EXPECT_EQ(next_scheduled(two, 1804), std::nullopt);
    EXPECT_EQ(next_scheduled({}, 0), std::nullopt);
}

}  // namespace
}  // namespace kestrova::core
