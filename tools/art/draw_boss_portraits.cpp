// Every boss's portrait for the HUD card, the boss card and the campaign
// menu: the boss's face on a round medallion of its region's colour, rimmed
// in gold. Frame 1 is the face of a new stage (lit angrier, with a crack in
// the medallion); the last boss's frame 2 is its final form. Also the small
// pieces the boss drawings share.
#include <cmath>

#include "draw_bosses.hpp"

namespace kestrova::art::boss {

using namespace paint;

// The third argument to fill_ink is tied to the radius, so a bolt keeps its proportions at any
// size: jaws_face's r of 0.8 passes 0.4.
void bolt(cairo_t* cr, double x, double y, double r) {
    circle(cr, x, y, r);
    fill_ink(cr, hex(0xb8c0ca), r * 0.5);
}

// The outline is stroked before the fill, and cairo_stroke_preserve keeps the path for it. The
// fill then lies over the inner half of the 0.7 line, and since it is drawn at alpha a, some ink
// shows through. The outline width is fixed, so it looks heavier on a small puff than on a big
// one. The highlight scales with r and a and sits up and to the left.
void puff(cairo_t* cr, double x, double y, double r, double a, Rgb c) {
    circle(cr, x, y, r);
    set(cr, kInk, a * 0.9);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke_preserve(cr);
    set(cr, c, a);
    cairo_fill(cr);
    circle(cr, x - r * 0.3, y - r * 0.35, r * 0.35);
    set(cr, {1, 1, 1}, a * 0.35);
    cairo_fill(cr);
}

// Two consecutive ids per boss, except 4480, which has a single frame, and 4540, which has three.
// Each group's lowest id must also stand in the faces table of portrait_cell, which works out the
// frame by subtracting it.
bool is_portrait(uint32_t id) {
    switch (id) {
        case 4096: case 4097: case 4154: case 4155: case 4185: case 4186: case 4239: case 4240: case 4297:
        case 4298: case 4340: case 4341: case 4404: case 4405: case 4451: case 4452: case 4480: case 4540:
        case 4541: case 4542: return true;
        default: return false;
    }
}

namespace {

constexpr double R = 18.5;  // the medallion, in portrait units (40 across)

void medallion(cairo_t* cr, Rgb inner, Rgb outer, int frame) {
    // The comma joins two assignments into one statement, so both colours depend on the if. Frame
    // 1 shifts the boss's own colours towards red, while frame 2 drops them for fixed purples.
    if (frame == 1) inner = mix(inner, hex(0xff5a30), 0.45), outer = mix(outer, hex(0x7a1810), 0.45);
    if (frame == 2) inner = hex(0xb070ff), outer = hex(0x1a0830);
    // The gradient's small circle is centred 4 units above the middle, so the bright spot sits
    // high, as if lit from above. It lies wholly inside the outer circle, which lets the colours
    // spread over the whole disc.
    cairo_pattern_t* g = cairo_pattern_create_radial(0, -4, 2, 0, 0, R);
    cairo_pattern_add_color_stop_rgb(g, 0, inner.r, inner.g, inner.b);
    cairo_pattern_add_color_stop_rgb(g, 1, outer.r, outer.g, outer.b);
    circle(cr, 0, 0, R);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // cairo_set_source took its own reference to the pattern, so this gives up just the one held
    // here.
    cairo_pattern_destroy(g);
}

// The ink goes down 2.6 wide and the gold 1.3 wide on the same circle, which leaves 0.65 of ink on
// either side of the gold. The circle is built again for the second pass because cairo_stroke
// clears the path.
void rim(cairo_t* cr, int frame) {
    circle(cr, 0, 0, R);
    set(cr, kInk);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    circle(cr, 0, 0, R);
    set(cr, kGold);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    // Cairo's y axis points down, so these angles, 189 to 261 degrees, fall on the upper left of
    // the ring.
    cairo_arc(cr, 0, 0, R - 0.2, 1.05 * kPi, 1.45 * kPi);
    set(cr, {1, 1, 1}, 0.5);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
    // The crack starts about 18 units from the centre, at the inside of the rim on the upper
    // right, and zigzags inwards. As rim runs after the face, it crosses whatever the face has
    // drawn there.
    if (frame >= 1) {
        cairo_move_to(cr, 12, -13.5);
        cairo_line_to(cr, 9.5, -9.5);
        cairo_line_to(cr, 11.5, -7.5);
        cairo_line_to(cr, 8.5, -3.5);
        set(cr, kInk);
        cairo_set_line_width(cr, 0.7);
        cairo_stroke(cr);
    }
}

// y is the height of the inner ends, 1.2 either side of x, and the outer ends lie w away and up
// higher. A larger up makes a steeper scowl: fuse_face's 5.5 and 1.6 at y = -1.2 give a left brow
// from (-5.5, -2.8) to (-1.2, -1.2).
void angry_brows(cairo_t* cr, double x, double y, double w, double up) {
    line(cr, x - w, y - up, x - 1.2, y, kInk, 1.2);
    line(cr, x + w, y - up, x + 1.2, y, kInk, 1.2);
}

void glint_eye(cairo_t* cr, double x, double y, double r, Rgb c) {
    circle(cr, x, y, r);
    fill_ink(cr, c, 0.6);
    circle(cr, x - r * 0.3, y - r * 0.35, r * 0.35);
    set(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
}

// As in the other faces, the order of drawing is the depth: the brim and crown of the hat go over
// the top of the head, and the red collar over the chin.
void fuse_face(cairo_t* cr, int f) {
    ellipse(cr, 0, 3, 10, 9.5);
    fill_ink(cr, hex(0xe8b48a), 1);
    glint_eye(cr, -3.6, 1.5, 1.5, kInk);
    glint_eye(cr, 3.6, 1.5, 1.5, kInk);
    if (f == 1) angry_brows(cr, 0, -1.2, 5.5, 1.6);
    ellipse(cr, 0, 8, 3.4, f == 1 ? 2.2 : 1.4);
    fill_ink(cr, hex(0x7a1e22), 0.7);
    cairo_move_to(cr, -7, 6.4);
    cairo_curve_to(cr, -3, 3.8, 3, 3.8, 7, 6.4);
    cairo_curve_to(cr, 2, 5.2, -2, 5.2, -7, 6.4);
    fill_ink(cr, hex(0x2e2022), 0.6);
    ellipse(cr, 0, -5, 14, 3);
    fill_ink(cr, hex(0x3a2c36), 1);
    rrect(cr, -8, -15, 16, 10, 3);
    fill_ink(cr, hex(0x3a2c36), 1);
    line(cr, -8, -7, 8, -7, hex(0xc23b2e), 2);
    cairo_move_to(cr, 5, -12);
    cairo_curve_to(cr, 7, -16, 4, -18, 6.5, -20.5);
    set(cr, hex(0xd8c89a));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    circle(cr, 6.5, -20.5, 2.2);
    set(cr, kGold, 0.5);
    cairo_fill(cr);
    circle(cr, 6.5, -20.5, 1);
    set(cr, {1, 1, 0.85});
    cairo_fill(cr);
    // The collar runs down to y = 20, past the medallion. The round clip set in portrait_cell
    // trims it, so the shoulders need no curved lower edge.
    rrect(cr, -12, 12, 24, 8, 3);
    fill_ink(cr, hex(0xc23b2e), 1);
    for (int i = 0; i < 4; ++i) {
        rrect(cr, -7 + i * 4, 13, 2.2, 5, 0.6);
        fill_ink(cr, hex(0xe0533a), 0.5);
    }
}

void golem_face(cairo_t* cr, int f) {
    const Rgb crystal = hex(0xff6ad5);
    // The glow comes first so that the crystals and the head cover its middle and leave a halo.
    if (f == 1) {
        circle(cr, 0, -10, 12);
        set(cr, crystal, 0.35);
        cairo_fill(cr);
    }
    // Each crystal is drawn upright at its own origin and then turned by i * 0.45 radians, which
    // fans the three out. The save and restore keep one crystal's shift and turn from adding to
    // the next.
    for (int i = -1; i <= 1; ++i) {
        cairo_save(cr);
        cairo_translate(cr, i * 6, -8);
        cairo_rotate(cr, i * 0.45);
        // The middle crystal is 13 long and its neighbours 9; on frame 1 they grow to 15.6 and
        // 10.8.
        const double len = (i == 0 ? 13 : 9) * (f == 1 ? 1.2 : 1);
        cairo_move_to(cr, -2.4, 0);
        cairo_line_to(cr, -2.4, -len * 0.72);
        cairo_line_to(cr, 0, -len);
        cairo_line_to(cr, 2.4, -len * 0.72);
        cairo_line_to(cr, 2.4, 0);
        cairo_close_path(cr);
        fill_ink(cr, crystal, 0.8);
        line(cr, -0.5, -1, -0.5, -len * 0.7, hex(0xffc6f0), 0.9);
        cairo_restore(cr);
    }
    // With no current point, the first cairo_line_to in the loop acts as a move, so the outline
    // starts cleanly at its first corner.
    cairo_new_sub_path(cr);
    for (int i = 0; i < 11; ++i) {
        // Eleven evenly spaced corners, each pulled in or pushed out by its own scatter value,
        // make a rough boulder. The factor k is shared by x and y, so a corner moves along its own
        // spoke.
        const double a = i * 2 * kPi / 11, k = 0.88 + 0.14 * scatter(44, uint32_t(i));
        cairo_line_to(cr, std::cos(a) * 12 * k, 5 + std::sin(a) * 12 * k);
    }
    cairo_close_path(cr);
    fill_ink(cr, hex(0x5d6780), 1.1);
    for (int s = -1; s <= 1; s += 2) {
        circle(cr, s * 4.5, 3, 3.6);
        set(cr, crystal, 0.45);
        cairo_fill(cr);
        // Just the centre of the eye is mirrored by s; the corner offsets are not, so both eyes
        // slant the same way.
        cairo_move_to(cr, s * 4.5 - 2.4, 2.2);
        cairo_line_to(cr, s * 4.5 + 2.4, 1.6);
        cairo_line_to(cr, s * 4.5 + 1.8, 4.2);
        cairo_line_to(cr, s * 4.5 - 2, 4);
        cairo_close_path(cr);
        fill_ink(cr, hex(0xffc6f0), 0.5);
    }
    angry_brows(cr, 0, 0.5, 8.5, f == 1 ? 2.4 : 1);
    line(cr, -3.5, 10, 3.5, 10.5, kInk, 0.9);
    if (f == 1) {
        line(cr, 7, -3, 9, 3, kInk, 0.6);
        line(cr, 9, 3, 7, 7, kInk, 0.6);
    }
}

void jaws_face(cairo_t* cr, int f) {
    rrect(cr, -15, -11, 30, 14, 3);
    fill_ink(cr, hex(0x7a8290), 1.1);
    for (int s = -1; s <= 1; s += 2) {
        circle(cr, s * 7, -4.5, 3.8);
        fill_ink(cr, hex(0x474d59), 0.7);
        ellipse(cr, s * 7, -4, 2.6, f == 1 ? 2.4 : 1.3);
        fill_ink(cr, hex(0xffe0a0), 0.5);
        line(cr, -s * 11.5 + s * 0, -10, s * 3, -8 + (f == 1 ? 0.5 : 1.5), kInk, 1.1);
    }
    // The mouth, lower teeth and lower jaw are placed from this value, so changing it moves them
    // together. Shut, the lower tips are at 5.5 and the jaw starts at 8; on frame 1 they are at 10
    // and 12.5.
    const double open = f == 1 ? 6 : 1.5;
    rrect(cr, -12, 3, 24, open + 1, 1);
    set(cr, hex(0x7a2010));
    cairo_fill(cr);
    if (f == 1) {
        ellipse(cr, 0, 3 + open / 2, 10, open / 2);
        set(cr, hex(0xff8026), 0.85);
        cairo_fill(cr);
    }
    // The triangles of both rows gather in one path, which the fill_ink after the loop paints in
    // one go.
    for (int i = 0; i < 6; ++i) {
        const double x = -11 + i * 4;
        cairo_move_to(cr, x, 3);
        cairo_line_to(cr, x + 2, 6);
        cairo_line_to(cr, x + 4, 3);
        cairo_close_path(cr);
        cairo_move_to(cr, x, 4 + open + 3);
        cairo_line_to(cr, x + 2, 4 + open);
        cairo_line_to(cr, x + 4, 4 + open + 3);
        cairo_close_path(cr);
    }
    fill_ink(cr, hex(0xe6e2d4), 0.4);
    // The jaw starts half a unit above the base of the lower teeth, and being drawn later it hides
    // their roots.
    rrect(cr, -14, 4 + open + 2.5, 28, 7, 2);
    fill_ink(cr, hex(0x7a8290), 1.1);
    cairo_rectangle(cr, -15, 0.5, 30, 2.2);
    set(cr, hex(0xf2b632));
    cairo_fill(cr);
    // The slanted stripes share the band's top and bottom, 0.5 and 2.7, so they end flush with it.
    // They too form one path and are filled together.
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, -14 + i * 5, 2.7);
        cairo_line_to(cr, -12 + i * 5, 0.5);
        cairo_line_to(cr, -11 + i * 5, 0.5);
        cairo_line_to(cr, -13 + i * 5, 2.7);
        cairo_close_path(cr);
    }
    set(cr, kInk);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) bolt(cr, -12 + i * 8, -9, 0.8);
}

