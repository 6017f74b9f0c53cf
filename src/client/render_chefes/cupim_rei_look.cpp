// The termite king: underground for most of its fight, it shows only as a
// mound running under the floor, a bulge over the miners it hunts, and its
// body while it surfaces, lies crushed or gnaws a prop. The props it has
// bitten crack above their cells until they give way.

#include <array>
#include <variant>

#include "client/render_chefes/look_rules.hpp"
#include "core/game/trick_state.hpp"

namespace kestrova::client::render_chefes {

namespace {
namespace king {  // its own names, beside the other looks' in one unity batch

using core::BossPhaseKind;

// By heading: Up, Down, Left, Right; the side pictures are mirrored for Left.
constexpr std::array<std::uint64_t, 4> kWalk{4191, 4187, 4195, 4195};
// Each entry is the first of a pair; the gnaw phase adds 1 for the bite.
constexpr std::array<std::uint64_t, 4> kGnaw{4213, 4211, 4215, 4215};
constexpr std::uint64_t kEmerging = 4203;
constexpr std::uint64_t kSinking = 4207;
constexpr std::uint64_t kBurrow = 4199;
constexpr std::uint64_t kMound = 4201;
constexpr std::uint64_t kTarget = 4228;
constexpr std::uint64_t kDirt = 4230;
constexpr std::uint64_t kCrack = 4235;
// Slots 0 to 2 hold shadow, body and mound, 3 to 11 the cells, 12 to 15 the cracks. The target
// marks and the thrown dirt share the cell slots, which works because they belong to different
// phases.
constexpr std::size_t kFirstCellSlot = 3;
constexpr std::size_t kCellSlots = 9;
constexpr std::size_t kFirstCrackSlot = 12;
constexpr std::size_t kCrackSlots = 4;

// The props the king has bitten, where the shored mine keeps them.
const std::vector<core::CrackedProp>* cracked_props(const core::Game& game) {
    // The first trick wins over the second, which counts only while second_trick is set. The
    // result points into the game's own state, so use it within the frame and do not keep it; null
    // means no shored mine is in play.
    if (const auto* shored = std::get_if<core::trick_state::Escorada>(&game.trick_state)) return &shored->props_hit;
    if (!game.second_trick) return nullptr;
    if (const auto* shored = std::get_if<core::trick_state::Escorada>(&game.second_trick_state))
        return &shored->props_hit;
    return nullptr;
}

// The timer runs down: 30 to 21 gives the first crack picture, 20 to 11 the second, 10 to 3 the
// third and 2 to 0 the last.
std::uint64_t crack_sprite(std::uint16_t timer) {
    if (timer > 20) return kCrack;
    if (timer > 10) return kCrack + 1;
    if (timer >= 3) return kCrack + 2;
    return kCrack + 3;
}

void draw_cracks(const core::Game& game, float y, BossParts& parts) {
    const std::vector<core::CrackedProp>* props = cracked_props(game);
    if (!props) return;
    std::size_t slot = kFirstCrackSlot;
    for (const core::CrackedProp& p : *props) {
        // Only drawn cracks use up a slot, so props skipped below do not count towards the four; a
        // fifth visible crack is left out.
        if (slot == kFirstCrackSlot + kCrackSlots) break;
        // A prop cracked long ago shows nothing yet: the crack opens over its last steps.
        if (p.timer > 30) continue;
        // The depth follows the king's y, not the prop's, with an offset larger than the body's
        // 0.0002 and the dirt's 0.0004.
        parts[slot++] = part(crack_sprite(p.timer), cell_x(p.column), cell_floor_y(p.row) - 16, depth_at(y) + 0.0006f);
    }
}

struct CupimReiLook final : BossLook {
    void draw_frame(const BossView& view, BossParts& parts) const override {
        const core::BossState& boss = view.boss;
        const std::uint32_t s = step_of(view);
        const float x = quarter(view.pos[0]);
        // Parts are placed by their bottom centre, so the body's foot goes 20 units below the
        // boss's centre; the mound's goes only 4 below.
        const float y = quarter(view.pos[1] - 20);
        const float y2 = quarter(view.pos[1] - 4);
        const float z0 = depth_at(y) + 0.0002f;
        const std::uint16_t ticks = boss.phase.ticks;
        const std::uint32_t total = phase_total(boss);
        // Ticks are the steps left and d the steps gone: total 60 with 50 left gives 10. The test
        // keeps the unsigned subtraction from wrapping when ticks exceed the total.
        const std::uint32_t d = total > ticks ? total - ticks : 0;
        // The mask keeps the heading within the four entries of the walk and gnaw tables.
        const auto h = static_cast<std::size_t>(boss.heading) & 3;
        const bool left = boss.heading == core::Dir::Left;

        // These three helpers each own one slot. A phase that does not call one leaves its slot
        // empty, and that sprite hides; this is how the king vanishes underground.
        const auto shadow = [&] {
            parts[0] = part(18, x, y + 16, 2.5f);
            parts[0]->sx = 3.6f;
            parts[0]->sy = 3.0f;
        };
        const auto body = [&](std::uint64_t sprite, float dx = 0, bool flip = false) {
            parts[1] = part(sprite, x + dx, y, z0, body_tint(view), flip);
        };
        const auto mound = [&](std::uint64_t sprite, float dx = 0) { parts[2] = part(sprite, x + dx, y2, 2.58f); };

        switch (boss.phase.kind) {
            case BossPhaseKind::Intro: {
                const std::uint16_t m = intro_step(boss);
                if (m < 36) {
                    mound(kMound + (s / 3) % 2, shudder(s));
                } else {
                    shadow();
                    // Steps 36 to 51 play four emerging frames of four steps each, so step 44
                    // shows the third. After that it walks on the spot facing down, shuddering
                    // until step 96.
                    if (m <= 51) body(kEmerging + (m - 36) / 4);
                    else body(kWalk[1] + (s / 8) % 4, m < 96 ? shudder(s) : 0);
                }
                break;
            }
            case BossPhaseKind::Dying: {
                const std::uint16_t e = dying_step(boss);
                // The pictures advance from 4222 to 4227 as e grows, shaking up to step 41; from
                // step 108 the shadow is gone too.
                if (e > 139) body(4227);
                else if (e > 107) body(4226);
                else {
                    shadow();
                    if (e > 71) body(4225);
                    else if (e > 41) body(4224);
                    else body(4222 + (e > 17 ? 1 : 0), shudder(s));
                }
                break;
            }
            case BossPhaseKind::Burrow: mound(kBurrow + (s / 7) % 4); break;
            case BossPhaseKind::Bulge: {
                float dx = 0;
                // The mound lies still at first, twitches one unit left on every third step from
                // 50 ticks left, and shudders without pause over the last 20.
                if (ticks > 20 && ticks <= 50 && s % 3 == 0) dx = -1;
                else if (ticks <= 20) dx = shudder(s);
                mound(kMound + (s / 4) % 2, dx);
                // The marks change picture once less than half the phase is left: with a total of
                // 60, from tick 29 down.
                const std::uint64_t mark = ticks < total / 2 ? kTarget + 1 : kTarget;
                // Cells past the ninth get no mark, as the next slot belongs to the cracks.
                for (std::size_t i = 0; i < boss.cells.size() && i < kCellSlots; ++i)
                    parts[kFirstCellSlot + i] =
                        part(mark, cell_x(boss.cells[i].col), cell_floor_y(boss.cells[i].row), 2.56f);
                break;
            }
            case BossPhaseKind::Surface: {
                shadow();
                // A surface phase of 40 steps or fewer skips the emerging frames and starts
                // walking or sinking at once.
                if (total > 40 && d < 16) {
                    body(kEmerging + d / 4);
                    // The floor thrown up over the block it broke through.
                    const std::int32_t col = boss.x / 256, row = boss.y / 256;
                    // The three by three block fills slots 3 to 11 exactly.
                    std::size_t slot = kFirstCellSlot;
                    for (std::int32_t r = row - 1; r <= row + 1; ++r)
                        for (std::int32_t c = col - 1; c <= col + 1; ++c)
                            parts[slot++] = part(d < 6 ? kDirt : kDirt + 1, cell_x(c), cell_floor_y(r),
                                                 depth_at(y) + 0.0004f);
                } else if (ticks < 17) {
                    // Counts down to the end of the phase: ticks 16 to 13 show the first sinking
                    // frame and 4 to 1 the fourth.
                    body(kSinking + (16 - ticks) / 4);
                } else {
                    body(kWalk[h] + (s / 10) % 4, 0, left);
                }
                break;
            }
            case BossPhaseKind::Crushed:
                shadow();
                // The phase's length tells the two crushed forms apart. At 40 steps it flickers
                // and shudders through step 21, then lies still. At other lengths it shows 4217
                // for 24 steps, 4218 in the middle and 4219 for the last 28 ticks; with a total of
                // 100 the middle runs from step 24 to 72.
                if (boss.phase.total == 40) body(d <= 21 ? 4220 + (s / 5) % 2 : 4219, d <= 21 ? shudder(s) : 0);
                else body(d < 24 ? 4217 : ticks < 28 ? 4219 : 4218);
                break;
            case BossPhaseKind::Gnaw: {
                shadow();
                // Open and bite alternate every nine steps while more than 39 ticks are left.
                // Nearer the end the second test cuts each bite shorter: of steps 9 to 17 only 12
                // to 15 bite.
                const bool bite = (s / 9) % 2 == 1 && ((s / 4) % 2 == 1 || ticks > 39);
                body(kGnaw[h] + (bite ? 1 : 0), 0, left);
                break;
            }
            default: break;  // underground: only the cracks show
        }
        // Runs after the switch in every phase, since bitten props go on cracking wherever the
        // king is.
        draw_cracks(view.game, y, parts);
    }
    std::uint64_t portrait_sprite() const override { return 4239; }
    std::uint64_t portrait_frames() const override { return 2; }
    CueLook event_cue(std::uint8_t code) const override {
        CueLook cue;
        const CueLook::Popup pop{2652, 3, 0.35f, 0.0f};
        // Dust differs between cues only in speed and count; its three variants repeat, so
        // particle 4 takes sprite 3086.
        const auto dust = [](float speed, std::uint64_t count) {
            return CueLook::Burst{3085, 3, {0.78f, 0.6f, 0.4f, 1.0f}, speed, count};
        };
        switch (code) {
            case 0: cue.sound = 110; break;
            case 1: cue.sound = 110, cue.shake = 0.1f, cue.popup = pop; break;
            case 2: cue.sound = 111, cue.shake = 0.5f, cue.popup = pop, cue.burst = dust(70, 10); break;
            case 3: cue.sound = 110, cue.shake = 0.15f, cue.popup = pop; break;
            case 4:
                cue.sound = 127, cue.shake = 0.5f, cue.popup = pop;
                cue.burst = CueLook::Burst{2649, 3, {0.62f, 0.6f, 0.6f, 1.0f}, 90.0f, 10};
                break;
            case 5: cue.sound = 88, cue.shake = 0.2f, cue.popup = pop, cue.burst = dust(70, 8); break;
            case 6: cue.sound = 66, cue.shake = 0.5f, cue.popup = pop, cue.burst = dust(100, 10); break;
            case 7: cue.sound = 111, cue.shake = 0.5f, cue.popup = pop, cue.burst = dust(70, 12); break;
            case 8: cue.sound = 70, cue.shake = 0.5f, cue.burst = dust(100, 12); break;
            default: break;
        }
        return cue;
    }
};

}  // namespace king
}  // namespace

const BossLook& cupim_rei_look() {
    // Built on the first call and kept for the rest of the program, so the look table can hold its
    // address.
    static const king::CupimReiLook look;
    return look;
}

}  // namespace kestrova::client::render_chefes
