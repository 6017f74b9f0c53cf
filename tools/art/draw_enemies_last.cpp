// The last four creatures of the deep mine, in the style the mole and the rat
// set (ink outline, flat colour, one highlight, eyes that glow): the crate
// that is no crate, the echo of a miner, the Kelmit hound and the nest.
#include <algorithm>
#include <cmath>

#include "enemy_pose.hpp"

namespace kestrova::art::enemy {
namespace {

using namespace paint;

// ---- the fake crate ---------------------------------------------------------
// Asleep it is the arena's crate to the plank; waking, the lid lifts on a row
// of teeth, two eyes light in the gap and stubby legs push out; walking it
// waddles on them, the lid chomping.

constexpr Rgb kCrateWood = hex(0xb07a3e);
constexpr Rgb kMimicEye = hex(0xff6a3a);
constexpr Rgb kMimicMouth = hex(0x3a1412);
constexpr Rgb kMimicTongue = hex(0xd8566a);
constexpr Rgb kTooth = hex(0xf6efe0);

// The outline is laid down twice: the middle seam and the diagonal brace are painted after the
// fill and run close to the edge, so a last ink stroke over the same rectangle keeps the border
// clean.
void crate_planks(cairo_t* cr, double x, double y, double w, double h) {
    rrect(cr, x, y, w, h, 3);
    fill_ink(cr, kCrateWood, kLine);
    line(cr, x + 2, y + h / 2, x + w - 2, y + h / 2, darker(kCrateWood, 0.35), 1.8);
    line(cr, x + 4, y + 3, x + w - 4, y + h - 3, darker(kCrateWood, 0.45), 3);
    rrect(cr, x, y, w, h, 3);
    set(cr, kInk);
    cairo_set_line_width(cr, kLine);
    cairo_stroke(cr);
}

// Draws a row of triangles from x0 to x1, rooted on y and pointing down the screen or up. The
// count follows the width, about one per 5 units but at least three: 28 wide gives 5 teeth of 5.6,
// while the hound's 7.2 wide mouth gives 3 of 2.4. x1 must be greater than x0. The whole row is
// one path, filled once.
void teeth(cairo_t* cr, double x0, double x1, double y, double size, bool down) {
    const int n = std::max(3, int((x1 - x0) / 5));
    const double step = (x1 - x0) / n;
    for (int i = 0; i < n; ++i) {
        const double a = x0 + i * step;
        cairo_move_to(cr, a, y);
        cairo_line_to(cr, a + step / 2, y + (down ? size : -size));
        cairo_line_to(cr, a + step, y);
        cairo_close_path(cr);
    }
    fill_ink(cr, kTooth, 1.1);
}

// Stubs of length out with a foot under each. A length of zero or less draws nothing, which is how
// the sleeping crate hides them. The side view sets the four a little closer together.
void mimic_legs(cairo_t* cr, double cx, double base, double out, double swing, bool side) {
    if (out <= 0) return;
    const double xs[2][4] = {{-13, -5, 5, 13}, {-11, -4, 4, 11}};
    for (int i = 0; i < 4; ++i) {
        // Neighbouring legs take opposite signs, so two feet go forward while the other two go
        // back, which gives the waddle.
        const double s = (i % 2 ? 1 : -1) * swing;
        const double x = cx + xs[side ? 1 : 0][i];
        rrect(cr, x - 2.6, base - 3, 5.2, out + 1, 2.4);
        fill_ink(cr, darker(kCrateWood, 0.3), 2);
        ellipse(cr, x + s * 0.6, base - 2 + out + s * 0.3, 3.4, 2);
        fill_ink(cr, darker(kCrateWood, 0.5), 1.8);
    }
}

// gap: how far the lid stands open; eyes: how lit the eyes in the gap are.
void mimic_front(cairo_t* cr, double cx, double top, double w, double h, double gap, double eyes, bool back) {
    // The lid takes about a third of the height and the gap is taken out of the body, so the
    // crate's foot stays at top + h however wide it opens. With h 32 and gap 7 the lid is 10.88,
    // the body starts at 17.88 and is 14.12 tall, ending at 32 again.
    const double lid = h * 0.34;
    const double body_top = top + lid + gap;
    // The mouth's inside shows between lid and body.
    if (gap > 0.5 && !back) {
        rrect(cr, cx - w / 2 + 2, top + lid - 2, w - 4, gap + 4, 2);
        set(cr, kMimicMouth);
        cairo_fill(cr);
        // The tongue is centred just above the body's upper edge and painted before the body, so
        // the planks cover its lower half and it seems to lie in the mouth.
        if (gap > 3) {
            ellipse(cr, cx + 3, top + lid + gap - 0.5, w * 0.18, std::min(gap * 0.35, 3.0));
            set(cr, kMimicTongue);
            cairo_fill(cr);
        }
    }
    crate_planks(cr, cx - w / 2, body_top, w, h - lid - gap);
    // The lid: the crate's upper board, hinged at the back.
    rrect(cr, cx - w / 2, top, w, lid, 3);
    fill_ink(cr, lighter(kCrateWood, 0.05), kLine);
    line(cr, cx - w / 2 + 4, top + lid / 2, cx + w / 2 - 4, top + lid / 2, darker(kCrateWood, 0.35), 1.6);
    // From behind there are two metal hinges and a highlight; the return leaves out teeth and
    // eyes, which belong to the front.
    if (back) {
        for (int s = -1; s <= 1; s += 2) {
            rrect(cr, cx + s * w * 0.28 - 3, top + lid - 2, 6, 4, 1);
            fill_ink(cr, hex(0x6b6f78), 1.4);
        }
        shine(cr, cx - w / 2 + 4, top + 2, w * 0.45, 2.6);
        return;
    }
    // Below this opening there is no room for teeth. Above it both rows grow with the gap up to a
    // cap: at gap 4 they are 2.4 and 2.0 long, at gap 7 they are held at 4.0 and 3.4, so the tips
    // nearly meet without crossing.
    if (gap > 1.5) {
        teeth(cr, cx - w / 2 + 3, cx + w / 2 - 3, top + lid - 0.5, std::min(gap * 0.6, 4.0), true);
        teeth(cr, cx - w / 2 + 4, cx + w / 2 - 4, body_top + 0.5, std::min(gap * 0.5, 3.4), false);
    }
    if (eyes > 0) {
        // The eyes sit halfway up an open gap, or right on the crack between lid and body while it
        // is shut.
        const double ey = gap > 1.5 ? top + lid + gap * 0.5 : top + lid;
        for (int s = -1; s <= 1; s += 2) {
            // A weak value draws two flat slits, a stronger one full glowing eyes. Asleep the
            // values are 0.35 and 0.5, so the sleeper never shows more than slits; waking passes
            // 0.6 at its third frame.
            if (eyes < 0.6) {
                line(cr, cx + s * 7 - 2.6, ey, cx + s * 7 + 2.6, ey, kMimicEye, 1.8, 0.5 + eyes);
            } else {
                glow_eye(cr, cx + s * 7, ey - 0.5, 2.2 * eyes, kMimicEye);
            }
        }
    }
    shine(cr, cx - w / 2 + 4, top + 2, w * 0.45, 2.6);
}

// Unlike the front view, the body keeps its full height here and the gap becomes an angle: the lid
// turns about its back edge until its front end has risen by roughly that much.
void mimic_side(cairo_t* cr, double cx, double top, double w, double h, double gap, double eyes) {
    const double lid = h * 0.34;
    const double body_top = top + lid;
    // The lid swings up from its hinge at the back (left), the jaw at the front.
    crate_planks(cr, cx - w / 2, body_top, w, h - lid);
    // The dark inside is a wedge with its point at the hinge, matching the opening the tilted lid
    // leaves.
    if (gap > 0.5) {
        cairo_move_to(cr, cx - w / 2 + 2, body_top);
        cairo_line_to(cr, cx + w / 2 - 1, body_top);
        cairo_line_to(cr, cx + w / 2 - 1, body_top - gap);
        cairo_close_path(cr);
        set(cr, kMimicMouth);
        cairo_fill(cr);
    }
    // The origin moves to the hinge so that the rotation turns the lid about it. A negative angle
    // lifts the right end, as y grows downwards. With w 28 and gap 7 the tilt is atan(7 / 25),
    // about 16 degrees; at gap 0 the lid lies flat on the body.
    cairo_save(cr);
    cairo_translate(cr, cx - w / 2 + 2, top + lid);
    cairo_rotate(cr, -std::atan2(gap, w - 3));
    rrect(cr, -2, -lid, w, lid, 3);
    fill_ink(cr, lighter(kCrateWood, 0.05), kLine);
    line(cr, 3, -lid / 2, w - 6, -lid / 2, darker(kCrateWood, 0.35), 1.6);
    // Inside the rotated frame y = 0 is the lid's underside, so the upper teeth tilt with it. The
    // lower row is drawn after the restore because it belongs to the body, which does not turn.
    if (gap > 1.5) teeth(cr, w * 0.35, w - 4, 0, std::min(gap * 0.55, 4.0), true);
    cairo_restore(cr);
    if (gap > 1.5) teeth(cr, cx - w / 2 + w * 0.4, cx + w / 2 - 3, body_top + 0.5, std::min(gap * 0.45, 3.4), false);
    if (eyes > 0) glow_eye(cr, cx + w * 0.22, body_top - gap * 0.45 - 0.5, 2.1 * eyes, kMimicEye);
    shine(cr, cx - w / 2 + 5, body_top + 2, w * 0.4, 2.4);
}

void dust_puffs(cairo_t* cr, double cx, double y, double spread, double a) {
    for (int s = -1; s <= 1; s += 2) {
        circle(cr, cx + s * spread, y, 2.8);
        circle(cr, cx + s * (spread + 4), y - 2, 2);
        fill_ink(cr, hex(0xd8c8b0), 1.1, a);
    }
}

// Asleep and Waking are requested facing down only; Walk is the pose that comes in several
// facings.
enum class MimicPose { Asleep, Waking, Walk };

// The pose is first boiled down to a few numbers (gap, eyes, legs, swing, lift, shake), and one
// shared drawing sequence then uses them: shadow, legs, box, dust. A new pose needs just another
// case that fills in those numbers.
void fake_crate(cairo_t* cr, const Look& l, MimicPose pose) {
    const double cx = 32, base = kGround - 1;
    const double w = 34, h = 32;
    double gap = 0, eyes = 0, legs = 0, swing = 0, lift = 0, shake = 0;
    switch (pose) {
        case MimicPose::Asleep:
            // Mostly still; once a cycle the eyes glint in the crack.
            eyes = l.frame == 3 ? 0.35 : l.frame == 4 ? 0.5 : 0;
            break;
        case MimicPose::Waking:
            // Over frames 0 to 5 the gap opens from 0 to 7.5 in equal steps.
            gap = l.frame * 1.5;
            eyes = std::min(1.0, 0.3 + l.frame * 0.16);
            // The legs wait a frame before growing: 0, 0, 1.4, 2.8, 4.2, 5.6. The box is lifted by
            // the same amount, so it rises as they push out.
            legs = std::max(0.0, (l.frame - 1) * 1.4);
            // The box jerks left and right for the first four frames and then stands still, just
            // as the dust appears.
            shake = l.frame < 4 ? (l.frame % 2 ? 1.2 : -1.2) : 0;
            lift = legs;
            break;
        case MimicPose::Walk: {
            const double a = phase(l);
            // The jaw moves between 1 and 7 and runs at twice the step's rate, so it chomps twice
            // in a full stride. It never quite shuts while walking.
            gap = 4 + 3 * std::sin(a * 2);
            eyes = 1;
            legs = 5;
            swing = 2.6 * std::sin(a);
            // The absolute sine gives two hops per stride, one for each set of feet, on top of the
            // 5 units of leg.
            lift = legs + std::abs(std::sin(a)) * 2;
            break;
        }
    }
    ellipse(cr, cx, kGround - 1, 17, 3.2);
    set(cr, kInk, 0.25);
    cairo_fill(cr);
    const bool side = l.facing == Facing::Right;
    mimic_legs(cr, cx, base - lift + legs, legs, swing, side);
    const double top = base - h - lift;
    cairo_save(cr);
    // Only the box shakes; shadow and legs are already painted and stay where they are.
    cairo_translate(cr, shake, 0);
    if (side) mimic_side(cr, cx, top, w - 6, h, gap, eyes);
    else mimic_front(cr, cx, top, w, h, gap, eyes, l.facing == Facing::Up);
    cairo_restore(cr);
    // Frames 4 and 5 of waking throw up dust at 19 and then 22 units from the middle, so the puffs
    // drift outwards.
    if (pose == MimicPose::Waking && l.frame >= 4) dust_puffs(cr, cx, kGround - 2, 19 + (l.frame - 4) * 3, 0.85);
}

// ---- the echo -----------------------------------------------------------------
// A miner made of pale light that walks a player's old steps: helmet and lamp,
// hollow eyes, a smock that frays into wisps, two fainter copies trailing.

constexpr Rgb kEcho = hex(0xcdf2ff);
constexpr Rgb kEchoDeep = hex(0x7fc4e6);
constexpr Rgb kEchoInk = hex(0x2c5a78);

// Draws one whole miner, shifted by dx and dy and faded by alpha. With detail off it leaves out
// the lamp's halo and the highlight, which the faint trailing copies do without.
void echo_figure(cairo_t* cr, const Look& l, double dx, double dy, double alpha, bool detail) {
    const double a = phase(l);
    const double bob = std::sin(a * 2) * 1.2;
    const double cx = 32 + dx, top = 23 + dy + bob;
    const bool side = l.facing == Facing::Right, back = l.facing == Facing::Up;
    // Everything is painted opaque into a group that is faded once at the end. Fading the shapes
    // one by one would let the smock and its outline show through arms, head and helmet. The group
    // also keeps line widths set in here from reaching the caller.
    cairo_push_group(cr);
    // Smock fraying into three wisps that wave as it walks.
    cairo_move_to(cr, cx - 11, top + 16);
    // The three tips of the hem use the same sine shifted by 0, 2 and 4, so the sway passes from
    // one wisp to the next.
    cairo_curve_to(cr, cx - 13, top + 26, cx - 12, top + 31, cx - 8 + std::sin(a) * 2, top + 36);
    cairo_curve_to(cr, cx - 5, top + 32, cx - 3, top + 33, cx + std::sin(a + 2) * 2, top + 38);
    cairo_curve_to(cr, cx + 3, top + 33, cx + 5, top + 32, cx + 8 + std::sin(a + 4) * 2, top + 36);
    cairo_curve_to(cr, cx + 12, top + 31, cx + 13, top + 26, cx + 11, top + 16);
    cairo_close_path(cr);
    set(cr, kEcho);
    cairo_fill_preserve(cr);
    set(cr, kEchoInk);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    // Arms swinging against the step.
    for (int s = -1; s <= 1; s += 2) {
        // From the side a single arm is drawn, near the middle of the body and moving with the
        // swing.
        if (side && s < 0) continue;
        const double swing = (side ? 4 : 2) * std::sin(a + (s > 0 ? 0 : kPi));
        const double ax = side ? cx + 2 + swing : cx + s * 12;
        rrect(cr, ax - 3, top + 17, 6, 12, 3);
        set(cr, mix(kEcho, kEchoDeep, 0.3));
        cairo_fill_preserve(cr);
        set(cr, kEchoInk);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
    // Head and helmet with its lamp.
    circle(cr, cx + (side ? 2 : 0), top + 9, 8.5);
    set(cr, kEcho);
    cairo_fill_preserve(cr);
    set(cr, kEchoInk);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    // cairo_arc joins itself to a current point if there is one, so a fresh sub-path makes sure
    // the dome starts on its own. The arc from pi to 2 pi is the upper half, and closing it draws
    // the brim.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + (side ? 2 : 0), top + 6, 10, kPi, 2 * kPi);
    cairo_close_path(cr);
    set(cr, kEchoDeep);
    cairo_fill_preserve(cr);
    set(cr, kEchoInk);
    cairo_stroke(cr);
    if (!back) {
        const double lx = side ? cx + 10 : cx;
        circle(cr, lx, top + 1.5, 3);
        set(cr, {1, 1, 1});
        cairo_fill(cr);
        if (detail) {
            // The halo fades to nothing at radius 12, the same radius as the circle it fills, so
            // it has no visible rim.
            cairo_pattern_t* glow = cairo_pattern_create_radial(lx, top + 1.5, 1, lx, top + 1.5, 12);
            cairo_pattern_add_color_stop_rgba(glow, 0, 0.85, 0.97, 1, 0.7);
            cairo_pattern_add_color_stop_rgba(glow, 1, 0.85, 0.97, 1, 0);
            cairo_set_source(cr, glow);
            circle(cr, lx, top + 1.5, 12);
            cairo_fill(cr);
            // The context holds its own reference to the source pattern, so ours can be dropped
            // once the fill is done.
            cairo_pattern_destroy(glow);
        }
        // Hollow eyes with a spark in each.
        const double ex[2] = {side ? cx + 7 : cx - 3.5, side ? 0 : cx + 3.5};
        // In profile there is one eye; the second entry of ex is a filler that this limit keeps
        // from being read.
        for (int i = 0; i < (side ? 1 : 2); ++i) {
            ellipse(cr, ex[i], top + 10, 2, 2.6);
            set(cr, kEchoInk);
            cairo_fill(cr);
            circle(cr, ex[i] + 0.5, top + 9.4, 0.8);
            set(cr, {1, 1, 1});
            cairo_fill(cr);
        }
    } else {
        line(cr, cx - 9, top + 6, cx + 9, top + 6, kEchoInk, 1.4);
    }
    if (detail) shine(cr, cx - 8, top + 19, 5, 10, 0.45);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

void echo(cairo_t* cr, const Look& l) {
    ellipse(cr, 32, kGround - 1, 11, 2.4);
    set(cr, kEchoDeep, 0.3);
    cairo_fill(cr);
    // The copies lag behind along the way it came.
    const double bx = l.facing == Facing::Right ? -1 : 0;
    // The offset points against the facing: a miner facing down the screen has his copies above
    // him, one facing up has them below.
    const double by = l.facing == Facing::Down ? -1 : l.facing == Facing::Up ? 1 : 0;
    // Faintest and farthest first, the real figure last and on top. Facing right, the copies stand
    // 9 and 4.5 units to the left at 0.18 and 0.32 opacity. All three share the same frame and so
    // the same stride.
    echo_figure(cr, l, bx * 9, by * 4, 0.18, false);
    echo_figure(cr, l, bx * 4.5, by * 2, 0.32, false);
    echo_figure(cr, l, 0, 0, 0.8, true);
}

// ---- the Kelmit hound ---------------------------------------------------------
// A lean grey-violet hound with a ridge of kelmit crystals down its back and
// amber eyes. Growling it crouches, hackles lit, teeth bared; running it
// stretches into a gallop, ears flat.

constexpr Rgb kHound = hex(0x55506e);
constexpr Rgb kHoundDark = hex(0x3a3650);
constexpr Rgb kHoundBelly = hex(0x8a84a2);
constexpr Rgb kKelmit = hex(0xb98cff);
constexpr Rgb kHoundEye = hex(0xffb43a);

// A spike of height h standing on y, 0.56 h wide at its foot, with the tip pushed sideways by
// lean. glow runs from 0 to 1 and whitens the colour by at most half, so a fully lit crystal is
// still violet.
void crystal(cairo_t* cr, double x, double y, double h, double lean, double glow) {
    cairo_move_to(cr, x - h * 0.28, y);
    cairo_line_to(cr, x + lean, y - h);
    cairo_line_to(cr, x + h * 0.28, y);
    cairo_close_path(cr);
    fill_ink(cr, mix(kKelmit, {1, 1, 1}, glow * 0.5), 1.6);
    line(cr, x, y - 1, x + lean * 0.7, y - h * 0.75, lighter(kKelmit, 0.6), 1);
}

enum class HoundPose { Walk, Growl, Run };

// Serves both the view from the front and the one from behind. Legs and trunk are common; then the
// back view paints head, spine and tail and returns, while the front view goes on to the face.
void hound_front(cairo_t* cr, const Look& l, HoundPose pose, bool back) {
    const double a = phase(l);
    const bool growl = pose == HoundPose::Growl, run = pose == HoundPose::Run;
    const double crouch = growl ? 4 : 0;
    const double bob = run ? std::abs(std::sin(a)) * 3 : std::abs(std::sin(a)) * 1.2;
    const double cx = 32, base = kGround - 1 - bob * 0.5;
    // Four legs, front pair stepping against the back pair.
    for (int i = 0; i < 4; ++i) {
        const double side = i % 2 ? 1 : -1;
        const double front = i < 2;
        // Half a turn is added for the hind pair and another for the right side, so diagonal legs
        // step together: front left has 0 and hind right a full turn, which is the same.
        const double step = std::sin(a + (front ? 0 : kPi) + (side > 0 ? kPi : 0)) * (run ? 3 : 1.8);
        const double lx = cx + side * (front ? 7 : 10);
        // front == back picks the pair farther from the viewer: the hind legs from the front, the
        // front legs from behind. That pair stands 4 units higher and, below, gets the dark
        // colour, which gives depth.
        const double ly = base - (front == back ? 4 : 0);
        // Crouching lowers the top of the leg and shortens it by the same amount, so the foot
        // stays on the ground. With crouch 4 the leg goes from 12 to 10 units.
        rrect(cr, lx - 2.6, ly - 12 + crouch * 0.5, 5.2, 12 - crouch * 0.5 - step * 0.3, 2.4);
        fill_ink(cr, front == back ? kHoundDark : kHound, 2.2);
    }
    // Chest and back.
    ellipse(cr, cx, base - 16 + crouch, 12, 10);
    fill_ink(cr, kHound, kLine);
    // Crystals: the ridge seen over the shoulders, raised and lit when growling.
    const double glow = growl ? 0.5 + 0.5 * std::sin(a * 2) : 0.1;
    // Growling makes the crystals about a third taller, as raised hackles.
    const double ridge = growl ? 1.35 : 1.0;
    if (back) {
        // Seen from behind: the head beyond the shoulders, the crystal ridge
        // running down the spine towards the tail, which wags below.
        for (int s = -1; s <= 1; s += 2) {
            cairo_move_to(cr, cx + s * 3, base - 30 + crouch);
            cairo_line_to(cr, cx + s * (run ? 10 : 8), base - (run ? 32 : 38) + crouch);
            cairo_line_to(cr, cx + s * 9, base - 28 + crouch);
            cairo_close_path(cr);
            fill_ink(cr, kHoundDark, 2);
        }
        circle(cr, cx, base - 28 + crouch, 7);
        fill_ink(cr, kHound, kLine);
        // The body is painted a second time because the head just drawn overlaps it, and from
        // behind the shoulders must hide the head's lower part.
        ellipse(cr, cx, base - 16 + crouch, 12, 10);
        fill_ink(cr, kHound, kLine);
        // Four crystals run down the spine, shrinking from 9.5 to 5.3 before the growl's factor;
        // the later, lower ones overlap those above.
        for (int i = 0; i < 4; ++i)
            crystal(cr, cx, base - 18 + crouch + i * 4.2, (9.5 - i * 1.4) * ridge, (i - 1.5) * 0.5, glow);
        const double wag = (pose == HoundPose::Walk ? 4 : 1.5) * std::sin(a * 2);
        cairo_move_to(cr, cx, base - 8 + crouch);
        cairo_curve_to(cr, cx + wag * 0.5, base - 3, cx + wag, base + 1, cx + wag * 1.6, base - 1);
        set(cr, kInk);
        cairo_set_line_width(cr, 5.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The path is kept and stroked again thinner in the coat's colour, which leaves an ink
        // border of about 1.35 units on each side of the tail.
        cairo_stroke_preserve(cr);
        set(cr, kHound);
        cairo_set_line_width(cr, 2.8);
        cairo_stroke(cr);
        shine(cr, cx - 9, base - 22 + crouch, 6, 2.4);
        return;
    }
    for (int i = 0; i < 3; ++i) crystal(cr, cx + (i - 1) * 6, base - 22 + crouch, (i == 1 ? 8 : 6) * ridge, (i - 1) * 1.5, glow);
    ellipse(cr, cx, base - 13 + crouch, 6.5, 6);
    set(cr, kHoundBelly);
    cairo_fill(cr);
    // Head: ears, skull, muzzle, eyes.
    const double hy = base - 27 + crouch + (growl ? 3 : 0);
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, cx + s * 3, hy - 4);
        // Running lays the ears flat: the tip drops from 12 to 6 units above the head's centre and
        // moves outwards.
        cairo_line_to(cr, cx + s * (run ? 11 : 9), hy - (run ? 6 : 12));
        cairo_line_to(cr, cx + s * 9, hy + 1);
        cairo_close_path(cr);
        fill_ink(cr, kHoundDark, 2);
    }
    circle(cr, cx, hy, 8);
    fill_ink(cr, kHound, kLine);
    ellipse(cr, cx, hy + 5, 5, 4);
    fill_ink(cr, kHoundBelly, 2);
    circle(cr, cx, hy + 3.2, 1.7);
    set(cr, kInk);
    cairo_fill(cr);
    if (growl) {
        // Bared teeth under a wrinkled lip.
        cairo_rectangle(cr, cx - 3.6, hy + 6, 7.2, 2.8);
        set(cr, kMimicMouth);
        cairo_fill(cr);
        teeth(cr, cx - 3.6, cx + 3.6, hy + 6, 1.8, true);
        for (int s = -1; s <= 1; s += 2) line(cr, cx + s * 2.5, hy - 5.5, cx + s * 6, hy - 3.5, kInk, 1.4);
    }
    for (int s = -1; s <= 1; s += 2) {
        glow_eye(cr, cx + s * 3.6, hy - 1.5, growl ? 2.3 : 2, kHoundEye);
        if (growl) line(cr, cx + s * 1.6, hy - 4.4, cx + s * 5.8, hy - 3.2, kInk, 1.5);
    }
    shine(cr, cx - 8, base - 22 + crouch, 6, 2.4);
    // Every third frame two flecks fly from the jaws, so a six-frame growl shows them on frames 2
    // and 5.
    if (growl && l.frame % 3 == 2) {
        for (int s = -1; s <= 1; s += 2) {
            circle(cr, cx + s * 9, hy + 8, 1.8);
            fill_ink(cr, {1, 1, 1}, 0.8, 0.6);
        }
    }
}

void hound_side(cairo_t* cr, const Look& l, HoundPose pose) {
    const double a = phase(l);
    const bool growl = pose == HoundPose::Growl, run = pose == HoundPose::Run;
    const double crouch = growl ? 4 : 0;
    // Between 2 and 6 while running, else 0. Hips, body length, tail and head all use it, so they
    // lengthen together and stay joined.
    const double stretch = run ? 4 + 2 * std::cos(a) : 0;
    const double bob = run ? std::abs(std::sin(a)) * 3 : std::abs(std::sin(a)) * 1.2;
    // by is the body's centre and carries crouch and bob; the feet are placed from base instead,
    // so the body moves while they keep to the ground.
    const double cx = 30, base = kGround - 1, by = base - 15 + crouch - bob;
    // Legs: a walk of alternate pairs, or a gallop gathering and reaching.
    const double reach = run ? 7 * std::sin(a) : 3 * std::sin(a);
    struct Leg {
        double x, phase;
        bool far;
    };
    // The far legs come first so that the near ones are painted over them. Diagonal legs share a
    // phase, as in the front view.
    const Leg legs[4] = {{cx - 9 - stretch * 0.5, 0, true}, {cx + 9 + stretch * 0.5, kPi, true},
                         {cx - 9 - stretch * 0.5, kPi, false}, {cx + 9 + stretch * 0.5, 0, false}};
    for (const Leg& g : legs) {
        // At a run the phase is ignored and the pairs move against each other: when sin(a) is 1
        // the front feet reach 7 forward and the hind feet 7 back, and at -1 all four gather under
        // the body. Walking, each leg follows its own phase.
        const double swing = run ? reach * (g.x < cx ? -1 : 1) : 3 * std::sin(a + g.phase);
        const double foot = g.x + swing;
        // The negative half of the sine is cut off, so a foot rises during half of the stride and
        // never sinks below the ground.
        const double lift = run ? std::max(0.0, std::sin(a + g.phase)) * 3 : std::max(0.0, std::sin(a + g.phase)) * 2;
        cairo_move_to(cr, g.x, by + 2);
        cairo_line_to(cr, foot, base - lift);
        set(cr, kInk);
        cairo_set_line_width(cr, 6.4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        set(cr, g.far ? kHoundDark : kHound);
        cairo_set_line_width(cr, 3.6);
        cairo_stroke(cr);
    }
    // Tail, low when growling, streaming when running.
    const double tail_y = growl ? by + 6 : run ? by - 1 : by - 5 + std::sin(a * 2) * 2;
    // The root lies inside the body ellipse, which is painted afterwards and hides the joint. The
    // round line cap still holds from the leg loop, so moving this above the loop would change the
    // tail's end.
    cairo_move_to(cr, cx - 13 - stretch * 0.5, by - 1);
    cairo_curve_to(cr, cx - 19 - stretch, by - 2, cx - 22 - stretch, tail_y, cx - 24 - stretch, tail_y - 1);
    set(cr, kInk);
    cairo_set_line_width(cr, 5.6);
    cairo_stroke_preserve(cr);
    set(cr, kHound);
    cairo_set_line_width(cr, 2.8);
    cairo_stroke(cr);
    // Body, belly, the crystal ridge.
    ellipse(cr, cx, by, 15 + stretch * 0.5, 7.5);
    fill_ink(cr, kHound, kLine);
    ellipse(cr, cx + 1, by + 3, 10 + stretch * 0.4, 3.2);
    set(cr, kHoundBelly);
    cairo_fill(cr);
    const double glow = growl ? 0.5 + 0.5 * std::sin(a * 2) : 0.1;
    // The third crystal is 1.5 taller than the rest, and running tilts all the tips farther back.
    for (int i = 0; i < 4; ++i)
        crystal(cr, cx - 9 + i * 5.5, by - 6, (growl ? 8 : 5.5) + (i == 2 ? 1.5 : 0), run ? -2.5 : -0.8, glow);
    // Head forward, lower when growling; muzzle, ear, eye.
    const double hx = cx + 15 + stretch * 0.6, hy = by - 6 + (growl ? 5 : 0) + (run ? 2 : 0);
    ellipse(cr, hx, hy, 7, 6);
    fill_ink(cr, kHound, kLine);
    rrect(cr, hx + 2, hy - 1, 9, 6, 3);
    fill_ink(cr, kHoundBelly, 2.2);
    circle(cr, hx + 10.5, hy, 1.5);
    set(cr, kInk);
    cairo_fill(cr);
    if (growl) {
        cairo_rectangle(cr, hx + 4, hy + 3.4, 6.5, 2.2);
        set(cr, kMimicMouth);
        cairo_fill(cr);
        teeth(cr, hx + 4, hx + 10.5, hy + 3.4, 1.6, true);
        line(cr, hx + 2, hy - 4.2, hx + 6, hy - 3, kInk, 1.4);
    }
    cairo_move_to(cr, hx - 3, hy - 4);
    cairo_line_to(cr, hx - (run ? 9 : 4), hy - (run ? 7 : 13));
    cairo_line_to(cr, hx + 2, hy - 5);
    cairo_close_path(cr);
    fill_ink(cr, kHoundDark, 2);
    glow_eye(cr, hx + 2.5, hy - 2, growl ? 2.2 : 1.9, kHoundEye);
    shine(cr, cx - 10, by - 5, 10, 2.4);
    // Three streaks behind the tail, each starting 2 units farther back than the one above. They
    // use stretch as well, so they keep clear of the tail as it moves.
    if (run) {
        for (int i = 0; i < 3; ++i)
            line(cr, cx - 26 - stretch - i * 2, by - 4 + i * 4, cx - 34 - stretch - i * 2, by - 4 + i * 4,
                 {1, 1, 1}, 1.6, 0.6);
    }
    if (growl && l.frame % 3 == 2) {
        circle(cr, hx + 13, hy + 5, 1.8);
        circle(cr, hx + 16, hy + 3, 1.2);
        fill_ink(cr, {1, 1, 1}, 0.8, 0.6);
    }
}

// Facing right has its own drawing; any other facing goes to the front view, with Up asking for
// the back. The shadow widens from 16 to 20 for the stretched run.
void hound(cairo_t* cr, const Look& l, HoundPose pose) {
    ellipse(cr, 32, kGround - 1, pose == HoundPose::Run ? 20 : 16, 3.2);
    set(cr, kInk, 0.25);
    cairo_fill(cr);
    if (l.facing == Facing::Right) hound_side(cr, l, pose);
    else hound_front(cr, l, pose, l.facing == Facing::Up);
}

// ---- the nest -----------------------------------------------------------------
// A mound of packed clay and kelmit grit with a glowing mouth on top. Hurt it
// cracks and leaks its light; spawning, the mouth swells and a grub climbs out.

constexpr Rgb kClay = hex(0x8a6a52);
constexpr Rgb kClayDark = hex(0x5e4636);
constexpr Rgb kNestGlow = hex(0xd9b0ff);
constexpr Rgb kGrub = hex(0xe8d2a0);

// A radial fade from 0.75 * a at the centre to nothing at r; the filled circle has the same
// radius, so no edge shows.
void nest_glow(cairo_t* cr, double x, double y, double r, double a) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, kNestGlow.r, kNestGlow.g, kNestGlow.b, 0.75 * a);
    cairo_pattern_add_color_stop_rgba(g, 1, kNestGlow.r, kNestGlow.g, kNestGlow.b, 0);
    cairo_set_source(cr, g);
    circle(cr, x, y, r);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Strokes one zigzag twice, broad in ink and then narrow in light, so the glow lies in a dark
// groove. n must match the number of points passed and be at least 1. pulse from 0 to 1 takes the
// light from 0.6 to full opacity.
void crack(cairo_t* cr, const double (*pts)[2], int n, double pulse) {
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    for (int i = 1; i < n; ++i) cairo_line_to(cr, pts[i][0], pts[i][1]);
    set(cr, kInk);
    cairo_set_line_width(cr, 2.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    set(cr, lighter(kNestGlow, 0.3), 0.6 + 0.4 * pulse);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void grub(cairo_t* cr, double x, double y, double s, double wriggle) {
    // Painted from tail to head so each segment overlaps the one below it. x and y give the head's
    // centre; the radii shrink from 3.4 to 2.4 times s, and the wriggle moves each segment at a
    // slightly different phase.
    for (int i = 2; i >= 0; --i) {
        circle(cr, x + std::sin(wriggle + i) * 1.2 * s, y + i * 3.2 * s, (3.4 - i * 0.5) * s);
        fill_ink(cr, i == 0 ? kGrub : darker(kGrub, 0.08 * i), 1.6);
    }
    for (int e = -1; e <= 1; e += 2) glow_eye(cr, x + e * 1.4 * s, y - 0.6 * s, 0.9 * s, hex(0xff7a3a));
}

// hurt: 0 whole, 1 cracked, 2 broken; spawn: -1, or 0..5 while a grub climbs out.
void nest(cairo_t* cr, int frame, int frames, int hurt, int spawn) {
    // One full turn over the frames, so the last frame leads back into the first. frames must not
    // be zero.
    const double a = 2 * kPi * frame / frames;
    const double pulse = 0.5 + 0.5 * std::sin(a);
    const double cx = 32, base = kGround - 1;
    // The swell raises the top of the mound while its foot stays put. Idle it breathes by up to
    // 0.6; spawning it climbs 0, 0.8, 1.6, 2.4 and then holds.
    const double swell = spawn >= 0 ? std::min(spawn, 3) * 0.8 : pulse * 0.6;
    ellipse(cr, cx, base, 22, 3.6);
    set(cr, kInk, 0.28);
    cairo_fill(cr);
    // The mound, lumpy at its foot.
    cairo_move_to(cr, cx - 22, base);
    cairo_curve_to(cr, cx - 23, base - 14, cx - 14, base - 27 - swell, cx - 6, base - 29 - swell);
    cairo_line_to(cr, cx + 6, base - 29 - swell);
    cairo_curve_to(cr, cx + 14, base - 27 - swell, cx + 23, base - 14, cx + 22, base);
    cairo_curve_to(cr, cx + 12, base + 2, cx - 12, base + 2, cx - 22, base);
    cairo_close_path(cr);
    fill_ink(cr, kClay, kLine);
    // Bands of packed clay and the grit glinting in them.
    for (int i = 0; i < 3; ++i) {
        const double y = base - 7 - i * 7;
        cairo_move_to(cr, cx - 20 + i * 4, y);
        cairo_curve_to(cr, cx - 8, y + 2, cx + 8, y + 2, cx + 20 - i * 4, y);
        set(cr, kClayDark);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 7; ++i) {
        // The scatter arguments depend on the speck's index and not on the frame, so the grit is
        // not tied to the pulse.
        const double x = cx - 16 + scatter(31, i) * 32, y = base - 4 - scatter(47, i) * 20;
        circle(cr, x, y, 1.1);
        set(cr, kKelmit, 0.9);
        cairo_fill(cr);
    }
    // The mouth on top, glowing; brighter as it spawns.
    const double mouth_y = base - 28 - swell;
    // The mouth opens from 5 to 9.8 in the first five spawn steps; idle it stays between 4.5 and
    // 5.5.
    const double open = spawn >= 0 ? 5 + std::min(spawn, 4) * 1.2 : 4.5 + pulse;
    nest_glow(cr, cx, mouth_y, 14 + (spawn >= 0 ? spawn * 2 : pulse * 3), spawn >= 0 ? 1.0 : 0.55 + 0.3 * pulse);
    ellipse(cr, cx, mouth_y + 0.5, 8, open * 0.55);
    fill_ink(cr, hex(0x2a1838), 2.2);
    ellipse(cr, cx, mouth_y + 1, 5, open * 0.3);
    set(cr, kNestGlow, 0.7 + 0.3 * pulse);
    cairo_fill(cr);
    // A few side holes with eyes looking out now and then.
    for (int s = -1; s <= 1; s += 2) {
        const double hx = cx + s * 11, hy = base - 12;
        ellipse(cr, hx, hy, 3.4, 2.4);
        fill_ink(cr, hex(0x2a1838), 1.6);
        // In the whole nest's 8 frames the left hole shows eyes on frames 0 and 1 and the right on
        // 5 and 6, so they never look out together. Once it is hurt, both pairs stay visible.
        if ((frame + (s > 0 ? 3 : 0)) % frames < 2 || hurt > 0) {
            for (int e = -1; e <= 1; e += 2) {
                circle(cr, hx + e * 1.2, hy, 0.7);
                set(cr, hex(0xffb43a));
                cairo_fill(cr);
            }
        }
    }
    // Damage adds up: the broken nest keeps this first crack and gets more. The crack's upper end
    // hangs on mouth_y and the rest on base, so it stretches with the swell instead of coming
    // loose from the mouth.
    if (hurt >= 1) {
        const double c1[][2] = {{cx - 6, mouth_y + 3}, {cx - 9, base - 20}, {cx - 7, base - 15}, {cx - 12, base - 9}};
        crack(cr, c1, 4, pulse);
    }
    if (hurt >= 2) {
        const double c2[][2] = {{cx + 5, mouth_y + 3}, {cx + 9, base - 19}, {cx + 7, base - 13}, {cx + 13, base - 6}, {cx + 16, base - 4}};
        crack(cr, c2, 5, pulse);
        const double c3[][2] = {{cx - 18, base - 6}, {cx - 13, base - 5}, {cx - 11, base - 1}};
        crack(cr, c3, 3, pulse);
        // A chunk broken off at its foot.
        cairo_move_to(cr, cx + 17, base - 10);
        cairo_line_to(cr, cx + 23, base - 6);
        cairo_line_to(cr, cx + 19, base - 2);
        cairo_close_path(cr);
        set(cr, kClayDark);
        cairo_fill(cr);
        for (int i = 0; i < 3; ++i) {
            circle(cr, cx + 24 + i * 3, base - 1 - (i % 2) * 2, 1.6);
            fill_ink(cr, kClay, 1.2);
        }
        nest_glow(cr, cx + 8, base - 15, 8, 0.4 + 0.4 * pulse);
    }
    shine(cr, cx - 16, base - 20, 7, 3, 0.28);
    // Step 0 only swells the mound. From step 1 the head rises 3.2 a step, from 0.8 below the
    // mouth's centre to 12 above it at step 5. It is drawn last so that it passes in front of the
    // rim.
    if (spawn >= 1) {
        const double rise = std::min(spawn, 5) * 3.2;
        grub(cr, cx, mouth_y + 4 - rise, 1.0, spawn * 1.3);
        // The final step adds five short rays around the grub, set on a flattened ring to match
        // the view.
        if (spawn == 5) {
            for (int i = 0; i < 5; ++i) {
                const double t = i * 2 * kPi / 5;
                line(cr, cx + std::cos(t) * 8, mouth_y - 10 + std::sin(t) * 6, cx + std::cos(t) * 12,
                     mouth_y - 10 + std::sin(t) * 9, lighter(kNestGlow, 0.4), 1.4);
            }
        }
    }
}

}  // namespace

// param: 25 the fake crate (asleep 6, waking 6, walking 24), 26 the echo (24),
// 27 the hound (walking 24, growling 18, running 24), 28 the nest (whole 8,
// cracked 6, broken 6, spawning 6). The toad is 24, drawn with the others.
void draw_last_enemy(cairo_t* cr, int param, int k) {
    // k counts through all poses of one creature in a row, and each branch subtracts the frames
    // before it. A changed pose length therefore shifts every later limit and offset in its case.
    // An unknown param draws nothing.
    switch (param) {
        case 25:
            if (k < 6) fake_crate(cr, {Facing::Down, k, 6}, MimicPose::Asleep);
            else if (k < 12) fake_crate(cr, {Facing::Down, k - 6, 6}, MimicPose::Waking);
            else fake_crate(cr, block_look(k - 12, 8), MimicPose::Walk);
            break;
        case 26: echo(cr, block_look(k, 8)); break;
        // Walking and running have three blocks of 8 frames and growling three of 6, hence the
        // limits 24 and 42.
        case 27:
            if (k < 24) hound(cr, block_look(k, 8), HoundPose::Walk);
            else if (k < 42) hound(cr, block_look(k - 24, 6), HoundPose::Growl);
            else hound(cr, block_look(k - 42, 8), HoundPose::Run);
            break;
        // The three idle states loop over their own frame counts. Spawning instead holds the frame
        // at 0, which fixes the pulse at 0.5, and lets k - 20 drive the movement from 0 to 5.
        case 28:
            if (k < 8) nest(cr, k, 8, 0, -1);
            else if (k < 14) nest(cr, k - 8, 6, 1, -1);
            else if (k < 20) nest(cr, k - 14, 6, 2, -1);
            else nest(cr, 0, 6, 0, k - 20);
            break;
        default: break;
    }
}

}  // namespace kestrova::art::enemy
