/*
 * Turns the worn looks, the cheer time left and an idle clock into a sprite number and places for
 * the pedestal, shadows and figure. The clock is advanced first, since the pose reads its idle
 * time; the sprite and the stage then take the same look and pose. Nothing is stored here: the
 * clock belongs to the caller, and lights are appended to the caller's list.
 */
#include "client/menu_scene/hero_pose.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "protocol/cosmetics.hpp"

namespace kestrova::client::menu_scene {

namespace {
constexpr float kCheer = 1.05f;
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
}  // namespace

HeroLook hero_look(const protocol::Looks& looks) {
    HeroLook look;
    // The cap keeps the race inside the four sprite blocks that hero_sprite indexes.
    look.race = static_cast<std::uint8_t>(std::min<int>(static_cast<int>(looks.race), 3));
    if (looks.skin)
        if (const auto row = protocol::skin_ordinal(*looks.skin)) {
            look.skin = true;
            look.skin_row = std::min<std::uint32_t>(*row, 67);
        }
    return look;
}

void advance_hero_clock(HeroClock& clock, const HeroLook& look, bool home, float cheer, float dt) {
    // A new look or time off the home page restarts the loop at zero, without adding this frame's
    // dt.
    if (!home || !clock.seen || !(*clock.seen == look)) {
        clock.seen = look;
        clock.idle = 0;
        return;
    }
    if (cheer > 0)
        clock.idle = 0;
    else
        clock.idle += dt;
}

HeroPose hero_pose(float cheer, float idle) {
    HeroPose pose;
    if (cheer > 0) {
        // p runs from 0 to 1 over the cheer, and the absolute sine makes two hops of it. With
        // 0.7875 s left, p is 0.25, the hop is at its full 7.5 and phase 0.5 picks frame 2.
        const float p = std::clamp(1 - cheer / kCheer, 0.0f, 1.0f);
        const float a = std::abs(std::sin(kTwoPi * p));
        pose.cheering = true;
        pose.hop = 7.5f * a;
        pose.squash = 0.96f + 0.08f * a;
        const float phase = 2 * p - std::trunc(2 * p);
        pose.frame = phase < 0.12f ? 0 : phase < 0.30f ? 1 : phase < 0.54f ? 2 : phase < 0.76f ? 3 : phase < 0.90f ? 4 : 5;
        return pose;
    }
    const float q = std::fmod(idle / 1.35f, 1.0f);
    pose.squash = 1 + 0.011f * std::sin(kTwoPi * q);
    // Eight frames share 1.35 s; the cap guards against q rounding up to 1.
    pose.frame = std::min<std::uint32_t>(static_cast<std::uint32_t>(std::trunc(8 * q)), 7);
    return pose;
}

std::uint32_t hero_sprite(const HeroLook& look, const HeroPose& pose) {
    if (look.skin) return (pose.cheering ? 5017u : 4963u) + 68 * look.skin_row + pose.frame;
    // A race owns 14 sprites, 8 idle then 6 cheering: race 1 cheering at frame 2 is 10552 + 14 + 2
    // = 10568.
    return (pose.cheering ? 10552u : 10544u) + 14u * look.race + pose.frame;
}

HeroStage hero_stage(const StageMetrics& m, const HeroLook& look, const HeroPose& pose) {
    HeroStage s;
    const float H = m.view.height, top = m.view.top, x = m.center_x;
    if (m.tall_touch) {
        const float drop = std::round(std::max(0.0f, (H - 516) * 0.5f - 8));
        s.base = snap(top - drop - 198);
    } else {
        s.base = snap(top - m.drop - 158 + std::clamp(262 - H, 0.0f, 16.0f));
    }
    s.pedestal_shadow = {x, snap(s.base + 5.5f), 25.5f, m.tall_touch ? 7.4f : 7.0f, m.tall_touch ? 3.6f : 3.4f};
    s.pedestal = {x, s.base, 26, m.tall_touch ? 1.44f : 1.36f, m.tall_touch ? 0.8f : 0.76f};
    // At the top of a hop, 7.5, the shadow shrinks to 0.7.
    const float k = std::clamp(1 - 0.04f * pose.hop, 0.7f, 1.0f);
    s.hero_shadow = {x, snap(s.base + 9.2f), 26.5f, (m.tall_touch ? 3.0f : 2.8f) * k, 1.35f * k};
    const float scale = look.skin ? (m.tall_touch ? 2.05f : 2.1f) : (m.tall_touch ? 0.96f : 0.92f);
    const float lift = look.skin ? 8.5f : 6.5f;
    s.hero = {x, snap(s.base + lift + pose.hop), 27, scale / std::sqrt(pose.squash), scale * pose.squash};
    return s;
}

void hero_lights(const StageMetrics& m, float base, std::vector<camera::Light>& out) {
    out.push_back(camera::Light{m.center_x, base + 44, 110, 0.95f, {1.0f, 0.88f, 0.66f}, 1.0f});
    out.push_back(camera::Light{m.center_x, base + 12, 65, 0.55f, {0.45f, 0.88f, 1.0f}, 1.0f});
}

std::uint32_t clock_count(double t, double per_second) {
    const double n = std::trunc(t * per_second);
    // Written this way round so that NaN also gives 0; casting it would be undefined.
    if (!(n > 0)) return 0;
    if (n >= static_cast<double>(std::numeric_limits<std::uint32_t>::max()))
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(n);
}

}  // namespace kestrova::client::menu_scene
