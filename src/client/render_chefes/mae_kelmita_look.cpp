// The mother of the mine at the top of her hall: a body that changes with
// each of her forms, rises out of the ground, sheds its shell between forms,
// cracks open on its glowing core, reaches down with hands over the cells
// she grabs, marks where her tentacles strike, shows the pieces her modules
// bring and crumbles through ten pictures when she dies.

#include <algorithm>
#include <array>
#include <cmath>

#include "client/render_chefes/look_rules.hpp"
#include "core/campaign/bosses/mae_kelmita/mae_kelmita.hpp"

namespace kestrova::client::render_chefes {

namespace {
namespace mother {  // its own names, beside the other looks' in one unity batch

using core::BossPhaseKind;

// The first picture of each set: idle has four, crack three and hurt a single one.
struct FormSprites {
    std::uint64_t idle, crack, hurt;
};
// One row per form, picked by the boss's stage.
constexpr std::array<FormSprites, 3> kForms{{{4481, 4485, 4512}, {4488, 4492, 4513}, {4501, 4505, 4514}}};
// Eight pictures in two sets of four; the second set is for stage 2 and up.
constexpr std::uint64_t kMolt = 4515;
constexpr std::uint64_t kCore = 4508;
// Six pictures: three for the arm held upright, then three for the arm stretched across.
constexpr std::uint64_t kArm = 4495;
constexpr std::uint64_t kHand = 4299;
constexpr std::uint64_t kMark = 4533;
// Slots 0 to 2 belong to the body, the core and the hurt picture. The arm takes 3, the hands 4 to
// 7 and the marks 8 to 23, so BossParts must have room for at least 24 parts and these ranges must
// not overlap.
constexpr std::size_t kArmSlot = 3;
constexpr std::size_t kHandSlot = 4;
constexpr std::size_t kHandSlotEnd = 8;
constexpr std::size_t kMarkSlot = 8;
constexpr std::size_t kMarks = 16;
// A piece's state is its second tag byte.
constexpr std::uint8_t kResting = static_cast<std::uint8_t>(core::MaePartKind::Hand);
// Compared with a marker's timer, which here holds the kind of piece and not a countdown.
constexpr std::uint8_t kArmPiece = static_cast<std::uint8_t>(core::MaePartKind::Arm);

std::uint64_t death_frame(std::uint16_t e) {
    // The last step of each picture but the tenth. The loop counts the limits that e has passed: e
    // = 39 keeps the first picture, e = 40 takes the second, e = 200 has passed five and gives
    // 4528, and anything above 325 stays on 4532.
    constexpr std::array<std::uint16_t, 9> kAfter{39, 79, 119, 155, 189, 223, 257, 291, 325};
    std::uint64_t k = 0;
    while (k < kAfter.size() && e > kAfter[k]) ++k;
    return 4523 + k;
}

void draw_arm(const BossView& view, float z0, BossParts& parts) {
    const core::BossState& boss = view.boss;
    // The arm stays hidden while its warning is still counting.
    if (boss.counters[core::kMaeArmWarning] != 0) return;
    // The first arm piece found is the one drawn, as there is a single slot for it.
    const auto arm = std::find_if(boss.markers.begin(), boss.markers.end(),
                                  [](const core::BossMarker& m) { return m.timer == kArmPiece; });
    if (arm == boss.markers.end()) return;
    const std::uint32_t t = arm->tag % 4;
    // For the arm, col and row are in sixteenths of a unit and not in cells as they are for the
    // hands: a col of 400 puts it at x = 25. Row grows downward while y grows upward, hence the
    // minus sign.
    const float x = static_cast<float>(arm->col) / 16.0f;
    const float y0 = static_cast<float>(arm->row) * (-1.0f / 16.0f);
    const bool across = t == 1;
    // The stretched arm is sorted by its own height on the screen, since it lies over the hall;
    // the upright one goes just in front of the body. Only t == 2 mirrors the picture.
    BossPart p = part(kArm + (step_of(view) / 5) % 3 + (across ? 3 : 0), x, across ? y0 - 16 : y0 - 12,
                      across ? depth_at(y0 - 16) + 0.001f : z0 + 0.001f, body_tint(view), t == 2);
    // The stretch of 1.3 follows the arm's length: sideways when it lies across, upward otherwise.
    p.sx = across ? 1.3f : 1.0f;
    p.sy = across ? 1.0f : 1.3f;
    parts[kArmSlot] = p;
}

// The hands reaching down over the grabbed squares, then the resting hands
// in the slots the grab leaves.
void draw_hands(const BossView& view, BossParts& parts) {
    const core::BossState& boss = view.boss;
    const std::uint32_t s = step_of(view);
    std::size_t slot = kHandSlot;
    const std::uint16_t ticks = boss.phase.ticks;
    // The reach ends with 26 ticks left, and from then on the grab itself draws no hands.
    if (is(boss, BossPhaseKind::Grab) && ticks > 26 && !boss.cells.empty()) {
        const std::uint32_t span = std::max<std::uint32_t>(phase_total(boss) > 26 ? phase_total(boss) - 26 : 1, 1);
        // The height falls from 44 units to the ground in quarter units: with a total of 86 and 56
        // ticks left, 176 * 30 / 60 is 88, and a quarter of that is 22.
        const float h = std::round(176.0f * static_cast<float>(ticks - 26) / static_cast<float>(span)) / 4.0f;
        // The cells come in groups of four, one group to a grabbed square, and the first cell of
        // each places the hand. Four slots therefore cover 16 cells.
        for (std::size_t i = 0; i < boss.cells.size() && slot < kHandSlotEnd; i += 4) {
            const core::GridCell c = boss.cells[i];
            // The bottom edge of the row below the first cell, with x on that cell's right edge,
            // which centres the hand on a square two cells wide and two high. Depth uses this
            // ground and not the raised height, so the hand does not change order as it comes
            // down.
            const float ground = -16.0f * static_cast<float>(c.row) - 32.0f;
            parts[slot++] = part((s / 10) % 2 == 1 ? kHand + 1 : kHand, 16.0f * static_cast<float>(c.col) + 16.0f,
                                 ground + h, depth_at(ground) + 0.002f);
        }
    }
    for (const core::BossMarker& m : boss.markers) {
        // Hands that are reaching have already taken their slots; resting hands beyond the last
        // one are left undrawn, which keeps them out of the marks' range.
        if (slot == kHandSlotEnd) break;
        if (m.timer != kResting) continue;
        // A tag below 16 shows one still picture; from 16 up two pictures alternate every 20
        // steps.
        const std::uint64_t sprite = m.tag < 16 ? 4314 : (s / 20) % 2 == 1 ? 4302 : 4301;
        const float y = -16.0f * static_cast<float>(m.row) - 32.0f;
        parts[slot++] = part(sprite, 16.0f * static_cast<float>(m.col) + 16.0f, y, depth_at(y));
    }
}

void draw_marks(const BossView& view, BossParts& parts) {
    const core::BossState& boss = view.boss;
    std::uint32_t j = 0;
    // j counts up as the strike nears. The bounds in both branches keep the unsigned subtraction
    // from wrapping, and a tentacle counter of 0 in the Core phase shows no marks.
    if (is(boss, BossPhaseKind::Tentacle) && boss.phase.ticks <= 50) j = 50u - boss.phase.ticks;
    else if (is(boss, BossPhaseKind::Core) && boss.counters[core::kMaeTentacles] >= 1 &&
             boss.counters[core::kMaeTentacles] <= 14)
        j = 14u - boss.counters[core::kMaeTentacles];
    else return;
    const std::uint32_t s = step_of(view);
    for (std::size_t i = 0; i < boss.cells.size() && i < kMarks; ++i) {
        // Four steps of the first picture, four of the second, then two that alternate every six
        // steps. Adding i puts neighbouring cells on opposite pictures. In the Core phase a
        // counter of 10 gives j = 4, the second picture.
        const std::uint64_t sprite = j <= 3 ? kMark : j < 8 ? kMark + 1 : kMark + 2 + (s / 6 + i) % 2;
        const float y = cell_floor_y(boss.cells[i].row);
        parts[kMarkSlot + i] = part(sprite, cell_x(boss.cells[i].col), y, depth_at(y));
    }
}

struct MaeKelmitaLook final : BossLook {
    void draw_frame(const BossView& view, BossParts& parts) const override {
        const core::BossState& boss = view.boss;
        const std::uint32_t s = step_of(view);
        const float x = quarter(view.pos[0]);
        const float y = quarter(view.pos[1] - 36);
        const float z0 = depth_at(view.pos[1] - 40);
        // Stages past the third form keep its pictures, so the index stays inside the table.
        const FormSprites& form = kForms[std::min<std::size_t>(boss.stage, 2)];
        const std::uint64_t idle = form.idle + (s / 14) % 4;
        const std::uint16_t ticks = boss.phase.ticks;
        const std::uint32_t total = phase_total(boss);
        // Elapsed steps, 0 if more ticks are left than the total. With total at least 1, the
        // divisions by it below are sound.
        const std::uint32_t done = total > ticks ? total - ticks : 0;
        const Tint tint = body_tint(view);
        const auto body = [&](std::uint64_t sprite, float dx = 0) { parts[0] = part(sprite, x + dx, y, z0, tint); };
        switch (boss.phase.kind) {
            case BossPhaseKind::Intro: {
                // She brightens and grows over 90 steps, then stands at full height for the last
                // 60. With 105 ticks left u is 0.5, which gives a brightness of 0.675 and a height
                // of 0.65. While more than 150 ticks are left she waits dark and low.
                const float u = ticks <= 150 ? std::min(static_cast<float>(150 - ticks) / 90.0f, 1.0f) : 0.0f;
                const float k = 0.65f * u;
                BossPart p = part(idle, x + shudder(s), y, z0, srgb_tint(0.35f + k, 0.35f + k, 0.35f + k, 1));
                p.sy = 0.3f + 0.7f * u;
                parts[0] = p;
                break;
            }
            case BossPhaseKind::Dying: {
                // Her death is timed over 360 steps, so the shared dying_step, which counts from
                // 180, does not fit here. The shaking stops after e = 223, as the seventh picture
                // comes in.
                const std::uint16_t e = ticks <= 360 ? static_cast<std::uint16_t>(360 - ticks) : 0;
                body(death_frame(e), e <= 223 ? shudder(s) : 0);
                break;
            }
            case BossPhaseKind::Shift: body(idle, s % 4 == 0 ? 1 : 0); break;
            case BossPhaseKind::Molt: {
                // Quarters of the phase. At 0 ticks q is 4, so the picture index is capped at 3.
                // The shell shakes every third step in the first half and every second step in the
                // other.
                const std::uint32_t q = done * 4 / total;
                const bool shaking = q < 2 ? s % 3 == 0 : s % 2 == 0;
                body(kMolt + std::min<std::uint32_t>(q, 3) + (boss.stage >= 2 ? 4 : 0), shaking ? 1 : 0);
                break;
            }
            // Thirds of the phase, capped at the last picture: 20 steps into a total of 45 gives
            // 60 / 45 = 1, the middle one.
            case BossPhaseKind::Crack: body(form.crack + std::min<std::uint32_t>(done * 3 / total, 2), s % 3 == 0 ? 1 : 0); break;
            case BossPhaseKind::Core:
                // The same picture that Crack ends on, with the glowing core laid over it.
                body(form.crack + 2);
                // It blinks as the window closes.
                if (ticks >= 60 || (s / 4) % 2 == 1) parts[1] = part(kCore + (s / 8) % 4, x, y + 30, z0 + 0.0002f, tint);
                break;
            default: body(idle); break;
        }
        // The hurt picture belongs to a form's normal body and would not match the molting or
        // crumbling pictures. It lies in front of the core and does not follow the body's sideways
        // shake.
        if (hurt(boss) && !is(boss, BossPhaseKind::Dying) && !is(boss, BossPhaseKind::Molt))
            parts[2] = part(form.hurt, x, y, z0 + 0.0004f);
        // These three run in every phase, and each decides for itself whether it has something to
        // show. Their slots are separate, so their order does not matter.
        draw_arm(view, z0, parts);
        draw_hands(view, parts);
        draw_marks(view, parts);
    }
    std::uint64_t portrait_sprite() const override { return 4540; }
    std::uint64_t portrait_frames() const override { return 3; }
    CueLook event_cue(std::uint8_t code) const override {
        // Codes from 64 up give an empty cue; without this the mask below would fold 70 onto case
        // 6.
        if (code >= 64) return {};
        // Bit 5 asks for a cue's visuals alone: no sound, no shake.
        const bool quiet = (code & 32) != 0;
        CueLook cue;
        const CueLook::Popup pop{2652, 3, 0.35f, 0.0f};
        const auto gold = [](float speed, std::uint64_t count) {
            return CueLook::Burst{2649, 3, {0.92f, 0.78f, 0.3f, 1.0f}, speed, count};
        };
        // The low five bits choose the cue. Code 38 is 32 + 6: the popup and gold burst of case 6,
        // made quiet.
        switch (code & 31) {
            case 0: cue.sound = 119, cue.shake = 0.5f, cue.burst = gold(90, 8); break;
            case 1: cue.shake = 0.15f; break;
            case 2: cue.shake = 0.25f, cue.popup = pop; break;
            case 3: cue.shake = 0.1f; break;
            case 4:
                cue.sound = 119, cue.shake = 0.2f;
                cue.burst = CueLook::Burst{2657, 3, {1.0f, 0.82f, 0.3f, 1.0f}, 70.0f, 8};
                break;
            case 5: cue.shake = 0.1f, cue.popup = pop; break;
            case 6: cue.sound = 68, cue.shake = 0.5f, cue.popup = pop, cue.burst = gold(90, 12); break;
            case 7: cue.sound = 118, cue.shake = 0.7f, cue.popup = pop, cue.burst = gold(110, 16); break;
            case 8: cue.sound = 120, cue.shake = 0.9f, cue.popup = pop, cue.burst = gold(120, 20); break;
            case 9: cue.sound = 71, cue.shake = 0.1f, cue.popup = pop; break;
            case 10: cue.popup = CueLook::Popup{4150, 4, 0.6f, 0.0f}; break;
            case 11: cue.sound = 122, cue.popup = CueLook::Popup{4178, 3, 0.45f, 0.0f}; break;
            case 12: cue.sound = 123, cue.shake = 0.3f, cue.popup = pop; break;
            case 13: cue.sound = 95, cue.popup = CueLook::Popup{4401, 3, 0.4f, 0.0f}; break;
            case 14: cue.sound = 24, cue.popup = CueLook::Popup{4443, 3, 0.5f, 0.0f}; break;
            case 15: cue.sound = 71, cue.popup = pop; break;
            case 16: cue.sound = 66, cue.shake = 0.15f; break;
            case 17: cue.sound = 124, cue.shake = 0.3f, cue.popup = pop; break;
            case 18: cue.popup = pop; break;
            default: break;
        }
        // This has to follow the switch, since the cases would otherwise set sound and shake
        // again.
        if (quiet) cue.sound = kNoCueSound, cue.shake = 0;
        return cue;
    }
    std::optional<BossLight> boss_light(const core::Game&, const core::BossState& boss) const override {
        // Full in Core, growing through Crack, and fading from 0.7 to nothing as she dies:
        // halfway, with 180 ticks left, a is 0.35.
        float a = 0;
        switch (boss.phase.kind) {
            case BossPhaseKind::Core: a = 1; break;
            case BossPhaseKind::Crack:
                a = 1.0f - static_cast<float>(boss.phase.ticks) / static_cast<float>(phase_total(boss));
                break;
            case BossPhaseKind::Dying: a = 0.7f * static_cast<float>(boss.phase.ticks) / 360.0f; break;
            default: return std::nullopt;
        }
        // Rounds down to a whole cell, where plain division would round toward zero and put -1 in
        // cell 0: -1 gives -1, and -256 gives -1 as well.
        const auto floor256 = [](std::int32_t v) { return v >= 0 ? v / 256 : -((-v + 255) / 256); };
        const float x = 16.0f * static_cast<float>(floor256(boss.x)) + 8.0f;
        // Half of h further down from the boss's own row, then 4 units below that row's bottom
        // edge.
        const float y = -16.0f * static_cast<float>(floor256(boss.y) + boss.h / 2) - 20.0f;
        // The third value stops shrinking at 24, when a falls to 0.4, while the fourth goes on
        // down to 0 with a.
        return BossLight{x, y, 60.0f * std::max(a, 0.4f), 0.95f * a, 1.0f, 0.72f, 0.28f};
    }
};

}  // namespace mother
}  // namespace

const BossLook& mae_kelmita_look() {
    // Built on the first call and shared; the look has no fields, so what it draws comes from the
    // view it is given.
    static const mother::MaeKelmitaLook look;
    return look;
}

}  // namespace kestrova::client::render_chefes
