// The steam salamander: it drops into its arena, crouches and leaps from
// perch to perch over a marker of where it will land, breathes fire along a
// band in front of it, drops balls of scalding steam, cools grey with its
// tail laid out behind it and heats up again; lit by its own fire.

#include <algorithm>
#include <array>
#include <cmath>

#include "client/render_chefes/look_rules.hpp"
#include "core/campaign/bosses/boss_fight.hpp"
#include "core/campaign/bosses/salamandra/salamandra.hpp"

namespace kestrova::client::render_chefes {

namespace {
namespace salamander {  // its own names, beside the other looks' in one unity batch

using core::BossPhaseKind;

constexpr float kPi = 3.14159265358979f;
// The bases are packed by frame count, so a formula that runs over lands in the next set. Idle and
// mouth hold four pictures per view, cold two and tail three: the idle side view starts at 4342 +
// 4 * 2 = 4350.
constexpr std::uint64_t kIdle = 4342;
constexpr std::uint64_t kMouth = 4354;
constexpr std::uint64_t kCrouch = 4366;
constexpr std::uint64_t kLeap = 4368;
constexpr std::uint64_t kLanded = 4372;
constexpr std::uint64_t kCold = 4374;
constexpr std::uint64_t kTail = 4380;
constexpr std::uint64_t kHurt = 4389;
constexpr std::uint64_t kMarker = 4397;
constexpr std::uint64_t kBall = 4401;
constexpr std::uint64_t kCellMark = 3430;
constexpr std::uint64_t kFire = 61;
// Slot 0 is the shadow, 1 the body and 2 the tail; the marker, the balls (4 to 9), the floor marks
// (10 to 15) and the fire (16 to 30) follow without gaps. Raising a count means moving every range
// after it.
constexpr std::size_t kMarkerSlot = 3;
constexpr std::size_t kFirstBallSlot = 4;
constexpr std::size_t kFirstMarkSlot = 10;
constexpr std::size_t kCellSlots = 6;
constexpr std::size_t kFirstFireSlot = 16;
constexpr std::size_t kFireSlots = 15;
// The brain's counter of the steps the steam balls' cells stay marked.
constexpr std::size_t kLinger = 3;

// The view: 0 facing down, 1 up, 2 either side.
std::uint64_t view_of(core::Dir d) {
    switch (d) {
        case core::Dir::Down: return 0;
        case core::Dir::Up: return 1;
        default: return 2;
    }
}

// Ticks count down, so this rises from 0 to 1: 30 ticks left of 40 give 0.25. A total of 0 is read
// as 1 to avoid dividing by zero, and ticks above the total clamp to 0.
float progress(std::uint32_t ticks, std::uint32_t total) {
    return std::clamp(1.0f - static_cast<float>(ticks) / static_cast<float>(total == 0 ? 1 : total), 0.0f, 1.0f);
}

// Each quarter of the progress has its picture: 0.6 gives the third, 4399. The cap matters at
// exactly 1, where the floor is 4 and would step past the last marker picture into the balls.
std::uint64_t marker_sprite(float p) { return kMarker + static_cast<std::uint64_t>(std::min(std::floor(4 * p), 3.0f)); }

// The landing's progress by the warning the brain shows, 0 without one.
float landing_progress(const core::Game& game, const core::BossState& boss) {
    // With no boss definition, or no running clock, the marker simply shows its first picture.
    const core::BossSpec* def = core::current_boss_def(game);
    if (!def) return 0;
    const auto clock = core::salamandra::landing_warning_clock(game, boss, *def);
    return clock ? progress(clock->ticks, clock->total) : 0.0f;
}

// Keeps no state of its own: every picture is worked out from the view and the boss's phase, ticks
// and cells. The phase switch in draw_frame places the body and settles what the shadow and tail
// should do, those two are drawn after it, and draw_cells adds the attack's pieces.
struct SalamandraLook final : BossLook {
    void draw_frame(const BossView& view, BossParts& parts) const override {
        const core::BossState& boss = view.boss;
        const std::uint32_t s = step_of(view);
        const float x = quarter(view.pos[0]);
        const float y = quarter(view.pos[1] - 20);
        const float z0 = depth_at(y);
        const std::uint16_t ticks = boss.phase.ticks;
        const std::uint32_t total = phase_total(boss);
        const std::uint64_t v = view_of(boss.heading);
        // Left and right share the side view, so only a left heading mirrors the picture.
        const bool left = boss.heading == core::Dir::Left;
        const Tint tint = body_tint(view);

        // Defaults that the phases below override. A phase that draws its own shadow, or whose
        // picture goes without a tail, must clear the flag, or the shared code after the switch
        // fills that slot.
        bool shadow = true, tail = true, cold_tail = false;
        float shadow_k = 1, bx = x;
        std::uint64_t tail_sprite = kTail + 3 * v;
        // Stores the shifted x in bx as well, so that the tail placed later shakes together with
        // the body.
        const auto body = [&](std::uint64_t sprite, float dx = 0, bool flip = false, Tint colour = kPlainTint) {
            bx = x + dx;
            parts[1] = part(sprite, bx, y, z0, colour, flip);
        };
        const auto marker_at = [&](float p, float mx, float my) {
            parts[kMarkerSlot] = part(marker_sprite(p), mx, my, 2.57f);
        };
        // Crouch and Leap share this marker, so the warning carries on across the change of phase.
        // Without a chosen spot it falls back to a fixed point.
        const auto landing_marker = [&] {
            const float p = landing_progress(view.game, boss);
            if (boss.spot) marker_at(p, cell_x(boss.spot->col), cell_floor_y(boss.spot->row) - 16);
            else marker_at(p, 8, -32);
        };

        switch (boss.phase.kind) {
            case BossPhaseKind::Intro: {
                const std::uint16_t h = intro_step(boss);
                if (h <= 79) {
                    // The drop slows as it nears the floor: the height is 150 at step 0, 37.5 at
                    // step 40 and almost nothing at step 79. Meanwhile the shadow grows from 0.4
                    // of its size to nearly full.
                    const float u = static_cast<float>(h) / 80.0f;
                    parts[1] = part(h > 60 ? kLeap + 3 : kLeap + 2, x, y + 150 * (1 - u) * (1 - u), z0 + 0.003f);
                    shadow_k = 0.4f + 0.6f * u;
                    tail = false;
                    marker_at(u, view.pos[0], view.pos[1] - 24);
                } else if (h <= 99) {
                    body(kLanded, shudder(s));
                    tail = false;
                } else {
                    body(kIdle + 4 * v + (s / 16) % 4, 0, left, tint);
                }
                break;
            }
            case BossPhaseKind::Dying: {
                const std::uint16_t e = dying_step(boss);
                tail = false;
                // The ranges are tested from the latest down, so each test needs only its lower
                // bound. The comma keeps the shadow's removal inside the branch; from step 108 on
                // the remains cast none.
                if (e > 139) body(4396), shadow = false;
                else if (e > 107) body(4395), shadow = false;
                else if (e > 71) body(4394);
                else if (e > 41) body(4393);
                else body(4391 + (e > 17 ? 1 : 0), shudder(s));
                break;
            }
            case BossPhaseKind::Crouch: {
                float dx = 0;
                // A tremble that builds up: with a total of 60 the body is still down to 50 ticks,
                // jumps one unit every third step down to 30, then stays shifted by one.
                if (ticks < 30 || (ticks < total - 10 && s % 3 == 0)) dx = 1;
                body(kCrouch + (s / 8) % 2, dx, false, tint);
                tail = false;
                landing_marker();
                break;
            }
            case BossPhaseKind::Leap: {
                const float o = progress(ticks, total);
                // Smoothstep easing, slow at both ends: a quarter of the time covers about 0.16 of
                // the way, half the time exactly half.
                const float n = (3 - 2 * o) * o * o;
                const float tx = quarter(boss.spot ? cell_x(boss.spot->col) : 8.0f);
                const float ty = boss.spot ? 16.0f * static_cast<float>(boss.spot->row) + 8.0f : 8.0f;
                // The target takes the same offset of 20 as y above, so both ends of the leap are
                // measured alike. Rows grow downwards while world y grows upwards, hence the minus
                // sign.
                const float m = quarter(-ty - 20);
                bx = x * (1 - n) + tx * n;
                const float gy = y * (1 - n) + m * n;
                // Rises from 0 to 1 at mid-leap and back; it lifts the body by up to 72 units and
                // shrinks the shadow to 0.55 of its size.
                const float arc = std::sin(kPi * o);
                // The depth comes from the lower of the two ends, not from the height in the arc,
                // so rising does not push the body behind the scenery.
                parts[1] = part(kLeap + static_cast<std::uint64_t>(std::min(std::floor(4 * o), 3.0f)), bx, gy + 72 * arc,
                                depth_at(std::min(y, m) - 96), tint);
                // The shadow follows the ground path without the arc. The shared shadow is
                // switched off below because it would overwrite this slot at the starting place.
                parts[0] = part(18, bx, gy + 16, 2.5f);
                parts[0]->sx = 3.6f * (1 - 0.45f * arc);
                parts[0]->sy = 3.0f * (1 - 0.45f * arc);
                shadow = false;
                tail = false;
                landing_marker();
                break;
            }
            case BossPhaseKind::Land:
                // The fall's last two pictures in reverse of time left: the third until 13 ticks
                // remain, then the fourth.
                body(ticks < 13 ? kLeap + 3 : kLeap + 2, 0, false, tint);
                tail = false;
                break;
            case BossPhaseKind::Cold: {
                body(kCold + 2 * v + (s / 40) % 2, 0, left, tint);
                // In the last 40 ticks the tail flickers, four steps at a time, between its
                // ordinary picture 0 and the cold ones. Before that it swaps pictures 1 and 2
                // every 80 steps.
                const std::uint64_t k = ticks <= 39 && (s / 4) % 2 == 0 ? 0 : 1 + (s / 80) % 2;
                tail_sprite = kTail + 3 * v + k;
                cold_tail = true;
                break;
            }
            case BossPhaseKind::Breath:
            case BossPhaseKind::Steam: {
                // One step in four is shaken at first, and one in two once fewer than 60 ticks are
                // left.
                const bool shake = s % 4 == 0 || (ticks < 60 && s % 2 == 0);
                body(kMouth + 4 * v + (s / 6) % 4, shake ? 1.0f : 0.0f, left, tint);
                break;
            }
            case BossPhaseKind::Heat:
                // The hurt pictures exist for the front view alone and go without the tint and the
                // tail; other headings shake the open-mouthed body instead.
                if (hurt(boss) && boss.heading == core::Dir::Down) {
                    body(kHurt + (s / 5) % 2);
                    tail = false;
                } else {
                    body(kMouth + 4 * v + (s / 6) % 4, hurt(boss) ? shudder(s) : 0.0f, left, tint);
                }
                break;
            default:
                // The boss's flag picks the open-mouthed set over the idle one; both have the same
                // layout, so the view and frame offsets fit either.
                body((boss.flag ? kMouth : kIdle) + 4 * v + (s / 16) % 4, enraged(boss) ? shudder(s) : 0.0f, left,
                     tint);
                break;
        }

        if (shadow) {
            // Uses x rather than bx, so the shadow keeps still while the body shakes over it.
            parts[0] = part(18, x, y + 16, 2.5f);
            parts[0]->sx = 3.6f * shadow_k;
            parts[0]->sy = 3.0f * shadow_k;
        }
        if (tail) {
            // Behind the body facing down, over it in the other views.
            static constexpr std::array<std::array<float, 2>, 4> kAt{{{0, 0}, {12, 22}, {32, 8}, {-32, 8}}};
            static constexpr std::array<std::array<float, 2>, 4> kColdAt{{{0, -2}, {12, 12}, {36, 2}, {-36, 2}}};
            // Indexed Up, Down, Left, Right.
            const auto& at = (cold_tail ? kColdAt : kAt)[static_cast<std::size_t>(boss.heading) & 3];
            const float tz = boss.heading == core::Dir::Down ? z0 - 0.0002f : z0 + 0.0002f;
            parts[2] = part(tail_sprite, bx + at[0], y + at[1], tz, tint, left);
        }

        draw_cells(view, y, parts);
    }

