// The termite king: an amber-shelled termite three cells across with a pale
// striped abdomen, dark sickle mandibles and a small gold crown. It walks by
// view, runs under the floor as a moving mound, bursts up through a ring of
// dirt and sinks back, gnaws wood, lies pinned under fallen rock and dies on
// its back; then the marks it leaves on the floor and in the props.
#include <cmath>

#include "draw_bosses.hpp"

namespace kestrova::art::boss {
namespace {

using namespace paint;

constexpr Rgb kShell = hex(0xd8a860);
constexpr Rgb kShellLight = hex(0xf0cd8a);
constexpr Rgb kShellDark = hex(0x8a5a2a);
constexpr Rgb kBelly = hex(0xf2e0b8);
constexpr Rgb kBellyStripe = hex(0xc79f68);
constexpr Rgb kMandible = hex(0x4a2a14);
constexpr Rgb kDirt = hex(0x7a5634);
constexpr Rgb kDirtLight = hex(0xa47b50);
constexpr Rgb kDirtDark = hex(0x4a321e);
constexpr Rgb kRock = hex(0x7d7770);
constexpr Rgb kWood = hex(0xc9995a);

// A leg from (x, y): out by (dx, dy) to the knee, then down to the foot.
void leg(cairo_t* cr, double x, double y, double kx, double ky, double fx, double fy, double w = 2.2) {
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, kx, ky);
        cairo_line_to(cr, fx, fy);
        set(cr, pass == 0 ? kInk : kShellDark);
        cairo_set_line_width(cr, pass == 0 ? w + kLine * 1.6 : w);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
}

// A sickle mandible from its root, its tip curling toward the middle;
// `side` -1 left, 1 right; `open` 0 shut .. 1 wide; `dir` -1 pointing up.
void mandible(cairo_t* cr, double x, double y, int side, double open, double dir, double len = 12) {
    const double out = side * (3 + open * 6);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + out * 1.3, y + dir * len * 0.4, x + out * 0.9, y + dir * len * 0.9,
                   x - side * (1 - open * 2), y + dir * len);
    cairo_curve_to(cr, x + out * 0.4, y + dir * len * 0.7, x + out * 0.5, y + dir * len * 0.35, x - side * 2.5,
                   y + dir * 1.5);
    cairo_close_path(cr);
    fill_ink(cr, kMandible, kLine);
    // Its serrated inner edge.
    for (int i = 1; i <= 2; ++i)
        line(cr, x + out * (0.35 + 0.1 * i), y + dir * len * (0.3 + 0.2 * i), x + out * (0.2 + 0.1 * i) - side,
             y + dir * len * (0.32 + 0.2 * i), kShellLight, 0.6, 0.6);
}

void crown(cairo_t* cr, double x, double y, double k = 1) {
    cairo_move_to(cr, x - 6 * k, y);
    cairo_line_to(cr, x - 6.5 * k, y - 6 * k);
    cairo_line_to(cr, x - 3 * k, y - 3 * k);
    cairo_line_to(cr, x, y - 7.5 * k);
    cairo_line_to(cr, x + 3 * k, y - 3 * k);
    cairo_line_to(cr, x + 6.5 * k, y - 6 * k);
    cairo_line_to(cr, x + 6 * k, y);
    cairo_close_path(cr);
    fill_ink(cr, kGold, kLine);
    circle(cr, x, y - 2 * k, 1.2 * k);
    fill_ink(cr, hex(0xd02a20), kLine * 0.5);
}

