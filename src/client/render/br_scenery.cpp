/*
 * Divides a battle-royale world into theme regions and marks its own rock, all computed from the
 * match state. build_br_regions compares the stored rooms, zones, width and theme with the match
 * and rebuilds only when one differs. A rebuild takes the rock mask first, then stops if the map
 * has a fixed theme. Otherwise it gathers seed rectangles, gives each a theme and assigns every
 * cell to a room or to the nearest seed, with noise bending the borders.
 */
#include "client/render/br_scenery.hpp"

#include <cmath>

#include "client/render/cell_tiles.hpp"
#include "core/maps/registry.hpp"

namespace kestrova::client::br_scenery {

namespace {

// Works on unsigned values so that the multiplication wraps instead of overflowing.
std::uint32_t mix(std::uint32_t h) {
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return h;
}

// The seed only shifts the window onto one fixed lattice, by seed columns and minus seed rows. The
// remainder 0 to 999 maps to -1 up to 0.998, so 1 is never reached.
float lattice_value(std::int32_t seed, std::int32_t ix, std::int32_t iy) {
    const std::uint32_t h = mix(static_cast<std::uint32_t>(seed + ix) * 0x9E3779B1u ^
                                static_cast<std::uint32_t>(iy - seed) * 0x85EBCA77u);
    return static_cast<float>(h % 1000) / 500.0f - 1.0f;
}

// Zero anywhere within the rectangle, whose last cell is x + w - 1. With x 4 and w 3 it covers 4
// to 6, so a point in the same row at 9 is 3 away.
float distance_to(float x, float y, const CellRect& r) {
    const float dx = std::max(x - static_cast<float>(r.x + r.w - 1), std::max(static_cast<float>(r.x) - x, 0.0f));
    const float dy = std::max(y - static_cast<float>(r.y + r.h - 1), std::max(static_cast<float>(r.y) - y, 0.0f));
    return std::sqrt(dx * dx + dy * dy);
}

// Yields kRegionsNoTheme both for a map that is not custom and for a custom id that is not found;
// the caller then computes regions.
std::uint8_t map_theme(const core::Game& game) {
    const auto* custom = std::get_if<core::map_choice::Custom>(&game.map_choice);
    if (!custom) return kRegionsNoTheme;
    const core::MapDef* def = core::find_map(custom->id);
    return def ? def->map.theme : kRegionsNoTheme;
}

std::vector<std::uint8_t> rock_mask(const core::Game& game, const core::BrState& br) {
    std::vector<std::uint8_t> rock(static_cast<std::size_t>(game.width) * static_cast<std::size_t>(game.height), 0);
    // Once the closing spiral has begun, solid cells of the final zone off the
    // world's pillar lattice are blocks sudden death dropped, not rock.
    const CellRect last = br.zones.empty() ? CellRect{0, 0, 15, 13} : br.zones.back();
    for (std::int32_t r = 0; r < game.height; ++r)
        for (std::int32_t c = 0; c < game.width; ++c) {
            const std::size_t i = core::cell_index(game, c, r);
            // Cells beyond the tile list are skipped and stay 0, like everything that is not a
            // wall.
            if (i >= game.tiles.size() || game.tiles[i].kind != core::TileKind::Wall) continue;
            const bool inside = c >= last.x && c <= last.x + last.w - 1 && r >= last.y && r <= last.y + last.h - 1;
            if (game.wall_drops != 0 && inside) {
                // The outer edge stays rock even off the pillar lattice. Inside it, a wall at
                // column 4, row 4 counts, while one at column 3, row 4 does not.
                const bool border = r == 0 || r == game.height - 1 || c == 0 || c == game.width - 1;
                if (!border && !((r % 2 == 0) && (c % 2 == 0))) continue;
            }
            rock[i] = 1;
        }
    return rock;
}

}  // namespace

// Blends the four surrounding lattice values with a smoothstep weight, which flattens the slope at
// each node and hides the 6-cell grid. Column 8 lies a third of the way between nodes and gets a
// weight of about 0.26. Floor, unlike a cast, also rounds negative cells down.
float region_noise(std::int32_t seed, std::int32_t col, std::int32_t row) {
    const float cx = static_cast<float>(col) / 6.0f;
    const float cy = static_cast<float>(row) / 6.0f;
    const float fxf = std::floor(cx);
    const float fyf = std::floor(cy);
    const float tx = cx - fxf;
    const float ty = cy - fyf;
    const float sx = (3.0f - 2.0f * tx) * tx * tx;
    const float sy = (3.0f - 2.0f * ty) * ty * ty;
    const auto fx = static_cast<std::int32_t>(fxf);
    const auto fy = static_cast<std::int32_t>(fyf);
    const float v00 = lattice_value(seed, fx, fy);
    const float v10 = lattice_value(seed, fx + 1, fy);
    const float v01 = lattice_value(seed, fx, fy + 1);
    const float v11 = lattice_value(seed, fx + 1, fy + 1);
    const float top = v00 + (v10 - v00) * sx;
    const float bottom = v01 + (v11 - v01) * sx;
    return top + (bottom - top) * sy;
}

void build_br_regions(BrRegions& regions, const core::Game& game) {
    const auto* br = core::mode_as<core::BrState>(game);
    if (!br) {
        // Width 0 means already cleared, so nothing is written on later frames outside this mode.
        if (regions.width == 0) return;
        regions = BrRegions{};
        return;
    }
    const std::uint8_t theme = map_theme(game);
    const auto width = static_cast<std::uint32_t>(std::max(game.width, 0));
    // Tiles are not compared, so walls that fall later do not alter the stored rock. For a build
    // that happens after the drops have begun, rock_mask filters them out itself.
    if (regions.width == width && regions.rooms == br->rooms && regions.zones == br->zones && regions.theme == theme)
        return;

    BrRegions next;
    next.rooms = br->rooms;
    next.zones = br->zones;
    next.rock = rock_mask(game, *br);
    next.width = width;
    next.theme = theme;
    if (theme != kRegionsNoTheme) {
        regions = std::move(next);
        return;
    }

    const std::vector<CellRect>& rooms = br->rooms;
    std::vector<CellRect> seeds = rooms;
    // With fewer than four rooms, quarter points of the world fill in as one-cell seeds. Width 41
    // gives q 10 and p 30. The first room's hash picks the starting point, and a point within q
    // cells of a seed is passed over, so there may still be fewer than four. Without rooms the
    // first point always qualifies, so seeds is never empty.
    if (seeds.size() < 4) {
        const std::int32_t w = game.width;
        const std::int32_t q = w / 4;
        const std::int32_t p = w - q - 1;
        const std::array<std::array<std::int32_t, 2>, 4> points{{{q, q}, {p, q}, {q, p}, {p, p}}};
        const std::uint32_t start = rooms.empty() ? 0 : render::cell_hash(rooms[0].x, rooms[0].y) & 3;
        for (std::uint32_t k = 0; k < 4; ++k) {
            const auto& pt = points[(start + k) % 4];
            if (seeds.size() > 3) break;
            bool far = true;
            for (const CellRect& s : seeds)
                if (!(distance_to(static_cast<float>(pt[0]), static_cast<float>(pt[1]), s) > static_cast<float>(q)))
                    far = false;
            if (far) seeds.push_back(CellRect{pt[0], pt[1], 1, 1});
        }
    }
    // A step of 3 shares no factor with 8, so the first eight seeds all get different themes: base
    // 5 gives 5, 0, 3, 6 and so on.
    const std::uint32_t base = rooms.empty() ? 0 : render::cell_hash(rooms[0].y, rooms[0].x);
    std::vector<std::uint8_t> seed_theme(seeds.size());
    for (std::size_t k = 0; k < seeds.size(); ++k)
        seed_theme[k] = static_cast<std::uint8_t>((base + 3 * static_cast<std::uint32_t>(k)) % 8);
    const std::int32_t s = rooms.empty() ? 17
                                         : static_cast<std::int32_t>(static_cast<std::uint32_t>(rooms[0].x) * 31u +
                                                                     static_cast<std::uint32_t>(rooms[0].y) * 97u);
    const auto s2 = static_cast<std::int32_t>(static_cast<std::uint32_t>(s) + 131u);

    next.themes.reserve(static_cast<std::size_t>(width) * width);
    for (std::int32_t r = 0; r < static_cast<std::int32_t>(width); ++r)
        for (std::int32_t c = 0; c < static_cast<std::int32_t>(width); ++c) {
            std::optional<std::uint8_t> chosen;
            // Rooms come first in seeds, so index k fits both lists. Each room claims its cells
            // plus a one-cell rim, and where rims overlap the earlier room wins.
            for (std::size_t k = 0; k < rooms.size() && !chosen; ++k) {
                const CellRect& room = rooms[k];
                if (room.x - 1 <= c && c <= room.x + room.w && room.y - 1 <= r && r <= room.y + room.h)
                    chosen = seed_theme[k];
            }
            if (!chosen && seeds.size() == 1) chosen = seed_theme[0];
            if (!chosen) {
                // Shifts the cell by up to 2.4 cells on each axis before measuring, which makes
                // the borders wavy. The separate seeds s and s2 keep the two shifts from being the
                // same.
                const float wx = static_cast<float>(c) + 2.4f * region_noise(s, c, r);
                const float wy = static_cast<float>(r) + 2.4f * region_noise(s2, c, r);
                std::size_t best = 0;
                float best_d = distance_to(wx, wy, seeds[0]);
                for (std::size_t k = 1; k < seeds.size(); ++k) {
                    const float d = distance_to(wx, wy, seeds[k]);
                    // The strict comparison leaves a tie with the earlier seed, so the result does
                    // not waver.
                    if (d < best_d) best = k, best_d = d;
                }
                chosen = seed_theme[best];
            }
            next.themes.push_back(*chosen);
        }
    regions = std::move(next);
}

}  // namespace kestrova::client::br_scenery
