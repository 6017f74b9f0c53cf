// The blind catfish: a great slate-blue catfish with a pale belly, milky
// blind eyes and long barbels, four cells long. Under the lake it shows as a
// fin with its wake; it surfaces to listen, pounces on a noise by view,
// lies beached and flopping, dives back in a splash, flinches, dies belly
// up and sinks; then the fronts of the waves it raises.
#include <cmath>

#include "draw_bosses.hpp"

namespace kestrova::art::boss {
namespace {

using namespace paint;

constexpr Rgb kSkin = hex(0x5a7890);
constexpr Rgb kSkinLight = hex(0x86a4bc);
constexpr Rgb kSkinDark = hex(0x34506a);
constexpr Rgb kBelly = hex(0xc8d6dc);
constexpr Rgb kBlind = hex(0xe8ecf0);
constexpr Rgb kWater = hex(0x4a8ab8);
constexpr Rgb kFoam = hex(0xe4f4ff);
constexpr Rgb kSpots = hex(0x3e5a74);

void ripple(cairo_t* cr, double x, double y, double rx, double a) {
    ellipse(cr, x, y, rx, rx * 0.34);
    set(cr, kFoam, a);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
}

void splash_drops(cairo_t* cr, double x, double y, double r, int n, uint32_t seed, double a = 0.9) {
    for (int i = 0; i < n; ++i) {
        const double ang = kPi * (1.05 + 0.9 * i / std::max(1, n - 1));
        const double d = r * (0.7 + 0.4 * scatter(seed, uint32_t(i)));
        circle(cr, x + std::cos(ang) * d, y + std::sin(ang) * d * 0.8, 1.1 + scatter(seed + 1, uint32_t(i)) * 1.2);
        fill_ink(cr, kFoam, kLine * 0.5, a);
    }
}

// A barbel from (x, y) curling out along (dx, dy), wiggling with `w`.
void barbel(cairo_t* cr, double x, double y, double dx, double dy, double w) {
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + dx * 0.4, y + dy * 0.2 + w, x + dx * 0.7, y + dy * 0.7 - w, x + dx, y + dy);
    set(cr, kInk);
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    set(cr, kSkinLight);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
}

void blind_eye(cairo_t* cr, double x, double y, double r, bool dead = false) {
    circle(cr, x, y, r);
    fill_ink(cr, kBlind, kLine * 0.6);
    if (dead) {
        line(cr, x - r * 0.6, y - r * 0.6, x + r * 0.6, y + r * 0.6, kInk, 0.6);
        line(cr, x - r * 0.6, y + r * 0.6, x + r * 0.6, y - r * 0.6, kInk, 0.6);
        return;
    }
    circle(cr, x + r * 0.15, y + r * 0.1, r * 0.5);
    set(cr, hex(0xc4ccd4));
    cairo_fill(cr);
}

// The fish from the side, head to the right, its middle at (0, -18) of a
// body 56 long: `bend` arches it (positive: nose and tail down), `mouth`
// opens it, `w` wiggles the barbels, `belly_up` turns it over.
void side_fish(cairo_t* cr, double bend, double mouth, double w, bool belly_up = false, bool dead = false) {
    cairo_save(cr);
    cairo_translate(cr, -2, -18);
    cairo_scale(cr, 0.88, 0.88);
    if (belly_up) cairo_scale(cr, 1, -1);
    const double b = bend * 6;
    // The forked tail.
    cairo_move_to(cr, -22, 0 + b);
    cairo_curve_to(cr, -28, -4 + b, -32, -10 + b, -33, -13 + b * 1.4);
    cairo_curve_to(cr, -30, -4 + b, -30, 4 + b, -33, 13 + b * 1.4);
    cairo_curve_to(cr, -32, 10 + b, -28, 4 + b, -22, 0 + b);
    fill_ink(cr, kSkinDark, kLine);
    // The dorsal fin and the long fin along the belly.
    cairo_move_to(cr, -2, -8 - b * 0.2);
    cairo_curve_to(cr, -3, -16, 4, -19, 8, -9);
    cairo_close_path(cr);
    fill_ink(cr, kSkinDark, kLine);
    cairo_move_to(cr, -20, 4 + b * 0.6);
    cairo_curve_to(cr, -14, 10 + b * 0.5, -2, 11, 6, 7);
    cairo_line_to(cr, 4, 5);
    cairo_close_path(cr);
    fill_ink(cr, kSkinDark, kLine * 0.8);
    // The body: broad flat head, tapering to the tail.
    cairo_move_to(cr, 26, -1);
    cairo_curve_to(cr, 26, -9, 18, -11, 8, -10);
    cairo_curve_to(cr, -6, -9 - b * 0.3, -16, -5 + b * 0.6, -23, -2 + b);
    cairo_curve_to(cr, -24, 0 + b, -24, 2 + b, -22, 3 + b);
    cairo_curve_to(cr, -14, 7 + b * 0.6, 2, 9, 14, 8);
    cairo_curve_to(cr, 22, 7, 26, 4 + mouth, 26, -1);
    cairo_close_path(cr);
    fill_ink(cr, kSkin, kLine * 1.2);
    cairo_save(cr);
    cairo_move_to(cr, 26, -1);
    cairo_curve_to(cr, 26, -9, 18, -11, 8, -10);
    cairo_curve_to(cr, -6, -9 - b * 0.3, -16, -5 + b * 0.6, -23, -2 + b);
    cairo_line_to(cr, -22, 3 + b);
    cairo_curve_to(cr, -14, 7 + b * 0.6, 2, 9, 14, 8);
    cairo_curve_to(cr, 22, 7, 26, 4 + mouth, 26, -1);
    cairo_close_path(cr);
    cairo_clip(cr);
    // Pale belly, dark spots along the back.
    ellipse(cr, 2, 8 + b * 0.3, 24, 6);
    set(cr, kBelly, 0.9);
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {
        circle(cr, -16 + i * 5.5, -6 + (i % 2) * 2 + b * (0.5 - i / 14.0), 1 + (i % 3) * 0.3);
        set(cr, kSpots, 0.8);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The wide mouth, the gill, the eye, the barbels.
    cairo_move_to(cr, 26, 1);
    cairo_curve_to(cr, 22, 2 + mouth, 18, 3 + mouth * 1.2, 14, 3 + mouth * 0.6);
    set(cr, kInk);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    if (mouth > 1.5) {
        cairo_move_to(cr, 26, 1);
        cairo_curve_to(cr, 22, 2 + mouth, 18, 3 + mouth * 1.2, 14, 3 + mouth * 0.6);
        cairo_curve_to(cr, 18, 2, 22, 1, 26, 1);
        fill_ink(cr, hex(0x2a2a40), kLine * 0.6);
    }
    cairo_move_to(cr, 10, -7);
    cairo_curve_to(cr, 8, -2, 8, 2, 10, 6);
    set(cr, kSkinDark);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    blind_eye(cr, 19, -4.5, 2.1, dead);
    barbel(cr, 24, 1, 12, 6, w);
    barbel(cr, 22, 2.5, 8, 12, -w);
    barbel(cr, 20, 5, 2, 9, w * 0.6);
    shine(cr, 0, -8.5 - b * 0.2, 16, 1.8, 0.3);
    cairo_restore(cr);
}

// The fish from above, its head toward the viewer (`toward`) or away, its
// middle at (0, -20), 46 long: `bend` curves it sideways, `mouth` opens it.
void top_fish(cairo_t* cr, bool toward, double bend, double mouth, double w, bool dead = false) {
    cairo_save(cr);
    cairo_translate(cr, 0, -22);
    cairo_scale(cr, 0.8, 0.8);
    if (!toward) cairo_scale(cr, 1, -1);
    const double b = bend * 5;
    // Local frame: the head at y = +20 (down the screen), the tail at -24.
    cairo_move_to(cr, b * 1.2, -20);
    cairo_curve_to(cr, -4 + b * 1.3, -26, -10 + b * 1.5, -28, -12 + b * 1.6, -31);
    cairo_curve_to(cr, -5 + b * 1.3, -28, 5 + b * 1.3, -28, 12 + b * 1.6, -31);
    cairo_curve_to(cr, 10 + b * 1.5, -28, 4 + b * 1.3, -26, b * 1.2, -20);
    fill_ink(cr, kSkinDark, kLine);
    // Pectoral fins out to the sides.
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, s * 9, 8);
        cairo_curve_to(cr, s * 17, 6, s * 19, 12, s * 15, 15);
        cairo_curve_to(cr, s * 12, 13, s * 10, 12, s * 9, 11);
        cairo_close_path(cr);
        fill_ink(cr, kSkinDark, kLine * 0.8);
    }
    cairo_move_to(cr, 0, 22);
    cairo_curve_to(cr, 12, 22, 15, 14, 13, 4);
    cairo_curve_to(cr, 10, -8 + b * 0.3, 5 + b, -16, 2 + b * 1.1, -21);
    cairo_curve_to(cr, 0 + b, -22, -1 + b, -22, -2 + b * 1.1, -21);
    cairo_curve_to(cr, -5 + b, -16, -10, -8 + b * 0.3, -13, 4);
    cairo_curve_to(cr, -15, 14, -12, 22, 0, 22);
    cairo_close_path(cr);
    fill_ink(cr, kSkin, kLine * 1.2);
    // The back's spots and the dorsal fin's ridge.
    for (int i = 0; i < 6; ++i) {
        circle(cr, (i % 2 ? 4 : -4) + b * (0.3 + i * 0.12), 6 - i * 4.5, 1 + (i % 3) * 0.3);
        set(cr, kSpots, 0.8);
        cairo_fill(cr);
    }
    cairo_move_to(cr, b * 0.5, 4);
    cairo_curve_to(cr, b * 0.7, -2, b * 0.9, -8, b, -12);
    set(cr, kSkinDark);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    if (toward) {
        // The wide mouth at the front, the milky eyes on the flat head.
        cairo_move_to(cr, -10, 19);
        cairo_curve_to(cr, -5, 20 + mouth, 5, 20 + mouth, 10, 19);
        if (mouth > 1.5) {
            cairo_curve_to(cr, 5, 20, -5, 20, -10, 19);
            fill_ink(cr, hex(0x2a2a40), kLine * 0.6);
        } else {
            set(cr, kInk);
            cairo_set_line_width(cr, 1.1);
            cairo_stroke(cr);
        }
        blind_eye(cr, -8.5, 12, 2.2, dead);
        blind_eye(cr, 8.5, 12, 2.2, dead);
    }
    for (int s = -1; s <= 1; s += 2) {
        barbel(cr, s * 9, 19, s * 13, 8, w * s);
        barbel(cr, s * 6, 20.5, s * 5, 10, -w * s);
    }
    shine(cr, -7, -2, 2, 10, 0.3);
    cairo_restore(cr);
}

