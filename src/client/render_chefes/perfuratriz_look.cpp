// The drill: one machine that faces four ways, drops in from above, aims,
// shudders before it charges, stalls stunned and fades as a wreck.

#include <algorithm>
#include <array>

#include "client/render_chefes/look_rules.hpp"

namespace kestrova::client::render_chefes {

namespace {

using core::BossPhaseKind;

// By facing: Up, Down, Left, Right; the side pictures are mirrored for Left.
constexpr std::array<std::uint64_t, 4> kBody{2704, 2710, 2716, 2716};
// The stunned picture stands still, so unlike the body and drill entries nothing is added to it
// when it is drawn.
constexpr std::array<std::uint64_t, 4> kStunned{2706, 2712, 2718, 2718};
constexpr std::array<std::uint64_t, 4> kDrill{2707, 2713, 2719, 2719};

struct PerfuratrizLook final : BossLook {
    void draw_frame(const BossView& view, BossParts& parts) const override {
        const core::BossState& boss = view.boss;
        const std::uint32_t s = step_of(view);
        // The mask keeps the index inside the four-entry tables whatever the facing holds.
        const auto f = static_cast<std::size_t>(boss.facing) & 3;
        const bool dying = is(boss, BossPhaseKind::Dying);
        const bool stunned = is(boss, BossPhaseKind::Stunned);
        const bool fast = is(boss, BossPhaseKind::Warn) || is(boss, BossPhaseKind::Charge);

        float dx = 0, dy = 0;
        // The height follows the phase ticks: 50 ticks draw it 60 units up and 0 puts it at rest.
        if (is(boss, BossPhaseKind::Intro)) dy = 1.2f * static_cast<float>(boss.phase.ticks);
        if (is(boss, BossPhaseKind::Warn) || dying) dx = shudder(s);

        // The shadow leaves out dx and dy, so it stays on the ground while the body drops or
        // shakes; a wreck has none.
        if (!dying) {
            parts[0] = part(18, view.pos[0], view.pos[1] - 22, 2.5f);
            parts[0]->sx = 3.2f;
            parts[0]->sy = 2.2f;
        }
        const float x = quarter(view.pos[0]) + dx;
        const float y = quarter(view.pos[1] - 24) + dy;
        const float z = depth_at(y);
        Tint colour = kPlainTint;
        // The last 60 ticks fade the wreck: 30 ticks left give half opacity, and more than 60 stay
        // at full.
        if (dying) colour = srgb_tint(0.75f, 0.6f, 0.6f, std::min(static_cast<float>(boss.phase.ticks) / 60.0f, 1.0f));
        // Tested after the wreck's tint so that a hit flash replaces it.
        if (flashing(view)) colour = kHitFlash;
        const bool flip = boss.facing == core::Dir::Left;

        std::uint64_t body = kBody[f];
        if (stunned) body = kStunned[f];
        else if (is(boss, BossPhaseKind::Aim) || is(boss, BossPhaseKind::Charge)) body += (s / 4) % 2;
        parts[1] = part(body, x, y, z, colour, flip);

        std::uint64_t drill = kDrill[f];
        // The drill turns a picture every 2 steps when warning or charging, every 8 otherwise, and
        // holds still while stunned.
        if (!stunned) drill += fast ? (s / 2) % 3 : (s / 8) % 3;
        parts[2] = part(drill, x, y, z + 0.0002f, colour, flip);
    }
    std::uint64_t portrait_sprite() const override { return 2710; }
};

}  // namespace

const BossLook& perfuratriz_look() {
    static const PerfuratrizLook look;
    return look;
}

}  // namespace kestrova::client::render_chefes