void termite_face(cairo_t* cr, int f) {
    const Rgb shell = hex(0xd8a860), dark = hex(0x8a5a2a);
    // Feelers and mandibles go down before the head, whose ellipse then hides where they join it.
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, s * 3, -7);
        cairo_curve_to(cr, s * 7, -14, s * 10, -16, s * 13, -17 + (f == 1 ? -2 : 0));
        set(cr, kInk);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // Mandibles.
        cairo_move_to(cr, s * 3, 9);
        cairo_curve_to(cr, s * 9, 10, s * 9, 15, s * 2, 17 + (f == 1 ? 1 : 0));
        cairo_curve_to(cr, s * 6, 13, s * 5, 12, s * 2, 11);
        cairo_close_path(cr);
        fill_ink(cr, dark, 0.8);
    }
    ellipse(cr, 0, 2, 11, 10);
    fill_ink(cr, shell, 1.1);
    ellipse(cr, -3, -2, 5, 3);
    set(cr, {1, 1, 1}, 0.3);
    cairo_fill(cr);
    glint_eye(cr, -5, 2, 2, f == 1 ? hex(0xd02a20) : kInk);
    glint_eye(cr, 5, 2, 2, f == 1 ? hex(0xd02a20) : kInk);
    if (f == 1) angry_brows(cr, 0, -0.5, 7.5, 2);
    // A crown of chewed wood.
    cairo_move_to(cr, -7, -6);
    // The crown's base at y = -6 lies below the top of the head at -8, so the crown sits on the
    // head without a gap.
    cairo_line_to(cr, -6, -12);
    cairo_line_to(cr, -3, -8.5);
    cairo_line_to(cr, 0, -13.5);
    cairo_line_to(cr, 3, -8.5);
    cairo_line_to(cr, 6, -12);
    cairo_line_to(cr, 7, -6);
    cairo_close_path(cr);
    fill_ink(cr, kGold, 0.8);
}

