// The drill: a tracked mining machine three cells square, steel and hazard
// yellow with an orange cab whose two red lamps are its eyes. Body, stunned
// body and drill bit are separate cells of one size, stacked at one point;
// the bit's three frames turn its spiral.
#include <cmath>

#include "draw_bosses.hpp"

namespace kestrova::art::boss {
namespace {

using namespace paint;

constexpr Rgb kSteel = hex(0x6f7f90);
constexpr Rgb kDark = hex(0x3c4552);
constexpr Rgb kHazard = hex(0xf2b632);
constexpr Rgb kCab = hex(0xe0782a);
constexpr Rgb kBit = hex(0xc9d3dc);
// The colour of an unlit lamp and of the halo round a lit one; the disc of a lit lamp is a paler
// tint.
constexpr Rgb kLamp = hex(0xff4a3a);
constexpr Rgb kTread = hex(0x2c2a2e);

// Side is drawn facing right. drill_cell picks the facing by comparing cell numbers, so the order
// here need not match the order of the cells.
enum class Facing { Up, Down, Side };

// A caterpillar track, its links shifted by `phase` (0..1).
void tread(cairo_t* cr, double x, double y, double w, double h, double phase, bool along_x) {
    // The corner radius follows the shorter side, so a track 8 wide gets 3.6 and nearly round ends
    // whether it lies upright or along the ground.
    rrect(cr, x, y, w, h, std::min(w, h) * 0.45);
    fill_ink(cr, kTread, kLine);
    const double len = along_x ? w : h;
    const int n = int(len / 3);
    for (int i = 0; i <= n; ++i) {
        // Links sit 3 units apart, so a phase of 0.5 moves them 1.5.
        const double t = (i + phase) * 3;
        // Links within 1 unit of either end are dropped to keep them off the rounded caps. With a
        // length of 42 and phase 0, t = 0 and 42 are skipped and 3 to 39 are drawn.
        if (t < 1 || t > len - 1) continue;
        if (along_x) line(cr, x + t, y + 0.8, x + t, y + h - 0.8, hex(0x5a5660), 0.7);
        else line(cr, x + 0.8, y + t, x + w - 0.8, y + t, hex(0x5a5660), 0.7);
    }
}

// A yellow bar with slanted ink stripes, (x, y) its top left corner. The stripes lean right by the
// bar's height, so they stand at 45 degrees.
void hazard_band(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    rrect(cr, x, y, w, h, 0.6);
    // Preserving the path lets the yellow fill reuse the shape that has just become the clip.
    cairo_clip_preserve(cr);
    set(cr, kHazard);
    cairo_fill(cr);
    // Starting at -h puts the top of the first stripe at the left edge, so the slant leaves no
    // bare corner; the clip trims what hangs over. Each 3.2 step holds 1.4 of ink and 1.8 of
    // yellow.
    for (double t = -h; t < w; t += 3.2) {
        cairo_move_to(cr, x + t, y + h);
        cairo_line_to(cr, x + t + h, y);
        cairo_line_to(cr, x + t + h + 1.4, y);
        cairo_line_to(cr, x + t + 1.4, y + h);
        cairo_close_path(cr);
    }
    set(cr, kInk);
    cairo_fill(cr);
    cairo_restore(cr);
    // The fill used up the path, so the shape is built again. It is stroked after the restore, or
    // the clip would cut off the outer half of the line.
    rrect(cr, x, y, w, h, 0.6);
    set(cr, kInk);
    cairo_set_line_width(cr, kLine * 0.8);
    cairo_stroke(cr);
}

// Dazed outranks lit in the colour of the disc and swaps the highlight for an open swirl; the halo
// depends on lit alone.
void lamp(cairo_t* cr, double x, double y, double r, bool lit, bool dazed) {
    if (lit) {
        // The halo goes down before the disc, which then covers its bright middle. For r = 1.8 it
        // fades out at 4.68.
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r * 2.6);
        cairo_pattern_add_color_stop_rgba(g, 0, kLamp.r, kLamp.g, kLamp.b, 0.55);
        cairo_pattern_add_color_stop_rgba(g, 1, kLamp.r, kLamp.g, kLamp.b, 0);
        cairo_set_source(cr, g);
        circle(cr, x, y, r * 2.6);
        cairo_fill(cr);
        // The context holds its own reference to the source, so this releases just the one made
        // here.
        cairo_pattern_destroy(g);
    }
    circle(cr, x, y, r);
    fill_ink(cr, dazed ? hex(0x8a5a50) : lit ? hex(0xffd2c0) : kLamp, kLine * 0.8);
    if (dazed) {
        cairo_arc(cr, x, y, r * 0.55, 0, 1.6 * kPi);
        set(cr, kInk);
        cairo_set_line_width(cr, 0.5);
        cairo_stroke(cr);
    } else {
        circle(cr, x - r * 0.3, y - r * 0.3, r * 0.3);
        set(cr, {1, 1, 1}, 0.9);
        cairo_fill(cr);
    }
}

// The cab seen from the front: its window is the machine's face.
void cab_front(cairo_t* cr, double cx, double y, bool lit, bool dazed) {
    // cx is the middle of the cab and y its top edge.
    rrect(cr, cx - 11, y, 22, 13, 3);
    fill_ink(cr, kCab, kLine);
    rrect(cr, cx - 8.5, y + 2, 17, 6.5, 2);
    fill_ink(cr, hex(0x2a2230), kLine * 0.7);
    lamp(cr, cx - 4.5, y + 5.2, 1.8, lit, dazed);
    lamp(cr, cx + 4.5, y + 5.2, 1.8, lit, dazed);
    shine(cr, cx - 9, y + 0.8, 8, 1.2);
    // A frowning brow plate over the window.
    cairo_move_to(cr, cx - 9, y + 1.2);
    // The brow dips to y + 3, past the window's top at y + 2, so it must be drawn after the
    // window.
    cairo_line_to(cr, cx, y + 3);
    cairo_line_to(cr, cx + 9, y + 1.2);
    set(cr, kInk);
    cairo_set_line_width(cr, kLine);
    cairo_stroke(cr);
}

void smoke_wisps(cairo_t* cr, double x, double y) {
    // Each puff is higher, further right, larger and fainter than the last, with alpha 0.75, 0.57,
    // then 0.39.
    for (int i = 0; i < 3; ++i) {
        circle(cr, x + i * 1.8, y - i * 3.2, 2.2 + i * 0.6);
        set(cr, hex(0x9a9a9a), 0.75 - i * 0.18);
        cairo_fill(cr);
    }
}

void spark(cairo_t* cr, double x, double y) {
    for (int i = 0; i < 4; ++i) {
        // The 0.4 radian turn keeps the rays off the horizontal and vertical.
        const double a = i * kPi / 2 + 0.4;
        line(cr, x, y, x + std::cos(a) * 2.2, y + std::sin(a) * 2.2, kHazard, 0.6);
    }
}

// Draws the machine without its bit, back to front: tracks, hull, fittings, then smoke and sparks
// if stunned. The ground is near y = 0 and up is negative.
void body(cairo_t* cr, Facing f, int frame, bool stunned) {
    // Half a link per frame, so two frames make a loop: a third step would land on the links of
    // frame 0.
    const double ph = frame * 0.5;
    const bool lit = !stunned && frame == 1;
    switch (f) {
        case Facing::Down: {
            // The tracks reach 1 unit under the hull on each side, so they have to come first.
            tread(cr, -23.5, -47, 8, 42, ph, false);
            tread(cr, 15.5, -47, 8, 42, ph, false);
            rrect(cr, -16.5, -49, 33, 36, 4);
            fill_ink(cr, kSteel, kLine);
            rrect(cr, -16.5, -49, 33, 8, 4);
            fill_ink(cr, lighter(kSteel, 0.25), kLine);
            for (int i = -1; i <= 1; i += 2) {
                rrect(cr, i * 9 - 2, -53, 4, 7, 1.2);
                fill_ink(cr, kDark, kLine * 0.8);
            }
            hazard_band(cr, -16.5, -19, 33, 4.5);
            cab_front(cr, 0, -38, lit, stunned);
            shine(cr, -14, -47.5, 10, 1.6);
            for (double bx : {-13.5, 13.5}) bolt(cr, bx, -24);
            break;
        }
        case Facing::Up: {
            tread(cr, -23.5, -40, 8, 39, ph, false);
            tread(cr, 15.5, -40, 8, 39, ph, false);
            rrect(cr, -16.5, -36, 33, 35, 4);
            fill_ink(cr, kSteel, kLine);
            hazard_band(cr, -16.5, -36, 33, 4.5);
            // The engine's grille and two exhausts at the back.
            rrect(cr, -10, -27, 20, 14, 2.5);
            fill_ink(cr, kDark, kLine);
            for (int i = 0; i < 4; ++i) line(cr, -8, -24 + i * 3, 8, -24 + i * 3, hex(0x6a7480), 0.8);
            for (int i = -1; i <= 1; i += 2) {
                rrect(cr, i * 12.5 - 2, -11, 4, 9, 1.4);
                fill_ink(cr, kDark, kLine * 0.8);
            }
            rrect(cr, -7, -9, 14, 6, 2);
            fill_ink(cr, kCab, kLine * 0.8);
            // These rear lamps are never dazed; from behind, the smoke and sparks carry the
            // stunned look.
            lamp(cr, -3, -6, 1.1, lit, false);
            lamp(cr, 3, -6, 1.1, lit, false);
            shine(cr, -14, -30, 10, 1.6);
            break;
        }
        case Facing::Side: {
            // Facing right: the track along the ground, the cab behind the bit.
            tread(cr, -24, -13, 36, 11, ph, true);
            // The wheels are centred on the track's height and painted over its links.
            for (double wx : {-18.5, -6.5, 5.5}) {
                circle(cr, wx, -7.5, 3.2);
                fill_ink(cr, kDark, kLine * 0.7);
                bolt(cr, wx, -7.5, 0.8);
            }
            rrect(cr, -23, -38, 30, 25, 3.5);
            fill_ink(cr, kSteel, kLine);
            hazard_band(cr, -23, -17.5, 30, 4);
            // The cab reaches 3 units below the hull's top edge, so it is drawn after the hull to
            // stand in front.
            rrect(cr, -12, -47, 18, 12, 3);
            fill_ink(cr, kCab, kLine);
            rrect(cr, -2, -45, 6.5, 6.5, 1.8);
            fill_ink(cr, hex(0x2a2230), kLine * 0.7);
            lamp(cr, 1.5, -41.8, 1.8, lit, stunned);
            rrect(cr, -21, -44, 4, 8, 1.2);
            fill_ink(cr, kDark, kLine * 0.8);
            // The collar the bit turns in.
            rrect(cr, 5, -33, 5, 16, 1.6);
            fill_ink(cr, kDark, kLine);
            shine(cr, -21, -36.5, 12, 1.6);
            bolt(cr, -19, -22);
            break;
        }
    }
    if (stunned) {
        // In the side view the smoke rises in line with the exhaust pipe, and facing down with the
        // right-hand stack.
        const double sx = f == Facing::Side ? -19 : 9;
        smoke_wisps(cr, sx, f == Facing::Up ? -14 : -50);
        spark(cr, f == Facing::Side ? 8 : -14, f == Facing::Down ? -22 : -30);
        spark(cr, f == Facing::Side ? -4 : 13, f == Facing::Down ? -44 : -20);
    }
}

// A cone from its base centre (bx, by) along (dx, dy), spiral grooves
// shifted by the frame.
void bit(cairo_t* cr, double bx, double by, double dx, double dy, double len, double half, int frame) {
    // The direction turned a quarter, used to measure across the cone.
    const double nx = -dy, ny = dx;
    cairo_move_to(cr, bx + nx * half, by + ny * half);
    cairo_line_to(cr, bx + dx * len, by + dy * len);
    cairo_line_to(cr, bx - nx * half, by - ny * half);
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(bx + nx * half, by + ny * half, bx - nx * half, by - ny * half);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.95, 0.97, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 0.45, kBit.r, kBit.g, kBit.b);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.5, 0.58);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_clip_preserve(cr);
    // Grooves: slanted bands that move toward the tip frame by frame.
    for (int i = -1; i < 6; ++i) {
        // t runs from 0 at the base to 1 at the tip. A frame adds 1/15, so three frames cover the
        // 1/5 between grooves and the loop closes without a jump. With len 20 that is 4 units
        // between grooves and 1.33 a frame.
        const double t = (i + frame / 3.0) / 5.0;
        if (t < 0) continue;
        // The cone's half width at t, so grooves shorten toward the tip.
        const double w = half * (1 - t);
        const double px = bx + dx * len * t, py = by + dy * len * t;
        cairo_move_to(cr, px + nx * w, py + ny * w);
        // The far end is pushed 3.2 toward the tip, which gives the spiral its slant; the clip
        // trims what passes the cone's edge.
        cairo_line_to(cr, px - nx * w + dx * 3.2, py - ny * w + dy * 3.2);
        set(cr, hex(0x4a5260));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    set(cr, kInk);
    cairo_set_line_width(cr, kLine);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

}  // namespace

// Expects ids 2704 to 2721. In each group of six, 0 and 1 are the body's frames, 2 the stunned
// body and 3 to 5 the bit. Id 2714 gives k = 10, so facing down, i = 4, bit frame 1.
void drill_cell(cairo_t* cr, uint32_t id) {
    const uint32_t k = id - 2704;  // six cells a facing
    const Facing f = k < 6 ? Facing::Up : k < 12 ? Facing::Down : Facing::Side;
    const uint32_t i = k % 6;
    if (i < 2) return body(cr, f, int(i), false);
    if (i == 2) return body(cr, f, 0, true);
    const int frame = int(i - 3);
    switch (f) {
        // The base lies on the hull, so the bit covers the middle of the hazard band when stacked
        // over the body.
        case Facing::Down: bit(cr, 0, -21, 0, 1, 20, 10.5, frame); break;
        case Facing::Up: bit(cr, 0, -36, 0, -1, 17.5, 10.5, frame); break;
        // The base starts inside the collar, which spans x 5 to 10, and shares its centre line at
        // y = -25. Moving the collar in body means moving this too.
        case Facing::Side: bit(cr, 8.5, -25, 1, 0, 16, 10, frame); break;
    }
}

}  // namespace kestrova::art::boss
