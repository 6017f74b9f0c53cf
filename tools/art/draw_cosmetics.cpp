// The worn dynamite looks, each drawn as what its name says: the
// watermelon, the candy cane, the bubblegum, the pumpkin and the royal
// sticks. Three frames each: the fuse's spark grows as it burns.
#include <array>
#include <cmath>

#include "draw.hpp"
#include "paint.hpp"

namespace kestrova::art {
namespace {

using namespace paint;

// The fuse from (x, y) curling up to its burning tip.
void fuse(cairo_t* cr, double x, double y, int frame) {
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + 4, y - 5, x + 8, y - 3, x + 9, y - 8);
    set(cr, kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The spark sits on the curve's end point, (x + 9, y - 8), so both must move together. Frames
    // 0, 1 and 2 give radii 3, 4 and 5, and the white core stays at half of that.
    const double r = 3 + frame;
    circle(cr, x + 9, y - 8, r);
    set(cr, hex(0xffe08a));
    cairo_fill(cr);
    circle(cr, x + 9, y - 8, r * 0.5);
    set(cr, {1, 1, 1});
    cairo_fill(cr);
}

// The sticks are 8 wide but 7 apart, so each covers one unit of the stick to its left. Together
// they span cx - 11 to cx + 11 and cy - 11 to cy + 13; callers place bands, highlights and fuses
// by these numbers.
void three_sticks(cairo_t* cr, double cx, double cy, Rgb stick) {
    for (int i = -1; i <= 1; ++i) {
        rrect(cr, cx + i * 7 - 4, cy - 11, 8, 24, 3);
        fill_ink(cr, stick, 2);
    }
}

void watermelon(cairo_t* cr, double cx, double cy, int frame) {
    circle(cr, cx, cy, 17);
    fill_ink(cr, hex(0x2f7a34), 3);
    // The clip trims the stripes, which run past the rind at both ends. It has to be lifted again
    // before the cap and fuse, which stand outside this circle and would be cut away.
    cairo_save(cr);
    circle(cr, cx, cy, 15.5);
    cairo_clip(cr);
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, cx + i * 7, cy - 18);
        cairo_curve_to(cr, cx + i * 7 + 3, cy - 6, cx + i * 7 - 3, cy + 6, cx + i * 7, cy + 18);
        set(cr, hex(0x86c850));
        cairo_set_line_width(cr, 2.6);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // A slice cut out of the front: red flesh and black seeds.
    cairo_move_to(cr, cx - 10, cy + 4);
    cairo_line_to(cr, cx + 10, cy + 4);
    // With y growing downward, 0 to kPi sweeps through the bottom, so the slice hangs below its
    // straight cut.
    cairo_arc(cr, cx, cy + 4, 10, 0, kPi);
    cairo_close_path(cr);
    fill_ink(cr, hex(0xf04a5a), 2);
    // Only the arc is traced again, leaving the pale rind off the straight edge.
    cairo_arc(cr, cx, cy + 4, 10, 0, kPi);
    set(cr, hex(0xf4f0d0));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, cx - 5 + i * 5, cy + 8 + (i % 2) * 2, 1.1, 1.7);
        set(cr, kInk);
        cairo_fill(cr);
    }
    shine(cr, cx - 11, cy - 12, 8, 4);
    rrect(cr, cx - 3, cy - 19, 6, 4, 1.5);
    fill_ink(cr, hex(0x5b4632), 1.5);
    fuse(cr, cx, cy - 19, frame);
}

void candy_cane(cairo_t* cr, double cx, double cy, int frame) {
    // Each stick is finished before the next one overlaps it: white fill, clipped stripes, then
    // the outline last so that no stripe runs over the ink. Filling and clipping both use up the
    // path, hence the same rrect three times.
    for (int i = -1; i <= 1; ++i) {
        const double x = cx + i * 7 - 4;
        rrect(cr, x, cy - 11, 8, 24, 3);
        set(cr, hex(0xfaf6f0));
        cairo_fill(cr);
        cairo_save(cr);
        rrect(cr, x, cy - 11, 8, 24, 3);
        cairo_clip(cr);
        // The range overshoots the stick so that the slanted stripes reach both ends: at the left
        // they start from cy - 19 to cy + 23, while the stick covers cy - 11 to cy + 13.
        for (int k = -2; k < 6; ++k) {
            cairo_move_to(cr, x - 2, cy - 11 + k * 6 + 4);
            cairo_line_to(cr, x + 10, cy - 11 + k * 6);
            set(cr, hex(0xe0303a));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
        rrect(cr, x, cy - 11, 8, 24, 3);
        set(cr, kInk);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Tied with a green ribbon and its bow.
    cairo_rectangle(cr, cx - 12, cy - 1, 24, 4.5);
    fill_ink(cr, hex(0x3a9a4a), 1.5);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx, cy + 1);
        cairo_line_to(cr, cx + side * 8, cy - 4);
        cairo_line_to(cr, cx + side * 8, cy + 6);
        cairo_close_path(cr);
        fill_ink(cr, hex(0x4ab85a), 1.5);
    }
    fuse(cr, cx, cy - 11, frame);
}

