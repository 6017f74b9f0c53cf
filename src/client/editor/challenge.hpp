#pragma once
// The challenge editor: one operation at a time on a Challenge map's level
// settings, kept within their bounds and in normal form, each real change one
// undoable edit; and the document fields that steer the actor and fixed-item
// tools.

#include <array>
#include <cstdint>
#include <string_view>

#include "client/editor/doc.hpp"
#include "core/maps/custom.hpp"

namespace kestrova::client::editor {

enum class ChallengeOpKind : std::uint8_t {
    ToggleLayer,
    PickActorKind,
    SetActorFrom,
    ToggleHardOnly,
    SetObjective,
    AdjustTime,
    AdjustTarget,
    ToggleRevertingSwitch,
    AdjustRevertSeconds,
    AdjustNuggetGoal,
    SetGasSide,
    AdjustGasDelay,
    AdjustGasSteps,
    AddWave,
    RemoveWave,
    AdjustWaveStart,
    PickWaveKind,
    AddWaveEnemy,
    AdjustWaveGroup,
    AdjustFloorBombs,
    AdjustFloorFire,
    AdjustFloorSpeed,
    ToggleFloorItem,
    AdjustDrawWeight,
    PickFixedItem,
    ClearItemBrush,
    RemoveFixedItem,
    SetMusic,
    RerollSeed,
};
inline constexpr std::size_t kChallengeOpCount = 29;

// One operation and its operands; each operation reads the ones it names.
struct ChallengeOp {
    ChallengeOpKind kind = ChallengeOpKind::ToggleLayer;
    std::uint8_t value = 0;
    std::int32_t delta = 0;
    std::uint64_t index = 0;
    std::uint64_t index2 = 0;
    friend bool operator==(const ChallengeOp&, const ChallengeOp&) = default;
};

// The pick-up keys by the editor's item index (draw weights, fixed items).
inline constexpr std::array<std::string_view, 16> kItemKeys = {
    "bomba", "fogo",     "fogo_total", "velocidade", "chute",   "luva",  "detonador", "broca",
    "maldicao", "picareta", "capacete", "canario",    "botas", "polvora", "vida",      "relogio"};

// The music keys by index; index 0 and every index past the end are the
// default music (the empty key).
inline constexpr std::array<std::string_view, 14> kMusicKeys = {
    "",        "chefe",  "mapa",    "chefe_fundo", "coracao", "mae_kelmita", "paiol",
    "cristal", "britagem", "escorada", "ramal",     "gaiolas", "termal",      "alagada"};

inline constexpr std::size_t kMaxWaves = 12;
inline constexpr unsigned kMaxWaveEnemies = 12;

// Actors by row, then column, one per cell (the first stays); waves by
// their start; both stable.
void normalize_level(core::CustomLevel& level);

// The latest start a wave may be given: max(tempo - 10, 3).
std::uint16_t wave_bound(std::uint16_t tempo);

// The crate seed's step, kept below 2^63.
std::uint64_t next_seed(std::uint64_t seed);

// The settings of a new objective of that kind (0..7; past 7 a hunt).
core::Objective default_objective(std::uint8_t kind);

// Does nothing unless the document's map is a Challenge map.
void apply_challenge_op(EditorDoc& doc, const ChallengeOp& op);

}  // namespace kestrova::client::editor
