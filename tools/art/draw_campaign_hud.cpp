// The campaign HUD's own pictures: the boss health blocks, the level's
// sample and the objective marks. They are shown 8 to 11 UI pixels wide, so
// every symbol is one bold silhouette with the warm ink outline and the one
// highlight, sitting on the dark round badge of the campaign's mode icon, so
// that the marks and the hunt's bat read as one family beside the white
// counts.
#include <cmath>

#include "draw.hpp"
#include "paint.hpp"

namespace kestrova::art {
namespace {

using namespace paint;

constexpr Rgb kBadge = hex(0x4a3a30);  // the campaign mode icon's badge
constexpr Rgb kBone = hex(0xf0e6cc);
constexpr Rgb kNugget = hex(0xf2b632);
constexpr Rgb kCrystal = hex(0x8ff0dc);
constexpr Rgb kGas = hex(0x9ad04a);
constexpr Rgb kBlood = hex(0xd93a2e);
constexpr Rgb kTargetRed = hex(0xd6403a);  // the demolition targets' ring

void badge(cairo_t* cr, double s) {
    circle(cr, s / 2, s / 2 + 2, s / 2 - 8);
    set(cr, kInk, 0.35);
    cairo_fill(cr);
    circle(cr, s / 2, s / 2, s / 2 - 8);
    fill_ink(cr, kBadge, 3);
    shine(cr, s / 2 - 12, 12, 14, 5);
}

// A block of the boss's health row: a full one is a glossy ember, light
// enough that the final boss's tints read through it; an empty one is the
// dark socket the ember sat in.
void health_block(cairo_t* cr, bool full, double s) {
    const double m = 2.5, r = 5;
    if (full) {
        rrect(cr, m, m + 1.5, s - 2 * m, s - 2 * m, r);
        set(cr, kInk, 0.45);
        cairo_fill(cr);
        rrect(cr, m, m, s - 2 * m, s - 2 * m, r);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, m, 0, s - m);
        cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.62, 0.48);
        cairo_pattern_add_color_stop_rgb(g, 0.55, kBlood.r, kBlood.g, kBlood.b);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.62, 0.16, 0.14);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        set(cr, kInk);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        shine(cr, m + 4, m + 3.5, s - 2 * m - 12, 4.5, 0.55);
    } else {
        // Lighter than the walls behind the row, so a lost point still
        // shows where it was.
        rrect(cr, m, m, s - 2 * m, s - 2 * m, r);
        set(cr, hex(0x4a3c48), 0.92);
        cairo_fill_preserve(cr);
        set(cr, kInk);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        rrect(cr, m + 3, m + 3, s - 2 * m - 6, s - 2 * m - 6, r - 2);
        set(cr, hex(0x241a26), 0.9);
        cairo_fill(cr);
        // The socket's lip catches the light at the bottom.
        line(cr, m + 5, s - m - 3, s - m - 5, s - m - 3, hex(0x9a8490), 2, 0.9);
    }
}

void key(cairo_t* cr, double c) {
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, -kPi / 4);
    // Shaft and teeth first, so the bow's outline closes over them.
    cairo_rectangle(cr, -3, -1.5, 21, 8);
    fill_ink(cr, kGold, 2.5);
    cairo_rectangle(cr, 9, 5.5, 5, 6);
    fill_ink(cr, kGold, 2.5);
    cairo_rectangle(cr, 15, 5.5, 5, 8);
    fill_ink(cr, kGold, 2.5);
    circle(cr, -8, 2.5, 9.5);
    fill_ink(cr, kGold, 2.5);
    circle(cr, -8, 2.5, 3.5);
    set(cr, kBadge);
    cairo_fill_preserve(cr);
    set(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    shine(cr, c - 16, c - 5, 6, 3, 0.5);
}

void lever_switch(cairo_t* cr, double c) {
    rrect(cr, c - 13, c - 6, 26, 20, 4);
    fill_ink(cr, hex(0x8a8f9a), 2.5);
    line(cr, c, c + 6, c + 10, c - 12, kInk, 6);
    line(cr, c, c + 6, c + 10, c - 12, hex(0xd8dce4), 3);
    circle(cr, c + 10, c - 12, 6.5);
    fill_ink(cr, hex(0xff8a2a), 2.5);
    // The lit lamp of a switch that has taken fire.
    circle(cr, c - 6, c + 4, 3.5);
    fill_ink(cr, hex(0xffe24a), 2);
}

