// The blasts one step's bots share, and the chain passes' list of which
// blast reaches which bomb, must give what the match itself gives: every
// cell's blast is compared with and without the share (which reads the live
// bombs from a picture of the grid) and with the explosion's own arms, on
// matches played on until bombs, barrels, crystals and props lie about.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/arena/setup.hpp"
#include "core/bots/bot_hazards.hpp"
#include "core/bots/bot_step_share.hpp"
#include "core/bots/played_bot_match.hpp"
#include "core/game/blast_cells.hpp"
#include "core/game/explosions.hpp"
#include "core/game/match_fixtures.hpp"
#include "core/modes/match_step.hpp"

namespace kestrova::core {
namespace {

std::vector<GridCell> listed_cells(const GridCell* first, const GridCell* last) { return {first, last}; }

// The cells and chain cells as the explosion's own arms give them, each
// listed once: what blast_cells must list, in the same order.
struct ArmLists {
    std::vector<GridCell> cells, chain;
};
ArmLists lists_from_arms(const Game& g, std::int32_t col, std::int32_t row, std::uint8_t range, bool pierce) {
    ArmLists out;
    out.cells.push_back({col, row});
    if (range == 0) return out;
    for (const Arm& arm : blast_arms(g, col, row, range, pierce)) {
        for (const ArmCell& c : arm) {
            const GridCell cell{c.x, c.y};
            if (std::find(out.cells.begin(), out.cells.end(), cell) == out.cells.end()) out.cells.push_back(cell);
            if (c.effect == ArmEffect::TileHit && std::find(out.chain.begin(), out.chain.end(), cell) == out.chain.end())
                out.chain.push_back(cell);
        }
    }
    return out;
}

TEST(BlastShare, EveryBlastIsTheMatchsOwn) {
    struct Case {
        Mode mode;
        Trick trick;
        std::uint8_t players;
    };
    const Case cases[] = {
        {Mode::Classic, Trick::Cristal, 4}, {Mode::Classic, Trick::Paiol, 4},    {Mode::Classic, Trick::Escorada, 4},
        {Mode::Classic, Trick::Britagem, 4}, {Mode::GoldRush, Trick::Galeria, 4}, {Mode::BattleRoyale, Trick::Galeria, 32},
    };
    std::size_t compared = 0, with_bombs = 0, turned = 0;
    for (const Case& k : cases) {
        for (std::uint64_t seed = 1; seed <= 2; ++seed) {
            const Game g = played_bot_match(k.mode, k.trick, k.players, seed, 900);
            with_bombs += g.bombs.empty() ? 0 : 1;
            for (std::int32_t r = 0; r < g.height; ++r) {
                for (std::int32_t c = 0; c < g.width; ++c) {
                    for (const std::uint8_t range : {std::uint8_t{1}, std::uint8_t{3}, std::uint8_t{9}}) {
                        for (const bool pierce : {false, true}) {
                            const BlastCells alone = blast_cells(g, c, r, range, pierce);
                            BlastCells shared, again;
                            {
                                const BlastCellsShare share(g);
                                blast_cells_into(g, c, r, range, pierce, shared);
                                blast_cells_into(g, c, r, range, pierce, again);  // the kept answer
                            }
                            const std::string where = std::string(mode_name(k.mode)) + " seed " + std::to_string(seed) +
                                                      " cell " + std::to_string(c) + "," + std::to_string(r) +
                                                      " range " + std::to_string(range) + (pierce ? " pierce" : "");
                            const auto cells = listed_cells(alone.begin(), alone.end());
                            const auto chain = listed_cells(alone.chain_begin(), alone.chain_end());
                            const ArmLists arms = lists_from_arms(g, c, r, range, pierce);
                            ASSERT_EQ(cells, arms.cells) << where;
                            ASSERT_EQ(chain, arms.chain) << where;
                            ASSERT_EQ(cells, listed_cells(shared.begin(), shared.end())) << where;
                            ASSERT_EQ(chain, listed_cells(shared.chain_begin(), shared.chain_end())) << where;
                            ASSERT_EQ(cells, listed_cells(again.begin(), again.end())) << where;
                            ASSERT_EQ(chain, listed_cells(again.chain_begin(), again.chain_end())) << where;
                            for (std::size_t i = 1; i < cells.size() && k.trick == Trick::Cristal; ++i) {
                                turned += cells[i].col != c && cells[i].row != r ? 1 : 0;
                            }
                            ++compared;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(compared, 10000u);
    EXPECT_GT(with_bombs, 3u);
    EXPECT_GT(turned, 0u);  // some blast was bent by a crystal, so its cells could repeat
}

// The answers a share keeps for the next steps, checked against the tiles
// and live bombs that changed, must be the match's own in each step: every
// step of matches of several modes and tricks, its bots' cells and cells
// strewn about asked under a share opened as the step's bots open theirs,
// against the blast worked out alone on a copy; every 25 steps the match is
// put back to a copy taken earlier, as a prediction made again is. Some
// answers must have come from an earlier step (the view where the last
// step's was) and some afresh.
TEST(BlastShare, AnswersKeptFromStepToStepAreTheMatchsOwn) {
    const BotMatchCase cases[] = {
        {Mode::Classic, Trick::Galeria, 4, 250},  {Mode::Classic, Trick::Cristal, 4, 200},
        {Mode::Classic, Trick::Paiol, 4, 200},    {Mode::Classic, Trick::Escorada, 4, 200},
        {Mode::GoldRush, Trick::Galeria, 4, 150}, {Mode::BattleRoyale, Trick::Galeria, 32, 150},
    };
    std::size_t kept = 0, afresh = 0;
    for (const BotMatchCase& k : cases) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            Game g = played_bot_match(k.mode, k.trick, k.players, seed, 150);
            Game confirmed = g;
            std::vector<const GridCell*> last;
            for (int s = 0; s < k.steps && g.phase.kind != PhaseKind::MatchOver; ++s) {
                if (s % 25 == 24) g = confirmed;
                if (s % 25 == 12) confirmed = g;
                g.events.clear();
                step(g);
                std::vector<GridCell> asked;
                for (const Player& p : g.players) {
                    if (p.alive) asked.push_back({cell_of(p.x), cell_of(p.y)});
                }
                for (std::uint32_t i = 0; i < 12; ++i) {
                    asked.push_back({static_cast<std::int32_t>((i * 7 + 3) % static_cast<std::uint32_t>(g.width)),
                                     static_cast<std::int32_t>((i * 5 + 1) % static_cast<std::uint32_t>(g.height))});
                }
                const Game alone = g;
                std::vector<const GridCell*> seen;
                const BotStepShare step_share(g);
                const BlastCellsShare share(g, shared_blast_tiles(g));
                BlastCells scratch;
                std::size_t q = 0;
                for (const GridCell c : asked) {
                    for (const std::uint8_t range : {std::uint8_t{1}, std::uint8_t{3}, std::uint8_t{9}}) {
                        for (const bool pierce : {false, true}) {
                            const BlastView view = blast_cells_view(g, c.col, c.row, range, pierce, scratch);
                            const BlastCells want = blast_cells(alone, c.col, c.row, range, pierce);
                            const std::string where = std::string(mode_name(k.mode)) + " seed " +
                                                      std::to_string(seed) + " step " + std::to_string(s) + " cell " +
                                                      std::to_string(c.col) + "," + std::to_string(c.row) + " range " +
                                                      std::to_string(range) + (pierce ? " pierce" : "");
                            ASSERT_EQ(listed_cells(view.begin(), view.end()), listed_cells(want.begin(), want.end()))
                                << where;
                            ASSERT_EQ(listed_cells(view.chain_begin(), view.chain_end()),
                                      listed_cells(want.chain_begin(), want.chain_end()))
                                << where;
                            seen.push_back(view.begin());
                            if (q < last.size() && asked.size() * 6 == last.size())
                                (last[q] == view.begin() ? kept : afresh) += 1;
                            ++q;
                        }
                    }
                }
                last = seen;
            }
        }
    }
    EXPECT_GT(kept, 1000u);
    EXPECT_GT(afresh, 1000u);
}

// Two tiles of one blast footing give every blast the same lists: one cell
// of a blast's arm holds each kind of tile in turn, with several data
// values, and the lists are compared between tiles of one footing.
TEST(BlastShare, TilesOfOneBlastFootingGiveTheSameLists) {
    const TileKind kinds[] = {TileKind::BurningEmpty, TileKind::BurningItem, TileKind::BurningGold,
                              TileKind::BurningGold2, TileKind::Floor,       TileKind::Wall,
                              TileKind::Crate,        TileKind::ItemTile,    TileKind::Gold,
                              TileKind::Cart,         TileKind::Barrel,      TileKind::Crystal,
                              TileKind::Lever,        TileKind::Prop,        TileKind::Switch,
                              TileKind::Door};
    struct Seen {
        std::uint8_t footing;
        Tile tile;
        std::vector<GridCell> cells, chain;
    };
    std::vector<Seen> seen;
    for (const TileKind kind : kinds) {
        for (const std::uint8_t data : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{2}, std::uint8_t{17},
                                        std::uint8_t{18}, std::uint8_t{255}}) {
            Game g = testing::walled();
            const Tile t{kind, data, 3};
            testing::set_tile(g, 7, 5, t);
            for (const bool pierce : {false, true}) {
                const BlastCells b = blast_cells(g, 5, 5, 6, pierce);
                Seen now{static_cast<std::uint8_t>(blast_footing(t) * 2 + (pierce ? 1 : 0)), t,
                         listed_cells(b.begin(), b.end()), listed_cells(b.chain_begin(), b.chain_end())};
                for (const Seen& other : seen) {
                    if (other.footing != now.footing) continue;
                    const std::string where = "kinds " + std::to_string(static_cast<int>(kind)) + "/" +
                                              std::to_string(data) + " and " +
                                              std::to_string(static_cast<int>(other.tile.kind)) + "/" +
                                              std::to_string(other.tile.data) + (pierce ? " pierce" : "");
                    EXPECT_EQ(now.cells, other.cells) << where;
                    EXPECT_EQ(now.chain, other.chain) << where;
                }
                seen.push_back(now);
            }
        }
    }
}

// A view handed out under a share is the share's own answer: it must stay
// whole while later questions add answers, as a caller may hold one while
// it asks about other blasts.
TEST(BlastShare, AViewStaysWholeWhileTheShareGrows) {
    const Game g = played_bot_match(Mode::BattleRoyale, Trick::Galeria, 32, 1, 900);
    struct Held {
        GridCell cell;
        std::uint8_t range;
        BlastView view;
    };
    std::vector<Held> held;
    BlastCells scratch;
    const BlastCellsShare share(g);
    for (std::int32_t r = 0; r < g.height; ++r) {
        for (std::int32_t c = 0; c < g.width; ++c) {
            for (const std::uint8_t range : {std::uint8_t{2}, std::uint8_t{5}}) {
                const BlastView view = blast_cells_view(g, c, r, range, false, scratch);
                EXPECT_NE(view.begin(), scratch.begin()) << c << "," << r;
                held.push_back({{c, r}, range, view});
            }
        }
    }
    ASSERT_GT(held.size(), 4000u);
    // Asked of a copy, which no share covers, each blast is worked out afresh.
    const Game copy = g;
    for (const Held& h : held) {
        BlastCells alone;
        blast_cells_into(copy, h.cell.col, h.cell.row, h.range, false, alone);
        const std::string where = std::to_string(h.cell.col) + "," + std::to_string(h.cell.row);
        ASSERT_EQ(listed_cells(alone.begin(), alone.end()), listed_cells(h.view.begin(), h.view.end())) << where;
        ASSERT_EQ(listed_cells(alone.chain_begin(), alone.chain_end()),
                  listed_cells(h.view.chain_begin(), h.view.chain_end()))
            << where;
    }
    // Without a share the scratch is filled and handed back.
    EXPECT_EQ(blast_cells_view(copy, 5, 5, 3, false, scratch).begin(), scratch.begin());
}

// A crystal bends an arm back across the centre's row: the blast lists each
// cell once, with or without the share.
TEST(BlastShare, ABentArmListsEachCellOnce) {
    Game g = testing::walled();
    testing::set_tile(g, 5, 3, Tile{TileKind::Crystal, 0, 0});
    testing::set_tile(g, 7, 3, Tile{TileKind::Crystal, 1, 0});
    testing::set_tile(g, 3, 3, Tile{TileKind::Crystal, 0, 0});
    g.bombs.push_back(testing::bomb_on(9, 5, 0));
    for (const bool shared : {false, true}) {
        BlastCells b;
        if (shared) {
            const BlastCellsShare share(g);
            blast_cells_into(g, 5, 5, 9, false, b);
        } else {
            blast_cells_into(g, 5, 5, 9, false, b);
        }
        const std::vector<GridCell> cells(b.begin(), b.end());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            for (std::size_t j = i + 1; j < cells.size(); ++j) EXPECT_NE(cells[i], cells[j]) << "shared " << shared;
        }
        EXPECT_TRUE(b.contains(5, 3));
        EXPECT_FALSE(b.contains(10, 5));  // the bomb ends the right arm on its cell
        EXPECT_TRUE(b.contains(9, 5));
    }
}

// Chains the passes follow through the list of which blast reaches which
// bomb: a bomb set off by another set off in turn, two bombs on one cell, and
// a barrel's blast (added by the passes) reaching a bomb.
TEST(BotHazards, ChainsThroughBombsSharingACellAndThroughABarrel) {
    Game g = testing::walled(15, 13, 2);
    testing::place(g.players[0], 1, 11);
    testing::place(g.players[1], 13, 1);
    g.players[0].bot = BotMemory{};
    const auto lying = [](std::int32_t c, std::int32_t r, std::uint16_t fuse, std::uint8_t range) {
        Bomb b = testing::bomb_on(c, r, 1);
        b.fuse = fuse;
        b.range = range;
        b.age = 200;
        return b;
    };
    // Two bombs share (5,3); only the second one's blast reaches (3,3).
    g.bombs = {lying(3, 3, 200, 2), lying(5, 3, 150, 1), lying(5, 3, 170, 2), lying(9, 3, 20, 4),
               lying(3, 9, 40, 2), lying(8, 9, 300, 1)};
    testing::set_tile(g, 5, 9, Tile{TileKind::Barrel, 0, 0});
    BotHazards h;
    bot_hazards(g, 0, BotBombPlan::none(), bot_window(g, 1, 11), bot_tuning(BotLevel::Hard, false), h);
    const auto from = [&](std::int32_t c, std::int32_t r) { return h.danger_from[h.window.index(c, r)]; };
    EXPECT_EQ(from(3, 1), 20u);   // (9,3) sets off both bombs on (5,3), and the second one (3,3)
    EXPECT_EQ(from(6, 3), 20u);
    EXPECT_EQ(from(8, 10), 61u);  // (3,9) fires the barrel, which goes off 21 steps later and reaches (8,9)
    EXPECT_EQ(from(9, 9), 61u);
    EXPECT_EQ(from(8, 8), 61u);
}

}  // namespace
}  // namespace kestrova::core
