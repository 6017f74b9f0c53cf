// The emotes: fourteen pictures that read without words in any language,
// each shown in a speech balloon over a miner (two frames that alternate)
// and as a round icon on the touch wheel and the controls page. Same
// direction as every cell: flat shapes, the warm dark outline, one
// highlight.
#include <algorithm>
#include <cmath>
#include <string>

#include "draw.hpp"

namespace kestrova::art {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r, g, b;
};
// Unpacks 0xRRGGBB into channels from 0 to 1, the range cairo takes. 0xff8a1e gives 1.0, 138/255 =
// 0.54 and 30/255 = 0.12. Bits above the low 24 are masked away, so opacity comes from the second
// argument of set().
constexpr Rgb hex(uint32_t v) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}
constexpr Rgb kInk = hex(0x24160f);
constexpr Rgb kPaper = hex(0xfff6e2);  // the balloon
constexpr Rgb kFace = hex(0xffcf3f);   // the faces
constexpr Rgb kSkin = hex(0xf0b57e);   // the hands
constexpr Rgb kTear = hex(0x5fb8ff);
constexpr Rgb kHeart = hex(0xe8413c);
constexpr Rgb kFuse = hex(0x8a5a2e);
constexpr Rgb kFire = hex(0xff8a1e);
constexpr Rgb kSpark = hex(0xffe45a);

