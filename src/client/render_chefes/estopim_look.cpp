// The fuse-bearer: a figure that walks and runs, plants its dynamite, runs
// from it and laughs, reels when hit, vanishes in smoke and comes back
// where the smoke rises.

#include <array>
#include <cmath>

#include "client/render_chefes/look_rules.hpp"

namespace kestrova::client::render_chefes {

namespace {

using core::BossPhaseKind;

// By heading: Up, Down, Left, Right; the side pictures are mirrored for Left.
constexpr std::array<std::uint64_t, 4> kWalk{4051, 4047, 4055, 4055};
// Each entry is the first of four pictures in a row, so Down runs 4059 to 4062 and Up 4063 to
// 4066. Left and Right share one start because the flip is decided where the part is drawn.
constexpr std::array<std::uint64_t, 4> kRun{4063, 4059, 4067, 4067};
// Two pictures to a heading, against four for walking and running.
constexpr std::array<std::uint64_t, 4> kPlant{4073, 4071, 4075, 4075};
constexpr std::uint64_t kLaugh = 4077;
// Four pictures in two pairs: the first two are the flinch, the last two the sway that follows it.
constexpr std::uint64_t kDizzy = 4081;
constexpr std::uint64_t kPuff = 4091;

constexpr std::size_t kLaughDue = 3;  // 1 while it runs from its dynamite
constexpr std::size_t kSmoke = 5;     // steps since the smoke rose

// Positions run 256 to a cell, with the centre at 128. The added 256 keeps the remainder positive
// left of or above zero: -128 % 256 is -128, which becomes 128 and counts as a centre.
bool on_cell_centre(std::int32_t v) { return ((v % 256) + 256) % 256 == 128; }

// The puff where the boss stood, over the first steps of its smoke.
std::uint64_t opening_puff(std::uint32_t e) { return e < 6 ? kPuff : kPuff + 1; }

struct EstopimLook final : BossLook {
    void draw_frame(const BossView& view, BossParts& parts) const override {
        const core::BossState& boss = view.boss;
        const std::uint32_t s = step_of(view);
        // The mask keeps the index inside the four-entry tables whatever value the heading holds.
        const auto h = static_cast<std::size_t>(boss.heading) & 3;
        const bool left = boss.heading == core::Dir::Left;
        const float x = quarter(view.pos[0]);
        const float y = quarter(view.pos[1] - 4);
        const float z0 = depth_at(y);
        const Tint colour = body_tint(view);
        // Depth 2.5 lies far behind the body, whose depth stays near 10, so the shadow cannot
        // cover a figure.
        const auto shadow = [&] { parts[0] = part(19, x, y + 1, 2.5f); };
        // Each kind of part keeps its own slot: 0 shadow, 1 body, 2 puff here, 3 puff at the
        // arrival spot, 4 and 5 the circling pair. Parts of different kinds can therefore show in
        // one frame without overwriting each other.
        const auto body = [&](std::uint64_t sprite, bool flip, float dx = 0) {
            parts[1] = part(sprite, x + dx, y, z0, colour, flip);
        };
        const auto puff_here = [&](std::uint64_t sprite) { parts[2] = part(sprite, x, y + 2, z0 + 0.001f); };

        switch (boss.phase.kind) {
            case BossPhaseKind::Intro: {
                // 16-bit on purpose: before the last 150 steps m is huge.
                const std::uint16_t m = static_cast<std::uint16_t>(150 - boss.phase.ticks);
                // While m is huge this test and the next both fail, so the figure simply stands
                // facing down. With 120 ticks left m is 30: the puff shows kPuff + 3 over a figure
                // that is already laughing.
                if (m < 36) {
                    std::uint64_t p = kPuff + 2 + (m / 10) % 2;
                    if (m < 6) p = kPuff;
                    else if (m < 12) p = kPuff + 1;
                    else if (m >= 31) p = kPuff + 4;
                    else if (m >= 21) p = kPuff + 3;
                    puff_here(p);
                }
                // The figure stays hidden for the first ten steps of the puff, then laughs up to m
                // = 99 and stands facing down for the rest.
                if (m <= 9) return;
                shadow();
                body(m <= 99 ? kLaugh + (s / 6) % 4 : kWalk[1], false);
                return;
            }
            case BossPhaseKind::Dying: {
                const std::uint16_t e = dying_step(boss);
                std::uint64_t sprite = 4085;
                if (e > 129) sprite = 4090;
                else if (e > 89) sprite = 4089;
                else if (e > 59) sprite = 4088;
                else if (e > 33) sprite = 4087;
                else if (e >= 16) sprite = 4086;
                // The shadow goes at e = 90, the same step that brings in picture 4089.
                if (e <= 89) shadow();
                body(sprite, left, e < 30 ? shudder(s) : 0);
                return;
            }
            case BossPhaseKind::Plant:
                shadow();
                body(kPlant[h] + (s / 6) % 2, left);
                return;
            case BossPhaseKind::Laugh:
                shadow();
                body(kLaugh + (s / 6) % 4, false);
                return;
            case BossPhaseKind::Dizzy: {
                // The pose follows the hit timer and not the phase's own ticks, so the flinch
                // lasts 14 steps from the hit, seven for each picture.
                const std::uint16_t e = steps_since_hit(boss);
                shadow();
                if (e < 14) {
                    body(e < 7 ? kDizzy : kDizzy + 1, left, shudder(s));
                    return;
                }
                body(kDizzy + 2 + (s / 10) % 2, false);
                // At 0.12 radians a step one turn takes about 52 steps. The two parts sit half a
                // turn apart on a flat ellipse, 6 wide and 2 high to each side, 23 units above the
                // body, and stay in front of it all the way round.
                const float theta = 0.12f * static_cast<float>(s);
                for (int i = 0; i < 2; ++i) {
                    const float t = theta + (i == 0 ? 0.0f : 3.14159265f);
                    parts[4 + static_cast<std::size_t>(i)] =
                        part(2655 + (s / 6) % 2, x + 6 * std::cos(t), y + 23 + 2 * std::sin(t), z0 + 0.0005f);
                }
                return;
            }
            case BossPhaseKind::Vanish: {
                const std::uint32_t total = phase_total(boss);
                // Elapsed steps, held at 0 when more ticks are left than the total, since the
                // unsigned subtraction would wrap.
                const std::uint32_t e = total > boss.phase.ticks ? total - boss.phase.ticks : 0;
                const std::uint16_t k = boss.counters[kSmoke];
                // Both conditions are needed: the counter says the smoke has risen, and the spot
                // is read further down without another check.
                const bool back = k != 0 && boss.spot.has_value();
                // The old puff lingers for 13 steps after the new smoke rises, so both places
                // smoke at once for a while. Neither body nor shadow is drawn in this phase.
                if (!back || k <= 13) {
                    std::uint64_t p = kPuff + 2 + (e / 10) % 2;
                    if (e < 12) p = opening_puff(e);
                    else if (back) p = k > 8 ? kPuff + 4 : kPuff + 3;
                    puff_here(p);
                }
                if (!back) return;
                std::uint64_t p = kPuff + 2 + (k / 10) % 2;
                // The last 16 ticks take precedence over the smoke's own count, flickering between
                // two pictures every three steps.
                if (boss.phase.ticks < 16) p = kPuff + 1 + (s / 3) % 2;
                else if (k < 6) p = kPuff;
                else if (k < 12) p = kPuff + 1;
                const float ay = -16.0f * static_cast<float>(boss.spot->row) - 13.0f;
                BossPart arrival = part(p, cell_x(boss.spot->col), ay, depth_at(ay) + 0.001f,
                                        srgb_tint(1.0f, 0.92f, 0.85f, 0.95f));
                // The smoke swells by 6 percent for four steps out of every eight.
                arrival.sx = arrival.sy = 1.0f + 0.06f * static_cast<float>((s / 4) % 2);
                parts[3] = arrival;
                return;
            }
            default: break;
        }
        // A figure off the centre on either axis is between cells and so moving; at a centre it
        // holds the first walking picture.
        const bool walking = !on_cell_centre(boss.x) || !on_cell_centre(boss.y);
        shadow();
        // Running changes picture every 4 steps where walking takes 6. The counter alone is not
        // enough: at a cell centre the figure still stands.
        if (walking && boss.counters[kLaughDue] == 1) return body(kRun[h] + (s / 4) % 4, left);
        body(kWalk[h] + (walking ? (s / 6) % 4 : 0), left);
    }
    std::uint64_t portrait_sprite() const override { return 4096; }
    std::uint64_t portrait_frames() const override { return 2; }
    CueLook event_cue(std::uint8_t code) const override {
        CueLook cue;
        const CueLook::Popup smoke{kPuff, 5, 0.45f, 2.0f};
        // Codes 1 and 2 share sound and smoke, and 2 adds a shake. An unlisted code returns the
        // cue as it was constructed.
        switch (code) {
            case 0: cue.sound = 115; break;
            case 1: cue.sound = 116, cue.popup = smoke; break;
            case 2: cue.sound = 116, cue.shake = 0.2f, cue.popup = smoke; break;
            case 3: cue.sound = 14; break;
            case 4: cue.sound = 43, cue.popup = CueLook::Popup{2652, 3, 0.3f, 0.0f}; break;
            default: break;
        }
        return cue;
    }
};

}  // namespace

const BossLook& estopim_look() {
    // Built once, on the first call, and shared by every caller. The look has no fields, so
    // nothing carries over from one frame or boss to the next.
    static const EstopimLook look;
    return look;
}

}  // namespace kestrova::client::render_chefes
