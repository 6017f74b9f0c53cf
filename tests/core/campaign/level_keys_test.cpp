// A key level's keys are its goal: rubble falling on a lying key moves it to
// the nearest free floor cell the party can reach, and no tile change leaves
// the level with fewer keys than it needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/campaign/level_fixtures.hpp"
#include "core/campaign/run/challenge_text.hpp"
#include "core/campaign/run/tape.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/game/level_state.hpp"
#include "core/tricks/escorada.hpp"

namespace kestrova::core {
namespace {

using namespace testing;

std::vector<GridCell> key_cells(const Game& game) {
    std::vector<GridCell> out;
    for (std::int32_t r = 0; r < game.height; ++r)
        for (std::int32_t c = 0; c < game.width; ++c)
            if (holds_key(game.tiles[cell_index(game, c, r)])) out.push_back({c, r});
    return out;
}

// The cells the miner of slot 0 can walk to from where it stands.
std::vector<bool> walkable_from_slot_0(const Game& game) {
    std::vector<bool> seen(game.tiles.size(), false);
    std::vector<GridCell> queue{{cell_of(game.players[0].x), cell_of(game.players[0].y)}};
    seen[cell_index(game, queue[0].col, queue[0].row)] = true;
    for (std::size_t i = 0; i < queue.size(); ++i)
        for (const GridCell n : {GridCell{queue[i].col, queue[i].row - 1}, GridCell{queue[i].col, queue[i].row + 1},
                                 GridCell{queue[i].col - 1, queue[i].row}, GridCell{queue[i].col + 1, queue[i].row}})
            if (in_grid(game, n.col, n.row) && !seen[cell_index(game, n.col, n.row)] &&
                passable_for_miner(game.tiles[cell_index(game, n.col, n.row)].kind)) {
                seen[cell_index(game, n.col, n.row)] = true;
                queue.push_back(n);
            }
    return seen;
}

// Lays the key of the cell bare, as its crate burnt away, cracks the prop and
// lets the ceiling come down: the steps to the collapse.
std::uint32_t bury(Game& game, GridCell key, GridCell prop) {
    game.tiles[cell_index(game, key.col, key.row)] = item_tile(Item::Key);
    crack_prop(game, prop.col, prop.row, 0);
    for (std::uint32_t n = 1; n <= 100; ++n)
        if (find_event<ev::Collapse>(advance(game))) return n;
    ADD_FAILURE() << "the prop never came down";
    return 0;
}

using BuriedKeys = FixtureLevels;

// The room beside the prop is nearer but walled off from the party: the key
// goes to the nearest cell of the corridor the miner stands in, the first of
// three as near in reading order.
TEST_F(BuriedKeys, RubbleMovesTheKeyToTheNearestFloorThePartyReaches) {
    Game game = level_match("soterrada");
    EXPECT_EQ(bury(game, {6, 6}, {6, 5}), 66u);
    EXPECT_EQ(find_event<ev::ItemDropped>(game.events), (ev::ItemDropped{6, 1, 6, 6, Item::Key}))
        << "seen flying out of the rubble";
    EXPECT_EQ(game.tiles[cell_index(game, 6, 6)], crate_tile()) << "the rubble falls all the same";
    EXPECT_EQ(key_cells(game), (std::vector<GridCell>{{6, 1}}));
    EXPECT_EQ(game.tiles[cell_index(game, 6, 1)], item_tile(Item::Key));
}

// A miner walled in reaches only the cell it stands on, and that one while
// its bomb lies there: then the nearest free floor anywhere; with no free
// floor left, the rubble over the cell keeps the key in its crate.
TEST_F(BuriedKeys, AKeyThePartyCannotReachStillLiesSomewhereOrStaysInItsCrate) {
    Game game = level_match("soterrada");
    for (const GridCell c : {GridCell{2, 1}, GridCell{1, 2}}) game.tiles[cell_index(game, c.col, c.row)] = wall_tile();
    game.tiles[cell_index(game, 6, 6)] = crate_tile();
    campaign_key_displaced(game, {6, 6});
    EXPECT_EQ(key_cells(game), (std::vector<GridCell>{{1, 1}})) << "at the miner's feet";

    game.tiles[cell_index(game, 1, 1)] = floor_tile();
    Bomb bomb;
    bomb.x = cell_centre(1);
    bomb.y = cell_centre(1);
    game.bombs.push_back(bomb);
    campaign_key_displaced(game, {6, 6});
    EXPECT_EQ(key_cells(game), (std::vector<GridCell>{{5, 6}})) << "beside the cell, the first in reading order";

    for (Tile& t : game.tiles)
        if (t.kind == TileKind::Floor || t.kind == TileKind::ItemTile) t = wall_tile();
    game.tiles[cell_index(game, 6, 6)] = crate_tile();
    campaign_key_displaced(game, {6, 6});
    EXPECT_EQ(key_cells(game), (std::vector<GridCell>{{6, 6}}));
    EXPECT_EQ(game.tiles[cell_index(game, 6, 6)], crate_with_item(Item::Key));
}

// A wall of sudden death falling on a key moves it too. The way out that
// sudden death keeps runs from the start to the exit; the walls fill the
// rest, the room's key among it. (A termite eats only empty crates, never a
// key's.)
TEST_F(BuriedKeys, AFallingWallMovesAKeyToo) {
    Game walled = level_match("soterrada");
    walled.tiles[cell_index(walled, 4, 4)] = item_tile(Item::Key);
    walled.tiles[cell_index(walled, 6, 6)] = crate_tile();
    bool fell_on_it = false;
    while (walled.phase.kind != PhaseKind::MatchOver && walled.round_steps < 12000) {
        for (const GameEvent& e : advance(walled))
            if (const auto* x = std::get_if<ev::WallDropped>(&e)) fell_on_it = fell_on_it || (x->x == 4 && x->y == 4);
        ASSERT_EQ(key_cells(walled).size(), 1u) << "round step " << walled.round_steps;
    }
    EXPECT_TRUE(fell_on_it);
}

// 3b-5, a key level whose props stand beside its keys: the key at the top
// lies bare when the prop below it comes down.
TEST(CarriedBuriedKeys, On3b5TheKeyLiesAgainWhereTheMinerCanWalk) {
    Game game = *trial_stage_match(stage_index("3b-5"), 1, 0, 9);
    while (game.phase.kind == PhaseKind::Countdown) step(game);
    const auto& level = std::get<LevelState>(game.mode_state);
    ASSERT_EQ(level.keys, 3);
    ASSERT_TRUE(holds_key(game.tiles[cell_index(game, 7, 3)]));
    ASSERT_EQ(game.tiles[cell_index(game, 7, 4)].kind, TileKind::Prop);
    bury(game, {7, 3}, {7, 4});

    const std::vector<GridCell> keys = key_cells(game);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(game.tiles[cell_index(game, 7, 3)].kind, TileKind::Crate);
    const std::vector<bool> walkable = walkable_from_slot_0(game);
    const auto distance = [](GridCell c) { return std::abs(c.col - 7) + std::abs(c.row - 3); };
    std::optional<GridCell> moved;
    for (const GridCell k : keys)
        if (game.tiles[cell_index(game, k.col, k.row)].kind == TileKind::ItemTile) moved = k;
    ASSERT_TRUE(moved) << "no key lies bare";
    EXPECT_TRUE(walkable[cell_index(game, moved->col, moved->row)]) << moved->col << ", " << moved->row;
    for (std::int32_t r = 0; r < game.height; ++r)
        for (std::int32_t c = 0; c < game.width; ++c) {
            const bool free = walkable[cell_index(game, c, r)] &&
                              game.tiles[cell_index(game, c, r)].kind == TileKind::Floor && !bomb_at(game, c, r);
            if (free) {
                EXPECT_GE(distance({c, r}), distance(*moved)) << "a nearer free cell at " << c << ", " << r;
            }
        }
}

// The bot's run that stood for ever: on the kits a campaign played by the
// bot brought to 3b-5, a key laid bare beside a prop was buried by its
// collapse. Replayed, the level keeps its three keys at every step and is won.
TEST(CarriedBuriedKeys, TheRunThatStoodForEverIsWon) {
    const auto path = std::filesystem::path(::kestrova::testing::tests_dir()) /
                      "core/campaign/tape_cases/3b-5-chave-soterrada.txt";
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto tape = parse_challenge(text.str());
    ASSERT_TRUE(tape) << tape.error();
    Game game = *tape_match(*tape);
    const auto& level = [&]() -> const LevelState& { return std::get<LevelState>(game.mode_state); };
    bool buried = false;
    for (const TapeEntry& entry : tape->inputs)
        for (std::uint32_t k = 0; k < entry.count && game.phase.kind != PhaseKind::MatchOver; ++k) {
            set_input(game, 0, static_cast<PlayerInput>(entry.word));
            const std::vector<GridCell> before = key_cells(game);
            const auto events = advance(game);
            ASSERT_EQ(key_cells(game).size() + level().keys_taken, 3u) << "round step " << game.round_steps;
            buried = buried || (find_event<ev::Collapse>(events) && key_cells(game) != before &&
                                find_event<ev::ItemPicked>(events) == std::nullopt);
        }
    EXPECT_TRUE(buried) << "no key was moved by a collapse";
    EXPECT_EQ(level().outcome, kLevelCleared);
}

}  // namespace
}  // namespace kestrova::core