// The pale abdomen, its stripes following its curve.
void abdomen(cairo_t* cr, double x, double y, double rx, double ry, Rgb c = kBelly) {
    ellipse(cr, x, y, rx, ry);
    fill_ink(cr, c, kLine * 1.2);
    cairo_save(cr);
    ellipse(cr, x, y, rx, ry);
    cairo_clip(cr);
    for (int i = -2; i <= 2; ++i) {
        const double sy = y + i * ry * 0.38;
        cairo_move_to(cr, x - rx, sy + ry * 0.18);
        cairo_curve_to(cr, x - rx * 0.4, sy - ry * 0.05, x + rx * 0.4, sy - ry * 0.05, x + rx, sy + ry * 0.18);
        set(cr, mix(c, kBellyStripe, 0.8));
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    shine(cr, x - rx * 0.6, y - ry * 0.7, rx * 0.7, 2.2, 0.4);
}

void eyes(cairo_t* cr, double x, double y, double gap) {
    for (int s = -1; s <= 1; s += 2) {
        circle(cr, x + s * gap, y, 1.7);
        set(cr, kInk);
        cairo_fill(cr);
        circle(cr, x + s * gap - 0.5, y - 0.6, 0.55);
        set(cr, {1, 1, 1}, 0.9);
        cairo_fill(cr);
    }
}

// Seen from above, head toward the viewer (dir 1, Down) or away (dir -1,
// Up); `step` the walk frame, `open` the mandibles.
void top_view(cairo_t* cr, int dir, int step, double open) {
    const double hy = dir > 0 ? -18 : -44;   // head
    const double ty = dir > 0 ? -30 : -29;   // thorax
    const double ay = dir > 0 ? -45 : -16;   // abdomen
    const double swing[] = {0, 2.5, 0, -2.5};
    const double sw = swing[step & 3];
    for (int s = -1; s <= 1; s += 2) {
        for (int i = 0; i < 3; ++i) {
            const double a = (i - 1) * dir;  // front pair toward the head
            const double phase = ((i % 2 == 0) == (s > 0) ? sw : -sw);
            leg(cr, s * 7, ty + a * 3, s * 18, ty + a * 7 + phase, s * 24, ty + a * 12 + phase * 1.6);
        }
    }
    abdomen(cr, 0, ay, 17, 14);
    ellipse(cr, 0, ty, 10, 7);
    fill_ink(cr, kShellDark, kLine);
    shine(cr, -6, ty - 4, 7, 1.6, 0.3);
    // Antennae of beads.
    for (int s = -1; s <= 1; s += 2)
        for (int i = 1; i <= 4; ++i) {
            circle(cr, s * (5 + i * 2.2), hy + dir * (5 - i * 0.2) + dir * i * 1.5 - (i == 4 ? dir * 0.5 : 0), 1.1);
            fill_ink(cr, kShellDark, kLine * 0.5);
        }
    for (int s = -1; s <= 1; s += 2) mandible(cr, s * 4, hy + dir * 7, s, open, dir, 10);
    ellipse(cr, 0, hy, 12, 10);
    fill_ink(cr, kShell, kLine * 1.2);
    shine(cr, -7, hy - 7, 8, 2, 0.4);
    if (dir > 0) {
        eyes(cr, 0, hy + 2, 5);
        crown(cr, 0, hy - 6, 0.9);
    } else {
        crown(cr, 0, hy + 5, 0.9);
    }
}

// Seen from the side, facing right.
void side_view(cairo_t* cr, int step, double open) {
    const double swing[] = {0, 2.5, 0, -2.5};
    const double sw = swing[step & 3];
    for (int i = 0; i < 3; ++i) {
        const double x = -4 + i * 6;
        const double ph = i % 2 == 0 ? sw : -sw;
        leg(cr, x, -16, x - 3 + ph + (i - 1) * 3, -10, x - 5 + ph * 1.6 + (i - 1) * 6, -1);
    }
    abdomen(cr, -12, -20, 16, 13);
    ellipse(cr, 3, -19, 8, 6.5);
    fill_ink(cr, kShellDark, kLine);
    for (int i = 0; i < 3; ++i) {
        const double x = -2 + i * 6;
        const double ph = i % 2 == 0 ? -sw : sw;
        leg(cr, x, -14, x + 2 + ph + (i - 1) * 3, -8, x + ph * 1.6 + (i - 1) * 6, 0, 2.4);
    }
    // Antenna, the far mandible, the head, the near mandible.
    cairo_move_to(cr, 18, -29);
    cairo_curve_to(cr, 20, -36, 26, -38, 30, -36);
    set(cr, kInk);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 23, -17);
    cairo_rotate(cr, -kPi / 2);
    mandible(cr, 0, 0, 1, open * 0.8, 1, 11);
    cairo_restore(cr);
    ellipse(cr, 17, -22, 9.5, 8.5);
    fill_ink(cr, kShell, kLine * 1.2);
    shine(cr, 11, -28, 7, 1.8, 0.4);
    circle(cr, 21, -24, 1.8);
    set(cr, kInk);
    cairo_fill(cr);
    circle(cr, 20.5, -24.6, 0.55);
    set(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 24, -19);
    cairo_rotate(cr, -kPi / 2 + 0.3 + open * 0.5);
    mandible(cr, 0, 0, -1, open, 1, 12);
    cairo_restore(cr);
    crown(cr, 15, -29.5, 0.85);
}

