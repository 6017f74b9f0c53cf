// The creature in the well: a great mossy hulk of wet stone-green flesh
// filling the well at the top of its arena, one eye in the middle of it, and
// two huge hands that live in the arena's cages. The hands rest, rise over a
// grab's warning, fly open, slam, lie pressed, lift away and burn back from
// a flame; the eye opens and shuts; the hulk sinks into the well as it dies.
// Then the floor marks of a grab and the swap's markers on the cages.
#include <cmath>

#include "draw_bosses.hpp"

namespace kestrova::art::boss {
namespace {

using namespace paint;

constexpr Rgb kSkin = hex(0x8ab09a);
constexpr Rgb kSkinLight = hex(0xb4d4bc);
constexpr Rgb kSkinDark = hex(0x4e7464);
constexpr Rgb kMoss = hex(0x5e8a4a);
constexpr Rgb kStone = hex(0x6a625a);
constexpr Rgb kStoneLight = hex(0x9a9288);
constexpr Rgb kNail = hex(0xd8d0b0);
constexpr Rgb kWater = hex(0x9ad8ff);
constexpr Rgb kDeep = hex(0x16302c);
constexpr Rgb kIris = hex(0x3a6a40);
constexpr Rgb kEmber = hex(0xff8a2a);

void drop(cairo_t* cr, double x, double y, double r, double a = 0.85) {
    cairo_move_to(cr, x, y - r * 1.8);
    cairo_curve_to(cr, x + r, y - r * 0.4, x + r, y + r, x, y + r);
    cairo_curve_to(cr, x - r, y + r, x - r, y - r * 0.4, x, y - r * 1.8);
    set(cr, kWater, a);
    cairo_fill(cr);
}

// The hulk's outline: a low, lumpy dome `w` wide and `h` high on y = 0.
void hulk_path(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, -w / 2, 0);
    cairo_curve_to(cr, -w * 0.52, -h * 0.5, -w * 0.44, -h * 0.86, -w * 0.3, -h * 0.84);
    cairo_curve_to(cr, -w * 0.24, -h * 1.02, -w * 0.1, -h * 1.02, 0, -h);
    cairo_curve_to(cr, w * 0.1, -h * 1.02, w * 0.24, -h * 1.02, w * 0.3, -h * 0.84);
    cairo_curve_to(cr, w * 0.44, -h * 0.86, w * 0.52, -h * 0.5, w / 2, 0);
    cairo_close_path(cr);
}

// The body, breathing: `k` a little over 1 when it draws its breath in.
// `sink` lowers it into the well (the dying); `grey` drains its colour.
void hulk(cairo_t* cr, double k, double sink = 0, double grey = 0) {
    const double w = 104 * (1 + (k - 1) * 0.5), h = 50 * k;
    const Rgb skin = mix(kSkin, kStoneLight, grey), dark = mix(kSkinDark, kStone, grey);
    // The well's mouth: dark water behind the body.
    rrect(cr, -56, -14, 112, 14, 5);
    fill_ink(cr, kDeep, kLine);
    cairo_save(cr);
    // Everything that sinks is clipped by the water's line.
    cairo_rectangle(cr, -60, -60, 120, 58);
    cairo_clip(cr);
    cairo_translate(cr, 0, sink);
    hulk_path(cr, w, h);
    fill_ink(cr, skin, kLine * 1.3);
    cairo_save(cr);
    hulk_path(cr, w, h);
    cairo_clip(cr);
    // Shading low on the flanks, warts and stones grown into the skin, moss.
    ellipse(cr, 0, 4, w * 0.55, h * 0.45);
    set(cr, dark, 0.45);
    cairo_fill(cr);
    for (int i = 0; i < 14; ++i) {
        const double x = (scatter(301, uint32_t(i)) - 0.5) * w * 0.9;
        const double y = -h * (0.15 + 0.7 * scatter(302, uint32_t(i)));
        if (std::abs(x) < 16 && y < -h * 0.3 && y > -h * 0.8) continue;  // the eye's face stays clear
        const double r = 1.6 + scatter(303, uint32_t(i)) * 2.4;
        circle(cr, x, y, r);
        fill_ink(cr, i % 3 == 0 ? kStone : lighter(skin, 0.2), kLine * 0.6);
        circle(cr, x - r * 0.3, y - r * 0.3, r * 0.35);
        set(cr, {1, 1, 1}, 0.3);
        cairo_fill(cr);
    }
    for (int i = 0; i < 7; ++i) {
        const double x = -w * 0.42 + i * w * 0.14;
        const double y = -h * (0.82 + 0.12 * std::sin(i * 1.7));
        ellipse(cr, x, y, 7, 2.6);
        set(cr, mix(kMoss, kStoneLight, grey), 0.85);
        cairo_fill(cr);
        for (int j = 0; j < 3; ++j) line(cr, x - 4 + j * 4, y + 1, x - 4.5 + j * 4, y + 4 + j % 2 * 2, kMoss, 0.8, 0.8);
    }
    // The brow over the socket and the socket itself, where the eye is laid.
    cairo_move_to(cr, -18, -h * 0.62);
    cairo_curve_to(cr, -10, -h * 0.78, 10, -h * 0.78, 18, -h * 0.62);
    set(cr, dark, 0.9);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    ellipse(cr, 0, -34 + (50 - h) * 0.5, 13, 8.5);
    fill_ink(cr, darker(dark, 0.3), kLine);
    cairo_restore(cr);
    shine(cr, -w * 0.3, -h * 0.82, w * 0.18, 2.6, 0.3);
    // Water running off it.
    for (int i = 0; i < 5; ++i) drop(cr, -w * 0.4 + i * w * 0.2, -h * (0.3 + 0.1 * (i % 3)) + k * 6 - 6, 1.1, 0.7);
    cairo_restore(cr);
    // The stone lip of the well, in front of it.
    rrect(cr, -57, -5, 114, 6, 2.5);
    fill_ink(cr, kStone, kLine);
    for (int i = 0; i < 8; ++i) line(cr, -50 + i * 14, -5, -50 + i * 14, 1, kInk, 0.5, 0.6);
    shine(cr, -54, -4.4, 40, 1.2, 0.25);
}

// The eye in its socket, 8 units up from its bottom: 0 shut, 1 half, 2 wide.
void eye(cairo_t* cr, int open) {
    const double cy = -8;
    ellipse(cr, 0, cy, 12, 7.5);
    fill_ink(cr, kSkinDark, kLine);
    if (open > 0) {
        const double ry = open == 1 ? 3.2 : 6.4;
        ellipse(cr, 0, cy, 11, ry);
        fill_ink(cr, hex(0xf4f0d8), kLine * 0.8);
        cairo_save(cr);
        ellipse(cr, 0, cy, 11, ry);
        cairo_clip(cr);
        circle(cr, 0, cy, 5.4);
        fill_ink(cr, open == 2 ? hex(0xd0a020) : kIris, kLine * 0.6);
        ellipse(cr, 0, cy, 1.6, 4.6);
        set(cr, kInk);
        cairo_fill(cr);
        circle(cr, -2, cy - 2, 1.2);
        set(cr, {1, 1, 1}, 0.9);
        cairo_fill(cr);
        // Red veins toward the corners.
        for (int s = -1; s <= 1; s += 2) line(cr, s * 10.5, cy, s * 6, cy + 0.8, hex(0xd02a20), 0.45, 0.7);
        cairo_restore(cr);
    }
    // The lids.
    const double lid = open == 0 ? 0 : open == 1 ? 3.4 : 6.6;
    cairo_move_to(cr, -12, cy);
    cairo_curve_to(cr, -6, cy - lid - 1.6, 6, cy - lid - 1.6, 12, cy);
    set(cr, kSkin);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke_preserve(cr);
    set(cr, kInk);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    if (open == 0) {
        for (int i = -2; i <= 2; ++i) line(cr, i * 4, cy + 0.6, i * 4.6, cy + 2.6, kInk, 0.6, 0.8);
    }
}

// Cracks and sparks over the body where it was hit.
void hurt(cairo_t* cr, int frame) {
    for (int i = 0; i < 4; ++i) {
        double x = -36 + scatter(320 + uint32_t(frame), uint32_t(i)) * 72, y = -44 + scatter(322, uint32_t(i)) * 18;
        cairo_move_to(cr, x, y);
        for (int j = 0; j < 4; ++j) {
            x += (scatter(324, uint32_t(i * 4 + j)) - 0.5) * 8;
            y += 3 + scatter(325, uint32_t(i * 4 + j)) * 2.5;
            cairo_line_to(cr, x, y);
        }
        set(cr, kInk);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke_preserve(cr);
        set(cr, hex(0xfff0b0), 0.8);
        cairo_set_line_width(cr, 0.45);
        cairo_stroke(cr);
    }
    const double px[] = {-20, 22, -6, 32, -34};
    const double py[] = {-40, -36, -46, -22, -24};
    for (int i = 0; i < 5; ++i) {
        if ((i + frame) % 2) continue;
        for (int j = 0; j < 4; ++j) {
            const double a = j * kPi / 4;
            line(cr, px[i] - std::cos(a) * 4, py[i] - std::sin(a) * 4, px[i] + std::cos(a) * 4, py[i] + std::sin(a) * 4,
                 hex(0xfff0b0), 0.9);
        }
    }
    drop(cr, 8, -30, 1.4);
    drop(cr, -14, -26, 1.2);
}

// The dying: 0 flinching with its eye screwed shut, then sagging, falling
// back, sinking, only bubbles, and the still water with moss floating.
void dying(cairo_t* cr, int k) {
    if (k <= 3) {
        const double sink = k == 0 ? 0 : k == 1 ? 6 : k == 2 ? 18 : 32;
        hulk(cr, k == 0 ? 1.04 : 0.98, sink, 0.15 * k);
        cairo_save(cr);
        cairo_rectangle(cr, -60, -60, 120, 58);
        cairo_clip(cr);
        cairo_translate(cr, 0, sink - 26);
        eye(cr, 0);
        cairo_restore(cr);
        if (k >= 1)
            for (int i = 0; i < 3 + k; ++i) {
                double x = -30 + i * 13, y = -40 + sink + (i % 2) * 6;
                cairo_move_to(cr, x, y);
                for (int j = 0; j < 3; ++j) cairo_line_to(cr, x += (scatter(340, uint32_t(i * 3 + j)) - 0.5) * 7, y += 4);
                set(cr, kInk, 0.8);
                cairo_set_line_width(cr, 0.9);
                cairo_stroke(cr);
            }
        for (int i = 0; i < 2 * k; ++i)
            puff(cr, -40 + i * 14, -6 - (i % 2) * 4, 3 + k, 0.5, hex(0xc8e0e8));
        return;
    }
    // The well's water with the last of it.
    rrect(cr, -56, -30, 112, 30, 8);
    fill_ink(cr, kDeep, kLine);
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, (i - 1) * 26, -16 + (i % 2) * 4, 16 - k, 3.5);
        set(cr, kWater, 0.35);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    if (k == 4) {
        hulk_path(cr, 60, 10);
        cairo_save(cr);
        cairo_translate(cr, 0, -6);
        hulk_path(cr, 60, 10);
        fill_ink(cr, mix(kSkin, kStoneLight, 0.6), kLine);
        cairo_restore(cr);
        cairo_new_path(cr);
    }
    for (int i = 0; i < (k == 4 ? 6 : 3); ++i) {
        circle(cr, -28 + i * 11, -12 - scatter(350 + uint32_t(k), uint32_t(i)) * 14, 1.4 + (i % 3) * 0.6);
        set(cr, kWater, 0.8);
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 4; ++i) {
        ellipse(cr, -36 + i * 22, -8 - (i % 2) * 10, 4, 1.6);
        set(cr, kMoss, 0.9);
        cairo_fill(cr);
    }
    rrect(cr, -57, -5, 114, 6, 2.5);
    fill_ink(cr, kStone, kLine);
    shine(cr, -54, -4.4, 40, 1.2, 0.25);
}

