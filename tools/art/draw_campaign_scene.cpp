// What a campaign level shows around its creatures: the stranded miners in
// every state, the call for help, the freed miner's hearts, the exits'
// hatches and the survival level's elevator, the arrows over the way out,
// the effects' particles (shards, dust, sparks, crumbs, drops), the split
// flash, the cloud's pop, the nest's burst and a stowaway in its trolley.
// Drawn in the arena's flat style: ink outline, flat colour, one highlight.
// Particles and arrows are drawn light, since the renderer tints them.
#include <cmath>

#include "draw.hpp"
#include "paint.hpp"

namespace kestrova::art {
namespace {

using namespace paint;

constexpr Rgb kIron = hex(0x5d5a66);
constexpr Rgb kIronDark = hex(0x3a3742);
constexpr Rgb kRock = hex(0x8a7e74);
constexpr Rgb kExitGold = hex(0xffd35a);
constexpr Rgb kExitAqua = hex(0x5cf0d2);
constexpr Rgb kHole = hex(0x1a1210);

void glow(cairo_t* cr, double x, double y, double r, Rgb c, double a) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    circle(cr, x, y, r);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void rock(cairo_t* cr, double x, double y, double r, double turn, Rgb c = kRock) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    cairo_move_to(cr, -r, r * 0.3);
    cairo_line_to(cr, -r * 0.6, -r * 0.7);
    cairo_line_to(cr, r * 0.4, -r * 0.8);
    cairo_line_to(cr, r, -r * 0.1);
    cairo_line_to(cr, r * 0.7, r * 0.7);
    cairo_line_to(cr, -r * 0.5, r * 0.8);
    cairo_close_path(cr);
    fill_ink(cr, c, r * 0.28);
    cairo_move_to(cr, -r * 0.45, -r * 0.35);
    cairo_line_to(cr, r * 0.2, -r * 0.5);
    set(cr, {1, 1, 1}, 0.35);
    cairo_set_line_width(cr, r * 0.2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// ---- stranded miners (128 x 192 cells: a miner at twice the arena's density)

constexpr Rgb kRescueCoat = hex(0xe07a2a);   // the rescue vest, no player's colour
constexpr Rgb kRescueLegs = hex(0x4a4a58);

void rescued_miner(cairo_t* cr, int frame) {
    cairo_save(cr);
    cairo_scale(cr, 2, 2);
    draw_plain_miner(cr, frame, kRescueCoat, kRescueLegs, hex(0xf2c84e));
    cairo_restore(cr);
}

void rubble(cairo_t* cr, double spread, double alpha) {
    // A heap over the miner's legs; `spread` flings its stones away.
    const struct {
        double x, y, r, turn;
    } stones[] = {{40, 168, 18, 0.2}, {64, 176, 20, 1.1}, {90, 168, 17, 2.0}, {52, 152, 14, 0.7}, {78, 154, 15, 2.6}};
    cairo_push_group(cr);
    for (const auto& s : stones) {
        const double dx = (s.x - 64) * spread * 0.05, dy = -spread * (4 + s.r * 0.3) + spread * spread * 3;
        rock(cr, s.x + dx, s.y + dy, s.r * (1 - spread * 0.12), s.turn + spread);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

void miner_cell(cairo_t* cr, int k) {
    // 0..5 down, 6..11 up, 12..17 side: two idle frames, four walking.
    if (k < 18) {
        const int facing = k / 6, f = k % 6;
        const int block = facing * 16;  // the figure's own idle block, then walking
        rescued_miner(cr, f < 2 ? block + f * 4 : block + 8 + (f - 2) * 2);
        return;
    }
    switch (k) {
        case 18:
        case 19: rescued_miner(cr, 48 + (k - 18) * 2); return;  // stunned
        case 20:
        case 21: rescued_miner(cr, k == 20 ? 55 : 57); return;  // saved: a hop of joy
        default: break;
    }
    if (k < 26) {  // trapped: waving from under the rubble
        static constexpr int kWave[] = {55, 56, 57, 56};
        rescued_miner(cr, kWave[k - 22]);
        rubble(cr, 0, 1);
        return;
    }
    // Freed: the stones burst off and fall away.
    const int f = k - 26;
    rescued_miner(cr, f < 2 ? 60 + f : 54 + f);
    rubble(cr, 1.0 + f, 1 - f * 0.3);
}

// ---- the freed miner's ring: heart, star, spark (48 x 48) -----------------

void heart(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx, cy + r);
    cairo_curve_to(cr, cx - r * 1.6, cy - r * 0.1, cx - r * 0.8, cy - r * 1.3, cx, cy - r * 0.45);
    cairo_curve_to(cr, cx + r * 0.8, cy - r * 1.3, cx + r * 1.6, cy - r * 0.1, cx, cy + r);
    cairo_close_path(cr);
}

void freed_ring_cell(cairo_t* cr, int k) {
    if (k == 0) {
        heart(cr, 24, 25, 15);
        fill_ink(cr, hex(0xff6b7a), 3);
        circle(cr, 17, 19, 3.5);
        set(cr, {1, 1, 1}, 0.7);
        cairo_fill(cr);
    } else if (k == 1) {
        star_spark(cr, 24, 24, 18, 0.42);
    } else {
        star_spark(cr, 24, 24, 14, 0.22);
    }
}

// ---- the call for help bubble (128 x 128): a waving hand, no words --------

void hand(cairo_t* cr, double x, double y, double turn) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    const Rgb skin = hex(0xf0c090);
    for (int i = 0; i < 4; ++i) {
        const double fx = -10.5 + i * 7, len = i == 0 || i == 3 ? 15 : 19;
        rrect(cr, fx - 3.2, -14 - len + 6, 6.4, len + 4, 3.2);
        fill_ink(cr, skin, 2.5);
    }
    cairo_save(cr);
    cairo_translate(cr, 14, -2);
    cairo_rotate(cr, 0.9);
    rrect(cr, -3.4, -14, 6.8, 16, 3.4);
    fill_ink(cr, skin, 2.5);
    cairo_restore(cr);
    rrect(cr, -14, -12, 28, 26, 9);
    fill_ink(cr, skin, 2.5);
    rrect(cr, -13, 13, 26, 8, 3);
    fill_ink(cr, kRescueCoat, 2.5);
    cairo_restore(cr);
}

void bubble_cell(cairo_t* cr, int k) {
    // The balloon fills the cell's upper part; its tail points down to the miner.
    cairo_new_path(cr);
    rrect(cr, 14, 8, 100, 88, 34);
    cairo_move_to(cr, 52, 92);
    cairo_line_to(cr, 62, 120);
    cairo_line_to(cr, 76, 92);
    cairo_close_path(cr);
    set(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    set(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    rrect(cr, 18, 12, 92, 80, 30);
    set(cr, {1, 1, 1});
    cairo_fill(cr);
    shine(cr, 28, 18, 40, 8, 0.0);
    // Motion marks beside the waving hand, on the side it swings to.
    const double side = k == 0 ? -1 : 1;
    glow(cr, 64, 52, 40, hex(0xffe2a0), 0.5);
    hand(cr, 64, 62, side * 0.32);
    for (int i = 0; i < 2; ++i) {
        const double x = 64 + side * (34 + i * 7);
        cairo_arc(cr, 64, 58, 30 + i * 7, side < 0 ? kPi * 1.05 : -kPi * 0.45, side < 0 ? kPi * 1.45 : -kPi * 0.05);
        set(cr, hex(0xe24a3a));
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        (void)x;
    }
}

// ---- the exits' hatches (128 x 128, one cell on the floor) ----------------

void frame_plate(cairo_t* cr) {
    rrect(cr, 8, 8, 112, 112, 14);
    fill_ink(cr, kIron, 5);
    for (int i = 0; i < 4; ++i) {
        const double x = i % 2 ? 104 : 24, y = i / 2 ? 104 : 24;
        circle(cr, x, y, 5);
        fill_ink(cr, hex(0x9a96a4), 2);
    }
}

void shut_hatch(cairo_t* cr) {
    frame_plate(cr);
    // A shut iron trapdoor: a ribbed plate with a wheel lock and a red lamp.
    rrect(cr, 20, 20, 88, 88, 8);
    fill_ink(cr, hex(0x7a7684), 4);
    for (int i = 1; i < 4; ++i) line(cr, 24, 20 + i * 22, 104, 20 + i * 22, kIronDark, 3);
    circle(cr, 64, 64, 18);
    fill_ink(cr, hex(0x9a96a4), 4);
    for (int i = 0; i < 3; ++i) {
        const double a = i * kPi / 3;
        line(cr, 64 - 18 * std::cos(a), 64 - 18 * std::sin(a), 64 + 18 * std::cos(a), 64 + 18 * std::sin(a), kInk, 3);
    }
    circle(cr, 64, 64, 5);
    fill_ink(cr, hex(0xd04a3a), 2);
    shine(cr, 26, 24, 40, 6, 0.3);
}

void open_hatch(cairo_t* cr, int k, Rgb rim) {
    const double pulse = 0.55 + 0.25 * std::sin(k * 2 * kPi / 3);
    glow(cr, 64, 64, 64, rim, 0.5 * pulse);
    frame_plate(cr);
    rrect(cr, 20, 20, 88, 88, 8);
    fill_ink(cr, kHole, 4);
    // A ladder down into the dark, lit by the rim.
    for (double x : {46.0, 82.0}) line(cr, x, 26, x, 104, hex(0x8a6a48), 5);
    for (int i = 0; i < 4; ++i) line(cr, 46, 36 + i * 20, 82, 36 + i * 20, hex(0x8a6a48), 4);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 20, 0, 108);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.65);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 22, 22, 84, 84);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    rrect(cr, 20, 20, 88, 88, 8);
    set(cr, rim, 0.8 + 0.2 * pulse);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // Chevrons on the plate pointing in.
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 64, 64);
        cairo_rotate(cr, i * kPi / 2);
        cairo_move_to(cr, -8, -58);
        cairo_line_to(cr, 0, -50 + 2 * std::sin(k * 2 * kPi / 3));
        cairo_line_to(cr, 8, -58);
        set(cr, rim);
        cairo_set_line_width(cr, 3.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void hatch_cell(cairo_t* cr, int k) {
    if (k == 0) return shut_hatch(cr);
    if (k < 4) return open_hatch(cr, k - 1, kExitGold);
    open_hatch(cr, k - 4, kExitAqua);
}

// ---- the elevator (128 x 128): waiting, six rising frames, open -----------

void elevator_cell(cairo_t* cr, int k) {
    const double rise = k == 0 ? 0 : k <= 6 ? k / 6.0 : 1.0;  // how far the cage has come
    const int loop = k >= 7 ? k - 7 : 0;
    if (rise > 0) glow(cr, 64, 64, 60 + 6 * rise, hex(0xffd890), 0.25 + 0.35 * rise + (loop % 2) * 0.05);
    frame_plate(cr);
    rrect(cr, 20, 20, 88, 88, 8);
    fill_ink(cr, kHole, 4);
    // The cage's roof comes up the shaft: small and dark far down, full and lit at the top.
    const double s = 0.45 + 0.55 * rise;
    cairo_save(cr);
    cairo_translate(cr, 64, 64);
    cairo_scale(cr, s, s);
    rrect(cr, -40, -40, 80, 80, 6);
    fill_ink(cr, mix(kIronDark, hex(0xb0a68a), rise), 5);
    for (int i = -1; i <= 1; ++i) {
        line(cr, i * 20, -38, i * 20, 38, mix(kIronDark, hex(0x6a6050), rise), 4);
        line(cr, -38, i * 20, 38, i * 20, mix(kIronDark, hex(0x6a6050), rise), 4);
    }
    cairo_restore(cr);
    if (rise < 1) {
        // Shaft darkness over the cage, thinning as it rises.
        rrect(cr, 22, 22, 84, 84, 6);
        set(cr, {0, 0, 0}, 0.6 * (1 - rise));
        cairo_fill(cr);
    }
    // Warning stripes and the lamp: red while waiting, amber rising, green open.
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_rectangle(cr, 8, 8, 112, 12);
        cairo_clip(cr);
        cairo_move_to(cr, 8 + i * 22, 20);
        cairo_line_to(cr, 19 + i * 22, 8);
        cairo_line_to(cr, 30 + i * 22, 8);
        cairo_line_to(cr, 19 + i * 22, 20);
        cairo_close_path(cr);
        set(cr, hex(0xf2c14e));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    const Rgb lamp = k == 0 ? hex(0xe2483a) : k <= 6 ? hex(0xffb030) : hex(0x5ce07a);
    const bool lit = k == 0 || k >= 7 || k % 2 == 1;
    if (lit) glow(cr, 64, 14, 22, lamp, 0.7);
    circle(cr, 64, 14, 8);
    fill_ink(cr, lit ? lamp : darker(lamp, 0.5), 3);
    if (k >= 7) {
        // Open: the gate folded back, the rim lit like an open exit.
        rrect(cr, 20, 20, 88, 88, 8);
        set(cr, kExitGold, 0.75 + 0.25 * std::sin(loop * 2 * kPi / 3));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
}

// ---- exit arrow (64 x 96, drawn white: the renderer tints it) -------------

void arrow_cell(cairo_t* cr, int k) {
    const double squash = k == 0 ? 1.0 : 0.92, w = k == 0 ? 1.0 : 1.08;
    cairo_save(cr);
    cairo_translate(cr, 32, 92);
    cairo_scale(cr, w, squash);
    cairo_move_to(cr, 0, -4);
    cairo_line_to(cr, -26, -34);
    cairo_line_to(cr, -11, -34);
    cairo_line_to(cr, -11, -70);
    cairo_line_to(cr, 11, -70);
    cairo_line_to(cr, 11, -34);
    cairo_line_to(cr, 26, -34);
    cairo_close_path(cr);
    fill_ink(cr, {1, 1, 1}, 4.5);
    cairo_move_to(cr, -6, -64);
    cairo_line_to(cr, -6, -38);
    set(cr, hex(0xd8d8d8));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// ---- particles, light for tinting ----------------------------------------

void shard_cell(cairo_t* cr, int k, double s) {
    // 2649..2651: a chip of stone in three shapes.
    cairo_save(cr);
    cairo_translate(cr, s / 2, s / 2);
    cairo_rotate(cr, k * 1.3);
    const double r = s * 0.32;
    if (k == 0) {
        cairo_move_to(cr, -r, r * 0.4), cairo_line_to(cr, -r * 0.2, -r), cairo_line_to(cr, r, -r * 0.1),
            cairo_line_to(cr, r * 0.2, r * 0.8);
    } else if (k == 1) {
        cairo_move_to(cr, -r * 0.9, -r * 0.5), cairo_line_to(cr, r * 0.9, -r * 0.7), cairo_line_to(cr, r * 0.3, r * 0.9);
    } else {
        cairo_move_to(cr, -r * 0.6, -r * 0.6), cairo_line_to(cr, r * 0.6, -r * 0.6), cairo_line_to(cr, r * 0.7, r * 0.5),
            cairo_line_to(cr, -r * 0.7, r * 0.6);
    }
    cairo_close_path(cr);
    fill_ink(cr, hex(0xf4f0ea), s * 0.07);
    cairo_restore(cr);
}

void dust_cell(cairo_t* cr, int k, double s) {
    // 2652..2654: a dust puff growing and thinning.
    const double g = 1 + 0.25 * k;
    for (int i = 0; i < 3; ++i) {
        const double a = i * 2 * kPi / 3 + 0.6 + k * 0.3, d = s * 0.12 * g;
        circle(cr, s / 2 + std::cos(a) * d, s * 0.55 + std::sin(a) * d * 0.7, s * 0.2 * g);
    }
    cairo_push_group(cr);
    set(cr, hex(0xf2ece2));
    cairo_fill_preserve(cr);
    set(cr, hex(0x8a7e70), 0.9);
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke(cr);
    circle(cr, s * 0.42, s * 0.45, s * 0.08 * g);
    set(cr, {1, 1, 1}, 0.8);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 1 - 0.2 * k);
}

void spark_cell(cairo_t* cr, int k, double s) {
    // 2657..2659: a four-point spark, a round spark, a streak.
    glow(cr, s / 2, s / 2, s * 0.48, {1, 1, 1}, 0.5);
    if (k == 0) {
        const double c = s / 2, r = s * 0.42, w = s * 0.1;
        cairo_move_to(cr, c, c - r);
        cairo_curve_to(cr, c + w * 0.3, c - w, c + w, c - w * 0.3, c + r, c);
        cairo_curve_to(cr, c + w, c + w * 0.3, c + w * 0.3, c + w, c, c + r);
        cairo_curve_to(cr, c - w * 0.3, c + w, c - w, c + w * 0.3, c - r, c);
        cairo_curve_to(cr, c - w, c - w * 0.3, c - w * 0.3, c - w, c, c - r);
        cairo_close_path(cr);
        fill_ink(cr, {1, 1, 1}, s * 0.04);
    }
    else if (k == 1) {
        circle(cr, s / 2, s / 2, s * 0.18);
        fill_ink(cr, {1, 1, 1}, s * 0.05);
    } else {
        cairo_save(cr);
        cairo_translate(cr, s / 2, s / 2);
        cairo_rotate(cr, -0.6);
        rrect(cr, -s * 0.4, -s * 0.08, s * 0.8, s * 0.16, s * 0.08);
        fill_ink(cr, {1, 1, 1}, s * 0.05);
        cairo_restore(cr);
    }
}

void crumb_cell(cairo_t* cr, int k, double s) {
    // 3085..3087: bits of chewed timber turning as they fly.
    cairo_save(cr);
    cairo_translate(cr, s / 2, s / 2);
    cairo_rotate(cr, k * kPi / 3);
    rrect(cr, -s * 0.3, -s * 0.14, s * 0.6, s * 0.28, s * 0.06);
    fill_ink(cr, hex(0xc89458), s * 0.08);
    line(cr, -s * 0.18, 0, s * 0.18, 0, hex(0x8a5a2a), s * 0.05);
    cairo_restore(cr);
}

void drop_cell(cairo_t* cr, int k, double s) {
    // 3544..3546: a splash drop stretching and breaking up.
    const double stretch = 1 + 0.3 * k;
    cairo_save(cr);
    cairo_translate(cr, s / 2, s * 0.6);
    cairo_scale(cr, 1 / std::sqrt(stretch), stretch);
    cairo_move_to(cr, 0, -s * 0.3);
    cairo_curve_to(cr, s * 0.22, -s * 0.05, s * 0.2, s * 0.18, 0, s * 0.18);
    cairo_curve_to(cr, -s * 0.2, s * 0.18, -s * 0.22, -s * 0.05, 0, -s * 0.3);
    cairo_close_path(cr);
    fill_ink(cr, hex(0x8fd8ff), s * 0.06);
    cairo_restore(cr);
    if (k == 2) {
        circle(cr, s * 0.25, s * 0.3, s * 0.07);
        circle(cr, s * 0.75, s * 0.28, s * 0.06);
        fill_ink(cr, hex(0x8fd8ff), s * 0.03);
    }
    circle(cr, s * 0.45, s * 0.5, s * 0.05);
    set(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
}

// ---- animations ----------------------------------------------------------

void split_cell(cairo_t* cr, int k, double s) {
    // 2853..2855: a flash where a creature splits, its halves flying apart.
    const double spread = s * (0.06 + 0.12 * k);
    glow(cr, s / 2, s / 2, s * (0.3 + 0.1 * k), hex(0xcfe8ff), 0.8 - 0.2 * k);
    star_spark(cr, s / 2, s / 2, s * (0.3 - 0.06 * k), 0.2);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, s / 2 + side * spread, s / 2);
        cairo_rotate(cr, side * (0.3 + 0.2 * k));
        cairo_arc(cr, 0, 0, s * 0.16, side < 0 ? kPi / 2 : -kPi / 2, side < 0 ? 3 * kPi / 2 : kPi / 2);
        cairo_close_path(cr);
        fill_ink(cr, hex(0xa8c8f0), s * 0.04, 1 - 0.25 * k);
        cairo_restore(cr);
    }
}

void cloud_pop_cell(cairo_t* cr, int k, double s) {
    // 3424..3429: the scalding cloud bursts into steam that drifts apart.
    const double t = k / 5.0;
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * kPi / 7 + 0.4, d = s * (0.05 + 0.32 * t);
        const double r = s * (0.16 - 0.06 * t) * (i % 2 ? 0.8 : 1.0);
        const double x = s / 2 + std::cos(a) * d, y = s * 0.55 + std::sin(a) * d * 0.8 - s * 0.1 * t;
        circle(cr, x, y, r);
        fill_ink(cr, mix(hex(0xfff4ec), hex(0xffb48a), 0.4 * (1 - t)), s * 0.025, 1 - 0.8 * t);
    }
    if (k < 2) {
        // The cloud itself, still whole, swelling before it tears.
        const double g = 1 + 0.12 * k;
        cairo_new_path(cr);
        for (int i = 0; i < 5; ++i)
            circle(cr, s * (0.3 + 0.1 * i), s * (0.55 - 0.08 * std::sin(i * kPi / 4)), s * 0.14 * g);
        // Outline the whole puff, not each lobe: the ink goes under the fill.
        set(cr, kInk);
        cairo_set_line_width(cr, s * 0.06);
        cairo_stroke_preserve(cr);
        set(cr, hex(0xffd2b0));
        cairo_fill(cr);
    }
}

void nest_burst_cell(cairo_t* cr, int k, double s) {
    // 3702..3705: the nest bursts, twigs and a purple flash flying out.
    glow(cr, s / 2, s * 0.6, s * (0.25 + 0.08 * k), hex(0xd8a0ff), 0.8 - 0.18 * k);
    for (int i = 0; i < 8; ++i) {
        const double a = i * 2 * kPi / 8 + 0.2, d = s * (0.08 + 0.1 * k);
        cairo_save(cr);
        cairo_translate(cr, s / 2 + std::cos(a) * d, s * 0.6 + std::sin(a) * d * 0.7 - s * 0.04 * k);
        cairo_rotate(cr, a + k * 0.5);
        rrect(cr, -s * 0.09, -s * 0.022, s * 0.18, s * 0.044, s * 0.02);
        fill_ink(cr, hex(0x9a7048), s * 0.02, 1 - 0.2 * k);
        cairo_restore(cr);
    }
}

void rider_cell(cairo_t* cr, int k) {
    // 3217..3222: a stowaway seated in the trolley, peeking over the rim and
    // rocking with the ride. Only the head and paws show above the rim; the
    // cell's bottom edge stands 6 units (48 texels) over the trolley's feet.
    const double rock_x = std::sin(k * kPi / 3) * 4, bob = std::abs(std::sin(k * kPi / 3)) * 3;
    const double cx = 64 + rock_x, base = 122 - bob;
    const Rgb fur = hex(0x6a5878);
    ellipse(cr, cx, base - 30, 30, 26);
    fill_ink(cr, fur, 4);
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, cx + side * 24, base - 50, 9, 11);
        fill_ink(cr, fur, 3.5);
        ellipse(cr, cx + side * 24, base - 50, 4, 6);
        set(cr, hex(0xf29aa0));
        cairo_fill(cr);
    }
    // A bandana: a stowaway keeps out of sight.
    rrect(cr, cx - 30, base - 44, 60, 12, 5);
    fill_ink(cr, hex(0x3a3a48), 3);
    for (int side = -1; side <= 1; side += 2) {
        circle(cr, cx + side * 11, base - 38, 4.2);
        set(cr, hex(0xffe06a));
        cairo_fill(cr);
        circle(cr, cx + side * 11 + 1, base - 38, 1.8);
        set(cr, kInk);
        cairo_fill(cr);
    }
    ellipse(cr, cx, base - 22, 8, 5);
    fill_ink(cr, hex(0x9a88a8), 2.5);
    // Paws gripping the rim.
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, cx + side * 26, base - 6, 8, 6);
        fill_ink(cr, hex(0xf29aa0), 3);
    }
    shine(cr, cx - 20, base - 50, 18, 6, 0.3);
}

}  // namespace

void draw_campaign_scene_cell(cairo_t* cr, const Cell& cell) {
    const int k = cell.k;
    const double s = std::min(cell.w, cell.h);
    switch (cell.param) {
        case 0: miner_cell(cr, k); break;
        case 1: freed_ring_cell(cr, k); break;
        case 2: bubble_cell(cr, k); break;
        case 3: hatch_cell(cr, k); break;
        case 4: elevator_cell(cr, k); break;
        case 5: arrow_cell(cr, k); break;
        case 6: shard_cell(cr, k, s); break;
        case 14: dust_cell(cr, k, s); break;
        case 7: spark_cell(cr, k, s); break;
        case 8: crumb_cell(cr, k, s); break;
        case 9: drop_cell(cr, k, s); break;
        case 10: split_cell(cr, k, s); break;
        case 11: cloud_pop_cell(cr, k, s); break;
        case 12: nest_burst_cell(cr, k, s); break;
        case 13: rider_cell(cr, k); break;
        default: break;
    }
}

}  // namespace kestrova::art
