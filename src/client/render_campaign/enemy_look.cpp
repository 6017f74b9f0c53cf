/*
 * Turns one enemy at one step into what is drawn: picture, place, scale, rotation, colour and
 * shadow. enemy_look blends the position, adds lift and pose, snaps the place to quarter units and
 * picks the depth. Whether body and shadow appear at all is a separate question that the caller
 * puts to the shown tests. Nothing is kept between calls: motion comes from the enemy's age and
 * timer, and for the stars from the time passed in.
 */
#include "client/render_campaign/enemy_look.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "client/render/cell_tiles.hpp"
#include "client/render_campaign/enemy_sprite.hpp"
#include "core/campaign/read/enemy_def.hpp"
#include "core/game/level_state.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::render_campaign {

namespace {

using core::Dir;
using settings::EffectsLevel;
constexpr float kPi = 3.14159265358979323846f;

// Rounds to the nearest quarter unit: 3.3 becomes 3.25.
float snap(float v) { return std::round(4 * v) / 4; }

bool floater(std::string_view key) { return key == "alma" || key == "nuvem" || key == "morcego" || key == "vagalume"; }

bool warning(std::uint8_t s) { return s == 1 || s == 8 || s == 15 || s == 20 || s == 23 || s == 25 || s == 30; }

bool shudders(std::string_view key, std::uint8_t s) { return warning(s) || s == 10 || (s == 4 && key != "rato"); }

// At least 1, because the leap formulas divide by it. An enemy without a definition leaps as if
// the length were 32.
float leap_length(const core::EnemyDef* def) { return static_cast<float>(std::max<std::uint16_t>(def ? def->salto : 32, 1)); }

float side_sign(Dir d) { return d == Dir::Left ? -1.0f : d == Dir::Right ? 1.0f : 0.0f; }

float lift(std::string_view key, const core::Enemy& e, const core::EnemyDef* def) {
    const auto t = static_cast<float>(e.timer);
    // Height follows the timer directly: 16 gives 60 units, and 0 is on the ground.
    if (e.state == 13) return 3.75f * t;
    // Half a sine wave over the leap: with length 32, a timer of 32 gives 0, 16 gives the peak of
    // 22, and 0 lands again.
    if (e.state == 26) return 22 * std::sin(kPi * (1 - t / leap_length(def)));
    if (!floater(key)) return 0;
    const float base = key == "alma" ? 7.0f : key == "nuvem" ? 13.0f : 11.0f;
    return base + 2 * std::sin(0.12f * static_cast<float>(e.age));
}

struct Pose {
    float sx = 1, sy = 1, a = 0, bob = 0;
};

// The first matching case wins, so the order is a priority: a fresh hit squashes even a shuddering
// enemy, and a leaping floater takes the leap pose. Scales are factors around 1 and the angle is
// in radians.
Pose pose(std::string_view key, const core::Enemy& e, const LookInput& in, bool wounded, bool moved) {
    Pose o;
    const auto c = static_cast<float>(e.age);
    const float side = side_sign(e.dir);
    if (e.hurt > 30) {
        o.sx = 1.16f, o.sy = 0.85f;
    } else if (shudders(key, e.state)) {
        o.sx = 1 + 0.06f * std::sin(0.52f * c), o.sy = 1 - 0.06f * std::sin(0.52f * c);
        o.a = 0.045f * std::sin(0.62f * c);
    } else if (e.state == 2) {
        o.sx = 1.1f, o.sy = 0.92f, o.a = 0.07f * side;
    } else if (e.state == 26) {
        // The clamp covers a timer longer than the leap. The body starts narrow and tall at 0.94
        // by 1.08 and passes 1.02 by 1.02 at mid-leap, while the lean swings from one side to the
        // other.
        const float q = std::clamp(1 - static_cast<float>(e.timer) / leap_length(in.def), 0.0f, 1.0f);
        const float u = std::cos(kPi * q), w = 1 - std::abs(u);
        o.sx = 0.94f + 0.08f * w, o.sy = 1.08f - 0.06f * w, o.a = -0.1f * u * side;
    } else if (floater(key)) {
        const float s = std::sin(0.24f * c);
        o.sx = 1 + 0.03f * s, o.sy = 1 - 0.025f * s, o.a = 0.07f * side;
    } else if (key == "roda") {
        const float s = std::sin((wounded ? 0.72f : 0.42f) * c);
        o.sx = 1 + 0.025f * s, o.sy = 1 - 0.025f * s;
    } else if (key == "lesma") {
        const float s = std::sin(0.28f * c);
        o.sx = 1 + 0.045f * s, o.sy = 1 - 0.035f * s;
    } else if (moved) {
        const bool quick = e.state == 7 || e.state == 16;
        const float s = std::sin((quick ? 0.44f : 0.34f) * c);
        o.sx = 1 + 0.04f * s, o.sy = 1 - 0.04f * s;
        o.a = 0.038f * s + (quick ? 0.05f * side : 0.0f);
        o.bob = (quick ? 0.85f : 0.5f) * std::abs(s);
    } else {
        // The id shifts the phase, so idle enemies of the same age do not breathe in step.
        const float s = std::sin(static_cast<float>(e.id) + 0.09f * c);
        o.sx = 1 - 0.022f * s, o.sy = 1 + 0.026f * s;
    }
    return o;
}

std::array<float, 4> as_array(const engine::render::Color& c) { return {c.r, c.g, c.b, c.a}; }

std::array<float, 4> tint(std::string_view key, const core::Enemy& e, const LookInput& in, bool disguised) {
    namespace er = engine::render;
    std::array<float, 4> out{1, 1, 1, 1};
    if (key == "eco") out = as_array(er::srgb(0.78f, 0.9f, 1.0f, 0.72f));
    else if (key == "alma") out = as_array(er::srgb(1, 1, 1, 0.86f));
    else if (key == "enguia" && e.state == 22) out = as_array(er::srgb(0.7f, 0.88f, 1.0f, 0.78f));
    else if (key == "salamandrinha" && e.hot > 0 && (e.state == 1 || e.state == 2))
        out = as_array(er::srgb(1.3f, 0.95f, 0.75f, 1));
    // Replaces any tint chosen above with a slow warm pulse.
    if (disguised) {
        const float w = 0.5f + 0.5f * std::sin(0.06f * static_cast<float>(e.age));
        out = as_array(er::srgb(1 + 0.16f * w, 1 + 0.09f * w, 1, 1));
    }
    // Tested last so that the hit flash overrides every other tint. Channels above 1 brighten the
    // picture beyond its own colours.
    if (in.effects == EffectsLevel::High && e.hurt >= 33) out = {1.6f, 1.6f, 1.6f, 1.0f};
    return out;
}

}  // namespace

