// The creature in the well: its body lies still at the top of the arena
// with one great eye over the niche cages. Its two hands rest in the arena's
// cages, rise over a grab's warning, travel in an arc, slam, rise again and
// recoil from a flame; a third hand sweeps a band in the later stages. An
// arrow points at the cage whose ride ends under the eye, and the eye, the
// grabbing hands and both cages of that pair glow.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "client/render_chefes/look_rules.hpp"
#include "core/campaign/bosses/boss_body.hpp"
#include "core/campaign/bosses/boss_fight.hpp"
#include "core/campaign/bosses/mao_do_poco.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/maps/layout_in_force.hpp"

namespace kestrova::client::render_chefes {

namespace {
namespace well {  // its own names, beside the other looks' in one unity batch

using core::BossPhaseKind;
namespace mao = core::mao_do_poco;

// The picture numbers here are the first of consecutive runs; the drawing code adds a frame to
// them, 0 to 3 for the body and 0 to 2 for the eye.
constexpr std::uint64_t kBody = 4322;
constexpr std::uint64_t kEye = 4326;
constexpr std::uint64_t kHurt = 4329;
constexpr std::uint64_t kRest = 4303;    // at home, then rising over a grab's warning
constexpr std::uint64_t kRising = 4307;  // slammed hand lifting; the recoil's tail
constexpr std::uint64_t kSlam = 4311;
constexpr std::uint64_t kRecoil = 4316;
constexpr std::uint64_t kOpen = 4299;     // travelling open, the sweep's hand
constexpr std::uint64_t kPressed = 4301;  // lying slammed
constexpr std::uint64_t kWarning = 4318;
constexpr std::uint64_t kSwap = 4337;
constexpr std::uint64_t kArrowLeft = 2698;  // the right-pointing pair follows
constexpr float kWarnDepth = 2.57f;
// Slots 0 to 2 belong to the body, eye and hurt overlay. Each hand takes its number added to this
// slot and to the extra one, the sweep takes 7 and 8, the swap markers 9 to 12 and the arrow 13,
// so moving one range means checking its neighbours.
constexpr std::size_t kHandSlot = 3;
constexpr std::size_t kHandExtraSlot = 5;
constexpr std::size_t kSweepSlot = 7;
constexpr std::size_t kSwapSlot = 9;
constexpr std::size_t kArrowSlot = 13;

struct Point {
    float x = 0, y = 0;
};

// Where a hand is, from its marker's position in 1/256 cell.
Point hand_point(const core::BossMarker& m) {
    // Sixteen world units make a cell, and y falls as rows grow. Row 1280, cell 5, gives 2 - 96 =
    // -94, two units above the cell's lower edge; a resting hand in row 5 gets the same height in
    // draw_hand.
    return {static_cast<float>(m.col) / 16.0f, 2.0f - static_cast<float>(m.row + 256) / 16.0f};
}

// Length of the warning in steps, 75 when no boss definition is in force. It is kept at 1 or more
// because draw_hand divides by it.
std::uint16_t grab_warning(const core::Game& game) {
    const core::BossSpec* def = core::current_boss_def(game);
    const std::uint16_t v = def ? mao::grab_warning_steps(def->moves) : 75;
    return std::max<std::uint16_t>(v, 1);
}

// Draws hand 0 or 1 from its marker's tag and its own countdown. The marker must exist, which
// draw_frame checks before calling. Hand 1 is the mirrored one.
void draw_hand(const BossView& view, std::size_t w, BossParts& parts) {
    const core::BossState& boss = view.boss;
    const core::BossMarker& piece = boss.markers[w];
    const std::uint32_t s = step_of(view);
    const bool flip = w == 1;
    const std::uint16_t t = boss.counters[w == 0 ? mao::kHand0 : mao::kHand1];
    const core::GridCell home = mao::hand_homes(core::trick_grid(view.game), boss)[w];
    const Point ground{cell_x(home.col), -16.0f * static_cast<float>(home.row) - 14.0f};
    const float zg = 10.0f + 16.0f * static_cast<float>(home.row + 1) / 8192.0f + 0.0005f;
    const Point hand = hand_point(piece);
    const float zh = depth_at(hand.y);
    // Each use writes one slot with the plain tint and the hand's mirroring, so hands do not take
    // on the body's tint.
    const auto put = [&](std::size_t slot, std::uint64_t sprite, Point at, float z, float dx = 0) {
        parts[slot] = part(sprite, at.x + dx, at.y, z, kPlainTint, flip);
    };
    switch (piece.tag) {
        case mao::kHome:
            // Now and then it sinks into its cage for a while.
            if ((w + s / 40) % 5 != 0) put(kHandSlot + w, kRest, ground, zg);
            break;
        case mao::kWarning: {
            const std::uint32_t v = grab_warning(view.game);
            // Steps gone since the warning began, held at 0 if the countdown exceeds its length,
            // since the unsigned subtraction would wrap.
            const std::uint32_t d = v > t ? v - t : 0;
            // The mark on the target square grows in quarters of the warning. With 75 steps, 19
            // gone gives frame 1, 38 gives 2 and 57 gives 3; the cap is for the last step, where
            // the division yields 4.
            put(kHandExtraSlot + w, kWarning + std::min<std::uint32_t>(4 * d / v, 3), hand, kWarnDepth);
            if (t > 32) {
                // The hand rises out of the cage over 22 steps, changing picture at 6, 11 and 17,
                // then trembles on the last one until 32 steps are left.
                if (d < 22) put(kHandSlot + w, kRest + std::min<std::uint32_t>(4 * d / 22, 3), ground, zg);
                else put(kHandSlot + w, kRest + 3, ground, zg, shudder(s));
            } else {
                // Out of the cage in an eased arc onto the square.
                const float p = 1.0f - static_cast<float>(t) / 32.0f;
                // Eases the travel so it starts and ends slowly. With 16 steps left p is 0.5, n is
                // 0.5 and the lift is 22.5. The lift vanishes at both ends, so the hand leaves
                // from the cage and lands on its marker.
                const float n = (3.0f - 2.0f * p) * p * p;
                const float lift = 30.0f * std::sin(std::numbers::pi_v<float> * p) * (1.0f - p / 2.0f);
                const Point at{ground.x * (1 - n) + hand.x * n, ground.y * (1 - n) + hand.y * n + lift};
                // The hand opens for the landing, from 4 steps left (p 0.875); with 5 left p is
                // still under 0.85. Its depth is taken two cells below the target for the whole
                // flight, not from the moving height.
                put(kHandSlot + w, p < 0.85f ? kRest + 3 : kOpen + (s / 6) % 2, at, depth_at(hand.y - 32));
            }
            break;
        }
        case mao::kSlammed: {
            // The marker's timer holds the full length and t what is left. A timer of 60 with 50
            // left gives 10, the second slam picture; from 22 on the two pressed pictures
            // alternate every 16 steps.
            const std::uint32_t k = piece.timer > t ? piece.timer - t : 0;
            const std::uint64_t sprite = k < 5 ? kSlam : k < 12 ? kSlam + 1 : k < 22 ? kSlam + 2 : kPressed + (s / 16) % 2;
            put(kHandSlot + w, sprite, hand, zh);
            break;
        }
        case mao::kRising:
            // Follows the last 20 steps: 15 left gives frame 1, 10 gives 2 and 5 gives 3. The
            // inner limit prevents wrapping while more than 20 remain, the outer one catches the 4
            // reached at zero.
            put(kHandSlot + w, kRising + std::min<std::uint32_t>((20u - std::min<std::uint16_t>(t, 20)) / 5, 3), hand, zh);
            break;
        case mao::kRecoiling: {
            const std::uint16_t recoil = boss.counters[mao::kRecoil];
            const std::uint32_t k = recoil > t ? recoil - t : 0;
            if (k < 8) put(kHandSlot + w, kRecoil, hand, zh);
            else if (k < 26) put(kHandSlot + w, kRecoil + 1, hand, zh, shudder(s));
            else if (k < 42) put(kHandSlot + w, kRising + (k - 26) / 4, hand, zh);
            // The hand it grows back waits in the cage.
            if (t < 40) put(kHandExtraSlot + w, kRest, ground, zg);
            break;
        }
        default: break;
    }
}

// Draws the third marker, so the caller must know there are more than two. The low bit of its
// timer decides the mirroring.
void draw_sweep(const BossView& view, BossParts& parts) {
    const core::BossState& boss = view.boss;
    const core::BossMarker& piece = boss.markers[2];
    const std::uint32_t s = step_of(view);
    const Point p = hand_point(piece);
    const bool flip = (piece.timer & 1) != 0;
    const float z = depth_at(p.y - 16);
    const std::uint16_t warn = boss.counters[mao::kSweepTimer];
    if (piece.tag == mao::kSweepWarning) {
        // The hand shows for the last 45 steps of the warning and moves on a picture about every
        // 11: 44 left gives 0, 33 gives 1, 22 gives 2 and 11 gives 3.
        if (warn < 45)
            parts[kSweepSlot] =
                part(kRest + std::min<std::uint32_t>((180u - std::min<std::uint32_t>(4u * warn, 180)) / 45, 3), p.x, p.y,
                     z, kPlainTint, flip);
    } else if (piece.tag == mao::kSweeping) {
        parts[kSweepSlot] = part(kOpen + (s / 6) % 2, p.x, p.y + 6, z, kPlainTint, flip);
        parts[kSweepSlot + 1] = part(kWarning + 3, p.x, p.y - 2, kWarnDepth, kPlainTint, flip);
    }
}

void draw_swap_markers(const BossView& view, BossParts& parts) {
    const core::MapLayout& layout = core::trick_grid(view.game);
    const std::uint64_t sprite = kSwap + (step_of(view) / 5) % 3;
    std::size_t slot = kSwapSlot;
    for (std::int32_t r = 0; r < layout.height; ++r)
        for (std::int32_t c = 0; c < layout.width; ++c) {
            // Stops after four cages; a fifth would write into the arrow's slot. The scan runs row
            // by row, so the upper cages come first.
            if (slot == kSwapSlot + 4) return;
            const auto cell = core::layout_cell(layout, c, r);
            if (!cell || cell->kind != core::CellKind::Cage) continue;
            const float y = cell_floor_y(r);
            parts[slot++] = part(sprite, cell_x(c), y, depth_at(y) + 0.0015f);
        }
}

void draw_cage_arrow(const BossView& view, BossParts& parts) {
    const std::optional<core::GridCell> pair = mao::eye_cage_partner(view.game, view.boss);
    if (!pair) return;
    const std::uint32_t s = step_of(view);
    const bool quick = is(view.boss, BossPhaseKind::Stir) || is(view.boss, BossPhaseKind::Eye);
    // Swings between 0 and 3 units, faster during Stir and Eye.
    const float b = 1.5f * (std::sin((quick ? 0.3f : 0.12f) * static_cast<float>(s)) + 1.0f);
    const std::int32_t bc = view.boss.x >> 8;
    const bool right = pair->col >= bc;
    // The arrow stands one column from the cage, on the eye's side, and bobs toward it. Cage
    // column 10 with the eye at 6 gives 152 to 155; cage column 2 gives 56 down to 53. Equal
    // columns count as right.
    const float x = right ? 16.0f * static_cast<float>(pair->col - 1) + 8 + b
                          : 16.0f * static_cast<float>(pair->col + 1) + 8 - b;
    parts[kArrowSlot] = part(kArrowLeft + (s / 10) % 2 + (right ? 2 : 0), x, cell_floor_y(pair->row), 2.58f,
                             linear_tint(0.45f, 1.7f, 0.55f, 1.0f));
}

struct MaoDoPocoLook final : BossLook {
    void draw_frame(const BossView& view, BossParts& parts) const override {
        const core::BossState& boss = view.boss;
        const std::uint32_t s = step_of(view);
        const core::BodyRect r = core::body_rect(boss);
        const float x = 16.0f * static_cast<float>((r.col0 + r.col1) / 2) + 8.0f;
        float y = -16.0f * static_cast<float>(r.row1) - 41.0f;
        const float z0 = 10.0f + 16.0f * static_cast<float>(r.row1 + 2) / 8192.0f;
        const std::uint16_t ticks = boss.phase.ticks;
        const std::uint32_t total = phase_total(boss);
        std::uint64_t u = 0;
        float c = 0;
        switch (boss.phase.kind) {
            case BossPhaseKind::Intro: {
                const std::uint16_t m = intro_step(boss);
                // The body starts 14 units low and reaches its place at step 60; at step 30 it is
                // 7 short.
                y -= 14.0f * (1.0f - std::min(static_cast<float>(m) / 60.0f, 1.0f));
                u = m < 40 ? 0 : m < 70 ? 1 : m < 110 ? 2 : m < 130 ? 1 : 0;
                if (m < 70) c = shudder(s);
                break;
            }
            case BossPhaseKind::Stir: {
                // Share of the phase gone, from 0 to 1. With a total of 100 the eye changes
                // picture once 84 ticks are left.
                const float q = static_cast<float>(total > ticks ? total - ticks : 0) / static_cast<float>(total);
                u = q > 0.15f ? 1 : 0;
                if (s % 3 == 0 || ticks < 25) c = 1;
                break;
            }
            // Holds the third eye picture, then for the last 49 ticks flickers between it and the
            // second every 4 steps to announce the end.
            case BossPhaseKind::Eye: u = ticks < 50 && (s / 4) % 2 == 0 ? 1 : 2; break;
            case BossPhaseKind::Dying: {
                const std::uint16_t e = dying_step(boss);
                const std::uint64_t sprite = e > 139 ? 4336 : e > 107 ? 4335 : e > 71 ? 4334 : e > 41 ? 4333 : e < 18 ? 4331 : 4332;
                parts[0] = part(sprite, x + (e <= 41 ? shudder(s) : 0), y, z0);
                // Leaves before the hands, sweep and arrow, so the dying picture in slot 0 is the
                // whole drawing.
                return;
            }
            default:
                if (enraged(boss)) c = shudder(s);
                break;
        }
        parts[0] = part(kBody + (s / 22) % 4, x + c, y, z0, body_tint(view));
        if (hurt(boss)) {
            // While hurt, the eye drops the shake offset and its phase picture, so it stays
            // aligned with the overlay in slot 2, which does not shake either.
            parts[1] = part(kEye, x, y + 26, z0 + 0.0002f, body_tint(view));
            parts[2] = part(kHurt + (s / 10) % 2, x, y, z0 + 0.0004f);
        } else {
            parts[1] = part(kEye + u, x + c, y + 26, z0 + 0.0002f, body_tint(view));
        }
        // The marker count is checked as well, since draw_hand and draw_sweep index the markers
        // directly.
        for (std::size_t w = 0; w < 2 && w < boss.markers.size(); ++w) draw_hand(view, w, parts);
        if (boss.markers.size() > 2) draw_sweep(view, parts);
        if (is(boss, BossPhaseKind::Swap)) draw_swap_markers(view, parts);
        else draw_cage_arrow(view, parts);
    }
    std::uint64_t portrait_sprite() const override { return 4340; }
    std::uint64_t portrait_frames() const override { return 2; }
    // Codes that set no sound leave the cue's default sound in place, as do unlisted codes with
    // the whole cue. The two helpers differ in picture, and sparks also takes its colour from the
    // case.
    CueLook event_cue(std::uint8_t code) const override {
        CueLook cue;
        const CueLook::Popup pop{2652, 3, 0.35f, 0.0f};
        const auto rubble = [](float speed, std::uint64_t count) {
            return CueLook::Burst{2649, 3, {0.58f, 0.54f, 0.74f, 1.0f}, speed, count};
        };
        const auto sparks = [](float r, float g, float b, float speed, std::uint64_t count) {
            return CueLook::Burst{2657, 3, {r, g, b, 1.0f}, speed, count};
        };
        switch (code) {
            case 0: cue.shake = 0.1f; break;
            case 1: cue.shake = 0.18f, cue.popup = pop; break;
            case 2: cue.shake = 0.1f; break;
            case 3: cue.sound = 124, cue.popup = pop; break;
            case 4: cue.sound = 123, cue.shake = 0.4f, cue.popup = pop, cue.burst = rubble(80, 6); break;
            case 5: cue.popup = pop; break;
            case 6: cue.sound = 69, cue.shake = 0.2f, cue.burst = sparks(1.0f, 0.82f, 0.4f, 60, 6); break;
            case 7: cue.popup = pop; break;
            case 8: cue.sound = 117; break;
            case 9: cue.shake = 0.15f, cue.burst = sparks(0.65f, 0.88f, 1.0f, 50, 8); break;
            case 10: cue.sound = 124, cue.popup = pop; break;
            case 11: cue.sound = 123, cue.shake = 0.3f, cue.popup = pop; break;
            case 12: cue.sound = 66, cue.shake = 0.5f, cue.popup = pop, cue.burst = rubble(100, 10); break;
            case 13: cue.sound = 66, cue.shake = 0.5f, cue.popup = pop, cue.burst = rubble(80, 8); break;
            case 14: cue.sound = 70, cue.shake = 0.5f, cue.burst = rubble(100, 12); break;
            case 15: cue.shake = 0.2f, cue.burst = sparks(1.0f, 0.82f, 0.4f, 70, 8); break;
            default: break;
        }
        return cue;
    }
    std::vector<BossLight> arena_lights(const core::Game& game, const core::BossState& boss) const override {
        std::vector<BossLight> lights;
        const core::BodyRect r = core::body_rect(boss);
        const float eye_x = 16.0f * static_cast<float>((r.col0 + r.col1) / 2) + 8.0f;
        const float eye_y = -16.0f * static_cast<float>(r.row1) - 8.0f;
        if (is(boss, BossPhaseKind::Stir)) {
            // A total of 0 or 1 becomes 1, which keeps the division below valid.
            const float total = boss.phase.total < 2 ? 1.0f : static_cast<float>(boss.phase.total);
            const float q = (total - static_cast<float>(boss.phase.ticks)) / total;
            // Grows with the phase: halfway through, the third value is 39 and the fourth 0.575.
            // Eye then jumps to a fixed 62 and 0.95.
            lights.push_back({eye_x, eye_y, 30 + 18 * q, 0.35f + 0.45f * q, 1.0f, 0.72f, 0.25f});
        } else if (is(boss, BossPhaseKind::Eye)) {
            lights.push_back({eye_x, eye_y, 62, 0.95f, 1.0f, 0.72f, 0.25f});
        }
        // Stops at two because the third marker belongs to the sweep. The light lies on the
        // marker's position, which a warning sets to the target square.
        for (std::size_t i = 0; i < 2 && i < boss.markers.size(); ++i)
            if (boss.markers[i].tag == mao::kWarning)
                lights.push_back({static_cast<float>(boss.markers[i].col) / 16.0f,
                                  -static_cast<float>(boss.markers[i].row) / 16.0f, 34, 0.4f, 1.0f, 0.42f, 0.14f});
        if (const auto pair = mao::eye_cage_partner(game, boss)) {
            // Wavers between 0.6 and 1.0, so the light's fourth value runs from 0.36 to 0.6. The
            // clock is the game's own step count, as no view is passed here.
            const float flicker = 0.8f + 0.2f * std::sin(0.12f * static_cast<float>(game.total_steps));
            lights.push_back({cell_x(pair->col), -16.0f * static_cast<float>(pair->row), 28, 0.6f * flicker, 1.0f,
                              0.72f, 0.25f});
        }
        // Lights the other cage of the pair, the one by the eye, with a steady glow; it is looked
        // up separately, so either light can appear without the other.
        if (const auto cage = mao::eye_cage_cell(core::trick_grid(game), boss))
            lights.push_back({cell_x(cage->col), -16.0f * static_cast<float>(cage->row) - 4.0f, 22, 0.5f, 1.0f, 0.72f,
                              0.25f});
        return lights;
    }
};

}  // namespace well
}  // namespace

const BossLook& mao_do_poco_look() {
    static const well::MaoDoPocoLook look;
    return look;
}

}  // namespace kestrova::client::render_chefes
