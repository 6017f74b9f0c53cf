// Mãe-Kelmita's forms and modules in its carried hall: the tricks its forms
// pair (the route's or the fallback), the cycle a module brings, the cells a
// swap warns of, and the switch of the hall between modules.
#include <gtest/gtest.h>

#include "boss_scene.hpp"
#include "core/campaign/bosses/mae_kelmita/mae_kelmita.hpp"
#include "core/game/level_state.hpp"
#include "core/campaign/run/campaign_match.hpp"
#include "core/campaign/run/campaign_run.hpp"
#include "core/campaign/stages/level_party.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/modes.hpp"

namespace kestrova::core {
namespace {

using namespace testing;

// Miner 0 is parked at (1, 11), away from the cells the modules change and from the core, so
// solids go down and strikes fall without him unless a test moves him in.
Game mae_hall() {
    Game game = boss_scene("mae-kelmita");
    put(game, 0, 1, 11);
    return game;
}

// The level's four modules are read by place: form 0 takes the first and second, form 1 the third
// and fourth, form 2 the second and fourth. The fallback pairs follow the same pattern, as if the
// route were Paiol, Britagem, Ramal, Termal.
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
    // Here boss is a copy of the scene's boss, so its counter can be set without switching the
    // hall. The next trick is worked out from that counter: after the pair's first comes the
    // second, and after the second the first again.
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
    // With Cristal in both places, whichever of the two counts as in force, the other is Cristal
    // too, so the answer must be a module and not "nothing to swap to".
    boss.counters[kMaeTrick] = static_cast<std::uint16_t>(Trick::Cristal);
    EXPECT_EQ(mae_next_module_trick(game, boss), Trick::Cristal);
    // No first trick: the fallback.
    level_of(game).modules = {Trick::Galeria, Trick::Cristal, Trick::Ramal, Trick::Termal};
    // Galeria in the first place discards the pair as a whole: the second place still holds
    // Cristal, yet the answer is Paiol with Britagem, not Paiol with Cristal.
    EXPECT_EQ(mae_form_tricks(game, 0), (std::array<Trick, 2>{Trick::Paiol, Trick::Britagem}));
}

// The test above writes the modules by hand; this one gets the same three pairs from the branches
// recorded in a run, so it also covers the way from last_branch through stage_match into the
// level.
TEST(MaeKelmita, ARunThroughItsBranchesGivesTheFormsTheirTricks) {
    CampaignRun run = new_campaign_run(Difficulty::Normal, false, 1);
    run.last_branch = {{"2", "2b"}, {"3", "3a"}, {"4", "4b"}, {"5", "5a"}};
    std::optional<Game> game = stage_match(run, "mae-kelmita", 1, 0, 3);
    ASSERT_TRUE(game);
    EXPECT_EQ(mae_form_tricks(*game, 0), (std::array<Trick, 2>{Trick::Cristal, Trick::Britagem}));
    EXPECT_EQ(mae_form_tricks(*game, 1), (std::array<Trick, 2>{Trick::Gaiolas, Trick::Termal}));
    EXPECT_EQ(mae_form_tricks(*game, 2), (std::array<Trick, 2>{Trick::Britagem, Trick::Termal}));
    // The fight's first module is the route's first trick.
    while (game->phase.kind == PhaseKind::Countdown) step(*game);
    // The count starts after the countdown, so its length doesn't matter. What is read is the
    // pending trick, which is set as soon as a swap begins, rather than the trick in force.
    for (int i = 0; i < 152; ++i) step(*game);
    EXPECT_EQ(std::get<LevelState>(game->mode_state).boss->counters[kMaePendingTrick],
              static_cast<std::uint16_t>(Trick::Cristal));
}

// Form 0 has no moves of its own, so its cycle is the module's move and the core. Form 1 plays the
// module's move twice with a pause between. Form 2 opens with two moves that depend on the hits
// taken so far: 7 gives shots and an arm, 6 gives tentacles and shots. The core's move closes all
// four cycles, so the boss can be hurt once the rest is played.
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
    // The field cycle is an index into the list build_cycle returns. Form 0 with Paiol has two
    // moves, so index 1 is the core and index 2 is past the end, where there must be no move
    // instead of a wrap to the first.
    boss.cycle = 1;
    ASSERT_TRUE(current_cycle_move(boss, def));
    EXPECT_TRUE(std::holds_alternative<move::Nucleo>(*current_cycle_move(boss, def)));
    boss.cycle = 2;
    EXPECT_FALSE(current_cycle_move(boss, def)) << "the cycle is used up";
    // A zero counter means that no module is in force. The cycle is then empty, even for a form
    // that has moves of its own elsewhere, so code that takes the first move has to allow for
    // none.
    boss.counters[kMaeTrick] = 0;
    boss.cycle = 0;
    EXPECT_TRUE(build_cycle(boss, def).empty()) << "no module in the plain hall";
}