// The water's surface: a dark patch with a ring of foam, `r` wide.
void pool(cairo_t* cr, double y, double r, double a = 0.6) {
    ellipse(cr, 0, y, r, r * 0.36);
    set(cr, darker(kWater, 0.35), a * 0.7);
    cairo_fill(cr);
    ripple(cr, 0, y, r, a);
}

// The fin cutting the water, its wake by frame.
void fin(cairo_t* cr, int f) {
    const double y = -10;
    for (int i = 0; i < 3; ++i) {
        const double k = std::fmod(f / 4.0 + i / 3.0, 1.0);
        ripple(cr, -4 - k * 14, y + 1, 5 + k * 14, 0.7 * (1 - k));
    }
    // The V of the wake behind it.
    for (int s = -1; s <= 1; s += 2) line(cr, -2, y + 1, -20, y + 1 + s * 5, kFoam, 1, 0.6);
    cairo_move_to(cr, -8, y + 1);
    cairo_curve_to(cr, -8, y - 8, -2, y - 17, 6, y - 19);
    cairo_curve_to(cr, 3, y - 12, 4, y - 4, 8, y + 1);
    cairo_close_path(cr);
    fill_ink(cr, kSkinDark, kLine);
    line(cr, -4, y - 2, 3, y - 14, kSkin, 0.9, 0.8);
    ellipse(cr, 0, y + 1, 10, 2.2);
    set(cr, kFoam, 0.85);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    splash_drops(cr, 9, y, 2 + (f % 2), 3, 400 + uint32_t(f), 0.7);
}

