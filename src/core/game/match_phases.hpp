#pragma once
// The clock-driven parts of the step: sudden-death walls, respawns and the
// gold-rush bank and cave-ins; and the operations that pause, resume and
// leave a match and read a slot's score.

#include <cstdint>
#include <span>
#include <vector>

#include "core/game/game.hpp"
#include "core/game/mode_hooks.hpp"

namespace kestrova::core {

// The bombs, fire and speed a miner starts with (round set-up's rule).
StartingStats base_stats(const Game& game);

// Step of the round at which sudden death begins.
std::uint32_t sudden_death_start(const Game& game);
bool sudden_death_on(const Game& game);
std::vector<GridCell> spiral_cells(std::int32_t col, std::int32_t row, std::int32_t width, std::int32_t height);
std::vector<GridCell> next_wall_cells(const Game& game, std::size_t n);
// The same into the caller's cells, as many as fit; returns how many.
std::size_t next_wall_cells_into(const Game& game, std::span<GridCell> out);

bool pause(Game& game, std::uint8_t slot);
struct ResumeResult {
    bool was_paused = false;
    std::uint8_t slot = 0;
};
ResumeResult resume(Game& game);
void player_quit(Game& game, std::uint8_t slot);
std::uint32_t slot_score(const Game& game, std::uint8_t slot);

// Puts a dead miner back on a cell with a fresh start.
void respawn_player(Game& game, std::uint8_t slot, GridCell cell);
// The fresh start alone: no event and no floor kit (the campaign's revive
// adds its own).
void fresh_start(Game& game, std::uint8_t slot, GridCell cell);

// Stages of the step.
void battle_royale_zone(Game& game);
void sudden_death(Game& game);
void respawns(Game& game);
void gold_rush_stage(Game& game);

}  // namespace kestrova::core
