// The mother of the mine: a colossal violet queen seven cells wide, her
// body armoured in stone plates, a crown of gold spikes over two golden
// eyes and a glowing core in her chest. Her three forms grow wilder (the
// plates fall, the crown turns to crystal, the last form dark and burning
// magenta); she idles, cracks open on her core, sheds her shell between
// forms, flinches, and crumbles through ten pictures to a heap with her
// crown lying on it. Then her arm, her core, and the marks of her strikes.
#include <cmath>

#include "draw_bosses.hpp"

namespace kestrova::art::boss {
namespace {

using namespace paint;

struct Form {
    Rgb skin, skin_light, skin_dark, plate, eye, glow, crown;
};
const Form kForms[3] = {
    {hex(0x6a3a8a), hex(0x9a6ab8), hex(0x3e1e58), hex(0x8a8098), hex(0xffd040), hex(0xffc040), kGold},
    {hex(0x7a3a9a), hex(0xb07ad0), hex(0x44205e), hex(0x9a8aa8), hex(0xffb030), hex(0xff9a30), hex(0xf8d878)},
    {hex(0x2a1840), hex(0x5a3a78), hex(0x140a22), hex(0x4a3a5a), hex(0xff4af0), hex(0xff4ad8), hex(0xff8ae8)},
};
constexpr Rgb kCoreHot = hex(0xfff2c0);
constexpr Rgb kRubble = hex(0x7a7088);

void glow(cairo_t* cr, double x, double y, double r, double a, Rgb c) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    circle(cr, x, y, r);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void body_path(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, -w / 2, 0);
    cairo_curve_to(cr, -w * 0.56, -h * 0.45, -w * 0.36, -h * 0.92, 0, -h);
    cairo_curve_to(cr, w * 0.36, -h * 0.92, w * 0.56, -h * 0.45, w / 2, 0);
    cairo_close_path(cr);
}

// A tentacle from (x, y) curling out to the side `s`, swaying with `sway`.
void tentacle(cairo_t* cr, double x, double y, int s, double len, double sway, const Form& f) {
    cairo_move_to(cr, x, y - 5);
    cairo_curve_to(cr, x + s * len * 0.4, y - 8 + sway, x + s * len * 0.8, y - 2 - sway, x + s * len, y - 10 + sway);
    cairo_curve_to(cr, x + s * len * 0.85, y - 1 - sway, x + s * len * 0.45, y + 2 + sway, x, y + 1);
    cairo_close_path(cr);
    fill_ink(cr, f.skin_dark, kLine);
    for (int i = 1; i <= 3; ++i) {
        circle(cr, x + s * len * (0.25 * i), y - 3 - i * 0.8 + (i % 2 ? sway : -sway) * 0.5, 0.9);
        set(cr, f.glow, 0.8);
        cairo_fill(cr);
    }
}

void crown(cairo_t* cr, double y, const Form& f, int form) {
    for (int i = -2; i <= 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, i * 7.5, y);
        cairo_rotate(cr, i * 0.28);
        const double h = 6 + (2 - std::abs(i)) * 3 + form * 1.5;
        cairo_move_to(cr, -2.8, 0);
        cairo_line_to(cr, form == 2 ? -0.8 : 0, -h);
        if (form == 2) cairo_line_to(cr, 0.8, -h + 1.5);
        cairo_line_to(cr, 2.8, 0);
        cairo_close_path(cr);
        fill_ink(cr, f.crown, kLine);
        line(cr, -0.8, -1, -0.2, -h + 3, {1, 1, 1}, 0.6, 0.45);
        cairo_restore(cr);
    }
    rrect(cr, -20, y - 1.5, 40, 4, 2);
    fill_ink(cr, f.crown, kLine);
    for (int i = -1; i <= 1; ++i) {
        circle(cr, i * 12, y + 0.5, 1.4);
        fill_ink(cr, form == 2 ? hex(0x8affff) : hex(0xd02a20), kLine * 0.5);
    }
}

// The body. `breath` 0..1, `open` 0 shut .. 3 the chest wide open on its
// core, `plates` how many of her stone plates still cling, `blink` the eyes
// shut, `angry` the brows down.
struct Pose {
    int form = 0;
    double breath = 0, open = 0, sway = 0;
    int plates = 6;
    bool blink = false;
    double shed = 0;  // the shell lifting off (molting)
};

