// The locomotive: a soot-black engine with a red cowcatcher, gold bands and
// an angry lamp-eyed face on its smokebox (the portrait's), in three views
// with its wheels turning; its boiler thrown open on the fire; its ore cars,
// whole and burning; the couplings, the smoke from its stack, the burst of
// its boiler, the junction signals, the rail warning and its wreck.
#include <cmath>

#include "draw_bosses.hpp"

namespace kestrova::art::boss {
namespace {

using namespace paint;

constexpr Rgb kIron = hex(0x3a3a44);
constexpr Rgb kIronLight = hex(0x5c5c68);
constexpr Rgb kIronDark = hex(0x24242c);
constexpr Rgb kRed = hex(0xc23b2e);
constexpr Rgb kRedDark = hex(0x8a2a22);
constexpr Rgb kLamp = hex(0xffe08a);
constexpr Rgb kEye = hex(0xffd060);
constexpr Rgb kWood = hex(0x9a6a3e);
constexpr Rgb kWoodDark = hex(0x6a4426);
constexpr Rgb kOre = hex(0x5a5560);
constexpr Rgb kFire = hex(0xff8a2a);
constexpr Rgb kFireHot = hex(0xffd25a);
constexpr Rgb kSmoke = hex(0xd8d4d0);
constexpr Rgb kSoot = hex(0x6a6670);

void glow(cairo_t* cr, double x, double y, double r, Rgb c, double a) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    circle(cr, x, y, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A spoked wheel seen from the side, turned by `turn` quarter turns.
void wheel(cairo_t* cr, double x, double y, double r, double turn, Rgb rim = kRed) {
    circle(cr, x, y, r);
    fill_ink(cr, kIronDark, kLine);
    circle(cr, x, y, r * 0.78);
    fill_ink(cr, rim, kLine * 0.6);
    for (int i = 0; i < 4; ++i) {
        const double a = turn * kPi / 8 + i * kPi / 4;
        line(cr, x - std::cos(a) * r * 0.72, y - std::sin(a) * r * 0.72, x + std::cos(a) * r * 0.72,
             y + std::sin(a) * r * 0.72, kRedDark, 0.9);
    }
    circle(cr, x, y, r * 0.25);
    fill_ink(cr, kGold, kLine * 0.5);
}

// An angry eye with a lamp-gold iris; `daze` squints it.
void eye(cairo_t* cr, double x, double y, double r, int side, double daze = 0) {
    ellipse(cr, x, y, r, r * (1 - 0.5 * daze));
    fill_ink(cr, kEye, kLine * 0.8);
    circle(cr, x + side * r * 0.15, y + r * 0.1, r * 0.45);
    set(cr, kInk);
    cairo_fill(cr);
    circle(cr, x + side * r * 0.05 - r * 0.2, y - r * 0.15, r * 0.18);
    set(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
    // The brow, slanting down to the middle.
    cairo_move_to(cr, x - side * r * 1.2, y - r * 1.25);
    cairo_line_to(cr, x + side * r * 1.1, y - r * (0.55 - 0.3 * daze));
    set(cr, kInk);
    cairo_set_line_width(cr, r * 0.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// A flared smoke stack from (x, y0) up to y1.
void stack(cairo_t* cr, double x, double y0, double y1, double w) {
    cairo_move_to(cr, x - w * 0.5, y0);
    cairo_line_to(cr, x - w * 0.55, y1 + 3);
    cairo_line_to(cr, x - w * 0.9, y1);
    cairo_line_to(cr, x + w * 0.9, y1);
    cairo_line_to(cr, x + w * 0.55, y1 + 3);
    cairo_line_to(cr, x + w * 0.5, y0);
    cairo_close_path(cr);
    fill_ink(cr, kIron, kLine);
    rrect(cr, x - w * 0.95, y1 - 1, w * 1.9, 2.4, 1);
    fill_ink(cr, kGold, kLine * 0.6);
    ellipse(cr, x, y1 - 0.2, w * 0.6, 0.9);
    set(cr, kIronDark);
    cairo_fill(cr);
}

void flames(cairo_t* cr, double x, double y, double w, double h, int frame, double a = 1) {
    for (int i = 0; i < 4; ++i) {
        const double fx = x - w / 2 + w * (i + 0.5) / 4;
        const double fh = h * (0.6 + 0.4 * scatter(300 + uint32_t(frame), uint32_t(i)));
        cairo_move_to(cr, fx - w / 7, y);
        cairo_curve_to(cr, fx - w / 7, y - fh * 0.5, fx + (frame % 2 ? 1.5 : -1.5), y - fh * 0.7, fx, y - fh);
        cairo_curve_to(cr, fx + w / 12, y - fh * 0.6, fx + w / 7, y - fh * 0.4, fx + w / 7, y);
        cairo_close_path(cr);
        fill_ink(cr, kFire, kLine * 0.5, a);
        cairo_move_to(cr, fx - w / 14, y);
        cairo_curve_to(cr, fx - w / 14, y - fh * 0.3, fx, y - fh * 0.45, fx, y - fh * 0.55);
        cairo_curve_to(cr, fx + w / 20, y - fh * 0.35, fx + w / 14, y - fh * 0.2, fx + w / 14, y);
        cairo_close_path(cr);
        set(cr, kFireHot, a);
        cairo_fill(cr);
    }
}

// Facing right, wheels on y = 0; `f` the wheel frame; `open` the boiler's
// fire door thrown open, `flick` its flame frame; `wreck` bends and chars it.
void engine_side(cairo_t* cr, int f, bool open, int flick = 0, double wreck = 0) {
    // Cab at the rear, its roof overhanging.
    rrect(cr, -33, -36, 21, 28, 2);
    fill_ink(cr, mix(kIron, kSoot, wreck), kLine * 1.2);
    rrect(cr, -30, -32, 12, 11, 2);
    fill_ink(cr, wreck > 0 ? kIronDark : hex(0xffc866), kLine * 0.8);
    if (wreck == 0) glow(cr, -24, -26, 9, kLamp, 0.35);
    rrect(cr, -35.5, -40, 26, 5, 2);
    fill_ink(cr, kRed, kLine);
    // The boiler, its bands, the dome and the stack.
    rrect(cr, -14, -31, 40, 20, 9);
    fill_ink(cr, open ? mix(kIron, hex(0xa02a10), 0.45 + 0.1 * flick) : mix(kIron, kSoot, wreck), kLine * 1.2);
    shine(cr, -10, -29, 30, 2.4, 0.25);
    for (int i = 0; i < 3; ++i) {
        rrect(cr, -8 + i * 10, -31, 2.4, 20, 1);
        fill_ink(cr, kGold, kLine * 0.5);
    }
    rrect(cr, -1, -37, 8, 8, 3.5);
    fill_ink(cr, kIronLight, kLine);
    stack(cr, 14, -30, -42, 4.6);
    // The smokebox front with the face, and the lamp.
    rrect(cr, 21, -32, 8, 22, 3);
    fill_ink(cr, kIronDark, kLine);
    eye(cr, 17, -22, 3.2, 1, open ? 0.5 : 0);
    rrect(cr, 24, -38, 6, 5, 2);
    fill_ink(cr, kIron, kLine * 0.7);
    circle(cr, 28.5, -35.5, 2.3);
    fill_ink(cr, wreck > 0 ? kIronLight : kLamp, kLine * 0.6);
    if (wreck == 0) glow(cr, 30, -35, 7, kLamp, 0.5);
    if (open) {
        // The fire door on the boiler's flank swung open on the fire.
        rrect(cr, -6, -26, 14, 11, 3);
        fill_ink(cr, hex(0x401008), kLine);
        glow(cr, 1, -20, 12, kFire, 0.7);
        flames(cr, 1, -16, 12, 11 + flick * 2, flick);
        cairo_move_to(cr, -6, -26);
        cairo_line_to(cr, -12, -30);
        cairo_line_to(cr, -12, -18);
        cairo_line_to(cr, -6, -15);
        cairo_close_path(cr);
        fill_ink(cr, kIronLight, kLine);
    }
    // Running board, frame and cowcatcher.
    rrect(cr, -34, -12, 64, 4, 1.5);
    fill_ink(cr, kRed, kLine);
    cairo_move_to(cr, 27, -9);
    cairo_line_to(cr, 36, -1);
    cairo_line_to(cr, 27, -1);
    cairo_close_path(cr);
    fill_ink(cr, kRed, kLine);
    for (int i = 0; i < 3; ++i) line(cr, 28 + i * 2.6, -8 + i * 2.2, 28 + i * 2.6, -1.5, kInk, 0.6);
    // Wheels: a small one under the cab, three drivers, the rod between them.
    wheel(cr, -26, -5, 5, f);
    const double drivers[] = {-9, 5, 19};
    for (double x : drivers) wheel(cr, x, -7, 7, f);
    const double a = f * kPi / 2;
    const double rx = std::cos(a) * 3, ry = std::sin(a) * 3;
    line(cr, drivers[0] + rx, -7 + ry, drivers[2] + rx, -7 + ry, kInk, 2.4);
    line(cr, drivers[0] + rx, -7 + ry, drivers[2] + rx, -7 + ry, hex(0xc8c8d0), 1.2);
    for (double x : drivers) {
        circle(cr, x + rx, -7 + ry, 1);
        fill_ink(cr, kGold, kLine * 0.4);
    }
}

// Seen from the front (Down) or from behind (Up), bottom on y = 0; its
// wheels' turning shows as the glint moving over their rims at the sides.
void engine_end(cairo_t* cr, bool front, int f, bool open, int flick = 0) {
    // The wheels at both sides, under the running boards.
    for (int s = -1; s <= 1; s += 2)
        for (int i = 0; i < 3; ++i) {
            const double y = -6 - i * 14;
            rrect(cr, s * 15 - 2.5, y - 6, 5, 12, 2.5);
            fill_ink(cr, kRed, kLine * 0.8);
            const double g = std::fmod(f + i * 1.5, 4.0) / 4.0;
            line(cr, s * 15, y - 5 + g * 10, s * 15, y - 4 + g * 10, hex(0xffd0c0), 1.2, 0.8);
        }
    if (front) {
        // The boiler's top receding, the cab at the far end.
        rrect(cr, -15, -66, 30, 16, 3);
        fill_ink(cr, kIron, kLine * 1.2);
        rrect(cr, -17, -69, 34, 5, 2);
        fill_ink(cr, kRed, kLine);
        rrect(cr, -11, -56, 22, 34, 10);
        fill_ink(cr, open ? mix(kIron, hex(0xa02a10), 0.45 + 0.1 * flick) : kIron, kLine * 1.2);
        shine(cr, -8, -54, 6, 20, 0.2);
        rrect(cr, -4, -50, 8, 8, 3.5);
        fill_ink(cr, kIronLight, kLine);
        for (int i = 0; i < 2; ++i) {
            rrect(cr, -11, -44 + i * 10, 22, 2.2, 1);
            fill_ink(cr, kGold, kLine * 0.5);
        }
        stack(cr, 0, -26, -33, 4.6);
        // The face on the round smokebox.
        circle(cr, 0, -17, 12);
        fill_ink(cr, kIronDark, kLine * 1.2);
        circle(cr, 0, -17, 9.5);
        fill_ink(cr, hex(0x4a4a56), kLine * 0.7);
        if (open) {
            ellipse(cr, 0, -15, 7, 6);
            fill_ink(cr, hex(0x401008), kLine);
            glow(cr, 0, -15, 12, kFire, 0.8);
            flames(cr, 0, -10.5, 11, 9 + flick * 2, flick);
            // The smokebox door swung aside.
            ellipse(cr, -13, -15, 3, 8);
            fill_ink(cr, kIronLight, kLine);
        }
        eye(cr, -5, -20 + (open ? -2 : 0), 2.6, 1, open ? 0.6 : 0);
        eye(cr, 5, -20 + (open ? -2 : 0), 2.6, -1, open ? 0.6 : 0);
        if (!open) {
            cairo_arc(cr, 0, -10, 3.2, 1.15 * kPi, 1.85 * kPi);
            set(cr, kInk);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
        circle(cr, 0, -28.5, 2.6);
        fill_ink(cr, kLamp, kLine * 0.6);
        glow(cr, 0, -28.5, 8, kLamp, 0.55);
        // The cowcatcher.
        cairo_move_to(cr, -14, -6);
        cairo_line_to(cr, 14, -6);
        cairo_line_to(cr, 9, 0);
        cairo_line_to(cr, -9, 0);
        cairo_close_path(cr);
        fill_ink(cr, kRed, kLine);
        for (int i = -2; i <= 2; ++i) line(cr, i * 3.2, -5.5, i * 2.4, -0.5, kInk, 0.6);
    } else {
        // The front far off at the top: lamp and stack; the boiler; the cab's back.
        circle(cr, 0, -60, 10);
        fill_ink(cr, kIronDark, kLine);
        glow(cr, 0, -64, 10, kLamp, 0.4);
        rrect(cr, -11, -60, 22, 38, 10);
        fill_ink(cr, open ? mix(kIron, hex(0xa02a10), 0.45 + 0.1 * flick) : kIron, kLine * 1.2);
        shine(cr, -8, -58, 6, 22, 0.2);
        for (int i = 0; i < 2; ++i) {
            rrect(cr, -11, -54 + i * 12, 22, 2.2, 1);
            fill_ink(cr, kGold, kLine * 0.5);
        }
        stack(cr, 0, -48, -40, 4.6);
        rrect(cr, -4, -38, 8, 8, 3.5);
        fill_ink(cr, kIronLight, kLine);
        if (open) {
            // The firebox hatch on top, thrown open.
            rrect(cr, -6, -34, 12, 9, 3);
            fill_ink(cr, hex(0x401008), kLine);
            glow(cr, 0, -30, 12, kFire, 0.8);
            flames(cr, 0, -26, 11, 10 + flick * 2, flick);
        }
        rrect(cr, -15, -24, 30, 24, 2.5);
        fill_ink(cr, kIron, kLine * 1.2);
        rrect(cr, -17, -27, 34, 5, 2);
        fill_ink(cr, kRed, kLine);
        rrect(cr, -8, -19, 16, 9, 2);
        fill_ink(cr, hex(0xffc866), kLine * 0.8);
        glow(cr, 0, -15, 10, kLamp, 0.3);
        line(cr, 0, -19, 0, -10, kInk, 0.8);
        rrect(cr, -12, -5, 24, 4, 1.5);
        fill_ink(cr, kRedDark, kLine);
    }
}

// The ore heaped in a car: dark rock with gold glinting.
void load(cairo_t* cr, double x, double y, double w, double h, int p, bool burning) {
    for (int i = 0; i < 6; ++i) {
        const double lx = x - w / 2 + w * (i + 0.5) / 6, ly = y - h * (0.3 + 0.4 * scatter(310, uint32_t(i)));
        circle(cr, lx, ly + (p && i % 2 ? -0.6 : 0), w / 7 + scatter(311, uint32_t(i)) * w / 14);
        fill_ink(cr, burning ? mix(kOre, hex(0x3a2020), 0.5) : kOre, kLine * 0.7);
    }
    for (int i = 0; i < 3; ++i) {
        circle(cr, x - w / 3 + i * w / 3, y - h * 0.55 - (i % 2) * 1.5, 1.6);
        fill_ink(cr, kGold, kLine * 0.4);
    }
}

// An ore car from the side, wheels on y = 0.
void car_side(cairo_t* cr, int p, bool burning, int flick) {
    load(cr, 0, -22, 34, 10, p, burning);
    if (burning) flames(cr, 0, -24, 30, 14 + 2 * flick, flick);
    rrect(cr, -20, -24, 40, 16, 2);
    fill_ink(cr, burning ? mix(kWood, hex(0x3a2218), 0.5) : kWood, kLine * 1.2);
    for (int i = 0; i < 3; ++i) line(cr, -20, -20 + i * 4.5, 20, -20 + i * 4.5, kWoodDark, 0.7);
    for (int s = -1; s <= 1; s += 2) {
        rrect(cr, s * 13 - 1.5, -24, 3, 16, 1);
        fill_ink(cr, kIronLight, kLine * 0.5);
    }
    if (burning) {
        glow(cr, 0, -24, 22, kFire, 0.35);
        for (int i = 0; i < 3; ++i) line(cr, -14 + i * 11, -14, -11 + i * 11, -10, hex(0x2a1810), 1);
    }
    rrect(cr, -22, -10, 44, 3, 1);
    fill_ink(cr, kIronDark, kLine * 0.8);
    wheel(cr, -12, -5, 5, p * 2);
    wheel(cr, 12, -5, 5, p * 2 + 1);
}

// An ore car seen from an end; the front end (Down) carries its coupling
// hook, the back (Up) a red tail lamp.
void car_end(cairo_t* cr, bool front, int p, bool burning, int flick) {
    for (int s = -1; s <= 1; s += 2)
        for (int i = 0; i < 2; ++i) {
            rrect(cr, s * 15 - 2, -6 - i * 22, 4, 10, 2);
            fill_ink(cr, kRed, kLine * 0.7);
        }
    // The load seen along the car, then its near end.
    rrect(cr, -14, -46, 28, 32, 3);
    fill_ink(cr, burning ? mix(kWood, hex(0x3a2218), 0.5) : kWoodDark, kLine * 1.2);
    load(cr, 0, -18, 24, 26, p, burning);
    load(cr, 0, -32, 22, 12, 1 - p, burning);
    if (burning) {
        glow(cr, 0, -32, 20, kFire, 0.4);
        flames(cr, 0, -22, 22, 16 + 2 * flick, flick);
    }
    rrect(cr, -15, -16, 30, 14, 2);
    fill_ink(cr, burning ? mix(kWood, hex(0x3a2218), 0.5) : kWood, kLine * 1.2);
    for (int i = 0; i < 2; ++i) line(cr, -15, -12 + i * 5, 15, -12 + i * 5, kWoodDark, 0.7);
    for (int s = -1; s <= 1; s += 2) {
        rrect(cr, s * 10 - 1.5, -16, 3, 14, 1);
        fill_ink(cr, kIronLight, kLine * 0.5);
    }
    if (front) {
        rrect(cr, -2.5, -5, 5, 5, 1.5);
        fill_ink(cr, kIronDark, kLine * 0.7);
    } else {
        circle(cr, 8, -13, 1.8);
        fill_ink(cr, hex(0xff4a30), kLine * 0.5);
        glow(cr, 8, -13, 5, hex(0xff4a30), 0.5);
    }
}

// A puff of the stack's smoke at stage k of five, rising from y = 0.
void smoke(cairo_t* cr, int k) {
    const double rise = k * 6.5, r = 3 + k * 1.6, a = 0.95 - k * 0.15;
    const Rgb c = mix(kSoot, kSmoke, std::min(1.0, k * 0.35));
    for (int i = 0; i < 3; ++i) {
        const double dx = (i - 1) * r * 0.7 + (k % 2 ? 1 : -1) * k * 0.6, dy = -rise - 4 - (i == 1 ? r * 0.5 : 0);
        puff(cr, dx, dy, r * (i == 1 ? 1 : 0.75), a, c);
    }
}

// The boiler bursting: a white-hot flash, steam and gold, over five frames.
void burst(cairo_t* cr, int k) {
    const double t = (k + 1) / 5.0;
    glow(cr, 0, -18, 10 + 14 * t, kFireHot, 0.9 * (1 - t * 0.8));
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4 + 0.3, d = 4 + 14 * t;
        puff(cr, std::cos(a) * d, -18 + std::sin(a) * d * 0.8, 3 + 3 * t, 0.9 - 0.6 * t, kSmoke);
    }
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3, d = 6 + 12 * t;
        circle(cr, std::cos(a) * d, -18 + std::sin(a) * d - 4 * t, 1.4);
        fill_ink(cr, kGold, kLine * 0.4, 1 - t * 0.6);
    }
}

// A junction's signal: lamp green and the arrow straight on a through rail,
// amber and bent on a turn; `q` how lit it is over the whistle.
void signal(cairo_t* cr, bool clear, int q) {
    ellipse(cr, 0, -1, 5, 1.8);
    set(cr, kInk, 0.35);
    cairo_fill(cr);
    rrect(cr, -1, -24, 2, 24, 1);
    fill_ink(cr, kIronLight, kLine * 0.6);
    rrect(cr, -5, -36, 10, 13, 3);
    fill_ink(cr, kIronDark, kLine);
    const Rgb lit = clear ? hex(0x6af07a) : hex(0xffb030);
    const Rgb lamp = mix(mix(lit, kIron, 0.75), lit, q / 2.0);
    circle(cr, 0, -30.5, 3.2);
    fill_ink(cr, lamp, kLine * 0.6);
    if (q > 0) glow(cr, 0, -30.5, 6 + 3 * q, lit, 0.35 + 0.2 * q);
    circle(cr, -0.9, -31.5, 0.9);
    set(cr, {1, 1, 1}, 0.4 + 0.25 * q);
    cairo_fill(cr);
    // The plate under the lamp.
    rrect(cr, -4, -22, 8, 6, 1.5);
    fill_ink(cr, hex(0xf0e8d8), kLine * 0.6);
    if (clear) {
        line(cr, -2.6, -19, 2, -19, kInk, 1);
        cairo_move_to(cr, 2.8, -19);
        cairo_line_to(cr, 1, -20.6);
        cairo_line_to(cr, 1, -17.4);
    } else {
        cairo_move_to(cr, -2.6, -20.5);
        cairo_line_to(cr, 0.2, -20.5);
        cairo_line_to(cr, 0.2, -17.8);
        set(cr, kInk);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_move_to(cr, 0.2, -16.6);
        cairo_line_to(cr, -1.4, -18.2);
        cairo_line_to(cr, 1.8, -18.2);
    }
    cairo_close_path(cr);
    set(cr, kInk);
    cairo_fill(cr);
}

// The rail glowing where the run will pass, two beats.
void rail_warning(cairo_t* cr, int k) {
    const double a = k ? 0.55 : 0.35;
    rrect(cr, -7.5, -15.5, 15, 15, 3);
    set(cr, hex(0xff5a2a), a * 0.6);
    cairo_fill_preserve(cr);
    set(cr, hex(0xffb040), a + 0.2);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_save(cr);
    rrect(cr, -7.5, -15.5, 15, 15, 3);
    cairo_clip(cr);
    for (int i = -3; i <= 3; ++i) {
        const double x = i * 5 + (k ? 2.5 : 0);
        cairo_move_to(cr, x - 2, 0);
        cairo_line_to(cr, x + 1, 0);
        cairo_line_to(cr, x + 9, -16);
        cairo_line_to(cr, x + 6, -16);
        cairo_close_path(cr);
        set(cr, hex(0xffd060), a);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Its end: the boiler shaking loose, bursting, the engine thrown on its
// side in the smoke, a smoking wreck, then a heap of scrap with a wheel.
void wreck(cairo_t* cr, int k) {
    if (k <= 1) {
        cairo_save(cr);
        cairo_rotate(cr, k == 0 ? -0.03 : 0.03);
        engine_side(cr, k, k == 1, k);
        cairo_restore(cr);
        for (int i = 0; i < 3; ++i) puff(cr, -10 + i * 12, -40 - (i % 2) * 4, 4 + k, 0.8, kSmoke);
        if (k == 1) glow(cr, 4, -22, 24, kFireHot, 0.5);
        return;
    }
    if (k == 2) {
        engine_side(cr, 0, true, 1, 0.5);
        burst(cr, 3);
        glow(cr, 2, -24, 34, kFireHot, 0.7);
        return;
    }
    if (k == 3) {
        cairo_save(cr);
        // Derailed, its nose thrown up.
        cairo_translate(cr, -28, -2);
        cairo_rotate(cr, -0.2);
        cairo_translate(cr, 28, 0);
        engine_side(cr, 2, false, 0, 1);
        cairo_restore(cr);
        flames(cr, 2, -18, 26, 16, 1);
        for (int i = 0; i < 4; ++i) puff(cr, -18 + i * 12, -44 - (i % 2) * 5, 6, 0.75, kSoot);
        return;
    }
    // The scrap heap: plates, a wheel, the bent stack; smoke thinning.
    const double smoke_a = k == 4 ? 0.7 : 0.35;
    for (int i = 0; i < 6; ++i) {
        const double x = -24 + i * 9.5, h = 6 + scatter(320, uint32_t(i)) * 8;
        cairo_save(cr);
        cairo_translate(cr, x, -h / 2 - 1);
        cairo_rotate(cr, (scatter(321, uint32_t(i)) - 0.5) * 1.2);
        rrect(cr, -6, -h / 2, 12, h, 1.5);
        fill_ink(cr, i % 3 == 1 ? kRedDark : mix(kIron, kSoot, 0.6), kLine);
        cairo_restore(cr);
    }
    wheel(cr, 8, -9, 7, 1, kRedDark);
    cairo_save(cr);
    cairo_translate(cr, -10, -12);
    cairo_rotate(cr, -0.9);
    stack(cr, 0, 0, -12, 4);
    cairo_restore(cr);
    if (k == 4) flames(cr, -4, -10, 18, 10, 0, 0.8);
    for (int i = 0; i < 3; ++i) puff(cr, -10 + i * 10, -26 - i * 6, 5 + i * 1.5, smoke_a, kSoot);
}

}  // namespace

void train_cell(cairo_t* cr, uint32_t id) {
    const int k = int(id);
    if (k >= 4241 && k <= 4244) engine_end(cr, true, k - 4241, false);
    else if (k >= 4245 && k <= 4248) engine_end(cr, false, k - 4245, false);
    else if (k >= 4249 && k <= 4252) engine_side(cr, k - 4249, false);
    else if (k >= 4253 && k <= 4264) {
        const int i = k - 4253, view = (i / 2) % 3, p = i % 2;
        const bool burning = i >= 6;
        if (view == 2) car_side(cr, p, burning, p);
        else car_end(cr, view == 0, p, burning, p);
    } else if (k == 4265) {
        // The link between two cars on a row: a bar and its pins.
        rrect(cr, -8, -4, 16, 3, 1.5);
        fill_ink(cr, kIronDark, kLine);
        for (int s = -1; s <= 1; s += 2) {
            circle(cr, s * 6, -2.5, 1.3);
            fill_ink(cr, kGold, kLine * 0.4);
        }
    } else if (k == 4266) {
        rrect(cr, -2, -16, 4, 16, 1.5);
        fill_ink(cr, kIronDark, kLine);
        for (int s = 0; s < 2; ++s) {
            circle(cr, 0, -3 - s * 10, 1.3);
            fill_ink(cr, kGold, kLine * 0.4);
        }
    } else if (k >= 4267 && k <= 4271) smoke(cr, k - 4267);
    else if (k >= 4272 && k <= 4276) burst(cr, k - 4272);
    else if (k >= 4277 && k <= 4282) signal(cr, k < 4280, (k - 4277) % 3);
    else if (k == 4283 || k == 4284) rail_warning(cr, k - 4283);
    else if (k >= 4285 && k <= 4290) {
        const int i = k - 4285, view = i / 2, flick = i % 2;
        if (view == 2) engine_side(cr, 0, true, flick);
        else engine_end(cr, view == 0, 0, true, flick);
    } else if (k >= 4291 && k <= 4296) wreck(cr, k - 4291);
}

}  // namespace kestrova::art::boss