// The head face on, its chin at (0, 0): broad and flat, the wide mouth
// across it, the milky eyes high on its sides, the barbels hanging.
void head(cairo_t* cr, double mouth, double w) {
    for (int s = -1; s <= 1; s += 2) {
        barbel(cr, s * 13, -6, s * 10, 10 + w, w * s);
        barbel(cr, s * 9, -3, s * 5, 9, -w * s);
    }
    cairo_move_to(cr, -17, 0);
    cairo_curve_to(cr, -19, -12, -12, -22, 0, -22);
    cairo_curve_to(cr, 12, -22, 19, -12, 17, 0);
    cairo_close_path(cr);
    fill_ink(cr, kSkin, kLine * 1.2);
    cairo_save(cr);
    cairo_move_to(cr, -17, 0);
    cairo_curve_to(cr, -19, -12, -12, -22, 0, -22);
    cairo_curve_to(cr, 12, -22, 19, -12, 17, 0);
    cairo_close_path(cr);
    cairo_clip(cr);
    ellipse(cr, 0, 0, 15, 6);
    set(cr, kBelly, 0.85);
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        circle(cr, -8 + i * 4, -17 + (i % 2) * 1.5, 0.9);
        set(cr, kSpots, 0.8);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_move_to(cr, -14, -6);
    cairo_curve_to(cr, -6, -5 + mouth, 6, -5 + mouth, 14, -6);
    if (mouth > 1.5) {
        cairo_curve_to(cr, 6, -4, -6, -4, -14, -6);
        fill_ink(cr, hex(0x2a2a40), kLine * 0.7);
    } else {
        set(cr, kInk);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    for (int s = -1; s <= 1; s += 2) blind_eye(cr, s * 10, -14, 2.6);
    barbel(cr, -14, -6, -12, 6 - w, -w);
    barbel(cr, 14, -6, 12, 6 - w, w);
    shine(cr, -9, -20, 10, 1.8, 0.3);
}

// The head coming up through the water, 0 a swirl .. 3 up and dripping;
// `listen` the head held up, barbels spread (the two listening frames).
void surfacing(cairo_t* cr, int k, double w = 0, bool listen = false) {
    pool(cr, -8, 20 + k * 2, 0.7);
    if (k == 0) {
        for (int i = 0; i < 3; ++i) ripple(cr, 0, -8, 6 + i * 6, 0.8 - i * 0.2);
        cairo_move_to(cr, -4, -8);
        cairo_curve_to(cr, -3, -14, 2, -17, 5, -18);
        cairo_curve_to(cr, 3, -13, 4, -10, 5, -8);
        cairo_close_path(cr);
        fill_ink(cr, kSkinDark, kLine);
        return;
    }
    const double rise = listen ? 28 : 6 + k * 6;
    cairo_save(cr);
    cairo_rectangle(cr, -40, -80, 80, 72 + 1.5);
    cairo_clip(cr);
    cairo_translate(cr, 0, -8 + 22 - rise);
    head(cr, listen ? 2.4 : 0.8 * k, w);
    cairo_restore(cr);
    ellipse(cr, 0, -8, 19, 4);
    set(cr, kFoam, 0.9);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    // Water pouring off its head.
    for (int i = 0; i < (listen ? 0 : k + 1); ++i) {
        const double x = -12 + i * (24.0 / std::max(1, k));
        cairo_move_to(cr, x, -8 - rise * 0.55);
        cairo_line_to(cr, x + 0.4, -9);
        set(cr, kFoam, 0.7);
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
    }
    if (listen) {
        // Sound rings reaching its blind head.
        for (int s = -1; s <= 1; s += 2)
            for (int i = 0; i < 2; ++i) {
                cairo_arc(cr, s * 14, -20, 7 + i * 4 + w, s < 0 ? kPi * 0.75 : -kPi * 0.25, s < 0 ? kPi * 1.25 : kPi * 0.25);
                set(cr, kFoam, 0.85 - i * 0.3);
                cairo_set_line_width(cr, 1.1);
                cairo_stroke(cr);
            }
    }
    if (!listen) splash_drops(cr, 0, -8, 26, 2 + k, 410 + uint32_t(k));
}

// 0 Down, 1 Up, 2 side; frame 0 the spring, 1 flying, 2 coming down.
void pounce(cairo_t* cr, int view, int f) {
    const double bend[] = {-0.6, 0, 0.7};
    const double mouth[] = {1, 3.5, 4.5};
    if (f == 0) splash_drops(cr, 0, -4, 20, 6, 420 + uint32_t(view));
    cairo_save(cr);
    if (view == 2) {
        cairo_translate(cr, 0, 2);
        cairo_rotate(cr, (f - 1) * 0.35);
        side_fish(cr, bend[f], mouth[f], 2 - f * 1.5);
    } else {
        top_fish(cr, view == 0, f == 1 ? 0 : (f == 0 ? -0.4 : 0.4), mouth[f], 2 + f);
    }
    cairo_restore(cr);
    if (f == 1)
        for (int i = 0; i < 4; ++i) {
            circle(cr, -14 + i * 9, -2 - (i % 2) * 3, 1.2);
            fill_ink(cr, kFoam, kLine * 0.5, 0.8);
        }
}

// Lying on the bank, its tail flopping between the two frames.
void beached(cairo_t* cr, int view, int f) {
    ellipse(cr, 0, -4, 26, 6);
    set(cr, kInk, 0.25);
    cairo_fill(cr);
    // Wet marks on the ground round it.
    for (int i = 0; i < 4; ++i) {
        ellipse(cr, -20 + i * 13, -3 + (i % 2) * 2, 4, 1.4);
        set(cr, kWater, 0.45);
        cairo_fill(cr);
    }
    if (view == 2) {
        cairo_save(cr);
        cairo_translate(cr, 0, 4);
        side_fish(cr, f == 0 ? 0.5 : -0.5, f == 0 ? 3 : 1, f == 0 ? 2 : -2);
        cairo_restore(cr);
    } else {
        cairo_save(cr);
        cairo_translate(cr, 0, 0);
        top_fish(cr, view == 0, f == 0 ? 0.7 : -0.7, f == 0 ? 3 : 1.2, f == 0 ? 2 : -2);
        cairo_restore(cr);
    }
    for (int i = 0; i < 3; ++i) {
        circle(cr, -12 + i * 12 + f * 3, -30 - (i % 2) * 4, 1.3);
        fill_ink(cr, kFoam, kLine * 0.5, 0.8);
    }
}

// Back into the water: arched, half in, the tail, the splash.
void dive(cairo_t* cr, int k) {
    pool(cr, -8, 18 + k * 2, 0.7);
    if (k < 3) {
        cairo_save(cr);
        cairo_rectangle(cr, -40, -80, 80, 72);
        cairo_clip(cr);
        cairo_translate(cr, 0, k * 12);
        cairo_rotate(cr, 0.5 + k * 0.35);
        side_fish(cr, 0.8, 1, 1);
        cairo_restore(cr);
    }
    const double r = 8 + k * 5;
    splash_drops(cr, 0, -10, r, 4 + k * 2, 430 + uint32_t(k));
    for (int i = 0; i < 2; ++i) ripple(cr, 0, -8, r * (0.6 + i * 0.4), 0.8 - 0.3 * i);
    if (k == 3) {
        cairo_move_to(cr, -8, -8);
        cairo_curve_to(cr, -6, -22, 6, -22, 8, -8);
        set(cr, kFoam, 0.85);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
}

// Flinching half out of the water with its mouth wide, sparks about it.
void dive_hurt(cairo_t* cr, int f) {
    pool(cr, -8, 22, 0.7);
    cairo_save(cr);
    cairo_rectangle(cr, -40, -80, 80, 72);
    cairo_clip(cr);
    cairo_translate(cr, f, 8);
    cairo_rotate(cr, -0.35);
    side_fish(cr, -0.6, 5, 3);
    cairo_restore(cr);
    const double px[] = {-14, 10, 0, 18};
    const double py[] = {-34, -38, -44, -26};
    for (int i = 0; i < 4; ++i) {
        if ((i + f) % 2) continue;
        for (int j = 0; j < 4; ++j) {
            const double a = j * kPi / 4;
            line(cr, px[i] - std::cos(a) * 3.5, py[i] - std::sin(a) * 3.5, px[i] + std::cos(a) * 3.5,
                 py[i] + std::sin(a) * 3.5, hex(0xfff0b0), 0.9);
        }
    }
    splash_drops(cr, 0, -10, 18, 6, 440 + uint32_t(f));
}

// Thrashing, slowing, belly up, still, sinking, only rings on the water.
void dying(cairo_t* cr, int k) {
    if (k <= 3) {
        ellipse(cr, 0, -4, 26, 6);
        set(cr, kInk, 0.22);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, 0, k >= 2 ? -6 : 4);
        side_fish(cr, k == 0 ? 0.8 : k == 1 ? -0.4 : 0.1, k == 0 ? 4 : 2, k < 2 ? 2 : 0, k >= 2, k >= 3);
        cairo_restore(cr);
        if (k <= 1)
            for (int i = 0; i < 3; ++i) puff(cr, -18 + i * 18, -36 + (i % 2) * 4, 2.6, 0.6, hex(0xc8d6dc));
        return;
    }
    pool(cr, -10, 24, 0.8);
    if (k == 4) {
        cairo_save(cr);
        cairo_rectangle(cr, -40, -80, 80, 70);
        cairo_clip(cr);
        cairo_translate(cr, 0, 14);
        side_fish(cr, 0.1, 2, 0, true, true);
        cairo_restore(cr);
    }
    for (int i = 0; i < 3; ++i) ripple(cr, 0, -10, 8 + i * 7 + (k - 4) * 4, 0.8 - i * 0.2 - (k - 4) * 0.2);
    for (int i = 0; i < 5; ++i) {
        circle(cr, -12 + i * 6, -14 - scatter(450 + uint32_t(k), uint32_t(i)) * 16, 1 + (i % 2) * 0.6);
        set(cr, kFoam, 0.8);
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
    }
}

// A wave's front rising over its cell and breaking, 24 units up its middle.
void wave(cairo_t* cr, int k) {
    const double cy = -24;
    const double h = 4 + k * 4.5, w = 13 + k * 2.5;
    cairo_move_to(cr, -w, cy + 6);
    cairo_curve_to(cr, -w * 0.6, cy + 6 - h, w * 0.2, cy + 4 - h * 1.3, w * 0.7, cy + 6 - h * 0.9);
    cairo_curve_to(cr, w * 0.9, cy + 6 - h * 0.6, w, cy + 6 - h * 0.2, w, cy + 6);
    cairo_close_path(cr);
    fill_ink(cr, mix(kWater, kFoam, 0.15), kLine);
    // The foam along its crest, curling over as it breaks.
    cairo_move_to(cr, -w * 0.8, cy + 6 - h * 0.55);
    cairo_curve_to(cr, -w * 0.4, cy + 5 - h * 1.05, w * 0.3, cy + 4 - h * 1.25, w * 0.7, cy + 6 - h * 0.9);
    set(cr, kFoam, 0.95);
    cairo_set_line_width(cr, 2 + k * 0.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    if (k >= 2) {
        cairo_arc(cr, w * 0.62, cy + 6 - h * 0.6, 2.2 + k * 0.6, -kPi * 0.9, kPi * 0.4);
        set(cr, kFoam, 0.95);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        splash_drops(cr, w * 0.5, cy - h * 0.7, 5 + k * 1.5, 3 + k, 460 + uint32_t(k));
    }
    ellipse(cr, 0, cy + 6, w, 2.4);
    set(cr, kFoam, 0.8);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    shine(cr, -w * 0.5, cy + 5 - h * 0.6, w * 0.5, 1.4, 0.35);
}

}  // namespace

void catfish_cell(cairo_t* cr, uint32_t id) {
    if (id < 4410) return fin(cr, int(id - 4406));
    if (id < 4414) return surfacing(cr, int(id - 4410));
    if (id < 4423) return pounce(cr, int(id - 4414) / 3, int(id - 4414) % 3);
    if (id < 4429) return beached(cr, int(id - 4423) / 2, int(id - 4423) % 2);
    if (id < 4433) return dive(cr, int(id - 4429));
    if (id < 4435) return surfacing(cr, 3, id == 4433 ? 1.5 : -1.5, true);
    if (id < 4437) return dive_hurt(cr, int(id - 4435));
    if (id < 4443) return dying(cr, int(id - 4437));
    wave(cr, int(id - 4443));
}

}  // namespace kestrova::art::boss