Point smoothed_point(const core::Enemy& e, const TrackPos* before, float blend) {
    const Point cur{static_cast<float>(e.x) / 16, -static_cast<float>(e.y) / 16};
    // A move of a whole cell (256) or more in one step is drawn at once, so an enemy that jumps
    // elsewhere does not slide across the screen.
    if (!before || std::max(std::abs(before->x - e.x), std::abs(before->y - e.y)) > 255) return cur;
    const Point was{static_cast<float>(before->x) / 16, -static_cast<float>(before->y) / 16};
    return {cur.x * blend + was.x * (1 - blend), cur.y * blend + was.y * (1 - blend)};
}

bool body_shown(const core::Enemy& e, const core::EnemyDef* def) {
    switch (e.state) {
        case 11: case 12: case 17: case 18: case 29: return false;
        case 19: {
            // Drawn only while fading out at the start of its absence and back in at its end.
            const std::uint32_t d = def ? def->ausencia : 180, c = e.timer;
            // With an absence of 180 the body shows for timers 1 to 18 and again from 163 on. A
            // timer past the absence counts as 0 left, since the unsigned subtraction would wrap.
            return (c >= 1 && c <= 18) || (c > d ? 0 : d - c) <= 17;
        }
        default: return true;
    }
}

bool shade_shown(const core::Enemy& e, const core::EnemyDef* def) {
    // States 22 and 27 keep the body but drop the shadow; in 27 a falso is drawn as a crate.
    return body_shown(e, def) && e.state != 22 && e.state != 27;
}

