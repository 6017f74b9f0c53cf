// The blind catfish: a fin cutting through the lake for most of its fight,
// it surfaces to listen, pounces on a noise, lies beached on the bank where
// it can be hurt, dives back, raises waves that run over the floor and
// floods. Its poses in the water sit on the floor layer so the miners walk
// over them; a pale blue glow follows it while it shows.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "client/render_chefes/look_rules.hpp"

namespace kestrova::client::render_chefes {

namespace {
namespace catfish {  // its own names, beside the other looks' in one unity batch

using core::BossPhaseKind;
using core::Dir;

// First pictures of each pose; the drawing code adds a frame number to them.
constexpr std::uint64_t kFin = 4406;
constexpr std::uint64_t kSurfacing = 4410;
constexpr std::uint64_t kHeadUp = 4433;
constexpr std::uint64_t kDive = 4429;
constexpr std::uint64_t kDiveHurt = 4435;
constexpr std::uint64_t kWave = 4443;
constexpr float kFloor = 2.58f;
// A hair above kFloor, so the surfaced poses cover the fin's layer, while wave fronts at 2.57 lie
// beneath both.
constexpr float kWater = 2.5802f;
// Part 0 is the fish; wave fronts take the parts from 1 on.
constexpr std::size_t kWaveSlot = 1;
constexpr std::size_t kMostFronts = 10;

// By heading (Up, Down, Left, Right), the side pictures mirrored for Left.
constexpr std::array<std::uint64_t, 4> kPounce{4417, 4414, 4420, 4420};
constexpr std::array<std::uint64_t, 4> kBeached{4425, 4423, 4427, 4427};

// The mask keeps the index inside the four-entry tables.
std::size_t view_of(Dir d) { return static_cast<std::size_t>(d) & 3; }
bool side(Dir d) { return d == Dir::Left || d == Dir::Right; }

// The fronts of a wave: its cells by row (heading up or down) or column,
// nearest the fish first, each at the middle of its cells.
void draw_wave_fronts(const BossView& view, BossParts& parts) {
    const core::BossState& boss = view.boss;
    const Dir d = boss.heading;
    // Heading up or down makes each row of cells one front; heading sideways makes each column
    // one.
    const bool rows = d == Dir::Up || d == Dir::Down;
    const bool ascending = d == Dir::Down || d == Dir::Right;
    // Collects each row or column number once, searching only the n entries filled so far. Once 64
    // are stored, further ones are dropped.
    std::array<std::int32_t, 64> keys{};
    std::size_t n = 0;
    for (const core::GridCell c : boss.cells) {
        const std::int32_t k = rows ? c.row : c.col;
        if (std::find(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(n), k) ==
                keys.begin() + static_cast<std::ptrdiff_t>(n) &&
            n < keys.size())
            keys[n++] = k;
    }
    const auto end = keys.begin() + static_cast<std::ptrdiff_t>(n);
    // Rows grow downwards and columns to the right, so a wave heading Down or Right starts at the
    // smallest number and the others at the largest.
    if (ascending) std::sort(keys.begin(), end);
    else std::sort(keys.begin(), end, std::greater<>());
    // Ticks count down, so u counts up: 24 ticks left gives 0, 20 gives 4. The caller must ensure
    // ticks are at most 24, or the unsigned subtraction wraps.
    const std::uint32_t u = 24u - boss.phase.ticks;
    for (std::size_t h = 0; h < n && h < kMostFronts; ++h) {
        const std::uint32_t from = 3 * static_cast<std::uint32_t>(h);
        // Each front starts 3 steps after the one before and lasts 14, so the third (h = 2) shows
        // for u from 6 to 19. This is what makes the wave seem to run.
        if (u < from || u >= from + 14) continue;
        // Averages the centres of the front's cells. The count cannot be zero, because the key was
        // taken from one of these cells.
        float sx = 0, sy = 0, count = 0;
        for (const core::GridCell c : boss.cells) {
            if ((rows ? c.row : c.col) != keys[h]) continue;
            sx += cell_x(c.col);
            sy += -16.0f * static_cast<float>(c.row) - 8.0f;
            ++count;
        }
        // The 14 steps are spread over four pictures: 7 steps in, 4 * 7 / 14 picks picture 2.
        parts[kWaveSlot + h] = part(kWave + std::min<std::uint32_t>(4 * (u - from) / 14, 3), sx / count,
                                    sy / count - 24, 2.57f, linear_tint(2.2f, 2.2f, 2.2f, 1.0f));
    }
}

// Has no data members, so each frame follows from the boss state alone and one shared object can
// serve every caller.
struct BagreLook final : BossLook {
    // Puts the fish in part 0 according to its phase and adds wave fronts only during Swell. Water
    // poses stand at y on the fixed water depth; poses on the bank stand 16 units lower at y20 and
    // are sorted by depth.
    void draw_frame(const BossView& view, BossParts& parts) const override {
        const core::BossState& boss = view.boss;
        const std::uint32_t s = step_of(view);
        const float x = quarter(view.pos[0]);
        const float y = quarter(view.pos[1] - 4);
        const float y20 = quarter(view.pos[1] - 20);
        const float z0 = depth_at(y20) + 0.0002f;
        const std::uint16_t ticks = boss.phase.ticks;
        const std::uint32_t total = phase_total(boss);
        const Dir heading = boss.heading;
        const bool left = heading == Dir::Left;
        // Progress through the phase, from 0 to 1 as ticks run down: 10 ticks left of 40 gives
        // 0.75. The clamp covers ticks above the total.
        const float c = std::clamp(1.0f - static_cast<float>(ticks) / static_cast<float>(total), 0.0f, 1.0f);
        // Shared by the water poses; mirroring and tint are left at the defaults of part().
        const auto white = [&](std::uint64_t sprite, float dx = 0, float z = kWater) {
            parts[0] = part(sprite, x + dx, y, z);
        };
        const auto fin = [&] { white(kFin + (s / 6) % 4, 0, kFloor); };
        switch (boss.phase.kind) {
            case BossPhaseKind::Intro: {
                const std::uint16_t m = intro_step(boss);
                // The fin shows for 40 steps, then surfacing pictures change every 12 (m = 64
                // gives the third) and hold on the fourth; from 90 the head is up, shaking until
                // 120.
                if (m < 40) fin();
                else if (m < 90) white(kSurfacing + std::min<std::uint32_t>((m - 40u) / 12, 3));
                else white(kHeadUp + (s / 10) % 2, m < 120 ? shudder(s) : 0);
                break;
            }
            case BossPhaseKind::Dying: {
                const std::uint16_t e = dying_step(boss);
                const std::uint64_t sprite =
                    e >= 140 ? 4442 : e >= 108 ? 4441 : e >= 72 ? 4440 : e >= 42 ? 4439 : e >= 18 ? 4438 : 4437;
                parts[0] = part(sprite, x + (e < 42 ? shudder(s) : 0), y20, z0, kPlainTint, left);
                break;
            }
            case BossPhaseKind::Listen: white(kHeadUp + (s / 8) % 2, s % 3 == 0 ? 1 : 0); break;
            case BossPhaseKind::Surge: {
                // The shorter limit is tested first: the fish shudders from 40 ticks left, then is
                // held one unit aside for the last 20.
                const float dx = ticks < 21 ? 1 : ticks < 41 ? shudder(s) : 0;
                // The guard avoids an unsigned wrap when ticks exceed the total. Pictures change
                // every 11 steps and hold on the fourth.
                white(kSurfacing + std::min<std::uint32_t>((total > ticks ? total - ticks : 0) / 11, 3), dx);
                break;
            }
            case BossPhaseKind::Pounce: {
                // The offset grows from 4 to 20, so the leap leaves from the water line y and ends
                // on the y20 line where the beached pose lies.
                const float py = quarter(view.pos[1] - (16 * c + 4));
                // Half a sine wave: no lift at either end, 46 units in the middle.
                const float lift = 46.0f * std::sin(std::numbers::pi_v<float> * c);
                // Capped because c = 1 would otherwise give frame 3, past the last one.
                const std::uint64_t frame = std::min<std::uint64_t>(static_cast<std::uint64_t>(3 * c), 2);
                // Depth is taken 80 units below the ground point and without the lift, so the
                // height of the leap does not alter the sorting.
                parts[0] = part(kPounce[view_of(heading)] + frame, x, py + lift, depth_at(py - 80), body_tint(view), left);
                break;
            }
            case BossPhaseKind::Beached: {
                // In the last 44 ticks the two pictures swap every 4 steps instead of 36 and the
                // body shudders.
                const bool thrashing = ticks < 45;
                const std::uint64_t frame = thrashing ? (s / 4) % 2 : (s / 36) % 2;
                parts[0] = part(kBeached[view_of(heading)] + frame, x + (thrashing ? shudder(s) : 0),
                                y20 + (side(heading) ? 6 : 0), z0, body_tint(view), left);
                break;
            }
            case BossPhaseKind::Dive: {
                // The size test protects the read of the third marker. Only a zero low byte in its
                // column makes this a slide; otherwise the fish dives where it is.
                const bool sliding = boss.markers.size() >= 3 && (boss.markers[2].col & 0xff) == 0;
                if (!sliding) {
                    parts[0] = part(kDive + std::min<std::uint64_t>(static_cast<std::uint64_t>(4 * c), 3), x, y, kWater,
                                    body_tint(view));
                    break;
                }
                // The pounce's offset in reverse, from 20 back to 4, so a sliding fish returns to
                // the water line.
                const float dy = quarter(view.pos[1] - (16 * (1 - c) + 4));
                if (hurt(boss)) {
                    // Bit 3 of the steps since the hit swaps the two hurt pictures every 8 steps.
                    const bool bit = (steps_since_hit(boss) & 8) != 0;
                    parts[0] = part(bit ? kDiveHurt + 1 : kDiveHurt, x + shudder(s), dy, z0);
                } else {
                    parts[0] = part(kDive + std::min<std::uint64_t>(static_cast<std::uint64_t>(4 * c), 3), x, dy, kWater,
                                    body_tint(view));
                }
                break;
            }
            case BossPhaseKind::Swell:
                // Holds the last surfacing picture, still on the first step while ticks equal the
                // total, shaking afterwards.
                white(kSurfacing + 3, ticks < total ? shudder(s) : 0);
                // This limit keeps the subtraction in draw_wave_fronts from wrapping.
                if (ticks < 25 && !boss.cells.empty()) draw_wave_fronts(view, parts);
                break;
            case BossPhaseKind::Flood: white(kHeadUp + (s / 6) % 2, shudder(s)); break;
            // Phases not named above show the fin.
            default: fin(); break;
        }
    }
    std::uint64_t portrait_sprite() const override { return 4451; }
    std::uint64_t portrait_frames() const override { return 2; }
    // Gives the sound, shake, popup and burst for a cue number. A case sets only what it needs and
    // the rest keep CueLook's defaults, as does an unknown code. The audio side reads the sound
    // through this same function.
    CueLook event_cue(std::uint8_t code) const override {
        CueLook cue;
        const CueLook::Popup pop{2652, 3, 0.35f, 0.0f};
        const CueLook::Popup splash{2463, 2, 0.5f, 4.0f};
        const auto spray = [](float speed, std::uint64_t count) {
            return CueLook::Burst{2657, 3, {0.62f, 0.84f, 1.0f, 1.0f}, speed, count};
        };
        switch (code) {
            case 1: cue.sound = 106, cue.shake = 0.1f, cue.popup = splash; break;
            case 2: cue.sound = 24, cue.shake = 0.1f, cue.popup = splash, cue.burst = spray(80, 10); break;
            case 3: cue.sound = 66, cue.shake = 0.6f, cue.popup = pop, cue.burst = spray(100, 12); break;
            case 4: cue.sound = 107, cue.shake = 0.1f, cue.popup = splash, cue.burst = spray(70, 8); break;
            case 5: cue.sound = 98, cue.shake = 0.35f, cue.popup = splash, cue.burst = spray(110, 12); break;
            case 6: cue.sound = 104, cue.shake = 0.1f; break;
            case 7: cue.sound = 24, cue.shake = 0.3f, cue.popup = splash, cue.burst = spray(90, 10); break;
            case 8: cue.shake = 0.2f, cue.burst = spray(80, 10); break;
            case 9: cue.sound = 66, cue.shake = 0.5f, cue.popup = splash, cue.burst = spray(100, 12); break;
            case 10: cue.sound = 70, cue.shake = 0.5f, cue.popup = pop, cue.burst = spray(100, 14); break;
            case 11: cue.sound = 106, cue.shake = 0.4f, cue.popup = splash, cue.burst = spray(90, 10); break;
            default: break;
        }
        return cue;
    }
    std::optional<BossLight> boss_light(const core::Game&, const core::BossState& boss) const override {
        // No glow while hidden, during the intro or while dying.
        if (boss.hidden || is(boss, BossPhaseKind::Intro) || is(boss, BossPhaseKind::Dying)) return std::nullopt;
        float radius = 32, intensity = 0.3f;
        switch (boss.phase.kind) {
            case BossPhaseKind::Beached: radius = 40, intensity = 0.35f; break;
            case BossPhaseKind::Dive: radius = 32, intensity = 0.3f; break;
            case BossPhaseKind::Swell:
            case BossPhaseKind::Flood: radius = 46, intensity = 0.5f; break;
            default: break;
        }
        // Taken from the boss's current step position, not the blended one used for drawing, and
        // converted to world units with y flipped.
        return BossLight{static_cast<float>(boss.x) / 16.0f, -static_cast<float>(boss.y) / 16.0f, radius, intensity,
                         0.45f, 0.8f, 1.0f};
    }
};

}  // namespace catfish
}  // namespace

const BossLook& bagre_look() {
    // Created on the first call and kept for the rest of the program, so the returned reference
    // can be stored.
    static const catfish::BagreLook look;
    return look;
}

}  // namespace kestrova::client::render_chefes
