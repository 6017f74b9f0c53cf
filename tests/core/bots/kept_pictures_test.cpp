// The step share keeps its pictures of the grid from step to step and
// writes again only what changed: in every step each must hold what one
// made afresh from the tiles and bombs holds, whichever steps read it, and
// when another match of the same size is looked at in between.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bots/bot_step_share.hpp"
#include "core/bots/played_bot_match.hpp"

namespace kestrova::core {
namespace {

// The grid's passage with live bombs' cells closed or not, framed by closed
// cells (and each curse cell read 3, as the framed pictures hold it) or
// not, made cell by cell.
std::vector<std::uint8_t> passage_made_afresh(const Game& g, bool bombs_closed, bool framed) {
    const std::size_t w = static_cast<std::size_t>(g.width), h = static_cast<std::size_t>(g.height);
    const std::size_t pw = framed ? w + 2 : w;
    std::vector<std::uint8_t> out(framed ? pw * (h + 2) : w * h, 0);
    const auto at = [&](std::int32_t c, std::int32_t r) {
        return framed ? static_cast<std::size_t>(r + 1) * pw + static_cast<std::size_t>(c + 1) : cell_index(g, c, r);
    };
    for (std::int32_t r = 0; r < g.height; ++r) {
        for (std::int32_t c = 0; c < g.width; ++c) {
            const std::uint8_t v = tile_passage(g, c, r);
            out[at(c, r)] = framed ? static_cast<std::uint8_t>(v | v >> 1) : v;
        }
    }
    if (bombs_closed) {
        for (const Bomb& b : g.bombs) {
            const std::int32_t c = cell_of(b.x), r = cell_of(b.y);
            if (is_live(b.state) && in_grid(g, c, r)) out[at(c, r)] = 0;
        }
    }
    return out;
}

// Reads through a share this step's pictures that `reads` picks (bit 0 the
// bombs-closed one, 1 and 2 the framed ones, bombs closed and open) and
// holds each to one made afresh.
void expect_pictures_afresh(const Game& g, unsigned reads, const std::string& where) {
    const BotStepShare share(g);
    const std::size_t cells = static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height);
    const std::size_t framed = static_cast<std::size_t>(g.width + 2) * static_cast<std::size_t>(g.height + 2);
    if (reads & 1u) {
        const std::vector<std::uint8_t> want = passage_made_afresh(g, true, false);
        const std::uint8_t* seen = shared_passage_without_bombs(g);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(std::vector<std::uint8_t>(seen, seen + cells), want) << where << " bombs closed";
    }
    for (const bool over_bombs : {false, true}) {
        if (!(reads & (over_bombs ? 4u : 2u))) continue;
        const std::vector<std::uint8_t> want = passage_made_afresh(g, !over_bombs, true);
        const std::uint8_t* seen = shared_framed_passage(g, over_bombs);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(std::vector<std::uint8_t>(seen, seen + framed), want) << where << " framed" << over_bombs;
    }
}

TEST(KeptPictures, EachStepsPicturesAreTheOnesMadeAfresh) {
    const BotMatchCase cases[] = {
        {Mode::Classic, Trick::Galeria, 4, 1500},      {Mode::Classic, Trick::Paiol, 4, 1500},
        {Mode::GoldRush, Trick::Termal, 4, 1500},      {Mode::Deathmatch, Trick::Escorada, 4, 1500},
        {Mode::BattleRoyale, Trick::Galeria, 32, 800},
    };
    std::size_t looked = 0;
    for (const BotMatchCase& k : cases) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            const std::string where = std::string(mode_name(k.mode)) + " trick " +
                                      std::to_string(static_cast<int>(k.trick)) + " seed " + std::to_string(seed);
            Game g = played_bot_match(k.mode, k.trick, k.players, seed, 100);
            // Another match of the same size, stepped now and then, whose
            // pictures are read in between this one's.
            Game other = played_bot_match(k.mode, k.trick, k.players, seed + 10, 100);
            for (int i = 0; i < k.steps && g.phase.kind != PhaseKind::MatchOver; ++i) {
                g.events.clear();
                step(g);
                // Every picture some steps, one or two of them in others, none in a few.
                const unsigned reads = static_cast<unsigned>(i * 7 + static_cast<int>(seed)) % 8u;
                expect_pictures_afresh(g, reads, where + " step " + std::to_string(i));
                looked += reads != 0;
                if (i % 97 == 0 && other.phase.kind != PhaseKind::MatchOver) {
                    for (int j = 0; j < 40; ++j) {
                        other.events.clear();
                        step(other);
                    }
                    expect_pictures_afresh(other, 7, where + " the other match");
                }
            }
        }
    }
    EXPECT_GT(looked, 10000u);
}

// A tile's count alone leaves its footing; an item turned into a curse item
// on its cell, or back, changes it with the kind unchanged.
TEST(KeptPictures, AnItemChangedInPlaceShowsInTheNextStep) {
    Game g = played_bot_match(Mode::Classic, Trick::Galeria, 4, 2, 300);
    const Tile curse{TileKind::ItemTile, static_cast<std::uint8_t>(Item::Curse), 0};
    const Tile bomb_up{TileKind::ItemTile, static_cast<std::uint8_t>(Item::BombUp), 0};
    const Tile steps[] = {bomb_up, curse, Tile{TileKind::ItemTile, curse.data, 7}, bomb_up, crate_tile(),
                          Tile{TileKind::Crate, kCrateEmpty, 3}, curse};
    expect_pictures_afresh(g, 7, "first");
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        set_tile(g, 5, 1, steps[i]);
        expect_pictures_afresh(g, 7, "change " + std::to_string(i));
    }
}

}  // namespace
}  // namespace kestrova::core
