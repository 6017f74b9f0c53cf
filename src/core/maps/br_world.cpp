/*
 * Generates a square battle-royale world from one random state: rooms joined by corridors, a
 * lattice of pillars thinned in places and walled up in others, team starts, crates with drops,
 * and nested zones. generate_br_world runs the stages in turn on one Grid, and the rooms, the
 * corridor mask and the region kinds guide the later stages. Walls added after the lattice must
 * pass wall_allowed, which keeps corridors and rooms clear and the cells round a new wall joined.
 * The stages that draw share the same rng, so the number and order of draws is part of the result:
 * one draw more or less changes what follows.
 */
#include "core/maps/br_world.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/game/rng.hpp"
#include "core/maps/crates.hpp"
#include "core/maps/spawns.hpp"
#include "core/maps/zone_plan.hpp"

namespace kestrova::core {

namespace {

// Holds a direction scaled by 100 in the tables below, but plain cell offsets or positions in
// place_rooms, kept_pillars, corner_walls and wall_allowed.
struct Vec {
    std::int32_t x;
    std::int32_t y;
};

// Unit vectors times 100.
constexpr Vec kDiagonals[] = {{71, 71}, {-71, 71}, {-71, -71}, {71, -71}};
constexpr Vec kAxes[] = {{100, 0}, {0, 100}, {-100, 0}, {0, -100}};
constexpr Vec kHexagon[] = {{100, 0}, {50, 87}, {-50, 87}, {-100, 0}, {-50, -87}, {50, -87}};
constexpr Vec kHeptagon[] = {{100, 0}, {62, 78}, {-22, 97}, {-90, 43}, {-90, -43}, {-22, -97}, {62, -78}};

// Region chances, by region kind, of a gap wall and of a crate.
constexpr std::uint64_t kGapWallChance[] = {18, 3, 7};
// Percentages, compared with a draw mod 100 and indexed by the 0, 1 or 2 of region_kinds. Kind 1
// is the open one: it has the lowest chance in both tables, and thin_pillars works only there.
constexpr std::uint64_t kCrateChance[] = {64, 56, 65};
constexpr std::uint64_t kCorridorCrateChance = 20;
constexpr std::uint64_t kPillarThinChance = 22;
constexpr std::int32_t kOpenCellsInFinalWindow = 117;
constexpr int kFinalWindowTries = 24;

std::uint64_t draw(std::uint64_t& rng) { return splitmix64_next(rng); }
bool bit(std::uint64_t& rng) { return (splitmix64_next(rng) & 1u) != 0; }
// Gives -2, 0 or 2. The step is even, so a shift does not change whether a coordinate is odd.
std::int32_t jitter(std::uint64_t& rng) { return 2 * static_cast<std::int32_t>(draw(rng) % 3) - 2; }

// Room coordinates stay odd so that room edges run between pillar lines.
std::int32_t clamp_odd(std::int32_t v, std::int32_t lo, std::int32_t hi) {
    // A range of one value or none gives lo as it is, so callers pass an odd lo.
    if (lo >= hi) return lo;
    v = std::clamp(v, lo, hi);
    // An even value moves up one, or down one when it already sits at hi: 14 in 3 to 23 gives 15,
    // while 22 in 3 to 22 gives 21. Either way the result stays in the range.
    if (v <= 0 || v % 2 == 0) v = v < hi ? v + 1 : v - 1;
    return v;
}

// Both coordinates come out odd for a room on odd coordinates, so corridors between centres run
// along lines where base_grid puts no pillar. A room at x 13 that is 7 wide has its middle at 16,
// which becomes 17.
GridCell room_centre(const CellRect& r) {
    return {clamp_odd(r.x + r.w / 2, r.x, r.x + r.w + r.w % 2 - 2), clamp_odd(r.y + r.h / 2, r.y, r.y + r.h + r.h % 2 - 2)};
}

bool inside(const CellRect& r, std::int32_t x, std::int32_t y) {
    return r.x <= x && x <= r.x + r.w - 1 && r.y <= y && y <= r.y + r.h - 1;
}

bool in_any_room(std::span<const CellRect> rooms, std::int32_t x, std::int32_t y) {
    return std::any_of(rooms.begin(), rooms.end(), [&](const CellRect& r) { return inside(r, x, y); });
}

// Tests the room grown by one cell on each side, so the ring where corner_walls builds is left
// alone by the thinning and the gap walls.
bool near_any_room(std::span<const CellRect> rooms, std::int32_t x, std::int32_t y) {
    return std::any_of(rooms.begin(), rooms.end(),
                       [&](const CellRect& r) { return inside({r.x - 1, r.y - 1, r.w + 2, r.h + 2}, x, y); });
}

struct Dims {
    std::int32_t w;
    std::int32_t h;
};

// The per-size table of the world's layout.
struct Shape {
    // The margin is odd because it is the lower bound given to clamp_odd. The gap is the least
    // number of cells between two rooms, and the radius is the distance in cells from the middle
    // to the satellites.
    std::int32_t margin;
    std::int32_t gap;
    std::int32_t radius;
};

Shape shape_of(std::int32_t side) {
    if (side <= 33) return {3, 3, 12};
    if (side <= 47) return {3, 4, 15};
    if (side <= 57) return {5, 4, 18};
    return {5, 4, 21};
}

// Sides up to 47 return before the draw, so the random sequence depends on the world's size here
// and in satellite_size.
Dims hub_size(std::uint64_t& rng, std::int32_t side) {
    if (side <= 33) return {5, 5};
    if (side <= 47) return {7, 7};
    constexpr Dims kMid[] = {{9, 7}, {7, 9}, {7, 7}};
    constexpr Dims kLarge[] = {{9, 9}, {9, 7}, {7, 9}};
    const auto k = static_cast<std::size_t>(draw(rng) % 3);
    return side <= 57 ? kMid[k] : kLarge[k];
}

Dims satellite_size(std::uint64_t& rng, std::int32_t side) {
    if (side <= 33) return {5, 5};
    if (side <= 47) {
        constexpr Dims kSizes[] = {{7, 5}, {5, 7}, {7, 7}};
        return kSizes[draw(rng) % 3];
    }
    // Widths are 5 or 7, and also 9 on sides above 59. The width is drawn before the height, and
    // both stay odd so that a room's far edge falls on an odd line too.
    const std::uint64_t widths = side <= 59 ? 2 : 3;
    const auto w = static_cast<std::int32_t>(5 + 2 * (draw(rng) % widths));
    const std::int32_t h = 5 + 2 * (bit(rng) ? 1 : 0);
    return {w, h};
}

std::span<const Vec> direction_table(std::uint64_t& rng, std::int32_t side) {
    if (side <= 33) return kDiagonals;
    if (side <= 47) return bit(rng) ? std::span<const Vec>(kAxes) : std::span<const Vec>(kDiagonals);
    if (side <= 57) return kHexagon;
    return kHeptagon;
}

// A mirror (bit 2) and a quarter turn (the draw mod 4), one draw for every
// direction, so that the ring's orientation varies from world to world.
std::vector<Vec> turned(std::span<const Vec> table, std::uint64_t t) {
    std::vector<Vec> out;
    for (Vec v : table) {
        // The mirror comes before the turn. With t = 5, {100, 0} is mirrored to {-100, 0} and then
        // turned by case 1 to {0, -100}.
        if (t & 4u) v.x = -v.x;
        switch (t % 4) {
            case 1: v = {-v.y, v.x}; break;
            case 2: v = {-v.x, -v.y}; break;
            case 3: v = {v.y, -v.x}; break;
            default: break;
        }
        out.push_back(v);
    }
    return out;
}

// Being clear on one axis is enough. With gap 3, a room covering columns 3 to 7 needs the other to
// begin at column 11 or later, which leaves 8, 9 and 10 between them.
bool apart(const CellRect& c, const CellRect& r, std::int32_t gap) {
    return c.x + c.w - 1 + gap < r.x || r.x + r.w - 1 + gap < c.x || c.y + c.h - 1 + gap < r.y ||
           r.y + r.h - 1 + gap < c.y;
}

struct Grid {
    std::int32_t side;
    std::vector<Tile> tiles;

