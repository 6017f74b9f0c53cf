// The symbols of the match modes on their dark badges. The menus show them
// from 10 to 40 px, tinted white or muted, so each is one bold shape that
// still reads at 10 px: crossed dynamite under a skull for the fight to the
// last kill, a heap of nuggets for the gold, a roller laying a stripe for
// the paint, a crown inside the closing gas ring for the last one standing.
#include <array>
#include <cmath>

#include "draw.hpp"
#include "paint.hpp"

namespace kestrova::art {
namespace {

using namespace paint;

constexpr Rgb kBone = hex(0xf4efe6);
constexpr Rgb kStickRed = hex(0xd6403a);
constexpr Rgb kNugget = hex(0xf2b835);
constexpr Rgb kGas = hex(0x8ad04a);

void stick(cairo_t* cr, double cx, double cy, double turn) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    rrect(cr, -4.5, -18, 9, 36, 3);
    fill_ink(cr, kStickRed, 2.5);
    cairo_rectangle(cr, -4.5, -4, 9, 5);
    fill_ink(cr, hex(0x5b4632), 1.5);
    cairo_restore(cr);
}

void skull_face(cairo_t* cr, double cx, double cy, double r) {
    circle(cr, cx, cy - r * 0.15, r);
    fill_ink(cr, kBone, 2.5);
    rrect(cr, cx - r * 0.55, cy + r * 0.4, r * 1.1, r * 0.62, r * 0.18);
    fill_ink(cr, kBone, 2.5);
    circle(cr, cx, cy - r * 0.15, r - 1.3);
    set(cr, kBone);
    cairo_fill(cr);
    for (double dx : {-0.4, 0.4}) {
        circle(cr, cx + dx * r, cy - r * 0.05, r * 0.27);
        set(cr, kInk);
        cairo_fill(cr);
    }
    for (double dx : {-0.2, 0.2}) line(cr, cx + dx * r, cy + r * 0.6, cx + dx * r, cy + r * 0.92, kInk, 1.6);
}

void deathmatch(cairo_t* cr, double s) {
    const double c = s / 2;
    stick(cr, c, c + 2, 0.75);
    stick(cr, c, c + 2, -0.75);
    skull_face(cr, c, c - 1, 11);
}

void nugget(cairo_t* cr, double x, double y, double r, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 6; ++i) {
        const double a = turn + i * kPi / 3, k = r * (i % 2 ? 0.86 : 1.0);
        const double px = x + std::cos(a) * k, py = y + std::sin(a) * k * 0.85;
        if (i == 0) cairo_move_to(cr, px, py);
        else cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
    fill_ink(cr, kNugget, 2.5);
    cairo_move_to(cr, x - r * 0.55, y - r * 0.05);
    cairo_line_to(cr, x - r * 0.1, y - r * 0.55);
    cairo_line_to(cr, x + r * 0.25, y - r * 0.25);
    cairo_close_path(cr);
    set(cr, hex(0xffe9a0));
    cairo_fill(cr);
    cairo_move_to(cr, x + r * 0.15, y + r * 0.25);
    cairo_line_to(cr, x + r * 0.7, y + r * 0.05);
    cairo_line_to(cr, x + r * 0.4, y + r * 0.55);
    cairo_close_path(cr);
    set(cr, hex(0xb87818));
    cairo_fill(cr);
}

void gold_rush(cairo_t* cr, double s) {
    const double c = s / 2;
    nugget(cr, c - 9, c + 7, 9.5, 0.3);
    nugget(cr, c + 9, c + 8, 9, 1.1);
    nugget(cr, c, c - 5, 11, 0.7);
    star_spark(cr, c + 12, c - 12, 5.5, 0.28);
}

void paint_mode(cairo_t* cr, double s) {
    const double c = s / 2;
    // The stripe the roller has laid, with a drip, in the blue team's paint.
    cairo_move_to(cr, c - 17, c + 2);
    cairo_line_to(cr, c + 3, c + 2);
    cairo_line_to(cr, c + 3, c + 13);
    cairo_line_to(cr, c - 5, c + 13);
    cairo_curve_to(cr, c - 5, c + 19, c - 10, c + 19, c - 10, c + 13);
    cairo_line_to(cr, c - 17, c + 13);
    cairo_close_path(cr);
    fill_ink(cr, hex(0x4a8ae8), 2.5);
    // The roller in the red team's paint, its frame and grip.
    cairo_move_to(cr, c + 14, c - 8);
    cairo_line_to(cr, c + 18, c - 8);
    cairo_line_to(cr, c + 18, c + 1);
    cairo_line_to(cr, c + 9, c + 4);
    cairo_line_to(cr, c + 9, c + 9);
    set(cr, kInk);
    cairo_set_line_width(cr, 5.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    set(cr, hex(0xd8d8e0));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    rrect(cr, c + 5.5, c + 8, 7, 12, 3);
    fill_ink(cr, hex(0x5b4632), 2);
    rrect(cr, c - 16, c - 14, 31, 12, 5);
    fill_ink(cr, hex(0xe0483c), 2.5);
    shine(cr, c - 12, c - 12, 16, 3, 0.45);
}

void battle_royale(cairo_t* cr, double s) {
    const double c = s / 2;
    // The gas closing in as a thick ring, the safe zone dashed inside it.
    circle(cr, c, c, 19);
    set(cr, kInk);
    cairo_set_line_width(cr, 9.5);
    cairo_stroke(cr);
    circle(cr, c, c, 19);
    set(cr, kGas);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3 + 0.4;
        circle(cr, c + std::cos(a) * 21, c + std::sin(a) * 21, 2.2);
        set(cr, lighter(kGas, 0.45));
        cairo_fill(cr);
    }
    const std::array<double, 2> dash{4, 3};
    cairo_set_dash(cr, dash.data(), 2, 0);
    circle(cr, c, c, 12.5);
    set(cr, {1, 1, 1}, 0.85);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // The crown of the last one standing.
    cairo_move_to(cr, c - 9, c + 6);
    cairo_line_to(cr, c - 10, c - 6);
    cairo_line_to(cr, c - 4.5, c - 1);
    cairo_line_to(cr, c, c - 9);
    cairo_line_to(cr, c + 4.5, c - 1);
    cairo_line_to(cr, c + 10, c - 6);
    cairo_line_to(cr, c + 9, c + 6);
    cairo_close_path(cr);
    fill_ink(cr, kGold, 2.5);
    line(cr, c - 8, c + 3, c + 8, c + 3, darker(kGold, 0.3), 1.5);
    circle(cr, c, c - 9, 1.8);
    set(cr, kStickRed);
    cairo_fill(cr);
}

}  // namespace

void draw_mode_symbol(cairo_t* cr, int mode, double s) {
    switch (mode) {
        case 1: deathmatch(cr, s); break;
        case 2: gold_rush(cr, s); break;
        case 3: paint_mode(cr, s); break;
        default: battle_royale(cr, s); break;
    }
}

}  // namespace kestrova::art
