// The steam salamander: a flame-orange salamander three cells across with
// golden spots, a pale belly, big gold eyes and a crest of steam vents down
// its back (the portrait's colours). It idles and breathes fire by view,
// crouches, leaps and lands, cools to slate grey with its tail laid out, is
// hurt while it heats up and dies cooling to stone; then the marker where
// it will land and the steam balls it drops.
#include <cmath>

#include "draw_bosses.hpp"

namespace kestrova::art::boss {
namespace {

using namespace paint;

constexpr Rgb kSkin = hex(0xe0582a);
constexpr Rgb kSkinLight = hex(0xf5894a);
constexpr Rgb kSkinDark = hex(0xa8381c);
constexpr Rgb kBelly = hex(0xffc27a);
constexpr Rgb kSpot = hex(0xffd23a);
constexpr Rgb kEyeGold = hex(0xffe06a);
constexpr Rgb kCold = hex(0x6e7a8a);
constexpr Rgb kColdLight = hex(0x98a4b2);
constexpr Rgb kColdDark = hex(0x4a5462);
constexpr Rgb kFire = hex(0xff8a2a);
constexpr Rgb kFireHot = hex(0xfff0a0);
constexpr Rgb kSteam = hex(0xe8eef4);

void glow(cairo_t* cr, double x, double y, double r, Rgb c, double a) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    circle(cr, x, y, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// How it looks in a pose: warm or cooled, the mouth's fire, the eyes.
struct Skin {
    Rgb body = kSkin, light = kSkinLight, dark = kSkinDark, belly = kBelly, spot = kSpot;
    double mouth = 0;   // 0 shut .. 1 wide on the fire
    int flick = 0;      // the fire's frame
    double lids = 0;    // 0 open .. 1 shut
    bool steam = true;  // the back's vents puffing
    double breath = 0;  // the idle swell
};

Skin cold_skin() {
    Skin s;
    s.body = kCold, s.light = kColdLight, s.dark = kColdDark, s.belly = hex(0xa8b0ba), s.spot = hex(0x8a96a4);
    s.lids = 0.6;
    return s;
}

// The far legs in profile, a shade deeper.
Skin darker_skin(const Skin& s) {
    Skin d = s;
    d.body = darker(s.body, 0.18);
    return d;
}

void eye(cairo_t* cr, double x, double y, double r, const Skin& s, double look = 0) {
    circle(cr, x, y, r * 1.25);
    fill_ink(cr, s.body, kLine);
    circle(cr, x, y, r);
    fill_ink(cr, s.body.r < 0.6 ? hex(0xc8d0d8) : kEyeGold, kLine * 0.7);
    rrect(cr, x - r * 0.22 + look, y - r * 0.8, r * 0.44, r * 1.6, r * 0.22);
    set(cr, kInk);
    cairo_fill(cr);
    circle(cr, x - r * 0.35, y - r * 0.4, r * 0.25);
    set(cr, {1, 1, 1}, 0.85);
    cairo_fill(cr);
    if (s.lids > 0) {
        cairo_save(cr);
        circle(cr, x, y, r * 1.05);
        cairo_clip(cr);
        cairo_rectangle(cr, x - r * 1.2, y - r * 1.2, r * 2.4, r * 2.4 * s.lids);
        fill_ink(cr, s.dark, kLine * 0.6);
        cairo_restore(cr);
    }
}

void spots(cairo_t* cr, double x, double y, double rx, double ry, const Skin& s, uint32_t seed) {
    for (int i = 0; i < 7; ++i) {
        const double a = scatter(seed, uint32_t(i)) * 2 * kPi, d = 0.25 + 0.55 * scatter(seed + 1, uint32_t(i));
        circle(cr, x + std::cos(a) * rx * d, y + std::sin(a) * ry * d, 1.3 + scatter(seed + 2, uint32_t(i)) * 1.1);
        set(cr, s.spot);
        cairo_fill(cr);
    }
}

// One of the little vents along its back; warm, the one whose turn it is
// lets off a wisp that drifts up and away from the body.
void vent(cairo_t* cr, double x, double y, const Skin& s, double puff_k) {
    ellipse(cr, x, y, 2.2, 1.3);
    fill_ink(cr, s.dark, kLine * 0.5);
    ellipse(cr, x, y - 0.2, 1.2, 0.55);
    set(cr, s.body.r < 0.6 ? kColdDark : hex(0x5a1a10));
    cairo_fill(cr);
    if (s.steam && puff_k >= 1) {
        puff(cr, x + 3, y - 7, 2.4, 0.42, kSteam);
        puff(cr, x + 5.5, y - 12, 3.2, 0.28, kSteam);
    }
}

// A leg from the hip to the splayed foot with three toes.
void leg(cairo_t* cr, double hx, double hy, double fx, double fy, const Skin& s, double w = 4.2) {
    cairo_move_to(cr, hx, hy);
    cairo_line_to(cr, fx, fy);
    set(cr, kInk);
    cairo_set_line_width(cr, w + kLine * 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, hx, hy);
    cairo_line_to(cr, fx, fy);
    set(cr, s.body);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
    const double a = std::atan2(fy - hy, fx - hx);
    for (int t = -1; t <= 1; ++t) {
        const double ta = a + t * 0.6;
        circle(cr, fx + std::cos(ta) * 2.4, fy + std::sin(ta) * 2.4, 1.3);
        fill_ink(cr, s.light, kLine * 0.5);
    }
}

// Fire in and before the open mouth.
void mouth_fire(cairo_t* cr, double x, double y, double w, double reach, double dir_y, int flick) {
    glow(cr, x, y, w * 1.4, kFire, 0.55);
    for (int i = 0; i < 3; ++i) {
        const double fx = x + (i - 1) * w * 0.35 + (flick % 2 ? 0.6 : -0.6);
        const double l = reach * (0.7 + 0.3 * scatter(400 + uint32_t(flick), uint32_t(i)));
        cairo_move_to(cr, fx - w * 0.22, y);
        cairo_curve_to(cr, fx - w * 0.2, y + dir_y * l * 0.5, fx + (flick - 1.5) * 0.5, y + dir_y * l * 0.8, fx,
                       y + dir_y * l);
        cairo_curve_to(cr, fx + w * 0.1, y + dir_y * l * 0.6, fx + w * 0.22, y + dir_y * l * 0.3, fx + w * 0.22, y);
        cairo_close_path(cr);
        fill_ink(cr, kFire, kLine * 0.5);
        circle(cr, fx, y + dir_y * l * 0.35, w * 0.12);
        set(cr, kFireHot);
        cairo_fill(cr);
    }
}

// Facing the viewer (Down), its feet about y = 0: head in front, the back
// and its vents behind; `squash` flattens it (crouch, landing), `spread`
// throws the legs out (in the air).
void front_view(cairo_t* cr, const Skin& s, double squash = 1, double spread = 0, int frame = 0) {
    cairo_save(cr);
    cairo_scale(cr, 1 + (1 - squash) * 0.4 + s.breath * 0.02, squash + s.breath * 0.02);
    const double lx = 4 * spread, ly = 6 * spread;
    // A long back behind the head, the hind legs at its far end.
    leg(cr, -9, -40, -20 - lx, -45 - ly, s);
    leg(cr, 9, -40, 20 + lx, -45 - ly, s);
    ellipse(cr, 0, -31, 11.5, 16);
    fill_ink(cr, s.body, kLine * 1.3);
    spots(cr, 0, -32, 9, 12, s, 500);
    for (int i = 0; i < 3; ++i)
        for (int sd = -1; sd <= 1; sd += 2) vent(cr, sd * 4.5, -42 + i * 6, s, frame % 6 == i * 2 + (sd > 0) ? 1 : 0);
    leg(cr, -11, -15, -22 - lx, -6 + ly * 0.3, s, 4.6);
    leg(cr, 11, -15, 22 + lx, -6 + ly * 0.3, s, 4.6);
    // The head, wide and flat, the mouth across it.
    ellipse(cr, 0, -12, 14.5, 9.5);
    fill_ink(cr, s.body, kLine * 1.3);
    shine(cr, -11, -20, 9, 2.2, 0.3);
    if (s.mouth > 0) {
        ellipse(cr, 0, -8, 9, 1.6 + 3 * s.mouth);
        fill_ink(cr, hex(0x5a1408), kLine);
        mouth_fire(cr, 0, -9, 9, 4 + 3 * s.mouth, 1, s.flick);
        mouth_fire(cr, 0, -7, 7, 4 + 2 * s.mouth, -1, s.flick + 1);
    } else {
        cairo_move_to(cr, -10, -7);
        cairo_curve_to(cr, -4, -4, 4, -4, 10, -7);
        set(cr, kInk);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    ellipse(cr, 0, -10, 10, 3);
    set(cr, s.belly, 0.25);
    cairo_fill(cr);
    eye(cr, -8, -19, 3.6, s, 0.2);
    eye(cr, 8, -19, 3.6, s, -0.2);
    cairo_restore(cr);
}

// Going away (Up): the back and its vents, the head at the top.
void back_view(cairo_t* cr, const Skin& s, int frame) {
    cairo_save(cr);
    cairo_scale(cr, 1 + s.breath * 0.02, 1 + s.breath * 0.02);
    leg(cr, -10, -12, -21, -5, s, 4.6);
    leg(cr, 10, -12, 21, -5, s, 4.6);
    leg(cr, -10, -36, -21, -42, s);
    leg(cr, 10, -36, 21, -42, s);
    ellipse(cr, 0, -44, 10, 7.5);
    fill_ink(cr, s.body, kLine * 1.3);
    for (int sd = -1; sd <= 1; sd += 2) {
        circle(cr, sd * 7, -48, 3.2);
        fill_ink(cr, s.body, kLine);
    }
    if (s.mouth > 0) glow(cr, 0, -50, 10 + 3 * s.mouth, kFire, 0.6);
    ellipse(cr, 0, -24, 12, 17);
    fill_ink(cr, s.body, kLine * 1.3);
    shine(cr, -8, -37, 6, 2.2, 0.3);
    spots(cr, 0, -24, 9, 13, s, 510);
    for (int i = 0; i < 3; ++i)
        for (int sd = -1; sd <= 1; sd += 2) vent(cr, sd * 4.5, -34 + i * 7, s, frame % 6 == i * 2 + (sd > 0) ? 1 : 0);
    cairo_restore(cr);
}

// In profile facing right, its feet on y = 0.
void side_view(cairo_t* cr, const Skin& s, int frame) {
    cairo_save(cr);
    cairo_translate(cr, 0, -2);
    const double step = frame % 2 ? 1.5 : -1.5;
    leg(cr, -10, -10, -16 - step, -2, darker_skin(s));
    leg(cr, 10, -10, 15 + step, -2, darker_skin(s));
    ellipse(cr, -3, -14, 20 + s.breath * 0.4, 10 + s.breath * 0.3);
    fill_ink(cr, s.body, kLine * 1.3);
    ellipse(cr, -3, -8, 16, 4);
    set(cr, s.belly, 0.5);
    cairo_fill(cr);
    shine(cr, -16, -22, 18, 2.2, 0.3);
    spots(cr, -4, -16, 14, 6, s, 520);
    for (int i = 0; i < 3; ++i) vent(cr, -14 + i * 8, -23.2, s, frame % 3 == i ? 1 : 0);
    leg(cr, -8, -9, -12 + step, 0, s, 4.6);
    leg(cr, 12, -9, 18 - step, 0, s, 4.6);
    // The head with its wide mouth.
    ellipse(cr, 19, -17, 11, 8);
    fill_ink(cr, s.body, kLine * 1.3);
    shine(cr, 12, -23, 8, 2, 0.3);
    if (s.mouth > 0) {
        // The jaw dropped open on the fire inside.
        cairo_move_to(cr, 19, -14);
        cairo_line_to(cr, 30, -14 - 2 * s.mouth);
        cairo_curve_to(cr, 30, -10, 26, -8, 19, -11);
        cairo_close_path(cr);
        fill_ink(cr, hex(0x5a1408), kLine);
        glow(cr, 27, -13, 7, kFire, 0.8);
        for (int i = 0; i < 3; ++i) {
            const double l = 3 + 2 * s.mouth + (i + s.flick) % 3;
            cairo_move_to(cr, 25, -14 + i * 1.4);
            cairo_line_to(cr, 25 + l, -14.5 + i * 1.6 - 0.8);
            cairo_line_to(cr, 25, -12.5 + i * 1.4);
            cairo_close_path(cr);
            fill_ink(cr, i == 1 ? kFireHot : kFire, kLine * 0.4);
        }
    } else {
        cairo_move_to(cr, 21, -13);
        cairo_curve_to(cr, 24, -11.5, 27, -11.5, 29.5, -13.5);
        set(cr, kInk);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    eye(cr, 20, -22, 3.4, s, 0.6);
    cairo_restore(cr);
}

// The tail, from its root at (x0, y0) to its tip at (x1, y1), bowed by `bow`;
// warm it carries a flame at its tip.
void tail(cairo_t* cr, double x0, double y0, double x1, double y1, double bow, const Skin& s, bool flame) {
    const double mx = (x0 + x1) / 2 - (y1 - y0) * bow, my = (y0 + y1) / 2 + (x1 - x0) * bow;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 12; ++i) {
            const double t = i / 11.0, u = 1 - t;
            const double x = u * u * x0 + 2 * u * t * mx + t * t * x1, y = u * u * y0 + 2 * u * t * my + t * t * y1;
            const double r = 5.2 * (1 - t) + 1.6;
            circle(cr, x, y, pass == 0 ? r + kLine : r);
            set(cr, pass == 0 ? kInk : s.body);
            cairo_fill(cr);
            if (pass == 1 && i % 3 == 1) {
                circle(cr, x, y - r * 0.2, r * 0.35);
                set(cr, s.spot);
                cairo_fill(cr);
            }
        }
    }
    if (flame) {
        glow(cr, x1, y1, 6, kFire, 0.7);
        cairo_move_to(cr, x1 - 2, y1 + 1);
        cairo_curve_to(cr, x1 - 2.5, y1 - 3, x1, y1 - 5, x1 + 0.5, y1 - 8);
        cairo_curve_to(cr, x1 + 2, y1 - 4, x1 + 2.6, y1 - 2, x1 + 2, y1 + 1);
        cairo_close_path(cr);
        fill_ink(cr, kFire, kLine * 0.5);
        circle(cr, x1, y1 - 1.5, 1.2);
        set(cr, kFireHot);
        cairo_fill(cr);
    } else {
        puff(cr, x1 + 1, y1 - 4, 1.8, 0.5, kSteam);
    }
}

// 0 the warm tail, 1 and 2 the cooled one lying still with a wisp.
void tail_cell(cairo_t* cr, int v, int k) {
    const Skin s = k == 0 ? Skin{} : cold_skin();
    const double curl = k == 2 ? 0.12 : 0;
    switch (v) {
        case 0: tail(cr, -6, -8, 13, -39, 0.25 + curl, s, k == 0); break;        // up-right behind the body
        case 1: tail(cr, 0, -26, 8, -3, -0.3 - curl, s, k == 0); break;          // over the body toward the viewer
        default: tail(cr, 14, -8, -18, -6, -0.18 - curl, s, k == 0); break;      // out behind, to the left
    }
}

void steam_burst(cairo_t* cr, double w, double a) {
    for (int i = 0; i < 7; ++i) {
        const double x = -w + i * w / 3, y = -7 - (i % 2) * 3;
        puff(cr, x, y, 3 + (i % 3), a, kSteam);
    }
}

// Crouch 0/1, leap 2..5, landed 6/7.
void jump_cell(cairo_t* cr, int k) {
    Skin s;
    switch (k) {
        case 0:
        case 1:
            s.lids = 0.35;
            front_view(cr, s, k == 0 ? 0.82 : 0.76, -0.3, k);
            if (k == 1) steam_burst(cr, 18, 0.5);
            break;
        case 2:
            // Springing up: stretched tall, the hind feet still on the floor.
            front_view(cr, s, 1.2, -0.5, 0);
            steam_burst(cr, 20, 0.7);
            break;
        case 3: front_view(cr, s, 1.05, 0.3, 1); break;
        case 4: front_view(cr, s, 1, 1, 2); break;  // coming down, legs out
        case 5: front_view(cr, s, 0.85, 0.8, 0); break;
        default:
            front_view(cr, s, 0.72, 0.9, 0);
            for (int i = 0; i < 8; ++i) {
                const double a = i * kPi / 4;
                puff(cr, std::cos(a) * (k == 6 ? 26 : 20), -4 + std::sin(a) * 6, k == 6 ? 4.5 : 3.2, 0.75, kSteam);
            }
            break;
    }
}

// Hurt while it heats: flinching, eyes screwed shut, sparks flying.
void hurt_cell(cairo_t* cr, int k) {
    Skin s;
    s.lids = 0.85;
    s.body = mix(kSkin, hex(0xff3a20), 0.3);
    cairo_save(cr);
    cairo_translate(cr, k ? 1 : -1, 0);
    front_view(cr, s, 0.94, -0.2, k);
    cairo_restore(cr);
    glow(cr, 0, -24, 26, hex(0xff6a2a), 0.35);
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3 + k * 0.5, d = 20 + k * 3;
        const double x = std::cos(a) * d, y = -26 + std::sin(a) * d * 0.7;
        line(cr, x, y, x + std::cos(a) * 3, y + std::sin(a) * 3, kFireHot, 1.2);
    }
}

// Dying: thrashing twice, collapsed, on its side, cooling to stone, a heap
// of cooled rock with its last embers.
void dying_cell(cairo_t* cr, int k) {
    if (k <= 1) {
        Skin s;
        s.lids = 0.7;
        s.mouth = 0.5;
        cairo_save(cr);
        cairo_rotate(cr, k == 0 ? -0.08 : 0.08);
        front_view(cr, s, 0.92, 0.4, k);
        cairo_restore(cr);
        steam_burst(cr, 22, 0.7);
        return;
    }
    if (k == 2) {
        Skin s = cold_skin();
        s.body = mix(kSkin, kCold, 0.4), s.light = mix(kSkinLight, kColdLight, 0.4), s.lids = 1;
        front_view(cr, s, 0.68, 0.9, 0);
        return;
    }
    if (k == 3) {
        Skin s = cold_skin();
        s.body = mix(kSkin, kCold, 0.7), s.lids = 1, s.steam = false;
        // Slumped on the floor.
        cairo_save(cr);
        cairo_scale(cr, 1, 0.85);
        side_view(cr, s, 0);
        cairo_restore(cr);
        tail(cr, -20, -9, -27, -6, 0.3, s, false);
        for (int i = 0; i < 3; ++i) puff(cr, -10 + i * 10, -30 - i * 4, 3, 0.4, kSteam);
        return;
    }
    if (k == 4) {
        Skin s = cold_skin();
        s.lids = 1, s.steam = false;
        cairo_save(cr);
        cairo_translate(cr, 1.5, 0);
        cairo_scale(cr, 0.94, 0.94);
        side_view(cr, s, 0);
        tail(cr, -20, -10, -27, -6, 0.3, s, false);
        for (int i = 0; i < 4; ++i) line(cr, -16 + i * 9, -20, -13 + i * 9, -10, kColdDark, 1);
        cairo_restore(cr);
        return;
    }
    // A heap of cooled stone, embers winking out.
    for (int i = 0; i < 7; ++i) {
        const double x = -18 + (i % 4) * 12 + (i / 4) * 6, y = -5 - (i / 4) * 8;
        cairo_new_sub_path(cr);
        for (int j = 0; j < 7; ++j) {
            const double a = j * 2 * kPi / 7, r = 6 * (0.8 + 0.3 * scatter(530 + uint32_t(i), uint32_t(j)));
            cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r * 0.75);
        }
        cairo_close_path(cr);
        fill_ink(cr, i % 2 ? kCold : kColdDark, kLine);
    }
    for (int i = 0; i < 4; ++i) {
        circle(cr, -12 + i * 8, -8 - (i % 2) * 6, 1.2);
        set(cr, kFire);
        cairo_fill(cr);
        glow(cr, -12 + i * 8, -8 - (i % 2) * 6, 4, kFire, 0.5);
    }
    puff(cr, 4, -24, 3.5, 0.35, kSteam);
}

// Where it will land: a ring over the 3 x 3 block, hotter as the leap nears.
void marker_cell(cairo_t* cr, int k) {
    const double t = k / 3.0;
    const Rgb c = mix(hex(0xffb040), hex(0xff3a1a), t);
    cairo_save(cr);
    cairo_translate(cr, 0, -24);
    rrect(cr, -22, -22, 44, 44, 8);
    set(cr, c, 0.12 + 0.2 * t);
    cairo_fill(cr);
    for (int ring = 0; ring < 2; ++ring) {
        const double r = ring == 0 ? 20 : 12 - 3 * t;
        cairo_set_dash(cr, nullptr, 0, 0);
        if (ring == 0 && k < 2) {
            const double dash[] = {4, 3};
            cairo_set_dash(cr, dash, 2, 0);
        }
        circle(cr, 0, 0, r);
        set(cr, kInk, 0.5);
        cairo_set_line_width(cr, 3.2);
        cairo_stroke_preserve(cr);
        set(cr, c, 0.6 + 0.4 * t);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_set_dash(cr, nullptr, 0, 0);
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 2;
        line(cr, std::cos(a) * 15, std::sin(a) * 15, std::cos(a) * 23, std::sin(a) * 23, c, 2.2, 0.7 + 0.3 * t);
    }
    if (k == 3) glow(cr, 0, 0, 22, hex(0xff5a2a), 0.4);
    cairo_restore(cr);
}

// A ball of scalding steam with a fiery core, falling.
void ball_cell(cairo_t* cr, int k) {
    for (int i = 0; i < 3; ++i) puff(cr, (i - 1) * 2.5, -18 - i * 5 - k, 2.2 + i * 0.6, 0.45 - i * 0.1, kSteam);
    glow(cr, 0, -9, 10, kFire, 0.6);
    circle(cr, 0, -9, 6.5);
    fill_ink(cr, hex(0xf06a2a), kLine);
    circle(cr, 0, -9, 4.2 + 0.4 * k);
    set(cr, kFire);
    cairo_fill(cr);
    circle(cr, -1, -10, 2.2);
    set(cr, kFireHot);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 2 + k * 0.7;
        puff(cr, std::cos(a) * 6, -9 + std::sin(a) * 6, 1.6, 0.6, kSteam);
    }
}

}  // namespace