TEST(MaeKelmita, ASwapWarnsOfTheCellsTheModuleChanges) {
    Game game = mae_hall();
    const BossState& boss = scene_boss(game);
    const BossSpec& def = scene_spec(game);
    // Rows 6 to 8 give columns 6 to 8, which is 9 cells, and row 9 gives columns 3 to 11, another
    // 9: 18 in all. They are pushed row by row from the left because comparing vectors also
    // compares their order.
    std::vector<GridCell> belts;
    for (std::int32_t r = 6; r <= 9; ++r)
        for (std::int32_t c = r == 9 ? 3 : 6; c <= (r == 9 ? 11 : 8); ++c) belts.push_back({c, r});
    EXPECT_EQ(changed_cells(game, boss, def, Trick::Britagem), belts);
    EXPECT_EQ(belts.size(), 18u);
    EXPECT_EQ(changed_cells(game, boss, def, Trick::Paiol), (std::vector<GridCell>{{6, 8}, {7, 8}, {8, 8}}));
    EXPECT_EQ(changed_cells(game, boss, def, Trick::Termal), (std::vector<GridCell>{{6, 10}, {7, 10}, {8, 10}}));
    // The hall is already plain, so going to Galeria alters no cell and there is nothing to warn
    // of.
    EXPECT_TRUE(changed_cells(game, boss, def, Trick::Galeria).empty());
}