    // The balls dropping in the steam, the marks of where they fell, the fire
    // along the breath's band.
    static void draw_cells(const BossView& view, float y, BossParts& parts) {
        const core::BossState& boss = view.boss;
        const std::uint32_t s = step_of(view);
        const std::size_t n = std::min(boss.cells.size(), kCellSlots);
        const bool breath = is(boss, BossPhaseKind::Breath), steam = is(boss, BossPhaseKind::Steam);
        if (steam) {
            // Falls from 1 to 0 over the phase. Squared, it brings the balls down quickly at first
            // and gently at the end: 72 units up at the start, 19.5 halfway and 2 at the finish.
            const float q = static_cast<float>(boss.phase.ticks) / static_cast<float>(phase_total(boss));
            const float t = 70 * q * q + 2;
            for (std::size_t i = 0; i < n; ++i) {
                const core::GridCell c = boss.cells[i];
                parts[kFirstBallSlot + i] = part(kBall + (s / 5) % 3, cell_x(c.col), cell_floor_y(c.row) + t,
                                                 depth_at(cell_floor_y(c.row) - 96));
            }
        } else if (!breath) {
            const std::uint16_t k = boss.counters[kLinger];
            // Under 10 the marks blink in pairs of steps: hidden at 9 and 8, shown at 7 and 6,
            // hidden at 5 and 4.
            if (k != 0 && !(k < 10 && (k & 2) == 0)) {
                // Three pictures as the counter runs out: the first above 24, the second from 24
                // to 13, the third from 12 down. The cap at 36 keeps the unsigned subtraction from
                // wrapping.
                const std::uint64_t mark = kCellMark + (36 - std::min<std::uint16_t>(k, 36)) / 12;
                for (std::size_t i = 0; i < n; ++i) {
                    const core::GridCell c = boss.cells[i];
                    parts[kFirstMarkSlot + i] = part(mark, cell_x(c.col), cell_floor_y(c.row), depth_at(y) + 0.0003f);
                }
            }
        }
        if (!breath) return;
        const core::BossSpec* def = core::current_boss_def(view.game);
        const std::uint16_t fire = def ? core::salamandra::breath_flame_steps(boss, *def) : 0;
        const std::uint16_t ticks = boss.phase.ticks;
        // The fire waits until the phase ticks have come down to its own length. This check also
        // keeps the subtraction below from going negative.
        if (fire == 0 || fire < ticks) return;
        // The band lights up three cells at a time, one more group every 3 steps. With fire at 30
        // and ticks at 24 there are 3 groups, so cells 0 to 8 burn. This relies on the cells being
        // listed in the order the flames should spread.
        const std::uint32_t groups = (fire - ticks) / 3u + 1u;
        const std::uint64_t lengthwise = boss.heading == core::Dir::Up || boss.heading == core::Dir::Down ? 1 : 0;
        // Bounded by the fire's own 15 slots, not by n, which stops at 6 for the balls and marks.
        for (std::size_t i = 0; i < boss.cells.size() && i < kFireSlots; ++i) {
            if (i / 3 >= groups) break;
            const core::GridCell c = boss.cells[i];
            // Adding the cell's index to the clock puts neighbouring flames on different frames,
            // so the band does not pulse as one.
            parts[kFirstFireSlot + i] = part(kFire + 7 * ((i + s / 3) % 4) + lengthwise, cell_x(c.col),
                                             cell_floor_y(c.row), depth_at(y) + 0.0004f);
        }
    }

