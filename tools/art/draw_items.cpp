// The items lying in the arena, each a round badge with a bold symbol of its
// own shape, so no two read alike even without their colours (a player who
// cannot tell the badges' colours apart still tells the boot from the flame);
// and the gold: nuggets and the miner's bag, big enough to see in a crowd.
#include <array>
#include <cmath>

#include "draw.hpp"
#include "paint.hpp"

namespace kestrova::art {
namespace {

using namespace paint;

constexpr Rgb kWhite{1, 1, 1};
constexpr Rgb kCream = hex(0xfff6e0);
constexpr Rgb kStick = hex(0xd6403a);

// A light rim round the ink outline keeps a dark badge from sinking into a
// dark floor (termal's basalt, a dark mine under its lamps); on a light
// floor the ink inside it carries the edge instead. The rim is the badge's
// own colour lifted, so it never reads as another kind's.
void badge(cairo_t* cr, Rgb c, double s) {
    // The discs are stacked from back to front, each covering the middle of the one before. At s =
    // 64 the shadow has radius 29.5 around y = 34 and ends at 63.5, half a unit inside the cell;
    // the rim has the same radius two units higher, so the shadow shows just as a sliver below.
    circle(cr, s / 2, s / 2 + 2, s / 2 - 2.5);
    set(cr, kInk, 0.35);
    cairo_fill(cr);
    circle(cr, s / 2, s / 2, s / 2 - 2.5);
    set(cr, lighter(c, 0.62));
    cairo_fill(cr);
    // The coloured disc is 3.5 units smaller in radius than the rim, and that difference is what
    // leaves the rim visible outside the ink.
    circle(cr, s / 2, s / 2, s / 2 - 6);
    fill_ink(cr, c, 3);
    // The inner ring has radius s / 2 - 10, so s must be above 20 for it to exist.
    circle(cr, s / 2, s / 2, s / 2 - 10);
    set(cr, darker(c, 0.18));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    shine(cr, s / 2 - 14, 10, 14, 4);
}

void plus(cairo_t* cr, double x, double y, double r) {
    line(cr, x - r, y, x + r, y, kInk, 6.5);
    line(cr, x, y - r, x, y + r, kInk, 6.5);
    line(cr, x - r, y, x + r, y, kWhite, 3.5);
    line(cr, x, y - r, x, y + r, kWhite, 3.5);
}

// Lays down the path and leaves filling to the caller, so one shape serves as outlined flame and
// as plain glowing core. The tip is 1.4 r above cy and the base r below, so the flame sits high on
// its centre: r = 11 gives a height of 26.4 and a width of about 15.7.
void flame_path(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx, cy - r * 1.4);
    cairo_curve_to(cr, cx + r * 0.9, cy - r * 0.4, cx + r, cy + r * 0.6, cx, cy + r);
    cairo_curve_to(cr, cx - r, cy + r * 0.6, cx - r * 0.9, cy - r * 0.4, cx, cy - r * 1.4);
    cairo_close_path(cr);
}

// The sizes scale with k but the ink widths do not, so a small bundle keeps a bold outline. Sticks
// are 8k wide at a step of 7k and overlap by k; at 0.75 that is 6 wide, 5.25 apart. The band is
// 24k wide against 22k for the three sticks, so it sticks out by k at both ends.
void sticks(cairo_t* cr, double cx, double cy, double k) {
    for (int i = -1; i <= 1; ++i) {
        rrect(cr, cx + i * 7 * k - 4 * k, cy - 11 * k, 8 * k, 24 * k, 3 * k);
        fill_ink(cr, kStick, 2);
    }
    cairo_rectangle(cr, cx - 12 * k, cy - 1 * k, 24 * k, 5 * k);
    fill_ink(cr, hex(0x5b4632), 1.5);
    // The fuse starts on the top edge of the middle stick, cy - 11k, and so has to move with the
    // sticks.
    cairo_move_to(cr, cx, cy - 11 * k);
    cairo_curve_to(cr, cx + 4 * k, cy - 16 * k, cx + 8 * k, cy - 14 * k, cx + 9 * k, cy - 19 * k);
    set(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The point (x, y) lies inside the boot, not at a corner: the drawing runs from x - 8k to x + 15k
// and from y - 14k to y + 7.5k. Callers shift x to the left to make room for the toe.
void boot(cairo_t* cr, double x, double y, double k, Rgb c) {
    // Shaft, heel, the toe pointing right and a thick sole.
    cairo_move_to(cr, x - 7 * k, y - 14 * k);
    cairo_line_to(cr, x + 4 * k, y - 14 * k);
    cairo_line_to(cr, x + 4 * k, y - 3 * k);
    cairo_curve_to(cr, x + 10 * k, y - 3 * k, x + 15 * k, y - 1 * k, x + 15 * k, y + 4 * k);
    cairo_line_to(cr, x + 15 * k, y + 7 * k);
    cairo_line_to(cr, x - 8 * k, y + 7 * k);
    cairo_close_path(cr);
    fill_ink(cr, c, 2.5);
    // The sole is drawn over the finished upper and reaches half a k below it, hiding its lower
    // edge.
    cairo_rectangle(cr, x - 8 * k, y + 4 * k, 23 * k, 3.5 * k);
    fill_ink(cr, hex(0x3a2a20), 1.5);
    line(cr, x - 7 * k, y - 10 * k, x + 4 * k, y - 10 * k, darker(c, 0.35), 2);
}

// The offsets are fixed units from the centre and s merely places that centre. Some symbols reach
// 20 units out, while the badge's inner ring at s = 64 has radius 22, so a smaller s would push
// them over the edge. To resize an icon, scale the cairo context instead.
void item_symbol(cairo_t* cr, int kind, double s) {
    const double c = s / 2;
    switch (kind) {
        case 0:  // BombUp: a bundle of dynamite and a plus
            sticks(cr, c - 5, c + 4, 0.75);
            plus(cr, c + 12, c - 9, 6);
            break;
        case 1:  // FireUp: one flame and a plus
            flame_path(cr, c - 3, c + 4, 11);
            fill_ink(cr, hex(0xffc23a), 2.5);
            // The core sits 4 units lower than the outer flame but is much smaller: its base is at
            // c + 13 against c + 15, so a strip of the outer colour remains below it.
            flame_path(cr, c - 3, c + 8, 5);
            set(cr, kCream);
            cairo_fill(cr);
            plus(cr, c + 12, c - 10, 5.5);
            break;
        case 2:  // FullFire: a blaze of three flames under a crown of rays
            // Eight rays, 45 degrees apart, run from 15 to 19 units around (c, c + 2). They come
            // first so that the flames lie over them, and the middle flame comes last to stand in
            // front of its two neighbours.
            for (int i = 0; i < 8; ++i) {
                const double a = i * kPi / 4;
                line(cr, c + std::cos(a) * 15, c + 2 + std::sin(a) * 15, c + std::cos(a) * 19, c + 2 + std::sin(a) * 19, kCream, 3);
            }
            flame_path(cr, c - 8, c + 6, 7);
            fill_ink(cr, hex(0xffb020), 2);
            flame_path(cr, c + 8, c + 6, 7);
            fill_ink(cr, hex(0xffb020), 2);
            flame_path(cr, c, c + 3, 11);
            fill_ink(cr, hex(0xffe070), 2.5);
            break;
        case 3:  // SpeedUp: a lightning bolt
            cairo_move_to(cr, c + 4, c - 17);
            cairo_line_to(cr, c - 10, c + 2);
            cairo_line_to(cr, c - 1, c + 2);
            cairo_line_to(cr, c - 5, c + 17);
            cairo_line_to(cr, c + 11, c - 4);
            cairo_line_to(cr, c + 2, c - 4);
            cairo_close_path(cr);
            fill_ink(cr, hex(0xfff06a), 2.5);
            break;
        case 4:  // Kick: a boot kicking a bomb away
            boot(cr, c - 8, c + 3, 0.95, kCream);
            circle(cr, c + 13, c - 7, 6);
            fill_ink(cr, hex(0x2a2a30), 2);
            // Two short speed lines end left of the bomb, whose edge is at c + 7, so it seems to
            // fly up and to the right.
            for (int i = 0; i < 2; ++i) line(cr, c + 3 + i * 2, c - 15 + i * 4, c - 1 + i * 2, c - 15 + i * 4, kWhite, 2);
            break;
        case 5:  // Glove: a mitt held up, thumb out
            rrect(cr, c - 11, c - 3, 22, 17, 6);
            fill_ink(cr, kCream, 2.5);
            for (int i = 0; i < 4; ++i) {
                // Four fingers 5.2 wide at a step of 5.6 span 3 * 5.6 + 5.2 = 22, exactly the
                // palm's width. The first and last start 3 units lower. All reach below the palm's
                // top at c - 3, which leaves no gap at the knuckles.
                rrect(cr, c - 11 + i * 5.6, c - 15 + (i == 0 || i == 3 ? 3 : 0), 5.2, 14, 2.6);
                fill_ink(cr, kCream, 2);
            }
            // Translating before rotating makes the thumb turn about its own root at (c - 12, c +
            // 3). The angle of -0.7 radians is about 40 degrees anticlockwise, as y points down.
            // Without the restore, the cuff and whatever is drawn next would be tilted too.
            cairo_save(cr);
            cairo_translate(cr, c - 12, c + 3);
            cairo_rotate(cr, -0.7);
            rrect(cr, -3, -9, 6, 12, 3);
            fill_ink(cr, kCream, 2);
            cairo_restore(cr);
            cairo_rectangle(cr, c - 11, c + 12, 22, 5);
            fill_ink(cr, hex(0xd03a30), 2);
            break;
        case 6:  // Remote: a plunger box, its handle up, its wire out
            rrect(cr, c - 12, c - 2, 24, 15, 3);
            fill_ink(cr, hex(0xd8d8e0), 2.5);
            line(cr, c, c - 2, c, c - 13, kInk, 4);
            rrect(cr, c - 10, c - 17, 20, 5, 2);
            fill_ink(cr, hex(0xd03a30), 2);
            cairo_move_to(cr, c + 12, c + 8);
            cairo_curve_to(cr, c + 18, c + 8, c + 16, c + 16, c + 20, c + 16);
            set(cr, kInk);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            circle(cr, c - 6, c + 5, 2.2);
            set(cr, hex(0x40d040));
            cairo_fill(cr);
            break;
        case 7:  // Pierce: an arrow driven through a block
            cairo_rectangle(cr, c - 7, c - 11, 14, 22);
            fill_ink(cr, hex(0x9a8a7c), 2.5);
            line(cr, c - 7, c, c + 7, c, darker(hex(0x9a8a7c), 0.35), 1.5);
            line(cr, c - 18, c + 10, c + 12, c - 9, kInk, 6);
            line(cr, c - 18, c + 10, c + 12, c - 9, kWhite, 3);
            // The head goes on after both strokes of the shaft, to cover their end at (c + 12, c -
            // 9).
            cairo_move_to(cr, c + 19, c - 14);
            cairo_line_to(cr, c + 6, c - 12);
            cairo_line_to(cr, c + 14, c - 2);
            cairo_close_path(cr);
            fill_ink(cr, kWhite, 2);
            line(cr, c - 18, c + 10, c - 20, c + 4, kWhite, 2.5);
            line(cr, c - 18, c + 10, c - 12, c + 12, kWhite, 2.5);
            break;
        case 8: {  // Curse: a skull
            circle(cr, c, c - 4, 12);
            fill_ink(cr, hex(0xf0ead8), 2.5);
            rrect(cr, c - 7, c + 4, 14, 9, 2);
            fill_ink(cr, hex(0xf0ead8), 2.5);
            circle(cr, c - 4.8, c - 4, 3.8);
            circle(cr, c + 4.8, c - 4, 3.8);
            set(cr, kInk);
            cairo_fill(cr);
            for (double x : {c - 3.0, c, c + 3.0}) line(cr, x, c + 8, x, c + 12, kInk, 1.5);
            break;
        }
        case 9:  // Roller: a wheel in its fork
            cairo_move_to(cr, c - 8, c - 16);
            cairo_line_to(cr, c, c + 3);
            cairo_line_to(cr, c + 8, c - 16);
            set(cr, kInk);
            cairo_set_line_width(cr, 6);
            // The preserve variant keeps the path, so the white stroke can run along the same
            // fork; a plain cairo_stroke would clear it and leave the second stroke nothing to
            // draw. The wheel follows later and hides the point where the fork's arms meet.
            cairo_stroke_preserve(cr);
            set(cr, kWhite);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            line(cr, c - 11, c - 16, c + 11, c - 16, kInk, 6);
            line(cr, c - 11, c - 16, c + 11, c - 16, kWhite, 3);
            circle(cr, c, c + 5, 11);
            fill_ink(cr, hex(0x2a2a30), 2.5);
            circle(cr, c, c + 5, 4.5);
            fill_ink(cr, hex(0xe8e8f0), 2);
            for (int i = 0; i < 6; ++i) {
                const double a = i * kPi / 3;
                // Spokes run from 5.5 to 9 units, between the hub's edge at 4.5 and the tyre's at
                // 11, so a change to either radius affects them.
                line(cr, c + 5.5 * std::cos(a), c + 5 + 5.5 * std::sin(a), c + 9 * std::cos(a), c + 5 + 9 * std::sin(a),
                     hex(0x9a9aa0), 2);
            }
            break;
        case 10:  // Pickaxe: the head across the top, the haft down
            // The haft is drawn first so that the head covers its upper end.
            line(cr, c - 11, c + 15, c + 7, c - 8, kInk, 7);
            line(cr, c - 11, c + 15, c + 7, c - 8, hex(0xb07a3e), 4);
            cairo_move_to(cr, c - 10, c - 14);
            cairo_curve_to(cr, c + 3, c - 19, c + 14, c - 12, c + 18, c + 2);
            cairo_curve_to(cr, c + 10, c - 6, c + 1, c - 10, c - 10, c - 14);
            cairo_close_path(cr);
            fill_ink(cr, hex(0xd8dce0), 2.5);
            break;
        case 11:  // Helmet: a hard hat with its lamp lit
            // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle,
            // and closing the path gives the flat base, which the brim then covers. cairo_arc
            // joins on to a current point if there is one, so a path left over from before would
            // add a stray edge.
            cairo_arc(cr, c, c + 5, 15, kPi, 2 * kPi);
            cairo_close_path(cr);
            fill_ink(cr, hex(0xf2c84e), 2.5);
            rrect(cr, c - 18, c + 3, 36, 7, 3);
            fill_ink(cr, hex(0xd8a82e), 2);
            // The outer beams start 2 units higher than the middle one and lean outwards: i = -1
            // runs from (c - 14, c - 16) to (c - 18, c - 21).
            for (int i = -1; i <= 1; ++i) line(cr, c + i * 14, c - 14 - std::abs(i) * 2, c + i * 18, c - 19 - std::abs(i) * 2, kCream, 2.5);
            circle(cr, c, c - 5, 5);
            fill_ink(cr, kCream, 2);
            break;
        case 12:  // Canary: the bird on its perch
            line(cr, c - 14, c + 12, c + 14, c + 12, kInk, 3);
            ellipse(cr, c - 2, c + 2, 11, 8.5);
            fill_ink(cr, hex(0xffe23a), 2.5);
            circle(cr, c + 6, c - 7, 6.5);
            fill_ink(cr, hex(0xffe23a), 2.5);
            cairo_move_to(cr, c - 11, c);
            cairo_line_to(cr, c - 19, c - 4);
            cairo_line_to(cr, c - 17, c + 5);
            cairo_close_path(cr);
            fill_ink(cr, hex(0xf0c020), 2);
            // The beak's back edge at c + 11 lies inside the head, which reaches c + 12.5, so the
            // two join without a gap.
            cairo_move_to(cr, c + 11, c - 8);
            cairo_line_to(cr, c + 18, c - 6);
            cairo_line_to(cr, c + 11, c - 4);
            fill_ink(cr, hex(0xff8a2a), 1.5);
            circle(cr, c + 7, c - 8, 1.6);
            set(cr, kInk);
            cairo_fill(cr);
            break;
        case 13:  // Boots: a pair, with wings of speed
            boot(cr, c - 10, c + 4, 0.75, hex(0xc89a5a));
            boot(cr, c + 2, c + 7, 0.75, hex(0xe0b070));
            for (int i = 0; i < 3; ++i) line(cr, c + 6 + i * 3, c - 12 + i * 3, c + 14 + i * 3, c - 16 + i * 3, kCream, 2.2);
            break;
        case 14:  // BlackPowder: a powder keg with its fuse
            rrect(cr, c - 12, c - 12, 24, 26, 7);
            fill_ink(cr, hex(0x7a5232), 2.5);
            for (double y : {c - 6.0, c + 8.0}) line(cr, c - 12, y, c + 12, y, hex(0x30303a), 3);
            circle(cr, c, c + 1, 4.5);
            fill_ink(cr, hex(0x141418), 1.5);
            line(cr, c + 4, c - 12, c + 10, c - 18, kInk, 2.5);
            star_spark(cr, c + 11, c - 19);
            break;
        case 15:  // Life: a heart
            // The heart starts at its lower point, climbs the left side to the notch at c - 8 and
            // returns down the right. The right curve uses the left one's control points mirrored
            // and in reverse order; change them in pairs or the halves stop matching.
            cairo_move_to(cr, c, c + 14);
            cairo_curve_to(cr, c - 22, c, c - 13, c - 19, c, c - 8);
            cairo_curve_to(cr, c + 13, c - 19, c + 22, c, c, c + 14);
            fill_ink(cr, hex(0xe8304a), 2.5);
            shine(cr, c - 10, c - 9, 6, 3.5, 0.5);
            break;
        case 16:  // Clock: a stopwatch
            rrect(cr, c - 3, c - 18, 6, 5, 1.5);
            fill_ink(cr, hex(0xd8d8e0), 2);
            circle(cr, c, c + 2, 13);
            fill_ink(cr, hex(0xf8f4e8), 2.5);
            line(cr, c, c + 2, c, c - 7, kInk, 2.5);
            line(cr, c, c + 2, c + 6, c + 5, kInk, 2.5);
            for (int i = 0; i < 4; ++i) {
                const double a = i * kPi / 2;
                // The ticks share the face's centre, c + 2, and stay within its radius of 13.
                line(cr, c + std::cos(a) * 10, c + 2 + std::sin(a) * 10, c + std::cos(a) * 12, c + 2 + std::sin(a) * 12, kInk, 1.5);
            }
            break;
        case 17:  // Sample: a crystal
            cairo_move_to(cr, c, c - 17);
            cairo_line_to(cr, c + 10, c - 4);
            cairo_line_to(cr, c + 5, c + 14);
            cairo_line_to(cr, c - 5, c + 14);
            cairo_line_to(cr, c - 10, c - 4);
            cairo_close_path(cr);
            fill_ink(cr, hex(0x9af0e0), 2.5);
            line(cr, c - 10, c - 4, c + 10, c - 4, darker(hex(0x9af0e0), 0.3), 1.5);
            line(cr, c, c - 17, c, c + 14, darker(hex(0x9af0e0), 0.2), 1.2);
            break;
        // Besides the key's own number, 18, this takes every value without a case above, so an
        // unknown kind still gets a symbol.
        default:  // Key
            circle(cr, c - 9, c, 7.5);
            fill_ink(cr, kGold, 2.5);
            circle(cr, c - 9, c, 3);
            set(cr, kInk);
            cairo_fill(cr);
            line(cr, c - 2, c, c + 16, c, kInk, 6);
            line(cr, c - 2, c, c + 16, c, kGold, 3);
            line(cr, c + 11, c, c + 11, c + 7, kInk, 5);
            line(cr, c + 11, c, c + 11, c + 7, kGold, 2.5);
            line(cr, c + 16, c, c + 16, c + 5, kInk, 5);
            line(cr, c + 16, c, c + 16, c + 5, kGold, 2.5);
            break;
    }
}

// A gold nugget: a lumpy faceted stone, lit from the top left.
void nugget(cairo_t* cr, double x, double y, double r, uint32_t seed) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 7; ++i) {
        // Number 1 for the seed turns the whole stone, and numbers 2 to 8 set how far out each of
        // the seven corners lies, so no value serves twice. A scatter of 0.5 puts a corner at 0.93
        // r. The factor 0.82 flattens the stone so it seems to lie on the ground.
        const double a = i * 2 * kPi / 7 + scatter(seed, 1);
        const double k = r * (0.78 + 0.3 * scatter(seed, uint32_t(i) + 2));
        const double px = x + std::cos(a) * k, py = y + std::sin(a) * k * 0.82;
        if (i == 0) cairo_move_to(cr, px, py);
        else cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
    fill_ink(cr, hex(0xe8a830), 2.5);
    // The lit facet and a dark one.
    cairo_move_to(cr, x - r * 0.55, y - r * 0.1);
    cairo_line_to(cr, x - r * 0.1, y - r * 0.55);
    cairo_line_to(cr, x + r * 0.3, y - r * 0.35);
    cairo_line_to(cr, x, y + r * 0.05);
    cairo_close_path(cr);
    set(cr, hex(0xffe27a));
    cairo_fill(cr);
    cairo_move_to(cr, x + r * 0.15, y + r * 0.2);
    cairo_line_to(cr, x + r * 0.7, y);
    cairo_line_to(cr, x + r * 0.45, y + r * 0.55);
    cairo_close_path(cr);
    set(cr, hex(0xb87818));
    cairo_fill(cr);
    circle(cr, x - r * 0.3, y - r * 0.35, r * 0.14);
    set(cr, kWhite, 0.95);
    cairo_fill(cr);
}

void gold_pile(cairo_t* cr, int k, double s) {
    const double c = s / 2;
    // The shadow grows with the pile: half-widths of 20, 24 and 28 for k = 0, 1 and 2. Any other k
    // draws the six-nugget heap too, but still changes the shadow.
    ellipse(cr, c, c + 12, 20 + k * 4, 6);
    set(cr, {0, 0, 0}, 0.3);
    cairo_fill(cr);
    if (k == 0) {
        nugget(cr, c, c + 2, 14, 3);
        star_spark(cr, c + 10, c - 10);
    } else if (k == 1) {
        nugget(cr, c - 10, c + 5, 10, 5);
        nugget(cr, c + 10, c + 6, 10, 7);
        nugget(cr, c, c - 5, 11, 9);
        star_spark(cr, c + 14, c - 12);
    } else {
        // Each entry is an x offset, a y offset and a radius. The order matters: the bottom row of
        // three comes first, then two, then the top one, so higher nuggets overlap those beneath.
        // Seeds 11 to 16 give each its own lumps.
        const std::array<std::array<double, 3>, 6> at{{{-15, 8, 9}, {0, 10, 9.5}, {15, 8, 9}, {-8, -2, 9.5}, {8, -2, 9.5}, {0, -12, 9}}};
        for (size_t i = 0; i < at.size(); ++i) nugget(cr, c + at[i][0], c + at[i][1], at[i][2], uint32_t(11 + i));
        star_spark(cr, c - 14, c - 14);
        star_spark(cr, c + 16, c - 8);
    }
}

// The miner's sack of gold: tied at the neck, nuggets showing at the top.
void gold_bag(cairo_t* cr, double s) {
    // Widths are measured from the centre and the neck, tie and coin from the top, while the base
    // follows s. A larger s therefore stretches the belly downwards and leaves the upper part
    // where it was.
    const double c = s / 2;
    ellipse(cr, c, s - 7, 20, 5);
    set(cr, {0, 0, 0}, 0.3);
    cairo_fill(cr);
    cairo_move_to(cr, c - 9, 20);
    cairo_curve_to(cr, c - 28, 34, c - 24, s - 6, c, s - 6);
    cairo_curve_to(cr, c + 24, s - 6, c + 28, 34, c + 9, 20);
    cairo_close_path(cr);
    fill_ink(cr, hex(0xb08650), 3);
    cairo_move_to(cr, c - 9, 20);
    cairo_curve_to(cr, c - 16, 30, c - 16, 44, c - 12, s - 10);
    set(cr, darker(hex(0xb08650), 0.25));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    nugget(cr, c - 5, 14, 6, 21);
    nugget(cr, c + 5, 13, 5.5, 23);
    // The tie spans y = 18 to 24 and is drawn after the nuggets, so it covers their lower edges
    // and they seem to poke out of the neck.
    rrect(cr, c - 11, 18, 22, 6, 3);
    fill_ink(cr, hex(0x8a5a2a), 2);
    circle(cr, c, 41, 9);
    fill_ink(cr, kGold, 2);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14);
    cairo_text_extents_t e;
    // Measured after the font and size are set, because the extents depend on both and the font
    // behind "sans-serif" differs between systems.
    cairo_text_extents(cr, "$", &e);
    // Centres the visible ink, not the text origin. With a width of 8 and an x_bearing of 1 the
    // origin is c - 5 and the ink runs from c - 4 to c + 4. The y_bearing is normally negative, as
    // the ink rises above the baseline, so subtracting it moves the origin down.
    cairo_move_to(cr, c - e.width / 2 - e.x_bearing, 41 - e.height / 2 - e.y_bearing);
    set(cr, hex(0x7a4a10));
    cairo_show_text(cr, "$");
    shine(cr, c - 16, 30, 5, 12, 0.3);
}

}  // namespace

