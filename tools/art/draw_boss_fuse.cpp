// The fuse-bearer: a wiry powder-store bandit a miner's size, red coat,
// dynamite across his chest, a lit fuse for a feather in his hat. One
// figure drawn from a pose: walking and running in three facings, planting,
// laughing, reeling, dizzy, dying; and the smoke he vanishes in.
#include <cmath>

#include "draw_bosses.hpp"

namespace kestrova::art::boss {
namespace {

using namespace paint;

// Paints the sprite cells of one small bandit and his smoke with cairo. fuse_cell is the way in:
// it turns a cell id into a Pose and hands that to figure, which draws legs, torso, arms and head
// in that order; smoke bypasses the pose. The origin is on the floor between the feet and y grows
// downward, so heights are negative. Nothing is remembered between calls except what sits on the
// cairo context, and the order of drawing decides what covers what.
constexpr Rgb kCoat = hex(0xc23b2e);
constexpr Rgb kTrousers = hex(0x5a3d2b);
constexpr Rgb kSkin = hex(0xe8b48a);
constexpr Rgb kHat = hex(0x3a2c36);
constexpr Rgb kStick = hex(0xe0533a);
constexpr Rgb kBoot = hex(0x2e2228);
constexpr double L = 0.6;  // a figure's outline: finer than the big bosses'

enum class Facing { Down, Up, Side };
enum class Eyes { Open, Squeezed, Spiral, Closed };

// The defaults stand still and face the viewer, so fuse_cell sets just the fields a cell needs.
// crouch and bob move the hip and all that is placed from it while the standing foot stays on the
// floor; tilt turns everything about the floor origin.
struct Pose {
    Facing facing = Facing::Down;
    double stride = 0;  // -1 .. 1, the front foot forward
    double swing = 0;   // arms
    double lean = 0;    // units forward at the head
    double crouch = 0;  // units lowered
    double bob = 0;
    double tilt = 0;    // radians, the whole figure
    bool arms_up = false;
    bool planting = false;
    bool laughing = false;
    bool mouth_open = false;
    Eyes eyes = Eyes::Open;
    int spark = 0;
};

// Odd k gives a radius of 1.6 and even k 1.3, and a step of k turns the five rays by 0.6 radians,
// about half the gap between them, so two alternating frames flicker.
void fuse_spark(cairo_t* cr, double x, double y, int k) {
    const double r = 1.3 + 0.3 * (k % 2);
    circle(cr, x, y, r * 1.9);
    set(cr, kGold, 0.35);
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * kPi / 5 + k * 0.6;
        line(cr, x, y, x + std::cos(a) * r * 1.6, y + std::sin(a) * r * 1.6, hex(0xffe08a), 0.45);
    }
    circle(cr, x, y, r * 0.6);
    set(cr, {1, 1, 0.85});
    cairo_fill(cr);
}

void eye(cairo_t* cr, double x, double y, Eyes e) {
    switch (e) {
        case Eyes::Open:
            circle(cr, x, y, 0.75);
            set(cr, kInk);
            cairo_fill(cr);
            circle(cr, x - 0.25, y - 0.25, 0.25);
            set(cr, {1, 1, 1});
            cairo_fill(cr);
            break;
        case Eyes::Squeezed:
            line(cr, x - 0.8, y - 0.6, x + 0.8, y, kInk, 0.45);
            line(cr, x - 0.8, y + 0.6, x + 0.8, y, kInk, 0.45);
            break;
        case Eyes::Spiral:
            // With no current point after this call, the first cairo_line_to acts as a move and no
            // stray line leads into the spiral. Its 17 points run through 12.8 radians, about two
            // turns, as the radius grows from 0.12 to 1.
            cairo_new_sub_path(cr);
            for (int i = 0; i <= 16; ++i) {
                const double a = i * 0.8, r = 0.12 + i * 0.055;
                cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
            }
            set(cr, kInk);
            cairo_set_line_width(cr, 0.3);
            cairo_stroke(cr);
            break;
        case Eyes::Closed:
            // With y downward these angles cover the lower part of the circle, so the lid sags.
            // cairo_arc joins onto any current point with a line, hence the path has to be empty
            // here.
            cairo_arc(cr, x, y - 0.3, 0.8, 0.15 * kPi, 0.85 * kPi);
            set(cr, kInk);
            cairo_set_line_width(cr, 0.45);
            cairo_stroke(cr);
            break;
    }
}

void stick(cairo_t* cr, double x, double y, double angle, int spark) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    rrect(cr, -0.9, -3.2, 1.8, 4.4, 0.5);
    fill_ink(cr, kStick, 0.45);
    line(cr, 0, -3.2, 0.6, -4.4, kInk, 0.35);
    if (spark >= 0) fuse_spark(cr, 0.6, -4.6, spark);
    cairo_restore(cr);
}

