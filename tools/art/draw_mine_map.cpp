// The mine map's pieces: each region's rock and tunnel floor in the look of
// the arena theme of the same number, the wall lamps dark and lit in the
// region's light, the tunnel's track drawn over a floor; the nodes' doorways
// in the rock above their tunnels, the bosses' medallions, the mine's
// headframe, the depth signs and the junctions' turntables.

#include <cmath>

#include "client/campaign/mine_layout.hpp"
#include "draw_bosses.hpp"
#include "draw.hpp"
#include "paint.hpp"
#include "themes.hpp"

namespace kestrova::art {

namespace {

using namespace paint;

constexpr Rgb kIron = hex(0x3a3432);
constexpr Rgb kEarth = hex(0x2a1d14);
constexpr Rgb kTimber = hex(0x8a5a32);
constexpr Rgb kSideRoom = {0.75, 0.45, 1.0};
constexpr Rgb kBossRed = {1.0, 0.3, 0.25};

Rgb region_light(uint16_t theme) {
    const auto& c = client::campaign::kRegionLights[client::campaign::region_row(static_cast<std::uint8_t>(theme))];
    return {c[0], c[1], c[2]};
}

// A vein of the region's accent through the rock: the rarer wall.
void ore_vein(cairo_t* cr, Rgb accent, uint32_t seed, double s) {
    const double y0 = 16 + scatter(seed, 1) * 18;
    cairo_move_to(cr, 6, y0);
    cairo_curve_to(cr, s * 0.35, y0 - 8, s * 0.55, y0 + 10, s - 8, y0 + 2 + scatter(seed, 2) * 6);
    set(cr, darker(accent, 0.45), 0.9);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    set(cr, accent, 0.95);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        const double x = 12 + i * 16 + scatter(seed, 10 + uint32_t(i)) * 6;
        circle(cr, x, y0 + (i - 1) * 3, 2.2);
        set(cr, lighter(accent, 0.5));
        cairo_fill(cr);
    }
}

// A few loose stones on the second floor look.
void pebbles(cairo_t* cr, Rgb floor, uint32_t seed, double s) {
    for (uint32_t i = 0; i < 4; ++i) {
        const double x = 8 + scatter(seed, 20 + i) * (s - 16), y = 8 + scatter(seed, 30 + i) * (s - 16);
        ellipse(cr, x, y, 3.2, 2.2);
        set(cr, darker(floor, 0.35));
        cairo_fill(cr);
        ellipse(cr, x - 0.8, y - 0.8, 1.4, 0.9);
        set(cr, lighter(floor, 0.3), 0.8);
        cairo_fill(cr);
    }
}

// A lantern hanging from an iron bracket at the foot of its rock: dark, it
// keeps a tint of the region's glass; lit, the flame and its halo.
void wall_lamp(cairo_t* cr, Rgb light, bool lit, double s) {
    const double cx = s / 2;
    if (lit) {
        cairo_pattern_t* halo = cairo_pattern_create_radial(cx, 44, 2, cx, 44, 30);
        cairo_pattern_add_color_stop_rgba(halo, 0, light.r, light.g, light.b, 0.55);
        cairo_pattern_add_color_stop_rgba(halo, 0.5, light.r, light.g, light.b, 0.18);
        cairo_pattern_add_color_stop_rgba(halo, 1, light.r, light.g, light.b, 0);
        cairo_set_source(cr, halo);
        cairo_paint(cr);
        cairo_pattern_destroy(halo);
    }
    // The bracket: a plate on the rock and an arm out to the hook.
    rrect(cr, cx - 6, 18, 12, 8, 2);
    fill_ink(cr, kIron, 2);
    line(cr, cx, 26, cx, 32, kInk, 4);
    line(cr, cx, 26, cx, 32, kIron, 2);
    // Cap, glass, base.
    cairo_move_to(cr, cx - 8, 36);
    cairo_line_to(cr, cx, 31);
    cairo_line_to(cr, cx + 8, 36);
    cairo_close_path(cr);
    fill_ink(cr, kIron, 2);
    const Rgb glass = lit ? lighter(light, 0.35) : darker(light, 0.62);
    rrect(cr, cx - 7, 36, 14, 15, 3);
    fill_ink(cr, glass, 2.2);
    line(cr, cx - 3, 37, cx - 3, 50, darker(glass, 0.35), 1.2, 0.8);
    line(cr, cx + 3, 37, cx + 3, 50, darker(glass, 0.35), 1.2, 0.8);
    if (lit) {
        ellipse(cr, cx, 45, 3.2, 5);
        set(cr, {1, 0.97, 0.85});
        cairo_fill(cr);
    } else {
        shine(cr, cx - 5, 38, 3, 8, 0.25);
    }
    rrect(cr, cx - 8, 51, 16, 4, 1.5);
    fill_ink(cr, kIron, 2);
}

// The way dug along the tunnel: a trodden band of earth, with the track on
// it. Shapes: 0 along x, 1 along y; bends 2 up-right, 3 up-left, 4
// down-right, 5 down-left.
void dug_way(cairo_t* cr, int shape, double s) {
    const double c = s / 2, half = 20;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_new_path(cr);
    if (shape <= 1) {
        if (shape == 0) cairo_move_to(cr, 0, c), cairo_line_to(cr, s, c);
        else cairo_move_to(cr, c, 0), cairo_line_to(cr, c, s);
    } else {
        const double cx = (shape == 2 || shape == 4) ? s : 0, cy = (shape == 2 || shape == 3) ? 0 : s;
        const double from = (shape == 2) ? kPi / 2 : (shape == 3) ? 0 : (shape == 4) ? kPi : 3 * kPi / 2;
        cairo_arc(cr, cx, cy, c, from, from + kPi / 2);
    }
    cairo_path_t* way = cairo_copy_path(cr);
    set(cr, kEarth, 0.28);
    cairo_set_line_width(cr, 2 * half + 6);
    cairo_stroke(cr);
    cairo_append_path(cr, way);
    set(cr, kEarth, 0.35);
    cairo_set_line_width(cr, 2 * half - 6);
    cairo_stroke(cr);
    cairo_path_destroy(way);
    // The track, as the arena's: ties, then the two rails with their shine.
    Cell rails;
    rails.w = rails.h = static_cast<uint16_t>(s);
    rails.art = Art::Rail;
    rails.param = 255;
    rails.k = static_cast<uint16_t>(shape);
    draw_track_cell(cr, rails);
}

// Light spilling from a doorway or a lamp: a soft radial glow.
void glow(cairo_t* cr, double x, double y, double r, Rgb c, double a) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 1, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a);
    cairo_pattern_add_color_stop_rgba(g, 0.55, c.r, c.g, c.b, a * 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    circle(cr, x, y, r);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void star(cairo_t* cr, double x, double y, double r, Rgb c) {
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5, rr = (i % 2 == 0) ? r : r * 0.45;
        if (i == 0) cairo_move_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
        else cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
    }
    cairo_close_path(cr);
    fill_ink(cr, c, 1.6);
}