void engine_face(cairo_t* cr, int f) {
    rrect(cr, -4, -17, 8, 9, 1.5);
    fill_ink(cr, hex(0x2e2a30), 0.9);
    for (int i = 0; i < 3; ++i) {
        circle(cr, 3 + i * 4, -18 - i * 2.5, 2.4 + i * 0.8);
        set(cr, f == 1 ? hex(0x505058) : hex(0xd8d4d0), 0.9);
        cairo_fill(cr);
    }
    // The boiler's top is at y = -10 and the chimney's foot at -8, so the boiler has to be drawn
    // after it to cover the join.
    circle(cr, 0, 2, 12);
    fill_ink(cr, hex(0x3a3a44), 1.1);
    circle(cr, 0, 2, 9);
    fill_ink(cr, hex(0x54545e), 0.8);
    circle(cr, 0, -3.5, 3.2);
    fill_ink(cr, hex(0xffe08a), 0.7);
    glint_eye(cr, -4.5, 2.5, 1.6, f == 1 ? hex(0xff4a30) : hex(0xffd060));
    glint_eye(cr, 4.5, 2.5, 1.6, f == 1 ? hex(0xff4a30) : hex(0xffd060));
    if (f == 1) angry_brows(cr, 0, 0.5, 6, 1.8);
    // With y pointing down, this arc runs along the bottom of its circle and reads as a smile,
    // which stays the same on both frames.
    cairo_arc(cr, 0, 6, 3.5, 0.15 * kPi, 0.85 * kPi);
    set(cr, kInk);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    cairo_move_to(cr, -11, 12);
    cairo_line_to(cr, 11, 12);
    cairo_line_to(cr, 7, 18);
    cairo_line_to(cr, -7, 18);
    cairo_close_path(cr);
    fill_ink(cr, hex(0xc23b2e), 0.9);
    // The bars are 2.6 apart at the top and 2 at the bottom, so they lean inwards with the
    // tapering plate behind them.
    for (int i = -2; i <= 2; ++i) line(cr, i * 2.6, 12.5, i * 2, 17.5, kInk, 0.5);
}

