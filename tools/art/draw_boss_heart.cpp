// The false heart: a great heart of crimson rock veined with gold, five
// cells wide, hung from the top of its hall by its arteries. It beats in
// four frames, opens in three, shows the glowing chamber of its ventricle,
// flinches under cracks and sparks, and bursts into fool's gold as it dies.
#include <cmath>

#include "draw_bosses.hpp"

namespace kestrova::art::boss {
namespace {

using namespace paint;

// Paints the cells of a giant beating heart, its wounds, its death and the floor marks of its
// shock rings. heart_cell turns an id into arguments for one painter; heart does the main work,
// with a squeeze, a vein brightness and an opening stage, and dying reuses it before switching to
// loose pieces. chamber and hurt draw no heart of their own, so they need one beneath them.
// Heights are negative, and scattered details use fixed seeds so that they hold still between
// frames.
constexpr Rgb kFlesh = hex(0xb8283e);
constexpr Rgb kFleshLight = hex(0xe0566a);
constexpr Rgb kFleshDark = hex(0x6e1424);
constexpr Rgb kVein = hex(0xf2c14e);
constexpr Rgb kGlow = hex(0xffd873);

void heart_path(cairo_t* cr, double cx, double by, double w, double h) {
    // by: the tip's y; the lobes' tops at by - h.
    cairo_move_to(cr, cx, by);
    // Down the left side and back up the right with mirrored offsets, meeting in a notch at 0.78
    // of h. A change to one half needs the same change in the other to stay symmetrical.
    cairo_curve_to(cr, cx - w * 0.62, by - h * 0.32, cx - w * 0.58, by - h * 1.05, cx - w * 0.24, by - h * 0.98);
    cairo_curve_to(cr, cx - w * 0.1, by - h * 0.95, cx - w * 0.02, by - h * 0.86, cx, by - h * 0.78);
    cairo_curve_to(cr, cx + w * 0.02, by - h * 0.86, cx + w * 0.1, by - h * 0.95, cx + w * 0.24, by - h * 0.98);
    cairo_curve_to(cr, cx + w * 0.58, by - h * 1.05, cx + w * 0.62, by - h * 0.32, cx, by);
    cairo_close_path(cr);
}

void glow(cairo_t* cr, double x, double y, double r, double a, Rgb c = kGlow) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    circle(cr, x, y, r);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void veins(cairo_t* cr, double k, double a) {
    // One row is one curve: start, two control points, end, as x and y pairs. Scaling by k happens
    // about (0, -30), the heart's middle, not the origin: at k = 0.93 a y of -50 becomes -46.5 -
    // 2.1 = -48.6.
    const double paths[][8] = {
        {-18, -50, -22, -38, -14, -26, -8, -12}, {-4, -52, -8, -40, 2, -30, -2, -14},
        {14, -50, 20, -40, 12, -28, 16, -18},    {24, -44, 30, -34, 26, -24, 20, -16},
    };
    for (const auto& p : paths) {
        cairo_move_to(cr, p[0] * k, p[1] * k + (1 - k) * -30);
        cairo_curve_to(cr, p[2] * k, p[3] * k + (1 - k) * -30, p[4] * k, p[5] * k + (1 - k) * -30, p[6] * k,
                       p[7] * k + (1 - k) * -30);
        set(cr, kVein, a);
        cairo_set_line_width(cr, 1.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

// Drawn before the heart, which covers their lower ends. They take no squeeze, so they hang still
// while it beats.
void arteries(cairo_t* cr) {
    const double xs[] = {-20, -6, 10, 22};
    const double tops[] = {-66, -66, -66, -62};
    for (int i = 0; i < 4; ++i) {
        rrect(cr, xs[i] - 3.5, tops[i], 7, 16, 3);
        fill_ink(cr, i % 2 ? kFleshDark : hex(0x8a2a48), kLine);
        ellipse(cr, xs[i], tops[i] + 1.5, 3.5, 1.4);
        fill_ink(cr, hex(0x3a0a16), kLine * 0.6);
    }
}

// squeeze: 0 at rest .. 1 fully contracted.
void heart(cairo_t* cr, double squeeze, double veins_lit, int open) {
    // A full beat shrinks the heart to 0.93, from 76 by 56 to about 70.7 by 52.1, while the tip
    // rises from -2 to -4.
    const double k = 1 - 0.07 * squeeze;
    arteries(cr);
    if (veins_lit > 0) glow(cr, 0, -30, 44, 0.35 * veins_lit);
    heart_path(cr, 0, -2 - 2 * squeeze, 76 * k, 56 * k);
    fill_ink(cr, mix(kFlesh, kFleshDark, squeeze * 0.35), kLine * 1.2);
    cairo_save(cr);
    // The fill used up the first path, so the same one is traced again to clip the facets, veins
    // and opening to the flesh. Keep its arguments equal to those above.
    heart_path(cr, 0, -2 - 2 * squeeze, 76 * k, 56 * k);
    cairo_clip(cr);
    // Rocky facets and the gold running through them.
    for (int i = 0; i < 6; ++i) {
        const double x = -26 + i * 10 + scatter(7, uint32_t(i)) * 4, y = -40 + (i % 3) * 9;
        ellipse(cr, x, y, 6, 4);
        set(cr, kFleshDark, 0.35);
        cairo_fill(cr);
    }
    veins(cr, k, 0.75 + 0.25 * veins_lit);
    ellipse(cr, -18 * k, -44 * k, 9, 4.5);
    set(cr, kFleshLight, 0.55);
    cairo_fill(cr);
    if (open > 0) {
        // The seam of the ventricle, then its lips parting on the glow.
        // Where the ventricle's chamber is laid over it, 28 units up.
        const double w = 6 + open * 5.5, h = 1.5 + open * 2.8;
        glow(cr, 0, -28, w + 8, 0.25 * open);
        ellipse(cr, 0, -28, w, h);
        fill_ink(cr, open >= 2 ? hex(0x3a0a16) : kFleshDark, kLine);
        if (open >= 2) {
            ellipse(cr, 0, -28, w - 3, h - 2);
            set(cr, kGlow, 0.55);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    shine(cr, -24 * k, -52 * k, 12, 2.4, 0.35);
}

// The open chamber shown in the ventricle's slot, its light pulsing.
void chamber(cairo_t* cr, int frame) {
    // The pulse grows the light and leaves the dark rim alone. At 1.18 the inner ellipse is about
    // 20.1 by 7.7, still inside the rim's 22.5 by 9.9.
    const double p = frame == 0 ? 1 : 1.18;
    glow(cr, 0, -10, 22 * p, 0.6);
    ellipse(cr, 0, -10, 22.5, 9.9);
    fill_ink(cr, hex(0x3a0a16), kLine);
    ellipse(cr, 0, -10, 17 * p, 6.5 * p);
    set(cr, kGlow, 0.9);
    cairo_fill(cr);
    ellipse(cr, 0, -10, 6 * p, 2.6 * p);
    set(cr, {1, 1, 0.9}, 0.9);
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        // These angles lie in the upper half, as y grows downward, so the short rays stand along
        // the top lip.
        const double a = kPi * (1.1 + i * 0.2);
        line(cr, std::cos(a) * 20, -10 + std::sin(a) * 8.5, std::cos(a) * 23.5, -10 + std::sin(a) * 11, kGlow, 0.9, 0.8);
    }
}

void cracks(cairo_t* cr, int n, uint32_t seed) {
    for (int i = 0; i < n; ++i) {
        double x = -24 + scatter(seed, uint32_t(i)) * 48, y = -48 + scatter(seed + 1, uint32_t(i)) * 28;
        cairo_move_to(cr, x, y);
        for (int j = 0; j < 4; ++j) {
            // i * 4 + j gives every joint its own scatter number. Nothing depends on n, so a
            // larger n with the same seed keeps the earlier cracks and adds more.
            x += (scatter(seed + 2, uint32_t(i * 4 + j)) - 0.5) * 8;
            y += 3 + scatter(seed + 3, uint32_t(i * 4 + j)) * 3;
            cairo_line_to(cr, x, y);
        }
        set(cr, kInk);
        cairo_set_line_width(cr, 1.1);
        cairo_stroke_preserve(cr);
        set(cr, kGlow, 0.8);
        cairo_set_line_width(cr, 0.45);
        cairo_stroke(cr);
    }
}

void hurt(cairo_t* cr, int frame) {
    cracks(cr, frame == 0 ? 3 : 2, 31);
    const double px[] = {-22, 18, -4, 28};
    const double py[] = {-46, -38, -24, -20};
    for (int i = 0; i < 4; ++i) {
        // Frame 0 lights the first and third spark, frame 1 the second and fourth, so they jump
        // about the heart.
        if ((i + frame) % 2) continue;
        for (int j = 0; j < 4; ++j) {
            // Four strokes through the centre, 45 degrees apart, make an eight-pointed star.
            const double a = j * kPi / 4;
            line(cr, px[i] - std::cos(a) * 4, py[i] - std::sin(a) * 4, px[i] + std::cos(a) * 4, py[i] + std::sin(a) * 4,
                 hex(0xfff0b0), 0.9);
        }
    }
}

void gold_nugget(cairo_t* cr, double x, double y, double r, uint32_t seed) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * kPi / 7, k = 0.75 + 0.3 * scatter(seed, uint32_t(i));
        cairo_line_to(cr, x + std::cos(a) * r * k, y + std::sin(a) * r * k * 0.8);
    }
    cairo_close_path(cr);
    fill_ink(cr, kVein, kLine * 0.8);
    circle(cr, x - r * 0.3, y - r * 0.3, r * 0.25);
    set(cr, {1, 1, 1}, 0.7);
    cairo_fill(cr);
}

// 0..7: cracking, splitting, bursting into light, breaking, a heap of rock
// and fool's gold, its light going, dust.
void dying(cairo_t* cr, int k) {
    if (k <= 2) {
        // Squeeze goes 0, 0.2, 0.6 and the veins 0.5, 0.75, 1 over the first three frames, while
        // the cracks below grow from 3 to 6 to 9, keeping the old ones.
        heart(cr, k == 2 ? 0.6 : 0.2 * k, 0.5 + k * 0.25, 0);
        cracks(cr, 3 + k * 3, 40);
        if (k == 2) glow(cr, 0, -30, 40, 0.7);
        return;
    }
    if (k == 3) glow(cr, 0, -22, 42, 0.75);
    // Full strength up to k = 5, then 0.7 and 0.4. It is applied to the group as a whole, so
    // overlapping pieces do not show through each other.
    const double fade = k >= 6 ? 1 - (k - 5) * 0.3 : 1;
    cairo_push_group(cr);
    const int pieces = k == 3 ? 9 : 12;
    for (int i = 0; i < pieces; ++i) {
        // Dividing by pieces - 1 makes t reach both 0 and 1, so the pieces lie evenly about the
        // middle.
        const double t = i / double(pieces - 1);
        const double spread = k == 3 ? 28 : 32;
        const double x = (t - 0.5) * 2 * spread;
        // Bursting, the pieces form an arch from 17 at the ends to 38 in the middle; afterwards
        // they lie in a mound from 7 to about 16. The nuggets sit 8 higher in the burst frame for
        // the same fall.
        const double h = k == 3 ? 30 * (1 - std::abs(t - 0.5) * 1.4) + 8 : 7 + 10 * (1 - std::abs(t - 0.5) * 2);
        cairo_new_sub_path(cr);
        for (int j = 0; j < 6; ++j) {
            const double a = j * kPi / 3, r = 5.5 + scatter(50, uint32_t(i * 6 + j)) * 3;
            cairo_line_to(cr, x + std::cos(a) * r, -h + std::sin(a) * r * 0.8);
        }
        cairo_close_path(cr);
        fill_ink(cr, i % 3 == 0 ? kFleshDark : i % 3 == 1 ? kFlesh : kFleshLight, kLine);
    }
    for (int i = 0; i < 6; ++i)
        gold_nugget(cr, -24 + i * 9.5, -4 - (i % 2) * 5 - (k == 3 ? 8 : 0), 3.2, 60 + uint32_t(i));
    if (k >= 5)
        for (int i = 0; i < 5; ++i) puff(cr, -28 + i * 14, -18 - (i % 2) * 6, 6 + (k - 5) * 2.5, 0.5, hex(0xa89a90));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, fade);
}

// A shock ring's mark on a floor cell (its middle 8 up): coming (a faint
// crimson pulse), about to cross (bright, gold-edged), crossing (a burst of
// sparks) and its scorch fading after.
void ring_tile(cairo_t* cr, int k) {
    const double cy = -8;
    if (k <= 1) {
        const double a = k == 0 ? 0.45 : 0.9;
        ellipse(cr, 0, cy, 7.2, 5.6);
        set(cr, kFlesh, a * 0.35);
        cairo_fill(cr);
        // The wave's front as a whole ring, a finer one inside it.
        for (int i = 0; i < 2; ++i) {
            // Rings 6.2 and 3.6 wide from the centre, flattened to 0.78 in height. The wider ink
            // stroke goes under the coloured one and edges it on both sides.
            ellipse(cr, 0, cy, 6.2 - i * 2.6, (6.2 - i * 2.6) * 0.78);
            set(cr, kInk, a * 0.8);
            cairo_set_line_width(cr, i == 0 ? 1.8 : 1.2);
            cairo_stroke_preserve(cr);
            set(cr, k == 0 ? kFleshLight : kVein, a);
            cairo_set_line_width(cr, i == 0 ? 0.9 : 0.5);
            cairo_stroke(cr);
        }
        if (k == 1) glow(cr, 0, cy, 8, 0.5);
        return;
    }
    if (k == 2) {
        glow(cr, 0, cy, 8, 0.8);
        for (int i = 0; i < 8; ++i) {
            const double ang = i * kPi / 4 + 0.2;
            line(cr, std::cos(ang) * 2, cy + std::sin(ang) * 1.6, std::cos(ang) * 7, cy + std::sin(ang) * 5.6,
                 i % 2 ? kGlow : hex(0xfff0c0), 1.1);
        }
        circle(cr, 0, cy, 2);
        set(cr, {1, 1, 0.9});
        cairo_fill(cr);
        return;
    }
    ellipse(cr, 0, cy, 6.5, 5);
    set(cr, hex(0x3a0a16), 0.4);
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        const double ang = i * 2 * kPi / 5 + 0.5;
        line(cr, std::cos(ang) * 1.5, cy + std::sin(ang) * 1.2, std::cos(ang) * 5.5, cy + std::sin(ang) * 4.2,
             hex(0x3a0a16), 0.8, 0.6);
    }
    circle(cr, 0, cy, 1.2);
    set(cr, kGlow, 0.6);
    cairo_fill(cr);
}

}  // namespace

void heart_cell(cairo_t* cr, uint32_t id) {
    // Tested first because these ids lie far above the rest and would otherwise fall through to
    // dying.
    if (id >= 4559) return ring_tile(cr, int(id - 4559));
    if (id < 4457) {
        const double squeeze[] = {0, 0.5, 1, 0.3};
        const double lit[] = {0, 0.3, 1, 0.4};
        // Both tables have four entries, for ids 4453 to 4456: rest, half squeezed, full, easing
        // back, with the veins brightest at full squeeze.
        return heart(cr, squeeze[id - 4453], lit[id - 4453], 0);
    }
    // Opening stages are 1 to 3, since 0 means shut, and the veins brighten by 0.3 a stage from
    // unlit.
    if (id < 4460) return heart(cr, 0, 0.3 * (id - 4457), int(id - 4457) + 1);
    if (id < 4462) return chamber(cr, int(id - 4460));
    if (id < 4464) return hurt(cr, int(id - 4462));
    dying(cr, int(id - 4464));
}

}  // namespace kestrova::art::boss
