// The conveyor belts and the mine-cart track. Both run across many cells,
// so every piece meets its neighbours exactly at the cell's edge: the
// belt's cleats and the track's sleepers repeat every 16 texels, and a bend
// leaves the cell where a straight piece enters it.
#include <cmath>

#include "draw.hpp"
#include "paint.hpp"
#include "themes.hpp"

namespace kestrova::art {
namespace {

using namespace paint;

constexpr Rgb kSteel = hex(0xc4c8d0);
constexpr Rgb kFrame = hex(0x6e747e);
constexpr Rgb kRubber = hex(0x34343c);
constexpr Rgb kSleeper = hex(0x6a4a2a);
constexpr double kGauge = 10;  // half the distance between the rails

// A belt moving along +x; frame k moves the cleats and the arrows 4 texels
// on, so the four frames loop over one 16-texel step.
void belt(cairo_t* cr, int k, double s) {
    const double top = 6, bottom = s - 6;
    // The rubber, its cleats and the painted arrows riding on it.
    cairo_rectangle(cr, 0, top + 5, s, bottom - top - 10);
    set(cr, kRubber);
    cairo_fill(cr);
    for (int i = -1; i <= 4; ++i) {
        const double x = i * 16 + k * 4;
        cairo_rectangle(cr, x, top + 6, 3, bottom - top - 12);
        set(cr, lighter(kRubber, 0.12));
        cairo_fill(cr);
    }
    for (int i = -1; i <= 4; ++i) {
        const double x = i * 16 + k * 4 + 5;
        cairo_move_to(cr, x, top + 13);
        cairo_line_to(cr, x + 6, s / 2);
        cairo_line_to(cr, x, bottom - 13);
        set(cr, kInk);
        cairo_set_line_width(cr, 6);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_stroke_preserve(cr);
        set(cr, kGold);
        cairo_set_line_width(cr, 3.2);
        cairo_stroke(cr);
    }
    // The belt dips under the steel side frames, which shade it.
    cairo_rectangle(cr, 0, top + 5, s, 3);
    set(cr, {0, 0, 0}, 0.3);
    cairo_fill(cr);
    for (double y : {top, bottom - 5}) {
        cairo_rectangle(cr, -2, y, s + 4, 5);
        fill_ink(cr, kFrame, 1.5);
        cairo_rectangle(cr, 0, y + 0.8, s, 1.4);
        set(cr, lighter(kFrame, 0.45));
        cairo_fill(cr);
        for (double x : {8.0, 40.0}) {
            circle(cr, x, y + 2.5, 1.3);
            set(cr, lighter(kFrame, 0.6));
            cairo_fill(cr);
        }
    }
}

void sleeper(cairo_t* cr, double cx, double cy, double turn, Rgb wood) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    rrect(cr, -4, -15, 8, 30, 1.5);
    fill_ink(cr, wood, 1.5);
    line(cr, -1.5, -12, -1.5, 12, lighter(wood, 0.25), 1.2);
    cairo_restore(cr);
}

// A steel rail along the current path: ink, then steel, then the shine of
// its head.
void steel(cairo_t* cr) {
    set(cr, kInk);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_stroke_preserve(cr);
    set(cr, kSteel);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke_preserve(cr);
    set(cr, {1, 1, 1}, 0.55);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// Shapes: 0 along x, 1 along y; bends 2 up-right, 3 up-left, 4 down-right,
// 5 down-left.
void track(cairo_t* cr, int shape, double s, Rgb wood) {
    const double c = s / 2;
    if (shape <= 1) {
        const bool along_x = shape == 0;
        for (int i = 0; i < 4; ++i) {
            const double p = 8 + i * 16;
            if (along_x) sleeper(cr, p, c, 0, wood);
            else sleeper(cr, c, p, kPi / 2, wood);
        }
        for (double o : {-kGauge, kGauge}) {
            if (along_x) cairo_move_to(cr, 0, c + o), cairo_line_to(cr, s, c + o);
            else cairo_move_to(cr, c + o, 0), cairo_line_to(cr, c + o, s);
            steel(cr);
        }
        return;
    }
    // A bend turns round the corner of the cell between its two open sides.
    const double cx = (shape == 2 || shape == 4) ? s : 0, cy = (shape == 2 || shape == 3) ? 0 : s;
    const double from = (shape == 2) ? kPi / 2 : (shape == 3) ? 0 : (shape == 4) ? kPi : 3 * kPi / 2;
    for (int i = 0; i < 3; ++i) {
        const double a = from + (i + 0.5) * kPi / 6;
        sleeper(cr, cx + std::cos(a) * c, cy + std::sin(a) * c, a - kPi / 2, wood);
    }
    for (double r : {c - kGauge, c + kGauge}) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, from, from + kPi / 2);
        steel(cr);
    }
}

// A station: the track, and the platform's edge along the top of the cell
// with a warning band in the theme's accent.
void station(cairo_t* cr, double s, Rgb wood, Rgb accent) {
    track(cr, 0, s, wood);
    rrect(cr, -3, 2, s + 6, 12, 2);
    fill_ink(cr, hex(0x9a8f84), 2);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, i * 16 + 2, 9);
        cairo_line_to(cr, i * 16 + 10, 9);
        cairo_line_to(cr, i * 16 + 8, 13);
        cairo_line_to(cr, i * 16, 13);
        cairo_close_path(cr);
        set(cr, accent);
        cairo_fill(cr);
    }
    line(cr, 0, 4.5, s, 4.5, {1, 1, 1}, 1.2, 0.35);
}

}  // namespace

void draw_track_cell(cairo_t* cr, const Cell& c) {
    const double s = c.w;
    const bool themed = c.art != Art::Belt && c.param != 255;
    const Rgb wood = themed ? darker(theme(c.param).crate, 0.2) : kSleeper;
    switch (c.art) {
        case Art::Belt: {
            cairo_save(cr);
            if (c.param == 1) {
                cairo_translate(cr, s, 0);
                cairo_rotate(cr, kPi / 2);
            }
            belt(cr, c.k, s);
            cairo_restore(cr);
            break;
        }
        case Art::Rail:
            // The plain set draws shapes 0..5; a theme's block holds four
            // floor variants of each shape.
            if (themed) themed_floor(cr, c.param, c.id, s);
            track(cr, themed ? c.k / 4 : c.k, s, wood);
            break;
        default:  // RailStation
            if (themed) themed_floor(cr, c.param, c.id, s);
            station(cr, s, wood, themed ? theme(c.param).accent : kGold);
            break;
    }
}

}  // namespace kestrova::art
