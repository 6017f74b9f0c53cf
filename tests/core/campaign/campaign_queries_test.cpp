/*
 * Pins down the read-only questions a campaign match answers about itself: how far an escape
 * stage's gas has come, which target crates still stand, where an echo's trail lies, which cells a
 * boss and its hands cover, and which point is nearest and free. The plain calculations get
 * hand-made values and are compared with numbers that can be worked out on paper. The queries that
 * take a whole match get a small built one, and one part of it is then changed to show what makes
 * the answer empty or zero.
 */
#include <gtest/gtest.h>

#include "core/campaign/bosses/boss_body.hpp"
#include "core/campaign/levels/campaign_queries.hpp"
#include "core/game/match_fixtures.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/layout_queries.hpp"
#include "level_fixtures.hpp"

namespace kestrova::core {
namespace {

// The delay is in seconds and the period in steps: a delay of 14 puts the first column at step
// 840, which is 14 * 60.
objective::Fuga fuga(Side side, std::uint16_t atraso, std::uint16_t per) {
    objective::Fuga f;
    f.lado = side;
    f.atraso = atraso;
    f.passos_por_coluna = per;
    return f;
}

TEST(QueriesCampaign, EscapeGasAdvancesAColumnPerPeriodAfterTheDelay) {
    const std::optional<StageObjective> left = fuga(Side::Esquerda, 14, 30);
    struct Case { std::uint32_t step; std::uint32_t columns; };
    // From the delay on, the count is (step - 840) / 30 + 1, cut at the width of 21. Step 869
    // gives 29 / 30 + 1 = 1 and step 870 gives 2. The last cases sit at the cut and far beyond it.
    const Case cases[] = {{0, 0}, {839, 0}, {840, 1}, {869, 1}, {870, 2}, {840 + 30 * 19, 20},
                          {840 + 30 * 20, 21}, {840 + 30 * 500, 21}, {0xFFFFFFFF, 21}};
    for (const auto& c : cases) EXPECT_EQ(escape_gas(left, c.step, 21), (EscapeGas{0, c.columns})) << c.step;

    // The first number of the result is the side, 0 for Esquerda and 1 for Direita. With no delay
    // a column is already filled at step 0, so step 5 gives 6.
    const std::optional<StageObjective> right_fast = fuga(Side::Direita, 0, 0);  // 0 steps per column count as 1
    EXPECT_EQ(escape_gas(right_fast, 0, 15), (EscapeGas{1, 1}));
    EXPECT_EQ(escape_gas(right_fast, 5, 15), (EscapeGas{1, 6}));
    // A long round on a one-step level: the count never wraps to 0.
    EXPECT_EQ(escape_gas(right_fast, 0xFFFFFFFF, 0x7FFFFFFF), (EscapeGas{1, 0x7FFFFFFF}));

    // No objective and an objective of another kind give the same answer, even at a step where an
    // escape would have columns filled.
    EXPECT_EQ(escape_gas(std::nullopt, 900, 21), (EscapeGas{kNoEscape, 0}));
    EXPECT_EQ(escape_gas(StageObjective{objective::Demolicao{}}, 900, 21), (EscapeGas{kNoEscape, 0}));
}

TEST(QueriesCampaign, EscapeCollapseIsNoneOutsideACampaignOrWithoutItsStage) {
    Game g = testing::open_floor();
    // Late enough that a running escape could show columns, so a zero here does not just mean an
    // early round.
    g.round_steps = 5000;
    EXPECT_EQ(escape_collapse(g), (EscapeGas{kNoEscape, 0}));
    g.mode = Mode::Campaign;
    g.mode_state = LevelState{};  // a stage the content does not have
    EXPECT_EQ(escape_collapse(g), (EscapeGas{kNoEscape, 0}));
    std::get<LevelState>(g.mode_state).from_map = true;  // a player-made level nobody registered
    EXPECT_EQ(escape_collapse(g), (EscapeGas{kNoEscape, 0}));
}

class QueriesTargetLevels : public testing::FixtureLevels {};

TEST_F(QueriesTargetLevels, TargetsStandingCountsTheTargetCratesNotYetBlown) {
    Game g = testing::level_match("alvos");
    std::vector<GridCell> targets;
    // The targets' places come from the map's grid, while the standing count below follows the
    // tiles as they are changed.
    for_each_cell_of(trick_grid(g), CellKind::Target, [&](std::int32_t c, std::int32_t r) { targets.push_back({c, r}); });
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets_standing(g), 3u);
    EXPECT_EQ(std::get<LevelState>(g.mode_state).targets, 3u);

