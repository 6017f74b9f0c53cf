// The crystal golem: slate rock lit from inside by magenta crystal. Five
// parts (body, head, crown, two arms) in front, back and side views, which
// the look stacks; the rock it curls into, its collapse, the shards it
// sheds and the crystals it raises from the floor.
#include <cmath>

#include "draw_bosses.hpp"

namespace kestrova::art::boss {
namespace {

using namespace paint;

// Paints the golem as separate stackable parts, plus the cells where it rolls, falls apart or
// sheds crystal. golem_cell maps an id to a painter, a view and a frame; the painters are built
// from two shapes, boulder and crystal, with glow and crack_lines for light and damage. Parts sit
// on their own origin with y growing downward, so they rise into negative y. The irregular
// outlines come from fixed seeds, which keeps a stone the same shape from frame to frame.
constexpr Rgb kRock = hex(0x5d6780);
constexpr Rgb kRockLight = hex(0x8590aa);
constexpr Rgb kRockDark = hex(0x3e4458);
constexpr Rgb kCrystal = hex(0xff6ad5);
constexpr Rgb kCrystalLight = hex(0xffc6f0);
constexpr Rgb kCrystalDeep = hex(0xa8358f);

// A rough stone outline around (cx, cy): a polygon whose radius wobbles by
// a fixed scatter, so every boulder is irregular in the same way each run.
void boulder(cairo_t* cr, double cx, double cy, double rx, double ry, uint32_t seed, double turn = 0) {
    const int n = 11;
    cairo_new_sub_path(cr);
    for (int i = 0; i < n; ++i) {
        // The wobble below belongs to the vertex number, not the angle, so turn carries the same
        // bumps round while rx and ry stay level. The function leaves a closed path behind; the
        // caller fills or clips it.
        const double a = turn + i * 2 * kPi / n;
        const double k = 0.86 + 0.16 * scatter(seed, uint32_t(i));
        cairo_line_to(cr, cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k);
    }
    cairo_close_path(cr);
}

void rock_fill(cairo_t* cr, Rgb c) {
    fill_ink(cr, c, kLine);
}

// One crystal: a long hexagonal prism from its base along `angle` (0 up).
void crystal(cairo_t* cr, double x, double y, double len, double w, double angle, Rgb c = kCrystal, double a = 1) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // The base sits on the origin and the tip at -len, with the shoulders at 0.72 of the length:
    // len 10 and w 4 give sides up to -7.2 and a point at -10. A positive angle leans it right.
    cairo_move_to(cr, -w / 2, 0);
    cairo_line_to(cr, -w / 2, -len * 0.72);
    cairo_line_to(cr, 0, -len);
    cairo_line_to(cr, w / 2, -len * 0.72);
    cairo_line_to(cr, w / 2, 0);
    cairo_close_path(cr);
    fill_ink(cr, c, kLine * 0.8, a);
    cairo_move_to(cr, -w * 0.15, -len * 0.1);
    cairo_line_to(cr, -w * 0.15, -len * 0.7);
    cairo_line_to(cr, 0, -len * 0.92);
    set(cr, kCrystalLight, 0.8 * a);
    cairo_set_line_width(cr, w * 0.22);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void glow(cairo_t* cr, double x, double y, double r, double a) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, kCrystal.r, kCrystal.g, kCrystal.b, a);
    cairo_pattern_add_color_stop_rgba(g, 1, kCrystal.r, kCrystal.g, kCrystal.b, 0);
    cairo_set_source(cr, g);
    circle(cr, x, y, r);
    cairo_fill(cr);
    // The context holds its own reference to the pattern as its source, so dropping this one here
    // is enough to avoid a leak.
    cairo_pattern_destroy(g);
}

void crack_lines(cairo_t* cr, double x, double y, double s, uint32_t seed) {
    double px = x, py = y;
    for (int i = 0; i < 4; ++i) {
        // Each of the four segments drops 1.6 * s and starts where the last ended, so a crack is
        // 6.4 * s tall. The same seed gives the same zigzag.
        const double nx = px + (scatter(seed, uint32_t(i)) - 0.5) * 3 * s, ny = py + 1.6 * s;
        line(cr, px, py, nx, ny, kInk, 0.5);
        px = nx, py = ny;
    }
}

// The numeric values feed the boulder and crack seeds in head and body, so reordering these names
// would change the drawn outlines.
enum class View { Front, Back, Side };

