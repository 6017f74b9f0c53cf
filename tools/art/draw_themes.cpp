// The arena themes. Each built-in arena keeps the shapes every arena shares
// (a flat floor with a faint cell edge, stone blocks standing up out of it
// with a darker front face, planked crates) and draws them in its own
// material, matching its name and the colour its lanterns cast:
//   paiol     a powder store: boarded floor, brick vault walls, powder crates
//   cristal   a crystal cave: blue slate glinting with crystal, cold light
//   britagem  a crushing plant: crushed gravel, concrete and steel, hazard stripes
//   escorada  a shored tunnel: packed earth, timber frames holding up the rock
//   ramal     a branch line: ballast, cut granite, red signal lamps
//   gaiolas   the lift cages: steel tread plate, riveted iron, green cage lamps
//   termal    hot vents: black basalt split by glowing red seams
//   alagada   flooded: wet blue flagstones, puddles, mossy dripping stone
//   coracao   the heart of the mine: crimson rock run through with gold
#include <array>
#include <cmath>

#include "themes.hpp"

namespace kestrova::art {

using namespace paint;

namespace {

// The values are positions in the table inside theme(), so Paiol = 0 must stay its first row and
// Coracao = 8 its last. The enum is unscoped because the painters switch on a plain uint16_t, and
// these names serve directly as the case labels. A new theme needs an entry here, a table row and
// a larger array size, plus a case in the switches where it should not take the default look.
enum : uint16_t { Paiol, Cristal, Britagem, Escorada, Ramal, Gaiolas, Termal, Alagada, Coracao };

constexpr Rgb kMoss = hex(0x5e8a46);
constexpr Rgb kMagma = hex(0xff6a1e);
constexpr Rgb kHot = hex(0xffc247);

// Callers treat the result as a fraction from 0 to 1 and draw nothing from a running generator.
// Each property has its own index offset (i for x, i + 20 for y and so on), so changing an offset
// reshuffles the pattern of that tile.
double rr(uint32_t seed, uint32_t i) { return scatter(seed, i); }

// The weights add up to 1 and favour green, as the eye does. They are applied to the components as
// they stand, which is enough here because the result is only compared with another luma.
double luma(Rgb c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

// Shades `c` by `t` away from the floor: darker on a light floor, lighter on a
// dark one, so what stands on the floor never sinks into it.
Rgb away_from(Rgb c, Rgb floor, double t) { return luma(c) < luma(floor) ? darker(c, t) : lighter(c, t * 0.6); }

// Oak, darker than the pine of the crates, for timber set into rock.
constexpr Rgb kOak = hex(0x6e4626);

// A stroke of width 1 centred on 0.5 covers exactly the outermost unit of the tile, so the line
// stays crisp and nothing is lost past the border. Two neighbouring tiles together show a line two
// units wide.
void cell_edge(cairo_t* cr, Rgb floor, double s) {
    cairo_rectangle(cr, 0.5, 0.5, s - 1, s - 1);
    set(cr, darker(floor, 0.28), 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// A four-pointed glint, for crystal and wet sheen.
void glint(cairo_t* cr, double x, double y, double r, Rgb c, double a = 1) {
    // Both control points of each curve are the same point, 0.15 r from the centre on the
    // diagonal. That pulls the sides inward and leaves four thin points at distance r.
    cairo_move_to(cr, x, y - r);
    cairo_curve_to(cr, x + r * 0.15, y - r * 0.15, x + r * 0.15, y - r * 0.15, x + r, y);
    cairo_curve_to(cr, x + r * 0.15, y + r * 0.15, x + r * 0.15, y + r * 0.15, x, y + r);
    cairo_curve_to(cr, x - r * 0.15, y + r * 0.15, x - r * 0.15, y + r * 0.15, x - r, y);
    cairo_curve_to(cr, x - r * 0.15, y - r * 0.15, x - r * 0.15, y - r * 0.15, x, y - r);
    cairo_close_path(cr);
    set(cr, c, a);
    cairo_fill(cr);
}

// A jagged seam from (x, y) running `len` along `angle`.
void seam(cairo_t* cr, double x, double y, double angle, double len, uint32_t seed) {
    // Only the path is built here. The caller sets colour and width and must stroke it, which also
    // clears the path for the next seam. x and y are copies, used as the moving pen.
    cairo_move_to(cr, x, y);
    for (int i = 1; i <= 4; ++i) {
        // Every step bends from the original angle, not from the previous step, by at most 0.6
        // radians either way. The seam therefore zigzags but keeps its heading, and its end lies
        // no farther than len from the start.
        const double a = angle + (rr(seed, uint32_t(i)) - 0.5) * 1.2;
        x += std::cos(a) * len / 4;
        y += std::sin(a) * len / 4;
        cairo_line_to(cr, x, y);
    }
}

// Each seam is drawn three times, wide and dark, then orange, then a thin bright core. With width
// 1.6 the strokes are 3.52, 2.08 and 0.8 wide. The pass loop is the outer one so that where two
// seams cross, the dark rim of one cannot cover the core of the other.
void glowing_seams(cairo_t* cr, uint32_t seed, double s, int count, double width) {
    for (int pass = 0; pass < 3; ++pass)
        for (int i = 0; i < count; ++i) {
            // These numbers depend on seed and i but not on pass, so the three strokes follow the
            // same path. The start keeps 6 units from the border, while the seam itself, up to 30
            // long, may still run off the tile.
            const double x = 6 + rr(seed, uint32_t(i)) * (s - 12), y = 6 + rr(seed, uint32_t(i) + 20) * (s - 12);
            seam(cr, x, y, rr(seed, uint32_t(i) + 40) * 2 * kPi, 14 + rr(seed, uint32_t(i) + 60) * 16, seed + uint32_t(i) * 13);
            const std::array<Rgb, 3> c = {hex(0x2a100c), kMagma, kHot};
            set(cr, c[size_t(pass)], pass == 0 ? 0.9 : 1);
            cairo_set_line_width(cr, width * std::array<double, 3>{2.2, 1.3, 0.5}[size_t(pass)]);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        }
}

// ---- floors ----------------------------------------------------------------

void plain_floor(cairo_t* cr, const Theme& th, uint32_t seed, double s) {
    set(cr, th.floor);
    // cairo_paint fills the whole current clip and not an s by s square, here and in the other
    // floors. How far the colour spreads is thus decided by the clip the caller has set.
    cairo_paint(cr);
    // Pebble centres may fall anywhere on the tile, so those near the border are cut by it or
    // spill over, depending on the clip.
    for (int i = 0; i < 7; ++i) {
        const double x = rr(seed, uint32_t(i)) * s, y = rr(seed, uint32_t(i) + 20) * s, r = 1.5 + rr(seed, uint32_t(i) + 40) * 3;
        ellipse(cr, x, y, r * 1.4, r);
        set(cr, darker(th.floor, 0.18), 0.8);
        cairo_fill(cr);
    }
    for (int i = 0; i < 3; ++i) {
        circle(cr, rr(seed, uint32_t(i) + 60) * s, rr(seed, uint32_t(i) + 70) * s, 1.2);
        set(cr, lighter(th.floor, 0.3), 0.8);
        cairo_fill(cr);
    }
}

// Four boards of height s / 4 run across the tile, each painted with its grain, upper joint and
// nailed end before the next one starts below it.
void board_floor(cairo_t* cr, const Theme& th, uint32_t seed, double s) {
    const double h = s / 4;
    for (int b = 0; b < 4; ++b) {
        // Odd boards lean to the darker tone and even ones to the lighter, by half to the full
        // difference. Neighbours therefore stay distinguishable while tiles with other seeds vary.
        const Rgb wood = mix(th.floor, b % 2 ? darker(th.floor, 0.08) : lighter(th.floor, 0.05), 0.5 + rr(seed, uint32_t(b)) * 0.5);
        cairo_rectangle(cr, 0, b * h, s, h);
        set(cr, wood);
        cairo_fill(cr);
        for (int g = 0; g < 2; ++g) {
            const double y = b * h + 4 + g * 7 + rr(seed, uint32_t(b * 4 + g)) * 2;
            line(cr, 2 + rr(seed, uint32_t(b * 9 + g)) * 20, y, 30 + rr(seed, uint32_t(b * 7 + g)) * 30, y, darker(wood, 0.12), 1);
        }
        line(cr, 0, b * h + 0.5, s, b * h + 0.5, darker(th.floor, 0.38), 1.5);
        // Board ends staggered row by row, nailed down.
        const double joint = std::fmod(13 + b * 23 + (seed % 4) * 9, s);
        line(cr, joint, b * h, joint, (b + 1) * h, darker(th.floor, 0.38), 1.5);
        for (double dy : {4.0, h - 4})
            for (double dx : {-3.0, 3.0}) {
                circle(cr, joint + dx, b * h + dy, 1);
                set(cr, darker(th.floor, 0.5));
                cairo_fill(cr);
            }
    }
}

void crystal_floor(cairo_t* cr, const Theme& th, uint32_t seed, double s) {
    set(cr, th.floor);
    cairo_paint(cr);
    // Flagstones of slate: light edges on their top left, dark cracks between.
    for (int i = 0; i < 3; ++i) {
        // The crack begins 2 units above the tile and is s + 4 long, so one that runs nearly
        // straight down leaves through the bottom edge instead of stopping short of it.
        seam(cr, rr(seed, uint32_t(i)) * s, -2, kPi / 2 + (rr(seed, uint32_t(i) + 5) - 0.5), s + 4, seed + uint32_t(i));
        set(cr, darker(th.floor, 0.35), 0.8);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 4; ++i) {
        const double x = 6 + rr(seed, uint32_t(i) + 30) * (s - 12), y = 6 + rr(seed, uint32_t(i) + 40) * (s - 12);
        ellipse(cr, x, y, 3 + rr(seed, uint32_t(i) + 50) * 3, 2);
        set(cr, lighter(th.floor, 0.12), 0.7);
        cairo_fill(cr);
    }
    // A shard or two of crystal grown through the floor, and glints.
    const int shards = 1 + int(seed % 2);
    // The first shard is pale blue and the second violet, so violet appears only on tiles with an
    // odd seed, which get two.
    for (int i = 0; i < shards; ++i) {
        // The shard spans from x - 3 to x + 4 and from y - 6 to y + 3. The margins of 12 and more
        // keep its outline whole inside the tile.
        const double x = 12 + rr(seed, uint32_t(i) + 80) * (s - 24), y = 14 + rr(seed, uint32_t(i) + 90) * (s - 24);
        cairo_move_to(cr, x - 3, y + 3);
        cairo_line_to(cr, x - 1, y - 5);
        cairo_line_to(cr, x + 2, y - 6);
        cairo_line_to(cr, x + 4, y + 3);
        cairo_close_path(cr);
        fill_ink(cr, i ? hex(0xb89cff) : hex(0x8ae8ff), 1.2);
        line(cr, x - 0.5, y - 4, x - 1.5, y + 2, {1, 1, 1}, 1, 0.7);
    }
    for (int i = 0; i < 3; ++i)
        glint(cr, 6 + rr(seed, uint32_t(i) + 100) * (s - 12), 6 + rr(seed, uint32_t(i) + 110) * (s - 12),
              2 + rr(seed, uint32_t(i) + 120) * 2.5, hex(0xe8fbff), 0.9);
}

// Two themes share this floor and differ in the number and size of the chips. Later chips lie over
// earlier ones, which gives the heaped look.
void gravel_floor(cairo_t* cr, const Theme& th, uint32_t seed, double s, int chips, double size) {
    set(cr, th.floor);
    cairo_paint(cr);
    for (int i = 0; i < chips; ++i) {
        // The index blocks are 200 apart, so x, y, size and angle use separate numbers as long as
        // chips does not exceed 200.
        const double x = rr(seed, uint32_t(i)) * s, y = rr(seed, uint32_t(i) + 200) * s, r = size * (0.6 + rr(seed, uint32_t(i) + 400) * 0.8);
        const double a = rr(seed, uint32_t(i) + 600) * kPi;
        cairo_new_sub_path(cr);
        for (int k = 0; k < 5; ++k) {
            // Corners sit 72 degrees apart, each at 0.7 to 1 times r, which gives an irregular
            // five-sided stone. The 0.8 on the vertical part of py flattens it a little.
            const double t = a + k * 2 * kPi / 5, rk = r * (0.7 + 0.3 * rr(seed, uint32_t(i * 5 + k) + 800));
            const double px = x + std::cos(t) * rk, py = y + std::sin(t) * rk * 0.8;
            if (k == 0) cairo_move_to(cr, px, py);
            else cairo_line_to(cr, px, py);
        }
        cairo_close_path(cr);
        // One number picks both the side and the strength: below 0.45 a chip is darkened by 0.2 to
        // 0.245, otherwise lightened by about 0.17 to 0.25. No chip ends up close to the floor
        // colour and vanishes.
        const double v = rr(seed, uint32_t(i) + 1000);
        set(cr, v < 0.45 ? darker(th.floor, 0.2 + 0.1 * v) : lighter(th.floor, 0.1 + 0.15 * v), 0.9);
        cairo_fill(cr);
    }
}

void earth_floor(cairo_t* cr, const Theme& th, uint32_t seed, double s) {
    set(cr, th.floor);
    cairo_paint(cr);
    // Dust swept into soft drifts, a few stones, boot prints of the miners.
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, rr(seed, uint32_t(i)) * s, rr(seed, uint32_t(i) + 10) * s, 14, 6);
        set(cr, lighter(th.floor, 0.12), 0.45);
        cairo_fill(cr);
    }
    for (int i = 0; i < 5; ++i) {
        const double x = rr(seed, uint32_t(i) + 20) * s, y = rr(seed, uint32_t(i) + 30) * s;
        ellipse(cr, x, y, 2.5 + rr(seed, uint32_t(i) + 40) * 2, 2);
        fill_ink(cr, darker(th.floor, 0.15), 1, 0.6);
    }
    // Only odd seeds carry the two prints, always at the same spot, so they turn up on some tiles
    // and not on others.
    if (seed % 2) {
        for (int i = 0; i < 2; ++i) {
            rrect(cr, 22 + i * 10, 18 + i * 16, 6, 10, 3);
            set(cr, darker(th.floor, 0.16), 0.55);
            cairo_fill(cr);
        }
    }
}

// This floor takes no seed, so every plate is identical and the pattern continues evenly from tile
// to tile.
void plate_floor(cairo_t* cr, const Theme& th, double s) {
    set(cr, th.floor);
    cairo_paint(cr);
    // Tread plate: raised diamonds in rows, a seam round the plate and rivets.
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            // Eight steps of 8 units span 64, so the loop counts are tied to that tile size. Odd
            // rows are shifted by half a step, which puts their last mark on the right border at x
            // = 64.
            const double x = 4 + col * 8 + (row % 2) * 4, y = 4 + row * 8;
            // The slant flips like the colours of a chessboard: row 0, column 0 leans one way, row
            // 0, column 1 the other.
            const double d = row % 2 == col % 2 ? 1 : -1;
            line(cr, x - 2, y - 2 * d, x + 2, y + 2 * d, lighter(th.floor, 0.28), 2);
            // The thin dark line follows the light one a unit lower and reads as the shadow of the
            // raised mark, so it has to be drawn second.
            line(cr, x - 1.2, y - 1.2 * d + 1, x + 2.4, y + 2.4 * d + 1, darker(th.floor, 0.3), 1);
        }
    rrect(cr, 1.5, 1.5, s - 3, s - 3, 3);
    set(cr, darker(th.floor, 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (double x : {5.0, s - 5})
        for (double y : {5.0, s - 5}) {
            circle(cr, x, y, 1.8);
            fill_ink(cr, lighter(th.floor, 0.3), 1);
        }
}

void basalt_floor(cairo_t* cr, const Theme& th, uint32_t seed, double s) {
    set(cr, th.floor);
    cairo_paint(cr);
    for (int i = 0; i < 5; ++i) {
        ellipse(cr, rr(seed, uint32_t(i)) * s, rr(seed, uint32_t(i) + 9) * s, 6 + rr(seed, uint32_t(i) + 18) * 6, 4);
        set(cr, darker(th.floor, 0.25), 0.7);
        cairo_fill(cr);
    }
    // The heat shows through: a warm glow round red-hot seams.
    const double gx = 16 + rr(seed, 50) * (s - 32), gy = 16 + rr(seed, 51) * (s - 32);
    // The outer stop has zero alpha, and a cairo gradient continues its last colour beyond the
    // radius. Painting the whole tile therefore changes nothing more than 26 units from the
    // centre.
    cairo_pattern_t* g = cairo_pattern_create_radial(gx, gy, 0, gx, gy, 26);
    cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.35, 0.1, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, 1.0, 0.35, 0.1, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context holds its own reference to its source, so this releases only the one obtained
    // from the create call. Without it each tile would leak a pattern.
    cairo_pattern_destroy(g);
    // The seams come after the glow so that it tints the basalt and not their dark rims.
    glowing_seams(cr, seed, s, 2, 1.6);
}

void wet_floor(cairo_t* cr, const Theme& th, uint32_t seed, double s) {
    set(cr, th.floor);
    cairo_paint(cr);
    // Flagstones, wet: dark joints, a puddle of standing water, sheen.
    line(cr, 0, 30 + (seed % 3) * 3, s, 30 + (seed % 3) * 3, darker(th.floor, 0.35), 1.5);
    // The two upright joints must end on the horizontal one, so they repeat its height, 30 + (seed
    // % 3) * 3. With seed 5 that height is 36, the upper joint stands at x = 26 and the lower at x
    // = 34. A change to the height has to be made in all three lines.
    line(cr, 20 + (seed % 4) * 6, 0, 20 + (seed % 4) * 6, 30 + (seed % 3) * 3, darker(th.floor, 0.35), 1.5);
    line(cr, 44 - (seed % 3) * 5, 30 + (seed % 3) * 3, 44 - (seed % 3) * 5, s, darker(th.floor, 0.35), 1.5);
    // The ranges are matched to a tile of 64: the centre lies between 18 and 46 and the half width
    // is at most 18, so the puddle reaches 0 or 64 at the extreme and is not cut off.
    const double px = 18 + rr(seed, 1) * 28, py = 16 + rr(seed, 2) * 30, rx = 10 + rr(seed, 3) * 8, ry = 5 + rr(seed, 4) * 3;
    ellipse(cr, px, py, rx, ry);
    set(cr, hex(0x2f6a9e), 0.85);
    cairo_fill(cr);
    ellipse(cr, px - rx * 0.25, py - ry * 0.3, rx * 0.45, ry * 0.35);
    set(cr, hex(0xa8dcff), 0.55);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        const double x = rr(seed, uint32_t(i) + 10) * s, y = rr(seed, uint32_t(i) + 20) * s;
        line(cr, x, y, x + 6, y - 2, hex(0xd0ecff), 1.2, 0.45);
    }
    glint(cr, px + rx * 0.4, py - ry * 0.2, 2.5, {1, 1, 1}, 0.8);
}

void veined_floor(cairo_t* cr, const Theme& th, uint32_t seed, double s) {
    set(cr, th.floor);
    cairo_paint(cr);
    for (int i = 0; i < 4; ++i) {
        ellipse(cr, rr(seed, uint32_t(i)) * s, rr(seed, uint32_t(i) + 9) * s, 7, 4);
        set(cr, darker(th.floor, 0.2), 0.6);
        cairo_fill(cr);
    }
    // Veins of red ore, faintly alive, and flecks of gold.
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass lays a dark band 3 wide, the second a bright line of 1.2 along the same
        // path, since the numbers do not depend on pass. Both bands are down before any bright
        // line, so crossings stay bright.
        for (int i = 0; i < 2; ++i) {
            seam(cr, rr(seed, uint32_t(i) + 30) * s, rr(seed, uint32_t(i) + 31) * s, rr(seed, uint32_t(i) + 32) * 2 * kPi, 30,
                 seed * 3 + uint32_t(i));
            set(cr, pass ? hex(0xf0607a) : hex(0x8a1830), pass ? 0.9 : 0.8);
            cairo_set_line_width(cr, pass ? 1.2 : 3);
            cairo_stroke(cr);
        }
    }
    for (int i = 0; i < 4; ++i) {
        circle(cr, rr(seed, uint32_t(i) + 50) * s, rr(seed, uint32_t(i) + 60) * s, 1.3);
        set(cr, kGold);
        cairo_fill(cr);
    }
}

// ---- walls -----------------------------------------------------------------

// The block every wall is: a top face, a darker front face where it stands
// out of the floor, the ink round it. `texture` draws on the top face.
template <class F>
void block(cairo_t* cr, Rgb top, double s, F&& texture) {
    // The order matters: flat top, texture, front face, then ink. The front face covers the lowest
    // 13 units, so a texture has only the height above s - 13 in full view, and whatever it draws
    // lower shows through very faintly.
    rrect(cr, 2, 2, s - 4, s - 4, 6);
    set(cr, top);
    cairo_fill(cr);
    // A clip can only be narrowed, so the save and restore pair is what removes it again. Clipping
    // also consumes the path, which is why the outline is built anew for the ink.
    cairo_save(cr);
    rrect(cr, 2, 2, s - 4, s - 4, 6);
    cairo_clip(cr);
    // The texture works in tile coordinates and may overshoot, as the clip trims it to the rounded
    // block. Colours and line widths it sets are undone by the restore, but a path it left
    // unfinished would be filled together with the front face.
    texture();
    cairo_rectangle(cr, 0, s - 13, s, 13);
    set(cr, darker(top, 0.42), 0.92);
    cairo_fill(cr);
    line(cr, 3, s - 13, s - 3, s - 13, darker(top, 0.6), 1.5, 0.8);
    cairo_restore(cr);
    // The ink is drawn outside the clip, otherwise the outer half of its 3 unit stroke would be
    // cut away.
    rrect(cr, 2, 2, s - 4, s - 4, 6);
    set(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void bolts(cairo_t* cr, double s, Rgb c) {
    // The lower pair sits at s - 22 and not near the bottom, to stay on the top face: at s = 64
    // the centre is at 42 and the front begins at 51.
    for (double x : {11.0, s - 11})
        for (double y : {10.0, s - 22}) {
            circle(cr, x, y, 3);
            fill_ink(cr, c, 1.5);
        }
}

void masonry(cairo_t* cr, Rgb c, double s, uint32_t seed) {
    line(cr, 4, (s - 13) / 2, s - 4, (s - 13) / 2, darker(c, 0.35), 2);
    // Both upright joints move by the same 0, 6 or 12, so they keep a distance of s / 6 - 6, about
    // 4.7 at s = 64. The seed can thus vary the wall without ever lining the two courses up.
    const double off = (seed % 3) * 6;
    line(cr, s / 2 + off - 6, 4, s / 2 + off - 6, (s - 13) / 2, darker(c, 0.35), 2);
    line(cr, s / 3 + off, (s - 13) / 2, s / 3 + off, s - 13, darker(c, 0.35), 2);
    shine(cr, 8, 6, s - 22, 5);
}

void bricks(cairo_t* cr, Rgb c, double s, uint32_t seed) {
    // Five rows of 10.2 make 51, the height of the top face at s = 64. The mortar is laid first
    // over the whole tile and shows through the 2.4 unit gaps between the smaller bricks.
    const double h = 10.2;
    cairo_rectangle(cr, 0, 0, s, s);
    set(cr, hex(0xcdb08a));
    cairo_fill(cr);
    for (int row = 0; row < 5; ++row) {
        const double y = 2 + row * h;
        // Counting starts at -1 because odd rows are shifted by 10. Their first brick begins at x
        // = -10 and its right half fills the left edge, where a gap would otherwise open.
        for (int b = -1; b < 4; ++b) {
            const double x = b * 20 + (row % 2) * 10;
            rrect(cr, x + 1.2, y + 1.2, 17.6, h - 2.4, 1.5);
            set(cr, mix(c, row % 2 ? darker(c, 0.14) : lighter(c, 0.08), rr(seed, uint32_t(row * 5 + b + 1))));
            cairo_fill(cr);
        }
    }
    shine(cr, 8, 4, s - 26, 3, 0.3);
}

void crystal_cluster(cairo_t* cr, double x, double y, double k, Rgb c) {
    // Each row holds sideways offset, lean in radians and height factor. The middle shard is the
    // tallest: with k = 1.1 it is 20 * 1.1 * 1.15 = 25.3 high.
    const std::array<std::array<double, 3>, 3> shards{{{-7, -0.35, 0.8}, {0, 0.05, 1.15}, {7, 0.4, 0.85}}};
    for (const auto& sh : shards) {
        cairo_save(cr);
        // The origin moves to the foot of the shard before the rotation, so it leans about its
        // base and all three stay rooted on the line y.
        cairo_translate(cr, x + sh[0] * k, y);
        cairo_rotate(cr, sh[1]);
        const double h = 20 * k * sh[2], w = 4.5 * k;
        cairo_move_to(cr, -w, 0);
        cairo_line_to(cr, -w, -h + w);
        cairo_line_to(cr, 0, -h);
        cairo_line_to(cr, w, -h + w);
        cairo_line_to(cr, w, 0);
        cairo_close_path(cr);
        fill_ink(cr, c, 2);
        cairo_rectangle(cr, 0, -h + w, w, h - w);
        set(cr, darker(c, 0.25), 0.6);
        cairo_fill(cr);
        line(cr, -w * 0.45, -h + w * 1.4, -w * 0.45, -w * 0.6, {1, 1, 1}, 1.4, 0.75);
        cairo_restore(cr);
    }
}

void hazard_band(cairo_t* cr, double y, double h, double s) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, y, s, h);
    cairo_clip(cr);
    set(cr, hex(0xf2c230));
    cairo_paint(cr);
    // Every stripe is 6 wide, repeats at 12 and shifts right by h over the height h, hence 45
    // degrees. The range runs past both sides so that the slanted ends leave no bare yellow
    // corner, and the clip trims the surplus. All stripes go into one path, filled once after the
    // loop.
    for (int i = -2; i < 8; ++i) {
        cairo_move_to(cr, i * 12, y + h);
        cairo_line_to(cr, i * 12 + 6, y + h);
        cairo_line_to(cr, i * 12 + 6 + h, y);
        cairo_line_to(cr, i * 12 + h, y);
        cairo_close_path(cr);
    }
    set(cr, hex(0x2a2426));
    cairo_fill(cr);
    cairo_restore(cr);
    line(cr, 0, y, s, y, kInk, 1.5);
    line(cr, 0, y + h, s, y + h, kInk, 1.5);
}

void timber_frame(cairo_t* cr, double s, bool brace) {
    const Rgb beam = kOak;
    for (double x : {9.0, s - 9}) {
        // The posts end at s - 12, one unit below the top of the front face, which is painted
        // later and hides their feet.
        cairo_rectangle(cr, x - 4.5, 2, 9, s - 14);
        fill_ink(cr, beam, 2);
        line(cr, x - 2, 6, x - 2, s - 18, lighter(beam, 0.25), 1.2, 0.7);
    }
    cairo_rectangle(cr, 2, 6, s - 4, 9);
    fill_ink(cr, lighter(beam, 0.08), 2);
    line(cr, 6, 9, s - 10, 9, {1, 1, 1}, 1.4, 0.35);
    if (brace) {
        // The same line drawn twice, 7 wide in ink and 4.5 in wood, leaves an outline of 1.25 on
        // each side.
        line(cr, 13, s - 16, s - 13, 17, kInk, 7);
        line(cr, 13, s - 16, s - 13, 17, beam, 4.5);
    }
}

void lintel(cairo_t* cr, double s) {
    const Rgb beam = kOak;
    cairo_rectangle(cr, 2, 18, s - 4, 9);
    fill_ink(cr, beam, 2);
    line(cr, 6, 21, s - 10, 21, {1, 1, 1}, 1.4, 0.35);
    for (double x : {12.0, s - 12}) {
        circle(cr, x, 22.5, 1.6);
        set(cr, kInk);
        cairo_fill(cr);
    }
}

void lamp(cairo_t* cr, double x, double y, Rgb c) {
    // The gradient reaches zero alpha at 14, the radius of the circle filled with it, so the halo
    // has no visible rim. The housing must follow, or the halo would tint it.
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, 14);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    circle(cr, x, y, 14);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    rrect(cr, x - 5, y - 6, 10, 12, 3);
    fill_ink(cr, hex(0x3a3638), 1.5);
    circle(cr, x, y, 3.4);
    fill_ink(cr, lighter(c, 0.3), 1.2);
    circle(cr, x - 1, y - 1, 1.2);
    set(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
}

void rivets_row(cairo_t* cr, double y, double s, Rgb c) {
    // At s = 64 this places rivets at 8, 20, 32, 44 and 56. The limit s - 4 keeps one from landing
    // on the block's outline.
    for (double x = 8; x < s - 4; x += 12) {
        circle(cr, x, y, 1.8);
        fill_ink(cr, lighter(c, 0.3), 1);
    }
}

}  // namespace

// Floor, wall and crate painters all take their colours from here, so one row changes a whole
// arena consistently. The table is static and built on the first call.
Theme theme(uint16_t t) {
    // floor, stone, crate wood, accent
    static const std::array<Theme, 9> themes = {{
        {hex(0xbf9a6c), hex(0x858a96), hex(0x8a4e30), hex(0xd8402e)},  // paiol: boards, grey brick, powder crates
        {hex(0x323c54), hex(0x76849e), hex(0xae8a5e), hex(0x8ae8ff)},  // cristal: slate and crystal
        {hex(0xaaa598), hex(0x8e8a82), hex(0xb08444), hex(0xf2c230)},  // britagem: gravel, concrete, steel
        {hex(0x8a6a48), hex(0x5c5654), hex(0xdcae68), hex(0xe8a040)},  // escorada: earth and timber
        {hex(0x9c968e), hex(0x687487), hex(0x9a6c42), hex(0xe0443a)},  // ramal: ballast, granite
        {hex(0x8c9896), hex(0x4c5858), hex(0xa8865a), hex(0x7cf08c)},  // gaiolas: tread plate, iron
        {hex(0x2e1e1c), hex(0x7a6c6a), hex(0xb07a44), hex(0xff6a1e)},  // termal: basalt, magma
        {hex(0x6e8898), hex(0x3c4e58), hex(0x908a68), hex(0x5ad0e8)},  // alagada: wet flags, moss
        {hex(0x4e2030), hex(0x9a4450), hex(0x7a4a30), hex(0xf2c14e)},  // coracao: crimson rock, gold
    }};
    // t is unsigned, so this one comparison covers every bad index. From 9 upwards the neutral
    // colours below are returned, and they pair with the default cases of the painters.
    if (t < themes.size()) return themes[t];
    return {hex(0xa88a66), hex(0x7d6e63), hex(0xb07a3e), kGold};
}

void themed_floor(cairo_t* cr, uint16_t t, uint32_t seed, double s) {
    const Theme th = theme(t);
    switch (t) {
        case Paiol: board_floor(cr, th, seed, s); break;
        case Cristal: crystal_floor(cr, th, seed, s); break;
        case Britagem: gravel_floor(cr, th, seed, s, 46, 2.6); break;
        case Escorada: earth_floor(cr, th, seed, s); break;
        case Ramal:
            gravel_floor(cr, th, seed, s, 60, 2.4);
            // The specks use indices from 1500 on, beyond the highest one the 60 chips draw (59 *
            // 5 + 4 + 800 = 1099), so their places do not follow those of the stones.
            for (int i = 0; i < 5; ++i) {
                circle(cr, rr(seed, uint32_t(i) + 1500) * s, rr(seed, uint32_t(i) + 1600) * s, 1.4);
                set(cr, hex(0xa0522d), 0.8);
                cairo_fill(cr);
            }
            break;
        case Gaiolas: plate_floor(cr, th, s); break;
        case Termal: basalt_floor(cr, th, seed, s); break;
        case Alagada: wet_floor(cr, th, seed, s); break;
        case Coracao: veined_floor(cr, th, seed, s); break;
        default: plain_floor(cr, th, seed, s); break;
    }
    // The edge goes on last and for every theme, since the materials above would cover it and
    // players could no longer read the grid.
    cell_edge(cr, th.floor, s);
}

// which selects the form: 1 is the variant, 2 the border, and anything else the ordinary wall. The
// theme's drawing is handed to block() as its texture, so the front face and ink are the same for
// all themes.
void themed_wall(cairo_t* cr, uint16_t t, int which, uint32_t seed, double s) {
    const Theme th = theme(t);
    const bool border = which == 2, alt = which == 1;
    // Border blocks move further from the floor's brightness. In Paiol the stone is darker than
    // the boards and gets darker by 0.22; in Cristal it is lighter than the slate and gets lighter
    // by 0.132.
    const Rgb top = border ? away_from(th.wall, th.floor, 0.22) : th.wall;
    // Capturing by reference is sound because block() calls the lambda before it returns and does
    // not keep it.
    block(cr, top, s, [&] {
        switch (t) {
            case Paiol:
                bricks(cr, top, s, seed);
                if (alt) {  // a warning plate on the vault: no open flame
                    rrect(cr, s / 2 - 11, 12, 22, 20, 3);
                    fill_ink(cr, hex(0xf2e8d0), 2);
                    cairo_move_to(cr, s / 2, 15);
                    cairo_line_to(cr, s / 2 + 8, 29);
                    cairo_line_to(cr, s / 2 - 8, 29);
                    cairo_close_path(cr);
                    fill_ink(cr, th.accent, 1.5);
                }
                break;
            case Cristal:
                for (int i = 0; i < 3; ++i) {
                    // A crack starts at 4 and is s - 20 long, so it ends at s - 16 at the lowest,
                    // just above the front face.
                    seam(cr, 6 + rr(seed, uint32_t(i)) * (s - 12), 4, kPi / 2, s - 20, seed + uint32_t(i));
                    set(cr, darker(top, 0.35));
                    cairo_set_line_width(cr, 1.5);
                    cairo_stroke(cr);
                }
                shine(cr, 8, 5, s - 24, 4, 0.25);
                if (alt) crystal_cluster(cr, s / 2, s - 16, 1.1, hex(0xb89cff));
                else crystal_cluster(cr, 18 + (seed % 3) * 12, s - 17, 0.55, th.accent);
                break;
            case Britagem:
                rrect(cr, 8, 7, s - 16, s - 26, 3);
                fill_ink(cr, hex(0x6c7078), 2);
                rivets_row(cr, 11, s, hex(0x6c7078));
                shine(cr, 11, 9, s - 30, 3, 0.3);
                // The band covers s - 24 to s - 16 and so hides the lower edge of the steel panel,
                // which is why it is drawn after it. Border blocks carry it too and are told apart
                // by their shade and bolts.
                if (alt || border) hazard_band(cr, s - 24, 8, s);
                break;
            case Escorada:
                // Rock; the variant and the border are held up by timber.
                masonry(cr, top, s, seed);
                if (alt) timber_frame(cr, s, true);
                if (border) lintel(cr, s);
                break;
            case Ramal:
                masonry(cr, top, s, seed);
                for (double x : {6.0, s / 2 + 2}) line(cr, x, 5, x + 20, 5, lighter(top, 0.25), 1.5, 0.6);
                if (alt) lamp(cr, s / 2, 22, th.accent);
                break;
            case Gaiolas:
                line(cr, s / 2, 2, s / 2, s - 13, darker(top, 0.35), 2);
                rivets_row(cr, 7, s, top);
                rivets_row(cr, s - 19, s, top);
                for (double x : {7.0, s / 2 - 5, s / 2 + 5, s - 7})
                    for (double y = 13; y < s - 20; y += 9) {
                        circle(cr, x, y, 1.6);
                        fill_ink(cr, lighter(top, 0.3), 1);
                    }
                shine(cr, 8, 4, s / 2 - 14, 3, 0.3);
                if (alt) lamp(cr, s / 2, 24, th.accent);
                break;
            case Termal: {
                // The top of a basalt column: a hexagon with red-hot joints.
                cairo_new_sub_path(cr);
                for (int i = 0; i < 6; ++i) {
                    const double a = i * kPi / 3;
                    // The centre is that of the visible top face, (32, 25.5) at s = 64, and not of
                    // the tile. The radii of 20 and 17 keep the hexagon clear of the front face.
                    const double x = s / 2 + std::cos(a) * 20, y = (s - 13) / 2 + std::sin(a) * 17;
                    if (i == 0) cairo_move_to(cr, x, y);
                    else cairo_line_to(cr, x, y);
                }
                cairo_close_path(cr);
                set(cr, lighter(top, 0.1));
                cairo_fill_preserve(cr);
                set(cr, kMagma, 0.9);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
                shine(cr, s / 2 - 12, 10, 16, 3, 0.2);
                // Passing s - 10 as the size keeps the starting points at most at s - 16, so no
                // seam begins on the front face.
                if (alt) glowing_seams(cr, seed + 3, s - 10, 2, 2);
                break;
            }
            case Alagada:
                masonry(cr, top, s, seed);
                // Water running down the stone, moss where it meets the floor.
                for (int i = 0; i < 2 + (alt ? 2 : 0); ++i) {
                    const double x = 10 + rr(seed, uint32_t(i)) * (s - 20);
                    line(cr, x, 8 + rr(seed, uint32_t(i) + 4) * 10, x + 1, s - 14, hex(0x9ad8ff), 1.6, 0.55);
                }
                for (int i = 0; i < 5; ++i) {
                    // The moss is centred at s - 15 with a radius of 4 to 7. The front face, drawn
                    // later, cuts off its lower part, and what remains looks like a fringe along
                    // the edge.
                    circle(cr, 6 + i * 13 + rr(seed, uint32_t(i) + 8) * 4, s - 15, 4 + rr(seed, uint32_t(i) + 9) * 3);
                    set(cr, kMoss);
                    cairo_fill(cr);
                }
                break;
            case Coracao:
                masonry(cr, top, s, seed);
                seam(cr, 4, 14 + (seed % 3) * 6, 0.25, s - 8, seed);
                set(cr, kGold);
                cairo_set_line_width(cr, 2.4);
                cairo_stroke(cr);
                if (alt) {  // a red heart-stone set in the rock, glowing
                    cairo_pattern_t* g = cairo_pattern_create_radial(s / 2, 24, 0, s / 2, 24, 16);
                    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.3, 0.4, 0.7);
                    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.3, 0.4, 0);
                    cairo_set_source(cr, g);
                    circle(cr, s / 2, 24, 16);
                    cairo_fill(cr);
                    cairo_pattern_destroy(g);
                    cairo_move_to(cr, s / 2, 34);
                    cairo_line_to(cr, s / 2 - 9, 22);
                    cairo_line_to(cr, s / 2 - 5, 15);
                    cairo_line_to(cr, s / 2 + 5, 15);
                    cairo_line_to(cr, s / 2 + 9, 22);
                    cairo_close_path(cr);
                    fill_ink(cr, hex(0xe8304a), 2);
                    line(cr, s / 2 - 4, 18, s / 2 - 6, 22, {1, 1, 1}, 1.5, 0.7);
                }
                break;
            default:
                masonry(cr, top, s, seed);
                if (alt)
                    for (int i = 0; i < 3; ++i) {
                        circle(cr, 18 + i * 12, 20 + (i % 2) * 10, 3.5);
                        fill_ink(cr, th.accent, 1.5);
                    }
                break;
        }
        // The bolts come after the theme's texture so that no brick or panel covers them, but they
        // are still inside the clip of the block.
        if (border) bolts(cr, s, t == Termal ? hex(0x8a6a60) : hex(0x9aa0a6));
    });
}