void set(cairo_t* cr, Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// Adds a rounded box to the path without painting it, so several can share one fill. Cairo joins
// the four corner arcs with the straight sides by itself. The radius is cut to half the shorter
// side: a 5 by 16 finger can take 2.5 at most, which makes its ends half circles.
void rrect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    // Without a fresh subpath, cairo would draw a line from the last point of an earlier shape to
    // the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Paints the pending path and then empties it. The stroke runs centred on the edge after the fill,
// so with the default 2.5 the ink covers 1.25 units of the colour and reaches 1.25 beyond the
// shape. The ink colour, width and round joins stay set on the context afterwards.
void fill_ink(cairo_t* cr, Rgb c, double line = 2.5) {
    set(cr, c);
    cairo_fill_preserve(cr);
    set(cr, kInk);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
}

void ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    // The unit circle is stretched by the matrix, but the matrix is restored before anyone strokes
    // the path. The points keep their place and the pen stays round, so the outline is equally
    // thick all around. Both radii must be nonzero, since a zero scale puts the cairo context into
    // an error state.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

void stroke(cairo_t* cr, Rgb c, double w) {
    set(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Strokes whatever is pending along with the new segment, so a shape under construction has to be
// painted before this is called.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double w) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    stroke(cr, c, w);
}

void shine(cairo_t* cr, double x, double y, double w, double h, double a = 0.45) {
    rrect(cr, x, y, w, h, std::min(w, h) / 2);
    set(cr, {1, 1, 1}, a);
    cairo_fill(cr);
}

// Adds a closed star of 2 * points corners that alternate between the outer and inner radius. With
// 4 points the corners are 45 degrees apart. The first one points straight up, because y grows
// downward and the angle starts at -90 degrees; a positive turn goes clockwise.
void star(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points, double turn = 0) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * points; ++i) {
        const double a = turn - kPi / 2 + i * kPi / points, r = i % 2 ? r_in : r_out;
        const double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// Bold letters outlined in ink, centred on (x, y).
void letters(cairo_t* cr, const char* text, double x, double y, double size, Rgb fill, double turn = 0) {
    // The save keeps the font, the rotation and the line settings from leaking into the next
    // shape.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    // The origin of a text is not the corner of its ink, so the bearing is taken off as well as
    // half the size. Ink 20 wide with a bearing of 2 starts at -12 and then spans -10 to 10.
    cairo_move_to(cr, -ext.width / 2 - ext.x_bearing, -ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, text);
    set(cr, kInk);
    // The ink is stroked before the fill, the reverse of fill_ink, so the fill covers the inner
    // half and thin strokes of a letter keep their full width. At size 25 the pen is 4 wide and 2
    // units show outside.
    cairo_set_line_width(cr, size * 0.16);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    set(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

// ---- the pictures, drawn around (0, 0) within a radius of about 18 --------

void face(cairo_t* cr, Rgb c = kFace) {
    // Radius 16 plus half the default ink line reaches 17.25, inside the 18 or so that a picture
    // may use. The features are placed on top by the caller, so this comes first.
    circle(cr, 0, 0, 16);
    fill_ink(cr, c);
    shine(cr, -11, -12, 9, 5);
}

// The point sits 4 * s above (x, y) and the round bottom 3 * s below it. Size is applied to the
// coordinates and not to the matrix, so the outline stays 1.5 at any s.
void tear(cairo_t* cr, double x, double y, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y - 4 * s);
    cairo_curve_to(cr, x + 3.2 * s, y, x + 3 * s, y + 3 * s, x, y + 3 * s);
    cairo_curve_to(cr, x - 3 * s, y + 3 * s, x - 3.2 * s, y, x, y - 4 * s);
    cairo_close_path(cr);
    fill_ink(cr, kTear, 1.5);
}

// Blue is cut more than green, and green more than red, so the shade turns warmer as it darkens
// instead of greyer.
Rgb darker_skin() { return {kSkin.r * 0.8, kSkin.g * 0.75, kSkin.b * 0.7}; }

void hand_wave(cairo_t* cr, int f) {
    cairo_save(cr);
    cairo_translate(cr, 0, 8);
    // The hand swings about its wrist at (0, 8): about 18 degrees clockwise in frame 1 and 10
    // degrees the other way in frame 0.
    cairo_rotate(cr, f ? 0.32 : -0.18);
    // Four fingers, the thumb out to the side, then the palm over their roots.
    for (int i = 0; i < 4; ++i) rrect(cr, -9.5 + i * 5, -24 + (i == 0 || i == 3 ? 3 : 0), 5, 16, 2.5);
    // The four fingers are one path of boxes that touch side by side, so the ink on their shared
    // edges separates them. The two outer ones start 3 units lower.
    fill_ink(cr, kSkin, 2.2);
    cairo_save(cr);
    cairo_translate(cr, -9, -2);
    cairo_rotate(cr, -0.75);
    rrect(cr, -3, -12, 6, 13, 3);
    fill_ink(cr, kSkin, 2.2);
    cairo_restore(cr);
    // The palm begins at y = -12 while the fingers end at -8 and -5, so painting it later hides
    // their lower outlines.
    rrect(cr, -10.5, -12, 21, 17, 6);
    fill_ink(cr, kSkin, 2.2);
    line(cr, -3, -3, 3, -3, darker_skin(), 1.4);
    cairo_restore(cr);
    // Motion lines on the side it swings to.
    const double side = f ? 1 : -1;
    for (int i = 0; i < 2; ++i) {
        cairo_new_sub_path(cr);
        // The two angle ranges mirror each other across the vertical axis. These arcs come after
        // the restore, so they stay level while the hand tilts.
        cairo_arc(cr, 0, 4, 19 + i * 4, side > 0 ? -1.2 : kPi + 0.5, side > 0 ? -0.5 : kPi + 1.2);
        stroke(cr, kInk, 1.8);
    }
}

void thumbs_up(cairo_t* cr, int f) {
    cairo_save(cr);
    cairo_translate(cr, 0, f ? -2 : 1);
    // The thumb is painted before the fist, which covers its root from y = -6 down.
    rrect(cr, -3, -19, 8, 15, 4);  // the thumb
    fill_ink(cr, kSkin, 2.2);
    rrect(cr, -11, -6, 20, 18, 5);  // the fist
    fill_ink(cr, kSkin, 2.2);
    for (int i = 0; i < 3; ++i) line(cr, -8, 0 + i * 4, 3, 0 + i * 4, kInk, 1.2);
    rrect(cr, -15, -4, 6, 17, 2);  // the cuff
    fill_ink(cr, hex(0x3f7fd6), 2.2);
    cairo_restore(cr);
    if (f) {
        star(cr, 12, -14, 5, 2, 4);
        fill_ink(cr, kSpark, 1.3);
    }
}

void oops_face(cairo_t* cr, int f) {
    face(cr);
    for (int i = -1; i <= 1; i += 2) {
        circle(cr, i * 5.5, -3, 3.6);
        fill_ink(cr, {1, 1, 1}, 1.4);
        // Both pupils shift by the same amount, so the eyes glance left in frame 0 and right in
        // frame 1 without crossing.
        circle(cr, i * 5.5 + (f ? 1 : -1), -2.5, 1.6);
        set(cr, kInk);
        cairo_fill(cr);
    }
    ellipse(cr, 1, 8, 3, 3.6);
    fill_ink(cr, hex(0x7a2a20), 1.6);
    tear(cr, 13, f ? -7 : -11, 0.9);
}

void gg(cairo_t* cr, int f) {
    letters(cr, "GG", 0, 0, f ? 27 : 25, hex(0xffd24a), f ? 0.06 : -0.06);
    star(cr, 15, -13, 4.5, 1.8, 4);
    fill_ink(cr, kSpark, 1.2);
}

void laughing_face(cairo_t* cr, int f) {
    cairo_save(cr);
    // The turn applies to the tears too, so they rock with the head.
    cairo_rotate(cr, f ? 0.12 : -0.12);
    face(cr);
    for (int i = -1; i <= 1; i += 2) {
        cairo_new_sub_path(cr);
        // With y growing downward, the angles from pi to 2 * pi trace the upper half of a circle,
        // which gives an eye squeezed shut by laughter. The mouth below uses 0 to pi for the lower
        // half.
        cairo_arc(cr, i * 6, -3, 3.5, kPi, 2 * kPi);
        stroke(cr, kInk, 2.2);
    }
    // A wide open laugh with its tongue.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -9, 2);
    cairo_line_to(cr, 9, 2);
    cairo_arc(cr, 0, 2, 9, 0, kPi);
    cairo_close_path(cr);
    fill_ink(cr, hex(0x7a2a20), 1.8);
    ellipse(cr, 0, 8, 4, 2.2);
    set(cr, hex(0xf07a7a));
    cairo_fill(cr);
    tear(cr, -15, -2 + (f ? 2 : 0), 0.8);
    // The tears bob in opposite phase: the left one is lower in frame 1, this one in frame 0.
    tear(cr, 15, -2 + (f ? 0 : 2), 0.8);
    cairo_restore(cr);
}

void crying_face(cairo_t* cr, int f) {
    face(cr, hex(0xf7c95a));
    for (int i = -1; i <= 1; i += 2) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, i * 6, -1, 3.5, kPi + 0.2, 2 * kPi - 0.2);
        stroke(cr, kInk, 2);
        line(cr, i * 3.5, -8, i * 8.5, -6.5 + (i > 0 ? 0 : 0), kInk, 1.6);
    }
    cairo_new_sub_path(cr);
    // An upper arc around (0, 12) with radius 6 peaks at y = 6 and drops at both ends, which turns
    // the mouth down.
    cairo_arc(cr, 0, 12, 6, kPi + 0.5, 2 * kPi - 0.5);
    stroke(cr, kInk, 2.2);
    // Streams down both cheeks, drops falling off them.
    for (int i = -1; i <= 1; i += 2) {
        rrect(cr, i * 6 - 1.6, 1, 3.2, 11, 1.6);
        set(cr, kTear);
        cairo_fill(cr);
        tear(cr, i * 8, f ? 14 : 18, 0.7);
    }
}

// Adds the outline only: two mirrored curves from the tip at 14 * s up to the notch at -8 * s and
// back. The caller paints it.
void heart_path(cairo_t* cr, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, 14 * s);
    cairo_curve_to(cr, -20 * s, 0, -13 * s, -18 * s, 0, -8 * s);
    cairo_curve_to(cr, 13 * s, -18 * s, 20 * s, 0, 0, 14 * s);
    cairo_close_path(cr);
}

