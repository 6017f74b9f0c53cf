// Tapes: recording, the run and match they recreate, and the headless
// replay with its result word, caps, pauses and cancellation.
#include "core/campaign/run/tape_replay.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/game/player.hpp"
#include "core/modes/match_step.hpp"
#include "mine_fixture.hpp"

namespace kestrova::core {
namespace {

namespace fs = std::filesystem;
using TapeReplay = testing::MineFixture;

constexpr std::uint32_t kRight = input::kRight;

// Gathers what a replay reports. A test reads counter and cancelled here after the call, so the
// view made by view() writes back into this object, and its callback captures this. The Progress
// must therefore outlive the view and must not be copied or moved while a replay uses it.
struct Progress {
    std::uint64_t counter = 0;
    bool cancelled = false;
    int asked = 0;
    bool answer = false;
    ReplayProgress view() {
        return {counter, [this] {
                    ++asked;
                    return answer;
                },
                cancelled};
    }
};

std::uint64_t replay(const Tape& tape, Progress& p, std::uint32_t limit = kReplayCap) {
    ReplayProgress view = p.view();
    return replay_tape(tape, limit, view);
}

// The arguments are fixed so that each call gives an equal tape. The step counts measured by
// steps_to_win() on one tape therefore hold for another.
Tape saida_tape() { return new_stage_tape("saida", new_campaign_run(Difficulty::Normal, false, 1), 1, 0, 9); }

// The countdown's steps, and the steps of walking right from the first
// playing step until "saida" is cleared.
std::pair<std::uint32_t, std::uint32_t> steps_to_win() {
    std::optional<Game> g = tape_match(saida_tape());
    std::uint32_t countdown = 0;
    while (g->phase.kind == PhaseKind::Countdown) step(*g), ++countdown;
    // n starts at 1 so that it counts the winning step itself. The bound ends the search if the
    // fixture can no longer be won, and the 0 returned then trips the caller's ASSERT_GT.
    for (std::uint32_t n = 1; n < 2000; ++n) {
        set_input(*g, 0, input::kRight);
        step(*g);
        if (std::get<LevelState>(g->mode_state).outcome != kLevelUndecided) return {countdown, n};
    }
    ADD_FAILURE() << "walking right never clears the fixture";
    return {countdown, 0};
}

TEST(Tape, RunsOfOneWordShareAnEntry) {
    Tape tape;
    // Each entry is a count and a word, so 7, 7, 7, 9 becomes {3, 7} and {1, 9}.
    for (const std::uint32_t w : {7u, 7u, 7u, 9u}) tape_push_input(tape, w);
    EXPECT_EQ(tape.inputs, (std::vector<TapeEntry>{{3, 7}, {1, 9}}));
    // A pause is an entry with count 0. The next push of the same word raises it to 1; had the
    // step joined the older {1, 9} entry instead, the count would be 2.
    tape_push_pause(tape, 9);
    tape_push_input(tape, 9);
    EXPECT_EQ(tape.inputs.back(), (TapeEntry{1, 9})) << "a pause followed by its word becomes a step";
    // Wrapping would turn the count into 0, which reads as a pause.
    tape.inputs.back().count = UINT32_MAX;
    tape_push_input(tape, 9);
    EXPECT_EQ(tape.inputs.back(), (TapeEntry{1, 9})) << "a full count starts a new entry instead of wrapping";
}

TEST_F(TapeReplay, ATapeRemembersItsRunAndRecreatesItsMatch) {
    CampaignRun run = new_campaign_run(Difficulty::Hard, true, 2);
    // Lives, kit, branch and node are all set by hand, to show which of them pass through the
    // tape. The node is the one that does not come back.
    run.lives = 6;
    run.kits[1].kick = true;
    run.last_branch = {{"2", "2b"}};
    run.node = "6-1";
    const Tape tape = new_stage_tape("saida", run, 2, 1, 77);
    EXPECT_EQ(tape.check, stage("saida").digest);
    EXPECT_EQ(tape.lives, 6);
    const CampaignRun again = tape_run(tape);
    EXPECT_EQ(again.node, "1-1") << "a tape's run stands where a new one does";
    EXPECT_EQ(again.lives, 6);
    EXPECT_EQ(again.kits, run.kits);
    EXPECT_EQ(again.last_branch, run.last_branch);
    EXPECT_EQ(again.difficulty, Difficulty::Hard);
    // A stage name the mine does not have gives a check of 0 instead of an error.
    EXPECT_EQ(new_stage_tape("sumida", run, 1, 0, 1).check, 0u);

    const auto g = tape_match(tape);
    ASSERT_TRUE(g);
    // Two and one in the call to new_stage_tape add up to three miners.
    EXPECT_EQ(g->players.size(), 3u);
    EXPECT_EQ(std::get<LevelState>(g->mode_state).lives, 6);
    EXPECT_TRUE(std::get<LevelState>(g->mode_state).kits[1].kick);
    // Replaying rests on this: the same tape builds an equal match each time.
    EXPECT_EQ(*g, *tape_match(tape));

    const Tape on_map = new_map_tape(MapId{}, run, 3, 0, 1);
    EXPECT_TRUE(on_map.on_map);
    EXPECT_EQ(on_map.check, 0u);
    // A map tape takes its lives from start_lives for the difficulty and three miners, not from
    // the run as a stage tape does.
    EXPECT_EQ(on_map.lives, start_lives(Difficulty::Hard, 3));
    EXPECT_FALSE(tape_match(on_map)) << "the map is not registered";
}

TEST_F(TapeReplay, AWinningTapeSettlesToTheEndOfTheMatch) {
    // Standing still, then walking right until the very last step wins.
    constexpr std::uint32_t kLength = 300;
    const auto [countdown, n] = steps_to_win();
    ASSERT_GT(n, 0u);
    // Without this bound the idle part could be shorter than the countdown, and some of the walk
    // would be spent before play starts. It also keeps the unsigned kLength - n from wrapping.
    ASSERT_LE(countdown + n, kLength);
    Tape tape = saida_tape();
    for (std::uint32_t i = 0; i < kLength - n; ++i) tape_push_input(tape, 0);
    for (std::uint32_t i = 0; i < n; ++i) tape_push_input(tape, kRight);
    EXPECT_EQ(tape.inputs, (std::vector<TapeEntry>{{kLength - n, 0}, {n, kRight}}));

    Progress p;
    const std::uint64_t word = replay(tape, p);
    EXPECT_EQ(replay_outcome(word), kLevelCleared);
    EXPECT_EQ(word & (kReplayChanged | kReplayCapped | kReplayCancelled | kReplayNoMatch), 0u);
    EXPECT_GT(p.counter, kLength) << "the ending plays out";
    EXPECT_LE(p.counter, kLength + kReplaySettleSteps);
    EXPECT_EQ(replay_steps(word), p.counter) << "every step was counted";
    EXPECT_EQ(p.asked, 0);

    // A tape that stops one step short leaves the stage undecided.
    Tape short_tape = saida_tape();
    // Right is held from the very first step, countdown included. The countdown gains no ground,
    // so one step is still missing at the end.
    short_tape.inputs = {{countdown + n - 1, kRight}};
    Progress q;
    const std::uint64_t undecided = replay(short_tape, q);
    EXPECT_EQ(replay_outcome(undecided), kLevelUndecided);
    EXPECT_EQ(q.counter, countdown + n - 1) << "an undecided stage ends with its inputs";
}

TEST_F(TapeReplay, LimitsAndTheStopQuestion) {
    Tape tape = saida_tape();
    tape.inputs = {{500, 0}};
    Progress zero;
    // A limit of 0 still runs one step before the cap is noticed.
    const std::uint64_t capped = replay(tape, zero, 0);
    EXPECT_NE(capped & kReplayCapped, 0u);
    EXPECT_EQ(zero.counter, 1u);
    EXPECT_EQ(replay_steps(capped), 1u);

    Progress some;
    EXPECT_NE(replay(tape, some, 300) & kReplayCapped, 0u);
    EXPECT_EQ(some.counter, 300u);
    Progress all;
    EXPECT_EQ(replay(tape, all, 500000) & kReplayCapped, 0u);
    EXPECT_EQ(all.counter, 500u);

    Progress stop;
    // The replay adds to the counter it is given and does not reset it. Starting at 999, the first
    // step reaches 1000 and the stop question is put, while the result word counts only this
    // replay's own single step.
    stop.counter = 999;
    stop.answer = true;
    const std::uint64_t cancelled = replay(tape, stop);
    EXPECT_EQ(stop.asked, 1);
    EXPECT_TRUE(stop.cancelled);
    EXPECT_NE(cancelled & kReplayCancelled, 0u);
    EXPECT_EQ(stop.counter, 1000u);
    EXPECT_EQ(replay_steps(cancelled), 1u);

    Progress asked;
    // The counter runs from 999 to 1499 and so passes one multiple of 1000.
    asked.counter = 999;
    EXPECT_EQ(replay(tape, asked) & kReplayCancelled, 0u);
    EXPECT_EQ(asked.asked, 1) << "at 1000 only, within 500 steps";
    EXPECT_FALSE(asked.cancelled);
}

TEST_F(TapeReplay, TheCapHoldsAtFortyMinutesWhateverTheLimit) {
    // A paused match never ends, so every fed step reaches the cap.
    std::optional<Game> g = tape_match(saida_tape());
    g->paused = true;
    Tape tape = saida_tape();
    tape.inputs = {{200'000, 0}};
    Progress p;
    ReplayProgress view = p.view();
    // The match has to be paused beforehand, so it is handed to feed_tape directly. The tape and
    // the limit both go beyond kReplayCap, which leaves the cap as the thing that stops it. Forty
    // minutes at 60 steps a second is 144,000 steps, and one question per 1000 makes 144.
    const std::uint64_t word = feed_tape(*g, tape, 500'000, view);
    EXPECT_NE(word & kReplayCapped, 0u);
    EXPECT_EQ(p.counter, kReplayCap);
    EXPECT_EQ(p.asked, 144);
}

TEST_F(TapeReplay, ARecordedPauseIsOneUncountedPausedStep) {
    std::optional<Game> g = tape_match(saida_tape());
    Tape tape = saida_tape();
    // Five idle steps, then a count of 0, which is a recorded pause carrying its word.
    tape.inputs = {{5, 0}, {0, kRight}};
    Progress p;
    ReplayProgress view = p.view();
    (void)feed_tape(*g, tape, kReplayCap, view);
    EXPECT_EQ(p.counter, 5u);
    EXPECT_EQ(g->total_steps, 5u);
    EXPECT_FALSE(g->paused);
    ASSERT_EQ(g->events.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<ev::Paused>(g->events[0]));
    EXPECT_TRUE(std::holds_alternative<ev::Resumed>(g->events[1]));
}

TEST_F(TapeReplay, GoneOrChangedStages) {
    Tape gone = saida_tape();
    gone.stage = "sumida";
    Progress p;
    // The whole word is compared, so no step count or other flag may be set beside kReplayNoMatch.
    EXPECT_EQ(replay(gone, p), kReplayNoMatch);
    EXPECT_EQ(p.counter, 0u);

    // The same mine with "saida" edited after the recording.
    const fs::path dir = fs::temp_directory_path() / ("kestrova-mine-" + std::to_string(::getpid()));
    // The copy below fails on files that already exist, so leftovers under the same process id
    // must go first.
    fs::remove_all(dir);
    fs::copy(testing::mine_dir(), dir, fs::copy_options::recursive);
    // The tape has to be made before the edited mine is loaded, or its check would already match
    // the edit.
    Tape tape = saida_tape();
    tape.inputs = {{10, 0}};
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // mine is loaded. A TOML comment alters the file's bytes but not the stage's content.
    std::ofstream(dir / "fases/1/saida.toml", std::ios::app) << "# edited\n";
    (void)testing::load_campaign_from(dir.string());
    Progress q;
    const std::uint64_t word = replay(tape, q);
    (void)testing::load_campaign_from(testing::mine_dir());
    fs::remove_all(dir);
    // A changed stage is only flagged: the replay still runs all ten steps.
    EXPECT_NE(word & kReplayChanged, 0u);
    EXPECT_EQ(word & kReplayNoMatch, 0u);
    EXPECT_EQ(q.counter, 10u);
}

}  // namespace
}  // namespace kestrova::core