// (hx, hy) is the middle of the face. The hat is drawn after the features so that its brim covers
// the top of the face.
void head(cairo_t* cr, const Pose& p, double hx, double hy) {
    const bool back = p.facing == Facing::Up, side = p.facing == Facing::Side;
    // Face.
    ellipse(cr, hx, hy, 3.4, 3.2);
    fill_ink(cr, back ? darker(kSkin, 0.15) : kSkin, L);
    if (back) {
        // A knot of the red neckerchief at the nape.
        ellipse(cr, hx, hy + 2.6, 1.6, 0.9);
        fill_ink(cr, kCoat, L * 0.8);
    } else {
        const double ex = side ? hx + 1.6 : hx;
        if (side) {
            eye(cr, ex, hy - 0.4, p.eyes);
        } else {
            eye(cr, hx - 1.3, hy - 0.4, p.eyes);
            eye(cr, hx + 1.3, hy - 0.4, p.eyes);
        }
        // Moustache, and under it the grin or the laugh.
        const double mx = side ? hx + 2.1 : hx;
        if (p.mouth_open || p.laughing) {
            ellipse(cr, mx, hy + 1.9, side ? 0.8 : 1.3, p.laughing ? 1.1 : 0.8);
            fill_ink(cr, hex(0x7a1e22), L * 0.7);
        } else {
            cairo_arc(cr, mx, hy + 1.2, 1.1, 0.2 * kPi, 0.8 * kPi);
            set(cr, kInk);
            cairo_set_line_width(cr, 0.4);
            cairo_stroke(cr);
        }
        cairo_move_to(cr, mx - (side ? 0.6 : 2.2), hy + 1.4);
        cairo_curve_to(cr, mx - 1, hy + 0.4, mx + 1, hy + 0.4, mx + (side ? 1.6 : 2.2), hy + 1.4);
        cairo_curve_to(cr, mx + 0.6, hy + 0.9, mx - 0.6, hy + 0.9, mx - (side ? 0.6 : 2.2), hy + 1.4);
        fill_ink(cr, hex(0x2e2022), 0.35);
    }
    // The hat: a wide brim and a crown with the lit fuse stuck in its band.
    ellipse(cr, hx, hy - 2.6, 4.6, 1.2);
    fill_ink(cr, kHat, L);
    rrect(cr, hx - 2.7, hy - 6, 5.4, 3.6, 1.3);
    fill_ink(cr, kHat, L);
    line(cr, hx - 2.7, hy - 3.2, hx + 2.7, hy - 3.2, kCoat, 0.8);
    const double fx = hx + (side ? -2.2 : 1.8);
    cairo_move_to(cr, fx, hy - 4);
    cairo_curve_to(cr, fx + 0.6, hy - 5.4, fx - 0.6, hy - 6, fx + 0.2, hy - 7);
    set(cr, hex(0xd8c89a));
    cairo_set_line_width(cr, 0.45);
    cairo_stroke(cr);
    fuse_spark(cr, fx + 0.2, hy - 7.2, p.spark);
    shine(cr, hx - 2.2, hy - 5.5, 2.4, 0.7, 0.3);
}

