// The small pictures of the menu widgets: the league star, the coin, the
// diamond and the pass ticket, and the choice box's frame and emblem
// layers. Same direction as every cell: flat shapes, the warm dark
// outline, one highlight. Layers the widgets tint (the diamond, the choice
// frame, the emblem's back and top) are drawn light, so the tint is the
// colour the player sees.
#include <algorithm>
#include <array>
#include <cmath>

#include "draw.hpp"

namespace kestrova::art {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r, g, b;
};
constexpr Rgb hex(uint32_t v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }
constexpr Rgb kInk = hex(0x24160f);
constexpr Rgb kGold = hex(0xf2c14e);

void set(cairo_t* cr, Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

void rrect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void fill_ink(cairo_t* cr, Rgb c, double line = 3, double a = 1) {
    set(cr, c, a);
    cairo_fill_preserve(cr);
    set(cr, kInk, a);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void shine(cairo_t* cr, double x, double y, double w, double h, double a = 0.4) {
    rrect(cr, x, y, w, h, std::min(w, h) / 2);
    set(cr, {1, 1, 1}, a);
    cairo_fill(cr);
}

void circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
}

void star_path(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points) {
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 ? r_in : r_out;
        const double a = -kPi / 2 + i * kPi / points;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// Drawn big and small, the star must still read at 4 px: a fat five-point star.
void league_star(cairo_t* cr, double s) {
    star_path(cr, s / 2, s / 2 + 2, s * 0.46, s * 0.22, 5);
    fill_ink(cr, kGold, 4);
    star_path(cr, s / 2, s / 2 + 2, s * 0.24, s * 0.11, 5);
    set(cr, {1, 0.95, 0.7}, 0.7);
    cairo_fill(cr);
}

// The coin of the balances and prices: a thick gold disc seen a little from
// above (its darker edge shows below the face), a sunken ring inside the rim
// and a raised star in the middle, so it reads as money at 7 px and never as
// a cup or a letter.
void coin_icon(cairo_t* cr, double s) {
    const double c = s / 2, r = s * 0.40, edge = s * 0.07;
    const double y = c - edge / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, y + edge, r, 0, kPi);
    cairo_arc(cr, c, y, r, kPi, 2 * kPi);
    cairo_close_path(cr);
    fill_ink(cr, hex(0xb9781c), 4);
    circle(cr, c, y, r);
    fill_ink(cr, hex(0xf7c948), 4);
    circle(cr, c, y, r * 0.72);
    set(cr, hex(0xd39a2a));
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke(cr);
    star_path(cr, c, y + r * 0.04, r * 0.50, r * 0.22, 5);
    set(cr, hex(0xfff0a8));
    cairo_fill_preserve(cr);
    set(cr, hex(0xb9781c));
    cairo_set_line_width(cr, s * 0.03);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    shine(cr, c - r * 0.70, y - r * 0.62, r * 0.34, r * 0.50, 0.5);
}

// The season pass's tab icon: a gold ticket with notched ends and a star.
void pass_icon(cairo_t* cr, double s) {
    const double x0 = s * 0.1, x1 = s * 0.9, y0 = s * 0.24, y1 = s * 0.78, n = s * 0.09;
    const double m = (y0 + y1) / 2;
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y0);
    cairo_line_to(cr, x1, m - n);
    cairo_arc_negative(cr, x1, m, n, -kPi / 2, kPi / 2);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x0, y1);
    cairo_line_to(cr, x0, m + n);
    cairo_arc_negative(cr, x0, m, n, kPi / 2, -kPi / 2);
    cairo_close_path(cr);
    fill_ink(cr, kGold, 4);
    cairo_move_to(cr, s * 0.34, y0 + 4);
    cairo_line_to(cr, s * 0.34, y1 - 4);
    set(cr, hex(0xa8741f));
    cairo_set_line_width(cr, 2);
    const double dash[] = {3, 3};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    star_path(cr, s * 0.62, m, s * 0.17, s * 0.075, 5);
    set(cr, {1, 0.97, 0.85});
    cairo_fill(cr);
    shine(cr, x0 + 4, y0 + 3, s * 0.2, 4, 0.45);
}