void hand_face(cairo_t* cr, int f) {
    const Rgb skin = f == 1 ? hex(0x7aa08a) : hex(0x8ab09a);
    rrect(cr, -13, 12, 26, 8, 2);
    fill_ink(cr, hex(0x6a625a), 1);
    for (int i = 0; i < 4; ++i) {
        const double x = -7.5 + i * 5;
        // The two middle fingers are longer. Only the tips move with len, as each finger ends at 2
        // - len + len + 2 = 4, below the palm's top edge at -1, and the palm drawn later covers
        // the ends.
        const double len = i == 1 || i == 2 ? 15 : 12;
        rrect(cr, x - 2.2, 2 - len, 4.4, len + 2, 2.2);
        fill_ink(cr, skin, 0.9);
    }
    cairo_save(cr);
    cairo_translate(cr, -10, 5);
    // A negative angle turns anticlockwise on screen, so the thumb leans out to the left.
    cairo_rotate(cr, -0.6);
    rrect(cr, -2.3, -9, 4.6, 11, 2.3);
    fill_ink(cr, skin, 0.9);
    cairo_restore(cr);
    rrect(cr, -10, -1, 20, 14, 5);
    fill_ink(cr, skin, 1);
    // On frame 1 the white opens from 2.6 to 3.4 high while the pupil keeps its size, which gives
    // a stare.
    ellipse(cr, 0, 5.5, 4.2, f == 1 ? 3.4 : 2.6);
    fill_ink(cr, hex(0xf4f0d8), 0.7);
    circle(cr, 0, 5.5, 1.6);
    set(cr, f == 1 ? hex(0xd02a20) : hex(0x3a6a40));
    cairo_fill(cr);
    line(cr, -5, 1.5, 5, 1.5 + (f == 1 ? 1.2 : 0), kInk, 0.8);
    for (int i = 0; i < 3; ++i) {
        circle(cr, -8 + i * 8, 17.5, 1.1);
        set(cr, hex(0x9ad8ff), 0.8);
        cairo_fill(cr);
    }
}

