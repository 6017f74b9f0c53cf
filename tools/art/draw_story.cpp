// The told scenes' pictures, 800 x 448 each: the mine's mouth at dusk and
// sealed with its fuse lit, the branch tunnels and the gallery of powder, the
// cavern of the heart, the fool's gold bursting, its heap and the glow that
// leads on down, the true heart's blast, the silence after it, the
// sunrise outside, and the daybreak behind the credits. The menu hero's miners act in
// them; everything else is the cells' style: flat shapes, the warm dark
// outline, one highlight, light from lamps and crystals.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "draw.hpp"
#include "paint.hpp"

namespace kestrova::art {
namespace {

using namespace paint;

constexpr double W = 800, H = 448;
constexpr Rgb kRockDark = hex(0x2a1d22), kRock = hex(0x4a3436), kRockLight = hex(0x6e5048);
constexpr Rgb kWood = hex(0x8a5a32), kWoodDark = hex(0x5e3a20), kKelmit = hex(0xb47cff), kPyrite = hex(0xf2c14e);

uint32_t mix32(uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}
double rnd(uint32_t seed, uint32_t i) { return (mix32(seed * 7919u + i) & 0xffff) / 65535.0; }

void glow(cairo_t* cr, double x, double y, double r, Rgb c, double a) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a);
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, a * 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    circle(cr, x, y, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void vertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, y0, W, y1 - y0);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A cave wall of rounded chunks, darker towards the edges of the picture.
void rock_wall(cairo_t* cr, uint32_t seed, Rgb base) {
    vertical(cr, 0, H, darker(base, 0.35), darker(base, 0.6));
    for (uint32_t i = 0; i < 70; ++i) {
        const double x = rnd(seed, i) * W, y = rnd(seed, i + 100) * H, r = 26 + rnd(seed, i + 200) * 40;
        const double edge = std::min(1.0, std::fabs(x - W / 2) / (W / 2));
        ellipse(cr, x, y, r, r * 0.72);
        set(cr, mix(base, kRockDark, 0.2 + 0.5 * edge + 0.2 * rnd(seed, i + 300)));
        cairo_fill_preserve(cr);
        set(cr, kInk, 0.35);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// The floor from y to the bottom: packed earth with pebbles.
void ground(cairo_t* cr, double y, Rgb c, uint32_t seed) {
    cairo_rectangle(cr, 0, y, W, H - y);
    set(cr, c);
    cairo_fill(cr);
    line(cr, 0, y, W, y, kInk, 3, 0.6);
    for (uint32_t i = 0; i < 30; ++i) {
        ellipse(cr, rnd(seed, i) * W, y + 8 + rnd(seed, i + 50) * (H - y - 10), 3 + rnd(seed, i + 9) * 5, 2.5);
        set(cr, darker(c, 0.3), 0.8);
        cairo_fill(cr);
    }
}

// Rails from the bottom edge to a vanishing point.
void rails(cairo_t* cr, double bx, double vx, double vy, double spread) {
    for (int i = 0; i < 9; ++i) {
        const double t = std::pow(i / 9.0, 1.5);
        const double y = H - (H - vy) * t, half = spread * (1 - t);
        const double cx = bx + (vx - bx) * t;
        line(cr, cx - half * 1.25, y, cx + half * 1.25, y, kWoodDark, 7 * (1 - t) + 1.5);
    }
    for (int i = -1; i <= 1; i += 2) line(cr, bx + i * spread, H, vx, vy, hex(0x9a9aa8), 4);
}

// A timber-framed tunnel mouth: the dark hole, two posts and a lintel.
void tunnel(cairo_t* cr, double cx, double bottom, double w, double h, Rgb inside) {
    cairo_move_to(cr, cx - w / 2, bottom);
    cairo_line_to(cr, cx - w / 2, bottom - h * 0.62);
    cairo_curve_to(cr, cx - w / 2, bottom - h * 1.05, cx + w / 2, bottom - h * 1.05, cx + w / 2, bottom - h * 0.62);
    cairo_line_to(cr, cx + w / 2, bottom);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, bottom - h * 0.4, 0, cx, bottom - h * 0.4, w * 0.6);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.02, 0.01, 0.03);
    cairo_pattern_add_color_stop_rgb(p, 1, inside.r, inside.g, inside.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    set(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const double post = std::max(10.0, w * 0.09);
    for (int i = -1; i <= 1; i += 2) {
        rrect(cr, cx + i * (w / 2 - post / 2) - post / 2, bottom - h * 0.82, post, h * 0.82, 2);
        fill_ink(cr, kWood, 3);
    }
    rrect(cr, cx - w / 2 - post * 0.6, bottom - h * 0.9, w + post * 1.2, post * 1.1, 2);
    fill_ink(cr, kWood, 3);
    shine(cr, cx - w / 2, bottom - h * 0.89, w * 0.5, post * 0.3, 0.25);
}

void lantern(cairo_t* cr, double x, double y, double k = 1) {
    glow(cr, x, y + 10 * k, 70 * k, hex(0xffd27a), 0.55);
    line(cr, x, y - 14 * k, x, y, kInk, 2 * k);
    rrect(cr, x - 7 * k, y, 14 * k, 18 * k, 3 * k);
    fill_ink(cr, hex(0xfff0b0), 2.5 * k);
    rrect(cr, x - 9 * k, y - 3 * k, 18 * k, 5 * k, 2 * k);
    fill_ink(cr, hex(0x3a2a20), 2 * k);
}

// A six-sided shard standing at (x, y), tilted by `lean`.
void crystal(cairo_t* cr, double x, double y, double h, double lean, Rgb c, double glow_a = 0.5) {
    glow(cr, x, y - h * 0.5, h * 1.1, c, glow_a);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, lean);
    const double w = h * 0.32;
    cairo_move_to(cr, -w, 0);
    cairo_line_to(cr, -w, -h * 0.72);
    cairo_line_to(cr, 0, -h);
    cairo_line_to(cr, w, -h * 0.72);
    cairo_line_to(cr, w, 0);
    cairo_close_path(cr);
    fill_ink(cr, c, 3);
    cairo_move_to(cr, -w * 0.2, 0);
    cairo_line_to(cr, -w * 0.2, -h * 0.75);
    cairo_line_to(cr, 0, -h);
    cairo_line_to(cr, -w, -h * 0.72);
    cairo_line_to(cr, -w, 0);
    cairo_close_path(cr);
    set(cr, lighter(c, 0.45), 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
}

void crystal_cluster(cairo_t* cr, double x, double y, double h, Rgb c, uint32_t seed) {
    for (int i = 0; i < 4; ++i) {
        const double dx = (rnd(seed, uint32_t(i)) - 0.5) * h * 0.9, hh = h * (0.55 + 0.45 * rnd(seed, uint32_t(i + 10)));
        crystal(cr, x + dx, y, hh, dx / h * 0.9, c, 0.25);
    }
}

// A miner of the menu's stage, feet at (x, y), `h` pixels tall.
void miner(cairo_t* cr, int race, int frame, double x, double y, double h, bool mirror = false) {
    const double scale = h / 96;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (mirror) cairo_scale(cr, -1, 1);
    cairo_translate(cr, -32 * scale, -92 * scale);
    draw_hero(cr, race, frame, scale);
    cairo_restore(cr);
}

void star_burst(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points, Rgb c, double a) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double ang = i * kPi / points, r = i % 2 ? r_in : r_out;
        const double x = cx + std::cos(ang) * r, y = cy + std::sin(ang) * r;
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    set(cr, c, a);
    cairo_fill(cr);
}

// A heart-shaped crystal mass: the Heart of the Mine and its false twin.
void heart(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    glow(cr, cx, cy, r * 2.6, c, 0.55);
    cairo_move_to(cr, cx, cy + r * 0.95);
    cairo_curve_to(cr, cx - r * 1.5, cy - r * 0.1, cx - r * 0.9, cy - r * 1.25, cx, cy - r * 0.55);
    cairo_curve_to(cr, cx + r * 0.9, cy - r * 1.25, cx + r * 1.5, cy - r * 0.1, cx, cy + r * 0.95);
    cairo_close_path(cr);
    fill_ink(cr, c, 4);
    // Facets: the heart is cut stone, not flesh.
    for (double f : {-0.45, 0.0, 0.45}) line(cr, cx + f * r, cy - r * 0.6, cx + f * r * 0.4, cy + r * 0.7, darker(c, 0.3), 2.5);
    cairo_move_to(cr, cx - r * 0.85, cy - r * 0.55);
    cairo_curve_to(cr, cx - r * 0.7, cy - r * 0.9, cx - r * 0.35, cy - r * 0.85, cx - r * 0.2, cy - r * 0.6);
    set(cr, lighter(c, 0.7), 0.8);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

void debris(cairo_t* cr, double cx, double cy, double r, uint32_t seed, Rgb c) {
    for (uint32_t i = 0; i < 18; ++i) {
        const double a = rnd(seed, i) * 2 * kPi, d = r * (0.6 + rnd(seed, i + 30) * 0.7);
        const double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d * 0.8, s = 5 + rnd(seed, i + 60) * 9;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        rrect(cr, -s / 2, -s / 2, s, s * 0.7, 1.5);
        fill_ink(cr, i % 3 ? c : kRockLight, 2);
        cairo_restore(cr);
    }
}

void hills_at_dusk(cairo_t* cr, Rgb sky_top, Rgb sky_low, Rgb sun, double sun_y) {
    vertical(cr, 0, H, sky_top, sky_low);
    glow(cr, 620, sun_y, 260, sun, 0.55);
    circle(cr, 620, sun_y, 44);
    set(cr, lighter(sun, 0.35));
    cairo_fill(cr);
    for (int layer = 0; layer < 2; ++layer) {
        cairo_move_to(cr, 0, H);
        for (int x = 0; x <= 800; x += 40) {
            const double y = 250 + layer * 40 + std::sin(x * 0.011 + layer * 2) * 30 + std::sin(x * 0.031) * 12;
            cairo_line_to(cr, x, y);
        }
        cairo_line_to(cr, W, H);
        cairo_close_path(cr);
        set(cr, mix(hex(0x3a2a48), hex(0x2a1d22), layer * 0.6));
        cairo_fill(cr);
    }
}

// The hill the mine is dug into, with its mouth.
void mine_mouth(cairo_t* cr, double cx, double ground_y) {
    cairo_move_to(cr, cx - 330, ground_y);
    cairo_curve_to(cr, cx - 250, ground_y - 230, cx + 120, ground_y - 260, cx + 300, ground_y);
    cairo_close_path(cr);
    fill_ink(cr, kRock, 3.5);
    for (uint32_t i = 0; i < 14; ++i) {
        ellipse(cr, cx - 220 + rnd(7, i) * 440, ground_y - 40 - rnd(7, i + 20) * 120, 16 + rnd(7, i + 40) * 14, 10);
        set(cr, kRockLight, 0.5);
        cairo_fill(cr);
    }
    tunnel(cr, cx, ground_y, 150, 150, hex(0x1a1016));
}

void scene_prologue_mouth(cairo_t* cr) {
    hills_at_dusk(cr, hex(0x3b3566), hex(0xe08a5a), hex(0xffb35a), 230);
    mine_mouth(cr, 400, 360);
    ground(cr, 360, hex(0x5a4030), 3);
    rails(cr, 400, 400, 352, 90);
    lantern(cr, 300, 230, 1.2);
    // A sign by the door: a plank on a post.
    line(cr, 560, 360, 560, 290, kWoodDark, 7);
    rrect(cr, 520, 276, 90, 30, 3);
    fill_ink(cr, kWood, 3);
    line(cr, 535, 291, 595, 291, kInk, 3);
    miner(cr, 0, 2, 210, 430, 170);
    miner(cr, 1, 5, 600, 432, 160, true);
}

// The mouth a grandfather sealed with dynamite, opened the same way: boards
// across it and a bundle with its fuse lit.
void scene_prologue_sealed(cairo_t* cr) {
    hills_at_dusk(cr, hex(0x2a2850), hex(0x9a5a6a), hex(0xff9a5a), 300);
    mine_mouth(cr, 400, 380);
    for (int i = 0; i < 4; ++i) {  // the boards nailed across the mouth
        const double y = 262 + i * 30, tilt = (i % 2 ? -1 : 1) * 0.06;
        cairo_save(cr);
        cairo_translate(cr, 400, y);
        cairo_rotate(cr, tilt);
        rrect(cr, -88, -10, 176, 20, 3);
        fill_ink(cr, i % 2 ? kWood : kWoodDark, 3);
        for (int n = -1; n <= 1; n += 2) {
            circle(cr, n * 70, 0, 2.5);
            set(cr, hex(0xc8c8d0));
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    ground(cr, 380, hex(0x4a3428), 13);
    // The bundle of sticks at the door, its fuse curling to a spark.
    for (int i = 0; i < 3; ++i) {
        rrect(cr, 372 + i * 18, 340, 16, 44, 6);
        fill_ink(cr, hex(0xd6403a), 2.5);
    }
    line(cr, 372, 362, 428, 362, kInk, 4);
    cairo_move_to(cr, 400, 340);
    cairo_curve_to(cr, 420, 300, 470, 330, 490, 300);
    set(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    glow(cr, 490, 298, 60, hex(0xffd27a), 0.9);
    star_burst(cr, 490, 298, 16, 5, 6, hex(0xfff4c0), 1);
    miner(cr, 2, 1, 190, 440, 160);
    miner(cr, 3, 6, 640, 442, 160, true);
}

void scene_branches(cairo_t* cr) {
    rock_wall(cr, 21, kRock);
    ground(cr, 330, hex(0x4a3428), 21);
    tunnel(cr, 230, 330, 170, 190, hex(0x24161c));
    tunnel(cr, 570, 330, 170, 190, hex(0x24161c));
    rails(cr, 400, 230, 322, 80);
    rails(cr, 400, 570, 322, 80);
    // A signpost at the fork.
    line(cr, 400, 360, 400, 230, kWoodDark, 8);
    for (int i = -1; i <= 1; i += 2) {
        cairo_move_to(cr, 400, 236 + (i + 1) * 18);
        cairo_line_to(cr, 400 + i * 70, 236 + (i + 1) * 18);
        cairo_line_to(cr, 400 + i * 84, 250 + (i + 1) * 18);
        cairo_line_to(cr, 400 + i * 70, 264 + (i + 1) * 18);
        cairo_line_to(cr, 400, 264 + (i + 1) * 18);
        cairo_close_path(cr);
        fill_ink(cr, kWood, 3);
    }
    lantern(cr, 230, 120);
    lantern(cr, 570, 120);
    miner(cr, 0, 3, 120, 440, 140);
    miner(cr, 1, 0, 690, 440, 140, true);
}

void scene_tunnel_cart(cairo_t* cr) {
    rock_wall(cr, 31, hex(0x4e3a34));
    // A long gallery: timber sets shrinking to a dark end.
    for (int i = 5; i >= 0; --i) {
        const double k = std::pow(0.72, i), w = 760 * k, h = 420 * k, cx = 400, bottom = 250 + 190 * k;
        rrect(cr, cx - w / 2, bottom - h, w * 0.06 + 4, h, 2);
        fill_ink(cr, kWood, 2 + 2 * k);
        rrect(cr, cx + w / 2 - w * 0.06 - 4, bottom - h, w * 0.06 + 4, h, 2);
        fill_ink(cr, kWood, 2 + 2 * k);
        rrect(cr, cx - w / 2, bottom - h, w, h * 0.07 + 3, 2);
        fill_ink(cr, kWood, 2 + 2 * k);
    }
    glow(cr, 400, 250, 60, hex(0xffd27a), 0.3);
    rails(cr, 400, 400, 252, 110);
    // The cart heaped with ore and a glinting shard.
    rrect(cr, 300, 300, 200, 80, 8);
    fill_ink(cr, hex(0x7a6a66), 4);
    for (uint32_t i = 0; i < 7; ++i) {
        circle(cr, 320 + i * 27, 296 - rnd(3, i) * 14, 20);
        fill_ink(cr, i % 3 ? kRockLight : kPyrite, 2.5);
    }
    crystal(cr, 440, 290, 40, 0.3, kKelmit, 0.35);
    for (int i = 0; i < 2; ++i) {
        circle(cr, 335 + i * 130, 384, 18);
        fill_ink(cr, hex(0x3a3038), 3);
    }
    // A crate of dynamite beside the track.
    rrect(cr, 600, 330, 110, 80, 4);
    fill_ink(cr, kWood, 3.5);
    for (int i = 0; i < 3; ++i) {
        rrect(cr, 616 + i * 28, 306, 20, 34, 5);
        fill_ink(cr, hex(0xd6403a), 2.5);
    }
    // Powder barrels along the wall, and a fuse burning far down the gallery.
    for (int i = 0; i < 3; ++i) {
        const double x = 40 + i * 62, y = 300 - (i == 1 ? 40 : 0);
        ellipse(cr, x + 30, y + 40, 28, 40);
        fill_ink(cr, hex(0x7a4a2a), 3);
        for (double dy : {-22.0, 22.0}) line(cr, x + 4, y + 40 + dy, x + 56, y + 40 + dy, hex(0x3a3038), 4);
    }
    glow(cr, 430, 246, 26, hex(0xffd27a), 0.9);
    star_burst(cr, 430, 246, 7, 2.5, 5, hex(0xfff4c0), 1);
    lantern(cr, 160, 90, 1.1);
    miner(cr, 2, 0, 150, 444, 150);
    miner(cr, 3, 4, 680, 440, 130, true);
}

void scene_heart_cavern(cairo_t* cr) {
    rock_wall(cr, 41, hex(0x3e2e40));
    glow(cr, 400, 200, 380, hex(0xff7ab0), 0.35);
    for (int i = 0; i < 3; ++i) {  // the heart's beat as rings of light
        ellipse(cr, 400, 200, 150 + i * 55, 110 + i * 40);
        set(cr, hex(0xffb0d8), 0.35 - i * 0.1);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    // The rock table it rests on.
    cairo_move_to(cr, 260, H);
    cairo_line_to(cr, 300, 300);
    cairo_line_to(cr, 500, 300);
    cairo_line_to(cr, 540, H);
    cairo_close_path(cr);
    fill_ink(cr, kRock, 3.5);
    heart(cr, 400, 200, 90, hex(0xe86aa0));
    crystal_cluster(cr, 90, H, 110, kKelmit, 12);
    crystal_cluster(cr, 720, H, 120, kKelmit, 13);
    miner(cr, 3, 0, 200, 444, 120);
    miner(cr, 2, 0, 620, 444, 120, true);
    miner(cr, 0, 0, 700, 446, 110, true);
}

void scene_gold_burst(cairo_t* cr) {
    rock_wall(cr, 51, hex(0x4a3a2a));
    glow(cr, 400, 210, 420, kPyrite, 0.5);
    star_burst(cr, 400, 210, 300, 120, 14, hex(0xffe9a0), 0.5);
    star_burst(cr, 400, 210, 190, 80, 10, hex(0xffffff), 0.6);
    heart(cr, 400, 214, 86, kPyrite);
    // It cracks: zigzags of light through the gold.
    cairo_move_to(cr, 388, 140);
    cairo_line_to(cr, 410, 190);
    cairo_line_to(cr, 380, 230);
    cairo_line_to(cr, 405, 290);
    set(cr, hex(0xffffff));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    debris(cr, 400, 210, 200, 52, kPyrite);
    miner(cr, 0, 9, 130, 446, 150);
    miner(cr, 1, 10, 680, 446, 140, true);
}

void scene_gold_heap(cairo_t* cr) {
    rock_wall(cr, 61, hex(0x4a3a2a));
    ground(cr, 340, hex(0x4e3a28), 61);
    // Fool's gold grows in cubes: a heap of them.
    for (uint32_t i = 0; i < 26; ++i) {
        const double x = 250 + rnd(62, i) * 300, y = 340 - rnd(62, i + 40) * rnd(62, i + 80) * 150, s = 22 + rnd(62, i + 9) * 26;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, (rnd(62, i + 7) - 0.5) * 0.8);
        rrect(cr, -s / 2, -s / 2, s, s, 2);
        fill_ink(cr, mix(kPyrite, hex(0xb08a30), rnd(62, i + 3) * 0.6), 2.5);
        shine(cr, -s / 2 + 3, -s / 2 + 3, s * 0.4, s * 0.18, 0.5);
        cairo_restore(cr);
    }
    glow(cr, 400, 300, 200, kPyrite, 0.25);
    lantern(cr, 620, 110);
    miner(cr, 1, 1, 200, 444, 160);  // the goblin weighs a nugget in his hand
    circle(cr, 236, 352, 11);
    fill_ink(cr, kPyrite, 2.5);
    miner(cr, 0, 0, 620, 444, 150, true);
}

void scene_gold_way_back(cairo_t* cr) {
    rock_wall(cr, 71, hex(0x3e3036));
    // The gallery climbs to the left towards daylight.
    cairo_move_to(cr, 0, 260);
    cairo_line_to(cr, 800, 400);
    cairo_line_to(cr, 800, H);
    cairo_line_to(cr, 0, H);
    cairo_close_path(cr);
    fill_ink(cr, hex(0x4a3428), 3);
    // The samples' glow shows the way on down, to the sealed hatch.
    for (int i = 0; i < 6; ++i) {
        const double x = 250 + i * 70, y = 312 + i * 12.5;
        glow(cr, x, y - 30, 22, kKelmit, 0.7);
        circle(cr, x, y - 30, 4);
        set(cr, lighter(kKelmit, 0.6));
        cairo_fill(cr);
    }
    rrect(cr, 650, 230, 120, 160, 8);
    fill_ink(cr, hex(0x5a5a66), 4);
    for (double y = 260; y < 380; y += 40) line(cr, 654, y, 766, y, hex(0x3a3a44), 4);
    circle(cr, 710, 310, 18);
    fill_ink(cr, kKelmit, 3);
    glow(cr, 710, 310, 60, kKelmit, 0.6);
    miner(cr, 3, 4, 420, 352, 130);
    miner(cr, 0, 4, 300, 334, 130);
    miner(cr, 1, 4, 190, 318, 124);
}

void scene_true_blast(cairo_t* cr) {
    rock_wall(cr, 81, hex(0x2e2440));
    glow(cr, 400, 200, 430, kKelmit, 0.6);
    star_burst(cr, 400, 200, 320, 110, 16, hex(0xe0c8ff), 0.5);
    star_burst(cr, 400, 200, 180, 70, 12, hex(0xffffff), 0.7);
    crystal(cr, 400, 300, 200, 0, kKelmit, 0.2);
    crystal(cr, 330, 310, 130, -0.35, hex(0x9a6af0), 0.1);
    crystal(cr, 470, 310, 140, 0.35, hex(0x9a6af0), 0.1);
    debris(cr, 400, 200, 230, 82, kKelmit);
    miner(cr, 2, 9, 120, 446, 150);
    miner(cr, 0, 10, 690, 446, 140, true);
}

// After the blast: the Mother gone dark and grey, dust settling, the crew
// standing in the quiet.
void scene_true_silence(cairo_t* cr) {
    rock_wall(cr, 91, hex(0x2c2630));
    ground(cr, 350, hex(0x342c34), 91);
    crystal(cr, 400, 352, 190, 0, hex(0x6a6470), 0.0);
    crystal(cr, 330, 352, 120, -0.35, hex(0x5a5460), 0.0);
    crystal(cr, 470, 352, 130, 0.35, hex(0x5a5460), 0.0);
    for (uint32_t i = 0; i < 40; ++i) {  // dust in the air
        circle(cr, rnd(95, i) * W, rnd(95, i + 50) * 330, 1.5 + rnd(95, i + 90) * 2.5);
        set(cr, hex(0xc8b8a8), 0.35);
        cairo_fill(cr);
    }
    lantern(cr, 140, 80, 1.0);
    miner(cr, 1, 0, 150, 446, 140);
    miner(cr, 2, 0, 250, 446, 140);
    miner(cr, 3, 0, 560, 446, 140, true);
    miner(cr, 0, 0, 660, 446, 140, true);
}

void scene_true_sunrise(cairo_t* cr) {
    hills_at_dusk(cr, hex(0x6aa0d8), hex(0xffd89a), hex(0xfff0a0), 170);
    mine_mouth(cr, 180, 370);
    ground(cr, 370, hex(0x6a7a40), 101);
    // A cart of crystals carried out into the morning.
    rrect(cr, 520, 300, 150, 64, 8);
    fill_ink(cr, hex(0x7a6a66), 3.5);
    crystal_cluster(cr, 595, 304, 60, kKelmit, 102);
    for (int i = 0; i < 2; ++i) {
        circle(cr, 545 + i * 100, 368, 15);
        fill_ink(cr, hex(0x3a3038), 3);
    }
    miner(cr, 0, 8, 360, 440, 150);
    miner(cr, 1, 12, 450, 442, 140);
    miner(cr, 2, 10, 720, 442, 140, true);
    miner(cr, 3, 11, 300, 446, 130);
}

// Behind the credits: the mine's mouth at daybreak, calm and dimmed in the
// middle where the roll's lines rise.
void scene_credits(cairo_t* cr) {
    hills_at_dusk(cr, hex(0x2a3a6a), hex(0xf0b070), hex(0xffe0a0), 250);
    mine_mouth(cr, 150, 400);
    ground(cr, 400, hex(0x4a4a34), 111);
    rails(cr, 150, 150, 392, 60);
    miner(cr, 0, 0, 640, 440, 80);
    miner(cr, 1, 0, 690, 442, 76);
    miner(cr, 2, 0, 735, 442, 76, true);
    miner(cr, 3, 0, 590, 442, 76);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, W, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.04, 0.03, 0.08, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.3, 0.04, 0.03, 0.08, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 0.04, 0.03, 0.08, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.04, 0.03, 0.08, 0.0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

}  // namespace

void draw_story_cell(cairo_t* cr, const Cell& cell) {
    cairo_save(cr);
    cairo_scale(cr, cell.w / W, cell.h / H);
    switch (cell.id) {
        case 4033: scene_prologue_mouth(cr); break;
        case 4034: scene_prologue_sealed(cr); break;
        case 4035: scene_branches(cr); break;
        case 4036: scene_tunnel_cart(cr); break;
        case 4037: scene_heart_cavern(cr); break;
        case 4038: scene_gold_burst(cr); break;
        case 4039: scene_gold_heap(cr); break;
        case 4040: scene_gold_way_back(cr); break;
        case 4041: scene_true_blast(cr); break;
        case 4042: scene_true_silence(cr); break;
        case 4043: scene_true_sunrise(cr); break;
        default: scene_credits(cr); break;
    }
    cairo_restore(cr);
}

}  // namespace kestrova::art