// A hand seen from above, fingers up, its wrist at the bottom: `spread` the
// fingers apart, `curl` 0 flat .. 1 a fist, `lift` off the floor (its shadow
// left behind, the hand smaller), `a` its opacity, `burn` its fingertips
// alight.
struct HandPose {
    double spread = 0.3, curl = 0, lift = 0, a = 1, burn = 0;
    double up = 0;  // raised within the cell
};

void finger(cairo_t* cr, double x, double y, double angle, double len, double w, double curl, Rgb skin) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    const double l = len * (1 - 0.55 * curl);
    rrect(cr, -w / 2, -l, w, l + 2, w / 2);
    fill_ink(cr, skin, kLine);
    // Knuckle creases and a pale claw.
    line(cr, -w * 0.3, -l * 0.45, w * 0.3, -l * 0.45, kSkinDark, 0.5, 0.8);
    cairo_move_to(cr, -w * 0.35, -l + 1);
    cairo_curve_to(cr, -w * 0.3, -l - 2.4 * (1 - curl), w * 0.3, -l - 2.4 * (1 - curl), w * 0.35, -l + 1);
    cairo_close_path(cr);
    fill_ink(cr, kNail, kLine * 0.6);
    cairo_restore(cr);
}

void hand(cairo_t* cr, const HandPose& p) {
    const double s = 1 - 0.22 * p.lift;
    // The shadow on the floor, left behind as the hand lifts.
    ellipse(cr, 0, -12, 14 * (1 - 0.3 * p.lift), 6 * (1 - 0.3 * p.lift));
    set(cr, kInk, 0.28 * (1 - 0.4 * p.lift) * p.a);
    cairo_fill(cr);
    cairo_push_group(cr);
    cairo_translate(cr, 0, -12 - p.lift * 10 - p.up);
    cairo_scale(cr, s, s);
    const Rgb skin = mix(kSkin, hex(0x3a2a22), p.burn * 0.5);
    // The wrist down into the cell's bottom, then the palm.
    rrect(cr, -7, 2, 14, 9, 4);
    fill_ink(cr, kSkinDark, kLine);
    for (int i = 0; i < 4; ++i) {
        const double t = i / 3.0 - 0.5;
        const double len = (i == 1 || i == 2) ? 15 : 12.5;
        finger(cr, t * 15, -5, t * (0.3 + p.spread * 0.9), len, 5.2, p.curl, skin);
    }
    // The thumb out to the side.
    finger(cr, -10, 3, -1.0 - p.spread * 0.5, 10, 5, p.curl, skin);
    ellipse(cr, 0, 0, 12, 9);
    fill_ink(cr, skin, kLine * 1.1);
    if (p.curl > 0.5) {
        // Knuckles across the top of a fist.
        for (int i = 0; i < 4; ++i) {
            circle(cr, -7.5 + i * 5, -6, 2.3);
            fill_ink(cr, lighter(skin, 0.15), kLine * 0.6);
        }
    }
    // A stone band round the wrist, the cage's mark on it.
    rrect(cr, -7.5, 8, 15, 3.2, 1.2);
    fill_ink(cr, kStone, kLine * 0.7);
    shine(cr, -8, -6, 6, 1.6, 0.35);
    circle(cr, 4, 1, 1.2);
    set(cr, kSkinLight, 0.8);
    cairo_fill(cr);
    if (p.burn > 0) {
        for (int i = 0; i < 4; ++i) {
            const double t = i / 3.0 - 0.5, x = t * 16, y = -18 + std::abs(t) * 6;
            cairo_move_to(cr, x - 2.2, y + 2);
            cairo_curve_to(cr, x - 2.6, y - 2, x, y - 3 - p.burn * 3, x + 0.4, y - 5 - p.burn * 3);
            cairo_curve_to(cr, x + 1.2, y - 2, x + 2.6, y - 1, x + 2.2, y + 2);
            cairo_close_path(cr);
            fill_ink(cr, kEmber, kLine * 0.5);
            circle(cr, x, y - 0.5, 1);
            set(cr, hex(0xffe070));
            cairo_fill(cr);
        }
        for (int i = 0; i < 3; ++i) puff(cr, -8 + i * 8, -26 - (i % 2) * 4, 2.6 + p.burn, 0.5, hex(0x6a625a));
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, p.a);
}