void salamander_face(cairo_t* cr, int f) {
    const Rgb skin = hex(0xe0582a);
    if (f == 1)
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, i * 6 - 3, -6);
            cairo_curve_to(cr, i * 6 - 3, -12, i * 6, -14, i * 6, -18);
            cairo_curve_to(cr, i * 6 + 1, -14, i * 6 + 3, -12, i * 6 + 3, -6);
            cairo_close_path(cr);
            fill_ink(cr, hex(0xffc247), 0.6);
        }
    ellipse(cr, 0, 4, 14, 10);
    fill_ink(cr, skin, 1.1);
    for (int i = 0; i < 4; ++i) {
        circle(cr, -8 + i * 5.4, -1 + (i % 2) * 2, 1.4);
        set(cr, hex(0xffd23a));
        cairo_fill(cr);
    }
    for (int s = -1; s <= 1; s += 2) {
        // These skin-coloured domes rise above the outline of the head, so the eyes bulge like an
        // amphibian's.
        circle(cr, s * 6.5, -3, 3.4);
        fill_ink(cr, skin, 0.9);
        glint_eye(cr, s * 6.5, -3, 2.2, hex(0xffe06a));
        // The slit goes over the finished eye and crosses its glint; glint_eye itself draws no
        // pupil.
        line(cr, s * 6.5, -4.6, s * 6.5, -1.4, kInk, 0.9);
    }
    if (f == 1) angry_brows(cr, 0, -6, 9, 1.6);
    cairo_move_to(cr, -9, 8);
    cairo_curve_to(cr, -3, 11, 3, 11, 9, 8);
    set(cr, kInk);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
}

