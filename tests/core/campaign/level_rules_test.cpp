// The campaign level in the step, played on the scripted fixture levels:
// exits and leaving, the escape gas, waves and the elevator, switches and
// doors, rescued miners, revive marks, failing and the sudden-death set-up.
#include <gtest/gtest.h>

#include "core/arena/setup.hpp"
#include "core/bots/bot_campaign.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/game/deaths.hpp"
#include "level_fixtures.hpp"

namespace kestrova::core {

namespace {

using namespace testing;
using LevelRules = FixtureLevels;

// The countdown runs for 600 steps from the first miner on an exit, and ends early once the last
// one is out. With the second miner never leaving, the level clears at began + 600; put on the
// exit at step 100, it clears at began + 100.
TEST_F(LevelRules, EscapeExitsOpenAtOnceAndTheCountdownClearsTheLevel) {
    struct Case {
        std::optional<std::uint32_t> second_out_after;  // steps after the countdown began
        std::uint32_t cleared_after;
    };
    for (const Case c : {Case{std::nullopt, 600}, Case{100, 100}}) {
        Game game = level_match("fuga", 2);
        const auto first = advance(game);
        ASSERT_TRUE(find_event<ev::ExitOpened>(first));
        EXPECT_EQ(*find_event<ev::ExitOpened>(first), (ev::ExitOpened{3, 1}));
        EXPECT_EQ(level_of(game).exits_opened_at, 1u);
        put(game, 0, 3, 1);
        ASSERT_TRUE(find_event<ev::ExitCountdown>(advance(game)));
        const std::uint32_t began = game.round_steps;
        std::optional<std::uint32_t> cleared;
        // 700 steps leave room beyond the longest case, so a countdown that never ends shows as an
        // empty result instead of an endless loop.
        for (std::uint32_t i = 1; i <= 700 && !cleared; ++i) {
            // The miner is placed before the step is played, so the step numbered i already sees
            // it on the exit. An empty second_out_after equals no i, which leaves that miner
            // inside.
            if (c.second_out_after == i) put(game, 1, 3, 1);
            if (find_event<ev::LevelCleared>(advance(game))) cleared = game.round_steps;
        }
        EXPECT_EQ(cleared, began + c.cleared_after);
        EXPECT_EQ(game.phase.kind, PhaseKind::TimeUp);
    }
}

TEST_F(LevelRules, AnAlternateExitCountsOnlyOnceItsDoorOpened) {
    Game game = level_match("fuga", 2);
    put(game, 0, 13, 11);  // the hidden exit, behind its door
    // Standing on the hidden exit has no effect while its door is shut. The miner stays there, so
    // the countdown can begin as soon as the door opens.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(find_event<ev::ExitCountdown>(advance(game)));
    switch_struck(game, 13, 1);  // 10 cells from the door: 40 steps
    ASSERT_EQ(level_of(game).doors.size(), 1u);
    EXPECT_EQ(level_of(game).doors[0].delay, 40);
    // step_until gives the round step at which the event came, or nothing when the limit runs out.
    EXPECT_EQ(step_until<ev::DoorPowered>(game, 100), game.round_steps);
    const std::uint32_t powered = game.round_steps;
    std::vector<GameEvent> events;
    while (!find_event<ev::DoorOpened>(events) && game.round_steps < powered + 100) events = advance(game);
    // A door opens 30 steps after it is powered; the delay that grows with the distance to the
    // switch comes before that.
    EXPECT_EQ(game.round_steps, powered + 30);
    EXPECT_EQ(find_event<ev::ExitRevealed>(events), (ev::ExitRevealed{13, 11}));
    // The reveal and the countdown fall in the same step as the opening, because the miner was
    // already waiting on the cell.
    EXPECT_TRUE(find_event<ev::ExitCountdown>(events));
    EXPECT_TRUE(level_of(game).alt_revealed);
}

TEST_F(LevelRules, TheEscapeGasTakesAColumnEveryStepsPerColumnAndHurtsFromFullAir) {
    Game game = level_match("fuga");  // the gas comes from the left after 10 s, 50 steps a column
    std::optional<std::uint32_t> gas_news, hurt;
    while (game.round_steps < 1100 && !hurt) {
        const auto events = advance(game);
        if (find_event<ev::GasAdvancing>(events)) gas_news = game.round_steps;
        // The two checks enclose the first loss of health. Column 0 is gassed at step 600 and
        // column 1 at 600 + 50 = 650, so health is still full at 649 and 20 lower one step later.
        if (game.round_steps == 649) {
            EXPECT_EQ(game.players[0].health, kFullHealth);
        }
        if (game.round_steps == 650) {
            EXPECT_EQ(game.players[0].health, kFullHealth - 20);
        }
        const Player& p = game.players[0];
        // Despite its name this is not the first loss of health but the first step at which the
        // miner is down or dead. From 650 to 1009, both counted, that is 360 steps.
        if (!p.alive || p.downed()) hurt = game.round_steps;
    }
    EXPECT_EQ(gas_news, 600u);
    EXPECT_EQ(hurt, 650u + 359u);  // the spawn's column 1 is the second gassed; 360 steps of air
}

TEST_F(LevelRules, WavesAreAnnouncedAheadAndNeverLandBesideAMiner) {
    Game game = level_match("ondas");
    const auto first = advance(game);  // waves at 0 s and 1 s are both due within 120 steps
    EXPECT_EQ(count_events<ev::WaveWarning>(first), 2u);
    ASSERT_EQ(level_of(game).pending_waves.size(), 2u);
    // The countdown is what remains after this first step. The wave due at 0 s is late already and
    // gets 1, landing in the next step; the one due at 1 s is step 60, and 60 - 1 = 59.
    EXPECT_EQ(level_of(game).pending_waves[0].countdown, 1);
    EXPECT_EQ(level_of(game).pending_waves[1].countdown, 59);
    EXPECT_TRUE(find_event<ev::WaveArrived>(advance(game)));
    EXPECT_EQ(step_until<ev::WaveArrived>(game, 100), 60u);
    // The third wave is due at 10 s, step 600, and a warning comes 120 steps ahead: 600 - 120 =
    // 480.
    EXPECT_EQ(step_until<ev::WaveWarning>(game, 1000), 480u);
    // Taken as a copy, since a wave leaves the pending list once it has landed.
    const PendingWave wave = level_of(game).pending_waves.back();
    EXPECT_EQ(wave.countdown, 120);
    ASSERT_EQ(wave.spawns.size(), 3u);
    const GridCell miner{cell_of(game.players[0].x), cell_of(game.players[0].y)};
    for (const WaveSpawn& s : wave.spawns) {
        // The distance is counted in rows plus columns. At least 2 rules out the miner's own cell
        // and its four neighbours, but allows a diagonal one.
        EXPECT_GE(std::abs(s.cell.col - miner.col) + std::abs(s.cell.row - miner.row), 2) << s.cell.col;
        EXPECT_EQ(tile_at(game, s.cell.col, s.cell.row).kind, TileKind::Floor);
    }
    EXPECT_EQ(step_until<ev::WaveArrived>(game, 200), 600u);
    EXPECT_TRUE(level_of(game).pending_waves.empty());
    EXPECT_EQ(step_until<ev::ElevatorArriving>(game, 1000), 1200u);  // the level's 20 s
    // The elevator needs 300 steps from its announcement to the open exit: 1200 + 300.
    EXPECT_EQ(step_until<ev::ExitOpened>(game, 400), 1500u);
}

TEST_F(LevelRules, SwitchesPowerTheirNearestDoorOnceAndAllMustBeLitTogether) {
    Game game = level_match("interruptores");
    advance(game);
    switch_struck(game, 1, 11);
    EXPECT_EQ(find_event<ev::SwitchHit>(game.events), (ev::SwitchHit{1, 11, true}));
    LevelState& level = level_of(game);
    EXPECT_EQ(level.switches[1].timer, 1200);  // 20 s, it springs back
    ASSERT_EQ(level.doors.size(), 1u);
    // The first pair is the door's cell, the second the switch that powers it, and then comes the
    // delay in steps.
    EXPECT_EQ(level.doors[0], (DoorOpening{12, 11, 1, 11, 43, 0}));  // 11 cells away
    // switch_struck writes straight into game.events, so the news of the first strike must be
    // cleared for the empty check to speak of the second strike alone.
    game.events.clear();
    switch_struck(game, 1, 11);  // lit already: no news, no second door
    EXPECT_TRUE(game.events.empty());
    EXPECT_EQ(level.doors.size(), 1u);
    // The strike came after round step 1, so the delay of 43 ends at step 44. The 30 steps of
    // opening then end at 74, which is 1 + 73.
    EXPECT_EQ(step_until<ev::DoorPowered>(game, 100), 1u + 43u);
    EXPECT_EQ(step_until<ev::DoorOpened>(game, 100), 1u + 73u);
    EXPECT_EQ(tile_at(game, 12, 11).kind, TileKind::Floor);

    // Holds the events of the last step played. The timer of 1200 set after step 1 runs out at
    // 1201, and that step reports the switch as unlit.
    std::vector<GameEvent> events;
    while (game.round_steps < 1201) events = advance(game);
    EXPECT_EQ(find_event<ev::SwitchHit>(events), (ev::SwitchHit{1, 11, false}));
    switch_struck(game, 1, 9);  // 12 cells from its door: the longest delay
    EXPECT_EQ(level_of(game).doors.back().delay, 45);
    // The switch at (1, 11) has sprung back by now, so lighting (1, 9) leaves one of the two dark
    // and the exit stays shut. Struck again while the other is still lit, it opens the exit in the
    // next step.
    EXPECT_FALSE(find_event<ev::ExitOpened>(advance(game)));
    switch_struck(game, 1, 11);
    EXPECT_TRUE(find_event<ev::ExitOpened>(advance(game)));
}

TEST_F(LevelRules, ALongReturnTimeIsHeldAtSixteenBits) {
    Game game = level_match("longo");  // 1093 s
    switch_struck(game, 1, 11);
    // 1093 s at 60 steps a second are 65580 steps, 45 more than 16 bits hold. Cut to 16 bits the
    // timer would be 44, and the switch would spring back almost at once.
    EXPECT_EQ(level_of(game).switches[1].timer, 65535);
}

TEST_F(LevelRules, AFreedMinerFollowsItsLeaderToTheExit) {
    Game game = level_match("resgate");
    // Reaching the trapped miner's cell is enough to free it: its state turns to 1 and the
    // player's slot becomes the leader.
    put(game, 0, 6, 6);
    const auto freed = advance(game);
    EXPECT_EQ(find_event<ev::MinerFreed>(freed), (ev::MinerFreed{6, 6}));
    EXPECT_EQ(level_of(game).miners[0].state, 1);
    EXPECT_EQ(level_of(game).leader, 0);
    // The leader is moved in one go, but the freed miner has to walk the way, hence up to 600
    // steps. The leader stands beside the exit and not on it.
    put(game, 0, 12, 11);  // beside the exit
    const auto delivered = step_until<ev::MinerDelivered>(game, 600);
    ASSERT_TRUE(delivered);
    EXPECT_EQ(level_of(game).miners_delivered, 1);
    EXPECT_TRUE(level_of(game).exits_open);
    // Delivering the miner meets the goal, and the exits open in that same step.
    EXPECT_EQ(level_of(game).exits_opened_at, *delivered);
}

TEST_F(LevelRules, AReviveMarkNeedsTwoHundredFortyStepsInARow) {
    Game game = level_match("interruptores", 2);
    // With no lives left, the death arms a revive mark on the cell where the miner fell.
    level_of(game).lives = 0;
    put(game, 0, 5, 5);
    kill_player(game, 0, DeathCauseKind::Flame, 0);
    ASSERT_TRUE(level_of(game).revive_marks[0].armed);
    put(game, 1, 5, 5);
    for (int i = 0; i < 239; ++i) ASSERT_FALSE(find_event<ev::PlayerRevived>(advance(game)));
    EXPECT_EQ(level_of(game).revive_marks[0].progress, 239);
    // A single step on the neighbouring cell throws away all 239 steps of progress. The loop below
    // therefore has to count the full 240 again, not the one that was missing.
    put(game, 1, 6, 5);
    advance(game);
    EXPECT_EQ(level_of(game).revive_marks[0].progress, 0);
    put(game, 1, 5, 5);
    std::uint32_t steps = 0;
    std::optional<ev::PlayerRevived> revived;
    while (!revived && steps < 300) ++steps, revived = find_event<ev::PlayerRevived>(advance(game));
    EXPECT_EQ(steps, 240u);
    // The first number is the slot brought back, the second the slot of the rescuer.
    EXPECT_EQ(revived, (ev::PlayerRevived{0, 1}));
    const Player& p = game.players[0];
    EXPECT_TRUE(p.alive);
    EXPECT_EQ(p.protect_timer, 119);  // counted down later in the same step
    // The revived miner starts again with the level's basic kit: one bomb, fire 2 and no extra
    // speed.
    EXPECT_EQ(std::tie(p.bombs, p.fire, p.speed), std::make_tuple(1, 2, 0));
}

TEST_F(LevelRules, ALevelFailsWhenNoPersonIsLeftStanding) {
    struct Case {
        std::uint8_t lives;
        std::uint32_t fails_after;
    };
    // With lives in hand the level waits 1200 steps after the death before it fails; with none it
    // fails in the next step.
    for (const Case c : {Case{2, 1200}, Case{0, 1}}) {
        Game game = level_match("interruptores");
        advance(game);
        level_of(game).lives = c.lives;
        kill_player(game, 0, DeathCauseKind::Flame, 0);
        // Without this the miner would return while lives remain, and the wait for an empty level
        // would not run to its end.
        game.players[0].respawn_timer = 0;  // nobody comes back
        const std::uint32_t died = game.round_steps;
        EXPECT_EQ(step_until<ev::LevelFailed>(game, 1300), died + c.fails_after) << int(c.lives);
    }
}

TEST_F(LevelRules, ObjectivesWithNothingToCountOrNeverMet) {
    Game gold = level_match("ouro");  // no goal given: met at once
    EXPECT_TRUE(find_event<ev::ExitOpened>(advance(gold)));
    Game demolition = level_match("demolicao");  // without targets: never
    EXPECT_FALSE(step_until<ev::ExitOpened>(demolition, 600));
}

TEST_F(LevelRules, SuddenDeathOpensTheDeadEndCratesOfTheWayOut) {
    Game dead_end = level_match("beco");  // 5 s
    // The level's 5 s are 300 steps, and sudden death starts as they run out.
    EXPECT_EQ(step_until<ev::SuddenDeathStarted>(dead_end, 400), 300u);
    EXPECT_EQ(tile_at(dead_end, 1, 3).kind, TileKind::Floor);
    const std::vector<GridCell> way{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}};
    // The comparison includes the order: the cells run from the start at (1, 1) down the column to
    // (1, 5), passing through the opened cell (1, 3).
    EXPECT_EQ(level_of(dead_end).flood_starts, way);
    // Plays on for 1200 steps of falling walls and checks that none lands on a cell of the way
    // out.
    for (int i = 0; i < 1200; ++i)
        for (const GameEvent& e : advance(dead_end))
            if (const auto* wall = std::get_if<ev::WallDropped>(&e)) {
                EXPECT_EQ(std::count(way.begin(), way.end(), GridCell{wall->x, wall->y}), 0) << wall->x;
            }

