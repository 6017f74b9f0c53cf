// The reward crates of the crate screen: gold, iron, kelmit and wood, each
// sealed, cracked and open. Drawn on a 100-unit grid scaled to the cell, in
// the arena crates' style (ink outline, planks, one highlight), each tier in
// its own colours so it reads at a glance from a 12-px icon to the 84-px
// crate of the reveal.

#include "draw.hpp"

namespace kestrova::art {
namespace {

using namespace paint;

struct CrateColours {
    Rgb body, plank, band, rivet, glow;
    bool crystals;  // kelmit: gems set in the planks
};

// In sprite order: gold, iron, kelmit, wood.
constexpr CrateColours kCrates[4] = {
    {hex(0x9a5a2c), hex(0x74401c), hex(0xf2c14e), hex(0xfff1b0), hex(0xffe27a), false},
    {hex(0x8c98a8), hex(0x66727f), hex(0x4a5563), hex(0xe6eef6), hex(0xc4e6ff), false},
    {hex(0x2f3f5c), hex(0x223049), hex(0x6f7f99), hex(0xb8fff2), hex(0x6ff5dc), true},
    {hex(0xb07a3e), hex(0x85562a), hex(0x6d6a66), hex(0xd8d2c8), hex(0xffd27a), false},
};

void rivet(cairo_t* cr, double x, double y, Rgb c) {
    circle(cr, x, y, 2.2);
    fill_ink(cr, c, 1.2);
}

void gem(cairo_t* cr, double x, double y, double r, Rgb c) {
    cairo_move_to(cr, x, y - r);
    cairo_line_to(cr, x + r * 0.8, y);
    cairo_line_to(cr, x, y + r);
    cairo_line_to(cr, x - r * 0.8, y);
    cairo_close_path(cr);
    fill_ink(cr, c, 1.4);
    line(cr, x - r * 0.3, y - r * 0.4, x, y - r * 0.7, {1, 1, 1}, 1.2, 0.8);
}

// Light pouring out: soft rays from (x, y) upwards.
void rays(cairo_t* cr, double x, double y, Rgb c, double reach, double alpha) {
    for (int i = 0; i < 7; ++i) {
        const double a = -kPi / 2 + (i - 3) * 0.28;
        cairo_move_to(cr, x - 6, y);
        cairo_line_to(cr, x + std::cos(a - 0.07) * reach, y + std::sin(a - 0.07) * reach);
        cairo_line_to(cr, x + std::cos(a + 0.07) * reach, y + std::sin(a + 0.07) * reach);
        cairo_line_to(cr, x + 6, y);
        cairo_close_path(cr);
        set(cr, c, alpha * (i % 2 ? 0.55 : 0.9));
        cairo_fill(cr);
    }
}

void glow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    circle(cr, x, y, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void body(cairo_t* cr, const CrateColours& k) {
    // Shadow on the floor.
    ellipse(cr, 50, 90, 40, 6);
    set(cr, {0, 0, 0}, 0.3);
    cairo_fill(cr);
    rrect(cr, 14, 48, 72, 40, 5);
    fill_ink(cr, k.body, 3);
    for (double y : {61.0, 74.0}) line(cr, 16, y, 84, y, k.plank, 2);
    // Corner bands and the lock plate.
    for (double x : {16.0, 76.0}) {
        rrect(cr, x, 48, 8, 40, 2);
        fill_ink(cr, k.band, 2);
        rivet(cr, x + 4, 54, k.rivet);
        rivet(cr, x + 4, 82, k.rivet);
    }
    if (k.crystals) {
        gem(cr, 34, 68, 6, k.glow);
        gem(cr, 66, 68, 6, k.glow);
    }
    shine(cr, 27, 51, 20, 3, 0.3);
}

void lock(cairo_t* cr, const CrateColours& k, double y) {
    rrect(cr, 43, y, 14, 15, 3);
    fill_ink(cr, k.band, 2);
    circle(cr, 50, y + 6, 2.2);
    set(cr, kInk);
    cairo_fill(cr);
    line(cr, 50, y + 7, 50, y + 11, kInk, 1.8);
}

void closed_lid(cairo_t* cr, const CrateColours& k) {
    rrect(cr, 10, 30, 80, 21, 6);
    fill_ink(cr, k.body, 3);
    line(cr, 13, 40, 87, 40, k.plank, 2);
    for (double x : {13.0, 79.0}) {
        rrect(cr, x, 30, 8, 21, 2);
        fill_ink(cr, k.band, 2);
    }
    if (k.crystals) gem(cr, 50, 38, 5, k.glow);
    shine(cr, 24, 33, 26, 3.5, 0.38);
}

void cracks(cairo_t* cr, const CrateColours& k) {
    // The seam under the lid splits and light leaks out.
    glow(cr, 50, 49, 34, k.glow, 0.55);
    line(cr, 18, 49, 82, 49, k.glow, 2.6, 0.95);
    const double paths[3][6] = {{30, 52, 34, 60, 31, 67}, {62, 51, 58, 58, 63, 64}, {44, 32, 48, 38, 45, 44}};
    for (const auto& p : paths) {
        cairo_move_to(cr, p[0], p[1]);
        cairo_line_to(cr, p[2], p[3]);
        cairo_line_to(cr, p[4], p[5]);
        set(cr, kInk);
        cairo_set_line_width(cr, 2.4);
        cairo_stroke(cr);
        cairo_move_to(cr, p[0], p[1]);
        cairo_line_to(cr, p[2], p[3]);
        cairo_line_to(cr, p[4], p[5]);
        set(cr, k.glow, 0.9);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
}

void open_crate(cairo_t* cr, const CrateColours& k) {
    // The lid thrown back, then the light and a few sparks over the mouth.
    cairo_move_to(cr, 16, 34);
    cairo_line_to(cr, 84, 34);
    cairo_line_to(cr, 80, 14);
    cairo_line_to(cr, 20, 14);
    cairo_close_path(cr);
    fill_ink(cr, darker(k.body, 0.15), 3);
    line(cr, 19, 24, 81, 24, k.plank, 2);
    for (double x : {22.0, 74.0}) line(cr, x, 16, x + (x < 50 ? -2 : 2), 33, k.band, 5);
    glow(cr, 50, 44, 46, k.glow, 0.7);
    rays(cr, 50, 46, lighter(k.glow, 0.35), 44, 0.55);
    body(cr, k);
    // The dark mouth, lit from inside.
    rrect(cr, 16, 43, 68, 9, 3);
    fill_ink(cr, lighter(k.glow, 0.2), 2.5);
    line(cr, 22, 47, 78, 47, {1, 1, 1}, 2, 0.8);
    lock(cr, k, 52);
    star_spark(cr, 28, 22, 5);
    star_spark(cr, 72, 16, 6.5);
    star_spark(cr, 58, 6, 4);
}

}  // namespace

void draw_loot_crate_cell(cairo_t* cr, const Cell& c) {
    const CrateColours& k = kCrates[c.param % 4];
    cairo_save(cr);
    cairo_scale(cr, c.w / 100.0, c.h / 100.0);
    if (c.k == 2) {
        open_crate(cr, k);
    } else {
        body(cr, k);
        closed_lid(cr, k);
        lock(cr, k, 44);
        if (c.k == 1) cracks(cr, k);
    }
    cairo_restore(cr);
}

}  // namespace kestrova::art