void head(cairo_t* cr, View v, int frame) {
    boulder(cr, 0, -16, 12.5, 15.5, 41 + uint32_t(v));
    rock_fill(cr, kRock);
    boulder(cr, -2, -22, 7, 6, 7);
    set(cr, kRockLight, 0.35);
    cairo_fill(cr);
    if (v == View::Back) {
        crystal(cr, -5, -10, 6, 3, -0.5, kCrystalDeep);
        crystal(cr, 4, -7, 5, 2.6, 0.4, kCrystalDeep);
        return;
    }
    const bool blink = frame == 1;
    // A blink lowers no lid: the bottom edge is pulled up, from 1.6 to 0.2 below y on the right,
    // and the glow halved. collapse passes frame 1 to get these shut eyes.
    const auto eye = [&](double x, double y) {
        glow(cr, x, y, 5, blink ? 0.25 : 0.5);
        cairo_move_to(cr, x - 2.6, y - 0.8);
        cairo_line_to(cr, x + 2.6, y - 1.6);
        cairo_line_to(cr, x + 2.0, y + (blink ? 0.2 : 1.6));
        cairo_line_to(cr, x - 2.2, y + (blink ? 0.4 : 1.4));
        cairo_close_path(cr);
        fill_ink(cr, blink ? kCrystalDeep : kCrystalLight, kLine * 0.6);
    };
    if (v == View::Front) {
        eye(-5, -17);
        eye(5, -17);
        // A heavy brow ridge and a crack of a mouth.
        line(cr, -9, -20.5, -1.5, -19, kInk, 1.1);
        line(cr, 9, -20.5, 1.5, -19, kInk, 1.1);
        line(cr, -4, -8.5, 4, -8, kInk, 0.8);
    } else {
        // In profile the head is drawn unmirrored either way: one eye, set
        // in the middle, reads as looking where the body goes.
        eye(0, -17);
        line(cr, -5, -20.5, 5, -20.5, kInk, 1.1);
        line(cr, -3, -8.5, 3, -8.5, kInk, 0.8);
    }
}

void body(cairo_t* cr, View v, int frame) {
    const double a = frame * kPi / 2;
    // Legs: two stumps that step in turn.
    for (int s = -1; s <= 1; s += 2) {
        // The sine runs 0, 1, 0, -1 over the four frames, so the right stump lifts 2.2 in frame 1,
        // the left in frame 3, and both stand in 0 and 2.
        const double lift = std::max(0.0, std::sin(a) * s) * 2.2;
        const double dx = v == View::Side ? std::sin(a) * s * 4 : 0;
        boulder(cr, s * (v == View::Side ? 3.5 : 9) + dx, -5.2 - lift, 6, 5.2, 60 + uint32_t(s + 1));
        rock_fill(cr, s < 0 ? kRockDark : kRock);
    }
    // Applied to everything above the legs; a new detail on the torso needs it too, or it will
    // slide against the rock as the golem walks.
    const double bob = -std::abs(std::sin(a)) * 0.8;
    boulder(cr, 0, -20 + bob, v == View::Side ? 14 : 17.5, 12.5, 70 + uint32_t(v));
    rock_fill(cr, kRock);
    boulder(cr, -4, -25 + bob, 9, 5, 9);
    set(cr, kRockLight, 0.3);
    cairo_fill(cr);
    if (v != View::Back) {
        // The heart crystal glowing in the chest.
        glow(cr, 0, -19 + bob, 8, 0.45);
        crystal(cr, -1.5, -14 + bob, 9, 4, -0.15);
        crystal(cr, 2.5, -15 + bob, 6.5, 3, 0.35);
    } else {
        crystal(cr, -7, -26 + bob, 7, 3.2, -0.7, kCrystalDeep);
        crystal(cr, 8, -24 + bob, 6, 3, 0.8, kCrystalDeep);
    }
    crack_lines(cr, 10, -26 + bob, 1, 5 + uint32_t(v));
}

