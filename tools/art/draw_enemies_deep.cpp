// The deeper mine's creatures, in the style the mole and the rat set: ink
// outline, flat colour, one highlight, eyes that glow. Each kind keeps one
// silhouette that reads at 16 px apart from the others and from the miners.
#include <algorithm>
#include <cmath>

#include "enemy_pose.hpp"

namespace kestrova::art::enemy {
namespace {

using namespace paint;

// ---- splinter and its shards --------------------------------------------------
// A walking crystal: a faceted blue shard on two stubby stone feet. The small
// shard it breaks into is the same crystal, half its size and quicker.

constexpr Rgb kCrystal = hex(0xa8c8f0);
constexpr Rgb kCrystalDark = hex(0x6f8fcf);
constexpr Rgb kCrystalLight = hex(0xe4f2ff);
constexpr Rgb kStone = hex(0x4a4258);
constexpr Rgb kShardEye = hex(0xffa23a);

void stone_foot(cairo_t* cr, double x, double y, double r) {
    ellipse(cr, x, y, r, r * 0.7);
    fill_ink(cr, kStone, 2.2);
}

// The shard's outline: a tall hexagon with a crooked point, `lean` pushing
// the point forward for the side view.
void shard_path(cairo_t* cr, double cx, double base, double w, double h, double lean) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.55, base);
    cairo_line_to(cr, cx - w, base - h * 0.45);
    cairo_line_to(cr, cx - w * 0.35 + lean * 0.5, base - h * 0.92);
    cairo_line_to(cr, cx + w * 0.1 + lean, base - h);
    cairo_line_to(cr, cx + w * 0.9 + lean * 0.4, base - h * 0.58);
    cairo_line_to(cr, cx + w * 0.6, base);
    cairo_close_path(cr);
}

void shard_body(cairo_t* cr, const Look& l, double size, bool small) {
    const double a = phase(l);
    const double bob = std::abs(std::sin(a)) * 1.8 * size;
    const double step = std::sin(a) * 2.6 * size;
    const double tilt = std::sin(a) * 0.06;
    const bool side = l.facing == Facing::Right, back = l.facing == Facing::Up;
    const double w = (small ? 11 : 13) * size;
    const double h = (small ? 30 : 34) * size;
    const double base = kGround - 5 * size - bob;
    const double cx = side ? 30 : 32;
    // Feet first: the body stands on them.
    if (side) {
        stone_foot(cr, cx - 5 * size - step, kGround - 2 * size - std::max(-step, 0.0) * 0.5, 5 * size);
    } else {
        stone_foot(cr, cx - 7 * size, kGround - 2 * size - std::max(step, 0.0), 5 * size);
        stone_foot(cr, cx + 7 * size, kGround - 2 * size - std::max(-step, 0.0), 5 * size);
    }
    cairo_save(cr);
    cairo_translate(cr, cx, base);
    cairo_rotate(cr, side ? 0.12 + tilt : tilt);
    cairo_translate(cr, -cx, -base);
    const double lean = side ? 7 * size : 0;
    shard_path(cr, cx, base, w, h, lean);
    set(cr, kInk);
    cairo_set_line_width(cr, 2 * kLine);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke_preserve(cr);
    set(cr, kCrystal);
    cairo_fill(cr);
    // The facets: a dark face on the right, a light ridge down the middle.
    cairo_move_to(cr, cx + w * 0.1 + lean, base - h);
    cairo_line_to(cr, cx + w * 0.9 + lean * 0.4, base - h * 0.58);
    cairo_line_to(cr, cx + w * 0.6, base);
    cairo_line_to(cr, cx + w * 0.15, base);
    cairo_line_to(cr, cx + w * 0.25 + lean * 0.6, base - h * 0.55);
    cairo_close_path(cr);
    set(cr, kCrystalDark);
    cairo_fill(cr);
    cairo_move_to(cr, cx - w * 0.35 + lean * 0.5, base - h * 0.92);
    cairo_line_to(cr, cx - w * 0.55 + lean * 0.2, base - h * 0.5);
    cairo_line_to(cr, cx - w * 0.3, base - h * 0.2);
    cairo_line_to(cr, cx - w * 0.1 + lean * 0.3, base - h * 0.6);
    cairo_close_path(cr);
    set(cr, kCrystalLight, 0.9);
    cairo_fill(cr);
    if (!small) {
        // Two spurs on the shoulders, the splinter's mark beside its shards.
        for (int s = -1; s <= 1; s += 2) {
            if (side && s < 0) continue;
            const double sx = cx + s * w * 0.95 + (side ? lean * 0.3 : 0), sy = base - h * 0.5;
            cairo_move_to(cr, sx - 3 * s * size, sy + 3 * size);
            cairo_line_to(cr, sx + 6 * s * size, sy - 8 * size);
            cairo_line_to(cr, sx, sy - 3 * size);
            cairo_close_path(cr);
            fill_ink(cr, s < 0 ? kCrystal : kCrystalDark, 2);
        }
    }
    if (back) {
        // From behind: a crack across the back and no face.
        cairo_move_to(cr, cx - w * 0.5, base - h * 0.4);
        cairo_line_to(cr, cx - w * 0.1, base - h * 0.48);
        cairo_line_to(cr, cx + w * 0.05, base - h * 0.36);
        cairo_line_to(cr, cx + w * 0.45, base - h * 0.44);
        set(cr, kInk);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    } else {
        const double ey = base - h * (small ? 0.5 : 0.58), er = (small ? 2.6 : 2.5) * (small ? 1.0 : size);
        const double ex = side ? cx + w * 0.45 + lean * 0.5 : cx;
        if (side) {
            glow_eye(cr, ex, ey, er, kShardEye);
            line(cr, ex - er * 1.4, ey - er * 1.7, ex + er * 1.3, ey - er * 1.0, kInk, 1.8);
        } else {
            for (int s = -1; s <= 1; s += 2) {
                glow_eye(cr, ex + s * w * 0.36, ey, er, kShardEye);
                line(cr, ex + s * w * 0.62, ey - er * 1.9, ex + s * w * 0.12, ey - er * 1.1, kInk, 1.8);
            }
        }
    }
    cairo_restore(cr);
    if (side) stone_foot(cr, cx + 6 * size + step, kGround - 2 * size - std::max(step, 0.0) * 0.5, 5 * size);
}


// ---- firefly --------------------------------------------------------------------
// A round bug under a blur of wings, its lantern the brightest thing on it.
// Lighting a barrel it tips its lantern down, the glow swells and a spark
// drops from the tip. It hovers: the renderer lifts it, so it hangs low.

constexpr Rgb kFlyBody = hex(0x3a3350);
constexpr Rgb kLantern = hex(0xd8ff5a);
constexpr Rgb kLanternHot = hex(0xfff3a0);
constexpr Rgb kFlyWing = hex(0xdff4ff);

void lantern_glow(cairo_t* cr, double x, double y, double r, double a) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, kLantern.r, kLantern.g, kLantern.b, a);
    cairo_pattern_add_color_stop_rgba(g, 1, kLantern.r, kLantern.g, kLantern.b, 0);
    cairo_set_source(cr, g);
    circle(cr, x, y, r);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void firefly(cairo_t* cr, int frame, int frames, bool lighting) {
    const double a = 2 * kPi * frame / frames;
    const double t = lighting ? frame / double(frames - 1) : 0;
    const double cx = 32, cy = 54 + std::sin(a) * 1.5;
    const double tip = lighting ? 0.5 + 0.5 * t : 0;  // the lantern swings down
    const double pulse = lighting ? 0.6 + 0.4 * t : 0.45 + 0.2 * std::sin(a);
    const double lx = cx + 2 - tip * 2, ly = cy + 9 + tip * 5;
    lantern_glow(cr, lx, ly, 14 + 8 * pulse, 0.35 + 0.4 * pulse);
    // Wings: two pale blurs, beating fast, above the body.
    const double beat = frame % 2 ? 1 : -1;
    for (int s = -1; s <= 1; s += 2) {
        cairo_save(cr);
        cairo_translate(cr, cx + s * 4, cy - 7);
        cairo_rotate(cr, s * (0.5 + 0.25 * beat));
        ellipse(cr, s * 8, -3, 9, 4.5);
        fill_ink(cr, kFlyWing, 1.6, 0.75);
        cairo_restore(cr);
    }
    // The lantern: a striped abdomen that glows.
    cairo_save(cr);
    cairo_translate(cr, cx, cy + 2);
    cairo_rotate(cr, tip * 0.35);
    ellipse(cr, 0, 8, 7.5, 8.5);
    fill_ink(cr, mix(kLantern, kLanternHot, pulse * 0.6), kLine);
    line(cr, -6.5, 5, 6.5, 5, darker(kLantern, 0.35), 1.6);
    shine(cr, -4, 7, 3, 6, 0.6);
    cairo_restore(cr);
    // Head and thorax.
    ellipse(cr, cx, cy - 3, 8.5, 7);
    fill_ink(cr, kFlyBody, kLine);
    shine(cr, cx - 6, cy - 8, 6, 2.5);
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, cx + s * 3, cy - 9);
        cairo_curve_to(cr, cx + s * 4, cy - 15, cx + s * 8, cy - 17, cx + s * 10, cy - 15);
        set(cr, kInk);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        circle(cr, cx + s * 10, cy - 15, 1.6);
        fill_ink(cr, kLantern, 1);
        glow_eye(cr, cx + s * 3.6, cy - 3, 2.3, hex(0xff7a3a));
    }
    if (lighting && frame >= 2) {
        // The spark falling toward the fuse it lights.
        const double sy = ly + 8 + (frame - 2) * 3.5;
        for (int i = 0; i < 4; ++i) {
            const double r = i % 2 ? 1.6 : 3.6, th = i * kPi / 2 + frame;
            line(cr, lx, sy, lx + std::cos(th) * r, sy + std::sin(th) * r, kLanternHot, 1.6);
        }
        circle(cr, lx, sy, 1.6);
        fill_ink(cr, kLanternHot, 1);
    }
}

// ---- eye tower ------------------------------------------------------------------
// A squat brick turret with one great eye on top. Idle it looks about and
// blinks; aiming, its iris narrows to a slit and a red ring charges; firing,
// the eye blazes white at the heart.

constexpr Rgb kBrick = hex(0x7c7286);
constexpr Rgb kBrickDark = hex(0x595065);
constexpr Rgb kIris = hex(0xd4365e);

enum class EyePose { Idle, Aim, Fire };

void tower_base(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 19, kGround);
    cairo_line_to(cr, 21, 42);
    cairo_line_to(cr, 43, 42);
    cairo_line_to(cr, 45, kGround);
    cairo_close_path(cr);
    fill_ink(cr, kBrick, kLine);
    for (int r = 0; r < 2; ++r) {
        const double y = 49 + r * 6;
        line(cr, 20.5, y, 43.5, y, kBrickDark, 1.4);
        for (int c = 0; c < 3; ++c) {
            const double x = 25 + c * 7 + (r % 2 ? 3.5 : 0);
            line(cr, x, y - 6, x, y, kBrickDark, 1.4);
        }
    }
}