void crystal(cairo_t* cr, double x, double y, double h, Rgb c) {
    cairo_move_to(cr, x - 3, y);
    cairo_line_to(cr, x - 2.5, y - h * 0.7);
    cairo_line_to(cr, x, y - h);
    cairo_line_to(cr, x + 2.5, y - h * 0.7);
    cairo_line_to(cr, x + 3, y);
    cairo_close_path(cr);
    fill_ink(cr, c, 1.4);
    line(cr, x - 0.8, y - 2, x - 0.8, y - h * 0.7, lighter(c, 0.6), 1, 0.8);
}

// A node's doorway, dug into the rock over its tunnel, in 64 units: a timber
// frame with the region's badge on the lintel. Shut: boarded up. Open: the
// region's light inside. Won: a gold star on the lintel. Side room: a
// violet glow and crystals at the posts' feet.
void doorway(cairo_t* cr, uint16_t t, int state) {
    const Theme th = theme(t);
    const auto& lc = client::campaign::kRegionLights[client::campaign::region_row(static_cast<std::uint8_t>(t))];
    const Rgb light{lc[0], lc[1], lc[2]};
    const Rgb timber = mix(kTimber, th.accent, 0.22);
    const bool shut = state == 0;
    // The hollow behind the frame.
    cairo_move_to(cr, 16, 64);
    cairo_line_to(cr, 16, 22);
    cairo_curve_to(cr, 16, 16, 48, 16, 48, 22);
    cairo_line_to(cr, 48, 64);
    cairo_close_path(cr);
    fill_ink(cr, hex(0x0e0a0c), 2.5);
    cairo_save(cr);
    cairo_rectangle(cr, 16, 16, 32, 48);
    cairo_clip(cr);
    if (state == 1) glow(cr, 32, 58, 30, light, 0.9);
    if (state == 2) glow(cr, 32, 58, 26, light, 0.45);
    if (state == 3) glow(cr, 32, 56, 30, kSideRoom, 0.85);
    cairo_restore(cr);
    if (shut) {
        // Two planks nailed across.
        for (const double y : {30.0, 46.0}) {
            cairo_save(cr);
            cairo_translate(cr, 32, y);
            cairo_rotate(cr, y < 40 ? -0.22 : 0.18);
            rrect(cr, -18, -3.5, 36, 7, 1.5);
            fill_ink(cr, darker(timber, 0.25), 2);
            circle(cr, -13, 0, 1.1);
            circle(cr, 13, 0, 1.1);
            set(cr, kIron);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
    // Posts and lintel.
    for (const double x : {9.0, 47.0}) {
        rrect(cr, x, 14, 8, 50, 1.5);
        fill_ink(cr, timber, 2.5);
        line(cr, x + 2.2, 18, x + 2.2, 62, lighter(timber, 0.3), 1.2, 0.7);
    }
    rrect(cr, 5, 8, 54, 10, 2);
    fill_ink(cr, timber, 2.5);
    line(cr, 8, 10.5, 56, 10.5, lighter(timber, 0.35), 1.2, 0.7);
    for (const double x : {12.0, 52.0}) {
        circle(cr, x, 13, 1.4);
        set(cr, kIron);
        cairo_fill(cr);
    }
    if (state == 3)
        for (const double x : {13.0, 51.0}) {
            crystal(cr, x - 3, 64, 10, kSideRoom);
            crystal(cr, x + 3, 64, 7, lighter(kSideRoom, 0.2));
        }
    // The badge on the lintel.
    if (state == 2) {
        star(cr, 32, 13, 7.5, kGold);
    } else {
        circle(cr, 32, 13, 5.5);
        const Rgb badge = state == 3 ? kSideRoom : th.accent;
        fill_ink(cr, shut ? darker(badge, 0.55) : badge, 2);
        if (!shut) shine(cr, 29, 9.5, 3, 3, 0.5);
    }
}

// A boss's medallion in 64 units, mounted on a bracket; the second frame
// glows in the boss's warning red. Without a known look, a horned skull.
void boss_door(cairo_t* cr, uint16_t which, int frame) {
    constexpr uint32_t kPortraits[10] = {4096, 4154, 4185, 4239, 4297, 4340, 4404, 4451, 4480, 4540};
    if (frame == 1) glow(cr, 32, 32, 32, kBossRed, 0.8);
    rrect(cr, 26, 52, 12, 12, 2);
    fill_ink(cr, kIron, 2.5);
    if (which < 10) {
        cairo_save(cr);
        cairo_translate(cr, 5, 4);
        boss::portrait_cell(cr, kPortraits[which], 54, 54);
        cairo_restore(cr);
        return;
    }
    circle(cr, 32, 31, 25);
    cairo_pattern_t* g = cairo_pattern_create_radial(32, 26, 3, 32, 31, 25);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.62, 0.2, 0.16);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.2, 0.05, 0.06);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Horns, skull, eyes, teeth.
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 32 + side * 9, 22);
        cairo_curve_to(cr, 32 + side * 18, 20, 32 + side * 20, 12, 32 + side * 17, 7);
        cairo_curve_to(cr, 32 + side * 15, 13, 32 + side * 12, 16, 32 + side * 6, 17);
        cairo_close_path(cr);
        fill_ink(cr, hex(0xe8dcc0), 2);
    }
    cairo_move_to(cr, 20, 30);
    cairo_curve_to(cr, 20, 14, 44, 14, 44, 30);
    cairo_curve_to(cr, 44, 37, 40, 38, 40, 42);
    cairo_line_to(cr, 24, 42);
    cairo_curve_to(cr, 24, 38, 20, 37, 20, 30);
    cairo_close_path(cr);
    fill_ink(cr, hex(0xf2ead8), 2.2);
    for (const double x : {26.5, 37.5}) {
        ellipse(cr, x, 29, 4, 4.5);
        set(cr, frame == 1 ? hex(0xff5a30) : kInk);
        cairo_fill(cr);
    }
    for (int i = 0; i < 4; ++i) line(cr, 26 + i * 4, 38, 26 + i * 4, 42, kInk, 1.2);
    circle(cr, 32, 31, 25);
    set(cr, kInk);
    cairo_set_line_width(cr, 3.4);
    cairo_stroke(cr);
    circle(cr, 32, 31, 25);
    set(cr, kGold);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