// The switch works on two things at once: tiles, trick and variant live in the game, while the
// solids still to be put down wait in the boss's markers. Both must be passed together, and here
// the boss is a copy, so its markers are checked on that copy.
TEST(MaeKelmita, SwitchingClearsTheOldModuleAndPutsDownTheNew) {
    Game game = mae_hall();
    BossState boss = scene_boss(game);
    switch_trick(game, boss, Trick::Escorada, 0);
    EXPECT_EQ(game.tiles[cell_index(game, 7, 6)].kind, TileKind::Prop);
    game.tiles[cell_index(game, 3, 3)] = crate_tile();  // a rock the ceiling dropped
    // Dropping the events of the first switch leaves those of the second alone, which the exact
    // count of one BlockDestroyed below relies on.
    game.events.clear();
    // The miner steps onto a cell that the old module filled and the new one wants. The old prop
    // must still go, but the crystal can't be put down on top of him.
    put(game, 0, 7, 6);
    switch_trick(game, boss, Trick::Cristal, 0);
    EXPECT_EQ(game.tiles[cell_index(game, 3, 3)].kind, TileKind::Floor);
    EXPECT_EQ(find_event<ev::BlockDestroyed>(game.events), (ev::BlockDestroyed{3, 3}));
    EXPECT_EQ(count_events<ev::BlockDestroyed>(game.events), 1u) << "props go silently";
    EXPECT_EQ(game.tiles[cell_index(game, 6, 6)].kind, TileKind::Crystal);
    EXPECT_EQ(game.tiles[cell_index(game, 7, 6)].kind, TileKind::Floor) << "a miner stands there";
    EXPECT_EQ(game.tiles[cell_index(game, 8, 6)], (Tile{TileKind::Crystal, 1, 0}));
    // Trying again while he stands there must change nothing and must not forget the cell. After
    // he moves one row down, the next try puts the crystal down and empties the markers.
    place_pending_solids(game, boss);
    EXPECT_EQ(game.tiles[cell_index(game, 7, 6)].kind, TileKind::Floor);
    put(game, 0, 7, 7);
    place_pending_solids(game, boss);
    EXPECT_EQ(game.tiles[cell_index(game, 7, 6)].kind, TileKind::Crystal) << "put down once the miner left";
    EXPECT_TRUE(boss.markers.empty());
    // The trick in force is recorded twice, in the boss's counter and in the game; a switch has to
    // keep the two equal, since the boss's cycle is built from the first.
    EXPECT_EQ(mae_trick_in_force(boss), Trick::Cristal);
    EXPECT_EQ(game.trick, Trick::Cristal);

    // The crystal that was put down late has to be cleared like the ones placed at once, or it
    // would be left standing among the belts.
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
    // The carts start at the same x on two different rows and head opposite ways, with the same 90
    // in their third field.
    EXPECT_EQ(rails->trolleys[0], (Trolley{1920, 1664, 90, Dir::Right, false}));
    EXPECT_EQ(rails->trolleys[1], (Trolley{1920, 2432, 90, Dir::Left, false}));
    Bomb& riding = lay_scene_bomb(game, 5, 6, 0, 100);
    // The bomb is shifted 100 off its cell's centre as if caught in mid-ride. The plain hall has
    // no carts, so a bomb left Boarded would ride nothing; it must lie still again, back on the
    // centre of column 5.
    riding.x += 100;
    riding.state = bomb_state::Boarded{0};
    switch_trick(game, boss, Trick::Galeria, 0);
    EXPECT_EQ(game.bombs.back().state, BombState{bomb_state::Lying{}});
    EXPECT_EQ(game.bombs.back().x, cell_centre(5));
    EXPECT_EQ(level_of(game).variant, 0);
}

const Brain& mother() { return brain_of(BossKind::MaeKelmita); }

// All of the boss cues are kept in the order they were sent, so a test can ask for the first or
// the last of a step that sends several.
std::vector<ev::BossCue> mae_cues(const std::vector<GameEvent>& events) {
    std::vector<ev::BossCue> out;
    for (const GameEvent& e : events)
        if (const auto* c = std::get_if<ev::BossCue>(&e)) out.push_back(*c);
    return out;
}

// The hall with the module in place and the cycle at its first move.
Game with_module(Trick trick) {
    Game game = mae_hall();
    BossState& boss = scene_boss(game);
    // The variant comes from the stage's own module table, so the module looks as it does in the
    // fight. It stays 0 if the trick isn't in the table.
    std::uint8_t variant = 0;
    for (const StageModule& m : scene_spec(game).modules)
        if (m.truque == static_cast<std::uint8_t>(trick)) variant = m.variante;
    // This boss is a reference into the game, unlike the copies most tests take, so the switch is
    // still there when the game is returned. The pending trick is zeroed afterwards so that no
    // swap is waiting, and the switch's own events are dropped.
    switch_trick(game, boss, trick, variant);
    boss.cycle = 0;
    boss.counters[kMaePendingTrick] = 0;
    game.events.clear();
    return game;
}

TEST(MaeKelmita, TheFightOpensWithTheBarrelModulesSwapAndItsFirstMove) {
    Game game = boss_scene("mae-kelmita", Difficulty::Normal, 1, 0, 7, true);
    put(game, 0, 1, 11);
    // One step is enough to open the fight with a swap: the three cells Paiol changes are warned
    // of for 120 steps while the trick is only pending.
    auto events = advance(game);
    const BossState& boss = scene_boss(game);
    EXPECT_EQ(boss.phase, phase(BossPhaseKind::Shift, 120, 120));
    EXPECT_EQ(boss.cells, (std::vector<GridCell>{{6, 8}, {7, 8}, {8, 8}}));
    EXPECT_EQ(boss.counters[kMaePendingTrick], static_cast<std::uint16_t>(Trick::Paiol));
    EXPECT_TRUE(find_event<ev::BossAlert>(events));
    // Each pass overwrites events, so what remains belongs to the 120th step, the one that puts
    // the barrels down and starts the first move. That step may send several cues, hence the check
    // on the first.
    for (int i = 0; i < 120; ++i) events = advance(game);
    EXPECT_EQ(game.trick, Trick::Paiol);
    EXPECT_EQ(game.tiles[cell_index(game, 7, 8)].kind, TileKind::Barrel);
    const std::vector<ev::BossCue> seen = mae_cues(events);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), (ev::BossCue{BossKind::MaeKelmita, 2, 7, 6})) << "the module is in place";
    EXPECT_EQ(scene_boss(game).phase.kind, BossPhaseKind::Kegs) << "mae_barris";
}

