// Campaign matches from stages and nodes: party, lives, time and sudden
// death; the route tricks of the final arena; and the boss rush.
#include "core/campaign/run/campaign_match.hpp"

#include <gtest/gtest.h>

#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/tape_replay.hpp"
#include "core/maps/custom_build.hpp"
#include "core/maps/generated.hpp"
#include "core/maps/modes.hpp"
#include "mine_fixture.hpp"

namespace kestrova::core {
namespace {

using CampaignMatch = testing::MineFixture;

// The matches come from the fixture's campaign through `stage_match`, `node_match`,
// `boss_rush_match` or `map_stage_match`, which give an empty result for what cannot be played, so
// the tests assert it before looking inside. `level` reads the campaign part of a match and throws
// if the match is of another mode. Lives, kits and tricks flow from the run or the rush into that
// state when the match is made. In a boss rush the way back is `rush_stage_done`, which takes each
// result and moves the rush on.
const LevelState& level(const Game& g) { return std::get<LevelState>(g.mode_state); }

TEST_F(CampaignMatch, PartyAndLivesFollowTheHumansPlaying) {
    // The first four numbers go into the match, the last three are expected of it.
    struct Case {
        std::uint8_t humans, bots, run_lives, run_people;
        std::uint8_t players, bot_count, lives;
    };
    // The lives are the run's plus 2 for each person more than the run had, or minus 2 for each
    // one fewer, kept between 1 and 2 × people + 7. The fifth row gives 5 + 2 × (2 − 1) = 7 and
    // the last 3 + 2 × (4 − 1) = 9.
    const Case cases[] = {
        {0, 0, 3, 1, 1, 0, 3},    // no humans plays as one
        {3, 3, 7, 3, 4, 1, 7},    // bots fill the slots left
        {1, 0, 1, 3, 1, 0, 1},    // 1 + 2 × (1 − 3) = −3, kept at 1
        {4, 0, 11, 1, 4, 0, 15},  // 11 + 6 = 17, kept at 2 × 4 + 7
        {2, 0, 5, 1, 2, 0, 7},
        {6, 0, 3, 0, 4, 0, 9},  // more than four play as four; no people counts as one
    };
    for (const Case& c : cases) {
        CampaignRun run = new_campaign_run(Difficulty::Normal, false, 1);
        run.lives = c.run_lives;
        run.people = c.run_people;
        const auto g = stage_match(run, "saida", c.humans, c.bots, 1);
        ASSERT_TRUE(g);
        // Without int() the 8-bit numbers would be printed as characters.
        EXPECT_EQ(g->players.size(), c.players) << int(c.humans) << "+" << int(c.bots);
        EXPECT_EQ(g->bot_count, c.bot_count) << int(c.humans) << "+" << int(c.bots);
        EXPECT_EQ(level(*g).lives, c.lives) << int(c.run_lives) << " lives of " << int(c.run_people);
        // The level counts the people alone, while the match's player list holds the bots as well.
        EXPECT_EQ(level(*g).player_count, c.players - c.bot_count);
    }
}

TEST_F(CampaignMatch, APilotPlaysThePartysPeopleWhoStayTheParty) {
    CampaignRun run = new_campaign_run(Difficulty::Normal, false, 2);
    auto g = stage_match(run, "saida", 2, 1, 1);
    ASSERT_TRUE(g);
    ASSERT_EQ(g->players.size(), 3u);
    // Any level but Rookie will do: the pilot sets Rookie, so an overwritten bot would show.
    g->players[2].bot_level = BotLevel::Hard;
    const LevelState before = level(*g);
    enable_pilot(*g);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(g->players[i].bot) << i;
        EXPECT_EQ(g->players[i].bot_level, BotLevel::Rookie) << i;
    }
    EXPECT_EQ(g->players[2].bot_level, BotLevel::Hard) << "the party's own bot is left as it was";
    // The whole state is compared with its old copy, differing in this one flag, so any other
    // change made by the pilot fails the test.
    LevelState party = before;
    party.bots_in_party = true;
    EXPECT_EQ(level(*g), party) << "the level counts its piloted people the party";
    // All three players are now steered by the computer, yet the count still means the one bot
    // that joined as a bot.
    EXPECT_EQ(g->bot_count, 1);

