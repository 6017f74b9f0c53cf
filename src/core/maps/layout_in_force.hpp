#pragma once
// A match holds the choices that name its layout (map choice, arena trick,
// campaign stage and variant), not the layout itself; every reader of map
// cells asks for the layout in force here.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/game/game.hpp"
#include "core/maps/layout.hpp"

namespace kestrova::core {

struct Stage;

// The layout in force: a registered player-made map, the campaign stage (or
// its variant), else the built-in arena of the match's trick.
const MapLayout& trick_grid(const Game& game);

// The trick cell of the layout in force; None outside it and in battle royale.
TrickCell trick_cell(const Game& game, std::int32_t column, std::int32_t row);

std::vector<GridCell> open_cells_in_force(const Game& game);

// The stage a campaign level plays: the stage of a registered player-made
// level, or the campaign's stage at the level's index; null when missing.
const Stage* current_level(const LevelState& level);

// The stage's own layout, or its variant n (from 1) when it has that many.
const MapLayout* stage_layout_by_variant(const Stage& stage, std::uint8_t variant);

// A stage boss's health for the difficulty and party size.
std::uint8_t scaled_boss_health(std::uint8_t base, Difficulty difficulty, std::uint8_t players);

class CampaignLink;

// The level state of a new campaign match on a stage, with the stage read
// through the given campaign content (the process's own by default).
LevelState level_state_from_stage(const CampaignLink& campaign, std::uint16_t stage_index, const Stage& stage,
                                  std::uint8_t players, Difficulty difficulty, bool friendly_fire, std::uint8_t lives,
                                  const std::array<Kit, 4>& kits);
LevelState level_state_from_stage(std::uint16_t stage_index, const Stage& stage, std::uint8_t players,
                                  Difficulty difficulty, bool friendly_fire, std::uint8_t lives,
                                  const std::array<Kit, 4>& kits);

}  // namespace kestrova::core
