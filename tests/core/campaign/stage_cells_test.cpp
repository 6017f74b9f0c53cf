// The crate roll of a stage: seeded by the stage alone, crates by percent,
// the sample and fixed items, and drawn items by weight and party size.
#include "core/campaign/stages/stage_cells.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/campaign/read/enemy_file.hpp"
#include "core/campaign/stages/stage_build.hpp"
#include "stage_fixtures.hpp"

namespace kestrova::core {
namespace {

Stage level(std::string_view extra = "") {
    static const std::vector<EnemyDef> defs = *read_enemy_defs(fixtures::kEnemies);
    auto stage = build_level_stage(fixtures::level_text("1-1", extra), defs);
    EXPECT_TRUE(stage) << stage.error();
    return std::move(stage).value();
}

std::size_t count(const std::vector<Tile>& tiles, auto pred) {
    return std::count_if(tiles.begin(), tiles.end(), pred);
}

bool holds(const Tile& t, Item item) {
    return t.kind == TileKind::Crate && t.data == kCrateItem && t.count == static_cast<std::uint16_t>(item);
}

TEST(RollStageCells, SameStageSameGrid) {
    const Stage stage = level();
    const std::vector<Tile> a = roll_stage_cells(stage, 2);
    EXPECT_EQ(a, roll_stage_cells(stage, 2));
    ASSERT_EQ(a.size(), 15u * 13u);
    EXPECT_EQ(a[0], (Tile{TileKind::Wall, 0, 18}));
    // Floor never gets a crate; every random cell is floor or crate.
    EXPECT_EQ(a[1 * 15 + 1].kind, TileKind::Floor);  // start cell
    Stage other = stage;
    other.semente = 12;
    EXPECT_NE(a, roll_stage_cells(other, 2));
}

TEST(RollStageCells, CratePercent) {
    Stage stage = level();
    stage.draws.clear();
    stage.amostra.reset();
    const auto crates = [](const std::vector<Tile>& t) {
        return count(t, [](const Tile& x) { return x.kind == TileKind::Crate; });
    };
    std::size_t random_cells = 0;
    for (const Cell& c : stage.layout.cells) random_cells += c.kind == CellKind::Random;
    stage.caixotes = 0;
    EXPECT_EQ(crates(roll_stage_cells(stage, 1)), 0u);
    stage.caixotes = 100;
    // Every random cell but the six under an actor.
    EXPECT_EQ(crates(roll_stage_cells(stage, 1)), random_cells - 6);
    stage.caixotes = 4000;
    EXPECT_EQ(crates(roll_stage_cells(stage, 1)), random_cells - 6);
    stage.actors.clear();
    EXPECT_EQ(crates(roll_stage_cells(stage, 1)), random_cells);
}

TEST(RollStageCells, DrawsGrowWithTheParty) {
    Stage stage = level();
    stage.caixotes = 100;
    stage.draws = {{static_cast<std::uint8_t>(Item::Kick), 0}, {static_cast<std::uint8_t>(Item::Glove), 2}};
    const std::size_t expected[] = {2, 2, 3, 4, 5};
    for (std::uint8_t humans = 0; humans <= 4; ++humans) {
        const auto tiles = roll_stage_cells(stage, humans);
        EXPECT_EQ(count(tiles, [](const Tile& t) { return holds(t, Item::Glove); }), expected[humans])
            << int{humans};
        EXPECT_EQ(count(tiles, [](const Tile& t) { return holds(t, Item::Kick); }), 0u);
    }
    // More copies than crates: the draw stops when the crates run out.
    stage.caixotes = 1;
    stage.draws = {{static_cast<std::uint8_t>(Item::Life), 255}};
    const auto tiles = roll_stage_cells(stage, 4);
    EXPECT_EQ(count(tiles, [](const Tile& t) { return holds(t, Item::Life); }),
              count(tiles, [](const Tile& t) { return t.kind == TileKind::Crate && t.count != 17; }));
}

TEST(RollStageCells, SampleAndFixedItemsKeepTheDraws) {
    Stage stage = level("itens_fixos = [{ item = \"vida\", em = [3, 3] }]\n");
    const auto tiles = roll_stage_cells(stage, 1);
    EXPECT_TRUE(holds(tiles[9 * 15 + 13], Item::Sample));
    EXPECT_TRUE(holds(tiles[3 * 15 + 3], Item::Life));
    // Without the sample the cell may roll either way, but the cells after it
    // are the same: the draw is made on the sample's cell all the same.
    Stage bare = stage;
    bare.amostra.reset();
    bare.fixed_items.clear();
    bare.draws.clear();
    Stage reserved = stage;
    reserved.draws.clear();
    const auto a = roll_stage_cells(bare, 1), b = roll_stage_cells(reserved, 1);
    for (std::size_t i = 9 * 15 + 14; i < a.size(); ++i) EXPECT_EQ(a[i].kind, b[i].kind) << i;
}

}  // namespace
}  // namespace kestrova::core
