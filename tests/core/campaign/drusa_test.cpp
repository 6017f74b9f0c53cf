// The Drusa in its carried arena: its walk held to the block around home,
// the claw, the crystals and the spin with the miners they strike, the
// rear edge that alone can be hurt, and what it tells the bots.
#include <gtest/gtest.h>

#include <algorithm>

#include "boss_scene.hpp"
#include "core/campaign/bosses/boss_body.hpp"
#include "core/campaign/enemies/enemy_hooks.hpp"
#include "core/game/campaign_hooks.hpp"

namespace kestrova::core {
namespace {

using namespace testing;

// Drives one boss through a live match and checks its phases, marked cells, events and answers to
// hits. at_home sets the scene, next_move_is leaves one step of walking, and a single advance then
// starts the chosen move. Where a pose matters more than its timing, a test sets the phase by hand
// and calls the brain's hooks directly. The constants are slots in BossState::counters that the
// tests both write and read, so they must match the slots the brain uses.
constexpr std::size_t kTurn = 0, kWalk = 2, kStride = 3, kFailed = 4;

const Brain& drusa() { return brain_of(BossKind::Drusa); }

// The fight under way with the boss at rest on its home cell (its first
// step may have begun a stride toward the miners' spawn).
Game at_home(Difficulty difficulty = Difficulty::Normal) {
    Game game = boss_scene("drusa", difficulty);
    place_boss(game, 7, 5);
    scene_boss(game).counters[kStride] = 0;
    return game;
}

// The walk ends on the next step and the cycle moves on to `move`.
void next_move_is(Game& game, std::uint8_t move) {
    BossState& boss = scene_boss(game);
    boss.phase = phase(BossPhaseKind::Roam);
    // The cycle holds the last move made and is advanced when the walk ends, so 2 here brings on
    // move 3. What a move number means depends on the stage: 3 is the claw in the first, 2 the
    // spin in the second.
    boss.cycle = static_cast<std::uint8_t>(move - 1);
    boss.counters[kWalk] = 1;
    // A failed try left over from an earlier claw would change how the next one is decided.
    boss.counters[kFailed] = 0;
}

// Both corners are included and cells run row by row from the left. That order matters, because
// the results are compared as whole vectors with the warned cells.
std::vector<GridCell> block(std::int32_t col0, std::int32_t row0, std::int32_t col1, std::int32_t row1) {
    std::vector<GridCell> out;
    for (std::int32_t r = row0; r <= row1; ++r)
        for (std::int32_t c = col0; c <= col1; ++c) out.push_back({c, r});
    return out;
}

// Health of 2 out of 5 falls in the shorter, second-stage times. Easy adds a quarter, rounded
// down: 210 becomes 262 and 140 becomes 175.
TEST(Drusa, WalkTimesByDifficultyAtLeast30) {
    const struct {
        std::uint8_t hp;
        Difficulty difficulty;
        std::uint16_t walk;
    } cases[] = {
        {5, Difficulty::Easy, 262}, {5, Difficulty::Normal, 210}, {5, Difficulty::Hard, 179},
        {2, Difficulty::Easy, 175}, {2, Difficulty::Normal, 140}, {2, Difficulty::Hard, 119},
    };
    Game game = at_home();
    for (const auto& c : cases) {
        // A copy for each case, so one begin_fight leaves nothing behind for the next.
        BossState boss = scene_boss(game);
        boss.hp = c.hp;
        boss.hp_max = 5;
        EXPECT_EQ(drusa().begin_fight(game, boss, scene_spec(game), c.difficulty).kind, BossPhaseKind::Roam);
        EXPECT_EQ(boss.counters[kWalk], c.walk) << int(c.hp) << " " << int(c.difficulty);
        EXPECT_EQ(boss.facing, Dir::Down);
    }
}

// A miner far down and to the right keeps it facing down and draws it one
// column right of home, no farther.
TEST(Drusa, NeverLeavesTheBlockAroundHome) {
    Game game = at_home();
    put(game, 0, 11, 11);
    game.players[0].protect_timer = 60000;  // out of reach of its strikes
    std::int32_t rightmost = scene_boss(game).x;
    for (int i = 0; i < 2000; ++i) {
        advance(game);
        const BossState& boss = scene_boss(game);
        // The miner is six rows below but at most four columns aside, so neither the row nor the
        // facing may change in the whole run.
        ASSERT_EQ(boss.y, cell_centre(5)) << i;
        ASSERT_EQ(boss.facing, Dir::Down) << i;
        rightmost = std::max(rightmost, boss.x);
    }
    // The first check shows it did not pass column 8 at any step, the second that it is still
    // there at the end.
    EXPECT_EQ(rightmost, cell_centre(8));
    EXPECT_EQ(scene_boss(game).x, cell_centre(8));
}

TEST(Drusa, OnlyItsRearEdgeHurtsAndOnlyTheOpenWindowDrawsTheBots) {
    Game game = at_home();
    BossState boss = scene_boss(game);
    const BossSpec& boss_spec = scene_spec(game);
    const std::vector<GridCell> top{{6, 4}, {7, 4}, {8, 4}};
    // Both lambdas hold the local boss by reference, so each later change of phase, facing or
    // timer shows in their next answer.
    const auto hurts = [&](GridCell c) { return drusa().hurt_at(boss, boss_spec, c.col, c.row, kHitBlast); };
    const auto targets = [&] {
        std::vector<GridCell> out;
        drusa().add_bot_targets(game, boss, out);
        return out;
    };
    // The body covers columns 6 to 8 and rows 4 to 6, so of these three cells only (7, 4) touches
    // it, on the rear edge.
    const std::vector<GridCell> blast{{7, 2}, {7, 3}, {7, 4}};
    boss.facing = Dir::Down;
    // In these poses a blast on the rear edge still hurts, but the bots get neither a target nor a
    // bonus for it.
    for (const BossPhaseKind k : {BossPhaseKind::Roam, BossPhaseKind::Shards, BossPhaseKind::SpinWarn}) {
        boss.phase = phase(k, 40, 80);
        EXPECT_TRUE(std::all_of(top.begin(), top.end(), hurts)) << pose_name(boss.phase);
        EXPECT_FALSE(hurts({7, 5}));
        EXPECT_FALSE(hurts({7, 6}));
        EXPECT_TRUE(targets().empty()) << "not exposed to the bots";
        EXPECT_EQ(drusa().blast_bonus(game, boss, boss_spec, blast), 0);
    }
    for (const BossPhaseKind k : {BossPhaseKind::Claw, BossPhaseKind::Slam, BossPhaseKind::Rest}) {
        boss.phase = phase(k, 40, 80);
        EXPECT_TRUE(std::all_of(top.begin(), top.end(), hurts)) << pose_name(boss.phase);
        EXPECT_EQ(targets(), top);
        EXPECT_EQ(drusa().blast_bonus(game, boss, boss_spec, blast), 240);
        boss.invulnerable = 30;
        EXPECT_TRUE(hurts({7, 4})) << "invulnerability is the framework's test";
        EXPECT_TRUE(targets().empty());
        EXPECT_EQ(drusa().blast_bonus(game, boss, boss_spec, blast), 0);
        // The same copy serves the next pose and the checks after the loop, so the timer must not
        // stay set.
        boss.invulnerable = 0;
    }
    boss.phase = phase(BossPhaseKind::Rest, 100, 210);
    // A turn under way closes the edge even in Rest, the pose that was open a moment ago.
    boss.counters[kTurn] = 12;
    EXPECT_FALSE(hurts({7, 4})) << "turning";
    EXPECT_TRUE(targets().empty());
    boss.counters[kTurn] = 0;
    boss.phase = phase(BossPhaseKind::Spin, 60, 120);
    EXPECT_FALSE(hurts({7, 4})) << "spinning";
    boss.phase = phase(BossPhaseKind::Rest, 100, 210);
    boss.facing = Dir::Left;
    EXPECT_TRUE(hurts({8, 5})) << "the right column when facing left";
    EXPECT_FALSE(hurts({7, 4}));
}

// The claw's band is the 3 x 3 block in front, less the crystals at (6, 8)
// and (8, 8); a miner in its middle has two cells to walk out.
TEST(Drusa, TheClawWarnsTheBlockInFrontStrikesAndRests) {
    Game game = at_home();
    put(game, 0, 7, 8);
    // The helmet takes the blow, so its breaking marks the exact step of the strike.
    game.players[0].helmet = true;
    next_move_is(game, 3);
    auto events = advance(game);
    EXPECT_TRUE(find_event<ev::BossWarning>(events));
    ASSERT_EQ(scene_boss(game).phase, phase(BossPhaseKind::Claw, 80, 80));
    const std::vector<GridCell> band{{6, 7}, {7, 7}, {8, 7}, {7, 8}, {6, 9}, {7, 9}, {8, 9}};
    const auto warning = boss_warning_cells(game);
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->cells, band);
    std::vector<BossHazard> hazards;
    drusa().add_bot_hazards(game, scene_boss(game), hazards);
    // The last two numbers are steps from now: the warning runs for 80, then the strike covers the
    // cell until 80 + 16 = 96.
    EXPECT_EQ(hazards.front(), (BossHazard{6, 7, 80, 96}));