void heart(cairo_t* cr, int f) {
    // The beat scales the coordinates instead of the context, so the outline is 2.6 wide in both
    // frames.
    const double s = f ? 1.12 : 0.98;
    heart_path(cr, s);
    fill_ink(cr, kHeart, 2.6);
    cairo_save(cr);
    cairo_translate(cr, -7 * s, -8 * s);
    cairo_rotate(cr, -0.6);
    shine(cr, -2, -1.5, 7 * s, 3.5 * s, 0.6);
    cairo_restore(cr);
    if (f) {
        star(cr, 14, -12, 4, 1.6, 4);
        fill_ink(cr, {1, 1, 1}, 1.2);
    }
}

void angry_face(cairo_t* cr, int f) {
    face(cr, hex(0xf2683a));
    for (int i = -1; i <= 1; i += 2) {
        line(cr, i * 2.5, -5, i * 10, -9, kInk, 2.6);
        circle(cr, i * 5.5, -1.5, 2);
        set(cr, kInk);
        cairo_fill(cr);
    }
    rrect(cr, -7, 5, 14, 6, 2);
    fill_ink(cr, {1, 1, 1}, 1.8);
    line(cr, -7, 8, 7, 8, kInk, 1.2);
    // Steam out of the head.
    for (int i = -1; i <= 1; i += 2) {
        // The frame is compared with a bool, which works because f is 0 or 1: the left puffs rise
        // in frame 0 and the right ones in frame 1.
        const double up = (f == (i > 0)) ? 3 : 0;
        circle(cr, i * 15, -15 - up, 3.4);
        circle(cr, i * 18.5, -18.5 - up, 2.4);
        fill_ink(cr, hex(0xe9e4dc), 1.4);
    }
}

