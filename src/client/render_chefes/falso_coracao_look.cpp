// The false heart: a great heart fixed at the top of its hall that beats,
// thumps through its intro, opens and holds its ventricle open, flinches
// when hit and bursts as it dies; lit from inside while it stands open.

#include <algorithm>

#include "client/render_chefes/look_rules.hpp"
#include "core/campaign/bosses/falso_coracao.hpp"

namespace kestrova::client::render_chefes {

namespace {

using core::BossPhaseKind;

constexpr std::uint64_t kBeat = 4453;
// Three pictures; the last, kOpening + 2, is also the one held through the Ventricle phase.
constexpr std::uint64_t kOpening = 4457;
constexpr std::uint64_t kVentricle = 4460;
constexpr std::uint64_t kHurt = 4462;

// The heartbeat over 48 steps: at rest, then the squeeze and its release.
std::uint64_t beat(std::uint32_t s) {
    // Steps 0 to 29 and 44 to 47 of the cycle are the rest. Step 82 gives w = 34, the start of the
    // tightest picture, which lasts six steps.
    const std::uint32_t w = s % 48;
    if (w < 30) return kBeat;
    if (w < 34) return kBeat + 1;
    if (w < 40) return kBeat + 2;
    if (w < 44) return kBeat + 3;
    return kBeat;
}

struct FalsoCoracaoLook final : BossLook {
    void draw_frame(const BossView& view, BossParts& parts) const override {
        const core::BossState& boss = view.boss;
        const std::uint32_t s = step_of(view);
        const float x = quarter(view.pos[0]);
        const float y = quarter(view.pos[1] - 28);
        // Depth is taken 4 units below the drawn position, which brings the heart slightly forward
        // of things standing at its own height.
        const float z0 = depth_at(view.pos[1] - 32);
        const std::uint16_t since = steps_since_hit(boss);
        // The hit count matters because steps_since_hit also returns 0 while the timer is above
        // 90; without it a heart that has not been hit could flinch. The flinch covers 24 steps, 0
        // to 23.
        const bool sore = boss.hits > 0 && since <= 23;
        std::uint64_t sprite = beat(s);
        float dx = 0;
        const std::uint16_t ticks = boss.phase.ticks;
        const std::uint32_t total = phase_total(boss);
        switch (boss.phase.kind) {
            case BossPhaseKind::Intro: {
                // intro_step stays 0 while more than 150 ticks are left, so a longer intro waits
                // on the m <= 39 picture. Two thumps of nine steps follow, with the plain beat
                // around them: 80 ticks left gives m = 70, inside the first.
                const std::uint16_t m = intro_step(boss);
                const bool thump = (m >= 64 && m <= 72) || (m >= 100 && m <= 108);
                if (m <= 39) sprite = kBeat + 1;
                else if (thump) sprite = kBeat + 2, dx = shudder(s);
                break;
            }
            case BossPhaseKind::Dying: {
                // With 120 ticks left e is 60, which selects 4467 while the heart still shakes.
                // The shaking ends after e = 73, just as 4468 comes in.
                const std::uint16_t e = dying_step(boss);
                sprite = 4464;
                if (e > 151) sprite = 4471;
                else if (e > 127) sprite = 4470;
                else if (e > 99) sprite = 4469;
                else if (e > 73) sprite = 4468;
                else if (e > 49) sprite = 4467;
                else if (e > 29) sprite = 4466;
                else if (e > 13) sprite = 4465;
                if (e <= 73) dx = shudder(s);
                // Dying draws its part and leaves here, so the hurt picture below is not laid over
                // the bursting heart.
                parts[0] = part(sprite, x + dx, y, z0, body_tint(view));
                return;
            }
            case BossPhaseKind::Opening: {
                // Thirds of the phase: with a total of 60 and 25 ticks left, 35 * 3 / 60 gives 1,
                // the middle picture. At 0 ticks q reaches 3, which the next line holds to the
                // last picture. phase_total is at least 1, so the division is sound.
                const std::uint32_t q = (total > ticks ? total - ticks : 0) * 3 / total;
                sprite = q < 2 ? kOpening + q : kOpening + 2;
                if (s % 3 == 0) dx = 1;
                break;
            }
            case BossPhaseKind::Ventricle:
                // The open heart is the base, and the ventricle is a second part just in front of
                // it. In the last 60 ticks that part blinks, four steps off and four on, to show
                // the phase running out.
                sprite = kOpening + 2;
                if (ticks >= 60 || (s / 4) % 2 == 1)
                    parts[1] = part(kVentricle + (s / 10) % 2, x, y + 18, z0 + 0.0002f);
                break;
            default:
                // The squeeze of a beat that has just sent out its ring.
                if (boss.counters[core::kHeartSinceStrike] < 8 && !sore) sprite = kBeat + 2, dx = shudder(s);
                break;
        }
        parts[0] = part(sprite, x + dx, y, z0, body_tint(view));
        // The hurt picture sits in front of both the heart and the ventricle. It takes no dx, so
        // it stays put while the heart beneath shudders, and it changes picture after since = 8.
        if (sore) parts[2] = part(since <= 8 ? kHurt : kHurt + 1, x, y, z0 + 0.0004f);
    }
    std::uint64_t portrait_sprite() const override { return 4480; }
    CueLook event_cue(std::uint8_t code) const override {
        CueLook cue;
        const CueLook::Popup pop{2652, 3, 0.35f, 0.0f};
        // Sparks and gold differ in sprite and colour; each cue chooses its own speed and count.
        const auto sparks = [](float speed, std::uint64_t count) {
            return CueLook::Burst{2657, 3, {1.0f, 0.85f, 0.35f, 1.0f}, speed, count};
        };
        const auto gold = [](float speed, std::uint64_t count) {
            return CueLook::Burst{2649, 3, {0.95f, 0.78f, 0.3f, 1.0f}, speed, count};
        };
        // Cases set just the fields they need and leave the others as constructed; code 9, for
        // instance, is a popup with no sound, shake or burst.
        switch (code) {
            case 0: cue.sound = 108, cue.shake = 0.15f, cue.burst = sparks(50, 4); break;
            case 1: cue.shake = 0.12f, cue.burst = sparks(40, 3); break;
            case 2: cue.shake = 0.1f; break;
            case 3: cue.shake = 0.2f, cue.burst = sparks(70, 8); break;
            case 4: cue.shake = 0.1f, cue.popup = pop; break;
            case 5: cue.sound = 68, cue.shake = 0.4f, cue.popup = pop, cue.burst = gold(80, 10); break;
            case 6: cue.sound = 109, cue.shake = 0.5f, cue.popup = pop, cue.burst = gold(100, 12); break;
            case 7: cue.sound = 108, cue.shake = 0.35f, cue.burst = sparks(60, 6); break;
            case 8: cue.sound = 109, cue.shake = 0.6f, cue.popup = pop, cue.burst = gold(110, 16); break;
            case 9: cue.popup = pop; break;
            default: break;
        }
        return cue;
    }
    std::optional<BossLight> boss_light(const core::Game&, const core::BossState& boss) const override {
        // The light is full in Ventricle and grows through Opening: with 45 of 60 ticks left a is
        // 0.25. The other phases return no light.
        float a = 0;
        if (is(boss, BossPhaseKind::Ventricle)) a = 1;
        else if (is(boss, BossPhaseKind::Opening))
            a = 1.0f - static_cast<float>(boss.phase.ticks) / static_cast<float>(phase_total(boss));
        else return std::nullopt;
        // The light hangs on the second cell that heart_center returns, 4 units below that cell's
        // top edge.
        const core::GridCell c = core::heart_center(boss)[1];
        // The 0.4 floor keeps a faint light from shrinking to a point: at a = 0.25 the third value
        // is 20.8 and not 13, while the fourth still follows a down to 0.2375.
        return BossLight{cell_x(c.col), -16.0f * static_cast<float>(c.row) - 4.0f, 52.0f * std::max(a, 0.4f),
                         0.95f * a, 1.0f, 0.8f, 0.3f};
    }
};

}  // namespace

const BossLook& falso_coracao_look() {
    // One look without fields serves every caller; it is built on the first call.
    static const FalsoCoracaoLook look;
    return look;
}

}  // namespace kestrova::client::render_chefes