// Three things must agree for a hurt: the phase is Core, the cell is a core cell, and the source
// suits the module. Crack comes before the core opens and admits no source; (7, 4), one row above
// the core, admits none even while it is open.
TEST(MaeKelmita, TheOpenCoreIsHurtOnlyByTheBlastItsModuleDelivers) {
    const struct {
        Trick trick;
        std::uint8_t hurts_by;  // 255: any
    } cases[] = {{Trick::Paiol, kHitBarrel},      {Trick::Escorada, kHitCollapse}, {Trick::Ramal, kHitSpecial},
                 {Trick::Gaiolas, kHitSpecial},   {Trick::Termal, kHitSpecial},    {Trick::Britagem, 255},
                 {Trick::Cristal, 255},           {Trick::Alagada, 255}};
    for (const auto& c : cases) {
        Game game = with_module(c.trick);
        BossState& boss = scene_boss(game);
        for (const std::uint8_t source : {kHitBlast, kHitBarrel, kHitCollapse, kHitSpecial}) {
            boss.phase = phase(BossPhaseKind::Crack, 10, 60);
            EXPECT_FALSE(mother().hurt_at(boss, scene_spec(game), 7, 5, source));
            boss.phase = phase(BossPhaseKind::Core, 100, 240);
            EXPECT_EQ(mother().hurt_at(boss, scene_spec(game), 7, 5, source), c.hurts_by == 255 || c.hurts_by == source)
                << int(c.trick) << " " << int(source);
            EXPECT_FALSE(mother().hurt_at(boss, scene_spec(game), 7, 4, source));
        }
    }
    // A barrel beside the core takes two lives, an ordinary bomb none.
    Game game = with_module(Trick::Paiol);
    BossState boss = scene_boss(game);
    boss.phase = phase(BossPhaseKind::Core, 100, 240);
    // The blast is refused and costs no life. It must not start a spell of invulnerability either,
    // because the barrel that follows at once has to count for its two lives.
    hit_boss_at(game, boss, scene_spec(game), Difficulty::Normal, 7, 5, 0, kHitBlast);
    EXPECT_TRUE(find_event<ev::BossImmune>(game.events));
    EXPECT_EQ(boss.hp, boss.hp_max);
    hit_boss_at(game, boss, scene_spec(game), Difficulty::Normal, 7, 5, 0, kHitBarrel);
    EXPECT_EQ(boss.hp, boss.hp_max - 2);
}

TEST(MaeKelmita, UnderTheVentsABombThatMovedIsDeliveredAndOneLaidThereIsNot) {
    Game game = with_module(Trick::Termal);
    Bomb& kicked = lay_scene_bomb(game, 7, 9, 0, 100);
    kicked.state = bomb_state::Sliding{Dir::Up};
    const Bomb laid = lay_scene_bomb(game, 3, 9, 0, 100);
    BossState boss = scene_boss(game);
    boss.phase = phase(BossPhaseKind::Pause, 50);
    // Movement is noted while the boss acts, so this call has to come before special_blast is
    // asked. The sliding bomb was laid first and is bombs[0]; the other has not moved since it was
    // laid.
    mother().act(game, boss, scene_spec(game), Difficulty::Normal);
    EXPECT_TRUE(mother().special_blast(game, boss, game.bombs[0]));
    EXPECT_FALSE(mother().special_blast(game, boss, laid));
    EXPECT_EQ(mother().vent_timing_override(boss, scene_spec(game)), (VentTiming{140, 0}));
    game.bombs.erase(game.bombs.begin());
    mother().act(game, boss, scene_spec(game), Difficulty::Normal);
    // A marker has no field of its own for its kind, so timer holds it here, where a Mandíbula
    // marker keeps the steps left. Code that walks the markers must look at the kind before it
    // counts anything down.
    EXPECT_TRUE(std::none_of(boss.markers.begin(), boss.markers.end(),
                             [](const BossMarker& m) { return m.timer == std::uint8_t(MaePartKind::MovedBomb); }))
        << "forgotten once gone";
}