void catfish_face(cairo_t* cr, int f) {
    const Rgb skin = hex(0x5a7890);
    for (int s = -1; s <= 1; s += 2)
        for (int i = 0; i < 2; ++i) {
            // One path is stroked twice, 1.1 wide in ink and then 0.5 in skin, leaving a 0.3 ink
            // edge on each side. The first stroke must preserve the path or the second would have
            // nothing to draw.
            cairo_move_to(cr, s * 7, 6 + i * 2);
            cairo_curve_to(cr, s * 13, 7 + i * 4, s * 14, 12 + i * 3, s * (11 + i * 3), 16 + i * 1.5);
            set(cr, kInk);
            cairo_set_line_width(cr, 1.1);
            cairo_stroke_preserve(cr);
            set(cr, skin);
            cairo_set_line_width(cr, 0.5);
            cairo_stroke(cr);
        }
    ellipse(cr, 0, 1, 15, 11);
    fill_ink(cr, skin, 1.1);
    ellipse(cr, 0, 6, 11, 4);
    set(cr, hex(0xb8c8d0), 0.6);
    cairo_fill(cr);
    for (int s = -1; s <= 1; s += 2) {
        circle(cr, s * 8, -3, 2.4);
        fill_ink(cr, hex(0xe8ecf0), 0.6);
        // The shift of 0.4 is not multiplied by s, so both pupils look the same way.
        circle(cr, s * 8 + 0.4, -2.6, 1.2);
        set(cr, hex(0xc8d0d8));
        cairo_fill(cr);
    }
    if (f == 1) angry_brows(cr, 0, -6.5, 10, 1.6);
    cairo_move_to(cr, -9, 5);
    // The path is left open, and filling closes it with a straight line between the corners at y =
    // 5. The curve's lowest point lies three quarters of the way to its control points: about 6.9
    // normally and 8.75 on frame 1.
    cairo_curve_to(cr, -4, f == 1 ? 10 : 7.5, 4, f == 1 ? 10 : 7.5, 9, 5);
    fill_ink(cr, hex(0x2a2a40), 0.8);
    shine(cr, -8, -7, 8, 2, 0.3);
}

// Takes no frame, since this boss has one portrait id.
void heart_face(cairo_t* cr) {
    cairo_move_to(cr, 0, 14);
    cairo_curve_to(cr, -16, 4, -14, -12, -5, -11);
    cairo_curve_to(cr, -2, -11, 0, -8, 0, -6);
    cairo_curve_to(cr, 0, -8, 2, -11, 5, -11);
    cairo_curve_to(cr, 14, -12, 16, 4, 0, 14);
    cairo_close_path(cr);
    fill_ink(cr, hex(0xc0203a), 1.2);
    for (int i = 0; i < 3; ++i) {
        // The start points are 6 units apart and the end points 2, so the gold veins draw together
        // towards the heart's point.
        cairo_move_to(cr, -7 + i * 6, -7);
        cairo_curve_to(cr, -6 + i * 5, -2, -4 + i * 4, 2, -2 + i * 2, 8);
        set(cr, kGold);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    for (int s = -1; s <= 1; s += 2) {
        rrect(cr, s * 3.5 - 1.6, -16, 3.2, 6, 1.4);
        fill_ink(cr, hex(0x8a1828), 0.8);
    }
    shine(cr, -9, -8, 5, 2, 0.35);
}

void mother_face(cairo_t* cr, int f) {
    // Frame 2 swaps the palette as well as adding the halo; frame 1 keeps the normal colours and
    // gains the brows.
    const Rgb body = f == 2 ? hex(0x2a1840) : hex(0x6a3a8a);
    const Rgb eye = f == 2 ? hex(0xff4af0) : hex(0xffd040);
    if (f == 2) {
        circle(cr, 0, 2, 16);
        set(cr, eye, 0.25);
        cairo_fill(cr);
    }
    for (int i = -2; i <= 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, i * 4.5, -6);
        cairo_rotate(cr, i * 0.3);
        cairo_move_to(cr, -1.8, 0);
        // The spikes step down from the middle: 13 units high at i = 0, 10.5 at 1 and 8 at 2.
        cairo_line_to(cr, 0, -8 - (2 - std::abs(i)) * 2.5);
        cairo_line_to(cr, 1.8, 0);
        cairo_close_path(cr);
        fill_ink(cr, f == 2 ? hex(0xff6ad5) : kGold, 0.7);
        cairo_restore(cr);
    }
    ellipse(cr, 0, 4, 12, 12);
    fill_ink(cr, body, 1.1);
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, s * 5, 1, 3.2, 2.2);
        fill_ink(cr, eye, 0.6);
        ellipse(cr, s * 5, 1, 0.8, 2);
        set(cr, kInk);
        cairo_fill(cr);
    }
    circle(cr, 0, 7, 1.8);
    fill_ink(cr, eye, 0.5);
    if (f >= 1) angry_brows(cr, 0, -2.4, 8.5, 1.8);
    cairo_arc(cr, 0, 10, 4, 0.2 * kPi, 0.8 * kPi);
    set(cr, kInk);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
}

}  // namespace