// A hand up out of its cage: the cage's bars in front, `out` 0 tips only .. 1 clear.
void in_cage(cairo_t* cr, double out, double curl, double spread) {
    // The cage's top seen from above, the hand coming up through it.
    rrect(cr, -9, -17, 18, 15, 2);
    fill_ink(cr, kDeep, kLine);
    HandPose p;
    p.curl = curl, p.spread = spread, p.up = -10 + out * 12, p.lift = out * 0.2;
    cairo_save(cr);
    rrect(cr, -30, -60, 60, 47 + out * 20, 0);
    cairo_clip(cr);
    hand(cr, p);
    cairo_restore(cr);
    for (int i = 0; i < 4; ++i) line(cr, -7 + i * 4.7, -17, -7 + i * 4.7, -2, kStoneLight, 1.1);
    rrect(cr, -10, -4, 20, 3.5, 1);
    fill_ink(cr, kStone, kLine * 0.7);
}

void dust_ring(cairo_t* cr, double r, double a) {
    for (int i = 0; i < 9; ++i) {
        const double ang = i * 2 * kPi / 9;
        puff(cr, std::cos(ang) * r, -14 + std::sin(ang) * r * 0.45, 2.4 + scatter(360, uint32_t(i)) * 1.4, a,
             hex(0xc8bca8));
    }
}