// The right arm: shoulder at the top, fist at the bottom. 0 hanging, 1
// raised with claws out, 2 slammed down.
void arm(cairo_t* cr, View v, int frame) {
    const double fy = frame == 1 ? -16 : frame == 2 ? -2.5 : -6;
    const double fx = frame == 1 ? 2.5 : 1;
    boulder(cr, -1, -24, 7.5, 5.5, 80);
    rock_fill(cr, v == View::Back ? kRockDark : kRock);
    cairo_move_to(cr, -3, -22);
    cairo_line_to(cr, fx - 1, fy - 2);
    set(cr, kInk);
    cairo_set_line_width(cr, 10.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Ink 10.4 wide under rock 8.8 wide leaves a 0.8 outline. The fist is drawn afterwards and
    // hides the lower end of the limb.
    cairo_stroke_preserve(cr);
    set(cr, kRock);
    cairo_set_line_width(cr, 8.8);
    cairo_stroke(cr);
    boulder(cr, fx, fy, frame == 2 ? 8.5 : 7, frame == 2 ? 4.6 : 6, 81);
    rock_fill(cr, kRockLight);
    if (frame == 1)
        for (int i = -1; i <= 1; ++i) crystal(cr, fx + i * 2.6, fy - 4, 5.5, 2, i * 0.35);
    if (frame == 2)
        for (int i = -2; i <= 2; ++i)
            line(cr, fx + i * 2.4, -0.6, fx + i * 3.6, 0, hex(0xd8d0e0), 0.6);
    crystal(cr, -1, -28, 5, 2.4, 0.5);
}

// The crown of crystals: 0 dim, 1 lit, 2 blazing.
void crown(cairo_t* cr, View v, int frame, bool sore) {
    // Scales length but not width: the middle crystal is 12.8, 16 or 19.2 tall. A sore crown is
    // drawn with frame 1, so it keeps normal length and changes in colour, cracks and loose chips.
    const double k = frame == 0 ? 0.8 : frame == 2 ? 1.2 : 1;
    const Rgb c = sore ? hex(0xe2a0d0) : frame == 0 ? kCrystalDeep : kCrystal;
    if (frame == 2 && !sore) glow(cr, 0, -9, 12, 0.55);
    const double spread = v == View::Side ? 0.7 : 1;
    crystal(cr, -6 * spread, -1, 10 * k, 4, -0.45, c);
    crystal(cr, 6 * spread, -1, 10 * k, 4, 0.45, c);
    crystal(cr, 0, -1, 16 * k, 5.2, v == View::Side ? 0.15 : 0, c);
    crystal(cr, -3 * spread, -0.5, 7 * k, 3, -0.15, lighter(c, 0.2));
    if (sore) {
        crack_lines(cr, -1, -12, 0.8, 3);
        crack_lines(cr, 5, -7, 0.6, 4);
        for (int i = 0; i < 3; ++i) crystal(cr, -9 + i * 8, -16 + i * 3, 3, 1.6, 0.6 * i, kCrystalLight);
    }
}

void rolling_rock(cairo_t* cr, int frame) {
    // The outline turns 22.5 degrees a frame, the marks inside twice that. Crystals and dark
    // patches alternate a quarter turn apart, so four frames of 45 degrees bring crystal back onto
    // crystal and the roll can loop.
    const double turn = frame * kPi / 8;
    boulder(cr, 0, -21, 20.5, 19.5, 90, turn);
    rock_fill(cr, kRock);
    cairo_save(cr);
    // Filling used up the first path, so the identical boulder is traced again as the clip. Its
    // arguments must match the call above, or marks would spill over the edge or stop short of it.
    boulder(cr, 0, -21, 20.5, 19.5, 90, turn);
    cairo_clip(cr);
    for (int i = 0; i < 4; ++i) {
        const double a = turn * 2 + i * kPi / 2;
        const double x = std::cos(a) * 11, y = -21 + std::sin(a) * 10;
        if (i % 2 == 0) {
            crystal(cr, x, y + 2.5, 6, 3, a + kPi / 2, kCrystal);
        } else {
            boulder(cr, x, y, 5, 4, 91 + uint32_t(i));
            set(cr, kRockDark, 0.6);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    shine(cr, -12, -36, 10, 2.4, 0.3);
    // Dust and speed marks under the rolling stone.
    for (int i = 0; i < 3; ++i) line(cr, -18 - i * 2, -4 - i * 4, -21 - i * 2, -4.5 - i * 4, hex(0xd8d0c8), 0.8, 0.8);
}

void collapse(cairo_t* cr, int k) {
    // 0 cracking, 1 splitting, 2 breaking apart, 3 a heap, 4 rubble, 5 dust.
    const double fade = k >= 4 ? 0.75 - (k - 4) * 0.35 : 1;
    if (k <= 1) {
        body(cr, View::Front, 1);
        cairo_save(cr);
        cairo_translate(cr, 0, -14 - k * 1.5);
        head(cr, View::Front, 1);
        cairo_restore(cr);
        // Three cracks at k = 0 and five at k = 1. Seeds and places depend on i alone, so the
        // first three stay and two are added.
        for (int i = 0; i < 3 + k * 2; ++i) crack_lines(cr, -10 + i * 5, -40 + (i % 2) * 10, 1.2, 20 + uint32_t(i));
        glow(cr, 0, -26, 14 + k * 4, 0.5);
        return;
    }
    // Stones overlap, so the whole heap is painted into a group and faded once at the end; fading
    // them singly would show the hidden ones through.
    cairo_push_group(cr);
    const int stones = k == 2 ? 7 : 9;
    for (int i = 0; i < stones; ++i) {
        const double t = i / double(stones);
        const double spread = k == 2 ? 15 : 19;
        const double x = (t - 0.5) * 2 * spread + (scatter(31, uint32_t(i)) - 0.5) * 4;
        // Height of a stone's centre, highest in the middle. While breaking apart the outermost
        // stone is at 13 and the middle one at 19; from the heap on they sink to 5 and about 10,
        // over a wider spread.
        const double h = k == 2 ? 14 * (1 - std::abs(t - 0.5)) + 6 : 5 + 6 * (1 - std::abs(t - 0.5) * 2);
        boulder(cr, x, -h, 5.5 + scatter(33, uint32_t(i)) * 2.5, 4.5 + scatter(34, uint32_t(i)) * 2, 40 + uint32_t(i));
        rock_fill(cr, i % 3 == 0 ? kRockDark : i % 3 == 1 ? kRock : kRockLight);
    }
    for (int i = 0; i < (k == 2 ? 4 : 3); ++i)
        crystal(cr, -10 + i * 7, -4 - (i % 2) * 4, 6 - k * 0.6, 2.6, -0.6 + i * 0.4, k >= 4 ? kCrystalDeep : kCrystal);
    if (k >= 4) {
        for (int i = 0; i < 5; ++i) puff(cr, -14 + i * 7, -10 - (i % 2) * 5, 5 + (k - 4) * 2, 0.45, hex(0xa8a2b0));
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, fade);
}

void shard(cairo_t* cr, int k) {
    // Frames lean -0.5, 0 and 0.5 radians, and the upright one is paler, which reads as a glint
    // while it tumbles.
    crystal(cr, 0, -0.8, 6.5, 2.8, 0.5 * (k - 1), k == 1 ? kCrystalLight : kCrystal);
}

// 0 breaking the floor, 1 bursting out, 2 standing, 3 crumbling away.
void floor_crystal(cairo_t* cr, int k) {
    ellipse(cr, 0, -2.2, 7, 2.2);
    set(cr, kInk, 0.35);
    cairo_fill(cr);
    for (int i = -2; i <= 2; ++i) line(cr, i * 1.6, -2, i * 3.2, -0.8 - std::abs(i) * 0.4, kInk, 0.5);
    if (k == 0) {
        glow(cr, 0, -3, 7, 0.55);
        crystal(cr, -2, -1.5, 3.5, 2.2, -0.4);
        crystal(cr, 2, -1.5, 3, 2, 0.4);
        return;
    }
    const double a = k == 3 ? 0.55 : 1;
    if (k == 1) glow(cr, 0, -10, 11, 0.6);
    // Bursting out overshoots: the middle crystal is 21.85 tall at k = 1 and settles to 19 at k =
    // 2.
    const double s = k == 1 ? 1.15 : 1;
    crystal(cr, -3.6, -1.5, 12 * s, 4, -0.35, kCrystal, a);
    crystal(cr, 3.6, -1.5, 11 * s, 4, 0.4, kCrystal, a);
    crystal(cr, 0, -1.5, 19 * s, 5, 0.02, k == 3 ? kCrystalDeep : kCrystal, a);
    if (k == 3) crack_lines(cr, 0, -15, 0.7, 12);
}

}  // namespace

void golem_cell(cairo_t* cr, uint32_t id) {
    const auto view_of = [](uint32_t i) { return i == 0 ? View::Front : i == 1 ? View::Back : View::Side; };
    // In the parts with views, the quotient picks the view and the remainder the frame: id 4110 is
    // 6 into the body range, so Back, frame 2. The subtractions are unsigned, so ids must start at
    // 4098.
    if (id < 4104) return head(cr, view_of((id - 4098) / 2), int((id - 4098) % 2));
    if (id < 4116) return body(cr, view_of((id - 4104) / 4), int((id - 4104) % 4));
    if (id < 4125) return arm(cr, view_of((id - 4116) / 3), int((id - 4116) % 3));
    if (id < 4134) return crown(cr, view_of((id - 4125) / 3), int((id - 4125) % 3), false);
    if (id < 4138) return rolling_rock(cr, int(id - 4134));
    if (id < 4141) return crown(cr, view_of(id - 4138), 1, true);
    if (id < 4147) return collapse(cr, int(id - 4141));
    if (id < 4150) return shard(cr, int(id - 4147));
    // Takes whatever is left, so ids from 4150 on land here; the four stages use 4150 to 4153.
    floor_crystal(cr, int(id - 4150));
}

}  // namespace kestrova::art::boss