    std::size_t at(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(side);
    }
    bool in(std::int32_t x, std::int32_t y) const { return x >= 0 && y >= 0 && x < side && y < side; }
    // Cells outside the grid count as solid, so callers may look past the border. Crates are not
    // solid; `at` itself checks no bounds.
    bool solid(std::int32_t x, std::int32_t y) const { return !in(x, y) || tiles[at(x, y)].kind == TileKind::Wall; }
};

void place_rooms(Grid& grid, std::uint64_t& rng, std::vector<CellRect>& rooms) {
    const std::int32_t s = grid.side;
    const Shape shape = shape_of(s);
    const std::int32_t m = shape.margin;
    const bool jittered = s >= 35;

    const Dims hub = hub_size(rng, s);
    const std::int32_t hjx = jittered ? jitter(rng) : 0;
    const std::int32_t hjy = jittered ? jitter(rng) : 0;
    // The hub goes in first and stays at index 0, which corridor_mask and clear_rooms rely on.
    rooms.push_back({clamp_odd((s - hub.w) / 2 + hjx, m, s - 2 - m - hub.w),
                     clamp_odd((s - hub.h) / 2 + hjy, m, s - 2 - m - hub.h), hub.w, hub.h});

    const std::span<const Vec> table = direction_table(rng, s);
    const std::vector<Vec> dirs = turned(table, draw(rng));
    for (const Vec d : dirs) {
        const Dims size = satellite_size(rng, s);
        const std::int32_t jx = jittered ? jitter(rng) : 0;
        const std::int32_t jy = jittered ? jitter(rng) : 0;
        const std::int32_t hi_x = s - 2 - m - size.w, hi_y = s - 2 - m - size.h;
        // On side 33 with a 5 x 5 room, direction 71 gives 852 / 100 = 8, then 8 + 16 - 2 = 22,
        // which clamp_odd makes 23. The hub covers 15 to 19 there, so the gap of 3 is just met.
        const std::int32_t x0 = clamp_odd(d.x * shape.radius / 100 + s / 2 - size.w / 2 + jx, m, hi_x);
        const std::int32_t y0 = clamp_odd(d.y * shape.radius / 100 + s / 2 - size.h / 2 + jy, m, hi_y);
        // Tries the wanted place first, then eight places at each distance of 2, 4 and so on up to
        // 12 cells. The even distances keep the candidates on odd coordinates. A satellite that
        // fits nowhere is dropped after its draws are made, so the number of rooms can vary.
        for (std::int32_t k = 0; k <= 6; ++k) {
            const std::int32_t o = 2 * k;
            const std::array<Vec, 8> ring{{{o, 0}, {-o, 0}, {0, o}, {0, -o}, {o, o}, {-o, o}, {o, -o}, {-o, -o}}};
            // At distance 0 the eight places are the same cell, so one is tested.
            const std::size_t count = k == 0 ? 1 : ring.size();
            bool taken = false;
            for (std::size_t j = 0; j < count && !taken; ++j) {
                const CellRect c{clamp_odd(x0 + ring[j].x, m, hi_x), clamp_odd(y0 + ring[j].y, m, hi_y), size.w, size.h};
                if (std::all_of(rooms.begin(), rooms.end(), [&](const CellRect& r) { return apart(c, r, shape.gap); })) {
                    rooms.push_back(c);
                    taken = true;
                }
            }
            if (taken) break;
        }
    }
}

// Corridors from every satellite to the hub and round the ring.
std::vector<std::uint8_t> corridor_mask(std::int32_t side, std::uint64_t& rng, std::span<const CellRect> rooms) {
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    const GridCell hub = room_centre(rooms[0]);
    for (std::size_t i = 1; i < rooms.size(); ++i) {
        const GridCell from = room_centre(rooms[i]);
        carve_corridor(mask, side, from, hub, !bit(rng));
        // The ring needs two satellites; with one, `next` would be the room itself.
        if (rooms.size() >= 3) {
            // The last satellite wraps to index 1, not 0, because the hub already has its own
            // corridor.
            const std::size_t next = i + 1 < rooms.size() ? i + 1 : 1;
            carve_corridor(mask, side, from, room_centre(rooms[next]), !bit(rng));
        }
    }
    return mask;
}

void base_grid(Grid& grid) {
    const std::int32_t s = grid.side;
    grid.tiles.assign(static_cast<std::size_t>(s) * static_cast<std::size_t>(s), floor_tile());
    // The side is odd, so the border at side - 1 falls on an even line and the pillar lattice
    // meets it evenly on all four sides.
    for (std::int32_t y = 0; y < s; ++y)
        for (std::int32_t x = 0; x < s; ++x)
            if (x == 0 || y == 0 || x == s - 1 || y == s - 1 || (x % 2 == 0 && y % 2 == 0))
                grid.tiles[grid.at(x, y)] = wall_tile();
}

// The pillars a room style keeps, relative to the room's top-left cell.
std::vector<Vec> kept_pillars(std::int32_t style, std::int32_t w, std::int32_t h) {
    // Rooms begin on odd coordinates, so an odd offset such as 1 or w - 2 is an even world
    // coordinate, where base_grid put a pillar. An even offset would match nothing in clear_rooms.
    const std::vector<Vec> corners{{1, 1}, {w - 2, 1}, {1, h - 2}, {w - 2, h - 2}};
    switch (style) {
        case 0: return w >= 7 && h >= 7 ? corners : std::vector<Vec>{};
        case 1: return {};
        default:
            if (w == 5) return h >= 7 ? corners : std::vector<Vec>{};
            if (w >= 7 && h == 7) return {{1, 3}, {w - 2, 3}};
            if (w == 7 && h == 9) return {{3, 1}, {3, h - 2}};
            return corners;
    }
}

void clear_rooms(Grid& grid, std::uint64_t& rng, std::span<const CellRect> rooms) {
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const CellRect& r = rooms[i];
        // The hub and the 5 x 5 satellites have a fixed style and use no draw.
        const std::int32_t style = i == 0 ? 0 : (r.w < 6 && r.h < 6) ? 1 : static_cast<std::int32_t>(draw(rng) % 3);
        const std::vector<Vec> keep = kept_pillars(style, r.w, r.h);
        for (std::int32_t dy = 0; dy < r.h; ++dy)
            for (std::int32_t dx = 0; dx < r.w; ++dx) {
                const std::int32_t x = r.x + dx, y = r.y + dy;
                // Inside a room only cells with both coordinates even hold a wall at this stage,
                // so the rest need no change.
                if (x % 2 != 0 || y % 2 != 0) continue;
                const bool kept = std::any_of(keep.begin(), keep.end(), [&](Vec k) { return k.x == dx && k.y == dy; });
                if (!kept) grid.tiles[grid.at(x, y)] = floor_tile();
            }
    }
}

void corner_walls(Grid& grid, std::span<const std::uint8_t> corridors, std::span<const CellRect> rooms) {
    for (const CellRect& r : rooms) {
        // The two cells beyond each corner, one on either side of it, which narrows the ways in.
        // Each wall is written before the next is tested, so the order of the list can decide
        // which ones pass.
        const Vec cells[] = {{r.x, r.y - 1},       {r.x + r.w - 1, r.y - 1}, {r.x, r.y + r.h},
                             {r.x + r.w - 1, r.y + r.h}, {r.x - 1, r.y},     {r.x - 1, r.y + r.h - 1},
                             {r.x + r.w, r.y},     {r.x + r.w, r.y + r.h - 1}};
        for (const Vec c : cells)
            if (wall_allowed(grid.tiles, grid.side, corridors, rooms, c.x, c.y)) grid.tiles[grid.at(c.x, c.y)] = wall_tile();
    }
}

// The region kind of every cell: that of its nearest room, the lowest room
// index on a tie.
std::vector<std::uint8_t> region_kinds(std::int32_t side, std::uint64_t& rng, std::span<const CellRect> rooms) {
    const std::uint64_t r = draw(rng);
    std::vector<std::uint8_t> kinds(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    // Distance along one axis to a room's span, 0 within it: a span of 5 from 15 gives 2 for 13, 0
    // for 17 and 1 for 20.
    const auto outside = [](std::int32_t v, std::int32_t lo, std::int32_t len) {
        return std::max({lo - v, 0, v - (lo + len - 1)});
    };
    for (std::int32_t y = 0; y < side; ++y)
        for (std::int32_t x = 0; x < side; ++x) {
            std::int64_t best = -1;
            std::size_t nearest = 0;
            for (std::size_t i = 0; i < rooms.size(); ++i) {
                const std::int64_t dx = outside(x, rooms[i].x, rooms[i].w), dy = outside(y, rooms[i].y, rooms[i].h);
                const std::int64_t d = dx * dx + dy * dy;
                // The strict comparison is what keeps the lowest index on a tie.
                if (best < 0 || d < best) {
                    best = d;
                    nearest = i;
                }
            }
            // One draw rotates the kinds: with r % 3 = 2, rooms 0 to 4 get 2, 0, 1, 2, 0. Rooms
            // next to each other in the list therefore differ.
            kinds[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(side)] =
                static_cast<std::uint8_t>((r % 3 + nearest) % 3);
        }
    return kinds;
}

void thin_pillars(Grid& grid, std::uint64_t& rng, std::span<const CellRect> rooms, std::span<const std::uint8_t> kinds) {
    const std::int32_t s = grid.side;
    for (std::int32_t y = 2; y <= s - 3; y += 2)
        for (std::int32_t x = 2; x <= s - 3; x += 2) {
            if (!grid.solid(x, y) || near_any_room(rooms, x, y) || kinds[grid.at(x, y)] != 1) continue;
            // A pillar with a wall attached stays, since removing it would leave that wall hanging
            // loose.
            if (grid.solid(x + 1, y) || grid.solid(x - 1, y) || grid.solid(x, y + 1) || grid.solid(x, y - 1)) continue;
            const int pillars = int{grid.solid(x + 2, y)} + int{grid.solid(x - 2, y)} + int{grid.solid(x, y + 2)} +
                                int{grid.solid(x, y - 2)};
            // Counts the lattice neighbours two cells away, border included. Pillars removed
            // earlier in the walk no longer count, so one missing neighbour still allows removal
            // and two forbid it, which limits how far a clearing spreads.
            if (pillars < 3) continue;
            if (draw(rng) % 100 < kPillarThinChance) grid.tiles[grid.at(x, y)] = floor_tile();
        }
}

void gap_walls(Grid& grid, std::uint64_t& rng, std::span<const std::uint8_t> corridors,
               std::span<const CellRect> rooms, std::span<const std::uint8_t> kinds) {
    const std::int32_t s = grid.side;
    // Gathers the cells between two solid ones before any wall is added, so a wall built here
    // cannot create new candidates.
    std::vector<GridCell> gaps;
    for (std::int32_t y = 2; y <= s - 3; ++y) {
        if (y % 2 == 0) {
            for (std::int32_t x = 3; x <= s - 4; x += 2)
                if (grid.solid(x - 1, y) && grid.solid(x + 1, y)) gaps.push_back({x, y});
        } else {
            for (std::int32_t x = 2; x <= s - 3; x += 2)
                if (grid.solid(x, y - 1) && grid.solid(x, y + 1)) gaps.push_back({x, y});
        }
    }
    // Each wall affects whether later ones pass wall_allowed. Shuffling stops the top left corner
    // from being favoured.
    shuffle(std::span<GridCell>(gaps), rng);
    for (const GridCell c : gaps) {
        if (near_any_room(rooms, c.col, c.row)) continue;
        // Drawn before wall_allowed is asked, so a refused wall uses the same number of draws as
        // an accepted one.
        const bool roll = draw(rng) % 100 < kGapWallChance[kinds[grid.at(c.col, c.row)]];
        if (roll && wall_allowed(grid.tiles, s, corridors, rooms, c.col, c.row))
            grid.tiles[grid.at(c.col, c.row)] = wall_tile();
    }
}

// Teams as far apart as the open cells allow, each team's group together;
// the groups' cells stay clear of crates.
std::vector<GridCell> place_starts(const Grid& grid, std::uint64_t& rng, std::uint8_t players, const Rules& rules,
                                   std::span<const CellRect> rooms, std::vector<std::uint8_t>& keep_clear) {
    const std::uint32_t d = std::max<std::uint32_t>(rules.team_size, 1);
    // Rounds up: 10 players in teams of 4 make (10 + 3) / 4 = 3 teams. A team size of 0 is taken
    // as 1 above, which also avoids dividing by zero.
    const std::size_t teams = (std::size_t{players} + d - 1) / d;
    std::vector<GridCell> candidates = br_spawn_cells(grid.tiles, grid.side, rooms);
    if (candidates.size() < teams) candidates = br_spawn_cells_any(grid.tiles, grid.side);
    std::vector<GridCell> starts;
    for (const GridCell p : farthest_points(rng, candidates, teams)) {
        const SpawnGroup g = spawn_group(grid.side, grid.side, p.col, p.row, d);
        starts.insert(starts.end(), g.members.begin(), g.members.end());
        for (const GridCell c : g.clear)
            if (grid.in(c.col, c.row)) keep_clear[grid.at(c.col, c.row)] = 1;
    }
    // The last team may be short, so surplus cells are cut from the end. Their surroundings remain
    // marked in keep_clear.
    if (starts.size() > players) starts.resize(players);
    return starts;
}

// Crates everywhere outside the rooms and the start groups, thinner along
// the corridors and never two corridor crates side by side or one above the
// other, so that a corridor always stays worth walking.
std::vector<std::size_t> lay_crates(Grid& grid, std::uint64_t& rng, std::span<const std::uint8_t> corridors,
                                    std::span<const CellRect> rooms, std::span<const std::uint8_t> kinds,
                                    std::span<const std::uint8_t> keep_clear) {
    const std::int32_t s = grid.side;
    std::vector<std::uint8_t> room_mask(grid.tiles.size(), 0);
    for (const CellRect& r : rooms)
        for (std::int32_t y = r.y; y < r.y + r.h; ++y)
            for (std::int32_t x = r.x; x < r.x + r.w; ++x)
                if (grid.in(x, y)) room_mask[grid.at(x, y)] = 1;
    const auto corridor_crate = [&](std::int32_t x, std::int32_t y) {
        return grid.in(x, y) && corridors[grid.at(x, y)] && grid.tiles[grid.at(x, y)].kind == TileKind::Crate;
    };
    std::vector<std::size_t> crates;
    for (std::int32_t y = 0; y < s; ++y)
        for (std::int32_t x = 0; x < s; ++x) {
            const std::size_t i = grid.at(x, y);
            if (grid.tiles[i].kind == TileKind::Wall || room_mask[i] || keep_clear[i]) continue;
            std::uint64_t chance = kCrateChance[kinds[i]];
            if (corridors[i]) {
                // Looking left and up is enough, because the walk goes row by row and the cells to
                // the right and below have no crate yet.
                if (corridor_crate(x - 1, y) || corridor_crate(x, y - 1)) continue;
                chance = kCorridorCrateChance;
            }
            if (draw(rng) % 100 < chance) {
                grid.tiles[i] = crate_tile();
                crates.push_back(i);
            }
        }
    return crates;
}

// Counts every cell that is not a wall, so crates count as open and cells beyond the grid do not.
std::int32_t open_cells(const Grid& grid, const CellRect& r) {
    std::int32_t open = 0;
    for (std::int32_t y = r.y; y < r.y + r.h; ++y)
        for (std::int32_t x = r.x; x < r.x + r.w; ++x) open += grid.solid(x, y) ? 0 : 1;
    return open;
}

std::vector<CellRect> nest_zones(const Grid& grid, std::uint64_t& rng) {
    const std::int32_t s = grid.side;
    std::vector<CellRect> zones{{0, 0, s, s}};
    const std::vector<std::int32_t> sizes = zone_sizes(s);
    // Never below 1, so the draw's modulo cannot be by zero; a zone with no room to move takes its
    // parent's corner.
    const auto range = [](std::int32_t n) { return static_cast<std::uint64_t>(std::max(n, 1)); };
    for (std::size_t k = 1; k < sizes.size(); ++k) {
        const CellRect p = zones.back();
        const std::int32_t size = sizes[k];
        const auto x = p.x + static_cast<std::int32_t>(draw(rng) % range(p.w - size + 1));
        const auto y = p.y + static_cast<std::int32_t>(draw(rng) % range(p.h - size + 1));
        zones.push_back({x, y, size, size});
    }
    // The final window must leave room to fight in; after enough tries any
    // window will do, so that generation always ends.
    const CellRect last = zones.back();
    // The number of columns where the window may start: a last zone 20 wide gives 6, offsets 0 to
    // 5. Below 16 the offset stays 0.
    const std::uint64_t spread_x = last.w >= 16 ? static_cast<std::uint64_t>(last.w - 14) : 1;
    const std::uint64_t spread_y = last.h >= 14 ? static_cast<std::uint64_t>(last.h - 12) : 1;
    // Attempts 0 to 23 must pass the open-cell test, and attempt 24 is taken as drawn.
    for (int attempt = 0;; ++attempt) {
        const auto x = last.x + static_cast<std::int32_t>(draw(rng) % spread_x);
        const auto y = last.y + static_cast<std::int32_t>(draw(rng) % spread_y);
        const CellRect window{x, y, kFinalWindow.w, kFinalWindow.h};
        if (attempt == kFinalWindowTries || open_cells(grid, window) >= kOpenCellsInFinalWindow) {
            zones.push_back(window);
            return zones;
        }
    }
}

}  // namespace

std::int32_t br_world_side(std::uint8_t players) {
    // Aims at about 125 cells per player and picks the odd side whose square is nearest, at least
    // 31. For 10 players the target is 1250: 33 misses by 161, 35 by 25 and 37 by 119, so the side
    // is 35. A tie keeps the smaller side.
    const std::int64_t target = 125 * std::int64_t{players};
    std::int64_t s = 31;
    while (std::abs((s + 2) * (s + 2) - target) < std::abs(s * s - target)) s += 2;
    return static_cast<std::int32_t>(s);
}

void carve_corridor(std::span<std::uint8_t> mask, std::int32_t side, GridCell from, GridCell to, bool row_first) {
    const auto mark = [&](std::int32_t x, std::int32_t y) {
        // Border cells are skipped, so a corridor never marks the outer wall.
        if (x <= 0 || y <= 0 || x >= side - 1 || y >= side - 1) return;
        mask[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(side)] = 1;
    };
    const auto row = [&](std::int32_t y, std::int32_t x0, std::int32_t x1) {
        for (std::int32_t x = std::min(x0, x1); x <= std::max(x0, x1); ++x) mark(x, y);
    };
    const auto column = [&](std::int32_t x, std::int32_t y0, std::int32_t y1) {
        for (std::int32_t y = std::min(y0, y1); y <= std::max(y0, y1); ++y) mark(x, y);
    };
    // Both orders join the same two cells in an L and differ in where the bend lies: at (to.col,
    // from.row) or at (from.col, to.row).
    if (row_first) {
        row(from.row, from.col, to.col);
        column(to.col, from.row, to.row);
    } else {
        column(from.col, from.row, to.row);
        row(to.row, from.col, to.col);
    }
}

bool wall_allowed(std::span<const Tile> tiles, std::int32_t side, std::span<const std::uint8_t> corridors,
                  std::span<const CellRect> rooms, std::int32_t x, std::int32_t y) {
    // Leaves the lane just inside the border free of added walls, and ensures the lookups at (x,
    // y) below are within the grid.
    if (x < 2 || y < 2 || x > side - 3 || y > side - 3) return false;
    const auto at = [side](std::int32_t cx, std::int32_t cy) {
        return static_cast<std::size_t>(cx) + static_cast<std::size_t>(cy) * static_cast<std::size_t>(side);
    };
    const auto open = [&](std::int32_t cx, std::int32_t cy) {
        return cx >= 0 && cy >= 0 && cx < side && cy < side && tiles[at(cx, cy)].kind != TileKind::Wall;
    };
    if (!open(x, y) || corridors[at(x, y)] || in_any_room(rooms, x, y)) return false;

    // No 2 x 2 block of solid cells.
    for (std::int32_t oy = -1; oy <= 0; ++oy)
        for (std::int32_t ox = -1; ox <= 0; ++ox) {
            int solid = 0;
            for (std::int32_t cy = y + oy; cy <= y + oy + 1; ++cy)
                for (std::int32_t cx = x + ox; cx <= x + ox + 1; ++cx)
                    if ((cx != x || cy != y) && !open(cx, cy)) ++solid;
            // The other three cells of a block being solid means (x, y) would complete it.
            if (solid == 3) return false;
        }

    // Right, left, down, up.
    constexpr Vec kSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    Vec neighbours[4];
    int open_count = 0;
    for (const Vec d : kSteps) {
        const std::int32_t nx = x + d.x, ny = y + d.y;
        if (!open(nx, ny)) continue;
        // No open neighbour may be left a dead end.
        int exits = 0;
        // Counts the neighbour's ways out other than (x, y), as if the wall already stood there.
        for (const Vec e : kSteps) {
            const std::int32_t ex = nx + e.x, ey = ny + e.y;
            if ((ex != x || ey != y) && open(ex, ey)) ++exits;
        }
        if (exits < 2) return false;
        neighbours[open_count++] = {nx, ny};
    }
    // With one open neighbour or none there are no two sides to cut apart.
    if (open_count < 2) return true;

    // The open neighbours must stay joined without (x, y), within the 11 x 11
    // window round it and a bounded search.
    constexpr std::int32_t kReach = 5;
    constexpr std::int32_t kWindow = 2 * kReach + 1;
    constexpr int kMaxVisited = 64;
    std::array<std::uint8_t, kWindow * kWindow> seen{};
    const auto local = [&](std::int32_t cx, std::int32_t cy) {
        return static_cast<std::size_t>(cx - x + kReach) + static_cast<std::size_t>(cy - y + kReach) * kWindow;
    };
    std::array<Vec, kWindow * kWindow> queue{};
    std::size_t head = 0, tail = 0;
    queue[tail++] = neighbours[0];
    seen[local(neighbours[0].x, neighbours[0].y)] = 1;
    int visited = 1, reached = 0;
    const int targets = open_count - 1;
    while (head < tail) {
        const Vec c = queue[head++];
        for (const Vec d : kSteps) {
            const std::int32_t nx = c.x + d.x, ny = c.y + d.y;
            // The reach test must come before `local` is used, as a cell outside the window would
            // index past `seen`.
            if ((nx == x && ny == y) || std::abs(nx - x) > kReach || std::abs(ny - y) > kReach || !open(nx, ny)) continue;
            if (seen[local(nx, ny)]) continue;
            seen[local(nx, ny)] = 1;
            ++visited;
            for (int k = 1; k < open_count; ++k)
                if (neighbours[k].x == nx && neighbours[k].y == ny) ++reached;
            // Checked before the limit, so a search that finds its last target on the 64th cell
            // still succeeds. For a gap at (3, 2) between plain pillars, it goes from (3, 3) round
            // a pillar to (3, 1).
            if (reached == targets) return true;
            if (visited >= kMaxVisited) return false;
            queue[tail++] = {nx, ny};
        }
    }
    // False here, as at the limit, means that no way round was found within the bounds. The cells
    // may still be joined further off, but the wall is refused.
    return false;
}

BrWorld generate_br_world(std::uint64_t& rng, std::uint8_t players, const Rules& rules) {
    Grid grid{br_world_side(players), {}};
    BrWorld world;
    world.width = world.height = grid.side;

    // Rooms and corridors are planned before any tile exists, because the later wall stages need
    // both to know where not to build.
    place_rooms(grid, rng, world.rooms);
    const std::vector<std::uint8_t> corridors = corridor_mask(grid.side, rng, world.rooms);
    base_grid(grid);
    clear_rooms(grid, rng, world.rooms);
    corner_walls(grid, corridors, world.rooms);
    const std::vector<std::uint8_t> kinds = region_kinds(grid.side, rng, world.rooms);
    thin_pillars(grid, rng, world.rooms, kinds);
    gap_walls(grid, rng, corridors, world.rooms, kinds);

    std::vector<std::uint8_t> keep_clear(grid.tiles.size(), 0);
    // Starts come before the crates so that lay_crates can skip the cells marked in keep_clear.
    world.starts = place_starts(grid, rng, players, rules, world.rooms, keep_clear);

    std::vector<std::size_t> crates = lay_crates(grid, rng, corridors, world.rooms, kinds, keep_clear);
    const std::vector<Item> bag = drop_bag(rng, crates.size(), rules);
    // The crates were listed row by row; shuffling the list spreads the bag's items over the map.
    // If the bag is shorter than the list, the remaining crates stay empty.
    shuffle(std::span<std::size_t>(crates), rng);
    for (std::size_t k = 0; k < crates.size() && k < bag.size(); ++k) grid.tiles[crates[k]] = crate_with_item(bag[k]);

    // Reads the walls through the grid, so it must run before the tiles are moved into the world.
    world.zones = nest_zones(grid, rng);
    world.tiles = std::move(grid.tiles);
    return world;
}

}  // namespace kestrova::core
