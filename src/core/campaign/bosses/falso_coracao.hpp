#pragma once
// Falso Coração, the false heart fixed at the top of its hall. It never
// moves: it beats out rings of shock with open corridors through them all,
// opens its ventricle (the middle of its bottom row) for a long window in
// which only a blast there hurts it, and from half health summons fake
// crates and beats twice in a row. The client draws the rings with
// ring_warning_at and the heart's light on heart_center.
//
// The record's general fields as this boss uses them:
//   cells    the cells of every ring of the beat in hand, ring after ring
//   markers  one per ring: col = its radius in tenths of a cell, tag = 1
//            until it first strikes, timer = its strike step in the beat
//   counters 0 failed starts of the move, 1 beats still to come, 2 the
//            corridors' angle in degrees, 3 steps since a ring last struck

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/campaign/moves/move_def.hpp"
#include "core/game/boss_state.hpp"
#include "core/game/game.hpp"

namespace kestrova::core {

struct BossSpec;

inline constexpr std::size_t kHeartFailed = 0;
inline constexpr std::size_t kHeartBeatsLeft = 1;
inline constexpr std::size_t kHeartCorridorAngle = 2;
inline constexpr std::size_t kHeartSinceStrike = 3;
// A ring strikes for this many steps.
inline constexpr std::uint16_t kRingStrikeSteps = 12;

// The three cells in front of the ventricle, left to right.
std::array<GridCell, 3> heart_center(const BossState& boss);
// The ventricle: the middle three cells of the body's bottom row.
std::array<GridCell, 3> ventricle_cells(const BossState& boss);

// A beat's shape as the stage's first beat move gives it, the corridors and
// the beats in a row at least 1.
struct BeatParams {
    std::uint16_t aviso = 0;
    std::uint16_t passo = 0;
    std::uint8_t aneis = 0;
    std::uint8_t espaco = 0;
    std::uint8_t brechas = 1;
    std::uint8_t ondas = 1;
    friend bool operator==(const BeatParams&, const BeatParams&) = default;
};
std::optional<BeatParams> batida_params(const BossSpec& def, std::uint8_t stage);
std::optional<move::Ventriculo> ventriculo_params(const BossSpec& def, std::uint8_t stage);

// The floor cells off the border and outside the body on the ring of radius
// `radius` tenths of a cell round the body's centre (a cell within half a
// cell of it), less those in the `corridors` corridors, the first at
// `offset` degrees; row by row. Worked out in single precision with our own
// sine and cosine, so every machine draws the same rings.
std::vector<GridCell> beat_ring_cells(const Game& game, const BossState& boss, std::int32_t radius,
                                      std::int32_t offset, std::int32_t corridors);
// Where a miner escaping a beat may stand and walk: floor off the body, not
// under the boss and without a crate-posing mimic on it.
bool escape_cell_ok(const Game& game, const BossState& boss, std::int32_t col, std::int32_t row);
// Lays out a beat (ten tries of two draws each: the first radius and the
// corridors' angle, until every ring cell leaves a way out in the warning)
// and starts it; false when no try was fair.
bool start_beat(Game& game, BossState& boss, const BeatParams& beat);
// Starts the move at the cycle position of the stage the health selects.
void falso_next_move(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty);

// What the client shows of a cell during a beat: status 0 the ring through
// it strikes in `steps`, 1 it struck `steps` ago, 2 no ring passes through
// it (corridors are not told apart).
struct RingStatus {
    std::uint8_t status = 2;
    std::uint16_t steps = 0;
    friend bool operator==(const RingStatus&, const RingStatus&) = default;
};
RingStatus ring_warning_at(const BossState& boss, std::int32_t col, std::int32_t row);

// The ventricle stays open more than 165 steps from now: long enough for a
// bomb laid now to go off in it.
bool ventricle_open_long(const Game& game, const BossState& boss);

}  // namespace kestrova::core