void clod(cairo_t* cr, double x, double y, double r, uint32_t seed, Rgb c = kDirt) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * kPi / 7, k = 0.75 + 0.3 * scatter(seed, uint32_t(i));
        cairo_line_to(cr, x + std::cos(a) * r * k, y + std::sin(a) * r * k * 0.8);
    }
    cairo_close_path(cr);
    fill_ink(cr, c, kLine * 0.8);
}

// The floor heaved up over the king running below: `h` its height, `cracks`
// how broken its crust is, `shift` which way the clods roll.
void mound(cairo_t* cr, double h, int cracks, int shift) {
    cairo_move_to(cr, -26, 0);
    cairo_curve_to(cr, -20, -h * 0.9, -10, -h * 1.1, 0, -h);
    cairo_curve_to(cr, 10, -h * 1.1, 20, -h * 0.9, 26, 0);
    cairo_close_path(cr);
    fill_ink(cr, kDirt, kLine * 1.2);
    cairo_save(cr);
    cairo_move_to(cr, -26, 0);
    cairo_curve_to(cr, -20, -h * 0.9, -10, -h * 1.1, 0, -h);
    cairo_curve_to(cr, 10, -h * 1.1, 20, -h * 0.9, 26, 0);
    cairo_close_path(cr);
    cairo_clip(cr);
    ellipse(cr, -6, -h * 0.75, 14, h * 0.3);
    set(cr, kDirtLight, 0.6);
    cairo_fill(cr);
    for (int i = 0; i < cracks; ++i) {
        double x = -12 + i * 8 + scatter(71, uint32_t(i)) * 4, y = -h * 0.9;
        cairo_move_to(cr, x, y);
        for (int j = 0; j < 3; ++j) {
            x += (scatter(72, uint32_t(i * 3 + j)) - 0.5) * 7;
            y += h * 0.22;
            cairo_line_to(cr, x, y);
        }
        set(cr, kDirtDark);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    for (int i = 0; i < 5; ++i) {
        const double x = -22 + i * 11 + shift * 2.5;
        clod(cr, x, -2 - (i % 2) * 2, 3 + (i % 3), 80 + uint32_t(i + shift * 5), i % 2 ? kDirtLight : kDirt);
    }
    if (cracks >= 3) {
        // The mandibles' tips breaking the crust.
        for (int s = -1; s <= 1; s += 2) mandible(cr, s * 3, -h + 4, s, 0.6, -1, 6);
    }
}

// The hole it comes up through: its dark mouth behind, its rim in front.
void hole_back(cairo_t* cr) {
    ellipse(cr, 0, -8, 24, 9);
    fill_ink(cr, kDirtDark, kLine);
    ellipse(cr, 0, -7, 20, 6.5);
    set(cr, hex(0x22160c));
    cairo_fill(cr);
}
void hole_front(cairo_t* cr, uint32_t seed) {
    for (int i = 0; i < 7; ++i) {
        const double a = kPi * (i / 6.0);
        clod(cr, -std::cos(a) * 23, -8 + std::sin(a) * 8, 3.5 + scatter(seed, uint32_t(i)) * 1.5, seed + uint32_t(i),
             i % 2 ? kDirt : kDirtLight);
    }
}

// The body rising out of (or sinking into) its hole, `k` 0 .. 1 of it out.
void in_hole(cairo_t* cr, double k, uint32_t seed) {
    hole_back(cr);
    cairo_save(cr);
    cairo_rectangle(cr, -40, -80, 80, 72);
    cairo_clip(cr);
    cairo_translate(cr, 0, -8 + (1 - k) * 30);
    cairo_scale(cr, 0.7 + 0.3 * k, 0.7 + 0.3 * k);
    cairo_translate(cr, 0, 8);
    top_view(cr, 1, 0, 0.4);
    cairo_restore(cr);
    for (int i = 0; i < 5; ++i) {
        if (k > 0.9) break;
        clod(cr, -16 + i * 8, -30 - scatter(seed, uint32_t(i)) * 20 * (1 - k), 2.2, seed + 10 + uint32_t(i));
    }
    hole_front(cr, seed);
}

void chips(cairo_t* cr, int frame) {
    for (int i = 0; i < 5; ++i) {
        const double x = -14 + i * 7 + frame * 3, y = -2 - scatter(91 + uint32_t(frame), uint32_t(i)) * 10;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, scatter(92, uint32_t(i + frame * 5)) * kPi);
        rrect(cr, -2, -0.8, 4, 1.6, 0.5);
        fill_ink(cr, kWood, kLine * 0.5);
        cairo_restore(cr);
    }
}