void cool_face(cairo_t* cr, int f) {
    face(cr);
    // The shades: two lenses on a bar.
    rrect(cr, -14, -7, 12, 8, 3);
    rrect(cr, 2, -7, 12, 8, 3);
    fill_ink(cr, hex(0x1d1f2a), 1.8);
    line(cr, -2, -5, 2, -5, kInk, 2);
    line(cr, -14, -5, -16, -7, kInk, 1.8);
    line(cr, 14, -5, 16, -7, kInk, 1.8);
    // The glint jumps from the left lens to the right: it spans -12 to -8.5 in frame 0 and 6 to
    // 9.5 in frame 1.
    const double gx = f ? 9 : -9;
    line(cr, gx - 3, -3.5, gx + 0.5, -6.5, {1, 1, 1}, 1.6);
    // A sure smirk.
    cairo_move_to(cr, -5, 8);
    cairo_curve_to(cr, -1, 11, 4, 10, 8, 5);
    stroke(cr, kInk, 2.2);
}

void skull(cairo_t* cr, int f) {
    // The jaw is painted before the cranium, whose lowest point is y = 11. Even dropped by 3, the
    // jaw starts at 9, so the middle of the bite shows no gap.
    const double jaw = f ? 3 : 0;
    rrect(cr, -7, 6 + jaw, 14, 9, 3);  // the jaw
    fill_ink(cr, hex(0xefe6d2), 2.2);
    for (int i = -1; i <= 1; ++i) line(cr, i * 3.5, 8 + jaw, i * 3.5, 13 + jaw, kInk, 1.2);
    circle(cr, 0, -3, 14);
    fill_ink(cr, hex(0xefe6d2), 2.4);
    shine(cr, -10, -13, 8, 4);
    for (int i = -1; i <= 1; i += 2) {
        ellipse(cr, i * 5.5, -3, 4, 4.6);
        set(cr, kInk);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 0, 3);
    cairo_line_to(cr, -2.2, 7);
    cairo_line_to(cr, 2.2, 7);
    cairo_close_path(cr);
    set(cr, kInk);
    cairo_fill(cr);
}