TEST(MaeKelmita, AHandTakesTheBlastAndLeavesAndACollapseHitsTheLeftCoreCellFirst) {
    Game game = with_module(Trick::Gaiolas);
    BossState boss = scene_boss(game);
    // The hand is anchored at (3, 8) but also covers (4, 9), one cell right and one down.
    // Absorbing one blast there removes it, so a second blast on the same cell passes.
    boss.markers.push_back({3, 8, 60, std::uint8_t(MaePartKind::Hand)});
    EXPECT_TRUE(mother().covers(boss, 4, 9));
    EXPECT_TRUE(mother().absorbs_blast(game, boss, 4, 9));
    EXPECT_EQ(mae_cues(game.events).back(), (ev::BossCue{BossKind::MaeKelmita, 18, 4, 9}));
    EXPECT_FALSE(mother().covers(boss, 4, 9));
    EXPECT_FALSE(mother().absorbs_blast(game, boss, 4, 9));

    boss.counters[kMaeTrick] = static_cast<std::uint16_t>(Trick::Escorada);
    // The cell at (8, 5) is listed first, yet (7, 5) must be chosen: the core's cells are tried
    // from the left and the order of the fall doesn't matter. With Paiol in force the same cells
    // hurt nothing.
    const std::vector<GridCell> fallen{{8, 5}, {7, 5}, {7, 6}};
    EXPECT_EQ(mother().collapse_hit(boss, fallen), (GridCell{7, 5}));
    boss.counters[kMaeTrick] = static_cast<std::uint16_t>(Trick::Paiol);
    EXPECT_FALSE(mother().collapse_hit(boss, fallen));
}

// A move with one step left ends inside the act call, which then starts the next move, so its full
// length can be read straight away. Normal's pause of 40 becomes 40 x 1.25 = 50 on Easy and 40 x
// 0.85 = 34 on Hard.
TEST(MaeKelmita, PausesAndCartWaitsLastAsTheirMovesSay) {
    for (const auto& [difficulty, ticks] : {std::pair{Difficulty::Easy, 50}, {Difficulty::Normal, 40}, {Difficulty::Hard, 34}}) {
        Game game = with_module(Trick::Paiol);
        BossState boss = scene_boss(game);
        boss.stage = 1;
        boss.cycle = 0;
        boss.phase = phase(BossPhaseKind::Kegs, 1, 95);
        mother().act(game, boss, scene_spec(game), difficulty);
        EXPECT_EQ(boss.phase, phase(BossPhaseKind::Pause, static_cast<std::uint16_t>(ticks))) << int(difficulty);
    }
    // The wait for the carts depends on how long the module has been down: 30 + 326 ends at module
    // step 356, and 100 + 522 at step 622.
    for (const auto& [since, ticks] : {std::pair{30, 326}, {100, 522}}) {
        Game game = with_module(Trick::Ramal);
        BossState boss = scene_boss(game);
        boss.stage = 1;
        // The counter starts one lower because the act call counts its own step before it picks
        // the move, so 29 becomes 30.
        boss.counters[kMaeModuleSteps] = static_cast<std::uint16_t>(since - 1);
        boss.phase = phase(BossPhaseKind::Pause, 1);
        boss.cycle = 255;  // the next move is the cycle's first
        mother().act(game, boss, scene_spec(game), Difficulty::Normal);
        EXPECT_EQ(boss.phase, phase(BossPhaseKind::Carts, static_cast<std::uint16_t>(ticks), static_cast<std::uint16_t>(ticks)))
            << since;
    }
}

