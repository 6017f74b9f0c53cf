// A save's progress: new runs, finished stages and their medals, branches
// and endings, continues, pending attempts, the sample gate and the totals.
#include "core/campaign/run/campaign_run.hpp"

#include <gtest/gtest.h>

#include "core/campaign/run/campaign_match.hpp"
#include "core/maps/modes.hpp"
#include "mine_fixture.hpp"

namespace kestrova::core {
namespace {

using CampaignProgress = testing::MineFixture;

// Lives, party size and bombs all differ from those of a fresh Normal run for one person, so a
// test can see whether they were carried into the run.
StageResult won(std::uint32_t steps, bool sample = false) {
    StageResult r;
    r.steps = steps;
    r.won = true;
    r.sample_taken = sample;
    r.lives = 4;
    r.player_count = 2;
    r.kits[1].bombs = 3;
    return r;
}

TEST_F(CampaignProgress, NewRunsStartOnTheFirstNodeWithTheirLives) {
    struct Case {
        Difficulty difficulty;
        std::uint8_t people, lives;
    };
    // Hard gives two lives per person, 8 for four and 2 for one. The Easy and Normal cases give 5,
    // and a party of 0 gets as many as a party of 1.
    for (const Case c : {Case{Difficulty::Hard, 4, 8}, Case{Difficulty::Easy, 0, 5}, Case{Difficulty::Easy, 1, 5},
                         Case{Difficulty::Normal, 2, 5}, Case{Difficulty::Hard, 1, 2}}) {
        const CampaignRun run = new_campaign_run(c.difficulty, true, c.people);
        EXPECT_EQ(run.lives, c.lives) << int(c.difficulty) << " for " << int(c.people);
        EXPECT_EQ(start_lives(c.difficulty, c.people), c.lives);
        EXPECT_EQ(run.node, "1-1");
        EXPECT_EQ(run.people, c.people);
        EXPECT_TRUE(run.friendly_fire);
        EXPECT_EQ(run.kits[0], kEmptyKit);
    }
}

TEST_F(CampaignProgress, FinishedStagesRecordTimeMedalsAndTheParty) {
    CampaignRun run = new_campaign_run(Difficulty::Normal, false, 1);
    // The lost stage still carries a sample, lives and a kit, all of which must be left out of the
    // run.
    StageResult lost = won(500, true);
    lost.won = false;
    complete_stage(run, "1-1", stage("saida"), lost);
    // Comparing whole runs catches a change in any field, not only in the medals.
    CampaignRun only_time = new_campaign_run(Difficulty::Normal, false, 1);
    only_time.ticks_played = 500;
    EXPECT_EQ(run, only_time) << "a lost stage adds its ticks and nothing else";

    // "saida" wants 60 s: 3600 steps earn the target, 3601 do not.
    complete_stage(run, "1-1", stage("saida"), won(3600, true));
    EXPECT_EQ(run.medals.at("1-1"), (Medals{true, true, true}));
    EXPECT_TRUE(run.cleared.contains("1-1"));
    // The 500 steps of the lost try and the 3600 of the win.
    EXPECT_EQ(run.ticks_played, 4100u);
    // The run takes over lives, party size and kits as the stage ended with them, replacing its
    // own.
    EXPECT_EQ(run.lives, 4);
    EXPECT_EQ(run.people, 2);
    EXPECT_EQ(run.kits[1].bombs, 3);

    complete_stage(run, "1-2", stage("caca"), won(3601));
    EXPECT_EQ(run.medals.at("1-2"), (Medals{true, false, false}));
    // Winning again without the sample keeps the earlier sample.
    complete_stage(run, "1-1", stage("saida"), won(9000));
    // 9000 steps are also past the target time, so the earlier target medal is kept as well: a
    // later win can add medals but not take them away.
    EXPECT_EQ(run.medals.at("1-1"), (Medals{true, true, true}));
    // A boss never earns the target, however quick.
    complete_stage(run, "chefe-1", stage("perfuratriz"), won(1));
    EXPECT_EQ(run.medals.at("chefe-1"), (Medals{true, false, false}));
}

TEST_F(CampaignProgress, BranchBossesAndEndingsAreRemembered) {
    CampaignRun run = new_campaign_run(Difficulty::Normal, false, 1);
    complete_stage(run, "chefe-2a", stage("perfuratriz"), won(100));
    // The key is the number of the depth and the value is the branch taken through it.
    EXPECT_EQ(run.last_branch, (std::map<std::string, std::string>{{"2", "2a"}}));
    complete_stage(run, "chefe-1", stage("perfuratriz"), won(100));
    EXPECT_EQ(run.last_branch, (std::map<std::string, std::string>{{"2", "2a"}}));
    complete_stage(run, "chefe-2b", stage("perfuratriz"), won(100));
    // The latest branch won replaces the earlier one for the same depth, so a run holds one branch
    // per depth.
    EXPECT_EQ(run.last_branch, (std::map<std::string, std::string>{{"2", "2b"}}));
    EXPECT_TRUE(run.endings.empty());
    complete_stage(run, "coracao", stage("coracao"), won(100));
    EXPECT_EQ(run.endings, (std::set<Ending>{Ending::FoolsGold}));
    // A node the graph does not know is recorded, and nothing more.
    complete_stage(run, "fora", stage("saida"), won(100));
    EXPECT_TRUE(run.cleared.contains("fora"));
}

// On Hard a depth allows three continues. The fourth call returns true, moves the run to the first
// node of the depth and starts its count again.
TEST_F(CampaignProgress, HardSendsThePartyBackOnTheFourthContinueOfADepth) {
    CampaignRun run = new_campaign_run(Difficulty::Hard, false, 1);
    run.node = "1-2";
    run.kits[0].kick = true;
    run.lives = 0;
    std::vector<bool> answers;
    for (int i = 0; i < 4; ++i) {
        // The second argument is the party size of the continued game: the run began with one
        // person and ends with two.
        answers.push_back(use_continue(run, 2));
        if (i == 2) {
            EXPECT_EQ(run.continues_used.at("1"), 3);
        }
    }
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(run.node, "1-1");
    // The entry stays in the map at zero; at() would throw if it had been erased.
    EXPECT_EQ(run.continues_used.at("1"), 0);
    // Two people at two lives each on Hard, counted from the new party size.
    EXPECT_EQ(run.lives, 4);
    EXPECT_EQ(run.people, 2);
    // The kick held before is gone.
    EXPECT_EQ(run.kits[0], kEmptyKit);

    CampaignRun normal = new_campaign_run(Difficulty::Normal, false, 1);
    normal.node = "1-2";
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(use_continue(normal, 1));
    // Normal keeps no count at all, so even five continues in one depth never send the party back.
    EXPECT_TRUE(normal.continues_used.empty());
    EXPECT_EQ(normal.node, "1-2");
}

// An attempt with lives left is kept as it stands, and one without costs a continue, which on Hard
// may send the party back.
TEST_F(CampaignProgress, PendingAttemptsSettleIntoTheRun) {
    Attempt dead;
    dead.node = "1-2";
    dead.people = 1;
    dead.lives = 0;  // out of lives though not marked failed
    dead.ticks = 700;
    CampaignRun run = new_campaign_run(Difficulty::Hard, false, 1);
    EXPECT_EQ(settle_attempt(run, dead), SettleOutcome::Continued);
    // The run began on 1-1, so the node has been taken from the attempt.
    EXPECT_EQ(run.node, "1-2");
    EXPECT_EQ(run.continues_used.at("1"), 1);
    // The 700 ticks of the dead attempt are not added to the run.
    EXPECT_EQ(run.ticks_played, 0u);
    // The depth's three continues are now used up, so settling the same attempt again makes the
    // fourth.
    run.continues_used["1"] = 3;
    EXPECT_EQ(settle_attempt(run, dead), SettleOutcome::SentBack);
    EXPECT_EQ(run.node, "1-1");

    Attempt alive = dead;
    alive.lives = 2;
    alive.people = 3;
    alive.kits[2].fire = 4;
    EXPECT_EQ(settle_attempt(run, alive), SettleOutcome::Kept);
    // Only the living attempt adds its time: neither dead one did, so the total is exactly 700.
    EXPECT_EQ(run.ticks_played, 700u);
    EXPECT_EQ(run.lives, 2);
    EXPECT_EQ(run.people, 3);
    EXPECT_EQ(run.kits[2].fire, 4);
}

TEST_F(CampaignProgress, SampleGateCountsTheStageJustWon) {
    // The gate needs 30 samples. With 29 earlier ones the stage just won makes the thirtieth and
    // opens the exit; with 28 it stops at 29. The new sample must therefore be recorded before the
    // gate is checked.
    for (const int earlier : {29, 28}) {
        CampaignRun run = new_campaign_run(Difficulty::Normal, false, 1);
        // medals_for hands back the run's own entry, made on first use, so setting the sample here
        // changes the run.
        for (int i = 0; i < earlier; ++i) medals_for(run, "velho-" + std::to_string(i)).sample = true;
        StageResult r = won(100, true);
        // Revealed in both runs, so only the number of samples separates them.
        r.alt_revealed = true;
        complete_stage(run, "1-2", stage("caca"), r);
        EXPECT_EQ(samples_collected(run), std::uint32_t(earlier + 1));
        EXPECT_EQ(run.unlocked.contains("1-bonus"), earlier + 1 >= 30) << earlier;
    }
    // Without a gate the exits b open at once.
    CampaignRun run = new_campaign_run(Difficulty::Normal, false, 1);
    unlock_alt_exits(run, "1-1");
    EXPECT_EQ(run.unlocked, (std::set<std::string>{"1-segredo"}));
}

TEST_F(CampaignProgress, MedalTotalsArePercentagesOfEveryMedalAndEnding) {
    CampaignRun run = new_campaign_run(Difficulty::Normal, false, 1);
    EXPECT_EQ(medal_totals(run, graph()), 0u);
    // 11 levels (3 medals each), 7 bosses (2 each) and 2 endings: 49.
    run.endings = {Ending::FoolsGold, Ending::True};
    // Two endings alone make 200 / 49, which whole-number division cuts to 4.
    EXPECT_EQ(medal_totals(run, graph()), 200u / 49u);
    run.medals["chefe-1"] = {true, true, true};  // a boss's target does not count
    run.medals["fora"] = {true, true, true};     // nor does a node the graph lacks
    for (const char* level : {"1-1", "1-2", "2a-1", "2b-1", "3a-1", "6-1", "6-2", "6-3", "1-segredo", "1-bonus",
                              "perdido"})
        run.medals[level] = {true, true, true};
    // Two endings, two medals of the one boss and 33 from the eleven levels make 37 of 49: 3700 /
    // 49, cut to 75.
    EXPECT_EQ(medal_totals(run, graph()), (2u + 2u + 33u) * 100u / 49u);
}

// The kit at the start is a ceiling for what the attempt records: things found during the stage
// are left out, and things lost are taken off.
TEST_F(CampaignProgress, AttemptsKeepOnlyWhatTheStageStartedWithAndStillHolds) {
    CampaignRun run = new_campaign_run(Difficulty::Normal, false, 1);
    run.kits[0].speed = 1;
    run.kits[0].remote = true;
    run.kits[0].bombs = 2;
    std::optional<Game> match = stage_match(run, "saida", 1, 0, 3);
    ASSERT_TRUE(match);
    Attempt attempt;
    attempt.node = "1-1";
    attempt.start_lives = 3;
    attempt.lives = 3;
    // start_kits holds the ceiling and is compared against, while kits is what each update
    // rewrites.
    attempt.start_kits = run.kits;
    attempt.kits = run.kits;

    Player& p = match->players[0];
    p.speed = 2;  // a speed-up picked up during the stage
    p.remote = false;
    p.pierce = true;  // the detonator swapped for piercing blasts
    p.bombs = 1;      // a bomb lost
    match->total_steps = 90;
    // True tells the caller that something worth saving has changed, here the lost bomb.
    EXPECT_TRUE(update_attempt(attempt, *match));
    EXPECT_EQ(attempt.kits[0].speed, 1);
    // The player no longer has the remote, but swapping it for pierce does not count as losing it:
    // the attempt keeps the starting item and ignores the new one.
    EXPECT_TRUE(attempt.kits[0].remote);
    EXPECT_FALSE(attempt.kits[0].pierce);
    EXPECT_EQ(attempt.kits[0].bombs, 1);
    EXPECT_EQ(attempt.kits[1], kEmptyKit);  // no player in that slot
    EXPECT_EQ(attempt.ticks, 90u);

    match->total_steps = 91;
    // The ticks are still brought up to date in the attempt, although the answer is false.
    EXPECT_FALSE(update_attempt(attempt, *match)) << "the time alone is not worth a write";
    EXPECT_EQ(attempt.ticks, 91u);

    std::get<LevelState>(match->mode_state).lives = 9;
    std::get<LevelState>(match->mode_state).alt_revealed = true;
    // The lives are held at 3 as before, so the reveal is the only change behind this answer.
    EXPECT_TRUE(update_attempt(attempt, *match));
    EXPECT_EQ(attempt.lives, 3) << "never above the start";
    EXPECT_TRUE(attempt.alt_revealed);
    // The match takes the reveal back, and the attempt must not follow it.
    std::get<LevelState>(match->mode_state).alt_revealed = false;
    (void)update_attempt(attempt, *match);
    EXPECT_TRUE(attempt.alt_revealed) << "once revealed, it stays";

    // A match that is not a campaign level has nothing to record.
    Game classic;
    EXPECT_FALSE(update_attempt(attempt, classic));
}

}  // namespace
}  // namespace kestrova::core