// The crenellated cup the eye sits in, drawn over the eye's lower half.
void tower_cup(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 16, 47);
    cairo_line_to(cr, 16, 37);
    for (int i = 0; i < 3; ++i) {
        const double x = 16 + i * 12;
        cairo_line_to(cr, x + 8, 37);
        if (i == 2) break;
        cairo_line_to(cr, x + 8, 40);
        cairo_line_to(cr, x + 12, 40);
        cairo_line_to(cr, x + 12, 37);
    }
    cairo_line_to(cr, 48, 47);
    cairo_close_path(cr);
    fill_ink(cr, lighter(kBrick, 0.1), kLine - 0.4);
    shine(cr, 18, 41, 12, 2.5);
}

void eye_tower(cairo_t* cr, const Look& l, EyePose pose) {
    const double a = phase(l);
    const double t = l.frame / double(std::max(l.frames - 1, 1));
    const double ex = 32, ey = 30.5, r = 10;
    if (pose == EyePose::Aim || pose == EyePose::Fire) {
        const double ring = pose == EyePose::Aim ? 11 + 3.5 * t : 13 + (l.frame % 2) * 1.5;
        circle(cr, ex, ey, ring);
        set(cr, pose == EyePose::Aim ? kIris : hex(0xffb0b8), pose == EyePose::Aim ? 0.25 + 0.5 * t : 0.55);
        cairo_set_line_width(cr, pose == EyePose::Aim ? 2.2 : 3.2);
        cairo_stroke(cr);
    }
    tower_base(cr);
    circle(cr, ex, ey, r);
    fill_ink(cr, hex(0xfff8ec), kLine);
    // Where the iris looks: about when idle, along the facing otherwise.
    double px = 0, py = 0;
    if (pose == EyePose::Idle) {
        px = std::cos(a) * 4, py = std::sin(a) * 2 + 1;
    } else {
        switch (l.facing) {
            case Facing::Down: py = 2.5; break;
            case Facing::Up: py = -5; break;
            case Facing::Right: px = 5; break;
        }
    }
    const bool blink = pose == EyePose::Idle && l.frame == 5;
    if (blink) {
        cairo_save(cr);
        circle(cr, ex, ey, r);
        cairo_clip(cr);
        cairo_rectangle(cr, ex - r, ey - r, 2 * r, r * 1.7);
        set(cr, kBrickDark);
        cairo_fill(cr);
        cairo_restore(cr);
        line(cr, ex - r + 1, ey + r * 0.7, ex + r - 1, ey + r * 0.7, kInk, 2);
    } else {
        const double ir = pose == EyePose::Idle ? 5.5 : 6.2;
        circle(cr, ex + px, ey + py, ir);
        fill_ink(cr, pose == EyePose::Fire ? hex(0xff5a4a) : kIris, 1.6);
        if (pose == EyePose::Fire) {
            circle(cr, ex + px, ey + py, 3.4);
            set(cr, {1, 1, 1});
            cairo_fill(cr);
        } else {
            // A round pupil idle, a slit closing as it aims.
            const double slit = pose == EyePose::Aim ? 2.4 - 1.6 * t : 2.4;
            ellipse(cr, ex + px, ey + py, slit, 4);
            set(cr, kInk);
            cairo_fill(cr);
        }
        circle(cr, ex + px - 2, ey + py - 2.2, 1.3);
        set(cr, {1, 1, 1}, 0.95);
        cairo_fill(cr);
        // A heavy lid: frowning when it means harm.
        const double lid = pose == EyePose::Idle ? 0 : 3.5;
        cairo_save(cr);
        circle(cr, ex, ey, r);
        cairo_clip(cr);
        cairo_move_to(cr, ex - r, ey - r);
        cairo_line_to(cr, ex + r, ey - r);
        cairo_line_to(cr, ex + r, ey - r + 2 + lid * 0.4);
        cairo_line_to(cr, ex, ey - r + 3 + lid);
        cairo_line_to(cr, ex - r, ey - r + 2 + lid * 0.4);
        cairo_close_path(cr);
        set(cr, kBrickDark);
        cairo_fill(cr);
        cairo_restore(cr);
        circle(cr, ex, ey, r);
        set(cr, kInk);
        cairo_set_line_width(cr, kLine);
        cairo_stroke(cr);
    }
    tower_cup(cr);
    if (pose == EyePose::Fire) {
        // The ray's first spurt leaving the eye; the ray itself is a mark.
        double dx = 0, dy = 1;
        if (l.facing == Facing::Up) dy = -1;
        if (l.facing == Facing::Right) dx = 1, dy = 0;
        const double x0 = ex + px + dx * 5, y0 = ey + py + dy * 5;
        const double len = 8 + (l.frame % 3) * 3;
        line(cr, x0, y0, x0 + dx * len, y0 + dy * len, hex(0xff5a4a), 6, 0.8);
        line(cr, x0, y0, x0 + dx * len, y0 + dy * len, {1, 1, 1}, 2.4);
    }
}

// ---- sapper ---------------------------------------------------------------------
// A hooded little thief with lamp eyes in the hood's shadow and a stick of
// dynamite on its back. Planting, it crouches over the stick as the fuse
// sparks; fleeing, it runs with its hands up and the stick gone.

// A tan light enough to stand off the dark lava floors as well as the grey
// stone ones; the hood's opening stays the darkest thing on it.
constexpr Rgb kCloak = hex(0x9a7c4e);
constexpr Rgb kCloakDark = hex(0x5c4a30);
constexpr Rgb kSapperEye = hex(0xffe04a);
constexpr Rgb kDynamite = hex(0xd8402e);

enum class SapperPose { Walk, Plant, Flee };

void dynamite(cairo_t* cr, double x, double y, double angle, bool lit, int frame) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    rrect(cr, -3, -9, 6, 18, 2);
    fill_ink(cr, kDynamite, 2);
    line(cr, -3, -4, 3, -4, darker(kDynamite, 0.35), 1.2);
    line(cr, 0, -9, 1.5, -13, kInk, 1.4);
    if (lit) {
        const double r = frame % 2 ? 3.6 : 2.6;
        for (int i = 0; i < 4; ++i) {
            const double th = i * kPi / 2 + frame * 0.4;
            line(cr, 1.5, -13, 1.5 + std::cos(th) * r, -13 + std::sin(th) * r, hex(0xffe77a), 1.4);
        }
        circle(cr, 1.5, -13, 1.3);
        fill_ink(cr, hex(0xfff6c8), 0.8);
    }
    cairo_restore(cr);
}

void sapper(cairo_t* cr, const Look& l, SapperPose pose) {
    const double a = phase(l);
    const bool flee = pose == SapperPose::Flee, plant = pose == SapperPose::Plant;
    const double step = std::sin(a) * (flee ? 4 : 2.4);
    const double bob = plant ? 0 : std::abs(std::sin(a)) * (flee ? 2.4 : 1.4);
    const double crouch = plant ? 5 + std::min(l.frame, 3) : 0;
    const double t = plant ? l.frame / 5.0 : 0;
    const bool side = l.facing == Facing::Right, back = l.facing == Facing::Up;
    const double cx = side ? 30 : 32, cy = 44 - bob + crouch;
    // Feet.
    if (side) {
        ellipse(cr, cx - 4 - step, kGround - 1.5, 4, 2.6);
        fill_ink(cr, kCloakDark, 2);
    } else {
        ellipse(cr, cx - 6, kGround - 1.5 - std::max(step, 0.0), 4, 2.6);
        fill_ink(cr, kCloakDark, 2);
        ellipse(cr, cx + 6, kGround - 1.5 - std::max(-step, 0.0), 4, 2.6);
        fill_ink(cr, kCloakDark, 2);
    }
    // The stick rides on its back: behind the body from the front, in
    // front of it from behind.
    const bool carry = pose == SapperPose::Walk;
    if (carry && !back) dynamite(cr, side ? cx - 9 : cx + 9, cy - 8, side ? -0.5 : 0.35, false, l.frame);
    // The cloak: a bell, pointed hood on top.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 13, cy + 14);
    cairo_curve_to(cr, cx - 14, cy - 2, cx - 10, cy - 14, cx + (side ? 6 : 0), cy - 21);
    cairo_curve_to(cr, cx + 10, cy - 14, cx + 14, cy - 2, cx + 13, cy + 14);
    cairo_close_path(cr);
    fill_ink(cr, kCloak, kLine);
    // Hem rags.
    for (int i = 0; i < 4; ++i) {
        const double x = cx - 10 + i * 6.5;
        cairo_move_to(cr, x, cy + 13);
        cairo_line_to(cr, x + 3, cy + 17 + (i % 2) * 1.5);
        cairo_line_to(cr, x + 6, cy + 13);
        fill_ink(cr, kCloak, 1.8);
    }
    shine(cr, cx - 10, cy - 8, 4, 12);
    if (back) {
        // The hood's seam and the stick strapped on.
        line(cr, cx, cy - 19, cx, cy + 8, kCloakDark, 1.6);
        if (carry) dynamite(cr, cx + 3, cy + 2, 0.4, false, l.frame);
    } else {
        // The hood's dark opening and the lamp eyes in it.
        const double fx = side ? cx + 5 : cx, fy = cy - 6;
        ellipse(cr, fx, fy, side ? 6 : 8, 6.5);
        set(cr, hex(0x1a1410));
        cairo_fill(cr);
        const double er = flee ? 2.6 : 2.1;
        if (side) {
            glow_eye(cr, fx + 2.5, fy, er, kSapperEye);
        } else {
            glow_eye(cr, fx - 3.4, fy, er, kSapperEye);
            glow_eye(cr, fx + 3.4, fy, er, kSapperEye);
        }
    }
    // Hands.
    if (flee) {
        // Thrown up in panic.
        for (int s = -1; s <= 1; s += 2) {
            if (side && s < 0) continue;
            const double hx = cx + s * 13 + (side ? 2 : 0), hy = cy - 14 + (l.frame % 2) * 2 * s;
            line(cr, cx + s * 9, cy - 4, hx, hy, kInk, 3.4);
            line(cr, cx + s * 9, cy - 4, hx, hy, kCloak, 1.6);
            circle(cr, hx, hy, 2.6);
            fill_ink(cr, hex(0xc9b48a), 1.6);
        }
        if (!back) {
            const double dx = side ? -1 : 0, dy = side ? 0 : -1;
            for (int i = 0; i < 3; ++i) {
                const double o = (i - 1) * 6, sh = ((l.frame + i) % 3) * 2;
                const double x0 = side ? cx - 16 - sh : cx + o, y0 = side ? cy + o : cy - 24 - sh;
                line(cr, x0, y0, x0 + dx * 7, y0 + dy * 7, {1, 1, 1}, 1.8, 0.7);
            }
        }
    } else if (plant) {
        // Both hands down on the stick it sets in the ground, fuse sparking.
        const double sx = side ? cx + 14 : cx, sy = kGround - 8;
        if (back) {
            dynamite(cr, cx, cy - 6 + 8 * (1 - t), 0, l.frame >= 2, l.frame);
        } else {
            dynamite(cr, sx, sy, side ? 0.25 : 0, l.frame >= 2, l.frame);
            for (int s = -1; s <= 1; s += 2) {
                circle(cr, sx + s * 3.2, sy - 3 + (l.frame % 2), 2.6);
                fill_ink(cr, hex(0xc9b48a), 1.6);
            }
        }
    } else {
        for (int s = -1; s <= 1; s += 2) {
            if (side && s < 0) continue;
            circle(cr, cx + s * 12 + (side ? 1 : 0), cy + 4 + s * step * 0.5, 2.6);
            fill_ink(cr, hex(0xc9b48a), 1.6);
        }
    }
    if (side) {
        ellipse(cr, cx + 5 + step, kGround - 1.5, 4, 2.6);
        fill_ink(cr, kCloakDark, 2);
    }
}