TEST(MaeKelmita, AHitSwapsTheModuleOrTransformsTheBoss) {
    Game game = with_module(Trick::Paiol);
    BossState boss = scene_boss(game);
    boss.phase = phase(BossPhaseKind::Core, 100, 240);
    hit_boss_at(game, boss, scene_spec(game), Difficulty::Normal, 7, 5, 0, kHitBarrel);
    EXPECT_EQ(boss.hp, 8);
    EXPECT_EQ(boss.phase.kind, BossPhaseKind::Shift) << "10 to 8: the next module at once";
    EXPECT_EQ(boss.counters[kMaePendingTrick], static_cast<std::uint16_t>(Trick::Britagem));
    EXPECT_EQ(game.trick, Trick::Galeria) << "the hall goes plain for the swap";

    // The second hit needs the state set up again: the first hit left the boss invulnerable and
    // out of its Core phase, and either would stop this one. Going from 7 to 5 lives crosses into
    // the next form, so the boss molts for 180 steps instead of swapping inside the same pair.
    boss.hp = 7;
    boss.invulnerable = 0;
    boss.phase = phase(BossPhaseKind::Core, 100, 240);
    boss.counters[kMaeTrick] = static_cast<std::uint16_t>(Trick::Britagem);
    game.events.clear();
    hit_boss_at(game, boss, scene_spec(game), Difficulty::Normal, 7, 5, 0, kHitBarrel);
    EXPECT_EQ(boss.hp, 5);
    EXPECT_EQ(boss.stage, 1);
    EXPECT_EQ(boss.phase, phase(BossPhaseKind::Molt, 180, 180));
    EXPECT_EQ(find_event<ev::BossStage>(game.events), ev::BossStage{1});
    EXPECT_EQ(mae_next_module_trick(game, boss), Trick::Ramal) << "the new form's first module";
}

// Core counts down from 240, so 196 left means 44 steps in and nothing is sent; the next call
// finds 195 left, 45 steps in, and sends them. Their counter starts at 89: 75 steps of warning and
// 14 more in which the cells stay listed.
TEST(MaeKelmita, TheLastFormsCoreSendsTentacles45StepsIn) {
    Game game = with_module(Trick::Britagem);
    BossState boss = scene_boss(game);
    boss.stage = 2;
    boss.phase = phase(BossPhaseKind::Core, 240 - 44, 240);
    mother().act(game, boss, scene_spec(game), Difficulty::Normal);
    EXPECT_EQ(boss.counters[kMaeTentacles], 0) << "44 steps in";
    mother().act(game, boss, scene_spec(game), Difficulty::Normal);
    ASSERT_EQ(boss.counters[kMaeTentacles], 75 + 14);
    ASSERT_FALSE(boss.cells.empty());
    // The six cells right below the core are never chosen, so the way to it stays open while the
    // tentacles strike.
    for (const GridCell c : boss.cells) EXPECT_FALSE(c.col >= 6 && c.col <= 8 && c.row >= 6 && c.row <= 7) << c.col << "," << c.row;
    const auto w = mother().warning_cells(game, boss);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ticks, 75);
    put(game, 0, boss.cells[0].col, boss.cells[0].row);
    // A helmet with no protection running turns the strike into a HelmetBroken event, which dates
    // it to the step and spares the miner.
    game.players[0].helmet = true;
    game.players[0].protect_timer = 0;
    std::vector<int> struck;
    // The 89 calls use up the whole counter. Together with the two before, they leave 196 - 91 =
    // 105 steps of the core, so the phase must still be Core at the end.
    for (int i = 1; i <= 89; ++i) {
        game.events.clear();
        mother().act(game, boss, scene_spec(game), Difficulty::Normal);
        if (find_event<ev::HelmetBroken>(game.events)) struck.push_back(i);
    }
    EXPECT_EQ(struck, std::vector<int>{76}) << "the warning's 75 steps, then the strike";
    EXPECT_TRUE(boss.cells.empty());
    EXPECT_EQ(boss.phase.kind, BossPhaseKind::Core) << "the core stays open";
}

