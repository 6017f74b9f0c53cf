#pragma once
// The campaign's share of the step: enemies, boss, hazards, objectives and
// exits. They run only in a campaign match. Declared here so that the step
// does not reach up into the campaign folder, which defines them.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/game/game.hpp"

namespace kestrova::core {

void campaign_enemies(Game& game);             // enemies, spawners and the boss move
void campaign_hooks_before_bombs(Game& game);  // stranded enemies, grease, boss, freed miners walking
void campaign_hooks_after_blasts(
    Game& game);                              // enemies in flames, contact, splits, boss body, miners on fire
void campaign_revive(Game& game);             // revive marks
void campaign_objective_effects(Game& game);  // escape gas, gold at the cart, trapped miners
void campaign_level(Game& game);              // switches, doors, waves, exits, outcome

// Whether the level in play is a gold-delivery level (its gold piles are
// picked up).
bool campaign_gold_objective(const Game& game);
// Whether the level in play is an escape level (its gas downs with breath).
bool campaign_escape_objective(const Game& game);
// A crate broken on one of the level's target cells.
void campaign_target_broken(Game& game, std::int32_t col, std::int32_t row);

// A blast at (col, row) of owner o, told to the boss of a boss arena.
void campaign_boss_hears(Game& game, std::int32_t col, std::int32_t row, std::uint8_t owner);
// The body of the boss lies on the cell (the boss is present and not
// dying): miners, bombs, blasts, rays and enemies keep out of it.
bool boss_body_on(const Game& game, std::int32_t col, std::int32_t row);
// The blast kind of an exploding bomb: 1 a barrel bomb, 3 one the boss
// singles out, else 0.
std::uint8_t campaign_blast_kind(const Game& game, const Bomb& bomb);
// A prop of `owner` collapsed over the cells; the boss may be under them.
void campaign_collapse_hits(Game& game, std::span<const GridCell> cells, std::uint8_t owner);
// Whether the boss of the arena has fallen props rebuilt.
bool campaign_props_rebuild(const Game& game);
// Whether the boss keeps a fallen prop from coming back on the cell now.
bool campaign_prop_blocked(const Game& game, std::int32_t col, std::int32_t row);
// A blast arm stopped by an enemy or the boss's body (blast kind 0 ordinary,
// 1 barrel bomb, 3 singled out by the boss).
void campaign_blast_hits(Game& game, std::int32_t col, std::int32_t row, std::uint8_t owner,
                         std::uint8_t blast_kind);
// A blast strikes a switch tile: it lights, and in a campaign level its
// record may start its return timer and power the nearest door.
void switch_struck(Game& game, std::int32_t col, std::int32_t row);

// A tile change took a key of the level off the cell (buried it under rubble,
// walled it over, ate away its crate): the key lies again on the nearest
// free floor cell the party can reach, as the level's goal must not be lost.
void campaign_key_displaced(Game& game, GridCell from);

// The level's own set-up when sudden death begins (its way out is kept).
void campaign_sudden_death_setup(Game& game);
// A campaign or player-made level's starting kit for a slot entering play again.
void apply_stage_floor(Game& game, std::uint8_t slot);
// Whether a walker on (column, row) gets out of the blast of a bomb laid
// there within four steps; always true when not enabled.
bool can_escape_own_blast(bool enabled, const Game& game, std::int32_t column, std::int32_t row);

// A mimic posing as a crate (asleep) stands on the cell: it stops blast
// arms, is struck by blasts, blocks enemies and keeps miners off.
bool mimic_asleep_on(const Game& game, std::int32_t col, std::int32_t row);

// How far the mine has swallowed an escape level at this round step. side:
// 0 the gas comes from the left, 1 from the right, 2 no escape objective.
struct EscapeGas {
    std::uint8_t side = 2;
    std::uint32_t columns = 0;  // gassed so far
    friend bool operator==(const EscapeGas&, const EscapeGas&) = default;
};
inline constexpr std::uint8_t kNoEscape = 2;
// The gas of the escape objective of the stage in play.
EscapeGas escape_collapse(const Game& game);
// Where a computer player should head on a campaign level; empty elsewhere.
std::vector<GridCell> campaign_goal_cells(const Game& game, std::uint8_t slot);

// The cells a dead miner's gold may be dropped on (rows 0 to 12, columns 0
// to 14, row by row from the left), one at a time.
struct GoldDropWalk {
    std::int32_t next = 0;  // index into the 15 x 13 square
};
std::optional<GridCell> next_gold_drop_cell(const Game& game, GoldDropWalk& walk);

// The paint-grid cells (column + 15 x row) splashed around a dead painter:
// its cell, then up, down, left and right, kept on floor or a lying item.
struct PaintSplashWalk {
    GridCell centre;
    std::uint8_t next = 0;
};
std::optional<std::uint32_t> next_paint_splash_cell(const Game& game, PaintSplashWalk& walk);

}  // namespace kestrova::core