// ---- wheel ----------------------------------------------------------------------
// A runaway cart wheel with a scowling hub: spokes turning as it rolls,
// cracked and short a spoke when wounded, wobbling with crossed eyes dazed.

constexpr Rgb kWood = hex(0xb07a44);
constexpr Rgb kIron = hex(0x5e6670);

void wheel(cairo_t* cr, int frame, int frames, bool wounded, bool dazed) {
    const double turn = 2 * kPi * frame / frames / 6;  // six spokes repeat each sixth
    const double cx = 32, r = 17, cy = kGround - r;
    cairo_save(cr);
    if (dazed) {
        cairo_translate(cr, cx, kGround);
        cairo_rotate(cr, std::sin(2 * kPi * frame / frames) * 0.18);
        cairo_translate(cr, -cx, -kGround);
    }
    circle(cr, cx, cy, r);
    fill_ink(cr, kIron, kLine);
    circle(cr, cx, cy, r - 4);
    fill_ink(cr, kWood, 2);
    // Rivets on the iron tyre, turning with it.
    for (int i = 0; i < 8; ++i) {
        const double th = turn + i * kPi / 4;
        circle(cr, cx + std::cos(th) * (r - 2), cy + std::sin(th) * (r - 2), 0.9);
        set(cr, lighter(kIron, 0.5));
        cairo_fill(cr);
    }
    for (int i = 0; i < 6; ++i) {
        if (wounded && i == 2) continue;
        const double th = turn + i * kPi / 3;
        line(cr, cx + std::cos(th) * 6, cy + std::sin(th) * 6, cx + std::cos(th) * (r - 4), cy + std::sin(th) * (r - 4),
             kInk, 3.6);
        line(cr, cx + std::cos(th) * 6, cy + std::sin(th) * 6, cx + std::cos(th) * (r - 4), cy + std::sin(th) * (r - 4),
             darker(kWood, 0.2), 1.8);
    }
    if (wounded) {
        // A crack through the rim.
        const double th = turn + 0.8;
        cairo_move_to(cr, cx + std::cos(th) * (r + 1), cy + std::sin(th) * (r + 1));
        cairo_line_to(cr, cx + std::cos(th + 0.12) * (r - 3), cy + std::sin(th + 0.12) * (r - 3));
        cairo_line_to(cr, cx + std::cos(th - 0.05) * (r - 6), cy + std::sin(th - 0.05) * (r - 6));
        set(cr, kInk);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    shine(cr, cx - 12, cy - 12, 9, 3);
    // The hub is the face: it does not turn.
    circle(cr, cx, cy, 8);
    fill_ink(cr, lighter(kWood, 0.15), 2.4);
    if (dazed) {
        for (int s = -1; s <= 1; s += 2) {
            line(cr, cx + s * 3.2 - 1.5, cy - 3.5, cx + s * 3.2 + 1.5, cy - 0.5, kInk, 1.6);
            line(cr, cx + s * 3.2 - 1.5, cy - 0.5, cx + s * 3.2 + 1.5, cy - 3.5, kInk, 1.6);
        }
        ellipse(cr, cx, cy + 4, 2.2, 1.6);
        fill_ink(cr, hex(0x5a1e22), 1.2);
    } else {
        for (int s = -1; s <= 1; s += 2) {
            glow_eye(cr, cx + s * 3.2, cy - 1.5, 1.9, wounded ? hex(0xff8a3a) : hex(0xffd23a));
            line(cr, cx + s * 5.5, cy - 5, cx + s * 1.2, cy - 3.4, kInk, 1.6);
        }
        line(cr, cx - 2.5, cy + 4, cx + 2.5, cy + 4, kInk, 1.6);
    }
    cairo_restore(cr);
    if (!dazed) {
        // Dust kicked up behind it.
        for (int i = 0; i < 2; ++i) {
            const double x = cx - r - 3 - ((frame + i * 3) % 6) * 1.2, y = kGround - 3 - i * 3;
            circle(cr, x, y, 2.4 - i * 0.6);
            fill_ink(cr, hex(0xd8c8b0), 1.2, 0.8);
        }
    }
}

// ---- slug -----------------------------------------------------------------------
// A long glistening slug on stalked eyes, its foot rippling as it creeps.

constexpr Rgb kSlug = hex(0xb8c23a);
constexpr Rgb kSlugBelly = hex(0xe2e48a);

void eye_stalk(cairo_t* cr, double x0, double y0, double x1, double y1) {
    line(cr, x0, y0, x1, y1, kInk, 3.6);
    line(cr, x0, y0, x1, y1, kSlug, 1.8);
    glow_eye(cr, x1, y1, 2.4, hex(0xffffff));
    circle(cr, x1 + 0.4, y1 + 0.4, 1.1);
    set(cr, kInk);
    cairo_fill(cr);
}

void slug(cairo_t* cr, const Look& l) {
    const double a = phase(l);
    const double ripple = std::sin(a);
    switch (l.facing) {
        case Facing::Right: {
            const double stretch = ripple * 2;
            // Slime sheen left behind.
            ellipse(cr, 18, kGround - 1, 12, 2);
            set(cr, hex(0xe8f4ff), 0.55);
            cairo_fill(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, 10 - stretch * 0.5, kGround - 1);
            cairo_curve_to(cr, 14, kGround - 12, 30, kGround - 16 - ripple, 42 + stretch, kGround - 13);
            cairo_curve_to(cr, 50 + stretch, kGround - 11, 52 + stretch, kGround - 3, 48 + stretch, kGround - 1);
            cairo_close_path(cr);
            fill_ink(cr, kSlug, kLine);
            line(cr, 14, kGround - 3, 46 + stretch, kGround - 3, kSlugBelly, 2.4);
            for (int i = 0; i < 3; ++i) {
                circle(cr, 22 + i * 7, kGround - 10 - (i == 1 ? 1 : 0), 1.6);
                set(cr, darker(kSlug, 0.25));
                cairo_fill(cr);
            }
            shine(cr, 20, kGround - 14, 14, 2.5, 0.5);
            eye_stalk(cr, 44 + stretch, kGround - 12, 50 + stretch, kGround - 22 + ripple);
            eye_stalk(cr, 42 + stretch, kGround - 12, 45 + stretch, kGround - 23 - ripple);
            break;
        }
        case Facing::Down:
        case Facing::Up: {
            const bool down = l.facing == Facing::Down;
            const double len = 17 + ripple * 1.5;
            ellipse(cr, 32, kGround - 4 + (down ? -6 : 6), 7, 8);
            set(cr, hex(0xe8f4ff), 0.5);
            cairo_fill(cr);
            ellipse(cr, 32, kGround - 12, 11 - ripple * 0.5, len * 0.7);
            fill_ink(cr, kSlug, kLine);
            ellipse(cr, 32, kGround - 10, 6, len * 0.45);
            set(cr, kSlugBelly, 0.7);
            cairo_fill(cr);
            for (int i = 0; i < 2; ++i) {
                circle(cr, 27 + i * 10, kGround - 14 + i * 4, 1.6);
                set(cr, darker(kSlug, 0.25));
                cairo_fill(cr);
            }
            shine(cr, 24, kGround - 21, 6, 3, 0.5);
            if (down) {
                eye_stalk(cr, 28, kGround - 12, 24 - ripple, kGround - 27);
                eye_stalk(cr, 36, kGround - 12, 40 + ripple, kGround - 27);
                cairo_arc(cr, 32, kGround - 8, 3, 0.15 * kPi, 0.85 * kPi);
                set(cr, kInk);
                cairo_set_line_width(cr, 1.6);
                cairo_stroke(cr);
            } else {
                // The stalks lean away, only their tips showing past the body.
                line(cr, 28, kGround - 20, 25 - ripple, kGround - 29, kInk, 3.6);
                line(cr, 28, kGround - 20, 25 - ripple, kGround - 29, kSlug, 1.8);
                line(cr, 36, kGround - 20, 39 + ripple, kGround - 29, kInk, 3.6);
                line(cr, 36, kGround - 20, 39 + ripple, kGround - 29, kSlug, 1.8);
                circle(cr, 25 - ripple, kGround - 29, 2.2);
                fill_ink(cr, kSlug, 1.6);
                circle(cr, 39 + ripple, kGround - 29, 2.2);
                fill_ink(cr, kSlug, 1.6);
            }
            break;
        }
    }
}

// ---- termite --------------------------------------------------------------------
// A pale grub-bodied termite behind a big brown head and pincer jaws. Eating,
// it drops its head to the wall and the jaws chomp, crumbs flying.

constexpr Rgb kTermite = hex(0xf0dcb0);
constexpr Rgb kTermiteHead = hex(0xa0602e);

void jaws(cairo_t* cr, double x, double y, double open, double dir_x, double dir_y) {
    // Two curved pincers meeting ahead of the head along (dir_x, dir_y).
    const double px = -dir_y, py = dir_x;
    for (int s = -1; s <= 1; s += 2) {
        const double bx = x + px * s * 3, by = y + py * s * 3;
        const double tx = x + dir_x * 7 + px * s * (1 + open), ty = y + dir_y * 7 + py * s * (1 + open);
        cairo_move_to(cr, bx, by);
        cairo_curve_to(cr, bx + dir_x * 4 + px * s * (3 + open), by + dir_y * 4 + py * s * (3 + open), tx, ty, tx, ty);
        set(cr, kInk);
        cairo_set_line_width(cr, 3.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        set(cr, hex(0x5a3018));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
}

void termite_legs(cairo_t* cr, double cx, double cy, double swing, bool side) {
    for (int i = 0; i < 3; ++i) {
        const double s = (i % 2 ? swing : -swing);
        if (side) {
            const double x = cx - 8 + i * 7;
            line(cr, x, cy + 3, x + 2 + s, kGround - 1, kInk, 2.6);
        } else {
            const double y = cy - 4 + i * 5;
            line(cr, cx - 8, y, cx - 15, y + 3 + s, kInk, 2.6);
            line(cr, cx + 8, y, cx + 15, y + 3 - s, kInk, 2.6);
        }
    }
}

void termite(cairo_t* cr, const Look& l, bool eating) {
    const double a = phase(l);
    const double swing = eating ? 0 : std::sin(a) * 2.2;
    const double chomp = eating ? (l.frame % 2 ? 4 : 0) : 1.5 + std::sin(a);
    const double nod = eating ? (l.frame % 2 ? 2 : 0) : 0;
    switch (l.facing) {
        case Facing::Down:
        case Facing::Up: {
            const bool down = l.facing == Facing::Down;
            const double cy = 46, d = down ? 1 : -1;
            termite_legs(cr, 32, cy, swing, false);
            // Abdomen, thorax, head along the facing.
            ellipse(cr, 32, cy - d * 9, 9, 8);
            fill_ink(cr, kTermite, kLine);
            line(cr, 25, cy - d * 9, 39, cy - d * 9, darker(kTermite, 0.2), 1.4);
            ellipse(cr, 32, cy, 7, 5);
            fill_ink(cr, kTermite, kLine);
            const double hy = cy + d * (8 + nod);
            if (down) {
                jaws(cr, 32, hy + 5, chomp, 0, 1);
                ellipse(cr, 32, hy, 9, 8);
                fill_ink(cr, kTermiteHead, kLine);
                shine(cr, 25, hy - 6, 6, 2.5);
                for (int s = -1; s <= 1; s += 2) {
                    line(cr, 32 + s * 4, hy - 6, 32 + s * 10, hy - 14, kInk, 1.8);
                    glow_eye(cr, 32 + s * 4, hy - 1, 1.9, hex(0xffe04a));
                }
            } else {
                ellipse(cr, 32, hy, 8, 6.5);
                fill_ink(cr, kTermiteHead, kLine);
                jaws(cr, 32, hy - 5, chomp, 0, -1);
                for (int s = -1; s <= 1; s += 2) line(cr, 32 + s * 4, hy - 3, 32 + s * 11, hy - 10, kInk, 1.8);
                shine(cr, 25, cy - d * 9 - 5, 6, 2.5);
            }
            break;
        }
        case Facing::Right: {
            const double cy = 50;
            termite_legs(cr, 30, cy, swing, true);
            ellipse(cr, 19, cy - 1, 10, 7);
            fill_ink(cr, kTermite, kLine);
            for (int i = 0; i < 2; ++i) line(cr, 15 + i * 6, cy - 7, 15 + i * 6, cy + 5, darker(kTermite, 0.2), 1.4);
            ellipse(cr, 31, cy - 1, 6, 5);
            fill_ink(cr, kTermite, kLine);
            const double hx = 41, hy = cy - 3 + nod;
            jaws(cr, hx + 6, hy + 2, chomp, 1, 0);
            ellipse(cr, hx, hy, 8, 7);
            fill_ink(cr, kTermiteHead, kLine);
            shine(cr, hx - 6, hy - 5, 6, 2.5);
            line(cr, hx + 2, hy - 6, hx + 8, hy - 14, kInk, 1.8);
            glow_eye(cr, hx + 3, hy - 1, 1.9, hex(0xffe04a));
            break;
        }
    }
    if (eating && l.frame % 3 != 2) {
        // Crumbs of the wall it chews.
        double x = 32, y = 62, dx = 0, dy = 1;
        if (l.facing == Facing::Up) y = 24, dy = -1;
        if (l.facing == Facing::Right) x = 56, y = 46, dx = 1, dy = 0;
        for (int i = 0; i < 3; ++i) {
            const double o = (i - 1) * 4 + (l.frame % 2), far = 2 + ((l.frame + i) % 3) * 2;
            rrect(cr, x + dx * far - dy * o - 1.2, y + dy * far + dx * o - 1.2, 2.4, 2.4, 0.6);
            fill_ink(cr, hex(0x9a8060), 1);
        }
    }
}

// ---- spider ---------------------------------------------------------------------
// A round dark spider with a cluster of red eyes. From the ceiling it drops
// on its thread with its legs drawn in; landing, it sprawls flat and rises.

// A dusky violet, and legs with a lighter core inside their ink: all-dark
// legs and body sank into the dark lava floors.
constexpr Rgb kSpider = hex(0x5a4673);
constexpr Rgb kSpiderLeg = hex(0x8a76a4);
constexpr Rgb kSpiderMark = hex(0xe04a5a);

void spider_body(cairo_t* cr, double cx, double cy, double spread, double lift, Facing f, double a) {
    // Eight legs, four a side, bent at the knee.
    for (int s = -1; s <= 1; s += 2)
        for (int i = 0; i < 4; ++i) {
            const double wave = std::sin(a + i * kPi / 2 + (s > 0 ? kPi : 0)) * 2;
            const double y0 = cy - 3 + i * 2.5;
            const double kx = cx + s * (9 + spread * 0.5), ky = y0 - 7 - lift + wave * 0.4 + i * 1.2;
            const double fx = cx + s * (13 + spread + i * 0.5), fy = cy + 8 - lift * 0.4 + i * 1.6 + wave;
            cairo_move_to(cr, cx + s * 5, y0);
            cairo_line_to(cr, kx, ky);
            cairo_line_to(cr, fx, fy);
            set(cr, kInk);
            cairo_set_line_width(cr, 3.2);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke_preserve(cr);
            set(cr, kSpiderLeg);
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
        }
    const bool up = f == Facing::Up, side = f == Facing::Right;
    // Abdomen behind, head in front.
    const double ax = side ? cx - 5 : cx, ay = side ? cy - 1 : up ? cy + 3 : cy - 4;
    ellipse(cr, ax, ay, 10, 9);
    fill_ink(cr, kSpider, kLine);
    // The red hourglass on its back.
    cairo_move_to(cr, ax - 2.5, ay - 4);
    cairo_line_to(cr, ax + 2.5, ay - 4);
    cairo_line_to(cr, ax - 2.5, ay + 3);
    cairo_line_to(cr, ax + 2.5, ay + 3);
    cairo_close_path(cr);
    set(cr, kSpiderMark);
    cairo_fill(cr);
    shine(cr, ax - 7, ay - 7, 6, 2.5);
    if (up) return;
    const double hx = side ? cx + 7 : cx, hy = side ? cy + 1 : cy + 6;
    ellipse(cr, hx, hy, 6, 5);
    fill_ink(cr, kSpider, kLine);
    if (side) {
        glow_eye(cr, hx + 2.5, hy - 1, 1.8, kSpiderMark);
        glow_eye(cr, hx + 4, hy + 1.6, 1.2, kSpiderMark);
    } else {
        for (int s = -1; s <= 1; s += 2) {
            glow_eye(cr, hx + s * 2.2, hy - 0.5, 1.8, kSpiderMark);
            glow_eye(cr, hx + s * 4.2, hy - 2.2, 1.1, kSpiderMark);
        }
    }
}

void spider_walk(cairo_t* cr, const Look& l) {
    const double a = phase(l);
    spider_body(cr, 32, 50 - std::abs(std::sin(a)) * 1.2, 0, 0, l.facing, a);
}

void spider_drop(cairo_t* cr, int frame) {
    // Coming down its thread from the ceiling, legs drawn in, nearer each frame.
    const double y = 34 + frame * 3.4;
    line(cr, 32, 0, 32, y - 8, {1, 1, 1}, 1.2, 0.85);
    spider_body(cr, 32, y, -6, 4, Facing::Down, frame);
}

void spider_land(cairo_t* cr, int frame) {
    // Sprawled flat on touching down, rising back to its walking height.
    const double t = frame / 5.0;
    const double squash = 1 - t;
    cairo_save(cr);
    cairo_translate(cr, 32, kGround - 4);
    cairo_scale(cr, 1 + 0.2 * squash, 1 - 0.3 * squash);
    cairo_translate(cr, -32, -(kGround - 4));
    spider_body(cr, 32, 50 + 3 * squash, 4 * squash, -3 * squash, Facing::Down, 0);
    cairo_restore(cr);
    if (frame < 3) {
        for (int s = -1; s <= 1; s += 2) {
            circle(cr, 32 + s * (20 + frame * 3), kGround - 2, 2.4 - frame * 0.5);
            fill_ink(cr, hex(0xd8c8b0), 1.2, 0.8);
        }
    }
}

// ---- brake guard ----------------------------------------------------------------
// A stout badger in the railway's peaked cap with a whistle on a cord. The
// tell: it stops, cheeks puffed, and blows, the blast shown in rings; then it
// chases, leaning in, eyes gone red.

constexpr Rgb kBadger = hex(0x545a66);
constexpr Rgb kBadgerWhite = hex(0xf2eee4);
constexpr Rgb kCap = hex(0x2f4a8a);
constexpr Rgb kWhistle = hex(0xe8c04a);

enum class GuardPose { Walk, Whistle, Chase };

void guard_cap(cairo_t* cr, double x, double y, double w, bool side) {
    rrect(cr, x - w, y - 6, 2 * w, 7, 3);
    fill_ink(cr, kCap, 2.4);
    line(cr, x - w + 1, y, x + w - 1, y, kWhistle, 1.6);
    // The peak.
    if (side) {
        ellipse(cr, x + w, y + 1, 5, 1.8);
    } else {
        ellipse(cr, x, y + 1.5, w * 0.8, 2.2);
    }
    fill_ink(cr, darker(kCap, 0.35), 1.8);
    circle(cr, x + (side ? w * 0.3 : 0), y - 3, 1.5);
    set(cr, kWhistle);
    cairo_fill(cr);
}

// Inked under the white so the blast reads on the light stone floors and
// over the badger's own pale fur.
void blast_rings(cairo_t* cr, double x, double y, double dx, double dy, int frame, double grow = 2.5) {
    for (int i = 0; i < 2; ++i) {
        const int age = (frame + i * 2) % 4;
        const double r = 3 + age * grow;
        const double th = std::atan2(dy, dx);
        for (int pass = 0; pass < 2; ++pass) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + dx * r, y + dy * r, r * 0.7, th - 0.9, th + 0.9);
            if (pass == 0)
                set(cr, kInk, 0.8 - 0.12 * age);
            else
                set(cr, {1, 1, 1}, 0.95 - 0.12 * age);
            cairo_set_line_width(cr, pass == 0 ? 4.2 : 2.2);
            cairo_stroke(cr);
        }
    }
}

void guard(cairo_t* cr, const Look& l, GuardPose pose) {
    const double a = phase(l);
    const bool chase = pose == GuardPose::Chase, blow = pose == GuardPose::Whistle;
    const double step = blow ? 0 : std::sin(a) * (chase ? 3.6 : 2.2);
    const double bob = blow ? (l.frame % 2) * 0.8 : std::abs(std::sin(a)) * (chase ? 2 : 1.2);
    const Rgb eye = chase ? hex(0xff4a3a) : hex(0xffd84a);
    switch (l.facing) {
        case Facing::Down:
        case Facing::Up: {
            const bool down = l.facing == Facing::Down;
            const double cy = 47 - bob;
            for (int s = -1; s <= 1; s += 2) {
                ellipse(cr, 32 + s * 7, kGround - 2 - std::max(s * step, 0.0), 4.5, 3);
                fill_ink(cr, darker(kBadger, 0.3), 2);
            }
            ellipse(cr, 32, cy, 14, 12);
            fill_ink(cr, kBadger, kLine);
            if (down) {
                ellipse(cr, 32, cy + 3, 8, 7);
                set(cr, lighter(kBadger, 0.25));
                cairo_fill(cr);
            }
            // Arms: pumping on the chase, one raised to the whistle.
            for (int s = -1; s <= 1; s += 2) {
                const double hy = blow && s > 0 ? cy - 10 : cy + 2 + s * step * (chase ? 0.8 : 0.4);
                circle(cr, 32 + s * 14, hy, 3.4);
                fill_ink(cr, darker(kBadger, 0.3), 2);
            }
            const double hy = cy - 13;
            ellipse(cr, 32, hy, 10.5, 9);
            fill_ink(cr, down ? kBadgerWhite : kBadger, kLine);
            if (down) {
                // The badger's dark stripes over the eyes, the bright nose.
                for (int s = -1; s <= 1; s += 2) {
                    ellipse(cr, 32 + s * 5, hy - 1, 3.6, 6);
                    set(cr, kBadger);
                    cairo_fill(cr);
                    glow_eye(cr, 32 + s * 5, hy - 1, chase ? 2.2 : 1.8, eye);
                    if (chase) line(cr, 32 + s * 8, hy - 6, 32 + s * 2, hy - 3.5, kInk, 1.8);
                }
                if (blow) {
                    for (int s = -1; s <= 1; s += 2) {
                        circle(cr, 32 + s * 7, hy + 4, 3.2);
                        fill_ink(cr, hex(0xf0a8a0), 1.4);
                    }
                    rrect(cr, 29, hy + 4, 6, 4, 1.5);
                    fill_ink(cr, kWhistle, 1.6);
                    // Out to both sides, clear of the body, where it shows.
                    blast_rings(cr, 44, hy + 4, 1, 0, l.frame);
                    blast_rings(cr, 20, hy + 4, -1, 0, l.frame);
                } else {
                    circle(cr, 32, hy + 3.5, 1.8);
                    fill_ink(cr, kInk, 1);
                    line(cr, 22, cy - 4, 42, cy - 4, hex(0xd8d0c0), 1);
                }
            } else {
                line(cr, 32, hy - 8, 32, hy + 8, kBadgerWhite, 3);
                if (blow) {
                    blast_rings(cr, 44, hy, 1, 0, l.frame);
                    blast_rings(cr, 20, hy, -1, 0, l.frame);
                }
            }
            guard_cap(cr, 32, hy - 6, 10, false);
            shine(cr, 22, cy - 6, 6, 3);
            break;
        }
        case Facing::Right: {
            const double lean = chase ? 0.2 : 0;
            cairo_save(cr);
            cairo_translate(cr, 30, kGround);
            cairo_rotate(cr, lean);
            cairo_translate(cr, -30, -kGround);
            const double cy = 47 - bob;
            ellipse(cr, 26 - step, kGround - 2, 4.5, 3);
            fill_ink(cr, darker(kBadger, 0.35), 2);
            ellipse(cr, 29, cy, 13, 12);
            fill_ink(cr, kBadger, kLine);
            ellipse(cr, 35 + step, kGround - 2, 4.5, 3);
            fill_ink(cr, darker(kBadger, 0.3), 2);
            const double hx = 36, hy = cy - 12;
            ellipse(cr, hx, hy, 10, 8.5);
            fill_ink(cr, kBadger, kLine);
            // White cheek and muzzle, the dark stripe over the eye.
            cairo_move_to(cr, hx - 1, hy + 7);
            cairo_curve_to(cr, hx + 4, hy + 7, hx + 9, hy + 5, hx + 11, hy + 2.5);
            cairo_curve_to(cr, hx + 9, hy + 0.5, hx + 5, hy + 1, hx + 1, hy + 2);
            cairo_close_path(cr);
            fill_ink(cr, kBadgerWhite, 1.8);
            circle(cr, hx + 11, hy + 2.5, 1.8);
            fill_ink(cr, kInk, 1);
            glow_eye(cr, hx + 5, hy - 1.5, chase ? 2.2 : 1.8, eye);
            if (chase) line(cr, hx + 2, hy - 5, hx + 8, hy - 3.5, kInk, 1.8);
            guard_cap(cr, hx - 1, hy - 5.5, 9, true);
            const double ax = blow ? hx + 9 : 30 + step * 0.8, ay = blow ? hy + 5 : cy + 2;
            circle(cr, ax, ay, 3.4);
            fill_ink(cr, darker(kBadger, 0.3), 2);
            if (blow) {
                rrect(cr, hx + 10, hy + 2, 6, 3.6, 1.5);
                fill_ink(cr, kWhistle, 1.6);
                blast_rings(cr, hx + 14, hy + 3.8, 1, 0, l.frame, 1.7);  // inside the cell
            }
            shine(cr, 19, cy - 7, 7, 3);
            cairo_restore(cr);
            if (chase) {
                for (int i = 0; i < 3; ++i) {
                    const double o = (i - 1) * 6, sh = ((l.frame + i) % 3) * 2;
                    line(cr, 14 - sh, 44 + o, 6 - sh, 44 + o, {1, 1, 1}, 1.8, 0.7);
                }
            }
            break;
        }
    }
}

// ---- stowaway -------------------------------------------------------------------
// The masked purple rodent that rides the trolleys, as its riding frames draw
// it, on foot with its bundle on a stick; jumping down it sails in and lands
// in a crouch.

constexpr Rgb kStowFur = hex(0x6a5878);
constexpr Rgb kStowMask = hex(0x3a3a48);
constexpr Rgb kStowPink = hex(0xf29aa0);

void stowaway_head(cairo_t* cr, double x, double y, Facing f) {
    const bool back = f == Facing::Up, side = f == Facing::Right;
    for (int s = -1; s <= 1; s += 2) {
        if (side && s > 0) continue;
        ellipse(cr, x + s * 8 + (side ? 4 : 0), y - 7, 4, 5);
        fill_ink(cr, kStowFur, 2.2);
        ellipse(cr, x + s * 8 + (side ? 4 : 0), y - 7, 2, 3);
        set(cr, kStowPink);
        cairo_fill(cr);
    }
    ellipse(cr, x, y, 11, 9.5);
    fill_ink(cr, kStowFur, kLine);
    // The bandana over the eyes, knotted behind.
    rrect(cr, x - 11, y - 4, 22, 5.5, 2.5);
    set(cr, kStowMask);
    cairo_fill(cr);
    if (back) {
        line(cr, x, y - 2, x - 3, y + 5, kStowMask, 2.4);
        line(cr, x, y - 2, x + 3, y + 5, kStowMask, 2.4);
        return;
    }
    if (side) {
        circle(cr, x + 6, y - 1.3, 2);
        set(cr, hex(0xffe06a));
        cairo_fill(cr);
        ellipse(cr, x + 10, y + 4, 4, 3);
        fill_ink(cr, hex(0x9a88a8), 1.8);
        circle(cr, x + 13.5, y + 3.2, 1.3);
        fill_ink(cr, kStowPink, 1);
        line(cr, x - 11, y - 1.3, x - 15, y + 2, kStowMask, 2.4);
    } else {
        for (int s = -1; s <= 1; s += 2) {
            circle(cr, x + s * 4.5, y - 1.3, 2);
            set(cr, hex(0xffe06a));
            cairo_fill(cr);
            circle(cr, x + s * 4.5 + 0.4, y - 1.3, 0.9);
            set(cr, kInk);
            cairo_fill(cr);
        }
        ellipse(cr, x, y + 4.5, 4, 2.6);
        fill_ink(cr, hex(0x9a88a8), 1.8);
    }
    shine(cr, x - 8, y - 8, 7, 2.5);
}

void bindle(cairo_t* cr, double x0, double y0, double x1, double y1) {
    line(cr, x0, y0, x1, y1, kInk, 3.2);
    line(cr, x0, y0, x1, y1, hex(0xb08050), 1.5);
    circle(cr, x1, y1 + 1, 4.6);
    fill_ink(cr, hex(0xd0503a), 2);
    circle(cr, x1 - 1.4, y1, 1);
    set(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
}

void stowaway(cairo_t* cr, const Look& l, bool landing) {
    const double a = phase(l);
    const double step = landing ? 0 : std::sin(a) * 2.4;
    // Landing: three frames in the air, a squash on touching down, rising.
    double air = 0, squash = 0;
    if (landing) {
        air = l.frame < 3 ? 10 - l.frame * 4 : 0;
        squash = l.frame == 3 ? 1 : l.frame == 4 ? 0.5 : 0;
    }
    const double bob = landing ? 0 : std::abs(std::sin(a)) * 1.4;
    const bool side = l.facing == Facing::Right, back = l.facing == Facing::Up;
    const double cx = 32, cy = 50 - bob - air + squash * 3;
    cairo_save(cr);
    cairo_translate(cr, cx, kGround);
    cairo_scale(cr, 1 + 0.15 * squash, 1 - 0.15 * squash);
    cairo_translate(cr, -cx, -kGround);
    if (!back && !landing) bindle(cr, cx + (side ? -4 : 6), cy - 2, cx + (side ? -14 : 14), cy - 14);
    for (int s = -1; s <= 1; s += 2) {
        const double fx = side ? cx + s * 4 + s * step : cx + s * 6;
        const double lift = side ? 0 : std::max(s * step, 0.0);
        ellipse(cr, fx, kGround - 2 - air - lift, 4, 2.6);
        fill_ink(cr, kStowPink, 1.8);
    }
    ellipse(cr, cx, cy, 9, 8);
    fill_ink(cr, kStowFur, kLine);
    // A tail curling out behind.
    if (!back) {
        cairo_move_to(cr, cx + (side ? -8 : 7), cy + 4);
        cairo_curve_to(cr, cx + (side ? -16 : 14), cy + 4, cx + (side ? -18 : 16), cy - 4, cx + (side ? -14 : 12), cy - 6);
        set(cr, kInk);
        cairo_set_line_width(cr, 3.4);
        cairo_stroke_preserve(cr);
        set(cr, kStowPink);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    stowaway_head(cr, cx + (side ? 3 : 0), cy - 13, l.facing);
    if (back && !landing) bindle(cr, cx - 4, cy - 2, cx - 12, cy - 16);
    // Paws: spread wide in the air, down on the ground at the landing.
    for (int s = -1; s <= 1; s += 2) {
        if (side && s < 0) continue;
        const double px = cx + s * (landing && air > 0 ? 14 : 10), py = landing && air > 0 ? cy - 8 : cy + 3 + s * step * 0.4;
        circle(cr, px, py, 2.8);
        fill_ink(cr, kStowPink, 1.6);
    }
    cairo_restore(cr);
    if (landing && l.frame >= 3 && l.frame <= 4) {
        for (int s = -1; s <= 1; s += 2) {
            circle(cr, cx + s * (15 + (l.frame - 3) * 4), kGround - 2, 2.4);
            fill_ink(cr, hex(0xd8c8b0), 1.2, 0.8);
        }
    }
}

// ---- soul -----------------------------------------------------------------------
// A pale wisp with hollow eyes and a tail that trails away from where it
// drifts; drawn near white, as the renderer tints it. Vanishing, it thins to
// a few motes.

void soul(cairo_t* cr, const Look& l, double fade) {
    const double a = phase(l);
    const double cx = 32, cy = 50 + std::sin(a) * 2;
    const double al = 1 - fade * 0.85;
    const double sway = std::sin(a) * 3;
    const Rgb body = hex(0xeef6ff);
    // The tail: up from a front view (it drifts toward us), down for a back
    // view, left for a side view.
    double tx = cx + sway, ty = cy - 20;
    if (l.facing == Facing::Up) ty = cy + 18;
    if (l.facing == Facing::Right) tx = cx - 22, ty = cy - 4 + sway;
    cairo_push_group(cr);
    const double r = 9 * (1 - fade * 0.4);
    // The tail leaves the round body across its width, drawn under it and
    // then once more without ink so the two read as one shape.
    const double dx = tx - cx, dy = ty - cy, d = std::max(std::hypot(dx, dy), 1.0);
    const double nx = -dy / d * r, ny = dx / d * r;
    auto tail = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + nx, cy + ny);
        cairo_curve_to(cr, cx + nx + dx * 0.4, cy + ny + dy * 0.4, tx + nx * 0.2, ty + ny * 0.2, tx, ty);
        cairo_curve_to(cr, tx - nx * 0.4, ty - ny * 0.4, cx - nx + dx * 0.5, cy - ny + dy * 0.5, cx - nx, cy - ny);
        cairo_close_path(cr);
    };
    tail();
    fill_ink(cr, body, 2.4);
    circle(cr, cx, cy, r);
    fill_ink(cr, body, 2.4);
    tail();
    set(cr, body);
    cairo_fill(cr);
    circle(cr, cx, cy, r - 1.2);
    set(cr, body);
    cairo_fill(cr);
    if (fade < 0.7) {
        shine(cr, cx - 6, cy - 5, 4, 5, 0.5);
        if (l.facing != Facing::Up) {
            const double ex = l.facing == Facing::Right ? cx + 4 : cx;
            for (int s = -1; s <= 1; s += 2) {
                if (l.facing == Facing::Right && s < 0) continue;
                ellipse(cr, ex + s * 3.6, cy + 1, 1.8, 2.8);
                set(cr, hex(0x3a4a6a));
                cairo_fill(cr);
            }
            ellipse(cr, ex, cy + 5.5, 1.6, 1.2 + (l.frame % 2) * 0.6);
            set(cr, hex(0x3a4a6a), 0.8);
            cairo_fill(cr);
        }
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, al);
    // Motes drifting off as it goes.
    if (fade > 0) {
        for (int i = 0; i < 5; ++i) {
            const double d = 6 + fade * 14 + scatter(3265, i) * 6, th = i * 2 * kPi / 5 + 0.4;
            circle(cr, cx + std::cos(th) * d, cy + std::sin(th) * d * 0.8 - fade * 6, 1.6);
            set(cr, body, 0.9 * (1 - fade * 0.6));
            cairo_fill(cr);
        }
    }
}

// ---- cable whip -----------------------------------------------------------------
// A live cable coiled on the floor, its plug a snake's head with two
// prongs. Aiming it rears back and the prongs crackle; whipping, it lashes
// out along its facing with a spark at the tip.

// A slate blue light enough to stand off the dark lava floors.
constexpr Rgb kCable = hex(0x4a5a78);
constexpr Rgb kCableBand = hex(0xe8b43a);
constexpr Rgb kZap = hex(0x9ae6ff);

enum class CablePose { Idle, Aim, Whip };

void cable_stroke(cairo_t* cr) {
    set(cr, kInk);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    set(cr, kCable);
    cairo_set_line_width(cr, 3.8);
    cairo_stroke(cr);
}

void zap(cairo_t* cr, double x, double y, double r, int frame) {
    cairo_new_path(cr);
    for (int i = 0; i < 5; ++i) {
        const double th = i * 2 * kPi / 5 + frame * 0.9;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(th) * r * 0.6 + std::sin(th) * 1.5, y + std::sin(th) * r * 0.6);
        cairo_line_to(cr, x + std::cos(th) * r, y + std::sin(th) * r);
    }
    set(cr, kZap);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    circle(cr, x, y, 1.6);
    set(cr, {1, 1, 1});
    cairo_fill(cr);
}

