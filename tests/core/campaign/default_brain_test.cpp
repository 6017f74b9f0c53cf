// The drill's own brain, scene by scene: how it lines up and which way it
// charges, what its lane and its body pass over, what it smashes, where it
// is hurt, where its rocks stay, whom its summons keep away from; then a
// whole fight on the shipped moves, twice over.
#include <gtest/gtest.h>

#include "core/campaign/boss_fixtures.hpp"
#include "core/campaign/bosses/boss_body.hpp"
#include "core/campaign/bosses/boss_moves.hpp"
#include "core/campaign/bosses/default_brain.hpp"
#include "core/campaign/enemies/enemy_spawn.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/match_fixtures.hpp"

namespace kestrova::core {
namespace {

using namespace testing;

const Brain& drill_brain() { return brain_of(BossKind::Perfuratriz); }

// A small spec of its own keeps the expected numbers apart from the shipped content. The list
// starts with the charge, so a boss at cycle 0 has `investida` as its move. Each name in the list
// needs an entry in `moves`; the 105 and 32 given to Investida come back below as warning ticks
// and speed.
BossSpec drill_spec() {
    BossSpec def;
    def.etapa = {{100, {"investida", "atordoada", "pausa", "chuva", "pausa"}, 0}};
    def.moves["investida"] = move::Investida{105, 32};
    def.moves["atordoada"] = move::Atordoada{240};
    def.moves["chuva"] = move::Chuva{6, 60};
    def.moves["pausa"] = move::Pausa{60};
    def.vida = 4;
    def.corpo = {3, 3};
    return def;
}

// Puts the centre of a 3 x 3 body on the cell: drill_at(7, 3) covers columns 6 to 8 and rows 2 to
// 4. Stage, cycle and phase keep their defaults, and each test sets the phase it needs. The state
// is handed to the brain directly and is not stored in the game.
BossState drill_at(std::int32_t col, std::int32_t row) {
    BossState b;
    b.hp = b.hp_max = 4;
    b.w = b.h = 3;
    b.x = cell_centre(col);
    b.y = cell_centre(row);
    return b;
}

// A 15 x 13 room with a wall border.
Game room(std::size_t players = 1) {
    Game g = open_floor(15, 13, players);
    // Columns 1 to 13 and rows 1 to 11 stay open, which lets the centre of a 3 x 3 body reach
    // columns 2 to 12 and rows 2 to 10.
    for (std::int32_t c = 0; c < 15; ++c) {
        set_tile(g, c, 0, wall_tile());
        set_tile(g, c, 12, wall_tile());
    }
    for (std::int32_t r = 0; r < 13; ++r) {
        set_tile(g, 0, r, wall_tile());
        set_tile(g, 14, r, wall_tile());
    }
    return g;
}

// Starts in the middle of a charge, without aim or warning. At 32 units a step, a cell of 256
// units takes 8 steps. No ticks are set: in these tests a charge ends at an obstacle or for want
// of speed.
BossPhase charging(Dir dir, std::int32_t speed = 32) {
    BossPhase p{BossPhaseKind::Charge};
    p.dir = dir;
    p.speed = speed;
    return p;
}

TEST(DefaultBrain, AimEndsInAWarnedChargeTowardTheTargetOrTheFarHalf) {
    struct Case {
        std::int32_t boss_row;
        GridCell target;
        std::uint8_t slot;  // the phase's target; 9 is nobody
        Dir dir;
    };
    // From row 5 the longer half lies below, so Up there can only come from the target's side.
    // With slot 9 there is no distance on either axis and the row is used; column 7 is the middle
    // of 15, and that tie goes Right.
    const Case cases[] = {
        {3, {7, 4}, 0, Dir::Down},  // one row away: away from the near wall
        {9, {7, 8}, 0, Dir::Up},
        {5, {7, 3}, 0, Dir::Up},     // two rows: straight at it
        {3, {7, 9}, 0, Dir::Down},
        {3, {7, 9}, 9, Dir::Right},  // nobody: its own cell, the far half of the row
    };
    const BossSpec def = drill_spec();
    for (const Case& c : cases) {
        Game g = room();
        place(g.players[0], c.target.col, c.target.row);
        BossState b = drill_at(7, c.boss_row);
        // One tick of aiming is enough because the body already stands on the target's column; the
        // next test makes it slide there first.
        b.phase = BossPhase{BossPhaseKind::Aim, 1};
        b.phase.target = c.slot;
        drill_brain().act(g, b, def, Difficulty::Normal);
        EXPECT_EQ(b.phase.kind, BossPhaseKind::Warn) << c.boss_row;
        EXPECT_EQ(b.phase.dir, c.dir) << c.boss_row << " -> " << c.target.row;
        EXPECT_EQ(b.facing, c.dir);
        EXPECT_EQ(b.phase.ticks, 105);
        EXPECT_EQ(b.phase.total, 105);
        // The phase has to carry the speed itself, because add_bot_hazards gets no spec and still
        // has to time the charge.
        EXPECT_EQ(b.phase.speed, 32);
        EXPECT_EQ(g.events, std::vector<GameEvent>{ev::BossWarning{}});
    }
}

TEST(DefaultBrain, AimSlidesOntoTheTargetsColumnBeforeWarning) {
    Game g = room();
    place(g.players[0], 11, 10);  // farther in rows than in columns: a vertical charge
    BossState b = drill_at(7, 3);
    b.phase = BossPhase{BossPhaseKind::Aim, 240};
    const BossSpec def = drill_spec();
    int steps = 0;
    while (b.phase.kind == BossPhaseKind::Aim && steps < 240) {
        drill_brain().act(g, b, def, Difficulty::Normal);
        ++steps;
    }
    // Four columns at 9 units a step, then the warning on the next step.
    EXPECT_EQ(steps, 4 * 256 / 9 + 2);
    // The way is 1024 units: 113 steps of 9 cover 1017, the 114th covers the last 7, and the 115th
    // gives the warning. The last slide is cut short, so x lands on the centre instead of 2 units
    // past it.
    EXPECT_EQ(b.x, cell_centre(11));
    EXPECT_EQ(b.phase.dir, Dir::Down);
}

TEST(DefaultBrain, ALaneCrossesBarrelsButTheBodyStopsAtThem) {
    Game g = room();
    set_tile(g, 7, 8, Tile{TileKind::Barrel, 0, 0});
    set_tile(g, 6, 6, Tile{TileKind::Crystal, 0, 0});
    BossState b = drill_at(7, 3);
    const std::vector<GridCell> lane = charge_lane_cells(b, g, Dir::Down);
    const auto has = [&](GridCell c) { return std::find(lane.begin(), lane.end(), c) != lane.end(); };
    EXPECT_TRUE(has({7, 8}) && has({7, 11}));      // over the barrel to the wall
    EXPECT_TRUE(has({6, 5}) && !has({6, 6}));      // a crystal ends its column
    EXPECT_FALSE(has({7, 12}));
    // The lane starts at row 5, just below the body. Column 6 has row 5 alone before the crystal;
    // columns 7 and 8 run through rows 5 to 11, 7 cells each.
    EXPECT_EQ(lane.size(), 1u + 7u + 7u);

    b.phase = charging(Dir::Down);
    const BossSpec def = drill_spec();
    int steps = 0;
    while (b.phase.kind == BossPhaseKind::Charge && steps++ < 100) {
        // Clearing before each step leaves only the last step's events, so the bump found below
        // belongs to the step that ended the charge.
        g.events.clear();
        drill_brain().act(g, b, def, Difficulty::Normal);
    }
    // The body's bottom row stops on row 5, above the crystal at (6, 6).
    EXPECT_EQ(b.y, cell_centre(4));
    EXPECT_TRUE(find_event<ev::BossBump>(g.events));
    EXPECT_EQ(b.facing, Dir::Down);
    set_tile(g, 6, 6, floor_tile());
    // The body goes on from row 4, where it stopped, and has two rows left before the barrel. The
    // step counter is not reset, hence the higher bound of 200.
    b.phase = charging(Dir::Down);
    while (b.phase.kind == BossPhaseKind::Charge && steps++ < 200) drill_brain().act(g, b, def, Difficulty::Normal);
    EXPECT_EQ(b.y, cell_centre(6));  // bottom row 7, above the barrel
}

TEST(DefaultBrain, TheBodySmashesCratesAndSetsOffBombsUnderIt) {
    Game g = room();
    set_tile(g, 7, 6, crate_tile());
    Bomb lying = bomb_on(8, 6, 0);
    lying.id = 4;
    g.bombs.push_back(lying);
    BossState b = drill_at(7, 3);
    b.phase = charging(Dir::Down);
    const BossSpec def = drill_spec();
    // Events are cleared at each step and gathered here, because the crate must count as destroyed
    // once over the whole run, not once for each step the body lies on it.
    std::vector<GameEvent> seen;
    while (!boss_covers_cell(b, 7, 6)) {
        g.events.clear();
        drill_brain().act(g, b, def, Difficulty::Normal);
        seen.insert(seen.end(), g.events.begin(), g.events.end());
    }
    const Tile t = g.tiles[cell_index(g, 7, 6)];
    EXPECT_EQ(t.kind, TileKind::BurningEmpty);
    EXPECT_EQ(t.count, 20);
    EXPECT_EQ(count_events<ev::BlockDestroyed>(seen), 1u);
    // The brain only sets the fuse to 0; the bomb itself is still in the list after act.
    EXPECT_EQ(g.bombs[0].fuse, 0);
    EXPECT_EQ(b.phase.kind, BossPhaseKind::Charge);  // neither stops it
}

TEST(DefaultBrain, AStunnedDrillIsHurtOnItsRearOnlyAndOneAtATime) {
    const BossSpec def = drill_spec();
    BossState b = drill_at(7, 3);
    b.phase = BossPhase{BossPhaseKind::Stunned, 200, 240};
    b.phase.rear = Dir::Down;
    const Brain& brain = drill_brain();
    // Scans the body and a ring of one cell around it. With the rear at Down only the bottom row,
    // 4, can be hurt: not the front, not the middle, not the cells beside the body.
    for (std::int32_t col = 5; col <= 9; ++col)
        for (std::int32_t row = 1; row <= 5; ++row)
            EXPECT_EQ(brain.hurt_at(b, def, col, row, kHitBlast), row == 4 && col >= 6 && col <= 8) << col << "," << row;
    for (const std::uint8_t source : {kHitBlast, kHitBarrel, kHitCollapse, kHitSpecial})
        EXPECT_EQ(brain.damage(b, source), 1) << int(source);

    // One rear cell among the blast cells is enough; (3, 3) lies off the body and does not spoil
    // the bonus. An empty Game will do, as the expected values change only with the boss state and
    // the cells.
    const std::vector<GridCell> rear{{3, 3}, {7, 4}}, front{{7, 2}};
    EXPECT_EQ(brain.blast_bonus(Game{}, b, def, rear), 150);
    EXPECT_EQ(brain.blast_bonus(Game{}, b, def, front), 0);
    // The bonus needs more than 150 ticks of stun left: 151 still gives it and 150 does not. An
    // invulnerable boss gives none either, even with 200 left.
    b.phase.ticks = 151;
    EXPECT_EQ(brain.blast_bonus(Game{}, b, def, rear), 150);
    b.phase.ticks = 150;
    EXPECT_EQ(brain.blast_bonus(Game{}, b, def, rear), 0);
    b.phase.ticks = 200;
    b.invulnerable = 1;
    EXPECT_EQ(brain.blast_bonus(Game{}, b, def, rear), 0);
    b.invulnerable = 0;
    b.phase.kind = BossPhaseKind::Pause;
    EXPECT_FALSE(brain.hurt_at(b, def, 7, 4, kHitBlast));

    Game g = room();
    b.phase = BossPhase{BossPhaseKind::Stunned, 200, 240};
    b.phase.rear = Dir::Down;
    // Takes the hit through hit_boss_at instead of asking damage() alone, to see the single point
    // come off hp: 4 becomes 3.
    hit_boss_at(g, b, def, Difficulty::Normal, 7, 4, 0, kHitBarrel);
    EXPECT_EQ(b.hp, 3);
}

TEST(DefaultBrain, RocksBreakHelmetsAndStayOnlyWhereTheyHemNobodyIn) {
    struct Case {
        GridCell rock;
        bool helmet_player;
        int crates_before;
        bool stays;
        bool bomb = false;
    };
    const Case cases[] = {
        {{3, 8}, false, 0, true},   // eight free neighbours
        {{3, 8}, true, 0, false},   // a player there: the helmet breaks, no rock
        {{3, 8}, false, 14, false}, // enough crates already
        {{1, 8}, false, 0, false},  // a wall beside it
        {{5, 5}, false, 0, false},  // beside the body
        {{3, 8}, false, 0, false, true},  // a bomb there goes off at once
    };
    const BossSpec def = drill_spec();
    for (const Case& c : cases) {
        Game g = room(1);
        place(g.players[0], 12, 10);
        if (c.helmet_player) {
            place(g.players[0], c.rock.col, c.rock.row);
            g.players[0].helmet = true;
        }
        // Fills columns 1 to 7 of rows 10 and 11, clear of the rock's neighbours in rows 7 to 9.
        // The rock is therefore turned down for the number of crates, not for lack of room.
        for (int i = 0; i < c.crates_before; ++i) set_tile(g, 1 + i % 7, 10 + i / 7, crate_tile());
        if (c.bomb) g.bombs.push_back(bomb_on(c.rock.col, c.rock.row, 0));
        BossState b = drill_at(7, 4);  // columns 6 to 8, rows 3 to 5
        // The landing cell is set by hand, so the choice of cells plays no part here. With 1 tick
        // left of 60 the rock falls in this very step.
        b.cells = {c.rock};
        b.phase = BossPhase{BossPhaseKind::Rain, 1, 60};
        drill_brain().act(g, b, def, Difficulty::Normal);
        EXPECT_EQ(g.tiles[cell_index(g, c.rock.col, c.rock.row)].kind == TileKind::Crate, c.stays)
            << c.rock.col << "," << c.rock.row << " " << c.crates_before;
        // The event reports the fall itself, so it is expected whether or not a crate stays.
        EXPECT_EQ(find_event<ev::BossRock>(g.events), (ev::BossRock{c.rock.col, c.rock.row}));
        EXPECT_TRUE(b.cells.empty());
        if (c.bomb) {
            EXPECT_EQ(g.bombs[0].fuse, 0);
        }
        if (c.helmet_player) {
            EXPECT_TRUE(g.players[0].alive);
            EXPECT_FALSE(g.players[0].helmet);
            EXPECT_EQ(g.players[0].protect_timer, 120);
            EXPECT_TRUE(find_event<ev::HelmetBroken>(g.events));
        }
    }
}

TEST(DefaultBrain, ContentItCannotPlayPausesInsteadOfStalling) {
    BossSpec def = drill_spec();
    // At speed 0 a charge would get nowhere, so the brain goes from Aim to a pause. That pause
    // lasts 30 ticks, not the 60 of `pausa` in the spec: the fallback has its own length.
    def.moves["investida"] = move::Investida{105, 0};
    Game g = room();
    BossState b = drill_at(7, 3);
    b.phase = BossPhase{BossPhaseKind::Aim, 1};
    drill_brain().act(g, b, def, Difficulty::Normal);
    EXPECT_EQ(b.phase.kind, BossPhaseKind::Pause);
    EXPECT_EQ(b.phase.ticks, 30);

    // A charge without speed from a record made elsewhere ends at once.
    b.phase = charging(Dir::Down, -5);
    drill_brain().act(g, b, def, Difficulty::Normal);
    EXPECT_NE(b.phase.kind, BossPhaseKind::Charge);

    // A body without size still runs into the wall.
    b = drill_at(7, 3);
    b.w = 0;
    b.phase = charging(Dir::Down);
    for (int i = 0; i < 100 && b.phase.kind == BossPhaseKind::Charge; ++i) drill_brain().act(g, b, def, Difficulty::Normal);
    EXPECT_NE(b.phase.kind, BossPhaseKind::Charge);
    // Row 11 is the last open one. A full body would stop with its centre on row 10, but without a
    // width the centre gets one row further, although h is still 3.
    EXPECT_EQ(cell_of(b.y), 11);

    // An arena too small for the body to line up in still gets its warning.
    Game tiny = open_floor(5, 4, 1);
    b = drill_at(2, 2);
    b.phase = BossPhase{BossPhaseKind::Aim, 3};
    // Takes a fresh spec because `def` now holds the charge without speed, which would end in a
    // pause. The warning must come within the 3 ticks of aiming.
    for (int i = 0; i < 3 && b.phase.kind == BossPhaseKind::Aim; ++i) drill_brain().act(tiny, b, drill_spec(), Difficulty::Normal);
    EXPECT_EQ(b.phase.kind, BossPhaseKind::Warn);
}

TEST(DefaultBrain, WarningsAndBotHazardsFollowThePhase) {
    Game g = room();
    BossState b = drill_at(7, 3);
    const Brain& brain = drill_brain();
    b.phase = BossPhase{BossPhaseKind::Warn, 40, 105};
    b.phase.dir = Dir::Down;
    b.phase.speed = 32;
    const auto warned = brain.warning_cells(g, b);
    ASSERT_TRUE(warned);
    EXPECT_EQ(warned->cells, charge_lane_cells(b, g, Dir::Down));
    EXPECT_EQ(warned->ticks, 40);
    EXPECT_EQ(warned->total, 105);
    std::vector<BossHazard> hazards;
    brain.add_bot_hazards(g, b, hazards);
    ASSERT_EQ(hazards.size(), warned->cells.size());
    // (7, 5): 128 + 384 units away, 16 steps at 32.
    const auto at75 = std::find_if(hazards.begin(), hazards.end(), [](const BossHazard& h) { return h.col == 7 && h.row == 5; });
    ASSERT_NE(at75, hazards.end());
    // Both times count from now and include the 40 ticks of warning still to run, giving 48 and
    // 116 for this cell.
    EXPECT_EQ(*at75, (BossHazard{7, 5, 40 + 8, 40 + 60 + 16}));

    b.phase = BossPhase{BossPhaseKind::Rain, 20, 60};
    b.cells = {{2, 2}, {3, 9}};
    EXPECT_EQ(brain.warning_cells(g, b)->cells, b.cells);
    // add_bot_hazards adds to the list it is given, so the list is emptied before each phase is
    // looked at.
    hazards.clear();
    brain.add_bot_hazards(g, b, hazards);
    // The first time is the 20 ticks left until the rocks land, the second is 4 ticks later.
    EXPECT_EQ(hazards, (std::vector<BossHazard>{{2, 2, 20, 24}, {3, 9, 20, 24}}));

    b.phase = BossPhase{BossPhaseKind::Aim, 20};
    hazards.clear();
    brain.add_bot_hazards(g, b, hazards);
    EXPECT_EQ(hazards.size(), 36u);
    // A stunned drill threatens no cell: warning_cells returns no value at all, not a warning with
    // an empty list.
    b.phase = BossPhase{BossPhaseKind::Stunned, 20, 20};
    EXPECT_FALSE(brain.warning_cells(g, b));
    hazards.clear();
    brain.add_bot_hazards(g, b, hazards);
    EXPECT_TRUE(hazards.empty());
}

// The shipped drill with its own brain.
using DrillFight = BossFixtures;

// Plays the shipped level instead of drill_spec, so the tests that use it also depend on its
// content.
Game drill_match(std::uint8_t humans = 1, std::uint8_t bots = 0, std::uint64_t seed = 7) {
    return level_match("perfuratriz", humans, bots, seed);
}

TEST_F(DrillFight, SummonsComeFourCellsFromEveryoneUpToTheirLimit) {
    Game g = drill_match(2);
    put(g, 0, 3, 9);
    put(g, 1, 11, 9);
    BossState& boss = boss_of(g);
    boss.hp = 2;  // half health: the second stage, whose sixth move calls up moles
    boss.stage = 1;
    boss.cycle = 5;
    boss.phase = BossPhase{BossPhaseKind::Summon, 1, 60};
    const BossSpec& def = *current_boss_def(g);
    // Guards the numbers set above, where stage and cycle count from 0. If the shipped list
    // changes its order, the test stops here and does not run some other move.
    ASSERT_EQ(*current_move_name(boss, def), "invocar_toupeiras");
    // The brain works on a copy because the level's own boss is removed next. After that reset
    // `boss` refers to an object that is gone, so only `copy` may be used.
    BossState copy = boss;
    level_of(g).boss.reset();
    g.events.clear();
    drill_brain().act(g, copy, def, Difficulty::Normal);
    EXPECT_EQ(count_events<ev::EnemySpawned>(g.events), 2u);
    ASSERT_EQ(level_of(g).enemies.size(), 2u);
    // The distance is columns plus rows, measured from each new enemy to each player.
    for (const Enemy& e : level_of(g).enemies)
        for (const Player& p : g.players)
            EXPECT_GE(std::abs(cell_of(e.x) - cell_of(p.x)) + std::abs(cell_of(e.y) - cell_of(p.y)), 4);

    // Cycle and phase are set back by hand so that the same summon runs again. With 2 enemies
    // alive none is added, and the move still ends in a pause instead of waiting for room.
    copy.cycle = 5;
    copy.phase = BossPhase{BossPhaseKind::Summon, 1, 60};
    g.events.clear();
    drill_brain().act(g, copy, def, Difficulty::Normal);  // the limit is reached
    EXPECT_EQ(count_events<ev::EnemySpawned>(g.events), 0u);
    EXPECT_EQ(level_of(g).enemies.size(), 2u);
    EXPECT_EQ(copy.phase.kind, BossPhaseKind::Pause);
}

TEST_F(DrillFight, TheFightBeginsWithACharge) {
    Game g = drill_match();
    past_intro(g);
    EXPECT_EQ(boss_of(g).phase.kind, BossPhaseKind::Aim);
    EXPECT_EQ(boss_of(g).cycle, 0);
    const auto bump = step_until<ev::BossBump>(g, 240 + 106 + 400);
    ASSERT_TRUE(bump);
    EXPECT_EQ(boss_of(g).phase.kind, BossPhaseKind::Stunned);
    // The side that can be hurt lies behind the charge: after a charge Down it is Up. The stun is
    // already in place in the step that reports the bump.
    EXPECT_EQ(boss_of(g).phase.rear, dir_reverse(boss_of(g).facing));
}

TEST_F(DrillFight, SameSeedSameFight) {
    Game a = drill_match(1, 3, 11), b = drill_match(1, 3, 11);
    bool charged = false;
    for (std::uint32_t t = 1; t <= 1500 && a.phase.kind != PhaseKind::MatchOver; ++t) {
        advance(a), advance(b);
        charged = charged || boss_of(a).phase.kind == BossPhaseKind::Charge;
        // Whole states are compared once in 60 ticks, so a failure printed at 120 means that the
        // games parted somewhere from tick 61 to 120.
        if (t % 60 == 0) {
            ASSERT_TRUE(a == b) << t;
        }
    }
    // Two games in which the drill did nothing would be equal too; this makes sure that at least
    // one charge was part of the run.
    EXPECT_TRUE(charged);
}

}  // namespace
}  // namespace kestrova::core
