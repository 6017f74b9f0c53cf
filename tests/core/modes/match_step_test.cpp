/*
 * Tests how step moves a match between its phases, from countdown through play and round or time
 * end to match over, and how leaders and standings rank the players. The tests put a game one step
 * before a change, run that step, and check the new phase with its timer and winner. Scores, wins
 * and outcomes are written straight into the state, so no real play is needed to reach a case. The
 * ranking tests call their functions directly, without stepping.
 */
#include <gtest/gtest.h>

#include "core/game/deaths.hpp"
#include "core/game/match_fixtures.hpp"
#include "core/modes/match_step.hpp"
#include "core/modes/standings.hpp"
#include "support/event_printer.hpp"

namespace kestrova::core {
namespace {

using namespace testing;

Game playing(Mode mode, std::size_t players) {
    Game g = walled(15, 13, players);
    g.mode = mode;
    // The state variant has to match the mode, since std::get on the wrong alternative throws.
    // Classic keeps the default.
    switch (mode) {
        case Mode::Deathmatch: g.mode_state = DeathmatchState{}; break;
        case Mode::GoldRush: g.mode_state = GoldRushState{}; break;
        case Mode::Paint: g.mode_state = PaintState{}; break;
        case Mode::BattleRoyale: g.mode_state = BrState{}; break;
        case Mode::Campaign: g.mode_state = LevelState{}; break;
        case Mode::Classic: break;
    }
    // Players stand in row 1 at columns 1, 3, 5 and so on, so that no two share a cell.
    for (std::size_t s = 0; s < players; ++s) place(g.players[s], 1 + 2 * static_cast<std::int32_t>(s), 1);
    // 60 seconds make a limit of 3600 steps, which is why tests start from round_steps 3599.
    g.rules.time_secs = 60;
    g.round = 1;
    return g;
}

void run(Game& g, int steps) {
    for (int i = 0; i < steps; ++i) {
        // Clearing before each step means that g.events holds only the last step's events after
        // run returns.
        g.events.clear();
        step(g);
    }
}

TEST(Step, PausedMatchOnlyConsumesInputEdges) {
    Game g = playing(Mode::Classic, 2);
    g.paused = true;
    g.players[0].input = input::kAction;
    const Game before = g;
    run(g, 5);
    // The input is still taken over as the previous one, so a key held through the pause is not
    // read as a fresh press afterwards. That field is put back before the comparison, because it
    // is the one allowed difference.
    EXPECT_EQ(g.players[0].prev_input, input::kAction);
    g.players[0].prev_input = before.players[0].prev_input;
    EXPECT_EQ(g, before);
}

TEST(Step, CountdownEndsWithRoundStart) {
    Game g = playing(Mode::Classic, 2);
    g.phase = Phase::countdown(180);
    // Action is held throughout, to show that a countdown step does not let anyone light a bomb.
    g.players[0].input = input::kAction;
    run(g, 179);
    EXPECT_EQ(g.phase, Phase::countdown(1));
    EXPECT_TRUE(g.bombs.empty());
    run(g, 1);
    EXPECT_EQ(g.phase, Phase::playing());
    EXPECT_EQ(g.events, (std::vector<GameEvent>{ev::RoundStart{1}}));
    // total_steps counts the countdown as well, while round_steps waits for the first step
    // actually played.
    EXPECT_EQ(g.total_steps, 180u);
    EXPECT_EQ(g.round_steps, 0u);  // nothing simulated yet
}

TEST(Step, ClassicSurvivorWinsAfterTheGrace) {
    Game g = playing(Mode::Classic, 2);
    g.phase = Phase::playing();
    kill_player(g, 1, DeathCauseKind::Wall, 1);
    run(g, 1);
    // The round is not awarded at once: for 120 steps the survivor can still die. The win is
    // counted only when that grace ends.
    EXPECT_EQ(g.phase, Phase::round_ending(120));
    run(g, 119);
    EXPECT_EQ(g.phase.kind, PhaseKind::RoundEnding);
    run(g, 1);
    EXPECT_EQ(g.phase, Phase::round_over(180, std::uint8_t{0}));
    EXPECT_EQ(g.events.back(), (GameEvent{ev::RoundOver{std::uint8_t{0}}}));
    EXPECT_EQ(g.players[0].wins, 1);

    // The third win ends the match when the round-over pause runs out.
    g.players[0].wins = 3;
    run(g, 180);
    EXPECT_EQ(g.phase, Phase::match_over(std::uint8_t{0}));
    EXPECT_EQ(g.events.back(), (GameEvent{ev::MatchOver{std::uint8_t{0}}}));
}

TEST(Step, ClassicTimeLimitWithoutSuddenDeath) {
    for (bool sudden : {false, true}) {
        Game g = playing(Mode::Classic, 2);
        g.phase = Phase::playing();
        g.rules.sudden_death = sudden;
        place(g.players[0], 5, 5);  // away from the first sudden-death walls
        place(g.players[1], 7, 5);
        // The next step reaches 3600. With sudden death on, play goes on while the walls fall;
        // with it off, the round ends at once without a winner and without the grace.
        g.round_steps = 3599;
        run(g, 1);
        if (sudden) {
            EXPECT_EQ(g.phase, Phase::playing());
        } else {
            EXPECT_EQ(g.phase, Phase::round_over(180, std::nullopt));
        }
    }
}

TEST(Step, DeathmatchOvertimeIsAGoldenGoal) {
    Game g = playing(Mode::Deathmatch, 4);
    g.phase = Phase::playing();
    // Slots 1 and 2 share the lead with 5, so the time limit brings overtime instead of a result.
    std::get<DeathmatchState>(g.mode_state).counters = {3, 5, 5, 1};
    g.round_steps = 3599;
    run(g, 1);
    EXPECT_EQ(g.phase, Phase::overtime());
    EXPECT_EQ(g.events.back(), (GameEvent{ev::Overtime{}}));
    EXPECT_EQ(overtime_steps(g), 0u);
    run(g, 10);
    EXPECT_EQ(overtime_steps(g), 10u);
    // One more point makes slot 1 the sole leader, which ends overtime on the very next step.
    std::get<DeathmatchState>(g.mode_state).counters[1] = 6;
    run(g, 1);
    EXPECT_EQ(g.phase, Phase::time_up(150, std::uint8_t{1}));
    EXPECT_EQ(g.events.back(), (GameEvent{ev::TimeUp{}}));
    run(g, 150);
    EXPECT_EQ(g.phase, Phase::match_over(std::uint8_t{1}));

    Game tied = playing(Mode::Deathmatch, 2);
    tied.phase = Phase::overtime();
    // Overtime is limited to another 3600 steps. If the tie still stands at 7200, there is no
    // winner.
    tied.round_steps = 3600 + 3599;
    run(tied, 1);
    EXPECT_EQ(tied.phase, Phase::time_up(150, std::nullopt));
}

TEST(Step, PaintTieIsADraw) {
    Game g = playing(Mode::Paint, 4);
    g.phase = Phase::playing();
    // Unlike deathmatch, a shared lead in paint goes straight to the end of time with no overtime.
    std::get<PaintState>(g.mode_state).counts = {40, 40, 12, 0};
    g.round_steps = 3599;
    run(g, 1);
    EXPECT_EQ(g.phase, Phase::time_up(150, std::nullopt));
    Game w = playing(Mode::Paint, 2);
    w.phase = Phase::playing();
    std::get<PaintState>(w.mode_state).counts = {4, 9, 0, 0};
    w.round_steps = 3599;
    run(w, 1);
    EXPECT_EQ(w.phase, Phase::time_up(150, std::uint8_t{1}));
}

TEST(Step, CampaignLevelEnds) {
    struct Case { std::uint8_t outcome; GameEvent event; std::optional<std::uint8_t> winner; };
    const Case cases[] = {{kLevelCleared, ev::LevelCleared{}, 0}, {kLevelFailed, ev::LevelFailed{}, std::nullopt}};
    for (const auto& c : cases) {
        Game g = playing(Mode::Campaign, 1);
        g.phase = Phase::playing();
        // The outcome is set beforehand; the step only has to notice it, raise the event and start
        // the 150-step pause. Clearing the level makes slot 0 the winner, and failing it leaves
        // none.
        std::get<LevelState>(g.mode_state).outcome = c.outcome;
        run(g, 1);
        EXPECT_EQ(g.events.back(), c.event);
        EXPECT_EQ(g.phase, Phase::time_up(150, c.winner));
        run(g, 150);
        EXPECT_EQ(g.phase, Phase::match_over(c.winner));
    }
}

TEST(Step, RoyaleLastTwoDyingTogetherIsADraw) {
    Game g = playing(Mode::BattleRoyale, 3);
    auto& br = std::get<BrState>(g.mode_state);
    // Each player needs an entry before the first death, as eliminations are recorded by slot.
    br.eliminated.assign(3, std::nullopt);
    g.phase = Phase::playing();
    kill_player(g, 0, DeathCauseKind::Wall, 0);
    run(g, 1);
    // With two players left the match goes on. When both die before the same step, nobody is left,
    // and the round must still begin to end.
    EXPECT_EQ(g.phase, Phase::playing());
    kill_player(g, 1, DeathCauseKind::Wall, 1);
    kill_player(g, 2, DeathCauseKind::Wall, 2);
    run(g, 1);
    EXPECT_EQ(g.phase.kind, PhaseKind::RoundEnding);
}

TEST(Leaders, HighestScoresAscending) {
    // The second argument limits how many slots are looked at, so 0 gives an empty list. The best
    // score may be negative, as in the tie at -3.
    const std::int32_t a[] = {2, 7, 7, -1};
    EXPECT_EQ(leaders(a, 4), (std::vector<std::uint8_t>{1, 2}));
    const std::int32_t b[] = {-3, -3};
    EXPECT_EQ(leaders(b, 2), (std::vector<std::uint8_t>{0, 1}));
    EXPECT_TRUE(leaders(a, 0).empty());
    Game g = playing(Mode::BattleRoyale, 1);
    // Battle royale takes its limit from the zone plan, not from time_secs: an empty plan ends at
    // 0 and adds 3000, where 60 seconds would have given 3600.
    EXPECT_EQ(time_limit(g), 3000u);
    EXPECT_EQ(overtime_steps(g), std::nullopt);
}

TEST(Standings, PlacementsShareTiesAndSkip) {
    Game g = playing(Mode::Deathmatch, 3);
    // Slots 0 and 2 tie on 2 points. Self-kills decide only their order; both keep placement 1,
    // and the next player gets 3. The -1 is shown as it is, not clamped as in slot_score.
    std::get<DeathmatchState>(g.mode_state).counters = {2, -1, 2, 0};
    g.players[0].stats.suicides = 1;
    const auto rows = standings(g);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].slot, 2);  // fewer self-kills first
    EXPECT_EQ(rows[1].slot, 0);
    EXPECT_EQ(rows[0].placement, 1);
    EXPECT_EQ(rows[1].placement, 1);
    EXPECT_EQ(rows[2].placement, 3);
    EXPECT_EQ(rows[2].score, -1);

    Game gold = playing(Mode::GoldRush, 2);
    auto& state = std::get<GoldRushState>(gold.mode_state);
    // With 4 banked each, the fuller bag decides the order, 6 against 1, but the two still share
    // first place.
    state.banked = {4, 4, 0, 0};
    state.bag = {1, 6, 0, 0};
    const auto grows = standings(gold);
    EXPECT_EQ(grows[0].slot, 1);
    EXPECT_EQ(grows[0].gold_carried, 6);
    EXPECT_EQ(grows[1].placement, 1);
}

}  // namespace
}  // namespace kestrova::core
