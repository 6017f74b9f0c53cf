#pragma once
// The campaign's share of the step: enemies, boss, hazards, objectives and
// exits. They run only in a campaign match; the campaign rules fill them in.

#include <cstdint>

#include "core/game/game.hpp"

namespace kestrova::core {

void campaign_enemies(Game& game);               // enemies, spawners and the boss move
void campaign_hooks_before_bombs(Game& game);    // stranded enemies, grease, boss, freed miners walking
void campaign_hooks_after_blasts(Game& game);    // enemies in flames, contact, splits, boss body
void campaign_revive(Game& game);                // revive marks
void campaign_objective_effects(Game& game);     // escape gas, gold at the cart, trapped miners
void campaign_level(Game& game);                 // switches, doors, waves, exits, outcome

// Whether the level in play is a gold-delivery level (its gold piles are
// picked up).
bool campaign_gold_objective(const Game& game);
// A crate broken on one of the level's target cells.
void campaign_target_broken(Game& game, std::int32_t col, std::int32_t row);

}  // namespace kestrova::core

namespace kestrova::core {
// A blast at (col, row) of owner o, told to the boss of a boss arena.
void campaign_boss_hears(Game& game, std::int32_t col, std::int32_t row, std::uint8_t owner);
// A blast arm stopped by an enemy or the boss's body (blast kind 0 ordinary,
// 1 barrel bomb).
void campaign_blast_hits(Game& game, std::int32_t col, std::int32_t row, std::uint8_t owner, std::uint8_t blast_kind);
}  // namespace kestrova::core

namespace kestrova::core {
// Whether the level in play is an escape level (its gas downs with breath).
bool campaign_escape_objective(const Game& game);
}  // namespace kestrova::core

namespace kestrova::core {
// The level's own set-up when sudden death begins (its way out is kept).
void campaign_sudden_death_setup(Game& game);
// A campaign or player-made level's starting kit for a respawned slot.
void apply_stage_floor(Game& game, std::uint8_t slot);
}  // namespace kestrova::core