// Expects an id that is_portrait accepts and does not check it. The context's transform and clip
// are put back before returning, so cells can be drawn one after another.
void portrait_cell(cairo_t* cr, uint32_t id, int w, int h) {
    struct Face {
        uint32_t first;
        Rgb inner, outer;
    };
    // The rows must stay in ascending order of first, because the lookup below keeps the last one
    // that is not above id. A new boss needs a row here, its ids in is_portrait and a case in the
    // switch; without the case it would get mother_face.
    const Face faces[] = {
        {4096, hex(0xd88a4a), hex(0x5a2a1a)}, {4154, hex(0x8aa0d8), hex(0x23284a)},
        {4185, hex(0xd8b060), hex(0x3a3430)}, {4239, hex(0xc8a070), hex(0x4a3420)},
        {4297, hex(0xd07a50), hex(0x3a2226)}, {4340, hex(0x7ab0a0), hex(0x1e3a36)},
        {4404, hex(0xffb050), hex(0x5a1a10)}, {4451, hex(0x6aa8d0), hex(0x142a40)},
        {4480, hex(0xe86060), hex(0x3a0a18)}, {4540, hex(0xc890e0), hex(0x2a1438)},
    };
    const Face* face = &faces[0];
    // For id 4155 the rows 4096 and 4154 match and 4185 does not, so the face is 4154 and the
    // frame 1. Id 4542 ends on 4540 with frame 2.
    for (const Face& f : faces)
        if (id >= f.first) face = &f;
    const int frame = int(id - face->first);
    cairo_save(cr);
    // The origin moves to the middle of the cell in pixels first, and the scale then makes the
    // cell 40 units across. An 80 by 80 cell gets a scale of 2; unequal sides would stretch the
    // portrait.
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, w / 40.0, h / 40.0);
    medallion(cr, face->inner, face->outer, frame);
    // Cairo can only narrow a clip, so this inner save is what lets the rim be drawn unclipped
    // afterwards.
    cairo_save(cr);
    // The clip stops at 17.9, within the rim's ink band of 17.2 to 19.8, so the rim covers the cut
    // edge of the face.
    circle(cr, 0, 0, R - 0.6);
    cairo_clip(cr);
    switch (face->first) {
        case 4096: fuse_face(cr, frame); break;
        case 4154: golem_face(cr, frame); break;
        case 4185: jaws_face(cr, frame); break;
        case 4239: termite_face(cr, frame); break;
        case 4297: engine_face(cr, frame); break;
        case 4340: hand_face(cr, frame); break;
        case 4404: salamander_face(cr, frame); break;
        case 4451: catfish_face(cr, frame); break;
        case 4480: heart_face(cr); break;
        default: mother_face(cr, frame); break;
    }
    cairo_restore(cr);
    rim(cr, frame);
    cairo_restore(cr);
}

}  // namespace kestrova::art::boss
