// The flooded arena's shallow water and the hot springs' vents: cells of the
// trick layer that lie on the floor. Water tiles edge to edge into pools, so
// it has no outline of its own and every shape wraps round the cell; a vent
// is a round pit glowing red-hot with louvres and a painted arrow that point
// the way it throws a miner.
#include <array>
#include <cmath>

#include "draw.hpp"
#include "paint.hpp"
#include "themes.hpp"

namespace kestrova::art {

using namespace paint;

namespace {

constexpr Rgb kWaterDeep = hex(0x1d5a8c);
constexpr Rgb kWaterBody = hex(0x2f7fb8);
constexpr Rgb kWaterCrest = hex(0x9ad8ff);
constexpr Rgb kEmber = hex(0x3a120a);
constexpr Rgb kHotRed = hex(0xc8321a);
constexpr Rgb kMagma = hex(0xff6a1e);
constexpr Rgb kWhiteHot = hex(0xffd36a);
constexpr Rgb kIron = hex(0x4a4248);

// Draws `shape` at (x, y) and at its copies one cell away on every side, so a
// shape crossing the cell's edge carries on in the next water cell.
template <class F>
void wrapped(double x, double y, double s, F&& shape) {
    for (double dy : {-s, 0.0, s})
        for (double dx : {-s, 0.0, s}) shape(x + dx, y + dy);
}

// A wavelet seen from above: a light crest with the dark trough under it.
void wavelet(cairo_t* cr, double x, double y, double w) {
    cairo_move_to(cr, x - w, y + 1.5);
    cairo_curve_to(cr, x - w * 0.4, y + 2.5, x - w * 0.3, y - 2.5, x + w, y + 1);
    set(cr, kWaterDeep, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, x - w, y - 0.5);
    cairo_curve_to(cr, x - w * 0.4, y + 0.5, x - w * 0.3, y - 4.5, x + w, y - 1);
    set(cr, kWaterCrest, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void glint(cairo_t* cr, double x, double y, double r, double a) {
    cairo_move_to(cr, x, y - r);
    cairo_curve_to(cr, x + r * 0.15, y - r * 0.15, x + r * 0.15, y - r * 0.15, x + r, y);
    cairo_curve_to(cr, x + r * 0.15, y + r * 0.15, x + r * 0.15, y + r * 0.15, x, y + r);
    cairo_curve_to(cr, x - r * 0.15, y + r * 0.15, x - r * 0.15, y + r * 0.15, x - r, y);
    cairo_curve_to(cr, x - r * 0.15, y - r * 0.15, x - r * 0.15, y - r * 0.15, x, y - r);
    cairo_close_path(cr);
    set(cr, {1, 1, 1}, a);
    cairo_fill(cr);
}

// Frame 0 or 1 of shallow water: the two alternate, so the wavelets of the
// second sit between those of the first and the pool seems to ripple.
void water(cairo_t* cr, int frame, double s) {
    cairo_rectangle(cr, 0, 0, s, s);
    set(cr, kWaterBody, 0.8);
    cairo_fill(cr);
    // Deeper patches, soft-edged in two flat steps.
    const double shift = frame ? s / 2 : 0;
    wrapped(20 + shift, 40, s, [&](double x, double y) {
        ellipse(cr, x, y, 17, 9);
        set(cr, kWaterDeep, 0.3);
        cairo_fill(cr);
        ellipse(cr, x + 2, y + 1, 10, 5);
        set(cr, kWaterDeep, 0.3);
        cairo_fill(cr);
    });
    struct Wave {
        double x, y, w;
    };
    const std::array<Wave, 4> waves{{{14, 12, 8}, {44, 24, 10}, {26, 48, 9}, {56, 56, 7}}};
    for (const Wave& v : waves)
        wrapped(v.x + (frame ? 9 : 0), v.y + (frame ? 5 : 0), s, [&](double x, double y) { wavelet(cr, x, y, v.w); });
    glint(cr, frame ? 20 : 40, frame ? 30 : 14, 3, 0.85);
    glint(cr, frame ? 52 : 10, frame ? 44 : 54, 2.2, 0.7);
}

// The way a vent throws, by the direction's code: up, down, left, right.
double vent_angle(int dir) {
    constexpr std::array<double, 4> angles{-kPi / 2, kPi / 2, kPi, 0};
    return angles[size_t(dir & 3)];
}

void vent(cairo_t* cr, int dir, Rgb rim, Rgb mark, uint32_t seed, double s) {
    const double cx = s / 2, cy = s / 2, a = vent_angle(dir);
    // Soot round the pit, then the stone rim with its notches.
    circle(cr, cx, cy, 27);
    set(cr, kEmber, 0.35);
    cairo_fill(cr);
    circle(cr, cx, cy, 21);
    fill_ink(cr, rim, 3);
    for (int i = 0; i < 5; ++i) {
        const double t = (i + scatter(seed, uint32_t(i))) * 2 * kPi / 5;
        line(cr, cx + std::cos(t) * 16, cy + std::sin(t) * 16, cx + std::cos(t) * 20, cy + std::sin(t) * 20,
             darker(rim, 0.4), 1.5);
    }
    cairo_arc(cr, cx, cy, 18, kPi * 1.05, kPi * 1.45);
    set(cr, {1, 1, 1}, 0.35);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);

    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    // The pit: red-hot in flat steps, hottest toward the way it throws.
    circle(cr, 0, 0, 14);
    fill_ink(cr, kEmber, 2);
    circle(cr, 1, 0, 11.5);
    set(cr, kHotRed);
    cairo_fill(cr);
    circle(cr, 2.5, 0, 8);
    set(cr, kMagma);
    cairo_fill(cr);
    circle(cr, 3.5, 0, 4);
    set(cr, kWhiteHot);
    cairo_fill(cr);
    // Iron louvres bent into chevrons.
    cairo_save(cr);
    circle(cr, 0, 0, 13);
    cairo_clip(cr);
    for (double x : {-5.0, 4.0}) {
        for (int pass = 0; pass < 2; ++pass) {
            cairo_move_to(cr, x - 7, -13);
            cairo_line_to(cr, x + 2, 0);
            cairo_line_to(cr, x - 7, 13);
            set(cr, pass ? kIron : kInk);
            cairo_set_line_width(cr, pass ? 3.2 : 6);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
            cairo_stroke(cr);
        }
        line(cr, x - 6, -10.5, x - 0.5, -2.5, lighter(kIron, 0.4), 1.1, 0.8);
    }
    cairo_restore(cr);
    // The arrow painted on the floor beyond the rim.
    cairo_move_to(cr, 31, 0);
    cairo_line_to(cr, 23.5, -8);
    cairo_line_to(cr, 23.5, 8);
    cairo_close_path(cr);
    fill_ink(cr, mark, 1.6);
    cairo_restore(cr);
}

}  // namespace

void draw_trick_cell(cairo_t* cr, const Cell& c) {
    const double s = c.w;
    if (c.art == Art::Water) {
        water(cr, c.k & 1, s);
        return;
    }
    // The set without a theme has one vent per direction; a theme's set holds
    // four variants of each, on its own floor.
    if (c.param == 255) {
        vent(cr, c.k, hex(0x8a7b70), kMagma, c.id, s);
        return;
    }
    themed_floor(cr, c.param, theme_floor_id(c.param, c.k % 4), s);
    const Theme th = theme(c.param);
    vent(cr, c.k / 4, lighter(th.wall, 0.15), th.accent, c.id, s);
}

}  // namespace kestrova::art