void mother(cairo_t* cr, const Pose& p) {
    const Form& f = kForms[p.form];
    const double w = 100 + p.breath * 2, h = 72 + p.breath * 2.5;
    // The tentacles behind, at her sides.
    for (int s = -1; s <= 1; s += 2) {
        tentacle(cr, s * 38, -10, s, 18, p.sway * s, f);
        tentacle(cr, s * 32, -30, s, 22, -p.sway * s, f);
    }
    // Her shadow and the glow she sheds in the later forms.
    ellipse(cr, 0, -3, 54, 7);
    set(cr, kInk, 0.3);
    cairo_fill(cr);
    if (p.form >= 1) glow(cr, 0, -42, 60, p.form == 2 ? 0.35 : 0.18, f.glow);
    body_path(cr, w, h);
    fill_ink(cr, f.skin, kLine * 1.4);
    cairo_save(cr);
    body_path(cr, w, h);
    cairo_clip(cr);
    ellipse(cr, 0, 4, w * 0.55, h * 0.38);
    set(cr, f.skin_dark, 0.5);
    cairo_fill(cr);
    // The rings of her body, like a great larva's.
    for (int i = 1; i <= 4; ++i) {
        const double y = -h + i * h * 0.2;
        cairo_move_to(cr, -w / 2, y + 6);
        cairo_curve_to(cr, -w * 0.2, y + 10, w * 0.2, y + 10, w / 2, y + 6);
        set(cr, f.skin_dark, 0.6);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // Veins of light, brighter in the later forms.
    if (p.form >= 1)
        for (int i = 0; i < 6; ++i) {
            double x = -36 + i * 14, y = -8;
            cairo_move_to(cr, x, y);
            for (int j = 0; j < 4; ++j)
                cairo_line_to(cr, x += (scatter(500 + uint32_t(p.form), uint32_t(i * 4 + j)) - 0.5) * 8, y -= 7);
            set(cr, f.glow, p.form == 2 ? 0.85 : 0.55);
            cairo_set_line_width(cr, 0.9);
            cairo_stroke(cr);
        }
    // Stone plates grown over her: fewer with each form.
    const double px[] = {-30, 30, -16, 16, -40, 40, 0};
    const double py[] = {-30, -30, -16, -16, -12, -12, -56};
    for (int i = 0; i < p.plates && i < 6; ++i) {
        cairo_save(cr);
        cairo_translate(cr, px[i] * (1 + p.shed * 0.2), py[i] - p.shed * (6 + i));
        cairo_rotate(cr, (i % 2 ? 1 : -1) * (0.15 + p.shed * 0.5));
        cairo_new_sub_path(cr);
        for (int j = 0; j < 6; ++j) {
            const double a = j * kPi / 3, r = 6.5 + scatter(510, uint32_t(i * 6 + j)) * 2.5;
            cairo_line_to(cr, std::cos(a) * r * 1.2, std::sin(a) * r * 0.8);
        }
        cairo_close_path(cr);
        fill_ink(cr, f.plate, kLine);
        line(cr, -3, -2, 3, -3, lighter(f.plate, 0.35), 0.9, 0.8);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    // The chest: a seam, then the plates parting on the core's glow, 38 up.
    const double cy = -38;
    if (p.open > 0) {
        const double ow = 7 + p.open * 5, oh = 3 + p.open * 3.0;
        glow(cr, 0, cy, ow + 14, 0.25 + 0.15 * p.open, f.glow);
        ellipse(cr, 0, cy, ow, oh);
        fill_ink(cr, darker(f.skin_dark, 0.5), kLine * 1.2);
        if (p.open < 3) {
            ellipse(cr, 0, cy, ow * 0.6, oh * 0.5);
            set(cr, f.glow, 0.5 + 0.15 * p.open);
            cairo_fill(cr);
        }
        // The lips of the opening, toothed with crystal.
        for (int i = 0; i < 6; ++i) {
            const double a = kPi * (0.1 + 0.8 * i / 5.0);
            for (int s = -1; s <= 1; s += 2) {
                const double x = std::cos(a) * ow, y = cy + s * std::sin(a) * oh;
                cairo_move_to(cr, x - 1.6, y);
                cairo_line_to(cr, x * 0.86, y - s * 3);
                cairo_line_to(cr, x + 1.6, y);
                cairo_close_path(cr);
                fill_ink(cr, f.crown, kLine * 0.5);
            }
        }
    } else {
        line(cr, 0, cy - 7, 0, cy + 7, f.skin_dark, 1.6);
        circle(cr, 0, cy, 2.4);
        set(cr, f.glow, 0.8);
        cairo_fill(cr);
    }
    // The face high on the body, the crown over it.
    const double fy = -h + 13;
    for (int s = -1; s <= 1; s += 2) {
        if (p.blink) {
            cairo_arc(cr, s * 11, fy, 5, 0.15 * kPi, 0.85 * kPi);
            set(cr, kInk);
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
        } else {
            ellipse(cr, s * 11, fy, 6, 4.2);
            fill_ink(cr, f.eye, kLine);
            ellipse(cr, s * 11, fy, 1.5, 3.6);
            set(cr, kInk);
            cairo_fill(cr);
            circle(cr, s * 11 - 1.6, fy - 1.6, 1);
            set(cr, {1, 1, 1}, 0.9);
            cairo_fill(cr);
        }
        if (p.form >= 1) line(cr, s * 17, fy - 7 - (p.form == 2 ? 1 : 0), s * 5, fy - 4.5, kInk, 1.8);
    }
    cairo_arc(cr, 0, fy + 4, 3, 0.2 * kPi, 0.8 * kPi);
    set(cr, kInk);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    crown(cr, -h + 4, f, p.form);
    // Her arms resting on the floor to either side.
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, s * 40, -24);
        cairo_curve_to(cr, s * 52, -18, s * 54, -8, s * 50, -2);
        cairo_line_to(cr, s * 42, -2);
        cairo_curve_to(cr, s * 44, -8, s * 40, -12, s * 36, -14);
        cairo_close_path(cr);
        fill_ink(cr, f.skin, kLine);
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, s * (42 + i * 3), -2);
            cairo_line_to(cr, s * (43 + i * 3), 1);
            cairo_line_to(cr, s * (44.5 + i * 3), -2);
            fill_ink(cr, f.crown, kLine * 0.5);
        }
    }
    shine(cr, -30, -h * 0.8, 18, 3, 0.25);
}