void figure(cairo_t* cr, const Pose& p) {
    cairo_save(cr);
    // Both transforms act about the floor origin, so a tilted figure keeps its footing. The
    // closing cairo_restore undoes them for whatever the caller draws next.
    cairo_rotate(cr, p.tilt);
    cairo_scale(cr, 0.92, 0.92);
    const bool side = p.facing == Facing::Side, back = p.facing == Facing::Up;
    const double hip = -8.5 + p.crouch + p.bob;
    // Legs and boots.
    for (int s = -1; s <= 1; s += 2) {
        // The legs get opposite signs, so one goes forward as the other goes back. In profile with
        // stride 0.8 the s = 1 foot stands at x 2.56 and the other at -2.56, raised by 0.96. From
        // front or back the feet keep their x and the one with the positive step lifts.
        const double step = p.stride * s;
        const double fx = side ? step * 3.2 : s * 1.7;
        const double fy = side ? -std::max(0.0, -step) * 1.2 : -std::max(0.0, step) * 1.4;
        const double kx = side ? step * 1.6 + 0.3 : s * 1.6;
        cairo_move_to(cr, s * 1.1 * (side ? 0.3 : 1), hip);
        cairo_line_to(cr, kx, (hip + fy) / 2);
        cairo_line_to(cr, fx, fy - 1);
        set(cr, kInk);
        cairo_set_line_width(cr, 2.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The kept path is stroked again narrower: 2.6 of ink under 1.5 of cloth leaves a 0.55
        // outline along both edges. The arms are built the same way.
        cairo_stroke_preserve(cr);
        set(cr, kTrousers);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        ellipse(cr, fx + (side ? 0.6 : 0), fy - 0.7, side ? 1.7 : 1.3, 0.9);
        fill_ink(cr, kBoot, L);
    }
    // Torso: the coat, the bandolier of sticks across it.
    const double top = hip - 7.2, lx = p.lean;
    cairo_move_to(cr, -3.1, hip + 0.6);
    cairo_line_to(cr, -3.4 + lx * 0.7, top + 1);
    cairo_curve_to(cr, -2 + lx, top - 0.4, 2 + lx, top - 0.4, 3.4 + lx * 0.7, top + 1);
    cairo_line_to(cr, 3.1, hip + 0.6);
    cairo_close_path(cr);
    fill_ink(cr, kCoat, L);
    if (!back) {
        line(cr, -2.8 + lx * 0.7, top + 1.2, 2.6 + lx * 0.3, hip - 0.6, hex(0x5a3020), 1.1);
        if (!side)
            for (int i = 0; i < 3; ++i) {
                const double t = 0.25 + i * 0.25;
                // Points along the strap drawn above: t = 0 is its upper end and t = 1 its lower
                // one, lean included. If the strap's ends change, this formula has to follow.
                const double sx = -2.8 + lx * 0.7 + (5.4 - lx * 0.4) * t, sy = top + 1.2 + (hip - 1.8 - top) * t;
                rrect(cr, sx - 0.55, sy - 1.3, 1.1, 2.4, 0.4);
                fill_ink(cr, kStick, 0.35);
            }
    } else {
        line(cr, 0, top + 0.6, 0, hip - 0.4, darker(kCoat, 0.25), 0.5);
    }
    shine(cr, -2.6 + lx * 0.7, top + 1.4, 1.2, 3.2, 0.25);
    // Arms.
    for (int s = -1; s <= 1; s += 2) {
        const double sx = s * 3.2 + lx * 0.7, sy = top + 1.4;
        double hx = sx + s * 1.2 + p.swing * s * (side ? 0 : 0.6) + (side ? p.swing * s * 2.4 : 0);
        double hy = sy + 5.4;
        // The comma operator keeps both assignments under the if. These tests overwrite the
        // resting hand in turn, so planting wins over laughing and laughing over raised arms, and
        // swing no longer counts.
        if (p.arms_up) hx = sx + s * 2.6, hy = sy - 3.4;
        if (p.laughing) hx = s * 1.6, hy = hip - 2.2;
        if (p.planting) hx = sx + s * 0.8 + (side ? 3 : 0), hy = sy + 6.2;
        if (side && s < 0 && !p.arms_up) hx -= 0.8;
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, hx, hy);
        set(cr, kInk);
        cairo_set_line_width(cr, 2.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        set(cr, kCoat);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        circle(cr, hx, hy, 0.9);
        fill_ink(cr, kSkin, L * 0.8);
    }
    head(cr, p, lx, top - 3.2);
    cairo_restore(cr);
}

// k indexes two five-entry tables and must be 0 to 4. Steps 2 and 3 share size and opacity; the
// turned ring and the sine wobble in the radii make the churning.
void smoke(cairo_t* cr, int k) {
    // 0 a burst, 1 larger, 2 and 3 the cloud churning, 4 thinning away.
    const double grow[] = {0.45, 0.75, 1.0, 1.0, 1.05};
    const double alpha[] = {0.95, 0.95, 0.92, 0.92, 0.55};
    const double g = grow[k], a = alpha[k];
    const Rgb c = hex(0xb8b0aa);
    for (int i = 0; i < 7; ++i) {
        const double ang = i * 2 * kPi / 7 + k * 0.5;
        const double r = 3.4 * g + 0.8 * std::sin(i * 1.7 + k);
        puff(cr, std::cos(ang) * 4.2 * g, -9 + std::sin(ang) * 3.4 * g, r, a, i % 2 ? c : lighter(c, 0.2));
    }
    puff(cr, 0, -9, 4.6 * g, a, lighter(c, 0.35));
    if (k < 2)
        for (int i = 0; i < 5; ++i) {
            const double ang = i * 2 * kPi / 5 + 0.3;
            line(cr, std::cos(ang) * 6 * g, -9 + std::sin(ang) * 5 * g, std::cos(ang) * 8.2 * g,
                 -9 + std::sin(ang) * 6.6 * g, hex(0xffe08a), 0.6, 0.9);
        }
}

}  // namespace

