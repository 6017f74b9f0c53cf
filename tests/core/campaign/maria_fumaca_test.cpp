// Maria-Fumaça in its carried arena: the train laid out at the start, the
// routes it may take and their fairness, the run that crushes and swallows,
// cars lost and closing up, the stages they bring, the boiler, and what the
// bots are told (warnings, the value of a bomb on the rails, where the
// train takes such a bomb).
#include <gtest/gtest.h>

#include "boss_scene.hpp"
#include "core/bots/bot_campaign.hpp"
#include "core/campaign/bosses/maria_fumaca/maria_fumaca.hpp"
#include "core/maps/layout_in_force.hpp"

namespace kestrova::core {
namespace {

using namespace testing;

// Gives direct access to the hooks for harm, targets and warnings, so they can be asked about a
// state set up by hand without running a step.
const Brain& train() { return brain_of(BossKind::MariaFumaca); }

// Cells to units of 256 to the cell: the centre of cell 5 is 5 * 256 + 128 = 1408.
std::int32_t centre(std::int32_t cell) { return cell_centre(cell); }

// The outer ring from the start station round to the cell before it.
const std::vector<GridCell> kStartTrail = {
    {5, 8}, {4, 8}, {3, 8}, {3, 7}, {3, 6}, {3, 5}, {3, 4}, {3, 3}, {4, 3},  {5, 3},  {6, 3},  {7, 3},  {8, 3},
    {9, 3}, {10, 3}, {11, 3}, {11, 4}, {11, 5}, {11, 6}, {11, 7}, {11, 8}, {10, 8}, {9, 8}, {8, 8}, {7, 8}, {6, 8}};
// A route leaves out the cell the train stands on and ends with the station it goes to. These four
// cells are 4 * 256 = 1024 units of travel.
const std::vector<GridCell> kStraight = {{6, 8}, {7, 8}, {8, 8}, {9, 8}};

// The fight begun: at the station (5, 8) with the first run planned; the
// miner out on the spawn rows, away from the rails.
Game fight() {
    Game game = boss_scene("maria-fumaca");
    put(game, 0, 1, 11);
    return game;
}

// The whistle's last step: the next step starts the run.
Game about_to_run() {
    Game game = fight();
    // Only the phase is changed, so the route planned at the stop stays in the boss's cells for
    // the run to follow.
    scene_boss(game).phase = phase(BossPhaseKind::Whistle, 1, 80);
    return game;
}

// The trail begins with the locomotive's own cell and runs backwards. Cars are placed by distance
// along it, the first 3.5 cells back and the others 3 cells apart, and each faces the way it will
// travel.
TEST(MariaFumaca, TheTrainStartsAlongTheOuterRingWithItsCarsBehind) {
    Game game = boss_scene("maria-fumaca", Difficulty::Normal, 1, 0, 7, true);
    const BossState& boss = scene_boss(game);
    EXPECT_EQ(boss.facing, Dir::Right);
    EXPECT_EQ(boss.trail, kStartTrail);
    const TrainPlacements at = train_car_positions(boss);
    const TrainPlacements expected = {{
        {centre(5), centre(8), std::uint8_t(Dir::Right)},
        {centre(3), 7 * 256, std::uint8_t(Dir::Down)},  // 3.5 cells: half a cell above (3, 7)
        {centre(3), 4 * 256, std::uint8_t(Dir::Down)},  // 6.5
        {centre(5) + 128, centre(3), std::uint8_t(Dir::Left)},  // 9.5
        {centre(8) + 128, centre(3), std::uint8_t(Dir::Left)},  // 12.5
    }};
    EXPECT_EQ(at, expected);
    // The markers repeat the placements in units, and tag 1 means the piece is still on the train.
    // Losing a car sets its tag to 0 but keeps the marker, so the indices do not shift.
    for (std::size_t i = 0; i < kTrainPieces; ++i) {
        EXPECT_EQ(boss.markers[i].col, expected[i].x) << i;
        EXPECT_EQ(boss.markers[i].row, expected[i].y) << i;
        EXPECT_EQ(boss.markers[i].tag, 1) << i;
    }
}

TEST(MariaFumaca, TheFirstStopPlansTheStraightRouteWithoutADraw) {
    Game game = boss_scene("maria-fumaca", Difficulty::Normal, 1, 0, 7, true);
    // Saved before the step that plans the route: with a single candidate, planning must not use
    // up a random number.
    const std::uint64_t rng = game.rng;
    const auto events = advance(game);
    const BossState& boss = scene_boss(game);
    EXPECT_EQ(boss.phase, phase(BossPhaseKind::Dock, 240, 240)) << "trem_estacao";
    EXPECT_EQ(boss.cells, kStraight);
    // Warning and speed are fixed at the stop, before the whistle, because the fairness of a route
    // is judged against the warning it will get.
    EXPECT_EQ(boss.counters[kTrainDepartureWarning], 80);
    EXPECT_EQ(boss.counters[kTrainSpeed], 12);
    EXPECT_EQ(game.rng, rng) << "one route left: nothing to shuffle";
    // Nothing is announced yet: the stop has 240 steps to run before the whistle.
    EXPECT_FALSE(find_event<ev::BossWarning>(events));
}

TEST(MariaFumaca, RouteSearchDropsRoutesIntoTheTailAndShortOrBlockedOnes) {
    Game game = fight();
    BossState boss = scene_boss(game);
    // The search extends a path that already holds the starting cell, and adds to the list of
    // routes without emptying it. Both therefore have to be reset by the caller between searches.
    std::vector<GridCell> path{{5, 8}};
    std::vector<std::vector<GridCell>> routes;
    collect_routes(game, boss, path, Dir::Right, routes);
    EXPECT_EQ(routes, std::vector<std::vector<GridCell>>{kStraight}) << "both routes up column 7 meet the tail at (7, 3)";

    // Cut down to the locomotive's own cell, so no car lies in the way and the routes up column 7
    // open.
    boss.trail = {{5, 8}};
    routes.clear();
    collect_routes(game, boss, path, Dir::Right, routes);
    // At each junction the search takes the branches in a fixed order, with the way up column 7
    // before the straight one. A random choice among routes depends on this order, so changing it
    // would change fights with the same seed.
    const std::vector<std::vector<GridCell>> all = {
        {{6, 8}, {7, 8}, {7, 7}, {7, 6}, {7, 5}, {7, 4}, {7, 3}, {6, 3}, {5, 3}},
        {{6, 8}, {7, 8}, {7, 7}, {7, 6}, {7, 5}, {7, 4}, {7, 3}, {8, 3}, {9, 3}},
        kStraight,
    };
    EXPECT_EQ(routes, all) << "without a tail, in the order of the search";
    // The junctions returned are those where the route bends: at (7, 8) it leaves row 8 and at (7,
    // 3) it joins row 3. The straight route passes (7, 8) without turning, so it gives none.
    EXPECT_EQ(route_junction_turns(game, 5, 8, all[0]), (std::vector<GridCell>{{7, 8}, {7, 3}}));
    EXPECT_TRUE(route_junction_turns(game, 5, 8, kStraight).empty());

    // Two cells from (7, 8) to the station (9, 8) is too short a run.
    boss.x = centre(7);
    path = {{7, 8}};
    routes.clear();
    collect_routes(game, boss, path, Dir::Right, routes);
    for (const auto& r : routes) EXPECT_NE(r.back(), (GridCell{9, 8}));

    // Gold on the rail closes the straight way.
    boss.x = centre(5);
    // The tile is changed in the game and not in the layout, so the search has to look at the
    // tiles as they are now to notice it.
    game.tiles[cell_index(game, 8, 8)] = gold_tile(1);
    path = {{5, 8}};
    routes.clear();
    collect_routes(game, boss, path, Dir::Right, routes);
    for (const auto& r : routes) EXPECT_EQ(std::find(r.begin(), r.end(), GridCell{8, 8}), r.end());
}

// Walking two cells takes 48 steps, and 30 steps of the warning are set aside. A warning of 80
// leaves 50, which is enough; 75 leaves 45, which is not.
TEST(MariaFumaca, ARouteIsFairWhenTwoCellsOfEscapeFitTheWarning) {
    Game game = fight();
    const BossState& boss = scene_boss(game);
    EXPECT_TRUE(route_is_fair(game, boss, kStraight, 80)) << "48 steps of escape within 80 - 30";
    EXPECT_FALSE(route_is_fair(game, boss, kStraight, 75)) << "48 steps do not fit 75 - 30";
    // The sweep is wider and longer than the route: it takes in the cells beside the rails, one
    // past the last station, and those the cars cross behind the locomotive, such as (3, 6).
    const std::vector<GridCell> swept = route_sweep_cells(game, boss, kStraight);
    for (const GridCell c : {GridCell{6, 7}, GridCell{9, 9}, GridCell{10, 8}, GridCell{4, 9}, GridCell{3, 6}})
        EXPECT_NE(std::find(swept.begin(), swept.end(), c), swept.end()) << c.col << "," << c.row;
    EXPECT_EQ(std::find(swept.begin(), swept.end(), GridCell{7, 5}), swept.end()) << "the far side of the ring";
}

// Takes two steps: the first turns the whistle into a run, and the second brings the contact.
TEST(MariaFumaca, TheRunCrushesWhoeverStandsOnTheRailsAhead) {
    Game game = about_to_run();
    put(game, 0, 7, 8);
    // Any grace left from the scene would spare the miner and hide the crushing.
    game.players[0].protect_timer = 0;
    auto events = advance(game);
    EXPECT_EQ(scene_boss(game).phase.kind, BossPhaseKind::Run);
    EXPECT_EQ(find_event<ev::BossCue>(events), (ev::BossCue{BossKind::MariaFumaca, 1, 5, 8}));
    // The locomotive reaches 512 units ahead of its centre, which is just where the miner stands
    // two cells away. Meeting that edge is not contact, so the slightest move forward is.
    EXPECT_TRUE(game.players[0].alive) << "two cells ahead is not touched yet";
    events = advance(game);
    const auto died = find_event<ev::PlayerDied>(events);
    ASSERT_TRUE(died);
    EXPECT_EQ(died->cause.kind, DeathCauseKind::Trolley);
}

TEST(MariaFumaca, SwallowsOnlyALitPlainBombOnTheRails) {
    // Each row changes one thing from the plain bomb, so a failure points at the condition
    // responsible. The fuses of 25 and 24 pin both sides of the limit.
    struct Case {
        const char* what;
        std::uint16_t fuse;
        bool remote, barrel, on_rail, swallowed;
    };
    const Case cases[] = {
        {"plain", 100, false, false, true, true},  {"25 steps left", 25, false, false, true, true},
        {"24 steps left", 24, false, false, true, false}, {"remote", 100, true, false, true, false},
        {"barrel", 100, false, true, true, false}, {"beside the rails", 100, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game game = about_to_run();
        // Starts the run before the bomb is laid one cell ahead, so the step under test is the one
        // in which the train reaches it.
        advance(game);
        Bomb& b = lay_scene_bomb(game, 6, c.on_rail ? 8 : 9, 0, c.fuse);
        b.remote = c.remote;
        b.barrel = c.barrel;
        const auto events = advance(game);
        const BossState& boss = scene_boss(game);
        EXPECT_EQ(game.bombs.empty(), c.swallowed);
        // A swallowed bomb leaves the game's list and becomes a marker behind the five pieces of
        // the train, so the count tells whether one is aboard.
        ASSERT_EQ(boss.markers.size(), c.swallowed ? 6u : 5u);
        // Without a swallow there is no sixth marker, and the checks below would read past the
        // end.
        if (!c.swallowed) continue;
        // The first field is the index of the car carrying the bomb and the last the fuse, still
        // the full value since the swallowing step does not count it down.
        EXPECT_EQ(boss.markers[5], (BossMarker{1, 0, 0, static_cast<std::uint8_t>(c.fuse)}));
        EXPECT_EQ(find_event<ev::BossCue>(events), (ev::BossCue{BossKind::MariaFumaca, 3, 6, 8}));
    }
}

TEST(MariaFumaca, ASwallowedBombHurtsTheCarCarryingItUnlessTheTrainIsProtected) {
    Game game = about_to_run();
    advance(game);
    lay_scene_bomb(game, 6, 8, 0, 40);
    advance(game);
    ASSERT_EQ(scene_boss(game).markers.size(), 6u);
    scene_boss(game).markers[1].tag = 0;  // the carrying car lost meanwhile: the next takes it
    // The fuse goes on burning aboard; with one step left it goes off in the next advance, and the
    // car to be hurt is chosen then.
    scene_boss(game).markers[5].timer = 1;
    auto events = advance(game);
    ASSERT_TRUE(find_event<ev::BossHit>(events));
    EXPECT_EQ(scene_boss(game).hp, 5);
    EXPECT_EQ(scene_boss(game).markers[2].tag, 0) << "car 2 carried it";
    // The marker names car 1, which is gone, so the search moves back to car 2. The blast removes
    // that car and the bomb's marker together, leaving the train's own five.
    EXPECT_EQ(scene_boss(game).markers.size(), kTrainPieces);

    // The locomotive has moved on, so the cell ahead is worked out from where it is now.
    lay_scene_bomb(game, cell_of(scene_boss(game).x) + 1, 8, 0, 40);
    scene_boss(game).invulnerable = 0;
    advance(game);
    ASSERT_EQ(scene_boss(game).markers.size(), 6u);
    scene_boss(game).markers[5].timer = 1;
    // Set after the bomb is aboard, so this shows what protection does at the explosion: the bomb
    // is used up with cue 5 and costs no health.
    scene_boss(game).invulnerable = 50;
    events = advance(game);
    EXPECT_FALSE(find_event<ev::BossHit>(events));
    const auto dud = find_event<ev::BossCue>(events);
    ASSERT_TRUE(dud);
    EXPECT_EQ(dud->cue, 5);
    EXPECT_EQ(scene_boss(game).hp, 5);
}

// A blast on a car's cell, as the match's hit brings it.
void blast_car(Game& game, std::size_t car) {
    // Works on a copy and writes it back, as hit_boss_at takes the game and the boss separately.
    // The copy carries the new tags, stage and phase, so leaving out the last line would lose the
    // hit.
    BossState boss = scene_boss(game);
    const TrainPlacement at = train_car_positions(boss)[car];
    // Hits leave the boss protected for a while; clearing this lets a test blast a second car
    // without waiting.
    boss.invulnerable = 0;
    // A car's centre can lie on the line between two cells, and cell_of then gives the one after
    // the line: 7 * 256 counts as row 7.
    hit_boss_at(game, boss, scene_spec(game), Difficulty::Normal, cell_of(at.x), cell_of(at.y), 0, kHitBlast);
    scene_boss(game) = boss;
}

TEST(MariaFumaca, ALostCarDropsItsPowerUpsAndTheCarsBehindCloseUp) {
    Game game = fight();
    blast_car(game, 1);
    BossState& boss = scene_boss(game);
    EXPECT_EQ(boss.hp, 5);
    EXPECT_EQ(boss.markers[1].tag, 0);
    // The gap left by a car is 3 cells, or 768 units, and is held as 48 ticks of 16 units. Three
    // ticks go at each update, which leaves 45 after the first.
    for (std::size_t e = 2; e < kTrainPieces; ++e) EXPECT_EQ(boss.markers[e].timer, 45) << "48, less one update";
    const TrainPlacement car2 = train_car_positions(boss)[2];
    // Car 2 is 768 + 45 * 16 + 128 = 1616 units back. The first 512 run along row 8, so it stands
    // 1104 above the row's centre at 2176, which is 1072, just 48 from its old 1024.
    EXPECT_EQ(car2.y, centre(8) - (768 + 45 * 16 + 128 - 512)) << "car 2 still near where it stood, 6.3 cells back";
    int drops = 0;
    // Counts over the whole board, so a power-up dropped in an unexpected place would still show.
    for (const Tile& t : game.tiles) drops += t.kind == TileKind::ItemTile;
    EXPECT_EQ(drops, 2);
    const Tile at_car = game.tiles[cell_index(game, 3, 7)];
    EXPECT_EQ(at_car.kind, TileKind::ItemTile) << "the car's own cell is nearest";
    EXPECT_EQ(at_car.data, std::uint8_t(Item::BombUp));
    game.players[0].x = centre(1);
    // 45 ticks at three a step take 15 steps. The train is standing at its stop, so the cars close
    // up without it having to run.
    for (int i = 0; i < 15; ++i) advance(game);
    EXPECT_EQ(scene_boss(game).markers[2].timer, 0);
    EXPECT_EQ(train_car_positions(scene_boss(game))[2], (TrainPlacement{centre(3), 7 * 256, std::uint8_t(Dir::Down)}))
        << "closed up to 3.5 cells in 16 steps at rest";
}

TEST(MariaFumaca, LosingTheSecondCarBringsTheSecondStageAfterTheMoveInHand) {
    Game game = fight();
    blast_car(game, 1);
    // Sixteen updates close the gap, so after twenty steps car 2 has settled, and the stop of 240
    // is still far from over.
    for (int i = 0; i < 20; ++i) advance(game);
    // Drops what the first loss raised, so the stage event found below can come only from the
    // second.
    game.events.clear();
    blast_car(game, 2);
    EXPECT_EQ(find_event<ev::BossStage>(game.events), ev::BossStage{1});
    EXPECT_EQ(scene_boss(game).stage, 1);
    EXPECT_EQ(scene_boss(game).cycle, 255);
    // The stage changes at once but the phase is left alone; with the cycle at 255, the new
    // stage's first move waits until the stop runs out.
    EXPECT_EQ(scene_boss(game).phase.kind, BossPhaseKind::Dock) << "the stop in hand goes on";
    scene_boss(game).phase.ticks = 1;
    advance(game);
    EXPECT_EQ(scene_boss(game).phase, phase(BossPhaseKind::Dock, 210, 210)) << "trem_estacao_2";
}

// Three conditions must hold together for the locomotive to be hurt: no car left, the boiler open,
// and a cell along its length. The test adds them one by one.
TEST(MariaFumaca, OnlyTheOpenBoilerWithNoCarLeftIsHurtAndAHitClosesIt) {
    Game game = fight();
    BossState& boss = scene_boss(game);
    const GridCell head{5, 8};
    EXPECT_FALSE(train().hurt_at(boss, scene_spec(game), head.col, head.row, kHitBlast));
    for (std::size_t e = 1; e < kTrainPieces; ++e) boss.markers[e].tag = 0;
    boss.stage = 2;
    EXPECT_FALSE(train().hurt_at(boss, scene_spec(game), head.col, head.row, kHitBlast)) << "boiler shut";
    boss.phase = phase(BossPhaseKind::Boiler, 200, 210);
    EXPECT_TRUE(train().hurt_at(boss, scene_spec(game), head.col, head.row, kHitBlast));
    EXPECT_TRUE(train().hurt_at(boss, scene_spec(game), 7, 8, kHitBlast)) << "two cells ahead is still the locomotive";
    EXPECT_FALSE(train().hurt_at(boss, scene_spec(game), 5, 9, kHitBlast));

    std::vector<GridCell> targets;
    train().add_bot_targets(game, boss, targets);
    // The targets are the five cells of the locomotive's own length, two on either side of its
    // centre cell (5, 8).
    EXPECT_EQ(targets, (std::vector<GridCell>{{3, 8}, {4, 8}, {5, 8}, {6, 8}, {7, 8}}));
    EXPECT_EQ(train().blast_bonus(game, boss, scene_spec(game), std::vector<GridCell>{{4, 8}}), 240);
    // A bomb laid now has to burn down before the boiler shuts. 200 steps are enough and 165 are
    // not, and the targets and the bonus must agree on that limit.
    boss.phase.ticks = 165;
    targets.clear();
    train().add_bot_targets(game, boss, targets);
    EXPECT_TRUE(targets.empty()) << "too late for a bomb to go off in time";
    EXPECT_EQ(train().blast_bonus(game, boss, scene_spec(game), std::vector<GridCell>{{4, 8}}), 0);

    boss.phase.ticks = 200;
    BossState hit = boss;
    // The hit ends the boiler phase early and puts a stop of 45 steps in its place, so one opening
    // cannot be used for two hits.
    hit_boss_at(game, hit, scene_spec(game), Difficulty::Normal, head.col, head.row, 0, kHitBlast);
    EXPECT_EQ(hit.phase, phase(BossPhaseKind::Dock, 45, 45));
    scene_boss(game) = hit;
    // Cuts the short stop to its last step, so the next advance starts the following move.
    scene_boss(game).phase.ticks = 1;
    advance(game);
    EXPECT_EQ(scene_boss(game).phase.kind, BossPhaseKind::Whistle) << "trem_partida_troca";
    EXPECT_EQ(scene_boss(game).phase.total, 90);
}

TEST(MariaFumaca, WarningsFollowTheWhistleTheRunAndTheSteam) {
    Game game = about_to_run();
    BossState& boss = scene_boss(game);
    boss.phase = phase(BossPhaseKind::Whistle, 30, 80);
    auto w = train().warning_cells(game, boss);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->cells, route_sweep_cells(game, boss, kStraight));
    EXPECT_EQ(w->ticks, 30);
    EXPECT_EQ(w->total, 80);
    boss.phase = BossPhase{BossPhaseKind::Run};
    w = train().warning_cells(game, boss);
    ASSERT_TRUE(w);
    // During the run the danger is already there, so no time is left to count. The total is 1 and
    // not 0, which keeps ticks over total a valid fraction.
    EXPECT_EQ(w->ticks, 0);
    EXPECT_EQ(w->total, 1);

    boss.stage = 1;
    boss.phase = phase(BossPhaseKind::Vent, 90, 90);
    w = train().warning_cells(game, boss);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->cells, (std::vector<GridCell>{{5, 7}, {5, 9}})) << "narrow steam beside the locomotive";
    // The steam comes out with 30 steps of the phase left, so the warning counts 90 - 30 = 60 down
    // to nothing and is gone from then on.
    EXPECT_EQ(w->ticks, 60);
    EXPECT_EQ(w->total, 60);
    boss.phase.ticks = 30;
    EXPECT_FALSE(train().warning_cells(game, boss)) << "the steam is let off";
    // The flag widens the steam from the cells beside the locomotive's centre to those beside the
    // cells before and behind it too, still on both sides of the rails.
    boss.counters[kTrainFlags] |= kWideSteam;
    EXPECT_EQ(locomotive_side_cells(game, boss), (std::vector<GridCell>{{4, 7}, {4, 9}, {5, 7}, {5, 9}, {6, 7}, {6, 9}}))
        << "the wide steam, from the rear to the front";
    boss.x = centre(4);
    // The trail has to move with the locomotive, as the cars are placed along it. Here it bends up
    // at (3, 8), which brings the first car close enough to cover a side cell.
    boss.trail = {{4, 8}, {3, 8}, {3, 7}, {3, 6}, {3, 5}, {3, 4}};
    EXPECT_EQ(locomotive_side_cells(game, boss), (std::vector<GridCell>{{3, 9}, {4, 7}, {4, 9}, {5, 7}, {5, 9}}))
        << "(3, 7) lies under the first car";
}

TEST(MariaFumaca, TheWholeSweepIsAHazardUntilTheArrival) {
    Game game = about_to_run();
    BossState& boss = scene_boss(game);
    boss.phase = BossPhase{BossPhaseKind::Run};
    std::vector<BossHazard> hazards;
    train_sweep_hazards(game.width, game.height, boss, 0, hazards);
    const auto find = [&](GridCell c) {
        return std::find_if(hazards.begin(), hazards.end(), [&](const BossHazard& h) { return h.col == c.col && h.row == c.row; });
    };
    const auto ahead = find({9, 8});
    ASSERT_NE(ahead, hazards.end());
    EXPECT_EQ(ahead->from, 33 - 6) << "the head's box reaches (9, 8) 385 units on, in the 33rd step at 12 a step";
    // The front is 512 units ahead and the cell's near edge 1024 - 128 = 896 away, so 385 units
    // cross it. At 12 a step that is the 33rd step, and 6 steps of margin widen the window at both
    // ends.
    EXPECT_EQ(ahead->until, 86 + 6) << "the run ends on (9, 8)'s centre, 1024 units on, in the 86th";
    EXPECT_NE(find({6, 7}), hazards.end()) << "the band is three cells wide";
    EXPECT_EQ(find({9, 6}), hazards.end());
}

TEST(MariaFumaca, ABombOnTheRouteIsWorthTheSwallowOnlyWellBeforeTheTrain) {
    Game game = about_to_run();
    BossState boss = scene_boss(game);
    boss.phase = BossPhase{BossPhaseKind::Run};
    // At one unit a step, distances read as steps, so the locomotive is 100 steps from the bomb's
    // cell.
    boss.counters[kTrainSpeed] = 1;
    // The front is 512 units ahead of the centre, so standing 612 back leaves 100 to go.
    boss.x = centre(9) - 612;  // the head's front 100 units short of (9, 8)
    boss.cells = {{9, 8}};
    EXPECT_EQ(train().rail_bomb_score(game, boss, scene_spec(game), 9, 8, 0), 260);
    // A delay of 10 takes the lead below what the swallow needs, so the value drops to nothing at
    // once instead of shrinking.
    EXPECT_EQ(train().rail_bomb_score(game, boss, scene_spec(game), 9, 8, 10), 0);
    EXPECT_EQ(train().rail_bomb_score(game, boss, scene_spec(game), 8, 8, 0), 0) << "not on the route";
    // The protection still covers the moment of arrival, when a swallowed bomb would do no harm.
    boss.invulnerable = 100;
    EXPECT_EQ(train().rail_bomb_score(game, boss, scene_spec(game), 9, 8, 0), 0) << "protected when it gets there";
}

// Compares the forecast with what really happens: the bomb goes back on the rails and the game
// runs until the train takes it.
TEST(MariaFumaca, TheForecastFindsTheCarThatTakesABombOnTheRails) {
    Game game = about_to_run();
    advance(game);
    lay_scene_bomb(game, 8, 8, 0, 150);
    // The bomb is copied before the list drops it, since a reference to the removed element would
    // be invalid. The forecast is then made with the bomb off the board, as for one merely being
    // considered.
    const Bomb bomb = game.bombs.back();
    game.bombs.pop_back();
    const auto forecast = locomotive_follow(game, bomb, 150);
    ASSERT_TRUE(forecast);
    game.bombs.push_back(bomb);
    std::optional<GridCell> taken;
    for (int i = 0; i < 60 && !taken; ++i) {
        advance(game);
        // More markers than train pieces means the bomb is aboard. Car 1 carries it, so the
        // forecast must name that car's cell at this very step.
        if (scene_boss(game).markers.size() > kTrainPieces) {
            const TrainPlacement car = train_car_positions(scene_boss(game))[1];
            taken = GridCell{cell_of(car.x), cell_of(car.y)};
        }
    }
    ASSERT_TRUE(taken);
    EXPECT_EQ(*forecast, *taken);
    Bomb remote = bomb;
    remote.remote = true;
    EXPECT_FALSE(locomotive_follow(game, remote, 150));
}

TEST(MariaFumaca, GeometryEdges) {
    BossState boss;
    boss.x = centre(5), boss.y = centre(8), boss.facing = Dir::Right;
    boss.markers.assign(kTrainPieces, BossMarker{boss.x, boss.y, 1, 0});
    // The trail is just 256 units long while the first car belongs 3.5 cells back, so each car is
    // held at the last cell instead of reading past the end.
    boss.trail = {{5, 8}, {4, 8}};
    // Two measures of the same body: this one goes by whole cells and counts the cell its edge
    // reaches, while train_touches_point compares exact units and leaves the edge out.
    EXPECT_EQ(train_part_at(boss, 7, 8), std::optional<std::uint8_t>{0}) << "two cells ahead is covered";
    EXPECT_FALSE(train_touches_point(boss, centre(7), centre(8))) << "but that point is not touched";
    const TrainPlacements at = train_car_positions(boss);
    for (std::size_t e = 1; e < kTrainPieces; ++e)
        EXPECT_EQ(at[e], (TrainPlacement{centre(4), centre(8), std::uint8_t(Dir::Right)})) << "off the trail's end";
    // The route's last cell is the one the locomotive already stands on, so no distance remains
    // and arrival is reported without moving it.
    boss.cells = {{5, 8}};
    EXPECT_TRUE(advance_locomotive(boss, 0)) << "arrival is bookkeeping, even without a budget";
    EXPECT_EQ(boss.x, centre(5));
}

}  // namespace
}  // namespace kestrova::core