// The mine's headframe over the first level: two legs, the wheel, the rope
// and the cage.
void headframe(cairo_t* cr) {
    const Rgb timber = kTimber;
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 32 + side * 20, 64);
        cairo_line_to(cr, 32 + side * 14, 64);
        cairo_line_to(cr, 32 + side * 3, 16);
        cairo_line_to(cr, 32 + side * 7, 16);
        cairo_close_path(cr);
        fill_ink(cr, timber, 2.5);
    }
    for (const double y : {32.0, 48.0}) {
        const double half = 7 + (y - 16) * 0.26;
        rrect(cr, 32 - half - 2, y - 2, 2 * half + 4, 4, 1);
        fill_ink(cr, darker(timber, 0.15), 2);
    }
    line(cr, 32, 16, 32, 52, hex(0x9a9088), 1.2);
    rrect(cr, 26, 50, 12, 10, 1.5);
    fill_ink(cr, kIron, 2);
    line(cr, 28, 54, 36, 54, hex(0x6a625c), 1);
    circle(cr, 32, 14, 9);
    set(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    circle(cr, 32, 14, 9);
    set(cr, hex(0x8a8682));
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        const double a = i * kPi / 3;
        line(cr, 32 - 8 * std::cos(a), 14 - 8 * std::sin(a), 32 + 8 * std::cos(a), 14 + 8 * std::sin(a),
             hex(0x8a8682), 1.4);
    }
    circle(cr, 32, 14, 2.4);
    fill_ink(cr, kGold, 1.2);
}