void boss_skull(cairo_t* cr, double c) {
    for (int side = -1; side <= 1; side += 2) {  // horns
        cairo_move_to(cr, c + side * 8, c - 10);
        cairo_curve_to(cr, c + side * 14, c - 14, c + side * 17, c - 18, c + side * 17, c - 22);
        cairo_curve_to(cr, c + side * 21, c - 16, c + side * 20, c - 8, c + side * 13, c - 4);
        cairo_close_path(cr);
        fill_ink(cr, hex(0xd8c8a8), 2);
    }
    circle(cr, c, c - 2, 12);
    fill_ink(cr, kBone, 2.5);
    rrect(cr, c - 7, c + 6, 14, 9, 2);
    fill_ink(cr, kBone, 2.5);
    for (int side = -1; side <= 1; side += 2) {
        circle(cr, c + side * 5, c - 2, 4);
        set(cr, kInk);
        cairo_fill(cr);
        circle(cr, c + side * 5, c - 2, 1.8);
        set(cr, hex(0xff4a3a));
        cairo_fill(cr);
    }
    for (double x : {c - 2.5, c + 2.5}) line(cr, x, c + 9, x, c + 14, kInk, 1.5);
}

void miner_head(cairo_t* cr, double c) {
    circle(cr, c, c + 5, 11);
    fill_ink(cr, hex(0xf0b57e), 2.5);
    for (int side = -1; side <= 1; side += 2) {
        circle(cr, c + side * 4, c + 6, 1.8);
        set(cr, kInk);
        cairo_fill(cr);
    }
    cairo_arc(cr, c, c + 1, 14, kPi, 2 * kPi);
    cairo_close_path(cr);
    fill_ink(cr, hex(0xf2c84e), 2.5);
    rrect(cr, c - 16, c - 1, 32, 5, 2.5);
    fill_ink(cr, hex(0xd8a82e), 2);
    circle(cr, c, c - 7, 4.5);
    fill_ink(cr, hex(0xfff8d0), 2);
    shine(cr, c - 9, c - 11, 6, 3, 0.5);
}

// Waves: three chevrons climbing one over the other, the nearest brightest.
void waves(cairo_t* cr, double c) {
    const Rgb shades[3] = {hex(0xe0503a), hex(0xff8a32), hex(0xffc94a)};
    for (int i = 0; i < 3; ++i) {
        const double y = c - 12 + i * 9;
        cairo_move_to(cr, c - 14, y + 9);
        cairo_line_to(cr, c, y);
        cairo_line_to(cr, c + 14, y + 9);
        cairo_line_to(cr, c + 14, y + 14);
        cairo_line_to(cr, c, y + 5);
        cairo_line_to(cr, c - 14, y + 14);
        cairo_close_path(cr);
        fill_ink(cr, shades[i], 2);
    }
}

void target(cairo_t* cr, double c) {
    const double radii[3] = {16, 10.5, 5};
    for (int i = 0; i < 3; ++i) {
        circle(cr, c, c, radii[i]);
        fill_ink(cr, i % 2 ? kBone : kTargetRed, 2);
    }
}

