// The mine map's pieces: each region's rock and tunnel floor in the look of
// the arena theme of the same number, the wall lamps dark and lit in the
// region's light, and the tunnel's track drawn over a floor.

#include <cmath>

#include "client/campaign/mine_layout.hpp"
#include "draw.hpp"
#include "paint.hpp"
#include "themes.hpp"

namespace kestrova::art {

namespace {

using namespace paint;

constexpr Rgb kIron = hex(0x3a3432);
constexpr Rgb kEarth = hex(0x2a1d14);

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
        default: dug_way(cr, c.k, s); break;  // MineTunnel
    }
}

}  // namespace kestrova::art