    Game corner = level_match("curva");  // a bomb beside the crate is escaped round the corner
    EXPECT_EQ(step_until<ev::SuddenDeathStarted>(corner, 400), 300u);
    // A crate on the way stays when a miner can blow it up and survive, so sudden death opens just
    // those that cannot be bombed from a place with an escape.
    EXPECT_EQ(tile_at(corner, 3, 2).kind, TileKind::Crate);
}

TEST_F(LevelRules, TheStageFloorGivesBackItsKit) {
    struct Case {
        std::string_view level;
        bool remote, pierce, powder, kick;
        std::uint8_t bombs, fire;
    };
    const Case cases[] = {
        {"interruptores", false, false, false, false, 1, 2},
        {"ouro", true, false, false, true, 2, 3},        // remote before pierce
        {"demolicao", false, true, false, false, 1, 2},  // pierce before powder
    };
    for (const Case& c : cases) {
        Game game = level_match(c.level);
        Player& p = game.players[0];
        // The miner gets every extra and high counts first, so whatever the stage floor does not
        // grant must be visibly taken away, not merely left unset.
        p.kick = p.glove = p.remote = p.pierce = p.powder = p.pickaxe = p.helmet = p.canary = p.boots = true;
        p.bombs = p.fire = p.speed = 6;
        apply_stage_floor(game, 0);
        EXPECT_EQ(std::tie(p.remote, p.pierce, p.powder, p.kick),
                  std::tie(c.remote, c.pierce, c.powder, c.kick))
            << c.level;
        EXPECT_EQ(std::tie(p.bombs, p.fire, p.speed), std::make_tuple(c.bombs, c.fire, std::uint8_t{0}))
            << c.level;
        EXPECT_FALSE(p.glove || p.pickaxe || p.helmet || p.canary || p.boots) << c.level;
    }
    Game classic = new_match(MatchSetup{}, 1);
    Player before = classic.players[0];
    // Outside a campaign level the call must change nothing. The kick makes the player differ from
    // a fresh one, so a reset to a starting kit would be noticed.
    before.kick = true;
    classic.players[0] = before;
    apply_stage_floor(classic, 0);
    EXPECT_TRUE(classic.players[0] == before);
}

TEST_F(LevelRules, OwnBlastEscapeNeedsAWayOutWithinFourSteps) {
    const Game dead_end = level_match("beco");
    EXPECT_FALSE(can_escape_own_blast(true, dead_end, 1, 1));
    // The same cell passes when the first argument is false: the dead end counts against the miner
    // only when that argument is true.
    EXPECT_TRUE(can_escape_own_blast(false, dead_end, 1, 1));
    const Game corner = level_match("curva");
    // From (2, 2), beside the crate at (3, 2), the miner gets out of the blast round the corner.
    // This is the same crate that sudden death leaves standing in this level.
    EXPECT_TRUE(can_escape_own_blast(true, corner, 2, 2));
}

TEST_F(LevelRules, ADeadMinersGoldFillsTheNearestPileFirst) {
    struct Case {
        std::uint8_t pile_before;
        std::vector<std::pair<GridCell, std::uint8_t>> after;
    };
    // Of the 5 carried, 3 are dropped and 2 kept. On bare floor they form one pile of 3. On a pile
    // of 8 the first brings it to 9, where it is full, and the other 2 start a pile on the cell
    // above.
    const Case cases[] = {
        {0, {{{5, 5}, 3}}},
        {8, {{{5, 5}, 9}, {{5, 4}, 2}}},
    };
    for (const Case& c : cases) {
        Game game = level_match("interruptores");
        put(game, 0, 5, 5);
        if (c.pile_before) game.tiles[cell_index(game, 5, 5)] = gold_tile(c.pile_before);
        level_of(game).carried_gold[0] = 5;
        game.events.clear();
        kill_player(game, 0, DeathCauseKind::Flame, 0);
        EXPECT_EQ(level_of(game).carried_gold[0], 2);
        // The number of drops is the same in both cases, however the gold is spread over the
        // piles.
        EXPECT_EQ(count_events<ev::GoldDropped>(game.events), 3u);
        for (const auto& [cell, gold] : c.after) {
            EXPECT_EQ(tile_at(game, cell.col, cell.row).kind, TileKind::Gold) << cell.col << "," << cell.row;
            EXPECT_EQ(tile_at(game, cell.col, cell.row).data, gold) << cell.col << "," << cell.row;
        }
    }
}

}  // namespace
}  // namespace kestrova::core

