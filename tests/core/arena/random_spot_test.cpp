#include "core/arena/random_spot.hpp"

#include <gtest/gtest.h>

#include "core/campaign/bosses/brain.hpp"
#include "core/game/rng.hpp"
#include "support/scoped_brain.hpp"

namespace kestrova::core {
namespace {

// A cell is free when its tile is floor; tests shape the grid to shape the answer.
bool floor_only(const Game& game, std::uint8_t, std::int32_t c, std::int32_t r) {
    return in_grid(game, c, r) && game.tiles[cell_index(game, c, r)].kind == TileKind::Floor;
}
bool never_escapes(bool strict, const Game&, std::int32_t, std::int32_t) { return !strict; }

const SpotChecks kChecks{floor_only, nullptr};

// A 7 x 5 grid of walls with the given floor cells; player 0 comes back, player 1 stands at (0, 0).
Game grid_with(std::initializer_list<GridCell> floors, Mode mode = Mode::Classic) {
    Game g;
    g.mode = mode;
    if (mode == Mode::Campaign) g.mode_state = LevelState{};
    g.width = 7;
    g.height = 5;
    g.tiles.assign(35, wall_tile());
    for (const GridCell c : floors) g.tiles[cell_index(g, c.col, c.row)] = floor_tile();
    g.players.resize(2);
    g.players[0].slot = 0;
    g.players[0].alive = false;
    g.players[1].slot = 1;
    g.players[1].x = 128;
    g.players[1].y = 128;
    g.rng = 99;
    return g;
}

TEST(RandomSpot, ArenaPicksTheFarthestCells) {
    struct Case {
        std::initializer_list<GridCell> floors;
        std::vector<GridCell> spawns;
        std::vector<GridCell> allowed;  // the answer is one of these
        bool draws;
    };
    const Case cases[] = {
        {{}, {}, {}, false},
        {{{1, 1}, {6, 4}, {2, 2}}, {}, {{6, 4}}, false},
        {{{6, 0}, {2, 4}, {1, 1}}, {}, {{6, 0}, {2, 4}}, true},
    };
    for (const auto& c : cases) {
        Game g = grid_with(c.floors);
        g.spawns = c.spawns;
        const auto spot = random_spot(g, 0, kChecks);
        if (c.allowed.empty()) {
            EXPECT_FALSE(spot);
        } else {
            ASSERT_TRUE(spot);
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), *spot), c.allowed.end());
        }
        std::uint64_t expected = 99;
        if (c.draws) splitmix64_next(expected);
        EXPECT_EQ(g.rng, expected);
    }
}

TEST(RandomSpot, ArenaPrefersSpawnsAmongTheFarthest) {
    // The other player stands in the middle: the four corners are equally far,
    // two of them are spawn cells, and only those two are drawn from.
    Game g = grid_with({{0, 0}, {6, 0}, {0, 4}, {6, 4}, {2, 2}});
    g.players[1].x = 3 * 256 + 128;
    g.players[1].y = 2 * 256 + 128;
    g.spawns = {{6, 4}, {2, 2}, {0, 0}};
    std::uint64_t state = 99;
    const std::uint64_t z = splitmix64_next(state);
    const GridCell pair[] = {{0, 0}, {6, 4}};  // in scan order
    EXPECT_EQ(random_spot(g, 0, kChecks), pair[z % 2]);
    EXPECT_EQ(g.rng, state);
}

TEST(RandomSpot, ArenaAloneTakesAnyFreeCellPreferringSpawns) {
    Game g = grid_with({{1, 1}, {2, 1}, {3, 1}});
    g.players[1].alive = false;
    g.spawns = {{2, 1}};
    EXPECT_EQ(random_spot(g, 0, kChecks), (GridCell{2, 1}));
    EXPECT_EQ(g.rng, 99u);
    g.spawns.clear();
    const auto any = random_spot(g, 0, kChecks);
    ASSERT_TRUE(any);
    std::uint64_t state = 99;
    const std::uint64_t z = splitmix64_next(state);
    const GridCell cells[] = {{1, 1}, {2, 1}, {3, 1}};
    EXPECT_EQ(*any, cells[z % 3]);
}

