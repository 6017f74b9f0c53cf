// The bot driver makes the escape search that allows curse items only when
// a visit reads its answer, and stops its first search once it has what the
// visit reads before it flees anew or chooses a goal (a kept goal's cell, a
// safe cell soon enough not to flee); every visit must write what it writes
// when the search allowing curse items is always made whole, curse items
// strewn or not, remote bombs or not.

#include <gtest/gtest.h>

#include <string>

#include "core/bots/bot_driver.hpp"
#include "core/bots/played_bot_match.hpp"
#include "core/game/match_fixtures.hpp"

namespace kestrova::core {
namespace {

// Every bot of the match visited both ways from the same state; the state
// is put back after each pair, so the step then plays as it would.
void expect_visits_alike(Game& g, const std::string& where, std::size_t& visits, std::size_t& fleeing) {
    for (std::size_t s = 0; s < g.players.size(); ++s) {
        Player& p = g.players[s];
        if (!p.alive || !p.bot || p.frozen) continue;
        const auto slot = static_cast<std::uint8_t>(s);
        const BotMemory memory = *p.bot;
        const std::uint8_t input = p.input;
        drive_bot_searching_fully(g, slot);
        const BotMemory full_memory = *p.bot;
        const std::uint8_t full_input = p.input;
        p.bot = memory;
        p.input = input;
        drive_bot(g, slot);
        EXPECT_EQ(p.input, full_input) << where << " slot " << s << " step " << g.total_steps;
        EXPECT_TRUE(*p.bot == full_memory) << where << " slot " << s << " step " << g.total_steps;
        visits += 1;
        fleeing += p.bot->goal.kind == BotGoalKind::Flee;
        p.bot = memory;
        p.input = input;
    }
}

TEST(DriverSearch, EveryVisitWritesWhatTheFullSearchWouldHave) {
    const BotMatchCase cases[] = {
        {Mode::Classic, Trick::Galeria, 4, 1500},      {Mode::Classic, Trick::Paiol, 4, 1500},
        {Mode::Deathmatch, Trick::Termal, 4, 1500},    {Mode::GoldRush, Trick::Ramal, 4, 1500},
        {Mode::Paint, Trick::Escorada, 4, 1500},       {Mode::BattleRoyale, Trick::Galeria, 32, 500},
        {Mode::BattleRoyale, Trick::Gaiolas, 32, 500},
    };
    std::size_t visits = 0, fleeing = 0;
    for (const BotMatchCase& k : cases) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            const std::string where = std::string(mode_name(k.mode)) + " trick " +
                                      std::to_string(static_cast<int>(k.trick)) + " seed " + std::to_string(seed);
            Game g = played_bot_match(k.mode, k.trick, k.players, seed, 200);
            // Curse items strewn on the floor from the second match of three,
            // and remote bombs for the first two players in the third.
            if (seed >= 2) {
                for (std::size_t i = 0; i < g.tiles.size(); i += 5) {
                    if (g.tiles[i].kind == TileKind::Floor)
                        g.tiles[i] = Tile{TileKind::ItemTile, static_cast<std::uint8_t>(Item::Curse), 0};
                }
                forget_written_rows(g.written);
            }
            if (seed == 3) {
                for (std::size_t s = 0; s < 2 && s < g.players.size(); ++s) {
                    g.players[s].remote = true;
                    g.players[s].pierce = g.players[s].powder = false;
                }
            }
            for (int i = 0; i < k.steps && g.phase.kind != PhaseKind::MatchOver; ++i) {
                g.events.clear();
                if (g.phase.kind == PhaseKind::Playing) expect_visits_alike(g, where, visits, fleeing);
                step(g);
            }
        }
    }
    EXPECT_GT(visits, 20000u);
    EXPECT_GT(fleeing, 1000u);
}

// Out of danger, a bot walking on to its kept escape cell walks the way it
// chose it by, through a curse item when that was the way.
TEST(DriverSearch, AKeptEscapeCellIsWalkedToAsItWasChosen) {
    const Tile curse{TileKind::ItemTile, static_cast<std::uint8_t>(Item::Curse), 0};
    for (const bool ringed : {false, true}) {
        Game g = testing::walled(15, 13, 2);
        for (Player& p : g.players) {
            p.bot = BotMemory{};
            p.bot_level = BotLevel::Hard;
        }
        testing::place(g.players[0], 3, 3);
        testing::place(g.players[1], 11, 9);
        // Curse items on every side of the bot, or only on the way to the cell.
        testing::set_tile(g, 4, 3, curse);
        if (ringed) {
            for (const GridCell c : {GridCell{2, 3}, GridCell{3, 2}, GridCell{3, 4}})
                testing::set_tile(g, c.col, c.row, curse);
        }
        g.players[0].bot->goal = BotGoal{6, 3, 100, BotGoalKind::Flee};
        Game full = g;
        drive_bot(g, 0);
        drive_bot_searching_fully(full, 0);
        EXPECT_EQ(g.players[0].input, full.players[0].input) << ringed;
        EXPECT_EQ(g.players[0].input, input::kRight) << ringed;
        EXPECT_TRUE(*g.players[0].bot == *full.players[0].bot) << ringed;
    }
}

}  // namespace
}  // namespace kestrova::core