void plug_head(cairo_t* cr, double x, double y, double dx, double dy, bool sparking, int frame) {
    const double px = -dy, py = dx;
    // Prongs first, then the head over their roots.
    for (int s = -1; s <= 1; s += 2) {
        const double bx = x + dx * 4 + px * s * 2.5, by = y + dy * 4 + py * s * 2.5;
        line(cr, bx, by, bx + dx * 5, by + dy * 5, kInk, 3.2);
        line(cr, bx, by, bx + dx * 5, by + dy * 5, hex(0xd8d8e0), 1.4);
        if (sparking) zap(cr, bx + dx * 5, by + dy * 5, 4 + (frame % 2) * 1.5, frame + s);
    }
    circle(cr, x, y, 5.5);
    fill_ink(cr, kCableBand, 2.4);
    glow_eye(cr, x - px * 2 - dx, y - py * 2 - dy, 1.4, hex(0xff4a3a));
    glow_eye(cr, x + px * 2 - dx, y + py * 2 - dy, 1.4, hex(0xff4a3a));
}

void cable(cairo_t* cr, const Look& l, CablePose pose) {
    const double a = phase(l);
    const double t = l.frame / double(std::max(l.frames - 1, 1));
    // The coil on the floor.
    ellipse(cr, 32, kGround - 5, 13, 5.5);
    set(cr, kInk);
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    set(cr, kCable);
    cairo_set_line_width(cr, 3.8);
    cairo_stroke(cr);
    ellipse(cr, 32, kGround - 8, 9, 4);
    cable_stroke(cr);
    double dx = 0, dy = 1;
    if (l.facing == Facing::Up) dy = -1;
    if (l.facing == Facing::Right) dx = 1, dy = 0;
    double hx, hy;
    if (pose == CablePose::Idle) {
        hx = 32 + std::sin(a) * 5, hy = 30 + std::cos(a) * 1.5;
        dx = std::sin(a) * 0.4, dy = 1;
    } else if (pose == CablePose::Aim) {
        // Reared back, away from where it will strike, swaying less and less.
        const double back = 3 + 3 * t;
        hx = 32 - dx * back + (l.frame % 2 ? 0.6 : -0.6), hy = (dy < 0 ? 34 : 28) - dy * back * 0.6;
    } else {
        const double reach = 6 + (l.frame < 3 ? l.frame * 5 : (5 - l.frame) * 5);
        // Upward it strikes away from the viewer, foreshortened.
        hx = 32 + dx * reach, hy = 34 + dy * reach * (dy < 0 ? 0.3 : 0.7);
    }
    const double d = std::max(std::hypot(dx, dy), 0.01);
    dx /= d, dy /= d;
    cairo_move_to(cr, 38, kGround - 9);
    cairo_curve_to(cr, 44, kGround - 16, 28 - dx * 6, (hy + kGround) / 2, hx - dx * 4, hy - dy * 4);
    cable_stroke(cr);
    // A yellow band near the head, as on a real lead.
    plug_head(cr, hx, hy, dx, dy, pose != CablePose::Idle, l.frame);
    if (pose == CablePose::Whip && l.frame >= 1 && l.frame <= 3) {
        zap(cr, hx + dx * 11, hy + dy * 11, 6, l.frame);
    }
    shine(cr, 22, kGround - 10, 6, 2, 0.4);
}