void popcorn(cairo_t* cr, int f) {
    // The kernels heaped over the bucket, one jumping out in the second frame.
    const double kernels[][3] = {{-9, -7, 5}, {-2, -10, 5.5}, {6, -8, 5},
                                 {10, -3, 4}, {-11, -2, 4},   {2, -4, 5}};
    for (const auto& k : kernels) {
        // The columns are x, y and radius. Later kernels overlap earlier ones, and the bucket
        // painted afterwards hides the lower ones in part.
        circle(cr, k[0], k[1], k[2]);
        fill_ink(cr, hex(0xfff1c2), 1.6);
    }
    const double jump = f ? -18 : -13;
    circle(cr, f ? 9 : 4, jump, 3.6);
    fill_ink(cr, hex(0xfff1c2), 1.5);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -13, -2);
    cairo_line_to(cr, 13, -2);
    cairo_line_to(cr, 9, 17);
    cairo_line_to(cr, -9, 17);
    cairo_close_path(cr);
    fill_ink(cr, {1, 1, 1}, 2.4);
    for (int i = 0; i < 3; ++i) {
        const double x0 = -10 + i * 8;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x0, -1);
        cairo_line_to(cr, x0 + 4, -1);
        // The stripes narrow from 4 to 2.6 units, and the outer two lean 0.6 toward the middle to
        // follow the tapering bucket.
        cairo_line_to(cr, x0 + 3.2 - 0.6 * (i - 1), 16);
        cairo_line_to(cr, x0 + 0.6 - 0.6 * (i - 1), 16);
        cairo_close_path(cr);
        set(cr, kHeart);
        cairo_fill(cr);
    }
}

void sleepy(cairo_t* cr, int f) {
    const double up = f ? -3 : 0;
    letters(cr, "Z", -9, 9 + up, 19, hex(0x8fc7ff));
    letters(cr, "z", 3, -1 + up, 14, hex(0x8fc7ff));
    letters(cr, "z", 12, -11 + up, 10, hex(0x8fc7ff));
}

// A fuse wriggling from the lower left to (tx, ty).
void fuse(cairo_t* cr, double tx, double ty) {
    // The curve is laid twice, because the wide ink stroke empties the path before the fuse colour
    // goes on top. The 5.2 and 2.6 widths leave 1.3 units of ink on each side.
    cairo_move_to(cr, -16, 12);
    cairo_curve_to(cr, -8, 18, -6, 2, 1, 6);
    cairo_curve_to(cr, 7, 10, tx - 6, ty + 8, tx, ty);
    stroke(cr, kInk, 5.2);
    cairo_move_to(cr, -16, 12);
    cairo_curve_to(cr, -8, 18, -6, 2, 1, 6);
    cairo_curve_to(cr, 7, 10, tx - 6, ty + 8, tx, ty);
    set(cr, kFuse);
    cairo_set_line_width(cr, 2.6);
    const double dash[] = {3.5, 1.5};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    // The dash pattern stays on the context until it is cleared; left in place, it would break up
    // the outlines drawn next.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void fuse_boom(cairo_t* cr, int f) {
    fuse(cr, 6, -4);
    const double r = f ? 14 : 11;
    // The burst hides the end of the fuse. The yellow core reaches as far out as the notches of
    // the outer star (7.7 when r is 14), and the two swap their turn between frames, so the spikes
    // flicker against each other.
    star(cr, 8, -7, r, r * 0.55, 8, f ? 0.2 : 0);
    fill_ink(cr, kFire, 2.2);
    star(cr, 8, -7, r * 0.55, r * 0.3, 8, f ? 0 : 0.2);
    set(cr, kSpark);
    cairo_fill(cr);
}

void fuse_lit(cairo_t* cr, int f) {
    fuse(cr, 14, -12);
    // The flame catching at the start of the fuse, flickering.
    const double s = f ? 1.15 : 0.9;
    cairo_save(cr);
    // The origin moves to the burning end of the fuse, so scaling by s makes the flame grow from
    // there.
    cairo_translate(cr, -15, 10);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -12 * s);
    cairo_curve_to(cr, 6 * s, -5 * s, 6 * s, 3 * s, 0, 4 * s);
    cairo_curve_to(cr, -6 * s, 3 * s, -6 * s, -5 * s, 0, -12 * s);
    cairo_close_path(cr);
    fill_ink(cr, kFire, 1.8);
    ellipse(cr, 0, -1 * s, 2.4 * s, 3.6 * s);
    set(cr, kSpark);
    cairo_fill(cr);
    cairo_restore(cr);
    star(cr, f ? -7 : -9, f ? -2 : 0, 4, 1.5, 4, f ? 0.4 : 0);
    fill_ink(cr, kSpark, 1.1);
}