void nuggets(cairo_t* cr, double c) {
    struct Lump {
        double x, y, r;
    };
    const Lump lumps[3] = {{c - 7, c + 5, 8}, {c + 7, c + 6, 7}, {c + 1, c - 5, 9}};
    for (const Lump& l : lumps) {
        cairo_new_sub_path(cr);
        for (int i = 0; i < 7; ++i) {
            const double a = i * 2 * kPi / 7 + l.x;
            const double r = l.r * (i % 2 ? 0.86 : 1.0);
            const double x = l.x + r * std::cos(a), y = l.y + r * std::sin(a);
            if (i == 0) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        fill_ink(cr, kNugget, 2.5);
        shine(cr, l.x - l.r * 0.55, l.y - l.r * 0.6, l.r * 0.7, 2.5, 0.6);
    }
}

void gas_cloud(cairo_t* cr, double c) {
    const double puffs[4][3] = {{c - 9, c + 3, 8}, {c + 9, c + 3, 8}, {c - 1, c - 5, 10}, {c + 1, c + 7, 8}};
    cairo_new_path(cr);
    for (const auto& p : puffs) circle(cr, p[0], p[1], p[2]);
    set(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    set(cr, kGas);
    cairo_fill(cr);
    // The rising curl that says it moves.
    circle(cr, c - 3, c - 7, 3.5);
    set(cr, hex(0xd2f29a), 0.9);
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        circle(cr, c + side * 5, c + 3, 2.2);
        set(cr, kInk);
        cairo_fill(cr);
    }
}

// The level's sample: a cut crystal filling its cell, facets and a glint.
void sample(cairo_t* cr, double s) {
    const double c = s / 2;
    cairo_move_to(cr, c, 5);
    cairo_line_to(cr, s - 12, c - 6);
    cairo_line_to(cr, c + 9, s - 5);
    cairo_line_to(cr, c - 9, s - 5);
    cairo_line_to(cr, 12, c - 6);
    cairo_close_path(cr);
    set(cr, kInk, 0.4);
    cairo_save(cr);
    cairo_translate(cr, 0, 2);
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, c, 5);
    cairo_line_to(cr, s - 12, c - 6);
    cairo_line_to(cr, c + 9, s - 5);
    cairo_line_to(cr, c - 9, s - 5);
    cairo_line_to(cr, 12, c - 6);
    cairo_close_path(cr);
    fill_ink(cr, kCrystal, 4);
    // Facets: the table edge and the two falls to the point.
    cairo_move_to(cr, 12, c - 6);
    cairo_line_to(cr, c - 6, c - 6);
    cairo_line_to(cr, c, 5);
    cairo_line_to(cr, c + 6, c - 6);
    cairo_line_to(cr, s - 12, c - 6);
    cairo_move_to(cr, c - 6, c - 6);
    cairo_line_to(cr, c - 9, s - 5);
    cairo_move_to(cr, c + 6, c - 6);
    cairo_line_to(cr, c + 9, s - 5);
    set(cr, hex(0x2f8c84), 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_move_to(cr, c - 6, c - 6);
    cairo_line_to(cr, c, 5);
    cairo_line_to(cr, 12, c - 6);
    cairo_close_path(cr);
    set(cr, {1, 1, 1}, 0.55);
    cairo_fill(cr);
}

// A medal of the level: a gold disc on a two-tailed ribbon, its emblem
// struck in: a pickaxe for clearing the level, a clock for doing it on time.
void medal(cairo_t* cr, double s, bool on_time) {
    const double c = s / 2, cy = c + 3, r = s / 2 - 12;
    const Rgb ribbon = on_time ? hex(0x3b8fd6) : hex(0xd6403a);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, c + side * 3, cy);
        cairo_line_to(cr, c + side * 14, s - 3);
        cairo_line_to(cr, c + side * 8, s - 7);
        cairo_line_to(cr, c + side * 4, s - 2);
        cairo_line_to(cr, c - side * 4, cy + 4);
        cairo_close_path(cr);
        fill_ink(cr, side < 0 ? ribbon : darker(ribbon, 0.2), 2.5);
    }
    circle(cr, c, cy + 2, r);
    set(cr, kInk, 0.4);
    cairo_fill(cr);
    circle(cr, c, cy - 2, r);
    fill_ink(cr, kGold, 3.5);
    circle(cr, c, cy - 2, r - 5);
    set(cr, hex(0xc98e22));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const double e = cy - 2;
    if (on_time) {
        circle(cr, c, e, r - 9);
        fill_ink(cr, kBone, 2.5);
        line(cr, c, e, c, e - (r - 13), kInk, 2.5);
        line(cr, c, e, c + (r - 14) * 0.8, e + 1, kInk, 2.5);
        circle(cr, c, e, 1.8);
        set(cr, kInk);
        cairo_fill(cr);
    } else {
        cairo_save(cr);
        cairo_translate(cr, c, e);
        cairo_rotate(cr, -kPi / 4);
        cairo_rectangle(cr, -1.8, -9, 3.6, 19);
        fill_ink(cr, hex(0xb07a44), 2);
        cairo_move_to(cr, -11, -6);
        cairo_curve_to(cr, -5, -11, 5, -11, 11, -6);
        cairo_line_to(cr, 9, -4);
        cairo_curve_to(cr, 4, -7, -4, -7, -9, -4);
        cairo_close_path(cr);
        fill_ink(cr, hex(0xd8dce4), 2);
        cairo_restore(cr);
    }
    shine(cr, c - r + 6, cy - r + 3, r * 0.7, 4, 0.6);
}

}  // namespace

// param + k: 0 full block, 1 empty block, 2 key, 3 switch, 4 boss, 5 the
// sample, 6 miner, 7 wave, 8 target, 9 nugget, 10 gas, 11 and 12 the
// medals cleared and on time.
void draw_campaign_hud_cell(cairo_t* cr, const Cell& cell) {
    const double s = cell.w;
    const double c = s / 2;
    const int which = cell.param + cell.k;
    if (which <= 1) return health_block(cr, which == 0, s);
    if (which == 5) return sample(cr, s);
    if (which == 11 || which == 12) return medal(cr, s, which == 12);
    badge(cr, s);
    // The marks fill their badge, and a boss's horns break out of it, so
    // they still read at a third of the size they are drawn at.
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_scale(cr, 1.2, 1.2);
    cairo_translate(cr, -c, -c);
    switch (which) {
        case 2: key(cr, c); break;
        case 3: lever_switch(cr, c); break;
        case 4: boss_skull(cr, c); break;
        case 6: miner_head(cr, c); break;
        case 7: waves(cr, c); break;
        case 8: target(cr, c); break;
        case 9: nuggets(cr, c); break;
        default: gas_cloud(cr, c); break;
    }
    cairo_restore(cr);
}

}  // namespace kestrova::art
