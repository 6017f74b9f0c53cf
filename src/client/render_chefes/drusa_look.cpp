// The crystal golem: five parts in three views that walk, claw and slam; it
// curls into a rolling rock to turn and to spin, and raises crystals from
// the floor cells its brain lists.

#include <algorithm>
#include <array>

#include "client/render_chefes/look_rules.hpp"

namespace kestrova::client::render_chefes {

namespace {

using core::BossPhaseKind;

constexpr std::size_t kTurn = 0;    // rolled up while it turns
constexpr std::size_t kStride = 3;  // a stride under way
constexpr std::size_t kLinger = 5;  // steps the last crystals stay

// The order matters: the value indexes the sprite and depth tables in draw_golem.
enum class View { Front, Back, Side };

View view_of(core::Dir heading) {
    if (heading == core::Dir::Up) return View::Back;
    if (heading == core::Dir::Down) return View::Front;
    return View::Side;
}

// The pose of one frame: draw_frame chooses it from the phase and draw_golem turns it into parts.
// Walk, crown and arm are offsets added to the first sprite of the current view.
struct Golem {
    View view = View::Front;
    bool left = false;
    std::uint64_t walk = 1;
    std::uint64_t crown = 1;
    std::uint64_t arm = 0;
    // Puts the sore picture in place of the crown, whatever the crown offset says.
    bool hurt = false;
    // Sideways shift of the whole golem in world units, for shudders and leans; the shadow does
    // not follow it.
    float c = 0;
};

void draw_golem(const BossView& view, const Golem& g, float x, float y, BossParts& parts) {
    const std::uint32_t s = step_of(view);
    const Tint colour = body_tint(view);
    const float i = depth_at(y);
    const auto v = static_cast<std::size_t>(g.view);
    constexpr std::array<std::uint64_t, 3> body{4104, 4108, 4112}, head{4098, 4100, 4102}, crown{4125, 4128, 4131},
        sore{4138, 4139, 4140}, arm{4116, 4119, 4122};
    const float bx = x + g.c;
    const std::uint64_t crown_sprite = g.hurt ? sore[v] : crown[v] + g.crown;
    const std::uint64_t arm_sprite = arm[v] + g.arm;
    struct Steps {
        float body, head, crown, arm_a, arm_b;
    };
    // Depth offsets per view. From the front the arms have the largest, from behind the smallest,
    // with the crown largest there. The side view draws one arm, so its last entry is 0.
    constexpr std::array<Steps, 3> steps{{
        {0.0002f, 0.0006f, 0.0004f, 0.0008f, 0.001f},
        {0.0006f, 0.0008f, 0.001f, 0.0002f, 0.0004f},
        {0.0002f, 0.0004f, 0.0006f, 0.0008f, 0.0f},
    }};
    const Steps& d = steps[v];
    parts[1] = part(body[v] + g.walk, bx, y, i + d.body, colour);
    parts[3] = part(head[v] + (s / 48) % 2, bx, y + 14, i + d.head, colour);
    if (g.view == View::Side) {
        // Mirrors the offsets with the pictures: facing right the crown sits 11 units left of
        // centre and the arm 14 right, facing left the other way round.
        const float side = g.left ? -1.0f : 1.0f;
        parts[2] = part(crown_sprite, bx - 11 * side, y + 25, i + d.crown, colour, g.left);
        parts[4] = part(arm_sprite, bx + 14 * side, y + 4, i + d.arm_a, colour, g.left);
        return;
    }
    parts[2] = part(crown_sprite, bx, y + (g.view == View::Front ? 46.0f : 20.0f), i + d.crown, colour);
    parts[4] = part(arm_sprite, bx + 13, y + 4, i + d.arm_a, colour);
    // The second arm is the first one flipped. The side view returns before this and leaves slot 5
    // empty.
    parts[5] = part(arm_sprite, bx - 13, y + 4, i + d.arm_b, colour, true);
}

void draw_crystals(const core::BossState& boss, BossParts& parts) {
    // At most eight crystals, in slots 7 to 14; slot 15 is taken by the picture over the resting
    // golem.
    const std::size_t n = std::min<std::size_t>(boss.cells.size(), 8);
    const bool shards = is(boss, BossPhaseKind::Shards);
    const std::uint16_t k = boss.counters[kLinger];
    // Outside the shards phase the counter keeps the crystals up, and below 12 its second bit
    // makes them blink: 11 and 10 show, 9 and 8 hide, 7 and 6 show again.
    if (!shards && (k == 0 || (k < 12 && (k & 2) == 0))) return;
    for (std::size_t i = 0; i < n; ++i) {
        const float x = cell_x(boss.cells[i].col), y = cell_floor_y(boss.cells[i].row);
        if (shards) {
            // The picture changes halfway: with a total of 40, ticks above 20 show 4150 and the
            // rest 4151.
            const bool rising = boss.phase.ticks > phase_total(boss) / 2;
            parts[7 + i] = part(rising ? 4150 : 4151, x, y, 2.56f);
        } else {
            parts[7 + i] = part(k >= 45 ? 4152 : 4153, x, y, depth_at(y));
        }
    }
}

struct DrusaLook final : BossLook {
    void draw_frame(const BossView& view, BossParts& parts) const override {
        const core::BossState& boss = view.boss;
        const std::uint32_t s = step_of(view);
        const float x = quarter(view.pos[0]);
        const float y = quarter(view.pos[1] - 20);
        const float rock_z = depth_at(y) + 0.001f;
        const Tint colour = body_tint(view);
        BossPart shadow = part(18, x, y + 16, 2.5f);
        shadow.sx = 3.6f;
        shadow.sy = 3.0f;
        parts[0] = shadow;
        // Comes before the switch because several phases return early, and lingering crystals must
        // still show while the golem spins or rolls.
        draw_crystals(boss, parts);

        Golem g;
        // The walk cycle runs only during a stride, six steps a frame; frame 1 is the standing
        // pose.
        g.walk = boss.counters[kStride] != 0 ? (s / 6) % 4 : 1;
        const std::uint16_t ticks = boss.phase.ticks;
        switch (boss.phase.kind) {
            case BossPhaseKind::Spin:
                parts[6] = part(4134 + (s / 2) % 4, x, y, rock_z, colour);
                return;
            case BossPhaseKind::Intro: {
                const std::uint16_t m = intro_step(boss);
                if (m < 80) {
                    // The rock drops from 150 units up along a square curve, fast at first and
                    // slowing as it lands: 37.5 units at step 40. The shadow grows meanwhile from
                    // 0.4 of its size to full, 0.7 at that step.
                    const float t = 1.0f - static_cast<float>(m) / 80.0f;
                    parts[6] = part(4134 + (s / 3) % 4, x, y + 150.0f * t * t, rock_z);
                    const float k = 0.4f + 0.6f * static_cast<float>(m) / 80.0f;
                    parts[0]->sx = 3.6f * k;
                    parts[0]->sy = 3.0f * k;
                    return;
                }
                // The heading has not been read yet here, so the golem uncurls in the default
                // front view whatever way the boss faces.
                g.crown = m < 118 ? 2 : 1;
                g.arm = m < 118 ? 1 : 0;
                g.c = m < 96 ? shudder(s) : 0;
                return draw_golem(view, g, x, y, parts);
            }
            case BossPhaseKind::Dying: {
                const std::uint16_t e = dying_step(boss);
                std::uint64_t sprite = 4141;
                if (e > 139) sprite = 4146;
                else if (e > 107) sprite = 4145;
                else if (e > 71) sprite = 4144;
                else if (e > 41) sprite = 4143;
                else if (e >= 18) sprite = 4142;
                // Drops the shadow set above once the last two pictures begin.
                if (e > 107) parts[0].reset();
                parts[6] = part(sprite, x + (e < 42 ? shudder(s) : 0), y, rock_z);
                return;
            }
            default: break;
        }
        // Tested only after spin, intro and dying have returned, so those win over a turn. The
        // roll uses the spin's frames at a slower pace, three steps each instead of two.
        if (boss.counters[kTurn] != 0) {
            parts[6] = part(4134 + (s / 3) % 4, x, y, rock_z, colour);
            return;
        }
        g.view = view_of(boss.heading);
        g.left = boss.heading == core::Dir::Left;
        g.hurt = hurt(boss);
        const std::uint32_t total = phase_total(boss);
        switch (boss.phase.kind) {
            case BossPhaseKind::Claw:
                g.crown = 1, g.arm = 1;
                // Still for the first six steps, then leans one unit on every third step, and
                // holds the lean for the last 17 ticks. With a total of 60 the twitching runs from
                // tick 53 to 18.
                if (ticks + 6u < total) g.c = ticks < 18 || s % 3 == 0 ? 1.0f : 0.0f;
                break;
            case BossPhaseKind::Slam: g.crown = 1, g.arm = 2; break;
            case BossPhaseKind::Rest:
                g.arm = 0;
                // The crown holds its second picture through the rest and flickers every four
                // steps over the last 24 ticks, which shows the rest is about to end.
                g.crown = ticks < 24 && (s / 4) % 2 == 0 ? 1 : 2;
                // Wanders over a grid of three by three spots, x by -6, 0 or 6 and y by 28, 32 or
                // 36. The two change at different paces, every five and seven steps, so the path
                // does not repeat quickly.
                parts[15] = part(2655 + (s / 6) % 2, x + 6.0f * (static_cast<float>((s / 5) % 3) - 1.0f),
                                 y + 28 + 4.0f * static_cast<float>((s / 7) % 3), depth_at(y) + 0.01f);
                break;
            case BossPhaseKind::SpinWarn:
                g.crown = 1, g.arm = 1;
                g.c = ticks < 70 ? shudder(s) : 0;
                break;
            default:
                if (enraged(boss)) {
                    g.crown = 2, g.arm = 1;
                    // Replaces the plain hurt test: the sore shows for 22 steps after a hit and
                    // otherwise blinks, eight steps on and eight off by the stage's clock.
                    g.hurt = steps_since_hit(boss) < 22 || (boss.stage_steps & 8) == 0;
                } else {
                    g.crown = 1, g.arm = 0;
                }
                break;
        }
        draw_golem(view, g, x, y, parts);
    }
    std::uint64_t portrait_sprite() const override { return 4154; }
    std::uint64_t portrait_frames() const override { return 2; }
    CueLook event_cue(std::uint8_t code) const override {
        CueLook cue;
        const CueLook::Popup pop{2652, 3, 0.35f, 0.0f};
        // Like the popup, shared by the cues below, which vary only speed and count.
        const auto shards = [](float speed, std::uint64_t count) {
            return CueLook::Burst{4147, 3, {0.75f, 0.92f, 1.0f, 1.0f}, speed, count};
        };
        switch (code) {
            case 0: cue.sound = 113; break;
            case 1: cue.sound = 66, cue.shake = 0.3f, cue.popup = pop; break;
            case 2: cue.sound = 39, cue.shake = 0.2f, cue.popup = pop, cue.burst = shards(70, 5); break;
            case 3: cue.popup = pop, cue.burst = shards(49, 3); break;
            case 4: cue.sound = 113, cue.shake = 0.25f, cue.popup = pop; break;
            case 5: cue.sound = 114, cue.shake = 0.4f, cue.burst = shards(90, 10); break;
            case 6: cue.sound = 66, cue.shake = 0.5f, cue.popup = pop, cue.burst = shards(80, 8); break;
            case 7: cue.popup = pop; break;
            case 8: cue.sound = 114, cue.shake = 0.5f, cue.burst = shards(100, 12); break;
            default: break;
        }
        return cue;
    }
    std::optional<BossLight> boss_light(const core::Game&, const core::BossState& boss) const override {
        // No light while it is rolled up, arriving or dying, as the crown is not drawn in its
        // usual place then.
        if (is(boss, BossPhaseKind::Intro) || is(boss, BossPhaseKind::Dying) || is(boss, BossPhaseKind::Spin) ||
            boss.counters[kTurn] != 0)
            return std::nullopt;
        // The offset points away from the heading: facing up, the light moves 14 units down, and
        // facing left, 14 right.
        float ox = 0, oy = 0;
        switch (boss.heading) {
            case core::Dir::Up: oy = -14; break;
            case core::Dir::Down: oy = 14; break;
            case core::Dir::Left: ox = 14; break;
            case core::Dir::Right: ox = -14; break;
        }
        const bool resting = is(boss, BossPhaseKind::Rest);
        // Uses the record's own position, not the smoothed one of the view. Resting widens the
        // radius from 28 to 48 and triples the intensity.
        return BossLight{static_cast<float>(boss.x) / 16.0f + ox, -static_cast<float>(boss.y) / 16.0f + oy + 6,
                         resting ? 48.0f : 28.0f, resting ? 0.9f : 0.3f, 1.0f, 0.45f, 0.9f};
    }
};

}  // namespace

const BossLook& drusa_look() {
    // One shared instance is enough because the look holds no state; everything that changes comes
    // in with the view or the boss record.
    static const DrusaLook look;
    return look;
}

}  // namespace kestrova::client::render_chefes