void rock(cairo_t* cr, double x, double y, double r, uint32_t seed) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4, k = 0.8 + 0.25 * scatter(seed, uint32_t(i));
        cairo_line_to(cr, x + std::cos(a) * r * k, y + std::sin(a) * r * k * 0.8);
    }
    cairo_close_path(cr);
    fill_ink(cr, kRock, kLine);
    shine(cr, x - r * 0.5, y - r * 0.6, r * 0.6, 1.4, 0.3);
}

void stars(cairo_t* cr, double y, int frame) {
    for (int i = 0; i < 3; ++i) {
        const double a = i * 2 * kPi / 3 + frame * 0.8;
        const double x = std::cos(a) * 12, sy = y + std::sin(a) * 3.5;
        cairo_new_sub_path(cr);
        for (int j = 0; j < 10; ++j) {
            const double b = j * kPi / 5 - kPi / 2, r = j % 2 ? 1.2 : 3;
            cairo_line_to(cr, x + std::cos(b) * r, sy + std::sin(b) * r);
        }
        cairo_close_path(cr);
        fill_ink(cr, kGold, kLine * 0.5);
    }
}

// Pinned under fallen rock: 0 struck, 1 dazed, 2 shaking it off, 3 and 4
// writhing under a whole ceiling.
void crushed(cairo_t* cr, int k) {
    const bool ceiling = k >= 3;
    cairo_save(cr);
    if (k == 0 || ceiling) {
        cairo_translate(cr, 0, -2);
        cairo_scale(cr, 1.06, 0.9);
        cairo_translate(cr, 0, 2);
    }
    top_view(cr, 1, ceiling ? (k == 3 ? 1 : 3) : 0, ceiling ? 0.9 : 0.3);
    cairo_restore(cr);
    const int n = ceiling ? 7 : k == 2 ? 2 : 4;
    for (int i = 0; i < n; ++i) {
        const double x = -16 + scatter(100, uint32_t(i)) * 32, y = -46 + scatter(101, uint32_t(i)) * (ceiling ? 30 : 18);
        rock(cr, x + (k == 2 ? 14 : 0), y + (k == 2 ? 12 : 0), ceiling ? 6.5 : 5, 110 + uint32_t(i));
    }
    if (k == 1 || k == 2) stars(cr, -24, k);
    if (ceiling)
        for (int i = 0; i < 3; ++i) puff(cr, -20 + i * 20, -8 - (i % 2) * 4, 4 + (k - 3) * 1.5, 0.45, hex(0xb8a890));
}

