// A bot's picture of where the others stand and head must answer as the
// list it was made from, for every cell of the window and for cells outside
// it, on matches played on until the bots have goals of every kind.

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace kestrova::core