std::uint32_t disguise_crate(std::uint8_t theme, std::int32_t x, std::int32_t y) {
    static constexpr std::uint32_t kA[] = {28, 3715, 3730, 3745, 3760, 3775, 3790, 3805, 3820, 3835};
    static constexpr std::uint32_t kB[] = {29, 3716, 3731, 3746, 3761, 3776, 3791, 3806, 3821, 3836};
    // No theme (255) and anything past the nine themes show the plain arena's crate.
    const std::size_t i = theme < 9 ? std::size_t{theme} + 1 : 0;
    const auto col = static_cast<std::int32_t>(std::floor(static_cast<double>(x) / 256));
    const auto row = static_cast<std::int32_t>(std::floor(static_cast<double>(y) / 256));
    // The choice depends only on the cell and the theme, so a disguised enemy standing still does
    // not flicker between crates. Theme 0 uses index 1, so 3716 when both low hash bits are clear
    // and 3715 otherwise.
    return (render::cell_hash(col, row) & 3u) == 0 ? kB[i] : kA[i];
}

EnemyLook enemy_look(const core::Enemy& e, const LookInput& in) {
    EnemyLook out;
    const std::string_view key = in.key;
    const bool wounded = in.def && e.lives < in.def->vida;
    const bool disguised = key == "falso" && e.state == 27;
    if (disguised) {
        out.sprite = disguise_crate(in.theme, e.x, e.y);
    } else {
        const EnemyPicture pic = enemy_sprite(key, e, wounded, in.def);
        out.sprite = pic.sprite;
        out.mirror = pic.mirror;
    }

    const Point p = smoothed_point(e, in.before, in.blend);
    const float ax = snap(p.x), ay = snap(p.y - 4);
    // Compares the raw step positions, not the blended ones; an enemy with no track yet counts as
    // standing still.
    const bool moved = in.before && (in.before->x != e.x || in.before->y != e.y);
    // Shakes one unit sideways on even ages. Like the lift, it stays on at minimal effects.
    const float dx = shudders(key, e.state) && e.age % 2 == 0 ? 1.0f : 0.0f;
    const float dy = lift(key, e, in.def);
    Pose po;
    // Minimal effects keep the neutral pose, and so does the disguise, which would give itself
    // away by wobbling.
    if (in.effects != settings::EffectsLevel::Minimal && !disguised) po = pose(key, e, in, wounded, moved);
    const bool high = floater(key) || e.state == 13 || e.state == 26;
    // Anything in the air draws in front of everything standing, whatever its row; the rest sort
    // by their foot line.
    const float z = high ? 22.0f : 10.0f - ay / 8192;
    out.at = {snap(ax + dx), snap(ay + dy + po.bob), z};
    out.scale_x = po.sx, out.scale_y = po.sy, out.rotation = po.a;
    out.color = tint(key, e, in, disguised);

    float k = 1;
    // A floater's shadow is a fixed 0.32; a leaper's shrinks from 1 to 0.72 at the peak and grows
    // back.
    if (floater(key)) k = 1 - 0.68f;
    else if (e.state == 26) k = 1 - 0.28f * std::sin(kPi * (1 - static_cast<float>(e.timer) / leap_length(in.def)));
    out.shade_size = std::max(k, 0.14f);
    // Off open floor the shadow sits 8 units higher and just in front of what stands at that
    // height, instead of at ground depth.
    out.shade_at = in.on_floor ? std::array<float, 3>{ax, ay + 1.0f, 2.5f}
                               : std::array<float, 3>{ax, ay + 9.0f, 10.01f - ay / 8192};
    return out;
}

std::array<float, 3> star_at(Point p, std::uint64_t k, float t) {
    // Stars 0 and 1 are half a turn apart, and a full turn takes about 0.9 s. The ring is
    // flattened, 6 units to each side but only 2 up and down.
    const float phi = kPi * static_cast<float>(k) + 7 * t;
    return {snap(p.x + 6 * std::cos(phi)), snap(p.y + 8 + 2 * std::sin(phi)), 21.99f};
}

std::uint32_t star_sprite(float t) {
    // Two pictures swap six times a second: t 0.5 gives floor(3) = 3, which is odd, so 2656.
    return 2655 + static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(6 * t)) & 1);
}

}  // namespace kestrova::client::render_campaign
