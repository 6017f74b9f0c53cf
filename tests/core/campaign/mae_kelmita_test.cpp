// Mãe-Kelmita's forms and modules in its carried hall: the tricks its forms
// pair (the route's or the fallback), the cycle a module brings, the cells a
// swap warns of, and the switch of the hall between modules.
#include <gtest/gtest.h>

#include "boss_scene.hpp"
#include "core/campaign/bosses/mae_kelmita.hpp"
#include "core/game/level_state.hpp"
#include "core/maps/layout_in_force.hpp"

namespace kestrova::core {
namespace {

using namespace testing;

Game mae_hall() {
    Game game = boss_scene("mae-kelmita");
    put(game, 0, 1, 11);
    return game;
}

TEST(MaeKelmita, FormsPairTheRouteTricksOrTheFallback) {
    Game game = mae_hall();
    BossState boss = scene_boss(game);
    const struct {
        std::uint8_t form;
        std::array<Trick, 2> pair;
    } fallback[] = {
        {0, {Trick::Paiol, Trick::Britagem}}, {1, {Trick::Ramal, Trick::Termal}}, {2, {Trick::Britagem, Trick::Termal}}};
    for (const auto& c : fallback) EXPECT_EQ(mae_form_tricks(game, c.form), c.pair) << int(c.form);
    EXPECT_EQ(mae_next_module_trick(game, boss), Trick::Paiol) << "the plain hall takes the first";
    boss.counters[kMaeTrick] = static_cast<std::uint16_t>(Trick::Paiol);
    EXPECT_EQ(mae_next_module_trick(game, boss), Trick::Britagem);
    boss.counters[kMaeTrick] = static_cast<std::uint16_t>(Trick::Britagem);
    EXPECT_EQ(mae_next_module_trick(game, boss), Trick::Paiol);

    // The route of the branches 2b, 3a, 4b, 5a.
    level_of(game).modules = {Trick::Cristal, Trick::Britagem, Trick::Gaiolas, Trick::Termal};
    EXPECT_EQ(mae_form_tricks(game, 0), (std::array<Trick, 2>{Trick::Cristal, Trick::Britagem}));
    EXPECT_EQ(mae_form_tricks(game, 1), (std::array<Trick, 2>{Trick::Gaiolas, Trick::Termal}));
    EXPECT_EQ(mae_form_tricks(game, 2), (std::array<Trick, 2>{Trick::Britagem, Trick::Termal}));

    // A pair holding one trick twice rebuilds the same module.
    level_of(game).modules = {Trick::Cristal, Trick::Cristal, Trick::Ramal, Trick::Termal};
    boss.counters[kMaeTrick] = static_cast<std::uint16_t>(Trick::Cristal);
    EXPECT_EQ(mae_next_module_trick(game, boss), Trick::Cristal);
    // No first trick: the fallback.
    level_of(game).modules = {Trick::Galeria, Trick::Cristal, Trick::Ramal, Trick::Termal};
    EXPECT_EQ(mae_form_tricks(game, 0), (std::array<Trick, 2>{Trick::Paiol, Trick::Britagem}));
}

TEST(MaeKelmita, TheCycleIsTheFormsOwnMovesThenTheModulesThenItsCore) {
    Game game = mae_hall();
    BossState boss = scene_boss(game);
    const BossSpec& def = scene_spec(game);
    boss.counters[kMaeTrick] = static_cast<std::uint16_t>(Trick::Paiol);
    const struct {
        std::uint8_t form;
        std::uint16_t hits;
        std::vector<std::string> cycle;
    } cases[] = {
        {0, 0, {"mae_barris", "mae_nucleo_barril"}},
        {1, 3, {"mae_barris", "mae_pausa", "mae_barris", "mae_nucleo_barril"}},
        {2, 7, {"mae_tiros", "mae_braco", "mae_barris", "mae_nucleo_barril"}},
        {2, 6, {"mae_tentaculos", "mae_tiros", "mae_barris", "mae_nucleo_barril"}},
    };
    for (const auto& c : cases) {
        boss.stage = c.form;
        boss.hits = c.hits;
        EXPECT_EQ(build_cycle(boss, def), c.cycle) << int(c.form) << " " << c.hits;
    }
    boss.stage = 0;
    boss.cycle = 1;
    ASSERT_TRUE(current_cycle_move(boss, def));
    EXPECT_TRUE(std::holds_alternative<move::Nucleo>(*current_cycle_move(boss, def)));
    boss.cycle = 2;
    EXPECT_FALSE(current_cycle_move(boss, def)) << "the cycle is used up";
    boss.counters[kMaeTrick] = 0;
    boss.cycle = 0;
    EXPECT_TRUE(build_cycle(boss, def).empty()) << "no module in the plain hall";
}

TEST(MaeKelmita, ASwapWarnsOfTheCellsTheModuleChanges) {
    Game game = mae_hall();
    const BossState& boss = scene_boss(game);
    const BossSpec& def = scene_spec(game);
    std::vector<GridCell> belts;
    for (std::int32_t r = 6; r <= 9; ++r)
        for (std::int32_t c = r == 9 ? 3 : 6; c <= (r == 9 ? 11 : 8); ++c) belts.push_back({c, r});
    EXPECT_EQ(changed_cells(game, boss, def, Trick::Britagem), belts);
    EXPECT_EQ(belts.size(), 18u);
    EXPECT_EQ(changed_cells(game, boss, def, Trick::Paiol), (std::vector<GridCell>{{6, 8}, {7, 8}, {8, 8}}));
    EXPECT_EQ(changed_cells(game, boss, def, Trick::Termal), (std::vector<GridCell>{{6, 10}, {7, 10}, {8, 10}}));
    EXPECT_TRUE(changed_cells(game, boss, def, Trick::Galeria).empty());
}

TEST(MaeKelmita, SwitchingClearsTheOldModuleAndPutsDownTheNew) {
    Game game = mae_hall();
    BossState boss = scene_boss(game);
    switch_trick(game, boss, Trick::Escorada, 0);
    EXPECT_EQ(game.tiles[cell_index(game, 7, 6)].kind, TileKind::Prop);
    game.tiles[cell_index(game, 3, 3)] = crate_tile();  // a rock the ceiling dropped
    game.events.clear();
    put(game, 0, 7, 6);
    switch_trick(game, boss, Trick::Cristal, 0);
    EXPECT_EQ(game.tiles[cell_index(game, 3, 3)].kind, TileKind::Floor);
    EXPECT_EQ(find_event<ev::BlockDestroyed>(game.events), (ev::BlockDestroyed{3, 3}));
    EXPECT_EQ(count_events<ev::BlockDestroyed>(game.events), 1u) << "props go silently";
    EXPECT_EQ(game.tiles[cell_index(game, 6, 6)].kind, TileKind::Crystal);
    EXPECT_EQ(game.tiles[cell_index(game, 7, 6)].kind, TileKind::Floor) << "a miner stands there";
    EXPECT_EQ(game.tiles[cell_index(game, 8, 6)], (Tile{TileKind::Crystal, 1, 0}));
    place_pending_solids(game, boss);
    EXPECT_EQ(game.tiles[cell_index(game, 7, 6)].kind, TileKind::Floor);
    put(game, 0, 7, 7);
    place_pending_solids(game, boss);
    EXPECT_EQ(game.tiles[cell_index(game, 7, 6)].kind, TileKind::Crystal) << "put down once the miner left";
    EXPECT_TRUE(boss.markers.empty());
    EXPECT_EQ(mae_trick_in_force(boss), Trick::Cristal);
    EXPECT_EQ(game.trick, Trick::Cristal);

    switch_trick(game, boss, Trick::Britagem, 1);
    EXPECT_EQ(level_of(game).variant, 1);
    EXPECT_EQ(trick_cell(game, 7, 7).tag, TrickTag::Belt);
    EXPECT_EQ(game.tiles[cell_index(game, 7, 6)].kind, TileKind::Floor);
}

TEST(MaeKelmita, TheRailModuleBringsTwoCartsAndLeavingItSetsTheirBombsDown) {
    Game game = mae_hall();
    BossState boss = scene_boss(game);
    switch_trick(game, boss, Trick::Ramal, 2);
    const auto* rails = std::get_if<trick_state::Ramal>(&game.trick_state);
    ASSERT_TRUE(rails);
    ASSERT_EQ(rails->trolleys.size(), 2u);
    EXPECT_EQ(rails->trolleys[0], (Trolley{1920, 1664, 90, Dir::Right, false}));
    EXPECT_EQ(rails->trolleys[1], (Trolley{1920, 2432, 90, Dir::Left, false}));
    Bomb& riding = lay_scene_bomb(game, 5, 6, 0, 100);
    riding.x += 100;
    riding.state = bomb_state::Boarded{0};
    switch_trick(game, boss, Trick::Galeria, 0);
    EXPECT_EQ(game.bombs.back().state, BombState{bomb_state::Lying{}});
    EXPECT_EQ(game.bombs.back().x, cell_centre(5));
    EXPECT_EQ(level_of(game).variant, 0);
}

}  // namespace
}  // namespace kestrova::core