// ---- little salamander ----------------------------------------------------------
// An orange lizard with yellow spots. It heats up (the body goes to glowing
// red and flames lick its back), warns by rearing with its mouth aglow, and
// charges low in a streak of fire.

constexpr Rgb kSala = hex(0xe8702e);
constexpr Rgb kSalaHot = hex(0xff3a1e);
constexpr Rgb kSalaSpot = hex(0xffd84a);

enum class SalaPose { Walk, Hot, Warn, Charge };

void flame(cairo_t* cr, double x, double y, double h, int seed) {
    const double w = h * 0.45, lean = (seed % 3 - 1) * h * 0.15;
    cairo_move_to(cr, x - w, y);
    cairo_curve_to(cr, x - w, y - h * 0.5, x + lean, y - h * 0.6, x + lean, y - h);
    cairo_curve_to(cr, x + lean * 0.5 + w * 0.4, y - h * 0.6, x + w, y - h * 0.5, x + w, y);
    cairo_close_path(cr);
    fill_ink(cr, hex(0xffb43a), 1.4);
    ellipse(cr, x, y - h * 0.3, w * 0.45, h * 0.25);
    set(cr, hex(0xfff0a0));
    cairo_fill(cr);
}

void salamander(cairo_t* cr, const Look& l, SalaPose pose) {
    const double a = phase(l);
    const bool hot = pose != SalaPose::Walk, warn = pose == SalaPose::Warn, charge = pose == SalaPose::Charge;
    const Rgb skin = hot ? mix(kSala, kSalaHot, pose == SalaPose::Hot ? 0.45 : 0.75) : kSala;
    const double swing = warn ? 0 : std::sin(a) * (charge ? 3 : 2);
    const double rear = warn ? 3 + (l.frame % 2) : 0;
    const bool side = l.facing == Facing::Right, back = l.facing == Facing::Up;
    if (hot) {
        cairo_pattern_t* g = cairo_pattern_create_radial(32, 50, 0, 32, 50, 24);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.45, 0.15, warn ? 0.55 : 0.35);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.45, 0.15, 0);
        cairo_set_source(cr, g);
        circle(cr, 32, 50, 24);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    if (side) {
        const double cy = 52 - rear * 0.4;
        // Tail sweeping behind, legs splayed, head up front.
        cairo_move_to(cr, 22, cy);
        cairo_curve_to(cr, 14, cy + 2 + swing, 8, cy - 2 - swing, 4, cy - 6 + swing);
        set(cr, kInk);
        cairo_set_line_width(cr, 7.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        set(cr, skin);
        cairo_set_line_width(cr, 4.2);
        cairo_stroke(cr);
        for (int i = 0; i < 2; ++i) {
            const double x = 24 + i * 14, s = i ? swing : -swing;
            line(cr, x, cy + 2, x + s - 3, kGround - 1, kInk, 3.4);
            line(cr, x, cy + 2, x + s - 3, kGround - 1, skin, 1.6);
        }
        ellipse(cr, 31, cy, 12, 6);
        fill_ink(cr, skin, kLine);
        for (int i = 0; i < 3; ++i) {
            circle(cr, 25 + i * 6, cy - 2 + (i % 2), 1.6);
            set(cr, kSalaSpot);
            cairo_fill(cr);
        }
        const double hx = 45, hy = cy - 3 - rear;
        ellipse(cr, hx, hy, 7, 5);
        fill_ink(cr, skin, kLine);
        glow_eye(cr, hx + 1, hy - 2, 1.8, hex(0xffe04a));
        if (warn) {
            ellipse(cr, hx + 5, hy + 2, 3, 1.8 + (l.frame % 2) * 0.8);
            fill_ink(cr, hex(0xfff0a0), 1.4);
        }
        shine(cr, 22, cy - 5, 10, 2);
        if (hot) {
            for (int i = 0; i < 3; ++i) flame(cr, 24 + i * 7, cy - 5, (warn ? 8 : 5) + ((l.frame + i) % 3) * 1.5, l.frame + i);
        }
        if (charge) {
            for (int i = 0; i < 3; ++i) flame(cr, 6 - i * 3 - (l.frame % 2) * 2, kGround - 2 - i * 2, 6 - i, i);
        }
        return;
    }
    const double d = back ? -1 : 1, cy = 48 - rear;
    // Tail curling away from the viewer's side of the body.
    cairo_move_to(cr, 32, cy - d * 8);
    cairo_curve_to(cr, 32 + swing * 2, cy - d * 16, 40 + swing, cy - d * 18, 44, cy - d * 14);
    set(cr, kInk);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    set(cr, skin);
    cairo_set_line_width(cr, 3.8);
    cairo_stroke(cr);
    for (int s = -1; s <= 1; s += 2)
        for (int i = 0; i < 2; ++i) {
            const double y = cy - 4 + i * 8, sw = (i ? swing : -swing) * s;
            line(cr, 32 + s * 6, y, 32 + s * 13, y + 2 + sw, kInk, 3.4);
            line(cr, 32 + s * 6, y, 32 + s * 13, y + 2 + sw, skin, 1.6);
        }
    ellipse(cr, 32, cy, 7.5, 11);
    fill_ink(cr, skin, kLine);
    for (int i = 0; i < 3; ++i) {
        circle(cr, 30 + (i % 2) * 4, cy - 5 + i * 5, 1.6);
        set(cr, kSalaSpot);
        cairo_fill(cr);
    }
    if (!back) {
        const double hy = cy + 10;
        ellipse(cr, 32, hy, 7.5, 5.5);
        fill_ink(cr, skin, kLine);
        glow_eye(cr, 28.5, hy - 1.5, 1.9, hex(0xffe04a));
        glow_eye(cr, 35.5, hy - 1.5, 1.9, hex(0xffe04a));
        if (warn) {
            ellipse(cr, 32, hy + 3, 3, 1.6 + (l.frame % 2) * 0.8);
            fill_ink(cr, hex(0xfff0a0), 1.4);
        }
    }
    shine(cr, 27, cy - 9, 3, 7);
    if (hot) {
        for (int i = 0; i < 2; ++i) flame(cr, 29 + i * 6, cy - 4 + i * 4, (warn ? 8 : 5) + ((l.frame + i) % 3) * 1.5, l.frame + i);
    }
    if (charge) {
        const double ty = back ? cy + 16 : cy - 16;
        for (int i = 0; i < 2; ++i) flame(cr, 29 + i * 6, ty + (back ? i * 2 : -i * 2) + 4, 6 - i, i + l.frame);
    }
}

