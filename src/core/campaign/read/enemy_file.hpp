#pragma once
// Reading "inimigos.toml": one top-level table per enemy kind, keyed by the
// kind's id. The list comes out in byte order of the ids, so a kind's index
// (one byte in a running match) is its place in that order.

#include <array>
#include <string_view>
#include <vector>

#include "core/campaign/read/enemy_def.hpp"
#include "core/campaign/read/toml_value.hpp"

namespace kestrova::core {

inline constexpr std::size_t kMaxEnemyKinds = 256;

// One kind from its table (or the positional form of its 35 values). Its
// `id` is whatever the table says; the document reader replaces it.
Result<EnemyDef, ContentError> read_enemy_def(const TomlValue& value);

// The `cerebro` names, in brain order.
extern const std::array<std::string_view, 15> kEnemyBrainNames;

// The brain of a `cerebro` name, compared exactly.
Result<EnemyBrain, ContentError> enemy_brain_from_str(std::string_view name);

// The whole document, each kind's `id` set to its table key.
Result<std::vector<EnemyDef>, ContentError> read_enemy_defs(std::string_view text);

}  // namespace kestrova::core