    MatchSetup setup;
    setup.players = 2;
    Game classic = new_match(setup, 3);
    enable_pilot(classic);
    EXPECT_FALSE(classic.players[0].bot) << "only a level is piloted";
}

TEST_F(CampaignMatch, RulesOfTheStage) {
    struct Case {
        const char* stage;
        Difficulty difficulty;
        std::uint16_t seconds;
        bool sudden_death;
    };
    // Easy gives 45 + 22.5 seconds, cut down to 67. Normal keeps the stage's 45.
    const Case cases[] = {
        {"saida", Difficulty::Easy, 67, false},  // 45 s and half again; an escape has no sudden death
        {"saida", Difficulty::Normal, 45, false},
        {"caca", Difficulty::Hard, 5, true},
        {"perfuratriz", Difficulty::Easy, 0, false},
    };
    for (const Case& c : cases) {
        // The second argument comes back as the level's friendly fire, checked at the end of the
        // loop.
        const CampaignRun run = new_campaign_run(c.difficulty, true, 1);
        const auto g = stage_match(run, c.stage, 1, 0, 1);
        ASSERT_TRUE(g) << c.stage;
        EXPECT_EQ(g->mode, Mode::Campaign);
        // The match's own rules never hold 0 s; the arena's clock is not its end.
        EXPECT_EQ(campaign_match_setup(stage(c.stage), c.difficulty, 1, 0).rules.time_secs, c.seconds) << c.stage;
        // A limit of 0 seconds in the setup becomes 1 in the finished match, so the two are
        // checked apart.
        EXPECT_EQ(g->rules.time_secs, std::max<std::uint16_t>(c.seconds, 1)) << c.stage;
        EXPECT_EQ(g->rules.sudden_death, c.sudden_death) << c.stage;
        EXPECT_EQ(g->rules.wins_to_match, 3);
        EXPECT_TRUE(g->rules.curses);
        EXPECT_EQ(level(*g).difficulty, c.difficulty);
        EXPECT_TRUE(level(*g).friendly_fire);
    }
}

TEST_F(CampaignMatch, NodesAndStagesThatCannotBePlayed) {
    const CampaignRun run = new_campaign_run(Difficulty::Normal, false, 1);
    // Three ways to fail: a stage that does not exist, a node whose stage does not exist, and a
    // node that is not in the graph.
    EXPECT_FALSE(stage_match(run, "sumida", 1, 0, 1));
    EXPECT_FALSE(node_match(run, "perdido", 1, 0, 1));
    EXPECT_FALSE(node_match(run, "nenhum", 1, 0, 1));
    const auto boss = node_match(run, "chefe-1", 1, 0, 1);
    ASSERT_TRUE(boss);
    // The level holds its stage as a position in the campaign's list, so it has a meaning only
    // together with that same campaign data.
    EXPECT_EQ(campaign_data().stages[level(*boss).stage].id, "perfuratriz");
    EXPECT_EQ(node_ending(*node_by_id(graph(), "coracao")), Ending::FoolsGold);
    EXPECT_EQ(node_ending(*node_by_id(graph(), "1-1")), std::nullopt);
}

TEST_F(CampaignMatch, TheFinalArenaTakesTheRoutesTricks) {
    CampaignRun run = new_campaign_run(Difficulty::Normal, false, 1);
    // The branch taken at depth 2 decides the first module: 2b brings Cristal, 2a brings Paiol.
    run.last_branch = {{"2", "2b"}};
    const auto g = stage_match(run, "coracao", 1, 0, 1);
    ASSERT_TRUE(g);
    EXPECT_EQ(level(*g).modules[0], Trick::Cristal);
    run.last_branch = {{"2", "2a"}};
    EXPECT_EQ(level(*stage_match(run, "coracao", 1, 0, 1)).modules[0], Trick::Paiol);
    EXPECT_EQ(level(*stage_match(run, "perfuratriz", 1, 0, 1)).modules[0], Trick{}) << "an arena without modules";
}

TEST_F(CampaignMatch, BossRushFollowsTheDescent) {
    CampaignRun run = new_campaign_run(Difficulty::Hard, false, 1);
    // 1-1 is beaten but is no boss, so it must not turn up in the rush, and the bosses must come
    // out by depth.
    run.cleared = {"chefe-3a", "chefe-2b", "chefe-1", "1-1"};
    EXPECT_FALSE(new_boss_rush(run, graph(), 1, 0)) << "no ending reached";
    run.endings = {Ending::FoolsGold};
    // Four bots are asked for, but two people leave only two of the four places.
    auto rush = new_boss_rush(run, graph(), 2, 4);
    ASSERT_TRUE(rush);
    EXPECT_EQ(rush->nodes, (std::vector<std::string>{"chefe-1", "chefe-2b", "chefe-3a"}));
    EXPECT_EQ(rush->humans, 2);
    EXPECT_EQ(rush->bots, 2);
    EXPECT_EQ(rush->lives, start_lives(Difficulty::Hard, 2));
    // The list is worked out from the run each time it is asked for, while the rush already made
    // keeps its own three nodes.
    run.cleared.insert({"coracao", "chefe-2a"});
    EXPECT_EQ(boss_rush_nodes(graph(), run),
              (std::vector<std::string>{"chefe-1", "chefe-2a", "chefe-2b", "chefe-3a", "coracao"}));

    const auto first = boss_rush_match(*rush, 5);
    ASSERT_TRUE(first);
    EXPECT_EQ(level(*first).lives, rush->lives);
    EXPECT_EQ(level(*first).kits[0], kEmptyKit);

    StageResult r;
    r.steps = 600;
    r.lives = 2;
    // After a loss the same boss is up again with the starting lives: the 2 lives of the result
    // are dropped and no time is noted.
    EXPECT_EQ(rush_stage_done(*rush, r), RushStep::Lost);
    EXPECT_EQ(rush->index, 0u);
    EXPECT_TRUE(rush->times.empty());
    EXPECT_EQ(rush->lives, start_lives(Difficulty::Hard, 2));
    r.won = true;
    EXPECT_EQ(rush_stage_done(*rush, r), RushStep::Next);
    EXPECT_EQ(rush_stage_done(*rush, r), RushStep::Next);
    // The rush has three nodes, so the third win ends it.
    EXPECT_EQ(rush_stage_done(*rush, r), RushStep::Finished);
    EXPECT_EQ(rush->times, (std::vector<std::uint32_t>{600, 600, 600}));
    // The lost attempt counts towards the total: 4 × 600 = 2400, although only the three wins have
    // a time.
    EXPECT_EQ(rush->ticks, 2400u);
    // A win, unlike a loss, carries the result's lives on.
    EXPECT_EQ(rush->lives, 2);
    EXPECT_FALSE(boss_rush_match(*rush, 5)) << "past the last boss";
}

TEST_F(CampaignMatch, PlayerMadeMapsPlayTheirOwnStageForAFreshParty) {
    CustomMap map = classic_layout(MapKind::Desafio, 15, 13);
    map.level->objetivo = objective::Sobreviver{};
    map.level->tempo = 40;
    map.level->semente = 3;
    auto built = check_custom_legend(map);
    ASSERT_TRUE(built) << built.error().front().message;
    ASSERT_TRUE(built->stage);
    // The checked map is moved into the registry, so from here on the test uses the registered
    // definition and no longer `built`.
    const MapDef& def = register_map(std::move(*built));

    CampaignRun run = new_campaign_run(Difficulty::Easy, true, 1);
    // One life and a kick kit are unlike a fresh start, so the checks below would notice if the
    // map took them from the run.
    run.lives = 1;
    run.kits[0].kick = true;
    const auto g = map_stage_match(run, def.id, 2, 0, 8);
    ASSERT_TRUE(g);
    EXPECT_TRUE(level(*g).from_map);
    EXPECT_EQ(level(*g).map_id, def.id);
    EXPECT_EQ(level(*g).lives, start_lives(Difficulty::Easy, 2)) << "the run's own lives are not used";
    EXPECT_EQ(level(*g).kits[0], kEmptyKit);
    // Easy adds half again to the map's own 40 seconds: 40 + 20 = 60.
    EXPECT_EQ(g->rules.time_secs, 60);
    EXPECT_FALSE(map_stage_match(run, MapId{}, 1, 0, 8));

    Tape tape = new_map_tape(def.id, run, 2, 0, 8);
    // The tape carries the digest of the map's stage, which ties the recording to the contents it
    // was played on.
    EXPECT_EQ(tape.check, def.stage->digest);
    EXPECT_NE(tape.check, 0u);
    // One entry stands for 300 steps in a row without input, which the counter confirms at the
    // end.
    tape.inputs = {{300, 0}};
    std::uint64_t counter = 0;
    bool cancelled = false;
    // The replay counts its steps in `counter` itself, so the variable has to live at least as
    // long as `progress`.
    ReplayProgress progress{counter, nullptr, cancelled};
    const std::uint64_t word = replay_tape(tape, kReplayCap, progress);
    // The outcome sits in the upper 32 bits of the word. Comparing all of them, not a masked part,
    // shows that nothing else is set there.
    EXPECT_EQ(word >> 32, kLevelUndecided) << "no bits besides the undecided outcome";
    EXPECT_EQ(counter, 300u);
}

}  // namespace
}  // namespace kestrova::core
