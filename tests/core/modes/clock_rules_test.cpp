/*
 * Tests the rules that run on timers: falling walls, respawns, gold banking and cave-ins, along
 * with stuns, pausing and per-mode scores. Most tests call one rule function directly on a small
 * walled arena and set or advance round_steps themselves, so a single rule can be followed step by
 * step. The rules report through g.events, which the tests clear before a call whenever they need
 * that call's events alone. Mode-specific rules read their state from mode_state, which is set to
 * match the mode first.
 */
#include <gtest/gtest.h>

#include "core/game/deaths.hpp"
#include "core/game/match_fixtures.hpp"
#include "core/game/match_phases.hpp"
#include "core/game/tick.hpp"
#include "core/modes/gold_rules.hpp"
#include "support/event_printer.hpp"

namespace kestrova::core {
namespace {

using namespace testing;

TEST(SuddenDeath, WallsFallEveryTenStepsInASpiral) {
    Game g = walled(15, 13, 1);
    // 120 seconds at 60 steps each put the first wall at step 7200.
    g.rules.time_secs = 120;
    place(g.players[0], 2, 1);
    g.bombs.push_back(bomb_on(1, 1, 0));
    g.round_steps = 7199;
    g.events.clear();
    sudden_death(g);  // 7199: nothing yet
    EXPECT_TRUE(g.events.empty());
    g.round_steps = 7200;
    sudden_death(g);
    // The announcement comes before the first wall in the same step.
    EXPECT_EQ(g.events[0], (GameEvent{ev::SuddenDeathStarted{}}));
    EXPECT_EQ(g.events[1], (GameEvent{ev::WallDropped{1, 1}}));
    EXPECT_TRUE(g.bombs.empty());  // the bomb vanished without exploding
    // The second wall falls at 7210, ten steps after the first, on (2, 1) where the player stands,
    // and kills.
    for (std::uint32_t t = 7201; t <= 7210; ++t) {
        g.round_steps = t;
        g.events.clear();
        sudden_death(g);
    }
    EXPECT_EQ(tile_at(g, 2, 1), wall_tile());
    EXPECT_FALSE(g.players[0].alive);
    EXPECT_EQ(g.players[0].death_cause->kind, DeathCauseKind::Wall);
    EXPECT_EQ(g.wall_drops, 2);
    // After two drops the spiral's next cells are (3, 1) and (4, 1), still along the top row.
    EXPECT_EQ(next_wall_cells(g, 2), (std::vector<GridCell>{{3, 1}, {4, 1}}));

    // Not in the timed scoring modes, nor once the round is decided.
    Game dm = walled(15, 13, 1);
    dm.mode = Mode::Deathmatch;
    dm.round_steps = dm.rules.time_secs * 60u;
    sudden_death(dm);
    EXPECT_TRUE(dm.events.empty());
    Game ending = walled(15, 13, 1);
    ending.phase = Phase::round_ending(50);
    ending.round_steps = ending.rules.time_secs * 60u;
    sudden_death(ending);
    EXPECT_TRUE(ending.events.empty());
}

TEST(SpiralCells, ClockwiseInward) {
    // Right along the top, down the side, then back along the bottom. A strip one cell wide must
    // not be walked twice, and the 13 x 11 inside of a 15 x 13 arena gives 143 cells.
    EXPECT_EQ(spiral_cells(0, 0, 3, 2),
              (std::vector<GridCell>{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}));
    EXPECT_EQ(spiral_cells(5, 5, 1, 3), (std::vector<GridCell>{{5, 5}, {5, 6}, {5, 7}}));
    EXPECT_EQ(spiral_cells(0, 0, 13, 11).size(), 143u);
}

TEST(Respawn, WaitSearchAndComeBack) {
    Game g = walled(15, 13, 2);
    g.mode = Mode::Deathmatch;
    g.mode_state = DeathmatchState{};
    place(g.players[0], 3, 3);
    place(g.players[1], 9, 9);
    kill_player(g, 0, DeathCauseKind::Wall, 0);
    // Three seconds at 60 steps. Each respawns call takes one step off.
    EXPECT_EQ(g.players[0].respawn_timer, 180);
    int steps = 0;
    while (!g.players[0].alive && steps < 400) {
        ++g.round_steps;
        g.events.clear();
        respawns(g);
        ++steps;
        // The place is searched for when 60 steps are left, not at the moment of death, so it is
        // chosen from where the others stand by then.
        if (g.players[0].respawn_timer == 61) {
            EXPECT_FALSE(g.players[0].respawn_found);
        }
        if (g.players[0].respawn_timer == 60) {
            EXPECT_TRUE(g.players[0].respawn_found);
        }
    }
    EXPECT_EQ(steps, 180);
    EXPECT_TRUE(g.players[0].alive);
    EXPECT_EQ(g.players[0].protect_timer, 120);
    EXPECT_EQ(g.events.back(), (GameEvent{ev::PlayerRespawned{0}}));
    // Far from the other living player.
    EXPECT_GE(std::abs(cell_of(g.players[0].x) - 9) + std::abs(cell_of(g.players[0].y) - 9), 10);

    // No free cell: each search adds 30 steps.
    Game full = walled(15, 13, 1);
    full.mode = Mode::Deathmatch;
    full.mode_state = DeathmatchState{};
    // With walls everywhere the search at 60 must fail. The timer goes back to 90, so the next try
    // comes 30 steps later.
    for (Tile& t : full.tiles) t = wall_tile();
    kill_player(full, 0, DeathCauseKind::Wall, 0);
    for (int i = 0; i < 120; ++i) respawns(full);
    EXPECT_EQ(full.players[0].respawn_timer, 90);  // 180 - 120 + 30
}

TEST(GoldRush, BanksOneNuggetEveryEightSteps) {
    Game g = walled(15, 13, 1);
    g.mode = Mode::GoldRush;
    GoldRushState gold;
    gold.bag[0] = 3;
    g.mode_state = gold;
    place(g.players[0], 7, 5);
    std::vector<GameEvent> seen;
    // Three nuggets at eight steps each need 24 steps, so 25 calls cover them all.
    for (int i = 0; i < 25; ++i) {
        g.events.clear();
        gold_rush_stage(g);
        for (const auto& e : g.events) {
            if (std::holds_alternative<ev::GoldBanked>(e) || std::holds_alternative<ev::DepositDone>(e)) seen.push_back(e);
        }
    }
    // The second number is the running total banked, and the deposit is reported done only after
    // the last nugget.
    EXPECT_EQ(seen, (std::vector<GameEvent>{ev::GoldBanked{0, 1}, ev::GoldBanked{0, 2}, ev::GoldBanked{0, 3},
                                            ev::DepositDone{0, 3}}));
    EXPECT_EQ(std::get<GoldRushState>(g.mode_state).banked[0], 3);
}

TEST(GoldRush, CaveInSchedule) {
    // 180 s: cave-ins at 1200, 2400 ... 8400, then every 600 from 9000; the
    // cells of those from 8940 on are drawn three at a time.
    Game g = walled(15, 13, 1);
    g.mode = Mode::GoldRush;
    g.mode_state = GoldRushState{};
    g.rules.time_secs = 180;
    place(g.players[0], 7, 6);
    std::vector<std::uint32_t> falls;
    std::vector<std::size_t> sizes;
    for (std::uint32_t t = 1; t <= 10'300; ++t) {
        g.round_steps = t;
        g.events.clear();
        gold_rush_stage(g);
        auto& gold = std::get<GoldRushState>(g.mode_state);
        // The cells are drawn 60 steps before the fall. The count is taken at that step, after the
        // call has filled spots.
        if (t + 60 == gold.next_cave_in) sizes.push_back(gold.spots.size());
        if (!g.events.empty() && std::holds_alternative<ev::CaveIn>(g.events.back())) falls.push_back(t);
        // Keep the arena open: clear the gold that fell.
        for (Tile& tile : g.tiles) {
            // Gold left lying would use up the free floor over ten cave-ins and could change how
            // many cells are drawn.
            if (tile.kind == TileKind::Gold) tile = floor_tile();
        }
    }
    // The whole round is 10800 steps. The spacing tightens after 8400, so the next fall is at
    // 9000, 1800 steps before the end.
    EXPECT_EQ(falls, (std::vector<std::uint32_t>{1200, 2400, 3600, 4800, 6000, 7200, 8400, 9000, 9600, 10200}));
    EXPECT_EQ(sizes.front(), 2u);
    EXPECT_EQ(sizes.back(), 3u);
}

TEST(GoldRules, DropGoldAndStunSpill) {
    Game g = walled(15, 13, 1);
    drop_gold(g, 3, 3, 1, 0, 0);
    EXPECT_EQ(tile_at(g, 3, 3), gold_tile(1));
    set_tile(g, 4, 4, gold_tile(7));
    // 7 + 5 would be 12, but a tile holds at most 9.
    drop_gold(g, 4, 4, 5, 0, 0);
    EXPECT_EQ(tile_at(g, 4, 4), gold_tile(9));
    // A drop outside the map changes no tile yet still raises its event, which makes the count
    // three.
    drop_gold(g, -1, 4, 2, 0, 0);
    EXPECT_EQ(count_events<ev::GoldDropped>(g), 3u);

    // A stunned miner whose only free neighbour is to the right spills there.
    Game s = walled(15, 13, 1);
    s.mode = Mode::GoldRush;
    GoldRushState gold;
    gold.bag[0] = 3;
    s.mode_state = gold;
    place(s.players[0], 5, 5);
    set_tile(s, 5, 4, wall_tile());
    set_tile(s, 5, 6, wall_tile());
    set_tile(s, 4, 5, wall_tile());
    // Picking a neighbour draws from the game's random state, even with one candidate. With none,
    // the state must stay untouched, because an extra draw would shift every later random result.
    const std::uint64_t rng_before = s.rng;
    stun_player(s, 0);
    EXPECT_EQ(tile_at(s, 6, 5), gold_tile(1));
    EXPECT_EQ(std::get<GoldRushState>(s.mode_state).bag[0], 2);
    EXPECT_NE(s.rng, rng_before);
    EXPECT_EQ(s.players[0].stun_timer, 90);
    // Walled in completely: the nugget stays and nothing is drawn.
    set_tile(s, 6, 5, wall_tile());
    const std::uint64_t rng_now = s.rng;
    stun_player(s, 0);
    EXPECT_EQ(std::get<GoldRushState>(s.mode_state).bag[0], 2);
    EXPECT_EQ(s.rng, rng_now);
}

TEST(Pause, OnlyWhileTheMatchRuns) {
    Game g = walled(15, 13, 2);
    g.phase = Phase::time_up(10, std::nullopt);
    EXPECT_FALSE(pause(g, 0));
    g.phase = Phase::playing();
    EXPECT_TRUE(pause(g, 1));
    // A second pause is refused and slot 1 stays the owner, so resume can report who had paused.
    EXPECT_FALSE(pause(g, 0));
    EXPECT_EQ(g.paused_by, 1);
    const ResumeResult r = resume(g);
    EXPECT_TRUE(r.was_paused);
    EXPECT_EQ(r.slot, 1);
    EXPECT_EQ(g.events.back(), (GameEvent{ev::Resumed{1}}));
    EXPECT_FALSE(resume(g).was_paused);
    player_quit(g, 0);
    EXPECT_FALSE(g.players[0].alive);
    EXPECT_EQ(g.players[0].death_cause->kind, DeathCauseKind::Quit);
}

TEST(SlotScore, PerMode) {
    Game g = walled(15, 13, 2);
    g.players[1].wins = 2;
    EXPECT_EQ(slot_score(g, 1), 2u);
    g.mode = Mode::Deathmatch;
    // Deathmatch counters can go below zero, but the score shown is clamped: -2 reads as 0. A slot
    // beyond the players also gives 0.
    g.mode_state = DeathmatchState{{-2, 5, 0, 0}};
    EXPECT_EQ(slot_score(g, 1), 5u);
    EXPECT_EQ(slot_score(g, 0), 0u);
    EXPECT_EQ(slot_score(g, 9), 0u);
}

}  // namespace
}  // namespace kestrova::core