    // Burning is already lost: only a whole crate stands.
    g.tiles[cell_index(g, targets[0].col, targets[0].row)] = floor_tile();
    // One crate is now floor and one is burning, which leaves only the third to count.
    g.tiles[cell_index(g, targets[1].col, targets[1].row)] = Tile{TileKind::BurningEmpty, 20, 0};
    EXPECT_EQ(targets_standing(g), 1u);

    // A level without targets, and a match that is not a level, have none.
    EXPECT_EQ(targets_standing(testing::level_match("demolicao")), 0u);
    // The third crate is still whole in the tiles, so the 0 comes from the match no longer being a
    // level.
    g.mode = Mode::Classic;
    g.mode_state = ClassicState{};
    EXPECT_EQ(targets_standing(g), 0u);
}

// An echo (brain 12) following slot 1 with the given delay, and a history of n
// entries whose positions count up from 0.
struct EchoScene {
    Game game = testing::open_floor(15, 13, 2);
    std::vector<EnemyDef> defs;
    Enemy echo;

    // Entry i has x = i and y = 1000 + i, so an x read back is the index of the entry it came
    // from. The definitions are sized to 3 because the echo's kind, 2, is an index into them.
    EchoScene(std::uint16_t delay, std::size_t n) {
        game.mode = Mode::Campaign;
        LevelState level;
        for (std::size_t i = 0; i < n; ++i)
            level.histories[1].push_back({static_cast<std::int32_t>(i), static_cast<std::int32_t>(1000 + i)});
        game.mode_state = level;
        defs.resize(3);
        defs[2].cerebro = EnemyBrain::Copia;
        defs[2].atraso = delay;
        echo.kind = 2;
        echo.state = 0;
        echo.link = 1;
    }
    std::vector<std::int32_t> trail_x() const {
        std::vector<std::int32_t> xs;
        for (const Position p : echo_trail(game, echo, defs)) xs.push_back(p.x);
        return xs;
    }
};

// With n entries the trail reads the indices n - 1 - delay - 12, then 12 less each time, and stops
// below 0 or after four. For a delay of 20 and 60 entries that is 59 - 20 - 12 = 27, then 15 and
// 3. With 200 entries older ones remain, yet only four come back.
TEST(QueriesCampaign, EchoTrailStepsBackFromTheDelayTwelveEntriesAtATime) {
    struct Case { std::uint16_t delay; std::size_t entries; std::vector<std::int32_t> xs; };
    const Case cases[] = {
        {0, 30, {17, 5}},  // the entries 12 and 24 back
        {0, 49, {36, 24, 12, 0}},
        {0, 200, {187, 175, 163, 151}},
        {0, 12, {}},
        {0, 13, {0}},
        {20, 32, {}},
        {20, 60, {27, 15, 3}},
    };
    for (const auto& c : cases) EXPECT_EQ(EchoScene(c.delay, c.entries).trail_x(), c.xs) << c.delay << "/" << c.entries;
    EchoScene s(0, 49);
    // The other cases compare x alone; this one shows that x and y come from the same entry.
    EXPECT_EQ(echo_trail(s.game, s.echo, s.defs).front(), (Position{36, 1036}));
}

TEST(QueriesCampaign, EchoTrailIsEmptyForAnythingButAWalkingEcho) {
    // Each change is made to a fresh scene with enough history for a trail, so an empty result can
    // only come from that change. The first call changes nothing and proves the starting scene has
    // one.
    const auto empty_when = [](auto&& change) {
        EchoScene s(0, 60);
        change(s);
        return s.trail_x().empty();
    };
    EXPECT_FALSE(empty_when([](EchoScene&) {}));
    EXPECT_TRUE(empty_when([](EchoScene& s) { s.echo.state = 29; }));          // still waiting
    EXPECT_TRUE(empty_when([](EchoScene& s) { s.echo.link = 4; }));            // no such slot
    EXPECT_TRUE(empty_when([](EchoScene& s) { s.echo.link = -1; }));
    // Kinds 0 to 2 exist, so 3 is the first index past the end.
    EXPECT_TRUE(empty_when([](EchoScene& s) { s.echo.kind = 3; }));            // unknown definition
    EXPECT_TRUE(empty_when([](EchoScene& s) { s.defs[2].cerebro = EnemyBrain::Caca; }));
    EXPECT_TRUE(empty_when([](EchoScene& s) { s.game.mode = Mode::Classic; s.game.mode_state = ClassicState{}; }));
    // Without campaign content there are no definitions to read.
    EchoScene s(0, 60);
    EXPECT_TRUE(echo_trail(s.game, s.echo).empty());
}

TEST(QueriesCampaign, BossBodyAndHandsCoverTheirCells) {
    BossState boss;  // 3 x 2 cells: columns 5 to 7, rows 4 and 5
    boss.x = cell_centre(6);
    // An even height puts the centre on the line between rows 4 and 5, 128 below the centre of row
    // 4. The odd width centres on column 6 itself.
    boss.y = cell_centre(4) + 128;
    boss.w = 3;
    boss.h = 2;
    for (std::int32_t r = 2; r <= 7; ++r)
        for (std::int32_t c = 3; c <= 9; ++c)
            EXPECT_EQ(boss_covers_cell(boss, c, r), c >= 5 && c <= 7 && r >= 4 && r <= 5) << c << "," << r;

    // A slammed hand covers four cells, its own and those to the left and above: columns 7 and 8,
    // rows 1 and 2 for the second hand. The first hand is not slammed and covers nothing. The case
    // (0, 0) would be covered if the third hand counted.
    const BossMarker hands[] = {{cell_centre(3), cell_centre(3), 1}, {cell_centre(8), cell_centre(2), kHandSlammed},
                                {cell_centre(1), cell_centre(1), kHandSlammed}};  // a third hand is not looked at
    struct Case { std::int32_t col, row; bool covered; };
    const Case cases[] = {{7, 1, true}, {8, 1, true}, {7, 2, true}, {8, 2, true}, {9, 2, false},
                          {7, 3, false}, {2, 2, false}, {3, 3, false}, {0, 0, false}};
    for (const auto& c : cases) EXPECT_EQ(hand_covers_cell(hands, c.col, c.row), c.covered) << c.col << "," << c.row;
}

// A point is dropped when its own cell is under a hand, or when the cell to stand on is taken or
// under a hand. Distance is measured to the point's cell, not to the cell to stand on.
TEST(QueriesCampaign, NearestFreePointSkipsCoveredAndTakenCells) {
    const BossMarker hands[] = {{cell_centre(8), cell_centre(2), kHandSlammed}};
    const PointCandidate under_hand{{7, 1}, Dir::Down, {7, 0}};
    const PointCandidate stand_taken{{4, 4}, Dir::Left, {5, 4}};
    const PointCandidate far_a{{1, 9}, Dir::Up, {1, 10}};
    const PointCandidate far_b{{9, 1}, Dir::Up, {9, 0}};  // as far from (5, 5) as far_a
    const PointCandidate stand_under_hand{{5, 6}, Dir::Up, {8, 2}};
    const PointCandidate list[] = {under_hand, stand_taken, stand_under_hand, far_a, far_b};
    const GridCell taken[] = {{5, 4}};
    // Only the two far points survive, both 4 columns and 4 rows away, and the tie goes to the one
    // listed first.
    EXPECT_EQ(nearest_free_point(list, taken, hands, 5, 5), far_a);
    // With nothing blocked, (5, 6) is one cell away and beats (4, 4), although the latter's
    // standing cell is nearer.
    EXPECT_EQ(nearest_free_point(list, {}, {}, 5, 5), stand_under_hand);
    // The point at the very cell asked about is under the hand, so the next nearest free one, two
    // columns away, wins.
    EXPECT_EQ(nearest_free_point(list, {}, hands, 7, 1), far_b);
    EXPECT_EQ(nearest_free_point({}, {}, {}, 0, 0), std::nullopt);
}

}  // namespace
}  // namespace kestrova::core