// ---- steam cloud ----------------------------------------------------------------
// A puffy cloud with a sleepy face; about to scald it flushes red, its
// brows knit, and jets of steam hiss out below.

void puff(cairo_t* cr, double cx, double cy, double s, Rgb c, bool ink) {
    const double p[6][3] = {{-9, 2, 7}, {-4, -4, 8}, {4, -5, 8.5}, {10, 1, 7}, {5, 5, 7}, {-4, 5, 7}};
    cairo_new_path(cr);
    for (const auto& q : p) circle(cr, cx + q[0] * s, cy + q[1] * s, q[2] * s);
    if (ink) {
        set(cr, kInk);
        cairo_set_line_width(cr, 2 * kLine);
        cairo_stroke_preserve(cr);
    }
    set(cr, c);
    cairo_fill(cr);
}

void steam_cloud(cairo_t* cr, int frame, int frames, bool scald) {
    const double a = 2 * kPi * frame / frames;
    const double cx = 32 + std::sin(a) * 1.5, cy = 46 + std::cos(a) * 1.2;
    const double swell = scald ? 1.05 + 0.04 * (frame % 2) : 1 + 0.03 * std::sin(a);
    const Rgb c = scald ? hex(0xffd2c4) : hex(0xf4f8fc);
    if (scald) {
        for (int i = 0; i < 3; ++i) {
            const double x = cx - 8 + i * 8, len = 6 + ((frame + i) % 3) * 3;
            line(cr, x, cy + 9, x + (i - 1) * 2, cy + 9 + len, kInk, 4.2);
            line(cr, x, cy + 9, x + (i - 1) * 2, cy + 9 + len, {1, 1, 1}, 2.2);
        }
    }
    puff(cr, cx, cy, swell, c, true);
    shine(cr, cx - 10, cy - 8, 9, 3, 0.7);
    // The face.
    if (scald) {
        for (int s = -1; s <= 1; s += 2) {
            glow_eye(cr, cx + s * 4.5, cy, 1.9, hex(0xff4a3a));
            line(cr, cx + s * 7.5, cy - 4.5, cx + s * 2, cy - 2.5, kInk, 1.8);
        }
        ellipse(cr, cx, cy + 5, 2.6, 1.8 + (frame % 2) * 0.6);
        fill_ink(cr, hex(0x8a2a2a), 1.4);
    } else {
        for (int s = -1; s <= 1; s += 2) {
            cairo_arc(cr, cx + s * 4.5, cy - 0.5, 2, 0.15 * kPi, 0.85 * kPi);
            set(cr, kInk);
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
        }
        circle(cr, cx + 7.5, cy + 3, 1.8);
        set(cr, hex(0xf2a0a8), 0.6);
        cairo_fill(cr);
    }
}