// A small four-pointed sparkle, for gold and lit fuses.
void star_spark(cairo_t* cr, double x, double y, double r, double waist) {
    const double w = r * waist;
    cairo_move_to(cr, x, y - r);
    cairo_line_to(cr, x + w, y - w);
    cairo_line_to(cr, x + r, y);
    cairo_line_to(cr, x + w, y + w);
    cairo_line_to(cr, x, y + r);
    cairo_line_to(cr, x - w, y + w);
    cairo_line_to(cr, x - r, y);
    cairo_line_to(cr, x - w, y - w);
    cairo_close_path(cr);
    set(cr, hex(0xfff8d0));
    cairo_fill(cr);
}

// The colours are listed in the order of the cases in item_symbol, so a new kind needs an entry in
// both. The modulo keeps the lookup inside the table: kind 19 would take the first colour together
// with the key symbol. The badge must come first, as its discs would cover the symbol.
void draw_item_icon(cairo_t* cr, int kind, double s) {
    static const std::array<Rgb, 19> badges = {{
        hex(0x3b6fd6), hex(0xf08a24), hex(0xb8241c), hex(0x1fa8d0), hex(0x4f9a3a), hex(0xc9884a), hex(0x5a6478),
        hex(0x8a5ad0), hex(0x3e1f4e), hex(0xe0508a), hex(0x4a4038), hex(0x2e4a7a), hex(0x7ac4ee), hex(0xe0a060),
        hex(0x2a2a30), hex(0xf4b8c4), hex(0xd0a030), hex(0x1e7a6a), hex(0x6a4ab0),
    }};
    badge(cr, badges[size_t(kind) % badges.size()], s);
    item_symbol(cr, kind, s);
}

// The gold a miner carries, shown over its head: one big nugget and its
// glint, with no shadow, readable at 10 units.
void gold_icon(cairo_t* cr, double s) {
    const double c = s / 2;
    nugget(cr, c - 1, c + 2, s * 0.34, 5);
    star_spark(cr, c + s * 0.28, c - s * 0.26);
}

// The art is tested first, so a bag stays a bag whatever its param; then param 1 picks the carried
// icon, and the rest become piles sized by k. Just the cell's width is passed on, and the drawings
// treat it as the side of a square.
void draw_gold_cell(cairo_t* cr, const Cell& c) {
    if (c.art == Art::Bag) gold_bag(cr, c.w);
    else if (c.param == 1) gold_icon(cr, c.w);
    else gold_pile(cr, c.k, c.w);
}

}  // namespace kestrova::art
