// The menu stage's pictures: the game's wordmark with its dynamite and
// burning fuse, the hero's pedestal, the hero's idle and cheer frames for
// each race, and the lobby backdrop behind every menu page. Same direction
// as every cell: flat shapes, the warm dark outline, one highlight; the
// backdrop stays dark and calm in the middle, where the pages' text sits,
// and puts its lamps and crystals where the stage's lights shine.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "draw.hpp"
#include "paint.hpp"

namespace kestrova::art {
namespace {

using namespace paint;

void glow(cairo_t* cr, double x, double y, double r, Rgb c, double a) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a);
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, a * 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    circle(cr, x, y, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}
uint32_t hash(uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}
double rnd(uint32_t seed, uint32_t i) { return (hash(seed * 7919u + i) & 0xffff) / 65535.0; }

// ---- the wordmark -----------------------------------------------------------

// A stick of dynamite, centred on the origin, lying along x.
void dynamite_stick(cairo_t* cr, double len, double r) {
    rrect(cr, -len / 2, -r, len, 2 * r, r * 0.45);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -r, 0, r);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.93, 0.36, 0.30);
    cairo_pattern_add_color_stop_rgb(p, 0.55, 0.80, 0.17, 0.16);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.52, 0.09, 0.10);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    set(cr, kInk);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    for (const double x : {-len * 0.28, len * 0.28}) {
        rrect(cr, x - 7, -r - 2, 14, 2 * r + 4, 3);
        fill_ink(cr, hex(0xe8d3a0), 4);
    }
    shine(cr, -len / 2 + 12, -r + 5, len - 24, r * 0.35);
}

}  // namespace

void draw_logo(cairo_t* cr, int w, int h) {
    // Where the program spawns the fuse's sparks: 53.2 and 45.8 world units
    // right of and above the bottom centre, four texels to the unit.
    const double tip_x = w / 2.0 + 53.2 * 4, tip_y = h - 45.8 * 4;

    // The dynamite leans behind the last letters; its fuse curls up to the tip.
    const double sx = w * 0.755, sy = h * 0.50, angle = -0.5, len = 150, r = 21;
    const double end_x = sx + std::cos(angle) * len / 2, end_y = sy + std::sin(angle) * len / 2;
    cairo_move_to(cr, end_x, end_y);
    cairo_curve_to(cr, end_x + 34, end_y - 2, tip_x - 38, tip_y + 30, tip_x, tip_y);
    set(cr, kInk);
    cairo_set_line_width(cr, 11);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    set(cr, hex(0xc9a56a));
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    set(cr, hex(0x7a5a34));
    cairo_set_line_width(cr, 5);
    const double dash[] = {3, 5};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_save(cr);
    cairo_translate(cr, sx, sy);
    cairo_rotate(cr, angle);
    dynamite_stick(cr, len, r);
    cairo_restore(cr);

    // The wordmark, fitted to the width, standing on the bottom edge.
    cairo_save(cr);
    cairo_select_font_face(cr, "Inter Display Black", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 132);
    const char* word = "KESTROVA";
    cairo_text_extents_t ext;
    cairo_text_extents(cr, word, &ext);
    const double fit = std::min(1.0, (w - 44) / ext.width);
    const double base = h - 24;
    cairo_translate(cr, w / 2.0, base);
    cairo_scale(cr, fit, 1.0);
    cairo_move_to(cr, -ext.width / 2 - ext.x_bearing, 0);
    cairo_text_path(cr, word);
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    const double top = ext.y_bearing;  // negative: the cap height above the base line
    // Drop shadow, outer ink, copper rim, then the gold fill.
    cairo_save(cr);
    cairo_translate(cr, 0, 9);
    cairo_append_path(cr, path);
    set(cr, hex(0x120a08), 0.55);
    cairo_set_line_width(cr, 22);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_append_path(cr, path);
    set(cr, kInk);
    cairo_set_line_width(cr, 20);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    set(cr, hex(0x9a4e1e));
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, top, 0, 0);
    cairo_pattern_add_color_stop_rgb(gold, 0, 1.0, 0.93, 0.62);
    cairo_pattern_add_color_stop_rgb(gold, 0.45, 0.98, 0.76, 0.26);
    cairo_pattern_add_color_stop_rgb(gold, 0.5, 0.93, 0.60, 0.16);
    cairo_pattern_add_color_stop_rgb(gold, 1, 0.82, 0.42, 0.12);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
    // The highlight: a light band over the letters' upper third.
    cairo_append_path(cr, path);
    cairo_clip(cr);
    cairo_rectangle(cr, -w, top + 6, 2 * w, -top * 0.22);
    set(cr, {1, 1, 1}, 0.28);
    cairo_fill(cr);
    cairo_reset_clip(cr);
    cairo_path_destroy(path);
    cairo_restore(cr);

    // The burning tip: a hot core in its glow.
    glow(cr, tip_x, tip_y, 30, hex(0xffa040), 0.85);
    circle(cr, tip_x, tip_y, 7);
    set(cr, hex(0xfff3c0));
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * kPi / 7 + 0.3, r0 = 10, r1 = 17 + (i % 2) * 7;
        line(cr, tip_x + std::cos(a) * r0, tip_y + std::sin(a) * r0, tip_x + std::cos(a) * r1,
             tip_y + std::sin(a) * r1, hex(0xffd070), 3);
    }
}