// ---- eel ------------------------------------------------------------------------
// A long teal eel with a yellow fin, swimming in the water it lives in (a
// ring of ripples marks the surface). Surfacing, its head rises clear with
// bubbles; biting, it lunges with its jaws open on a row of teeth.

constexpr Rgb kEel = hex(0x2e8a7a);
constexpr Rgb kEelBelly = hex(0xb8e0a8);
constexpr Rgb kEelFin = hex(0xf0c43a);
constexpr Rgb kRipple = hex(0xd8f4ff);

enum class EelPose { Swim, Surface, Bite };

void ripple(cairo_t* cr, double x, double y, double rx, double ry, double a) {
    ellipse(cr, x, y, rx, ry);
    set(cr, kRipple, a);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
}

void eel(cairo_t* cr, const Look& l, EelPose pose) {
    const double a = phase(l);
    const double t = l.frame / double(std::max(l.frames - 1, 1));
    double dx = 0, dy = 1;
    if (l.facing == Facing::Up) dy = -1;
    if (l.facing == Facing::Right) dx = 1, dy = 0;
    const double px = -dy, py = dx;
    const double cx = 32, cy = 50;
    ripple(cr, cx, cy + 2, 22, 8, 0.6);
    ripple(cr, cx, cy + 2, 16 + std::sin(a) * 1.5, 5.5, 0.8);
    // The body: a wave along the facing, head at the front end.
    const double len = pose == EelPose::Swim ? 16 : 10;
    const double along = dy != 0 ? 0.55 : 1.0;  // foreshortened up and down
    auto at = [&](double u, double& x, double& y) {
        const double w = std::sin(a + u * 3) * 4 * (pose == EelPose::Swim ? 1 : 0.5);
        x = cx + dx * u * len * along + px * w;
        y = cy + dy * u * len * along + py * w;
    };
    cairo_new_path(cr);
    for (int i = 0; i <= 12; ++i) {
        double x, y;
        at(-1 + i / 6.0, x, y);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    set(cr, kInk);
    cairo_set_line_width(cr, 11);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    set(cr, kEel);
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    set(cr, kEelFin);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    double hx, hy;
    at(1, hx, hy);
    double rise = 0;
    if (pose == EelPose::Surface) rise = 3 + 9 * t;
    if (pose == EelPose::Bite) rise = 10;
    const double lunge = pose == EelPose::Bite ? (l.frame % 3) * 2.5 : 0;
    hx += dx * lunge;
    hy += dy * lunge * 0.6 - rise;
    if (rise > 0) {
        ripple(cr, hx, cy + 1, 8 + rise * 0.4, 3, 0.9);
        // The neck up out of the water.
        double nx, ny;
        at(0.75, nx, ny);
        line(cr, nx, ny, hx - dx * 2, hy + 4, kInk, 11);
        line(cr, nx, ny, hx - dx * 2, hy + 4, kEel, 7);
        line(cr, nx + 1, ny, hx - dx * 2 + 1, hy + 4, kEelBelly, 2.4);
    }
    const bool open = pose == EelPose::Bite;
    if (l.facing == Facing::Up && rise == 0) {
        ellipse(cr, hx, hy, 6, 5);
        fill_ink(cr, kEel, kLine);
    } else if (l.facing == Facing::Right) {
        // Side head: a blunt wedge, jaw dropping open to bite.
        cairo_move_to(cr, hx - 5, hy - 5);
        cairo_curve_to(cr, hx + 2, hy - 7, hx + 8, hy - 4, hx + 10, hy - 1);
        cairo_line_to(cr, hx + 1, hy);
        cairo_close_path(cr);
        fill_ink(cr, kEel, 2.6);
        cairo_move_to(cr, hx - 5, hy + 4);
        cairo_line_to(cr, hx + 1, hy + 1);
        cairo_line_to(cr, hx + 9, hy + (open ? 7 : 1.5));
        cairo_curve_to(cr, hx + 6, hy + (open ? 9 : 5), hx, hy + 6, hx - 5, hy + 4);
        cairo_close_path(cr);
        fill_ink(cr, kEelBelly, 2.2);
        if (open)
            for (int i = 0; i < 3; ++i) {
                const double x = hx + 2 + i * 2.6;
                cairo_move_to(cr, x, hy - 0.5);
                cairo_line_to(cr, x + 1, hy + 2);
                cairo_line_to(cr, x + 2, hy - 0.5);
                fill_ink(cr, {1, 1, 1}, 0.8);
            }
        glow_eye(cr, hx + 1, hy - 3, 1.8, hex(0xff5a3a));
    } else {
        const bool away = l.facing == Facing::Up;
        ellipse(cr, hx, hy, 7, 6);
        fill_ink(cr, kEel, kLine);
        if (!away) {
            if (open) {
                ellipse(cr, hx, hy + 3, 5, 4);
                fill_ink(cr, hex(0x6a1e2a), 1.8);
                for (int i = -1; i <= 1; ++i) {
                    cairo_move_to(cr, hx + i * 2.4 - 1, hy + 0);
                    cairo_line_to(cr, hx + i * 2.4, hy + 2.6);
                    cairo_line_to(cr, hx + i * 2.4 + 1, hy + 0);
                    fill_ink(cr, {1, 1, 1}, 0.8);
                }
            } else {
                line(cr, hx - 3, hy + 3, hx + 3, hy + 3, kInk, 1.6);
            }
            glow_eye(cr, hx - 3.5, hy - 2, 1.8, hex(0xff5a3a));
            glow_eye(cr, hx + 3.5, hy - 2, 1.8, hex(0xff5a3a));
        }
        shine(cr, hx - 5, hy - 5, 4, 2, 0.5);
    }
    if (pose == EelPose::Surface) {
        for (int i = 0; i < 3; ++i) {
            const double bx = hx + (i - 1) * 6 + std::sin(i + l.frame) * 1.5, by = cy - 2 - ((l.frame + i * 2) % 6) * 2.5;
            circle(cr, bx, by, 1.4 + (i % 2) * 0.6);
            fill_ink(cr, kRipple, 1, 0.9);
        }
    }
}

// ---- toad -----------------------------------------------------------------------
// A broad warty toad. Before it jumps it crouches low, throat swelling (the
// tell); in the air it stretches out, legs trailing; landing it squashes
// flat and settles.

constexpr Rgb kToad = hex(0x7a8a3a);
constexpr Rgb kToadBelly = hex(0xd8d08a);
constexpr Rgb kToadWart = hex(0x5a6a2a);

void toad_eyes(cairo_t* cr, double x, double y, double gap) {
    for (int s = -1; s <= 1; s += 2) {
        circle(cr, x + s * gap, y, 4);
        fill_ink(cr, kToad, 2.4);
        glow_eye(cr, x + s * gap, y - 0.3, 2.4, hex(0xffb43a));
        line(cr, x + s * gap - 1.6, y - 0.3, x + s * gap + 1.6, y - 0.3, kInk, 1.2);
    }
}

// j: 0..2 crouch, 3..5 air, 6..8 landing; -1 walking.
void toad(cairo_t* cr, const Look& l, int j) {
    const double a = phase(l);
    const double hop = j < 0 ? std::max(std::sin(a), 0.0) * 2.5 : 0;
    double squash = 0, lift = 0, stretch = 0, throat = 0;
    if (j >= 0 && j <= 2) squash = 0.12 + 0.08 * j, throat = 1 + j;
    if (j >= 3 && j <= 5) lift = 12 - std::abs(j - 4) * 4, stretch = 0.18;
    if (j >= 6) squash = 0.3 - 0.12 * (j - 6);
    const bool side = l.facing == Facing::Right, back = l.facing == Facing::Up;
    const double cx = 32, base = kGround - 2 - hop - lift;
    cairo_save(cr);
    cairo_translate(cr, cx, base);
    cairo_scale(cr, 1 + squash - stretch * 0.4, 1 - squash + stretch);
    cairo_translate(cr, -cx, -base);
    if (side) {
        // Hind leg folded (or trailing in the air), body, head and eye on top.
        const double legx = lift > 0 ? cx - 16 : cx - 9;
        ellipse(cr, legx, base - 4 + (lift > 0 ? 2 : 0), lift > 0 ? 9 : 7, 4.5);
        fill_ink(cr, kToad, 2.6);
        ellipse(cr, cx, base - 9, 15, 10);
        fill_ink(cr, kToad, kLine);
        ellipse(cr, cx + 4, base - 4, 10, 4.5);
        set(cr, kToadBelly);
        cairo_fill(cr);
        if (throat > 0) {
            ellipse(cr, cx + 10, base - 4, 3 + throat, 2.5 + throat * 0.8);
            fill_ink(cr, lighter(kToadBelly, 0.2), 1.8);
        }
        for (int i = 0; i < 4; ++i) {
            circle(cr, cx - 8 + i * 5, base - 14 + (i % 2) * 3, 1.5);
            set(cr, kToadWart);
            cairo_fill(cr);
        }
        circle(cr, cx + 7, base - 18, 4);
        fill_ink(cr, kToad, 2.4);
        glow_eye(cr, cx + 8, base - 18.3, 2.4, hex(0xffb43a));
        line(cr, cx + 6.4, base - 18.3, cx + 9.6, base - 18.3, kInk, 1.2);
        line(cr, cx + 8, base - 8, cx + 15, base - 9, kInk, 1.6);
        ellipse(cr, cx + 8 + (lift > 0 ? 4 : 0), base - 1, 3.5, 2.2);
        fill_ink(cr, kToad, 2);
        shine(cr, cx - 10, base - 17, 9, 2.5);
    } else {
        for (int s = -1; s <= 1; s += 2) {
            ellipse(cr, cx + s * (lift > 0 ? 15 : 13), base - 3 + (lift > 0 ? 3 : 0), 6, 3.6);
            fill_ink(cr, kToad, 2.4);
        }
        ellipse(cr, cx, base - 10, 16, 11);
        fill_ink(cr, kToad, kLine);
        for (int i = 0; i < 5; ++i) {
            circle(cr, cx - 10 + i * 5, base - 13 + (i % 2) * 4, 1.5);
            set(cr, kToadWart);
            cairo_fill(cr);
        }
        if (!back) {
            ellipse(cr, cx, base - 5, 9, 4.5);
            set(cr, kToadBelly);
            cairo_fill(cr);
            if (throat > 0) {
                ellipse(cr, cx, base - 3, 4 + throat, 2.5 + throat);
                fill_ink(cr, lighter(kToadBelly, 0.2), 1.8);
            }
            cairo_arc(cr, cx, base - 12, 8, 0.15 * kPi, 0.85 * kPi);
            set(cr, kInk);
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
        }
        toad_eyes(cr, cx, base - 19, 8);
        for (int s = -1; s <= 1; s += 2) {
            ellipse(cr, cx + s * 7, base - 1, 3.5, 2.2);
            fill_ink(cr, kToad, 2);
        }
        shine(cr, cx - 11, base - 16, 7, 2.5);
    }
    cairo_restore(cr);
    if (j >= 6 && j <= 7) {
        for (int s = -1; s <= 1; s += 2) {
            circle(cr, cx + s * (20 + (j - 6) * 4), kGround - 2, 2.4);
            fill_ink(cr, hex(0xd8c8b0), 1.2, 0.8);
        }
    }
}

}  // namespace