// The lock over what is not unlocked yet: a grey-steel body and shackle.
void lock_icon(cairo_t* cr, double s) {
    const double c = s / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, s * 0.42, s * 0.2, kPi, 2 * kPi);
    cairo_set_line_width(cr, s * 0.16);
    set(cr, kInk);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, s * 0.42, s * 0.2, kPi, 2 * kPi);
    cairo_set_line_width(cr, s * 0.08);
    set(cr, hex(0xc9ccd6));
    cairo_stroke(cr);
    rrect(cr, s * 0.2, s * 0.42, s * 0.6, s * 0.44, s * 0.08);
    fill_ink(cr, hex(0xe0b44a), 4);
    circle(cr, c, s * 0.6, s * 0.06);
    cairo_rectangle(cr, c - s * 0.025, s * 0.6, s * 0.05, s * 0.13);
    set(cr, kInk);
    cairo_fill(cr);
    shine(cr, s * 0.25, s * 0.46, s * 0.16, s * 0.06, 0.5);
}

// The gate of a protected floor: a stone arch with its iron grille let
// down. Read at 12 px, so the shapes are few and the outline heavy.
void gate_icon(cairo_t* cr, double s) {
    const double l = s * 0.14, r = s * 0.86, top = s * 0.12, foot = s * 0.9;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, l, foot);
    cairo_line_to(cr, l, s * 0.42);
    cairo_arc(cr, s / 2, s * 0.42, (r - l) / 2, kPi, 2 * kPi);
    cairo_line_to(cr, r, foot);
    cairo_close_path(cr);
    fill_ink(cr, hex(0xb8b0a4), s * 0.07);
    // The opening, dark, with the grille's bars over it.
    const double il = s * 0.3, ir = s * 0.7;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, il, foot);
    cairo_line_to(cr, il, s * 0.46);
    cairo_arc(cr, s / 2, s * 0.46, (ir - il) / 2, kPi, 2 * kPi);
    cairo_line_to(cr, ir, foot);
    cairo_close_path(cr);
    set(cr, hex(0x2e2430));
    cairo_fill(cr);
    set(cr, hex(0xe0b44a));
    for (int i = 1; i <= 3; ++i) cairo_rectangle(cr, il + (ir - il) * i / 4.0 - s * 0.025, s * 0.3, s * 0.05, foot - s * 0.3);
    cairo_rectangle(cr, il, s * 0.6, ir - il, s * 0.05);
    cairo_fill(cr);
    shine(cr, l + s * 0.04, top + s * 0.16, s * 0.2, s * 0.06, 0.5);
}

// The shield that keeps a league: a blue heater shield, dark enough that
// the count written over it in white reads.
void shield_icon(cairo_t* cr, double s) {
    const double c = s / 2;
    cairo_move_to(cr, s * 0.12, s * 0.14);
    cairo_line_to(cr, s * 0.88, s * 0.14);
    cairo_line_to(cr, s * 0.88, s * 0.46);
    cairo_curve_to(cr, s * 0.88, s * 0.72, c + s * 0.12, s * 0.84, c, s * 0.93);
    cairo_curve_to(cr, c - s * 0.12, s * 0.84, s * 0.12, s * 0.72, s * 0.12, s * 0.46);
    cairo_close_path(cr);
    fill_ink(cr, hex(0x3f6fd0), s * 0.07);
    cairo_move_to(cr, s * 0.22, s * 0.22);
    cairo_line_to(cr, s * 0.78, s * 0.22);
    cairo_line_to(cr, s * 0.78, s * 0.46);
    cairo_curve_to(cr, s * 0.78, s * 0.66, c + s * 0.08, s * 0.76, c, s * 0.82);
    cairo_curve_to(cr, c - s * 0.08, s * 0.76, s * 0.22, s * 0.66, s * 0.22, s * 0.46);
    cairo_close_path(cr);
    set(cr, {1, 1, 1}, 0.7);
    cairo_set_line_width(cr, s * 0.035);
    cairo_stroke(cr);
    shine(cr, s * 0.26, s * 0.26, s * 0.2, s * 0.06, 0.45);
}

// The diamond is drawn white with grey facets: it is tinted by the number
// beside it (white beside a gain, red beside a loss).
void diamond(cairo_t* cr, double s) {
    const double c = s / 2;
    cairo_move_to(cr, c - 22, c - 8);
    cairo_line_to(cr, c - 12, c - 20);
    cairo_line_to(cr, c + 12, c - 20);
    cairo_line_to(cr, c + 22, c - 8);
    cairo_line_to(cr, c, c + 22);
    cairo_close_path(cr);
    fill_ink(cr, {1, 1, 1}, 4);
    const auto facet = [&](double x0, double y0, double x1, double y1, double x2, double y2, double a) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
        cairo_close_path(cr);
        set(cr, hex(0x9a9aa6), a);
        cairo_fill(cr);
    };
    facet(c - 22, c - 8, c + 22, c - 8, c, c + 22, 0.35);
    facet(c - 8, c - 8, c + 8, c - 8, c, c + 22, 0.35);
    facet(c + 12, c - 20, c + 22, c - 8, c + 8, c - 8, 0.5);
    shine(cr, c - 12, c - 17, 10, 4, 0.9);
}