// Dying on its back: 0 and 1 thrashing, 2 legs curling, 3 still, 4 a grey
// husk, 5 crumbling to dust with its crown left lying.
void dying(cairo_t* cr, int k) {
    if (k == 5) {
        for (int i = 0; i < 6; ++i) puff(cr, -20 + i * 8, -6 - (i % 3) * 4, 5 + (i % 2) * 2, 0.55, hex(0xc4b49a));
        cairo_save(cr);
        cairo_translate(cr, 6, -3);
        cairo_rotate(cr, 0.5);
        crown(cr, 0, 0, 0.9);
        cairo_restore(cr);
        return;
    }
    const bool husk = k == 4;
    cairo_push_group(cr);
    const double wave = k == 0 ? 3 : k == 1 ? -3 : 0;
    const double curl = k >= 2 ? 0.6 : 0;
    for (int s = -1; s <= 1; s += 2)
        for (int i = 0; i < 3; ++i) {
            const double y = -30 + i * 6;
            const double w = (i % 2 ? wave : -wave) * s;
            leg(cr, s * 8, y, s * (18 - curl * 6), y - 8 + w, s * (14 - curl * 10), y - 16 + w * 1.5);
        }
    abdomen(cr, 0, -38, 16, 13, mix(kBelly, kBellyStripe, 0.25));
    ellipse(cr, 0, -25, 10, 7);
    fill_ink(cr, kBellyStripe, kLine);
    ellipse(cr, 0, -13, 11, 9);
    fill_ink(cr, kShell, kLine * 1.2);
    for (int s = -1; s <= 1; s += 2) mandible(cr, s * 4, -5, s, k >= 3 ? 0.8 : 0.2 + 0.3 * k, 1, 9);
    // Eyes crossed out once it is still.
    for (int s = -1; s <= 1; s += 2) {
        const double x = s * 5, y = -13;
        if (k >= 3) {
            line(cr, x - 1.6, y - 1.6, x + 1.6, y + 1.6, kInk, 0.9);
            line(cr, x - 1.6, y + 1.6, x + 1.6, y - 1.6, kInk, 0.9);
        } else {
            circle(cr, x, y, 1.7);
            set(cr, kInk);
            cairo_fill(cr);
        }
    }
    if (k < 4) {
        cairo_save(cr);
        cairo_translate(cr, -14, -4);
        cairo_rotate(cr, -0.6 + k * 0.2);
        crown(cr, 0, 0, 0.8);
        cairo_restore(cr);
    }
    cairo_pattern_t* body = cairo_pop_group(cr);
    cairo_set_source(cr, body);
    cairo_paint_with_alpha(cr, husk ? 0.8 : 1);
    if (husk) {
        // Greyed and flaking: the body's own shape dulled, dust lifting off it.
        set(cr, hex(0x8c8478), 0.55);
        cairo_mask(cr, body);
        for (int i = 0; i < 4; ++i) puff(cr, -14 + i * 9, -44 + (i % 2) * 8, 3, 0.4, hex(0xc4b49a));
    }
    cairo_pattern_destroy(body);
}

// A floor cell the king will burst up under: cracked earth and a ring that
// reddens as the bulge nears its end. 64 texels square.
void target(cairo_t* cr, int urgent) {
    const Rgb ring = urgent ? hex(0xe8402a) : hex(0xe8a030);
    ellipse(cr, 0, -8, 7.4, 5.6);
    set(cr, ring, urgent ? 0.35 : 0.22);
    cairo_fill(cr);
    ellipse(cr, 0, -8, 4.5, 3.2);
    set(cr, kDirtDark, 0.6);
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * kPi / 5 + 0.3;
        line(cr, std::cos(a) * 1.5, -8 + std::sin(a) * 1, std::cos(a) * 6.5, -8 + std::sin(a) * 4.8, kDirtDark, 0.9);
    }
    ellipse(cr, 0, -8, 7.4, 5.6);
    set(cr, kInk, 0.85);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke_preserve(cr);
    set(cr, ring);
    cairo_set_line_width(cr, urgent ? 1.5 : 1.2);
    cairo_stroke(cr);
}

// The floor thrown up by its surfacing: flying clods, then settled dirt.
void dirt(cairo_t* cr, int settled) {
    for (int i = 0; i < 5; ++i) {
        const double x = -6 + scatter(120, uint32_t(i)) * 12;
        const double y = settled ? -2 - scatter(121, uint32_t(i)) * 4 : -4 - scatter(122, uint32_t(i)) * 10;
        clod(cr, x, y, settled ? 1.8 : 2.2, 130 + uint32_t(i), i % 2 ? kDirt : kDirtLight);
    }
}

// The rock a gnawed prop let fall, heaped over its cell: three heaps, the
// king's dirt between the stones.
void rubble(cairo_t* cr, int v) {
    cairo_move_to(cr, -7.6, -0.4);
    cairo_curve_to(cr, -8, -9, -4, -14.5, 0, -14.5);
    cairo_curve_to(cr, 4, -14.5, 8, -9, 7.6, -0.4);
    cairo_close_path(cr);
    fill_ink(cr, kDirt, kLine);
    const double xs[] = {-4.2, 3.6, -0.4, -4.8, 4.4, 0.6};
    const double ys[] = {-3.6, -3.4, -6.8, -9.4, -9.0, -11.6};
    for (int i = 0; i < 6; ++i) {
        const uint32_t seed = 170 + uint32_t(v) * 11 + uint32_t(i);
        const double r = 2.6 + scatter(seed, 99) * 1.1;
        rock(cr, xs[i] + (scatter(seed, 1) - 0.5) * 1.6, ys[i] + (scatter(seed, 2) - 0.5) * 1.2, r, seed);
    }
    // A splinter of the prop poking out.
    const double side = v == 1 ? -1 : 1;
    cairo_save(cr);
    cairo_translate(cr, side * 2.5, -8.5);
    cairo_rotate(cr, side * (0.5 + 0.3 * v));
    rrect(cr, -1, -5.5, 2, 7, 0.6);
    fill_ink(cr, kWood, kLine * 0.7);
    cairo_restore(cr);
    clod(cr, -6, -1.2, 1.6, 190 + uint32_t(v), kDirtLight);
    clod(cr, 6.2, -1.4, 1.4, 193 + uint32_t(v), kDirtLight);
}

