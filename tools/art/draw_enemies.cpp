// The campaign's cave creatures: the mole that every unknown kind borrows,
// the rat, the bat and the beetle in every facing, state and frame, and the
// stars that circle a dazed one. They are drawn in the arena's flat style
// (ink outline, flat colour, one highlight, a lighter belly) and shown about
// 16 px tall, so each has one bold silhouette and a bright eye or two that
// read at that size. Cells are 20 x 17 world units at twice the arena's
// texel density; everything is drawn in a 64-unit square, feet on its y = 61.
// The shadow under a creature is a sprite of its own, so none is drawn here.
#include <array>
#include <cmath>

#include "draw.hpp"
#include "enemy_pose.hpp"
#include "paint.hpp"

namespace kestrova::art {
namespace {

using namespace paint;

constexpr double kGround = 61;
constexpr double kLine = 3;
// Texels of a cell to a unit of the square: the creatures stand about two
// thirds of a miner's height.
constexpr double kScale = 2.5;
// The 3.5 world units make 8 texels per world unit, so a 20 by 17 cell is 160 by 136 texels.
// Divided by the scale of 2.5, the width is exactly the square's 64 units. The ground lies at
// texel row 108, which puts y = 0 at -44.5: anything drawn above about y = 17.8 is cut off.
constexpr double kFeetAbove = 28;  // texels: 3.5 world units

// Only these three directions are drawn. The block order in the cell numbering follows this order,
// except for the rat's charge.
enum class Facing { Down, Up, Right };

// Picks one cell of an animation. The cycle length travels with the frame because walks have 8
// frames and the other poses 6, and phase() needs both.
struct Look {
    Facing facing = Facing::Down;
    int frame = 0;     // 0 .. frames - 1
    int frames = 8;
};

// Turns the frame into an angle, so motion built from its sine loops without a jump: the step
// after the last frame would be a full turn, the same as frame 0. Frame 2 of 8 gives a quarter
// turn, where the sine peaks at 1.
double phase(const Look& l) { return 2 * kPi * l.frame / l.frames; }

// Whole-number division finds the block: index 13 with a stride of 8 is block 1, Up. Anything past
// the second block becomes Right, so an index that is too large does not fail.
Facing facing_of(int block_index, int stride) {
    const int f = block_index / stride;
    return f == 0 ? Facing::Down : f == 1 ? Facing::Up : Facing::Right;
}

void bead_eye(cairo_t* cr, double x, double y, double r, Rgb iris = kInk) {
    circle(cr, x, y, r);
    set(cr, iris);
    cairo_fill(cr);
    // The highlight sits up and to the left, the same corner in both eyes, so the pair seems lit
    // from one side.
    circle(cr, x - r * 0.35, y - r * 0.35, r * 0.38);
    set(cr, {1, 1, 1}, 0.95);
    cairo_fill(cr);
}

// A glowing eye: a lit disc with an ink rim, the mark of a hostile creature.
void glow_eye(cairo_t* cr, double x, double y, double r, Rgb c) {
    circle(cr, x, y, r);
    fill_ink(cr, c, 1.6);
    circle(cr, x - r * 0.3, y - r * 0.35, r * 0.35);
    set(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
}

void closed_eye(cairo_t* cr, double x, double y, double r) {
    // These angles lie on the lower half of the circle, so the lid sags. The arc starts without a
    // move, so the path has to be empty here or a line would run in from the previous point.
    cairo_arc(cr, x, y - r * 0.3, r, 0.15 * kPi, 0.85 * kPi);
    set(cr, kInk);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void cross_eye(cairo_t* cr, double x, double y, double r) {
    line(cr, x - r, y - r, x + r, y + r, kInk, 1.8);
    line(cr, x - r, y + r, x + r, y - r, kInk, 1.8);
}

// ---- mole ---------------------------------------------------------------------

constexpr Rgb kMoleFur = hex(0x5a4a5c);
constexpr Rgb kMoleBelly = hex(0x8a7688);
constexpr Rgb kMolePink = hex(0xf29aa0);

// Three claws fan out from the paw: they start 1.6 apart and end 2.2 apart. The side, -1 or 1,
// leans them outward.
void mole_paw(cairo_t* cr, double x, double y, double side) {
    ellipse(cr, x, y, 5.2, 4.2);
    fill_ink(cr, kMolePink, 2.2);
    for (int i = -1; i <= 1; ++i) line(cr, x + side * 3 + i * 1.6, y + 2.5, x + side * 4 + i * 2.2, y + 5, kInk, 1.3);
}

// The front view ignores len, since the snout points out of the picture; in the side view len is
// how far the nose stands ahead of x.
void mole_snout(cairo_t* cr, double x, double y, double len, double dir) {
    // dir 0: toward the viewer, 1: to the right
    if (dir == 0) {
        ellipse(cr, x, y, 6.5, 5);
        fill_ink(cr, kMoleBelly, 2.2);
        ellipse(cr, x, y + 1, 4.2, 3.2);
        fill_ink(cr, kMolePink, 2);
        circle(cr, x - 1.4, y + 1.2, 0.8);
        circle(cr, x + 1.4, y + 1.2, 0.8);
        set(cr, kInk);
        cairo_fill(cr);
        for (int side = -1; side <= 1; side += 2)
            for (int i = 0; i < 2; ++i)
                line(cr, x + side * 6, y + i * 2, x + side * 12, y - 1 + i * 3.5, kInk, 0.9, 0.75);
    } else {
        cairo_move_to(cr, x, y - 5);
        cairo_curve_to(cr, x + len * 0.6, y - 5, x + len, y - 2.5, x + len, y);
        cairo_curve_to(cr, x + len, y + 2.5, x + len * 0.6, y + 4, x, y + 4);
        cairo_close_path(cr);
        fill_ink(cr, kMoleBelly, 2.2);
        circle(cr, x + len, y - 0.3, 3);
        fill_ink(cr, kMolePink, 2);
        for (int i = 0; i < 2; ++i) line(cr, x + len - 4, y + i * 2, x + len - 10, y - 3 + i * 5, kInk, 0.9, 0.75);
    }
}

// Walking and resting share the drawing and differ in what moves. A walk uses bob and step and no
// breathing, while a rest stops both and lets the body swell by up to 0.9. Breathing is applied in
// the Down view alone, the one view a rest cell asks for.
void mole(cairo_t* cr, const Look& l, bool resting) {
    const double a = phase(l);
    // The absolute value gives two rises per cycle, one for each foot's step, while step itself
    // swings once.
    const double bob = resting ? 0 : std::abs(std::sin(a)) * 1.6;
    const double step = resting ? 0 : std::sin(a) * 2.2;
    const double breathe = resting ? std::sin(a) * 0.9 : 0;
    // Rest has 6 frames, so frame 3 is half a turn: the breath passes through its neutral size
    // while the eyes are shut.
    const bool blink = resting && l.frame == 3;
    switch (l.facing) {
        case Facing::Down: {
            const double cy = 42 - bob;
            // Back feet peek out below the body.
            mole_paw(cr, 24, kGround - 3 - std::max(step, 0.0), -1);
            // Clamping at zero keeps one foot down while the other lifts. In frame 2 of the walk
            // step is 2.2, so the left foot rises by 2.2 and this one stays on the ground.
            mole_paw(cr, 40, kGround - 3 - std::max(-step, 0.0), 1);
            ellipse(cr, 32, cy, 17 + breathe, 16 + breathe);
            fill_ink(cr, kMoleFur, kLine);
            ellipse(cr, 32, cy + 6, 10, 8);
            set(cr, kMoleBelly);
            cairo_fill(cr);
            shine(cr, 20, cy - 13, 10, 4);
            if (blink) {
                closed_eye(cr, 26, cy - 5, 2);
                closed_eye(cr, 38, cy - 5, 2);
            } else {
                bead_eye(cr, 26, cy - 5, 1.9);
                bead_eye(cr, 38, cy - 5, 1.9);
            }
            mole_snout(cr, 32, cy + 1, 0, 0);
            // The big digging hands, held in front.
            mole_paw(cr, 19, cy + 8 + (resting ? 1 : step * 0.6), -1);
            mole_paw(cr, 45, cy + 8 + (resting ? 1 : -step * 0.6), 1);
            break;
        }
        case Facing::Up: {
            const double cy = 42 - bob;
            // From behind, the digging hands are farther away than the body, so they go down first
            // and the body covers their inner parts. The front view paints them last.
            mole_paw(cr, 17, cy + 6 + step * 0.6, -1);
            mole_paw(cr, 47, cy + 6 - step * 0.6, 1);
            ellipse(cr, 32, cy, 17, 16);
            fill_ink(cr, kMoleFur, kLine);
            // A lighter streak down the back and a stub of a tail.
            ellipse(cr, 32, cy - 3, 6, 9);
            set(cr, lighter(kMoleFur, 0.12));
            cairo_fill(cr);
            shine(cr, 20, cy - 13, 10, 4);
            ellipse(cr, 32 + std::sin(a) * 1.2, cy + 14, 2.6, 3.4);
            fill_ink(cr, kMolePink, 2);
            mole_paw(cr, 25, kGround - 2 - std::max(step, 0.0), -1);
            mole_paw(cr, 39, kGround - 2 - std::max(-step, 0.0), 1);
            break;
        }
        case Facing::Right: {
            const double cy = 44 - bob;
            // The rear paw goes behind the body and the front paw over it. They slide by the same
            // step in opposite directions, and the front one also lifts while it reaches forward.
            mole_paw(cr, 20 - step, kGround - 3, -1);
            ellipse(cr, 29, cy, 18, 14);
            fill_ink(cr, kMoleFur, kLine);
            ellipse(cr, 30, cy + 6, 12, 6);
            set(cr, kMoleBelly);
            cairo_fill(cr);
            shine(cr, 16, cy - 11, 12, 4);
            ellipse(cr, 11, cy + 2, 2.4, 2);
            fill_ink(cr, kMolePink, 1.8);
            mole_snout(cr, 44, cy + 1, 12, 1);
            bead_eye(cr, 40, cy - 5, 1.9);
            mole_paw(cr, 42 + step, kGround - 4 - std::max(step, 0.0) * 0.5, 1);
            break;
        }
    }
}

// ---- rat ----------------------------------------------------------------------

constexpr Rgb kRatFur = hex(0x8c7f74);
constexpr Rgb kRatBelly = hex(0xcdbfae);
constexpr Rgb kRatPink = hex(0xe8a0a0);
constexpr Rgb kRatEye = hex(0xff4a3a);

// The pose changes proportions as well as motion: Rear stretches the body upward, raises the
// hackles and trembles, and Charge flattens the ears and brings the head down. Dazed cells exist
// for the Right facing alone.
enum class RatPose { Walk, Rear, Charge, Dazed };

void rat_tail(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3) {
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x1, y1, x2, y2, x3, y3);
    set(cr, kInk);
    cairo_set_line_width(cr, 4.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Keeping the path lets the pink core follow the same curve. Widths of 4.6 and 2 leave 1.3
    // units of ink on each side.
    cairo_stroke_preserve(cr);
    set(cr, kRatPink);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A flattened ear keeps its width and loses height: a radius of 5.5 becomes about 3 vertically.
void rat_ear(cairo_t* cr, double x, double y, double r, bool flat) {
    ellipse(cr, x, y, r, flat ? r * 0.55 : r);
    fill_ink(cr, kRatFur, 2.2);
    ellipse(cr, x, y + 0.5, r * 0.55, (flat ? r * 0.55 : r) * 0.55);
    set(cr, kRatPink);
    cairo_fill(cr);
}

void rat_foot(cairo_t* cr, double x, double y) {
    ellipse(cr, x, y, 3.4, 2.3);
    fill_ink(cr, kRatPink, 1.8);
}

// Draws raised fur as an open zigzag along an arc about (cx, cy). Six points alternate between r -
// 1 and r + 4, so r = 13 gives 12 and 17. The callers pass negative angles, which run over the top
// of the body.
void hackles(cairo_t* cr, double cx, double cy, double r, double from, double to) {
    cairo_new_path(cr);
    const int n = 5;
    for (int i = 0; i <= n; ++i) {
        const double t = from + (to - from) * i / n;
        const double rr = i % 2 ? r + 4 : r - 1;
        const double x = cx + rr * std::cos(t), y = cy + rr * std::sin(t);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    set(cr, darker(kRatFur, 0.25));
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// (dx, dy) is the unit direction of travel, and the three streaks trail the opposite way, 6 units
// apart across it. Each is 8 long and slides back by 0, 2 or 4 units in turn. That pattern repeats
// every 3 frames, so it closes cleanly in a 6-frame charge.
void speed_lines(cairo_t* cr, double x, double y, double dx, double dy, int frame) {
    for (int i = 0; i < 3; ++i) {
        const double o = (i - 1) * 6, shift = ((frame + i) % 3) * 2;
        const double px = -dy, py = dx;
        line(cr, x + px * o - dx * shift, y + py * o - dy * shift, x + px * o - dx * (shift + 8),
             y + py * o - dy * (shift + 8), {1, 1, 1}, 1.8, 0.7);
    }
}

void rat_face_front(cairo_t* cr, double cx, double cy, RatPose pose, int frame) {
    // Head: a rounded wedge toward the viewer.
    ellipse(cr, cx, cy, 11, 9.5);
    fill_ink(cr, kRatFur, kLine);
    ellipse(cr, cx, cy + 4.5, 6, 4.5);
    fill_ink(cr, kRatBelly, 2);
    circle(cr, cx, cy + 2.8, 2.2);
    fill_ink(cr, kRatPink, 1.6);
    const double eye_r = pose == RatPose::Rear ? 2.6 : 2.1;
    if (pose == RatPose::Dazed) {
        cross_eye(cr, cx - 5, cy - 2, 1.8);
        cross_eye(cr, cx + 5, cy - 2, 1.8);
    } else {
        glow_eye(cr, cx - 5, cy - 2.5, eye_r, kRatEye);
        glow_eye(cr, cx + 5, cy - 2.5, eye_r, kRatEye);
    }
    if (pose == RatPose::Rear) {
        // Mouth open on its two teeth.
        ellipse(cr, cx, cy + 8.2, 3, 2.2 + (frame % 2) * 0.6);
        fill_ink(cr, hex(0x5a1e22), 1.6);
    }
    // The teeth are painted in every pose and after the open mouth, so they stand out against its
    // dark inside when the rat rears.
    cairo_rectangle(cr, cx - 1.7, cy + 6.5, 3.4, 3);
    fill_ink(cr, {1, 1, 1}, 1.2);
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 2; ++i)
            line(cr, cx + side * 5, cy + 4 + i * 2, cx + side * 12, cy + 2 + i * 4, kInk, 0.9, 0.75);
}

// Paints from far to near: tail, body, feet, ears, head, then the raised paws. Offsets that do not
// belong to the pose are zero, so one sequence serves them all.
void rat_front(cairo_t* cr, const Look& l, RatPose pose) {
    const double a = phase(l);
    const double step = pose == RatPose::Walk ? std::sin(a) * 2 : pose == RatPose::Charge ? std::sin(a) * 3 : 0;
    const double shake = pose == RatPose::Rear ? (l.frame % 2 ? 0.8 : -0.8) : 0;
    const double rise = pose == RatPose::Rear ? 4 : 0;
    const double low = pose == RatPose::Charge ? 3 : 0;
    // The tail sweeps out behind, to one side.
    const double sway = std::sin(a) * (pose == RatPose::Rear ? 7 : 4);
    rat_tail(cr, 38, 44, 50, 40 + sway, 56, 28 + sway, 52, 20 + sway * 0.6);
    // Rearing lifts the centre by 2 while the half height grows from 11 to 14. The lower edge only
    // moves from 57 to 58, so the rat stretches up from its feet instead of floating.
    ellipse(cr, 32 + shake, 46 - rise * 0.5 + low, 13, pose == RatPose::Rear ? 14 : 11);
    fill_ink(cr, kRatFur, kLine);
    ellipse(cr, 32 + shake, 50 - rise * 0.5 + low, 8, 6);
    set(cr, kRatBelly);
    cairo_fill(cr);
    if (pose == RatPose::Rear) hackles(cr, 32 + shake, 46 - rise * 0.5, 13, -kPi * 0.95, -kPi * 0.05);
    rat_foot(cr, 25, kGround - 1 - std::max(step, 0.0));
    rat_foot(cr, 39, kGround - 1 - std::max(-step, 0.0));
    // The head height follows the pose: 30 when rearing, 38.5 in a charge, and between 33 and 34
    // in a walk. Ears, face and paws hang off this value and move with it.
    const double hy = 34 - rise + low * 1.5 + (pose == RatPose::Walk ? std::abs(std::sin(a)) * -1 : 0);
    const bool flat = pose == RatPose::Charge;
    rat_ear(cr, 22 + shake, hy - 7 + (flat ? 3 : 0), 5.5, flat);
    rat_ear(cr, 42 + shake, hy - 7 + (flat ? 3 : 0), 5.5, flat);
    rat_face_front(cr, 32 + shake, hy, pose, l.frame);
    if (pose == RatPose::Rear) {
        // Front paws up, claws out.
        rat_foot(cr, 22 + shake, hy + 12 - (l.frame % 2));
        rat_foot(cr, 42 + shake, hy + 12 - ((l.frame + 1) % 2));
    }
    shine(cr, 22 + shake, hy - 8, 7, 3);
}

// The same rat from behind, so the layering is turned around: ears and head are painted before the
// body, which overlaps them, and the tail comes last because it is nearest to the viewer.
void rat_back(cairo_t* cr, const Look& l, RatPose pose) {
    const double a = phase(l);
    const double step = pose == RatPose::Walk ? std::sin(a) * 2 : pose == RatPose::Charge ? std::sin(a) * 3 : 0;
    const double shake = pose == RatPose::Rear ? (l.frame % 2 ? 0.8 : -0.8) : 0;
    const double rise = pose == RatPose::Rear ? 5 : 0;
    rat_foot(cr, 25, kGround - 1 - std::max(step, 0.0));
    rat_foot(cr, 39, kGround - 1 - std::max(-step, 0.0));
    const bool flat = pose == RatPose::Charge;
    const double hy = 32 - rise + (flat ? 4 : 0);
    rat_ear(cr, 23 + shake, hy - 4 + (flat ? 2 : 0), 5.5, flat);
    rat_ear(cr, 41 + shake, hy - 4 + (flat ? 2 : 0), 5.5, flat);
    ellipse(cr, 32 + shake, hy + 1, 10, 8);
    fill_ink(cr, kRatFur, kLine);
    ellipse(cr, 32 + shake, 45 - rise * 0.5 + (flat ? 2 : 0), 13, pose == RatPose::Rear ? 14 : 12);
    fill_ink(cr, kRatFur, kLine);
    ellipse(cr, 32 + shake, 42 - rise * 0.5, 4.5, 8);
    set(cr, darker(kRatFur, 0.12));
    cairo_fill(cr);
    if (pose == RatPose::Rear) hackles(cr, 32 + shake, 45 - rise * 0.5, 13, -kPi * 0.95, -kPi * 0.05);
    shine(cr, 22 + shake, 35 - rise, 8, 3);
    // The tail trails toward the viewer, swinging.
    const double sway = std::sin(a) * (pose == RatPose::Rear ? 8 : 5);
    rat_tail(cr, 32, 55, 32 + sway, 60, 36 + sway * 1.4, 62, 44 + sway, 60);
}

void rat_side(cairo_t* cr, const Look& l, RatPose pose) {
    const double a = phase(l);
    const bool charge = pose == RatPose::Charge, rear = pose == RatPose::Rear, dazed = pose == RatPose::Dazed;
    const double step = charge ? std::sin(a) * 4 : pose == RatPose::Walk ? std::sin(a) * 2.4 : 0;
    const double shake = rear ? (l.frame % 2 ? 0.8 : -0.8) : 0;
    cairo_save(cr);
    if (dazed) {
        // Tottering on the spot.
        cairo_translate(cr, 32, kGround);
        // The turn is wrapped in two moves so that it pivots on (32, 61), the ground between the
        // feet. The body tips by up to 9 degrees and does not slide.
        cairo_rotate(cr, std::sin(a) * 0.16);
        cairo_translate(cr, -32, -kGround);
    }
    const double by = charge ? 48 : rear ? 44 : 46;
    const double bx = charge ? 28 : 28 + shake;
    const double sway = std::sin(a) * (rear ? 6 : 3);
    rat_tail(cr, bx - 13, by + 2, bx - 22, by + 4 + sway, bx - 28, by - 6 + sway, bx - 26, by - 14 + sway);
    // The feet move apart and together instead of in parallel: the rear one takes -step and the
    // front one +step. In a charge that adds up to 4 units of reach at each end.
    rat_foot(cr, bx - 8 - step, kGround - 1);
    rat_foot(cr, bx + 9 + step, kGround - 1 - std::max(step, 0.0) * 0.4);
    if (rear) {
        cairo_save(cr);
        cairo_translate(cr, bx, by + 8);
        // Tilts the body by about 26 degrees, head end up, around a point low in the trunk. The
        // tail and feet are already painted, so they stay planted; everything up to the matching
        // restore tilts.
        cairo_rotate(cr, -0.45);
        cairo_translate(cr, -bx, -(by + 8));
    }
    ellipse(cr, bx, by, charge ? 18 : 15, charge ? 8.5 : 10);
    fill_ink(cr, kRatFur, kLine);
    ellipse(cr, bx + 1, by + 4, charge ? 12 : 10, 4);
    set(cr, kRatBelly);
    cairo_fill(cr);
    if (rear) hackles(cr, bx, by, 10, -kPi * 0.9, -kPi * 0.2);
    shine(cr, bx - 9, by - 8, 10, 3);
    // Head and pointed snout.
    const double hx = bx + (charge ? 16 : 13), hy = by - (charge ? 2 : 5);
    const bool flat = charge;
    rat_ear(cr, hx - 3, hy - 7 + (flat ? 3 : 0), 5, flat);
    // A round skull and a tapered snout, outlined as one shape.
    cairo_new_path(cr);
    ellipse(cr, hx, hy, 8, 7);
    // The snout joins the skull as a second shape in the same path. Stroking first and filling
    // afterwards paints over the lines where the two overlap, so only the outer contour remains in
    // ink, 3 of its 6 units wide. Two separate fill_ink calls would leave a line across the face.
    cairo_move_to(cr, hx, hy - 6.5);
    cairo_curve_to(cr, hx + 6, hy - 5.5, hx + 11, hy - 1, hx + 13, hy + 2);
    cairo_curve_to(cr, hx + 9, hy + 5.5, hx + 4, hy + 6.5, hx, hy + 6.5);
    cairo_close_path(cr);
    set(cr, kInk);
    cairo_set_line_width(cr, 2 * kLine);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    set(cr, kRatFur);
    cairo_fill(cr);
    circle(cr, hx + 13, hy + 1.5, 2.2);
    fill_ink(cr, kRatPink, 1.6);
    if (dazed) {
        cross_eye(cr, hx + 2, hy - 2, 1.8);
        // Tongue out.
        ellipse(cr, hx + 8, hy + 6, 1.8, 2.6);
        fill_ink(cr, kRatPink, 1.3);
    } else {
        glow_eye(cr, hx + 2, hy - 2.5, rear ? 2.6 : 2.1, kRatEye);
    }
    if (rear) {
        ellipse(cr, hx + 8, hy + 5, 2.4, 1.6 + (l.frame % 2) * 0.6);
        fill_ink(cr, hex(0x5a1e22), 1.4);
        rat_foot(cr, hx - 1, hy + 10 - (l.frame % 2));
    }
    for (int i = 0; i < 2; ++i) line(cr, hx + 9, hy + 2 + i * 2, hx + 16, hy - 1 + i * 5, kInk, 0.9, 0.75);
    // Ends the tilt opened for this pose; the condition must stay the same as the one at the save,
    // or the saves and restores no longer pair up.
    if (rear) cairo_restore(cr);
    if (charge) speed_lines(cr, bx - 20, by - 2, 1, 0, l.frame);
    cairo_restore(cr);
}

void rat(cairo_t* cr, const Look& l, RatPose pose) {
    switch (l.facing) {
        case Facing::Down: rat_front(cr, l, pose); break;
        case Facing::Up: rat_back(cr, l, pose); break;
        case Facing::Right: rat_side(cr, l, pose); break;
    }
    // The side view adds its own speed lines, so they are added here for the other two facings.
    // When charging down they start at y = 30 and trail upward; when charging up they start at 60
    // and trail downward.
    if (pose == RatPose::Charge && l.facing != Facing::Right) {
        const double dy = l.facing == Facing::Down ? 1 : -1;
        speed_lines(cr, 32, l.facing == Facing::Down ? 30 : 60, 0, dy, l.frame);
    }
}

// ---- bat ----------------------------------------------------------------------

constexpr Rgb kBatHide = hex(0x8a5ad0);  // the hunt mark's creature

// One sine drives the whole beat over a fixed cycle of 8 frames. The body sinks by 1.2 as the
// wings go up and rises as they press down, so the two move against each other.
void bat(cairo_t* cr, int frame) {
    const double a = 2 * kPi * frame / 8;
    const double flap = std::sin(a);  // 1 wings up, -1 down
    // It hovers: the lift above its shadow is the drawing's, so the body
    // hangs low in the cell.
    const double cx = 32, cy = 62 + flap * 1.2;
    for (int side = -1; side <= 1; side += 2) {
        // At the top of the beat the tips are 14 above the body's centre, at the bottom 10 below
        // it. They also draw in from 26 to 23 units at both extremes, so the wing looks
        // foreshortened when it is not level.
        const double tip_y = cy - 2 - flap * 12, tip_x = cx + side * (26 - std::abs(flap) * 3);
        cairo_move_to(cr, cx + side * 7, cy - 4);
        cairo_curve_to(cr, cx + side * 14, cy - 8 - flap * 8, tip_x - side * 4, tip_y - 2, tip_x, tip_y);
        // Scalloped trailing edge: three fingers of membrane.
        cairo_curve_to(cr, tip_x - side * 3, tip_y + 5, tip_x - side * 6, cy + 4 - flap * 4, tip_x - side * 8, cy + 3 - flap * 5);
        cairo_curve_to(cr, cx + side * 14, cy + 2 - flap * 3, cx + side * 12, cy + 6, cx + side * 6, cy + 6);
        cairo_close_path(cr);
        fill_ink(cr, darker(kBatHide, 0.25), 2.4);
        line(cr, cx + side * 8, cy - 3, tip_x - side * 2, tip_y + 1, darker(kBatHide, 0.45), 1.2, 0.8);
    }
    // The body goes over the wings, whose roots start 7 units from the centre and so disappear
    // under its 9.5 half width.
    ellipse(cr, cx, cy, 9.5, 10.5);
    fill_ink(cr, kBatHide, kLine);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx + side * 3, cy - 7);
        cairo_line_to(cr, cx + side * 7.5, cy - 16);
        cairo_line_to(cr, cx + side * 9, cy - 5);
        cairo_close_path(cr);
        fill_ink(cr, kBatHide, 2);
        glow_eye(cr, cx + side * 4, cy - 1, 2.6, hex(0xffe24a));
    }
    shine(cr, cx - 6, cy - 8, 5, 2.5);
    // Fangs.
    cairo_move_to(cr, cx - 3.5, cy + 5);
    cairo_line_to(cr, cx - 2, cy + 8.5);
    cairo_line_to(cr, cx - 0.5, cy + 5);
    cairo_move_to(cr, cx + 0.5, cy + 5);
    cairo_line_to(cr, cx + 2, cy + 8.5);
    cairo_line_to(cr, cx + 3.5, cy + 5);
    set(cr, {1, 1, 1});
    // The fangs are left open at the top. A fill closes them by itself, but the stroke does not,
    // so the sides get ink and no line crosses the gum.
    cairo_fill_preserve(cr);
    set(cr, kInk);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// ---- beetle -------------------------------------------------------------------

constexpr Rgb kShell = hex(0x2f7a8c);
constexpr Rgb kShellDark = hex(0x1d4f62);
constexpr Rgb kBeetleBody = hex(0x2c2430);
constexpr Rgb kBeetleEye = hex(0xffd23a);

void beetle_leg(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2) {
    // The three points are hip, knee and foot in one stroke, with round joins so that the knee
    // does not spike.
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    set(cr, kInk);
    cairo_set_line_width(cr, 3.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A zigzag crack across the shell, light showing through, and a chip gone.
void shell_crack(cairo_t* cr, double x, double y, double w) {
    cairo_move_to(cr, x - w, y - 3);
    cairo_line_to(cr, x - w * 0.5, y + 2);
    cairo_line_to(cr, x - w * 0.1, y - 2);
    cairo_line_to(cr, x + w * 0.35, y + 3);
    cairo_line_to(cr, x + w * 0.7, y - 1);
    set(cr, kInk);
    cairo_set_line_width(cr, 2.6);
    // Miter joins keep the zigzag's corners sharp, unlike the round ones used elsewhere. The thin
    // light line then reuses the path and leaves 0.8 units of ink on either side.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke_preserve(cr);
    set(cr, hex(0xffe7a0), 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void sweat(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x, y - 4);
    cairo_curve_to(cr, x + 3, y, x + 3, y + 3, x, y + 3);
    cairo_curve_to(cr, x - 3, y + 3, x - 3, y, x, y - 4);
    fill_ink(cr, hex(0x9fe0ff), 1.2);
}

// The wounded beetle keeps the healthy gait and outline, so the frames of the two sets match. It
// differs by a shell mixed 30 percent toward grey, a crack and a drop of sweat.
void beetle(cairo_t* cr, const Look& l, bool wounded) {
    const double a = phase(l);
    // Tripod gait: legs 0, 2 of one side swing with leg 1 of the other.
    const double swing = std::sin(a) * 2.4;
    const double bob = std::abs(std::sin(a)) * 0.8;
    const Rgb shell = wounded ? mix(kShell, hex(0x6a6a6a), 0.3) : kShell;
    switch (l.facing) {
        case Facing::Down:
        case Facing::Up: {
            const bool down = l.facing == Facing::Down;
            const double cy = 42 - bob;
            for (int side = -1; side <= 1; side += 2)
                for (int i = 0; i < 3; ++i) {
                    // The comparison flips the sign for both the leg number and the side: the
                    // outer legs on the left and the middle one on the right get +swing, the other
                    // three -swing.
                    const double s = ((i % 2 == 0) == (side < 0) ? swing : -swing);
                    const double y = cy - 6 + i * 7;
                    // The knee takes half the swing and the foot all of it, so the leg bends as it
                    // moves.
                    beetle_leg(cr, 32 + side * 10, y, 32 + side * 19, y - 2 + s * 0.5, 32 + side * 21, y + 6 + s);
                }
            // Layering shows which way it faces: from behind the head is painted before the shell,
            // which hides most of it, and from the front it is painted after the shell and the
            // crack.
            if (!down) {  // the head peeks out past the shell's far end
                ellipse(cr, 32, cy - 15, 7, 5);
                fill_ink(cr, kBeetleBody, 2.4);
            }
            ellipse(cr, 32, cy, 16, 16);
            fill_ink(cr, shell, kLine);
            // The split between the wing cases, and the sheen.
            line(cr, 32, cy - 15, 32, cy + 15, kInk, 2);
            cairo_arc(cr, 32, cy, 11, kPi * 1.1, kPi * 1.45);
            set(cr, lighter(shell, 0.45));
            cairo_set_line_width(cr, 2.4);
            cairo_stroke(cr);
            shine(cr, 20, cy - 11, 8, 3.5, 0.45);
            ellipse(cr, 39, cy + 6, 5, 6);
            set(cr, kShellDark, 0.55);
            cairo_fill(cr);
            if (wounded) shell_crack(cr, 32, cy - 2, 13);
            if (down) {
                ellipse(cr, 32, cy + 13, 9, 6.5);
                fill_ink(cr, kBeetleBody, kLine);
                // Horn, curving up between the eyes.
                cairo_move_to(cr, 30, cy + 10);
                cairo_curve_to(cr, 29, cy + 4, 31, cy + 1, 33, cy - 1);
                cairo_curve_to(cr, 34, cy + 3, 34, cy + 7, 34, cy + 10);
                cairo_close_path(cr);
                fill_ink(cr, hex(0x4a3e52), 2);
                glow_eye(cr, 27, cy + 13, 2, kBeetleEye);
                glow_eye(cr, 37, cy + 13, 2, kBeetleEye);
                if (wounded) sweat(cr, 45, cy + 6);
            } else if (wounded) {
                sweat(cr, 46, cy - 12);
            }
            break;
        }
        case Facing::Right: {
            const double cy = 46 - bob;
            // These are the far legs. The near ones come after the shell with the opposite sign,
            // and their feet stand one unit lower, which sets the two rows apart in depth.
            for (int i = 0; i < 3; ++i) {
                const double s = i % 2 ? swing : -swing;
                const double x = 22 + i * 9;
                beetle_leg(cr, x, cy + 4, x + 3 + s, cy + 9, x + 1 + s * 1.4, kGround - 1);
            }
            // Head with its forward horn.
            ellipse(cr, 47, cy + 3, 7, 6);
            fill_ink(cr, kBeetleBody, kLine);
            cairo_move_to(cr, 50, cy);
            cairo_curve_to(cr, 55, cy - 2, 58, cy - 6, 59, cy - 11);
            cairo_curve_to(cr, 60, cy - 5, 58, cy + 1, 53, cy + 4);
            cairo_close_path(cr);
            fill_ink(cr, hex(0x4a3e52), 2);
            glow_eye(cr, 49, cy + 2, 2, kBeetleEye);
            // The dome of the shell.
            cairo_move_to(cr, 13, cy + 6);
            cairo_curve_to(cr, 13, cy - 14, 43, cy - 16, 45, cy + 5);
            cairo_close_path(cr);
            fill_ink(cr, shell, kLine);
            cairo_move_to(cr, 15, cy + 4);
            cairo_line_to(cr, 44, cy + 4);
            set(cr, kShellDark);
            cairo_set_line_width(cr, 2.2);
            cairo_stroke(cr);
            shine(cr, 20, cy - 9, 12, 3.5, 0.45);
            if (wounded) {
                shell_crack(cr, 29, cy - 3, 11);
                sweat(cr, 44, cy - 12);
            }
            for (int i = 0; i < 3; ++i) {
                const double s = i % 2 ? -swing : swing;
                const double x = 20 + i * 10;
                beetle_leg(cr, x, cy + 5, x + 4 + s, cy + 10, x + 3 + s * 1.4, kGround);
            }
            break;
        }
    }
}

// ---- dizzy star ---------------------------------------------------------------

void dizzy_star(cairo_t* cr, double s, int frame) {
    // Works directly in the texels of its own cell, with a margin of 3 around the points. The size
    // is taken from the width alone, so the cell is expected to be square.
    const double c = s / 2, r = s / 2 - 3;
    cairo_save(cr);
    cairo_translate(cr, c, c);
    // 36 degrees is half the spacing of a five-pointed star, so in the second frame the points
    // land where the notches were. Together with the shrink to 0.86 this reads as a twinkle.
    cairo_rotate(cr, frame ? kPi / 5 : 0);
    const double k = frame ? 0.86 : 1.0;
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        const double t = -kPi / 2 + i * kPi / 5;
        const double rr = (i % 2 ? r * 0.46 : r) * k;
        if (i == 0) cairo_move_to(cr, rr * std::cos(t), rr * std::sin(t));
        else cairo_line_to(cr, rr * std::cos(t), rr * std::sin(t));
    }
    cairo_close_path(cr);
    fill_ink(cr, frame ? hex(0xfff1a0) : hex(0xffd84a), s / 14);
    cairo_restore(cr);
    // Painted after the restore, so the highlight stays level at the upper left while the star
    // turns.
    shine(cr, c - r * 0.35, c - r * 0.3, r * 0.5, r * 0.2, 0.6);
}

}  // namespace

// param: 0 mole (walk 24, rest 6), 1 rat (walk 24, rear 18, charge 18, dazed
// 6), 2 bat (8), 3 beetle (walk 24, wounded 24), 4 the dizzy stars (2).
void draw_enemy_cell(cairo_t* cr, const Cell& cell) {
    // The ranges of k are not checked. A number past the last frame still draws something, for
    // example a resting mole with its breath further along the cycle.
    const int k = cell.k;
    // The star leaves before the transform below, because it has no feet to place and fills its
    // cell by itself.
    if (cell.param == 4) return dizzy_star(cr, cell.w, k);
    // The feet stand 3.5 world units above the cell's bottom edge, where the
    // shadow sprite under a creature is darkest; the square's top rows, which
    // nothing reaches, fall outside the cell.
    cairo_save(cr);
    // The last call applies to a point first: the square's (32, 61) moves to the origin, is
    // scaled, and lands at the middle of the cell, 28 texels above its bottom. Any other order
    // would scale the offsets too.
    cairo_translate(cr, cell.w / 2.0, cell.h - kFeetAbove);
    cairo_scale(cr, kScale, kScale);
    cairo_translate(cr, -32, -kGround);
    switch (cell.param) {
        case 0:
            // Three blocks of 8 frames, one per facing: k = 13 is Up, frame 5. The rest cells
            // start at 24 and face Down.
            if (k < 24) mole(cr, {facing_of(k, 8), k % 8, 8}, false);
            else mole(cr, {Facing::Down, k - 24, 6}, true);
            break;
        case 1:
            if (k < 24) rat(cr, {facing_of(k, 8), k % 8, 8}, RatPose::Walk);
            else if (k < 42) rat(cr, {facing_of(k - 24, 6), (k - 24) % 6, 6}, RatPose::Rear);
            else if (k < 60) {
                // Laid out right, down, up.
                const int i = k - 42;
                // This pose breaks the usual order, so facing_of cannot be used. k = 50 gives i =
                // 8, which is Down, frame 2.
                const Facing f = i < 6 ? Facing::Right : i < 12 ? Facing::Down : Facing::Up;
                rat(cr, {f, i % 6, 6}, RatPose::Charge);
            } else {
                rat(cr, {Facing::Right, k - 60, 6}, RatPose::Dazed);
            }
            break;
        case 2: bat(cr, k); break;
        case 3:
            // The wounded set repeats the walk's layout 24 cells later, so k and k + 24 show the
            // same facing and frame.
            if (k < 24) beetle(cr, {facing_of(k, 8), k % 8, 8}, false);
            else beetle(cr, {facing_of(k - 24, 8), (k - 24) % 8, 8}, true);
            break;
        // Other kinds are drawn with the transform still in place, so they use the same 64-unit
        // square and ground line.
        default: enemy::draw_deep_enemy(cr, cell.param, k); break;
    }
    cairo_restore(cr);
}

}  // namespace kestrova::art