TEST(RandomSpot, CampaignComesBackNearATeammate) {
    Game g = grid_with({{1, 0}, {5, 0}, {6, 4}}, Mode::Campaign);
    EXPECT_EQ(random_spot(g, 0, kChecks), (GridCell{1, 0}));  // nearest to the teammate at (0, 0)
    EXPECT_EQ(g.rng, 99u);

    // A downed teammate is no target: the slot's own spawn is.
    g.players[1].downed_cause = DeathCause{};
    g.spawns = {{6, 3}, {0, 0}};
    EXPECT_EQ(random_spot(g, 0, kChecks), (GridCell{6, 4}));
    g.spawns.clear();  // no spawn entry: (1, 1)
    EXPECT_EQ(random_spot(g, 0, kChecks), (GridCell{1, 0}));

    // Nothing passes the strict escape test: the relaxed search still finds the nearest.
    g.players[1].downed_cause.reset();
    const SpotChecks strict{floor_only, never_escapes};
    EXPECT_EQ(random_spot(g, 0, strict), (GridCell{1, 0}));
}

TEST(RandomSpot, CampaignAvoidsEnemiesWithinFourCells) {
    struct Case {
        std::int32_t enemy_col;
        std::uint8_t state;
        GridCell spot;
    };
    const Case cases[] = {
        {-3, 27, {1, 0}},  // four cells from (1, 0): no danger
        {-2, 27, {5, 0}},  // three cells: (1, 0) is unsafe, (5, 0) is safe
        {-2, 11, {1, 0}},  // waiting in the ceiling counts as no danger
    };
    for (const auto& c : cases) {
        Game g = grid_with({{1, 0}, {5, 0}}, Mode::Campaign);
        Enemy e;
        e.x = c.enemy_col * 256 + 128;
        e.y = 128;
        e.state = c.state;
        std::get<LevelState>(g.mode_state).enemies.push_back(e);
        EXPECT_EQ(random_spot(g, 0, kChecks), c.spot) << c.enemy_col;
    }
}

// Covers one cell, wherever the body rectangle lies.
class OneCellBrain final : public Brain {
  public:
    std::optional<GridCell> cell;
    bool covers(const BossState& boss, std::int32_t col, std::int32_t row) const override {
        return cell ? *cell == GridCell{col, row} : Brain::covers(boss, col, row);
    }
};

TEST(RandomSpot, CampaignKeepsThreeCellsFromWhatTheBossCovers) {
    // (1, 0) is nearer the teammate; (5, 0) is the other free cell.
    struct Case {
        GridCell body;                 // a 1 x 1 body rectangle
        std::optional<GridCell> brain; // the one cell the brain covers instead
        BossPhaseKind phase;
        GridCell spot;
    };
    const Case cases[] = {
        {{1, 3}, std::nullopt, BossPhaseKind::Pause, {5, 0}},  // three cells away: too near
        {{1, 4}, std::nullopt, BossPhaseKind::Pause, {1, 0}},  // four: far enough
        {{1, 3}, std::nullopt, BossPhaseKind::Intro, {5, 0}},
        {{1, 3}, std::nullopt, BossPhaseKind::Dying, {1, 0}},  // a dying boss holds no cell
        {{1, 3}, GridCell{6, 4}, BossPhaseKind::Pause, {1, 0}},  // the rectangle is not the body
        {{6, 4}, GridCell{2, 2}, BossPhaseKind::Pause, {5, 0}},
    };
    OneCellBrain brain;
    const kestrova::testing::ScopedBrain scoped(BossKind::Drusa, brain);
    for (const auto& c : cases) {
        brain.cell = c.brain;
        Game g = grid_with({{1, 0}, {5, 0}}, Mode::Campaign);
        BossState boss;
        boss.kind = BossKind::Drusa;
        boss.x = c.body.col * 256 + 128;
        boss.y = c.body.row * 256 + 128;
        boss.phase = BossPhase{c.phase, 10};
        std::get<LevelState>(g.mode_state).boss = boss;
        EXPECT_EQ(random_spot(g, 0, kChecks), c.spot) << c.body.col << "," << c.body.row;
    }
}

}  // namespace
}  // namespace kestrova::core