void salamander_cell(cairo_t* cr, uint32_t id) {
    const int k = int(id);
    if (k >= 4342 && k <= 4365) {
        // Idle, then the mouth open on the fire: four frames a view.
        const bool open = k >= 4354;
        const int i = (k - 4342) % 12, v = i / 4, f = i % 4;
        Skin s;
        s.breath = f == 1 || f == 2 ? 1 : 0;
        s.lids = !open && f == 3 ? 0.9 : 0;
        if (open) s.mouth = 0.6 + 0.4 * (f % 2), s.flick = f;
        if (v == 0) front_view(cr, s, 1, 0, f);
        else if (v == 1) back_view(cr, s, f);
        else side_view(cr, s, f);
    } else if (k >= 4366 && k <= 4373) jump_cell(cr, k - 4366);
    else if (k >= 4374 && k <= 4379) {
        const int v = (k - 4374) / 2, f = (k - 4374) % 2;
        Skin s = cold_skin();
        s.steam = true;
        s.breath = f;
        if (v == 0) front_view(cr, s, 0.95, 0.2, f + 1);
        else if (v == 1) back_view(cr, s, f + 1);
        else side_view(cr, s, 0);
        for (int i = 0; i < 2; ++i) puff(cr, -8 + i * 14 + f * 2, -44 - i * 3 - f * 3, 2.6, 0.45, kSteam);
    } else if (k >= 4380 && k <= 4388) tail_cell(cr, (k - 4380) / 3, (k - 4380) % 3);
    else if (k == 4389 || k == 4390) hurt_cell(cr, k - 4389);
    else if (k >= 4391 && k <= 4396) dying_cell(cr, k - 4391);
    else if (k >= 4397 && k <= 4400) marker_cell(cr, k - 4397);
    else if (k >= 4401 && k <= 4403) ball_cell(cr, k - 4401);
}

}  // namespace kestrova::art::boss
