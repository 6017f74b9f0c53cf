/*
 * Paints one sprite cell at a time with cairo. draw_cell switches on the cell's Art value and
 * either draws the picture with a helper here or hands it to a painter declared in another header.
 * Miners all pass through figure, which reads a Figure description (built by race_figure,
 * outfit_figure or draw_cell itself) and a frame number. The shared state is the cairo context:
 * path, source, line width and transform carry over from call to call, so the order of calls is
 * the order of layers. Scattered details come from rnd with fixed seeds, so a cell draws the same
 * each time.
 */
#include "draw.hpp"
#include "paint.hpp"
#include "themes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

// Art direction (assets/ART.md): seen from above, flat shapes with a dark
// outline and one highlight, warm mine colours, one accent per arena theme.

namespace kestrova::art {
namespace {

using namespace paint;

// The wood of the glinting and shored crates, the campaign door and target, the loot box icon and
// the wooden chips, taken as it is or through lighter and darker. A change here recolours them
// together.
constexpr Rgb kWood = hex(0xb07a3e);
constexpr Rgb kStone = hex(0x7d6e63);
// Several pictures write this same value out as a literal instead of using the name: the default
// coat in Figure, the plunger's handle, the folded map's cross and the red clan plate. They do not
// follow a change made here.
constexpr Rgb kRed = hex(0xd6403a);


// Mixes the bits of v so that neighbouring inputs give unrelated outputs. Each step, an xor with a
// shifted copy or a product with an odd number, can be undone modulo 2^32, so two different inputs
// never share an output. Unsigned overflow wraps by definition, which makes the result the same on
// every platform. Zero maps to zero.
uint32_t hash(uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}
// A number from 0 to 1, both ends included, that depends on nothing but the pair (seed, i): the
// low 16 bits of the hash over 65535. Callers use separate ranges of i for separate properties,
// such as i for x and i + 9 for y. Pairs collide once i reaches 7919: seed 3 with i = 0 and seed 2
// with i = 7919 both hash 23757. Changing the formula moves every scattered detail in the art.
double rnd(uint32_t seed, uint32_t i) { return (hash(seed * 7919u + i) & 0xffff) / 65535.0; }

// Centres the ink of the text on (x, y), not its advance box. Cairo places text by its baseline
// origin, so the bearings have to be taken off. With width 20 and x_bearing 1 at x = 32 the origin
// is 32 - 10 - 1 = 21, and the ink runs from 22 to 42. Vertically, height 10 and y_bearing -10 at
// y = 32 put the baseline at 37 and the ink from 27 to 37.
void label(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb c) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_move_to(cr, x - ext.width / 2 - ext.x_bearing, y - ext.height / 2 - ext.y_bearing);
    set(cr, c);
    cairo_show_text(cr, text.c_str());
}

// ---- themes ---------------------------------------------------------------

void stone_block(cairo_t* cr, Rgb c, double s, bool border, uint32_t seed) {
    // The body stops 2 texels short of the cell on each side, which leaves room for the ink
    // outline. The wall details below are laid on top of it in order, ending with the bottom face.
    rrect(cr, 2, 2, s - 4, s - 4, 6);
    fill_ink(cr, c, 3);
    // Masonry: two courses of stones.
    line(cr, 4, s / 2, s - 4, s / 2, darker(c, 0.35), 2);
    // Gives the vertical joints three positions, so blocks with different seeds do not look
    // stamped. In a 64-texel cell the upper joint lies at 26, 32 or 38 and the lower one at about
    // 21, 27 or 33. Both move together, so the two courses never line up into one long crack.
    const double off = (seed % 3) * 6;
    line(cr, s / 2 + off - 6, 4, s / 2 + off - 6, s / 2, darker(c, 0.35), 2);
    line(cr, s / 3 + off, s / 2, s / 3 + off, s - 4, darker(c, 0.35), 2);
    shine(cr, 8, 6, s - 22, 5);
    if (border) {
        for (double x : {12.0, s - 12})
            for (double y : {12.0, s - 12}) {
                circle(cr, x, y, 3);
                fill_ink(cr, hex(0x9aa0a6), 1.5);
            }
    }
    // Bottom face: the wall stands up out of the floor.
    cairo_rectangle(cr, 3, s - 12, s - 6, 9);
    set(cr, darker(c, 0.4), 0.9);
    // Filled last, so the dark face covers the foot of the lower joint and the lower part of the
    // two bottom rivets when there is a border. The slight transparency lets them show through
    // faintly.
    cairo_fill(cr);
}

// Two looks share the call: a barrel when alt is set, which returns early, and otherwise a planked
// box with a diagonal brace. alpha goes to the fills, rings and lines of both.
void crate(cairo_t* cr, Rgb wood, double s, bool alt, double alpha = 1) {
    if (alt) {  // a barrel seen from above
        circle(cr, s / 2, s / 2, s / 2 - 5);
        fill_ink(cr, wood, 3, alpha);
        circle(cr, s / 2, s / 2, s / 2 - 12);
        set(cr, darker(wood, 0.3), alpha);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        circle(cr, s / 2, s / 2, 4);
        set(cr, kInk, alpha);
        cairo_fill(cr);
        shine(cr, 16, 12, 16, 5);
        return;
    }
    rrect(cr, 5, 5, s - 10, s - 10, 4);
    fill_ink(cr, wood, 3, alpha);
    for (double y : {s / 3, 2 * s / 3}) line(cr, 7, y, s - 7, y, darker(wood, 0.35), 2, alpha);
    line(cr, 9, 9, s - 9, s - 9, darker(wood, 0.45), 4, alpha);
    // The same outline is laid a second time because the planks and the brace were drawn over the
    // inner half of the first one. Stroking it again puts clean ink on top of their ends.
    rrect(cr, 5, 5, s - 10, s - 10, 4);
    set(cr, kInk, alpha);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The highlight is given no alpha here, so a see-through box leaves it out; at full strength
    // it would stand out from the faded wood.
    if (alpha >= 1) shine(cr, 10, 8, s - 28, 4);
}

// ---- things on the floor ---------------------------------------------------

void badge(cairo_t* cr, Rgb c, double s) {
    // The dark disc goes first and 2 texels lower, so what remains visible of it under the
    // coloured disc reads as a shadow. In a 64-texel cell the badge has a radius of 24. Mode icons
    // and trick icons call this before they draw their symbol, since the badge would cover
    // anything drawn earlier.
    circle(cr, s / 2, s / 2 + 2, s / 2 - 8);
    set(cr, kInk, 0.35);
    cairo_fill(cr);
    circle(cr, s / 2, s / 2, s / 2 - 8);
    fill_ink(cr, c, 3);
    shine(cr, s / 2 - 12, 12, 14, 5);
}

// Lays the path and leaves filling to the caller. The flame reaches 1.4 r above (cx, cy) but one r
// below it, so callers pass a cy a few texels under the middle of their cell to make it look
// centred: clan_symbol uses c + 6 with r = 17.
void flame_shape(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx, cy - r * 1.4);
    cairo_curve_to(cr, cx + r * 0.9, cy - r * 0.4, cx + r, cy + r * 0.6, cx, cy + r);
    cairo_curve_to(cr, cx - r, cy + r * 0.6, cx - r * 0.9, cy - r * 0.4, cx, cy - r * 1.4);
    cairo_close_path(cr);
}

// Draws the bundle around (cx, cy) with every length multiplied by k, so one routine serves the
// placed bomb, the touch button, the mode icon and the clan symbol. fuse_frame changes the size of
// the spark and nothing else. With spark false the fuse is drawn unlit, and fuse_frame has no
// effect.
void dynamite(cairo_t* cr, double cx, double cy, double k, Rgb stick, int fuse_frame, bool spark) {
    // Three sticks, each 8 k wide but set 7 k apart, so neighbours overlap by 1 k and their
    // outlines merge into one line. The band follows after the loop because it has to lie across
    // all three.
    for (int i = -1; i <= 1; ++i) {
        rrect(cr, cx + i * 7 * k - 4 * k, cy - 11 * k, 8 * k, 24 * k, 3 * k);
        fill_ink(cr, stick, 2 * k);
    }
    cairo_rectangle(cr, cx - 12 * k, cy - 2 * k, 24 * k, 5 * k);
    fill_ink(cr, hex(0x5b4632), 1.5 * k);
    cairo_move_to(cr, cx, cy - 11 * k);
    cairo_curve_to(cr, cx + 4 * k, cy - 16 * k, cx + 8 * k, cy - 14 * k, cx + 9 * k, cy - 19 * k);
    set(cr, kInk);
    cairo_set_line_width(cr, 2 * k);
    cairo_stroke(cr);
    if (spark) {
        // The spark grows with the frame: at k = 1 the radii are 3, 4 and 5 for frames 0, 1 and 2.
        // The white core is half as wide. Its centre repeats the end point of the fuse curve, 9 k
        // to the right and 19 k up, so the two have to be moved together.
        const double r = (3 + fuse_frame) * k;
        circle(cr, cx + 9 * k, cy - 19 * k, r);
        set(cr, hex(0xffe08a));
        cairo_fill(cr);
        circle(cr, cx + 9 * k, cy - 19 * k, r * 0.5);
        set(cr, {1, 1, 1});
        cairo_fill(cr);
    }
    shine(cr, cx - 10 * k, cy - 9 * k, 3 * k, 12 * k);
}

// Six translucent discs whose places depend on the seed alone, so between frames they swell and
// shrink without wandering. The indices i for x and i + 9 for y keep the two coordinates
// unrelated.
void gas(cairo_t* cr, uint32_t seed, int frame, double s, double a) {
    for (int i = 0; i < 6; ++i) {
        const double x = rnd(seed, i) * s, y = rnd(seed, i + 9) * s;
        // Over four frames a disc's radius runs 10, 16, 10, 4 and then repeats, so the animation
        // loops without a jump. Adding i puts the discs out of step: in frame 0, disc 0 has radius
        // 10 while disc 1 is at 16 and disc 3 at 4.
        const double r = 10 + 6 * std::sin((frame + i) * kPi / 2);
        circle(cr, x, y, r);
        set(cr, hex(0x8ad04a), a * 0.5);
        cairo_fill(cr);
    }
}

// ---- figures ---------------------------------------------------------------

struct Figure {
    // The defaults describe a plain human miner with a lamp helmet and all layers switched on.
    // Code that builds another look starts from them and changes what differs, so a new field
    // needs a default that leaves the plain miner as it is.
    Rgb skin = hex(0xf0c090);
    Rgb coat = hex(0xd6403a);
    Rgb trousers = hex(0x4a3a5a);
    Rgb helmet = hex(0xf2c84e);
    // Which layers figure draws. The race sheets turn all of them off and then switch on what one
    // sheet needs, so that the sheets can be stacked. body and clothes share the same shapes: with
    // clothes set the limbs and torso take the coat's colours, with body alone they take the
    // skin's.
    bool body = true, clothes = true, head = true, face = true, hat = true, back = true;
    // The switch in figure goes beyond this list: 5 hair, 6 cap, 7 hood, 8 tricorn, 9
    // firefighter's helmet, 10 knight's helm, 11 feathers, 12 chef's toque, 13 crystal. Any other
    // value falls to the default there and draws the miner's helmet with its lamp, which is why
    // having no hat is told by the hat flag and not by a style.
    int hat_style = 0;  // 0 helmet, 1 pointy, 2 wide brim, 3 horned, 4 crown
    bool beard = false;
    // Changes the colour of the round head to bone and nothing else. It wins over the diver's
    // brass, and the robot's box ignores it.
    bool skull = false;
    // What a catalogue outfit adds to the miner (plain miners leave them off).
    Rgb beard_c = hex(0xb0602a);
    // The colour of the open eyes. The crosses of a dead miner are drawn in ink whatever this
    // says.
    Rgb eyes = kInk;
    // Zero draws none. The switch in ears treats any number it does not list as the headset, so a
    // new kind needs its own case there.
    int ears = 0;  // 1 pointed, 2 round, 3 floppy, 4 horse, 5 horns, 6 fin, 7 antennae, 8 headset
    Rgb ear = hex(0xffffff);
    bool snout = false;
    Rgb snout_c = hex(0xffffff);
    // The kinds act at different moments in figure. 3 replaces the round head, 4 recolours it and
    // adds a window, 1 and 5 are painted over it within its outline, and 2 is laid over the
    // finished face. 1 and 5 also suppress the mouth.
    int mask = 0;  // 1 a band with an eye slit, 2 a glass bubble, 3 a robot's box, 4 a diver's brass, 5 bandages
    Rgb mask_c = hex(0xffffff);
    bool cape = false;
    Rgb cape_c = hex(0xffffff);
    // Drawn as part of the clothes, so a figure without that layer shows no pattern. Values above
    // 3 are drawn as wraps.
    int pattern = 0;  // on the coat: 1 dots, 2 a light band, 3 ribs, 4 wraps
    Rgb pattern_c = hex(0xffffff);
    // Belongs to the face layer: it is left out from behind and on frames with crossed-out eyes.
    int extra = 0;  // on the face: 1 dark glasses, 2 an eyepatch, 3 a red nose
};

// Ears, horns, a fin or antennae, drawn before the head so they stand out
// behind it.
void ears(cairo_t* cr, const Figure& f, bool side) {
    // Coordinates are those of figure: the origin stands between the feet and up is negative, with
    // the head centred at y = -58. Seen from the side the head sits 2 texels to the right, and the
    // ears follow it.
    const double hx = side ? 2 : 0;
    for (int i = -1; i <= 1; i += 2) {
        // From the side one ear is enough, the one at i = 1. The fin is let through because it is
        // drawn in the i = -1 pass and skipped in the other; without the exception it would
        // disappear in side view.
        if (side && i < 0 && f.ears != 6) continue;
        const double x = hx + i * 10;
        switch (f.ears) {
            case 1:  // pointed
                cairo_move_to(cr, x - 6, -64);
                cairo_line_to(cr, x + i * 4, -80);
                cairo_line_to(cr, x + 6, -66);
                cairo_close_path(cr);
                fill_ink(cr, f.ear, 2.5);
                break;
            case 2:  // round
                circle(cr, x + i * 2, -71, 6.5);
                fill_ink(cr, f.ear, 2.5);
                circle(cr, x + i * 2, -71, 3);
                set(cr, lighter(f.ear, 0.35));
                cairo_fill(cr);
                break;
            case 3:  // floppy, hanging by the cheeks
                ellipse(cr, hx + i * 15, -58, 5, 10);
                fill_ink(cr, f.ear, 2.5);
                break;
            case 4:  // a horse's, tall and narrow
                cairo_move_to(cr, x - 3.5, -66);
                cairo_line_to(cr, x + i * 2, -83);
                cairo_line_to(cr, x + 3.5, -67);
                cairo_close_path(cr);
                fill_ink(cr, f.ear, 2.5);
                break;
            case 5:  // horns curving out and up
                cairo_move_to(cr, x - 3, -66);
                cairo_curve_to(cr, x + i * 6, -72, x + i * 12, -76, x + i * 10, -86);
                cairo_curve_to(cr, x + i * 6, -78, x + i * 2, -72, x + 3, -68);
                cairo_close_path(cr);
                fill_ink(cr, f.ear, 2.2);
                break;
            case 6:  // a shark's fin, once, on top
                if (i > 0) break;
                cairo_move_to(cr, hx - 7, -70);
                cairo_curve_to(cr, hx - 4, -80, hx + 2, -86, hx + 6, -88);
                cairo_line_to(cr, hx + 8, -70);
                cairo_close_path(cr);
                fill_ink(cr, f.ear, 2.5);
                break;
            case 7:  // antennae with glowing tips
                line(cr, x * 0.5, -70, x + i * 6, -86, kInk, 2);
                circle(cr, x + i * 6, -86, 3);
                fill_ink(cr, f.ear, 1.5);
                break;
            default:  // a headset over the ears
                // The band over the head is drawn once, in the i = -1 pass, while each pass adds
                // its own ear cup. The side view skips that pass, so it shows a single cup without
                // the band.
                if (i < 0) {
                    cairo_arc(cr, hx, -60, 17, kPi, 2 * kPi);
                    set(cr, kInk);
                    cairo_set_line_width(cr, 3.5);
                    cairo_stroke(cr);
                }
                rrect(cr, hx + i * 16 - 4, -64, 8, 11, 3);
                fill_ink(cr, f.ear, 2);
                break;
        }
    }
}

// Called after the torso is filled and before the belt and the highlight, so those lie over the
// pattern. Pattern 0 returns before touching the context.
void coat_pattern(cairo_t* cr, const Figure& f, bool side) {
    if (!f.pattern) return;
    cairo_save(cr);
    // The same rounded rectangle as the torso in figure, used as a clip so that dots and stripes
    // end at the coat's edge. If the torso changes its shape, this has to change with it. The save
    // and restore around it remove the clip again; otherwise the head and arms would be cut off by
    // it.
    rrect(cr, side ? -11 : -15, -46, side ? 22 : 30, 30, 10);
    cairo_clip(cr);
    switch (f.pattern) {
        case 1:
            for (int i = 0; i < 6; ++i) {
                // Two rows of three, the second 10 lower and shifted by 4. Dots land at x = -10,
                // 0, 10 and then at -6, 4, 14. The last one reaches x = 16.4, and the clip trims
                // it at the coat's edge.
                circle(cr, -10 + (i % 3) * 10 + (i / 3) * 4, -40 + (i / 3) * 10, 2.4);
                set(cr, f.pattern_c);
                cairo_fill(cr);
            }
            break;
        case 2:
            cairo_rectangle(cr, -16, -36, 32, 4);
            set(cr, f.pattern_c);
            cairo_fill(cr);
            break;
        case 3:
            for (int i = 0; i < 3; ++i) line(cr, -8, -42 + i * 6, 8, -42 + i * 6, f.pattern_c, 2.2);
            line(cr, 0, -44, 0, -28, f.pattern_c, 2.2);
            break;
        default:
            // Each stripe falls by 4 texels from left to right and starts outside the coat on both
            // sides, so the clip, not the line's end, decides where it stops.
            for (int i = 0; i < 5; ++i) line(cr, -16, -46 + i * 6, 16, -42 + i * 6, f.pattern_c, 1.5);
            break;
    }
    cairo_restore(cr);
}

// ex is the middle of the face, 0 from the front and 8 from the side, as figure passes it.
// Everything outside cases 1 and 2 becomes the red nose, so the caller has to test for 0 first, as
// it does.
void face_extra(cairo_t* cr, const Figure& f, double ex, bool side) {
    switch (f.extra) {
        case 1:  // dark glasses
            for (int i = -1; i <= 1; i += 2) {
                if (side && i < 0) continue;
                rrect(cr, ex + i * 5.5 - 4.5, -63, 9, 6, 2);
                set(cr, hex(0x141418));
                cairo_fill(cr);
            }
            if (!side) line(cr, ex - 1, -61, ex + 1, -61, hex(0x141418), 2);
            line(cr, ex - 8, -62, ex - 5, -62, {1, 1, 1}, 1.2, 0.7);
            break;
        case 2:  // an eyepatch on its strap
            line(cr, -14, -66, 14, -58, kInk, 1.6);
            // Centred on the same point as the eye at i = 1 and wider than it, 3.8 against at most
            // 2.5, so the patch hides that eye. In side view this is the single eye drawn. Moving
            // the eyes in figure means moving the patch.
            circle(cr, ex + 5.5, -60, 3.8);
            set(cr, kInk);
            cairo_fill(cr);
            break;
        default:  // a red nose
            circle(cr, ex + (side ? 6 : 0), -55, 3.5);
            fill_ink(cr, hex(0xe8303a), 1.5);
            break;
    }
}