// A crack in a bitten prop, over the prop's cell (16 units up): widening
// as the prop's time runs out, dust falling from the last. 64 x 128 texels.
void crack(cairo_t* cr, int k) {
    const double spread = 0.5 + k * 0.35;
    double x = 0, y = -30;
    cairo_move_to(cr, x, y);
    for (int j = 0; j < 5; ++j) {
        x += (scatter(140, uint32_t(j)) - 0.5) * 5 * spread;
        y += 2.6;
        cairo_line_to(cr, x, y);
    }
    set(cr, kInk);
    cairo_set_line_width(cr, 0.8 + k * 0.45);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    for (int b = 0; b < k; ++b) {
        const double by = -27 + b * 3, side = b % 2 ? 1 : -1;
        line(cr, (scatter(141, uint32_t(b)) - 0.5) * 3, by, side * (3 + b), by + 2.5, kInk, 0.6 + k * 0.15);
    }
    if (k >= 2) {
        // The splinters lifting off the wood.
        for (int s = -1; s <= 1; s += 2) line(cr, s * 2.5, -24, s * 5.5, -26.5, kWood, 1.0);
    }
    if (k == 3)
        for (int i = 0; i < 3; ++i) puff(cr, -3 + i * 3, -13 + (i % 2) * 2, 1.6, 0.6, hex(0xc4b49a));
}

}  // namespace

void termite_cell(cairo_t* cr, uint32_t id) {
    // The body cells are 50 units square: drawn on a 64-unit frame, taken down to it.
    if (id < 4228) cairo_scale(cr, 0.78, 0.78);
    if (id < 4191) return top_view(cr, 1, int(id - 4187), 0.35);
    if (id < 4195) return top_view(cr, -1, int(id - 4191), 0.35);
    if (id < 4199) {
        cairo_translate(cr, -3, 0);
        return side_view(cr, int(id - 4195), 0.35);
    }
    if (id < 4201) return mound(cr, 9 + (id - 4199) * 2, 0, int(id - 4199));
    if (id < 4203) return mound(cr, 15 + (id - 4201) * 2, 2 + int(id - 4201), int(id - 4201) + 2);
    if (id < 4207) return in_hole(cr, 0.25 + 0.25 * (id - 4203), 150 + id);
    if (id < 4211) return in_hole(cr, 0.9 - 0.22 * (id - 4207), 160 + id);
    if (id < 4217) {
        // Gnawing: Down 4211, 4212; Up 4213, 4214; side 4215, 4216; the
        // second frame with the mandibles shut on the wood.
        const int frame = int(id - 4211) % 2;
        const double open = frame == 0 ? 0.9 : 0.05;
        if (id < 4213) top_view(cr, 1, 0, open);
        else if (id < 4215) top_view(cr, -1, 0, open);
        else cairo_translate(cr, -3, 0), side_view(cr, 0, open);
        if (id >= 4215) {
            cairo_save(cr);
            cairo_translate(cr, 28, -20);
            chips(cr, frame);
            cairo_restore(cr);
        } else {
            cairo_save(cr);
            cairo_translate(cr, 0, id < 4213 ? 2 : -48);
            chips(cr, frame);
            cairo_restore(cr);
        }
        return;
    }
    if (id < 4222) return crushed(cr, int(id - 4217));
    if (id < 4228) return dying(cr, int(id - 4222));
    if (id < 4230) return target(cr, int(id - 4228));
    if (id < 4232) return dirt(cr, int(id - 4230));
    if (id < 4235) return rubble(cr, int(id - 4232));
    crack(cr, int(id - 4235));
}

}  // namespace kestrova::art::boss