void floor_cracks(cairo_t* cr, int n) {
    for (int i = 0; i < n; ++i) {
        const double ang = i * 2 * kPi / n + 0.3;
        double x = std::cos(ang) * 10, y = -14 + std::sin(ang) * 5;
        cairo_move_to(cr, x, y);
        for (int j = 0; j < 3; ++j)
            cairo_line_to(cr, x += std::cos(ang) * 3 + (scatter(370, uint32_t(i * 3 + j)) - 0.5) * 2, y += std::sin(ang) * 1.6);
        set(cr, kInk, 0.8);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
}

// The floor mark of a grab over its 2 x 2 square, growing to red.
void warning(cairo_t* cr, int k) {
    const Rgb c = mix(hex(0xf2c14e), hex(0xe83a2a), k / 3.0);
    const double a = 0.35 + 0.18 * k;
    ellipse(cr, 0, -14, 13 + k, 11 + k * 0.8);
    set(cr, kInk, 0.18 + 0.08 * k);
    cairo_fill(cr);
    // The outline of an open hand about to land.
    cairo_save(cr);
    cairo_translate(cr, 0, -14);
    for (int i = 0; i < 4; ++i) {
        const double t = i / 3.0 - 0.5;
        cairo_save(cr);
        cairo_translate(cr, t * 13, -4);
        cairo_rotate(cr, t * 0.7);
        rrect(cr, -2, -9.5, 4, 10, 2);
        cairo_restore(cr);
    }
    ellipse(cr, 0, 1, 9, 6.5);
    set(cr, c, a * 0.5);
    cairo_fill_preserve(cr);
    set(cr, c, a + 0.2);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Corner brackets of the square.
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2) {
            const double x = sx * 14.5, y = -14 + sy * 13.5;
            line(cr, x, y, x - sx * (3 + k), y, c, 1.4, a + 0.3);
            line(cr, x, y, x, y - sy * (3 + k), c, 1.4, a + 0.3);
        }
}

