// What the floor of a campaign level warns of, cell by cell: grease that
// dries in three looks and the slide it leaves, a spider's growing shadow,
// a soul's wisp, an echo's steps, a cloud's scald, the revive spot, the
// boss's warning tiles and their arrows, a falling rock, a tower's ray and
// a cable's whip (warning and striking), and the six stages of a wave's
// mark. Every stage of a warning tells the time left by how much it fills
// and how hot its colour runs; all read on a dark floor and a light one,
// so each keeps an ink edge or a dark rim.
#include <cmath>

#include "draw.hpp"
#include "paint.hpp"

namespace kestrova::art {
namespace {

using namespace paint;

constexpr Rgb kDanger = hex(0xe8403a);
constexpr Rgb kDangerHot = hex(0xffd23a);
constexpr Rgb kRayWarn = hex(0xff7ab8);
constexpr Rgb kRayHot = hex(0xbfe8ff);

void soft(cairo_t* cr, double x, double y, double r, Rgb c, double a) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    circle(cr, x, y, r);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void blob(cairo_t* cr, double cx, double cy, double r, uint32_t seed, int lobes = 7) {
    cairo_new_path(cr);
    for (int i = 0; i <= lobes * 4; ++i) {
        const double a = i * 2 * kPi / (lobes * 4);
        const double k = 1 + 0.14 * std::sin(a * lobes + seed) + 0.08 * std::sin(a * 3 + seed * 1.7);
        const double x = cx + std::cos(a) * r * k, y = cy + std::sin(a) * r * k * 0.8;
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// ---- grease (128 x 128) and the slide it leaves (128 x 64) ---------------

void grease_cell(cairo_t* cr, int k) {
    const Rgb fresh = hex(0x5a7a2a), dry = hex(0xa8a070);
    const Rgb c = mix(fresh, dry, k / 2.0);
    const double r = 46 - k * 6;
    blob(cr, 64, 70, r, 3 + k);
    fill_ink(cr, c, 4, 0.92 - 0.12 * k);
    if (k < 2) {
        blob(cr, 58, 64, r * 0.55, 9);
        set(cr, lighter(c, 0.25), 0.7);
        cairo_fill(cr);
        ellipse(cr, 48, 56, 12 - 3 * k, 5);
        set(cr, {1, 1, 1}, 0.55 - 0.2 * k);
        cairo_fill(cr);
    } else {
        // Dry: a cracked film.
        for (int i = 0; i < 4; ++i) {
            const double a = i * 1.6 + 0.4;
            line(cr, 64, 70, 64 + std::cos(a) * r * 0.8, 70 + std::sin(a) * r * 0.6, darker(c, 0.4), 2.5);
        }
    }
    // A few drops around the patch.
    for (int i = 0; i < 3 - k; ++i) {
        circle(cr, 20 + i * 40, 112 - (i % 2) * 90, 5);
        fill_ink(cr, c, 2, 0.9);
    }
}

void slide_cell(cairo_t* cr, int k) {
    // Streaks of grease flicked out either side of the sliding feet.
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 3; ++i) {
            const double y = 40 + i * 8 + (k ? 3 : 0), len = 18 + 6 * ((i + k) % 2);
            line(cr, 64 + side * 16, y, 64 + side * (16 + len), y - 4 - 3 * i, hex(0x3a5a1a), 5);
            line(cr, 64 + side * 16, y, 64 + side * (16 + len), y - 4 - 3 * i, hex(0x8ab040), 2.5);
        }
    ellipse(cr, 64, 56, 26, 6);
    fill_ink(cr, hex(0x6a8a30), 2.5, 0.8);
}

// ---- shadows, wisps, steps, scald ---------------------------------------

void spider_shadow_cell(cairo_t* cr, int k) {
    // Small and faint far up, wide and dark as the spider drops.
    const double r = 18 + 14 * k;
    soft(cr, 64, 72, r * 1.5, {0, 0, 0}, 0.45 + 0.1 * k);
    ellipse(cr, 64, 72, r, r * 0.55);
    set(cr, hex(0x140c10), 0.6 + 0.12 * k);
    cairo_fill(cr);
    // Its eight legs' shadows splay from the body.
    for (int i = 0; i < 8; ++i) {
        const double a = (i < 4 ? kPi : 0) + (i % 4 - 1.5) * 0.45 * (i < 4 ? -1 : 1);
        line(cr, 64, 72, 64 + std::cos(a) * r * 1.5, 72 + std::sin(a) * r * 0.8, hex(0x140c10), 3 + k,
             0.35 + 0.15 * k);
    }
}

void wisp_cell(cairo_t* cr, int k) {
    const double sway = std::sin(k * 2 * kPi / 3) * 6;
    soft(cr, 64, 70, 40, hex(0x9ad8ff), 0.5);
    cairo_move_to(cr, 64, 100);
    cairo_curve_to(cr, 36, 96, 40, 66, 58 + sway, 28);
    cairo_curve_to(cr, 66 + sway, 52, 94, 62, 90, 84);
    cairo_curve_to(cr, 88, 96, 76, 100, 64, 100);
    cairo_close_path(cr);
    fill_ink(cr, hex(0xc8ecff), 3.5, 0.9);
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, 64 + side * 8, 80, 3, 5);
        set(cr, hex(0x2a4a6a));
        cairo_fill(cr);
    }
}

void echo_step_cell(cairo_t* cr, int k, double s) {
    // A ghostly footstep ring where the echo will tread.
    const double r = s * (0.22 + 0.04 * k);
    soft(cr, s / 2, s * 0.62, r * 1.6, hex(0x8ae8ff), 0.45);
    ellipse(cr, s / 2, s * 0.62, r, r * 0.6);
    set(cr, hex(0x1a3a4a), 0.9);
    cairo_set_line_width(cr, s * 0.07);
    cairo_stroke_preserve(cr);
    set(cr, hex(0xb8f4ff));
    cairo_set_line_width(cr, s * 0.035);
    cairo_stroke(cr);
}

void scald_cell(cairo_t* cr, int k) {
    soft(cr, 64, 72, 60, hex(0xff7a30), 0.45);
    blob(cr, 64, 74, 40, 5 + k, 9);
    fill_ink(cr, hex(0xff9a50), 3.5, 0.6);
    for (int i = 0; i < 4; ++i) {
        const double x = 34 + i * 20, y = 70 - ((i + k) % 3) * 12;
        cairo_move_to(cr, x, y + 14);
        cairo_curve_to(cr, x - 6, y + 6, x + 6, y, x, y - 10);
        set(cr, hex(0xfff0e0), 0.9);
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

void revive_cell(cairo_t* cr, int k) {
    // A ring of light with a cross: stand here to bring a partner back.
    const double pulse = k ? 1.06 : 1.0;
    soft(cr, 64, 68, 58 * pulse, hex(0x7affb0), 0.45 + 0.1 * k);
    ellipse(cr, 64, 68, 46 * pulse, 30 * pulse);
    set(cr, hex(0x143a24), 0.9);
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    set(cr, hex(0x7affb0));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 64, 66);
    cairo_scale(cr, 1, 0.7);
    rrect(cr, -7, -22, 14, 44, 4);
    rrect(cr, -22, -7, 44, 14, 4);
    fill_ink(cr, k ? hex(0xc8ffe0) : hex(0x9affc4), 3);
    cairo_restore(cr);
}

// ---- the boss's warning tiles, their arrows and a falling rock ----------

void warn_plate(cairo_t* cr, double heat) {
    // Heat 0..1: the later the stage, the hotter and fuller.
    const Rgb c = mix(kDanger, kDangerHot, heat * 0.6);
    rrect(cr, 6, 6, 116, 116, 12);
    set(cr, c, 0.22 + 0.3 * heat);
    cairo_fill(cr);
    cairo_save(cr);
    rrect(cr, 6, 6, 116, 116, 12);
    cairo_clip(cr);
    for (int i = -4; i < 8; ++i) {
        cairo_move_to(cr, i * 24, 128);
        cairo_line_to(cr, i * 24 + 12, 128);
        cairo_line_to(cr, i * 24 + 12 + 128, 0);
        cairo_line_to(cr, i * 24 + 128, 0);
        cairo_close_path(cr);
    }
    set(cr, c, 0.25 + 0.35 * heat);
    cairo_fill(cr);
    cairo_restore(cr);
    rrect(cr, 6, 6, 116, 116, 12);
    set(cr, hex(0x3a0c0a), 0.9);
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    set(cr, c);
    cairo_set_line_width(cr, 3.5 + 2 * heat);
    cairo_stroke(cr);
}

void warn_cell(cairo_t* cr, int k) {
    warn_plate(cr, k / 2.0);
    // The mark in the middle grows with the stage.
    const double r = 14 + 7 * k;
    cairo_save(cr);
    cairo_translate(cr, 64, 64);
    cairo_move_to(cr, 0, -r);
    cairo_line_to(cr, r * 0.95, r * 0.7);
    cairo_line_to(cr, -r * 0.95, r * 0.7);
    cairo_close_path(cr);
    fill_ink(cr, mix(kDanger, kDangerHot, k / 2.0), 4);
    rrect(cr, -2.5, -r * 0.45, 5, r * 0.65, 2);
    set(cr, kInk);
    cairo_fill(cr);
    circle(cr, 0, r * 0.42, 3);
    cairo_fill(cr);
    cairo_restore(cr);
}

void warn_arrow_cell(cairo_t* cr, int k) {
    // k / 2: Up, Down, Left, Right; k % 2 the ripple along the sweep.
    const int dir = k / 2;
    const bool bright = k % 2 == 1;
    warn_plate(cr, bright ? 0.8 : 0.4);
    static constexpr double kTurn[] = {0, kPi, -kPi / 2, kPi / 2};
    cairo_save(cr);
    cairo_translate(cr, 64, 64);
    cairo_rotate(cr, kTurn[dir]);
    for (int i = 0; i < 2; ++i) {
        const double y = -14 + i * 26 - (bright ? 6 : 0);
        cairo_move_to(cr, -30, y + 16);
        cairo_line_to(cr, 0, y - 12);
        cairo_line_to(cr, 30, y + 16);
        set(cr, kInk, 0.9);
        cairo_set_line_width(cr, 15);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        set(cr, i == 0 ? kDangerHot : hex(0xffa060), i == 0 || bright ? 1.0 : 0.7);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void falling_rock_cell(cairo_t* cr) {
    // A boulder, drawn high in the cell: it hangs over its target as it falls.
    cairo_move_to(cr, 30, 70);
    cairo_line_to(cr, 38, 36);
    cairo_line_to(cr, 66, 24);
    cairo_line_to(cr, 94, 38);
    cairo_line_to(cr, 100, 70);
    cairo_line_to(cr, 80, 92);
    cairo_line_to(cr, 46, 94);
    cairo_close_path(cr);
    fill_ink(cr, hex(0x8a7e74), 5);
    cairo_move_to(cr, 46, 44);
    cairo_line_to(cr, 66, 34);
    set(cr, {1, 1, 1}, 0.4);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    line(cr, 66, 60, 84, 76, hex(0x5a5048), 4);
    line(cr, 66, 60, 56, 80, hex(0x5a5048), 3);
    // Motion streaks above it.
    for (int i = 0; i < 3; ++i) line(cr, 44 + i * 20, 14 - (i % 2) * 6, 44 + i * 20, 4, hex(0xf0e8e0), 3, 0.8);
}

// ---- a tower's ray and a cable's whip ------------------------------------

void beam(cairo_t* cr, bool column, double width, Rgb core_c, Rgb glow_c, double offset, bool dashed) {
    cairo_save(cr);
    if (column) {
        cairo_translate(cr, 64, 64);
        cairo_rotate(cr, kPi / 2);
        cairo_translate(cr, -64, -64);
    }
    soft(cr, 64, 64, 64, glow_c, dashed ? 0.25 : 0.5);
    if (dashed) {
        const double dash[] = {18, 14};
        cairo_set_dash(cr, dash, 2, offset);
    }
    line(cr, 0, 64, 128, 64, darker(glow_c, 0.6), width + 6, 0.8);
    line(cr, 0, 64, 128, 64, glow_c, width);
    cairo_set_dash(cr, nullptr, 0, 0);
    if (!dashed) {
        line(cr, 0, 64, 128, 64, core_c, width * 0.45);
        // Crackle along the beam, moving with the frame.
        for (int i = 0; i < 4; ++i) {
            const double x = std::fmod(offset + i * 34, 128);
            line(cr, x, 64 - width * 0.6, x + 10, 64 + width * 0.6, {1, 1, 1}, 2.5, 0.9);
        }
    }
    cairo_restore(cr);
}

void ray_cell(cairo_t* cr, int k) {
    if (k < 6) {  // striking: 0..2 along a row, 3..5 along a column
        beam(cr, k >= 3, 16, {1, 1, 1}, kRayHot, (k % 3) * 11.0, false);
    } else if (k < 10) {  // warning: 6, 7 a row, 8, 9 a column
        beam(cr, k >= 8, 7, kRayWarn, kRayWarn, (k % 2) * 16.0, true);
    } else {
        // 10: the bend or the end as it strikes, 11 as it warns: a burst.
        const bool hot = k == 10;
        soft(cr, 64, 64, 60, hot ? kRayHot : kRayWarn, 0.7);
        star_spark(cr, 64, 64, hot ? 40 : 28, 0.3);
        circle(cr, 64, 64, hot ? 14 : 9);
        fill_ink(cr, hot ? hex(0xffffff) : kRayWarn, 3);
    }
}

void whip_cell(cairo_t* cr, int k) {
    // 0, 1 striking along a row; 2, 3 along a column; 4, 5 warning a row; 6, 7 a column.
    const bool striking = k < 4, column = (k / 2) % 2 == 1;
    const int f = k % 2;
    cairo_save(cr);
    if (column) {
        cairo_translate(cr, 64, 64);
        cairo_rotate(cr, kPi / 2);
        cairo_translate(cr, -64, -64);
    }
    if (striking) {
        soft(cr, 64, 64, 60, hex(0xd8f0ff), 0.45);
        cairo_move_to(cr, 0, 64);
        for (int i = 1; i <= 8; ++i) cairo_line_to(cr, i * 16, 64 + ((i + f) % 2 ? -9 : 9));
        set(cr, kInk);
        cairo_set_line_width(cr, 11);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        set(cr, hex(0xe8f6ff));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    } else {
        const double dash[] = {10, 10};
        cairo_set_dash(cr, dash, 2, f * 10.0);
        line(cr, 0, 64, 128, 64, hex(0x2a3a4a), 9, 0.85);
        line(cr, 0, 64, 128, 64, hex(0xa8d8ff), 4.5);
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    cairo_restore(cr);
}

// ---- the wave's mark: six stages, from a faint ring to a full burst ------

void wave_cell(cairo_t* cr, int k) {
    const double t = k / 5.0;
    const Rgb c = mix(hex(0xb07aff), hex(0xff5a8a), t);
    soft(cr, 64, 70, 30 + 30 * t, c, 0.2 + 0.45 * t);
    // The ring closes in on the spot as the wave comes.
    const double r = 48 - 26 * t;
    ellipse(cr, 64, 70, r, r * 0.65);
    set(cr, hex(0x1a0c24), 0.9);
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    set(cr, c);
    cairo_set_line_width(cr, 4 + 2 * t);
    cairo_stroke(cr);
    // Cracks that open in the floor, more at each stage.
    for (int i = 0; i < k; ++i) {
        const double a = i * 2 * kPi / 5 + 0.5;
        line(cr, 64, 70, 64 + std::cos(a) * (16 + 4 * k), 70 + std::sin(a) * (10 + 3 * k), hex(0x1a0c24), 5);
        line(cr, 64, 70, 64 + std::cos(a) * (16 + 4 * k), 70 + std::sin(a) * (10 + 3 * k), c, 2.5);
    }
    circle(cr, 64, 70, 5 + 2 * k);
    fill_ink(cr, c, 3);
}

}  // namespace

void draw_campaign_mark_cell(cairo_t* cr, const Cell& cell) {
    const int k = cell.k;
    switch (cell.param) {
        case 0: grease_cell(cr, k); break;
        case 1: slide_cell(cr, k); break;
        case 2: spider_shadow_cell(cr, k); break;
        case 3: wisp_cell(cr, k); break;
        case 4: echo_step_cell(cr, k, std::min(cell.w, cell.h)); break;
        case 5: scald_cell(cr, k); break;
        case 6: revive_cell(cr, k); break;
        case 7: warn_cell(cr, k); break;
        case 8: falling_rock_cell(cr); break;
        case 9: warn_arrow_cell(cr, k); break;
        case 10: ray_cell(cr, k); break;
        case 11: whip_cell(cr, k); break;
        case 12: wave_cell(cr, k); break;
        default: break;
    }
}

}  // namespace kestrova::art
