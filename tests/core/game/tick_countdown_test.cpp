// The step's countdowns of fire and burning crates pass blocks of cells
// with nothing to count down, and once they know which cells burn they
// visit only those: every cell must still end as a walk over each cell one
// by one would leave it, wherever the burning cells lie, whatever the grid's
// size and whatever lit or put them out in between, and the cells listed as
// left burning must be the ones that are.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game/match_fixtures.hpp"
#include "core/game/rng.hpp"
#include "core/game/tick.hpp"

namespace kestrova::core {
namespace {

void countdown_flames_one_by_one(std::vector<Flame>& flames) {
    for (Flame& f : flames) {
        if (f.timer == 0) continue;
        if (--f.timer == 0) {
            f.owners = 0;
            f.shape = 0;
            f.powder = false;
        }
    }
}

void burn_crates_one_by_one(std::vector<Tile>& tiles) {
    for (Tile& t : tiles) {
        if (!is_burning(t.kind)) continue;
        if (t.count >= 2) {
            --t.count;
            continue;
        }
        switch (t.kind) {
            case TileKind::BurningEmpty: t = floor_tile(); break;
            case TileKind::BurningItem: t = Tile{TileKind::ItemTile, t.data, 0}; break;
            default: t = gold_tile(t.data); break;
        }
    }
}

// Every kind byte a tile can hold (burning ones from any content byte a
// crate may carry), with counts and data at the edges.
Tile some_tile(std::uint64_t& rng) {
    const std::uint64_t r = splitmix64_next(rng);
    if (r % 3 != 0) return r % 2 ? floor_tile() : wall_tile();
    const auto kind = static_cast<TileKind>(static_cast<std::int8_t>((r >> 8) & 0xFF));
    const std::uint16_t counts[] = {0, 1, 2, 3, 36, 0xFFFF};
    return Tile{kind, static_cast<std::uint8_t>(r >> 16), counts[(r >> 24) % 6]};
}

TEST(StepCountdowns, BlocksOfCellsEndAsCellByCell) {
    struct Case {
        std::int32_t width, height;
    };
    const Case cases[] = {{15, 13}, {63, 63}, {7, 3}, {1, 1}, {2, 3}, {5, 1}};
    for (const Case& k : cases) {
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            Game g = testing::open_floor(k.width, k.height);
            std::uint64_t rng = seed * 0x9E3779B97F4A7C15ull;
            // Sparse in most grids, dense in some, so that blocks with one
            // burning cell at each place and blocks full of them both occur.
            const std::uint64_t sparse = seed % 4 == 0 ? 1 : 9;
            for (Tile& t : g.tiles) {
                t = splitmix64_next(rng) % sparse == 0 ? some_tile(rng) : floor_tile();
            }
            for (Flame& f : g.flames) {
                if (splitmix64_next(rng) % sparse != 0) continue;
                const std::uint64_t r = splitmix64_next(rng);
                f = Flame{static_cast<std::uint32_t>(r), static_cast<std::uint16_t>((r >> 32) % 3), 5, 2, true};
            }
            std::vector<Tile> tiles = g.tiles;
            std::vector<Flame> flames = g.flames;
            for (int step = 0; step < 3; ++step) {
                Game listing = g;
                count_down_flames(g);
                burn_crates(g);
                countdown_flames_one_by_one(flames);
                burn_crates_one_by_one(tiles);
                const std::string where =
                    std::to_string(k.width) + "x" + std::to_string(k.height) + " seed " + std::to_string(seed);
                ASSERT_EQ(g.flames, flames) << where;
                ASSERT_EQ(g.tiles, tiles) << where;
                // Counting down while listing leaves the same fire and lists
                // exactly the cells still burning, in grid order. The list
                // starts with leftovers, which must not survive.
                std::vector<BurningCell> listed(3, BurningCell{1, 1, 1});
                count_down_flames(listing, listed);
                ASSERT_EQ(listing.flames, flames) << where;
                std::vector<BurningCell> burning;
                for (std::size_t i = 0; i < flames.size(); ++i) {
                    if (flames[i].timer == 0) continue;
                    const auto w = static_cast<std::size_t>(k.width);
                    burning.push_back({static_cast<std::int32_t>(i % w), static_cast<std::int32_t>(i / w), flames[i].timer});
                }
                ASSERT_EQ(listed, burning) << where;
            }
        }
    }
}

// Each kind byte alone among plain floor, at every place of a block and in
// the tail past the last whole block: a burning one must burn down wherever
// it lies, and no other may change.
TEST(StepCountdowns, EveryKindByteAloneBurnsAsCellByCell) {
    for (int byte = 0; byte < 256; ++byte) {
        for (std::int32_t at = 0; at < 70; at += 3) {
            Game g = testing::open_floor(7, 10);
            g.tiles[static_cast<std::size_t>(at)] = Tile{static_cast<TileKind>(static_cast<std::int8_t>(byte)), 4, 1};
            std::vector<Tile> tiles = g.tiles;
            burn_crates(g);
            burn_crates_one_by_one(tiles);
            ASSERT_EQ(g.tiles, tiles) << "kind byte " << byte << " at " << at;
        }
    }
}

// Between the steps cells are set burning through the marks and put out or
// built over directly, as blasts, walls and pick-ups do; a copy carries what
// its original knows, and a grid written from outside is forgotten and
// walked again.
TEST(StepCountdowns, CellsKnownToBurnEndAsCellByCell) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        Game g = testing::open_floor(63, 63);
        std::uint64_t rng = seed * 0x9E3779B97F4A7C15ull;
        std::vector<Tile> tiles = g.tiles;
        std::vector<Flame> flames = g.flames;
        for (int step = 0; step < 60; ++step) {
            const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            for (int k = 0; k < 12; ++k) {
                const std::uint64_t r = splitmix64_next(rng);
                const std::size_t i = (r >> 8) % g.tiles.size();
                switch (r % 5) {
                    case 0:
                        g.flames[i] = Flame{1u << (r % 32), static_cast<std::uint16_t>(1 + (r >> 40) % 40), 3,
                                            1, false};
                        mark_fire(g.lit, i);
                        break;
                    case 1:
                        g.tiles[i] = burning_crate((r >> 40) % 2 ? crate_tile() : crate_with_gold(3));
                        g.tiles[i].count = static_cast<std::uint16_t>((r >> 48) % 40);
                        mark_burning_crate(g.lit, i);
                        break;
                    case 2:
                        g.flames[i] = Flame{};
                        break;
                    case 3:
                        g.tiles[i] = (r >> 40) % 2 ? wall_tile() : floor_tile();
                        break;
                    default:
                        if (step % 20 == 19) {
                            g.tiles[i] = burning_crate(crate_tile());
                            g.flames[(i + 1) % g.flames.size()].timer = 7;
                            forget_lit(g.lit);
                        }
                        break;
                }
            }
            tiles = g.tiles;
            flames = g.flames;
            Game h = g;
            count_down_flames(g);
            burn_crates(g);
            countdown_flames_one_by_one(flames);
            burn_crates_one_by_one(tiles);
            ASSERT_EQ(g.flames, flames) << where;
            ASSERT_EQ(g.tiles, tiles) << where;
            std::vector<BurningCell> listed;
            count_down_flames(h, listed);
            ASSERT_EQ(h.flames, flames) << where;
            ASSERT_EQ(listed.size(),
                      static_cast<std::size_t>(std::count_if(flames.begin(), flames.end(),
                                                             [](const Flame& f) { return f.timer != 0; })))
                << where;
        }
    }
}

}  // namespace
}  // namespace kestrova::core
