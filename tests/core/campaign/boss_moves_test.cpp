// Move scheduling and the helpers the brains share, on hand-made boss
// definitions and small grids: the stage by health, the cycle, the first
// phase of each move kind, the difficulty's times, the belts' walking times
// and the fairness audit of an attack.
#include <gtest/gtest.h>

#include "core/campaign/bosses/boss_audit.hpp"
#include "core/campaign/bosses/boss_moves.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/match_fixtures.hpp"
#include "core/tricks/tricks_fixtures.hpp"

namespace kestrova::core {
namespace {

using namespace testing;

// The library of moves the cycles pick from by name. "curta" and "zero" are there for the shortest
// pauses, and "garra" is a move the drill cannot perform.
BossSpec boss_with(std::vector<StageDef> stages) {
    BossSpec def;
    def.etapa = std::move(stages);
    def.moves["investida"] = move::Investida{105, 32};
    def.moves["atordoada"] = move::Atordoada{240};
    def.moves["chuva"] = move::Chuva{6, 60};
    def.moves["invocar"] = move::Invocar{"toupeira", 2, 60};
    def.moves["pausa"] = move::Pausa{60};
    def.moves["curta"] = move::Pausa{1};
    def.moves["zero"] = move::Pausa{0};
    def.moves["garra"] = move::Garra{40, 3, 2, 90};
    def.vida = 4;
    def.corpo = {3, 3};
    return def;
}

// With hp_max at 4, each life point is 25 % of health, so 3 reads as 75 % and 2 as 50 %. The body
// covers columns 6 to 8 and rows 2 to 4.
BossState drill(std::uint8_t hp = 4) {
    BossState b;
    b.hp = hp;
    b.hp_max = 4;
    b.w = b.h = 3;
    b.x = cell_centre(7);
    b.y = cell_centre(3);
    return b;
}

TEST(BossMoves, StageInForceByHealth) {
    struct Case {
        std::vector<std::uint8_t> thresholds;
        std::uint8_t hp, hp_max, stage;
    };
    // The stage in force is the last one whose threshold is not below the health percentage: 45 %
    // is within 100 and 60 but not 30, so stage 1. Equality counts, as the 30 % case shows.
    const Case cases[] = {
        {{100, 60, 30}, 9, 20, 1},  // 45 %
        {{100, 60, 30}, 6, 20, 2},  // 30 %
        {{100, 60, 30}, 0, 20, 2},
        {{90, 50}, 20, 20, 0},      // full health matches neither: the first
        {{100, 50}, 3, 0, 0},       // a hp_max of 0 reads as 1
    };
    for (const Case& c : cases) {
        std::vector<StageDef> stages;
        for (const std::uint8_t t : c.thresholds) stages.push_back({t, {"pausa"}, 0});
        BossState b = drill(c.hp);
        b.hp_max = c.hp_max;
        EXPECT_EQ(stage_for_health(b, boss_with(stages)), c.stage) << int(c.hp) << "/" << int(c.hp_max);
    }
}

TEST(BossMoves, AFreshDrillKeepsItsStageUntilHalfHealth) {
    const BossSpec def = boss_with({{100, {"investida", "pausa"}, 0}, {50, {"pausa", "investida"}, 0}});
    Game g = open_floor(15, 13, 1);
    BossState b = drill();
    // The last argument marks the first move of the fight: the cycle stays at position 0 instead
    // of moving on, and no stage event is sent.
    BossPhase p = start_next_move(g, b, def, Difficulty::Normal, true);
    EXPECT_EQ(p.kind, BossPhaseKind::Aim);
    EXPECT_EQ(p.ticks, 240);
    EXPECT_EQ(b.cycle, 0);
    EXPECT_TRUE(g.events.empty());

    b.hp = 3;  // 75 %: still the first stage, the next name
    p = start_next_move(g, b, def, Difficulty::Normal, false);
    EXPECT_EQ(p.kind, BossPhaseKind::Pause);
    EXPECT_EQ(b.cycle, 1);
    EXPECT_TRUE(g.events.empty());

    b.hp = 2;  // 50 %: the second stage from its start
    b.stage_steps = 500;
    // Entering a stage starts its cycle at position 0 and does not also step on from there:
    // position 1 would be "investida", which begins with Aim and not with Pause.
    p = start_next_move(g, b, def, Difficulty::Normal, false);
    EXPECT_EQ(p.kind, BossPhaseKind::Pause);
    EXPECT_EQ(b.stage, 1);
    EXPECT_EQ(b.cycle, 0);
    EXPECT_EQ(b.stage_steps, 0);
    ASSERT_EQ(g.events.size(), 1u);
    EXPECT_EQ(g.events[0], GameEvent{ev::BossStage{1}});
}

TEST(BossMoves, CyclePositionWrapsOverTheNamesAndAt256) {
    const BossSpec def = boss_with({{100, {"pausa", "pausa", "atordoada", "pausa", "pausa"}, 0}});
    BossState b = drill();
    // The stored position may run past the list and is reduced when read: 7 modulo 5 names is 2,
    // the third name.
    b.cycle = 7;
    EXPECT_EQ(*current_move_name(b, def), "atordoada");
    Game g = open_floor(15, 13, 1);
    // The position is kept below 256, so stepping on from 255 gives 0. With five names both
    // positions stand for the first one.
    b.cycle = 255;
    start_next_move(g, b, def, Difficulty::Normal, false);
    EXPECT_EQ(b.cycle, 0);
}

TEST(BossMoves, FirstPhaseOfEachKind) {
    struct Case {
        const char* name;
        Difficulty difficulty;
        BossPhaseKind kind;
        std::uint16_t ticks, total;
        bool alert, exposed;
    };
    // A pause is scaled by difficulty but lasts at least one step: 60 becomes 75 on Easy and 51 on
    // Hard, while 0 is raised to 1. A move that the boss cannot do, or that does not exist, falls
    // back to a pause of 30 steps instead of stopping the fight.
    const Case cases[] = {
        {"atordoada", Difficulty::Normal, BossPhaseKind::Stunned, 240, 240, false, true},
        {"invocar", Difficulty::Normal, BossPhaseKind::Summon, 60, 60, true, false},
        {"chuva", Difficulty::Normal, BossPhaseKind::Rain, 60, 60, true, false},
        {"pausa", Difficulty::Easy, BossPhaseKind::Pause, 75, 0, false, false},
        {"pausa", Difficulty::Hard, BossPhaseKind::Pause, 51, 0, false, false},
        {"curta", Difficulty::Easy, BossPhaseKind::Pause, 1, 0, false, false},
        {"zero", Difficulty::Hard, BossPhaseKind::Pause, 1, 0, false, false},
        {"garra", Difficulty::Normal, BossPhaseKind::Pause, 30, 0, false, false},    // not the drill's kind
        {"sumiu", Difficulty::Normal, BossPhaseKind::Pause, 30, 0, false, false},    // not in the library
    };
    for (const Case& c : cases) {
        const BossSpec def = boss_with({{100, {c.name}, 0}});
        Game g = open_floor(15, 13, 1);
        BossState b = drill();
        b.facing = Dir::Right;
        const BossPhase p = start_next_move(g, b, def, c.difficulty, true);
        EXPECT_EQ(p.kind, c.kind) << c.name;
        EXPECT_EQ(p.ticks, c.ticks) << c.name;
        EXPECT_EQ(p.total, c.total) << c.name;
        // Only the last event is looked at, and the check for an empty list has to come first
        // because back() on an empty vector is undefined.
        EXPECT_EQ(!g.events.empty() && g.events.back() == GameEvent{ev::BossAlert{}}, c.alert) << c.name;
        EXPECT_EQ(!g.events.empty() && g.events.back() == GameEvent{ev::BossExposed{}}, c.exposed) << c.name;
        if (c.exposed) {
            EXPECT_EQ(p.rear, Dir::Left);  // facing Right after a charge
        }
        // The rain picks its cells as the move starts, so they are already known during the
        // warning; the six come from Chuva{6, 60}.
        if (c.kind == BossPhaseKind::Rain) {
            EXPECT_EQ(b.cells.size(), 6u);
        }
    }
}

TEST(BossMoves, AnEmptyCyclePausesInsteadOfDividingByNothing) {
    const BossSpec def = boss_with({{100, {}, 0}});
    Game g = open_floor(15, 13, 1);
    BossState b = drill();
    // No name comes back as a null pointer, so a caller must test it before reading through it.
    // The move then falls back to the same 30-step pause as an unknown one.
    EXPECT_EQ(current_move_name(b, def), nullptr);
    const BossPhase p = start_next_move(g, b, def, Difficulty::Normal, false);
    EXPECT_EQ(p.kind, BossPhaseKind::Pause);
    EXPECT_EQ(p.ticks, 30);
}

TEST(BossMoves, AMoveThatWouldNotStartIsTriedAgainThenSkipped) {
    // Eight failures in a row skip the move: the cycle moves on at the first
    // try and at the eighth failure, which clears the count for the next move.
    constexpr RetryThenSkip retry{8};
    std::uint16_t failures = 0;
    EXPECT_TRUE(retry.moves_on(failures)) << "a first try moves the cycle on";
    // The count is set by hand here because moves_on does not raise it: the caller adds the
    // failures, and moves_on only clears them on a skip.
    for (std::uint16_t f = 1; f < 8; ++f) {
        failures = f;
        EXPECT_FALSE(retry.moves_on(failures)) << f;
        EXPECT_EQ(failures, f) << "a retry keeps the count";
    }
    failures = 8;
    EXPECT_TRUE(retry.moves_on(failures));
    EXPECT_EQ(failures, 0) << "the skip starts the next move afresh";
}

TEST(BossMoves, DifficultyScalesTimesWithinSixteenBits) {
    struct Case {
        std::uint16_t steps, easy, normal, hard;
    };
    // The change is rounded down before it is applied. For 30 steps, Easy adds 7 of 7.5 to give
    // 37, and Hard takes off 4 of 4.5 to give 26. On Easy 60000 would become 75000, which is held
    // at 65535 instead of wrapping round.
    for (const Case c : {Case{60, 75, 60, 51}, Case{30, 37, 30, 26}, Case{0, 0, 0, 0}, Case{60000, 65535, 60000, 51000}}) {
        EXPECT_EQ(scale_by_difficulty(c.steps, Difficulty::Easy), c.easy) << c.steps;
        EXPECT_EQ(scale_by_difficulty(c.steps, Difficulty::Normal), c.normal) << c.steps;
        EXPECT_EQ(scale_by_difficulty(c.steps, Difficulty::Hard), c.hard) << c.steps;
    }
}

TEST(BossMoves, ChargeTargetsTheNearestPlayerWhoCanBeHit) {
    Game g = open_floor(15, 13, 3);
    BossState b = drill();
    // Distances are from the body's centre at (7, 3): slots 1 and 2 are both five columns away,
    // and slot 0 is farther than either. Each change below rules out the current target.
    place(g.players[0], 1, 11);
    place(g.players[1], 12, 3);
    place(g.players[2], 2, 3);  // as near as slot 1: the first slot wins
    EXPECT_EQ(charge_target(g, b), 1);
    g.players[1].protect_timer = 5;
    EXPECT_EQ(charge_target(g, b), 2);
    g.players[2].alive = false;
    EXPECT_EQ(charge_target(g, b), 0);
    // Slot 0 comes back both when it is the target and when nobody can be hit, so the result alone
    // does not tell the two apart.
    g.players[0].downed_cause = DeathCause{};
    EXPECT_EQ(charge_target(g, b), 0);  // nobody: slot 0
}

TEST(BossMoves, RainFallsOnPlayersFirstAndKeepsAWayOut) {
    // A 5 x 5 room: nine floor cells off the border, the body far away.
    Game g = open_floor(5, 5, 1);
    for (std::int32_t i = 0; i < 5; ++i)
        for (const GridCell c : {GridCell{i, 0}, GridCell{i, 4}, GridCell{0, i}, GridCell{4, i}})
            g.tiles[cell_index(g, c.col, c.row)] = wall_tile();
    place(g.players[0], 2, 2);
    BossState b = drill();
    // Moved to column 20, outside the grid, so that the body takes none of the nine cells away
    // from the rain.
    b.x = cell_centre(20);
    g.rng = 5;
    const std::vector<GridCell> cells = rain_cells(g, b, 9);
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.front(), (GridCell{2, 2}));
    // Nine were asked for, but nine would fill the room and leave nobody a cell to step to.
    EXPECT_LT(cells.size(), 9u);
    for (const GridCell c : cells) {
        bool free = false;
        for (const Dir d : kAllDirs) {
            // Attacked cells lie inside the border, so their neighbours are still on the grid and
            // need no bounds check.
            const GridCell n{c.col + dir_dx(d), c.row + dir_dy(d)};
            free = free || (g.tiles[cell_index(g, n.col, n.row)].kind == TileKind::Floor &&
                            std::find(cells.begin(), cells.end(), n) == cells.end());
        }
        EXPECT_TRUE(free) << c.col << "," << c.row;
    }
    // The choice draws from the match's own random state and must advance it, which keeps equal
    // seeds on equal fights.
    EXPECT_NE(g.rng, 5u);
}

TEST(BossMoves, BeltsSpeedAndSlowAWalk) {
    // Row 3 of the belt arena runs right from (2, 3) to (4, 3); (1, 3) and
    // row 2 carry nothing.
    const Game g = trick_arena(Trick::Britagem);
    struct Case {
        GridCell from;
        Dir dir;
        std::uint32_t base, steps;
    };
    // The numbers fit a 256-unit cell walked in two halves of 128, each rounded up, with a belt
    // worth 8 units a step. At base 16 the pace is 16: a plain half takes 8 steps, one along a
    // belt 128 / 24, so 6, and one against it 128 / 8 = 16. At base 11 the pace is 23, and two
    // halves of 6 make 12.
    const Case cases[] = {
        {{1, 3}, Dir::Right, 16, 14},  // along on one half
        {{2, 3}, Dir::Right, 16, 12},  // along on both
        {{2, 3}, Dir::Left, 16, 24},   // against on one half
        {{3, 3}, Dir::Left, 16, 32},   // against on both
        {{2, 3}, Dir::Left, 32, 136},  // against at speed 8: that half takes 120
        {{3, 3}, Dir::Up, 11, 12},     // across still rounds
        {{1, 1}, Dir::Right, 11, 11},  // no belt at all: the base itself
    };
    for (const Case& c : cases)
        EXPECT_EQ(cell_transit_steps(g, c.from.col, c.from.row, c.dir, c.base), c.steps)
            << c.from.col << "," << c.from.row << " base " << c.base;
}

TEST(BossAudit, DynamiteLandingWithTheAttack) {
    struct Case {
        std::uint16_t fuse;
        std::uint8_t owner;
        bool barrel;
        bool finding;
    };
    // A blast counts as coming with the attack when it is fewer than 90 steps from the landing,
    // before or after: 150 - 61 = 89 is reported, 151 - 61 = 90 is not, and a fuse of 0 is 61
    // steps early and still too close.
    const Case cases[] = {
        {150, 31, false, true},   // 89 steps from the landing at 61
        {151, 31, false, false},  // 90
        {61 - 61, 31, false, true},
        {61, 0, false, false},    // a player's bomb
        {61, 31, true, false},    // a barrel's
    };
    for (const Case& c : cases) {
        Game g = open_floor(15, 13, 1);
        Bomb b = bomb_on(5, 5, c.owner);
        b.fuse = c.fuse;
        b.range = 2;
        b.barrel = c.barrel;
        g.bombs.push_back(b);
        std::vector<AuditFinding> found;
        // With range 2 the blast from (5, 5) reaches both (5, 7) and (6, 5), but not (9, 9). One
        // finding per bomb is expected, naming the first attacked cell it reaches.
        const std::vector<GridCell> attack{{9, 9}, {5, 7}, {6, 5}};
        check_attack_vs_dynamite(g, attack, 61, found);
        if (!c.finding) {
            EXPECT_TRUE(found.empty()) << c.fuse;
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << c.fuse;
        EXPECT_EQ(found[0].text, "\tcélula (5, 7): o golpe novo cai junto com a dinamite de (5, 5)");
        EXPECT_EQ(found[0].rule, kRuleDynamite);
    }
}

TEST(BossAudit, EveryAttackedCellNeedsAWayOutInTime) {
    Game g = open_floor(15, 13, 1);
    BossState boss = drill();  // columns 6 to 8, rows 2 to 4
    // (1, 1) walled in on four sides, and a wall at (0, 5).
    for (const GridCell w : {GridCell{2, 1}, GridCell{1, 2}, GridCell{1, 0}, GridCell{0, 1}, GridCell{0, 5}})
        g.tiles[cell_index(g, w.col, w.row)] = wall_tile();
    struct Case {
        std::vector<GridCell> cells;
        std::uint16_t warning;
        std::vector<std::string> texts;
    };
    // A step to the next cell takes 24 steps, and the time allowed is the warning less 30. So 54
    // is just enough for one cell and 53 is not. With all four neighbours attacked as well, the
    // middle cell needs two cells, 48 steps, while the outer ones still get out in 24. Beside the
    // boss, the body closes the fourth side in the same way.
    const Case cases[] = {
        {{{10, 10}}, 54, {}},
        {{{10, 10}}, 53, {"célula (10, 10): fuga em 24 passos, aviso permite 23 (aviso 53 − folga 30)"}},
        {{{10, 10}, {10, 9}, {10, 11}, {9, 10}, {11, 10}}, 60, {"célula (10, 10): fuga em 48 passos, aviso permite 30 (aviso 60 − folga 30)"}},
        {{{1, 1}, {1, 0}}, 200, {"célula (1, 1): sem saída"}},  // a wall is neither audited nor walked
        {{{7, 3}, {7, 5}}, 54, {}},                                   // under the body: not audited
        {{{5, 3}, {4, 3}, {5, 2}, {5, 4}}, 54, {"célula (5, 3): fuga em 48 passos, aviso permite 24 (aviso 54 − folga 30)"}},
        {{{0, 5}}, 10, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> texts;
        for (const AuditFinding& f : audit_attack(g, boss, c.cells, c.warning)) {
            texts.push_back(f.text);
            EXPECT_EQ(f.rule, kRuleNoWayOut);
        }
        EXPECT_EQ(texts, c.texts) << c.cells.front().col << "," << c.cells.front().row;
    }
}

TEST(BossAudit, ABossOwnEscapeTestDecidesWhereAWayOutMayRun) {
    Game g = open_floor(15, 13, 1);
    BossState boss = drill();
    // Column 11 is closed to escapes: the way out of (10, 10) then runs
    // through another attacked cell.
    const EscapeCellTest column_closed = [](const Game& game, const BossState&, std::int32_t col, std::int32_t row) {
        return passable_for_miner(game.tiles[cell_index(game, col, row)].kind) && col != 11;
    };
    const std::vector<GridCell> cells{{10, 10}, {10, 9}, {10, 11}, {9, 10}, {11, 9}};
    // By the usual rule (10, 10) leaves through (11, 10), which is not attacked: 24 steps against
    // 70 - 30 = 40. With column 11 closed, each neighbour left is attacked, so the way out takes
    // two cells, 48 steps, and comes too late.
    EXPECT_TRUE(audit_attack(g, boss, cells, 70).empty());
    std::vector<std::string> texts;
    for (const AuditFinding& f : audit_attack(g, boss, cells, 70, column_closed)) texts.push_back(f.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "célula (10, 10): fuga em 48 passos, aviso permite 40 (aviso 70 − folga 30)"}))
        << "(11, 9) is closed, so it is neither audited nor a way out";
}

}  // namespace
}  // namespace kestrova::core
