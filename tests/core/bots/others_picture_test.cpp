// A bot's picture of where the others stand and head must answer as the
// list it was made from, for every cell of the window and for cells outside
// it, on matches played on until the bots have goals of every kind.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/bots/bot_moves.hpp"
#include "core/bots/bot_tuning.hpp"
#include "core/bots/played_bot_match.hpp"

namespace kestrova::core {
namespace {

TEST(BotOthersPicture, AnswersAsTheListOfOthers) {
    struct Case {
        Mode mode;
        std::uint8_t players;
        int steps;
    };
    const Case cases[] = {{Mode::Classic, 4, 600}, {Mode::GoldRush, 4, 900}, {Mode::BattleRoyale, 32, 700}};
    std::size_t taken = 0, headed = 0;
    for (const Case& k : cases) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            const Game g = played_bot_match(k.mode, Trick::Galeria, k.players, seed, k.steps);
            for (std::size_t s = 0; s < g.players.size(); ++s) {
                const Player& p = g.players[s];
                if (!p.alive) continue;
                const auto slot = static_cast<std::uint8_t>(s);
                const BotOthers others = bot_others(g, slot);
                const BotWindow w = bot_window(g, cell_of(p.x), cell_of(p.y));
                BotOthersPicture picture;
                picture_others(others, w, picture);
                // The window and a border of cells around it.
                for (std::int32_t r = w.y0 - 2; r < w.y0 + w.h + 2; ++r) {
                    for (std::int32_t c = w.x0 - 2; c < w.x0 + w.w + 2; ++c) {
                        const GridCell cell{c, r};
                        const std::string where = std::string(mode_name(k.mode)) + " seed " + std::to_string(seed) +
                                                  " slot " + std::to_string(s) + " cell " + std::to_string(c) + "," +
                                                  std::to_string(r);
                        const bool t = taken_by_other(others, cell), h = headed_by_other(others, cell);
                        ASSERT_EQ(taken_by_other(picture, cell), t) << where;
                        ASSERT_EQ(headed_by_other(picture, cell), h) << where;
                        taken += t, headed += h;
                    }
                }
            }
        }
    }
    EXPECT_GT(taken, 100u);
    EXPECT_GT(headed, 20u);
}

// How quiet a cell is: the distance to the nearest other or other's goal,
// no more than 99 while someone has no goal, 99 with nobody about.
TEST(BotQuiet, NearestOtherOrGoalCappedWhileOneHasNoGoal) {
    struct Who {
        GridCell cell;
        std::optional<GridCell> goal;
    };
    struct Case {
        const char* name;
        std::vector<Who> others;
        GridCell at;
        std::int32_t quiet;
    };
    const Case cases[] = {
        {"nobody", {}, {5, 5}, 99},
        {"one without a goal", {{{8, 1}, {}}}, {5, 5}, 7},
        {"far, without a goal", {{{60, 60}, {}}}, {0, 0}, 99},
        {"far, with a far goal", {{{60, 60}, GridCell{50, 55}}}, {0, 0}, 105},
        {"a goal nearer than its bot", {{{60, 60}, GridCell{2, 3}}}, {0, 0}, 5},
        {"the nearest of several", {{{40, 40}, GridCell{30, 30}}, {{10, 12}, GridCell{50, 50}}, {{62, 0}, GridCell{62, 1}}}, {0, 0}, 22},
        {"one far without a goal caps the rest", {{{60, 60}, GridCell{50, 55}}, {{62, 62}, {}}}, {0, 0}, 99},
        {"standing on another", {{{3, 4}, GridCell{9, 9}}}, {3, 4}, 0},
    };
    for (const Case& k : cases) {
        BotOthers others;
        for (const Who& w : k.others) {
            BotOther& o = others.list[others.count++];
            o.cell = w.cell;
            o.has_goal = w.goal.has_value();
            o.goal = w.goal.value_or(GridCell{});
        }
        EXPECT_EQ(BotQuiet(others).distance(k.at), k.quiet) << k.name;
    }
    // Every count of others, up to a full battle royale, padded or not: the
    // nearest is found wherever it lies in the list.
    for (std::size_t n = 1; n <= 32; ++n) {
        for (std::size_t nearest = 0; nearest < n; ++nearest) {
            BotOthers others;
            for (std::size_t i = 0; i < n; ++i) {
                BotOther& o = others.list[others.count++];
                o.cell = i == nearest ? GridCell{30, 33} : GridCell{static_cast<std::int32_t>(i), 62};
                o.has_goal = true;
                o.goal = GridCell{62, static_cast<std::int32_t>(i)};
            }
            EXPECT_EQ(BotQuiet(others).distance({31, 31}), 3) << n << " others, nearest " << nearest;
        }
    }
}

}  // namespace
}  // namespace kestrova::core