    std::uint64_t portrait_sprite() const override { return 4404; }
    std::uint64_t portrait_frames() const override { return 2; }
    CueLook event_cue(std::uint8_t code) const override {
        CueLook cue;
        const CueLook::Popup puff{2460, 3, 0.7f, 10.0f};
        const CueLook::Popup pop{2652, 3, 0.35f, 0.0f};
        const auto embers = [](float speed, std::uint64_t count) {
            return CueLook::Burst{2657, 3, {1.0f, 0.62f, 0.22f, 1.0f}, speed, count};
        };
        // The codes must agree with those the boss's events carry. An unlisted code returns the
        // cue as it was constructed.
        switch (code) {
            case 0: cue.sound = 126, cue.shake = 0.1f, cue.popup = puff; break;
            case 1: cue.sound = 66, cue.shake = 0.5f, cue.popup = pop, cue.burst = embers(70, 8); break;
            case 2: cue.sound = 125, cue.shake = 0.1f, cue.popup = puff; break;
            case 3: cue.sound = 94, cue.popup = puff; break;
            case 4: cue.sound = 65, cue.shake = 0.2f, cue.burst = embers(90, 10); break;
            case 5: cue.sound = 95, cue.shake = 0.1f, cue.popup = puff; break;
            case 6: cue.popup = puff; break;
            case 7: cue.shake = 0.2f, cue.burst = embers(80, 10); break;
            case 8: cue.sound = 66, cue.shake = 0.5f, cue.popup = puff, cue.burst = embers(100, 12); break;
            case 9: cue.sound = 70, cue.shake = 0.5f, cue.popup = puff, cue.burst = embers(100, 14); break;
            case 10: cue.sound = 66, cue.shake = 0.5f, cue.popup = pop, cue.burst = embers(70, 10); break;
            default: break;
        }
        return cue;
    }
    std::vector<BossLight> arena_lights(const core::Game&, const core::BossState& boss) const override {
        std::vector<BossLight> lights;
        // Positions are in 1/256 of a cell and a cell is 16 units wide, so 256 becomes 16. The
        // light uses the boss's current position, without the blending the sprites get.
        const float x = static_cast<float>(boss.x) / 16.0f, y = -static_cast<float>(boss.y) / 16.0f;
        switch (boss.phase.kind) {
            // These phases leave the list empty, so the boss casts no light while arriving,
            // leaping or dying.
            case BossPhaseKind::Intro:
            case BossPhaseKind::Dying:
            case BossPhaseKind::Leap: break;
            case BossPhaseKind::Cold: {
                // On the side where the cooling tail lies: behind it.
                static constexpr std::array<std::array<float, 2>, 4> kTailSide{{{0, -20}, {0, 20}, {20, 0}, {-20, 0}}};
                const auto& o = kTailSide[static_cast<std::size_t>(boss.heading) & 3];
                // From 40 ticks down the glow blinks in runs of four: dim at 35 to 32, bright at
                // 31 to 28.
                const bool dim = boss.phase.ticks <= 40 && (boss.phase.ticks & 4) == 0;
                lights.push_back({x + o[0], y + o[1], 46.0f, dim ? 0.34f : 0.85f, 1.0f, 0.72f, 0.28f});
                break;
            }
            case BossPhaseKind::Breath:
            case BossPhaseKind::Steam:
            case BossPhaseKind::Heat: lights.push_back({x, y, 50.0f, 0.6f, 1.0f, 0.5f, 0.16f}); break;
            default: lights.push_back({x, y, 34.0f, 0.22f, 1.0f, 0.5f, 0.16f}); break;
        }
        return lights;
    }
};

}  // namespace salamander
}  // namespace

const BossLook& salamandra_look() {
    static const salamander::SalamandraLook look;
    return look;
}

}  // namespace kestrova::client::render_chefes
