/*
 * Checks how a battle royale world is split into themed regions and which of its walls count as
 * natural rock. Small floor-only worlds are built by hand and passed to build_br_regions, which
 * fills a BrRegions the caller keeps between calls. That object doubles as a cache, so the order
 * of edits and rebuilds in the rock test matters.
 */
#include <gtest/gtest.h>

#include <set>

#include "client/render/br_scenery.hpp"
#include "client/render/cell_tiles.hpp"
#include "core/arena/setup.hpp"

namespace core = kestrova::core;
namespace br_scenery = kestrova::client::br_scenery;
using br_scenery::BrRegions;

namespace {

// Mode and mode_state must agree, and tiles and flames must both hold side * side entries, because
// cells are looked up by flat index.
core::Game br_world(std::int32_t side, std::vector<core::CellRect> rooms) {
    core::Game game;
    game.mode = core::Mode::BattleRoyale;
    game.width = side;
    game.height = side;
    game.tiles.assign(static_cast<std::size_t>(side * side), core::floor_tile());
    game.flames.assign(game.tiles.size(), {});
    core::BrState br;
    br.rooms = std::move(rooms);
    game.mode_state = br;
    return game;
}

// Row-major lookup. The bounds check covers the whole grid only, so a column past the width would
// read the next row.
std::uint8_t theme_at(const BrRegions& r, std::int32_t col, std::int32_t row) {
    return r.themes.at(static_cast<std::size_t>(row) * r.width + static_cast<std::size_t>(col));
}

}  // namespace

TEST(RenderBrScenery, WithoutRoomsTheQuarterPointsSeedFourThemes) {
    const core::Game game = br_world(40, {});
    BrRegions regions;
    br_scenery::build_br_regions(regions, game);
    EXPECT_EQ(regions.width, 40u);
    EXPECT_EQ(regions.theme, br_scenery::kRegionsNoTheme);
    ASSERT_EQ(regions.themes.size(), 1600u);
    // Seeds P0 (10, 10), P1 (29, 10), P2 (10, 29), P3 (29, 29): themes 0, 3, 6, 1.
    EXPECT_EQ(theme_at(regions, 10, 10), 0);
    EXPECT_EQ(theme_at(regions, 29, 10), 3);
    EXPECT_EQ(theme_at(regions, 10, 29), 6);
    EXPECT_EQ(theme_at(regions, 29, 29), 1);
    const std::set<std::uint8_t> used(regions.themes.begin(), regions.themes.end());
    // Seed k takes theme 3 * k mod 8, so the fourth wraps from 9 to 1. Each of the 1600 cells must
    // take one of these four.
    EXPECT_EQ(used, (std::set<std::uint8_t>{0, 1, 3, 6}));
}

TEST(RenderBrScenery, RoomsKeepTheirThemeOneCellAroundThem) {
    const std::vector<core::CellRect> rooms = {{5, 5, 4, 3}, {30, 6, 3, 3}, {6, 30, 3, 3}, {30, 30, 4, 4}};
    const core::Game game = br_world(41, rooms);
    BrRegions regions;
    br_scenery::build_br_regions(regions, game);
    // The first room's hash sets the base and each later room adds 3, modulo 8. As 3 and 8 share
    // no factor, themes repeat only after eight rooms.
    const std::uint32_t b = kestrova::client::render::cell_hash(rooms[0].y, rooms[0].x);
    for (std::size_t k = 0; k < rooms.size(); ++k) {
        const auto& r = rooms[k];
        const auto theme = static_cast<std::uint8_t>((b + 3 * k) % 8);
        // For room {5, 5, 4, 3} these are (4, 4), (9, 8), (5, 5) and (4, 8): one cell inside and
        // three just past its corners.
        for (auto [c, w] : {std::pair{r.x - 1, r.y - 1}, {r.x + r.w, r.y + r.h}, {r.x, r.y}, {r.x - 1, r.y + r.h}})
            EXPECT_EQ(theme_at(regions, c, w), theme) << k << " at " << c << "," << w;
    }
    EXPECT_EQ(regions.rooms, rooms);
}

TEST(RenderBrScenery, RockMaskCacheAndLeavingTheMode) {
    core::Game game = br_world(21, {{3, 3, 3, 3}});
    game.tiles[core::cell_index(game, 4, 1)] = core::wall_tile();   // inside the default final zone, odd col
    game.tiles[core::cell_index(game, 2, 2)] = core::wall_tile();   // on the pillar lattice
    game.tiles[core::cell_index(game, 17, 17)] = core::wall_tile(); // outside the final zone
    BrRegions regions;
    br_scenery::build_br_regions(regions, game);
    auto rock = [&](std::int32_t c, std::int32_t r) { return regions.rock.at(core::cell_index(game, c, r)); };
    EXPECT_EQ(rock(4, 1), 1);
    EXPECT_EQ(rock(5, 5), 0);

    // Built regions stay put while blocks fall: the tiles are not part of the cache.
    game.tiles[core::cell_index(game, 5, 5)] = core::wall_tile();
    br_scenery::build_br_regions(regions, game);
    EXPECT_EQ(rock(5, 5), 0);

    // A new world with the spiral running: off-lattice solid cells in the final zone are dropped blocks.
    std::get<core::BrState>(game.mode_state).rooms = {{4, 4, 3, 3}};
    game.wall_drops = 3;
    br_scenery::build_br_regions(regions, game);
    // This was 1 before the rebuild. Row 1 is odd, so the wall is off the lattice and now counts
    // as dropped, while (2, 2) is even in both and stays rock.
    EXPECT_EQ(rock(4, 1), 0);
    EXPECT_EQ(rock(2, 2), 1);
    EXPECT_EQ(rock(17, 17), 1);
    // The tile is a wall by now, so this 0 comes from the dropped-block rule and not from open
    // floor.
    EXPECT_EQ(rock(5, 5), 0);

    core::Game classic = game;
    classic.mode = core::Mode::Classic;
    classic.mode_state = core::ClassicState{};
    br_scenery::build_br_regions(regions, classic);
    // Comparing the whole struct proves that no theme, room or rock entry survives from the battle
    // royale world.
    EXPECT_EQ(regions, BrRegions{});
}

TEST(RenderBrScenery, NoiseIsSmoothAndBounded) {
    for (std::int32_t c = 0; c < 60; c += 7)
        for (std::int32_t r = 0; r < 60; r += 5) {
            // The range is half open: -1 is allowed, 1 is not.
            const float v = br_scenery::region_noise(17, c, r);
            EXPECT_GE(v, -1.0f);
            EXPECT_LT(v, 1.0f);
        }
    EXPECT_NE(br_scenery::region_noise(17, 3, 3), br_scenery::region_noise(148, 3, 3));
}