TEST(MaeKelmita, TheFirstBotIsToldWhereToWaitAndWhenToLayItsBomb) {
    Game game = boss_scene("mae-kelmita", Difficulty::Normal, 1, 2);
    BossState& boss = scene_boss(game);
    switch_trick(game, boss, Trick::Britagem, 1);
    boss.cycle = 0;
    boss.counters[kMaePendingTrick] = 0;
    boss.phase = phase(BossPhaseKind::Pause, 500);
    put(game, 1, 7, 11);
    const BossSpec& def = scene_spec(game);
    EXPECT_FALSE(mother().bot_hint(game, boss, def, 2)) << "only the first bot plans";
    auto hint = mother().bot_hint(game, boss, def, 1);
    ASSERT_TRUE(hint);
    EXPECT_EQ(*hint, (BotHint{kHintGoTo, 255, {7, 10}})) << "too early: wait at the post";
    // The plan looks ahead: the core is still shut, but it opens in 30 steps and the belt needs
    // time to carry the bomb, so the moment to lay it comes before the opening.
    boss.phase = phase(BossPhaseKind::Crack, 30, 60);
    put(game, 1, 7, 9);
    hint = mother().bot_hint(game, boss, def, 1);
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->tag, kHintBomb) << "a bomb laid now on the belt reaches the open core";
    lay_scene_bomb(game, 7, 9, 1, 150);
    hint = mother().bot_hint(game, boss, def, 1);
    EXPECT_EQ(*hint, (BotHint{kHintGoTo, 255, {2, 10}})) << "then flees";
    boss.phase = phase(BossPhaseKind::Pause, 60);
    game.bombs.clear();
    put(game, 1, 3, 10);
    hint = mother().bot_hint(game, boss, def, 1);
    EXPECT_EQ(*hint, (BotHint{kHintGoTo, 255, {6, 9}})) << "time to walk from the nearest post";

    // Under this module the bot pushes instead of laying on a belt. The bomb is at (3, 8) and has
    // to go left, so the bot must first stand on its right at (4, 8), and only then is it told to
    // step.
    switch_trick(game, boss, Trick::Gaiolas, 3);
    game.bombs.clear();
    lay_scene_bomb(game, 3, 8, 1, 100);
    put(game, 1, 5, 8);
    hint = mother().bot_hint(game, boss, def, 1);
    EXPECT_EQ(*hint, (BotHint{kHintGoTo, 255, {4, 8}}));
    put(game, 1, 4, 8);
    hint = mother().bot_hint(game, boss, def, 1);
    EXPECT_EQ(*hint, (BotHint{kHintStep, std::uint8_t(Dir::Left), {}})) << "pushes the bomb into the cage";
    game.bombs.back().fuse = 39;
    hint = mother().bot_hint(game, boss, def, 1);
    EXPECT_EQ(*hint, (BotHint{kHintGoTo, 255, {2, 10}})) << "too late to push: flee";
}

TEST(MaeKelmita, BeatingItReachesTheTrueEnding) {
    std::optional<Game> made = trial_stage_match(stage_index("mae-kelmita"), 1, 3, 1, Difficulty::Normal);
    ASSERT_TRUE(made);
    Game& game = *made;
    // The bound keeps a fight that is never decided from hanging the test; the checks on the
    // result then fail instead.
    for (std::uint32_t i = 0; i < 30000 && level_of(game).outcome == kLevelUndecided; ++i) step(game);
    const auto result = end_kits(game);
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->won);
    // The run is fresh and has no other stage recorded, so the ending can come from this one
    // completed stage alone.
    CampaignRun run = new_campaign_run(Difficulty::Normal, false, 1);
    complete_stage(run, "mae-kelmita", *level_stage(game), *result);
    EXPECT_TRUE(run.endings.contains(Ending::True));
}

}  // namespace
}  // namespace kestrova::core