// The swap's marker on a cage cell: two arrows chasing round, by frame.
void swap_marker(cairo_t* cr, int f) {
    const double cy = -8, r = 6.2;
    for (int i = 0; i < 2; ++i) {
        const double a0 = f * kPi / 3 + i * kPi;
        cairo_arc(cr, 0, cy, r, a0, a0 + kPi * 0.72);
        set(cr, kInk);
        cairo_set_line_width(cr, 2.6);
        cairo_stroke(cr);
        cairo_arc(cr, 0, cy, r, a0, a0 + kPi * 0.72);
        set(cr, i == 0 ? hex(0x7ae0c0) : kGold);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        const double a1 = a0 + kPi * 0.72;
        const double hx = std::cos(a1) * r, hy = cy + std::sin(a1) * r;
        const double tx = -std::sin(a1), ty = std::cos(a1);
        cairo_move_to(cr, hx + tx * 3, hy + ty * 3);
        cairo_line_to(cr, hx + std::cos(a1) * 2.4, hy + std::sin(a1) * 2.4);
        cairo_line_to(cr, hx - std::cos(a1) * 2.4, hy - std::sin(a1) * 2.4);
        cairo_close_path(cr);
        fill_ink(cr, i == 0 ? hex(0x7ae0c0) : kGold, kLine * 0.6);
    }
}

}  // namespace