// ---- the pedestal -----------------------------------------------------------

void draw_pedestal(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, rx = w / 2.0 - 10, top = h * 0.38, ry = h * 0.24, bottom = h - 4 - ry * 0.8;
    const Rgb stone = hex(0x6e5a52), dark = hex(0x3e302c);
    // Body: a drum of dressed stone from the top face down to the base.
    cairo_move_to(cr, cx - rx, top);
    cairo_line_to(cr, cx - rx, bottom);
    cairo_save(cr);
    cairo_translate(cr, cx, bottom);
    cairo_scale(cr, rx, ry * 0.8);
    cairo_arc_negative(cr, 0, 0, 1, kPi, 0);
    cairo_restore(cr);
    cairo_line_to(cr, cx + rx, top);
    cairo_close_path(cr);
    cairo_pattern_t* side = cairo_pattern_create_linear(cx - rx, 0, cx + rx, 0);
    cairo_pattern_add_color_stop_rgb(side, 0, dark.r, dark.g, dark.b);
    cairo_pattern_add_color_stop_rgb(side, 0.35, stone.r, stone.g, stone.b);
    cairo_pattern_add_color_stop_rgb(side, 1, dark.r * 0.8, dark.g * 0.8, dark.b * 0.8);
    cairo_set_source(cr, side);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(side);
    set(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // A brass band round the middle, with rivets, and gold in the stone.
    const double band = (top + bottom) / 2 + 4;
    cairo_save(cr);
    cairo_rectangle(cr, cx - rx, band - 5, 2 * rx, 10);
    set(cr, hex(0xc8923a));
    cairo_fill(cr);
    line(cr, cx - rx + 2, band - 5, cx + rx - 2, band - 5, kInk, 2.5);
    line(cr, cx - rx + 2, band + 5, cx + rx - 2, band + 5, kInk, 2.5);
    for (int i = 1; i < 8; ++i) {
        circle(cr, cx - rx + i * rx / 4, band, 2.2);
        set(cr, hex(0xffe08a));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    for (int i = 0; i < 5; ++i) {
        const double x = cx - rx * 0.8 + rnd(41, i) * rx * 1.6, y = band + 9 + rnd(43, i) * (bottom - band - 6);
        ellipse(cr, x, y, 4 + rnd(47, i) * 3, 3);
        fill_ink(cr, kGold, 1.5);
    }
    // The top face, polished, with a gold rim and an inlaid ring.
    ellipse(cr, cx, top, rx, ry);
    cairo_pattern_t* face = cairo_pattern_create_linear(0, top - ry, 0, top + ry);
    cairo_pattern_add_color_stop_rgb(face, 0, 0.62, 0.53, 0.49);
    cairo_pattern_add_color_stop_rgb(face, 1, 0.45, 0.37, 0.34);
    cairo_set_source(cr, face);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    set(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    ellipse(cr, cx, top, rx - 6, ry - 4);
    set(cr, kGold);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    ellipse(cr, cx, top + 1, rx * 0.55, ry * 0.5);
    set(cr, hex(0x2e2420), 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    ellipse(cr, cx - rx * 0.35, top - ry * 0.45, rx * 0.3, ry * 0.18);
    set(cr, {1, 1, 1}, 0.22);
    cairo_fill(cr);
}

// ---- the hero ---------------------------------------------------------------

namespace {

struct HeroLooks {
    Rgb skin;
    bool beard, skull, ears;
};
HeroLooks hero_looks(int race) {
    switch (race) {
        case 1: return {hex(0x68a84a), false, false, true};
        case 2: return {hex(0xc48a5c), true, false, false};
        case 3: return {hex(0xd6cdb8), false, true, false};
        default: return {hex(0xdca475), false, false, false};
    }
}

struct Pose {
    double lift = 0;       // the whole figure up (negative y is up)
    double crouch = 0;     // the body sinks onto bent legs
    double arm_l = 0.35;   // arm angle from hanging straight down, radians
    double arm_r = 0.35;
    double legs = 0;       // spread of the feet
    double tuck = 0;       // feet drawn up in the air
    int mouth = 0;         // 0 calm, 1 smile, 2 open cheer
    bool happy_eyes = false;
};

Pose hero_pose_of(int j) {
    Pose p;
    if (j < 8) {  // breathing: the chest rises and the arms sway a little
        const double b = std::sin(j * kPi / 4);
        p.lift = -b * 0.8;
        p.arm_l = p.arm_r = 0.32 + b * 0.05;
        p.mouth = 1;
        return p;
    }
    switch (j - 8) {
        case 0: p.crouch = 7, p.arm_l = p.arm_r = 0.9, p.mouth = 1; break;                  // gathering
        case 1: p.arm_l = p.arm_r = 2.1, p.legs = 1, p.mouth = 2, p.happy_eyes = true; break;  // launch
        case 2: p.arm_l = p.arm_r = 2.5, p.tuck = 5, p.mouth = 2, p.happy_eyes = true; break;   // rising
        case 3: p.arm_l = p.arm_r = 2.6, p.tuck = 7, p.legs = 3, p.mouth = 2, p.happy_eyes = true; break;
        case 4: p.arm_l = p.arm_r = 2.4, p.tuck = 3, p.legs = 2, p.mouth = 2, p.happy_eyes = true; break;
        default: p.crouch = 4, p.arm_l = p.arm_r = 1.3, p.legs = 2, p.mouth = 1, p.happy_eyes = true; break;
    }
    return p;
}

}  // namespace

// The hero in a 64 x 96 frame (drawn at `scale`), feet on y = 92.
void draw_hero(cairo_t* cr, int race, int frame, double scale) {
    const HeroLooks look = hero_looks(race);
    const Pose p = hero_pose_of(frame);
    // A shade deeper than the arena's miners: the stage lights the hero
    // strongly from the front.
    const Rgb coat = hex(0xc23832), trousers = hex(0x43344f), helmet = hex(0xe2b442), boots = hex(0x3a2a20);
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, 32, 92 + p.lift);
    const double body_y = p.crouch;
    // Legs: bent by the crouch, drawn up by the tuck.
    for (int i = -1; i <= 1; i += 2) {
        const double x = i * (7 + p.legs), len = 18 - p.crouch * 0.6 - p.tuck;
        rrect(cr, x - 5, -2 - len - p.tuck + body_y * 0.4, 10, len + 1, 4);
        fill_ink(cr, trousers, 2.5);
        rrect(cr, x - 6 + i * 1, -7 - p.tuck, 12, 7, 3);
        fill_ink(cr, boots, 2);
    }
    // Body with the coat's belt and a strap.
    rrect(cr, -15, -46 + body_y, 30, 29, 10);
    fill_ink(cr, coat, 3);
    line(cr, -14, -23 + body_y, 14, -23 + body_y, darker(coat, 0.45), 3.2);
    rrect(cr, -3.5, -26 + body_y, 7, 6, 1.5);
    fill_ink(cr, kGold, 1.5);
    line(cr, -10, -44 + body_y, 8, -28 + body_y, darker(coat, 0.3), 2.2);
    shine(cr, -11, -43 + body_y, 6, 13);
    // Arms from the shoulders at their angles, hands as round fists.
    for (int i = -1; i <= 1; i += 2) {
        const double a = i < 0 ? p.arm_l : p.arm_r;
        const double sx = i * 12, sy = -40 + body_y, reach = a > 2 ? 27 : a > 1.2 ? 20 : 17;
        const double hx = sx + i * std::sin(a) * reach, hy = sy + std::cos(a) * reach;
        line(cr, sx, sy, hx, hy, kInk, 9.5);
        line(cr, sx, sy, hx, hy, coat, 6);
        circle(cr, hx, hy, 4.2);
        fill_ink(cr, look.skin, 2);
    }
    // Head: a round face under the helmet; goblins have ears, dwarves a beard.
    const double hy = -58 + body_y * 0.8;
    if (look.ears)
        for (int i = -1; i <= 1; i += 2) {
            cairo_move_to(cr, i * 11, hy - 3);
            cairo_line_to(cr, i * 24, hy - 9);
            cairo_line_to(cr, i * 12, hy + 5);
            cairo_close_path(cr);
            fill_ink(cr, look.skin, 2.2);
        }
    circle(cr, 0, hy, 15);
    fill_ink(cr, look.skin, 3);
    if (look.beard) {
        cairo_move_to(cr, -12, hy + 2);
        cairo_curve_to(cr, -12, hy + 18, 12, hy + 18, 12, hy + 2);
        cairo_curve_to(cr, 6, hy + 6, -6, hy + 6, -12, hy + 2);
        fill_ink(cr, hex(0xb0602a), 2);
    }
    if (look.skull) {
        line(cr, -3, hy + 8, -3, hy + 11, kInk, 1.4);
        line(cr, 3, hy + 8, 3, hy + 11, kInk, 1.4);
    }
    for (int i = -1; i <= 1; i += 2) {
        if (p.happy_eyes) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, i * 5.5, hy - 1, 2.6, kPi * 1.1, kPi * 1.9);
            set(cr, kInk);
            cairo_set_line_width(cr, 1.8);
            cairo_stroke(cr);
        } else {
            circle(cr, i * 5.5, hy - 2, look.skull ? 3.2 : 2.2);
            set(cr, kInk);
            cairo_fill(cr);
        }
    }
    const double my = hy + (look.beard ? 3 : 5);
    if (p.mouth == 2) {
        cairo_move_to(cr, -5, my - 1);
        cairo_curve_to(cr, -4, my + 7, 4, my + 7, 5, my - 1);
        cairo_close_path(cr);
        fill_ink(cr, hex(0x8a2424), 1.5);
    } else if (p.mouth == 1) {
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 0, my - 3, 4, kPi * 0.85, kPi * 0.15);
        set(cr, kInk);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
    // The miner's helmet with its lamp.
    cairo_arc(cr, 0, hy - 6, 15.5, kPi, 2 * kPi);
    cairo_close_path(cr);
    fill_ink(cr, helmet, 2.5);
    rrect(cr, -18, hy - 8, 36, 4.5, 2);
    fill_ink(cr, darker(helmet, 0.15), 2);
    circle(cr, 0, hy - 14, 4.2);
    fill_ink(cr, hex(0xfff6c0), 1.5);
    shine(cr, -10, hy - 19, 8, 3);
    cairo_restore(cr);
}

// ---- the lobby backdrop -----------------------------------------------------

void draw_lobby(cairo_t* cr, int w, int h) {
    const double W = w, H = h, u = std::min(W, H) / 720.0;  // one unit of detail
    const bool tall = H > W;
    // The cave's depth: warm near the floor and the lamps, cold and dark above.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, H);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.07, 0.06, 0.10);
    cairo_pattern_add_color_stop_rgb(sky, 0.55, 0.14, 0.10, 0.11);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.10, 0.07, 0.07);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    // The far wall: two bands of rock, darker towards us.
    for (int layer = 0; layer < 2; ++layer) {
        const Rgb rock = layer == 0 ? hex(0x2a2026) : hex(0x1e171b);
        const double y0 = H * (layer == 0 ? 0.30 : 0.42);
        cairo_move_to(cr, 0, H);
        cairo_line_to(cr, 0, y0);
        const int n = 14;
        for (int i = 0; i <= n; ++i) {
            const double x = W * i / n, y = y0 + (rnd(11 + layer, i) - 0.5) * 60 * u;
            cairo_line_to(cr, x, y);
        }
        cairo_line_to(cr, W, H);
        cairo_close_path(cr);
        set(cr, rock);
        cairo_fill(cr);
    }
    // Stalactites along the ceiling.
    for (int i = 0; i < 26; ++i) {
        const double x = W * (i + rnd(21, i) * 0.8) / 26, len = (40 + rnd(23, i) * 110) * u, half = (10 + rnd(29, i) * 16) * u;
        cairo_move_to(cr, x - half, -2);
        cairo_line_to(cr, x + half * 0.2, len);
        cairo_line_to(cr, x + half, -2);
        cairo_close_path(cr);
        set(cr, mix(hex(0x241b20), hex(0x322630), rnd(31, i)));
        cairo_fill_preserve(cr);
        set(cr, hex(0x120c0e), 0.8);
        cairo_set_line_width(cr, 3 * u);
        cairo_stroke(cr);
    }

    // The floor: rails running into the dark at the middle.
    const double floor_y = H * (tall ? 0.70 : 0.74), vx = W / 2;
    cairo_move_to(cr, 0, H);
    cairo_line_to(cr, 0, floor_y);
    cairo_curve_to(cr, W * 0.3, floor_y - 18 * u, W * 0.7, floor_y - 18 * u, W, floor_y);
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    cairo_pattern_t* ground = cairo_pattern_create_linear(0, floor_y, 0, H);
    cairo_pattern_add_color_stop_rgb(ground, 0, 0.20, 0.14, 0.11);
    cairo_pattern_add_color_stop_rgb(ground, 1, 0.13, 0.09, 0.08);
    cairo_set_source(cr, ground);
    cairo_fill(cr);
    cairo_pattern_destroy(ground);
    for (int i = 0; i < 70; ++i) {
        const double x = rnd(51, i) * W, y = floor_y + 8 * u + rnd(53, i) * (H - floor_y), r = (3 + rnd(57, i) * 7) * u;
        ellipse(cr, x, y, r * 1.5, r);
        set(cr, mix(hex(0x2a1e18), hex(0x3e2c22), rnd(59, i)), 0.9);
        cairo_fill(cr);
    }
    // Sleepers and rails, converging on the vanishing point.
    const double rail_far = 18 * u, rail_near = 260 * u;
    for (int i = 0; i < 10; ++i) {
        const double t = std::pow(i / 9.0, 1.8), y = floor_y + (H - floor_y) * t;
        const double half = (rail_far + (rail_near - rail_far) * t) * 1.3;
        line(cr, vx - half, y, vx + half, y, hex(0x4a3222), (4 + 18 * t) * u, 0.95);
    }
    for (int side = -1; side <= 1; side += 2) {
        line(cr, vx + side * rail_far, floor_y, vx + side * rail_near, H, hex(0x0e0a09), 12 * u);
        line(cr, vx + side * rail_far, floor_y, vx + side * rail_near, H, hex(0x8c8a92), 6 * u, 0.85);
    }
    // Timber sets down each side: posts and a cap beam, smaller with depth.
    auto timber = [&](double x, double top, double bottom, double thick, double beam_to, double shade) {
        const Rgb wood = darker(hex(0x7a5030), shade);
        rrect(cr, x - thick / 2, top, thick, bottom - top, thick * 0.2);
        cairo_pattern_t* p = cairo_pattern_create_linear(x - thick / 2, 0, x + thick / 2, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, wood.r * 1.15, wood.g * 1.15, wood.b * 1.15);
        cairo_pattern_add_color_stop_rgb(p, 1, wood.r * 0.6, wood.g * 0.6, wood.b * 0.6);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        set(cr, hex(0x120a08));
        cairo_set_line_width(cr, 3 * u);
        cairo_stroke(cr);
        rrect(cr, std::min(x, beam_to) - thick * 0.6, top - thick * 0.55, std::fabs(beam_to - x) + thick * 1.2,
              thick * 0.9, thick * 0.2);
        set(cr, darker(wood, 0.1));
        cairo_fill_preserve(cr);
        set(cr, hex(0x120a08));
        cairo_stroke(cr);
    };
    for (int d = 2; d >= 0; --d) {  // far sets first
        const double t = d / 2.0, reach = (W * 0.5 - W * (tall ? 0.08 : 0.05)) * (1 - 0.55 * t);
        const double top = H * (0.16 + 0.12 * t), bottom = floor_y + (H - floor_y) * (0.9 - 0.75 * t);
        const double thick = (36 - 14 * t) * u, shade = 0.25 + 0.35 * t;
        for (int side = -1; side <= 1; side += 2) timber(vx + side * reach, top, bottom, thick, vx, shade);
    }
    // Hanging lamps where the stage's warm lights fall (0.14 and 0.86 of the width).
    for (const double fx : {0.14, 0.86}) {
        const double x = W * fx, y = H * 0.42;
        line(cr, x, H * 0.18, x, y - 16 * u, hex(0x16100c), 3 * u);
        glow(cr, x, y, 150 * u, hex(0xffb050), 0.35);
        rrect(cr, x - 11 * u, y - 16 * u, 22 * u, 30 * u, 5 * u);
        set(cr, hex(0xffe0a0));
        cairo_fill_preserve(cr);
        set(cr, hex(0x2a1a10));
        cairo_set_line_width(cr, 4 * u);
        cairo_stroke(cr);
        line(cr, x - 12 * u, y - 18 * u, x + 12 * u, y - 18 * u, hex(0x2a1a10), 5 * u);
        line(cr, x - 12 * u, y + 15 * u, x + 12 * u, y + 15 * u, hex(0x2a1a10), 5 * u);
    }
    // Crystal clusters low at the edges: cyan on the left, violet on the right.
    auto crystals = [&](double x, double y, Rgb c, uint32_t seed) {
        glow(cr, x, y - 30 * u, 140 * u, c, 0.28);
        for (int i = 0; i < 6; ++i) {
            const double a = -kPi / 2 + (rnd(seed, i) - 0.5) * 1.5, len = (50 + rnd(seed, i + 9) * 70) * u;
            const double bx = x + (rnd(seed, i + 20) - 0.5) * 70 * u, half = (9 + rnd(seed, i + 30) * 8) * u;
            const double tx = bx + std::cos(a) * len, ty = y + std::sin(a) * len;
            const double nx = -std::sin(a) * half, ny = std::cos(a) * half;
            cairo_move_to(cr, bx + nx, y + ny);
            cairo_line_to(cr, tx + nx * 0.5, ty + ny * 0.5);
            cairo_line_to(cr, tx + std::cos(a) * half, ty + std::sin(a) * half);
            cairo_line_to(cr, tx - nx * 0.5, ty - ny * 0.5);
            cairo_line_to(cr, bx - nx, y - ny);
            cairo_close_path(cr);
            set(cr, mix(c, hex(0xffffff), 0.15 + 0.25 * rnd(seed, i + 40)), 0.9);
            cairo_fill_preserve(cr);
            set(cr, darker(c, 0.6));
            cairo_set_line_width(cr, 3 * u);
            cairo_stroke(cr);
            line(cr, bx + nx * 0.3, y + ny * 0.3, tx + nx * 0.2, ty + ny * 0.2, lighter(c, 0.7), 2.5 * u, 0.8);
        }
    };
    crystals(W * 0.07, floor_y + (H - floor_y) * 0.45, hex(0x48d8ff), 71);
    crystals(W * 0.93, floor_y + (H - floor_y) * 0.45, hex(0xb07aff), 73);

    // A mine cart of gold waiting on a siding at the right.
    {
        const double x = W * (tall ? 0.70 : 0.76), y = floor_y + (H - floor_y) * 0.26, s = (tall ? 1.1 : 0.9) * u;
        for (const double dy : {22.0, 28.0}) line(cr, x - 110 * s, y + dy * s, x + 130 * s, y + dy * s, hex(0x6c6a72), 4 * s, 0.8);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, s, s);
        for (int i = 0; i < 9; ++i) {
            circle(cr, -40 + i * 10 + rnd(81, i) * 4, -40 - rnd(83, i) * 10, 9);
            fill_ink(cr, mix(kGold, hex(0xffe9a0), rnd(85, i)), 2.5);
        }
        cairo_move_to(cr, -62, -42);
        cairo_line_to(cr, 62, -42);
        cairo_line_to(cr, 50, 6);
        cairo_line_to(cr, -50, 6);
        cairo_close_path(cr);
        fill_ink(cr, hex(0x5a5660), 5);
        line(cr, -58, -30, 58, -30, hex(0x3a3640), 5);
        for (const double wx : {-32.0, 32.0}) {
            circle(cr, wx, 12, 13);
            fill_ink(cr, hex(0x2a262c), 4);
        }
        cairo_restore(cr);
    }
    // Gold glints in the far wall.
    for (int i = 0; i < 18; ++i) {
        const double x = W * (0.2 + 0.6 * rnd(91, i)), y = H * (0.33 + 0.3 * rnd(93, i));
        glow(cr, x, y, 9 * u, hex(0xffc860), 0.35);
        circle(cr, x, y, 1.8 * u);
        set(cr, hex(0xffe6a0), 0.8);
        cairo_fill(cr);
    }

    // Keep the middle calm for the pages' text, and the corners dark.
    cairo_pattern_t* calm = cairo_pattern_create_radial(W / 2, H * 0.45, 0, W / 2, H * 0.45, std::max(W, H) * 0.42);
    cairo_pattern_add_color_stop_rgba(calm, 0, 0.05, 0.04, 0.06, 0.45);
    cairo_pattern_add_color_stop_rgba(calm, 1, 0.05, 0.04, 0.06, 0);
    cairo_set_source(cr, calm);
    cairo_paint(cr);
    cairo_pattern_destroy(calm);
    cairo_pattern_t* vignette = cairo_pattern_create_radial(W / 2, H / 2, std::min(W, H) * 0.45, W / 2, H / 2,
                                                            std::hypot(W, H) * 0.62);
    cairo_pattern_add_color_stop_rgba(vignette, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(vignette, 1, 0, 0, 0, 0.6);
    cairo_set_source(cr, vignette);
    cairo_paint(cr);
    cairo_pattern_destroy(vignette);
}

}  // namespace kestrova::art
