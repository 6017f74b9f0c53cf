#pragma once
// What the computer players ask of the campaign's enemies, bosses and
// levels. These answer for matches without a campaign level in play; the
// campaign's rules give them their bodies for enemies and bosses.

#include <cstdint>
#include <optional>
#include <span>

#include "core/campaign/bosses/brain.hpp"
#include "core/game/blast_cells.hpp"
#include "core/game/game.hpp"

namespace kestrova::core {

struct BotHazards;

// A campaign match with a boss that is present and not dying.
const BossState* live_boss(const Game& game);
// The live boss's body covers the cell.
bool live_boss_covers(const Game& game, std::int32_t col, std::int32_t row);

// Danger intervals of the campaign enemies, then of the boss.
void add_enemy_hazards(const Game& game, std::uint8_t slot, BotHazards& hazards);
void add_boss_hazards(const Game& game, std::uint8_t slot, BotHazards& hazards);

// The boss's advice to a bot: tag 0 go to the cell, 1 bomb now, else move.
std::optional<BotHint> boss_bot_hint(const Game& game, std::uint8_t slot);
// Boss values of a bomb on a belt, on a rail at an arrival, and of a blast's cells.
std::int32_t boss_bomb_score_extra(const Game& game, std::int32_t col, std::int32_t row);
std::int32_t boss_hazard_value(const Game& game, std::int32_t col, std::int32_t row, std::uint32_t arrival);
std::int32_t boss_bomb_score_bonus(const Game& game, const BlastView& blast);
// The fight runs (neither the boss's intro nor its dying): belt and rail
// bombs are then worth what the boss says.
bool boss_values_bombs(const Game& game);

// Campaign levels: slowing cells, open exits for a slot, rescue points.
bool slowing_cell(const Game& game, std::int32_t col, std::int32_t row);
// Writes at most out.size() cells; returns how many.
std::size_t open_exits(const Game& game, std::uint8_t slot, std::span<GridCell> out);
std::array<std::optional<GridCell>, 4> rescue_points(const Game& game);
// Campaign cells hostile to the bots (enemies, boss) appended to the targets.
std::size_t hostile_cells(const Game& game, std::span<GridCell> out);

// Where the locomotive would carry a bomb before its fuse runs out.
std::optional<GridCell> locomotive_follow(const Game& game, const Bomb& bomb, std::uint32_t eta);

}  // namespace kestrova::core