// Nothing is painted outside the crate or barrel except its soft shadow, so the surroundings keep
// what was there before. There is no seed, so a theme has one look for each of the two.
void themed_crate(cairo_t* cr, uint16_t t, bool barrel, double s) {
    const Theme th = theme(t);
    const Rgb wood = th.crate;
    const Rgb metal = t == Coracao ? kGold : t == Cristal || t == Gaiolas ? hex(0xa8b0b8) : hex(0x6e6a70);
    if (barrel) {  // a barrel seen from above, hooped
        circle(cr, s / 2, s / 2 + 2, s / 2 - 5);
        set(cr, {0, 0, 0}, 0.25);
        cairo_fill(cr);
        circle(cr, s / 2, s / 2, s / 2 - 5);
        // Staves a shade darker than the crates' boards, so a barrel stands out on a light floor.
        const Rgb staves = luma(wood) < luma(th.floor) ? darker(wood, 0.16) : wood;
        fill_ink(cr, t == Paiol ? hex(0x3a2a26) : staves, 3);
        for (int i = 0; i < 6; ++i) {
            const double a = i * kPi / 3 + 0.3;
            // The stave lines run from 8 to 21 units from the centre. At s = 64 the hoop covers
            // 21.5 to 24.5, so they stop just short of it.
            line(cr, s / 2 + std::cos(a) * 8, s / 2 + std::sin(a) * 8, s / 2 + std::cos(a) * 21, s / 2 + std::sin(a) * 21,
                 darker(wood, 0.3), 1.2);
        }
        circle(cr, s / 2, s / 2, s / 2 - 9);
        set(cr, metal);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        circle(cr, s / 2, s / 2, 5);
        fill_ink(cr, t == Paiol ? th.accent : darker(wood, 0.4), 1.5);
        shine(cr, 16, 11, 16, 4);
        return;
    }
    rrect(cr, 5, 6, s - 10, s - 10, 4);
    set(cr, {0, 0, 0}, 0.25);
    cairo_fill(cr);
    rrect(cr, 5, 4, s - 10, s - 10, 4);
    fill_ink(cr, wood, 3);
    // The joints divide the body's height s - 10 into thirds, at 22 and 40 for s = 64, which makes
    // three planks.
    for (double y : {4 + (s - 10) / 3, 4 + 2 * (s - 10) / 3}) line(cr, 7, y, s - 7, y, darker(wood, 0.35), 2);
    line(cr, 10, 9, s - 10, s - 11, darker(wood, 0.45), 4);
    switch (t) {
        case Paiol:  // a powder crate: red band and the flame mark
            cairo_rectangle(cr, 6, s / 2 - 7, s - 12, 11);
            fill_ink(cr, th.accent, 2);
            // The mark sits at s / 2 - 1.5, the middle of the band, which runs from s / 2 - 7 to s
            // / 2 + 4.
            circle(cr, s / 2, s / 2 - 1.5, 4);
            fill_ink(cr, hex(0xf2e8d0), 1.2);
            break;
        case Britagem:
        case Gaiolas:
        case Coracao:  // strapped
            for (double x : {15.0, s - 15}) {
                cairo_rectangle(cr, x - 3, 4, 6, s - 10);
                fill_ink(cr, metal, 1.5);
            }
            break;
        case Cristal:
        case Ramal:  // iron corners
            // The plates are 10 wide, so starting at s - 15 and s - 16 makes them flush with the
            // body's right edge at s - 5 and its bottom at s - 6.
            for (double x : {5.0, s - 15})
                for (double y : {4.0, s - 16}) {
                    rrect(cr, x, y, 10, 10, 2);
                    fill_ink(cr, metal, 1.5);
                }
            break;
        case Termal: {  // scorched by the heat round its edges
            // Within 10 units of the centre the wood stays unmarked, then the scorch grows to 0.6
            // alpha at s / 2. The corners lie beyond that radius and keep the full strength.
            cairo_pattern_t* g = cairo_pattern_create_radial(s / 2, s / 2, 10, s / 2, s / 2, s / 2);
            cairo_pattern_add_color_stop_rgba(g, 0, 0.1, 0.05, 0.03, 0);
            cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.05, 0.03, 0.6);
            cairo_set_source(cr, g);
            rrect(cr, 6, 5, s - 12, s - 12, 4);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            break;
        }
        case Alagada:  // soaked up to a waterline, moss on it
            cairo_rectangle(cr, 6, s - 24, s - 12, 18);
            set(cr, hex(0x1c3040), 0.35);
            cairo_fill(cr);
            line(cr, 6, s - 24, s - 6, s - 24, hex(0x9ad8ff), 1.5, 0.6);
            for (int i = 0; i < 3; ++i) {
                circle(cr, 12 + i * 18, s - 9, 3);
                set(cr, kMoss);
                cairo_fill(cr);
            }
            break;
        default: break;
    }
    // The outline is inked a second time because bands, straps and stains reach the border and
    // cover the inner half of the first stroke.
    rrect(cr, 5, 4, s - 10, s - 10, 4);
    set(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    shine(cr, 10, 7, s - 28, 4);
}

}  // namespace kestrova::art
