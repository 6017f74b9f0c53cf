#pragma once
// What the boss looks share: snapping, depth, the shudder, the hit flash,
// phase progress and the looks' own objects. Private to the module.

#include <cmath>
#include <cstdint>

#include "client/render_chefes/boss_look.hpp"
#include "core/game/boss_state.hpp"
#include "core/game/game.hpp"

namespace kestrova::client::render_chefes {

// To the nearest quarter unit, halves away from zero.
inline float quarter(float v) { return std::round(v * 4.0f) / 4.0f; }

// Lower on the screen draws in front.
inline float depth_at(float y) { return 10.0f - y / 8192.0f; }

inline std::uint32_t step_of(const BossView& view) { return view.game.total_steps; }

// A shuddering part gains a unit on even steps.
inline float shudder(std::uint32_t s) { return s % 2 == 0 ? 1.0f : 0.0f; }

// The first 10 of the 90 steps after a hit flash white.
inline bool flashing(const BossView& view) { return view.flash && view.boss.invulnerable > 80; }
inline Tint body_tint(const BossView& view) { return flashing(view) ? kHitFlash : kPlainTint; }

// Steps since the last hit; 0 while the timer is above 90.
inline std::uint16_t steps_since_hit(const core::BossState& boss) {
    return boss.invulnerable > 90 ? 0 : static_cast<std::uint16_t>(90 - boss.invulnerable);
}
inline bool hurt(const core::BossState& boss) { return boss.hits > 0 && steps_since_hit(boss) < 22; }
// A later stage's first steps.
inline bool enraged(const core::BossState& boss) { return boss.stage > 0 && boss.stage_steps < 60; }

// A phase's length, with a length of 0 read as 1.
inline std::uint32_t phase_total(const core::BossState& boss) {
    return boss.phase.total == 0 ? 1u : boss.phase.total;
}
// Steps into an intro of 150: 0 while more than 150 are left.
inline std::uint16_t intro_step(const core::BossState& boss) {
    return boss.phase.ticks > 150 ? 0 : static_cast<std::uint16_t>(150 - boss.phase.ticks);
}
// Steps into a dying of 180: 0 while more are left.
inline std::uint16_t dying_step(const core::BossState& boss) {
    return boss.phase.ticks > 180 ? 0 : static_cast<std::uint16_t>(180 - boss.phase.ticks);
}

inline bool is(const core::BossState& boss, core::BossPhaseKind kind) { return boss.phase.kind == kind; }

// The centre of a cell's bottom edge, where a floor mark stands.
inline float cell_x(std::int32_t col) { return 16.0f * static_cast<float>(col) + 8.0f; }
inline float cell_floor_y(std::int32_t row) { return -16.0f * static_cast<float>(row) - 16.0f; }

inline BossPart part(std::uint64_t sprite, float x, float y, float z, Tint colour = kPlainTint, bool flip = false) {
    BossPart p;
    p.sprite = sprite;
    p.x = x;
    p.y = y;
    p.z = z;
    p.colour = colour;
    p.flip_x = flip;
    return p;
}

// The looks that draw something of their own.
const BossLook& perfuratriz_look();
const BossLook& estopim_look();
const BossLook& drusa_look();
const BossLook& mandibula_look();
const BossLook& cupim_rei_look();
const BossLook& maria_fumaca_look();
const BossLook& mao_do_poco_look();
const BossLook& salamandra_look();
const BossLook& bagre_look();
const BossLook& falso_coracao_look();
const BossLook& mae_kelmita_look();

}  // namespace kestrova::client::render_chefes
