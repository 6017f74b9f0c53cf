/*
 * Runs the battle royale world generator over fixed seeds and player counts, checking sizes,
 * rooms, zones, starts and crates, and pins whole worlds by hash. Two building steps, carving a
 * corridor and deciding whether a wall may stand, are tested apart on small grids drawn as text.
 * The generator draws from a random state passed by reference, so a test that wants the same world
 * again must set that state back to the seed first. The last test holds the map layout against a
 * world generated from the same seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/maps/br_world.hpp"
#include "core/maps/generated.hpp"
#include "core/maps/spawns.hpp"
#include "core/maps/zone_plan.hpp"
#include "core/modes/br_zone.hpp"

namespace kestrova::core {
namespace {

// Folds the eight bytes of v into h, lowest byte first, each by xor and then multiply, as FNV-1a
// does. Taking the bytes by shifting keeps the result the same whatever the machine's byte order:
// 0x0102 gives 0x02, then 0x01, then six zero bytes.
std::uint64_t fnv(std::uint64_t h, std::int64_t v) {
    for (int i = 0; i < 8; ++i) {
        h ^= static_cast<std::uint8_t>(v >> (8 * i));
        h *= 0x100000001B3ull;
    }
    return h;
}

// The order of the folds is part of the pinned hashes: tiles, starts, rooms, zones, then the
// width. Reordering them or changing how a tile is packed changes the hash even when the world is
// the same.
std::uint64_t world_hash(const BrWorld& w) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    // Packs a tile into one number with count in the low 16 bits, data in the next 8 and kind
    // above them. Kind 2, data 3 and count 4 give 33554432 + 196608 + 4 = 33751044.
    for (const Tile& t : w.tiles) h = fnv(h, static_cast<std::int64_t>(t.kind) * 65536 * 256 + t.data * 65536 + t.count);
    for (const GridCell c : w.starts) h = fnv(fnv(h, c.col), c.row);
    for (const auto* list : {&w.rooms, &w.zones})
        for (const CellRect& r : *list) h = fnv(fnv(fnv(fnv(h, r.x), r.y), r.w), r.h);
    return fnv(h, w.width);
}

Rules br_rules(std::uint8_t team_size = 1) {
    Rules r = default_rules(Mode::BattleRoyale);
    r.team_size = team_size;
    return r;
}

// The left and top edges belong to the rectangle, the right and bottom ones do not: x = 13 with w
// = 5 covers columns 13 to 17.
bool inside(const CellRect& r, std::int32_t x, std::int32_t y) {
    return r.x <= x && x < r.x + r.w && r.y <= y && y < r.y + r.h;
}

TEST(BrWorld, SideGrowsWithThePlayers) {
    // Up to eight players share the smallest side of 31, even when the count is 0; above that the
    // side grows, and every side listed is odd.
    const std::pair<std::uint8_t, std::int32_t> cases[] = {{0, 31}, {2, 31}, {8, 31},  {9, 33},
                                                           {12, 39}, {16, 45}, {24, 55}, {32, 63}};
    for (const auto& [players, side] : cases) EXPECT_EQ(br_world_side(players), side) << int{players};
}

TEST(BrWorld, EightPlayersGetTheClassicRing) {
    for (std::uint64_t seed : {1u, 2u, 3u, 77u}) {
        std::uint64_t rng = seed;
        const BrWorld w = generate_br_world(rng, 8, br_rules());
        ASSERT_EQ(w.rooms.size(), 5u);
        // The first room is the middle one: columns and rows 13 to 17 centre on 15, the middle of
        // a side of 31.
        EXPECT_EQ(w.rooms[0], (CellRect{13, 13, 5, 5}));
        // A set, so that the four outer rooms may come in any order while each corner must still
        // be found once.
        std::set<std::pair<int, int>> sats;
        for (std::size_t i = 1; i < w.rooms.size(); ++i) sats.insert({w.rooms[i].x, w.rooms[i].y});
        EXPECT_EQ(sats, (std::set<std::pair<int, int>>{{5, 5}, {21, 5}, {5, 21}, {21, 21}})) << seed;
    }
}

// Per size: the side, the final-zone step, and a pinned hash of the world of
// seed 2024, so that any change to the order of draws shows.
TEST(BrWorld, SizesZonesAndPinnedWorlds) {
    struct Case {
        std::uint8_t players;
        std::int32_t side;
        std::uint32_t final_zone_step;
        std::uint64_t hash;
    };
    const Case cases[] = {{8, 31, 12000, 0xb6c08e229bce1290ull},
                          {16, 45, 16800, 0x9620252d79a3700eull},
                          {24, 55, 20400, 0x89c2eb7e1fbc5ea0ull},
                          {32, 63, 20400, 0x86016b606fdd44a3ull}};
    for (const auto& c : cases) {
        // Two states with the same seed must give the same world and also end equal, which shows
        // that both runs took the same draws.
        std::uint64_t rng = 2024, again = 2024;
        const BrWorld w = generate_br_world(rng, c.players, br_rules());
        EXPECT_EQ(w, generate_br_world(again, c.players, br_rules()));
        EXPECT_EQ(rng, again);
        EXPECT_EQ(w.width, c.side);
        EXPECT_EQ(w.height, c.side);
        BrState plan;
        plan.zones = w.zones;
        // N zones are joined by N - 1 shrinks, hence the count less one. The plan needs only its
        // zones and stages filled in for the end step to be computed.
        plan.stages = zone_schedule(w.zones.size() - 1);
        EXPECT_EQ(zone_plan_end(plan), c.final_zone_step) << int{c.players};
        EXPECT_EQ(world_hash(w), c.hash) << int{c.players} << " hash 0x" << std::hex << world_hash(w);
    }
}

// What must hold in every world: odd room corners, a solid border, nested
// zones ending in a roomy 15 x 13 window, start cells open and never inside
// a room, no crate on a start group's cells or in a room.
TEST(BrWorld, InvariantsOverSeedsAndSizes) {
    for (std::uint8_t players : {2, 8, 9, 16, 20, 24, 32}) {
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            // Mixing the player count into the seed gives every pairing its own start: seed 1 with
            // 8 players starts at 1008.
            std::uint64_t rng = seed * 1000 + players;
            const BrWorld w = generate_br_world(rng, players, br_rules());
            const std::int32_t s = w.width;
            const auto tile = [&](std::int32_t x, std::int32_t y) { return w.tiles[x + y * s]; };
            const std::string where = std::to_string(players) + " players, seed " + std::to_string(seed);
            // This must stop the test on failure, since the tile lookup indexes by x + y * s
            // without checking the range.
            ASSERT_EQ(w.tiles.size(), static_cast<std::size_t>(s * s));
            // One loop covers all four edges, as the world is square; the corners are simply
            // checked twice.
            for (std::int32_t i = 0; i < s; ++i) {
                EXPECT_EQ(tile(i, 0).kind, TileKind::Wall);
                EXPECT_EQ(tile(0, i).kind, TileKind::Wall);
                EXPECT_EQ(tile(i, s - 1).kind, TileKind::Wall);
                EXPECT_EQ(tile(s - 1, i).kind, TileKind::Wall);
            }
            for (const CellRect& r : w.rooms) {
                EXPECT_TRUE(r.x % 2 == 1 && r.y % 2 == 1) << where;
                for (std::int32_t y = r.y; y < r.y + r.h; ++y)
                    for (std::int32_t x = r.x; x < r.x + r.w; ++x) EXPECT_NE(tile(x, y).kind, TileKind::Crate) << where;
            }
            ASSERT_EQ(w.starts.size(), players) << where;
            for (const GridCell c : w.starts) {
                // The group is asked for a team of one, matching br_rules(). All its clear cells
                // must be plain floor, not merely free of walls, so that a player has room to move
                // at the start.
                const SpawnGroup g = spawn_group(s, s, c.col, c.row, 1);
                for (const GridCell k : g.clear) EXPECT_EQ(tile(k.col, k.row).kind, TileKind::Floor) << where;
                EXPECT_FALSE(std::any_of(w.rooms.begin(), w.rooms.end(),
                                         [&](const CellRect& r) { return inside(r, c.col, c.row); }))
                    << where;
            }
            const auto sizes = zone_sizes(s);
            // zone_sizes leaves out the last zone, so there is one zone more than sizes. The last
            // one is checked by itself below because it is 15 x 13 and not square.
            ASSERT_EQ(w.zones.size(), sizes.size() + 1) << where;
            for (std::size_t k = 0; k + 1 < w.zones.size(); ++k) EXPECT_EQ(w.zones[k].w, sizes[k]);
            for (std::size_t k = 1; k < w.zones.size(); ++k) {
                const CellRect o = w.zones[k - 1], i = w.zones[k];
                EXPECT_TRUE(i.x >= o.x && i.y >= o.y && i.x + i.w <= o.x + o.w && i.y + i.h <= o.y + o.h) << where;
            }
            const CellRect last = w.zones.back();
            EXPECT_EQ(last.w, 15);
            EXPECT_EQ(last.h, 13);
            int open = 0;
            for (std::int32_t y = last.y; y < last.y + 13; ++y)
                for (std::int32_t x = last.x; x < last.x + 15; ++x) open += tile(x, y).kind != TileKind::Wall;
            // The window has 15 x 13 = 195 cells, and 117 is 60 percent of them. Crates count as
            // open here, as only walls are left out.
            EXPECT_GE(open, 117) << where;
        }
    }
}

TEST(BrWorld, ItemsAndTeams) {
    // Items switched off: crates are laid, all of them empty.
    Rules none = br_rules();
    none.items = ItemAmount::None;
    std::uint64_t rng = 5;
    const BrWorld empty = generate_br_world(rng, 16, none);
    std::size_t crates = 0, filled = 0;
    for (const Tile& t : empty.tiles) {
        crates += t.kind == TileKind::Crate;
        filled += t.kind == TileKind::Crate && t.data != kCrateEmpty;
    }
    // Without this lower bound the next check would also pass in a world that had no crates at
    // all.
    EXPECT_GT(crates, 300u);
    EXPECT_EQ(filled, 0u);
    // Starting again from 5 leaves the item amount as the only difference between the two calls.
    rng = 5;
    const BrWorld normal = generate_br_world(rng, 16, br_rules());
    EXPECT_TRUE(std::any_of(normal.tiles.begin(), normal.tiles.end(),
                            [](const Tile& t) { return t.kind == TileKind::Crate && t.data == kCrateItem; }));

    // Five players in pairs: three teams, the last one short; mates side by side.
    rng = 9;
    const BrWorld pairs = generate_br_world(rng, 5, br_rules(2));
    ASSERT_EQ(pairs.starts.size(), 5u);
    // Compares starts 0 with 1 and 2 with 3, and stops before the fifth, who has no mate. A
    // distance of 1 means that the two cells share an edge.
    for (std::size_t t = 0; t + 1 < 5; t += 2) {
        EXPECT_EQ(std::abs(pairs.starts[t].col - pairs.starts[t + 1].col) + std::abs(pairs.starts[t].row - pairs.starts[t + 1].row), 1);
    }
}

TEST(BrWorld, CorridorsAreLShapesOffTheBorder) {
    const std::int32_t side = 7;
    std::vector<std::uint8_t> mask(side * side, 0);
    // With true the row comes first: along row 1 to column 5, then down to row 3. The second
    // corridor runs from border to border, yet columns 0 and 6 stay unmarked.
    carve_corridor(mask, side, {1, 1}, {5, 3}, true);
    carve_corridor(mask, side, {0, 5}, {6, 5}, false);
    const char* expected =
        "......."
        ".XXXXX."
        ".....X."
        ".....X."
        "......."
        ".XXXXX."
        ".......";
    for (std::int32_t i = 0; i < side * side; ++i) EXPECT_EQ(mask[i] ? 'X' : '.', expected[i]) << i;
    // Carving only adds marks, so the mask must be emptied first; otherwise the cell at column 5,
    // row 1 would still be set from the first corridor and the last check would fail.
    std::fill(mask.begin(), mask.end(), 0);
    carve_corridor(mask, side, {1, 1}, {5, 3}, false);
    EXPECT_EQ(mask[1 + 3 * side], 1);  // column first, then the row
    EXPECT_EQ(mask[5 + 1 * side], 0);
}

TEST(BrWorld, WallAllowedKeepsTheCaveOpen) {
    // A 9 x 9 fixture: '#' solid, 'c' corridor, 'r' room, '.' floor.
    struct Case {
        const char* grid;
        std::int32_t x, y;
        bool allowed;
        const char* why;
    };
    // Each picture gives one reason for the answer at x, y. In the dead end case the cell at 3, 3
    // already has walls left and right, so a wall at 3, 4 would leave only its upper side open. In
    // the last case 4, 4 is the one gap in the dividing wall.
    const Case cases[] = {
        {"#########"
         "#.......#"
         "#.......#"
         "#.......#"
         "#.......#"
         "#.......#"
         "#.......#"
         "#.......#"
         "#########",
         4, 4, true, "open floor"},
        {"#########"
         "#.......#"
         "#.......#"
         "#.......#"
         "#.......#"
         "#.......#"
         "#.......#"
         "#.......#"
         "#########",
         1, 4, false, "next to the border ring"},
        {"#########"
         "#.......#"
         "#.......#"
         "#...c...#"
         "#...c...#"
         "#...c...#"
         "#.......#"
         "#.......#"
         "#########",
         4, 4, false, "on a corridor"},
        {"#########"
         "#.......#"
         "#.......#"
         "#..rrr..#"
         "#..rrr..#"
         "#..rrr..#"
         "#.......#"
         "#.......#"
         "#########",
         4, 4, false, "inside a room"},
        {"#########"
         "#.......#"
         "#.......#"
         "#..##...#"
         "#..#....#"
         "#.......#"
         "#.......#"
         "#.......#"
         "#########",
         4, 4, false, "would close a 2 x 2 block"},
        {"#########"
         "#.......#"
         "#.......#"
         "#.#.#...#"
         "#.#.#...#"
         "#.......#"
         "#.......#"
         "#.......#"
         "#########",
         3, 4, false, "would leave a dead end above"},
        {"#########"
         "#...#...#"
         "#...#...#"
         "#...#...#"
         "#.......#"
         "#...#...#"
         "#...#...#"
         "#...#...#"
         "#########",
         4, 4, false, "would cut the cave in two"},
    };
    for (const auto& c : cases) {
        const std::int32_t side = 9;
        std::vector<Tile> tiles(side * side, floor_tile());
        std::vector<std::uint8_t> corridors(side * side, 0);
        std::vector<CellRect> rooms;
        bool room = false;
        for (std::int32_t i = 0; i < side * side; ++i) {
            if (c.grid[i] == '#') tiles[i] = wall_tile();
            if (c.grid[i] == 'c') corridors[i] = 1;
            room = room || c.grid[i] == 'r';
        }
        // The letters 'r' only say that there is a room; its rectangle is fixed here. A new
        // picture must draw its room over columns and rows 3 to 5, or the picture and the test
        // will disagree.
        if (room) rooms.push_back({3, 3, 3, 3});
        EXPECT_EQ(wall_allowed(tiles, side, corridors, rooms, c.x, c.y), c.allowed) << c.why;
    }
}

TEST(BrWorldLayout, MarksWallsRoomsAndStarts) {
    const CustomMap a = br_world_layout(40, 7);
    EXPECT_EQ(a, br_world_layout(40, 7));
    // The size asked for is 40, but the result has the side of a 16-player world, 45, and with it
    // 16 start marks.
    EXPECT_EQ(a.width, 45);
    EXPECT_EQ(a.kind, MapKind::Br);
    EXPECT_EQ(a.caixotes, 65);
    EXPECT_EQ(std::count(a.glyphs.begin(), a.glyphs.end(), U'P'), 16);
    EXPECT_GT(std::count(a.glyphs.begin(), a.glyphs.end(), U'_'), 7 * 7);
    std::uint64_t rng = 7;
    // The same seed and 16 players rebuild the world behind the layout, so the two can be compared
    // cell by cell. Start marks are skipped because a 'P' takes the place of the tile's own glyph.
    const BrWorld w = generate_br_world(rng, 16, br_rules());
    for (std::size_t i = 0; i < w.tiles.size(); ++i)
        if (a.glyphs[i] != U'P') {
            EXPECT_EQ(a.glyphs[i] == U'#', w.tiles[i].kind == TileKind::Wall) << i;
        }
    EXPECT_NE(br_world_layout(63, 1).glyphs, br_world_layout(63, 2).glyphs);
}

}  // namespace
}  // namespace kestrova::core