// A miner seen from above and slightly in front, 64 x 96, standing on the
// bottom centre. `frame` follows the 68-frame sheet.
void figure(cairo_t* cr, const Figure& f, int frame, double scale = 1) {
    // Paired with the restore at the very end, so the scaling, tilting and falling below leave the
    // caller's transform as it was. A return added in between would have to undo the group as
    // well.
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    int facing = 0;  // 0 down, 1 up, 2 side
    double bob = 0, step = 0, tilt = 0, alpha = 1;
    bool dazed = false, lying = false, cheer = false, shock = false, dead_eyes = false;
    double buckle = 1;
    // The first 48 frames are six blocks of eight: standing and walking, facing down, up and
    // sideways. Frame 29 is block 3 with k = 5, so the miner walks facing up with step = -0.71 and
    // bob = -2.1.
    if (frame < 48) {
        const int block = frame / 8, k = frame % 8;
        facing = block / 2 == 0 ? 0 : block / 2 == 1 ? 1 : 2;
        if (block % 2) {
            // One full sine over eight frames, so the walk loops. The body uses its absolute value
            // and therefore rises twice per loop, once for each leg. Negative bob is upwards
            // because y grows downwards.
            step = std::sin(k * kPi / 4);
            bob = -std::fabs(step) * 3;
        } else {
            bob = std::sin(k * kPi / 4) * 1;
        }
    } else if (frame < 54) {
        dazed = true;
        // Six frames make one sway to each side. The largest tilt reached is 0.87 * 0.12, about
        // 0.1 radians or 6 degrees, and the turn is about the feet.
        tilt = std::sin((frame - 48) * kPi / 3) * 0.12;
    } else if (frame < 60) {
        cheer = true;
        // A single hop per loop: the lift over frames 54 to 59 is 0, 3, 5.2, 6, 5.2 and 3 texels.
        bob = -std::fabs(std::sin((frame - 54) * kPi / 6)) * 6;
    } else if (frame < 63) {
        // Hit: thrown up with the arms flung wide. The head stays where the
        // face layer expects it, since faces show over these frames.
        shock = true;
    } else if (frame < 65) {
        // Knees give way; the hat and pack still stand where they were.
        shock = true;
        // A factor on the height, applied about the feet, so the head sinks while the boots stay
        // on the ground.
        buckle = frame == 63 ? 0.9 : 0.8;
    } else {
        // Flat on the back across the cell, eyes crossed out, helmet off.
        lying = true;
        dead_eyes = true;
        // The last frame is slightly faded. The value is used when the finished group is painted,
        // not for each shape.
        alpha = frame == 67 ? 0.9 : 1.0;
    }
    // Brings the crossed-out eyes forward to the two frames where the knees give way; the lying
    // frames have set the flag already.
    dead_eyes = dead_eyes || frame >= 63;
    // The feet stand on y = 92 of the 96-texel cell, in the middle of its 64-texel width, which
    // leaves 4 texels below for the boots. After the translation all parts are given relative to
    // that point, so the head's centre at -58 appears at y = 34 in the cell.
    const double cx = 32, base = 92 + bob;
    cairo_translate(cr, cx, base);
    cairo_rotate(cr, tilt);
    // As the figure is squashed it also widens by half the amount lost, so it seems to sag and not
    // to shrink: at 0.8 of the height it is 1.1 times as wide.
    if (buckle < 1) cairo_scale(cr, 1.0 + (1 - buckle) * 0.5, buckle);
    if (lying) {
        // Moves the feet to the right of the cell, turns the body so that the head points left,
        // and shrinks it to fit the width. The feet end at x = 59, y = 72, and the head's centre,
        // 58 * 0.74 = 43 texels away, at x = 16. Cairo applies the scale to the drawing first and
        // the translation last, so the order of these calls matters.
        cairo_translate(cr, 27, -20);
        cairo_rotate(cr, -kPi / 2);
        cairo_scale(cr, 0.72, 0.74);
    }
    // The whole miner is collected in a group and painted once at the end. Fading each shape by
    // itself would let the legs and arms show through the coat in the faded frame.
    cairo_push_group(cr);
    const bool side = facing == 2;
    // Legs.
    if (f.body || f.clothes) {
        for (int i = -1; i <= 1; i += 2) {
            // From the side the legs swing apart along x: at step = 1 they stand at -8 and 8. From
            // the front or behind they cannot, so one foot is lifted by 3 texels while the other
            // is lowered by 3.
            const double lx = side ? i * 3 + step * 5 * i : i * 7, ly = side ? 0 : -step * 3 * i;
            rrect(cr, lx - 5, -20 + ly, 10, 18, 4);
            // The boots below are drawn for both layers, at the same place, so stacking the
            // clothes sheet over the body sheet keeps them in register.
            fill_ink(cr, f.clothes ? f.trousers : f.skin, 2.5);
            rrect(cr, lx - 6, -6 + ly, 12, 7, 3);
            fill_ink(cr, hex(0x3a2a20), 2);
        }
    }
    // Back layer: a pack behind the body.
    if (f.back && facing == 1) {
        rrect(cr, -14, -48, 28, 24, 6);
        fill_ink(cr, hex(0x8a6a3a), 2.5);
    }
    // Drawn before the torso so that the body covers the middle of the cape and its sides flare
    // out behind. A lone hat, face or pack layer has no body to hang it on and draws none.
    if (f.cape && (f.body || f.clothes)) {
        cairo_move_to(cr, -14, -46);
        cairo_line_to(cr, 14, -46);
        cairo_line_to(cr, facing == 1 ? 20 : 22, -10);
        cairo_line_to(cr, facing == 1 ? -20 : -22, -10);
        cairo_close_path(cr);
        fill_ink(cr, f.cape_c, 2.5);
    }
    // Body.
    if (f.body || f.clothes) {
        // Narrower from the side, 22 texels against 30. coat_pattern clips to the same rectangle.
        rrect(cr, side ? -11 : -15, -46, side ? 22 : 30, 30, 10);
        fill_ink(cr, f.clothes ? f.coat : f.skin, 3);
        if (f.clothes) {
            coat_pattern(cr, f, side);
            line(cr, side ? 0 : -15, -24, side ? 11 : 15, -24, darker(f.coat, 0.4), 3);
            shine(cr, -10, -43, 6, 14);
        }
        // Arms, up when cheering.
        for (int i = -1; i <= 1; i += 2) {
            // In side view the near arm is enough. The far one would be hidden behind the torso in
            // any case.
            if (side && i < 0) continue;
            const double ax = side ? 2 : shock ? i * 27 : i * 17;
            // The poses are tested in order of priority: cheering raises the hands to head height,
            // a hit flings them up and out, lying rests them beside the body. Otherwise the arm
            // swings against the leg on its own side: where the leg moves by -3 * step * i, the
            // hand moves by +3 * step * i.
            const double ay = cheer ? -62 : shock ? -58 : lying ? -34 : -28 + step * 3 * i;
            // The outline is made by drawing the arm twice, 9 wide in ink and then 5.5 wide in
            // colour, which leaves 1.75 texels of ink along each side. The hand is drawn last and
            // covers the open end.
            line(cr, side ? 0 : i * 13, -40, ax, ay, kInk, 9);
            line(cr, side ? 0 : i * 13, -40, ax, ay, f.clothes ? f.coat : f.skin, 5.5);
            circle(cr, ax, ay, 4);
            fill_ink(cr, f.skin, 2);
        }
    }
    // Head.
    if (f.head || f.body) {
        if (f.ears) ears(cr, f, side);
        // The robot's box takes the place of the round head, so neither skin nor skull colour
        // applies. Its little aerial rises from the top edge.
        if (f.mask == 3) {
            rrect(cr, side ? -12 : -15, -73, side ? 28 : 30, 28, 5);
            fill_ink(cr, f.mask_c, 3);
            line(cr, 0, -73, 0, -80, kInk, 2);
            circle(cr, 0, -81, 2.5);
            fill_ink(cr, hex(0xff5a4a), 1.2);
        } else {
            // The reference for everything worn on the head: radius 15 around y = -58, shifted 2
            // to the right in side view. Ears, masks, the bubble and the hats repeat these
            // numbers.
            circle(cr, side ? 2 : 0, -58, 15);
            fill_ink(cr, f.skull ? hex(0xeee6d0) : f.mask == 4 ? f.mask_c : f.skin, 3);
        }
        if (f.mask == 1 || f.mask == 5) {
            cairo_save(cr);
            // A clip slightly smaller than the head, so the mask's colour fills the face without
            // covering the ink outline around it. The paint below then needs no path of its own.
            circle(cr, side ? 2 : 0, -58, 13.6);
            cairo_clip(cr);
            set(cr, f.mask_c);
            cairo_paint(cr);
            if (f.mask == 5)
                for (int i = 0; i < 5; ++i) line(cr, -16, -70 + i * 6, 16, -66 + i * 6, darker(f.mask_c, 0.2), 1.5);
            if (facing != 1) {
                // Opens a slit in the mask by painting skin over it, from y = -63.5 to -56.5. The
                // eyes are drawn later at y = -60, in the middle of the slit. From behind there is
                // no slit.
                rrect(cr, side ? -2 : -11, -63.5, side ? 16 : 22, 7, 3);
                set(cr, f.skin);
                cairo_fill(cr);
            }
            cairo_restore(cr);
        }
        if (f.mask == 4 && facing != 1) {  // the diver's round window
            // Drawn ahead of the eyes and mouth, so these appear inside the window.
            circle(cr, side ? 7 : 0, -58, 9);
            fill_ink(cr, f.skin, 2.5);
        }
        // The snout stands where the mouth would be, so the mouth is left out further down when a
        // snout is present.
        if (f.snout && facing != 1) {
            ellipse(cr, side ? 11 : 0, -52, 7, 4.5);
            fill_ink(cr, f.snout_c, 2);
            ellipse(cr, side ? 15 : 0, -54, 2.4, 1.6);
            set(cr, kInk);
            cairo_fill(cr);
        }
        if (f.beard && facing != 1) {
            // The lower half of a disc, drawn before the mouth so that the mouth shows on top of
            // the beard. Seen from behind there is none.
            cairo_arc(cr, side ? 6 : 0, -52, 11, 0, kPi);
            fill_ink(cr, f.beard_c, 2);
        }
    }
    // Complete miners pass this test, and so does the race sheet that holds the body. The sheet of
    // clothes alone does not, so stacked sheets get one pair of crosses, from the body.
    if (dead_eyes && (f.body || (f.face && f.clothes))) {
        // Drawn with the head, because the face layer is gone by now.
        for (int i = -1; i <= 1; i += 2) {
            line(cr, i * 5.5 - 2.5, -62.5, i * 5.5 + 2.5, -57.5, kInk, 2.2);
            line(cr, i * 5.5 - 2.5, -57.5, i * 5.5 + 2.5, -62.5, kInk, 2.2);
        }
        cairo_arc(cr, 0, -50, 4, kPi, 2 * kPi);
        set(cr, kInk);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    } else if (f.face && facing != 1) {
        // The face moves 8 texels forward in side view, where the loop below draws a single eye.
        const double ex = side ? 8 : 0;
        for (int i = -1; i <= 1; i += 2) {
            if (side && i < 0) continue;
            circle(cr, ex + i * 5.5, -60, dazed ? 2.5 : 2.2);
            set(cr, f.eyes);
            cairo_fill(cr);
        }
        if (f.extra) face_extra(cr, f, ex, side);
        // A band, bandages or a snout already take up the place of the mouth, so this branch is
        // empty on purpose: it keeps both mouths below from being drawn.
        if (f.mask == 1 || f.mask == 5 || f.snout) {
        } else if (cheer) {
            cairo_arc(cr, ex, -54, 4, 0, kPi);
            fill_ink(cr, hex(0x802020), 1.5);
        } else {
            line(cr, ex - 3, -52, ex + 3, -52, kInk, 1.8);
        }
    }
    if (f.mask == 2 && (f.head || f.body)) {
        // Wider than the head, 19 against 15, and laid over the finished face, so the pale tint
        // and the highlight seem to lie in front of it. The path is kept after the fill to stroke
        // the rim.
        circle(cr, side ? 2 : 0, -59, 19);
        set(cr, hex(0xbfe6ff), 0.3);
        cairo_fill_preserve(cr);
        set(cr, kInk);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        shine(cr, -12, -74, 10, 4, 0.7);
    }
    if (f.hat) {
        cairo_save(cr);
        // These three belong to the head and would look wrong rolling away on their own, so they
        // are drawn in place on the lying frames as well.
        const bool worn = f.hat_style == 5 || f.hat_style == 7 || f.hat_style == 13;  // hair, hoods and crystal stay on
        if (lying && !worn) {  // knocked off, rolled past the head
            // The last translation cancels the height at which hats are drawn, about y = -64, so
            // the rotation turns the hat about itself and not about the miner's feet. Together
            // with the lying transform the hat comes to rest near x = 22, y = 50 of the cell,
            // above the fallen head.
            cairo_translate(cr, 30, -50);
            cairo_rotate(cr, 1.9);
            cairo_scale(cr, 0.85, 0.85);
            cairo_translate(cr, 0, 64);
        }
        const double hx = side ? 2 : 0;
        switch (f.hat_style) {
            case 1:
                cairo_move_to(cr, hx - 15, -64);
                cairo_line_to(cr, hx + 15, -64);
                cairo_line_to(cr, hx + 4, -90);
                cairo_close_path(cr);
                fill_ink(cr, f.helmet, 2.5);
                break;
            case 2:
                ellipse(cr, hx, -66, 22, 6);
                fill_ink(cr, f.helmet, 2.5);
                cairo_arc(cr, hx, -68, 11, kPi, 2 * kPi);
                fill_ink(cr, f.helmet, 2.5);
                break;
            case 3:
                cairo_arc(cr, hx, -64, 14, kPi, 2 * kPi);
                fill_ink(cr, f.helmet, 2.5);
                for (int i = -1; i <= 1; i += 2) {
                    cairo_move_to(cr, hx + i * 12, -70);
                    cairo_line_to(cr, hx + i * 20, -86);
                    cairo_line_to(cr, hx + i * 6, -74);
                    fill_ink(cr, hex(0xf0ead8), 2);
                }
                break;
            case 4:
                cairo_move_to(cr, hx - 12, -66);
                // Five points 6 texels apart, high at even i and low at odd i: the crown gets
                // spikes at -12, 0 and 12 with two dips between them.
                for (int i = 0; i < 5; ++i) cairo_line_to(cr, hx - 12 + i * 6, i % 2 ? -72 : -82);
                cairo_line_to(cr, hx + 12, -66);
                cairo_close_path(cr);
                fill_ink(cr, f.helmet, 2);
                circle(cr, hx, -70, 2.2);
                fill_ink(cr, hex(0xe02a4a), 1);
                break;
            case 5:  // hair
                cairo_arc(cr, hx, -60, 16, kPi * 0.92, kPi * 2.08);
                // From the front and the side the lower edge is a zigzag fringe, running back from
                // right to left to meet the start of the arc. From behind the shape is closed with
                // a straight edge, so hair covers the head further down.
                if (facing != 1)
                    for (int i = 4; i >= -4; --i) cairo_line_to(cr, hx + i * 3.4, -66 + (i % 2 ? 3 : 0));
                cairo_close_path(cr);
                fill_ink(cr, f.helmet, 2.5);
                break;
            case 6:  // a cap with its peak
                cairo_arc(cr, hx, -63, 15, kPi, 2 * kPi);
                cairo_close_path(cr);
                fill_ink(cr, f.helmet, 2.5);
                // Exactly one of the three ellipses is laid, by facing, and the fill after them
                // draws it: a wide peak from the front, a jutting one from the side, a thin rim
                // from behind.
                if (facing == 0) ellipse(cr, hx, -63, 15, 4);
                else if (side) ellipse(cr, hx + 15, -64, 9, 3);
                else ellipse(cr, hx, -63, 14, 2);
                fill_ink(cr, darker(f.helmet, 0.2), 2);
                break;
            case 7:  // a hood round the face
                cairo_arc(cr, hx, -59, 18.5, kPi * 0.7, kPi * 2.3);
                // From behind the arc is closed into a solid shape. Otherwise a second arc runs
                // back the opposite way with a smaller radius, which turns the hood into an open
                // ring with the face left visible inside. In side view that opening moves 5 texels
                // forward.
                if (facing == 1) cairo_close_path(cr);
                else cairo_arc_negative(cr, hx + (side ? 5 : 0), -58, 13, kPi * 2.3, kPi * 0.7);
                cairo_close_path(cr);
                fill_ink(cr, f.helmet, 2.5);
                break;
            case 8:  // a tricorn
                ellipse(cr, hx, -68, 21, 6);
                fill_ink(cr, f.helmet, 2.5);
                cairo_arc(cr, hx, -70, 11, kPi, 2 * kPi);
                cairo_close_path(cr);
                fill_ink(cr, f.helmet, 2.5);
                if (facing != 1) {
                    circle(cr, hx + (side ? 6 : 0), -74, 2.6);
                    fill_ink(cr, hex(0xf4efe6), 1);
                }
                break;
            case 9:  // a firefighter's helmet
                ellipse(cr, hx - (side ? 4 : 0), -63, 21, 5);
                fill_ink(cr, f.helmet, 2.5);
                cairo_arc(cr, hx, -65, 15, kPi, 2 * kPi);
                cairo_close_path(cr);
                fill_ink(cr, f.helmet, 2.5);
                if (facing != 1) {
                    rrect(cr, hx + (side ? 6 : -5), -80, 10, 11, 2);
                    fill_ink(cr, kGold, 1.5);
                }
                shine(cr, hx - 10, -76, 8, 3);
                break;
            case 10:  // a knight's helm over the whole head, a plume on top
                // The plume is laid before the helm so that the helm covers its root. It is drawn
                // twice, wide in ink and narrower in red, to give it an outline.
                line(cr, hx, -76, hx - 6, -88, kInk, 7);
                line(cr, hx, -76, hx - 6, -88, hex(0xd8303a), 4.5);
                // This helm covers the whole head, face included, so nothing drawn there earlier
                // stays visible. The dark eye slit is added on top, unless the miner faces away.
                rrect(cr, hx - 16, -77, 32, 32, 9);
                fill_ink(cr, f.helmet, 3);
                if (facing != 1) {
                    rrect(cr, hx + (side ? 1 : -11), -63, side ? 14 : 22, 5, 2);
                    set(cr, kInk);
                    cairo_fill(cr);
                }
                shine(cr, hx - 11, -74, 8, 3);
                break;
            case 11:  // a headdress of feathers
                for (int i = -2; i <= 2; ++i) {
                    // Every feather turns about its own root on the brow, 0.35 radians more for
                    // each step from the middle, and the save and restore keep these turns from
                    // adding up. Feathers at odd i are yellow, the others red. The band after the
                    // loop hides the roots.
                    cairo_save(cr);
                    cairo_translate(cr, hx + i * 5, -68);
                    cairo_rotate(cr, i * 0.35);
                    ellipse(cr, 0, -10, 3.6, 11);
                    fill_ink(cr, i % 2 ? hex(0xf2c230) : hex(0xd8303a), 1.8);
                    cairo_restore(cr);
                }
                rrect(cr, hx - 15, -70, 30, 6, 3);
                fill_ink(cr, f.helmet, 2);
                break;
            case 12:  // a chef's toque
                for (int i = -1; i <= 1; ++i) {
                    circle(cr, hx + i * 7, -80 - (i == 0 ? 3 : 0), 8);
                    fill_ink(cr, f.helmet, 2);
                }
                rrect(cr, hx - 12, -76, 24, 9, 2);
                fill_ink(cr, f.helmet, 2);
                break;
            case 13:  // crystal grown out of the head
                // Three shards fan out from the crown of the head, the middle one upright and 6
                // texels taller than its neighbours.
                for (int i = -1; i <= 1; ++i) {
                    cairo_save(cr);
                    cairo_translate(cr, hx + i * 8, -68);
                    cairo_rotate(cr, i * 0.4);
                    cairo_move_to(cr, -4, 0);
                    cairo_line_to(cr, -4, -12 - (i == 0 ? 6 : 0));
                    cairo_line_to(cr, 0, -17 - (i == 0 ? 6 : 0));
                    cairo_line_to(cr, 4, -12 - (i == 0 ? 6 : 0));
                    cairo_line_to(cr, 4, 0);
                    cairo_close_path(cr);
                    fill_ink(cr, f.helmet, 2);
                    cairo_restore(cr);
                }
                break;
            // Style 0 and every number without a case of its own. The lamp is left out from behind
            // and moves 8 texels forward from the side.
            default:
                cairo_arc(cr, hx, -64, 15, kPi, 2 * kPi);
                cairo_close_path(cr);
                fill_ink(cr, f.helmet, 2.5);
                if (facing != 1) {
                    circle(cr, hx + (side ? 8 : 0), -72, 4);
                    fill_ink(cr, hex(0xfff6c0), 1.5);
                }
                shine(cr, hx - 10, -76, 8, 3);
                break;
        }
        cairo_restore(cr);
    }
    if (dazed) {
        for (int i = 0; i < 3; ++i) {
            // Three stars a third of a turn apart on a flat ellipse above the head. Each frame
            // turns them by one radian, about 57 degrees.
            const double a = i * 2 * kPi / 3 + frame;
            circle(cr, 14 * std::cos(a), -80 + 4 * std::sin(a), 3);
            fill_ink(cr, hex(0xfff06a), 1);
        }
    }
    // Closes the group opened before the legs and paints it in one go, which is where alpha takes
    // effect. Push and pop have to stay paired on every path through the function.
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// The colours of the four players. They colour the coats of the plain miner sheets, the coats and
// helmets of the head icons and the confetti, and callers reduce their index modulo 4 before using
// it.
constexpr std::array<Rgb, 4> kPlayer = {hex(0xd6403f), hex(0x3d78db), hex(0x45ab4f), hex(0xa854c7)};

// Brown for race 1, dark grey for race 3, yellow for the rest. race_head writes the same three
// colours out again for the portraits, so a change belongs in both places.
Rgb race_helmet(int race) { return race == 1 ? hex(0x8a6a4a) : race == 3 ? hex(0x5a5a66) : hex(0xf2c84e); }

// Sets what belongs to a race's body: skin, the beard of race 2 and the skull of race 3. Hat and
// helmet colour stay at the miner's defaults, and draw_cell fills them in for the sheets that show
// a hat. All layers come back switched on.
Figure race_figure(int race) {
    Figure f;
    f.skin = race == 0 ? hex(0xf0c090) : race == 1 ? hex(0x7cc05a) : race == 2 ? hex(0xd8a070) : hex(0xeee6d0);
    f.beard = race == 2;
    f.skull = race == 3;
    return f;
}

// The catalogue's outfits in sheet order (the skins' order in the
// catalogue), each drawn as its name says.
Figure outfit_figure(int sheet) {
    // Turns a sheet number into a complete Figure. Outfit sheets, portraits and fallen portraits
    // all go through here, so they agree without further care. Each case is written as one call of
    // look, sometimes animal, and then single fields for what is special.
    Figure f;
    // The arguments are coat, trousers, skin, hat style and hat colour. A hat style of -1 stands
    // for a bare head and is resolved after the switch; the colour given with it has no effect.
    auto look = [&](uint32_t coat, uint32_t trousers, uint32_t skin, int hat, uint32_t hat_c) {
        f.coat = hex(coat), f.trousers = hex(trousers), f.skin = hex(skin), f.hat_style = hat, f.helmet = hex(hat_c);
    };
    // Adds ears in the given colour, and a snout unless its colour is 0. Since 0 means none, a
    // pure black snout cannot be asked for. The headsets and the firefly's antennae come through
    // here too, because they are kinds of ears.
    auto animal = [&](uint32_t fur, int ear, uint32_t snout) {
        f.ear = hex(fur);
        f.ears = ear;
        if (snout) f.snout = true, f.snout_c = hex(snout);
    };
    constexpr uint32_t kHuman = 0xf0c090, kTan = 0xc88a5a, kDark = 0x7a4a2e;
    // The number of a case is the position of the sheet among the outfit ids, so cases must not be
    // reordered: swapping two would swap the outfits under ids that other code already uses. The
    // default serves sheet 67 and anything above it.
    switch (sheet) {
        case 0: look(0xd49a52, 0xb07838, 0xd49a52, -1, 0); animal(0xb07838, 3, 0xf0d0a0); break;        // caramelo: the caramel mutt
        case 1: look(0x8a5e3c, 0x6e4a2e, 0x9a6a44, -1, 0); animal(0x8a5e3c, 2, 0x6a4630); break;        // capivara
        case 2: look(0xe8703a, 0xc8b890, kHuman, 5, 0x9a9aa4); f.pattern = 1, f.pattern_c = hex(0xf8e060);
                f.beard = true, f.beard_c = hex(0x9a9aa4); break;                                                // tiozao_pave: loud shirt
        case 3: look(0x3ac06a, 0x3a3a4a, kHuman, 5, 0x8a4a9a); f.extra = 1; break;                      // tia_zap
        case 4: look(0xf2d02a, 0x2a9a4a, kTan, 6, 0x2a4aa0); break;                                        // cheguei_brasil
        case 5: look(0xe03a4a, 0x3a8a3a, kHuman, 13, 0x3a9a3a); f.pattern = 1, f.pattern_c = hex(0xf8e8a0); break;  // morango_amor
        case 6: look(0x2a5ad8, 0x1a2a6a, kHuman, 1, 0x2a5ad8); f.pattern = 2, f.pattern_c = hex(0xe8e8f0); break;   // caneta_azul
        case 7: look(0x6a8aa8, 0xe8eef0, 0x7a9ab0, -1, 0); animal(0x6a8aa8, 6, 0); break;                // tubaronildo
        case 8: look(0xb08ad0, 0x5a4a6a, kHuman, 5, 0x6a4a3a); f.extra = 1; break;                       // dona_confusa
        case 9: look(0xf0d030, 0x3a6ad0, kHuman, 1, 0xe0303a); f.pattern = 1, f.pattern_c = hex(0xe0303a); f.extra = 3; break;  // the clown
        case 10: look(0xf0a0d0, 0xc86aa8, 0xf0a0d0, 5, 0x7a3ad0); animal(0xf0a0d0, 4, 0xf8c8e0); f.eyes = hex(0xd0202a); break;  // ponei_maldito
        case 11: look(0xa06a3a, 0x6a4a2a, 0xa06a3a, 5, 0x3a2a1a); animal(0xa06a3a, 4, 0xd8b088); break;  // cavalinho
        case 12: look(0xe8a83a, 0xc8882a, 0xe8a83a, -1, 0); animal(0xe8a83a, 1, 0xf4e0b0); f.pattern = 1, f.pattern_c = hex(0x5a3a1a); break;  // onca_50
        case 13: look(0xe8e0d0, 0x8a7a6a, 0xe8e0d0, -1, 0); animal(0xb0a890, 5, 0xf0e8dc); f.beard = true, f.beard_c = hex(0xf4f0e8); break;  // bode_arretado
        case 14: look(0xc8302a, 0x4a5a7a, kHuman, 2, 0xc8b070); f.pattern = 3, f.pattern_c = hex(0x2a1a1a); break;  // turista_canada: plaid
        case 15: look(0x3a6ad0, 0xe8e0d0, kHuman, -1, 0); f.mask = 1, f.mask_c = hex(0xd8303a); f.pattern = 2, f.pattern_c = hex(0xf2c14e); break;  // the masked wrestler
        case 16: look(0xf2d02a, 0x2a4aa0, kTan, 6, 0x2a9a4a); f.pattern = 2, f.pattern_c = hex(0x2a9a4a); break;  // br_br
        case 17: look(0x2a2a34, 0x3a3a44, kHuman, 5, 0x3a2a20); animal(0xd8303a, 8, 0); break;          // ping_999: headset
        case 18: look(0x6a6a7a, 0x3a4a6a, kHuman, 6, 0x3a3a44); animal(0x2a2a30, 8, 0); break;          // lan_house
        // Ink eyes would be lost on fur this dark, so they are set to yellow. Several other dark
        // or masked outfits set the eyes for the same reason.
        case 19: look(0x2a2a30, 0x1e1e24, 0x2a2a30, -1, 0); animal(0x2a2a30, 1, 0x4a4a54); f.eyes = hex(0xf2d03a); break;  // tapa_pantera
        case 20: look(0xf4f4f0, 0x3a3a3a, kHuman, 12, 0xfafaf6); f.pattern = 1, f.pattern_c = hex(0xd8303a); break;  // que_delicia: the chef
        case 21: look(0x2a8a4a, 0x2a3a2a, kHuman, -1, 0); f.mask = 3, f.mask_c = hex(0x3aa05a); f.eyes = hex(0xf2c14e);
                 f.pattern = 3, f.pattern_c = hex(0xf2c14e); break;                                                // meu_chip
        case 22: look(0xf06ab4, 0x6a3ad0, kHuman, 1, 0xf2d02a); f.pattern = 1, f.pattern_c = hex(0x6ae0ff); break;  // nossa_alegria: party hat
        case 23: look(0x8a8a9a, 0x5a5a6a, kHuman, 1, 0x4a5ad0); f.pattern = 1, f.pattern_c = hex(0xf8f0c0); break;  // ja_acabou: nightcap
        case 24: look(0xd8303a, 0x2a9a4a, kHuman, 3, 0x8a3ad0); f.extra = 3; break;                       // errou: the jester
        case 25: look(0xe84a9a, 0x2a2a3a, kDark, 5, 0x2a1a14); f.pattern = 1, f.pattern_c = hex(0xfff0a0); break;  // rebolativa
        case 26: look(0xf08ac0, 0xd06aa0, kHuman, -1, 0); f.mask = 2; f.pattern = 2, f.pattern_c = hex(0xffffff); break;  // nave_rosa
        case 27: look(0x9a6a3a, 0x6a4a2a, kTan, 11, 0x6a3a1a); f.pattern = 2, f.pattern_c = hex(0xf2c230); break;  // chefe_tribo
        case 28: look(0x24242c, 0x3a3a44, kHuman, 5, 0x2a1a14); f.extra = 1; break;                       // meteu_essa: dark glasses
        case 29: look(0xa88a5a, 0x4a4a54, kHuman, 2, 0x6a4a2a); break;                                     // investigador: trench and fedora
        case 30: look(0x4a2a6a, 0x2a2a3a, 0xd8e0d0, 5, 0xf4f4f8); f.eyes = hex(0x8a1a2a); break;         // ze_susto
        case 31: look(0x7a3aa0, 0x3a9a3a, 0xf4f0ec, 5, 0x3ab04a); f.extra = 3; break;                     // curinga
        case 32: look(0xf2c14e, 0x6a2a9a, kHuman, 4, 0xf2c14e); f.cape = true, f.cape_c = hex(0xc8202a); break;  // rei_capa
        case 33: look(0x2ab0a0, 0x4a3a6a, kHuman, 5, 0xf07a1a); f.pattern = 3, f.pattern_c = hex(0xf2d02a); break;  // paulinho_pirado
        case 34: look(0x3a6ad0, 0x2a2a30, kHuman, -1, 0); f.mask = 3, f.mask_c = hex(0xf2d02a); f.pattern = 1, f.pattern_c = hex(0xd8303a); break;  // cubo_autentico
        case 35: look(0x8a1a24, 0x2a1a1e, 0xd8303a, -1, 0); animal(0x2a1a1e, 5, 0); f.eyes = hex(0xf2d03a); break;  // diabinho_evil
        case 36: look(0x8a6a4a, 0x5a5a64, kHuman, 5, 0xc8c8d0); f.beard = true, f.beard_c = hex(0xd8d8e0); break;  // veio_rabugento
        case 37: look(0x9a9aa4, 0x6a6a74, 0x9a9aa4, -1, 0); animal(0xe8a0b0, 2, 0xe8a0b0); break;        // ratao
        case 38: look(0x2a3a6a, 0xe8e0d0, kHuman, 8, 0x24242c); f.beard = true, f.beard_c = hex(0x3a2a1a);
                 f.pattern = 2, f.pattern_c = hex(0xf2c14e); break;                                                 // capitao_bau
        case 39: look(0xd8303a, 0x2a2a30, kHuman, 10, 0xd8303a); f.pattern = 2, f.pattern_c = hex(0xffffff); break;  // sem_breque: racing helmet
        case 40: look(0xf4f4f8, 0xe8e8f0, 0xf4f4f8, 7, 0xf4f4f8); f.eyes = hex(0x24242c); break;         // fantasminha_uuu
        // Coat, skin and hood share one near-white, so the dark eyes and the ink lines carry the
        // picture.
        case 41: look(0xc8302a, 0x3a4a8a, kHuman, 0, 0xf2c84e); f.pattern = 3, f.pattern_c = hex(0x5a1a1a); break;  // mineiro_minas: flannel
        case 42: look(0xf07a1a, 0xf07a1a, kTan, 6, 0xf07a1a); f.pattern = 2, f.pattern_c = hex(0xe8f0f0); break;  // gari
        case 43: look(0xe8ecf0, 0xd0d4dc, kHuman, -1, 0); f.mask = 2; f.pattern = 2, f.pattern_c = hex(0x3a6ad0); break;  // astronauta
        case 44: look(0x24242c, 0x24242c, kHuman, 7, 0x24242c); f.mask = 1, f.mask_c = hex(0x24242c); f.pattern = 2, f.pattern_c = hex(0xd8303a); break;  // ninja
        case 45: look(0xa08a5a, 0x6a4a2a, kTan, 2, 0x8a5a2a); f.pattern = 3, f.pattern_c = hex(0x5a3a1a); break;  // cangaceiro
        // The skin is given the same bone colour that the skull flag puts on the head, so hands
        // and head match. The ribs are the coat pattern in that colour on a dark coat.
        case 46: look(0x2a2a30, 0x2a2a30, 0xeee6d0, -1, 0); f.skull = true; f.pattern = 3, f.pattern_c = hex(0xeee6d0); break;  // esqueleto
        case 47: look(0x8a9aa8, 0x5a6a78, kHuman, -1, 0); f.mask = 3, f.mask_c = hex(0xa8b4c0); f.eyes = hex(0x4ae0ff); break;  // robo
        case 48: look(0x6a4028, 0xd8303a, 0x6a4028, 1, 0xd8303a); f.clothes = true; break;               // saci: the red cap
        case 49: look(0x3a8a3a, 0x5a3a1a, 0xa86a3a, 5, 0xf05a1a); f.pattern = 1, f.pattern_c = hex(0x7ac04a); break;  // curupira: flaming hair
        case 50: look(0xe8b830, 0x4a3a2a, kHuman, 0, 0xffd84a); f.pattern = 2, f.pattern_c = hex(0xfff0a0); break;  // mineiro_ouro
        case 51: look(0x2ab0a0, 0x2a3a4a, kHuman, 0, 0x2ac0b0); f.pattern = 2, f.pattern_c = hex(0xf2c14e); break;  // capacete_temporada
        case 52: look(0x5a6a8a, 0x4a3a2a, 0x6a5a4a, -1, 0); animal(0x6a5a4a, 1, 0x9a8a7a); f.eyes = hex(0xf2d03a); break;  // lobisomem
        case 53: look(0xa8b0b8, 0x6a7078, kHuman, 10, 0xb8c0c8); f.pattern = 2, f.pattern_c = hex(0xd8303a); break;  // cavaleiro
        case 54: look(0xb8302a, 0x2a2a30, kHuman, 8, 0x24242c); f.extra = 2; f.pattern = 2, f.pattern_c = hex(0xf4f0e8); break;  // pirata
        case 55: look(0x3a4ab0, 0x2a2a6a, kHuman, 1, 0x3a4ab0); f.beard = true, f.beard_c = hex(0xf4f4f8);
                 f.pattern = 1, f.pattern_c = hex(0xf2d03a); break;                                                 // mago
        case 56: look(0xf07a1a, 0x3a9a4a, 0x3a9a4a, 5, 0xffb020); f.pattern = 1, f.pattern_c = hex(0xffe060); f.eyes = hex(0xfff0a0); break;  // boitata
        case 57: look(0x6ac8e0, 0x3a8ab0, 0x8ae0f0, 13, 0xb89cff); break;                                 // golem_cristal
        case 58: look(0xb8a070, 0x8a7a50, kHuman, -1, 0); f.mask = 4, f.mask_c = hex(0xd8a040); break;  // escafandro
        case 59: look(0x2a3a2a, 0xe8e040, kHuman, -1, 0); animal(0xf0f060, 7, 0); f.pattern = 2, f.pattern_c = hex(0xe8e040); break;  // vagalume
        case 60: look(0x8a3ad0, 0x4a2a6a, kHuman, 4, 0xe07ad8); f.cape = true, f.cape_c = hex(0x5a2a8a); break;  // rei_kelmita
        case 61: look(0x8a6a4a, 0x5a4a3a, kHuman, 3, 0xa8b0b8); f.beard = true, f.beard_c = hex(0xe07a2a); break;  // viking
        case 62: look(0x24242c, 0x24242c, 0xe8e4ec, 5, 0x1a1a20); f.cape = true, f.cape_c = hex(0xa01a2a); f.eyes = hex(0xa01a2a); break;  // vampiro
        case 63: look(0xc8302a, 0x3a3a40, kHuman, 9, 0xd8303a); f.pattern = 2, f.pattern_c = hex(0xf2d03a); break;  // bombeiro
        case 64: look(0xe8e0c8, 0xd8d0b8, 0xe8e0c8, -1, 0); f.mask = 5, f.mask_c = hex(0xe8e0c8); f.pattern = 4, f.pattern_c = hex(0xc0b898); break;  // mumia
        case 65: look(0x2a3a6a, 0x1a2a4a, kHuman, 5, 0xf0f4ff); f.pattern = 2, f.pattern_c = hex(0xf2e040); f.eyes = hex(0x4ab0ff); break;  // tempestade
        case 66: look(0x4a2a8a, 0x2a1a5a, 0xc8b8f0, 7, 0x3a2a7a); f.pattern = 1, f.pattern_c = hex(0xffffff); break;  // astral
        default: look(0xb8a070, 0x6a5a3a, kHuman, 2, 0xd8c890); f.pattern = 3, f.pattern_c = hex(0x7a5a3a); break;  // explorador_trilha
    }
    // Turns the -1 of look into a figure without a hat. The style is reset as well, so a later
    // switch of the hat flag would give the plain helmet. With the flag left on, -1 would draw
    // that helmet on every bare head.
    if (f.hat_style < 0) f.hat = false, f.hat_style = 0;
    return f;
}

// ---- UI --------------------------------------------------------------------

// Frames keep an even border all round, so nine-slice drawing stretches only
// the flat middle.
void frame(cairo_t* cr, double w, double h, Rgb fill, Rgb edge, double a = 1) {
    // Two nested outlines, ink at an inset of 2 and the edge colour at 5, with radii taken from
    // the shorter side: 12.8 and 9.6 for a 64 by 64 cell. The transparency a applies to the fill;
    // both borders are drawn opaque, so a see-through panel still has a firm edge.
    rrect(cr, 2, 2, w - 4, h - 4, std::min(w, h) * 0.2);
    set(cr, fill, a);
    cairo_fill_preserve(cr);
    set(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    rrect(cr, 5, 5, w - 10, h - 10, std::min(w, h) * 0.15);
    set(cr, edge);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A light key seen slightly from the front: its deeper bottom edge stays
// within the nine-slice border, so the cap keeps its depth at any width.
void key_cap(cairo_t* cr, double w, double h) {
    // The darker base reaches down to h - 2 while the light cap laid over it ends at h - 8.5. The
    // 6.5 texels that stay visible below, against 1.5 above, make the key look thick.
    rrect(cr, 2, 2, w - 4, h - 4, std::min(w, h) * 0.22);
    fill_ink(cr, hex(0xb3a690), 3);
    rrect(cr, 4, 3.5, w - 8, h - 12, std::min(w, h) * 0.18);
    set(cr, hex(0xf3eee4));
    cairo_fill(cr);
    shine(cr, 9, 6, w * 0.4, 3);
}

void frame_cell(cairo_t* cr, const Cell& c) {
    const double w = c.w, h = c.h;
    // A group starts at the style in param and counts on with its position, so param 9 with k = 2
    // gives style 11, the call to action.
    const int style = c.param + c.k;
    const Rgb panel = hex(0x3a2a24), light = hex(0xe8dcc8);
    switch (style) {
        case 0: frame(cr, w, h, hex(0x241a22), hex(0xc8962e), 0.88); break;  // plaque: the player cards
        case 1: frame(cr, w, h, hex(0x2a1e1a), hex(0x8a7060)); break;         // panel
        case 2: frame(cr, w, h, panel, hex(0xa89078), 0.85); break;           // row
        case 3: frame(cr, w, h, hex(0x5a3e2a), kGold, 0.95); break;           // row selected
        case 4: frame(cr, w, h, light, {1, 1, 1}); break;                     // small box (tinted)
        case 5: frame(cr, w, h, hex(0x241a22), kGold, 0.9); break;           // the clock badge
        case 6: frame(cr, w, h, hex(0x4a3a30), light); break;
        case 7: frame(cr, w, h, hex(0x6a4a2a), kGold); break;
        case 8: key_cap(cr, w, h); break;                                     // key cap: dark text sits on it
        case 9: frame(cr, w, h, hex(0x3a3431), hex(0x6e6660), 0.8); break;   // button, disabled
        case 10: frame(cr, w, h, hex(0x4a3a30), hex(0xc8b8a0)); break;       // button
        case 11: frame(cr, w, h, hex(0xe07a2a), hex(0xffd08a)); break;       // call to action
        case 12: frame(cr, w, h, hex(0x2e2220), hex(0x9a8070), 0.95); break;  // card
        case 13: frame(cr, w, h, hex(0x4a3424), kGold, 0.95); break;
        case 14: frame(cr, w, h, hex(0x3a2c26), hex(0xc8b8a0)); break;       // chip
        case 18: frame(cr, w, h, hex(0x4a3520), hex(0xd8a838), 0.95); break;  // winner: gold edge, dark warm centre for gold titles
        case 19: frame(cr, w, h, hex(0x3a2a24), kGold, 0.9); break;          // focused
        case 20: frame(cr, w, h, hex(0x3a2a24), hex(0x8a8078), 0.9); break;  // unfocused
        case 22: frame(cr, w, h, hex(0x2a201c), hex(0xd0c0a8)); break;
        case 23: frame(cr, w, h, hex(0x5a3418), hex(0xf2a93a), 0.95); break;  // sign-in tab: warm, asks to be pressed
        case 25: frame(cr, w, h, hex(0x6e2420), hex(0xf0705e), 0.95); break;  // a step that cannot be undone: warning red
        default: {  // profile frames 16..24: one colour each
            const std::array<Rgb, 9> colours = {{hex(0xb0b0b8), hex(0xcd7f32), hex(0xc0c0c8), kGold, hex(0x4fc27a),
                                                 hex(0x3d78db), hex(0xa854c7), hex(0xd6403f), hex(0x6ae0ff)}};
            // Styles with a case of their own never get here. The colour is counted from style 16
            // and wraps after nine entries: 17 takes the second colour, 21 the sixth, 24 the last,
            // and 26 would take the second again.
            const Rgb col = colours[size_t(style - 16) % colours.size()];
            // A ring without a fill, so the middle stays clear. The wide coloured stroke keeps its
            // path, and a thin ink line then runs along the centre of the same ring.
            rrect(cr, 2, 2, w - 4, h - 4, 10);
            set(cr, col);
            cairo_set_line_width(cr, 9);
            cairo_stroke_preserve(cr);
            set(cr, kInk);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            break;
        }
    }
}

// Declared early because crest uses it long before its definition. The default for turn is given
// at the definition, so calls placed above that one have to pass it.
void star_path(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points, double turn);

// The league crests, Gravel to Black Diamond, in the colours the league
// names are written in. The shield carries a mark that climbs with the
// tier — one, two, three chevrons for the metals below Silver, a star for
// Silver and Gold, a cut gem for the two diamonds — so two leagues never
// differ only by a count of dots that merge at 24 px.
void crest(cairo_t* cr, int tier, double s, bool round) {
    // tier indexes this table and the one below without a check, so it has to lie between 0 and 6.
    // round selects the small badge, which returns early; otherwise the full shield is drawn. The
    // colour follows the tier in both.
    const std::array<Rgb, 7> tiers = {{hex(0xa89e94), hex(0xed8f52), hex(0x8fb3e6), hex(0xd6def2), hex(0xffd14d),
                                       hex(0x6bebf5), hex(0xbd7aff)}};
    // The darker partner of each entry above, in the same order. It shades the right half of the
    // shield and fills the inner disc of the round badge.
    const std::array<Rgb, 7> shades = {{hex(0x7d736a), hex(0xb9622e), hex(0x5f83b8), hex(0x9fa9c4), hex(0xd9a21f),
                                        hex(0x2fb3c4), hex(0x7b3fc4)}};
    const Rgb c = tiers[size_t(tier)];
    const Rgb dark = shades[size_t(tier)];
    if (round) {
        circle(cr, s / 2, s / 2, s / 2 - 6);
        fill_ink(cr, c, 3);
        // The small badge beside a standing is shown 12 px wide: a ring and
        // one bold star read there, the colour telling the tier.
        circle(cr, s / 2, s / 2, s / 2 - 13);
        set(cr, dark, 0.75);
        cairo_fill(cr);
        star_path(cr, s / 2, s / 2 + 1, s * 0.24, s * 0.11, 5, 0);
        fill_ink(cr, {1, 1, 1}, 2.5);
        shine(cr, 16, 12, 14, 4);
        return;
    }
    // Lays the shield's outline, moved inwards by inset, and starts from an empty path so that
    // leftovers from earlier drawing cannot join in. It is used three times below: to fill, to
    // clip and to draw the thin inner line.
    const auto shield = [&](double inset) {
        cairo_new_path(cr);
        cairo_move_to(cr, 10 + inset, 8 + inset);
        cairo_line_to(cr, s - 10 - inset, 8 + inset);
        cairo_line_to(cr, s - 10 - inset, s / 2);
        cairo_curve_to(cr, s - 10 - inset, s - 14 - inset, s / 2 + 6, s - 6 - inset, s / 2, s - 4 - inset * 1.4);
        cairo_curve_to(cr, s / 2 - 6, s - 6 - inset, 10 + inset, s - 14 - inset, 10 + inset, s / 2);
        cairo_close_path(cr);
    };
    shield(0);
    fill_ink(cr, c, 3);
    // The right half a shade darker: the shield reads as raised.
    cairo_save(cr);
    // Laid again as a clip, so that the plain rectangle over the right half ends at the curved
    // edge of the shield. The restore afterwards lifts the clip before the mark is drawn.
    shield(0);
    cairo_clip(cr);
    cairo_rectangle(cr, s / 2, 0, s / 2, s);
    set(cr, dark, 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
    shield(5);
    set(cr, {1, 1, 1}, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    const double cx = s / 2, cy = s / 2 + 1;
    if (tier <= 2) {
        for (int i = 0; i <= tier; ++i) {
            // Centres the stack whatever its height. Relative to cy + 3, tier 0 puts its one
            // chevron at 0, tier 1 at -4.5 and 4.5, and tier 2 at -9, 0 and 9.
            const double y = cy - tier * 4.5 + i * 9 + 3;
            cairo_move_to(cr, cx - 10, y - 5);
            cairo_line_to(cr, cx, y + 2);
            cairo_line_to(cr, cx + 10, y - 5);
            set(cr, kInk);
            cairo_set_line_width(cr, 7);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            // The path is kept so that the white line can follow the same course: 3.5 wide over 7
            // wide leaves 1.75 texels of ink on each side.
            cairo_stroke_preserve(cr);
            set(cr, {1, 1, 1});
            cairo_set_line_width(cr, 3.5);
            cairo_stroke(cr);
        }
    } else if (tier <= 4) {
        star_path(cr, cx, cy, tier == 4 ? 14 : 12, tier == 4 ? 6.2 : 5.3, 5, 0);
        fill_ink(cr, {1, 1, 1}, 2.5);
    } else {
        // A cut gem: crown over pavilion, its facets in two whites.
        const double w = 13, top = cy - 9, girdle = cy - 3, tip = cy + 13;
        // The outline of the gem: a short flat top, the widest points at the girdle and the tip
        // below. The second path adds the girdle line and two facets that meet at the tip. Tier 6
        // is dark with pale facets, tier 5 white with blue ones, so they differ by more than the
        // shield's colour.
        cairo_move_to(cr, cx - w * 0.55, top);
        cairo_line_to(cr, cx + w * 0.55, top);
        cairo_line_to(cr, cx + w, girdle);
        cairo_line_to(cr, cx, tip);
        cairo_line_to(cr, cx - w, girdle);
        cairo_close_path(cr);
        fill_ink(cr, tier == 6 ? hex(0x3a2450) : Rgb{1, 1, 1}, 2.5);
        cairo_move_to(cr, cx - w, girdle);
        cairo_line_to(cr, cx + w, girdle);
        cairo_move_to(cr, cx - w * 0.3, girdle);
        cairo_line_to(cr, cx, tip);
        cairo_line_to(cr, cx + w * 0.3, girdle);
        set(cr, tier == 6 ? hex(0xd9b8ff) : hex(0x7fd8e6));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    shine(cr, 16, 12, 14, 4);
}

// The hub's symbols. The ones the menus tint (options, quit, play, the tabs)
// are white on the ink outline so any tint reads; coin, trophy, crate and the
// creature keep their own colours.
void soft_dot(cairo_t* cr, double x, double y, double r, Rgb c, double a);
void skull(cairo_t* cr, double cx, double cy, double r);
void star_path(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points, double turn);

// Lays the outline only; the caller fills it. Each tooth takes four points, two on the outer and
// two on the inner radius, which gives it a flat top and a flat gap. With 8 teeth that makes 32
// points, 11.25 degrees apart. The half step added to i centres the points around the top.
void gear_path(cairo_t* cr, double cx, double cy, double r_out, double r_in, int teeth) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = -kPi / 2 + (i + 0.5) * kPi / (teeth * 2);
        const double r = (i / 2) % 2 ? r_in : r_out;
        const double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// A head and shoulders, 30 k wide, from top + 1 k down to top + 36 k. Head and shoulders are
// separate shapes with 1 k between them before the outlines. Used for the friends and the account
// icon.
void person(cairo_t* cr, double cx, double top, double k, Rgb fill) {
    circle(cr, cx, top + 9 * k, 8 * k);
    fill_ink(cr, fill, 2.5);
    cairo_move_to(cr, cx - 15 * k, top + 36 * k);
    cairo_curve_to(cr, cx - 15 * k, top + 20 * k, cx - 8 * k, top + 18 * k, cx, top + 18 * k);
    cairo_curve_to(cr, cx + 8 * k, top + 18 * k, cx + 15 * k, top + 20 * k, cx + 15 * k, top + 36 * k);
    cairo_close_path(cr);
    fill_ink(cr, fill, 2.5);
}

// A clan's colour plate: a rounded banner the symbol sits on, in the
// emblem colours' order: gold, red, blue, green, purple, orange, pink and
// white (a pale silver, so the white symbols' ink still stands out).
void clan_plate(cairo_t* cr, int colour, double s) {
    static const std::array<Rgb, 8> plates = {{hex(0xe0a02e), hex(0xd6403a), hex(0x3d78db), hex(0x4fa84a),
                                               hex(0x8a5ad0), hex(0xe8742a), hex(0xd0608a), hex(0xd9dce6)}};
    const Rgb c = plates[size_t(colour) % plates.size()];
    // Two shields, one inside the other: the outer in the plate's colour with an ink outline, the
    // inner one 22 per cent darker, so a bright rim remains around the field on which the symbol
    // sits.
    cairo_move_to(cr, 8, 6);
    cairo_line_to(cr, s - 8, 6);
    cairo_line_to(cr, s - 8, s * 0.62);
    cairo_curve_to(cr, s - 8, s - 12, s / 2 + 8, s - 6, s / 2, s - 3);
    cairo_curve_to(cr, s / 2 - 8, s - 6, 8, s - 12, 8, s * 0.62);
    cairo_close_path(cr);
    fill_ink(cr, c, 3);
    cairo_move_to(cr, 13, 11);
    cairo_line_to(cr, s - 13, 11);
    cairo_line_to(cr, s - 13, s * 0.6);
    cairo_curve_to(cr, s - 13, s - 16, s / 2 + 6, s - 11, s / 2, s - 9);
    cairo_curve_to(cr, s / 2 - 6, s - 11, 13, s - 16, 13, s * 0.6);
    cairo_close_path(cr);
    set(cr, darker(c, 0.22));
    cairo_fill(cr);
    shine(cr, 12, 9, 16, 4);
}

// A stroke of the symbols: white over a wider ink one.
void white_stroke(cairo_t* cr, double width) {
    set(cr, kInk);
    // Strokes whatever path the caller has laid and uses it up. The ink is 5 texels wider than the
    // white, so 2.5 show on each side. The round line caps stay set on the context afterwards.
    cairo_set_line_width(cr, width + 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    set(cr, {1, 1, 1});
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The eight clan symbols in the emblems' order: pickaxe, dynamite, fire,
// bolt, shield, trophy, gate and lock; white, so they read on every plate.
void clan_symbol(cairo_t* cr, int which, double s) {
    // Drawn for a 64-texel cell: several symbols use fixed coordinates, the others are placed from
    // the centre c. which wraps after eight, and all of them are white with ink outlines.
    const double c = s / 2;
    const Rgb white{1, 1, 1};
    switch (which % 8) {
        case 0:  // pickaxe: the handle, then the curved head across its top
            cairo_move_to(cr, 15, 52);
            cairo_line_to(cr, 41, 22);
            white_stroke(cr, 5);
            cairo_move_to(cr, 22, 14);
            cairo_curve_to(cr, 34, 10, 46, 14, 54, 26);
            cairo_curve_to(cr, 50, 20, 44, 17, 38, 17);
            cairo_curve_to(cr, 32, 17, 26, 16, 22, 14);
            cairo_close_path(cr);
            fill_ink(cr, white, 3);
            break;
        case 1:  // dynamite
            // The ordinary bundle with white sticks and an unlit fuse; the frame number has no
            // effect without a spark.
            dynamite(cr, c, c + 4, 1.1, white, 1, false);
            break;
        case 2:  // fire
            flame_shape(cr, c, c + 6, 17);
            fill_ink(cr, white, 3);
            break;
        case 3:  // bolt
            cairo_move_to(cr, 36, 6);
            cairo_line_to(cr, 16, 36);
            cairo_line_to(cr, 30, 36);
            cairo_line_to(cr, 26, 58);
            cairo_line_to(cr, 48, 26);
            cairo_line_to(cr, 34, 26);
            cairo_close_path(cr);
            fill_ink(cr, white, 3);
            break;
        case 4:  // shield: a heater shield with its cross
            cairo_move_to(cr, 14, 12);
            cairo_line_to(cr, 50, 12);
            cairo_line_to(cr, 50, 30);
            cairo_curve_to(cr, 50, 44, 40, 52, 32, 57);
            cairo_curve_to(cr, 24, 52, 14, 44, 14, 30);
            cairo_close_path(cr);
            fill_ink(cr, white, 3);
            line(cr, 32, 16, 32, 50, kInk, 3);
            line(cr, 18, 28, 46, 28, kInk, 3);
            break;
        case 5:  // trophy: a cup with its handles on a foot
            for (int side = -1; side <= 1; side += 2) {
                // Without a new sub-path cairo would draw a straight line from the previous point
                // to the start of the arc. Each handle is the outward half of a circle, the left
                // one from 90 to 270 degrees and the right one from -90 to 90. The cup is drawn
                // afterwards and covers their ends.
                cairo_new_sub_path(cr);
                cairo_arc(cr, c + side * 15, c - 10, 7, side < 0 ? kPi / 2 : -kPi / 2, side < 0 ? 3 * kPi / 2 : kPi / 2);
                white_stroke(cr, 4);
            }
            cairo_move_to(cr, c - 16, c - 18);
            cairo_line_to(cr, c + 16, c - 18);
            cairo_curve_to(cr, c + 16, c + 2, c + 6, c + 8, c, c + 8);
            cairo_curve_to(cr, c - 6, c + 8, c - 16, c + 2, c - 16, c - 18);
            cairo_close_path(cr);
            fill_ink(cr, white, 3);
            rrect(cr, c - 4, c + 7, 8, 8, 1);
            fill_ink(cr, white, 2.5);
            rrect(cr, c - 13, c + 15, 26, 7, 2);
            fill_ink(cr, white, 3);
            break;
        case 6:  // gate: an arched door with its bars and its crossbar
            cairo_move_to(cr, 14, 56);
            cairo_line_to(cr, 14, 30);
            cairo_arc(cr, c, 30, 18, kPi, 2 * kPi);
            cairo_line_to(cr, 50, 56);
            cairo_close_path(cr);
            fill_ink(cr, white, 3);
            // The middle bar starts 3 texels higher than the outer two because the arch is highest
            // there. All three end at 55, just inside the foot of the door.
            for (const double x : {23.0, 32.0, 41.0}) line(cr, x, x == 32.0 ? 14 : 17, x, 55, kInk, 3);
            line(cr, 15, 38, 49, 38, kInk, 3);
            break;
        default: {  // lock: a shackle over the body with its keyhole
            cairo_new_sub_path(cr);
            // The bow and the right leg are one sub-path, the left leg a second one, and both are
            // stroked together. The legs run 3 texels into the area of the body, which is drawn
            // next and hides their ends.
            cairo_arc(cr, c, c - 6, 11, kPi, 2 * kPi);
            cairo_line_to(cr, c + 11, c + 2);
            cairo_move_to(cr, c - 11, c + 2);
            cairo_line_to(cr, c - 11, c - 6);
            white_stroke(cr, 5);
            rrect(cr, c - 18, c - 1, 36, 27, 5);
            fill_ink(cr, white, 3);
            circle(cr, c, c + 9, 4.5);
            set(cr, kInk);
            cairo_fill(cr);
            cairo_move_to(cr, c - 2.5, c + 10);
            cairo_line_to(cr, c + 2.5, c + 10);
            cairo_line_to(cr, c + 3.5, c + 19);
            cairo_line_to(cr, c - 3.5, c + 19);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        }
    }
}

// Reached through icon for every number it does not draw itself. Here 4 to 17 are the menu
// symbols, 20 to 27 the clan symbols and 30 to 37 the clan plates. Any other number leaves the
// cell empty.
void hub_icon(cairo_t* cr, int which, double s) {
    const double c = s / 2;
    const Rgb white{1, 1, 1};
    switch (which) {
        case 4: {  // coin: a gold disc with a raised rim and a pick stamped in
            circle(cr, c, c + 2, 22);
            set(cr, kInk, 0.35);
            cairo_fill(cr);
            circle(cr, c, c, 22);
            fill_ink(cr, hex(0xd89a2a), 3);
            circle(cr, c, c, 16);
            fill_ink(cr, kGold, 2);
            line(cr, c - 7, c + 8, c + 6, c - 6, hex(0x9a6418), 3.5);
            cairo_move_to(cr, c - 1, c - 10);
            cairo_curve_to(cr, c + 6, c - 10, c + 11, c - 6, c + 12, c + 1);
            set(cr, hex(0x9a6418));
            cairo_set_line_width(cr, 3.5);
            cairo_stroke(cr);
            shine(cr, c - 13, c - 15, 10, 4);
            break;
        }
        case 5: {  // crate: the loot box, planks bound in gold
            rrect(cr, 10, 20, s - 20, 34, 4);
            fill_ink(cr, kWood, 3);
            line(cr, 12, 37, s - 12, 37, darker(kWood, 0.35), 2);
            rrect(cr, 8, 13, s - 16, 12, 3);
            fill_ink(cr, hex(0xc8904a), 3);
            for (double x : {18.0, s - 18})
                line(cr, x, 14, x, 53, kGold, 4);
            rrect(cr, c - 5, 22, 10, 10, 2);
            fill_ink(cr, kGold, 2);
            shine(cr, 14, 15, 16, 3);
            break;
        }
        case 6:  // friends: two miners shoulder to shoulder
            // The one behind is drawn first, smaller and in a bluish grey, so that the white one
            // in front overlaps it and the two stay apart at small sizes.
            person(cr, c + 9, 12, 0.85, hex(0xc8d4e8));
            person(cr, c - 7, 14, 1.0, white);
            break;
        case 7: {  // options: a gear
            gear_path(cr, c, c, 22, 16, 8);
            fill_ink(cr, white, 2.5);
            circle(cr, c, c, 7);
            set(cr, kInk);
            cairo_fill(cr);
            break;
        }
        case 8: {  // maps: a folded mine map with its route to the cross
            cairo_move_to(cr, 8, 16);
            cairo_line_to(cr, 24, 10);
            cairo_line_to(cr, 40, 16);
            cairo_line_to(cr, 56, 10);
            cairo_line_to(cr, 56, 48);
            cairo_line_to(cr, 40, 54);
            cairo_line_to(cr, 24, 48);
            cairo_line_to(cr, 8, 54);
            cairo_close_path(cr);
            fill_ink(cr, white, 2.5);
            line(cr, 24, 11, 24, 48, hex(0xb8b0a4), 2);
            line(cr, 40, 16, 40, 53, hex(0xb8b0a4), 2);
            cairo_move_to(cr, 14, 44);
            cairo_curve_to(cr, 22, 34, 30, 42, 36, 30);
            set(cr, kInk);
            cairo_set_line_width(cr, 2);
            const double dash[] = {3, 3};
            cairo_set_dash(cr, dash, 2, 0);
            cairo_stroke(cr);
            // Dashes are part of the context's state and would stay on for every later stroke,
            // starting with the red cross just below, so they are switched off here.
            cairo_set_dash(cr, nullptr, 0, 0);
            line(cr, 41, 20, 49, 28, kRed, 3.5);
            line(cr, 49, 20, 41, 28, kRed, 3.5);
            break;
        }
        case 9:  // play: a rounded triangle
            cairo_move_to(cr, c - 12, c - 18);
            cairo_line_to(cr, c + 18, c);
            cairo_line_to(cr, c - 12, c + 18);
            cairo_close_path(cr);
            // Round joins are what round the corners of the triangle: the wide ink stroke and the
            // thinner white one both follow the same path, and the fill then closes the middle.
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            set(cr, kInk);
            cairo_set_line_width(cr, 8);
            cairo_stroke_preserve(cr);
            set(cr, white);
            cairo_set_line_width(cr, 3);
            cairo_stroke_preserve(cr);
            cairo_fill(cr);
            break;
        case 10: {  // shop: a shopping bag with a handle
            // The handle goes first, because the bag drawn after it has to cover its two ends.
            cairo_move_to(cr, c - 10, 24);
            cairo_curve_to(cr, c - 10, 8, c + 10, 8, c + 10, 24);
            set(cr, kInk);
            cairo_set_line_width(cr, 6);
            cairo_stroke_preserve(cr);
            set(cr, white);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            rrect(cr, 12, 22, s - 24, 32, 4);
            fill_ink(cr, white, 2.5);
            star_path(cr, c, 39, 8, 3.5, 5, 0);
            set(cr, kInk);
            cairo_fill(cr);
            break;
        }
        case 11: {  // trophy in gold, for counts and the trophy road
            cairo_move_to(cr, c - 16, 12);
            cairo_line_to(cr, c + 16, 12);
            cairo_curve_to(cr, c + 16, 32, c + 6, 38, c, 38);
            cairo_curve_to(cr, c - 6, 38, c - 16, 32, c - 16, 12);
            cairo_close_path(cr);
            fill_ink(cr, kGold, 3);
            for (int side = -1; side <= 1; side += 2) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, c + side * 16, 20, 6, side < 0 ? kPi / 2 : -kPi / 2, side < 0 ? 3 * kPi / 2 : kPi / 2);
                set(cr, kInk);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }
            rrect(cr, c - 4, 37, 8, 7, 1);
            fill_ink(cr, hex(0xd89a2a), 2);
            rrect(cr, c - 12, 44, 24, 8, 2);
            fill_ink(cr, hex(0x8a5a2a), 2.5);
            shine(cr, c - 12, 15, 5, 14);
            break;
        }
        case 12:  // account: one miner's bust in a ring
            circle(cr, c, c, 24);
            set(cr, kInk);
            cairo_set_line_width(cr, 7);
            cairo_stroke_preserve(cr);
            set(cr, white);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            cairo_save(cr);
            // Keeps the bust inside the ring. Its shoulders would otherwise stick out: their lower
            // corners lie about 26 texels from the centre, beyond the clip radius of 22.
            circle(cr, c, c, 22);
            cairo_clip(cr);
            person(cr, c, 15, 1.05, white);
            cairo_restore(cr);
            break;
        case 13: {  // quit: the power sign
            cairo_new_sub_path(cr);
            // Leaves a gap of 1.2 radians, about 69 degrees, centred on the top, where the upright
            // bar is then drawn. The arc lies 3 texels below the centre to balance the bar.
            cairo_arc(cr, c, c + 3, 17, -kPi / 2 + 0.6, 3 * kPi / 2 - 0.6);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            set(cr, kInk);
            cairo_set_line_width(cr, 10);
            cairo_stroke_preserve(cr);
            set(cr, white);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            line(cr, c, 8, c, c + 2, kInk, 10);
            line(cr, c, 8, c, c + 2, white, 5);
            break;
        }
        case 14: {  // back: an arrow turning back on itself
            // The curved shaft comes first, since the arrowhead has to cover its front end at (c -
            // 6, c - 8).
            cairo_move_to(cr, c + 16, c + 16);
            cairo_curve_to(cr, c + 18, c - 2, c + 8, c - 8, c - 6, c - 8);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            set(cr, kInk);
            cairo_set_line_width(cr, 12);
            cairo_stroke_preserve(cr);
            set(cr, white);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
            cairo_move_to(cr, c - 4, c - 22);
            cairo_line_to(cr, c - 22, c - 8);
            cairo_line_to(cr, c - 4, c + 6);
            cairo_close_path(cr);
            fill_ink(cr, white, 3);
            break;
        }
        case 15: {  // audio: a speaker and its waves
            cairo_move_to(cr, 10, c - 8);
            cairo_line_to(cr, 20, c - 8);
            cairo_line_to(cr, 32, c - 18);
            cairo_line_to(cr, 32, c + 18);
            cairo_line_to(cr, 20, c + 8);
            cairo_line_to(cr, 10, c + 8);
            cairo_close_path(cr);
            fill_ink(cr, white, 3);
            for (int w = 0; w < 2; ++w) {
                cairo_new_sub_path(cr);
                // Two arcs around the mouth of the speaker, with radii 10 and 19, each reaching
                // 0.8 radians, about 46 degrees, up and down. Each starts its own sub-path so that
                // no line joins it to the speaker.
                cairo_arc(cr, 32, c, 10 + 9 * w, -0.8, 0.8);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                set(cr, kInk);
                cairo_set_line_width(cr, 8);
                cairo_stroke_preserve(cr);
                set(cr, white);
                cairo_set_line_width(cr, 3.5);
                cairo_stroke(cr);
            }
            break;
        }
        case 16: {  // online: a globe
            circle(cr, c, c, 22);
            fill_ink(cr, white, 3);
            ellipse(cr, c, c, 9, 22);
            set(cr, kInk);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            line(cr, c - 22, c, c + 22, c, kInk, 2.5);
            line(cr, c - 19, c - 11, c + 19, c - 11, kInk, 2);
            line(cr, c - 19, c + 11, c + 19, c + 11, kInk, 2);
            break;
        }
        case 17: {  // music: two quavers joined by their beam
            const double x0 = c - 14, x1 = c + 12, top = c - 20, beam = 7;
            for (const double x : {x0, x1}) {
                // The right note sits 4 texels higher than the left one, matching the beam, which
                // also rises by 4 between the stems. The two have to be changed together.
                ellipse(cr, x - 6, c + 14 - (x == x1 ? 4 : 0), 8.5, 6.5);
                fill_ink(cr, white, 3);
            }
            // Stems and beam are a single outline, so there is no ink line where they meet. Each
            // stem is 5 texels wide, along the right side of its note's head.
            cairo_move_to(cr, x0 + 1.5, c + 13);
            cairo_line_to(cr, x0 + 1.5, top + 4);
            cairo_line_to(cr, x1 + 1.5, top);
            cairo_line_to(cr, x1 + 1.5, c + 9);
            cairo_line_to(cr, x1 - 3.5, c + 9);
            cairo_line_to(cr, x1 - 3.5, top + beam + 1);
            cairo_line_to(cr, x0 + 6.5, top + beam + 5);
            cairo_line_to(cr, x0 + 6.5, c + 13);
            cairo_close_path(cr);
            fill_ink(cr, white, 3);
            break;
        }
        default:
            // Two runs of eight numbers, brought back to 0 to 7 for the helpers. 28, 29 and
            // everything above 37 draw nothing.
            if (which >= 30 && which < 38) clan_plate(cr, which - 30, s);
            else if (which >= 20 && which < 28) clan_symbol(cr, which - 20, s);
            break;
    }
}

// A cave creature: the campaign's mode icon and its hunt objective's
// "enemies" mark, so it has to read as a monster at 20 px.
void cave_creature(cairo_t* cr, double s) {
    // Paired parts are drawn in loops over side = -1 and 1 and mirrored about the centre: an
    // offset of 8 in a 64-texel cell gives x = 24 and 40. The wings come first so that the body
    // covers where they join.
    const double c = s / 2;
    const Rgb hide = hex(0x8a5ad0);
    for (int side = -1; side <= 1; side += 2) {  // wings
        cairo_move_to(cr, c + side * 8, c - 4);
        cairo_curve_to(cr, c + side * 18, c - 16, c + side * 24, c - 8, c + side * 25, c + 2);
        cairo_curve_to(cr, c + side * 20, c - 1, c + side * 19, c + 5, c + side * 15, c + 8);
        cairo_curve_to(cr, c + side * 12, c + 4, c + side * 9, c + 6, c + side * 6, c + 8);
        cairo_close_path(cr);
        fill_ink(cr, darker(hide, 0.25), 2);
    }
    ellipse(cr, c, c + 2, 11, 12);
    fill_ink(cr, hide, 2.5);
    for (int side = -1; side <= 1; side += 2) {  // ears
        cairo_move_to(cr, c + side * 4, c - 8);
        cairo_line_to(cr, c + side * 8, c - 17);
        cairo_line_to(cr, c + side * 10, c - 6);
        cairo_close_path(cr);
        fill_ink(cr, hide, 2);
        circle(cr, c + side * 4.5, c, 3.2);
        set(cr, hex(0xffe24a));
        cairo_fill(cr);
        // The glow is laid over the solid eye and reaches twice as far, which keeps the eyes
        // visible when the icon is shown very small.
        soft_dot(cr, c + side * 4.5, c, 6, hex(0xfff2a0), 0.5);
    }
    cairo_move_to(cr, c - 4, c + 7);
    cairo_line_to(cr, c - 2, c + 11);
    cairo_line_to(cr, c, c + 7);
    cairo_line_to(cr, c + 2, c + 11);
    cairo_line_to(cr, c + 4, c + 7);
    set(cr, {1, 1, 1});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Draws 0 to 3 and 40 to 42 itself and passes every other number on to hub_icon, so the two
// switches share one numbering and must not claim the same number.
void icon(cairo_t* cr, int which, double s) {
    const double c = s / 2;
    switch (which) {
        case 0:  // trophy: as big in its cell as the other icons, handles and all, so it reads at 8 px
            for (int side = -1; side <= 1; side += 2) {
                cairo_new_sub_path(cr);
                // With their 9-texel ink stroke the handles reach 15 + 8 + 4.5 = 27.5 texels from
                // the middle, so the trophy spans 4.5 to 59.5 of a 64-texel cell.
                cairo_arc(cr, c + side * 15, c - 12, 8, side < 0 ? kPi / 2 : -kPi / 2,
                          side < 0 ? 3 * kPi / 2 : kPi / 2);
                set(cr, kInk);
                cairo_set_line_width(cr, 9);
                cairo_stroke_preserve(cr);
                set(cr, {1, 1, 1});
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
            }
            cairo_move_to(cr, c - 18, c - 22);
            cairo_line_to(cr, c + 18, c - 22);
            cairo_curve_to(cr, c + 18, c + 0, c + 6, c + 6, c, c + 6);
            cairo_curve_to(cr, c - 6, c + 6, c - 18, c + 0, c - 18, c - 22);
            cairo_close_path(cr);
            fill_ink(cr, {1, 1, 1}, 3);
            rrect(cr, c - 4, c + 5, 8, 9, 1);
            fill_ink(cr, {1, 1, 1}, 2.5);
            rrect(cr, c - 14, c + 14, 28, 8, 2);
            fill_ink(cr, {1, 1, 1}, 3);
            break;
        case 1:  // keyboard
            rrect(cr, 6, c - 12, s - 12, 24, 4);
            fill_ink(cr, hex(0xe8e4dc), 2.5);
            for (int r = 0; r < 2; ++r)
                for (int k = 0; k < 6; ++k) {
                    cairo_rectangle(cr, 11 + k * 7.5, c - 8 + r * 8, 5, 5);
                    set(cr, kInk);
                    cairo_fill(cr);
                }
            break;
        case 2:  // gamepad
            rrect(cr, 6, c - 12, s - 12, 24, 12);
            fill_ink(cr, hex(0xe8e4dc), 2.5);
            line(cr, 18, c - 5, 18, c + 5, kInk, 3);
            line(cr, 13, c, 23, c, kInk, 3);
            circle(cr, s - 20, c - 3, 3);
            circle(cr, s - 14, c + 3, 3);
            set(cr, kInk);
            cairo_fill(cr);
            break;
        case 3:  // pause
            rrect(cr, c - 12, c - 14, 9, 28, 2);
            fill_ink(cr, {1, 1, 1}, 2.5);
            rrect(cr, c + 3, c - 14, 9, 28, 2);
            fill_ink(cr, {1, 1, 1}, 2.5);
            break;
        case 40: {  // go down: a gold arrow diving into a shaft's dark mouth
            // The shaft's mouth lies under the arrow, which is drawn over it and ends inside the
            // dark ellipse, so the arrow seems to enter it.
            ellipse(cr, c, c + 18, 20, 8);
            fill_ink(cr, hex(0x1c1418), 2.5);
            ellipse(cr, c, c + 17, 14, 4.5);
            set(cr, hex(0x3a2a30));
            cairo_fill(cr);
            cairo_move_to(cr, c - 7, c - 22);
            cairo_line_to(cr, c + 7, c - 22);
            cairo_line_to(cr, c + 7, c - 2);
            cairo_line_to(cr, c + 16, c - 2);
            cairo_line_to(cr, c, c + 16);
            cairo_line_to(cr, c - 16, c - 2);
            cairo_line_to(cr, c - 7, c - 2);
            cairo_close_path(cr);
            fill_ink(cr, kGold, 3);
            line(cr, c - 3, c - 18, c - 3, c - 4, hex(0xfff2c0), 2.5);
            break;
        }
        case 41: {  // lock: a steel shackle over a brass body with its keyhole
            cairo_new_sub_path(cr);
            cairo_arc(cr, c, c - 6, 12, kPi, 2 * kPi);
            // Flat ends, where most of the other stroked icons use round ones. The brass body
            // drawn afterwards covers the lower ends of the shackle.
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
            set(cr, kInk);
            cairo_set_line_width(cr, 11);
            cairo_stroke_preserve(cr);
            set(cr, hex(0xc9ccd6));
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            line(cr, c - 12, c - 6, c - 12, c + 2, hex(0xc9ccd6), 5);
            line(cr, c + 12, c - 6, c + 12, c + 2, hex(0xc9ccd6), 5);
            rrect(cr, c - 19, c - 2, 38, 28, 5);
            fill_ink(cr, hex(0xd8a82e), 3);
            circle(cr, c, c + 8, 4.5);
            set(cr, kInk);
            cairo_fill(cr);
            cairo_move_to(cr, c - 2.5, c + 9);
            cairo_line_to(cr, c + 2.5, c + 9);
            cairo_line_to(cr, c + 3.5, c + 19);
            cairo_line_to(cr, c - 3.5, c + 19);
            cairo_close_path(cr);
            cairo_fill(cr);
            line(cr, c - 14, c + 2, c - 14, c + 20, hex(0xf6d77a), 2.5);
            break;
        }
        case 42: {  // save slot: a mine cart heaped with ore on its rails (44 x 24 wide)
            // This cell is wider than it is tall, and s is its width, so the height is worked out
            // from the 44 to 24 ratio. k then scales a drawing laid out for a height of 48: a cell
            // 88 wide has h = 48 and k = 1.
            const double h = s * 24 / 44, k = h / 48;
            line(cr, 4 * k, h - 7 * k, s - 4 * k, h - 7 * k, hex(0x7a8290), 4 * k);
            for (int t = 0; t < 6; ++t) {
                // Six sleepers, evenly spaced from 10 k after the left edge to 10 k before the
                // right one.
                const double x = 10 * k + t * (s - 20 * k) / 5;
                line(cr, x - 5 * k, h - 4 * k, x + 5 * k, h - 4 * k, hex(0x6a4a2a), 3 * k);
            }
            const double x0 = s / 2 - 30 * k, x1 = s / 2 + 30 * k, top = 14 * k, bottom = h - 16 * k;
            // The ore is drawn before the cart, whose front hides the lower half of each lump, so
            // the load seems to lie inside. The lump at 10 and one extra nugget on top are gold.
            for (const double lump : {-18.0, -4.0, 10.0, 22.0}) {
                circle(cr, s / 2 + lump * k, top + 1 * k, 8 * k);
                fill_ink(cr, lump == 10.0 ? kGold : hex(0x8c7a6e), 2 * k);
            }
            circle(cr, s / 2 - 10 * k, top - 4 * k, 6 * k);
            fill_ink(cr, kGold, 2 * k);
            cairo_move_to(cr, x0, top);
            cairo_line_to(cr, x1, top);
            cairo_line_to(cr, x1 - 6 * k, bottom);
            cairo_line_to(cr, x0 + 6 * k, bottom);
            cairo_close_path(cr);
            fill_ink(cr, hex(0x8a5a34), 3 * k);
            line(cr, x0 + 3 * k, top + 6 * k, x1 - 3 * k, top + 6 * k, hex(0x5a3a22), 2.5 * k);
            rrect(cr, x0 - 2 * k, top - 3 * k, x1 - x0 + 4 * k, 6 * k, 2 * k);
            fill_ink(cr, hex(0xb0b4be), 2 * k);
            for (const double x : {x0 + 14 * k, x1 - 14 * k}) {
                circle(cr, x, bottom + 2 * k, 7 * k);
                fill_ink(cr, hex(0x3a3a44), 2 * k);
                circle(cr, x, bottom + 2 * k, 2.5 * k);
                set(cr, hex(0xb0b4be));
                cairo_fill(cr);
            }
            break;
        }
        default: hub_icon(cr, which, s); break;
    }
}

// ---- on-screen touch controls ---------------------------------------------------
// One family: a round face in a rim, an ink outline, a soft drop shadow and
// the top-left streak. Held faces light up with a gold rim and sit lower, as
// if pushed into the glass.

void touch_face(cairo_t* cr, double s, Rgb face, bool held) {
    // The base of every touch button, drawn first so that the symbol lies on it. The radius leaves
    // 5 texels around the face for the outline and the shadow.
    const double c = s / 2, r = s / 2 - 5;
    circle(cr, c, c + (held ? 1.5 : 3.5), r);
    set(cr, kInk, held ? 0.3 : 0.45);
    cairo_fill(cr);
    // A held face moves down by 1.5 while its shadow moves up from 3.5 to 1.5, so the gap between
    // them closes and the button looks pressed. touch_button shifts the symbols by the same 1.5;
    // if the values differ, the symbol slides on its face.
    const double dy = held ? 1.5 : 0;
    circle(cr, c, c + dy, r);
    fill_ink(cr, held ? kGold : mix(face, hex(0xe8e0d4), 0.35), 3);
    const double inner = r - s * 0.07;
    // The inner circle of the gradient is off the centre, up and to the left, which is what makes
    // the flat disc look domed and lit from there. At s = 64 the outer radius is 27 and this inner
    // face about 22.5.
    cairo_pattern_t* g = cairo_pattern_create_radial(c - inner * 0.35, c + dy - inner * 0.4, inner * 0.1, c, c + dy, inner);
    const Rgb lit = held ? lighter(face, 0.45) : lighter(face, 0.18);
    const Rgb deep = held ? face : darker(face, 0.25);
    cairo_pattern_add_color_stop_rgb(g, 0, lit.r, lit.g, lit.b);
    cairo_pattern_add_color_stop_rgb(g, 1, deep.r, deep.g, deep.b);
    circle(cr, c, c + dy, inner);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // cairo_set_source took its own reference, so the local one can be given up as soon as the
    // fill is done. Leaving this out would leak one pattern per button.
    cairo_pattern_destroy(g);
    set(cr, kInk, 0.55);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The streak follows the rim's curve on the top left.
    cairo_new_sub_path(cr);
    // From 1.08 pi to 1.42 pi, or about 194 to 256 degrees. With y growing downwards 180 degrees
    // is the left and 270 the top, so the streak lies between them.
    cairo_arc(cr, c, c + dy, inner - s * 0.045, kPi * 1.08, kPi * 1.42);
    set(cr, {1, 1, 1}, held ? 0.5 : 0.35);
    cairo_set_line_width(cr, s * 0.05);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// The detonator's plunger box with its T handle.
void plunger(cairo_t* cr, double cx, double cy, double k) {
    // The rod goes first, ink under steel, so that the handle and the box cover its two ends. All
    // lengths are multiplied by k, which is 1 in a 64-texel cell.
    line(cr, cx, cy - 4 * k, cx, cy - 15 * k, kInk, 5 * k);
    line(cr, cx, cy - 4 * k, cx, cy - 15 * k, hex(0xc9ccd6), 2.5 * k);
    rrect(cr, cx - 11 * k, cy - 19 * k, 22 * k, 6 * k, 3 * k);
    fill_ink(cr, hex(0xd6403a), 2 * k);
    rrect(cr, cx - 13 * k, cy - 4 * k, 26 * k, 18 * k, 3 * k);
    fill_ink(cr, hex(0xd8a82e), 2 * k);
    cairo_rectangle(cr, cx - 13 * k, cy + 3 * k, 26 * k, 4 * k);
    set(cr, kInk, 0.75);
    cairo_fill(cr);
    shine(cr, cx - 10 * k, cy - 2 * k, 9 * k, 3 * k, 0.45);
}

// A folded map with a red cross: the battle-royale map control.
void folded_map(cairo_t* cr, double cx, double cy, double k) {
    const double w = 11 * k, h = 26 * k, lean = 3 * k;
    const Rgb paper[3] = {hex(0xf3e6c4), hex(0xdcc99c), hex(0xf3e6c4)};
    for (int i = 0; i < 3; ++i) {
        const double x = cx - 1.5 * w + i * w;
        // The outer panels fall by lean from left to right and the middle one rises by as much, so
        // neighbouring panels meet at the same height along the folds: panel 0 ends at +lean where
        // panel 1 begins.
        cairo_move_to(cr, x, cy - h / 2 + (i % 2 == 0 ? 0 : lean));
        cairo_line_to(cr, x + w, cy - h / 2 + (i % 2 == 0 ? lean : 0));
        cairo_line_to(cr, x + w, cy + h / 2 + (i % 2 == 0 ? lean : 0));
        cairo_line_to(cr, x, cy + h / 2 + (i % 2 == 0 ? 0 : lean));
        cairo_close_path(cr);
        fill_ink(cr, paper[i], 2 * k);
    }
    // A dotted trail to the cross.
    for (int i = 0; i < 3; ++i) {
        // Three dots climb to the right, from (-11, 6) over (-6, 3) to (-1, 0) in units of k,
        // heading for the cross around (8, -5).
        circle(cr, cx - 11 * k + i * 5 * k, cy + 6 * k - i * 3 * k, 1.4 * k);
        set(cr, hex(0x3b6fd6));
        cairo_fill(cr);
    }
    line(cr, cx + 4 * k, cy - 9 * k, cx + 12 * k, cy - 1 * k, hex(0xd6403a), 3.5 * k);
    line(cr, cx + 12 * k, cy - 9 * k, cx + 4 * k, cy - 1 * k, hex(0xd6403a), 3.5 * k);
}

// which picks the symbol, the face colour and whether the button is held. It indexes a table of
// seven colours without a check, so it has to be 0 to 6. A button and its held form carry the same
// base colour, and touch_face makes the difference between them.
void touch_button(cairo_t* cr, int which, double s) {
    // 0 bomb, 1 bomb held, 2 detonate, 3 held, 4 pause, 5 map, 6 map held.
    const bool held = which == 1 || which == 3 || which == 6;
    const Rgb faces[7] = {hex(0x7a2e24), hex(0x7a2e24), hex(0x2e4a7a), hex(0x2e4a7a),
                          hex(0x4a3a30), hex(0x2f6e5a), hex(0x2f6e5a)};
    touch_face(cr, s, faces[which], held);
    // k scales symbols that were designed for 64 texels. dy follows the offset that touch_face
    // gives a held face.
    const double c = s / 2, k = s / 64, dy = held ? 1.5 : 0;
    if (which <= 1) {
        dynamite(cr, c - 1 * k, c + 3 * k + dy, k, kRed, 1, true);
    } else if (which <= 3) {
        plunger(cr, c, c + 3 * k + dy, k);
    } else if (which == 4) {
        for (const double x : {c - 8.5 * k, c + 2.5 * k}) {
            rrect(cr, x, c - 11 * k, 6 * k, 22 * k, 2 * k);
            fill_ink(cr, hex(0xf3ead8), 2 * k);
        }
    } else {
        folded_map(cr, c, c + dy, k);
    }
}

// The pad the knob moves on: a see-through dark disc with a light rim, so the game stays visible
// beneath. It uses the same 5-texel margin as the other touch controls.
void touch_stick_base(cairo_t* cr, double s) {
    const double c = s / 2, r = s / 2 - 5;
    circle(cr, c, c, r);
    set(cr, kInk, 0.38);
    cairo_fill_preserve(cr);
    set(cr, hex(0xe8e0d4), 0.85);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    circle(cr, c, c, r * 0.62);
    set(cr, hex(0xe8e0d4), 0.22);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Four chevrons point the ways the stick steers.
    for (int d = 0; d < 4; ++d) {
        // One chevron is described at the top and turned by a quarter turn for each direction.
        // Saving and restoring each time keeps the turns from adding up.
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, d * kPi / 2);
        cairo_move_to(cr, -7, -r + 17);
        cairo_line_to(cr, 0, -r + 10);
        cairo_line_to(cr, 7, -r + 17);
        set(cr, hex(0xe8e0d4), 0.8);
        cairo_set_line_width(cr, 3.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

// Drawn opaque, unlike the pad, with the lit spot up and to the left as on the buttons. Its
// shadow, 3 texels lower, ends 2 texels above the bottom of the cell.
void touch_knob(cairo_t* cr, double s) {
    const double c = s / 2, r = s / 2 - 5;
    circle(cr, c, c + 3, r);
    set(cr, kInk, 0.45);
    cairo_fill(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(c - r * 0.35, c - r * 0.4, r * 0.1, c, c, r);
    const Rgb lit = hex(0xfaf4ea), deep = hex(0xb9a68a);
    cairo_pattern_add_color_stop_rgb(g, 0, lit.r, lit.g, lit.b);
    cairo_pattern_add_color_stop_rgb(g, 1, deep.r, deep.g, deep.b);
    circle(cr, c, c, r);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    set(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A shallow dish for the thumb.
    circle(cr, c, c, r * 0.55);
    set(cr, darker(deep, 0.2), 0.45);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    shine(cr, c - r * 0.62, c - r * 0.62, r * 0.5, r * 0.2, 0.5);
}

// Writes the cell's id in a grey box, so a picture that has not been given an art can be traced
// from the page. The text shrinks in narrow cells: 8 for a width of 32, and 14 from a width of 56
// on. It is also what a Cell shows by default, since its art starts as Placeholder.
void placeholder(cairo_t* cr, const Cell& c) {
    const double w = c.w, h = c.h;
    cairo_rectangle(cr, 2, 2, w - 4, h - 4);
    set(cr, hex(0x8c8680), 0.85);
    cairo_fill_preserve(cr);
    set(cr, hex(0x3a3633));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    label(cr, std::to_string(c.id), w / 2, h / 2, std::min(14.0, w / 4), hex(0x1e1c1a));
}


// ---- effects -----------------------------------------------------------------

// A soft disc whose alpha falls from `a` at the centre to 0 at radius r.
void soft_dot(cairo_t* cr, double x, double y, double r, Rgb c, double a) {
    // The middle stop keeps the core dense, still at 80 per cent of a when 45 per cent of the way
    // out, and the rest fades to nothing at r. Filling a circle of that same radius therefore
    // shows no edge.
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a);
    cairo_pattern_add_color_stop_rgba(g, 0.45, c.r, c.g, c.b, a * 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    circle(cr, x, y, r);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Lays a closed path that the caller fills. Outer and inner points alternate, and with turn = 0
// the first outer point is straight up. Five points give ten corners, 36 degrees apart.
void star_path(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points, double turn = 0) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * points; ++i) {
        const double a = turn - kPi / 2 + i * kPi / points, r = i % 2 ? r_in : r_out;
        const double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// All measures are fractions of r, the outline included, so the skull keeps its look at any size:
// the multi-kill picture in a 64-texel cell has r = 12.8 and an outline of about 2.
void skull(cairo_t* cr, double cx, double cy, double r) {
    circle(cr, cx, cy - r * 0.15, r);
    rrect(cr, cx - r * 0.55, cy + r * 0.45, r * 1.1, r * 0.6, r * 0.15);
    fill_ink(cr, hex(0xf4efe6), r * 0.16);
    for (double dx : {-0.38, 0.38}) {
        circle(cr, cx + dx * r, cy - r * 0.1, r * 0.26);
        set(cr, kInk);
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx, cy + r * 0.12);
    cairo_line_to(cr, cx - r * 0.12, cy + r * 0.34);
    cairo_line_to(cr, cx + r * 0.12, cy + r * 0.34);
    cairo_close_path(cr);
    set(cr, kInk);
    cairo_fill(cr);
}

// Ten blunt spikes with the outline in proportion to r. The slight turn of 0.1 keeps any spike
// from pointing exactly upwards, which would make the burst look like a badge.
void burst(cairo_t* cr, double cx, double cy, double r, Rgb fill) {
    star_path(cr, cx, cy, r, r * 0.62, 10, 0.1);
    fill_ink(cr, fill, r * 0.08);
}

// "x2" and "x3" as a bold cross and digit, the same in every language.
void times_mark(cairo_t* cr, double s, int n, Rgb fill) {
    burst(cr, s / 2, s / 2, s * 0.47, fill);
    const double cx = s * 0.3, cy = s * 0.55, a = s * 0.09;
    // The two strokes of the cross, one per diagonal, collected in one path so that a single pair
    // of strokes, ink and then white, draws both. Drawing them one after the other would put the
    // ink of the second over the white of the first.
    for (int d : {-1, 1}) {
        cairo_move_to(cr, cx - a, cy - a * d);
        cairo_line_to(cr, cx + a, cy + a * d);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set(cr, kInk);
    cairo_set_line_width(cr, s * 0.09);
    cairo_stroke_preserve(cr);
    set(cr, {1, 1, 1});
    cairo_set_line_width(cr, s * 0.045);
    cairo_stroke(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, s * 0.5);
    const std::string digit = std::to_string(n);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, digit.c_str(), &ext);
    // Centred by its ink box as in label. The digit is then turned into a path, because it needs
    // an outline as well as a fill.
    cairo_move_to(cr, s * 0.64 - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, digit.c_str());
    set(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    set(cr, kInk);
    cairo_set_line_width(cr, s * 0.035);
    cairo_stroke(cr);
}

// k chooses the event. Sizes are fractions of s, so the callouts can be drawn in cells of any
// size.
void callout(cairo_t* cr, int k, double s) {
    const Rgb hot = hex(0xffb53d), pale = hex(0xffe9a8);
    switch (k) {
        case 0:  // stunned: stars circling
            ellipse(cr, s / 2, s * 0.6, s * 0.36, s * 0.14);
            set(cr, {1, 1, 1}, 0.8);
            cairo_set_line_width(cr, s * 0.04);
            cairo_stroke(cr);
            for (int i = 0; i < 3; ++i) {
                // One star at the back and two in front, 120 degrees apart, on an ellipse 0.3 s
                // wide and 0.16 s high to either side, so the ring looks tilted away.
                const double a = i * 2 * kPi / 3 - kPi / 2;
                star_path(cr, s / 2 + std::cos(a) * s * 0.3, s * 0.52 + std::sin(a) * s * 0.16, s * 0.15, s * 0.065, 5);
                fill_ink(cr, kGold, s * 0.03);
            }
            break;
        case 1:  // a single blast
            burst(cr, s / 2, s / 2, s * 0.46, hot);
            star_path(cr, s / 2, s / 2, s * 0.26, s * 0.15, 8, 0.3);
            set(cr, pale);
            cairo_fill(cr);
            break;
        case 2:  // multi-kill and the long chain: a skull in a burst
            burst(cr, s / 2, s / 2, s * 0.48, hex(0xff5a3a));
            skull(cr, s / 2, s * 0.5, s * 0.2);
            break;
        case 3: times_mark(cr, s, 2, hot); break;
        case 4: times_mark(cr, s, 3, hex(0xff7a34)); break;
        case 5: {  // revived: a heart with a plus
            const double cx = s * 0.46, cy = s * 0.52, r = s * 0.2;
            // Starts a fresh outline for the heart. The second arc begins almost where the first
            // one ends, at the dip between the lobes, and cairo joins them. The line to the tip
            // and the closing line form the lower half.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx - r * 0.55, cy - r * 0.3, r * 0.6, kPi * 0.8, kPi * 2);
            cairo_arc(cr, cx + r * 0.55, cy - r * 0.3, r * 0.6, kPi, kPi * 2.2);
            cairo_line_to(cr, cx, cy + r * 1.15);
            cairo_close_path(cr);
            fill_ink(cr, hex(0xe8434f), s * 0.04);
            const double px = s * 0.74, py = s * 0.3, a = s * 0.13, w = s * 0.08;
            cairo_rectangle(cr, px - w / 2, py - a, w, 2 * a);
            cairo_rectangle(cr, px - a, py - w / 2, 2 * a, w);
            fill_ink(cr, hex(0x6fe08a), s * 0.025);
            break;
        }
        case 6: skull(cr, s / 2, s * 0.48, s * 0.3); break;  // a death
        default: {  // a kick: a boot
            cairo_move_to(cr, s * 0.3, s * 0.18);
            cairo_line_to(cr, s * 0.52, s * 0.18);
            cairo_line_to(cr, s * 0.54, s * 0.56);
            cairo_line_to(cr, s * 0.8, s * 0.62);
            cairo_curve_to(cr, s * 0.88, s * 0.66, s * 0.88, s * 0.8, s * 0.8, s * 0.8);
            cairo_line_to(cr, s * 0.26, s * 0.8);
            cairo_close_path(cr);
            fill_ink(cr, hex(0x9a6a3e), s * 0.04);
            cairo_rectangle(cr, s * 0.26, s * 0.74, s * 0.56, s * 0.06);
            set(cr, kInk);
            cairo_fill(cr);
            for (int i = 0; i < 3; ++i) line(cr, s * 0.08, s * (0.35 + 0.14 * i), s * 0.2, s * (0.35 + 0.14 * i), {1, 1, 1}, s * 0.04, 0.9);
            break;
        }
    }
}

// c.k is the frame or the variant and c.param the kind, where an effect has kinds. Sparks, drops,
// smoke, light rings, glows, puffs and steam use the one near-white below; scorch marks, chips,
// stars and callouts bring their own colours.
void effect_piece(cairo_t* cr, const Cell& c) {
    const double s = c.w;
    const int k = c.k;
    const Rgb light{0.96, 0.96, 0.96};
    switch (c.art) {
        case Art::Scorch: {
            // A dark soot blot with ragged rays, drawn into the floor.
            for (int i = 0; i < 9; ++i) {
                // Nine rays, 40 degrees apart, each turned by up to 0.5 radians and between 0.32
                // and 0.46 of the cell long. The cell's id is the seed, so every scorch cell has
                // its own ragged shape and keeps it when drawn again.
                const double a = i * 2 * kPi / 9 + rnd(c.id, i) * 0.5, r = s * (0.32 + 0.14 * rnd(c.id, i + 9));
                cairo_move_to(cr, s / 2, s / 2);
                cairo_line_to(cr, s / 2 + std::cos(a - 0.18) * r * 0.6, s / 2 + std::sin(a - 0.18) * r * 0.6);
                cairo_line_to(cr, s / 2 + std::cos(a) * r, s / 2 + std::sin(a) * r);
                cairo_line_to(cr, s / 2 + std::cos(a + 0.18) * r * 0.6, s / 2 + std::sin(a + 0.18) * r * 0.6);
                cairo_close_path(cr);
            }
            set(cr, hex(0x1a120d), 0.55);
            cairo_fill(cr);
            soft_dot(cr, s / 2, s / 2, s * 0.3, hex(0x120c08), 0.8);
            break;
        }
        case Art::Spark:
            // Kind 0 is a long diamond with a glow around its middle; any other kind is a plain
            // round glow.
            if (c.param == 0) {
                cairo_move_to(cr, s * 0.5, s * 0.08);
                cairo_line_to(cr, s * 0.62, s * 0.5);
                cairo_line_to(cr, s * 0.5, s * 0.92);
                cairo_line_to(cr, s * 0.38, s * 0.5);
                cairo_close_path(cr);
                set(cr, light);
                cairo_fill(cr);
                soft_dot(cr, s / 2, s / 2, s * 0.35, light, 0.9);
            } else {
                soft_dot(cr, s / 2, s / 2, s * 0.42, light, 1.0);
            }
            break;
        case Art::Drop:
            cairo_move_to(cr, s / 2, s * 0.12);
            cairo_curve_to(cr, s * 0.72, s * 0.45, s * 0.76, s * 0.62, s * 0.72, s * 0.7);
            cairo_arc(cr, s / 2, s * 0.66, s * 0.23, 0.2, kPi - 0.2);
            cairo_curve_to(cr, s * 0.24, s * 0.62, s * 0.28, s * 0.45, s / 2, s * 0.12);
            set(cr, light, 0.95);
            cairo_fill(cr);
            break;
        case Art::Chip: {
            const Rgb base = c.param == 0 ? kWood : kStone;
            const double r = s * 0.46;
            cairo_new_sub_path(cr);
            for (int i = 0; i < 5; ++i) {
                // Five corners at uneven distances, 70 to 100 per cent of r, make an irregular
                // splinter. Each variant is turned by another 0.7 radians and is a little lighter;
                // kind 0 is wood, the others stone.
                const double a = i * 2 * kPi / 5 + k * 0.7, rr = r * (0.7 + 0.3 * rnd(c.id, i));
                const double x = s / 2 + std::cos(a) * rr, y = s / 2 + std::sin(a) * rr;
                if (i == 0) cairo_move_to(cr, x, y);
                else cairo_line_to(cr, x, y);
            }
            cairo_close_path(cr);
            fill_ink(cr, lighter(base, 0.1 * k), 1.5);
            break;
        }
        case Art::Star:
            star_path(cr, s / 2, s / 2, s * 0.44, s * 0.2, 5);
            fill_ink(cr, hex(0xffe36a), 1.6);
            break;
        case Art::Smoke:
            // Four frames of a puff that swells and thins.
            for (int i = 0; i < 5; ++i) {
                // From frame 0 to 3 the discs drift outwards, grow from 0.26 to 0.38 of the cell
                // and fade through 0.75, 0.63, 0.51 and 0.39, while the whole puff slowly turns.
                const double a = i * 2 * kPi / 5 + k * 0.4, d = s * (0.1 + 0.04 * k);
                soft_dot(cr, s / 2 + std::cos(a) * d, s / 2 + std::sin(a) * d, s * (0.26 + 0.04 * k), light,
                         0.75 - 0.12 * k);
            }
            break;
        case Art::LightRing:
            // The wide, faint ring is laid first and the thin bright one over it, so the line
            // appears to glow at its edges.
            for (double w : {6.0, 3.0}) {
                circle(cr, s / 2, s / 2, s * 0.4);
                set(cr, light, w > 4 ? 0.35 : 1.0);
                cairo_set_line_width(cr, w);
                cairo_stroke(cr);
            }
            break;
        case Art::Glow: soft_dot(cr, s / 2, s / 2, s * 0.48, light, 0.85); break;
        case Art::Puff:
            for (int i = 0; i < 3; ++i) {
                // Like the smoke with three discs. The opacity is 0.8 - 0.15 * k, which stays
                // positive up to k = 5.
                const double a = i * 2 * kPi / 3 + k, d = s * (0.08 + 0.06 * k);
                soft_dot(cr, s / 2 + std::cos(a) * d, s / 2 + std::sin(a) * d, s * (0.22 + 0.05 * k), light,
                         0.8 - 0.15 * k);
            }
            break;
        case Art::Steam:
            for (int i = 0; i < 4; ++i) {
                // Four discs stacked upwards, each higher and wider than the last. With every
                // frame the column rises by 5 per cent of the cell, widens, sways through the sine
                // and thins out.
                const double y = s * (0.65 - 0.12 * i - 0.05 * k), x = s * (0.5 + 0.08 * std::sin(i * 1.7 + k));
                soft_dot(cr, x, y, s * (0.16 + 0.04 * i + 0.03 * k), light, 0.7 - 0.1 * k);
            }
            break;
        case Art::Callout: callout(cr, k, s); break;
        default: break;
    }
}

}  // namespace


// ---- HUD cards ---------------------------------------------------------------

// The cards' stat icons, read at 9 x 9: one bold shape each, no badge, a
// thick outline so the shape survives the shrinking.
void stat_icon(cairo_t* cr, int kind, double s) {
    // From here on the functions stand outside the unnamed namespace and have external linkage, so
    // their names and parameter lists must stay unique within kestrova::art. This one draws for a
    // 64-texel cell, with kind 0 for bombs, 1 for range and anything else for speed.
    const double c = s / 2;
    if (kind == 0) {  // bombs: one dynamite stick with a lit fuse
        cairo_save(cr);
        cairo_translate(cr, c, c + 4);
        cairo_rotate(cr, 0.5);
        rrect(cr, -9, -22, 18, 44, 5);
        fill_ink(cr, kRed, 5);
        cairo_rectangle(cr, -10, -4, 20, 8);
        fill_ink(cr, hex(0x5b4632), 3);
        line(cr, 0, -22, 6, -30, kInk, 5);
        cairo_restore(cr);
        // The spark is placed after the restore, in coordinates that are not turned. If the
        // stick's angle or the fuse changes, the spark has to be moved by hand.
        circle(cr, c + 13, c - 22, 8);
        set(cr, hex(0xffd04a));
        cairo_fill(cr);
        circle(cr, c + 13, c - 22, 4);
        set(cr, {1, 1, 1});
        cairo_fill(cr);
    } else if (kind == 1) {  // blast range: a flame burst (also the Detonate row)
        cairo_new_sub_path(cr);
        for (int i = 0; i < 16; ++i) {
            // Eight spikes: the radius alternates between 28 and 14 at every 22.5 degrees,
            // starting straight up.
            const double a = i * kPi / 8 - kPi / 2, r = i % 2 ? 14 : 28;
            const double x = c + std::cos(a) * r, y = c + 2 + std::sin(a) * r;
            if (i == 0) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        fill_ink(cr, hex(0xff7a2a), 5);
        flame_shape(cr, c, c + 6, 10);
        fill_ink(cr, hex(0xfff08a), 3);
    } else {  // speed: the SpeedUp item's lightning bolt, with speed lines (a boot read as an "L" at 16 px)
        // The bolt's corners are scaled by 1.65, so it reaches 28 texels above and below the
        // centre. It is shifted 5 to the right to leave room for the three speed lines on the
        // left.
        const double k = 1.65, x = c + 5;
        const double pts[6][2] = {{4, -17}, {-10, 2}, {-1, 2}, {-5, 17}, {11, -4}, {2, -4}};
        for (int i = 0; i < 6; ++i) {
            if (i == 0) cairo_move_to(cr, x + pts[i][0] * k, c + pts[i][1] * k);
            else cairo_line_to(cr, x + pts[i][0] * k, c + pts[i][1] * k);
        }
        cairo_close_path(cr);
        fill_ink(cr, hex(0xfff06a), 5);
        for (int i = 0; i < 3; ++i) line(cr, c - 29 + i * 2, c - 10 + i * 10, c - 17 + i * 2, c - 10 + i * 10, kInk, 4.5);
    }
}

// A race's head from the front, filling the cell, in one of six moods:
// neutral, scared, grin, hurt (also the dead face, greyed by the card's
// tint), dazed, cheer. Large features so it reads at 16 x 16.
void race_head(cairo_t* cr, int race, int mood, double s) {
    // Laid out for 64 texels: the centre sits 4 below the middle because the helmet, lamp and
    // horns need space above. Skin and beard come from race_figure, so the heads match the miners.
    const Figure f = race_figure(race);
    const double cx = s / 2, cy = s / 2 + 4, r = 21;
    // The ears go before the head, which then covers their roots.
    if (race == 1) {  // goblin ears
        for (int i = -1; i <= 1; i += 2) {
            cairo_move_to(cr, cx + i * 16, cy - 6);
            cairo_line_to(cr, cx + i * 30, cy - 14);
            cairo_line_to(cr, cx + i * 18, cy + 6);
            cairo_close_path(cr);
            fill_ink(cr, f.skin, 3);
        }
    }
    circle(cr, cx, cy, r);
    fill_ink(cr, f.skin, 3.5);
    if (f.beard) {
        cairo_arc(cr, cx, cy + 4, 18, 0, kPi);
        fill_ink(cr, hex(0xb0602a), 3);
    }
    // Helmet (humans and dwarves), hood (goblins), horned helm (skeletons).
    const Rgb helmet = race == 1 ? hex(0x8a6a4a) : race == 3 ? hex(0x5a5a66) : hex(0xf2c84e);
    // A half disc one texel wider than the head and raised by 6, so it overlaps the brow and
    // leaves the face free below.
    cairo_arc(cr, cx, cy - 6, r + 1, kPi, 2 * kPi);
    cairo_close_path(cr);
    fill_ink(cr, helmet, 3);
    if (race == 3)
        for (int i = -1; i <= 1; i += 2) {
            // Horns are drawn after the helm, whose edge they overlap. This race goes without the
            // lamp that the others carry.
            cairo_move_to(cr, cx + i * 16, cy - 14);
            cairo_line_to(cr, cx + i * 27, cy - 30);
            cairo_line_to(cr, cx + i * 8, cy - 21);
            fill_ink(cr, hex(0xf0ead8), 2.5);
        }
    if (race != 3) {  // lamp
        circle(cr, cx, cy - 18, 5);
        fill_ink(cr, hex(0xfff4c0), 2.5);
    }
    shine(cr, cx - 14, cy - 22, 12, 4);

    // Shared by all moods, so eyes and mouth stay in place when the card changes from one to
    // another: the eyes 3 below the centre and 8 to either side, the mouth 13 below.
    const double ey = cy + 3, ex = 8, my = cy + 13;
    const Rgb socket = race == 3 ? hex(0x3a3038) : kInk;
    auto dot_eyes = [&](double rad) {
        for (int i = -1; i <= 1; i += 2) {
            circle(cr, cx + i * ex, ey, rad);
            set(cr, socket);
            cairo_fill(cr);
        }
    };
    // With y growing downwards, the arc from pi to 2 pi is the upper half of the circle, which
    // gives the arched, laughing eyes; from 0 to pi it sags.
    auto arc_eyes = [&](bool up) {  // closed, smiling eyes
        for (int i = -1; i <= 1; i += 2) {
            cairo_new_sub_path(cr);
            if (up) cairo_arc(cr, cx + i * ex, ey + 2, 4.5, kPi, 2 * kPi);
            else cairo_arc(cr, cx + i * ex, ey - 2, 4.5, 0, kPi);
            set(cr, kInk);
            cairo_set_line_width(cr, 3.2);
            cairo_stroke(cr);
        }
    };
    // Numbers without a case are drawn as neutral. Mood 6 is the talking face that the story
    // portraits switch to.
    switch (mood) {
        case 1:  // scared: wide eyes, small round mouth, a drop of sweat
            for (int i = -1; i <= 1; i += 2) {
                circle(cr, cx + i * ex, ey, 5.5);
                fill_ink(cr, {1, 1, 1}, 2);
                circle(cr, cx + i * ex, ey + 1, 2.2);
                set(cr, kInk);
                cairo_fill(cr);
            }
            circle(cr, cx, my, 3.5);
            fill_ink(cr, hex(0x802020), 2);
            circle(cr, cx + 19, cy - 4, 3.5);
            fill_ink(cr, hex(0x8ad8ff), 1.5);
            break;
        case 2:  // grin: one eye winking, a wide toothy smile
            circle(cr, cx - ex, ey, 3);
            set(cr, socket);
            cairo_fill(cr);
            line(cr, cx + ex - 4, ey, cx + ex + 4, ey, kInk, 3);
            cairo_move_to(cr, cx - 10, my - 3);
            cairo_curve_to(cr, cx - 6, my + 7, cx + 6, my + 7, cx + 10, my - 3);
            cairo_close_path(cr);
            fill_ink(cr, {1, 1, 1}, 2.5);
            break;
        case 3:  // hurt: crossed-out eyes and a wavy mouth
            for (int i = -1; i <= 1; i += 2) {
                line(cr, cx + i * ex - 4, ey - 4, cx + i * ex + 4, ey + 4, kInk, 3.2);
                line(cr, cx + i * ex - 4, ey + 4, cx + i * ex + 4, ey - 4, kInk, 3.2);
            }
            cairo_move_to(cr, cx - 8, my);
            cairo_curve_to(cr, cx - 4, my - 4, cx - 2, my + 4, cx, my);
            cairo_curve_to(cr, cx + 2, my - 4, cx + 4, my + 4, cx + 8, my);
            set(cr, kInk);
            cairo_set_line_width(cr, 2.8);
            cairo_stroke(cr);
            break;
        case 4:  // dazed: spiral eyes, a crooked mouth, a star
            for (int i = -1; i <= 1; i += 2) {
                cairo_new_sub_path(cr);
                for (int t = 0; t <= 20; ++t) {
                    // The radius grows with the angle: 21 points reach 12 radians, almost two
                    // turns, and a radius of 6.
                    const double a = t * 0.6, rr = 0.3 * t;
                    const double x = cx + i * ex + std::cos(a) * rr, y = ey + std::sin(a) * rr;
                    if (t == 0) cairo_move_to(cr, x, y);
                    else cairo_line_to(cr, x, y);
                }
                set(cr, kInk);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
            line(cr, cx - 6, my + 1, cx + 6, my - 2, kInk, 2.8);
            cairo_new_sub_path(cr);
            for (int i = 0; i < 10; ++i) {
                const double a = i * kPi / 5 - kPi / 2, rr = i % 2 ? 2.5 : 6;
                const double x = cx + 20 + std::cos(a) * rr, y = cy - 20 + std::sin(a) * rr;
                if (i == 0) cairo_move_to(cr, x, y);
                else cairo_line_to(cr, x, y);
            }
            cairo_close_path(cr);
            fill_ink(cr, hex(0xffe05a), 1.5);
            break;
        case 5:  // cheer: happy closed eyes, a wide open mouth
            arc_eyes(true);
            cairo_arc(cr, cx, my - 2, 7, 0, kPi);
            cairo_close_path(cr);
            fill_ink(cr, hex(0x802020), 2.5);
            break;
        case 6:  // talking: the neutral eyes over an open mouth
            dot_eyes(3);
            ellipse(cr, cx, my, 5.5, 4.5);
            fill_ink(cr, hex(0x802020), 2.5);
            break;
        default:  // neutral
            dot_eyes(3);
            line(cr, cx - 5, my, cx + 5, my, kInk, 2.8);
            break;
    }
    // Added after the mood, so the skeleton has its nose hole in all of them, between the eyes and
    // the mouth.
    if (race == 3) {  // the skeleton's nose hole
        cairo_move_to(cr, cx, my - 7);
        cairo_line_to(cr, cx - 2.5, my - 3);
        cairo_line_to(cr, cx + 2.5, my - 3);
        cairo_close_path(cr);
        set(cr, socket);
        cairo_fill(cr);
    }
}

// An outfit portrait after death: the same portrait, eyes shut, greyed.
void portrait(cairo_t* cr, const Figure& f, double s) {
    // A coloured disc with the miner inside. The clip is 1.5 texels smaller than the disc, which
    // keeps the figure off the inked rim. The figure is moved down by 8, so the head comes to the
    // middle at y = 42 and the clip cuts off the legs. draw_cell repeats these steps for the
    // living heads and portraits; change both together.
    circle(cr, s / 2, s / 2, s / 2 - 3);
    fill_ink(cr, darker(f.coat, 0.2), 3);
    cairo_save(cr);
    circle(cr, s / 2, s / 2, s / 2 - 4.5);
    cairo_clip(cr);
    cairo_translate(cr, 0, 8);
    figure(cr, f, 0, 1.0);
    cairo_restore(cr);
}

void dead_portrait(cairo_t* cr, int sheet, double s) {
    Figure f = outfit_figure(sheet);
    // The portrait is collected in a group, so that its own shape can serve twice: once to paint
    // it and once as the mask for the greying.
    cairo_push_group(cr);
    portrait(cr, f, s);
    // Shut eyes over the open ones: skin, then a closed lid line each.
    for (int i = -1; i <= 1; i += 2) {
        circle(cr, 32 + i * 5.5, 42, 3.2);
        set(cr, f.skin);
        cairo_fill(cr);
        line(cr, 32 + i * 5.5 - 3, 42, 32 + i * 5.5 + 3, 42, kInk, 1.8);
    }
    cairo_pattern_t* shape = cairo_pop_group(cr);
    cairo_set_source(cr, shape);
    cairo_paint(cr);
    // Greyed within the portrait's own shape.
    cairo_set_operator(cr, CAIRO_OPERATOR_HSL_SATURATION);
    set(cr, {0.5, 0.5, 0.5});
    cairo_mask(cr, shape);
    // Put back to the default at once, because the operator stays on the context and would
    // otherwise affect the cells drawn later.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pattern_destroy(shape);
}

// A slot's head once eliminated: the same head, eyes crossed out, greyed
// like the outfits' fallen portraits. The crosses are bold so that they
// still read at 14 pixels in the feed.
void dead_head(cairo_t* cr, int k, double s) {
    Figure f;
    // The first four icons wear the yellow helmet with the four coats. After that the helmet
    // changes every four: k = 6 has coat 2 and helmet 1, and k = 16 comes round to helmet 0.
    // draw_cell uses the same rule for Art::Head, so a player's head and its fallen version match.
    f.coat = kPlayer[size_t(k % 4)];
    f.helmet = k < 4 ? hex(0xf2c84e) : kPlayer[size_t((k / 4) % 4)];
    cairo_push_group(cr);
    portrait(cr, f, s);
    for (int i = -1; i <= 1; i += 2) {
        const double cx = 32 + i * 5.5, cy = 42;
        circle(cr, cx, cy, 3.8);
        set(cr, f.skin);
        cairo_fill(cr);
        line(cr, cx - 3.2, cy - 3.2, cx + 3.2, cy + 3.2, kInk, 2.4);
        line(cr, cx - 3.2, cy + 3.2, cx + 3.2, cy - 3.2, kInk, 2.4);
    }
    // The popped group belongs to this function and is released at the end. The steps between are
    // those of dead_portrait: paint, then drain the colour within the shape.
    cairo_pattern_t* shape = cairo_pop_group(cr);
    cairo_set_source(cr, shape);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_HSL_SATURATION);
    set(cr, {0.5, 0.5, 0.5});
    cairo_mask(cr, shape);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pattern_destroy(shape);
}

// Draws one cell with its top-left corner at the context's origin. s is the width; most cells are
// square, and the others read c.h too. The switch has no default, so an Art value added without a
// case draws nothing. Cases that change the transform or the clip restore it before they break.
void draw_cell(cairo_t* cr, const Cell& c) {
    const double s = c.w;
    const int k = c.k;
    switch (c.art) {
        // The cell's id is the seed of the floor's details, so cells that must show the same floor
        // have to pass the same id.
        case Art::Floor: themed_floor(cr, c.param, c.id, s); break;
        case Art::FloorBr:
            themed_floor(cr, 255, c.id, s);
            cairo_rectangle(cr, 0, 0, s, s);
            set(cr, hex(0xfff0c0), 0.18);
            cairo_fill(cr);
            break;
        case Art::FloorBank:
            themed_floor(cr, 255, c.id, s);
            // Builds a temporary cell to get the rail drawn over the floor. The values are matched
            // to Cell by position: id, w, h, x, y, art, param, k. A field inserted among these in
            // Cell would shift them.
            draw_track_cell(cr, Cell{c.id, c.w, c.h, 0, 0, Art::Rail, 255, 0});
            break;
        case Art::Shadow: {
            // Bits of the mask: 1 wall to the left, 2 above, 4 above-left.
            const int mask = k + 1;
            set(cr, {0, 0, 0}, 0.28);
            // k + 1 is the mask, since a cell without any shadow is not needed: k = 2 gives 3, a
            // strip on the left and one along the top. The rectangles share one path and are
            // filled once, so the corner where they overlap does not get darker.
            if (mask & 1) cairo_rectangle(cr, 0, 0, 12, s);
            if (mask & 2) cairo_rectangle(cr, 0, 0, s, 12);
            if (mask & 4) cairo_rectangle(cr, 0, 0, 12, 12);
            cairo_fill(cr);
            break;
        }
        case Art::PlayerShadow:
            ellipse(cr, s / 2, s / 2, 18, 8);
            set(cr, {0, 0, 0}, 0.35);
            cairo_fill(cr);
            break;
        case Art::Blob:
            ellipse(cr, s / 2, s - 10, 16, 6);
            set(cr, {0, 0, 0}, 0.3);
            cairo_fill(cr);
            break;
        case Art::Wall: themed_wall(cr, c.param, 0, c.id, s); break;
        // The third argument tells the three kinds of wall apart: 0 plain, 1 alternate, 2 border.
        // The alternate also passes the next seed.
        case Art::WallAlt: themed_wall(cr, c.param, 1, c.id + 1, s); break;
        case Art::BorderWall: themed_wall(cr, c.param, 2, c.id, s); break;
        case Art::Pillar:
            stone_block(cr, lighter(kStone, 0.1), s, false, 1);
            circle(cr, s / 2, s / 2 - 4, 10);
            fill_ink(cr, lighter(kStone, 0.3), 2);
            break;
        case Art::Crate: themed_crate(cr, c.param, false, s); break;
        case Art::CrateAlt: themed_crate(cr, c.param, true, s); break;
        case Art::Staged: draw_blast_cell(cr, c); break;
        case Art::CrateGlint:
            crate(cr, lighter(kWood, 0.1), s, false);
            circle(cr, 20 + k * 20, 20 + k * 12, 5);
            set(cr, hex(0xfff6c0));
            cairo_fill(cr);
            break;
        case Art::Bank: {
            // The bank: an ore cart on its wheels, a gold band round its
            // front so it reads as the place gold goes, filling up by stage.
            for (double x : {9.0, s - 9})
                for (double y : {15.0, s - 12}) {
                    // The wheels come first, so the cart's body covers their inner halves.
                    circle(cr, x, y, 6.5);
                    fill_ink(cr, hex(0x3a3638), 2);
                }
            rrect(cr, 9, 6, s - 18, s - 12, 7);
            fill_ink(cr, hex(0x7c818c), 3);
            rrect(cr, 14, 11, s - 28, s - 31, 4);
            fill_ink(cr, hex(0x2a2428), 2);
            cairo_rectangle(cr, 10.5, s - 18, s - 21, 10);
            set(cr, darker(hex(0x7c818c), 0.3));
            cairo_fill(cr);
            cairo_rectangle(cr, 10.5, s - 17, s - 21, 5);
            set(cr, kGold);
            cairo_fill(cr);
            for (double x : {15.0, s / 2, s - 15}) {
                circle(cr, x, s - 10, 1.6);
                fill_ink(cr, lighter(hex(0x7c818c), 0.3), 1);
            }
            // The outline is drawn again because the dark base and the gold band were laid across
            // it.
            rrect(cr, 9, 6, s - 18, s - 12, 7);
            set(cr, kInk);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            // Gold heaped inside, nuggets spilling over the rim at the top.
            for (int i = 0; i < k * 5; ++i) {
                // Stage k holds 5 k nuggets. A nugget keeps its index, and with it its x, from
                // stage to stage, so the heap grows and is not reshuffled. The last factor draws
                // the nuggets towards the upper rim as the cart fills.
                const double x = 19 + rnd(7, i) * (s - 38), y = 16 + rnd(9, i) * (s - 40) * (1 - 0.08 * k);
                circle(cr, x, y, 4.5);
                fill_ink(cr, i % 3 ? kGold : lighter(kGold, 0.25), 1.5);
            }
            shine(cr, 14, 8, 20, 3.5);
            break;
        }
        case Art::Item: draw_item_icon(cr, c.param + k, s); break;
        case Art::Bomb: {
            // 0 plain, 1 remote, 2 piercing, 3 black powder, 4.. worn looks.
            const int kind = c.param == 4 ? 4 + k / 3 : c.param;
            // In the worn group, three frames belong to each look: k = 7 is look 2, frame 1, and
            // kind becomes 6. In the other groups k is the frame itself.
            const int f = c.param == 4 ? k % 3 : k;
            ellipse(cr, s / 2, s - 12, 16, 5);
            set(cr, {0, 0, 0}, 0.25);
            cairo_fill(cr);
            // Black powder is a round keg and shares nothing with the dynamite drawn below, so it
            // leaves the switch here. Its spark grows with the frame in the same way, from a
            // radius of 3.
            if (kind == 3) {
                circle(cr, s / 2, s / 2 + 4, 17);
                fill_ink(cr, hex(0x2a2a30), 3);
                shine(cr, s / 2 - 10, s / 2 - 8, 8, 4);
                line(cr, s / 2, s / 2 - 13, s / 2 + 6, s / 2 - 20, kInk, 3);
                circle(cr, s / 2 + 6, s / 2 - 20, 3 + f);
                set(cr, hex(0xffd06a));
                cairo_fill(cr);
                break;
            }
            if (kind >= 4) {
                draw_worn_dynamite(cr, kind - 4, f, s);
                break;
            }
            dynamite(cr, s / 2, s / 2 + 6, 1.0, kind == 1 ? hex(0xc8343a) : kRed, f, true);
            if (kind == 1) {
                // The receiver is strapped over the sticks, which must already be drawn. Its lamp
                // is bright in frame 1 and dark in the others, so it blinks as the frames run.
                rrect(cr, s / 2 - 7, s / 2 - 2, 14, 10, 2);
                fill_ink(cr, hex(0x3a5ad0), 2);
                circle(cr, s / 2, s / 2 + 3, 2);
                set(cr, f == 1 ? hex(0x80ff80) : hex(0x2a8a2a));
                cairo_fill(cr);
            }
            if (kind == 2) {
                cairo_move_to(cr, s / 2 - 4, s / 2 + 2);
                cairo_line_to(cr, s / 2 + 4, s / 2 + 2);
                cairo_line_to(cr, s / 2, s / 2 - 10);
                cairo_close_path(cr);
                fill_ink(cr, hex(0xd8dce4), 1.5);
            }
            break;
        }
        case Art::Flame: draw_blast_cell(cr, c); break;
        case Art::Gold:
        case Art::Bag: draw_gold_cell(cr, c); break;
        case Art::Dust:
            // Grit trickling from the ceiling: thin falling streams that
            // thicken frame by frame, a haze where they land.
            for (int i = 0; i < 3 + 2 * k; ++i) {
                // The seeds are the same for every frame, so the streams of one frame stay in
                // place in the next, where they get longer and two more join them.
                const double x = 10 + rnd(3, i) * (s - 20), top = 2 + rnd(5, i) * 14, len = 18 + 10 * k + rnd(6, i) * 12;
                cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, top + len);
                cairo_pattern_add_color_stop_rgba(g, 0, 0.91, 0.85, 0.69, 0);
                cairo_pattern_add_color_stop_rgba(g, 0.4, 0.91, 0.85, 0.69, 0.55 + 0.12 * k);
                cairo_pattern_add_color_stop_rgba(g, 1, 0.91, 0.85, 0.69, 0.15);
                cairo_set_source(cr, g);
                cairo_set_line_width(cr, 1.6 + 0.5 * k);
                cairo_move_to(cr, x, top);
                cairo_line_to(cr, x + (rnd(7, i) - 0.5) * 3, top + len);
                cairo_stroke(cr);
                cairo_pattern_destroy(g);
                for (int j = 0; j < 3; ++j) {
                    circle(cr, x + (rnd(8, i * 3 + j) - 0.5) * 6, top + len * (0.3 + 0.25 * j), 1.3 + 0.3 * k);
                    set(cr, hex(0xf0e4c4), 0.75);
                    cairo_fill(cr);
                }
            }
            // The haze at the bottom also gains one patch per frame, and the patches become wider
            // and denser.
            for (int i = 0; i < 2 + k; ++i)
                soft_dot(cr, 14 + rnd(9, i) * (s - 28), s - 12 - rnd(10, i) * 6, 8 + 3 * k, hex(0xd8c8a0), 0.25 + 0.1 * k);
            break;
        case Art::EdgeArrow: {
            // A hot warning arrow with a dark halo, so it reads on any floor
            // at the view's edge while it blinks.
            const auto arrow = [&](double grow) {
                // Lays the arrow pointing right; grow pushes its outline outwards. It is used
                // first with 3 for the dark halo and then with 0 for the arrow itself, so the halo
                // has to be filled before the second call clears the path.
                cairo_new_path(cr);
                cairo_move_to(cr, 6 - grow, 24 - grow);
                cairo_line_to(cr, 30, 24 - grow);
                cairo_line_to(cr, 30, 10 - grow * 1.6);
                cairo_line_to(cr, s - 6 + grow * 1.6, s / 2);
                cairo_line_to(cr, 30, s - 10 + grow * 1.6);
                cairo_line_to(cr, 30, s - 24 + grow);
                cairo_line_to(cr, 6 - grow, s - 24 + grow);
                cairo_close_path(cr);
            };
            arrow(3);
            set(cr, kInk, 0.45);
            cairo_fill(cr);
            arrow(0);
            cairo_pattern_t* g = cairo_pattern_create_linear(0, 10, 0, s - 10);
            cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.86, 0.42);
            cairo_pattern_add_color_stop_rgb(g, 0.5, 1.0, 0.55, 0.16);
            cairo_pattern_add_color_stop_rgb(g, 1, 0.86, 0.24, 0.1);
            cairo_set_source(cr, g);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(g);
            set(cr, kInk);
            cairo_set_line_width(cr, 3.5);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
            line(cr, 11, 28, 28, 28, {1, 1, 1}, 2.5, 0.55);
            line(cr, 34, 18, 46, 28, {1, 1, 1}, 2.5, 0.45);
            break;
        }
        case Art::YouMarker: {
            // A gold chevron pointing down at the own miner.
            const double w = c.w, h = c.h;
            // Height matters here as well as width, since this cell need not be square: the tip
            // lies 4 texels above the bottom, and the notch at y = 14 makes the shape a chevron.
            cairo_new_path(cr);
            cairo_move_to(cr, 4, 5);
            cairo_line_to(cr, w / 2, 14);
            cairo_line_to(cr, w - 4, 5);
            cairo_line_to(cr, w / 2, h - 4);
            cairo_close_path(cr);
            cairo_pattern_t* g = cairo_pattern_create_linear(0, 5, 0, h - 4);
            cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.93, 0.55);
            cairo_pattern_add_color_stop_rgb(g, 1, kGold.r * 0.85, kGold.g * 0.72, kGold.b * 0.5);
            cairo_set_source(cr, g);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(g);
            set(cr, kInk);
            cairo_set_line_width(cr, 3);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
            line(cr, 9, 8, w / 2 - 1, 15, {1, 1, 1}, 2, 0.6);
            break;
        }
        case Art::Respawn:
            for (double r : {24.0, 14.0}) {
                circle(cr, s / 2, s / 2, r);
                set(cr, k ? kGold : hex(0xffffff), 0.9);
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
            }
            break;
        case Art::Paint:
        case Art::PaintGlaze: {
            const bool glaze = c.art == Art::PaintGlaze;
            for (int i = 0; i < 5; ++i) {
                // The variant number is the seed, so the glaze of a variant is made of the same
                // five blobs as its paint and fits over it exactly.
                circle(cr, s / 2 + (rnd(k, i) - 0.5) * 30, s / 2 + (rnd(k, i + 5) - 0.5) * 30, 10 + rnd(k, i + 9) * 8);
                set(cr, {1, 1, 1}, glaze ? 0.6 : 0.85);
                cairo_fill(cr);
            }
            if (glaze) shine(cr, 14, 14, 16, 5);
            break;
        }
        case Art::RollerIcon: draw_item_icon(cr, 9, s); break;
        case Art::Gas: gas(cr, 11, k, s, 0.9); break;
        case Art::GasEdge:
            cairo_rectangle(cr, 0, 0, s / 2, s);
            set(cr, hex(0x8ad04a), 0.35);
            cairo_fill(cr);
            gas(cr, 13, k, s / 2 + 8, 0.8);
            break;
        case Art::GasCorner: gas(cr, 17, k, s / 2, 0.8); break;
        case Art::GasPuff:
            // The puff grows by 3 texels a frame while its opacity falls by 0.1 from 0.55, which
            // stays above zero up to k = 5.
            circle(cr, s / 2, s / 2, 10 + 3 * k);
            set(cr, hex(0xa8e060), 0.55 - 0.1 * k);
            cairo_fill(cr);
            break;
        case Art::Crack: draw_blast_cell(cr, c); break;
        case Art::Warn:
            cairo_rectangle(cr, 2, 2, s - 4, s - 4);
            set(cr, hex(0xff3a2a), 0.35);
            cairo_fill_preserve(cr);
            set(cr, hex(0xff3a2a), 0.9);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            break;
        case Art::Belt:
        case Art::Rail:
        case Art::RailStation: draw_track_cell(cr, c); break;
        case Art::Water:
        case Art::Vent: draw_trick_cell(cr, c); break;
        case Art::Cage:
            rrect(cr, 6, 6, s - 12, s - 12, 4);
            set(cr, hex(0x8a8a96));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            for (int i = 1; i < 5; ++i) line(cr, 6 + i * (s - 12) / 5, 6, 6 + i * (s - 12) / 5, s - 6, hex(0x8a8a96), 3);
            break;
        case Art::Mirror: {
            // By the crystal's slant: 0 unlit rising "/", 1 unlit falling "\", 2 and 3 the same lit.
            const bool slash = k % 2 == 0, lit = k >= 2;
            stone_block(cr, kStone, s, false, 3);
            cairo_save(cr);
            cairo_translate(cr, s / 2, s / 2);
            // With y growing downwards a negative angle lifts the right end of the bar, which
            // gives the rising slant; a positive one gives the falling slant. Even k are the
            // rising ones, and from 2 on the crystal is lit.
            cairo_rotate(cr, slash ? -kPi / 4 : kPi / 4);
            rrect(cr, -26, -6, 52, 12, 4);
            fill_ink(cr, lit ? hex(0xfff2b0) : hex(0xa8d8f0), 2.5);
            cairo_restore(cr);
            break;
        }
        case Art::Lever:
            stone_block(cr, kStone, s, false, 5);
            // k is the position: 0 leans left with a red knob, any other value right with a green
            // one.
            line(cr, s / 2, s / 2 + 8, s / 2 + (k ? 14 : -14), s / 2 - 12, kInk, 6);
            circle(cr, s / 2 + (k ? 14 : -14), s / 2 - 12, 6);
            fill_ink(cr, k ? hex(0x4fc27a) : kRed, 2);
            break;
        case Art::Prop:
        case Art::BarrelBomb: draw_blast_cell(cr, c); break;
        case Art::Shoring:
        case Art::ShoredCrate: {
            // Timber props holding up the ceiling: two posts under a cap beam.
            // Struck (1..3), they lean further and split.
            if (c.art == Art::ShoredCrate) crate(cr, kWood, s, false);
            // Applied to the feet of the posts while their tops stay under the beam: stage 3 moves
            // them 12 texels to the right. The shored crate is drawn with its posts upright at
            // every k.
            const double lean = c.art == Art::Shoring ? 4.0 * k : 0;
            const Rgb timber = hex(0xa8743e);
            for (int i = -1; i <= 1; i += 2) {
                cairo_move_to(cr, s / 2 + i * 16 - 4, 14);
                cairo_line_to(cr, s / 2 + i * 16 + 4, 14);
                cairo_line_to(cr, s / 2 + i * 16 + 4 + lean, s - 6);
                cairo_line_to(cr, s / 2 + i * 16 - 4 + lean, s - 6);
                cairo_close_path(cr);
                fill_ink(cr, timber, 2.5);
                line(cr, s / 2 + i * 16 - 1.5, 18, s / 2 + i * 16 - 1.5 + lean, s - 10, lighter(timber, 0.25), 1.2, 0.7);
            }
            rrect(cr, 6, 7, s - 12, 10, 2);
            fill_ink(cr, lighter(timber, 0.08), 2.5);
            line(cr, 10, 10, s - 16, 10, {1, 1, 1}, 1.3, 0.35);
            if (c.art == Art::Shoring && k > 0) {
                cairo_move_to(cr, s / 2 - 2, 7);
                for (int i = 1; i <= 4; ++i) cairo_line_to(cr, s / 2 - 2 + (i % 2 ? 3 : -2), 7 + i * 2.5);
                set(cr, kInk);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
                // One more splinter for each stage, stepping down and to the right. The unstruck
                // props have neither splinters nor the crack.
                for (int i = 0; i < k; ++i) {
                    cairo_move_to(cr, s / 2 + 8 + i * 5, 19 + i * 3);
                    cairo_line_to(cr, s / 2 + 12 + i * 5, 23 + i * 3);
                    cairo_line_to(cr, s / 2 + 9 + i * 5, 25 + i * 3);
                    cairo_close_path(cr);
                    fill_ink(cr, lighter(timber, 0.2), 1.2);
                }
            }
            break;
        }
        case Art::MineCart:
        case Art::CageDoor:
        case Art::Plank:
        case Art::Splash:
        case Art::Tombstone: draw_scenery_cell(cr, c); break;
        case Art::CampaignGate:
            stone_block(cr, kStone, s, false, 2);
            // The top edge drops by 6 texels per stage while the bottom stays at s - 12, so the
            // gate sinks: in a 64-texel cell its height is 40, 34, 28 and so on. It stays above
            // zero up to k = 6.
            cairo_rectangle(cr, 12, 12 + k * 6, s - 24, s - 24 - k * 6);
            fill_ink(cr, hex(0x6a7078), 2);
            break;
        case Art::CampaignDoor: {
            // 0..5 closed door opening by stage; 6..11 the same across a corridor.
            const double open = (k % 6) / 5.0;
            themed_floor(cr, 255, c.id, s);
            cairo_save(cr);
            if (k >= 6) {
                // Moves the origin to the top-right corner and turns by 90 degrees, which maps the
                // cell onto itself: a point (x, y) goes to (s - y, x). The same two leaves then
                // serve for the other direction.
                cairo_translate(cr, s, 0);
                cairo_rotate(cr, kPi / 2);
            }
            // Each leaf shrinks towards its own side. In a 64-texel cell the closed leaves are 30
            // wide and overlap by 4 in the middle, so no gap shows; fully open, 2 texels of each
            // remain at the sides.
            cairo_rectangle(cr, 4, 8, (s / 2 - 4) * (1 - open) + 2, s - 16);
            fill_ink(cr, kWood, 2.5);
            cairo_rectangle(cr, s - 6 - (s / 2 - 4) * (1 - open), 8, (s / 2 - 4) * (1 - open) + 2, s - 16);
            fill_ink(cr, kWood, 2.5);
            cairo_restore(cr);
            break;
        }
        case Art::CampaignTarget:
            // The first two positions draw the target over a crate, at 0.5 and 0.8 opacity. From 2
            // on the ring is drawn alone, starting fainter at 0.3.
            if (k < 2) crate(cr, kWood, s, false);
            circle(cr, s / 2, s / 2, 20);
            set(cr, kRed, k < 2 ? 0.5 + 0.3 * k : 0.3 + 0.15 * (k - 2));
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            break;
        case Art::Ring:
            // Tinted by the player colour: a wide light band in a dark rim over
            // a faint disc, so the colour reads on every floor and in crowds.
            ellipse(cr, s / 2, s / 2, 26, 13.5);
            set(cr, {1, 1, 1}, 0.28);
            cairo_fill_preserve(cr);
            set(cr, kInk, 0.85);
            cairo_set_line_width(cr, 10);
            cairo_stroke_preserve(cr);
            set(cr, {1, 1, 1});
            cairo_set_line_width(cr, 7);
            cairo_stroke(cr);
            break;
        case Art::Frame: frame_cell(cr, c); break;
        case Art::Arrow:
            cairo_move_to(cr, s / 2, 5);
            cairo_line_to(cr, s - 5, s - 9);
            cairo_line_to(cr, s / 2, s - 15);
            cairo_line_to(cr, 5, s - 9);
            cairo_close_path(cr);
            set(cr, {1, 1, 1});
            cairo_fill(cr);
            break;
        case Art::Toggle:
            rrect(cr, 3, 3, c.w - 6, c.h - 6, (c.h - 6) / 2.0);
            fill_ink(cr, k == 0 ? hex(0x6a5e58) : k == 1 ? hex(0x45ab4f) : hex(0xe8a83a), 3);
            // The knob's centre stays half the height away from either end, so it fits the rounded
            // end of the track. 0 is off on the left, 1 on at the right, and any other value sits
            // in the middle in amber.
            circle(cr, k == 0 ? c.h / 2.0 : k == 1 ? c.w - c.h / 2.0 : c.w / 2.0, c.h / 2.0, c.h / 2.0 - 8);
            fill_ink(cr, {1, 1, 1}, 2);
            break;
        case Art::Miner:
        case Art::Outfit:
        case Art::RaceBack:
        case Art::RaceBody:
        case Art::RaceClothes:
        case Art::RaceFace:
        case Art::RaceHat: {
            Figure f;
            int frame = 0;
            if (c.art == Art::Miner) {
                // Counted from the first id of this group, so the number has to follow if the
                // catalogue moves the group. There are 68 frames for each coat: id 266 gives n =
                // 118, coat 1 and frame 50, a dazed one.
                const uint32_t n = c.id - 148;
                f.coat = kPlayer[(n / 68) % 4];
                frame = int(n % 68);
            } else if (c.art == Art::Outfit) {
                // The same count for the outfits, whose group starts at another id: id 5000 gives
                // n = 37, sheet 0 and frame 37, standing sideways. Sheet numbers are those of
                // outfit_figure.
                const uint32_t n = c.id - 4963;
                f = outfit_figure(int(n / 68));
                frame = int(n % 68);
            } else {
                f = race_figure(c.param);
                // Everything off first; each branch below then switches on what its sheet shows. A
                // new layer flag in Figure has to be cleared here too, or it would appear on every
                // sheet.
                f.body = f.clothes = f.head = f.face = f.hat = f.back = false;
                if (c.art == Art::RaceBack) {
                    // 0 facing down, 1 up, 2 sideways: the pack behind the body.
                    f.back = true;
                    frame = k == 0 ? 0 : k == 1 ? 16 : 32;
                    // figure draws the pack in the up view and no other, so for facing down and
                    // sideways it is drawn here directly in cell coordinates, and the case ends
                    // without calling figure.
                    if (k != 1) {
                        rrect(cr, 18, 40, 28, 24, 6);
                        fill_ink(cr, hex(0x8a6a3a), 2.5);
                        break;
                    }
                } else if (c.art == Art::RaceBody) {
                    f.body = f.head = true;
                    frame = k;
                    if (k >= 65) {  // the hat layer is hidden by then
                        // On the lying frames the hat has rolled away from the head, so it has to
                        // come with the body. Race 1 wears the pointed one, race 3 the horned one
                        // and the rest the miner's helmet, as on the hat sheet.
                        f.hat = true;
                        f.helmet = race_helmet(c.param);
                        f.hat_style = c.param == 1 ? 1 : c.param == 3 ? 3 : 0;
                    }
                } else if (c.art == Art::RaceClothes) {
                    // Drawn light: the player colour tints it.
                    f.clothes = true;
                    f.coat = hex(0xf4f4f4);
                    f.trousers = hex(0xb8b8c0);
                    frame = k;
                } else if (c.art == Art::RaceFace) {
                    // Two per face code: from the front, from the side.
                    f.face = true;
                    frame = k % 2 ? 32 : 0;
                    // These two codes replace the frame chosen above for both of their cells, so k
                    // = 6 and 7 cheer and 8 and 9 are dazed, all seen from the front. 54 and 48
                    // are the first frames of their runs, where hop and tilt are still zero, so
                    // the face is not displaced.
                    if (k / 2 == 3) frame = 54;  // cheering
                    if (k / 2 == 4) frame = 48;  // dazed
                } else {
                    f.hat = true;
                    f.helmet = race_helmet(c.param);
                    f.hat_style = c.param == 1 ? 1 : c.param == 3 ? 3 : 0;
                    // Facing down, up and sideways, and for any further cell the cheering pose.
                    // These are first frames, with no bob, so the hat lies at its base position.
                    frame = k == 0 ? 0 : k == 1 ? 16 : k == 2 ? 32 : 54;
                }
            }
            figure(cr, f, frame);
            break;
        }
        case Art::Head:
        case Art::Portrait: {
            Figure f = c.art == Art::Head ? Figure{} : outfit_figure(k);
            if (c.art == Art::Head) {
                // The same rule as in dead_head: the coat follows k modulo 4, and from k = 4 on
                // the helmet changes with every group of four.
                f.coat = kPlayer[size_t(k % 4)];
                f.helmet = k < 4 ? hex(0xf2c84e) : kPlayer[size_t((k / 4) % 4)];
            }
            circle(cr, s / 2, s / 2, s / 2 - 3);
            fill_ink(cr, darker(f.coat, 0.2), 3);
            cairo_save(cr);
            circle(cr, s / 2, s / 2, s / 2 - 4.5);
            cairo_clip(cr);
            cairo_translate(cr, 0, 8);
            figure(cr, f, 0, 1.0);
            cairo_restore(cr);
            break;
        }
        case Art::Crest: crest(cr, k, s, false); break;
        case Art::League: crest(cr, k, s, true); break;
        case Art::ModeIcon: {
            badge(cr, hex(0x4a3a30), s);
            const int mode = c.param + k;
            // Mode 0 is the bomb, 1 to 4 have symbols of their own, and every other number shows
            // the cave creature. The badge is drawn first in each case.
            if (mode == 0) dynamite(cr, s / 2 - 2, s / 2 + 5, 0.9, kRed, 1, true);
            else if (mode >= 1 && mode <= 4) draw_mode_symbol(cr, mode, s);
            else cave_creature(cr, s);
            break;
        }
        case Art::TouchStick: touch_stick_base(cr, s); break;
        case Art::CampaignHud: draw_campaign_hud_cell(cr, c); break;
        case Art::TrickIcon: {
            // The trick's cell, as the arena shows it, on the mode icons' badge,
            // drawn at the badge's own 64-texel scale whatever the cell's size.
            static constexpr Art kCells[] = {Art::BarrelBomb, Art::Mirror, Art::Belt, Art::Shoring,
                                             Art::Rail,       Art::Cage,   Art::Vent, Art::Water};
            constexpr double kBadge = 64;
            constexpr uint16_t kCellTexels = 64;
            cairo_save(cr);
            // From here to the restore, coordinates run from 0 to 64 whatever the size of the
            // cell.
            cairo_scale(cr, s / kBadge, s / kBadge);
            badge(cr, k == 0 ? hex(0x4a3a30) : hex(0x6a5038), kBadge);
            if (c.param == 9) {  // the Heart: a glowing crystal heart, the mine's bottom
                const double m = kBadge / 2;
                circle(cr, m, m + 1, 17);
                set(cr, hex(0xff7a5a), 0.25);
                cairo_fill(cr);
                cairo_move_to(cr, m, m + 14);
                cairo_curve_to(cr, m - 20, m + 1, m - 16, m - 17, m, m - 7);
                cairo_curve_to(cr, m + 16, m - 17, m + 20, m + 1, m, m + 14);
                cairo_close_path(cr);
                fill_ink(cr, hex(0xd6403a), 2.5);
                line(cr, m, m - 7, m, m + 12, hex(0x9a2430), 1.5);
                line(cr, m - 9, m - 9, m - 5, m - 3, hex(0xffc0a8), 2.5);
                // This branch leaves early and so needs its own restore, matching the save above.
                // Without it the scale would carry over to the cells drawn next.
                cairo_restore(cr);
                break;
            }
            Cell cell;
            cell.id = c.id;
            cell.w = cell.h = kCellTexels;
            // param counts from 1 and must not be 0: 1 is the barrel bomb, 3 the belt, 8 the
            // water. 9 has been dealt with above. The other fields of the cell keep their
            // defaults, so k = 0 shows the first frame.
            cell.art = kCells[(c.param - 1) % 8];
            cell.param = cell.art == Art::Rail || cell.art == Art::Vent ? 255 : 0;
            // The picture takes 62 per cent of the badge, about 40 of 64 texels, which leaves 12
            // on each side.
            const double inner = kBadge * 0.62;
            cairo_translate(cr, (kBadge - inner) / 2, (kBadge - inner) / 2);
            cairo_scale(cr, inner / kCellTexels, inner / kCellTexels);
            // Pools wrap their wavelets past the cell's edge; the icon keeps to it.
            cairo_rectangle(cr, 0, 0, kCellTexels, kCellTexels);
            cairo_clip(cr);
            // Calls this function again for the inner cell. None of the arts in the table is a
            // trick icon, so it goes one level deep and no further.
            draw_cell(cr, cell);
            cairo_restore(cr);
            break;
        }
        case Art::Enemy: draw_enemy_cell(cr, c); break;
        case Art::Boss: draw_boss_cell(cr, c); break;
        case Art::MineWall:
        case Art::MineFloor:
        case Art::MineLamp:
        case Art::MineTunnel:
        case Art::MinePlate:
        case Art::MineBoss:
        case Art::MineEntrance:
        case Art::MineSign:
        case Art::MineProp: draw_mine_map_cell(cr, c); break;
        case Art::CampaignScene: draw_campaign_scene_cell(cr, c); break;
        case Art::CampaignMark: draw_campaign_mark_cell(cr, c); break;
        case Art::TouchKnob: touch_knob(cr, s); break;
        case Art::TouchButton: touch_button(cr, k, s); break;
        case Art::Icon: icon(cr, c.param + k, s); break;
        case Art::StatIcon: stat_icon(cr, k, s); break;
        case Art::RaceHead: race_head(cr, c.param, k, s); break;
        case Art::DeadPortrait: dead_portrait(cr, k, s); break;
        case Art::DeadHead: dead_head(cr, k, s); break;
        case Art::Emote:
        case Art::EmoteBalloon: draw_emote_cell(cr, c); break;
        case Art::Scorch:
        case Art::Spark:
        case Art::Drop:
        case Art::Chip:
        case Art::Star:
        case Art::Smoke:
        case Art::LightRing:
        case Art::Glow:
        case Art::Puff:
        case Art::Steam:
        case Art::Callout: effect_piece(cr, c); break;
        case Art::Celebration: {
            const int look = k / 6, f = k % 6;
            for (int i = 0; i < 10; ++i) {
                // Six frames for each look. k = 8 is look 1, frame 2: ten squares on a ring of
                // radius 14 at an opacity of 0.76. The ring grows by 4 texels a frame, and the
                // look turns it and shifts the colours.
                const double a = i * 2 * kPi / 10 + look, r = 6 + f * 4;
                cairo_rectangle(cr, s / 2 + std::cos(a) * r - 2, s / 2 + std::sin(a) * r - 2, 5, 5);
                set(cr, kPlayer[size_t((i + look) % 4)], 1 - f * 0.12);
                cairo_fill(cr);
            }
            break;
        }
        case Art::Hero: draw_hero(cr, k / 14, k % 14, 3.0); break;
        case Art::Logo: draw_logo(cr, c.w, c.h); break;
        case Art::Pedestal: draw_pedestal(cr, c.w, c.h); break;
        // Position 0 shows the neutral face and any other the talking one, so switching between
        // the two cells moves the mouth.
        case Art::StoryPortrait: race_head(cr, c.param, k == 0 ? 0 : 6, s); break;
        case Art::Story: draw_story_cell(cr, c); break;
        case Art::Widget: draw_widget_cell(cr, c); break;
        case Art::LootCrate: draw_loot_crate_cell(cr, c); break;
        case Art::Placeholder: placeholder(cr, c); break;
    }
}

// Fills a w by h texture with a cellular pattern: each texel belongs to the nearest of 121 seeds,
// and the distance to the second nearest tells how close it is to a crack. Both sizes have to be
// above zero, since the grid's cell size is divided by. The seeds are fixed, so the rock is the
// same on every run.
void draw_cave(cairo_t* cr, int w, int h) {
    // Broken rock: chunks packed edge to edge (the cells round jittered seeds),
    // dark cracks between them, each chunk lit on its top-left edge and
    // shaded on the other. Distances wrap round the texture, so it tiles
    // without a seam.
    constexpr int kGrid = 11;
    struct Seed {
        double x, y;
        Rgb c;
        double tx, ty;  // the chunk's slope: which way its face turns to the light
    };
    std::array<Seed, kGrid * kGrid> seeds{};
    // Kept as fractions, so a texture whose size is not a multiple of 11 still tiles.
    const double gw = double(w) / kGrid, gh = double(h) / kGrid;
    for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i) {
            const uint32_t n = uint32_t(j * kGrid + i);
            const double v = rnd(201, n);
            const double a = rnd(207, n) * 2 * kPi;
            // A seed stays between 15 and 85 per cent of its own grid cell. That keeps neighbours
            // apart and lets the search below look at nothing but the cells around a texel.
            // Squaring v makes dark chunks more common than light ones.
            seeds[n] = {(i + 0.15 + 0.7 * rnd(203, n)) * gw, (j + 0.15 + 0.7 * rnd(205, n)) * gh,
                        mix(hex(0x3a2d25), hex(0x5a4638), v * v), std::cos(a), std::sin(a)};
        }
    texels(cr, w, h, 1, [&](double px, double py) {
        const int gi = int(px / gw), gj = int(py / gh);
        double d1 = 1e9, d2 = 1e9, ux = 0, uy = 0;
        const Seed* best = &seeds[0];
        for (int dj = -1; dj <= 1; ++dj)
            for (int di = -1; di <= 1; ++di) {
                // Adding kGrid before the remainder keeps the index from going negative at the
                // left and top edges, where gi + di can be -1.
                const int i = (gi + di + kGrid) % kGrid, j = (gj + dj + kGrid) % kGrid;
                const Seed& sd = seeds[size_t(j * kGrid + i)];
                // A seed found by wrapping is moved by a whole texture so that it lies next to the
                // texel. For gi = 0 and di = -1 the seed of column 10 is used, shifted by -w to
                // just left of the edge. This is what hides the seam.
                const double sx = sd.x + (gi + di < 0 ? -w : gi + di >= kGrid ? w : 0);
                const double sy = sd.y + (gj + dj < 0 ? -h : gj + dj >= kGrid ? h : 0);
                const double d = std::hypot(px - sx, py - sy);
                // Keeps the two smallest distances. When a nearer seed turns up, the former
                // nearest becomes the second before it is replaced.
                if (d < d1) {
                    d2 = d1;
                    d1 = d;
                    best = &sd;
                    // The direction from the seed to the texel. The lower bound avoids dividing by
                    // zero for a texel exactly on its seed.
                    ux = (px - sx) / std::max(d, 1e-6);
                    uy = (py - sy) / std::max(d, 1e-6);
                } else if (d < d2) {
                    d2 = d;
                }
            }
        const double edge = d2 - d1;  // 0 on a crack
        Rgb c = best->c;
        // Positive on the side of the chunk that faces along its random slope and stronger away
        // from the seed. Rounding to thirds gives flat facets in place of a smooth gradient: 0.5
        // becomes 0.67.
        const double slope = std::round((ux * best->tx + uy * best->ty) * std::min(d1 / gw, 1.0) * 3) / 3;
        c = slope > 0 ? mix(c, lighter(c, 0.12), slope) : mix(c, darker(c, 0.22), -slope);
        // Hairline fractures across the chunks.
        const double kx = 2 * kPi / w, ky = 2 * kPi / h;  // whole waves across the texture: no seam
        // The factors 10, 7, 9 and 6 have to be whole numbers, because a wave that does not end
        // with the texture would show a seam. Where the product passes close to zero the next line
        // darkens the texel, which draws thin wandering cracks.
        const double fx = std::sin(px * kx * 10 + std::sin(py * ky * 7) * 2.1) * std::sin(py * ky * 9 + std::sin(px * kx * 6) * 1.7);
        if (std::fabs(fx) < 0.012) c = darker(c, 0.3);
        // Shading in flat steps, as everything else is drawn: the rim lit or
        // shaded by which way it faces, the face by its slope.
        auto steps = [](double v) { return std::round(v * 3) / 3; };
        // 1 at a crack and 0 from an edge value of 10 on, in thirds: an edge of 4 gives 0.6, which
        // becomes 0.67.
        const double rim = steps(std::clamp(1 - edge / 10, 0.0, 1.0));
        // The light comes from the top left. A texel straight up and left of its seed has ux = uy
        // = -0.71 and gets 1; on the opposite side it gets -1 and is shaded.
        const double lit = -(ux + uy) * 0.7071;
        c = lit > 0 ? mix(c, lighter(c, 0.22), rim * steps(lit)) : mix(c, darker(c, 0.4), rim * steps(-lit));
        // Fully dark while the edge value is at most 1, fully rock from 2.6 on, with a short blend
        // between them that smooths the crack's border. It is applied last, so no shading lightens
        // the crack.
        const double crack = std::clamp((edge - 1.0) / 1.6, 0.0, 1.0);
        c = mix(hex(0x140e0b), c, crack);
        return paint::Rgba{c.r, c.g, c.b, 1};
    });
    // A few flecks of ore catching the light.
    for (int i = 0; i < 40; ++i) {
        // Three separate seeds for x, y and size, so that the flecks neither line up nor grow
        // towards one side.
        const double x = rnd(113, uint32_t(i)) * w, y = rnd(127, uint32_t(i)) * h;
        circle(cr, x, y, 1.2 + rnd(131, uint32_t(i)) * 1.2);
        set(cr, hex(0xd9a040), 0.7);
        cairo_fill(cr);
    }
}

// A way in for code outside this translation unit, since Figure and figure are hidden in the
// unnamed namespace. It changes three colours and keeps the human skin, the lamp helmet and all
// layers. frame follows the same 68 frames as the sheets.
void draw_plain_miner(cairo_t* cr, int frame, Rgb coat, Rgb trousers, Rgb helmet) {
    Figure f;
    f.coat = coat;
    f.trousers = trousers;
    f.helmet = helmet;
    figure(cr, f, frame);
}

}  // namespace kestrova::art
