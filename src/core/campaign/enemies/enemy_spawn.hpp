#pragma once
// Bringing a campaign enemy into the match: the round's placed enemies, the
// waves, the nests and the bosses' summons all go through spawn_enemy.

#include <cstdint>
#include <optional>

#include "core/game/game.hpp"

namespace kestrova::core {

// The enemies alive plus those announced and still to arrive.
std::size_t enemies_counted(const LevelState& level);

// Adds an enemy of the kind at the centre of the cell, in its kind's first
// state; false outside a campaign match, for a kind the campaign lacks and
// when 24 enemies are counted. The caller pushes EnemySpawned.
bool spawn_enemy(Game& game, std::uint8_t kind, std::int32_t col, std::int32_t row, Dir facing,
                 std::optional<std::uint16_t> nest = std::nullopt);

}  // namespace kestrova::core
