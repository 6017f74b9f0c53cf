// The jaws: a crushing plant's jaw come alive, seven cells wide across the
// top of its arena. A riveted steel head with two lamp eyes, an upper row
// of teeth, a lower jaw that drops open on a furnace-orange throat, the
// grinding rollers behind it, what it swallows, its wreck, and the marks
// where it will bite.
#include <cmath>

#include "draw_bosses.hpp"

namespace kestrova::art::boss {
namespace {

using namespace paint;

constexpr Rgb kSteel = hex(0x7a8290);
constexpr Rgb kSteelDark = hex(0x474d59);
constexpr Rgb kHazard = hex(0xf2b632);
constexpr Rgb kTooth = hex(0xe6e2d4);
constexpr Rgb kMaw = hex(0xff8026);
constexpr Rgb kMawDeep = hex(0x7a2010);
constexpr Rgb kLamp = hex(0xffb040);

void stripes(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip_preserve(cr);
    set(cr, kHazard);
    cairo_fill(cr);
    for (double t = -h; t < w; t += 5) {
        cairo_move_to(cr, x + t, y + h);
        cairo_line_to(cr, x + t + h, y);
        cairo_line_to(cr, x + t + h + 2.3, y);
        cairo_line_to(cr, x + t + 2.3, y + h);
        cairo_close_path(cr);
    }
    set(cr, kInk);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_rectangle(cr, x, y, w, h);
    set(cr, kInk);
    cairo_set_line_width(cr, kLine * 0.8);
    cairo_stroke(cr);
}

void teeth(cairo_t* cr, double x0, double x1, double y, double len, bool down, int n) {
    const double w = (x1 - x0) / n;
    for (int i = 0; i < n; ++i) {
        const double x = x0 + i * w;
        cairo_move_to(cr, x + 0.4, y);
        cairo_line_to(cr, x + w / 2, y + (down ? len : -len));
        cairo_line_to(cr, x + w - 0.4, y);
        cairo_close_path(cr);
        fill_ink(cr, kTooth, kLine * 0.8);
    }
}

void maw_glow(cairo_t* cr, double x, double y, double rx, double ry, double a) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.85, 0.45, a);
    cairo_pattern_add_color_stop_rgba(g, 0.5, kMaw.r, kMaw.g, kMaw.b, a * 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, kMawDeep.r, kMawDeep.g, kMawDeep.b, 0);
    cairo_set_source(cr, g);
    circle(cr, 0, 0, 1);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// The upper machine, its bottom edge the upper teeth. `open`: the chewing
// head with its teeth lifted and its eyes wide.
void head(cairo_t* cr, bool open) {
    const double lift = open ? 2.5 : 0;
    rrect(cr, -54, -39, 108, 35 - lift, 6);
    fill_ink(cr, kSteel, kLine);
    rrect(cr, -54, -39, 108, 7, 5);
    fill_ink(cr, lighter(kSteel, 0.2), kLine);
    shine(cr, -50, -37.8, 30, 1.8);
    for (int i = 0; i < 9; ++i) bolt(cr, -48 + i * 12, -29);
    stripes(cr, -54, -10 - lift, 108, 5);
    teeth(cr, -44, 44, -4.5 - lift, 4, true, 11);
    // Two lamp eyes under heavy brows.
    for (int s = -1; s <= 1; s += 2) {
        const double ex = s * 22, ey = -21;
        circle(cr, ex, ey, 7.5);
        fill_ink(cr, kSteelDark, kLine);
        cairo_pattern_t* g = cairo_pattern_create_radial(ex, ey, 0, ex, ey, 9);
        cairo_pattern_add_color_stop_rgba(g, 0, kLamp.r, kLamp.g, kLamp.b, 0.6);
        cairo_pattern_add_color_stop_rgba(g, 1, kLamp.r, kLamp.g, kLamp.b, 0);
        cairo_set_source(cr, g);
        circle(cr, ex, ey, 9);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        ellipse(cr, ex, ey + (open ? 0 : 1), 4.6, open ? 4.2 : 2.4);
        fill_ink(cr, hex(0xffd27a), kLine * 0.7);
        circle(cr, ex + s * 0.8, ey + (open ? 0.4 : 1.2), open ? 1.8 : 1.2);
        set(cr, kInk);
        cairo_fill(cr);
        cairo_move_to(cr, ex - s * 9, ey - 9);
        cairo_line_to(cr, ex + s * 8, ey - (open ? 6 : 4));
        set(cr, kInk);
        cairo_set_line_width(cr, 2.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // A vent grille between the eyes.
    rrect(cr, -8, -26, 16, 9, 2);
    fill_ink(cr, kSteelDark, kLine * 0.8);
    for (int i = 0; i < 3; ++i) line(cr, -6, -23.5 + i * 2.6, 6, -23.5 + i * 2.6, hex(0x7a808c), 0.7);
}

// The lower jaw, opening 0 (shut) .. 3 (gaping); the dark of the mouth and
// its glow are part of it.
void jaw(cairo_t* cr, int open) {
    const double top = -24.5 + open * 4.5;
    // Only the roof of the mouth is the jaw's: below it the rollers of the
    // lip stand behind the jaw, and show as it drops.
    if (open > 0) {
        rrect(cr, -40, -26, 80, std::min(5.0, top + 26 + 3), 2);
        set(cr, kMawDeep);
        cairo_fill(cr);
        maw_glow(cr, 0, -23.5, 30, 3, 0.7);
    }
    cairo_move_to(cr, -46, top);
    cairo_line_to(cr, 46, top);
    cairo_line_to(cr, 40, -2);
    cairo_curve_to(cr, 20, 0, -20, 0, -40, -2);
    cairo_close_path(cr);
    fill_ink(cr, kSteel, kLine);
    shine(cr, -42, top + 1.2, 24, 1.6);
    teeth(cr, -40, 40, top, 3.5, false, 10);
    stripes(cr, -30, -7, 60, 3.6);
    for (int i = 0; i < 5; ++i) bolt(cr, -32 + i * 16, top + 5);
}

// The grinding rollers behind the lower teeth, turning.
void lip(cairo_t* cr, int frame) {
    rrect(cr, -40, -15, 80, 14, 4);
    set(cr, kMawDeep);
    cairo_fill(cr);
    maw_glow(cr, 0, -11, 36, 6, 0.75);
    rrect(cr, -38, -10, 76, 8, 4);
    fill_ink(cr, kSteelDark, kLine);
    for (int i = 0; i < 8; ++i) {
        const double x = -33 + i * 9.4;
        circle(cr, x, -6, 3.4);
        fill_ink(cr, hex(0x626a78), kLine * 0.7);
        const double a = frame * kPi / 4 + i * 0.4;
        line(cr, x - std::cos(a) * 2.6, -6 - std::sin(a) * 2.6, x + std::cos(a) * 2.6, -6 + std::sin(a) * 2.6, kInk, 0.7);
    }
}

// 0..2 the throat's fire rising; 3..5 a swallowed stick burning down.
void throat(cairo_t* cr, int k) {
    if (k < 3) {
        maw_glow(cr, 0, -8, 12 + k * 2, 5 + k * 1.5, 0.55 + k * 0.15);
        for (int i = 0; i < 3 + k; ++i) {
            const double x = -6 + i * 4 - k;
            cairo_move_to(cr, x - 1.4, -3);
            cairo_curve_to(cr, x - 1.2, -6 - k, x + 0.4, -7 - k * 1.4, x, -9 - k * 1.8);
            cairo_curve_to(cr, x + 1.2, -7, x + 1.4, -5, x + 1.4, -3);
            cairo_close_path(cr);
            set(cr, hex(0xffd070), 0.85);
            cairo_fill(cr);
        }
        return;
    }
    const int t = k - 3;
    maw_glow(cr, 0, -10, 14, 8, 0.6 + t * 0.15);
    cairo_save(cr);
    cairo_translate(cr, 0, -9);
    cairo_rotate(cr, 0.3);
    rrect(cr, -2.2, -5.5, 4.4, 10, 1);
    fill_ink(cr, t == 2 ? hex(0xff5a3a) : hex(0xd9412b), kLine * 0.7);
    line(cr, 0, -5.5, 1.2, -8 + t * 1.2, kInk, 0.6);
    circle(cr, 1.2, -8.4 + t * 1.2, 1.6 + t * 0.5);
    set(cr, {1, 0.95, 0.6});
    cairo_fill(cr);
    cairo_restore(cr);
    if (t == 2)
        for (int i = 0; i < 6; ++i) {
            const double a = i * kPi / 3;
            line(cr, std::cos(a) * 7, -9 + std::sin(a) * 5, std::cos(a) * 11, -9 + std::sin(a) * 7, hex(0xfff0b0), 0.9);
        }
}

void spark_star(cairo_t* cr, double x, double y, double r) {
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 4;
        line(cr, x - std::cos(a) * r, y - std::sin(a) * r, x + std::cos(a) * r, y + std::sin(a) * r, hex(0xfff0a0), 0.8);
    }
}

void hurt(cairo_t* cr, int frame) {
    const double px[] = {-34, 28, -8, 14, 40};
    const double py[] = {-52, -46, -30, -58, -26};
    for (int i = 0; i < 5; ++i) {
        if ((i + frame) % 2 == 0) spark_star(cr, px[i], py[i], 3.5);
        else puff(cr, px[i], py[i], 3.2, 0.7, hex(0x8a8680));
    }
    line(cr, -20, -60, -14, -50, kInk, 1);
    line(cr, -14, -50, -18, -42, kInk, 1);
    line(cr, 30, -58, 24, -52, kInk, 1);
}

// The whole machine breaking up: 0 sparking, 1 the jaw hanging, 2 cracked
// and smoking, 3 caving in, 4 a wreck, 5 its smoke.
void wreck(cairo_t* cr, int k) {
    const double fade = k == 5 ? 0.45 : 1;
    cairo_push_group(cr);
    if (k <= 3) {
        cairo_save(cr);
        cairo_translate(cr, 0, -26 + k * 3);
        cairo_rotate(cr, k >= 2 ? (k - 1) * 0.05 : 0);
        head(cr, false);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, k >= 1 ? 4 : 0, 0);
        cairo_rotate(cr, k >= 1 ? 0.08 * k : 0);
        jaw(cr, k >= 1 ? 3 : 0);
        cairo_restore(cr);
        for (int i = 0; i < 2 + k; ++i) spark_star(cr, -40 + i * 19, -50 + (i % 2) * 14, 3.5);
        if (k >= 2)
            for (int i = 0; i < 4; ++i) puff(cr, -36 + i * 24, -60 + (i % 2) * 4, 5 + k, 0.7, hex(0x6e6a66));
    } else {
        // Scrap: plates, teeth and a cold lamp on a heap.
        for (int i = 0; i < 7; ++i) {
            const double x = -42 + i * 14, h = 10 + 8 * std::sin(i * 1.3 + 0.5);
            cairo_save(cr);
            cairo_translate(cr, x, -h / 2 - 2);
            cairo_rotate(cr, (i % 3 - 1) * 0.35);
            rrect(cr, -8, -h / 2, 16, h, 2);
            fill_ink(cr, i % 2 ? kSteel : kSteelDark, kLine);
            cairo_restore(cr);
        }
        teeth(cr, -20, 10, -4, 4, false, 4);
        circle(cr, 18, -16, 5);
        fill_ink(cr, kSteelDark, kLine);
        ellipse(cr, 18, -16, 3, 1.4);
        fill_ink(cr, hex(0x8a7a60), kLine * 0.6);
        for (int i = 0; i < 5; ++i) puff(cr, -40 + i * 20, -26 - (i % 2) * 8, 6 + (k - 4) * 3, 0.6, hex(0x7a7672));
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, fade);
}

// On a floor cell: 0 the bite coming, 1 just bitten, 2 the dent fading.
void mark(cairo_t* cr, int k) {
    if (k == 0) {
        rrect(cr, -7, -15, 14, 14, 2.5);
        set(cr, kMaw, 0.28);
        cairo_fill_preserve(cr);
        set(cr, kMaw, 0.95);
        cairo_set_line_width(cr, 1.1);
        const double dash[] = {2.4, 1.6};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        teeth(cr, -5, 5, -12, 3.2, true, 3);
        teeth(cr, -5, 5, -4, 3.2, false, 3);
        return;
    }
    const double a = k == 1 ? 0.85 : 0.4;
    for (int i = 0; i < 3; ++i) {
        const double x = -4.5 + i * 4.5;
        cairo_move_to(cr, x - 1.6, -12);
        cairo_line_to(cr, x, -7.5);
        cairo_line_to(cr, x + 1.6, -12);
        cairo_close_path(cr);
        cairo_move_to(cr, x - 1.6, -3);
        cairo_line_to(cr, x, -7);
        cairo_line_to(cr, x + 1.6, -3);
        cairo_close_path(cr);
    }
    set(cr, kInk, a);
    cairo_fill(cr);
    if (k == 1) {
        ellipse(cr, 0, -7.5, 7, 6);
        set(cr, kMaw, 0.3);
        cairo_fill(cr);
    }
}

}  // namespace

void jaws_cell(cairo_t* cr, uint32_t id) {
    if (id < 4158) return head(cr, id == 4157);
    if (id < 4162) return jaw(cr, int(id - 4158));
    if (id < 4164) return lip(cr, int(id - 4162));
    if (id < 4170) return throat(cr, int(id - 4164));
    if (id < 4172) return hurt(cr, int(id - 4170));
    if (id < 4178) return wreck(cr, int(id - 4172));
    mark(cr, int(id - 4178));
}

}  // namespace kestrova::art::boss