void bubblegum(cairo_t* cr, double cx, double cy, int frame) {
    // The sticks, their band and the fuse are all centred on cx - 3, which leaves the right side
    // to the bubble; shift one and the others must follow.
    three_sticks(cr, cx - 3, cy, hex(0xf07ab4));
    cairo_rectangle(cr, cx - 15, cy - 1, 24, 5);
    fill_ink(cr, hex(0xfad0e4), 1.5);
    // The bubble blown off the side.
    circle(cr, cx + 12, cy + 2, 10);
    set(cr, hex(0xff9ccc), 0.85);
    cairo_fill_preserve(cr);
    set(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    circle(cr, cx + 9, cy - 1, 3);
    set(cr, {1, 1, 1}, 0.75);
    cairo_fill(cr);
    fuse(cr, cx - 3, cy - 11, frame);
}

void pumpkin(cairo_t* cr, double cx, double cy, int frame) {
    // The middle lobe comes last so that it overlaps both side lobes. Comparing dx with 0 is exact
    // here, as it only takes these three literals.
    for (const double dx : {-9.0, 9.0, 0.0}) {
        ellipse(cr, cx + dx, cy + 2, dx == 0 ? 10 : 9, 14);
        fill_ink(cr, dx == 0 ? hex(0xf28a24) : hex(0xe07418), 2.5);
    }
    // The carved face, lit from inside.
    const Rgb glow = hex(0xffe060);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx + side * 7, cy - 3);
        cairo_line_to(cr, cx + side * 3, cy + 2);
        cairo_line_to(cr, cx + side * 10, cy + 2);
        cairo_close_path(cr);
        fill_ink(cr, glow, 1.2);
    }
    cairo_move_to(cr, cx - 9, cy + 6);
    // The upper lip zigzags in steps of 3: even points lie at cy + 11, odd ones at cy + 8.
    for (int i = 0; i <= 6; ++i) cairo_line_to(cr, cx - 9 + i * 3, cy + 6 + (i % 2 ? 2 : 5));
    cairo_line_to(cr, cx + 9, cy + 9);
    cairo_curve_to(cr, cx + 5, cy + 13, cx - 5, cy + 13, cx - 9, cy + 9);
    cairo_close_path(cr);
    fill_ink(cr, glow, 1.2);
    rrect(cr, cx - 2.5, cy - 16, 5, 6, 1.5);
    fill_ink(cr, hex(0x4a7a2a), 1.5);
    shine(cr, cx - 14, cy - 7, 4, 8, 0.35);
    fuse(cr, cx, cy - 16, frame);
}

void royal(cairo_t* cr, double cx, double cy, int frame) {
    three_sticks(cr, cx, cy, hex(0xf2c14e));
    // The highlights repeat the 7 unit spacing of three_sticks and lie left of each stick's
    // middle.
    for (int i = -1; i <= 1; ++i) line(cr, cx + i * 7 - 1.5, cy - 8, cx + i * 7 - 1.5, cy + 9, {1, 1, 1}, 1.5, 0.45);
    cairo_rectangle(cr, cx - 12, cy - 1, 24, 6);
    fill_ink(cr, hex(0x6a2a9a), 1.5);
    // The crown on the band, a ruby at its front.
    cairo_move_to(cr, cx - 8, cy + 1);
    cairo_line_to(cr, cx - 8, cy - 8);
    cairo_line_to(cr, cx - 4, cy - 4);
    cairo_line_to(cr, cx, cy - 10);
    cairo_line_to(cr, cx + 4, cy - 4);
    cairo_line_to(cr, cx + 8, cy - 8);
    cairo_line_to(cr, cx + 8, cy + 1);
    cairo_close_path(cr);
    fill_ink(cr, hex(0xffd84a), 1.8);
    circle(cr, cx, cy - 2, 2);
    fill_ink(cr, hex(0xe02a4a), 1);
    // The fuse leaves from the right stick, since the crown's middle point rises to cy - 10 in
    // front of the centre one.
    fuse(cr, cx + 7, cy - 11, frame);
}

}  // namespace

// The looks have fixed sizes; s moves only their centre. The 6 units downward make room for the
// fuse: the watermelon's spark reaches highest, 27 above the cell's middle in frame 2 (6 - 1 - 19
// - 8 - 5). Any look outside 0 to 3 draws the royal sticks.
void draw_worn_dynamite(cairo_t* cr, int look, int frame, double s) {
    const double cx = s / 2, cy = s / 2 + 6;
    switch (look) {
        case 0: watermelon(cr, cx, cy - 1, frame); break;
        case 1: candy_cane(cr, cx, cy, frame); break;
        case 2: bubblegum(cr, cx, cy, frame); break;
        case 3: pumpkin(cr, cx, cy, frame); break;
        default: royal(cr, cx, cy, frame); break;
    }
}

}  // namespace kestrova::art
