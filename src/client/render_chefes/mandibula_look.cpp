// The jaws: a head, a jaw and a lower lip that chew, gape and hold the
// mouth open; the throat shows what they swallow, and marks stand on the
// floor cells they will bite.

#include <algorithm>

#include "client/render_chefes/look_rules.hpp"
#include "core/campaign/bosses/boss_body.hpp"

namespace kestrova::client::render_chefes {

namespace {

using core::BossPhaseKind;

// This and the next two constants are indexes into boss.counters, not values; the counter found
// there is the clock.
constexpr std::size_t kShut = 1;   // the shut mouth's clock
constexpr std::size_t kShown = 3;  // steps the last bite stays shown
constexpr std::size_t kBite = 5;   // steps until the pending bite lands

// The pictures of a run must stay consecutive: draw_frame adds 0 to 3 to the jaw's number, 0 or 1
// to the lip's and 0 to 2 to the throat's.
constexpr std::uint64_t kJaw = 4158;
constexpr std::uint64_t kHeadShut = 4156;
constexpr std::uint64_t kHeadOpen = 4157;
constexpr std::uint64_t kLip = 4162;
constexpr std::uint64_t kThroat = 4164;

// Fills slots 5 to 12, one for each bitten cell, hence the cap of 8. A pending bite wins when both
// counters are set; with both at zero nothing is drawn.
void draw_marks(const core::BossState& boss, BossParts& parts) {
    const std::size_t n = std::min<std::size_t>(boss.cells.size(), 8);
    const bool pending = boss.counters[kBite] != 0;
    const std::uint16_t k = boss.counters[kShown];
    // From 12 up the last bite shows steadily. Below that, bit 1 makes it blink: 11 and 10 show, 9
    // and 8 do not, 7 and 6 show again.
    if (!pending && (k == 0 || (k < 12 && (k & 2) == 0))) return;
    for (std::size_t i = 0; i < n; ++i) {
        const float x = cell_x(boss.cells[i].col), y = cell_floor_y(boss.cells[i].row);
        parts[5 + i] = pending ? part(4178, x, y, 2.57f) : part(k >= 43 ? 4179 : 4180, x, y, depth_at(y));
    }
}

struct MandibulaLook final : BossLook {
    // Slot 0 holds the lip, 1 the jaw, 2 the head, 3 the throat and 4 the hurt or dying picture.
    // The switch below only picks pictures and offsets; the parts are written after it, and an
    // empty optional leaves its slot unwritten.
    void draw_frame(const BossView& view, BossParts& parts) const override {
        const core::BossState& boss = view.boss;
        const std::uint32_t s = step_of(view);
        const float x = quarter(view.pos[0]);
        const float y = quarter(view.pos[1] - 36);
        const float z0 = depth_at(view.pos[1] - 24);
        const Tint colour = body_tint(view);
        // Done before the dying branch returns, so marks whose counters still run are drawn during
        // the death as well.
        draw_marks(boss, parts);
        if (is(boss, BossPhaseKind::Dying)) {
            const std::uint16_t e = dying_step(boss);
            std::uint64_t sprite = e > 17 ? 4173 : 4172;
            float c = shudder(s);
            // Tested from the latest step down, since the first match wins: step 80 fails 139 and
            // 107, passes 71 and gives 4175. Steps 0 to 17 keep 4172 and 18 to 41 keep 4173.
            if (e > 139) sprite = 4177;
            else if (e > 107) sprite = 4176;
            else if (e > 71) sprite = 4175;
            else if (e > 41) sprite = 4174;
            if (e > 41) c = 0;
            parts[4] = part(sprite, x + c, y, z0 + 0.0002f);
            return;
        }
        // Used by the default case alone. In stage 0 the mouth chews for 60 steps and then stays
        // shut; in later stages it goes on swapping pictures every 12 steps.
        const std::uint64_t chewing = boss.stage == 0 && boss.stage_steps > 59 ? kHeadShut
                                      : (s / 12) % 2 == 0                       ? kHeadOpen
                                                                                : kHeadShut;
        const std::uint64_t lip = kLip + (s / 8) % 2;
        std::optional<std::uint64_t> lip_sprite, throat;
        std::uint64_t jaw = kJaw, head = kHeadOpen;
        float c = 0, throat_dy = 6;
        const std::uint16_t ticks = boss.phase.ticks;
        const std::uint32_t total = phase_total(boss);
        switch (boss.phase.kind) {
            case BossPhaseKind::Intro: {
                const std::uint16_t m = intro_step(boss);
                if (m > 123) {
                    throat = m < 130 ? kThroat : m <= 137 ? kThroat + 1 : kThroat + 2;
                } else if (m >= 94) {
                    c = s % 3 == 0 ? 1.0f : 0.0f;
                    if (m > 103) lip_sprite = lip;
                    // The jaw drops one picture every 5 steps: 94 gives 4158, 99 gives 4159, and
                    // from 109 on the cap holds 4161.
                    jaw = kJaw + std::min<std::uint64_t>((m - 94u) / 5u, 3);
                } else {
                    c = m <= 69 ? shudder(s) : 0;
                    head = kHeadShut;
                }
                break;
            }
            case BossPhaseKind::Gape: {
                // The phase's ticks run down, so total minus ticks is the time gone, in quarters.
                // With a total of 80, ticks 50 gives 1 and ticks 30 gives 2, which brings in the
                // lip. At ticks 0 it reaches 4, hence the cap on the jaw; the guard stops the
                // unsigned subtraction from wrapping.
                const std::uint32_t q = (total > ticks ? total - ticks : 0) * 4 / total;
                c = ticks <= 19 || s % 3 == 0 ? 1.0f : 0.0f;
                if (q > 1) lip_sprite = lip;
                jaw = q < 3 ? kJaw + q : kJaw + 3;
                break;
            }
            case BossPhaseKind::Maw:
                if (!boss.markers.empty()) {
                    c = shudder(s);
                    const std::uint8_t left = boss.markers.front().timer;
                    // The swallowing pictures span the timer's last 30 steps: 26 left gives 4 and
                    // picture 4167, 20 left gives 10 and 4168, 8 left gives 22 and 4169. A longer
                    // timer waits on the first picture.
                    const int k = left > 30 ? 0 : 30 - left;
                    throat = k < 6 ? 4167 : k <= 21 ? 4168 : 4169;
                    throat_dy = 0;
                } else {
                    // The lip is steady while more than 39 ticks remain, then blinks, four steps
                    // off and four on, as the phase runs out.
                    if ((s / 4) % 2 == 1 || ticks > 39) lip_sprite = kLip + (s / 10) % 2;
                    jaw = kJaw + 3;
                }
                break;
            default: {
                c = enraged(boss) ? shudder(s) : 0;
                head = chewing;
                const std::uint16_t v = boss.counters[kShut];
                if (v != 0) {
                    // The throat follows the last 24 steps of the clock: 18 left gives 6 and the
                    // second picture, 10 left gives 14 and the third. At zero no throat is drawn.
                    const int k = v > 24 ? 0 : 24 - v;
                    throat = k < 6 ? kThroat : k <= 13 ? kThroat + 1 : kThroat + 2;
                }
                break;
            }
        }
        if (lip_sprite) parts[0] = part(*lip_sprite, x + c, y + 8, z0, colour);
        parts[1] = part(jaw, x + c, y, z0 + 0.0002f, colour);
        parts[2] = part(head, x + c, y + 26, z0 + 0.0004f, colour);
        if (throat) parts[3] = part(*throat, x + c, y + throat_dy, z0 + 0.0006f, colour);
        // Placed at x without the shake offset, so it holds still while the head and jaw tremble
        // beneath it.
        if (hurt(boss)) parts[4] = part(4170 + (s / 5) % 2, x, y, z0 + 0.0008f, colour);
    }
    std::uint64_t portrait_sprite() const override { return 4185; }
    std::uint64_t portrait_frames() const override { return 2; }
    // Maps an event code to its sound, shake, popup and burst. Fields a case does not set keep
    // CueLook's defaults, and an unlisted code returns the cue untouched.
    CueLook event_cue(std::uint8_t code) const override {
        CueLook cue;
        const CueLook::Popup pop{2652, 3, 0.35f, 0.0f};
        const auto sparks = [](float speed, std::uint64_t count) {
            return CueLook::Burst{2657, 3, {1.0f, 0.8f, 0.4f, 1.0f}, speed, count};
        };
        const auto rubble = [](float speed, std::uint64_t count) {
            return CueLook::Burst{2649, 3, {0.62f, 0.68f, 0.8f, 1.0f}, speed, count};
        };
        switch (code) {
            case 0: cue.shake = 0.1f; break;
            case 1: cue.shake = 0.2f, cue.popup = pop; break;
            case 2: cue.sound = 121, cue.shake = 0.25f, cue.burst = sparks(60, 6); break;
            case 3: cue.sound = 122, cue.shake = 0.45f, cue.popup = pop, cue.burst = rubble(80, 6); break;
            case 4: cue.sound = 122, cue.shake = 0.2f, cue.popup = pop; break;
            case 5: cue.popup = pop; break;
            case 6: cue.sound = 105; break;
            case 7: cue.sound = 122, cue.shake = 0.5f, cue.popup = pop, cue.burst = rubble(100, 10); break;
            case 8: cue.sound = 66, cue.shake = 0.5f, cue.popup = pop, cue.burst = rubble(80, 8); break;
            case 9: cue.sound = 70, cue.shake = 0.5f, cue.burst = rubble(100, 12); break;
            default: break;
        }
        return cue;
    }
    // Lights the open mouth: growing through Gape, full in Maw, and none once Maw has a marker,
    // when the throat picture takes over.
    std::optional<BossLight> boss_light(const core::Game&, const core::BossState& boss) const override {
        float a = 0;
        if (is(boss, BossPhaseKind::Maw)) {
            if (!boss.markers.empty()) return std::nullopt;
            a = 1;
        } else if (is(boss, BossPhaseKind::Gape)) {
            a = 1.0f - static_cast<float>(boss.phase.ticks) / static_cast<float>(phase_total(boss));
        } else {
            return std::nullopt;
        }
        const core::BodyRect body = core::body_rect(boss);
        // Integer division picks a whole column, and 8 moves to its centre: columns 10 to 13 give
        // column 11 and x 184.
        const float x = 16.0f * static_cast<float>((body.col0 + body.col1) / 2) + 8.0f;
        const float y = -16.0f * static_cast<float>(body.row1) - 18.0f;
        // The third value has a floor that the fourth lacks. A quarter of the way through Gape, a
        // is 0.25, giving 17.6 and 0.225.
        return BossLight{x, y, 44.0f * std::max(a, 0.4f), 0.9f * a, 1.0f, 0.5f, 0.15f};
    }
};

}  // namespace

const BossLook& mandibula_look() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // One instance is enough because the look stores nothing between frames.
    static const MandibulaLook look;
    return look;
}

}  // namespace kestrova::client::render_chefes