// The choice box's frame: a light arch with an even rim, so the accent tint
// shows and the box stretches without bending it.
void choice_frame(cairo_t* cr, double w, double h) {
    rrect(cr, 3, 3, w - 6, h - 6, std::min(w, h) * 0.3);
    set(cr, {1, 1, 1}, 0.16);
    cairo_fill_preserve(cr);
    set(cr, {1, 1, 1}, 0.95);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    rrect(cr, 8, 8, w - 16, h - 16, std::min(w, h) * 0.24);
    set(cr, {1, 1, 1}, 0.45);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The emblem the figure stands on: a wide tinted plinth behind, a stone
// step in its own colours, and a tinted rim over the step's front.
void emblem_layer(cairo_t* cr, int layer, double w, double h) {
    switch (layer) {
        case 0:  // back: a wide light ellipse, the tint's glow
            cairo_save(cr);
            cairo_translate(cr, w / 2, h / 2);
            cairo_scale(cr, w / 2 - 3, h / 2 - 6);
            circle(cr, 0, 0, 1);
            cairo_restore(cr);
            set(cr, {1, 1, 1}, 0.55);
            cairo_fill(cr);
            break;
        case 1:  // middle: the step
            rrect(cr, 6, h * 0.3, w - 12, h * 0.55, 10);
            fill_ink(cr, hex(0x6a5a52), 4);
            rrect(cr, 10, h * 0.3 + 4, w - 20, 8, 4);
            set(cr, hex(0x9a8a7e));
            cairo_fill(cr);
            break;
        default:  // top: a light rim along the step's top edge
            rrect(cr, 6, h * 0.3 - 2, w - 12, 10, 5);
            set(cr, {1, 1, 1}, 0.9);
            cairo_fill(cr);
            break;
    }
}

}  // namespace

// A light plate with a soft four-pointed spark in its middle, so that an
// entry whose icon set has no picture still shows an icon of the set's
// shape and weight, neither a blank square nor a number.
void draw_default_icon(cairo_t* cr, int w, int h) {
    const double s = std::min(w, h), c = s / 2;
    rrect(cr, s * 0.14, s * 0.14, s * 0.72, s * 0.72, s * 0.18);
    fill_ink(cr, hex(0xe8e4dc), s * 0.045);
    rrect(cr, s * 0.24, s * 0.24, s * 0.52, s * 0.52, s * 0.11);
    set(cr, hex(0xb9b2a8));
    cairo_fill(cr);
    cairo_move_to(cr, c, c - s * 0.2);
    cairo_curve_to(cr, c + s * 0.03, c - s * 0.03, c + s * 0.03, c - s * 0.03, c + s * 0.2, c);
    cairo_curve_to(cr, c + s * 0.03, c + s * 0.03, c + s * 0.03, c + s * 0.03, c, c + s * 0.2);
    cairo_curve_to(cr, c - s * 0.03, c + s * 0.03, c - s * 0.03, c + s * 0.03, c - s * 0.2, c);
    cairo_curve_to(cr, c - s * 0.03, c - s * 0.03, c - s * 0.03, c - s * 0.03, c, c - s * 0.2);
    cairo_close_path(cr);
    fill_ink(cr, {1, 1, 1}, s * 0.035);
    shine(cr, s * 0.22, s * 0.18, s * 0.3, s * 0.06, 0.45);
}

void draw_widget_cell(cairo_t* cr, const Cell& c) {
    const double w = c.w, h = c.h;
    switch (c.param) {
        case 0: league_star(cr, w); break;
        case 1: coin_icon(cr, w); break;
        case 2: diamond(cr, w); break;
        case 3: choice_frame(cr, w, h); break;
        case 5: pass_icon(cr, w); break;
        case 6: lock_icon(cr, w); break;
        case 7: gate_icon(cr, w); break;
        case 8: shield_icon(cr, w); break;
        default: emblem_layer(cr, c.k, w, h); break;
    }
}

}  // namespace kestrova::art