// param: 5 splinter (walk 24), 6 its shard (walk 24), 7 firefly (hover 8,
// lighting 6), 8 eye tower (idle 8, aiming 18, firing 18), 9 sapper (walk 24,
// planting 18, fleeing 24), 10 wheel (roll 8, wounded 8, dazed 6), 11 slug (24),
// 12 termite (walk 24, eating 18), 13 spider (walk 24, dropping 6, landing 6),
// 14 brake guard (walk 24, whistling 18, chasing 24), 15 stowaway (walk 24),
// 16 stowaway landing (18), 17 soul (drift 24, vanishing 6), 18 cable (idle 8,
// aiming 18, whipping 18), 19 little salamander (walk 24, hot 24, warning 18,
// charging 18), 20 steam cloud (drift 8, scalding 6), 21 eel swimming (24),
// 22 eel surfacing (18), 23 eel biting (18), 24 toad (walking 24, then
// crouch, air and landing, nine a facing). A kind's run split over pages
// carries where its part starts: param = kind + 64 x the part's first cell.
void draw_deep_enemy(cairo_t* cr, int param, int k) {
    k += param / 64;
    switch (param % 64) {
        case 5: shard_body(cr, block_look(k, 8), 1.0, false); break;
        case 6: shard_body(cr, block_look(k, 8), 0.62, true); break;
        case 7: k < 8 ? firefly(cr, k, 8, false) : firefly(cr, k - 8, 6, true); break;
        case 8:
            if (k < 8) eye_tower(cr, {Facing::Down, k, 8}, EyePose::Idle);
            else if (k < 26) eye_tower(cr, block_look(k - 8, 6), EyePose::Aim);
            else eye_tower(cr, block_look(k - 26, 6), EyePose::Fire);
            break;
        case 9:
            if (k < 24) sapper(cr, block_look(k, 8), SapperPose::Walk);
            else if (k < 42) sapper(cr, block_look(k - 24, 6), SapperPose::Plant);
            else sapper(cr, block_look(k - 42, 8), SapperPose::Flee);
            break;
        case 10:
            if (k < 8) wheel(cr, k, 8, false, false);
            else if (k < 16) wheel(cr, k - 8, 8, true, false);
            else wheel(cr, k - 16, 6, false, true);
            break;
        case 11: slug(cr, block_look(k, 8)); break;
        case 12: k < 24 ? termite(cr, block_look(k, 8), false) : termite(cr, block_look(k - 24, 6), true); break;
        case 13:
            if (k < 24) spider_walk(cr, block_look(k, 8));
            else if (k < 30) spider_drop(cr, k - 24);
            else spider_land(cr, k - 30);
            break;
        case 14:
            if (k < 24) guard(cr, block_look(k, 8), GuardPose::Walk);
            else if (k < 42) guard(cr, block_look(k - 24, 6), GuardPose::Whistle);
            else guard(cr, block_look(k - 42, 8), GuardPose::Chase);
            break;
        case 15: stowaway(cr, block_look(k, 8), false); break;
        case 16: stowaway(cr, block_look(k, 6), true); break;
        case 17: k < 24 ? soul(cr, block_look(k, 8), 0) : soul(cr, {Facing::Down, 0, 8}, (k - 24) / 6.0); break;
        case 18:
            if (k < 8) cable(cr, {Facing::Down, k, 8}, CablePose::Idle);
            else if (k < 26) cable(cr, block_look(k - 8, 6), CablePose::Aim);
            else cable(cr, block_look(k - 26, 6), CablePose::Whip);
            break;
        case 19:
            if (k < 24) salamander(cr, block_look(k, 8), SalaPose::Walk);
            else if (k < 48) salamander(cr, block_look(k - 24, 8), SalaPose::Hot);
            else if (k < 66) salamander(cr, block_look(k - 48, 6), SalaPose::Warn);
            else salamander(cr, block_look(k - 66, 6), SalaPose::Charge);
            break;
        case 20: k < 8 ? steam_cloud(cr, k, 8, false) : steam_cloud(cr, k - 8, 6, true); break;
        case 21: eel(cr, block_look(k, 8), EelPose::Swim); break;
        case 22: eel(cr, block_look(k, 6), EelPose::Surface); break;
        case 23: eel(cr, block_look(k, 6), EelPose::Bite); break;
        case 24: k < 24 ? toad(cr, block_look(k, 8), -1) : toad(cr, block_look(k - 24, 9), (k - 24) % 9); break;
        default: draw_last_enemy(cr, param % 64, k); break;
    }
}

}  // namespace kestrova::art::enemy