    const auto struck = step_until<ev::HelmetBroken>(game, 100);
    ASSERT_TRUE(struck);
    EXPECT_FALSE(game.players[0].helmet);
    EXPECT_EQ(scene_boss(game).phase.kind, BossPhaseKind::Slam);
    const auto rest = step_until<ev::BossExposed>(game, 30);
    ASSERT_TRUE(rest);
    // The slam's 16 steps are the same span the hazard gave the bots between 80 and 96.
    EXPECT_EQ(*rest - *struck, 16u);
    EXPECT_EQ(scene_boss(game).phase, phase(BossPhaseKind::Rest, 240, 240));
}

// The miner beside the body also stands in the way of a stride.
TEST(Drusa, AClawWithTheMinerAsideTurnsFirstAndTriesAgain) {
    Game game = at_home();
    // Column 9 touches the body's right edge at column 8, outside the claw's band while it faces
    // down.
    put(game, 0, 9, 5);
    next_move_is(game, 3);
    const auto events = advance(game);
    EXPECT_EQ(find_event<ev::BossCue>(events), (ev::BossCue{BossKind::Drusa, 0, 7, 5}));
    const BossState& boss = scene_boss(game);
    EXPECT_EQ(boss.phase.kind, BossPhaseKind::Roam);
    // The put-off claw gets a short walk of 30 steps, less than the 40 of the turn, so the turn
    // decides when it can strike.
    EXPECT_EQ(boss.counters[kWalk], 30);
    EXPECT_EQ(boss.counters[kFailed], 1);
    EXPECT_EQ(boss.cycle, 3) << "the claw is tried again";
    for (int i = 0; i < 39; ++i) advance(game);
    EXPECT_EQ(scene_boss(game).facing, Dir::Down) << "a turn takes 40 steps";
    const auto turned = advance(game);
    EXPECT_EQ(scene_boss(game).facing, Dir::Right);
    EXPECT_TRUE(find_event<ev::BossWarning>(turned)) << "and the claw follows at once";
    EXPECT_EQ(scene_boss(game).phase.kind, BossPhaseKind::Claw);
}

TEST(Drusa, CrystalsBurstUnderTheMinerAndLinger) {
    Game game = at_home();
    put(game, 0, 7, 10);
    game.players[0].helmet = true;
    next_move_is(game, 1);
    EXPECT_TRUE(find_event<ev::BossAlert>(advance(game)));
    const BossState& boss = scene_boss(game);
    ASSERT_EQ(boss.phase, phase(BossPhaseKind::Shards, 60, 60));
    // The miner's own cell and five more, none of them under the body.
    ASSERT_EQ(boss.cells.size(), 6u);
    EXPECT_EQ(boss.cells.front(), (GridCell{7, 10})) << "the miner's cell first";
    EXPECT_TRUE(std::none_of(boss.cells.begin(), boss.cells.end(),
                             [&](GridCell c) { return boss_covers_cell(boss, c.col, c.row); }));
    const std::vector<GridCell> marked = boss.cells;
    EXPECT_EQ(boss_warning_cells(game)->cells, marked);

    std::vector<GameEvent> burst;
    // The warning lasts 60 steps; the limit of 70 keeps a burst that fails to come from looping
    // on.
    for (int i = 0; i < 70 && burst.empty(); ++i) {
        const auto events = advance(game);
        if (find_event<ev::HelmetBroken>(events)) burst = events;
    }
    ASSERT_FALSE(burst.empty());
    EXPECT_EQ(find_event<ev::BossCue>(burst), (ev::BossCue{BossKind::Drusa, 2, 7, 10}));
    EXPECT_EQ(count_events<ev::BossCue>(burst), 6u);
    EXPECT_FALSE(boss_warning_cells(game)) << "nothing warned once burst";
    // Counted from the burst: after 49 more steps the crystals still show, and the 50th clears
    // them.
    for (int i = 0; i < 49; ++i) advance(game);
    EXPECT_EQ(scene_boss(game).cells, marked) << "shown 50 steps";
    advance(game);
    EXPECT_TRUE(scene_boss(game).cells.empty());
}

// In its second stage, with the miner straight below: the ring is struck
// through the spin, which ends facing left or right with a window.
TEST(Drusa, TheSpinStrikesTheRingAndEndsSideways) {
    Game game = at_home();
    scene_boss(game).hp = 2;
    // Stage is set along with health because on_hurt, which would raise it, is not called here.
    scene_boss(game).stage = 1;
    put(game, 0, 7, 10);
    next_move_is(game, 2);
    EXPECT_TRUE(find_event<ev::BossWarning>(advance(game)));
    ASSERT_EQ(scene_boss(game).phase, phase(BossPhaseKind::SpinWarn, 80, 80));
    // Five cells above, two on each of three rows beside the body and five below make 16, the 5 x
    // 5 square less the 3 x 3 body, in the row order of the warning.
    std::vector<GridCell> ring = block(5, 3, 9, 3);
    for (std::int32_t r = 4; r <= 6; ++r) ring.insert(ring.end(), {{5, r}, {9, r}});
    const std::vector<GridCell> bottom = block(5, 7, 9, 7);
    ring.insert(ring.end(), bottom.begin(), bottom.end());
    EXPECT_EQ(boss_warning_cells(game)->cells, ring);
    std::vector<BossHazard> hazards;
    drusa().add_bot_hazards(game, scene_boss(game), hazards);
    // 80 steps of warning and 120 of spin give the end at 200.
    EXPECT_EQ(hazards.front(), (BossHazard{5, 3, 80, 200})) << "through the whole spin";

    for (int i = 0; i < 80; ++i) advance(game);
    ASSERT_EQ(scene_boss(game).phase.kind, BossPhaseKind::Spin);
    // The miner steps into the ring after the spin has begun, so the hit shows that the danger is
    // not limited to its first step.
    put(game, 0, 9, 6);
    game.players[0].helmet = true;
    EXPECT_TRUE(find_event<ev::HelmetBroken>(advance(game))) << "struck on every step of the spin";
    // Back outside the ring, so the rest of the spin does not strike the miner.
    put(game, 0, 7, 10);
    EXPECT_FALSE(drusa().hurt_at(scene_boss(game), scene_spec(game), 7, 4, kHitBlast));
    const auto window = step_until<ev::BossExposed>(game, 130);
    ASSERT_TRUE(window);
    EXPECT_EQ(scene_boss(game).phase, phase(BossPhaseKind::Rest, 210, 210));
    // The miner stands in the boss's own column, so neither side is nearer and either is accepted.
    EXPECT_TRUE(scene_boss(game).facing == Dir::Left || scene_boss(game).facing == Dir::Right);
}

TEST(Drusa, AHurtDropsTheClawNotTheCrystalsAndHalfHealthIsStageTwo) {
    Game game = at_home();
    // A reference this time: on_hurt works on the match's own boss.
    BossState& boss = scene_boss(game);
    boss.phase = phase(BossPhaseKind::Claw, 50, 80);
    drusa().on_hurt(game, boss, scene_spec(game), Difficulty::Normal);
    EXPECT_EQ(boss.phase.kind, BossPhaseKind::Roam);
    EXPECT_EQ(boss.counters[kWalk], 45);

    boss.phase = phase(BossPhaseKind::Shards, 50, 60);
    boss.hp = 2;
    // Setup left events of its own; clearing them lets the last check compare the complete list,
    // order included.
    game.events.clear();
    drusa().on_hurt(game, boss, scene_spec(game), Difficulty::Normal);
    EXPECT_EQ(boss.phase, phase(BossPhaseKind::Shards, 50, 60));
    EXPECT_EQ(boss.stage, 1);
    // The cycle is an unsigned byte, so 255 + 1 gives 0.
    EXPECT_EQ(boss.cycle, 255) << "the next advance wraps to the stage's first move";
    EXPECT_EQ(game.events, (std::vector<GameEvent>{ev::BossStage{1}, ev::BossCue{BossKind::Drusa, 5, 7, 5}}));
}

}  // namespace
}  // namespace kestrova::core