// Cracks of light and sparks over the body where it was hit.
void hurt(cairo_t* cr, int form) {
    const Form& f = kForms[form];
    for (int i = 0; i < 5; ++i) {
        double x = -34 + scatter(520 + uint32_t(form), uint32_t(i)) * 68, y = -70 + scatter(522, uint32_t(i)) * 40;
        cairo_move_to(cr, x, y);
        for (int j = 0; j < 4; ++j) {
            x += (scatter(524, uint32_t(i * 4 + j)) - 0.5) * 9;
            y += 3.5 + scatter(525, uint32_t(i * 4 + j)) * 2.5;
            cairo_line_to(cr, x, y);
        }
        set(cr, kInk);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke_preserve(cr);
        set(cr, f.glow, 0.9);
        cairo_set_line_width(cr, 0.55);
        cairo_stroke(cr);
    }
    const double px[] = {-24, 26, -8, 36, -38, 10};
    const double py[] = {-62, -58, -70, -36, -40, -24};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 4; ++j) {
            const double a = j * kPi / 4;
            line(cr, px[i] - std::cos(a) * 4.5, py[i] - std::sin(a) * 4.5, px[i] + std::cos(a) * 4.5,
                 py[i] + std::sin(a) * 4.5, hex(0xfff0d0), 1.0);
        }
}

// The shell coming off between forms, 0 .. 3: cracking, lifting, falling
// away, the new body bare and glowing.
void molt(cairo_t* cr, int to_form, int k) {
    Pose p;
    p.form = k >= 3 ? to_form : to_form - 1;
    p.plates = k >= 3 ? (to_form == 2 ? 2 : 4) : 6;
    p.shed = k >= 3 ? 0 : k * 0.45;
    p.breath = 0.5;
    mother(cr, p);
    const Form& f = kForms[to_form];
    glow(cr, 0, -40, 40 + k * 10, 0.2 + 0.1 * k, f.glow);
    if (k >= 1 && k <= 2)
        for (int i = 0; i < 8; ++i) {
            const double x = -44 + i * 12.5, y = -20 - scatter(530 + uint32_t(k), uint32_t(i)) * 50 + k * 10;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, scatter(531, uint32_t(i)) * 3);
            rrect(cr, -3.5, -2.5, 7, 5, 1.5);
            fill_ink(cr, kForms[to_form - 1].plate, kLine * 0.7);
            cairo_restore(cr);
        }
    for (int i = 0; i < 3 + k; ++i) puff(cr, -40 + i * (80.0 / (2 + k)), -6 - (i % 2) * 5, 4 + k, 0.45, hex(0xb8a8c8));
}