// Takes ids 4047 to 4095. Smoke is tested first and the upper bounds then rise, so each test
// relies on the earlier ones having returned; a new range must be slotted in by value.
void fuse_cell(cairo_t* cr, uint32_t id) {
    Pose p;
    const auto facing_of = [](uint32_t i) { return i == 0 ? Facing::Down : i == 1 ? Facing::Up : Facing::Side; };
    if (id >= 4091) return smoke(cr, int(id - 4091));
    if (id < 4059) {  // walking
        // Four frames to a view: id 4052 gives k = 5, so view 1 (Up) and frame 1.
        const uint32_t k = id - 4047;
        p.facing = facing_of(k / 4);
        // Quarter turns make the sine 0, 1, 0, -1: feet together, one step, together, the other
        // step. bob takes the absolute value, so he rises on both steps.
        const double a = (k % 4) * kPi / 2;
        p.stride = std::sin(a) * 0.8;
        p.swing = std::sin(a) * 0.8;
        p.bob = -std::abs(std::sin(a)) * 0.5;
        p.spark = int(k % 2);
        return figure(cr, p);
    }
    if (id < 4071) {  // running from the dynamite
        const uint32_t k = id - 4059;
        p.facing = facing_of(k / 4);
        // The eighth-turn offset skips the sine's zeros: stride is 0.85, 0.85, -0.85, -0.85, so no
        // frame has the feet together. Frames with equal stride differ in the spark and the sweat
        // drop.
        const double a = (k % 4) * kPi / 2 + kPi / 4;
        p.stride = std::sin(a) * 1.2;
        p.arms_up = true;
        p.mouth_open = true;
        p.lean = p.facing == Facing::Side ? 1.6 : 0;
        p.bob = -std::abs(std::sin(a)) * 0.9;
        p.spark = int(k % 2);
        figure(cr, p);
        // A sweat drop flying off.
        const double sx = p.facing == Facing::Side ? -3.5 : 4.2;
        ellipse(cr, sx, -19.5 - (k % 2), 0.6, 0.9);
        fill_ink(cr, hex(0x9ad8ff), 0.35);
        return;
    }
    if (id < 4077) {  // planting
        const uint32_t k = id - 4071;
        p.facing = facing_of(k / 2);
        p.crouch = 2.6;
        p.planting = true;
        p.lean = p.facing == Facing::Side ? 1.8 : 0;
        p.spark = int(k % 2);
        figure(cr, p);
        const double sx = p.facing == Facing::Side ? 4.8 : 0;
        // Seen from behind, his body would hide the stick, so none is drawn.
        if (p.facing != Facing::Up) stick(cr, sx, -0.6, 0, int(k % 2));
        return;
    }
    if (id < 4081) {  // laughing
        const uint32_t k = id - 4077;
        p.laughing = true;
        p.eyes = Eyes::Closed;
        p.bob = (k % 2) * -0.8;
        p.tilt = (k == 1 ? -0.06 : k == 3 ? 0.06 : 0);
        p.spark = int(k % 2);
        return figure(cr, p);
    }
    if (id < 4085) {  // hit and reeling, then dizzy
        const uint32_t k = id - 4081;
        p.facing = k < 2 ? Facing::Side : Facing::Down;
        p.eyes = k < 2 ? Eyes::Squeezed : Eyes::Spiral;
        p.mouth_open = true;
        // He faces right when hit, so the negative tilts throw him backward, further in the second
        // frame; the dizzy pair sways both ways.
        p.tilt = k == 0 ? -0.12 : k == 1 ? -0.2 : k == 2 ? -0.1 : 0.1;
        p.arms_up = k < 2;
        return figure(cr, p);
    }
    // Dying: hit, on his knees, falling, down, sooty and fading, gone.
    const uint32_t k = id - 4085;
    if (k == 5) {
        puff(cr, 0, -3, 4.5, 0.5, hex(0x8a8480));
        ellipse(cr, 0.5, -1.4, 4.6, 1.2);
        fill_ink(cr, kHat, L);
        rrect(cr, -2.2, -4.6, 5.4, 3.4, 1.3);
        fill_ink(cr, kHat, L);
        return;
    }
    p.eyes = Eyes::Spiral;
    p.mouth_open = true;
    p.facing = Facing::Down;
    if (k == 0) p.tilt = -0.1, p.arms_up = true;
    if (k == 1) p.crouch = 3.5, p.tilt = 0.12;
    if (k >= 2) {
        // Slumping down inside his own cell: sagging, sitting, then sooty.
        p.crouch = k == 2 ? 4.5 : 6.5;
        p.tilt = k == 2 ? 0.28 : 0.18;
        p.eyes = k == 2 ? Eyes::Spiral : Eyes::Closed;
        cairo_save(cr);
        cairo_translate(cr, 0, k == 2 ? 0 : 1.2);
        // The group lets the finished figure be blended once at 0.6. Fading the shapes one by one
        // would let covered parts, such as the coat under an arm, show through.
        if (k == 4) cairo_push_group(cr);
        figure(cr, p);
        if (k == 4) {
            // The group must be popped before the cairo_restore below, since cairo nests groups
            // with its saved states. The soot comes afterwards and keeps its own alpha.
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, 0.6);
        }
        cairo_restore(cr);
        if (k == 4) puff(cr, 1, -8, 5.5, 0.6, hex(0x6a625e));
        return;
    }
    figure(cr, p);
}

}  // namespace kestrova::art::boss