namespace kestrova::core {
namespace {

using namespace testing;
using LevelGoals = FixtureLevels;

TEST_F(LevelGoals, BotsHeadForUsableExitsAndArmedMarks) {
    Game game = level_match("fuga", 2);
    GridCell cells[4];
    // open_exits writes the cells into the caller's array and returns how many it wrote; entries
    // beyond that count are not set.
    EXPECT_EQ(open_exits(game, 0, cells), 0u);  // closed before the first step
    advance(game);
    ASSERT_EQ(open_exits(game, 0, cells), 1u);  // the hidden exit is not counted yet
    EXPECT_EQ(cells[0], (GridCell{3, 1}));
    // Set by hand in place of the switch and the door. From then on the hidden exit is a goal too,
    // listed after the ordinary one.
    level_of(game).alt_revealed = true;
    EXPECT_EQ(campaign_goal_cells(game, 0), (std::vector<GridCell>{{3, 1}, {13, 11}}));

    EXPECT_EQ(rescue_points(game)[0], std::nullopt);
    level_of(game).lives = 0;
    put(game, 0, 6, 4);
    kill_player(game, 0, DeathCauseKind::Flame, 0);
    // The points are indexed by the slot of the fallen miner. Slot 0 had none while it lived, and
    // now has the cell where it died with no lives left.
    EXPECT_EQ(rescue_points(game)[0], (GridCell{6, 4}));
}

}  // namespace
}  // namespace kestrova::core