// Crumbling: cracking all over and blazing, breaking, falling in, then the
// heap with her crown, its light going, dust.
void dying(cairo_t* cr, int k) {
    const Form& f = kForms[2];
    if (k <= 3) {
        Pose p;
        p.form = 2, p.plates = 2, p.blink = k >= 2, p.open = k >= 1 ? 1.5 : 0;
        cairo_save(cr);
        const double sink = k * 6;
        cairo_translate(cr, 0, sink * 0.5);
        cairo_scale(cr, 1, 1 - k * 0.08);
        mother(cr, p);
        cairo_restore(cr);
        hurt(cr, 2);
        glow(cr, 0, -40, 30 + k * 12, 0.3 + k * 0.12, f.glow);
        return;
    }
    if (k == 4) glow(cr, 0, -30, 70, 0.55, f.glow);
    const double fade = k >= 8 ? 1 - (k - 7) * 0.3 : 1;
    cairo_push_group(cr);
    const int pieces = k == 4 ? 18 : 22;
    const double height = k == 4 ? 46 : k == 5 ? 30 : 22 - (k - 6) * 2;
    for (int i = 0; i < pieces; ++i) {
        const double t = i / double(pieces - 1);
        const double x = (t - 0.5) * 96;
        const double y = -4 - height * (1 - std::pow(std::abs(t - 0.5) * 2, 1.6)) * scatter(540, uint32_t(i)) - 3;
        cairo_new_sub_path(cr);
        for (int j = 0; j < 6; ++j) {
            const double a = j * kPi / 3, r = 6 + scatter(541, uint32_t(i * 6 + j)) * 4;
            cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r * 0.75);
        }
        cairo_close_path(cr);
        fill_ink(cr, i % 3 == 0 ? kForms[0].skin_dark : i % 3 == 1 ? kRubble : f.skin_light, kLine);
    }
    // Crystals of her crown in the heap, glowing less and less.
    for (int i = 0; i < 5; ++i) {
        const double x = -30 + i * 15, y = -10 - (i % 2) * 6 - (k == 4 ? 12 : 0);
        cairo_move_to(cr, x - 2.5, y);
        cairo_line_to(cr, x, y - 9);
        cairo_line_to(cr, x + 2.5, y);
        cairo_close_path(cr);
        fill_ink(cr, mix(f.crown, kRubble, (k - 4) * 0.12), kLine * 0.7);
    }
    if (k >= 6) {
        // The crown lying on the heap.
        cairo_save(cr);
        cairo_translate(cr, 8, -height - 2);
        cairo_rotate(cr, 0.35);
        cairo_scale(cr, 0.55, 0.55);
        crown(cr, 0, kForms[0], 0);
        cairo_restore(cr);
    }
    if (k >= 7)
        for (int i = 0; i < 6; ++i) puff(cr, -44 + i * 17, -16 - (i % 2) * 8, 6 + (k - 7) * 3, 0.5, hex(0xa898b8));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, fade);
    if (k <= 6) glow(cr, 0, -14, 34, 0.35 - (k - 4) * 0.1, f.glow);
}

// Her arm reaching down (tag 0, 2, 3; 32 x 44 units) or sweeping across
// (tag 1; 44 x 28), writhing by frame.
void arm(cairo_t* cr, bool across, int frame) {
    const Form& f = kForms[1];
    const double wv = (frame - 1) * 2.5;
    cairo_save(cr);
    if (across) {
        cairo_translate(cr, 0, -14);
        cairo_rotate(cr, -kPi / 2);
        cairo_translate(cr, 0, 20);
    }
    // Local: the claw at the bottom (y = 0), the arm rising 40 units.
    cairo_move_to(cr, -6, -40);
    cairo_curve_to(cr, -7 + wv, -28, -9 - wv, -16, -6, -6);
    cairo_line_to(cr, 6, -6);
    cairo_curve_to(cr, 9 - wv, -16, 7 + wv, -28, 6, -40);
    cairo_close_path(cr);
    fill_ink(cr, f.skin, kLine * 1.2);
    for (int i = 0; i < 4; ++i) {
        const double y = -34 + i * 8, x = (i % 2 ? wv : -wv) * 0.4;
        rrect(cr, x - 7, y - 1.4, 14, 2.8, 1.4);
        fill_ink(cr, kGold, kLine * 0.6);
    }
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, i * 4.5 - 2, -7);
        cairo_curve_to(cr, i * 5.5 - 2, -2, i * 6.5, 0, i * 7.5, 1);
        cairo_curve_to(cr, i * 5.5 + 1, -2, i * 4.5 + 2.5, -4, i * 4.5 + 2, -7);
        cairo_close_path(cr);
        fill_ink(cr, kGold, kLine * 0.7);
    }
    shine(cr, -5, -38, 2, 14, 0.3);
    cairo_restore(cr);
}

