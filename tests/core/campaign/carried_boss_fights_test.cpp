// Each boss the program carries, fought as the campaign tool's `fight`
// fights it (one idle miner and three bots, seeds 1 to 5, every difficulty):
// the bots bring it down within its step budget, and it fights back on the
// way, its body walking about or, for a boss that never moves, the cells it
// warns of changing or its hands reaching out.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "core/campaign/bosses/boss_fight.hpp"
#include "core/campaign/level_fixtures.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/trial_match.hpp"

namespace kestrova::core {
namespace {

using namespace testing;

// Modules: the warned cells change and a module swap changes the trick in force.
enum class Fights { Moves, Warns, Hands, Modules };

struct FightRow {
    const char* id;
    std::uint32_t budget;  // round steps
    Fights fights;
};

// The drill first, then the bosses with brains of their own.
const FightRow kRows[] = {
    {"perfuratriz", 20000, Fights::Moves},
    {"estopim", 20000, Fights::Moves},
    {"drusa", 20000, Fights::Moves},
    {"mandibula", 20000, Fights::Warns},
    {"cupim-rei", 20000, Fights::Moves},
    {"salamandra", 20000, Fights::Moves},
    {"maria-fumaca", 20000, Fights::Moves},
    {"mao-do-poco", 20000, Fights::Hands},
    {"bagre", 20000, Fights::Moves},
    {"falso-coracao", 20000, Fights::Warns},
    {"mae-kelmita", 30000, Fights::Modules},
};

class CarriedBossFights : public ::testing::TestWithParam<FightRow> {};

TEST_P(CarriedBossFights, ThreeBotsBringItDownAndItFightsBack) {
    const FightRow& row = GetParam();
    for (const Difficulty difficulty : {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard})
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE(::testing::Message() << row.id << " difficulty " << int(difficulty) << " seed " << seed);
            std::optional<Game> made = trial_stage_match(stage_index(row.id), 1, 3, seed, difficulty);
            ASSERT_TRUE(made);
            Game& game = *made;
            const auto boss = [&]() -> const BossState& { return *std::get<LevelState>(game.mode_state).boss; };
            const Position start{boss().x, boss().y};
            const std::vector<BossMarker> hands = boss().markers;
            std::vector<std::vector<GridCell>> warned;
            const Trick first_trick = game.trick;
            bool moved = false, died = false, swapped = false;
            while (!died && game.round_steps < row.budget && game.phase.kind != PhaseKind::MatchOver) {
                game.events.clear();
                step(game);
                died = find_event<ev::BossDied>(game.events).has_value();
                swapped = swapped || game.trick != first_trick;
                moved = moved || boss().x != start.x || boss().y != start.y ||
                        (row.fights == Fights::Hands && boss().markers != hands);
                if (!boss().cells.empty() && (warned.empty() || warned.back() != boss().cells))
                    warned.push_back(boss().cells);
            }
            ASSERT_TRUE(died) << "still standing at round step " << game.round_steps;
            EXPECT_EQ(boss().phase.kind, BossPhaseKind::Dying);
            if (row.fights == Fights::Warns || row.fights == Fights::Modules)
                EXPECT_GE(warned.size(), 2u) << "its warned cells never changed";
            else
                EXPECT_TRUE(moved);
            if (row.fights == Fights::Modules) {
                EXPECT_TRUE(swapped) << "no module came into the hall";
            }
        }
}

// The final boss takes its modules from the branches the run took: on each
// of the sixteen routes through the depths 2 to 5 the bots bring it down with
// each of the route's four tricks brought into the hall on the way.
TEST(CarriedFinalBoss, FallsOnEveryRouteWithEachOfItsModules) {
    for (const char* letters : {"aaaa", "aaab", "aaba", "aabb", "abaa", "abab", "abba", "abbb", "baaa", "baab",
                                "baba", "babb", "bbaa", "bbab", "bbba", "bbbb"}) {
        SCOPED_TRACE(letters);
        const auto route = route_branches(letters);
        ASSERT_TRUE(route);
        CampaignRun run;
        run.last_branch = *route;
        const std::array<std::uint8_t, 4> tricks = variant_trick_table(run);
        std::optional<Game> made = trial_stage_match(stage_index("mae-kelmita"), 1, 3, 1, Difficulty::Normal, *route);
        ASSERT_TRUE(made);
        Game& game = *made;
        std::set<std::uint8_t> in_hall;
        bool died = false;
        while (!died && game.round_steps < 30000 && game.phase.kind != PhaseKind::MatchOver) {
            game.events.clear();
            step(game);
            died = find_event<ev::BossDied>(game.events).has_value();
            in_hall.insert(static_cast<std::uint8_t>(game.trick));
        }
        ASSERT_TRUE(died) << "still standing at round step " << game.round_steps;
        for (const std::uint8_t t : tricks) {
            EXPECT_NE(t, 0) << "a depth of the route without its region";
            EXPECT_TRUE(in_hall.contains(t)) << "module " << int(t) << " never came into the hall";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Carried, CarriedBossFights, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<FightRow>& info) {
                             std::string name = info.param.id;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace kestrova::core