void well_cell(cairo_t* cr, uint32_t id) {
    if (id < 4301) {
        // Open and flying, the fingers flexing.
        HandPose p;
        p.spread = id == 4299 ? 0.75 : 1.0, p.lift = 0.35;
        return hand(cr, p);
    }
    if (id < 4303) {
        // Pressed flat on the floor, twitching.
        HandPose p;
        p.spread = id == 4301 ? 0.55 : 0.7;
        return hand(cr, p);
    }
    if (id < 4307) {
        // Up out of its cage over the warning: tips, knuckles, the fist, out.
        const double out[] = {0.1, 0.4, 0.7, 1.0};
        const double curl[] = {0.8, 0.8, 0.9, 0.6};
        return in_cage(cr, out[id - 4303], curl[id - 4303], 0.2);
    }
    if (id < 4311) {
        // Lifting off the floor and away.
        HandPose p;
        const int k = int(id - 4307);
        p.spread = 0.5 - k * 0.1, p.curl = 0.2 * k, p.lift = 0.3 + 0.25 * k, p.a = 1 - 0.15 * k;
        return hand(cr, p);
    }
    if (id < 4314) {
        // The slam: the blow, the dust settling, the floor cracked under it.
        const int k = int(id - 4311);
        if (k >= 1) floor_cracks(cr, 5 + k * 2);
        HandPose p;
        p.spread = 0.6;
        hand(cr, p);
        if (k < 2) dust_ring(cr, 16 + k * 4, 0.75 - k * 0.25);
        return;
    }
    if (id < 4316) {
        // Resting as a fist, knuckles down, in two tilts.
        HandPose p;
        p.curl = 1, p.spread = 0.1, p.up = id == 4314 ? 0 : 1;
        return hand(cr, p);
    }
    if (id < 4318) {
        // Burnt back by a flame, then shaking the fire off in smoke.
        HandPose p;
        p.spread = id == 4316 ? 1.0 : 0.4, p.curl = id == 4316 ? 0 : 0.5, p.burn = id == 4316 ? 1 : 0.5;
        p.lift = id == 4316 ? 0.2 : 0.4;
        return hand(cr, p);
    }
    if (id < 4322) return warning(cr, int(id - 4318));
    if (id < 4326) {
        const double k[] = {1.0, 1.02, 1.035, 1.015};
        return hulk(cr, k[id - 4322]);
    }
    if (id < 4329) return eye(cr, int(id - 4326));
    if (id < 4331) return hurt(cr, int(id - 4329));
    if (id < 4337) return dying(cr, int(id - 4331));
    swap_marker(cr, int(id - 4337));
}

}  // namespace kestrova::art::boss