// Maps an emote number to its drawing; f is the frame, 0 or 1. Cell numbers depend on this order,
// so a new picture cannot be slotted in between without renumbering the rest.
void picture(cairo_t* cr, int number, int f) {
    switch (number) {
        case 0:
            hand_wave(cr, f);
            break;
        case 1:
            thumbs_up(cr, f);
            break;
        case 2:
            oops_face(cr, f);
            break;
        case 3:
            gg(cr, f);
            break;
        case 4:
            laughing_face(cr, f);
            break;
        case 5:
            crying_face(cr, f);
            break;
        case 6:
            heart(cr, f);
            break;
        case 7:
            angry_face(cr, f);
            break;
        case 8:
            cool_face(cr, f);
            break;
        case 9:
            skull(cr, f);
            break;
        case 10:
            popcorn(cr, f);
            break;
        case 11:
            sleepy(cr, f);
            break;
        case 12:
            fuse_boom(cr, f);
            break;
        // This is number 13, and any number outside 0 to 12 lands here too instead of drawing
        // nothing.
        default:
            fuse_lit(cr, f);
            break;
    }
}

// The balloon: a rounded bubble whose tail points down at the miner below.
void balloon(cairo_t* cr, double s) {
    const double u = s / 64;
    cairo_new_sub_path(cr);
    rrect(cr, 4 * u, 3 * u, 56 * u, 45 * u, 15 * u);
    cairo_move_to(cr, 27 * u, 45 * u);
    cairo_curve_to(cr, 29 * u, 52 * u, 31 * u, 56 * u, 29 * u, 60 * u);
    cairo_curve_to(cr, 36 * u, 58 * u, 40 * u, 53 * u, 41 * u, 45 * u);
    cairo_close_path(cr);
    set(cr, kInk);
    // Paper painted afterwards covers the inner half of this line along the body's edge, so about
    // 3 of its 6 units show.
    cairo_set_line_width(cr, 6 * u);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    set(cr, kPaper);
    cairo_fill(cr);
    shine(cr, 10 * u, 7 * u, 18 * u, 4 * u, 0.8);
}

}  // namespace

void draw_emote_cell(cairo_t* cr, const Cell& c) {
    // The art is laid out on a 64-unit square fitted to the shorter side and anchored at the
    // cell's origin, so a cell that is not square keeps its spare room at the right or bottom.
    const double s = std::min(c.w, c.h);
    const double u = s / 64;
    if (c.art == Art::EmoteBalloon) {
        balloon(cr, s);
        cairo_save(cr);
        cairo_translate(cr, 32 * u, 26 * u);
        cairo_scale(cr, u * 0.98, u * 0.98);
        // Balloon cells count two frames per emote: k = 13 is number 6, the heart, in frame 1.
        // Icon cells use k as the number itself, so there the heart is k = 6.
        picture(cr, c.k / 2, c.k % 2);
        cairo_restore(cr);
        return;
    }
    // The icon: the picture on a round bubble of the balloon's paper.
    circle(cr, 32 * u, 32 * u, 28 * u);
    set(cr, kInk);
    // The disc has radius 28 and half of this line adds 2.5, so the rim ends at 30.5 of the 32
    // units available.
    cairo_set_line_width(cr, 5 * u);
    cairo_stroke_preserve(cr);
    set(cr, kPaper);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 32 * u, 33 * u);
    cairo_scale(cr, u * 1.05, u * 1.05);
    picture(cr, c.k, 0);
    cairo_restore(cr);
}

}  // namespace kestrova::art