// The core: a faceted heart of light, turning.
void core(cairo_t* cr, int frame) {
    const double cy = -8;
    const Form& f = kForms[1];
    glow(cr, 0, cy, 20, 0.7, f.glow);
    glow(cr, 0, cy, 12, 0.8, kForms[2].glow);
    cairo_new_sub_path(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4 + frame * kPi / 16;
        const double r = i % 2 ? 7.5 : 10;
        cairo_line_to(cr, std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
    fill_ink(cr, hex(0xffc860), kLine);
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 2 + frame * kPi / 16;
        line(cr, 0, cy, std::cos(a) * 8.5, cy + std::sin(a) * 8.5, hex(0xff8ad8), 0.8, 0.8);
    }
    circle(cr, 0, cy, 4 + (frame % 2) * 0.8);
    set(cr, kCoreHot);
    cairo_fill(cr);
    circle(cr, -2.6, cy - 3, 1.4);
    set(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
}

// The mark on a cell a strike is coming to: faint, stronger, then pulsing.
void target(cairo_t* cr, int k) {
    const Rgb c = k == 0 ? hex(0xc890e0) : k == 1 ? hex(0xe060d0) : hex(0xff3aa0);
    const double cy = -8;
    const double r = 5 + k * 0.6 + (k == 3 ? 0.8 : 0);
    ellipse(cr, 0, cy, r + 1.5, (r + 1.5) * 0.8);
    set(cr, c, 0.18 + 0.1 * k);
    cairo_fill(cr);
    ellipse(cr, 0, cy, r, r * 0.8);
    set(cr, kInk, 0.7);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke_preserve(cr);
    set(cr, c, 0.95);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    if (k >= 1)
        for (int i = 0; i < 4; ++i) {
            const double a = i * kPi / 2 + kPi / 4 + (k == 3 ? 0.3 : 0);
            line(cr, std::cos(a) * (r + 1), cy + std::sin(a) * (r + 1) * 0.8, std::cos(a) * (r - 2.5),
                 cy + std::sin(a) * (r - 2.5) * 0.8, c, 1.2);
        }
    if (k >= 2) {
        // The tentacle's tip breaking the floor.
        cairo_move_to(cr, -2, cy + 1);
        cairo_curve_to(cr, -2, cy - 4, 0, cy - (k == 3 ? 7 : 5), 1.5, cy - (k == 3 ? 8 : 6));
        cairo_curve_to(cr, 1.2, cy - 3, 2.5, cy - 1, 2, cy + 1);
        cairo_close_path(cr);
        fill_ink(cr, kForms[1].skin, kLine * 0.6);
    }
}

}  // namespace

void mother_cell(cairo_t* cr, uint32_t id) {
    // Idle by form, four frames: breathing, swaying, the last a blink.
    const auto idle = [&](int form, int frame) {
        Pose p;
        p.form = form, p.breath = frame == 1 || frame == 2 ? 1 : 0, p.sway = (frame - 1.5) * 1.5;
        p.plates = form == 0 ? 6 : form == 1 ? 4 : 2;
        p.blink = frame == 3;
        mother(cr, p);
    };
    const auto crack = [&](int form, int k) {
        Pose p;
        p.form = form, p.open = k + 1, p.plates = form == 0 ? 6 : form == 1 ? 4 : 2;
        mother(cr, p);
    };
    if (id < 4485) return idle(0, int(id - 4481));
    if (id < 4488) return crack(0, int(id - 4485));
    if (id < 4492) return idle(1, int(id - 4488));
    if (id < 4495) return crack(1, int(id - 4492));
    if (id < 4498) return arm(cr, false, int(id - 4495));
    if (id < 4501) return arm(cr, true, int(id - 4498));
    if (id < 4505) return idle(2, int(id - 4501));
    if (id < 4508) return crack(2, int(id - 4505));
    if (id < 4512) return core(cr, int(id - 4508));
    if (id < 4515) return hurt(cr, int(id - 4512));
    if (id < 4519) return molt(cr, 1, int(id - 4515));
    if (id < 4523) return molt(cr, 2, int(id - 4519));
    if (id < 4533) return dying(cr, int(id - 4523));
    target(cr, int(id - 4533));
}

}  // namespace kestrova::art::boss