// A signpost at a branch's entrance; lit once the branch may be entered,
// with a lantern on the post.
void signpost(cairo_t* cr, bool lit) {
    const Rgb board = lit ? hex(0xc89050) : hex(0x6a5444);
    if (lit) glow(cr, 32, 10, 26, {1.0, 0.78, 0.4}, 0.7);
    rrect(cr, 29, 22, 6, 42, 1.5);
    fill_ink(cr, darker(kTimber, 0.2), 2.5);
    cairo_move_to(cr, 8, 24);
    cairo_line_to(cr, 50, 24);
    cairo_line_to(cr, 58, 32);
    cairo_line_to(cr, 50, 40);
    cairo_line_to(cr, 8, 40);
    cairo_close_path(cr);
    fill_ink(cr, board, 2.5);
    line(cr, 12, 28, 48, 28, lighter(board, 0.3), 1.2, 0.8);
    for (const double y : {31.0, 35.0}) line(cr, 14, y, 44, y, darker(board, 0.35), 1.4, 0.7);
    // The lantern on the post's top.
    rrect(cr, 27, 8, 10, 13, 2);
    fill_ink(cr, lit ? hex(0xffe6a0) : hex(0x4a4038), 2);
    if (lit) {
        ellipse(cr, 32, 15, 2.2, 3.4);
        set(cr, {1, 0.97, 0.85});
        cairo_fill(cr);
    }
    rrect(cr, 26, 5, 12, 4, 1.2);
    fill_ink(cr, kIron, 1.8);
}

// A turntable where tunnels meet: a riveted iron disc with its own pair of
// rails, along x (0) or along y (1).
void turntable(cairo_t* cr, int along_y) {
    circle(cr, 32, 32, 22);
    fill_ink(cr, hex(0x4a4440), 2.5);
    circle(cr, 32, 32, 17);
    set(cr, hex(0x3a3430));
    cairo_fill(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4 + kPi / 8;
        circle(cr, 32 + 19.5 * std::cos(a), 32 + 19.5 * std::sin(a), 1.2);
        set(cr, hex(0x8a827a));
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 32, 32);
    if (along_y) cairo_rotate(cr, kPi / 2);
    for (const double y : {-6.0, 6.0}) {
        line(cr, -19, y, 19, y, kInk, 3.2);
        line(cr, -19, y, 19, y, hex(0xb8b0a8), 1.6);
    }
    cairo_restore(cr);
    circle(cr, 32, 32, 3);
    fill_ink(cr, kGold, 1.4);
}

}  // namespace

void draw_mine_map_cell(cairo_t* cr, const Cell& c) {
    const double s = c.w;
    switch (c.art) {
        case Art::MineWall:
            // Variant 0 is the common rock; 1 and 2 the theme's own accents;
            // 3 the rock with a vein of the region's colour.
            themed_wall(cr, c.param, c.k == 1 ? 1 : c.k == 2 ? 2 : 0, c.id, s);
            if (c.k == 3) ore_vein(cr, theme(c.param).accent, c.id, s);
            break;
        case Art::MineFloor:
            themed_floor(cr, c.param, c.id, s);
            if (c.k == 1) pebbles(cr, theme(c.param).floor, c.id, s);
            break;
        case Art::MineLamp: wall_lamp(cr, region_light(c.param), c.k == 1, s); break;
        case Art::MinePlate:
        case Art::MineBoss:
        case Art::MineEntrance:
        case Art::MineSign:
        case Art::MineProp:
            // Drawn in 64 units, whatever the page's texels a unit.
            cairo_save(cr);
            cairo_scale(cr, s / 64.0, s / 64.0);
            if (c.art == Art::MinePlate) doorway(cr, c.param, c.k);
            else if (c.art == Art::MineBoss) boss_door(cr, c.param, c.k);
            else if (c.art == Art::MineEntrance) headframe(cr);
            else if (c.art == Art::MineSign) signpost(cr, c.k == 1);
            else turntable(cr, c.k);
            cairo_restore(cr);
            break;
        default: dug_way(cr, c.k, s); break;  // MineTunnel
    }
}

}  // namespace kestrova::art
