/*
 * Turns a cell's glyph into sprite ids, tints and flips without changing the document. The caller
 * fetches a theme's sprite set once and passes it to cell_look for each cell; cell_look hashes the
 * position to choose variants, starts from a plain floor and lets the glyph replace the floor or
 * add a picture on top. Rails also look at their four neighbours.
 */
#include "client/editor/view/cell_look.hpp"

#include <array>

#include "client/editor/doc.hpp"

namespace kestrova::client::editor::view {

namespace {

// With floor 3706 the border walls start at 3710, the inner walls are 3713 and 3714, and the
// crates 3715 and 3716.
constexpr ThemeSprites themed(SpriteId track, SpriteId floor) {
    // Each theme's scenery follows its floors: four floors, three border
    // walls, two inner walls, two crates.
    return {true, track, floor, floor + 4, floor + 7, floor + 8, floor + 9, floor + 10};
}

constexpr ThemeSprites kNone{false, 0, 0, 25, 23, 24, 28, 29};

// Successive track bases lie 44 apart: six rail shapes of four variants take offsets 0 to 23, and
// the five other track glyphs take 24 to 43.
constexpr std::array<ThemeSprites, 9> kThemes{
    themed(4563, 3706), themed(4607, 3721), themed(4651, 3736), themed(4695, 3751), themed(4739, 3766),
    themed(4783, 3781), themed(4827, 3796), themed(4871, 3811), themed(4915, 3826),
};

bool is_track(char32_t g) { return g == U'=' || g == U'@'; }

}  // namespace

const ThemeSprites& theme_sprites(std::uint8_t theme) { return theme < kThemes.size() ? kThemes[theme] : kNone; }

// The casts make negative positions wrap instead of overflowing. The shifts bring high bits down:
// after the multiplications alone, the low two bits would depend on just the low two bits of
// column and row, and h % 4 would repeat every four cells.
std::uint32_t cell_hash(std::int32_t column, std::int32_t row) {
    std::uint32_t h = (static_cast<std::uint32_t>(column) * 0x9E3779B1u) ^ (static_cast<std::uint32_t>(row) * 0x85EBCA77u);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

int rail_shape(const EditorDoc& doc, std::int32_t column, std::int32_t row) {
    // Outside the map reads as wall, which never joins.
    const bool left = is_track(doc_tile_at(doc, column - 1, row));
    const bool right = is_track(doc_tile_at(doc, column + 1, row));
    const bool up = is_track(doc_tile_at(doc, column, row - 1));
    const bool down = is_track(doc_tile_at(doc, column, row + 1));
    // A straight run wins over a bend, so a junction with left, up and down joined gives 1. A
    // single side neighbour gives 0, and a rail with no neighbours gives 1.
    if (left && right) return 0;
    if (left || right) {
        if (up && down) return 1;
        if (up) return left ? 3 : 2;
        if (down) return left ? 5 : 4;
        return 0;
    }
    return 1;
}

CellLook cell_look(const EditorDoc& doc, std::int32_t width, std::int32_t height, std::int32_t column,
                   std::int32_t row, const ThemeSprites& s) {
    const char32_t g = doc_tile_at(doc, column, row);
    const std::uint32_t h = cell_hash(column, row);
    const SpriteId v = h % 4;
    CellLook look;
    look.floor = s.floor_base + v;
    if ((column + row) % 2 == 0) look.floor_tint = {0.93f, 0.93f, 0.93f, 1.0f};
    const auto track = [&](SpriteId offset, SpriteId plain) { return s.themed ? s.track_base + offset + v : plain; };
    switch (g) {
        case U'#': {
            const bool border = column == 0 || row == 0 || column == width - 1 || row == height - 1;
            // Border walls choose among three pictures; inner walls use the second one for about
            // one cell in five.
            look.over = border ? s.border_wall_base + h % 3 : (h % 5 == 0 ? s.inner_wall_b : s.inner_wall_a);
            break;
        }
        case U'.':
            look.over = v == 0 ? s.crate_b : s.crate_a;
            look.over_tint = {1, 1, 1, 0.45f};
            break;
        case U'b': look.over = v == 0 ? s.crate_b : s.crate_a; break;
        case U'/': look.over = 2421; break;
        case U'\\': look.over = 2422; break;
        case U'1':
        case U'2':
        case U'3':
        case U'4': look.over = 148 + 68 * static_cast<SpriteId>(g - U'1'); break;
        case U'<': look.floor = 2437, look.floor_flip_x = true; break;
        case U'>': look.floor = 2437; break;
        case U'^': look.floor = 2441, look.floor_flip_y = true; break;
        case U'v': look.floor = 2441; break;
        case U'=': {
            const auto shape = static_cast<SpriteId>(rail_shape(doc, column, row));
            // Themed rails have four variants a shape: base 4563, shape 3 and v = 2 give 4563 + 12
            // + 2 = 4577. Without a theme there is one picture a shape.
            look.floor = s.themed ? s.track_base + 4 * shape + v : 2445 + shape;
            break;
        }
        case U'@': look.floor = track(24, 2451); break;
        case U'n': look.floor = track(28, 2454); break;
        case U's': look.floor = track(32, 2455); break;
        case U'w': look.floor = track(36, 2456); break;
        case U'e': look.floor = track(40, 2457); break;
        case U'~': look.floor = 2452; break;
        case U'A': look.floor = 2458, look.over = 2434; break;
        case U'B':
            look.floor = 2458, look.over = 2434;
            look.over_tint = {0.75f, 0.80f, 1.0f, 1.0f};
            break;
        case U'C': look.over = 37; break;
        case U'D': look.over = 2676; break;
        case U'E': look.over = 2427; break;
        case U'G': look.over = 89; break;
        case U'K': look.over = 2663; break;
        case U'L': look.over = 2425; break;
        case U'N': look.over = 3676; break;
        case U'P': look.over = 2786; break;
        case U'R': look.over = 2761; break;
        case U'S': look.over = 2671; break;
        case U'T': look.over = 2774; break;
        case U'X': look.over = 2664; break;
        case U'o': look.over = 2418; break;
        default: break;
    }
    // The checkerboard shade belongs to the plain floor, so a glyph that replaced the floor gets
    // its tint back to white.
    if (look.floor != s.floor_base + v) look.floor_tint = {};
    return look;
}

}  // namespace kestrova::client::editor::view
